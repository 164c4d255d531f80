// Small signal-processing building blocks shared by the effect synthesiser and the
// tracker-instrument renderer: a seeded noise source, band-limited-enough oscillators and
// a state-variable filter whose cutoff may change every sample.
#pragma once

#include <cmath>
#include <cstdint>

namespace assetgen::audio
{

constexpr double kPi = 3.14159265358979323846;
constexpr int kSampleRate = 44100;

// xorshift32: fast, deterministic for a given seed, never yields 0 once seeded non-zero.
class Noise
{
public:
    explicit Noise(uint32_t seed = 1) : state(seed ? seed : 0x9E3779B9u) {}

    uint32_t NextWord()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [-1, 1).
    double Next() { return static_cast<double>(NextWord()) / 2147483648.0 - 1.0; }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(NextWord()) / 4294967296.0; }

private:
    uint32_t state;
};

inline double DbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double gain)
{
    return gain > 1e-12 ? 20.0 * std::log10(gain) : -240.0;
}

enum class FilterKind
{
    None,
    LowPass,
    HighPass,
    BandPass,
    Notch,
};

// Topology-preserving state-variable filter (trapezoidal integration): stable for any
// cutoff below Nyquist, so sweeps can move the cutoff freely.
class SvFilter
{
public:
    double Process(FilterKind kind, double input, double cutoffHz, double q)
    {
        const double fc = std::fmin(std::fmax(cutoffHz, 10.0), kSampleRate * 0.49);
        const double g = std::tan(kPi * fc / kSampleRate);
        const double k = 1.0 / std::fmax(q, 0.05);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double v3 = input - ic2;
        const double v1 = a1 * ic1 + g * a1 * v3;
        const double v2 = ic2 + g * v1;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (kind)
        {
        case FilterKind::LowPass:
            return v2;
        case FilterKind::HighPass:
            return input - k * v1 - v2;
        case FilterKind::BandPass:
            return v1;
        case FilterKind::Notch:
            return input - k * v1;
        case FilterKind::None:
            break;
        }
        return input;
    }

private:
    double ic1 = 0.0; // integrator states
    double ic2 = 0.0;
};

// Soft saturation normalised so that full scale stays near full scale.
inline double Saturate(double x, double drive)
{
    if (drive <= 0.0)
        return x;
    const double d = 1.0 + drive;
    return std::tanh(x * d) / std::tanh(d);
}

} // namespace assetgen::audio
