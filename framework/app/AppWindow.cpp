// The main window as a window: creating it windowed or full screen, switching the display mode
// and picture acceleration at run time, and choosing the mouse cursor.
//
// Full screen is the desktop's own resolution with the 640 x 480 frame scaled into it, so the
// display mode is never changed and never needs restoring.

#include "framework/app/VexoAppBase.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>

namespace Vexo
{

namespace
{

constexpr int kHeartbeatTimerId = 100;
constexpr int kWorkAreaMargin = 4;

// Names a cursor picture by its content (FNV-1a over size and pixels), so the window system
// reuses the cursor it built for the same picture and never shows a stale one.
uint64_t PictureIdentity(const uint32_t* pixels, int width, int height)
{
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](uint32_t word)
    {
        hash ^= word;
        hash *= 1099511628211ull;
    };
    mix(uint32_t(width));
    mix(uint32_t(height));
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i)
        mix(pixels[i]);
    return hash | 1; // never 0, which means "no picture"
}

} // namespace

void VexoAppBase::PlaceMainWindow(MainWindowSpec& spec) const
{
    Rect area = platform->windows->GetDesktopWorkArea();
    if (preferredX == -1 && preferredY == -1)
    {
        // Centred horizontally, the top edge at 0.382 of the free vertical space.
        spec.x = area.x + (area.width - spec.width) / 2;
        spec.y = area.y + int((area.height - spec.height) * 0.382);
        return;
    }
    // A stored position stays at least a few pixels inside the work area on every side.
    int maxX = area.x + area.width - spec.width - kWorkAreaMargin;
    int maxY = area.y + area.height - spec.height - kWorkAreaMargin;
    spec.x = std::max(area.x + kWorkAreaMargin, std::min(preferredX, maxX));
    spec.y = std::max(area.y + kWorkAreaMargin, std::min(preferredY, maxY));
}

void VexoAppBase::CreateMainWindow()
{
    WindowSystem& windows = *platform->windows;
    if (mainWindow != kNoWindow)
    {
        if (widgetManager)
            widgetManager->SetScreenImage(nullptr);
        windows.DestroyWindow(mainWindow);
        mainWindow = kNoWindow;
    }

    BeforeDisplaySetup();

    // The wished mode first; when that cannot be had, the other one. Only when neither works is
    // the program unable to run.
    bool windowed = playingDemo || (windowedWanted && !fullScreenByDisplayChange);
    MainWindowSpec spec;
    spec.title = title;
    spec.width = width;
    spec.height = height;
    for (int attempt = 0; attempt < 2 && mainWindow == kNoWindow; ++attempt)
    {
        spec.windowed = windowed;
        if (windowed)
            PlaceMainWindow(spec);
        mainWindow = windows.CreateMainWindow(spec);
        if (mainWindow != kNoWindow)
            break;
        if (windowed)
            forceFullScreen = true;
        else
            windowedFallbackTried = true;
        windowed = !windowed;
    }
    if (mainWindow == kNoWindow)
    {
        ShowFatalError("Failed to initialize the display: " + windows.LastError());
        ExitProcessNow(1);
    }
    physicallyWindowed = spec.windowed;
    if (forceFullScreen && !spec.windowed)
        windowedWanted = false;

    if (minimised)
    {
        if (muteOnFocusLoss)
            Unmute(true);
        minimised = false;
        UpdateFocus();
    }

    if (!screenImage)
    {
        screenImage = std::make_unique<MemoryImage>();
        screenImage->Create(width, height);
    }
    if (widgetManager)
    {
        widgetManager->SetScreenImage(screenImage.get());
        widgetManager->MarkEverythingDirty();
    }
    surfaceLost = false;
    windows.StartTimer(mainWindow, kHeartbeatTimerId, frameTime);
}

void VexoAppBase::SetAcceleration(bool on, bool reinitialise)
{
    if (accelerated == on)
        return;
    accelerationChanged = true;
    accelerated = on;
    if (!reinitialise)
        return;
    BeforeDisplaySetup();
    DropImageCachesAndTextures();
    if (widgetManager)
    {
        widgetManager->SetScreenImage(screenImage.get());
        widgetManager->MarkEverythingDirty();
    }
}

void VexoAppBase::SetDisplayMode(bool windowed, bool accelerate)
{
    if (forceFullScreen)
        windowed = false;
    if (windowed == windowedWanted)
    {
        SetAcceleration(accelerate, true);
        return;
    }
    SetAcceleration(accelerate, false);
    windowedWanted = windowed;
    CreateMainWindow();
    platform->windows->ShowWindow(mainWindow, !webPagePending);
    DropImageCaches();
    lastInputTime = Now();
}

void VexoAppBase::SetDisplayMode(bool windowed)
{
    SetDisplayMode(windowed, accelerated);
}

void VexoAppBase::SetAlphaBlendingOff(bool off)
{
    alphaBlendingOff = off;
    if (widgetManager)
    {
        widgetManager->SetScreenImage(screenImage.get());
        widgetManager->MarkEverythingDirty();
    }
}

bool VexoAppBase::ApplyCursor()
{
    if (!widgetManager)
        return false;
    WindowSystem& windows = *platform->windows;
    if (hidden || !mouseInWindow)
    {
        windows.SetSystemCursor(CURSOR_POINTER);
        return true;
    }
    int kind = std::clamp(cursorKind, 0, kCursorKindCount - 1);
    // A picture cursor is shown by the system, which moves it at full rate; its hot spot is the
    // picture's centre, where the software cursor of the display would have drawn it.
    auto* picture = dynamic_cast<MemoryImage*>(cursorImages[kind]);
    if (picture && (playingDemo || customCursorsEnabled) && picture->width > 0 && picture->height > 0)
    {
        const uint32_t* pixels = picture->GetBits();
        windows.SetPictureCursor(pixels, picture->width, picture->height, picture->width, picture->width / 2,
                                 picture->height / 2,
                                 PictureIdentity(pixels, picture->width, picture->height));
        return true;
    }
    windows.SetSystemCursor(CursorKind(kind));
    return true;
}

void VexoAppBase::SetCursorKind(int kind)
{
    cursorKind = std::clamp(kind, 0, kCursorKindCount - 1);
    ApplyCursor();
}

void VexoAppBase::SetCursorPicture(int kind, Image* image)
{
    if (kind < 0 || kind >= kCursorKindCount)
        return;
    cursorImages[kind] = image;
    ApplyCursor();
}

void VexoAppBase::SetPictureCursors(bool enabled)
{
    customCursorsEnabled = enabled;
    ApplyCursor();
}

} // namespace Vexo
