// A stretched draw cut by a clip must equal the same part of the unclipped draw, pixel for
// pixel, on memory images and on 16-bit and 32-bit surfaces, nearest and filtered, mirrored
// or not. Random sizes make the sampling positions land on every kind of fraction.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SurfaceBlit.h"
#include "graphics/GraphicsTestUtil.h"
#include "graphics/SurfaceTestUtil.h"

namespace Vexo
{
namespace
{

using Test::Argb;
using Test::MakeImage;
using Test::TestSurface;

constexpr int kTarget = 24; // side of the clipped draw's destination
constexpr int kDraws = 2000;

struct StretchCase
{
    Rect dest, source, clip;
    bool fast = true;
    bool mirrored = false;
    Color color = Color::White();
    DrawMode mode = DrawMode::Normal;

    std::string Describe() const
    {
        auto r = [](const Rect& x)
        {
            return "(" + std::to_string(x.x) + "," + std::to_string(x.y) + "," + std::to_string(x.width) +
                   "," + std::to_string(x.height) + ")";
        };
        return "dest " + r(dest) + " source " + r(source) + " clip " + r(clip) +
               (fast ? " nearest" : " filtered") + (mirrored ? " mirrored" : "") +
               (color.IsOpaqueWhite() ? "" : " modulated") + (mode == DrawMode::Additive ? " additive" : "");
    }
};

class StretchCases
{
public:
    explicit StretchCases(uint32_t seed) : rng(seed) {}

    // A source with opaque, transparent and translucent pixels.
    std::unique_ptr<MemoryImage> Source(int w, int h)
    {
        std::vector<uint32_t> px(size_t(w) * size_t(h));
        for (uint32_t& p : px)
        {
            const int kind = Int(0, 3);
            const uint32_t a = kind == 0 ? 0 : kind == 1 ? uint32_t(Int(1, 254)) : 255;
            p = Argb(a, uint32_t(Int(0, 255)), uint32_t(Int(0, 255)), uint32_t(Int(0, 255)));
        }
        return MakeImage(w, h, px);
    }

    StretchCase Next(int sourceWidth, int sourceHeight, bool withMirror, bool withColour)
    {
        StretchCase c;
        const int sx = Int(0, sourceWidth - 1);
        const int sy = Int(0, sourceHeight - 1);
        c.source = Rect(sx, sy, Int(1, sourceWidth - sx), Int(1, sourceHeight - sy));
        // Shrinking and enlarging, partly off the destination on any side. Every other draw
        // is a whole multiple of the source, where sampled positions fall exactly on pixel
        // boundaries.
        const bool multiple = Int(0, 1) == 1;
        const int dw = multiple ? c.source.width * Int(1, 40 / c.source.width + 1) : Int(1, 40);
        const int dh = multiple ? c.source.height * Int(1, 40 / c.source.height + 1) : Int(1, 40);
        c.dest = Rect(Int(-dw + 1, kTarget - 1), Int(-dh + 1, kTarget - 1), dw, dh);
        const int cx = Int(0, kTarget - 1);
        const int cy = Int(0, kTarget - 1);
        c.clip = Rect(cx, cy, Int(1, kTarget - cx), Int(1, kTarget - cy));
        c.fast = Int(0, 1) == 1;
        c.mirrored = withMirror && Int(0, 1) == 1;
        if (withColour && Int(0, 2) == 0)
            c.color = Color(Int(0, 255), Int(0, 255), Int(0, 255), Int(1, 255));
        c.mode = withColour && Int(0, 2) == 0 ? DrawMode::Additive : DrawMode::Normal;
        return c;
    }

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

private:
    std::mt19937 rng;
};

// The whole draw goes into an image of exactly the destination size, so nothing is clipped.
TEST(StretchClip, MemoryImagePartEqualsWholeDraw)
{
    StretchCases cases(20240611);
    const uint32_t background = 0x80406080;
    for (int n = 0; n < kDraws; ++n)
    {
        const int sw = cases.Int(1, 9);
        const int sh = cases.Int(1, 9);
        auto src = cases.Source(sw, sh);
        const StretchCase c = cases.Next(sw, sh, false, true);
        auto whole = MakeImage(c.dest.width, c.dest.height, background);
        auto part = MakeImage(kTarget, kTarget, background);
        const Rect all(0, 0, c.dest.width, c.dest.height);
        whole->StretchBlit(src.get(), all, c.source, all, c.color, c.mode, c.fast);
        part->StretchBlit(src.get(), c.dest, c.source, c.clip, c.color, c.mode, c.fast);
        const Rect drawn = c.dest.Intersection(c.clip);
        for (int y = 0; y < kTarget; ++y)
            for (int x = 0; x < kTarget; ++x)
            {
                const uint32_t expected =
                    drawn.Contains(x, y) ? whole->GetPixel(x - c.dest.x, y - c.dest.y) : background;
                ASSERT_EQ(part->GetPixel(x, y), expected) << c.Describe() << " at " << x << "," << y;
            }
    }
}

template <typename Pixel> void SurfacePartEqualsWholeDraw(const NativeDisplay& display, Pixel background)
{
    StretchCases cases(7 + sizeof(Pixel));
    for (int n = 0; n < kDraws; ++n)
    {
        const int sw = cases.Int(1, 9);
        const int sh = cases.Int(1, 9);
        auto src = cases.Source(sw, sh);
        const StretchCase c = cases.Next(sw, sh, true, true);
        TestSurface<Pixel> whole(c.dest.width, c.dest.height, background);
        TestSurface<Pixel> part(kTarget, kTarget, background);
        const Rect all(0, 0, c.dest.width, c.dest.height);
        Surface::StretchBlit(display, whole.view, *src, all, c.source, all, c.color, c.mode, c.fast,
                             c.mirrored);
        Surface::StretchBlit(display, part.view, *src, c.dest, c.source, c.clip, c.color, c.mode, c.fast,
                             c.mirrored);
        const Rect drawn = c.dest.Intersection(c.clip);
        for (int y = 0; y < kTarget; ++y)
            for (int x = 0; x < kTarget; ++x)
            {
                const Pixel expected =
                    drawn.Contains(x, y) ? whole.At(x - c.dest.x, y - c.dest.y) : background;
                ASSERT_EQ(part.At(x, y), expected) << c.Describe() << " at " << x << "," << y;
            }
    }
}

TEST(StretchClip, Surface32PartEqualsWholeDraw)
{
    SurfacePartEqualsWholeDraw<uint32_t>(Vexo::Test::Display32(), 0x00305070);
}

TEST(StretchClip, Surface16PartEqualsWholeDraw)
{
    SurfacePartEqualsWholeDraw<uint16_t>(Vexo::Test::Display16(), 0x3A6C);
}

// Column 1 of the draw at -5 lies 6 pixels into a 9-pixel draw of 3 columns: exactly column 2.
TEST(StretchClip, NearestColumnOnAnExactBoundary)
{
    auto src = MakeImage(3, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    auto dst = MakeImage(3, 1, 0xFF000000);
    dst->StretchBlit(src.get(), Rect(-5, 0, 9, 1), Rect(0, 0, 3, 1), Rect(0, 0, 3, 1), Color::White(),
                     DrawMode::Normal, true);
    EXPECT_EQ(dst->GetPixel(0, 0), 0xFF00FE00u);
    EXPECT_EQ(dst->GetPixel(1, 0), 0xFF0000FEu);
    EXPECT_EQ(dst->GetPixel(2, 0), 0xFF0000FEu);

    // The same for rows, and on a surface.
    auto column = MakeImage(1, 3, {0xFF000001, 0xFF000002, 0xFF000003});
    TestSurface<uint32_t> s(1, 3, 0);
    Surface::StretchBlit(Vexo::Test::Display32(), s.view, *column, Rect(0, -5, 1, 9), Rect(0, 0, 1, 3),
                         Rect(0, 0, 1, 3), Color::White(), DrawMode::Normal, true, false);
    EXPECT_EQ(s.data, (std::vector<uint32_t>{2, 3, 3}));
}

} // namespace
} // namespace Vexo
