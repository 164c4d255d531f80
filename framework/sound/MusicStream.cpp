/*
 * Provides two MusicStream types behind factory functions. OggStream decodes Vorbis from bytes it
 * owns through vorbisfile and an OggMemorySource. PcmStream walks an already decoded 16-bit
 * SampleBuffer. Both deliver stereo float frames, duplicate mono into both sides, and rewind to
 * their start. The factories return null when the data is not playable, so callers never receive a
 * half-open stream.
 */
#include "framework/sound/MusicStream.h"

#include <algorithm>

#include "framework/sound/OggMemorySource.h"

namespace Vexo
{

namespace
{

class OggStream final : public MusicStream
{
public:
    // bytes is declared before source, so source's span refers to the moved-in vector; reordering
    // the members would leave the span pointing at a moved-from buffer.
    explicit OggStream(std::vector<uint8_t> data) : bytes(std::move(data)), source{bytes} {}

    ~OggStream() override
    {
        // vorbisfile state exists only after a successful open, even when the format check later
        // failed.
        if (open)
            ov_clear(&file);
    }

    bool Open()
    {
        open = source.Open(file);
        if (!open)
            return false;
        const vorbis_info* info = ov_info(&file, -1);
        if (info == nullptr || !IsPlayableFormat(info->rate, info->channels))
            return false;
        rate = static_cast<int>(info->rate);
        return true;
    }

    int Decode(float* stereo, int frames) override
    {
        int written = 0;
        int holes = 0;
        while (written < frames)
        {
            float** pcm = nullptr;
            int section = 0;
            const long got = ov_read_float(&file, &pcm, frames - written, &section);
            // Up to 15 holes are skipped in one call; the 16th falls through and ends the decode
            // like an error.
            if (got == OV_HOLE && ++holes < 16)
                continue;
            if (got <= 0)
                break; // the end, or damage that ends the song here
            const vorbis_info* info = ov_info(&file, section);
            // Mono sections, or sections without info, copy the single channel to both sides.
            const bool mono = info == nullptr || info->channels < 2;
            for (long i = 0; i < got; ++i, ++written)
            {
                stereo[2 * written] = pcm[0][i];
                stereo[2 * written + 1] = mono ? pcm[0][i] : pcm[1][i];
            }
        }
        return written;
    }

    // Seeks to byte 0.
    void Rewind() override { ov_raw_seek(&file, 0); }
    int Rate() const override { return rate; }

private:
    std::vector<uint8_t> bytes;
    OggMemorySource source;
    OggVorbis_File file{};
    bool open = false;
    int rate = 44100;
};

class PcmStream final : public MusicStream
{
public:
    explicit PcmStream(SampleBuffer sound) : sound(std::move(sound)) {}

    int Decode(float* stereo, int frames) override
    {
        const size_t total = sound.Frames();
        int written = 0;
        for (; written < frames && position < total; ++written, ++position)
        {
            // Frames are interleaved; s[channels - 1] is the right sample for stereo and the same
            // sample again for mono.
            const int16_t* s = sound.samples.data() + position * sound.channels;
            // Dividing by 32768 maps 16-bit samples to -1.0 up to just below 1.0.
            stereo[2 * written] = s[0] / 32768.0f;
            stereo[2 * written + 1] = s[sound.channels - 1] / 32768.0f;
        }
        return written;
    }

    void Rewind() override { position = 0; }
    int Rate() const override { return sound.rate; }

private:
    SampleBuffer sound;
    size_t position = 0;
};

} // namespace

std::unique_ptr<MusicStream> OpenOggStream(std::vector<uint8_t> bytes)
{
    auto stream = std::make_unique<OggStream>(std::move(bytes));
    if (!stream->Open())
        return nullptr;
    return stream;
}

std::unique_ptr<MusicStream> OpenPcmStream(SampleBuffer sound)
{
    // Empty or unplayable buffers give no stream.
    if (sound.Frames() == 0 || !IsPlayableFormat(sound.rate, sound.channels))
        return nullptr;
    return std::make_unique<PcmStream>(std::move(sound));
}

} // namespace Vexo
