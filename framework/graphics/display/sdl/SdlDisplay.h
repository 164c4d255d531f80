#pragma once

// The display over SDL2, on the main window of SdlWindowSystem and its renderer.
//
// Software path: the frame lives in memory in the native format (32-bit 8-8-8, or 16-bit 5-6-5
// when asked for) and the part that changed is uploaded into a streaming texture of the same
// format for each present. The texture is shown by SDL's software renderer, which puts the
// window's memory on the screen without any graphics library, unless a graphics card draws for
// us anyway. At a scale that is not a whole number the changed part is smoothed by our
// PictureScaler straight into the window's memory instead, and only that part is sent. Accelerated path: the
// frame is a render target of the window's best renderer that the hardware layer draws into; presenting
// copies it to the window.
//
// Either way the 640 x 480 picture is scaled into its place in the window (PictureFit: aspect
// kept, black borders), which follows the window's real size. Full screen is a window over the
// whole monitor; the monitor's mode is never changed.
//
// The graphics device (and with it the system's OpenGL) is only started when the hardware test
// or the accelerated path needs it.

#include "framework/graphics/display/DisplayBackend.h"
#include "framework/graphics/display/PictureScaler.h"
#include "framework/graphics/display/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <atomic>
#include <memory>

namespace Vexo
{

class SdlWindowSystem;

class SdlDisplay final : public DisplayBackend
{
public:
    explicit SdlDisplay(SdlWindowSystem& windows);
    ~SdlDisplay() override;

    bool Create(WindowId window) override;
    void Release() override;
    bool SetFullScreen(bool fullScreen) override;
    DisplayFormat GetFormat(bool windowed, int wantedBits) override;
    bool ChooseRenderer(bool accelerated) override;
    bool CreatePrimary(int width, int height, const DisplayFormat& format) override;
    bool SetViewport(int width, int height) override;
    int GetRefreshRate() override;
    void SetVSync(bool on) override;
    bool Present(const DisplaySurface& frame, const Rect& area) override;
    bool PresentTarget(TextureId frame) override;
    bool TakeDeviceLost() override;
    RenderDevice* GetRenderDevice() override;
    std::string GetIdentifier() override;

private:
    static int WatchEvents(void* self, SDL_Event* event);
    // Shows the texture in the picture's place; `changed` (picture coordinates, may be null) is
    // the part that differs from the frame shown last.
    bool ShowTexture(SDL_Texture* texture, const Rect* changed);
    // The software path at a scale that is not a whole number: the changed part of the frame is
    // smoothed by PictureScaler straight into the window's memory. ScaledTarget gives that
    // memory when the path applies (null: the frame goes through the primary texture and SDL's
    // own scaling instead).
    SDL_Surface* ScaledTarget(const DisplaySurface& frame);
    bool ShowScaled(const DisplaySurface& frame, const Rect& changed, SDL_Surface* surface);
    // Lets go of everything made on the renderer (the graphics device's textures, the primary).
    void DropRendererObjects();

    SdlWindowSystem& windows;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr; // the window system's
    std::unique_ptr<SdlRenderDevice> device;
    SDL_Texture* primary = nullptr; // streaming texture of the software path
    int primaryBytesPerPixel = 4;
    bool primaryStale = true; // the primary texture lacks frames shown by ShowScaled
    PictureScaler scaler;
    int vsync = -1; // -1 unknown, else 0 / 1
    bool wantVSync = false;
    bool bestRendererAccelerated = false; // the system's best renderer was tried and draws in hardware
    bool watching = false;
    Rect shownArea;    // where the last frame was shown whole (empty: show the next one whole)
    Point shownOutput; // the renderer's output size then
    std::atomic<bool> deviceLost{false};
};

} // namespace Vexo
