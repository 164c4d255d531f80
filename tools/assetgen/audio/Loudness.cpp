/*
 * Measures integrated loudness in the BS.1770 way. Each channel passes through its own pair of
 * Biquad stages, Shelf then HighPass, and the squared outputs are summed per frame. Those sums are
 * averaged over overlapping blocks. The block means are gated twice, and ToLufs converts the mean
 * that survives.
 */
#include "tools/assetgen/audio/Loudness.h"

#include "tools/assetgen/audio/Dsp.h"

#include <cmath>

namespace assetgen::audio
{

namespace
{

// Transposed direct form II biquad with a0 already divided out of the other coefficients. z1 and
// z2 carry state from one call to the next, so one instance must see one channel's samples in
// order.
struct Biquad
{
    double b0, b1, b2, a1, a2;
    double z1 = 0.0;
    double z2 = 0.0;

    double Process(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting: a high shelf of about +4 dB above 1.5 kHz (the head's
// effect) and a high pass near 38 Hz; their coefficients derived for any sample rate.
Biquad Shelf(int rate)
{
    const double f0 = 1681.974450955533;
    const double gainDb = 3.999843853973347;
    const double q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(int rate)
{
    const double f0 = 38.13547087602444;
    const double q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Zero power maps to -200 instead of taking log10 of zero.
double ToLufs(double meanSquare)
{
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0;
}

} // namespace

double IntegratedLoudness(const std::vector<float>& interleaved, int channels, int sampleRate)
{
    if (channels < 1 || sampleRate < 8000)
        return -200.0;
    // Integer division drops a trailing partial frame.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    // K-weighted power per frame, summed over the channels.
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < channels; ++c)
    {
        // Fresh filters for each channel, so one channel's final state never leaks into the next
        // channel's first samples.
        Biquad shelf = Shelf(sampleRate);
        Biquad highPass = HighPass(sampleRate);
        for (size_t f = 0; f < frames; ++f)
        {
            const double y = highPass.Process(shelf.Process(interleaved[f * channels + c]));
            power[f] += y * y;
        }
    }
    // At 44100 Hz a block is 17640 frames and the hop is 4410. A programme shorter than one block
    // yields no blocks and so returns -200 below.
    const size_t block = static_cast<size_t>(sampleRate) * 4 / 10;
    const size_t hop = block / 4;
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= frames; start += hop)
    {
        double sum = 0.0;
        for (size_t f = start; f < start + block; ++f)
            sum += power[f];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto gatedMean = [&blocks](double gateLufs)
    {
        double sum = 0.0;
        size_t count = 0;
        for (double z : blocks)
            if (ToLufs(z) > gateLufs)
            {
                sum += z;
                ++count;
            }
        // When no block passes the gate the mean is 0, which the absolute check turns into -200.
        return count > 0 ? sum / static_cast<double>(count) : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0.0)
        return -200.0;
    // Example: an absolute-gated mean square of 0.01 gives -20.691 LUFS. The relative gate then
    // keeps only blocks above -30.691 LUFS, and their mean is the result.
    return ToLufs(gatedMean(ToLufs(absolute) - 10.0));
}

} // namespace assetgen::audio
