// Upright whole-pixel rectangles go through the SDL renderer's rectangle copy and fill instead
// of its triangles; they must land on the same pixels with the same colours.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/graphics/display/sdl/SdlRenderDevice.h"

namespace Vexo
{
namespace
{

constexpr int kW = 40, kH = 30;

struct SoftwareDevice
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::unique_ptr<SdlRenderDevice> device =
        renderer ? std::make_unique<SdlRenderDevice>(renderer) : nullptr;

    ~SoftwareDevice()
    {
        device.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
};

// A 16 x 8 texture with opaque, translucent and transparent texels.
std::vector<uint32_t> TexturePixels()
{
    std::vector<uint32_t> px(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const uint32_t alpha = x < 5 ? 255 : x < 11 ? uint32_t(40 * (x - 4)) : 0;
            px[size_t(y) * 16 + size_t(x)] =
                alpha << 24 | uint32_t(x * 15) << 16 | uint32_t(y * 30) << 8 | 0x50;
        }
    return px;
}

int Distance(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int shift : {24, 16, 8, 0})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

struct Case
{
    const char* name;
    bool textured;
    RenderBlend blend;
    uint32_t argb;
    float x0, y0, x1, y1; // destination corners
    float u0, v0, u1, v1; // texture corners, 0..1
};

// What the rectangle path takes (whole pixels, white, unscaled) and what it leaves to the
// triangles (tinted, scaled, half pixels), which must come out the same either way.
const Case kCases[] = {
    {"sprite normal", true, RenderBlend::Normal, 0xFFFFFFFF, 3, 4, 19, 12, 0, 0, 1, 1},
    {"sprite additive", true, RenderBlend::Additive, 0xFFFFFFFF, 10, 2, 26, 10, 0, 0, 1, 1},
    {"sprite copied", true, RenderBlend::None, 0xFFFFFFFF, 0, 0, 16, 8, 0, 0, 1, 1},
    {"part of a sprite", true, RenderBlend::Normal, 0xFFFFFFFF, 5, 5, 13, 9, 0.25f, 0.5f, 0.75f, 1},
    {"sprite tinted", true, RenderBlend::Normal, 0x80FF8040, 3, 4, 19, 12, 0, 0, 1, 1},
    {"sprite scaled", true, RenderBlend::Normal, 0xFFFFFFFF, 3, 4, 35, 20, 0, 0, 1, 1},
    {"sprite on half pixels", true, RenderBlend::Normal, 0xFFFFFFFF, 3.5f, 4.5f, 19.5f, 12.5f, 0, 0, 1, 1},
    {"fill opaque", false, RenderBlend::None, 0xFF204060, 2, 3, 30, 25, 0, 0, 1, 1},
    {"fill translucent", false, RenderBlend::Normal, 0x80C08040, 2, 3, 30, 25, 0, 0, 1, 1},
    {"fill additive", false, RenderBlend::Additive, 0x90406080, 7, 1, 39, 29, 0, 0, 1, 1},
};

// The frame after the case drawn as an indexed quad (the rectangle path where it applies) or
// as two plain triangles (always the renderer's triangles).
std::vector<uint32_t> Draw(const Case& c, bool indexedQuad)
{
    SoftwareDevice rig;
    EXPECT_TRUE(rig.device);
    if (!rig.device)
        return {};
    SdlRenderDevice& device = *rig.device;
    TextureId texture = 0;
    if (c.textured)
    {
        texture = device.CreateTexture(16, 8, TextureFormat::Argb8888);
        const std::vector<uint32_t> px = TexturePixels();
        EXPECT_TRUE(device.UpdateTexture(texture, Rect(0, 0, 16, 8), px.data(), 16 * 4));
    }
    // A background with a gradient and an alpha of its own.
    std::vector<uint32_t> background(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            background[size_t(y) * kW + size_t(x)] =
                0xC0000000u | uint32_t(x * 6) << 16 | uint32_t(y * 8) << 8 | 0x30;
    const TextureId backdrop = device.CreateTexture(kW, kH, TextureFormat::Argb8888);
    EXPECT_TRUE(device.UpdateTexture(backdrop, Rect(0, 0, kW, kH), background.data(), kW * 4));
    EXPECT_TRUE(device.CopyTexture(backdrop, Rect(0, 0, kW, kH), Rect(0, 0, kW, kH)));

    const RenderVertex corners[4] = {{c.x0, c.y0, c.argb, c.u0, c.v0},
                                     {c.x1, c.y0, c.argb, c.u1, c.v0},
                                     {c.x1, c.y1, c.argb, c.u1, c.v1},
                                     {c.x0, c.y1, c.argb, c.u0, c.v1}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (indexedQuad)
        EXPECT_TRUE(device.DrawTriangles(texture, corners, 4, kQuad, 6, c.blend, TextureFilter::Point));
    else
    {
        RenderVertex triangles[6];
        for (int i = 0; i < 6; ++i)
            triangles[i] = corners[kQuad[i]];
        EXPECT_TRUE(device.DrawTriangles(texture, triangles, 6, nullptr, 0, c.blend, TextureFilter::Point));
    }
    std::vector<uint32_t> frame(size_t(kW) * kH);
    EXPECT_TRUE(device.ReadPixels(Rect(0, 0, kW, kH), frame.data()));
    return frame;
}

TEST(RenderRectangle, DrawsTheSamePixelsAsTheTriangles)
{
    for (const Case& c : kCases)
    {
        const std::vector<uint32_t> quad = Draw(c, true);
        const std::vector<uint32_t> triangles = Draw(c, false);
        ASSERT_EQ(quad.size(), triangles.size()) << c.name;
        int worst = 0;
        size_t at = 0;
        for (size_t i = 0; i < quad.size(); ++i)
            if (Distance(quad[i], triangles[i]) > worst)
            {
                worst = Distance(quad[i], triangles[i]);
                at = i;
            }
        // The renderer's rectangle blits round their blends a little differently.
        EXPECT_LE(worst, 2) << c.name << ": at " << at % kW << ", " << at / kW << std::hex << " quad "
                            << quad[at] << ", triangles " << triangles[at];
    }
}

} // namespace
} // namespace Vexo
