#pragma once

// Where the game's content lives: beside the program in the build folder, else in the data
// folder of the installation (see Vexo::ContentSearch).

#include "framework/platform/ContentFolder.h"

#include <string>

namespace IronBarrage
{

// A file every complete game folder holds.
inline constexpr const char* kContentMarker = "data/levels.xml";

// The search for a program whose executable is in `executableFolder`, with the installation
// folders the build was configured for.
Vexo::ContentSearch GameContentSearch(const std::string& executableFolder);

// The game's content folder for that executable; "" when no candidate holds the content.
std::string FindGameContentFolder(const std::string& executableFolder);

} // namespace IronBarrage
