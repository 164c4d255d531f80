// The pieces behind the generated audio: patch and song texts are rejected with the line
// at fault, exact loops repeat sample for sample, and a written module plays in tune.
#include "tools/assetgen/audio/ModulePlayer.h"
#include "tools/assetgen/audio/Music.h"
#include "tools/assetgen/audio/Song.h"
#include "tools/assetgen/audio/SoundPatch.h"
#include "tools/assetgen/audio/Speech.h"
#include "tools/assetgen/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace assetgen::audio
{
namespace
{

TEST(SoundPatchText, ErrorsNameTheLine)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"length 1\n", "no layer"},
        {"length 1\nlayer\nwave sine\nfreq abc\n", "line 4"},
        {"length 1\nlayer\nwobble 3\n", "unknown layer setting 'wobble'"},
        {"wobble 3\nlayer\n", "line 1"},
        {"layer\nwave kazoo\n", "unknown wave"},
        {"layer\nfilter lp\n", "filter needs"},
        {"layer\nrepeat 0 0.1\n", "repeat count"},
        {"layer\nuntil later\n", "'until' takes end"},
        {"layer\nuntil end+x\n", "bad offset"},
        {"layer\nwave speech\nstretch 0\n", "must be positive"},
    };
    for (const auto& c : cases)
    {
        SoundPatch patch;
        std::string error;
        EXPECT_FALSE(ParseSoundPatch(c.text, patch, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

// These texts parse but cannot be rendered; with no speech source (nullptr), RenderSound must fail
// and leave a non-empty error.
TEST(SoundRender, RefusesWhatItCannotRender)
{
    const char* cases[] = {
        "loop\nlayer\nwave sine\n",             // a loop without a length
        "layer\nwave sine\n",                   // no length anywhere
        "layer\nwave speech\ntext \"hello\"\n", // speech without an engine
    };
    for (const char* text : cases)
    {
        SoundPatch patch;
        std::string error;
        ASSERT_TRUE(ParseSoundPatch(text, patch, error)) << error;
        std::vector<float> out;
        EXPECT_FALSE(RenderSound(patch, nullptr, out, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(SoundRender, UntilEndCoversTheEarlierLayers)
{
    // A voice with a pause in the middle, the squelch after it and a hiss "until end": the
    // sound ends with the squelch, and the hiss fills the pause.
    const SpeechSource speech = [](const LayerPatch&, std::vector<float>& out, std::string&)
    {
        out.assign(kSampleRate / 2, 0.0f);
        for (size_t i = 0; i < out.size(); ++i)
            if (i < kSampleRate / 5 || i >= kSampleRate * 2 / 5)
                out[i] = static_cast<float>(
                    0.5 * std::sin(2.0 * kPi * 200.0 * static_cast<double>(i) / kSampleRate));
        return true;
    };
    // The voice starts at 0.1 s and so ends at 0.6 s, which puts its pause at 0.3 to 0.5 s of the
    // output. The squelch starts 0.03 s after that end and lasts 0.1 s, ending at 0.73 s; the hiss
    // runs until 0.02 s before the end.
    const char* text = "layer\nwave speech\ntext \"x\"\nstart 0.1\nrelease 0\n"
                       "layer\nwave noise\nstart end+0.03\ndur 0.1\n"
                       "layer\nwave noise\nuntil end-0.02\ngain -30\n";
    SoundPatch patch;
    std::string error;
    ASSERT_TRUE(ParseSoundPatch(text, patch, error)) << error;
    std::vector<float> out;
    ASSERT_TRUE(RenderSound(patch, speech, out, error)) << error;
    EXPECT_NEAR(static_cast<double>(out.size()) / kSampleRate, 0.1 + 0.5 + 0.03 + 0.1, 0.002);
    double pause = 0.0; // the voice's silent middle, 0.35 .. 0.45 s
    for (size_t i = kSampleRate * 35 / 100; i < kSampleRate * 45 / 100; ++i)
        pause += static_cast<double>(out[i]) * out[i];
    // The RMS over the 0.1 s pause window must stay above -60 dB, which only the hiss can provide.
    EXPECT_GT(GainToDb(std::sqrt(pause / (kSampleRate / 10.0))), -60.0);

    // Here the end falls at 0.1 s, so "until end-0.2" would end before zero; the render must fail
    // with an error that names 'until'.
    ASSERT_TRUE(
        ParseSoundPatch("layer\nwave noise\ndur 0.1\nlayer\nwave noise\nuntil end-0.2\n", patch, error));
    EXPECT_FALSE(RenderSound(patch, nullptr, out, error));
    EXPECT_NE(error.find("until"), std::string::npos) << error;
}

// Seeds must repeat for equal inputs and change with either the name or the number; even the empty
// name must give a nonzero seed.
TEST(SoundSeeds, FollowTheName)
{
    EXPECT_EQ(SeedFromName("tankfire", 1), SeedFromName("tankfire", 1));
    EXPECT_NE(SeedFromName("tankfire", 1), SeedFromName("tankfire1", 1));
    EXPECT_NE(SeedFromName("tankfire1", 1), SeedFromName("tankfire2", 1));
    EXPECT_NE(SeedFromName("tankfire", 1), SeedFromName("tankfire", 2));
    EXPECT_NE(SeedFromName("", 1), 0u);
}

TEST(SpeechEngine, SpeaksTrimmedLinesWithItsVoices)
{
    SpeechEngine engine;
    // Speaks one fixed line, varying only the voice, the stretch and the pitch shift.
    auto speak = [&engine](const char* voice, double stretch, double pitch, std::vector<float>& out,
                           std::string& error)
    {
        LayerPatch layer;
        layer.wave = Wave::Speech;
        layer.text = "Prepare for battle!";
        layer.voice = voice;
        layer.stretch = stretch;
        layer.pitch = pitch;
        return engine.Speak(layer, out, error);
    };
    std::vector<float> normal, slow, satellite, out;
    std::string error;
    ASSERT_TRUE(speak("rms", 1.0, 0.0, normal, error)) << error;
    ASSERT_TRUE(speak("rms", 1.5, 0.0, slow, error)) << error;
    ASSERT_TRUE(speak("kal16", 0.7, 250.0, satellite, error)) << error;
    EXPECT_GT(normal.size(), static_cast<size_t>(kSampleRate / 2));
    // A stretch of 1.5 must make the line at least a quarter longer.
    EXPECT_GT(slow.size(), normal.size() * 5 / 4);
    // Trimmed: the line starts and ends with the voice, not with the synthesiser's padding.
    for (const std::vector<float>* line : {&normal, &satellite})
    {
        ASSERT_FALSE(line->empty());
        EXPECT_GT(std::fabs(line->front()), 0.001f);
        EXPECT_GT(MeasureLevels(*line).peak, 0.1);
    }

    // An unknown voice name is refused with an error containing "no voice".
    EXPECT_FALSE(speak("en-us+m3", 1.0, 0.0, out, error));
    EXPECT_NE(error.find("no voice"), std::string::npos) << error;
    EXPECT_FALSE(speak("rms", 1.0, 120.0, out, error)) << "the statistical voices keep their own pitch";
    EXPECT_NE(error.find("shift"), std::string::npos) << error;
}

// A loop must continue from its last sample into its first as smoothly as anywhere inside.
void ExpectSeamless(const char* text)
{
    SoundPatch patch;
    std::string error;
    ASSERT_TRUE(ParseSoundPatch(text, patch, error)) << error;
    std::vector<float> out;
    ASSERT_TRUE(RenderSound(patch, nullptr, out, error)) << error;
    // An exact loop must be exactly its length long: a 0.5 s patch gives round(0.5 * kSampleRate)
    // samples.
    ASSERT_EQ(out.size(), static_cast<size_t>(std::round(patch.length * kSampleRate)));
    float largest = 0.0f;
    for (size_t i = 1; i < out.size(); ++i)
        largest = std::max(largest, std::fabs(out[i] - out[i - 1]));
    // The jump from the last sample back to the first may be no larger than the largest step
    // inside the sound.
    EXPECT_LE(std::fabs(out.front() - out.back()), largest) << text;
}

TEST(SoundRender, LoopsAreSeamless)
{
    // A detuned saw chorus in an exact loop, and a noisy chop folded by crossfade.
    ExpectSeamless("length 0.5\nloop exact\nlayer\nwave saw\nfreq 262.5\nunison 3 12\nfilter lp 1500\n");
    ExpectSeamless("length 0.5\nloop 0.05\nlayer\nwave noise\nfilter lp 900\ntremolo 14 0.9 square\n");
}

TEST(SoundRender, IsDeterministicAndNormalised)
{
    // peak -3 asks for normalisation to -3 dBFS, and the final check verifies it within 0.05 dB.
    const char* text = "length 0.3\npeak -3\nlevel 0\nlayer\nwave noise\nenv 0.001 0 0.2\n";
    SoundPatch patch;
    std::string error;
    ASSERT_TRUE(ParseSoundPatch(text, patch, error)) << error;
    std::vector<float> a, b;
    ASSERT_TRUE(RenderSound(patch, nullptr, a, error));
    ASSERT_TRUE(RenderSound(patch, nullptr, b, error));
    // Two renders of the same patch must match sample for sample, so the noise is seeded and not
    // random.
    EXPECT_EQ(a, b);
    EXPECT_NEAR(GainToDb(MeasureLevels(a).peak), -3.0, 0.05);
}

TEST(SongText, NotesAndErrors)
{
    // Notes count semitones from c0 = 1: c4 is 1 + 4·12 = 49, a4 is 49 + 9 = 58, bb2 is 1 + 24 +
    // 10 = 35 and b7 is 1 + 84 + 11 = 96. Out of range (c8) or unknown (h4) gives 0.
    EXPECT_EQ(NoteNumber("c0"), 1);
    EXPECT_EQ(NoteNumber("c4"), 49);
    EXPECT_EQ(NoteNumber("a4"), 58);
    EXPECT_EQ(NoteNumber("c#4"), 50);
    EXPECT_EQ(NoteNumber("bb2"), 35);
    EXPECT_EQ(NoteNumber("b7"), 96);
    EXPECT_EQ(NoteNumber("c8"), 0);
    EXPECT_EQ(NoteNumber("h4"), 0);

    // Each case starts with one channel named a and an instrument i, then adds a single fault.
    const std::string head = "channels a\ninstrument i i.snd\n";
    const struct
    {
        std::string text;
        const char* expected;
    } cases[] = {
        {head + "pattern p 16\na:i c4:5\nend\nsection s\norders p\nend\n", "does not divide"},
        {head + "pattern p 16\na:i q4:16\nend\n", "bad note"},
        {head + "pattern p 16\nb:i c4:16\nend\n", "unknown channel"},
        {head + "pattern p 16\na:i ( c4:8 \nend\n", "'(' without ')'"},
        {head + "pattern p 16\na:i c4:16\n", "missing 'end'"},
        {head + "pattern p 16\nchords Dm:16\nend\n", "pad1"},
    };
    for (const auto& c : cases)
    {
        Song song;
        std::string error;
        EXPECT_FALSE(ParseSong(c.text, song, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

// The one patch served for every instrument file: a 0.5 s exact loop of a 262.5 Hz sine.
const char* kSinePatch = "length 0.5\nloop exact\nlayer\nwave sine\nfreq 262.5\n";

// Returns an empty module, with error set, if the song fails to parse or the module fails to
// build.
std::vector<uint8_t> BuildTestModule(const std::string& text, std::string& error)
{
    Song song;
    std::vector<uint8_t> module;
    if (!ParseSong(text, song, error))
        return module;
    const SourceReader read = [](const std::string&, std::string& out)
    {
        out = kSinePatch;
        return true;
    };
    // The module is cleared on failure so that callers can test for emptiness alone.
    if (!BuildModule(song, read, module, error))
        module.clear();
    return module;
}

TEST(ModuleWriter, SectionsStartWhereTheyMust)
{
    std::string error;
    // Section one takes orders 0 and 1, so section two actually begins at order 2, not the
    // declared 3.
    const std::string text = "channels a\ninstrument i sine.snd\npattern p 16\na:i a4:16\nend\n"
                             "section one at=0\norders p p\nend\nsection two at=3\norders p\nend\n";
    EXPECT_TRUE(BuildTestModule(text, error).empty());
    EXPECT_NE(error.find("should start at order 3"), std::string::npos) << error;
}

TEST(ModuleWriter, ModulePlaysInTuneAndLoopsItsSection)
{
    std::string error;
    const std::vector<uint8_t> module =
        BuildTestModule("channels a\ninstrument i sine.snd\npattern p 16\na:i a4:16\nend\n"
                        "pattern q 16\na:i a3:16\nend\n"
                        "section one at=0 tempo=125 speed=6 loop=0\norders p\nend\n"
                        "section two at=1 tempo=125 speed=6 loop=1\norders q q\nend\n",
                        error);
    ASSERT_FALSE(module.empty()) << error;
    ModulePlayer player;
    ASSERT_TRUE(player.Open(module, error)) << error;
    // Three orders: p for section one, and q twice for section two.
    EXPECT_EQ(player.NumOrders(), 3);

    const struct
    {
        int order;
        double hz;
    } cases[] = {{0, 440.0}, {1, 220.0}};
    for (const auto& c : cases)
    {
        player.SetRepeatCount(-1);
        player.SetPosition(c.order, 0);
        std::vector<float> pcm;
        // Skip the note's start, then count upward zero crossings of the left channel.
        player.Render(kSampleRate, kSampleRate / 10, pcm);
        pcm.clear();
        // One second of interleaved stereo; stepping by 2 reads only the left channel, so the
        // number of upward crossings equals the frequency in hertz.
        player.Render(kSampleRate, kSampleRate, pcm);
        int crossings = 0;
        for (size_t i = 2; i < pcm.size(); i += 2)
            if (pcm[i - 2] < 0.0f && pcm[i] >= 0.0f)
                ++crossings;
        EXPECT_NEAR(crossings, c.hz, c.hz * 0.01) << "order " << c.order;
        // Each section jumps back to its own start: play past its end a few times.
        const int last = c.order == 0 ? 0 : 2;
        // Forty chunks of 0.25 s play 10 s, long past each section's end, so the loop jump must
        // happen several times.
        for (int chunk = 0; chunk < 40; ++chunk)
        {
            pcm.clear();
            ASSERT_GT(player.Render(kSampleRate, kSampleRate / 4, pcm), 0u);
            ASSERT_GE(player.CurrentOrder(), c.order);
            ASSERT_LE(player.CurrentOrder(), last) << "the section left its loop";
        }
    }
}

} // namespace
} // namespace assetgen::audio
