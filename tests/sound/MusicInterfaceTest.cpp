// Music on the headless output: loading by extension, start orders, fades and volumes.

#include <gtest/gtest.h>

#include <memory>

#include "SoundTestUtil.h"
#include "TestModule.h"
#include "framework/platform/audio/headless/HeadlessAudioOutput.h"
#include "framework/sound/OpenMptMusicInterface.h"

using namespace Vexo;
using namespace SoundTest;

namespace
{

// Song slots used by every test; 0 is a valid id and holds the stream.
constexpr int kModule = 1;
constexpr int kTheme = 0;

class MusicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The game asks for "Stormhull.mo3"; the module ships in an open format beside that name.
        dir.Write("music/Stormhull.mod", MakeTestModule());
        dir.Write("music/LoveTheme.ogg", ReadFile(VEXO_TEST_DATA_DIR "/sound/tone.ogg"));
        ASSERT_TRUE(music.LoadMusic(kModule, dir.Path("music/Stormhull.mo3")));
        ASSERT_TRUE(music.LoadMusic(kTheme, dir.Path("music/LoveTheme.ogg")));
    }

    // 2205 frames is a twentieth of a second at 44100; summing both channels' RMS gives a level
    // that reads near 0 in silence.
    double Level(int frames = 2205)
    {
        const std::vector<float> heard = output->Pull(frames);
        return Rms(heard, 0) + Rms(heard, 1);
    }

    // Each Update moves fades by one step, so the fade tests count steps rather than time.
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            music.Update();
    }

    TempDir dir;
    std::shared_ptr<HeadlessAudioOutput> output = std::make_shared<HeadlessAudioOutput>();
    OpenMptMusicInterface music{output};
};

} // namespace

TEST_F(MusicTest, LoadChoosesStreamOrModuleAndRefusesMissingFiles)
{
    // A module starts at order 0 once loaded, while a stream answers -1.
    EXPECT_EQ(music.GetSongOrder(kModule), 0);
    EXPECT_EQ(music.GetSongOrder(kTheme), -1) << "a stream has no orders";
    EXPECT_FALSE(music.LoadMusic(2, dir.Path("music/Nothing.mo3")));
    EXPECT_FALSE(music.LoadMusic(2, dir.Path("music/Nothing.ogg")));
    // A file holding only the start of a stream header, and 300 repeated bytes under a module
    // extension, both fail to load.
    dir.Write("music/junk.ogg", {'O', 'g', 'g', 'S', 0});
    EXPECT_FALSE(music.LoadMusic(2, dir.Path("music/junk.ogg")));
    dir.Write("music/junk.xm", std::vector<uint8_t>(300, 0x42));
    EXPECT_FALSE(music.LoadMusic(2, dir.Path("music/junk.xm")));
    EXPECT_FALSE(music.IsPlaying(2));

    // With no output nothing loads, not even a file that loaded above.
    OpenMptMusicInterface silent(nullptr);
    EXPECT_FALSE(silent.LoadMusic(kModule, dir.Path("music/Stormhull.mo3")));
}

TEST_F(MusicTest, ModuleStartsAtTheRequestedOrder)
{
    const struct
    {
        int order;
        bool audible;
    } cases[] = {{0, false}, {1, true}, {2, false}, {99, false}};
    // Of the module's orders, only order 1 begins with a sounding note.
    for (const auto& c : cases)
    {
        music.PlayMusic(kModule, c.order, false);
        EXPECT_TRUE(music.IsPlaying(kModule));
        if (c.audible)
            EXPECT_GT(Level(), 0.05) << c.order;
        else
            EXPECT_LT(Level(), 1e-4) << c.order;
        // The module has three orders, so a request for order 99 starts at and reports order 0.
        EXPECT_EQ(music.GetSongOrder(kModule), c.order < 3 ? c.order : 0);
    }

    // Stopped songs continue from where they were with -1.
    music.PlayMusic(kModule, 1, false);
    output->Pull(4410);
    music.StopMusic(kModule);
    EXPECT_FALSE(music.IsPlaying(kModule));
    EXPECT_LT(Level(), 1e-6);
    // An order of -1 resumes where StopMusic left off, and a rate of 1.0 reaches full volume
    // within a single Update.
    music.FadeIn(kModule, -1, 1.0, false);
    music.Update();
    EXPECT_EQ(music.GetSongOrder(kModule), 1);
    EXPECT_GT(Level(), 0.05);
}

TEST_F(MusicTest, NoLoopEndsTheSongLoopingWrapsAround)
{
    // From the last order, a second and a half passes the song's end: with the flag true the song
    // stops, and with false it wraps to order 0.
    music.PlayMusic(kModule, 2, true);
    output->Pull(44100 * 3 / 2);
    EXPECT_FALSE(music.IsPlaying(kModule));

    music.PlayMusic(kModule, 2, false);
    output->Pull(44100 * 3 / 2);
    EXPECT_TRUE(music.IsPlaying(kModule));
    EXPECT_EQ(music.GetSongOrder(kModule), 0);

    music.PlayMusic(kTheme, 0, true); // half a second of tone
    EXPECT_GT(Level(), 0.1);
    output->Pull(44100);
    EXPECT_FALSE(music.IsPlaying(kTheme));
    music.PlayMusic(kTheme, 0, false);
    output->Pull(44100);
    EXPECT_TRUE(music.IsPlaying(kTheme));
}

TEST_F(MusicTest, FadeOutStopsOnlyWhenAskedTo)
{
    // At 0.004 per Update, volume 1.0 reaches 0 in 250 steps: above zero after 249, exactly zero
    // at 250. stop decides whether the song then ends or keeps playing silently.
    for (bool stop : {true, false})
    {
        music.PlayMusic(kModule, 1, false);
        EXPECT_DOUBLE_EQ(music.GetSongVolume(kModule), 1.0);
        music.FadeOut(kModule, stop, 0.004);
        Steps(249);
        EXPECT_GT(music.GetSongVolume(kModule), 0.0);
        EXPECT_TRUE(music.IsPlaying(kModule));
        Steps(1);
        EXPECT_EQ(music.GetSongVolume(kModule), 0.0) << "silent after 250 steps";
        EXPECT_EQ(music.IsPlaying(kModule), !stop);
        EXPECT_LT(Level(), 1e-6);
    }
}

TEST_F(MusicTest, FadeOutOfASilentSongDoesNothingFadeOutAllFadesEverySong)
{
    // A fade from volume 0 is never started, so the song keeps playing even with stop set.
    music.PlayMusic(kModule, 1, false);
    music.SetSongVolume(kModule, 0.0);
    music.FadeOut(kModule, true, 0.004);
    Steps(10);
    EXPECT_TRUE(music.IsPlaying(kModule)) << "no fade was started";

    music.PlayMusic(kTheme, 0, false);
    // FadeOutAll fades each playing song at the rate: the theme loses 0.004 in one step, and the
    // module, already at 0, stops on that first step.
    music.FadeOutAll(true, 0.004);
    Steps(1);
    EXPECT_FALSE(music.IsPlaying(kModule));
    EXPECT_NEAR(music.GetSongVolume(kTheme), 0.996, 1e-9);
}

TEST_F(MusicTest, FadeInRisesToTheCeiling)
{
    // At 0.002 per step, 250 steps reach 0.5 and 500 reach the ceiling of 1.0, where the rise
    // stops exactly.
    music.FadeIn(kModule, 1, 0.002, false);
    EXPECT_EQ(music.GetSongVolume(kModule), 0.0) << "a song never played starts silent";
    Steps(250);
    EXPECT_NEAR(music.GetSongVolume(kModule), 0.5, 1e-9);
    Steps(250);
    EXPECT_EQ(music.GetSongVolume(kModule), 1.0);

    // Lowering the ceiling cuts the volume to it at once. A later fade in stops at 0.3 rather than
    // rising toward 1.0, and PlayMusic also starts at the ceiling.
    music.SetSongMaxVolume(kModule, 0.3);
    EXPECT_EQ(music.GetSongVolume(kModule), 0.3) << "lowered at once";
    music.SetSongVolume(kModule, 0.0);
    music.FadeIn(kModule, -1, 0.1, false);
    Steps(10);
    EXPECT_EQ(music.GetSongVolume(kModule), 0.3);
    music.PlayMusic(kModule, 1, false);
    EXPECT_EQ(music.GetSongVolume(kModule), 0.3) << "play starts at the ceiling";
}

TEST_F(MusicTest, SongAndGlobalVolumesScaleTheLevel)
{
    music.PlayMusic(kModule, 1, false); // the note holds for 1.28 s
    output->Pull(2205);
    const double full = Level();
    ASSERT_GT(full, 0.05);
    const struct
    {
        double song, global, amplify;
        double ratio;
    } cases[] = {
        {0.5, 1.0, 0.5, 0.5}, {1.0, 0.5, 0.5, 0.5},    {0.5, 0.5, 0.5, 0.25},
        {1.0, 0.0, 0.5, 0.0}, {0.999, 1.0, 0.5, 0.99}, {1.0, 1.0, 0.25, 0.5},
    };
    // The expected ratios equal song volume times global volume times amplify divided by 0.5,
    // within 2% of full; for example 0.5 * 0.5 * 0.5 / 0.5 gives 0.25.
    for (const auto& c : cases)
    {
        music.SetSongVolume(kModule, c.song);
        music.SetVolume(c.global);
        music.SetMusicAmplify(kModule, c.amplify);
        EXPECT_NEAR(Level(), full * c.ratio, full * 0.02) << c.song << " " << c.global << " " << c.amplify;
    }
}

TEST_F(MusicTest, PauseHoldsThePlace)
{
    music.PlayMusic(kModule, 1, false);
    // Pausing silences the song and reports it as not playing but keeps its place; StopAllMusic
    // afterwards leaves the volume at 0.
    music.PauseMusic(kModule);
    EXPECT_FALSE(music.IsPlaying(kModule));
    EXPECT_LT(Level(), 1e-6);
    music.ResumeMusic(kModule);
    EXPECT_TRUE(music.IsPlaying(kModule));
    EXPECT_GT(Level(), 0.05);
    music.StopAllMusic();
    EXPECT_FALSE(music.IsPlaying(kModule));
    EXPECT_EQ(music.GetSongVolume(kModule), 0.0);
}

TEST(MusicInterfaceBase, DoesNothing)
{
    // The base class ignores every call: loads fail and nothing ever plays.
    MusicInterface none;
    EXPECT_FALSE(none.LoadMusic(0, "music\\LoveTheme.ogg"));
    none.PlayMusic(0, 0, false);
    none.Update();
    EXPECT_FALSE(none.IsPlaying(0));
}
