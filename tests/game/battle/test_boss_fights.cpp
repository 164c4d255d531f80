// The ten bosses in real battles: arrival and engagement, the nuke rule, the end through one
// death sequence, each boss's attack timers and what of it crushes the tank, a new tank while
// boss parts live, and a scripted fight to the end against every boss.

#include "BattleFixture.h"

#include "framework/graphics/Graphics.h"

#include "game/battle/BossDeathSequence.h"
#include "game/battle/BossFactory.h"
#include "game/battle/bosses/Ape.h"
#include "game/battle/bosses/Battleship.h"
#include "game/battle/bosses/BossHelicopter.h"
#include "game/battle/bosses/BossPart.h"
#include "game/battle/bosses/Eye.h"
#include "game/battle/bosses/FinalBoss.h"
#include "game/battle/bosses/Head.h"
#include "game/battle/bosses/Rainer.h"
#include "game/battle/bosses/Robot.h"
#include "game/battle/bosses/Worm.h"
#include "game/battle/bosses/Wrecker.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace IronBarrage;

namespace
{

class BossFight : public BattleTest::BattleSuite
{
protected:
    // The boss of the mission, on the field; the test fails when there is none.
    Boss& Arrive(int mission, uint32_t seed = 3)
    {
        EnemyCraft* body = Rig().StartBossFight(mission, seed);
        Boss* boss = dynamic_cast<Boss*>(body);
        EXPECT_NE(boss, nullptr) << "mission " << mission;
        if (!boss)
            throw std::runtime_error("no boss");
        return *boss;
    }
    // Steps until the boss fights; false when it did not within the bound.
    bool Engage(Boss& boss, int bound = 3000)
    {
        return Rig().StepUntil([&boss] { return boss.alive; }, bound) >= 0;
    }
    const BossLevel& Tuning(BossKind kind, int mission)
    {
        const BossLevel* level = Rig().app.bossFile.Find(BossElementName(kind), BossLevelName(kind, mission));
        EXPECT_NE(level, nullptr);
        static const BossLevel none;
        return level ? *level : none;
    }
};

struct BossCase
{
    int mission;
    BossKind kind;
    const char* name;
};

const BossCase kBosses[] = {
    {0, BossKind::Helicopter, "Helicopter"},
    {1, BossKind::Battleship, "Battleship"},
    {2, BossKind::Rainer, "Rainer"},
    {3, BossKind::Wrecker, "Wrecker"},
    {4, BossKind::Ape, "Ape"},
    {5, BossKind::Eye, "Eye"},
    {6, BossKind::Head, "Head"},
    {7, BossKind::Worm, "Worm"},
    {8, BossKind::Robot, "Robot"},
    {18, BossKind::Final, "Final"},
};

} // namespace

TEST_F(BossFight, TheBossArrivesWithItsLevelsTuningAndCannotBeNukedBeforeItFights)
{
    for (int mission : {0, 9})
    {
        SCOPED_TRACE(mission);
        Rig().app.music->plays.clear();
        Boss& boss = Arrive(mission);
        Battlefield& battle = Rig().Battle();
        const BossLevel& tuning = Tuning(BossKind::Helicopter, mission);
        EXPECT_EQ(boss.Kind(), BossKind::Helicopter);
        EXPECT_DOUBLE_EQ(boss.startingArmour, double(tuning.Int("armor")));
        EXPECT_EQ(boss.points, tuning.Int("score"));
        EXPECT_EQ(boss.Type(), 0) << "the boss never holds back a new tank";
        EXPECT_EQ(battle.blockingSum, 0);
        EXPECT_EQ(boss.PartsLeft(), 2);
        const auto& plays = Rig().app.music->plays;
        EXPECT_NE(std::find(plays.begin(), plays.end(), "2 42 0"), plays.end())
            << "a boss that comes without a warning brings its music";

        // Coming down from above: not engaged, so no health bar and no nuke.
        EXPECT_FALSE(boss.alive);
        EXPECT_TRUE(battle.bossNotEngaged);
        Rig().app.upgradeLevels[LEVEL_NUKES] = 2;
        Rig().Step(1);
        Rig().ClickRight();
        Rig().Step(1);
        EXPECT_EQ(Rig().app.upgradeLevels[LEVEL_NUKES], 2) << "refused";
        EXPECT_DOUBLE_EQ(boss.armour, boss.startingArmour);

        ASSERT_TRUE(Engage(boss));
        Rig().Step(1);
        EXPECT_FALSE(battle.bossNotEngaged);
        EXPECT_GT(boss.Health(), 0.99);
        while (battle.nukeFlash > 0.0)
            Rig().Step(1);
        const double before = boss.armour;
        Rig().ClickRight();
        Rig().Step(1);
        EXPECT_EQ(Rig().app.upgradeLevels[LEVEL_NUKES], 1);
        EXPECT_NEAR(before - boss.armour, boss.startingArmour / (mission + 5), 1e-6);
        EXPECT_LT(boss.Health(), 1.0);
    }
}

TEST_F(BossFight, TwoKillingShotsInOneUpdateStartOneDeathSequence)
{
    Boss& boss = Arrive(0);
    Battlefield& battle = Rig().Battle();
    ASSERT_TRUE(Engage(boss));
    battle.invulnerableTank = true;
    const int score = Rig().app.score;
    const int destroyed = battle.stats[COUNTER_ENEMIES_DESTROYED];
    for (int i = 0; i < 2; ++i)
    {
        auto* shot = new Bullet;
        shot->x = boss.x;
        shot->y = boss.y;
        shot->power = boss.startingArmour * 2.0;
        shot->sheet = battle.Sheet(IMAGE_BULLETS);
        battle.bullets.Append(shot);
    }
    Rig().Step(1);
    ASSERT_TRUE(battle.bossDeath);
    EXPECT_EQ(battle.stats[COUNTER_ENEMIES_DESTROYED], destroyed + 1);
    EXPECT_EQ(Rig().app.score, score + boss.points);
    EXPECT_TRUE(battle.craft.Contains(&boss)) << "a hit never removes the boss";
    // A nuke on top changes nothing either.
    battle.DamageCraft(boss, 1.0);
    EXPECT_EQ(Rig().app.score, score + boss.points);
    EXPECT_TRUE(Rig().StepUntil([&battle] { return !battle.bossDeath; }, 1000) >= 0);
    EXPECT_EQ(battle.boss, nullptr);
    EXPECT_GT(battle.distance, battle.levelLength);
}

// Each boss's attack timer is held at its interval while a tank is replaced; and what of the
// boss crushes the tank does.
TEST_F(BossFight, AttackTimersWaitForTheTankAndEachBossCrushesIt)
{
    struct Case
    {
        int mission;
        std::function<int&(Boss&)> timer; // an attack timer, or none
        std::function<int(const BossLevel&)> interval;
        bool runsFreely;                                // the timer counts down whenever the tank is present
        std::function<void(Battlefield&, Boss&)> crush; // brings the killing part onto the tank
    };
    auto onTank = [](Battlefield& b, Boss& boss)
    {
        boss.x = b.tank.x;
        boss.y = b.tank.y - 10;
    };
    const Case cases[] = {
        {0, [](Boss& b) -> int& { return static_cast<BossHelicopter&>(b).turretTimer; },
         [](const BossLevel& t) { return t.Int("Turret", "fire"); }, true, onTank},
        {1, [](Boss& b) -> int& { return static_cast<Battleship&>(b).launcherTimer; },
         [](const BossLevel& t) { return t.Int("Launcher", "fire"); }, true, onTank},
        {2, [](Boss& b) -> int& { return static_cast<Rainer&>(b).mineTimer; },
         [](const BossLevel& t) { return t.Int("fire"); }, false, onTank},
        {3, nullptr, nullptr, false,
         [](Battlefield& b, Boss& boss) { b.tank.x = static_cast<Wrecker&>(boss).ballX; }},
        {4, nullptr, nullptr, false, onTank},
        {5, [](Boss& b) -> int& { return static_cast<Eye&>(b).fireTimer; },
         [](const BossLevel& t) { return t.Int("fire"); }, true, onTank},
        {6, [](Boss& b) -> int& { return static_cast<Head&>(b).launcher1Timer; },
         [](const BossLevel& t) { return t.Int("Launcher1", "fire"); }, false, onTank},
        {7, [](Boss& b) -> int& { return static_cast<Worm&>(b).turretTimers[0]; },
         [](const BossLevel& t) { return t.Int("Turret", "fire"); }, true,
         [](Battlefield& b, Boss& boss)
         {
             boss.x = b.tank.x;
             boss.y = b.tank.y;
             boss.vy = 0.0;
         }},
        {8, [](Boss& b) -> int& { return static_cast<Robot&>(b).launcherTimers[0]; },
         [](const BossLevel& t) { return t.Int("Launcher", "fire"); }, true,
         [](Battlefield& b, Boss& boss)
         {
             // The foot comes down on the tank while the body stays high.
             boss.x = b.tank.x;
             boss.y = 250.0;
             boss.vy = 0.0;
         }},
        {18, [](Boss& b) -> int& { return static_cast<FinalBoss&>(b).dwell; },
         [](const BossLevel& t) { return t.Int("Laser", "fire"); }, false, onTank},
    };
    for (const Case& c : cases)
    {
        const BossKind kind = BossOfMission(c.mission);
        SCOPED_TRACE(BossElementName(kind));
        Boss& boss = Arrive(c.mission);
        Battlefield& battle = Rig().Battle();
        ASSERT_TRUE(Engage(boss));
        if (c.timer)
        {
            const int interval = c.interval(Tuning(kind, c.mission));
            int& timer = c.timer(boss);
            if (c.runsFreely)
            {
                const int before = timer;
                Rig().Step(1);
                EXPECT_TRUE(timer == before - 1 || timer == interval) << before << " -> " << timer;
            }
            battle.DestroyTank();
            Rig().Step(2);
            EXPECT_EQ(timer, interval) << "held while the tank is replaced";
            ASSERT_GE(Rig().StepUntil([&battle] { return battle.readyCountdown == 0; }, 2000), 0);
        }
        if (kind == BossKind::Wrecker)
        {
            auto& wrecker = static_cast<Wrecker&>(boss);
            ASSERT_GE(Rig().StepUntil([&wrecker] { return wrecker.chain >= 360.0; }, 2000), 0);
        }
        // Crushing: the killing part is brought onto the tank before each update.
        Rig().onStep = [&battle, &boss, &c](int)
        {
            if (battle.readyCountdown == 0)
                c.crush(battle, boss);
        };
        const int lives = Rig().app.lives;
        EXPECT_GE(Rig().StepUntil([&battle] { return battle.readyCountdown != 0; }, 1500), 0)
            << "the tank lives on";
        Rig().onStep = nullptr;
        EXPECT_EQ(Rig().app.lives, lives);
    }
}

// A tank lost while boss parts live is replaced (or the run ends at the last life): the parts
// never hold the replacement back.
TEST_F(BossFight, ATankLostWhileBossPartsLiveIsReplaced)
{
    for (int mission : {0, 1, 5, 7, 8})
        for (int lives : {2, 0})
        {
            SCOPED_TRACE(std::string(BossElementName(BossOfMission(mission))) + " lives " +
                         std::to_string(lives));
            Boss& boss = Arrive(mission);
            Battlefield& battle = Rig().Battle();
            ASSERT_TRUE(Engage(boss));
            ASSERT_GT(boss.PartsLeft(), 0);
            Rig().app.lives = lives;
            battle.DestroyTank();
            ASSERT_NE(battle.readyCountdown, 0);
            // The last tank lost ends the run in the game-over box, over the battle.
            const int steps = Rig().StepUntil(
                [this] {
                    return !Rig().HasBattle() || Rig().Battle().gameOverShown ||
                           Rig().Battle().readyCountdown == 0;
                },
                1200);
            ASSERT_GE(steps, 0) << "stuck waiting for the next tank";
            if (lives > 0)
            {
                EXPECT_TRUE(Rig().HasBattle());
                EXPECT_EQ(Rig().app.lives, lives - 1);
                EXPECT_GT(boss.PartsLeft(), 0) << "the parts live on";
            }
            else
                EXPECT_TRUE(!Rig().HasBattle() || Rig().Battle().gameOverShown) << "the run ends";
        }
}

// A file interval of 0 never fires (and never traps).
TEST_F(BossFight, AZeroIntervalNeverFires)
{
    const BossFile saved = Rig().app.bossFile;
    for (auto& [name, level] : Rig().app.bossFile.bosses["Helicopter"])
        for (const char* part : {"Turret", "Launcher"})
            level.children[part]["fire"] = "0";
    Boss& boss = Arrive(0);
    Battlefield& battle = Rig().Battle();
    battle.invulnerableTank = true;
    EXPECT_TRUE(Engage(boss));
    int bullets = 0;
    for (int i = 0; i < 600; ++i)
    {
        Rig().Step(1);
        for (const Bullet* b : battle.bullets)
            bullets += b->enemy ? 1 : 0;
    }
    Rig().app.bossFile = saved;
    EXPECT_EQ(bullets, 0);
}

// Against every boss, an invulnerable tank that keeps firing its gun at the boss (or, while
// the boss cannot be hit, at its parts) brings it down, through its death sequence, within a
// bounded number of updates. The armour is cut down so that the basic gun does it quickly.
TEST_F(BossFight, AScriptedGunnerDestroysEveryBoss)
{
    constexpr int kBound = 12000;
    for (const BossCase& c : kBosses)
    {
        SCOPED_TRACE(c.name);
        Boss& boss = Arrive(c.mission, 11);
        Battlefield& battle = Rig().Battle();
        battle.invulnerableTank = true;
        boss.armour = boss.startingArmour = 60.0;
        for (auto walk = battle.targets.Walk(); Target* t = walk.Next();)
            if (t->bossPart)
                t->armour = 4.0;
        // A boss's pictures are held in palette form (a third of the memory of full colour)
        // and drawing them keeps them so.
        ASSERT_NE(boss.sheet, nullptr);
        EXPECT_TRUE(boss.sheet->GetImage()->IsPaletteForm());
        bool inPalette = true;
        // Frames are drawn now and then along the way, the boss's pieces among them.
        Vexo::MemoryImage screen;
        screen.Create(640, 480);
        Vexo::Graphics g(&screen);
        Rig().onStep = [this, &battle, &boss, &g, &inPalette](int update)
        {
            if (update % 251 == 0)
            {
                battle.Draw(&g);
                if (battle.boss && battle.boss->sheet)
                    inPalette = inPalette && battle.boss->sheet->GetImage()->IsPaletteForm();
                for (const Target* t : battle.targets)
                    if (t->bossPart && t->sheet)
                        inPalette = inPalette && t->sheet->GetImage()->IsPaletteForm();
            }
            if (battle.bossDefeated)
                return;
            double ax = boss.x, ay = boss.y;
            if (!boss.alive)
                for (const Target* t : battle.targets)
                    if (t->bossPart && t->alive && t->shootable)
                    {
                        ax = t->x;
                        ay = t->y;
                        break;
                    }
            Rig().AimAt(std::clamp(ax, -300.0, 300.0), std::clamp(ay, 10.0, 420.0));
            if (!battle.tank.fire)
                Rig().HoldLeft();
        };
        const int steps =
            Rig().StepUntil([&battle] { return battle.bossDefeated && !battle.bossDeath; }, kBound);
        Rig().onStep = nullptr;
        Rig().ReleaseLeft();
        EXPECT_GE(steps, 0) << "armour left " << (battle.boss ? battle.boss->armour : -1.0);
        EXPECT_TRUE(inPalette);
        EXPECT_EQ(battle.boss, nullptr);
        EXPECT_EQ(battle.blockingSum, 0);
    }
}
