// Boss sheets II: the Ape, the Eye and the Head.
//
// Ape\ : "Ape" 9 x 1 (300 x 290 cels), facing right (the battle mirrors it when it faces left);
//   the feet stand on cel row 287, the body's mass is 20 pixels behind the cel centre (where the
//   battle puts its shadow). Columns: 0 standing on its knuckles, 1 reaching back for a rocket,
//   2 winding up, 3 rocket raised, 4 release (the hand at (x, y - 120)), 5 follow-through,
//   6 crouch, 7 leap, 8 falling. "shadow" (180 x 30).
// eye\ : "eye" 6 x 1 (100 x 100): the lid opening from closed (0) to open (5), drawn centred on
//   the body; "body" (150 x 150): the armoured shell, arm sockets towards the six hand anchors;
//   "arm" (18 x 18) one link of an arm; "hand" (52 x 52); "glow" (180 x 180, additive);
//   "handglow" (72 x 72, additive) for a charging hand; "bolt" (80 x 300, additive): the
//   lightning from a hand (top) to the ground (bottom), stretched to the distance.
// head\ : "head" (300 x 280), facing left (mirror it when it faces right); its missile launchers
//   are on the back of the head at (+76, -40) and (+104, -40), the bomb hatch under the chin at
//   (0, +128), the eyes at (-70, -30) and (-20, -30).
#include "tools/assetgen/battle/CraftKit.h"
#include "tools/assetgen/battle/Pictures.h"
#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Rng.h"

#include <array>
#include <cmath>

namespace assetgen
{
namespace battle
{
namespace
{

// Shared finishing pass for every armoured boss cel in this file. It bevels by the given amount,
// adds grime from the seed, runs Harden, and then traces the ink outline. Harden runs a second
// time on the inked raster, so the outline gets it as well. Each caller passes its own fixed seed.
// The eye pieces pass a smaller bevel to suit their smaller cels.
Raster FinishBeast(Raster cel, uint64_t seed, float bevel = 3.0f)
{
    Bevel(cel, bevel, 1.1f);
    Grime(cel, seed, 8.0f, 0.15f);
    Harden(cel, 0.35f);
    Raster out = Inked(cel, 1.5f, kInk, 0.9f);
    Harden(out, 0.35f);
    return out;
}

// A tapered limb between two joints, armoured, lit from the top left.
void Limb(cairo_t* cr, Pt a, Pt b, double ra, double rb, uint32_t base)
{
    // (nx, ny) is the unit normal of the segment a→b. With a = (0, 0) and b = (10, 0), it is (0,
    // 1). len is floored at 1, so joints that coincide do not divide by zero.
    const double dx = b.first - a.first;
    const double dy = b.second - a.second;
    const double len = std::max(1.0, std::hypot(dx, dy));
    const double nx = -dy / len;
    const double ny = dx / len;
    Body(
        cr,
        [&](cairo_t* c)
        {
            // The outline runs along the +normal edge from a (half-width ra) to b (half-width rb).
            // It then sweeps a half circle round b from the +normal angle by π to the −normal
            // side, comes back along the other edge, and closes with a half-circle cap round a.
            cairo_move_to(c, a.first + nx * ra, a.second + ny * ra);
            cairo_line_to(c, b.first + nx * rb, b.second + ny * rb);
            cairo_arc(c, b.first, b.second, rb, std::atan2(ny, nx), std::atan2(ny, nx) + kPi);
            cairo_line_to(c, a.first - nx * ra, a.second - ny * ra);
            cairo_arc(c, a.first, a.second, ra, std::atan2(-ny, -nx), std::atan2(-ny, -nx) + kPi);
            cairo_close_path(c);
        },
        base, 1.6);
    // Armour bands.
    for (double t : {0.35, 0.65})
    {
        // Bands sit at 35% and 65% of the way from a to b. Each spans 0.9 of the radius
        // interpolated at that point, so the band stays inside the limb's edge.
        const double x = a.first + dx * t;
        const double y = a.second + dy * t;
        const double r = ra + (rb - ra) * t;
        Line(cr, x + nx * r * 0.9, y + ny * r * 0.9, x - nx * r * 0.9, y - ny * r * 0.9, Tone(base, -0.35f),
             1.5, 0.9);
    }
}

// A ball joint of radius r, with a highlight dot of radius 0.3r shifted 0.3r up and left.
void Joint(cairo_t* cr, Pt p, double r, uint32_t base)
{
    Body(
        cr, [&](cairo_t* c) { Ellipse(c, p.first, p.second, r, r); }, base, 1.4);
    Fill(
        cr, [&](cairo_t* c) { Ellipse(c, p.first - r * 0.3, p.second - r * 0.3, r * 0.3, r * 0.3); },
        Tone(base, 0.4f));
}

void Fist(cairo_t* cr, Pt p, double s, uint32_t base, bool open, double fingers = -kPi / 2)
{
    if (open)
    {
        for (int i = 0; i < 3; ++i)
        {
            const double a = fingers + (i - 1) * 0.5;
            Limb(cr, p, {p.first + std::cos(a) * s * 1.4, p.second + std::sin(a) * s * 1.4}, s * 0.32,
                 s * 0.25, base);
        }
    }
    Body(
        cr, [&](cairo_t* c) { RoundRect(c, p.first - s, p.second - s * 0.85, s * 2, s * 1.7, s * 0.5); },
        base, 1.6);
    if (!open)
    {
        for (int i = 0; i < 3; ++i)
        {
            Line(cr, p.first - s * 0.6 + i * s * 0.6, p.second - s * 0.5, p.first - s * 0.6 + i * s * 0.6,
                 p.second + s * 0.5, Tone(base, -0.4f), 1.3);
        }
    }
}

// One frame of the Ape, in cel pixels with y pointing down. ApePoses fills it by aggregate
// initialisation, so each list there must follow this field order. Entries that stop before
// fingers keep the −π/2 default.
struct ApePose
{
    // Positive values move the hip and torso down. Negative values (the leap's −14) lift them.
    double drop; // torso lowered by this much
    double lean; // torso tilt (radians, forward positive)
    Pt nearShoulder, nearElbow, nearHand;
    Pt farElbow, farHand;
    Pt nearKnee, nearFoot, farKnee, farFoot;
    bool rocket; // holding a burst rocket in the near hand
    bool openHand;
    double fingers = -kPi / 2; // where the open hand's fingers point (screen angle)
};

// Built once on first call and shared afterwards. The index is the sheet column, so the order of
// the entries is the order of the nine animation columns described at the top of the file.
const std::array<ApePose, 9>& ApePoses()
{
    static const std::array<ApePose, 9> poses{{
        // 0 standing on its knuckles
        {0,
         0.25,
         {160, 112},
         {196, 180},
         {206, 268},
         {160, 178},
         {172, 270},
         {96, 236},
         {112, 282},
         {140, 238},
         {150, 282},
         false,
         false},
        // 1 reaching back over the shoulder
        {0,
         0.15,
         {156, 110},
         {126, 100},
         {96, 70},
         {160, 178},
         {172, 270},
         {96, 236},
         {112, 282},
         {140, 238},
         {150, 282},
         true,
         false},
        // 2 winding up
        {0,
         0.05,
         {154, 108},
         {120, 74},
         {110, 34},
         {162, 176},
         {178, 266},
         {96, 236},
         {112, 282},
         {140, 238},
         {150, 282},
         true,
         false},
        // 3 rocket raised high
        {0,
         0.0,
         {154, 106},
         {148, 62},
         {140, 26},
         {166, 174},
         {182, 262},
         {96, 236},
         {112, 282},
         {142, 238},
         {154, 282},
         true,
         false},
        // 4 release: the hand at the throwing point (cel 150, 25)
        {0,
         0.1,
         {156, 108},
         {170, 60},
         {150, 25},
         {166, 176},
         {182, 264},
         {96, 236},
         {112, 282},
         {142, 238},
         {156, 282},
         false,
         true,
         0.0}, // the fingers open forward: above the hand the cel has 25 rows only
        // 5 follow-through
        {0,
         0.35,
         {162, 114},
         {210, 130},
         {236, 176},
         {160, 180},
         {172, 268},
         {96, 236},
         {112, 282},
         {144, 236},
         {160, 282},
         false,
         true},
        // 6 crouch
        {24,
         0.45,
         {164, 136},
         {200, 196},
         {214, 272},
         {166, 200},
         {176, 274},
         {84, 258},
         {112, 283},
         {150, 256},
         {152, 283},
         false,
         false},
        // 7 leap: stretched out, arms flung up
        {-14,
         -0.1,
         {150, 96},
         {180, 70},
         {200, 46},
         {132, 60},
         {150, 34},
         {104, 236},
         {96, 282},
         {132, 240},
         {130, 284},
         false,
         true,
         -0.6},
        // 8 falling: arms up and out, legs tucked
        {-4,
         0.1,
         {154, 106},
         {196, 74},
         {224, 40},
         {120, 66},
         {92, 36},
         {124, 230},
         {104, 262},
         {150, 230},
         {136, 264},
         false,
         true},
    }};
    return poses;
}

// Draws column 0 to 8 of the Ape sheet. The column indexes ApePoses directly. The cel is drawn
// back to front: far leg, foot and arm in a darker tone, then the torso, the near leg, the head,
// and finally the near arm with its pauldron. Each later part overlaps the earlier ones.
Raster ApeCel(int column)
{
    const ApePose& p = ApePoses()[static_cast<size_t>(column)];
    Raster cel = Paint(
        300, 290,
        [&](cairo_t* cr)
        {
            const uint32_t metal = 0x4a4e54;
            const uint32_t far = 0x34373c;
            // The hips keep fixed x positions and follow drop vertically. The far shoulder is
            // derived from the near one: 26 px back and 4 px up. Pose 0's (160, 112) gives (134,
            // 108).
            const Pt hip{112, 200 + p.drop};
            const Pt farHip{134, 198 + p.drop};
            const Pt farShoulder{p.nearShoulder.first - 26, p.nearShoulder.second - 4};
            // Far limbs first, in shadow.
            Limb(cr, farHip, p.farKnee, 17, 13, far);
            Limb(cr, p.farKnee, p.farFoot, 13, 11, far);
            Body(
                cr, [&](cairo_t* c) { RoundRect(c, p.farFoot.first - 22, p.farFoot.second - 10, 40, 12, 4); },
                far, 1.4);
            Limb(cr, farShoulder, p.farElbow, 25, 19, far);
            Limb(cr, p.farElbow, p.farHand, 19, 16, far);
            Fist(cr, p.farHand, 20, far, false);
            // Torso: a hunched barrel, tilted forward by lean.
            cairo_save(cr);
            // The torso is drawn in local coordinates about (128, 160 + drop) and rotated by lean.
            // With y down, a positive cairo rotation turns clockwise, which tips the top of the
            // barrel towards +x, the way the Ape faces. The matching cairo_restore below returns
            // later parts to cel coordinates.
            cairo_translate(cr, 128, 160 + p.drop);
            cairo_rotate(cr, p.lean);
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(
                        c,
                        {{-40, -40}, {0, -62}, {42, -52}, {56, -20}, {40, 30}, {0, 48}, {-34, 36}, {-48, 0}});
                },
                metal, 2.0);
            // Chest plates with hazard paint and a reactor.
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{4, -40}, {38, -40}, {46, -12}, {30, 18}, {8, 10}});
                },
                0x5a5e64, 1.5);
            Glow(cr, 24, -8, 13, 0xff3010, 0.8);
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 24, -8, 6, 6); }, 0xff6a30, 1.2);
            // Four hazard stripes drawn as slanted parallelograms, each shifted 10 px along the
            // bottom of the torso.
            for (int i = 0; i < 4; ++i)
            {
                Fill(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {-30.0 + i * 10, 30, -24.0 + i * 10, 30, -30.0 + i * 10, 40, -36.0 + i * 10,
                                 40});
                    },
                    0xd0a020);
            }
            // Back spines and exhaust stacks.
            for (int i = 0; i < 4; ++i)
            {
                // Each spine sits 14 px further along the back and a little higher than the last.
                Body(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {-36.0 + i * 14, -44.0 - i * 4, -30.0 + i * 14, -66.0 - i * 3, -22.0 + i * 14,
                                 -48.0 - i * 4});
                    },
                    0x2e3034, 1.2);
            }
            cairo_restore(cr);
            // Near leg.
            Limb(cr, hip, p.nearKnee, 20, 15, metal);
            Joint(cr, p.nearKnee, 13, 0x5a5e64);
            Limb(cr, p.nearKnee, p.nearFoot, 15, 12, metal);
            Body(
                cr,
                [&](cairo_t* c) { RoundRect(c, p.nearFoot.first - 24, p.nearFoot.second - 11, 46, 14, 4); },
                0x3a3d42, 1.5);
            // Head: a heavy brow and a visor with red eyes, thrust forward.
            const Pt head{p.nearShoulder.first + 22, p.nearShoulder.second - 8};
            Body(
                cr,
                [&](cairo_t* c)
                {
                    SplineClosed(c, {{head.first - 22, head.second - 4},
                                     {head.first - 6, head.second - 26},
                                     {head.first + 22, head.second - 20},
                                     {head.first + 30, head.second + 2},
                                     {head.first + 20, head.second + 24},
                                     {head.first - 14, head.second + 22}});
                },
                0x55595f, 1.8);
            // The visor slot is drawn dark first. The red glow and the two eye dots then go on top
            // of it, with a mouth plate and four grille bars below.
            Fill(
                cr, [&](cairo_t* c) { RoundRect(c, head.first - 2, head.second - 12, 30, 10, 3); }, 0x120808);
            Glow(cr, head.first + 18, head.second - 7, 9, 0xff2010, 1.0);
            Fill(
                cr, [&](cairo_t* c) { Ellipse(c, head.first + 8, head.second - 7, 3.5, 2.5); }, 0xffa080);
            Fill(
                cr, [&](cairo_t* c) { Ellipse(c, head.first + 20, head.second - 7, 3.5, 2.5); }, 0xffa080);
            Fill(
                cr, [&](cairo_t* c) { RoundRect(c, head.first + 4, head.second + 6, 22, 8, 2); }, 0x2a2c30);
            for (int i = 0; i < 4; ++i)
            {
                Line(cr, head.first + 7 + i * 5, head.second + 6, head.first + 7 + i * 5, head.second + 14,
                     0x8a8e94, 1.2);
            }
            // Near arm: shoulder pauldron, upper arm, forearm, fist.
            Limb(cr, p.nearShoulder, p.nearElbow, 29, 21, metal);
            Joint(cr, p.nearElbow, 18, 0x5a5e64);
            Limb(cr, p.nearElbow, p.nearHand, 23, 19, metal);
            // Only poses 1 to 3 carry the rocket. It is drawn at the hand, turned −0.5 rad so its
            // nose rises forward. It goes down before the fist, so the fist covers the rocket's
            // middle as if gripping it.
            if (p.rocket)
            {
                cairo_save(cr);
                cairo_translate(cr, p.nearHand.first, p.nearHand.second);
                cairo_rotate(cr, -0.5);
                Tube(
                    cr, [](cairo_t* c) { RoundRect(c, -30, -9, 54, 18, 4); }, 0x8a3428, 1.4);
                Body(
                    cr,
                    [](cairo_t* c) {
                        Poly(c, {24, -9, 36, 0, 24, 9});
                    },
                    0x2a2a2a, 1.2);
                cairo_restore(cr);
            }
            // The near fist is 23 against the far fist's 20. Its open or closed state and finger
            // angle come from the pose.
            Fist(cr, p.nearHand, 23, 0x585c62, p.openHand, p.fingers);
            // The pauldron and emblem come last, so they cap the shoulder joint over the upper
            // arm.
            Body(
                cr,
                [&](cairo_t* c)
                {
                    SplineClosed(c, {{p.nearShoulder.first - 26, p.nearShoulder.second},
                                     {p.nearShoulder.first - 8, p.nearShoulder.second - 26},
                                     {p.nearShoulder.first + 20, p.nearShoulder.second - 18},
                                     {p.nearShoulder.first + 22, p.nearShoulder.second + 8},
                                     {p.nearShoulder.first, p.nearShoulder.second + 18}});
                },
                0xd0a020, 1.6);
            EnemyEmblem(cr, p.nearShoulder.first - 2, p.nearShoulder.second - 4, 8);
        });
    // All nine columns share seed 2401.
    return FinishBeast(std::move(cel), 2401);
}

Raster ApeShadow()
{
    // The shadow is a 14.5 px black glow scaled 6× across. That makes it about 87 px either side
    // of centre by 14.5 px tall, inside the 180 × 30 cel. It skips FinishBeast, so it gets no ink
    // outline.
    return Paint(180, 30,
                 [](cairo_t* cr)
                 {
                     cairo_save(cr);
                     cairo_translate(cr, 90, 15);
                     cairo_scale(cr, 6.0, 1.0);
                     Glow(cr, 0, 0, 14.5, 0x000000, 0.75);
                     cairo_restore(cr);
                 });
}

// ---- the eye ----

Raster EyeLid(int column)
{
    // open runs from 0 at column 0 to 1 at column 5.
    const double open = column / 5.0;
    Raster cel =
        Paint(100, 100,
              [&](cairo_t* cr)
              {
                  // Eyeball.
                  cairo_pattern_t* p = cairo_pattern_create_radial(42, 40, 4, 50, 50, 44);
                  // The gradient runs from a small circle offset up and left at (42, 40) out to
                  // the full eyeball, which gives an off-centre highlight. The pattern is
                  // destroyed right after the fill, because the fill has already used it.
                  cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.98, 0.92);
                  cairo_pattern_add_color_stop_rgb(p, 0.7, 0.85, 0.78, 0.7);
                  cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.3, 0.28);
                  cairo_set_source(cr, p);
                  Ellipse(cr, 50, 50, 44, 44);
                  cairo_fill(cr);
                  cairo_pattern_destroy(p);
                  // Veins.
                  Rng rng(2501);
                  for (int i = 0; i < 10; ++i)
                  {
                      // Each vein runs inwards from the rim at radius 42 to radius 28, with its
                      // inner end turned 0.2 rad from its outer end.
                      const double a = rng.Range(0, 2 * kPi);
                      Line(cr, 50 + std::cos(a) * 42, 50 + std::sin(a) * 42, 50 + std::cos(a + 0.2) * 28,
                           50 + std::sin(a + 0.2) * 28, 0xa02018, 0.9, 0.7);
                  }
                  // Iris and slit pupil.
                  Glow(cr, 50, 50, 26, 0xff3010, 0.9);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 50, 50, 19, 19); }, 0xd02810);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 50, 50, 13, 13); }, 0xff8020);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 50, 50, 4, 14); }, 0x080404);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 43, 43, 4, 3); }, 0xffffff, 0.8);
                  // Armoured lids close from top and bottom.
                  const double gap = 44 * open;
                  for (int side : {-1, 1})
                  {
                      const double edge = 50 + side * gap;
                      Body(
                          cr,
                          [&](cairo_t* c)
                          {
                              // The upper lid is closed by arcing backwards from angle 0 to −π
                              // over the top of the eye at radius 46. The lower lid arcs forwards
                              // from 0 to π under it. The curve bulges 4 px past edge, so the
                              // lid's rim is slightly rounded.
                              if (side < 0)
                              {
                                  cairo_move_to(c, 4, 50);
                                  cairo_curve_to(c, 20, edge - 4, 80, edge - 4, 96, 50);
                                  cairo_arc_negative(c, 50, 50, 46, 0, -kPi);
                              }
                              else
                              {
                                  cairo_move_to(c, 4, 50);
                                  cairo_curve_to(c, 20, edge + 4, 80, edge + 4, 96, 50);
                                  cairo_arc(c, 50, 50, 46, 0, kPi);
                              }
                              cairo_close_path(c);
                          },
                          0x4a3e44, 1.6);
                  }
              });
    // A 2.0 bevel, lighter than the default, for the 100 px cel.
    return FinishBeast(std::move(cel), 2502, 2.0f);
}

Raster EyeBody()
{
    Raster cel = Paint(
        150, 150,
        [](cairo_t* cr)
        {
            // Drawing is centred on (75, 75), so the anchor offsets are relative to the body's
            // centre.
            cairo_translate(cr, 75, 75);
            // Arm sockets towards the six hand anchors.
            const std::array<Pt, 6> anchors{{{-54, -54}, {-76, 0}, {-54, 54}, {54, -54}, {76, 0}, {54, 54}}};
            for (const Pt& a : anchors)
            {
                // Each socket sits at radius 60 towards its anchor. For (−54, −54) the length is
                // about 76.4, so the socket lands near (−42.4, −42.4). The sockets are drawn
                // before the radius-62 shell, which leaves only their outer rims (out to radius
                // 71) showing.
                const double len = std::hypot(a.first, a.second);
                const double ux = a.first / len;
                const double uy = a.second / len;
                Body(
                    cr, [&](cairo_t* c) { Ellipse(c, ux * 60, uy * 60, 11, 11); }, 0x3a3034, 1.4);
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, ux * 60, uy * 60, 5, 5); }, 0x120c0e);
            }
            // Shell of overlapping plates.
            Body(
                cr, [](cairo_t* c) { Ellipse(c, 0, 0, 62, 62); }, 0x5a4a50, 2.0);
            for (int i = 0; i < 8; ++i)
            {
                // Eight seams and spikes, offset π/8 from the axes so they fall between the
                // sockets. The spike tips reach radius 74, just inside the cel's 75 px half-width.
                const double a = i * kPi / 4 + kPi / 8;
                Line(cr, std::cos(a) * 50, std::sin(a) * 50, std::cos(a) * 62, std::sin(a) * 62, 0x2a2024,
                     2.0);
                Body(
                    cr,
                    [&](cairo_t* c)
                    {
                        Poly(c, {std::cos(a - 0.08) * 60, std::sin(a - 0.08) * 60, std::cos(a) * 74,
                                 std::sin(a) * 74, std::cos(a + 0.08) * 60, std::sin(a + 0.08) * 60});
                    },
                    0x3a3034, 1.2);
            }
            // The socket the eye sits in.
            Fill(
                cr, [](cairo_t* c) { Ellipse(c, 0, 0, 49, 49); }, 0x140c0e);
            Stroke(
                cr, [](cairo_t* c) { Ellipse(c, 0, 0, 50, 50); }, 0x8a7a80, 2.0);
            Rivets(cr, {{-40, -30}, {40, -30}, {-40, 30}, {40, 30}, {0, -56}, {0, 56}}, 2.0, 0x5a4a50);
        });
    return FinishBeast(std::move(cel), 2503);
}

Raster EyeArm()
{
    // A single round link with a red core, finished with the lightest bevel used in this file.
    Raster cel = Paint(18, 18,
                       [](cairo_t* cr)
                       {
                           Body(
                               cr, [](cairo_t* c) { Ellipse(c, 9, 9, 7.5, 7.5); }, 0x4a3e44, 1.2);
                           Fill(
                               cr, [](cairo_t* c) { Ellipse(c, 9, 9, 3, 3); }, 0xa02818);
                       });
    return FinishBeast(std::move(cel), 2504, 1.2f);
}

Raster EyeHand()
{
    Raster cel =
        Paint(52, 52,
              [](cairo_t* cr)
              {
                  // Three talons round an emitter, pointing down.
                  for (int i = -1; i <= 1; ++i)
                  {
                      // The three talons spread 0.55 rad either side of straight down from (26,
                      // 22). They reach 22 px across and 24 px down, so the lowest tip is at y 46
                      // in the 52 px cel. The palm and the blue emitter are drawn over their
                      // roots.
                      const double a = kPi / 2 + i * 0.55;
                      Limb(cr, {26, 22}, {26 + std::cos(a) * 22, 22 + std::sin(a) * 24}, 5, 2.5, 0x4a3e44);
                  }
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, 26, 20, 15, 13); }, 0x5a4a50, 1.6);
                  Body(
                      cr, [](cairo_t* c) { Ellipse(c, 26, 26, 6, 6); }, 0x4a90e0, 1.2);
                  Fill(
                      cr, [](cairo_t* c) { Ellipse(c, 24.5, 24.5, 2, 2); }, 0xe0f4ff);
              });
    return FinishBeast(std::move(cel), 2505, 1.6f);
}

// A glow filling the cel in rgb, with a white core at the fraction core of the radius. eye/glow
// (180, core 0.25) has a 90 px red glow with a 22.5 px white centre.
Raster RadialGlow(int size, uint32_t rgb, double core)
{
    return Paint(size, size,
                 [&](cairo_t* cr)
                 {
                     const double c = size / 2.0;
                     Glow(cr, c, c, c, rgb, 1.0);
                     Glow(cr, c, c, c * core, 0xffffff, 0.8);
                 });
}

Raster EyeBolt()
{
    return Paint(80, 300,
                 [](cairo_t* cr)
                 {
                     // The Rng is seeded once outside the strand loop, so the three strands follow
                     // different paths.
                     Rng rng(2506);
                     for (int strand = 0; strand < 3; ++strand)
                     {
                         std::vector<Pt> pts;
                         double x = 40;
                         // Each strand is a random walk from x = 40, with one point every 12 px
                         // from y = 0 to y = 300, 26 points in all. x moves by up to ±14 per step
                         // and is clamped to 12–68, so the widest stroke (9 px) stays inside the
                         // 80 px cel.
                         for (double y = 0; y <= 300; y += 12)
                         {
                             pts.push_back({x, y});
                             x = std::clamp(x + rng.Range(-14, 14), 12.0, 68.0);
                         }
                         cairo_new_path(cr);
                         cairo_move_to(cr, pts[0].first, pts[0].second);
                         for (const Pt& p : pts)
                         {
                             cairo_line_to(cr, p.first, p.second);
                         }
                         // Strand 0 is the main bolt. The other two use half the width and half
                         // the alpha.
                         const double w = strand == 0 ? 1.0 : 0.5;
                         cairo_set_source_rgba(cr, 0.4, 0.6, 1.0, 0.5 * w);
                         cairo_set_line_width(cr, 9 * w);
                         // Three passes over the same path, from a wide dim blue halo to a thin
                         // white core. stroke_preserve keeps the path for the next pass, and the
                         // final plain stroke clears it before the next strand.
                         cairo_stroke_preserve(cr);
                         cairo_set_source_rgba(cr, 0.8, 0.9, 1.0, 0.9 * w);
                         cairo_set_line_width(cr, 3.5 * w);
                         cairo_stroke_preserve(cr);
                         cairo_set_source_rgba(cr, 1, 1, 1, w);
                         cairo_set_line_width(cr, 1.5 * w);
                         cairo_stroke(cr);
                     }
                 });
}

// ---- the head ----

Raster HeadCel()
{
    Raster cel = Paint(
        300, 280,
        [](cairo_t* cr)
        {
            // The origin moves to the cel centre (150, 140), so the launcher, hatch and eye
            // offsets at the top of the file are measured from here.
            cairo_translate(cr, 150, 140);
            const uint32_t bronze = 0x7a6248;
            const uint32_t iron = 0x4a4c52;
            // Launchers on the back of the head (+76, -40) and (+104, -40).
            for (double x : {76.0, 104.0})
            {
                // The launchers are drawn before the skull so the skull covers their lower ends.
                // Each has two dark muzzles with red cores at y −58.
                Body(
                    cr, [&](cairo_t* c) { RoundRect(c, x - 14, -66, 28, 40, 4); }, iron, 1.5);
                for (int i = 0; i < 2; ++i)
                {
                    Fill(
                        cr, [&](cairo_t* c) { Ellipse(c, x - 6 + i * 12, -58, 4.5, 4.5); }, 0x0e0e10);
                    Fill(
                        cr, [&](cairo_t* c) { Ellipse(c, x - 5 + i * 12, -57, 2.2, 2.2); }, 0xb02818);
                }
            }
            // Crest and horns.
            Body(
                cr,
                [](cairo_t* c) {
                    // The crest and horn also come before the skull, which hides their bases.
                    Poly(c, {-40, -110, 60, -128, 120, -96, 40, -96});
                },
                0x8a1e18, 1.6);
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{60, -80}, {110, -120}, {140, -134}, {116, -100}, {84, -70}});
                },
                0xd8c8a0, 1.5);
            // Skull: a war mask in profile facing left.
            Body(
                cr,
                [](cairo_t* c)
                {
                    SplineClosed(c, {{-110, -40},
                                     {-90, -92},
                                     {-20, -116},
                                     {60, -108},
                                     {118, -60},
                                     {124, 10},
                                     {96, 70},
                                     {40, 100},
                                     {-10, 104},
                                     {-60, 92},
                                     {-96, 60},
                                     {-126, 20}});
                },
                bronze, 2.4, kInk, 0.45f, 0.55f);
            // Brow ridge, nose guard, cheek plate.
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {-118, -46, -20, -62, 10, -44, -100, -26});
                },
                Tone(bronze, -0.15f), 1.6);
            Body(
                cr,
                [](cairo_t* c) {
                    Poly(c, {-104, -26, -136, 20, -104, 30, -90, 0});
                },
                Tone(bronze, 0.05f), 1.6);
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{-60, 10}, {10, 0}, {50, 30}, {20, 70}, {-50, 66}});
                },
                Tone(bronze, -0.08f), 1.4);
            // Eyes at (-70, -30) and (-20, -30): glowing slits.
            for (double x : {-70.0, -20.0})
            {
                // Each eye is a dark slit with a green glow and a pale core. They are drawn after
                // the brow and cheek plates, so the brow does not cover them.
                Fill(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {x - 20, -34, x + 16, -40, x + 14, -24, x - 18, -22});
                    },
                    0x100808);
                Glow(cr, x, -30, 16, 0x40ff80, 0.9);
                Fill(
                    cr, [&](cairo_t* c) { Ellipse(c, x, -30, 9, 4); }, 0xc8ffd8);
            }
            // Jaw with teeth, and the mouth grille.
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{-106, 50}, {-40, 62}, {30, 92}, {10, 118}, {-60, 110}, {-110, 80}});
                },
                Tone(bronze, -0.2f), 1.8);
            // Six teeth, each 14 px further back and 2 px lower, following the slope of the jaw.
            for (int i = 0; i < 6; ++i)
            {
                Fill(
                    cr,
                    [&](cairo_t* c) {
                        Poly(c, {-100.0 + i * 14, 54.0 + i * 2, -92.0 + i * 14, 55.0 + i * 2, -96.0 + i * 14,
                                 66.0 + i * 2});
                    },
                    0xe8e0c8);
            }
            // Neck collar with thrusters and the bomb hatch under the chin (0, +128).
            Body(
                cr,
                [](cairo_t* c) {
                    SplineClosed(c, {{-40, 96}, {60, 90}, {70, 118}, {0, 136}, {-50, 122}});
                },
                iron, 1.8);
            // The hatch slot runs from x −16 to 16 and y 120 to 132 around the (0, +128) point.
            // Its three 6 px stripes start every 12 px, so the last one ends at x 14, inside the
            // slot.
            Fill(
                cr, [](cairo_t* c) { RoundRect(c, -16, 120, 32, 12, 3); }, 0x0c0c0e);
            for (int i = 0; i < 3; ++i)
            {
                Fill(
                    cr, [&](cairo_t* c) { cairo_rectangle(c, -16 + i * 12, 121, 6, 10); }, 0xd0a020);
            }
            Rivets(cr, {{-80, -70}, {0, -90}, {70, -80}, {100, 0}, {70, 60}, {-30, 86}}, 2.4, bronze);
            EnemyEmblem(cr, 60, -10, 18);
            // Cables from the back to the launchers.
            Line(cr, 118, -30, 104, -28, 0x1a1a1a, 4);
        });
    // The head, the largest cel here, gets the heaviest bevel of 3.5.
    return FinishBeast(std::move(cel), 2601, 3.5f);
}

bool WriteApe(Context& ctx)
{
    // && stops at the first save that fails. In that case the shadow is not written and false is
    // returned. Cels passes each column to ApeCel and ignores the row, since the sheet is 9 × 1.
    return SaveInPalette(ctx, "Ape/Ape", Cels(9, 1, 300, 290, [](int c, int) { return ApeCel(c); })) &&
           SaveInPalette(ctx, "Ape/shadow", ApeShadow());
}

bool WriteEye(Context& ctx)
{
    // The seven pieces are saved in order, stopping at the first failure. The red glow suits the
    // eye's iris, and the blue hand glow suits the hand's emitter.
    return SaveInPalette(ctx, "eye/eye", Cels(6, 1, 100, 100, [](int c, int) { return EyeLid(c); })) &&
           SaveInPalette(ctx, "eye/body", EyeBody()) && SaveInPalette(ctx, "eye/arm", EyeArm()) &&
           SaveInPalette(ctx, "eye/glow", RadialGlow(180, 0xff2010, 0.25)) &&
           SaveInPalette(ctx, "eye/hand", EyeHand()) && SaveInPalette(ctx, "eye/bolt", EyeBolt()) &&
           SaveInPalette(ctx, "eye/handglow", RadialGlow(72, 0x5aa0ff, 0.4));
}

bool WriteHead(Context& ctx)
{
    return SaveInPalette(ctx, "head/head", HeadCel());
}

// Runs once while this file's statics are initialised, purely to register the three sets. The name
// list given with each set matches the names its writer passes to SaveInPalette.
const bool registered = []
{
    RegisterPictureSet({"battle_boss_ape", {"Ape/Ape", "Ape/shadow"}, WriteApe, 6});
    RegisterPictureSet(
        {"battle_boss_eye",
         {"eye/eye", "eye/body", "eye/arm", "eye/glow", "eye/hand", "eye/bolt", "eye/handglow"},
         WriteEye,
         2});
    RegisterPictureSet({"battle_boss_head", {"head/head"}, WriteHead, 2});
    return true;
}();

} // namespace
} // namespace battle
} // namespace assetgen
