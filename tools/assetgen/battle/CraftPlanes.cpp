// Enemy aircraft seen from the side, nose to the right (the battle mirrors a craft that flies
// left). Cel sizes keep every craft inside the altitude band (cel height well under 160); bombs
// leave from the cel's bottom centre, so each bomber's bay is on its belly at the centre.
//
// - "propfighter" 4 x 1 (76 x 34): columns are the propeller's turn.
// - "smalljet" (72 x 26), "bomber" (112 x 40), "jetfighter" (96 x 32), "bigbomber" (170 x 56),
//   "deltabomber" (130 x 40), "deltajet" (100 x 30), "superbomber" (200 x 60),
//   "fatbomber" (190 x 70).
// - "strafer" 10 x 1 (90 x 76): column k dives at 45 - 5k degrees; the guns are 38 pixels ahead
//   of the centre (the battle fires from 40 pixels ahead along the heading).
// - "cruise" 8 x 1 (64 x 64): column k flies along (7 - k, k), level to straight down.
#include "tools/assetgen/battle/Angles.h"
#include "tools/assetgen/battle/CraftKit.h"
#include "tools/assetgen/battle/Pictures.h"

#include <cmath>

namespace assetgen
{
namespace battle
{
namespace
{

void Fin(cairo_t* cr, const std::vector<Pt>& fin, uint32_t base)
{
    Body(
        cr, [&](cairo_t* c) { PolyV(c, fin); }, base, 1.1);
    TailBand(cr, fin);
}

Raster PropFighter(int frame)
{
    Raster cel =
        Paint(76, 34,
              [&](cairo_t* cr)
              {
                  const std::vector<Pt> fin{{5, 13}, {4, 3.5}, {9.5, 3.5}, {17, 12}};
                  Fin(cr, fin, kAirTop);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {3, 14, 17, 14, 15, 16.5, 2.5, 16.5});
                      },
                      kAirWing, 0.9);
                  Body(
                      cr,
                      [](cairo_t* c)
                      {
                          HullPath(c, {{5, 13, 15},
                                       {12, 12, 17.5},
                                       {26, 10, 20},
                                       {42, 8.5, 21.5},
                                       {56, 8.5, 21.5},
                                       {64, 9.5, 20.5},
                                       {67.5, 11, 19.5}});
                      },
                      0x6a7060, 1.2);
                  // Cowling with exhaust stubs.
                  Tube(
                      cr, [](cairo_t* c) { RoundRect(c, 58, 9, 11, 12, 3); }, 0xa83a28, 1.1);
                  for (int i = 0; i < 3; ++i)
                  {
                      Fill(
                          cr, [&](cairo_t* c) { RoundRect(c, 52 + i * 2.2, 16.5, 1.6, 2.4, 0.6); }, 0x2a2420);
                  }
                  Glass(cr, [](cairo_t* c) { SplineClosed(c, {{34, 9}, {38, 4.5}, {46, 4}, {51, 8.8}}); });
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {28, 18.5, 52, 18.5, 54, 21, 26, 22});
                      },
                      kAirWing, 1.0);
                  EnemyEmblem(cr, 21, 15, 3.2);
                  PanelLines(cr, {32, 44}, 10, 19, 0x6a7060);
                  Propeller(cr, 70.5, 15.5, 14, frame, 4);
              });
    return FinishCraft(std::move(cel), 101);
}

Raster SmallJet()
{
    Raster cel =
        Paint(72, 26,
              [](cairo_t* cr)
              {
                  Afterburner(cr, 5, 12.5, 2.2);
                  Fin(cr, {{6, 11}, {3, 2}, {9, 2}, {20, 10}}, kAirTop);
                  Body(
                      cr,
                      [](cairo_t* c)
                      {
                          HullPath(c, {{4, 10.5, 14.5},
                                       {12, 9.5, 15.5},
                                       {30, 8, 17},
                                       {48, 8, 17},
                                       {60, 9.5, 15.5},
                                       {70, 12.5, 13.2}});
                      },
                      kAirTop, 1.1);
                  Glass(cr, [](cairo_t* c) { SplineClosed(c, {{43, 8.5}, {47, 4.8}, {54, 5}, {58, 9.3}}); });
                  Fill(
                      cr, [](cairo_t* c) { RoundRect(c, 36, 11.5, 8, 3.5, 1.2); }, 0x1c2024);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {24, 15, 46, 15, 44, 17.2, 22, 18.5});
                      },
                      kAirWing, 0.9);
                  // A bomb on the belly pylon.
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 30, 17.8, 10, 4, 2); }, 0x5e6650, 0.8);
                  EnemyEmblem(cr, 17, 12.5, 2.6);
                  Fill(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {62, 10.5, 70, 12.6, 62, 12.4});
                      },
                      kEnemyRed);
              });
    return FinishCraft(std::move(cel), 102);
}

Raster Bomber()
{
    Raster cel =
        Paint(112, 40,
              [](cairo_t* cr)
              {
                  Fin(cr, {{6, 14}, {5, 1.5}, {14, 1.5}, {27, 12}}, kAirTop);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {3, 16, 24, 16, 22, 19, 2, 19});
                      },
                      kAirWing, 0.9);
                  Body(
                      cr,
                      [](cairo_t* c)
                      {
                          HullPath(c, {{6, 14, 18},
                                       {16, 12, 21},
                                       {40, 9, 27},
                                       {70, 8, 28},
                                       {92, 9, 27},
                                       {104, 12, 24},
                                       {109.5, 17, 21}});
                      },
                      0x6b7466, 1.3);
                  Glass(cr,
                        [](cairo_t* c) {
                            SplineClosed(c, {{100, 12.5}, {106, 14}, {109, 18}, {104, 22}, {99, 20}});
                        });
                  Glass(cr, [](cairo_t* c) { SplineClosed(c, {{82, 9.5}, {86, 6}, {93, 6.5}, {96, 10}}); });
                  // Dorsal turret and tail gunner.
                  Glass(
                      cr,
                      [](cairo_t* c) {
                          SplineClosed(c, {{52, 8.5}, {55, 5}, {60, 5}, {63, 8.5}});
                      },
                      0x88b0c8);
                  Line(cr, 60, 6, 68, 4, 0x222222, 1.2);
                  // Bomb bay doors on the belly centre.
                  Line(cr, 46, 27.2, 66, 27.4, 0x2a2e2a, 1.0);
                  PanelLines(cr, {30, 46, 66, 80}, 11, 25, 0x6b7466);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {40, 21.5, 72, 21.5, 74, 24.5, 38, 25.5});
                      },
                      kAirWing, 1.0);
                  // Engine nacelle with its propeller.
                  Tube(
                      cr, [](cairo_t* c) { RoundRect(c, 58, 17, 26, 9, 3.5); }, 0x59605a, 1.1);
                  Fill(
                      cr, [](cairo_t* c) { RoundRect(c, 64, 24.5, 12, 2, 1); }, 0x2a2420);
                  Propeller(cr, 86.5, 21.5, 12, 1, 4);
                  EnemyEmblem(cr, 30, 18, 3.6);
              });
    return FinishCraft(std::move(cel), 103);
}

Raster JetFighter()
{
    Raster cel =
        Paint(96, 32,
              [](cairo_t* cr)
              {
                  Afterburner(cr, 6.5, 15.5, 3);
                  Fin(cr, {{8, 13}, {4, 1.5}, {12, 1.5}, {30, 11}}, kAirTop);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {4, 15, 26, 15, 24, 17.5, 3, 17.5});
                      },
                      kAirWing, 0.9);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          HullPath(c, {{6, 13, 18},
                                       {18, 12, 20},
                                       {40, 9, 22},
                                       {62, 9, 21},
                                       {80, 11, 19},
                                       {94, 15.5, 16.4}});
                      },
                      kAirTop, 1.2);
                  Glass(cr, [](cairo_t* c) { SplineClosed(c, {{58, 9.3}, {63, 4.6}, {71, 5}, {76, 10.5}}); });
                  Fill(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {48, 13, 57, 13, 57, 18, 50, 18});
                      },
                      0x1c2024);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {32, 18.5, 62, 18.5, 58, 21, 28, 22.5});
                      },
                      kAirWing, 1.0);
                  // A guided bomb under the wing.
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 42, 22.5, 14, 4, 2); }, 0x6c7074, 0.8);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 56, 24.5, 1.2, 1.2); }, 0x60c0ff);
                  EnemyEmblem(cr, 22, 16, 3);
                  Fill(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {84, 12, 94, 15.6, 84, 15});
                      },
                      kEnemyRed);
              });
    return FinishCraft(std::move(cel), 104);
}

Raster BigBomber()
{
    Raster cel = Paint(
        170, 56,
        [](cairo_t* cr)
        {
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {96, 20, 118, 20, 76, 3, 60, 3});
                },
                0x3e4850, 1.0);
            Fin(cr, {{8, 21}, {6, 2}, {20, 2}, {42, 18}}, kAirTop);
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {3, 23, 34, 23, 32, 27, 2, 27});
                },
                kAirWing, 1.0);
            Body(
                cr,
                [](cairo_t* c)
                {
                    HullPath(c, {{8, 21, 26},
                                 {24, 18.5, 30},
                                 {60, 15.5, 35},
                                 {110, 15, 35},
                                 {145, 16, 34},
                                 {162, 20, 30},
                                 {167.5, 25, 27.5}});
                },
                0x697480, 1.4);
            Glass(cr, [](cairo_t* c) { SplineClosed(c, {{140, 16.5}, {146, 12}, {155, 13}, {159, 18}}); });
            Glass(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{8, 21.5}, {12, 20}, {14, 24.5}, {9, 25.5}});
                },
                0x88b0c8);
            PanelLines(cr, {40, 60, 80, 100, 120}, 17, 33, 0x697480);
            Line(cr, 70, 35.2, 100, 35.2, 0x222a30, 1.2);
            Fill(
                cr,
                [](cairo_t* c) {
                    Poly(c, {158, 19.5, 167.5, 25, 167.5, 27.5, 158, 30});
                },
                kEnemyRed);
            // Near wing from below, two engine pods on pylons.
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {118, 29, 98, 29, 46, 52, 62, 53});
                },
                kAirWing, 1.1);
            Line(cr, 116, 30, 62, 52, Tone(kAirWing, 0.4f), 1.0, 0.8);
            for (double t : {0.3, 0.65})
            {
                const double x = 114 - t * 54;
                const double y = 30 + t * 22;
                Tube(
                    cr, [&](cairo_t* c) { RoundRect(c, x - 14, y + 1, 22, 7, 3.5); }, 0x55606a, 1.0);
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, x + 7.5, y + 4.5, 1.3, 2.8); }, 0x15181a);
            }
            EnemyEmblem(cr, 36, 26, 4.5);
        });
    return FinishCraft(std::move(cel), 106);
}

Raster DeltaBomber()
{
    Raster cel =
        Paint(130, 40,
              [](cairo_t* cr)
              {
                  Afterburner(cr, 7, 20, 3.2);
                  Fin(cr, {{8, 16}, {10, 1.5}, {22, 1.5}, {44, 13}}, 0x4d5560);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          HullPath(c, {{6, 16, 24},
                                       {30, 12, 30},
                                       {60, 10, 32},
                                       {95, 11, 29},
                                       {118, 15, 25},
                                       {127.5, 19, 21.5}});
                      },
                      0x4d5560, 1.3);
                  // The great delta, seen a little from below.
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {26, 25.5, 102, 24.5, 40, 37.5, 24, 37});
                      },
                      0x3c434c, 1.2);
                  Line(cr, 30, 36, 96, 25.5, Tone(0x3c434c, 0.35f), 0.9, 0.6);
                  Fill(
                      cr, [](cairo_t* c) { RoundRect(c, 70, 19.5, 20, 4.5, 1.5); }, 0x15181a);
                  Glass(cr, [](cairo_t* c) { SplineClosed(c, {{100, 12}, {106, 8}, {114, 9}, {117, 14}}); });
                  EnemyEmblem(cr, 52, 30, 4);
                  Fill(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {118, 15, 127.5, 19, 127.5, 21.5, 118, 24});
                      },
                      kEnemyRed);
              });
    return FinishCraft(std::move(cel), 110);
}

Raster DeltaJet()
{
    Raster cel =
        Paint(100, 30,
              [](cairo_t* cr)
              {
                  Afterburner(cr, 6.5, 14.5, 2.6);
                  Fin(cr, {{8, 12}, {10, 1}, {18, 1}, {36, 10}}, kAirTop);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {22, 17, 72, 17, 30, 26.5, 20, 26});
                      },
                      kAirWing, 1.1);
                  Body(
                      cr,
                      [](cairo_t* c)
                      {
                          HullPath(c, {{6, 12, 17},
                                       {20, 10, 19.5},
                                       {50, 9, 19.5},
                                       {75, 10, 18.5},
                                       {92, 13, 16},
                                       {98.5, 14.4, 14.9}});
                      },
                      kAirTop, 1.2);
                  Glass(cr, [](cairo_t* c) { SplineClosed(c, {{64, 9.6}, {69, 5}, {77, 5.5}, {81, 10.5}}); });
                  Fill(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {54, 12, 62, 12, 62, 16.5, 56, 16.5});
                      },
                      0x1c2024);
                  // Iron bomb under the belly.
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 40, 19.5, 14, 4.6, 2.3); }, 0x3e4248, 0.8);
                  Fill(
                      cr, [](cairo_t* c) { cairo_rectangle(c, 46, 19.6, 1.5, 4.4); }, 0xe0b020);
                  EnemyEmblem(cr, 40, 21.5, 2.4);
                  Fill(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {88, 12, 98.5, 14.5, 88, 15});
                      },
                      kEnemyRed);
              });
    return FinishCraft(std::move(cel), 111);
}

Raster SuperBomber()
{
    Raster cel = Paint(
        200, 60,
        [](cairo_t* cr)
        {
            // Far wing, seen above the fuselage, swept back.
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {114, 20, 140, 20, 92, 3, 74, 3});
                },
                0x3e4850, 1.0);
            Fin(cr, {{12, 22}, {8, 1.5}, {24, 1.5}, {50, 19}}, 0x58626c);
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {4, 24, 40, 24, 38, 28, 3, 28});
                },
                kAirWing, 1.0);
            Body(
                cr,
                [](cairo_t* c)
                {
                    HullPath(c, {{8, 22, 28},
                                 {30, 19, 33},
                                 {80, 16, 37},
                                 {140, 15, 37},
                                 {176, 17, 36},
                                 {192, 21, 33},
                                 {197.5, 27, 30}});
                },
                0x6e7a84, 1.5);
            Glass(cr, [](cairo_t* c) { SplineClosed(c, {{168, 17.5}, {174, 13}, {184, 14}, {188, 20}}); });
            PanelLines(cr, {40, 60, 80, 100, 120, 140, 160}, 18, 36, 0x6e7a84);
            Body(
                cr, [](cairo_t* c) { RoundRect(c, 84, 36, 32, 3, 1); }, 0x2a3036, 0.8);
            Fill(
                cr,
                [](cairo_t* c) {
                    Poly(c, {186, 20, 197.5, 27, 197.5, 30, 186, 34});
                },
                kEnemyRed);
            // Near wing, seen from below, swept back and drooping, engines under it.
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {140, 31, 118, 31, 56, 56, 74, 57});
                },
                kAirWing, 1.2);
            Line(cr, 138, 32, 74, 56, Tone(kAirWing, 0.4f), 1.0, 0.8);
            for (double t : {0.3, 0.62})
            {
                const double x = 136 - t * 64;
                const double y = 32 + t * 24;
                Tube(
                    cr, [&](cairo_t* c) { RoundRect(c, x - 16, y + 1, 24, 7, 3.5); }, 0x58626c, 1.0);
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, x + 7.5, y + 4.5, 1.3, 2.8); }, 0x111416);
            }
            EnemyEmblem(cr, 46, 27, 4.5);
            EnemyEmblem(cr, 102, 44, 4);
        });
    return FinishCraft(std::move(cel), 113, 2.5f);
}

Raster FatBomber()
{
    Raster cel = Paint(
        190, 70,
        [](cairo_t* cr)
        {
            Fin(cr, {{10, 28}, {10, 4}, {27, 4}, {52, 22}}, 0x7a8278);
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {4, 31, 44, 31, 42, 35, 3, 35});
                },
                0x636b62, 1.0);
            Body(
                cr,
                [](cairo_t* c)
                {
                    HullPath(c, {{10, 28, 36},
                                 {30, 22, 45},
                                 {70, 15, 55},
                                 {120, 14, 56},
                                 {160, 18, 51},
                                 {180, 26, 45},
                                 {187.5, 33, 39}});
                },
                0x7a8278, 1.6);
            Glass(cr,
                  [](cairo_t* c) {
                      SplineClosed(c, {{166, 22}, {178, 25}, {186.5, 33}, {182, 43}, {170, 45}, {164, 34}});
                  });
            Stroke(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{166, 22}, {178, 25}, {186.5, 33}, {182, 43}, {170, 45}, {164, 34}});
                },
                0x30363a, 0.8);
            Line(cr, 170, 24, 168, 44, 0x30363a, 0.8);
            Line(cr, 177, 26, 177, 44, 0x30363a, 0.8);
            PanelLines(cr, {40, 62, 84, 140, 152}, 20, 52, 0x7a8278);
            // The open bay where the atomic bomb hangs.
            Body(
                cr, [](cairo_t* c) { RoundRect(c, 82, 52, 30, 5, 2); }, 0x1e2226, 1.0);
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 97, 56.5, 11, 5); }, 0xd8b428, 1.0);
            Fill(
                cr, [](cairo_t* c) { cairo_rectangle(c, 93, 52, 2.5, 9); }, 0x1a1a18);
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {76, 38, 134, 38, 138, 42, 72, 43.5});
                },
                0x636b62, 1.1);
            for (double x : {90.0, 120.0})
            {
                Tube(
                    cr, [&](cairo_t* c) { RoundRect(c, x, 32, 22, 10, 4.5); }, 0x5a6258, 1.1);
                Propeller(cr, x + 24, 37, 13, x > 100 ? 2 : 0, 4);
            }
            EnemyEmblem(cr, 46, 34, 6);
        });
    return FinishCraft(std::move(cel), 114, 2.5f);
}

// The strafer, drawn level along +x about the origin (nose at +38).
void StraferShape(cairo_t* cr)
{
    Afterburner(cr, -36, 0, 3);
    Body(
        cr,
        [](cairo_t* c) {
            PolyV(c, {{-34, -3}, {-37, -15}, {-30, -15}, {-16, -4}});
        },
        kAirTop, 1.1);
    TailBand(cr, {{-34, -3}, {-37, -15}, {-30, -15}, {-16, -4}});
    Body(
        cr,
        [](cairo_t* c)
        {
            HullPath(c, {{-36, -3, 2.5},
                         {-20, -4.5, 4},
                         {0, -6.5, 5},
                         {20, -6, 4.5},
                         {32, -3, 2.5},
                         {38.5, -0.3, 0.3}});
        },
        0x5a6470, 1.2);
    Glass(cr, [](cairo_t* c) { SplineClosed(c, {{8, -5.5}, {13, -10}, {21, -9.5}, {25, -4.6}}); });
    Body(
        cr,
        [](cairo_t* c) {
            Poly(c, {-12, 2, 16, 2, 12, 5.5, -16, 6.5});
        },
        kAirWing, 1.0);
    // Nose guns.
    Line(cr, 28, 2.2, 40, 2.2, 0x202020, 1.4);
    Fill(
        cr,
        [](cairo_t* c) {
            Poly(c, {30, -3.2, 38.5, -0.4, 30, -0.5});
        },
        kEnemyRed);
    // Shark mouth: a striking strafer.
    Fill(
        cr,
        [](cairo_t* c) {
            Poly(c, {22, 1, 33, 0.5, 24, 4});
        },
        0xe8e0d0);
    EnemyEmblem(cr, -14, -1, 2.6);
}

Raster Strafer(int column)
{
    Raster cel = Paint(90, 76,
                       [&](cairo_t* cr)
                       {
                           cairo_translate(cr, 45, 38);
                           cairo_rotate(cr, Rad(angles::Strafer(column)));
                           StraferShape(cr);
                       });
    return FinishCraft(std::move(cel), 117);
}

Raster Cruise(int column)
{
    Raster cel = Paint(64, 64,
                       [&](cairo_t* cr)
                       {
                           cairo_translate(cr, 32, 32);
                           cairo_rotate(cr, Rad(angles::Cruise(column)));
                           Afterburner(cr, -23, 0, 2.4);
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   Poly(c, {-22, -1, -25, -8, -20, -8, -15, -1});
                               },
                               0x5a6066, 0.9);
                           Tube(
                               cr, [](cairo_t* c) { RoundRect(c, -22, -3, 40, 6, 2.5); }, 0x8a9096, 1.0);
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   Poly(c, {18, -3, 24, 0, 18, 3});
                               },
                               kEnemyRed, 0.9);
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   Poly(c, {-4, 1.5, 6, 1.5, -2, 8, -7, 8});
                               },
                               0x5a6066, 0.9);
                           Fill(
                               cr, [](cairo_t* c) { RoundRect(c, -12, 0, 6, 3, 1); }, 0x202428);
                           Fill(
                               cr, [](cairo_t* c) { cairo_rectangle(c, 12, -3, 2, 6); }, 0xe0c020);
                       });
    return FinishCraft(std::move(cel), 121, 1.5f);
}

const bool registered = []
{
    RegisterPictures({
        {"propfighter", [] { return Cels(4, 1, 76, 34, [](int c, int) { return PropFighter(c); }); }},
        {"smalljet", SmallJet},
        {"bomber", Bomber},
        {"jetfighter", JetFighter},
        {"bigbomber", BigBomber},
        {"deltabomber", DeltaBomber},
        {"deltajet", DeltaJet},
        {"superbomber", SuperBomber},
        {"fatbomber", FatBomber},
        {"strafer", [] { return Cels(10, 1, 90, 76, [](int c, int) { return Strafer(c); }); }},
        {"cruise", [] { return Cels(8, 1, 64, 64, [](int c, int) { return Cruise(c); }); }},
    });
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
