/*
 * Parses RIFF WAVE bytes chunk by chunk: "fmt " sets the format, "dep " is checked through the
 * caller's DependencyCheck, and the first "data" chunk is converted into 16-bit samples, which
 * ends the read. WriteCachedWav produces the reverse layout, 16-bit PCM with a "dep " chunk placed
 * ahead of "data", so that ReadWav checks freshness before it converts any samples.
 */
#include "framework/sound/WavReader.h"

#include <algorithm>
#include <cstring>

#include "framework/sound/ByteIO.h"

namespace Vexo
{

namespace
{

// Always returns false, so callers can write `return Fail(...)`; `error` is optional.
bool Fail(std::string* error, const char* why)
{
    if (error != nullptr)
        *error = why;
    return false;
}

bool TagIs(const uint8_t* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

struct WavFormat
{
    int channels = 1;
    int rate = 22050;
    int bits = 16;
};

// Converts `bytes` of PCM data into whole 16-bit frames.
bool ConvertData(const uint8_t* data, size_t bytes, const WavFormat& format, SampleBuffer& out,
                 std::string* error)
{
    // Any bytes after the last whole frame are dropped: 10 bytes of 16-bit stereo make 4-byte
    // frames, so 2 frames are kept and 2 bytes ignored.
    const size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
    const size_t frames = bytes / (bytesPerSample * format.channels);
    if (frames == 0)
        return Fail(error, "no samples in the data chunk");
    const size_t count = frames * format.channels;
    out.rate = format.rate;
    out.channels = format.channels;
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        if (format.bits == 8)
            out.samples[i] = static_cast<int16_t>((data[i] - 128) * 256);
        else
            out.samples[i] = static_cast<int16_t>(ByteIO::Le16(data + 2 * i));
    }
    return true;
}

} // namespace

bool ReadWav(std::span<const uint8_t> file, SampleBuffer& out, const DependencyCheck& isFresh,
             std::string* error)
{
    // Reset first, so a failed read leaves an empty default buffer and not a partial one.
    out = SampleBuffer{};
    const uint8_t* base = file.data();
    const size_t size = file.size();
    if (size < 12 || !TagIs(base, "RIFF") || !TagIs(base + 8, "WAVE"))
        return Fail(error, "not a RIFF WAVE file");

    // A "data" chunk that comes before any "fmt " is read as 22050 Hz mono 16-bit.
    WavFormat format; // the defaults hold until a "fmt " chunk says otherwise
    size_t pos = 12;
    // Loops while a full 8-byte chunk header remains; `pos` never passes `size` because of the
    // check at the end of the loop.
    while (size - pos >= 8)
    {
        const uint8_t* tag = base + pos;
        const size_t length = ByteIO::Le32(base + pos + 4);
        const size_t body = pos + 8;
        // Bytes from the chunk body to the end of the file; every length is checked against this
        // before its body is read.
        const size_t available = size - body;
        const uint8_t* p = base + body;

        if (TagIs(tag, "fmt "))
        {
            if (length < 16 || length > available)
                return Fail(error, "bad format chunk");
            if (ByteIO::Le16(p) != 1)
                return Fail(error, "not PCM data");
            format.channels = ByteIO::Le16(p + 2);
            // Clamped into the int range first, so a huge rate is refused by IsPlayableFormat
            // instead of wrapping negative.
            format.rate = static_cast<int>(std::min<uint32_t>(ByteIO::Le32(p + 4), 0x7FFFFFFF));
            format.bits = ByteIO::Le16(p + 14);
            // A later "fmt " chunk replaces an earlier one, and each one is validated again.
            if (!IsPlayableFormat(format.rate, format.channels) || (format.bits != 8 && format.bits != 16))
                return Fail(error, "unsupported sample format");
        }
        else if (TagIs(tag, "dep "))
        {
            if (length < 2 || length > available)
                return Fail(error, "bad dependency chunk");
            // The name is capped at 255 bytes to match the writer. The chunk must then still hold
            // those bytes plus the 8-byte time.
            const size_t nameLength = std::min<size_t>(ByteIO::Le16(p), 255);
            if (2 + nameLength + 8 > length)
                return Fail(error, "bad dependency chunk");
            WavDependency dependency;
            dependency.name.assign(reinterpret_cast<const char*>(p + 2), nameLength);
            dependency.time = ByteIO::Le64(p + 2 + nameLength);
            // Only called when a check is given; a rejected dependency fails the whole read.
            if (isFresh && !isFresh(dependency))
                return Fail(error, "the source file has changed");
        }
        else if (TagIs(tag, "data"))
        {
            if (length > available)
                return Fail(error, "truncated data chunk");
            // The first "data" chunk ends the parse, whether or not the conversion succeeds; any
            // later chunks are never looked at.
            return ConvertData(p, length, format, out, error);
        }

        // Chunks are padded to an even length.
        if (length >= available)
            break;
        // Odd lengths skip one pad byte; because length < available here, pos ends at most at
        // size.
        pos = body + length + (length & 1);
        if (pos > size)
            break;
    }
    return Fail(error, "no data chunk");
}

std::vector<uint8_t> WriteCachedWav(const SampleBuffer& sound, const WavDependency& source)
{
    using namespace ByteIO;
    // Capped at 255 so the 16-bit length field and the reader's limit agree.
    const size_t nameLength = std::min<size_t>(source.name.size(), 255);
    // Name length field, name and 8-byte time; an odd name length makes this odd, and a pad byte
    // is then added after the chunk.
    const uint32_t depLength = static_cast<uint32_t>(2 + nameLength + 8);
    const uint32_t dataLength = static_cast<uint32_t>(sound.samples.size() * 2);
    const uint32_t align = static_cast<uint32_t>(sound.channels * 2);

    std::vector<uint8_t> out;
    out.reserve(64 + nameLength + dataLength);
    PutTag(out, "RIFF");
    // The RIFF size is unknown until everything is written; it is filled in below with the total
    // length minus the 8-byte header.
    PutLe32(out, 0); // patched below
    PutTag(out, "WAVE");

    PutTag(out, "fmt ");
    PutLe32(out, 16);
    PutLe16(out, 1);
    PutLe16(out, static_cast<uint32_t>(sound.channels));
    PutLe32(out, static_cast<uint32_t>(sound.rate));
    // Byte rate is rate times block align: stereo at 22050 Hz gives align 4 and 88200 bytes per
    // second.
    PutLe32(out, static_cast<uint32_t>(sound.rate) * align);
    PutLe16(out, align);
    PutLe16(out, 16);

    PutTag(out, "dep ");
    PutLe32(out, depLength);
    PutLe16(out, static_cast<uint32_t>(nameLength));
    out.insert(out.end(), source.name.begin(), source.name.begin() + static_cast<std::ptrdiff_t>(nameLength));
    PutLe64(out, source.time);
    if (depLength & 1)
        out.push_back(0);

    PutTag(out, "data");
    PutLe32(out, dataLength);
    for (int16_t sample : sound.samples)
        PutLe16(out, static_cast<uint16_t>(sample));

    // Written byte by byte in little-endian order over the placeholder.
    const uint32_t riffLength = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<uint8_t>(riffLength >> (8 * i));
    return out;
}

} // namespace Vexo
