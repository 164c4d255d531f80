/*
 * Checks the two cursor drawings. Each row must be kCursorSize characters drawn only from 'X', '.'
 * and space, and the hot spot must match and fall on a non-space pixel. PackCursorMasks must set a
 * data bit for each 'X' and a mask bit for each non-space pixel, with the leftmost pixel in the
 * high bit.
 */
#include "framework/platform/CursorShapes.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vexo;

namespace
{

TEST(CursorShapes, MasksAreWellFormedWithTheirHotSpotsOnTheDrawing)
{
    struct Case
    {
        const CursorShape& shape;
        int hotX;
        int hotY;
    } cases[] = {{HandCursorShape(), 11, 4}, {DraggingCursorShape(), 15, 10}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.shape.hotX, c.hotX);
        EXPECT_EQ(c.shape.hotY, c.hotY);
        for (const char* row : c.shape.rows)
        {
            ASSERT_EQ(std::strlen(row), size_t(kCursorSize));
            EXPECT_EQ(std::strspn(row, "X. "), size_t(kCursorSize)) << row;
        }
        EXPECT_NE(c.shape.rows[c.hotY][c.hotX], ' ') << "the hot spot lies on the drawing";

        uint8_t data[kCursorSize * kCursorSize / 8];
        uint8_t mask[kCursorSize * kCursorSize / 8];
        PackCursorMasks(c.shape, data, mask);
        for (int y = 0; y < kCursorSize; ++y)
        {
            for (int x = 0; x < kCursorSize; ++x)
            {
                // Pixels run from the high end of each byte, so x = 9 gives 0x80 >> 1 = 0x40 in
                // byte (y * kCursorSize + 9) / 8.
                int bit = 0x80 >> (x % 8);
                int index = (y * kCursorSize + x) / 8;
                char pixel = c.shape.rows[y][x];
                EXPECT_EQ((data[index] & bit) != 0, pixel == 'X');
                EXPECT_EQ((mask[index] & bit) != 0, pixel != ' ');
            }
        }
    }
}

} // namespace
