/*
 * Builds an ordered list of absolute candidate folders from a ContentSearch and returns the first
 * one that holds the marker as a regular file. Every candidate passes through AddCandidate, which
 * drops empty or relative paths and repeats, so the order of its calls is the search order.
 */
#include "framework/platform/ContentFolder.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace Vexo
{
namespace
{

std::string Normalised(const std::filesystem::path& path)
{
    // Example: "/opt/g/./data/" normalises to "/opt/g/data/" and then loses its trailing '/'. The
    // size check keeps "/" itself.
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

void AddCandidate(std::vector<std::string>& folders, const std::filesystem::path& path)
{
    if (path.empty() || !path.is_absolute())
        return;
    std::string folder = Normalised(path);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
        folders.push_back(std::move(folder));
}

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

std::vector<std::string> ContentFolderCandidates(const ContentSearch& search)
{
    std::vector<std::string> folders;
    const std::filesystem::path executable(search.executableFolder);
    AddCandidate(folders, executable);
    if (!search.installedRelative.empty())
    {
        const std::filesystem::path relative(search.installedRelative);
        // A relative data folder needs a known executable folder. Without one it becomes an empty
        // path, which AddCandidate skips.
        AddCandidate(folders, relative.is_absolute() ? relative
                              : executable.empty()   ? std::filesystem::path()
                                                     : executable / relative);
    }
    AddCandidate(folders, std::filesystem::path(search.installedAbsolute));
    return folders;
}

std::string FindContentFolder(const ContentSearch& search)
{
    // An empty marker finds nothing rather than testing "folder/".
    if (search.marker.empty())
        return {};
    for (const std::string& folder : ContentFolderCandidates(search))
    {
        if (IsRegularFile(folder + "/" + search.marker))
            return folder;
    }
    return {};
}

} // namespace Vexo
