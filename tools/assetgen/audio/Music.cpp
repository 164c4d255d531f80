/*
 * Renders each instrument's patch text to 16-bit PCM with a root pitch and collects one SampleData
 * per song instrument for WriteXm. It also plays a finished module once through ModulePlayer and
 * returns the stereo PCM.
 */
#include "tools/assetgen/audio/Music.h"

#include "tools/assetgen/audio/ModulePlayer.h"
#include "tools/assetgen/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio
{

namespace
{

constexpr double kMiddleCHz = 261.6255653;

} // namespace

bool RenderInstrument(const std::string& patchText, SampleData& sample, std::string& error)
{
    SoundPatch patch;
    if (!ParseSoundPatch(patchText, patch, error))
        return false;
    // Instruments are mixed by the module's volumes: only the peak is normalised.
    patch.levelDb = 40.0;
    patch.limitDb = 0.0;
    std::vector<float> pcm;
    if (!RenderSound(patch, nullptr, pcm, error))
        return false;
    double root = kMiddleCHz;
    if (patch.loop)
    {
        if (!patch.exactLoop)
        {
            error = "a looping instrument must use 'loop exact' so that it stays in tune and seamless";
            return false;
        }
        // The first layer's pitch, as the exact loop fitted it, is the note the sample plays.
        const double period = std::round(patch.length * kSampleRate);
        // Counts whole cycles of the first layer's start frequency over the loop period. With
        // length 0.1 s the period is 4410 samples; 261.63 Hz gives 26.163 cycles, rounded to 26,
        // so root = 26 × 44100 / 4410 = 260 Hz. At least one cycle is always counted.
        root = std::max(1.0, std::round(patch.layers.front().freq.from * period / kSampleRate)) *
               kSampleRate / period;
    }
    sample.pcm.resize(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        sample.pcm[i] = static_cast<int16_t>(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32767.0f));
    sample.loop = patch.loop;
    TuneSample(root, sample);
    return true;
}

bool BuildModule(const Song& song, const SourceReader& read, std::vector<uint8_t>& module, std::string& error)
{
    // samples[i] belongs to song.instruments[i], the same order WriteXm receives them in.
    std::vector<SampleData> samples(song.instruments.size());
    for (size_t i = 0; i < song.instruments.size(); ++i)
    {
        std::string text;
        const std::string& patch = song.instruments[i].patch;
        if (!read(patch, text))
        {
            error = "cannot read instrument patch '" + patch + "'";
            return false;
        }
        if (!RenderInstrument(text, samples[i], error))
        {
            // The patch path prefixes the renderer's own message.
            error = patch + ": " + error;
            return false;
        }
    }
    return WriteXm(song, samples, module, error);
}

bool RenderModuleOnce(const std::vector<uint8_t>& module, double maxSeconds, std::vector<float>& stereo,
                      std::string& error, int startOrder)
{
    ModulePlayer player;
    if (!player.Open(module, error))
        return false;
    if (startOrder < 0 || startOrder >= player.NumOrders())
    {
        error = "the module has no order " + std::to_string(startOrder);
        return false;
    }
    // A repeat count of 0 plays once instead of looping, so the render loop can stop before
    // maxSeconds.
    player.SetRepeatCount(0);
    player.SetPosition(startOrder, 0);
    stereo.clear();
    // The cap in frames. Chunks are at most 4096 frames and never larger than what remains, so
    // rendering never passes it.
    const size_t limit = static_cast<size_t>(maxSeconds * kSampleRate);
    size_t frames = 0;
    while (frames < limit)
    {
        const size_t got = player.Render(kSampleRate, std::min<size_t>(4096, limit - frames), stereo);
        if (got == 0)
            break;
        frames += got;
    }
    if (frames == 0)
    {
        error = "the module rendered no sound";
        return false;
    }
    return true;
}

} // namespace assetgen::audio
