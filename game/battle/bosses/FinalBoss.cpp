/*
 * Runs the final boss through three phases and draws it. Behave moves it into the field and lets
 * ChangePhase pick the phase from the armour left. Phase zero uses Hover and Lasers, which stop at
 * chosen points and charge twin emitters that spawn FinalLaser beams. Later phases use Drift and
 * the phase attack methods, driven by countdown timers read from the tuning file. The phase,
 * charge and timer fields are shared by these methods and by Draw, so the turret frame and laser
 * glow follow the same state.
 */
#include "game/battle/bosses/FinalBoss.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BossFactory.h"
#include "game/battle/ParticleSystem.h"
#include "game/battle/bosses/BossFile.h"
#include "game/battle/bosses/BossWeapons.h"
#include "game/battle/bosses/FinalLaser.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kPi = 3.14159265358979;
constexpr double kEngagedBelow = 150.0;
// Compared with the current armour: with a starting armour of 1000, phase one begins at 660 or
// lower and phase two below 330.
constexpr double kSecondState = 0.66; // of the starting armour
constexpr double kThirdState = 0.33;
constexpr int kDefaultDwell = 80;
constexpr ParticleEffect kDamageSmoke{IMAGE_SMOKE, 0.5, -0.02, -1.0, 150, false};

// Eases a speed towards a wanted one. Going from 0 towards 10 with a step of 0.1, it gives 0.1,
// then 0.2, and stops at exactly 10 rather than overshooting.
double Approach(double v, double wanted, double step)
{
    // Towards the wanted speed by at most step, never past it.
    if (v < wanted)
        return std::min(v + step, wanted);
    return std::max(v - step, wanted);
}

// Gives a fixed acceleration towards the target, or none when the value already sits on it.
double Towards(double value, double target, double step)
{
    return value < target ? step : (value > target ? -step : 0.0);
}

} // namespace

FinalBoss::FinalBoss(Battlefield& owner, const BossLevel& levelTuning)
    : Boss(owner, BossKind::Final, levelTuning)
{
    bodies[0] = LoadSheet("finalboss\\body1");
    bodies[1] = LoadSheet("finalboss\\body2");
    bodies[2] = LoadSheet("finalboss\\body3");
    turret = LoadSheet("finalboss\\turret", 16);
    laser = LoadSheet("finalboss\\laser");
    laserGlow = LoadSheet("finalboss\\laserglow");
    sheet = bodies[0];
    laserFire = tuning.Int("Laser", "fire");
    turretFire = tuning.Int("Turret", "fire");
    smallFire = tuning.Int("SmallLauncher", "fire");
    bigFire = tuning.Int("BigLauncher", "fire");
    bombFire = tuning.Int("Bomb", "fire");
    dwell = laserFire > 0 ? laserFire : kDefaultDwell;
    turretTimer = turretFire;
    bombTimer = bombFire;
    smallTimer = smallFire;
    bigTimer = bigFire;
    x = 0.0;
    // Starts just above the top of the screen, so it has to fly down before it becomes alive.
    y = -CelHeight() / 2.0 - 10.0;
}

void FinalBoss::Behave()
{
    // It only becomes shootable once it is well inside the field.
    if (!alive && y > kEngagedBelow)
        alive = true;
    ChangePhase();
    if (phase == 0)
        Hover();
    else
        Drift();
    // Position is integrated after the velocity update, so the new speed takes effect in this same
    // update.
    x += vx;
    y += vy;
    if (phase == 1)
        PhaseOneAttacks();
    else if (phase == 2)
        PhaseTwoAttacks();
}

void FinalBoss::ChangePhase()
{
    // The else branch means one update can advance only one phase, even if heavy damage crosses
    // both thresholds at once.
    if (phase == 0 && armour <= startingArmour * kSecondState)
    {
        Explode();
        phase = 1;
        sheet = bodies[1];
        // Restarts the turret countdown so the first volley of phase one comes a full interval
        // after the burst.
        turretTimer = turretFire;
    }
    else if (phase == 1 && armour < startingArmour * kThirdState)
    {
        Explode();
        phase = 2;
        sheet = bodies[2];
    }
}

void FinalBoss::Hover()
{
    const int dwellLength = laserFire > 0 ? laserFire : kDefaultDwell;
    if (std::hypot(targetX - x, targetY - y) < 10.0)
    {
        // During the ready countdown the dwell is held full, so the lasers neither charge nor fire
        // before play starts.
        if (battle.readyCountdown != 0)
            dwell = dwellLength;
        else
            --dwell;
        // Charging begins on the first update the dwell drops below full. It runs alongside the
        // countdown until the stop ends.
        if (dwell < dwellLength && laserFire > 0)
            Lasers();
        if (dwell <= 0)
        {
            const double fromX = targetX, fromY = targetY;
            // Tries for a new stop at least 60 away from the old one. If 100 tries all fail, the
            // last pick is kept.
            for (int tries = 0; tries < 100; ++tries)
            {
                targetX = battle.Random(200) - 100;
                targetY = battle.Random(40) + 140;
                if (std::hypot(targetX - fromX, targetY - fromY) >= 60.0)
                    break;
            }
            // Clearing charge and beamsFired lets the next stop charge and fire again from the
            // start.
            charge = 0.0;
            beamsFired = false;
            dwell = dwellLength;
        }
    }
    // The wanted speed is a fifth of the remaining distance, so the boss slows as it arrives.
    // Vertical speed changes more slowly than horizontal speed.
    vx = Approach(vx, (targetX - x) * 0.2, 0.1);
    vy = Approach(vy, (targetY - y) * 0.2, 0.03);
}

void FinalBoss::Lasers()
{
    // Charge freezes while a nuke flash is on.
    if (battle.nukeFlash != 0.0)
        return;
    if (charge == 0.0)
        battle.PlaySound(SOUND_BOSSLASER, x);
    // Capped at pi, so Draw's sine glow ends at zero. The charge reaches 1.52 on its 38th step,
    // the only step inside the firing window, close to the glow's peak at pi/2.
    charge = std::min(charge + 0.04, kPi);
    if (charge >= 1.5 && charge <= 1.54 && !beamsFired && AttacksAllowed())
    {
        beamsFired = true;
        new FinalLaser(battle, laser, x - 156.0, y + 10.0, 1, NextPattern());
        // The second beam reuses the pattern just picked, so both beams share a pattern. Their
        // opposite sides mirror their sideways motion.
        new FinalLaser(battle, laser, x + 157.0, y + 10.0, -1, lastPattern);
        battle.PlaySound(SOUND_BOSSLASERBLAST, x);
    }
}

int FinalBoss::NextPattern()
{
    int pattern = battle.Random(3);
    // On a repeat it adds 1 or 2 modulo 3, which gives one of the other two patterns. For example,
    // after pattern 2 a roll of 2 becomes 0 or 1.
    if (pattern == lastPattern)
        pattern = (pattern + 1 + battle.Random(2)) % 3;
    lastPattern = pattern;
    return pattern;
}

void FinalBoss::Drift()
{
    if (FrameCount() % 50 == 0)
    {
        targetX = battle.Random(400) - 200;
        // Each later phase shifts the drift band ten units lower down the screen.
        targetY = battle.Random(40) - 20 + phase * 10 + 160;
    }
    // Constant acceleration towards the target, clamped, so the boss swings past the target and
    // back.
    vx = std::clamp(vx + Towards(x, targetX, 0.04), -2.0, 2.0);
    vy = std::clamp(vy + Towards(y, targetY, 0.01), -0.5, 0.5);
}

void FinalBoss::PhaseOneAttacks()
{
    if (FrameCount() % 2 == 0)
        for (double sx : {98.0, -97.0})
            battle.Emit(kDamageSmoke, x + sx, y + 20.0, vx, -0.5, 1);
    if (CountDown(bombTimer, bombFire, !alive))
        DropFatboy(battle, x, y + 100.0, vx, vy);
    if (CountDown(turretTimer, turretFire, !alive))
    {
        // Sixteen turret units make half a turn. The second ball fires opposite the first, so
        // together the pair sweeps all directions.
        const double w = turretAngle * kPi / 16.0;
        // Sine is subtracted because screen y grows downwards, so positive angles aim up.
        for (double a : {w, w + 3.141})
            AddBullet(x + 45.0 * std::cos(a), y - 84.0 - 45.0 * std::sin(a), 2.5 * std::cos(a),
                      -2.5 * std::sin(a), 0.1);
        battle.PlaySound(SOUND_ENERGYFIRE, x);
        // Each volley turns the turret a fifth of a frame, so the drawn frame changes every five
        // volleys. The angle wraps at 16.
        turretAngle += 0.2;
        if (turretAngle >= 16.0)
            turretAngle -= 16.0;
    }
}

void FinalBoss::PhaseTwoAttacks()
{
    static constexpr double kSmoke[6][2] = {{92, 105},  {-91, 105}, {71, 109},
                                            {-70, 109}, {42, 110},  {-41, 110}};
    if (FrameCount() % 2 == 0)
        for (const auto& s : kSmoke)
            battle.Emit(kDamageSmoke, x + s[0], y + s[1], vx, -0.5, 1);
    if (CountDown(smallTimer, smallFire, !alive))
    {
        LaunchHomingRocket(battle, x - 84.0, y + 3.0, 1.0);
        LaunchHomingRocket(battle, x + 85.0, y + 3.0, 1.0);
    }
    if (CountDown(bigTimer, bigFire, !alive))
    {
        LaunchHeadMissile(battle, x - 52.0, y - 52.0);
        LaunchHeadMissile(battle, x + 53.0, y - 52.0);
    }
}

void FinalBoss::Draw(Vexo::Graphics* g) const
{
    EnemyCraft::Draw(g);
    DrawSheet(g, turret, x, y - 84.0, int(turretAngle) % 16);
    if (phase == 0 && charge > 0.0 && charge < kPi)
    {
        // The glow rises to 255 when the charge reaches pi/2 and fades back to 0 as the charge
        // nears pi.
        const int glow = int(std::sin(charge) * 255.0);
        DrawSheet(g, laserGlow, x - 156.0, y + 10.0, 0, false, glow, true);
        DrawSheet(g, laserGlow, x + 157.0, y + 10.0, 0, false, glow, true);
    }
}

} // namespace IronBarrage
