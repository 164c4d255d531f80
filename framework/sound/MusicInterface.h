#pragma once

// Music addressed by small song ids. The base class plays nothing (it stands in when music is
// switched off or cannot be opened); `OpenMptMusicInterface` plays tracker modules and Ogg/WAV
// streams. Volumes are 0.0 to 1.0; fade speeds are volume changes per update step, applied by
// `Update`, which the application calls once per step.

#include <string>

namespace Vexo
{

class MusicInterface
{
public:
    virtual ~MusicInterface() = default;

    // Extension "wav" or "ogg" (any case) makes a stream, anything else a tracker module.
    virtual bool LoadMusic(int /*songId*/, const std::string& /*fileName*/) { return false; }
    // `offset`: the module order to start from; -1 continues where the song stopped.
    virtual void PlayMusic(int /*songId*/, int /*offset*/, bool /*noLoop*/) {}
    virtual void StopMusic(int /*songId*/) {}
    virtual void PauseMusic(int /*songId*/) {}
    virtual void ResumeMusic(int /*songId*/) {}
    virtual void StopAllMusic() {}
    virtual void FadeIn(int /*songId*/, int /*offset*/, double /*speed*/, bool /*noLoop*/) {}
    virtual void FadeOut(int /*songId*/, bool /*stopSong*/, double /*speed*/) {}
    virtual void FadeOutAll(bool /*stopSong*/, double /*speed*/) {}
    virtual void SetSongVolume(int /*songId*/, double /*volume*/) {}
    virtual void SetSongMaxVolume(int /*songId*/, double /*volume*/) {}
    virtual bool IsPlaying(int /*songId*/) { return false; }
    virtual void SetVolume(double /*volume*/) {} // global music volume
    virtual void SetMusicAmplify(int /*songId*/, double /*amplification*/) {}
    virtual void Update() {}
};

} // namespace Vexo
