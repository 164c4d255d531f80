#pragma once

// Craft type 19: the armoured dozer. It drives in on the ground from the side away from the
// tank and pushes on towards it: touching the tank destroys it. Hits push it back for a
// moment; it backs out at speed when the sky is being cleared.

#include "game/battle/craft/GroundVehicle.h"

namespace IronBarrage
{

class Dozer final : public GroundVehicle
{
public:
    static constexpr int kType = 19;

    explicit Dozer(Battlefield& owner);
    void Update() override;
};

} // namespace IronBarrage
