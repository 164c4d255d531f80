// The end of a run and of a campaign: the game-over box with the run's results, TRY AGAIN and
// QUIT, and the middle and final cut-scenes with their flash and high-score entry.

#include "BattleFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include "game/screens/CutsceneScreen.h"
#include "game/screens/GameOverDialog.h"
#include "game/screens/HighScoreScreen.h"

#include <algorithm>
#include <set>

using namespace IronBarrage;

namespace
{

class GameOverFlow : public BattleTest::BattleSuite
{
protected:
    // Returns null when no dialog with the game-over id is open, or when the dialog found is of
    // another type.
    static GameOverDialog* Box()
    {
        return dynamic_cast<GameOverDialog*>(Rig().app.FindDialog(GameOverDialog::kDialogId));
    }
    // Loses the last tank under an empty sky and waits for the box.
    static GameOverDialog* LoseTheRun(Battlefield& battle)
    {
        Rig().app.lives = 0;
        // Removing each craft from inside the walk is allowed, as the object-list tests show.
        for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
            c->Remove();
        battle.targets.Clear();
        battle.bullets.Clear();
        battle.DestroyTank();
        Rig().StepUntil([] { return Box() != nullptr; }, 600);
        return Box();
    }
    // Every row of a table holds this score (or survival time).
    static void FillTable(HighScoreTable& table, int score)
    {
        // A score of 0 lets any positive result in. The 100000000 used below keeps every result
        // out.
        for (HighScoreEntry& entry : table.entries)
        {
            // Each entry is reset first, so no field from an earlier case survives.
            entry = HighScoreEntry{};
            entry.name = "ACE";
            entry.score = score;
        }
    }
    // Reads the file in the save folder, so a check sees what was written rather than the
    // in-memory table.
    static HighScoreTable SavedTable(bool survival)
    {
        HighScoreTable mission;
        HighScoreTable survivalTable;
        LoadHighScoreFile(Rig().app.saveFolder, mission, survivalTable);
        return survival ? survivalTable : mission;
    }
};

} // namespace

TEST(GameOverTexts, TimesAndKillPercentages)
{
    const struct
    {
        int units;
        const char* text;
    } times[] = {{0, "00:00"},      {199, "00:00"},      {12000, "01:00"},
                 {719999, "59:59"}, {720000, "1:00:00"}, {720000 * 3 + 12000 * 5 + 200 * 7, "3:05:07"},
                 {-5, "00:00"}};
    for (const auto& t : times)
        EXPECT_EQ(GameOverDialog::FormatTime(t.units), t.text) << t.units;
    EXPECT_EQ(GameOverDialog::KillPercentage(0, 0), 0) << "nothing spawned: no division";
    // The percentage truncates: 1 kill of 3 spawned gives 33, not 33.3.
    EXPECT_EQ(GameOverDialog::KillPercentage(1, 3), 33);
    EXPECT_EQ(GameOverDialog::KillPercentage(7, 7), 100);
    EXPECT_EQ(GameOverDialog::KillPercentage(5, -2), 0);
}

TEST_F(GameOverFlow, ASurvivalRunEndsInTheBoxWithItsTimesAndTryAgainRunsAgain)
{
    BattleTest::BattleRig& rig = Rig();
    FillTable(rig.app.survivalScores, 1); // any time but 0 enters the table
    Battlefield& battle = rig.StartSurvival(31);
    rig.WaitForTank();
    // Three hundred updates give the run a survival time above zero.
    rig.Step(300);
    GameOverDialog* box = LoseTheRun(battle);
    ASSERT_NE(box, nullptr);
    // The battle is paused behind the box.
    EXPECT_TRUE(battle.paused);
    EXPECT_EQ(box->title, "GAME OVER");
    EXPECT_EQ(box->GetBounds(), Vexo::Rect(140, 120, 360, 240));
    EXPECT_EQ(box->GetTryAgainButton()->GetBounds(), Vexo::Rect(180, 305, 150, 30));
    EXPECT_EQ(box->GetQuitButton()->GetBounds(), Vexo::Rect(350, 305, 110, 30));
    // This is the row the result took in the table.
    EXPECT_EQ(box->highScorePosition, 0);
    // The table and the box show the same time: the distance less the penalty.
    const int time = battle.SurvivalTime();
    EXPECT_GT(time, 0);
    EXPECT_EQ(rig.app.survivalScores.entries[0].score, time);
    EXPECT_EQ(SavedTable(true).entries[0].score, time) << "the table is saved at once";
    const GameApp& app = rig.app;
    const int destroyed = app.counters[COUNTER_ENEMIES_DESTROYED];
    // The values run in five lines: this time, the current profile's best time, enemies destroyed,
    // the kill percentage with its sign, and friendlies destroyed.
    EXPECT_EQ(
        box->Values(),
        GameOverDialog::FormatTime(time) + "\n" +
            GameOverDialog::FormatTime(app.profiles[size_t(app.currentUser)].bestSurvival) + "\n" +
            std::to_string(destroyed) + "\n" +
            std::to_string(GameOverDialog::KillPercentage(destroyed, app.counters[COUNTER_ENEMIES_SPAWNED])) +
            "%\n" + std::to_string(app.counters[COUNTER_FRIENDLIES_DESTROYED]));
    // There are only four labels. The line beside the first value comes from FirstLine, which
    // blinks.
    EXPECT_EQ(box->Labels(), "YOUR BEST TIME\nENEMIES DESTROYED\nKILL PERCENTAGE\nFRIENDLIES DESTROYED\n");
    // "TOP 10 TIME" blinks: half a second on, half off.
    std::set<std::string> firstLines;
    // Sixty updates cover both halves of the blink, so both the empty and the lit text are seen.
    for (int i = 0; i < 60; ++i)
    {
        firstLines.insert(box->FirstLine());
        rig.Step(1);
    }
    EXPECT_EQ(firstLines, (std::set<std::string>{"", "TOP 10 TIME"}));
    {
        Vexo::MemoryImage canvas;
        canvas.Create(640, 480);
        Vexo::Graphics g(&canvas);
        box->Draw(&g);
    }

    Rig().ClickOn(box->GetTryAgainButton());
    EXPECT_EQ(Box(), nullptr);
    ASSERT_TRUE(rig.HasBattle());
    EXPECT_NE(&rig.Battle(), &battle);
    EXPECT_TRUE(rig.Battle().survival);
    // TRY AGAIN starts a new survival battle with the lives back at one.
    EXPECT_EQ(rig.app.lives, 1);
    const auto& calls = rig.app.music->calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "FadeIn 3 59 0.002 0"), calls.end());
    // A few updates confirm the new battle runs.
    rig.Step(5);
}

TEST_F(GameOverFlow, QuitShowsTheNewRowOrTheMenu)
{
    const struct
    {
        bool survival;
        bool qualifies;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "survival " << c.survival << " qualifies " << c.qualifies);
        BattleTest::BattleRig& rig = Rig();
        // 0 lets the run into row 0; 100000000 is out of reach.
        const int bar = c.qualifies ? 0 : 100000000;
        FillTable(rig.app.survivalScores, bar);
        FillTable(rig.app.missionScores, bar);
        Battlefield& battle = c.survival ? rig.StartSurvival(41) : rig.StartMission(3, 41);
        rig.WaitForTank();
        rig.Step(100);
        rig.app.score = 4321;
        GameOverDialog* box = LoseTheRun(battle);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->height, c.survival ? 240 : 220);
        // 10 is the position for a run with no row in the table.
        EXPECT_EQ(box->highScorePosition, c.qualifies ? 0 : 10);
        if (!c.qualifies)
        {
            // With no row to blink, the first line shows a fixed heading.
            EXPECT_EQ(box->FirstLine(), c.survival ? "SURVIVAL TIME" : "TOTAL SCORE");
        }
        if (!c.survival)
        {
            EXPECT_EQ(box->Values().substr(0, 5), "4321\n");
        }

        // The time is read before QUIT, because QUIT ends the battle this reference points to.
        const int time = battle.SurvivalTime();
        Rig().ClickOn(box->GetQuitButton());
        EXPECT_FALSE(rig.HasBattle());
        EXPECT_EQ(rig.app.CountDialogs(), 0);
        // A qualifying run opens the high-score screen on the run's own table with row 0
        // highlighted. Any other run goes back to the main menu.
        if (c.qualifies)
        {
            ASSERT_TRUE(rig.app.highScores);
            EXPECT_FALSE(rig.app.mainMenu);
            EXPECT_EQ(rig.app.highScores->GetHighlightedRow(), 0);
            EXPECT_EQ(rig.app.highScores->IsHighlightSurvival(), c.survival);
            EXPECT_EQ(rig.app.highScores->IsShowingSurvival(), c.survival);
            const HighScoreTable saved = SavedTable(c.survival);
            EXPECT_EQ(saved.entries[0].score, c.survival ? time : 4321);
            // The screen is closed so the next case does not find it open.
            rig.app.CloseHighScores();
        }
        else
        {
            EXPECT_FALSE(rig.app.highScores);
            EXPECT_TRUE(rig.app.mainMenu);
        }
        rig.Step(2);
    }
}

TEST_F(GameOverFlow, TryAgainAfterAMissionStartsOverOrResumesTheSavedCampaign)
{
    // Mission 0 has no saved progress. Mission 4 is stored in the profile with a score of 4000.
    for (int mission : {0, 4})
    {
        SCOPED_TRACE(mission);
        BattleTest::BattleRig& rig = Rig();
        Battlefield& battle = rig.StartMission(mission, 51);
        PlayerProfile& profile = *rig.app.CurrentProfile();
        profile.mission = int16_t(mission);
        profile.score = mission * 1000;
        rig.WaitForTank();
        // The run's own score of 777 is thrown away by TRY AGAIN in both cases.
        rig.app.score = 777;
        GameOverDialog* box = LoseTheRun(battle);
        ASSERT_NE(box, nullptr);
        Rig().ClickOn(box->GetTryAgainButton());
        EXPECT_EQ(Box(), nullptr);
        EXPECT_EQ(rig.app.missionIndex, mission);
        // For mission 0 the expected score is 0, a new campaign. For mission 4 it is the profile's
        // 4000.
        EXPECT_EQ(rig.app.score, mission * 1000) << "a new campaign, or the saved one";
        EXPECT_FALSE(rig.app.survivalMode);
        EXPECT_TRUE(rig.app.battle.Widget() != &battle) << "the lost battle is gone";
        rig.Step(2);
    }
}

TEST_F(GameOverFlow, TheMiddleCutsceneFlashesIntoTheUpgradeScreen)
{
    BattleTest::BattleRig& rig = Rig();
    rig.StartMission(8, 61);
    rig.WaitForTank();
    rig.app.PlayCutScene(CutsceneScreen::kMiddle);
    EXPECT_FALSE(rig.HasBattle()) << "the won battle ends before the movie";
    ASSERT_TRUE(rig.app.cutscene);
    CutsceneScreen* cut = rig.app.cutscene.get();
    ASSERT_NE(cut->GetMovie(), nullptr);
    EXPECT_TRUE(cut->GetMovie()->IsPlaying()) << cut->GetMovie()->GetError();
    EXPECT_EQ(rig.app.music->calls.back(), "FadeIn 5 79 0.002 0");
    rig.Step(20);
    // The flash stays at zero while the movie is still playing.
    EXPECT_EQ(cut->FlashAngle(), 0.0) << "the movie plays on";

    // A click skips it into the flash; the upgrade screen is made at the flash's peak, under
    // it, and the cut-scene leaves when the flash has faded.
    Rig().ClickOn(cut);
    EXPECT_DOUBLE_EQ(cut->FlashAngle(), CutsceneScreen::kFlashStart);
    Rig().ClickOn(cut);
    // A second click does not restart the flash.
    EXPECT_DOUBLE_EQ(cut->FlashAngle(), CutsceneScreen::kFlashStart) << "once";
    // StepUntil returns the updates taken. The movie is released at the flash's peak, 28 updates
    // after the click.
    const int peak = rig.StepUntil([&] { return cut->GetMovie() == nullptr; }, 100);
    EXPECT_EQ(peak, 28);
    EXPECT_TRUE(rig.app.upgradeScreen) << "the campaign goes on at the armory";
    // The cut-scene stays the last widget, drawn over the new upgrade screen until it leaves.
    EXPECT_EQ(rig.manager->GetWidgets().back(), cut) << "the flash covers the new screen";
    EXPECT_FALSE(cut->mouseVisible);
    const int end = rig.StepUntil([&] { return !rig.app.cutscene; }, 100);
    // The peak at 28 plus these 31 updates make the 59 of the flash.
    EXPECT_EQ(end, 31) << "59 updates of flash in all";
    rig.Step(2);
    EXPECT_TRUE(rig.app.upgradeScreen);

    // The movie's own end starts the flash as well.
    rig.app.PlayCutScene(CutsceneScreen::kMiddle);
    // Calling the finish handler directly stands in for the movie reaching its end.
    rig.app.cutscene->OnMovieFinished(0);
    EXPECT_DOUBLE_EQ(rig.app.cutscene->FlashAngle(), CutsceneScreen::kFlashStart);
    rig.StepUntil([&] { return !rig.app.cutscene; }, 200);
    EXPECT_FALSE(rig.app.cutscene);
}

TEST_F(GameOverFlow, TheFinalCutsceneEntersTheWonCampaign)
{
    for (bool qualifies : {true, false})
    {
        SCOPED_TRACE(qualifies);
        BattleTest::BattleRig& rig = Rig();
        FillTable(rig.app.missionScores, qualifies ? 0 : 100000000);
        rig.StartMission(18, 71);
        rig.WaitForTank();
        rig.app.score = 98765;
        rig.app.PlayCutScene(CutsceneScreen::kFinal);
        CutsceneScreen* cut = rig.app.cutscene.get();
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(cut->GetMovie()->backgroundColor, Vexo::Color(153, 51, 51, 255));
        cut->OnMovieFinished(0);
        rig.Step(10);
        ASSERT_TRUE(rig.app.cutscene) << "the final movie stays until it is clicked";
        // Unlike the middle movie, the final one starts no flash when it ends.
        EXPECT_EQ(cut->FlashAngle(), 0.0);

        // A click before the screen had the focus only arms it.
        cut->hasFocus = false;
        Rig().ClickOn(cut);
        ASSERT_TRUE(rig.app.cutscene);
        Rig().ClickOn(cut);
        EXPECT_FALSE(rig.app.cutscene);
        if (qualifies)
        {
            ASSERT_TRUE(rig.app.highScores);
            EXPECT_EQ(rig.app.highScores->GetHighlightedRow(), 0);
            EXPECT_FALSE(rig.app.highScores->IsShowingSurvival());
            const HighScoreEntry& entry = rig.app.missionScores.entries[0];
            EXPECT_EQ(entry.score, 98765);
            // The won campaign is stored with the won-mission marker, both as the mission and as
            // the highest mission.
            EXPECT_EQ(entry.mission, kCampaignWonMission) << "shown as WIN";
            EXPECT_EQ(entry.highestMission, kCampaignWonMission);
            rig.app.CloseHighScores();
        }
        else
        {
            EXPECT_FALSE(rig.app.highScores);
            EXPECT_TRUE(rig.app.mainMenu);
        }
        rig.Step(2);
    }
}
