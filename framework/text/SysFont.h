#pragma once

// A system font: a scalable face found through fontconfig and rendered with FreeType,
// anti-aliased, for the framework's default widget texts and diagnostic overlays. The names
// "SansSerif" and "Tahoma" ask for the clean sans-serif face the game ships with (DejaVu Sans);
// other names go to fontconfig as family names.
//
// Glyphs of the 8-bit (Latin-1) character set are rendered once, when the font is made, and
// drawn through Graphics like any image, so the font draws onto any image.

#include "framework/text/Font.h"

#include <array>
#include <memory>
#include <string>

namespace Vexo
{

class AppServices;
class MemoryImage;

class SysFont : public Font
{
public:
    // pointSize is converted to pixels at 96 pixels per inch. charSet is accepted for
    // compatibility; the character set is always Latin-1. app may be null.
    SysFont(AppServices* app, const std::string& faceName, int pointSize, int charSet = 0, bool bold = false,
            bool italic = false, bool underline = false);
    ~SysFont() override;
    SysFont(const SysFont&) = delete;
    SysFont& operator=(const SysFont&) = delete;

    int StringWidth(const std::string& text) const override;
    int CharAdvance(char c, char previous) const override;
    // Draws with the baseline one pixel below y, as the platform's text call did. The clip is
    // the one of g; the colour's alpha scales the glyphs' coverage.
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const Rect& clip) const override;
    // A new font made from the same description.
    std::unique_ptr<Font> Duplicate() const override;

    // False when no face could be found or opened: the font then measures 0 and draws nothing.
    bool IsValid() const { return valid; }
    // The face file fontconfig chose.
    const std::string& GetFacePath() const { return facePath; }
    int GetPixelSize() const { return pixelSize; }

    // Screen resolution the point sizes are converted with.
    static constexpr int kPixelsPerInch = 96;

private:
    struct Glyph
    {
        std::unique_ptr<MemoryImage> image; // white, coverage in alpha; null for an empty glyph
        int left = 0;                       // from the pen to the image's left edge
        int top = 0;                        // from the baseline up to the image's top edge
        int advance = 0;
    };

    void Render();

    AppServices* application;
    std::string faceName;
    int pointSize;
    int charSet;
    bool bold;
    bool italic;
    bool underline;

    bool valid = false;
    std::string facePath;
    int pixelSize = 0;
    int underlinePosition = 0;  // rows below the baseline
    int underlineThickness = 1; // rows
    std::array<Glyph, 256> glyphs;
};

} // namespace Vexo
