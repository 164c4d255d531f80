// Pixel arithmetic of the software blitter onto MemoryImage destinations.

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <vector>

#include "framework/graphics/Blend.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "graphics/GraphicsTestUtil.h"

namespace Vexo
{
namespace
{

using Test::Argb;
using Test::MakeImage;

// The tests pass this as the modulation colour when they want no tint; the reference addRef below
// skips its colour step for any colour whose IsOpaqueWhite holds.
const Color kWhite = Color::White();

// Each case is one row of a table: destination and source pixels as ARGB words, a modulation
// colour and draw mode, and the exact pixel expected after a 1x1 blit. The name is streamed on
// failure.
struct BlitCase
{
    const char* name;
    uint32_t dest;
    uint32_t src;
    Color color;
    DrawMode mode;
    uint32_t expected;
};

// One source pixel onto one destination pixel; the destination's flags come from its pixel.
uint32_t BlitOne(uint32_t dest, uint32_t src, const Color& color, DrawMode mode)
{
    auto d = MakeImage(1, 1, dest);
    auto s = MakeImage(1, 1, src);
    // The whole 1x1 source rectangle goes to (0, 0), so the result is a single application of the
    // blend for this mode and colour.
    d->Blit(s.get(), 0, 0, Rect(0, 0, 1, 1), color, mode);
    return d->GetPixel(0, 0);
}

TEST(Blit, PixelArithmetic)
{
    // Worked example, first row: newA = 128 + 127 * 128 / 255... no, the source is opaque, so newA
    // = 128 + (255 - 128) * 255 / 255 = 255 and m = 255 * 255 / 255 = 255. The channel is then 255
    // * 255 >> 8 = 254. Modulated red half: a = 255 * 128 / 255 = 128 and m = 128, so red = 255 *
    // 128 * 255 >> 16 = 127. Additive with alpha: 255 * 128 >> 8 = 127, 128 gives 64, 64 gives 32.
    const BlitCase cases[] = {
        // General path: white over half-transparent black; weights out of 256 with m = 255.
        {"general white over alpha 128", Argb(128, 0, 0, 0), 0xFFFFFFFF, kWhite, DrawMode::Normal,
         Argb(255, 254, 254, 254)},
        // Fast path (opaque destination): opaque pixels are copied unchanged.
        {"fast opaque copy", 0xFF000000, 0xFFFFFFFF, kWhite, DrawMode::Normal, 0xFFFFFFFF},
        {"fast translucent", 0xFF000000, Argb(128, 200, 100, 50), kWhite, DrawMode::Normal,
         Argb(255, 100, 50, 25)},
        {"fast transparent skipped", 0xFF102030, 0x00FFFFFF, kWhite, DrawMode::Normal, 0xFF102030},
        {"general onto transparent", 0x00000000, Argb(128, 255, 0, 0), kWhite, DrawMode::Normal,
         Argb(128, 254, 0, 0)},
        {"general transparent source", Argb(100, 1, 2, 3), 0x00FFFFFF, kWhite, DrawMode::Normal,
         Argb(100, 1, 2, 3)},
        // Modulated: a = sA * cA / 255, channel = s * m * cC >> 16 + d * (256 - m) >> 8.
        {"modulated red half", 0xFF000000, 0xFFFFFFFF, Color(255, 0, 0, 128), DrawMode::Normal,
         Argb(255, 127, 0, 0)},
        {"modulated alpha 0", 0xFF102030, 0xFFFFFFFF, Color(255, 255, 255, 0), DrawMode::Normal, 0xFF102030},
        // Additive: saturating, destination alpha kept.
        {"additive saturates", Argb(64, 200, 10, 0), Argb(255, 100, 20, 0), kWhite, DrawMode::Additive,
         Argb(64, 255, 30, 0)},
        // A source without translucent pixels adds even its transparent pixels' colour.
        {"additive ignores alpha", Argb(255, 0, 0, 0), Argb(0, 16, 32, 48), kWhite, DrawMode::Additive,
         Argb(255, 16, 32, 48)},
        // With translucent pixels the colour is weighted by alpha: (c << s) * a >> 8.
        {"additive with alpha", Argb(255, 0, 0, 0), Argb(128, 255, 128, 64), kWhite, DrawMode::Additive,
         Argb(255, 127, 64, 32)},
        {"additive modulated", Argb(255, 0, 0, 0), Argb(255, 200, 200, 200), Color(255, 128, 0, 255),
         DrawMode::Additive, Argb(255, 199, 100, 0)},
        {"additive modulated alpha", Argb(255, 0, 0, 0), Argb(128, 200, 200, 200), Color(255, 255, 255, 128),
         DrawMode::Additive, Argb(255, 50, 50, 50)},
    };
    // EXPECT_EQ keeps going after a mismatch, so a single run reports every failing row by name.
    for (const BlitCase& c : cases)
        EXPECT_EQ(BlitOne(c.dest, c.src, c.color, c.mode), c.expected) << c.name;
}

// The blend functions against the formulas written out channel by channel, in place, with
// each channel's own mask, over many pseudo-random pixels (a reference for vector versions).
TEST(Blend, MatchesChannelByChannelFormulas)
{
    // Channels are masked in place rather than shifted down. (d & 0xFF0000) * 256 is at most
    // 0xFF000000, so the red products still fit in 32 bits.
    const uint32_t masks[3] = {0xFF0000, 0xFF00, 0xFF};
    // Mixes the two pixels with weight w out of 256 for the source and 256 - w for the
    // destination, and writes the given alpha. The final & m drops the bits that the >> 8 pushes
    // below each channel.
    auto mixRef = [&](uint32_t d, uint32_t s, uint32_t w, uint32_t alpha)
    {
        uint32_t out = alpha << 24;
        for (uint32_t m : masks)
            out |= ((((d & m) * (256 - w)) >> 8) + (((s & m) * w) >> 8)) & m;
        return out;
    };
    // Reference source-over. The result alpha is dA + (255 - dA) * sA / 255, and the source weight
    // is sA * 255 / newA. Example: dA = 0, sA = 1 gives newA = 1 and weight 255. newA is zero only
    // when both alphas are zero, which is why the loop forces a nonzero source alpha.
    auto overRef = [&](uint32_t d, uint32_t s)
    {
        const uint32_t sA = s >> 24, dA = d >> 24;
        const uint32_t newA = dA + ((255 - dA) * sA) / 255;
        return mixRef(d, s, (sA * 255) / newA, newA);
    };
    // The alpha a is the source alpha scaled by the colour alpha. Red masked in place times m
    // times the colour channel can exceed 32 bits, hence the uint64_t. The >> 16 removes the two
    // 8-bit scale factors.
    auto modulatedRef = [&](uint32_t d, uint32_t s, const Color& c)
    {
        const uint32_t a = ((s >> 24) * uint32_t(c.alpha)) / 255, dA = d >> 24;
        const uint32_t newA = dA + ((255 - dA) * a) / 255, m = (a * 255) / newA;
        const uint32_t cc[3] = {uint32_t(c.red), uint32_t(c.green), uint32_t(c.blue)};
        uint32_t out = newA << 24;
        for (int i = 0; i < 3; ++i)
            out |=
                uint32_t(((uint64_t(s & masks[i]) * m * cc[i]) >> 16) + (((d & masks[i]) * (256 - m)) >> 8)) &
                masks[i];
        return out;
    };
    // Reference additive blend. The destination alpha is kept, and each source channel is
    // optionally scaled by k = colour * colourAlpha / 255 and then by the source alpha, each with
    // >> 8. The channel is shifted down to 0..255, added and clamped at 255.
    auto addRef = [&](uint32_t d, uint32_t s, bool alpha, const Color& c)
    {
        uint32_t out = d & 0xFF000000;
        const uint32_t cc[3] = {uint32_t(c.red), uint32_t(c.green), uint32_t(c.blue)};
        for (int i = 0; i < 3; ++i)
        {
            const uint64_t k = cc[i] * uint32_t(c.alpha) / 255;
            uint64_t t = s & masks[i];
            if (!c.IsOpaqueWhite())
                t = (t * k) >> 8;
            if (alpha)
                t = (t * (s >> 24)) >> 8;
            // Shifts of 16, 8 and 0 select red, green and blue. Masking t again clears the bits
            // that the >> 8 scaling moved below the channel.
            const int shift = 16 - 8 * i;
            const uint32_t sum = ((d & masks[i]) >> shift) + uint32_t((t & masks[i]) >> shift);
            out |= std::min<uint32_t>(sum, 255) << shift;
        }
        return out;
    };

    // The lookup tables are fetched once and handed to every call, so the functions under test and
    // the loop share one set.
    const Blend::OverTables& tables = Blend::GetOverTables();
    const Blend::SaturationTable& sat = Blend::GetSaturationTable();
    // A 32-bit linear congruential generator, wrapping mod 2^32, from a fixed seed. Every run
    // checks the same pixel sequence, and the failure output in hex identifies the pair.
    uint32_t seed = 12345;
    auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    // One random colour serves for the whole run. Its premultiplied channels k are computed
    // exactly as in addRef, because the Add*Modulated functions take them ready-made.
    const Color c(next() & 0xFF, next() & 0xFF, next() & 0xFF, next() & 0xFF);
    const uint32_t k[3] = {uint32_t(c.red) * uint32_t(c.alpha) / 255,
                           uint32_t(c.green) * uint32_t(c.alpha) / 255,
                           uint32_t(c.blue) * uint32_t(c.alpha) / 255};
    for (int i = 0; i < 200000; ++i)
    {
        // The destination is fully random, alpha included. Only the source alpha is forced to at
        // least 1.
        const uint32_t d = next(), s = next() | 0x01000000; // source alpha never 0
        ASSERT_EQ(Blend::CompositeOver(d, s, tables), overRef(d, s)) << std::hex << d << " " << s;
        // BlendOverOpaque is checked against a mix with weight sA out of 256 and alpha forced to
        // 255, whatever the destination alpha. Even sA = 255 keeps 1/256 of the destination.
        ASSERT_EQ(Blend::BlendOverOpaque(d, s), mixRef(d, s, s >> 24, 255));
        // With an opaque source, overRef gives newA = dA + (255 - dA) = 255 and weight 255. So
        // this compares against the m = 255 mix.
        ASSERT_EQ(Blend::CompositeOpaqueOver(d, s | 0xFF000000), overRef(d, s | 0xFF000000));
        const uint32_t a = ((s >> 24) * uint32_t(c.alpha)) / 255;
        // When the colour alpha makes a zero, modulatedRef would divide by a zero newA over a
        // transparent destination, so those pixels are skipped.
        if (a != 0)
        {
            ASSERT_EQ(Blend::CompositeOverModulated(d, s, a, c.red, c.green, c.blue, tables),
                      modulatedRef(d, s, c));
        }
        // The four additive variants map onto addRef's two switches: source alpha weighting, and
        // colour modulation (off when the colour is white).
        ASSERT_EQ(Blend::AddPlain(d, s, sat), addRef(d, s, false, Color::White()));
        ASSERT_EQ(Blend::AddAlpha(d, s, sat), addRef(d, s, true, Color::White()));
        ASSERT_EQ(Blend::AddModulated(d, s, k[0], k[1], k[2], sat), addRef(d, s, false, c));
        ASSERT_EQ(Blend::AddAlphaModulated(d, s, k[0], k[1], k[2], sat), addRef(d, s, true, c));
    }
}

TEST(Blit, PaletteSourceDrawsLikeArgbSource)
{
    std::vector<uint32_t> px;
    // Alpha cycles through 0, 85, 170 and 255, so both the transparent and the translucent
    // branches are reached. Colours vary per pixel.
    for (int i = 0; i < 64; ++i)
        px.push_back(Argb(uint32_t(i % 4) * 85, uint32_t(i * 3), 255 - uint32_t(i), 77));
    // The rows cover the opaque-destination fast path, the general path, modulated Normal, and
    // additive with and without a colour.
    struct Mode
    {
        Color color;
        DrawMode mode;
        uint32_t dest;
    } modes[] = {
        {kWhite, DrawMode::Normal, 0xFF336699}, // fast path
        {kWhite, DrawMode::Normal, 0x80336699}, // general path
        {Color(10, 200, 30, 99), DrawMode::Normal, 0xFF336699},
        {kWhite, DrawMode::Additive, 0x80336699},
        {Color(10, 200, 30, 99), DrawMode::Additive, 0x80336699},
    };
    for (const Mode& m : modes)
    {
        auto argb = MakeImage(8, 8, px);
        auto paletted = MakeImage(8, 8, px);
        // The conversion must succeed, or the comparison would test two ARGB sources.
        ASSERT_TRUE(paletted->ConvertToPalette());
        auto d1 = MakeImage(8, 8, m.dest);
        auto d2 = MakeImage(8, 8, m.dest);
        // Source rectangle (1, 2) size 6x5 is drawn at (0, 0). Destination pixels beyond it keep
        // m.dest in both images, so the 64-pixel comparison also checks the extent.
        d1->Blit(argb.get(), 0, 0, Rect(1, 2, 6, 5), m.color, m.mode);
        d2->Blit(paletted.get(), 0, 0, Rect(1, 2, 6, 5), m.color, m.mode);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(d1->GetPixel(i % 8, i / 8), d2->GetPixel(i % 8, i / 8)) << i;
        // Drawing from the paletted image must not change it back to ARGB.
        EXPECT_TRUE(paletted->IsPaletteForm());
    }
}

TEST(Blit, RunsAreCutAtTheSourceRectangle)
{
    // A long opaque run that the source rectangle cuts: only the rectangle is copied.
    auto src = MakeImage(10, 1, 0xFF00FF00);
    auto dst = MakeImage(10, 1, 0xFF000000);
    // Source columns 3..6 land at destination x 2..5. The source is uniform, so the test only
    // checks where the run stops.
    dst->Blit(src.get(), 2, 0, Rect(3, 0, 4, 1), kWhite, DrawMode::Normal);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(dst->GetPixel(x, 0), (x >= 2 && x < 6) ? 0xFF00FF00u : 0xFF000000u) << x;
}

// The fill rectangle reaches past the 3x3 image and is clipped. (1, 1) and (2, 2) are filled,
// while (0, 0) lies outside it and keeps its value.
TEST(FillRect, MemoryImageFills)
{
    struct Case
    {
        uint32_t dest;
        Color color;
        uint32_t expected;
    } cases[] = {
        {0x12345678, Color(170, 187, 204, 255), 0xFFAABBCC}, // opaque overwrites alpha too
        {0x00000000, Color(255, 0, 0, 128), Argb(128, 254, 0, 0)},
        {0xFF000000, Color(255, 255, 255, 128), Argb(255, 127, 127, 127)},
        {0x00000000, Color(255, 255, 255, 0), 0x00000000}, // alpha 0 draws nothing
    };
    for (const Case& c : cases)
    {
        auto image = MakeImage(3, 3, c.dest);
        image->FillRect(Rect(1, 1, 5, 5), c.color, DrawMode::Normal);
        EXPECT_EQ(image->GetPixel(1, 1), c.expected) << std::hex << c.dest;
        EXPECT_EQ(image->GetPixel(2, 2), c.expected);
        EXPECT_EQ(image->GetPixel(0, 0), c.dest);
    }
}

TEST(FillRect, ClearRectMakesTransparentBlack)
{
    auto image = MakeImage(3, 3, 0xFFFFFFFF);
    // Rect(-1, -1, 2, 2) spans -1..0 on each axis, so after clipping only (0, 0) is cleared.
    image->ClearRect(Rect(-1, -1, 2, 2));
    EXPECT_EQ(image->GetPixel(0, 0), 0u);
    EXPECT_EQ(image->GetPixel(1, 1), 0xFFFFFFFFu);
}

TEST(Subpixel, IntegerPositionGivesCoverage254)
{
    // With coverage 254, the channels become 255 * 254 >> 8 = 253 and 128 * 254 >> 8 = 127. The
    // blue destination drops to 0, so the pixel is written, not blended.
    auto src = MakeImage(3, 3, Argb(255, 255, 128, 0));
    auto dst = MakeImage(4, 4, Argb(255, 0, 0, 255));
    dst->BlitSubpixel(src.get(), 0.0f, 0.0f, Rect(0, 0, 3, 3), Rect(0, 0, 4, 4), kWhite, DrawMode::Normal);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // The last column and row of the source are not drawn: no right/lower neighbour.
            const bool drawn = x < 2 && y < 2;
            EXPECT_EQ(dst->GetPixel(x, y), drawn ? Argb(255, 253, 127, 0) : Argb(255, 0, 0, 255))
                << x << "," << y;
        }
}

TEST(Subpixel, CoverageThreshold)
{
    struct Case
    {
        uint32_t srcAlpha;
        uint32_t expected;
    } cases[] = {
        // alpha 252 gives coverage 251: written opaque, channel floor(c * 251 / 256).
        {252, Argb(255, 196, 98, 49)},
        // alpha 251 gives coverage 250: blended; newA = 256 - (1 * 6 >> 8) = 256, alpha 255.
        {251, Argb(255, 195, 97, 48)},
    };
    for (const Case& c : cases)
    {
        auto src = MakeImage(2, 2, Argb(c.srcAlpha, 200, 100, 50));
        auto dst = MakeImage(1, 1, Argb(255, 0, 0, 0));
        dst->BlitSubpixel(src.get(), 0.0f, 0.0f, Rect(0, 0, 2, 2), Rect(0, 0, 1, 1), kWhite,
                          DrawMode::Normal);
        EXPECT_EQ(dst->GetPixel(0, 0), c.expected) << c.srcAlpha;
    }
    // Coverage 250 over a transparent destination keeps the coverage as alpha (newA - 1).
    auto src = MakeImage(2, 2, Argb(251, 200, 100, 50));
    auto dst = MakeImage(1, 1, 0u);
    dst->BlitSubpixel(src.get(), 0.0f, 0.0f, Rect(0, 0, 2, 2), Rect(0, 0, 1, 1), kWhite, DrawMode::Normal);
    EXPECT_EQ(dst->GetPixel(0, 0) >> 24, 249u);
}

TEST(Subpixel, HalfPixelOffsetMixesNeighbours)
{
    // Columns are black, white, white.
    auto src = MakeImage(3, 2, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF});
    auto dst = MakeImage(4, 2, 0xFF000000);
    // With x = 0.5, destination column 1 samples halfway between black and white. Column 2 samples
    // between two whites and gets coverage 254.
    dst->BlitSubpixel(src.get(), 0.5f, 0.0f, Rect(0, 0, 3, 2), Rect(0, 0, 4, 2), kWhite, DrawMode::Normal);
    EXPECT_EQ(dst->GetPixel(0, 0), 0xFF000000u); // u = -0.5: outside
    const uint32_t mid = (dst->GetPixel(1, 0) >> 16) & 0xFF;
    // The range allows for rounding of the half-and-half mix.
    EXPECT_GE(mid, 125u);
    EXPECT_LE(mid, 128u);
    EXPECT_EQ(dst->GetPixel(2, 0), Argb(255, 253, 253, 253));
}

TEST(Subpixel, AdditiveAddsCoveredColour)
{
    auto src = MakeImage(2, 2, Argb(255, 100, 100, 100));
    auto dst = MakeImage(1, 1, Argb(7, 200, 0, 0));
    dst->BlitSubpixel(src.get(), 0.0f, 0.0f, Rect(0, 0, 2, 2), Rect(0, 0, 1, 1), kWhite, DrawMode::Additive);
    // 100 * 254 >> 8 = 99 is added per channel. Red 200 + 99 clamps at 255, and alpha 7 is kept.
    EXPECT_EQ(dst->GetPixel(0, 0), Argb(7, 255, 99, 99));
}

TEST(Rotated, QuarterTurnMapsSourceAxes)
{
    // Source (px, py) lands at (x + py, y - px) for a quarter turn about the origin.
    std::vector<uint32_t> px(16, 0xFF000000);
    px[1 * 4 + 0] = 0xFFFF0000; // (0, 1) red
    px[0 * 4 + 1] = 0xFF00FF00; // (1, 0) green
    auto src = MakeImage(4, 4, px);
    auto dst = MakeImage(20, 20, 0xFF000000);
    // The image is placed at (10, 10) with rotation centre (0, 0). So red at source (0, 1) goes to
    // (11, 10), and green at (1, 0) goes to (10, 9).
    dst->BlitRotated(src.get(), 10.0f, 10.0f, Rect(0, 0, 4, 4), Rect(0, 0, 20, 20), kWhite, DrawMode::Normal,
                     std::numbers::pi / 2, 0.0f, 0.0f);
    // 253 is 255 at coverage 254, as in the integer-position subpixel test.
    EXPECT_EQ(dst->GetPixel(11, 10), Argb(255, 253, 0, 0));
    EXPECT_EQ(dst->GetPixel(10, 9), Argb(255, 0, 253, 0));
    EXPECT_EQ(dst->GetPixel(9, 10), 0xFF000000u); // left of the turned image: untouched
}

TEST(Rotated, FullTurnEqualsSubpixel)
{
    std::vector<uint32_t> px;
    for (int i = 0; i < 36; ++i)
        px.push_back(Argb(uint32_t(i * 7), uint32_t(i * 5), 90, uint32_t(255 - i)));
    auto src = MakeImage(6, 6, px);
    // A translucent destination and a fractional position make the general, filtered path run. The
    // full turn must then reproduce every pixel exactly.
    auto a = MakeImage(12, 12, 0x40102030);
    auto b = MakeImage(12, 12, 0x40102030);
    a->BlitSubpixel(src.get(), 3.25f, 2.75f, Rect(0, 0, 6, 6), Rect(0, 0, 12, 12), kWhite, DrawMode::Normal);
    b->BlitRotated(src.get(), 3.25f, 2.75f, Rect(0, 0, 6, 6), Rect(0, 0, 12, 12), kWhite, DrawMode::Normal,
                   2 * std::numbers::pi, 0.0f, 0.0f);
    for (int i = 0; i < 144; ++i)
        ASSERT_EQ(a->GetPixel(i % 12, i / 12), b->GetPixel(i % 12, i / 12)) << i;
}

TEST(Stretch, NearestTwoByTwoIntoFourByFour)
{
    const uint32_t p[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, Argb(128, 255, 255, 255)};
    auto src = MakeImage(2, 2, std::vector<uint32_t>(p, p + 4));
    auto dst = MakeImage(4, 4, 0x80000000);
    // Rectangle arguments are destination, source, then clip. The trailing true selects nearest
    // sampling, so each source pixel fills a 2x2 block.
    dst->StretchBlit(src.get(), Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4), kWhite,
                     DrawMode::Normal, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // The expected value is that single source pixel blitted normally onto the same
            // translucent start pixel. Nearest stretching must use the plain blit arithmetic,
            // including for the translucent source pixel.
            auto expected = MakeImage(1, 1, 0x80000000);
            expected->Blit(src.get(), 0, 0, Rect(x / 2, y / 2, 1, 1), kWhite, DrawMode::Normal);
            EXPECT_EQ(dst->GetPixel(x, y), expected->GetPixel(0, 0)) << x << "," << y;
        }
}

TEST(Stretch, FilteredOpaqueOverOpaque)
{
    // Enlarging one pixel: the filtered value is the pixel; composited with m = 255.
    auto src = MakeImage(1, 1, Argb(255, 200, 100, 50));
    auto dst = MakeImage(3, 3, 0xFF000000);
    dst->StretchBlit(src.get(), Rect(0, 0, 3, 3), Rect(0, 0, 1, 1), Rect(0, 0, 3, 3), kWhite,
                     DrawMode::Normal, false);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(dst->GetPixel(i % 3, i / 3), Argb(255, 199, 99, 49));
}

TEST(Stretch, FilteredShrinkAveragesByOverlap)
{
    struct Case
    {
        std::vector<uint32_t> row;
        int outWidth;
        std::vector<uint32_t> expectedRed; // before compositing over transparent black
    } cases[] = {
        {{0xFF000000, 0xFF000000, 0xFFFF0000, 0xFFFF0000}, 2, {0, 255}},
        {{0xFF000000, 0xFFFF0000}, 1, {127}},
        {{0xFFFF0000, 0xFFFF0000, 0xFFFF0000}, 2, {255, 255}},
    };
    for (const Case& c : cases)
    {
        auto src = MakeImage(int(c.row.size()), 1, c.row);
        auto dst = MakeImage(c.outWidth, 1, 0u);
        dst->StretchBlit(src.get(), Rect(0, 0, c.outWidth, 1), Rect(0, 0, int(c.row.size()), 1),
                         Rect(0, 0, c.outWidth, 1), kWhite, DrawMode::Normal, false);
        for (int x = 0; x < c.outWidth; ++x)
        {
            // Over transparent black: alpha 255, red * 255 >> 8.
            EXPECT_EQ(dst->GetPixel(x, 0), Argb(255, (c.expectedRed[size_t(x)] * 255) >> 8, 0, 0))
                << c.row.size() << " -> " << c.outWidth << " at " << x;
        }
    }
}

TEST(Stretch, ClippedPartMatchesUnclipped)
{
    std::vector<uint32_t> px;
    for (int i = 0; i < 25; ++i)
        px.push_back(Argb(255, uint32_t(i * 10), uint32_t(250 - i * 10), 128));
    auto src = MakeImage(5, 5, px);
    for (bool fast : {true, false})
    {
        auto whole = MakeImage(16, 16, 0xFF000000);
        auto part = MakeImage(16, 16, 0xFF000000);
        whole->StretchBlit(src.get(), Rect(0, 0, 15, 15), Rect(0, 0, 5, 5), Rect(0, 0, 16, 16), kWhite,
                           DrawMode::Normal, fast);
        // The clip covers x 6..14 and y 3..14. Inside it, the result must match the unclipped
        // stretch, so clipping may not shift the sampling grid.
        part->StretchBlit(src.get(), Rect(0, 0, 15, 15), Rect(0, 0, 5, 5), Rect(6, 3, 9, 12), kWhite,
                          DrawMode::Normal, fast);
        for (int y = 3; y < 15; ++y)
            for (int x = 6; x < 15; ++x)
                ASSERT_EQ(part->GetPixel(x, y), whole->GetPixel(x, y)) << fast << " " << x << "," << y;
        // (5, 5) is left of the clip and must stay black.
        EXPECT_EQ(part->GetPixel(5, 5), 0xFF000000u);
    }
}

// Source rectangles outside the source image draw nothing, for every kind of image draw.
TEST(SourceRect, OutsideTheImageDrawsNothing)
{
    auto src = MakeImage(8, 8, 0xFFFFFFFF);
    // In order: negative x, negative y, x + width = 9 > 8, width 9, zero width, and height 9.
    const Rect bad[] = {Rect(-1, 0, 4, 4), Rect(0, -1, 4, 4), Rect(5, 0, 4, 4),
                        Rect(0, 0, 9, 8),  Rect(0, 0, 0, 4),  Rect(0, 0, 8, 9)};
    for (const Rect& r : bad)
    {
        // The kinds cover: plain and flipped draws, nearest and filtered stretch through Graphics,
        // subpixel, rotated, and a direct StretchBlit.
        for (int kind = 0; kind < 7; ++kind)
        {
            auto dst = MakeImage(32, 32, 0xFF000000);
            Graphics g(dst.get());
            switch (kind)
            {
            case 0:
                g.DrawImage(src.get(), 2, 2, r);
                break;
            case 1:
                g.DrawImageFlipped(src.get(), 2, 2, r, true);
                break;
            case 2:
                g.SetNearestStretch(true);
                g.DrawImage(src.get(), Rect(0, 0, 20, 20), r);
                break;
            case 3:
                g.DrawImage(src.get(), Rect(0, 0, 20, 20), r);
                break;
            case 4:
                g.DrawImageSubpixel(src.get(), 1.5f, 1.5f, r);
                break;
            case 5:
                g.DrawImageRotated(src.get(), 4.0f, 4.0f, 0.3, 2.0f, 2.0f, r);
                break;
            case 6:
                dst->StretchBlit(src.get(), Rect(0, 0, 20, 20), r, Rect(0, 0, 32, 32), kWhite,
                                 DrawMode::Normal, true);
                break;
            }
            // The whole 32x32 destination must stay opaque black, so no kind may draw even a
            // clipped part of a bad rectangle.
            for (int i = 0; i < 32 * 32; ++i)
                ASSERT_EQ(dst->GetPixel(i % 32, i / 32), 0xFF000000u)
                    << "kind " << kind << " rect " << r.x << "," << r.y << "," << r.width << "," << r.height;
        }
    }
}

} // namespace
} // namespace Vexo
