// Pick-ups, battle indicators and the scenery at the end of a mission.
//
// - "powerups" 12 x 1 (32 x 32): supply crates, column = kind (0 nuke, 1 shield, 2 speed,
//   3 gun power, 4 rapid fire, 5 spread, 6 to 11 the weapons in armory order: orbs, homing,
//   laser, rockets, flak, thunderstrike).
// - "crates" 4 x 1 (28 x 28): megalaser part canisters; column = parts already collected, so
//   the lit lights show which part this one is.
// - "megalaser" 4 x 1 (18 x 18): the status bar's part icons at (438 + 20i, 7).
// - "megameter" (88 x 18): the charge bar at (436, 6), grey so that the bar can colour it.
// - "nukeicon" (24 x 24), "statuscovers" (236 x 26) at (108, 2) over the status bar's tank and
//   map slots in survival.
// - "milemarker" (64 x 84) drawn by its top-left corner; "miletext" 5 x 1 (24 x 24): the digit
//   painted at (10, 22) on the marker's board.
// - "gasstation" (230 x 110) centred 55 above the ground line (the sign text goes on the board
//   at its row 20), "gassign" (60 x 220) centred 110 above the ground, "gaspump" (24 x 40)
//   centred 5 above it, "moon" (80 x 80).
#include "tools/assetgen/battle/CraftKit.h"
#include "tools/assetgen/battle/Pictures.h"
#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Rng.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen
{
namespace battle
{
namespace
{

// Centres text on cx by its ink extents: subtracting x_bearing starts the visible glyphs at the
// pen position, and half the width shifts them to the centre. baseline is the y of the text
// baseline. The font face and size stay set on the context afterwards.
void Text(cairo_t* cr, const std::string& text, double cx, double baseline, double size, uint32_t rgb,
          bool bold = true)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, baseline);
    // The text becomes a path so it fills with the same Source colour as the other shapes.
    cairo_text_path(cr, text.c_str());
    Source(cr, rgb);
    cairo_fill(cr);
}

// A six-point zigzag about 18 s tall and 10 s wide around (cx, cy).
void Bolt(cairo_t* cr, double cx, double cy, double s, uint32_t rgb)
{
    Fill(
        cr,
        [&](cairo_t* c)
        {
            Poly(c, {cx + 2 * s, cy - 9 * s, cx - 5 * s, cy + 1 * s, cx - 0.5 * s, cy + 1 * s, cx - 2.5 * s,
                     cy + 9 * s, cx + 5 * s, cy - 2 * s, cx + 0.5 * s, cy - 2 * s});
        },
        rgb);
}

// Draws a small rocket pointing along +x in a frame moved to (x, y) and turned by angle; save and
// restore undo that transform.
void MiniRocket(cairo_t* cr, double x, double y, double angle, double s, uint32_t body)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    Fill(
        cr, [&](cairo_t* c) { RoundRect(c, -5 * s, -1.3 * s, 8 * s, 2.6 * s, 1 * s); }, body);
    Fill(
        cr,
        [&](cairo_t* c) {
            Poly(c, {3 * s, -1.3 * s, 6 * s, 0, 3 * s, 1.3 * s});
        },
        0xd03020);
    Fill(
        cr,
        [&](cairo_t* c) {
            Poly(c, {-5 * s, 0, -6.5 * s, -2.5 * s, -3.5 * s, -1 * s});
        },
        body);
    Fill(
        cr,
        [&](cairo_t* c) {
            Poly(c, {-5 * s, 0, -6.5 * s, 2.5 * s, -3.5 * s, 1 * s});
        },
        body);
    cairo_restore(cr);
}

// The symbol of a power-up kind, in white, centred at (16, 17).
void KindIcon(cairo_t* cr, int kind)
{
    const uint32_t w = 0xffffff;
    const double cx = 16, cy = 17;
    switch (kind)
    {
    // Pale bomb body, a tail block to its left and a red band across it.
    case 0: // nuke: a fat bomb
        Fill(
            cr, [&](cairo_t* c) { Ellipse(c, cx + 1, cy, 6.5, 5); }, w);
        Fill(
            cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 8, cy - 3.5, 4, 7); }, w);
        Fill(
            cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 1, cy - 5, 1.6, 10); }, 0xb02018);
        break;
    case 1: // shield
        Fill(
            cr,
            [&](cairo_t* c) {
                Poly(c, {cx, cy - 8, cx + 7, cy - 5, cx + 6, cy + 3, cx, cy + 8, cx - 6, cy + 3, cx - 7,
                         cy - 5});
            },
            w);
        Fill(
            cr,
            [&](cairo_t* c) {
                Poly(c, {cx, cy - 5, cx + 4, cy - 3, cx + 3.5, cy + 2, cx, cy + 5});
            },
            0x2050a0);
        break;
    case 2: // speed: double chevron
        // Two chevrons 6 px apart, each a right-pointing arrow built as one six-point outline.
        for (double dx : {-4.0, 2.0})
        {
            Fill(
                cr,
                [&](cairo_t* c)
                {
                    Poly(c, {cx + dx - 2, cy - 7, cx + dx + 4, cy, cx + dx - 2, cy + 7, cx + dx - 5, cy + 7,
                             cx + dx + 1, cy, cx + dx - 5, cy - 7});
                },
                w);
        }
        break;
    // Shell body, its pointed tip, and a plus made of a vertical and a horizontal bar at the top
    // right.
    case 3: // gun power: a shell with a plus
        Fill(
            cr, [&](cairo_t* c) { RoundRect(c, cx - 7, cy - 2.5, 9, 5, 1); }, w);
        Fill(
            cr,
            [&](cairo_t* c) {
                Poly(c, {cx + 2, cy - 2.5, cx + 6, cy, cx + 2, cy + 2.5});
            },
            w);
        Fill(
            cr, [&](cairo_t* c) { cairo_rectangle(c, cx + 3, cy - 9, 2, 6); }, w);
        Fill(
            cr, [&](cairo_t* c) { cairo_rectangle(c, cx + 1, cy - 7, 6, 2); }, w);
        break;
    case 4: // rapid fire: three shells in a row
        // Each shell sits 5 px below the last, starting 7 above the centre.
        for (int i = 0; i < 3; ++i)
        {
            Fill(
                cr, [&](cairo_t* c) { RoundRect(c, cx - 7, cy - 7 + i * 5, 9, 3.2, 0.8); }, w);
            Fill(
                cr,
                [&](cairo_t* c) {
                    Poly(c, {cx + 2, cy - 7 + i * 5, cx + 5, cy - 5.4 + i * 5, cx + 2, cy - 3.8 + i * 5});
                },
                w);
        }
        break;
    case 5: // spread: three rays
        for (int i = -1; i <= 1; ++i)
        {
            // Angles are straight up and 0.5 rad to either side; the rays start 6 below the centre
            // and run 13 px.
            const double a = -kPi / 2 + i * 0.5;
            Line(cr, cx, cy + 6, cx + std::cos(a) * 13, cy + 6 + std::sin(a) * 13, w, 2.2);
        }
        break;
    case 6: // orbs
        Stroke(
            cr, [&](cairo_t* c) { Ellipse(c, cx, cy, 7, 5); }, w, 1.2);
        // Three dots sit on the ring, each at the cosine and sine of its angle scaled by the
        // ring's 7 x 5 radii.
        for (double a : {0.3, 2.4, 4.5})
        {
            Fill(
                cr, [&](cairo_t* c) { Ellipse(c, cx + std::cos(a) * 7, cy + std::sin(a) * 5, 2.2, 2.2); }, w);
        }
        break;
    case 7: // homing: rocket on a curve
        // A curved trail stroked at 70% alpha, with the rocket at its upper end tilted slightly
        // up.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 8, cy + 7);
        cairo_curve_to(cr, cx - 6, cy - 3, cx, cy - 6, cx + 6, cy - 6);
        Source(cr, w, 0.7);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        MiniRocket(cr, cx + 4, cy - 6, -0.1, 1.0, w);
        break;
    case 8: // laser
        Line(cr, cx - 8, cy + 7, cx + 8, cy - 7, w, 2.5);
        Fill(
            cr, [&](cairo_t* c) { Ellipse(c, cx + 8, cy - 7, 3, 3); }, w);
        break;
    case 9: // rockets
        for (int i = 0; i < 3; ++i)
        {
            MiniRocket(cr, cx, cy - 5 + i * 5, 0, 0.9, w);
        }
        break;
    case 10: // flak burst
        for (int i = 0; i < 8; ++i)
        {
            // Eight spokes at 45 degree steps, from radius 3 to radius 8, around a centre dot.
            const double a = i * kPi / 4;
            Line(cr, cx + std::cos(a) * 3, cy + std::sin(a) * 3, cx + std::cos(a) * 8, cy + std::sin(a) * 8,
                 w, 2.0);
        }
        Fill(
            cr, [&](cairo_t* c) { Ellipse(c, cx, cy, 2.5, 2.5); }, w);
        break;
    // Kind 11 and any value not listed above draw the bolt.
    default: // thunderstrike
        Bolt(cr, cx, cy, 0.9, w);
        break;
    }
}

Raster PowerUp(int kind)
{
    // Kinds 0 and 1 each have their own case colour, kinds 2 to 5 share one, and 6 and up, the
    // weapons, share another.
    const uint32_t colour = kind == 0 ? 0xb02820 : kind == 1 ? 0x2a5aa8 : kind < 6 ? 0x3a7a2a : 0xb08420;
    Raster cel = Paint(32, 32,
                       [&](cairo_t* cr)
                       {
                           // A steel drop case with bands and a symbol.
                           Body(
                               cr, [](cairo_t* c) { RoundRect(c, 3, 4, 26, 26, 4); }, colour, 1.5);
                           // Bands across rows 6 to 9 and 26 to 29, dark with a thin outline.
                           Body(
                               cr, [](cairo_t* c) { cairo_rectangle(c, 3, 6, 26, 3); }, 0x3a3a3a, 0.8);
                           Body(
                               cr, [](cairo_t* c) { cairo_rectangle(c, 3, 26, 26, 3); }, 0x3a3a3a, 0.8);
                           // A recess in a darker tone of the case colour for the symbol to sit
                           // on.
                           Fill(
                               cr, [](cairo_t* c) { RoundRect(c, 6, 10, 20, 15, 3); }, Tone(colour, -0.45f));
                           KindIcon(cr, kind);
                           // Lifting eye on top.
                           Stroke(
                               cr, [](cairo_t* c) { Ellipse(c, 16, 4.6, 2.8, 2.0); }, 0x3a3a3a, 1.2);
                       });
    // Harden runs last, so its cut applies to edges already shaded by Bevel.
    Bevel(cel, 1.5f, 0.9f);
    Harden(cel);
    return cel;
}

Raster PartCrate(int column)
{
    Raster cel = Paint(28, 28,
                       [&](cairo_t* cr)
                       {
                           // Drawn first, so the hexagonal body covers its centre and only the
                           // part around the body stays in view.
                           Glow(cr, 14, 14, 14, 0xff8020, 0.6);
                           Body(
                               cr,
                               [](cairo_t* c) {
                                   // A hexagon with points at the top and bottom.
                                   Poly(c, {14, 2, 24, 8, 24, 20, 14, 26, 4, 20, 4, 8});
                               },
                               0x50545a, 1.5);
                           Glass(
                               cr, [](cairo_t* c) { Ellipse(c, 14, 13, 6, 6); }, 0xff9a30, 1.0);
                           Fill(
                               cr, [](cairo_t* c) { Ellipse(c, 14, 13, 2.5, 2.5); }, 0xfff0c0);
                           for (int i = 0; i < 4; ++i)
                           {
                               // i <= column lights column + 1 lamps: column 0 lights one, column
                               // 3 all four. The lamps sit 3.7 apart from x 8.5.
                               const bool lit = i <= column;
                               Fill(
                                   cr, [&](cairo_t* c) { Ellipse(c, 8.5 + i * 3.7, 22, 1.3, 1.3); },
                                   lit ? 0x60ff60 : 0x1a3a1a);
                           }
                       });
    Bevel(cel, 1.2f, 0.8f);
    // A higher cut than the default 0.3 removes more faint edge pixels.
    Harden(cel, 0.4f);
    return cel;
}

// Part icons are bevelled but not hardened, so their anti-aliased edges stay soft.
Raster MegaPart(int part)
{
    Raster cel = Paint(18, 18,
                       [&](cairo_t* cr)
                       {
                           const uint32_t hot = 0xffa030;
                           switch (part)
                           {
                           case 0: // focusing lens
                               Body(
                                   cr, [](cairo_t* c) { Ellipse(c, 9, 9, 7, 7); }, 0x5a5e64, 1.2);
                               Glass(
                                   cr, [](cairo_t* c) { Ellipse(c, 9, 9, 4.5, 4.5); }, hot, 0.8);
                               break;
                           case 1: // emitter barrel
                               Tube(
                                   cr, [](cairo_t* c) { RoundRect(c, 2, 6, 14, 6, 1.5); }, 0x6a6e74, 1.1);
                               Fill(
                                   cr, [](cairo_t* c) { cairo_rectangle(c, 5, 6, 2, 6); }, hot);
                               Fill(
                                   cr, [](cairo_t* c) { cairo_rectangle(c, 10, 6, 2, 6); }, hot);
                               break;
                           case 2: // power core
                               Body(
                                   cr,
                                   [](cairo_t* c) {
                                       Poly(c, {9, 1.5, 16, 5.5, 16, 12.5, 9, 16.5, 2, 12.5, 2, 5.5});
                                   },
                                   0x4a4e54, 1.1);
                               // The glow is painted over the core body, then a white centre over
                               // the glow.
                               Glow(cr, 9, 9, 5, hot, 1.0);
                               Fill(
                                   cr, [](cairo_t* c) { Ellipse(c, 9, 9, 2.2, 2.2); }, 0xffffff);
                               break;
                           default: // capacitor cell
                               Body(
                                   cr, [](cairo_t* c) { RoundRect(c, 4, 2, 10, 14, 2); }, 0x4a4e54, 1.1);
                               Bolt(cr, 9, 9, 0.55, hot);
                               break;
                           }
                       });
    Bevel(cel, 1.0f, 0.7f);
    return cel;
}

Raster MegaMeter()
{
    return Paint(88, 18,
                 [](cairo_t* cr)
                 {
                     // A grey gradient, lightest 30% of the way down; left colourless so the bar
                     // can tint it.
                     cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 18);
                     cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.75, 0.75);
                     cairo_pattern_add_color_stop_rgb(p, 0.3, 1, 1, 1);
                     cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.45, 0.45);
                     cairo_set_source(cr, p);
                     RoundRect(cr, 0, 2, 88, 14, 3);
                     cairo_fill(cr);
                     cairo_pattern_destroy(p);
                     // Ticks every 8 px from 8 to 80, ten in all, at 60% alpha.
                     for (int x = 8; x < 88; x += 8)
                     {
                         Line(cr, x, 3, x, 15, 0x505050, 1.0, 0.6);
                     }
                 });
}

Raster NukeIcon()
{
    Raster r = Paint(24, 24,
                     [](cairo_t* cr)
                     {
                         // A red disc holding a pale bomb, its tail block and a red band; bevelled
                         // but not hardened.
                         Body(
                             cr, [](cairo_t* c) { Ellipse(c, 12, 12, 10.5, 10.5); }, 0xc02018, 1.3);
                         Fill(
                             cr, [](cairo_t* c) { Ellipse(c, 13.5, 12, 5, 3.8); }, 0xf0e0c0);
                         Fill(
                             cr, [](cairo_t* c) { cairo_rectangle(c, 5, 9.5, 3.5, 5); }, 0xf0e0c0);
                         Fill(
                             cr, [](cairo_t* c) { cairo_rectangle(c, 12, 8.2, 1.4, 7.6); }, 0xc02018);
                     });
    Bevel(r, 1.2f, 0.7f);
    return r;
}

Raster StatusCovers()
{
    Raster r = Paint(236, 26,
                     [](cairo_t* cr)
                     {
                         // Neither bevelled nor hardened; the rivets at each end sit on the
                         // frame's vertical centre, row 13.
                         Body(
                             cr, [](cairo_t* c) { RoundRect(c, 1, 1, 234, 24, 4); }, 0x3a4034, 1.4, 0x101210,
                             0.3f, 0.45f);
                         Fill(
                             cr, [](cairo_t* c) { RoundRect(c, 6, 5, 224, 16, 2); }, 0x14180f);
                         Rivets(cr, {{4.5, 13}, {231.5, 13}}, 1.3, 0x6a7060);
                     });
    return r;
}

Raster MileMarker()
{
    Raster r =
        Paint(64, 84,
              [](cairo_t* cr)
              {
                  // Post.
                  Tube(
                      cr, [](cairo_t* c) { cairo_rectangle(c, 29, 50, 6, 34); }, 0x8a8e90, 1.0);
                  // Board: green road sign with a white rim; the digit goes at (10, 22).
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 3, 4, 58, 50, 5); }, 0x1e6a3a, 1.5, kInk, 0.2f, 0.3f);
                  // A white rim inset 3 px inside the board's edge.
                  Stroke(
                      cr, [](cairo_t* c) { RoundRect(c, 6, 7, 52, 44, 3); }, 0xf0f0e8, 1.5);
                  // "MILES" is centred on the board, while "TO GO" is centred at x 46, which keeps
                  // the left of the lower line free for the digit cel placed at (10, 22).
                  Text(cr, "MILES", 32, 18, 8, 0xf0f0e8);
                  Text(cr, "TO GO", 46, 40, 6.5, 0xf0f0e8);
                  Rivets(cr, {{10, 10}, {54, 10}}, 0.9, 0x8a8e90);
              });
    Bevel(r, 1.2f, 0.6f);
    return r;
}

Raster MileDigit(int digit)
{
    // The digit is centred at x 12 with its baseline at row 21 of a 24 x 24 cel; the sheet holds
    // digits 0 to 4.
    return Paint(24, 24, [&](cairo_t* cr) { Text(cr, std::to_string(digit), 12, 21, 22, 0xf0f0e8); });
}

Raster GasStation()
{
    Raster r =
        Paint(230, 110,
              [](cairo_t* cr)
              {
                  // Shop building behind, the canopy over the pumps in front.
                  Body(
                      cr, [](cairo_t* c) { cairo_rectangle(c, 120, 40, 104, 70); }, 0xd8cfb0, 1.4);
                  Glass(
                      cr, [](cairo_t* c) { cairo_rectangle(c, 132, 56, 40, 26); }, 0x4a7a98);
                  Body(
                      cr, [](cairo_t* c) { cairo_rectangle(c, 182, 56, 26, 54); }, 0x7a5a3a, 1.2);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 204, 84, 1.5, 1.5); }, 0xe0c040);
                  // A red strip over the top 6 rows of the shop front.
                  Fill(
                      cr, [](cairo_t* c) { cairo_rectangle(c, 120, 40, 104, 6); }, 0xc02820);
                  // Canopy roof with its sign board (the battle writes the name at row 20).
                  Body(
                      cr, [](cairo_t* c) { cairo_rectangle(c, 6, 32, 212, 12); }, 0xe8e4d8, 1.4);
                  Fill(
                      cr, [](cairo_t* c) { cairo_rectangle(c, 6, 40, 212, 4); }, 0xc02820);
                  // The sign board rises above the canopy roof, from row 4 to 34; its inner rim is
                  // stroked at 80% alpha.
                  Body(
                      cr, [](cairo_t* c) { RoundRect(c, 32, 4, 166, 30, 3); }, 0x1a3a6a, 1.6);
                  Stroke(
                      cr, [](cairo_t* c) { RoundRect(c, 36, 8, 158, 22, 2); }, 0xe8e4d8, 1.2, 0.8);
                  // Canopy posts.
                  for (double x : {22.0, 110.0, 200.0})
                  {
                      // The posts run from the canopy's bottom edge at row 44 to the bottom of the
                      // picture.
                      Tube(
                          cr, [&](cairo_t* c) { cairo_rectangle(c, x - 2.5, 44, 5, 66); }, 0xb0b4b8, 1.0);
                  }
                  // Lights under the canopy.
                  for (double x : {50.0, 90.0, 130.0, 170.0})
                  {
                      // Lights just below the canopy's bottom edge at row 44.
                      Glow(cr, x, 46, 8, 0xfff0c0, 0.7);
                  }
              });
    Bevel(r, 1.5f, 0.7f);
    return r;
}

Raster GasSign()
{
    Raster r = Paint(60, 220,
                     [](cairo_t* cr)
                     {
                         // The pole runs from row 60 to the bottom row; the board painted after it
                         // covers its top.
                         Tube(
                             cr, [](cairo_t* c) { cairo_rectangle(c, 27, 60, 6, 160); }, 0x9a9ea2, 1.0);
                         Body(
                             cr, [](cairo_t* c) { RoundRect(c, 4, 2, 52, 62, 4); }, 0xc02820, 1.6);
                         // A pale panel for the word and, below it, a dark panel for the price
                         // figures.
                         Fill(
                             cr, [](cairo_t* c) { RoundRect(c, 8, 6, 44, 22, 2); }, 0xf0ead8);
                         Text(cr, "GAS", 30, 24, 17, 0xc02820);
                         Fill(
                             cr, [](cairo_t* c) { RoundRect(c, 8, 32, 44, 28, 2); }, 0x141414);
                         Text(cr, "9.99", 30, 51, 13, 0xffc040);
                     });
    Bevel(r, 1.5f, 0.7f);
    return r;
}

Raster GasPump()
{
    Raster r = Paint(24, 40,
                     [](cairo_t* cr)
                     {
                         Body(
                             cr, [](cairo_t* c) { RoundRect(c, 3, 4, 16, 32, 2.5); }, 0xc02820, 1.3);
                         Fill(
                             cr, [](cairo_t* c) { RoundRect(c, 6, 8, 10, 7, 1); }, 0x101418);
                         Fill(
                             cr, [](cairo_t* c) { cairo_rectangle(c, 7, 10, 8, 2); }, 0x60ff80);
                         Body(
                             cr, [](cairo_t* c) { cairo_rectangle(c, 2, 35, 19, 4); }, 0x6a6e72,
                             1.0); // the plinth on the ground
                         // Two line segments form the hose down the pump's right side; the nozzle
                         // holder is drawn last over its upper end.
                         Line(cr, 19, 16, 22, 18, 0x1a1a1a, 1.6);
                         Line(cr, 22, 18, 22, 30, 0x1a1a1a, 1.6);
                         Fill(
                             cr, [](cairo_t* c) { RoundRect(c, 19, 13, 3, 6, 1); }, 0x2a2a2a);
                     });
    Bevel(r, 1.2f, 0.7f);
    return r;
}

// The full moon (80 x 80) over the night landscapes: a disc of radius 32 lit from the top left,
// soft-edged seas, a few craters with their rims lit on the far side, and a pale glow that
// fades smoothly from the disc's own brightness, so no dark ring parts disc and glow. Every
// pixel averages 4 x 4 samples: the rim is smooth at any position on screen.
Raster Moon()
{
    constexpr int kSize = 80;
    constexpr float kRadius = 32.0f;
    constexpr int kSub = 4;
    // The noise fields and the crater generator use constant seeds.
    const Noise seas(125);
    const Noise grain(126);
    struct Crater
    {
        float x, y, r;
    };
    std::vector<Crater> craters;
    Rng rng(127);
    for (int i = 0; i < 9; ++i)
    {
        const double a = rng.Range(0, 2 * kPi);
        // The square root of a uniform value spreads the craters evenly over the area of a disc of
        // 0.8 radii instead of bunching them at the centre; crater radii are 0.05 to 0.13 of the
        // moon's radius.
        const double d = std::sqrt(rng.Real()) * 0.8;
        craters.push_back({static_cast<float>(std::cos(a) * d), static_cast<float>(std::sin(a) * d),
                           static_cast<float>(rng.Range(0.05, 0.13))});
    }
    Raster r(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            float pr = 0, pg = 0, pb = 0, pa = 0;
            for (int sy = 0; sy < kSub; ++sy)
            {
                for (int sx = 0; sx < kSub; ++sx)
                {
                    // Samples sit at subpixel centres, measured from the picture's centre in units
                    // of the radius, so d = 1 is the rim.
                    const float dx = (x + (sx + 0.5f) / kSub - kSize / 2.0f) / kRadius;
                    const float dy = (y + (sy + 0.5f) / kSub - kSize / 2.0f) / kRadius;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    if (d > 1.0f)
                    {
                        // Glow: starts at a third of the disc's light and fades out by 1.22 radii.
                        const float t = std::clamp((d - 1.0f) / 0.22f, 0.0f, 1.0f);
                        const float a = 0.32f * (1 - t) * (1 - t);
                        pr += 0.86f * a;
                        pg += 0.9f * a;
                        pb += 1.0f * a;
                        pa += a;
                        continue;
                    }
                    // z is the height of a unit sphere above this point, the normal's third
                    // component.
                    const float z = std::sqrt(std::max(0.0f, 1 - d * d));
                    // Mild limb darkening: the rim stays brighter than the glow beside it.
                    const float lambert = std::max(0.0f, -dx * 0.45f - dy * 0.55f + z * 0.7f);
                    // The light comes from up and left and towards the viewer; the min and the
                    // 0.78 floor keep v between 0.78 and 1.
                    float v = 0.78f + 0.22f * std::min(1.0f, lambert);
                    const float n = seas.Fractal(dx * 3.2f + 5, dy * 3.2f + 5, 4);
                    // Noise above 0.5 turns into sea over a band of 0.1; the smoothstep s * s * (3
                    // - 2 s) softens the shore before darkening by at most 20%.
                    const float sea = std::clamp((n - 0.5f) / 0.1f, 0.0f, 1.0f);
                    v *= 1.0f - 0.2f * sea * sea * (3 - 2 * sea);
                    // Fine grain varies the brightness by a few percent.
                    v *= 0.94f + 0.06f * grain.Fractal(dx * 14 + 9, dy * 14 + 9, 2);
                    for (const Crater& c : craters)
                    {
                        // Coordinates are taken in crater radii, so cd < 1 is inside the crater.
                        const float cx = (dx - c.x) / c.r;
                        const float cy = (dy - c.y) / c.r;
                        const float cd = std::sqrt(cx * cx + cy * cy);
                        if (cd < 1.0f)
                        {
                            // cx + cy is negative towards the top left, so the floor is darker on
                            // that side.
                            v *= 0.9f + 0.06f * (cx + cy); // floor shaded on the lit side
                        }
                        else if (cd < 1.35f)
                        {
                            // The rim band from 1 to 1.35 crater radii brightens only where cx +
                            // cy > 0, the bottom right, fading to nothing at its outer edge.
                            v *= 1.0f + 0.08f * std::max(0.0f, cx + cy) * (1.35f - cd) / 0.35f; // lit far rim
                        }
                    }
                    v = std::clamp(v, 0.0f, 1.0f);
                    pr += v * 0.97f;
                    pg += v * 0.96f;
                    pb += v * 0.9f;
                    // Disc samples are fully opaque, so their colour is premultiplied by 1.
                    pa += 1.0f;
                }
            }
            // Averages the 16 samples; pa becomes the covered fraction, so a rim pixel half inside
            // the disc gets alpha near 0.5 plus the glow's share.
            const float k = 1.0f / (kSub * kSub);
            Raster::Px& px = r.At(x, y);
            px = {pr * k, pg * k, pb * k, pa * k};
        }
    }
    return r;
}

// Runs during static initialisation, registering each picture name with the function that builds
// it; the sheet makers pass only the column to their cel function and ignore the row.
const bool registered = []
{
    RegisterPictures({
        {"powerups", [] { return Cels(12, 1, 32, 32, [](int c, int) { return PowerUp(c); }); }},
        {"crates", [] { return Cels(4, 1, 28, 28, [](int c, int) { return PartCrate(c); }); }},
        {"megalaser", [] { return Cels(4, 1, 18, 18, [](int c, int) { return MegaPart(c); }); }},
        {"megameter", MegaMeter},
        {"nukeicon", NukeIcon},
        {"statuscovers", StatusCovers},
        {"milemarker", MileMarker},
        {"miletext", [] { return Cels(5, 1, 24, 24, [](int c, int) { return MileDigit(c); }); }},
        {"gasstation", GasStation},
        {"gassign", GasSign},
        {"gaspump", GasPump},
        {"moon", Moon},
    });
    // The stored value only serves to make the registration run.
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
