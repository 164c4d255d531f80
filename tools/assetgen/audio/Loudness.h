// Integrated loudness of a programme, as broadcasters measure it: K-weighted power in
// 400 ms blocks (75 % overlap), an absolute gate at -70 LUFS and a relative gate 10 LU below
// the gated mean. Used to play the love theme as loud as the module it follows.
#pragma once

#include <vector>

namespace assetgen::audio
{

// `interleaved` holds `channels` x frames samples at `sampleRate`; every channel counts with
// weight 1 (mono and stereo programmes). Returns LUFS, or -70 and below for silence or a
// programme shorter than one block.
double IntegratedLoudness(const std::vector<float>& interleaved, int channels, int sampleRate);

} // namespace assetgen::audio
