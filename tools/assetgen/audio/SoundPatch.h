// A sound effect described as text: a few master settings followed by layers, each layer
// one source (oscillator, noise or speech) shaped by envelope, sweeps, filters and
// distortion. The files live in content/sounds/ (one per sound) and content/music/
// instruments/; the format is documented in content/sounds/README.md.
#pragma once

#include "tools/assetgen/audio/Dsp.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen::audio
{

// A value that glides exponentially from `from` to `to` over `time` seconds (the layer's
// whole length when time <= 0); `curve` bends the glide (1 = straight in log space).
struct Sweep
{
    double from = 0.0;
    double to = 0.0;
    double time = 0.0;
    double curve = 1.0;

    double At(double t, double length) const;
};

struct FilterStage
{
    FilterKind kind = FilterKind::None;
    Sweep cutoff{1000.0, 1000.0};
    double q = 0.707;
};

enum class Wave
{
    Sine,
    Square,
    Saw,
    Triangle,
    Noise,     // white noise
    HeldNoise, // a new random level every cycle of `freq`: chirpy digital noise
    Crackle,   // random impulses, `freq` of them per second on average
    Speech,    // `text` spoken by the speech engine
};

struct LayerPatch
{
    Wave wave = Wave::Sine;
    Sweep freq{440.0, 440.0};
    double duty = 0.5;    // square wave high fraction
    int voices = 1;       // unison oscillators
    double detune = 0.0;  // unison spread in cents
    double fmRatio = 0.0; // frequency modulator ratio to the carrier; 0 = none
    Sweep fmIndex{0.0, 0.0};
    double ringHz = 0.0; // ring modulation with a sine
    double vibRate = 0.0;
    double vibDepth = 0.0; // semitones
    double tremRate = 0.0;
    double tremDepth = 0.0; // 0..1
    bool tremSquare = false;

    double start = 0.0; // seconds; from the end of earlier layers when startAtEnd
    bool startAtEnd = false;
    double duration = -1.0; // seconds; < 0: up to the end of the sound
    bool untilEnd = false;  // lasts to the end of the earlier layers plus `untilOffset`
    double untilOffset = 0.0;
    double attack = 0.002;
    double hold = 0.0;
    double decay = 0.0;     // time to fall 60 dB towards sustain; 0 = no decay
    double sustain = 0.0;   // level the decay settles at (0..1)
    double release = 0.005; // fade at the end of the layer

    std::vector<FilterStage> filters;
    double drive = 0.0;
    double crushBits = 0.0; // quantise to this many bits; 0 = off
    int decimate = 1;       // hold every Nth sample
    double gainDb = 0.0;

    int repeat = 1; // the layer is triggered this many times
    double interval = 0.0;
    double repeatPitch = 0.0;  // semitones added per repeat
    double repeatGainDb = 0.0; // dB added per repeat
    double jitter = 0.0;       // random pitch per repeat, +- semitones

    std::string text; // speech
    std::string voice = "rms";
    double stretch = 1.0; // duration factor: above 1 speaks slower
    double pitch = 0.0;   // mean pitch in hertz (voices that take one); 0 = the voice's own
    double range = 0.0;   // pitch deviation in hertz (with `pitch`); 0 = the voice's own
    double shift = 0.0;   // semitones, by playing the voice faster or slower
};

struct SoundPatch
{
    double length = -1.0; // seconds; < 0: the end of the last layer (plus echo tail)
    bool loop = false;
    double crossfade = 0.08; // seconds of tail folded onto the head of a loop
    bool exactLoop = false;  // every periodic part fits the loop a whole number of times
    double peakDb = -1.0;    // ceiling after normalising
    double levelDb = -12.0;  // loudest 50 ms window's RMS after normalising
    double limitDb = 0.0;    // extra gain allowed past the peak, taken by a soft limiter
    std::vector<FilterStage> filters;
    double drive = 0.0;
    double echoDelay = 0.0;
    double echoFeedback = 0.0;
    double echoMix = 0.0;
    double compThresholdDb = 0.0; // 0 = no compression
    double compRatio = 1.0;
    uint32_t seed = 1; // the generator mixes in the sound's name (SeedFromName)
    std::vector<LayerPatch> layers;
};

// A noise seed for the sound of that name: unrelated sounds never share a waveform, and a
// patch's own `seed` still picks another take of the same sound.
uint32_t SeedFromName(std::string_view name, uint32_t seed);

// Parses the text form. On failure returns false with "line N: reason" in `error`.
bool ParseSoundPatch(std::string_view text, SoundPatch& patch, std::string& error);

} // namespace assetgen::audio
