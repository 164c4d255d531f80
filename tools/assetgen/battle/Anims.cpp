// Scenery animations: the strips under "Images\Anims" and the file "Images\Anims\anims.xml"
// that places them, one Level element per landscape (levels 0 to 9, then survival).
//
// Attributes as the battle reads them: name (the strip, cut into frames columns), frames, speed
// (frames advanced per update, the default of every Delay), plane (1 in front of the ground
// strip, 2 on the near layer, 3 on the far layer, 4 in the sky behind the far layer), offset
// (the left edge: the screen x it enters at for planes 1 and 4, the x in the layer picture for
// planes 2 and 3, so that it stands on the ground painted there), y (the top edge on screen),
// mx (speed factor against its plane: 1 keeps it on the landscape, more makes it travel left
// faster), type "looping" (back and forth) or "wrap", nuke "yes" (a nuke freezes it on its
// last frame, so every such strip ends on a still pose), rare "yes".
#include "tools/assetgen/battle/LandRidges.h"
#include "tools/assetgen/battle/Paint.h"
#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Rng.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace assetgen
{
namespace battle
{
namespace
{

using CelFn = std::function<void(cairo_t*, int frame, int frames)>;

// One animation strip: frames cels of w by h pixels laid side by side. paint draws each cel and
// receives the frame index and the frame count.
struct Strip
{
    int frames, w, h;
    CelFn paint;
    bool finish = true; // bevel and outline (solid objects); false for light and smoke
};

// Turns a frame index into an angle over one full cycle. A frame equal to frames would give the
// same angle as frame 0, so a sine of it loops without a jump; with 8 frames, frame 2 gives pi/2.
// frames must not be 0.
double Phase(int frame, int frames)
{
    return frame * 2 * kPi / frames;
}

// Draws a gull-wing stroke 16s wide that dips to y + s at its middle. flap only moves the wing
// tips, which sit at y - lift with lift = 5s*sin(flap): with s = 1, a flap of pi/2 raises the tips
// 5 pixels and 3pi/2 lowers them 5. The path is stroked, never filled.
void Bird(cairo_t* cr, double x, double y, double s, double flap, uint32_t rgb)
{
    const double lift = std::sin(flap) * 5 * s;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 8 * s, y - lift);
    cairo_curve_to(cr, x - 5 * s, y - lift * 0.6 - 2 * s, x - 2 * s, y - 1 * s, x, y + 1 * s);
    cairo_curve_to(cr, x + 2 * s, y - 1 * s, x + 5 * s, y - lift * 0.6 - 2 * s, x + 8 * s, y - lift);
    Source(cr, rgb);
    cairo_set_line_width(cr, 1.6 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The map is built on the first call and kept for the program's life. Being a std::map, it is
// walked in name order, which is the order the strips are registered below. Strips that draw a
// fixed layout reseed their own Rng every frame, so each cel repeats the layout and only the
// animated term changes.
const std::map<std::string, Strip>& Strips()
{
    static const std::map<std::string, Strip> strips = {
        {"windmill",
         {8, 64, 96,
          [](cairo_t* cr, int f, int)
          {
              // Tower, then roof, then sails, then hub: later shapes cover earlier ones.
              Body(
                  cr,
                  [](cairo_t* c) {
                      Poly(c, {26, 96, 29, 30, 35, 30, 38, 96});
                  },
                  0xd8d0c0, 1.0);
              Body(
                  cr,
                  [](cairo_t* c) {
                      Poly(c, {24, 34, 32, 22, 40, 34});
                  },
                  0x9a3a2a, 1.0);
              cairo_save(cr);
              cairo_translate(cr, 32, 30);
              // Over the 8 frames the sails turn a quarter turn in all (frame 4 is at pi/4). With
              // four sails, a quarter turn looks like no turn, so the last frame leads back into
              // the first.
              cairo_rotate(cr, f * (kPi / 2) / 8);
              for (int i = 0; i < 4; ++i)
              {
                  // These rotations add up, which puts the four sails a quarter turn apart.
                  cairo_rotate(cr, kPi / 2);
                  Body(
                      cr,
                      [](cairo_t* c)
                      {
                          Poly(c, {2, -2, 26, -4.5, 26, 2.8, 2, 2}); // the tips clear the cel's top
                      },
                      0xece6d8, 0.8);
              }
              // Restoring before the hub puts it back in cel coordinates; (32, 30) is the pivot
              // the sails were turned about.
              cairo_restore(cr);
              Fill(
                  cr, [](cairo_t* c) { Ellipse(c, 32, 30, 2.5, 2.5); }, 0x3a3a3a);
          }}},
        {"birds",
         {6, 64, 32,
          [](cairo_t* cr, int f, int n)
          {
              // The phase offsets keep the three birds flapping out of step.
              Bird(cr, 16, 14, 1.0, Phase(f, n), 0x1a1a20);
              Bird(cr, 34, 20, 0.8, Phase(f, n) + 1.2, 0x1a1a20);
              Bird(cr, 50, 10, 0.9, Phase(f, n) + 2.3, 0x1a1a20);
          },
          false}},
        {"flowers",
         {6, 96, 40,
          [](cairo_t* cr, int f, int n)
          {
              // The fixed seed gives the same nine stems in every frame. x is drawn before h for
              // each stem, and changing that order would move every stem.
              Rng rng(401);
              const double sway = std::sin(Phase(f, n)) * 3;
              for (int i = 0; i < 9; ++i)
              {
                  const double x = rng.Range(6, 90);
                  const double h = rng.Range(16, 34);
                  // Taller stems lean further: at the full sway of 3, a 30-pixel stem moves its
                  // tip 3 pixels and a 15-pixel stem 1.5.
                  const double tip = x + sway * h / 30;
                  Line(cr, x, 40, tip, 40 - h, 0x3a6a22, 1.4);
                  // i % 3 is 0 for stems 0, 3 and 6, which get yellow heads; the rest are red.
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, tip, 40 - h, 3.2, 2.6); },
                      i % 3 ? 0xd8301c : 0xf0d040);
              }
          }}},
        {"balloon",
         {4, 40, 70,
          [](cairo_t* cr, int f, int n)
          {
              const double bob = std::sin(Phase(f, n)) * 3;
              // Bobbing 3 pixels up and down, the envelope and the basket stay inside the cel.
              Line(cr, 20, 36 + bob, 20, 59 + bob, 0x3a3a3a, 0.8);
              // The rope is drawn first so the envelope covers its top end, and the basket is
              // drawn last over its bottom end.
              Body(
                  cr, [&](cairo_t* c) { Ellipse(c, 20, 22 + bob, 14.5, 15.5); }, 0xf0ece0, 1.0);
              Body(
                  cr, [&](cairo_t* c) { cairo_rectangle(c, 16, 59 + bob, 8, 5.5); }, 0x8a6a3a, 0.8);
          }}},
        {"seagulls",
         {6, 72, 32,
          [](cairo_t* cr, int f, int n)
          {
              Bird(cr, 18, 16, 1.1, Phase(f, n), 0xf4f4f0);
              Bird(cr, 44, 22, 0.9, Phase(f, n) + 2.0, 0xf4f4f0);
          },
          false}},
        {"sailboat",
         {4, 48, 48,
          [](cairo_t* cr, int f, int n)
          {
              // Moving the origin to the hull's waterline makes the boat rock about it, by ±0.06
              // rad, about 3.4 degrees.
              cairo_translate(cr, 24, 40);
              cairo_rotate(cr, std::sin(Phase(f, n)) * 0.06);
              Body(
                  cr,
                  [](cairo_t* c) {
                      Poly(c, {-16, 0, 16, 0, 12, 7, -12, 7});
                  },
                  0x6a4a2a, 0.9);
              // The mast rises 34 pixels; the larger sail sits to its right and the smaller one to
              // its left.
              Line(cr, 0, 0, 0, -34, 0x3a2a1a, 1.2);
              Body(
                  cr,
                  [](cairo_t* c) {
                      Poly(c, {1, -32, 16, -4, 1, -4});
                  },
                  0xf4f0e4, 0.8);
              Body(
                  cr,
                  [](cairo_t* c) {
                      Poly(c, {-1, -26, -12, -4, -1, -4});
                  },
                  0xe8e0d0, 0.8);
          }}},
        {"buoy",
         {4, 24, 40,
          [](cairo_t* cr, int f, int n)
          {
              // Lamp, hull and foam all stay inside the cel while it bobs.
              const double bob = std::sin(Phase(f, n)) * 1.5;
              Body(
                  cr,
                  [&](cairo_t* c) {
                      Poly(c, {6.5, 33 + bob, 10, 14 + bob, 14, 14 + bob, 17.5, 33 + bob});
                  },
                  0xd03020, 1.0);
              Fill(
                  cr, [&](cairo_t* c) { cairo_rectangle(c, 7.5, 23 + bob, 9, 4); }, 0xf0f0e8);
              Line(cr, 12, 14 + bob, 12, 8.5 + bob, 0x2a2a2a, 1.2);
              // The lamp is left out on the last frame, the one a nuke freezes.
              if (f != n - 1)
              {
                  // Even frames show the large glow and odd frames the small one, a two-frame
                  // blink.
                  Glow(cr, 12, 8.5 + bob, f % 2 == 0 ? 5 : 2.5, 0xffe080, 1.0);
              }
              // The foam is drawn last, over the hull's base.
              Fill(
                  cr, [&](cairo_t* c) { Ellipse(c, 12, 34 + bob, 9.5, 2.2); }, 0xffffff, 0.7);
          }}},
        {"crab",
         {4, 28, 16,
          [](cairo_t* cr, int f, int n)
          {
              const double step = std::sin(Phase(f, n)) * 2;
              for (int i = 0; i < 3; ++i)
              {
                  // The legs scuttle on the ground (the cel's bottom) and stay off its sides.
                  Line(cr, 8 + i * 2, 10, 5 + i * 2 + step * 0.75, 15, 0xa02818, 1.2);
                  // Both sides use step with opposite signs, so the legs mirror each other; the
                  // 0.75 factor keeps each foot within 1.5 pixels of its rest point.
                  Line(cr, 20 - i * 2, 10, 23 - i * 2 - step * 0.75, 15, 0xa02818, 1.2);
              }
              // The body is drawn over the leg roots, then two claws at its upper corners.
              Body(
                  cr, [](cairo_t* c) { Ellipse(c, 14, 9, 8, 5); }, 0xd04a28, 1.0);
              Fill(
                  cr, [](cairo_t* c) { Ellipse(c, 5.5, 5, 2.6, 2.0); }, 0xd04a28);
              Fill(
                  cr, [](cairo_t* c) { Ellipse(c, 22.5, 5, 2.6, 2.0); }, 0xd04a28);
          }}},
        {"vultures",
         {6, 80, 40,
          [](cairo_t* cr, int f, int n)
          {
              // Halving the phase gives half a flap cycle over the six frames, a slower beat than
              // the other birds.
              Bird(cr, 22, 18, 1.8, Phase(f, n) * 0.5, 0x2a1a14);
              Bird(cr, 56, 26, 1.5, Phase(f, n) * 0.5 + 1.5, 0x2a1a14);
          },
          false}},
        {"dustdevil",
         {8, 40, 80,
          [](cairo_t* cr, int f, int n)
          {
              // The fixed seed fixes each layer's opacity, so opacities do not flicker between
              // frames.
              Rng rng(402);
              for (int i = 0; i < 24; ++i)
              {
                  // The funnel widens upwards but sways inside the cel's 40 pixels.
                  const double y = 78 - i * 3.2;
                  const double w = 3 + i * 0.45;
                  // Adding i * 0.5 to the phase delays each layer, so the sway travels up the
                  // funnel as a wave. The swing is 0.35 of the layer's width, at most about 4.7
                  // pixels for the top layer.
                  const double x = 20 + std::sin(Phase(f, n) + i * 0.5) * w * 0.35;
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, x, y, w, 2.5); }, 0xc8a070, 0.25 + rng.Real() * 0.15);
              }
          },
          false}},
        {"oilpump",
         {8, 80, 60,
          [](cairo_t* cr, int f, int n)
          {
              // The walking beam nods +-0.3 rad about (40, 24); its horse head stays inside the cel.
              const double a = std::sin(Phase(f, n)) * 0.3;
              // The A-frame post peaks at the pivot, and the box stands to its right.
              Body(
                  cr,
                  [](cairo_t* c) {
                      Poly(c, {32, 60, 40, 24, 48, 60});
                  },
                  0x4a4a44, 1.0);
              Body(
                  cr, [](cairo_t* c) { cairo_rectangle(c, 54, 44, 18, 16); }, 0x6a6a60, 1.0);
              cairo_save(cr);
              cairo_translate(cr, 40, 24);
              cairo_rotate(cr, a);
              // Beam and horse head are drawn after the rotation, so they nod together.
              Body(
                  cr,
                  [](cairo_t* c) {
                      Poly(c, {-26, -3.5, 28, -3, 28, 3, -26, 3.5});
                  },
                  0xc8a030, 1.0);
              Body(
                  cr,
                  [](cairo_t* c) {
                      Poly(c, {-31, -9, -24, -9, -22, 9, -31, 9});
                  },
                  0x8a2a1a, 1.0);
              // Both lines are drawn in the turned frame and swing with the beam: one hangs from
              // the head, the other from the beam's right end.
              Line(cr, -27, 9, -27, 36, 0x2a2a2a, 1.2);
              Line(cr, 26, 2, 26, 18, 0x2a2a2a, 1.5);
              // Restoring here places the base block in cel coordinates.
              cairo_restore(cr);
              Fill(
                  cr, [](cairo_t* c) { cairo_rectangle(c, 2, 56, 12, 4); }, 0x3a3a34);
          }}},
        {"parrots",
         {4, 48, 24,
          [](cairo_t* cr, int f, int n)
          {
              // The red and blue birds flap 1.5 rad apart, about a quarter cycle.
              Bird(cr, 14, 12, 1.0, Phase(f, n), 0xd02818);
              Bird(cr, 34, 16, 0.9, Phase(f, n) + 1.5, 0x2a6ad0);
          },
          false}},
        {"waterfall",
         {6, 30, 70,
          [](cairo_t* cr, int f, int n)
          {
              for (int i = 0; i < 5; ++i)
              {
                  // Five faint streams 3.5 pixels apart, with brighter dashes drawn on top.
                  Line(cr, 8 + i * 3.5, 0, 8 + i * 3.5, 64, 0xd8ecf4, 2.2, 0.6);
                  // Dashes are 14 pixels apart and move down 70/n pixels a frame, 70 pixels per
                  // cycle. That is exactly five spacings, so the last frame runs on into the
                  // first. i * 9 staggers the streams, and fmod puts the first dash's y in 0..14.
                  for (double y = std::fmod(f * 70.0 / n + i * 9, 14.0); y < 64; y += 14)
                  {
                      Line(cr, 8 + i * 3.5, y, 8 + i * 3.5, y + 4, 0xffffff, 2.0, 0.9);
                  }
              }
              // The foam marks where the streams land.
              Fill(
                  cr, [](cairo_t* c) { Ellipse(c, 15, 66, 14, 4); }, 0xffffff, 0.7);
          },
          false}},
        {"fronds",
         {6, 100, 60,
          [](cairo_t* cr, int f, int n)
          {
              const double sway = std::sin(Phase(f, n)) * 0.12;
              for (int i = 0; i < 6; ++i)
              {
                  // Six fronds fan out ±0.875 rad around straight up and all sway together by up
                  // to 0.12 rad.
                  const double a = -kPi / 2 + (i - 2.5) * 0.35 + sway;
                  cairo_new_path(cr);
                  cairo_move_to(cr, 50, 60);
                  // Drooping towards the right, the longest frond ends inside the cel.
                  cairo_curve_to(cr, 50 + std::cos(a) * 17, 60 + std::sin(a) * 30, 50 + std::cos(a) * 34,
                                 60 + std::sin(a) * 40, 50 + std::cos(a + 0.4) * 43,
                                 60 + std::sin(a + 0.4) * 44);
                  // The fronds alternate between two greens.
                  Source(cr, i % 2 ? 0x2a6a22 : 0x3a8a2a);
                  cairo_set_line_width(cr, 6);
                  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                  cairo_stroke(cr);
              }
          }}},
        {"radar",
         {8, 48, 64,
          [](cairo_t* cr, int f, int n)
          {
              Body(
                  cr,
                  [](cairo_t* c) {
                      Poly(c, {18, 64, 22, 26, 26, 26, 30, 64});
                  },
                  0x7a7e84, 1.0);
              // The cosine of the phase makes the dish seem to turn: its width is full at frame 0
              // and zero at frames 2 and 6 of 8. Its sign sets which way the feed line leans.
              const double w = std::cos(Phase(f, n)) * 20;
              // max keeps an edge-on dish 2 pixels wide instead of letting it vanish.
              Body(
                  cr, [&](cairo_t* c) { Ellipse(c, 24, 20, std::max(2.0, std::abs(w)), 10); }, 0xd8dce0, 1.0);
              Line(cr, 24, 20, 24 + w * 0.6, 16, 0x2a2a2a, 1.2);
          }}},
        {"cabin",
         {6, 64, 64,
          [](cairo_t* cr, int f, int n)
          {
              // Three puffs a third of a cycle apart; each t runs from 0 to 1 and wraps.
              for (int i = 0; i < 3; ++i)
              {
                  // Chimney smoke that thins out before the cel's top.
                  const double t = std::fmod(f / static_cast<double>(n) + i / 3.0, 1.0);
                  // Opacity 0.7*(1-t)^1.5 is 0 at t = 1, so a puff has already vanished when it
                  // wraps back to the bottom. As it rises 14 pixels, it grows and drifts 8 pixels
                  // right.
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, 46 + t * 8, 22 - t * 14, 3 + t * 4, 3 + t * 3.5); },
                      0xd8dce4, 0.7 * std::pow(1 - t, 1.5));
              }
              // Chimney and walls are drawn after the smoke so they cover where the puffs start.
              // The roof comes after them and covers the chimney's lower part.
              Body(
                  cr, [](cairo_t* c) { cairo_rectangle(c, 42, 18, 7, 16); }, 0x5a4a3a, 1.0);
              Body(
                  cr, [](cairo_t* c) { cairo_rectangle(c, 8, 38, 48, 26); }, 0x6a4a2a, 1.0);
              Body(
                  cr,
                  [](cairo_t* c) {
                      Poly(c, {2, 40, 32, 20, 62, 40});
                  },
                  0xf0f4fa, 1.0);
              // The lit window is drawn last, over the wall.
              Fill(
                  cr, [](cairo_t* c) { cairo_rectangle(c, 16, 46, 9, 8); }, 0xffd070);
          }}},
        {"searchlight",
         {10, 80, 160,
          [](cairo_t* cr, int f, int n)
          {
              // The beam sweeps +-0.2 rad and fades into the haze before it reaches the cel's
              // edges: it ends in the air, not at a frame line.
              constexpr double kLength = 150.0;
              // The beam's centre swings ±0.2 rad around straight up from the lamp at (40, 156).
              // The beam is a wedge reaching 0.07 rad to each side of that centre.
              const double a = -kPi / 2 + std::sin(Phase(f, n)) * 0.2;
              cairo_move_to(cr, 40, 156);
              cairo_line_to(cr, 40 + std::cos(a - 0.07) * kLength, 156 + std::sin(a - 0.07) * kLength);
              cairo_line_to(cr, 40 + std::cos(a + 0.07) * kLength, 156 + std::sin(a + 0.07) * kLength);
              cairo_close_path(cr);
              // The gradient runs along the beam's centre: opacity is 0.6 at the lamp, 0.25 at 45%
              // of the length, and 0 from 80% on, 120 pixels out.
              cairo_pattern_t* p = cairo_pattern_create_linear(40, 156, 40 + std::cos(a) * kLength,
                                                               156 + std::sin(a) * kLength);
              cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.6);
              cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 0.9, 0.25);
              cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 1, 0.9, 0.0);
              cairo_set_source(cr, p);
              cairo_fill(cr);
              // The source set on cr keeps its own reference, so the pattern can be released right
              // after the fill.
              cairo_pattern_destroy(p);
              // The lamp is drawn over the beam's base.
              Fill(
                  cr, [](cairo_t* c) { Ellipse(c, 40, 156, 4, 3); }, 0xfff8e0);
          },
          false}},
        {"fireflies",
         {6, 120, 40,
          [](cairo_t* cr, int f, int n)
          {
              // Each fly takes three draws in turn from a fixed seed: x, y and its phase offset.
              // The flies therefore stay in place, and each blinks on its own timing.
              Rng rng(403);
              for (int i = 0; i < 10; ++i)
              {
                  const double x = rng.Range(5, 115);
                  const double y = rng.Range(5, 35);
                  const double on = 0.5 + 0.5 * std::sin(Phase(f, n) + rng.Range(0, 6.28));
                  Glow(cr, x, y, 4, 0xd0ff60, on);
              }
          },
          false}},
        {"bats",
         {4, 48, 24,
          [](cairo_t* cr, int f, int n)
          {
              // Phase offsets of 0, 2 and 4 rad keep the bats' wings out of step.
              Bird(cr, 14, 12, 0.9, Phase(f, n), 0x0a0a10);
              Bird(cr, 32, 8, 0.7, Phase(f, n) + 2, 0x0a0a10);
              Bird(cr, 38, 18, 0.8, Phase(f, n) + 4, 0x0a0a10);
          },
          false}},
        {"cityfire",
         {8, 48, 64,
          [](cairo_t* cr, int f, int n)
          {
              // Unlike the other strips, the seed changes with the frame, so the flames get new
              // random sizes and places each frame and flicker rather than sway.
              Rng rng(404 + static_cast<uint64_t>(f));
              for (int i = 0; i < 7; ++i)
              {
                  const double x = 24 + rng.Range(-12, 12);
                  // The sine scales each flame by 0.8 to 1.2 on top of its random height.
                  const double h = rng.Range(18, 40) * (0.8 + 0.2 * std::sin(Phase(f, n) + i));
                  // Each flame's bottom sits at y = 62 whatever its height, because its centre is
                  // h/2 above that and its half-height is h/2.
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, x, 62 - h / 2, 5, h / 2); },
                      i % 2 ? 0xff8020 : 0xffc040, 0.85);
              }
              // A bright core is drawn over the flames' base.
              Fill(
                  cr, [](cairo_t* c) { Ellipse(c, 24, 58, 12, 5); }, 0xfff0a0);
          },
          false}},
        {"smokeplume",
         {8, 60, 140,
          [](cairo_t* cr, int f, int n)
          {
              // Seven overlapping puffs rise one puff spacing per cycle (15 pixels in 8
              // frames), each churning as it climbs, growing, drifting right and thinning out
              // before the cel's top and right edges. Everything about a puff follows its
              // height t, so the last frame runs on into the first.
              constexpr int kPuffs = 7;
              // Puffs are drawn from the top one down, so lower puffs cover higher ones.
              for (int i = kPuffs - 1; i >= 0; --i)
              {
                  // t = (i + f/n) / 7. Puff 0 at frame 0 has t = 0: y 131, radius 7.5 and opacity
                  // 0.85*0.45 = 0.38. At f = n, each puff would take the next puff's t.
                  const double t = (i + f / static_cast<double>(n)) / kPuffs;
                  const double cx = 26 + t * 9 + std::sin(t * 7 + 1) * 3;
                  const double cy = 131 - t * 108;
                  const double r = 7.5 + t * 9;
                  // The last factor fades a puff in until t reaches about 0.09; the middle factor
                  // fades it out towards t = 1.
                  const double alpha = 0.85 * std::pow(1 - t, 1.2) * std::min(1.0, 0.45 + t * 6);
                  for (int k = 0; k < 3; ++k)
                  {
                      // Three blobs per puff orbit its centre as it rises; each blob's angle sets
                      // its shade between the two greys.
                      const double spin = t * 16 + k * 2.1;
                      const double ox = std::cos(spin) * r * 0.4;
                      const double oy = std::sin(spin) * r * 0.3;
                      const uint32_t shade =
                          Mix(0x202026, 0x66666c, static_cast<float>(0.5 + 0.5 * std::sin(spin + 0.8)));
                      Fill(
                          cr, [&](cairo_t* c) { Ellipse(c, cx + ox, cy + oy, r * 0.8, r * 0.7); }, shade,
                          alpha * 0.6);
                  }
              }
          },
          false}},
        {"camels",
         {6, 96, 40,
          [](cairo_t* cr, int f, int n)
          {
              for (int k = 0; k < 3; ++k)
              {
                  // The camels stand 30 pixels apart, and adding k to the phase puts them out of
                  // step.
                  const double x = 14 + k * 30;
                  const double step = std::sin(Phase(f, n) + k) * 2.5;
                  for (int leg = 0; leg < 2; ++leg)
                  {
                      // Front and back legs swing opposite ways, ±2.5 pixels at the foot.
                      Line(cr, x - 5 + leg * 9, 26, x - 5 + leg * 9 + (leg ? step : -step), 38, 0x4a3422,
                           1.6);
                  }
                  // Body, hump, neck and head are drawn over the tops of the legs.
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, x, 22, 9, 5); }, 0x6a4a2e);
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, x - 1, 16, 4, 4); }, 0x6a4a2e);
                  Line(cr, x + 7, 22, x + 12, 12, 0x6a4a2e, 2.4);
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, x + 13, 11, 3, 2); }, 0x6a4a2e);
              }
          }}},
        {"sandfan",
         {6, 120, 30,
          [](cairo_t* cr, int f, int n)
          {
              // Each streak draws x, y and r in that order from a fixed seed, so streaks keep
              // their rows and sizes and only x moves.
              Rng rng(405);
              for (int i = 0; i < 30; ++i)
              {
                  // Streaks blow through the cel and fade out before they reach its sides.
                  const double x = std::fmod(rng.Range(0, 120) - f * 20.0 / n * 6, 120.0);
                  // f * 20 / n * 6 equals f * 120 / n, so streaks move left by the full 120-pixel
                  // width per cycle and the last frame runs on into the first; with 6 frames that
                  // is 20 pixels a frame. fmod keeps a negative sign, so a negative x is moved up
                  // by 120.
                  const double xx = x < 0 ? x + 120 : x;
                  const double y = rng.Range(8, 27);
                  const double r = rng.Range(4, 12);
                  // room is the gap between the streak's end and the nearer side, less 1 pixel.
                  // Opacity is 0.5 from 10 pixels of room up, and 0 when there is no room.
                  const double room = std::min(xx, 120 - xx) - r - 1;
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, xx, y, r, 1.2); }, 0xe8c890,
                      0.5 * std::clamp(room / 10, 0.0, 1.0));
              }
          },
          false}},
        {"lavaburst",
         {8, 60, 90,
          [](cairo_t* cr, int f, int n)
          {
              Rng rng(406);
              // The burst's strength pulses between 0.2 and 1.0 over the cycle.
              const double power = 0.6 + 0.4 * std::sin(Phase(f, n));
              for (int i = 0; i < 14; ++i)
              {
                  const double vx = rng.Range(-1, 1);
                  // Each blob's age t starts from a fixed random value, advances by 1/n a frame
                  // and wraps at 1, so blobs leave the vent at different times.
                  const double t = std::fmod(rng.Real() + f / static_cast<double>(n), 1.0);
                  const double x = 30 + vx * 24 * t;
                  // A throw under gravity: with power 1, a blob at t = 0.5 is at y = 88 - (35 -
                  // 15) = 68.
                  const double y = 88 - (70 * power * t - 60 * t * t);
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, x, y, 2.5, 2.5); }, 0xffa030, 1.0 - t * 0.5);
              }
              // The vent's glow grows and shrinks with power.
              Glow(cr, 30, 86, 18 * power, 0xff6010, 0.9);
          },
          false}},
        {"geyser",
         {8, 40, 100,
          [](cairo_t* cr, int f, int n)
          {
              // The column's height pulses between 40 and 90 pixels.
              const double h = 40 + 50 * (0.5 + 0.5 * std::sin(Phase(f, n)));
              for (int i = 0; i < 8; ++i)
              {
                  const double t = i / 8.0;
                  // Eight blobs sit at fractions t of the height and widen and fade towards the
                  // top. i * 1.7 shifts each one sideways by a fixed amount.
                  Fill(
                      cr,
                      [&](cairo_t* c)
                      { Ellipse(c, 20 + std::sin(i * 1.7) * 4 * t, 98 - h * t, 5 + t * 12, 4 + t * 8); },
                      0xe8e8ec, 0.6 * (1 - t * 0.6));
              }
          },
          false}},
        {"embers",
         {6, 120, 60,
          [](cairo_t* cr, int f, int n)
          {
              Rng rng(407);
              for (int i = 0; i < 16; ++i)
              {
                  // Each ember draws x, then the start of its age, from a fixed seed. It rises 52
                  // pixels over a cycle, wobbles ±3 pixels and fades as it climbs.
                  const double x = rng.Range(5, 115);
                  const double t = std::fmod(rng.Real() + f / static_cast<double>(n), 1.0);
                  Glow(cr, x + std::sin(t * 6 + i) * 3, 56 - t * 52, 3, 0xff7020, 1.0 - t);
              }
          },
          false}},
        {"warnlight",
         {6, 24, 24,
          [](cairo_t* cr, int f, int n)
          {
              Body(
                  cr, [](cairo_t* c) { RoundRect(c, 7, 10, 10, 14, 2); }, 0x3a3a40, 1.0);
              const double a = Phase(f, n);
              // on is 1 at frame 0 and 0 at frame 3 of 6. It sets the glow's radius (4 to 11) and
              // opacity (0.4 to 1).
              const double on = 0.5 + 0.5 * std::cos(a);
              // The lamp sits low enough for its flash to fade inside the cel.
              Glow(cr, 12, 12, 4 + 7 * on, 0xff3010, 0.4 + 0.6 * on);
              // The lamp is drawn over its own glow.
              Fill(
                  cr, [](cairo_t* c) { Ellipse(c, 12, 12, 3.5, 3); }, 0xff6040);
          },
          false}},
        {"lightning",
         {8, 80, 200,
          [](cairo_t* cr, int f, int)
          {
              // Only frames 2 to 5 show the bolt; frames 0, 1, 6 and 7 are empty cels.
              if (f < 2 || f > 5)
              {
                  return;
              }
              // The fixed seed gives the same jagged path in every lit frame: 20 segments, one
              // every 10 pixels down to 200, with each x kept within 6..74.
              Rng rng(408);
              cairo_new_path(cr);
              double x = 40;
              cairo_move_to(cr, x, 0);
              for (double y = 10; y <= 200; y += 10)
              {
                  x = std::clamp(x + rng.Range(-12, 12), 6.0, 74.0);
                  cairo_line_to(cr, x, y);
              }
              // Frame 3 is the full flash; the other lit frames draw at 0.55 strength.
              const double k = f == 3 ? 1.0 : 0.55;
              cairo_set_source_rgba(cr, 0.7, 0.8, 1, 0.5 * k);
              cairo_set_line_width(cr, 7);
              // The wide pale stroke forms a halo. stroke_preserve keeps the path, so the thin
              // white core follows the same line.
              cairo_stroke_preserve(cr);
              cairo_set_source_rgba(cr, 1, 1, 1, k);
              cairo_set_line_width(cr, 2);
              cairo_stroke(cr);
          },
          false}},
        {"tumbleweed",
         {8, 32, 32,
          [](cairo_t* cr, int f, int n)
          {
              cairo_translate(cr, 16, 16);
              // A negative angle turns it counter-clockwise on screen, one full turn per cycle, so
              // frame n would match frame 0.
              cairo_rotate(cr, -Phase(f, n));
              // With a fixed seed, the twigs are the same chords of the 13-pixel circle in every
              // frame and only turn with it.
              Rng rng(409);
              for (int i = 0; i < 14; ++i)
              {
                  const double a0 = rng.Range(0, 2 * kPi);
                  const double a1 = a0 + rng.Range(1.5, 3);
                  Line(cr, std::cos(a0) * 13, std::sin(a0) * 13, std::cos(a1) * 13, std::sin(a1) * 13,
                       0x8a6a3a, 1.1);
              }
              // The rim is drawn over the twig ends.
              Stroke(
                  cr, [](cairo_t* c) { Ellipse(c, 0, 0, 13, 13); }, 0x6a4a2a, 1.4);
          }}},
    };
    return strips;
}

Raster MakeStrip(const std::string& name, const Strip& strip)
{
    // Cels lays the frames out in one row. Each cel is painted on its own w by h raster, so
    // anything drawn past a cel's edge is cut off there instead of reaching its neighbour.
    Raster sheet =
        Cels(strip.frames, 1, strip.w, strip.h,
             [&](int c, int)
             {
                 Raster cel = Paint(strip.w, strip.h, [&](cairo_t* cr) { strip.paint(cr, c, strip.frames); });
                 // Solid objects get a bevel and then an outline; the outline is applied to the
                 // bevelled cel.
                 if (strip.finish)
                 {
                     Bevel(cel, 1.2f, 0.7f);
                     cel = Inked(cel, 1.0f, kInk, 0.7f);
                 }
                 return cel;
             });
    (void)name;
    return sheet;
}

// One scenery animation in a level's list.
struct Placement
{
    // A key into Strips(). AnimsXml looks it up with at, which throws for an unknown name.
    std::string name;
    int plane; // 1 front, 2 near layer, 3 far layer, 4 sky
    int offset;
    int y;
    double speed; // frames per update
    double mx;
    bool looping;
    bool nuke;
    bool rare;
    // (frame, speed) pairs written as Delay elements; when the list is empty, the Anim element
    // closes itself.
    std::vector<std::pair<int, double>> delays;
};

// Top row that puts a strip of height h with its bottom sink pixels into the ridge at x.
int OnRidge(const RidgeStyle& ridge, int x, int w, int h, int sink = 4)
{
    // The ground is read under the strip's centre, x + w/2; the top is placed h above it and then
    // lowered by sink. With the ground at row 300, h 96 and sink 6, the top row is 210.
    return static_cast<int>(std::lround(ridges::GroundRow(ridge, x + w / 2))) - h + sink;
}

// One list per landscape, indexed by level number, with survival last at 10; AnimsXml numbers the
// Level elements in this order. Strips on planes 2 and 3 mostly take their y from OnRidge so they
// stand on the ridge drawn at that x. The h and w helpers read each strip's own size, so a
// placement follows any change to it.
std::vector<std::vector<Placement>> Levels()
{
    using namespace ridges;
    const auto& s = Strips();
    auto h = [&](const char* n) { return s.at(n).h; };
    auto w = [&](const char* n) { return s.at(n).w; };
    // Level 9's lightning lists Delays with lower speeds for frames 0, 1, 6 and 7, its empty cels.
    // Since speed is frames advanced per update, the dark spell between flashes lasts longer than
    // the flash. The first warnlight slows only on frame 0, its brightest frame.
    return {
        // 0 Rududoroveri: plains.
        {{"windmill",
          2,
          300,
          OnRidge(kPlainsNear, 300, w("windmill"), h("windmill"), 6),
          0.25,
          1.0,
          false,
          true,
          false,
          {}},
         {"windmill",
          2,
          760,
          OnRidge(kPlainsNear, 760, w("windmill"), h("windmill"), 6),
          0.2,
          1.0,
          false,
          true,
          false,
          {}},
         {"birds", 4, 640, 90, 0.3, 4.0, false, false, false, {}},
         {"flowers", 1, 640, 442, 0.08, 1.0, true, true, false, {}},
         {"balloon", 4, 640, 50, 0.05, 2.0, true, false, true, {}}},
        // 1 Tessalomar: coast.
        {{"seagulls", 4, 640, 110, 0.3, 5.0, false, false, false, {}},
         {"sailboat", 3, 200, 180 + 70 - 42, 0.06, 0.7, true, true, false, {}},
         {"buoy", 2, 420, 180 + 100 - 30, 0.08, 1.0, true, true, false, {}},
         {"crab", 1, 640, 452, 0.3, 1.4, false, false, true, {}}},
        // 2 Karvagh: canyon.
        {{"vultures", 4, 640, 100, 0.12, 3.0, false, false, false, {}},
         {"dustdevil",
          3,
          500,
          OnRidge(kCanyonFar, 500, w("dustdevil"), h("dustdevil"), 8),
          0.4,
          0.6,
          false,
          false,
          false,
          {}},
         {"oilpump",
          2,
          150,
          OnRidge(kCanyonNear, 150, w("oilpump"), h("oilpump"), 6),
          0.12,
          1.0,
          true,
          true,
          false,
          {}}},
        // 3 Ulumbaro: jungle.
        {{"parrots", 4, 640, 150, 0.35, 5.0, false, false, false, {}},
         {"waterfall",
          3,
          700,
          OnRidge(kJungleFar, 715, w("waterfall"), h("waterfall"), 60),
          0.3,
          1.0,
          false,
          false,
          false,
          {}},
         {"fronds", 1, 640, 432, 0.06, 1.0, true, true, false, {}}},
        // 4 Vostrakhal: snow.
        {{"radar",
          2,
          250,
          OnRidge(kSnowNear, 250, w("radar"), h("radar"), 6),
          0.15,
          1.0,
          false,
          true,
          false,
          {}},
         {"cabin",
          2,
          640,
          OnRidge(kSnowNear, 640, w("cabin"), h("cabin"), 8),
          0.1,
          1.0,
          false,
          true,
          false,
          {}},
         {"birds", 4, 640, 120, 0.3, 3.0, false, false, false, {}}},
        // 5 Nyxomira: night marsh.
        {{"searchlight",
          3,
          400,
          OnRidge(kNightFar, 400, w("searchlight"), h("searchlight"), 6),
          0.05,
          1.0,
          true,
          true,
          false,
          {}},
         {"fireflies", 1, 640, 436, 0.15, 1.0, false, false, false, {}},
         {"bats", 4, 640, 130, 0.4, 6.0, false, false, false, {}}},
        // 6 Brennholt: ruined city.
        {{"cityfire", 2, 180, 346, 0.3, 1.0, false, false, false, {}},
         {"cityfire", 2, 620, 340, 0.25, 1.0, false, false, false, {}},
         {"smokeplume", 3, 300, 200, 0.1, 1.0, false, false, false, {}},
         {"searchlight", 3, 760, 260, 0.05, 1.0, true, true, true, {}}},
        // 7 Zahrazin: dunes.
        {{"camels",
          3,
          420,
          OnRidge(kDunesFar, 420, w("camels"), h("camels"), 4),
          0.12,
          0.5,
          false,
          false,
          false,
          {}},
         {"dustdevil",
          3,
          800,
          OnRidge(kDunesFar, 800, w("dustdevil"), h("dustdevil"), 8),
          0.4,
          0.6,
          false,
          false,
          false,
          {}},
         {"sandfan", 1, 640, 446, 0.2, 1.2, false, false, false, {}},
         {"vultures", 4, 640, 90, 0.12, 3.0, false, false, true, {}}},
        // 8 Pyrokhan: volcanic.
        {{"lavaburst", 3, 210, 180 + 92 - 88, 0.15, 1.0, false, false, false, {}},
         {"geyser",
          2,
          520,
          OnRidge(kVolcanicNear, 520, w("geyser"), h("geyser"), 6),
          0.12,
          1.0,
          true,
          false,
          false,
          {}},
         {"embers", 1, 640, 420, 0.12, 1.0, false, false, false, {}}},
        // 9 Gorgamoth: the citadel.
        {{"warnlight", 2, 120, 180 + 170 - 20, 0.2, 1.0, false, true, false, {{0, 0.1}}},
         {"warnlight", 2, 540, 180 + 170 - 20, 0.2, 1.0, false, true, false, {}},
         {"searchlight", 3, 300, 180 + 170 - 156, 0.05, 1.0, true, true, false, {}},
         {"lightning",
          4,
          640,
          30,
          0.25,
          1.5,
          false,
          false,
          true,
          {{0, 0.05}, {1, 0.1}, {6, 0.05}, {7, 0.05}}}},
        // 10 survival: wasteland.
        {{"vultures", 4, 640, 110, 0.12, 3.0, false, false, false, {}},
         {"dustdevil",
          3,
          600,
          OnRidge(kWasteFar, 600, w("dustdevil"), h("dustdevil"), 8),
          0.4,
          0.6,
          false,
          false,
          false,
          {}},
         {"tumbleweed", 1, 640, 430, 0.3, 2.5, false, false, false, {}}},
    };
}

// %g prints the shortest form up to six significant digits: 0.25 stays 0.25, and 1.0 becomes 1.
std::string Number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

std::string AnimsXml()
{
    const auto& strips = Strips();
    std::string out =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<!-- Scenery animations of each landscape (levels 0 to 9, then survival); made by the content\n"
        "     generator. plane: 1 in front of the ground, 2 near layer, 3 far layer, 4 sky. -->\n"
        "<Anims>\n";
    int index = 0;
    for (const std::vector<Placement>& level : Levels())
    {
        // Levels are numbered as they are emitted, from 0 to 10.
        out += "  <!-- Level " + std::to_string(index++) + " -->\n  <Level>\n";
        for (const Placement& p : level)
        {
            // frames is taken from the strip itself, so the attribute always agrees with the PNG
            // that the same strip produces.
            const Strip& strip = strips.at(p.name);
            out += "    <Anim name=\"" + p.name + "\" frames=\"" + std::to_string(strip.frames) +
                   "\" speed=\"" + Number(p.speed) + "\" plane=\"" + std::to_string(p.plane) +
                   "\" offset=\"" + std::to_string(p.offset) + "\" y=\"" + std::to_string(p.y) + "\" mx=\"" +
                   Number(p.mx) + "\" type=\"" + (p.looping ? "looping" : "wrap") + "\" nuke=\"" +
                   (p.nuke ? "yes" : "no") + "\" rare=\"" + (p.rare ? "yes" : "no") + "\"";
            // An Anim without delays closes itself; one with delays wraps its Delay elements.
            if (p.delays.empty())
            {
                out += "/>\n";
                continue;
            }
            out += ">\n";
            for (const auto& [frame, speed] : p.delays)
            {
                out += "      <Delay frame=\"" + std::to_string(frame) + "\" speed=\"" + Number(speed) +
                       "\"/>\n";
            }
            out += "    </Anim>\n";
        }
        out += "  </Level>\n";
    }
    out += "</Anims>\n";
    return out;
}

// Runs once while this file's statics are initialised. It adds one job per strip and one job for
// the XML.
const bool registered = []
{
    for (const auto& [name, strip] : Strips())
    {
        const std::string file = std::string(dirs::kAnims) + "/" + name + ".png";
        // The name is copied into the job by an init-capture, because a structured binding cannot
        // be captured directly before C++20. The strip is looked up again when the job runs, which
        // works because the map is static.
        Registry::Instance().Add({"battle_anim_" + name,
                                  {file},
                                  {},
                                  [name = name, file](Context& ctx)
                                  { return WritePng(ctx, file, MakeStrip(name, Strips().at(name))); },
                                  1});
    }
    // The XML has its own job, which writes the text that AnimsXml builds.
    Registry::Instance().Add({"battle_anims_xml",
                              {std::string(dirs::kAnims) + "/anims.xml"},
                              {},
                              [](Context& ctx)
                              { return ctx.WriteText(std::string(dirs::kAnims) + "/anims.xml", AnimsXml()); },
                              1});
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
