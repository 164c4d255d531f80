/*
 * Maps SDL key codes to the program's key codes and works out which control character a key press
 * types. Letters, digits, function keys and keypad digits are mapped by their offset from the
 * start of each range; every other key is matched one by one. Both functions are pure and keep no
 * state.
 */
#include "framework/platform/sdl/SdlKeyMap.h"

#include "framework/platform/KeyCodes.h"

namespace Vexo
{

int TranslateSdlKey(SDL_Keycode key)
{
    // These offsets rely on SDL's a..z and 0..9 key codes being consecutive, so SDLK_c gives
    // KEYCODE_A + 2.
    if (key >= SDLK_a && key <= SDLK_z)
        return KEYCODE_A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return KEYCODE_0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return KEYCODE_F1 + (key - SDLK_F1);
    // In SDL's order SDLK_KP_0 does not come before SDLK_KP_1, so only 1..9 take this offset and 0
    // is matched in the switch. SDLK_KP_5 gives KEYCODE_NUMPAD0 + 5.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return KEYCODE_NUMPAD0 + 1 + (key - SDLK_KP_1);

    switch (key)
    {
    case SDLK_BACKSPACE:
        return KEYCODE_BACK;
    case SDLK_TAB:
        return KEYCODE_TAB;
    case SDLK_CLEAR:
        return KEYCODE_CLEAR;
    case SDLK_RETURN:
    // Both Return keys and keypad Enter are one key to the program.
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return KEYCODE_RETURN;
    // Left and right Shift, Control and Alt collapse into one code each; the GUI keys are the only
    // pair kept apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KEYCODE_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KEYCODE_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return KEYCODE_MENU;
    case SDLK_PAUSE:
        return KEYCODE_PAUSE;
    case SDLK_CAPSLOCK:
        return KEYCODE_CAPITAL;
    case SDLK_ESCAPE:
        return KEYCODE_ESCAPE;
    case SDLK_SPACE:
        return KEYCODE_SPACE;
    case SDLK_PAGEUP:
        return KEYCODE_PRIOR;
    case SDLK_PAGEDOWN:
        return KEYCODE_NEXT;
    case SDLK_END:
        return KEYCODE_END;
    case SDLK_HOME:
        return KEYCODE_HOME;
    case SDLK_LEFT:
        return KEYCODE_LEFT;
    case SDLK_UP:
        return KEYCODE_UP;
    case SDLK_RIGHT:
        return KEYCODE_RIGHT;
    case SDLK_DOWN:
        return KEYCODE_DOWN;
    case SDLK_PRINTSCREEN:
        return KEYCODE_SNAPSHOT;
    case SDLK_INSERT:
        return KEYCODE_INSERT;
    case SDLK_DELETE:
        return KEYCODE_DELETE;
    case SDLK_LGUI:
        return KEYCODE_LWIN;
    case SDLK_RGUI:
        return KEYCODE_RWIN;
    case SDLK_APPLICATION:
        return KEYCODE_APPS;
    case SDLK_KP_0:
        return KEYCODE_NUMPAD0;
    case SDLK_KP_MULTIPLY:
        return KEYCODE_MULTIPLY;
    case SDLK_KP_PLUS:
        return KEYCODE_ADD;
    case SDLK_KP_MINUS:
        return KEYCODE_SUBTRACT;
    case SDLK_KP_PERIOD:
        return KEYCODE_DECIMAL;
    case SDLK_KP_DIVIDE:
        return KEYCODE_DIVIDE;
    case SDLK_NUMLOCKCLEAR:
        return KEYCODE_NUMLOCK;
    case SDLK_SCROLLLOCK:
        return KEYCODE_SCROLL;
    case SDLK_SEMICOLON:
        return KEYCODE_OEM_1;
    case SDLK_EQUALS:
        return KEYCODE_OEM_PLUS;
    case SDLK_COMMA:
        return KEYCODE_OEM_COMMA;
    case SDLK_MINUS:
        return KEYCODE_OEM_MINUS;
    case SDLK_PERIOD:
        return KEYCODE_OEM_PERIOD;
    case SDLK_SLASH:
        return KEYCODE_OEM_2;
    case SDLK_BACKQUOTE:
        return KEYCODE_OEM_3;
    case SDLK_LEFTBRACKET:
        return KEYCODE_OEM_4;
    case SDLK_BACKSLASH:
        return KEYCODE_OEM_5;
    case SDLK_RIGHTBRACKET:
        return KEYCODE_OEM_6;
    case SDLK_QUOTE:
        return KEYCODE_OEM_7;
    default:
        return KEYCODE_UNKNOWN;
    }
}

int ControlCharacterForKey(SDL_Keycode key, Uint16 modifiers)
{
    bool control = (modifiers & KMOD_CTRL) != 0;
    bool alt = (modifiers & KMOD_ALT) != 0;
    // Any press with Alt held types no control character, which leaves Alt combinations to the
    // system-key path.
    if (alt)
        return -1;
    // Control with a letter counts from 1, so Ctrl+A is 1 and Ctrl+Z is 26. Control with any other
    // key falls through: Ctrl+Backspace still gives 8 and Ctrl+1 gives -1.
    if (control && key >= SDLK_a && key <= SDLK_z)
        return 1 + (key - SDLK_a);
    switch (key)
    {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_ESCAPE:
        return 27;
    default:
        return -1;
    }
}

} // namespace Vexo
