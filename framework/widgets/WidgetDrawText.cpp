// The text operations of Widget: centring across the widget, and the layout helpers of
// WidgetText.h as virtual operations that derived widgets may replace.

#include "framework/graphics/Graphics.h"
#include "framework/text/Font.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetText.h"

#include <algorithm>

namespace Vexo
{

namespace
{

// Returns the box text occupies when drawn at a baseline: its top is the baseline minus the
// ascent, and its height is the font height. Without a font, the box is zero high at the baseline.
Rect TextRect(const Font* font, int x, int baseline, int textWidth)
{
    if (font == nullptr)
        return Rect(x, baseline, textWidth, 0);
    return Rect(x, baseline - font->GetAscent(), textWidth, font->GetHeight());
}

// The smallest rectangle enclosing both, built from their outer edges.
Rect Union(const Rect& a, const Rect& b)
{
    int left = std::min(a.x, b.x);
    int top = std::min(a.y, b.y);
    int right = std::max(a.Right(), b.Right());
    int bottom = std::max(a.Bottom(), b.Bottom());
    return Rect(left, top, right - left, bottom - top);
}

} // namespace

Rect Widget::DrawCentredText(Graphics* g, int yOffset, const std::string& text, const Color& mainColor,
                             const Color& outlineColor, int outlineX, int outlineY)
{
    // A null Graphics draws nothing and yields an empty rectangle.
    if (g == nullptr)
        return Rect();
    const Color original = g->GetColor();
    const int textWidth = g->StringWidth(text);
    // Example: width 200 and text 80 wide gives left 60. Text wider than the widget gives a
    // negative left, so it overhangs both sides evenly.
    const int left = (width - textWidth) / 2;
    g->SetColor(outlineColor);
    // The outline goes first so the main text lands on top of it.
    g->DrawString(text, left + outlineX, yOffset + outlineY);
    g->SetColor(mainColor);
    g->DrawString(text, left, yOffset);
    // Restores the caller's colour, as the header promises.
    g->SetColor(original);
    const Font* font = g->GetFont();
    // With an outline displacement of (1, 1), the result reaches one pixel further right and down
    // than the main text alone.
    return Union(TextRect(font, left + outlineX, yOffset + outlineY, textWidth),
                 TextRect(font, left, yOffset, textWidth));
}

Rect Widget::DrawCentredText(Graphics* g, int y, const std::string& text)
{
    if (g == nullptr)
        return Rect();
    const int textWidth = g->StringWidth(text);
    const int left = (width - textWidth) / 2;
    g->DrawString(text, left, y);
    return TextRect(g->GetFont(), left, y, textWidth);
}

int Widget::DrawColouredText(Graphics* g, const std::string& text, int tx, int ty, int areaWidth,
                             int justification, bool draw, int start, int length)
{
    // These wrappers forward to the free functions, so a derived widget can override any one of
    // them.
    return Vexo::DrawColouredText(g, text, tx, ty, areaWidth, justification, draw, start, length);
}

int Widget::DrawWrappedText(Graphics* g, const Rect& rect, const std::string& text, int lineSpacing,
                            int justification)
{
    return Vexo::DrawWrappedText(g, rect, text, lineSpacing, justification);
}

int Widget::MeasureWrappedText(Graphics* g, int areaWidth, const std::string& text, int lineSpacing)
{
    return Vexo::MeasureWrappedText(g, areaWidth, text, lineSpacing);
}

int Widget::CountDigits(int number) const
{
    return Vexo::CountDigits(number);
}

void Widget::DrawDigitStrip(Graphics* g, int number, int dx, int dy, Image* strip, int spacing)
{
    Vexo::DrawDigitStrip(g, number, dx, dy, strip, spacing);
}

} // namespace Vexo
