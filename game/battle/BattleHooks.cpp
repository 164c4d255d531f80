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

// [SECTION] Enemy bombs

Target* DropDumbBomb(Battlefield&, double, double, double, double, bool)
{
    return nullptr; // no enemy bombs in this build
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

// [SECTION] Effects and the HUD

BattleObject* CreateBossWarning(Battlefield&)
{
    return nullptr; // the boss approaches without a warning in this build
}

BattleObject* CreateMushroomCloud(Battlefield&)
{
    return nullptr;
}

void StepScenery(Battlefield&) {}

void MoveScenery(Battlefield&, float) {}

void StrikeScenery(Battlefield&) {}

void DrawScenery(const Battlefield&, Vexo::Graphics*, int) {}

void DrawBossHealth(const Battlefield&, Vexo::Graphics*) {}

} // namespace IronBarrage
