#include "framework/graphics/display/sdl/SdlDisplay.h"

#include "framework/platform/sdl/SdlWindowSystem.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace Vexo
{

namespace
{

// The kernel drivers of the machine's graphics cards ("i915", "amdgpu", ...), or "no-gpu".
std::string GraphicsCardDrivers()
{
    namespace fs = std::filesystem;
    std::set<std::string> drivers;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/sys/class/drm", error))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) != 0 || name.find('-') != std::string::npos)
            continue;
        const fs::path driver = fs::read_symlink(entry.path() / "device" / "driver", error);
        if (!error)
            drivers.insert(driver.filename().string());
        error.clear();
    }
    if (drivers.empty())
        return "no-gpu";
    std::string joined;
    for (const std::string& driver : drivers)
        joined += (joined.empty() ? "" : "+") + driver;
    return joined;
}

} // namespace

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
    SDL_AddEventWatch(WatchEvents, this);
    watching = true;
    deviceLost = false;
    vsync = -1;
    return true;
}

void SdlDisplay::DropRendererObjects()
{
    shownArea = Rect(); // the next frame is shown whole
    device.reset();
    if (primary)
        SDL_DestroyTexture(primary);
    primary = nullptr;
}

void SdlDisplay::Release()
{
    if (watching)
        SDL_DelEventWatch(WatchEvents, this);
    watching = false;
    DropRendererObjects();
    // The renderer belongs to the window, which the window system destroys.
    renderer = nullptr;
    window = nullptr;
}

RenderDevice* SdlDisplay::GetRenderDevice()
{
    if (device)
        return device.get();
    if (!window)
        return nullptr;
    // The graphics device draws with the system's best renderer; what was made for showing
    // frames from memory goes with the renderer it was made on.
    if (!renderer || windows.RendererIsSoftware())
    {
        DropRendererObjects();
        renderer = windows.UseRenderer(false);
        vsync = -1;
    }
    if (!renderer)
    {
        Fail(windows.LastError());
        return nullptr;
    }
    device = std::make_unique<SdlRenderDevice>(renderer);
    bestRendererAccelerated = device->Caps().accelerated;
    SetVSync(wantVSync);
    return device.get();
}

bool SdlDisplay::ChooseRenderer(bool accelerated)
{
    if (!window)
        return Fail("there is no main window");
    if (accelerated)
        return GetRenderDevice() != nullptr;
    // A graphics card shows a frame from memory at little cost. Anything else (a rasteriser
    // that runs on the processor, or a renderer never tried) is left alone: SDL's software
    // renderer shows the frame for a fraction of the cost, and the system's OpenGL is not even
    // loaded.
    const bool keepBest = windows.GetRenderer() && !windows.RendererIsSoftware() && bestRendererAccelerated;
    if (keepBest)
    {
        renderer = windows.GetRenderer();
    }
    else
    {
        DropRendererObjects();
        renderer = windows.UseRenderer(true);
        vsync = -1;
        if (!renderer)
            return Fail(windows.LastError());
    }
    SetVSync(wantVSync);
    return true;
}

bool SdlDisplay::SetFullScreen(bool fullScreen)
{
    if (!window)
        return Fail("there is no main window");
    if (!windows.SetFullScreen(windows.MainWindowId(), fullScreen))
        return Fail(windows.LastError());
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
    if (!renderer && !ChooseRenderer(false))
        return false;
    if (primary)
        SDL_DestroyTexture(primary);
    Uint32 sdlFormat = format.bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    primary = SDL_CreateTexture(renderer, sdlFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!primary)
        return Fail(SDL_GetError());
    primaryBytesPerPixel = format.bitsPerPixel == 16 ? 2 : 4;
    primaryStale = true; // a new texture holds nothing yet
    SDL_SetTextureBlendMode(primary, SDL_BLENDMODE_NONE);
    return true;
}

bool SdlDisplay::SetViewport(int width, int height)
{
    if (!window)
        return Fail("there is no main window");
    windows.SetPictureSize(width, height);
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
    wantVSync = on;
    if (!renderer || vsync == int(on))
        return;
    // Not every renderer can change it; presenting then simply does not wait.
    SDL_RenderSetVSync(renderer, on ? 1 : 0);
    vsync = int(on);
}

bool SdlDisplay::ShowTexture(SDL_Texture* texture, const Rect* changed)
{
    if (SDL_SetRenderTarget(renderer, nullptr) != 0)
        return Fail(SDL_GetError());
    if (device)
        device->ForgetTarget();
    const PictureFit& fit = windows.GetPictureFit();
    const Rect& area = fit.Area();
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    // Whole-number scales stay sharp; any other scale is smoothed so that the picture's pixels
    // do not come out in two widths.
    SDL_SetTextureScaleMode(texture, fit.IsWholeScale() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

    // SDL's software renderer keeps the window's picture between frames, so only the part that
    // changed is copied into it (with a margin for the smoothing of uneven scales). Any other
    // renderer starts each frame anew.
    const bool partial = changed && windows.RendererIsSoftware() && area == shownArea &&
                         outputWidth == shownOutput.x && outputHeight == shownOutput.y;
    if (partial)
    {
        const int pw = fit.PictureWidth();
        const int ph = fit.PictureHeight();
        const int margin = fit.IsWholeScale() ? 0 : 2;
        const Rect part = Rect(changed->x - margin, changed->y - margin, changed->width + 2 * margin,
                               changed->height + 2 * margin)
                              .Intersection(Rect(0, 0, pw, ph));
        if (part.IsEmpty())
            return true;
        const int left = area.x + int(int64_t(part.x) * area.width / pw);
        const int top = area.y + int(int64_t(part.y) * area.height / ph);
        const int right = area.x + int((int64_t(part.Right()) * area.width + pw - 1) / pw);
        const int bottom = area.y + int((int64_t(part.Bottom()) * area.height + ph - 1) / ph);
        const SDL_Rect from{part.x, part.y, part.width, part.height};
        const SDL_Rect to{left, top, right - left, bottom - top};
        if (SDL_RenderCopy(renderer, texture, &from, &to) != 0)
            return Fail(SDL_GetError());
    }
    else
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect place{area.x, area.y, area.width, area.height};
        if (SDL_RenderCopy(renderer, texture, nullptr, &place) != 0)
            return Fail(SDL_GetError());
        shownArea = area;
        shownOutput = Point(outputWidth, outputHeight);
    }
    SDL_RenderPresent(renderer);
    return true;
}

SDL_Surface* SdlDisplay::ScaledTarget(const DisplaySurface& frame)
{
    const PictureFit& fit = windows.GetPictureFit();
    const Rect& area = fit.Area();
    const SurfacePixels pixels = frame.Pixels();
    if (fit.IsWholeScale() || !windows.RendererIsSoftware() || primaryBytesPerPixel != 4 ||
        pixels.width != fit.PictureWidth() || pixels.height != fit.PictureHeight() ||
        !scaler.Configure(fit.PictureWidth(), fit.PictureHeight(), area.width, area.height))
        return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->format->BytesPerPixel != 4 || surface->format->Rmask != 0x00FF0000 ||
        surface->format->Gmask != 0x0000FF00 || surface->format->Bmask != 0x000000FF ||
        Rect(0, 0, surface->w, surface->h).Intersection(area) != area)
        return nullptr;
    return surface;
}

bool SdlDisplay::ShowScaled(const DisplaySurface& frame, const Rect& changed, SDL_Surface* surface)
{
    // SDL's software renderer smooths a scaled copy pixel by pixel with four reads each, then
    // sends the whole window to the screen: most of the cost of an idle full-screen menu. Here
    // the changed part is smoothed by our scaler straight into the window's memory (which is
    // what SDL's software renderer draws into) and only that part is sent.
    const Rect& area = windows.GetPictureFit().Area();
    const SurfacePixels pixels = frame.Pixels();
    // Whatever the renderer still has queued lands first.
    if (SDL_RenderFlush(renderer) != 0)
        return Fail(SDL_GetError());
    const bool whole = area != shownArea || surface->w != shownOutput.x || surface->h != shownOutput.y;
    const Rect part = whole ? Rect(0, 0, area.width, area.height) : scaler.AffectedArea(changed);
    if (part.IsEmpty())
        return true;
    if (whole && SDL_FillRect(surface, nullptr, 0) != 0)
        return Fail(SDL_GetError());
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return Fail(SDL_GetError());
    uint8_t* first = static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(area.y + part.y) * surface->pitch +
                     ptrdiff_t(area.x + part.x) * 4;
    scaler.Scale(reinterpret_cast<const uint32_t*>(pixels.pixels), pixels.pitch, part,
                 reinterpret_cast<uint32_t*>(first), surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    const SDL_Rect sent = whole ? SDL_Rect{0, 0, surface->w, surface->h}
                                : SDL_Rect{area.x + part.x, area.y + part.y, part.width, part.height};
    if (SDL_UpdateWindowSurfaceRects(window, &sent, 1) != 0)
        return Fail(SDL_GetError());
    shownArea = area;
    shownOutput = Point(surface->w, surface->h);
    return true;
}

bool SdlDisplay::Present(const DisplaySurface& frame, const Rect& area)
{
    if (!renderer || !primary)
        return Fail("the display is not set up");
    if (deviceLost)
    {
        shownArea = Rect();
        return Fail("the graphics device was reset");
    }
    Rect r = area.Intersection(frame.Bounds());
    if (r.IsEmpty())
        return true;
    if (SDL_Surface* surface = ScaledTarget(frame))
    {
        primaryStale = true;
        return ShowScaled(frame, r, surface);
    }
    if (primaryStale) // the scaled frames since the last upload never reached the texture
        r = frame.Bounds();
    primaryStale = false;
    const SurfacePixels pixels = frame.Pixels();
    SDL_Rect rect{r.x, r.y, r.width, r.height};
    const uint8_t* first =
        pixels.pixels + ptrdiff_t(r.y) * pixels.pitch + ptrdiff_t(r.x) * primaryBytesPerPixel;
    if (SDL_UpdateTexture(primary, &rect, first, pixels.pitch) != 0)
        return Fail(SDL_GetError());
    return ShowTexture(primary, &r);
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
    return ShowTexture(texture, nullptr);
}

bool SdlDisplay::TakeDeviceLost()
{
    return deviceLost.exchange(false);
}

std::string SdlDisplay::GetIdentifier()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return GraphicsCardDrivers() + "/" + (driver ? driver : "none");
}

} // namespace Vexo
