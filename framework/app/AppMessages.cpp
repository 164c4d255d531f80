// The window procedure and the deferred message queue. The window procedure sees every message
// of the application's two windows first; input does not act at once but is queued, and the
// main loop hands it to the widget manager between update steps, so widgets only ever see input
// on the main thread and never in the middle of a step.

#include "framework/app/VexoAppBase.h"

#include "framework/app/DemoPlayer.h"
#include "framework/app/DemoRecorder.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"

#include <cstdint>

namespace Vexo
{

namespace
{

constexpr int kHeartbeatTimerId = 100;

bool IsQueuedKind(MessageKind kind)
{
    switch (kind)
    {
    case MessageKind::Move:
    case MessageKind::Size:
    case MessageKind::Close:
    case MessageKind::KeyDown:
    case MessageKind::KeyUp:
    case MessageKind::Char:
    case MessageKind::SysKeyDown:
    case MessageKind::SysKeyUp:
    case MessageKind::Timer:
    case MessageKind::Activate:
    case MessageKind::MouseMove:
    case MessageKind::LeftDown:
    case MessageKind::LeftDoubleClick:
    case MessageKind::LeftUp:
    case MessageKind::RightDown:
    case MessageKind::RightDoubleClick:
    case MessageKind::RightUp:
    case MessageKind::MiddleDown:
    case MessageKind::MiddleUp:
    case MessageKind::MouseWheel:
        return true;
    default:
        return false;
    }
}

bool IsMouseKind(MessageKind kind)
{
    switch (kind)
    {
    case MessageKind::MouseMove:
    case MessageKind::LeftDown:
    case MessageKind::LeftDoubleClick:
    case MessageKind::LeftUp:
    case MessageKind::RightDown:
    case MessageKind::RightDoubleClick:
    case MessageKind::RightUp:
    case MessageKind::MiddleDown:
    case MessageKind::MiddleUp:
        return true;
    default:
        return false;
    }
}

} // namespace

MessageResult VexoAppBase::WindowProc(const WindowMessage& message)
{
    if (message.window != mainWindow && message.window != invisibleWindow)
        return MessageResult::Default;

    switch (message.kind)
    {
    case MessageKind::Paint:
    case MessageKind::SizeChanged:
        // Shown again, or the picture has a new place in the window (its scale and borders
        // follow the window's real size): the whole frame goes up again.
        if (initialised && !hidden && running)
            PresentFrame(nullptr);
        return MessageResult::Handled;
    case MessageKind::SystemShutdown:
        Shutdown();
        return MessageResult::Handled;
    case MessageKind::NonClientLeftDown:
        // Dragging the window holds the loop up; no burst of catch-up steps may follow.
        ResetTimingBacklog(false);
        return MessageResult::Handled;
    case MessageKind::SysChar:
        return ClaimsAltKey(message.wparam) ? MessageResult::Handled : MessageResult::Default;
    case MessageKind::Notify:
        // Another start of the program asks this one to come forward.
        platform->windows->RaiseWindow(mainWindow);
        return MessageResult::Handled;
    case MessageKind::Activate:
        if (message.window == mainWindow && !playingDemo)
            active = message.wparam != 0;
        break;
    default:
        break;
    }

    if (!IsQueuedKind(message.kind))
        return MessageResult::Default;
    // While a system message box is up the input is not the game's.
    if (inPopup)
        return MessageResult::Default;

    bool closeQueued = !deferredQueue.empty() && deferredQueue.back().kind == MessageKind::Close;
    if (!closeQueued)
        deferredQueue.push_back(message);
    // A demo being played takes characters as playback keys and key presses as developer keys.
    if (demoPlayer && playingDemo && message.window == mainWindow)
    {
        if (message.kind == MessageKind::Char)
            demoPlayer->HandlePlaybackChar(message.wparam);
        else if (message.kind == MessageKind::KeyDown && !demoPlayer->HandlePlaybackKeyDown(message.wparam))
            HandleDeveloperKey(message.wparam);
    }

    if (message.kind == MessageKind::SysKeyDown)
    {
        if (message.wparam == KEYCODE_RETURN && !forceFullScreen && !windowedFallbackTried)
        {
            SetDisplayMode(!windowedWanted); // Alt+Enter
            return MessageResult::Handled;
        }
        // Alt+F4 is left to the window system, which closes the window.
        return message.wparam == KEYCODE_F4 ? MessageResult::Default : MessageResult::Handled;
    }
    return MessageResult::Handled;
}

void VexoAppBase::ProcessDeferredMessages()
{
    while (!deferredQueue.empty())
    {
        WindowMessage message = deferredQueue.front();
        deferredQueue.pop_front();
        // A demo being recorded notes the message first. During playback the live input is
        // ignored and only a close is honoured.
        if (demoRecorder && !shutdown)
            demoRecorder->RecordMessage(message, message.window == mainWindow, updateCount);
        if (playingDemo && message.kind != MessageKind::Close)
            continue;
        HandleDeferredMessage(message);
    }
}

void VexoAppBase::HandleDeferredMessage(const WindowMessage& message)
{
    bool isMain = message.window == mainWindow;
    switch (message.kind)
    {
    case MessageKind::Move:
        if (isMain && windowedWanted && !minimised)
        {
            preferredX = message.x;
            preferredY = message.y;
        }
        break;

    case MessageKind::Size:
        if (isMain && !shutdown)
        {
            bool nowMinimised = message.wparam == 1;
            if (nowMinimised != minimised)
            {
                minimised = nowMinimised;
                if (!minimised)
                {
                    if (muteOnFocusLoss)
                        Unmute(true);
                    if (widgetManager)
                        widgetManager->MarkEverythingDirty();
                }
                else if (muteOnFocusLoss)
                {
                    Mute(true);
                }
            }
            UpdateFocus();
        }
        break;

    case MessageKind::Activate:
        if (isMain && !hidden && !shutdown)
        {
            UpdateFocus();
            if (!physicallyWindowed && active && widgetManager)
                widgetManager->MarkEverythingDirty();
            if (!active && webPagePending)
                OnBrowserOpened(webPageAddress);
        }
        break;

    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown:
    {
        lastInputTime = Now();
        int key = message.wparam;
        if (!widgetManager)
            break;
        if (key == 'D' && widgetManager->IsKeyDown(KEYCODE_CONTROL) && widgetManager->IsKeyDown(KEYCODE_MENU))
        {
            debugKeysEnabled = !debugKeysEnabled;
            DebugOutput(debugKeysEnabled ? "Debug keys on\n" : "Debug keys off\n");
        }
        if (debugKeysEnabled && HandleDeveloperKey(key))
            break;
        widgetManager->KeyDown(key);
        break;
    }

    case MessageKind::KeyUp:
    case MessageKind::SysKeyUp:
        lastInputTime = Now();
        if (widgetManager)
            widgetManager->KeyUp(message.wparam);
        break;

    case MessageKind::Char:
        lastInputTime = Now();
        if (widgetManager)
            widgetManager->KeyChar(static_cast<char>(static_cast<unsigned char>(message.wparam)));
        break;

    case MessageKind::Timer:
        if (message.wparam == kHeartbeatTimerId && !hidden && running)
            HandleHeartbeat();
        break;

    case MessageKind::MouseWheel:
        lastInputTime = Now();
        if (widgetManager)
            widgetManager->MouseWheel(message.wparam / 120);
        break;

    case MessageKind::Close:
        closedByWindow = true;
        Shutdown();
        break;

    default:
        if (IsMouseKind(message.kind))
            HandleMouseMessage(message);
        break;
    }
}

void VexoAppBase::HandleMouseMessage(const WindowMessage& message)
{
    if (hidden || !widgetManager)
        return;
    lastInputTime = Now();
    // Client coordinates are signed 16-bit values: a captured drag may leave the window.
    int x = int16_t(message.x);
    int y = int16_t(message.y);
    widgetManager->MouseMove(x, y);
    if (!mouseInWindow)
    {
        mouseInWindow = true;
        ApplyCursor();
    }

    WindowSystem& windows = *platform->windows;
    switch (message.kind)
    {
    case MessageKind::LeftDown:
        windows.CaptureMouse(true);
        widgetManager->MouseDown(x, y, 1);
        break;
    case MessageKind::LeftDoubleClick:
        windows.CaptureMouse(true);
        widgetManager->MouseDown(x, y, 2);
        break;
    case MessageKind::RightDown:
        windows.CaptureMouse(true);
        widgetManager->MouseDown(x, y, -1);
        break;
    case MessageKind::RightDoubleClick:
        windows.CaptureMouse(true);
        widgetManager->MouseDown(x, y, -2);
        break;
    case MessageKind::MiddleDown:
        windows.CaptureMouse(true);
        widgetManager->MouseDown(x, y, 3);
        break;
    case MessageKind::LeftUp:
    case MessageKind::RightUp:
    case MessageKind::MiddleUp:
    {
        int code = message.kind == MessageKind::LeftUp ? 1 : message.kind == MessageKind::RightUp ? -1 : 3;
        widgetManager->MouseUp(x, y, code);
        if (widgetManager->ActualDownButtons() == 0)
            windows.CaptureMouse(false);
        break;
    }
    default:
        break;
    }
}

void VexoAppBase::HandleHeartbeat()
{
    int64_t now = Now();
    if (now - heartbeatTime > 500)
        lastHeartbeatGap = now;
    heartbeatTime = now;

    // A browser that was asked to open shows itself by taking the focus; without that signal
    // the attempt counts as failed after a while.
    if (webPagePending && now - lastHeartbeatGap > 5000)
    {
        if (now - webPageStartTime > 8000 && !active)
            OnBrowserOpened(webPageAddress);
        else if (now - webPageStartTime > 12000 && active)
            OnBrowserFailed(webPageAddress);
    }

    bool inWindow = platform->windows->IsCursorOverWindow(mainWindow);
    if (inWindow != mouseInWindow)
    {
        if (!inWindow && widgetManager)
        {
            Point at = platform->windows->GetCursorPosition(mainWindow);
            widgetManager->MouseLeftWindow(at.x, at.y);
        }
        if (demoRecorder && !shutdown)
        {
            if (inWindow)
                demoRecorder->RecordMouseEntered(updateCount);
            else
                demoRecorder->RecordMouseLeft(updateCount);
        }
        mouseInWindow = inWindow;
        ApplyCursor();
    }
}

void VexoAppBase::UpdateFocus()
{
    bool focus = active && !minimised;
    if (focus == hasFocus)
        return;
    hasFocus = focus;
    if (focus)
    {
        if (muteOnFocusLoss)
            Unmute(true);
        if (widgetManager)
            widgetManager->AppFocusGained();
        OnAppFocusGained();
    }
    else
    {
        if (muteOnFocusLoss)
            Mute(true);
        if (widgetManager)
            widgetManager->AppFocusLost();
        OnAppFocusLost();
        platform->windows->CaptureMouse(false);
        if (widgetManager)
            widgetManager->CancelPress();
    }
}

} // namespace Vexo
