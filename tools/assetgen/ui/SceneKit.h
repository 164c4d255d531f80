#pragma once

#include "tools/assetgen/core/Faces.h"
#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Raster.h"

#include <string>
#include <utility>
#include <vector>

namespace assetgen
{

class Context;

// Building blocks for the painted screens: skies, clouds, ridges, glows, bevelled metal text.
// Light always comes from the top left.
namespace scene
{

struct Stop
{
    float at;
    uint32_t rgb;
};

// Vertical gradient over the whole picture.
void VerticalGradient(Raster& image, const std::vector<Stop>& stops, int y0 = 0, int y1 = -1);
// Soft clouds: noise thresholded into puffs, lit from the top left, between rows y0 and y1.
void Clouds(Raster& image, uint64_t seed, Rgba lit, Rgba shade, float coverage, float scale, int y0, int y1);
// A silhouette ridge line (mountains, hills, rubble) whose crest wanders around baseY, filled
// down to the bottom with a gradient from top to bottom colour.
void Ridge(Raster& image, uint64_t seed, int baseY, float amplitude, float scale, uint32_t top,
           uint32_t bottom, float rimLight = 0.0f);
// Darkens the corners.
void Vignette(Raster& image, float strength);
// A round soft light of the given radius centred at (cx, cy), added.
void AddLight(Raster& image, float cx, float cy, float radius, Rgba colour);
// Film grain over everything.
void Grain(Raster& image, uint64_t seed, float amount);
// Multiplies the picture's colour by noise (dirt, wear), keeping alpha.
void Weather(Raster& image, uint64_t seed, float scale, float amount);

// Heavy metal lettering: the text in the given face, filled with a brushed-steel gradient,
// bevelled, outlined in near-black and dropped onto a shadow. Tight picture with padding.
struct LogoStyle
{
    FaceName face = faces::kBebasNeueBold;
    int capHeight = 60;
    uint32_t top = 0xf4f1e6; // gradient of the letter face
    uint32_t middle = 0x9a9c94;
    uint32_t bottom = 0x4a4c48;
    uint32_t outline = 0x0b0c0d;
    float outlineWidth = 3;
    float bevel = 3;
    int tracking = 2;
    int shadowDx = 4, shadowDy = 5;
};
Raster Logo(const std::string& text, const LogoStyle& style);

// An SVG from content/ rendered at the given size (false on error, recorded in ctx).
bool Svg(Context& ctx, const std::string& source, int w, int h, Raster& out);
// Draws `src` scaled to (w, h) with its top-left corner at (x, y).
void DrawScaled(Raster& dst, const Raster& src, int x, int y, int w, int h, float opacity = 1.0f);

// The stencil face of titles, buttons and map labels.
inline constexpr FaceName kStencilFace = faces::kBebasNeueBold;

// Text with a dark outline and shadow drawn onto a picture (labels painted on screens).
void Label(Raster& dst, const std::string& text, const FaceName& face, int capHeight, int x, int baseline,
           Rgba colour, float outline = 2.0f, bool centred = false, int tracking = 0);

} // namespace scene
} // namespace assetgen
