#pragma once

// The texts of "ironbarrage --help" and "ironbarrage --version", which the program prints
// before it opens a window or touches any file.

#include <string>

namespace IronBarrage
{

enum class InformationRequest
{
    None,    // run the game
    Help,    // "--help" or "-h"
    Version, // "--version"
};

// The first information switch among the process arguments (after the program name); an
// information switch anywhere wins over the game's own switches.
InformationRequest FindInformationRequest(int argc, const char* const* argv);

// "Iron Barrage Deluxe <version>", one line.
std::string VersionText();

// Usage, the switches, the environment variables and where the game keeps its files, the
// folders named as they are for this user and for an executable in `executableFolder`.
std::string HelpText(const std::string& executableFolder);

} // namespace IronBarrage
