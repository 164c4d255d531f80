/*
 * Implements the generator declared with it. Seed fills the 624-word state from one value,
 * Regenerate twists the whole state in place once every word has been used, and Next tempers one
 * word per call.
 */
#include "framework/app/RandomGenerator.h"

namespace Vexo
{
namespace
{
constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;
} // namespace

void RandomGenerator::Seed(uint32_t seed)
{
    // A seed of 0 starts from 4357, so seeds 0 and 4357 give the same sequence.
    state[0] = seed == 0 ? 4357u : seed;
    for (int i = 1; i < kWords; ++i)
        state[i] = 69069u * state[i - 1]; // unsigned: wraps at 32 bits
    // The state is left untwisted here, so the first Next regenerates before it tempers.
    index = kWords;
}

void RandomGenerator::Regenerate()
{
    for (int i = 0; i < kWords; ++i)
    {
        // The modulo wraps the last words onto the start of the array, which by then holds
        // regenerated values, so the pass must run in increasing order.
        const uint32_t y = (state[i] & kUpperMask) | (state[(i + 1) % kWords] & kLowerMask);
        state[i] = state[(i + kShift) % kWords] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    index = 0;
}

uint32_t RandomGenerator::Next()
{
    if (index >= kWords)
        Regenerate();
    uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y & 0x7FFFFFFFu;
}

int RandomGenerator::Next(int range)
{
    const uint32_t draw = Next();
    // The draw is consumed before range is checked, so a bad range keeps the sequence in step. For
    // example, Next(6) on a draw of 20 returns 2.
    return range > 0 ? static_cast<int>(draw % static_cast<uint32_t>(range)) : 0;
}

} // namespace Vexo
