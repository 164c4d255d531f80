// The airship, the orbital platform and the deflector.
//
// - "blimp" (230 x 90), nose right: the battle draws its "blimpprop" propellers at (-88, +20)
//   (tail engine) and (+28, +21) (gondola engine) from the centre, mirrored when it flies left;
//   its bomb bays are the two hatches at -60 and +60.
// - "satellite" 10 x 1 (140 x 100): the columns turn the solar wings; the thrusters are at
//   (-22, +28) and (22, +28) from the centre and the laser lens at (0, +47).
// - "deflector" (110 x 50): a flying wing with its field generator on top; the battle draws
//   "deflectshield" (140 x 140, a 60-pixel field) over it.
#include "tools/assetgen/battle/CraftKit.h"
#include "tools/assetgen/battle/Pictures.h"

#include <cmath>

namespace assetgen
{
namespace battle
{
namespace
{

Raster Blimp()
{
    Raster cel = Paint(
        230, 90,
        [](cairo_t* cr)
        {
            const uint32_t skin = 0x9aa0a2;
            // Tail fins (upper, lower) behind the envelope.
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {14, 30, 8, 6, 26, 6, 52, 26});
                },
                0x7a8084, 1.3);
            TailBand(cr, {{14, 30}, {8, 6}, {26, 6}, {52, 26}});
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {14, 46, 8, 70, 26, 70, 52, 52});
                },
                0x7a8084, 1.3);
            // Tail engine pylon down to the propeller hub at (27, 65).
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {22, 50, 34, 50, 31, 63, 24, 63});
                },
                0x5a6064, 1.0);
            Tube(
                cr, [](cairo_t* c) { RoundRect(c, 20, 60, 14, 10, 4); }, 0x4a5054, 1.0);
            // Envelope.
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(
                        c,
                        {{12, 38}, {40, 12}, {120, 5}, {196, 12}, {224, 36}, {200, 60}, {120, 68}, {40, 62}});
                },
                skin, 1.6, kInk, 0.45f, 0.5f);
            // Gores (panel seams) follow the envelope's curve.
            for (int i = 1; i < 9; ++i)
            {
                const double x = 12 + i * 23.5;
                cairo_new_path(cr);
                cairo_move_to(cr, x, 10);
                cairo_curve_to(cr, x - 4, 25, x - 4, 50, x, 66);
                Source(cr, Tone(skin, -0.25f), 0.6);
                cairo_set_line_width(cr, 0.8);
                cairo_stroke(cr);
            }
            Line(cr, 30, 24, 200, 20, Tone(skin, 0.5f), 1.2, 0.5);
            // Nose cap and the big emblem.
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{206, 18}, {220, 28}, {224, 36}, {218, 46}, {206, 54}, {212, 36}});
                },
                kEnemyRed, 1.2);
            EnemyEmblem(cr, 150, 32, 11);
            // Bomb bay hatches at 55 and 175.
            for (double x : {55.0, 175.0})
            {
                Body(
                    cr, [&](cairo_t* c) { RoundRect(c, x - 7, 60, 14, 5, 1.5); }, 0x3a4044, 1.0);
            }
            // Gondola with windows; its engine hub at (143, 66).
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{92, 64}, {150, 62}, {166, 68}, {160, 80}, {100, 80}, {88, 72}});
                },
                0x5a6064, 1.3);
            for (int i = 0; i < 6; ++i)
            {
                Glass(
                    cr, [&](cairo_t* c) { RoundRect(c, 98 + i * 9, 68, 5, 5, 1.5); }, 0xe0c060, 0.7);
            }
            Tube(
                cr, [](cairo_t* c) { RoundRect(c, 134, 61, 16, 10, 4); }, 0x4a5054, 1.0);
        });
    return FinishCraft(std::move(cel), 115, 3.0f);
}

Raster Satellite(int frame)
{
    const double turn = frame * 2 * kPi / 10;
    Raster cel =
        Paint(140, 100,
              [&](cairo_t* cr)
              {
                  // Solar wings: their apparent height follows the turn.
                  const double h = 9 + 7 * std::abs(std::cos(turn));
                  const uint32_t cell = std::cos(turn) > 0 ? 0x2a4a8a : 0x3a5aa0;
                  for (int side : {-1, 1})
                  {
                      const double x0 = side < 0 ? 4 : 92;
                      Line(cr, side < 0 ? 44 : 92, 46, side < 0 ? 48 : 96, 46, 0x6a6e70, 2.0);
                      Body(
                          cr, [&](cairo_t* c) { cairo_rectangle(c, x0, 46 - h, 44, h * 2); }, cell, 1.2);
                      for (int i = 1; i < 4; ++i)
                      {
                          Line(cr, x0 + i * 11, 46 - h, x0 + i * 11, 46 + h, 0x9ab0d8, 0.7, 0.8);
                      }
                      Line(cr, x0, 46, x0 + 44, 46, 0x9ab0d8, 0.7, 0.8);
                      // Glint moving over the cells.
                      const double g = x0 + std::fmod(frame * 4.4 + (side > 0 ? 20 : 0), 44.0);
                      Line(cr, g, 46 - h + 1, g + 3, 46 + h - 1, 0xe0f0ff, 1.2, 0.5);
                  }
                  // Core drum with gold foil, antenna, thrusters and the lens.
                  Line(cr, 70, 14, 70, 5.5, 0x8a8e90, 1.5); // the antenna tip stays inside the cel
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, 70, 5.5, 2.6, 1.8); }, 0xd03020, 0.8);
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 50, 14, 40, 58, 6); }, 0xb08a30, 1.5);
                  for (int i = 0; i < 4; ++i)
                  {
                      Line(cr, 52, 24 + i * 12, 88, 24 + i * 12, 0x6a4a14, 0.9, 0.8);
                  }
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 56, 22, 28, 16, 3); }, 0x4a4e52, 1.1);
                  EnemyEmblem(cr, 70, 30, 5.5);
                  for (int side : {-1, 1})
                  {
                      const double tx = 70 + side * 22;
                      Body(
                          cr,
                          [&](cairo_t* c) {
                              Poly(c, {tx - 3, 70, tx + 3, 70, tx + 5, 80, tx - 5, 80});
                          },
                          0x4a4e52, 1.0);
                  }
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {58, 72, 82, 72, 78, 86, 62, 86});
                      },
                      0x5a5e62, 1.2);
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, 70, 91, 9, 6); }, 0x3a3e42, 1.2);
                  Glass(
                      cr, [](cairo_t* c) { Ellipse(c, 70, 92, 6, 4); }, 0xe04070, 0.8);
              });
    return FinishCraft(std::move(cel), 116, 2.0f);
}

Raster Deflector()
{
    Raster cel = Paint(
        110, 50,
        [](cairo_t* cr)
        {
            // Flying wing, seen a little from above so the wing plan shows.
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{4, 32}, {40, 20}, {76, 18}, {106, 28}, {96, 36}, {60, 42}, {20, 40}});
                },
                0x40464e, 1.4);
            Line(cr, 14, 31, 98, 28, Tone(0x40464e, 0.45f), 1.0, 0.8);
            for (double x : {26.0, 44.0, 62.0, 80.0})
            {
                Line(cr, x, 24, x - 2, 39, 0x2a2e34, 0.8, 0.8);
            }
            // Generator: a ring and a glowing sphere on a pylon.
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {48, 22, 62, 22, 60, 14, 50, 14});
                },
                0x30343a, 1.1);
            Glow(cr, 55, 10, 11, 0xff50b0, 0.8);
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 55, 10, 6.5, 6.5); }, 0xff9ad8, 1.0);
            Stroke(
                cr, [](cairo_t* c) { Ellipse(c, 55, 10, 10, 3); }, 0xd0d4d8, 1.4);
            // Rocket rails under the wing and engine glows at the trailing edge.
            for (double x : {30.0, 70.0})
            {
                Body(
                    cr, [&](cairo_t* c) { RoundRect(c, x, 40, 14, 4, 1.5); }, 0x5c6066, 0.9);
                Fill(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {x + 14, 40.5, x + 17, 42, x + 14, 43.5});
                    },
                    kEnemyRed);
            }
            Fill(
                cr, [](cairo_t* c) { RoundRect(c, 6, 30, 6, 4, 1.5); }, 0xff7a30);
            EnemyEmblem(cr, 84, 31, 3.5);
        });
    return FinishCraft(std::move(cel), 120, 2.0f);
}

const bool registered = []
{
    RegisterPictures({
        {"blimp", Blimp, 2},
        {"satellite", [] { return Cels(10, 1, 140, 100, [](int c, int) { return Satellite(c); }); }},
        {"deflector", Deflector},
    });
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
