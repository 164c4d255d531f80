#pragma once

#include "tools/assetgen/core/Raster.h"

#include <cstdint>
#include <vector>

namespace assetgen
{

// The raster toolkit. Every operation is deterministic and works on premultiplied floats.

void Fill(Raster& image, Rgba colour);
void FillRect(Raster& image, int x, int y, int w, int h, Rgba colour);
// Composites src over dst with its top-left at (x, y), scaled by opacity.
void DrawOver(Raster& dst, const Raster& src, int x, int y, float opacity = 1.0f);
// Adds src (premultiplied) onto dst, clamping at 1: a light or glow.
void DrawAdd(Raster& dst, const Raster& src, int x, int y, float strength = 1.0f);
// Puts dst under src: composites dst over a copy of src (for shadows drawn after the subject).
void DrawUnder(Raster& dst, const Raster& src, int x, int y);
// Multiplies every pixel's colour by c (alpha included).
void Tint(Raster& image, Rgba c);
// Replaces the colour of every pixel by c, keeping its alpha times c.a (a silhouette).
Raster Silhouette(const Raster& image, Rgba c);
// Gaussian blur of the given radius (sigma = radius / 2), edges transparent.
Raster Blur(const Raster& image, float radius);
// Blur of the silhouette, in colour, scaled: a soft halo to put under or add over a shape.
Raster Glow(const Raster& image, Rgba colour, float radius, float strength = 1.0f);
// Grows the alpha by radius pixels (round brush) and colours it: an outline to put under.
Raster Outline(const Raster& image, Rgba colour, float radius);
// Drop shadow: silhouette blurred, offset by (dx, dy), composited under the image in a new
// picture of the same size.
Raster WithShadow(const Raster& image, Rgba colour, int dx, int dy, float blur);
// Rotates about the picture centre by radians (clockwise on screen), same size, bilinear.
Raster Rotate(const Raster& image, double radians);
// Resizes with area averaging (down) or bilinear sampling (up, edges repeated).
Raster Resize(const Raster& image, int width, int height);
Raster Crop(const Raster& image, int x, int y, int w, int h);
// Flips left-right.
Raster Mirror(const Raster& image);
// Packs equally sized cels into a columns x rows sheet, row by row.
Raster PackSheet(const std::vector<Raster>& cels, int columns, int rows);
// Alpha of every pixel multiplied by mask's alpha at the same position (same size).
void MaskAlpha(Raster& image, const Raster& mask);

// Noise: smooth value noise in 0..1 with `octaves` octaves, wrapping with the given period in
// cells when periodic, so textures tile.
class Noise
{
public:
    explicit Noise(uint64_t seed);
    // Value noise at (x, y) in cells; wraps at period when period > 0.
    float Value(float x, float y, int period = 0) const;
    // Fractal sum, normalised to 0..1.
    float Fractal(float x, float y, int octaves, int period = 0) const;

private:
    float Lattice(int x, int y, int period) const;
    std::vector<uint32_t> perm;
};

// Per-pixel grain: adds (noise - 0.5) * amount to the colour of every opaque pixel.
void AddGrain(Raster& image, uint64_t seed, float amount);

} // namespace assetgen
