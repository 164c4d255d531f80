#pragma once

// A meteorite called down by a boss: it falls at a slant from a random point high above the
// battle, trailing fire, and cannot be shot.

#include "game/battle/Target.h"

namespace IronBarrage
{

class Meteorite final : public Target
{
public:
    // Placed at random: up to 1500 pixels up along a steep slant that ends over the battle.
    explicit Meteorite(Battlefield& owner);
    void Update() override;
};

} // namespace IronBarrage
