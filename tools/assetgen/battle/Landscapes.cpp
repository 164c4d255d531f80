// The eleven landscapes: images\backgrounds\<level name>_sky, _bg2 (far), _bg (near), _ground
// and _map for the ten campaign levels, and the four survival pictures.
//
// Sizes follow the battle's drawing (see docs/campaign.md):
// - _sky 640 x 480 at y 0, tiling every 640 pixels (it covers the whole screen, so the ground
//   strip's ragged top edge never shows an undrawn row);
// - _bg2 960 x 240 and _bg 960 x 250 at y 180, tiling every 960 pixels, transparent above their
//   crest lines; the near layer reaches under the ground strip's top edge;
// - _ground 640 x 60 at y 420, tiling every 640; its row 40 is the battle's ground line (y 460);
// - _map 138 x 18 at (196, 6) in the status bar: the mission's strip, the boss at its right end.
#include "tools/assetgen/battle/LandKit.h"
#include "tools/assetgen/battle/LandRidges.h"
#include "tools/assetgen/battle/Pictures.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Rng.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen
{
namespace battle
{
namespace
{

// kLayerW must equal ridges::kLayerWidth. The near layers index crests built from ridges:: styles
// by column, and GroundRow rebuilds the same crests at that width.
constexpr int kSkyW = 640, kSkyH = 480;
constexpr int kLayerW = 960, kLayerH = 240;
// The near layer reaches 10 pixels under the ground strip's ragged top edge.
constexpr int kNearH = 250;
// The ground strip is 640 wide, which is why its noise periods are written as kGroundW / 4 and
// kGroundW / 10 cells.
constexpr int kGroundW = 640, kGroundH = 60;

// Clamps t before mixing, so callers can pass raw factors. Alpha is mixed the same way as the
// colour channels.
Rgba Lerp(const Rgba& a, const Rgba& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Callers add their light, shade and noise terms into f. Alpha defaults to opaque.
Rgba Shade(uint32_t rgb, float f, float alpha = 1.0f)
{
    return Col(Tone(rgb, f), alpha);
}

// ---- feature painters (cairo, coordinates of the layer) ----

void RoundTree(cairo_t* cr, double x, double ground, double size, uint32_t leaf, uint32_t trunk)
{
    // Draws a tapered trunk up to 0.7 * size, then a crown centred 0.85 * size above the ground.
    // The crown is a base ellipse toned by -0.25, then three smaller ellipses toward the upper
    // left toned 0, 0.12 and 0.3. Each is painted over the last, so the smallest blob at the upper
    // left ends up on top.
    Fill(
        cr,
        [&](cairo_t* c)
        {
            Poly(c, {x - size * 0.08, ground, x - size * 0.05, ground - size * 0.7, x + size * 0.05,
                     ground - size * 0.7, x + size * 0.08, ground});
        },
        trunk);
    const double cy = ground - size * 0.85;
    Fill(
        cr, [&](cairo_t* c) { Ellipse(c, x, cy, size * 0.5, size * 0.42); }, Tone(leaf, -0.25f));
    Fill(
        cr, [&](cairo_t* c) { Ellipse(c, x - size * 0.22, cy - size * 0.08, size * 0.3, size * 0.28); },
        leaf);
    Fill(
        cr, [&](cairo_t* c) { Ellipse(c, x + size * 0.15, cy - size * 0.18, size * 0.28, size * 0.24); },
        Tone(leaf, 0.12f));
    Fill(
        cr, [&](cairo_t* c) { Ellipse(c, x - size * 0.25, cy - size * 0.2, size * 0.12, size * 0.1); },
        Tone(leaf, 0.3f));
}

// Four triangular tiers are drawn bottom first, each 0.2 * h higher and 0.05 * h narrower in
// half-width. With h = 50, the lowest tier spans from ground - 6 up to ground - 22.5 with
// half-width 14, and the top tier reaches ground - 52.5. Tiers alternate between the needle colour
// and a darker tone.
void Pine(cairo_t* cr, double x, double ground, double h, uint32_t needles, bool snow)
{
    Fill(
        cr, [&](cairo_t* c) { cairo_rectangle(c, x - h * 0.03, ground - h * 0.2, h * 0.06, h * 0.2); },
        0x3a2a1a);
    for (int i = 0; i < 4; ++i)
    {
        const double top = ground - h * (0.35 + i * 0.2) - h * 0.1;
        const double half = h * (0.28 - i * 0.05);
        const double bottom = ground - h * (0.12 + i * 0.2);
        Fill(
            cr,
            [&](cairo_t* c) {
                Poly(c, {x, top, x + half, bottom, x - half, bottom});
            },
            i % 2 ? needles : Tone(needles, -0.12f));
        // The snow is a pale patch hanging from each tier's apex, reaching further down on the
        // left side (60% of the tier) than on the right (45%).
        if (snow)
        {
            Fill(
                cr,
                [&](cairo_t* c)
                {
                    Poly(c, {x, top, x + half * 0.45, top + (bottom - top) * 0.45, x - half * 0.7,
                             top + (bottom - top) * 0.6});
                },
                0xf0f4fa, 0.95);
        }
    }
}

// The trunk is one closed path: a curve from the base up to the crown, offset sideways by lean, a
// 3-pixel cap, and a parallel curve back down. Seven fronds fan from angle -π (pointing left)
// through straight up to 0 (pointing right) in π/6 steps, with odd fronds turned 0.2 rad further.
// Each frond is a stroked curve that arches up and ends 0.12 * h below its straight line, so it
// droops.
void Palm(cairo_t* cr, double x, double ground, double h, uint32_t leaf, uint32_t trunk, double lean)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x - 2, ground);
    cairo_curve_to(cr, x, ground - h * 0.5, x + lean * 0.5, ground - h * 0.8, x + lean, ground - h);
    cairo_line_to(cr, x + lean + 3, ground - h);
    cairo_curve_to(cr, x + lean * 0.5 + 3, ground - h * 0.8, x + 3, ground - h * 0.5, x + 3, ground);
    cairo_close_path(cr);
    Source(cr, trunk);
    cairo_fill(cr);
    const double tx = x + lean + 1.5;
    const double ty = ground - h;
    for (int i = 0; i < 7; ++i)
    {
        const double a = -kPi + i * kPi / 6 + (i % 2) * 0.2;
        const double len = h * 0.45;
        cairo_new_path(cr);
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * len * 0.5, ty + std::sin(a) * len * 0.5 - h * 0.12,
                       tx + std::cos(a) * len, ty + std::sin(a) * len * 0.6, tx + std::cos(a) * len * 1.05,
                       ty + std::sin(a) * len * 0.6 + h * 0.12);
        Source(cr, i % 2 ? leaf : Tone(leaf, 0.15f));
        cairo_set_line_width(cr, h * 0.06);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Branches depth-first. A near-vertical trunk 0.45 * h long comes first. At each of three levels,
// every branch then splits into two children turned 0.3 to 0.7 rad either way, 0.7 and 0.65 times
// as long and 0.65 times as wide, for 15 segments in all. The Rng is seeded per call and read in
// this recursion order, so each pass of PaintWrapped redraws the same tree from the same seed.
void DeadTree(cairo_t* cr, double x, double ground, double h, uint32_t wood, uint64_t seed)
{
    Rng rng(seed);
    // A std::function lets the lambda call itself. It captures rng and cr by reference.
    std::function<void(double, double, double, double, double, int)> branch =
        [&](double x0, double y0, double a, double len, double width, int depth)
    {
        const double x1 = x0 + std::cos(a) * len;
        const double y1 = y0 + std::sin(a) * len;
        Line(cr, x0, y0, x1, y1, wood, width);
        if (depth == 0)
        {
            return;
        }
        branch(x1, y1, a - rng.Range(0.3, 0.7), len * 0.7, width * 0.65, depth - 1);
        branch(x1, y1, a + rng.Range(0.3, 0.7), len * 0.65, width * 0.65, depth - 1);
    };
    branch(x, ground, -kPi / 2 + rng.Range(-0.15, 0.15), h * 0.45, h * 0.07, 3);
}

// Builds the outline in this order: bottom-left, top-left, then for a ruined building four points
// at 55–100% of h, then the top-right corner (50–90% of h if ruined) and bottom-right. It fills
// the outline and lights its left edge. It then clips to the outline, so windows never show above
// a broken roof.
void Building(cairo_t* cr, double x, double ground, double w, double h, uint32_t wall, uint32_t window,
              bool ruined, uint64_t seed, double windowAlpha = 1.0)
{
    // The outline and the windows draw from this one Rng in a fixed order, so the seed fixes the
    // whole building.
    Rng rng(seed);
    std::vector<std::pair<double, double>> pts{{x, ground}, {x, ground - h}};
    if (ruined)
    {
        const int n = 5;
        for (int i = 1; i < n; ++i)
        {
            pts.push_back({x + w * i / n, ground - h * rng.Range(0.55, 1.0)});
        }
    }
    pts.push_back({x + w, ground - h * (ruined ? rng.Range(0.5, 0.9) : 1.0)});
    pts.push_back({x + w, ground});
    Fill(
        cr, [&](cairo_t* c) { PolyV(c, pts); }, wall);
    // Lit left edge.
    Line(cr, x + 0.5, ground, x + 0.5, ground - h * (ruined ? 0.8 : 1.0), Tone(wall, 0.25f), 1.0);
    cairo_save(cr);
    cairo_new_path(cr);
    PolyV(cr, pts);
    cairo_clip(cr);
    // Windows sit on a 7 by 9 pixel grid, inset 4 pixels at the sides and 6 at the top and bottom.
    // 70% of the slots get a window; a quarter of those are drawn at windowAlpha and the rest at
    // 0.45 of it.
    for (double wy = ground - h + 6; wy < ground - 6; wy += 9)
    {
        for (double wx = x + 4; wx < x + w - 4; wx += 7)
        {
            if (rng.Real() < 0.7)
            {
                Fill(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, wx, wy, 3.5, 4.5); }, window,
                    windowAlpha * (rng.Real() < 0.25 ? 1.0 : 0.45));
            }
        }
    }
    cairo_restore(cr);
}

// ---- layer builders ----

struct Ground
{
    uint32_t top;     // colour of the far edge of the ground
    uint32_t bottom;  // colour at the bottom of the screen
    uint32_t speck;   // pebbles, tufts
    uint32_t edge;    // the fringe along the top edge (grass, rocks, foam)
    float edgeHeight; // height of the fringe in pixels
    float texture;    // strength of the noise texture
    // Seeds the body noise; seed + 3 drives the fringe and seed + 9 the pebbles.
    uint64_t seed;
};

// Fringe noise along x sets how many top rows of each column stay unpainted, up to edgeHeight.
// Below the fringe, the pixel takes a top-to-bottom colour, scaled by 1 ± texture / 2 of noise and
// faded in from the edge colour over three rows. Pebbles go on next, then the optional extra
// painter, which therefore draws over both.
Raster MakeGround(const Ground& g, const std::function<void(Raster&)>& extra = {})
{
    Raster r(kGroundW, kGroundH);
    Noise noise(g.seed);
    Noise fringe(g.seed + 3);
    const Rgba top = Col(g.top);
    const Rgba bottom = Col(g.bottom);
    for (int y = 0; y < kGroundH; ++y)
    {
        for (int x = 0; x < kGroundW; ++x)
        {
            // Fringe: an irregular top edge.
            const float f = fringe.Fractal(x / 4.0f, 0.5f, 3, kGroundW / 4) * g.edgeHeight;
            // Pixels above the fringe keep the new raster's initial contents, which gives the
            // strip its ragged top edge.
            if (y < f)
            {
                continue;
            }
            // Texture stretched horizontally (ground seen at a grazing angle).
            const float n = noise.Fractal(x / (10.0f + y * 0.5f), y / 3.0f, 4, kGroundW / 10);
            const float t = static_cast<float>(y) / kGroundH;
            Rgba c = Lerp(top, bottom, t);
            const float k = 1.0f + (n - 0.5f) * g.texture;
            c = {c.r * k, c.g * k, c.b * k, 1.0f};
            if (y < f + 3)
            {
                // At y = f the pixel is pure edge colour; three rows lower it is pure body colour.
                c = Lerp(Col(g.edge), c, (y - f) / 3.0f);
            }
            r.Set(x, y,
                  {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                   1.0f});
        }
    }
    // Pebbles and tufts, more and bigger towards the front.
    PaintWrapped(r,
                 [&](cairo_t* cr)
                 {
                     // The Rng is seeded inside the lambda so each of PaintWrapped's three passes
                     // scatters the same 180 pebbles.
                     Rng rng(g.seed + 9);
                     for (int i = 0; i < 180; ++i)
                     {
                         const double y = 8 + rng.Real() * rng.Real() * 0 + rng.Range(8, 58);
                         const double x = rng.Range(0, kGroundW);
                         // Pebble size scales with the row, from 0.4 at row 0 up to 2.0 at row 60.
                         const double s = 0.4 + (y / kGroundH) * 1.6;
                         Fill(
                             cr, [&](cairo_t* c) { Ellipse(c, x, y, s * rng.Range(0.8, 1.6), s * 0.6); },
                             Tone(g.speck, rng.Range(-0.2, 0.2)), 0.8);
                     }
                 });
    if (extra)
    {
        extra(r);
    }
    return r;
}

// One landscape. The sky, far and near painters fill rasters that WriteSet has already sized.
// ground builds and returns its own strip. mapSky and mapLand colour the status-bar map, and map =
// false skips the map.
struct LandSet
{
    std::string file; // file stem: images/backgrounds/<file>_...
    bool map = true;
    std::function<void(Raster&)> sky;
    std::function<void(Raster&)> far;
    std::function<void(Raster&)> nearLayer;
    std::function<Raster()> ground;
    uint32_t mapSky, mapLand;
};

// Builds a 138 by 18 strip. The sky is a gradient from mapSky toned -0.2 at the top to +0.25 at
// the bottom. The land follows a small crest (base row 11, amplitude 3.5, cell 23, so exactly six
// cells across 138) and darkens with depth. Tick marks, the boss marker and a black frame are
// drawn on top.
Raster MakeMap(const LandSet& set, uint64_t seed)
{
    Raster r(138, 18);
    FillGradient(r, {{{0.0f, Tone(set.mapSky, -0.2f)}, {1.0f, Tone(set.mapSky, 0.25f)}}});
    RidgeStyle ridge{seed, 11, 3.5f, 23, 3, 0.2f, 0};
    const std::vector<float> crest = Crest(138, ridge);
    FillBelow(r, crest, seed,
              [&](int, int, float depth, float n)
              { return Shade(set.mapLand, -0.1f - depth * 0.04f + (n - 0.5f) * 0.3f); });
    Raster marks =
        Paint(138, 18,
              [](cairo_t* cr)
              {
                  // Start line, mile ticks and the boss at the end.
                  for (int i = 1; i < 6; ++i)
                  {
                      // Ticks at x = 29, 49, 69, 89 and 109, in rows 14 to 17, at half opacity.
                      Line(cr, 9 + i * 20, 14, 9 + i * 20, 17, 0xffffff, 1.0, 0.5);
                  }
                  // The boss marker: a dark box over columns 127 to 136, holding a red circle with
                  // a chin triangle and two black eyes.
                  Fill(
                      cr, [](cairo_t* c) { cairo_rectangle(c, 127, 2, 9, 14); }, 0x000000, 0.35);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 131.5, 8, 4, 4); }, 0xd02018);
                  Fill(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {129.5, 10, 133.5, 10, 131.5, 13});
                      },
                      0xd02018);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 130, 7.5, 1, 1.2); }, 0x000000);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 133, 7.5, 1, 1.2); }, 0x000000);
                  Stroke(
                      cr, [](cairo_t* c) { cairo_rectangle(c, 0.5, 0.5, 137, 17); }, 0x000000, 1.0, 0.8);
              });
    DrawOver(r, marks, 0, 0);
    return r;
}

bool WriteSet(Context& ctx, const LandSet& set, uint64_t seed)
{
    const std::string stem = "backgrounds/" + set.file;
    Raster sky(kSkyW, kSkyH);
    set.sky(sky);
    Raster far(kLayerW, kLayerH);
    set.far(far);
    Raster nearLayer(kLayerW, kNearH);
    set.nearLayer(nearLayer);
    bool ok = Save(ctx, stem + "_sky", sky) && Save(ctx, stem + "_bg2", far) &&
              Save(ctx, stem + "_bg", nearLayer) && Save(ctx, stem + "_ground", set.ground());
    if (ok && set.map)
    {
        ok = Save(ctx, stem + "_map", MakeMap(set, seed));
    }
    return ok;
}

// Hazy distant ridge: colour fades towards the sky's horizon colour near the crest.
std::function<Rgba(int, int, float, float)> Distant(uint32_t rock, uint32_t haze, float hazeDepth)
{
    // Returns a shader that tones the rock colour by up to ±0.1 with noise and mixes it with the
    // haze colour by depth / hazeDepth, clamped to 0.35..1. At the crest the mix is 35% rock; at
    // half of hazeDepth it is 50%; from hazeDepth down it is all rock. The lambda captures by
    // value because it outlives this call.
    return [=](int, int, float depth, float n)
    {
        const Rgba c = Shade(rock, (n - 0.5f) * 0.2f);
        return Lerp(Col(haze), c, std::clamp(depth / hazeDepth, 0.35f, 1.0f));
    };
}

// ---- the sets ----

LandSet Plains()
{
    LandSet s;
    s.file = "rududoroveri";
    s.mapSky = 0x7fb0e6;
    s.mapLand = 0x6a8a32;
    s.sky = [](Raster& r)
    {
        FillGradient(r, {{{0.0f, 0x2f64b4}, {0.45f, 0x6ea4de}, {0.8f, 0xb8d8ee}, {1.0f, 0xe2eef0}}});
        // CloudStyle fields in order are seed, y0, y1, coverage, cell, lit, shade, opacity and
        // stretch. Here the clouds fill rows 20 to 250 at coverage 0.5.
        AddClouds(r, {11, 20, 250, 0.5f, 80, 0xffffff, 0x98a8c4, 0.95f, 2.4f});
        // A glow centred at (520, 120) with radius 200, adding at most 25% of its colour.
        AddHaze(r, 520, 120, 200, {1.0f, 0.97f, 0.85f, 0.25f});
    };
    s.far = [](Raster& r)
    {
        // The back ridge is painted first, and the nearer kPlainsFar ridge below covers its lower
        // part. RidgeStyle fields in order are seed, base, amplitude, cell, octaves, sharpness and
        // flatten.
        FillBelow(r, Crest(kLayerW, {21, 70, 42, 160, 5, 0.55f, 0}), 22, Distant(0x7a90b0, 0xc4d8e8, 60));
        // kPlainsFar comes from LandRidges.h, which the scenery animations standing on this ridge
        // also use.
        FillBelow(r, Crest(kLayerW, ridges::kPlainsFar), 24, Distant(0x6a8a7a, 0xb0c8d0, 50));
    };
    s.nearLayer = [](Raster& r)
    {
        const std::vector<float> crest = Crest(kLayerW, ridges::kPlainsNear);
        // Trees are painted before the ground, with their bases 6 rows under the crest. The fill
        // below then covers their feet, so they appear to stand behind the ridge line.
        PaintWrapped(r,
                     [&](cairo_t* cr)
                     {
                         Rng rng(32);
                         for (int i = 0; i < 16; ++i)
                         {
                             // Drawing an integer column keeps the crest index in range.
                             const int x = rng.Int(0, kLayerW - 1);
                             RoundTree(cr, x, crest[static_cast<size_t>(x)] + 6, rng.Range(24, 44), 0x4a7a26,
                                       0x3a2a1a);
                         }
                     });
        const auto folds = TerraceLines(crest, 34, 3, 22, 6);
        FillBelow(r, crest, 33,
                  [&](int x, int y, float depth, float n)
                  {
                      const float lit = FaceLight(crest, x, depth, 45.0f) * 0.6f;
                      // Fields in the folds: alternate greens and a golden crop.
                      float field = 0;
                      // The last fold line above y decides the field tone. Below the first and
                      // third lines the field is lighter (+0.08), below the second it is darker
                      // (-0.05), and above all of them it is 0.
                      for (size_t i = 0; i < folds.size(); ++i)
                      {
                          if (y > folds[i][static_cast<size_t>(x)])
                          {
                              field = i % 2 == 0 ? 0.08f : -0.05f;
                          }
                      }
                      // Four sine cycles span the 960-pixel width, so the golden strips tile. Only
                      // the positive halves mix in, at most halfway toward the golden colour.
                      const uint32_t base = Mix(
                          0x6e8e2e, 0xa89a3a, std::max(0.0f, std::sin(x * 6.2832f * 4.0f / kLayerW)) * 0.5f);
                      return Shade(base, -0.02f + lit + field + Terrace(folds, x, y) - depth * 0.002f +
                                             (n - 0.5f) * 0.3f);
                  });
        // Fence posts along a track.
        PaintWrapped(r,
                     [&](cairo_t* cr)
                     {
                         // Posts stand every 26 columns from 8 to 944, 22 rows under the crest and
                         // 9 rows tall. They are drawn after the fill so they show on top of it.
                         for (int x = 8; x < kLayerW; x += 26)
                         {
                             const double y = crest[static_cast<size_t>(x)] + 22;
                             Line(cr, x, y, x, y - 9, 0x5a4026, 1.6);
                         }
                     });
    };
    // Ground fields in order are top, bottom, speck, edge, edgeHeight, texture and seed.
    s.ground = [] { return MakeGround({0x7a8a3a, 0x6a5234, 0x4a3a24, 0x5a8a2a, 6, 0.35f, 41}); };
    return s;
}

LandSet Coast()
{
    LandSet s;
    s.file = "tessalomar";
    s.mapSky = 0x5aa8e0;
    s.mapLand = 0xd8c088;
    s.sky = [](Raster& r)
    {
        FillGradient(r, {{{0.0f, 0x1a64b8}, {0.5f, 0x5aa8e0}, {0.85f, 0xb4dcf0}, {1.0f, 0xe8f4f2}}});
        AddClouds(r, {12, 40, 200, 0.3f, 80, 0xffffff, 0xa8b8d0, 0.9f, 3.2f});
        AddHaze(r, 140, 150, 220, {1.0f, 1.0f, 0.9f, 0.3f});
    };
    s.far = [](Raster& r)
    {
        // Distant islands on the horizon, then the open sea.
        FillBelow(r, Crest(kLayerW, {41, 66, 14, 320, 3, 0.3f, 0.3f}), 42,
                  [](int, int y, float, float n)
                  {
                      // Islands come from a low, wide crest with 320-pixel cells, three across the
                      // layer. Every row past 70 is made transparent, so the islands stop at the
                      // top edge of the sea.
                      const float a = y > 70 ? 0.0f : 1.0f;
                      return Shade(0x7a98a8, (n - 0.5f) * 0.15f, a);
                  });
        // The far sea: hazy near the horizon, with scattered glints on distant wave tops.
        std::vector<float> sea(kLayerW, 70.0f);
        // The far sea uses a flat crest at row 70, so row 70 is fully covered. The glints use
        // their own noise so they do not follow the water's shading.
        const Noise glints(44);
        FillBelow(r, sea, 43,
                  [&](int x, int y, float depth, float n)
                  {
                      const float g = glints.Fractal(x / 5.0f, y / 1.2f, 2, kLayerW / 5);
                      // Glints appear only where the glint noise passes 0.7, reaching the full
                      // +0.2 at 0.95.
                      const float sparkle = std::clamp((g - 0.7f) * 4.0f, 0.0f, 1.0f) * 0.2f;
                      // The water is pale at the horizon and fully the deep blue 70 rows down.
                      return Shade(Mix(0x78b2d0, 0x2a6896, std::min(1.0f, depth / 70.0f)),
                                   (n - 0.5f) * 0.08f + sparkle);
                  });
    };
    s.nearLayer = [](Raster& r)
    {
        // The open sea in perspective: the swell is a field of long, irregular ridges whose rows
        // crowd together towards the horizon and open up towards the shore. Faces turned up to
        // the sky catch its light, the backs of the waves are deep blue, and foam breaks on the
        // highest crests, more of it near the beach. Nothing repeats inside the layer's width.
        std::vector<float> sea(kLayerW, 100.0f);
        // The near sea's horizon is row 100 of the near layer. Swell, chop and foam each have
        // their own noise.
        const Noise swell(55);
        const Noise chop(56);
        const Noise foamNoise(57);
        FillBelow(r, sea, 51,
                  [&](int x, int, float depth, float n)
                  {
                      // near runs from 0 at the horizon to 1 at 150 rows down, so it only gets
                      // close to 1 on the layer's last rows.
                      const float near = std::clamp(depth / 150.0f, 0.0f, 1.0f);
                      // Rows in perspective: a log scale packs the far ones.
                      const float row = 5.5f * std::log1p(depth / 6.0f);
                      const float wave = 0.65f * swell.Fractal(x / 96.0f, row, 3, kLayerW / 96) +
                                         0.35f * chop.Fractal(x / 32.0f, row * 2.3f, 2, kLayerW / 32);
                      const float ahead =
                          0.65f * swell.Fractal(x / 96.0f, row + 0.12f, 3, kLayerW / 96) +
                          0.35f * chop.Fractal(x / 32.0f, (row + 0.12f) * 2.3f, 2, kLayerW / 32);
                      // Compares the surface with the sample 0.12 rows nearer the shore. It is
                      // positive where this point stands higher, which turns the colour toward the
                      // sky; negative values darken it.
                      const float facing = std::clamp((wave - ahead) * 9.0f, -1.0f, 1.0f); // up to the sky
                      const Rgba deep = Shade(Mix(0x4f9cc8, 0x103e68, near), (n - 0.5f) * 0.06f);
                      const Rgba sky = Shade(Mix(0xa8d4ec, 0x5aa0cc, near), 0.0f);
                      // The sky's share on facing slopes is 0.45 at the horizon, rising to 0.65
                      // near the shore. The backs of the waves darken by up to 35%.
                      Rgba c = Lerp(deep, sky, std::max(0.0f, facing) * (0.45f + 0.2f * near));
                      c = Lerp(c, Shade(0x0a3050, 0.0f), std::max(0.0f, -facing) * 0.35f);
                      // Foam on the tallest crests, in broken flecks.
                      const float fleck = foamNoise.Fractal(x / 6.0f, row * 6.0f, 2, kLayerW / 6);
                      // Foam needs the wave above 0.64 (down to 0.59 at the shore), saturating
                      // 1/12 higher, and the fleck noise above 0.45, full at 0.7. At most it
                      // covers 55% of the colour at the horizon and 90% near the shore.
                      const float foam = std::clamp((wave - 0.64f + near * 0.05f) * 12.0f, 0.0f, 1.0f) *
                                         std::clamp((fleck - 0.45f) * 4.0f, 0.0f, 1.0f);
                      return Lerp(c, Col(0xf2f8fa), foam * (0.55f + 0.35f * near));
                  });
        // The dunes share kCoastRocks with the animation layout.
        const std::vector<float> rocks = Crest(kLayerW, ridges::kCoastRocks);
        FillBelow(r, rocks, 53,
                  [&](int x, int, float depth, float n)
                  {
                      // Depth is negative on the crest's own partly covered row: a crest at 200.4
                      // gives row 200 with depth -0.4, and that row gets a default Rgba.
                      if (depth < 0)
                      {
                          return Rgba{};
                      }
                      // Sand dunes with beach grass along their tops.
                      const float grass = depth < 5 + n * 6 ? 1.0f : 0.0f;
                      // Grass covers the first 5 to 11 rows below the crest, varying with the
                      // noise. The sand darkens with depth, by up to 0.25 from 62.5 rows down.
                      const Rgba sand =
                          Shade(0xc8ac74, FaceLight(rocks, x, depth, 45.0f) * 0.7f + (n - 0.5f) * 0.25f -
                                              std::min(0.25f, depth * 0.004f));
                      return Lerp(sand, Shade(0x6a8a3a, (n - 0.5f) * 0.4f), grass);
                  });
        PaintWrapped(r,
                     [&](cairo_t* cr)
                     {
                         // A lighthouse on the rocks.
                         const double x = 620;
                         // The lighthouse stands at column 620 with its base 4 rows into the dune.
                         // Its tower tapers from 18 to 10 pixels wide over 70 rows.
                         const double g = rocks[620] + 4;
                         Fill(
                             cr,
                             [&](cairo_t* c) {
                                 Poly(c, {x - 9, g, x - 5, g - 70, x + 5, g - 70, x + 9, g});
                             },
                             0xeae6dc);
                         // Three red bands, each 10 rows tall and one every 20 rows, narrowed by
                         // 1.3 pixels per band to roughly follow the taper.
                         for (int i = 0; i < 3; ++i)
                         {
                             Fill(
                                 cr,
                                 [&](cairo_t* c)
                                 {
                                     Poly(c, {x - 8.4 + i * 1.3, g - 10 - i * 20, x - 7.6 + i * 1.3,
                                              g - 20 - i * 20, x + 7.6 - i * 1.3, g - 20 - i * 20,
                                              x + 8.4 - i * 1.3, g - 10 - i * 20});
                                 },
                                 0xc02820);
                         }
                         // The lantern room runs from 80 to 70 rows up, then its glow, then a red
                         // roof triangle peaking 88 rows up.
                         Fill(
                             cr, [&](cairo_t* c) { cairo_rectangle(c, x - 6, g - 80, 12, 10); }, 0x2a2a2a);
                         Glow(cr, x, g - 75, 14, 0xfff0b0, 0.8);
                         Fill(
                             cr,
                             [&](cairo_t* c) {
                                 Poly(c, {x - 7, g - 80, x, g - 88, x + 7, g - 80});
                             },
                             0x9a2018);
                         // Seeded inside the lambda so each wrapped pass places the four palms in
                         // the same spots.
                         Rng rng(54);
                         for (int i = 0; i < 4; ++i)
                         {
                             const double px = rng.Range(0, kLayerW);
                             Palm(cr, px, rocks[static_cast<size_t>(px)] + 6, rng.Range(40, 60), 0x2a6a2a,
                                  0x6a4a2a, rng.Range(-14, 14));
                         }
                     });
    };
    s.ground = []
    {
        // The fringe here is near-white. The extra painter adds 40 thin foam streaks along row 6
        // and 14 small pale shells between rows 20 and 55.
        return MakeGround(
            {0xd8c48c, 0xb89a62, 0x8a7a5a, 0xf4f4ee, 4, 0.25f, 61},
            [](Raster& r)
            {
                // Wet sand and surf foam along the top.
                PaintWrapped(r,
                             [](cairo_t* cr)
                             {
                                 Rng rng(62);
                                 for (int i = 0; i < 40; ++i)
                                 {
                                     const double x = rng.Range(0, kGroundW);
                                     Fill(
                                         cr, [&](cairo_t* c) { Ellipse(c, x, 6, rng.Range(8, 26), 1.6); },
                                         0xffffff, 0.6);
                                 }
                                 for (int i = 0; i < 14; ++i)
                                 {
                                     const double x = rng.Range(0, kGroundW);
                                     const double y = rng.Range(20, 55);
                                     Fill(
                                         cr, [&](cairo_t* c) { Ellipse(c, x, y, 2.2, 1.4); }, 0xf0e0d0);
                                 }
                             });
            });
    };
    return s;
}

LandSet Canyon()
{
    LandSet s;
    s.file = "karvagh";
    s.mapSky = 0xd8707a;
    s.mapLand = 0xa84a2a;
    s.sky = [](Raster& r)
    {
        FillGradient(
            r,
            {{{0.0f, 0x2a1a48}, {0.35f, 0x7a3a6a}, {0.65f, 0xd8687a}, {0.85f, 0xf4a070}, {1.0f, 0xf8c888}}});
        // A stretch of 4.0 packs the noise vertically, giving long, flat clouds in rows 60 to 240.
        AddClouds(r, {13, 60, 240, 0.4f, 80, 0xffb898, 0x6a3a6a, 0.85f, 4.0f});
        AddHaze(r, 330, 300, 240, {1.0f, 0.7f, 0.4f, 0.45f});
    };
    s.far = [](Raster& r)
    {
        // A back ridge with flatten 0.75 for mesa tops, painted before the nearer kCanyonFar
        // ridge.
        FillBelow(r, Crest(kLayerW, {71, 60, 40, 160, 4, 0.1f, 0.75f}), 72, Distant(0x7a4a6a, 0xd89088, 50));
        FillBelow(r, Crest(kLayerW, ridges::kCanyonFar), 74, Distant(0x8a4a58, 0xd08078, 40));
    };
    s.nearLayer = [](Raster& r)
    {
        // The canyon in two planes. Behind, the far wall of the canyon: layered sandstone in the
        // evening haze, its benches and gullies soft. In front, free-standing buttes and mesas
        // with sheer sides: the left faces catch the light from the top left, the right faces
        // fall into shadow, the rims are lit, dark desert varnish hangs under them, strata of
        // uneven thickness and colour run level through the rock, and paler scree piles at their
        // feet. The gaps between the buttes show the far wall.
        std::vector<float> strataTop;
        std::vector<uint32_t> strataTone;
        {
            // The strata are made once: their tops run from row -80 to kNearH + 80 in random steps
            // of 4 to 15 rows. The 80-row margins cover lookups shifted by noise and, for the
            // buttes, by 37 rows.
            Rng rng(78);
            const uint32_t tones[] = {0xb4552c, 0x9a4422, 0xc8703a, 0x8a3c20, 0xd08a52, 0xa84c28, 0x7a3420};
            for (float y = -80; y < kNearH + 80; y += static_cast<float>(rng.Range(4, 15)))
            {
                strataTop.push_back(y);
                // rng.Int(0, 6) picks one of the seven tones.
                strataTone.push_back(tones[rng.Int(0, 6)]);
            }
        }
        auto stratum = [&](float y)
        {
            // upper_bound finds the first top above y, and one less is the band containing y: tops
            // {-80, -72, -60} and y = -65 give index 2, so band 1. The clamp maps rows above the
            // first top to band 0.
            const size_t k = static_cast<size_t>(std::upper_bound(strataTop.begin(), strataTop.end(), y) -
                                                 strataTop.begin());
            return std::clamp<size_t>(k, 1, strataTop.size()) - 1;
        };
        // One noise, read at different scales, gives the wall's gullies, the buttes' flutes and
        // the varnish streaks.
        const Noise flutes(79);

        // The far wall.
        const std::vector<float> wall = Crest(kLayerW, ridges::kCanyonNear);
        const auto benches = TerraceLines(wall, 77, 3, 30, 8);
        FillBelow(r, wall, 76,
                  [&](int x, int y, float depth, float n)
                  {
                      // The row is jittered by up to 2 rows so the strata edges wobble.
                      const size_t band = stratum(y + (n - 0.5f) * 4.0f);
                      // The noise is fine across and stretched 60 rows down, giving vertical
                      // gullies of ±0.08.
                      const float gully =
                          (flutes.Fractal(x / 9.0f, y / 60.0f, 3, kLayerW / 9) - 0.5f) * 0.16f;
                      // The top 3 rows get +0.25 as a lit rim.
                      const float light = FaceLight(wall, x, depth, 60.0f) * 0.45f + gully +
                                          Terrace(benches, x, y, 0.05f, 0.16f) -
                                          std::min(0.2f, depth * 0.0015f) + (depth < 3 ? 0.25f : 0.0f);
                      const Rgba rock =
                          Shade(Mix(strataTone[band], 0xb05a34, 0.5f), light + (n - 0.5f) * 0.12f);
                      // Mixing in 38% of a flat haze colour keeps the far wall muted behind the
                      // buttes.
                      return Lerp(rock, Col(0xd8907e), 0.38f); // the haze of the canyon's depth
                  });

        // The buttes in front: flat caprock tops, sheer cliffs, aprons of scree below.
        struct Butte
        {
            // centre is the column of the butte's middle, half is half the width of its flat top,
            // and top is the row of that top.
            float centre, half, top;
        };
        std::vector<Butte> buttes;
        {
            Rng rng(82);
            // Buttes are laid left to right from column 20 until x passes 870. Each is 36 to 128
            // wide, with a gap of 20 to 130 after it and a top between rows 105 and 175.
            float x = 20;
            while (x < kLayerW - 90)
            {
                const float half = static_cast<float>(rng.Range(18, 64));
                buttes.push_back({x + half, half, static_cast<float>(rng.Range(105, 175))});
                x += 2 * half + static_cast<float>(rng.Range(20, 130));
            }
        }
        // Outside the flat top the surface drops 8 rows per column for 7 columns, 56 rows of
        // cliff. After that it drops 2.1 rows per column of scree out to kApron columns. At the
        // apron's end the surface is 56 + 39 * 2.1 = 137.9 rows below the top.
        constexpr float kCliff = 8.0f; // how steep the cliffs are (rows per column)
        constexpr int kApron = 46;
        // front starts 5 rows under the layer's bottom, so FillBelow paints nothing in columns no
        // butte reaches and the far wall shows through.
        std::vector<float> front(kLayerW, kNearH + 5.0f);
        // 1e9 marks columns no butte owns. FillBelow never reaches those columns, so these values
        // are not read.
        std::vector<float> fromLeft(kLayerW, 1e9f), fromRight(kLayerW, 1e9f), apron(kLayerW, 0.0f);
        const Noise rim(83);
        for (const Butte& b : buttes)
        {
            // Columns wrap modulo the width, so a butte or apron crossing the seam continues at
            // the other edge.
            for (int dx = -static_cast<int>(b.half) - kApron; dx <= static_cast<int>(b.half) + kApron; ++dx)
            {
                const size_t x =
                    static_cast<size_t>(((static_cast<int>(b.centre) + dx) % kLayerW + kLayerW) % kLayerW);
                const float outside = std::abs(static_cast<float>(dx)) - b.half;
                // Adds up to ±2.5 rows of bumps along the butte's surface.
                const float bumps = (rim.Fractal(x / 9.0f, 0.5f, 2, kLayerW / 9) - 0.5f) * 5.0f;
                const float cliff = std::clamp(outside, 0.0f, 7.0f) * kCliff;
                const float scree = std::max(0.0f, outside - 7.0f) * 2.1f;
                const float y = b.top + bumps + cliff + scree;
                // Where buttes overlap, the higher surface wins, and the column records that
                // butte's edges and apron.
                if (y < front[x])
                {
                    front[x] = y;
                    // fromLeft is 0 at the top's left edge and grows to 2 * half at its right
                    // edge; fromRight mirrors it. Both go negative out in the aprons.
                    fromLeft[x] = dx + b.half;
                    fromRight[x] = b.half - dx;
                    // apron is 0 up to 6 columns outside the top and 1 from 10 columns outside.
                    apron[x] = std::clamp((outside - 6.0f) / 4.0f, 0.0f, 1.0f);
                }
            }
        }
        FillBelow(
            r, front, 84,
            [&](int x, int y, float depth, float n)
            {
                const size_t col = static_cast<size_t>(x);
                const float left = fromLeft[col];
                const float right = fromRight[col];
                // The sunny face: the first columns inside the left edge; the shadow face on
                // the right.
                const float width = std::max(1.0f, left + right);
                // left + right equals 2 * half for every owned column. The face gets full light at
                // the left edge and none from 30% of the width inside; the negative values of left
                // in the left apron clamp to full light.
                const float litFace = std::clamp(1.0f - left / (0.3f * width), 0.0f, 1.0f);
                // With half 40 (width 80), the face is in full shadow within 11.2 columns of the
                // right edge and has no shadow past 39.2 columns.
                const float shadowFace = std::clamp(1.4f - right / (0.35f * width), 0.0f, 1.0f);
                // Shifting the rows by 37 shows different strata than the far wall at the same
                // height.
                const size_t band = stratum(y + 37.0f + (n - 0.5f) * 5.0f);
                const float flute = flutes.Fractal(x / 6.0f, y / 50.0f, 3, kLayerW / 6);
                // The caprock is the top 7 rows, except on the aprons.
                const float caprock = depth < 7.0f && apron[col] < 0.5f ? 1.0f : 0.0f;
                // Narrow streaks that stay the same down each column and fade below the caprock,
                // to e^-1 at depth 47. There is no varnish on the caprock itself.
                const float varnish =
                    std::clamp((flutes.Fractal(x / 3.0f, 3.5f, 2, kLayerW / 3) - 0.58f) * 3.0f, 0.0f, 1.0f) *
                    std::exp(-(depth - 7.0f) / 40.0f) * (1.0f - caprock);
                // Scree: the aprons, and the foot of every cliff.
                const float talus = std::max(apron[col], std::clamp((depth - 70.0f) / 30.0f, 0.0f, 1.0f));
                // talus marks scree on the aprons and from 70 rows below the surface, full at 100
                // rows.
                float light = litFace * 0.3f - std::min(1.0f, shadowFace) * 0.55f + (flute - 0.5f) * 0.2f -
                              varnish * 0.3f - std::min(0.15f, depth * 0.0015f);
                uint32_t rock = Mix(strataTone[band], 0xa24e2a, 0.45f); // the strata, muted
                if (caprock > 0.0f)
                {
                    rock = 0x6e3a24;
                    // The top 2 rows get +0.45 as a lit rim.
                    light += depth < 2.0f ? 0.45f : 0.0f; // the lit rim
                }
                if (talus > 0.0f)
                {
                    rock = Mix(rock, 0xb8784c, talus);
                    // On scree the cliff lighting gives way, in proportion to talus, to noise plus
                    // a small share of the lit face.
                    light = light * (1.0f - talus) + (n - 0.5f) * 0.4f * talus + litFace * 0.1f - 0.04f;
                }
                return Shade(rock, light + (n - 0.5f) * 0.16f);
            });
    };
    s.ground = [] { return MakeGround({0xb8643a, 0x7a3a20, 0x5a2a18, 0x9a4a26, 5, 0.3f, 81}); };
    return s;
}

LandSet Jungle()
{
    LandSet s;
    s.file = "ulumbaro";
    s.mapSky = 0xa8c898;
    s.mapLand = 0x2a5a2a;
    s.sky = [](Raster& r)
    {
        FillGradient(r, {{{0.0f, 0x4a7a7a}, {0.5f, 0x9ac0a0}, {0.85f, 0xd0dcb0}, {1.0f, 0xe8e8c8}}});
        // Cloud covers more of the sky here (coverage 0.55), over rows 30 to 260.
        AddClouds(r, {14, 30, 260, 0.55f, 80, 0xf0f4e4, 0x8aa090, 0.8f, 2.0f});
    };
    s.far = [](Raster& r)
    {
        FillBelow(r, Crest(kLayerW, {91, 60, 40, 160, 5, 0.1f, 0}), 92, Distant(0x4a7a5a, 0xb8d0b0, 70));
        FillBelow(r, Crest(kLayerW, ridges::kJungleFar), 94, Distant(0x3a6a48, 0xa0c0a0, 60));
    };
    s.nearLayer = [](Raster& r)
    {
        const std::vector<float> crest = Crest(kLayerW, ridges::kJungleNear);
        PaintWrapped(
            r,
            [&](cairo_t* cr)
            {
                // A ruined stone temple among the trees.
                const double tx = 300;
                // The temple at column 300 sits 10 rows into the ground. It has four tiers 90, 70,
                // 50 and 30 wide and 16 rows tall, each with a pale ledge line, and a dark doorway
                // near the top.
                const double g = crest[300] + 10;
                for (int i = 0; i < 4; ++i)
                {
                    const double w = 90 - i * 20;
                    Fill(
                        cr, [&](cairo_t* c) { cairo_rectangle(c, tx - w / 2, g - 16 - i * 16, w, 16); },
                        Mix(0x6a6a58, 0x8a8a70, i / 4.0f));
                    Line(cr, tx - w / 2, g - 16 - i * 16, tx + w / 2, g - 16 - i * 16, 0xa8a88a, 1.0);
                }
                Fill(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, tx - 6, g - 58, 12, 14); }, 0x1a1a14);
                // One Rng feeds the palms and then the trees, so changing the palm count moves
                // every tree.
                Rng rng(96);
                for (int i = 0; i < 9; ++i)
                {
                    const double x = rng.Range(0, kLayerW);
                    Palm(cr, x, crest[static_cast<size_t>(x)] + 8, rng.Range(50, 80), 0x2a5a22, 0x4a3a22,
                         rng.Range(-18, 18));
                }
                for (int i = 0; i < 26; ++i)
                {
                    const double x = rng.Range(0, kLayerW);
                    // Trees are drawn after the palms and overlap them; their bases sit 14 rows
                    // down.
                    RoundTree(cr, x, crest[static_cast<size_t>(x)] + 14, rng.Range(30, 56), 0x2e6a2a,
                              0x3a2a1a);
                }
            });
        const auto canopy = TerraceLines(crest, 98, 3, 24, 8);
        FillBelow(r, crest, 97,
                  [&](int x, int y, float depth, float n)
                  {
                      return Shade(0x2a5a24, FaceLight(crest, x, depth, 45.0f) * 0.5f + (n - 0.5f) * 0.5f +
                                                 Terrace(canopy, x, y, 0.08f, 0.22f) -
                                                 std::min(0.2f, depth * 0.002f));
                  });
    };
    s.ground = []
    {
        // The extra painter draws 40 tufts. Each is five blades fanning from one point, the middle
        // blade 7 rows tall and the outer ones 5.
        return MakeGround({0x4a5a22, 0x3a2a18, 0x2a1a10, 0x3a7a2a, 9, 0.4f, 101},
                          [](Raster& r)
                          {
                              PaintWrapped(r,
                                           [](cairo_t* cr)
                                           {
                                               Rng rng(102);
                                               for (int i = 0; i < 40; ++i)
                                               {
                                                   const double x = rng.Range(0, kGroundW);
                                                   const double y = rng.Range(14, 34);
                                                   for (int k = -2; k <= 2; ++k)
                                                   {
                                                       Line(cr, x, y, x + k * 3, y - 7 + std::abs(k),
                                                            0x3a6a22, 1.4, 0.9);
                                                   }
                                               }
                                           });
                          });
    };
    return s;
}

LandSet Snow()
{
    LandSet s;
    s.file = "vostrakhal";
    s.mapSky = 0xa8c4e4;
    s.mapLand = 0xe0e8f0;
    s.sky = [](Raster& r)
    {
        FillGradient(r, {{{0.0f, 0x5a86c0}, {0.5f, 0x9ab8dc}, {0.85f, 0xd4e2f0}, {1.0f, 0xf0f4fa}}});
        AddClouds(r, {15, 20, 220, 0.45f, 80, 0xffffff, 0xa8b8d8, 0.9f, 2.6f});
    };
    s.far = [](Raster& r)
    {
        // kSnowFar has sharpness 0.75, for jagged peaks.
        const std::vector<float> crest = Crest(kLayerW, ridges::kSnowFar);
        FillBelow(r, crest, 112,
                  [&](int x, int, float depth, float n)
                  {
                      // Snow caps above a line that wanders; the lit faces face left.
                      const float slope = FaceLight(crest, x, depth, 45.0f);
                      // The snow line wanders between 18 and 38 rows under the crest with the
                      // noise.
                      const bool snow = depth < 18 + n * 20;
                      const uint32_t base = snow ? 0xe8f0fa : 0x7a8aa8;
                      // The result is 75% shaded rock or snow and 25% a flat pale haze.
                      return Lerp(Col(0xc8d8ec), Shade(base, slope * 0.9f + (n - 0.5f) * 0.2f), 0.75f);
                  });
    };
    s.nearLayer = [](Raster& r)
    {
        const std::vector<float> crest = Crest(kLayerW, ridges::kSnowNear);
        PaintWrapped(r,
                     [&](cairo_t* cr)
                     {
                         // 40 snow-capped pines, seeded inside the lambda so every wrapped pass is
                         // identical.
                         Rng rng(122);
                         for (int i = 0; i < 40; ++i)
                         {
                             const double x = rng.Range(0, kLayerW);
                             Pine(cr, x, crest[static_cast<size_t>(x)] + 10, rng.Range(30, 62), 0x1e4a44,
                                  true);
                         }
                     });
        const auto drifts = TerraceLines(crest, 124, 3, 24, 7);
        FillBelow(r, crest, 123,
                  [&](int x, int y, float depth, float n)
                  {
                      return Shade(0xdce6f2, FaceLight(crest, x, depth, 45.0f) * 0.5f + (n - 0.5f) * 0.12f +
                                                 Terrace(drifts, x, y, 0.07f, 0.2f) -
                                                 std::min(0.2f, depth * 0.002f));
                  });
    };
    s.ground = []
    {
        // The extra painter adds ten pale streaks of ice between rows 30 and 55.
        return MakeGround({0xe4ecf4, 0xb8c8dc, 0x9aaac0, 0xffffff, 5, 0.15f, 131},
                          [](Raster& r)
                          {
                              PaintWrapped(
                                  r,
                                  [](cairo_t* cr)
                                  {
                                      Rng rng(132);
                                      for (int i = 0; i < 10; ++i)
                                      {
                                          const double x = rng.Range(0, kGroundW);
                                          Fill(
                                              cr,
                                              [&](cairo_t* c)
                                              { Ellipse(c, x, rng.Range(30, 55), rng.Range(14, 30), 2.5); },
                                              0xa8d0f0, 0.6);
                                      }
                                  });
                          });
    };
    return s;
}

LandSet Night()
{
    LandSet s;
    s.file = "nyxomira";
    s.mapSky = 0x142048;
    s.mapLand = 0x1a2430;
    s.sky = [](Raster& r)
    {
        FillGradient(r, {{{0.0f, 0x03050f}, {0.5f, 0x0c1430}, {0.85f, 0x1c2a54}, {1.0f, 0x2a3a66}}});
        // Stars are drawn before the clouds, which then cover some of them: 420 stars in rows 0 to
        // 299.
        AddStars(r, 141, 420, 300);
        AddClouds(r, {142, 60, 260, 0.35f, 80, 0x4a5a8a, 0x141a30, 0.8f, 4.0f});
        // A cool glow centred at (240, 200).
        AddHaze(r, 240, 200, 180, {0.4f, 0.5f, 0.8f, 0.25f});
    };
    s.far = [](Raster& r)
    {
        const std::vector<float> crest = Crest(kLayerW, ridges::kNightFar);
        FillBelow(r, crest, 152,
                  [&](int x, int, float depth, float n)
                  {
                      // A lit rim along the top 2.5 rows of the ridge.
                      const float rim = depth < 2.5f ? 0.35f : 0.0f;
                      return Shade(0x141c34,
                                   rim + FaceLight(crest, x, depth, 45.0f) * 0.3f + (n - 0.5f) * 0.15f);
                  });
    };
    s.nearLayer = [](Raster& r)
    {
        const std::vector<float> crest = Crest(kLayerW, ridges::kNightNear);
        PaintWrapped(r,
                     [&](cairo_t* cr)
                     {
                         // One Rng feeds nine dead trees and then 160 grass blades, in that order.
                         Rng rng(162);
                         for (int i = 0; i < 9; ++i)
                         {
                             const double x = rng.Range(0, kLayerW);
                             // Seeds 163 to 171 give each tree its own shape, the same in every
                             // wrapped pass.
                             DeadTree(cr, x, crest[static_cast<size_t>(x)] + 4, rng.Range(50, 90), 0x0a0e18,
                                      163 + i);
                         }
                         for (int i = 0; i < 160; ++i)
                         {
                             const double x = rng.Range(0, kLayerW);
                             const double g = crest[static_cast<size_t>(x)] + 4;
                             // Grass blades 6 to 18 rows tall, leaning up to 3 columns either way.
                             Line(cr, x, g, x + rng.Range(-3, 3), g - rng.Range(6, 18), 0x0e1420, 1.2);
                         }
                     });
        // The marsh: dark peat with tussocks, and between them still pools, long and flat in
        // perspective with soft banks, mirroring the night sky (paler towards their far bank)
        // with a few faint ripple lines. Reed beds stand along the banks and a low mist lies
        // over the water.
        const Noise pools(165);
        const Noise ripples(166);
        FillBelow(r, crest, 164,
                  [&](int x, int y, float depth, float n)
                  {
                      // far is 1 at the crest and 0 from 80 rows down.
                      const float far = std::clamp(1.0f - depth / 80.0f, 0.0f, 1.0f);
                      // Dividing x by 48 but y only by 7 makes the pool shapes long and flat.
                      const float p = pools.Fractal(x / 48.0f, y / 7.0f, 3, kLayerW / 48);
                      // Water appears where the pool noise passes 0.56 (full at 0.61), and only
                      // from 6 rows under the crest (full from 12).
                      const float water = std::clamp((p - 0.56f) / 0.05f, 0.0f, 1.0f) *
                                          std::clamp((depth - 6.0f) / 6.0f, 0.0f, 1.0f);
                      // The peat darkens toward the front, and by a further 0.05 where the pool
                      // noise is 0.5 or less.
                      const Rgba peat = Shade(Mix(0x121a26, 0x0a0e16, 1.0f - far),
                                              (n - 0.5f) * 0.28f + (p > 0.5f ? 0.0f : -0.05f));
                      if (water <= 0.0f)
                      {
                          return peat;
                      }
                      // The far bank of a pool mirrors the sky near the horizon: paler there.
                      const float above = pools.Fractal(x / 48.0f, (y - 3) / 7.0f, 3, kLayerW / 48);
                      const float farBank = std::clamp((0.58f - above) * 12.0f, 0.0f, 1.0f);
                      // Thin ripple lines appear where a vertically squeezed noise passes 0.66,
                      // full at 0.86.
                      const float ripple = std::clamp(
                          (ripples.Fractal(x / 40.0f, y / 1.6f, 2, kLayerW / 40) - 0.66f) * 5.0f, 0.0f, 1.0f);
                      const Rgba mirror = Shade(Mix(0x101830, 0x28396a, farBank * 0.45f + far * 0.35f),
                                                ripple * 0.22f + (n - 0.5f) * 0.05f);
                      return Lerp(peat, mirror, water);
                  });
        PaintWrapped(r,
                     [&](cairo_t* cr)
                     {
                         // Reed beds: clumps of stalks, some with cattail heads, leaning a little.
                         Rng rng(167);
                         // 34 reed clumps of 5 to 11 stalks each, drawn from an Rng seeded inside
                         // the lambda.
                         for (int clump = 0; clump < 34; ++clump)
                         {
                             const double cx = rng.Range(0, kLayerW);
                             // Each clump stands 8 to 70 rows under the crest.
                             const double g = crest[static_cast<size_t>(cx)] + rng.Range(8, 70);
                             const double lean = rng.Range(-0.25, 0.25);
                             const int stalks = rng.Int(5, 11);
                             // The scale follows the clump's row: 0.6 at row 170 (kNightNear's
                             // base) and 1.2 at row 250.
                             const double scale = 0.6 + (g - 170) / 80.0 * 0.6;
                             for (int i = 0; i < stalks; ++i)
                             {
                                 const double x = cx + rng.Range(-7, 7) * scale;
                                 const double h = rng.Range(10, 24) * scale;
                                 const double tipX = x + (lean + rng.Range(-0.15, 0.15)) * h;
                                 Line(cr, x, g, tipX, g - h, 0x070a10, 1.1);
                                 // A quarter of the stalks get a cattail head at the tip.
                                 if (rng.Real() < 0.25)
                                 {
                                     Fill(
                                         cr, [&](cairo_t* c) { Ellipse(c, tipX, g - h + 2.5, 1.3, 3.0); },
                                         0x0a0c10);
                                 }
                             }
                         }
                     });
        // Mist over the marsh: thickest low over the far pools, in slow drifts.
        const Noise mist(168);
        // A separate pass over the marsh and reeds adds only tinted alpha. The mist lies in a band
        // centred 18 rows under the crest and about 16 rows wide, at most 0.25 opaque, reached
        // where the drift noise gets to 0.77.
        FillBelow(r, crest, 169,
                  [&](int x, int y, float depth, float)
                  {
                      const float drift = mist.Fractal(x / 80.0f, y / 20.0f, 3, kLayerW / 80);
                      const float band = std::exp(-std::pow((depth - 18.0f) / 16.0f, 2.0f));
                      return Col(0x6a7aa8, std::clamp((drift - 0.35f) * 0.6f, 0.0f, 0.25f) * band);
                  });
    };
    s.ground = [] { return MakeGround({0x1e2630, 0x0e1216, 0x3a4a6a, 0x0e1620, 6, 0.45f, 171}); };
    return s;
}

LandSet City()
{
    LandSet s;
    s.file = "brennholt";
    s.mapSky = 0x8a8080;
    s.mapLand = 0x4a4a50;
    s.sky = [](Raster& r)
    {
        FillGradient(r, {{{0.0f, 0x3a3c44}, {0.5f, 0x6a6668}, {0.85f, 0xa08a7a}, {1.0f, 0xc8a080}}});
        // Heavy cloud (coverage 0.65) over rows 10 to 300.
        AddClouds(r, {181, 10, 300, 0.65f, 80, 0x9a9494, 0x3a3a40, 0.9f, 2.2f});
        // A warm glow low in the sky at (480, 360).
        AddHaze(r, 480, 360, 200, {1.0f, 0.5f, 0.2f, 0.35f});
    };
    s.far = [](Raster& r)
    {
        PaintWrapped(
            r,
            [](cairo_t* cr)
            {
                Rng rng(191);
                // Buildings are laid left to right from column 0 until x reaches 960. They are 20
                // to 46 wide with 0 to 6 columns between them, stand on row 240 (the layer's
                // bottom), are ruined 30% of the time, and show windows at half strength. The last
                // one may overhang 960, and the wrapped passes repeat it over the first ones.
                for (double x = 0; x < kLayerW;)
                {
                    const double w = rng.Range(20, 46);
                    Building(cr, x, 240, w, rng.Range(50, 140), 0x4a4a56, 0xe0b060, rng.Real() < 0.3,
                             192 + static_cast<uint64_t>(x), 0.5);
                    x += w + rng.Range(0, 6);
                }
                // Smoke columns.
                for (int i = 0; i < 4; ++i)
                {
                    // Four smoke columns, each of ten ellipses that rise 12 rows and drift 6
                    // columns right per step, growing as they go, with a fire glow at the base.
                    const double x = rng.Range(0, kLayerW);
                    for (int k = 0; k < 10; ++k)
                    {
                        Fill(
                            cr, [&](cairo_t* c) { Ellipse(c, x + k * 6, 110 - k * 12, 10 + k * 2, 8 + k); },
                            0x2a2a2e, 0.25);
                    }
                    Glow(cr, x, 118, 16, 0xff7020, 0.6);
                }
            });
        // Haze over the skyline.
        for (Raster::Px& p : r.Pixels())
        {
            // Moves the colour 25% toward the haze colour, weighted by alpha, so fully transparent
            // pixels gain no colour. Alpha is unchanged.
            const Rgba h = Col(0x9a8a80);
            p.r = p.r * 0.75f + h.r * 0.25f * p.a;
            p.g = p.g * 0.75f + h.g * 0.25f * p.a;
            p.b = p.b * 0.75f + h.b * 0.25f * p.a;
        }
    };
    s.nearLayer = [](Raster& r)
    {
        PaintWrapped(
            r,
            [](cairo_t* cr)
            {
                Rng rng(201);
                // Rubble along the street behind the kerb, under the ground strip's ragged edge.
                Fill(
                    cr, [](cairo_t* c) { cairo_rectangle(c, 0, kNearH - 26, kLayerW, 26); }, 0x3a3634);
                // Ruined buildings 40 to 90 wide and 60 to 150 tall, with gaps of 10 to 60,
                // standing on the layer's bottom row and each carrying a girder.
                for (double x = 0; x < kLayerW;)
                {
                    const double w = rng.Range(40, 90);
                    const double h = rng.Range(60, 150);
                    Building(cr, x, kNearH, w, h, Mix(0x5a5048, 0x6a6a6a, static_cast<float>(rng.Real())),
                             0x1a1a1e, true, 202 + static_cast<uint64_t>(x));
                    // Bent girders sticking out of the broken tops.
                    Line(cr, x + w * 0.3, kNearH - h * 0.6, x + w * 0.4, kNearH - h * 0.95, 0x2a2622, 2.0);
                    x += w + rng.Range(10, 60);
                }
                for (int i = 0; i < 6; ++i)
                {
                    // Six fire glows scattered through rows 120 to 220.
                    Glow(cr, rng.Range(0, kLayerW), rng.Range(120, 220), 10, 0xff6a20, 0.5);
                }
            });
    };
    s.ground = []
    {
        return MakeGround(
            {0x4a4a4c, 0x2a2a2c, 0x6a6460, 0x5a5248, 7, 0.3f, 211},
            [](Raster& r)
            {
                PaintWrapped(
                    r,
                    [](cairo_t* cr)
                    {
                        // Kerb and lane marks.
                        Fill(
                            cr, [](cairo_t* c) { cairo_rectangle(c, 0, 12, kGroundW, 3); }, 0x8a8880);
                        // Lane dashes every 80 columns, eight across the 640 width, in rows 49 to
                        // 51.
                        for (int x = 0; x < kGroundW; x += 80)
                        {
                            Fill(
                                cr, [&](cairo_t* c) { cairo_rectangle(c, x, 49, 40, 3); }, 0xd8c040, 0.7);
                        }
                        // 12 dark cracks across the road.
                        Rng rng(212);
                        for (int i = 0; i < 12; ++i)
                        {
                            const double x = rng.Range(0, kGroundW);
                            Line(cr, x, rng.Range(18, 40), x + rng.Range(-20, 20), rng.Range(30, 58),
                                 0x1a1a1c, 1.0, 0.7);
                        }
                    });
            });
    };
    return s;
}

LandSet Dunes()
{
    LandSet s;
    s.file = "zahrazin";
    s.mapSky = 0x9ac4e0;
    s.mapLand = 0xd0a060;
    s.sky = [](Raster& r)
    {
        FillGradient(r, {{{0.0f, 0x3a7ac8}, {0.5f, 0x8ab8dc}, {0.85f, 0xd8dcd0}, {1.0f, 0xf4e4c4}}});
        // Sparse (coverage 0.2), strongly flattened clouds in rows 30 to 160.
        AddClouds(r, {221, 30, 160, 0.2f, 80, 0xffffff, 0xc0c8d8, 0.7f, 5.0f});
        AddHaze(r, 420, 90, 160, {1.0f, 1.0f, 0.9f, 0.55f});
    };
    // A single far ridge under a bright haze.
    s.far = [](Raster& r)
    { FillBelow(r, Crest(kLayerW, ridges::kDunesFar), 232, Distant(0xd8b080, 0xf0dcc0, 40)); };
    s.nearLayer = [](Raster& r)
    {
        const std::vector<float> crest = Crest(kLayerW, ridges::kDunesNear);
        FillBelow(r, crest, 242,
                  [&](int x, int y, float depth, float n)
                  {
                      // Sun from the left: windward faces bright, lee faces in shadow; fine ripples.
                      const float slope = FaceLight(crest, x, depth, 45.0f);
                      // Diagonal ripples of ±0.04, their phase shifted by the noise.
                      const float ripple = std::sin(x * 0.25f + y * 0.9f + n * 3.0f) * 0.04f;
                      // The slope's sign picks +0.22 or -0.18, scaled by 3 * |slope| up to 1: a
                      // slope of 0.1 gives 0.066.
                      return Shade(0xd09a58,
                                   (slope > 0 ? 0.22f : -0.18f) * std::min(1.0f, std::abs(slope) * 3.0f) +
                                       ripple - std::min(0.25f, depth * 0.002f));
                  });
        PaintWrapped(r,
                     [&](cairo_t* cr)
                     {
                         // A distant oasis and a fuel depot.
                         for (double x : {180.0, 196.0, 212.0})
                         {
                             // Three palms 16 columns apart, around column 196.
                             Palm(cr, x, crest[static_cast<size_t>(x)] + 6, 34, 0x3a6a2a, 0x6a4a2a, 6);
                         }
                         // Three tanks 22 wide, spaced 26 apart from column 640, sunk 8 rows into
                         // the sand.
                         const double dx = 640;
                         const double g = crest[640] + 8;
                         for (int i = 0; i < 3; ++i)
                         {
                             Tube(
                                 cr, [&](cairo_t* c) { RoundRect(c, dx + i * 26, g - 20, 22, 20, 4); },
                                 0xb0a898, 0.8);
                         }
                     });
    };
    s.ground = [] { return MakeGround({0xdcb474, 0xb08448, 0x9a7040, 0xe8c888, 3, 0.2f, 251}); };
    return s;
}

LandSet Volcanic()
{
    LandSet s;
    s.file = "pyrokhan";
    s.mapSky = 0x8a3a1a;
    s.mapLand = 0x2a1e1a;
    s.sky = [](Raster& r)
    {
        FillGradient(r, {{{0.0f, 0x160808}, {0.45f, 0x4a1a10}, {0.8f, 0x9a3a14}, {1.0f, 0xd86a20}}});
        AddClouds(r, {261, 10, 280, 0.6f, 80, 0x8a4a30, 0x1e1010, 0.9f, 2.0f});
        AddHaze(r, 600, 400, 260, {1.0f, 0.45f, 0.1f, 0.4f});
    };
    s.far = [](Raster& r)
    {
        // Two volcanoes with glowing craters and lava runs.
        std::vector<float> crest(kLayerW);
        // The crest is built by hand. Two cones centred at columns 240 and 720, 150 and 110 high,
        // fall to zero 260 and 200 columns away, measured round the width. Under them lie low
        // hills of 20 + 8 sin(0.05 x). The highest of the three wins, and the crest row is 220
        // minus that height.
        for (int x = 0; x < kLayerW; ++x)
        {
            const auto cone = [&](float cx, float h, float w)
            {
                float d = std::abs(x - cx);
                d = std::min(d, kLayerW - d);
                return std::max(0.0f, h - d * h / w);
            };
            // Capping the heights at 130 and 96 cuts flat crater tops. Cone a is capped within
            // about 35 columns of 240, so the crest there is row 90, where the crater glow sits.
            const float a = std::min(cone(240, 150, 260), 130.0f);
            const float b = std::min(cone(720, 110, 200), 96.0f);
            crest[static_cast<size_t>(x)] = 220.0f - std::max({a, b, 20.0f + 8.0f * std::sin(x * 0.05f)});
        }
        FillBelow(r, crest, 271,
                  [&](int x, int, float depth, float n)
                  {
                      // Raising the sine to the power 40 leaves thin spikes, bent by the noise, as
                      // lava runs. They fade to nothing 90 rows down.
                      const float lava = std::pow(std::max(0.0f, std::sin(x * 0.09f + n * 6.0f)), 40.0f) *
                                         std::max(0.0f, 1.0f - depth / 90.0f);
                      const Rgba rock =
                          Shade(0x2a1612, FaceLight(crest, x, depth, 45.0f) * 0.4f + (n - 0.5f) * 0.2f);
                      return Lerp(rock, Col(0xff7020), lava);
                  });
        PaintWrapped(
            r,
            [](cairo_t* cr)
            {
                // Glows at the crater tops (rows 92 and 126), and smoke from the left crater
                // drifting up and to the right.
                Glow(cr, 240, 92, 40, 0xff8030, 0.9);
                Glow(cr, 720, 126, 30, 0xff7020, 0.8);
                for (int k = 0; k < 8; ++k)
                {
                    Fill(
                        cr, [&](cairo_t* c) { Ellipse(c, 240 + k * 10, 80 - k * 11, 12 + k * 3, 8 + k * 2); },
                        0x2a1a16, 0.35);
                }
            });
    };
    s.nearLayer = [](Raster& r)
    {
        const std::vector<float> crest = Crest(kLayerW, ridges::kVolcanicNear);
        FillBelow(r, crest, 282,
                  [&](int x, int y, float depth, float n)
                  {
                      // Only noise within 1/30 of 0.5 lights up: n = 0.51 gives (1 - 0.3)^2 =
                      // 0.49. The cracks fade in over the first 20 rows.
                      const float crack = std::pow(std::max(0.0f, 1.0f - std::abs(n - 0.5f) * 30.0f), 2.0f);
                      const Rgba rock = Shade(0x1c1412, FaceLight(crest, x, depth, 45.0f) * 0.6f +
                                                            (depth < 2 ? 0.2f : 0) - y * 0.0005f);
                      return Lerp(rock, Col(0xff6a10), crack * std::min(1.0f, depth / 20.0f));
                  });
    };
    s.ground = []
    {
        return MakeGround({0x3a2a24, 0x1a1210, 0x4a3a34, 0x2a1a16, 5, 0.5f, 291},
                          [](Raster& r)
                          {
                              PaintWrapped(r,
                                           [](cairo_t* cr)
                                           {
                                               // Eight lava veins, each taking six steps of 6 to 14
                                               // columns to the right with up to 2 rows of wander.
                                               Rng rng(292);
                                               for (int i = 0; i < 8; ++i)
                                               {
                                                   double x = rng.Range(0, kGroundW);
                                                   double y = rng.Range(16, 56);
                                                   cairo_new_path(cr);
                                                   cairo_move_to(cr, x, y);
                                                   for (int k = 0; k < 6; ++k)
                                                   {
                                                       x += rng.Range(6, 14);
                                                       y += rng.Range(-2, 2);
                                                       cairo_line_to(cr, x, y);
                                                   }
                                                   Source(cr, 0xff6010, 0.9);
                                                   cairo_set_line_width(cr, 1.4);
                                                   cairo_stroke(cr);
                                               }
                                           });
                          });
    };
    return s;
}

LandSet Fortress()
{
    LandSet s;
    s.file = "gorgamoth";
    s.mapSky = 0x3a4050;
    s.mapLand = 0x3a3c44;
    s.sky = [](Raster& r)
    {
        FillGradient(r, {{{0.0f, 0x0e1018}, {0.45f, 0x262a38}, {0.8f, 0x4a4e5a}, {1.0f, 0x6a6470}}});
        AddClouds(r, {301, 0, 320, 0.7f, 80, 0x5a5e70, 0x14161e, 0.95f, 2.4f});
        AddHaze(r, 320, 420, 240, {0.7f, 0.15f, 0.1f, 0.35f});
    };
    s.far = [](Raster& r)
    {
        PaintWrapped(r,
                     [](cairo_t* cr)
                     {
                         // The citadel: spires and a long wall.
                         Fill(
                             cr, [](cairo_t* c) { cairo_rectangle(c, 0, 170, kLayerW, 70); }, 0x262a34);
                         // A wall band fills rows 170 to 240 under the spires.
                         Rng rng(311);
                         for (int i = 0; i < 14; ++i)
                         {
                             // 14 spires spread evenly, about 68.6 columns apart give or take 10.
                             // Each is 60 to 170 tall and 14 to 26 wide, with a point w tall, a
                             // lit left edge, a red glow at the tip and window slits every 14
                             // rows.
                             const double x = i * kLayerW / 14.0 + rng.Range(-10, 10);
                             const double h = rng.Range(60, 170);
                             const double w = rng.Range(14, 26);
                             Fill(
                                 cr,
                                 [&](cairo_t* c) {
                                     Poly(c, {x - w / 2, 240, x - w / 2, 240 - h, x, 240 - h - w, x + w / 2,
                                              240 - h, x + w / 2, 240});
                                 },
                                 0x22262e);
                             Line(cr, x - w / 2 + 0.5, 240, x - w / 2 + 0.5, 240 - h, 0x4a505e, 1.0);
                             Glow(cr, x, 240 - h - w + 4, 5, 0xff2010, 0.9);
                             for (double y = 240 - h + 8; y < 230; y += 14)
                             {
                                 Fill(
                                     cr, [&](cairo_t* c) { cairo_rectangle(c, x - 1.5, y, 3, 4); }, 0xd05020,
                                     0.6);
                             }
                         }
                         // Battlements every 12 columns, 80 across the width, in rows 164 to 169.
                         for (int x = 0; x < kLayerW; x += 12)
                         {
                             Fill(
                                 cr, [&](cairo_t* c) { cairo_rectangle(c, x, 164, 6, 6); }, 0x262a34);
                         }
                     });
    };
    s.nearLayer = [](Raster& r)
    {
        PaintWrapped(r,
                     [](cairo_t* cr)
                     {
                         // Draws a wall in rows 170 to 250, then seams, two pipes, six chimneys
                         // and small lights.
                         Rng rng(321);
                         // Industrial wall with pipes and chimneys.
                         Fill(
                             cr, [](cairo_t* c) { cairo_rectangle(c, 0, 170, kLayerW, 80); }, 0x3a3e46);
                         // Seams every 40 columns, each a dark line with a lighter one 2 columns
                         // to its right.
                         for (int x = 0; x < kLayerW; x += 40)
                         {
                             Line(cr, x, 170, x, kNearH, 0x2a2e34, 2.0);
                             Line(cr, x + 2, 170, x + 2, kNearH, 0x5a5e68, 1.0);
                         }
                         Tube(
                             cr, [](cairo_t* c) { cairo_rectangle(c, 0, 186, kLayerW, 10); }, 0x5a5048, 1.0);
                         Tube(
                             cr, [](cairo_t* c) { cairo_rectangle(c, 0, 204, kLayerW, 6); }, 0x4a4e56, 1.0);
                         for (int i = 0; i < 6; ++i)
                         {
                             // Chimneys about 160 columns apart and 60 to 120 tall, with red
                             // stripes every 20 rows and a glow at the top.
                             const double x = 60 + i * 160 + rng.Range(-20, 20);
                             const double h = rng.Range(60, 120);
                             Tube(
                                 cr, [&](cairo_t* c) { cairo_rectangle(c, x, 170 - h, 18, h); }, 0x4a4a50,
                                 1.2);
                             for (double y = 176 - h; y < 170; y += 20)
                             {
                                 Fill(
                                     cr, [&](cairo_t* c) { cairo_rectangle(c, x, y, 18, 4); }, 0xb02a1a, 0.8);
                             }
                             Glow(cr, x + 9, 170 - h - 2, 6, 0xff3010, 0.9);
                         }
                         // Small lights every 70 columns along row 178.
                         for (int x = 20; x < kLayerW; x += 70)
                         {
                             Glow(cr, x, 178, 4, 0xff2a10, 0.9);
                         }
                     });
    };
    s.ground = []
    {
        return MakeGround(
            {0x4a4c52, 0x2a2c30, 0x5a5c62, 0x3a3c42, 2, 0.2f, 331},
            [](Raster& r)
            {
                PaintWrapped(r,
                             [](cairo_t* cr)
                             {
                                 // Plates every 64 columns, each with a slanted seam and three
                                 // rivets following it.
                                 for (int x = 0; x < kGroundW; x += 64)
                                 {
                                     Line(cr, x, 4, x - 8, 60, 0x1a1c20, 1.2);
                                     for (double y : {12.0, 30.0, 50.0})
                                     {
                                         Fill(
                                             cr,
                                             [&](cairo_t* c) { Ellipse(c, x + 6 - y * 0.12, y, 1.2, 1.0); },
                                             0x8a8c92);
                                     }
                                 }
                                 // A long seam at row 22, and hazard stripes every 16 columns in
                                 // rows 4 to 10.
                                 Line(cr, 0, 22, kGroundW, 22, 0x1a1c20, 1.0);
                                 for (int x = 0; x < kGroundW; x += 16)
                                 {
                                     Fill(
                                         cr,
                                         [&](cairo_t* c) {
                                             Poly(c, {x + 0.0, 4, x + 8.0, 4, x + 2.0, 10, x - 6.0, 10});
                                         },
                                         0xd0a020);
                                 }
                             });
            });
    };
    return s;
}

LandSet Wasteland()
{
    LandSet s;
    s.file = "survival";
    // With map false, WriteSet saves no _map and the registration lists none; mapSky and mapLand
    // go unused.
    s.map = false;
    s.mapSky = 0x9a5a3a;
    s.mapLand = 0x6a4a3a;
    s.sky = [](Raster& r)
    {
        FillGradient(r, {{{0.0f, 0x2a1e30}, {0.45f, 0x6a3a3a}, {0.8f, 0xb8683a}, {1.0f, 0xe8a860}}});
        AddClouds(r, {341, 40, 260, 0.45f, 80, 0xe8906a, 0x3a2430, 0.85f, 3.5f});
        AddHaze(r, 160, 330, 200, {1.0f, 0.6f, 0.3f, 0.5f});
    };
    // One far ridge with flatten 0.7, for mesa tops.
    s.far = [](Raster& r)
    { FillBelow(r, Crest(kLayerW, ridges::kWasteFar), 352, Distant(0x5a3a34, 0xc08060, 50)); };
    s.nearLayer = [](Raster& r)
    {
        const std::vector<float> crest = Crest(kLayerW, ridges::kWasteNear);
        PaintWrapped(
            r,
            [&](cairo_t* cr)
            {
                // Six dead trees, then burnt tanks at columns 300 and 760 drawn over them.
                Rng rng(362);
                for (int i = 0; i < 6; ++i)
                {
                    const double x = rng.Range(0, kLayerW);
                    DeadTree(cr, x, crest[static_cast<size_t>(x)] + 4, rng.Range(40, 70), 0x2a1e1a, 363 + i);
                }
                // Wrecked tanks, burnt out.
                for (double x : {300.0, 760.0})
                {
                    // Each tank is a hull, an upper hull, a turret and a barrel raised up and to
                    // the right.
                    const double g = crest[static_cast<size_t>(x)] + 6;
                    Fill(
                        cr, [&](cairo_t* c) { RoundRect(c, x - 26, g - 10, 52, 10, 5); }, 0x241a16);
                    Fill(
                        cr,
                        [&](cairo_t* c) {
                            Poly(c, {x - 22, g - 10, x - 16, g - 20, x + 18, g - 20, x + 24, g - 10});
                        },
                        0x2e221c);
                    Fill(
                        cr, [&](cairo_t* c) { Ellipse(c, x - 2, g - 22, 12, 6); }, 0x2e221c);
                    Line(cr, x + 6, g - 24, x + 30, g - 34, 0x241a16, 3.0);
                }
            });
        const auto folds = TerraceLines(crest, 365, 2, 26, 6);
        FillBelow(r, crest, 364,
                  [&](int x, int y, float depth, float n)
                  {
                      return Shade(0x4a322a, FaceLight(crest, x, depth, 45.0f) * 0.5f + (n - 0.5f) * 0.3f +
                                                 Terrace(folds, x, y, 0.06f, 0.18f) -
                                                 std::min(0.2f, depth * 0.003f));
                  });
    };
    s.ground = []
    {
        return MakeGround({0x8a6a4a, 0x5a3e2a, 0x3a2a1e, 0x7a5a3a, 4, 0.3f, 371},
                          [](Raster& r)
                          {
                              PaintWrapped(r,
                                           [](cairo_t* cr)
                                           {
                                               // Cracked earth.
                                               Rng rng(372);
                                               // 30 cracks, each a random walk of four steps.
                                               for (int i = 0; i < 30; ++i)
                                               {
                                                   double x = rng.Range(0, kGroundW);
                                                   double y = rng.Range(10, 58);
                                                   cairo_new_path(cr);
                                                   cairo_move_to(cr, x, y);
                                                   for (int k = 0; k < 4; ++k)
                                                   {
                                                       x += rng.Range(-10, 10);
                                                       y += rng.Range(-1.5, 1.5);
                                                       cairo_line_to(cr, x, y);
                                                   }
                                                   Source(cr, 0x2a1a12, 0.7);
                                                   cairo_set_line_width(cr, 1.0);
                                                   cairo_stroke(cr);
                                               }
                                           });
                          });
    };
    return s;
}

// Runs once, during static initialisation. Each set is built here only to read its file stem and
// map flag for the picture names, which must match what WriteSet saves; the make callback builds
// the set again when it runs.
const bool registered = []
{
    const std::vector<LandSet (*)()> sets{Plains, Coast, Canyon,   Jungle,   Snow,     Night,
                                          City,   Dunes, Volcanic, Fortress, Wasteland};
    for (size_t i = 0; i < sets.size(); ++i)
    {
        const LandSet set = sets[i]();
        PictureSet pictures;
        pictures.generator = "battle_land_" + set.file;
        for (const char* part : {"_sky", "_bg2", "_bg", "_ground"})
        {
            pictures.names.push_back("backgrounds/" + set.file + part);
        }
        if (set.map)
        {
            pictures.names.push_back("backgrounds/" + set.file + "_map");
        }
        // The map seed comes from the set's place in the list, so reordering the list changes the
        // map of every set whose place changes.
        const uint64_t seed = 1000 + i;
        // Captures the function pointer and the seed by value, not the LandSet built above.
        pictures.make = [make = sets[i], seed](Context& ctx) { return WriteSet(ctx, make(), seed); };
        pictures.cost = 8;
        RegisterPictureSet(pictures);
    }
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
