#pragma once

// File access for every loader and writer of the program.
//
// Program paths are relative to the working directory (the game folder) and may use '\' or '/'
// separators and any letter case: "Images\Anims\anims.xml" finds images/anims/anims.xml. Absolute
// paths are accepted as they are (separators are still converted). Files the program writes live
// in the per-user folders below, never beside the program.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vexo
{

// Turns a program path into a real path. Each component is matched exactly when it exists and
// otherwise case-insensitively (ASCII letters) against the folder's entries; a component that
// matches nothing is kept as written, so a path for a new file resolves too. Never fails; an
// empty path gives "".
std::string ResolvePath(std::string_view path);

// Reads a whole file (program path). On failure `out` is empty and the result is false.
bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out);

// fopen on the resolved program path; nullptr on failure.
FILE* OpenFile(std::string_view path, const char* mode);

// Replaces the file at `realPath` (a real path, not resolved) with `data` so that readers see
// either the old file or the complete new one: the data goes to a temporary file in the same
// folder, is flushed to disk and renamed over the target. On failure the temporary file is
// removed, the old file is left intact and the result is false.
bool WriteFileAtomic(const std::string& realPath, std::span<const uint8_t> data);

// True when the program path names an existing entry that is not a folder.
bool FileExists(std::string_view path);

// True when the program path names an existing folder.
bool DirectoryExists(std::string_view path);

// Creates a real folder and its parents (mode 0700 for new ones); true when it exists afterwards.
bool MakeDirectories(const std::string& realPath);

// Removes a file by program path; true when it was removed.
bool RemoveFile(std::string_view path);

// Per-user folders, each ending in '/', created on demand:
// $XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_CACHE_HOME, $XDG_STATE_HOME (defaults ~/.config,
// ~/.local/share, ~/.cache, ~/.local/state) followed by "Brontel/IronBarrage/".
std::string ConfigDir(); // settings
std::string DataDir();   // player profiles, high scores, demo files
std::string CacheDir();  // decoded sound caches
std::string StateDir();  // logs

} // namespace Vexo
