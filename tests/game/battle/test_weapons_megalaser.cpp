// The megalaser: a full charge held down empties in 1000 updates, the beam destroys enemy craft
// along it at once (never the supply helicopter), clears targets and enemy bullets, and never
// outlives its charge or the tank.

#include "WeaponsTestSupport.h"

#include "game/battle/BattleHooks.h"
#include "game/battle/craft/SupplyHelicopter.h"

#include <filesystem>

using namespace WeaponsTest;

namespace
{

// This adds nothing to WeaponSuite; it only groups the megalaser tests.
class Megalaser : public WeaponSuite
{
};

// At 3 per update, 3000 empties in exactly 1000 updates, as the first test expects.
constexpr int kFullCharge = 3000;

} // namespace

TEST_F(Megalaser, HeldDownAFullChargeEmptiesIn1000UpdatesAndTheGunComesBack)
{
    Battlefield& battle = Ready(201);
    battle.megalaserCharge = kFullCharge;
    Rig().AimAt(0.0, 100);
    Rig().HoldLeft();
    // The start sound is counted right after the press, before any update runs.
    EXPECT_EQ(Played(SOUND_MEGALASER_START), 1);
    int outWarnings = 0;
    int firingUpdates = 0;
    int shotsWhileCharged = 0;
    // The hook runs on every step of the StepUntil below and is removed at 492, so later steps
    // keep normal sound cooldowns.
    Rig().onStep = [&](int)
    {
        // Every sound may play each update, so that the warnings can be counted.
        Rig().app.soundCooldowns.fill(0);
    };
    const int updates = Rig().StepUntil(
        [&]
        {
            // The predicate also counts, on each update, whether the beam fired and whether a gun
            // bullet existed while charge remained. The limit of 2000 bounds the wait.
            firingUpdates += battle.megalaserFiring > 0 ? 1 : 0;
            shotsWhileCharged += battle.megalaserCharge > 0 && !battle.bullets.Empty() ? 1 : 0;
            return battle.megalaserCharge == 0;
        },
        2000);
    Rig().onStep = nullptr;
    outWarnings = Played(SOUND_MEGALASER_OUT);
    EXPECT_EQ(updates, 1000) << "1 + 2 per update";
    EXPECT_EQ(battle.megalaserFiring, 0) << "the beam stops the update the charge is gone";
    // The out-of-charge warning plays at 401, 301, 201, 101 and 1, which makes five plays.
    EXPECT_EQ(outWarnings, 5) << "at 401, 301, 201, 101 and 1";
    EXPECT_EQ(Played(SOUND_MEGALASER_STOP), 1);
    EXPECT_EQ(Played(SOUND_MEGALASER), 1) << "one looping beam sound";
    // 999 of the 1000 updates fire, because the beam is off on the update where the charge reaches
    // 0.
    EXPECT_EQ(firingUpdates, 999) << "the beam ran from the first update on";
    EXPECT_EQ(shotsWhileCharged, 0) << "the gun was silent while charged";
    // The button is still held, so once the charge is empty the ordinary gun takes over within
    // these 5 updates.
    Rig().Step(5);
    EXPECT_EQ(battle.megalaserCharge, 0) << "never below 0";
    EXPECT_FALSE(battle.bullets.Empty()) << "the gun fires again";
    Rig().ReleaseLeft();
    EXPECT_EQ(Played(SOUND_MEGALASER_STOP), 1) << "releasing an empty megalaser says nothing";
}

TEST_F(Megalaser, TheBeamDestroysEnemiesAtOnceSparesTheHelicopterAndSwallowsBullets)
{
    Battlefield& battle = Ready(211);
    GameApp& app = Rig().app;
    auto solid = SolidSheet(40, 30);
    // Three craft stand at x = 0 in the beam's path: the strong one at y 300 with 100000 armour,
    // the friendly at 200, and a weak one at 60. The fourth craft stands at x 200, outside the
    // beam.
    new StillCraft(battle, solid.get(), 0.0, 300.0, 100000.0);
    auto* friendly = new StillCraft(battle, solid.get(), 0.0, 200.0, 200.0, true);
    new StillCraft(battle, solid.get(), 0.0, 60.0, 50.0);
    auto* aside = new StillCraft(battle, solid.get(), 200.0, 200.0, 50.0);
    // The target's 5000 armour shows that the beam clears targets whatever their armour.
    auto* bomb = new StillTarget(battle, battle.Sheet(IMAGE_BOMBFRAG), 0.0, 150.0);
    bomb->armour = 5000.0;
    AddEnemyBulletAt(battle, 0.0, 100.0);
    const int score = app.score;
    battle.megalaserCharge = kFullCharge;
    Rig().AimAt(0.0, 20);
    Rig().HoldLeft();
    Rig().Step(1);
    // The 100000-armour craft is destroyed in the first update too, so the beam does not work by
    // dealing damage.
    EXPECT_EQ(battle.stats[COUNTER_ENEMIES_DESTROYED], 2) << "both enemies in the beam, the strong one too";
    // The two craft left are the friendly one and the one aside, both with unchanged armour.
    EXPECT_EQ(battle.craft.Count(), 2);
    EXPECT_EQ(friendly->armour, 200.0);
    EXPECT_EQ(aside->armour, 50.0);
    EXPECT_TRUE(battle.targets.Empty());
    EXPECT_TRUE(battle.bullets.Empty());
    EXPECT_GE(app.score, score + 10) << "a swallowed bullet is worth 10";
    EXPECT_GT(battle.megalaserLength, 400.0) << "the beam reaches the top of the screen";
    // One update with the button held costs 3 charge, which is 1 + 2.
    EXPECT_EQ(battle.megalaserCharge, kFullCharge - 3);
    Rig().ReleaseLeft();
    EXPECT_EQ(Played(SOUND_MEGALASER_STOP), 1);
    Rig().Step(20);
    // Twenty updates after the release are enough for the beam to die down, which takes 10.
    EXPECT_EQ(battle.megalaserFiring, 0) << "the beam dies down 10 updates after the release";
    battle.megalaserCharge = 0;
}

TEST_F(Megalaser, ATankLostMidBeamStartsItsNextLifeWithoutBeamOrCharge)
{
    Battlefield& battle = Ready(221);
    battle.megalaserCharge = kFullCharge;
    Rig().AimAt(0.0, 100);
    Rig().HoldLeft();
    Rig().Step(3);
    ASSERT_GT(battle.megalaserFiring, 0);
    // Destroying the tank while firing clears both the beam and the remaining charge at once,
    // before any further update.
    battle.DestroyTank();
    EXPECT_EQ(battle.megalaserFiring, 0);
    EXPECT_EQ(battle.megalaserCharge, 0);
    Rig().ReleaseLeft();
    // The sky is cleared first, so nothing left over from the beam fight destroys the next tank.
    ClearSky(battle);
    Rig().WaitForTank();
    ASSERT_EQ(battle.readyCountdown, 0);
    StandStill(battle, 0.0); // on the screen, where its shots stay
    Rig().HoldLeft();
    // With the charge at 0 the new tank fires ordinary bullets, even though the button was pressed
    // again.
    Rig().Step(3);
    EXPECT_EQ(battle.megalaserFiring, 0);
    EXPECT_FALSE(battle.bullets.Empty()) << "the new tank has its gun";
    Rig().ReleaseLeft();
}

// This builds its own BattleRig rather than using the fixture, so the rig's destruction happens
// inside the test body.
TEST(MegalaserShutdown, ClosingTheGameMidBeamUnderAHelicopterLeavesNoSoundBehind)
{
    if (!BattleTest::GameContentGenerated())
        GTEST_SKIP() << "the game content is not generated";
    // The working folder is saved and put back after the rig is gone. The error-code overload of
    // current_path keeps a failed restore from throwing.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    {
        // The inner scope ends with the beam firing and the helicopter flying, so the teardown at
        // its closing brace is what the test exercises.
        BattleTest::BattleRig rig;
        Battlefield& battle = rig.StartSurvival(231);
        rig.WaitForTank();
        new SupplyHelicopter(battle, 1);
        battle.megalaserCharge = kFullCharge;
        rig.AimAt(0.0, 100);
        rig.HoldLeft();
        rig.Step(3);
        // This checks that a looping beam sound exists, so the teardown really has a looping sound
        // to release.
        ASSERT_NE(battle.megalaserSound, nullptr);
        // The game closes with the beam firing and the helicopter flying: the battle goes
        // with the application's screens, and their looping sounds are released while the
        // sound manager still holds them.
    }
    std::error_code ignored;
    std::filesystem::current_path(startFolder, ignored);
}
