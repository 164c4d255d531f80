// The idle main menu through the real SDL back end (SDL's dummy video driver unless another is
// chosen): the game's start-up on the generated content, loading run to its end, the title
// dropped and the main menu shown for a player, then N seconds (20) of the main loop as it runs in
// the program (messages, update steps at 100 per second, drawing, presenting, sleeping).
// Counter core_share: the process's CPU time over the wall time, the share of one core the idle
// menu costs (the loading and music threads are idle by then; the mixer has no device here).
// presents: frames shown per second. The reference redraws and presents the whole frame after
// every update step, as a screen that changes all over does. FullScreen is the idle menu in full
// screen at the desktop's size, its picture scaled to fit.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "framework/graphics/DDInterface.h"
#include "framework/platform/Platform.h"
#include "framework/platform/audio/headless/HeadlessAudioOutput.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/OpenMptMusicInterface.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"

namespace
{

std::string IdleGameFolder()
{
    const char* chosen = std::getenv("IRONBARRAGE_GAME_DIR");
    return std::string(chosen && *chosen ? chosen : VEXO_GAME_DIR) + "/";
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class IdleMenuApp final : public IronBarrage::GameApp
{
public:
    explicit IdleMenuApp(const std::string& scratch)
        : GameApp(Vexo::CreatePlatform("sdl")), output(std::make_shared<Vexo::HeadlessAudioOutput>())
    {
        singleInstanceCheck = false;
        debugOutput = false;
        SetSettingsFile(scratch + "settings.ini");
        userDataFolder = scratch + "userdata/";
        soundManager = std::make_unique<Vexo::MixerSoundManager>(output, scratch + "cache/");
    }
    bool ChooseWorkingDirectory(const std::string&) override { return chdir(IdleGameFolder().c_str()) == 0; }
    std::unique_ptr<Vexo::MusicInterface> CreateMusicPlayer(Vexo::WindowId) override
    {
        return std::make_unique<Vexo::OpenMptMusicInterface>(output);
    }

private:
    std::shared_ptr<Vexo::HeadlessAudioOutput> output;
};

// In front of everything, draws nothing and marks the whole screen for redrawing after each step.
class FullRedraw final : public Vexo::Widget
{
public:
    FullRedraw() { Resize(0, 0, 640, 480); }
    void Update() override
    {
        Vexo::Widget::Update();
        if (manager)
            manager->MarkEverythingDirty();
    }
    void Draw(Vexo::Graphics*) override {}
};

void RunIdleMenu(benchmark::State& state, bool fullRedraw, bool fullScreen = false)
{
    if (!std::filesystem::is_directory(IdleGameFolder() + "images"))
    {
        state.SkipWithError("the game folder is not generated");
        return;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char pattern[] = "/tmp/vexo_bench_idle_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
    {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string scratch = std::string(made) + "/";
    if (fullScreen)
    {
        // Full screen at the desktop's size: the picture is scaled to fit it.
        std::ofstream settings(scratch + "settings.ini");
        settings << "ScreenMode = int:1\n";
    }
    const std::string oldFolder = std::filesystem::current_path().string();
    {
        IdleMenuApp app(scratch);
        app.Init();
        app.BeginLoading();
        while (!app.loadingCompleted)
            std::this_thread::yield();
        app.TryStepLogic();
        if (Vexo::Widget* title = app.titleScreen.Widget())
        {
            app.widgetManager->RemoveWidget(title);
            app.titleScreen = nullptr;
            delete title;
        }
        IronBarrage::PlayerProfile profile;
        profile.name = "Bench";
        app.profiles.push_back(profile);
        app.currentUser = 0;
        app.ShowMainMenu();
        FullRedraw redraw;
        if (fullRedraw)
            app.widgetManager->AddWidget(&redraw);
        app.running = true;
        app.ResetTimingBacklog(false);
        // The menu's glow flickers at random (a whole frame each step while it does); the same
        // seed gives every run the same flickers, so runs compare.
        app.gameRandom.Seed(1);

        const auto seconds = std::chrono::seconds(state.range(0));
        double cpu = 0.0;
        double wall = 0.0;
        int presents = 0;
        for (auto _ : state)
        {
            const int presentsBefore = app.GetDisplay()->GetPresentCount();
            const double cpuStart = ProcessCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            while (std::chrono::steady_clock::now() - start < seconds)
            {
                app.DispatchPendingMessages();
                app.RunTimingPass(true);
            }
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            cpu += ProcessCpuSeconds() - cpuStart;
            presents += app.GetDisplay()->GetPresentCount() - presentsBefore;
        }
        state.counters["core_share"] = wall > 0.0 ? cpu / wall : 0.0;
        state.counters["presents_per_s"] = wall > 0.0 ? presents / wall : 0.0;
        if (fullRedraw)
            app.widgetManager->RemoveWidget(&redraw);
        app.running = false;
        app.Shutdown();
    }
    std::filesystem::current_path(oldFolder);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

void BM_IdleMainMenu_Vexo(benchmark::State& state)
{
    RunIdleMenu(state, false);
}

void BM_IdleMainMenu_FullRedraw(benchmark::State& state)
{
    RunIdleMenu(state, true);
}

void BM_IdleMainMenu_FullScreen(benchmark::State& state)
{
    RunIdleMenu(state, false, true);
}

} // namespace

BENCHMARK(BM_IdleMainMenu_Vexo)->Arg(20)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleMainMenu_FullRedraw)->Arg(20)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleMainMenu_FullScreen)->Arg(20)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
