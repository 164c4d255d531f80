#pragma once

// Music on the program's audio output: tracker modules through libopenmpt and Ogg Vorbis (or
// WAV) streams, each song with its own volume, ceiling and fade, mixed under one global volume.
//
// Levels behave as whole percentages, as the song volumes of the music interface always have:
// a song is heard at trunc(volume x 100) % of full, times the global trunc(volume x 100) %.

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "framework/platform/audio/AudioOutput.h"
#include "framework/sound/MusicInterface.h"

namespace Vexo
{

class MusicSong;

class OpenMptMusicInterface final : public MusicInterface, private AudioSource
{
public:
    // Plays through `output`; without one nothing loads and the interface stays silent.
    explicit OpenMptMusicInterface(std::shared_ptr<AudioOutput> output);
    // The shared system output.
    OpenMptMusicInterface();
    ~OpenMptMusicInterface() override;

    // A missing tracker module is also looked for under the same name with the extensions of
    // the open module formats (".it", ".xm", ".s3m", ".mod", ".mptm"), so "music\Stormhull.mo3"
    // finds "music/Stormhull.it".
    bool LoadMusic(int songId, const std::string& fileName) override;
    void PlayMusic(int songId, int offset, bool noLoop) override;
    void StopMusic(int songId) override;
    void PauseMusic(int songId) override;
    void ResumeMusic(int songId) override;
    void StopAllMusic() override;
    void FadeIn(int songId, int offset, double speed, bool noLoop) override;
    void FadeOut(int songId, bool stopSong, double speed) override;
    void FadeOutAll(bool stopSong, double speed) override;
    void SetSongVolume(int songId, double volume) override;
    void SetSongMaxVolume(int songId, double volume) override;
    bool IsPlaying(int songId) override;
    void SetVolume(double volume) override;
    void SetMusicAmplify(int songId, double amplification) override;
    void Update() override;

    bool IsOpen() const { return output != nullptr; }
    // The song's current volume (0.0 to 1.0); 0 for ids without a song.
    double GetSongVolume(int songId) const;
    // The order a module song is playing; -1 for streams and unknown ids.
    int GetSongOrder(int songId) const;

private:
    struct Record
    {
        std::unique_ptr<MusicSong> song;
        double volume = 0.0;         // current volume
        double maxVolume = 1.0;      // ceiling
        double fadeSpeed = 0.0;      // per update: > 0 fading in, < 0 fading out
        bool stopWhenSilent = false; // a fade out that reaches 0 stops the song
        int amplify = 50;            // module amplification in percent; 50 is unity
        float gain = 0.0f;           // what the mix applies, from the above
    };

    Record* Find(int songId);
    void ApplyVolume(Record& record);
    void Start(Record& record, int offset, bool noLoop);
    void Mix(float* stereo, int frames) override;

    std::shared_ptr<AudioOutput> output;
    mutable std::mutex lock;     // guards `songs`' playback state and gains against the mix
    std::map<int, Record> songs; // the song records, by id
    float globalGain = 1.0f;     // trunc(global volume x 100) / 100
    std::array<float, 2 * kAudioMaxChunkFrames> scratch{}; // one song's block, mix thread only
};

} // namespace Vexo
