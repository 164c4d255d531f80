/*
 * Holds the hand and dragging cursors as 32 text rows plus a hot spot and hands them out by
 * reference. It also converts a shape into the two packed bit planes a cursor needs: callers take
 * a shape from HandCursorShape or DraggingCursorShape and pass it, with two 128-byte buffers, to
 * PackCursorMasks.
 */
#include "framework/platform/CursorShapes.h"

namespace Vexo
{

namespace
{

// 'X' black, '.' white, ' ' transparent.
// clang-format off
const CursorShape kHand = {
    {
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "           XX                   ",
        "          X..X                  ",
        "          X..X                  ",
        "          X..X                  ",
        "          X..X                  ",
        "          X...XXX               ",
        "          X.....X XX            ",
        "          X......X..XX          ",
        "          X...........X         ",
        "          X..X..X..X..X         ",
        "       XX X..X..X..X..X         ",
        "      X..X...X..X..X..X         ",
        "     X.......X..X..X..X         ",
        "     X................X         ",
        "      XX..............X         ",
        "        X.............X         ",
        "        X.............X         ",
        "        X.............X         ",
        "        X.............X         ",
        "         X...........X          ",
        "         X...........X          ",
        "         X...........X          ",
        "          X.........X           ",
        "          XXXXXXXXXXX           ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
    },
    11, 4,
};

// Uses the same row format as kHand. The two numbers after the rows are the hot spot's x and y.
const CursorShape kDragging = {
    {
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "             XXXXXX             ",
        "          XXX..X..XXXX          ",
        "          X.X..X..X..X          ",
        "         X..X..X..X...X         ",
        "         X..X..X..X...X         ",
        "         X............X         ",
        "       XX.............X         ",
        "      X...............X         ",
        "      X...............X         ",
        "      X...............X         ",
        "      X...............X         ",
        "      XXX.............X         ",
        "         X............X         ",
        "         X............X         ",
        "         X............X         ",
        "          X..........X          ",
        "          X..........X          ",
        "          X..........X          ",
        "           X........X           ",
        "           XXXXXXXXXX           ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
    },
    15, 10,
};
// clang-format on

} // namespace

// Both shapes are namespace-level constants, so the returned references stay valid for the whole
// run.
const CursorShape& HandCursorShape()
{
    return kHand;
}

const CursorShape& DraggingCursorShape()
{
    return kDragging;
}

void PackCursorMasks(const CursorShape& shape, uint8_t* data, uint8_t* mask)
{
    // Both planes are zeroed first because the loop below only sets bits, and ' ' or any other
    // character sets none. Each buffer must hold 32 * 32 / 8 = 128 bytes.
    for (int i = 0; i < kCursorSize * kCursorSize / 8; ++i)
        data[i] = mask[i] = 0;
    for (int y = 0; y < kCursorSize; ++y)
    {
        for (int x = 0; x < kCursorSize; ++x)
        {
            // Each row must have at least kCursorSize characters; only the first 32 are read.
            char c = shape.rows[y][x];
            // Pixels are packed row after row, four bytes per row, with the leftmost pixel in the
            // high bit. For x = 11, y = 4 the byte is (4 * 32 + 11) / 8 = 17 and the bit is 0x80
            // >> 3 = 0x10.
            int byte = (y * kCursorSize + x) / 8;
            uint8_t bit = uint8_t(0x80 >> (x % 8));
            if (c == 'X')
            {
                data[byte] |= bit;
                mask[byte] |= bit;
            }
            else if (c == '.')
            {
                // White sets only the mask bit; the data bit stays 0.
                mask[byte] |= bit;
            }
        }
    }
}

} // namespace Vexo
