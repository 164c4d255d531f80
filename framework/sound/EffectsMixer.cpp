/*
 * Implements the effects mixer's voice table. Control calls take the lock, check the slot and
 * change one voice's fields, while Mix takes the lock once per block and adds every playing voice
 * into it. Each voice steps through its sound in 32.32 fixed point, interpolating linearly between
 * neighbouring frames. The shared_ptr in owners keeps the samples alive for as long as the slot
 * holds them.
 */
#include "framework/sound/EffectsMixer.h"

#include <algorithm>

namespace Vexo
{

namespace
{

constexpr float kSampleScale = 1.0f / 32768.0f;

uint64_t StepFor(int hertz)
{
    // The step is the sound's rate over the output rate in 32.32 form: a 22050 Hz sound against a
    // 44100 Hz output gives 0x80000000, half a frame per output frame. Rates below 1 are taken as
    // 1.
    return (static_cast<uint64_t>(std::max(hertz, 1)) << 32) / static_cast<uint64_t>(kAudioSampleRate);
}

} // namespace

int EffectsMixer::AllocateVoice(std::shared_ptr<const SampleBuffer> sound)
{
    if (!sound || sound->Frames() == 0 || sound->channels < 1 || sound->channels > kMaxSampleChannels)
        return -1;
    // The first free slot is taken, so slot numbers are reused after FreeVoice.
    std::lock_guard guard(lock);
    for (int i = 0; i < kMaxVoices; ++i)
    {
        if (voices[i].allocated)
            continue;
        Voice& voice = voices[i];
        voice = Voice{};
        voice.samples = sound->samples.data();
        voice.frames = sound->Frames();
        voice.channels = sound->channels;
        voice.step = StepFor(sound->rate);
        voice.allocated = true;
        owners[i] = std::move(sound);
        return i;
    }
    return -1;
}

void EffectsMixer::FreeVoice(int voice)
{
    std::shared_ptr<const SampleBuffer> owner; // let go of the samples outside the lock
    {
        std::lock_guard guard(lock);
        if (!Valid(voice))
            return;
        voices[voice] = Voice{};
        // The last reference to the buffer may die when owner leaves scope, which happens after
        // the lock is released, so Mix does not wait while the memory is freed.
        owner = std::move(owners[voice]);
    }
}

void EffectsMixer::SetGains(int voice, float left, float right)
{
    std::lock_guard guard(lock);
    if (!Valid(voice))
        return;
    Voice& v = voices[voice];
    v.targetLeft = left;
    v.targetRight = right;
    // While playing, the gains glide to the targets over kRampFrames frames, so the level changes
    // without a jump; a stopped voice takes them at once.
    if (v.playing)
        v.rampLeft = kRampFrames;
    else
    {
        v.gainLeft = left;
        v.gainRight = right;
    }
}

void EffectsMixer::SetFrequency(int voice, int hertz)
{
    std::lock_guard guard(lock);
    if (Valid(voice))
        voices[voice].step = StepFor(hertz);
}

void EffectsMixer::Play(int voice, bool looping)
{
    std::lock_guard guard(lock);
    if (!Valid(voice))
        return;
    Voice& v = voices[voice];
    v.looping = looping;
    v.playing = true;
    // Starting snaps to the target gains and cancels any ramp left from before.
    v.gainLeft = v.targetLeft;
    v.gainRight = v.targetRight;
    v.rampLeft = 0;
}

void EffectsMixer::Stop(int voice, bool rewind)
{
    std::lock_guard guard(lock);
    if (!Valid(voice))
        return;
    voices[voice].playing = false;
    if (rewind)
        voices[voice].position = 0;
}

bool EffectsMixer::IsPlaying(int voice) const
{
    std::lock_guard guard(lock);
    return Valid(voice) && voices[voice].playing;
}

int EffectsMixer::ActiveVoices() const
{
    std::lock_guard guard(lock);
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.playing; }));
}

void EffectsMixer::Mix(float* stereo, int frames)
{
    std::lock_guard guard(lock);
    // Samples are added into the interleaved block, never written over it.
    for (Voice& voice : voices)
        if (voice.playing)
            MixVoice(voice, stereo, frames);
}

void EffectsMixer::MixVoice(Voice& v, float* stereo, int frames)
{
    const uint64_t end = v.frames << 32;
    for (int i = 0; i < frames; ++i)
    {
        if (v.position >= end)
        {
            if (!v.looping)
            {
                // A finished sound rests at its start, ready to play again.
                v.playing = false;
                v.position = 0;
                return;
            }
            // The modulo keeps the overshoot: a 100-frame loop reached at 100.25 frames resumes at
            // 0.25.
            v.position %= end;
        }
        const uint64_t index = v.position >> 32;
        // The frame after the last is the first when looping, so the loop point has no step.
        const uint64_t next = index + 1 < v.frames ? index + 1 : (v.looping ? 0 : index);
        const float frac = static_cast<float>(v.position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);

        float left;
        float right;
        if (v.channels == 1)
        {
            const float a = v.samples[index];
            left = right = (a + (v.samples[next] - a) * frac) * kSampleScale;
        }
        else
        {
            const int16_t* s0 = v.samples + 2 * index;
            const int16_t* s1 = v.samples + 2 * next;
            left = (s0[0] + (s1[0] - s0[0]) * frac) * kSampleScale;
            right = (s0[1] + (s1[1] - s0[1]) * frac) * kSampleScale;
        }

        if (v.rampLeft > 0)
        {
            // Each frame moves 1/rampLeft of the remaining distance, a straight line that lands on
            // the target on the last ramp frame: 0 to 1 over 64 frames steps by 1/64 each time.
            v.gainLeft += (v.targetLeft - v.gainLeft) / static_cast<float>(v.rampLeft);
            v.gainRight += (v.targetRight - v.gainRight) / static_cast<float>(v.rampLeft);
            --v.rampLeft;
        }
        stereo[2 * i] += left * v.gainLeft;
        stereo[2 * i + 1] += right * v.gainRight;
        v.position += v.step;
    }
}

} // namespace Vexo
