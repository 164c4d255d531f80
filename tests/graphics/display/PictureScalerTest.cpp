// The smooth scaler that presents the frame at uneven scales: flat colours stay flat, ramps stay
// on the line between their pixels with centres aligned, and any part scaled alone equals that
// part of the whole, including parts too narrow for the vector loops; AffectedArea covers every
// window pixel a change can reach.

#include "framework/graphics/display/PictureScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace Vexo;

namespace
{

struct Sizes
{
    int fromWidth, fromHeight, toWidth, toHeight;
};

// Picture sizes as the window meets them: full screen at 2.25, odd windows, shrinking, the
// smallest picture the scaler takes.
const Sizes kSizes[] = {
    {640, 480, 1440, 1080}, {640, 480, 1000, 750}, {640, 480, 333, 250}, {37, 11, 101, 29}, {2, 2, 9, 7},
};

// A picture whose rows end exactly at the end of their allocation, so that a read past the last
// pixel is caught by the address sanitiser.
std::vector<uint32_t> RandomPicture(int width, int height, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (uint32_t& pixel : pixels)
        pixel = random();
    return pixels;
}

std::vector<uint32_t> ScaleWhole(PictureScaler& scaler, const std::vector<uint32_t>& picture)
{
    std::vector<uint32_t> out(size_t(scaler.ToWidth()) * size_t(scaler.ToHeight()), 0xDEADBEEF);
    scaler.Scale(picture.data(), scaler.FromWidth() * 4, Rect(0, 0, scaler.ToWidth(), scaler.ToHeight()),
                 out.data(), scaler.ToWidth() * 4);
    return out;
}

TEST(PictureScaler, FlatColoursStayFlatAtEverySize)
{
    for (const Sizes& s : kSizes)
    {
        PictureScaler scaler;
        ASSERT_TRUE(scaler.Configure(s.fromWidth, s.fromHeight, s.toWidth, s.toHeight));
        for (uint32_t colour : {0x00000000u, 0xFFFFFFFFu, 0x00FF8001u, 0x7F102030u})
        {
            const std::vector<uint32_t> picture(size_t(s.fromWidth) * size_t(s.fromHeight), colour);
            const std::vector<uint32_t> out = ScaleWhole(scaler, picture);
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_EQ(out[i], colour) << s.toWidth << "x" << s.toHeight << " pixel " << i;
        }
    }
}

TEST(PictureScaler, RampsFollowTheLineThroughPixelCentres)
{
    // Red rises along x, green along y; each window pixel is within one step of the exact
    // interpolation at its centre, and the edges hold the edge pixels.
    const int fw = 64;
    const int fh = 48;
    std::vector<uint32_t> picture(size_t(fw) * fh);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            picture[size_t(y) * fw + size_t(x)] = uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8;
    for (const auto& [tw, th] : {std::pair{144, 108}, std::pair{100, 75}, std::pair{40, 30}})
    {
        PictureScaler scaler;
        ASSERT_TRUE(scaler.Configure(fw, fh, tw, th));
        const std::vector<uint32_t> out = ScaleWhole(scaler, picture);
        auto exact = [](int i, int from, int to, double step)
        {
            const double place = std::clamp((i + 0.5) * from / to - 0.5, 0.0, double(from - 1));
            return place * step;
        };
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
            {
                const uint32_t pixel = out[size_t(y) * tw + size_t(x)];
                EXPECT_NEAR(double((pixel >> 16) & 0xFF), exact(x, fw, tw, 4), 1.0)
                    << tw << ": " << x << "," << y;
                EXPECT_NEAR(double((pixel >> 8) & 0xFF), exact(y, fh, th, 5), 1.0)
                    << tw << ": " << x << "," << y;
            }
    }
}

TEST(PictureScaler, APartScaledAloneEqualsThatPartOfTheWhole)
{
    std::mt19937 random(7);
    for (const Sizes& s : kSizes)
    {
        PictureScaler scaler;
        ASSERT_TRUE(scaler.Configure(s.fromWidth, s.fromHeight, s.toWidth, s.toHeight));
        const std::vector<uint32_t> picture = RandomPicture(s.fromWidth, s.fromHeight, random());
        const std::vector<uint32_t> whole = ScaleWhole(scaler, picture);
        for (int round = 0; round < 40; ++round)
        {
            // Narrow parts take the scalar loops only, wide ones mostly the vector loops.
            const int width = 1 + int(random() % uint32_t(round % 4 == 0 ? 9 : s.toWidth));
            const int height = 1 + int(random() % uint32_t(s.toHeight));
            const Rect part(int(random() % uint32_t(s.toWidth - width + 1)),
                            int(random() % uint32_t(s.toHeight - height + 1)), width, height);
            std::vector<uint32_t> alone(size_t(width) * size_t(height), 0xDEADBEEF);
            scaler.Scale(picture.data(), s.fromWidth * 4, part, alone.data(), width * 4);
            for (int y = 0; y < height; ++y)
            {
                const uint32_t* expected = whole.data() + size_t(part.y + y) * s.toWidth + size_t(part.x);
                ASSERT_TRUE(std::equal(expected, expected + width, alone.data() + size_t(y) * width))
                    << s.toWidth << "x" << s.toHeight << " part " << part.x << "," << part.y << " " << width
                    << "x" << height << ", its row " << y;
            }
        }
    }
}

TEST(PictureScaler, AChangeReachesOnlyItsAffectedArea)
{
    std::mt19937 random(11);
    for (const Sizes& s : kSizes)
    {
        PictureScaler scaler;
        ASSERT_TRUE(scaler.Configure(s.fromWidth, s.fromHeight, s.toWidth, s.toHeight));
        std::vector<uint32_t> picture = RandomPicture(s.fromWidth, s.fromHeight, random());
        const std::vector<uint32_t> before = ScaleWhole(scaler, picture);
        for (int round = 0; round < 10; ++round)
        {
            const int width = 1 + int(random() % uint32_t(std::min(s.fromWidth, 5)));
            const int height = 1 + int(random() % uint32_t(std::min(s.fromHeight, 5)));
            const Rect changed(int(random() % uint32_t(s.fromWidth - width + 1)),
                               int(random() % uint32_t(s.fromHeight - height + 1)), width, height);
            std::vector<uint32_t> after = picture;
            for (int y = changed.y; y < changed.Bottom(); ++y)
                for (int x = changed.x; x < changed.Right(); ++x)
                    after[size_t(y) * s.fromWidth + size_t(x)] ^= 0x00FFFFFF;
            const std::vector<uint32_t> scaled = ScaleWhole(scaler, after);
            const Rect reach = scaler.AffectedArea(changed);
            ASSERT_FALSE(reach.IsEmpty());
            // The smallest rectangle holding every window pixel that changed.
            int left = s.toWidth, top = s.toHeight, right = 0, bottom = 0;
            for (int y = 0; y < s.toHeight; ++y)
                for (int x = 0; x < s.toWidth; ++x)
                    if (scaled[size_t(y) * s.toWidth + size_t(x)] !=
                        before[size_t(y) * s.toWidth + size_t(x)])
                    {
                        left = std::min(left, x);
                        right = std::max(right, x + 1);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y + 1);
                    }
            ASSERT_LT(left, right) << "the change shows";
            const Rect changedInWindow(left, top, right - left, bottom - top);
            EXPECT_EQ(reach.Intersection(changedInWindow), changedInWindow)
                << s.toWidth << "x" << s.toHeight << ": picture change at " << changed.x << "," << changed.y;
        }
    }
    PictureScaler scaler;
    ASSERT_TRUE(scaler.Configure(640, 480, 1440, 1080));
    EXPECT_TRUE(scaler.AffectedArea(Rect(700, 10, 5, 5)).IsEmpty()) << "outside the picture";
    EXPECT_EQ(scaler.AffectedArea(Rect(0, 0, 640, 480)), Rect(0, 0, 1440, 1080));
}

TEST(PictureScaler, RefusesPicturesTooSmallToInterpolate)
{
    PictureScaler scaler;
    EXPECT_FALSE(scaler.Configure(1, 480, 1440, 1080));
    EXPECT_FALSE(scaler.Configure(640, 1, 1440, 1080));
    EXPECT_FALSE(scaler.Configure(640, 480, 0, 1080));
    EXPECT_FALSE(scaler.IsConfigured());
    std::vector<uint32_t> out(4, 1);
    const std::vector<uint32_t> picture(4, 2);
    scaler.Scale(picture.data(), 4, Rect(0, 0, 2, 2), out.data(), 8);
    EXPECT_EQ(out, std::vector<uint32_t>(4, 1)) << "an unconfigured scaler writes nothing";
}

} // namespace
