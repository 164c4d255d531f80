/*
 * Flies a missile level from one side, turns it into a dive once it is within 90 pixels of the
 * tank, and blows it up on touching the ground, the shield or the tank, checked in that order.
 */
#include "game/battle/craft/CruiseMissile.h"

#include "game/battle/Battlefield.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kSpeed = 5.0;
constexpr double kDiveRange = 90.0; // pixels from the tank where the dive begins
constexpr double kDiveRate = 0.2;
constexpr double kStraightDown = 7.0;
constexpr double kDiveSpeedPerStep = 0.7143; // 5 / 7
constexpr double kGround = 470.0;

} // namespace

CruiseMissile::CruiseMissile(Battlefield& owner) : EnemyCraft(owner, kType)
{
    movesVertically = true;
    battle.CountStat(COUNTER_ENEMIES_SPAWNED, -1); // a missile, not an enemy
    TakeTypeDefaults();
    PlaceHigh();
    facing = battle.Random(2) == 1;
    EnterFromSide(kSpeed);
}

void CruiseMissile::Destroyed()
{
    EnemyCraft::Destroyed();
    if (!friendly)
        battle.CountStat(COUNTER_ENEMIES_DESTROYED, -1);
}

void CruiseMissile::Update()
{
    EnemyCraft::Update();
    if (!diving && std::fabs(x - battle.tank.x) < kDiveRange)
        diving = true;
    if (diving)
    {
        // dive grows by 0.2 per update, reaching 7 after 35 updates, turning the speed from level
        // to straight down: at 3.5, both vx and vy are 2.5.
        dive = std::min(kStraightDown, dive + kDiveRate);
        vx = (facing ? -1.0 : 1.0) * (kStraightDown - dive) * kDiveSpeedPerStep;
        vy = dive * kDiveSpeedPerStep;
        column = dive;
    }
    // The ground counts as reached when the missile's bottom edge gets to 470.
    if (y + CelHeight() / 2 >= kGround)
    {
        battle.AddCraters(x, 0);
        Blast();
        return;
    }
    // The shield is checked before the tank, so a shielded tank survives the hit.
    if (sheet && battle.ShieldUp() && battle.TouchesShield(*sheet, Cel()))
    {
        battle.ShieldAbsorbsHit();
        Blast();
        return;
    }
    if (sheet && battle.readyCountdown == 0 && battle.TouchesTank(*sheet, Cel()))
    {
        battle.DestroyTank();
        Blast();
        return;
    }
    RemoveIfOffScreen();
}

void CruiseMissile::Blast()
{
    Explode();
    Remove();
}

} // namespace IronBarrage
