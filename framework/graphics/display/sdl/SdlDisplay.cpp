#include "framework/graphics/display/sdl/SdlDisplay.h"

#include "framework/platform/sdl/SdlWindowSystem.h"

#include <cmath>

namespace Vexo
{

SdlDisplay::SdlDisplay(SdlWindowSystem& windowsIn) : windows(windowsIn) {}

SdlDisplay::~SdlDisplay()
{
    Release();
}

int SdlDisplay::WatchEvents(void* self, SDL_Event* event)
{
    // Called while SDL pumps events (on the main thread): the renderer lost its targets (their
    // pictures are gone) or the whole device (every texture is gone).
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<SdlDisplay*>(self)->deviceLost = true;
    return 1;
}

bool SdlDisplay::Create(WindowId)
{
    Release();
    window = windows.GetSdlWindow();
    if (!window)
        return Fail("there is no main window");
    renderer = SDL_GetRenderer(window);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        return Fail(SDL_GetError());
    device = std::make_unique<SdlRenderDevice>(renderer);
    SDL_AddEventWatch(WatchEvents, this);
    watching = true;
    deviceLost = false;
    vsync = -1;
    return true;
}

void SdlDisplay::Release()
{
    if (watching)
        SDL_DelEventWatch(WatchEvents, this);
    watching = false;
    device.reset();
    if (primary)
        SDL_DestroyTexture(primary);
    primary = nullptr;
    // The renderer belongs to the window, which the window system destroys.
    renderer = nullptr;
    window = nullptr;
}

bool SdlDisplay::SetFullScreen(bool fullScreen)
{
    if (!window)
        return Fail("there is no main window");
    Uint32 flags = SDL_GetWindowFlags(window);
    bool isFullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (isFullScreen == fullScreen)
        return true;
    if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return Fail(SDL_GetError());
    return true;
}

DisplayFormat SdlDisplay::GetFormat(bool, int wantedBits)
{
    // The renderer converts whatever we give it, so the picture keeps the depth asked for in
    // both modes.
    return DisplayFormat::ForDepth(wantedBits);
}

bool SdlDisplay::CreatePrimary(int width, int height, const DisplayFormat& format)
{
    if (!renderer)
        return Fail("no renderer");
    if (primary)
        SDL_DestroyTexture(primary);
    Uint32 sdlFormat = format.bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    primary = SDL_CreateTexture(renderer, sdlFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!primary)
        return Fail(SDL_GetError());
    primaryBytesPerPixel = format.bitsPerPixel == 16 ? 2 : 4;
    SDL_SetTextureBlendMode(primary, SDL_BLENDMODE_NONE);
    return true;
}

bool SdlDisplay::SetViewport(int width, int height)
{
    if (!renderer)
        return Fail("no renderer");
    if (SDL_RenderSetLogicalSize(renderer, width, height) != 0)
        return Fail(SDL_GetError());
    return true;
}

int SdlDisplay::GetRefreshRate()
{
    if (!window)
        return 0;
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

void SdlDisplay::SetVSync(bool on)
{
    if (!renderer || vsync == int(on))
        return;
    // Not every renderer can change it; presenting then simply does not wait.
    SDL_RenderSetVSync(renderer, on ? 1 : 0);
    vsync = int(on);
}

void SdlDisplay::ChooseScaleMode(SDL_Texture* texture)
{
    // Whole-number scales stay sharp; any other scale is smoothed so that the picture's pixels
    // do not come out in two widths.
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    bool whole = std::fabs(sx - std::round(sx)) < 0.001f && std::fabs(sy - std::round(sy)) < 0.001f;
    SDL_SetTextureScaleMode(texture, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

bool SdlDisplay::ShowTexture(SDL_Texture* texture)
{
    if (SDL_SetRenderTarget(renderer, nullptr) != 0)
        return Fail(SDL_GetError());
    if (device)
        device->ForgetTarget();
    ChooseScaleMode(texture);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (SDL_RenderCopy(renderer, texture, nullptr, nullptr) != 0)
        return Fail(SDL_GetError());
    SDL_RenderPresent(renderer);
    return true;
}

bool SdlDisplay::Present(const DisplaySurface& frame, const Rect& area)
{
    if (!renderer || !primary)
        return Fail("the display is not set up");
    if (deviceLost)
        return Fail("the graphics device was reset");
    Rect r = area.Intersection(frame.Bounds());
    if (r.IsEmpty())
        return true;
    const SurfacePixels pixels = frame.Pixels();
    SDL_Rect rect{r.x, r.y, r.width, r.height};
    const uint8_t* first =
        pixels.pixels + ptrdiff_t(r.y) * pixels.pitch + ptrdiff_t(r.x) * primaryBytesPerPixel;
    if (SDL_UpdateTexture(primary, &rect, first, pixels.pitch) != 0)
        return Fail(SDL_GetError());
    return ShowTexture(primary);
}

bool SdlDisplay::PresentTarget(TextureId frame)
{
    if (!renderer || !device)
        return Fail("the display is not set up");
    if (deviceLost)
        return Fail("the graphics device was reset");
    SDL_Texture* texture = device->Find(frame);
    if (!texture)
        return Fail("unknown frame target");
    return ShowTexture(texture);
}

bool SdlDisplay::TakeDeviceLost()
{
    return deviceLost.exchange(false);
}

std::string SdlDisplay::GetIdentifier()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return (device ? device->Caps().name : std::string("none")) + "/" + (driver ? driver : "none");
}

} // namespace Vexo
