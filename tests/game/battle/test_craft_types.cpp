// The 21 craft types: where and how fast each enters, how often each fires and when it may
// not, and the behaviours with edge cases of their own (ground vehicles holding a side, the
// dozer, the deflector's field, the satellite's beam, the gunships, the strafer, the cruise
// missile), and the waves that bring them all.

#include "CraftFixture.h"

#include "game/app/ContentFiles.h"
#include "game/battle/CraftRegistry.h"
#include "game/battle/craft/Bomber.h"
#include "game/battle/craft/CruiseMissile.h"
#include "game/battle/craft/Deflector.h"
#include "game/battle/craft/Dozer.h"
#include "game/battle/craft/EnemyTank.h"
#include "game/battle/craft/Helicopter.h"
#include "game/battle/craft/Satellite.h"
#include "game/battle/craft/Strafer.h"
#include "game/battle/craft/Truck.h"

#include <cmath>
#include <set>
#include <vector>

using namespace IronBarrage;

namespace
{

// Test fixture for the craft types. Its helpers spawn a craft and return the new one, and inject
// player shots by hand, so each test can place craft and bullets exactly.
class CraftTypes : public CraftTest::CraftSuite
{
protected:
    // The craft created last.
    EnemyCraft* Newest(Battlefield& battle)
    {
        // Walk yields the craft in list order, and the loop keeps whichever came last. An empty
        // list gives nullptr.
        EnemyCraft* newest = nullptr;
        for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
            newest = c;
        return newest;
    }

    // Spawn returns a craft only when the count actually grew. A refused spawn, such as a second
    // ground vehicle or a second dozer, therefore yields nullptr and not some older craft.
    EnemyCraft* Spawn(Battlefield& battle, int type)
    {
        const int before = battle.craft.Count();
        battle.SpawnCraft(type);
        return battle.craft.Count() > before ? Newest(battle) : nullptr;
    }

    // A player shot at (x, y) moving at (vx, vy).
    Bullet* Shot(Battlefield& battle, double x, double y, double vx, double vy, double power = 10.0)
    {
        // The shot is built field by field and appended to the battle's bullet list. Tests keep
        // the returned pointer only while they know the bullet is still in that list.
        auto* shot = new Bullet;
        shot->x = x;
        shot->y = y;
        shot->vx = vx;
        shot->vy = vy;
        // Power defaults to 10. Tests pass 0 for shots that are only there to be seen by a craft,
        // and 1 where the exact armour loss is checked.
        shot->power = power;
        shot->sheet = battle.Sheet(IMAGE_BULLETS);
        shot->column = 10;
        battle.bullets.Append(shot);
        return shot;
    }
};

// The vertical range a craft's cel must fit when it enters. Larger y is lower on the screen, so
// Normal runs from 50 at the top to 280 at the bottom.
enum class Band
{
    Normal, // 50 .. 280
    High,   // the upper half of the normal band
    Low,    // 50 .. 230 (the small copter)
    Ground,
};

// One expected spawn per type. groundY is read only for Ground rows, and the speed bounds are
// skipped when minSpeed is negative.
struct SpawnRow
{
    int type;
    Band band;
    double groundY;
    double minSpeed; // -1: no speed of its own at the start (tilt driven, at rest)
    double maxSpeed;
    bool chooseSide; // enters away from a friendly craft (ChooseSide)
};

// Nineteen rows: every type from 1 to 21 except 12 and 17. Type 17, the strafer, has its own test
// below, because it enters beyond the screen edge.
const SpawnRow kSpawnRows[] = {
    {1, Band::Normal, 0, 1.0, 2.99, true},    {2, Band::Normal, 0, 1.0, 2.99, true},
    {3, Band::Normal, 0, 1.0, 2.99, true},    {4, Band::Normal, 0, 2.0, 3.99, true},
    {5, Band::Ground, 445, 1.0, 1.0, false},  {6, Band::Normal, 0, 1.0, 2.49, true},
    {7, Band::Low, 0, 1.0, 2.49, true},       {8, Band::Normal, 0, -1, -1, false},
    {9, Band::Normal, 0, -1, -1, false},      {10, Band::Normal, 0, 2.0, 3.99, true},
    {11, Band::Normal, 0, 2.0, 3.99, true},   {13, Band::Normal, 0, 1.0, 2.49, true},
    {14, Band::High, 0, 1.0, 1.99, true},     {15, Band::Normal, 0, 0.5, 1.49, true},
    {16, Band::Normal, 0, -1, -1, false},     {18, Band::Ground, 440, 1.0, 1.0, false},
    {19, Band::Ground, 424, 1.0, 1.0, false}, {20, Band::High, 0, 2.0, 2.99, true},
    {21, Band::High, 0, 5.0, 5.0, false},
};

} // namespace

// For each row there are twelve spawns, each on a freshly settled field. Each spawn checks type,
// blockingSum, counters, armour and points from craftDefs, the band, the entry x, the speed and
// direction, and that both sides turn up.
TEST_F(CraftTypes, EveryTypeEntersAtItsAltitudeSideAndSpeed)
{
    Battlefield& battle = Ready(31, 100.0);
    for (const SpawnRow& row : kSpawnRows)
    {
        SCOPED_TRACE(row.type);
        std::set<bool> sides;
        for (int i = 0; i < 12; ++i)
        {
            // Odd i puts the tank at +100, even i at -100. Ground vehicles enter away from the
            // tank, so alternating its side is what gives them both sides.
            Settle(battle, i % 2 ? 100.0 : -100.0);
            const int spawned = battle.stats[COUNTER_ENEMIES_SPAWNED];
            EnemyCraft* c = Spawn(battle, row.type);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->Type(), row.type);
            // With a single craft on the field, the sum equals its type number, for example 19
            // while a dozer is present. So every spawn must begin from a settled field.
            EXPECT_EQ(battle.blockingSum, row.type);
            // Type 21, the cruise missile, leaves COUNTER_ENEMIES_SPAWNED unchanged. Every other
            // type adds exactly one.
            EXPECT_EQ(battle.stats[COUNTER_ENEMIES_SPAWNED], spawned + (row.type == 21 ? 0 : 1));
            EXPECT_EQ(c->armour, Rig().app.craftDefs[size_t(row.type)].armor);
            EXPECT_EQ(c->points, Rig().app.craftDefs[size_t(row.type)].points);
            const int w = c->CelWidth();
            const int h = c->CelHeight();
            switch (row.band)
            {
            case Band::Normal:
                // h / 2 is integer division. A 31-pixel cel gives 15, so the checks allow for the
                // odd pixel.
                EXPECT_GE(c->y - h / 2, 50.0);
                EXPECT_LE(c->y + h / 2, 280.0);
                break;
            case Band::High:
                EXPECT_GE(c->y - h / 2, 50.0);
                // The High bound is all integer arithmetic. For h = 40 it is (230 - 40) / 2 + 20 +
                // 50 = 165, so the centre must be at y 165 or above.
                EXPECT_LE(c->y, (230 - h) / 2 + h / 2 + 50);
                break;
            case Band::Low:
                EXPECT_GE(c->y - h / 2, 50.0);
                EXPECT_LE(c->y + h / 2, 230.0);
                break;
            case Band::Ground:
                // Ground craft sit at exactly their row's y: 445 for the truck (5), 440 for the
                // enemy tank (18) and 424 for the dozer (19).
                EXPECT_EQ(c->y, row.groundY);
                // From the side away from the tank.
                EXPECT_EQ(c->facing, battle.tank.x < 0.0);
                break;
            }
            // Every type enters just off screen, half a cel beyond ±320. With w = 64, facing true
            // gives x = 352, and facing false gives x = -352.
            EXPECT_EQ(c->x, c->facing ? 320 + w / 2 : -320 - w / 2);
            if (row.minSpeed >= 0.0)
            {
                EXPECT_GE(std::fabs(c->vx), row.minSpeed - 1e-9);
                EXPECT_LE(std::fabs(c->vx), row.maxSpeed + 1e-9);
                // facing true means the craft came in from the right and moves left, so vx < 0.
                EXPECT_EQ(c->vx < 0.0, c->facing);
            }
            sides.insert(c->facing);
        }
        // Twelve spawns must produce both values of facing. For airborne types this rests on their
        // own side choice, not on the tank's position.
        EXPECT_EQ(sides.size(), 2u) << "both sides over twelve spawns";
    }
    // Clearing the field must bring the blocking sum back to zero.
    Settle(battle, 0.0);
    EXPECT_EQ(battle.blockingSum, 0);
}

// The strafer (17) gets a thousand shield charges so its fire never ends the run. Six spawns are
// checked at entry, then all of them are followed until they leave.
TEST_F(CraftTypes, TheStraferDivesInFromBeyondTheScreenAndPullsOut)
{
    Battlefield& battle = Ready(32, -290.0);
    battle.ShieldCount() = 1000;
    for (int i = 0; i < 6; ++i)
    {
        auto* strafer = static_cast<Strafer*>(Spawn(battle, 17));
        ASSERT_NE(strafer, nullptr);
        const int h = strafer->CelHeight();
        // The strafer starts at |x| = 460, well past the ±320 edge that other types use. Its y
        // lies within 80 of zero, kept in by half its height.
        EXPECT_EQ(std::fabs(strafer->x), 460.0);
        EXPECT_GE(strafer->y, h / 2 - 80);
        EXPECT_LT(strafer->y, 80 - h / 2);
        // Equal |vx| and vy means a 45-degree path. vy is positive, so the craft is heading down.
        EXPECT_NEAR(std::fabs(strafer->vx), strafer->vy, 1e-4) << "45 degrees down";
        EXPECT_GE(strafer->speed, 2.0);
        EXPECT_LE(strafer->speed, 2.98 + 1e-9);
        EXPECT_EQ(strafer->vx < 0.0, strafer->facing);
    }
    EXPECT_GT(Rig().sounds->Count(SOUND_JETDIVE), 0);
    // Each fires only while diving steeply, pulls out to level flight below 180, and is gone
    // beyond 460.
    int shotsLevel = 0;
    int shots = 0;
    double deepest = 0.0;
    Rig().StepUntil(
        [&]
        {
            for (const EnemyCraft* c : battle.craft)
            {
                auto* s = static_cast<const Strafer*>(c);
                deepest = std::max(deepest, s->y);
                // The update on which fireCooldown reads 75 is counted as a shot. A shot also
                // counts as level when dive is 6 or more, and no shot may be level.
                if (s->fireCooldown == 75)
                {
                    ++shots;
                    shotsLevel += s->dive >= 6.0 ? 1 : 0;
                }
            }
            // The loop stops once every strafer has gone, or after 2000 updates. The expectation
            // that follows confirms they did go.
            return battle.craft.Empty();
        },
        2000);
    EXPECT_TRUE(battle.craft.Empty());
    EXPECT_GT(shots, 0);
    EXPECT_EQ(shotsLevel, 0);
    EXPECT_LT(deepest, 420.0);
}

TEST_F(CraftTypes, WeaponsFireAtTheirRatesAndHoldFireInTheCountdown)
{
    // chance is the extra random wait on top of reload. A steady dropper has chance 0 and must
    // fire exactly every reload updates.
    struct FireRow
    {
        int type;
        int chance; // 0: steady, every `reload` updates
        int reload;
        bool notInCountdown;
        int perVolley; // bombs per firing (bursts of 3 or 4 count 3)
    };
    const FireRow rows[] = {
        {2, 80, 200, false, 1}, {3, 40, 100, true, 1}, {4, 40, 150, true, 1}, {6, 20, 200, true, 3},
        {10, 40, 100, true, 1}, {11, 40, 75, true, 1}, {13, 0, 50, false, 1}, {14, 0, 150, false, 1},
        {8, 30, 125, false, 1}, {9, 30, 75, false, 1}, {20, 40, 75, true, 1}, {5, 20, 100, true, 1},
    };
    constexpr int kUpdates = 3000;
    Battlefield& battle = Ready(33, -290.0);
    for (const FireRow& row : rows)
    {
        SCOPED_TRACE(row.type);
        // The truck row puts the tank at +290, so the truck enters from the left. Holding it at
        // -250 keeps it where it would have stopped.
        Settle(battle, row.type == 5 ? 290.0 : -290.0);
        battle.ShieldCount() = 100000; // the tank stays, whatever comes down
        EnemyCraft* c = Spawn(battle, row.type);
        ASSERT_NE(c, nullptr);
        // Held over the field (a truck at its edge), not moving.
        const double holdX = row.type == 5 ? -250.0 : 0.0;
        std::vector<int> times;
        // Each bomb raises COUNTER_TARGETS_SPAWNED. Every increment seen in an update is logged
        // with that update, so bombs released together share a time.
        int last = battle.stats[COUNTER_TARGETS_SPAWNED];
        Rig().onStep = [&](int update)
        {
            c->x = holdX;
            c->vx = 0.0;
            if (battle.stats[COUNTER_TARGETS_SPAWNED] != last)
            {
                for (int i = last; i < battle.stats[COUNTER_TARGETS_SPAWNED]; ++i)
                    times.push_back(update);
                last = battle.stats[COUNTER_TARGETS_SPAWNED];
            }
        };
        Rig().Step(kUpdates);
        Rig().onStep = nullptr;
        // The burst dropper (6) counts three bombs per volley. Dividing by perVolley turns the
        // bomb count into a firing count.
        const int volleys = int(times.size()) / row.perVolley;
        if (row.chance == 0)
        {
            // A steady type must fire 3000 / reload times, give or take one. For type 13 that is
            // 3000 / 50 = 60.
            EXPECT_NEAR(volleys, kUpdates / row.reload, 1);
            for (size_t i = 1; i < times.size(); ++i)
                EXPECT_EQ(times[i] - times[i - 1], row.reload);
        }
        else
        {
            // The mean gap is reload + chance. For type 3 that is 140, giving 3000 / 140 ≈ 21.4
            // volleys, so the accepted range is about 12.9 to 30.0.
            const double expected = double(kUpdates) / (row.reload + row.chance);
            EXPECT_GT(volleys, expected * 0.6);
            EXPECT_LT(volleys, expected * 1.4);
            int closest = kUpdates;
            for (size_t i = 1; i < times.size(); ++i)
                if (times[i] != times[i - 1])
                    closest = std::min(closest, times[i] - times[i - 1]);
            // Bombs sharing an update are skipped. For single droppers the smallest other gap must
            // be at least reload; for the burst dropper the bound drops to 20.
            EXPECT_GE(closest, row.perVolley > 1 ? 20 : row.reload);
        }

        // The tank away: some hold their fire, the steady droppers go on.
        battle.targets.Clear();
        // readyCountdown = 5000 is how these tests enter the countdown. For 1000 updates, a type
        // marked notInCountdown must add no target, and every other type must add at least one.
        battle.readyCountdown = 5000;
        const int before = battle.stats[COUNTER_TARGETS_SPAWNED];
        Rig().onStep = [&](int)
        {
            c->x = holdX;
            c->vx = 0.0;
        };
        Rig().Step(1000);
        Rig().onStep = nullptr;
        if (row.notInCountdown)
            EXPECT_EQ(battle.stats[COUNTER_TARGETS_SPAWNED], before);
        else
            EXPECT_GT(battle.stats[COUNTER_TARGETS_SPAWNED], before);
    }
}

// The blimp (15) is held at x = 0 for 1500 updates. Any target still above its bottom edge plus a
// pixel has just been released, and its rounded x marks a bay.
TEST_F(CraftTypes, TheBlimpDropsFromTwoBays)
{
    Battlefield& battle = Ready(34, -290.0);
    battle.ShieldCount() = 100000;
    EnemyCraft* blimp = Spawn(battle, 15);
    ASSERT_NE(blimp, nullptr);
    std::set<int> bays;
    Rig().onStep = [&](int)
    {
        blimp->x = 0.0;
        blimp->vx = 0.0;
        for (const Target* t : battle.targets)
            if (t->y < blimp->y + blimp->CelHeight() / 2 + 1.0)
                bays.insert(int(std::lround(t->x)));
    };
    Rig().Step(1500);
    Rig().onStep = nullptr;
    // Exactly two bays, 60 pixels either side of the blimp's centre, and no other release point.
    EXPECT_EQ(bays, (std::set<int>{-60, 60}));
}

TEST_F(CraftTypes, GroundVehiclesHoldTheirSideUntilTheyGo)
{
    Battlefield& battle = Ready(35, 100.0);
    battle.ShieldCount() = 100000;
    EnemyCraft* truck = Spawn(battle, 5);
    ASSERT_NE(truck, nullptr);
    // With the tank at +100, the truck enters from the left and raises leftVehicle only.
    EXPECT_FALSE(truck->facing) << "from the left: the tank is right of centre";
    EXPECT_TRUE(battle.leftVehicle);
    EXPECT_FALSE(battle.rightVehicle);
    // One ground vehicle at a time.
    EXPECT_EQ(Spawn(battle, 5), nullptr);
    EXPECT_EQ(Spawn(battle, 18), nullptr);
    // It rolls onto the field and stops at its edge; the tank cannot pass it.
    Rig().AimAt(-300.0, 200.0);
    Rig().Step(400);
    EXPECT_NEAR(truck->vx, 0.0, 0.01);
    EXPECT_GT(truck->x, -320.0);
    EXPECT_LT(truck->x, -200.0);
    EXPECT_EQ(battle.tank.x, -195.0);
    // Destroyed, it lets the tank through.
    battle.DamageCraft(*truck, 10000.0);
    // A hundred updates are enough for the wreck to clear the flag and for the tank to pass -195.
    Rig().Step(100);
    EXPECT_FALSE(battle.leftVehicle);
    EXPECT_LT(battle.tank.x, -195.0);

    // An enemy tank from the right backs out when the sky is cleared; the flags go with it.
    Settle(battle, -100.0);
    auto* tank = static_cast<EnemyTank*>(Spawn(battle, 18));
    ASSERT_NE(tank, nullptr);
    EXPECT_TRUE(tank->facing);
    EXPECT_TRUE(battle.rightVehicle);
    Rig().Step(300);
    // After 300 updates on the field the countdown begins, and it must leave within 1000 updates.
    // StepUntil returns a negative value if it does not.
    battle.readyCountdown = 5000;
    EXPECT_GE(Rig().StepUntil([&] { return battle.craft.Empty(); }, 1000), 0);
    EXPECT_FALSE(battle.rightVehicle);
    EXPECT_FALSE(battle.leftVehicle);
    EXPECT_EQ(battle.blockingSum, 0);
}

TEST_F(CraftTypes, TheEnemyTankSweepsItsCannonAndShellsTheField)
{
    // The tank has enough shield charges that shells never end the run. The test tracks the cannon
    // angle every update and counts shells over eight 120-update windows.
    Battlefield& battle = Ready(36, 200.0);
    battle.ShieldCount() = 100000;
    auto* tank = static_cast<EnemyTank*>(Spawn(battle, 18));
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->cannonAngle, 7.0);
    // low starts at 8 and high at 0, so the sweep must reach below 0.1 and at least 8 from an
    // initial angle of 7.
    double low = 8.0;
    double high = 0.0;
    int shells = 0;
    Rig().onStep = [&](int)
    {
        low = std::min(low, tank->cannonAngle);
        high = std::max(high, tank->cannonAngle);
    };
    for (int i = 0; i < 8; ++i)
    {
        // Clearing bullets at the start of each window means every shell is counted once. Each one
        // must be an enemy bomb fragment with acceleration 0.05.
        battle.bullets.Clear();
        Rig().Step(120);
        for (const Bullet* b : battle.bullets)
        {
            ++shells;
            EXPECT_TRUE(b->enemy);
            EXPECT_EQ(b->acceleration, 0.05);
            EXPECT_EQ(b->sheet, battle.Sheet(IMAGE_BOMBFRAG));
        }
    }
    Rig().onStep = nullptr;
    EXPECT_LT(low, 0.1);
    EXPECT_GE(high, 8.0);
    // Once every 120 updates from the moment it is on the field.
    EXPECT_GE(shells, 7);
    EXPECT_LE(shells, 8);
    // Every shell plays the gun sound exactly once.
    EXPECT_EQ(Rig().sounds->Count(SOUND_ENEMYTANKGUN), shells);
}

TEST_F(CraftTypes, TheDozerPushesOnToTheTankAndHitsPushItBack)
{
    Battlefield& battle = Ready(37, 0.0);
    auto* dozer = static_cast<Dozer*>(Spawn(battle, 19));
    ASSERT_NE(dozer, nullptr);
    // dozerPresent is the flag that refuses a second dozer on the next line.
    EXPECT_TRUE(battle.dozerPresent);
    EXPECT_EQ(Spawn(battle, 19), nullptr) << "one dozer at a time";
    // Hit after hit it is pushed back, no faster than 0.5.
    Rig().Step(100);
    // For 200 updates hitFlash is forced to 255 on every update, as though each update were a hit.
    // After that, vx must be exactly -0.5.
    Rig().onStep = [&](int) { dozer->hitFlash = 255; };
    Rig().Step(200);
    Rig().onStep = nullptr;
    EXPECT_NEAR(dozer->vx, -0.5, 1e-9);
    // Left alone it drives on at up to 1.5 and runs the tank down.
    EXPECT_GE(Rig().StepUntil([&] { return TankLost(battle); }, 2000), 0);
    EXPECT_GT(dozer->vx, 1.4) << "at full push (it has begun to back off)";
    // Then it backs out.
    EXPECT_GE(Rig().StepUntil([&] { return battle.craft.Empty(); }, 1000), 0);
    EXPECT_FALSE(battle.dozerPresent);
}

TEST_F(CraftTypes, TheDeflectorBouncesShotsUntilItsFieldIsSpent)
{
    // The deflector (20) is pinned at (0, 150) while shots are fired straight up at it from y 205
    // at speed 8.
    Battlefield& battle = Ready(38, -290.0);
    battle.ShieldCount() = 100000;
    auto* deflector = static_cast<Deflector*>(Spawn(battle, 20));
    ASSERT_NE(deflector, nullptr);
    Rig().onStep = [&](int)
    {
        deflector->x = 0.0;
        deflector->y = 150.0;
        deflector->vx = 0.0;
    };
    int bounced = 0;
    for (int i = 0; i < 6; ++i)
    {
        // After one update the same bullet must still be in the list. It is now an enemy bomb
        // fragment moving down at about 4.
        Bullet* shot = Shot(battle, 0.0, 205.0, 0.0, -8.0, 10.0);
        Rig().Step(1);
        ASSERT_FALSE(battle.bullets.Empty());
        EXPECT_TRUE(shot->enemy);
        EXPECT_NEAR(shot->vy, 4.0, 0.05) << "sent back down at half its speed";
        EXPECT_EQ(shot->sheet, battle.Sheet(IMAGE_BOMBFRAG));
        bounced += shot->enemy ? 1 : 0;
        battle.bullets.Clear();
    }
    EXPECT_EQ(bounced, 6);
    // Six bounces are enough to spend the shield.
    EXPECT_LE(deflector->shield, 0.0);
    EXPECT_GT(Rig().sounds->Count(SOUND_DEFLECT), 0);
    const int deflectSounds = Rig().sounds->Count(SOUND_DEFLECT);
    // The field is spent: the next shot goes through and hits.
    const double armour = deflector->armour;
    // With the field spent, a power-1 shot from y 160 must take exactly 1 from armour and play no
    // deflect sound.
    Shot(battle, 0.0, 160.0, 0.0, -8.0, 1.0);
    Rig().Step(1);
    EXPECT_EQ(deflector->armour, armour - 1.0);
    EXPECT_EQ(Rig().sounds->Count(SOUND_DEFLECT), deflectSounds);
    Rig().onStep = nullptr;

    // A shot bounced straight down can hit the player's own tank.
    Settle(battle, 0.0);
    auto* second = static_cast<Deflector*>(Spawn(battle, 20));
    second->x = 0.0;
    second->y = 150.0;
    second->vx = 0.0;
    // fireCooldown 100000 keeps the second deflector from dropping anything itself. Any loss must
    // then come from the player's own shot, bounced onto a tank directly below at x 0.
    second->fireCooldown = 100000;
    Shot(battle, 0.0, 205.0, 0.0, -8.0, 10.0);
    // The comma operator runs both assignments on every update.
    Rig().onStep = [&](int) { second->x = 0.0, second->vx = 0.0; };
    EXPECT_GE(Rig().StepUntil([&] { return TankLost(battle); }, 200), 0);
    Rig().onStep = nullptr;
}

TEST_F(CraftTypes, TheSatelliteBeamStripsShieldsAndKillsOnlyRightBelow)
{
    Battlefield& battle = Ready(39, 0.0);
    auto* satellite = static_cast<Satellite*>(Spawn(battle, 16));
    ASSERT_NE(satellite, nullptr);
    EXPECT_EQ(satellite->vx, 0.0) << "it starts at rest";
    EXPECT_EQ(satellite->fireCooldown, 200);
    // hold installs a step hook that pins the satellite at (x, 150) at rest. x is captured by
    // value, because the hook runs long after hold has returned.
    auto hold = [&](double x)
    {
        Rig().onStep = [&, x](int)
        {
            satellite->x = x;
            satellite->vx = 0.0;
            satellite->y = 150.0;
            satellite->vy = 0.0;
        };
    };
    // 40 pixels to the side: every charge goes at once, the tank stays.
    hold(40.0);
    battle.ShieldCount() = 3;
    // Starting from beamTimer 101, the first update sounds the laser once without the beam, and
    // the second turns the beam on. fireCooldown 400 keeps a fresh charge from starting meanwhile.
    satellite->beamTimer = 101;
    satellite->fireCooldown = 400;
    Rig().Step(1);
    EXPECT_EQ(Rig().sounds->Count(SOUND_SATLASER), 1);
    EXPECT_FALSE(satellite->BeamOn());
    Rig().Step(1);
    EXPECT_TRUE(satellite->BeamOn());
    // At 40 pixels off, all three charges go in the one update and the shield glows. The tank must
    // still stand after 120 more updates.
    EXPECT_EQ(battle.ShieldCount(), 0);
    EXPECT_GT(battle.tank.shieldGlow, 0.0);
    Rig().Step(120);
    EXPECT_FALSE(TankLost(battle));
    // 10 pixels to the side: the tank is lost, shield or not.
    hold(10.0);
    battle.ShieldCount() = 3;
    // At 10 pixels off with the beam timer at 99, a single update loses the tank even with three
    // charges.
    satellite->beamTimer = 99;
    Rig().Step(1);
    EXPECT_TRUE(TankLost(battle));
    Rig().onStep = nullptr;

    // Left to itself it charges its laser now and then (never twice in 400 updates) and
    // chatters.
    Settle(battle, -290.0);
    auto* other = static_cast<Satellite*>(Spawn(battle, 16));
    std::vector<int> charges;
    Rig().onStep = [&](int update)
    {
        other->x = 100.0;
        other->vx = 0.0;
        // An update on which beamTimer reads 200 is logged as the start of a charge. There must be
        // at least three in 3000 updates, at least 400 apart.
        if (other->beamTimer == 200)
            charges.push_back(update);
    };
    Rig().Step(3000);
    Rig().onStep = nullptr;
    EXPECT_GE(charges.size(), 3u);
    for (size_t i = 1; i < charges.size(); ++i)
        EXPECT_GE(charges[i] - charges[i - 1], 400);
    int chatter = 0;
    // This loop relies on the sound ids from SOUND_SAT1 to SOUND_SAT7 being consecutive.
    for (int id = SOUND_SAT1; id <= SOUND_SAT7; ++id)
        chatter += Rig().sounds->Count(id);
    EXPECT_GE(chatter, 10);
    EXPECT_GT(Rig().sounds->Count(SOUND_SHORTKEY) + Rig().sounds->Count(SOUND_LONGKEY), 50);
}

TEST_F(CraftTypes, TheSatelliteDriftsInAndStaysOnTheField)
{
    Battlefield& battle = Ready(40, -290.0);
    battle.ShieldCount() = 100000;
    auto* satellite = static_cast<Satellite*>(Spawn(battle, 16));
    ASSERT_NE(satellite, nullptr);
    double lowest = 1000.0;
    double highest = -1000.0;
    Rig().onStep = [&](int)
    {
        // Once the satellite has gone, the hook stops reading through its pointer.
        if (battle.craft.Empty())
            return;
        lowest = std::min(lowest, satellite->y);
        highest = std::max(highest, satellite->y);
        // Shots come up at it now and then.
        if (battle.app->updateCount % 25 == 0)
            Shot(battle, satellite->x + 20.0, 260.0, 0.0, -6.0, 0.0);
    };
    Rig().Step(3000);
    Rig().onStep = nullptr;
    ASSERT_FALSE(battle.craft.Empty());
    EXPECT_LT(std::fabs(satellite->x), 250.0);
    EXPECT_GT(lowest, 0.0);
    EXPECT_LT(highest, 350.0);
    // Cleared from the sky, it leaves.
    battle.readyCountdown = 5000;
    EXPECT_GE(Rig().StepUntil([&] { return battle.craft.Empty(); }, 2000), 0);
}

TEST_F(CraftTypes, GunshipsBankToMoveDodgeAndLeave)
{
    Battlefield& battle = Ready(41, -290.0);
    battle.ShieldCount() = 100000;
    // Types 8 and 9 are both Helicopter. Each runs on a freshly settled field with the tank at
    // -290.
    for (int type : {8, 9})
    {
        SCOPED_TRACE(type);
        Settle(battle, -290.0);
        battle.ShieldCount() = 100000;
        auto* copter = static_cast<Helicopter*>(Spawn(battle, type));
        ASSERT_NE(copter, nullptr);
        const double level = copter->design.levelTilt;
        // column is the tilt frame, from 0 to maxTilt. A craft from the right starts at 0; one
        // from the left starts at maxTilt.
        EXPECT_EQ(copter->column, copter->facing ? 0.0 : copter->design.maxTilt)
            << "banked towards the field";
        // Its speed follows the bank, and it patrols the middle of the sky.
        double widest = 0.0;
        Rig().onStep = [&](int)
        {
            // Speed is linear in tilt. For example, column 2, level 4 and speedPerTilt 0.5 give vx
            // = -1.
            EXPECT_NEAR(copter->vx, (copter->column - level) * copter->design.speedPerTilt, 1e-9);
            EXPECT_GE(copter->column, 0.0);
            EXPECT_LE(copter->column, copter->design.maxTilt);
            widest = std::max(widest, std::fabs(copter->x));
        };
        // The first 300 updates are left out of widest so the entry from off screen does not
        // count. The next 1500 must stay within |x| < 300.
        Rig().Step(300);
        widest = 0.0;
        Rig().Step(1500);
        Rig().onStep = nullptr;
        EXPECT_LT(widest, 300.0);
        EXPECT_GT(copter->y, 40.0);
        EXPECT_LT(copter->y, 300.0);

        // Shots coming up to its right: it banks away to the left.
        copter->x = 0.0;
        copter->y = 150.0;
        copter->column = level;
        for (int i = 0; i < 3; ++i)
            Shot(battle, 40.0, 250.0 + i, 0.0, 0.0, 0.0);
        Rig().Step(1);
        EXPECT_LT(copter->column, level);
        battle.bullets.Clear();

        // Cleared from the sky, it heads for the nearer side and leaves.
        battle.readyCountdown = 5000;
        // readyCountdown = 5000 starts the countdown, and both gunships must leave within 2000
        // updates.
        EXPECT_GE(Rig().StepUntil([&] { return battle.craft.Empty(); }, 2000), 0);
    }
}

TEST_F(CraftTypes, TheCruiseMissileDivesOntoTheTankAndIsNotCounted)
{
    Battlefield& battle = Ready(42, 0.0);
    // Both the battle's own stats and the app-wide counter are read, and neither may count the
    // cruise missile.
    const int spawned = battle.stats[COUNTER_ENEMIES_SPAWNED];
    const int appSpawned = Rig().app.counters[size_t(COUNTER_ENEMIES_SPAWNED)];
    auto* cruise = static_cast<CruiseMissile*>(Spawn(battle, 21));
    ASSERT_NE(cruise, nullptr);
    EXPECT_EQ(battle.stats[COUNTER_ENEMIES_SPAWNED], spawned);
    EXPECT_EQ(Rig().app.counters[size_t(COUNTER_ENEMIES_SPAWNED)], appSpawned);
    EXPECT_EQ(std::fabs(cruise->vx), 5.0);
    EXPECT_EQ(cruise->vy, 0.0);
    // It flies level at 5 until it dives, and it must dive within 90 pixels of the tank's x. It
    // then hits, and the tank is lost.
    EXPECT_GE(Rig().StepUntil([&] { return cruise->diving; }, 500), 0);
    EXPECT_LT(std::fabs(cruise->x - battle.tank.x), 90.0);
    EXPECT_GE(Rig().StepUntil([&] { return battle.craft.Empty(); }, 500), 0);
    EXPECT_TRUE(TankLost(battle));

    // On the shield it spends a charge and blows up.
    Settle(battle, 0.0);
    // With two charges, the missile costs one and the tank survives.
    battle.ShieldCount() = 2;
    Spawn(battle, 21);
    EXPECT_GE(Rig().StepUntil([&] { return battle.craft.Empty(); }, 500), 0);
    EXPECT_FALSE(TankLost(battle));
    EXPECT_EQ(battle.ShieldCount(), 1);

    // Shot down it gives its points but is not counted as destroyed.
    Settle(battle, 0.0);
    auto* third = static_cast<CruiseMissile*>(Spawn(battle, 21));
    const int destroyed = battle.stats[COUNTER_ENEMIES_DESTROYED];
    const int score = Rig().app.score;
    // DamageCraft returns true for the kill. Score rises by exactly type 21's points, while
    // COUNTER_ENEMIES_DESTROYED stays the same.
    EXPECT_TRUE(battle.DamageCraft(*third, 10000.0));
    EXPECT_EQ(battle.stats[COUNTER_ENEMIES_DESTROYED], destroyed);
    EXPECT_EQ(Rig().app.score, score + Rig().app.craftDefs[21].points);
}

TEST_F(CraftTypes, TheWavesBringEveryType)
{
    // The campaign's and every survival set's waves name all 21 types between them.
    std::vector<std::string> files = {"data\\waves.xml"};
    for (int set = 0; set < 10; ++set)
        files.push_back(SurvivalWavesFile(set));
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        std::vector<WaveList> waves;
        ContentReport report;
        LoadWavesFile(file, Rig().app.craftDefs, waves, report);
        ASSERT_TRUE(report.opened);
        std::set<int> types;
        for (const WaveList& level : waves)
            for (const WaveDef& wave : level)
                for (const WaveDef::Entry& entry : wave.craft)
                    types.insert(entry.craftId);
        // A set of ints with size kCraftTypeCount, least 1 and greatest kCraftTypeCount must hold
        // every type from 1 to kCraftTypeCount.
        EXPECT_EQ(types.size(), size_t(kCraftTypeCount));
        EXPECT_EQ(*types.begin(), 1);
        EXPECT_EQ(*types.rbegin(), kCraftTypeCount);
    }
}

TEST_F(CraftTypes, ALateSurvivalBattleRunsWithEveryKindOfCraft)
{
    Rig().StartSurvival(43);
    Rig().WaitForTank();
    // Late in a run, where every type is in the pool; the player fires all the while.
    Rig().Battle().distance = 12000 * 10;
    Rig().AimAt(0.0, 150.0);
    Rig().HoldLeft();
    std::set<int> seen;
    Rig().onStep = [&](int)
    {
        if (!Rig().HasBattle())
            return;
        // Friendly craft are skipped. Type 12 is also recorded whenever a target uses the
        // big-missile sheet.
        for (const EnemyCraft* c : Rig().Battle().craft)
            if (!c->friendly) // the supply helicopter is not one of the enemy types
                seen.insert(c->Type());
        for (const Target* t : Rig().Battle().targets)
            if (t->sheet == Rig().Battle().Sheet(IMAGE_BIGMISSILE))
                seen.insert(12);
    };
    auto keepGoing = [&]
    {
        // Lives are refilled to 3 whenever they fall below 2, so the run never ends and HasBattle
        // stays true.
        if (Rig().HasBattle() && Rig().Battle().Lives() < 2)
            Rig().Battle().Lives() = 3; // the run goes on
    };
    // Up to 6000 updates in steps of 500, stopping early if the battle is gone. By then the waves
    // must have brought at least five types.
    for (int i = 0; i < 6000 && Rig().HasBattle(); i += 500)
    {
        Rig().Step(500);
        keepGoing();
    }
    EXPECT_GE(seen.size(), 5u) << "the waves brought a mix";
    // Then each type in turn joins the fight.
    for (int type = 1; type <= kCraftTypeCount && Rig().HasBattle(); ++type)
    {
        // Each type then gets 300 updates alone on a cleared field, so the spawn is not refused by
        // a vehicle or dozer already present.
        Rig().Battle().craft.Clear();
        Rig().Battle().SpawnCraft(type);
        Rig().Step(300);
        keepGoing();
    }
    Rig().onStep = nullptr;
    Rig().ReleaseLeft();
    ASSERT_TRUE(Rig().HasBattle());
    // By the end, every one of the kCraftTypeCount types must have been seen.
    EXPECT_EQ(seen.size(), size_t(kCraftTypeCount));
}
