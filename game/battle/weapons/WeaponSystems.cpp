// The weapon systems' shared pieces and the trigger that fires each of them.

#include "game/battle/weapons/WeaponSystems.h"

#include "game/app/GameApp.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battlefield.h"
#include "game/battle/weapons/FlakBurst.h"
#include "game/battle/weapons/HomingMissile.h"
#include "game/battle/weapons/Rocket.h"
#include "game/battle/weapons/Thunderstrike.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kLaserCooldown = 100; // the beam burns while the cooldown is 50 or more
constexpr int kRocketCooldown = 40;
constexpr int kFlakCooldown = 50;
constexpr int kThunderstrikeCooldown = 50;

int HomingMissileCooldown(int level)
{
    return 85 - 15 * level; // 70, 55, 40
}

} // namespace

int WeaponLevel(const Battlefield& battle, int weapon)
{
    if (weapon < 0 || weapon >= kWeaponCount)
        return 0;
    // Upgrade levels run in the order of Weapon, so the weapon's index is an offset from the
    // defence orbs' level; a weapon outside the enum gives 0.
    return std::clamp(battle.Level(UpgradeLevel(LEVEL_DEFENSE_ORBS + weapon)), 0, kMaxWeaponLevel);
}

double BeamAngle(const Battlefield& battle)
{
    const Tank& tank = battle.tank;
    // mouseX - 320 turns the cursor into field coordinates centred on 0. The min keeps the aim
    // point no lower than the pivot, so dy is never negative.
    const double dx = (tank.mouseX - 320) - tank.x;
    const double dy = tank.y - std::min(tank.y - kBeamPivotRise, tank.mouseY) - kBeamPivotRise;
    // With the cursor straight above, atan2(0, dy) is 0 and the result is about -1.57, straight
    // up. Level and to the right, atan2(dx, 0) is pi / 2 and the result is about 0.
    return std::atan2(dx, dy) - 1.57;
}

void MissileHitsCraft(Battlefield& battle, EnemyCraft& craft, double damage)
{
    // These values are copied before DamageCraft, because a craft that does not survive may be
    // removed. A true result returns here with no sound or sparks.
    const double vx = craft.vx;
    const double vy = craft.vy;
    const double x = craft.x;
    const double y = craft.y;
    if (battle.DamageCraft(craft, damage))
        return;
    battle.PlaySound(SOUND_SMALLEXPLODE, x);
    battle.AddHitSparks(x, y, vx, vy);
}

// [SECTION] The trigger

bool FireWeapon(Battlefield& battle, int weapon)
{
    const int level = WeaponLevel(battle, weapon);
    // A demonstration never fires, whatever the weapon's level.
    if (level <= 0 || battle.demonstration)
        return false;
    Tank& tank = battle.tank;
    switch (weapon)
    {
    case WEAPON_HOMING_MISSILE:
        new HomingMissile(battle, tank.x, tank.y);
        tank.cooldowns[COOLDOWN_HOMING_MISSILE] = HomingMissileCooldown(level);
        return true;
    case WEAPON_LASER:
        // Only the cooldown and the sound start here; the cooldown's value is what keeps the beam
        // burning.
        tank.cooldowns[COOLDOWN_LASER] = kLaserCooldown;
        battle.PlaySound(SOUND_TANKLASER, tank.x);
        return true;
    case WEAPON_ROCKETS:
        Rocket::FireSalvo(battle, level);
        tank.cooldowns[COOLDOWN_ROCKETS] = kRocketCooldown;
        return true;
    case WEAPON_FLAK_CANNON:
        BattleObject::AddTo(battle.flakBursts,
                            new FlakBurst(battle, tank.mouseX - 320.0, double(tank.mouseY), level));
        tank.cooldowns[COOLDOWN_FLAK] = kFlakCooldown;
        return true;
    case WEAPON_THUNDERSTRIKE:
        new Thunderstrike(battle, level);
        tank.cooldowns[COOLDOWN_THUNDERSTRIKE] = kThunderstrikeCooldown;
        return true;
    default: // the defence orbs have no trigger: they act whenever the tank is present
        return false;
    }
}

} // namespace IronBarrage
