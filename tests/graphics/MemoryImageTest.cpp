/*
 * Tests MemoryImage's pixel storage and the state it derives from the pixels: alpha flags, per-row
 * alpha run tables, the palette form, deep copies and the caches that NotePixelsChanged drops.
 * Images come from MakeImage, so each test starts from known ARGB pixels rather than from Create.
 * Some tests also pass a NativeDisplay, whose channel masks decide the layout of the premultiplied
 * pixels, and one checks how NativeDisplay validates those masks. The last test counts the images
 * the application has registered, comparing against a starting count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/app/VexoAppBase.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/platform/Platform.h"
#include "graphics/GraphicsTestUtil.h"

namespace Vexo
{
namespace
{

using Test::Argb;
using Test::MakeImage;

// A default image has a 1x1 grid of cels even though it has no pixels, no buffer and no flags set.
TEST(MemoryImage, NewImageIsEmptyWithOneCel)
{
    MemoryImage image;
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetHeight(), 0);
    EXPECT_EQ(image.rowCount, 1);
    EXPECT_EQ(image.columnCount, 1);
    EXPECT_FALSE(image.HasBits());
    EXPECT_FALSE(image.IsPaletteForm());
    EXPECT_FALSE(image.HasTransparency());
    EXPECT_FALSE(image.HasAlpha());
}

TEST(MemoryImage, RefreshAlphaFlagsClassifiesPixels)
{
    struct Case
    {
        // The one pixel that differs from opaque white, placed at index 4, the centre of the 3x3
        // grid.
        uint32_t odd;
        bool transparency;
        bool alpha;
    } cases[] = {
        {0xFF123456, false, false}, {0x00123456, true, false}, {0x80123456, false, true},
        {0x01000000, false, true},  {0xFE000000, false, true},
    };
    for (const Case& c : cases)
    {
        // The opaque white background sets neither flag, so any flag comes from the centre pixel
        // alone.
        std::vector<uint32_t> px(9, 0xFFFFFFFF);
        px[4] = c.odd;
        auto image = MakeImage(3, 3, px);
        EXPECT_EQ(image->HasTransparency(), c.transparency) << std::hex << c.odd;
        EXPECT_EQ(image->HasAlpha(), c.alpha) << std::hex << c.odd;
    }
}

// Recomputing from all-transparent pixels would set transparency and clear alpha, so these results
// show that ForceAlphaFlags outlasts both NotePixelsChanged and RefreshAlphaFlags.
TEST(MemoryImage, ForcedFlagsSurviveRefresh)
{
    auto image = MakeImage(2, 2, 0x00000000);
    image->ForceAlphaFlags(false, true);
    image->NotePixelsChanged();
    image->RefreshAlphaFlags();
    EXPECT_FALSE(image->HasTransparency());
    EXPECT_TRUE(image->HasAlpha());
}

// Before any pixels exist, Create sets both flags. GetBits then yields 100 zero pixels without
// changing either flag, and only an explicit RefreshAlphaFlags narrows them to transparency alone.
TEST(MemoryImage, CreateMakesTransparentBlackPixelsLazily)
{
    MemoryImage image;
    image.Create(10, 10);
    EXPECT_FALSE(image.HasBits());
    EXPECT_TRUE(image.HasTransparency());
    EXPECT_TRUE(image.HasAlpha());
    const uint32_t* bits = image.GetBits();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(bits[i], 0u);
    EXPECT_TRUE(image.HasTransparency());
    EXPECT_TRUE(image.HasAlpha());
    image.RefreshAlphaFlags();
    EXPECT_TRUE(image.HasTransparency());
    EXPECT_FALSE(image.HasAlpha());
}

// Each table entry is the number of pixels left in the current run, counting itself, where a run
// is a stretch of one alpha class. For the row O,O,T the first opaque pixel has 2 left, the second
// has 1, and the transparent pixel has 1.
TEST(MemoryImage, AlphaRunTableRows)
{
    // Opaque, fully transparent and half-alpha pixels form three separate classes, so H never
    // joins a run of O or T.
    constexpr uint32_t O = 0xFF000000, T = 0x00000000, H = 0x80000000;
    struct Case
    {
        std::vector<uint32_t> row;
        std::vector<uint8_t> expected;
    } cases[] = {
        {{O, O, T}, {2, 1, 1}},
        {{T, O, O}, {1, 2, 1}},
        {{H, H, O, T, T, H}, {2, 1, 1, 2, 1, 1}},
        {{O}, {1}},
    };
    for (const Case& c : cases)
    {
        auto image = MakeImage(int(c.row.size()), 1, c.row);
        const uint8_t* table = image->GetAlphaRunTable();
        EXPECT_EQ(std::vector<uint8_t>(table, table + c.row.size()), c.expected);
    }
}

// A 300-pixel opaque row would have runs up to 300, so entries cap at 255 to fit a byte. At x = 45
// the remaining run is 300 - 45 = 255, which is why the first 46 entries are 255, and the rest
// count down to 1. Entry 300 belongs to row two, which restarts at 255, so runs stop at row ends.
TEST(MemoryImage, AlphaRunTableCapsAt255AndEndsAtRowEnd)
{
    auto image = MakeImage(300, 2, 0xFF000000);
    const uint8_t* table = image->GetAlphaRunTable();
    for (int x = 0; x < 46; ++x)
        ASSERT_EQ(table[x], 255) << x;
    for (int x = 46; x < 300; ++x)
        ASSERT_EQ(table[x], 300 - x) << x;
    EXPECT_EQ(table[300], 255); // the second row starts its own run

    // In a 1-pixel-wide image every row is its own run of one.
    auto column = MakeImage(1, 5, 0xFF000000);
    const uint8_t* ones = column->GetAlphaRunTable();
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(ones[y], 1);
}

// Conversion succeeds for 1 and 256 colours and fails for 257. On success the ARGB buffer is
// dropped; on failure it is kept. In either case GetPixel must still return every original pixel.
TEST(MemoryImage, PaletteConversionAt256And257Colours)
{
    for (int colours : {1, 256, 257})
    {
        std::vector<uint32_t> px;
        for (int i = 0; i < 300; ++i)
            px.push_back(0xFF000000 | uint32_t((i * 7919) % colours));
        auto image = MakeImage(30, 10, px);
        const bool converted = image->ConvertToPalette();
        EXPECT_EQ(converted, colours <= 256) << colours;
        EXPECT_EQ(image->IsPaletteForm(), colours <= 256);
        EXPECT_EQ(image->HasBits(), colours > 256);
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(image->GetPixel(i % 30, i / 30), px[size_t(i)]) << colours;
        if (converted)
        {
            EXPECT_EQ(image->GetPalette()[0], px[0]); // indices in order of first appearance
            EXPECT_EQ(image->GetIndices()[0], 0);
        }
    }
}

// Asking a palette image for writable bits expands the indices back to ARGB, including the
// translucent pixel. It also ends the palette form, so GetIndices then returns null.
TEST(MemoryImage, GetBitsExpandsPaletteForm)
{
    auto image = MakeImage(3, 1, {0xFF0000FF, 0x80FF0000, 0xFF0000FF});
    ASSERT_TRUE(image->ConvertToPalette());
    const uint32_t* bits = image->GetBits();
    EXPECT_EQ(bits[0], 0xFF0000FFu);
    EXPECT_EQ(bits[1], 0x80FF0000u);
    EXPECT_EQ(bits[2], 0xFF0000FFu);
    EXPECT_FALSE(image->IsPaletteForm());
    EXPECT_EQ(image->GetIndices(), nullptr);
}

TEST(MemoryImage, CopyIsDeepAndIndependent)
{
    auto image = MakeImage(2, 2, {1u, 0xFF000002u, 0x80000003u, 4u});
    image->rowCount = 2;
    // The run-table cache is filled before copying, so the copy is made from an image that holds
    // cached data.
    image->GetAlphaRunTable();
    MemoryImage copy(*image);
    EXPECT_EQ(copy.rowCount, 2);
    EXPECT_EQ(copy.GetPixel(1, 1), 4u);
    EXPECT_TRUE(copy.HasAlpha());
    copy.GetBits()[0] = 99;
    EXPECT_EQ(image->GetPixel(0, 0), 1u);

    // Copying an image that has no buffer yet still gives readable zero pixels in the copy.
    MemoryImage created;
    created.Create(3, 2);
    MemoryImage createdCopy(created);
    EXPECT_FALSE(created.HasBits()); // the source is left as it was
    EXPECT_EQ(createdCopy.GetPixel(2, 1), 0u);

    ASSERT_TRUE(image->ConvertToPalette());
    MemoryImage paletteCopy(*image);
    EXPECT_TRUE(paletteCopy.IsPaletteForm());
    EXPECT_EQ(paletteCopy.GetPixel(0, 1), 0x80000003u);
}

// Caches are filled first, then the second pixel is made opaque. NotePixelsChanged must bump the
// change count, mark the bits dirty and make the run table and flags be recomputed: two opaque
// pixels now form one run of 2.
TEST(MemoryImage, NotePixelsChangedDropsCaches)
{
    NativeDisplay display;
    ASSERT_TRUE(display.SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF));
    auto image = MakeImage(2, 1, {0xFF000000u, 0x00000000u});
    EXPECT_EQ(image->GetAlphaRunTable()[0], 1);
    image->GetPremultipliedPixels(display);
    const int before = image->GetBitsChangedCount();
    image->GetBits()[1] = 0xFF000000u;
    image->NotePixelsChanged();
    EXPECT_EQ(image->GetBitsChangedCount(), before + 1);
    EXPECT_TRUE(image->IsBitsDirty());
    EXPECT_EQ(image->GetAlphaRunTable()[0], 2); // rebuilt from the new pixels
    EXPECT_FALSE(image->HasTransparency());
}

// Example for 0x80FF8040 with A = 128: red 255 * 129 >> 8 = 128, green 128 * 129 >> 8 = 64, blue
// 64 * 129 >> 8 = 32. In 5-6-5 these become 128 >> 3 = 16, 64 >> 2 = 16 and 32 >> 3 = 4, with
// alpha still held in bits 24 to 31.
TEST(MemoryImage, PremultipliedPixelsInNativeFormat)
{
    struct Case
    {
        int bpp;
        uint32_t r, g, b;
        uint32_t argb;
        uint32_t expected;
    } cases[] = {
        // 32 bits: channel * (A + 1) >> 8, alpha kept on top.
        {32, 0xFF0000, 0xFF00, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF},
        {32, 0xFF0000, 0xFF00, 0xFF, 0x80FF8040, 0x80000000 | (128 << 16) | (64 << 8) | 32},
        {32, 0xFF0000, 0xFF00, 0xFF, 0x00FFFFFF, 0x00000000},
        // 16 bits 5-6-5: then shifted down to the channel's bits.
        {16, 0xF800, 0x07E0, 0x1F, 0xFFFFFFFF, 0xFF00FFFF},
        {16, 0xF800, 0x07E0, 0x1F, 0x80FF8040, 0x80000000 | (16u << 11) | (16u << 5) | 4u},
    };
    for (const Case& c : cases)
    {
        NativeDisplay display;
        ASSERT_TRUE(display.SetPixelFormat(c.bpp, c.r, c.g, c.b));
        auto image = MakeImage(1, 1, c.argb);
        EXPECT_EQ(image->GetPremultipliedPixels(display)[0], c.expected) << std::hex << c.argb;
    }
}

// With a palette image, the native pixels and the additive run table still have one entry per
// pixel, so native[1] is the second pixel's blue.
TEST(MemoryImage, PaletteCachesAreIndexedByPaletteEntry)
{
    NativeDisplay display;
    ASSERT_TRUE(display.SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF));
    auto image = MakeImage(3, 1, {0xFF000000u, 0xFF0000FFu, 0xFF000000u});
    ASSERT_TRUE(image->ConvertToPalette());
    const uint32_t* native = image->GetPremultipliedPixels(display);
    EXPECT_EQ(native[1], 0xFF0000FFu);
    const uint8_t* additive = image->GetAdditiveRunTable(display);
    EXPECT_EQ(std::vector<uint8_t>(additive, additive + 3), (std::vector<uint8_t>{1, 1, 1}));
    EXPECT_TRUE(image->IsPaletteForm()); // reading leaves the palette form alone
}

// Formats other than 16 or 32 bits, overlapping masks and a zero mask are refused. For 5-6-5,
// green has 6 bits at shift 5; its saturation table clamps 100 to 63 and passes 40 through.
// red.fromByte places a byte in the red mask, giving 0xF800 for 255 and 0xF800 * 128 / 255 masked
// for 128.
TEST(NativeDisplay, RefusesUnusableFormats)
{
    NativeDisplay display;
    EXPECT_FALSE(display.SetPixelFormat(24, 0xFF0000, 0xFF00, 0xFF));
    EXPECT_FALSE(display.SetPixelFormat(8, 0xE0, 0x1C, 0x3));
    EXPECT_FALSE(display.SetPixelFormat(16, 0xF800, 0xF800, 0x1F));
    EXPECT_FALSE(display.SetPixelFormat(32, 0xFF0000, 0xFF00, 0));
    ASSERT_TRUE(display.SetPixelFormat(16, 0xF800, 0x07E0, 0x1F));
    EXPECT_EQ(display.green.bits, 6);
    EXPECT_EQ(display.green.shift, 5);
    EXPECT_EQ(display.green.saturation[100], 63);
    EXPECT_EQ(display.green.saturation[40], 40);
    EXPECT_EQ(display.red.fromByte[255], 0xF800u);
    EXPECT_EQ(display.red.fromByte[128], (0xF800u * 128 / 255) & 0xF800);
}

// Copies register too, and each image leaves the count when destroyed, whether by reset or at the
// end of its scope. Counting relative to before keeps the test independent of other images.
TEST(MemoryImage, RegistersWithTheApplication)
{
    VexoAppBase app(CreatePlatform("headless"));
    const size_t before = app.CountLiveImages();
    {
        MemoryImage a;
        auto b = std::make_unique<MemoryImage>(a);
        EXPECT_EQ(app.CountLiveImages(), before + 2);
        b.reset();
        EXPECT_EQ(app.CountLiveImages(), before + 1);
    }
    EXPECT_EQ(app.CountLiveImages(), before);
}

} // namespace
} // namespace Vexo
