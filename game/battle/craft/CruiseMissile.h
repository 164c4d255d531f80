#pragma once

// Craft type 21: the cruise missile. It streaks in high and level at speed 5 and, once over
// the tank, noses over into a dive onto it. It is a craft (it can be shot down for its points)
// but it is not counted among the enemies spawned or destroyed.

#include "game/battle/EnemyCraft.h"

namespace IronBarrage
{

class CruiseMissile final : public EnemyCraft
{
public:
    static constexpr int kType = 21;

    explicit CruiseMissile(Battlefield& owner);
    void Update() override;
    void Destroyed() override;

    double dive = 0.0; // 0 level to 7 straight down; also the cel column
    bool diving = false;

private:
    // It blows up where it is, without points, and goes.
    void Blast();
};

} // namespace IronBarrage
