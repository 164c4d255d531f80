// The battle's rules around the tank: waves and their choice, input (the cheat word, the
// quick-click hint, nukes, pausing), survival scoring and the demonstration battle's own
// stock.

#include "BattleFixture.h"

#include "framework/platform/KeyCodes.h"
#include "framework/widgets/Dialog.h"
#include "game/battle/craft/Propfighter.h"

using namespace IronBarrage;

namespace
{

// Fixture: Ready starts a mission or a survival run, waits for the tank and runs one update. It
// clears nothing, so tests that need a quiet sky empty it themselves.
class BattleRules : public BattleTest::BattleSuite
{
protected:
    Battlefield& Ready(bool survival, uint32_t seed)
    {
        Battlefield& battle = survival ? Rig().StartSurvival(seed) : Rig().StartMission(0, seed);
        Rig().WaitForTank();
        Rig().Step(1);
        return battle;
    }
    // One click that fires exactly one shot (the gun is reloaded in between).
    void SingleShotClick()
    {
        Rig().HoldLeft();
        Rig().Step(1);
        Rig().ReleaseLeft();
        // The release and the 20 idle updates end this click before the next one, so each call
        // counts as one single-shot click.
        Rig().Step(20);
    }
};

constexpr int kPlayTipDialog = 44;

} // namespace

TEST_F(BattleRules, TheFirstMissionRepeatsItsOpeningWaveUntil2000)
{
    bool otherWaveSeen = false;
    for (uint32_t seed = 1; seed <= 12; ++seed)
    {
        // Twelve seeds. Each fresh battle chooses waves at distances 0, 1999 and 2000.
        Battlefield& battle = Ready(false, 100 + seed);
        const WaveDef& first = Rig().app.waveLists[0][0];
        for (int distance : {0, 1999, 2000})
        {
            battle.distance = distance;
            // With the waves cancelled and the timer at 0, UpdateSpawning must start exactly one
            // wave at this distance.
            battle.CancelWaves();
            battle.waveTimer = 0;
            battle.UpdateSpawning();
            ASSERT_EQ(battle.activeWaves.Count(), 1);
            const WaveInstance& wave = *battle.activeWaves.First();
            // A wave counts as the level's first when its length, number of entries and first
            // quantity all match the first WaveDef.
            const bool isFirst = wave.total == first.length && wave.counts.size() == first.craft.size() &&
                                 wave.counts[0] == first.craft[0].quantity;
            if (distance < 2000)
            {
                EXPECT_TRUE(isFirst) << "seed " << seed << " distance " << distance;
            }
            else
                otherWaveSeen = otherWaveSeen || !isFirst;
        }
    }
    EXPECT_TRUE(otherWaveSeen) << "from 2000 on the wave is chosen at random";
}

TEST_F(BattleRules, WavesSpreadTheirCraftAndSkipImpossibleCounts)
{
    Battlefield& battle = Ready(false, 31);
    battle.craft.Clear();
    battle.CancelWaves();
    // Three prop fighters over 600 updates: one every 200, the first at once.
    auto* wave = new WaveInstance;
    wave->types = {1, 1, 1};
    wave->counts = {3, 0, 5000}; // a count of 0, and more craft than updates: never spawn
    wave->remaining = wave->total = 600;
    battle.activeWaves.Append(wave);
    std::vector<int> spawnedAt;
    int seen = 0;
    for (int update = 0; update < 600; ++update)
    {
        battle.UpdateSpawning();
        if (battle.stats[COUNTER_ENEMIES_SPAWNED] != seen)
        {
            seen = battle.stats[COUNTER_ENEMIES_SPAWNED];
            spawnedAt.push_back(update);
        }
        if (!battle.activeWaves.Empty())
        {
            // Checked on every update while the wave still runs: the timer must stay at 499, the
            // pause that follows it.
            EXPECT_EQ(battle.waveTimer, 499) << "the pause after the last running wave";
        }
    }
    EXPECT_EQ(spawnedAt, (std::vector<int>{0, 200, 400}));

    // Beyond the wave file's last level the last level comes back with more craft.
    battle.CancelWaves();
    const int levels = int(Rig().app.waveLists.size());
    // Six levels past the last one, the first wave of the last level must start with its first
    // quantity doubled: 5 craft become 10, truncated to int.
    battle.StartWave(levels + 6, 0);
    const WaveDef& def = Rig().app.waveLists[size_t(levels - 1)][0];
    ASSERT_EQ(battle.activeWaves.Count(), 1);
    EXPECT_EQ(battle.activeWaves.First()->counts[0], int(def.craft[0].quantity * 2.0));

    // A level with no waves starts none.
    const WaveList kept = Rig().app.waveLists[0];
    Rig().app.waveLists[0].clear();
    battle.CancelWaves();
    battle.distance = 5000;
    battle.waveTimer = 0;
    battle.UpdateSpawning();
    EXPECT_TRUE(battle.activeWaves.Empty());
    Rig().app.waveLists[0] = kept;
}

// Case does not matter. A word cut short or with an extra leading letter must not play the voice.
TEST_F(BattleRules, TheCheatWordPlaysItsVoiceOnlyWhenTypedWhole)
{
    struct Case
    {
        const char* typed;
        int voices;
    } cases[] = {{"guyrjp", 1}, {"GuYrJp", 1}, {"WAFWAFFLE", 0}, {"guyrj", 0}, {"gguyrjp", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Ready(false, 41);
        Rig().Type(c.typed);
        EXPECT_EQ(Rig().sounds->Count(SOUND_V_WAFFLE), c.voices);
    }
    Battlefield& battle = Ready(false, 41);
    Rig().Type("guyrjp");
    Rig().Step(20);
    // Typed whole a second time, in capitals, after 20 updates: the voice plays again and the
    // typed buffer ends empty.
    Rig().Type("GUYRJP");
    EXPECT_EQ(Rig().sounds->Count(SOUND_V_WAFFLE), 2);
    EXPECT_TRUE(battle.typedWord.empty());
}

// Six single-shot clicks in a mission must open the auto-fire tip once. A held burst, hints
// switched off, or a survival run must prevent it.
TEST_F(BattleRules, SixSingleShotClicksInARowOfferTheAutoFireHintOnce)
{
    struct Case
    {
        const char* what;
        bool survival;
        bool hintsOff;
        bool burstInBetween;
        bool hint;
    } cases[] = {
        {"six in a row", false, false, false, true},
        {"a held burst breaks the row", false, false, true, false},
        {"hints switched off", false, true, false, false},
        {"survival", true, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Battlefield& battle = Ready(c.survival, 51);
        battle.craft.Clear();
        battle.waveTimer = 100000;
        battle.CancelWaves();
        Rig().app.shownHints = 0;
        // Hints are switched off through the current profile's flags, not through shownHints.
        if (c.hintsOff)
            Rig().app.CurrentProfile()->flags |= kProfileHintsOff;
        battle.tank.x = 0.0;
        Rig().AimAt(0.0, 100);
        for (int click = 0; click < 6; ++click)
        {
            if (c.burstInBetween && click == 3)
            {
                Rig().HoldLeft();
                Rig().Step(40);
                Rig().ReleaseLeft();
                Rig().Step(20);
            }
            SingleShotClick();
        }
        EXPECT_EQ(Rig().app.FindDialog(kPlayTipDialog) != nullptr, c.hint);
        EXPECT_EQ((Rig().app.shownHints & 1) != 0, c.hint);
        // In every case without a burst the count ends at 0 after six clicks. A burst after three
        // clicks restarts the row, so the three clicks after it leave 3.
        EXPECT_EQ(battle.singleShotClicks, c.burstInBetween ? 3 : 0);
        if (!c.hint)
            continue;
        Vexo::Dialog* tip = Rig().app.FindDialog(kPlayTipDialog);
        EXPECT_EQ(
            tip->body,
            "You can auto-fire by holding down the left mouse button. Don't worry, you can't run out of "
            "ammo!");
        Rig().app.CloseDialog(kPlayTipDialog);
        // Run after CloseDialog, so the dialog is really gone before the check below.
        Rig().app.ProcessSafeDeleteList();
        // Shown once in a game.
        for (int click = 0; click < 6; ++click)
            SingleShotClick();
        // Bit 1 of shownHints is set now, so six more clicks must not bring the tip back.
        EXPECT_EQ(Rig().app.FindDialog(kPlayTipDialog), nullptr);
    }
}

TEST_F(BattleRules, TheRightButtonFiresANukeOrIsDenied)
{
    // With no nukes, the right button plays the denied sound and sets noNukesTimer to 250.
    Battlefield& battle = Ready(false, 61);
    battle.NukeCount() = 0;
    Rig().ClickRight();
    EXPECT_EQ(Rig().sounds->Count(SOUND_DENIED), 1);
    EXPECT_EQ(battle.noNukesTimer, 250);

    // Clears the cooldowns left by the denied sound, so the sounds counted next cannot be held
    // back.
    Rig().app.soundCooldowns.fill(0);
    battle.NukeCount() = 1;
    battle.craft.Clear();
    new Propfighter(battle);
    auto* bullet = new Bullet;
    bullet->x = 0.0;
    bullet->y = 100.0;
    bullet->enemy = true;
    bullet->sheet = battle.Sheet(IMAGE_BOMBFRAG);
    battle.bullets.Append(bullet);
    battle.StartWave(0, 0);
    const int score = Rig().app.score;
    Rig().ClickRight();
    EXPECT_EQ(battle.NukeCount(), 0);
    EXPECT_EQ(battle.shake, 254);
    EXPECT_EQ(battle.nukeFlash, 255.0);
    EXPECT_TRUE(battle.craft.Empty()) << "every enemy in the sky is destroyed";
    EXPECT_TRUE(battle.bullets.Empty());
    EXPECT_TRUE(battle.activeWaves.Empty());
    EXPECT_EQ(battle.waveTimer, 0);
    EXPECT_EQ(battle.nukeDropCooldown, battle.levelLength / 6);
    // The fighter's points plus 10: its destruction together with the enemy bullet and the wave
    // that the nuke clears.
    EXPECT_EQ(Rig().app.score, score + 10 + Rig().app.craftDefs[1].points);
    EXPECT_EQ(Rig().sounds->Count(SOUND_NUKEBLAST), 1);
    // While the flash fades the button is refused, and nothing spawns.
    battle.NukeCount() = 1;
    // Refused while the flash fades: the nuke count stays 1. Even with waveTimer at 0, no wave
    // starts in the next 50 updates.
    Rig().ClickRight();
    EXPECT_EQ(battle.NukeCount(), 1);
    Rig().Step(50);
    EXPECT_TRUE(battle.activeWaves.Empty());
}

TEST_F(BattleRules, LeavingPausesEnteringResumesAndTheSpaceBarWaitsForAClick)
{
    Battlefield& battle = Ready(false, 71);
    // Leaving the window pauses the battle; distance must not move for 10 updates. Moving the
    // mouse back in resumes it at 1 unit per update.
    const int distance = battle.distance;
    Rig().LeaveWindow();
    EXPECT_TRUE(battle.paused);
    Rig().Step(10);
    EXPECT_EQ(battle.distance, distance);
    Rig().MoveMouse(300, 300);
    EXPECT_FALSE(battle.paused);
    Rig().Step(10);
    EXPECT_EQ(battle.distance, distance + 10);

    // The space bar pauses under the pause overlay until a click or the space bar.
    Rig().PressKey(Vexo::KEYCODE_SPACE);
    EXPECT_TRUE(Rig().app.pauseOverlay);
    EXPECT_TRUE(battle.paused);
    Rig().MoveMouse(310, 300);
    Rig().Step(10);
    EXPECT_TRUE(battle.paused) << "moving the mouse does not end the pause";
    // The click must end the pause without firing and must close the overlay. Two presses of the
    // space bar then pause and resume again.
    Rig().ClickLeft();
    EXPECT_FALSE(battle.paused);
    EXPECT_FALSE(battle.tank.fire) << "the click only ended the pause";
    EXPECT_FALSE(Rig().app.pauseOverlay);
    Rig().PressKey(Vexo::KEYCODE_SPACE);
    Rig().PressKey(Vexo::KEYCODE_SPACE);
    EXPECT_FALSE(battle.paused);
}

TEST_F(BattleRules, SurvivalScoresTimeNotPoints)
{
    Battlefield& battle = Ready(true, 81);
    const int score = Rig().app.score;
    // In survival, points add nothing to the score and show no floating text.
    battle.AwardPoints(500, 0.0, 100.0);
    EXPECT_EQ(Rig().app.score, score);
    EXPECT_TRUE(battle.scoreTexts.Empty());
    const int distance = battle.distance;
    Rig().Step(100);
    EXPECT_EQ(battle.distance, distance + 200) << "survival runs at 2 units an update";
    battle.survivalPenalty = 6000;
    // SurvivalTime is the distance minus the penalty, never below 0. A distance of 8000 with a
    // penalty of 6000 gives 2000.
    EXPECT_EQ(battle.SurvivalTime(), std::max(0, battle.distance - 6000));
    battle.survivalPenalty = battle.distance + 1;
    EXPECT_EQ(battle.SurvivalTime(), 0);
}

TEST_F(BattleRules, MissionPointsFloatUpAndTheScoreNeverFallsBelowZero)
{
    Battlefield& battle = Ready(false, 91);
    Rig().app.score = 300;
    // 300 - 1000 is held at 0. An award of 0 shows no text, so three awards leave two texts; the
    // first is red.
    battle.AwardPoints(-1000, 0.0, 100.0);
    EXPECT_EQ(Rig().app.score, 0);
    battle.AwardPoints(0, 0.0, 100.0);
    battle.AwardPoints(250, 300.0, 100.0);
    EXPECT_EQ(Rig().app.score, 250);
    ASSERT_EQ(battle.scoreTexts.Count(), 2);
    std::vector<const ScoreText*> texts;
    for (const ScoreText* text : battle.scoreTexts)
        texts.push_back(text);
    EXPECT_EQ(texts[0]->text, "-1000");
    EXPECT_EQ(texts[0]->color.red, 255);
    EXPECT_EQ(texts[0]->color.green, 0);
    EXPECT_EQ(texts[1]->text, "250");
    // Awarded at x 300, the 250 text is moved left until its right end is within x 320.
    EXPECT_LE(texts[1]->x + texts[1]->width, 320) << "kept on the screen";
    Rig().Step(255);
    EXPECT_TRUE(battle.scoreTexts.Empty()) << "faded after 255 updates";
}

TEST_F(BattleRules, ADemonstrationBattleLeavesTheRunAlone)
{
    Ready(false, 101);
    GameApp& app = Rig().app;
    app.upgradeLevels[LEVEL_NUKES] = 2;
    app.upgradeLevels[LEVEL_SHIELD] = 0;
    app.upgradeLevels[LEVEL_GUN_POWER] = 3;
    app.upgradeLevels[LEVEL_SPREAD] = 2;
    // Copies of the app's levels, counters and update count, compared after the demonstration
    // battle is gone.
    const auto levels = app.upgradeLevels;
    const auto counters = app.counters;
    const int updates = app.battleUpdates;
    {
        // Constructed in its own block, so its destructor has run before the comparisons below.
        Battlefield demo(&app, true, true);
        // The demonstration battle keeps its own stock, with one shield and gun levels of 0,
        // whatever the app's levels say.
        EXPECT_EQ(demo.ShieldCount(), 1);
        demo.readyCountdown = 0;
        demo.NukeCount() = 1;
        EXPECT_EQ(demo.Level(LEVEL_GUN_POWER), 0);
        EXPECT_EQ(demo.Level(LEVEL_SPREAD), 0);
        new Propfighter(demo);
        demo.tank.x = 0.0;
        demo.tank.fire = true;
        // Screen x 320 is world x 0, right over the tank, so the gun fires straight up without the
        // tank moving.
        demo.tank.mouseX = 320;
        demo.tank.mouseY = 100;
        for (int i = 0; i < 30; ++i)
            demo.Update();
        EXPECT_EQ(demo.bullets.Count(), 2) << "the gun fires at level 0";
        demo.FireNuke();
        EXPECT_EQ(demo.NukeCount(), 0);
        demo.DestroyTank();
        EXPECT_GT(demo.stats[COUNTER_ENEMIES_SPAWNED], 0);
    }
    EXPECT_EQ(app.upgradeLevels, levels);
    EXPECT_EQ(app.counters, counters);
    EXPECT_EQ(app.battleUpdates, updates);
}

TEST_F(BattleRules, AnExplosionLasts51Updates)
{
    Battlefield& battle = Ready(false, 111);
    battle.explosions.Clear();
    // One explosion with a horizontal speed of 2.0. Its frame grows each update, and it is removed
    // once the frame reaches 20.
    battle.AddExplosion(0.0, 200.0, 100, 100, 2.0, 0.0);
    Rig().Step(50);
    ASSERT_EQ(battle.explosions.Count(), 1) << "50 steps of 0.4 fall just short of 20 in a double";
    EXPECT_LT(battle.explosions.First()->frame, 20.0);
    Rig().Step(1);
    EXPECT_TRUE(battle.explosions.Empty());
}

TEST_F(BattleRules, TheMegalaserBeamEndsWithItsCharge)
{
    Battlefield& battle = Ready(false, 121);
    battle.tank.x = 0.0;
    // A charge of 30 runs out within 100 updates of holding the button.
    battle.megalaserCharge = 30;
    Rig().MoveMouse(320, 100);
    Rig().HoldLeft();
    // The start sound plays on the press itself, before any update.
    EXPECT_EQ(Rig().sounds->Count(SOUND_MEGALASER_START), 1);
    Rig().Step(5);
    EXPECT_GT(battle.megalaserFiring, 0);
    EXPECT_TRUE(battle.bullets.Empty()) << "the gun is silent while charged";
    const int fired = Rig().StepUntil([&] { return battle.megalaserCharge == 0; }, 100);
    EXPECT_GE(fired, 0);
    EXPECT_EQ(battle.megalaserCharge, 0) << "never below 0";
    EXPECT_EQ(battle.megalaserFiring, 0) << "the beam stops with the charge";
    EXPECT_EQ(Rig().sounds->Count(SOUND_MEGALASER_STOP), 1);
    // Twenty updates after the beam stops, it must still be off and the ordinary gun must be
    // firing again.
    Rig().Step(20);
    EXPECT_EQ(battle.megalaserFiring, 0);
    EXPECT_FALSE(battle.bullets.Empty()) << "the gun fires again";
    Rig().ReleaseLeft();
}

TEST_F(BattleRules, TheSurvivalTableHoldsTheTimeThePlayerSaw)
{
    Battlefield& battle = Ready(true, 131);
    battle.distance = 720000; // an hour
    battle.survivalPenalty = 6000;
    battle.DestroyTank();
    // Destroying the tank stores 720000 - 6000 = 714000: the time after the penalty, not the raw
    // distance. The same value goes into the survival table at highScorePosition.
    EXPECT_EQ(Rig().app.survivalDistance, 714000);
    ASSERT_LT(battle.highScorePosition, 10);
    EXPECT_EQ(Rig().app.survivalScores.entries[size_t(battle.highScorePosition)].score, 714000);
}
