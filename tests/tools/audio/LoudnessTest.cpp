// The loudness meter against the reference points of the broadcast measure: a full-scale
// 1 kHz tone in one channel reads -3.01 LUFS, in two channels 0 LUFS; silence and quiet
// passages below the gates do not pull the reading down.
#include "tools/assetgen/audio/Loudness.h"
#include "tools/assetgen/audio/Dsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace assetgen::audio
{
namespace
{

std::vector<float> Tone(double hz, double amplitude, double seconds, int channels)
{
    const size_t frames = static_cast<size_t>(seconds * kSampleRate);
    std::vector<float> out(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] = static_cast<float>(
                amplitude * std::sin(2.0 * kPi * hz * static_cast<double>(f) / kSampleRate));
    return out;
}

TEST(Loudness, ReadsTheReferenceTones)
{
    const struct
    {
        double amplitude;
        int channels;
        double lufs;
    } cases[] = {{1.0, 1, -3.01}, {1.0, 2, 0.0}, {0.1, 2, -20.0}, {0.1, 1, -23.01}};
    for (const auto& c : cases)
        EXPECT_NEAR(IntegratedLoudness(Tone(997.0, c.amplitude, 5.0, c.channels), c.channels, kSampleRate),
                    c.lufs, 0.05)
            << c.amplitude << " in " << c.channels << " channels";
}

TEST(Loudness, GatesLeaveSilenceAndQuietPassagesOut)
{
    std::vector<float> programme = Tone(997.0, 0.1, 5.0, 2);
    const double alone = IntegratedLoudness(programme, 2, kSampleRate);
    programme.resize(programme.size() + 2 * 10 * kSampleRate, 0.0f); // ten seconds of silence
    const std::vector<float> quiet = Tone(997.0, 0.001, 5.0, 2);     // 40 dB down: below the relative gate
    programme.insert(programme.end(), quiet.begin(), quiet.end());
    // Only the blocks that straddle the tone's end still count, a little quieter.
    EXPECT_NEAR(IntegratedLoudness(programme, 2, kSampleRate), alone, 0.25);

    EXPECT_LT(IntegratedLoudness(std::vector<float>(2 * kSampleRate, 0.0f), 2, kSampleRate), -70.0);
    EXPECT_LT(IntegratedLoudness(Tone(997.0, 1.0, 0.2, 1), 1, kSampleRate), -70.0)
        << "shorter than one block";
}

TEST(Loudness, WeighsLowFrequenciesLess)
{
    // The K-weighting's high pass: a 30 Hz tone sounds quieter than a 1 kHz tone of equal level.
    const double low = IntegratedLoudness(Tone(30.0, 0.5, 5.0, 1), 1, kSampleRate);
    const double mid = IntegratedLoudness(Tone(997.0, 0.5, 5.0, 1), 1, kSampleRate);
    EXPECT_LT(low, mid - 1.0);
}

} // namespace
} // namespace assetgen::audio
