/*
 * Each update advances the rotor over five columns, counts the muzzle flash down and, outside the
 * demonstration, may fire. Draw adds the flash at the chin gun below the centre.
 */
#include "game/battle/craft/SmallCopter.h"

#include "game/battle/Battlefield.h"

#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kFireChance = 20;
constexpr int kFireCooldown = 150;
constexpr int kMuzzleFlashUpdates = 5;

} // namespace

SmallCopter::SmallCopter(Battlefield& owner) : EnemyCraft(owner, kType)
{
    TakeTypeDefaults();
    PlaceAtAltitude(180);
    ChooseSide();
    EnterFromSide(RandomSpeed(1.0, 150)); // 1 .. 2.49
}

void SmallCopter::Draw(Vexo::Graphics* g) const
{
    EnemyCraft::Draw(g);
    DrawMuzzleFlash(g, x, y + CelHeight() / 2, muzzleCountdown);
}

void SmallCopter::Update()
{
    EnemyCraft::Update();
    column += 0.4;
    if (column >= 5.0)
        column -= 5.0;
    if (muzzleCountdown > 0)
        --muzzleCountdown;
    if (!battle.demonstration && WeaponReady(fireCooldown, kFireChance, kFireCooldown, false))
        FireAtTank();
    RemoveIfOffScreen();
}

void SmallCopter::FireAtTank()
{
    // With dx first, atan2 measures the angle from the +y direction. The 1.5705 shift turns it by
    // about a quarter turn into the angle AddEnemyBullet takes.
    const double angle = std::atan2(battle.tank.x - x, battle.tank.y - y) + 1.5705;
    battle.AddEnemyBullet(x, y + CelHeight() / 2, angle, 0.0);
    // The flash shows for the next 5 updates.
    muzzleCountdown = kMuzzleFlashUpdates;
}

} // namespace IronBarrage
