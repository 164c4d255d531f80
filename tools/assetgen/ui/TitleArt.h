#pragma once

#include "tools/assetgen/core/Raster.h"

#include <string>

namespace assetgen
{

class Context;

// The parts the title picture is made of, shared with the intro movie that builds it up:
// all 640 x 480 layers except the tank (392 x 192, drawn at 30, 211 on the title) and the
// lettering (tight pictures).
namespace titleart
{
Raster Sky();
Raster Beams(); // searchlights, to be added
Raster Hills();
bool BacklitTank(Context& ctx, Raster& out);
Raster Dust();
Raster Word(const std::string& text, bool gold);
} // namespace titleart

} // namespace assetgen
