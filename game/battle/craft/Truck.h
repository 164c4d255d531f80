#pragma once

// Craft type 5: the rocket truck. It drives in on the ground, parks at the edge of the field
// and lobs rocket grenades at the tank.

#include "game/battle/craft/GroundVehicle.h"

namespace IronBarrage
{

class Truck final : public GroundVehicle
{
public:
    static constexpr int kType = 5;

    explicit Truck(Battlefield& owner);
    void Update() override;

    int fireCooldown = 0;
};

} // namespace IronBarrage
