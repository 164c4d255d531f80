#pragma once

// The enemy projectiles the bosses launch (homing rockets, head missiles, iron bombs, fatboys,
// air mines, boulders, burst rockets, meteorites), called by the bosses through these few
// functions. The projectiles themselves are the battle's enemy ordnance (projectiles/), shared
// with the craft.

namespace IronBarrage
{

class Battlefield;

// A homing rocket from a launcher at (x, y) with speed factor k.
void LaunchHomingRocket(Battlefield& battle, double x, double y, double k);
// A head missile from (x, y).
void LaunchHeadMissile(Battlefield& battle, double x, double y);
// An iron bomb falling from (x, y) with the launcher's velocity.
void DropIronBomb(Battlefield& battle, double x, double y, double vx, double vy);
// A fatboy falling from (x, y).
void DropFatboy(Battlefield& battle, double x, double y, double vx, double vy);
// An air mine released at (x, y) with the velocity.
void ReleaseAirMine(Battlefield& battle, double x, double y, double vx, double vy);
// A boulder thrown from (x, y).
void ThrowBoulder(Battlefield& battle, double x, double y, double vx, double vy);
// A burst rocket from (x, y) flying level at vx, bursting into n + 1 fragments.
void FireBurstRocket(Battlefield& battle, double x, double y, double vx, int n);
// A meteorite falling from a random spot of the sky.
void CreateMeteorite(Battlefield& battle);

} // namespace IronBarrage
