/*
 * Opens SDL's default audio device for float stereo and feeds it from Render through a static
 * callback whose userdata is the output itself; the device is started only once set up, and closed
 * before the audio subsystem is released.
 */
#include "framework/platform/audio/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <cstdio>

namespace Vexo
{

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<SdlAudioOutput> output(new SdlAudioOutput());

    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioChannels;
    want.samples = 1024; // about 23 ms per callback
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // No allowed changes are passed, so SDL converts to the requested format and `have` is not
    // needed.
    output->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output->device == 0)
    {
        std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO); // the destructor does nothing for a device never opened
        return nullptr;
    }
    SDL_PauseAudioDevice(output->device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput()
{
    if (device != 0)
    {
        SDL_CloseAudioDevice(device); // waits for a callback in progress
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes)
{
    // SDL counts bytes: 8192 bytes at two 4-byte floats per frame give 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * kAudioChannels);
    static_cast<SdlAudioOutput*>(self)->Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace Vexo
