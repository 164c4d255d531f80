// Helicopters.
//
// - "smallcopter" 5 x 1 (78 x 34): side view, nose right; the columns turn the rotor. The chin
//   gun is at the cel's bottom centre, where the battle starts its aimed shots.
// - "medcopter" 7 x 1 (104 x 52) and "bigcopter" 9 x 1 (150 x 74): gunships seen from the front,
//   so that they read the same whichever way they drift; the columns bank them from hard left
//   (column 0, drifting left) through level (3 and 4) to hard right. Their rotors are separate
//   sheets drawn level above them: "medrotor" 6 x 1 (112 x 14) centred 22 pixels above the
//   craft's centre, "rotors" 7 x 1 (150 x 16) drawn at the big copter's top-left corner (its hub
//   is at (75, 7), the top of the big copter's mast). The sheets should be drawn unmirrored.
// - "pupcopter" (130 x 56): the white supply helicopter, tandem rotors; "puprotor" 7 x 1
//   (84 x 12) is drawn centred on its hubs at (-47, -24) and (27, -18) from its centre (nose
//   right; the battle mirrors both when it flies left).
// - "blimpprop" 5 x 1 (14 x 34): the airship's propellers, seen from the side.
#include "tools/assetgen/battle/CraftKit.h"
#include "tools/assetgen/battle/Pictures.h"

#include <cmath>

namespace assetgen
{
namespace battle
{
namespace
{

Raster SmallCopter(int frame)
{
    Raster cel = Paint(
        78, 34,
        [&](cairo_t* cr)
        {
            // Tail boom, fin and tail rotor.
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {8, 14, 40, 13, 40, 19, 10, 17});
                },
                kAirTop, 1.0);
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {4, 8, 9, 8, 13, 16, 6, 17});
                },
                kAirTop, 1.0);
            TailBand(cr, {{4, 8}, {9, 8}, {13, 16}, {6, 17}});
            cairo_save(cr);
            cairo_translate(cr, 7, 12);
            cairo_rotate(cr, frame * kPi / 5);
            Line(cr, -6, 0, 6, 0, 0x222222, 1.4, 0.8);
            cairo_restore(cr);
            // Skids.
            Line(cr, 34, 31, 66, 31, 0x2a2a2a, 1.6);
            Line(cr, 40, 27, 38, 31, 0x2a2a2a, 1.3);
            Line(cr, 58, 27, 60, 31, 0x2a2a2a, 1.3);
            // Cabin with a bubble canopy.
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{36, 12}, {48, 8}, {64, 10}, {72, 18}, {66, 27}, {44, 28}, {34, 22}});
                },
                kAirTop, 1.2);
            Glass(cr,
                  [](cairo_t* c) {
                      SplineClosed(c, {{56, 10}, {65, 11}, {71, 18}, {66, 22}, {56, 20}});
                  });
            // Mast and rotor.
            Body(
                cr, [](cairo_t* c) { RoundRect(c, 46, 4, 6, 6, 1.5); }, kAirDark, 1.0);
            RotorBlur(cr, 47, 4.5, 27.5, frame, 5, 2.4); // the blades end a pixel inside the cel
            // Chin gun at the bottom centre.
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 39, 28.5, 3.2, 2.5); }, kAirDark, 0.9);
            Line(cr, 39, 29, 44, 31.5, 0x1a1a1a, 1.4);
            EnemyEmblem(cr, 44, 18.5, 2.8);
        });
    return FinishCraft(std::move(cel), 107, 1.6f);
}

// Front view of a gunship about the origin; scale 1 is the medium copter.
void GunshipFront(cairo_t* cr, double s, bool heavy)
{
    const uint32_t hull = heavy ? 0x5a6050 : kAirTop;
    // Stub wings with pods at the tips.
    Body(
        cr,
        [&](cairo_t* c) {
            Poly(c, {-40 * s, 0 * s, 40 * s, 0 * s, 40 * s, 5 * s, -40 * s, 5 * s});
        },
        kAirWing, 1.1);
    for (int side : {-1, 1})
    {
        const double px = side * 40 * s;
        Tube(
            cr, [&](cairo_t* c) { RoundRect(c, px - 7 * s, -1 * s, 14 * s, 12 * s, 4 * s); }, kAirDark, 1.1);
        for (int i = 0; i < 3; ++i)
        {
            Fill(
                cr, [&](cairo_t* c) { Ellipse(c, px - 3.5 * s + i * 3.5 * s, 5 * s, 1.3 * s, 1.3 * s); },
                0x101010);
        }
        if (heavy)
        {
            const double qx = side * 26 * s;
            Tube(
                cr, [&](cairo_t* c) { RoundRect(c, qx - 6 * s, 3 * s, 12 * s, 10 * s, 3.5 * s); }, kAirDark,
                1.0);
            Fill(
                cr, [&](cairo_t* c) { Ellipse(c, qx, 8 * s, 2 * s, 2 * s); }, 0x101010);
        }
    }
    // Engines on top.
    for (int side : {-1, 1})
    {
        Body(
            cr, [&](cairo_t* c) { Ellipse(c, side * 9 * s, -13 * s, 6.5 * s, 5.5 * s); }, Tone(hull, -0.1f),
            1.0);
        Fill(
            cr, [&](cairo_t* c) { Ellipse(c, side * 9 * s, -13 * s, 3.5 * s, 3 * s); }, 0x15181a);
    }
    // Mast.
    Body(
        cr, [&](cairo_t* c) { RoundRect(c, -3 * s, -24 * s, 6 * s, 10 * s, 1.5 * s); }, kAirDark, 1.0);
    // Fuselage seen head on.
    Body(
        cr,
        [&](cairo_t* c)
        {
            SplineClosed(c, {{-14 * s, -12 * s},
                             {0, -17 * s},
                             {14 * s, -12 * s},
                             {13 * s, 8 * s},
                             {6 * s, 17 * s},
                             {-6 * s, 17 * s},
                             {-13 * s, 8 * s}});
        },
        hull, 1.3);
    // Two-seat canopy: the gunner low, the pilot above.
    Glass(
        cr,
        [&](cairo_t* c) {
            SplineClosed(
                c, {{-9 * s, -9 * s}, {0, -12 * s}, {9 * s, -9 * s}, {8 * s, -2 * s}, {-8 * s, -2 * s}});
        },
        0x2e5a78);
    Glass(
        cr,
        [&](cairo_t* c) {
            SplineClosed(c, {{-8 * s, 0}, {8 * s, 0}, {7 * s, 7 * s}, {-7 * s, 7 * s}});
        },
        0x2e5a78);
    // Chin turret.
    Body(
        cr, [&](cairo_t* c) { Ellipse(c, 0, 14 * s, 5 * s, 4 * s); }, kAirDark, 1.0);
    Line(cr, -1.5 * s, 16 * s, -1.5 * s, 21 * s, 0x101010, 1.4 * s);
    Line(cr, 1.5 * s, 16 * s, 1.5 * s, 21 * s, 0x101010, 1.4 * s);
    // Skids, short and tucked in: banked hard, the outer one still clears the cel's bottom.
    for (int side : {-1, 1})
    {
        Line(cr, side * 10 * s, 14 * s, side * 13.5 * s, 18.5 * s, 0x2a2a2a, 1.5);
        Line(cr, side * 11 * s, 18.5 * s, side * 16 * s, 18.5 * s, 0x2a2a2a, 2.0);
    }
    EnemyEmblem(cr, -30 * s, 2.5 * s, 2.2 * s);
    EnemyEmblem(cr, 30 * s, 2.5 * s, 2.2 * s);
}

Raster Gunship(int column, int level, double degreesPerStep, int w, int h, double scale, bool heavy,
               double cy)
{
    Raster cel = Paint(w, h,
                       [&](cairo_t* cr)
                       {
                           cairo_translate(cr, w / 2.0, cy);
                           cairo_rotate(cr, Rad((column - level) * degreesPerStep));
                           GunshipFront(cr, scale, heavy);
                       });
    return FinishCraft(std::move(cel), heavy ? 109 : 108, 1.8f);
}

Raster RotorSheetCel(int frame, int frames, int w, int h, double cx, double cy, double r, double thick)
{
    return Paint(w, h, [&](cairo_t* cr) { RotorBlur(cr, cx, cy, r, frame, frames, thick); });
}

Raster PupCopter()
{
    Raster cel =
        Paint(130, 56,
              [](cairo_t* cr)
              {
                  const uint32_t white = 0xe6e8e2;
                  // Rear pylon rising to the rear hub (18, 4).
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {6, 24, 12, 6, 24, 6, 34, 22});
                      },
                      white, 1.2);
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 15, 2, 6, 5, 1.5); }, 0x4a4e50, 1.0);
                  // Forward hub housing at (92, 10).
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 84, 8, 16, 8, 3); }, white, 1.1);
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 89, 8, 6, 4, 1.2); }, 0x4a4e50, 0.9);
                  // Fuselage.
                  Body(
                      cr,
                      [](cairo_t* c)
                      {
                          SplineClosed(c, {{6, 22},
                                           {40, 16},
                                           {100, 15},
                                           {120, 19},
                                           {126, 30},
                                           {120, 42},
                                           {60, 44},
                                           {10, 42},
                                           {4, 32}});
                      },
                      white, 1.4);
                  Glass(
                      cr,
                      [](cairo_t* c) {
                          SplineClosed(c, {{106, 19}, {119, 21}, {124, 29}, {112, 30}, {106, 27}});
                      },
                      0x5aa0d0);
                  // Cabin windows and a green stripe.
                  Fill(
                      cr, [](cairo_t* c) { cairo_rectangle(c, 10, 33, 108, 3.5); }, 0x4a7a2a);
                  for (int i = 0; i < 6; ++i)
                  {
                      Glass(
                          cr, [&](cairo_t* c) { RoundRect(c, 30 + i * 11, 23, 6, 6, 2); }, 0x5aa0d0, 0.8);
                  }
                  // Friendly star.
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 20, 30, 5.5, 5.5); }, 0x4a7a2a);
                  cairo_new_path(cr);
                  for (int i = 0; i < 10; ++i)
                  {
                      const double a = -kPi / 2 + i * kPi / 5;
                      const double r = i % 2 == 0 ? 4.8 : 2.0;
                      i == 0 ? cairo_move_to(cr, 20 + std::cos(a) * r, 30 + std::sin(a) * r)
                             : cairo_line_to(cr, 20 + std::cos(a) * r, 30 + std::sin(a) * r);
                  }
                  cairo_close_path(cr);
                  Source(cr, 0xffffff);
                  cairo_fill(cr);
                  // Wheels and the cargo hook with its crate sling.
                  // Everything clears the cel's bottom row, outline included.
                  for (double x : {26.0, 96.0})
                  {
                      Line(cr, x, 43, x, 46.5, 0x2a2a2a, 1.6);
                      Body(
                          cr, [&](cairo_t* c) { Ellipse(c, x, 48.5, 3.2, 3.2); }, 0x2a2a2a, 0.8);
                  }
                  Line(cr, 62, 44, 62, 47, 0x3a3a3a, 1.2);
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 56, 47, 12, 5, 1); }, 0xa07a3a, 0.9);
              });
    return FinishCraft(std::move(cel), 157, 2.0f);
}

Raster BlimpProp(int frame)
{
    return Paint(14, 34, [&](cairo_t* cr) { Propeller(cr, 7, 17, 15, frame, 4); });
}

const bool registered = []
{
    RegisterPictures({
        {"smallcopter", [] { return Cels(5, 1, 78, 34, [](int c, int) { return SmallCopter(c); }); }},
        {"medcopter",
         [] {
             return Cels(7, 1, 104, 52,
                         [](int c, int) { return Gunship(c, 3, 5.0, 104, 52, 1.0, false, 27); });
         }},
        {"bigcopter",
         [] {
             return Cels(9, 1, 150, 74,
                         [](int c, int) { return Gunship(c, 4, 3.5, 150, 74, 1.45, true, 38); });
         }},
        {"medrotor",
         [] {
             return Cels(6, 1, 112, 14,
                         [](int c, int) { return RotorSheetCel(c, 6, 112, 14, 56, 7, 54, 3.0); });
         }},
        {"rotors",
         [] {
             return Cels(7, 1, 150, 16,
                         [](int c, int) { return RotorSheetCel(c, 7, 150, 16, 75, 7, 72, 3.5); });
         }},
        {"pupcopter", PupCopter},
        {"puprotor",
         [] {
             return Cels(7, 1, 84, 12,
                         [](int c, int) { return RotorSheetCel(c, 7, 84, 12, 42, 6, 40, 2.6); });
         }},
        {"blimpprop", [] { return Cels(5, 1, 14, 34, [](int c, int) { return BlimpProp(c); }); }},
    });
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
