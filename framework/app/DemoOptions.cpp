/*
 * Reads the demo environment switches and picks the default platform back end from them.
 */
#include "framework/app/DemoOptions.h"

#include <cstdlib>
#include <cstring>

namespace Vexo
{

namespace
{

// Off when the variable is unset, empty or exactly "0"; any other value, such as "false", turns
// the switch on.
bool SwitchOn(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value && std::strcmp(value, "0") != 0;
}

} // namespace

bool HeadlessRequested()
{
    return SwitchOn("VEXO_HEADLESS");
}

bool FastDemoRequested()
{
    return SwitchOn("VEXO_DEMO_FAST");
}

std::string_view DefaultPlatformName()
{
    return HeadlessRequested() ? "headless" : "sdl";
}

} // namespace Vexo
