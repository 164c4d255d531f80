/*
 * Checks SysFont against a scalable face installed on the machine: its metrics and widths, how
 * family names and the bold flag choose face files, copying through Duplicate, drawing into a
 * MemoryImage through Graphics, and the fallback and refusal cases. Tests that need a face build
 * one and call REQUIRE_FACE first, so a machine without such a font skips them instead of failing.
 */
#include "framework/text/SysFont.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

namespace Vexo
{
namespace
{

// GTEST_SKIP returns from the test body, so nothing after the macro runs for an invalid font, and
// the streamed note becomes the skip message.
#define REQUIRE_FACE(font)                                                                                   \
    if (!(font).IsValid())                                                                                   \
    GTEST_SKIP() << "no scalable font installed (Debian: fonts-dejavu-core)"

TEST(SysFont, MetricsFromTheFace)
{
    SysFont font(nullptr, "SansSerif", 12);
    REQUIRE_FACE(font);
    EXPECT_EQ(font.GetPixelSize(), 16); // 12 points at 96 pixels per inch
    EXPECT_GT(font.GetAscent(), 10);
    EXPECT_LT(font.GetAscent(), font.GetHeight());
    EXPECT_LE(font.GetHeight(), 24);
    EXPECT_EQ(font.GetLineSpacing(), font.GetHeight());

    EXPECT_EQ(font.StringWidth(""), 0);
    EXPECT_GT(font.StringWidth("Hello"), 0);
    EXPECT_LT(font.StringWidth("iiii"), font.StringWidth("WWWW"));
    // Widths add up per character for this pair, so StringWidth puts nothing between a and b.
    EXPECT_EQ(font.StringWidth("ab"), font.CharWidth('a') + font.CharWidth('b'));
    EXPECT_GT(font.CharWidth('\xe9'), 0); // Latin-1 e acute
    EXPECT_EQ(font.CharWidth('\x01'), 0); // control characters have no glyph
}

TEST(SysFont, NamesAndStyles)
{
    SysFont sans(nullptr, "SansSerif", 10);
    REQUIRE_FACE(sans);
    SysFont tahoma(nullptr, "tahoma", 10);
    // The lower-case name tahoma resolves to the same face file as SansSerif, while the bold flag
    // picks a different file.
    EXPECT_EQ(tahoma.GetFacePath(), sans.GetFacePath());
    SysFont bold(nullptr, "SansSerif", 10, 0, true);
    EXPECT_NE(bold.GetFacePath(), sans.GetFacePath());
    EXPECT_GT(bold.StringWidth("Bold text"), sans.StringWidth("Bold text"));

    std::unique_ptr<Font> copy = bold.Duplicate();
    EXPECT_EQ(copy->StringWidth("Bold text"), bold.StringWidth("Bold text"));
    EXPECT_EQ(copy->GetHeight(), bold.GetHeight());
}

TEST(SysFont, DrawsOntoImagesInMemory)
{
    SysFont font(nullptr, "SansSerif", 12);
    REQUIRE_FACE(font);
    MemoryImage target;
    target.Create(80, 30);
    Graphics g(&target);
    g.SetFont(&font);
    g.SetColor(Color(255, 0, 0));
    const int x = 5;
    const int y = 20;
    g.DrawString("HIH", x, y);

    const int width = font.StringWidth("HIH");
    int inked = 0;
    for (int py = 0; py < 30; ++py)
    {
        for (int px = 0; px < 80; ++px)
        {
            uint32_t pixel = target.GetPixel(px, py);
            if (pixel == 0)
                continue;
            ++inked;
            EXPECT_EQ(pixel & 0x00FFFFu, 0u) << "only red ink at " << px << "," << py;
            EXPECT_GE(px, x);
            EXPECT_LT(px, x + width);
            // Rows are bounded by the ascent above the baseline, with one row of slack below it:
            // with y at 20 and an ascent of 12, ink must lie in rows 9 to 21.
            EXPECT_GE(py, y + 1 - font.GetAscent());
            EXPECT_LE(py, y + 1); // capitals stand on the baseline
        }
    }
    EXPECT_GT(inked, 20);
    // The stems of H are solid red (within the blitter's rounding).
    bool solid = false;
    for (int px = x; px < x + width; ++px)
    {
        uint32_t pixel = target.GetPixel(px, y - 4);
        // A pixel on this row counts as stem when both of its top two bytes are at least 0xFC.
        solid = solid || ((pixel >> 24) >= 0xFC && ((pixel >> 16) & 0xFF) >= 0xFC);
    }
    EXPECT_TRUE(solid);
    EXPECT_EQ(g.GetColor(), Color(255, 0, 0));
    EXPECT_FALSE(g.GetTintImages());
}

TEST(SysFont, UnknownFamilyFallsBackAndHugeSizesAreRefused)
{
    SysFont fallback(nullptr, "No Such Family 123", 10);
    REQUIRE_FACE(fallback);
    EXPECT_GT(fallback.StringWidth("abc"), 0);

    // At this size the font is invalid, its widths are 0, and drawing leaves the 4 x 4 target
    // untouched.
    SysFont huge(nullptr, "SansSerif", 100000);
    EXPECT_FALSE(huge.IsValid());
    EXPECT_EQ(huge.StringWidth("abc"), 0);
    MemoryImage target;
    target.Create(4, 4);
    Graphics g(&target);
    huge.DrawString(&g, 0, 2, "abc", Color::White(), Rect(0, 0, 4, 4));
    EXPECT_EQ(target.GetPixel(1, 1), 0u);
}

} // namespace
} // namespace Vexo
