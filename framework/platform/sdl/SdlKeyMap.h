#pragma once

// Translation of SDL key codes to the program's key codes (platform/KeyCodes.h) and of key
// presses to the control characters a text field expects.

#include <SDL.h>

namespace Vexo
{

// KEYCODE_UNKNOWN (0) for keys the program has no code for.
int TranslateSdlKey(SDL_Keycode key);

// The character a key press also types although SDL's text input does not deliver it:
// Backspace 8, Tab 9, Return 13, Escape 27, and Control with a letter 1..26 (so Ctrl+C, V, X
// and Z give 3, 22, 24 and 26). -1 when the press types no such character.
int ControlCharacterForKey(SDL_Keycode key, Uint16 modifiers);

} // namespace Vexo
