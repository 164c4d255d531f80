#pragma once

// Shared set-up of the blit benchmarks: test pictures and the reporting of megapixels per
// second. Every benchmark draws the same pixels as its references, so rates compare directly.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"

namespace Vexo::Bench
{

inline constexpr int kSprite = 256; // sprite edge in pixels
inline constexpr int kScreenW = 640;
inline constexpr int kScreenH = 480;
inline constexpr int kStretched = 384; // stretch target edge

// A translucent sprite: an opaque disc with a soft edge on a transparent background (about a
// third of the pixels each opaque, translucent and transparent), with varied colours.
inline std::vector<uint32_t> SpritePixels()
{
    std::vector<uint32_t> px(size_t(kSprite) * kSprite);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x)
        {
            const double r = std::hypot(x - 127.5, y - 127.5);
            const int a = r < 90 ? 255 : r > 120 ? 0 : int(255 * (120 - r) / 30);
            const uint32_t red = uint32_t(x), green = uint32_t(y), blue = uint32_t((x ^ y) & 0xFF);
            px[size_t(y) * kSprite + size_t(x)] = (uint32_t(a) << 24) | (red << 16) | (green << 8) | blue;
        }
    return px;
}

// An additive glow: opaque, colour fading to black at the edge, black outside.
inline std::vector<uint32_t> GlowPixels()
{
    std::vector<uint32_t> px(size_t(kSprite) * kSprite);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x)
        {
            const double r = std::hypot(x - 127.5, y - 127.5);
            const double k = r >= 120 ? 0.0 : (120 - r) / 120;
            const auto c = [k](int v) { return uint32_t(v * k); };
            px[size_t(y) * kSprite + size_t(x)] = 0xFF000000 | (c(255) << 16) | (c(180) << 8) | c(60);
        }
    return px;
}

// A background: opaque, or with alpha everywhere for the general compositing path.
inline std::vector<uint32_t> ScreenPixels(bool withAlpha)
{
    std::vector<uint32_t> px(size_t(kScreenW) * kScreenH);
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            px[size_t(y) * kScreenW + size_t(x)] =
                (withAlpha ? uint32_t(64 + (x + y) % 128) << 24 : 0xFF000000u) |
                uint32_t((x * 3) & 0xFF) << 16 | uint32_t((y * 5) & 0xFF) << 8 | uint32_t((x + y) & 0xFF);
    return px;
}

inline std::unique_ptr<MemoryImage> MakeImage(const std::vector<uint32_t>& px, int w, int h)
{
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(px.data(), w, h);
    return image;
}

// Reports the rate as megapixels per second ("MPix/s") and bytes of source read.
inline void ReportPixels(benchmark::State& state, int64_t pixelsPerIteration)
{
    state.SetItemsProcessed(state.iterations() * pixelsPerIteration);
    state.counters["MPix/s"] = benchmark::Counter(double(state.iterations() * pixelsPerIteration) / 1e6,
                                                  benchmark::Counter::kIsRate);
}

} // namespace Vexo::Bench
