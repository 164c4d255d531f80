// Backgrounds and pictures of the remaining screens: the high-score backdrop ("nukebg") and its
// rising sparks ("fire"), the how-to-play stage ("help", a battlefield seen through the
// 600 x 400 window at 20, 40 that the demonstration is clipped to) and its "mouse" (3 cels:
// idle, left button, right button; centred at 540, 350), the credits backdrop (the flag is a
// black polygon drawn by the screen from a pole at x 88, y 44 to 148), the boss warning's
// "danger" banner and the eight animated crosshair pictures "target1" .. "target8" (56 x 56,
// hot spot at the centre).
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Rng.h"
#include "tools/assetgen/core/Svg.h"
#include "tools/assetgen/ui/SceneKit.h"

#include <cmath>
#include <string>

namespace assetgen
{
namespace
{

using namespace scene;

// One billow of the cloud: a noisy sphere lit from below by the fireball (hot underside,
// sooty top), soft at its rim.
void Billow(Raster& img, const Noise& noise, float cx, float cy, float r, float heat)
{
    const int x0 = std::max(0, static_cast<int>(cx - r - 2));
    const int x1 = std::min(img.Width(), static_cast<int>(cx + r + 2));
    const int y0 = std::max(0, static_cast<int>(cy - r - 2));
    const int y1 = std::min(img.Height(), static_cast<int>(cy + r + 2));
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            const float dx = (x - cx) / r;
            const float dy = (y - cy) / r;
            const float n = noise.Fractal(x / 11.0f, y / 11.0f, 4);
            const float d = std::sqrt(dx * dx + dy * dy) + (n - 0.5f) * 0.35f;
            if (d >= 1.0f)
            {
                continue;
            }
            const float a = std::clamp((1.0f - d) * 6.0f, 0.0f, 1.0f);
            // Sphere normal's downward part: lit from below.
            const float nz = std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
            const float below = std::clamp(0.5f + dy * 0.6f + nz * 0.2f, 0.0f, 1.0f);
            const float glow = std::clamp(below * heat + (n - 0.5f) * 0.35f, 0.0f, 1.0f);
            const Rgba soot{0.16f, 0.07f, 0.06f, 1};
            const Rgba fire{1.0f, 0.62f, 0.22f, 1};
            const float shade = 0.55f + 0.6f * below;
            Rgba c{std::min(1.0f, (soot.r + (fire.r - soot.r) * glow) * shade),
                   std::min(1.0f, (soot.g + (fire.g - soot.g) * glow) * shade),
                   std::min(1.0f, (soot.b + (fire.b - soot.b) * glow) * shade), a};
            Raster::Px& p = img.At(x, y);
            p = {c.r * a + p.r * (1 - a), c.g * a + p.g * (1 - a), c.b * a + p.b * (1 - a),
                 a + p.a * (1 - a)};
        }
    }
}

void MushroomCloud(Raster& img, float cx, float baseY, float scale, uint64_t seed)
{
    const Noise noise(seed);
    Rng rng(seed);
    Raster cloud(img.Width(), img.Height());
    // Base surge, stem from the ground up, the ring round the stem, then the cap from its
    // back row to its hot underside.
    for (int i = 0; i < 30; ++i)
    {
        const float x = cx + static_cast<float>(rng.Range(-130, 130)) * scale;
        Billow(cloud, noise, x, baseY - static_cast<float>(rng.Range(0, 14)) * scale,
               static_cast<float>(rng.Range(14, 24)) * scale, 0.55f);
    }
    for (int i = 0; i < 40; ++i)
    {
        const float t = i / 39.0f;
        const float w = (19 - 8 * std::sin(t * 3.1f)) * scale;
        Billow(cloud, noise, cx + static_cast<float>(rng.Range(-9, 9)) * scale,
               baseY - t * 150 * scale + static_cast<float>(rng.Range(-3, 3)) * scale, w, 0.85f - 0.3f * t);
    }
    for (int i = 0; i < 18; ++i)
    {
        const float a = i * 2 * static_cast<float>(M_PI) / 18;
        Billow(cloud, noise, cx + std::cos(a) * 52 * scale, baseY - 90 * scale + std::sin(a) * 8 * scale,
               static_cast<float>(rng.Range(11, 16)) * scale, 0.5f);
    }
    for (int row = 0; row < 3; ++row)
    {
        const int count = 9 - row * 2;
        for (int i = 0; i < count; ++i)
        {
            const float u = count > 1 ? static_cast<float>(i) / (count - 1) - 0.5f : 0;
            const float x = cx + u * (190 - row * 40) * scale + static_cast<float>(rng.Range(-8, 8)) * scale;
            const float y = baseY - (190 - row * 26 + std::cos(u * 3.1f) * 18) * scale;
            Billow(cloud, noise, x, y, (34 - row * 3 + static_cast<float>(rng.Range(-4, 4))) * scale,
                   0.35f + 0.3f * row);
        }
    }
    DrawOver(img, Blur(cloud, 0.8f), 0, 0);
    // The fireball lights the sky around it.
    AddLight(img, cx, baseY - 150 * scale, 170 * scale, {0.5f, 0.2f, 0.05f, 0.3f});
}

bool MakeNukeBackground(Context& ctx)
{
    Raster img(640, 480);
    VerticalGradient(
        img, {{0.0f, 0x0c0608}, {0.45f, 0x3a1410}, {0.72f, 0x8a3a16}, {0.8f, 0x5a2410}, {1.0f, 0x120806}});
    AddLight(img, 320, 360, 340, {1.0f, 0.45f, 0.1f, 0.45f});
    Clouds(img, 81, {0.7f, 0.32f, 0.18f, 0.8f}, {0.15f, 0.06f, 0.06f, 0.8f}, 0.45f, 140, 40, 300);
    MushroomCloud(img, 330, 376, 1.2f, 82);
    Ridge(img, 83, 372, 14, 60, 0x2a1208, 0x080403, 0.4f);
    Ridge(img, 84, 410, 8, 40, 0x120806, 0x050202, 0.0f);
    // The table sits over the middle: keep it calm and dark enough for white rows.
    Tint(img, {0.7f, 0.68f, 0.68f, 1});
    Vignette(img, 0.6f);
    Grain(img, 85, 0.03f);
    return WritePng(ctx, "images/nukebg.png", img);
}

bool MakeFire(Context& ctx)
{
    // White so that the screen's colour (white fading to red) gives the spark its colour.
    Raster img(24, 24);
    AddLight(img, 12, 12, 12, {1, 1, 1, 0.9f});
    AddLight(img, 12, 12, 5, {1, 1, 1, 0.8f});
    for (Raster::Px& p : img.Pixels())
    {
        const float a = std::max({p.r, p.g, p.b});
        p.a = a;
    }
    return WritePng(ctx, "images/fire.png", img);
}

bool MakeHelp(Context& ctx)
{
    Raster img(640, 480);
    // The stage behind the demonstration: sky, far hills, near hills, ground at 418.
    VerticalGradient(img, {{0.0f, 0x2b4a78}, {0.55f, 0x6f93b8}, {0.8f, 0xc8c4a0}, {1.0f, 0xb89860}}, 40, 440);
    Clouds(img, 91, {1.0f, 1.0f, 0.97f, 0.9f}, {0.6f, 0.66f, 0.75f, 0.9f}, 0.42f, 110, 50, 250);
    Raster hills(640, 480);
    Ridge(hills, 92, 330, 30, 110, 0x6f7f8e, 0x5a6a70);
    Ridge(hills, 93, 372, 18, 70, 0x55683a, 0x3f4e2a);
    Ridge(hills, 94, 418, 2, 30, 0x8a7448, 0x5e4c2c);
    for (int y = 0; y < 480; ++y)
    {
        for (int x = 0; x < 640; ++x)
        {
            if (y < 40 || y >= 440)
            {
                hills.At(x, y) = {};
            }
        }
    }
    DrawOver(img, hills, 0, 0);
    Weather(img, 95, 30, 0.08f);
    // Frame: header strip, window bezel, control strip.
    Raster frame;
    if (!Svg(ctx, "ui/screens/helpframe.svg", 640, 480, frame))
    {
        return false;
    }
    DrawOver(img, frame, 0, 0);
    Grain(img, 96, 0.025f);
    return WritePng(ctx, "images/help.png", img);
}

bool MakeMouse(Context& ctx)
{
    std::vector<Raster> cels;
    for (int state = 0; state < 3; ++state)
    {
        Raster cel;
        if (!RenderSvgSource(ctx, "ui/screens/mouse.svg", 80, 110, cel,
                             {{"left", state == 1 ? "url(#pressed)" : "url(#button)"},
                              {"right", state == 2 ? "url(#pressed)" : "url(#button)"},
                              {"leftGlow", state == 1 ? "0.9" : "0"},
                              {"rightGlow", state == 2 ? "0.9" : "0"}}))
        {
            return false;
        }
        cels.push_back(std::move(cel));
    }
    return WritePng(ctx, "images/mouse.png", PackSheet(cels, 3, 1));
}

bool MakeCredits(Context& ctx)
{
    Raster img(640, 480);
    VerticalGradient(
        img, {{0.0f, 0x070a18}, {0.5f, 0x1c2040}, {0.78f, 0x6a3a40}, {0.9f, 0xd07a3a}, {1.0f, 0xf0b060}});
    AddLight(img, 150, 470, 260, {1.0f, 0.6f, 0.25f, 0.55f});
    Clouds(img, 101, {0.85f, 0.5f, 0.4f, 0.7f}, {0.12f, 0.12f, 0.22f, 0.7f}, 0.4f, 130, 220, 420);
    // Stars in the upper sky.
    Rng rng(102);
    for (int i = 0; i < 160; ++i)
    {
        const float x = static_cast<float>(rng.Range(0, 640));
        const float y = static_cast<float>(rng.Range(0, 240));
        AddLight(img, x, y, static_cast<float>(rng.Range(1.0, 2.4)),
                 {1, 1, 0.95f, static_cast<float>(rng.Range(0.3, 0.9))});
    }
    Ridge(img, 103, 430, 16, 90, 0x140c10, 0x060405, 0.3f);
    // The hill and the pole the screen's flag flies from (pole top at 88, 44).
    const Raster hill = RenderCairo(640, 480,
                                    [](cairo_t* cr)
                                    {
                                        cairo_move_to(cr, -10, 480);
                                        cairo_curve_to(cr, 20, 380, 120, 350, 200, 372);
                                        cairo_curve_to(cr, 250, 385, 280, 440, 300, 480);
                                        cairo_close_path(cr);
                                        cairo_set_source_rgb(cr, 0.03, 0.025, 0.03);
                                        cairo_fill(cr);
                                        cairo_rectangle(cr, 84, 40, 5, 330);
                                        cairo_fill(cr);
                                        cairo_arc(cr, 86.5, 38, 4, 0, 2 * M_PI);
                                        cairo_fill(cr);
                                    });
    DrawOver(img, hill, 0, 0);
    // A tank resting on the hill beside the pole, in silhouette against the dawn.
    Raster tank;
    if (!Svg(ctx, "ui/art/tank.svg", 150, 70, tank))
    {
        return false;
    }
    DrawOver(img, Silhouette(Mirror(tank), {0.03f, 0.025f, 0.03f, 1}), 104, 312);
    // Calm the text columns (x 15 to 600).
    Raster shade(640, 480);
    FillRect(shade, 170, 0, 470, 480, {0, 0, 0, 0.25f});
    DrawOver(img, Blur(shade, 30), 0, 0);
    Vignette(img, 0.5f);
    Grain(img, 104, 0.03f);
    return WritePng(ctx, "images/credits.png", img);
}

bool MakeDanger(Context& ctx)
{
    Raster img;
    if (!Svg(ctx, "ui/screens/danger.svg", 640, 140, img))
    {
        return false;
    }
    LogoStyle style;
    style.face = kStencilFace;
    style.capHeight = 70;
    style.tracking = 14;
    style.top = 0xfff0a0;
    style.middle = 0xff5a20;
    style.bottom = 0x8a1004;
    const Raster word = Logo("DANGER", style);
    DrawOver(img, word, 320 - word.Width() / 2, 70 - word.Height() / 2);
    return WritePng(ctx, "images/danger.png", img);
}

bool MakeTarget(Context& ctx, int frame)
{
    // Rotating bracket ring and a pulsing centre; a dark outline keeps it visible on any sky.
    const double spin = frame * M_PI / 16;
    const double pulse = 0.5 + 0.5 * std::cos(frame * 2 * M_PI / 8);
    const Raster shape = RenderCairo(56, 56,
                                     [&](cairo_t* cr)
                                     {
                                         cairo_translate(cr, 28, 28);
                                         auto draw = [&](double width, double r, double g, double b, double a)
                                         {
                                             cairo_set_line_width(cr, width);
                                             cairo_set_source_rgba(cr, r, g, b, a);
                                             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                             for (int i = 0; i < 4; ++i)
                                             {
                                                 const double a0 = spin + i * M_PI / 2 + 0.25;
                                                 cairo_new_sub_path(cr);
                                                 cairo_arc(cr, 0, 0, 20, a0, a0 + 1.0);
                                             }
                                             cairo_stroke(cr);
                                             for (int i = 0; i < 4; ++i)
                                             {
                                                 const double a0 = i * M_PI / 2;
                                                 cairo_move_to(cr, std::cos(a0) * (9 + 2 * pulse),
                                                               std::sin(a0) * (9 + 2 * pulse));
                                                 cairo_line_to(cr, std::cos(a0) * 15, std::sin(a0) * 15);
                                             }
                                             cairo_stroke(cr);
                                             cairo_arc(cr, 0, 0, 1.5, 0, 2 * M_PI);
                                             cairo_fill(cr);
                                         };
                                         draw(5.0, 0, 0, 0, 0.75);
                                         draw(2.2, 1.0, 0.25 + 0.35 * pulse, 0.1, 1.0);
                                     });
    return WritePng(ctx, "images/target" + std::to_string(frame + 1) + ".png", shape);
}

const bool registered = []
{
    Registry& r = Registry::Instance();
    r.Add({"nukebg", {"images/nukebg.png"}, {}, &MakeNukeBackground, 4});
    r.Add({"fire", {"images/fire.png"}, {}, &MakeFire, 1});
    r.Add({"help", {"images/help.png"}, {"ui/screens/helpframe.svg"}, &MakeHelp, 3});
    r.Add({"mouse", {"images/mouse.png"}, {"ui/screens/mouse.svg"}, &MakeMouse, 1});
    r.Add({"credits", {"images/credits.png"}, {}, &MakeCredits, 3});
    r.Add({"danger", {"images/danger.png"}, {"ui/screens/danger.svg"}, &MakeDanger, 1});
    for (int i = 0; i < 8; ++i)
    {
        r.Add({"target" + std::to_string(i + 1),
               {"images/target" + std::to_string(i + 1) + ".png"},
               {},
               [i](Context& c) { return MakeTarget(c, i); },
               1});
    }
    return true;
}();

} // namespace
} // namespace assetgen
