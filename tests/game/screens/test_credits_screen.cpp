// The credits: reading the flat h/t/l/b list, the scroll that starts again below once the last
// line has left the top, the waving flag, and a title drawn in yellow on the row of its name.

#include "ScreenRig.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include "game/screens/CreditsFile.h"
#include "game/screens/CreditsScreen.h"

#include <gtest/gtest.h>

using namespace IronBarrage;
using ScreenTest::MenuRig;

namespace
{

using Lines = std::vector<std::pair<std::string, int>>;

// Turns parsed CreditLine records into (text, kind) pairs, so a whole parse can be checked with
// one EXPECT_EQ and printed in full when it fails.
Lines Flat(const std::vector<CreditLine>& lines)
{
    Lines flat;
    for (const CreditLine& line : lines)
        flat.emplace_back(line.text, line.kind);
    return flat;
}

// Each case pins one behaviour of the reader. A tag it does not know, or text inside b, takes the
// kind of the tag before it, so "<b>oops</b>" gives a blank line and then "oops" as a second
// blank. An empty title adds nothing. An h start tag directly after the credits start tag is
// skipped, which loses "A". A mismatched end tag throws away the whole list, not just the bad
// line.
TEST(Credits, ReadsTheFlatList)
{
    const struct
    {
        const char* what;
        const char* xml;
        Lines lines;
    } cases[] = {
        {"every kind",
         "<h>A</h>\n<b/>\n<t>T</t><l>L</l>\n",
         {{"A", CREDIT_HEADING}, {"", CREDIT_BLANK}, {"T", CREDIT_TITLE}, {"L", CREDIT_LINE}}},
        {"titles and names alternate",
         "<t>T1</t><l>N1</l><t>T2</t><l>N2</l>",
         {{"T1", CREDIT_TITLE}, {"N1", CREDIT_LINE}, {"T2", CREDIT_TITLE}, {"N2", CREDIT_LINE}}},
        {"an empty title", "<t></t><l>only a name</l>", {{"only a name", CREDIT_LINE}}},
        {"a start tag right after a start tag is not read",
         "<credits><h>A</h><l>B</l></credits>",
         {{"B", CREDIT_LINE}}},
        {"an unknown tag keeps the kind", "<l>a</l><x>b</x>", {{"a", CREDIT_LINE}, {"b", CREDIT_LINE}}},
        {"text inside b", "<b>oops</b>", {{"", CREDIT_BLANK}, {"oops", CREDIT_BLANK}}},
        {"references", "<l>Tom &amp; Jerry</l>", {{"Tom & Jerry", CREDIT_LINE}}},
        {"a faulty file gives nothing", "<h>A</h><l>B</t>", {}},
        {"empty", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Flat(ParseCredits(c.xml)), c.lines) << c.what;

    // Writes ten one-line entries more than kMaxCreditLines, so the reader has to stop at the cap
    // and drop the extra ten.
    std::string many;
    for (size_t i = 0; i < kMaxCreditLines + 10; ++i)
        many += "<l>x</l>";
    EXPECT_EQ(ParseCredits(many).size(), kMaxCreditLines);
    // A file that cannot be opened gives an empty list rather than an error.
    EXPECT_TRUE(LoadCredits("data\\no such credits.xml").empty());
}

// Opens the credits through the application so the screen is built from the rig's data. The raw
// pointer into app.credits is valid only while the application keeps that screen.
struct CreditsRig : MenuRig
{
    CreditsRig()
    {
        app.ShowCredits();
        credits = app.credits.get();
    }
    CreditsScreen* credits = nullptr;
};

TEST(Credits, ScrollUpAndStartAgainBelow)
{
    CreditsRig rig;
    ASSERT_NE(rig.credits, nullptr);
    ASSERT_EQ(rig.credits->GetLines().size(), 5u); // HEROES, blank, Tanks, Otto, Vera
    // Without the generated fonts the list can measure zero, which is why the positive check only
    // runs when fonts are present.
    const int height = rig.credits->GetListHeight();
    if (rig.HasFonts())
    {
        EXPECT_GT(height, 0);
    }

    // 100 steps lower the offset by exactly 25.0, which means the list moves 0.25 pixels each
    // step.
    EXPECT_EQ(rig.credits->GetScrollOffset(), CreditsScreen::kStartOffset);
    rig.Steps(100);
    EXPECT_DOUBLE_EQ(rig.credits->GetScrollOffset(), CreditsScreen::kStartOffset - 25.0)
        << "25 pixels a second";

    // The last line leaves the top when the offset falls below minus the list's height.
    const int steps = int((CreditsScreen::kStartOffset + height) / CreditsScreen::kScrollStep);
    // Subtracts the 100 steps already taken above.
    rig.Steps(steps - 100);
    EXPECT_DOUBLE_EQ(rig.credits->GetScrollOffset(), -double(height));
    // One more step takes the offset below minus the height. The screen then restarts at
    // kStartOffset itself, not at a value carried over from below.
    rig.Steps(1);
    EXPECT_DOUBLE_EQ(rig.credits->GetScrollOffset(), CreditsScreen::kStartOffset);
}

// Points 0 and 15 are the fixed ends of the pole. Points 1 to 7 form the top edge, and 14 down to
// 8 mirror them 104 pixels lower, 22 pixels apart in x. Each top point may dip at most 4k pixels
// below 44, so the wave can grow towards the free end. Seventy steps check the flag across many
// phases of the wave.
TEST(Credits, TheFlagWavesFromItsPole)
{
    CreditsRig rig;
    ASSERT_NE(rig.credits, nullptr);
    for (int step = 0; step < 70; ++step)
    {
        rig.Steps(1);
        const auto& flag = rig.credits->GetFlag();
        EXPECT_EQ(flag[0], Vexo::Point(88, 44));
        EXPECT_EQ(flag[15], Vexo::Point(88, 148));
        for (int k = 1; k <= 7; ++k)
        {
            const Vexo::Point top = flag[size_t(k)];
            const Vexo::Point bottom = flag[size_t(15 - k)];
            EXPECT_EQ(top.x, 88 + 22 * k);
            EXPECT_EQ(bottom.x, top.x);
            EXPECT_EQ(bottom.y, top.y + 104);
            EXPECT_GE(top.y, 44);
            EXPECT_LE(top.y, 44 + 4 * k) << "more wave towards the free end";
        }
    }
}

TEST(Credits, ATitleIsYellowOnTheRowOfItsName)
{
    CreditsRig rig;
    if (!rig.HasFonts())
        GTEST_SKIP() << "the generated fonts are missing";
    ASSERT_NE(rig.credits, nullptr);
    // The row of "Tanks" and "Otto" follows the heading (twice the heading font's height) and
    // the blank line; bring it to the middle of the screen, where lines are brightest.
    const int normal = rig.app.GetFont(FONT_NORMAL)->GetHeight();
    // The heading takes two heading-font heights and the blank line takes one normal height. The
    // sum is the y of the row holding "Tanks" and "Otto" inside the list.
    const int row = 2 * rig.app.GetFont(FONT_RUBBERSTAMP_LET20)->GetHeight() + normal;
    // The offset has to fall from kStartOffset to 240 - row, which is a drop of row + kStartOffset
    // - 240, divided into steps. For example, a 20-pixel heading font and a 16-pixel normal font
    // give row 56.
    rig.Steps(int((row + CreditsScreen::kStartOffset - 240) / CreditsScreen::kScrollStep));

    Vexo::MemoryImage canvas;
    canvas.Create(640, 480);
    Vexo::Graphics g(&canvas);
    rig.credits->Draw(&g);
    int yellowLeft = 640, yellowRight = -1, whiteLeft = 640;
    // Scans one normal line's height ending just below the middle row. Yellow means high red and
    // green with low blue; white means all three channels high.
    for (int y = 240 - normal; y <= 242; ++y)
        for (int x = 0; x < 640; ++x)
        {
            const uint32_t p = canvas.GetPixel(x, y);
            const int r = (p >> 16) & 0xFF, gr = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r > 200 && gr > 200 && b < 80)
            {
                yellowLeft = std::min(yellowLeft, x);
                yellowRight = std::max(yellowRight, x);
            }
            if (r > 200 && gr > 200 && b > 200)
                whiteLeft = std::min(whiteLeft, x);
        }
    // Yellow pixels must stay between x 15 and 184 and white must start between 185 and 199. Both
    // are found in the same band, so the title and its name share one row.
    EXPECT_GE(yellowLeft, 15) << "the title starts at x 15";
    EXPECT_LT(yellowRight, 185);
    EXPECT_GE(whiteLeft, 185) << "the name starts at x 185, on the same row";
    EXPECT_LT(whiteLeft, 200);
}

} // namespace
