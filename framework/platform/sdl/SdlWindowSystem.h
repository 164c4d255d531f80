#pragma once

// The window system over SDL2: one SDL window (the main window) and its renderer, plus an
// invisible window that exists only as a message target. SDL events become WindowMessages;
// SIGINT and SIGTERM become Close.
//
// The picture's place in the window (scale and black borders) follows the size the window
// really has: after every size change SDL's idea of the size is checked against the X server's,
// since a full-screen request that no window manager carried out leaves SDL believing the window
// covers the screen. Without a window manager full screen is a borderless window moved over the
// whole screen by the program itself. Mouse positions are mapped back to the picture.

#include "framework/platform/Clock.h"
#include "framework/platform/WindowSystem.h"

#include <SDL.h>

#include <deque>
#include <vector>

namespace Vexo
{

class SdlWindowSystem final : public WindowSystem
{
public:
    explicit SdlWindowSystem(Clock& clock);
    ~SdlWindowSystem() override;

    bool Open() override;
    WindowId CreateMainWindow(const MainWindowSpec& params) override;
    WindowId CreateInvisibleWindow() override;
    void DestroyWindow(WindowId window) override;
    void ShowWindow(WindowId window, bool activate) override;
    void HideWindow(WindowId window) override;
    void RaiseWindow(WindowId window) override;
    void SetTitle(WindowId window, const std::string& title) override;
    bool IsMinimised(WindowId window) const override;
    Rect GetClientRect(WindowId window) const override;
    Rect GetDesktopWorkArea() const override;

    void DispatchMessages(MessageHandler& handler) override;
    void PostMessage(const WindowMessage& message) override;
    void StartTimer(WindowId window, int timerId, int periodMs) override;
    void StopTimer(WindowId window, int timerId) override;

    void SetSystemCursor(CursorKind kind) override;
    void SetPictureCursor(const uint32_t* pixels, int width, int height, int pitch, int hotX, int hotY,
                          uint64_t identity) override;
    void CaptureMouse(bool capture) override;
    Point GetCursorPosition(WindowId window) const override;
    bool IsCursorOverWindow(WindowId window) const override;

    bool Present(WindowId window, const uint32_t* pixels, int width, int height, int pitch) override;
    bool SetFullScreen(WindowId window, bool fullScreen) override;

    // The SDL window behind the main window (nullptr while there is none).
    SDL_Window* GetSdlWindow() const { return window; }
    // The main window's renderer: SDL's software renderer (software true: it draws into the
    // window's memory, which is shown without any graphics library) or the best one the system
    // offers. Made on first use and again when the other kind is asked for; whatever was made on
    // the previous renderer (textures) must be let go of first. nullptr on failure.
    SDL_Renderer* UseRenderer(bool software);
    SDL_Renderer* GetRenderer() const { return renderer; }
    bool RendererIsSoftware() const { return renderer && rendererSoftware; }
    WindowId MainWindowId() const { return mainId; }
    // Checks the window's real size now (also done after every size change) and posts
    // SizeChanged when the picture's place changed.
    void RefreshDrawableSize();

private:
    struct Timer
    {
        WindowId window;
        int id;
        int periodMs;
        int64_t due;
    };

    void TranslateEvent(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void TranslateKey(const SDL_KeyboardEvent& event, bool down);
    void Post(MessageKind kind, int wparam = 0, int x = 0, int y = 0, WindowId window = kNoWindow);
    void PostDueTimers();
    void DefaultHandling(const WindowMessage& message);
    void DestroyMainWindow();
    bool MakeTexture(int width, int height);
    Point WindowToClient(int wx, int wy) const;
    void CheckFullScreenGranted();
    // Places the window over the whole of its display (full screen without a window manager).
    bool CoverDisplay();

    Clock& clock;
    bool videoOpen = false;
    bool deviceReset = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool rendererSoftware = false;
    SDL_Texture* texture = nullptr; // for Present only
    int textureWidth = 0;
    int textureHeight = 0;
    WindowId mainId = kNoWindow;
    WindowId invisibleId = kNoWindow;
    WindowId nextId = 1;
    void FreePictureCursors();

    bool fullScreen = false;
    bool ownFullScreen = false;     // borderless over the screen, with no window manager to ask
    Rect windowedRect;              // where the window was before it went full screen
    int64_t fullScreenCheckDue = 0; // when to see whether the window manager granted full screen

    SDL_Cursor* cursors[kCursorKindCount] = {};
    int currentCursor = -1; // a CursorKind, or -1 for a picture cursor / none yet
    struct PictureCursor
    {
        uint64_t identity;
        SDL_Cursor* cursor;
    };
    std::vector<PictureCursor> pictureCursors; // most recently used last
    uint64_t currentPicture = 0;
    std::deque<WindowMessage> queue;
    std::vector<Timer> timers;
};

} // namespace Vexo
