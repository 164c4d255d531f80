// A short run through the screens the main menu leads to and back, by mouse clicks only:
// menu -> options -> DONE; menu -> high scores (both tables) -> MAIN; menu -> options ->
// CREDITS -> a press -> the menu with the options in front again -> DONE. Every screen that is
// left is destroyed only after the click that left it has returned.

#include "ScreenRig.h"

#include "game/screens/CreditsScreen.h"
#include "game/screens/HighScoreScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/OptionsDialog.h"

#include <gtest/gtest.h>

using namespace IronBarrage;
using ScreenTest::MenuRig;

namespace
{

constexpr int kHighScoresOrder = 2; // the menu's hot spots
constexpr int kOptionsOrder = 3;

TEST(MenuSideScreens, OptionsHighScoresAndCreditsLeadBackToTheMenu)
{
    MenuRig rig;
    ASSERT_NE(rig.menu, nullptr);

    // Options and back.
    rig.Click(rig.menu->GetButton(kOptionsOrder));
    auto* options = rig.Open<OptionsDialog>(OptionsDialog::kDialogId);
    ASSERT_NE(options, nullptr);
    rig.Steps(5);
    rig.Click(options->GetButton(OptionsDialog::kDoneId));
    rig.Steps(5);
    EXPECT_EQ(rig.app.FindDialog(OptionsDialog::kDialogId), nullptr);
    EXPECT_EQ(rig.app.mainMenu.get(), rig.menu);

    // High scores, both tables, and back to a new menu.
    rig.Click(rig.menu->GetButton(kHighScoresOrder));
    rig.Steps(1);
    EXPECT_FALSE(rig.app.mainMenu) << "the menu was handed to the deferred deletion";
    HighScoreScreen* scores = rig.app.highScores.get();
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(rig.manager->GetFocus(), scores);
    EXPECT_FALSE(scores->IsShowingSurvival());
    EXPECT_EQ(scores->GetHighlightedRow(), HighScoreScreen::kNoHighlight);
    rig.Click(scores->GetButton(HighScoreScreen::kSurvivalId));
    EXPECT_TRUE(scores->IsShowingSurvival());
    rig.Steps(12);
    rig.Click(scores->GetButton(HighScoreScreen::kMissionId));
    EXPECT_FALSE(scores->IsShowingSurvival());
    rig.Steps(12);
    rig.Click(scores->GetButton(HighScoreScreen::kMainId));
    rig.Steps(1);
    EXPECT_FALSE(rig.app.highScores);
    ASSERT_TRUE(rig.app.mainMenu);
    MainMenuScreen* menu = rig.app.mainMenu.get();
    EXPECT_TRUE(rig.manager->HasWidget(menu));

    // Options, credits, and back to the menu with the options in front.
    rig.Click(menu->GetButton(kOptionsOrder));
    options = rig.Open<OptionsDialog>(OptionsDialog::kDialogId);
    ASSERT_NE(options, nullptr);
    rig.Click(options->GetButton(OptionsDialog::kCreditsId));
    CreditsScreen* credits = rig.app.credits.get();
    ASSERT_NE(credits, nullptr) << "the click that opened the credits did not close them";
    EXPECT_EQ(rig.manager->GetFocus(), credits);
    EXPECT_FALSE(rig.manager->HasWidget(menu)) << "the menu is out of sight";
    EXPECT_EQ(menu->GetGlow(), nullptr);
    EXPECT_EQ(rig.app.mainMenu.get(), menu) << "but still the game's menu";
    EXPECT_EQ(rig.app.FindDialog(OptionsDialog::kDialogId), options) << "the options wait behind";
    rig.Steps(200);

    rig.ClickAt(320, 240);
    rig.Steps(1);
    EXPECT_FALSE(rig.app.credits);
    EXPECT_TRUE(rig.manager->HasWidget(menu));
    EXPECT_TRUE(rig.manager->HasWidget(menu->GetButton(0)));
    EXPECT_NE(menu->GetGlow(), nullptr) << "with a new glow";
    auto* optionsAgain = rig.Open<OptionsDialog>(OptionsDialog::kDialogId);
    ASSERT_NE(optionsAgain, nullptr);
    EXPECT_TRUE(rig.manager->IsBehind(menu, optionsAgain)) << "made again in front of the menu";
    EXPECT_EQ(rig.manager->GetModalFloor(), optionsAgain);
    rig.Click(optionsAgain->GetButton(OptionsDialog::kDoneId));
    rig.Steps(1);
    EXPECT_EQ(rig.app.FindDialog(OptionsDialog::kDialogId), nullptr);
    EXPECT_EQ(rig.manager->GetModalFloor(), nullptr);
    EXPECT_EQ(rig.app.mainMenu.get(), menu);
}

} // namespace
