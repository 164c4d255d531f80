#pragma once

// The Ape: a giant that walks in with the ground, throws burst rockets from one side of the
// screen, then leaps across (shaking the ground where it lands) and throws from the other.
// Its shadow on the ground fades as it jumps. It crushes a tank it lands on, and a new tank
// waits until the ape stands at rest.

#include "game/battle/bosses/Boss.h"

namespace IronBarrage
{

class Ape final : public Boss
{
public:
    Ape(Battlefield& owner, const BossLevel& levelTuning);
    void Draw(Vexo::Graphics* g) const override;

    enum class State
    {
        Walking,  // coming in with the ground
        Resting,  // the phase timer runs
        Throwing, // winding up and throwing, three times
        Crouching,
        Leaping
    };
    State state = State::Walking;
    int phaseTimer = 100;
    int throws = 0;
    int crouch = 0;

private:
    void Behave() override;
    void Throw();
    void Leap();
    void Land();

    SpriteSheet* shadow = nullptr;
    double throwSpeed = 0.0;
    double jumpX = 0.0;
    double jumpY = 0.0;
    double gravity = 0.0;
};

} // namespace IronBarrage
