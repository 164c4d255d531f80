#pragma once

// The final boss: a flying fortress in three states of damage. Whole, it moves from point to
// point and at each stop charges its two lasers and sends falling beams down on the field.
// Damaged to two thirds it bursts open, drifts about, drops fatboys and fires energy balls
// from its spinning turret; at one third it bursts again and fires homing rockets and head
// missiles from its launchers. One change of state at most per update.

#include "game/battle/bosses/Boss.h"

namespace IronBarrage
{

class FinalBoss final : public Boss
{
public:
    FinalBoss(Battlefield& owner, const BossLevel& levelTuning);
    void Draw(Vexo::Graphics* g) const override;

    int phase = 0;
    double targetX = 0.0;
    double targetY = 160.0;
    int dwell = 0;
    double charge = 0.0;
    bool beamsFired = false;
    int lastPattern = -1;
    double turretAngle = 0.0; // 0 to 16
    int turretTimer = 0;
    int bombTimer = 0;
    int smallTimer = 0;
    int bigTimer = 0;

private:
    void Behave() override;
    void ChangePhase();
    void Hover();
    void Drift();
    void Lasers();
    void PhaseOneAttacks();
    void PhaseTwoAttacks();
    int NextPattern();

    SpriteSheet* bodies[3] = {nullptr, nullptr, nullptr};
    SpriteSheet* turret = nullptr;
    SpriteSheet* laser = nullptr;
    SpriteSheet* laserGlow = nullptr;
    int laserFire = 0;
    int turretFire = 0;
    int smallFire = 0;
    int bigFire = 0;
    int bombFire = 0;
};

} // namespace IronBarrage
