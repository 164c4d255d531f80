#pragma once

// The truck's rocket grenade: it leaves at 30 degrees above the horizontal in the truck's
// direction and its nose drops at the truck's rate until it dives at about 30 degrees down.

#include "game/battle/Target.h"

namespace IronBarrage
{

class RocketGrenade final : public Target
{
public:
    // facingLeft: fired to the left; columnRate: how fast the nose drops (columns per update).
    RocketGrenade(Battlefield& owner, double startX, double startY, bool facingLeft, double columnRate);
    void Update() override;

    double rate; // columns per update, up to column 9
};

} // namespace IronBarrage
