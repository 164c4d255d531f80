// Checks the audio the content generator wrote into the game folder, the way the game will
// use it: every sound of the table decodes, is audible without clipping and sits at a
// sensible level after its base volume; no two sounds share their noise; looping sounds
// loop without a click and without a short repeat; radio lines never drop to silence; the
// module plays every start order inside its own section; the love theme decodes and plays
// as loud as the module's title phrase before it.
#include "tools/assetgen/audio/Dsp.h"
#include "tools/assetgen/audio/Loudness.h"
#include "tools/assetgen/audio/ModulePlayer.h"
#include "tools/assetgen/audio/Music.h"
#include "tools/assetgen/audio/OggEncoder.h"
#include "tools/assetgen/audio/SoundPatch.h"
#include "tools/assetgen/audio/SoundTable.h"
#include "tools/assetgen/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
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

std::string ReadSource(const std::string& relative)
{
    std::ifstream in(std::string(VEXO_TEST_DATA_DIR) + "/../../content/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<float> DecodeSound(std::string_view name)
{
    std::vector<float> pcm;
    int channels = 0;
    int rate = 0;
    std::string error;
    EXPECT_TRUE(
        DecodeOggVorbis(ReadGameFile("sounds/" + std::string(name) + ".ogg"), pcm, channels, rate, error))
        << name << ": " << error;
    return pcm;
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

// What is left of a sound once everything predictable from its last samples is taken away:
// tones and resonances vanish, noise stays. Linear prediction of order 24 over the whole span.
std::vector<double> Unpredictable(const std::vector<float>& pcm, size_t count)
{
    constexpr int kOrder = 24;
    const size_t n = std::min(pcm.size(), count);
    std::vector<double> r(kOrder + 1, 0.0);
    for (int lag = 0; lag <= kOrder; ++lag)
        for (size_t i = static_cast<size_t>(lag); i < n; ++i)
            r[static_cast<size_t>(lag)] += static_cast<double>(pcm[i]) * pcm[i - static_cast<size_t>(lag)];
    std::vector<double> a(kOrder + 1, 0.0);
    a[0] = 1.0;
    double err = r[0] * (1.0 + 1e-9) + 1e-12;
    for (int i = 1; i <= kOrder; ++i)
    {
        double acc = r[static_cast<size_t>(i)];
        for (int j = 1; j < i; ++j)
            acc += a[static_cast<size_t>(j)] * r[static_cast<size_t>(i - j)];
        const double k = -acc / err;
        std::vector<double> next = a;
        for (int j = 1; j < i; ++j)
            next[static_cast<size_t>(j)] += k * a[static_cast<size_t>(i - j)];
        next[static_cast<size_t>(i)] = k;
        a = next;
        err *= 1.0 - k * k;
    }
    std::vector<double> residual(n, 0.0);
    for (size_t i = kOrder; i < n; ++i)
    {
        double e = 0.0;
        for (int j = 0; j <= kOrder; ++j)
            e += a[static_cast<size_t>(j)] * pcm[i - static_cast<size_t>(j)];
        residual[i] = e;
    }
    return residual;
}

TEST(GeneratedSounds, NoTwoSoundsShareTheirNoise)
{
    // Sounds started together must not phase against each other: the noise in them (what
    // prediction cannot take out; tones shared on purpose, like the rising megalaser chimes,
    // can) is unrelated from the first sample on.
    constexpr size_t kCompared = kSampleRate / 8;
    std::vector<std::string_view> names;
    std::vector<std::vector<double>> noise;
    for (const SoundTableRow& row : kSoundTable)
    {
        SoundPatch patch;
        std::string error;
        ASSERT_TRUE(ParseSoundPatch(ReadSource("sounds/" + std::string(row.name) + ".snd"), patch, error))
            << row.name << ": " << error;
        const bool noisy = std::any_of(patch.layers.begin(), patch.layers.end(),
                                       [](const LayerPatch& l) {
                                           return l.wave == Wave::Noise || l.wave == Wave::HeldNoise ||
                                                  l.wave == Wave::Crackle;
                                       });
        if (!noisy)
            continue;
        names.push_back(row.name);
        noise.push_back(Unpredictable(DecodeSound(row.name), kCompared));
    }
    ASSERT_GT(noise.size(), 40u);
    for (size_t a = 0; a < noise.size(); ++a)
        for (size_t b = a + 1; b < noise.size(); ++b)
        {
            const size_t n = std::min(noise[a].size(), noise[b].size());
            double ab = 0.0, aa = 0.0, bb = 0.0;
            for (size_t i = 0; i < n; ++i)
            {
                ab += noise[a][i] * noise[b][i];
                aa += noise[a][i] * noise[a][i];
                bb += noise[b][i] * noise[b][i];
            }
            if (aa > 0.0 && bb > 0.0)
            {
                EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb), 0.5)
                    << names[a] << " and " << names[b] << " start with the same noise";
            }
        }
}

TEST(GeneratedSounds, LoopsAreLongEnoughNotToBeHeardRepeating)
{
    for (const SoundTableRow& row : kSoundTable)
    {
        if (!row.loops)
            continue;
        const double seconds = static_cast<double>(DecodeSound(row.name).size()) / kSampleRate;
        EXPECT_GE(seconds, 2.0) << row.name;
        EXPECT_LE(seconds, 4.0) << row.name;
    }
}

TEST(GeneratedSounds, RadioLinesNeverDropToSilence)
{
    // The hiss of the open channel runs from the key-up to the squelch: between the first
    // and the last audible moment no 20 ms of a spoken line falls to digital silence.
    for (const SoundTableRow& row : kSoundTable)
    {
        const std::string_view name = row.name;
        if (name.substr(0, 2) != "v_" && name.substr(0, 3) != "sat" && name.substr(0, 8) != "friendly")
            continue;
        if (name == "satlaser" || name == "friendlydie")
            continue;
        const std::vector<float> pcm = DecodeSound(name);
        const float audible = static_cast<float>(DbToGain(-40.0));
        size_t first = 0;
        size_t last = pcm.size();
        while (first < last && std::fabs(pcm[first]) < audible)
            ++first;
        while (last > first && std::fabs(pcm[last - 1]) < audible)
            --last;
        ASSERT_LT(first, last) << name;
        const size_t window = kSampleRate / 50;
        double quietest = 1.0;
        for (size_t start = first; start + window <= last; start += window / 2)
        {
            double sum = 0.0;
            for (size_t i = start; i < start + window; ++i)
                sum += static_cast<double>(pcm[i]) * pcm[i];
            quietest = std::min(quietest, std::sqrt(sum / static_cast<double>(window)));
        }
        EXPECT_GT(GainToDb(quietest), -60.0) << name << " drops out mid-line";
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

TEST(GeneratedMusic, TheTitlePhraseLoopsToItsBodyNotToItsIntro)
{
    // Looped (the middle cut-scene, the game-over box), the title section plays its drum-roll
    // intro once and then repeats only its body.
    const std::vector<uint8_t> module = ReadGameFile("music/Stormhull.mo3");
    ModulePlayer player;
    std::string error;
    ASSERT_TRUE(player.Open(module, error)) << error;
    player.SetRepeatCount(-1);
    player.SetPosition(79, 0);
    std::vector<float> pcm;
    bool leftTheIntro = false;
    for (size_t frames = 0; frames < static_cast<size_t>(kSampleRate) * 90;)
    {
        pcm.clear();
        const size_t got = player.Render(kSampleRate, 4096, pcm);
        ASSERT_GT(got, 0u);
        frames += got;
        const int order = player.CurrentOrder();
        if (order != 79)
            leftTheIntro = true;
        else
            ASSERT_FALSE(leftTheIntro) << "the loop went back to the intro";
        ASSERT_LT(order, 82);
    }
    EXPECT_TRUE(leftTheIntro);
}

TEST(GeneratedMusic, LoveThemeIsAsLoudAsTheTitlePhrase)
{
    std::vector<float> theme;
    int channels = 0;
    int rate = 0;
    std::string error;
    ASSERT_TRUE(DecodeOggVorbis(ReadGameFile("music/LoveTheme.ogg"), theme, channels, rate, error)) << error;
    std::vector<float> title;
    ASSERT_TRUE(RenderModuleOnce(ReadGameFile("music/Stormhull.mo3"), 120.0, title, error, 79)) << error;
    const double themeLufs = IntegratedLoudness(theme, channels, rate);
    const double titleLufs = IntegratedLoudness(title, 2, kSampleRate);
    EXPECT_NEAR(themeLufs, titleLufs, 1.0);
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
