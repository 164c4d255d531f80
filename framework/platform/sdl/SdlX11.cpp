/*
 * Finds out two things about an SDL window on an X server by going past SDL to Xlib: the size the
 * server really gave the window, and whether a window manager is running. Both first get the X
 * display and window from SDL's window-manager info. They then call Xlib functions looked up by
 * name at run time, and give up when the window is not an X11 window or a function can't be found.
 */
#include "framework/platform/sdl/SdlX11.h"

#include <SDL_syswm.h>

#include <dlfcn.h>

namespace Vexo
{

namespace
{

// Xlib comes with SDL (its X11 video driver links it); the functions are looked up at run time
// so the program needs no Xlib of its own at build time.
template <typename Function> Function* XlibFunction(const char* name)
{
    // RTLD_DEFAULT searches the objects already loaded into the process, so the result is nullptr
    // when no Xlib has been loaded; every caller checks for that.
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow)
{
    if (!window)
        return false;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version the program was built against filled in first; without
    // it the call fails.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr && xwindow != 0;
}

} // namespace

bool QueryX11WindowSize(SDL_Window* window, int& width, int& height)
{
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(window, display, xwindow))
        return false;
    using GetAttributes = Status(Display*, Window, XWindowAttributes*);
    auto* getAttributes = XlibFunction<GetAttributes>("XGetWindowAttributes");
    XWindowAttributes attributes = {};
    if (!getAttributes || getAttributes(display, xwindow, &attributes) == 0)
        return false;
    // Zero or negative sizes count as no answer; width and height are then left untouched, as on
    // every false return.
    if (attributes.width <= 0 || attributes.height <= 0)
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool HasWindowManager(SDL_Window* window)
{
    Display* display = nullptr;
    Window xwindow = 0;
    // When it cannot tell (not an X11 window, or an Xlib function not found) it answers that a
    // window manager exists, so only a confirmed absence gives false.
    if (!X11Handles(window, display, xwindow))
        return true;
    using InternAtom = Atom(Display*, const char*, Bool);
    using GetProperty = int(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                            unsigned long*, unsigned char**);
    using Free = int(void*);
    using DefaultRoot = Window(Display*);
    auto* internAtom = XlibFunction<InternAtom>("XInternAtom");
    auto* getProperty = XlibFunction<GetProperty>("XGetWindowProperty");
    auto* xfree = XlibFunction<Free>("XFree");
    auto* defaultRoot = XlibFunction<DefaultRoot>("XDefaultRootWindow");
    if (!internAtom || !getProperty || !xfree || !defaultRoot)
        return true;
    // A window manager that follows the desktop conventions names its check window on the root.
    const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // With only_if_exists set, XInternAtom returns 0 when no client ever created the atom, so no
    // conforming window manager can have set it.
    if (check == 0)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Reads at most one item from the root window; a single 32-bit value means a window manager
    // has put its check there.
    const int status = getProperty(display, defaultRoot(display), check, 0, 1, False, AnyPropertyType, &type,
                                   &format, &count, &remaining, &data);
    const bool found = status == Success && data != nullptr && count == 1 && format == 32;
    if (data)
        xfree(data);
    return found;
}

} // namespace Vexo
