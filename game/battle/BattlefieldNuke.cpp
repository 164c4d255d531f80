// Nukes (the right button) and the choice of what the supply helicopter brings.

#include "game/battle/Battlefield.h"

#include "game/app/GameApp.h"
#include "game/battle/BattleHooks.h"

#include <array>

namespace IronBarrage
{

namespace
{

constexpr int kSurvivalLevelDistance = 12000;
constexpr int kSurvivalNukeCooldown = 1200;

} // namespace

void Battlefield::FireNuke()
{
    // Not while the boss's warning runs or the boss has not yet come to fight.
    if (bossWarning || (boss && bossNotEngaged))
    {
        PlaySound(SOUND_DENIED, tank.x);
        return;
    }
    StrikeScenery(*this);
    int& nukes = NukeCount();
    nukes = std::max(nukes - 1, 0);
    shake = 254;
    nukeFlash = 255.0;

    // Every enemy in the sky goes; with a boss present they only lose a share of their armour.
    const bool bossFight = boss != nullptr;
    const int divisor = std::max(app->missionIndex, 0) + 5;
    for (auto walk = craft.Walk(); EnemyCraft* c = walk.Next();)
    {
        if (!c->alive || c->friendly || c->y - c->CelHeight() / 2 >= 460.0)
            continue;
        if (!bossFight)
        {
            c->Destroyed();
            c->Remove();
            continue;
        }
        c->armour -= c->startingArmour / divisor;
        if (c->armour < 0.0)
        {
            c->Destroyed();
            if (!c->IsBoss())
                c->Remove();
        }
    }
    for (auto walk = bullets.Walk(); Bullet* b = walk.Next();)
    {
        if (!b->enemy)
            continue;
        AwardPoints(10, b->x, b->y);
        walk.RemoveCurrent();
    }
    for (auto walk = targets.Walk(); Target* t = walk.Next();)
    {
        if (!t->alive)
            continue;
        AwardPoints(t->points, t->x, t->y);
        t->Remove();
    }
    CancelWaves();
    waveTimer = 0;
    nukeDropCooldown = survival ? kSurvivalNukeCooldown : levelLength / 6;
    PlaySound(SOUND_NUKEBLAST, 0.0);
    CreateMushroomCloud(*this);
}

int Battlefield::ChoosePowerUpKind()
{
    const int a = survival ? distance / kSurvivalLevelDistance : app->missionIndex;
    std::array<int, kPowerUpKindCount> candidates{};
    int count = 0;
    for (int k = 0; k < kPowerUpCounterKinds; ++k)
    {
        const PowerUpKind& kind = kPowerUpKinds[size_t(k)];
        const int counter = Level(UpgradeLevel(k));
        // A mission allows a counter up to its level factor times the mission index.
        if ((a * kind.levelFactor < counter && kind.levelFactor > 0.0) || counter >= kind.cap)
            continue;
        if (k == LEVEL_NUKES && (nukeDropCooldown > 0 || Random(2) == 1))
            continue;
        if (k == LEVEL_SHIELD && shieldDropCooldown > 0)
            continue;
        candidates[size_t(count++)] = k;
    }
    if (survival)
    {
        int weaponLevels = 0;
        for (int w = 0; w < 6; ++w)
            weaponLevels += Level(UpgradeLevel(LEVEL_DEFENSE_ORBS + w));
        if (weaponLevels < a)
            for (int w = 0; w < 6; ++w)
                if (Level(UpgradeLevel(LEVEL_DEFENSE_ORBS + w)) < 3)
                    candidates[size_t(count++)] = kPowerUpCounterKinds + w;
    }
    return count == 0 ? -1 : candidates[size_t(Random(count))];
}

} // namespace IronBarrage
