#pragma once

#include <string>

namespace assetgen
{

// Writes review sheets of every PNG under gameDir into outDir: one PNG per folder (split
// into pages), each picture on a checkerboard with its name and, for image-table rows, its cel
// grid drawn over it. Returns false with a message when a folder cannot be read or written.
bool WriteContactSheets(const std::string& gameDir, const std::string& outDir, std::string& error);

} // namespace assetgen
