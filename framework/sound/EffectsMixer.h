#pragma once

// The effects mixer: voices that each play a shared sample buffer from their own position, with
// their own gains, frequency and looping, mixed into the audio output.
//
// Controls come from the main thread and take the mixer's lock for a few instructions; the mix
// takes it once per block and touches only the fixed voice table, so it never allocates.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/platform/audio/AudioOutput.h"
#include "framework/sound/SampleBuffer.h"

namespace Vexo
{

class EffectsMixer final : public AudioSource
{
public:
    static constexpr int kMaxVoices = 64;
    static constexpr int kRampFrames = 64; // gain changes glide over this many frames

    EffectsMixer() = default;

    // A stopped voice on `sound` at position 0 with unit gains and the sound's own rate; -1 when
    // every voice is taken or the buffer is empty.
    int AllocateVoice(std::shared_ptr<const SampleBuffer> sound);
    void FreeVoice(int voice);

    void SetGains(int voice, float left, float right);
    void SetFrequency(int voice, int hertz);
    // Starts from the current position.
    void Play(int voice, bool looping);
    // Halts the voice, keeping its position unless `rewind` is set.
    void Stop(int voice, bool rewind);
    bool IsPlaying(int voice) const;
    int ActiveVoices() const;

    void Mix(float* stereo, int frames) override;

private:
    struct Voice
    {
        const int16_t* samples = nullptr; // owned by `owners[i]`
        uint64_t frames = 0;
        int channels = 1;
        uint64_t position = 0;                       // 32.32 fixed-point frame index
        uint64_t step = 0;                           // 32.32 frames per output frame
        float gainLeft = 1.0f, gainRight = 1.0f;     // applied now
        float targetLeft = 1.0f, targetRight = 1.0f; // reached after the ramp
        int rampLeft = 0;                            // frames of ramp still to go
        bool allocated = false;
        bool playing = false;
        bool looping = false;
    };

    bool Valid(int voice) const { return voice >= 0 && voice < kMaxVoices && voices[voice].allocated; }
    void MixVoice(Voice& voice, float* stereo, int frames);

    mutable std::mutex lock; // guards `voices` and `owners`
    std::array<Voice, kMaxVoices> voices;
    std::array<std::shared_ptr<const SampleBuffer>, kMaxVoices> owners;
};

} // namespace Vexo
