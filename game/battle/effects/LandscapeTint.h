#pragma once

// The light of each landscape (the background set: mission % 9, 9 for the final mission, 10 in
// survival), as red, green and blue factors of 0 to 1: the mushroom cloud's smoke takes it, and
// the boss warning's stripes are painted in it.

#include <algorithm>
#include <array>

namespace IronBarrage
{

struct LandscapeTint
{
    double red;
    double green;
    double blue;
};

inline constexpr std::array<LandscapeTint, 11> kLandscapeTints{{
    {0.73, 0.87, 1.0},
    {0.85, 0.9, 1.0},
    {1.0, 0.8, 0.85},
    {0.85, 1.0, 0.95},
    {0.7, 0.8, 1.0},
    {0.2, 0.35, 0.5}, // the night marsh
    {0.85, 0.9, 1.0},
    {0.85, 0.9, 1.0},
    {1.0, 0.9, 0.8},
    {0.8, 0.85, 0.9},
    {0.8, 0.7, 0.65}, // survival
}};

// A set outside the table takes the first landscape's light.
inline const LandscapeTint& TintOfLandscape(int set)
{
    return kLandscapeTints[size_t(set >= 0 && set < int(kLandscapeTints.size()) ? set : 0)];
}

} // namespace IronBarrage
