/*
 * Builds a layered bitmap font from a system face. Every printable ASCII character from 32 to 126
 * is rendered at the recipe's cap height and laid out once into cells of a 1024-pixel-wide strip,
 * and every layer reuses that layout. Each layer (plain face, stamped ink, bold, outline or
 * shadow) is drawn cell by cell into its own strip and written as a one-colour PNG. A descriptor
 * script then records the strips, line metrics, cell rectangles, offsets, advances and kerning
 * pairs, all taken from the same cells. Padding, line box and offsets are computed before any
 * layer is drawn, because every layer and the descriptor share them.
 */
#include "tools/assetgen/fonts/FontBuilder.h"

#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Rng.h"
#include "tools/assetgen/core/Typeface.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>

namespace assetgen
{

namespace
{

constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
// Rows of cells wrap before they would pass this width.
constexpr int kStripWidth = 1024;
// Empty pixels between neighbouring cells and between rows.
constexpr int kCellGap = 2;

// One character: its rendered glyph and, when it has visible ink, its rectangle in the strip.
struct Cell
{
    unsigned char c = 0;
    // False for blank glyphs such as the space, which get a width but no cell.
    bool hasImage = false;
    Typeface::Glyph glyph;
    int x = 0, y = 0, w = 0, h = 0; // rectangle in the strip
};

// For example, recipe "title" with layer "Shadow" gives "title_shadow.png"; the descriptor names
// the strip by this same string.
std::string LayerFile(const FontRecipe& recipe, const FontLayerRecipe& layer)
{
    std::string lower = layer.name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return recipe.name + "_" + lower + ".png";
}

// Hermite smoothstep: 0 at or below edge0, 1 at or above edge1, and 3t^2 - 2t^3 in between.
float Smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Rubber-stamp ink: worn voids, uneven pressure and slightly rough edges, all in the alpha
// channel so the glyph stays one colour.
void ApplyStamp(Raster& cell, const Noise& noise, int ox, int oy, float scale)
{
    for (int y = 0; y < cell.Height(); ++y)
    {
        for (int x = 0; x < cell.Width(); ++x)
        {
            Raster::Px& p = cell.At(x, y);
            // Fully transparent pixels are left empty, so the stamp only reshapes ink that is
            // already there.
            if (p.a <= 0)
            {
                continue;
            }
            // Noise coordinates use the cell's position in the strip, so each glyph samples a
            // different part of one noise field. Dividing by scale keeps the grain in proportion
            // to the glyph size.
            const float gx = static_cast<float>(ox + x) / scale;
            const float gy = static_cast<float>(oy + y) / scale;
            const float edge = noise.Fractal(gx * 1.7f, gy * 1.7f, 2);
            // The alpha is shifted by up to ±0.275 of noise and its contrast stretched by 2.2
            // around 0.5, which roughens antialiased edges. A pixel at 0.5 stays 0.5 with edge
            // noise 0.5 and becomes 1 with edge noise 1.
            float a = std::clamp((p.a - 0.5f + (edge - 0.5f) * 0.55f) * 2.2f + 0.5f, 0.0f, 1.0f);
            const float voids = noise.Fractal(gx * 0.9f + 31.0f, gy * 0.9f + 17.0f, 3);
            // Where the void noise is below 0.22 the ink keeps a quarter of its alpha; above 0.34
            // it is untouched.
            a *= 0.25f + 0.75f * Smooth(0.22f, 0.34f, voids);
            const float pressure = noise.Fractal(gx * 0.18f + 5.0f, gy * 0.18f + 9.0f, 2);
            // Broad pressure noise dims the ink by up to 22 percent.
            a *= 0.78f + 0.22f * Smooth(0.3f, 0.7f, pressure);
            // Colour equals alpha, matching the white coverage form of the other layers.
            p = {a, a, a, a};
        }
    }
}

Raster MakeLayerCell(const FontLayerRecipe& layer, const Raster& face, const Noise& noise, int ox, int oy,
                     float stampScale)
{
    using Kind = FontLayerRecipe::Kind;
    // Every kind starts from the same glyph cell, so all layers line up pixel for pixel in the
    // shared layout.
    switch (layer.kind)
    {
    case Kind::Face:
        return face;
    case Kind::Stamp:
    {
        Raster cell = face;
        ApplyStamp(cell, noise, ox, oy, stampScale);
        return cell;
    }
    case Kind::Bold:
    // Bold and Outline both grow the glyph by radius in white. BuildFont then stores Outline
    // strips in black and gives them a black colour multiplier.
    case Kind::Outline:
        return Outline(face, {1, 1, 1, 1}, layer.radius);
    case Kind::Shadow:
    {
        // Shadow grows the glyph only when radius is positive, then shifts it by dx, dy inside a
        // cell of the same size and blurs it. BuildFont sizes the padding from these same three
        // values.
        Raster grown = layer.radius > 0 ? Outline(face, {1, 1, 1, 1}, layer.radius) : face;
        Raster moved(face.Width(), face.Height());
        DrawOver(moved, grown, layer.dx, layer.dy);
        return Blur(moved, layer.blur);
    }
    }
    // Reached only for kinds the switch does not list, which get the plain face.
    return face;
}

// Straight 8-bit RGBA with one colour for every visible pixel, so that the strip needs at
// most 256 distinct pixel values and can be held in palette form by the game.
std::vector<uint8_t> OneColourRgba(const Raster& strip, uint8_t value)
{
    // The buffer starts all zero, so pixels whose rounded alpha is 0 stay fully transparent black.
    std::vector<uint8_t> out(static_cast<size_t>(strip.Width()) * strip.Height() * 4, 0);
    for (size_t i = 0; i < strip.Pixels().size(); ++i)
    {
        const long a = std::lround(std::clamp(strip.Pixels()[i].a, 0.0f, 1.0f) * 255.0f);
        if (a > 0)
        {
            out[i * 4 + 0] = value;
            out[i * 4 + 1] = value;
            out[i * 4 + 2] = value;
            out[i * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

// For example, cells for a and ' give ('a' "'").
std::string CharList(const std::vector<const Cell*>& cells)
{
    std::string out = "(";
    for (size_t i = 0; i < cells.size(); ++i)
    {
        out += (i ? " " : "") + QuoteDescriptorLiteral(std::string(1, static_cast<char>(cells[i]->c)));
    }
    return out + ")";
}

} // namespace

std::string QuoteDescriptorLiteral(const std::string& text)
{
    // Single quotes unless the text holds one; a backslash is escaped in either form.
    const char quote = text.find('\'') == std::string::npos ? '\'' : '"';
    std::string out(1, quote);
    for (char c : text)
    {
        if (c == '\\')
        {
            out += "\\\\";
        }
        else if (c == quote)
        {
            // The active quote is doubled to escape it. Because single quotes are chosen only for
            // text without one, this happens only for a double quote inside double quotes.
            out += std::string(2, quote);
        }
        else
        {
            out += c;
        }
    }
    return out + quote;
}

bool BuildFont(Context& ctx, const FontRecipe& recipe)
{
    Typeface face;
    std::string error;
    // The face opens at 32 px only to have a size before FitCapHeight resizes it. A FitCapHeight
    // failure leaves error empty, hence the generic message.
    if (!face.Open(recipe.face, 32, &error) || !face.FitCapHeight(recipe.capHeight))
    {
        return ctx.Fail(recipe.name + ": " + (error.empty() ? "cannot size the face" : error));
    }

    // Glyphs and the common line box.
    std::vector<Cell> cells;
    int ascent = 0;
    int descent = 0;
    int maxAscent = 0;
    int maxDescent = 0;
    for (int c = kFirstChar; c <= kLastChar; ++c)
    {
        Cell cell;
        cell.c = static_cast<unsigned char>(c);
        // Any character from 32 to 126 without a glyph fails the whole font, so every descriptor
        // entry has a width.
        if (!face.Render(cell.c, cell.glyph))
        {
            return ctx.Fail(recipe.name + ": the face has no glyph for '" +
                            std::string(1, static_cast<char>(c)) + "'");
        }
        cell.hasImage = !cell.glyph.image.Empty();
        if (cell.hasImage)
        {
            // maxAscent and maxDescent cover every inked glyph and size the cells.
            maxAscent = std::max(maxAscent, cell.glyph.top);
            maxDescent = std::max(maxDescent, cell.glyph.image.Height() - cell.glyph.top);
            // The line box follows letters, digits and ordinary punctuation; brackets, bars and
            // the like may reach a little beyond it.
            if (std::isalnum(c) || std::strchr("!\"#$%&'*+,-./:;<=>?", c) != nullptr)
            {
                // Since c is at least 32, strchr cannot match the string's terminating zero here.
                ascent = std::max(ascent, cell.glyph.top);
                descent = std::max(descent, cell.glyph.image.Height() - cell.glyph.top);
            }
        }
        cells.push_back(std::move(cell));
    }
    // Padding per side is the largest reach of any layer, rounded up, plus one, and at least 1.
    // For example, radius 2, offset (3, 1) and blur 2 reach 2 + 3 + 3 = 8, so pad is 9.
    int pad = 1;
    for (const FontLayerRecipe& layer : recipe.layers)
    {
        const float reach =
            layer.radius + std::max(std::abs(layer.dx), std::abs(layer.dy)) + layer.blur * 1.5f;
        pad = std::max(pad, static_cast<int>(std::ceil(reach)) + 1);
    }
    const int cellH = maxAscent + maxDescent + 2 * pad;
    // Cells hold the tallest glyph plus the padding. The character offsets make the layer
    // height (cell height + offset y) the line pitch: ascent + descent + the font's line gap,
    // and the layer offset puts the cell's top back where the glyph belongs.
    const int charOffsetY = ascent + descent + recipe.lineGap - cellH;
    // For example, with ascent 20, descent 6, lineGap 4, maxAscent 22, maxDescent 8 and pad 9:
    // cellH = 48 and charOffsetY = 30 - 48 = -18, so the layer height is 48 - 18 = 30. Then
    // layerOffsetY = 20 - 22 - 9 + 18 = 7.
    const int layerOffsetY = ascent - maxAscent - pad - charOffsetY;

    // Strip layout shared by all layers.
    int x = 0;
    int y = 0;
    // Cells are placed left to right in character order. When the next one would cross the strip
    // width, it wraps to a new row cellH + kCellGap lower; all cells share cellH, so rows are
    // even.
    for (Cell& cell : cells)
    {
        if (!cell.hasImage)
        {
            continue;
        }
        cell.w = cell.glyph.image.Width() + 2 * pad;
        cell.h = cellH;
        if (x + cell.w > kStripWidth)
        {
            x = 0;
            y += cellH + kCellGap;
        }
        cell.x = x;
        cell.y = y;
        x += cell.w + kCellGap;
    }
    // The strip ends at the bottom of the last row, with no gap below it.
    const int stripH = y + cellH;

    // Seeding the noise from the recipe name gives the same wear on every run.
    const Noise noise(Rng::Hash(recipe.name));
    // For example, cap height 24 gives scale 2; below 12 the scale stays at 1.
    const float stampScale = std::max(1.0f, recipe.capHeight / 12.0f);
    for (const FontLayerRecipe& layer : recipe.layers)
    {
        Raster strip(kStripWidth, stripH);
        for (const Cell& cell : cells)
        {
            if (!cell.hasImage)
            {
                continue;
            }
            Raster glyphCell(cell.w, cell.h);
            // Each glyph sits pad pixels from the left and maxAscent - top pixels below the top
            // padding, so every cell's baseline is at row pad + maxAscent.
            DrawOver(glyphCell, cell.glyph.image, pad, pad + maxAscent - cell.glyph.top);
            const Raster drawn = MakeLayerCell(layer, glyphCell, noise, cell.x, cell.y, stampScale);
            DrawOver(strip, drawn, cell.x, cell.y);
        }
        // Outline and Shadow strips are stored black and the other layers white; the descriptor
        // below gives them matching colour multipliers.
        const bool dark =
            layer.kind == FontLayerRecipe::Kind::Outline || layer.kind == FontLayerRecipe::Kind::Shadow;
        const std::vector<uint8_t> png =
            EncodePngRgba8(strip.Width(), strip.Height(), OneColourRgba(strip, dark ? 0 : 255));
        // An empty encoding is treated as a failed write.
        if (png.empty() || !ctx.Write(std::string(dirs::kFonts) + "/" + LayerFile(recipe, layer), png))
        {
            return ctx.Fail(recipe.name + ": cannot write the " + layer.name + " strip");
        }
    }

    // The descriptor script.
    std::vector<const Cell*> all;
    // all keeps every character and is used for widths; mapped keeps only characters with cells
    // and is used for rectangles, offsets and kerning.
    std::vector<const Cell*> mapped;
    for (const Cell& cell : cells)
    {
        all.push_back(&cell);
        if (cell.hasImage)
        {
            mapped.push_back(&cell);
        }
    }
    std::ostringstream rects;
    std::ostringstream offsets;
    rects << "(";
    offsets << "(";
    for (size_t i = 0; i < mapped.size(); ++i)
    {
        const Cell& c = *mapped[i];
        rects << (i ? " " : "") << "(" << c.x << " " << c.y << " " << c.w << " " << c.h << ")";
        // The cell image starts pad pixels left of the glyph bitmap, so the x offset is left -
        // pad; every character shares the y offset charOffsetY.
        offsets << (i ? " " : "") << "(" << (c.glyph.left - pad) << " " << charOffsetY << ")";
    }
    rects << ")";
    offsets << ")";
    std::ostringstream widths;
    widths << "(";
    for (size_t i = 0; i < all.size(); ++i)
    {
        widths << (i ? " " : "") << all[i]->glyph.advance;
    }
    widths << ")";
    std::ostringstream pairs;
    std::ostringstream kerns;
    int pairCount = 0;
    // Every ordered pair of mapped characters is shaped once through the kerning cache; blank
    // characters such as the space are never part of a pair.
    for (const Cell* a : mapped)
    {
        for (const Cell* b : mapped)
        {
            const int k = face.Kerning(a->c, b->c);
            if (k == 0)
            {
                continue;
            }
            const std::string pair{static_cast<char>(a->c), static_cast<char>(b->c)};
            if (pair.find('\'') != std::string::npos && pair.find('"') != std::string::npos)
            {
                continue; // not expressible without escapes; such pairs never kern in practice
            }
            pairs << (pairCount ? " " : "") << QuoteDescriptorLiteral(pair);
            // Kerning values are clamped to -128..127 before writing.
            kerns << (pairCount ? " " : "") << std::clamp(k, -128, 127);
            ++pairCount;
        }
    }

    // chars lists every character for the widths, while mappedChars lists only those with cells,
    // for offsets and the image map.
    const std::string chars = CharList(all);
    const std::string mappedChars = CharList(mapped);
    // The header comments record the face, its package, the cap height and the padding; the
    // commands follow one layer at a time.
    std::ostringstream out;
    out << "# Image font \"" << recipe.name << "\" of Iron Barrage Deluxe, written by assetgen.\n"
        << "# Glyphs rendered from " << recipe.face.Describe() << " (" << recipe.face.package
        << ", see content/README.md for its licence).\n"
        << "# Cap height " << recipe.capHeight << " px; every layer uses the same cell layout. Each cell\n"
        << "# reaches " << pad << " px beyond the line box (room for outlines and shadows): the layer\n"
        << "# offset and the character offsets place it so that the line height is ascent + descent.\n\n"
        << "SetDefaultPointSize " << recipe.pointSize << ";\n";
    for (const FontLayerRecipe& layer : recipe.layers)
    {
        const std::string& n = layer.name;
        // Ascent padding is how far the line-box ascent exceeds the cap height, never negative.
        // Every layer gets the same ascent and offset because all layers share one layout.
        out << "\n# Layer " << n << "\n"
            << "CreateLayer " << n << ";\n"
            << "LayerSetImage " << n << " " << QuoteDescriptorLiteral(LayerFile(recipe, layer)) << ";\n"
            << "LayerSetAscent " << n << " " << ascent << ";\n"
            << "LayerSetAscentPadding " << n << " " << std::max(0, ascent - recipe.capHeight) << ";\n"
            << "LayerSetOffset " << n << " (0 " << layerOffsetY << ");\n"
            << "LayerSetBaseOrder " << n << " " << layer.baseOrder << ";\n";
        if (recipe.tracking != 0)
        {
            out << "LayerSetSpacing " << n << " " << recipe.tracking << ";\n";
        }
        // Dark layers get a black multiplier with the layer's opacity; the other layers get a
        // white one only when their opacity is not 1.
        if (layer.kind == FontLayerRecipe::Kind::Outline || layer.kind == FontLayerRecipe::Kind::Shadow)
        {
            out << "LayerSetColorMult " << n << " (0 0 0 " << layer.opacity << ");\n";
        }
        else if (layer.opacity != 1.0f)
        {
            out << "LayerSetColorMult " << n << " (1 1 1 " << layer.opacity << ");\n";
        }
        // Offsets first: the image map computes the layer height from them.
        out << "LayerSetCharOffsets " << n << "\n    " << mappedChars << "\n    " << offsets.str() << ";\n"
            << "LayerSetImageMap " << n << "\n    " << mappedChars << "\n    " << rects.str() << ";\n"
            << "LayerSetCharWidths " << n << "\n    " << chars << "\n    " << widths.str() << ";\n";
        // Kerning pairs are written only when at least one pair kerns.
        if (pairCount > 0)
        {
            out << "LayerSetKerningPairs " << n << "\n    (" << pairs.str() << ")\n    (" << kerns.str()
                << ");\n";
        }
    }
    // The descriptor is written into the fonts folder as <name>.txt, beside the strips.
    return ctx.WriteText(std::string(dirs::kFonts) + "/" + recipe.name + ".txt", out.str());
}

} // namespace assetgen
