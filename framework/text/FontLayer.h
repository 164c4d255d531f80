#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Vexo
{

class MemoryImage;

// Glyph data of one character code in one layer.
struct FontCharData
{
    Rect imageRect;                    // glyph in the layer's image; empty = draws nothing
    Point offset;                      // added to the glyph's position
    std::array<int8_t, 256> kerning{}; // by the following character
    int width = 0;                     // advance
    int order = 0;                     // added to the layer's base order
};

// One layer of a font, made by CreateLayer or CreateLayerFrom; the font draws its selected
// layers over one another.
struct FontLayer
{
    std::vector<std::string> requiredTags; // upper case; all must be set on the font
    std::vector<std::string> excludedTags; // upper case; none may be set
    std::array<FontCharData, 256> characters{};
    Color colorMult{255, 255, 255, 255};
    Color colorAdd{0, 0, 0, 0};
    MemoryImage* image = nullptr; // owned by the FontData's image cache
    int drawMode = -1;            // -1 = keep the Graphics' mode, else a DrawMode value
    int offsetX = 0;
    int offsetY = 0;
    int spacing = 0;       // added to every advance that has a following character
    int minPointSize = -1; // point range in which the layer is used; -1 = unbounded
    int maxPointSize = -1;
    int pointSize = 0; // size the glyphs are drawn at; 0 = the font's size
    int ascent = 0;
    int ascentPadding = 0;
    int height = 0; // max of (glyph height + offset y), set by LayerSetImageMap
    int lineSpacingOffset = 0;
    int baseOrder = 0;
};

} // namespace Vexo
