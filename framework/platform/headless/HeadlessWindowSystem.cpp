/*
 * Imitates a window system without a display, for tests. Windows are map records under increasing
 * ids. Input is whatever the test posts into a queue, and DispatchMessages drains that queue
 * through the application's handler, together with due timers and a pending close signal.
 * pictureFit holds the main window's drawable size and the picture's place in it;
 * CreateMainWindow, SetFullScreen and ResizeDrawable keep it current and post SizeChanged on each
 * change. Present copies the frame into lastFrame so tests can inspect its pixels, and the fail
 * flags make opening, creation or presents fail on demand.
 */
#include "framework/platform/headless/HeadlessWindowSystem.h"

#include "framework/platform/CloseSignals.h"
#include "framework/platform/KeyCodes.h"

#include <algorithm>

namespace Vexo
{

bool HeadlessWindowSystem::Open()
{
    if (failOpen)
    {
        lastError = "no display (headless test setting)";
        return false;
    }
    return true;
}

WindowId HeadlessWindowSystem::CreateMainWindow(const MainWindowSpec& params)
{
    if (!Open())
        return kNoWindow;
    if (failCreate)
    {
        lastError = "the window could not be created (headless test setting)";
        return kNoWindow;
    }
    // Only one main window exists: a second call destroys the first, which drops its record and
    // its timers.
    if (mainWindow != kNoWindow)
        DestroyWindow(mainWindow);
    // Ids start at 1 and are never reused, so a stale id from a destroyed window finds no record.
    WindowId id = nextId++;
    windows[id].params = params;
    mainWindow = id;
    fullScreen = false;
    pictureFit = PictureFit(params.pictureWidth, params.pictureHeight);
    pictureFit.SetDrawable(params.width, params.height);
    // Full screen is asked for after the windowed size is set. With the default screenSize, a
    // 640x480 spec therefore posts SizeChanged with 1280, 1024. With refuseFullScreen set, the
    // drawable stays 640x480 and nothing is posted.
    if (!params.windowed)
        SetFullScreen(id, true);
    return id;
}

bool HeadlessWindowSystem::SetFullScreen(WindowId window, bool on)
{
    auto it = windows.find(window);
    if (window != mainWindow || it == windows.end())
    {
        lastError = "there is no main window";
        return false;
    }
    // fullScreen records the request before the refusal check, so it reads true even when the
    // drawable keeps its size.
    fullScreen = on;
    if (on && refuseFullScreen)
        return true; // asked, and left as it was
    const MainWindowSpec& params = it->second.params;
    if (on)
        ResizeDrawable(screenSize.x, screenSize.y);
    else
        ResizeDrawable(params.width, params.height);
    return true;
}

void HeadlessWindowSystem::ResizeDrawable(int width, int height)
{
    // An unchanged size posts nothing, so repeated resizes to one size give a single SizeChanged.
    if (width == pictureFit.DrawableWidth() && height == pictureFit.DrawableHeight())
        return;
    pictureFit.SetDrawable(width, height);
    Post(MessageKind::SizeChanged, 0, width, height);
}

void HeadlessWindowSystem::PostWindowMouse(MessageKind kind, int drawableX, int drawableY)
{
    const Point at = pictureFit.ToPicture(drawableX, drawableY);
    Post(kind, 0, at.x, at.y);
}

WindowId HeadlessWindowSystem::CreateInvisibleWindow()
{
    WindowId id = nextId++;
    windows[id].invisible = true;
    return id;
}

void HeadlessWindowSystem::DestroyWindow(WindowId window)
{
    windows.erase(window);
    if (window == mainWindow)
        mainWindow = kNoWindow;
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window; }),
        timers.end());
}

void HeadlessWindowSystem::ShowWindow(WindowId window, bool)
{
    auto it = windows.find(window);
    if (it != windows.end())
        it->second.shown = true;
}

void HeadlessWindowSystem::HideWindow(WindowId window)
{
    auto it = windows.find(window);
    if (it != windows.end())
        it->second.shown = false;
}

void HeadlessWindowSystem::RaiseWindow(WindowId window)
{
    auto it = windows.find(window);
    if (it == windows.end())
        return;
    it->second.minimised = false;
    ++it->second.raised;
}

bool HeadlessWindowSystem::IsMinimised(WindowId window) const
{
    const WindowRecord* record = Find(window);
    return record && record->minimised;
}

Rect HeadlessWindowSystem::GetClientRect(WindowId window) const
{
    const WindowRecord* record = Find(window);
    if (!record)
        return Rect();
    // A window made full screen reports the whole work area, whatever its windowed size and
    // whether or not full screen was refused.
    if (!record->params.windowed)
        return workArea;
    return Rect(record->params.x, record->params.y, record->params.width, record->params.height);
}

const HeadlessWindowSystem::WindowRecord* HeadlessWindowSystem::Find(WindowId window) const
{
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : &it->second;
}

void HeadlessWindowSystem::Post(MessageKind kind, int wparam, int x, int y)
{
    WindowMessage message;
    // With no main window the message carries kNoWindow.
    message.window = mainWindow;
    message.kind = kind;
    message.wparam = wparam;
    message.x = x;
    message.y = y;
    // Size with wparam 1 marks the main window minimised and any other wparam clears that mark,
    // which IsMinimised then reports.
    if (kind == MessageKind::Size)
    {
        auto it = windows.find(mainWindow);
        if (it != windows.end())
            it->second.minimised = wparam == 1;
    }
    queue.push_back(message);
}

void HeadlessWindowSystem::StartTimer(WindowId window, int timerId, int periodMs)
{
    StopTimer(window, timerId);
    // A period of 0 or less becomes 1 ms, and the first firing is one period after the clock's
    // current time.
    periodMs = std::max(1, periodMs);
    timers.push_back(Timer{window, timerId, periodMs, clock.NowMs() + periodMs});
}

void HeadlessWindowSystem::StopTimer(WindowId window, int timerId)
{
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.window == window && t.id == timerId; }),
                 timers.end());
}

void HeadlessWindowSystem::DispatchMessages(MessageHandler& handler)
{
    ++dispatchCount;
    if (TakeCloseSignal())
        Post(MessageKind::Close);
    int64_t now = clock.NowMs();
    for (Timer& timer : timers)
    {
        // A late timer fires once and is rescheduled from now. A 50 ms timer started at 100 is due
        // at 150; a dispatch at 260 posts one Timer and moves due to 310.
        if (now < timer.due)
            continue;
        queue.push_back(WindowMessage{timer.window, MessageKind::Timer, timer.id, 0, 0});
        timer.due = now + timer.periodMs;
    }
    // Only messages queued before this point are handled here, so a Close posted for Alt+F4 below
    // waits for the next dispatch.
    size_t count = queue.size();
    for (size_t i = 0; i < count && !queue.empty(); ++i)
    {
        WindowMessage message = queue.front();
        queue.pop_front();
        if (handler.HandleWindowMessage(message) != MessageResult::Default)
            continue;
        // Counts messages the handler returned Default for, so tests can see what the application
        // left to the window system.
        ++defaultHandled;
        if (message.kind == MessageKind::SysKeyDown && message.wparam == KEYCODE_F4)
            queue.push_back(WindowMessage{message.window, MessageKind::Close, 0, 0, 0});
    }
}

bool HeadlessWindowSystem::Present(WindowId window, const uint32_t* pixels, int width, int height, int pitch)
{
    if (window != mainWindow || window == kNoWindow || !pixels)
        return false;
    if (failPresents > 0)
    {
        --failPresents;
        ++failedPresentCount;
        return false;
    }
    ++presentCount;
    lastPictureArea = pictureFit.Area();
    lastFrameWidth = width;
    lastFrameHeight = height;
    // pitch is in pixels, not bytes. Each row copies only width pixels, so lastFrame is packed
    // with no padding between rows.
    lastFrame.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy(pixels + size_t(y) * size_t(pitch), pixels + size_t(y) * size_t(pitch) + width,
                  lastFrame.begin() + size_t(y) * size_t(width));
    return true;
}

} // namespace Vexo
