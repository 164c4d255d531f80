#pragma once

// The display over SDL2, on the main window of SdlWindowSystem and its renderer.
//
// Software path: the frame lives in memory in the native format (32-bit 8-8-8, or 16-bit 5-6-5
// when asked for) and is uploaded into a streaming texture of the same format for each present.
// Accelerated path: the frame is a render target of the window's renderer that the hardware
// layer draws into; presenting copies it to the window.
//
// Either way the 640 x 480 picture is scaled to the window by the renderer's logical size
// (aspect kept, black borders), which also maps mouse positions back to 640 x 480. Full screen
// is a borderless window over the whole monitor; the monitor's mode is never changed.

#include "framework/graphics/display/DisplayBackend.h"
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
    bool CreatePrimary(int width, int height, const DisplayFormat& format) override;
    bool SetViewport(int width, int height) override;
    int GetRefreshRate() override;
    void SetVSync(bool on) override;
    bool Present(const DisplaySurface& frame, const Rect& area) override;
    bool PresentTarget(TextureId frame) override;
    bool TakeDeviceLost() override;
    RenderDevice* GetRenderDevice() override { return device.get(); }
    std::string GetIdentifier() override;

private:
    static int WatchEvents(void* self, SDL_Event* event);
    bool ShowTexture(SDL_Texture* texture);
    void ChooseScaleMode(SDL_Texture* texture);

    SdlWindowSystem& windows;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    SDL_Texture* primary = nullptr; // streaming texture of the software path
    int primaryBytesPerPixel = 4;
    int vsync = -1; // -1 unknown, else 0 / 1
    bool watching = false;
    std::atomic<bool> deviceLost{false};
};

} // namespace Vexo
