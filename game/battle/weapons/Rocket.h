#pragma once

// A rocket of the tank's rocket pods: it flies straight along the gun's direction and hits the
// first craft it touches (6 armour), the supply helicopter included, and is gone after a hit
// or off the screen. One of the player's own targets: neither shootable nor alive.

#include "game/battle/Target.h"

namespace IronBarrage
{

class Rocket final : public Target
{
public:
    static constexpr double kDamage = 6.0;
    static constexpr double kSpeed = 4.0;

    // A salvo of `level` rockets (1 to 3) from the pods beside the gun, with one launch sound.
    static void FireSalvo(Battlefield& battle, int level);
    // The pod's sideways offset from the gun's axis: 1 rocket 0; 2 rockets -22, 23; 3 rockets
    // -30, 0, 30.
    static int SideOffset(int index, int level);

    // Appended to the battle's targets; gunColumn gives the direction (gun column * 9 - 4
    // degrees from the left).
    Rocket(Battlefield& owner, double startX, double startY, double gunColumn);

    void Update() override;
};

} // namespace IronBarrage
