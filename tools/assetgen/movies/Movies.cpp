// The three movies: storyboards from content/movies/ (with the title layout filled in) written
// as "images/intro.xml", "images/middle.xml", "images/final.xml" — the game asks for
// "images\intro.swf" etc. and the player reads the storyboard of the same base name — and the
// pictures they use, under "images/movies/".
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Svg.h"
#include "tools/assetgen/ui/SceneKit.h"
#include "tools/assetgen/ui/TitleArt.h"

#include <cmath>
#include <map>
#include <string>

namespace assetgen
{
namespace
{

using namespace scene;

// The title's lettering split into its two words at the widest gap, so that the intro can
// drop them in one at a time and end exactly on the title's layout.
struct SplitLogo
{
    // iron holds columns [0, split) of the whole lettering and barrage holds [split, width); left
    // and top place the whole lettering, and split is a column in the lettering's own coordinates.
    Raster iron, barrage;
    int left = 0, top = 0, split = 0, width = 0, height = 0;
};

// Renders the lettering afresh on every call, so the picture generator and the storyboard
// generator each compute the same split independently.
SplitLogo SplitTitleLogo()
{
    SplitLogo s;
    const Raster logo = titleart::Word("IRON BARRAGE", false);
    s.width = logo.Width();
    s.height = logo.Height();
    // Centres the lettering on x = 320, e.g. a 600-pixel-wide word gets left = 20.
    s.left = 320 - logo.Width() / 2;
    s.top = 6;
    // Emptiest column in the middle third.
    float best = 1e9f;
    // Sums the alpha of each column in the middle third and keeps the smallest; with a width of
    // 600 the scan covers columns 200 to 399. The strict comparison keeps the leftmost column when
    // several tie, and a lettering narrower than three columns leaves split at 0.
    for (int x = logo.Width() / 3; x < 2 * logo.Width() / 3; ++x)
    {
        float sum = 0;
        for (int y = 0; y < logo.Height(); ++y)
        {
            sum += logo.At(x, y).a;
        }
        if (sum < best)
        {
            best = sum;
            s.split = x;
        }
    }
    // The two crops touch at split and together cover the full width, so drawing each centred
    // where the storyboard puts it rebuilds the title exactly.
    s.iron = Crop(logo, 0, 0, s.split, logo.Height());
    s.barrage = Crop(logo, s.split, 0, logo.Width() - s.split, logo.Height());
    return s;
}

// The name given here must match an entry of the generator's declared outputs at registration,
// e.g. "flare" becomes "images/movies/flare.png".
bool WritePicture(Context& ctx, const std::string& name, const Raster& image)
{
    return WritePng(ctx, "images/movies/" + name + ".png", image);
}

// The tank is rendered first so that a failure returns before any picture is written; after that
// the && chain stops at the first write that fails.
bool MakeIntroPictures(Context& ctx)
{
    Raster tank;
    if (!titleart::BacklitTank(ctx, tank))
    {
        return false;
    }
    const SplitLogo logo = SplitTitleLogo();
    Raster white(64, 64);
    Fill(white, {1, 1, 1, 1});
    // A wide warm light and a small white one at the same point of the 128-pixel square form the
    // flare's glow and core.
    Raster flare(128, 128);
    AddLight(flare, 64, 64, 64, {1.0f, 0.8f, 0.5f, 0.8f});
    AddLight(flare, 64, 64, 14, {1, 1, 1, 1});
    // A 4-pixel horizontal band (rows 62 to 65) whose alpha rises from 0 at both ends to 1 in the
    // middle, so the streak fades out on either side of the flare.
    const Raster streak = RenderCairo(128, 128,
                                      [](cairo_t* cr)
                                      {
                                          cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 128, 0);
                                          cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.7, 0);
                                          cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.95, 0.85, 1);
                                          cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.7, 0);
                                          cairo_rectangle(cr, 0, 62, 128, 4);
                                          cairo_set_source(cr, p);
                                          cairo_fill(cr);
                                          cairo_pattern_destroy(p);
                                      });
    // The streak is softened by a blur of 1 and added on top of the glow.
    DrawAdd(flare, Blur(streak, 1), 0, 0);
    return WritePicture(ctx, "intro_sky", titleart::Sky()) &&
           WritePicture(ctx, "intro_beams", titleart::Beams()) &&
           WritePicture(ctx, "intro_hills", titleart::Hills()) && WritePicture(ctx, "intro_tank", tank) &&
           WritePicture(ctx, "intro_dust", titleart::Dust()) && WritePicture(ctx, "logo_iron", logo.iron) &&
           WritePicture(ctx, "logo_barrage", logo.barrage) &&
           WritePicture(ctx, "logo_deluxe", titleart::Word("DELUXE", true)) &&
           WritePicture(ctx, "white", white) && WritePicture(ctx, "flare", flare);
}

// Writes four pictures; the Svg read comes last, so a missing dispatch.svg is only detected after
// the other three are drawn, and it stops all four writes.
bool MakeMiddlePictures(Context& ctx)
{
    // A broad red arrow of the counter-offensive, pointing right (rotated by the storyboard).
    const Raster arrowShape = RenderCairo(220, 90,
                                          [](cairo_t* cr)
                                          {
                                              // The shaft runs from x = 6 to 150 with bowed edges;
                                              // the head spans x = 146 to 214 with its tip at
                                              // (214, 45), the vertical middle of the 90-pixel
                                              // raster.
                                              cairo_move_to(cr, 6, 34);
                                              cairo_curve_to(cr, 60, 30, 110, 28, 150, 30);
                                              cairo_line_to(cr, 146, 10);
                                              cairo_line_to(cr, 214, 45);
                                              cairo_line_to(cr, 146, 80);
                                              cairo_line_to(cr, 150, 60);
                                              cairo_curve_to(cr, 110, 62, 60, 60, 6, 56);
                                              cairo_close_path(cr);
                                              // A vertical gradient from light to dark red at 0.95
                                              // alpha; fill_preserve keeps the path so the same
                                              // outline can be stroked in near-black afterwards.
                                              cairo_pattern_t* p = cairo_pattern_create_linear(0, 10, 0, 80);
                                              cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.45, 0.3, 0.95);
                                              cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.05, 0.02, 0.95);
                                              cairo_set_source(cr, p);
                                              cairo_fill_preserve(cr);
                                              cairo_pattern_destroy(p);
                                              cairo_set_source_rgba(cr, 0.1, 0.01, 0, 1);
                                              cairo_set_line_width(cr, 3);
                                              cairo_stroke(cr);
                                          });
    Raster arrow = WithShadow(arrowShape, {0, 0, 0, 0.6f}, 3, 4, 3);

    Raster redwash(640, 480);
    Fill(redwash, {0, 0, 0, 1});
    // A black opaque background with a red light off-centre at (420, 260).
    AddLight(redwash, 420, 260, 360, {0.9f, 0.05f, 0.02f, 0.8f});

    Raster stamp(380, 130);
    const Raster frame = RenderCairo(380, 130,
                                     [](cairo_t* cr)
                                     {
                                         // Two nested rectangles, a thick outer one 7 wide and a
                                         // thin inner one 2.5 wide, both in the stamp's red.
                                         cairo_set_line_width(cr, 7);
                                         cairo_rectangle(cr, 10, 12, 360, 106);
                                         cairo_set_source_rgba(cr, 0.85, 0.1, 0.05, 1);
                                         cairo_stroke(cr);
                                         cairo_set_line_width(cr, 2.5);
                                         cairo_rectangle(cr, 20, 22, 340, 86);
                                         cairo_stroke(cr);
                                     });
    DrawOver(stamp, frame, 0, 0);
    Label(stamp, "SECOND TOUR", kStencilFace, 50, 190, 90, {0.85f, 0.1f, 0.05f, 1}, 0.0f, true, 3);
    // Worn ink.
    const Noise noise(121);
    for (int y = 0; y < stamp.Height(); ++y)
    {
        for (int x = 0; x < stamp.Width(); ++x)
        {
            // Samples the noise at a fifth of the pixel scale so the wear forms blotches a few
            // pixels across; wherever the value is below 0.33, every channel including alpha drops
            // to 20%, leaving faded gaps in the ink.
            const float n = noise.Fractal(x / 5.0f, y / 5.0f, 3);
            const float k = n < 0.33f ? 0.2f : 1.0f;
            Raster::Px& p = stamp.At(x, y);
            p = {p.r * k, p.g * k, p.b * k, p.a * k};
        }
    }

    Raster panel;
    if (!Svg(ctx, "movies/dispatch.svg", 600, 150, panel))
    {
        return false;
    }
    return WritePicture(ctx, "arrow", arrow) && WritePicture(ctx, "redwash", redwash) &&
           WritePicture(ctx, "stamp_secondtour", stamp) && WritePicture(ctx, "dispatch", panel);
}

bool MakeFinalPictures(Context& ctx)
{
    Raster sky(640, 480);
    // Five stops from position 0 to 1 spread down the full 480-pixel height.
    VerticalGradient(
        sky, {{0.0f, 0x2a3c78}, {0.45f, 0x7a78a8}, {0.7f, 0xf0a878}, {0.85f, 0xffd890}, {1.0f, 0xfff0c0}});
    AddLight(sky, 320, 400, 300, {1.0f, 0.85f, 0.5f, 0.6f});
    Clouds(sky, 131, {1.0f, 0.9f, 0.8f, 0.9f}, {0.55f, 0.45f, 0.6f, 0.9f}, 0.42f, 120, 60, 330);

    Raster hill(640, 200);
    const Raster shape = RenderCairo(640, 200,
                                     [](cairo_t* cr)
                                     {
                                         // The crest starts at y = 90 on the left, rises to about
                                         // y = 50 near the middle and falls to y = 96 at the right
                                         // edge; the area below it is filled to the bottom with a
                                         // gradient from lighter to darker green.
                                         cairo_move_to(cr, 0, 90);
                                         cairo_curve_to(cr, 140, 60, 260, 50, 400, 60);
                                         cairo_curve_to(cr, 500, 68, 580, 80, 640, 96);
                                         cairo_line_to(cr, 640, 200);
                                         cairo_line_to(cr, 0, 200);
                                         cairo_close_path(cr);
                                         cairo_pattern_t* p = cairo_pattern_create_linear(0, 50, 0, 200);
                                         cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.5, 0.22);
                                         cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.16, 0.06);
                                         cairo_set_source(cr, p);
                                         cairo_fill(cr);
                                         cairo_pattern_destroy(p);
                                         // Flag on its pole on the crest, stripes of the allied colours.
                                         cairo_rectangle(cr, 558, -90 + 90, 4, 0);
                                         // The pole stands 4 pixels wide from the top of the
                                         // raster down to y = 82.
                                         cairo_rectangle(cr, 556, 0, 4, 82);
                                         cairo_set_source_rgb(cr, 0.15, 0.12, 0.08);
                                         cairo_fill(cr);
                                     });
    DrawOver(hill, shape, 0, 0);
    // The allied banner: olive field, gold border stripe and the white star of the tanks.
    const Raster flag =
        RenderCairo(640, 200,
                    [](cairo_t* cr)
                    {
                        // The same wave offsets the top and bottom edges, so the flag stays 40
                        // pixels high as it ripples: wave(0) = 0, and at i = 16 it is about 4 ×
                        // sin(7.2) + 2.4 ≈ 5.6.
                        auto wave = [](double i) { return std::sin(i * 0.45) * 4 + i * 0.15; };
                        cairo_move_to(cr, 560, 2);
                        for (int i = 1; i <= 16; ++i)
                        {
                            // The top edge runs from x = 560 to 632 in 16 steps of 4.5, and the
                            // bottom edge comes back along the same columns 40 pixels lower, which
                            // closes the flag shape.
                            cairo_line_to(cr, 560 + i * 4.5, 2 + wave(i));
                        }
                        for (int i = 16; i >= 0; --i)
                        {
                            cairo_line_to(cr, 560 + i * 4.5, 42 + wave(i));
                        }
                        cairo_close_path(cr);
                        cairo_set_source_rgb(cr, 0.33, 0.4, 0.16);
                        cairo_fill_preserve(cr);
                        cairo_set_source_rgb(cr, 0.9, 0.7, 0.2);
                        cairo_set_line_width(cr, 3);
                        cairo_stroke(cr);
                        // 596 = 560 + 8 × 4.5 is column 8, and 22 + wave(8) is halfway between the
                        // top edge (2 + wave(8)) and the bottom edge (42 + wave(8)) at that
                        // column, so the star sits in the middle of the rippled flag.
                        const double cx = 596;
                        const double cy = 22 + wave(8);
                        // Ten points alternate between radius 11 and 4.5, starting straight up at
                        // -π/2 and stepping 36°, which traces a five-pointed star.
                        for (int i = 0; i < 10; ++i)
                        {
                            const double a = -M_PI / 2 + i * M_PI / 5;
                            const double r = (i % 2 == 0) ? 11 : 4.5;
                            if (i == 0)
                            {
                                cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
                            }
                            else
                            {
                                cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
                            }
                        }
                        cairo_close_path(cr);
                        cairo_set_source_rgb(cr, 0.96, 0.94, 0.88);
                        cairo_fill(cr);
                    });
    // Drawn after the pole so the flag covers it where they overlap.
    DrawOver(hill, flag, 0, 0);
    Weather(hill, 132, 20, 0.25f);

    Raster burst(160, 160);
    const Raster rays = RenderCairo(160, 160,
                                    [](cairo_t* cr)
                                    {
                                        cairo_translate(cr, 80, 80);
                                        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                        // 24 rays alternate between lengths 74 and 62 and start 12
                                        // pixels from the centre; each ray's gradient runs from
                                        // the centre to its own tip, so it is clear at both ends
                                        // and brightest at 70% of its length.
                                        for (int i = 0; i < 24; ++i)
                                        {
                                            const double a = i * 2 * M_PI / 24;
                                            const double r = (i % 2) ? 62 : 74;
                                            cairo_pattern_t* p = cairo_pattern_create_linear(
                                                0, 0, std::cos(a) * r, std::sin(a) * r);
                                            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.0);
                                            cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 0.8, 0.4, 1.0);
                                            cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.5, 0.2, 0.0);
                                            cairo_set_source(cr, p);
                                            cairo_set_line_width(cr, 3);
                                            cairo_move_to(cr, std::cos(a) * 12, std::sin(a) * 12);
                                            cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
                                            cairo_stroke(cr);
                                            cairo_pattern_destroy(p);
                                        }
                                    });
    // A blurred copy is added at 1.2, then the sharp rays on top, then a small bright light at the
    // centre.
    DrawAdd(burst, Blur(rays, 2), 0, 0, 1.2f);
    DrawAdd(burst, rays, 0, 0);
    AddLight(burst, 80, 80, 22, {1, 0.95f, 0.8f, 1});

    LogoStyle style;
    style.face = kStencilFace;
    style.capHeight = 96;
    style.tracking = 8;
    style.top = 0xfff6c8;
    style.middle = 0xe8b030;
    style.bottom = 0x8a5008;
    const Raster victory = Logo("VICTORY!", style);
    return WritePicture(ctx, "victory_sky", sky) && WritePicture(ctx, "victory_hill", hill) &&
           WritePicture(ctx, "burst", burst) && WritePicture(ctx, "logo_victory", victory);
}

// Every placeholder must be filled: only the intro gets values, so any "{{" left in a middle or
// final storyboard, or an intro placeholder without a value below, fails the generator instead of
// writing the file.
bool MakeStoryboard(Context& ctx, const std::string& name)
{
    std::string text;
    if (!ctx.ReadSource("movies/" + name + ".xml", text))
    {
        return false;
    }
    std::map<std::string, std::string> vars;
    if (name == "intro")
    {
        // Positions here are picture centres on the title layout, rounded by num; e.g. with left =
        // 20, split = 290 and width = 600, iron_x = 20 + 145 = 165 and barrage_x = 20 + 290 + 155
        // = 465.
        const SplitLogo logo = SplitTitleLogo();
        const Raster deluxe = titleart::Word("DELUXE", true);
        auto num = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
        vars["iron_x"] = num(logo.left + logo.split / 2.0);
        vars["iron_y"] = num(logo.top + logo.height / 2.0);
        vars["barrage_x"] = num(logo.left + logo.split + (logo.width - logo.split) / 2.0);
        // Both halves come from the same rows of the lettering, so they share one vertical centre.
        vars["barrage_y"] = vars["iron_y"];
        vars["iron_left"] = num(logo.left + 30);
        vars["barrage_right"] = num(logo.left + logo.width - 30);
        // Centres chosen so the right edge of "DELUXE" falls at x = 606 and its top at y = 100.
        vars["deluxe_x"] = num(606 - deluxe.Width() / 2.0);
        vars["deluxe_y"] = num(100 + deluxe.Height() / 2.0);
        // The tank picture (392 x 192) stands at (30, 211) on the title.
        vars["tank_x"] = num(30 + 392 / 2.0);
        // With the tank at (30, 211), this gives a centre of (226, 307); the recoil position is 8
        // pixels further left, at 218.
        vars["tank_y"] = num(211 + 192 / 2.0);
        vars["tank_x_recoil"] = num(30 + 392 / 2.0 - 8);
    }
    const std::string filled = FillTemplate(text, vars);
    if (filled.find("{{") != std::string::npos)
    {
        return ctx.Fail("movies/" + name + ".xml: unfilled placeholder");
    }
    return ctx.WriteText("images/" + name + ".xml", filled);
}

// Each entry gives a name, the files it writes, the sources it lists, the function that builds
// them and a cost; the output lists must name exactly the pictures each function writes through
// WritePicture.
const bool registered = []
{
    Registry& r = Registry::Instance();
    r.Add({"movie_intro_pictures",
           {"images/movies/intro_sky.png", "images/movies/intro_beams.png", "images/movies/intro_hills.png",
            "images/movies/intro_tank.png", "images/movies/intro_dust.png", "images/movies/logo_iron.png",
            "images/movies/logo_barrage.png", "images/movies/logo_deluxe.png", "images/movies/white.png",
            "images/movies/flare.png"},
           {"ui/art/tank.svg"},
           &MakeIntroPictures,
           4});
    r.Add({"movie_middle_pictures",
           {"images/movies/arrow.png", "images/movies/redwash.png", "images/movies/stamp_secondtour.png",
            "images/movies/dispatch.png"},
           {"movies/dispatch.svg"},
           &MakeMiddlePictures,
           2});
    // The final pictures are drawn entirely in code, so no sources are listed.
    r.Add({"movie_final_pictures",
           {"images/movies/victory_sky.png", "images/movies/victory_hill.png", "images/movies/burst.png",
            "images/movies/logo_victory.png"},
           {},
           &MakeFinalPictures,
           3});
    // The name is copied into a std::string that the lambda captures by value, so each of the
    // three generators keeps its own name after the loop ends.
    for (const char* name : {"intro", "middle", "final"})
    {
        const std::string n = name;
        r.Add({"movie_" + n,
               {"images/" + n + ".xml"},
               {"movies/" + n + ".xml"},
               [n](Context& c) { return MakeStoryboard(c, n); },
               1});
    }
    return true;
}();

} // namespace
} // namespace assetgen
