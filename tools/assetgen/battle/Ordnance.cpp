// Enemy bombs, rockets and missiles, and the player's missiles and rockets. Every rotating sheet
// follows the direction rule in Angles.h for its kind; all are collision sprites, so edges are
// hard and flames are kept short.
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

using Draw = std::function<void(cairo_t*)>;

// How far from the origin a drawing reaches in any direction: the farthest pixel that would
// be seen at a cel border (alpha 40 of 255 and more), rendered unturned on a large canvas.
double Reach(const Draw& draw, int size)
{
    // The canvas is three times the probe size, so a drawing centred on it has 1.5 sizes of room
    // each way before it is clipped and under-measured; for size 24 the canvas is 72 x 72 with its
    // centre at 36.
    const int canvas = size * 3;
    const Raster probe = Paint(canvas, canvas,
                               [&](cairo_t* cr)
                               {
                                   // The origin goes to the canvas centre, the same point Turned
                                   // rotates about, so the distances measured below are from the
                                   // drawing's own origin.
                                   cairo_translate(cr, canvas / 2.0, canvas / 2.0);
                                   draw(cr);
                               });
    // Starting at zero means a drawing with no pixel at or above the threshold reports a reach of
    // 0, and Turned then leaves its fit at 1.
    double reach = 0.0;
    for (int y = 0; y < canvas; ++y)
        for (int x = 0; x < canvas; ++x)
            if (probe.At(x, y).a >= 40.0f / 255.0f)
                reach = std::max(reach, std::hypot(x + 0.5 - canvas / 2.0, y + 0.5 - canvas / 2.0));
    return reach;
}

// Renders a picture drawn pointing along +x about the origin, turned by degrees, into a w x h
// cel centred on the origin, then lit and hardened. A picture that could touch the cel's edge
// at some angle is drawn a little smaller, the same at every angle, so that no column of a
// turning sheet is cut off.
Raster Turned(int w, int h, double degrees, const Draw& draw, bool hard = true)
{
    // Half the shorter side, less one pixel; a 24 x 24 cel gives room 11.
    const double room = std::min(w, h) / 2.0 - 1.0; // the bevel may spread a pixel
    // Reach is given the drawing but not the angle, so every column of a sheet gets the same fit
    // and the sheet keeps one scale while it turns.
    const double reach = Reach(draw, std::max(w, h));
    // The picture is only ever shrunk, never enlarged: a reach of 12.5 in a 24 cel gives fit 11 /
    // 12.5 = 0.88, and a reach of 10 keeps fit 1.
    const double fit = reach > room ? room / reach : 1.0;
    Raster cel = Paint(w, h,
                       [&](cairo_t* cr)
                       {
                           cairo_translate(cr, w / 2.0, h / 2.0);
                           // The turn comes after the move to the cel centre, so the picture spins
                           // about its own origin. The scale is uniform, so applying it after the
                           // turn gives the same shape as applying it before.
                           cairo_rotate(cr, Rad(degrees));
                           cairo_scale(cr, fit, fit);
                           draw(cr);
                       });
    // Bevel runs on the finished cel; the one pixel kept back in room is for this. No call in this
    // file passes false for hard, so every turned sheet is also hardened.
    Bevel(cel, 1.2f, 0.8f);
    if (hard)
    {
        Harden(cel);
    }
    return cel;
}

// A finned bomb lying along x, nose at +x. length and radius in pixels.
void BombShape(cairo_t* cr, double length, double radius, uint32_t body, uint32_t band, uint32_t fins)
{
    // Tail and nose are measured from the origin, so the bomb is centred on the point Turned
    // rotates about. The fins still reach one pixel behind the tail and 1.25 radii out to each
    // side.
    const double tail = -length / 2;
    const double nose = length / 2;
    // Tail fins.
    Body(
        cr,
        [&](cairo_t* c) {
            // Each fin is a swept quad. It leaves the body on the axis at tail + 5, runs back to
            // tail - 1 at 1.25 radii, comes forward along its trailing edge, and returns to one
            // pixel off the axis at tail + 7. The fin on the other side repeats it with y negated.
            Poly(c, {tail + 5, 0, tail - 1, -radius * 1.25, tail + 1.5, -radius * 1.25, tail + 7, -1});
        },
        fins, 0.9);
    Body(
        cr,
        [&](cairo_t* c) {
            Poly(c, {tail + 5, 0, tail - 1, radius * 1.25, tail + 1.5, radius * 1.25, tail + 7, 1});
        },
        fins, 0.9);
    // Body: a teardrop.
    Body(
        cr,
        [&](cairo_t* c)
        {
            // The teardrop starts 0.45 radii off the axis at tail + 3, bulges to control points at
            // 1.05 radii and meets on the axis at the nose. Closing the path draws a flat base
            // across the narrow tail, where the fins overlap it.
            cairo_move_to(c, tail + 3, -radius * 0.45);
            cairo_curve_to(c, tail + length * 0.35, -radius * 1.05, nose - radius * 0.2, -radius * 1.05, nose,
                           0);
            cairo_curve_to(c, nose - radius * 0.2, radius * 1.05, tail + length * 0.35, radius * 1.05,
                           tail + 3, radius * 0.45);
            cairo_close_path(c);
        },
        body, 1.1);
    // The band is 2.2 pixels wide, just behind the origin. At 1.9 radii tall it stays inside the
    // body's widest part.
    Fill(
        cr, [&](cairo_t* c) { cairo_rectangle(c, -1.5, -radius * 0.95, 2.2, radius * 1.9); }, band);
    // A thin line in a tone of the body colour runs along the upper flank from tail + 6 to three
    // pixels short of the nose.
    Line(cr, tail + 6, -radius * 0.5, nose - 3, -radius * 0.55, Tone(body, 0.5f), 0.8, 0.7);
}

// The nose sits at 8.5 and the fin tips at -9.5 and about 5.25 to each side, all under the room of
// 11 in a 24 cel, unless outlines or soft edges push the measured reach over it.
Raster DumbBomb(int c)
{
    return Turned(24, 24, angles::Bomb(c),
                  [](cairo_t* cr) { BombShape(cr, 17, 4.2, 0x5e6650, 0xd8c040, 0x454a3a); });
}

Raster IronBomb(int c)
{
    return Turned(28, 28, angles::Bomb(c),
                  [](cairo_t* cr) { BombShape(cr, 22, 5.2, 0x3e4248, 0xe0b020, 0x2c2f34); });
}

// Fins and band come from BombShape; the two dark bands added here are drawn on top of it.
Raster FragBomb(int c)
{
    return Turned(24, 24, angles::Bomb(c),
                  [](cairo_t* cr)
                  {
                      BombShape(cr, 18, 4.6, 0x7a3a2a, 0xf0e0c0, 0x4a2a20);
                      // The bands at x = -4 and x = 3 span 4.2 pixels to each side, a little less
                      // than this body's largest half-height of 4.6 x 1.05, about 4.8.
                      for (double x : {-4.0, 3.0})
                      {
                          Line(cr, x, -4.2, x, 4.2, 0x2a1a10, 0.8);
                      }
                  });
}

Raster Fatboy(int c)
{
    // In a 48 cel the room is 23, and the box tail reaches back to x = -21.
    return Turned(48, 48, angles::Bomb(c),
                  [](cairo_t* cr)
                  {
                      // Box tail, round belly, yellow with black stripes and a trefoil-free warning disc.
                      Body(
                          cr, [](cairo_t* c2) { RoundRect(c2, -21, -9, 9, 18, 1.5); }, 0x3a3a36, 1.2);
                      // Two diagonals from the tail corners to the belly's rear point give the box
                      // tail its braces.
                      Line(cr, -21, -9, -14, 0, 0x55554e, 1.0);
                      Line(cr, -21, 9, -14, 0, 0x55554e, 1.0);
                      Body(
                          cr,
                          [](cairo_t* c2)
                          {
                              cairo_move_to(c2, -15, -6);
                              cairo_curve_to(c2, -8, -15, 14, -15, 19, 0);
                              cairo_curve_to(c2, 14, 15, -8, 15, -15, 6);
                              cairo_close_path(c2);
                          },
                          0xd8b428, 1.4);
                      // For each stripe the belly path is rebuilt and used as a clip, so the
                      // 30-pixel-tall rectangle only shows inside the belly. save and restore
                      // bound the clip so later fills are not cut. The path must stay identical to
                      // the one drawn above, or the stripes will spill past the edge.
                      for (double x : {-6.0, 2.0})
                      {
                          cairo_save(cr);
                          // Clears any path left over from earlier drawing before the clip path is
                          // built.
                          cairo_new_path(cr);
                          cairo_move_to(cr, -15, -6);
                          cairo_curve_to(cr, -8, -15, 14, -15, 19, 0);
                          cairo_curve_to(cr, 14, 15, -8, 15, -15, 6);
                          cairo_close_path(cr);
                          cairo_clip(cr);
                          Fill(
                              cr, [&](cairo_t* c2) { cairo_rectangle(c2, x, -15, 3, 30); }, 0x1a1a18);
                          cairo_restore(cr);
                      }
                      // The black disc is drawn first and the smaller red disc over it, both
                      // centred near the nose at x = 11.
                      Fill(
                          cr, [](cairo_t* c2) { Ellipse(c2, 11, 0, 3.2, 3.2); }, 0x1a1a18);
                      Fill(
                          cr, [](cairo_t* c2) { Ellipse(c2, 11, 0, 1.6, 1.6); }, 0xd84020);
                      // The four rivets take the belly colour, so they show mainly through the
                      // bevel.
                      Rivets(cr, {{-10, -8}, {-10, 8}, {8, -10}, {8, 10}}, 0.8, 0xd8b428);
                  });
}

Raster GuidedBomb(int c)
{
    // This uses its own angle rule, and its sheet has 21 columns where the plain bombs have 10.
    return Turned(24, 24, angles::GuidedBomb(c),
                  [](cairo_t* cr)
                  {
                      BombShape(cr, 18, 3.8, 0x6c7074, 0x40a0e0, 0x4a4e52);
                      // Canards and seeker.
                      Body(
                          cr,
                          [](cairo_t* c2) {
                              // The canards sit between x = 2 and 7, just behind the nose at 9,
                              // and reach 6 pixels out, past this body's half-height of about 4.
                              Poly(c2, {4, -3, 2, -6, 5, -6, 7, -3});
                          },
                          0x4a4e52, 0.8);
                      Body(
                          cr,
                          [](cairo_t* c2) {
                              Poly(c2, {4, 3, 2, 6, 5, 6, 7, 3});
                          },
                          0x4a4e52, 0.8);
                      // The seeker glass is centred at 8.2, so it caps the nose.
                      Glass(
                          cr, [](cairo_t* c2) { Ellipse(c2, 8.2, 0, 1.8, 1.6); }, 0x60c0ff, 0.6);
                  });
}

// Rocket lying along x, nose at +x, with a short exhaust flame.
void RocketShape(cairo_t* cr, double length, double radius, uint32_t body, uint32_t nose, bool flame)
{
    // The exhaust flame reaches 2.6 radii behind the tail. For a Hellfire (length 14, radius 2.2)
    // that puts its tip near -12.7, past the room of 11, so Turned scales the whole rocket by
    // about 0.87.
    const double tail = -length / 2;
    if (flame)
    {
        Fill(
            cr,
            [&](cairo_t* c) {
                // The outer flame is 0.7 radii wide at its base. The inner one, 0.4 radii wide and
                // 1.4 radii long, is drawn over it to make a brighter core.
                Poly(c, {tail, -radius * 0.7, tail - radius * 2.6, 0, tail, radius * 0.7});
            },
            0xffa030, 0.95);
        Fill(
            cr,
            [&](cairo_t* c) {
                Poly(c, {tail, -radius * 0.4, tail - radius * 1.4, 0, tail, radius * 0.4});
            },
            0xfff0b0);
    }
    // The fins reach 1.9 radii out and one pixel behind the tail. They are painted before the
    // tube, so the tube covers their roots.
    Body(
        cr,
        [&](cairo_t* c) {
            Poly(c, {tail + 1, 0, tail - 1, -radius * 1.9, tail + 4, -radius * 1.9, tail + 6, 0});
        },
        Tone(body, -0.3f), 0.8);
    Body(
        cr,
        [&](cairo_t* c) {
            Poly(c, {tail + 1, 0, tail - 1, radius * 1.9, tail + 4, radius * 1.9, tail + 6, 0});
        },
        Tone(body, -0.3f), 0.8);
    // The tube ends at length/2 - 2.2 radii. The nose cone starts 0.2 radii further back, so the
    // two overlap and no gap opens between them.
    Tube(
        cr, [&](cairo_t* c) { RoundRect(c, tail, -radius, length - radius * 2.2, radius * 2, radius * 0.4); },
        body, 0.9);
    Body(
        cr,
        [&](cairo_t* c)
        {
            const double x0 = length / 2 - radius * 2.4;
            Poly(c, {x0, -radius, length / 2, 0, x0, radius});
        },
        nose, 0.9);
}

Raster Hellfire(int c)
{
    return Turned(24, 24, angles::Hellfire(c),
                  [](cairo_t* cr) { RocketShape(cr, 14, 2.2, 0x5c6066, 0xc03020, true); });
}

// It shares the Hellfire angle rule but is registered with 20 columns, not 21.
Raster HeadMissile(int c)
{
    return Turned(28, 28, angles::Hellfire(c),
                  [](cairo_t* cr)
                  {
                      RocketShape(cr, 18, 3.0, 0x8a2020, 0x2a2a2a, true);
                      // The yellow band is 6 pixels tall, the same as the tube's diameter at
                      // radius 3.0.
                      Fill(
                          cr, [](cairo_t* c2) { cairo_rectangle(c2, -1, -3, 2, 6); }, 0xe0d040);
                  });
}

Raster PlayerMissile(int c)
{
    return Turned(24, 24, angles::Missile(c),
                  [](cairo_t* cr)
                  {
                      RocketShape(cr, 15, 2.2, 0xe4e6e0, 0x3070c0, true);
                      // The blue band is 4.4 pixels tall, the full tube diameter at radius 2.2,
                      // and sits just behind the centre.
                      Fill(
                          cr, [](cairo_t* c2) { cairo_rectangle(c2, -3, -2.2, 1.6, 4.4); }, 0x3070c0);
                  });
}

Raster PlayerRocket(int c)
{
    // The player's rocket turns by the gun's angle rule.
    return Turned(24, 24, angles::Gun(c),
                  [](cairo_t* cr) { RocketShape(cr, 12, 1.8, 0x7a8432, 0xe0c030, true); });
}

// The grenade is built by hand rather than with RocketShape. Drawing order matters: flame, then
// shaft, then warhead, then fins, so each later part covers the one before.
Raster Grenade(int c)
{
    return Turned(20, 20, angles::Grenade(c),
                  [](cairo_t* cr)
                  {
                      Fill(
                          cr,
                          [](cairo_t* c2) {
                              // The flame runs from x = -5 back to -9, and the shaft line starts
                              // at -6, so the shaft hides the flame's root.
                              Poly(c2, {-5, -1.2, -9, 0, -5, 1.2});
                          },
                          0xffb040);
                      Line(cr, -6, 0, 1, 0, 0x4a4a3a, 1.6);
                      Body(
                          cr,
                          [](cairo_t* c2)
                          {
                              cairo_move_to(c2, 0, -2.8);
                              cairo_curve_to(c2, 4, -3.4, 7.5, -1.5, 8, 0);
                              cairo_curve_to(c2, 7.5, 1.5, 4, 3.4, 0, 2.8);
                              cairo_close_path(c2);
                          },
                          0x6a6a3a, 0.9);
                      Body(
                          cr,
                          [](cairo_t* c2) {
                              Poly(c2, {-5, 0, -6.5, -2.6, -4, -2.6, -3, 0});
                          },
                          0x3a3a2a, 0.7);
                      Body(
                          cr,
                          [](cairo_t* c2) {
                              Poly(c2, {-5, 0, -6.5, 2.6, -4, 2.6, -3, 0});
                          },
                          0x3a3a2a, 0.7);
                  });
}

// Rough rocks: the same seed per column gives each its own shape, lit from the top left.
Raster Boulder(int c)
{
    // The column seeds the generator, so each column gives a different rock but the same rock on
    // every run. Values are drawn in a fixed order: 11 radii, then 16 crack values. Changing
    // either count changes every shape after it.
    Rng rng(static_cast<uint64_t>(500 + c));
    Raster cel = Paint(32, 32,
                       [&](cairo_t* cr)
                       {
                           std::vector<std::pair<double, double>> pts;
                           const int n = 11;
                           for (int i = 0; i < n; ++i)
                           {
                               const double a = i * 2 * kPi / n;
                               // Radii from 10 to 14 around the centre at 16 leave at least two
                               // pixels of margin in the 32 cel.
                               const double r = rng.Range(10, 14);
                               pts.push_back({16 + std::cos(a) * r, 16 + std::sin(a) * r});
                           }
                           Body(
                               cr, [&](cairo_t* c2) { PolyV(c2, pts); }, 0x7a6a58, 1.3);
                           for (int i = 0; i < 4; ++i)
                           {
                               // Each crack starts within 7 pixels of the centre and runs up to 5
                               // more, so it stays within 12 of the centre.
                               const double x = 16 + rng.Range(-7, 7);
                               const double y = 16 + rng.Range(-7, 7);
                               Line(cr, x, y, x + rng.Range(-5, 5), y + rng.Range(-5, 5), 0x3e342a, 1.0, 0.8);
                           }
                       });
    // This bevel is stronger than the one on the turned sheets. Grime uses its own seed, 600 + c,
    // so its pattern varies per column apart from the outline.
    Bevel(cel, 3.0f, 1.6f);
    Grime(cel, 600 + static_cast<uint64_t>(c), 3.0f, 0.25f);
    Harden(cel);
    return cel;
}

Raster AirMine(int c)
{
    Raster cel =
        Paint(28, 28,
              [&](cairo_t* cr)
              {
                  // Spikes turn slowly; the lamp blinks.
                  for (int i = 0; i < 8; ++i)
                  {
                      // Eight spikes 45 degrees apart turn by pi/20 per column. After five columns
                      // they have turned pi/4, one spike spacing, so column 5 would look the same
                      // as column 0.
                      const double a = i * kPi / 4 + c * kPi / 20;
                      // A spike tip at radius 10.5, plus its 1.5 ball, reaches 12 from the centre
                      // and stays inside the 14 half-width.
                      const double x = 14 + std::cos(a) * 10.5;
                      const double y = 14 + std::sin(a) * 10.5;
                      Line(cr, 14, 14, x, y, 0x3a3c40, 2.2);
                      Fill(
                          cr, [&](cairo_t* c2) { Ellipse(c2, x, y, 1.5, 1.5); }, 0x8a8c90);
                  }
                  Body(
                      cr, [](cairo_t* c2) { Ellipse(c2, 14, 14, 8, 8); }, 0x4a5058, 1.2);
                  Line(cr, 6.5, 14, 21.5, 14, 0x2a2c30, 1.0);
                  // Even columns are lit. Of the five registered columns, 0, 2 and 4 are lit and 1
                  // and 3 are dim.
                  const bool lit = c % 2 == 0;
                  Glow(cr, 14, 10, lit ? 5 : 2.5, 0xff2010, lit ? 1.0 : 0.5);
                  Fill(
                      cr, [](cairo_t* c2) { Ellipse(c2, 14, 10, 1.6, 1.6); }, lit ? 0xffd0c0 : 0x801010);
              });
    Bevel(cel, 1.2f, 0.8f);
    Harden(cel);
    return cel;
}

// Column 0 is the burning rock itself; later columns are the embers its trail leaves behind.
Raster Meteorite(int c)
{
    // t runs from 0 at column 0 to exactly 1 at column 9, the last of the ten registered columns.
    const double t = c / 9.0;
    Raster cel = Paint(32, 32,
                       [&](cairo_t* cr)
                       {
                           // The radius shrinks from 9.5 to 2.375, and the glow's strength falls
                           // from 0.9 to 0.36.
                           const double r = 9.5 * (1.0 - t * 0.75);
                           Glow(cr, 16, 16, r + 6, 0xff7020, 0.9 * (1.0 - t * 0.6));
                           if (c == 0)
                           {
                               // The fixed seed gives the rock the same outline on every run. Only
                               // column 0 draws it.
                               Rng rng(71);
                               std::vector<std::pair<double, double>> pts;
                               for (int i = 0; i < 9; ++i)
                               {
                                   const double a = i * 2 * kPi / 9;
                                   // Vertex radii lie between 0.8 and 1.05 of r, which roughens
                                   // the rock without losing its round shape.
                                   const double rr = rng.Range(r * 0.8, r * 1.05);
                                   pts.push_back({16 + std::cos(a) * rr, 16 + std::sin(a) * rr});
                               }
                               Body(
                                   cr, [&](cairo_t* c2) { PolyV(c2, pts); }, 0x5a3a28, 1.0);
                               // The hot spots are offset towards the lower right of the rock.
                               Fill(
                                   cr, [](cairo_t* c2) { Ellipse(c2, 19, 19, 5, 4); }, 0xffa040, 0.8);
                               Fill(
                                   cr, [](cairo_t* c2) { Ellipse(c2, 20, 20, 2.5, 2); }, 0xfff0a0);
                           }
                           else
                           {
                               // Each ember's colour is mixed from yellow towards red by t, and
                               // its opacity falls to 0.5. Column 9 is a dot of radius 1.425.
                               Fill(
                                   cr, [&](cairo_t* c2) { Ellipse(c2, 16, 16, r * 0.6, r * 0.6); },
                                   Mix(0xffe080, 0xa03010, t), 1.0 - t * 0.5);
                           }
                       });
    // Unlike the other sheets, the meteorite gets no Bevel; it is only hardened, with a parameter
    // of 0.25.
    Harden(cel, 0.25f);
    return cel;
}

Raster BurstRocket(int c)
{
    Raster cel = Paint(48, 20,
                       [&](cairo_t* cr)
                       {
                           // A fat drum rocket with a flickering motor; the band of lights chases round.
                           const double flick = 0.8 + 0.2 * std::sin(c * kPi / 2);
                           Fill(
                               cr,
                               [&](cairo_t* c2) {
                                   Poly(c2, {10, 5, 10 - 9 * flick, 10, 10, 15});
                               },
                               0xffa030);
                           Fill(
                               cr,
                               [&](cairo_t* c2) {
                                   Poly(c2, {10, 7.5, 10 - 5 * flick, 10, 10, 12.5});
                               },
                               0xfff0c0);
                           Body(
                               cr,
                               [](cairo_t* c2) {
                                   // The tail fins span x from 9 to 17 and y from 2 to 18, the
                                   // cel's full height less two pixels top and bottom.
                                   Poly(c2, {11, 10, 9, 2, 15, 2, 17, 10});
                               },
                               0x5a2a2a, 0.9);
                           Body(
                               cr,
                               [](cairo_t* c2) {
                                   Poly(c2, {11, 10, 9, 18, 15, 18, 17, 10});
                               },
                               0x5a2a2a, 0.9);
                           Tube(
                               cr, [](cairo_t* c2) { RoundRect(c2, 11, 4, 26, 12, 2.5); }, 0x8a3428, 1.1);
                           Body(
                               cr,
                               [](cairo_t* c2) {
                                   // The nose cone starts at x = 36, one pixel inside the drum's
                                   // end at 37, and tapers to its tip at 46.
                                   Poly(c2, {36, 4, 44, 7, 46, 10, 44, 13, 36, 16});
                               },
                               0x3a3a3a, 1.1);
                           for (int i = 0; i < 4; ++i)
                           {
                               // Exactly one of the four lights is on in each column. It steps
                               // from x = 17 at column 0 to 32, then 27, then 22, and repeats
                               // every four columns.
                               const bool on = (i + c) % 4 == 0;
                               Fill(
                                   cr, [&](cairo_t* c2) { Ellipse(c2, 17 + i * 5, 10, 1.4, 1.4); },
                                   on ? 0xfff060 : 0x602010);
                           }
                       });
    Bevel(cel, 1.2f, 0.8f);
    Harden(cel);
    return cel;
}

// The ballistic missile: row 1 rising (nose up, motor burning), row 0 falling (nose down).
Raster BigMissile(int c, int row)
{
    // Only row 1 rises; any other row draws the falling pose.
    const bool rising = row == 1;
    Raster cel =
        Paint(36, 110,
              [&](cairo_t* cr)
              {
                  // The origin goes to the cel centre, and a falling missile is turned by pi, so
                  // the whole nose-up drawing hangs upside down. The flame is drawn only when
                  // rising, so a falling missile has no motor.
                  cairo_translate(cr, 18, 55);
                  if (!rising)
                  {
                      cairo_rotate(cr, kPi);
                  }
                  // Drawn nose up; the column turns the roll stripes and flickers the motor.
                  if (rising)
                  {
                      // f goes through three flicker cycles over ten columns. The flame reaches at
                      // most y = 38 + 16 = 54, inside the cel's half-height of 55, as the nose tip
                      // at -54 also does.
                      const double f = 0.85 + 0.15 * std::sin(c * 2 * kPi / 10 * 3);
                      Fill(
                          cr,
                          [&](cairo_t* c2) {
                              Poly(c2, {-5, 38, 0, 38 + 16 * f, 5, 38});
                          },
                          0xffa030);
                      Fill(
                          cr,
                          [&](cairo_t* c2) {
                              Poly(c2, {-2.5, 38, 0, 38 + 9 * f, 2.5, 38});
                          },
                          0xfff0c0);
                  }
                  Body(
                      cr,
                      [](cairo_t* c2) {
                          Poly(c2, {-6, 26, -14, 38, -6, 36});
                      },
                      0x3a3e42, 1.0);
                  Body(
                      cr,
                      [](cairo_t* c2) {
                          Poly(c2, {6, 26, 14, 38, 6, 36});
                      },
                      0x3a3e42, 1.0);
                  // Clears any leftover path before the body rectangle is filled with the
                  // gradient.
                  cairo_new_path(cr);
                  cairo_rectangle(cr, -6.5, -32, 13, 70);
                  // A horizontal gradient across the 13-pixel body, with its bright stop at 0.3,
                  // gives the cylinder its rounded look. cairo keeps its own reference to the
                  // source, so destroying the pattern after the fill is correct.
                  cairo_pattern_t* p = cairo_pattern_create_linear(-6.5, 0, 6.5, 0);
                  cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.47, 0.45);
                  cairo_pattern_add_color_stop_rgb(p, 0.3, 0.92, 0.93, 0.9);
                  cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.31, 0.3);
                  cairo_set_source(cr, p);
                  cairo_fill(cr);
                  cairo_pattern_destroy(p);
                  // Roll stripes, moving with the column.
                  for (int i = 0; i < 4; ++i)
                  {
                      // The stripes are 16 apart and shift 1.6 pixels per column. The y < 34 test
                      // drops any stripe that would start within 4 pixels of the body's bottom at
                      // 38: at column 9 the fourth stripe would sit at 34.4 and is dropped.
                      const double y = -28 + i * 16 + (c % 10) * 1.6;
                      if (y < 34)
                      {
                          Fill(
                              cr, [&](cairo_t* c2) { cairo_rectangle(c2, -6.5, y, 13, 3); }, 0x1e2022, 0.9);
                      }
                  }
                  // The ogive nose runs from the top of the body at -32 to its tip at -54.
                  Body(
                      cr,
                      [](cairo_t* c2)
                      {
                          cairo_move_to(c2, -6.5, -32);
                          cairo_curve_to(c2, -6, -44, -2, -52, 0, -54);
                          cairo_curve_to(c2, 2, -52, 6, -44, 6.5, -32);
                          cairo_close_path(c2);
                      },
                      0xb0281c, 1.1);
                  // The body outline is stroked after the stripes, so the stripes do not cover its
                  // edge.
                  Stroke(
                      cr, [](cairo_t* c2) { cairo_rectangle(c2, -6.5, -32, 13, 70); }, kInk, 1.1);
                  Body(
                      cr,
                      [](cairo_t* c2) {
                          // A thin ventral fin runs down the centre line from 22 to the base at
                          // 38, over the body.
                          Poly(c2, {-1, 22, 0, 38, 1, 22});
                      },
                      0x3a3e42, 0.8);
              });
    Bevel(cel, 1.5f, 0.8f);
    Harden(cel);
    return cel;
}

// The lambda runs once, while this file's statics are initialized, and registers every sheet by
// name. Each entry builds its sheet only when called. The column count, row count and cel size
// passed here repeat the size each painting function uses, so change them together.
const bool registered = []
{
    RegisterPictures({
        {"dumbbomb", [] { return Cels(10, 1, 24, 24, [](int c, int) { return DumbBomb(c); }); }},
        {"ironbomb", [] { return Cels(10, 1, 28, 28, [](int c, int) { return IronBomb(c); }); }},
        {"fragbomb", [] { return Cels(10, 1, 24, 24, [](int c, int) { return FragBomb(c); }); }},
        {"fatboy", [] { return Cels(10, 1, 48, 48, [](int c, int) { return Fatboy(c); }); }},
        {"lgb", [] { return Cels(21, 1, 24, 24, [](int c, int) { return GuidedBomb(c); }); }},
        {"hellfire", [] { return Cels(21, 1, 24, 24, [](int c, int) { return Hellfire(c); }); }},
        {"headmissile", [] { return Cels(20, 1, 28, 28, [](int c, int) { return HeadMissile(c); }); }},
        {"missile", [] { return Cels(20, 1, 24, 24, [](int c, int) { return PlayerMissile(c); }); }},
        {"rocket", [] { return Cels(21, 1, 24, 24, [](int c, int) { return PlayerRocket(c); }); }},
        {"rpg", [] { return Cels(10, 1, 20, 20, [](int c, int) { return Grenade(c); }); }},
        {"boulder", [] { return Cels(5, 1, 32, 32, [](int c, int) { return Boulder(c); }); }},
        {"airmine", [] { return Cels(5, 1, 28, 28, [](int c, int) { return AirMine(c); }); }},
        {"meteorite", [] { return Cels(10, 1, 32, 32, [](int c, int) { return Meteorite(c); }); }},
        {"burstrocket", [] { return Cels(8, 1, 48, 20, [](int c, int) { return BurstRocket(c); }); }},
        {"bigmissile", [] { return Cels(10, 2, 36, 110, BigMissile); }},
    });
    // The value only exists so that the registering lambda is run.
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
