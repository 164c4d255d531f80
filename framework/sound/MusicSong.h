#pragma once

// One loaded song of the music interface: a tracker module played through libopenmpt, or a
// sampled stream, with its playback state. The owner serialises every call (the audio thread
// renders while the main thread starts, stops and seeks under the owner's lock).

#include <array>
#include <memory>

#include "framework/platform/audio/AudioOutput.h"
#include "framework/sound/MusicStream.h"

struct openmpt_module;

namespace Vexo
{

class MusicSong
{
public:
    // Takes ownership of one of the two.
    explicit MusicSong(openmpt_module* module);
    explicit MusicSong(std::unique_ptr<MusicStream> stream);
    ~MusicSong();

    MusicSong(const MusicSong&) = delete;
    MusicSong& operator=(const MusicSong&) = delete;

    bool IsModule() const { return module != nullptr; }

    // Starts playing: a module from order `order`, a stream from its beginning; an order of -1
    // continues where the song stopped (from the start once it has run out).
    void Start(int order, bool loop);
    void Stop() { active = false; }
    void Pause() { paused = true; }
    void Resume() { paused = false; }
    bool IsPlaying() const { return active && !paused; }

    // Writes `frames` (at most kAudioMaxChunkFrames) output frames into `stereo`; silence after
    // the end, where the song stops unless it loops.
    void Render(float* stereo, int frames);

    // The module's order now playing; -1 for streams.
    int CurrentOrder() const;

private:
    int RenderStream(float* stereo, int frames);
    int Refill();

    openmpt_module* module = nullptr;
    std::unique_ptr<MusicStream> stream;
    bool active = false;
    bool paused = false;
    bool loop = true;
    bool ended = false; // ran out while not looping

    // Streams at another rate are resampled; block[0] carries the last frame of the previous
    // block so that interpolation runs across the seam.
    std::array<float, 2 * (kAudioMaxChunkFrames + 1)> block{};
    int blockFrames = 1;   // valid frames in `block`, counting the carried one
    double position = 0.0; // in `block` frames
    bool streamEnded = false;
};

} // namespace Vexo
