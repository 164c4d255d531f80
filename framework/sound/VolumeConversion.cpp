/*
 * Maps interface volumes and pans to device hundredths of a decibel, and hundredths to linear
 * float gains for the mixer.
 */
#include "framework/sound/VolumeConversion.h"

#include <algorithm>
#include <cmath>

namespace Vexo
{

int VolumeToHundredths(double volume)
{
    // Written as a negated comparison so that NaN, which compares false, also becomes 0.
    if (!(volume > 0.0)) // also NaN
        volume = 0.0;
    volume = std::min(volume, 1.0);
    const int hundredths = static_cast<int>((std::log10(9.0 * volume + 1.0) - 1.0) * 2333.0);
    // Any level under -2000 is pushed down to full silence.
    return hundredths < kQuietestHundredths ? kSilentHundredths : hundredths;
}

float HundredthsToGain(int hundredths)
{
    if (hundredths <= kSilentHundredths)
        return 0.0f;
    // Positive levels are capped at 0, so the gain never exceeds 1; -2000 gives 0.1.
    return static_cast<float>(std::pow(10.0, std::min(hundredths, 0) / 2000.0));
}

PanGains PanToGains(int pan)
{
    pan = std::clamp(pan, -kMaxPan, kMaxPan);
    PanGains gains;
    // A pan of 2000 leaves the right side at 1 and sets the left to 0.1.
    if (pan > 0)
        gains.left = HundredthsToGain(-pan);
    else if (pan < 0)
        gains.right = HundredthsToGain(pan);
    return gains;
}

} // namespace Vexo
