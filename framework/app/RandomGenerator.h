#pragma once

// The framework's pseudo-random numbers: a Mersenne Twister over 624 words. Game logic draws only
// from generators of this class, so a seed (recorded in demos) reproduces a whole run.

#include <array>
#include <cstdint>

namespace Vexo
{

class RandomGenerator
{
public:
    explicit RandomGenerator(uint32_t seed = 0) { Seed(seed); }

    // Restarts the sequence: x[0] = seed (4357 when the seed is 0), x[i] = 69069 * x[i - 1].
    void Seed(uint32_t seed);

    // The next draw: a tempered 32-bit word masked to 31 bits, 0 to 0x7FFFFFFF.
    uint32_t Next();

    // Next() % range for a positive range; 0 (still consuming a draw) when range <= 0, so a
    // range computed from content data can never divide by zero.
    int Next(int range);

private:
    void Regenerate();

    static constexpr int kWords = 624;
    std::array<uint32_t, kWords> state{};
    int index = kWords; // next word of `state` to temper; kWords means regenerate first
};

} // namespace Vexo
