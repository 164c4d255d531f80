/*
 * Renders a system font with fontconfig and FreeType into one image per Latin-1 character, then
 * measures and draws text from those images. The constructor derives the pixel size and calls
 * Render. Under a process-wide lock, Render matches a face file, sizes it, reads ascent, height
 * and underline metrics, and rasterises codes 32 to 255. Measuring and drawing use only the stored
 * per-code advances and images, with no kerning. Duplicate constructs a new font from the same
 * parameters, which renders again.
 */
#include "framework/text/SysFont.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Vexo
{

namespace
{

// FreeType's library object and fontconfig's matching are shared by every SysFont; opening
// and closing faces is serialised because fonts may be made on the loading thread.
std::mutex& LibraryLock()
{
    static std::mutex lock;
    return lock;
}

FT_Library Library()
{
    // Initialised once on first use; if FreeType fails to start, later calls get null and Render
    // never sets valid.
    static FT_Library library = []
    {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            return FT_Library(nullptr);
        return lib;
    }();
    return library;
}

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    // ASCII-only case folding; the strings match only when both end at the same index.
    for (; i < a.size() && b[i] != 0; ++i)
    {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return i == a.size() && b[i] == 0;
}

// The family fontconfig is asked for: the framework's two names stand for the sans-serif
// face the game is made with.
std::string FamilyFor(const std::string& faceName)
{
    // An empty name maps to the default family too.
    if (faceName.empty() || EqualsIgnoringCase(faceName, "SansSerif") ||
        EqualsIgnoringCase(faceName, "Tahoma"))
        return "DejaVu Sans";
    return faceName;
}

// Path and face index of the best match, or an empty path.
std::string MatchFace(const std::string& family, bool bold, bool italic, int& index)
{
    index = 0;
    std::string path;
    if (!FcInit())
        return path;
    // Fontconfig's caches are released at exit so that leak checkers see a clean process.
    static struct FontconfigRelease
    {
        // Constructed once, after the first successful FcInit, so FcFini runs a single time at
        // exit.
        ~FontconfigRelease() { FcFini(); }
    } release;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return path;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match)
    {
        FcChar8* file = nullptr;
        // The file string belongs to match, so it is copied into path before match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            path = reinterpret_cast<const char*>(file);
        int faceIndex = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) == FcResultMatch)
            index = faceIndex;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

int CeilPixels(FT_Pos value26_6)
{
    // Rounds 26.6 fixed point up to whole pixels: 640 gives exactly 10, 641 gives 11.
    return int((value26_6 + 63) >> 6);
}

} // namespace

SysFont::SysFont(AppServices* app, const std::string& name, int points, int characterSet, bool isBold,
                 bool isItalic, bool isUnderlined)
    : application(app), faceName(name), pointSize(points), charSet(characterSet), bold(isBold),
      italic(isItalic), underline(isUnderlined)
{
    // Integer multiply-divide, rounded to nearest.
    pixelSize = (pointSize * kPixelsPerInch + 36) / 72;
    // Ascent and height keep these defaults if Render returns before reading the face's metrics.
    ascent = pixelSize;
    height = pixelSize;
    Render();
}

SysFont::~SysFont() = default;

void SysFont::Render()
{
    // Sizes of 0 or less, or over 1000 pixels, render nothing and leave valid unset.
    if (pixelSize <= 0 || pixelSize > 1000)
        return;

    std::lock_guard<std::mutex> guard(LibraryLock());
    FT_Library library = Library();
    if (!library)
        return;
    int faceIndex = 0;
    facePath = MatchFace(FamilyFor(faceName), bold, italic, faceIndex);
    if (facePath.empty())
        return;
    FT_Face face = nullptr;
    if (FT_New_Face(library, facePath.c_str(), faceIndex, &face) != 0)
        return;
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0)
    {
        FT_Done_Face(face);
        return;
    }

    const FT_Size_Metrics& metrics = face->size->metrics;
    ascent = CeilPixels(metrics.ascender);
    // FreeType's descender is negative, so it is negated to add the depth below the baseline.
    height = ascent + CeilPixels(-metrics.descender);
    if (FT_IS_SCALABLE(face))
    {
        FT_Fixed scale = metrics.y_scale;
        // Underline metrics are in font units: y_scale turns them into 26.6 pixels, +32 and >> 6
        // round them, and each is kept at least 1 pixel; the position is negated because FreeType
        // gives it below the baseline as negative.
        underlinePosition = std::max(1, int((-FT_MulFix(face->underline_position, scale) + 32) >> 6));
        underlineThickness = std::max(1, int((FT_MulFix(face->underline_thickness, scale) + 32) >> 6));
    }

    std::vector<uint32_t> pixels;
    for (int code = 32; code < 256; ++code)
    {
        if (code >= 0x7F && code < 0xA0)
            continue; // control characters of Latin-1
        if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
            continue;
        FT_GlyphSlot slot = face->glyph;
        Glyph& glyph = glyphs[size_t(code)];
        // Advance and bearings are kept even for glyphs without a bitmap, so a space still moves
        // the pen.
        glyph.advance = int((slot->advance.x + 32) >> 6);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Only 8-bit gray bitmaps are copied; empty bitmaps and other formats get no image and are
        // never drawn.
        if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
            continue;
        const int w = int(bitmap.width);
        const int h = int(bitmap.rows);
        pixels.assign(size_t(w) * size_t(h), 0u);
        for (int y = 0; y < h; ++y)
        {
            // Pitch may be negative, hence the signed row offset.
            const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
            for (int x = 0; x < w; ++x)
            {
                // Coverage is stretched to 0..255 when there are fewer gray levels: with 128
                // levels, 127 becomes 255.
                uint32_t coverage = bitmap.num_grays == 256 ? row[x] : row[x] * 255u / (bitmap.num_grays - 1);
                // Coverage goes to alpha over white, so the tint color set in DrawString colors
                // the glyph.
                pixels[size_t(y) * size_t(w) + size_t(x)] = coverage == 0 ? 0u : (coverage << 24) | 0xFFFFFFu;
            }
        }
        glyph.image = std::make_unique<MemoryImage>();
        glyph.image->SetBits(pixels.data(), w, h);
        glyph.image->ConvertToPalette();
    }
    FT_Done_Face(face);
    // Reached only once a face was opened and sized, even if no glyph rendered.
    valid = true;
}

int SysFont::CharAdvance(char c, char previous) const
{
    (void)previous;
    return glyphs[static_cast<unsigned char>(c)].advance;
}

int SysFont::StringWidth(const std::string& text) const
{
    int64_t width = 0;
    for (char c : text)
        width += glyphs[static_cast<unsigned char>(c)].advance;
    return int(std::min<int64_t>(width, INT32_MAX));
}

void SysFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                         const Rect& clip) const
{
    (void)clip;
    if (g == nullptr || !valid || text.empty())
        return;
    const Color oldColor = g->GetColor();
    const bool oldTint = g->GetTintImages();
    g->SetColor(color);
    g->SetTintImages(true);

    // The platform's text call put the top of the line at y - ascent + 1.
    const int baseline = y + 1;
    int pen = x;
    for (char c : text)
    {
        const Glyph& glyph = glyphs[static_cast<unsigned char>(c)];
        // The left bearing is measured right of the pen, and the bitmap top upward from the
        // baseline.
        if (glyph.image)
            g->DrawImage(glyph.image.get(), pen + glyph.left, baseline - glyph.top);
        pen += glyph.advance;
    }
    // The underline spans the total advance, underlinePosition pixels below the baseline.
    if (underline && pen > x)
        g->FillRect(x, baseline + underlinePosition, pen - x, underlineThickness);

    g->SetColor(oldColor);
    g->SetTintImages(oldTint);
}

std::unique_ptr<Font> SysFont::Duplicate() const
{
    return std::make_unique<SysFont>(application, faceName, pointSize, charSet, bold, italic, underline);
}

} // namespace Vexo
