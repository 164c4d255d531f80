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

// Paints each enemy aircraft as a side view into a Raster: a Paint callback issues cairo drawing
// through the shared helpers, and the result always goes through FinishCraft with that craft's own
// seed. Within each callback the calls run from back to front, so far-side fins, wings and pods
// come first, then the hull, then near-side wings, pods and propellers, each over what came
// before. Fin draws a fin outline and then calls TailBand with the same points, so the band lands
// on exactly that shape. Still craft are single cels; "propfighter", "strafer" and "cruise" are
// built column by column through Cels, and the last two draw one shape about the origin and rotate
// it by an angle from Angles.h. Every picture is registered by name once, during static
// initialization, through the lambda at the end of the file.
void Fin(cairo_t* cr, const std::vector<Pt>& fin, uint32_t base)
{
    Body(
        cr, [&](cairo_t* c) { PolyV(c, fin); }, base, 1.1);
    TailBand(cr, fin);
}

// The frame is passed straight to Propeller with a count of 4, so Cels' columns 0 to 3 give the
// four propeller positions while the rest of the cel stays identical.
Raster PropFighter(int frame)
{
    Raster cel =
        Paint(76, 34,
              [&](cairo_t* cr)
              {
                  // Named so the fin's fill and its tail band share one outline; the fin runs from
                  // the tail root at (5, 13) up to a 5.5-wide tip at y 3.5.
                  const std::vector<Pt> fin{{5, 13}, {4, 3.5}, {9.5, 3.5}, {17, 12}};
                  // Fin and tailplane are drawn before the hull so the hull covers their roots.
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
                          // Stations are (x, top, bottom) from tail to nose: the hull deepens from
                          // 2 pixels at x 5 to 13 pixels (8.5 to 21.5) between x 42 and 56, then
                          // closes to 8.5 pixels at x 67.5.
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
                  // Three stubs at x 52, 54.2 and 56.4, each 1.6 wide, just aft of the cowling's
                  // rear edge at x 58.
                  for (int i = 0; i < 3; ++i)
                  {
                      Fill(
                          cr, [&](cairo_t* c) { RoundRect(c, 52 + i * 2.2, 16.5, 1.6, 2.4, 0.6); }, 0x2a2420);
                  }
                  // The closed spline runs back from (51, 8.8) to (34, 9), so the canopy's lower
                  // edge sits along the hull top.
                  Glass(cr, [](cairo_t* c) { SplineClosed(c, {{34, 9}, {38, 4.5}, {46, 4}, {51, 8.8}}); });
                  // The wing spans the belly from x 26 to 54, its top at y 18.5, about 3 pixels
                  // above the hull bottom there.
                  Body(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {28, 18.5, 52, 18.5, 54, 21, 26, 22});
                      },
                      kAirWing, 1.0);
                  // The emblem sits on the rear fuselage, ahead of the fin root.
                  EnemyEmblem(cr, 21, 15, 3.2);
                  // Panel lines at x 32 and 44, between y 10 and 19, inside the hull's outline at
                  // those stations.
                  PanelLines(cr, {32, 44}, 10, 19, 0x6a7060);
                  // Drawn last so the disc covers the cowling's front: the hub at x 70.5 is 1.5
                  // pixels past the cowling's end (58 + 11), and radius 14 keeps the disc between
                  // y 1.5 and 29.5 in the 34-pixel cel.
                  Propeller(cr, 70.5, 15.5, 14, frame, 4);
              });
    // Seed 101 with the default bevel of 2.
    return FinishCraft(std::move(cel), 101);
}

// A light attack jet in desert sand: stubby, straight wings with tip tanks, a T-tail.
Raster SmallJet()
{
    // Local colours, captured by reference into the paint lambda.
    constexpr uint32_t kSand = 0xa08d5a;
    constexpr uint32_t kSandWing = 0x85744a;
    Raster cel = Paint(
        72, 26,
        [&](cairo_t* cr)
        {
            // The glow goes first, at the tail station's height, so fin and hull paint over its
            // root.
            Afterburner(cr, 7.5, 12.8, 2.0);
            // The fin's top edge at y 3.5 is where the tailplane below sits, making the T.
            Fin(cr, {{8, 11}, {7, 3.5}, {11.5, 3.5}, {20, 10.5}}, kSand);
            Body(
                cr,
                [](cairo_t* c) {
                    // The tailplane spans x 3.5 to 15 at y 3.5 to 5.3, level with the fin's tip.
                    Poly(c, {3.5, 3.5, 15, 3.5, 14, 5.3, 3.5, 5.3});
                },
                kSandWing, 0.8);
            Body(
                cr,
                [](cairo_t* c)
                {
                    // A shallow hull, 7.8 pixels at most at x 30 to 44, tapering to 0.8 pixels at
                    // the nose x 68.5.
                    HullPath(c, {{7, 10.8, 14.8},
                                 {15, 9.8, 16.5},
                                 {30, 9, 17.6},
                                 {44, 9, 17.6},
                                 {56, 10.4, 16.6},
                                 {64, 12.2, 15.2},
                                 {68.5, 13.4, 14.2}});
                },
                kSand, 1.1);
            // Canopy well forward, between x 45 and 60.
            Glass(cr, [](cairo_t* c) { SplineClosed(c, {{45, 9.4}, {49, 5.2}, {56, 5.6}, {60, 10.6}}); });
            // A dark patch on the fuselage side just ahead of the wing root.
            Fill(
                cr, [](cairo_t* c) { RoundRect(c, 37, 11.8, 6, 3.6, 1.4); }, 0x1c2024);
            // Straight wing, seen edge on, with a fuel tank on its tip.
            Body(
                cr,
                [](cairo_t* c) {
                    // The wing is a thin quad from x 24 to 44, its lower edge sloping from 18.4 to
                    // 17.6.
                    Poly(c, {25, 15.8, 44, 15.8, 43, 17.6, 24, 18.4});
                },
                kSandWing, 0.9);
            // The tip tank spans x 22.5 to 37.5 (centre 30, half-width 7.5) below the wing, so it
            // shows under the edge-on wing.
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 30, 19.2, 7.5, 2.1); }, kSand, 0.9);
            // The red dot at x 36.5 marks the tank's front end, 1 pixel inside its 37.5 tip.
            Fill(
                cr, [](cairo_t* c) { Ellipse(c, 36.5, 19.2, 1.2, 1.2); }, kEnemyRed);
            EnemyEmblem(cr, 19, 13, 2.4);
            // The red nose cap reuses the last hull station (68.5, 13.4 to 14.2) so its tip
            // matches the hull's exactly.
            Fill(
                cr,
                [](cairo_t* c) {
                    Poly(c, {62, 12, 68.5, 13.4, 68.5, 14.2, 62, 14.8});
                },
                kEnemyRed);
        });
    // Seed 102, default bevel.
    return FinishCraft(std::move(cel), 102);
}

Raster Bomber()
{
    Raster cel =
        Paint(112, 40,
              [](cairo_t* cr)
              {
                  // The fin's colour equals the hull's, so only the tail band and outlines set it
                  // apart.
                  Fin(cr, {{7, 14}, {6, 4}, {14, 4}, {27, 12}}, 0x6b7466);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          // Tailplane from x 2 to 24, across the hull's tail.
                          Poly(c, {3, 16, 24, 16, 22, 19, 2, 19});
                      },
                      0x58604f, 0.9);
                  Body(
                      cr,
                      [](cairo_t* c)
                      {
                          // The deepest section is 20 pixels (8 to 28) at x 70; the nose closes to
                          // 4 pixels at x 109.5.
                          HullPath(c, {{6, 14, 18},
                                       {16, 12, 21},
                                       {40, 9, 27},
                                       {70, 8, 28},
                                       {92, 9, 27},
                                       {104, 12, 24},
                                       {109.5, 17, 21}});
                      },
                      0x6b7466, 1.3);
                  // Nose glazing wraps the hull tip at x 109.5.
                  Glass(cr,
                        [](cairo_t* c) {
                            SplineClosed(c, {{100, 12.5}, {106, 14}, {109, 18}, {104, 22}, {99, 20}});
                        });
                  // The pilot's canopy sits aft of the nose glazing, on the hull top.
                  Glass(cr, [](cairo_t* c) { SplineClosed(c, {{82, 9.5}, {86, 6}, {93, 6.5}, {96, 10}}); });
                  // Dorsal turret and tail gunner.
                  Glass(
                      cr,
                      [](cairo_t* c) {
                          // The turret uses its own glass tint 0x88b0c8; the next line is its gun,
                          // angled up and aft to the right.
                          SplineClosed(c, {{52, 8.5}, {55, 5}, {60, 5}, {63, 8.5}});
                      },
                      0x88b0c8);
                  Line(cr, 60, 6, 68, 4, 0x222222, 1.2);
                  // Bomb bay doors on the belly centre.
                  Line(cr, 46, 27.2, 66, 27.4, 0x2a2e2a, 1.0);
                  // The xs 46 and 66 match the bay door line's ends, and that line's centre, 56,
                  // is half of the 112-pixel width, the cel's bottom centre where bombs leave.
                  PanelLines(cr, {30, 46, 66, 80}, 11, 25, 0x6b7466);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          // The wing covers y 21.5 to 25.5 across the middle, a little above the
                          // belly.
                          Poly(c, {40, 21.5, 72, 21.5, 74, 24.5, 38, 25.5});
                      },
                      0x58604f, 1.0);
                  // Engine nacelle with its propeller.
                  Tube(
                      cr, [](cairo_t* c) { RoundRect(c, 58, 17, 26, 9, 3.5); }, 0x59605a, 1.1);
                  // A dark strip along the nacelle's underside, from x 64 to 76.
                  Fill(
                      cr, [](cairo_t* c) { RoundRect(c, 64, 24.5, 12, 2, 1); }, 0x2a2420);
                  // A fixed frame (1 of 4), since the bomber is a single cel; the hub at x 86.5 is
                  // 2.5 pixels past the nacelle's end (58 + 26).
                  Propeller(cr, 86.5, 21.5, 12, 1, 4);
                  EnemyEmblem(cr, 30, 18, 3.6);
              });
    // Seed 103, default bevel.
    return FinishCraft(std::move(cel), 103);
}

// An air-superiority fighter in two-tone blue grey: long needle nose, twin swept fins, a
// bubble canopy far forward, intakes under the wing root and a missile on the wingtip rail.
Raster JetFighter()
{
    // Three shades: the hull tone, a darker one for the far fin and a wing tone.
    constexpr uint32_t kBlue = 0x58708c;
    constexpr uint32_t kBlueDark = 0x41566e;
    constexpr uint32_t kBlueWing = 0x4a6078;
    Raster cel = Paint(
        96, 32,
        [&](cairo_t* cr)
        {
            // Two glows stacked 2 pixels apart, the upper one larger, both behind the tail station
            // at x 9.
            Afterburner(cr, 9, 15.6, 2.8);
            Afterburner(cr, 9.5, 17.6, 2.0);
            // The far fin, set inboard, shows ahead of the near one.
            Body(
                cr,
                [](cairo_t* c) {
                    // Drawn first and darker, so the near fin painted next covers most of it and
                    // only its leading part shows.
                    Poly(c, {16, 12, 15, 3.5, 20, 3.5, 31, 11});
                },
                kBlueDark, 1.0);
            Fin(cr, {{10, 13}, {8, 4}, {13, 4}, {26, 12}}, kBlue);
            Body(
                cr,
                [](cairo_t* c) {
                    // Tailplane from x 4.5 to 24 at y 16.5 to 19.
                    Poly(c, {5, 16.5, 24, 16.5, 22, 19, 4.5, 19});
                },
                kBlueWing, 0.9);
            Body(
                cr,
                [](cairo_t* c)
                {
                    // The hull is deepest at x 36 (11.8 pixels) and runs to a 0.6-pixel needle tip
                    // at x 92.
                    HullPath(c, {{9, 13.2, 18.6},
                                 {18, 12, 20.6},
                                 {36, 10.2, 22},
                                 {56, 9.8, 21},
                                 {70, 11.2, 18.8},
                                 {82, 13.6, 16.8},
                                 {92, 15.2, 15.8}});
                },
                kBlue, 1.2);
            // Canopy from x 61 to 78, far forward of mid-hull.
            Glass(cr, [](cairo_t* c) { SplineClosed(c, {{61, 10.6}, {65, 5.4}, {73, 5.8}, {78, 11.6}}); });
            // Intake under the wing root.
            Fill(
                cr,
                [](cairo_t* c) {
                    // The intake spans x 46 to 56 under the wing root, drawn before the wing so
                    // the wing covers its lower part.
                    Poly(c, {46, 17, 56, 17, 56, 21.6, 48, 21.6});
                },
                0x1c2024);
            // Swept wing, seen a little from below, a missile on its tip rail.
            Body(
                cr,
                [](cairo_t* c) {
                    // The swept wing: root from x 28 to 58 at about y 19, tip from 24 to 38 at
                    // about y 26, so the leading edge sweeps back 20 pixels.
                    Poly(c, {28, 19.2, 58, 18.6, 38, 25.8, 24, 26});
                },
                kBlueWing, 1.0);
            // The missile body runs x 24 to 40 along the wingtip at y 25.4.
            Body(
                cr, [](cairo_t* c) { RoundRect(c, 24, 25.4, 16, 2.8, 1.3); }, 0xd8dcd8, 0.8);
            // The red band at x 37 to 39 sits just behind the missile's front end at 40.
            Fill(
                cr, [](cairo_t* c) { cairo_rectangle(c, 37, 25.4, 2, 2.8); }, kEnemyRed);
            // The emblem sits on the rear fuselage above the tailplane.
            EnemyEmblem(cr, 22, 16.5, 2.8);
            Fill(
                cr,
                [](cairo_t* c) {
                    // The red nose cap reuses the hull's last station (92, 15.2 to 15.8).
                    Poly(c, {84, 13.8, 92, 15.2, 92, 15.8, 84, 16.6});
                },
                kEnemyRed);
        });
    // Seed 104, default bevel.
    return FinishCraft(std::move(cel), 104);
}

// The medium jet bomber in desert tan: swept wings with two engine pods under the near one.
Raster BigBomber()
{
    Raster cel = Paint(
        170, 56,
        [](cairo_t* cr)
        {
            // The far wing is drawn first and darker: its root at y 20 lies under the hull top, so
            // only the part sweeping up and aft to y 3 shows.
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {96, 20, 118, 20, 76, 3, 60, 3});
                },
                0x4e4636, 1.0);
            // Fin from the tail at x 8 up to a 13-wide tip at y 4.
            Fin(cr, {{8, 21}, {7, 4}, {20, 4}, {42, 18}}, 0x7d7156);
            Body(
                cr,
                [](cairo_t* c) {
                    // Tailplane from x 2 to 34.
                    Poly(c, {3, 23, 34, 23, 32, 27, 2, 27});
                },
                0x665c44, 1.0);
            Body(
                cr,
                [](cairo_t* c)
                {
                    // The hull is 20 pixels deep (15 to 35) from x 60 to 110 and closes to 2.5
                    // pixels at the nose x 165.5.
                    HullPath(c, {{8, 21, 26},
                                 {24, 18.5, 30},
                                 {60, 15.5, 35},
                                 {110, 15, 35},
                                 {145, 16, 34},
                                 {161, 20, 30},
                                 {165.5, 25, 27.5}});
                },
                0x7d7156, 1.4);
            // Cockpit glazing on the hull top near the nose.
            Glass(cr, [](cairo_t* c) { SplineClosed(c, {{140, 16.5}, {146, 12}, {155, 13}, {159, 18}}); });
            Glass(
                cr,
                [](cairo_t* c) {
                    // A tinted tail gunner's glazing at x 8 to 14, on the hull's tail station.
                    SplineClosed(c, {{8, 21.5}, {12, 20}, {14, 24.5}, {9, 25.5}});
                },
                0x88b0c8);
            // Five panel lines between y 17 and 33.
            PanelLines(cr, {40, 60, 80, 100, 120}, 17, 33, 0x7d7156);
            // The bay line runs x 70 to 100, centred on 85, half the 170-pixel width, along the
            // belly at y 35.
            Line(cr, 70, 35.2, 100, 35.2, 0x222a30, 1.2);
            Fill(
                cr,
                [](cairo_t* c) {
                    // The red nose reuses the hull's last station (165.5, 25 to 27.5).
                    Poly(c, {157, 19.5, 165.5, 25, 165.5, 27.5, 157, 30});
                },
                kEnemyRed);
            // Near wing from below, two engine pods on pylons.
            Body(
                cr,
                [](cairo_t* c) {
                    // The near wing runs from its root (x 98 to 118 at y 29) down and aft to a tip
                    // at x 46 to 62, y 52 to 53, about 3 pixels above the cel's bottom.
                    Poly(c, {118, 29, 98, 29, 46, 52, 62, 53});
                },
                0x665c44, 1.1);
            // A lighter line along the leading edge.
            Line(cr, 116, 30, 62, 52, Tone(0x665c44, 0.4f), 1.0, 0.8);
            // Pods sit along the line from (114, 30) stepping (-54, +22): t = 0.3 gives (97.8,
            // 36.6) and t = 0.65 gives (78.9, 44.3), so the outer pod hangs lower, following the
            // wing's droop.
            for (double t : {0.3, 0.65})
            {
                const double x = 114 - t * 54;
                const double y = 30 + t * 22;
                // Each pod spans x - 14 to x + 8 and y + 1 to y + 8.
                Tube(
                    cr, [&](cairo_t* c) { RoundRect(c, x - 14, y + 1, 22, 7, 3.5); }, 0x5e5542, 1.0);
                // The dark ellipse at x + 7.5 lies at the pod's front end, x + 8.
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, x + 7.5, y + 4.5, 1.3, 2.8); }, 0x15181a);
            }
            // The emblem sits on the rear fuselage by the tailplane.
            EnemyEmblem(cr, 36, 26, 4.5);
        });
    // Seed 106, default bevel.
    return FinishCraft(std::move(cel), 106);
}

// A tailless delta bomber in anti-flash white: one great triangular wing (seen a little from
// below), its apex just behind the cockpit, twin engines buried in its roots, a single tall fin.
Raster DeltaBomber()
{
    // A hull white and a greyer wing white.
    constexpr uint32_t kWhite = 0xcfd3d0;
    constexpr uint32_t kWhiteWing = 0xaab1b0;
    Raster cel = Paint(
        130, 40,
        [&](cairo_t* cr)
        {
            // Two glows at y 21 and 25, both inside the hull's 17-to-24 tail span and the wing
            // below it.
            Afterburner(cr, 11, 21, 2.8);
            Afterburner(cr, 11.5, 25, 2.6);
            // The fin leans aft from a root at x 12 to 46, its top at y 4.
            Fin(cr, {{12, 17}, {16, 4}, {26, 4}, {46, 15}}, kWhite);
            Body(
                cr,
                [](cairo_t* c)
                {
                    // Six stations: the hull is 18 pixels deep at x 60 and closes to 1.8 pixels at
                    // the nose x 125.5.
                    HullPath(c, {{10, 17, 24},
                                 {30, 13.5, 28.5},
                                 {60, 11.5, 29.5},
                                 {90, 12, 27.5},
                                 {112, 15.5, 24.5},
                                 {125.5, 19.6, 21.4}});
                },
                kWhite, 1.3);
            // The delta: apex forward at the wing root, the tip low and aft, a straight
            // trailing edge back to the tail.
            Body(
                cr,
                [](cairo_t* c) {
                    // Drawn after the hull so the wing covers the lower fuselage; its tip at y
                    // 36.5 stays 3.5 pixels above the bottom of the 40-pixel cel.
                    Poly(c, {100, 24.5, 30, 36.5, 14, 36.5, 12, 27});
                },
                kWhiteWing, 1.2);
            // A highlight along the leading edge, from just inside the apex at 96 to near the tip
            // at 32.
            Line(cr, 96, 25.2, 32, 35.5, Tone(kWhiteWing, 0.45f), 1.0, 0.8);
            // A darker line across the wing's underside.
            Line(cr, 72, 29, 16, 33, Tone(kWhiteWing, -0.3f), 0.7, 0.6);
            // Engine intakes in the wing roots.
            Fill(
                cr, [](cairo_t* c) { RoundRect(c, 74, 22, 12, 4.2, 1.5); }, 0x15181a);
            // The canopy starts at x 100, level with the delta's apex.
            Glass(cr, [](cairo_t* c) { SplineClosed(c, {{100, 13}, {105, 8.6}, {113, 9.4}, {116, 15}}); });
            // Dark radome.
            Fill(
                cr,
                [](cairo_t* c) {
                    // The dark radome reuses the nose station (125.5, 19.6 to 21.4).
                    Poly(c, {117, 16, 125.5, 19.6, 125.5, 21.4, 117, 24});
                },
                0x3a3e42);
            // The emblem sits on the wing's underside rather than the fuselage.
            EnemyEmblem(cr, 50, 32, 3.6);
        });
    // Seed 110, default bevel.
    return FinishCraft(std::move(cel), 110);
}

// A tailless delta interceptor in green camouflage: a slim fuselage over a wide delta wing
// (its apex at the cockpit, its tip aft and low), one tall swept fin, no tailplane.
Raster DeltaJet()
{
    constexpr uint32_t kGreen = 0x56684a;
    constexpr uint32_t kGreenWing = 0x45553b;
    constexpr uint32_t kCamo = 0x7a7a4e;
    Raster cel =
        Paint(100, 30,
              [&](cairo_t* cr)
              {
                  // A single glow at the tail, y 14.6, within the tail station's 12 to 17.
                  Afterburner(cr, 9, 14.6, 2.6);
                  // The fin leans aft from x 9 to 36, its tip at y 3.
                  Fin(cr, {{9, 12}, {13, 3}, {20, 3}, {36, 10.5}}, kGreen);
                  Body(
                      cr,
                      [](cairo_t* c)
                      {
                          // A slim hull, about 9.8 pixels deep amidships, closing to 0.9 pixels at
                          // x 96.5.
                          HullPath(c, {{8, 12, 17},
                                       {22, 10.2, 19.2},
                                       {50, 9.4, 19.2},
                                       {72, 10.2, 18},
                                       {88, 12.6, 16.2},
                                       {96.5, 14.2, 15.1}});
                      },
                      kGreen, 1.2);
                  // Camouflage blotches on the spine.
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 30, 11.5, 7, 1.8); }, kCamo, 0.8);
                  // The two blotches on the spine are translucent fills at 0.8.
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 56, 11, 6, 1.6); }, kCamo, 0.8);
                  // The delta, seen a little from below.
                  Body(
                      cr,
                      [](cairo_t* c) {
                          // The delta's apex is at x 70, just aft of the canopy that starts at 66;
                          // its tip reaches y 26.5 in the 30-pixel cel.
                          Poly(c, {70, 16.8, 22, 26.5, 10, 26.5, 9, 18.5});
                      },
                      kGreenWing, 1.1);
                  // A highlight just inside the leading edge.
                  Line(cr, 67, 17.4, 24, 25.8, Tone(kGreenWing, 0.45f), 0.9, 0.8);
                  // Drawn after the wing, so the canopy stays whole.
                  Glass(cr, [](cairo_t* c) { SplineClosed(c, {{66, 10}, {71, 5.2}, {79, 5.8}, {83, 11}}); });
                  // A dark patch at x 56 to 63 on the fuselage side just above the wing.
                  Fill(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {56, 12.2, 63, 12.2, 63, 16.2, 58, 16.2});
                      },
                      0x1c2024);
                  // The emblem sits on the wing's underside.
                  EnemyEmblem(cr, 36, 22.5, 2.4);
                  // The red nose reuses the hull's last station (96.5, 14.2 to 15.1).
                  Fill(
                      cr,
                      [](cairo_t* c) {
                          Poly(c, {88, 12.6, 96.5, 14.2, 96.5, 15.1, 88, 16.2});
                      },
                      kEnemyRed);
              });
    // Seed 111, default bevel.
    return FinishCraft(std::move(cel), 111);
}

// The strategic bomber in charcoal: a long hull with a raised cockpit, twin fins on the ends of
// its tailplane, and four engines, two pods on each swept wing (the far wing's above the hull).
Raster SuperBomber()
{
    // The far wing and far pods are drawn in toned variants of these to read as farther away.
    constexpr uint32_t kCharcoal = 0x3c4147;
    constexpr uint32_t kCharcoalWing = 0x30353a;
    constexpr uint32_t kPod = 0x4a5058;
    Raster cel = Paint(
        200, 60,
        [&](cairo_t* cr)
        {
            // Far wing, swept back above the hull, with its two engine pods.
            Body(
                cr,
                [](cairo_t* c) {
                    // The far wing's root at y 21 lies behind the hull; its swept part rises to y
                    // 5.
                    Poly(c, {116, 21, 140, 21, 98, 5, 82, 5});
                },
                Tone(kCharcoalWing, -0.1f), 1.0);
            // The far pods step from (134, 19) by (-44, -13): t = 0.35 gives (118.6, 14.45) and t
            // = 0.7 gives (103.2, 9.9), riding up the swept wing.
            for (double t : {0.35, 0.7})
            {
                const double x = 134 - t * 44;
                const double y = 19 - t * 13;
                // Each far pod spans x - 13 to x + 6, smaller than the near pods' 25 pixels.
                Tube(
                    cr, [&](cairo_t* c) { RoundRect(c, x - 13, y - 1, 19, 5.5, 2.7); }, Tone(kPod, 0.2f),
                    0.9);
            }
            // Twin fins on the tailplane's ends: the far one shows ahead of the near one.
            Body(
                cr,
                [](cairo_t* c) {
                    // The far fin is lighter and set aft, from x 23 to 46, so it shows ahead of
                    // the near fin drawn next.
                    Poly(c, {24, 21, 23, 3.5, 31, 3.5, 46, 19});
                },
                Tone(kCharcoal, 0.25f), 1.0);
            // The near fin, with its tail band, from x 8 to 34.
            Fin(cr, {{10, 23}, {8, 5}, {17, 5}, {34, 21}}, kCharcoal);
            Body(
                cr,
                [](cairo_t* c) {
                    // Tailplane from x 3.5 to 42, joining the two fins.
                    Poly(c, {4, 24.5, 42, 24.5, 40, 28.5, 3.5, 28.5});
                },
                kCharcoalWing, 1.0);
            Body(
                cr,
                [](cairo_t* c)
                {
                    // Eight stations: the top dips to 12.5 at x 176, above 15 at x 164 and 17 at x
                    // 188, which raises the cockpit hump.
                    HullPath(c, {{8, 22.5, 28.5},
                                 {30, 19.5, 33},
                                 {80, 17, 37},
                                 {140, 16.5, 37},
                                 {164, 15, 36},
                                 {176, 12.5, 34},
                                 {188, 17, 32},
                                 {196, 25, 29.5}});
                },
                kCharcoal, 1.5);
            // The raised cockpit.
            Glass(cr, [](cairo_t* c) { SplineClosed(c, {{168, 14}, {173, 10}, {182, 11.5}, {186, 17}}); });
            // Six panel lines between y 19 and 36.
            PanelLines(cr, {40, 60, 80, 100, 120, 140}, 19, 36, kCharcoal);
            // The dark bay runs x 84 to 116, centred on 100, half of the 200-pixel width, at the
            // belly y 36.
            Body(
                cr, [](cairo_t* c) { RoundRect(c, 84, 36, 32, 3, 1); }, 0x1c2024, 0.8);
            // The red nose reuses the last station (196, 25 to 29.5) and starts at x 186.
            Fill(
                cr,
                [](cairo_t* c) {
                    Poly(c, {186, 20, 196, 25, 196, 29.5, 186, 33});
                },
                kEnemyRed);
            // Near wing, seen from below, swept back and drooping, its two engine pods under it.
            Body(
                cr,
                [](cairo_t* c) {
                    // The near wing runs from its root at x 120 to 142, y 31, down to a tip at x
                    // 60 to 76, y 54 to 55.
                    Poly(c, {142, 31, 120, 31, 60, 54, 76, 55});
                },
                kCharcoalWing, 1.2);
            // A highlight along the leading edge.
            Line(cr, 140, 32, 76, 54, Tone(kCharcoalWing, 0.5f), 1.0, 0.8);
            // The near pods step from (138, 32) by (-64, +22): t = 0.28 gives (120.1, 38.2) and t
            // = 0.62 gives (98.3, 45.6).
            for (double t : {0.28, 0.62})
            {
                const double x = 138 - t * 64;
                const double y = 32 + t * 22;
                // Each near pod spans x - 17 to x + 8.
                Tube(
                    cr, [&](cairo_t* c) { RoundRect(c, x - 17, y + 0.5, 25, 7, 3.5); }, kPod, 1.0);
                // The dark ellipse at x + 7 sits just inside the pod's front end at x + 8.
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, x + 7, y + 4, 1.3, 2.8); }, 0x111416);
                // The glow starts at the pod's rear end, x - 17, at mid-height.
                Afterburner(cr, x - 17, y + 4, 1.8);
            }
            // One emblem on the rear fuselage and one on the near wing's underside.
            EnemyEmblem(cr, 50, 28, 4.5);
            EnemyEmblem(cr, 104, 45, 4);
        });
    // Seed 113 with a heavier 2.5 bevel for the larger cel.
    return FinishCraft(std::move(cel), 113, 2.5f);
}

Raster FatBomber()
{
    Raster cel = Paint(
        190, 70,
        [](cairo_t* cr)
        {
            // The fin rises from x 10 to 52 to a 17-wide tip at y 4.
            Fin(cr, {{10, 28}, {10, 4}, {27, 4}, {52, 22}}, 0x7a8278);
            Body(
                cr,
                [](cairo_t* c) {
                    // Tailplane from x 3 to 44.
                    Poly(c, {4, 31, 44, 31, 42, 35, 3, 35});
                },
                0x636b62, 1.0);
            Body(
                cr,
                [](cairo_t* c)
                {
                    // A fat hull, 42 pixels deep (14 to 56) at x 120, closing to 6 pixels at the
                    // nose x 185.5.
                    HullPath(c, {{10, 28, 36},
                                 {30, 22, 45},
                                 {70, 15, 55},
                                 {120, 14, 56},
                                 {160, 18, 51},
                                 {179, 26, 45},
                                 {185.5, 33, 39}});
                },
                0x7a8278, 1.6);
            // The glazed nose covers the hull's front from x 164 to 184.5.
            Glass(cr,
                  [](cairo_t* c) {
                      SplineClosed(c, {{166, 22}, {177, 25}, {184.5, 33}, {180.5, 43}, {170, 45}, {164, 34}});
                  });
            // The same six points again, stroked this time, so the outline follows the glazing
            // exactly; they must stay in step with the Glass call above.
            Stroke(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{166, 22}, {177, 25}, {184.5, 33}, {180.5, 43}, {170, 45}, {164, 34}});
                },
                0x30363a, 0.8);
            // Two frame lines across the glazing, at about x 169 and 177.
            Line(cr, 170, 24, 168, 44, 0x30363a, 0.8);
            Line(cr, 177, 26, 177, 44, 0x30363a, 0.8);
            // No panel lines between x 84 and 140, where the wing and nacelles are drawn later.
            PanelLines(cr, {40, 62, 84, 140, 152}, 20, 52, 0x7a8278);
            // The open bay where the atomic bomb hangs.
            Body(
                cr, [](cairo_t* c) { RoundRect(c, 82, 52, 30, 5, 2); }, 0x1e2226, 1.0);
            // The bomb is centred at (97, 56.5) under the bay, which spans x 82 to 112 and y 52 to
            // 57, so it hangs down to y 61.5 in the 70-pixel cel.
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 97, 56.5, 11, 5); }, 0xd8b428, 1.0);
            // A dark band at x 93 to 95.5 from y 52 to 61, across the bomb's body.
            Fill(
                cr, [](cairo_t* c) { cairo_rectangle(c, 93, 52, 2.5, 9); }, 0x1a1a18);
            Body(
                cr,
                [](cairo_t* c) {
                    // The wing lies across the hull between x 72 and 138, drawn over the bay's
                    // top.
                    Poly(c, {76, 38, 134, 38, 138, 42, 72, 43.5});
                },
                0x636b62, 1.1);
            // Two nacelles at x 90 and 120, each 22 wide, drawn over the wing.
            for (double x : {90.0, 120.0})
            {
                Tube(
                    cr, [&](cairo_t* c) { RoundRect(c, x, 32, 22, 10, 4.5); }, 0x5a6258, 1.1);
                // Each hub sits 2 pixels past its nacelle's end (x + 22); the x > 100 test picks
                // frame 2 for the nacelle at 120 and frame 0 for the one at 90, so the two still
                // propellers differ.
                Propeller(cr, x + 24, 37, 13, x > 100 ? 2 : 0, 4);
            }
            // The emblem sits on the rear fuselage by the tailplane.
            EnemyEmblem(cr, 46, 34, 6);
        });
    // Seed 114 with a 2.5 bevel.
    return FinishCraft(std::move(cel), 114, 2.5f);
}

// The strafer, drawn level along +x about the origin (nose at +38).
void StraferShape(cairo_t* cr)
{
    // The glow at the tail x -36, level with the centre line.
    Afterburner(cr, -36, 0, 3);
    Body(
        cr,
        [](cairo_t* c) {
            // The fin points are repeated in the TailBand call below; the two lists must match.
            PolyV(c, {{-34, -3}, {-37, -15}, {-30, -15}, {-16, -4}});
        },
        kAirTop, 1.1);
    TailBand(cr, {{-34, -3}, {-37, -15}, {-30, -15}, {-16, -4}});
    Body(
        cr,
        [](cairo_t* c)
        {
            // Six stations from x -36 to the nose at 38.5, where the hull is only 0.6 pixels deep;
            // y is about the centre line, negative up.
            HullPath(c, {{-36, -3, 2.5},
                         {-20, -4.5, 4},
                         {0, -6.5, 5},
                         {20, -6, 4.5},
                         {32, -3, 2.5},
                         {38.5, -0.3, 0.3}});
        },
        0x5a6470, 1.2);
    // The canopy between x 8 and 25, on top of the hull.
    Glass(cr, [](cairo_t* c) { SplineClosed(c, {{8, -5.5}, {13, -10}, {21, -9.5}, {25, -4.6}}); });
    Body(
        cr,
        [](cairo_t* c) {
            // The wing hangs below the centre line, y 2 to 6.5.
            Poly(c, {-12, 2, 16, 2, 12, 5.5, -16, 6.5});
        },
        kAirWing, 1.0);
    // Nose guns.
    Line(cr, 28, 2.2, 40, 2.2, 0x202020, 1.4);
    // The red nose reuses the hull's nose point (38.5, about -0.3) as its tip.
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
            // A pale triangle under the nose, from x 22 to 33.
            Poly(c, {22, 1, 33, 0.5, 24, 4});
        },
        0xe8e0d0);
    // The emblem sits just ahead of the fin root.
    EnemyEmblem(cr, -14, -1, 2.6);
}

// The column selects the dive angle through angles::Strafer, so Cels' columns 0 to 9 become ten
// headings of one shape.
Raster Strafer(int column)
{
    // The 90 x 76 cel fits the shape at every angle; it spans about 75 pixels from tail to nose.
    Raster cel = Paint(90, 76,
                       [&](cairo_t* cr)
                       {
                           // The origin moves to the cel centre (45, 38), so the rotation turns
                           // the craft about that point.
                           cairo_translate(cr, 45, 38);
                           // Rad converts the angle from angles::Strafer before cairo_rotate takes
                           // it.
                           cairo_rotate(cr, Rad(angles::Strafer(column)));
                           // The scale comes after the rotation, so the shape shrinks about the
                           // centre along its own axes; the nose at +38 ends up at about +36.9.
                           cairo_scale(cr, 0.97, 0.97); // the fin clears the top at the steepest dive
                           // StraferShape draws in these transformed coordinates, so it needs no
                           // angle of its own.
                           StraferShape(cr);
                       });
    // Seed 117, default bevel.
    return FinishCraft(std::move(cel), 117);
}

// Each column rotates the same missile shape by angles::Cruise(column), about the 64 x 64 cel's
// centre.
Raster Cruise(int column)
{
    Raster cel = Paint(64, 64,
                       [&](cairo_t* cr)
                       {
                           // Centre at (32, 32), so the rotation keeps the missile inside the
                           // square cel.
                           cairo_translate(cr, 32, 32);
                           cairo_rotate(cr, Rad(angles::Cruise(column)));
                           // The glow at -23 sits one pixel behind the body's rear end at -22.
                           Afterburner(cr, -23, 0, 2.4);
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   // The tail fin rises above the body at its rear, x -22 to -15.
                                   Poly(c, {-22, -1, -25, -8, -20, -8, -15, -1});
                               },
                               0x5a6066, 0.9);
                           // The body runs x -22 to 18, 6 pixels thick about the axis.
                           Tube(
                               cr, [](cairo_t* c) { RoundRect(c, -22, -3, 40, 6, 2.5); }, 0x8a9096, 1.0);
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   // The red nose cone from x 18 to its tip at 24.
                                   Poly(c, {18, -3, 24, 0, 18, 3});
                               },
                               kEnemyRed, 0.9);
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   // A lower fin under the body's middle, x -7 to 6.
                                   Poly(c, {-4, 1.5, 6, 1.5, -2, 8, -7, 8});
                               },
                               0x5a6066, 0.9);
                           // A dark patch just below the axis, x -12 to -6.
                           Fill(
                               cr, [](cairo_t* c) { RoundRect(c, -12, 0, 6, 3, 1); }, 0x202428);
                           // A yellow band across the body at x 12 to 14, just behind the nose
                           // cone.
                           Fill(
                               cr, [](cairo_t* c) { cairo_rectangle(c, 12, -3, 2, 6); }, 0xe0c020);
                       });
    // Seed 121 with a lighter 1.5 bevel for the small shape.
    return FinishCraft(std::move(cel), 121, 1.5f);
}

// The lambda runs once when this file's statics are initialized, before the pictures are needed;
// the bool only gives the call a place to happen. The Cels lambdas take (column, row) and ignore
// the row, since each grid has one row.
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
    // The returned value is not used in this file; the call to RegisterPictures above is what
    // matters.
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
