#pragma once

// The hardware test: decides whether the accelerated path may be used on this machine. The
// result (a failure reason and a warning, either may be empty) is kept under the settings
// sub-key "Test3D" together with what it depends on ("Version", "MinVidMemory",
// "RecVidMemory", "DisplayGUID"), so it runs again only when one of those changes.
//
// A fresh test: video memory against the thresholds (when the platform can tell), the renderer
// (a renderer that does not draw with the graphics card is warned about), the texture formats,
// and five drawing tests on a 100 x 100 target that are read back: alpha blending, additive,
// additive with alpha, colour-modulated alpha, and clipping.

#include "framework/graphics/display/DisplayBackend.h"

#include <string>

namespace Vexo
{

class AppServices;

struct HardwareTestResult
{
    std::string failureReason; // empty: nothing failed
    std::string warning;       // empty: nothing to warn about
    bool fresh = false;        // tested in this run, not taken from the settings
    bool Passed() const { return failureReason.empty() && warning.empty(); }
};

class D3DTester
{
public:
    static constexpr int kVersion = 2;
    static constexpr int kTolerance = 10; // per channel, in the read-back comparisons

    // `app` (may be null) keeps the cached results in its settings.
    D3DTester(DisplayBackend& backend, AppServices* app);

    // Thresholds in megabytes; screenBytes is the size of the screen's picture.
    HardwareTestResult Run(int minVideoMemoryMB, int recommendedVideoMemoryMB, int screenBytes);

    // The five drawing tests alone (empty failure and warning when all pass).
    static HardwareTestResult RunRenderTests(RenderDevice& device);

private:
    bool ReadCache(int minMB, int recMB, const std::string& identifier, HardwareTestResult& result);
    void WriteCache(int minMB, int recMB, const std::string& identifier, const HardwareTestResult& result);

    DisplayBackend& backend;
    AppServices* app;
};

} // namespace Vexo
