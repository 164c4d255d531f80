// The autopilot's short form: the first mission played from a new player through the real
// screens, with input only, is won within a bounded number of updates; the debriefing saved
// the campaign at the second mission.

#include "tools/autopilot/GameHost.h"
#include "tools/autopilot/ScreenPilot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{

bool GameGenerated()
{
    return std::filesystem::exists(std::string(VEXO_GAME_DIR) + "/data/craft.xml") &&
           std::filesystem::exists(std::string(VEXO_GAME_DIR) + "/images/tank.png");
}

} // namespace

TEST(Autopilot, WinsTheFirstMissionThroughTheScreensWithInputOnly)
{
    if (!GameGenerated())
        GTEST_SKIP() << "the game content is not generated";
    const std::filesystem::path startFolder = std::filesystem::current_path();
    {
        Autopilot::GameHost host(VEXO_GAME_DIR);
        ASSERT_TRUE(host.Start(1));
        Autopilot::ScreenPilot pilot(host);
        ASSERT_TRUE(pilot.PreparePlayer(1));

        Autopilot::ScreenPilot::Plan plan;
        plan.lastMission = 1;
        plan.maxMissionUpdates = 25000; // the mission is 15000 units long, then the boss
        std::vector<Autopilot::RunResult> results;
        ASSERT_TRUE(pilot.Run(plan, [&](const Autopilot::RunResult& r) { results.push_back(r); }));

        ASSERT_EQ(results.size(), 1u);
        const Autopilot::RunResult& mission = results[0];
        EXPECT_EQ(mission.mission, 1);
        EXPECT_TRUE(mission.won) << "updates " << mission.updates << ", tanks lost " << mission.deaths;
        EXPECT_GT(mission.updates, 15000) << "the whole length was flown";
        EXPECT_LT(mission.updates, 25000);
        EXPECT_LT(mission.deaths, 3);
        EXPECT_GT(mission.score, 0);
        // The battle ended in the debriefing, which saved the campaign at the next mission.
        ASSERT_TRUE(host.App().debriefing);
        ASSERT_NE(host.App().CurrentProfile(), nullptr);
        EXPECT_EQ(host.App().CurrentProfile()->mission, 1);
        EXPECT_EQ(host.App().score, mission.score);
    }
    std::error_code ignored;
    std::filesystem::current_path(startFolder, ignored);
}
