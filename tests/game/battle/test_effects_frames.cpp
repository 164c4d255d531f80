// Golden frames of the battle: fixed battle states (seeded, driven by scripted input, no
// timing) presented through the headless display, each compared with the hash of the frame a
// person has looked at. When a frame changes on purpose, run the test with
// IRONBARRAGE_WRITE_FRAMES=<folder> to get every frame as a PNG, look at them and take the new
// hashes from the failure messages.

#include "BattleFixture.h"

#include "framework/graphics/display/FrameCapture.h"
#include "game/battle/craft/Propfighter.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using namespace IronBarrage;

namespace
{

// The suite's own application, with the generated fonts: the frames show every text.
class EffectsFrames : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        if (BattleTest::GameContentGenerated())
        {
            startFolder = std::filesystem::current_path();
            BattleTest::BattleRig::Options options;
            options.withFonts = true;
            shared = new BattleTest::BattleRig(options);
        }
    }
    static void TearDownTestSuite()
    {
        delete shared;
        shared = nullptr;
        std::error_code ignored;
        std::filesystem::current_path(startFolder, ignored);
    }

protected:
    void SetUp() override
    {
        if (!shared)
            GTEST_SKIP() << "the game content is not generated";
    }
    static BattleTest::BattleRig& Rig() { return *shared; }

private:
    static inline BattleTest::BattleRig* shared = nullptr;
    static inline std::filesystem::path startFolder;
};

// Draws and presents the whole screen; the hash of the presented picture (its colours).
uint64_t PresentedFrame(BattleTest::BattleRig& rig, const std::string& name)
{
    const std::vector<uint32_t>& frame = BattleTest::PresentFrame(rig);
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t pixel : frame)
        for (int shift = 0; shift < 24; shift += 8)
        {
            hash ^= (pixel >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    if (const char* folder = std::getenv("IRONBARRAGE_WRITE_FRAMES"); folder && *folder)
        Vexo::WritePngFile(std::string(folder) + "/" + name + ".png", frame.data(),
                           rig.windows->lastFrameWidth, rig.windows->lastFrameHeight);
    return hash;
}

void ClearSky(Battlefield& battle)
{
    battle.craft.Clear();
    battle.targets.Clear();
    battle.bullets.Clear();
    battle.CancelWaves();
}

// The first animation of each plane of the battle's landscape, placed in view.
void PlaceScenery(Battlefield& battle)
{
    const AnimList& anims = battle.app->animLists[size_t(battle.BackgroundSet())];
    for (int plane = 0; plane < kSceneryPlanes; ++plane)
        for (const AnimDef& anim : anims)
            if (anim.plane == plane)
            {
                battle.scenery[size_t(plane)] = SceneryObject{&anim, 80.0 + 140.0 * plane};
                break;
            }
}

} // namespace

TEST_F(EffectsFrames, FixedBattleStatesLookAsApproved)
{
    BattleTest::BattleRig& rig = Rig();
    struct Frame
    {
        const char* name;
        std::function<void()> play;
        uint64_t expected;
    };
    const Frame frames[] = {
        {"survival-opening",
         [&]
         {
             rig.StartSurvival(31);
             rig.Step(150); // the banner flies in, the tank is not there yet
         },
         0xb8f3ed7135a2e397ull},
        {"mission-fight",
         [&]
         {
             Battlefield& battle = rig.StartMission(0, 32);
             rig.WaitForTank();
             rig.MoveMouse(420, 150);
             rig.HoldLeft();
             for (int i = 0; i < 3; ++i)
             {
                 auto* craft = new Propfighter(battle);
                 craft->x = -150.0 + 120.0 * i;
                 craft->y = 150.0 + 30.0 * i;
             }
             rig.Step(120);
             battle.AddExplosion(-60.0, 220.0, 120, 120, 0.5, 0.0);
             battle.AddCraters(150.0, 1);
             battle.ShowScoreText("1500", 40.0, 300.0, Vexo::Color(255, 255, 255));
             battle.ShowScoreText("RAINBOW", -200.0, 330.0, Vexo::Color(255, 255, 255), true);
             battle.megalaserParts = 2;
             battle.mileMarker = -220;
             battle.distance = battle.levelLength - 3 * 5000 - 100;
             PlaceScenery(battle);
             battle.tank.shieldGlow = 6.0;
             rig.Step(12);
             rig.ReleaseLeft();
         },
         0xf80837a34dab7c68ull},
        {"nuke-cloud",
         [&]
         {
             Battlefield& battle = rig.StartMission(4, 33);
             rig.WaitForTank();
             PlaceScenery(battle);
             battle.NukeCount() = 3;
             battle.megalaserCharge = 2000;
             rig.MoveMouse(200, 200);
             rig.ClickRight();
             rig.Step(90); // the flash fades, the cloud rises, the craft are gone
         },
         0xebefcaf876ff4666ull},
        {"mushroom-cloud",
         [&]
         {
             rig.onStep = [&rig](int)
             {
                 rig.Battle().craft.Clear();
                 rig.Battle().bullets.Clear();
             };
             rig.Step(330); // the same battle: the flash is gone, the cloud stands in the landscape's light
             rig.onStep = nullptr;
         },
         0xe6b3386c2dd80893ull},
        {"boss-warning",
         [&]
         {
             Battlefield& battle = rig.StartMission(2, 34);
             rig.WaitForTank();
             ClearSky(battle);
             battle.distance = battle.levelLength - 601;
             rig.Step(200);                        // the second pulse, the intel half typed
             auto* boss = new Propfighter(battle); // a stand-in for the boss's body
             boss->x = 120.0;
             boss->y = 140.0;
             boss->vx = 0.0;
             boss->startingArmour = 100.0;
             boss->armour = 60.0;
             battle.boss = boss;
             battle.bossNotEngaged = false;
         },
         0x9dec38d9d59c91cbull},
        {"survival-particles-off",
         [&]
         {
             rig.app.particleLevel = 0.0;
             Battlefield& battle = rig.StartSurvival(35);
             rig.app.particleLevel = 0.0;
             rig.WaitForTank();
             rig.MoveMouse(250, 180);
             rig.HoldLeft();
             for (int i = 0; i < 2; ++i)
             {
                 auto* craft = new Propfighter(battle);
                 craft->x = -100.0 + 200.0 * i;
                 craft->y = 180.0;
             }
             PlaceScenery(battle);
             battle.AddExplosion(100.0, 250.0, 100, 80, 0.0, 0.0);
             battle.AddCraters(-120.0, 2);
             rig.Step(60);
             rig.ReleaseLeft();
         },
         0xfc69202a67867005ull},
    };
    for (const Frame& frame : frames)
    {
        SCOPED_TRACE(frame.name);
        frame.play();
        ASSERT_TRUE(rig.HasBattle());
        const uint64_t hash = PresentedFrame(rig, frame.name);
        char shown[32];
        std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(hash));
        EXPECT_EQ(hash, frame.expected)
            << frame.name << " is now " << shown << " (IRONBARRAGE_WRITE_FRAMES=<folder> writes the frames)";
        if (rig.Battle().boss && rig.Battle().boss->Type() == 1)
            rig.Battle().boss = nullptr;
    }
}
