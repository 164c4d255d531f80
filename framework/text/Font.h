#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

#include <memory>
#include <string>

namespace Vexo
{

class Graphics;

// What Graphics draws text with: line metrics, measuring and drawing of 8-bit (Latin-1)
// strings. ImageFont (bitmap fonts from descriptor scripts) and SysFont (a system font
// through FreeType) implement it. Characters index 256-entry tables as unsigned bytes.
class Font
{
public:
    Font() = default;
    Font(const Font&) = default;
    Font& operator=(const Font&) = default;
    virtual ~Font() = default;

    virtual int GetAscent() const { return ascent; }
    virtual int GetAscentPadding() const { return ascentPadding; }
    virtual int GetDescent() const { return height - ascent; }
    virtual int GetHeight() const { return height; }
    virtual int GetLineSpacingOffset() const { return lineSpacingOffset; }
    virtual int GetLineSpacing() const { return height + lineSpacingOffset; }

    // Width in pixels of the whole string, kerning included.
    virtual int StringWidth(const std::string& text) const
    {
        (void)text;
        return 0;
    }
    virtual int CharWidth(char c) const { return StringWidth(std::string(1, c)); }
    // Advance of c when it follows previous (0 = no previous character).
    virtual int CharAdvance(char c, char previous) const
    {
        (void)previous;
        return CharWidth(c);
    }
    // CharAdvance under the name the widgets use when walking a string glyph by glyph.
    int CharWidthKern(char c, char previous) const { return CharAdvance(c, previous); }

    // Draws text with its left edge at x and its baseline at y (caller coordinates of g).
    // The clip rectangle is advisory: g's own clip is what limits the output.
    virtual void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                            const Rect& clip) const
    {
        (void)g, (void)x, (void)y, (void)text, (void)color, (void)clip;
    }

    // A new font of the same kind and state, owned by the caller.
    virtual std::unique_ptr<Font> Duplicate() const = 0;

    // Public like the other framework records: widgets read these directly.
    int ascent = 0;            // pixels from the top of a line to the baseline
    int ascentPadding = 0;     // pixels of the ascent that are empty space
    int height = 0;            // line height in pixels
    int lineSpacingOffset = 0; // extra pixels between lines
};

} // namespace Vexo
