#pragma once

// Conversions between the interface's volumes (0.0 to 1.0) and pans (-10000 to 10000) and the
// mixer's linear gains. Device units are hundredths of a decibel, 0 (full) down to -10000.

namespace Vexo
{

constexpr int kSilentHundredths = -10000; // what every level below kQuietestHundredths becomes
constexpr int kQuietestHundredths = -2000;
constexpr int kMaxPan = 10000;

// truncate((log10(9 v + 1) - 1) x 2333), with results below -2000 made silent. `volume` is
// clamped to 0..1 first (NaN counts as 0): 1.0 gives 0, 0.5 gives -605, 0.0 silence.
int VolumeToHundredths(double volume);

// Linear gain of a level in hundredths of a decibel: 10^(h / 2000); silence gives exactly 0.
float HundredthsToGain(int hundredths);

struct PanGains
{
    float left = 1.0f;
    float right = 1.0f;
};

// A positive pan attenuates the left side by `pan` hundredths of a decibel, a negative pan the
// right side; the pan is clamped to -10000..10000, whose ends silence the other side.
PanGains PanToGains(int pan);

} // namespace Vexo
