/*
 * Holds the drawing helpers shared by the craft pictures. Some only add closed paths for a caller
 * to fill; others paint onto the cairo context, such as the spinning propeller and rotor blurs,
 * the afterburner, panel lines and the tail band. Frame-driven helpers take a frame and frame
 * count and cover half a turn over the count, so the last cel runs back into the first.
 * FinishCraft is applied to a whole painted cel afterwards.
 */
#include "tools/assetgen/battle/CraftKit.h"

#include "tools/assetgen/core/Ops.h"

#include <cmath>

namespace assetgen
{
namespace battle
{

// Builds a closed Catmull-Rom curve through every point as Bezier segments, using control points
// p1 + (p2 - p0) / 6. For example, with (0,0), (6,0), (6,6), the first control point is (0, -1).
// Fewer than three points add nothing to the path.
void SplineClosed(cairo_t* cr, const std::vector<Pt>& pts)
{
    const size_t n = pts.size();
    if (n < 3)
    {
        return;
    }
    cairo_move_to(cr, pts[0].first, pts[0].second);
    // Indices wrap modulo n, so the last segment ends back at pts[0] and the loop closes smoothly.
    for (size_t i = 0; i < n; ++i)
    {
        const Pt& p0 = pts[(i + n - 1) % n];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[(i + 1) % n];
        const Pt& p3 = pts[(i + 2) % n];
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6,
                       p2.first, p2.second);
    }
    cairo_close_path(cr);
}

// Runs forward along the tops, then back along the bottoms, skipping a bottom equal to its top so
// that point is not passed twice.
void HullPath(cairo_t* cr, const std::vector<Station>& stations)
{
    std::vector<Pt> pts;
    for (const Station& s : stations)
    {
        pts.push_back({s.x, s.top});
    }
    for (auto it = stations.rbegin(); it != stations.rend(); ++it)
    {
        if (it->bottom != it->top)
        {
            pts.push_back({it->x, it->bottom});
        }
    }
    SplineClosed(cr, pts);
}

void Propeller(cairo_t* cr, double cx, double cy, double r, int frame, int frames)
{
    // Motion blur disc.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Squashing x to 0.22 makes the blur disc a narrow ellipse, as a propeller seen from the side.
    cairo_scale(cr, 0.22, 1.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.2, 0.2, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.85, 0.35, 0.35, 0.35, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.35, 0.35, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // The blade: its apparent length is r * cos of its turn.
    const double a = frame * kPi / frames;
    // With frames 5 and frame 1, a is 36 degrees, len is 0.81r and width is about 2.38. Len goes
    // negative past a quarter turn, hence the abs below.
    const double len = r * std::cos(a);
    const double width = 1.2 + 2.0 * std::abs(std::sin(a));
    cairo_save(cr);
    cairo_new_path(cr);
    Ellipse(cr, cx, cy - len / 2, width / 2, std::abs(len) / 2 + 0.5);
    Ellipse(cr, cx, cy + len / 2, width / 2, std::abs(len) / 2 + 0.5);
    Source(cr, 0x242424);
    cairo_fill(cr);
    cairo_restore(cr);
    // Spinner.
    Body(
        cr, [&](cairo_t* c) { Ellipse(c, cx + 1, cy, 2.6, 2.8); }, kEnemyRed, 0.8);
}

void RotorBlur(cairo_t* cr, double cx, double cy, double r, int frame, int frames, double thickness)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling y by thickness / r turns the radius-r disc into an ellipse r wide and thickness
    // tall.
    cairo_scale(cr, 1.0, thickness / r);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.12, 0.12, 0.12, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.9, 0.25, 0.25, 0.25, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.3, 0.3, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // Two blades seen edge on: their projected tips sweep across.
    for (int b = 0; b < 2; ++b)
    {
        // The blades are 90 degrees apart. At frame 0, blade 0 spans 2r and blade 1 collapses to a
        // point.
        const double a = frame * kPi / frames + b * kPi / 2;
        const double x = std::cos(a) * r;
        Line(cr, cx - x, cy, cx + x, cy, 0x1a1a1a, std::max(1.2, thickness * 0.55), 0.95);
    }
    Fill(
        cr, [&](cairo_t* c) { RoundRect(c, cx - 3, cy - thickness * 0.6, 6, thickness * 1.2, 1); }, 0x2a2a2a);
}

void Afterburner(cairo_t* cr, double x, double y, double r)
{
    Fill(
        cr,
        [&](cairo_t* c) {
            // An outer flame 2.5r long pointing to -x, then a brighter core 1.4r long over it.
            Poly(c, {x, y - r, x - r * 2.5, y, x, y + r});
        },
        0xff9030, 0.9);
    Fill(
        cr,
        [&](cairo_t* c) {
            Poly(c, {x, y - r * 0.5, x - r * 1.4, y, x, y + r * 0.5});
        },
        0xfff0c0);
}

void PanelLines(cairo_t* cr, const std::vector<double>& xs, double top, double bottom, uint32_t base)
{
    for (double x : xs)
    {
        // A dark line with a light one 0.8 to its right reads as a recessed seam.
        Line(cr, x, top, x, bottom, Tone(base, -0.35f), 0.7, 0.8);
        Line(cr, x + 0.8, top, x + 0.8, bottom, Tone(base, 0.3f), 0.5, 0.5);
    }
}

void TailBand(cairo_t* cr, const std::vector<Pt>& fin)
{
    cairo_save(cr);
    cairo_new_path(cr);
    PolyV(cr, fin);
    cairo_clip(cr);
    // Band sits from 15% to 45% of the fin's height, clipped to the fin: fin y 8..17 gives y
    // 9.35..12.05.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Pt& p : fin)
    {
        x0 = std::min(x0, p.first);
        x1 = std::max(x1, p.first);
        y0 = std::min(y0, p.second);
        y1 = std::max(y1, p.second);
    }
    const double h = y1 - y0;
    Fill(
        cr, [&](cairo_t* c) { cairo_rectangle(c, x0, y0 + h * 0.15, x1 - x0, h * 0.3); }, kEnemyRed);
    cairo_restore(cr);
}

// Shading steps act on the bare cel. The inked result is hardened again.
Raster FinishCraft(Raster cel, uint64_t seed, float bevel)
{
    Bevel(cel, bevel, 1.0f);
    Grime(cel, seed, 6.0f, 0.1f);
    Harden(cel, 0.35f);
    Raster out = Inked(cel, 1.0f, kInk, 0.85f);
    Harden(out, 0.35f);
    return out;
}

} // namespace battle
} // namespace assetgen
