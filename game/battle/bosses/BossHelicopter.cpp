/*
 * The helicopter boss: the constructor loads its sheets, reads its tuning and adds two shootable
 * parts, a turret (part 0) and a launcher (part 1). Each update, Behave spins the blades, moves
 * the body with Wander, places the parts with PlaceParts, sets the rotor loop's volume and pan,
 * and fires each part that still exists when its countdown allows. The body descends from above
 * the screen until it reaches the fighting height, where it sets alive. It then drifts inside a
 * band of the sky, with its speed capped by speedLimit.
 */
#include "game/battle/bosses/BossHelicopter.h"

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

constexpr double kFightingHeight = 140.0; // engaged from here down
constexpr double kLowestHover = 200.0;
constexpr double kWanderRange = 120.0; // the offset wanders within +-120
constexpr double kBladesAbove = 78.0;
constexpr double kTurretX = 0.0, kTurretY = 66.0;
constexpr double kLauncherX = -128.0, kLauncherY = 30.0;
// Turret columns run from 0 to 8, so column 4 is 4 * 0.3927 = 1.5708 radians, which points the
// barrel straight down.
constexpr double kTurretStep = 0.3927; // radians per turret column (22.5 degrees)
constexpr double kMuzzle = 28.0;
constexpr int kPartPoints = 1000;

} // namespace

BossHelicopter::BossHelicopter(Battlefield& owner, const BossLevel& levelTuning)
    : Boss(owner, BossKind::Helicopter, levelTuning)
{
    sheet = LoadSheet("hugecopter\\hugecopter");
    bladeSheet = LoadSheet("hugecopter\\copterblades", 5);
    SpriteSheet* launcherSheet = LoadSheet("hugecopter\\launcher");
    SpriteSheet* turretSheet = LoadSheet("hugecopter\\turret", 9);
    // The file's speed bounds its drift (0.5 pixels per update as shipped).
    if (tuning.Real("speed") > 0.0)
        speedLimit = tuning.Real("speed");
    stationary = tuning.Yes("Turret", "stationary");
    turretFire = tuning.Int("Turret", "fire");
    launcherFire = tuning.Int("Launcher", "fire");
    turretTimer = turretFire;
    launcherTimer = launcherFire;
    x = 0.0;
    // Starts 20 pixels above the point where the blades, drawn 78 above the centre, would touch
    // the top; with a 100-pixel cel, y = -50 - 78 - 20 = -148.
    y = -CelHeight() / 2 - kBladesAbove - 20;
    // Column 4 is the middle of the turret's 0 to 8 columns, so the turret begins aiming straight
    // down.
    AddPart(turretSheet, tuning.Int("Turret", "armor"), kPartPoints)->column = 4;
    AddPart(launcherSheet, tuning.Int("Launcher", "armor"), kPartPoints);
    PlaceParts();
}

void BossHelicopter::Behave()
{
    // Advances the blade cel by 0.4 per update and wraps it within 0 to 5, so each of the 5 cels
    // shows for about 2.5 updates.
    blades += 0.4;
    if (blades >= 5.0)
        blades -= 5.0;
    Wander();
    PlaceParts();
    RotorSound();
    if (BossPart* turret = Part(kTurret); turret && CountDown(turretTimer, turretFire, !alive))
        FireTurret(*turret);
    if (BossPart* launcher = Part(kLauncher); launcher && CountDown(launcherTimer, launcherFire, !alive))
        LaunchHomingRocket(battle, launcher->x, launcher->y, 1.0);
}

void BossHelicopter::Wander()
{
    // With Random(20) giving 0 to 19, a drift step lies between -0.01 and +0.009, so it leans very
    // slightly downward and leftward.
    auto drift = [this] { return battle.Random(20) * 0.001 - 0.01; };
    // Above the fighting height (y < 140) the craft only accelerates downward. From there on it
    // counts as alive, is pushed up when lower than 200, and otherwise drifts at random.
    if (y < kFightingHeight)
        vy += 0.01;
    else
    {
        alive = true;
        if (y > kLowestHover)
            vy -= 0.01;
        else
            vy += drift();
    }
    // Horizontally the craft is steered back whenever it passes x = -120 or +120, and drifts at
    // random between them.
    if (x < -kWanderRange)
        vx += 0.01;
    else if (x > kWanderRange)
        vx -= 0.01;
    else
        vx += drift();
    // Clamping each axis separately caps the speed at speedLimit per axis; with the default of
    // 0.5, the diagonal speed can reach about 0.71.
    vx = std::clamp(vx, -speedLimit, speedLimit);
    vy = std::clamp(vy, -speedLimit, speedLimit);
    x += vx;
    y += vy;
}

void BossHelicopter::PlaceParts()
{
    // The body position is truncated toward zero before the parts are offset from it, so the parts
    // sit on whole pixels relative to the body.
    const double bx = int(x), by = int(y);
    if (BossPart* turret = Part(kTurret))
    {
        turret->x = bx + kTurretX;
        turret->y = by + kTurretY;
        // Each part is given the body's velocity, so it carries the same motion as the body.
        turret->vx = vx;
        turret->vy = vy;
        if (!stationary && battle.readyCountdown == 0)
        {
            // The turret turns after the tank, a little at a time.
            const double bearing = std::atan2(battle.tank.x - turret->x, battle.tank.y - turret->y) + 1.5705;
            // The bearing is turned into a column and limited to 0 through 8. A tank beyond either
            // end leaves the turret at its last column instead of wrapping around.
            const double wanted = std::clamp(bearing / kTurretStep, 0.0, 8.0);
            // The column moves at most 0.05 per update, so a full sweep from 0 to 8 takes 160
            // updates.
            turret->column += std::clamp(wanted - turret->column, -0.05, 0.05);
        }
    }
    if (BossPart* launcher = Part(kLauncher))
    {
        launcher->x = bx + kLauncherX;
        launcher->y = by + kLauncherY;
        launcher->vx = vx;
        launcher->vy = vy;
    }
}

void BossHelicopter::FireTurret(BossPart& turret)
{
    // A stationary turret keeps its place and fires aimed shots; a turning one fires along
    // its barrel.
    double angle = int(turret.column + 0.5) * kTurretStep;
    if (stationary)
        angle = std::atan2(battle.tank.x - turret.x, battle.tank.y - turret.y) + 1.5705;
    // The column is rounded to the nearest whole one (3.6 becomes 4, giving angle 1.5708), and the
    // bullet starts 28 pixels along the barrel. At that angle it starts at (x - 0, y + 28),
    // straight below the turret.
    battle.AddEnemyBullet(turret.x - std::cos(angle) * kMuzzle, turret.y + std::sin(angle) * kMuzzle, angle,
                          0.0);
}

void BossHelicopter::RotorSound()
{
    // Full once the whole machine is on screen, quieter while part of it is above the top.
    const double top = y - CelHeight() / 2.0 - kBladesAbove;
    const double height = CelHeight() / 2.0 + kBladesAbove;
    // Once the top of the blades is on screen the volume is 1. Before that it rises linearly: with
    // a 100-pixel cel, y = -50 gives 0 / 178 = 0, and y = 39 gives 89 / 178 = 0.5.
    const double volume =
        top >= 0.0 ? 1.0 : std::clamp((y + CelHeight() / 2.0) / (height + CelHeight() / 2.0), 0.0, 1.0);
    // The pan is twice the horizontal position, truncated to an int.
    Loop(SOUND_BOSSCOPTER).Play(volume, int(x * 2.0));
}

void BossHelicopter::Draw(Vexo::Graphics* g) const
{
    EnemyCraft::Draw(g);
    // The blades are drawn after the body so they lie on top of it, 78 pixels above its centre,
    // using cel int(blades), which runs from 0 to 4.
    DrawSheet(g, bladeSheet, x, y - kBladesAbove, int(blades));
}

} // namespace IronBarrage
