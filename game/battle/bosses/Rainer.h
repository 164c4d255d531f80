#pragma once

// Rainer: a floating fortress that drifts about the sky on its propeller, drops air mines
// from its chute, and from time to time raises its dish to draw a rain of meteorites down on
// the field with its tractor beam.

#include "game/battle/bosses/Boss.h"

namespace IronBarrage
{

class Rainer final : public Boss
{
public:
    Rainer(Battlefield& owner, const BossLevel& levelTuning);
    void Draw(Vexo::Graphics* g) const override;

    bool dishRaised = false;
    double dishAngle = 0.0; // 0 lowered, up to 1.5701 pointing up
    int dishTimer = 0;
    int mineTimer = 0;
    double propeller = 0.0;

private:
    void Behave() override;
    void Drift();
    void Dish();

    SpriteSheet* dish = nullptr;
    SpriteSheet* prop = nullptr;
    SpriteSheet* beam = nullptr;
    int fire = 0;
    int dishUp = 0;
    int dishDown = 0;
    int meteors = 0;
};

} // namespace IronBarrage
