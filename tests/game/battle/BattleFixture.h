#pragma once

// The battle test fixture: the game application on the headless platform over the generated
// game folder, loaded and past its title, with a current player; battles started directly;
// update steps exactly as the main loop runs them; input through the headless window system
// (the same path as a player's mouse, and as a recorded demo); the battle's state read
// directly or as one hash.
//
// The generated fonts are left out by default (their descriptors are two seconds of start-up
// under the sanitizers and no battle state depends on them; text then draws nothing). A
// gtest suite loads the application once (BattleSuite below) and each test starts its own
// battle with its own seed.
//
//     class MyBattleTest : public BattleTest::BattleSuite {};
//     TEST_F(MyBattleTest, Something)
//     {
//         Battlefield& battle = Rig().StartSurvival(7);
//         Rig().WaitForTank();
//         Rig().MoveMouse(320 + 100, 200);
//         Rig().HoldLeft();
//         Rig().Step(50);
//         EXPECT_GT(battle.stats[COUNTER_SHOTS_FIRED], 0);
//     }

#include "game/GameAppFixture.h"
#include "game/screens/ScreenRig.h"

#include "framework/app/RandomGenerator.h"
#include "framework/platform/headless/HeadlessWindowSystem.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace BattleTest
{

using IronBarrage::Battlefield;

// [SECTION] The game folder

// The generated game (VEXO_GAME_DIR) with quick empty font descriptors, or the generated fonts
// too. Made once per test program; "" when the game content is not generated.
inline const std::string& GameFolder(bool withFonts = false)
{
    static const std::string kGenerated = std::string(VEXO_GAME_DIR) + "/";
    static GameTest::TempFolder* quick = nullptr;
    if (withFonts || !std::filesystem::exists(kGenerated + "data/craft.xml"))
        return kGenerated;
    if (!quick)
    {
        quick = new GameTest::TempFolder();
        for (const char* sub : {"images", "sounds", "music", "data"})
            std::filesystem::create_directory_symlink(kGenerated + sub, quick->Path() + sub);
        for (const char* name : IronBarrage::kFontNames)
            GameTest::WriteText(quick->Path() + "Fonts/" + name + ".txt", "");
    }
    return quick->Path();
}

inline bool GameContentGenerated()
{
    return std::filesystem::exists(std::string(VEXO_GAME_DIR) + "/data/craft.xml") &&
           std::filesystem::exists(std::string(VEXO_GAME_DIR) + "/images/tank.png");
}

// [SECTION] The state hash

class StateHasher
{
public:
    template <typename T> void Add(const T& value)
    {
        if constexpr (std::is_same_v<T, double>)
            Mix(std::bit_cast<uint64_t>(value));
        else
            Mix(uint64_t(int64_t(value)));
    }
    uint64_t Value() const { return hash; }

private:
    void Mix(uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
        {
            hash ^= (v >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
    uint64_t hash = 1469598103934665603ull;
};

// Everything that decides how the battle goes on: counters and timers, the tank, every object
// of every list (doubles by their bits), the run's values in the application, and the next
// draw of the game's random generator.
inline uint64_t BattleStateHash(const Battlefield& b)
{
    StateHasher h;
    for (int v : {b.distance,
                  b.levelLength,
                  b.readyCountdown,
                  b.blockingSum,
                  b.shake,
                  b.supplyCooldown,
                  b.partCrateCooldown,
                  b.nukeDropCooldown,
                  b.shieldDropCooldown,
                  b.noNukesTimer,
                  b.waveTimer,
                  b.friendlyCount,
                  b.megalaserParts,
                  b.megalaserCharge,
                  b.megalaserFiring,
                  b.survivalPenalty,
                  b.mileMarker,
                  b.signText,
                  int(b.paused),
                  int(b.ranOnce),
                  int(b.bossDefeated)})
        h.Add(v);
    for (double v :
         {b.scrollSpeed, b.stopRun, b.skyOffset, b.farOffset, b.nearOffset, b.groundOffset, b.nukeFlash})
        h.Add(v);
    const IronBarrage::Tank& t = b.tank;
    for (double v : {t.x, t.treadFrame, t.gunColumn, t.animPhase, t.aim, t.speed, t.shieldGlow})
        h.Add(v);
    for (int v : {t.y, t.mouseX, t.mouseY, int(t.fire), t.shotsSinceDown, t.pickUpGlow, t.lossFlash, t.lossX})
        h.Add(v);
    for (int v : t.cooldowns)
        h.Add(v);
    for (int v : b.stats.counts)
        h.Add(v);
    for (const IronBarrage::Bullet* x : b.bullets)
        for (double v : {x->x, x->y, x->vx, x->vy, x->power})
            h.Add(v);
    for (const IronBarrage::EnemyCraft* c : b.craft)
    {
        h.Add(c->Type());
        for (double v : {c->x, c->y, c->vx, c->vy, c->column, c->armour})
            h.Add(v);
        h.Add(c->hitFlash);
    }
    for (const IronBarrage::Explosion* e : b.explosions)
        for (double v : {e->x, e->y, e->frame})
            h.Add(v);
    for (const IronBarrage::Target* x : b.targets)
        for (double v : {x->x, x->y, x->armour})
            h.Add(v);
    for (const IronBarrage::Crater* c : b.craters)
        h.Add(c->x), h.Add(c->life);
    for (const IronBarrage::TrackMark* m : b.trackMarks)
        h.Add(m->left), h.Add(m->right);
    for (const IronBarrage::Casing* c : b.casings)
        h.Add(c->x), h.Add(c->y);
    for (const IronBarrage::Spark* s : b.sparks)
        h.Add(s->x), h.Add(s->life);
    for (const IronBarrage::WaveInstance* w : b.activeWaves)
        h.Add(w->remaining), h.Add(w->total);
    for (const IronBarrage::GroundPuff* p : b.groundPuffs)
        h.Add(p->x), h.Add(p->brightness);
    for (const IronBarrage::Particle& p : b.particles.Particles())
        h.Add(p.x), h.Add(p.y), h.Add(p.frame);
    h.Add(b.scoreTexts.Count());
    h.Add(b.banners.Count());
    h.Add(b.muzzleFlashes.Count());
    h.Add(b.partCrates.Count());
    const IronBarrage::GameApp& app = *b.app;
    for (int v : {app.score, app.lives, app.survivalDistance, app.battleUpdates})
        h.Add(v);
    for (int v : app.upgradeLevels)
        h.Add(v);
    for (int v : app.counters)
        h.Add(v);
    Vexo::RandomGenerator next = app.gameRandom;
    h.Add(next.Next());
    return h.Value();
}

// [SECTION] The rig

class BattleRig
{
public:
    struct Options
    {
        bool withFonts = false;
        // Demo recording or playback of the whole session (set before the application's Init);
        // the demo file lives in demoFolder.
        bool recordDemo = false;
        bool playDemo = false;
        std::string demoFolder;
        // A user-data folder whose players' file the application finds at its start (a program
        // started again over the files an earlier run saved).
        std::string userDataFrom;
    };

    BattleRig() : BattleRig(Options{}) {}
    explicit BattleRig(const Options& options)
        : rig(GameFolder(options.withFonts), ScreenTest::ScreenRig::MakeSounds(sounds)), app(rig.app)
    {
        app.saveFolder = rig.scratch.Path() + "userdata/";
        if (!options.userDataFrom.empty())
        {
            std::filesystem::create_directories(app.userDataFolder);
            std::filesystem::copy_file(options.userDataFrom + "users.dat", app.userDataFolder + "users.dat",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        if (options.recordDemo || options.playDemo)
        {
            app.demoFolder = options.demoFolder;
            app.demoFileName = "battle.dmo";
            app.recordingDemo = options.recordDemo;
            app.playingDemo = options.playDemo;
        }
        app.Init();
        app.gameRandom.Seed(app.random->Next());
        app.BeginLoading();
        while (!app.loaded && !app.shutdown)
        {
            app.DispatchPendingMessages();
            if (app.loadingCompleted)
                app.TryStepLogic();
        }
        manager = app.widgetManager.get();
        windows = GetWindows();
        // No title screen: the tests start from an empty screen with one player.
        if (Vexo::Widget* title = app.titleScreen.Widget())
        {
            manager->RemoveWidget(title);
            app.titleScreen = nullptr;
            delete title;
        }
        if (app.profiles.empty())
            app.AddProfile("Tester");
    }

    // [Starting a battle] The seed goes to the game's generator and the framework's (which
    // picks the survival wave set). The mouse is put in the window first, so that the battle
    // starts running.
    Battlefield& StartSurvival(uint32_t seed = 1)
    {
        Reset(seed);
        MoveMouse(320, 300);
        app.StartNewGame(true);
        return Begin();
    }
    Battlefield& StartMission(int missionIndex, uint32_t seed = 1)
    {
        Reset(seed);
        MoveMouse(320, 300);
        app.survivalMode = false;
        app.missionIndex = missionIndex;
        app.StartMissionBattle(); // the battle at once, without the mission map before it
        return Begin();
    }
    // A mission's boss fight: the mission started, the tank on the field, the sky emptied and
    // the world moved on to the boss's arrival, then stepped until the boss is there. The
    // boss's body, or nullptr when the mission has none.
    IronBarrage::EnemyCraft* StartBossFight(int missionIndex, uint32_t seed = 1)
    {
        Battlefield& battle = StartMission(missionIndex, seed);
        WaitForTank();
        battle.CancelWaves();
        battle.craft.Clear();
        battle.targets.Clear();
        battle.bullets.Clear();
        battle.distance = battle.levelLength - 2;
        StepUntil([&battle] { return battle.boss != nullptr || battle.bossDefeated; }, 5);
        return battle.boss;
    }
    Battlefield& Battle() { return *app.battle.get(); }
    bool HasBattle() const { return bool(app.battle); }

    // [Steps] One update as the main loop runs it: the queued input, the update, the smooth
    // motion (at 100 steps a second the fraction is 1), the deferred deletion.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            if (onStep)
                onStep(app.updateCount);
            app.DispatchPendingMessages();
            app.TryStepLogic();
            app.StepSmooth(1.0f);
            app.ProcessSafeDeleteList();
        }
    }
    // Steps until the condition holds (checked before each step); the steps taken, or -1.
    int StepUntil(const std::function<bool()>& done, int maxSteps)
    {
        for (int i = 0; i < maxSteps; ++i)
        {
            if (done())
                return i;
            Step();
        }
        return done() ? maxSteps : -1;
    }
    // Past the start countdown: the tank is on the field.
    void WaitForTank()
    {
        StepUntil([this] { return !HasBattle() || Battle().readyCountdown == 0; }, 1000);
    }

    // [Input] Screen coordinates, through the headless window system.
    void MoveMouse(int x, int y)
    {
        mouseX = x;
        mouseY = y;
        windows->Post(Vexo::MessageKind::MouseMove, 0, x, y);
        app.DispatchPendingMessages();
    }
    void HoldLeft() { Post(Vexo::MessageKind::LeftDown); }
    void ReleaseLeft() { Post(Vexo::MessageKind::LeftUp); }
    void ClickLeft()
    {
        HoldLeft();
        ReleaseLeft();
    }
    // A press and release on the middle of the widget; widgets the click closed are deleted.
    void ClickOn(const Vexo::Widget* widget)
    {
        const Vexo::Rect r = widget->GetHitRect();
        MoveMouse(r.x + r.width / 2, r.y + r.height / 2);
        ClickLeft();
        app.ProcessSafeDeleteList();
    }
    void ClickRight()
    {
        Post(Vexo::MessageKind::RightDown);
        Post(Vexo::MessageKind::RightUp);
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            windows->Post(Vexo::MessageKind::Char, static_cast<unsigned char>(c));
        app.DispatchPendingMessages();
    }
    void PressKey(int key)
    {
        windows->Post(Vexo::MessageKind::KeyDown, key);
        windows->Post(Vexo::MessageKind::KeyUp, key);
        app.DispatchPendingMessages();
    }
    // The mouse leaves the window (as the heartbeat reports it).
    void LeaveWindow()
    {
        manager->MouseLeftWindow(-10, -10);
        app.mouseInWindow = false;
    }
    // Aims at a world point: the mouse in screen coordinates is (x + 320, y).
    void AimAt(double worldX, double worldY) { MoveMouse(int(worldX) + 320, int(worldY)); }

    uint64_t Hash() { return BattleStateHash(Battle()); }

    // A clean slate for the next battle: no battle, no dialog, default settings, a new player
    // (no campaign, hints on), a cleared run, the sound log cleared, and both random
    // generators seeded. (A recorded run keeps direct
    // calls such as starting a battle in updates without input, so that playback applies the
    // same input on the same side of them.)
    void Reset(uint32_t seed)
    {
        for (int id : {3, 7, 21, 27, 31, 32, 40, 44, 58, 59})
            app.CloseDialog(id);
        app.EndBattle();
        app.CloseMainMenu();
        app.CloseMissionMap();
        app.CloseUpgradeScreen();
        app.ProcessSafeDeleteList();
        app.particleLevel = 1.0;
        // The player as new: no saved campaign, hints on; the run cleared.
        if (IronBarrage::PlayerProfile* profile = app.CurrentProfile())
        {
            IronBarrage::PlayerProfile fresh;
            fresh.name = profile->name;
            *profile = fresh;
        }
        app.ResetRun();
        app.missionIndex = 0;
        app.survivalMode = false;
        sounds->plays.clear();
        onStep = nullptr;
        app.gameRandom.Seed(seed);
        app.random->Seed(seed);
    }

    ScreenTest::SoundLog* sounds = nullptr;
    GameTest::GameAppRig rig;
    GameTest::TestGameApp& app;
    Vexo::WidgetManager* manager = nullptr;
    Vexo::HeadlessWindowSystem* windows = nullptr;
    int mouseX = 320;
    int mouseY = 240;
    // Called before each step with the update count (scripted players).
    std::function<void(int)> onStep;

private:
    Vexo::HeadlessWindowSystem* GetWindows() { return rig.parts.windows; }
    void Post(Vexo::MessageKind kind)
    {
        windows->Post(kind, 0, mouseX, mouseY);
        app.DispatchPendingMessages();
    }
    Battlefield& Begin()
    {
        app.ProcessSafeDeleteList();
        // The mouse moves over the new battle: it runs.
        MoveMouse(mouseX + 1, mouseY);
        return Battle();
    }
};

// Draws the whole screen as the main loop does (every widget over the battle) and presents it
// to the headless display; the presented picture, 640 x 480 AARRGGBB.
inline const std::vector<uint32_t>& PresentFrame(BattleRig& rig)
{
    rig.Battle().MarkDirty();
    rig.app.DrawChanges();
    return rig.windows->lastFrame;
}

// A gtest suite whose tests share one loaded application.
class BattleSuite : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        if (GameContentGenerated())
        {
            startFolder = std::filesystem::current_path();
            shared = new BattleRig();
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
    static BattleRig& Rig() { return *shared; }

private:
    static inline BattleRig* shared = nullptr;
    static inline std::filesystem::path startFolder;
};

} // namespace BattleTest
