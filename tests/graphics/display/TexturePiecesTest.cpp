// How images are cut into texture pieces for the hardware layer.

#include "framework/graphics/display/TexturePieces.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

using namespace Vexo;

namespace
{

// Checks how SplitEdge cuts one image edge into pieces and how LayoutTexturePieces lays those
// pieces out as a grid over a whole image. Piece holds one expected piece: its offset and length
// along the edge, and the length of the texture edge that holds it.
struct Piece
{
    int offset;
    int length;
    int texture;
};

TEST(TexturePieces, EdgesAreSplitByTheSizingRules)
{
    struct Case
    {
        int n;
        int flags;
        int maxLength;
        int minLength;
        std::vector<Piece> expected;
    } cases[] = {
        {300, 0, 1024, 1, {{0, 256, 256}, {256, 44, 64}}}, // the remainder fits a 64 piece
        {200, 0, 1024, 1, {{0, 200, 256}}},                // little waste: one piece
        {640, 0, 1024, 1, {{0, 512, 512}, {512, 128, 128}}},
        {480, 0, 1024, 1, {{0, 480, 512}}},
        {700,
         0,
         1024,
         1,
         {{0, 128, 128}, {128, 128, 128}, {256, 128, 128}, {384, 128, 128}, {512, 128, 128}, {640, 60, 64}}},
        {1500, 0, 1024, 1, {{0, 1024, 1024}, {1024, 476, 512}}}, // longer than the largest texture
        {300, 0, 128, 1, {{0, 128, 128}, {128, 128, 128}, {256, 44, 64}}},
        {300, MemoryImage::kTextureFewPieces, 1024, 1, {{0, 300, 512}}},
        {100, MemoryImage::kTextureFixed64, 1024, 1, {{0, 64, 64}, {64, 36, 64}}},
        {10, 0, 1024, 16, {{0, 10, 16}}}, // the device's smallest texture
        {0, 0, 1024, 1, {}},
    };
    // From the sizing rules, 480 stays one piece in a 512 texture, while 640 is cut at 512 and
    // leaves 128 for a 128 texture.
    for (const Case& c : cases)
    {
        std::vector<EdgePiece> pieces = SplitEdge(c.n, c.flags, c.maxLength, c.minLength, false);
        ASSERT_EQ(pieces.size(), c.expected.size()) << "edge " << c.n << " flags " << c.flags;
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            EXPECT_EQ(pieces[i].offset, c.expected[i].offset) << "edge " << c.n << " piece " << i;
            EXPECT_EQ(pieces[i].length, c.expected[i].length) << "edge " << c.n << " piece " << i;
            EXPECT_EQ(pieces[i].textureLength, c.expected[i].texture) << "edge " << c.n << " piece " << i;
        }
    }
}

TEST(TexturePieces, GridCoversTheImageRowByRowWithinTheDeviceLimits)
{
    // The grid follows the edge splits: 300 gives columns of 256 and 44, and the 200 rows fit one
    // 256-high texture, so there are only two pieces.
    std::vector<TexturePiece> grid = LayoutTexturePieces(300, 200, 0, TextureLimits());
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0].area, Rect(0, 0, 256, 200));
    EXPECT_EQ(grid[0].textureWidth, 256);
    EXPECT_EQ(grid[0].textureHeight, 256);
    EXPECT_EQ(grid[1].area, Rect(256, 0, 44, 200));
    EXPECT_EQ(grid[1].textureWidth, 64);

    TextureLimits narrow;
    narrow.maxAspect = 2; // 64 x 256 is too slender for this device
    grid = LayoutTexturePieces(300, 200, 0, narrow);
    ASSERT_EQ(grid.size(), 2u);
    // The 44-wide column's texture widens from 64 to 128, so that 128 x 256 keeps the ratio within
    // 2.
    EXPECT_EQ(grid[1].textureWidth, 128);
    EXPECT_EQ(grid[1].textureHeight, 256);

    grid = LayoutTexturePieces(640, 480, 0, TextureLimits());
    int covered = 0;
    for (const TexturePiece& piece : grid)
        covered += piece.area.width * piece.area.height;
    // The pieces' areas must add up to the image's 307200 pixels.
    EXPECT_EQ(covered, 640 * 480);
}

} // namespace
