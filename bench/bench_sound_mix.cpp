// The audio mix: one second of 32 effect voices, each pitched and panned, plus a tracker module,
// rendered through the headless output. The "realtime" counter is the share of one core the mix
// needs (target: under 0.03). memcpy of the same second of output is the reference beside it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "framework/platform/audio/headless/HeadlessAudioOutput.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/OpenMptMusicInterface.h"
#include "tests/sound/SoundTestUtil.h"
#include "tests/sound/TestModule.h"

namespace
{

constexpr int kBlockFrames = 1024; // what one SDL callback asks for

void BM_MixOneSecond(benchmark::State& state)
{
    using namespace Vexo;
    SoundTest::TempDir dir;
    dir.Write("boom.wav", SoundTest::MakeWav(SoundTest::Sine(300.0, 22050, 22050), 1, 22050));
    dir.Write("song.mod", SoundTest::MakeTestModule());

    auto output = std::make_shared<HeadlessAudioOutput>();
    MixerSoundManager sounds(output, dir.Path("cache/"));
    OpenMptMusicInterface music(output);
    if (!sounds.LoadSound(1, dir.Path("boom")) || !music.LoadMusic(1, dir.Path("song.mod")))
    {
        state.SkipWithError("fixtures did not load");
        return;
    }
    for (int i = 0; i < SoundManager::kMaxChannels; ++i)
    {
        SoundInstance* instance = sounds.GetSoundInstance(1);
        instance->SetPan(i * 600 - 9000);
        instance->AdjustPitch((i % 13) - 6 + 0.37);
        instance->Play(true, false);
    }
    music.PlayMusic(1, 1, false);

    std::vector<float> block(2 * kBlockFrames);
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int done = 0; done < kAudioSampleRate; done += kBlockFrames)
            output->Pull(block.data(), kBlockFrames);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["realtime"] = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

void BM_CopyOneSecondReference(benchmark::State& state)
{
    std::vector<float> from(2 * Vexo::kAudioSampleRate, 0.25f);
    std::vector<float> to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(float));
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_CopyOneSecondReference)->Unit(benchmark::kMillisecond);

} // namespace
