/*
 * Acts as a display backend that has no screen. Most steps first ask Failing whether a failure has
 * been scheduled with Fail(step, times); if not, they record what they were given in the public
 * observation fields. Both present paths end in ShowArgb, which hands ARGB pixels to the window
 * system and counts the frame. The software path converts the frame from the primary's format. The
 * accelerated path reads its target back through an SdlRenderDevice, which is built on first
 * request over SDL's software renderer. Release drops the device, the renderer and the canvas in
 * that order, and Create calls it first.
 */
#include "framework/graphics/display/headless/HeadlessDisplay.h"

#include "framework/graphics/SurfaceBlit.h"
#include "framework/graphics/display/sdl/SdlRenderDevice.h"
#include "framework/platform/WindowSystem.h"

#include <SDL.h>

namespace Vexo
{

HeadlessDisplay::HeadlessDisplay(WindowSystem& windowsIn) : windows(windowsIn) {}

HeadlessDisplay::~HeadlessDisplay()
{
    Release();
}

bool HeadlessDisplay::Failing(Step step)
{
    // A count of -1 never runs down, so the step fails every time. A positive count fails that
    // many times and then reaches 0, which lets the step pass just as a missing entry does.
    // Fail(Step::Present, 2) fails two presents and lets the third through.
    auto it = failures.find(step);
    if (it == failures.end() || it->second == 0)
        return false;
    if (it->second > 0)
        --it->second;
    return true;
}

bool HeadlessDisplay::Create(WindowId windowIn)
{
    Release();
    // createCount counts every attempt, including the ones made to fail.
    ++createCount;
    if (Failing(Step::Create))
        return DisplayBackend::Fail("HEADLESS_CREATE_FAILED");
    window = windowIn;
    return true;
}

void HeadlessDisplay::Release()
{
    device.reset();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (canvas)
        SDL_FreeSurface(canvas);
    canvas = nullptr;
    window = kNoWindow;
    primaryWidth = primaryHeight = 0;
}

bool HeadlessDisplay::SetFullScreen(bool on)
{
    // Only switching on can be made to fail. Switching off always succeeds and is still passed to
    // the window system.
    if (on && Failing(Step::FullScreen))
        return DisplayBackend::Fail("HEADLESS_FULLSCREEN_REFUSED");
    fullScreen = on;
    windows.SetFullScreen(window, on);
    return true;
}

bool HeadlessDisplay::SetDisplayMode(int, int, int)
{
    if (Failing(Step::DisplayMode))
        return DisplayBackend::Fail("HEADLESS_MODE_REFUSED");
    return true;
}

DisplayFormat HeadlessDisplay::GetFormat(bool windowed, int wantedBits)
{
    // In windowed mode the desktop's depth replaces the one asked for. A desktop of 24 bits comes
    // back as the Rgb888 format carrying 24 bits per pixel.
    int bits = windowed ? desktopBits : wantedBits;
    if (bits == 16 || bits == 32)
        return DisplayFormat::ForDepth(bits);
    // A depth the device cannot draw in: reported as it is.
    DisplayFormat odd = DisplayFormat::Rgb888();
    odd.bitsPerPixel = bits;
    return odd;
}

bool HeadlessDisplay::CreatePrimary(int width, int height, const DisplayFormat& formatIn)
{
    if (Failing(Step::Primary))
        return DisplayBackend::Fail("HEADLESS_PRIMARY_FAILED");
    format = formatIn;
    primaryWidth = width;
    primaryHeight = height;
    return true;
}

bool HeadlessDisplay::SetViewport(int width, int height)
{
    if (Failing(Step::Viewport))
        return DisplayBackend::Fail("HEADLESS_VIEWPORT_FAILED");
    windows.SetPictureSize(width, height);
    return true;
}

std::unique_ptr<DisplaySurface> HeadlessDisplay::CreateSurface(int width, int height, int bytesPerPixel,
                                                               SurfaceUse use)
{
    // Any use other than the draw surface and the cursor area counts as an image surface when
    // choosing the failure step.
    Step step = use == SurfaceUse::DrawSurface  ? Step::DrawSurface
                : use == SurfaceUse::CursorArea ? Step::CursorArea
                                                : Step::ImageSurface;
    if (Failing(step))
    {
        DisplayBackend::Fail("HEADLESS_OUT_OF_MEMORY");
        return nullptr;
    }
    return DisplayBackend::CreateSurface(width, height, bytesPerPixel, use);
}

bool HeadlessDisplay::ShowArgb(const uint32_t* pixels, int width, int height)
{
    if (Failing(Step::Present))
        return DisplayBackend::Fail("HEADLESS_SURFACE_LOST");
    if (!windows.Present(window, pixels, width, height, width))
        return DisplayBackend::Fail("the window system did not show the frame");
    ++presentCount;
    return true;
}

bool HeadlessDisplay::Present(const DisplaySurface& frame, const Rect& area)
{
    // The area is recorded before any check, so it is kept even when the present fails. The whole
    // frame is converted and shown whatever the area.
    lastPresentArea = area;
    NativeDisplay native;
    // A format that NativeDisplay rejects fails here. So does a frame whose bytes per pixel differ
    // from the primary's, such as a 16-bit frame under a 32-bit primary.
    if (!native.SetPixelFormat(format.bitsPerPixel, format.redMask, format.greenMask, format.blueMask) ||
        native.GetBytesPerPixel() != frame.GetBytesPerPixel())
        return DisplayBackend::Fail("the frame is not in the display's format");
    argb.resize(size_t(frame.GetWidth()) * size_t(frame.GetHeight()));
    Surface::ReadArgb(native, frame.Pixels(), argb.data(), frame.GetWidth(), frame.GetHeight());
    return ShowArgb(argb.data(), frame.GetWidth(), frame.GetHeight());
}

bool HeadlessDisplay::PresentTarget(TextureId frame)
{
    if (!device)
        return DisplayBackend::Fail("no graphics device");
    int width = 0;
    int height = 0;
    SDL_Texture* texture = device->Find(frame);
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0)
        return DisplayBackend::Fail("unknown frame target");
    argb.resize(size_t(width) * size_t(height));
    // The current target is saved and restored so that the read-back does not change where later
    // drawing goes.
    TextureId previous = device->CurrentTarget();
    if (!device->SetTarget(frame) || !device->ReadPixels(Rect(0, 0, width, height), argb.data()))
        return DisplayBackend::Fail(device->LastError());
    device->SetTarget(previous);
    if (!ShowArgb(argb.data(), width, height))
        return false;
    // presentCount has already been raised in ShowArgb; targetPresents counts only the successful
    // presents of the accelerated path.
    ++targetPresents;
    return true;
}

RenderDevice* HeadlessDisplay::GetRenderDevice()
{
    if (device)
        return device.get();
    // A device needs an attached window. Once the device is built, it is returned without asking
    // Failing again, so a failure scheduled later for RenderDevice does not take it away.
    if (window == kNoWindow || Failing(Step::RenderDevice))
    {
        DisplayBackend::Fail("HEADLESS_NO_RENDER_DEVICE");
        return nullptr;
    }
    // The software renderer draws into its targets; the canvas only gives it somewhere to be.
    canvas = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
    if (!renderer)
    {
        DisplayBackend::Fail(SDL_GetError());
        return nullptr;
    }
    device = std::make_unique<SdlRenderDevice>(renderer);
    // The device's caps then report renderDeviceAccelerated, not what the software renderer is.
    device->ReportAccelerated(renderDeviceAccelerated);
    return device.get();
}

} // namespace Vexo
