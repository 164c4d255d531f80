// The player's tank: the upgrade curve, aim and drive, the roll-in and the side limits, the
// main gun's shots and spread, its fire sounds, and the shield against enemy bullets.

#include "BattleFixture.h"

#include <cmath>
#include <numbers>

using namespace IronBarrage;

namespace
{

// Each test calls Ready, which starts a fresh mission with the given seed, so one case's tank
// position, bullets and cooldowns do not carry into the next case.
class TankTest : public BattleTest::BattleSuite
{
protected:
    // A battle with the tank present at x = 0 and nothing else in the sky.
    Battlefield& Ready(uint32_t seed = 21)
    {
        // Mission index 0 is used, so the upgrade levels start at 0 and the top speed is
        // TopSpeedAt(0) = 2.0 pixels per update.
        Battlefield& battle = Rig().StartMission(0, seed);
        Rig().WaitForTank();
        // Anything that appeared while waiting for the tank is removed, so every bullet counted
        // later comes from the tank.
        battle.craft.Clear();
        battle.bullets.Clear();
        battle.CancelWaves();
        // 100000 updates is far more than any test here steps, so a cancelled wave cannot be
        // replaced during a case.
        battle.waveTimer = 100000; // no new waves in these tests
        // The cases are written with x = 0 on screen column 320.
        battle.tank.x = 0.0;
        return battle;
    }
};

// This converts degrees to radians, so the expected bullet velocities can be computed with
// std::cos and std::sin.
constexpr double kDegrees = std::numbers::pi / 180.0;

} // namespace

TEST(UpgradeCurve, TheTableOfSpeedPowerAndReload)
{
    // These are the expected UpgradeCurve values for levels 0 to 5, checked to within 1e-4.
    const double curve[] = {1.0, 2.0389, 2.8767, 3.5320, 4.0469, 4.4569};
    for (int level = 0; level < 6; ++level)
        EXPECT_NEAR(UpgradeCurve(level), curve[level], 1e-4) << "level " << level;
    const double topSpeed[] = {2.0, 2.26, 2.47, 2.63};
    // These are ReloadAt(level, 0) values, in updates between main-gun volleys with no spread.
    const int reload[] = {15, 13, 13, 12};
    for (int level = 0; level < 4; ++level)
    {
        EXPECT_NEAR(Tank::TopSpeedAt(level), topSpeed[level], 0.01) << "level " << level;
        EXPECT_EQ(Tank::ReloadAt(level, 0), reload[level]) << "level " << level;
    }
    // At level 0 the reload with spread 4 is 15 + 8 = 23 updates.
    EXPECT_EQ(Tank::ReloadAt(0, 4), 23) << "spread 4 lengthens the reload by 8";
    EXPECT_EQ(UpgradeCurve(-5), 1.0) << "a level below 0 counts as 0";
}

TEST_F(TankTest, AimAndDrive)
{
    struct Case
    {
        const char* what;
        int mouseX, mouseY; // screen
        double aim;         // degrees
        double speed;
    };
    // The tank is at x = 0 (screen 320), its gun pivot at y = 431.
    const Case cases[] = {
        {"straight above: stands still", 320, 100, 0.0, 0.0},
        {"far to the right above: full speed", 620, 300, -999, 2.0},
        {"far to the left above: full speed back", 20, 300, -999, -2.0},
        {"within 40 pixels: stands still", 350, 420, -999, 0.0},
        {"below the pivot: aim clamped, horizontal distance", 520, 470, 90.0, 2.0},
        {"below, on the left", 120, 470, -90.0, -2.0},
        {"50 pixels away level with the tank: a quarter of the full turn", 370, 443, 90.0, 5.0 * 0.25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Ready restarts the battle for each case, so the tank always starts at x = 0 before the
        // single update.
        Battlefield& battle = Ready();
        Rig().MoveMouse(c.mouseX, c.mouseY);
        Rig().Step(1);
        const Tank& tank = battle.tank;
        if (c.aim != -999)
        {
            EXPECT_NEAR(tank.aim, c.aim, 1e-9);
        }
        EXPECT_NEAR(tank.speed, c.speed, 1e-9);
        // gunColumn follows aim as (aim + 94) / 9. Aim 0 gives 94 / 9 ≈ 10.44, and aim 90 gives
        // 184 / 9 ≈ 20.44.
        EXPECT_NEAR(tank.gunColumn, (tank.aim + 94.0) / 9.0, 1e-9);
    }
}

TEST_F(TankTest, RollsInFromTheLeftAndKeepsToTheGround)
{
    Battlefield& battle = Ready();
    battle.tank.x = kTankStartX;
    // A mouse far to the left would normally drive the tank left, yet the tank still moves right
    // while it rolls in.
    Rig().MoveMouse(10, 300); // far left: the tank still rolls in by itself
    Rig().Step(10);
    // Ten updates at the level-0 top speed of 2.0 give exactly 20 pixels.
    EXPECT_DOUBLE_EQ(battle.tank.x, kTankStartX + 20.0);
    Rig().Step(40);
    EXPECT_GE(battle.tank.x, -292.0);

    struct Case
    {
        bool leftVehicle, rightVehicle;
        int mouseX;
        double limit;
    } cases[] = {{false, false, 0, -290.0},
                 {true, false, 0, -195.0},
                 {false, false, 639, 290.0},
                 {false, true, 639, 195.0}};
    for (const Case& c : cases)
    {
        battle.tank.x = 0.0;
        battle.leftVehicle = c.leftVehicle;
        battle.rightVehicle = c.rightVehicle;
        Rig().MoveMouse(c.mouseX, 300);
        Rig().Step(200);
        EXPECT_DOUBLE_EQ(battle.tank.x, c.limit);
    }
    // The side flags are cleared after the loop so no vehicle flag stays set on the battle.
    battle.leftVehicle = battle.rightVehicle = false;
}

TEST_F(TankTest, SpreadFireAnglesPowerAndCasings)
{
    struct Case
    {
        int spread;
        int gunPower;
        std::vector<double> offsets;
    } cases[] = {{0, 0, {0.0}}, {2, 1, {-10.0, 0.0, 10.0}}, {4, 3, {-20.0, -10.0, 0.0, 10.0, 20.0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "spread " << c.spread);
        Battlefield& battle = Ready();
        // The levels are set on the app before the click and reset at the end of each case, so the
        // next case starts at level 0.
        Rig().app.upgradeLevels[LEVEL_SPREAD] = c.spread;
        Rig().app.upgradeLevels[LEVEL_GUN_POWER] = c.gunPower;
        Rig().MoveMouse(320, 100); // straight up
        // Holding for one update and then releasing fires one volley; the cooldown checked below
        // then holds back any second one.
        Rig().HoldLeft();
        Rig().Step(1);
        Rig().ReleaseLeft();
        ASSERT_EQ(battle.bullets.Count(), int(c.offsets.size()));
        EXPECT_EQ(battle.tank.cooldowns[COOLDOWN_MAIN_GUN], Tank::ReloadAt(0, c.spread));
        EXPECT_EQ(battle.tank.shotsSinceDown, int(c.offsets.size()));
        EXPECT_EQ(battle.stats[COUNTER_SHOTS_FIRED], int(c.offsets.size()));
        // Because gunColumn * 9 = aim + 94, b is aim + 90. Straight up (aim 0) gives 90 degrees,
        // so vx = -5·cos 90° = 0 and vy = -5·sin 90° = -5, which is upward.
        const double b = battle.tank.gunColumn * 9.0 - 4.0;
        size_t i = 0;
        for (const Bullet* shot : battle.bullets)
        {
            const double direction = (b + c.offsets[i++]) * kDegrees;
            EXPECT_NEAR(shot->vx, -5.0 * std::cos(direction), 1e-9);
            EXPECT_NEAR(shot->vy, -5.0 * std::sin(direction), 1e-9);
            // Power is 1 + UpgradeCurve(level). Gun power 0 gives 2.0, and gun power 3 gives 1 +
            // 3.5320 = 4.5320.
            EXPECT_NEAR(shot->power, 2.0 + UpgradeCurve(c.gunPower) - 1.0 + 0.0, 1e-9);
            // The row is the whole part of the curve, capped at 4. Gun power 1 (2.0389) gives row
            // 2, and gun power 3 (3.5320) gives row 3.
            EXPECT_EQ(shot->row, std::min(int(UpgradeCurve(c.gunPower)), 4));
            EXPECT_FALSE(shot->enemy);
        }
        // Each volley leaves one casing and one muzzle flash, however many shots it holds.
        EXPECT_EQ(battle.casings.Count(), 1);
        EXPECT_EQ(battle.muzzleFlashes.Count(), 1);
        Rig().app.upgradeLevels[LEVEL_SPREAD] = 0;
        Rig().app.upgradeLevels[LEVEL_GUN_POWER] = 0;
    }
}

TEST_F(TankTest, GunPowerBlendsTheFireSounds)
{
    struct Case
    {
        int gunPower;
        std::vector<int> sounds;
    } cases[] = {
        {0, {SOUND_TANKFIRE}},                    // q = 0
        {1, {SOUND_TANKFIRE, SOUND_TANKFIRE1}},   // q = 0.69: between the first two
        {3, {SOUND_TANKFIRE1, SOUND_TANKFIRE2}},  // q = 1.69
        {40, {SOUND_TANKFIRE3, SOUND_TANKFIRE4}}, // q = 3.97
        {10000, {SOUND_TANKFIRE4}},               // q capped at 4
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "gun power " << c.gunPower);
        Ready();
        Rig().app.upgradeLevels[LEVEL_GUN_POWER] = c.gunPower;
        // Sound cooldowns are cleared so that an earlier case's fire sound cannot keep this one
        // from playing. The plays list is emptied so that only this volley is counted.
        Rig().app.soundCooldowns.fill(0);
        Rig().sounds->plays.clear();
        Rig().MoveMouse(320, 100);
        Rig().HoldLeft();
        Rig().Step(1);
        Rig().ReleaseLeft();
        std::vector<int> fired;
        // Only ids in the tank-fire range are kept, since other sounds may play in the same
        // update.
        for (const auto& play : Rig().sounds->plays)
            if (play.id >= SOUND_TANKFIRE && play.id <= SOUND_TANKFIRE4)
                fired.push_back(play.id);
        EXPECT_EQ(fired, c.sounds);
        Rig().app.upgradeLevels[LEVEL_GUN_POWER] = 0;
    }
}

TEST_F(TankTest, TheShieldTakesEnemyBulletsUntilItsChargesAreGone)
{
    Battlefield& battle = Ready();
    // Two charges are set so the test can watch one hit used, one hit absorbed free during the
    // glow, and the last charge lost.
    battle.ShieldCount() = 2;
    auto shoot = [&]()
    {
        // Each call puts an enemy bullet exactly on the tank and runs one update, so the hit
        // happens within that update.
        auto* bullet = new Bullet;
        bullet->x = battle.tank.x;
        bullet->y = battle.tank.y;
        bullet->enemy = true;
        bullet->sheet = battle.Sheet(IMAGE_BOMBFRAG);
        battle.bullets.Append(bullet);
        Rig().Step(1);
    };
    shoot();
    EXPECT_TRUE(battle.bullets.Empty());
    EXPECT_EQ(battle.ShieldCount(), 1);
    // After the single update the glow is expected to be 9.0 less 0.3.
    EXPECT_NEAR(battle.tank.shieldGlow, 9.0 - 0.3, 1e-9);
    EXPECT_EQ(Rig().sounds->Count(SOUND_SPARKING), 1);
    // While it glows the shield takes hits for free.
    shoot();
    EXPECT_EQ(battle.ShieldCount(), 1);
    // Forty updates pass before the next shot, so this hit costs the last charge instead of being
    // absorbed by the glow.
    Rig().Step(40);
    shoot();
    EXPECT_EQ(battle.ShieldCount(), 0);
    EXPECT_EQ(Rig().sounds->Count(SOUND_SHIELDDOWN), 1);
    Rig().Step(40);
    // A readyCountdown of 0 shows the tank is still present before the unshielded hit.
    EXPECT_EQ(battle.readyCountdown, 0);
    shoot();
    EXPECT_EQ(battle.readyCountdown, 400) << "without charges the bullet destroys the tank";
}
