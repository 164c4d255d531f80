/*
 * Wraps one FreeType face, and a HarfBuzz font built on it, in a private Impl that renders single
 * Latin-1 glyphs and lays out text. Open must succeed before any other call, since every method
 * reads the face. Advances and kerning both come from shaping with kerning on and ligatures off,
 * so Render, Kerning, Measure and Draw agree on pen positions. Every size change goes through
 * SetSize, which rebuilds the HarfBuzz font and empties the kerning cache, because both depend on
 * the current pixel size.
 */
#include "tools/assetgen/core/Typeface.h"

#include "tools/assetgen/core/Ops.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace assetgen
{

struct Typeface::Impl
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* hbFont = nullptr;
    int pixelSize = 0;
    // The cache is mutable so that the const Kerning can fill it. It is keyed by first*256+second
    // and holds one entry per byte pair at the current size.
    mutable std::map<int, int> kernCache;

    // Resources are released in reverse order of creation: the HarfBuzz font refers to the face,
    // and the face belongs to the library.
    ~Impl()
    {
        if (hbFont != nullptr)
        {
            hb_font_destroy(hbFont);
        }
        if (face != nullptr)
        {
            FT_Done_Face(face);
        }
        if (library != nullptr)
        {
            FT_Done_FreeType(library);
        }
    }

    void SetSize(int px)
    {
        pixelSize = px;
        // A width of 0 makes FreeType use the height for both, so px is the em size in pixels.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        if (hbFont != nullptr)
        {
            hb_font_destroy(hbFont);
        }
        // The HarfBuzz font is recreated after sizing so that its scale follows the face's new
        // size.
        hbFont = hb_ft_font_create_referenced(face);
        kernCache.clear();
    }

    // Advance of a shaped string in 1/64 pixels.
    long ShapedAdvance(const char* text, int length) const
    {
        hb_buffer_t* buffer = hb_buffer_create();
        // Each byte is taken as a Latin-1 code point, so bytes 128-255 map to U+0080-U+00FF.
        hb_buffer_add_latin1(buffer, reinterpret_cast<const uint8_t*>(text), length, 0, length);
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
        hb_buffer_set_language(buffer, hb_language_from_string("en", -1));
        // Kerning only: no ligatures, so a pair always stays two glyphs.
        const hb_feature_t features[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u},
                                         {HB_TAG('c', 'l', 'i', 'g'), 0, 0, ~0u},
                                         {HB_TAG('c', 'a', 'l', 't'), 0, 0, ~0u},
                                         {HB_TAG('k', 'e', 'r', 'n'), 1, 0, ~0u}};
        hb_shape(hbFont, buffer, features, 4);
        unsigned count = 0;
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        // Only x advances are summed, so any kerning the shaper applies shows up in the total.
        long total = 0;
        for (unsigned i = 0; i < count; ++i)
        {
            total += pos[i].x_advance;
        }
        hb_buffer_destroy(buffer);
        return total;
    }
};

Typeface::Typeface() : impl(std::make_unique<Impl>()) {}
Typeface::~Typeface() = default;

// The steps run in a fixed order: font lookup, FreeType start, face load, then sizing. Each
// failure returns false and sets the message only when error is non-null.
bool Typeface::Open(const FaceName& name, int pixelSize, std::string* error)
{
    FaceFile file;
    std::string message;
    if (!FindFace(name, file, message))
    {
        if (error != nullptr)
        {
            *error = message;
        }
        return false;
    }
    if (FT_Init_FreeType(&impl->library) != 0)
    {
        if (error != nullptr)
        {
            *error = "FreeType did not start";
        }
        return false;
    }
    if (FT_New_Face(impl->library, file.path.c_str(), file.index, &impl->face) != 0)
    {
        if (error != nullptr)
        {
            *error = "cannot open " + file.path + ", the font file of \"" + name.Describe() +
                     "\" (reinstall the package " + name.package + ")";
        }
        return false;
    }
    impl->SetSize(pixelSize);
    return true;
}

int Typeface::Ascent() const
{
    // Metrics are 26.6 fixed point, and adding 63 before dividing by 64 rounds up, so 1601/64ths
    // gives 26 pixels.
    return static_cast<int>((impl->face->size->metrics.ascender + 63) / 64);
}

int Typeface::Descent() const
{
    // The descender is negative for depth below the baseline; negating it gives a positive count,
    // rounded up as in Ascent.
    return static_cast<int>((-impl->face->size->metrics.descender + 63) / 64);
}

bool Typeface::FitCapHeight(int capHeight)
{
    // Measure the capital H at a reference size and scale.
    const int reference = 100;
    impl->SetSize(reference);
    if (FT_Load_Char(impl->face, 'H', FT_LOAD_NO_HINTING) != 0)
    {
        return false;
    }
    // The glyph is loaded unhinted so the height is the outline's true height at 100 px.
    const double h = impl->face->glyph->metrics.height / 64.0;
    if (h <= 0)
    {
        return false;
    }
    // The em is scaled linearly. For example, capHeight 20 with an H 70 px tall at 100 px gives
    // lround(28.57) = 29 px; the size never goes below 4 px. This final SetSize also empties the
    // kerning cache filled at the reference size.
    impl->SetSize(std::max(4, static_cast<int>(std::lround(reference * capHeight / h))));
    return true;
}

bool Typeface::Render(unsigned char c, Glyph& out) const
{
    const FT_UInt index = FT_Get_Char_Index(impl->face, c);
    // Index 0 means the face lacks the character; the space is let through anyway and still gets
    // an advance.
    if (index == 0 && c != ' ')
    {
        return false;
    }
    // Light-target hinting with normal render mode yields an 8-bit antialiased coverage bitmap.
    if (FT_Load_Glyph(impl->face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(impl->face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    {
        return false;
    }
    const FT_GlyphSlot slot = impl->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.image = Raster(static_cast<int>(bm.width), static_cast<int>(bm.rows));
    for (unsigned y = 0; y < bm.rows; ++y)
    {
        for (unsigned x = 0; x < bm.width; ++x)
        {
            // Rows are read by pitch rather than width, since FreeType may pad them. The coverage
            // fills every channel, so the glyph is white with matching alpha.
            const float a = bm.buffer[y * bm.pitch + x] / 255.0f;
            out.image.At(static_cast<int>(x), static_cast<int>(y)) = {a, a, a, a};
        }
    }
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // The advance comes from shaping the character alone and rounding from 1/64 pixels, the same
    // single advance that Kerning subtracts.
    out.advance =
        static_cast<int>(std::lround(impl->ShapedAdvance(reinterpret_cast<const char*>(&c), 1) / 64.0));
    return true;
}

int Typeface::Kerning(unsigned char first, unsigned char second) const
{
    // first*256+second is unique for every ordered pair of bytes.
    const int key = first * 256 + second;
    auto it = impl->kernCache.find(key);
    if (it != impl->kernCache.end())
    {
        return it->second;
    }
    const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
    // Shaping the first byte alone (length 1) and the second byte alone gives the unkerned
    // advances. For example, a pair of 1300/64ths with singles of 700 and 640 rounds to 20, 11 and
    // 10, so kern = -1.
    const long both = impl->ShapedAdvance(pair, 2);
    const long a = impl->ShapedAdvance(pair, 1);
    const long b = impl->ShapedAdvance(pair + 1, 1);
    // Compare rounded single advances with the rounded pair, so that the sum of the glyph
    // widths the font descriptor stores plus this value matches the shaped width.
    const int kern =
        static_cast<int>(std::lround(both / 64.0) - std::lround(a / 64.0) - std::lround(b / 64.0));
    impl->kernCache[key] = kern;
    return kern;
}

int Typeface::Measure(const std::string& text) const
{
    // A character without a glyph adds no advance but still kerns with its neighbour; nothing is
    // added after the last character.
    int width = 0;
    Glyph g;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (Render(c, g))
        {
            width += g.advance;
        }
        if (i + 1 < text.size())
        {
            width += Kerning(c, static_cast<unsigned char>(text[i + 1]));
        }
    }
    return width;
}

void Typeface::Draw(Raster& dst, const std::string& text, int x, int y, Rgba colour) const
{
    Glyph g;
    int pen = x;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (Render(c, g))
        {
            // The white glyph is tinted to colour and placed with its left edge at pen + left and
            // its top edge top pixels above the baseline y.
            Raster tinted = Silhouette(g.image, colour);
            DrawOver(dst, tinted, pen + g.left, y - g.top);
            pen += g.advance;
        }
        if (i + 1 < text.size())
        {
            pen += Kerning(c, static_cast<unsigned char>(text[i + 1]));
        }
    }
}

Raster Typeface::RenderText(const std::string& text, Rgba colour, int padding, int* baselineY) const
{
    // The width is the measured advances plus padding on both sides plus 4 more pixels; the height
    // is ascent plus descent plus padding above and below.
    const int w = Measure(text) + 2 * padding + 4;
    const int h = Ascent() + Descent() + 2 * padding;
    Raster out(w, h);
    // The baseline sits padding + Ascent rows down, the same row that baselineY receives.
    Draw(out, text, padding, padding + Ascent(), colour);
    if (baselineY != nullptr)
    {
        *baselineY = padding + Ascent();
    }
    return out;
}

} // namespace assetgen
