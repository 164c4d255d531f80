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

enum class ReadFileResult
{
    Ok,
    Missing,    // cannot be opened
    NotRegular, // a folder, device, FIFO or socket: never read
    TooLarge,   // larger than the limit
    Failed,     // a read error
};

// Reads a whole regular file (program path) of at most `maxBytes` bytes. The file is checked
// before anything is read, so a device or an endless file is refused at once and a FIFO never
// blocks the caller. On failure `out` is empty.
ReadFileResult ReadRegularFile(std::string_view path, size_t maxBytes, std::vector<uint8_t>& out);

// fopen on the resolved program path; nullptr on failure.
FILE* OpenFile(std::string_view path, const char* mode);

// Replaces the file at `realPath` (a real path, not resolved) with `data` so that readers see
// either the old file or the complete new one: the data goes to a temporary file in the same
// folder, is flushed to disk and renamed over the target. On failure the temporary file is
// removed, the old file is left intact and the result is false.
//
// The temporary file is "<target>.tmp-<pid>-<n>". A name that is already taken (left by a run
// that was killed while saving, possibly one with the same process id) is passed over for the
// next one.
bool WriteFileAtomic(const std::string& realPath, std::span<const uint8_t> data);

// Called by WriteFileAtomic with the temporary file's path once the new contents are flushed and
// before they replace the target; nullptr (the default) for none. Tests use it to learn the
// temporary name or to stop a writer at exactly that point.
using AtomicWriteObserver = void (*)(const std::string& temporaryPath);
void SetAtomicWriteObserver(AtomicWriteObserver observer);

// Removes from the real folder `folder` the temporary files that interrupted atomic writes left
// behind, except those of another process that is still running. Call it only while no write of
// this process is under way (at start-up, holding the single-instance lock). Returns how many
// files were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);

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

// The same folders without creating them, for texts that only name them.
enum class UserFolder
{
    Config,
    Data,
    Cache,
    State,
};
std::string UserFolderPath(UserFolder folder);

} // namespace Vexo
