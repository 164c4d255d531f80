// The hooks of BattleHooks.h that no part of this build fills yet. Each creates nothing and
// does nothing; the battle is complete without them, only poorer.

#include "game/battle/BattleHooks.h"

namespace IronBarrage
{

// [SECTION] Power-ups

EnemyCraft* CreateSupplyHelicopter(Battlefield&, int)
{
    return nullptr; // no supply helicopter in this build: no crate is dropped
}

// [SECTION] Weapon systems

bool FireWeapon(Battlefield&, int)
{
    return false; // no weapon system is fitted in this build
}

void StepDefenceOrbs(Battlefield&) {}

void StepLaser(Battlefield&) {}

void StepMegalaserBeam(Battlefield&) {}

void DrawBeams(const Battlefield&, Vexo::Graphics*) {}

} // namespace IronBarrage
