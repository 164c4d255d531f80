// A tracker module opened with libopenmpt: used to check the written module and to render
// a song to PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct openmpt_module;

namespace assetgen::audio
{

class ModulePlayer
{
public:
    ModulePlayer() = default;
    ~ModulePlayer();
    ModulePlayer(const ModulePlayer&) = delete;
    ModulePlayer& operator=(const ModulePlayer&) = delete;

    // False with libopenmpt's message when the bytes are not a module it can play.
    bool Open(const std::vector<uint8_t>& bytes, std::string& error);
    bool IsOpen() const { return module != nullptr; }

    int NumOrders() const;
    int NumPatterns() const;
    double DurationSeconds() const; // of the whole song from order 0, without repeats
    int CurrentOrder() const;
    // -1 loops forever, 0 plays once, n repeats n more times.
    void SetRepeatCount(int count);
    void SetPosition(int order, int row);
    // Renders up to `frames` stereo frames at `rate` into `out` (appended); returns the
    // number rendered, 0 at the end of the song.
    size_t Render(int rate, size_t frames, std::vector<float>& out);

private:
    openmpt_module* module = nullptr;
};

} // namespace assetgen::audio
