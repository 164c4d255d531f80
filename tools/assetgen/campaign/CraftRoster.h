#pragma once

#include <array>
#include <string_view>

namespace assetgen
{
namespace campaign
{

// The 21 enemy craft in type order (type = index + 1), as the craft file lists them, with the
// figures the wave designers work with: threat (rough cost of one craft in a wave budget) and
// the most that one wave may bring at once (ground vehicles one at a time, since the battle
// refuses a second one while the first is there).
struct CraftKind
{
    std::string_view name;
    double threat;
    int maxPerWave;
};

inline constexpr std::array<CraftKind, 21> kCraftKinds{{
    {"propfighter", 1.0, 8}, {"smalljet", 1.2, 8},    {"bomber", 2.0, 6},      {"jetfighter", 2.0, 6},
    {"truck", 3.0, 1},       {"bigbomber", 4.0, 3},   {"smallcopter", 1.5, 6}, {"medcopter", 3.5, 3},
    {"bigcopter", 6.0, 2},   {"deltabomber", 3.0, 4}, {"deltajet", 2.5, 5},    {"bigmissile", 5.0, 1},
    {"superbomber", 6.0, 2}, {"fatbomber", 7.0, 2},   {"blimp", 8.0, 1},       {"satellite", 6.0, 2},
    {"strafer", 2.5, 5},     {"enemytank", 5.0, 1},   {"dozer", 6.0, 1},       {"deflector", 4.0, 3},
    {"cruise", 2.0, 5},
}};

} // namespace campaign
} // namespace assetgen
