// Enemy bombs, rockets and missiles: how each falls or homes, what it does on the ground, on
// the shield and on the tank, and what it gives when it is shot down.

#include "CraftFixture.h"

#include "game/battle/projectiles/AirMine.h"
#include "game/battle/projectiles/BigMissile.h"
#include "game/battle/projectiles/Boulder.h"
#include "game/battle/projectiles/BurstRocket.h"
#include "game/battle/projectiles/FallingBomb.h"
#include "game/battle/projectiles/Fatboy.h"
#include "game/battle/projectiles/GuidedBomb.h"
#include "game/battle/projectiles/HomingRocket.h"
#include "game/battle/projectiles/Meteorite.h"
#include "game/battle/projectiles/RocketGrenade.h"

#include <cmath>
#include <functional>

using namespace IronBarrage;

namespace
{

class CraftProjectiles : public CraftTest::CraftSuite
{
protected:
    // Shoots the target with one overwhelming hit at its own position; true when it was hit.
    bool ShootDown(Battlefield& battle, Target& target)
    {
        return battle.DamageTargetsAt(target.sheet, target.x, target.y, int(target.column), int(target.row),
                                      target.armour + 1.0);
    }

    // Craters made in the last update (the ground has scrolled the older ones on).
    int FreshCraters(const Battlefield& battle) const
    {
        int fresh = 0;
        for (const Crater* crater : battle.craters)
            fresh += crater->life >= 999 ? 1 : 0;
        return fresh;
    }

    // Steps until no target is left; the steps taken, or -1.
    int UntilNoTargets(Battlefield& battle, int limit = 1500)
    {
        return Rig().StepUntil([&] { return battle.targets.Empty(); }, limit);
    }
};

using Factory = std::function<Target*(Battlefield&, double x, double y)>;

struct FallingKind
{
    const char* name;
    Factory make;
    int points;
    double armour;
    int fragments; // enemy bullets thrown where it lands
    bool homes;    // finds the tank from anywhere (never lands beside it)
};

const FallingKind kFallingKinds[] = {
    {"dumb bomb",
     [](Battlefield& b, double x, double y)
     { return new FallingBomb(b, BombKind::Dumb, x, y, 0.0, 0.0, false); },
     10, 0.0, 0, false},
    {"iron bomb",
     [](Battlefield& b, double x, double y)
     { return new FallingBomb(b, BombKind::Iron, x, y, 0.0, 0.0, false); },
     20, 10.0, 0, false},
    {"fragmentation bomb",
     [](Battlefield& b, double x, double y)
     { return new FallingBomb(b, BombKind::Fragmentation, x, y, 0.0, 0.0, true); },
     15, 0.0, 4, false},
    {"guided bomb",
     [](Battlefield& b, double x, double y) { return new GuidedBomb(b, x + 60.0, y, 0.0, 0.0, true); }, 15,
     0.0, 0, false},
    {"air mine", [](Battlefield& b, double x, double y) { return new AirMine(b, x, y, 0.0, 0.0); }, 40, 20.0,
     0, false},
    {"boulder", [](Battlefield& b, double x, double y) { return new Boulder(b, x, y, 0.0, 0.0); }, 0, 20.0, 0,
     false},
    {"homing rocket", [](Battlefield& b, double x, double y) { return HomingRocket::Launch(b, x, y); }, 20,
     0.0, 0, true},
    {"head missile",
     [](Battlefield& b, double x, double y) { return HomingRocket::LaunchHeadMissile(b, x, y); }, 50, 20.0, 0,
     true},
};

} // namespace

TEST_F(CraftProjectiles, EachFallingKindHitsTheTankTheShieldOrTheGroundAndCanBeShot)
{
    Battlefield& battle = Ready(11, 0.0);
    for (const FallingKind& kind : kFallingKinds)
    {
        SCOPED_TRACE(kind.name);

        // Its numbers; one hit beyond its armour brings it down for its points.
        Settle(battle, 0.0);
        Target* target = kind.make(battle, 0.0, 250.0);
        EXPECT_EQ(target->points, kind.points);
        EXPECT_EQ(target->armour, kind.armour);
        EXPECT_TRUE(target->shootable);
        const int score = Rig().app.score;
        const int destroyed = battle.stats[COUNTER_TARGETS_DESTROYED];
        EXPECT_TRUE(ShootDown(battle, *target));
        EXPECT_TRUE(battle.targets.Empty());
        EXPECT_EQ(Rig().app.score, score + kind.points);
        EXPECT_EQ(battle.stats[COUNTER_TARGETS_DESTROYED], destroyed + 1);

        // Over the tank without a shield: the tank is lost.
        Settle(battle, 0.0);
        kind.make(battle, 0.0, 100.0);
        EXPECT_GE(UntilNoTargets(battle), 0);
        EXPECT_TRUE(TankLost(battle));

        // With a shield: one charge goes, the tank stays.
        Settle(battle, 0.0);
        battle.ShieldCount() = 2;
        kind.make(battle, 0.0, 100.0);
        EXPECT_GE(UntilNoTargets(battle), 0);
        EXPECT_FALSE(TankLost(battle));
        EXPECT_EQ(battle.ShieldCount(), 1);

        // Far from the tank it comes down on the ground: a crater (and fragments).
        if (kind.homes)
            continue;
        Settle(battle, -250.0);
        kind.make(battle, 200.0, 350.0);
        EXPECT_GE(UntilNoTargets(battle), 0);
        int fragments = 0; // thrown upwards from the ground in the update it landed
        for (const Bullet* b : battle.bullets)
            fragments += b->enemy && b->vy < 0.0 && b->y > 440.0 ? 1 : 0;
        EXPECT_FALSE(TankLost(battle));
        EXPECT_EQ(FreshCraters(battle), 1);
        EXPECT_EQ(fragments, kind.fragments);
    }
}

TEST_F(CraftProjectiles, ABombReachingShieldAndTankTogetherDestroysTheTank)
{
    Battlefield& battle = Ready(12, 0.0);
    battle.ShieldCount() = 3;
    // Already inside the tank's cel, and so inside the bubble too.
    new FallingBomb(battle, BombKind::Dumb, 0.0, 440.0, 0.0, 0.0, false);
    Rig().Step(1);
    EXPECT_TRUE(TankLost(battle));
    EXPECT_EQ(Rig().sounds->Count(SOUND_SPARKING), 0) << "no charge was spent on it";
}

TEST_F(CraftProjectiles, BallisticBombsNoseDownAndSlow)
{
    Battlefield& battle = Ready(13, -250.0);
    auto* bomb = new FallingBomb(battle, BombKind::Dumb, 0.0, 100.0, 2.0, 0.0, false);
    EXPECT_EQ(Rig().sounds->Count(SOUND_BOMBFALL), 1);
    Rig().Step(1);
    EXPECT_DOUBLE_EQ(bomb->vx, 2.0 * 0.995);
    EXPECT_DOUBLE_EQ(bomb->vy, 0.05);
    EXPECT_DOUBLE_EQ(bomb->column, 0.1);
    Rig().Step(100);
    EXPECT_EQ(bomb->column, 9.0) << "the nose stops pointing down";
    EXPECT_GE(bomb->vy, 2.0);
    EXPECT_LE(bomb->vy, 2.05 + 1e-9) << "it stops gathering speed at 2 per update";
}

TEST_F(CraftProjectiles, TheGuidedBombTurnsDownAndSteersAtTheTank)
{
    Battlefield& battle = Ready(14, 100.0);
    // Released gliding left, 150 pixels left of the tank: it must turn round.
    auto* bomb = new GuidedBomb(battle, -50.0, 50.0, -2.0, 0.0, true);
    EXPECT_EQ(bomb->column, 0.0);
    Rig().Step(1);
    EXPECT_EQ(bomb->heading, -88.0);
    EXPECT_GE(UntilNoTargets(battle), 0);
    EXPECT_TRUE(TankLost(battle));
    // Gliding right it starts on the last column.
    Settle(battle, 150.0);
    EXPECT_EQ((new GuidedBomb(battle, 0.0, 150.0, 2.0, 0.0, false))->column, 20.0);
}

TEST_F(CraftProjectiles, FatboyLandsAndItsBlastDestroysTheTankThirtyUpdatesLater)
{
    Battlefield& battle = Ready(15, -250.0);
    battle.ShieldCount() = 3;
    auto* fatboy = new Fatboy(battle, 200.0, 300.0, 0.0, 0.0, false);
    EXPECT_EQ(fatboy->points, 200);
    EXPECT_EQ(fatboy->armour, 60.0);
    EXPECT_GE(Rig().StepUntil([&] { return fatboy->detonated; }, 1000), 0);
    EXPECT_EQ(battle.nukeFlash, 128.0);
    EXPECT_EQ(FreshCraters(battle), 1);
    EXPECT_FALSE(fatboy->shootable);
    EXPECT_FALSE(ShootDown(battle, *fatboy)) << "a blast cannot be shot";
    const int blast = Rig().StepUntil([&] { return TankLost(battle); }, 100);
    EXPECT_GE(blast, 29);
    EXPECT_LE(blast, 31);
    EXPECT_TRUE(battle.targets.Empty());
    EXPECT_EQ(Rig().sounds->Count(SOUND_SPARKING), 0) << "the shield does not stop it";

    // Shot down on the way: its points, no blast.
    Settle(battle, -250.0);
    auto* second = new Fatboy(battle, 200.0, 100.0, 0.0, 0.0, false);
    const int score = Rig().app.score;
    EXPECT_TRUE(battle.DamageTargetsAt(second->sheet, second->x, second->y, 0, 0, 30.0));
    EXPECT_FALSE(battle.targets.Empty()) << "60 armour takes more than one hit of 30";
    EXPECT_TRUE(battle.DamageTargetsAt(second->sheet, second->x, second->y, 0, 0, 31.0));
    EXPECT_TRUE(battle.targets.Empty());
    EXPECT_EQ(Rig().app.score, score + 200);

    // On the shield bubble it goes off at once, and the tank goes with it.
    Settle(battle, 0.0);
    battle.ShieldCount() = 3;
    auto* third = new Fatboy(battle, 0.0, 300.0, 0.0, 0.0, false);
    EXPECT_GE(Rig().StepUntil([&] { return third->detonated; }, 1000), 0);
    EXPECT_TRUE(TankLost(battle));
}

TEST_F(CraftProjectiles, HomingRocketsTurnTowardsTheTankFromEverySide)
{
    struct Start
    {
        const char* where;
        double dx;
        double y;
    };
    const Start starts[] = {{"above", 0.0, 100.0}, {"left", -250.0, 200.0}, {"right", 250.0, 200.0}};
    Battlefield& battle = Ready(16, 0.0);
    for (bool head : {false, true})
        for (const Start& start : starts)
        {
            SCOPED_TRACE(std::string(start.where) + (head ? " head missile" : " homing rocket"));
            Settle(battle, 0.0);
            HomingRocket* rocket = head ? HomingRocket::LaunchHeadMissile(battle, start.dx, start.y)
                                        : HomingRocket::Launch(battle, start.dx, start.y);
            // It starts pointing up on the tank's side.
            if (start.dx < 0.0)
                EXPECT_GT(HomingRocket::HeadingOf(rocket->column), 180.0);
            else
                EXPECT_LT(HomingRocket::HeadingOf(rocket->column), 0.0);
            EXPECT_GE(UntilNoTargets(battle), 0);
            EXPECT_TRUE(TankLost(battle));
        }
    // The bearing uses the heading's scale: down is 90, right 180, left 0.
    EXPECT_NEAR(HomingRocket::BearingTo(0, 0, 0, 10), 90.0, 1e-9);
    EXPECT_NEAR(HomingRocket::BearingTo(0, 0, 10, 0), 180.0, 1e-9);
    EXPECT_NEAR(HomingRocket::BearingTo(0, 0, -10, 0), 0.0, 1e-9);
    EXPECT_NEAR(HomingRocket::HeadingOf(10.0), 90.0, 1e-9);
    EXPECT_GE(Rig().sounds->Count(SOUND_MISSILE), 6);
}

TEST_F(CraftProjectiles, RocketGrenadesArcOverTowardsTheirSide)
{
    Battlefield& battle = Ready(17, 250.0);
    for (bool left : {false, true})
    {
        SCOPED_TRACE(left ? "fired left" : "fired right");
        Settle(battle, left ? -250.0 : 250.0);
        auto* grenade = new RocketGrenade(battle, left ? 200.0 : -200.0, 420.0, left, 0.05);
        Rig().Step(1);
        EXPECT_LT(grenade->vy, 0.0) << "it climbs first";
        EXPECT_EQ(grenade->vx < 0.0, left);
        double highest = grenade->y;
        Rig().StepUntil(
            [&]
            {
                if (!battle.targets.Empty())
                    highest = std::min(highest, grenade->y);
                return battle.targets.Empty();
            },
            1000);
        EXPECT_LT(highest, 380.0);
        EXPECT_TRUE(battle.targets.Empty()) << "and comes down";
    }
    EXPECT_EQ(Rig().sounds->Count(SOUND_MISSILE), 2);
}

TEST_F(CraftProjectiles, BigMissilesRiseBehindTurnAndFallInFront)
{
    struct Row
    {
        int mission;
        int count;
        double armour;
    };
    const Row rows[] = {{0, 3, 7.0}, {3, 3, 28.0}, {5, 4, 40.0}, {8, 6, 40.0}};
    Battlefield& battle = Ready(18, -290.0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.mission);
        Settle(battle, -290.0);
        Rig().app.missionIndex = row.mission;
        battle.SpawnCraft(12);
        ASSERT_EQ(battle.targets.Count(), row.count);
        EXPECT_TRUE(battle.craft.Empty()) << "a row of missiles, not a craft";
        const int b = row.count - 1;
        const double c = 640 - 640 / b;
        double expectedX = -c / 2;
        for (const Target* t : battle.targets)
        {
            EXPECT_NEAR(t->x, expectedX, 1e-9);
            EXPECT_EQ(t->armour, row.armour);
            EXPECT_TRUE(t->behind);
            expectedX += c / b;
        }
    }
    Rig().app.missionIndex = 0;

    // Rising it cannot be shot; over the top it turns and can.
    Settle(battle, -290.0);
    auto* missile = new BigMissile(battle, 100.0);
    EXPECT_GT(Rig().sounds->Count(SOUND_AIRRAID), 0);
    EXPECT_TRUE(missile->Rising());
    Rig().Step(10);
    EXPECT_FALSE(
        battle.DamageTargetsAt(missile->sheet, missile->x, missile->y, int(missile->column), 1, 100.0));
    EXPECT_GE(Rig().StepUntil([&] { return !missile->Rising(); }, 1000), 0);
    EXPECT_TRUE(missile->shootable);
    EXPECT_FALSE(missile->behind);
    const double top = missile->y;
    Rig().Step(1);
    EXPECT_DOUBLE_EQ(missile->y, top + 3.0);
    // It comes down on the ground.
    EXPECT_GE(UntilNoTargets(battle), 0);
    EXPECT_EQ(FreshCraters(battle), 1);
    EXPECT_FALSE(TankLost(battle));

    // Launched while the tank is away, it never comes down.
    Settle(battle, -290.0);
    Rig().Step(2); // the last crater is no longer fresh
    new BigMissile(battle, 100.0);
    battle.readyCountdown = 400;
    int landed = 0;
    EXPECT_GE(Rig().StepUntil(
                  [&]
                  {
                      landed += FreshCraters(battle);
                      return battle.targets.Empty();
                  },
                  1000),
              0);
    EXPECT_EQ(landed, 0);
}

TEST_F(CraftProjectiles, BurstRocketsBurstOverTheTank)
{
    Battlefield& battle = Ready(19, 0.0);
    for (int n : {6, 3})
    {
        SCOPED_TRACE(n);
        Settle(battle, 0.0);
        battle.ShieldCount() = 5; // the fragments are not what this counts
        auto* rocket = new BurstRocket(battle, -200.0, 200.0, 2.0, n);
        EXPECT_EQ(rocket->points, 100);
        EXPECT_EQ(rocket->armour, 80.0);
        EXPECT_GE(Rig().StepUntil([&] { return battle.targets.Empty(); }, 500), 0);
        EXPECT_EQ(battle.bullets.Count(), n + 1);
        // The first flies straight down.
        const Bullet* first = battle.bullets.First();
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(first->vx, 0.0, 1e-3);
        EXPECT_GT(first->vy, 2.9);
        EXPECT_FALSE(battle.explosions.Empty());
    }
    // It keeps flying while the tank is away, and leaves.
    Settle(battle, 0.0);
    battle.readyCountdown = 400;
    new BurstRocket(battle, -200.0, 200.0, 4.0, 6);
    EXPECT_GE(UntilNoTargets(battle), 0);
    EXPECT_TRUE(battle.bullets.Empty());
}

TEST_F(CraftProjectiles, MeteoritesFallFromHighAboveAndCannotBeShot)
{
    Battlefield& battle = Ready(20, -290.0);
    battle.ShieldCount() = 100;
    constexpr int kCount = 20;
    for (int i = 0; i < kCount; ++i)
    {
        auto* meteorite = new Meteorite(battle);
        EXPECT_LE(meteorite->y, 0.0);
        EXPECT_GT(meteorite->vy, 0.0);
        EXPECT_FALSE(meteorite->shootable);
        EXPECT_FALSE(ShootDown(battle, *meteorite));
    }
    EXPECT_GE(UntilNoTargets(battle, 3000), 0);
    EXPECT_GT(Rig().sounds->Count(SOUND_METEOR), 0);

    // One that starts high above and beyond the side slants back over the field.
    Settle(battle, -290.0);
    auto* wide = new Meteorite(battle);
    wide->x = 500.0;
    wide->y = -300.0;
    wide->vx = -2.0;
    wide->vy = 3.0;
    Rig().Step(1);
    EXPECT_EQ(battle.targets.Count(), 1);
    EXPECT_GE(UntilNoTargets(battle), 0);
    EXPECT_EQ(FreshCraters(battle), 1) << "it came down on the field";
}

TEST_F(CraftProjectiles, BouldersInTheBackgroundNeitherHitNorCanBeShot)
{
    Battlefield& battle = Ready(21, 0.0);
    auto* boulder = new Boulder(battle, 0.0, 300.0, 0.0, 0.0, true);
    EXPECT_FALSE(boulder->shootable);
    EXPECT_FALSE(ShootDown(battle, *boulder));
    EXPECT_GE(UntilNoTargets(battle), 0);
    EXPECT_FALSE(TankLost(battle));
}
