/*
 * Wraps one allocated voice of the effects mixer as a sound instance. Every volume and pan setter
 * clamps its value and then calls ApplyLevels. ApplyLevels multiplies the manager's master volume
 * by the base and own volumes, converts the result through hundredths into a gain, and splits it
 * into left and right gains by pan. Pitch is set as a frequency derived from the sound's own rate.
 * Play, Stop and IsReleased share the hasPlayed, autoRelease and released flags; the destructor
 * frees the voice.
 */
#include "framework/sound/MixerSoundInstance.h"

#include <algorithm>
#include <cmath>

#include "framework/sound/EffectsMixer.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/VolumeConversion.h"

namespace Vexo
{

namespace
{

// The frequency ratio of one equal-tempered semitone, so twelve steps exactly double the
// frequency.
constexpr double kSemitone = 1.0594630943592953;
constexpr int kMinFrequency = 100;
constexpr int kMaxFrequency = 100000;

double Clamp01(double value)
{
    return value > 0.0 ? std::min(value, 1.0) : 0.0; // NaN becomes 0
}

} // namespace

MixerSoundInstance::MixerSoundInstance(MixerSoundManager& manager, EffectsMixer& mixer, int voice,
                                       std::shared_ptr<const SampleBuffer> sound)
    : manager(manager), mixer(mixer), voice(voice), sound(std::move(sound))
{
    // Both frequencies start at the sound's own rate, so AdjustPitch(0) plays the sound unchanged.
    baseFrequency = frequency = this->sound->rate;
    ApplyLevels();
}

MixerSoundInstance::~MixerSoundInstance()
{
    mixer.FreeVoice(voice);
}

void MixerSoundInstance::ApplyLevels()
{
    // Example: master 0.5, base 0.8 and own 1.0 give 0.4 before conversion to a gain.
    const double effective = manager.GetMasterVolume() * baseVolume * volume;
    const float gain = HundredthsToGain(VolumeToHundredths(effective));
    // The sum of the two pans is passed on as it is, so it can reach twice kMaxPan in either
    // direction.
    const PanGains sides = PanToGains(basePan + pan);
    mixer.SetGains(voice, gain * sides.left, gain * sides.right);
}

void MixerSoundInstance::Halt()
{
    mixer.Stop(voice, false);
}

void MixerSoundInstance::Release()
{
    Halt();
    released = true;
}

void MixerSoundInstance::SetBaseVolume(double value)
{
    baseVolume = Clamp01(value);
    ApplyLevels();
}

void MixerSoundInstance::SetBasePan(int value)
{
    basePan = std::clamp(value, -kMaxPan, kMaxPan);
    ApplyLevels();
}

void MixerSoundInstance::SetVolume(double value)
{
    volume = Clamp01(value);
    ApplyLevels();
}

void MixerSoundInstance::SetPan(int value)
{
    pan = std::clamp(value, -kMaxPan, kMaxPan);
    ApplyLevels();
}

void MixerSoundInstance::AdjustPitch(double semitones)
{
    // Example: a 22050 Hz sound raised 12 semitones becomes 44100 Hz; lowered 24 it becomes
    // 5512.5, truncated to 5512 below. An infinite result is clamped to kMaxFrequency.
    double hertz = baseFrequency * std::pow(kSemitone, semitones);
    if (std::isnan(hertz))
        hertz = baseFrequency;
    frequency = static_cast<int>(std::clamp(hertz, double(kMinFrequency), double(kMaxFrequency)));
    mixer.SetFrequency(voice, frequency);
}

bool MixerSoundInstance::Play(bool looping, bool autoReleaseWhenDone)
{
    // Stop rewinds the voice and clears autoRelease before the new flag is stored, so this order
    // keeps the caller's choice.
    Stop();
    hasPlayed = true;
    autoRelease = autoReleaseWhenDone;
    mixer.Play(voice, looping);
    return true;
}

void MixerSoundInstance::Stop()
{
    // Unlike Halt this rewinds; clearing autoRelease keeps a deliberately stopped instance from
    // being treated as finished and recycled.
    mixer.Stop(voice, true);
    autoRelease = false;
}

bool MixerSoundInstance::IsPlaying()
{
    // A voice that was never played reports false whatever the mixer says.
    return hasPlayed && mixer.IsPlaying(voice);
}

bool MixerSoundInstance::IsReleased()
{
    // Auto-release happens lazily: the instance turns released the first time this is asked after
    // its voice has stopped, which is how GetSoundInstance finds free channels.
    if (!released && autoRelease && hasPlayed && !mixer.IsPlaying(voice))
        Release();
    return released;
}

} // namespace Vexo
