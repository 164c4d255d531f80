// The hooks of BattleHooks.h that no part of this build fills yet. Each creates nothing and
// does nothing; the battle is complete without them, only poorer.

#include "game/battle/BattleHooks.h"

namespace IronBarrage
{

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
