#pragma once

#include <string>

namespace assetgen
{
namespace campaign
{

inline constexpr int kSurvivalSets = 10;

// The text of data\survival<set>.xml (set 0 to 9); the same set always gives the same text.
std::string SurvivalXml(int set);
// Levels (minutes) each set defines before the battle starts repeating its last one.
int SurvivalLevelCount();

} // namespace campaign
} // namespace assetgen
