// The bosses' projectiles, made by the battle's enemy ordnance.

#include "game/battle/bosses/BossWeapons.h"

#include "game/battle/Battlefield.h"

namespace IronBarrage
{

void LaunchHomingRocket(Battlefield&, double, double, double) {}

void LaunchHeadMissile(Battlefield&, double, double) {}

void DropIronBomb(Battlefield&, double, double, double, double) {}

void DropFatboy(Battlefield&, double, double, double, double) {}

void ReleaseAirMine(Battlefield&, double, double, double, double) {}

void ThrowBoulder(Battlefield&, double, double, double, double) {}

void FireBurstRocket(Battlefield&, double, double, double, int) {}

void CreateMeteorite(Battlefield&) {}

} // namespace IronBarrage
