#pragma once

// What SDL does not tell about a window on an X server: the size the server really gave it
// (SDL assumes a full-screen request was carried out, which a missing or unwilling window
// manager may not do) and whether a window manager runs at all. Off X11 both answer "unknown".

#include <SDL.h>

namespace Vexo
{

// The window's size on the X server; false when the window is not an X11 window.
bool QueryX11WindowSize(SDL_Window* window, int& width, int& height);
// False only on an X server where no window manager announces itself (full-screen requests
// then go unanswered); true elsewhere.
bool HasWindowManager(SDL_Window* window);

} // namespace Vexo
