#pragma once

// The bosses' burst rocket: it flies level and, once above the tank, bursts into a ring of
// fragments.

#include "game/battle/Target.h"

namespace IronBarrage
{

class BurstRocket final : public Target
{
public:
    // fragmentCount n: the burst throws n + 1 fragments, the first straight down and the rest
    // a full turn / n apart.
    BurstRocket(Battlefield& owner, double startX, double startY, double startVx, int fragmentCount);
    void Update() override;

    int fragments;
};

} // namespace IronBarrage
