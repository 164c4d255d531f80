// Boss sheets I: the helicopter (DIRURERID), the battleship, Rainer and the wrecker.
// Every body sheet is a collision sheet: hard alpha edges and no glow around it. Mount points
// are given from the body's centre (the point the battle positions the boss by); the full list
// with the reasons is in docs/campaign.md.
//
// hugecopter\ : "hugecopter" (360 x 150) seen from the front like the gunships; "copterblades"
//   5 x 1 (440 x 40) drawn centred 78 above the body's centre; "turret" 9 x 1 (56 x 56) hangs
//   under the chin at (0, +66): column c aims 22.5c degrees round from left (0) through down
//   (4) to right (8); "launcher" (72 x 44) hangs under the left stub wing at (-128, +30).
// battleship\ : "main" (780 x 180), bow to the left, deck line 56 below the centre; "hull"
//   (800 x 60) centred 89 below the body (waterline, bow wave, wake); "gun" 21 x 1 (80 x 60),
//   a twin turret centred on its mount: column c fires along a = 45 + 4.28c degrees measured
//   from the left (0 up-left, 10 straight up, 20 up-right); barrels 12 pixels either side.
// rainer\ : "rainer" (280 x 220): the mine chute at the top centre (0, -108), the dish pivot at
//   (+44, -92), the propeller hub at (+140, +6); "dish" (110 x 110) points along +x (dish angle
//   0) about its cel centre, to be drawn turned up by the dish angle; "prop" 8 x 1 (44 x 120),
//   "beam" (90 x 420): the tractor beam, its foot at the bottom centre, drawn additively.
// wrecker\ : "body" (320 x 130) stands on the ground (its bottom row on the ground line), the
//   jib foot at (+70, -40); "tower" (56 x 420): the lattice jib, the pulley at the top centre
//   (28, 10), to be drawn from the jib foot to the chain pivot; "wheel" (60 x 60) at (-112, +36),
//   (-40, +36), (32, +36) and (104, +36), turned by the drive; "link" (14 x 22) per chain link;
//   "ball" (100 x 100); "shadow" (130 x 26) under the ball on the ground.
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

constexpr uint32_t kBossSteel = 0x4e565e;
constexpr uint32_t kBossDark = 0x2a3036;

// Common finishing pass for the collision sheets. Bevel, Grime and Harden run in place on the
// painted cel. Inked then returns a new raster, and that raster is hardened again because the
// first Harden only touched the input. Each caller passes its own fixed seed (2001, 2002, …), so
// reruns give the same pixels. Smaller parts pass a bevel below the 3.0 default. The hull, prop,
// beam, link, ball and shadow pictures do not go through this pass.
Raster FinishBoss(Raster cel, uint64_t seed, float bevel = 3.0f)
{
    Bevel(cel, bevel, 1.0f);
    Grime(cel, seed, 9.0f, 0.14f);
    Harden(cel, 0.35f);
    Raster out = Inked(cel, 1.5f, kInk, 0.9f);
    Harden(out, 0.35f);
    return out;
}

// ---- helicopter ----

Raster HugeCopter()
{
    Raster cel = Paint(
        360, 150,
        [](cairo_t* cr)
        {
            // Moves the origin to the cel centre (180, 75), the point the boss is positioned by,
            // so every coordinate below is directly a mount offset. The wings at ±162 and the
            // skids near y 70 stay inside the ±180 by ±75 bounds.
            cairo_translate(cr, 180, 75);
            // Stub wings with pylons and pods (the left pod is the launcher part).
            Body(
                cr,
                [](cairo_t* c)
                {
                    Poly(c, {-162, 8, 162, 8, 157, 20, -157, 20}); // clear of the cel's sides
                },
                kAirWing, 1.5);
            // Pylons, wingtip pods and wingtip lights are drawn once per side, mirrored by
            // multiplying every x by side = -1 or +1.
            for (int side : {-1, 1})
            {
                Line(cr, side * 150, 8, side * 150, -6, kBossDark, 3);
                Body(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {side * 138.0, -14, side * 173.0, -10, side * 173.0, -2, side * 138.0, -2});
                    },
                    kBossSteel, 1.2);
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, side * 160.0, 14, 3, 3); }, 0xff3010);
            }
            // Right wing pod (fixed), chain guns under the wing root.
            Tube(
                cr, [](cairo_t* c) { RoundRect(c, 98, 20, 60, 18, 8); }, kBossDark, 1.3);
            // Only the right wing gets a fixed pod. The left side stays bare because the launcher
            // cel hangs there at (-128, +30). Its hanger stub covers launcher rows 0..10, which
            // lands at body y 8..18, under the wing drawn at y 8..20. The four muzzles sit at x
            // 108, 120, 132 and 144.
            for (int i = 0; i < 4; ++i)
            {
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, 108 + i * 12, 29, 3.2, 3.2); }, 0x101010);
            }
            // Twin engines on the shoulders with exhaust glow.
            for (int side : {-1, 1})
            {
                Body(
                    cr,
                    [&](cairo_t* c)
                    {
                        SplineClosed(c, {{side * 28.0, -50},
                                         {side * 70.0, -54},
                                         {side * 84.0, -38},
                                         {side * 70.0, -24},
                                         {side * 30.0, -26}});
                    },
                    kBossSteel, 1.4);
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, side * 48.0, -39, 12, 9); }, 0x0e1012);
                // Five grille bars 3.5 apart cover y -46 to -32, across the dark intake ellipse
                // that spans y -48 to -30.
                for (int k = 0; k < 5; ++k)
                {
                    Line(cr, side * 40.0, -46 + k * 3.5, side * 56.0, -46 + k * 3.5, 0x3a4046, 1.2);
                }
            }
            // Mast and hub.
            Body(
                cr, [](cairo_t* c) { RoundRect(c, -9, -78, 18, 30, 3); }, kBossDark, 1.3);
            // The hub bar spans y -80 to -72. The copterblades cel is drawn centred 78 above the
            // body centre, so its 40 rows cover y -98 to -58, and the rotor disc's middle line at
            // y -78 falls inside this hub.
            Body(
                cr, [](cairo_t* c) { RoundRect(c, -20, -80, 40, 8, 3); }, kBossSteel, 1.2);
            // Armoured fuselage head-on.
            Body(
                cr,
                [](cairo_t* c) {
                    // The fuselage is drawn after the wings, engines and mast, so it overlaps
                    // their inner ends. It spans y -58 to 62. Its lowest point, (0, 62), is where
                    // the chin turret's pivot lands (see HeliTurret).
                    SplineClosed(
                        c,
                        {{-46, -48}, {0, -58}, {46, -48}, {52, 0}, {38, 48}, {0, 62}, {-38, 48}, {-52, 0}});
                },
                0x566058, 1.8);
            // Armour plates.
            for (int side : {-1, 1})
            {
                Body(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {side * 50.0, -6, side * 34.0, -12, side * 30.0, 36, side * 40.0, 40});
                    },
                    0x46504a, 1.2);
            }
            // The rivets take the fuselage's own fill colour, so they stand out only where the
            // rivet drawing marks them.
            Rivets(cr, {{-40, -30}, {40, -30}, {-44, 10}, {44, 10}, {-30, 44}, {30, 44}}, 1.4, 0x566058);
            // Stepped canopies: pilot above, gunner below, dark armoured glass.
            Glass(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{-30, -40}, {0, -48}, {30, -40}, {26, -18}, {-26, -18}});
                },
                0x2a4a60, 1.4);
            Glass(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{-26, -10}, {26, -10}, {22, 18}, {-22, 18}});
                },
                0x2a4a60, 1.4);
            // Divider bars down the middle of each canopy, running from each pane's top edge to
            // its bottom edge.
            Line(cr, 0, -47, 0, -18, kBossDark, 2);
            Line(cr, 0, -10, 0, 18, kBossDark, 2);
            // Red warning stripes and the emblem.
            for (int side : {-1, 1})
            {
                // Emblems go on the wings at x ±110, outboard of the engines and inboard of the
                // pylons at ±150.
                EnemyEmblem(cr, side * 110.0, 14, 6);
            }
            Fill(
                cr,
                [](cairo_t* c) {
                    Poly(c, {-20, 30, 20, 30, 16, 40, -16, 40});
                },
                kEnemyRed);
            // Skids.
            for (int side : {-1, 1})
            {
                // Struts run from the fuselage sides down to the rails at y 68. With a width of 5,
                // the rails reach about y 70.5, just inside the cel's bottom edge at +75.
                Line(cr, side * 30.0, 44, side * 56.0, 66, kBossDark, 4);
                Line(cr, side * 44.0, 68, side * 76.0, 68, kBossDark, 5);
            }
        });
    return FinishBoss(std::move(cel), 2001);
}

// Each blade's angle is frame·(π/2)/5 + b·π/2. The 5 frames therefore step 18° and together cover
// a quarter turn. Because the four blades are 90° apart, a sixth frame would match frame 0, so the
// sheet loops without a jump. Example: frame 2, blade 1 gives a = 36° + 90° = 126°.
Raster CopterBlades(int frame)
{
    return Paint(440, 40,
                 [&](cairo_t* cr)
                 {
                     // A huge rotor seen edge on from slightly below: the disc and four blades.
                     cairo_save(cr);
                     cairo_translate(cr, 220, 20);
                     // Squashing y by 0.055 turns the 215-radius disc into an ellipse about 11.8
                     // pixels high each way, inside the 20 rows above and below the centre. In x
                     // it spans 5..435 of the 440 columns. The save/restore stops the blades below
                     // from being squashed as well.
                     cairo_scale(cr, 1.0, 0.055);
                     // The disc's alpha falls from 0.75 at the centre to 0.55 at 92% of the
                     // radius, then to 0 at the rim, so the disc has no hard outer edge.
                     cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 215);
                     cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.1, 0.1, 0.75);
                     cairo_pattern_add_color_stop_rgba(p, 0.92, 0.22, 0.22, 0.22, 0.55);
                     cairo_pattern_add_color_stop_rgba(p, 1, 0.22, 0.22, 0.22, 0.0);
                     cairo_set_source(cr, p);
                     cairo_arc(cr, 0, 0, 215, 0, 2 * kPi);
                     cairo_fill(cr);
                     cairo_pattern_destroy(p);
                     cairo_restore(cr);
                     for (int b = 0; b < 4; ++b)
                     {
                         const double a = frame * (kPi / 2) / 5 + b * kPi / 2;
                         // The tips follow the same flattened ellipse as the disc, 212 across by
                         // 11 down. A blade at a = 90° is therefore a short stroke pointing 11
                         // pixels down. The tip marker sits at 98% of x so it stays on the blade.
                         const double x = std::cos(a) * 212;
                         const double y = std::sin(a) * 11;
                         Line(cr, 220, 20, 220 + x, 20 + y, 0x15171a, 5.0);
                         Fill(
                             cr, [&](cairo_t* c) { Ellipse(c, 220 + x * 0.98, 20 + y, 3, 2.5); }, 0xd0b020);
                     }
                     // The hub is drawn last so it covers the four blade roots, which all meet at
                     // (220, 20).
                     Body(
                         cr, [](cairo_t* c) { Ellipse(c, 220, 20, 16, 7); }, kBossSteel, 1.2);
                 });
}

Raster HeliTurret(int column)
{
    // Screen radians with y pointing down. Column 0 gives π (left), column 4 gives π/2 (down) and
    // column 8 gives 0 (right): 22.5° per column, matching the nine cels WriteHelicopter cuts.
    const double aim = kPi - column * kPi / 8;
    Raster cel = Paint(56, 56,
                       [&](cairo_t* cr)
                       {
                           cairo_save(cr);
                           // The pivot is (28, 24), four rows above the cel centre (28, 28). With
                           // the cel centred on the (0, +66) mount, the pivot lands at (0, 62),
                           // the fuselage's lowest spline point.
                           cairo_translate(cr, 28, 24);
                           cairo_rotate(cr, aim); // screen angle, y down: pi left, pi/2 down, 0 right
                           for (int side : {-1, 1})
                           {
                               // The two barrels run from 4 to 24.5 along the aim line, offset 5
                               // to each side of it. At column 0 the tips reach x 3.5, and at
                               // column 8 they reach x 52.5; both are inside the 56-pixel cel.
                               Tube(
                                   cr, [&](cairo_t* c) { RoundRect(c, 4, side * 5.0 - 2.2, 20.5, 4.4, 1); },
                                   0x2a2e32, 1.0);
                           }
                           // Restoring before the housing keeps the housing, sight glass and top
                           // bracket unrotated in every column. The housing (radius 14) is drawn
                           // after the barrels, so only their outer 10.5 pixels show.
                           cairo_restore(cr);
                           Body(
                               cr, [](cairo_t* c) { Ellipse(c, 28, 24, 14, 13); }, kBossSteel, 1.4);
                           Glass(
                               cr, [](cairo_t* c) { Ellipse(c, 24, 20, 4, 3.5); }, 0xd03020, 0.8);
                           Body(
                               cr, [](cairo_t* c) { RoundRect(c, 18, 8, 20, 6, 2); }, kBossDark, 1.1);
                       });
    return FinishBoss(std::move(cel), 2002, 1.8f);
}

Raster HeliLauncher()
{
    Raster cel = Paint(72, 44,
                       [](cairo_t* cr)
                       {
                           // This hanger stub, from row 0 to row 10, is the part that meets the
                           // wing underside once the cel is placed at (-128, +30).
                           Line(cr, 36, 0, 36, 10, kBossDark, 4);
                           Tube(
                               cr, [](cairo_t* c) { RoundRect(c, 4, 8, 64, 30, 8); }, 0x4a5448, 1.4);
                           // Eight tubes in two rows of four, at x 14, 28, 42, 56 and y 17, 29.
                           // Each is a dark bore with a smaller dot offset one pixel down-right.
                           for (int r = 0; r < 2; ++r)
                           {
                               for (int i = 0; i < 4; ++i)
                               {
                                   const double x = 14 + i * 14;
                                   const double y = 17 + r * 12;
                                   Fill(
                                       cr, [&](cairo_t* c) { Ellipse(c, x, y, 4.5, 4.5); }, 0x0e1012);
                                   Fill(
                                       cr, [&](cairo_t* c) { Ellipse(c, x + 1, y + 1, 2.2, 2.2); }, 0xb02818);
                               }
                           }
                           Fill(
                               cr, [](cairo_t* c) { cairo_rectangle(c, 4, 34, 64, 3); }, 0xd0b020);
                       });
    return FinishBoss(std::move(cel), 2003, 2.0f);
}

// ---- battleship ----

Raster ShipMain()
{
    Raster cel = Paint(
        780, 180,
        [](cairo_t* cr)
        {
            // Moves the origin to the cel centre (390, 90). The hull outline passes (0, 56), the
            // deck line, and reaches y 90, the bottom row, where the separately drawn hull picture
            // takes over.
            cairo_translate(cr, 390, 90);
            const uint32_t grey = 0x6a747c;
            const uint32_t deck = 0x8a8068;
            // Hull sides down to the waterline, bow to the left.
            Body(
                cr,
                [](cairo_t* c)
                {
                    // Bow and stern end a few pixels inside the cel; the waterline runs on
                    // into the hull picture below.
                    SplineClosed(c, {{-382, 40},
                                     {-300, 52},
                                     {0, 56},
                                     {330, 54},
                                     {366, 47},
                                     {366, 62},
                                     {356, 90},
                                     {0, 90},
                                     {-330, 90}});
                },
                grey, 2.0, kInk, 0.3f, 0.55f);
            Fill(
                cr,
                [](cairo_t* c) {
                    Poly(c, {-380, 44, 376, 50, 374, 56, -378, 50});
                },
                deck);
            // Portholes and the hull number.
            for (int x = -330; x < 330; x += 18)
            {
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, x, 68, 2.4, 2.4); }, 0x1e2226);
            }
            Fill(
                cr, [](cairo_t* c) { cairo_rectangle(c, -360, 58, 14, 22); }, 0xe8e8e0);
            Fill(
                cr, [](cairo_t* c) { cairo_rectangle(c, -340, 58, 14, 22); }, 0xe8e8e0);
            // Turret barbettes at the four mounts.
            for (double x : {-219.0, -306.0, 219.0, 306.0})
            {
                Body(
                    cr, [&](cairo_t* c) { RoundRect(c, x - 30, 44, 60, 14, 3); }, Tone(grey, -0.15f), 1.3);
            }
            // Superstructure: bridge tower, funnels, masts.
            Body(
                cr,
                [](cairo_t* c) {
                    // Three superstructure tiers stacked at y 4..46, -30..4 and -62..-30. Each is
                    // drawn over the one below, with Tone amounts 0, 0.05 and 0.1.
                    Poly(c, {-150, 46, -130, 4, 140, 4, 170, 46});
                },
                grey, 1.8);
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {-110, 4, -96, -30, 40, -30, 60, 4});
                },
                Tone(grey, 0.05f), 1.6);
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {-90, -30, -80, -62, -20, -62, -10, -30});
                },
                Tone(grey, 0.1f), 1.5);
            // Six bridge windows at 9-pixel steps from x -76 on the top tier, then ten ports 12
            // apart on the middle tier.
            for (int i = 0; i < 6; ++i)
            {
                Glass(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, -76 + i * 9, -55, 6, 6); }, 0x30506a, 0.8);
            }
            for (int i = 0; i < 10; ++i)
            {
                Fill(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, -92 + i * 12, -20, 7, 5); }, 0x1e2226);
            }
            // Funnels with smoke-blackened tops.
            for (double x : {70.0, 112.0})
            {
                Body(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {x - 14, 4, x - 10, -56, x + 14, -56, x + 16, 4});
                    },
                    Tone(grey, -0.05f), 1.5);
                // The top band runs from y -56 to -46, and its lower corners are placed on the
                // funnel's slanted sides (x - 10.7 and x + 14.5).
                Fill(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {x - 10, -56, x + 14, -56, x + 14.5, -46, x - 10.7, -46});
                    },
                    0x1e1e1e);
                Fill(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, x - 11.5, -38, 26.5, 5); }, kEnemyRed);
            }
            // Main mast with radar.
            Line(cr, -50, -62, -50, -84, kBossDark, 3);
            Line(cr, -66, -76, -34, -76, kBossDark, 2);
            Body(
                cr, [](cairo_t* c) { RoundRect(c, -62, -86, 24, 5, 2); }, 0x9aa0a6, 1.0);
            Line(cr, 160, 4, 160, -40, kBossDark, 2.5);
            Line(cr, 150, -30, 172, -30, kBossDark, 1.5);
            // Missile launcher boxes either side of the superstructure.
            for (int side : {-1, 1})
            {
                Body(
                    cr, [&](cairo_t* c) { RoundRect(c, side * 120.0 - 16, 28, 32, 18, 2); }, 0x4a5258, 1.3);
                for (int i = 0; i < 3; ++i)
                {
                    Fill(
                        cr, [&](cairo_t* c) { Ellipse(c, side * 120.0 - 9 + i * 9, 34, 3, 3); }, 0x101214);
                }
            }
            // Anti-aircraft guns on the superstructure decks.
            for (double x : {-126.0, 150.0, -20.0})
            {
                Body(
                    cr, [&](cairo_t* c) { Ellipse(c, x, x == -20.0 ? -32 : 2, 7, 5); }, kBossDark, 1.0);
                Line(cr, x, x == -20.0 ? -34 : 0, x + 12, x == -20.0 ? -44 : -10, 0x15171a, 2);
            }
            // Flag.
            Fill(
                cr,
                [](cairo_t* c) {
                    Poly(c, {-50, -88, -28, -84, -50, -80});
                },
                kEnemyRed);
            // The emblem is centred on the lower superstructure tier at (0, -10).
            EnemyEmblem(cr, 0, -10, 11);
        });
    return FinishBoss(std::move(cel), 2101);
}

// The hull picture is centred 89 below the body centre, so its 60 rows cover 59..119 below it. The
// boot topping in rows 0..5 therefore lands at 59..64, just under the deck line at 56. Those rows
// overlap the main sheet's hull, which ends at 90.
Raster ShipHull()
{
    Raster r = Paint(800, 60,
                     [](cairo_t* cr)
                     {
                         // Lower hull fading into the water, bow wave and wake foam.
                         cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 60);
                         // Alpha falls from 1 at the top to 0.8 halfway down, then to 0 at row 60,
                         // so the lower hull fades into the water instead of ending on an edge.
                         cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.32, 0.34, 1);
                         cairo_pattern_add_color_stop_rgba(p, 0.5, 0.16, 0.2, 0.24, 0.8);
                         cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.2, 0.3, 0.0);
                         cairo_set_source(cr, p);
                         // The outline spans x 20..780, 20 pixels in from each end. Its curved
                         // ends bend down to y 42, and the bottom curve joins them.
                         cairo_move_to(cr, 20, 0);
                         cairo_line_to(cr, 780, 0);
                         cairo_curve_to(cr, 776, 20, 768, 34, 740, 42);
                         cairo_curve_to(cr, 600, 56, 200, 58, 60, 42);
                         cairo_curve_to(cr, 34, 34, 24, 20, 20, 0);
                         cairo_close_path(cr);
                         cairo_fill(cr);
                         cairo_pattern_destroy(p);
                         // The boot topping joins the main picture's waterline; bow wave and wake
                         // foam stay off the cel's ends.
                         Fill(
                             cr, [](cairo_t* c) { cairo_rectangle(c, 10, 0, 780, 5); }, 0x7a2a1e);
                         // A fixed seed of 2102 makes the 70 foam blobs come out the same on every
                         // run.
                         Rng rng(2102);
                         for (int i = 0; i < 70; ++i)
                         {
                             // Centres lie in 26..774 and widths go up to 20, so the blobs stay
                             // within x 6..794. The bow term ramps from 1 at x 0 to 0 at x 120;
                             // the wake term ramps from 0 at x 640 to 0.84 at x 774. Opacity is
                             // 0.35 + 0.6·max: x 26 gives 0.82, x 400 gives 0.35, x 774 gives
                             // 0.85.
                             const double x = rng.Range(26, 774);
                             const double bow = std::max(0.0, 1.0 - x / 120.0);
                             const double wake = std::max(0.0, (x - 640) / 160.0);
                             const double a = 0.35 + 0.6 * std::max(bow, wake);
                             Fill(
                                 cr,
                                 [&](cairo_t* c)
                                 { Ellipse(c, x, rng.Range(6, 14), rng.Range(6, 20), rng.Range(1.5, 3.5)); },
                                 0xf4f8fa, a);
                         }
                     });
    return r;
}

Raster ShipGun(int column)
{
    // The angle is 45 + 4.28·column degrees: column 0 gives 45°, column 10 gives 87.8° and column
    // 20 gives 130.6°. The direction (−cos a, −sin a) with y down is (−0.71, −0.71), up-left, at
    // 45°, and (0.65, −0.76), up-right, at 130.6°. atan2 turns that vector back into cairo's
    // rotation.
    const double a = Rad(45 + column * 4.28);
    Raster cel =
        Paint(80, 60,
              [&](cairo_t* cr)
              {
                  const double dx = -std::cos(a);
                  const double dy = -std::sin(a);
                  for (int side : {-1, 1})
                  {
                      // The barrel pivots are (28, 34) and (52, 34), 12 either side of x 40. Each
                      // barrel runs 0..24, with a wider muzzle at 20..26. At 45° the left tip
                      // reaches about (9.6, 15.6), still inside the cel.
                      const double bx = 40 + side * 12;
                      const double by = 34;
                      cairo_save(cr);
                      cairo_translate(cr, bx, by);
                      cairo_rotate(cr, std::atan2(dy, dx));
                      Tube(
                          cr, [](cairo_t* c) { RoundRect(c, 0, -2.6, 24, 5.2, 1.2); }, 0x50585e, 1.1);
                      Tube(
                          cr, [](cairo_t* c) { RoundRect(c, 20, -3.4, 6, 6.8, 1.2); }, 0x3a4046, 1.0);
                      cairo_restore(cr);
                  }
                  // The housing is drawn after the barrels so it covers their roots. It spans x
                  // 16..64 and y 24..48 around the cel centre (40, 30).
                  Body(
                      cr,
                      [](cairo_t* c) {
                          SplineClosed(c, {{16, 44}, {20, 30}, {40, 24}, {60, 30}, {64, 44}, {40, 48}});
                      },
                      0x6a747c, 1.4);
                  Line(cr, 22, 38, 58, 38, 0x4a5258, 1.0);
                  Rivets(cr, {{28, 34}, {52, 34}}, 1.2, 0x6a747c);
              });
    return FinishBoss(std::move(cel), 2103, 1.8f);
}

// ---- Rainer ----

Raster RainerBody()
{
    Raster cel = Paint(
        280, 220,
        [](cairo_t* cr)
        {
            // Moves the origin to (140, 110). The cel's right edge is x +140, so the propeller hub
            // mount at (+140, +6) lies on that edge, and the nacelle (x 96..136, y -10..22)
            // reaches almost to it.
            cairo_translate(cr, 140, 110);
            const uint32_t hull = 0x5a6470;
            // Rear propeller nacelle (hub at +140, +6 lies at the right edge).
            Tube(
                cr, [](cairo_t* c) { RoundRect(c, 96, -10, 40, 32, 12); }, kBossDark, 1.4);
            // A round flying fortress: lower dome with storm vents, upper deck.
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(
                        c,
                        {{-128, 0}, {-90, -50}, {0, -64}, {90, -50}, {128, 0}, {96, 50}, {0, 70}, {-96, 50}});
                },
                hull, 2.0);
            // The belly is drawn over the dome's lower half with Tone amount -0.2, spanning y
            // 8..80.
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{-120, 8}, {0, 20}, {120, 8}, {90, 58}, {0, 80}, {-90, 58}});
                },
                Tone(hull, -0.2f), 1.6);
            // Rain vents under the belly.
            for (int i = -4; i <= 4; ++i)
            {
                Fill(
                    cr, [&](cairo_t* c) { RoundRect(c, i * 20 - 6, 50 - std::abs(i) * 3.0, 12, 8, 2); },
                    0x101418);
                Fill(
                    cr, [&](cairo_t* c) { RoundRect(c, i * 20 - 4, 52 - std::abs(i) * 3.0, 8, 3, 1); },
                    0x4aa0ff, 0.8);
            }
            // Upper deck and the mine chute at the top.
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{-70, -56}, {0, -78}, {70, -56}, {60, -44}, {-60, -44}});
                },
                Tone(hull, 0.1f), 1.4);
            // The chute housing spans y -106..-72. The opening ellipse at y -104 with radius 4
            // covers -108..-100, so the (0, -108) mount is its top rim. Stripes sit at y -96, -87
            // and -78.
            Body(
                cr, [](cairo_t* c) { RoundRect(c, -16, -106, 32, 34, 4); }, kBossDark, 1.5);
            Fill(
                cr, [](cairo_t* c) { Ellipse(c, 0, -104, 11, 4); }, 0x08090a);
            for (int i = 0; i < 3; ++i)
            {
                Fill(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, -16, -96 + i * 9, 32, 3); }, 0xd0b020);
            }
            // Dish pylon (the dish pivots at +44, -92).
            Body(
                cr,
                [](cairo_t* c) {
                    // The pylon's top edge runs x 38..50 at y -90, centred on x 44 and two pixels
                    // below the (+44, -92) dish pivot.
                    Poly(c, {30, -60, 58, -60, 50, -90, 38, -90});
                },
                kBossDark, 1.3);
            // Portholes ring and emblem.
            for (int i = -5; i <= 5; ++i)
            {
                Glass(
                    cr, [&](cairo_t* c) { Ellipse(c, i * 19, -22 - std::abs(i) * 1.6, 5, 5); }, 0x80c8f0,
                    1.0);
            }
            EnemyEmblem(cr, -80, 12, 10);
            Rivets(cr, {{-110, -8}, {110, -8}, {-60, 40}, {60, 40}}, 2.0, hull);
            // Stabiliser fins.
            Body(
                cr,
                [](cairo_t* c) {
                    // Only the left side gets a fin; the right side holds the propeller nacelle.
                    Poly(c, {-128, -4, -136, -40, -118, -36, -106, -20});
                },
                Tone(hull, -0.1f), 1.3);
        });
    return FinishBoss(std::move(cel), 2201);
}

Raster RainerDish()
{
    Raster cel =
        Paint(110, 110,
              [](cairo_t* cr)
              {
                  // Everything is drawn about the cel centre, since the dish is turned about that
                  // point. The bowl rim at (8, ±48) lies 48.7 from it, the horn tip about 48.5,
                  // and the back block 14.4. The 55 half-width therefore leaves room at any dish
                  // angle.
                  cairo_translate(cr, 55, 55);
                  // Pointing along +x: the bowl faces right, the emitter on struts in front.
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, -12, -8, 22, 16, 3); }, kBossDark, 1.2);
                  Body(
                      cr,
                      [](cairo_t* c) {
                          SplineClosed(c, {{8, -48}, {22, -30}, {26, 0}, {22, 30}, {8, 48}, {16, 0}});
                      },
                      0xb8c0c8, 1.6);
                  // The feed horn ends inside the cel, whichever way the dish is turned.
                  Line(cr, 18, -36, 43, 0, kBossDark, 2);
                  Line(cr, 18, 36, 43, 0, kBossDark, 2);
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, 45, 0, 5.5, 5.5); }, 0x3a80d0, 1.2);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 44, -1.5, 2.0, 2.0); }, 0xd8f0ff);
              });
    return FinishBoss(std::move(cel), 2202, 2.0f);
}

Raster RainerProp(int frame)
{
    // The last argument, 8, equals the cel count WriteRainer gives the prop sheet. This picture
    // skips FinishBoss.
    return Paint(44, 120, [&](cairo_t* cr) { Propeller(cr, 22, 60, 56, frame, 8); });
}

// The beam is built per pixel. u runs from -1 at the left column to 0.98 at the right, and v runs
// from 0 at the top to nearly 1 at the bottom. The width grows from 0.35 to nearly 1, so the beam
// widens towards its foot. At the top, core is zero wherever |u| ≥ 0.35, about 16 columns either
// side of column 45.
Raster RainerBeam()
{
    Raster r(90, 420);
    Noise noise(2203);
    for (int y = 0; y < 420; ++y)
    {
        for (int x = 0; x < 90; ++x)
        {
            const float u = (x - 45.0f) / 45.0f;
            const float v = y / 420.0f;
            const float width = 0.35f + 0.65f * v;
            const float core = std::max(0.0f, 1.0f - std::abs(u) / width);
            // Sampling at x/8 and y/24 stretches the noise features three times taller than wide.
            // The fixed seed 2203 repeats the pattern on every run.
            const float n = noise.Fractal(x / 8.0f, y / 24.0f, 3);
            // Bands with a period of 2π/0.25, about 25 rows, scale brightness between 0.5 and 1.0.
            const float rings = 0.75f + 0.25f * std::sin(y * 0.25f);
            // Example: at the centre column in row 0, with Fractal returning 0.5, the value is 1 ×
            // 1.2 × 0.75 × 1.3 = 1.17, which is capped to 1.
            const float i = std::min(1.0f, core * (0.9f + 0.6f * n) * rings * 1.3f);
            // The first three channels scale i by 0.6, 0.9 and 1.2, capped at 1, and the fourth is
            // i itself. The third channel reaches 1 once i ≥ 0.833, while the first two never
            // exceed 0.6 and 0.9.
            r.Set(x, y,
                  {std::min(1.0f, i * 0.6f), std::min(1.0f, i * 0.9f), std::min(1.0f, i * 1.2f),
                   std::min(1.0f, i)});
        }
    }
    return r;
}

// ---- wrecker ----

Raster WreckerBody()
{
    Raster cel = Paint(320, 130,
                       [](cairo_t* cr)
                       {
                           // Moves the origin to (160, 65), so the cel's bottom edge at y +65 is
                           // the ground line. The tracks span y 14..64, and the wheels mount at y
                           // +36 over them.
                           cairo_translate(cr, 160, 65);
                           const uint32_t yellow = 0xc8a028;
                           // Tracks along the bottom (the wheels are drawn over them).
                           Body(
                               cr, [](cairo_t* c) { RoundRect(c, -150, 14, 300, 50, 24); }, 0x2e2e2a, 1.8);
                           // 26 tread marks 10 apart, from x -130 to 120, along the track's top
                           // edge at y 15.5.
                           for (int x = -130; x < 130; x += 10)
                           {
                               Line(cr, x, 15.5, x + 4, 15.5, 0x6a6a60, 2.0);
                           }
                           // Carrier deck with counterweight at the rear (left).
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   Poly(c, {-156, 16, -150, -20, 140, -20, 156, 16});
                               },
                               yellow, 1.8);
                           // Fourteen slanted slats, 21 apart, from x -146 to about 127, in the
                           // deck's lower band at y 8..16.
                           for (int i = 0; i < 14; ++i)
                           {
                               Fill(
                                   cr,
                                   [&](cairo_t* c) {
                                       Poly(c, {-146.0 + i * 21, 8, -136.0 + i * 21, 8, -142.0 + i * 21, 16,
                                                -152.0 + i * 21, 16});
                                   },
                                   0x1a1a16);
                           }
                           // The counterweight block sits at the rear (left), x -150..-90 wide to
                           // -60 and y -60..-18, with a stripe drawn across it at y -44.
                           Body(
                               cr, [](cairo_t* c) { RoundRect(c, -150, -60, 90, 42, 6); }, 0x4a4a44, 1.6);
                           Fill(
                               cr, [](cairo_t* c) { cairo_rectangle(c, -146, -44, 82, 6); }, yellow);
                           // Cab with grille at the front (right), exhaust stacks.
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   Poly(c, {84, -20, 90, -62, 140, -62, 150, -20});
                               },
                               yellow, 1.6);
                           Glass(
                               cr,
                               [](cairo_t* c) {
                                   Poly(c, {96, -56, 132, -56, 138, -30, 94, -30});
                               },
                               0x3a5a70, 1.2);
                           for (int i = 0; i < 5; ++i)
                           {
                               Line(cr, 100 + i * 8, -56, 98 + i * 8, -30, 0x2a2a24, 1.8);
                           }
                           // Two exhaust stacks at x -20 and -4 rise from the deck at y -20 to
                           // -64, each topped by a dark cap.
                           for (double x : {-20.0, -4.0})
                           {
                               Tube(
                                   cr, [&](cairo_t* c) { cairo_rectangle(c, x, -64, 8, 44); }, 0x3a3a36, 1.2);
                               Fill(
                                   cr, [&](cairo_t* c) { cairo_rectangle(c, x, -66, 8, 4); }, 0x101010);
                           }
                           // Jib foot (the tower is drawn from here, +70, -40).
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   // The mount block spans x 50..90. The pivot circle drawn next
                                   // is centred on (70, -40), the jib foot mount from which the
                                   // tower is drawn.
                                   Poly(c, {50, -20, 56, -48, 84, -48, 90, -20});
                               },
                               0x4a4a44, 1.5);
                           Body(
                               cr, [](cairo_t* c) { Ellipse(c, 70, -40, 9, 9); }, 0x2a2a26, 1.3);
                           EnemyEmblem(cr, 20, -2, 10);
                           Rivets(cr, {{-120, -6}, {-80, -6}, {60, -6}, {120, -6}}, 2.0, yellow);
                       });
    return FinishBoss(std::move(cel), 2301);
}

Raster WreckerTower()
{
    Raster cel =
        Paint(56, 420,
              [](cairo_t* cr)
              {
                  // Lattice jib: two chords and zig-zag bracing, the pulley head at the top.
                  for (double x : {10.0, 46.0})
                  {
                      // The two chords at x 10 and 46 run from y 14 to 418, close to the full 420
                      // rows.
                      Tube(
                          cr, [&](cairo_t* c) { cairo_rectangle(c, x - 3, 14, 6, 404); }, 0xc8a028, 1.2);
                  }
                  // The bracing starts at y 18 and repeats every 24 rows (17 zig-zags). Each is a
                  // pair of diagonals from one chord to the other and back.
                  for (double y = 18; y < 412; y += 24)
                  {
                      Line(cr, 10, y, 46, y + 12, 0xb08a20, 2.2);
                      Line(cr, 46, y + 12, 10, y + 24, 0xb08a20, 2.2);
                  }
                  // The head block and pulley are drawn last so they cover the chord tops. The
                  // circle at (28, 10) is the pulley mount from the sheet description.
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 6, 2, 44, 16, 4); }, 0x4a4a44, 1.3);
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, 28, 10, 7, 7); }, 0x2a2a26, 1.2);
              });
    return FinishBoss(std::move(cel), 2302, 1.5f);
}

Raster WreckerWheel()
{
    Raster cel = Paint(
        60, 60,
        [](cairo_t* cr)
        {
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 30, 30, 26.5, 26.5); }, 0x2a2a26, 1.5); // round to its rim
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 30, 30, 18, 18); }, 0x8a8a80, 1.3);
            // Six bolts 60° apart on radius 11 around (30, 30); for example, i = 1 sits at (35.5,
            // 39.5).
            for (int i = 0; i < 6; ++i)
            {
                const double a = i * kPi / 3;
                Fill(
                    cr,
                    [&](cairo_t* c) { Ellipse(c, 30 + std::cos(a) * 11, 30 + std::sin(a) * 11, 2.5, 2.5); },
                    0x3a3a36);
            }
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 30, 30, 6, 6); }, 0xc8a028, 1.0);
        });
    return FinishBoss(std::move(cel), 2303, 2.0f);
}

Raster WreckerLink()
{
    Raster cel = Paint(14, 22,
                       [](cairo_t* cr)
                       {
                           // The same rounded outline is stroked twice: 4 wide and dark first,
                           // then 2.2 wide and lighter over it, leaving a dark border of about 0.9
                           // each side. The 4-wide stroke on x 3..11 and y 2..20 reaches exactly
                           // the cel bounds of 1..13 and 0..22.
                           Stroke(
                               cr, [](cairo_t* c) { RoundRect(c, 3, 2, 8, 18, 4); }, 0x1a1a18, 4.0);
                           Stroke(
                               cr, [](cairo_t* c) { RoundRect(c, 3, 2, 8, 18, 4); }, 0x8a8a84, 2.2);
                       });
    return cel;
}

Raster WreckerBall()
{
    Raster cel =
        Paint(100, 100,
              [](cairo_t* cr)
              {
                  // The shackle (x 40..60, y 0..14) is drawn first so the sphere overlaps its
                  // bottom.
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 40, 0, 20, 14, 3); }, 0x3a3a36, 1.3);
                  // The gradient runs from a 4-radius circle at (38, 42) to the 44-radius rim at
                  // (50, 54), putting the bright spot up and left of the centre and darkening
                  // towards the rim.
                  cairo_pattern_t* p = cairo_pattern_create_radial(38, 42, 4, 50, 54, 44);
                  cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.55, 0.55);
                  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.22, 0.22, 0.22);
                  cairo_pattern_add_color_stop_rgb(p, 1, 0.06, 0.06, 0.06);
                  cairo_set_source(cr, p);
                  // The sphere spans x 6..94 and y 10..98. Its 2-wide outline reaches y 99, inside
                  // the 100-pixel cel.
                  Ellipse(cr, 50, 54, 44, 44);
                  cairo_fill(cr);
                  cairo_pattern_destroy(p);
                  Stroke(
                      cr, [](cairo_t* c) { Ellipse(c, 50, 54, 44, 44); }, kInk, 2.0);
                  Rivets(cr, {{30, 40}, {50, 30}, {70, 40}, {26, 62}, {74, 62}, {50, 80}}, 2.2, 0x4a4a48);
              });
    // This replaces FinishBoss. Bevel runs at 2.0/0.6 and Harden with its default, with no Grime
    // or Inked step; the outline comes from the Stroke above.
    Bevel(cel, 2.0f, 0.6f);
    Harden(cel);
    return cel;
}

Raster WreckerShadow()
{
    return Paint(130, 26,
                 [](cairo_t* cr)
                 {
                     cairo_save(cr);
                     cairo_translate(cr, 65, 13);
                     // Scaling x by 5 stretches the Glow of radius 13 into an ellipse about 130 by
                     // 26, filling the cel. It gets no Harden or ink.
                     cairo_scale(cr, 5.0, 1.0);
                     Glow(cr, 0, 0, 13, 0x000000, 0.7);
                     cairo_restore(cr);
                 });
}

bool WriteHelicopter(Context& ctx)
{
    // Each writer chains its saves with &&, so the first failed SaveInPalette returns false and
    // the pictures after it are neither built nor saved. The Cels counts and sizes match the sheet
    // description. The lambdas use only the column index, as frame, aim or angle column.
    return SaveInPalette(ctx, "hugecopter/hugecopter", HugeCopter()) &&
           SaveInPalette(ctx, "hugecopter/copterblades",
                         Cels(5, 1, 440, 40, [](int c, int) { return CopterBlades(c); })) &&
           SaveInPalette(ctx, "hugecopter/turret",
                         Cels(9, 1, 56, 56, [](int c, int) { return HeliTurret(c); })) &&
           SaveInPalette(ctx, "hugecopter/launcher", HeliLauncher());
}

bool WriteBattleship(Context& ctx)
{
    // Cutting 21 gun columns covers columns 0..20, the range whose angles run from 45° to 130.6°
    // in ShipGun.
    return SaveInPalette(ctx, "battleship/main", ShipMain()) &&
           SaveInPalette(ctx, "battleship/hull", ShipHull()) &&
           SaveInPalette(ctx, "battleship/gun", Cels(21, 1, 80, 60, [](int c, int) { return ShipGun(c); }));
}

bool WriteRainer(Context& ctx)
{
    return SaveInPalette(ctx, "rainer/rainer", RainerBody()) &&
           SaveInPalette(ctx, "rainer/dish", RainerDish()) &&
           SaveInPalette(ctx, "rainer/prop", Cels(8, 1, 44, 120, [](int c, int) { return RainerProp(c); })) &&
           SaveInPalette(ctx, "rainer/beam", RainerBeam());
}

bool WriteWrecker(Context& ctx)
{
    // The tower is written before the body, the same order as in this set's registered list.
    return SaveInPalette(ctx, "wrecker/tower", WreckerTower()) &&
           SaveInPalette(ctx, "wrecker/body", WreckerBody()) &&
           SaveInPalette(ctx, "wrecker/wheel", WreckerWheel()) &&
           SaveInPalette(ctx, "wrecker/link", WreckerLink()) &&
           SaveInPalette(ctx, "wrecker/ball", WreckerBall()) &&
           SaveInPalette(ctx, "wrecker/shadow", WreckerShadow());
}

// The lambda is called immediately, while this file's namespace-scope statics are initialised, and
// registers all four boss sets. Each entry pairs a set name and its list of paths with the writer
// that saves exactly those paths. The bool exists only to carry that call.
const bool registered = []
{
    RegisterPictureSet(
        {"battle_boss_helicopter",
         {"hugecopter/hugecopter", "hugecopter/copterblades", "hugecopter/launcher", "hugecopter/turret"},
         WriteHelicopter,
         4});
    RegisterPictureSet({"battle_boss_battleship",
                        {"battleship/main", "battleship/hull", "battleship/gun"},
                        WriteBattleship,
                        5});
    RegisterPictureSet({"battle_boss_rainer",
                        {"rainer/rainer", "rainer/dish", "rainer/prop", "rainer/beam"},
                        WriteRainer,
                        4});
    RegisterPictureSet(
        {"battle_boss_wrecker",
         {"wrecker/tower", "wrecker/body", "wrecker/wheel", "wrecker/link", "wrecker/ball", "wrecker/shadow"},
         WriteWrecker,
         3});
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
