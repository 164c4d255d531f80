#pragma once

// Craft type 15: the airship. It drifts slowly across, its two engines turning, and drops dumb
// bombs from two bays, each on its own timing.

#include "game/battle/EnemyCraft.h"

#include <array>

namespace IronBarrage
{

class Blimp final : public EnemyCraft
{
public:
    static constexpr int kType = 15;

    explicit Blimp(Battlefield& owner);
    void Draw(Vexo::Graphics* g) const override;
    void Update() override;

    double enginePhase = 0.0;          // the "blimpprop" column
    std::array<int, 2> bayCooldowns{}; // the bays at x - 60 and x + 60
};

} // namespace IronBarrage
