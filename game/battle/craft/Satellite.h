#pragma once

// Craft type 16: the orbital weapons platform. It drifts in from rest, dodges the player's
// shots and patrols the middle of the sky, chattering in machine voices. Now and then it
// charges its laser for a second and then burns a beam straight down for a second: the beam
// strips every shield charge from a tank near it and destroys a tank under it.

#include "game/battle/EnemyCraft.h"

namespace IronBarrage
{

class Satellite final : public EnemyCraft
{
public:
    static constexpr int kType = 16;

    explicit Satellite(Battlefield& owner);
    void Draw(Vexo::Graphics* g) const override;
    void Update() override;

    // The beam burns (the second half of the laser's run, while the tank is present).
    bool BeamOn() const;

    int fireCooldown = 200;
    int beamTimer = 0; // counts the laser's run down from 200; the beam burns below 100
    double glowPhase = 0.0;
    int chatterTimer = 0;
    int keyTimer = 0;

private:
    void Drift();
    void Laser();
    void Chatter();
};

} // namespace IronBarrage
