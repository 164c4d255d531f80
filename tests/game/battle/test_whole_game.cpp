// One player's whole visit, headless over the generated game, through every screen the main
// menu reaches: the options and back, the high scores and back, the how-to-play screen and
// back; MISSION MODE: the map, the briefing before the first launch (ticked away), the first
// mission won, its debriefing and the upgrade screen, the second mission lost to the game-over
// box and TRY AGAIN back at the armory; survival, a lost run to the game-over box and TRY
// AGAIN, a second lost run and QUIT to its high-score row, back to the menu, and QUIT. The
// files the visit leaves behind are then read back.

#include "BattleFixture.h"

#include "game/screens/ConfirmDialog.h"
#include "game/screens/DebriefingScreen.h"
#include "game/screens/GameOverDialog.h"
#include "game/screens/HighScoreScreen.h"
#include "game/screens/HowToPlayScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MissionMapScreen.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/UpgradePanel.h"
#include "game/screens/UpgradeScreen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace IronBarrage;

namespace
{

class Visit
{
public:
    explicit Visit(BattleTest::BattleRig& r) : rig(r) {}

    void ClickOn(const Vexo::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        const Vexo::Rect r = widget->GetHitRect();
        rig.MoveMouse(r.x + r.width / 2, r.y + r.height / 2);
        rig.ClickLeft();
        rig.app.ProcessSafeDeleteList();
        rig.Step(3);
    }
    MainMenuScreen* Menu()
    {
        MainMenuScreen* menu = rig.app.mainMenu.get();
        EXPECT_NE(menu, nullptr);
        EXPECT_TRUE(menu && rig.manager->HasWidget(menu)) << "the menu is shown";
        return menu;
    }
    // Waits for the map to settle and clicks the middle of the lifted mission area.
    void Launch()
    {
        MissionMapScreen* map = rig.app.missionMap.get();
        ASSERT_NE(map, nullptr);
        ASSERT_GE(rig.StepUntil([&] { return map->panelFade == 255; }, 2000), 0);
        rig.MoveMouse(MissionMapScreen::kAreaCentreX, MissionMapScreen::kAreaCentreY);
        rig.ClickLeft();
        ASSERT_GE(rig.StepUntil([&] { return rig.HasBattle() || bool(rig.app.howToPlay); }, 1000), 0);
    }
    // Shoots at what flies, shielded, then rolls the mission to its end (a boss falls at once).
    void Win()
    {
        Battlefield& battle = rig.Battle();
        rig.WaitForTank();
        battle.ShieldCount() = 9;
        rig.onStep = [&](int)
        {
            for (const EnemyCraft* craft : rig.Battle().craft)
            {
                rig.AimAt(craft->x, craft->y);
                break;
            }
        };
        rig.HoldLeft();
        rig.Step(1000);
        rig.ReleaseLeft();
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
        rig.StepUntil([&] { return bool(rig.app.debriefing); }, 3000);
        rig.onStep = nullptr;
    }
    // Plays a little, then loses the run's last tank under a clear sky; the box, or nullptr.
    GameOverDialog* PlayAndLose(int steps, int& time)
    {
        Battlefield& battle = rig.Battle();
        rig.WaitForTank();
        rig.MoveMouse(300, 300);
        rig.Step(steps);
        rig.app.lives = 0;
        for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
            c->Remove();
        battle.targets.Clear();
        battle.bullets.Clear();
        battle.DestroyTank();
        time = battle.SurvivalTime();
        rig.StepUntil([&] { return rig.app.FindDialog(GameOverDialog::kDialogId) != nullptr; }, 600);
        return dynamic_cast<GameOverDialog*>(rig.app.FindDialog(GameOverDialog::kDialogId));
    }

    BattleTest::BattleRig& rig;
};

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(WholeGame, EveryScreenFromTheMenuAndWhatTheVisitLeavesOnDisk)
{
    if (!BattleTest::GameContentGenerated())
        GTEST_SKIP() << "the game content is not generated";
    const std::filesystem::path startFolder = std::filesystem::current_path();
    {
        BattleTest::BattleRig rig;
        Visit visit(rig);
        GameApp& app = rig.app;
        rig.Reset(2024);
        PlayerProfile& player = *app.CurrentProfile();
        player.highestMission = 3; // survival is open
        // A survival table any time enters, on disk from the start.
        for (HighScoreEntry& entry : app.survivalScores.entries)
        {
            entry = HighScoreEntry{};
            entry.name = "ACE";
            entry.score = 1;
        }
        for (HighScoreEntry& entry : app.missionScores.entries)
        {
            entry = HighScoreEntry{};
            entry.name = "ACE";
            entry.score = 100000000;
        }
        const HighScoreTable missionTable = app.missionScores;
        ASSERT_TRUE(app.SaveHighScores());
        ASSERT_TRUE(app.ShowMainMenu());
        rig.Step(30);

        // OPTIONS and DONE.
        visit.ClickOn(visit.Menu()->GetButton(3));
        auto* options = dynamic_cast<OptionsDialog*>(app.FindDialog(OptionsDialog::kDialogId));
        ASSERT_NE(options, nullptr);
        visit.ClickOn(options->GetButton(OptionsDialog::kDoneId));
        EXPECT_EQ(app.FindDialog(OptionsDialog::kDialogId), nullptr);

        // HIGH SCORES and MAIN.
        visit.ClickOn(visit.Menu()->GetButton(2));
        ASSERT_TRUE(app.highScores);
        EXPECT_FALSE(app.mainMenu);
        visit.ClickOn(app.highScores->GetButton(HighScoreScreen::kMainId));
        EXPECT_FALSE(app.highScores);

        // HOW TO PLAY and OK.
        visit.ClickOn(visit.Menu()->GetButton(4));
        ASSERT_TRUE(app.howToPlay);
        rig.Step(300);
        visit.ClickOn(app.howToPlay->GetOkButton());
        EXPECT_FALSE(app.howToPlay);

        // MISSION MODE: the first map; the briefing before the first launch; the battle.
        visit.ClickOn(visit.Menu()->GetButton(0));
        ASSERT_TRUE(app.missionMap);
        visit.Launch();
        ASSERT_TRUE(app.howToPlay) << "briefed before the first mission";
        visit.ClickOn(app.howToPlay->GetSkipBox()); // and never again
        visit.ClickOn(app.howToPlay->GetOkButton());
        EXPECT_FALSE(app.howToPlay);
        ASSERT_TRUE(rig.HasBattle());
        rig.StepUntil([&] { return !app.missionMap; }, 300);
        EXPECT_FALSE(app.missionMap);

        // Won: the debriefing, then the upgrade screen, then the second mission's map.
        visit.Win();
        ASSERT_TRUE(app.debriefing);
        rig.Step(700);
        const int missionScore = app.score;
        visit.ClickOn(app.debriefing->GetAdvanceButton());
        EXPECT_FALSE(rig.HasBattle());
        ASSERT_TRUE(app.upgradeScreen);
        EXPECT_EQ(app.missionIndex, 1);
        for (int i = 0; i < 30 && app.upgradeScreen->PointsLeft() > 0; ++i)
            visit.ClickOn(app.upgradeScreen->GetPanel(i % 6)->GetPlusButton());
        EXPECT_EQ(app.upgradeScreen->PointsLeft(), 0);
        visit.ClickOn(app.upgradeScreen->GetGoButton());
        ASSERT_TRUE(app.missionMap);
        visit.Launch();
        ASSERT_TRUE(rig.HasBattle()) << "briefed once per visit of the menu";
        EXPECT_EQ(rig.Battle().banners.First()->Text(), "MISSION 2");

        // Lost: the game-over box; TRY AGAIN takes up the saved campaign at the armory.
        int unused = 0;
        GameOverDialog* missionBox = visit.PlayAndLose(100, unused);
        ASSERT_NE(missionBox, nullptr);
        EXPECT_EQ(missionBox->highScorePosition, 10);
        visit.ClickOn(missionBox->GetTryAgainButton());
        EXPECT_FALSE(rig.HasBattle());
        ASSERT_TRUE(app.upgradeScreen);
        EXPECT_EQ(app.missionIndex, 1);
        EXPECT_EQ(app.score, missionScore);
        visit.ClickOn(app.upgradeScreen->GetMainButton());
        EXPECT_FALSE(app.upgradeScreen);

        // SURVIVAL: the briefing was ticked away; the run starts at once.
        visit.ClickOn(visit.Menu()->GetButton(1));
        EXPECT_FALSE(app.howToPlay);
        EXPECT_FALSE(app.mainMenu);
        ASSERT_TRUE(rig.HasBattle());
        EXPECT_TRUE(rig.Battle().survival);

        // Lost: the game-over box, and TRY AGAIN.
        int firstTime = 0;
        GameOverDialog* box = visit.PlayAndLose(400, firstTime);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->highScorePosition, 0);
        const Battlefield* lost = &rig.Battle();
        visit.ClickOn(box->GetTryAgainButton());
        ASSERT_TRUE(rig.HasBattle());
        EXPECT_NE(&rig.Battle(), lost);

        // Lost again, shorter: QUIT shows its row in the survival table.
        int secondTime = 0;
        box = visit.PlayAndLose(100, secondTime);
        ASSERT_NE(box, nullptr);
        ASSERT_LT(secondTime, firstTime);
        EXPECT_EQ(box->highScorePosition, 1);
        visit.ClickOn(box->GetQuitButton());
        EXPECT_FALSE(rig.HasBattle());
        ASSERT_TRUE(app.highScores);
        EXPECT_EQ(app.highScores->GetHighlightedRow(), 1);
        EXPECT_TRUE(app.highScores->IsShowingSurvival());
        visit.ClickOn(app.highScores->GetButton(HighScoreScreen::kMainId));

        // QUIT and YES end the program, which saves.
        visit.ClickOn(visit.Menu()->GetButton(5));
        auto* question = dynamic_cast<ConfirmDialog*>(app.FindDialog(ConfirmDialog::kDialogId));
        ASSERT_NE(question, nullptr);
        visit.ClickOn(question->GetYesButton());
        EXPECT_FALSE(app.shutdown) << "not from inside the click";
        app.RunTimingPass(false);
        EXPECT_TRUE(app.shutdown);

        // What is left on disk: the player, briefed no more, with the best time; both runs in
        // the survival table above the old rows; the mission table untouched.
        const std::vector<PlayerProfile> saved = DecodeProfileFile(ReadFile(app.saveFolder + kUsersFile));
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].name, "Tester");
        EXPECT_TRUE(saved[0].flags & kProfileSkipHowToPlay);
        EXPECT_FALSE(saved[0].flags & kProfileHintsOff);
        EXPECT_EQ(saved[0].bestSurvival, firstTime);
        EXPECT_EQ(saved[0].mission, 1) << "the campaign saved after the first mission";
        EXPECT_EQ(saved[0].score, missionScore);
        HighScoreTable mission;
        HighScoreTable survival;
        ASSERT_TRUE(DecodeHighScores(ReadFile(app.saveFolder + kHighScoresFile), mission, survival));
        EXPECT_EQ(survival.entries[0].name, "Tester");
        EXPECT_EQ(survival.entries[0].score, firstTime);
        EXPECT_EQ(survival.entries[1].name, "Tester");
        EXPECT_EQ(survival.entries[1].score, secondTime);
        for (int i = 2; i < HighScoreTable::kEntries; ++i)
        {
            EXPECT_EQ(survival.entries[size_t(i)].name, "ACE");
            EXPECT_EQ(survival.entries[size_t(i)].score, 1);
        }
        for (int i = 0; i < HighScoreTable::kEntries; ++i)
        {
            EXPECT_EQ(mission.entries[size_t(i)].name, missionTable.entries[size_t(i)].name);
            EXPECT_EQ(mission.entries[size_t(i)].score, missionTable.entries[size_t(i)].score);
        }
    }
    std::error_code ignored;
    std::filesystem::current_path(startFolder, ignored);
}
