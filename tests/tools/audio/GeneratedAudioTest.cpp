// Checks the audio the content generator wrote into the game folder, the way the game will
// use it: every sound of the table decodes, is audible without clipping and sits at a
// sensible level after its base volume; looping sounds loop without a click; the module
// plays every start order inside its own section; the love theme decodes.
#include "tools/assetgen/audio/Dsp.h"
#include "tools/assetgen/audio/ModulePlayer.h"
#include "tools/assetgen/audio/OggEncoder.h"
#include "tools/assetgen/audio/SoundTable.h"
#include "tools/assetgen/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace assetgen::audio
{
namespace
{

std::vector<uint8_t> ReadGameFile(const std::string& relative)
{
    std::ifstream in(std::string(VEXO_GAME_DIR) + "/" + relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The effect level the mixer applies for a base volume, in dB (the 6.1 conversion).
double BaseVolumeDb(double v)
{
    return (std::log10(9.0 * v + 1.0) - 1.0) * 23.33;
}

TEST(GeneratedSounds, EveryTableSoundDecodesAudibleUnclippedAndBalanced)
{
    for (const SoundTableRow& row : kSoundTable)
    {
        SCOPED_TRACE(std::string(row.name));
        const std::vector<uint8_t> file = ReadGameFile("sounds/" + std::string(row.name) + ".ogg");
        ASSERT_FALSE(file.empty()) << "missing sounds/" << row.name << ".ogg";
        std::vector<float> pcm;
        int channels = 0;
        int rate = 0;
        std::string error;
        ASSERT_TRUE(DecodeOggVorbis(file, pcm, channels, rate, error)) << error;
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(rate, kSampleRate);
        EXPECT_GE(pcm.size(), static_cast<size_t>(kSampleRate / 50));
        EXPECT_LE(pcm.size(), static_cast<size_t>(kSampleRate * 6));

        const LevelStats levels = MeasureLevels(pcm);
        EXPECT_LT(levels.peak, 0.999) << "clips";
        EXPECT_GT(levels.peak, 0.1) << "nearly silent";
        // Loudness as heard in the game: between a quiet interface tick and a full blast.
        const double heard = GainToDb(levels.loudestRms) + BaseVolumeDb(row.baseVolume);
        EXPECT_GT(heard, -32.0);
        EXPECT_LT(heard, -6.0);
    }
}

TEST(GeneratedSounds, LoopingSoundsJoinWithoutAClick)
{
    for (const SoundTableRow& row : kSoundTable)
    {
        if (!row.loops)
            continue;
        SCOPED_TRACE(std::string(row.name));
        std::vector<float> pcm;
        int channels = 0;
        int rate = 0;
        std::string error;
        ASSERT_TRUE(DecodeOggVorbis(ReadGameFile("sounds/" + std::string(row.name) + ".ogg"), pcm, channels,
                                    rate, error))
            << error;
        ASSERT_GT(pcm.size(), 1000u);
        std::vector<float> steps;
        for (size_t i = 1; i < pcm.size(); ++i)
            steps.push_back(std::fabs(pcm[i] - pcm[i - 1]));
        std::sort(steps.begin(), steps.end());
        const float typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(pcm.front() - pcm.back()), typical) << "the seam jumps";
        // The game starts a loop without a fade: its first sample must be near silence.
        EXPECT_LT(std::fabs(pcm.front()), 0.05f);
    }
}

struct SectionCase
{
    int start;
    int end; // first order of the next section
    bool once;
};

TEST(GeneratedMusic, EveryStartOrderPlaysItsOwnSection)
{
    const std::vector<uint8_t> module = ReadGameFile("music/Stormhull.mo3");
    ASSERT_FALSE(module.empty());
    const SectionCase cases[] = {{0, 42, false},  {42, 59, false}, {59, 73, false},
                                 {73, 79, false}, {79, 82, false}, {79, 82, true}};
    for (const SectionCase& c : cases)
    {
        SCOPED_TRACE("start order " + std::to_string(c.start) + (c.once ? " once" : " looping"));
        ModulePlayer player;
        std::string error;
        ASSERT_TRUE(player.Open(module, error)) << error;
        EXPECT_GE(player.NumOrders(), 100);
        player.SetRepeatCount(c.once ? 0 : -1);
        player.SetPosition(c.start, 0);
        std::vector<float> pcm;
        size_t frames = 0;
        const size_t limit = static_cast<size_t>(kSampleRate) * 120;
        while (frames < limit)
        {
            const size_t got = player.Render(kSampleRate, 8192, pcm);
            if (got == 0)
                break;
            frames += got;
            ASSERT_GE(player.CurrentOrder(), c.start);
            ASSERT_LT(player.CurrentOrder(), c.end);
            pcm.clear();
        }
        if (c.once)
        {
            // The title's phrase ends: the song stops instead of running on.
            EXPECT_LT(frames, static_cast<size_t>(kSampleRate) * 60);
            EXPECT_GT(frames, static_cast<size_t>(kSampleRate) * 10);
        }
        else
        {
            EXPECT_GE(frames, limit) << "a looping section stopped";
        }
    }
}

TEST(GeneratedMusic, SectionsAreAudibleAndDoNotClip)
{
    const std::vector<uint8_t> module = ReadGameFile("music/Stormhull.mo3");
    for (int start : {0, 42, 59, 73, 79})
    {
        SCOPED_TRACE("start order " + std::to_string(start));
        ModulePlayer player;
        std::string error;
        ASSERT_TRUE(player.Open(module, error)) << error;
        player.SetPosition(start, 0);
        std::vector<float> pcm;
        while (pcm.size() < static_cast<size_t>(kSampleRate) * 2 * 20 &&
               player.Render(kSampleRate, 8192, pcm) > 0)
        {
        }
        const LevelStats levels = MeasureLevels(pcm);
        EXPECT_GT(GainToDb(levels.rms), -35.0);
        EXPECT_LT(levels.peak, 0.99);
    }
}

TEST(GeneratedMusic, LoveThemeIsAStereoStream)
{
    std::vector<float> pcm;
    int channels = 0;
    int rate = 0;
    std::string error;
    ASSERT_TRUE(DecodeOggVorbis(ReadGameFile("music/LoveTheme.ogg"), pcm, channels, rate, error)) << error;
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, kSampleRate);
    const double seconds = static_cast<double>(pcm.size()) / 2 / kSampleRate;
    EXPECT_GT(seconds, 30.0);
    EXPECT_LT(seconds, 240.0);
    const LevelStats levels = MeasureLevels(pcm);
    EXPECT_LT(levels.peak, 0.999);
    EXPECT_GT(GainToDb(levels.rms), -35.0);
    EXPECT_LT(std::fabs(pcm.front()), 0.01f);
    EXPECT_LT(std::fabs(pcm.back()), 0.01f);
}

} // namespace
} // namespace assetgen::audio
