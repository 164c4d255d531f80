/*
 * Owns the effects mixer registered with the audio output, a lock-guarded table of decoded sounds
 * with per-slot base volume and pan, and a fixed array of channels holding sound instances.
 * LoadSound fills a slot through LoadSamples, which tries the cache, then a .wav file, then .ogg
 * and .au files. GetSoundInstance reuses the first empty or released channel and copies the slot's
 * sound and base settings under the lock. It then allocates a mixer voice and builds an instance
 * on it. Master volume changes are pushed to every live instance.
 */
#include "framework/sound/MixerSoundManager.h"

#include <algorithm>
#include <vector>

#include "framework/platform/FileSystem.h"
#include "framework/sound/AuDecoder.h"
#include "framework/sound/MixerSoundInstance.h"
#include "framework/sound/OggDecoder.h"
#include "framework/sound/WavReader.h"

namespace Vexo
{

MixerSoundManager::MixerSoundManager(std::shared_ptr<AudioOutput> output, std::string cacheRoot)
    : output(std::move(output)), cache(std::move(cacheRoot))
{
    // std::array members start uninitialised, so every slot gets neutral settings here.
    baseVolumes.fill(1.0);
    basePans.fill(0);
    // Without an output no mixer is created, and IsInitialized stays false.
    if (this->output)
    {
        mixer = std::make_unique<EffectsMixer>();
        this->output->AddSource(mixer.get());
    }
}

MixerSoundManager::MixerSoundManager() : MixerSoundManager(AcquireAudioOutput(), CacheDir()) {}

MixerSoundManager::~MixerSoundManager()
{
    // Channels go first because each instance frees its voice on the mixer when destroyed, and the
    // mixer must still exist then.
    ReleaseChannels();
    ReleaseSounds();
    if (output && mixer)
        output->RemoveSource(mixer.get());
}

bool MixerSoundManager::LoadSamples(const std::string& path, SampleBuffer& out) const
{
    if (cache.Load(path, out))
        return true;

    std::vector<uint8_t> bytes;
    // A .wav file is used as it is and never copied into the cache.
    if (ReadWholeFile(path + ".wav", bytes) && ReadWav(bytes, out, &SoundCache::IsFresh))
        return true;

    // Decoded formats leave a copy for the next run; an unwritable cache is no failure.
    for (const char* extension : {".ogg", ".au"})
    {
        const std::string source = path + extension;
        if (!ReadWholeFile(source, bytes))
            continue;
        // Selects the decoder by the second character of the extension: ".ogg" or ".au".
        const bool decoded = extension[1] == 'o' ? DecodeOgg(bytes, out) : DecodeAu(bytes, out);
        if (decoded)
        {
            cache.Store(path, source, out);
            return true;
        }
    }
    return false;
}

bool MixerSoundManager::LoadSound(int id, const std::string& path)
{
    if (!ValidId(id))
        return false;
    // The old sound is dropped before the checks and the load, so a failed load leaves the slot
    // empty.
    ReleaseSound(id);
    if (!IsInitialized())
        return false;

    auto sound = std::make_shared<SampleBuffer>();
    // Decoding runs without the lock; only the slot assignment holds it.
    if (!LoadSamples(path, *sound))
        return false;
    std::lock_guard guard(slotLock);
    slots[id] = std::move(sound);
    return true;
}

void MixerSoundManager::ReleaseSound(int id)
{
    if (!ValidId(id))
        return;
    // Declared before the guard, so the old buffer is destroyed after the lock has been released.
    std::shared_ptr<const SampleBuffer> old;
    std::lock_guard guard(slotLock);
    old = std::move(slots[id]); // instances still playing it keep their own reference
}

void MixerSoundManager::ReleaseSounds()
{
    for (int id = 0; id < kMaxSounds; ++id)
        ReleaseSound(id);
}

void MixerSoundManager::SetVolume(double volume)
{
    // Values above 1 become 1; zero, negative and NaN values become 0.
    masterVolume = volume > 0.0 ? std::min(volume, 1.0) : 0.0;
    for (auto& channel : channels)
        if (channel)
            channel->ApplyLevels();
}

bool MixerSoundManager::SetBaseVolume(int id, double volume)
{
    if (!ValidId(id))
        return false;
    std::lock_guard guard(slotLock);
    // Only instances created later use this; existing ones keep the base volume they were given.
    baseVolumes[id] = volume > 0.0 ? std::min(volume, 1.0) : 0.0;
    return true;
}

bool MixerSoundManager::SetBasePan(int id, int pan)
{
    if (!ValidId(id))
        return false;
    std::lock_guard guard(slotLock);
    // Stored unclamped; the instance clamps it in its own SetBasePan.
    basePans[id] = pan;
    return true;
}

SoundInstance* MixerSoundManager::GetSoundInstance(int id)
{
    if (!ValidId(id) || !IsInitialized())
        return nullptr;

    std::unique_ptr<MixerSoundInstance>* free = nullptr;
    // Asking IsReleased here may itself release a finished auto-release instance and free its
    // channel.
    for (auto& channel : channels)
    {
        if (!channel || channel->IsReleased())
        {
            free = &channel;
            break;
        }
    }
    // All channels are busy, so no instance is handed out.
    if (free == nullptr)
        return nullptr;
    // Destroying the previous instance frees its voice before a new voice is allocated.
    free->reset();

    std::shared_ptr<const SampleBuffer> sound;
    double baseVolume;
    int basePan;
    {
        std::lock_guard guard(slotLock);
        sound = slots[id];
        baseVolume = baseVolumes[id];
        basePan = basePans[id];
    }
    if (!sound)
        return nullptr;

    // With every mixer voice taken the effect is skipped rather than ending the program.
    const int voice = mixer->AllocateVoice(sound);
    if (voice < 0)
        return nullptr;
    *free = std::make_unique<MixerSoundInstance>(*this, *mixer, voice, std::move(sound));
    (*free)->SetBasePan(basePan);
    (*free)->SetBaseVolume(baseVolume);
    // The channel keeps ownership; the pointer stays valid until that channel is reused or
    // ReleaseChannels runs.
    return free->get();
}

void MixerSoundManager::ReleaseChannels()
{
    for (auto& channel : channels)
        channel.reset();
}

double MixerSoundManager::GetSystemVolume()
{
    // Example: a stored 32767 reads back as about 0.49999.
    return systemVolume / 65535.0;
}

void MixerSoundManager::SetSystemVolume(double volume)
{
    volume = volume > 0.0 ? std::min(volume, 1.0) : 0.0;
    // Truncates: 0.5 stores 32767, so a set-then-get round trip can come back slightly lower.
    systemVolume = static_cast<int>(volume * 65535);
    if (output)
        output->SetMasterGain(systemVolume / 65535.0);
}

void MixerSoundManager::SetCooperativeWindow(int /*window*/, bool /*windowed*/)
{
    // The output does not belong to a window, so there is nothing to re-bind.
}

void MixerSoundManager::StopAllSounds()
{
    // Halt keeps the auto-release flag, so halted auto-release instances become free on the next
    // IsReleased check.
    for (auto& channel : channels)
        if (channel)
            channel->Halt();
}

} // namespace Vexo
