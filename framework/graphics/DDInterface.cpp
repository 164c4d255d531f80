/*
 * Builds the display under the lock and presents frames from it. InitLocked tears everything down,
 * then remakes the back end, the draw surface, both cursor areas and, in 3-D mode, the hardware
 * layer. Display images that own surfaces give them up first and rebuild them in the new format
 * once the display is ready. Redraw draws the software cursor into the frame only for the present
 * and then puts back what it covered, so the draw surface never keeps the cursor. Cursor positions
 * live packed in atomics so the cursor thread can write them without the lock.
 */
#include "framework/graphics/DDInterface.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/SurfaceBlit.h"
#include "framework/graphics/display/D3DInterface.h"

#include <algorithm>

namespace Vexo
{

namespace
{

// x goes in the high 32 bits and y in the low 32. Both go through uint32_t so a negative y cannot
// sign-extend into x's half: (-1, 2) packs to 0xFFFFFFFF00000002.
int64_t Pack(int x, int y)
{
    return int64_t((uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(y)));
}

// Casting each half back through int32_t restores the signs, so 0xFFFFFFFF00000002 unpacks to (-1,
// 2) again.
Point Unpack(int64_t packed)
{
    return Point(int(int32_t(uint64_t(packed) >> 32)), int(int32_t(uint32_t(uint64_t(packed)))));
}

// Marks "no cursor drawn". Redraw compares the drawn position with it and then adds no old cursor
// area.
constexpr Point kNoCursor(-100000, -100000);

} // namespace

const char* DDInterface::ResultText(int result)
{
    // The index is the result code, so the order must match the Result enum.
    static const char* const kNames[] = {"RESULT_OK",
                                         "RESULT_FAIL",
                                         "RESULT_DD_CREATE_FAIL",
                                         "RESULT_SURFACE_FAIL",
                                         "RESULT_EXCLUSIVE_FAIL",
                                         "RESULT_DISPCHANGE_FAIL",
                                         "RESULT_INVALID_COLORDEPTH"};
    // Negative codes and codes past the table's end both fall through to the unknown name.
    if (result >= 0 && result < int(std::size(kNames)))
        return kNames[result];
    return "RESULT_UNKNOWN";
}

DDInterface::DDInterface(DisplayBackend& backendIn, AppServices* appIn, std::recursive_mutex* lockIn)
    : backend(backendIn), app(appIn), lock(lockIn ? lockIn : &ownLock)
{
    // Both positions start at the no-cursor mark, so the first Redraw adds no old cursor area.
    cursorPos = Pack(kNoCursor.x, kNoCursor.y);
    drawnCursor = Pack(kNoCursor.x, kNoCursor.y);
}

DDInterface::~DDInterface()
{
    std::lock_guard<std::recursive_mutex> guard(*lock);
    oldCursorArea.reset();
    newCursorArea.reset();
    screenImage.reset();
    // Other images outlive the display with their pixels in memory.
    std::set<DDImage*> remaining;
    // The loop walks a local copy, so the member set may change while images are detached without
    // breaking the iteration.
    remaining.swap(images);
    for (DDImage* image : remaining)
        image->DetachDisplay();
    // The hardware layer is built on the back end's render device, so it goes before the back end
    // is released.
    hardware.reset();
    backend.Release();
}

void DDInterface::AddImage(DDImage* image)
{
    std::lock_guard<std::recursive_mutex> guard(*lock);
    images.insert(image);
}

void DDInterface::RemoveImage(DDImage* image)
{
    std::lock_guard<std::recursive_mutex> guard(*lock);
    images.erase(image);
}

std::unique_ptr<DisplaySurface> DDInterface::MakeSurface(int surfaceWidth, int surfaceHeight, SurfaceUse use)
{
    // Without a known depth no surface is made, and lastError is left as it was.
    if (GetBitsPerPixel() == 0)
        return nullptr;
    std::unique_ptr<DisplaySurface> surface =
        backend.CreateSurface(surfaceWidth, surfaceHeight, GetBytesPerPixel(), use);
    if (!surface)
        lastError = "CreateSurface: " + backend.LastError();
    return surface;
}

std::string DDInterface::GetLastError() const
{
    return lastError;
}

int DDInterface::Failure(int result, const std::string& step, const std::string& error)
{
    lastError = step + ": " + error;
    // Anything made before the failing step stays in place until the next Init or the destructor.
    initialised = false;
    return result;
}

// [SECTION] Init

int DDInterface::Init(WindowId window, bool windowedIn)
{
    std::lock_guard<std::recursive_mutex> guard(*lock);
    return InitLocked(window, windowedIn);
}

int DDInterface::InitLocked(WindowId window, bool windowedIn)
{
    // The display counts as absent while it is rebuilt, so nothing can make surfaces for the old
    // format meanwhile.
    initialised = false;

    // Images give their surfaces up (their pixels come back into memory) and get them back in
    // the new format at the end.
    std::vector<DDImage*> remembered;
    for (DDImage* image : images)
    {
        // Attached surfaces (screen and cursor areas) are skipped here because they are remade and
        // attached again below.
        if (image->HasSurface() && !image->IsAttached())
        {
            image->ReleaseSurface();
            remembered.push_back(image);
        }
    }
    hardware.reset();
    cursorSave3D = 0;
    oldCursorArea.reset();
    newCursorArea.reset();
    drawSurface.reset();
    backend.Release();
    windowed = windowedIn;

    if (!backend.Create(window))
        return Failure(RESULT_DD_CREATE_FAIL, "CreateDisplay", backend.LastError());
    // The hardware test runs at most once per run, at the first Init that asks for it.
    if (hardwareTestWanted && !tested)
        RunHardwareTest();

    const std::string mode = windowed ? "Windowed" : "FullScreen";
    DisplayFormat format;
    if (windowed)
    {
        if (!backend.SetFullScreen(false))
            return Failure(RESULT_FAIL, "SetWindowed", backend.LastError());
        format = backend.GetFormat(true, wantedBits);
    }
    else
    {
        if (!backend.SetFullScreen(true))
            return Failure(RESULT_EXCLUSIVE_FAIL, "SetCooperativeLevel FullScreen", backend.LastError());
        format = backend.GetFormat(false, wantedBits);
        if (!backend.SetDisplayMode(width, height, format.bitsPerPixel))
            return Failure(RESULT_DISPCHANGE_FAIL, "SetDisplayMode FullScreen", backend.LastError());
    }
    // Only 16- and 32-bit displays are accepted; any other depth, or masks SetPixelFormat rejects,
    // fail here.
    if ((format.bitsPerPixel != 16 && format.bitsPerPixel != 32) ||
        !SetPixelFormat(format.bitsPerPixel, format.redMask, format.greenMask, format.blueMask))
        return Failure(RESULT_INVALID_COLORDEPTH, "GetPixelFormat",
                       "a display of " + std::to_string(format.bitsPerPixel) + " bits per pixel");
    if (!backend.ChooseRenderer(is3D))
    {
        if (is3D)
            return Failure(RESULT_3D_FAIL, "3D init error", backend.LastError());
        return Failure(RESULT_DD_CREATE_FAIL, "CreateRenderer", backend.LastError());
    }
    if (!backend.CreatePrimary(width, height, format))
        return Failure(RESULT_SURFACE_FAIL, "CreateSurface " + mode + " Primary", backend.LastError());
    std::unique_ptr<DisplaySurface> draw =
        backend.CreateSurface(width, height, GetBytesPerPixel(), SurfaceUse::DrawSurface);
    if (!draw)
        return Failure(RESULT_SURFACE_FAIL, "CreateSurface " + mode + " DrawSurface", backend.LastError());
    drawSurface = std::move(draw);
    if (!backend.SetViewport(width, height))
        return Failure(RESULT_FAIL, "SetViewport " + mode, backend.LastError());

    const int rate = backend.GetRefreshRate();
    // A reported 144 Hz becomes 100 (10 ms per refresh), 50 becomes 60, and 0 or less becomes 60
    // (1000 / 60 = 16 ms).
    refreshRate = rate <= 0 ? 60 : std::clamp(rate, 60, 100);
    millisecondsPerRefresh = 1000 / refreshRate;

    std::unique_ptr<DisplaySurface> oldArea =
        backend.CreateSurface(kCursorAreaSize, kCursorAreaSize, GetBytesPerPixel(), SurfaceUse::CursorArea);
    if (!oldArea)
        return Failure(RESULT_SURFACE_FAIL, "CreateSurface OldCursorArea", backend.LastError());
    std::unique_ptr<DisplaySurface> newArea =
        backend.CreateSurface(kCursorAreaSize, kCursorAreaSize, GetBytesPerPixel(), SurfaceUse::CursorArea);
    if (!newArea)
        return Failure(RESULT_SURFACE_FAIL, "CreateSurface NewCursorArea", backend.LastError());
    oldCursorArea = std::make_unique<DDImage>(this);
    oldCursorArea->AttachSurface(std::move(oldArea));
    // With neither transparent nor translucent pixels, the cursor areas draw onto their own
    // surfaces rather than into memory.
    oldCursorArea->ForceAlphaFlags(false, false);
    newCursorArea = std::make_unique<DDImage>(this);
    newCursorArea->AttachSurface(std::move(newArea));
    newCursorArea->ForceAlphaFlags(false, false);

    // This is set before the surfaces are rebuilt because GenerateSurface fails without an
    // initialised display. Remembered images no longer in the set are skipped.
    initialised = true;
    for (DDImage* image : remembered)
    {
        if (images.count(image) != 0)
            image->GenerateSurface();
    }
    // The screen image object is kept across Inits, so pointers to it stay valid; only its surface
    // is replaced.
    if (!screenImage)
        screenImage = std::make_unique<DDImage>(this);
    screenImage->AttachSurface(drawSurface);
    screenImage->ForceAlphaFlags(false, false);

    if (is3D)
    {
        RenderDevice* device = backend.GetRenderDevice();
        if (!device)
            return Failure(RESULT_3D_FAIL, "3D init error", backend.LastError());
        auto layer = std::make_unique<D3DInterface>(*device);
        // 16-bit colour textures save a graphics card's memory on a 16-bit display; a software
        // rasteriser keeps its textures in main memory and would convert them on every draw.
        layer->AllowColor16Textures(GetBitsPerPixel() == 16 && device->Caps().accelerated);
        if (!layer->Init(width, height))
            return Failure(RESULT_3D_FAIL, "3D init error", layer->GetLastError());
        cursorSave3D = layer->CreateSaveArea(kCursorAreaSize, kCursorAreaSize);
        // A zero id means the save area was not made.
        if (cursorSave3D == 0)
            return Failure(RESULT_3D_FAIL, "3D init error", device->LastError());
        hardware = std::move(layer);
    }
    backend.SetVSync(waitForVSync);

    ++initCount;
    initialised = true;
    wholeFramePending = true; // the new presenting side has seen nothing yet
    return RESULT_OK;
}

void DDInterface::RunHardwareTest()
{
    D3DTester tester(backend, app);
    // The last argument is one frame's bytes, e.g. 640 * 480 * 4 = 1,228,800 at 32 bits.
    testResult =
        tester.Run(minVideoMemory, recommendedVideoMemory, width * height * (wantedBits == 16 ? 2 : 4));
    tested = true;
    // When the test decides, passing turns 3-D on and failing turns it off. Otherwise the test can
    // only turn it off: on a failure reason, or on a warning from a fresh run.
    if (letTestDecide)
        is3D = testResult.Passed();
    else if (!testResult.failureReason.empty() || (testResult.fresh && !testResult.warning.empty()))
        is3D = false;
}

void DDInterface::ReleaseDevice()
{
    std::lock_guard<std::recursive_mutex> guard(*lock);
    // Images, the draw surface and the screen image are kept; only the hardware layer and the back
    // end go.
    hardware.reset();
    cursorSave3D = 0;
    backend.Release();
    initialised = false;
}

void DDInterface::SetWaitForVSync(bool on)
{
    std::lock_guard<std::recursive_mutex> guard(*lock);
    // While not initialised, the setting is only stored; Init hands it to the back end.
    if (on == waitForVSync)
        return;
    waitForVSync = on;
    if (initialised)
        backend.SetVSync(on);
}

// The flag is ignored.
void DDInterface::SetDrawToVideoMemory(bool)
{
    std::lock_guard<std::recursive_mutex> guard(*lock);
    // Every surface is in memory already; the screen image is rebuilt on the same surface.
    if (screenImage && drawSurface)
    {
        screenImage->AttachSurface(drawSurface);
        screenImage->ForceAlphaFlags(false, false);
    }
}

// [SECTION] Cursor

bool DDInterface::SetCursorImage(Image* image)
{
    std::lock_guard<std::recursive_mutex> guard(*lock);
    // Setting the same image again changes nothing, including cursorShown.
    if (image == cursorImage)
        return false;
    cursorImage = image;
    cursorShown = image != nullptr;
    return true;
}

void DDInterface::StoreCursorPos(int x, int y)
{
    cursorPos = Pack(x, y);
}

void DDInterface::SetCursorPos(int x, int y)
{
    StoreCursorPos(x, y);
    // Platform drawing belongs to the main thread: the next pass of its loop shows the cursor.
    if (Point(x, y) != GetDrawnCursorPos())
        cursorRedrawRequested = true;
}

Point DDInterface::GetCursorPos() const
{
    return Unpack(cursorPos.load());
}

Point DDInterface::GetDrawnCursorPos() const
{
    return Unpack(drawnCursor.load());
}

Rect DDInterface::CursorArea(Point at) const
{
    // The 64-pixel square is centred on the point and cut to the screen. At (10, 10) it starts as
    // (-22, -22, 64, 64) and ends as (0, 0, 42, 42); off screen it is empty.
    const int half = kCursorAreaSize / 2;
    return Rect(at.x - half, at.y - half, kCursorAreaSize, kCursorAreaSize)
        .Intersection(Rect(0, 0, width, height));
}

void DDInterface::ComposeCursor(const Rect& area, Point at)
{
    DisplaySurface& oldSurface = *oldCursorArea->GetSurface();
    DisplaySurface& newSurface = *newCursorArea->GetSurface();
    // Both areas get the uncovered pixels: the old one keeps them for RestoreCursor, and the new
    // one gets the cursor drawn over it.
    CopySurfaceRect(*drawSurface, area, oldSurface, 0, 0);
    CopySurfaceRect(*drawSurface, area, newSurface, 0, 0);
    Graphics g(newCursorArea.get());
    g.ClipRect(0, 0, area.width, area.height);
    // The cursor image is centred on the point, with coordinates taken relative to the area's
    // top-left corner.
    g.DrawImage(cursorImage, at.x - cursorImage->GetWidth() / 2 - area.x,
                at.y - cursorImage->GetHeight() / 2 - area.y);
    CopySurfaceRect(newSurface, Rect(0, 0, area.width, area.height), *drawSurface, area.x, area.y);
}

void DDInterface::RestoreCursor(const Rect& area)
{
    // This puts back the covered pixels, so the draw surface, and so CaptureFrame, never holds the
    // cursor.
    CopySurfaceRect(*oldCursorArea->GetSurface(), Rect(0, 0, area.width, area.height), *drawSurface, area.x,
                    area.y);
}

bool DDInterface::ComposeCursor3D(const Rect& area, Point at)
{
    // When the area cannot be saved, the frame is shown without a cursor.
    if (!hardware->SaveArea(area, cursorSave3D))
        return false;
    Graphics g(screenImage.get());
    g.ClipRect(area);
    // Here the screen image draws through the hardware layer, so coordinates are whole-screen ones
    // and only the clip limits the cursor to its area.
    g.DrawImage(cursorImage, at.x - cursorImage->GetWidth() / 2, at.y - cursorImage->GetHeight() / 2);
    return true;
}

void DDInterface::RestoreCursor3D(const Rect& area)
{
    hardware->RestoreArea(cursorSave3D, area);
}

// [SECTION] Presenting

bool DDInterface::Redraw(const Rect* rect)
{
    std::lock_guard<std::recursive_mutex> guard(*lock);
    if (!initialised)
        return false;
    redrawing = true;
    const Rect bounds(0, 0, width, height);
    // After a fresh Init, or a present that failed, the whole frame is shown whatever rect says.
    Rect area = rect && !wholeFramePending ? rect->Intersection(bounds) : bounds;
    const Point at = GetCursorPos();
    const Rect cursorArea = cursorImage ? CursorArea(at) : Rect();
    const bool showCursor = !cursorArea.IsEmpty();
    bool ok = false;

    if (Is3D())
    {
        // Drawing that failed since the last frame turns 3-D mode off; the application then
        // initialises the display again without it.
        if (!hardware->EndScene())
        {
            lastError = "Redraw: 3D error: " + hardware->GetLastError();
            hardwareFrameFailed = true;
            hardwareEverFailed = true;
            is3D = false;
            redrawing = false;
            return false;
        }
        const bool composed = showCursor && ComposeCursor3D(cursorArea, at);
        // The second EndScene ends the cursor drawing done after the first.
        hardware->EndScene();
        ok = backend.PresentTarget(hardware->GetFrameTarget());
        if (composed)
            RestoreCursor3D(cursorArea);
    }
    else
    {
        if (showCursor)
            ComposeCursor(cursorArea, at);
        // The cursor's old and new places are shown again too.
        const Point drawn = GetDrawnCursorPos();
        // The old cursor place is presented too, so the picture there no longer shows a cursor.
        area = area.Union(cursorArea).Union(drawn == kNoCursor ? Rect() : CursorArea(drawn));
        ok = backend.Present(*drawSurface, area);
        if (showCursor)
            RestoreCursor(cursorArea);
    }

    // The drawn position is updated even when the present failed.
    drawnCursor = showCursor ? Pack(at.x, at.y) : Pack(kNoCursor.x, kNoCursor.y);
    if (ok)
    {
        ++presentCount;
        wholeFramePending = false;
    }
    else
        lastError =
            std::string(windowed ? "Redraw Windowed" : "Redraw FullScreen") + ": " + backend.LastError();
    redrawing = false;
    return ok;
}

bool DDInterface::CaptureFrame(std::vector<uint32_t>& argb, int& frameWidth, int& frameHeight)
{
    std::lock_guard<std::recursive_mutex> guard(*lock);
    if (!initialised || !drawSurface)
        return false;
    // The multiplication is done in size_t so large sizes cannot overflow int.
    argb.resize(size_t(width) * size_t(height));
    frameWidth = width;
    frameHeight = height;
    if (Is3D())
        return hardware->ReadPixels(Rect(0, 0, width, height), argb.data());
    // In software mode the frame is read straight from the draw surface and converted to AARRGGBB.
    Surface::ReadArgb(*this, drawSurface->Pixels(), argb.data(), width, height);
    return true;
}

} // namespace Vexo
