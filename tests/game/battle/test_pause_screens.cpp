// The battle's interruptions: the pause menu with its retreat question, the full-screen pause
// overlay (space bar, a click, the window losing the focus) and a display-mode switch.

#include "BattleFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include "framework/platform/KeyCodes.h"
#include "game/battle/StatusBar.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/PauseMenuDialog.h"
#include "game/screens/PauseOverlay.h"

using namespace IronBarrage;

namespace
{

class PauseScreens : public BattleTest::BattleSuite
{
protected:
    static PauseMenuDialog* PauseMenu()
    {
        return dynamic_cast<PauseMenuDialog*>(Rig().app.FindDialog(PauseMenuDialog::kDialogId));
    }
    static ConfirmDialog* Question()
    {
        return dynamic_cast<ConfirmDialog*>(Rig().app.FindDialog(ConfirmDialog::kDialogId));
    }
    static void Activate(bool active)
    {
        Rig().windows->Post(Vexo::MessageKind::Activate, active ? 1 : 0);
        Rig().app.DispatchPendingMessages();
    }
};

} // namespace

TEST_F(PauseScreens, TheMenuResumesOpensTheOptionsAndRetreatsOnlyWhenAsked)
{
    BattleTest::BattleRig& rig = Rig();
    Battlefield& battle = rig.StartMission(2, 5);
    rig.WaitForTank();
    rig.Step(5);
    const PlayerProfile before = *rig.app.CurrentProfile();

    Rig().ClickOn(battle.statusBar->GetMenuButton());
    PauseMenuDialog* menu = PauseMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(battle.paused);
    EXPECT_EQ(menu->GetBounds(), Vexo::Rect(170, 135, 300, 210));
    EXPECT_EQ(menu->GetButton(PauseMenuDialog::kOptionsId)->GetBounds(), Vexo::Rect(220, 185, 200, 30));
    EXPECT_EQ(menu->GetButton(PauseMenuDialog::kMainMenuId)->GetBounds(), Vexo::Rect(220, 225, 200, 30));
    EXPECT_EQ(menu->GetButton(PauseMenuDialog::kResumeId)->GetBounds(), Vexo::Rect(220, 265, 200, 30));
    const int distance = battle.distance;
    rig.Step(20);
    EXPECT_EQ(battle.distance, distance) << "the battle waits under the menu";

    // RESUME GAME: the battle goes on with the keys.
    Rig().ClickOn(menu->GetButton(PauseMenuDialog::kResumeId));
    EXPECT_EQ(PauseMenu(), nullptr);
    EXPECT_FALSE(battle.paused);
    EXPECT_EQ(rig.manager->GetFocus(), &battle);

    // OPTIONS opens the options dialog over the menu.
    rig.app.OpenPauseMenu();
    menu = PauseMenu();
    ASSERT_NE(menu, nullptr);
    Rig().ClickOn(menu->GetButton(PauseMenuDialog::kOptionsId));
    ASSERT_NE(rig.app.FindDialog(OptionsDialog::kDialogId), nullptr);
    rig.app.CloseDialog(OptionsDialog::kDialogId);
    rig.app.ProcessSafeDeleteList();

    // MAIN MENU asks first; NO leaves the menu open over the paused battle.
    Rig().ClickOn(menu->GetButton(PauseMenuDialog::kMainMenuId));
    ConfirmDialog* question = Question();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title, "QUIT GAME");
    EXPECT_EQ(question->body,
              "If you quit now, your progress in this mission will be lost!\n\nRetreat to main menu?");
    EXPECT_EQ(question->GetBounds(), Vexo::Rect(160, 120, 320, 240));
    Rig().ClickOn(question->GetNoButton());
    EXPECT_EQ(Question(), nullptr);
    EXPECT_EQ(PauseMenu(), menu);
    EXPECT_TRUE(battle.paused);

    // After the last tank is lost, while the game is about to end anyway, the question is short.
    battle.readyCountdown = 50;
    rig.app.lives = 0;
    Rig().ClickOn(menu->GetButton(PauseMenuDialog::kMainMenuId));
    question = Question();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->body, "Retreat to main menu?");
    EXPECT_EQ(question->GetBounds(), Vexo::Rect(160, 150, 320, 180));

    // YES: back to the main menu, the battle ended and nothing saved.
    Rig().ClickOn(question->GetYesButton());
    EXPECT_FALSE(rig.HasBattle());
    EXPECT_EQ(rig.app.CountDialogs(), 0);
    ASSERT_TRUE(rig.app.mainMenu);
    EXPECT_EQ(rig.manager->GetFocus(), rig.app.mainMenu.Widget());
    EXPECT_EQ(rig.app.music->playing, MUSIC_MENU);
    const PlayerProfile& after = *rig.app.CurrentProfile();
    EXPECT_EQ(after.mission, before.mission);
    EXPECT_EQ(after.score, before.score);
    EXPECT_EQ(after.levels, before.levels);
    rig.Step(5); // the ended battle and the boxes are gone without harm
}

TEST_F(PauseScreens, TheOverlaySilencesTheGameUntilTheSpaceBarOrAClick)
{
    BattleTest::BattleRig& rig = Rig();
    GameTest::TestGameApp& app = rig.app;
    Battlefield& battle = rig.StartSurvival(6);
    rig.WaitForTank();
    rig.Step(5);
    app.SetMusicLevel(0.4);
    app.SetEffectsLevel(0.7);

    // The space bar: the overlay takes the keys and silences the game.
    rig.PressKey(Vexo::KEYCODE_SPACE);
    ASSERT_TRUE(app.pauseOverlay);
    PauseOverlay* overlay = app.pauseOverlay.get();
    EXPECT_EQ(overlay->GetBounds(), Vexo::Rect(0, 0, 640, 480));
    EXPECT_EQ(rig.manager->GetFocus(), overlay);
    EXPECT_TRUE(battle.paused);
    EXPECT_TRUE(battle.overlayShown);
    EXPECT_EQ(app.music->volume, 0.0);
    EXPECT_EQ(rig.sounds->volume, 0.0);
    EXPECT_DOUBLE_EQ(app.GetMusicLevel(), 0.4) << "the player's levels are kept";
    const int distance = battle.distance;
    rig.MoveMouse(100, 100);
    rig.Step(10);
    EXPECT_EQ(battle.distance, distance);
    {
        Vexo::MemoryImage canvas;
        canvas.Create(640, 480);
        Vexo::Graphics g(&canvas);
        overlay->Draw(&g); // darkens the picture under the line
        EXPECT_EQ(canvas.GetPixel(5, 5) >> 24, 192u);
    }

    // A click (any button) closes it: the sound comes back and the battle goes on.
    rig.ClickRight();
    app.ProcessSafeDeleteList();
    EXPECT_FALSE(app.pauseOverlay);
    EXPECT_FALSE(battle.paused);
    EXPECT_FALSE(battle.overlayShown);
    EXPECT_EQ(battle.NukeCount(), 1) << "the click only closed the overlay";
    EXPECT_DOUBLE_EQ(app.music->volume, 0.4);
    EXPECT_DOUBLE_EQ(rig.sounds->volume, 0.7);
    EXPECT_EQ(rig.manager->GetFocus(), &battle);

    // Closed by the space bar with the mouse outside the window, the battle waits for it.
    rig.PressKey(Vexo::KEYCODE_SPACE);
    ASSERT_TRUE(app.pauseOverlay);
    rig.LeaveWindow();
    rig.PressKey(Vexo::KEYCODE_SPACE);
    app.ProcessSafeDeleteList();
    EXPECT_FALSE(app.pauseOverlay);
    EXPECT_TRUE(battle.paused);
    rig.MoveMouse(320, 300);
    app.mouseInWindow = true;
    EXPECT_FALSE(battle.paused) << "the mouse came back";

    // Switching away pauses under the overlay; coming back keeps the game silent under it.
    Activate(false);
    ASSERT_TRUE(app.pauseOverlay);
    EXPECT_TRUE(battle.paused);
    Activate(true);
    EXPECT_TRUE(app.pauseOverlay);
    EXPECT_EQ(app.music->volume, 0.0);
    EXPECT_EQ(rig.sounds->volume, 0.0);
    rig.Step(10);
    EXPECT_TRUE(battle.paused);
    rig.ClickLeft();
    app.ProcessSafeDeleteList();
    EXPECT_FALSE(battle.paused);
    EXPECT_DOUBLE_EQ(app.music->volume, 0.4);

    // A battle that ends under the overlay takes it along and gives the sound back.
    rig.PressKey(Vexo::KEYCODE_SPACE);
    ASSERT_TRUE(app.pauseOverlay);
    app.EndBattle();
    EXPECT_FALSE(app.pauseOverlay);
    app.ProcessSafeDeleteList();
    EXPECT_DOUBLE_EQ(rig.sounds->volume, 0.7);
    rig.Step(2);
}

TEST_F(PauseScreens, ABattleStartedInTheBackgroundOrSwitchingDisplayModeWaits)
{
    BattleTest::BattleRig& rig = Rig();
    rig.app.active = false;
    Battlefield& background = rig.StartSurvival(8);
    rig.app.active = true;
    ASSERT_TRUE(rig.app.pauseOverlay);
    EXPECT_TRUE(background.paused);
    rig.Step(1);
    EXPECT_EQ(rig.manager->GetFocus(), rig.app.pauseOverlay.Widget()) << "the overlay has the keys";
    rig.PressKey(Vexo::KEYCODE_SPACE);
    rig.app.ProcessSafeDeleteList();
    EXPECT_FALSE(rig.app.pauseOverlay);
    EXPECT_FALSE(background.paused);

    // A display-mode switch pauses a running battle.
    Battlefield& battle = rig.StartSurvival(7);
    rig.WaitForTank();
    ASSERT_FALSE(battle.paused);
    // As the options dialog's DONE does it: windowed and accelerated as they are.
    rig.app.SetDisplayMode(rig.app.windowedWanted, rig.app.IsAccelerated());
    EXPECT_TRUE(battle.paused);
    rig.MoveMouse(200, 300);
    rig.MoveMouse(201, 300);
    rig.app.ResumeBattleWithFocus();
    EXPECT_FALSE(battle.paused);
    rig.app.SetDisplayMode(rig.app.windowedWanted);
    EXPECT_TRUE(battle.paused);
}
