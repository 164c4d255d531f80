#pragma once

// The set of platform services one application runs on. CreatePlatform picks a back end by
// name from a small table: "sdl" (the program's default) or "headless" (tests; never chosen
// automatically).

#include "framework/platform/Clock.h"
#include "framework/platform/Desktop.h"
#include "framework/platform/WindowSystem.h"

#include <memory>
#include <string_view>

namespace Vexo
{

struct Platform
{
    std::unique_ptr<Clock> clock;
    std::unique_ptr<WindowSystem> windows;
    std::unique_ptr<Desktop> desktop;
};

// nullptr for an unknown name.
std::unique_ptr<Platform> CreatePlatform(std::string_view name);

} // namespace Vexo
