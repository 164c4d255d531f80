// The game's start-up on the generated content (build/game, or $IRONBARRAGE_GAME_DIR): GameApp's
// Init (fonts, music, the title pictures, the first sound, the crosshairs, the content files) and
// the loading thread's work (146 pictures, 91 sounds), run here on one thread and timed by parts.
// Counters (milliseconds per start): images = picture decoding, sounds = sound decoding (cold:
// a fresh cache of decoded copies; warm: the copies from an earlier start), other = everything
// else in Init. peak_mb is the process's peak resident memory. The reference reads the bytes of
// every file the start-up opens, the floor of any loader.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/platform/FileSystem.h"
#include "framework/platform/audio/headless/HeadlessAudioOutput.h"
#include "framework/platform/headless/HeadlessPlatform.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/OpenMptMusicInterface.h"
#include "game/app/GameApp.h"

namespace
{

std::string GameFolder()
{
    const char* chosen = std::getenv("IRONBARRAGE_GAME_DIR");
    return std::string(chosen && *chosen ? chosen : VEXO_GAME_DIR) + "/";
}

double PeakResidentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

class BenchGameApp final : public IronBarrage::GameApp
{
public:
    BenchGameApp(Vexo::HeadlessParts& parts, const std::string& scratch, const std::string& cache)
        : GameApp(Vexo::CreateHeadlessPlatform(&parts)), output(std::make_shared<Vexo::HeadlessAudioOutput>())
    {
        singleInstanceCheck = false;
        debugOutput = false;
        SetSettingsFile(scratch + "settings.ini");
        userDataFolder = scratch + "userdata/";
        soundManager = std::make_unique<Vexo::MixerSoundManager>(output, cache);
    }
    bool ChooseWorkingDirectory(const std::string&) override { return chdir(GameFolder().c_str()) == 0; }
    std::unique_ptr<Vexo::MusicInterface> CreateMusicPlayer(Vexo::WindowId) override
    {
        return std::make_unique<Vexo::OpenMptMusicInterface>(output);
    }

private:
    std::shared_ptr<Vexo::HeadlessAudioOutput> output;
};

std::string MakeScratch()
{
    char pattern[] = "/tmp/vexo_bench_game_XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) + "/" : std::string();
}

void BM_GameStartToLoaded(benchmark::State& state)
{
    if (!std::filesystem::is_directory(GameFolder() + "images"))
    {
        state.SkipWithError("the game folder is not generated");
        return;
    }
    const bool warm = state.range(0) != 0;
    const std::string scratch = MakeScratch();
    const std::filesystem::path startFolder = std::filesystem::current_path();
    double images = 0, sounds = 0, other = 0, total = 0;
    int iteration = 0;
    for (auto _ : state)
    {
        // Cold starts decode every sound again; warm starts share the cache of the first one.
        const std::string cache = scratch + (warm ? "cache/" : "cache" + std::to_string(iteration++) + "/");
        Vexo::HeadlessParts parts;
        BenchGameApp app(parts, scratch, cache);
        const auto start = std::chrono::steady_clock::now();
        app.Init();
        app.LoadResources();
        const auto end = std::chrono::steady_clock::now();
        if (app.shutdown || app.loadingCurrent != 237)
        {
            state.SkipWithError("the start-up failed (content incomplete?)");
            break;
        }
        total += std::chrono::duration<double, std::milli>(end - start).count();
        const auto& t = app.loadTimes;
        images += double(t.initImages + t.threadImages);
        sounds += double(t.initSounds + t.threadSounds);
        other += double(t.initOther);
        app.Shutdown();
    }
    std::filesystem::current_path(startFolder);
    std::filesystem::remove_all(scratch);
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["total_ms"] = total / n;
    state.counters["images_ms"] = images / n;
    state.counters["sounds_ms"] = sounds / n;
    state.counters["other_ms"] = other / n;
    state.counters["peak_mb"] = PeakResidentMb();
}
BENCHMARK(BM_GameStartToLoaded)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"warm"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_GameReadContentBytes(benchmark::State& state)
{
    const std::string folder = GameFolder();
    std::vector<std::string> files;
    for (const char* sub : {"images", "sounds", "music", "Fonts", "data"})
        if (std::filesystem::is_directory(folder + sub))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + sub))
                if (entry.is_regular_file())
                    files.push_back(entry.path().string());
    if (files.empty())
    {
        state.SkipWithError("the game folder is not generated");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = 0;
        std::vector<uint8_t> data;
        for (const std::string& file : files)
        {
            Vexo::ReadWholeFile(file, data);
            bytes += data.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["mb"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GameReadContentBytes)->Unit(benchmark::kMillisecond);

} // namespace
