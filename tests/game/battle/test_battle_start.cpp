// The start of a battle and its countdowns: the opening banners and music, the first tank,
// GET READY after a loss, GAME OVER and the end of a run once the sky is clear.

#include "BattleFixture.h"

#include "game/screens/GameOverDialog.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MissionMapScreen.h"

using namespace IronBarrage;

namespace
{

class BattleStart : public BattleTest::BattleSuite
{
};

std::vector<std::string> BannerTexts(const Battlefield& battle)
{
    std::vector<std::string> texts;
    for (const Banner* banner : battle.banners)
        texts.push_back(banner->Text());
    return texts;
}

} // namespace

TEST_F(BattleStart, OpeningBannersMusicAndTheFirstTank)
{
    Battlefield& survival = Rig().StartSurvival(3);
    EXPECT_EQ(BannerTexts(survival), (std::vector<std::string>{"SURVIVAL MODE"}));
    EXPECT_EQ(Rig().sounds->Count(SOUND_V_PREPARE), 1);
    ASSERT_NE(Rig().app.music, nullptr);
    EXPECT_EQ(Rig().app.music->playing, MUSIC_BATTLE);
    EXPECT_EQ(Rig().app.music->calls.back(), "FadeIn 1 0 0.002 0");

    Battlefield& battle = Rig().StartMission(0, 3);
    EXPECT_EQ(BannerTexts(battle)[0], "MISSION 1");
    ASSERT_EQ(battle.banners.Count(), 2);
    EXPECT_EQ(BannerTexts(battle)[1], Rig().app.levelDefs[0].name);
    EXPECT_EQ(Rig().app.lives, 3);
    EXPECT_FALSE(battle.paused);
    // The first countdown spends a life without a banner; the tank then rolls in.
    const int steps = Rig().StepUntil([&] { return battle.readyCountdown == 0; }, 400);
    EXPECT_EQ(steps, 299);
    EXPECT_EQ(Rig().app.lives, 2);
    EXPECT_EQ(Rig().sounds->Count(SOUND_V_GETREADY), 0);
    // The tank's first step runs in the update that brought it (the mouse is not left of it:
    // it rolls in by 2 a step); the ground starts moving with the next update.
    EXPECT_DOUBLE_EQ(battle.tank.x, kTankStartX + 2.0);
    EXPECT_EQ(battle.distance, 0);
    Rig().Step(10);
    EXPECT_DOUBLE_EQ(battle.tank.x, kTankStartX + 22.0);
    EXPECT_EQ(battle.distance, 10);
}

namespace
{

// An enemy bullet that hangs where it is put.
Bullet* PlaceEnemyBullet(Battlefield& battle, double x, double y)
{
    auto* bullet = new Bullet;
    bullet->x = x;
    bullet->y = y;
    bullet->enemy = true;
    bullet->sheet = battle.Sheet(IMAGE_BOMBFRAG);
    battle.bullets.Append(bullet);
    return bullet;
}

// A target that stays where it is put, as a boss part or an enemy bomb.
struct StillTarget final : Target
{
    StillTarget(Battlefield& battle, double atX, double atY, bool part)
        : Target(battle, battle.Sheet(IMAGE_DUMBBOMB))
    {
        x = atX;
        y = atY;
        bossPart = part;
    }
    void Update() override {}
};

// A wave craft parked in the sky: it holds the next tank back until it goes.
EnemyCraft* ParkCraft(Battlefield& battle)
{
    battle.SpawnCraft(1);
    EnemyCraft* craft = nullptr;
    for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
        craft = c;
    craft->x = 0.0;
    craft->y = 100.0;
    craft->vx = 0.0;
    return craft;
}

void ClearSky(Battlefield& battle)
{
    battle.craft.Clear();
    battle.targets.Clear();
    battle.bullets.Clear();
    battle.CancelWaves();
}

} // namespace

TEST_F(BattleStart, GameOverComes100UpdatesAfterTheLossAndTheEndOnlyUnderAClearSky)
{
    BattleTest::BattleRig& rig = Rig();
    Battlefield& battle = rig.StartSurvival(11);
    rig.WaitForTank();
    rig.Step(1);
    ASSERT_EQ(rig.app.lives, 0) << "a survival run has one tank";
    ClearSky(battle);
    EnemyCraft* parked = ParkCraft(battle);
    battle.survivalPenalty = battle.distance + 50; // more than the distance: the time is 0
    battle.DestroyTank();
    EXPECT_EQ(battle.readyCountdown, 400);
    EXPECT_EQ(rig.app.music->playing, MUSIC_TITLE);
    EXPECT_EQ(rig.app.survivalDistance, 0) << "the time entered is never negative";
    EXPECT_EQ(battle.highScorePosition, 10) << "a time of 0 does not enter the table";

    // The loss happened between two updates here, as if in update 0: the banner comes in
    // update 101, when the countdown is at 300.
    rig.Step(100);
    EXPECT_EQ(rig.sounds->Count(SOUND_V_GAMEOVER), 0);
    rig.Step(1);
    EXPECT_EQ(rig.sounds->Count(SOUND_V_GAMEOVER), 1);
    EXPECT_EQ(BannerTexts(battle).back(), "GAME OVER");

    // The countdown waits at 1 while the parked craft is in the sky.
    rig.Step(400);
    ASSERT_TRUE(rig.HasBattle());
    EXPECT_EQ(battle.readyCountdown, 1);
    parked->Remove();
    rig.Step(1);
    // The game-over box comes over the paused battle.
    ASSERT_TRUE(rig.HasBattle());
    EXPECT_TRUE(battle.paused);
    EXPECT_NE(rig.app.FindDialog(40), nullptr);
    rig.Step(100);
    EXPECT_EQ(battle.readyCountdown, 1);
    EXPECT_EQ(rig.app.CountDialogs(), 1) << "only once";
}

TEST_F(BattleStart, ALostTankResetsTheRunsStockAndANewOneComesAfterGetReady)
{
    BattleTest::BattleRig& rig = Rig();
    Battlefield& battle = rig.StartMission(0, 12);
    rig.WaitForTank();
    rig.Step(1);
    ASSERT_EQ(rig.app.lives, 2);
    battle.NukeCount() = 2;
    battle.ShieldCount() = 3;
    battle.megalaserParts = 2;
    battle.megalaserCharge = 700;
    battle.megalaserFiring = 6;
    battle.tank.cooldowns = {7, 7, 7, 7, 7, 7};
    battle.partCrates.Clear();
    battle.StartWave(0, 1);
    const double lostAt = battle.tank.x;

    battle.DestroyTank();
    EXPECT_EQ(battle.readyCountdown, 400);
    EXPECT_EQ(battle.tank.lossFlash, 1);
    EXPECT_EQ(battle.tank.lossX, int(lostAt));
    EXPECT_EQ(battle.tank.x, kTankStartX);
    EXPECT_EQ(battle.NukeCount(), 0);
    EXPECT_EQ(battle.ShieldCount(), 1);
    EXPECT_EQ(battle.megalaserParts, 0);
    EXPECT_EQ(battle.megalaserCharge, 0);
    EXPECT_EQ(battle.megalaserFiring, 0) << "the beam does not outlive the tank";
    EXPECT_EQ(battle.tank.cooldowns[COOLDOWN_MAIN_GUN], 7) << "the main gun keeps its reload";
    for (int i = COOLDOWN_HOMING_MISSILE; i < kTankCooldownCount; ++i)
        EXPECT_EQ(battle.tank.cooldowns[size_t(i)], 0);
    EXPECT_TRUE(battle.activeWaves.Empty());
    EXPECT_EQ(battle.waveTimer, 200);
    EXPECT_EQ(rig.sounds->Count(SOUND_TANKEXPLODE), 1);
    EXPECT_EQ(battle.craters.Count(), 3);

    // A second hit while the tank is away changes nothing.
    battle.DestroyTank();
    EXPECT_EQ(battle.readyCountdown, 400);

    rig.Step(101);
    EXPECT_EQ(BannerTexts(battle).back(), "GET READY");
    EXPECT_EQ(rig.sounds->Count(SOUND_V_GETREADY), 1);
    EXPECT_GE(rig.StepUntil([&] { return battle.readyCountdown == 0; }, 1500), 0);
    EXPECT_EQ(rig.app.lives, 1);
}

TEST_F(BattleStart, BossPartsDoNotHoldBackTheNextTankOtherTargetsDo)
{
    BattleTest::BattleRig& rig = Rig();
    struct Case
    {
        bool part;
        bool tankComes;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.part ? "a boss part" : "an enemy bomb");
        Battlefield& battle = rig.StartMission(0, 13);
        rig.WaitForTank();
        ClearSky(battle);
        new StillTarget(battle, 0.0, 100.0, c.part);
        battle.DestroyTank();
        const int steps = rig.StepUntil([&] { return battle.readyCountdown == 0; }, 500);
        EXPECT_EQ(steps >= 0, c.tankComes);
        if (!c.tankComes)
        {
            EXPECT_EQ(battle.readyCountdown, 1);
        }
    }
}

TEST_F(BattleStart, TheBossApproachWaitsForAClearSky)
{
    BattleTest::BattleRig& rig = Rig();
    struct Case
    {
        const char* what;
        std::function<void(Battlefield&)> threat;
        bool holds;
    };
    const Case cases[] = {
        {"an enemy bullet", [](Battlefield& b) { PlaceEnemyBullet(b, 0.0, 100.0); }, true},
        {"a live target", [](Battlefield& b) { new StillTarget(b, 0.0, 100.0, false); }, true},
        {"a wave craft", [](Battlefield& b) { ParkCraft(b); }, true},
        {"a player weapon (not alive)",
         [](Battlefield& b) { (new StillTarget(b, 0.0, 100.0, false))->alive = false; }, false},
        {"nothing", [](Battlefield&) {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Battlefield& battle = rig.StartMission(0, 14);
        rig.WaitForTank();
        ClearSky(battle);
        battle.distance = battle.levelLength - 602;
        c.threat(battle);
        battle.StartWave(0, 0);
        rig.app.music->calls.clear();
        rig.Step(30);
        if (c.holds)
        {
            EXPECT_LE(battle.distance, battle.levelLength - 600);
            EXPECT_GE(battle.distance, battle.levelLength - 601);
            battle.craft.Clear();
            battle.targets.Clear();
            battle.bullets.Clear();
            rig.Step(5);
        }
        EXPECT_GT(battle.distance, battle.levelLength - 600);
        EXPECT_TRUE(battle.activeWaves.Empty()) << "the running waves are cancelled";
        EXPECT_NE(std::find(rig.app.music->calls.begin(), rig.app.music->calls.end(), "FadeOut 1 1 0.004"),
                  rig.app.music->calls.end());
    }
}

TEST_F(BattleStart, WithoutABossTheMissionRollsOnToItsEndAndIsSaved)
{
    BattleTest::BattleRig& rig = Rig();
    // A boss that cannot be made (here: no tuning for it) leaves the mission without one.
    const BossFile bosses = rig.app.bossFile;
    rig.app.bossFile.bosses.erase("Helicopter");
    struct Restore
    {
        BattleTest::BattleRig& rig;
        const BossFile& bosses;
        ~Restore() { rig.app.bossFile = bosses; }
    } restore{rig, bosses};
    Battlefield& battle = rig.StartMission(0, 15);
    rig.WaitForTank();
    ClearSky(battle);
    battle.distance = battle.levelLength - 2;
    rig.Step(1);
    EXPECT_EQ(battle.distance, battle.levelLength - 1);
    EXPECT_EQ(battle.boss, nullptr);
    EXPECT_TRUE(battle.bossDefeated);
    EXPECT_DOUBLE_EQ(battle.stopRun, 479.0) << "480, less this update's scrolling";
    rig.Step(2);
    EXPECT_EQ(battle.distance, battle.levelLength + 1) << "the advance does not stop at the boss";

    // Input is ignored; the tank drives to the centre and the ground rolls to a stop.
    rig.AimAt(-300, 200);
    rig.HoldLeft();
    EXPECT_FALSE(battle.tank.fire);
    rig.Step(490);
    EXPECT_LT(std::abs(battle.tank.x), 10.0);
    EXPECT_LT(battle.stopRun, 10.0);
    EXPECT_LT(battle.scrollSpeed, 0.5);

    const int steps = rig.StepUntil([&] { return bool(rig.app.debriefing); }, 200);
    EXPECT_GE(steps, 0) << "the level's end comes at distance levelLength + 500";
    ASSERT_TRUE(rig.HasBattle()) << "the debriefing lies over the battle";
    EXPECT_EQ(battle.levelComplete.Widget(), rig.app.debriefing.Widget());
    EXPECT_EQ(rig.app.missionIndex, 0) << "the running game moves on only with the advance";
    ASSERT_NE(rig.app.CurrentProfile(), nullptr);
    EXPECT_EQ(rig.app.CurrentProfile()->mission, 1) << "the campaign is saved at the next mission";
    rig.ReleaseLeft();
}

TEST_F(BattleStart, MileMarkersEvery5000Units)
{
    BattleTest::BattleRig& rig = Rig();
    Battlefield& battle = rig.StartMission(0, 16);
    rig.WaitForTank();
    battle.distance = 4998;
    rig.Step(1);
    EXPECT_EQ(battle.mileMarker, 0);
    rig.Step(1);
    EXPECT_EQ(battle.mileMarker, -2) << "started at 5000 and moved in the same update";
    rig.Step(703);
    EXPECT_EQ(battle.mileMarker, -705);
    rig.Step(1);
    EXPECT_EQ(battle.mileMarker, 0);
}

TEST_F(BattleStart, ASavedCampaignContinuesAtItsMission)
{
    BattleTest::BattleRig& rig = Rig();
    rig.Reset(17);
    ASSERT_NE(rig.app.CurrentProfile(), nullptr);
    rig.app.CurrentProfile()->mission = 3;
    rig.app.CurrentProfile()->megalaserParts = 2;
    rig.MoveMouse(320, 300);
    // A continued campaign opens at the armory; its next mission's battle has the parts
    // collected so far.
    EXPECT_TRUE(rig.app.ContinueGame(3));
    EXPECT_TRUE(rig.app.upgradeScreen);
    EXPECT_EQ(rig.app.missionIndex, 3);
    rig.app.CloseUpgradeScreen();
    EXPECT_TRUE(rig.app.StartMissionBattle());
    rig.app.ProcessSafeDeleteList();
    ASSERT_TRUE(rig.HasBattle());
    Battlefield& battle = rig.Battle();
    EXPECT_FALSE(battle.survival);
    EXPECT_EQ(rig.app.missionIndex, 3);
    EXPECT_EQ(rig.app.lives, 3);
    EXPECT_EQ(battle.megalaserParts, 2);
    EXPECT_EQ(battle.levelLength, rig.app.levelDefs[3].length);
    EXPECT_EQ(battle.banners.First()->Text(), "MISSION 4");
    rig.app.CurrentProfile()->megalaserParts = 0;
}

TEST_F(BattleStart, FromTheMenuIntoABattleAndBackAfterTheLastTank)
{
    BattleTest::BattleRig& rig = Rig();
    rig.Reset(18);
    rig.app.ResetRun();
    rig.app.CurrentProfile()->flags |= kProfileSkipHowToPlay; // no briefing before the launch
    ASSERT_TRUE(rig.app.ShowMainMenu());
    auto* menu = rig.app.mainMenu.get();
    ASSERT_NE(menu, nullptr);
    // MISSION MODE: the first mission's map; the invade link launches the battle.
    const Vexo::Rect button = menu->GetButton(MainMenuScreen::kCampaignId)->GetHitRect();
    rig.MoveMouse(button.x + button.width / 2, button.y + button.height / 2);
    rig.ClickLeft();
    rig.app.ProcessSafeDeleteList();
    ASSERT_TRUE(rig.app.missionMap);
    rig.app.missionMap->OnButtonClick(MissionMapScreen::kInvadeLinkId);
    ASSERT_GE(rig.StepUntil([&] { return rig.HasBattle(); }, 500), 0);
    EXPECT_FALSE(rig.app.mainMenu);
    Battlefield& battle = rig.Battle();
    EXPECT_FALSE(battle.survival);
    EXPECT_EQ(rig.app.missionIndex, 0);
    rig.MoveMouse(320, 300);
    EXPECT_FALSE(battle.paused);

    // The player fires at the opening wave.
    rig.WaitForTank();
    rig.AimAt(0, 150);
    rig.HoldLeft();
    rig.Step(300);
    rig.ReleaseLeft();
    EXPECT_GT(battle.stats[COUNTER_SHOTS_FIRED], 10);
    EXPECT_GT(rig.app.counters[COUNTER_SHOTS_FIRED], 10) << "the run's totals count too";
    EXPECT_GT(battle.distance, 250);

    // Three tanks lost: GET READY twice, then GAME OVER, the game-over box, and QUIT back to the
    // menu (the score is far from the table).
    for (HighScoreEntry& entry : rig.app.missionScores.entries)
        entry.score = 100000000;
    int getReady = 0;
    const auto box = [&]
    { return dynamic_cast<GameOverDialog*>(rig.app.FindDialog(GameOverDialog::kDialogId)); };
    for (int loss = 0; loss < 3 && !box(); ++loss)
    {
        rig.WaitForTank();
        rig.Step(2);
        battle.DestroyTank();
        rig.StepUntil([&] { return box() != nullptr || battle.readyCountdown == 0; }, 3000);
        getReady = rig.sounds->Count(SOUND_V_GETREADY);
    }
    EXPECT_EQ(getReady, 2);
    EXPECT_EQ(rig.sounds->Count(SOUND_V_GAMEOVER), 1);
    ASSERT_NE(box(), nullptr);
    const Vexo::Rect quit = box()->GetQuitButton()->GetHitRect();
    rig.MoveMouse(quit.x + quit.width / 2, quit.y + quit.height / 2);
    rig.ClickLeft();
    rig.app.ProcessSafeDeleteList();
    EXPECT_FALSE(rig.HasBattle());
    EXPECT_TRUE(rig.app.mainMenu);
}
