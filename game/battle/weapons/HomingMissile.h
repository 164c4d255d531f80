#pragma once

// The homing missile: launched straight up from the tank, it turns a little each update
// towards the nearest enemy craft above it, hits the first enemy craft it touches (15 armour)
// and is gone after a hit or off the screen. The supply helicopter is never its target and
// never hit. One of the player's own targets: neither shootable nor alive.

#include "game/battle/Target.h"

namespace IronBarrage
{

class EnemyCraft;

class HomingMissile final : public Target
{
public:
    static constexpr double kDamage = 15.0;
    static constexpr double kSpeed = 4.0;
    static constexpr double kStraightUp = 5.0; // the heading column pointing up
    static constexpr double kMaxColumn = 10.0;

    // Appended to the battle's targets at (x, y), with its launch sound and smoke.
    HomingMissile(Battlefield& owner, double startX, double startY);

    void Update() override;

    // The heading in radians (0 points right, pi / 2 up), from the heading column.
    double Heading() const { return column * 0.31417; }
    // The craft the missile steers towards now, or none.
    EnemyCraft* ChooseTarget() const;

private:
    void Steer();
    bool HitCraft(); // true when it hit (and removed itself)
    bool OffScreen() const;
};

} // namespace IronBarrage
