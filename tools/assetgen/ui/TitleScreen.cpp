// Title screen pictures (image rows 0 to 6): the title painting, the "stormhull" badge with its
// glow cel, and the loading bar pieces. The bar is centred at x 320 and rises to y 422; its
// window is 304 pixels wide (x 168 to 472), the width the screen clips the moving parts to.
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Svg.h"
#include "tools/assetgen/core/SvgPictures.h"
#include "tools/assetgen/ui/SceneKit.h"
#include "tools/assetgen/ui/TitleArt.h"

#include <cmath>

namespace assetgen
{
namespace
{

using namespace scene;

} // namespace

namespace titleart
{

// A dusk sky with a warm light at (470, 330) and a cloud band across rows 120 to 320.
Raster Sky()
{
    Raster img(640, 480);
    VerticalGradient(img, {{0.0f, 0x10142c},
                           {0.35f, 0x2c2c52},
                           {0.55f, 0x7a4a5a},
                           {0.68f, 0xd8783a},
                           {0.74f, 0xf4b25a},
                           {1.0f, 0x3a2418}});
    // The light's alpha of 0.55 caps how much it adds even at its centre.
    AddLight(img, 470, 330, 260, {1.0f, 0.55f, 0.2f, 0.55f});
    Clouds(img, 11, {0.98f, 0.62f, 0.38f, 0.95f}, {0.22f, 0.16f, 0.3f, 0.95f}, 0.48f, 120, 120, 320);
    return img;
}

Raster Beams()
{
    const Raster beams =
        RenderCairo(640, 480,
                    [](cairo_t* cr)
                    {
                        for (int i = 0; i < 3; ++i)
                        {
                            const double x = 120 + i * 190;
                            const double a = -1.2 + i * 0.45;
                            // The gradient fades to transparent over 420 pixels, short of the
                            // wedge's 460-pixel length, so the tips disappear.
                            cairo_pattern_t* p = cairo_pattern_create_linear(x, 360, x + std::cos(a) * 420,
                                                                             360 + std::sin(a) * 420);
                            cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.8, 0.35);
                            cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.8, 0.0);
                            cairo_move_to(cr, x, 360);
                            cairo_line_to(cr, x + std::cos(a - 0.05) * 460, 360 + std::sin(a - 0.05) * 460);
                            cairo_line_to(cr, x + std::cos(a + 0.05) * 460, 360 + std::sin(a + 0.05) * 460);
                            cairo_close_path(cr);
                            cairo_set_source(cr, p);
                            cairo_fill(cr);
                            // After cairo_set_source the context holds its own reference to the
                            // pattern, so this one can be released once the wedge is filled.
                            cairo_pattern_destroy(p);
                        }
                    });
    Raster out = Blur(beams, 2);
    for (Raster::Px& px : out.Pixels())
    {
        // Scaling every channel, alpha included, dims premultiplied pixels without shifting their
        // hue.
        px = {px.r * 0.8f, px.g * 0.8f, px.b * 0.8f, px.a * 0.8f};
    }
    return out;
}

Raster Hills()
{
    Raster img(640, 480);
    // Ridges go from back to front, each one lower, flatter, darker and with a stronger rim,
    // because later ridges cover earlier ones.
    Ridge(img, 21, 300, 40, 90, 0x3b2f4a, 0x281f30, 0.3f);
    Ridge(img, 22, 338, 26, 70, 0x231a22, 0x15100f, 0.5f);
    Ridge(img, 23, 382, 10, 40, 0x18120e, 0x0a0807, 0.8f);
    return img;
}

// Returns false, leaving out untouched, when the SVG fails to render.
bool BacklitTank(Context& ctx, Raster& out)
{
    Raster tank;
    if (!Svg(ctx, "ui/art/tank.svg", 384, 180, tank))
    {
        return false;
    }
    // Backlit by the sunset: darker body, warm rim along the edges facing the sun.
    Raster lit = tank;
    Tint(lit, {0.62f, 0.56f, 0.5f, 1});
    const Raster cut = Silhouette(tank, {0, 0, 0, 1});
    Raster rim = Silhouette(tank, {1.0f, 0.62f, 0.3f, 0.8f});
    for (int y = 0; y < rim.Height(); ++y)
    {
        for (int x = 0; x < rim.Width(); ++x)
        {
            Raster::Px& p = rim.At(x, y);
            // Subtracts the body shifted up by 2 and left by 2, so the rim survives only where the
            // pixel two to the right and two up is empty: the upper and right edges. A pixel on
            // the top edge keeps the full rim; an interior pixel loses it.
            const float k = 1.0f - (x + 2 < cut.Width() && y >= 2 ? cut.At(x + 2, y - 2).a : 0.0f);
            p = {p.r * k, p.g * k, p.b * k, p.a * k};
        }
    }
    // 392 x 192 is 8 wider and 12 taller than the 384 x 180 tank, room for the offsets used below:
    // the glow at (4, 4) sits 4 pixels above the body at (4, 8).
    out = Raster(392, 192);
    DrawOver(out, Blur(Silhouette(tank, {1.0f, 0.6f, 0.25f, 0.4f}), 8), 4, 4);
    DrawOver(out, lit, 4, 8);
    DrawOver(out, rim, 4, 8, 0.85f);
    return true;
}

Raster Dust()
{
    Raster dust(640, 480);
    // Fine-grained dust, scale 30, in a low band across rows 360 to 410.
    Clouds(dust, 31, {0.55f, 0.42f, 0.32f, 0.85f}, {0.2f, 0.15f, 0.12f, 0.85f}, 0.55f, 30, 360, 410);
    for (Raster::Px& px : dust.Pixels())
    {
        px = {px.r * 0.7f, px.g * 0.7f, px.b * 0.7f, px.a * 0.7f};
    }
    return dust;
}

Raster Word(const std::string& text, bool gold)
{
    LogoStyle style;
    style.face = kStencilFace;
    style.capHeight = 78;
    style.tracking = 4;
    // The gold variant is the small subtitle: a 34-pixel cap height, a gold gradient, wider
    // tracking and a shallower bevel.
    if (gold)
    {
        style.capHeight = 34;
        style.top = 0xfff2b0;
        style.middle = 0xe0a030;
        style.bottom = 0x7a4a10;
        style.tracking = 10;
        style.bevel = 2;
    }
    return Logo(text, style);
}

} // namespace titleart

namespace
{

// Layers go from back to front; if the tank fails, nothing is written.
bool MakeTitle(Context& ctx)
{
    Raster img = titleart::Sky();
    DrawOver(img, titleart::Beams(), 0, 0);
    DrawOver(img, titleart::Hills(), 0, 0);
    Raster tank;
    if (!titleart::BacklitTank(ctx, tank))
    {
        return false;
    }
    DrawOver(img, tank, 30, 211);
    DrawOver(img, titleart::Dust(), 0, 0);
    const Raster logo = titleart::Word("IRON BARRAGE", false);
    // The main logo is centred at the top; the subtitle below is right-aligned to x 606 at y 100.
    DrawOver(img, logo, 320 - logo.Width() / 2, 6);
    const Raster sub = titleart::Word("DELUXE", true);
    DrawOver(img, sub, 606 - sub.Width(), 100);
    // Vignette and grain come last so they cover every layer.
    Vignette(img, 0.55f);
    Grain(img, 41, 0.04f);
    return WritePng(ctx, "images/title.png", img);
}

bool MakeStormhull(Context& ctx)
{
    Raster badge;
    if (!Svg(ctx, "ui/title/stormhull.svg", 180, 180, badge))
    {
        return false;
    }
    // Glow cel: the badge's shape lit from within, drawn additively over it.
    // A halo round the rim and a sheen over the face, added at up to full strength.
    Raster glow = Glow(badge, {1.0f, 0.7f, 0.25f, 1}, 8, 0.9f);
    Raster face = badge;
    Tint(face, {0.45f, 0.4f, 0.3f, 1});
    DrawAdd(glow, face, 0, 0);
    // The sheet puts the two cels side by side: the badge, then the glow.
    return WritePng(ctx, "images/stormhull.png", PackSheet({badge, glow}, 2, 1));
}

bool MakeLoadingBullet(Context& ctx)
{
    // Exhaust flare at the shell's base.
    Raster img(26, 26);
    // The outer orange light is followed by a small hot core; both are added, so the centre
    // brightens towards white.
    AddLight(img, 13, 13, 13, {1.0f, 0.55f, 0.1f, 1});
    AddLight(img, 13, 13, 7, {1.0f, 0.95f, 0.7f, 1});
    return WritePng(ctx, "images/loadingbullet.png", img);
}

bool MakeLoadingGlow(Context& ctx)
{
    Raster img(440, 100);
    Raster ellipse = RenderCairo(440, 100,
                                 [](cairo_t* cr)
                                 {
                                     cairo_save(cr);
                                     // Scaling y by 0.22 turns the radius-210 circle into an
                                     // ellipse about 420 x 92, centred in the 440 x 100 picture.
                                     // The save and restore keep the transform from leaking out of
                                     // this drawing.
                                     cairo_translate(cr, 220, 50);
                                     cairo_scale(cr, 1.0, 0.22);
                                     cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 210);
                                     cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.75, 0.35, 1.0);
                                     cairo_pattern_add_color_stop_rgba(p, 0.6, 0.8, 0.4, 0.1, 0.5);
                                     cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.2, 0.05, 0.0);
                                     cairo_set_source(cr, p);
                                     cairo_arc(cr, 0, 0, 210, 0, 2 * M_PI);
                                     cairo_fill(cr);
                                     cairo_pattern_destroy(p);
                                     cairo_restore(cr);
                                 });
    DrawOver(img, Blur(ellipse, 4), 0, 0);
    return WritePng(ctx, "images/loadingglow.png", img);
}

// Registers the makers during static initialisation, each with its output, the content files it
// reads and its function.
const bool registered = []
{
    Registry& r = Registry::Instance();
    r.Add({"title", {"images/title.png"}, {"ui/art/tank.svg"}, &MakeTitle, 5});
    r.Add({"stormhull", {"images/stormhull.png"}, {"ui/title/stormhull.svg"}, &MakeStormhull, 1});
    r.Add({"loadingbullet", {"images/loadingbullet.png"}, {}, &MakeLoadingBullet, 1});
    r.Add({"loadingglow", {"images/loadingglow.png"}, {}, &MakeLoadingGlow, 1});
    // These pieces are rendered straight from their SVGs at the listed sizes. The slider's 608 is
    // twice the 304 width of the inside piece.
    RegisterSvgPictures({
        {"images/loadingframe.png", "ui/title/loadingframe.svg", 336, 48, {}},
        {"images/loadinginside.png", "ui/title/loadinginside.svg", 304, 30, {}},
        {"images/loadingslider.png", "ui/title/loadingslider.svg", 608, 26, {}},
    });
    return true;
}();

} // namespace
} // namespace assetgen
