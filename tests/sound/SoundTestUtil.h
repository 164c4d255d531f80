/*
 * Builds test inputs in memory, gives each test a scratch folder, and measures what the headless
 * output produced. The byte writers (Put16, Put32, PutBe32, PutTag) assemble the WAV and AU images
 * that MakeWav and MakeAu return, and Sine and Constant supply the samples fed into them. Rms and
 * Frequency read the interleaved stereo floats that the output's Pull returns, two values per
 * frame. TempDir creates a unique folder under the system temp path, and Write and ReadFile move
 * bytes in and out of it. The folder is deleted with everything in it when the TempDir is
 * destroyed.
 */
#pragma once

// Fixtures for the sound tests: sounds synthesised in memory, a scratch folder, and measurements
// of what the headless output heard.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace SoundTest
{

constexpr double kPi = 3.14159265358979323846;

inline void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    // Little-endian: low byte first.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    // The low 16-bit half is written first, keeping the whole value little-endian.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline void PutBe32(std::vector<uint8_t>& out, uint32_t v)
{
    // Big-endian, as AU headers require: the most significant byte comes first.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

inline void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// A PCM WAV file; `samples` are interleaved 16-bit values, written as 8 bits when `bits` is 8.
inline std::vector<uint8_t> MakeWav(const std::vector<int16_t>& samples, int channels = 1, int rate = 44100,
                                    int bits = 16, int formatTag = 1)
{
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size starts as zero and is patched at the end, once the length is known.
    Put32(out, 0);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, static_cast<uint32_t>(formatTag));
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    // The byte rate is rate * channels * bytes per sample; for 44100 Hz mono 16-bit that is 88200.
    Put32(out, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(out, static_cast<uint32_t>(channels * bits / 8));
    Put16(out, static_cast<uint32_t>(bits));
    PutTag(out, "data");
    // The data length is in bytes, not samples: 100 16-bit samples give 200.
    Put32(out, static_cast<uint32_t>(samples.size() * bits / 8));
    for (int16_t s : samples)
    {
        if (bits == 8)
            out.push_back(static_cast<uint8_t>((s >> 8) + 128));
        else
            Put16(out, static_cast<uint16_t>(s));
    }
    // The RIFF size counts everything after its own 8 header bytes; 100 16-bit samples make a
    // 244-byte file and a size of 236.
    const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return out;
}

// An AU file with raw encoded data.
inline std::vector<uint8_t> MakeAu(uint32_t encoding, uint32_t rate, uint32_t channels,
                                   const std::vector<uint8_t>& data, uint32_t declaredSize = 0xFFFFFFFF)
{
    std::vector<uint8_t> out{'.', 's', 'n', 'd'};
    // The header is six 32-bit words, so the data starts at offset 24.
    PutBe32(out, 24);
    // The all-ones default leaves the size open; a smaller value cuts the data short.
    PutBe32(out, declaredSize);
    PutBe32(out, encoding);
    PutBe32(out, rate);
    PutBe32(out, channels);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

inline std::vector<int16_t> Sine(double hertz, int rate, int frames, double amplitude = 0.5)
{
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[i] =
            static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * kPi * hertz * i / rate)));
    return samples;
}

inline std::vector<int16_t> Constant(int16_t value, int frames, int channels = 1)
{
    // Values are interleaved, so `frames` * `channels` copies are needed.
    return std::vector<int16_t>(static_cast<size_t>(frames) * channels, value);
}

// Root-mean-square level of one channel (0 left, 1 right) of interleaved stereo.
inline double Rms(const std::vector<float>& stereo, int channel, size_t firstFrame = 0)
{
    double sum = 0.0;
    size_t count = 0;
    // Starting at firstFrame * 2 + channel and stepping by 2 reads one channel; an empty range
    // returns 0.
    for (size_t i = firstFrame * 2 + channel; i < stereo.size(); i += 2, ++count)
        sum += double(stereo[i]) * stereo[i];
    return count ? std::sqrt(sum / count) : 0.0;
}

// Frequency of one channel, from its rising zero crossings.
inline double Frequency(const std::vector<float>& stereo, int channel, int rate)
{
    int crossings = 0;
    int first = -1;
    int last = -1;
    const int frames = static_cast<int>(stereo.size() / 2);
    for (int i = 1; i < frames; ++i)
    {
        if (stereo[2 * (i - 1) + channel] < 0.0f && stereo[2 * i + channel] >= 0.0f)
        {
            if (first < 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    // The crossings span (crossings - 1) periods between `first` and `last`. For 441 Hz at 44100,
    // five crossings 400 frames apart give 4 * 44100 / 400 = 441. Fewer than two crossings give 0.
    return crossings > 1 ? (crossings - 1) * double(rate) / (last - first) : 0.0;
}

// A scratch folder removed with everything in it.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vexo-sound-XXXXXX").string();
        // mkdtemp replaces the X's in place; on failure the path stays empty.
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir()
    {
        std::error_code ignored;
        // Errors are ignored so that the destructor never throws.
        std::filesystem::remove_all(path, ignored);
    }
    std::string Path(const std::string& name) const { return path + "/" + name; }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        // Parent folders such as "snd/" are created first, so nested names can be written.
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        // The temporary stream closes at the end of the statement, flushing the bytes to disk.
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string path;
};

inline std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty vector instead of an error.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace SoundTest
