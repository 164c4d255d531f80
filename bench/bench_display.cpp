// Display benchmarks, each next to plain SDL doing the same work on the same renderer:
//   - presenting a 640 x 480 frame on the software path (upload into a streaming texture, copy
//     to the window, present), in 32 and 16 bits, against SDL_UpdateTexture + SDL_RenderCopy;
//   - a frame of 200 sprites (opaque, translucent and additive, 48 x 48) drawn through the
//     screen image on the accelerated path and presented, against 200 SDL_RenderCopy calls of
//     the same textures; the software path drawing the same frame is the second reference.
// Rates are megapixels per second of frame (presents) or of sprite pixels (sprites). Without a
// display the benchmarks run on SDL's dummy video driver, whose renderer draws in software.

#include <benchmark/benchmark.h>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/display/sdl/SdlDisplay.h"
#include "framework/platform/Clock.h"
#include "framework/platform/sdl/SdlWindowSystem.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

using namespace Vexo;

constexpr int kFrameW = 640;
constexpr int kFrameH = 480;
constexpr int kSpriteEdge = 48;
constexpr int kSpriteCount = 200;

// One window with the display on it for the whole run.
struct BenchDisplay
{
    BenchDisplay()
    {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!windows.Open())
            return;
        MainWindowSpec params;
        params.title = "Display benchmark";
        window = windows.CreateMainWindow(params);
        if (window != kNoWindow)
            windows.ShowWindow(window, false);
    }

    // The display initialised for a path; false (with a skip message) when that cannot be had.
    bool Init(benchmark::State& state, int bits, bool accelerated)
    {
        if (window == kNoWindow)
        {
            state.SkipWithError("no window");
            return false;
        }
        display.wantedBits = bits;
        display.is3D = accelerated;
        if (display.Init(window, true) != DDInterface::RESULT_OK || display.Is3D() != accelerated)
        {
            state.SkipWithError(display.GetLastError().c_str());
            return false;
        }
        return true;
    }

    SDL_Renderer* Renderer() const { return SDL_GetRenderer(windows.GetSdlWindow()); }

    SystemClock clock;
    SdlWindowSystem windows{clock};
    SdlDisplay backend{windows};
    DDInterface display{backend};
    WindowId window = kNoWindow;
};

BenchDisplay& Display()
{
    static BenchDisplay display;
    return display;
}

std::vector<uint32_t> FramePixels()
{
    std::vector<uint32_t> px(size_t(kFrameW) * kFrameH);
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x)
            px[size_t(y) * kFrameW + size_t(x)] =
                0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | 0x80;
    return px;
}

// Three sprites: opaque, translucent (a soft disc), additive (a glow fading to black).
std::vector<std::vector<uint32_t>> SpritePixels()
{
    std::vector<std::vector<uint32_t>> sprites(3, std::vector<uint32_t>(size_t(kSpriteEdge) * kSpriteEdge));
    for (int y = 0; y < kSpriteEdge; ++y)
        for (int x = 0; x < kSpriteEdge; ++x)
        {
            const size_t i = size_t(y) * kSpriteEdge + size_t(x);
            const double r = std::hypot(x - 23.5, y - 23.5);
            const uint32_t alpha = r < 16 ? 255 : r > 23 ? 0 : uint32_t(255 * (23 - r) / 7);
            const uint32_t glow = r >= 23 ? 0 : uint32_t(200 * (23 - r) / 23);
            sprites[0][i] = 0xFF000000u | uint32_t(x * 5) << 16 | uint32_t(y * 5) << 8 | 0x40;
            sprites[1][i] = alpha << 24 | 0xC08020;
            sprites[2][i] = 0xFF000000u | glow << 16 | (glow / 2) << 8 | (glow / 4);
        }
    return sprites;
}

Point SpritePlace(int i)
{
    return Point((i * 97) % (kFrameW - kSpriteEdge), (i * 61) % (kFrameH - kSpriteEdge));
}

void ReportFrames(benchmark::State& state)
{
    state.counters["MPix/s"] = benchmark::Counter(
        double(kFrameW) * kFrameH * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void ReportSprites(benchmark::State& state)
{
    state.counters["MPix/s"] = benchmark::Counter(double(kSpriteEdge) * kSpriteEdge * kSpriteCount *
                                                      double(state.iterations()) / 1e6,
                                                  benchmark::Counter::kIsRate);
}

// [SECTION] Presenting a frame

void PresentFrame(benchmark::State& state, int bits)
{
    BenchDisplay& bench = Display();
    if (!bench.Init(state, bits, false))
        return;
    MemoryImage frame;
    frame.SetBits(FramePixels().data(), kFrameW, kFrameH);
    Graphics(bench.display.GetScreenImage()).DrawImage(&frame, 0, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.display.Redraw());
    ReportFrames(state);
}

void BM_PresentFrame32_Vexo(benchmark::State& state)
{
    PresentFrame(state, 32);
}
BENCHMARK(BM_PresentFrame32_Vexo)->Unit(benchmark::kMicrosecond);

void BM_PresentFrame16_Vexo(benchmark::State& state)
{
    PresentFrame(state, 16);
}
BENCHMARK(BM_PresentFrame16_Vexo)->Unit(benchmark::kMicrosecond);

// Plain SDL: the same frame uploaded into a streaming texture, copied and presented.
void PresentFrameSdl(benchmark::State& state, Uint32 format, int bytesPerPixel)
{
    BenchDisplay& bench = Display();
    if (!bench.Init(state, 32, false)) // the window and its renderer, set up as the game has them
        return;
    SDL_Renderer* renderer = bench.Renderer();
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, kFrameW, kFrameH);
    if (!texture)
    {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::vector<uint8_t> pixels(size_t(kFrameW) * kFrameH * size_t(bytesPerPixel), 0x5A);
    for (auto _ : state)
    {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kFrameW * bytesPerPixel);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    ReportFrames(state);
}

void BM_PresentFrame32_SdlTexture(benchmark::State& state)
{
    PresentFrameSdl(state, SDL_PIXELFORMAT_RGB888, 4);
}
BENCHMARK(BM_PresentFrame32_SdlTexture)->Unit(benchmark::kMicrosecond);

void BM_PresentFrame16_SdlTexture(benchmark::State& state)
{
    PresentFrameSdl(state, SDL_PIXELFORMAT_RGB565, 2);
}
BENCHMARK(BM_PresentFrame16_SdlTexture)->Unit(benchmark::kMicrosecond);

// [SECTION] A frame of 200 sprites

void DrawSprites(benchmark::State& state, bool accelerated)
{
    BenchDisplay& bench = Display();
    if (!bench.Init(state, 32, accelerated))
        return;
    std::vector<std::unique_ptr<MemoryImage>> sprites;
    for (const std::vector<uint32_t>& pixels : SpritePixels())
    {
        sprites.push_back(std::make_unique<MemoryImage>());
        sprites.back()->SetBits(pixels.data(), kSpriteEdge, kSpriteEdge);
    }
    Graphics g(bench.display.GetScreenImage());
    for (auto _ : state)
    {
        g.SetColor(Color(0, 0, 0));
        g.FillRect(0, 0, kFrameW, kFrameH);
        for (int i = 0; i < kSpriteCount; ++i)
        {
            const Point at = SpritePlace(i);
            g.SetDrawMode(i % 3 == 2 ? DrawMode::Additive : DrawMode::Normal);
            g.DrawImage(sprites[size_t(i % 3)].get(), at.x, at.y);
        }
        benchmark::DoNotOptimize(bench.display.Redraw());
    }
    ReportSprites(state);
}

void BM_Sprites200_Vexo(benchmark::State& state)
{
    DrawSprites(state, true);
}
BENCHMARK(BM_Sprites200_Vexo)->Unit(benchmark::kMicrosecond);

void BM_Sprites200_SoftwarePath(benchmark::State& state)
{
    DrawSprites(state, false);
}
BENCHMARK(BM_Sprites200_SoftwarePath)->Unit(benchmark::kMicrosecond);

// Plain SDL: the three textures copied 200 times into a target texture that is then presented.
void BM_Sprites200_SdlRenderCopy(benchmark::State& state)
{
    BenchDisplay& bench = Display();
    if (!bench.Init(state, 32, false))
        return;
    SDL_Renderer* renderer = bench.Renderer();
    SDL_Texture* frame =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kFrameW, kFrameH);
    std::vector<SDL_Texture*> textures;
    const SDL_BlendMode modes[3] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD};
    int n = 0;
    for (const std::vector<uint32_t>& pixels : SpritePixels())
    {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 kSpriteEdge, kSpriteEdge);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kSpriteEdge * 4);
        SDL_SetTextureBlendMode(texture, modes[n++]);
        textures.push_back(texture);
    }
    if (!frame)
    {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state)
    {
        SDL_SetRenderTarget(renderer, frame);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSpriteCount; ++i)
        {
            const Point at = SpritePlace(i);
            SDL_Rect to{at.x, at.y, kSpriteEdge, kSpriteEdge};
            SDL_RenderCopy(renderer, textures[size_t(i % 3)], nullptr, &to);
        }
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, frame, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    for (SDL_Texture* texture : textures)
        SDL_DestroyTexture(texture);
    SDL_DestroyTexture(frame);
    ReportSprites(state);
}
BENCHMARK(BM_Sprites200_SdlRenderCopy)->Unit(benchmark::kMicrosecond);

} // namespace
