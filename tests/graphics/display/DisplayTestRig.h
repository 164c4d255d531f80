#pragma once

// A display device on the headless back end, without an application: a fake clock, a
// headless window system that keeps the last presented frame, and pictures for test scenes.

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/headless/HeadlessDisplay.h"
#include "framework/platform/headless/FakeClock.h"
#include "framework/platform/headless/HeadlessWindowSystem.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Vexo::Test
{

struct DisplayRig
{
    DisplayRig()
    {
        MainWindowSpec params;
        window = windows.CreateMainWindow(params);
    }

    int Init(bool windowed = true) { return display.Init(window, windowed); }

    // The pixel of the last presented frame.
    uint32_t Shown(int x, int y) const
    {
        return windows.lastFrame[size_t(y) * size_t(windows.lastFrameWidth) + size_t(x)];
    }

    FakeClock clock;
    HeadlessWindowSystem windows{clock};
    HeadlessDisplay backend{windows};
    DDInterface display{backend};
    WindowId window = kNoWindow;
};

// Largest difference of a colour channel between two AARRGGBB pixels (alpha ignored).
inline int ChannelDistance(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int shift : {16, 8, 0})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// Pictures with every kind of pixel: an opaque gradient, a sprite that is transparent at its
// corners and translucent towards its edges, and a glow for additive drawing.
struct ScenePictures
{
    ScenePictures()
    {
        std::vector<uint32_t> pixels(64 * 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                pixels[size_t(y) * 64 + size_t(x)] =
                    0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x40;
        opaque.SetBits(pixels.data(), 64, 48);

        pixels.assign(40 * 40, 0);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
            {
                int d = std::abs(x - 20) + std::abs(y - 20);
                uint32_t alpha = d > 24 ? 0 : d > 12 ? uint32_t(255 - (d - 12) * 18) : 255;
                pixels[size_t(y) * 40 + size_t(x)] = alpha << 24 | 0xE0A020;
            }
        sprite.SetBits(pixels.data(), 40, 40);

        pixels.assign(32 * 32, 0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                pixels[size_t(y) * 32 + size_t(x)] =
                    0xFF000000u | uint32_t(x * 6) << 16 | uint32_t(y * 6) << 8 | 0x30;
        glow.SetBits(pixels.data(), 32, 32);
    }

    // Opaque, translucent, additive and tinted sprites, fills of both modes, a mirrored and a
    // stretched draw, and sprites cut by the screen's edges.
    void Draw(Image* screen)
    {
        Graphics g(screen);
        g.SetColor(Color(20, 40, 60));
        g.FillRect(0, 0, 640, 480);
        g.DrawImage(&opaque, 10, 10);
        g.DrawImage(&sprite, 40, 30);
        g.DrawImage(&sprite, -15, 455);
        g.SetDrawMode(DrawMode::Additive);
        g.DrawImage(&glow, 60, 20);
        g.DrawImage(&glow, 620, 100);
        g.SetColor(Color(0, 60, 90, 128));
        g.FillRect(100, 200, 80, 40);
        g.SetDrawMode(DrawMode::Normal);
        g.SetColor(Color(255, 0, 0, 100));
        g.FillRect(300, 300, 50, 40);
        g.SetTintImages(true);
        g.SetColor(Color(255, 128, 64, 160));
        g.DrawImage(&sprite, 200, 100);
        // An opaque image under a translucent colour still blends.
        g.DrawImage(&opaque, 250, 380);
        g.SetTintImages(false);
        g.DrawImageFlipped(&opaque, 400, 50, Rect(0, 0, 64, 48));
        g.SetNearestStretch(true);
        g.DrawImage(&opaque, Rect(500, 300, 128, 96), Rect(0, 0, 64, 48));
    }

    MemoryImage opaque;
    MemoryImage sprite;
    MemoryImage glow;
};

} // namespace Vexo::Test
