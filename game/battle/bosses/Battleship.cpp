/*
 * Runs the battleship boss: a hull sheet plus a main body that sails in from x = 770 at 1 pixel
 * per update, and four gun turrets added as parts 0 to 3. Each update, Sail moves and brakes the
 * ship and StepTurret places every remaining turret at its fixed offset. A turret sweeps and fires
 * once the ship is engaged, while a launcher fires homing rockets on its own timer. Parts 0 and 1,
 * the bow turrets, keep the ship stopped. Only when both are gone does it move on left and stop
 * again.
 */
#include "game/battle/bosses/Battleship.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BossFactory.h"
#include "game/battle/bosses/BossFile.h"
#include "game/battle/bosses/BossPart.h"
#include "game/battle/bosses/BossWeapons.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr std::array<double, 4> kTurretX{-219.0, -306.0, 219.0, 306.0};
constexpr std::array<double, 4> kTurretY{51.0, 47.0, 49.0, 43.0};
constexpr const char* kTurretNames[] = {"Turret1", "Turret2", "Turret3", "Turret4"};
constexpr int kShipPoints = 25000;
constexpr int kPartPoints = 1000;
constexpr double kShellSpeed = 3.75;

} // namespace

Battleship::Battleship(Battlefield& owner, const BossLevel& levelTuning)
    : Boss(owner, BossKind::Battleship, levelTuning)
{
    sheet = LoadSheet("battleship\\main");
    hull = LoadSheet("battleship\\hull");
    SpriteSheet* gun = LoadSheet("battleship\\gun", 21);
    // The file's score is overridden; each turret is worth 1000 on its own.
    points = kShipPoints; // whatever the file says
    x = 770.0;
    y = 260.0;
    vx = -1.0;
    turretArmour = tuning.Int("turretarmor");
    for (size_t i = 0; i < 4; ++i)
    {
        turretFire[i] = tuning.Int(kTurretNames[i], "fire");
        sweepSpeed[i] = tuning.Real(kTurretNames[i], "speed");
        BossPart* turret = AddPart(gun, turretArmour, kPartPoints);
        // Each turret starts with its fire interval as timer, its sweep speed, and its gun at
        // column 10, pointing up.
        turret->timer = turretFire[i];
        turret->speed = sweepSpeed[i];
        turret->column = 10.0;
    }
    launcherFire = tuning.Int("Launcher", "fire");
    launcherTimer = launcherFire;
}

void Battleship::Behave()
{
    Sail();
    for (size_t i = 0; i < 4; ++i)
        StepTurret(i);
    const bool stopped = vx == 0.0;
    // The launcher timer is held only while the ship is moving and not engaged. The rocket leaves
    // 120 pixels from the centre, towards the screen's middle.
    if (CountDown(launcherTimer, launcherFire, !(stopped || alive)))
        LaunchHomingRocket(battle, x < 0.0 ? x + 120.0 : x - 120.0, 304.0, 0.75);
}

void Battleship::Sail()
{
    x += vx;
    if (Part(0) || Part(1))
    {
        // With a bow turret left, braking starts at x = 240 and adds 0.005 per update. From -1
        // that takes 200 updates and about 100 pixels, stopping near x = 140.
        if (x < 240.0)
        {
            vx += 0.005;
            if (vx > 0.0)
                vx = 0.0;
        }
    }
    else if (x > -50.0)
        vx -= 0.005;
    else
    {
        vx += 0.005;
        if (vx > 0.0)
            vx = 0.0;
    }
    vx = std::clamp(vx, -1.0, 1.0);
    // The first stop engages the ship; alive then stays true even when it sails on.
    if (vx == 0.0)
        alive = true;
}

void Battleship::StepTurret(size_t i)
{
    BossPart* turret = Part(i);
    if (!turret)
        return;
    turret->x = int(x) + kTurretX[i];
    turret->y = int(y) + kTurretY[i];
    turret->vx = vx;
    turret->vy = vy;
    // Past x = 357 the turret is kept at its start: gun up, timer full and armour restored, so
    // hits taken before it reaches the field do not count.
    if (turret->x > 357.0)
    {
        // Still out at sea: guns up, nothing to hit yet.
        turret->column = 10.0;
        turret->timer = turretFire[i];
        turret->armour = turretArmour;
        return;
    }
    if (alive)
    {
        turret->column += turret->speed;
        // Bow guns sweep columns 7 to 20 and stern guns 0 to 13, each bouncing back at the ends
        // with its speed sign reversed.
        const bool bow = i < 2;
        const double high = bow ? 21.0 : 14.0;
        const double low = bow ? 7.0 : 0.0;
        if (turret->column >= high)
        {
            turret->column = high - 1.0;
            turret->speed = -std::fabs(sweepSpeed[i]);
        }
        else if (turret->column < low)
        {
            turret->column = low;
            turret->speed = std::fabs(sweepSpeed[i]);
        }
    }
    if (!CountDown(turret->timer, turretFire[i]) || y <= 50.0)
        return;
    // Maps the column onto about 0.785 to 2.355 radians. Column 0 fires up and left at (-2.65,
    // -2.65), about column 10.5 fires straight up, and column 21 fires up and right.
    const double angle = turret->column * 1.57 / 21.0 + 0.7854;
    for (int k : {-12, 12})
    {
        // Two shells, 12 pixels either side of the barrel, shift 2 pixels per column away from
        // column 10. The 0.05 acceleration bends them back down.
        const double sx = (turret->column - 10.0) * 2.0 + turret->x - k;
        const double sy = turret->y - 17.0;
        AddBullet(sx, sy, -kShellSpeed * std::cos(angle), -kShellSpeed * std::sin(angle), 0.05);
        battle.Emit(kLaunchSmoke, sx, sy - 20.0, 0.0, -0.5, 1);
    }
    battle.PlaySound(SOUND_ENEMYTANKGUN, turret->x);
}

void Battleship::Draw(Vexo::Graphics* g) const
{
    DrawSheet(g, hull, x, y + 89.0);
    EnemyCraft::Draw(g);
}

} // namespace IronBarrage
