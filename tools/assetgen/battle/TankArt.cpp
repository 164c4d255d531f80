// The player's tank and everything fitted to it.
//
// Geometry (battle coordinates; the tank's centre is (x, y) with y = 443, the ground at 460):
// - "tank" 10 x 1, 80 x 36 cels drawn centred: the track bottom is on cel row 35 (the ground);
//   the turret ring is at (40, 6), the gun pivot 12 pixels above the centre. The tread frame
//   wraps at 9, so columns 0..8 are one link pitch of track travel (column 9 repeats 0).
// - "gun" 21 x 5, 80 x 80 cels drawn by the top-left corner at (x - 40, y - 52): the pivot is
//   the cel centre (40, 40) and the muzzle 36 pixels out. Row = spread level: 1 to 5 barrels
//   fanned at the spread angles (10 degrees apart).
// - "lasers" 21 x 3, 80 x 60 cels at (x - 40, y - 42): pivot (40, 30), emitters at 35 pixels.
// - "flakguns" 21 x 3, 80 x 80 at (x - 40, y - 52): pivot (40, 40).
// - "rocketpod" 21 x 1, 24 x 24, centred beside the gun base.
// - "homing" 3 x 1, 80 x 24, centred at (x, y - 2): launchers on the hull ends.
// - "staticstrike" 1 x 3, 80 x 80, centred at (x, y + 4): coils on the rear deck.
// - "shield" / "shieldzap" 10 x 1, 120 x 90, centred at (x, y + 2).
#include "tools/assetgen/battle/Angles.h"
#include "tools/assetgen/battle/Paint.h"
#include "tools/assetgen/battle/Pictures.h"
#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Rng.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{
namespace battle
{
namespace
{

// Hull and track colours are shared by the tank cel, the turret dome and the icon, so pieces drawn
// separately match when layered.
constexpr uint32_t kHull = kOlive;
constexpr uint32_t kHullDark = 0x3f4819;
constexpr uint32_t kTrack = 0x3a3a36;

// Draws a filled five-pointed star from ten vertices 36 degrees apart (kPi / 5), alternating
// between the outer radius r and an inner radius of 0.42 r. Starting at -kPi / 2 puts the first
// point straight up in cairo's y-down space.
void Star(cairo_t* cr, double cx, double cy, double r, uint32_t rgb)
{
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i)
    {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = (i % 2 == 0) ? r : r * 0.42;
        if (i == 0)
        {
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        }
        else
        {
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        }
    }
    cairo_close_path(cr);
    Source(cr, rgb);
    cairo_fill(cr);
}

// A road wheel is drawn as a rim, a dark hub, four spokes at angle turn and a small highlight.
// Four spokes look the same after every quarter turn, and the tread animation relies on that when
// it wraps.
void Wheel(cairo_t* cr, double cx, double cy, double r, double turn)
{
    Body(
        cr, [&](cairo_t* c) { Ellipse(c, cx, cy, r, r); }, 0x56574a, 1.0);
    Fill(
        cr, [&](cairo_t* c) { Ellipse(c, cx, cy, r * 0.55, r * 0.55); }, 0x2a2b24);
    for (int i = 0; i < 4; ++i)
    {
        const double a = turn + i * kPi / 2;
        Line(cr, cx, cy, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, 0x8b8c78, 1.0);
    }
    Fill(
        cr, [&](cairo_t* c) { Ellipse(c, cx - 0.4, cy - 0.4, 1.2, 1.2); }, 0xb4b59c);
}

// The hull with its running gear; frame 0..9 moves the track by frame / 9 of a link pitch.
Raster TankCel(int frame)
{
    // Cleats on both track runs are spaced kPitch apart.
    constexpr double kPitch = 4.5;
    // Travel grows by kPitch / 9 = 0.5 pixels per frame, so frame 4 gives 2.0. Frame 9 would give
    // 4.5, one whole pitch, which looks like frame 0, so the modulo maps it there.
    const double travel = (frame % 9) * kPitch / 9.0;
    Raster cel =
        Paint(80, 36,
              [&](cairo_t* cr)
              {
                  // Track band.
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 2.5, 20.5, 75, 15, 7.5); }, kTrack, 1.4);
                  // Cleats: the upper run moves forward, the lower run backward.
                  for (double x = 8 - kPitch + travel; x < 74; x += kPitch)
                  {
                      // The upper run starts one pitch left of x = 8 and adds travel, so its
                      // cleats shift right as frames advance. Starting a pitch early keeps the
                      // left end filled: the first cleat is at 3.5 for frame 0 and at 7.5 for
                      // frame 8.
                      Line(cr, x, 21.3, x + 1.2, 21.3, 0x8a8a80, 1.3);
                  }
                  // The lower run mirrors this. It starts a pitch beyond x = 74 and subtracts
                  // travel, so its cleats move left.
                  for (double x = 74 + kPitch - travel; x > 6; x -= kPitch)
                  {
                      Line(cr, x, 34.6, x - 1.4, 34.6, 0x161614, 1.4);
                  }
                  // One link pitch turns every wheel a quarter turn (its spokes' symmetry), so
                  // the wrap from column 8 to 0 is one ordinary step.
                  const double turn = travel / kPitch * (kPi / 2);
                  // turn maps travel onto a quarter turn. Travel 2.0 (frame 4) gives 2.0 / 4.5 *
                  // kPi / 2, about 0.70 rad, and a full pitch would give exactly kPi / 2, which
                  // four spokes make indistinguishable from 0. The end wheels at 8.5 and 71.5 are
                  // larger than the road wheels.
                  Wheel(cr, 8.5, 27.5, 5.2, turn);
                  for (int i = 0; i < 6; ++i)
                  {
                      // Road wheels sit 9.4 apart from x = 17 to 64, and each one's spokes are
                      // offset by 0.4 rad per index. The offset does not change between frames, so
                      // the wrap from the last frame back to frame 0 stays seamless.
                      Wheel(cr, 17 + i * 9.4, 29, 4.6, turn + i * 0.4);
                  }
                  Wheel(cr, 71.5, 27, 5.4, turn + 0.2);
                  // Upper hull: rear at the left, sloped glacis at the right.
                  Body(
                      cr,
                      [](cairo_t* c) {
                          // Poly takes flat x, y pairs; these eight points run from the rear deck
                          // over the roof, around row 8.5, and down the front to the track line
                          // near row 22.
                          Poly(c, {4, 21, 8, 12.5, 18, 9, 56, 8.5, 71, 12, 78.5, 19.5, 76, 22, 5, 22.5});
                      },
                      kHull, 1.5, kInk, 0.45f, 0.5f);
                  // Glacis highlight and deck line.
                  Line(cr, 19, 10, 55, 9.6, Tone(kHull, 0.55f), 1.0, 0.8);
                  Line(cr, 57, 9.6, 70, 12.8, Tone(kHull, 0.4f), 1.0, 0.7);
                  // Side skirt with bolts.
                  Body(
                      cr,
                      [](cairo_t* c) {
                          // The skirt covers rows 17 to 23.8, overlapping both the hull's lower
                          // edge and the top of the track band at 20.5, so it hides the join
                          // between them.
                          Poly(c, {7, 17.5, 73, 17, 71, 23.5, 9, 23.8});
                      },
                      kHullDark, 1.2);
                  // The five bolts drop by 0.1 each from left to right to follow the skirt's slope
                  // (top edge 17.5 at the left, 17 at the right).
                  Rivets(cr, {{12, 20.5}, {24, 20.4}, {36, 20.3}, {48, 20.2}, {60, 20.1}}, 0.8, kHull);
                  // Turret ring, stowage box at the rear, headlight and tow hook at the front.
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 24, 5.5, 32, 4.5, 1.5); }, kHullDark, 1.0);
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 7, 11, 10, 6, 1.2); }, 0x57612a, 1.0);
                  // A dark lid line down the middle of the stowage box, whose x = 12 is 7 + 10 /
                  // 2.
                  Line(cr, 12, 11.5, 12, 16.5, kInk, 0.7, 0.6);
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, 73.5, 14.5, 2.0, 1.7); }, 0xe8e2b0, 0.8);
                  // Exhaust at the rear.
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 2.5, 13, 4, 3, 1); }, 0x3a3a34, 0.8);
                  // Star in a white ring on the hull side.
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 40, 13.5, 3.6, 3.6); }, 0xe9e6d2);
                  // A hull-coloured disc over the pale one leaves a white band 0.8 pixels wide;
                  // the star is then drawn on the hull-coloured centre.
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 40, 13.5, 2.8, 2.8); }, kHull);
                  Star(cr, 40, 13.6, 2.9, 0xe9e6d2);
              });
    Bevel(cel, 2.0f, 1.1f);
    Grime(cel, 77, 7.0f, 0.12f);
    Harden(cel);
    return cel;
}

// A barrel drawn pointing along +x from the pivot (origin).
void Barrel(cairo_t* cr, double length, double thick, uint32_t base)
{
    // The tube starts 4 pixels out from the pivot and ends at length, so in GunCel its root lies
    // under the mantlet (x 2 to 14) and the dome. The muzzle brake overlaps the last 5 pixels,
    // sticks 0.5 past the end and is 1.3 pixels wider on each side.
    Tube(
        cr, [&](cairo_t* c) { RoundRect(c, 4, -thick / 2, length - 4, thick, 1.0); }, base, 1.2);
    // Muzzle brake.
    Tube(
        cr, [&](cairo_t* c) { RoundRect(c, length - 5, -thick / 2 - 1.3, 5.5, thick + 2.6, 1.0); },
        Tone(base, -0.1f), 1.1);
    // A dark slot across the brake, 2.7 pixels back from the barrel's tip.
    Line(cr, length - 2.7, -thick / 2 - 1, length - 2.7, thick / 2 + 1, kInk, 0.8, 0.7);
}

// The dome spans cx - 16 to cx + 17 and rises from cy + 4 to cy - 11, with the hatch reaching cy -
// 13.5. GunCel draws it last, so it covers the roots of the barrels and the mantlet.
void Dome(cairo_t* cr, double cx, double cy)
{
    // The turret: a cast dome sitting on the hull (its base 4 pixels below the pivot).
    Body(
        cr,
        [&](cairo_t* c)
        {
            cairo_move_to(c, cx - 16, cy + 4);
            cairo_curve_to(c, cx - 15, cy - 8, cx - 8, cy - 11, cx + 1, cy - 11);
            cairo_curve_to(c, cx + 10, cy - 11, cx + 16, cy - 6, cx + 17, cy + 4);
            cairo_close_path(c);
        },
        kHull, 1.5, kInk, 0.5f, 0.55f);
    // Hatch and periscope.
    Body(
        cr, [&](cairo_t* c) { RoundRect(c, cx - 6, cy - 13.5, 10, 3.5, 1.2); }, kHullDark, 1.0);
    Body(
        cr, [&](cairo_t* c) { RoundRect(c, cx + 6, cy - 12, 4, 3, 0.8); }, 0x3a3a34, 0.8);
    Line(cr, cx - 12, cy - 3, cx + 12, cy - 3.5, Tone(kHull, -0.35f), 0.8, 0.7);
}

Raster GunCel(int column, int row)
{
    const double angle = angles::Gun(column);
    Raster cel = Paint(80, 80,
                       [&](cairo_t* cr)
                       {
                           // Spread levels add barrels side by side, splayed a little.
                           const int barrels = row + 1;
                           // Barrel k gets side = k - (barrels - 1) / 2, which centres the fan: 3
                           // barrels give -1, 0, 1 and 4 give -1.5, -0.5, 0.5, 1.5. Each barrel is
                           // rotated by side * 2.5 degrees and then shifted sideways by side *
                           // spacing in its rotated frame. Fans of 4 or 5 use tighter spacing and
                           // thinner barrels, and outer barrels lose 1.5 per step, so the
                           // outermost of 5 (side ±2) is 33 long instead of 36.
                           const double spacing = barrels > 3 ? 3.2 : 3.8;
                           for (int k = 0; k < barrels; ++k)
                           {
                               const double side = k - (barrels - 1) / 2.0;
                               // Saving and restoring around each barrel stops its translate,
                               // rotate and shift from piling onto the next barrel.
                               cairo_save(cr);
                               cairo_translate(cr, 40, 40);
                               cairo_rotate(cr, Rad(angle + side * 2.5));
                               cairo_translate(cr, 0, side * spacing);
                               Barrel(cr, 36.0 - std::abs(side) * 1.5, barrels > 3 ? 3.2 : 4.0, 0x5b6628);
                               cairo_restore(cr);
                           }
                           // Mantlet turning with the barrel.
                           cairo_save(cr);
                           // The mantlet turns by angle alone, without any splay, so it stays
                           // centred over the whole fan.
                           cairo_translate(cr, 40, 40);
                           cairo_rotate(cr, Rad(angle));
                           Body(
                               cr, [](cairo_t* c) { RoundRect(c, 2, -4.5, 12, 9, 3); }, 0x55602a, 1.2);
                           cairo_restore(cr);
                           Dome(cr, 40, 40);
                       });
    Bevel(cel, 1.5f, 0.9f);
    return cel;
}

// Flak: twin stubby barrels on each side of the turret, level 1 to 3.
Raster FlakCel(int column, int row)
{
    // Here the cel is translated and rotated once, with no save, because every later shape is
    // drawn in the gun's frame.
    const double angle = angles::Gun(column);
    const int level = row + 1;
    Raster cel =
        Paint(80, 80,
              [&](cairo_t* cr)
              {
                  cairo_translate(cr, 40, 40);
                  cairo_rotate(cr, Rad(angle));
                  for (int side : {-1, 1})
                  {
                      const double off = side * 9.5;
                      for (int b = 0; b < (level >= 2 ? 2 : 1); ++b)
                      {
                          // With two barrels per side, o = off ± 1.6, which centres the pair on
                          // the side's offset: for side 1, 7.9 and 11.1 around 9.5. Barrels run
                          // from x = 6 and are 24, 26 or 28 long by level. The dark muzzle hole
                          // sits at their tip, x = 28 + 2 * level.
                          const double o = off + side * b * 3.2 - (level >= 2 ? side * 1.6 : 0);
                          Tube(
                              cr, [&](cairo_t* c) { RoundRect(c, 6, o - 1.4, 22 + level * 2.0, 2.8, 0.8); },
                              0x4b5058, 0.9);
                          Fill(
                              cr, [&](cairo_t* c) { Ellipse(c, 28 + level * 2.0, o, 1.0, 1.4); }, 0x111111);
                      }
                      // Receiver box.
                      Body(
                          cr, [&](cairo_t* c) { RoundRect(c, 0, off - 4, 11 + level, 8, 1.5); },
                          level == 3 ? 0x6a6f36 : 0x59622a, 1.1);
                      // A yellow strip on the receiver box. The box widens by a pixel per level
                      // and turns a lighter green at level 3.
                      Fill(
                          cr, [&](cairo_t* c) { RoundRect(c, 2, off - 1, 6, 2, 0.5); }, 0xd8b040);
                  }
              });
    Bevel(cel, 1.3f, 0.8f);
    return cel;
}

// Laser: two rails along the gun with an emitter crystal near the muzzle.
Raster LaserCel(int column, int row)
{
    const double angle = angles::Gun(column);
    const int level = row + 1;
    Raster cel =
        Paint(80, 60,
              [&](cairo_t* cr)
              {
                  // Everything stays within 28 pixels of the pivot: the cel is only 30 high
                  // above it, and the emitters point straight up in the middle columns.
                  cairo_translate(cr, 40, 30);
                  // The 0.8 scale follows the rotation, so every length below is in scaled units.
                  // For example, the crystal centre at x = 32 lands 25.6 pixels from the pivot.
                  cairo_rotate(cr, Rad(angle));
                  cairo_scale(cr, 0.8, 0.8);
                  for (int side : {-1, 1})
                  {
                      // Rails move outward with level: offset 5.5 + 0.5 * level is 6, 6.5 or 7
                      // units. The cyan strip inside each rail is narrower and shorter than the
                      // rail.
                      const double off = side * (5.5 + level * 0.5);
                      Tube(
                          cr, [&](cairo_t* c) { RoundRect(c, 6, off - 1.8, 27, 3.6, 1.2); }, 0x8e98a6, 0.9);
                      Fill(
                          cr, [&](cairo_t* c) { RoundRect(c, 10, off - 0.6, 19, 1.2, 0.5); }, 0x60e8ff, 0.9);
                  }
                  // Capacitor rings.
                  for (int i = 0; i < level; ++i)
                  {
                      // One ring per level, 5 units apart from x = 12. Each ring is centred on the
                      // axis and grows taller with level, from 13.8 units at level 1 to 15.4 at
                      // level 3.
                      Body(
                          cr,
                          [&](cairo_t* c)
                          { RoundRect(c, 12 + i * 5, -6.5 - level * 0.4, 2.5, 13 + level * 0.8, 0.8); },
                          0x3c6e9a, 0.8);
                  }
                  // Emitter crystal at 26 pixels.
                  Glow(cr, 32, 0, 3.5 + level, 0x70e0ff, 0.7);
                  // The glow, of radius 3.5 + level, is painted before the crystal so the crystal
                  // sits on top. The crystal is a diamond from x = 29 to 36, centred on the glow
                  // at 32.
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {29, 0, 32, -3, 36, 0, 32, 3});
                      },
                      0xa8f0ff, 0.8);
              });
    Bevel(cel, 1.2f, 0.7f);
    return cel;
}

Raster RocketPodCel(int column)
{
    // The pod sheet has one row, so only the column's gun angle varies. There are three tubes, at
    // y -2.2, 0 and 2.2. Each has a dark mouth at x = 7 and a red tip reaching 10.2, past the
    // pod's front at 7.5.
    const double angle = angles::Gun(column);
    Raster cel = Paint(24, 24,
                       [&](cairo_t* cr)
                       {
                           cairo_translate(cr, 12, 12);
                           cairo_rotate(cr, Rad(angle));
                           Body(
                               cr, [](cairo_t* c) { RoundRect(c, -6.5, -3.8, 14, 7.6, 2); }, 0x57622a, 1.2);
                           for (int i = 0; i < 3; ++i)
                           {
                               const double y = -2.2 + i * 2.2;
                               Fill(
                                   cr, [&](cairo_t* c) { Ellipse(c, 7.0, y, 0.9, 0.9); }, 0x101010);
                               Fill(
                                   cr,
                                   [&](cairo_t* c) {
                                       Poly(c, {8.2, y - 0.7, 10.2, y, 8.2, y + 0.7});
                                   },
                                   0xc83a24);
                           }
                           Line(cr, -5, -1.3, 4, -1.3, Tone(0x57622a, 0.4f), 0.8, 0.8);
                       });
    Bevel(cel, 1.0f, 0.6f);
    return cel;
}

// Missile boxes on the hull ends (drawn over the hull at the tank's centre, 2 pixels up).
Raster HomingCel(int column)
{
    // The column picks level 1 to 3.
    const int level = column + 1;
    Raster cel = Paint(80, 24,
                       [&](cairo_t* cr)
                       {
                           // box(x, w) fits int(w / 4) missiles 4 pixels apart, starting 2.5 in:
                           // width 14 fits 3 and width 18 fits 4. Level 1 has a 14-wide box at the
                           // left only, and level 2 adds one at 62 to 76. Level 3 widens both
                           // boxes to 18 and moves the right one to 58, so it still ends at 76,
                           // four pixels from the edge like the left box.
                           auto box = [&](double x, double w)
                           {
                               Body(
                                   cr, [&](cairo_t* c) { RoundRect(c, x, 3, w, 8, 1.5); }, 0x4e5a24, 1.2);
                               const int tubes = static_cast<int>(w / 4);
                               for (int i = 0; i < tubes; ++i)
                               {
                                   const double tx = x + 2.5 + i * 4;
                                   Fill(
                                       cr, [&](cairo_t* c) { Ellipse(c, tx, 4.5, 1.4, 1.0); }, 0x121212);
                                   Fill(
                                       cr,
                                       [&](cairo_t* c) {
                                           Poly(c, {tx - 1, 4.4, tx, 1.8, tx + 1, 4.4});
                                       },
                                       0xe0e0d8);
                               }
                               Line(cr, x + 1, 9, x + w - 1, 9, 0xd8b040, 1.0);
                           };
                           box(4, level == 3 ? 18 : 14);
                           if (level >= 2)
                           {
                               box(level == 3 ? 58 : 62, level == 3 ? 18 : 14);
                           }
                       });
    Bevel(cel, 1.0f, 0.7f);
    return cel;
}

// Tesla coils on the rear deck; the hull top is cel row 26.
Raster StaticCel(int row)
{
    const int level = row + 1;
    Raster cel =
        Paint(80, 80,
              [&](cairo_t* cr)
              {
                  // coil(x, height) draws a base block on rows 22 to 27 and a post from row 23 up
                  // to 26 - height. Copper windings follow every 2.6 rows from row 22 while above
                  // 30 - height, then a glow and a ball at the top. For example, level 1 gives
                  // height 13.5, a top at row 12.5 and windings at 22, 19.4 and 16.8.
                  auto coil = [&](double x, double height)
                  {
                      Body(
                          cr, [&](cairo_t* c) { RoundRect(c, x - 3, 26 - 4, 6, 5, 1); }, 0x4e5a24, 1.0);
                      Line(cr, x, 23, x, 26 - height, 0x6c7478, 2.4);
                      for (double y = 22; y > 30 - height; y -= 2.6)
                      {
                          Line(cr, x - 3.4, y, x + 3.4, y - 1, 0xd08838, 1.6);
                      }
                      Glow(cr, x, 26 - height, 6.0, 0x80c8ff, 0.9);
                      Body(
                          cr, [&](cairo_t* c) { Ellipse(c, x, 26 - height, 3.4, 3.4); }, 0xb8ecff, 0.9);
                  };
                  // The deck is at row 26: the tallest coil and its spark stay inside the cel.
                  coil(13, 11 + level * 2.5);
                  // Level 2 adds a second coil at x = 67, of height 14 (16.5 at level 3), and
                  // level 3 adds a fixed 11-high coil at x = 22. The tallest top is row 7.5 (level
                  // 3, height 18.5), and its radius-6 glow reaches row 1.5.
                  if (level >= 2)
                  {
                      coil(67, 9 + level * 2.5);
                  }
                  if (level >= 3)
                  {
                      coil(22, 11);
                  }
              });
    Bevel(cel, 1.0f, 0.6f);
    return cel;
}

Raster OrbCel(int column)
{
    Raster cel = Paint(18, 18,
                       [&](cairo_t* cr)
                       {
                           if (column == 1)
                           {
                               // White, for the additive hit glow.
                               Fill(
                                   cr, [](cairo_t* c) { Ellipse(c, 9, 9, 7.5, 7.5); }, 0xd0e8ff);
                               Fill(
                                   cr, [](cairo_t* c) { Ellipse(c, 9, 9, 5.5, 5.5); }, 0xffffff);
                               return;
                           }
                           // Column 0 falls through to a shaded sphere. The gradient's inner
                           // circle sits up and left of the centre (7, 6.5 against 9, 9), which
                           // puts the highlight there, and the colour fades from white to deep
                           // blue at radius 7.
                           cairo_pattern_t* p = cairo_pattern_create_radial(7, 6.5, 0.5, 9, 9, 7);
                           cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
                           cairo_pattern_add_color_stop_rgb(p, 0.35, 0.55, 0.9, 1);
                           cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.32, 0.75);
                           cairo_set_source(cr, p);
                           Ellipse(cr, 9, 9, 7, 7);
                           cairo_fill(cr);
                           // cairo_set_source holds its own reference to the pattern, so dropping
                           // ours after the fill does not invalidate the source.
                           cairo_pattern_destroy(p);
                           Stroke(
                               cr, [](cairo_t* c) { Ellipse(c, 9, 9, 7, 7); }, 0x0b2a55, 1.2);
                           Stroke(
                               cr, [](cairo_t* c) { Ellipse(c, 9, 9, 4.6, 2.2); }, 0xc8f4ff, 0.8, 0.7);
                       });
    Harden(cel);
    return cel;
}

// Energy bubble, grey so that the battle can colour it; frames ripple its hexagon pattern.
Raster ShieldCel(int frame, bool zap)
{
    // phase covers 2 * kPi over ten frames, so frame 10 would equal frame 0 and the ripple loops
    // seamlessly.
    const double phase = frame / 10.0 * 2 * kPi;
    Raster cel = Paint(120, 90,
                       [&](cairo_t* cr)
                       {
                           const double cx = 60, cy = 45, rx = 57, ry = 42;
                           if (!zap)
                           {
                               cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 10, cx, cy, rx);
                               cairo_matrix_t m;
                               // The pattern matrix maps user space into pattern space as py = cy
                               // + (rx / ry) * (y - cy), with x unchanged, which squashes the
                               // circular gradient of radius rx onto the 57 x 42 ellipse. The
                               // bubble's bottom, y = 87, maps to 45 + 57 = 102, exactly at the
                               // rim radius.
                               cairo_matrix_init_scale(&m, 1.0, rx / ry);
                               cairo_matrix_translate(&m, 0, -cy + cy * ry / rx);
                               cairo_pattern_set_matrix(p, &m);
                               // The stops keep the inside faint and nearly clear and put a bright
                               // band at 93% of the radius, so the bubble reads mostly as its rim.
                               cairo_pattern_add_color_stop_rgba(p, 0.0, 0.35, 0.35, 0.35, 0.15);
                               cairo_pattern_add_color_stop_rgba(p, 0.75, 0.5, 0.5, 0.5, 0.25);
                               cairo_pattern_add_color_stop_rgba(p, 0.93, 1, 1, 1, 0.9);
                               cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.7);
                               cairo_set_source(cr, p);
                               Ellipse(cr, cx, cy, rx, ry);
                               cairo_fill(cr);
                               cairo_pattern_destroy(p);
                               // Hexagon cells, brighter where the ripple passes.
                               cairo_save(cr);
                               Ellipse(cr, cx, cy, rx - 1, ry - 1);
                               cairo_clip(cr);
                               // The hexagons are flat-topped with radius s. Columns are 1.5 s
                               // apart and rows s * 1.732 apart, and odd columns are shifted half
                               // a row. i % 2 != 0 also catches negative odd i, where % gives -1.
                               // The loops reach ±105 pixels across and about ±97 down from the
                               // centre, covering the whole clip.
                               const double s = 7.0;
                               for (int j = -8; j <= 8; ++j)
                               {
                                   for (int i = -10; i <= 10; ++i)
                                   {
                                       const double hx = cx + i * s * 1.5;
                                       const double hy = cy + j * s * 1.732 + (i % 2 != 0 ? s * 0.866 : 0);
                                       // d is the elliptical distance, 0 at the centre and 1 on
                                       // the rim. The alpha 0.12 + 0.4 * wave * d makes cells fade
                                       // toward the middle and pulse most near the edge, and i *
                                       // 0.3 skews the wave front across columns.
                                       const double d = std::hypot((hx - cx) / rx, (hy - cy) / ry);
                                       const double wave = 0.5 + 0.5 * std::sin(d * 9 - phase * 2 + i * 0.3);
                                       cairo_new_path(cr);
                                       for (int k = 0; k < 6; ++k)
                                       {
                                           const double a = k * kPi / 3;
                                           const double px = hx + std::cos(a) * s * 0.92;
                                           const double py = hy + std::sin(a) * s * 0.92;
                                           k == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
                                       }
                                       cairo_close_path(cr);
                                       cairo_set_source_rgba(cr, 1, 1, 1, 0.12 + 0.4 * wave * d);
                                       cairo_set_line_width(cr, 0.8);
                                       cairo_stroke(cr);
                                   }
                               }
                               cairo_restore(cr);
                               // Specular arc.
                               cairo_new_path(cr);
                               // The arc is built inside a scaled save and restored before
                               // stroking. The path therefore follows an ellipse of rx - 6 by ry -
                               // 6, but the 2.5 line width is not stretched. 200 to 250 degrees is
                               // the bubble's upper left in y-down space.
                               cairo_save(cr);
                               cairo_translate(cr, cx, cy);
                               cairo_scale(cr, rx - 6, ry - 6);
                               cairo_arc(cr, 0, 0, 1, Rad(200), Rad(250));
                               cairo_restore(cr);
                               cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
                               cairo_set_line_width(cr, 2.5);
                               cairo_stroke(cr);
                               return;
                           }
                           // Zap: arcs of lightning crawling over the bubble; stronger in later columns.
                           Rng rng(static_cast<uint64_t>(900 + frame));
                           // The seed depends only on the frame. The arc count grows from 2 on
                           // frame 0 to 11 on frame 9. Each arc starts on the rim at a random
                           // angle and takes eight steps of 0.05 to 0.18 rad, dipping up to 12%
                           // inside, so it spans about 0.4 to 1.4 rad.
                           const int arcs = 2 + frame;
                           for (int a = 0; a < arcs; ++a)
                           {
                               double t = rng.Range(0, 2 * kPi);
                               cairo_new_path(cr);
                               cairo_move_to(cr, cx + std::cos(t) * rx, cy + std::sin(t) * ry);
                               for (int k = 0; k < 8; ++k)
                               {
                                   t += rng.Range(0.05, 0.18);
                                   const double r = 1.0 - rng.Range(0.0, 0.12);
                                   cairo_line_to(cr, cx + std::cos(t) * rx * r, cy + std::sin(t) * ry * r);
                               }
                               cairo_set_source_rgba(cr, 0.7, 0.85, 1, 0.5);
                               cairo_set_line_width(cr, 3.0);
                               // stroke_preserve keeps the path, so the same zigzag is stroked
                               // twice: first a wide pale-blue halo, then a thin white core.
                               cairo_stroke_preserve(cr);
                               cairo_set_source_rgba(cr, 1, 1, 1, 1);
                               cairo_set_line_width(cr, 1.0);
                               cairo_stroke(cr);
                           }
                           cairo_new_path(cr);
                           Ellipse(cr, cx, cy, rx, ry);
                           // The rim outline brightens with the frame: alpha 0.08 on frame 0, 0.35
                           // on frame 9.
                           cairo_set_source_rgba(cr, 1, 1, 1, 0.08 + frame * 0.03);
                           cairo_set_line_width(cr, 4);
                           cairo_stroke(cr);
                       });
    if (!zap)
    {
        // The bubble is a collision sprite: one clean ellipse, no haze outside it.
        for (int y = 0; y < cel.Height(); ++y)
        {
            // Clears every pixel whose centre lies outside the bubble ellipse, using the same 60,
            // 45, 57, 42 as the drawing. For example, pixel (0, 45) has d = 59.5 / 57, about 1.04,
            // and becomes transparent. Zap frames skip this pass and keep everything they drew.
            for (int x = 0; x < cel.Width(); ++x)
            {
                const double d = std::hypot((x + 0.5 - 60) / 57.0, (y + 0.5 - 45) / 42.0);
                if (d > 1.0)
                {
                    cel.At(x, y) = {};
                }
            }
        }
        Harden(cel, 0.05f);
    }
    return cel;
}

Raster TankShadow()
{
    Raster r = Paint(100, 16,
                     [](cairo_t* cr)
                     {
                         cairo_pattern_t* p = cairo_pattern_create_radial(50, 8, 2, 50, 8, 48);
                         cairo_matrix_t m;
                         cairo_matrix_init_scale(&m, 1.0, 6.0);
                         // As with the shield, the matrix squeezes the gradient vertically: py = 6
                         // * y - 40. Row 8 stays the centre, while rows 0 and 16 map 48 away, onto
                         // the transparent outer radius. The shadow is therefore 48 pixels out to
                         // each side but only 8 up and down, and cairo_paint covers the whole cel
                         // with it.
                         cairo_matrix_translate(&m, 0, -8 + 8.0 / 6.0);
                         cairo_pattern_set_matrix(p, &m);
                         cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.55);
                         cairo_pattern_add_color_stop_rgba(p, 0.7, 0, 0, 0, 0.35);
                         cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
                         cairo_set_source(cr, p);
                         cairo_paint(cr);
                         cairo_pattern_destroy(p);
                     });
    return r;
}

// The loss flash: a column of white fire rising from its bottom centre (stretched by the battle).
Raster TankFlash()
{
    // The flash is computed pixel by pixel rather than painted. dx runs from -1 to 1 across the
    // cel, and dy from 1 on the top row to near 0 at the bottom. d is a distance weighted toward
    // x, measured from a point 15% of the height above the bottom centre.
    Raster r(200, 150);
    Noise noise(4242);
    for (int y = 0; y < 150; ++y)
    {
        for (int x = 0; x < 200; ++x)
        {
            const float dx = (x - 100) / 100.0f;
            const float dy = (150 - y) / 150.0f;
            const float d = std::sqrt(dx * dx * 1.4f + (dy - 0.15f) * (dy - 0.15f) * 0.9f);
            const float n = noise.Fractal(x / 18.0f, y / 18.0f, 3);
            // v falls with d, is nudged by up to ±0.25 of noise, then squared to sharpen the edge,
            // and core adds white wherever d < 1 / 2.2. The channel weights 1.2, 0.95 and 0.6 tint
            // the outer fire warm. At x = 100, y = 135, d is about 0.05 and core about 0.9, so
            // every channel clamps to 1.
            float v = std::clamp(1.15f - d * 1.3f + (n - 0.5f) * 0.5f, 0.0f, 1.0f);
            v = v * v;
            const float core = std::clamp(1.0f - d * 2.2f, 0.0f, 1.0f);
            const Rgba c{std::min(1.0f, v * 1.2f + core), std::min(1.0f, v * 0.95f + core),
                         std::min(1.0f, v * 0.6f + core), std::min(1.0f, v * 1.1f + core)};
            r.Set(x, y, c);
        }
    }
    return r;
}

Raster TankIcon()
{
    Raster r = Paint(20, 14,
                     [](cairo_t* cr)
                     {
                         Body(
                             cr, [](cairo_t* c) { RoundRect(c, 1, 8, 18, 5.5, 2.7); }, kTrack, 1.0);
                         Body(
                             cr,
                             [](cairo_t* c) {
                                 Poly(c, {1.5, 9, 3, 6, 16, 6, 19, 9});
                             },
                             kHull, 1.0);
                         Body(
                             cr, [](cairo_t* c) { Ellipse(c, 9, 5.5, 4.5, 3.2); }, kHull, 1.0);
                         Line(cr, 12, 4.5, 19, 2.5, 0x3b4417, 1.6);
                         for (int i = 0; i < 4; ++i)
                         {
                             Fill(
                                 cr, [&](cairo_t* c) { Ellipse(c, 4 + i * 4, 10.8, 1.3, 1.3); }, 0x8a8a78);
                         }
                     });
    Bevel(r, 1.0f, 0.6f);
    // A miniature tank made of track, hull, round turret and a barrel line rising to the right.
    // Inked adds an outline after the bevel.
    return Inked(r, 1.0f, 0x000000, 0.8f);
}

// Tread prints in the dirt: dark cleat marks, translucent so that every ground shows through.
Raster Tracks()
{
    Raster r = Paint(648, 17,
                     [](cairo_t* cr)
                     {
                         cairo_set_source_rgba(cr, 0.1, 0.08, 0.05, 0.22);
                         cairo_rectangle(cr, 0, 3, 648, 11);
                         cairo_fill(cr);
                         // Each 5-pixel period holds a dark cleat 2.5 wide and a 1-pixel light
                         // edge right after it, over a faint band on rows 3 to 14. All of it is
                         // translucent, and the blur then softens the edges.
                         for (int i = 0; i < 648; i += 5)
                         {
                             cairo_set_source_rgba(cr, 0.06, 0.05, 0.03, 0.45);
                             cairo_rectangle(cr, i, 4, 2.5, 9);
                             cairo_fill(cr);
                             cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.12);
                             cairo_rectangle(cr, i + 2.5, 4, 1, 9);
                             cairo_fill(cr);
                         }
                     });
    return Blur(r, 0.8f);
}

Raster Casing()
{
    // An 8 x 5 brass shell casing with a darker strip at its left end.
    Raster r = Paint(8, 5,
                     [](cairo_t* cr)
                     {
                         Tube(
                             cr, [](cairo_t* c) { RoundRect(c, 0.5, 0.5, 7, 4, 1.2); }, kBrass, 0.7);
                         Fill(
                             cr, [](cairo_t* c) { RoundRect(c, 0.5, 0.8, 1.5, 3.4, 0.5); }, 0x6a4a14);
                     });
    return r;
}

// Player shots: glowing slugs, heavier in lower rows (gun power).
Raster BulletCel(int column, int row)
{
    const double angle = angles::Gun(column);
    Raster cel =
        Paint(24, 24,
              [&](cairo_t* cr)
              {
                  cairo_translate(cr, 12, 12);
                  cairo_rotate(cr, Rad(angle));
                  // The tracer's tail reaches 1.2 lengths back: at most 11 pixels from the centre.
                  const double len = 5.0 + row * 1.0;
                  // Row 0 gives a slug 5 long and 1.4 thick, and row 4 one 9 long and 3.6 thick.
                  // The outer glow is centred 0.2 len behind the middle and reaches 1.2 len back,
                  // 10.8 pixels at row 4. The outer colour deepens from orange in rows 0 and 1
                  // toward red-orange in row 4. The white core is shifted forward.
                  const double th = 1.4 + row * 0.55;
                  const uint32_t outer = row < 2 ? 0xffa020 : row < 4 ? 0xff7010 : 0xff4020;
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, -len * 0.2, 0, len, th + 1.0); }, outer);
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, 0, 0, len * 0.75, th); }, 0xfff080);
                  Fill(
                      cr, [&](cairo_t* c) { Ellipse(c, len * 0.15, 0, len * 0.45, th * 0.55); }, 0xffffff);
              });
    Harden(cel, 0.35f);
    return cel;
}

// Initializing this file-local constant runs the lambda when namespace-scope variables are
// initialized, which registers every picture without a call from elsewhere. Each entry gives a
// name, a maker and an optional cost (default 1). Cels receives columns, rows and the cel size;
// cel functions that use only one index are wrapped in lambdas that ignore the other.
const bool registered = []
{
    RegisterPictures({
        {"tank", [] { return Cels(10, 1, 80, 36, [](int c, int) { return TankCel(c); }); }},
        {"tankshadow", TankShadow},
        {"gun", [] { return Cels(21, 5, 80, 80, GunCel); }, 3},
        {"flakguns", [] { return Cels(21, 3, 80, 80, FlakCel); }, 2},
        {"lasers", [] { return Cels(21, 3, 80, 60, LaserCel); }, 2},
        {"rocketpod", [] { return Cels(21, 1, 24, 24, [](int c, int) { return RocketPodCel(c); }); }},
        {"homing", [] { return Cels(3, 1, 80, 24, [](int c, int) { return HomingCel(c); }); }},
        {"staticstrike", [] { return Cels(1, 3, 80, 80, [](int, int r) { return StaticCel(r); }); }},
        {"orb", [] { return Cels(2, 1, 18, 18, [](int c, int) { return OrbCel(c); }); }},
        {"shield", [] { return Cels(10, 1, 120, 90, [](int c, int) { return ShieldCel(c, false); }); }},
        {"shieldzap", [] { return Cels(10, 1, 120, 90, [](int c, int) { return ShieldCel(c, true); }); }},
        {"tankflash", TankFlash},
        {"tankicon", TankIcon},
        {"tracks", Tracks},
        {"casing", Casing},
        {"bullets", [] { return Cels(21, 5, 24, 24, BulletCel); }},
    });
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
