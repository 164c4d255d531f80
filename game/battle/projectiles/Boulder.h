#pragma once

// A boulder thrown by a boss: it flies under gravity without turning. One thrown in the
// background is drawn darker, cannot be shot and lands far behind the tank.

#include "game/battle/Target.h"

namespace IronBarrage
{

class Boulder final : public Target
{
public:
    Boulder(Battlefield& owner, double startX, double startY, double startVx, double startVy,
            bool inBackground = false);
    void Draw(Vexo::Graphics* g) const override;
    void Update() override;
};

} // namespace IronBarrage
