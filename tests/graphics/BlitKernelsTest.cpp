// The vector blitter against the scalar reference: every row kernel over exhaustive blend
// inputs, and whole draws over random images, clips and odd widths, on every level this
// processor runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "framework/graphics/BlitKernels.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeBlend.h"
#include "framework/graphics/SurfaceBlit.h"
#include "graphics/GraphicsTestUtil.h"
#include "graphics/SurfaceTestUtil.h"

namespace Vexo
{
namespace
{

using Test::Argb;
using Test::MakeImage;

// Sets a level for one scope and puts the previous one back.
class LevelScope
{
public:
    // Remembers the current level before switching. The result of SetBlitLevel is checked because
    // a level the processor lacks is refused.
    explicit LevelScope(BlitLevel level) : previous(GetBlitLevel()) { EXPECT_TRUE(SetBlitLevel(level)); }
    // Restoring in the destructor stops a forced level from reaching later tests, even when an
    // ASSERT leaves the test early.
    ~LevelScope() { SetBlitLevel(previous); }
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;

private:
    BlitLevel previous;
};

// The scalar level is the reference, so only the other available levels are compared with it. On a
// processor with no vector level the list is empty and the loops that use it compare nothing.
std::vector<BlitLevel> VectorLevels()
{
    std::vector<BlitLevel> levels;
    for (BlitLevel level : AvailableBlitLevels())
        if (level != BlitLevel::Scalar)
            levels.push_back(level);
    return levels;
}

// The level is switched only long enough to fetch its kernel table. Callers keep using the
// returned reference after the previous level has been put back.
const BlitKernels& KernelsAt(BlitLevel level)
{
    LevelScope scope(level);
    return ActiveBlitKernels();
}

// [SECTION] Kernels over exhaustive inputs

// A row kernel applied to destination d with source s (both the same length).
using KernelCall = std::function<void(const BlitKernels&, uint32_t* d, const uint32_t* s, int n)>;

struct KernelCase
{
    const char* name;
    KernelCall call;
};

// Returns 31 cases: the four plain row kernels, the three modulated kernels for each of the six
// colours, and fillOver at six alphas plus three extreme colours.
std::vector<KernelCase> KernelCases()
{
    std::vector<KernelCase> cases = {
        {"overOpaque",
         [](const BlitKernels& k, uint32_t* d, const uint32_t* s, int n) { k.overOpaque(d, s, n); }},
        {"compositeOver",
         [](const BlitKernels& k, uint32_t* d, const uint32_t* s, int n) { k.compositeOver(d, s, n); }},
        {"addPlain",
         [](const BlitKernels& k, uint32_t* d, const uint32_t* s, int n) { k.addPlain(d, s, n); }},
        {"addAlpha",
         [](const BlitKernels& k, uint32_t* d, const uint32_t* s, int n) { k.addAlpha(d, s, n); }},
    };
    // Colours with extreme and ordinary factors, including a zero and a full channel.
    const BlitColor colors[] = {{255, 255, 255, 255}, {180, 200, 150, 255}, {1, 255, 0, 128},
                                {254, 0, 255, 1},     {128, 37, 211, 96},   {0, 255, 255, 255}};
    for (const BlitColor& c : colors)
    {
        cases.push_back({"compositeOverModulated", [c](const BlitKernels& k, uint32_t* d, const uint32_t* s,
                                                       int n) { k.compositeOverModulated(d, s, n, c); }});
        cases.push_back({"addModulated", [c](const BlitKernels& k, uint32_t* d, const uint32_t* s, int n)
                         { k.addModulated(d, s, n, c); }});
        cases.push_back({"addAlphaModulated", [c](const BlitKernels& k, uint32_t* d, const uint32_t* s, int n)
                         { k.addAlphaModulated(d, s, n, c); }});
    }
    // The fill reads only the destination; the source's first pixel is its colour.
    for (uint32_t alpha : {1u, 2u, 100u, 128u, 200u, 254u})
        cases.push_back({"fillOver", [alpha](const BlitKernels& k, uint32_t* d, const uint32_t*, int n)
                         { k.fillOver(d, n, Argb(alpha, 40, 90, 200)); }});
    // Alphas just above zero, just below full and just below half, each with extreme channel
    // values.
    for (uint32_t argb : {0x01FFFFFFu, 0xFE000000u, 0x7FFF00FFu})
        cases.push_back({"fillOver extreme", [argb](const BlitKernels& k, uint32_t* d, const uint32_t*, int n)
                         { k.fillOver(d, n, argb); }});
    return cases;
}

// Every source alpha x destination alpha pair with random colours, then every pair of colour
// values (the same in all three channels, and spread over them) under a set of alphas.
void MakeExhaustiveInputs(std::vector<uint32_t>& s, std::vector<uint32_t>& d)
{
    // A fixed seed makes the inputs, and so any failure message, the same on every run.
    std::mt19937 rng(24);
    s.clear();
    d.clear();
    // First block: 65536 pairs, one for every source alpha with every destination alpha.
    for (uint32_t sa = 0; sa < 256; ++sa)
        for (uint32_t da = 0; da < 256; ++da)
        {
            s.push_back((sa << 24) | (rng() & 0xFFFFFF));
            d.push_back((da << 24) | (rng() & 0xFFFFFF));
        }
    const uint32_t alphas[] = {0, 1, 2, 127, 128, 254, 255};
    // Two pairs for each (sc, dc). The first is grey, with alphas picked from the table so they
    // vary. The second spreads the channels and uses the complementary alphas. For example, sc 1
    // and dc 2 give a source alpha of alphas[3] = 127 and a destination alpha of alphas[5] = 254,
    // then 128 and 1 in the second pair. In total the inputs hold 327680 pixels.
    for (uint32_t sc = 0; sc < 256; ++sc)
        for (uint32_t dc = 0; dc < 256; ++dc)
        {
            const uint32_t sa = alphas[(sc + dc) % 7];
            const uint32_t da = alphas[(sc * 3 + dc) % 7];
            s.push_back(Argb(sa, sc, sc, sc));
            d.push_back(Argb(da, dc, dc, dc));
            s.push_back(Argb(255 - sa, sc, 255 - sc, sc ^ 0x5A));
            d.push_back(Argb(255 - da, 255 - dc, dc, dc ^ 0xA5));
        }
    // Whole vectors of an opaque source, and of an opaque destination, which kernels may treat
    // on their own: every pair of colour values again.
    for (uint32_t sc = 0; sc < 256; ++sc)
        for (uint32_t dc = 0; dc < 256; ++dc)
        {
            s.push_back(Argb(255, sc, 255 - sc, sc ^ 0x5A));
            d.push_back(Argb(alphas[(sc + dc) % 7], dc, dc ^ 0xA5, 255 - dc));
        }
    for (uint32_t sc = 0; sc < 256; ++sc)
        for (uint32_t dc = 0; dc < 256; ++dc)
        {
            s.push_back(Argb(alphas[(sc * 5 + dc) % 7], sc ^ 0x3C, sc, 255 - sc));
            d.push_back(Argb(255, 255 - dc, dc ^ 0x66, dc));
        }
}

// For each vector level and kernel, the scalar and vector kernels run over separate copies of the
// same destination. The whole arrays are then compared, including the pixels outside the run, and
// only the first mismatch is reported with its inputs.
TEST(BlitKernels, VectorKernelsEqualScalarOverAllBlendInputs)
{
    const std::vector<BlitLevel> levels = VectorLevels();
    if (levels.empty())
        GTEST_SKIP() << "no vector level on this processor";
    std::vector<uint32_t> s, d;
    MakeExhaustiveInputs(s, d);
    const BlitKernels& scalar = KernelsAt(BlitLevel::Scalar);
    for (BlitLevel level : levels)
    {
        const BlitKernels& vector = KernelsAt(level);
        for (const KernelCase& c : KernelCases())
        {
            // Start one pixel in, and stop short of a whole vector, so that both the unaligned
            // rows and the partial last vector are exercised.
            const int n = int(s.size()) - 3;
            std::vector<uint32_t> expected = d, actual = d;
            c.call(scalar, expected.data() + 1, s.data() + 1, n);
            c.call(vector, actual.data() + 1, s.data() + 1, n);
            size_t mismatches = 0, first = 0;
            for (size_t i = 0; i < expected.size(); ++i)
                if (expected[i] != actual[i] && mismatches++ == 0)
                    first = i;
            EXPECT_EQ(mismatches, 0u)
                << BlitLevelName(level) << " " << c.name << ": first at s=" << std::hex << s[first]
                << " d=" << d[first] << " expected " << expected[first] << " got " << actual[first];
        }
    }
}

// Every run length up to a few vectors, at every start offset within a vector: the tail
// copies must leave the pixels after the run alone.
TEST(BlitKernels, ShortRunsTouchOnlyTheirPixels)
{
    // 96 random pixels. An offset of up to 7 plus a length of up to 67 reaches at most index 73,
    // so at least 22 pixels after every run are compared with the scalar result. Length 0 is
    // included.
    std::mt19937 rng(7);
    std::vector<uint32_t> s(96), d(96);
    for (size_t i = 0; i < s.size(); ++i)
    {
        s[i] = rng();
        d[i] = rng();
    }
    const BlitKernels& scalar = KernelsAt(BlitLevel::Scalar);
    for (BlitLevel level : VectorLevels())
    {
        const BlitKernels& vector = KernelsAt(level);
        for (const KernelCase& c : KernelCases())
            for (int offset = 0; offset < 8; ++offset)
                for (int n = 0; n <= 67; ++n)
                {
                    std::vector<uint32_t> expected = d, actual = d;
                    c.call(scalar, expected.data() + offset, s.data() + offset, n);
                    c.call(vector, actual.data() + offset, s.data() + offset, n);
                    // ASSERT stops at the first run that differs, naming its level, kernel, offset
                    // and length.
                    ASSERT_EQ(expected, actual)
                        << BlitLevelName(level) << " " << c.name << " offset " << offset << " length " << n;
                }
    }
}

// The available levels start with Scalar and end with BestBlitLevel. Every one can be forced and
// the scope restores the previous level. Only Sse2 and Avx2 are tried as levels absent from the
// list; each must be refused without changing the current level.
TEST(BlitKernels, LevelsCanBeForcedAndUnknownOnesAreRefused)
{
    const std::vector<BlitLevel> levels = AvailableBlitLevels();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), BlitLevel::Scalar);
    EXPECT_EQ(levels.back(), BestBlitLevel());
    const BlitLevel before = GetBlitLevel();
    for (BlitLevel level : levels)
    {
        LevelScope scope(level);
        EXPECT_EQ(GetBlitLevel(), level);
    }
    EXPECT_EQ(GetBlitLevel(), before);
    for (BlitLevel level : {BlitLevel::Sse2, BlitLevel::Avx2})
        if (std::find(levels.begin(), levels.end(), level) == levels.end())
        {
            EXPECT_FALSE(SetBlitLevel(level));
            EXPECT_EQ(GetBlitLevel(), before);
        }
}

// [SECTION] Whole draws over random images

// Random pixels in runs of one alpha class (transparent, translucent, opaque), as sprites have.
std::vector<uint32_t> RandomPixels(std::mt19937& rng, int w, int h, bool withAlpha)
{
    // Pixels come in runs of 1 to 12 that share one alpha class. Without alpha every pixel is
    // opaque (kind 2). Translucent alphas are 1 to 254, so they never fall into one of the other
    // two classes.
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    size_t i = 0;
    while (i < px.size())
    {
        const uint32_t kind = withAlpha ? rng() % 3 : 2;
        const size_t run = 1 + rng() % 12;
        // Checking `i < px.size()` cuts the last run short at the end of the image.
        for (size_t k = 0; k < run && i < px.size(); ++k, ++i)
        {
            const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 1 + rng() % 254 : 255;
            px[i] = (alpha << 24) | (rng() & 0xFFFFFF);
        }
    }
    return px;
}

// Few enough distinct pixels for the palette form, keeping each pixel's alpha class.
void Quantise(std::vector<uint32_t>& px)
{
    for (uint32_t& p : px)
    {
        const uint32_t a = p >> 24;
        // Alphas 0 and 255 are kept. Any other alpha becomes one of 0x21, 0x61, 0xA1 or 0xE1, all
        // strictly translucent, so the class survives; for example 0x90 becomes 0xA1. Each colour
        // keeps only the top bit of each channel over fixed low bits, so 0x123456 becomes
        // 0x3F1F07. That leaves at most 8 colours x 6 alphas = 48 distinct pixels.
        const uint32_t alpha = (a == 0 || a == 255) ? a : (a & 0xC0) | 0x21;
        p = (alpha << 24) | (p & 0x808080) | 0x3F1F07;
    }
}

// A random source image (see RandomPixels), in palette form if asked (quantised first).
std::unique_ptr<MemoryImage> RandomSource(std::mt19937& rng, int w, int h, bool withAlpha, bool palette)
{
    std::vector<uint32_t> px = RandomPixels(rng, w, h, withAlpha);
    if (palette)
        Quantise(px);
    auto image = MakeImage(w, h, px);
    if (palette)
    {
        EXPECT_TRUE(image->ConvertToPalette());
    }
    return image;
}

// The whole destination after `draw` at the given level.
std::vector<uint32_t> DrawAt(BlitLevel level, const std::vector<uint32_t>& destPixels, int w, int h,
                             const std::function<void(MemoryImage&)>& draw)
{
    // Each call builds a new destination from the same pixels, so the scalar and vector draws
    // start from identical images. The level applies only while the draw runs.
    LevelScope scope(level);
    auto dest = MakeImage(w, h, destPixels);
    draw(*dest);
    return std::vector<uint32_t>(dest->GetBits(), dest->GetBits() + size_t(w) * size_t(h));
}

struct DrawCase
{
    const char* name;
    bool destAlpha;   // destination with alpha (general path) or opaque (fast path)
    bool sourceAlpha; // source with translucent and transparent pixels
    bool palette;     // source in palette form
    Color color;
    DrawMode mode;
};

// Normal and additive draws, white and coloured, from plain and palette sources onto opaque and
// alpha destinations.
const DrawCase kDrawCases[] = {
    {"normal fast", false, true, false, Color::White(), DrawMode::Normal},
    {"normal general", true, true, false, Color::White(), DrawMode::Normal},
    {"normal general palette", true, true, true, Color::White(), DrawMode::Normal},
    {"normal fast palette", false, true, true, Color::White(), DrawMode::Normal},
    {"modulated", false, true, false, Color(200, 150, 255, 180), DrawMode::Normal},
    {"modulated onto alpha", true, true, false, Color(13, 255, 0, 77), DrawMode::Normal},
    {"modulated palette", true, true, true, Color(90, 90, 250, 254), DrawMode::Normal},
    {"additive plain", false, false, false, Color::White(), DrawMode::Additive},
    {"additive alpha", true, true, false, Color::White(), DrawMode::Additive},
    {"additive modulated", false, false, false, Color(255, 180, 60, 200), DrawMode::Additive},
    {"additive alpha modulated", true, true, true, Color(255, 180, 60, 200), DrawMode::Additive},
};

// 11 cases x 24 trials. Widths of 1 to 67 include many that are not a whole number of vectors. The
// source rectangle starts at -4 to 4, and positions run from -10 to 69 across and -10 to 19 down.
// Draws are therefore clipped on every side, and some miss the destination entirely.
TEST(BlitKernels, RandomBlitsEqualScalar)
{
    std::mt19937 rng(2024);
    for (const DrawCase& c : kDrawCases)
        for (int trial = 0; trial < 24; ++trial)
        {
            const int dw = 1 + int(rng() % 67), dh = 1 + int(rng() % 20);
            const int sw = 1 + int(rng() % 67), sh = 1 + int(rng() % 20);
            const std::vector<uint32_t> destPixels = RandomPixels(rng, dw, dh, c.destAlpha);
            const auto src = RandomSource(rng, sw, sh, c.sourceAlpha, c.palette);
            // Source rectangles and positions partly outside both images.
            const Rect srcRect(int(rng() % 9) - 4, int(rng() % 9) - 4, 1 + int(rng() % 70),
                               1 + int(rng() % 24));
            const int x = int(rng() % 80) - 10, y = int(rng() % 30) - 10;
            // Captured by reference, the trial's values give the scalar draw and every vector draw
            // exactly the same call.
            const auto draw = [&](MemoryImage& dest)
            { dest.Blit(src.get(), x, y, srcRect, c.color, c.mode); };
            const std::vector<uint32_t> expected = DrawAt(BlitLevel::Scalar, destPixels, dw, dh, draw);
            for (BlitLevel level : VectorLevels())
                ASSERT_EQ(DrawAt(level, destPixels, dw, dh, draw), expected)
                    << BlitLevelName(level) << " " << c.name << " trial " << trial;
        }
}

// 60 trials. The rectangle starts at -5 to 14 across and -3 to 6 down, and its width or height may
// be zero. Even trials use an alpha destination and odd ones an opaque destination. All four
// colour components are random.
TEST(BlitKernels, RandomFillsEqualScalar)
{
    std::mt19937 rng(99);
    for (int trial = 0; trial < 60; ++trial)
    {
        const int w = 1 + int(rng() % 67), h = 1 + int(rng() % 12);
        const std::vector<uint32_t> destPixels = RandomPixels(rng, w, h, trial % 2 == 0);
        const Color color(int(rng() % 256), int(rng() % 256), int(rng() % 256), int(rng() % 256));
        const Rect r(int(rng() % 20) - 5, int(rng() % 10) - 3, int(rng() % 70), int(rng() % 14));
        const auto draw = [&](MemoryImage& dest) { dest.FillRect(r, color, DrawMode::Normal); };
        const std::vector<uint32_t> expected = DrawAt(BlitLevel::Scalar, destPixels, w, h, draw);
        for (BlitLevel level : VectorLevels())
            ASSERT_EQ(DrawAt(level, destPixels, w, h, draw), expected)
                << BlitLevelName(level) << " trial " << trial;
    }
}

// Both sampling modes and both source forms, with 24 trials each. The colour alternates between
// white and a modulating colour.
TEST(BlitKernels, RandomStretchesEqualScalar)
{
    std::mt19937 rng(5);
    const Color colors[] = {Color::White(), Color(200, 150, 255, 180)};
    for (bool fast : {true, false})
        for (bool palette : {false, true})
            for (int trial = 0; trial < 24; ++trial)
            {
                const int dw = 1 + int(rng() % 67), dh = 1 + int(rng() % 40);
                const int sw = 1 + int(rng() % 40), sh = 1 + int(rng() % 40);
                const std::vector<uint32_t> destPixels = RandomPixels(rng, dw, dh, trial % 2 == 0);
                const auto src = RandomSource(rng, sw, sh, true, palette);
                // From shrinking to a single pixel to enlarging four times, clipped on any side.
                const Rect srcRect(0, 0, sw, sh);
                // A width of 1 to 4 * sw: for sw = 10 that is 1 to 40, shrinking a 10-wide source
                // to a single column or enlarging it four times.
                const Rect destRect(int(rng() % 20) - 10, int(rng() % 20) - 10, 1 + int(rng() % (4 * sw)),
                                    1 + int(rng() % (4 * sh)));
                // The clip starts inside the destination but may have zero width or height, or
                // reach past the edges.
                const Rect clip(int(rng() % 10), int(rng() % 10), int(rng() % 70), int(rng() % 45));
                const Color color = colors[trial % 2];
                const auto draw = [&](MemoryImage& dest)
                { dest.StretchBlit(src.get(), destRect, srcRect, clip, color, DrawMode::Normal, fast); };
                const std::vector<uint32_t> expected = DrawAt(BlitLevel::Scalar, destPixels, dw, dh, draw);
                for (BlitLevel level : VectorLevels())
                    ASSERT_EQ(DrawAt(level, destPixels, dw, dh, draw), expected)
                        << BlitLevelName(level) << (fast ? " nearest" : " filtered")
                        << (palette ? " palette" : "") << " trial " << trial;
            }
}

// Sub-pixel draws over a destination whose rows hold every alpha, at a table of fractional
// offsets: every partial coverage meets every destination alpha.
TEST(BlitKernels, SubpixelCoverageOverEveryDestinationAlpha)
{
    // Row y of the destination has alpha y, so the 256 rows cover every destination alpha, each
    // with random colours. The source is one pixel larger each way than the 61 x 256 destination
    // rectangle.
    std::mt19937 rng(8);
    const int w = 61, h = 256;
    std::vector<uint32_t> destPixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            destPixels[size_t(y) * w + size_t(x)] = (uint32_t(y) << 24) | (rng() & 0xFFFFFF);
    auto src = MakeImage(w + 1, h + 1, RandomPixels(rng, w + 1, h + 1, true));
    // No shift, half a pixel, uneven fractions, almost a whole pixel, and negative shifts.
    const float offsets[][2] = {
        {0.0f, 0.0f}, {0.5f, 0.5f}, {0.13f, 0.77f}, {0.999f, 0.001f}, {-0.25f, -0.6f}};
    for (const auto& at : offsets)
    {
        const auto draw = [&](MemoryImage& dest)
        {
            dest.BlitSubpixel(src.get(), at[0], at[1], Rect(0, 0, w + 1, h + 1), Rect(0, 0, w, h),
                              Color::White(), DrawMode::Normal);
        };
        const std::vector<uint32_t> expected = DrawAt(BlitLevel::Scalar, destPixels, w, h, draw);
        for (BlitLevel level : VectorLevels())
            ASSERT_EQ(DrawAt(level, destPixels, w, h, draw), expected)
                << BlitLevelName(level) << " at " << at[0] << ", " << at[1];
    }
}

// 90 trials. Every third trial has no source alpha, every seventh (trial % 7 == 6) is additive,
// and the colour cycles through white, white and a modulating colour. The source rectangle starts
// at 0 or 1 and is one pixel smaller than the source.
TEST(BlitKernels, RandomRotationsEqualScalar)
{
    std::mt19937 rng(31);
    const Color colors[] = {Color::White(), Color::White(), Color(200, 150, 255, 180)};
    for (int trial = 0; trial < 90; ++trial)
    {
        const int dw = 1 + int(rng() % 67), dh = 1 + int(rng() % 50);
        const int sw = 2 + int(rng() % 40), sh = 2 + int(rng() % 40);
        const std::vector<uint32_t> destPixels = RandomPixels(rng, dw, dh, trial % 2 == 0);
        auto src = MakeImage(sw, sh, RandomPixels(rng, sw, sh, trial % 3 != 0));
        const Rect srcRect(int(rng() % 2), int(rng() % 2), sw - 1, sh - 1);
        const Rect clip(int(rng() % 10) - 2, int(rng() % 10) - 2, int(rng() % 70), int(rng() % 55));
        // Positions in hundredths: x runs from -10.00 to 49.99 and y from -10.00 to 29.99.
        const float x = float(int(rng() % 6000) - 1000) / 100.0f;
        const float y = float(int(rng() % 4000) - 1000) / 100.0f;
        // Whole turns, right angles and none at all (the sub-pixel draw) among random angles.
        const double angles[] = {0.0, std::numbers::pi / 2, -std::numbers::pi, 0.3, -2.1};
        // Trials 0, 3, 6 and so on cycle through the five fixed angles. The others take a random
        // angle from 0 to 6.2831 radians, just under a full turn.
        const double angle =
            trial % 3 == 0 ? angles[size_t(trial / 3) % 5] : double(int(rng() % 62832)) / 10000.0;
        // Whole-pixel rotation centres from 0 to 39.
        const float cx = float(rng() % 40), cy = float(rng() % 40);
        const Color color = colors[size_t(trial) % 3];
        const DrawMode mode = trial % 7 == 6 ? DrawMode::Additive : DrawMode::Normal;
        const auto draw = [&](MemoryImage& dest)
        { dest.BlitRotated(src.get(), x, y, srcRect, clip, color, mode, angle, cx, cy); };
        const std::vector<uint32_t> expected = DrawAt(BlitLevel::Scalar, destPixels, dw, dh, draw);
        for (BlitLevel level : VectorLevels())
            ASSERT_EQ(DrawAt(level, destPixels, dw, dh, draw), expected)
                << BlitLevelName(level) << " trial " << trial << " angle " << angle;
    }
}

// [SECTION] Display surfaces

NativeDisplay DisplayOf(int bits, uint32_t r, uint32_t g, uint32_t b)
{
    NativeDisplay d;
    d.SetPixelFormat(bits, r, g, b);
    return d;
}

// Every channel value of the destination (16 bits: every 23rd pixel, which meets them all;
// 32 bits: all three channels alike) under every source alpha, against the scalar surface
// blends, in the formats the kernels take: the normal blend (32 bits also with colours), and
// the additive one white and with two colours.
TEST(BlitKernels, SurfaceKernelsEqualScalarOverAllInputs)
{
    std::mt19937 rng(16);
    struct Format
    {
        const char* name;
        NativeDisplay display;
    } formats[] = {
        {"5-6-5", DisplayOf(16, 0xF800, 0x07E0, 0x1F)},
        {"5-5-5", DisplayOf(16, 0x7C00, 0x03E0, 0x1F)},
        {"4-4-4", DisplayOf(16, 0x0F00, 0x00F0, 0x0F)},
        {"8-8-8", DisplayOf(32, 0xFF0000, 0xFF00, 0xFF)},
        {"8-8-8 BGR", DisplayOf(32, 0xFF, 0xFF00, 0xFF0000)},
    };
    // Per-channel factor triples for the additive blend: all three at 256, then mixes of zero,
    // small and full values.
    const uint32_t factors[][3] = {{256, 256, 256}, {200, 0, 255}, {1, 128, 77}};
    for (BlitLevel level : VectorLevels())
    {
        const BlitKernels& k = KernelsAt(level);
        for (const Format& format : formats)
        {
            const NativeBlend::Format f = NativeBlend::Describe(format.display);
            const bool wide = format.display.GetBitsPerPixel() == 32;
            std::vector<uint32_t> s, d;
            // For 16 bits the destination steps by 23 through 0 to 65527, giving 2850 values; with
            // 255 alphas that is 726750 pixels. For 32 bits it is 256 x 255 = 65280 pixels. Alpha
            // starts at 1.
            for (uint32_t a = 1; a < 256; ++a)
                for (uint32_t v = 0; v < (wide ? 256u : 65536u); v += wide ? 1 : 23)
                {
                    // Premultiplied-looking colour bits below the alpha; any bits do for the kernel.
                    s.push_back((a << 24) | (rng() & f.colorMask));
                    // A 32-bit destination repeats v in all three low bytes, so 0x37 becomes
                    // 0x373737 under a random top byte. A 16-bit destination is v itself.
                    d.push_back(wide ? (rng() & 0xFF000000) | v * 0x010101 : v);
                }
            // The 16-bit kernels take the three channel masks as 16-bit values.
            const uint16_t masks[3] = {uint16_t(f.mask[0]), uint16_t(f.mask[1]), uint16_t(f.mask[2])};
            // A partial last vector: the last pixel stays out.
            const int n = int(d.size()) - 1;
            // Computes the expected pixels one at a time with the scalar blend, cutting them to 16
            // bits for narrow formats. The last pixel is then put back, because the kernels only
            // get n = size - 1. The wide kernel runs in place on a 32-bit copy; the narrow kernel
            // runs on a 16-bit copy that is widened again. Only the first mismatch is reported.
            const auto compare = [&](const char* what, auto scalar, auto wideKernel, auto narrowKernel)
            {
                std::vector<uint32_t> expected(d.size());
                for (size_t i = 0; i < d.size(); ++i)
                    expected[i] = wide ? scalar(d[i], s[i]) : uint16_t(scalar(d[i], s[i]));
                expected.back() = d.back();
                std::vector<uint32_t> actual = d;
                if (wide)
                    wideKernel(actual.data());
                else
                {
                    std::vector<uint16_t> d16(d.begin(), d.end());
                    narrowKernel(d16.data());
                    actual.assign(d16.begin(), d16.end());
                }
                size_t mismatches = 0, first = 0;
                for (size_t i = 0; i < d.size(); ++i)
                    if (expected[i] != actual[i] && mismatches++ == 0)
                        first = i;
                EXPECT_EQ(mismatches, 0u) << BlitLevelName(level) << " " << format.name << " " << what
                                          << ": first at S=" << std::hex << s[first] << " d=" << d[first]
                                          << " expected " << expected[first] << " got " << actual[first];
            };
            compare(
                "over", [&](uint32_t dp, uint32_t sp) { return NativeBlend::Over(dp, sp, f); },
                [&](uint32_t* out) { k.surfaceOver32(out, s.data(), n); },
                [&](uint16_t* out) { k.surfaceOver16(out, s.data(), n, masks); });
            for (const auto& factor : factors)
            {
                // Each channel's factor goes into the byte its shift points to; for example, a
                // shift of 16 puts it in kPerByte[2]. Narrow formats leave the array at zero and
                // pass the shifts and factors directly.
                uint32_t kPerByte[3] = {};
                if (wide)
                    for (int i = 0; i < 3; ++i)
                        kPerByte[f.shift[i] / 8] = factor[i];
                compare(
                    "add", [&](uint32_t dp, uint32_t sp) { return NativeBlend::Add(dp, sp, factor, f); },
                    [&](uint32_t* out) { k.surfaceAdd32(out, s.data(), n, kPerByte); },
                    [&](uint16_t* out) { k.surfaceAdd16(out, s.data(), n, masks, f.shift, factor); });
            }
            // The modulated blend, 32 bits only: colours at full and partial alpha, with the colour
            // factors k = cC * cA / 255.
            const uint32_t colours[][4] = {
                {255, 255, 0, 128}, {200, 255, 120, 30}, {1, 255, 255, 255}, {254, 7, 255, 0}};
            for (const auto& c : colours)
            {
                // Leaving the loop at once means 16-bit formats are tested only with over and add.
                if (!wide)
                    break;
                // Each colour channel is scaled by the alpha in c[0]. For {200, 255, 120, 30} that
                // gives 255 * 200 / 255 = 200, 120 * 200 / 255 = 94 and 30 * 200 / 255 = 23, with
                // integer division.
                const uint32_t factor[3] = {c[1] * c[0] / 255, c[2] * c[0] / 255, c[3] * c[0] / 255};
                uint32_t kPerByte[3] = {};
                for (int i = 0; i < 3; ++i)
                    kPerByte[f.shift[i] / 8] = factor[i];
                // The narrow kernel passed here does nothing. compare only runs the wide branch,
                // because the loop stops for 16-bit formats.
                compare(
                    "over modulated",
                    [&](uint32_t dp, uint32_t sp)
                    { return NativeBlend::OverModulated(dp, sp, c[0], factor, f); },
                    [&](uint32_t* out) { k.surfaceOverModulated32(out, s.data(), n, c[0], kPerByte); },
                    [](uint16_t*) {});
            }
        }
    }
}

// Copies the starting pixels into a test surface, draws through its view, and returns the pixels
// afterwards. The view is pointed at the copied vector's storage because assigning `data` can
// reallocate it, away from the buffer the view was made with.
template <typename Pixel>
std::vector<Pixel> SurfaceDrawAt(BlitLevel level, const std::vector<Pixel>& start, int w, int h,
                                 const std::function<void(const SurfacePixels&)>& draw)
{
    LevelScope scope(level);
    Test::TestSurface<Pixel> surface(w, h, 0);
    surface.data = start;
    surface.view.pixels = reinterpret_cast<uint8_t*>(surface.data.data());
    draw(surface.view);
    return surface.data;
}

// 2 depths x 2 source forms x 48 trials. For 32 bits, every third trial uses the swapped channel
// masks. Trials 0 to 5 give white, then the colour, then the three-argument colour, each normal
// and additive. Trials 6 to 11 repeat them mirrored, so every twelve trials meet all combinations.
TEST(BlitKernels, RandomSurfaceBlitsEqualScalar)
{
    std::mt19937 rng(565);
    for (int bits : {16, 32})
        for (bool palette : {false, true})
            for (int trial = 0; trial < 48; ++trial)
            {
                const NativeDisplay display = bits == 16
                                                  ? DisplayOf(16, 0xF800, 0x07E0, 0x1F)
                                                  : (trial % 3 == 0 ? DisplayOf(32, 0xFF, 0xFF00, 0xFF0000)
                                                                    : DisplayOf(32, 0xFF0000, 0xFF00, 0xFF));
                const int dw = 1 + int(rng() % 67), dh = 1 + int(rng() % 20);
                const int sw = 1 + int(rng() % 67), sh = 1 + int(rng() % 20);
                const auto src = RandomSource(rng, sw, sh, true, palette);
                const Rect srcRect(int(rng() % 5) - 2, int(rng() % 5) - 2, 1 + int(rng() % 70),
                                   1 + int(rng() % 24));
                const int x = int(rng() % 80) - 10, y = int(rng() % 30) - 10;
                // Normal and additive, white and with a colour (at full alpha too), plain and
                // mirrored.
                const Color colors[] = {Color::White(), Color(255, 120, 30, 200), Color(90, 255, 200)};
                const Color color = colors[trial % 6 / 2];
                const bool additive = trial % 2 == 1;
                const bool mirrored = trial % 12 >= 6;
                const auto draw = [&](const SurfacePixels& view)
                {
                    if (additive && mirrored)
                        Surface::AdditiveBlitFlipped(display, view, *src, x, y, srcRect, color);
                    else if (additive)
                        Surface::AdditiveBlit(display, view, *src, x, y, srcRect, color);
                    else if (mirrored)
                        Surface::NormalBlitFlipped(display, view, *src, x, y, srcRect, color);
                    else
                        Surface::NormalBlit(display, view, *src, x, y, srcRect, color);
                };
                // A templated lambda has to be called with its Pixel argument spelled out, as
                // below. Its random start pixels come from rng and are cut to 16 bits for
                // uint16_t.
                const auto check = [&]<typename Pixel>()
                {
                    std::vector<Pixel> start(size_t(dw) * size_t(dh));
                    for (Pixel& p : start)
                        p = Pixel(rng());
                    const std::vector<Pixel> expected =
                        SurfaceDrawAt<Pixel>(BlitLevel::Scalar, start, dw, dh, draw);
                    for (BlitLevel level : VectorLevels())
                        ASSERT_EQ(SurfaceDrawAt<Pixel>(level, start, dw, dh, draw), expected)
                            << BlitLevelName(level) << " " << bits << " bits" << (palette ? " palette" : "")
                            << (mirrored ? " mirrored" : "") << " trial " << trial;
                };
                if (bits == 16)
                    check.template operator()<uint16_t>();
                else
                    check.template operator()<uint32_t>();
            }
}

// Every channel value of a 32-bit destination (two rows: all channels alike, and spread over
// them, with any top byte) under every fill alpha, blended and additive, against the scalar
// fills; a 16-bit surface, which keeps the scalar fill, alongside.
TEST(BlitKernels, SurfaceFillsEqualScalarOverAllAlphas)
{
    std::mt19937 rng(31);
    const NativeDisplay displays[] = {DisplayOf(32, 0xFF0000, 0xFF00, 0xFF),
                                      DisplayOf(32, 0xFF, 0xFF00, 0xFF0000),
                                      DisplayOf(16, 0xF800, 0x07E0, 0x1F)};
    // Since x & 0xFF wraps after 255, the filled columns 1 to 257 meet every channel value from 0
    // to 255.
    constexpr int kW = 259, kH = 2;
    std::vector<uint32_t> start(size_t(kW) * kH);
    for (int x = 0; x < kW; ++x)
    {
        const uint32_t v = uint32_t(x) & 0xFF;
        start[size_t(x)] = (rng() & 0xFF000000) | v * 0x010101;
        // In the second row the three bytes hold 255 - v, v ^ 0x5A and v, so the channels differ
        // within one pixel.
        start[size_t(kW + x)] = (rng() & 0xFF000000) | (255 - v) << 16 | (v ^ 0x5A) << 8 | v;
    }
    // 3 displays x 256 alphas (zero included) x 2 colours x 2 modes, each compared at every vector
    // level.
    for (const NativeDisplay& display : displays)
        for (uint32_t alpha = 0; alpha < 256; ++alpha)
            for (const Color& color : {Color(40, 200, 255, int(alpha)), Color(255, 0, 129, int(alpha))})
                for (bool additive : {false, true})
                {
                    // The first and last columns stay outside.
                    const auto draw = [&](const SurfacePixels& view)
                    {
                        const Rect r(1, 0, kW - 2, kH);
                        if (additive)
                            Surface::AdditiveFillRect(display, view, r, color);
                        else
                            Surface::NormalFillRect(display, view, r, color);
                    };
                    const auto check = [&]<typename Pixel>()
                    {
                        // For the 16-bit display, each 32-bit start value is cut to its low 16
                        // bits.
                        const std::vector<Pixel> before(start.begin(), start.end());
                        const std::vector<Pixel> expected =
                            SurfaceDrawAt<Pixel>(BlitLevel::Scalar, before, kW, kH, draw);
                        for (BlitLevel level : VectorLevels())
                            ASSERT_EQ(SurfaceDrawAt<Pixel>(level, before, kW, kH, draw), expected)
                                << BlitLevelName(level) << " " << display.GetBitsPerPixel() << " bits alpha "
                                << alpha << (additive ? " additive" : " normal");
                    };
                    if (display.GetBitsPerPixel() == 16)
                        check.template operator()<uint16_t>();
                    else
                        check.template operator()<uint32_t>();
                }
}

} // namespace
} // namespace Vexo
