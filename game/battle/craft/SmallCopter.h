#pragma once

// Craft type 7: the small helicopter. It flies low across the sky, its rotor turning, and
// now and then fires an aimed bullet at the tank from its chin gun, with a muzzle flash.
// Never in the demonstration battle, where the how-to-play script fires for it.

#include "game/battle/EnemyCraft.h"

namespace IronBarrage
{

class SmallCopter final : public EnemyCraft
{
public:
    static constexpr int kType = 7;

    explicit SmallCopter(Battlefield& owner);
    void Draw(Vexo::Graphics* g) const override;
    void Update() override;
    // The aimed shot from the chin gun, with its flash.
    void FireAtTank();

    int fireCooldown = 0;
    int muzzleCountdown = 0; // updates the muzzle flash still shows (5 to 0)
};

} // namespace IronBarrage
