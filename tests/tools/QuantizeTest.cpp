// The generator's colour reduction (boss sheets are written in at most 256 colours).

#include "tools/assetgen/core/Quantize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace
{

// Builds a row-major RGBA8 buffer from a function that packs each pixel as 0xRRGGBBAA; 0x11223344
// becomes the bytes 0x11, 0x22, 0x33, 0x44. The size_t casts keep w * h * 4 from overflowing int.
std::vector<uint8_t> Picture(int w, int h, uint32_t (*colour)(int x, int y))
{
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const uint32_t c = colour(x, y);
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(c >> 24);
            p[1] = uint8_t(c >> 16);
            p[2] = uint8_t(c >> 8);
            p[3] = uint8_t(c);
        }
    return rgba;
}

// Undoes Picture's packing to collect the distinct pixels; the i + 3 bound skips a trailing
// partial pixel.
std::set<uint32_t> Colours(const std::vector<uint8_t>& rgba)
{
    std::set<uint32_t> out;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        out.insert(uint32_t(rgba[i]) << 24 | uint32_t(rgba[i + 1]) << 16 | uint32_t(rgba[i + 2]) << 8 |
                   rgba[i + 3]);
    return out;
}

} // namespace

TEST(Quantize, APictureWithFewColoursComesBackUnchanged)
{
    // 255 visible colours and transparency: exactly the budget.
    const auto rgba = Picture(64, 64,
                              [](int x, int y) -> uint32_t
                              {
                                  // The pixel index modulo 256 cycles through 256 values. Index 0
                                  // becomes fully transparent zero; every other index gives red i,
                                  // green 0, blue 255 - i and alpha 200, so 255 distinct visible
                                  // colours plus transparency.
                                  const int i = (y * 64 + x) % 256;
                                  return i == 0 ? 0u : uint32_t(i) << 24 | uint32_t(255 - i) << 8 | 200u;
                              });
    ASSERT_EQ(Colours(rgba).size(), 256u);
    // At exactly the default budget, the quantizer must return the buffer byte for byte.
    EXPECT_EQ(assetgen::QuantizeRgba8(rgba), rgba);
}

TEST(Quantize, ManyColoursFitTheBudgetKeepTheirOutlineAndStayClose)
{
    // Smooth shading in every channel with translucent edges and holes: some 60000 colours.
    constexpr int kW = 256, kH = 240;
    const auto rgba =
        Picture(kW, kH,
                [](int x, int y) -> uint32_t
                {
                    // 16×16 blocks whose block coordinates sum to a multiple of 5 are holes, for
                    // example block (0, 0) and block (2, 3).
                    if ((x / 16 + y / 16) % 5 == 0)
                        return 0u;
                    // Alpha runs from 128 to 255, so every pixel outside a hole is visible, and
                    // most are translucent.
                    const uint32_t a = 128 + uint32_t((x * 7 + y * 3) % 128);
                    return uint32_t(x) << 24 | uint32_t(y) << 16 | uint32_t((x + y) / 2) << 8 | a;
                });
    ASSERT_GT(Colours(rgba).size(), 20000u);
    const auto out = assetgen::QuantizeRgba8(rgba);
    ASSERT_EQ(out.size(), rgba.size());
    EXPECT_LE(Colours(out).size(), 256u);
    // Quantizing the same pixels twice must give identical output.
    EXPECT_EQ(assetgen::QuantizeRgba8(rgba), out) << "the same pixels give the same result";

    double errorSum = 0.0;
    int worst = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
    {
        // Transparent stays transparent black and visible stays visible: outlines (and with
        // them the collision masks) do not move.
        if (rgba[i + 3] == 0)
        {
            // ORing the four bytes gives zero only if every one of them is zero.
            EXPECT_EQ(out[i] | out[i + 1] | out[i + 2] | out[i + 3], 0) << "pixel " << i / 4;
            continue;
        }
        EXPECT_NE(out[i + 3], 0) << "pixel " << i / 4;
        for (size_t c = 0; c < 4; ++c)
        {
            const int e = std::abs(int(out[i + c]) - int(rgba[i + c]));
            errorSum += e;
            worst = std::max(worst, e);
        }
    }
    // Mean absolute error per byte over the whole buffer; transparent pixels add nothing to the
    // sum but still count in the divisor.
    EXPECT_LT(errorSum / double(rgba.size()), 6.0);
    EXPECT_LE(worst, 40);
}

TEST(Quantize, ClustersMapToTheirCentres)
{
    // Four colours, each with a little noise, and transparency, into five entries.
    static constexpr uint32_t kCentres[4] = {0xC0202080, 0x20C020FF, 0x2020C0FF, 0xE0E0E0C0};
    const auto rgba =
        Picture(40, 40,
                [](int x, int y) -> uint32_t
                {
                    // The first four columns are transparent and take the fifth palette entry.
                    if (x < 4)
                        return 0u;
                    // Noise of 0 to 2 is added equally to red, green and blue, leaving alpha
                    // alone; no centre channel is above 0xE0, so the addition never carries into
                    // the next byte.
                    const uint32_t noise = uint32_t((x * 31 + y * 17) % 3);
                    // 10×10 blocks cycle through the four centres along each row and column.
                    return kCentres[(x / 10 + y / 10) % 4] + (noise << 24 | noise << 16 | noise << 8);
                });
    // A budget of five is one entry per cluster plus transparency.
    const auto out = assetgen::QuantizeRgba8(rgba, 5);
    EXPECT_EQ(Colours(out).size(), 5u);
    // Every pixel must stay within 2 of its input in each channel, which only a colour inside its
    // own cluster's noise range can satisfy.
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(int(out[i + c]) - int(rgba[i + c])), 2) << "pixel " << i / 4;
}
