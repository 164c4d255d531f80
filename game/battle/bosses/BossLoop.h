#pragma once

// A boss's looping sound (the helicopter's rotor, the wrecker's engine and chain, Rainer's
// tractor beam): started once, steered while it plays, stopped and restarted with the
// battle's pause, released when stopped or when the boss goes.

#include <memory>

namespace Vexo
{
class SoundInstance;
}

namespace IronBarrage
{

class GameApp;

class BossLoop
{
public:
    BossLoop(GameApp& gameApp, int soundId) : app(gameApp), id(soundId) {}
    BossLoop(const BossLoop&) = delete;
    BossLoop& operator=(const BossLoop&) = delete;
    ~BossLoop() { Stop(); }

    // Starts the loop unless it runs; then sets its volume (0 to 1 of the effects level) and
    // its pan (already scaled to the sound's range).
    void Play(double volume, int pan);
    void SetPitch(double semitones);
    void Stop();
    bool Playing() const { return instance != nullptr; }
    // The battle pauses and resumes: a playing loop falls silent and comes back.
    void Pause();
    void Resume();

private:
    GameApp& app;
    const int id;
    Vexo::SoundInstance* instance = nullptr; // the manager's; released, never deleted
    double pitch = 0.0;
};

} // namespace IronBarrage
