// Sound through the application: volumes, mute counting, effects, the music player; and the
// loading thread with its progress.

#include "framework/app/VexoAppBase.h"

#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/OpenMptMusicInterface.h"
#include "framework/sound/SoundManager.h"

#include <algorithm>
#include <cstdio>

namespace Vexo
{

// [SECTION] Devices

std::unique_ptr<SoundManager> VexoAppBase::CreateSoundManager()
{
    return std::make_unique<MixerSoundManager>();
}

std::unique_ptr<MusicInterface> VexoAppBase::CreateMusicPlayer(WindowId)
{
    // The music plays on the program's own audio output, so the window is not needed. A player
    // that cannot open the output stays silent instead of ending the program.
    if (noMusic)
        return std::make_unique<MusicInterface>();
    return std::make_unique<OpenMptMusicInterface>();
}

// [SECTION] Effects and volumes

void VexoAppBase::PlayEffect(int soundId, int pan)
{
    if (!soundManager)
        return;
    SoundInstance* instance = soundManager->GetSoundInstance(soundId);
    if (!instance)
        return;
    instance->SetPan(pan);
    instance->Play(false, true);
}

void VexoAppBase::PlayEffect(int soundId)
{
    if (!soundManager)
        return;
    SoundInstance* instance = soundManager->GetSoundInstance(soundId);
    if (instance)
        instance->Play(false, true);
}

double VexoAppBase::GetSystemVolume()
{
    return soundManager ? soundManager->GetSystemVolume() : effectsVolume;
}

double VexoAppBase::GetMusicLevel()
{
    return musicVolume;
}

double VexoAppBase::GetEffectsLevel()
{
    return effectsVolume;
}

bool VexoAppBase::IsMuted()
{
    return muteCount > 0;
}

void VexoAppBase::SetSystemVolume(double volume)
{
    effectsVolume = std::clamp(volume, 0.0, 1.0);
    if (soundManager)
        soundManager->SetSystemVolume(effectsVolume);
}

void VexoAppBase::SetMusicLevel(double volume)
{
    musicVolume = std::clamp(volume, 0.0, 1.0);
    if (musicInterface)
        musicInterface->SetVolume(IsMuted() ? 0.0 : musicVolume);
}

void VexoAppBase::SetEffectsLevel(double volume)
{
    effectsVolume = std::clamp(volume, 0.0, 1.0);
    if (soundManager)
        soundManager->SetVolume(IsMuted() ? 0.0 : effectsVolume);
}

void VexoAppBase::Mute(bool automatic)
{
    ++muteCount;
    if (automatic)
        ++autoMuteCount;
    SetMusicLevel(musicVolume);
    SetEffectsLevel(effectsVolume);
}

void VexoAppBase::Unmute(bool automatic)
{
    if (muteCount > 0)
    {
        --muteCount;
        if (automatic && autoMuteCount > 0)
            --autoMuteCount;
    }
    SetMusicLevel(musicVolume);
    SetEffectsLevel(effectsVolume);
}

// [SECTION] Loading thread

double VexoAppBase::LoadingProgress()
{
    if (loaded)
        return 1.0;
    if (!loadingStarted)
        return 0.0;
    int total = loadingTotal.load();
    if (total <= 0)
        return 0.0;
    return std::min(1.0, double(loadingCurrent.load()) / double(total));
}

void VexoAppBase::BeginLoading()
{
    if (loadingStarted)
        return;
    loadingThrottle = true;
    loadingStarted = true;
    loadingThread = std::thread(
        [this]
        {
            LoadResources();
            char line[64];
            std::snprintf(line, sizeof(line), "Resource Loading Time: %d\r\n",
                          int((Now() - loadTime) / 1000));
            DebugOutput(line);
            loadingCompleted = true;
        });
}

void VexoAppBase::RecordLoadingFailure(const std::string& text)
{
    std::lock_guard<std::mutex> lock(loadingFailureLock);
    if (loadingFailure.empty())
        loadingFailure = text; // the first failure is the one to report
}

void VexoAppBase::StopLoadingThread()
{
    // LoadResources runs to its end; this only waits for it.
    if (loadingThread.joinable())
        loadingThread.join();
}

} // namespace Vexo
