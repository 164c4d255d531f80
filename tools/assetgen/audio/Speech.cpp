#include "tools/assetgen/audio/Speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen::audio
{

namespace
{

int Collect(short* wav, int count, espeak_EVENT* events)
{
    if (wav && count > 0 && events && events->user_data)
    {
        auto* out = static_cast<std::vector<int16_t>*>(events->user_data);
        out->insert(out->end(), wav, wav + count);
    }
    return 0;
}

} // namespace

SpeechEngine::SpeechEngine()
{
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate > 0)
    {
        nativeRate = rate;
        espeak_SetSynthCallback(Collect);
    }
}

SpeechEngine::~SpeechEngine()
{
    if (nativeRate > 0)
        espeak_Terminate();
}

bool SpeechEngine::Speak(const LayerPatch& layer, std::vector<float>& out, std::string& error)
{
    if (nativeRate <= 0)
    {
        error = "the espeak-ng speech engine could not start";
        return false;
    }
    if (espeak_SetVoiceByName(layer.voice.c_str()) != EE_OK)
    {
        error = "espeak-ng has no voice '" + layer.voice + "'";
        return false;
    }
    espeak_SetParameter(espeakRATE, layer.rate, 0);
    espeak_SetParameter(espeakPITCH, layer.pitch, 0);
    espeak_SetParameter(espeakRANGE, layer.range, 0);
    std::vector<int16_t> pcm;
    const espeak_ERROR result = espeak_Synth(layer.text.c_str(), layer.text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_AUTO, nullptr, &pcm);
    espeak_Synchronize();
    if (result != EE_OK || pcm.empty())
    {
        error = "espeak-ng could not speak \"" + layer.text + "\"";
        return false;
    }
    // Linear interpolation is enough: the radio band-pass removes everything above 4 kHz.
    const double step = static_cast<double>(nativeRate) / kSampleRate;
    const size_t frames = static_cast<size_t>(static_cast<double>(pcm.size() - 1) / step);
    out.resize(frames);
    for (size_t i = 0; i < frames; ++i)
    {
        const double pos = static_cast<double>(i) * step;
        const size_t k = static_cast<size_t>(pos);
        const double frac = pos - static_cast<double>(k);
        const double a = pcm[k];
        const double b = pcm[std::min(k + 1, pcm.size() - 1)];
        out[i] = static_cast<float>((a + (b - a) * frac) / 32768.0);
    }
    return true;
}

} // namespace assetgen::audio
