// How a battle begins and ends: the opening banners, the ready countdown that brings each tank
// in (and ends the run after the last), the mission's way to its boss (the approach held until
// the sky is clear, the boss, the mile markers, the level's end), and the boss's death
// sequence.

#include "game/battle/Battlefield.h"

#include "framework/sound/MusicInterface.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleFonts.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BossDeathSequence.h"
#include "game/battle/BossFactory.h"

#include <algorithm>

namespace IronBarrage
{

namespace
{

constexpr int kBossApproach = 600;  // the sky must be clear this far before the boss
constexpr int kLevelEndRoll = 500;  // from the boss to the debriefing
constexpr int kMileDistance = 5000; // distance units per mile marker
constexpr int kBannerCountdown = 300;

} // namespace

// [SECTION] Start

void Battlefield::ShowOpeningBanners()
{
    if (survival)
    {
        AddBanner(kBannerFont, "SURVIVAL MODE", 240, 60);
        return;
    }
    AddBanner(kBannerFont, "MISSION " + std::to_string(app->missionIndex + 1), 220, 60);
    const size_t level = size_t(GameApp::LevelOfMission(app->missionIndex));
    if (level < app->levelDefs.size())
        AddBanner(kBannerSecondFont, app->levelDefs[level].name, 280, 120);
}

// [SECTION] Tank presence, lives and game over (step 3)

bool Battlefield::StepReadyCountdown()
{
    if (readyCountdown < 1)
    {
        ranOnce = true;
        if (survival)
            distance += 2;
        // The advance stops at the boss and goes on once the fight is over.
        else if (distance != levelLength || (bossDefeated && !bossDeath))
            ++distance;
        StepDefenceOrbs(*this);
        return true;
    }

    if (readyCountdown == kBannerCountdown && ranOnce)
    {
        if (Lives() < 1)
        {
            AddBanner(kBannerFont, "GAME OVER", 240, 40);
            PlaySound(SOUND_V_GAMEOVER, 0.0);
        }
        else
        {
            AddBanner(kBannerFont, "GET READY", 240, 15);
            PlaySound(SOUND_V_GETREADY, 0.0);
        }
    }
    if (readyCountdown > 1)
        --readyCountdown;
    if (readyCountdown != 1 || blockingSum != 0)
        return true;
    // Only what can still hit the new tank holds it back: boss parts do not.
    for (const Target* target : targets)
        if (!target->bossPart)
            return true;
    if (Lives() <= 0)
    {
        if (!gameOverShown)
        {
            gameOverShown = true;
            PauseBattle();
            app->ShowGameOver(*this);
        }
        return false;
    }
    --Lives();
    readyCountdown = 0;
    return true;
}

// [SECTION] Mission progress (step 4)

void Battlefield::StepMissionProgress()
{
    if (survival || demonstration)
        return;
    if (distance == levelLength - kBossApproach)
    {
        // The boss comes to a clear sky: the advance is held while anything can still fire.
        int threats = 0;
        for (const Bullet* bullet : bullets)
            threats += bullet->enemy ? 1 : 0;
        for (const Target* target : targets)
            threats += target->alive ? 1 : 0;
        if (threats != 0 || blockingSum != 0)
            --distance;
        else
        {
            bossWarning.reset(CreateBossWarning(*this));
            CancelWaves();
            if (app->musicInterface)
                app->musicInterface->FadeOut(MUSIC_BATTLE, true, kMusicFadeOutSpeed);
        }
    }
    else if (distance == levelLength - 1 && !boss && !bossDefeated)
    {
        boss = CreateBoss(*this, BossOfMission(app->missionIndex));
        // Its pictures were decoded in full colour and are kept in palette form: the decoded
        // pixels' pages go back to the system.
        GameApp::HandBackFreeMemory();
        bossNotEngaged = true;
        if (!boss)
        {
            // No boss for this mission in this build: the tank rolls on to the end as after a
            // won fight.
            bossDefeated = true;
            stopRun = 480.0;
            signText = Random(4);
        }
    }
    else if (distance == levelLength + kLevelEndRoll && !levelComplete)
    {
        EndMission();
        return;
    }
    if (distance > 0 && distance % kMileDistance == 0 && distance < levelLength && mileMarker == 0)
        mileMarker = -1;
}

void Battlefield::EndMission()
{
    if (app->musicInterface)
        app->musicInterface->FadeOut(MUSIC_BOSS, true, kMusicFadeOutSpeed);
    // The debriefing (or, without one, the application's nearest way on) takes over.
    Vexo::Widget* debriefing = app->ShowLevelComplete(*this);
    levelComplete = debriefing;
    missionEnded = debriefing == nullptr;
}

// [SECTION] The boss's end

void Battlefield::BeginBossDeath()
{
    if (bossDeath || bossDefeated)
        return;
    bossDefeated = true;
    bossDeath = std::make_unique<BossDeathSequence>(*this);
}

bool BossDeathSequence::Update()
{
    if (++counter <= 20)
        return true;
    counter = battle.Random(10);
    ++explosions;
    ExplodeOnBoss();
    if (explosions == 1)
    {
        battle.targets.Clear();
        battle.bullets.Clear();
    }
    if (explosions <= 20)
        return true;
    FinalBlast();
    return false;
}

void BossDeathSequence::ExplodeOnBoss()
{
    EnemyCraft* boss = battle.boss;
    if (!boss || !boss->sheet)
        return;
    const CelPlacement cel = boss->Cel();
    const int w = boss->CelWidth();
    const int h = boss->CelHeight();
    int px = cel.x;
    int py = cel.y;
    // A point on the boss's body; a cel without solid pixels settles for its centre.
    for (int attempt = 0; attempt < kBossPointTries; ++attempt)
    {
        const int tx = cel.x - w / 2 + battle.Random(std::max(w, 1));
        const int ty = cel.y - h / 2 + battle.Random(std::max(h, 1));
        if (boss->sheet->SolidAt(cel, tx, ty))
        {
            px = tx;
            py = ty;
            break;
        }
    }
    battle.AddExplosion(px, py, 160, 160, 0.0, 0.0);
}

void BossDeathSequence::FinalBlast()
{
    for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
    {
        c->Destroyed();
        c->Remove();
    }
    battle.boss = nullptr;
    battle.shake = 254;
    battle.nukeFlash = 255.0;
    for (auto walk = battle.bullets.Walk(); Bullet* b = walk.Next();)
        if (b->enemy)
            walk.RemoveCurrent();
    battle.targets.Clear();
    battle.PlaySound(SOUND_BOSSBLAST, 0.0);
    ++battle.distance;
    battle.stopRun = 480.0;
    battle.signText = battle.Random(4);
}

} // namespace IronBarrage
