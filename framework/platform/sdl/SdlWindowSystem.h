#pragma once

// The window system over SDL2: one SDL window (the main window) with a renderer and a
// streaming texture for the finished frames, plus an invisible window that exists only as a
// message target. SDL events become WindowMessages; SIGINT and SIGTERM become Close.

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

    // The SDL window behind the main window (nullptr while there is none).
    SDL_Window* GetSdlWindow() const { return window; }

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

    Clock& clock;
    bool videoOpen = false;
    bool deviceReset = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    WindowId mainId = kNoWindow;
    WindowId invisibleId = kNoWindow;
    WindowId nextId = 1;
    void FreePictureCursors();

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
