// A boss whose picture is missing from the game folder: the player is told which file, and
// the mission rolls on to its end instead of fighting an invisible boss.

#include "game/GameAppFixture.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"

#include <gtest/gtest.h>

using namespace IronBarrage;

TEST(BossMissingPicture, IsReportedAndTheMissionRollsOn)
{
    GameTest::TempFolder folder;
    GameTest::WriteSyntheticGame(folder.Path(), false, false); // no boss pictures at all
    GameTest::GameAppRig rig(folder.Path());
    GameApp& app = rig.app;
    app.Init();
    ASSERT_FALSE(app.shutdown) << "the boss file of the small game is complete";
    ASSERT_TRUE(app.StartNewGame(false));
    if (!app.battle)
    {
        ASSERT_TRUE(app.StartMissionBattle()); // past the mission map
    }
    ASSERT_TRUE(app.battle);
    Battlefield& battle = *app.battle.get();
    battle.ResumeBattle(); // the mouse is not over it in this rig
    battle.readyCountdown = 0;
    battle.distance = battle.levelLength - 2;
    battle.Update();
    EXPECT_EQ(battle.distance, battle.levelLength - 1);
    EXPECT_EQ(battle.boss, nullptr);
    EXPECT_TRUE(battle.bossDefeated) << "the mission rolls on to its end";
    EXPECT_TRUE(battle.craft.Empty());
    const auto boxes = rig.Boxes("Message");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Failed to load images\\hugecopter\\hugecopter");
}
