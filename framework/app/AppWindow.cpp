// The main window as a window: creating it windowed or full screen and initialising the display
// device for it (with every fallback when the display refuses a mode), switching the display
// mode and hardware acceleration at run time, choosing the mouse cursor, the cursor thread and
// the screenshot.
//
// Full screen is a borderless window over the desktop with the 640 x 480 picture scaled into it,
// so the display mode is never changed and never needs restoring. Windowed mode shows the
// picture at a whole-number scale ("WindowScale").

#include "framework/app/VexoAppBase.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/display/FrameCapture.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace Vexo
{

namespace
{

constexpr int kHeartbeatTimerId = 100;
constexpr int kWorkAreaMargin = 4;
constexpr int kCursorThreadPeriodMs = 10;
constexpr int kCursorLateMs = 5; // a frame this much later than a refresh period moves the cursor alone

int64_t PackPoint(int x, int y)
{
    return int64_t((uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(y)));
}

Point UnpackPoint(int64_t packed)
{
    return Point(int(int32_t(uint64_t(packed) >> 32)), int(int32_t(uint32_t(uint64_t(packed)))));
}

} // namespace

// [SECTION] Window placement

int VexoAppBase::ChooseWindowScale(const Rect& area)
{
    if (width <= 0 || height <= 0)
        return 1;
    // By default the largest scale whose window fills at most two thirds of the work area; a
    // stored scale is kept as long as the window fits the work area at all.
    int automatic = 1;
    while ((automatic + 1) * width * 3 <= area.width * 2 && (automatic + 1) * height * 3 <= area.height * 2)
        ++automatic;
    int stored = 0;
    if (!ReadRegistryInteger("WindowScale", stored) || stored < 1)
        return automatic;
    int largest = 1;
    while ((largest + 1) * width <= area.width && (largest + 1) * height <= area.height)
        ++largest;
    return std::min(stored, largest);
}

void VexoAppBase::PlaceMainWindow(MainWindowSpec& params)
{
    Rect area = platform->windows->GetDesktopWorkArea();
    windowScale = ChooseWindowScale(area);
    params.width = width * windowScale;
    params.height = height * windowScale;
    if (preferredX == -1 && preferredY == -1)
    {
        // Centred horizontally, the top edge at 0.382 of the free vertical space.
        params.x = area.x + (area.width - params.width) / 2;
        params.y = area.y + int((area.height - params.height) * 0.382);
        return;
    }
    // A stored position stays at least a few pixels inside the work area on every side.
    int maxX = area.x + area.width - params.width - kWorkAreaMargin;
    int maxY = area.y + area.height - params.height - kWorkAreaMargin;
    params.x = std::max(area.x + kWorkAreaMargin, std::min(preferredX, maxX));
    params.y = std::max(area.y + kWorkAreaMargin, std::min(preferredY, maxY));
}

// [SECTION] The display device

MemoryImage* VexoAppBase::GetScreenImage()
{
    return ddInterface ? ddInterface->GetScreenImage() : nullptr;
}

void VexoAppBase::ConfigureDisplay()
{
    DDInterface& display = *ddInterface;
    if (!displayConfigured)
    {
        // The player's stored choice, when there is one; otherwise the hardware test decides.
        bool stored = false;
        if (ReadRegistryFlag("Is3D", stored))
        {
            display.is3D = stored;
            display.letTestDecide = false;
        }
        else
        {
            display.is3D = false;
            display.letTestDecide = true;
        }
        displayConfigured = true;
    }
    int depth = 32;
    ReadRegistryInteger("DisplayDepth", depth);
    display.wantedBits = depth == 16 ? 16 : 32;
    display.width = width;
    display.height = height;
    display.hardwareTestWanted = hardwareTestWanted;
    display.minVideoMemory = minVideoMemory;
    display.recommendedVideoMemory = recommendedVideoMemory;
    display.alphaBlendingOff = alphaBlendingOff;
    display.SetWaitForVSync(waitForVSync);
}

int VexoAppBase::InitDisplay()
{
    DDInterface& display = *ddInterface;
    int result = display.Init(mainWindow, physicallyWindowed);
    accelerated = display.Is3D();
    syncRefreshRate = display.GetRefreshRate();
    // A failed hardware test makes the player's stored choice void.
    if (display.Is3DTested() && !display.GetTestResult().failureReason.empty())
        EraseRegistryValue("Is3D");
    return result;
}

void VexoAppBase::DisplayFailed(const std::string& text)
{
    ShowFatalError(text);
    ExitProcessNow(1);
}

bool VexoAppBase::RecoverDisplay(int result)
{
    DDInterface& display = *ddInterface;
    switch (result)
    {
    case DDInterface::RESULT_OK:
        return true;
    case DDInterface::RESULT_INVALID_COLORDEPTH:
        if (!physicallyWindowed)
            break;
        // Windowed mode is impossible at this desktop depth: full screen instead.
        if (windowedFallbackTried)
            DisplayFailed("Please set your desktop color depth to 16 bit.");
        forceFullScreen = true;
        SetDisplayMode(false);
        return false;
    case DDInterface::RESULT_EXCLUSIVE_FAIL:
    case DDInterface::RESULT_DISPCHANGE_FAIL:
        if (physicallyWindowed)
            break;
        // Full screen failed: windowed instead, unless that was found impossible already.
        if (forceFullScreen)
            DisplayFailed("Please set your desktop color depth to 16 bit.");
        windowedFallbackTried = true;
        SetDisplayMode(true);
        return false;
    case DDInterface::RESULT_3D_FAIL:
        SetAcceleration(false, true);
        return true;
    default:
        break;
    }
    if (display.is3D)
    {
        SetAcceleration(false, true);
        return true;
    }
    DisplayFailed(std::string("Failed to initialize the display: ") + DDInterface::ResultText(result) + " " +
                  display.GetLastError());
}

void VexoAppBase::CreateMainWindow()
{
    WindowSystem& windows = *platform->windows;
    if (mainWindow != kNoWindow)
    {
        if (widgetManager)
            widgetManager->SetScreenImage(nullptr);
        // Textures and the renderer belong to the window: let go of them first.
        DropImageCachesAndTextures();
        ddInterface->ReleaseDevice();
        windows.DestroyWindow(mainWindow);
        mainWindow = kNoWindow;
    }

    // The wished mode first; when the window system cannot make that window, the other one.
    bool windowed = playingDemo || (windowedWanted && !fullScreenByDisplayChange);
    MainWindowSpec params;
    params.title = title;
    params.pictureWidth = width;
    params.pictureHeight = height;
    for (int attempt = 0; attempt < 2 && mainWindow == kNoWindow; ++attempt)
    {
        params.windowed = windowed;
        params.width = width;
        params.height = height;
        if (windowed)
            PlaceMainWindow(params);
        mainWindow = windows.CreateMainWindow(params);
        if (mainWindow != kNoWindow)
            break;
        if (windowed)
            forceFullScreen = true;
        else
            windowedFallbackTried = true;
        windowed = !windowed;
    }
    if (mainWindow == kNoWindow)
        DisplayFailed("Failed to initialize the display: " + windows.LastError());
    physicallyWindowed = params.windowed;
    if (forceFullScreen && !params.windowed)
        windowedWanted = false;

    ConfigureDisplay();
    BeforeDisplaySetup();
    if (!RecoverDisplay(InitDisplay()))
        return; // a fallback made another window

    if (minimised)
    {
        if (muteOnFocusLoss)
            Unmute(true);
        minimised = false;
        UpdateFocus();
    }
    if (widgetManager)
    {
        widgetManager->SetScreenImage(GetScreenImage());
        widgetManager->MarkEverythingDirty();
    }
    surfaceLost = false;
    forceCursorDraw = true;
    windows.StartTimer(mainWindow, kHeartbeatTimerId, frameTime);
}

void VexoAppBase::SetAcceleration(bool on, bool reinitialise)
{
    DDInterface& display = *ddInterface;
    if (display.is3D == on && accelerated == on)
        return;
    accelerationChanged = true;
    display.is3D = on;
    accelerated = on;
    if (!reinitialise || mainWindow == kNoWindow)
        return;
    BeforeDisplaySetup();
    DropImageCachesAndTextures();
    int result = InitDisplay();
    if (result != DDInterface::RESULT_OK && on)
    {
        // The accelerated path does not work here: carry on without it.
        display.is3D = false;
        result = InitDisplay();
    }
    if (result != DDInterface::RESULT_OK)
        DisplayFailed(std::string("Failed to initialize the display: ") + DDInterface::ResultText(result) +
                      " " + display.GetLastError());
    if (widgetManager)
    {
        widgetManager->SetScreenImage(GetScreenImage());
        widgetManager->MarkEverythingDirty();
    }
    forceCursorDraw = true;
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
    ddInterface->alphaBlendingOff = off;
    if (widgetManager)
    {
        widgetManager->SetScreenImage(GetScreenImage());
        widgetManager->MarkEverythingDirty();
    }
}

// [SECTION] Cursor

bool VexoAppBase::ApplyCursor()
{
    if (!widgetManager)
        return false;
    WindowSystem& windows = *platform->windows;
    DDInterface& display = *ddInterface;
    bool changed = false;
    if (hidden || !mouseInWindow)
    {
        windows.SetSystemCursor(CURSOR_POINTER);
        changed = display.SetCursorImage(nullptr);
    }
    else
    {
        int kind = std::clamp(cursorKind, 0, kCursorKindCount - 1);
        Image* picture = cursorImages[kind];
        if (picture && picture->GetWidth() > 0 && picture->GetHeight() > 0 &&
            (playingDemo || customCursorsEnabled))
        {
            // The display draws the picture into the frame, centred on the mouse; the system's
            // cursor stays out of the way (during playback the "no" cursor says the mouse is not
            // in charge).
            changed = display.SetCursorImage(picture);
            windows.SetSystemCursor(playingDemo ? CURSOR_NO : CURSOR_NONE);
        }
        else
        {
            windows.SetSystemCursor(CursorKind(kind));
            changed = display.SetCursorImage(nullptr);
        }
    }
    if (changed)
        forceCursorDraw = true;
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

void VexoAppBase::PublishPointer()
{
    if (widgetManager)
        publishedPointer = PackPoint(widgetManager->GetLastMouseX(), widgetManager->GetLastMouseY());
}

void VexoAppBase::StartCursorThread()
{
    if (cursorThread.joinable())
        return;
    cursorThread = std::thread([this] { RunCursorThread(); });
}

void VexoAppBase::StopCursorThread()
{
    if (cursorThread.joinable())
        cursorThread.join();
}

void VexoAppBase::RunCursorThread()
{
    // Tracks the mouse for the software cursor. It never draws (drawing belongs to the main
    // thread): when the pointer has moved and the next frame is late, it asks the display for a
    // present of the cursor alone; otherwise the next frame shows the cursor where it now is.
    DDInterface& display = *ddInterface;
    while (!shutdown)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(kCursorThreadPeriodMs));
        if (display.GetPresentCount() == 0 || !display.HasCursorImage())
            continue;
        const Point at = UnpackPoint(publishedPointer.load());
        if (at == display.GetDrawnCursorPos())
            continue;
        const int64_t late = Now() - publishedNextDrawTime.load();
        if (late > display.GetMillisecondsPerRefresh() + kCursorLateMs)
            display.SetCursorPos(at.x, at.y);
        else
            display.StoreCursorPos(at.x, at.y);
    }
}

// [SECTION] Screenshot

std::string VexoAppBase::SaveScreenshot()
{
    std::vector<uint32_t> pixels;
    int frameWidth = 0;
    int frameHeight = 0;
    if (!ddInterface->CaptureFrame(pixels, frameWidth, frameHeight))
        return std::string();
    std::string folder = PicturesFolder();
    if (folder.empty())
        return std::string();
    std::string path = ScreenshotPath(folder, productName, std::time(nullptr));
    return WritePngFile(path, pixels.data(), frameWidth, frameHeight) ? path : std::string();
}

} // namespace Vexo
