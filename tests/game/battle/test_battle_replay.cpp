// A survival battle recorded as a demo (the framework's recorder, fed by the headless window
// system) and played back in a fresh application: after 10,000 updates of steering, firing,
// nuking, losing tanks and coming back, the battle's state hash is the same at every
// checkpoint.

#include "BattleFixture.h"

#include "framework/app/DemoPlayer.h"

#include <cmath>
#include <filesystem>

using namespace IronBarrage;

namespace
{

constexpr int kUpdates = 10000;
constexpr int kCheckpoint = 1000;

// The scripted player: sweeps the cursor over the sky, holds the button most of the time,
// lets go now and then, and nukes every 15 seconds.
void ScriptedPlayer(BattleTest::BattleRig& rig, int step)
{
    if (step % 2 == 0)
    {
        const int x = 320 + int(std::sin(step * 0.013) * 250.0);
        const int y = 180 + int(std::sin(step * 0.007) * 60.0);
        rig.MoveMouse(x, y);
    }
    if (step % 200 == 0)
        rig.HoldLeft();
    else if (step % 200 == 150)
        rig.ReleaseLeft();
    if (step % 1500 == 700)
        rig.ClickRight();
}

// A seed whose survival run uses the wave set of crowds of light craft (propeller fighters
// and small copters are the craft of this build).
uint32_t SwarmSeed()
{
    for (uint32_t seed = 1;; ++seed)
        if (Vexo::RandomGenerator(seed).Next() % 10 == 8)
            return seed;
}

// Runs the battle; returns the state hash at every checkpoint.
std::vector<uint64_t> RunBattle(const std::string& demoFolder, bool play)
{
    BattleTest::BattleRig::Options options;
    options.recordDemo = !play;
    options.playDemo = play;
    options.demoFolder = demoFolder;
    BattleTest::BattleRig rig(options);
    // Direct calls go in updates of their own, without input (see BattleRig::Reset).
    rig.Reset(SwarmSeed());
    if (!play)
        rig.MoveMouse(320, 300);
    rig.Step(1);
    rig.app.StartNewGame(true);
    rig.app.lives = 99; // lost tanks come back: the run lasts
    rig.Step(1);
    std::vector<uint64_t> hashes;
    for (int step = 0; step < kUpdates; ++step)
    {
        if (!play)
            ScriptedPlayer(rig, step);
        rig.Step(1);
        if (!rig.HasBattle())
        {
            ADD_FAILURE() << "the battle ended at step " << step;
            break;
        }
        if ((step + 1) % kCheckpoint == 0)
            hashes.push_back(rig.Hash());
    }
    if (!play)
    {
        // The recorded run really fought: shots, craft, kills. (How many the sweeping cursor
        // hits depends on every random draw of the battle, the scenery's too: a few.)
        const Battlefield& battle = rig.Battle();
        EXPECT_GT(battle.stats[COUNTER_SHOTS_FIRED], 300);
        // (Which waves come depends on every draw of the run, the supply helicopter's too.)
        EXPECT_GT(battle.stats[COUNTER_ENEMIES_SPAWNED], 15);
        EXPECT_GT(battle.stats[COUNTER_ENEMIES_DESTROYED], 2);
        rig.app.WriteDemoFile();
    }
    else
    {
        EXPECT_FALSE(rig.app.demoPlayer->Failed());
    }
    return hashes;
}

} // namespace

TEST(BattleReplay, ARecordedSurvivalBattlePlaysBackToTheSameState)
{
    if (!BattleTest::GameContentGenerated())
        GTEST_SKIP() << "the game content is not generated";
    const std::filesystem::path startFolder = std::filesystem::current_path();
    GameTest::TempFolder demoFolder;
    const std::vector<uint64_t> recorded = RunBattle(demoFolder.Path(), false);
    ASSERT_TRUE(std::filesystem::exists(demoFolder.Path() + "battle.dmo"));
    const std::vector<uint64_t> played = RunBattle(demoFolder.Path(), true);
    ASSERT_EQ(recorded.size(), size_t(kUpdates / kCheckpoint));
    EXPECT_EQ(played, recorded);
    std::error_code ignored;
    std::filesystem::current_path(startFolder, ignored);
}
