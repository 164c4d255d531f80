// Drawing the worst battle frame: the whole screen of a mission battle on the generated content
// (every widget: the battle, the status bar, its button), in the night landscape (the one with
// the moon), with a boss in the sky and its health bar, 100 objects (40 craft, 60 bullets), 500
// particles, ten large explosions, craters, score texts and scenery in all four planes. The
// "Flashes" frame adds a nuke's cloud, its red tint of the landscape and its flash, the boss
// warning's red pulse, stripes and intel text, and a banner's letters flying in. One iteration is
// one frame; the state stays as built, so every frame draws the same picture.
//
// Software: through the software blitter into the screen's surface (the path the hardware test
// chooses on a machine whose renderer draws in software). Accelerated: through the accelerated
// path (textured triangles through SDL's renderer, here SDL's software renderer into an
// off-screen target, as there is no graphics card); its drawing happens when the frame is
// presented, so it is measured with the present. "Presented" frames include the headless
// display's present (reading the frame back as the window's picture). The reference is the
// goal: 1.5 ms of CPU per frame in software.

#include <benchmark/benchmark.h>

#include "bench_battle_app.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleFonts.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battlefield.h"
#include "game/battle/craft/Propfighter.h"
#include "game/battle/craft/SmallCopter.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

using BenchGame::BattleBenchApp;
using BenchGame::GameFolder;

constexpr double kGoalMicroseconds = 1500.0;
constexpr int kNightMission = 5; // the marsh at night: the moon, the darkest tint
constexpr int kCraft = 40;
constexpr int kBullets = 60;
constexpr int kParticles = 500;
constexpr int kExplosions = 10;

// The boss's body: the big helicopter's picture, held still in the sky.
class StandInBoss final : public IronBarrage::EnemyCraft
{
public:
    StandInBoss(IronBarrage::Battlefield& battle, IronBarrage::SpriteSheet* picture)
        : IronBarrage::EnemyCraft(battle, 0)
    {
        sheet = picture;
        x = 60.0;
        y = 150.0;
        startingArmour = 1000.0;
        armour = 640.0;
    }
    void Update() override {}
    void UpdateSmooth(float) override {}
};

struct FrameBench
{
    FrameBench(bool accelerated, bool flashes) : withFlashes(flashes)
    {
        char pattern[] = "/tmp/vexo_bench_frame_XXXXXX";
        const char* made = mkdtemp(pattern);
        scratch = made ? std::string(made) + "/" : std::string("/tmp/");
        start = std::filesystem::current_path();
        app = std::make_unique<BattleBenchApp>(parts, scratch);
        StartWithoutTitle(*app, 11);
        manager = app->widgetManager.get();
        if (accelerated)
            app->SetAcceleration(true, true);
        if (app->IsAccelerated() != accelerated)
            return;
        manager->MouseMove(320, 200);
        app->survivalMode = false;
        app->missionIndex = kNightMission;
        app->ResetRun();
        app->missionIndex = kNightMission;
        app->StartMissionBattle();
        manager->MouseMove(321, 200);
        battle = app->battle.get();
        if (!battle)
            return;
        app->lives = 1000;
        for (int i = 0; i < 400 && battle->readyCountdown != 0; ++i)
            Step();
        Build();
    }
    ~FrameBench()
    {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
        std::filesystem::current_path(start, ignored);
    }

    void Step()
    {
        app->StepLogic();
        app->StepSmooth(1.0f);
        app->ProcessSafeDeleteList();
    }

    // The worst frame, built once.
    void Build()
    {
        IronBarrage::Battlefield& b = *battle;
        b.craft.Clear();
        b.CancelWaves();
        if (withFlashes)
            b.AddBanner(IronBarrage::kBannerFont, "GET READY", 240, 0);
        for (int i = 0; i < 30; ++i)
            Step(); // the banner's letters arrive
        b.craft.Clear();
        b.bullets.Clear();
        b.CancelWaves();
        bossPicture.Load("images\\hugecopter\\hugecopter", 1, 1);
        b.boss = new StandInBoss(b, &bossPicture);
        b.bossNotEngaged = false;
        for (int i = 0; i < kCraft; ++i)
        {
            IronBarrage::EnemyCraft* c =
                i % 2 ? static_cast<IronBarrage::EnemyCraft*>(new IronBarrage::Propfighter(b))
                      : new IronBarrage::SmallCopter(b);
            c->x = -300.0 + 15.0 * i;
            c->y = 80.0 + (i * 37) % 250;
        }
        for (int i = 0; i < kBullets; ++i)
        {
            auto* bullet = new IronBarrage::Bullet;
            bullet->x = -300.0 + 10.0 * i;
            bullet->y = 100.0 + (i * 53) % 300;
            bullet->enemy = i % 2 == 0;
            bullet->sheet = b.Sheet(bullet->enemy ? IronBarrage::IMAGE_BOMBFRAG : IronBarrage::IMAGE_BULLETS);
            b.bullets.Append(bullet);
        }
        for (int i = 0; i < kExplosions; ++i)
            b.AddExplosion(-280.0 + 60.0 * i, 120.0 + (i * 71) % 260, 160, 160, 0.0, 0.0);
        int frame = 0;
        for (auto walk = b.explosions.Walk(); IronBarrage::Explosion* e = walk.Next();)
            e->frame = 1.5 * frame++; // at every stage of their 20 frames
        b.AddCraters(-100.0, 2);
        b.AddCraters(150.0, 2);
        for (int i = 0; i < 5; ++i)
            b.ShowScoreText(std::to_string(500 * (i + 1)), -200.0 + 100.0 * i, 300.0,
                            Vexo::Color(255, 255, 255));
        const IronBarrage::AnimList& anims = app->animLists[size_t(b.BackgroundSet())];
        for (int plane = 0; plane < IronBarrage::kSceneryPlanes; ++plane)
            for (const IronBarrage::AnimDef& anim : anims)
                if (anim.plane == plane)
                {
                    b.scenery[size_t(plane)] = IronBarrage::SceneryObject{&anim, 100.0 + 120.0 * plane};
                    break;
                }
        b.particles.Clear();
        while (b.particles.Count() < kParticles)
            b.Emit(IronBarrage::kExplosionSparks, -250.0 + b.particles.Count(), 200.0, 0.0, 0.0, 50);
        for (int i = 0; i < 20; ++i)
            b.particles.Update(); // spread out
        if (withFlashes)
        {
            // A nuke's cloud, its red tint and flash, and the boss warning over it all.
            IronBarrage::CreateMushroomCloud(b);
            for (int i = 0; i < 100; ++i)
                for (auto walk = b.mushroomClouds.Walk(); IronBarrage::BattleObject* cloud = walk.Next();)
                    cloud->Update();
            b.bossWarning.reset(IronBarrage::CreateBossWarning(b));
            for (int i = 0; i < 150; ++i)
                b.bossWarning->Update(); // the second pulse, the intel typed
            b.nukeFlash = 120.0;
        }
        b.shake = 0;
        b.paused = true; // the frame stands still from here
    }

    int Objects() const
    {
        const IronBarrage::Battlefield& b = *battle;
        return b.bullets.Count() + b.craft.Count() + b.explosions.Count() + b.targets.Count() +
               b.craters.Count() + b.scoreTexts.Count() + b.banners.Count();
    }

    std::string scratch;
    std::filesystem::path start;
    Vexo::HeadlessParts parts;
    std::unique_ptr<BattleBenchApp> app;
    Vexo::WidgetManager* manager = nullptr;
    IronBarrage::Battlefield* battle = nullptr;
    IronBarrage::SpriteSheet bossPicture;
    bool withFlashes = false;
};

// What one iteration measures: drawing every widget of the screen, or drawing and presenting
// (the headless display reads the frame back as the window's picture).
enum class Measure
{
    Draw,
    DrawAndPresent,
};

void RunFrame(benchmark::State& state, bool accelerated, bool flashes, Measure measure)
{
    if (!std::filesystem::is_directory(GameFolder() + "images"))
    {
        state.SkipWithError("the game folder is not generated");
        return;
    }
    static std::unique_ptr<FrameBench> benches[2][2];
    std::unique_ptr<FrameBench>& made = benches[accelerated ? 1 : 0][flashes ? 1 : 0];
    if (!made)
        made = std::make_unique<FrameBench>(accelerated, flashes);
    FrameBench& bench = *made;
    if (!bench.battle || bench.app->IsAccelerated() != accelerated)
    {
        state.SkipWithError(accelerated ? "the accelerated path is not available"
                                        : "the battle did not start");
        return;
    }
    for (auto _ : state)
    {
        bench.battle->MarkDirty();
        if (measure == Measure::DrawAndPresent)
            bench.app->DrawChanges();
        else
        {
            std::lock_guard<std::recursive_mutex> lock(bench.app->DisplayLock());
            bench.manager->DrawChangedWidgets();
        }
    }
    state.counters["objects"] = bench.Objects();
    state.counters["particles"] = bench.battle->particles.Count();
    state.counters["goal_us"] = kGoalMicroseconds;
}

// The worst frame of a fight: a boss, 100 objects, 500 particles, explosions.
void BM_BattleFrame_Software(benchmark::State& state)
{
    RunFrame(state, false, false, Measure::Draw);
}

void BM_BattleFrame_SoftwarePresented(benchmark::State& state)
{
    RunFrame(state, false, false, Measure::DrawAndPresent);
}

void BM_BattleFrame_AcceleratedPresented(benchmark::State& state)
{
    RunFrame(state, true, false, Measure::DrawAndPresent);
}

// The same with the nuke's tint and flash, its cloud and the boss warning over everything.
void BM_BattleFrameFlashes_Software(benchmark::State& state)
{
    RunFrame(state, false, true, Measure::Draw);
}

void BM_BattleFrameFlashes_AcceleratedPresented(benchmark::State& state)
{
    RunFrame(state, true, true, Measure::DrawAndPresent);
}

} // namespace

BENCHMARK(BM_BattleFrame_Software)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BattleFrame_SoftwarePresented)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BattleFrame_AcceleratedPresented)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BattleFrameFlashes_Software)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BattleFrameFlashes_AcceleratedPresented)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
