#pragma once

// The bosses' air mine: it sinks ever faster and drifts towards the tank, pulled harder the
// lower it gets.

#include "game/battle/Target.h"

namespace IronBarrage
{

class AirMine final : public Target
{
public:
    AirMine(Battlefield& owner, double startX, double startY, double startVx, double startVy);
    void Update() override;
};

} // namespace IronBarrage
