#pragma once

// Sound effects: short samples loaded into numbered slots and played as independent instances.
//
// `SoundManager` and `SoundInstance` are interfaces whose base classes do nothing, so that a
// program without sound runs unchanged. `MixerSoundManager` (MixerSoundManager.h) is the working
// implementation on the program's software mixer.

#include <string>

namespace Vexo
{

// One playing (or finished) copy of a loaded sound. Owned by the manager's channel it sits in:
// callers never delete it, and must not keep it past `Release` or past a finished auto-release
// play, after which the manager may delete it to reuse its channel.
class SoundInstance
{
public:
    virtual ~SoundInstance() = default;

    virtual void Release() {}                         // stop and mark released
    virtual void SetBaseVolume(double /*volume*/) {}  // 0.0 to 1.0
    virtual void SetBasePan(int /*pan*/) {}           // -10000 (left) to 10000 (right)
    virtual void AdjustPitch(double /*semitones*/) {} // relative to the sample's own rate
    virtual void SetVolume(double /*volume*/) {}      // 0.0 to 1.0
    virtual void SetPan(int /*pan*/) {}               // added to the base pan
    virtual bool Play(bool /*looping*/, bool /*autoRelease*/) { return false; }
    virtual void Stop() {} // stop and rewind; clears auto-release
    virtual bool IsPlaying() { return false; }
    virtual bool IsReleased() { return true; } // may release a finished auto-release play
    virtual double GetVolume() { return 0.0; }
};

class SoundManager
{
public:
    static constexpr int kMaxSounds = 256;  // slot ids 0..255
    static constexpr int kMaxChannels = 32; // instances alive at once

    virtual ~SoundManager() = default;

    virtual bool IsInitialized() { return false; }
    // `path` is a program path without extension, e.g. "sounds\bigexplode".
    virtual bool LoadSound(int /*id*/, const std::string& /*path*/) { return false; }
    virtual void ReleaseSound(int /*id*/) {}
    virtual void SetVolume(double /*volume*/) {} // master volume over every instance
    virtual bool SetBaseVolume(int /*id*/, double /*volume*/) { return false; }
    virtual bool SetBasePan(int /*id*/, int /*pan*/) { return false; }
    virtual SoundInstance* GetSoundInstance(int /*id*/) { return nullptr; }
    virtual void ReleaseSounds() {}
    virtual void ReleaseChannels() {}
    virtual double GetSystemVolume() { return 1.0; }
    virtual void SetSystemVolume(double /*volume*/) {}
    // `window` is the platform layer's window id (WindowId).
    virtual void SetCooperativeWindow(int /*window*/, bool /*windowed*/) {}
    virtual void StopAllSounds() {}
};

} // namespace Vexo
