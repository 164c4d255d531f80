// The bosses' projectiles: the battle's enemy ordnance, launched from the bosses' own points.

#include "game/battle/bosses/BossWeapons.h"

#include "game/battle/Battlefield.h"
#include "game/battle/projectiles/AirMine.h"
#include "game/battle/projectiles/Boulder.h"
#include "game/battle/projectiles/BurstRocket.h"
#include "game/battle/projectiles/FallingBomb.h"
#include "game/battle/projectiles/Fatboy.h"
#include "game/battle/projectiles/HomingRocket.h"
#include "game/battle/projectiles/Meteorite.h"

namespace IronBarrage
{

// Each of these passes the boss's launch point straight to the projectile; none keeps the
// projectile here.
void LaunchHomingRocket(Battlefield& battle, double x, double y, double k)
{
    HomingRocket::Launch(battle, x, y, k);
}

void LaunchHeadMissile(Battlefield& battle, double x, double y)
{
    HomingRocket::LaunchHeadMissile(battle, x, y);
}

void DropIronBomb(Battlefield& battle, double x, double y, double vx, double vy)
{
    // The last argument is true exactly when the bomb moves left (vx < 0); a vx of 0 counts as
    // moving right.
    new FallingBomb(battle, BombKind::Iron, x, y, vx, vy, vx < 0.0);
}

void DropFatboy(Battlefield& battle, double x, double y, double vx, double vy)
{
    // The fatboy gets the same leftward flag as the iron bomb, taken from the sign of vx.
    new Fatboy(battle, x, y, vx, vy, vx < 0.0);
}

void ReleaseAirMine(Battlefield& battle, double x, double y, double vx, double vy)
{
    new AirMine(battle, x, y, vx, vy);
}

void ThrowBoulder(Battlefield& battle, double x, double y, double vx, double vy)
{
    // The pointer from new is not stored, so nothing in these functions refers to the boulder
    // after it is created.
    new Boulder(battle, x, y, vx, vy);
}

void FireBurstRocket(Battlefield& battle, double x, double y, double vx, int n)
{
    new BurstRocket(battle, x, y, vx, n);
}

// Only the battle is passed, so the meteorite's position and motion are not set here.
void CreateMeteorite(Battlefield& battle)
{
    new Meteorite(battle);
}

} // namespace IronBarrage
