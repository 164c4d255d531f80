#pragma once

// A megalaser part dropped by a shot-down enemy: it falls until the tank collects it (then it
// flies to the status bar and adds the part) or smashes on the ground. Collecting the fourth
// part charges the megalaser.

#include "game/battle/BattleObject.h"

namespace IronBarrage
{

class Battlefield;

class PartCrate final : public BattleObject
{
public:
    // At the destroyed craft's position; it shows the parts collected so far.
    PartCrate(Battlefield& owner, double crateX, double crateY);

    void Update() override;
    void Draw(Vexo::Graphics* g) const override;

    double x;
    double y;
    double vx;
    double vy = 0.0;
    int column; // parts already collected, 0 to 3
    bool collected = false;

private:
    void Fall();
    void FlyToStatusBar();

    Battlefield& battle;
};

} // namespace IronBarrage
