#pragma once

// A window system without a display, for tests: windows are records, input comes from a
// script the test fills (Post...), timers run on the application clock, the cursor is where
// the test puts it, and every presented frame is counted (the last one kept).

#include "framework/platform/Clock.h"
#include "framework/platform/WindowSystem.h"

#include <deque>
#include <map>
#include <vector>

namespace Vexo
{

class HeadlessWindowSystem final : public WindowSystem
{
public:
    struct WindowRecord
    {
        MainWindowSpec params;
        bool invisible = false;
        bool shown = false;
        bool minimised = false;
        int raised = 0; // times RaiseWindow was called
    };

    explicit HeadlessWindowSystem(Clock& clock) : clock(clock) {}

    bool Open() override;
    WindowId CreateMainWindow(const MainWindowSpec& params) override;
    WindowId CreateInvisibleWindow() override;
    void DestroyWindow(WindowId window) override;
    void ShowWindow(WindowId window, bool activate) override;
    void HideWindow(WindowId window) override;
    void RaiseWindow(WindowId window) override;
    void SetTitle(WindowId window, const std::string& title) override
    {
        auto it = windows.find(window);
        if (it != windows.end())
            it->second.params.title = title;
    }
    bool IsMinimised(WindowId window) const override;
    Rect GetClientRect(WindowId window) const override;
    Rect GetDesktopWorkArea() const override { return workArea; }

    void DispatchMessages(MessageHandler& handler) override;
    void PostMessage(const WindowMessage& message) override { queue.push_back(message); }
    void StartTimer(WindowId window, int timerId, int periodMs) override;
    void StopTimer(WindowId window, int timerId) override;

    void SetSystemCursor(CursorKind kind) override
    {
        systemCursor = kind;
        pictureCursor = 0;
    }
    void SetPictureCursor(const uint32_t*, int width, int height, int, int hotX, int hotY,
                          uint64_t identity) override
    {
        pictureCursor = identity;
        pictureCursorSize = Point(width, height);
        pictureCursorHotSpot = Point(hotX, hotY);
    }
    void CaptureMouse(bool capture) override { captured = capture; }
    Point GetCursorPosition(WindowId) const override { return cursor; }
    bool IsCursorOverWindow(WindowId window) const override { return cursorOver && window == mainWindow; }

    bool Present(WindowId window, const uint32_t* pixels, int width, int height, int pitch) override;
    bool SetFullScreen(WindowId window, bool fullScreen) override;

    // Script helpers: append a message for the main window.
    void Post(MessageKind kind, int wparam = 0, int x = 0, int y = 0);
    // The main window's drawable area now has this size (the user or a window manager resized
    // it): the picture's place follows and SizeChanged is posted, as the SDL back end does.
    void ResizeDrawable(int width, int height);
    // A mouse message at a position in drawable pixels, mapped to the picture as the SDL back
    // end maps it.
    void PostWindowMouse(MessageKind kind, int drawableX, int drawableY);
    const WindowRecord* Find(WindowId window) const;

    // Test controls and observations.
    bool failOpen = false;   // Open fails as with no display
    bool failCreate = false; // CreateMainWindow fails
    int failPresents = 0;    // the next n presents fail (display lost)
    Rect workArea = Rect(0, 0, 1280, 1024);
    Point screenSize = Point(1280, 1024); // what full screen covers
    bool refuseFullScreen = false;        // full-screen requests leave the window as it is
    bool fullScreen = false;
    Point cursor;            // client position of the cursor
    bool cursorOver = false; // the cursor lies over the main window
    CursorKind systemCursor = CURSOR_POINTER;
    uint64_t pictureCursor = 0; // identity of the picture cursor shown, 0 = a system cursor
    Point pictureCursorSize;
    Point pictureCursorHotSpot;
    bool captured = false;
    int presentCount = 0;
    int failedPresentCount = 0;
    std::vector<uint32_t> lastFrame; // pixels of the last successful present, width x height
    int lastFrameWidth = 0;
    int lastFrameHeight = 0;
    Rect lastPictureArea; // where the last frame was shown in the drawable area
    int dispatchCount = 0;
    int defaultHandled = 0; // messages the application left to the window system
    WindowId mainWindow = kNoWindow;
    std::map<WindowId, WindowRecord> windows;

private:
    struct Timer
    {
        WindowId window;
        int id;
        int periodMs;
        int64_t due;
    };

    Clock& clock;
    std::deque<WindowMessage> queue;
    std::vector<Timer> timers;
    WindowId nextId = 1;
};

} // namespace Vexo
