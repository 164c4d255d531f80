/*
 * Runs a ground tank that rolls in and sweeps its cannon column between 0 and 8. Every 120 updates
 * it fires a shell from the barrel tip, but only if it is on screen and no ready countdown is
 * running.
 */
#include "game/battle/craft/EnemyTank.h"

#include "game/battle/Battlefield.h"
#include "game/battle/projectiles/EnemyFragments.h"

#include <cmath>
#include <numbers>

namespace IronBarrage
{

namespace
{

constexpr double kGroundY = 440.0;
constexpr double kShadowY = 465.0;
constexpr double kGunY = 423.0;
constexpr double kPivotAhead = 18.0; // the gun's pivot ahead of the centre
constexpr double kBarrel = 24.0;     // the barrel's length
constexpr double kRadiansPerColumn = 0.1571;
constexpr int kFireInterval = 120;
constexpr double kSweep = 0.04;

} // namespace

EnemyTank::EnemyTank(Battlefield& owner)
    : GroundVehicle(owner, kType, kGroundY, IMAGE_ENEMYTANKSHADOW, kShadowY, Hold::Side)
{
}

void EnemyTank::Draw(Vexo::Graphics* g) const
{
    GroundVehicle::Draw(g);
    if (SpriteSheet* gun = battle.Sheet(IMAGE_ENEMYGUN))
        gun->DrawCel(g, int(x), int(kGunY), true, int(cannonAngle), facing ? 1 : 0);
}

void EnemyTank::Update()
{
    EnemyCraft::Update();
    RollIn();
    cannonAngle += sweepRate;
    // The cannon starts rising at 0.03 from column 7; after the first turn it sweeps at 0.04 each
    // way.
    if (cannonAngle >= 8.0)
        sweepRate = -kSweep;
    else if (cannonAngle < 0.0)
        sweepRate = kSweep;
    if (++fireTimer >= kFireInterval)
    {
        // The timer resets even when no shell is fired.
        fireTimer = 0;
        if (std::fabs(x) < 320.0 && battle.readyCountdown == 0)
            FireShell();
    }
    RemoveIfOffScreen();
}

void EnemyTank::FireShell()
{
    // Facing mirrors the angle, and speed grows with elevation: column 5 gives 45 degrees at speed
    // 4.5, and column 0 a flat shot at 2.
    double q = cannonAngle * kRadiansPerColumn;
    if (facing)
        q = std::numbers::pi - q;
    const double speed = cannonAngle * 0.5 + 2.0;
    // The muzzle is the pivot, 18 ahead of centre, plus 24 along the barrel.
    const double muzzleX = x + (facing ? -kPivotAhead : kPivotAhead) + std::cos(q) * kBarrel;
    const double muzzleY = y - 5.0 - std::sin(q) * kBarrel;
    AddEnemyFragment(battle, muzzleX, muzzleY, std::cos(q) * speed, -std::sin(q) * speed);
    battle.PlaySound(SOUND_ENEMYTANKGUN, x);
    auto* flash = new MuzzleFlash;
    flash->x = muzzleX;
    flash->y = muzzleY;
    battle.muzzleFlashes.Append(flash);
}

} // namespace IronBarrage
