/*
 * Plays songs keyed by id through the audio output, which calls Mix to add every playing song into
 * its buffer. LoadMusic picks a stream or a module by extension and stores the resulting MusicSong
 * in a record. The record also holds the volume, its ceiling, the fade speed, the amplification
 * and a cached gain. Every public call and Mix take the same lock, so rendering on the audio
 * thread never overlaps control calls. Update advances fades once per step, ApplyVolume recomputes
 * a record's gain after each volume change, and Mix multiplies that gain by the global gain.
 */
#include "framework/sound/OpenMptMusicInterface.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "framework/platform/FileSystem.h"
#include "framework/sound/MusicSong.h"
#include "framework/sound/WavReader.h"

namespace Vexo
{

namespace
{

// Fades land on whole steps (1.0 to 0 in 250 steps of 0.004) despite rounding in the sums.
constexpr double kFadeEpsilon = 1e-9;

double Clamp01(double value)
{
    return value > 0.0 ? std::min(value, 1.0) : 0.0; // NaN becomes 0
}

float Percent(double volume)
{
    // Truncates to whole hundredths: 0.567 becomes 0.56.
    return static_cast<float>(static_cast<int>(Clamp01(volume) * 100.0)) / 100.0f;
}

std::string LowerExtension(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    // A name without a dot gives an empty extension, which is then loaded as a module.
    std::string extension = dot == std::string::npos ? "" : fileName.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool ReadModuleFile(const std::string& fileName, std::vector<uint8_t>& bytes)
{
    // The exact name is tried first, then the stem with each module extension in turn.
    if (ReadWholeFile(fileName, bytes))
        return true;
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.find_last_of("\\/");
    // A dot counts only after the last separator, so "dir.v2/song" keeps the whole name as its
    // stem.
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? fileName.substr(0, dot)
                                 : fileName;
    for (const char* extension : {".it", ".xm", ".s3m", ".mod", ".mptm", ".mo3"})
        if (ReadWholeFile(stem + extension, bytes))
            return true;
    return false;
}

std::unique_ptr<MusicSong> OpenModule(const std::vector<uint8_t>& bytes)
{
    // Logging and error reporting are silenced; a failure shows only as a null module.
    openmpt_module* module =
        openmpt_module_create_from_memory2(bytes.data(), bytes.size(), &openmpt_log_func_silent, nullptr,
                                           &openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
    if (module == nullptr)
        return nullptr;
    return std::make_unique<MusicSong>(module);
}

std::unique_ptr<MusicSong> OpenStream(const std::string& fileName, const std::string& extension)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(fileName, bytes))
        return nullptr;
    std::unique_ptr<MusicStream> stream;
    if (extension == "ogg")
        stream = OpenOggStream(std::move(bytes));
    else if (extension == "wav")
    {
        SampleBuffer sound;
        if (ReadWav(bytes, sound, nullptr))
            stream = OpenPcmStream(std::move(sound));
    }
    // "mp3" has no decoder here: the load fails.
    if (!stream)
        return nullptr;
    return std::make_unique<MusicSong>(std::move(stream));
}

} // namespace

OpenMptMusicInterface::OpenMptMusicInterface(std::shared_ptr<AudioOutput> output) : output(std::move(output))
{
    if (this->output)
        this->output->AddSource(this);
}

OpenMptMusicInterface::OpenMptMusicInterface() : OpenMptMusicInterface(AcquireAudioOutput()) {}

OpenMptMusicInterface::~OpenMptMusicInterface()
{
    if (output)
        output->RemoveSource(this);
}

OpenMptMusicInterface::Record* OpenMptMusicInterface::Find(int songId)
{
    auto it = songs.find(songId);
    return it == songs.end() ? nullptr : &it->second;
}

bool OpenMptMusicInterface::LoadMusic(int songId, const std::string& fileName)
{
    if (!output)
        return false;
    const std::string extension = LowerExtension(fileName);
    std::unique_ptr<MusicSong> song;
    // "mp3" is sent down the stream path, where it fails.
    if (extension == "wav" || extension == "ogg" || extension == "mp3")
        song = OpenStream(fileName, extension);
    else
    {
        std::vector<uint8_t> bytes;
        if (ReadModuleFile(fileName, bytes))
            song = OpenModule(bytes);
    }
    if (!song)
        return false;

    Record record;
    record.song = std::move(song);
    // Declared before the guard, so a replaced song is destroyed after the lock is released.
    std::unique_ptr<MusicSong> old; // a replaced song is destroyed outside the lock
    std::lock_guard guard(lock);
    if (Record* existing = Find(songId))
        old = std::move(existing->song);
    songs[songId] = std::move(record);
    return true;
}

void OpenMptMusicInterface::ApplyVolume(Record& record)
{
    // Only modules are amplified: an amplify of 50 gives 1.0 and 100 gives 2.0.
    const float amplification = record.song->IsModule() ? record.amplify / 50.0f : 1.0f;
    record.gain = Percent(record.volume) * amplification;
}

void OpenMptMusicInterface::Start(Record& record, int offset, bool noLoop)
{
    record.song->Start(offset, !noLoop);
}

void OpenMptMusicInterface::PlayMusic(int songId, int offset, bool noLoop)
{
    std::lock_guard guard(lock);
    Record* record = Find(songId);
    if (record == nullptr)
        return;
    // Playing jumps straight to the ceiling and cancels any running fade.
    record->volume = record->maxVolume;
    record->fadeSpeed = 0.0;
    record->stopWhenSilent = noLoop;
    ApplyVolume(*record);
    record->song->Stop();
    Start(*record, offset, noLoop);
}

void OpenMptMusicInterface::StopMusic(int songId)
{
    std::lock_guard guard(lock);
    if (Record* record = Find(songId))
    {
        // Zeroing the volume makes a later FadeIn rise from silence.
        record->volume = 0.0;
        ApplyVolume(*record);
        record->song->Stop();
    }
}

void OpenMptMusicInterface::PauseMusic(int songId)
{
    std::lock_guard guard(lock);
    if (Record* record = Find(songId))
        record->song->Pause();
}

void OpenMptMusicInterface::ResumeMusic(int songId)
{
    std::lock_guard guard(lock);
    if (Record* record = Find(songId))
        record->song->Resume();
}

void OpenMptMusicInterface::StopAllMusic()
{
    std::lock_guard guard(lock);
    for (auto& [id, record] : songs)
    {
        record.volume = 0.0;
        ApplyVolume(record);
        record.song->Stop();
    }
}

void OpenMptMusicInterface::FadeIn(int songId, int offset, double speed, bool noLoop)
{
    std::lock_guard guard(lock);
    Record* record = Find(songId);
    if (record == nullptr)
        return;
    // The volume is kept: a stopped song comes up from silence, an audible one from where it is.
    record->fadeSpeed = speed;
    record->stopWhenSilent = noLoop;
    record->song->Stop();
    ApplyVolume(*record);
    Start(*record, offset, noLoop);
}

void OpenMptMusicInterface::FadeOut(int songId, bool stopSong, double speed)
{
    std::lock_guard guard(lock);
    Record* record = Find(songId);
    // A song that is already silent is left as it is, including its stop flag.
    if (record == nullptr || record->volume == 0.0)
        return;
    record->fadeSpeed = -speed;
    record->stopWhenSilent = stopSong;
}

void OpenMptMusicInterface::FadeOutAll(bool stopSong, double speed)
{
    std::lock_guard guard(lock);
    for (auto& [id, record] : songs)
    {
        // Silent songs are included: on the next Update their volume drops below zero, snaps to 0,
        // and they stop if stopSong is set.
        record.fadeSpeed = -speed;
        record.stopWhenSilent = stopSong;
    }
}

void OpenMptMusicInterface::SetSongVolume(int songId, double volume)
{
    std::lock_guard guard(lock);
    if (Record* record = Find(songId))
    {
        record->volume = Clamp01(volume);
        ApplyVolume(*record);
    }
}

void OpenMptMusicInterface::SetSongMaxVolume(int songId, double volume)
{
    std::lock_guard guard(lock);
    if (Record* record = Find(songId))
    {
        record->maxVolume = Clamp01(volume);
        // Lowering the ceiling pulls the current volume down to it.
        record->volume = std::min(record->volume, record->maxVolume);
        ApplyVolume(*record);
    }
}

bool OpenMptMusicInterface::IsPlaying(int songId)
{
    std::lock_guard guard(lock);
    Record* record = Find(songId);
    return record != nullptr && record->song->IsPlaying();
}

void OpenMptMusicInterface::SetVolume(double volume)
{
    std::lock_guard guard(lock);
    globalGain = Percent(volume);
}

void OpenMptMusicInterface::SetMusicAmplify(int songId, double amplification)
{
    std::lock_guard guard(lock);
    if (Record* record = Find(songId))
    {
        // Maps 0.0 to 1.0 onto 0 to 100, truncated.
        record->amplify = static_cast<int>(Clamp01(amplification) * 100.0);
        ApplyVolume(*record);
    }
}

void OpenMptMusicInterface::Update()
{
    std::lock_guard guard(lock);
    for (auto& [id, record] : songs)
    {
        if (record.fadeSpeed == 0.0)
            continue;
        // Example: a speed of 0.004 takes a song from 0 to a ceiling of 1.0 in 250 updates; the
        // epsilon snaps the final step exactly onto the target.
        record.volume += record.fadeSpeed;
        // The ceiling is checked first, so a rising fade ends here and a falling one ends in the
        // next branch.
        if (record.volume >= record.maxVolume - kFadeEpsilon)
        {
            record.volume = record.maxVolume;
            record.fadeSpeed = 0.0;
        }
        else if (record.volume <= kFadeEpsilon)
        {
            record.volume = 0.0;
            record.fadeSpeed = 0.0;
            // stopWhenSilent comes from noLoop in FadeIn or from stopSong in the fade-outs.
            if (record.stopWhenSilent)
                record.song->Stop();
        }
        ApplyVolume(record);
    }
}

double OpenMptMusicInterface::GetSongVolume(int songId) const
{
    std::lock_guard guard(lock);
    auto it = songs.find(songId);
    return it == songs.end() ? 0.0 : it->second.volume;
}

int OpenMptMusicInterface::GetSongOrder(int songId) const
{
    std::lock_guard guard(lock);
    auto it = songs.find(songId);
    return it == songs.end() ? -1 : it->second.song->CurrentOrder();
}

void OpenMptMusicInterface::Mix(float* stereo, int frames)
{
    std::lock_guard guard(lock);
    for (auto& [id, record] : songs)
    {
        if (!record.song->IsPlaying())
            continue;
        // Rendered before the gain check, so a silent song still advances and keeps its place.
        record.song->Render(scratch.data(), frames);
        const float gain = record.gain * globalGain;
        if (gain == 0.0f)
            continue; // still advancing: a silent song keeps its place
        for (int i = 0; i < 2 * frames; ++i)
            stereo[i] += scratch[i] * gain;
    }
}

} // namespace Vexo
