#pragma once

// The guided bomb of the jet fighter: it leaves the jet gliding forwards, turns its nose down,
// and while it points within 45 degrees of straight down it steers towards the tank.

#include "game/battle/Target.h"

namespace IronBarrage
{

class GuidedBomb final : public Target
{
public:
    // facingLeft: the jet flies left, so the bomb starts gliding left.
    GuidedBomb(Battlefield& owner, double startX, double startY, double startVx, double startVy,
               bool facingLeft);
    void Update() override;

    double heading; // degrees: 0 straight down, -90 gliding left, +90 gliding right
};

} // namespace IronBarrage
