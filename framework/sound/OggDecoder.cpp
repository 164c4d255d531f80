/*
 * Decodes a whole Ogg Vorbis file from memory into interleaved 16-bit samples, reading through an
 * OggMemorySource. The format of the first logical section fixes the rate and channel count. Each
 * decoded chunk is checked against that format and against the maxFrames budget. On any failure
 * out is reset to empty, and the optional error string names the reason.
 */
#include "framework/sound/OggDecoder.h"

#include "framework/sound/OggMemorySource.h"

namespace Vexo
{

namespace
{

bool Fail(std::string* error, const char* why)
{
    if (error != nullptr)
        *error = why;
    return false;
}

} // namespace

bool DecodeOgg(std::span<const uint8_t> bytes, SampleBuffer& out, size_t maxFrames, std::string* error)
{
    // Cleared first, so every failing return leaves out empty.
    out = SampleBuffer{};
    OggMemorySource source{bytes};
    OggVorbis_File file;
    if (!source.Open(file))
        return Fail(error, "not an Ogg Vorbis file");

    bool ok = true;
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr || !IsPlayableFormat(info->rate, info->channels))
        ok = Fail(error, "unsupported sample format");
    else
    {
        out.rate = static_cast<int>(info->rate);
        out.channels = info->channels;
    }

    char chunk[8192];
    // Example: at the default limit a stereo file may hold 57,600,000 samples.
    const size_t maxSamples = maxFrames * static_cast<size_t>(out.channels);
    while (ok)
    {
        int section = 0;
        const long got = ov_read(&file, chunk, sizeof chunk, 0 /*little-endian*/, 2, 1 /*signed*/, &section);
        if (got == 0)
            break;
        if (got == OV_HOLE)
            continue; // a gap in the stream: decoding goes on after it
        if (got < 0)
        {
            ok = Fail(error, "damaged Vorbis data");
            break;
        }
        const vorbis_info* now = ov_info(&file, section);
        if (now == nullptr || now->channels != out.channels || now->rate != out.rate)
        {
            ok = Fail(error, "the stream changes format");
            break;
        }
        // ov_read returns bytes; each sample is two bytes.
        const size_t samples = static_cast<size_t>(got) / 2;
        if (out.samples.size() + samples > maxSamples)
        {
            ok = Fail(error, "sound too long");
            break;
        }
        const size_t at = out.samples.size();
        out.samples.resize(at + samples);
        for (size_t i = 0; i < samples; ++i)
            out.samples[at + i] = static_cast<int16_t>(static_cast<uint8_t>(chunk[2 * i]) |
                                                       (static_cast<uint8_t>(chunk[2 * i + 1]) << 8));
    }
    // Reached only after a successful open, so the decoder state always exists here.
    ov_clear(&file);
    if (ok && out.Frames() == 0)
        ok = Fail(error, "no samples");
    if (!ok)
        out = SampleBuffer{};
    return ok;
}

} // namespace Vexo
