/*
 * Tests the text-drawing helpers with a FixedFont whose DrawString only records each run's
 * position, text and colour, so the expectations compare drawn runs rather than pixels. Colour
 * codes "^RRGGBB^" change the colour for the text after them and take no width, "^^" draws one
 * caret, and the alpha of the colour in force is kept. DrawWrappedText and MeasureWrappedText are
 * checked against the same heights. DrawDigitStrip is checked through a BlitRecorder that captures
 * the destination and source cell of each blit.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/text/Font.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace Vexo;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{

struct DrawnRun
{
    int x;
    int y;
    std::string text;
    Color color;
    bool operator==(const DrawnRun&) const = default;
};

// Lets gtest print a run, colour in hex, when a comparison fails.
std::ostream& operator<<(std::ostream& out, const DrawnRun& run)
{
    return out << "{" << run.x << "," << run.y << ",\"" << run.text << "\",#" << std::hex << run.color.ToInt()
               << std::dec << "}";
}

// Every glyph is 8 pixels wide; ascent 10 with 2 pixels of padding, height 14 (descent 4),
// line spacing 16. Records what it is asked to draw.
class FixedFont : public Font
{
public:
    FixedFont()
    {
        ascent = 10;
        ascentPadding = 2;
        height = 14;
        // With height 14 this gives the 16-pixel step a wrap call uses when it passes -1.
        lineSpacingOffset = 2;
    }
    // Counts bytes, so each expected width is 8 times the characters drawn: "red^" is 32.
    int StringWidth(const std::string& text) const override { return 8 * int(text.size()); }
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color& color,
                    const Rect&) const override
    {
        runs->push_back({x, y, text, color});
    }
    // The copy keeps the runs pointer, so a duplicate records into the same vector.
    std::unique_ptr<Font> Duplicate() const override { return std::make_unique<FixedFont>(*this); }

    // Must be set before anything is drawn; the fixture points it at runs.
    std::vector<DrawnRun>* runs = nullptr;
};

class TextTest : public ::testing::Test
{
protected:
    TextTest()
    {
        font.runs = &runs;
        g.SetFont(&font);
        // kStart is the colour text begins in, and wrapping and centred drawing must leave it in
        // place afterwards.
        g.SetColor(kStart);
    }

    static constexpr Color kStart = Color(1, 2, 3, 200);
    std::vector<DrawnRun> runs;
    FixedFont font;
    Graphics g; // no destination: the font records instead
};

struct ColourCase
{
    const char* text;
    // start and length select a byte range of text; length -1 runs to the end.
    int start;
    int length;
    // Expected return value: the pixel width of the selected text.
    int width;
    std::vector<DrawnRun> runs;
};

class ColouredTextTest : public TextTest, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(ColouredTextTest, DrawsRunsBetweenColourCodes)
{
    const ColourCase& c = GetParam();
    // Draws at x 0 with width 0 and left justification; every run keeps y 50.
    EXPECT_EQ(DrawColouredText(&g, c.text, 0, 50, 0, kJustifyLeft, true, c.start, c.length), c.width)
        << c.text;
    EXPECT_THAT(runs, ElementsAreArray(c.runs)) << c.text;
    runs.clear();
    // With drawing off, the same width comes back but nothing reaches the font.
    EXPECT_EQ(DrawColouredText(&g, c.text, 0, 50, 0, kJustifyLeft, false, c.start, c.length), c.width);
    EXPECT_TRUE(runs.empty()) << "measuring draws nothing";
}

constexpr Color kRed(255, 0, 0, 200);
// A non-hex pair reads as 0, so "^zz00Gg^" gives black; an unterminated code such as "^12" at the
// end is dropped; "^^" ends the run, so "a^^b^^" draws "a^" at 0 and "b^" at 16; a start past the
// end draws nothing and returns 0, while a negative start reads as 0 with the length kept, giving
// "he".
INSTANTIATE_TEST_SUITE_P(
    Widgets, ColouredTextTest,
    ::testing::Values(
        ColourCase{"^FF0000^red^^", 0, -1, 32, {{0, 50, "red^", kRed}}},
        ColourCase{"ab^00ff00^cd",
                   0,
                   -1,
                   32,
                   {{0, 50, "ab", Color(1, 2, 3, 200)}, {16, 50, "cd", Color(0, 255, 0, 200)}}},
        ColourCase{"^1a2B3c^x", 0, -1, 8, {{0, 50, "x", Color(0x1a, 0x2b, 0x3c, 200)}}},
        ColourCase{"^zz00Gg^x", 0, -1, 8, {{0, 50, "x", Color(0, 0, 0, 200)}}},
        ColourCase{"abc^12", 0, -1, 24, {{0, 50, "abc", Color(1, 2, 3, 200)}}},
        ColourCase{"abc^", 0, -1, 24, {{0, 50, "abc", Color(1, 2, 3, 200)}}},
        ColourCase{
            "a^^b^^", 0, -1, 32, {{0, 50, "a^", Color(1, 2, 3, 200)}, {16, 50, "b^", Color(1, 2, 3, 200)}}},
        ColourCase{"hello world", 6, -1, 40, {{0, 50, "world", Color(1, 2, 3, 200)}}},
        ColourCase{"hello world", 6, 100, 40, {{0, 50, "world", Color(1, 2, 3, 200)}}},
        ColourCase{"hello world", 0, 4, 32, {{0, 50, "hell", Color(1, 2, 3, 200)}}},
        // The code is cut by the part's end, so it ends the text.
        ColourCase{"ab^FF0000^cd", 0, 8, 16, {{0, 50, "ab", Color(1, 2, 3, 200)}}},
        ColourCase{"hello", 9, -1, 0, {}},
        ColourCase{"hello", -3, 2, 16, {{0, 50, "he", Color(1, 2, 3, 200)}}}));

TEST_F(TextTest, JustificationPlacesTheMeasuredTextInTheWidth)
{
    struct
    {
        int justification;
        int x;
    } cases[] = {{kJustifyCentre, 10 + 42}, {kJustifyRight, 10 + 84}, {kJustifyLeft, 10}, {7, 10}};
    for (const auto& c : cases)
    {
        runs.clear();
        EXPECT_EQ(DrawColouredText(&g, "^ff0000^ab", 10, 5, 100, c.justification, true), 16);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].x, c.x) << c.justification;
    }
}

struct WrapCase
{
    const char* text;
    int width;
    // -1 selects the font's own 16-pixel step; any other value replaces it.
    int lineSpacing;
    // One string per drawn line: "hello    world" at 48 breaks into "hello" and "world" with the
    // blanks dropped, a word wider than 24 is split every 3 glyphs, a width below one glyph still
    // puts one glyph on each line, and "ab^^cd" at 32 fits "ab^c" because the doubled caret counts
    // as one glyph.
    std::vector<std::string> lines;
    // Two lines give 8 + 16 + 4 = 28; "a\n\nb" at spacing 20 gives 8 + 2 x 20 + 4 = 52; empty text
    // still counts as one line, 12.
    int heightUsed;
};

class WrappedTextTest : public TextTest, public ::testing::WithParamInterface<WrapCase>
{
};

TEST_P(WrappedTextTest, BreaksLinesAndReportsTheHeight)
{
    const WrapCase& c = GetParam();
    const int height = DrawWrappedText(&g, Rect(5, 100, c.width, 0), c.text, c.lineSpacing, kJustifyLeft);
    EXPECT_EQ(height, c.heightUsed) << c.text;

    // Each line is drawn on its own baseline: top + ascent - padding, then one line height down.
    const int step = c.lineSpacing == -1 ? 16 : c.lineSpacing;
    std::vector<std::string> lines(c.lines.size());
    for (const DrawnRun& run : runs)
    {
        // The first baseline is 100 + 10 - 2 = 108, so a run's line is its distance below 108
        // divided by the step; runs on one line are joined, so a colour change within a line does
        // not split the expected text.
        const int line = (run.y - (100 + 8)) / step;
        ASSERT_GE(line, 0);
        ASSERT_LT(size_t(line), lines.size()) << c.text;
        lines[size_t(line)] += run.text;
    }
    EXPECT_THAT(lines, ElementsAreArray(c.lines)) << c.text;
    EXPECT_EQ(g.GetColor(), kStart) << "the colour in force before is restored";
    // Measuring must agree with the height that drawing reported.
    EXPECT_EQ(MeasureWrappedText(&g, c.width, c.text, c.lineSpacing), c.heightUsed) << c.text;
}

// Height = 8 (ascent - padding) + (lines - 1) x line height + 4 (descent).
INSTANTIATE_TEST_SUITE_P(
    Widgets, WrappedTextTest,
    ::testing::Values(WrapCase{"hello world", 1000, -1, {"hello world"}, 12},
                      WrapCase{"hello world", 50, -1, {"hello", "world"}, 28},
                      WrapCase{"hello    world", 48, -1, {"hello", "world"}, 28},
                      WrapCase{"abcdefghij", 24, -1, {"abc", "def", "ghi", "j"}, 60},
                      WrapCase{"abc", 4, -1, {"a", "b", "c"}, 44}, WrapCase{"a\nb", 1000, -1, {"a", "b"}, 28},
                      WrapCase{"a\n\nb", 1000, 20, {"a", "", "b"}, 52},
                      WrapCase{"^ff0000^hello ^00ff00^world", 50, -1, {"hello", "world"}, 28},
                      WrapCase{"ab^^cd", 32, -1, {"ab^c", "d"}, 28}, WrapCase{"", 100, -1, {""}, 12}));

TEST_F(TextTest, ColourCodeCarriesOverToTheNextLine)
{
    // The break falls between "hello" and "world", and the red set at the start still applies to
    // the second run.
    DrawWrappedText(&g, Rect(0, 0, 50, 0), "^ff0000^hello world", -1, kJustifyLeft);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].color, kRed);
}

TEST_F(TextTest, CentredTextIsCentredAcrossTheWidgetAndOutlinedFirst)
{
    Widget widget;
    widget.width = 100;
    // Centred across the widget's width 100: (100 - 32) / 2 = 34; y 30 is the baseline, so the box
    // top is 30 - 10 = 20 and its height is the font's 14.
    Rect plain = widget.DrawCentredText(&g, 30, "abcd");
    EXPECT_EQ(plain, Rect(34, 20, 32, 14));
    runs.clear();
    // With a second colour and offsets 2 and 1, that colour is drawn first at 36,31 and the main
    // colour after it at 34,30; the returned box grows by the offsets to 34 by 15.
    Rect both = widget.DrawCentredText(&g, 30, "abcd", Color(255, 255, 255), Color(0, 0, 0), 2, 1);
    EXPECT_THAT(runs, ElementsAre(DrawnRun{36, 31, "abcd", Color(0, 0, 0)},
                                  DrawnRun{34, 30, "abcd", Color(255, 255, 255)}));
    EXPECT_EQ(both, Rect(34, 20, 34, 15));
    // Both calls leave the Graphics colour as it was.
    EXPECT_EQ(g.GetColor(), kStart);
}

// Records the blits a Graphics forwards to it.
class BlitRecorder : public Image
{
public:
    BlitRecorder()
    {
        width = 640;
        height = 480;
    }
    // Keeps only the destination point and source cell; colour and mode are not recorded.
    void Blit(Image*, int x, int y, const Rect& srcRect, const Color&, DrawMode) override
    {
        blits.push_back({x, y, srcRect});
    }
    struct Blitted
    {
        int x;
        int y;
        Rect src;
        bool operator==(const Blitted&) const = default;
    };
    std::vector<Blitted> blits;
};

TEST(DigitStrip, DrawsEachDigitFromItsCellOfTheStrip)
{
    BlitRecorder screen;
    Image strip;
    strip.width = 100;
    strip.height = 12;
    Graphics g(&screen);
    // The strip is 100 wide, so each of the ten digit cells is 10 by 12; 305 draws the cells at x
    // 30, 0 and 50, moving the destination by 10 + 2 = 12 each time.
    DrawDigitStrip(&g, 305, 10, 20, &strip, 2);
    EXPECT_THAT(screen.blits, ElementsAre(BlitRecorder::Blitted{10, 20, Rect(30, 0, 10, 12)},
                                          BlitRecorder::Blitted{22, 20, Rect(0, 0, 10, 12)},
                                          BlitRecorder::Blitted{34, 20, Rect(50, 0, 10, 12)}));

    screen.blits.clear();
    // A negative number, the narrow strip set next and a null strip each draw nothing.
    DrawDigitStrip(&g, -5, 10, 20, &strip, 2);
    strip.width = 9; // narrower than ten digits
    DrawDigitStrip(&g, 5, 10, 20, &strip, 2);
    DrawDigitStrip(&g, 5, 10, 20, nullptr, 2);
    EXPECT_TRUE(screen.blits.empty());
}

TEST(DigitStrip, CountDigits)
{
    struct
    {
        int number;
        int digits;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {12345, 5}, {INT_MAX, 10}, {-42, 2}, {INT_MIN, 10}};
    // Negative numbers count their digits without the sign, and INT_MAX and INT_MIN both give 10.
    for (const auto& c : cases)
        EXPECT_EQ(CountDigits(c.number), c.digits) << c.number;
}

} // namespace
