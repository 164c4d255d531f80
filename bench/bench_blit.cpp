// Software blitter throughput against references: SDL2's surface blits and fills, pixman's
// composite where it has the operation, and memcpy of the same bytes as the physical limit.
// Names are "<operation>/<implementation>"; the ratio table at the end divides the Vexo rate by
// each reference's rate.

#include <SDL.h>
#include <pixman.h>

#include <cstring>
#include <numbers>

#include "bench/bench_blit_util.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/SurfaceBlit.h"

namespace Vexo::Bench
{
namespace
{

// Every implementation draws at this same offset in the screen, so each case writes the same
// destination pixels and their rates compare like for like.
constexpr int kX = 100; // where the sprite is drawn
constexpr int kY = 80;
// The source rectangle covering the whole sprite, passed to every Vexo blit so none of them clips
// the source.
const Rect kWhole(0, 0, kSprite, kSprite);

// [SECTION] References

struct SdlSurface
{
    // Owns the surface and frees it in the destructor; after a format conversion it points at the
    // converted surface, not the first one.
    SDL_Surface* s = nullptr;
    SdlSurface(const std::vector<uint32_t>& px, int w, int h, Uint32 format)
    {
        // The pixels always go into an ARGB8888 surface first so the vector's bytes copy straight
        // in; px must hold w*h pixels, as the copy moves px.size()*4 bytes with no row padding.
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        std::memcpy(s->pixels, px.data(), px.size() * 4);
        if (format != SDL_PIXELFORMAT_ARGB8888)
        {
            // Conversion makes a new surface, so the ARGB8888 one is freed and s takes the
            // converted one; this is how the XRGB8888 and RGB565 screens are made.
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
            SDL_FreeSurface(s);
            s = converted;
        }
    }
    ~SdlSurface() { SDL_FreeSurface(s); }
};

// pixman_image_create_bits draws into the caller's buffer in place, so the vector must outlive the
// image and must not be resized while the image exists.
struct PixmanImage
{
    pixman_image_t* image;
    // The stride is w*4 bytes: the rows are packed 32-bit pixels with no padding.
    PixmanImage(std::vector<uint32_t>& px, int w, int h, pixman_format_code_t format)
        : image(pixman_image_create_bits(format, w, h, px.data(), w * 4))
    {
    }
    // Dropping the last reference frees the image but not the vector it wraps.
    ~PixmanImage() { pixman_image_unref(image); }
};

// [SECTION] Normal blits

void BM_NormalFast_Vexo(benchmark::State& state)
{
    // The Fast and General cases differ only in the screen pixels, ScreenPixels(false) against
    // ScreenPixels(true), just as the pixman references pair them with x8r8g8b8 and a8r8g8b8
    // screens.
    auto screen = MakeImage(ScreenPixels(false), kScreenW, kScreenH);
    auto sprite = MakeImage(SpritePixels(), kSprite, kSprite);
    for (auto _ : state)
        screen->Blit(sprite.get(), kX, kY, kWhole, Color::White(), DrawMode::Normal);
    // Reports the sprite's area per iteration, so every implementation's rate counts the same
    // pixels.
    ReportPixels(state, kSprite * kSprite);
}

void BM_NormalGeneral_Vexo(benchmark::State& state)
{
    auto screen = MakeImage(ScreenPixels(true), kScreenW, kScreenH);
    auto sprite = MakeImage(SpritePixels(), kSprite, kSprite);
    for (auto _ : state)
        screen->Blit(sprite.get(), kX, kY, kWhole, Color::White(), DrawMode::Normal);
    ReportPixels(state, kSprite * kSprite);
}

// The same tint and alpha, (200, 150, 255, 180), that the SDL reference sets through its colour
// and alpha mods.
void BM_NormalModulated_Vexo(benchmark::State& state)
{
    auto screen = MakeImage(ScreenPixels(false), kScreenW, kScreenH);
    auto sprite = MakeImage(SpritePixels(), kSprite, kSprite);
    for (auto _ : state)
        screen->Blit(sprite.get(), kX, kY, kWhole, Color(200, 150, 255, 180), DrawMode::Normal);
    ReportPixels(state, kSprite * kSprite);
}

// The shared SDL case: spritePx chooses the picture, screenAlpha chooses the screen pixels,
// screenFormat the surface it is converted into, and modulate switches on the tint.
void SdlBlit(benchmark::State& state, const std::vector<uint32_t>& spritePx, bool screenAlpha,
             SDL_BlendMode mode, Uint32 screenFormat, bool modulate)
{
    SdlSurface screen(ScreenPixels(screenAlpha), kScreenW, kScreenH, screenFormat);
    SdlSurface sprite(spritePx, kSprite, kSprite, SDL_PIXELFORMAT_ARGB8888);
    // The blend mode lives on the source surface; with ADD the glow is added to the screen instead
    // of blended over it.
    SDL_SetSurfaceBlendMode(sprite.s, mode);
    if (modulate)
    {
        SDL_SetSurfaceColorMod(sprite.s, 200, 150, 255);
        SDL_SetSurfaceAlphaMod(sprite.s, 180);
    }
    for (auto _ : state)
    {
        // Rebuilt every iteration because SDL_BlitSurface writes the clipped rectangle back into
        // dst.
        SDL_Rect dst{kX, kY, kSprite, kSprite};
        SDL_BlitSurface(sprite.s, nullptr, screen.s, &dst);
    }
    ReportPixels(state, kSprite * kSprite);
}

void BM_NormalFast_SDL(benchmark::State& state)
{
    SdlBlit(state, SpritePixels(), false, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_ARGB8888, false);
}
void BM_NormalGeneral_SDL(benchmark::State& state)
{
    SdlBlit(state, SpritePixels(), true, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_ARGB8888, false);
}
void BM_NormalModulated_SDL(benchmark::State& state)
{
    SdlBlit(state, SpritePixels(), false, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_ARGB8888, true);
}
void BM_Additive_SDL(benchmark::State& state)
{
    SdlBlit(state, GlowPixels(), false, SDL_BLENDMODE_ADD, SDL_PIXELFORMAT_ARGB8888, false);
}
// The screen is converted to XRGB8888 while the sprite stays ARGB8888, so SDL blends across
// formats; BM_Surface32_Vexo is the Vexo counterpart.
void BM_Surface32_SDL(benchmark::State& state)
{
    SdlBlit(state, SpritePixels(), false, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_XRGB8888, false);
}
// As above with a 16-bit RGB565 screen, set against BM_Surface16_Vexo.
void BM_Surface16_SDL(benchmark::State& state)
{
    SdlBlit(state, SpritePixels(), false, SDL_BLENDMODE_BLEND, SDL_PIXELFORMAT_RGB565, false);
}

// spritePx is taken by value so the buffer that the sprite image wraps lives until the function
// returns.
void PixmanComposite(benchmark::State& state, std::vector<uint32_t> spritePx, pixman_op_t op,
                     pixman_format_code_t screenFormat, bool modulate)
{
    // The screen gets alpha exactly when its format is a8r8g8b8, keeping the pixels in step with
    // the format.
    std::vector<uint32_t> screenPx = ScreenPixels(screenFormat == PIXMAN_a8r8g8b8);
    PixmanImage screen(screenPx, kScreenW, kScreenH, screenFormat);
    PixmanImage sprite(spritePx, kSprite, kSprite, PIXMAN_a8r8g8b8);
    pixman_image_t* mask = nullptr;
    if (modulate)
    {
        // A solid mask with the same value in all four channels multiplies every channel of the
        // sprite by one factor, unlike the separate colour and alpha values on the SDL and Vexo
        // sides.
        const pixman_color_t c{0xB4B4, 0xB4B4, 0xB4B4, 0xB4B4};
        mask = pixman_image_create_solid_fill(&c);
    }
    // Source and mask are read from their origin and written at (kX, kY) for the sprite's width
    // and height.
    for (auto _ : state)
        pixman_image_composite32(op, sprite.image, mask, screen.image, 0, 0, 0, 0, kX, kY, kSprite, kSprite);
    // The mask is released only after the timing loop, so its creation is not measured.
    if (mask)
        pixman_image_unref(mask);
    ReportPixels(state, kSprite * kSprite);
}

void BM_NormalFast_Pixman(benchmark::State& state)
{
    PixmanComposite(state, SpritePixels(), PIXMAN_OP_OVER, PIXMAN_x8r8g8b8, false);
}
void BM_NormalGeneral_Pixman(benchmark::State& state)
{
    PixmanComposite(state, SpritePixels(), PIXMAN_OP_OVER, PIXMAN_a8r8g8b8, false);
}
void BM_NormalModulated_Pixman(benchmark::State& state)
{
    PixmanComposite(state, SpritePixels(), PIXMAN_OP_OVER, PIXMAN_x8r8g8b8, true);
}
void BM_Additive_Pixman(benchmark::State& state)
{
    PixmanComposite(state, GlowPixels(), PIXMAN_OP_ADD, PIXMAN_x8r8g8b8, false);
}

// The physical limit: copying the sprite's bytes into the screen row by row.
void BM_Sprite_Memcpy(benchmark::State& state)
{
    // Copies of the vectors, so the memcpy case has the same sizes as the others and nothing in
    // between.
    std::vector<uint32_t> screen = ScreenPixels(false);
    const std::vector<uint32_t> sprite = SpritePixels();
    for (auto _ : state)
    {
        // One memcpy per row, because the sprite's rows land kScreenW pixels apart in the screen.
        for (int y = 0; y < kSprite; ++y)
            std::memcpy(&screen[size_t(kY + y) * kScreenW + kX], &sprite[size_t(y) * kSprite], kSprite * 4);
        // The screen is never read, so without this the compiler could drop the copies altogether.
        benchmark::ClobberMemory();
    }
    ReportPixels(state, kSprite * kSprite);
}

// [SECTION] Additive

void BM_Additive_Vexo(benchmark::State& state)
{
    // The glow picture drawn additively, the same pixels SDL and pixman add with their additive
    // modes.
    auto screen = MakeImage(ScreenPixels(false), kScreenW, kScreenH);
    auto glow = MakeImage(GlowPixels(), kSprite, kSprite);
    for (auto _ : state)
        screen->Blit(glow.get(), kX, kY, kWhole, Color::White(), DrawMode::Additive);
    ReportPixels(state, kSprite * kSprite);
}

// [SECTION] Rotated and stretched

void BM_Rotated_Vexo(benchmark::State& state)
{
    auto screen = MakeImage(ScreenPixels(false), kScreenW, kScreenH);
    auto sprite = MakeImage(SpritePixels(), kSprite, kSprite);
    // The clip is the whole screen, so the rotated sprite is never clipped at kX, kY.
    const Rect clip(0, 0, kScreenW, kScreenH);
    // Rotates by 0.3 about (128, 128), the same angle and pivot as the pixman transform below.
    for (auto _ : state)
        screen->BlitRotated(sprite.get(), float(kX), float(kY), kWhole, clip, Color::White(),
                            DrawMode::Normal, 0.3, 128.0f, 128.0f);
    ReportPixels(state, kSprite * kSprite);
}

// pixman with a rotating transform and bilinear filtering.
void BM_Rotated_Pixman(benchmark::State& state)
{
    std::vector<uint32_t> screenPx = ScreenPixels(false);
    std::vector<uint32_t> spritePx = SpritePixels();
    PixmanImage screen(screenPx, kScreenW, kScreenH, PIXMAN_x8r8g8b8);
    PixmanImage sprite(spritePx, kSprite, kSprite, PIXMAN_a8r8g8b8);
    // pixman's image transform maps destination coordinates into the source, so this translate,
    // rotate, translate sequence composes a rotation by 0.3 about (128, 128) in sprite space.
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    pixman_transform_translate(&t, nullptr, pixman_double_to_fixed(-128), pixman_double_to_fixed(-128));
    pixman_transform_rotate(&t, nullptr, pixman_double_to_fixed(std::cos(0.3)),
                            pixman_double_to_fixed(std::sin(0.3)));
    pixman_transform_translate(&t, nullptr, pixman_double_to_fixed(128), pixman_double_to_fixed(128));
    pixman_image_set_transform(sprite.image, &t);
    // Bilinear filtering so each output pixel mixes four source pixels, the filtered rotated path
    // on the pixman side.
    pixman_image_set_filter(sprite.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, sprite.image, nullptr, screen.image, 0, 0, 0, 0, kX, kY,
                                 kSprite, kSprite);
    ReportPixels(state, kSprite * kSprite);
}

// fast is true for the nearest-pixel stretch and false for the filtered one, as the two wrappers
// below show.
void StretchVexo(benchmark::State& state, bool fast)
{
    auto screen = MakeImage(ScreenPixels(false), kScreenW, kScreenH);
    auto sprite = MakeImage(SpritePixels(), kSprite, kSprite);
    const Rect clip(0, 0, kScreenW, kScreenH);
    for (auto _ : state)
        screen->StretchBlit(sprite.get(), Rect(20, 20, kStretched, kStretched), kWhole, clip, Color::White(),
                            DrawMode::Normal, fast);
    // The stretched destination's area is reported, because the cost of a stretch follows the
    // output, not the source.
    ReportPixels(state, kStretched * kStretched);
}
void BM_StretchNearest_Vexo(benchmark::State& state)
{
    StretchVexo(state, true);
}
void BM_StretchFiltered_Vexo(benchmark::State& state)
{
    StretchVexo(state, false);
}

void BM_StretchNearest_SDL(benchmark::State& state)
{
    SdlSurface screen(ScreenPixels(false), kScreenW, kScreenH, SDL_PIXELFORMAT_ARGB8888);
    SdlSurface sprite(SpritePixels(), kSprite, kSprite, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(sprite.s, SDL_BLENDMODE_BLEND);
    for (auto _ : state)
    {
        SDL_Rect dst{20, 20, kStretched, kStretched};
        // Nearest-pixel scaling with blending; dst is rebuilt each time since SDL writes the final
        // rectangle back.
        SDL_BlitScaled(sprite.s, nullptr, screen.s, &dst);
    }
    ReportPixels(state, kStretched * kStretched);
}

// SDL's linear stretch copies without blending; the closest it has.
void BM_StretchFiltered_SDL(benchmark::State& state)
{
    SdlSurface screen(ScreenPixels(false), kScreenW, kScreenH, SDL_PIXELFORMAT_ARGB8888);
    SdlSurface sprite(SpritePixels(), kSprite, kSprite, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state)
    {
        SDL_Rect dst{20, 20, kStretched, kStretched};
        SDL_SoftStretchLinear(sprite.s, nullptr, screen.s, &dst);
    }
    ReportPixels(state, kStretched * kStretched);
}

void StretchPixman(benchmark::State& state, pixman_filter_t filter)
{
    std::vector<uint32_t> screenPx = ScreenPixels(false);
    std::vector<uint32_t> spritePx = SpritePixels();
    PixmanImage screen(screenPx, kScreenW, kScreenH, PIXMAN_x8r8g8b8);
    PixmanImage sprite(spritePx, kSprite, kSprite, PIXMAN_a8r8g8b8);
    pixman_transform_t t;
    // The scale goes the other way from the output, as the transform maps destination to source:
    // if kStretched were twice kSprite, k would be 0.5 and each destination step would move half a
    // source pixel.
    const double k = double(kSprite) / kStretched;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(k), pixman_double_to_fixed(k));
    pixman_image_set_transform(sprite.image, &t);
    pixman_image_set_filter(sprite.image, filter, nullptr, 0);
    // Drawn at (20, 20) with the stretched size, the same rectangle the Vexo and SDL stretches
    // fill.
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, sprite.image, nullptr, screen.image, 0, 0, 0, 0, 20, 20,
                                 kStretched, kStretched);
    ReportPixels(state, kStretched * kStretched);
}
void BM_StretchNearest_Pixman(benchmark::State& state)
{
    StretchPixman(state, PIXMAN_FILTER_NEAREST);
}
void BM_StretchFiltered_Pixman(benchmark::State& state)
{
    StretchPixman(state, PIXMAN_FILTER_BILINEAR);
}

// [SECTION] Fills

void BM_FillTranslucent_Vexo(benchmark::State& state)
{
    auto screen = MakeImage(ScreenPixels(false), kScreenW, kScreenH);
    Graphics g(screen.get());
    // Alpha 128, so every pixel of the fill is blended with the screen rather than written over
    // it.
    g.SetColor(Color(40, 90, 200, 128));
    for (auto _ : state)
        g.FillRect(kX, kY, kSprite, kSprite);
    ReportPixels(state, kSprite * kSprite);
}

// SDL blends fills only through its software renderer.
void BM_FillTranslucent_SDL(benchmark::State& state)
{
    SdlSurface screen(ScreenPixels(false), kScreenW, kScreenH, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into screen.s, so no present or copy-back is part of the loop.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen.s);
    // Without this the renderer's draw blend mode would leave the fill opaque, overwriting the
    // screen instead of blending.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 40, 90, 200, 128);
    const SDL_Rect r{kX, kY, kSprite, kSprite};
    for (auto _ : state)
        SDL_RenderFillRect(renderer, &r);
    // Destroyed before screen's destructor frees the surface it draws into.
    SDL_DestroyRenderer(renderer);
    ReportPixels(state, kSprite * kSprite);
}

void BM_FillTranslucent_Pixman(benchmark::State& state)
{
    std::vector<uint32_t> screenPx = ScreenPixels(false);
    PixmanImage screen(screenPx, kScreenW, kScreenH, PIXMAN_x8r8g8b8);
    // pixman colours hold 16 bits per channel, so each 8-bit value is widened to fill the channel.
    const pixman_color_t c{0x2828, 0x5A5A, 0xC8C8, 0x8080};
    const pixman_rectangle16_t r{kX, kY, kSprite, kSprite};
    for (auto _ : state)
        pixman_image_fill_rectangles(PIXMAN_OP_OVER, screen.image, &c, 1, &r);
    ReportPixels(state, kSprite * kSprite);
}

// The opaque fill every reference can do.
void BM_FillTranslucent_SDLOpaque(benchmark::State& state)
{
    SdlSurface screen(ScreenPixels(false), kScreenW, kScreenH, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect r{kX, kY, kSprite, kSprite};
    for (auto _ : state)
        SDL_FillRect(screen.s, &r, 0xFF285AC8);
    ReportPixels(state, kSprite * kSprite);
}

// An octagon inscribed in the sprite square (its bounding box is the pixel count).
const Point kOctagon[8] = {{75, 0},    {181, 0},  {256, 75}, {256, 181},
                           {181, 256}, {75, 256}, {0, 181},  {0, 75}};

void BM_PolyFill_Vexo(benchmark::State& state)
{
    auto screen = MakeImage(ScreenPixels(false), kScreenW, kScreenH);
    Graphics g(screen.get());
    g.SetColor(Color(40, 90, 200, 128));
    // The translation puts the octagon at (kX, kY) while its points stay in sprite coordinates.
    g.Translate(kX, kY);
    for (auto _ : state)
        g.PolyFill(kOctagon, 8, true);
    // Reports the bounding square, not the octagon's covered area, so the rate is per pixel of the
    // box.
    ReportPixels(state, kSprite * kSprite);
}

void BM_PolyFill_SDL(benchmark::State& state)
{
    SdlSurface screen(ScreenPixels(false), kScreenW, kScreenH, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen.s);
    std::vector<SDL_Vertex> v;
    const SDL_Color c{40, 90, 200, 128};
    // Fans the octagon from vertex 0: for i from 1 to 6 it takes vertices 0, i and i+1, giving six
    // triangles and 18 vertices with no index list.
    for (int i = 1; i + 1 < 8; ++i)
        for (int k : {0, i, i + 1})
            v.push_back(
                SDL_Vertex{SDL_FPoint{float(kX + kOctagon[k].x), float(kY + kOctagon[k].y)}, c, {0, 0}});
    for (auto _ : state)
        SDL_RenderGeometry(renderer, nullptr, v.data(), int(v.size()), nullptr, 0);
    SDL_DestroyRenderer(renderer);
    ReportPixels(state, kSprite * kSprite);
}

void BM_PolyFill_Pixman(benchmark::State& state)
{
    std::vector<uint32_t> screenPx = ScreenPixels(false);
    PixmanImage screen(screenPx, kScreenW, kScreenH, PIXMAN_x8r8g8b8);
    const pixman_color_t c{0x2828, 0x5A5A, 0xC8C8, 0x8080};
    pixman_image_t* solid = pixman_image_create_solid_fill(&c);
    std::vector<pixman_triangle_t> tris;
    // Turns a point into pixman's fixed-point form with the same (kX, kY) offset Vexo applies by
    // translation.
    auto p = [](const Point& q) {
        return pixman_point_fixed_t{pixman_int_to_fixed(kX + q.x), pixman_int_to_fixed(kY + q.y)};
    };
    // The same six-triangle fan as the SDL case, so both fill the same area.
    for (int i = 1; i + 1 < 8; ++i)
        tris.push_back(pixman_triangle_t{p(kOctagon[0]), p(kOctagon[i]), p(kOctagon[i + 1])});
    for (auto _ : state)
        pixman_composite_triangles(PIXMAN_OP_OVER, solid, screen.image, PIXMAN_a8, 0, 0, 0, 0,
                                   int(tris.size()), tris.data());
    pixman_image_unref(solid);
    ReportPixels(state, kSprite * kSprite);
}

// [SECTION] Display surfaces

void SurfaceVexo(benchmark::State& state, int bpp)
{
    NativeDisplay display;
    // The masks lay out the pixels as the RGB565 and XRGB8888 screens of BM_Surface16_SDL and
    // BM_Surface32_SDL.
    if (bpp == 16)
        display.SetPixelFormat(16, 0xF800, 0x07E0, 0x1F);
    else
        display.SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF);
    // The surface memory is sized by bytes per pixel: kScreenW*kScreenH*2 for 16 bits, *4 for 32.
    std::vector<uint8_t> memory(size_t(kScreenW) * kScreenH * size_t(bpp / 8), 0x55);
    // The pitch is kScreenW*bpp/8 bytes, so the rows are packed with no padding.
    const SurfacePixels surface{memory.data(), kScreenW * bpp / 8, kScreenW, kScreenH};
    auto sprite = MakeImage(SpritePixels(), kSprite, kSprite);
    for (auto _ : state)
        Surface::NormalBlit(display, surface, *sprite, kX, kY, kWhole, Color::White());
    ReportPixels(state, kSprite * kSprite);
}
void BM_Surface32_Vexo(benchmark::State& state)
{
    SurfaceVexo(state, 32);
}
void BM_Surface16_Vexo(benchmark::State& state)
{
    SurfaceVexo(state, 16);
}

} // namespace

// Registered in groups by operation, each Vexo case beside its references; with no unit or minimum
// time given, the library defaults apply.
BENCHMARK(BM_NormalFast_Vexo);
BENCHMARK(BM_NormalFast_SDL);
BENCHMARK(BM_NormalFast_Pixman);
BENCHMARK(BM_NormalGeneral_Vexo);
BENCHMARK(BM_NormalGeneral_SDL);
BENCHMARK(BM_NormalGeneral_Pixman);
BENCHMARK(BM_NormalModulated_Vexo);
BENCHMARK(BM_NormalModulated_SDL);
BENCHMARK(BM_NormalModulated_Pixman);
BENCHMARK(BM_Sprite_Memcpy);
BENCHMARK(BM_Additive_Vexo);
BENCHMARK(BM_Additive_SDL);
BENCHMARK(BM_Additive_Pixman);
BENCHMARK(BM_Rotated_Vexo);
BENCHMARK(BM_Rotated_Pixman);
BENCHMARK(BM_StretchNearest_Vexo);
BENCHMARK(BM_StretchNearest_SDL);
BENCHMARK(BM_StretchNearest_Pixman);
BENCHMARK(BM_StretchFiltered_Vexo);
BENCHMARK(BM_StretchFiltered_SDL);
BENCHMARK(BM_StretchFiltered_Pixman);
BENCHMARK(BM_FillTranslucent_Vexo);
BENCHMARK(BM_FillTranslucent_SDL);
BENCHMARK(BM_FillTranslucent_Pixman);
BENCHMARK(BM_FillTranslucent_SDLOpaque);
BENCHMARK(BM_PolyFill_Vexo);
BENCHMARK(BM_PolyFill_SDL);
BENCHMARK(BM_PolyFill_Pixman);
BENCHMARK(BM_Surface32_Vexo);
BENCHMARK(BM_Surface32_SDL);
BENCHMARK(BM_Surface16_Vexo);
BENCHMARK(BM_Surface16_SDL);

} // namespace Vexo::Bench
