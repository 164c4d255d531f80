#pragma once

// DIRURERID, the huge helicopter of the first missions of each tour. It comes down from above
// the screen, its rotor loud and louder as it appears, and hovers, wandering about the middle
// of the sky. A turret under its chin fires bullets at the tank (turning after it, or, when
// the file makes it "stationary", firing aimed shots without turning) and a launcher under its
// stub wing fires homing rockets; both can be shot off.

#include "game/battle/bosses/Boss.h"

namespace IronBarrage
{

class BossHelicopter final : public Boss
{
public:
    BossHelicopter(Battlefield& owner, const BossLevel& levelTuning);
    void Draw(Vexo::Graphics* g) const override;

    static constexpr size_t kTurret = 0;
    static constexpr size_t kLauncher = 1;
    double blades = 0.0;
    int turretTimer = 0;
    int launcherTimer = 0;

private:
    void Behave() override;
    void Wander();
    void PlaceParts();
    void FireTurret(BossPart& turret);
    void RotorSound();

    SpriteSheet* bladeSheet = nullptr;
    double speedLimit = 0.5;
    bool stationary = false;
    int turretFire = 0;
    int launcherFire = 0;
};

} // namespace IronBarrage
