#pragma once

// The headless platform with typed access to its parts, for tests.

#include "framework/platform/Platform.h"
#include "framework/platform/headless/FakeClock.h"
#include "framework/platform/headless/HeadlessDesktop.h"
#include "framework/platform/headless/HeadlessWindowSystem.h"

#include <memory>

namespace Vexo
{

struct HeadlessParts
{
    FakeClock* clock = nullptr;
    HeadlessWindowSystem* windows = nullptr;
    HeadlessDesktop* desktop = nullptr;
};

// The platform owns the parts; `parts` (optional) receives pointers to them.
std::unique_ptr<Platform> CreateHeadlessPlatform(HeadlessParts* parts = nullptr);

} // namespace Vexo
