// One update step of a busy survival battle on the generated content (build/game, or
// $IRONBARRAGE_GAME_DIR): the whole application step (every widget's Update, the battle's
// update in its order, the smooth scrolling, the sound cool-downs, the deferred deletion), with
// the battle kept full: 40 craft in the sky, the tank at spread 4 and rapid fire 3 firing
// without a break and a steady rain of hits, explosions and particles. The sound effects go
// through the real mixer to a headless output. One iteration is one update, so the time columns
// read as microseconds per update; the reference is the step itself, 10 ms of game time
// (step_us). objects is the mean number of objects in the battle's lists and particles during
// the measurement.
//
// BM_BattleUpdate_Quiet is the same battle with an empty sky (the fixed cost of a step).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench_battle_app.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"

namespace
{

using BenchGame::BattleBenchApp;
using BenchGame::GameFolder;

constexpr double kStepMicroseconds = 10000.0; // one update is 10 ms of game time
constexpr int kCraftInTheSky = 40;

// The loaded game with a survival battle under a tank that never runs out of lives.
struct BattleBench
{
    explicit BattleBench(bool busy)
    {
        char pattern[] = "/tmp/vexo_bench_battle_XXXXXX";
        const char* made = mkdtemp(pattern);
        scratch = made ? std::string(made) + "/" : std::string("/tmp/");
        start = std::filesystem::current_path();
        app = std::make_unique<BattleBenchApp>(parts, scratch);
        StartWithoutTitle(*app, 7);
        manager = app->widgetManager.get();
        manager->MouseMove(320, 200);
        app->StartNewGame(true);
        manager->MouseMove(321, 200);
        battle = app->battle.get();
        app->lives = 1000000;
        if (busy)
        {
            app->upgradeLevels[IronBarrage::LEVEL_SPREAD] = 4;
            app->upgradeLevels[IronBarrage::LEVEL_RAPID_FIRE] = 3;
            app->upgradeLevels[IronBarrage::LEVEL_GUN_POWER] = 1;
            manager->MouseDown(321, 200, 1);
        }
        this->busy = busy;
        for (int i = 0; i < 1500; ++i) // the start countdown, then a full sky
            Step();
    }
    ~BattleBench()
    {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
        std::filesystem::current_path(start, ignored);
    }

    void Step()
    {
        if (!battle)
            return;
        if (busy)
        {
            // The cursor sweeps over the sky; the sky is kept full while the tank is there (a
            // full sky would hold the next tank back); the shield holds.
            const int x = 320 + int(std::sin(app->updateCount * 0.02) * 200.0);
            manager->MouseMove(x, 180);
            if (battle->readyCountdown == 0)
                for (int i = battle->craft.Count(); i < kCraftInTheSky; ++i)
                    battle->SpawnCraft(i % 2 ? 7 : 1);
            battle->ShieldCount() = 3;
        }
        else
        {
            battle->craft.Clear();
            battle->CancelWaves();
        }
        app->StepLogic();
        app->StepSmooth(1.0f);
        app->ProcessSafeDeleteList();
    }

    int Objects() const
    {
        const IronBarrage::Battlefield& b = *battle;
        return b.bullets.Count() + b.craft.Count() + b.explosions.Count() + b.targets.Count() +
               b.craters.Count() + b.scoreTexts.Count() + b.trackMarks.Count() + b.casings.Count() +
               b.muzzleFlashes.Count() + b.sparks.Count() + b.banners.Count() + b.groundPuffs.Count() +
               b.particles.Count();
    }

    std::string scratch;
    std::filesystem::path start;
    Vexo::HeadlessParts parts;
    std::unique_ptr<BattleBenchApp> app;
    Vexo::WidgetManager* manager = nullptr;
    IronBarrage::Battlefield* battle = nullptr;
    bool busy = false;
};

void RunBattle(benchmark::State& state, bool busy)
{
    if (!std::filesystem::is_directory(GameFolder() + "images"))
    {
        state.SkipWithError("the game folder is not generated");
        return;
    }
    // One battle per kind for the whole run (the benchmark library calls this more than once).
    static std::unique_ptr<BattleBench> benches[2];
    std::unique_ptr<BattleBench>& made = benches[busy ? 1 : 0];
    if (!made)
        made = std::make_unique<BattleBench>(busy);
    BattleBench& bench = *made;
    if (!bench.battle || bench.battle->paused)
    {
        state.SkipWithError("the survival battle did not start");
        return;
    }
    double objects = 0.0;
    int64_t steps = 0;
    for (auto _ : state)
    {
        bench.Step();
        objects += bench.Objects();
        ++steps;
    }
    state.counters["objects"] = steps ? objects / double(steps) : 0.0;
    // One iteration is one update: the time columns are microseconds per update, beside the
    // 10 ms step they must fit in.
    state.counters["step_us"] = kStepMicroseconds;
}

void BM_BattleUpdate_Busy(benchmark::State& state)
{
    RunBattle(state, true);
}

void BM_BattleUpdate_Quiet(benchmark::State& state)
{
    RunBattle(state, false);
}

} // namespace

BENCHMARK(BM_BattleUpdate_Busy)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_BattleUpdate_Quiet)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
