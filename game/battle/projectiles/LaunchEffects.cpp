/*
 * Holds the effects shared by the rockets. Launching plays a sound and puffs smoke, scaled by the
 * particle density. While flying, the rocket leaves one spark five moves behind it, and none at
 * all at density 0.
 */
#include "game/battle/projectiles/LaunchEffects.h"

#include "game/battle/Battlefield.h"
#include "game/battle/ParticleSystem.h"

namespace IronBarrage
{

namespace
{

constexpr int kSmokePuffs = 4;
constexpr double kTrailSteps = 5.0;

} // namespace

void RocketLaunchEffects(Battlefield& battle, double x, double y)
{
    battle.PlaySound(SOUND_MISSILE, x);
    // The count truncates: a density of 0.6 gives int(2.4) = 2 puffs.
    battle.Emit(kLaunchSmoke, x, y, 0.0, 0.0, int(battle.ParticleDensity() * kSmokePuffs));
}

void RocketTrail(Battlefield& battle, double x, double y, double vx, double vy)
{
    if (battle.ParticleDensity() > 0.0)
        battle.Emit(kTrailSpark, x - kTrailSteps * vx, y - kTrailSteps * vy, 0.0, 0.0, 1);
}

} // namespace IronBarrage
