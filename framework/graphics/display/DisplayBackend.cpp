/*
 * Supplies the default memory-backed surface creation and the factory that matches a display back
 * end to the window system's type.
 */
#include "framework/graphics/display/DisplayBackend.h"

#include "framework/graphics/display/headless/HeadlessDisplay.h"
#include "framework/graphics/display/sdl/SdlDisplay.h"
#include "framework/platform/sdl/SdlWindowSystem.h"

namespace Vexo
{

// The use is ignored here; a non-positive size records an error through Fail and returns nullptr.
std::unique_ptr<DisplaySurface> DisplayBackend::CreateSurface(int width, int height, int bytesPerPixel,
                                                              SurfaceUse)
{
    if (width <= 0 || height <= 0)
    {
        Fail("empty surface");
        return nullptr;
    }
    return std::make_unique<DisplaySurface>(width, height, bytesPerPixel);
}

std::unique_ptr<DisplayBackend> CreateDisplayBackend(WindowSystem& windows)
{
    // Only an SDL window system gets SdlDisplay; any other goes to HeadlessDisplay.
    if (auto* sdl = dynamic_cast<SdlWindowSystem*>(&windows))
        return std::make_unique<SdlDisplay>(*sdl);
    return std::make_unique<HeadlessDisplay>(windows);
}

} // namespace Vexo
