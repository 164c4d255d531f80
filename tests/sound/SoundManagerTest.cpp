// The sound manager on the headless output: levels, pan, pitch, looping, channels and refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SoundTestUtil.h"
#include "framework/platform/audio/headless/HeadlessAudioOutput.h"
#include "framework/sound/MixerSoundInstance.h"
#include "framework/sound/MixerSoundManager.h"

using namespace Vexo;
using namespace SoundTest;

namespace
{

// Each test gets a new manager whose cache sits under its own scratch folder.
class SoundManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { manager = std::make_unique<MixerSoundManager>(output, dir.Path("cache/")); }

    // Writes `wav` as "<dir>/name.wav" and loads it into slot `id`.
    void Load(int id, const std::string& name, const std::vector<uint8_t>& wav)
    {
        dir.Write(name + ".wav", wav);
        // A failed ASSERT here returns only from Load; the test carries on with an empty slot.
        ASSERT_TRUE(manager->LoadSound(id, dir.Path(name)));
    }

    MixerSoundInstance* Start(int id, bool looping, bool autoRelease = false)
    {
        // The cast relies on the manager handing out MixerSoundInstance objects; a null result
        // (empty slot or no free channel) is returned without calling Play.
        auto* instance = static_cast<MixerSoundInstance*>(manager->GetSoundInstance(id));
        if (instance != nullptr)
            instance->Play(looping, autoRelease);
        return instance;
    }

    TempDir dir;
    std::shared_ptr<HeadlessAudioOutput> output = std::make_shared<HeadlessAudioOutput>();
    std::unique_ptr<MixerSoundManager> manager;
};

} // namespace

TEST_F(SoundManagerTest, LevelFollowsVolumesAndPan)
{
    // 16384 / 32768 = 0.5 on both channels before any attenuation.
    Load(1, "half", MakeWav(Constant(16384, 4410))); // a steady 0.5
    // `hundredths` is the combined attenuation. Master, base and instance volumes multiply: 0.5 *
    // 0.5 gives -1138, the same as a volume of 0.25 in VolumeConversion. Base pan and instance pan
    // add: 1000 + 1000 = 2000 cuts the left side to 0.1.
    const struct
    {
        double master, base, volume;
        int basePan, pan;
        int hundredths;
        double left, right; // side attenuation from the pan
    } cases[] = {
        {1.0, 1.0, 1.0, 0, 0, 0, 1.0, 1.0},       {1.0, 1.0, 0.5, 0, 0, -605, 1.0, 1.0},
        {0.5, 0.5, 1.0, 0, 0, -1138, 1.0, 1.0},   {1.0, 1.0, 0.0, 0, 0, -10000, 1.0, 1.0},
        {1.0, 1.0, 1.0, 1000, 1000, 0, 0.1, 1.0}, {1.0, 1.0, 1.0, 0, -10000, 0, 1.0, 0.0},
    };
    for (const auto& c : cases)
    {
        manager->SetVolume(c.master);
        ASSERT_TRUE(manager->SetBaseVolume(1, c.base));
        ASSERT_TRUE(manager->SetBasePan(1, c.basePan));
        MixerSoundInstance* instance = Start(1, true);
        ASSERT_NE(instance, nullptr);
        instance->SetVolume(c.volume);
        instance->SetPan(c.pan);
        const std::vector<float> heard = output->Pull(1024);
        // The gain is 10^(h/2000), and -10000 or lower means silence; for example -605 gives about
        // 0.498, so the 0.5 tone is heard at about 0.249.
        const double gain = c.hundredths <= -10000 ? 0.0 : std::pow(10.0, c.hundredths / 2000.0);
        // Past the short glide of the level change.
        EXPECT_NEAR(Rms(heard, 0, 256), 0.5 * gain * c.left, 1e-3) << c.hundredths << " pan " << c.pan;
        EXPECT_NEAR(Rms(heard, 1, 256), 0.5 * gain * c.right, 1e-3) << c.hundredths << " pan " << c.pan;
        // Releasing the instance frees its channel before the next case starts one.
        instance->Release();
    }
}

TEST_F(SoundManagerTest, MasterVolumeReachesPlayingInstances)
{
    Load(1, "half", MakeWav(Constant(16384, 4410)));
    Start(1, true);
    manager->SetVolume(0.5);
    // A master change reaches an instance that is already playing; 0.5 is -605 hundredths.
    EXPECT_NEAR(Rms(output->Pull(512), 0, 128), 0.5 * std::pow(10.0, -605 / 2000.0), 1e-3);
    // System volume scales the output again on top of the master volume, so the expected level
    // halves to 0.25 times the same gain.
    manager->SetSystemVolume(0.5);
    EXPECT_NEAR(manager->GetSystemVolume(), 0.5, 1e-4);
    EXPECT_NEAR(Rms(output->Pull(512), 0), 0.25 * std::pow(10.0, -605 / 2000.0), 1e-3);
}

TEST_F(SoundManagerTest, PitchResamples)
{
    // Slot 2 is stored at 22050 Hz but must still sound at 441 Hz, so its playback is resampled to
    // the 44100 Hz output.
    Load(1, "tone", MakeWav(Sine(441.0, 44100, 44100)));
    Load(2, "lowrate", MakeWav(Sine(441.0, 22050, 22050), 1, 22050));
    const struct
    {
        int id;
        double semitones;
        double hertz;
    } cases[] = {{1, 0.0, 441.0}, {1, 12.0, 882.0}, {1, -12.0, 220.5}, {2, 0.0, 441.0}, {2, 7.0, 660.7}};
    for (const auto& c : cases)
    {
        MixerSoundInstance* instance = Start(c.id, true);
        ASSERT_NE(instance, nullptr);
        instance->AdjustPitch(c.semitones);
        // Frequency counts rising zero crossings over 22050 output frames, with a 1% tolerance.
        EXPECT_NEAR(Frequency(output->Pull(22050), 0, 44100), c.hertz, c.hertz * 0.01) << c.semitones;
        instance->Release();
    }

    MixerSoundInstance* instance = Start(1, true);
    const struct
    {
        double semitones;
        int hertz;
    } limits[] = {{-200.0, 100}, {200.0, 100000}, {12.0, 88200}, {std::nan(""), 44100}};
    for (const auto& l : limits)
    {
        instance->AdjustPitch(l.semitones);
        EXPECT_NEAR(instance->GetFrequency(), l.hertz, 1) << l.semitones;
    }
}

TEST_F(SoundManagerTest, LoopsWithoutAClick)
{
    // A steady level looped at an odd rate: any gap or dip at the loop point shows.
    Load(1, "steady", MakeWav(Constant(16384, 37)));
    // A 37-frame loop stepped by a non-integer ratio crosses the loop point at fractional
    // positions many times within 4096 frames.
    MixerSoundInstance* instance = Start(1, true);
    instance->AdjustPitch(5.3);
    const std::vector<float> heard = output->Pull(4096);
    // Every interleaved value, on both channels, must stay at 0.5.
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_NEAR(heard[i], 0.5f, 1e-4) << "sample " << i;
    EXPECT_TRUE(instance->IsPlaying());
}

TEST_F(SoundManagerTest, OncePlaysToTheEndThenReleasesItself)
{
    Load(1, "short", MakeWav(Constant(16384, 100)));
    MixerSoundInstance* instance = Start(1, false, true);
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_FALSE(instance->IsReleased());
    const std::vector<float> heard = output->Pull(200);
    // The sound is 100 frames long, so frame 99 still sounds and frame 101 is silent.
    EXPECT_NEAR(heard[2 * 99], 0.5f, 1e-4);
    EXPECT_EQ(heard[2 * 101], 0.0f);
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_TRUE(instance->IsReleased());

    // Without auto-release a finished instance stays for another play, from the start.
    instance = Start(1, false, false);
    output->Pull(200);
    EXPECT_FALSE(instance->IsReleased());
    instance->Play(false, false);
    EXPECT_NEAR(output->Pull(10)[0], 0.5f, 1e-4);
}

TEST_F(SoundManagerTest, ThirtyThirdSoundWaitsForAFreeChannel)
{
    Load(1, "long", MakeWav(Constant(1000, 44100)));
    Load(2, "short", MakeWav(Constant(1000, 100)));
    // The short sound holds one channel, and the loop fills every other channel with the long one.
    Start(2, false, true);
    for (int i = 1; i < SoundManager::kMaxChannels; ++i)
        ASSERT_NE(Start(1, false, true), nullptr) << i;
    // With all kMaxChannels channels busy, no instance is handed out.
    EXPECT_EQ(manager->GetSoundInstance(1), nullptr);
    // 256 frames outlast the 100-frame sound; its auto-release frees a channel for exactly one
    // more start.
    output->Pull(256); // the short sound finishes
    EXPECT_NE(Start(1, false, true), nullptr);
    EXPECT_EQ(manager->GetSoundInstance(1), nullptr);

    // StopAllSounds keeps auto-release: stopped instances free their channels.
    manager->StopAllSounds();
    EXPECT_NE(manager->GetSoundInstance(1), nullptr);
    // This also clears the instance fetched just above but never played, leaving no active voices.
    manager->ReleaseChannels();
    EXPECT_EQ(manager->Mixer()->ActiveVoices(), 0);
}

TEST_F(SoundManagerTest, RefusesIdsOutsideTheSlots)
{
    dir.Write("ok.wav", MakeWav(Constant(1, 10)));
    // Slots run from 0 to 255: 255 is accepted, while -1, 256 and 1000 are refused by every call,
    // and ReleaseSound just returns.
    for (int id : {-1, 256, 1000})
    {
        EXPECT_FALSE(manager->LoadSound(id, dir.Path("ok"))) << id;
        EXPECT_FALSE(manager->SetBaseVolume(id, 0.5)) << id;
        EXPECT_FALSE(manager->SetBasePan(id, 100)) << id;
        EXPECT_EQ(manager->GetSoundInstance(id), nullptr) << id;
        manager->ReleaseSound(id);
    }
    EXPECT_TRUE(manager->LoadSound(255, dir.Path("ok")));
    EXPECT_NE(manager->GetSoundInstance(255), nullptr);
    EXPECT_EQ(manager->GetSoundInstance(254), nullptr) << "empty slot";
    // A base path with no file under any extension fails to load.
    EXPECT_FALSE(manager->LoadSound(3, dir.Path("missing")));
}

TEST_F(SoundManagerTest, ReleasedSoundKeepsPlayingInstances)
{
    Load(1, "half", MakeWav(Constant(16384, 4410)));
    Start(1, true);
    // Emptying the slot doesn't stop the instance already playing, which keeps sounding at 0.5.
    manager->ReleaseSound(1);
    EXPECT_NEAR(output->Pull(64)[0], 0.5f, 1e-4);
    EXPECT_EQ(manager->GetSoundInstance(1), nullptr);
}

TEST(SoundManagerWithoutDevice, StaysUninitialised)
{
    TempDir dir;
    dir.Write("ok.wav", MakeWav(Constant(1, 10)));
    // A null output leaves the manager uninitialised; loads and instance requests fail, and volume
    // or stop calls do nothing.
    MixerSoundManager manager(nullptr, dir.Path("cache/"));
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_FALSE(manager.LoadSound(1, dir.Path("ok")));
    EXPECT_EQ(manager.GetSoundInstance(1), nullptr);
    manager.SetVolume(0.3);
    manager.StopAllSounds();

    // Under the tests' SDL_AUDIODRIVER=dummy the shared output is absent too.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && std::string(driver) == "dummy")
    {
        // The default constructor uses the shared output, which the dummy driver doesn't provide.
        EXPECT_FALSE(MixerSoundManager().IsInitialized());
    }
}
