#pragma once

// Helpers of the weapon, power-up and supply helicopter tests: a battle with a clear sky and
// nothing spawning, plain craft with a solid picture to aim at, and readings of what the
// weapons did to them.

#include "BattleFixture.h"

#include "framework/graphics/Graphics.h"

#include "framework/graphics/MemoryImage.h"
#include "game/battle/EnemyCraft.h"

#include <algorithm>
#include <memory>

namespace WeaponsTest
{

using namespace IronBarrage;

// A craft that only stands where it is put, with any picture.
struct StillCraft final : EnemyCraft
{
    StillCraft(Battlefield& battle, SpriteSheet* picture, double atX, double atY, double withArmour,
               bool isFriendly = false)
        : EnemyCraft(battle, 0, isFriendly)
    {
        sheet = picture;
        x = atX;
        y = atY;
        armour = startingArmour = withArmour;
    }
};

// A target that stands where it is put (counted, shootable, alive).
struct StillTarget final : Target
{
    StillTarget(Battlefield& battle, SpriteSheet* picture, double atX, double atY) : Target(battle, picture)
    {
        x = atX;
        y = atY;
    }
};

inline std::unique_ptr<SpriteSheet> SolidSheet(int w, int h)
{
    auto image = std::make_unique<Vexo::MemoryImage>();
    image->Create(w, h);
    std::fill(image->GetBits(), image->GetBits() + size_t(w) * size_t(h), 0xFFFFFFFFu);
    image->NotePixelsChanged();
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->SetImage(std::move(image), 1, 1);
    return sheet;
}

inline Bullet* AddEnemyBulletAt(Battlefield& battle, double x, double y)
{
    auto* bullet = new Bullet;
    bullet->x = x;
    bullet->y = y;
    bullet->enemy = true;
    bullet->sheet = battle.Sheet(IMAGE_BOMBFRAG);
    battle.bullets.Append(bullet);
    return bullet;
}

// Every weapon level and stock of the run at 0, the nukes and shield as given.
inline void ClearLevels(GameApp& app)
{
    app.upgradeLevels.fill(0);
}

// A battle under way with its tank standing still at x = 0 under a cursor just above it, a
// clear sky and nothing coming (no waves, no supply drops), and every sound allowed again.
class WeaponSuite : public BattleTest::BattleSuite
{
protected:
    Battlefield& Ready(uint32_t seed, bool survival = false, int mission = 0)
    {
        Battlefield& battle = survival ? Rig().StartSurvival(seed) : Rig().StartMission(mission, seed);
        Rig().WaitForTank();
        Rig().Step(1);
        ClearSky(battle);
        StandStill(battle, 0.0);
        Rig().app.soundCooldowns.fill(0);
        Rig().sounds->plays.clear();
        return battle;
    }
    static void ClearSky(Battlefield& battle)
    {
        battle.craft.Clear();
        battle.bullets.Clear();
        battle.targets.Clear();
        battle.flakBursts.Clear();
        battle.partCrates.Clear();
        battle.powerUps.Clear();
        battle.CancelWaves();
        battle.waveTimer = 1000000;
        battle.supplyCooldown = 1000000;
    }
    // The tank at x under a cursor 30 pixels above it: it neither drives nor turns.
    void StandStill(Battlefield& battle, double x)
    {
        battle.tank.x = x;
        Rig().AimAt(x, battle.tank.y - 30);
    }
    void AllowSounds()
    {
        Rig().app.soundCooldowns.fill(0);
        Rig().sounds->plays.clear();
    }
    int Played(int soundId) const { return Rig().sounds->Count(soundId); }
};

} // namespace WeaponsTest
