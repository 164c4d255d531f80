#pragma once

// The display device: attaches to the main window through a display back end, keeps the draw
// surface every frame is drawn into (wrapped by the screen image), presents it, draws the
// software mouse cursor, and describes the display's pixel format (as a NativeDisplay) for the
// surface routines. With 3-D mode on, the screen image draws through the hardware layer
// (D3DInterface) into a frame target instead, after a hardware test found the device fit.
//
// One lock (the application's display lock when there is an application) guards Init,
// Redraw, cursor changes and the set of display images; the loading thread makes images while
// the main thread presents. All platform calls happen on the main thread; only SetCursorPos and
// StoreCursorPos may be called from another thread (the cursor thread).

#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/display/D3DTester.h"
#include "framework/graphics/display/DisplayBackend.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Vexo
{

class AppServices;
class D3DInterface;
class DDImage;
class Image;

class DDInterface : public NativeDisplay
{
public:
    enum Result : int
    {
        RESULT_OK = 0,
        RESULT_FAIL = 1,
        RESULT_DD_CREATE_FAIL = 2,
        RESULT_SURFACE_FAIL = 3,
        RESULT_EXCLUSIVE_FAIL = 4,
        RESULT_DISPCHANGE_FAIL = 5,
        RESULT_INVALID_COLORDEPTH = 6,
        RESULT_3D_FAIL = 7, // the hardware layer failed ("RESULT_UNKNOWN" when printed)
    };
    static constexpr int kCursorAreaSize = 64;

    // The name of a result code, as printed in error messages.
    static const char* ResultText(int result);

    // `app` (may be null) keeps the hardware test's results in its settings; `lock` (may be
    // null: the device has its own) is the lock shared with the application's image set.
    DDInterface(DisplayBackend& backend, AppServices* app = nullptr, std::recursive_mutex* lock = nullptr);
    ~DDInterface() override;
    DDInterface(const DDInterface&) = delete;
    DDInterface& operator=(const DDInterface&) = delete;

    // (Re)creates everything for the window in the mode asked for; a result code.
    int Init(WindowId window, bool windowed);
    // Lets go of everything made on the window (before the window is destroyed); the next Init
    // makes it again.
    void ReleaseDevice();
    // Presents wait for the monitor's vertical blank while on.
    void SetWaitForVSync(bool on);
    // Presents the frame (rect: the part that changed; nullptr: all). False when presenting
    // failed, or when 3-D drawing failed at run time (3-D mode is then off).
    bool Redraw(const Rect* rect = nullptr);
    // Kept for the program's interface: all surfaces live in memory here, so the choice only
    // rebuilds the screen image.
    void SetDrawToVideoMemory(bool on);
    DDImage* GetScreenImage() const { return screenImage.get(); }
    // Changes the software cursor's picture (nullptr hides it); false when it was that already.
    bool SetCursorImage(Image* image);
    Image* GetCursorImage() const { return cursorImage; }
    // Whether a software cursor is shown (any thread).
    bool HasCursorImage() const { return cursorShown.load(); }
    // Moves the software cursor. Outside a redraw it asks for a present of the cursor alone
    // (TakeCursorRedrawRequest). Any thread.
    void SetCursorPos(int x, int y);
    // Moves the cursor for the next frame, without asking for a present. Any thread.
    void StoreCursorPos(int x, int y);
    Point GetCursorPos() const;
    // Where the cursor was last drawn (any thread).
    Point GetDrawnCursorPos() const;
    // True once after SetCursorPos asked for the cursor to be shown at a new place.
    bool TakeCursorRedrawRequest() { return cursorRedrawRequested.exchange(false); }
    std::string GetLastError() const;

    // A copy of the last presented frame (without the cursor) as AARRGGBB pixels.
    bool CaptureFrame(std::vector<uint32_t>& argb, int& frameWidth, int& frameHeight);

    // [Settings] taken from the application before Init
    int width = 640;
    int height = 480;
    int wantedBits = 32;             // depth of the picture (full screen; windowed follows the desktop)
    bool is3D = false;               // hardware acceleration wanted / in use
    bool hardwareTestWanted = false; // run the hardware test at the first Init
    bool letTestDecide = false;      // the test's result decides is3D
    int minVideoMemory = 6;          // megabytes, for the hardware test
    int recommendedVideoMemory = 14;
    bool waitForVSync = false;     // presents wait for the vertical blank
    bool alphaBlendingOff = false; // the application's switch (kept; drawing ignores it)

    // [State]
    bool IsInitialised() const { return initialised; }
    int GetInitCount() const { return initCount; }
    bool IsWindowed() const { return windowed; }
    // Limited to 60..100 Hz (60 when unknown).
    int GetRefreshRate() const { return refreshRate; }
    // Any thread.
    int GetMillisecondsPerRefresh() const { return millisecondsPerRefresh.load(); }
    bool Is3D() const { return is3D && hardware != nullptr; }
    bool Is3DTested() const { return tested; }
    const HardwareTestResult& GetTestResult() const { return testResult; }
    // 3-D drawing failed at run time in the last Redraw (cleared by the application).
    bool hardwareFrameFailed = false;
    // ... at any time in this run.
    bool hardwareEverFailed = false;
    D3DInterface* GetHardware() const { return hardware.get(); }
    DisplayBackend& GetBackend() { return backend; }
    std::recursive_mutex& GetLock() { return *lock; }
    int GetPresentCount() const { return presentCount.load(); }

    // [Display images] (DDImage)
    void AddImage(DDImage* image);
    void RemoveImage(DDImage* image);
    bool IsCursorAreaImage(const DDImage* image) const
    {
        return image == oldCursorArea.get() || image == newCursorArea.get();
    }
    // A surface in the current format; nullptr (and the last error) on failure.
    std::unique_ptr<DisplaySurface> MakeSurface(int surfaceWidth, int surfaceHeight, SurfaceUse use);

private:
    int InitLocked(WindowId window, bool windowed);
    int Failure(int result, const std::string& step, const std::string& error);
    void RunHardwareTest();
    Rect CursorArea(Point at) const;
    void ComposeCursor(const Rect& area, Point at);
    void RestoreCursor(const Rect& area);
    bool ComposeCursor3D(const Rect& area, Point at);
    void RestoreCursor3D(const Rect& area);

    DisplayBackend& backend;
    AppServices* app;
    std::recursive_mutex ownLock;
    std::recursive_mutex* lock;
    std::set<DDImage*> images; // every display image made for this device

    bool windowed = true;
    bool initialised = false;
    int initCount = 0;
    int refreshRate = 60;
    std::atomic<int> millisecondsPerRefresh{16};
    std::string lastError;

    std::shared_ptr<DisplaySurface> drawSurface;
    std::unique_ptr<DDImage> screenImage;
    std::unique_ptr<DDImage> oldCursorArea; // what the cursor covers, saved while it is shown
    std::unique_ptr<DDImage> newCursorArea; // that area with the cursor drawn over it

    Image* cursorImage = nullptr;      // not owned
    std::atomic<int64_t> cursorPos{0}; // packed x, y (see Pack)
    std::atomic<int64_t> drawnCursor{0};
    std::atomic<bool> cursorRedrawRequested{false};
    std::atomic<bool> cursorShown{false};
    bool redrawing = false;
    bool wholeFramePending = true; // the next Redraw shows the whole frame, whatever changed

    bool tested = false;
    HardwareTestResult testResult;
    std::unique_ptr<D3DInterface> hardware;
    TextureId cursorSave3D = 0; // the frame under the cursor in 3-D mode
    std::atomic<int> presentCount{0};
};

} // namespace Vexo
