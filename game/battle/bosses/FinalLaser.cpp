/*
 * Moves a final-boss laser beam in one of three patterns, keeps a trail of its recent positions,
 * and tests every trail point against the tank. Its armour is set on the Target base.
 */
#include "game/battle/bosses/FinalLaser.h"

#include "framework/graphics/Graphics.h"
#include "game/battle/Battlefield.h"

namespace IronBarrage
{

namespace
{

constexpr size_t kTrailPoints = 40;
constexpr double kArmour = 500.0;

} // namespace

FinalLaser::FinalLaser(Battlefield& owner, SpriteSheet* laserSheet, double fromX, double fromY, int beamSide,
                       int beamPattern)
    : Target(owner, laserSheet), side(beamSide), pattern(beamPattern), driftAccel(beamSide * 0.1)
{
    x = fromX;
    y = fromY;
    armour = kArmour;
}

void FinalLaser::Update()
{
    Target::Update();
    switch (pattern)
    {
    case 0:
        y += 3.5;
        break;
    case 1:
        x += side * 3.0;
        y += 3.0;
        break;
    default:
        x += driftSpeed;
        driftSpeed += driftAccel;
        // Beyond a drift speed of 5 either way, the acceleration is reversed at 0.075. This bounds
        // the weave after the first swing.
        if (driftSpeed < -5.0)
            driftAccel = 0.075;
        else if (driftSpeed > 5.0)
            driftAccel = -0.075;
        y += 2.0;
        break;
    }
    trail.emplace_back(x, y);
    // Drops the oldest point, so at most forty points are kept.
    if (trail.size() > kTrailPoints)
        trail.pop_front();
    // The ground puff is made once, when the head first passes the ground line.
    if (!grounded && y > 460.0)
    {
        grounded = true;
        auto* puff = new GroundPuff;
        puff->x = double(int(x));
        puff->brightness = 300;
        battle.groundPuffs.Append(puff);
    }
    // The beam goes only once its oldest point is below the ground, so the tail finishes sinking
    // first.
    if (trail.front().second > 460.0)
    {
        Remove();
        return;
    }
    if (battle.readyCountdown != 0 || !sheet)
        return;
    for (const auto& [px, py] : trail)
        if (battle.TouchesTank(*sheet, CelPlacement{int(px), int(py), true, 0, 0, false}))
        {
            battle.DestroyTank();
            return;
        }
}

void FinalLaser::Draw(Vexo::Graphics* g) const
{
    if (!sheet)
        return;
    g->SetDrawMode(Vexo::DrawMode::Additive);
    for (const auto& [px, py] : trail)
        sheet->DrawCel(g, int(px), int(py), true, 0);
    g->SetDrawMode(Vexo::DrawMode::Normal);
}

} // namespace IronBarrage
