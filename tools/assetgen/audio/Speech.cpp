/*
 * Turns the text of a speech layer into float samples through Flite. A fixed table ties each voice
 * name to the functions that register and release it. The engine registers a voice the first time
 * a layer names it, keeps it for later layers, and releases the loaded voices when it is
 * destroyed. Speak checks the voice and pitch request, writes the voice's features, synthesises,
 * trims quiet samples from both ends and resamples the 16-bit result to kSampleRate.
 */
#include "tools/assetgen/audio/Speech.h"

#include <flite/flite.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

extern "C"
{
    // Registration functions exported by the Flite voice libraries, declared here by hand; Speak
    // passes nullptr as the voice directory.
    cst_voice* register_cmu_us_rms(const char* voxdir);
    void unregister_cmu_us_rms(cst_voice* vox);
    cst_voice* register_cmu_us_awb(const char* voxdir);
    void unregister_cmu_us_awb(cst_voice* vox);
    cst_voice* register_cmu_us_slt(const char* voxdir);
    void unregister_cmu_us_slt(cst_voice* vox);
    cst_voice* register_cmu_us_kal16(const char* voxdir);
    void unregister_cmu_us_kal16(cst_voice* vox);
}

namespace assetgen::audio
{

namespace
{

struct VoiceEntry
{
    std::string_view name;
    cst_voice* (*enroll)(const char*);
    void (*release)(cst_voice*);
    bool takesPitch; // the diphone voice follows a requested pitch; the statistical ones sing their own
};

// The names are string literals, so views of them stay valid for the whole program and can key the
// loaded-voice map.
constexpr VoiceEntry kVoices[] = {
    {"rms", &register_cmu_us_rms, &unregister_cmu_us_rms, false},
    {"awb", &register_cmu_us_awb, &unregister_cmu_us_awb, false},
    {"slt", &register_cmu_us_slt, &unregister_cmu_us_slt, false},
    {"kal16", &register_cmu_us_kal16, &unregister_cmu_us_kal16, true},
};

// Returns nullptr for any name not in kVoices; HasVoice and Speak both rely on that.
const VoiceEntry* FindVoice(std::string_view name)
{
    for (const VoiceEntry& v : kVoices)
        if (v.name == name)
            return &v;
    return nullptr;
}

struct WaveDeleter
{
    void operator()(cst_wave* w) const { delete_wave(w); }
};

} // namespace

struct SpeechEngine::Voices
{
    std::map<std::string_view, cst_voice*> loaded;

    ~Voices()
    {
        // Every key was taken from a kVoices entry, so FindVoice finds the matching release
        // function here.
        for (auto& [name, voice] : loaded)
            FindVoice(name)->release(voice);
    }
};

SpeechEngine::SpeechEngine() : voices(std::make_unique<Voices>())
{
    flite_init();
}

SpeechEngine::~SpeechEngine() = default;

bool SpeechEngine::HasVoice(std::string_view name)
{
    return FindVoice(name) != nullptr;
}

bool SpeechEngine::Speak(const LayerPatch& layer, std::vector<float>& out, std::string& error)
{
    const VoiceEntry* entry = FindVoice(layer.voice);
    if (!entry)
    {
        error = "no voice '" + layer.voice + "' (rms, awb, slt, kal16)";
        return false;
    }
    if (layer.pitch > 0.0 && !entry->takesPitch)
    {
        error = "voice '" + layer.voice + "' speaks at its own pitch: use 'shift' instead of 'pitch'";
        return false;
    }
    // A reference into the map, so a voice enrolled here is kept for every later call.
    cst_voice*& voice = voices->loaded[entry->name];
    if (!voice)
        voice = entry->enroll(nullptr);
    if (!voice)
    {
        error = "Flite could not load the voice '" + layer.voice + "'";
        return false;
    }
    // Every setting is written each time: the voice object is shared between lines.
    feat_set_float(voice->features, "duration_stretch", static_cast<float>(layer.stretch));
    // When the layer leaves pitch or range at 0, 105 Hz and 15 Hz are written, so values from an
    // earlier line never carry over.
    if (entry->takesPitch)
    {
        feat_set_float(voice->features, "int_f0_target_mean",
                       static_cast<float>(layer.pitch > 0.0 ? layer.pitch : 105.0));
        feat_set_float(voice->features, "int_f0_target_stddev",
                       static_cast<float>(layer.range > 0.0 ? layer.range : 15.0));
    }
    const std::unique_ptr<cst_wave, WaveDeleter> wave(flite_text_to_wave(layer.text.c_str(), voice));
    // The resampling below reads sample pairs from a single channel, so anything shorter or not
    // mono is rejected.
    if (!wave || wave->num_samples <= 1 || wave->sample_rate <= 0 || wave->num_channels != 1)
    {
        error = "Flite could not speak \"" + layer.text + "\"";
        return false;
    }
    const int16_t* pcm = wave->samples;
    size_t first = 0;
    size_t last = static_cast<size_t>(wave->num_samples);
    // The synthesiser pads the line with silence: "end" in a patch means the end of the voice.
    constexpr int kQuiet = 60; // about -55 dBFS
    // Both scans stop at the first sample whose magnitude reaches kQuiet; an all-quiet wave leaves
    // first equal to last.
    while (first < last && std::abs(pcm[first]) < kQuiet)
        ++first;
    while (last > first && std::abs(pcm[last - 1]) < kQuiet)
        --last;
    if (last - first < 2)
    {
        error = "Flite spoke only silence for \"" + layer.text + "\"";
        return false;
    }
    // Linear interpolation is enough: the radio band-pass removes everything above 4 kHz.
    // A shift plays the voice faster (higher) or slower (lower), like a tape.
    const double step =
        static_cast<double>(wave->sample_rate) / kSampleRate * std::pow(2.0, layer.shift / 12.0);
    const size_t count = last - first;
    // step is source samples per output sample. With a source rate equal to kSampleRate and shift
    // 12, step is 2, so 1001 trimmed samples give (1001 - 1) / 2 = 500 frames: half as long and an
    // octave higher.
    const size_t frames = static_cast<size_t>(static_cast<double>(count - 1) / step);
    out.resize(frames);
    for (size_t i = 0; i < frames; ++i)
    {
        const double pos = static_cast<double>(i) * step;
        const size_t k = static_cast<size_t>(pos);
        const double frac = pos - static_cast<double>(k);
        const double a = pcm[first + k];
        const double b = pcm[first + std::min(k + 1, count - 1)];
        // Dividing by 32768 maps the 16-bit range onto -1..1.
        out[i] = static_cast<float>((a + (b - a) * frac) / 32768.0);
    }
    return true;
}

} // namespace assetgen::audio
