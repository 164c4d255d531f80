// Loading order and the decoded "cached_" copies: written after decoding, used while fresh,
// rebuilt when the source changes, and never a reason for a load to fail.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "SoundTestUtil.h"
#include "framework/platform/audio/headless/HeadlessAudioOutput.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/WavReader.h"

using namespace Vexo;
using namespace SoundTest;

namespace
{

// An AU file of a steady level (16-bit linear).
std::vector<uint8_t> SteadyAu(int16_t level, int frames)
{
    // Each frame becomes two bytes, high byte first, matching the 16-bit big-endian encoding 3;
    // for example 8192 (0x2000) gives 0x20 then 0x00, and plays back as 8192 / 32768 = 0.25.
    std::vector<uint8_t> data;
    for (int i = 0; i < frames; ++i)
    {
        // The cast to uint16_t comes before the shift so that a negative level's high byte is
        // taken from its two's-complement bits.
        data.push_back(static_cast<uint8_t>(static_cast<uint16_t>(level) >> 8));
        data.push_back(static_cast<uint8_t>(level));
    }
    return MakeAu(3, 44100, 1, data);
}

void SetModifiedTime(const std::string& path, time_t seconds)
{
    // Both the access time and the modification time get `seconds` with zero nanoseconds, so the
    // modification time the loader records is exactly `seconds` * 1e9 ns.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    // A failing ASSERT here returns only from this helper, not from the calling test.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// In-class initialisers run in declaration order, so `dir` and `output` exist before `manager`
// uses them, and `manager` exists before `cached` asks its cache for a path.
class SoundCacheTest : public ::testing::Test
{
protected:
    // The level heard from a fresh instance of slot 1.
    float Heard()
    {
        // Returns null when the slot is empty or no channel is free; the -1 sentinel then fails
        // every EXPECT_NEAR against 0.25 or 0.5.
        SoundInstance* instance = manager->GetSoundInstance(1);
        if (instance == nullptr)
            return -1.0f;
        // Plays once with auto-release; Release below frees the channel, so repeated calls never
        // run out of channels.
        instance->Play(false, true);
        const float level = output->Pull(8)[0];
        instance->Release();
        return level;
    }

    TempDir dir;
    std::shared_ptr<HeadlessAudioOutput> output = std::make_shared<HeadlessAudioOutput>();
    std::unique_ptr<MixerSoundManager> manager =
        std::make_unique<MixerSoundManager>(output, dir.Path("cache/"));
    std::string sound = dir.Path("snd/boom");
    // This is the copy's location for the extensionless base path; the loader tries the extensions
    // itself.
    std::string cached = manager->Cache().PathFor(sound);
};

} // namespace

// The cases show backslashes turned into slashes, "cached_" put before the file name and ".wav"
// after it, and leading "/" and ".." parts dropped, so "..\\..\\etc\\x" still lands under "/c/".
TEST(SoundCachePath, KeepsTheSoundsFoldersUnderTheRoot)
{
    const SoundCache cache("/c/");
    EXPECT_EQ(cache.PathFor("sounds\\bigexplode"), "/c/sounds/cached_bigexplode.wav");
    EXPECT_EQ(cache.PathFor("boom"), "/c/cached_boom.wav");
    EXPECT_EQ(cache.PathFor("/abs/sounds/x"), "/c/abs/sounds/cached_x.wav");
    EXPECT_EQ(cache.PathFor("..\\..\\etc\\x"), "/c/etc/cached_x.wav");
}

TEST_F(SoundCacheTest, DecodedSoundLeavesACopyThatIsUsedWhileFresh)
{
    dir.Write("snd/boom.au", SteadyAu(8192, 100));
    // A fixed time lets the recorded dependency be checked exactly, in nanoseconds: 1000000 s
    // becomes 1000000 * 1e9.
    SetModifiedTime(sound + ".au", 1000000);
    ASSERT_TRUE(manager->LoadSound(1, sound));
    EXPECT_NEAR(Heard(), 0.25f, 1e-4);

    // The copy records its source; replace its samples to see which file the next load reads.
    SampleBuffer copy;
    WavDependency source;
    // The callback captures the recorded source; returning true accepts it, so the samples are
    // read.
    ASSERT_TRUE(ReadWav(ReadFile(cached), copy,
                        [&](const WavDependency& d)
                        {
                            source = d;
                            return true;
                        }));
    EXPECT_EQ(source.name, sound + ".au");
    EXPECT_EQ(source.time, 1000000ull * 1000000000ull);
    // The copy is refilled with 16384 (0.5) while its dependency stays unchanged, so a load that
    // reads the copy is heard at 0.5 instead of the source's 0.25.
    copy.samples.assign(copy.samples.size(), 16384);
    const std::vector<uint8_t> replaced = WriteCachedWav(copy, source);
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the next load.
    std::ofstream(cached, std::ios::binary)
        .write(reinterpret_cast<const char*>(replaced.data()), static_cast<std::streamsize>(replaced.size()));

    ASSERT_TRUE(manager->LoadSound(1, sound));
    EXPECT_NEAR(Heard(), 0.5f, 1e-4) << "fresh copy used";

    // The source changes: the copy is stale, the source is decoded again and the copy rebuilt.
    SetModifiedTime(sound + ".au", 2000000);
    ASSERT_TRUE(manager->LoadSound(1, sound));
    EXPECT_NEAR(Heard(), 0.25f, 1e-4) << "stale copy ignored";
    ASSERT_TRUE(ReadWav(ReadFile(cached), copy,
                        [&](const WavDependency& d)
                        {
                            source = d;
                            return true;
                        }));
    EXPECT_EQ(source.time, 2000000ull * 1000000000ull);
}

TEST_F(SoundCacheTest, CopyWithoutItsSourceIsStale)
{
    dir.Write("snd/boom.au", SteadyAu(8192, 100));
    ASSERT_TRUE(manager->LoadSound(1, sound));
    // Once the source is gone its time can't be compared, and the load fails even though the copy
    // is still there.
    std::remove((sound + ".au").c_str());
    EXPECT_FALSE(manager->LoadSound(1, sound));
}

TEST_F(SoundCacheTest, OggIsDecodedAndCached)
{
    dir.Write("snd/boom.ogg", ReadFile(VEXO_TEST_DATA_DIR "/sound/tone.ogg"));
    ASSERT_TRUE(manager->LoadSound(1, sound));
    SampleBuffer copy;
    ASSERT_TRUE(ReadWav(ReadFile(cached), copy, nullptr));
    // The tone decodes to about 22050 frames; the 64-frame tolerance allows for decoder padding.
    EXPECT_NEAR(double(copy.Frames()), 22050.0, 64.0);
}

TEST_F(SoundCacheTest, WavComesBeforeOggAndAu)
{
    dir.Write("snd/boom.wav", MakeWav(Constant(16384, 100)));
    dir.Write("snd/boom.au", SteadyAu(8192, 100));
    ASSERT_TRUE(manager->LoadSound(1, sound));
    EXPECT_NEAR(Heard(), 0.5f, 1e-4);
    // ReadFile returns an empty vector for a missing file, so this checks that no copy was
    // written.
    EXPECT_TRUE(ReadFile(cached).empty()) << "plain WAV files are not copied";

    // A damaged WAV falls through to the next format.
    dir.Write("snd/boom.wav", {'R', 'I', 'F', 'F'});
    ASSERT_TRUE(manager->LoadSound(1, sound));
    EXPECT_NEAR(Heard(), 0.25f, 1e-4);
}

TEST_F(SoundCacheTest, UnwritableCacheIsNoError)
{
    // Because a regular file sits at "blocker", "blocker/" can't become a folder and writing the
    // copy fails.
    dir.Write("blocker", {1}); // a file where the cache folder would go
    MixerSoundManager blocked(output, dir.Path("blocker/"));
    dir.Write("snd/boom.au", SteadyAu(8192, 100));
    EXPECT_TRUE(blocked.LoadSound(1, sound));
    EXPECT_NE(blocked.GetSoundInstance(1), nullptr);
}

TEST_F(SoundCacheTest, DamagedFilesAreRefused)
{
    const std::vector<uint8_t> tone = ReadFile(VEXO_TEST_DATA_DIR "/sound/tone.ogg");
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"snd/boom.wav",
         []
         {
             // Dropping three bytes leaves the data chunk shorter than its declared length.
             auto f = MakeWav(Constant(1, 100));
             f.resize(f.size() - 3);
             return f;
         }()},
        {"snd/boom.au", {'.', 's', 'n', 'd', 0, 0, 0, 24}},
        {"snd/boom.ogg", std::vector<uint8_t>(tone.begin(), tone.begin() + 80)},
    };
    // Each case gets its own folder and manager, so no leftover file or copy lets the load
    // succeed.
    for (const auto& c : cases)
    {
        TempDir scratch;
        scratch.Write(c.name, c.bytes);
        MixerSoundManager fresh(output, scratch.Path("cache/"));
        EXPECT_FALSE(fresh.LoadSound(1, scratch.Path("snd/boom"))) << c.name;
    }
}
