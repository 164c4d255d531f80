// The mix runs on the audio thread, where nothing may allocate: count allocations made while a
// warmed-up mix of effects, a module and a stream renders.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "SoundTestUtil.h"
#include "TestModule.h"
#include "framework/platform/audio/headless/HeadlessAudioOutput.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/OpenMptMusicInterface.h"

namespace
{
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// operator new above takes its memory from malloc, so free is the matching release; GCC's
// optimiser does not see the replacement and would warn where it inlines a delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(MixAllocation, WarmMixAllocatesNothing)
{
    using namespace Vexo;
    SoundTest::TempDir dir;
    dir.Write("boom.wav", SoundTest::MakeWav(SoundTest::Sine(300.0, 22050, 2205), 2, 22050));
    dir.Write("song.mod", SoundTest::MakeTestModule());
    dir.Write("theme.ogg", SoundTest::ReadFile(VEXO_TEST_DATA_DIR "/sound/tone.ogg"));

    auto output = std::make_shared<HeadlessAudioOutput>();
    MixerSoundManager sounds(output, dir.Path("cache/"));
    OpenMptMusicInterface music(output);
    ASSERT_TRUE(sounds.LoadSound(1, dir.Path("boom")));
    ASSERT_TRUE(music.LoadMusic(1, dir.Path("song.mod")));
    ASSERT_TRUE(music.LoadMusic(2, dir.Path("theme.ogg")));
    for (int i = 0; i < SoundManager::kMaxChannels; ++i)
    {
        SoundInstance* instance = sounds.GetSoundInstance(1);
        instance->AdjustPitch(i * 0.3);
        instance->Play(i % 2 == 0, false);
    }
    music.PlayMusic(1, 1, false);
    music.PlayMusic(2, 0, false);

    std::vector<float> block(2 * 1024);
    output->Pull(block.data(), 1024); // the decoders set up their state on first use
    counting = true;
    for (int i = 0; i < 40; ++i)
        output->Pull(block.data(), 1024);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}
