/*
 * Renders one song into interleaved stereo floats. Modules are read from libopenmpt at the output
 * rate. Streams are decoded into a block buffer and linearly resampled to the output rate. Start
 * decides whether to restart or continue. Render pads with silence and marks the song ended when
 * the source runs dry. Refill carries the last frame forward so interpolation spans block seams.
 */
#include "framework/sound/MusicSong.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cstring>

namespace Vexo
{

MusicSong::MusicSong(openmpt_module* module) : module(module) {}

MusicSong::MusicSong(std::unique_ptr<MusicStream> stream) : stream(std::move(stream)) {}

MusicSong::~MusicSong()
{
    if (module != nullptr)
        openmpt_module_destroy(module);
}

void MusicSong::Start(int order, bool loopSong)
{
    loop = loopSong;
    paused = false;
    // Order -1 continues from the current place unless the song has run out, in which case it
    // starts over.
    const bool restart = order >= 0 || ended;
    if (module != nullptr)
    {
        // In libopenmpt a repeat count of -1 loops forever and 0 plays once.
        openmpt_module_set_repeat_count(module, loop ? -1 : 0);
        if (restart)
        {
            // An order past the song's end starts it from the top.
            const int orders = openmpt_module_get_num_orders(module);
            openmpt_module_set_position_order_row(module, order >= 0 && order < orders ? order : 0, 0);
        }
    }
    else if (restart)
    {
        stream->Rewind();
        // Resets to a single zeroed carried frame with position 0, so the first interpolation
        // starts from that frame.
        blockFrames = 1;
        block[0] = block[1] = 0.0f;
        position = 0.0;
        streamEnded = false;
    }
    ended = false;
    active = true;
}

int MusicSong::CurrentOrder() const
{
    return module != nullptr ? openmpt_module_get_current_order(module) : -1;
}

void MusicSong::Render(float* stereo, int frames)
{
    int written = 0;
    if (module != nullptr)
        written = static_cast<int>(openmpt_module_read_interleaved_float_stereo(
            module, kAudioSampleRate, static_cast<size_t>(frames), stereo));
    else
        written = RenderStream(stereo, frames);
    if (written < frames)
    {
        // Zeroes the frames the source could not supply.
        std::memset(stereo + 2 * written, 0, sizeof(float) * 2 * static_cast<size_t>(frames - written));
        active = false;
        ended = true;
    }
}

int MusicSong::Refill()
{
    // Keep the last frame for interpolation, then decode after it.
    block[0] = block[2 * (blockFrames - 1)];
    block[1] = block[2 * (blockFrames - 1) + 1];
    position -= blockFrames - 1;
    int got = stream->Decode(block.data() + 2, kAudioMaxChunkFrames);
    // When looping, a short decode wraps to the start, so a looping stream fills the whole block.
    if (got < kAudioMaxChunkFrames && loop)
    {
        stream->Rewind();
        got += stream->Decode(block.data() + 2 + 2 * got, kAudioMaxChunkFrames - got);
    }
    blockFrames = 1 + got;
    return got;
}

int MusicSong::RenderStream(float* stereo, int frames)
{
    // Source frames per output frame. Example: with a 44100 Hz output, a 22050 Hz stream steps 0.5
    // and each source frame is used twice.
    const double step = static_cast<double>(stream->Rate()) / kAudioSampleRate;
    int written = 0;
    while (written < frames)
    {
        // Frame `index + 1` must be in the block.
        while (!streamEnded && position + 1.0 >= blockFrames)
            if (Refill() == 0)
                streamEnded = true;
        const int index = static_cast<int>(position);
        // No next frame to interpolate towards: the stream is exhausted and a short count is
        // returned.
        if (index + 1 >= blockFrames)
            break;
        const float frac = static_cast<float>(position - index);
        const float* a = block.data() + 2 * index;
        stereo[2 * written] = a[0] + (a[2] - a[0]) * frac;
        stereo[2 * written + 1] = a[1] + (a[3] - a[1]) * frac;
        ++written;
        position += step;
    }
    return written;
}

} // namespace Vexo
