#pragma once

#include "tools/assetgen/core/Faces.h"

#include <string>
#include <vector>

namespace assetgen
{

class Context;

// How one layer of an image font is drawn from the glyph outlines.
struct FontLayerRecipe
{
    enum class Kind
    {
        Face,    // the glyph itself, white (takes the text colour)
        Bold,    // the glyph grown by `radius` (a heavier face), white
        Stamp,   // the glyph with a rubber-stamp ink texture, white
        Outline, // the glyph grown by `radius`, black (stays black, follows the text alpha)
        Shadow,  // the glyph grown by `radius`, moved by (dx, dy) and blurred, black
    };
    std::string name; // layer name in the descriptor; every font has a "Main"
    Kind kind = Kind::Face;
    float radius = 0;   // outline/shadow growth in pixels
    int dx = 0, dy = 0; // shadow offset
    float blur = 0;     // shadow softness
    float opacity = 1;  // colour multiplier alpha of the layer
    int baseOrder = 0;  // drawing order (lower first)
};

// One of the game's eight image fonts: which face, at which size, with which layers.
struct FontRecipe
{
    std::string name;  // descriptor "Fonts/<name>.txt"
    FaceName face;     // from a distribution font package
    int capHeight = 0; // height of capital letters in pixels (sets the em size)
    int pointSize = 0; // the descriptor's default point size
    int lineGap = 0;   // leading below the descent, part of the font height
    int tracking = 0;  // extra pixels between letters (layer spacing)
    std::vector<FontLayerRecipe> layers;
};

// Renders the layers' glyph strips ("Fonts/<name>_<layer>.png") and writes the descriptor
// script. All layers share one cell layout so that they line up glyph for glyph.
bool BuildFont(Context& ctx, const FontRecipe& recipe);

// Quotes a character or string as a literal of the descriptor language.
std::string QuoteDescriptorLiteral(const std::string& text);

} // namespace assetgen
