#pragma once

// Where a program finds its read-only content (pictures, sounds, fonts, data).
//
// A program run from its build folder has the content beside the executable. An installed one
// has it in the installation's data folder, found relative to the executable (so a moved
// installation still works) and, failing that, at the folder the build was configured for.

#include <string>
#include <vector>

namespace Vexo
{

struct ContentSearch
{
    std::string executableFolder;  // real folder of the running executable; "" when unknown
    std::string marker;            // relative path of a file every content folder holds
    std::string installedRelative; // data folder relative to the executable's folder
    std::string installedAbsolute; // data folder of the configured installation prefix
};

// The folders to look in, in order: beside the executable, the data folder relative to it, the
// configured data folder. Each is an absolute, normalised path without a trailing '/'; empty
// and relative entries that cannot be placed are left out, and a folder is listed once.
std::vector<std::string> ContentFolderCandidates(const ContentSearch& search);

// The first candidate that holds the marker file; "" when none does.
std::string FindContentFolder(const ContentSearch& search);

} // namespace Vexo
