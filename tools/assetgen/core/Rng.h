#pragma once

#include <cstdint>
#include <string_view>

namespace assetgen
{

// Small deterministic generator (SplitMix64); every picture seeds its own from a fixed
// number or its name, so outputs never depend on run order or threads.
class Rng
{
public:
    explicit Rng(uint64_t seed) : state(seed) {}
    explicit Rng(std::string_view name) : state(Hash(name)) {}

    uint64_t Next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Real() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Real(); }
    int Int(int lo, int hiInclusive)
    {
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiInclusive - lo + 1));
    }

    static uint64_t Hash(std::string_view text)
    {
        uint64_t h = 1469598103934665603ull;
        for (char c : text)
        {
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        return h;
    }

private:
    uint64_t state;
};

} // namespace assetgen
