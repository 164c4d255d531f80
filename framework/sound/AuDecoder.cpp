/*
 * Decodes a Sun .au file held whole in memory into interleaved 16-bit samples. The big-endian
 * 24-byte header gives the data offset, declared size, encoding, rate and channels, and each
 * sample is widened to int16 according to its encoding.
 */
#include "framework/sound/AuDecoder.h"

#include <algorithm>
#include <cstring>

#include "framework/sound/ByteIO.h"

namespace Vexo
{

namespace
{

constexpr uint32_t kEncodingMuLaw = 1;
constexpr uint32_t kEncodingLinear8 = 2;
constexpr uint32_t kEncodingLinear16 = 3;
constexpr uint32_t kUnknownSize = 0xFFFFFFFF;
constexpr size_t kHeaderSize = 24;

bool Fail(std::string* error, const char* why)
{
    if (error != nullptr)
        *error = why;
    return false;
}

} // namespace

int16_t MuLawToLinear(uint8_t code)
{
    // Worked example: code 0x00 becomes 0xFF, so the sign is set, exponent is 7 and mantissa is
    // 15; ((15<<3)+0x84)<<7 is 32256, minus 0x84 gives 32124, returned as -32124.
    code = static_cast<uint8_t>(~code);
    const int sign = code & 0x80;
    const int exponent = (code >> 4) & 0x07;
    const int mantissa = code & 0x0F;
    const int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
    return static_cast<int16_t>(sign ? -magnitude : magnitude);
}

bool DecodeAu(std::span<const uint8_t> file, SampleBuffer& out, std::string* error)
{
    out = SampleBuffer{};
    const uint8_t* p = file.data();
    if (file.size() < kHeaderSize || std::memcmp(p, ".snd", 4) != 0)
        return Fail(error, "not an AU file");
    const uint32_t offset = ByteIO::Be32(p + 4);
    const uint32_t declared = ByteIO::Be32(p + 8);
    const uint32_t encoding = ByteIO::Be32(p + 12);
    const uint32_t rate = ByteIO::Be32(p + 16);
    const uint32_t channels = ByteIO::Be32(p + 20);
    // An offset equal to the file size passes here and ends below as "no samples".
    if (offset < kHeaderSize || offset > file.size())
        return Fail(error, "bad data offset");
    // Header values above the int range are passed as the largest int rather than wrapping
    // negative.
    if (!IsPlayableFormat(std::min<uint32_t>(rate, 0x7FFFFFFF), std::min<uint32_t>(channels, 0x7FFFFFFF)))
        return Fail(error, "unsupported sample format");
    size_t bytesPerSample = 0;
    switch (encoding)
    {
    case kEncodingMuLaw:
    case kEncodingLinear8:
        bytesPerSample = 1;
        break;
    case kEncodingLinear16:
        bytesPerSample = 2;
        break;
    default:
        return Fail(error, "unsupported encoding");
    }

    // The size may be unknown or larger than what is there; the file's end decides.
    size_t bytes = file.size() - offset;
    if (declared != kUnknownSize)
        bytes = std::min<size_t>(bytes, declared);
    // A trailing partial frame is dropped: a 1000-byte file with offset 24 and unknown size holds
    // 976 bytes, which 16-bit stereo makes 244 frames.
    const size_t frames = bytes / (bytesPerSample * channels);
    if (frames == 0)
        return Fail(error, "no samples");

    const uint8_t* data = p + offset;
    const size_t count = frames * channels;
    out.rate = static_cast<int>(rate);
    out.channels = static_cast<int>(channels);
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        switch (encoding)
        {
        case kEncodingMuLaw:
            out.samples[i] = MuLawToLinear(data[i]);
            break;
        case kEncodingLinear8:
            // Signed 8-bit samples scale by 256, so -128 becomes -32768 and 127 becomes 32512.
            out.samples[i] = static_cast<int16_t>(static_cast<int8_t>(data[i]) * 256);
            break;
        default:
            // 16-bit samples are big-endian, high byte first.
            out.samples[i] = static_cast<int16_t>((data[2 * i] << 8) | data[2 * i + 1]);
            break;
        }
    }
    return true;
}

} // namespace Vexo
