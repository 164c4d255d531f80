// Enemy ground vehicles, nose to the right (the battle mirrors them when they drive left).
//
// - "truck" 10 x 1 (100 x 44), centred at y 445: wheels stand on cel row 37 (the ground line);
//   the rocket rack's muzzle is just above the cel top at the centre, where the battle launches
//   its grenades (y - 25). Columns turn the wheels forwards.
// - "enemytank" 10 x 1 (100 x 44), centred at y 440: tracks on cel row 42; the turret and gun
//   are "enemygun" 10 x 2 (96 x 48) centred at (x, 423): the gun pivot is 18 pixels ahead of the
//   centre and 12 below the gun cel's centre (cel (66, 36) in row 0), the barrel 24 long at
//   column * 9 degrees above the horizon; row 1 is row 0 mirrored, for a tank facing left.
// - "dozer" 10 x 1 (124 x 76), centred at y 424: tracks on cel row 74; its columns run the tracks
//   backwards (the battle counts them down while it drives forwards).
// - "enemytankshadow" (110 x 14) and "dozershadow" (136 x 16): soft ground shadows.
#include "tools/assetgen/battle/CraftKit.h"
#include "tools/assetgen/battle/Pictures.h"
#include "tools/assetgen/core/Ops.h"

#include <cmath>

namespace assetgen
{
namespace battle
{
namespace
{

constexpr uint32_t kSand = 0x8a7a52; // enemy ground forces' paint
constexpr uint32_t kSandDark = 0x5e5236;

void RoadWheel(cairo_t* cr, double cx, double cy, double r, double turn, uint32_t rim = 0x3a3a36)
{
    Body(
        cr, [&](cairo_t* c) { Ellipse(c, cx, cy, r, r); }, 0x222220, 1.0);
    Body(
        cr, [&](cairo_t* c) { Ellipse(c, cx, cy, r * 0.6, r * 0.6); }, rim, 0.8);
    for (int i = 0; i < 5; ++i)
    {
        const double a = turn + i * 2 * kPi / 5;
        Fill(
            cr,
            [&](cairo_t* c)
            { Ellipse(c, cx + std::cos(a) * r * 0.38, cy + std::sin(a) * r * 0.38, 0.8, 0.8); },
            0x9a9a88);
    }
}

Raster Truck(int frame)
{
    const double turn = frame * (2 * kPi / 5) / 10.0;
    Raster cel = Paint(100, 44,
                       [&](cairo_t* cr)
                       {
                           // Rocket rack on the bed, tubes pointing 30 degrees up and forwards.
                           cairo_save(cr);
                           cairo_translate(cr, 44, 16);
                           cairo_rotate(cr, Rad(-30));
                           Body(
                               cr, [](cairo_t* c) { RoundRect(c, -6, -7, 22, 12, 2); }, kSandDark, 1.1);
                           for (int i = 0; i < 3; ++i)
                           {
                               Fill(
                                   cr, [&](cairo_t* c) { Ellipse(c, 16, -4 + i * 4, 1.3, 1.6); }, 0x101010);
                           }
                           cairo_restore(cr);
                           Line(cr, 40, 20, 46, 26, 0x2a2a24, 2.5);
                           // Bed and chassis.
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   Poly(c, {6, 20, 66, 20, 66, 30, 6, 30});
                               },
                               kSand, 1.2);
                           Line(cr, 8, 24, 64, 24, Tone(kSand, -0.3f), 0.8);
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   Poly(c, {4, 29, 96, 29, 96, 33, 4, 33});
                               },
                               0x3a3a30, 1.0);
                           // Cab with its windscreen.
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   Poly(c, {66, 12, 84, 12, 92, 22, 96, 23, 96, 31, 66, 31});
                               },
                               kSand, 1.3);
                           Glass(
                               cr,
                               [](cairo_t* c) {
                                   Poly(c, {76, 14, 83, 14, 89, 22, 76, 22});
                               },
                               0x4a7a98);
                           Fill(
                               cr, [](cairo_t* c) { RoundRect(c, 93, 24, 3, 3, 0.5); }, 0xf0e0a0);
                           Line(cr, 68, 12, 68, 6, 0x2a2a24, 1.2);
                           Line(cr, 68, 6, 64, 4, 0x2a2a24, 1.0);
                           EnemyEmblem(cr, 74, 26, 3);
                           // Mudguards and wheels on the ground (row 37).
                           for (double x : {22.0, 36.0, 82.0})
                           {
                               Body(
                                   cr,
                                   [&](cairo_t* c) {
                                       Poly(c, {x - 8, 30, x + 8, 30, x + 8, 27.5, x - 8, 27.5});
                                   },
                                   0x3a3a30, 0.8);
                               RoadWheel(cr, x, 31, 6.5, turn + x);
                           }
                       });
    return FinishCraft(std::move(cel), 105, 1.6f);
}

// Track band with wheels between x0 and x1 (bottom on row bottom); travel in pixels.
void TrackUnit(cairo_t* cr, double x0, double x1, double top, double bottom, double travel, int wheels,
               uint32_t shoe)
{
    const double h = bottom - top;
    Body(
        cr, [&](cairo_t* c) { RoundRect(c, x0, top, x1 - x0, h, h / 2); }, shoe, 1.3);
    constexpr double kPitch = 5.0;
    for (double x = x0 + h / 2 - kPitch + std::fmod(travel, kPitch); x < x1 - h / 2; x += kPitch)
    {
        if (x > x0 + h / 2 - 1)
        {
            Line(cr, x, top + 0.8, x + 1.5, top + 0.8, Tone(shoe, 0.5f), 1.5);
        }
    }
    for (double x = x1 - h / 2 + kPitch - std::fmod(travel, kPitch); x > x0 + h / 2; x -= kPitch)
    {
        if (x < x1 - h / 2 + 1)
        {
            Line(cr, x, bottom - 0.8, x - 1.5, bottom - 0.8, Tone(shoe, -0.5f), 1.5);
        }
    }
    const double r = h / 2 - 2.5;
    // One link pitch of travel turns every wheel by one bolt spacing (a fifth of a turn, close
    // to rolling for these radii): after a pitch the picture is the same again, so the last
    // column runs into the first without a jump.
    const double turn = travel / kPitch * (2 * kPi / 5);
    for (int i = 0; i < wheels; ++i)
    {
        const double cx = x0 + h / 2 + (x1 - x0 - h) * i / (wheels - 1);
        RoadWheel(cr, cx, top + h / 2, r, turn + i, 0x4a4a40);
    }
}

Raster EnemyTank(int frame)
{
    const double travel = frame * 5.0 / 10.0;
    Raster cel =
        Paint(100, 44,
              [&](cairo_t* cr)
              {
                  TrackUnit(cr, 5, 95, 27, 42, travel, 6, 0x34342e);
                  // Angular hull with a sloped front.
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {4, 28, 10, 16, 78, 15, 96, 24, 94, 30, 6, 30});
                      },
                      kSand, 1.4);
                  Line(cr, 12, 17, 77, 16.5, Tone(kSand, 0.45f), 1.0, 0.8);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {8, 25, 92, 24.5, 91, 29.5, 9, 30});
                      },
                      kSandDark, 1.1);
                  Rivets(cr, {{16, 27}, {30, 27}, {44, 27}, {58, 27}, {72, 27}, {86, 26.5}}, 0.8, kSand);
                  // Fuel drums at the rear, a light at the front.
                  Tube(
                      cr, [](cairo_t* c) { RoundRect(c, 2, 18, 10, 7, 3); }, 0x4a5030, 1.0);
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, 92, 21, 1.8, 1.6); }, 0xf0e0a0, 0.8);
                  EnemyEmblem(cr, 28, 21, 3.2);
              });
    return FinishCraft(std::move(cel), 118, 1.6f);
}

Raster EnemyGun(int column, int row)
{
    Raster cel =
        Paint(96, 48,
              [&](cairo_t* cr)
              {
                  // Barrel from the pivot (66, 36) at column * 9 degrees above the horizon.
                  cairo_save(cr);
                  cairo_translate(cr, 66, 36);
                  cairo_rotate(cr, Rad(-9.0 * column));
                  Tube(
                      cr, [](cairo_t* c) { RoundRect(c, 0, -2, 24, 4, 1); }, 0x5a5440, 1.1);
                  Tube(
                      cr, [](cairo_t* c) { RoundRect(c, 19, -3, 6, 6, 1); }, 0x4a4434, 1.0);
                  cairo_restore(cr);
                  // Turret: a low cast shape on the hull, the mantlet at the pivot.
                  Body(
                      cr,
                      [](cairo_t* c) {
                          SplineClosed(c, {{30, 38}, {32, 27}, {46, 21}, {62, 23}, {70, 32}, {68, 39}});
                      },
                      kSand, 1.4);
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, 64, 35, 5.5, 5); }, kSandDark, 1.1);
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 40, 18.5, 10, 4, 1.5); }, kSandDark, 1.0);
                  Line(cr, 36, 24, 30, 12, 0x2a2a24, 1.0);
                  Line(cr, 34, 33, 66, 33, Tone(kSand, -0.3f), 0.8, 0.8);
              });
    cel = FinishCraft(std::move(cel), 166, 1.4f);
    return row == 0 ? cel : Mirror(cel);
}

Raster Dozer(int frame)
{
    // Tracks run backwards as the column grows.
    const double travel = -frame * 5.0 / 10.0 + 5.0;
    Raster cel = Paint(
        124, 76,
        [&](cairo_t* cr)
        {
            TrackUnit(cr, 6, 100, 52, 74, travel, 5, 0x30302a);
            // Push arms and the blade at the front.
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {70, 56, 104, 48, 106, 54, 74, 62});
                },
                0x5a5a40, 1.2);
            Body(
                cr,
                [](cairo_t* c)
                {
                    SplineClosed(c, {{104, 26},
                                     {114, 24},
                                     {121, 40},
                                     {120, 60},
                                     {116, 74},
                                     {106, 73},
                                     {110, 52},
                                     {108, 36}});
                },
                0xc09a28, 1.5);
            Line(cr, 112, 28, 118, 60, Tone(0xc09a28, 0.45f), 1.0, 0.8);
            for (double y : {34.0, 46.0, 58.0})
            {
                Line(cr, 110, y, 119, y + 1, 0x1e1e18, 1.5, 0.8);
            }
            // Engine deck, armoured cab with a grille.
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {8, 52, 12, 34, 70, 32, 96, 38, 98, 52});
                },
                kSand, 1.4);
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {16, 34, 22, 10, 58, 10, 64, 33});
                },
                kSandDark, 1.4);
            Glass(
                cr,
                [](cairo_t* c) {
                    Poly(c, {26, 14, 54, 14, 56, 24, 24, 24});
                },
                0x3a5a70);
            for (int i = 0; i < 5; ++i)
            {
                Line(cr, 28 + i * 6, 14, 27 + i * 6, 24, 0x2a2a24, 1.3);
            }
            Line(cr, 82, 36, 82, 20, 0x2a2a24, 3);
            Fill(
                cr, [](cairo_t* c) { RoundRect(c, 79, 16, 6, 5, 1); }, 0x1a1a18);
            // Hazard stripes and an emblem.
            for (int i = 0; i < 5; ++i)
            {
                Fill(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {70 + i * 5.0, 44, 73 + i * 5.0, 44, 70 + i * 5.0, 50, 67 + i * 5.0, 50});
                    },
                    0x1a1a18);
            }
            EnemyEmblem(cr, 42, 42, 4.5);
            Rivets(cr, {{14, 48}, {30, 48}, {46, 48}, {62, 48}}, 1.0, kSand);
        });
    return FinishCraft(std::move(cel), 119, 2.0f);
}

Raster GroundShadow(int w, int h)
{
    return Paint(w, h,
                 [&](cairo_t* cr)
                 {
                     cairo_pattern_t* p =
                         cairo_pattern_create_radial(w / 2.0, h / 2.0, 1, w / 2.0, h / 2.0, w / 2.0);
                     cairo_matrix_t m;
                     const double s = static_cast<double>(w) / h;
                     cairo_matrix_init_scale(&m, 1.0, s);
                     cairo_matrix_translate(&m, 0, h / 2.0 * (1 - s) / s);
                     cairo_pattern_set_matrix(p, &m);
                     cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.55);
                     cairo_pattern_add_color_stop_rgba(p, 0.7, 0, 0, 0, 0.35);
                     cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
                     cairo_set_source(cr, p);
                     cairo_paint(cr);
                     cairo_pattern_destroy(p);
                 });
}

const bool registered = []
{
    RegisterPictures({
        {"truck", [] { return Cels(10, 1, 100, 44, [](int c, int) { return Truck(c); }); }},
        {"enemytank", [] { return Cels(10, 1, 100, 44, [](int c, int) { return EnemyTank(c); }); }},
        {"enemygun", [] { return Cels(10, 2, 96, 48, EnemyGun); }},
        {"dozer", [] { return Cels(10, 1, 124, 76, [](int c, int) { return Dozer(c); }); }},
        {"enemytankshadow", [] { return GroundShadow(110, 14); }},
        {"dozershadow", [] { return GroundShadow(136, 16); }},
    });
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
