// The file readers: WAV chunk rules and the "dep " staleness check, AU encodings, Ogg decoding,
// and refusal of damaged files.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "SoundTestUtil.h"
#include "framework/sound/AuDecoder.h"
#include "framework/sound/OggDecoder.h"
#include "framework/sound/VolumeConversion.h"
#include "framework/sound/WavReader.h"

using namespace Vexo;
using namespace SoundTest;

TEST(VolumeConversion, HundredthsOfADecibel)
{
    const struct
    {
        double volume;
        int hundredths;
    } cases[] = {
        {1.0, 0},
        {0.5, -605},
        {0.25, -1138},
        {0.0, kSilentHundredths},
        {0.05, -1956},
        {0.04, kSilentHundredths},
        {-0.5, kSilentHundredths},
        {2.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), kSilentHundredths},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VolumeToHundredths(c.volume), c.hundredths) << c.volume;
    // -2000 hundredths gives 0.1, so the gain is 10^(h/2000).
    EXPECT_NEAR(HundredthsToGain(-2000), 0.1f, 1e-6);
    EXPECT_EQ(HundredthsToGain(kSilentHundredths), 0.0f);
}

// A positive pan attenuates the left side by the same rule (2000 gives 0.1), and a negative pan
// attenuates the right; 10000 or beyond silences the side.
TEST(VolumeConversion, PanAttenuatesTheOtherSide)
{
    const struct
    {
        int pan;
        float left, right;
    } cases[] = {
        {0, 1.0f, 1.0f}, {2000, 0.1f, 1.0f}, {-2000, 1.0f, 0.1f}, {10000, 0.0f, 1.0f}, {-30000, 1.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        const PanGains gains = PanToGains(c.pan);
        EXPECT_NEAR(gains.left, c.left, 1e-6) << c.pan;
        EXPECT_NEAR(gains.right, c.right, 1e-6) << c.pan;
    }
}

TEST(WavReader, ReadsPcmFormats)
{
    SampleBuffer sound;
    // Four stereo samples make two frames at 22050 Hz.
    ASSERT_TRUE(ReadWav(MakeWav({-32768, 0, 16384, 32767}, 2, 22050), sound, nullptr));
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.rate, 22050);
    EXPECT_EQ(sound.samples, (std::vector<int16_t>{-32768, 0, 16384, 32767}));

    // MakeWav writes 8-bit samples as (s >> 8) + 128, and the reader maps them back: 16384 → 192 →
    // 16384, and -32768 → 0 → -32768.
    ASSERT_TRUE(ReadWav(MakeWav({-32768, 0, 16384}, 1, 8000, 8), sound, nullptr));
    EXPECT_EQ(sound.samples, (std::vector<int16_t>{-32768, 0, 16384}));

    // An odd-length chunk before the data is skipped with its pad byte.
    std::vector<uint8_t> file = MakeWav({100, 200});
    std::vector<uint8_t> extra{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is after the 12-byte RIFF header and the 24-byte fmt chunk, just before "data".
    // The reader must skip the 3 bytes plus a pad byte to find it.
    file.insert(file.begin() + 36, extra.begin(), extra.end());
    ASSERT_TRUE(ReadWav(file, sound, nullptr));
    EXPECT_EQ(sound.samples, (std::vector<int16_t>{100, 200}));
}

TEST(WavReader, RefusesDamagedFiles)
{
    // In this image, bytes 16, 20, 22, 24-27 and 34 are the fmt size, format tag, channels, rate
    // and bits; byte 36 is the data tag and 40-43 its length.
    const std::vector<uint8_t> good = MakeWav(Constant(1000, 64));
    const struct
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"empty", [](auto& f) { f.clear(); }},
        {"header only", [](auto& f) { f.resize(12); }},
        {"not RIFF", [](auto& f) { f[0] = 'X'; }},
        {"not WAVE", [](auto& f) { f[8] = 'X'; }},
        {"not PCM", [](auto& f) { f[20] = 3; }},
        {"24 bits", [](auto& f) { f[34] = 24; }},
        {"no channels", [](auto& f) { f[22] = 0; }},
        {"six channels", [](auto& f) { f[22] = 6; }},
        {"rate 0", [](auto& f) { f[24] = f[25] = f[26] = f[27] = 0; }},
        {"short fmt chunk", [](auto& f) { f[16] = 10; }},
        {"truncated data", [](auto& f) { f.resize(f.size() - 1); }},
        {"huge data length", [](auto& f) { f[40] = f[41] = f[42] = f[43] = 0xFF; }},
        {"empty data",
         [](auto& f)
         {
             f[40] = f[41] = 0;
             f.resize(44);
         }},
        {"no data chunk", [](auto& f) { f[36] = 'x'; }},
        {"one byte of 16-bit data",
         [](auto& f)
         {
             // One byte isn't a whole 16-bit sample.
             f[40] = 1;
             f[41] = 0;
         }},
    };
    for (const auto& c : cases)
    {
        // Each case damages a fresh copy of the good file.
        std::vector<uint8_t> file = good;
        c.damage(file);
        SampleBuffer sound;
        std::string error;
        EXPECT_FALSE(ReadWav(file, sound, nullptr, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // Failure must also leave the buffer with no frames.
        EXPECT_EQ(sound.Frames(), 0u) << c.what;
    }
}

TEST(WavReader, CachedCopyRoundTripsAndChecksItsSource)
{
    SampleBuffer sound;
    sound.rate = 8000;
    sound.channels = 2;
    sound.samples = {1, -2, 3, -4};
    // WriteCachedWav records the source name and time alongside the samples, which ReadWav hands
    // to the callback.
    const std::vector<uint8_t> file = WriteCachedWav(sound, {"sounds\\boom.ogg", 0x0123456789ABCDEFull});

    WavDependency seen;
    SampleBuffer read;
    ASSERT_TRUE(ReadWav(file, read,
                        [&](const WavDependency& d)
                        {
                            seen = d;
                            return true;
                        }));
    EXPECT_EQ(seen.name, "sounds\\boom.ogg"); // 15 characters: an odd chunk, padded
    EXPECT_EQ(seen.time, 0x0123456789ABCDEFull);
    EXPECT_EQ(read.rate, 8000);
    EXPECT_EQ(read.samples, sound.samples);

    // When the callback returns false, the copy is refused as stale.
    EXPECT_FALSE(ReadWav(file, read, [](const WavDependency&) { return false; }));

    // A "dep " chunk too short for its name is refused.
    std::vector<uint8_t> bad = file;
    bad[44] = 200;
    EXPECT_FALSE(ReadWav(bad, read, nullptr));
}

TEST(AuDecoder, Encodings)
{
    // 0xFF and 0x7F both decode to zero; 0x00 and 0x80 are the extreme values, ±32124.
    EXPECT_EQ(MuLawToLinear(0xFF), 0);
    EXPECT_EQ(MuLawToLinear(0x7F), 0);
    EXPECT_EQ(MuLawToLinear(0x00), -32124);
    EXPECT_EQ(MuLawToLinear(0x80), 32124);

    SampleBuffer sound;
    ASSERT_TRUE(DecodeAu(MakeAu(1, 8000, 1, {0xFF, 0x80, 0x00}), sound));
    EXPECT_EQ(sound.rate, 8000);
    EXPECT_EQ(sound.samples, (std::vector<int16_t>{0, 32124, -32124}));

    // Encoding 2 is 8-bit linear shifted up by 8 bits: 0x40 → 16384, and 0xC0 (-64) → -16384.
    ASSERT_TRUE(DecodeAu(MakeAu(2, 11025, 2, {0x40, 0xC0}), sound));
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.samples, (std::vector<int16_t>{16384, -16384}));

    // 16-bit big-endian; the declared size cuts the data short of the file's end.
    ASSERT_TRUE(DecodeAu(MakeAu(3, 44100, 1, {0x12, 0x34, 0xFF, 0xFE, 0x00, 0x01}, 4), sound));
    EXPECT_EQ(sound.samples, (std::vector<int16_t>{0x1234, -2}));
}

TEST(AuDecoder, RefusesDamagedFiles)
{
    // Bytes 4-7 hold the big-endian data offset of 24.
    const std::vector<uint8_t> data(16, 0x55);
    const struct
    {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"too short", {'.', 's', 'n', 'd', 0, 0, 0}},
        {"bad magic",
         [&]
         {
             auto f = MakeAu(1, 8000, 1, data);
             f[0] = 'x';
             return f;
         }()},
        {"offset past the end",
         [&]
         {
             auto f = MakeAu(1, 8000, 1, data);
             // The high byte makes the offset 0x10000018, far beyond the file.
             f[4] = 0x10;
             return f;
         }()},
        {"offset inside the header",
         [&]
         {
             auto f = MakeAu(1, 8000, 1, data);
             // An offset of 8 would point into the 24-byte header.
             f[7] = 8;
             return f;
         }()},
        {"floating point", MakeAu(6, 8000, 1, data)},
        {"no channels", MakeAu(1, 8000, 0, data)},
        {"five channels", MakeAu(1, 8000, 5, data)},
        {"rate 0", MakeAu(1, 0, 1, data)},
        {"no data", MakeAu(3, 8000, 1, {0x12})},
    };
    for (const auto& c : cases)
    {
        SampleBuffer sound;
        EXPECT_FALSE(DecodeAu(c.file, sound)) << c.what;
    }
}

TEST(OggDecoder, DecodesAndRefuses)
{
    const std::vector<uint8_t> tone = ReadFile(VEXO_TEST_DATA_DIR "/sound/tone.ogg");
    ASSERT_FALSE(tone.empty());
    SampleBuffer sound;
    ASSERT_TRUE(DecodeOgg(tone, sound));
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.channels, 1);
    EXPECT_NEAR(double(sound.Frames()), 22050.0, 64.0);
    double sum = 0.0;
    for (int16_t s : sound.samples)
        sum += double(s) * s;
    // A full-scale sine of amplitude 0.5 has an RMS of 0.5 / √2 ≈ 0.354.
    EXPECT_NEAR(std::sqrt(sum / sound.samples.size()) / 32768.0, 0.5 / std::sqrt(2.0), 0.02);

    EXPECT_FALSE(DecodeOgg(std::vector<uint8_t>(tone.begin(), tone.begin() + 60), sound));
    EXPECT_FALSE(DecodeOgg(MakeWav(Constant(5, 100)), sound));
    // The third argument caps the decoded length at 1000 frames, well short of the tone's 22050.
    EXPECT_FALSE(DecodeOgg(tone, sound, 1000)) << "longer than allowed";
    // After the refusal the buffer is left with no frames.
    EXPECT_EQ(sound.Frames(), 0u);
}
