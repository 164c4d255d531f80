/*
 * BossLoop holds at most one sound instance, taken from the sound manager on the first Play. Pause
 * and Resume stop and replay that same instance, while Stop releases it and clears the pointer so
 * the next Play takes a fresh one.
 */
#include "game/battle/bosses/BossLoop.h"

#include "framework/sound/SoundManager.h"
#include "game/app/GameApp.h"

#include <algorithm>

namespace IronBarrage
{

void BossLoop::Play(double volume, int pan)
{
    if (!instance && app.soundManager)
    {
        instance = app.soundManager->GetSoundInstance(id);
        if (!instance)
            return;
        // A freshly taken instance plays at the sample's own rate, so the stored pitch goes back
        // to 0 to keep SetPitch's comparison true.
        pitch = 0.0;
        instance->Play(true, false);
    }
    if (!instance)
        return;
    // The requested volume is limited to 0 to 1 and then scaled by the effects level, so 0.5 at an
    // effects level of 0.8 plays at 0.4.
    instance->SetVolume(std::clamp(volume, 0.0, 1.0) * app.GetEffectsLevel());
    instance->SetPan(pan);
}

void BossLoop::SetPitch(double semitones)
{
    // A repeated pitch is skipped, so calling this every update with the same value adjusts the
    // instance only once.
    if (!instance || semitones == pitch)
        return;
    instance->AdjustPitch(semitones); // relative to the sample's own rate
    pitch = semitones;
}

void BossLoop::Stop()
{
    if (instance)
        instance->Release();
    instance = nullptr;
}

void BossLoop::Pause()
{
    // Pausing keeps the instance, so Playing stays true and Resume can restart the same loop.
    if (instance)
        instance->Stop();
}

void BossLoop::Resume()
{
    if (instance)
        instance->Play(true, false);
}

} // namespace IronBarrage
