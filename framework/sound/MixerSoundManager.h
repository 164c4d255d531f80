#pragma once

// The sound manager on the program's software mixer: 256 slots of decoded sounds, 32 channels of
// instances, a master volume, and sounds loaded from ".wav", ".ogg" or ".au" files with decoded
// "cached_" copies kept under the per-user cache folder.
//
// Without an audio output the manager stays uninitialised: every load fails and no instance is
// handed out, so the program runs silently.

#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "framework/platform/audio/AudioOutput.h"
#include "framework/sound/EffectsMixer.h"
#include "framework/sound/SampleBuffer.h"
#include "framework/sound/SoundCache.h"
#include "framework/sound/SoundManager.h"

namespace Vexo
{

class MixerSoundInstance;

class MixerSoundManager final : public SoundManager
{
public:
    // Plays through `output` (none: uninitialised) and keeps decoded copies under `cacheRoot`, a
    // real folder ending in '/'.
    MixerSoundManager(std::shared_ptr<AudioOutput> output, std::string cacheRoot);
    // The shared system output and CacheDir().
    MixerSoundManager();
    ~MixerSoundManager() override;

    bool IsInitialized() override { return mixer != nullptr; }
    bool LoadSound(int id, const std::string& path) override;
    void ReleaseSound(int id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(int id, double volume) override;
    bool SetBasePan(int id, int pan) override;
    SoundInstance* GetSoundInstance(int id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    double GetSystemVolume() override;
    void SetSystemVolume(double volume) override;
    void SetCooperativeWindow(int window, bool windowed) override;
    void StopAllSounds() override;

    double GetMasterVolume() const { return masterVolume; }
    EffectsMixer* Mixer() { return mixer.get(); }
    const SoundCache& Cache() const { return cache; }

private:
    static bool ValidId(int id) { return id >= 0 && id < kMaxSounds; }
    bool LoadSamples(const std::string& path, SampleBuffer& out) const;

    std::shared_ptr<AudioOutput> output; // none when there is no sound device
    std::unique_ptr<EffectsMixer> mixer; // registered with `output` while the manager lives
    SoundCache cache;

    // Slots are filled by the loading thread while the main thread may already ask for sounds.
    mutable std::mutex slotLock;
    std::array<std::shared_ptr<const SampleBuffer>, kMaxSounds> slots;
    std::array<double, kMaxSounds> baseVolumes;
    std::array<int, kMaxSounds> basePans;

    std::array<std::unique_ptr<MixerSoundInstance>, kMaxChannels> channels;
    double masterVolume = 1.0; // 0.0 to 1.0, multiplies every instance's volume
    int systemVolume = 65535;  // the output-wide gain in 1/65535 steps
};

} // namespace Vexo
