#pragma once

namespace Vexo
{

// The mouse cursor kinds the application chooses from (index into its custom cursor images).
enum CursorKind : int
{
    CURSOR_POINTER = 0,
    CURSOR_HAND = 1,
    CURSOR_DRAGGING = 2,
    CURSOR_TEXT = 3,
    CURSOR_NO = 4,
    CURSOR_NONE = 5,
};
constexpr int kCursorKindCount = 6;

} // namespace Vexo
