#pragma once

// Craft type 20: the deflector. A flying wing carrying a field that bounces the player's shots
// back down as enemy bullets, until the shots it has turned add up to the field's 60 points;
// it also fires homing rockets.

#include "game/battle/EnemyCraft.h"

namespace IronBarrage
{

class Deflector final : public EnemyCraft
{
public:
    static constexpr int kType = 20;

    explicit Deflector(Battlefield& owner);
    void Draw(Vexo::Graphics* g) const override;
    void Update() override;

    bool ShieldUp() const { return shield > 0.0; }

    double shield = 60.0; // points of shot power it can still turn
    int deflectFlash = 0; // 255 when a shot is turned, falling by 8 per update
    int fireCooldown = 0;

private:
    void DeflectShots();
};

} // namespace IronBarrage
