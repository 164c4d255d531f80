#pragma once

// The Robot: a giant on one telescopic leg that hops across the field towards the tank,
// stamping its foot down so that the ground shakes. Two launchers on its shoulders fire homing
// rockets; once both its arms are shot off, its eyes fire laser bolts at the tank. Its foot
// crushes the tank, however high the body is.

#include "game/battle/bosses/Boss.h"

namespace IronBarrage
{

class Robot final : public Boss
{
public:
    // Parts, in this order.
    static constexpr size_t kLeftArm = 0;
    static constexpr size_t kRightArm = 1;
    static constexpr size_t kLeftLauncher = 2;
    static constexpr size_t kRightLauncher = 3;

    Robot(Battlefield& owner, const BossLevel& levelTuning);
    void Draw(Vexo::Graphics* g) const override;

    double footY = 410.0;
    double targetX = 0.0;
    int laserTimer = 0;
    int launcherTimers[2] = {0, 0};

private:
    void Behave() override;
    bool TouchesTank() override;
    void Hop();
    void PlaceParts();
    void Fire();

    SpriteSheet* waist = nullptr;
    SpriteSheet* foot = nullptr;
    SpriteSheet* panel = nullptr;
    SpriteSheet* eyeGlow = nullptr;
    int fire = 0;
    int launcherFire = 0;
    double downAccel = 0.0;
    double downMax = 0.0;
    double upAccel = 0.0;
    double upMax = 0.0;
};

} // namespace IronBarrage
