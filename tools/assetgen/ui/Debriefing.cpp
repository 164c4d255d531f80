// Debriefing and high-score pictures: the rank insignia (19 ranks, "largeinsignia" 120 x 130
// cels centred at (560, 200) on the debriefing, "smallinsignia" 40 x 28 cels at (548, y - 24)
// in the high-score rows), the reinforcement icon (top-left at 430 - 35i, 295), the advance
// button (a face strip: normal 135 x 45 at 0, hover 130 x 40 at 135, pressed 135 x 45 at 270).
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Svg.h"
#include "tools/assetgen/ui/SceneKit.h"

#include <cmath>
#include <functional>

namespace assetgen
{
namespace
{

using namespace scene;

// Selects the gradient SetMetal uses.
enum class Metal
{
    Gold,
    Silver,
    Thread
};

// Sets a vertical gradient from light at y0 to dark at y1 as the source. The pattern can be
// destroyed right away because cairo keeps its own reference to it.
void SetMetal(cairo_t* cr, Metal m, double y0, double y1)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    switch (m)
    {
    case Metal::Gold:
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.7);
        cairo_pattern_add_color_stop_rgb(p, 0.45, 0.85, 0.62, 0.18);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.42, 0.26, 0.04);
        break;
    case Metal::Silver:
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 1.0, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 0.45, 0.72, 0.75, 0.78);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.32, 0.36);
        break;
    case Metal::Thread:
        cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.9, 0.55);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.7, 0.55, 0.18);
        break;
    }
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Fills the path the caller has already built, then strokes the same preserved path with a dark
// outline. The path is used up afterwards.
void FillStroke(cairo_t* cr, Metal m, double y0, double y1, double line)
{
    SetMetal(cr, m, y0, y1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.08, 0.06, 0.02);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// All shapes are drawn in a 100 x 100 box centred on the origin.
void Chevron(cairo_t* cr, double y, Metal m)
{
    // An upward-pointing chevron 80 wide, with its apex at y - 10 and arm ends at y + 28, 10
    // thick.
    cairo_move_to(cr, -40, y + 18);
    cairo_line_to(cr, 0, y - 10);
    cairo_line_to(cr, 40, y + 18);
    cairo_line_to(cr, 40, y + 28);
    cairo_line_to(cr, 0, y);
    cairo_line_to(cr, -40, y + 28);
    cairo_close_path(cr);
    FillStroke(cr, m, y - 10, y + 28, 2);
}

void Rocker(cairo_t* cr, double y, Metal m)
{
    // A bar 9 thick that sags by about 12 in the middle, curving under the chevrons.
    cairo_move_to(cr, -40, y);
    cairo_curve_to(cr, -20, y + 16, 20, y + 16, 40, y);
    cairo_line_to(cr, 40, y + 9);
    cairo_curve_to(cr, 20, y + 25, -20, y + 25, -40, y + 9);
    cairo_close_path(cr);
    FillStroke(cr, m, y, y + 25, 2);
}

// Ten vertices every 36 degrees, starting at the top and alternating between radius r and 0.42 r,
// make a five-pointed star.
void Star(cairo_t* cr, double cx, double cy, double r, Metal m)
{
    for (int i = 0; i < 10; ++i)
    {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = (i % 2 == 0) ? r : r * 0.42;
        if (i == 0)
        {
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        else
        {
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
    }
    cairo_close_path(cr);
    FillStroke(cr, m, cy - r, cy + r, 1.6);
}

// A 60 x 16 bar centred on (0, y), with dark squares punched through it. One square sits at x
// -5..5; two sit at -16..-6 and 6..16.
void Bar(cairo_t* cr, double y, Metal m, int squares = 0)
{
    cairo_rectangle(cr, -30, y - 8, 60, 16);
    FillStroke(cr, m, y - 8, y + 8, 2);
    for (int i = 0; i < squares; ++i)
    {
        const double x = squares == 1 ? -5 : -16 + i * 22;
        cairo_rectangle(cr, x, y - 5, 10, 10);
        cairo_set_source_rgb(cr, 0.08, 0.06, 0.04);
        cairo_fill(cr);
    }
}

// Draws the right half of the leaf from the tip (0, -34) down to (0, 30), then the mirrored left
// half from the tip again, and fills both as one path before adding the stem.
void OakLeaf(cairo_t* cr, Metal m)
{
    cairo_move_to(cr, 0, -34);
    for (int side = 0; side < 2; ++side)
    {
        const double s = side == 0 ? 1 : -1;
        for (int lobe = 0; lobe < 4; ++lobe)
        {
            const double y = -26 + lobe * 14;
            cairo_curve_to(cr, s * (14 + lobe * 3), y - 6, s * (22 + lobe * 2), y + 4, s * (8 + lobe), y + 8);
        }
        cairo_line_to(cr, 0, 30);
        if (side == 0)
        {
            cairo_move_to(cr, 0, -34);
        }
    }
    cairo_close_path(cr);
    FillStroke(cr, m, -34, 30, 2);
    cairo_move_to(cr, 0, -28);
    cairo_line_to(cr, 0, 36);
    cairo_set_source_rgb(cr, 0.08, 0.06, 0.02);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The wing outline is symmetric about x = 0; the head circle and beak are drawn as separate shapes
// on top.
void Eagle(cairo_t* cr, Metal m)
{
    // Spread wings, body and head in profile.
    cairo_move_to(cr, 0, -6);
    cairo_curve_to(cr, -14, -30, -36, -30, -46, -18);
    cairo_line_to(cr, -36, -16);
    cairo_line_to(cr, -42, -6);
    cairo_line_to(cr, -30, -6);
    cairo_line_to(cr, -34, 4);
    cairo_line_to(cr, -10, 8);
    cairo_line_to(cr, -8, 26);
    cairo_line_to(cr, 0, 18);
    cairo_line_to(cr, 8, 26);
    cairo_line_to(cr, 10, 8);
    cairo_line_to(cr, 34, 4);
    cairo_line_to(cr, 30, -6);
    cairo_line_to(cr, 42, -6);
    cairo_line_to(cr, 36, -16);
    cairo_line_to(cr, 46, -18);
    cairo_curve_to(cr, 36, -30, 14, -30, 0, -6);
    cairo_close_path(cr);
    FillStroke(cr, m, -30, 26, 2);
    cairo_arc(cr, 0, -14, 6, 0, 2 * M_PI);
    FillStroke(cr, m, -20, -8, 1.5);
    // The beak points toward +x and is filled flat with no outline.
    cairo_move_to(cr, 4, -15);
    cairo_line_to(cr, 11, -13);
    cairo_line_to(cr, 4, -11);
    cairo_set_source_rgb(cr, 0.95, 0.7, 0.1);
    cairo_fill(cr);
}

// Draws rank 0 to 18 in the 100-unit box centred on the origin. Ranks 0 to 6 use thread chevrons
// and rockers, 7 to 11 bars, 12 and 13 leaves, 14 the eagle and 15 to 17 rows of stars. The
// default case draws five gold stars and also catches any rank above 18.
void DrawRank(cairo_t* cr, int rank)
{
    switch (rank)
    {
    case 0:
        Chevron(cr, -6, Metal::Thread);
        break;
    case 1:
        Chevron(cr, -16, Metal::Thread);
        Rocker(cr, 16, Metal::Thread);
        break;
    case 2:
        Chevron(cr, -20, Metal::Thread);
        Chevron(cr, 2, Metal::Thread);
        break;
    case 3:
        Chevron(cr, -32, Metal::Thread);
        Chevron(cr, -10, Metal::Thread);
        Chevron(cr, 12, Metal::Thread);
        break;
    case 4:
    // Ranks 4 to 6 share three chevrons and a rocker. Rank 5 adds a second rocker, and rank 6 also
    // puts a diamond at y 0..20.
    case 5:
    case 6:
        Chevron(cr, -44, Metal::Thread);
        Chevron(cr, -26, Metal::Thread);
        Chevron(cr, -8, Metal::Thread);
        Rocker(cr, 14, Metal::Thread);
        if (rank >= 5)
        {
            Rocker(cr, 30, Metal::Thread);
        }
        if (rank == 6)
        {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 8, 10);
            cairo_line_to(cr, 0, 20);
            cairo_line_to(cr, -8, 10);
            cairo_close_path(cr);
            FillStroke(cr, Metal::Thread, 0, 20, 1.5);
        }
        break;
    case 7:
        Bar(cr, 0, Metal::Silver, 1);
        break;
    case 8:
        Bar(cr, 0, Metal::Silver, 2);
        break;
    case 9:
        Bar(cr, 0, Metal::Gold);
        break;
    case 10:
        Bar(cr, 0, Metal::Silver);
        break;
    case 11:
        // The translations happen after the rotation, so they move along the screen's x axis. The
        // bars end up standing upright at x = +12 and x = -12. Restoring keeps the rotation away
        // from later drawing.
        cairo_save(cr);
        // Rotating by 90 degrees turns the 60 x 16 bar into a 16 x 60 upright bar.
        cairo_rotate(cr, M_PI / 2);
        cairo_translate(cr, 0, -12);
        Bar(cr, 0, Metal::Silver);
        cairo_translate(cr, 0, 24);
        Bar(cr, 0, Metal::Silver);
        cairo_restore(cr);
        break;
    case 12:
        OakLeaf(cr, Metal::Gold);
        break;
    case 13:
        OakLeaf(cr, Metal::Silver);
        break;
    case 14:
        Eagle(cr, Metal::Silver);
        break;
    case 15:
        Star(cr, -20, 0, 17, Metal::Silver);
        Star(cr, 20, 0, 17, Metal::Silver);
        break;
    case 16:
        for (int i = 0; i < 3; ++i)
        {
            Star(cr, -30 + 30 * i, 0, 14, Metal::Silver);
        }
        break;
    case 17:
        for (int i = 0; i < 4; ++i)
        {
            Star(cr, -36 + 24 * i, 0, 12, Metal::Silver);
        }
        break;
    default:
        for (int i = 0; i < 5; ++i)
        {
            // Puts the stars on a circle of radius 26, with the first one at the top.
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            Star(cr, 26 * std::cos(a), 26 * std::sin(a) + 2, 11, Metal::Gold);
        }
        break;
    }
}

// A 120 x 130 shield patch with the rank emblem drawn over it.
Raster LargeInsignia(int rank)
{
    return RenderCairo(120, 130,
                       [rank](cairo_t* cr)
                       {
                           // Embroidered shield patch.
                           cairo_move_to(cr, 8, 8);
                           cairo_line_to(cr, 112, 8);
                           cairo_line_to(cr, 112, 78);
                           cairo_curve_to(cr, 112, 104, 84, 116, 60, 126);
                           cairo_curve_to(cr, 36, 116, 8, 104, 8, 78);
                           cairo_close_path(cr);
                           cairo_pattern_t* p = cairo_pattern_create_radial(44, 36, 5, 60, 64, 80);
                           cairo_pattern_add_color_stop_rgb(p, 0, 0.34, 0.4, 0.2);
                           cairo_pattern_add_color_stop_rgb(p, 1, 0.13, 0.16, 0.07);
                           cairo_set_source(cr, p);
                           cairo_fill_preserve(cr);
                           cairo_pattern_destroy(p);
                           cairo_set_source_rgb(cr, 0.05, 0.05, 0.03);
                           cairo_set_line_width(cr, 5);
                           // The same path is stroked twice, first dark and 5 wide, then gold and
                           // 2.5 wide, leaving a gold line inside a dark edge.
                           cairo_stroke_preserve(cr);
                           cairo_set_source_rgb(cr, 0.78, 0.64, 0.28);
                           cairo_set_line_width(cr, 2.5);
                           cairo_stroke(cr);
                           // Moves the emblem's origin to the shield's middle; at 0.95 the
                           // 100-unit box spans 95 pixels.
                           cairo_translate(cr, 60, 62);
                           cairo_scale(cr, 0.95, 0.95);
                           DrawRank(cr, rank);
                       });
}

Raster SmallInsignia(int rank)
{
    return RenderCairo(40, 28,
                       [rank](cairo_t* cr)
                       {
                           // A dark tab behind the emblem keeps it readable over the scores' backdrop.
                           cairo_rectangle(cr, 1.5, 1.5, 37, 25);
                           cairo_set_source_rgba(cr, 0.12, 0.15, 0.07, 0.92);
                           cairo_fill_preserve(cr);
                           cairo_set_source_rgb(cr, 0.72, 0.58, 0.25);
                           cairo_set_line_width(cr, 1.2);
                           cairo_stroke(cr);
                           // At scale 0.3 the 100-unit box becomes 30 pixels, centred on the 40 x
                           // 28 tab.
                           cairo_translate(cr, 20, 14);
                           cairo_scale(cr, 0.3, 0.3);
                           DrawRank(cr, rank);
                       });
}

// Packs all 19 ranks in rank order into one sheet, so a rank's cel index equals its rank. Only the
// large set gets a drop shadow.
bool MakeInsignia(Context& ctx, bool large)
{
    std::vector<Raster> cels;
    for (int rank = 0; rank < 19; ++rank)
    {
        Raster cel = large ? LargeInsignia(rank) : SmallInsignia(rank);
        if (large)
        {
            cel = WithShadow(cel, {0, 0, 0, 0.6f}, 2, 3, 2);
        }
        cels.push_back(std::move(cel));
    }
    return WritePng(ctx, large ? "images/largeinsignia.png" : "images/smallinsignia.png",
                    PackSheet(cels, 19, 1));
}

// The 32 x 15 tank sits at y 6 in a 32 x 24 icon, leaving 3 rows below it.
bool MakeReinforcement(Context& ctx)
{
    // A small tank badge for each reinforcement the debriefing awards.
    Raster tank;
    if (!Svg(ctx, "ui/art/tank.svg", 32, 15, tank))
    {
        return false;
    }
    Raster img(32, 24);
    AddLight(img, 16, 14, 16, {0.4f, 0.8f, 0.3f, 0.45f});
    // The outline goes down first so the tank covers its inner part and only the rim shows.
    DrawOver(img, Outline(tank, {0, 0, 0, 1}, 1.2f), 0, 6);
    DrawOver(img, tank, 0, 6);
    return WritePng(ctx, "images/reinforcement.png", img);
}

// The three faces share one 405 x 45 strip at x offsets 0, 135 and 270. The labels use the same
// offsets, so each caption sits on its own face.
bool MakeAdvanceButton(Context& ctx)
{
    // Three faces side by side: normal (0..135), hover (135..265, drawn 130 x 40 from the
    // button's corner), pressed (270..405).
    auto face = [](cairo_t* cr, double x, double w, double h, double glow, double press)
    {
        // Save and restore keep each face's translation from adding up with the next one's.
        cairo_save(cr);
        cairo_translate(cr, x, press);
        // Clears any leftover path so the face outline starts clean.
        cairo_new_path(cr);
        const double r = 6;
        // An arrow-shaped plate: rounded left corners of radius 6, straight top and bottom, and a
        // point at w - 4 on the vertical middle.
        cairo_move_to(cr, 4 + r, 4);
        cairo_line_to(cr, w - 18, 4);
        cairo_line_to(cr, w - 4, h / 2);
        cairo_line_to(cr, w - 18, h - 4);
        cairo_line_to(cr, 4 + r, h - 4);
        cairo_arc_negative(cr, 4 + r, h - 4 - r, r, M_PI / 2, M_PI);
        cairo_line_to(cr, 4, 4 + r);
        cairo_arc_negative(cr, 4 + r, 4 + r, r, M_PI, M_PI * 1.5);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, h - 4);
        // glow from 0 to 1 brightens the top two gradient stops; the bottom stop stays the same
        // for all faces.
        cairo_pattern_add_color_stop_rgb(p, 0, 0.55 + glow * 0.3, 0.75 + glow * 0.2, 0.35 + glow * 0.2);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.2 + glow * 0.2, 0.45 + glow * 0.25, 0.12);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.2, 0.05);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_source_rgb(cr, 0.03, 0.05, 0.02);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    Raster img = RenderCairo(405, 45,
                             [&](cairo_t* cr)
                             {
                                 face(cr, 0, 135, 45, 0.0, 0);
                                 // The hover face is 130 x 40, so it leaves 5 columns blank before
                                 // the pressed face at 270 and 5 rows blank below.
                                 face(cr, 135, 130, 40, 1.0, 0);
                                 // press = 1 moves the pressed face down one pixel.
                                 face(cr, 270, 135, 45, 0.4, 1);
                             });
    const Rgba text{1.0f, 0.97f, 0.85f, 1};
    Label(img, "CONTINUE", kStencilFace, 18, 60, 30, text, 2.0f, true, 2);
    Label(img, "CONTINUE", kStencilFace, 18, 135 + 58, 28, {1.0f, 1.0f, 0.7f, 1}, 2.0f, true, 2);
    Label(img, "CONTINUE", kStencilFace, 18, 270 + 60, 31, text, 2.0f, true, 2);
    return WritePng(ctx, "images/advancebtn.png", img);
}

// The lambdas adapt MakeInsignia's extra flag to the maker signature, which takes only the
// Context.
const bool registered = []
{
    Registry& r = Registry::Instance();
    r.Add({"largeinsignia",
           {"images/largeinsignia.png"},
           {},
           [](Context& c) { return MakeInsignia(c, true); },
           2});
    r.Add({"smallinsignia",
           {"images/smallinsignia.png"},
           {},
           [](Context& c) { return MakeInsignia(c, false); },
           1});
    r.Add({"reinforcement", {"images/reinforcement.png"}, {"ui/art/tank.svg"}, &MakeReinforcement, 1});
    r.Add({"advancebtn", {"images/advancebtn.png"}, {}, &MakeAdvanceButton, 1});
    return true;
}();

} // namespace
} // namespace assetgen
