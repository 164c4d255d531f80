#pragma once

// Text layout for widgets: colour-coded runs, justification, word wrapping and digit strips.
// Everything draws through a Graphics and its current Font; with no font nothing is drawn
// and widths and heights are 0.
//
// Colour codes: "^RRGGBB^" (eight characters, hexadecimal digits in either case; any other
// character counts as 0) switches the drawing colour to that red-green-blue value keeping the
// current alpha; "^^" draws one caret; a caret within the last seven characters of the text
// ends it there.

#include "framework/graphics/Rect.h"

#include <string>

namespace Vexo
{

class Graphics;
class Image;

// Justification values of DrawColouredText and DrawWrappedText.
constexpr int kJustifyCentre = 0;
constexpr int kJustifyRight = 1;
constexpr int kJustifyLeft = -1; // any other value also means left

// Draws text[start, start + length) at (x, y) (y is the baseline) with g's font and colour and
// returns its width in pixels. A negative length, or one running past the end, means to the
// end. When drawing, justification 0 centres the text in areaWidth, 1 right-aligns it, anything
// else draws it left-aligned at x. With draw false only the width is measured. A colour code
// leaves its colour set in g, so that a following line continues in it.
int DrawColouredText(Graphics* g, const std::string& text, int x, int y, int areaWidth, int justification,
                     bool draw, int start = 0, int length = -1);

// Draws text word-wrapped into rect (only its x, y and width are used) and returns the height
// used: ascent - ascent padding + (lines - 1) x line height + descent. lineSpacing -1 means the
// font's line spacing. A newline always breaks; a line otherwise breaks at its last space that
// fits, or inside a word wider than the rectangle (at least one character per line). g's colour
// is the same afterwards.
int DrawWrappedText(Graphics* g, const Rect& rect, const std::string& text, int lineSpacing,
                    int justification);

// The height DrawWrappedText would use at this width, measured without drawing.
int MeasureWrappedText(Graphics* g, int areaWidth, const std::string& text, int lineSpacing);

// Number of decimal digits of number (1 for 0 to 9); a negative number counts its magnitude.
int CountDigits(int number);

// Draws the decimal digits of a non-negative number from strip, an image holding the digits
// 0 to 9 side by side (digit width = strip width / 10), starting at (x, y) and advancing by the
// digit width + spacing. A negative number draws nothing.
void DrawDigitStrip(Graphics* g, int number, int x, int y, Image* strip, int spacing);

} // namespace Vexo
