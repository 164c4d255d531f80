// Image file loading: format order, extensions, alpha companions, each decoder, and bad input.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <png.h>
#include <zlib.h>

#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "graphics/ImageFixtures.h"

namespace Vexo
{
namespace
{

using namespace Test;
using ImageLib::GetImage;

// Opaque ARGB words, compared with decoded pixels.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// Solid-colour files of each format, all 4 x 2.
std::vector<uint8_t> SolidTga(uint32_t argb)
{
    return MakeTga(4, 2, std::vector<uint32_t>(8, argb));
}
std::vector<uint8_t> SolidGif(uint32_t rgb)
{
    // A 2-entry palette with every index 0, so each pixel takes the first colour.
    return MakeGif(4, 2, {rgb, 0}, std::vector<uint8_t>(8, 0));
}
std::vector<uint8_t> SolidPng(uint32_t rgb)
{
    std::vector<uint8_t> s;
    for (int i = 0; i < 8; ++i)
        s.insert(s.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
    return MakePng(4, 2, PNG_COLOR_TYPE_RGB, 8, s);
}
std::vector<uint8_t> SolidJpeg(uint32_t rgb)
{
    std::vector<uint8_t> s;
    for (int i = 0; i < 8; ++i)
        s.insert(s.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
    return MakeJpeg(4, 2, 3, s);
}

// Colour of the loaded picture's first pixel, allowing JPEG's small rounding.
bool Near(uint32_t a, uint32_t b, int tolerance = 3)
{
    // Compares all four bytes, alpha included.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

TEST(ImageLib, FormatOrderAndExtensions)
{
    // The three "title" files have different colours, so the pixel shows which format was loaded.
    TempDir dir;
    WriteBytes(dir.Path("title.jpg"), SolidJpeg(0x0000FF));
    WriteBytes(dir.Path("title.png"), SolidPng(0x00FF00));
    WriteBytes(dir.Path("title.gif"), SolidGif(0xFF0000));
    WriteBytes(dir.Path("only.jpg"), SolidJpeg(0x0000FF));

    struct Case
    {
        const char* name;
        bool found;
        uint32_t color;
    } cases[] = {
        {"title", true, kBlue},      // .jpg before .png before .gif
        {"title.png", true, kGreen}, // an extension picks its format
        {"title.GIF", true, kRed},   // compared without case
        {"only.png", false, 0},      // a given extension is not swapped for another
        {"title.bmp", false, 0},     // unknown extension
        {"missing", false, 0},
    };
    for (const Case& c : cases)
    {
        // A name without an extension makes GetImage try the formats in turn.
        auto image = GetImage(dir.Path(c.name));
        ASSERT_EQ(image != nullptr, c.found) << c.name;
        if (image)
        {
            EXPECT_EQ(image->width, 4);
            EXPECT_EQ(image->height, 2);
            // Near allows for JPEG's lossy encoding of the solid colour.
            EXPECT_TRUE(Near(image->pixels[0], c.color)) << c.name << std::hex << " " << image->pixels[0];
        }
    }
}

TEST(ImageLib, BackslashPathsAndFoldersInAnyCase)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path("Images"));
    WriteBytes(dir.Path("Images/Tank.tga"), SolidTga(kRed));
    // The backslashes and the lower-case "images\tank" must still find "Images/Tank.tga".
    auto image = GetImage(dir.Dir() + "\\images\\tank");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixels[0], kRed);
}

TEST(ImageLib, AlphaCompanions)
{
    TempDir dir;
    WriteBytes(dir.Path("title.jpg"), SolidJpeg(0x808080));
    // Blue channel 0x40 becomes alpha.
    WriteBytes(dir.Path("_title.gif"), SolidGif(0x123440));
    WriteBytes(dir.Path("odd.tga"), SolidTga(kRed));
    // The companion is 2 x 2 while the main picture is 4 x 2, so it is expected to be ignored.
    WriteBytes(dir.Path("_odd.tga"), MakeTga(2, 2, std::vector<uint32_t>(4, 0xFF000011)));
    WriteBytes(dir.Path("_glow.png"), SolidPng(0x0000C0));
    WriteBytes(dir.Path("suffix.tga"), SolidTga(kGreen));
    WriteBytes(dir.Path("suffix_.tga"), SolidTga(0xFF000020));

    auto merged = GetImage(dir.Path("title"));
    ASSERT_NE(merged, nullptr);
    // The grey 0x80 JPEG takes its alpha from the companion's blue 0x40, which gives 0x40808080.
    EXPECT_TRUE(Near(merged->pixels[0], 0x40808080)) << std::hex << merged->pixels[0];

    auto ignored = GetImage(dir.Path("odd")); // companion of another size
    ASSERT_NE(ignored, nullptr);
    EXPECT_EQ(ignored->pixels[0], kRed);

    auto lone = GetImage(dir.Path("glow")); // only the alpha picture exists
    ASSERT_NE(lone, nullptr);
    // With no colour picture, the colour is white and the alpha comes from the companion's blue,
    // 0xC0.
    EXPECT_EQ(lone->pixels[0], 0xC0FFFFFFu);

    auto suffixed = GetImage(dir.Path("suffix")); // "name_" when "_name" is absent
    ASSERT_NE(suffixed, nullptr);
    // The "suffix_" companion's blue 0x20 becomes the alpha of the green picture.
    EXPECT_EQ(suffixed->pixels[0], 0x2000FF00u);

    // With the second argument false, companions are not looked for, so alpha stays 0xFF.
    auto plain = GetImage(dir.Path("title"), false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->pixels[0] >> 24, 0xFFu);
}

TEST(ImageLib, LoadIntoImage)
{
    TempDir dir;
    WriteBytes(dir.Path("a.tga"), MakeTga(2, 1, {0x80FF0000, 0xFF00FF00}));
    MemoryImage image;
    EXPECT_FALSE(ImageLib::LoadIntoImage(dir.Path("nothing"), image));
    ASSERT_TRUE(ImageLib::LoadIntoImage(dir.Path("a"), image));
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetPixel(0, 0), 0x80FF0000u);
    // The 0x80 alpha of the first pixel makes HasAlpha true.
    EXPECT_TRUE(image.HasAlpha());
}

TEST(ImageLib, Tga)
{
    const std::vector<uint32_t> px = {0x01020304, 0xFF000000, 0x80FFFFFF, 0x00ABCDEF};
    auto image = ImageLib::DecodeTGA(MakeTga(2, 2, px));
    ASSERT_NE(image, nullptr);
    // Pixels come back unchanged, including alpha 0 and partial alpha.
    EXPECT_EQ(image->pixels, px);

    // With a 5-byte id field that the decoder must skip.
    auto withId = ImageLib::DecodeTGA(MakeTga(2, 2, px, 0x28, 5));
    ASSERT_NE(withId, nullptr);
    EXPECT_EQ(withId->pixels, px);

    // Run-length: a repeat packet of 3 and a raw packet of 1.
    std::vector<uint8_t> rle = MakeTga(2, 2, {});
    // The image type is patched to 10, run-length true-colour. Packet 0x82 repeats one pixel
    // (bytes 4, 3, 2, 1 = 0x01020304) 2 + 1 = 3 times. Header 0x00 is a raw packet of one pixel,
    // 0x00ABCDEF.
    rle[2] = 10;
    rle.insert(rle.end(), {0x82, 4, 3, 2, 1, 0x00, 0xEF, 0xCD, 0xAB, 0x00});
    auto runs = ImageLib::DecodeTGA(rle);
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(runs->pixels, (std::vector<uint32_t>{0x01020304, 0x01020304, 0x01020304, 0x00ABCDEF}));

    struct Bad
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } bad[] = {
        {"bottom-left origin", MakeTga(2, 2, px, 0x08)},
        {"truncated",
         [&]
         {
             auto b = MakeTga(2, 2, px);
             b.pop_back();
             return b;
         }()},
        {"header only",
         [&]
         {
             auto b = MakeTga(2, 2, px);
             b.resize(10);
             return b;
         }()},
        {"24 bit",
         [&]
         {
             auto b = MakeTga(2, 2, px);
             // Byte 16 is the pixel depth.
             b[16] = 24;
             return b;
         }()},
        {"too wide",
         [&]
         {
             auto b = MakeTga(2, 2, px);
             // Width 0x4001 = 16385, one over the per-side limit in SizeLimits.
             b[12] = 0x01;
             b[13] = 0x40;
             return b;
         }()},
        {"zero width", MakeTga(0, 2, {})},
        {"colour mapped",
         [&]
         {
             auto b = MakeTga(2, 2, px);
             // Image type 1, colour-mapped.
             b[2] = 1;
             return b;
         }()},
        {"rle truncated",
         [&]
         {
             auto b = rle;
             // Cuts the raw packet's pixel short.
             b.resize(b.size() - 3);
             return b;
         }()},
    };
    for (const Bad& b : bad)
        EXPECT_EQ(ImageLib::DecodeTGA(b.bytes), nullptr) << b.name;
}

TEST(ImageLib, Gif)
{
    const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0x101010, 0x202020, 0x303030};
    std::vector<uint8_t> idx;
    for (int i = 0; i < 9 * 11; ++i)
        idx.push_back(uint8_t((i * 7 + i / 9) % 6));
    for (bool interlaced : {false, true})
    {
        auto image = ImageLib::DecodeGIF(MakeGif(9, 11, palette, idx, 5, interlaced));
        ASSERT_NE(image, nullptr) << interlaced;
        ASSERT_EQ(image->pixels.size(), idx.size());
        for (size_t i = 0; i < idx.size(); ++i)
        {
            // The transparent index decodes to 0 in all four bytes, not just alpha.
            const uint32_t expected = idx[i] == 5 ? 0u : (0xFF000000 | palette[idx[i]]);
            ASSERT_EQ(image->pixels[i], expected) << interlaced << " pixel " << i;
        }
    }

    // Larger than the 12-bit table, so the encoder has to send clear codes.
    std::vector<uint8_t> big(200 * 50);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = uint8_t(i % 3);
    auto large = ImageLib::DecodeGIF(MakeGif(200, 50, {1, 2, 3}, big));
    ASSERT_NE(large, nullptr);
    // Index i % 3 selects palette value i % 3 + 1. For pixel 4999 that is index 1, value 2.
    EXPECT_EQ(large->pixels[4999], 0xFF000000u | (1 + 4999 % 3));

    const auto good = MakeGif(3, 3, {0xFF0000, 0x00FF00}, std::vector<uint8_t>(9, 1));
    struct Bad
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } bad[] = {
        {"signature",
         [&]
         {
             auto b = good;
             // Byte 4 is the '9' of "GIF89a".
             b[4] = '8';
             return b;
         }()},
        {"truncated data",
         [&]
         {
             auto b = good;
             b.resize(b.size() - 6);
             return b;
         }()},
        {"header only",
         [&]
         {
             auto b = good;
             // Only the signature and the 7-byte screen descriptor remain.
             b.resize(13);
             return b;
         }()},
        {"zero width", MakeGif(0, 3, {0xFF0000, 0}, {})},
        {"no image", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'}},
        {"index outside table", MakeGif(2, 1, {0xFF0000, 0x00FF00}, {0, 3})},
        {"unknown block",
         [&]
         {
             auto b = good;
             // Offset 13 + 6 + 7 skips the header, the 2-entry table and the comment extension, so
             // this overwrites the '!' of the application extension.
             b[13 + 6 + 7] = 'x';
             return b;
         }()},
    };
    for (const Bad& b : bad)
        EXPECT_EQ(ImageLib::DecodeGIF(b.bytes), nullptr) << b.name;
}

TEST(ImageLib, GifLzwCodesOutOfRange)
{
    // Image data by hand: min code size 2, 3-bit codes. Clear (4), literal 1, then code 7 while
    // the next free code is 6.
    auto gif = [](std::vector<uint8_t> data)
    {
        // A 2 x 1 screen; flag 0x81 gives a 4-entry table of black, white and two filler entries.
        std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x81, 0, 0};
        b.insert(b.end(), {0, 0, 0, 255, 255, 255, 1, 2, 3, 4, 5, 6});
        // Image descriptor at (0, 0), size 2 x 1, no flags, then min code size 2 and one data
        // sub-block.
        b.insert(b.end(), {',', 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, uint8_t(data.size())});
        b.insert(b.end(), data.begin(), data.end());
        b.insert(b.end(), {0, ';'});
        return b;
    };
    // codes 4, 1, 1, 5 (3 bits each, least significant bit first) -> bytes 0x4C, 0x0A
    auto ok = ImageLib::DecodeGIF(gif({0x4C, 0x0A}));
    ASSERT_NE(ok, nullptr);
    // Code 5 is the end code. The two literal 1s decode to two white pixels.
    EXPECT_EQ(ok->pixels, (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFFFFFF}));
    // codes 4, 1, 7: 100 001 111 -> 0xCC, 0x01
    EXPECT_EQ(ImageLib::DecodeGIF(gif({0xCC, 0x01})), nullptr);
    // a first code that is not a literal: 4, 6 -> 100 110 -> 0x34
    EXPECT_EQ(ImageLib::DecodeGIF(gif({0x34, 0x00})), nullptr);
}

TEST(ImageLib, PngColourTypesDepthsAndInterlacing)
{
    struct Case
    {
        const char* name;
        int colorType;
        int bitDepth;
        bool interlaced;
        std::vector<uint8_t> samples; // 2 x 2 pixels
        std::vector<uint32_t> palette;
        std::vector<uint8_t> trns;
        // A 16-bit sample decodes to its high byte. A grey tRNS makes value 100 fully transparent.
        // Palette entries with no tRNS byte, here entry 2, stay opaque.
        std::vector<uint32_t> expected;
    } cases[] = {
        {"rgb",
         PNG_COLOR_TYPE_RGB,
         8,
         false,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3},
         {},
         {},
         {kRed, kGreen, kBlue, 0xFF010203}},
        {"rgba 16-bit",
         PNG_COLOR_TYPE_RGBA,
         16,
         false,
         {255, 0, 0, 128, 0, 255, 0, 0, 0, 0, 255, 255, 9, 9, 9, 9},
         {},
         {},
         {0x80FF0000, 0x0000FF00, kBlue, 0x09090909}},
        {"interlaced rgb",
         PNG_COLOR_TYPE_RGB,
         8,
         true,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3},
         {},
         {},
         {kRed, kGreen, kBlue, 0xFF010203}},
        {"grey",
         PNG_COLOR_TYPE_GRAY,
         8,
         false,
         {0, 100, 200, 255},
         {},
         {},
         {0xFF000000, 0xFF646464, 0xFFC8C8C8, kWhite}},
        {"grey with transparency",
         PNG_COLOR_TYPE_GRAY,
         8,
         false,
         {0, 100, 200, 100},
         {},
         {100},
         {0xFF000000, 0x00646464, 0xFFC8C8C8, 0x00646464}},
        {"grey alpha 16-bit",
         PNG_COLOR_TYPE_GRAY_ALPHA,
         16,
         false,
         {10, 20, 30, 40, 50, 60, 70, 255},
         {},
         {},
         {0x140A0A0A, 0x281E1E1E, 0x3C323232, 0xFF464646}},
        {"palette with transparency",
         PNG_COLOR_TYPE_PALETTE,
         8,
         false,
         {0, 1, 2, 1},
         {0xFF0000, 0x00FF00, 0x0000FF},
         {255, 0x40},
         {kRed, 0x4000FF00, kBlue, 0x4000FF00}},
    };
    for (const Case& c : cases)
    {
        const auto bytes = MakePng(2, 2, c.colorType, c.bitDepth, c.samples, c.interlaced, c.palette, c.trns);
        // An empty buffer means libpng failed while writing.
        ASSERT_FALSE(bytes.empty()) << c.name;
        auto image = ImageLib::DecodePNG(bytes);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->pixels, c.expected) << c.name;
    }
}

TEST(ImageLib, JpegRgbGreyAndCmyk)
{
    struct Case
    {
        const char* name;
        int components;
        std::vector<uint8_t> pixel;
        uint32_t expected;
    } cases[] = {
        {"rgb", 3, {200, 100, 50}, 0xFFC86432},
        {"grey", 1, {90}, 0xFF5A5A5A},
        {"cmyk (Adobe, inverted)", 4, {255, 0, 0, 255}, kRed},
        {"cmyk dark", 4, {255, 255, 255, 128}, 0xFF808080},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> samples;
        // A 16 x 8 solid image, 128 pixels.
        for (int i = 0; i < 16 * 8; ++i)
            samples.insert(samples.end(), c.pixel.begin(), c.pixel.end());
        auto image = ImageLib::DecodeJPEG(MakeJpeg(16, 8, c.components, samples));
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->width, 16);
        // The expected values read CMYK samples as inverted: 255 means no ink. So (255, 0, 0, 255)
        // is red, and black ink of 255 - 128 gives grey 0x80.
        EXPECT_TRUE(Near(image->pixels[37], c.expected)) << c.name << std::hex << " " << image->pixels[37];
    }
}

TEST(ImageLib, CorruptAndTruncatedPngAndJpeg)
{
    const auto png = SolidPng(0x123456);
    const auto jpeg = SolidJpeg(0x123456);
    auto cut = [](std::vector<uint8_t> b, size_t keep)
    {
        b.resize(std::min(keep, b.size()));
        return b;
    };
    auto flip = [](std::vector<uint8_t> b, size_t at)
    {
        b[at] ^= 0x5A;
        return b;
    };
    // A PNG header that claims 20000 x 1 (the IHDR CRC is recomputed so only the size is wrong).
    auto wide = png;
    // Bytes 16 to 19 hold the IHDR width, after the 8-byte signature, the length and the type.
    // 0x4E20 = 20000, past the 16384 limit.
    wide[16] = 0;
    wide[17] = 0;
    wide[18] = 0x4E;
    wide[19] = 0x20;
    // The CRC covers the 4-byte type and 13 data bytes starting at offset 12, and is stored at
    // bytes 29 to 32.
    const uint32_t crc = uint32_t(crc32(crc32(0, nullptr, 0), wide.data() + 12, 17));
    wide[29] = uint8_t(crc >> 24);
    wide[30] = uint8_t(crc >> 16);
    wide[31] = uint8_t(crc >> 8);
    wide[32] = uint8_t(crc);

    EXPECT_EQ(ImageLib::DecodePNG(cut(png, png.size() / 2)), nullptr);
    // The file is cut at 30 bytes, inside the IHDR chunk. Offset 40 lies past that chunk.
    EXPECT_EQ(ImageLib::DecodePNG(cut(png, 30)), nullptr);
    EXPECT_EQ(ImageLib::DecodePNG(flip(png, 40)), nullptr);
    EXPECT_EQ(ImageLib::DecodePNG(wide), nullptr);
    EXPECT_EQ(ImageLib::DecodePNG({}), nullptr);
    EXPECT_EQ(ImageLib::DecodeJPEG(cut(jpeg, jpeg.size() - 40)), nullptr);
    EXPECT_EQ(ImageLib::DecodeJPEG(cut(jpeg, 100)), nullptr);
    EXPECT_EQ(ImageLib::DecodeJPEG(cut(jpeg, 2)), nullptr);
    // Byte 3 is the code byte of the marker that follows the JPEG start marker.
    EXPECT_EQ(ImageLib::DecodeJPEG(flip(jpeg, 3)), nullptr);
    EXPECT_NE(ImageLib::DecodePNG(png), nullptr);
    EXPECT_NE(ImageLib::DecodeJPEG(jpeg), nullptr);
}

TEST(ImageLib, SizeLimits)
{
    // Each side may be at most 16384 and must not be zero. There is also a total that 16384 x
    // 16384 exceeds.
    EXPECT_TRUE(ImageLib::IsAcceptableSize(16384, 100));
    EXPECT_FALSE(ImageLib::IsAcceptableSize(16385, 1));
    EXPECT_FALSE(ImageLib::IsAcceptableSize(1, 16385));
    EXPECT_FALSE(ImageLib::IsAcceptableSize(16384, 16384)); // over the total
    EXPECT_FALSE(ImageLib::IsAcceptableSize(0, 5));
    // GIF and TGA headers beyond the limit are refused before decoding anything.
    auto gif = MakeGif(1, 1, {0xFF0000, 0}, {0});
    // 13 header bytes, 6 table bytes, a 7-byte comment and a 19-byte application extension come
    // before the image descriptor, whose width sits at offsets 5 and 6.
    gif[13 + 6 + 7 + 19 + 5] = 0x01; // image width low byte (after screen, table, extensions)
    gif[13 + 6 + 7 + 19 + 6] = 0x41; // 0x4101 = 16641
    EXPECT_EQ(ImageLib::DecodeGIF(gif), nullptr);
}

} // namespace
} // namespace Vexo
