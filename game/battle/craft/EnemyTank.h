#pragma once

// Craft type 18: the enemy tank. It drives in on the ground and parks at the edge of the field;
// its cannon sweeps up and down and fires a shell every 1.2 seconds, further the higher it
// points.

#include "game/battle/craft/GroundVehicle.h"

namespace IronBarrage
{

class EnemyTank final : public GroundVehicle
{
public:
    static constexpr int kType = 18;

    explicit EnemyTank(Battlefield& owner);
    void Draw(Vexo::Graphics* g) const override;
    void Update() override;
    void FireShell();

    double cannonAngle = 7.0; // the "enemygun" column: 9 degrees above the horizon per column
    double sweepRate = 0.03;  // columns per update
    int fireTimer = 0;        // updates since the last shell
};

} // namespace IronBarrage
