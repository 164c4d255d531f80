#pragma once

// A part of a boss that the player can shoot off on its own: a turret, a launcher, a hand, an
// arm. It lives in the battle's targets list like any target (DamageTargetsAt hits it, it
// gives its points when destroyed), never holds back the next tank, and is placed and fired
// by its boss each update. The boss and its parts know of each other: a destroyed part tells
// its boss that it is gone, and a boss that goes first lets its parts forget it.

#include "game/battle/Target.h"

namespace IronBarrage
{

class Boss;

class BossPart : public Target
{
public:
    BossPart(Boss& owner, SpriteSheet* partSheet, double partArmour, int partPoints);
    ~BossPart() override;

    // Shot down (or taken with the rest of the battle's targets): no longer part of the fight.
    bool Gone() const { return !node || !node->prev; }

    // The boss's own counters for this part (fire timer, sweep speed, charge...).
    int timer = 0;
    double speed = 0.0;
    double startingArmour = 0.0;

private:
    friend class Boss;
    Boss* boss; // nullptr once the boss has gone
};

} // namespace IronBarrage
