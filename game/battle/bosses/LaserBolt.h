#pragma once

// The robot's eye laser: a short segment whose head flies at the tank until it strikes the
// ground (leaving a crater), after which its tail follows it down. A head that meets the tank
// destroys it. Not shootable.

#include "game/battle/Target.h"

namespace IronBarrage
{

class LaserBolt final : public Target
{
public:
    LaserBolt(Battlefield& owner, double fromX, double fromY, double boltVx, double boltVy);
    void Draw(Vexo::Graphics* g) const override;
    void Update() override;

    double tailX = 0.0;
    double tailY = 0.0;
    bool grounded = false; // the head has struck the ground
};

} // namespace IronBarrage
