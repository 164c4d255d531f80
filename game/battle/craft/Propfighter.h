#pragma once

// Craft type 1: the propeller fighter. It crosses the sky in a straight line at an ordinary
// altitude, its propeller turning; it carries no weapon.

#include "game/battle/EnemyCraft.h"

namespace IronBarrage
{

class Propfighter final : public EnemyCraft
{
public:
    static constexpr int kType = 1;

    explicit Propfighter(Battlefield& owner);
    void Update() override;
};

} // namespace IronBarrage
