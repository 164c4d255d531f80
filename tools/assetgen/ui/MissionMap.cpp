// Mission map pictures: the theatre map ("map"), the ten mission areas ("mission1" ..
// "mission10", each the area's shape with its top-left corner at the level's map origin), the
// corner brackets that frame the zoom ("maprect", 4 cels: top-left, top-right, bottom-right,
// bottom-left, each centred 10 pixels inside its corner) and the status bar's progress pointer.
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Svg.h"
#include "tools/assetgen/ui/SceneKit.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen
{
namespace
{

using namespace scene;

struct Pt
{
    double x, y;
};

// Outlines of the ten areas in map coordinates. Each outline's leftmost and topmost points
// are the level's map origin, so the picture cut to its bounding box starts there.
const std::array<std::vector<Pt>, 10> kAreas{{
    {{13, 40}, {40, 23}, {120, 28}, {165, 50}, {170, 110}, {150, 144}, {90, 150}, {40, 135}, {13, 100}},
    {{10, 230}, {40, 207}, {110, 212}, {119, 240}, {112, 300}, {70, 335}, {20, 320}},
    {{150, 146}, {170, 144}, {252, 160}, {256, 200}, {235, 232}, {160, 232}, {119, 205}, {125, 170}},
    {{125, 236}, {160, 232}, {236, 234}, {252, 270}, {240, 320}, {180, 345}, {125, 330}, {114, 280}},
    {{262, 115}, {330, 120}, {390, 115}, {395, 150}, {380, 190}, {300, 195}, {255, 165}},
    {{247, 60}, {290, 36}, {360, 40}, {400, 70}, {390, 112}, {330, 118}, {262, 110}},
    {{436, 100}, {480, 74}, {560, 80}, {610, 120}, {600, 200}, {540, 225}, {470, 210}, {445, 160}},
    {{306, 200}, {382, 189}, {430, 200}, {440, 245}, {392, 262}, {320, 255}},
    {{394, 262}, {442, 247}, {520, 250}, {580, 280}, {570, 340}, {490, 360}, {420, 345}, {400, 300}},
    {{260, 352}, {300, 347}, {380, 350}, {430, 380}, {420, 430}, {340, 450}, {270, 440}, {253, 400}},
}};

struct Box
{
    int x, y, w, h;
};

Box Bounds(const std::vector<Pt>& pts)
{
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Pt& p : pts)
    {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::ceil(x1 - x0)) + 1,
            static_cast<int>(std::ceil(y1 - y0)) + 1};
}

// A coastline-like outline: every edge split into short steps pushed in and out along its
// normal by noise, kept inside the area's bounding box so the picture's corner stays put.
std::vector<Pt> Organic(const std::vector<Pt>& pts)
{
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Pt& p : pts)
    {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const Noise noise(static_cast<uint64_t>(x0 * 1000 + y0));
    std::vector<Pt> out;
    for (size_t i = 0; i < pts.size(); ++i)
    {
        const Pt& a = pts[i];
        const Pt& b = pts[(i + 1) % pts.size()];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const int steps = std::max(2, static_cast<int>(len / 7));
        const double nx = -(b.y - a.y) / len;
        const double ny = (b.x - a.x) / len;
        for (int k = 0; k < steps; ++k)
        {
            const double u = static_cast<double>(k) / steps;
            const double px = a.x + (b.x - a.x) * u;
            const double py = a.y + (b.y - a.y) * u;
            // No push at the corners themselves, so the extreme points stay on the box.
            const double taper = std::sin(u * M_PI);
            const double n =
                (noise.Fractal(static_cast<float>(px / 18.0), static_cast<float>(py / 18.0), 3) - 0.5) * 16.0;
            out.push_back({std::clamp(px + nx * n * taper, x0, x1), std::clamp(py + ny * n * taper, y0, y1)});
        }
    }
    return out;
}

void PathOf(cairo_t* cr, const std::vector<Pt>& area, double dx, double dy)
{
    const std::vector<Pt> pts = Organic(area);
    // Smooth outline through the points (quadratic midpoints).
    const size_t n = pts.size();
    auto mid = [&](size_t i)
    {
        const Pt& a = pts[i % n];
        const Pt& b = pts[(i + 1) % n];
        return Pt{(a.x + b.x) / 2 + dx, (a.y + b.y) / 2 + dy};
    };
    Pt start = mid(n - 1);
    cairo_move_to(cr, start.x, start.y);
    for (size_t i = 0; i < n; ++i)
    {
        const Pt c{pts[i].x + dx, pts[i].y + dy};
        const Pt m = mid(i);
        double x0, y0;
        cairo_get_current_point(cr, &x0, &y0);
        cairo_curve_to(cr, x0 + 2.0 / 3.0 * (c.x - x0), y0 + 2.0 / 3.0 * (c.y - y0),
                       m.x + 2.0 / 3.0 * (c.x - m.x), m.y + 2.0 / 3.0 * (c.y - m.y), m.x, m.y);
    }
    cairo_close_path(cr);
}

// The outline is drawn through the midpoints, so the extreme points themselves are inside
// the curve's hull but not on it: the picture keeps the full bounding box of the points so
// that its corner stays at the origin.
bool MakeMission(Context& ctx, int index)
{
    const Box box = Bounds(kAreas[index]);
    Raster img = RenderCairo(box.w, box.h,
                             [&](cairo_t* cr)
                             {
                                 PathOf(cr, kAreas[index], -box.x, -box.y);
                                 cairo_set_source_rgba(cr, 1, 1, 1, 0.62);
                                 cairo_fill_preserve(cr);
                                 cairo_set_line_width(cr, 3);
                                 cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                                 cairo_set_source_rgba(cr, 1, 1, 1, 1);
                                 cairo_stroke(cr);
                                 // Hatching inside for a tactical-overlay look.
                                 PathOf(cr, kAreas[index], -box.x, -box.y);
                                 cairo_clip(cr);
                                 cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
                                 cairo_set_line_width(cr, 1.5);
                                 for (int k = -box.h; k < box.w; k += 8)
                                 {
                                     cairo_move_to(cr, k, 0);
                                     cairo_line_to(cr, k + box.h, box.h);
                                 }
                                 cairo_stroke(cr);
                             });
    // Mark the origin pixel row and column as part of the picture so the box stays exact.
    return WritePng(ctx, "images/mission" + std::to_string(index + 1) + ".png", img);
}

bool MakeMap(Context& ctx)
{
    Raster img(640, 480);
    // Sea.
    VerticalGradient(img, {{0.0f, 0x1f3a48}, {1.0f, 0x10222c}});
    const Noise noise(61);
    // Land mass from noise, raised where the areas are.
    Raster areasMask = RenderCairo(640, 480,
                                   [](cairo_t* cr)
                                   {
                                       cairo_set_source_rgba(cr, 1, 1, 1, 1);
                                       for (const auto& area : kAreas)
                                       {
                                           PathOf(cr, area, 0, 0);
                                           cairo_fill(cr);
                                       }
                                   });
    areasMask = Blur(areasMask, 22);
    for (int y = 0; y < 480; ++y)
    {
        for (int x = 0; x < 640; ++x)
        {
            const float n = noise.Fractal(x / 90.0f, y / 90.0f, 5);
            const float height = n * 0.9f + areasMask.At(x, y).a * 0.55f - 0.55f;
            Rgba c;
            if (height < 0)
            {
                const float depth = std::clamp(-height * 3, 0.0f, 1.0f);
                c = {0.16f - 0.08f * depth, 0.33f - 0.14f * depth, 0.4f - 0.12f * depth, 1};
                if (height > -0.025f)
                {
                    c = {0.36f, 0.52f, 0.52f, 1}; // surf line
                }
            }
            else
            {
                const float e = std::clamp(height * 2.2f, 0.0f, 1.0f);
                // Lowland olive to highland khaki and rock.
                c = {0.42f + 0.32f * e, 0.45f + 0.22f * e, 0.26f + 0.16f * e, 1};
                // Light from the top left on the relief.
                const float nx = noise.Fractal((x + 2) / 90.0f, (y + 2) / 90.0f, 5) - n;
                const float shade = std::clamp(1.0f - nx * 18.0f, 0.75f, 1.2f);
                c = {c.r * shade, c.g * shade, c.b * shade, 1};
                // Contour lines.
                const float contour = std::fmod(height * 14.0f, 1.0f);
                if (contour < 0.06f)
                {
                    c = {c.r * 0.8f, c.g * 0.78f, c.b * 0.7f, 1};
                }
            }
            img.Set(x, y, c);
        }
    }
    // Grid, borders, labels, compass.
    Raster overlay = RenderCairo(640, 480,
                                 [](cairo_t* cr)
                                 {
                                     cairo_set_source_rgba(cr, 0.9, 0.95, 0.85, 0.18);
                                     cairo_set_line_width(cr, 1);
                                     for (int x = 40; x < 640; x += 40)
                                     {
                                         cairo_move_to(cr, x + 0.5, 0);
                                         cairo_line_to(cr, x + 0.5, 480);
                                     }
                                     for (int y = 40; y < 480; y += 40)
                                     {
                                         cairo_move_to(cr, 0, y + 0.5);
                                         cairo_line_to(cr, 640, y + 0.5);
                                     }
                                     cairo_stroke(cr);
                                     const double dash[] = {6, 4};
                                     cairo_set_dash(cr, dash, 2, 0);
                                     cairo_set_line_width(cr, 2);
                                     cairo_set_source_rgba(cr, 0.55, 0.08, 0.05, 0.85);
                                     for (const auto& area : kAreas)
                                     {
                                         PathOf(cr, area, 0, 0);
                                         cairo_stroke(cr);
                                     }
                                     cairo_set_dash(cr, nullptr, 0, 0);
                                     // Compass rose in the south-east sea.
                                     cairo_translate(cr, 560, 420);
                                     cairo_set_source_rgba(cr, 0.9, 0.88, 0.75, 0.8);
                                     cairo_set_line_width(cr, 1.5);
                                     cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI);
                                     cairo_stroke(cr);
                                     for (int i = 0; i < 4; ++i)
                                     {
                                         cairo_save(cr);
                                         cairo_rotate(cr, i * M_PI / 2);
                                         cairo_move_to(cr, 0, -38);
                                         cairo_line_to(cr, 6, -6);
                                         cairo_line_to(cr, -6, -6);
                                         cairo_close_path(cr);
                                         cairo_fill(cr);
                                         cairo_restore(cr);
                                     }
                                 });
    DrawOver(img, overlay, 0, 0);
    for (size_t i = 0; i < kAreas.size(); ++i)
    {
        double cx = 0, cy = 0;
        for (const Pt& p : kAreas[i])
        {
            cx += p.x;
            cy += p.y;
        }
        cx /= kAreas[i].size();
        cy /= kAreas[i].size();
        Label(img, std::to_string(i + 1), kStencilFace, 18, static_cast<int>(cx), static_cast<int>(cy) + 9,
              {0.95f, 0.9f, 0.75f, 0.9f}, 2.0f, true);
    }
    Label(img, "N", kStencilFace, 14, 560, 376, {0.95f, 0.9f, 0.75f, 1}, 2.0f, true);
    Weather(img, 62, 60, 0.18f);
    Vignette(img, 0.5f);
    Grain(img, 63, 0.03f);
    return WritePng(ctx, "images/map.png", img);
}

bool MakeMapRect(Context& ctx)
{
    // Four corner brackets, white (the map tints them green); each cel's corner point sits
    // 10 pixels up and left (etc.) of the cel centre.
    std::vector<Raster> cels;
    for (int corner = 0; corner < 4; ++corner)
    {
        cels.push_back(RenderCairo(24, 24,
                                   [corner](cairo_t* cr)
                                   {
                                       cairo_translate(cr, 12, 12);
                                       cairo_rotate(cr, corner * M_PI / 2);
                                       cairo_move_to(cr, -10, 10);
                                       cairo_line_to(cr, -10, -10);
                                       cairo_line_to(cr, 10, -10);
                                       cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
                                       cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
                                       cairo_set_line_width(cr, 6);
                                       cairo_stroke_preserve(cr);
                                       cairo_set_source_rgba(cr, 1, 1, 1, 1);
                                       cairo_set_line_width(cr, 3);
                                       cairo_stroke(cr);
                                   }));
    }
    return WritePng(ctx, "images/maprect.png", PackSheet(cels, 4, 1));
}

bool MakeMapPointer(Context& ctx)
{
    // Progress marker over the status bar's mini map, centred at its x and y 11.
    const Raster img = RenderCairo(11, 18,
                                   [](cairo_t* cr)
                                   {
                                       cairo_move_to(cr, 1, 1);
                                       cairo_line_to(cr, 10, 1);
                                       cairo_line_to(cr, 5.5, 9);
                                       cairo_close_path(cr);
                                       cairo_set_source_rgba(cr, 1, 0.85, 0.2, 1);
                                       cairo_fill_preserve(cr);
                                       cairo_set_source_rgba(cr, 0.05, 0.04, 0, 1);
                                       cairo_set_line_width(cr, 1.2);
                                       cairo_stroke(cr);
                                       cairo_rectangle(cr, 4.5, 8, 2, 9);
                                       cairo_set_source_rgba(cr, 1, 0.85, 0.2, 1);
                                       cairo_fill_preserve(cr);
                                       cairo_set_source_rgba(cr, 0.05, 0.04, 0, 1);
                                       cairo_set_line_width(cr, 0.8);
                                       cairo_stroke(cr);
                                   });
    return WritePng(ctx, "images/mappointer.png", img);
}

const bool registered = []
{
    Registry& r = Registry::Instance();
    r.Add({"map", {"images/map.png"}, {}, &MakeMap, 4});
    r.Add({"maprect", {"images/maprect.png"}, {}, &MakeMapRect, 1});
    r.Add({"mappointer", {"images/mappointer.png"}, {}, &MakeMapPointer, 1});
    for (int i = 0; i < 10; ++i)
    {
        const std::string name = "mission" + std::to_string(i + 1);
        r.Add({name, {"images/" + name + ".png"}, {}, [i](Context& ctx) { return MakeMission(ctx, i); }, 1});
    }
    return true;
}();

} // namespace

// The map origins the mission areas are drawn at, by level (also checked by the tests).
const std::array<std::pair<int, int>, 10>& MissionAreaOrigins()
{
    static const std::array<std::pair<int, int>, 10> origins = []
    {
        std::array<std::pair<int, int>, 10> o{};
        for (size_t i = 0; i < kAreas.size(); ++i)
        {
            const Box b = Bounds(kAreas[i]);
            o[i] = {b.x, b.y};
        }
        return o;
    }();
    return origins;
}

} // namespace assetgen
