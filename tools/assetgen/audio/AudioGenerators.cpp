// Registers the audio generators: the sound effects, the spoken lines (kept apart because
// the speech engine is single-threaded) and the music.
#include "tools/assetgen/audio/Loudness.h"
#include "tools/assetgen/audio/Music.h"
#include "tools/assetgen/audio/OggEncoder.h"
#include "tools/assetgen/audio/SoundTable.h"
#include "tools/assetgen/audio/Speech.h"
#include "tools/assetgen/audio/Synth.h"
#include "tools/assetgen/core/Registry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <utility>

namespace assetgen::audio
{

namespace
{

constexpr float kEffectQuality = 0.4f;
constexpr float kThemeQuality = 0.5f;
constexpr double kLoveThemeMaxSeconds = 240.0;
constexpr int kTitleOrder = 79; // where the title screen starts the module

// Spoken lines: the commander's "v_" lines, the supply pilot and the satellite's chatter.
bool IsSpoken(std::string_view name)
{
    auto numbered = [&](std::string_view prefix)
    {
        return name.size() == prefix.size() + 1 && name.substr(0, prefix.size()) == prefix &&
               std::isdigit(static_cast<unsigned char>(name.back()));
    };
    return name.substr(0, 2) == "v_" || numbered("friendly") || numbered("sat");
}

uint32_t StreamSerial(std::string_view path)
{
    uint32_t h = 2166136261u;
    for (char c : path)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Encodes, then decodes to check: a lossy codec can overshoot a hard transient, so the
// level is lowered until the decoded sound no longer reaches full scale.
bool WriteOgg(Context& ctx, const std::string& path, std::vector<float> samples, int channels, float quality)
{
    constexpr float kCeiling = 0.97f;
    std::vector<uint8_t> ogg;
    std::string error;
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        if (!EncodeOggVorbis(samples, channels, kSampleRate, quality, StreamSerial(path), ogg, error))
            return ctx.Fail(path + ": " + error);
        std::vector<float> decoded;
        int decodedChannels = 0;
        int rate = 0;
        if (!DecodeOggVorbis(ogg, decoded, decodedChannels, rate, error))
            return ctx.Fail(path + ": the encoded stream does not decode: " + error);
        float peak = 0.0f;
        for (float v : decoded)
            peak = std::max(peak, std::fabs(v));
        if (peak <= kCeiling)
            return ctx.Write(path, ogg);
        for (float& v : samples)
            v *= kCeiling * 0.97f / peak;
    }
    return ctx.Fail(path + ": the encoded sound still clips");
}

bool MakeSound(Context& ctx, std::string_view name, const SpeechSource& speech)
{
    const std::string source = "sounds/" + std::string(name) + ".snd";
    std::string text;
    if (!ctx.ReadSource(source, text))
        return false;
    SoundPatch patch;
    std::string error;
    if (!ParseSoundPatch(text, patch, error))
        return ctx.Fail(source + ": " + error);
    patch.seed = SeedFromName(name, patch.seed);
    std::vector<float> samples;
    if (!RenderSound(patch, speech, samples, error))
        return ctx.Fail(source + ": " + error);
    return WriteOgg(ctx, std::string(dirs::kSounds) + "/" + std::string(name) + ".ogg", std::move(samples), 1,
                    kEffectQuality);
}

std::vector<std::string> Outputs(bool spoken)
{
    std::vector<std::string> out;
    for (const SoundTableRow& row : kSoundTable)
        if (IsSpoken(row.name) == spoken)
            out.push_back(std::string(dirs::kSounds) + "/" + std::string(row.name) + ".ogg");
    return out;
}

std::vector<std::string> Sources(bool spoken)
{
    std::vector<std::string> out;
    for (const SoundTableRow& row : kSoundTable)
        if (IsSpoken(row.name) == spoken)
            out.push_back("sounds/" + std::string(row.name) + ".snd");
    return out;
}

bool MakeEffects(Context& ctx)
{
    bool ok = true;
    for (const SoundTableRow& row : kSoundTable)
        if (!IsSpoken(row.name))
            ok = MakeSound(ctx, row.name, nullptr) && ok;
    return ok;
}

bool MakeVoices(Context& ctx)
{
    // Flite keeps its voices in global state: one engine at a time in the process.
    static std::mutex speechLock;
    std::lock_guard<std::mutex> lock(speechLock);
    SpeechEngine engine;
    const SpeechSource speech = [&engine](const LayerPatch& layer, std::vector<float>& out,
                                          std::string& error) { return engine.Speak(layer, out, error); };
    bool ok = true;
    for (const SoundTableRow& row : kSoundTable)
        if (IsSpoken(row.name))
            ok = MakeSound(ctx, row.name, speech) && ok;
    return ok;
}

bool LoadSong(Context& ctx, const std::string& source, std::vector<uint8_t>& module)
{
    std::string text;
    if (!ctx.ReadSource(source, text))
        return false;
    Song song;
    std::string error;
    if (!ParseSong(text, song, error))
        return ctx.Fail(source + ": " + error);
    const SourceReader read = [&ctx](const std::string& relative, std::string& out)
    { return ctx.ReadSource("music/" + relative, out); };
    if (!BuildModule(song, read, module, error))
        return ctx.Fail(source + ": " + error);
    return true;
}

bool MakeMusic(Context& ctx)
{
    // The game asks for "music\Stormhull.mo3". The file holds an Extended Module: the
    // module player recognises the format by its content, not by the name.
    std::vector<uint8_t> module;
    if (!LoadSong(ctx, "music/stormhull.song", module) ||
        !ctx.Write(std::string(dirs::kMusic) + "/Stormhull.mo3", module))
        return false;

    std::vector<uint8_t> love;
    if (!LoadSong(ctx, "music/lovetheme.song", love))
        return false;
    std::vector<float> stereo;
    std::string error;
    if (!RenderModuleOnce(love, kLoveThemeMaxSeconds, stereo, error))
        return ctx.Fail("music/lovetheme.song: " + error);
    // The theme follows the title's phrase of the module: it plays exactly as loud (integrated
    // loudness), so the player hears no jump between the two.
    std::vector<float> title;
    if (!RenderModuleOnce(module, kLoveThemeMaxSeconds, title, error, kTitleOrder))
        return ctx.Fail("music/stormhull.song: " + error);
    const double theme = IntegratedLoudness(stereo, 2, kSampleRate);
    const double target = IntegratedLoudness(title, 2, kSampleRate);
    if (theme < -70.0 || target < -70.0)
        return ctx.Fail("music: the love theme or the title's phrase is silent");
    float peak = 0.0f;
    for (float v : stereo)
        peak = std::max(peak, std::fabs(v));
    const float gain = static_cast<float>(DbToGain(target - theme));
    if (peak * gain > static_cast<float>(DbToGain(-1.0)))
        return ctx.Fail("music/lovetheme.song: at the module's loudness the theme would clip");
    // Short fades at both ends: the stream loops, and its seam must not click.
    const size_t frames = stereo.size() / 2;
    const size_t fade = std::min<size_t>(frames / 2, kSampleRate / 50);
    for (size_t f = 0; f < frames; ++f)
    {
        float w = gain;
        if (f < fade)
            w *= static_cast<float>(f) / static_cast<float>(fade);
        if (frames - 1 - f < fade)
            w *= static_cast<float>(frames - 1 - f) / static_cast<float>(fade);
        stereo[2 * f] *= w;
        stereo[2 * f + 1] *= w;
    }
    return WriteOgg(ctx, std::string(dirs::kMusic) + "/LoveTheme.ogg", std::move(stereo), 2, kThemeQuality);
}

[[maybe_unused]] const bool registered = []
{
    Registry& r = Registry::Instance();
    r.Add({"sound-effects", Outputs(false), Sources(false), &MakeEffects, 6});
    r.Add({"sound-voices", Outputs(true), Sources(true), &MakeVoices, 3});
    r.Add({"music",
           {std::string(dirs::kMusic) + "/Stormhull.mo3", std::string(dirs::kMusic) + "/LoveTheme.ogg"},
           {"music/stormhull.song", "music/lovetheme.song", "music/instruments/"},
           &MakeMusic,
           5});
    return true;
}();

} // namespace

} // namespace assetgen::audio
