// Display-surface routines on 16-bit (5-6-5) and 32-bit native pixels.

#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/SurfaceBlit.h"
#include "graphics/GraphicsTestUtil.h"
#include "graphics/SurfaceTestUtil.h"

namespace Vexo
{
namespace
{

using Test::Argb;
using Test::Display16;
using Test::Display32;
using Test::MakeImage;
using Test::TestSurface;

// Each fill of Rect(1, 1, 5, 5) on a 3x3 surface is clipped to the lower-right 2x2. Pixels with a
// 0 coordinate must keep the destination value.
TEST(SurfaceFill, NormalAndAdditive)
{
    // Example: 32-bit opaque 255 gives 255 * 0xFF0000 >> 8 = 0xFE0100, and masking leaves 0xFE per
    // channel. In "32 add saturates", red 200 + 100 = 300 clamps to 0xFF, and green 10 + 20 = 30
    // gives 0x1E.
    const NativeDisplay d32 = Display32();
    const NativeDisplay d16 = Display16();
    struct Case
    {
        const char* name;
        int bpp;
        uint32_t dest;
        Color color;
        bool additive;
        uint32_t expected;
    } cases[] = {
        // Opaque: 16 bits use (c + 1), 32 bits plain c, each scaled by the mask >> 8.
        {"16 opaque white", 16, 0x0000, Color(255, 255, 255), false, 0xFFFF},
        {"16 opaque grey", 16, 0x0000, Color(127, 127, 127), false, (15u << 11) | (31u << 5) | 15u},
        {"32 opaque white", 32, 0x000000, Color(255, 255, 255), false, 0xFEFEFE},
        {"32 opaque colour", 32, 0x000000, Color(128, 64, 1), false, 0x7F3F00},
        // Translucent: premultiplied colour plus the destination weighted by 256 - a.
        {"32 half red over blue", 32, 0x0000FF, Color(255, 0, 0, 128), false, 0x7E007F},
        {"16 half white over black", 16, 0x0000, Color(255, 255, 255, 128), false,
         (15u << 11) | (31u << 5) | 15u},
        {"16 half black over white", 16, 0xFFFF, Color(0, 0, 0, 128), false, (15u << 11) | (31u << 5) | 15u},
        // Additive: (cA * cC / 255) >> (8 - bits) added with saturation.
        {"16 add white", 16, 0x0841, Color(255, 255, 255), true, 0xFFFF},
        {"16 add half", 16, 0x0000, Color(255, 255, 255, 128), true, (16u << 11) | (32u << 5) | 16u},
        {"32 add saturates", 32, 0xC80A00, Color(100, 20, 0), true, 0xFF1E00},
    };
    for (const Case& c : cases)
    {
        const NativeDisplay& display = c.bpp == 16 ? d16 : d32;
        uint32_t got = 0;
        // The two branches differ only in pixel type, because TestSurface is a template on
        // uint16_t or uint32_t.
        if (c.bpp == 16)
        {
            TestSurface<uint16_t> s(3, 3, uint16_t(c.dest));
            (c.additive ? Surface::AdditiveFillRect : Surface::NormalFillRect)(display, s.view,
                                                                               Rect(1, 1, 5, 5), c.color);
            // The first filled pixel on the 16-bit surface; on the 32-bit one the last, (2, 2), is
            // read instead, so both corners of the clipped fill get checked.
            got = s.At(1, 1);
            EXPECT_EQ(s.At(0, 0), c.dest) << c.name;
        }
        else
        {
            TestSurface<uint32_t> s(3, 3, c.dest);
            (c.additive ? Surface::AdditiveFillRect : Surface::NormalFillRect)(display, s.view,
                                                                               Rect(1, 1, 5, 5), c.color);
            got = s.At(2, 2);
            EXPECT_EQ(s.At(0, 2), c.dest) << c.name;
        }
        EXPECT_EQ(got, c.expected) << c.name << std::hex << " got " << got;
    }
}

// Each 1x1 source lands at x = 1 on a blue 2-pixel surface, so pixel 0 checks that the blit writes
// nothing outside its rectangle.
TEST(SurfaceBlit, NormalRules32)
{
    const NativeDisplay display = Display32();
    struct Case
    {
        const char* name;
        uint32_t src;
        Color color;
        bool isVolatile;
        uint32_t expected; // over 0x0000FF
    } cases[] = {
        {"opaque copied", 0xFF123456, Color::White(), false, 0x123456},
        {"transparent skipped", 0x00FFFFFF, Color::White(), false, 0x0000FF},
        // S = 255 * 129 >> 8 = 128 red; blue 255 * 128 >> 8 = 127.
        {"translucent", 0x80FF0000, Color::White(), false, 0x80007F},
        {"modulated opaque", 0xFFFFFFFF, Color(255, 0, 0), false, 0xFE0000},
        // E = 256 - 128; red (128 << 16) * 255 >> 8, blue (255 * 128) >> 8.
        {"modulated half alpha", 0xFFFF0000, Color(255, 255, 255, 128), false, 0x7F007F},
        // On the fly: ((d & M) * (256 - A) + M * (sC * A / 256) + M / 2) >> 8.
        {"volatile translucent", 0x80FF0000, Color::White(), true, 0x7F007F},
    };
    for (const Case& c : cases)
    {
        auto src = MakeImage(1, 1, c.src);
        // "translucent" and "volatile translucent" take the same input but expect red 0x80 and
        // 0x7F. This flag alone picks the path, so it must be set before the blit.
        src->SetFrequentlyRedrawn(c.isVolatile);
        TestSurface<uint32_t> s(2, 1, 0x0000FF);
        Surface::NormalBlit(display, s.view, *src, 1, 0, Rect(0, 0, 1, 1), c.color);
        EXPECT_EQ(s.At(1, 0), c.expected) << c.name << std::hex << " got " << s.At(1, 0);
        EXPECT_EQ(s.At(0, 0), 0x0000FFu) << c.name;
    }
}

// The destination is 20, 40, 20 in 5-6-5, so adding grey 0x80 (16 and 32 in channel units)
// overflows red and green.
TEST(SurfaceBlit, AdditiveSaturatesPerChannel)
{
    const NativeDisplay display = Display16();
    auto src = MakeImage(3, 1, {0xFF000000, 0xFFFFFFFF, 0xFF808080});
    TestSurface<uint16_t> s(3, 1, uint16_t((20u << 11) | (40u << 5) | 20u));
    Surface::AdditiveBlit(display, s.view, *src, 0, 0, Rect(0, 0, 3, 1), Color::White());
    EXPECT_EQ(s.At(0, 0), (20u << 11) | (40u << 5) | 20u); // black run skipped
    EXPECT_EQ(s.At(1, 0), 0xFFFF);
    // 0x80 premultiplied by 256: 128 >> 3 = 16, 128 >> 2 = 32: 20 + 16 = 36 -> 31, 40 + 32 = 72 -> 63.
    EXPECT_EQ(s.At(2, 0), 0xFFFF);

    // With a colour the source channel is scaled by k / 256 first.
    TestSurface<uint16_t> t(1, 1, 0);
    auto white = MakeImage(1, 1, 0xFFFFFFFF);
    Surface::AdditiveBlit(display, t.view, *white, 0, 0, Rect(0, 0, 1, 1), Color(255, 128, 0));
    // Green example: 255 * 128 / 256 = 127, then 127 >> 2 = 31. Blue 0 adds nothing.
    EXPECT_EQ(t.At(0, 0), (30u << 11) | (31u << 5) | 0u);
}

// Four modes are tried: plain, translucent colour, additive and mirrored. In each, a palette image
// must draw exactly the same surface as the same pixels in ARGB form. A fresh pair is built per
// mode, so no cache or conversion carries over.
TEST(SurfaceBlit, PaletteSourceMatchesArgbSource)
{
    const NativeDisplay display = Display32();
    std::vector<uint32_t> px;
    for (int i = 0; i < 20; ++i)
        px.push_back(Argb(uint32_t(i % 5) * 60, uint32_t(i * 12), 200, uint32_t(i)));
    for (int mode = 0; mode < 4; ++mode)
    {
        auto argb = MakeImage(5, 4, px);
        auto paletted = MakeImage(5, 4, px);
        ASSERT_TRUE(paletted->ConvertToPalette());
        TestSurface<uint32_t> a(5, 4, 0x336699), b(5, 4, 0x336699);
        const Color color = mode == 1 ? Color(90, 180, 255, 200) : Color::White();
        auto draw = [&](MemoryImage& src, TestSurface<uint32_t>& s)
        {
            if (mode < 2)
                Surface::NormalBlit(display, s.view, src, 0, 0, Rect(0, 0, 5, 4), color);
            else if (mode == 2)
                Surface::AdditiveBlit(display, s.view, src, 0, 0, Rect(0, 0, 5, 4), color);
            else
                Surface::NormalBlitFlipped(display, s.view, src, 0, 0, Rect(0, 0, 5, 4), color);
        };
        draw(*argb, a);
        draw(*paletted, b);
        EXPECT_EQ(a.data, b.data) << "mode " << mode;
    }
}

// Mirroring reverses the source columns: 1..4 drawn at x = 1 becomes 4, 3, 2, 1.
TEST(SurfaceBlit, MirroredAndClipped)
{
    const NativeDisplay display = Display32();
    auto src = MakeImage(4, 1, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
    TestSurface<uint32_t> s(6, 1, 0);
    Surface::NormalBlitFlipped(display, s.view, *src, 1, 0, Rect(0, 0, 4, 1), Color::White());
    EXPECT_EQ(s.data, (std::vector<uint32_t>{0, 4, 3, 2, 1, 0}));

    // Hanging off the left: the mirror image is cut, not shifted.
    TestSurface<uint32_t> t(3, 1, 0);
    // Destination columns -2..1 hold 4, 3, 2, 1. Only 2 and 1, at columns 0 and 1, fall on the
    // surface.
    Surface::NormalBlitFlipped(display, t.view, *src, -2, 0, Rect(0, 0, 4, 1), Color::White());
    EXPECT_EQ(t.data, (std::vector<uint32_t>{2, 1, 0}));

    // A plain blit hanging off the right stays inside the surface.
    TestSurface<uint32_t> u(3, 1, 0);
    Surface::NormalBlit(display, u.view, *src, 1, 0, Rect(0, 0, 4, 1), Color::White());
    EXPECT_EQ(u.data, (std::vector<uint32_t>{0, 1, 2}));
}

// A line from (1, 1) to (6, 3) sets one pixel per x step, 6 in all, including both end points.
TEST(SurfaceLine, EndPointsIncluded)
{
    const NativeDisplay display = Display32();
    TestSurface<uint32_t> s(8, 8, 0);
    Surface::NormalDrawLine(display, s.view, 1, 1, 6, 3, Color(255, 255, 255)); // opaque: 0xFEFEFE
    int count = 0;
    for (uint32_t p : s.data)
        count += p != 0;
    EXPECT_EQ(count, 6);
    EXPECT_EQ(s.At(1, 1), 0xFEFEFEu);
    EXPECT_EQ(s.At(6, 3), 0xFEFEFEu);

    TestSurface<uint32_t> h(8, 2, 0);
    // Drawn right to left, the horizontal line still covers x = 2..5 inclusive. The opaque colour
    // 10 adds exactly 10 to red.
    Surface::AdditiveDrawLine(display, h.view, 5, 1, 2, 1, Color(10, 0, 0));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(h.At(x, 1), (x >= 2 && x <= 5) ? 0x0A0000u : 0u) << x;

    // Off the surface: nothing written outside it.
    TestSurface<uint32_t> o(4, 4, 0);
    // The line starts and ends far off the surface, yet the part that crosses it is still drawn,
    // up to (3, 3).
    Surface::NormalDrawLine(display, o.view, -10, -10, 10, 10, Color(255, 0, 0));
    EXPECT_EQ(o.At(3, 3), 0xFE0000u);
}

// A nearest 2x enlargement turns each source pixel into a 2x2 block. The mirrored draw reverses
// each row of blocks.
TEST(SurfaceStretch, NearestAndMirrored)
{
    const NativeDisplay display = Display32();
    auto src = MakeImage(2, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
    TestSurface<uint32_t> s(4, 4, 0);
    Surface::StretchBlit(display, s.view, *src, Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4),
                         Color::White(), DrawMode::Normal, true, false);
    EXPECT_EQ(s.data, (std::vector<uint32_t>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));

    TestSurface<uint32_t> m(4, 2, 0);
    Surface::StretchBlit(display, m.view, *src, Rect(0, 0, 4, 2), Rect(0, 0, 2, 2), Rect(0, 0, 4, 2),
                         Color::White(), DrawMode::Normal, true, true);
    EXPECT_EQ(m.data, (std::vector<uint32_t>{2, 2, 1, 1, 4, 4, 3, 3}));

    // Mirrored and clipped on the left: the clipped columns come off the right of the source.
    TestSurface<uint32_t> c(4, 1, 0);
    Surface::StretchBlit(display, c.view, *src, Rect(-2, 0, 4, 1), Rect(0, 0, 2, 1), Rect(0, 0, 4, 1),
                         Color::White(), DrawMode::Normal, true, true);
    EXPECT_EQ(c.data, (std::vector<uint32_t>{1, 1, 0, 0}));
}

// Example: 200 * 255 >> 8 = 199 (0xC7), 100 gives 99 (0x63) and 50 gives 49 (0x31). In the
// additive draw over 0x010101, each channel gains 1, giving 0xC86432.
TEST(SurfaceStretch, FilteredGoesThroughATransparentImage)
{
    const NativeDisplay display = Display32();
    auto src = MakeImage(1, 1, Argb(255, 200, 100, 50));
    TestSurface<uint32_t> s(3, 3, 0);
    Surface::StretchBlit(display, s.view, *src, Rect(0, 0, 3, 3), Rect(0, 0, 1, 1), Rect(0, 0, 3, 3),
                         Color::White(), DrawMode::Normal, false, false);
    for (uint32_t p : s.data)
        EXPECT_EQ(p, 0xC76331u); // c * 255 >> 8 from the composite over transparent, then copied

    // Colour and mode are honoured on surfaces.
    TestSurface<uint32_t> a(3, 3, 0x010101);
    Surface::StretchBlit(display, a.view, *src, Rect(0, 0, 3, 3), Rect(0, 0, 1, 1), Rect(0, 0, 3, 3),
                         Color::White(), DrawMode::Additive, false, false);
    EXPECT_EQ(a.At(1, 1), 0xC86432u);
}

// With no rotation or scaling and an integer position, (0, 0) and (1, 1) receive the source
// colour. (2, 2) keeps the blue background.
TEST(SurfaceRotated, SubpixelAtIntegerPosition)
{
    const NativeDisplay d32 = Display32();
    auto src = MakeImage(3, 3, Argb(255, 255, 128, 0));
    TestSurface<uint32_t> s(4, 4, 0x0000FF);
    Surface::BlitRotated(d32, s.view, *src, 0.0f, 0.0f, Rect(0, 0, 3, 3), Rect(0, 0, 4, 4), Color::White(),
                         DrawMode::Normal, 0.0, 0.0f, 0.0f);
    EXPECT_EQ(s.At(0, 0), 0xFD7F00u);
    EXPECT_EQ(s.At(1, 1), 0xFD7F00u);
    EXPECT_EQ(s.At(2, 2), 0x0000FFu);

    const NativeDisplay d16 = Display16();
    TestSurface<uint16_t> t(4, 4, 0);
    Surface::BlitRotated(d16, t.view, *src, 0.0f, 0.0f, Rect(0, 0, 3, 3), Rect(0, 0, 4, 4), Color::White(),
                         DrawMode::Normal, 0.0, 0.0f, 0.0f);
    // In 5-6-5 the source 255, 128, 0 comes out as 31 red, 31 green and 0 blue.
    EXPECT_EQ(t.At(1, 0), (31u << 11) | (31u << 5) | 0u);
}

// The source rectangles start left of the image, are wider than it, run past its corner, or are
// empty. Nearest and filtered stretches and the rotated blit must all leave every pixel zero.
TEST(SurfaceRoutines, InvalidSourceRectanglesDrawNothing)
{
    const NativeDisplay display = Display32();
    auto src = MakeImage(4, 4, 0xFFFFFFFF);
    for (const Rect& r : {Rect(-1, 0, 2, 2), Rect(0, 0, 5, 4), Rect(3, 3, 2, 1), Rect(0, 0, 0, 0)})
    {
        TestSurface<uint32_t> s(8, 8, 0);
        Surface::StretchBlit(display, s.view, *src, Rect(0, 0, 8, 8), r, Rect(0, 0, 8, 8), Color::White(),
                             DrawMode::Normal, true, false);
        Surface::StretchBlit(display, s.view, *src, Rect(0, 0, 8, 8), r, Rect(0, 0, 8, 8), Color::White(),
                             DrawMode::Normal, false, true);
        Surface::BlitRotated(display, s.view, *src, 1.5f, 1.5f, r, Rect(0, 0, 8, 8), Color::White(),
                             DrawMode::Normal, 0.5, 1.0f, 1.0f);
        for (uint32_t p : s.data)
            ASSERT_EQ(p, 0u);
    }
}

// WriteArgb drops alpha: 0x00FF0000 is written as full red 0xF800, and 0x80000000 as black.
TEST(SurfaceTransfer, WriteAndReadBack)
{
    const std::vector<uint32_t> px = {0xFFFFFFFF, 0x80000000, 0xFF808080, 0x00FF0000};
    const NativeDisplay d16 = Display16();
    TestSurface<uint16_t> s(2, 2, 0);
    Surface::WriteArgb(d16, s.view, px.data(), 2, 2);
    EXPECT_EQ(s.data,
              (std::vector<uint16_t>{0xFFFF, 0x0000, uint16_t((15u << 11) | (31u << 5) | 15u), 0xF800}));
    std::vector<uint32_t> back(4);
    // Example: 5-bit 15 widens to 15 * 255 / 31 = 123 (0x7B), and 6-bit 31 widens to 31 * 255 / 63
    // = 125 (0x7D).
    Surface::ReadArgb(d16, s.view, back.data(), 2, 2);
    // Widened channel by channel: 5 and 6 bits back to 0..255, opaque.
    EXPECT_EQ(back, (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFF7B7D7B, 0xFFFF0000}));

    const NativeDisplay d32 = Display32();
    TestSurface<uint32_t> t(2, 2, 0);
    Surface::WriteArgb(d32, t.view, px.data(), 2, 2);
    Surface::ReadArgb(d32, t.view, back.data(), 2, 2);
    // At 32 bits the colour channels round-trip exactly; only alpha comes back as 0xFF.
    EXPECT_EQ(back, (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFF808080, 0xFFFF0000}));
}

} // namespace
} // namespace Vexo
