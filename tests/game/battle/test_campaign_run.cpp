// A campaign played headless over the generated game: MISSION MODE from the main menu, the
// first mission's map and launch, a scripted battle won, the debriefing counted, a point spent
// on the upgrade screen, the second mission's map; then the program started again over the
// saved players' file, and CONTINUE takes up the campaign at mission 2 with its upgrade.

#include "BattleFixture.h"

#include "game/screens/ContinueCampaignDialog.h"
#include "game/screens/DebriefingScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MissionMapScreen.h"
#include "game/screens/UpgradeScreen.h"

#include <cmath>
#include <filesystem>

using namespace IronBarrage;
using BattleTest::BattleRig;

namespace
{

void ClickOn(BattleRig& rig, const Vexo::Widget* widget)
{
    const Vexo::Rect r = widget->GetHitRect();
    rig.MoveMouse(r.x + r.width / 2, r.y + r.height / 2);
    rig.ClickLeft();
    rig.Step();
}

// Waits for the map to settle, then clicks the middle of the lifted mission area.
void LaunchFromTheMap(BattleRig& rig)
{
    MissionMapScreen* map = rig.app.missionMap.get();
    ASSERT_NE(map, nullptr);
    ASSERT_GE(rig.StepUntil([&] { return map->panelFade == 255; }, 2000), 0);
    rig.MoveMouse(MissionMapScreen::kAreaCentreX, MissionMapScreen::kAreaCentreY);
    ASSERT_TRUE(map->hover) << "the middle of the area is under the mouse";
    rig.ClickLeft();
    EXPECT_NE(map->launchZoom, 0.0);
    ASSERT_GE(rig.StepUntil([&] { return rig.HasBattle(); }, 1000), 0);
    ASSERT_GE(rig.StepUntil([&] { return !rig.app.missionMap; }, 300), 0);
}

// Fires at the first enemy craft in the sky, then rolls the mission to its end; a boss, when this
// build has one, falls at once.
void WinTheMission(BattleRig& rig)
{
    Battlefield& battle = rig.Battle();
    rig.WaitForTank();
    battle.ShieldCount() = 9; // the script aims; it does not dodge
    // Nor does it read play tips (a stray shot at the supply helicopter, the first nuke or
    // megalaser part): they stay off, so that no tip holds the battle up.
    rig.app.CurrentProfile()->flags |= kProfileHintsOff;
    rig.onStep = [&](int)
    {
        if (!rig.HasBattle())
            return;
        const Battlefield& field = rig.Battle();
        for (const EnemyCraft* craft : field.craft)
        {
            if (craft->friendly)
                continue; // never the supply helicopter
            // Leads the target by the flight time of a shot (5 pixels an update).
            double x = craft->x, y = craft->y;
            for (int i = 0; i < 3; ++i)
            {
                const double t = std::hypot(x - field.tank.x, y - field.tank.y) / 5.0;
                x = craft->x + craft->vx * t;
                y = craft->y + craft->vy * t;
            }
            rig.AimAt(x, y);
            break;
        }
    };
    rig.HoldLeft();
    rig.Step(2000);
    rig.ReleaseLeft();
    ASSERT_TRUE(rig.HasBattle()) << "the tank held out";
    rig.onStep = [&](int)
    {
        if (battle.boss && !battle.bossDefeated)
            battle.BeginBossDeath();
    };
    battle.craft.Clear();
    battle.targets.Clear();
    battle.bullets.Clear();
    battle.CancelWaves();
    battle.distance = battle.levelLength - 2;
    ASSERT_GE(rig.StepUntil([&] { return bool(rig.app.debriefing); }, 3000), 0);
    rig.onStep = nullptr;
}

} // namespace

TEST(CampaignRun, MissionOneWonUpgradedSavedAndContinuedAfterARestart)
{
    if (!BattleTest::GameContentGenerated())
        GTEST_SKIP() << "the game content is not generated";
    GameTest::TempFolder kept;
    int scoreAfterMissionOne = 0;
    {
        BattleRig rig;
        rig.Reset(21);
        rig.app.CurrentProfile()->flags |= kProfileSkipHowToPlay; // no briefing before the launch
        ASSERT_TRUE(rig.app.ShowMainMenu());
        ClickOn(rig, rig.app.mainMenu->GetButton(MainMenuScreen::kCampaignId));
        EXPECT_FALSE(rig.app.mainMenu);
        ASSERT_TRUE(rig.app.missionMap);
        EXPECT_EQ(rig.app.missionIndex, 0);
        LaunchFromTheMap(rig);
        ASSERT_TRUE(rig.HasBattle());
        EXPECT_EQ(rig.Battle().banners.First()->Text(), "MISSION 1");

        WinTheMission(rig);
        DebriefingScreen* debriefing = rig.app.debriefing.get();
        ASSERT_NE(debriefing, nullptr);
        EXPECT_GT(rig.Battle().stats[COUNTER_ENEMIES_SPAWNED], 0);
        EXPECT_GT(rig.Battle().stats[COUNTER_ENEMIES_DESTROYED], 0) << "the script shot something down";
        EXPECT_EQ(debriefing->destroyed, rig.Battle().stats[COUNTER_ENEMIES_DESTROYED]);
        EXPECT_EQ(rig.app.CurrentProfile()->mission, 1) << "saved when the debriefing came up";
        rig.Step(700);
        EXPECT_EQ(debriefing->totalShown, rig.app.score) << "every bonus counted up";
        scoreAfterMissionOne = rig.app.score;

        ClickOn(rig, debriefing->GetAdvanceButton());
        EXPECT_FALSE(rig.HasBattle());
        ASSERT_TRUE(rig.app.upgradeScreen);
        UpgradeScreen* armory = rig.app.upgradeScreen.get();
        EXPECT_EQ(rig.app.missionIndex, 1);
        EXPECT_EQ(armory->offered, 3);
        EXPECT_EQ(armory->PointsLeft(), 1);
        ClickOn(rig, armory->GetPanel(1)->GetPlusButton());
        EXPECT_EQ(rig.app.upgradeLevels[LEVEL_HOMING_MISSILE], 1);
        EXPECT_EQ(armory->PointsLeft(), 0);
        ClickOn(rig, armory->GetGoButton());
        EXPECT_FALSE(rig.app.upgradeScreen);
        ASSERT_TRUE(rig.app.missionMap) << "mission 2's map";
        EXPECT_EQ(rig.app.missionMap->Level(), 1);

        const PlayerProfile& saved = *rig.app.CurrentProfile();
        EXPECT_EQ(saved.mission, 1);
        EXPECT_EQ(saved.levels[LEVEL_HOMING_MISSILE], 1);
        EXPECT_EQ(saved.score, scoreAfterMissionOne);
        std::filesystem::copy_file(rig.app.saveFolder + "users.dat", kept.Path() + "users.dat");
    }

    // The program again, over the saved file.
    BattleRig::Options options;
    options.userDataFrom = kept.Path();
    BattleRig rig(options);
    ASSERT_NE(rig.app.CurrentProfile(), nullptr);
    EXPECT_EQ(rig.app.CurrentProfile()->mission, 1);
    rig.MoveMouse(320, 300);
    ASSERT_TRUE(rig.app.ShowMainMenu());
    ClickOn(rig, rig.app.mainMenu->GetButton(MainMenuScreen::kCampaignId));
    auto* question =
        dynamic_cast<ContinueCampaignDialog*>(rig.app.FindDialog(ContinueCampaignDialog::kDialogId));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->body, ContinueCampaignDialog::BodyText(1, rig.app.levelDefs[1].name));
    ClickOn(rig, question->GetContinueButton());
    EXPECT_EQ(rig.app.FindDialog(ContinueCampaignDialog::kDialogId), nullptr);
    ASSERT_TRUE(rig.app.upgradeScreen);
    EXPECT_EQ(rig.app.missionIndex, 1);
    EXPECT_EQ(rig.app.score, scoreAfterMissionOne);
    EXPECT_EQ(rig.app.upgradeLevels[LEVEL_HOMING_MISSILE], 1);
    EXPECT_EQ(rig.app.upgradeScreen->PointsLeft(), 0);
    ClickOn(rig, rig.app.upgradeScreen->GetGoButton());
    ASSERT_TRUE(rig.app.missionMap);
    LaunchFromTheMap(rig);
    ASSERT_TRUE(rig.HasBattle());
    EXPECT_EQ(rig.Battle().banners.First()->Text(), "MISSION 2");
}
