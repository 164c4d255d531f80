#pragma once

#include "tools/assetgen/core/Faces.h"
#include "tools/assetgen/core/Raster.h"

#include <memory>
#include <string>

namespace assetgen
{

// A face opened with FreeType at one pixel size, for drawing glyph pictures and text into the
// game's art. Only faces from distribution font packages whose licences allow redistribution
// of rendered glyphs are used (see content/README.md and core/Faces.h).
class Typeface
{
public:
    struct Glyph
    {
        Raster image;    // white glyph, coverage in alpha
        int left = 0;    // pen x to the image's left edge
        int top = 0;     // baseline to the image's top edge (positive up)
        int advance = 0; // pen advance in whole pixels
    };

    Typeface();
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // Finds the face through fontconfig and opens it at the given pixel size (em height);
    // false with a message naming the missing package otherwise.
    bool Open(const FaceName& face, int pixelSize, std::string* error = nullptr);
    int Ascent() const;  // pixels above the baseline (rounded up)
    int Descent() const; // pixels below the baseline (positive)
    // Scales the em so that capital letters are capHeight pixels tall.
    bool FitCapHeight(int capHeight);

    // Renders one Latin-1 character; false when the face has no glyph for it.
    bool Render(unsigned char c, Glyph& out) const;
    // Horizontal kerning between two characters in whole pixels, from the face's
    // positioning tables (shaped as a pair), negative to pull them together.
    int Kerning(unsigned char first, unsigned char second) const;
    // Width of a string with kerning.
    int Measure(const std::string& text) const;
    // Draws text with its baseline at y and left edge at x onto dst in colour.
    void Draw(Raster& dst, const std::string& text, int x, int y, Rgba colour) const;
    // Renders text alone into a tight picture; baselineY receives the baseline row.
    Raster RenderText(const std::string& text, Rgba colour, int padding, int* baselineY = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace assetgen
