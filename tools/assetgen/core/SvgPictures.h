#pragma once

#include "tools/assetgen/core/Raster.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen
{

class Context;

// A picture rendered straight from one SVG file under content/, optionally finished by a
// raster step (glow, grain, shadow). Tables of these register one generator each.
struct SvgPicture
{
    std::string output; // relative to the game folder, e.g. "images/dialog.png"
    std::string source; // relative to content/, e.g. "ui/dialog.svg"
    int width = 0;
    int height = 0;
    std::function<bool(Context&, Raster&)> finish; // may be empty
};

// Registers one generator per picture, named after the output file's base name.
void RegisterSvgPictures(const std::vector<SvgPicture>& pictures);
// Renders and writes one picture.
bool MakeSvgPicture(Context& ctx, const SvgPicture& picture);

} // namespace assetgen
