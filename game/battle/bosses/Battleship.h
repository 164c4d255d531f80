#pragma once

// The battleship: it sails in from the right and stops with its two bow turrets over the
// field. Four twin turrets sweep their guns and fire pairs of shells; a launcher amidships
// fires homing rockets. Only when both bow turrets are destroyed does the ship sail on to
// bring its stern turrets over the field.

#include "game/battle/bosses/Boss.h"

#include <array>

namespace IronBarrage
{

class Battleship final : public Boss
{
public:
    Battleship(Battlefield& owner, const BossLevel& levelTuning);
    void Draw(Vexo::Graphics* g) const override;

    int launcherTimer = 0;

private:
    void Behave() override;
    void Sail();
    void StepTurret(size_t i);

    SpriteSheet* hull = nullptr;
    std::array<int, 4> turretFire{};
    std::array<double, 4> sweepSpeed{};
    double turretArmour = 0.0;
    int launcherFire = 0;
};

} // namespace IronBarrage
