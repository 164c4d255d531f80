#pragma once

// One channel's copy of a loaded sound on the effects mixer.

#include <memory>

#include "framework/sound/SampleBuffer.h"
#include "framework/sound/SoundManager.h"

namespace Vexo
{

class EffectsMixer;
class MixerSoundManager;

class MixerSoundInstance final : public SoundInstance
{
public:
    // `voice` is a voice of `mixer` playing `sound`; the instance frees it when destroyed.
    MixerSoundInstance(MixerSoundManager& manager, EffectsMixer& mixer, int voice,
                       std::shared_ptr<const SampleBuffer> sound);
    ~MixerSoundInstance() override;

    MixerSoundInstance(const MixerSoundInstance&) = delete;
    MixerSoundInstance& operator=(const MixerSoundInstance&) = delete;

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    void AdjustPitch(double semitones) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override { return volume; }

    // Re-applies master x base x own volume and base + own pan to the voice.
    void ApplyLevels();
    // Halts without rewinding, keeping the auto-release flag.
    void Halt();
    int GetFrequency() const { return frequency; }

private:
    MixerSoundManager& manager;
    EffectsMixer& mixer;
    int voice;                                 // the mixer voice this instance plays on
    std::shared_ptr<const SampleBuffer> sound; // kept alive while the voice uses it
    bool autoRelease = false;
    bool hasPlayed = false;
    bool released = false;
    int basePan = 0;
    double baseVolume = 1.0;
    int pan = 0;
    double volume = 1.0;
    int baseFrequency = 44100; // the sound's own rate
    int frequency = 44100;     // what the voice plays at now, 100..100000 Hz
};

} // namespace Vexo
