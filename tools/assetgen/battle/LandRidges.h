#pragma once

#include "tools/assetgen/battle/LandKit.h"

// The crest lines of the landscape layers that scenery animations stand on. The landscapes
// and the animation file are both made from these, so an animation placed at a layer x sits
// exactly on the ground painted there.
namespace assetgen
{
namespace battle
{
namespace ridges
{

inline constexpr int kLayerWidth = 960;
inline constexpr int kLayerTop = 180; // screen row of the layers' top

inline constexpr RidgeStyle kPlainsFar{23, 110, 22, 120, 4, 0.2f, 0};
inline constexpr RidgeStyle kPlainsNear{31, 150, 26, 240, 4, 0, 0};
inline constexpr RidgeStyle kCoastRocks{52, 200, 30, 240, 4, 0.6f, 0};
inline constexpr RidgeStyle kCanyonFar{73, 100, 26, 120, 4, 0.1f, 0.6f};
inline constexpr RidgeStyle kCanyonNear{75, 110, 48, 240, 5, 0.15f, 0.55f};
inline constexpr RidgeStyle kJungleFar{93, 110, 20, 80, 5, 0.0f, 0};
inline constexpr RidgeStyle kJungleNear{95, 140, 22, 60, 5, 0.0f, 0};
inline constexpr RidgeStyle kSnowFar{111, 70, 55, 120, 5, 0.75f, 0};
inline constexpr RidgeStyle kSnowNear{121, 150, 24, 240, 4, 0, 0};
inline constexpr RidgeStyle kNightFar{151, 90, 34, 160, 4, 0.3f, 0};
inline constexpr RidgeStyle kNightNear{161, 170, 10, 120, 3, 0, 0};
inline constexpr RidgeStyle kDunesFar{231, 100, 26, 240, 3, 0, 0};
inline constexpr RidgeStyle kDunesNear{241, 140, 46, 320, 3, 0.35f, 0};
inline constexpr RidgeStyle kVolcanicNear{281, 150, 40, 120, 5, 0.7f, 0};
inline constexpr RidgeStyle kWasteFar{351, 80, 40, 160, 4, 0.2f, 0.7f};
inline constexpr RidgeStyle kWasteNear{361, 170, 16, 160, 4, 0.2f, 0};

// Screen row of a ridge's crest at layer column x.
inline float GroundRow(const RidgeStyle& ridge, int x)
{
    const std::vector<float> crest = Crest(kLayerWidth, ridge);
    return kLayerTop + crest[static_cast<size_t>(((x % kLayerWidth) + kLayerWidth) % kLayerWidth)];
}

} // namespace ridges
} // namespace battle
} // namespace assetgen
