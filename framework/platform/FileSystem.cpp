/*
 * Maps program paths with any separator and letter case onto real paths, reads and writes files
 * through them, and finds the per-user XDG folders. ResolvePath walks a path component by
 * component and falls back to FindInsensitive, which keeps a mutex-guarded cache of folder
 * listings. The read, open and existence helpers resolve first; WriteFileAtomic and
 * MakeDirectories take real paths. Temporary files of WriteFileAtomic that survive a crash are
 * cleared by RemoveStaleTemporaryFiles.
 */
#include "framework/platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vexo
{
namespace
{

// [SECTION] Case-insensitive lookup

char LowerAscii(char c)
{
    // Only ASCII A-Z change. Bytes above 127 keep their value, so accented letters match only
    // exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = LowerAscii(c);
    return lower;
}

// Folder listings keyed by lower-cased entry name. A listing is reused while the folder's change
// time and identity are unchanged; a folder changed within the last two seconds is read again,
// because coarse time stamps could hide a change made right after the listing was taken.
struct FolderListing
{
    // The folder's device and inode, so a folder replaced under the same path is read again.
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    std::map<std::string, std::string> byLowerName; // lower-cased name -> real name (smallest wins)
};

// When a new folder would exceed this count, the whole cache is dropped rather than one entry
// evicted.
constexpr size_t kMaxCachedFolders = 64;

std::mutex gListingMutex;
std::map<std::string, FolderListing> gListings; // guarded by gListingMutex

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool ReadListing(const std::string& folder, FolderListing& listing)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    listing.byLowerName.clear();
    while (const dirent* entry = readdir(dir))
    {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // Names that differ only in case share a key, and the byte-wise smallest real name is
        // kept. For example "Data" wins over "data" because 'D' sorts first, so readdir order does
        // not matter.
        auto [it, inserted] = listing.byLowerName.emplace(LowerAscii(name), name);
        if (!inserted && name < it->second)
            it->second = name;
    }
    closedir(dir);
    return true;
}

// Finds the real name of `component` in `folder` ignoring ASCII case; empty when none matches.
std::string FindInsensitive(const std::string& folder, std::string_view component)
{
    struct stat st;
    // Checked before taking the lock, so a missing path or a plain file never enters the cache.
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};

    // The lock is held through ReadListing and the lookup, so the returned name comes from one
    // consistent listing.
    std::lock_guard lock(gListingMutex);
    auto it = gListings.find(folder);
    // Compares whole seconds. A folder changed at 100.9 s and looked up at 101.5 s gives 101 - 100
    // = 1, so it is re-read on each lookup until two seconds have passed.
    const bool recent = (std::time(nullptr) - st.st_mtim.tv_sec) < 2;
    if (it == gListings.end() || recent || it->second.device != st.st_dev || it->second.inode != st.st_ino ||
        !SameTime(it->second.changed, st.st_mtim))
    {
        if (it == gListings.end())
        {
            if (gListings.size() >= kMaxCachedFolders)
                gListings.clear();
            it = gListings.emplace(folder, FolderListing{}).first;
        }
        FolderListing& listing = it->second;
        listing.device = st.st_dev;
        listing.inode = st.st_ino;
        listing.changed = st.st_mtim;
        if (!ReadListing(folder, listing))
        {
            // An unreadable folder leaves no entry behind, so the next call tries again.
            gListings.erase(it);
            return {};
        }
    }
    auto found = it->second.byLowerName.find(LowerAscii(component));
    return found == it->second.byLowerName.end() ? std::string() : found->second;
}

bool Exists(const std::string& realPath)
{
    struct stat st;
    // Uses lstat, so a dangling symbolic link still counts as existing and is not swapped for a
    // case-insensitive match.
    return lstat(realPath.c_str(), &st) == 0;
}

// [SECTION] User folders

std::string HomeDir()
{
    // HOME is used only when it is absolute. Otherwise the password entry of the real user id is
    // tried, and "/tmp" is the last resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> scratch(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry;
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, scratch.data(), scratch.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && result->pw_dir[0] == '/')
        return result->pw_dir;
    return "/tmp";
}

// The XDG rule: the variable counts only when it holds an absolute path.
std::string UserDirPath(const char* variable, const char* homeRelative)
{
    std::string base;
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/')
        base = value;
    else
        base = HomeDir() + "/" + homeRelative;
    // Trailing slashes are trimmed so that exactly one '/' separates the base from the program's
    // subfolder.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/Brontel/IronBarrage/";
}

std::string UserDir(const char* variable, const char* homeRelative)
{
    std::string base = UserDirPath(variable, homeRelative);
    MakeDirectories(base);
    return base;
}

bool WriteAll(int fd, std::span<const uint8_t> data)
{
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop continues from where it stopped. A signal
    // interruption is retried; any other error fails.
    while (done < data.size())
    {
        ssize_t written = write(fd, data.data() + done, data.size() - done);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

std::string ParentFolder(const std::string& realPath)
{
    size_t slash = realPath.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // Examples: "/a/b" gives "/a", "/a" gives "/" and "a" gives ".".
    return slash == 0 ? "/" : realPath.substr(0, slash);
}

} // namespace

// [SECTION] Paths

std::string ResolvePath(std::string_view path)
{
    std::string converted(path);
    for (char& c : converted)
        if (c == '\\')
            c = '/';
    // Backslashes are already '/'. A path that exists as written is returned without any folder
    // scan.
    if (converted.empty() || Exists(converted))
        return converted;

    const bool absolute = converted.front() == '/';
    const bool trailingSlash = converted.back() == '/';
    std::string result = absolute ? "/" : "";
    bool folderExists = true; // false once a component matched nothing: the rest is kept as written
    size_t start = 0;
    while (start < converted.size())
    {
        size_t end = converted.find('/', start);
        if (end == std::string::npos)
            end = converted.size();
        std::string_view component(converted.data() + start, end - start);
        start = end + 1;
        // Empty components from "//" and "." are dropped, so "a//./b" resolves like "a/b".
        if (component.empty() || component == ".")
            continue;

        std::string candidate = result;
        if (!candidate.empty() && candidate.back() != '/')
            candidate += '/';
        const size_t componentAt = candidate.size();
        candidate += component;
        // ".." is appended without a lookup. After the first unmatched component no more folders
        // are scanned: "Save/New/f.txt" with no folder matching "Save" stays as written.
        if (folderExists && component != ".." && !Exists(candidate))
        {
            // A relative path's first component is looked up in ".", but the result stays
            // relative.
            std::string real = FindInsensitive(result.empty() ? "." : result, component);
            if (real.empty())
                folderExists = false;
            else
                candidate.replace(componentAt, std::string::npos, real);
        }
        result = std::move(candidate);
    }
    if (trailingSlash && !result.empty() && result.back() != '/')
        result += '/';
    return result;
}

// [SECTION] Reading

bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out)
{
    out.clear();
    FILE* file = OpenFile(path, "rb");
    if (file == nullptr)
        return false;
    // Reads in 64 KiB chunks. A short read ends the loop, and ferror tells a read error from the
    // end of the file.
    uint8_t chunk[65536];
    bool ok = true;
    while (true)
    {
        size_t got = std::fread(chunk, 1, sizeof chunk, file);
        out.insert(out.end(), chunk, chunk + got);
        if (got < sizeof chunk)
        {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    if (!ok)
        out.clear();
    return ok;
}

ReadFileResult ReadRegularFile(std::string_view path, size_t maxBytes, std::vector<uint8_t>& out)
{
    out.clear();
    const std::string real = ResolvePath(path);
    if (real.empty())
        return ReadFileResult::Missing;
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return ReadFileResult::Missing;
    struct stat st;
    ReadFileResult result = ReadFileResult::Ok;
    if (fstat(fd, &st) != 0)
        result = ReadFileResult::Failed;
    else if (!S_ISREG(st.st_mode))
        result = ReadFileResult::NotRegular;
    else if (uint64_t(st.st_size) > maxBytes)
        result = ReadFileResult::TooLarge;
    else
    {
        // The file may still grow while it is read: never take more than the limit.
        out.resize(size_t(st.st_size));
        size_t done = 0;
        while (result == ReadFileResult::Ok)
        {
            if (done == out.size())
            {
                // The buffer may reach maxBytes + 1, so a byte beyond the limit can be seen. With
                // maxBytes 100 and a 100-byte file, the buffer grows to min(100 + 65536, 101) =
                // 101, the next read returns 0 and the result is Ok; a 101st byte would give
                // TooLarge.
                if (out.size() >= maxBytes + 1)
                {
                    result = ReadFileResult::TooLarge;
                    break;
                }
                out.resize(std::min(out.size() + 65536, maxBytes + 1));
            }
            const ssize_t got = read(fd, out.data() + done, out.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                result = ReadFileResult::Failed;
            else if (got == 0)
                break;
            else
                done += size_t(got);
        }
        // Trims the buffer, which may be longer than the data read, for example when the file
        // shrank after fstat.
        out.resize(done);
        if (result == ReadFileResult::Ok && done > maxBytes)
            result = ReadFileResult::TooLarge;
    }
    close(fd);
    if (result != ReadFileResult::Ok)
        out.clear();
    return result;
}

FILE* OpenFile(std::string_view path, const char* mode)
{
    std::string real = ResolvePath(path);
    if (real.empty() || mode == nullptr)
        return nullptr;
    return std::fopen(real.c_str(), mode);
}

bool FileExists(std::string_view path)
{
    std::string real = ResolvePath(path);
    struct stat st;
    return !real.empty() && stat(real.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view path)
{
    std::string real = ResolvePath(path);
    struct stat st;
    return !real.empty() && stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveFile(std::string_view path)
{
    std::string real = ResolvePath(path);
    return !real.empty() && unlink(real.c_str()) == 0;
}

// [SECTION] Writing

bool MakeDirectories(const std::string& realPath)
{
    if (realPath.empty())
        return false;
    // Each prefix ending before a '/' is created in turn, skipping the leading '/'. mkdir errors
    // such as EEXIST are ignored, and only the final stat decides the result.
    for (size_t slash = realPath.find('/', 1); slash != std::string::npos;
         slash = realPath.find('/', slash + 1))
        mkdir(realPath.substr(0, slash).c_str(), 0700);
    mkdir(realPath.c_str(), 0700);
    struct stat st;
    return stat(realPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace
{

constexpr const char* kTemporaryMarker = ".tmp-";
// Taken names passed over before a save gives up (each is a file some earlier run left).
constexpr int kTemporaryNameAttempts = 64;

std::atomic<AtomicWriteObserver> gAtomicWriteObserver{nullptr};

// Parses "<name>.tmp-<pid>-<n>"; false for any other name.
bool ParseTemporaryName(const std::string& name, pid_t& pid)
{
    const size_t marker = name.rfind(kTemporaryMarker);
    if (marker == std::string::npos || marker == 0)
        return false;
    const std::string rest = name.substr(marker + std::char_traits<char>::length(kTemporaryMarker));
    const size_t dash = rest.find('-');
    // Example: "scores.dat.tmp-1234-7" leaves "1234-7", with the dash at 4. The pid part must have
    // one to nine digits, which keeps std::stol in range, and the counter must be non-empty.
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() || dash > 9)
        return false;
    for (size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9'))
            return false;
    pid = pid_t(std::stol(rest.substr(0, dash)));
    return true;
}

bool ProcessIsRunning(pid_t pid)
{
    // Signal 0 only checks that the process exists. EPERM means it exists but belongs to another
    // user.
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

} // namespace

void SetAtomicWriteObserver(AtomicWriteObserver observer)
{
    gAtomicWriteObserver = observer;
}

int RemoveStaleTemporaryFiles(const std::string& folder)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return 0;
    // Names are collected first and removed after closedir, so the folder is not changed while it
    // is listed.
    std::vector<std::string> stale;
    const pid_t self = getpid();
    while (const dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        pid_t pid = 0;
        // Files carrying this process's own id count as stale. This relies on no write of this
        // process being under way.
        if (!ParseTemporaryName(name, pid) || (pid != self && ProcessIsRunning(pid)))
            continue;
        stale.push_back(name);
    }
    closedir(dir);

    int removed = 0;
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    for (const std::string& name : stale)
    {
        struct stat st;
        const std::string path = prefix + name;
        // lstat with S_ISREG means only plain files are unlinked, never a folder or a symbolic
        // link with a matching name.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

bool WriteFileAtomic(const std::string& realPath, std::span<const uint8_t> data)
{
    if (realPath.empty() || realPath.back() == '/')
        return false;

    // The sequence number keeps two writers in this process apart; O_EXCL never opens a file
    // someone else made, and a name an earlier run left behind is passed over.
    static std::atomic<unsigned> sequence{0};
    std::string temp;
    int fd = -1;
    // Each attempt takes a fresh sequence number. EEXIST moves on to the next name, any other open
    // error ends the save at once, and the loop gives up after kTemporaryNameAttempts.
    for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt)
    {
        temp = realPath + kTemporaryMarker + std::to_string(getpid()) + "-" +
               std::to_string(sequence.fetch_add(1));
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    struct stat old;
    // A new target gets 0644 less the umask. An existing regular file passes its mode to the
    // temporary file before the rename.
    if (stat(realPath.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        fchmod(fd, old.st_mode & 07777); // keep the permissions the user gave the file

    bool ok = WriteAll(fd, data) && fsync(fd) == 0;
    // close runs even when the write or fsync failed, and its own failure also fails the save.
    ok = (close(fd) == 0) && ok;
    if (ok)
        if (AtomicWriteObserver observer = gAtomicWriteObserver.load())
            observer(temp);
    // A rename within one folder replaces the target in one step, so readers never see a partly
    // written file.
    ok = ok && rename(temp.c_str(), realPath.c_str()) == 0;
    if (!ok)
    {
        unlink(temp.c_str());
        return false;
    }

    // Make the rename itself durable; the file is complete either way, so this is best effort.
    int folder = open(ParentFolder(realPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        fsync(folder);
        close(folder);
    }
    return true;
}

// [SECTION] User folders

std::string ConfigDir()
{
    // Each of these creates its folder on every call; UserFolderPath gives the same paths without
    // creating them.
    return UserDir("XDG_CONFIG_HOME", ".config");
}

std::string DataDir()
{
    return UserDir("XDG_DATA_HOME", ".local/share");
}

std::string CacheDir()
{
    return UserDir("XDG_CACHE_HOME", ".cache");
}

std::string StateDir()
{
    return UserDir("XDG_STATE_HOME", ".local/state");
}

std::string UserFolderPath(UserFolder folder)
{
    // State, and any value not listed, falls through to the state folder.
    switch (folder)
    {
    case UserFolder::Config:
        return UserDirPath("XDG_CONFIG_HOME", ".config");
    case UserFolder::Data:
        return UserDirPath("XDG_DATA_HOME", ".local/share");
    case UserFolder::Cache:
        return UserDirPath("XDG_CACHE_HOME", ".cache");
    case UserFolder::State:
        break;
    }
    return UserDirPath("XDG_STATE_HOME", ".local/state");
}

} // namespace Vexo
