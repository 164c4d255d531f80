// Fire, smoke, sparks, flashes and beams. Most of these are drawn additively by the battle, so
// their colour is their light; particles animate through their columns from birth to death.
//
// - "explosion" 20 x 1, 160 x 160 cels: the battle stretches each frame to the explosion's size.
// - "crater" 5 x 1, 48 x 20, drawn centred on the ground line.
// - "rock" is the one-pixel probe the laser and the map's hover test use (also crater debris).
// - "flakflash" column 0 is the burst that hits (its alpha is the hit area), 1..4 fade out.
// - "muzzleflash" is drawn at column life - 1: column 4 is the fresh flash.
// - "shieldzap" is in TankArt.cpp; "bolt" columns grow from the chain's tail (0) to its head (4).
#include "tools/assetgen/battle/Paint.h"
#include "tools/assetgen/battle/Pictures.h"
#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Rng.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen
{
namespace battle
{
namespace
{

// Builds the battle's effect pictures procedurally and registers each one by name when the program
// loads. Soft effects (smoke, flame, dust, mushroom clouds) come from Puff, which shades a noise
// field by distance from the centre. Hard-edged ones are painted with cairo through the Paint
// helpers. Clamp01, Heat and Smooth are the shared maths. Every picture is deterministic: each
// generator seeds its Rng or Noise with fixed numbers, often plus the frame or column, so
// rebuilding gives the same pixels. The registration at the end pairs each name with a builder;
// animated ones pass a per-cel function to Cels with the column count, row count and cel size.
float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Black body ramp: 0 dark red-brown, 0.5 orange, 0.8 yellow, 1 white.
Rgba Heat(float t)
{
    // Channels rise at different points of t: red saturates by t ≈ 0.39, green starts at 0.25 and
    // blue only above 0.7. For example, t = 0.5 gives (1, 0.425, 0), an orange, and t = 1 gives
    // (1, 1, 0.9).
    t = Clamp01(t);
    const float r = Clamp01(t * 2.2f + 0.15f);
    const float g = Clamp01((t - 0.25f) * 1.7f);
    const float b = Clamp01((t - 0.7f) * 3.0f);
    return {r, g, b, 1.0f};
}

// A round puff: heat and density from a noise field, centre (cx, cy) radius r.
Raster Puff(int w, int h, float r, uint64_t seed, const std::function<Rgba(float d, float n)>& shade,
            float noiseScale = 10.0f, float shiftY = 0.0f)
{
    // Pixels never written stay at the Raster's initial value, so the corners beyond 1.6 radii and
    // any pixel whose shade returns zero alpha are left untouched.
    Raster out(w, h);
    Noise noise(seed);
    const float cx = w / 2.0f;
    const float cy = h / 2.0f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // dx and dy are pixel-centre offsets measured in radii, so d = 1 is the nominal rim;
            // the 1.6 cutoff leaves room for shade to push the edge outwards with noise.
            const float dx = (x + 0.5f - cx) / r;
            const float dy = (y + 0.5f - cy) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.6f)
            {
                continue;
            }
            // The noise is sampled in pixel coordinates divided by noiseScale: a larger scale
            // gives bigger, smoother lumps. shiftY moves the field vertically without moving the
            // puff.
            const float n = noise.Fractal(x / noiseScale, (y + shiftY) / noiseScale, 3);
            const Rgba c = shade(d, n);
            if (c.a > 0.0f)
            {
                out.Set(x, y, {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)});
            }
        }
    }
    return out;
}

float Smooth(float edge0, float edge1, float x)
{
    // Hermite smoothstep. If edge0 is greater than edge1 the ramp is reversed: Smooth(0.98, 0.7,
    // d) is 1 inside 0.7 and 0 beyond 0.98. Worked: Smooth(0, 1, 0.25) gives t = 0.25 and 0.0625 ×
    // 2.5 = 0.156.
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// The battle's most frequent effect, 20 frames played in half a second and stretched to the
// explosion's size (160 x 160 at a boss's death, 300 x 200 at the tank's). In order: a white
// flash with rays (frames 0..3); eleven fireball billows born one after another, each swelling,
// rising, cooling from white through orange to red and churning as it goes, so the outline
// changes from frame to frame; debris flung out on arcs with glowing trails; dark smoke that
// takes over as the fire cools and thins away by the last frame. The colour is the light
// (the battle may add it), the alpha the cover (or blend it); everything stays inside the cel.
Raster ExplosionCel(int frame)
{
    constexpr int kSize = 160;
    constexpr float kUnit = 80.0f; // pixels per unit: the cel's half width
    // t runs from 0 at frame 0 to 1 at frame 19, and it is the only input that changes between
    // frames.
    const float t = frame / 19.0f;

    struct Billow
    {
        float birth, angle, start, drift, rise, radius, heat;
        float seed;
    };
    // The fixed seed makes every frame rebuild the same eleven billows, so they stay coherent
    // across the animation. Billow 0 skips three draws through the ternaries, so reordering or
    // adding a draw reshuffles all later billows.
    Rng rng(1001);
    std::vector<Billow> billows;
    for (int i = 0; i < 11; ++i)
    {
        Billow b;
        b.birth = i == 0 ? 0.0f : static_cast<float>(rng.Range(0.0, 0.3));
        b.angle = static_cast<float>(rng.Range(0, 2 * kPi));
        b.start = i == 0 ? 0.0f : static_cast<float>(rng.Range(0.08, 0.3));
        b.drift = static_cast<float>(rng.Range(0.1, 0.22));
        b.rise = static_cast<float>(rng.Range(0.1, 0.3));
        b.radius = static_cast<float>(i == 0 ? 0.5 : rng.Range(0.3, 0.42));
        b.heat = static_cast<float>(rng.Range(0.85, 1.15));
        b.seed = static_cast<float>(rng.Range(0, 50));
        billows.push_back(b);
    }
    const Noise noise(2002);
    const Noise detail(2003);

    Raster out(kSize, kSize);
    // The flash starts at 1 and falls as (1 - t/0.2)^1.5: 0.35 at t = 0.1 and about 0.1 at frame 3
    // (t ≈ 0.158). It is zero from frame 4 on.
    const float flash = t < 0.2f ? std::pow(1.0f - t / 0.2f, 1.5f) : 0.0f;
    // smokeFade stays 1 until t = 0.62 and falls smoothly to 0 at the last frame, which is what
    // thins the smoke away.
    const float smokeFade = 1.0f - Smooth(0.62f, 1.0f, t);
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            // px and py are in units of the half width, with (0, 0) at the cel's centre; positive
            // py is downwards.
            const float px = (x + 0.5f - kSize / 2.0f) / kUnit;
            const float py = (y + 0.5f - kSize / 2.0f) / kUnit;
            const float fromCentre = std::sqrt(px * px + py * py);
            const float room = Smooth(0.98f, 0.7f, fromCentre); // thins out before the cel's edge
            float cover = 0.0f;                                 // 1 - product of (1 - billow density)
            float hottest = 0.0f;                               // temperature of the hottest billow here
            float smoky = 0.0f;
            for (const Billow& b : billows)
            {
                // Billows not yet born contribute nothing, so they appear one after another as t
                // passes each birth.
                const float age = t - b.birth;
                if (age <= 0.0f)
                {
                    continue;
                }
                // The radius swells quickly and then keeps creeping: at age 0.1 it is 0.593 × 0.82
                // ≈ 0.49 of b.radius, and near 0.96 of it by age 0.5.
                const float r = b.radius * (1.0f - std::exp(-age * 9.0f)) * (0.8f + 0.2f * age);
                // The centre eases out from start by up to drift along the billow's angle. The 0.8
                // below flattens the spread vertically, and subtracting rise × age lifts the
                // billow as it ages.
                const float reach = b.start + b.drift * (1.0f - std::exp(-age * 3.0f));
                const float cx = std::cos(b.angle) * reach;
                const float cy = std::sin(b.angle) * reach * 0.8f - b.rise * age;
                const float dx = px - cx;
                const float dy = py - cy;
                // Churn: the billow's surface boils with a noise field that flows as it ages.
                const float n = noise.Fractal((dx * 3.4f + b.seed) + age * 2.6f, dy * 3.4f - age * 3.2f, 4);
                // q is the distance in billow radii, displaced by up to ±0.55 by the churn noise,
                // so the outline is ragged. The max keeps a newborn billow's tiny radius from
                // dividing by zero.
                const float q = std::sqrt(dx * dx + dy * dy) / std::max(0.01f, r) - (n - 0.5f) * 1.1f;
                // Density is 1 where q is at most 0.7 and 0 from q = 1 outwards.
                const float density = Smooth(1.0f, 0.7f, q);
                if (density <= 0.0f)
                {
                    continue;
                }
                // Temperature decays with age (e^-1.7 ≈ 0.18 at age 0.5) and is hotter towards the
                // billow's middle, where q is small.
                const float temperature = b.heat * std::exp(-age * 3.4f) * (1.15f - 0.45f * q);
                // Billows combine like stacked translucent layers: two billows of density 0.5 give
                // a cover of 0.75, never above 1.
                cover = 1.0f - (1.0f - cover) * (1.0f - density);
                hottest = std::max(hottest, temperature * density);
                // Smokiness grows with age from 0.15 to 0.6, so only older billows can turn into
                // smoke.
                smoky = std::max(smoky, density * Smooth(0.15f, 0.6f, age));
            }
            // room is applied after all billows are combined, so the whole fireball fades out
            // before the cel's edge whatever the billows do.
            cover *= room;
            // The flash: a white core and a glow over everything in the first frames.
            const float core = flash * Smooth(0.55f + t * 1.5f, 0.0f, fromCentre);
            hottest = std::max(hottest, core * 1.2f);
            cover = std::max(cover, core * room);
            // Nearly transparent pixels are skipped and keep the Raster's initial value.
            if (cover <= 0.002f)
            {
                continue;
            }
            // A second, finer noise moves with t to add flicker to the temperature and to the
            // smoke's shade.
            const float grain = detail.Fractal(x / 5.0f + t * 9.0f, y / 5.0f, 2);
            const float temp = Clamp01(hottest * (0.85f + 0.3f * grain));
            Rgba fire = Heat(temp);
            // Where the fire has cooled the billow is smoke: dark grey, lit a little from above.
            const float smoke = Smooth(0.55f, 0.2f, temp) * Clamp01(smoky * 1.5f + 0.3f);
            // The grey darkens by up to 30% over the animation and is lifted by up to 0.1 above
            // the centre.
            const float grey = (0.22f + 0.2f * grain) * (1.0f - 0.3f * t) + Clamp01(-py) * 0.1f;
            // Only the smoke fraction thins with smokeFade. Worked: where smoke = 1 at t = 1 the
            // alpha is 0, while fire with smoke = 0 keeps its full cover.
            const float alpha = cover * (smoke > 0.0f ? (1.0f - smoke) + smoke * 0.85f * smokeFade : 1.0f);
            // The grey is tinted slightly warm (green × 0.9, blue × 0.8) where it blends over the
            // fire colour.
            Rgba c{fire.r * (1 - smoke) + grey * smoke, fire.g * (1 - smoke) + grey * 0.9f * smoke,
                   fire.b * (1 - smoke) + grey * 0.8f * smoke, alpha};
            out.Set(x, y, {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)});
        }
    }

    // Rays of the flash and the debris, drawn over the fire.
    Rng pieces(1004);
    const Raster over =
        Paint(kSize, kSize,
              [&](cairo_t* cr)
              {
                  cairo_translate(cr, kSize / 2.0, kSize / 2.0);
                  if (flash > 0.0f)
                  {
                      for (int i = 0; i < 7; ++i)
                      {
                          const double a = i * 2 * kPi / 7 + 0.3;
                          // i % 3 gives base lengths of 30, 43 and 56 pixels, scaled by 0.6 + 3t:
                          // about 18 to 34 at frame 0 and 32 to 60 at frame 3.
                          const double len = (30 + 26 * (i % 3) / 2.0) * (0.6 + t * 3);
                          cairo_save(cr);
                          cairo_rotate(cr, a);
                          cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, len, 0);
                          cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.9 * flash);
                          cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.4, 0);
                          cairo_set_source(cr, p);
                          // Each ray is a thin triangle, 4.4 pixels wide at the centre and
                          // narrowing to a point at len, with a gradient fading to transparent at
                          // the tip.
                          cairo_move_to(cr, 0, -2.2);
                          cairo_line_to(cr, len, 0);
                          cairo_line_to(cr, 0, 2.2);
                          cairo_close_path(cr);
                          cairo_fill(cr);
                          cairo_pattern_destroy(p);
                          cairo_restore(cr);
                      }
                  }
                  for (int i = 0; i < 14; ++i)
                  {
                      const double a = pieces.Range(0, 2 * kPi);
                      const double speed = pieces.Range(0.55, 0.8) * kUnit;
                      const double size = pieces.Range(1.6, 3.4);
                      const double spin = pieces.Range(-9, 9);
                      const double life = pieces.Range(0.55, 0.85);
                      if (t > life || t < 0.08)
                      {
                          continue; // flung out of the flash from the third frame on
                      }
                      // Out on an arc, slowed by the air and pulled down; never past 70 pixels.
                      const double travel = speed * (1 - std::exp(-t * 3.2)) / (1 - std::exp(-3.2));
                      const double x = std::cos(a) * travel;
                      // 30 t² pixels of drop give the downward pull, up to 30 at the last frame.
                      const double y = std::sin(a) * travel * 0.85 + 30 * t * t;
                      const double d = std::hypot(x, y);
                      // keep scales the position back onto a 66-pixel radius, so pieces and trail
                      // heads stay inside the 80-pixel half cel.
                      const double keep = d > 66 ? 66 / d : 1.0;
                      // fadeOut goes from 1 to 0 as t reaches the piece's life, so a piece
                      // vanishes before its skip test removes it.
                      const double fadeOut = 1.0 - std::pow(t / life, 3);
                      // Its glowing trail, then the piece itself, tumbling.
                      const double tx = x * keep - std::cos(a) * 9 * (1 - t);
                      const double ty = y * keep - std::sin(a) * 9 * (1 - t);
                      Line(cr, tx, ty, x * keep, y * keep, 0xffa030, 1.2, 0.85 * fadeOut * (1 - t));
                      cairo_save(cr);
                      cairo_translate(cr, x * keep, y * keep);
                      cairo_rotate(cr, spin * t);
                      Fill(
                          cr,
                          [&](cairo_t* c) {
                              // The list is four x, y pairs, an irregular quadrilateral scaled by
                              // size.
                              Poly(c, {-size, -size * 0.4, size * 0.3, -size * 0.8, size, size * 0.3,
                                       -size * 0.4, size * 0.7});
                          },
                          0x2a2420, fadeOut);
                      cairo_restore(cr);
                  }
              });
    // The painted rays and debris are composited over the noise-built fireball at the cel's
    // origin.
    DrawOver(out, over, 0, 0);
    return out;
}

Raster SparkCel(int frame)
{
    // Over the 10 cels t runs from 0 to 1, the radius shrinks from 5.5 to 2.5 and the core colour
    // cools from pale yellow to orange.
    const float t = frame / 9.0f;
    const double r = 5.5 - t * 3.0;
    const uint32_t core = Mix(0xfff6c8, 0xff6a10, t);
    return Paint(
        12, 12,
        [&](cairo_t* cr)
        {
            Glow(cr, 6, 6, r + 1.5, Mix(0xffb040, 0x801000, t), 0.8 * (1 - t * 0.5));
            Fill(
                cr, [&](cairo_t* c) { Ellipse(c, 6, 6, std::max(0.6, r * 0.45), std::max(0.6, r * 0.45)); },
                core, 1.0 - t * 0.4);
        });
}

Raster Smoke()
{
    return Puff(
        32, 32, 14.0f, 3003,
        [](float d, float n)
        {
            // Alpha peaks at 0.55 in the middle (d = 0, n = 0.5 gives 1.4 clamped to 1, times
            // 0.55). It reaches 0 near one radius, pushed in or out by ±0.3 of noise.
            const float a = Clamp01((1.0f - d + (n - 0.5f) * 0.6f) * 1.4f) * 0.55f;
            const float g = 0.38f + n * 0.2f;
            return Rgba{g * 1.05f, g, g * 0.9f, a};
        },
        6.0f);
}

Raster FlameCel(int frame)
{
    // The radius grows from 7 to 14 pixels over 20 cels. The seed changes with the frame, so each
    // cel has a new noise pattern and the flame flickers instead of flowing.
    const float t = frame / 19.0f;
    const float r = 7.0f + 7.0f * t;
    return Puff(
        32, 32, r, 5005 + static_cast<uint64_t>(frame),
        [&](float d, float n)
        {
            const float edge = 1.0f - d + (n - 0.5f) * 0.8f;
            if (edge <= 0)
            {
                return Rgba{};
            }
            // Heat falls with the frame (the 1.05 - t factor) and rises towards the middle, and
            // alpha falls as 1 - t², so the last cel is nearly transparent.
            const float temp = Clamp01(edge * 1.8f * (1.05f - t));
            Rgba c = Heat(temp);
            c.a = Clamp01(edge * 2.5f) * (1.0f - t * t);
            return c;
        },
        5.0f);
}

Raster MuzzleCel(int column)
{
    // s runs from 0.35 in column 0 to 0.99 in column 4, so the fresh flash's star points reach
    // 14.85 pixels, just inside the 16-pixel half cel.
    const double s = 0.35 + column * 0.16;
    return Paint(32, 32,
                 [&](cairo_t* cr)
                 {
                     Glow(cr, 16, 16, 15 * s, 0xffa030, 0.9);
                     cairo_new_path(cr);
                     // Sixteen vertices alternate between 15 and 5.5 × s from the centre, giving
                     // an eight-pointed star.
                     for (int i = 0; i < 16; ++i)
                     {
                         const double a = i * kPi / 8 + 0.2;
                         const double r = (i % 2 == 0 ? 15.0 : 5.5) * s;
                         i == 0 ? cairo_move_to(cr, 16 + std::cos(a) * r, 16 + std::sin(a) * r)
                                : cairo_line_to(cr, 16 + std::cos(a) * r, 16 + std::sin(a) * r);
                     }
                     cairo_close_path(cr);
                     Source(cr, 0xffd060, 0.9);
                     cairo_fill(cr);
                     Fill(
                         cr, [&](cairo_t* c) { Ellipse(c, 16, 16, 5 * s, 5 * s); }, 0xffffff);
                 });
}

Raster CraterCel(int column)
{
    // Each column has its own seed, so the five craters differ in their lumps.
    Rng rng(static_cast<uint64_t>(77 + column));
    Raster cel =
        Paint(48, 20,
              [&](cairo_t* cr)
              {
                  // Half width grows from 17 to 22.2 pixels across the columns.
                  const double w = 17 + column * 1.3;
                  // Scorched ring, then the dark pit.
                  cairo_pattern_t* p = cairo_pattern_create_radial(24, 10, 2, 24, 10, w + 4);
                  // The pattern matrix maps y to 2.4y - 14: row 10 stays at the gradient centre
                  // and vertical distances count 2.4 times. For column 0 the scorch is 21 pixels
                  // wide each side but only 8.75 high, inside the 20-pixel cel.
                  cairo_matrix_t m;
                  cairo_matrix_init_scale(&m, 1.0, 2.4);
                  cairo_matrix_translate(&m, 0, -10 + 10 / 2.4);
                  cairo_pattern_set_matrix(p, &m);
                  cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.04, 0.03, 0.95);
                  cairo_pattern_add_color_stop_rgba(p, 0.55, 0.12, 0.09, 0.06, 0.85);
                  cairo_pattern_add_color_stop_rgba(p, 1, 0.15, 0.12, 0.08, 0);
                  cairo_set_source(cr, p);
                  cairo_paint(cr);
                  cairo_pattern_destroy(p);
                  // Thrown-up lumps on the rim.
                  for (int i = 0; i < 7; ++i)
                  {
                      // Draw order matters for reproducibility: x and y are drawn first, then the
                      // two ellipse radii inside the lambda.
                      const double x = 24 + rng.Range(-w, w);
                      const double y = 10 + rng.Range(-3.5, 3.5);
                      Body(
                          cr, [&](cairo_t* c) { Ellipse(c, x, y, rng.Range(1.2, 2.6), rng.Range(0.8, 1.6)); },
                          0x4a3a28, 0.0);
                  }
              });
    return cel;
}

Raster Rock()
{
    Raster r(1, 1);
    r.Set(0, 0, Col(0x4a3b2a));
    return r;
}

Raster ElectricCel(int frame, int frames, int size, uint64_t seed, bool glowOnly)
{
    // t spans 0 to 1 over the frames; the max keeps a one-frame call from dividing by zero.
    const double t = frame / static_cast<double>(std::max(1, frames - 1));
    Rng rng(seed + static_cast<uint64_t>(frame));
    return Paint(size, size,
                 [&](cairo_t* cr)
                 {
                     const double c = size / 2.0;
                     // The glow-only variant draws no arcs and uses no random draws, so its seed
                     // has no effect.
                     if (glowOnly)
                     {
                         Glow(cr, c, c, c * (0.55 + 0.45 * t), 0x9fd8ff, 1.0);
                         Glow(cr, c, c, c * 0.3, 0xffffff, 0.9);
                         return;
                     }
                     // The arcs wander up to r from the centre: keep them a pixel inside.
                     const double r = (c - 1.5) * (1.0 - t * 0.6);
                     Glow(cr, c, c, r, 0x5aa8ff, 0.7 * (1 - t * 0.5));
                     // Each of the three arcs takes three steps of r/3 from the centre, so no arc
                     // ends farther than r away. It turns by up to ±0.8 rad at each step.
                     for (int i = 0; i < 3; ++i)
                     {
                         double a = rng.Range(0, 2 * kPi);
                         cairo_new_path(cr);
                         cairo_move_to(cr, c, c);
                         double x = c, y = c;
                         for (int k = 0; k < 3; ++k)
                         {
                             a += rng.Range(-0.8, 0.8);
                             x += std::cos(a) * r / 3;
                             y += std::sin(a) * r / 3;
                             cairo_line_to(cr, x, y);
                         }
                         cairo_set_source_rgba(cr, 0.85, 0.95, 1, 1.0 - t * 0.6);
                         cairo_set_line_width(cr, 1.0);
                         cairo_stroke(cr);
                     }
                     Fill(
                         cr, [&](cairo_t* cc) { Ellipse(cc, c, c, 1.5, 1.5); }, 0xffffff);
                 });
}

Raster BoltCel(int column)
{
    // Chain beads of the thunderstrike: bigger and brighter towards the head.
    const double r = 2.5 + column * 1.1;
    Raster cel = Paint(16, 16,
                       [&](cairo_t* cr)
                       {
                           Glow(cr, 8, 8, r + 2.5, 0x70b8ff, 1.0);
                           Fill(
                               cr, [&](cairo_t* c) { Ellipse(c, 8, 8, r * 0.6, r * 0.6); }, 0xf0faff);
                       });
    Harden(cel, 0.2f);
    return cel;
}

Raster GlareCel(int frame)
{
    // The cross turns π/20 per frame, a quarter turn over 10 cels. The pulse also repeats every 10
    // cels, so the animation loops seamlessly.
    const double a0 = frame * kPi / 20;
    const double pulse = 0.8 + 0.2 * std::sin(frame * 2 * kPi / 10);
    return Paint(40, 40,
                 [&](cairo_t* cr)
                 {
                     Glow(cr, 20, 20, 16 * pulse, 0x4ab8ff, 0.9);
                     for (int i = 0; i < 4; ++i)
                     {
                         const double a = a0 + i * kPi / 4;
                         // Four lines through the centre at π/4 spacing form eight spokes,
                         // alternately long and short, so the quarter turn matches the first cel's
                         // pattern.
                         const double len = (i % 2 == 0 ? 19 : 11) * pulse;
                         Line(cr, 20 - std::cos(a) * len, 20 - std::sin(a) * len, 20 + std::cos(a) * len,
                              20 + std::sin(a) * len, 0xc8f0ff, 1.4, 0.8);
                     }
                     Fill(
                         cr, [](cairo_t* c) { Ellipse(c, 20, 20, 4, 4); }, 0xffffff);
                 });
}

Raster BurnCel(int frame, uint32_t hot, uint32_t mid)
{
    // The seed changes with the frame, so the flame tongues jump to new places in each cel.
    Rng rng(static_cast<uint64_t>(300 + frame));
    return Paint(32, 24,
                 [&](cairo_t* cr)
                 {
                     Glow(cr, 16, 14, 15, mid, 0.8);
                     for (int i = 0; i < 6; ++i)
                     {
                         const double x = 16 + rng.Range(-9, 9);
                         // Each tongue is an ellipse whose bottom sits on row 14 and which stands
                         // 4 to 11 pixels tall.
                         const double h = rng.Range(4, 11);
                         Fill(
                             cr, [&](cairo_t* c) { Ellipse(c, x, 14 - h / 2, 1.6, h / 2); }, hot, 0.7);
                     }
                     Fill(
                         cr, [](cairo_t* c) { Ellipse(c, 16, 14, 7, 3); }, 0xffffff, 0.9);
                 });
}

Raster BeamBlob(int size, int frame, double core, uint32_t colour, uint64_t seed)
{
    // The seed plus frame varies the blotches per cel; "beam" uses only frame 0.
    Rng rng(seed + static_cast<uint64_t>(frame));
    return Paint(size, size,
                 [&](cairo_t* cr)
                 {
                     const double c = size / 2.0;
                     Glow(cr, c, c, c, colour, 0.9);
                     for (int i = 0; i < 5; ++i)
                     {
                         // Five darker blotches, offset within 30% of the half size, break up the
                         // uniform glow before the white core is added.
                         Glow(cr, c + rng.Range(-c * 0.3, c * 0.3), c + rng.Range(-c * 0.3, c * 0.3),
                              c * rng.Range(0.25, 0.5), Tone(colour, 0.4f), 0.6);
                     }
                     Glow(cr, c, c, c * core, 0xffffff, 1.0);
                 });
}

Raster FlakCel(int column)
{
    // t runs from 0 to 1 over the five columns, and the radius shrinks from 15 to 8.
    const double t = column / 4.0;
    Raster cel =
        Paint(40, 40,
              [&](cairo_t* cr)
              {
                  const double r = 15 - t * 7;
                  Glow(cr, 20, 20, r + 5, 0xff9a30, 1.0 - t * 0.6);
                  if (column == 0)
                  {
                      // The hit area: a solid burst with ragged rays.
                      cairo_new_path(cr);
                      // Eighteen vertices alternating between 15 and 10 pixels form a nine-pointed
                      // burst, drawn only in column 0.
                      for (int i = 0; i < 18; ++i)
                      {
                          const double a = i * kPi / 9;
                          const double rr = i % 2 == 0 ? 15.0 : 10.0;
                          i == 0 ? cairo_move_to(cr, 20 + std::cos(a) * rr, 20 + std::sin(a) * rr)
                                 : cairo_line_to(cr, 20 + std::cos(a) * rr, 20 + std::sin(a) * rr);
                      }
                      cairo_close_path(cr);
                      Source(cr, 0xffd070);
                      cairo_fill(cr);
                  }
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, 20, 20, r * 0.5, r * 0.5); }, 0xfff8e0, 1.0 - t * 0.5);
              });
    Harden(cel, 0.25f);
    return cel;
}

Raster BulletGlowCel(int column)
{
    // Column 1 is amber; every other column is red.
    const uint32_t rgb = column == 1 ? 0xffc060 : 0xff5040;
    return Paint(24, 12,
                 [&](cairo_t* cr)
                 {
                     cairo_save(cr);
                     cairo_translate(cr, 12, 6);
                     // The scale stretches the glow to 12 by 6 pixels inside the 24 by 12 cel. The
                     // restore keeps the stretch from applying to the white core.
                     cairo_scale(cr, 2.0, 1.0);
                     Glow(cr, 0, 0, 6, rgb, 1.0);
                     cairo_restore(cr);
                     Fill(
                         cr, [](cairo_t* c) { Ellipse(c, 12, 6, 4, 1.6); }, 0xffffff, 0.8);
                 });
}

Raster MushCel(int column, bool fire)
{
    Rng rng(static_cast<uint64_t>(fire ? 700 : 800) + static_cast<uint64_t>(column));
    // Seed and noise scale both change with the column, and the fire variant's seed is offset by
    // one from the smoke's, so matching columns differ.
    return Puff(
        // The smoke's ragged edge reaches 1.35 radii out: 37 keeps it inside the 96-pixel cel.
        96, 96, fire ? 40.0f : 37.0f, 9000 + static_cast<uint64_t>(column) * 13 + (fire ? 1 : 0),
        [&](float d, float n)
        {
            const float edge = 1.0f - d + (n - 0.5f) * 0.7f;
            if (edge <= 0)
            {
                return Rgba{};
            }
            if (fire)
            {
                // Grey fire: the battle colours it hot.
                const float v = Clamp01(edge * 1.6f + n * 0.3f);
                return Rgba{v, v, v, Clamp01(edge * 2.0f)};
            }
            // Lit from the top left: brighter where the noise bulges up.
            const float lit = 0.55f + 0.45f * n - d * 0.2f;
            return Rgba{lit, lit, lit, Clamp01(edge * 3.0f)};
        },
        12.0f + column * 2.0f);
}

Raster SandDust()
{
    return Puff(
        48, 48, 20.0f, 4040,
        [](float d, float n)
        {
            // Alpha peaks at 0.7, and each channel is the sand colour scaled by 0.8 to 1.1 with
            // the noise.
            const float a = Clamp01((1.0f - d + (n - 0.5f) * 0.6f) * 1.5f) * 0.7f;
            return Rgba{0.86f * (0.8f + n * 0.3f), 0.74f * (0.8f + n * 0.3f), 0.5f * (0.8f + n * 0.3f), a};
        },
        8.0f);
}

Raster DebrisCel(int column)
{
    Rng rng(static_cast<uint64_t>(1200 + column));
    Raster cel =
        Paint(24, 24,
              [&](cairo_t* cr)
              {
                  std::vector<std::pair<double, double>> pts;
                  // The vertex count comes from rng.Int(5, 8). Vertices are evenly spaced by angle
                  // with ±0.3 rad of jitter, lie 4 to 10 pixels out and are flattened vertically
                  // by 0.8.
                  const int n = rng.Int(5, 8);
                  for (int i = 0; i < n; ++i)
                  {
                      const double a = i * 2 * kPi / n + rng.Range(-0.3, 0.3);
                      const double r = rng.Range(4, 10);
                      pts.push_back({12 + std::cos(a) * r, 12 + std::sin(a) * r * 0.8});
                  }
                  // The column modulo 3 picks one of three base colours, so columns 3 to 5 repeat
                  // the colours of 0 to 2 with different shapes.
                  const uint32_t base = column % 3 == 0 ? 0x5a5e62 : column % 3 == 1 ? 0x4a4236 : 0x6b6f48;
                  Body(
                      cr, [&](cairo_t* c) { PolyV(c, pts); }, base, 1.2);
                  // A crease from the first vertex to the centre, in a darker tone of the base.
                  Line(cr, pts[0].first, pts[0].second, 12, 12, Tone(base, 0.4f), 0.8, 0.7);
                  Rivets(cr, {{12 + rng.Range(-3, 3), 12 + rng.Range(-3, 3)}}, 0.9, base);
              });
    Bevel(cel, 1.2f, 0.8f);
    return cel;
}

Raster DeflectCel(int frame)
{
    return Paint(140, 140,
                 [&](cairo_t* cr)
                 {
                     const double c = 70;
                     // The ring runs from radius 40 to 66. Alpha climbs to 0.85 near radius 64.7
                     // and drops to 0 at the rim, so the brightest band sits just inside the edge.
                     cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 40, c, c, 66);
                     cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.0);
                     cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 1, 1, 0.35);
                     cairo_pattern_add_color_stop_rgba(p, 0.95, 1, 1, 1, 0.85);
                     cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
                     cairo_set_source(cr, p);
                     cairo_paint(cr);
                     cairo_pattern_destroy(p);
                     // Rotating segments.
                     for (int i = 0; i < 6; ++i)
                     {
                         // Six segments at π/3 spacing turn π/12 per frame, so after the four cels
                         // they have turned π/3 and the loop is seamless.
                         const double a = i * kPi / 3 + frame * kPi / 12;
                         cairo_new_path(cr);
                         cairo_arc(cr, c, c, 60, a, a + 0.6);
                         cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
                         cairo_set_line_width(cr, 3);
                         cairo_stroke(cr);
                     }
                 });
}

Raster DontShoot()
{
    Raster r =
        Paint(90, 44,
              [](cairo_t* cr)
              {
                  // A crossed-out crosshair over a banner "DON'T SHOOT" made of strokes.
                  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                  Stroke(
                      cr, [](cairo_t* c) { Ellipse(c, 45, 17, 11, 11); }, 0xffffff, 3);
                  Line(cr, 45, 4, 45, 30, 0xffffff, 2);
                  Line(cr, 31, 17, 59, 17, 0xffffff, 2);
                  Line(cr, 35, 7, 55, 27, 0xffffff, 4);
                  // The text is measured first so it can be centred on x = 45: half its width and
                  // its bearing are subtracted, with the baseline on row 42.
                  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
                  cairo_set_font_size(cr, 10);
                  cairo_text_extents_t ext;
                  cairo_text_extents(cr, "DON'T SHOOT!", &ext);
                  cairo_move_to(cr, 45 - ext.width / 2 - ext.x_bearing, 42);
                  cairo_text_path(cr, "DON'T SHOOT!");
                  Source(cr, 0xffffff);
                  cairo_fill(cr);
              });
    // The white drawing is outlined by Inked with the grey and the parameters given here.
    return Inked(r, 1.0f, 0x404040, 0.6f);
}

Raster EnemyBullet()
{
    Raster r = Paint(10, 10,
                     [](cairo_t* cr)
                     {
                         // Three discs: a dark rim, a red body, then a yellow highlight shifted up
                         // and left.
                         Fill(
                             cr, [](cairo_t* c) { Ellipse(c, 5, 5, 4.3, 4.3); }, 0x3a0800);
                         Fill(
                             cr, [](cairo_t* c) { Ellipse(c, 5, 5, 3.4, 3.4); }, 0xff3018);
                         Fill(
                             cr, [](cairo_t* c) { Ellipse(c, 4.5, 4.5, 1.8, 1.8); }, 0xffe080);
                     });
    Harden(r, 0.3f);
    return r;
}

Raster FatboyFlash()
{
    return Paint(64, 64,
                 [](cairo_t* cr)
                 {
                     // The second, smaller glow over the first makes the centre brighter than the
                     // rim.
                     Glow(cr, 32, 32, 32, 0xffffff, 1.0);
                     Glow(cr, 32, 32, 18, 0xffffff, 1.0);
                 });
}

// The lambda runs once during static initialisation and the bool only holds its result, so all
// names are registered before main runs.
const bool registered = []
{
    RegisterPictures({
        {"explosion", [] { return Cels(20, 1, 160, 160, [](int c, int) { return ExplosionCel(c); }); }, 6},
        {"spark", [] { return Cels(10, 1, 12, 12, [](int c, int) { return SparkCel(c); }); }},
        {"smoke", Smoke},
        {"tankflame", [] { return Cels(20, 1, 32, 32, [](int c, int) { return FlameCel(c); }); }},
        {"muzzleflash", [] { return Cels(5, 1, 32, 32, [](int c, int) { return MuzzleCel(c); }); }},
        {"crater", [] { return Cels(5, 1, 48, 20, [](int c, int) { return CraterCel(c); }); }},
        {"rock", Rock},
        {"staticspark",
         [] { return Cels(10, 1, 12, 12, [](int c, int) { return ElectricCel(c, 10, 12, 40, false); }); }},
        {"staticglow",
         [] { return Cels(5, 1, 24, 24, [](int c, int) { return ElectricCel(c, 5, 24, 50, true); }); }},
        {"bolt", [] { return Cels(5, 1, 16, 16, [](int c, int) { return BoltCel(c); }); }},
        {"laserglare", [] { return Cels(10, 1, 40, 40, [](int c, int) { return GlareCel(c); }); }},
        {"laserburn",
         [] { return Cels(10, 1, 32, 24, [](int c, int) { return BurnCel(c, 0xffe090, 0xff7020); }); }},
        {"satlaser",
         [] { return Cels(10, 1, 40, 40, [](int c, int) { return BeamBlob(40, c, 0.3, 0xff3080, 60); }); }},
        {"beam", [] { return BeamBlob(40, 0, 0.35, 0xff5a20, 70); }},
        {"beamfire",
         [] { return Cels(5, 1, 48, 48, [](int c, int) { return BeamBlob(48, c, 0.2, 0xff8a20, 80); }); }},
        {"beamfringe",
         [] { return Cels(5, 1, 64, 64, [](int c, int) { return BeamBlob(64, c, 0.1, 0xc02010, 90); }); }},
        {"flakflash", [] { return Cels(5, 1, 40, 40, [](int c, int) { return FlakCel(c); }); }},
        {"bulletglow", [] { return Cels(2, 1, 24, 12, [](int c, int) { return BulletGlowCel(c); }); }},
        {"fatboyflash", FatboyFlash},
        {"mushfire", [] { return Cels(3, 1, 96, 96, [](int c, int) { return MushCel(c, true); }); }, 2},
        {"mushsmoke", [] { return Cels(3, 1, 96, 96, [](int c, int) { return MushCel(c, false); }); }, 2},
        {"sanddust", SandDust},
        {"bigdebris", [] { return Cels(6, 1, 24, 24, [](int c, int) { return DebrisCel(c); }); }},
        {"deflectshield", [] { return Cels(4, 1, 140, 140, [](int c, int) { return DeflectCel(c); }); }},
        {"dontshoot", DontShoot},
        {"bombfrag", EnemyBullet},
    });
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
