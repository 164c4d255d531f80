/*
 * Builds the services a program runs on: CreatePlatform looks the name up in a table of factories,
 * and each factory makes the clock first because the window system keeps a reference to it;
 * Platform's member order also destroys the clock last.
 */
#include "framework/platform/Platform.h"

#include "framework/platform/headless/HeadlessPlatform.h"
#include "framework/platform/sdl/SdlDesktop.h"
#include "framework/platform/sdl/SdlWindowSystem.h"

namespace Vexo
{

namespace
{

std::unique_ptr<Platform> CreateSdlPlatform()
{
    auto platform = std::make_unique<Platform>();
    platform->clock = std::make_unique<SystemClock>();
    platform->windows = std::make_unique<SdlWindowSystem>(*platform->clock);
    platform->desktop = std::make_unique<SdlDesktop>();
    return platform;
}

// Wraps CreateHeadlessPlatform so that its signature matches the table's argument-free function
// pointer type.
std::unique_ptr<Platform> CreateHeadless()
{
    return CreateHeadlessPlatform();
}

struct PlatformEntry
{
    std::string_view name;
    std::unique_ptr<Platform> (*create)();
};

// The first entry is the default; "headless" is only ever chosen by name.
constexpr PlatformEntry kPlatforms[] = {
    {"sdl", CreateSdlPlatform},
    {"headless", CreateHeadless},
};

} // namespace

std::unique_ptr<Platform> CreatePlatform(std::string_view name)
{
    for (const PlatformEntry& entry : kPlatforms)
    {
        if (entry.name == name)
            return entry.create();
    }
    return nullptr;
}

std::unique_ptr<Platform> CreateHeadlessPlatform(HeadlessParts* parts)
{
    auto platform = std::make_unique<Platform>();
    auto clock = std::make_unique<FakeClock>();
    auto windows = std::make_unique<HeadlessWindowSystem>(*clock);
    auto desktop = std::make_unique<HeadlessDesktop>();
    // These raw pointers stay valid after the moves below for as long as the returned platform
    // lives, since moving a unique_ptr keeps its object.
    if (parts)
    {
        parts->clock = clock.get();
        parts->windows = windows.get();
        parts->desktop = desktop.get();
    }
    platform->clock = std::move(clock);
    platform->windows = std::move(windows);
    platform->desktop = std::move(desktop);
    return platform;
}

} // namespace Vexo
