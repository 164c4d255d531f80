#pragma once

// Saving a frame as a picture: the PNG writer and where screenshots go.

#include <cstdint>
#include <ctime>
#include <string>

namespace Vexo
{

// Writes AARRGGBB pixels (width per row) as an 8-bit RGB PNG, atomically (a temporary file,
// then renamed). False when the file could not be written.
bool WritePngFile(const std::string& realPath, const uint32_t* argb, int width, int height);

// The user's pictures folder ending in '/': XDG_PICTURES_DIR from the user-dirs file, else
// ~/Pictures when it exists, else the home folder; created when missing. "" without a home.
std::string PicturesFolder();

// folder + product + "-" + local date and time + ".png"; a number is added when that file
// exists already.
std::string ScreenshotPath(const std::string& folder, const std::string& product, std::time_t when);

} // namespace Vexo
