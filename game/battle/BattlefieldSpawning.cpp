// Spawning: the supply drops, the running waves and the choice of the next wave, and
// SpawnCraft, the one creator of wave craft.

#include "game/battle/Battlefield.h"

#include "game/app/GameApp.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/CraftRegistry.h"

#include <algorithm>

namespace IronBarrage
{

namespace
{

constexpr int kSurvivalLevelDistance = 12000; // survival gets harder every 12000 units (a minute)
constexpr int kWavePause = 500;               // updates between the last running wave and the next
constexpr int kOpeningWaveDistance = 2000;    // the first mission repeats its first wave until here

} // namespace

void Battlefield::UpdateSpawning()
{
    // 1. Nothing comes while a nuke's flash fades.
    if (nukeFlash != 0.0)
        return;

    // 2. A supply drop.
    if (Random(150) == 0 && supplyCooldown == 0 && friendlyCount == 0 && !MegalaserCharged() &&
        !powerUps.HoldsCrate())
    {
        supplyCooldown = survival ? 600 : 1000;
        const int kind = ChoosePowerUpKind();
        if (kind != -1 && !demonstration)
            CreateSupplyHelicopter(*this, kind);
    }

    // 3. The running waves; 4. the next wave; 5. a sky with only friendly craft calls the next
    // wave sooner.
    StepWaves();
    if (waveTimer > 0)
        --waveTimer;
    else
        StartNextWave();
    if (craft.Count() == friendlyCount && waveTimer > 100)
        waveTimer = 100;
}

void Battlefield::StepWaves()
{
    for (auto walk = activeWaves.Walk(); WaveInstance* wave = walk.Next();)
    {
        for (size_t j = 0; j < wave->types.size(); ++j)
        {
            // A count of 0, or more craft than the wave has updates, would give an interval
            // of 0: such an entry never spawns.
            const int count = wave->counts[j];
            const int interval = count > 0 ? wave->total / count : 0;
            if (interval > 0 && wave->remaining > 0 && wave->remaining % interval == 0)
                SpawnCraft(wave->types[j]);
        }
        if (wave->remaining > 0)
        {
            --wave->remaining;
            waveTimer = kWavePause;
        }
        else
            walk.RemoveCurrent();
    }
}

void Battlefield::StartNextWave()
{
    const int level = survival ? distance / kSurvivalLevelDistance : app->missionIndex;
    const int levels = int(app->waveLists.size());
    if (levels == 0)
        return;
    if (app->missionIndex == 0 && distance < kOpeningWaveDistance)
    {
        StartWave(0, 0);
        return;
    }
    const int waves = int(app->waveLists[size_t(std::clamp(level, 0, levels - 1))].size());
    // A level with no waves starts no wave.
    if (waves == 0)
        return;
    StartWave(level, Random(waves));
}

void Battlefield::StartWave(int level, int wave)
{
    const int levels = int(app->waveLists.size());
    if (levels == 0)
        return;
    double multiplier = 1.0;
    if (level >= levels)
    {
        // Beyond the last level the last one comes back with more craft.
        multiplier = 1.0 + double(level - levels + 1) / 7.0;
        level = levels - 1;
    }
    const WaveList& list = app->waveLists[size_t(std::max(level, 0))];
    if (wave < 0 || wave >= int(list.size()))
        return;
    const WaveDef& def = list[size_t(wave)];
    auto* instance = new WaveInstance;
    for (const WaveDef::Entry& entry : def.craft)
    {
        instance->types.push_back(entry.craftId);
        instance->counts.push_back(int(entry.quantity * multiplier));
    }
    instance->remaining = def.length;
    instance->total = def.length;
    activeWaves.Append(instance);
}

void Battlefield::SpawnCraft(int type)
{
    // One ground vehicle of a kind at a time.
    if ((type == 5 || type == 18) && (leftVehicle || rightVehicle))
        return;
    if (type == 19 && dozerPresent)
        return;
    CreateCraftOfType(*this, type);
}

} // namespace IronBarrage
