#pragma once

// The fatboy: a heavily armoured bomb with a nuclear charge. It falls like a dumb bomb; on the
// ground, or on touching the tank or its shield bubble, it detonates: a white flash over the
// battle, a huge explosion, and a blast that grows for 30 updates and then destroys the tank
// wherever it stands. Shooting it down before it lands is the only defence.

#include "game/battle/Target.h"

namespace IronBarrage
{

class Fatboy final : public Target
{
public:
    Fatboy(Battlefield& owner, double startX, double startY, double startVx, double startVy, bool isMirrored);
    void Draw(Vexo::Graphics* g) const override;
    void Update() override;

    bool detonated = false;
    double blastScale = 0.0; // grows by 0.2 per update after detonation

private:
    void Detonate(bool onGround);
};

} // namespace IronBarrage
