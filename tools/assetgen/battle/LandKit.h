#pragma once

#include "tools/assetgen/battle/Paint.h"
#include "tools/assetgen/core/Ops.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Landscape painting: gradients, clouds, star fields and periodic ridges that tile
// horizontally, since the battle scrolls every layer by repeating it.
namespace assetgen
{
namespace battle
{

struct Gradient
{
    std::vector<std::pair<float, uint32_t>> stops; // position 0..1, colour
    Rgba At(float t) const;
};

// Fills the whole picture with a vertical gradient.
void FillGradient(Raster& image, const Gradient& g);

struct CloudStyle
{
    uint64_t seed = 1;
    int y0 = 0, y1 = 200;      // band the clouds live in
    float coverage = 0.45f;    // 0 none .. 1 overcast
    int cell = 80;             // feature size in pixels; must divide the width
    uint32_t lit = 0xffffff;   // colour of the lit tops
    uint32_t shade = 0xa0a8b8; // colour of the bellies
    float opacity = 0.95f;
    float stretch = 2.2f; // horizontal stretch of the puffs
};
// Soft clouds lit from the top left, periodic over the picture's width.
void AddClouds(Raster& image, const CloudStyle& style);
// Stars of random brightness above row y1.
void AddStars(Raster& image, uint64_t seed, int count, int y1);
// A soft round light (sun, glow) added at (cx, cy), wrapping horizontally.
void AddHaze(Raster& image, float cx, float cy, float radius, Rgba colour);

// A crest line over a periodic width: y of the crest for each x.
struct RidgeStyle
{
    uint64_t seed = 1;
    float base = 100;     // mean crest row
    float amplitude = 30; // peak to mean
    int cell = 120;       // feature width in pixels; must divide the width
    int octaves = 4;
    float sharpness = 0; // 0 smooth hills .. 1 jagged peaks (ridged noise)
    float flatten = 0;   // 0 .. 1: clips the tops into mesas
};
std::vector<float> Crest(int width, const RidgeStyle& style);

// Fills every pixel below the crest with shade(x, y, depth below the crest, noise 0..1),
// anti-aliased along the crest. The noise is periodic over the width.
void FillBelow(Raster& image, const std::vector<float>& crest, uint64_t seed,
               const std::function<Rgba(int x, int y, float depth, float noise)>& shade);

// Draws with cairo twice, at x and x - width, so shapes crossing the right edge wrap around.
void PaintWrapped(Raster& image, const std::function<void(cairo_t*)>& draw);

// Slope of the crest at x (for lighting): positive where the ground rises to the right.
float CrestSlope(const std::vector<float>& crest, int x);
// Light on the face below the crest at (x, depth): faces under a flank that rises to the right
// catch the light from the top left, the others fall into shadow; fades out over reach pixels.
float FaceLight(const std::vector<float>& crest, int x, float depth, float reach);

// Rolling terraces below a crest: count lines following the crest lower down, each a little
// wavier. Terrace() gives the tone change at (x, y): darker for each line passed, a lit rim just
// under each line, so a deep layer reads as several folds of ground instead of one wall.
std::vector<std::vector<float>> TerraceLines(const std::vector<float>& crest, uint64_t seed, int count,
                                             float spacing, float wave);
float Terrace(const std::vector<std::vector<float>>& lines, int x, int y, float step = 0.06f,
              float rim = 0.16f);

} // namespace battle
} // namespace assetgen
