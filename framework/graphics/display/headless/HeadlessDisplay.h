#pragma once

// A display without a screen, for tests. Surfaces are memory in either depth; the desktop's
// depth, refresh rate, identity and video memory are settings; any step can be made to fail
// on request (so every result code of the display device and every fallback of the
// application can be driven); finished frames go to the window system's Present as ARGB
// pixels (HeadlessWindowSystem keeps the last one). The accelerated path draws with SDL's
// software renderer into an off-screen target, so it needs no display either.

#include "framework/graphics/display/DisplayBackend.h"

#include <map>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace Vexo
{

class SdlRenderDevice;

class HeadlessDisplay final : public DisplayBackend
{
public:
    // Steps that can be made to fail.
    enum class Step
    {
        Create,       // attaching to the window
        FullScreen,   // covering the monitor
        DisplayMode,  // the full-screen mode
        Primary,      // the presenting side
        Viewport,     // scaling to the window
        DrawSurface,  // the frame's surface
        CursorArea,   // the cursor's save and compose surfaces
        ImageSurface, // surfaces of images
        RenderDevice, // the graphics device of the accelerated path
        Present,      // showing a frame (either path)
    };

    explicit HeadlessDisplay(WindowSystem& windows);
    ~HeadlessDisplay() override;

    bool Create(WindowId window) override;
    void Release() override;
    bool SetFullScreen(bool fullScreen) override;
    bool SetDisplayMode(int width, int height, int bitsPerPixel) override;
    DisplayFormat GetFormat(bool windowed, int wantedBits) override;
    bool CreatePrimary(int width, int height, const DisplayFormat& format) override;
    bool SetViewport(int width, int height) override;
    std::unique_ptr<DisplaySurface> CreateSurface(int width, int height, int bytesPerPixel,
                                                  SurfaceUse use) override;
    int GetRefreshRate() override { return refreshRate; }
    void SetVSync(bool on) override { vsync = on; }
    bool Present(const DisplaySurface& frame, const Rect& area) override;
    bool PresentTarget(TextureId frame) override;
    RenderDevice* GetRenderDevice() override;
    std::string GetIdentifier() override { return identifier; }
    int GetVideoMemoryMB() override { return videoMemoryMB; }

    // Makes a step fail the next `times` times it is taken (-1: always; 0: never again).
    void Fail(Step step, int times = -1) { failures[step] = times; }

    // [Settings]
    int desktopBits = 32; // the desktop's depth, used in windowed mode
    int refreshRate = 60; // 0: unknown
    std::string identifier = "software/headless";
    int videoMemoryMB = -1;               // -1: unknown
    bool renderDeviceAccelerated = false; // what the graphics device reports of itself (it is software)

    // [Observations]
    WindowId window = kNoWindow;
    bool fullScreen = false;
    bool vsync = false;
    DisplayFormat format;   // of the primary
    int presentCount = 0;   // frames shown by either path
    int targetPresents = 0; // of those, frames of the accelerated path
    Rect lastPresentArea;   // the part of the frame the last software present showed
    int createCount = 0;

private:
    bool Failing(Step step);
    bool ShowArgb(const uint32_t* pixels, int width, int height);

    WindowSystem& windows;
    std::map<Step, int> failures;
    int primaryWidth = 0;
    int primaryHeight = 0;
    SDL_Surface* canvas = nullptr; // what the software renderer draws on besides its targets
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    std::vector<uint32_t> argb; // conversion buffer for presenting
};

} // namespace Vexo
