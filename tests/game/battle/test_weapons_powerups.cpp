// Power-ups: what the supply helicopter brings (ChoosePowerUpKind), the helicopter itself (its
// crossing, its drop, the penalty for shooting it), the crates and what they give, and the
// nuke's refusals and its rule in a boss fight.

#include "WeaponsTestSupport.h"

#include "framework/widgets/Dialog.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/PartCrate.h"
#include "game/battle/PowerUpDrops.h"
#include "game/battle/ScoreText.h"
#include "game/battle/craft/SupplyHelicopter.h"
#include "game/screens/PlayTipDialog.h"

#include <cmath>
#include <set>

using namespace WeaponsTest;

namespace
{

// These helpers are shared by the power-up tests, which run on top of WeaponSuite's Ready and
// sound counting.
class PowerUps : public WeaponSuite
{
protected:
    // The kinds 300 choices give.
    std::set<int> Choices(Battlefield& battle)
    {
        // ChoosePowerUpKind is drawn 300 times, and only the set of distinct kinds is kept. In the
        // cases, a set holding only -1 stands for "nothing to bring".
        std::set<int> kinds;
        for (int i = 0; i < 300; ++i)
            kinds.insert(battle.ChoosePowerUpKind());
        return kinds;
    }
    bool HasText(const Battlefield& battle, const std::string& text)
    {
        // This needs an exact string match against the floating texts present at that moment.
        for (const ScoreText* t : battle.scoreTexts)
            if (t->text == text)
                return true;
        return false;
    }
    void CloseTip()
    {
        // The dialog is closed and the safe-delete list processed, so FindDialog returns null
        // afterwards and the hint can be seen not to come back. A one-pixel mouse move follows.
        Rig().app.CloseDialog(PlayTipDialog::kDialogId);
        Rig().app.ProcessSafeDeleteList();
        Rig().MoveMouse(Rig().mouseX + 1, Rig().mouseY);
    }
};

} // namespace

TEST_F(PowerUps, ChoosingWhatTheHelicopterBrings)
{
    using Kinds = std::set<int>;
    struct Case
    {
        const char* what;
        bool survival;
        int a; // the mission index, or distance / 12000 in survival
        // Index 0 is the nuke stock and index 1 the shield charges: three of each rule out kinds 0
        // and 1. Indices 2 to 5 match kinds 2 to 5: speed, gun power, rapid fire and spread.
        std::array<int, 12> levels;
        int nukeCooldown;
        int shieldCooldown;
        Kinds expected;
    } cases[] = {
        {"a fresh first mission", false, 0, {0, 0, 0, 0, 0, 0}, 0, 0, {0, 1, 2, 3, 4, 5}},
        {"three nukes and three charges", false, 0, {3, 3, 0, 0, 0, 0}, 0, 0, {2, 3, 4, 5}},
        {"the nuke cooldown runs", false, 0, {0, 3, 0, 0, 0, 0}, 1, 0, {2, 3, 4, 5}},
        {"the shield cooldown runs", false, 0, {3, 1, 0, 0, 0, 0}, 0, 1, {2, 3, 4, 5}},
        // One level of speed, gun power and rapid fire per mission reached; one spread level
        // is allowed even in the first mission, the next one per two missions.
        {"first mission, one of each taken", false, 0, {3, 3, 1, 1, 1, 0}, 0, 0, {5}},
        {"first mission, all taken", false, 0, {3, 3, 1, 1, 1, 1}, 0, 0, {-1}},
        {"mission 5", false, 4, {3, 3, 4, 5, 3, 2}, 0, 0, {2, 4, 5}},
        {"mission 5, spread 3", false, 4, {3, 3, 5, 5, 5, 3}, 0, 0, {-1}},
        {"spread at its cap", false, 18, {3, 3, 30, 30, 30, 4}, 0, 0, {-1}},
        {"survival, behind on weapons",
         true,
         5,
         {3, 3, 9, 9, 9, 4, 1, 0, 3, 0, 0, 0},
         0,
         0,
         {6, 7, 9, 10, 11}},
        {"survival, weapons level with a", true, 2, {3, 3, 9, 9, 9, 4, 1, 1, 0, 0, 0, 0}, 0, 0, {-1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // In survival, mission index 0 is passed, and a instead sets the distance below.
        Battlefield& battle = Ready(300, c.survival, c.survival ? 0 : c.a);
        GameApp& app = Rig().app;
        for (size_t i = 0; i < c.levels.size(); ++i)
            app.upgradeLevels[i] = c.levels[i];
        if (c.survival)
            battle.distance = c.a * 12000 + 5;
        battle.nukeDropCooldown = c.nukeCooldown;
        battle.shieldDropCooldown = c.shieldCooldown;
        EXPECT_EQ(Choices(battle), c.expected);
    }
    // All upgrade levels set by the cases are cleared so that later tests start from zero.
    ClearLevels(Rig().app);
}

TEST_F(PowerUps, TheHelicopterCrossesDropsItsCrateAndLeaves)
{
    for (int mission : {0, 2, 17})
    {
        SCOPED_TRACE(mission);
        Battlefield& battle = Ready(310 + mission, false, mission);
        const int spawned = battle.stats[COUNTER_ENEMIES_SPAWNED];
        EnemyCraft* made = CreateSupplyHelicopter(battle, 3);
        ASSERT_NE(made, nullptr);
        auto* helicopter = static_cast<SupplyHelicopter*>(made);
        EXPECT_TRUE(helicopter->friendly);
        // Armour is (min(mission, 14) * 5 + 50) * 2. Mission 0 gives 100, mission 2 gives 120, and
        // mission 17 is capped at 14, which gives 240.
        EXPECT_EQ(helicopter->armour, (std::min(mission, 14) * 5 + 50) * 2);
        EXPECT_EQ(helicopter->startingArmour, helicopter->armour);
        EXPECT_EQ(std::fabs(helicopter->x), SupplyHelicopter::kLeaveX);
        EXPECT_GE(std::fabs(helicopter->vx), 2.0);
        EXPECT_LT(std::fabs(helicopter->vx), 2.5);
        // A negative product means the helicopter starts at one edge and flies towards the other.
        EXPECT_LT(helicopter->vx * helicopter->x, 0.0) << "towards the other side";
        EXPECT_GE(helicopter->dropX, -100.0);
        EXPECT_LT(helicopter->dropX, 100.0);
        EXPECT_EQ(battle.friendlyCount, 1);
        EXPECT_EQ(battle.blockingSum, 0) << "it never holds back a tank";
        EXPECT_EQ(battle.stats[COUNTER_ENEMIES_SPAWNED], spawned) << "not an enemy";
        EXPECT_EQ(Played(SOUND_PUPCOPTER), 1);
        // The tank waits at the side, out of the crate's way.
        StandStill(battle, -290.0);
        const double dropX = helicopter->dropX;
        ASSERT_GE(Rig().StepUntil([&] { return helicopter->dropped; }, 400), 0);
        ASSERT_EQ(battle.powerUps.Crates().size(), 1u);
        const PowerUpDrops::Crate& crate = battle.powerUps.Crates()[0];
        EXPECT_EQ(crate.kind, 3);
        EXPECT_LT(std::fabs(crate.x - dropX), 5.5);
        // A crate at x = 80, for example, drifts at about -0.5 per update, back towards x = 0.
        EXPECT_NEAR(crate.vx, -crate.x * 0.00625, 0.01) << "drifting towards the centre";
        EXPECT_GE(Rig().StepUntil([&] { return battle.friendlyCount == 0; }, 400), 0);
        int helicopters = 0; // (a sky with only friendly craft calls the next wave sooner)
        for (const EnemyCraft* c : battle.craft)
            helicopters += dynamic_cast<const SupplyHelicopter*>(c) ? 1 : 0;
        EXPECT_EQ(helicopters, 0) << "it left beyond 520";
        EXPECT_EQ(battle.stats[COUNTER_FRIENDLIES_DESTROYED], 0);
    }
}

TEST_F(PowerUps, ShootingTheHelicopterWarnsThreeTimesAndCostsPointsOrTime)
{
    // A mission: three warnings, the hint once, 1000 points.
    Battlefield& battle = Ready(321);
    GameApp& app = Rig().app;
    app.shownHints = 0;
    app.score = 5000;
    auto* helicopter = new SupplyHelicopter(battle, 0);
    helicopter->x = 0.0;
    helicopter->vx = 0.0;
    helicopter->y = 150.0;
    helicopter->dropped = true;                     // its crate is not wanted here
    const double full = helicopter->startingArmour; // 100 in the first mission
    std::vector<int> warnings;
    // Each hit removes 10% of the starting armour, and sounds are allowed again before every
    // update so a warning is never held back by a cooldown.
    for (int hit = 0; hit < 9; ++hit)
    {
        battle.DamageCraft(*helicopter, full * 0.1);
        AllowSounds();
        Rig().Step(1);
        EXPECT_EQ(helicopter->hitMarker, 255);
        // The three friendly-fire sounds are encoded as 1, 2 and 3 in one number per hit, so the
        // whole order can be compared at once.
        warnings.push_back(Played(SOUND_FRIENDLY1) * 1 + Played(SOUND_FRIENDLY2) * 2 +
                           Played(SOUND_FRIENDLY3) * 3);
        if (hit == 0)
        {
            Vexo::Dialog* tip = app.FindDialog(PlayTipDialog::kDialogId);
            ASSERT_NE(tip, nullptr);
            EXPECT_EQ(tip->body,
                      "Don't shoot the white helicopters! They are your allies and will supply you with "
                      "important powerups!");
            CloseTip();
        }
    }
    // Armour after each hit: 90 80 70 60 50 40 30 20 10 (% of the start).
    EXPECT_EQ(warnings, (std::vector<int>{0, 0, 1, 0, 0, 2, 0, 3, 0}));
    EXPECT_EQ(app.FindDialog(PlayTipDialog::kDialogId), nullptr) << "the hint comes once";
    // A hit marker of 255 fading by 5 per update needs 51 updates, so 60 are enough.
    Rig().Step(60);
    EXPECT_EQ(helicopter->hitMarker, 0) << "the sign fades by 5 per update";
    AllowSounds();
    battle.DamageCraft(*helicopter, full);
    // In a mission, destroying the helicopter costs 1000 points: 5000 becomes 4000.
    EXPECT_EQ(app.score, 4000);
    EXPECT_EQ(battle.stats[COUNTER_FRIENDLIES_DESTROYED], 1);
    EXPECT_EQ(battle.stats[COUNTER_ENEMIES_DESTROYED], 0);
    EXPECT_EQ(Played(SOUND_FRIENDLYDIE), 1);
    Rig().Step(1);
    EXPECT_EQ(battle.friendlyCount, 0);
    EXPECT_TRUE(battle.craft.Empty());

    // Survival: 30 seconds, but never more than the time run so far; no hint.
    for (int distance : {3000, 20000})
    {
        SCOPED_TRACE(distance);
        Battlefield& run = Ready(330, true);
        app.shownHints = 0;
        run.distance = distance;
        run.survivalPenalty = 1000;
        auto* friendly = new SupplyHelicopter(run, 1);
        friendly->x = 0.0;
        friendly->vx = 0.0;
        friendly->dropped = true;
        run.DamageCraft(*friendly, 1.0);
        Rig().Step(1);
        EXPECT_EQ(app.FindDialog(PlayTipDialog::kDialogId), nullptr);
        run.DamageCraft(*friendly, friendly->armour + 1.0);
        // The penalty grows by 6000, shown as "-0:30", but is capped at the distance run. A
        // distance of 3000 gives 3000, and 20000 gives 7000.
        EXPECT_EQ(run.survivalPenalty, std::min(1000 + 6000, run.distance));
        EXPECT_TRUE(HasText(run, "-0:30"));
        // This checks that the survival time is not negative when the capped penalty equals the
        // whole distance.
        EXPECT_GE(run.SurvivalTime(), 0);
    }
}

TEST_F(PowerUps, CratesGiveTheirKindUpToItsCap)
{
    Battlefield& battle = Ready(341);
    GameApp& app = Rig().app;
    app.shownHints = 0;
    auto collect = [&](int kind)
    {
        // Each crate is dropped 10 pixels above the tank with no drift, and is expected to be
        // collected in the same single update.
        AllowSounds();
        battle.powerUps.Drop(battle.tank.x, battle.tank.y - 10.0, 0.0, kind);
        Rig().Step(1);
        EXPECT_FALSE(battle.powerUps.HoldsCrate()) << "collected at once";
    };

    // A nuke: one more, and the hint the first time.
    battle.NukeCount() = 1;
    collect(0);
    EXPECT_EQ(battle.NukeCount(), 2);
    EXPECT_TRUE(HasText(battle, "NUKE ACQUIRED"));
    EXPECT_EQ(Played(SOUND_POWERUP), 1);
    Vexo::Dialog* tip = app.FindDialog(PlayTipDialog::kDialogId);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->body,
              "Press the right mouse button to detonate nukes! You can see how many you have by the red "
              "icons in the upper-left corner of the screen.");
    CloseTip();
    // With the stock already at its cap of three, the crate adds nothing and the nuke hint does
    // not come again.
    battle.NukeCount() = 3;
    collect(0);
    EXPECT_EQ(battle.NukeCount(), 3) << "three at most";
    EXPECT_EQ(app.FindDialog(PlayTipDialog::kDialogId), nullptr);

    // A shield crate with three charges still sounds and glows, but adds nothing.
    battle.ShieldCount() = 3;
    collect(1);
    EXPECT_EQ(battle.ShieldCount(), 3);
    EXPECT_EQ(Played(SOUND_SHIELDUP), 1);
    EXPECT_GT(battle.tank.pickUpGlow, 200);
    EXPECT_TRUE(HasText(battle, "SHIELD UPGRADED"));

    struct Case
    {
        int kind;
        UpgradeLevel level;
        int before;
        int after;
        const char* message;
        int sound;
    } cases[] = {
        {2, LEVEL_SPEED, 0, 1, "SPEED INCREASED", SOUND_SPEEDUP},
        {3, LEVEL_GUN_POWER, 5, 6, "GUN POWER UP", SOUND_GUNPOWERUP},
        {4, LEVEL_RAPID_FIRE, 2, 3, "RAPID FIRE", SOUND_GUNPOWERUP},
        {5, LEVEL_SPREAD, 4, 4, "SPREAD SHOT", SOUND_GUNPOWERUP},
        {6, LEVEL_DEFENSE_ORBS, 0, 1, "DEFENSE ORBS", SOUND_UPGRADE},
        {8, LEVEL_LASER, 2, 3, "LASER", SOUND_UPGRADE},
        {11, LEVEL_THUNDERSTRIKE, 3, 3, "THUNDERSTRIKE", SOUND_UPGRADE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Earlier texts are removed, so HasText can only find this crate's message.
        battle.scoreTexts.Clear();
        app.upgradeLevels[c.level] = c.before;
        collect(c.kind);
        EXPECT_EQ(app.upgradeLevels[c.level], c.after);
        EXPECT_TRUE(HasText(battle, c.message));
        EXPECT_EQ(Played(c.sound), 1);
    }

    // Not while the tank is away.
    battle.readyCountdown = 50;
    battle.powerUps.Drop(battle.tank.x, battle.tank.y - 10.0, 0.0, 2);
    Rig().Step(1);
    EXPECT_TRUE(battle.powerUps.HoldsCrate());
    battle.readyCountdown = 0;
    battle.powerUps.Clear();
    ClearLevels(app);
}

TEST_F(PowerUps, TheNukeIsRefusedBeforeTheBossFightsAndOnlyWearsTheBossDown)
{
    Battlefield& battle = Ready(351, false, 3);
    GameApp& app = Rig().app;
    auto solid = SolidSheet(60, 40);
    // The boss is registered on the battle by assigning battle.boss. Its starting armour of 800 is
    // used for the share taken below.
    auto* boss = new StillCraft(battle, solid.get(), 0.0, 150.0, 800.0);
    battle.boss = boss;
    auto* weak = new StillCraft(battle, solid.get(), -200.0, 100.0, 10.0);
    auto* strong = new StillCraft(battle, solid.get(), 200.0, 100.0, 1000.0);
    auto* friendly = new StillCraft(battle, solid.get(), 100.0, 200.0, 10.0, true);

    // Not before the boss has come to fight.
    battle.bossNotEngaged = true;
    battle.NukeCount() = 2;
    battle.FireNuke();
    EXPECT_EQ(battle.NukeCount(), 2);
    EXPECT_EQ(Played(SOUND_DENIED), 1);
    EXPECT_EQ(boss->armour, 800.0);

    // In the fight each craft in the sky loses a share of its starting armour: 1 / (3 + 5).
    battle.bossNotEngaged = false;
    // Each craft loses one eighth of its starting armour: 800 becomes 700, 1000 becomes 875, and
    // 10 becomes 8.75, so the weak craft survives.
    battle.FireNuke();
    EXPECT_EQ(battle.NukeCount(), 1);
    EXPECT_EQ(boss->armour, 700.0);
    EXPECT_EQ(strong->armour, 875.0);
    EXPECT_EQ(friendly->armour, 10.0) << "the helicopter is spared";
    EXPECT_EQ(battle.stats[COUNTER_ENEMIES_DESTROYED], 0) << "the weak craft only lost 1.25";
    EXPECT_EQ(weak->armour, 10.0 - 1.25);
    // A fired nuke also holds back nuke drops for a sixth of the level's length.
    EXPECT_EQ(battle.nukeDropCooldown, battle.levelLength / 6);
    // The boss pointer is cleared before the sky is emptied, and the flash and shake are zeroed,
    // so nothing from the blast carries on.
    battle.boss = nullptr;
    ClearSky(battle);
    battle.nukeFlash = 0.0;
    battle.shake = 0;
    (void)app;
}

TEST_F(PowerUps, ADemonstrationLeavesTheRunsStockAlone)
{
    Ready(361);
    GameApp& app = Rig().app;
    app.upgradeLevels[LEVEL_NUKES] = 1;
    app.upgradeLevels[LEVEL_SHIELD] = 2;
    app.upgradeLevels[LEVEL_SPEED] = 0;
    app.upgradeLevels[LEVEL_LASER] = 0;
    // The app's levels, counters and score are copied so they can be compared after the
    // demonstration battle is destroyed.
    const auto levels = app.upgradeLevels;
    const auto counters = app.counters;
    const int score = app.score;
    {
        // A Battlefield built directly like this is not stepped by the rig, so the loop below
        // calls Update itself after each drop.
        Battlefield demo(&app, true, true);
        demo.readyCountdown = 0;
        demo.tank.x = 0.0;
        for (int kind : {0, 1, 2, 8})
        {
            demo.powerUps.Drop(demo.tank.x, demo.tank.y - 10.0, 0.0, kind);
            demo.Update();
        }
        // The nuke crate earlier in the loop leaves one nuke, and firing it here uses it up.
        EXPECT_EQ(demo.NukeCount(), 1) << "the demonstration's own nuke";
        demo.FireNuke();
        EXPECT_EQ(demo.NukeCount(), 0);
        // Its helicopter is shot down: neither the score nor the run's counters change.
        auto* helicopter = new SupplyHelicopter(demo, 0);
        demo.DamageCraft(*helicopter, helicopter->armour + 1.0);
        EXPECT_EQ(demo.stats[COUNTER_FRIENDLIES_DESTROYED], 1);
    }
    EXPECT_EQ(app.upgradeLevels, levels);
    EXPECT_EQ(app.counters, counters);
    EXPECT_EQ(app.score, score);
}

TEST_F(PowerUps, APartCrateThatLandsIsLostAndACaughtOneShowsItsShare)
{
    Battlefield& battle = Ready(371);
    GameApp& app = Rig().app;
    app.shownHints = 0;
    // The tank stands at -250, far from x 200, so the first part crate lands instead of being
    // caught.
    StandStill(battle, -250.0);
    battle.megalaserParts = 1;
    BattleObject::AddTo(battle.partCrates, new PartCrate(battle, 200.0, 300.0));
    // The crate must be gone within 500 updates, and the part count must stay 1.
    EXPECT_GE(Rig().StepUntil([&] { return battle.partCrates.Empty(); }, 500), 0);
    EXPECT_EQ(battle.megalaserParts, 1) << "lost";
    EXPECT_EQ(Played(SOUND_STARSMASH), 1);
    EXPECT_EQ(app.FindDialog(PlayTipDialog::kDialogId), nullptr);

    // Caught over the tank: the share complete, the hint, and on to the status bar.
    BattleObject::AddTo(battle.partCrates, new PartCrate(battle, battle.tank.x, battle.tank.y - 5.0));
    Rig().Step(1);
    // After one of four parts, catching this crate makes two, which is the 50% shown in the text.
    EXPECT_TRUE(HasText(battle, "MEGALASER 50% COMPLETE"));
    Vexo::Dialog* tip = app.FindDialog(PlayTipDialog::kDialogId);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->body, "Collect all four Megalaser parts to activate this amazingly destructive weapon!");
    CloseTip();
    // The part count only reaches 2 once the caught crate has left the list, so the test waits for
    // that before checking.
    EXPECT_GE(Rig().StepUntil([&] { return battle.partCrates.Empty(); }, 300), 0);
    EXPECT_EQ(battle.megalaserParts, 2);
    EXPECT_EQ(Played(SOUND_MEGAUP2), 1);
}
