#pragma once

// The window system as the application uses it: its two windows, the message stream, system
// cursors, mouse capture, the desktop's usable area and showing a finished frame. Back ends:
// SdlWindowSystem (the program) and HeadlessWindowSystem (tests). The base class supplies
// harmless defaults so a back end overrides only what it really does.

#include "framework/graphics/Rect.h"
#include "framework/platform/CursorKind.h"
#include "framework/platform/PictureFit.h"
#include "framework/platform/WindowMessage.h"

#include <cstdint>
#include <string>

namespace Vexo
{

struct MainWindowSpec
{
    std::string title; // Latin-1
    int width = 640;   // client size
    int height = 480;
    bool windowed = true; // false: full screen at the desktop's resolution, width x height scaled
    int x = 0;            // client area's top-left in desktop coordinates (windowed only)
    int y = 0;
    int pictureWidth = 640; // the picture shown in the window, scaled to fit it
    int pictureHeight = 480;
};

class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // False with a message in LastError() when no display can be opened.
    virtual bool Open() { return true; }
    const std::string& LastError() const { return lastError; }

    // The main window, created hidden; kNoWindow on failure (see LastError()).
    virtual WindowId CreateMainWindow(const MainWindowSpec& params) = 0;
    // A window that is never shown; it only receives messages (close, timers).
    virtual WindowId CreateInvisibleWindow() = 0;
    virtual void DestroyWindow(WindowId window) = 0;
    virtual void ShowWindow(WindowId /*window*/, bool /*activate*/) {}
    virtual void HideWindow(WindowId /*window*/) {}
    // Restores the window when minimised and brings it to the front with the keyboard focus.
    virtual void RaiseWindow(WindowId /*window*/) {}
    virtual void SetTitle(WindowId /*window*/, const std::string& /*title*/) {}
    virtual bool IsMinimised(WindowId /*window*/) const { return false; }
    // Client area in desktop coordinates.
    virtual Rect GetClientRect(WindowId window) const = 0;
    // Usable desktop area (without panels and task bars).
    virtual Rect GetDesktopWorkArea() const { return Rect(0, 0, 1024, 768); }

    // Delivers every waiting message to the handler, oldest first; the window system's own
    // behaviour follows for a Default result. Posted messages and due timers are delivered too.
    virtual void DispatchMessages(MessageHandler& handler) = 0;
    // Appends a message to the window system's queue (delivered by the next DispatchMessages).
    virtual void PostMessage(const WindowMessage& message) = 0;
    // A repeating Timer message with the id every periodMs, measured on the application clock.
    virtual void StartTimer(WindowId window, int timerId, int periodMs) = 0;
    virtual void StopTimer(WindowId window, int timerId) = 0;

    virtual void SetSystemCursor(CursorKind kind) = 0;
    // Shows a picture as the mouse cursor, moved by the system at full rate: 32-bit AARRGGBB
    // pixels (pitch in pixels), the hot spot in picture coordinates. `identity` names the
    // picture's content so the back end can keep the cursors it built; a picture whose pixels
    // change must come with a new identity. The default shows the arrow.
    virtual void SetPictureCursor(const uint32_t* /*pixels*/, int /*width*/, int /*height*/, int /*pitch*/,
                                  int /*hotX*/, int /*hotY*/, uint64_t /*identity*/)
    {
        SetSystemCursor(CURSOR_POINTER);
    }
    virtual void CaptureMouse(bool /*capture*/) {}
    // The cursor in client coordinates of the window, and whether it lies over that window
    // (inside its client area with no other window on top).
    virtual Point GetCursorPosition(WindowId window) const = 0;
    virtual bool IsCursorOverWindow(WindowId window) const = 0;

    // Shows a finished frame of 32-bit AARRGGBB pixels (pitch in pixels) in the picture's place.
    // False when the display was lost; the caller redraws everything and tries again later.
    virtual bool Present(WindowId window, const uint32_t* pixels, int width, int height, int pitch) = 0;

    // Makes the main window cover its screen, or brings it back. The window's real size may end
    // up anything (a window manager may refuse); the picture follows it either way.
    virtual bool SetFullScreen(WindowId /*window*/, bool /*fullScreen*/) { return true; }
    // The picture's size; its place follows the window.
    void SetPictureSize(int width, int height) { pictureFit.SetPicture(width, height); }
    // Where the picture lies in the main window's drawable area (scale and borders), following
    // the area's real size as the last SizeChanged message reported it.
    const PictureFit& GetPictureFit() const { return pictureFit; }

protected:
    std::string lastError;
    PictureFit pictureFit;
};

} // namespace Vexo
