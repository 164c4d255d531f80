#pragma once

// The program's one audio output: 44100 Hz stereo float frames, mixed from every registered
// source on the output's own thread (SDL's audio thread, or the caller's in the headless back end).
//
// Sources are registered from the main thread; each source keeps its own short lock for the
// controls it takes from the main thread. Rendering never allocates: the output hands sources at
// most kAudioMaxChunkFrames frames at a time.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Vexo
{

constexpr int kAudioSampleRate = 44100;    // frames per second of every output
constexpr int kAudioChannels = 2;          // interleaved left, right
constexpr int kAudioMaxChunkFrames = 1024; // largest block a source is asked to mix

// Something that adds sound into the output's mix.
class AudioSource
{
public:
    virtual ~AudioSource() = default;

    // Adds `frames` stereo frames (at most kAudioMaxChunkFrames) into `stereo`. Runs on the
    // output's thread: no allocation, no file access, no waiting on the main thread.
    virtual void Mix(float* stereo, int frames) = 0;
};

class AudioOutput
{
public:
    virtual ~AudioOutput() = default;

    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    int SampleRate() const { return kAudioSampleRate; }

    // The source must stay alive until it is removed; removal waits for a mix in progress.
    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);

    // Output-wide gain (0.0 to 1.0) standing in for the system's wave-output volume.
    void SetMasterGain(double gain);
    double GetMasterGain() const { return masterGain.load(std::memory_order_relaxed); }

protected:
    AudioOutput();

    // Fills `frames` stereo frames: silence, every source, master gain, clipped to -1..1.
    void Render(float* stereo, int frames);

private:
    std::mutex sourceLock;             // guards `sources` against a mix in progress
    std::vector<AudioSource*> sources; // not owned; reserved so that adding rarely allocates
    std::atomic<float> masterGain{1.0f};
};

// The shared system output: opened on first use and closed when the last holder lets go. Empty
// when no audio device can be opened, and when SDL_AUDIODRIVER is "dummy" (tests and CI run
// silent and deterministic).
std::shared_ptr<AudioOutput> AcquireAudioOutput();

} // namespace Vexo
