#pragma once

// A beam of the final boss's lasers: a glowing head that falls from its emitter in one of
// three patterns (straight down, slanting, or weaving from side to side), trailing the last
// forty points of its path. Every point of the trail burns the tank. It has its own armour.

#include "game/battle/Target.h"

#include <deque>
#include <utility>

namespace IronBarrage
{

class FinalLaser final : public Target
{
public:
    FinalLaser(Battlefield& owner, SpriteSheet* laserSheet, double fromX, double fromY, int beamSide,
               int beamPattern);
    void Draw(Vexo::Graphics* g) const override;
    void Update() override;

    int side = 1;
    int pattern = 0;
    double driftSpeed = 0.0;
    double driftAccel = 0.0;
    bool grounded = false;
    std::deque<std::pair<double, double>> trail;
};

} // namespace IronBarrage
