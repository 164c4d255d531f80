/*
 * Draws and measures text that carries inline colour codes; a doubled caret stands for one drawn
 * caret. DrawColouredText splits one span into runs between codes, draws each run and sums the run
 * widths. Called with draw false, it only measures, and centred or right justification makes that
 * measuring pass first. DrawWrappedText breaks text into lines by glyph advances, giving codes no
 * width, and hands each line to DrawColouredText. MeasureWrappedText runs the same layout on a
 * Graphics with no destination to get the height. DrawDigitStrip draws numbers from an image of
 * ten digit cells.
 */
#include "framework/widgets/WidgetText.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/text/Font.h"

#include <algorithm>
#include <string>

namespace Vexo
{

namespace
{

constexpr char kColourCodeMark = '^';
constexpr int kColourCodeLength = 8; // '^', six hexadecimal digits, '^'

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Any other character counts as 0, so a malformed code still sets a colour.
    return 0;
}

// The colour of the code starting at text[at] (the opening caret), with alpha kept.
Color ParseColourCode(const std::string& text, size_t at, int alpha)
{
    int value[3];
    for (int i = 0; i < 3; ++i)
        value[i] = HexValue(text[at + 1 + 2 * size_t(i)]) * 16 + HexValue(text[at + 2 + 2 * size_t(i)]);
    return Color(value[0], value[1], value[2], alpha);
}

} // namespace

int DrawColouredText(Graphics* g, const std::string& text, int x, int y, int areaWidth, int justification,
                     bool draw, int start, int length)
{
    if (g == nullptr || g->GetFont() == nullptr)
        return 0;
    const int size = int(text.size());
    start = std::max(start, 0);
    if (start >= size)
        return 0;
    // A negative or overlong length runs to the end: size 10, start 4, length 3 gives end 7, while
    // length -1 gives 10.
    const int end = (length < 0 || length > size - start) ? size : start + length;

    if (draw && (justification == kJustifyCentre || justification == kJustifyRight))
    {
        int textWidth = DrawColouredText(g, text, x, y, areaWidth, justification, false, start, length);
        // For areaWidth 100 and textWidth 40, centring shifts x by 30 and right justification
        // shifts it by 60.
        x += justification == kJustifyCentre ? (areaWidth - textWidth) / 2 : areaWidth - textWidth;
    }

    int total = 0;
    std::string run;
    auto flush = [&](int from, int to)
    {
        if (to <= from)
            return;
        run.assign(text, size_t(from), size_t(to - from));
        if (draw)
            g->DrawString(run, x + total, y);
        // total grows after each draw, so the next run starts right after this one.
        total += g->StringWidth(run);
    };

    int runStart = start;
    for (int i = start; i < end; ++i)
    {
        if (text[size_t(i)] != kColourCodeMark)
            continue;
        if (i + 1 < end && text[size_t(i) + 1] == kColourCodeMark)
        {
            // "^^": the run keeps the first caret, the second is skipped.
            flush(runStart, i + 1);
            runStart = i + 2;
            ++i;
            continue;
        }
        flush(runStart, i);
        // A caret that has fewer than eight characters left before end is dropped with the rest of
        // the span. With end 10 and a caret at 4, 12 > 10, so only the width drawn so far is
        // returned.
        if (i + kColourCodeLength > end)
            return total; // an incomplete code ends the text
        if (draw)
            g->SetColor(ParseColourCode(text, size_t(i), g->GetColor().alpha));
        runStart = i + kColourCodeLength;
        // Together with the loop's ++i, this moves i to the first character after the code.
        i += kColourCodeLength - 1;
    }
    flush(runStart, end);
    return total;
}

int DrawWrappedText(Graphics* g, const Rect& rect, const std::string& text, int lineSpacing,
                    int justification)
{
    if (g == nullptr || g->GetFont() == nullptr)
        return 0;
    const Font* font = g->GetFont();
    const Color original = g->GetColor();
    const int lineHeight = lineSpacing == -1 ? font->GetLineSpacing() : lineSpacing;
    const int top = font->GetAscent() - font->GetAscentPadding();
    const int size = int(text.size());

    int lines = 0;
    int baseline = rect.y + top;
    auto emitLine = [&](int from, int to)
    {
        DrawColouredText(g, text, rect.x, baseline, rect.width, justification, true, from, to - from);
        ++lines;
        baseline += lineHeight;
    };

    int lineStart = 0;
    int lineWidth = 0;
    int lastSpace = -1; // index of the last space on the current line
    int glyphsOnLine = 0;
    char previous = 0;
    bool lineOpen = true; // the text ended a line with a newline, or nothing was drawn yet
    auto startLine = [&](int at)
    {
        lineStart = at;
        lineWidth = 0;
        lastSpace = -1;
        glyphsOnLine = 0;
        previous = 0;
    };

    int i = 0;
    while (i < size)
    {
        const char c = text[size_t(i)];
        int glyphLength = 1; // characters this glyph takes in the text
        if (c == kColourCodeMark)
        {
            if (i + 1 < size && text[size_t(i) + 1] == kColourCodeMark)
                glyphLength = 2; // one caret drawn
            else if (i + kColourCodeLength <= size)
            {
                i += kColourCodeLength; // colour codes take no room
                continue;
            }
            else
            {
                i = size; // an incomplete code ends the text
                break;
            }
        }
        if (c == '\n')
        {
            emitLine(lineStart, i);
            startLine(i + 1);
            lineOpen = true;
            ++i;
            continue;
        }
        const int advance = font->CharAdvance(c, previous);
        if (lineWidth + advance > rect.width)
        {
            // Break at the last space that fits; a space that does not fit is a break too.
            const int breakSpace = lastSpace >= lineStart ? lastSpace : (c == ' ' ? i : -1);
            if (breakSpace >= 0)
            {
                emitLine(lineStart, breakSpace);
                i = breakSpace + 1;
                // Spaces after the break are skipped so the next line does not start with them.
                while (i < size && text[size_t(i)] == ' ')
                    ++i;
            }
            else
            {
                // A word wider than the rectangle: break before the glyph that does not fit,
                // but keep at least one glyph per line.
                int breakAt = glyphsOnLine == 0 ? i + glyphLength : i;
                // When even one glyph is wider than the rectangle, it gets a line of its own, so i
                // always advances and the loop ends.
                emitLine(lineStart, breakAt);
                i = breakAt;
            }
            startLine(i);
            lineOpen = false;
            continue;
        }
        if (c == ' ')
            lastSpace = i;
        lineWidth += advance;
        previous = c;
        ++glyphsOnLine;
        i += glyphLength;
    }
    // A last line is emitted when text remains, or when the text was empty or ended with a
    // newline. So "a\n" gives two lines and "" gives one.
    if (lineStart < size || lineOpen)
        emitLine(lineStart, size);

    // Lines are drawn in order on the same Graphics, so a colour set by a code carries into later
    // lines until it is restored here.
    g->SetColor(original);
    // With an ascent minus padding of 10, 3 lines, a spacing of 14 and a descent of 3, the height
    // is 10 + 28 + 3 = 41.
    return top + (lines - 1) * lineHeight + font->GetDescent();
}

int MeasureWrappedText(Graphics* g, int areaWidth, const std::string& text, int lineSpacing)
{
    if (g == nullptr)
        return 0;
    Graphics measure; // no destination: nothing is drawn
    measure.SetFont(g->GetFont());
    return DrawWrappedText(&measure, Rect(0, 0, areaWidth, 0), text, lineSpacing, kJustifyLeft);
}

int CountDigits(int number)
{
    // Negating in long long keeps INT_MIN from overflowing. The sign is not counted, so -120 gives
    // 3.
    long long value = number < 0 ? -static_cast<long long>(number) : number;
    int digits = 1;
    while (value >= 10)
    {
        value /= 10;
        ++digits;
    }
    return digits;
}

void DrawDigitStrip(Graphics* g, int number, int x, int y, Image* strip, int spacing)
{
    if (g == nullptr || strip == nullptr || number < 0)
        return;
    // The strip holds the digits 0 to 9 side by side in equal cells; a width of 100 gives cells of
    // 10.
    const int digitWidth = strip->GetWidth() / 10;
    if (digitWidth <= 0)
        return;
    for (char digit : std::to_string(number))
    {
        // Clipping a copy keeps each digit's clip away from the caller's Graphics and from the
        // next digit.
        Graphics cell(*g);
        cell.ClipRect(x, y, digitWidth, strip->GetHeight());
        // The strip is shifted left so that the digit's cell lands at x. Digit 7 with cells of 10
        // is drawn at x - 70, and the clip hides the other cells.
        cell.DrawImage(strip, x - (digit - '0') * digitWidth, y);
        x += digitWidth + spacing;
    }
}

} // namespace Vexo
