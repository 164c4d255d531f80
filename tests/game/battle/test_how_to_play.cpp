// The how-to-play screen: its scripted demonstration in four stages, a demonstration that
// leaves the real game as it was, craft shot down under the script, the player's input, and
// the screens it covers coming back (from the main menu, and from the options dialog over the
// main menu or over a paused battle).

#include "BattleFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include "game/screens/HowToPlayScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/PauseMenuDialog.h"

#include <set>
#include <vector>

using namespace IronBarrage;

namespace
{

class HowToPlay : public BattleTest::BattleSuite
{
protected:
    // Null while the how-to-play screen is not shown.
    static HowToPlayScreen* Screen() { return Rig().app.howToPlay.get(); }

    // Everything of the real game a demonstration could touch.
    struct RealGame
    {
        // Copies by value everything the demonstration could change, so ExpectSame can compare it
        // later against the live app.
        explicit RealGame(GameApp& app)
            : levels(app.upgradeLevels), counters(app.counters), lives(app.lives), score(app.score),
              updates(app.battleUpdates), hints(app.shownHints), profile(*app.CurrentProfile()),
              mission(app.missionScores), survival(app.survivalScores), random(app.gameRandom)
        {
        }
        void ExpectSame(GameApp& app) const
        {
            EXPECT_EQ(app.upgradeLevels, levels) << "nukes, shield and weapons";
            EXPECT_EQ(app.counters, counters);
            EXPECT_EQ(app.lives, lives);
            EXPECT_EQ(app.score, score);
            EXPECT_EQ(app.battleUpdates, updates);
            EXPECT_EQ(app.shownHints, hints);
            const PlayerProfile& now = *app.CurrentProfile();
            EXPECT_EQ(now.bestSurvival, profile.bestSurvival);
            EXPECT_EQ(now.counters, profile.counters);
            EXPECT_EQ(now.mission, profile.mission);
            // Only the score of each row is compared.
            for (int i = 0; i < HighScoreTable::kEntries; ++i)
            {
                EXPECT_EQ(app.missionScores.entries[size_t(i)].score, mission.entries[size_t(i)].score);
                EXPECT_EQ(app.survivalScores.entries[size_t(i)].score, survival.entries[size_t(i)].score);
            }
            // Copies of both generators are compared, so the check itself does not advance the
            // game's sequence.
            Vexo::RandomGenerator a = app.gameRandom;
            Vexo::RandomGenerator b = random;
            // Equal next values show the game's generator was not drawn from in between.
            EXPECT_EQ(a.Next(), b.Next()) << "the game's random sequence is untouched";
        }
        std::array<int, kUpgradeLevelCount> levels;
        std::array<int, kRunCounterCount> counters;
        int lives;
        int score;
        int updates;
        uint16_t hints;
        PlayerProfile profile;
        HighScoreTable mission;
        HighScoreTable survival;
        Vexo::RandomGenerator random;
    };

    // (stage, the step at which it ended) for each stage change within maxSteps.
    struct StageChange
    {
        int from;
        int to;
        int steps; // updates the stage lasted
    };
    // The "mouse" picture's column at each step of stage 3, and of any other stage.
    struct Watch
    {
        int maxNukesShown = 0;
        std::set<int> nukeStepsPressed; // stage-3 steps showing the right button
        std::set<int> otherColumns;     // columns shown in stages 1 and 2
    };
    // Steps until `changes` stage changes are seen or maxSteps runs out. Each change records the
    // stage left, the stage entered, and the updates the stage lasted. The update on which a
    // change shows counts toward the stage that ended.
    static std::vector<StageChange> RunStages(int changes, int maxSteps, Watch* watch = nullptr)
    {
        std::vector<StageChange> seen;
        int stage = Screen()->Stage();
        int length = 0;
        Vexo::MemoryImage canvas;
        canvas.Create(640, 480);
        for (int i = 0; i < maxSteps && int(seen.size()) < changes; ++i)
        {
            if (watch)
            {
                // As a frame shows it, before the step.
                const HowToPlayScreen* s = Screen();
                if (s->Stage() == 3 && s->MouseColumn() == 2)
                    watch->nukeStepsPressed.insert(s->Step());
                if (s->Stage() == 1 || s->Stage() == 2)
                    watch->otherColumns.insert(s->MouseColumn());
                // Draws only on every 97th step, so drawing is exercised at varied points of the
                // script.
                if (i % 97 == 0)
                {
                    Vexo::Graphics g(&canvas);
                    Screen()->Draw(&g);
                }
            }
            Rig().Step(1);
            ++length;
            if (watch)
                watch->maxNukesShown = std::max(watch->maxNukesShown, Screen()->NukesShown());
            if (Screen()->Stage() != stage)
            {
                seen.push_back({stage, Screen()->Stage(), length});
                stage = Screen()->Stage();
                length = 0;
            }
        }
        return seen;
    }
};

} // namespace

TEST_F(HowToPlay, TheScriptRunsItsStagesAndLeavesTheRealGameAsItWas)
{
    BattleTest::BattleRig& rig = Rig();
    rig.Reset(81);
    GameApp& app = rig.app;
    // Non-default values make it visible if the demonstration writes its own values into the real
    // game.
    app.upgradeLevels[LEVEL_NUKES] = 2;
    app.upgradeLevels[LEVEL_SHIELD] = 0;
    app.counters[COUNTER_ENEMIES_SPAWNED] = 12;
    ASSERT_TRUE(app.ShowMainMenu());
    MainMenuScreen* menu = app.mainMenu.get();
    // The snapshot is taken after these updates, so the menu's own steps are not counted against
    // the demonstration.
    rig.Step(3);
    const RealGame before(app);

    ASSERT_TRUE(app.ShowHowToPlay(nullptr));
    HowToPlayScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    // The menu leaves the manager but stays alive, since the same pointer is checked again after
    // OK.
    EXPECT_FALSE(rig.manager->HasWidget(menu)) << "the menu is lent, not deleted";
    EXPECT_EQ(menu->GetGlow(), nullptr);
    EXPECT_EQ(rig.manager->GetFocus(), screen);
    EXPECT_EQ(screen->GetOkButton()->GetBounds(), Vexo::Rect(500, 447, 120, 30));
    EXPECT_EQ(screen->GetSkipBox()->GetBounds(), Vexo::Rect(20, 448, 30, 30));
    EXPECT_EQ(screen->readyCountdown, 0);
    EXPECT_DOUBLE_EQ(screen->scrollSpeed, 0.0);

    // The player's mouse neither steers, fires nor pauses the demonstration.
    rig.Step(10);
    const int scriptX = screen->tank.mouseX;
    rig.MoveMouse(40, 200);
    rig.ClickRight();
    rig.HoldLeft();
    EXPECT_EQ(screen->tank.mouseX, scriptX);
    // Firing follows the script alone: on for the first 75 of every 150 steps.
    EXPECT_EQ(screen->tank.fire, (screen->Step() % 150) < 75);
    rig.LeaveWindow();
    EXPECT_FALSE(screen->paused);
    rig.ReleaseLeft();
    rig.MoveMouse(320, 300);

    // Three times round: stage 0 until the pointer swings back to the middle after step 500,
    // stage 1 to step 1000, stage 2 while the supply helicopter crosses, stage 3 to step 700.
    Watch watch;
    // Twelve changes are three rounds of the four stages.
    const std::vector<StageChange> changes = RunStages(12, 12000, &watch);
    ASSERT_EQ(changes.size(), 12u);
    for (size_t i = 0; i < changes.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].from, int(i % 4));
        EXPECT_EQ(changes[i].to, int((i + 1) % 4));
    }
    // Stage 0 of the second round is used because its length starts from a stage change. Its end
    // depends on when the pointer swings back, hence a range.
    EXPECT_GT(changes[4].steps, 500);
    EXPECT_LT(changes[4].steps, 620);
    EXPECT_EQ(changes[1].steps, 602) << "from step 399 to the update after step 1000";
    EXPECT_NEAR(changes[2].steps, 522, 3) << "the helicopter's crossing from x -520 to beyond 520";
    // Stage 3 covers steps 0 through 700, which is 701 updates.
    EXPECT_EQ(changes[3].steps, 701);
    EXPECT_EQ(watch.maxNukesShown, 1) << "the collected crate shows a nuke, which the nuke then spends";
    EXPECT_EQ(*watch.nukeStepsPressed.begin(), 181) << "the right button around the nuke at 200";
    EXPECT_EQ(*watch.nukeStepsPressed.rbegin(), 239);
    // 59 steps from 181 to 239 inclusive means the button shows at every step in that range, with
    // no gap.
    EXPECT_EQ(watch.nukeStepsPressed.size(), 59u);
    // A column of -1 means no mouse picture is drawn.
    EXPECT_EQ(watch.otherColumns, std::set<int>{-1}) << "stages 1 and 2 show no mouse";
    EXPECT_EQ(screen->NukesShown(), 0);
    EXPECT_GT(screen->stats[COUNTER_ENEMIES_SPAWNED], 0) << "the demonstration counts for itself";
    before.ExpectSame(app);

    // OK (its own listener): the screen goes and the menu comes back with a glow.
    Rig().ClickOn(screen->GetOkButton());
    EXPECT_FALSE(app.howToPlay);
    EXPECT_TRUE(rig.manager->HasWidget(menu));
    EXPECT_NE(menu->GetGlow(), nullptr);
    EXPECT_EQ(rig.manager->GetFocus(), menu);
    before.ExpectSame(app); // (the menu's glow draws from the game's sequence again from here)
    rig.Step(2);
}

TEST_F(HowToPlay, ShotDownDemonstrationCraftAreForgottenAndTheScriptKeepsItsTime)
{
    BattleTest::BattleRig& rig = Rig();
    rig.Reset(82);
    ASSERT_TRUE(rig.app.ShowHowToPlay(nullptr));
    HowToPlayScreen* screen = Screen();
    // One change is stage 0 ending, so the screen now runs stage 1.
    ASSERT_EQ(RunStages(1, 3000).size(), 1u);
    ASSERT_EQ(screen->Stage(), 1);

    // Each demonstration craft is shot down in its first update.
    rig.StepUntil([&] { return screen->Step() == 401; }, 100);
    EnemyCraft* fighter = screen->Fighter();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->y, 140.0);
    EXPECT_EQ(fighter->vx, 2.0);
    // A demonstration craft carries no points.
    EXPECT_EQ(fighter->points, 0);
    // The huge damage makes DamageCraft report the craft destroyed.
    EXPECT_TRUE(screen->DamageCraft(*fighter, 1e9));
    rig.Step(1);
    EXPECT_EQ(screen->Fighter(), nullptr);
    rig.StepUntil([&] { return screen->Step() == 601; }, 300);
    EnemyCraft* copter = screen->Copter();
    ASSERT_NE(copter, nullptr);
    EXPECT_EQ(screen->Fighter(), nullptr) << "a new craft is not taken for the lost fighter";
    EXPECT_TRUE(screen->DamageCraft(*copter, 1e9));
    rig.Step(1);
    EXPECT_EQ(screen->Copter(), nullptr);
    const int left = rig.StepUntil([&] { return screen->Stage() == 2; }, 1000);
    // Counted from step 601, 400 updates reach the update after step 1000, the same as with craft
    // alive.
    EXPECT_EQ(left, 400) << "stage 2 on schedule";

    // "Do not show this screen at startup" is the player's, at once.
    PlayerProfile& profile = *rig.app.CurrentProfile();
    // Each click on the box plays one button-down sound and toggles the profile's flag.
    const int downs = rig.sounds->Count(SOUND_BUTTONDOWN);
    Rig().ClickOn(screen->GetSkipBox());
    EXPECT_TRUE(profile.flags & kProfileSkipHowToPlay);
    EXPECT_EQ(rig.sounds->Count(SOUND_BUTTONDOWN), downs + 1);
    Rig().ClickOn(screen->GetSkipBox());
    EXPECT_FALSE(profile.flags & kProfileSkipHowToPlay);
    rig.app.CloseHowToPlay();
    rig.Step(2);
}

TEST_F(HowToPlay, HelpFromTheOptionsComesBackToTheOptions)
{
    for (bool overBattle : {false, true})
    {
        SCOPED_TRACE(overBattle ? "over a paused battle" : "over the main menu");
        BattleTest::BattleRig& rig = Rig();
        GameApp& app = rig.app;
        Battlefield* battle = nullptr;
        if (overBattle)
        {
            battle = &rig.StartMission(1, 83);
            rig.WaitForTank();
            app.OpenPauseMenu();
            // The pause menu's options button opens the same dialog the main menu does.
            auto* pause = dynamic_cast<PauseMenuDialog*>(app.FindDialog(PauseMenuDialog::kDialogId));
            ASSERT_NE(pause, nullptr);
            Rig().ClickOn(pause->GetButton(PauseMenuDialog::kOptionsId));
        }
        else
        {
            rig.Reset(83);
            app.ShowMainMenu();
            app.OpenOptionsDialog();
        }
        auto* options = dynamic_cast<OptionsDialog*>(app.FindDialog(OptionsDialog::kDialogId));
        ASSERT_NE(options, nullptr);
        // The battle's distance is kept so the check below can show the real battle did not
        // advance.
        const int distance = battle ? battle->distance : 0;
        const RealGame before(app);

        Rig().ClickOn(options->GetButton(OptionsDialog::kHelpId));
        ASSERT_TRUE(app.howToPlay);
        EXPECT_EQ(app.FindDialog(OptionsDialog::kDialogId), options) << "the options stay open behind";
        // The skip box is the last, topmost widget, in front of the still-open options dialog.
        EXPECT_EQ(rig.manager->GetWidgets().back(), app.howToPlay->GetSkipBox());
        // Four changes are a whole round back to stage 0.
        RunStages(4, 5000);
        EXPECT_EQ(app.howToPlay->Stage(), 0) << "a whole round of the script";
        before.ExpectSame(app);

        Rig().ClickOn(app.howToPlay->GetOkButton());
        EXPECT_FALSE(app.howToPlay);
        // The dialog is looked up again rather than trusting the old pointer, since it comes back
        // in front.
        auto* remade = dynamic_cast<OptionsDialog*>(app.FindDialog(OptionsDialog::kDialogId));
        ASSERT_NE(remade, nullptr) << "the options come back in front";
        EXPECT_EQ(rig.manager->GetModalFloor(), remade);
        EXPECT_EQ(bool(app.mainMenu), !overBattle);
        if (battle)
        {
            ASSERT_TRUE(rig.HasBattle());
            EXPECT_EQ(&rig.Battle(), battle);
            EXPECT_TRUE(battle->paused);
            EXPECT_EQ(battle->distance, distance) << "the real battle waited";
            EXPECT_NE(app.FindDialog(PauseMenuDialog::kDialogId), nullptr);
        }
        else
            EXPECT_TRUE(rig.manager->HasWidget(app.mainMenu.Widget()));
        before.ExpectSame(app);
        rig.Step(2);
        // The options dialog is closed so the next pass starts without it.
        app.CloseDialog(OptionsDialog::kDialogId);
    }
}
