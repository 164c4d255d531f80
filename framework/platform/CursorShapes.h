#pragma once

// The two system cursors the program draws itself: a pointing hand (hot spot at the finger
// tip, (11, 4)) and a closed, dragging hand (hot spot (15, 10)), as 32 x 32 two-colour masks.

#include <cstdint>

namespace Vexo
{

constexpr int kCursorSize = 32;

struct CursorShape
{
    const char* rows[kCursorSize]; // kCursorSize characters each: 'X' black, '.' white, ' ' clear
    int hotX;
    int hotY;
};

const CursorShape& HandCursorShape();
const CursorShape& DraggingCursorShape();

// Packs a shape into 1-bit data and mask planes (128 bytes each, most significant bit first):
// black is data 1 mask 1, white data 0 mask 1, clear data 0 mask 0.
void PackCursorMasks(const CursorShape& shape, uint8_t* data, uint8_t* mask);

} // namespace Vexo
