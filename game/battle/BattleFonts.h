#pragma once

// Which of the application's fonts the battle uses for what.

#include "game/app/GameTables.h"

namespace IronBarrage
{

inline constexpr int kBannerFont = FONT_RUBBERSTAMP_LET42;       // banners
inline constexpr int kBannerSecondFont = FONT_RUBBERSTAMP_LET20; // the mission's name under its number
inline constexpr int kTextFont = FONT_KEYPUNCH16;                // floating score texts, the intel
inline constexpr int kHudFont = FONT_STATION;                    // "NO NUKES - COLLECT", "BOSS"
inline constexpr int kSignFont = FONT_STATION;                   // the gas station's sign
inline constexpr int kStatusBarFont = FONT_KEYPUNCH16;           // score, time, mission

} // namespace IronBarrage
