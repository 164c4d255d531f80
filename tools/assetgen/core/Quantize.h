#pragma once

#include <cstdint>
#include <vector>

namespace assetgen
{

// Reduces 8-bit straight RGBA pixels (width * height * 4 bytes) to at most maxColours
// distinct RGBA words, transparent black counting as one of them. Median cut over the visible
// colours (each box split where it spreads most, at the count-weighted median), every colour
// then mapped to its nearest palette entry. Transparency is kept exactly: a pixel of alpha 0
// becomes transparent black and a visible pixel stays visible, so collision outlines do not
// change. A picture that already has few enough colours comes back unchanged. The result
// depends only on the pixels (no hashing order, no randomness).
std::vector<uint8_t> QuantizeRgba8(const std::vector<uint8_t>& rgba, int maxColours = 256);

} // namespace assetgen
