/*
 * The truck's update runs the base motion, then RollIn's speed and wheels, then possibly a rocket
 * grenade from the rack above its centre, then the off-screen check.
 */
#include "game/battle/craft/Truck.h"

#include "game/battle/Battlefield.h"
#include "game/battle/projectiles/RocketGrenade.h"

namespace IronBarrage
{

namespace
{

constexpr double kGroundY = 445.0;
constexpr double kShadowY = 465.0;
constexpr double kLauncherHeight = 25.0; // the rack's muzzle above the centre
constexpr int kFireChance = 20;
constexpr int kFireReload = 100;
constexpr double kFireRange = 320.0; // anywhere on screen

} // namespace

Truck::Truck(Battlefield& owner)
    : GroundVehicle(owner, kType, kGroundY, IMAGE_ENEMYTANKSHADOW, kShadowY, Hold::Side)
{
}

void Truck::Update()
{
    EnemyCraft::Update();
    RollIn();
    if (WeaponReady(fireCooldown, kFireChance, kFireReload, true, kFireRange))
        new RocketGrenade(battle, x, y - kLauncherHeight, facing, (battle.Random(100) + 50) * 0.001);
    RemoveIfOffScreen();
}

} // namespace IronBarrage
