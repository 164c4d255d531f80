#pragma once

// Key codes as every widget, demo file and screen sees them: the Windows virtual-key
// numbering, which demos store in 8 bits. The SDL back end translates its key codes to these
// at the boundary (see platform/sdl/SdlKeyMap.cpp). Key codes are plain ints everywhere.

namespace Vexo
{

constexpr int KEYCODE_UNKNOWN = 0;
constexpr int KEYCODE_LBUTTON = 1;
constexpr int KEYCODE_RBUTTON = 2;
constexpr int KEYCODE_MBUTTON = 4;
constexpr int KEYCODE_BACK = 8;
constexpr int KEYCODE_TAB = 9;
constexpr int KEYCODE_CLEAR = 12;
constexpr int KEYCODE_RETURN = 13;
constexpr int KEYCODE_SHIFT = 16;
constexpr int KEYCODE_CONTROL = 17;
constexpr int KEYCODE_MENU = 18; // Alt
constexpr int KEYCODE_PAUSE = 19;
constexpr int KEYCODE_CAPITAL = 20;
constexpr int KEYCODE_ESCAPE = 27;
constexpr int KEYCODE_SPACE = 32;
constexpr int KEYCODE_PRIOR = 33; // Page Up
constexpr int KEYCODE_NEXT = 34;  // Page Down
constexpr int KEYCODE_END = 35;
constexpr int KEYCODE_HOME = 36;
constexpr int KEYCODE_LEFT = 37;
constexpr int KEYCODE_UP = 38;
constexpr int KEYCODE_RIGHT = 39;
constexpr int KEYCODE_DOWN = 40;
constexpr int KEYCODE_SNAPSHOT = 44; // Print Screen
constexpr int KEYCODE_INSERT = 45;
constexpr int KEYCODE_DELETE = 46;
constexpr int KEYCODE_0 = 48; // '0'..'9' are 48..57
constexpr int KEYCODE_9 = 57;
constexpr int KEYCODE_A = 65; // 'A'..'Z' are 65..90
constexpr int KEYCODE_Z = 90;
constexpr int KEYCODE_LWIN = 91;
constexpr int KEYCODE_RWIN = 92;
constexpr int KEYCODE_APPS = 93;    // context menu key
constexpr int KEYCODE_NUMPAD0 = 96; // numeric keypad 0..9 are 96..105
constexpr int KEYCODE_MULTIPLY = 106;
constexpr int KEYCODE_ADD = 107;
constexpr int KEYCODE_SUBTRACT = 109;
constexpr int KEYCODE_DECIMAL = 110;
constexpr int KEYCODE_DIVIDE = 111;
constexpr int KEYCODE_F1 = 112; // F1..F12 are 112..123
constexpr int KEYCODE_F2 = 113;
constexpr int KEYCODE_F3 = 114;
constexpr int KEYCODE_F4 = 115;
constexpr int KEYCODE_F5 = 116;
constexpr int KEYCODE_F6 = 117;
constexpr int KEYCODE_F7 = 118;
constexpr int KEYCODE_F8 = 119;
constexpr int KEYCODE_F9 = 120;
constexpr int KEYCODE_F10 = 121;
constexpr int KEYCODE_F11 = 122;
constexpr int KEYCODE_F12 = 123;
constexpr int KEYCODE_NUMLOCK = 144;
constexpr int KEYCODE_SCROLL = 145;
constexpr int KEYCODE_OEM_1 = 186;      // ';:' on a US layout
constexpr int KEYCODE_OEM_PLUS = 187;   // '=+'
constexpr int KEYCODE_OEM_COMMA = 188;  // ',<'
constexpr int KEYCODE_OEM_MINUS = 189;  // '-_'
constexpr int KEYCODE_OEM_PERIOD = 190; // '.>'
constexpr int KEYCODE_OEM_2 = 191;      // '/?'
constexpr int KEYCODE_OEM_3 = 192;      // '`~'
constexpr int KEYCODE_OEM_4 = 219;      // '[{'
constexpr int KEYCODE_OEM_5 = 220;      // '\|'
constexpr int KEYCODE_OEM_6 = 221;      // ']}'
constexpr int KEYCODE_OEM_7 = 222;      // quote

// Key codes index 255-entry tables (the widget manager's key-down table); codes outside
// 0..254 are passed on without touching them.
constexpr int KEYCODE_TABLE_SIZE = 255;

} // namespace Vexo
