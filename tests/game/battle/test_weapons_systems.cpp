// The player's six weapon systems: the triggers and their cooldowns, the defence orbs, the
// homing missile, the laser, the rockets, the flak cannon and the thunderstrike, and which of
// them spare the supply helicopter.

#include "WeaponsTestSupport.h"

#include "game/battle/BattleHooks.h"
#include "game/battle/craft/SupplyHelicopter.h"
#include "game/battle/weapons/FlakBurst.h"
#include "game/battle/weapons/HomingMissile.h"
#include "game/battle/weapons/Rocket.h"
#include "game/battle/weapons/Thunderstrike.h"
#include "game/battle/weapons/WeaponSystems.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace WeaponsTest;

namespace
{

// An empty fixture over WeaponSuite, so that every test below is grouped under the name Weapons.
class Weapons : public WeaponSuite
{
};

// Multiplying by this turns degrees into radians; dividing by it turns radians back into degrees.
constexpr double kDegrees = std::numbers::pi / 180.0;

double Wrapped(double degrees)
{
    // Brings any angle into [0, 360). The inner fmod keeps the sign of its input, so the +360 and
    // the second fmod are both needed: -10 gives -10, then 350, then 350; 370 gives 10, then 370,
    // then 10.
    return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
}

} // namespace

TEST_F(Weapons, TriggersFireInTheirOrderWithTheirCooldownsButNotWhileTheMegalaserIsCharged)
{
    // Each level gets a fresh battlefield, so the counts below come from a single press of the
    // trigger.
    for (int level = 1; level <= 3; ++level)
    {
        SCOPED_TRACE(level);
        Battlefield& battle = Ready(10 + level);
        GameApp& app = Rig().app;
        // This assumes the weapon upgrade levels are consecutive entries starting at
        // LEVEL_DEFENSE_ORBS.
        for (int w = 0; w < kWeaponCount; ++w)
            app.upgradeLevels[size_t(LEVEL_DEFENSE_ORBS + w)] = level;
        Rig().AimAt(0.0, 150);
        Rig().HoldLeft();
        Rig().Step(1);
        const auto& cooldowns = battle.tank.cooldowns;
        // The missile's cooldown shrinks with its level: 70, 55 and 40 for levels 1 to 3. The
        // other cooldowns do not depend on the level.
        EXPECT_EQ(cooldowns[COOLDOWN_HOMING_MISSILE], 85 - 15 * level);
        EXPECT_EQ(cooldowns[COOLDOWN_LASER], 100);
        EXPECT_EQ(cooldowns[COOLDOWN_ROCKETS], 40);
        EXPECT_EQ(cooldowns[COOLDOWN_FLAK], 50);
        EXPECT_EQ(cooldowns[COOLDOWN_THUNDERSTRIKE], 50);
        int missiles = 0, rockets = 0, bolts = 0;
        std::vector<int> kinds; // the order the weapon objects were made in
        // The player's missiles, rockets and bolts go into the targets list, but they are marked
        // neither alive nor shootable.
        for (const Target* t : battle.targets)
        {
            EXPECT_FALSE(t->alive);
            EXPECT_FALSE(t->shootable);
            // The numbers 1, 3 and 5 only tag each kind so that the order of creation can be
            // checked.
            if (dynamic_cast<const HomingMissile*>(t))
                ++missiles, kinds.push_back(1);
            else if (dynamic_cast<const Rocket*>(t))
                ++rockets, kinds.push_back(3);
            else if (dynamic_cast<const Thunderstrike*>(t))
                ++bolts, kinds.push_back(5);
        }
        EXPECT_EQ(missiles, 1);
        // A salvo holds one rocket per level.
        EXPECT_EQ(rockets, level);
        EXPECT_EQ(bolts, 1);
        EXPECT_EQ(kinds.front(), 5) << "the thunderstrike first";
        EXPECT_EQ(kinds[1], 1) << "then the homing missile";
        EXPECT_EQ(battle.flakBursts.Count(), 1);
        EXPECT_EQ(battle.stats[COUNTER_TARGETS_SPAWNED], 0) << "the player's weapons are not counted";
        EXPECT_EQ(Played(SOUND_TANKLASER), 1);
        EXPECT_EQ(Played(SOUND_FLAK), 1);
        EXPECT_EQ(Played(SOUND_STATICSHOT), 1);
        // Held on, each fires again when its cooldown has run out.
        Rig().Step(40);
        // Seeing 40 again after 40 more held updates shows that the cooldown ran out and was set
        // to its full length once more.
        EXPECT_EQ(cooldowns[COOLDOWN_ROCKETS], 40) << "the rockets fired again on the 40th update";
        Rig().ReleaseLeft();

        // Charged, nothing but the megalaser fires.
        Battlefield& charged = Ready(20 + level);
        // With the megalaser charged, the left button fires none of the ordinary weapons and
        // starts none of their cooldowns.
        charged.megalaserCharge = 3000;
        Rig().AimAt(0.0, 150);
        Rig().HoldLeft();
        Rig().Step(3);
        Rig().ReleaseLeft();
        EXPECT_TRUE(charged.targets.Empty());
        EXPECT_TRUE(charged.flakBursts.Empty());
        for (int cooldown : charged.tank.cooldowns)
            EXPECT_EQ(cooldown, 0);
        charged.megalaserCharge = 0;
    }
    // The upgrade levels belong to the app, not to the battlefield, so they stay set across Ready
    // and are cleared here.
    ClearLevels(Rig().app);
}

TEST_F(Weapons, DefenceOrbsCircleTheTankFewerFaster)
{
    struct Case
    {
        // A stored level of 7 must behave like level 3: three orbs at 4 degrees per update.
        int stored; // the run's value (beyond 3 from a damaged profile)
        int orbs;
        double step;    // degrees per update
        double spacing; // degrees between neighbours
    } cases[] = {{1, 1, 8.0, 0.0}, {2, 2, 6.0, 180.0}, {3, 3, 4.0, 120.0}, {7, 3, 4.0, 120.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Battlefield& battle = Ready(30 + c.stored);
        Rig().app.upgradeLevels[LEVEL_DEFENSE_ORBS] = c.stored;
        // The first update lets the orbs appear; only the second one is measured.
        Rig().Step(1);
        const double before = battle.orbAngle;
        Rig().Step(1);
        // Wrapping keeps the step right when the angle passes 360: going from 356 to 4 gives -352,
        // which wraps to 8.
        EXPECT_NEAR(Wrapped(battle.orbAngle - before), c.step, 1e-9);
        std::vector<double> angles;
        for (int i = 0; i < c.orbs; ++i)
        {
            const DefenceOrb& orb = battle.orbs[size_t(i)];
            // Dividing by the half-widths 50 and 40 maps the ellipse onto the unit circle. An orb
            // on the ellipse then has cx² + cy² = 1, and atan2 gives its angle.
            const double cx = (orb.x - battle.tank.x) / 50.0;
            const double cy = (orb.y - battle.tank.y) / 40.0;
            EXPECT_NEAR(cx * cx + cy * cy, 1.0, 1e-9) << "on the 50 x 40 ellipse";
            angles.push_back(std::atan2(cy, cx) / kDegrees);
        }
        for (size_t i = 1; i < angles.size(); ++i)
            EXPECT_NEAR(Wrapped(angles[i] - angles[i - 1] + 1e-6), c.spacing, 1e-4);
        // A thousand turns later the angle still stays within a circle.
        Rig().Step(1000);
        // At level 1, a thousand updates add 8000 degrees, so this shows the angle is wrapped and
        // not left to grow.
        EXPECT_GE(battle.orbAngle, 0.0);
        EXPECT_LT(battle.orbAngle, 360.0);
    }
    ClearLevels(Rig().app);
}

TEST_F(Weapons, OrbsSwallowEnemyBulletsForPointsAndDestroyTargetsButLeaveCraftAlone)
{
    Battlefield& battle = Ready(41);
    GameApp& app = Rig().app;
    app.upgradeLevels[LEVEL_DEFENSE_ORBS] = 1;
    Rig().Step(1);
    // Where the orb will be after the next turn of 8 degrees.
    auto nextOrb = [&]
    {
        // At level 1 the orb turns 8 degrees per update, so this is where it will stand after the
        // next step.
        const double a = (battle.orbAngle + 8.0) * kDegrees;
        return std::pair{battle.tank.x + 50.0 * std::cos(a), battle.tank.y + 40.0 * std::sin(a)};
    };
    const int score = app.score;
    auto [bx, by] = nextOrb();
    // The bullet is placed exactly where the orb will be, so that step swallows it.
    AddEnemyBulletAt(battle, bx, by);
    AllowSounds();
    Rig().Step(1);
    EXPECT_TRUE(battle.bullets.Empty());
    // Each swallowed bullet is worth 10 points.
    EXPECT_EQ(app.score, score + 10);
    // A hit makes the orb glow at almost full strength.
    EXPECT_GT(battle.orbs[0].glow, 0.9);
    EXPECT_EQ(Played(SOUND_ORBHIT), 1);
    EXPECT_FALSE(battle.explosions.Empty());

    auto [tx, ty] = nextOrb();
    auto* bomb = new StillTarget(battle, battle.Sheet(IMAGE_BOMBFRAG), tx, ty);
    // The bomb's armour is half of one orb touch, so a single touch destroys it and scores its 25
    // points.
    bomb->armour = 500.0; // one orb touch is 1000
    bomb->points = 25;
    auto solid = SolidSheet(8, 8);
    // The craft sits on the same spot as the bomb. Its armour and hit flash staying untouched show
    // that orbs skip craft.
    auto [cx, cy] = nextOrb();
    auto* craft = new StillCraft(battle, solid.get(), cx, cy, 5.0);
    Rig().Step(1);
    EXPECT_TRUE(battle.targets.Empty()) << "the bomb is destroyed";
    EXPECT_EQ(battle.stats[COUNTER_TARGETS_DESTROYED], 1);
    EXPECT_EQ(app.score, score + 10 + 25);
    EXPECT_EQ(craft->armour, 5.0) << "orbs do not touch craft";
    EXPECT_EQ(craft->hitFlash, 0);
    ClearLevels(app);
}

TEST_F(Weapons, TheLaserBurns51UpdatesOfEvery100UpToTheFirstCraft)
{
    Battlefield& battle = Ready(51);
    GameApp& app = Rig().app;
    app.upgradeLevels[LEVEL_LASER] = 2;
    auto solid = SolidSheet(30, 30);
    // The craft at y 250 is crossed first by a beam rising from the tank; the one at 120 is behind
    // it.
    auto* nearCraft = new StillCraft(battle, solid.get(), 0.0, 250.0, 100.0);
    auto* farCraft = new StillCraft(battle, solid.get(), 0.0, 120.0, 100.0);
    Rig().AimAt(0.0, 50); // straight up, through both
    int burning = 0;
    // Stepping the laser once for each cooldown value from 100 down to 0 covers all 101 values of
    // one cycle.
    for (int cooldown = 100; cooldown >= 0; --cooldown)
    {
        const double before = nearCraft->armour;
        battle.tank.cooldowns[COOLDOWN_LASER] = cooldown;
        StepLaser(battle);
        if (nearCraft->armour < before)
        {
            ++burning;
            // At level 2 the laser takes 0.2 × 2 = 0.4 armour per burning update.
            EXPECT_NEAR(before - nearCraft->armour, 0.4, 1e-9) << "0.2 x level per update";
        }
    }
    EXPECT_EQ(burning, 51);
    EXPECT_EQ(farCraft->armour, 100.0) << "the beam stops at the first craft";
    // 443 - 12 - 250 - 15 - 5 = 161. Here 250 is the near craft's centre and 15 is half of its
    // 30-pixel height.
    EXPECT_NEAR(battle.laserLength, 443 - 12 - 250 - 15 - 5, 5.0) << "it ends at the near craft";

    // Aimed below the horizon the beam runs level with the pivot; with nothing in its way it
    // reaches the edge of the screen and stops there.
    Rig().AimAt(300.0, 470);
    // A cooldown of 80 keeps the laser burning for this single step.
    battle.tank.cooldowns[COOLDOWN_LASER] = 80;
    StepLaser(battle);
    EXPECT_NEAR(battle.laserAngle, 0.0, 0.01);
    EXPECT_GT(battle.laserLength, 320.0);
    EXPECT_LT(battle.laserLength, 340.0);

    // A bomb in the way takes 0.25 x level.
    auto* bomb = new StillTarget(battle, solid.get(), 100.0, battle.tank.y - 12);
    bomb->armour = 10.0;
    StepLaser(battle);
    // A bomb takes 0.25 × 2 = 0.5 per update at level 2, so its armour goes from 10 to 9.5.
    EXPECT_NEAR(bomb->armour, 9.5, 1e-9);
    ClearLevels(app);
}

TEST_F(Weapons, TheHomingMissileTurnsTowardsTheNearestEnemyAbove)
{
    Battlefield& battle = Ready(61);
    auto solid = SolidSheet(40, 30);
    // This craft sits lower than the tank's y, so the missile must pass it over even though it is
    // nearer.
    auto* below = new StillCraft(battle, solid.get(), -200.0, 445.0, 100.0); // not above it
    auto* target = new StillCraft(battle, solid.get(), 180.0, 150.0, 100.0);
    auto* missile = new HomingMissile(battle, 0.0, battle.tank.y);
    // A new missile starts in its straight-up frame.
    EXPECT_EQ(missile->column, HomingMissile::kStraightUp);
    EXPECT_EQ(missile->ChooseTarget(), target);
    Rig().Step(10);
    // A column below kStraightUp means the missile is turning right, towards the target at x 180.
    EXPECT_LT(missile->column, HomingMissile::kStraightUp) << "turning right";
    // StepUntil returns a negative number only if the missile is still in the list after 300
    // updates.
    EXPECT_GE(Rig().StepUntil([&] { return battle.targets.Empty(); }, 300), 0);
    // The missile hits once, for kDamage, and then leaves the list.
    EXPECT_EQ(target->armour, 100.0 - HomingMissile::kDamage);
    EXPECT_EQ(below->armour, 100.0);
}

TEST_F(Weapons, RocketSalvosLeaveThePodsAlongTheGun)
{
    // These are the pod offsets across the gun: 0 for one rocket; -22 and 23 for two; -30, 0 and
    // 30 for three.
    EXPECT_EQ(Rocket::SideOffset(0, 1), 0);
    EXPECT_EQ(Rocket::SideOffset(0, 2), -22);
    EXPECT_EQ(Rocket::SideOffset(1, 2), 23);
    EXPECT_EQ(Rocket::SideOffset(0, 3), -30);
    EXPECT_EQ(Rocket::SideOffset(1, 3), 0);
    EXPECT_EQ(Rocket::SideOffset(2, 3), 30);

    Battlefield& battle = Ready(71);
    // Every rocket must carry this column as its frame, as the check on t->column shows.
    battle.tank.gunColumn = 10.0; // 86 degrees from the left: nearly straight up
    Rocket::FireSalvo(battle, 3);
    ASSERT_EQ(battle.targets.Count(), 3);
    std::vector<double> xs;
    for (const Target* t : battle.targets)
    {
        xs.push_back(t->x);
        EXPECT_NEAR(std::hypot(t->vx, t->vy), Rocket::kSpeed, 1e-9);
        // With a speed of kSpeed and a gun aimed almost straight up, nearly all of each rocket's
        // speed points up the screen.
        EXPECT_LT(t->vy, -3.9);
        EXPECT_EQ(int(t->column), 10);
    }
    // The rockets sit about 30 pixels apart, as the three-pod offsets say.
    EXPECT_NEAR(xs[1] - xs[0], 30.0, 1.0);
    EXPECT_NEAR(xs[2] - xs[1], 30.0, 1.0);
    EXPECT_EQ(Played(SOUND_SMALLMISSILE), 1) << "one sound for the salvo";
    // Off the top of the screen they are gone.
    Rig().Step(150);
    EXPECT_TRUE(battle.targets.Empty());
}

TEST_F(Weapons, FlakBurstsAtTheCursorFirstThenOnTheCircle)
{
    for (int level = 1; level <= 3; ++level)
    {
        SCOPED_TRACE(level);
        Battlefield& battle = Ready(80 + level);
        Rig().app.upgradeLevels[LEVEL_FLAK_CANNON] = level;
        auto solid = SolidSheet(20, 20);
        const double cx = 100.0;
        const double cy = 150.0;
        // Something has to stand at the cursor when the gun fires. It is removed again before the
        // bursts are counted.
        auto* craft = new StillCraft(battle, solid.get(), cx, cy, 100.0);
        Rig().AimAt(cx, cy);
        Rig().HoldLeft();
        Rig().Step(1);
        Rig().ReleaseLeft();
        ASSERT_EQ(battle.flakBursts.Count(), 1);
        auto* flak = static_cast<FlakBurst*>(battle.flakBursts.First());
        EXPECT_EQ(flak->centreX, cx);
        EXPECT_EQ(flak->centreY, cy);
        // The gun's own shots would hit the craft as well, so they must not be counted.
        craft->Remove(); // the gun's shots must not count; the craft comes back below
        // The first burst: at the cursor, in the update after firing.
        auto* hit = new StillCraft(battle, solid.get(), cx, cy, 100.0);
        Rig().Step(1);
        EXPECT_NEAR(hit->armour, 100.0 - FlakBurst::kCraftDamage, 1e-9);
        hit->Remove();
        // Clearing the bullets keeps the gun's shots from reaching anything else.
        battle.bullets.Clear();
        // The rest: one every 5 updates, on the circle.
        int bursts = 1;
        while (!battle.flakBursts.Empty())
        {
            // A timer of exactly 0 marks the update in which the burst has just moved to a new
            // point on the circle.
            if (flak->timer == 0.0)
            {
                ++bursts;
                // The circle's radius grows with the level: 16, 24 and 32 for levels 1 to 3.
                EXPECT_NEAR(std::hypot(flak->x - cx, flak->y - cy), 8.0 * level + 8.0, 1e-9);
            }
            Rig().Step(1);
        }
        // Counting the first burst at the cursor, that makes 10, 15 and 20 bursts in all.
        EXPECT_EQ(bursts, 5 * level + 5);
    }
    ClearLevels(Rig().app);
}

TEST_F(Weapons, AThunderstrikeOfLevel3StrikesSixTimesOneTargetAfterAnother)
{
    Battlefield& battle = Ready(91);
    auto solid = SolidSheet(30, 30);
    // Three craft give the bolt a choice of targets on every strike.
    std::vector<StillCraft*> craft = {new StillCraft(battle, solid.get(), -150.0, 150.0, 100.0),
                                      new StillCraft(battle, solid.get(), 0.0, 100.0, 100.0),
                                      new StillCraft(battle, solid.get(), 150.0, 150.0, 100.0)};
    new Thunderstrike(battle, 3);
    EXPECT_EQ(Played(SOUND_STATICSHOT), 1);
    std::vector<int> struck;
    std::vector<double> armour = {100.0, 100.0, 100.0};
    // The craft are not in the targets list, so it becomes empty once the bolt itself is gone. The
    // 400 steps cap the wait.
    for (int i = 0; i < 400 && !battle.targets.Empty(); ++i)
    {
        Rig().Step(1);
        for (size_t k = 0; k < craft.size(); ++k)
            if (craft[k]->armour < armour[k])
            {
                // Each strike of a level-3 bolt takes 3 armour.
                EXPECT_NEAR(armour[k] - craft[k]->armour, 3.0, 1e-9);
                armour[k] = craft[k]->armour;
                struck.push_back(int(k));
            }
    }
    EXPECT_TRUE(battle.targets.Empty()) << "the bolt is gone after its strikes";
    ASSERT_EQ(struck.size(), 6u);
    for (size_t i = 1; i < struck.size(); ++i)
        EXPECT_NE(struck[i], struck[i - 1]) << "never the same craft twice in a row";
    EXPECT_GE(Played(SOUND_STATICHIT), 1);

    // With one craft it strikes once: it will not strike the same craft again at once, and
    // with nothing else to strike it flies off.
    ClearSky(battle);
    auto* lone = new StillCraft(battle, solid.get(), 0.0, 150.0, 100.0);
    new Thunderstrike(battle, 3);
    EXPECT_GE(Rig().StepUntil([&] { return battle.targets.Empty(); }, 400), 0);
    // One strike of 3 from a level-3 bolt leaves the lone craft at 97.
    EXPECT_EQ(lone->armour, 97.0);

    // A target that is destroyed under the bolt is dropped for the next.
    ClearSky(battle);
    // An armour of 1 falls to the first strike, so the bolt has to move on to the second craft.
    auto* weak = new StillCraft(battle, solid.get(), 0.0, 150.0, 1.0);
    auto* next = new StillCraft(battle, solid.get(), 200.0, 100.0, 100.0);
    new Thunderstrike(battle, 2);
    EXPECT_GE(Rig().StepUntil([&] { return battle.targets.Empty(); }, 400), 0);
    EXPECT_EQ(battle.craft.Count(), 1) << "the weak craft was destroyed";
    EXPECT_LT(next->armour, 100.0);
    (void)weak;
}

TEST_F(Weapons, TheLaserRocketsAndFlakHitTheSupplyHelicopterTheOthersSpareIt)
{
    struct Case
    {
        const char* weapon;
        // This is true for the weapons that also hit a friendly craft.
        bool hitsFriendly;
        // Fires the weapon once at the craft it is given.
        std::function<void(Battlefield&, EnemyCraft&)> fire;
    } cases[] = {
        {"laser", true,
         [](Battlefield& b, EnemyCraft&)
         {
             // A cooldown of 90 burns for this step, and the beam is aimed straight up through the
             // craft at (0, 200).
             b.tank.cooldowns[COOLDOWN_LASER] = 90;
             StepLaser(b);
         }},
        {"rockets", true,
         [](Battlefield& b, EnemyCraft& c)
         {
             // The rocket starts 2 pixels under the craft, so its first update reaches it.
             Target* rocket = new Rocket(b, c.x, c.y + 2.0, 10.0);
             rocket->Update();
         }},
        {"flak", true,
         [](Battlefield& b, EnemyCraft& c)
         {
             auto* flak = new FlakBurst(b, c.x, c.y, 1);
             // A burst built by hand is not in flakBursts until it is added to it.
             BattleObject::AddTo(b.flakBursts, flak);
             flak->Update();
         }},
        {"homing missile", false,
         [](Battlefield& b, EnemyCraft& c)
         {
             Target* missile = new HomingMissile(b, c.x, c.y + 2.0);
             missile->Update();
         }},
        {"thunderstrike", false,
         [](Battlefield& b, EnemyCraft&)
         {
             new Thunderstrike(b, 3);
             // Sixty updates of the targets give the bolt time to reach a craft and strike it.
             for (int i = 0; i < 60; ++i)
                 b.StepTargets();
         }},
        {"megalaser", false,
         [](Battlefield& b, EnemyCraft&)
         {
             // Charge and firing are set only for this single beam step and then reset to 0.
             b.megalaserCharge = 3000;
             b.megalaserFiring = 10;
             StepMegalaserBeam(b);
             b.megalaserCharge = 0;
             b.megalaserFiring = 0;
         }},
    };
    Battlefield& battle = Ready(101);
    GameApp& app = Rig().app;
    app.upgradeLevels[LEVEL_LASER] = 1;
    auto solid = SolidSheet(60, 30);
    Rig().AimAt(0.0, 50);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.weapon);
        // Each weapon meets an enemy craft first and then a friendly one, on a cleared sky.
        for (bool friendly : {false, true})
        {
            ClearSky(battle);
            auto* craft = new StillCraft(battle, solid.get(), 0.0, 200.0, 1000.0, friendly);
            c.fire(battle, *craft);
            // The megalaser destroys what it hits at once: then the craft is gone.
            bool present = false;
            for (const EnemyCraft* other : battle.craft)
                present = present || other == craft;
            // A craft that is gone from the list counts as hit, as does one whose armour went
            // down.
            const bool hit = !present || craft->armour < 1000.0;
            // Every weapon hits an enemy craft. A friendly craft is hit only where hitsFriendly is
            // set.
            EXPECT_EQ(hit, !friendly || c.hitsFriendly) << (friendly ? "friendly" : "enemy");
        }
    }
    // The same with the real supply helicopter and a rocket.
    ClearSky(battle);
    // The real helicopter is moved onto the rocket's path, to check the same rule outside
    // StillCraft.
    auto* helicopter = new SupplyHelicopter(battle, 0);
    helicopter->x = 0.0;
    helicopter->y = 200.0;
    const double armour = helicopter->armour;
    Target* rocket = new Rocket(battle, 0.0, 200.0, 10.0);
    rocket->Update();
    EXPECT_EQ(helicopter->armour, armour - Rocket::kDamage);
    ClearSky(battle);
    ClearLevels(app);
}

TEST_F(Weapons, TheBeamsAreDrawnAlongTheirAimAndEveryWeaponDraws)
{
    Battlefield& battle = Ready(111);
    GameApp& app = Rig().app;
    app.upgradeLevels[LEVEL_LASER] = 2;
    app.upgradeLevels[LEVEL_DEFENSE_ORBS] = 3;
    Rig().AimAt(0.0, 50); // straight up
    Vexo::MemoryImage screen;
    screen.Create(640, 480);
    // The brightness of the column above the tank's pivot.
    auto frameBrightness = [&]
    {
        // Draws a whole frame and adds up R, G and B for each of the 230 pixels at x 320, from y
        // 150 to 379.
        Vexo::Graphics g(&screen);
        battle.Draw(&g);
        long sum = 0;
        for (int y = 150; y < 380; ++y)
        {
            const uint32_t p = screen.GetPixel(320, y);
            sum += long((p >> 16) & 0xFF) + long((p >> 8) & 0xFF) + long(p & 0xFF);
        }
        return sum;
    };
    const long plain = frameBrightness();
    battle.tank.cooldowns[COOLDOWN_LASER] = 80;
    StepLaser(battle);
    // The beam must be at least 380 long so that it covers the whole measured column.
    EXPECT_GE(battle.laserLength, 380.0);
    const long laser = frameBrightness();
    // The column must be brighter by more than 100 per pixel on average.
    EXPECT_GT(laser, plain + 230 * 100) << "a bright beam up the column";
    // Setting the laser's cooldown to 0 keeps its beam out of the megalaser measurement.
    battle.tank.cooldowns[COOLDOWN_LASER] = 0;

    battle.megalaserCharge = 1000;
    battle.megalaserFiring = 10;
    StepMegalaserBeam(battle);
    const long beam = frameBrightness();
    EXPECT_GT(beam, plain + 230 * 100);
    battle.megalaserCharge = 0;
    battle.megalaserFiring = 0;

    // The rest only has to draw: flak, a bolt, missiles, rockets, the orbs and a helicopter
    // that was just hit.
    auto solid = SolidSheet(30, 30);
    new StillCraft(battle, solid.get(), 100.0, 100.0, 100.0);
    BattleObject::AddTo(battle.flakBursts, new FlakBurst(battle, -100.0, 150.0, 2));
    new Thunderstrike(battle, 2);
    new HomingMissile(battle, 0.0, 400.0);
    Rocket::FireSalvo(battle, 3);
    auto* helicopter = new SupplyHelicopter(battle, 2);
    helicopter->x = -200.0;
    helicopter->y = 120.0;
    helicopter->vx = 0.0;
    // A small hit on the helicopter sets its hit marker, so that marker gets drawn as well.
    battle.DamageCraft(*helicopter, 1.0);
    Rig().Step(3);
    EXPECT_GT(helicopter->hitMarker, 0);
    Vexo::Graphics g(&screen);
    battle.Draw(&g);
    ClearSky(battle);
    ClearLevels(app);
}
