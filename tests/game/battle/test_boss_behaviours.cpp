// What sets the bosses apart: the battleship waits for its bow turrets, the eye's lid, the
// head's charge, the worm holding the next tank back, the wrecker's strikes in the canyon and
// the final boss's changes of state.

#include "BattleFixture.h"

#include "game/battle/bosses/Battleship.h"
#include "game/battle/bosses/BossPart.h"
#include "game/battle/bosses/Eye.h"
#include "game/battle/bosses/FinalBoss.h"
#include "game/battle/bosses/Head.h"
#include "game/battle/bosses/Worm.h"
#include "game/battle/bosses/Wrecker.h"
#include "game/battle/projectiles/FallingBomb.h"

#include <stdexcept>
#include <vector>

using namespace IronBarrage;

namespace
{

// Fixture for the boss tests; its helpers start a boss fight and search the battle's targets by
// type.
class BossBehaviour : public BattleTest::BattleSuite
{
protected:
    // Starts the fight for the given mission and seed, casts the returned boss to Kind and throws
    // if it is another kind, so a wrong mission fails the test instead of dereferencing null. It
    // also makes the tank invulnerable, so the long waits below are not cut short by a lost tank.
    template <typename Kind> Kind& Arrive(int mission, uint32_t seed = 5)
    {
        auto* boss = dynamic_cast<Kind*>(Rig().StartBossFight(mission, seed));
        if (!boss)
            throw std::runtime_error("not the expected boss");
        Rig().Battle().invulnerableTank = true;
        return *boss;
    }
    // Collects every BossPart among the targets in walk order; the battleship test takes the first
    // two as its bow turrets.
    std::vector<BossPart*> Parts()
    {
        std::vector<BossPart*> parts;
        for (auto walk = Rig().Battle().targets.Walk(); Target* t = walk.Next();)
            if (auto* part = dynamic_cast<BossPart*>(t))
                parts.push_back(part);
        return parts;
    }
    // Counts the targets whose dynamic type is Kind, or derives from it; zero when there are none.
    template <typename Kind> int Count()
    {
        int n = 0;
        for (const Target* t : Rig().Battle().targets)
            n += dynamic_cast<const Kind*>(t) ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(BossBehaviour, TheBattleshipSailsOnOnlyWhenBothBowTurretsAreGone)
{
    auto& ship = Arrive<Battleship>(1);
    // The ship arrives before it is alive. The wait is capped at 2000 updates, and the 400 updates
    // after it let it sail to its stop.
    ASSERT_GE(Rig().StepUntil([&ship] { return ship.alive; }, 2000), 0);
    Rig().Step(400);
    EXPECT_EQ(ship.vx, 0.0) << "stopped with its bow turrets over the field";
    const double stoppedAt = ship.x;
    EXPECT_GT(stoppedAt, 100.0);
    std::vector<BossPart*> turrets = Parts();
    ASSERT_EQ(turrets.size(), 4u);
    // Removing only the first turret leaves the ship where it stopped for the next 200 updates.
    turrets[0]->Remove(); // one bow turret is not enough
    Rig().Step(200);
    EXPECT_EQ(ship.x, stoppedAt);
    turrets[1]->Remove();
    Rig().Step(1);
    EXPECT_LT(ship.vx, 0.0) << "both gone: it sails on";
    // After sailing on, it must pass x = -50 and stop again within 3000 updates; 100 more updates
    // show that it stays stopped.
    ASSERT_GE(Rig().StepUntil([&ship] { return ship.x < -50.0 && ship.vx == 0.0; }, 3000), 0);
    Rig().Step(100);
    EXPECT_EQ(ship.vx, 0.0) << "stopped again with its stern turrets over the field";
    EXPECT_LT(ship.x, -50.0);
}

TEST_F(BossBehaviour, TheEyeIsHitOnlyWhenOpenAndStaysOpenWithoutHands)
{
    auto& eye = Arrive<Eye>(5);
    Battlefield& battle = Rig().Battle();
    // Waits until the eye has come down past y = 160 with its column at 0, the closed state
    // checked by the first shot.
    ASSERT_GE(Rig().StepUntil([&eye] { return eye.y > 160.0 && eye.column == 0.0; }, 3000), 0);
    // Puts a bullet of power 5 on the eye's centre without the enemy flag, so the next update
    // shows whether the eye can take a hit.
    auto shoot = [&battle, &eye]
    {
        auto* shot = new Bullet;
        shot->x = eye.x;
        shot->y = eye.y;
        shot->power = 5.0;
        shot->sheet = battle.Sheet(IMAGE_BULLETS);
        battle.bullets.Append(shot);
    };
    const double armour = eye.armour;
    shoot();
    Rig().Step(1);
    EXPECT_EQ(eye.armour, armour) << "a closed eye cannot be hit";
    // A column of 5 or more counts as open here.
    ASSERT_GE(Rig().StepUntil([&eye] { return eye.column >= 5.0; }, 1500), 0);
    shoot();
    Rig().Step(1);
    EXPECT_LT(eye.armour, armour) << "an open eye can";

    // With every hand gone, the column must stay at exactly 5 and the eye must stay alive in each
    // of the next 1200 updates.
    for (BossPart* hand : Parts())
        hand->Remove();
    Rig().Step(30);
    for (int i = 0; i < 1200; ++i)
    {
        Rig().Step(1);
        ASSERT_EQ(eye.column, 5.0) << "update " << i;
        ASSERT_TRUE(eye.alive);
    }
}

TEST_F(BossBehaviour, TheHeadDropsBombsOnlyWhileItChargesAndFiresOnlyWhileItHovers)
{
    // A slow head, so that its bombs fall on screen.
    const BossFile saved = Rig().app.bossFile;
    // Only the copy read by Arrive is slowed; the tuning is restored right after the boss is made.
    Rig().app.bossFile.bosses["Head"]["Level1"].attributes["speed"] = "1";
    auto& head = Arrive<Head>(6);
    Rig().app.bossFile = saved;
    int charges = 0;
    bool bombsWhileCharging = false;
    int steps = 0;
    // Runs until two charges have ended, capped at 6000 updates.
    while (charges < 2 && steps++ < 6000)
    {
        const int t1 = head.launcher1Timer, t2 = head.launcher2Timer;
        const bool wasCharging = head.charging;
        Rig().Step(1);
        // Only updates that start and end in a charge are checked, so the update in which the
        // state switches is exempt.
        if (head.charging && wasCharging)
        {
            EXPECT_EQ(head.launcher1Timer, t1) << "no missiles during a charge";
            EXPECT_EQ(head.launcher2Timer, t2);
            bombsWhileCharging = bombsWhileCharging || Count<FallingBomb>() > 0;
        }
        if (!head.charging && !wasCharging)
        {
            // Bombs of the last charge may still fall; none may start now.
            for (const Target* t : Rig().Battle().targets)
            {
                if (dynamic_cast<const FallingBomb*>(t))
                {
                    // Every bomb seen while the head hovers must be more than 136 below it.
                    EXPECT_GT(t->y, head.y + 136.0);
                }
            }
        }
        // A charge ends when charging goes from true to false.
        charges += wasCharging && !head.charging ? 1 : 0;
    }
    EXPECT_EQ(charges, 2);
    EXPECT_TRUE(bombsWhileCharging);
}

TEST_F(BossBehaviour, TheWormKeepsTheNextTankBackWhileItIsAboveTheGround)
{
    auto& worm = Arrive<Worm>(7);
    Battlefield& battle = Rig().Battle();
    // Arrive's invulnerability is turned off before the tank is destroyed.
    battle.invulnerableTank = false;
    // Waits until the worm has risen above y = 300, so it is out when the tank is lost.
    ASSERT_GE(Rig().StepUntil([&worm] { return worm.y < 300.0; }, 3000), 0);
    battle.DestroyTank();
    ASSERT_EQ(battle.readyCountdown, 400);
    const int steps = Rig().StepUntil([&battle] { return battle.readyCountdown == 0; }, 3000);
    ASSERT_GE(steps, 0);
    // When the countdown reaches 0, both the head and the last segment are at y = 460 or more.
    EXPECT_GE(worm.y, 460.0) << "the new tank came while the head was out";
    EXPECT_GE(worm.segY[Worm::kSegments - 1], 460.0) << "the new tank came while the tail was out";
}

TEST_F(BossBehaviour, TheWreckersBallThrowsBouldersOnlyInTheCanyon)
{
    // Both missions bring the wrecker; only mission 12 expects boulders, 20 over two strikes.
    for (int mission : {3, 12})
    {
        SCOPED_TRACE(mission);
        auto& wrecker = Arrive<Wrecker>(mission);
        Battlefield& battle = Rig().Battle();
        int strikes = 0;
        int boulders = 0;
        for (int i = 0; i < 6000 && strikes < 2; ++i)
        {
            const bool wasDown = wrecker.ballDown;
            // The boulders are the rise in spawned targets during the update in which the ball
            // comes down.
            const int spawned = battle.stats[COUNTER_TARGETS_SPAWNED];
            Rig().Step(1);
            if (wrecker.ballDown && !wasDown)
            {
                ++strikes;
                EXPECT_EQ(wrecker.shakeValue, 128 - 2) << "the screen shakes";
                boulders += battle.stats[COUNTER_TARGETS_SPAWNED] - spawned;
            }
        }
        EXPECT_EQ(strikes, 2);
        EXPECT_EQ(boulders, mission == 12 ? 20 : 0);
    }
}

TEST_F(BossBehaviour, TheFinalBossChangesStateOnceAnUpdate)
{
    auto& final = Arrive<FinalBoss>(18);
    ASSERT_GE(Rig().StepUntil([&final] { return final.alive; }, 2000), 0);
    EXPECT_EQ(final.phase, 0);
    // Half armour passes the two-thirds mark but not the one-third mark.
    final.armour = final.startingArmour * 0.5;
    Rig().Step(1);
    EXPECT_EQ(final.phase, 1) << "two thirds passed";
    Rig().Step(1);
    EXPECT_EQ(final.phase, 1) << "one third not yet";
    // Both marks passed in one update: one change now, the next in the following update.
    final.phase = 0;
    final.armour = final.startingArmour * 0.1;
    Rig().Step(1);
    EXPECT_EQ(final.phase, 1) << "never two changes in one update";
    Rig().Step(1);
    EXPECT_EQ(final.phase, 2);
}
