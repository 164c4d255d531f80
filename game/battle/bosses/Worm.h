#pragma once

// The Worm: a sand worm thirty segments long that leaps out of the ground in great arcs and
// dives back in, throwing boulders as it breaks the surface. Three turrets ride on its back;
// once they are shot off it leaps faster, straight at the tank, and fires homing rockets from
// its maw. Every segment crushes the tank, and a new tank waits while the worm is above the
// ground.

#include "game/battle/bosses/Boss.h"

#include <array>

namespace IronBarrage
{

class Worm final : public Boss
{
public:
    static constexpr size_t kSegments = 30;
    static constexpr size_t kTurrets = 3;

    Worm(Battlefield& owner, const BossLevel& levelTuning);
    void Draw(Vexo::Graphics* g) const override;

    std::array<double, kSegments> segX{};
    std::array<double, kSegments> segY{};
    bool firstLeap = true;
    int rocketTimer = 0;
    int spray = 0; // the sand thrown up where it breaks the ground, 0 to 255
    double sprayX = 0.0;
    std::array<int, kTurrets> turretTimers{};

private:
    struct JumpSet
    {
        double jump = 0.0, depth = 0.0, gravity = 0.0, lateral = 0.0;
    };

    void Behave() override;
    bool TouchesTank() override;
    void Move(const JumpSet& set);
    void Wander();
    void Surface(double previousY);
    void PlaceTurrets();
    void FireTurrets();

    SpriteSheet* rib = nullptr;
    SpriteSheet* sand = nullptr;
    JumpSet slow;
    JumpSet fast;
    int fire = 0;
    int boulders = 0;
    int turretFire = 0;
};

} // namespace IronBarrage
