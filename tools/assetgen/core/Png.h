#pragma once

#include "tools/assetgen/core/Raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen
{

class Context;

// Encodes 8-bit RGBA PNG bytes: fixed compression settings and no time chunk, so the same
// picture always gives the same bytes.
std::vector<uint8_t> EncodePng(const Raster& image);
// The same from 8-bit straight RGBA rows (width * height * 4 bytes).
std::vector<uint8_t> EncodePngRgba8(int width, int height, const std::vector<uint8_t>& rgba);
// Writes image as "images/<name>.png" (name may contain '/').
bool WritePng(Context& ctx, const std::string& relativePath, const Raster& image);
// Decodes a PNG file into a raster; false when it cannot be read.
bool DecodePng(const std::vector<uint8_t>& bytes, Raster& out);
bool ReadPngFile(const std::string& path, Raster& out);

} // namespace assetgen
