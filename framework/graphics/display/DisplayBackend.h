#pragma once

// The display back end: what the display device (DDInterface) needs of the platform to attach
// to the main window, describe its pixel format, make surfaces, present finished frames and
// (optionally) draw with a graphics device. Back ends: SdlDisplay (the program) and
// HeadlessDisplay (tests). Operations report failure by returning false with the platform's
// error text in LastError(); the display device adds the step name.

#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/display/DisplaySurface.h"
#include "framework/graphics/display/RenderDevice.h"
#include "framework/platform/WindowMessage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexo
{

class WindowSystem;

struct DisplayFormat
{
    int bitsPerPixel = 32;
    uint32_t redMask = 0xFF0000;
    uint32_t greenMask = 0x00FF00;
    uint32_t blueMask = 0x0000FF;

    static constexpr DisplayFormat Rgb888() { return DisplayFormat{32, 0xFF0000, 0x00FF00, 0x0000FF}; }
    static constexpr DisplayFormat Rgb565() { return DisplayFormat{16, 0xF800, 0x07E0, 0x001F}; }
    // 16 gives 5-6-5, anything else 8-8-8 in 32 bits.
    static constexpr DisplayFormat ForDepth(int bits) { return bits == 16 ? Rgb565() : Rgb888(); }
};

// What a surface is for (the headless back end can refuse each kind on request).
enum class SurfaceUse
{
    DrawSurface,
    CursorArea,
    Image,
};

class DisplayBackend
{
public:
    virtual ~DisplayBackend() = default;

    // [Device]
    // Attaches to the main window. Drops whatever a previous Create made.
    virtual bool Create(WindowId window) = 0;
    // Drops everything made since Create (textures included); the window stays.
    virtual void Release() = 0;
    // Makes the window cover its monitor (full screen) and keeps it there.
    virtual bool SetFullScreen(bool /*fullScreen*/) { return true; }
    // Full screen only: the mode the display runs in while the program is shown. The back ends
    // keep the desktop's mode and scale the picture instead.
    virtual bool SetDisplayMode(int /*width*/, int /*height*/, int /*bitsPerPixel*/) { return true; }
    // The pixel format of the picture: in windowed mode the desktop's, in full screen the one
    // asked for. Depths other than 16 and 32 are reported as they are; the device refuses them.
    virtual DisplayFormat GetFormat(bool windowed, int wantedBits) = 0;
    // Picks what presents the frames, once the hardware test has decided: with `accelerated`
    // the graphics device (GetRenderDevice), otherwise whatever shows a frame from memory at
    // the least cost. Called before CreatePrimary; may let go of textures made before it.
    virtual bool ChooseRenderer(bool /*accelerated*/) { return true; }
    // The presenting side of a width x height picture in `format` (software path).
    virtual bool CreatePrimary(int width, int height, const DisplayFormat& format) = 0;
    // Shows the width x height picture scaled to the window's real size, aspect kept, black
    // borders, following every change of that size; mouse positions are mapped back to it.
    virtual bool SetViewport(int /*width*/, int /*height*/) { return true; }
    // A surface in the current format; nullptr on failure.
    virtual std::unique_ptr<DisplaySurface> CreateSurface(int width, int height, int bytesPerPixel,
                                                          SurfaceUse use);
    // Refresh rate of the monitor showing the window in Hz, 0 when unknown.
    virtual int GetRefreshRate() { return 0; }
    // Presents wait for the monitor's vertical blank while on.
    virtual void SetVSync(bool /*on*/) {}

    // [Presenting]
    // Software path: uploads `area` of the frame (a surface in the current format) and shows it.
    virtual bool Present(const DisplaySurface& frame, const Rect& area) = 0;
    // Accelerated path: shows the frame that was drawn into `frame` (a render target).
    virtual bool PresentTarget(TextureId frame) = 0;
    // True once after the graphics device lost its textures or targets.
    virtual bool TakeDeviceLost() { return false; }

    // [Accelerated drawing]
    // The graphics device of the window, or nullptr (before Create, or none available).
    virtual RenderDevice* GetRenderDevice() = 0;

    // [Identity] for the hardware test
    // Names the display hardware and video driver, without starting a graphics device (so that
    // a cached test result can keep the graphics library from being loaded at all).
    virtual std::string GetIdentifier() = 0;
    // Video memory in megabytes, -1 when the platform cannot tell (then taken as sufficient).
    virtual int GetVideoMemoryMB() { return -1; }

    const std::string& LastError() const { return lastError; }

protected:
    bool Fail(const std::string& error)
    {
        lastError = error;
        return false;
    }

    std::string lastError;
};

// The back end that goes with a window system: SdlDisplay for the SDL one, HeadlessDisplay
// (presenting through the window system) otherwise.
std::unique_ptr<DisplayBackend> CreateDisplayBackend(WindowSystem& windows);

} // namespace Vexo
