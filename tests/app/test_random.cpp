/*
 * Checks RandomGenerator against a Mersenne Twister written out here, and against fixed draws for
 * three seeds that go past the first regeneration of the 624-word state. ReferenceDraws replaces
 * seed 0 with 4357, fills the state with the 69069 multiplier and keeps 31 bits of each tempered
 * output; the tests compare whole sequences, reseeding and ranged draws against it.
 */
#include "framework/app/RandomGenerator.h"

#include <gtest/gtest.h>

#include <vector>

using Vexo::RandomGenerator;

namespace
{

// A plain textbook Mersenne Twister with the linear-congruential seeding, written in the classic
// three-loop form, to check the generator against.
std::vector<uint32_t> ReferenceDraws(uint32_t seed, int count)
{
    constexpr int n = 624, m = 397;
    uint32_t mt[n];
    // Seed 0 is replaced by 4357, as the generator under test also does.
    mt[0] = seed != 0 ? seed : 4357;
    for (int i = 1; i < n; ++i)
        mt[i] = static_cast<uint32_t>(69069ull * mt[i - 1]);
    // Indexed by the low bit of y, so an odd y adds the twist constant without a branch.
    const uint32_t mag01[2] = {0, 0x9908B0DF};
    // Starting at n makes the first draw regenerate the state.
    int mti = n;
    std::vector<uint32_t> out;
    while (static_cast<int>(out.size()) < count)
    {
        if (mti >= n)
        {
            int kk = 0;
            uint32_t y;
            for (; kk < n - m; ++kk)
            {
                y = (mt[kk] & 0x80000000) | (mt[kk + 1] & 0x7FFFFFFF);
                mt[kk] = mt[kk + m] ^ (y >> 1) ^ mag01[y & 1];
            }
            // In this loop kk + m is past the end, so kk + (m - n) wraps to words already updated
            // by the first loop.
            for (; kk < n - 1; ++kk)
            {
                y = (mt[kk] & 0x80000000) | (mt[kk + 1] & 0x7FFFFFFF);
                mt[kk] = mt[kk + (m - n)] ^ (y >> 1) ^ mag01[y & 1];
            }
            // The last word pairs with word 0, closing the ring.
            y = (mt[n - 1] & 0x80000000) | (mt[0] & 0x7FFFFFFF);
            mt[n - 1] = mt[m - 1] ^ (y >> 1) ^ mag01[y & 1];
            mti = 0;
        }
        uint32_t y = mt[mti++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680;
        y ^= (y << 15) & 0xEFC60000;
        y ^= y >> 18;
        // Keeping 31 bits makes each draw fit a non-negative int.
        out.push_back(y & 0x7FFFFFFF);
    }
    return out;
}

TEST(RandomGenerator, MatchesKnownDraws)
{
    struct Known
    {
        uint32_t seed;
        uint32_t first[5];
        // Draw 623 uses the last word of the first state, and draw 624 is the first one after the
        // state is regenerated.
        uint32_t draw623, draw624, draw999; // across the first regeneration of the state
    } table[] = {
        {0, {0x513C8AF5, 0x7FC27482, 0x02A6958B, 0x21AC240A, 0x09110BBA}, 0x2B9061BD, 0x0472D5CF, 0x4E087DA7},
        {12345,
         {0x1552F4DC, 0x7E5E3B80, 0x167FCE7A, 0x5B83142D, 0x531ECF0B},
         0x6A8B35F4,
         0x3B40120B,
         0x4995EFD8},
        {0xDEADBEEF,
         {0x1532C5E2, 0x15363136, 0x7943DC14, 0x5EB83078, 0x2193A8D8},
         0x2EEDDD05,
         0x188DBC35,
         0x4ABFDAE2},
    };
    for (const Known& known : table)
    {
        RandomGenerator random(known.seed);
        std::vector<uint32_t> draws;
        for (int i = 0; i < 1000; ++i)
            draws.push_back(random.Next());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(draws[i], known.first[i]) << "seed " << known.seed << " draw " << i;
        EXPECT_EQ(draws[623], known.draw623) << known.seed;
        EXPECT_EQ(draws[624], known.draw624) << known.seed;
        EXPECT_EQ(draws[999], known.draw999) << known.seed;
        // All 1000 draws must match the reference, not just the sampled ones.
        EXPECT_EQ(draws, ReferenceDraws(known.seed, 1000)) << known.seed;
    }
}

TEST(RandomGenerator, SeedRestartsTheSequenceAndZeroMeans4357)
{
    RandomGenerator a(4357), b(0);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(a.Next(), b.Next());

    const std::vector<uint32_t> expected = ReferenceDraws(99, 10);
    // After 700 draws, reseeding must restart exactly as a fresh generator seeded with 99 would.
    a.Seed(99);
    for (uint32_t want : expected)
        EXPECT_EQ(a.Next(), want);
}

TEST(RandomGenerator, RangedDrawIsTheDrawModuloTheRange)
{
    const std::vector<uint32_t> raw = ReferenceDraws(7, 5);
    RandomGenerator random(7);
    EXPECT_EQ(random.Next(10), static_cast<int>(raw[0] % 10));
    EXPECT_EQ(random.Next(1), 0);
    // Each ranged call uses one draw, including the zero and negative ranges, so the plain draw
    // that follows four calls must equal raw[4].
    EXPECT_EQ(random.Next(0), 0);  // a zero range draws but yields 0
    EXPECT_EQ(random.Next(-5), 0); // so does a negative one
    EXPECT_EQ(random.Next(), raw[4]);
}

} // namespace
