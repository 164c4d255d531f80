// Boss sheets III: the worm, the robot and the final boss.
//
// worm\ : "head" 10 x 1 (130 x 130): a round maw seen head on, so that it reads the same on the
//   way up and down; the columns turn its rings of teeth. "rib" (96 x 96): one armoured body
//   segment, round for the same reason. "turret" 9 x 1 (60 x 60) rides on a segment: column c
//   aims 22.5c degrees round from left (0) through up (4) to right (8). "sand" (180 x 120): the
//   spray thrown up where the worm breaks the ground, its foot on the bottom row.
// robot\ : "body" (200 x 190): the torso and head, the eye lasers at (-10, -55) and (10, -55);
//   "waist" (64 x 150): the telescopic leg, to be drawn from under the body (0, +88) down to
//   the foot, cropped or repeated from its top; "foot" (170 x 100), drawn at body y + 208 so
//   that its bottom row stands on the ground at 410 + 50; "arms" (64 x 112): an arm hanging
//   from its shoulder at the top centre, drawn at (-59, +60) and mirrored at (59, +60);
//   "launchers" (60 x 50), at (-52, -26) and mirrored at (52, -26), tubes pointing up;
//   "panel" 4 x 1 (80 x 56): the chest display's animation; "eyeglow" (72 x 28, additive) over
//   the eyes at (0, -55).
// finalboss\ : "body1", "body2", "body3" (400 x 250): the fortress in its three states of
//   damage; the laser emitters at (-156, +10) and (157, +10), the small launchers at
//   (-84, +3) and (85, +3), the big ones at (-52, -52) and (53, -52), the bomb bay at
//   (0, +100), the turret mount at (0, -84). "turret" 16 x 1 (120 x 120): a double-ended cannon
//   centred on its mount, column k along angle k * 11.25 degrees counter-clockwise from the
//   right (its other end opposite), muzzles 45 pixels out; "laser" (32 x 32, additive): one
//   point of a falling beam's trail; "laserglow" (72 x 72, additive) at an emitter.
#include "tools/assetgen/battle/CraftKit.h"
#include "tools/assetgen/battle/Pictures.h"
#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Rng.h"

#include <cmath>

namespace assetgen
{
namespace battle
{
namespace
{

// Every machine cel in this file goes through this pass: it bevels, grimes and hardens the painted
// cel, then builds a separate inked raster from it and hardens that as well, so the second Harden
// also acts on the ink. Callers pass their own fixed seed (2701 to 2703, 2801 to 2805, 2901 to
// 2903, 2910). Several smaller parts lower the bevel to 1.6 or 2, and the fortress raises it to
// 3.5. The sand, the panel and the glows never come through here.
Raster FinishMachine(Raster cel, uint64_t seed, float bevel = 3.0f)
{
    Bevel(cel, bevel, 1.1f);
    Grime(cel, seed, 8.0f, 0.15f);
    Harden(cel, 0.35f);
    Raster out = Inked(cel, 1.5f, kInk, 0.9f);
    Harden(out, 0.35f);
    return out;
}

// ---- worm ----

Raster WormHead(int frame)
{
    // For frame 5, turn = 5·2π/80 = π/8 ≈ 0.39 rad. Frame 10 would reach 2π/8, one tooth spacing
    // of the eight-tooth inner ring, so that ring runs from frame 9 back to frame 0 with the same
    // step as every other frame.
    const double turn = frame * 2 * kPi / 10 / 8; // teeth rings turn by one tooth over the cycle
    Raster cel =
        Paint(130, 130,
              [&](cairo_t* cr)
              {
                  // All head coordinates from here on are offsets from the cel centre (65, 65).
                  cairo_translate(cr, 65, 65);
                  // Armoured collar with spikes.
                  for (int i = 0; i < 12; ++i)
                  {
                      // Twelve spikes sit at 30-degree steps, shifted 0.1 rad off the axes. Each
                      // base spans ±0.12 rad at radius 54.
                      const double a = i * kPi / 6 + 0.1;
                      Body(
                          cr,
                          [&](cairo_t* c)
                          {
                              // Spike tips at 61: clear of the cel's edges, outline included.
                              Poly(c, {std::cos(a - 0.12) * 54, std::sin(a - 0.12) * 54, std::cos(a) * 61,
                                       std::sin(a) * 61, std::cos(a + 0.12) * 54, std::sin(a + 0.12) * 54});
                          },
                          0x6a5a40, 1.2);
                  }
                  // The collar disc of radius 56 is painted after the spikes, so only their outer
                  // 5 pixels (56 to 61) stay visible.
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, 0, 0, 56, 56); }, 0x7a6a4a, 2.0);
                  // Eight grooves at 45-degree steps run from radius 44 out to the disc's edge at
                  // 56. Unlike the spikes, they are not offset.
                  for (int i = 0; i < 8; ++i)
                  {
                      const double a = i * kPi / 4;
                      Line(cr, std::cos(a) * 44, std::sin(a) * 44, std::cos(a) * 56, std::sin(a) * 56,
                           0x3a3020, 2.0);
                  }
                  // Gullet, pulsing with the frame.
                  const double mouth = 40 + 2 * std::sin(frame * 2 * kPi / 10);
                  // The gradient runs from radius 2 to the current mouth radius. That radius
                  // swings between 38 and 42 over the ten frames: frame 0 gives 40, frame 2 gives
                  // 40 + 2·sin(0.4π) ≈ 41.9. The stops go from orange at the centre through dark
                  // red to near black at the rim.
                  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 2, 0, 0, mouth);
                  cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.5, 0.1);
                  cairo_pattern_add_color_stop_rgb(p, 0.3, 0.5, 0.08, 0.04);
                  cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.02, 0.02);
                  cairo_set_source(cr, p);
                  Ellipse(cr, 0, 0, mouth, mouth);
                  cairo_fill(cr);
                  // cairo_set_source keeps its own reference to the pattern, so dropping ours
                  // after the fill leaves the drawing intact.
                  cairo_pattern_destroy(p);
                  // Three rings of teeth turning in opposite directions.
                  for (int ring = 0; ring < 3; ++ring)
                  {
                      // Ring bases step inward by 11, and each tooth reaches 12 pixels further in.
                      // With mouth 40 the rings span 40 to 28, 29 to 17 and 18 to 6, so each
                      // slightly overlaps the next. They also pulse with the mouth.
                      const double r0 = mouth - ring * 11;
                      // From the outer ring inward there are 14, 11 and 8 teeth.
                      const int n = 14 - ring * 3;
                      // Rings 0 and 2 turn with +turn and ring 1 with -turn. The extra 0.3 rad per
                      // ring (0, 0.3, 0.6) staggers the rings even at frame 0.
                      const double rot = (ring % 2 == 0 ? turn : -turn) + ring * 0.3;
                      for (int i = 0; i < n; ++i)
                      {
                          const double a = rot + i * 2 * kPi / n;
                          Body(
                              cr,
                              [&](cairo_t* c)
                              {
                                  // Each tooth is a triangle with its base spanning ±0.11 rad on
                                  // the ring radius and its point 12 pixels toward the centre.
                                  Poly(c, {std::cos(a - 0.11) * r0, std::sin(a - 0.11) * r0,
                                           std::cos(a) * (r0 - 12), std::sin(a) * (r0 - 12),
                                           std::cos(a + 0.11) * r0, std::sin(a + 0.11) * r0});
                              },
                              0xe8dcc0, 0.8);
                      }
                  }
              });
    return FinishMachine(std::move(cel), 2701);
}

// A body segment is an outer plate of radius 44, a smaller plate of radius 34 shifted 3 pixels up
// and left, six bolts, a groove ring and a small highlight toward the top left.
Raster WormRib()
{
    Raster cel =
        Paint(96, 96,
              [](cairo_t* cr)
              {
                  cairo_translate(cr, 48, 48);
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, 0, 0, 44, 44); }, 0x6a5a40, 2.0);
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, -3, -3, 34, 34); }, 0x8a7a56, 1.5);
                  // The bolts sit at 60-degree steps, offset 0.3 rad, on radius 38, inside the
                  // outer plate's radius 44.
                  for (int i = 0; i < 6; ++i)
                  {
                      const double a = i * kPi / 3 + 0.3;
                      Body(
                          cr, [&](cairo_t* c) { Ellipse(c, std::cos(a) * 38, std::sin(a) * 38, 5, 5); },
                          0x4a3e2c, 1.0);
                  }
                  Stroke(
                      cr, [](cairo_t* c) { Ellipse(c, -3, -3, 22, 22); }, 0x4a3e2c, 2.0);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, -12, -14, 8, 5); }, 0xc8b890, 0.6);
              });
    return FinishMachine(std::move(cel), 2702);
}

Raster WormTurret(int column)
{
    // Each column adds π/8, or 22.5 degrees. Column 2, for example, gives 1.25π, pointing up and
    // left at 45 degrees.
    const double aim = kPi + column * kPi / 8; // screen angle with y down: pi left, 3pi/2 up, 2pi right
    Raster cel = Paint(60, 60,
                       [&](cairo_t* cr)
                       {
                           // The barrel is drawn along +x from the pivot (30, 34) inside
                           // save/restore, so only it turns. The base, lens and skid drawn after
                           // the restore are upright in every column.
                           cairo_save(cr);
                           cairo_translate(cr, 30, 34);
                           cairo_rotate(cr, aim);
                           // The barrel runs 4 to 25 pixels out, with the muzzle block over 19 to
                           // 25. Aimed straight left or right, its tip still stays 5 pixels inside
                           // the 60-pixel cel.
                           Tube(
                               cr, [](cairo_t* c) { RoundRect(c, 4, -3.5, 21, 7, 1.5); }, 0x3a3a3c, 1.1);
                           Tube(
                               cr, [](cairo_t* c) { RoundRect(c, 19, -4.5, 6, 9, 1.5); }, 0x2a2a2c, 1.0);
                           cairo_restore(cr);
                           // The base ellipse (16 by 13 around (30, 36)) is painted after the
                           // barrel, so it covers the barrel's root at every angle.
                           Body(
                               cr, [](cairo_t* c) { Ellipse(c, 30, 36, 16, 13); }, 0x5a5040, 1.4);
                           Glass(
                               cr, [](cairo_t* c) { Ellipse(c, 30, 33, 5, 4); }, 0xff4020, 0.8);
                           Body(
                               cr, [](cairo_t* c) { RoundRect(c, 14, 44, 32, 8, 2); }, 0x4a3e2c, 1.2);
                       });
    return FinishMachine(std::move(cel), 2703, 1.6f);
}

Raster WormSand()
{
    // The sand is computed pixel by pixel instead of painted, and it is returned without
    // FinishMachine.
    Raster r(180, 120);
    Noise noise(2704);
    for (int y = 0; y < 120; ++y)
    {
        for (int x = 0; x < 180; ++x)
        {
            // u runs from -1 at the left edge to 1 at the right. v runs from 1 on the top row down
            // to 1/120 on the bottom row.
            const float u = (x - 90.0f) / 90.0f;
            const float v = (120.0f - y) / 120.0f; // 0 at the ground
            // The fan widens with height. At the ground, |u| must stay below 0.25 (x within about
            // 22 pixels of the centre) for fan to be positive. At the top the limit is 1.05, which
            // is the full width.
            const float fan = 1.0f - std::abs(u) / (0.25f + v * 0.8f);
            const float n = noise.Fractal(x / 7.0f, y / 7.0f, 4);
            // Noise roughens the edge, and the -0.6·v term thins the spray as it rises. With n =
            // 0.5 in the centre column, d is about 1 on the bottom row and 0.4 on the top row.
            const float d = fan + (n - 0.5f) * 0.9f - v * 0.6f;
            // Pixels without spray are skipped and keep whatever the new Raster holds.
            if (d <= 0)
            {
                continue;
            }
            // Alpha doubles d, clamps it to [0, 1] and scales by 0.9. So d = 0.4 gives 0.72, and
            // any d of 0.5 or more gives 0.9.
            const float a = std::clamp(d * 2.0f, 0.0f, 1.0f) * 0.9f;
            // With n = 0.5 the shade is 0.925, giving a colour of about (0.76, 0.61, 0.39). The
            // same noise value drives both the edge and the brightness.
            const float shade = 0.75f + 0.35f * n;
            r.Set(x, y, {0.82f * shade, 0.66f * shade, 0.42f * shade, a});
        }
    }
    return r;
}

// ---- robot ----

Raster RobotBody()
{
    Raster cel = Paint(
        200, 190,
        [](cairo_t* cr)
        {
            // From here, coordinates are offsets from the body centre (100, 95). This is the frame
            // the eye positions (±10, -55) are given in.
            cairo_translate(cr, 100, 95);
            const uint32_t hull = 0x6a6e78;
            // Shoulder blocks (the launchers and arms mount here).
            for (int side : {-1, 1})
            {
                // The shoulder blocks centred on x = ±70 span 46 to 94 on each side. The torso
                // drawn after them overlaps their inner edges.
                Body(
                    cr, [&](cairo_t* c) { RoundRect(c, side * 70.0 - 24, -20, 48, 44, 8); }, 0x4a4e58, 1.6);
                Body(
                    cr, [&](cairo_t* c) { Ellipse(c, side * 64.0, 46, 14, 14); }, 0x3a3e46, 1.4);
            }
            // Torso: a tapering armoured chest.
            Body(
                cr,
                [](cairo_t* c) {
                    // The outline's points are widest (±66) at the shoulders and narrow to ±30 at
                    // the hips on y = 84.
                    SplineClosed(c,
                                 {{-66, -30}, {0, -40}, {66, -30}, {58, 40}, {30, 84}, {-30, 84}, {-58, 40}});
                },
                hull, 2.2);
            // Chest frame where the panel goes, vents.
            Fill(
                cr, [](cairo_t* c) { RoundRect(c, -42, -14, 84, 60, 6); }, 0x1e2024);
            // Four vents sit at x = -28, -10, 8 and 26, from y 58 to 78. That is below the chest
            // frame, which ends at y 46, and the stripes at 50 to 58.
            for (int i = 0; i < 4; ++i)
            {
                Line(cr, -28 + i * 18, 58, -28 + i * 18, 78, 0x2a2c32, 3);
            }
            // Head with two eye lenses at (-10, -55) and (10, -55).
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{-30, -44}, {-24, -74}, {0, -86}, {24, -74}, {30, -44}, {0, -36}});
                },
                0x7a7e88, 1.8);
            // A dark visor band from y -62 to -48 lies behind both eye lenses at y = -55.
            Fill(
                cr, [](cairo_t* c) { RoundRect(c, -24, -62, 48, 14, 5); }, 0x0e0e12);
            for (int side : {-1, 1})
            {
                Body(
                    cr, [&](cairo_t* c) { Ellipse(c, side * 10.0, -55, 6, 5); }, 0xff3020, 1.0);
            }
            // The antenna's lamp stays inside the cel's top row.
            Line(cr, -16, -84, -20, -90, 0x2a2c32, 2.0);
            // The lamp's radius of 2.3 around (-20, -90) reaches y -92.3, short of the top edge at
            // -95.
            Fill(
                cr, [](cairo_t* c) { Ellipse(c, -20, -90, 2.3, 2.3); }, 0xff3020);
            // Warning stripes on the belt, rivets, emblem.
            for (int i = 0; i < 7; ++i)
            {
                // Seven parallelograms step 12 pixels right from x = -42. Each leans 6 pixels left
                // from y 50 to y 58, and the last spans x 24 to 36.
                Fill(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {-42.0 + i * 12, 50, -36.0 + i * 12, 50, -42.0 + i * 12, 58, -48.0 + i * 12,
                                 58});
                    },
                    0xd0a020);
            }
            // The rivets take the hull colour and sit on the chest plate, outside the dark frame.
            Rivets(cr, {{-56, -22}, {56, -22}, {-50, 30}, {50, 30}}, 2.2, hull);
            EnemyEmblem(cr, 0, 70, 8);
        });
    return FinishMachine(std::move(cel), 2801);
}

Raster RobotWaist()
{
    // The piston tube runs from y 20 down to the cel's bottom edge at 150.
    Raster cel = Paint(64, 150,
                       [](cairo_t* cr)
                       {
                           // Hip housing on top, the piston below it.
                           Tube(
                               cr, [](cairo_t* c) { cairo_rectangle(c, 24, 20, 16, 130); }, 0xb8bcc4, 1.3);
                           // The rings are placed every 26 pixels, at y 40, 66, 92, 118 and 144;
                           // the last ends exactly on the bottom edge.
                           for (double y = 40; y < 150; y += 26)
                           {
                               Body(
                                   cr, [&](cairo_t* c) { RoundRect(c, 20, y, 24, 6, 2); }, 0x5a5e68, 1.0);
                           }
                           // The hip housing, painted after the piston, covers the tube's first 10
                           // pixels (y 20 to 30). Its dark socket sits at (32, 15).
                           Body(
                               cr, [](cairo_t* c) { RoundRect(c, 4, 0, 56, 30, 8); }, 0x4a4e58, 1.6);
                           Fill(
                               cr, [](cairo_t* c) { Ellipse(c, 32, 15, 7, 7); }, 0x1e2024);
                       });
    return FinishMachine(std::move(cel), 2802, 2.0f);
}

Raster RobotFoot()
{
    // The ankle disc of radius 20 at (85, 22) is drawn first, so the pad, starting at y 34, covers
    // its lower part. The sole band over y 80 to 98 then overlaps the pad's bottom at 86.
    Raster cel = Paint(
        170, 100,
        [](cairo_t* cr)
        {
            // Ankle joint at the top, a huge stomping pad below.
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 85, 22, 20, 20); }, 0x4a4e58, 1.6);
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{20, 60}, {50, 34}, {120, 34}, {150, 60}, {156, 86}, {14, 86}});
                },
                0x6a6e78, 2.0);
            Body(
                cr, [](cairo_t* c) { RoundRect(c, 6, 80, 158, 18, 5); }, 0x3a3c42, 1.8);
            // Six hazard stripes on the sole step 22 pixels from x 24, each leaning 8 pixels left
            // from y 84 to 96.
            for (int i = 0; i < 6; ++i)
            {
                Fill(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {24.0 + i * 22, 84, 34.0 + i * 22, 84, 26.0 + i * 22, 96, 16.0 + i * 22, 96});
                    },
                    0xd0a020);
            }
            Rivets(cr, {{40, 56}, {85, 48}, {130, 56}}, 2.2, 0x6a6e78);
        });
    return FinishMachine(std::move(cel), 2803);
}

Raster RobotArm()
{
    // The shoulder disc (radius 12 at (32, 12)) is painted after the upper arm, whose top is at y
    // 10. The forearm box at y 60 to 86 overlaps the upper arm's last 6 pixels.
    Raster cel = Paint(64, 112,
                       [](cairo_t* cr)
                       {
                           // Shoulder joint at the top centre, arm, a clamp hand.
                           Body(
                               cr, [](cairo_t* c) { RoundRect(c, 20, 10, 24, 56, 6); }, 0x5a5e68, 1.6);
                           Body(
                               cr, [](cairo_t* c) { Ellipse(c, 32, 12, 12, 12); }, 0x3a3e46, 1.4);
                           Body(
                               cr, [](cairo_t* c) { RoundRect(c, 16, 60, 32, 26, 5); }, 0x6a6e78, 1.6);
                           // Both fingers are one quadrilateral mirrored about x = 32. It runs
                           // from the hand's edge at 32 ± 14 out to a tip at 32 ± 18, y 108, then
                           // back in to 32 ± 6 and 32 ± 4.
                           for (int side : {-1, 1})
                           {
                               Body(
                                   cr,
                                   [&](cairo_t* c) {
                                       Poly(c, {32 + side * 14.0, 84, 32 + side * 18.0, 108, 32 + side * 6.0,
                                                104, 32 + side * 4.0, 86});
                                   },
                                   0x3a3e46, 1.4);
                           }
                           Fill(
                               cr, [](cairo_t* c) { cairo_rectangle(c, 20, 40, 24, 5); }, 0xd0a020);
                       });
    return FinishMachine(std::move(cel), 2804, 2.0f);
}

Raster RobotLauncher()
{
    // Two rows of three tubes, at x 18, 30, 42 and y 18, 32, sit in a housing spanning 6 to 54 by
    // 8 to 46.
    Raster cel = Paint(
        60, 50,
        [](cairo_t* cr)
        {
            Body(
                cr, [](cairo_t* c) { RoundRect(c, 6, 8, 48, 38, 5); }, 0x4e525c, 1.6);
            for (int r = 0; r < 2; ++r)
            {
                for (int i = 0; i < 3; ++i)
                {
                    Fill(
                        cr, [&](cairo_t* c) { Ellipse(c, 18 + i * 12, 18 + r * 14, 4.5, 4.5); }, 0x0e0e12);
                    Fill(
                        cr,
                        [&](cairo_t* c) {
                            // Each red triangle is painted over its tube, with its 7-pixel base on
                            // the tube's centre line and its apex 6 pixels above.
                            Poly(c, {14.5 + i * 12, 18 + r * 14.0, 18 + i * 12.0, 12 + r * 14.0,
                                     21.5 + i * 12, 18 + r * 14.0});
                        },
                        0xd03020);
                }
            }
        });
    return FinishMachine(std::move(cel), 2805, 2.0f);
}

Raster RobotPanel(int frame)
{
    // The panel skips FinishMachine, so the display stays flat.
    return Paint(80, 56,
                 [&](cairo_t* cr)
                 {
                     // A radar sweep and bars: the robot's chest display.
                     Fill(
                         cr, [](cairo_t* c) { RoundRect(c, 2, 2, 76, 52, 4); }, 0x081810);
                     Stroke(
                         cr, [](cairo_t* c) { Ellipse(c, 22, 28, 17, 17); }, 0x30c060, 1.0);
                     // a = frame·π/2 points the sweep right, down, left and up for frames 0 to 3,
                     // since y grows downward.
                     const double a = frame * kPi / 2;
                     Line(cr, 22, 28, 22 + std::cos(a) * 17, 28 + std::sin(a) * 17, 0x80ff90, 1.6);
                     for (int i = 0; i < 5; ++i)
                     {
                         // Bar heights stay within 6 to 30 pixels and grow upward from y 46. Frame
                         // 0, bar 0 gives sin 0 = 0, so h = 18 and the bar spans y 28 to 46. Odd
                         // bars are green and even bars yellow.
                         const double h = 6 + 24 * (0.5 + 0.5 * std::sin(frame * 1.7 + i * 1.3));
                         Fill(
                             cr, [&](cairo_t* c) { cairo_rectangle(c, 46 + i * 6, 46 - h, 4, h); },
                             i % 2 ? 0x40e070 : 0xe0c040);
                     }
                 });
}

Raster EyeGlow()
{
    // The 72 by 28 cel puts its glows at 36 ± 10, the same 20-pixel spacing as the lenses in
    // RobotBody. Each glow is a red halo of radius 14 with a white core of radius 5.
    return Paint(72, 28,
                 [](cairo_t* cr)
                 {
                     for (int side : {-1, 1})
                     {
                         Glow(cr, 36 + side * 10.0, 14, 14, 0xff3020, 1.0);
                         Glow(cr, 36 + side * 10.0, 14, 5, 0xffffff, 0.9);
                     }
                 });
}

// ---- final boss ----

Raster FinalBody(int damage)
{
    Raster cel = Paint(
        400, 250,
        [&](cairo_t* cr)
        {
            // From here, coordinates are offsets from the fortress centre (200, 125).
            cairo_translate(cr, 200, 125);
            // Damage 0, 1 and 2 darken the hull step by step. Any value other than 0 or 1 gets the
            // darkest tone.
            const uint32_t hull = damage == 0 ? 0x4a4e5a : damage == 1 ? 0x444650 : 0x3e3e44;
            // Wing pylons ending in the laser emitters (-156, +10) and (157, +10).
            for (int side : {-1, 1})
            {
                // The pylons reach out to x ±182 and are drawn before the main hull. The hull's
                // sides at ±118 cover the pylons' inner ends at ±60.
                Body(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {side * 60.0, -10, side * 176.0, -2, side * 182.0, 22, side * 60.0, 36});
                    },
                    Tone(hull, -0.1f), 1.8);
                // The emitters sit at x = ±156.5, y 10, which the header lists as -156 and 157.
                Body(
                    cr, [&](cairo_t* c) { Ellipse(c, side * 156.5, 10, 16, 16); }, 0x2a2c34, 1.6);
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, side * 156.5, 10, 8, 8); }, 0xff4060);
                // Small launchers (-84, +3), (85, +3).
                Body(
                    cr, [&](cairo_t* c) { RoundRect(c, side * 84.5 - 14, -8, 28, 22, 3); }, 0x2e3038, 1.3);
                // Each small launcher's dark port sits at x ±84.5, y 3, inside a box spanning y -8
                // to 14.
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, side * 84.5, 3, 5, 5); }, 0x0a0a0c);
            }
            // Main hull: an armoured citadel flying on thrusters.
            Body(
                cr,
                [](cairo_t* c)
                {
                    // The hull outline spans x ±118 and y -74 to 114, leaving 11 pixels below it
                    // within the 125-pixel half-height.
                    SplineClosed(c, {{-100, -60},
                                     {-40, -74},
                                     {40, -74},
                                     {100, -60},
                                     {118, 10},
                                     {96, 96},
                                     {40, 114},
                                     {-40, 114},
                                     {-96, 96},
                                     {-118, 10}});
                },
                hull, 2.6, kInk, 0.4f, 0.55f);
            // Upper battlements with the big launchers (-52, -52), (53, -52) and the turret ring (0, -84).
            for (int side : {-1, 1})
            {
                // The battlement blocks at x = ±52.5 span y -70 to -38. Each has two ports 16
                // pixels apart at y -56.
                Body(
                    cr, [&](cairo_t* c) { RoundRect(c, side * 52.5 - 18, -70, 36, 32, 4); }, 0x2e3038, 1.5);
                for (int i = 0; i < 2; ++i)
                {
                    Fill(
                        cr, [&](cairo_t* c) { Ellipse(c, side * 52.5 - 8 + i * 16, -56, 5.5, 5.5); },
                        0x0a0a0c);
                }
            }
            // The turret ring spans x ±30 and y -90 to -70, rising above the hull top at -74.
            Body(
                cr, [](cairo_t* c) { RoundRect(c, -30, -90, 60, 20, 6); }, 0x3a3c44, 1.6);
            // Command bridge windows and the glowing core.
            for (int i = 0; i < 7; ++i)
            {
                // Seven windows, 11 wide, sit 16 pixels apart starting from x -56, over y -34 to
                // -25.
                Glass(
                    cr, [&](cairo_t* c) { RoundRect(c, -56 + i * 16, -34, 11, 9, 2); }, 0xff6030, 0.8);
            }
            // The glow of radius 36 is painted first. The disc of radius 22 and the bright centre
            // of radius 11 go over it, so only a 14-pixel halo of the glow shows.
            Glow(cr, 0, 30, 36, 0xff3010, 0.7);
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 0, 30, 22, 22); }, 0x6a1a14, 1.8);
            Fill(
                cr, [](cairo_t* c) { Ellipse(c, 0, 30, 11, 11); }, 0xffa060);
            // Bomb bay (0, +100) and thrusters along the bottom.
            Fill(
                cr, [](cairo_t* c) { RoundRect(c, -22, 92, 44, 16, 4); }, 0x0e0e10);
            // Four hazard stripes step 11 pixels from x -22 across the bomb bay, each leaning 6
            // pixels left from y 92 to 108.
            for (int i = 0; i < 4; ++i)
            {
                Fill(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {-22.0 + i * 11, 92, -16.0 + i * 11, 92, -22.0 + i * 11, 108, -28.0 + i * 11,
                                 108});
                    },
                    0xd0a020);
            }
            // Six mirrored thrusters sit at ±42, ±71 and ±92, each 16 wide, over y 98 to 110.
            for (double x : {-92.0, -71.0, -42.0, 42.0, 71.0, 92.0})
            {
                Body(
                    cr, [&](cairo_t* c) { RoundRect(c, x - 8, 98, 16, 12, 3); }, 0x2a2c34, 1.2);
            }
            Rivets(cr, {{-90, -40}, {90, -40}, {-104, 40}, {104, 40}, {-70, 90}, {70, 90}}, 2.6, hull);
            EnemyEmblem(cr, -66, 50, 12);
            EnemyEmblem(cr, 66, 50, 12);
            // An undamaged hull (damage 0) skips all scars. The other states use a fixed seed of
            // 2900 + damage for their scars.
            if (damage > 0)
            {
                // Blast holes, torn plating and fires.
                Rng rng(2900 + static_cast<uint64_t>(damage));
                // There are damage·5 scars: 5 for damage 1 and 10 for damage 2. Their centres come
                // from Range(-100, 100) by Range(-56, 96) and their sizes from Range(6, 14). For r
                // = 10 that gives a 14 by 10 hole, a 7 by 5 ember inside it, and a plate line from
                // (x - 10, y - 8) to (x + 12, y + 4).
                for (int i = 0; i < damage * 5; ++i)
                {
                    const double x = rng.Range(-100, 100);
                    const double y = rng.Range(-56, 96);
                    const double r = rng.Range(6, 14);
                    Fill(
                        cr, [&](cairo_t* c) { Ellipse(c, x, y, r * 1.4, r); }, 0x1a1410);
                    Fill(
                        cr, [&](cairo_t* c) { Ellipse(c, x, y, r * 0.7, r * 0.5); }, 0xff7020, 0.8);
                    Line(cr, x - r, y - r * 0.8, x + r * 1.2, y + r * 0.4, 0x6a6e78, 1.5, 0.8);
                }
                // Only the heaviest damage adds a dark triangle at (130, -4), (150, 4), (140, 14),
                // on the right-hand pylon.
                if (damage == 2)
                {
                    // One wing pylon hangs broken.
                    Fill(
                        cr,
                        [](cairo_t* c) {
                            Poly(c, {130, -4, 150, 4, 140, 14});
                        },
                        0x0e0e10);
                }
            }
        });
    return FinishMachine(std::move(cel), 2901 + static_cast<uint64_t>(damage), 3.5f);
}

Raster FinalTurret(int column)
{
    // w = column·π/16, so column 4 gives π/4, or 45 degrees.
    const double w = column * kPi / 16;
    Raster cel = Paint(120, 120,
                       [&](cairo_t* cr)
                       {
                           cairo_save(cr);
                           cairo_translate(cr, 60, 60);
                           // With y growing downward, rotating by -w turns the +x axis
                           // counter-clockwise on screen. At column 4 one muzzle points up-right
                           // and the other down-left.
                           cairo_rotate(cr, -w);
                           // The same barrel is drawn twice, the second time mirrored by scale(-1,
                           // 1). Every part is symmetric about y = 0, so the cannon looks the same
                           // after a half turn. That is why 16 columns of 11.25 degrees, covering
                           // 0 to 168.75, reach every direction.
                           for (int end : {-1, 1})
                           {
                               // The inner save/restore drops the mirror before the next end. The
                               // outer one drops the rotation so the hub is drawn upright.
                               cairo_save(cr);
                               cairo_scale(cr, end, 1);
                               Tube(
                                   cr, [](cairo_t* c) { RoundRect(c, 10, -5, 36, 10, 2); }, 0x4a4e58, 1.3);
                               Tube(
                                   cr, [](cairo_t* c) { RoundRect(c, 38, -7, 10, 14, 2); }, 0x2e3038, 1.2);
                               Fill(
                                   cr, [](cairo_t* c) { Ellipse(c, 47, 0, 2, 3.5); }, 0xff4020);
                               cairo_restore(cr);
                           }
                           cairo_restore(cr);
                           // The hub of radius 20 is painted after the barrels, which start 10
                           // pixels out, so it covers their inner ends.
                           Body(
                               cr, [](cairo_t* c) { Ellipse(c, 60, 60, 20, 20); }, 0x5a5e68, 1.8);
                           Glass(
                               cr, [](cairo_t* c) { Ellipse(c, 60, 60, 8, 8); }, 0xff5030, 1.0);
                       });
    return FinishMachine(std::move(cel), 2910, 2.0f);
}

Raster GlowBall(int size, uint32_t rgb)
{
    // With c = size/2, the 32-pixel laser gets a glow of radius 16 with a white core of 5.6. The
    // 72-pixel laserglow gets 36 and 12.6.
    return Paint(size, size,
                 [&](cairo_t* cr)
                 {
                     const double c = size / 2.0;
                     Glow(cr, c, c, c, rgb, 1.0);
                     Glow(cr, c, c, c * 0.35, 0xffffff, 1.0);
                 });
}

bool WriteWorm(Context& ctx)
{
    // The && chain stops at the first failed save, skipping the remaining sheets, and returns
    // false. Each Cels lambda uses only its first argument, as the frame or aim column.
    return SaveInPalette(ctx, "worm/head", Cels(10, 1, 130, 130, [](int c, int) { return WormHead(c); })) &&
           SaveInPalette(ctx, "worm/rib", WormRib()) &&
           SaveInPalette(ctx, "worm/turret", Cels(9, 1, 60, 60, [](int c, int) { return WormTurret(c); })) &&
           SaveInPalette(ctx, "worm/sand", WormSand());
}

bool WriteRobot(Context& ctx)
{
    return SaveInPalette(ctx, "robot/body", RobotBody()) && SaveInPalette(ctx, "robot/waist", RobotWaist()) &&
           SaveInPalette(ctx, "robot/foot", RobotFoot()) && SaveInPalette(ctx, "robot/arms", RobotArm()) &&
           SaveInPalette(ctx, "robot/launchers", RobotLauncher()) &&
           SaveInPalette(ctx, "robot/panel", Cels(4, 1, 80, 56, [](int c, int) { return RobotPanel(c); })) &&
           SaveInPalette(ctx, "robot/eyeglow", EyeGlow());
}

bool WriteFinal(Context& ctx)
{
    return SaveInPalette(ctx, "finalboss/body1", FinalBody(0)) &&
           SaveInPalette(ctx, "finalboss/body2", FinalBody(1)) &&
           SaveInPalette(ctx, "finalboss/body3", FinalBody(2)) &&
           SaveInPalette(ctx, "finalboss/turret",
                         Cels(16, 1, 120, 120, [](int c, int) { return FinalTurret(c); })) &&
           SaveInPalette(ctx, "finalboss/laser", GlowBall(32, 0xff3060)) &&
           SaveInPalette(ctx, "finalboss/laserglow", GlowBall(72, 0xff4060));
}

// This runs during static initialisation of this file and registers the three sets. Each set's
// name list matches the paths its Write function saves.
const bool registered = []
{
    RegisterPictureSet(
        {"battle_boss_worm", {"worm/head", "worm/rib", "worm/turret", "worm/sand"}, WriteWorm, 4});
    RegisterPictureSet({"battle_boss_robot",
                        {"robot/body", "robot/waist", "robot/foot", "robot/arms", "robot/launchers",
                         "robot/panel", "robot/eyeglow"},
                        WriteRobot,
                        3});
    RegisterPictureSet({"battle_boss_final",
                        {"finalboss/body1", "finalboss/body2", "finalboss/body3", "finalboss/turret",
                         "finalboss/laser", "finalboss/laserglow"},
                        WriteFinal,
                        5});
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
