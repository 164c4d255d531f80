// The megalaser's beam: while it fires, a beam from the tank towards the cursor (never below
// the horizon) destroys every enemy craft along it at once, destroys the targets and swallows
// the enemy bullets in its way (10 points each in a mission), up to the edge of the screen.
// Firing costs 2 units of charge per update on top of the charge's own drain; the beam stops
// with the charge. The supply helicopter is never hit.

#include "game/battle/BattleHooks.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/weapons/Beams.h"
#include "game/battle/weapons/WeaponSystems.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kFiringDrain = 2;
constexpr double kStart = 35.0;
constexpr double kStep = 5.0;
constexpr double kTargetDamage = 10000.0;
constexpr int kBulletPoints = 10;

void DestroyCraftAt(Battlefield& battle, SpriteSheet& beam, const CelPlacement& probe)
{
    for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
    {
        if (!c->alive || c->friendly || !c->sheet || !SpriteSheet::Overlaps(*c->sheet, c->Cel(), beam, probe))
            continue;
        // Whatever armour it has left goes at once.
        battle.DamageCraft(*c, std::max(c->armour, 0.0) + 1.0);
    }
}

void SwallowBulletsAt(Battlefield& battle, SpriteSheet& beam, const CelPlacement& probe)
{
    for (auto walk = battle.bullets.Walk(); Bullet* b = walk.Next();)
    {
        if (!b->enemy || !b->sheet ||
            !SpriteSheet::Overlaps(beam, probe, *b->sheet,
                                   CelPlacement{int(b->x), int(b->y), true, b->column, b->row, false}))
            continue;
        battle.AwardPoints(kBulletPoints, b->x, b->y);
        walk.RemoveCurrent();
    }
}

// The beam's fire and fringe cels move outwards with the charge.
int RollingColumn(int charge, double d)
{
    return int(charge / 4 + d * 0.04) % 5;
}

} // namespace

void StepMegalaserBeam(Battlefield& battle)
{
    battle.DrainMegalaser(kFiringDrain);
    SpriteSheet* beam = battle.Sheet(IMAGE_BEAM);
    if (battle.megalaserFiring <= 0 || !beam)
        return; // the charge is spent: the beam has stopped
    const double angle = BeamAngle(battle);
    battle.laserAngle = angle;
    const double pivotX = battle.tank.x;
    const double pivotY = battle.tank.y - kBeamPivotRise;
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    double length = kStart;
    for (; length <= kBeamReach; length += kStep)
    {
        const double px = pivotX + length * dx;
        const double py = pivotY + length * dy;
        if (px < -320.0 || px > 320.0 || py < 0.0)
            break;
        const CelPlacement probe{int(px), int(py), true, 0, 0, false};
        DestroyCraftAt(battle, *beam, probe);
        battle.DamageTargetsAt(beam, px, py, 0, 0, kTargetDamage);
        SwallowBulletsAt(battle, *beam, probe);
    }
    battle.megalaserLength = std::min(length, kBeamReach);
}

void DrawMegalaserBeam(const Battlefield& battle, Vexo::Graphics* g)
{
    if (battle.megalaserFiring <= 0 || battle.readyCountdown != 0)
        return;
    SpriteSheet* fire = battle.Sheet(IMAGE_BEAMFIRE);
    SpriteSheet* beam = battle.Sheet(IMAGE_BEAM);
    SpriteSheet* fringe = battle.Sheet(IMAGE_BEAMFRINGE);
    if (!fire || !beam || !fringe)
        return;
    const int charge = battle.megalaserCharge;
    const double dx = std::cos(battle.laserAngle);
    const double dy = std::sin(battle.laserAngle);
    const double pivotX = battle.tank.x;
    const double pivotY = battle.tank.y - kBeamPivotRise;
    const double end = battle.megalaserLength + 40.0;
    auto at = [&](SpriteSheet* sheet, double d, int column)
    { sheet->DrawCel(g, int(pivotX + d * dx), int(pivotY + d * dy), true, column); };

    at(fire, 40.0, (charge / 4) % 5);
    for (double d = 40.0 + (20 - (2 * charge) % 20); d <= end; d += 20.0)
        at(fire, d, RollingColumn(charge, d));
    g->SetDrawMode(Vexo::DrawMode::Additive);
    for (double d = 40.0; d <= end; d += 15.0)
        at(beam, d, 0);
    for (double d = 40.0 + (50 - (2 * charge) % 50); d <= end; d += 50.0)
        at(fringe, d, RollingColumn(charge, d));
    at(fringe, 40.0, (charge / 4) % 5);
    g->SetDrawMode(Vexo::DrawMode::Normal);
}

void DrawBeams(const Battlefield& battle, Vexo::Graphics* g)
{
    DrawLaserBeam(battle, g);
    DrawMegalaserBeam(battle, g);
}

} // namespace IronBarrage
