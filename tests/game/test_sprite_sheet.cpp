// Sprite sheets: cel geometry, drawing and the pixel-exact collision test.

#include "game/app/SpriteSheet.h"

#include "framework/graphics/Graphics.h"

#include <gtest/gtest.h>

using namespace IronBarrage;

namespace
{

// A sheet of `columns` cels of w x h; cel c has its opaque pixels where pattern(c, x, y) says.
template <typename Pattern> std::unique_ptr<SpriteSheet> MakeSheet(int columns, int w, int h, Pattern pattern)
{
    // Builds a one-row sheet of `columns` cels, each w x h. Opaque pixels are written with a full
    // alpha byte and the rest as all zero, which is what the overlap and solidity tests rely on.
    auto image = std::make_unique<Vexo::MemoryImage>();
    image->Create(columns * w, h);
    uint32_t* bits = image->GetBits();
    // The image is stored row by row across the whole sheet, so pixel (x, y) of cel c is at y *
    // columns * w + c * w + x. For example, with 2 cels of width 4, cel 1's pixel (0, 0) is index
    // 4 and its pixel (0, 1) is index 12.
    for (int c = 0; c < columns; ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bits[y * columns * w + c * w + x] = pattern(c, x, y) ? 0xFFFF0000u : 0x00000000u;
    image->NotePixelsChanged();
    auto sheet = std::make_unique<SpriteSheet>();
    // One row of `columns` cels, so every valid cel has row 0.
    sheet->SetImage(std::move(image), columns, 1);
    return sheet;
}

} // namespace

// In a 4 x 1 grid column 3 is the last valid cel. Column 4, column -1 and row 1 all fall outside.
// A sheet with no image has no valid cel.
TEST(SpriteSheet, CelGeometryAndInvalidCels)
{
    auto sheet = MakeSheet(4, 10, 6, [](int, int, int) { return true; });
    EXPECT_EQ(sheet->GetCelWidth(), 10);
    EXPECT_EQ(sheet->GetCelHeight(), 6);
    EXPECT_TRUE(sheet->IsValidCel(3, 0));
    EXPECT_FALSE(sheet->IsValidCel(4, 0));
    EXPECT_FALSE(sheet->IsValidCel(-1, 0));
    EXPECT_FALSE(sheet->IsValidCel(0, 1));
    SpriteSheet empty;
    EXPECT_FALSE(empty.IsValidCel(0, 0));
}

TEST(SpriteSheet, DrawsTheChosenCelCentred)
{
    // Cel 1 has one opaque pixel in its top-left corner.
    auto sheet = MakeSheet(2, 4, 4, [](int c, int x, int y) { return c == 1 && x == 0 && y == 0; });
    Vexo::MemoryImage screen;
    screen.Create(20, 20);
    Vexo::Graphics g(&screen);
    // Centred at (10, 10), the 4 x 4 cel starts at (8, 8), which is where cel 1's single opaque
    // pixel lands. Drawn uncentred at (0, 0), it lands at (0, 0).
    sheet->DrawCel(&g, 10, 10, true, 1, 0, false);
    EXPECT_EQ(screen.GetPixel(8, 8) >> 24, 0xFFu);
    sheet->DrawCel(&g, 0, 0, false, 1, 0, false);
    EXPECT_EQ(screen.GetPixel(0, 0) >> 24, 0xFFu);
    // The sheet has only two cels, so cel 5 draws nothing and the pixel keeps its zero value.
    sheet->DrawCel(&g, 0, 10, false, 5, 0, false); // outside the grid: nothing
    EXPECT_EQ(screen.GetPixel(0, 10), 0u);
}

TEST(SpriteSheet, OverlapNeedsOpaquePixelsOnBothSides)
{
    // A: a 10x10 cel whose left half is opaque. B: a 4x4 cel that is fully opaque.
    auto a = MakeSheet(2, 10, 10, [](int c, int x, int) { return c == 0 && x < 5; });
    auto b = MakeSheet(1, 4, 4, [](int, int, int) { return true; });
    struct Case
    {
        CelPlacement pa;
        CelPlacement pb;
        bool overlaps;
        const char* what;
    };
    // The fourth value of a placement picks the cel and the sixth mirrors it, as the case
    // descriptions show. B at (10, 0) covers x 10 to 13 while A covers 0 to 9, so they only share
    // an edge. Centred at (5, 5), A covers 0 to 9, and B centred at (2, 2) covers 0 to 3, which
    // lies inside A's opaque half x < 5.
    const Case cases[] = {
        {{0, 0, false}, {1, 1, false}, true, "on the opaque half"},
        {{0, 0, false}, {6, 1, false}, false, "on the transparent half"},
        {{0, 0, false, 0, 0, true}, {6, 1, false}, true, "mirrored, the opaque half is on the right"},
        {{0, 0, false}, {10, 0, false}, false, "touching rectangles do not overlap"},
        {{5, 5, true}, {2, 2, true}, true, "centred placements"},
        {{0, 0, false, 1}, {1, 1, false}, false, "the second cel is empty"},
        {{0, 0, false, 2}, {1, 1, false}, false, "a cel outside the grid never overlaps"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpriteSheet::Overlaps(*a, c.pa, *b, c.pb), c.overlaps) << c.what;
    // The test never builds the mask itself, so the mask existing after the Overlaps calls shows
    // that Overlaps built it.
    EXPECT_TRUE(a->HasMask()) << "the mask is built on first use";
}

TEST(SpriteSheet, SolidPointsOfAPlacedCel)
{
    // Cel 0 is opaque in its left half; cel 1 is empty.
    auto sheet = MakeSheet(2, 10, 6, [](int c, int x, int) { return c == 0 && x < 5; });
    struct Case
    {
        CelPlacement at;
        int x, y;
        bool solid;
        const char* what;
    };
    // Centred at (100, 50), the 10 x 6 cel spans x 95 to 104. So x 96 is cel column 1 (opaque), x
    // 103 is column 8 (transparent) and x 94 is outside the cel. Mirrored, column 8 maps to 9 - 8
    // = 1, which is opaque.
    const Case cases[] = {
        {{100, 50, true}, 96, 50, true, "left half of a centred cel"},
        {{100, 50, true}, 103, 50, false, "right half"},
        {{100, 50, true, 0, 0, true}, 103, 50, true, "mirrored: the solid half is on the right"},
        {{100, 50, true}, 94, 50, false, "outside the cel"},
        {{0, 0, false}, 0, 0, true, "top-left placement"},
        {{0, 0, false, 1}, 0, 0, false, "an empty cel"},
        {{0, 0, false, 5}, 0, 0, false, "a cel outside the grid"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheet->SolidAt(c.at, c.x, c.y), c.solid) << c.what;
}
