/*
 * Mixes registered sources into stereo output under one mutex that Render holds for a whole call,
 * so removing a source waits for a running mix; AcquireAudioOutput shares one device output
 * through a weak pointer.
 */
#include "framework/platform/audio/AudioOutput.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/platform/audio/sdl/SdlAudioOutput.h"

namespace Vexo
{

AudioOutput::AudioOutput()
{
    sources.reserve(8);
}

void AudioOutput::AddSource(AudioSource* source)
{
    if (source == nullptr)
        return;
    std::lock_guard lock(sourceLock);
    // A null or already-registered source is ignored, so each source is mixed at most once per
    // block.
    if (std::find(sources.begin(), sources.end(), source) == sources.end())
        sources.push_back(source);
}

void AudioOutput::RemoveSource(AudioSource* source)
{
    std::lock_guard lock(sourceLock);
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

void AudioOutput::SetMasterGain(double gain)
{
    if (!(gain >= 0.0)) // also catches NaN
        gain = 0.0;
    masterGain.store(static_cast<float>(std::min(gain, 1.0)), std::memory_order_relaxed);
}

void AudioOutput::Render(float* stereo, int frames)
{
    std::lock_guard lock(sourceLock);
    const float gain = masterGain.load(std::memory_order_relaxed);
    while (frames > 0)
    {
        // 2500 frames are mixed as 1024, 1024 and 452, each block cleared first because sources
        // add into it.
        const int chunk = std::min(frames, kAudioMaxChunkFrames);
        std::memset(stereo, 0, sizeof(float) * chunk * kAudioChannels);
        for (AudioSource* source : sources)
            source->Mix(stereo, chunk);
        for (int i = 0; i < chunk * kAudioChannels; ++i)
            stereo[i] = std::clamp(stereo[i] * gain, -1.0f, 1.0f);
        stereo += chunk * kAudioChannels;
        frames -= chunk;
    }
}

std::shared_ptr<AudioOutput> AcquireAudioOutput()
{
    static std::mutex lock;
    static std::weak_ptr<AudioOutput> shared;
    std::lock_guard guard(lock);
    if (auto existing = shared.lock())
        return existing;

    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0)
        return nullptr;
    std::shared_ptr<AudioOutput> opened = SdlAudioOutput::Open();
    // A failed open stores an empty pointer, so the next call tries again; the dummy-driver case
    // stores nothing.
    shared = opened;
    return opened;
}

} // namespace Vexo
