#pragma once

// What the player's six weapon systems share: their numbering (the order of the upgrade levels
// and of the survival weapon crates), the level each is fitted at in this battle, the beam's
// aim the laser and the megalaser share, and the hit a weapon deals to a craft. The weapons
// themselves are one file each in this folder; the battle reaches them through the hooks of
// BattleHooks.h (FireWeapon, StepDefenceOrbs, StepLaser, StepMegalaserBeam, DrawBeams).

namespace IronBarrage
{

class Battlefield;
class EnemyCraft;

enum Weapon : int
{
    WEAPON_DEFENSE_ORBS,
    WEAPON_HOMING_MISSILE,
    WEAPON_LASER,
    WEAPON_ROCKETS,
    WEAPON_FLAK_CANNON,
    WEAPON_THUNDERSTRIKE,
    kWeaponCount
};

inline constexpr int kMaxWeaponLevel = 3;

// The level the weapon is fitted at in this battle, 0 (not fitted) to 3: never above 3 even
// when the run's value is, and 0 in a demonstration.
int WeaponLevel(const Battlefield& battle, int weapon);

// The beams' pivot above the tank and their direction (radians, 0 pointing right, -pi / 2
// straight up): towards the cursor, but never below the horizon.
inline constexpr int kBeamPivotRise = 12;
double BeamAngle(const Battlefield& battle);

// A missile or rocket hits a craft: it flashes and loses the damage; a craft that survives
// gives "smallexplode" and sparks, one that does not is destroyed (and removed unless it is
// the boss).
void MissileHitsCraft(Battlefield& battle, EnemyCraft& craft, double damage);

} // namespace IronBarrage
