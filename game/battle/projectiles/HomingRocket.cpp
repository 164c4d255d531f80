/*
 * Fires rockets that turn towards the tank. Launch and LaunchHeadMissile choose the start column
 * on the tank's side and a random turn rate, and the constructor plays the launch effects. Each
 * Update turns the cel column into a heading and moves speed pixels along it, leaving a trail
 * spark. While not locked, the rocket turns its column by turn towards the bearing of the tank and
 * locks once the bearing lies within this update's turn. After that the column never changes and
 * the rocket flies straight on.
 */
#include "game/battle/projectiles/HomingRocket.h"

#include "game/battle/Battlefield.h"
#include "game/battle/projectiles/LaunchEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace IronBarrage
{

namespace
{

constexpr double kDegreesPerColumn = 17.143;
constexpr double kLauncherOffset = 20.0; // pixels towards the tank

constexpr double kRocketSpeed = 4.0;
constexpr int kRocketPoints = 20;
constexpr double kHeadMissileSpeed = 3.0;
constexpr int kHeadMissilePoints = 50;
constexpr double kHeadMissileArmour = 20.0;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

} // namespace

HomingRocket* HomingRocket::Launch(Battlefield& battle, double launcherX, double launcherY,
                                   double speedFactor)
{
    const bool tankToTheRight = launcherX < battle.tank.x;
    // The turn rate is a thousandth of Random(150) plus 0.1, times speedFactor: Random 50 at
    // factor 1 gives 0.15 columns per update.
    const double turnRate = (battle.Random(150) * 0.001 + 0.1) * speedFactor;
    auto* rocket = new HomingRocket(
        battle, IMAGE_HELLFIRE, launcherX + (tankToTheRight ? kLauncherOffset : -kLauncherOffset), launcherY,
        tankToTheRight ? 20.0 : 0.0, kRocketSpeed * speedFactor, turnRate);
    rocket->points = kRocketPoints;
    return rocket;
}

HomingRocket* HomingRocket::LaunchHeadMissile(Battlefield& battle, double startX, double startY)
{
    const bool tankToTheRight = startX < battle.tank.x;
    const double turnRate = battle.Random(150) * 0.001 + 0.05;
    // Columns 17 and 3 point up and away from straight down, on the tank's side.
    auto* missile = new HomingRocket(battle, IMAGE_HEADMISSILE, startX, startY, tankToTheRight ? 17.0 : 3.0,
                                     kHeadMissileSpeed, turnRate);
    missile->points = kHeadMissilePoints;
    missile->armour = kHeadMissileArmour;
    return missile;
}

HomingRocket::HomingRocket(Battlefield& owner, int imageId, double startX, double startY, double startColumn,
                           double flightSpeed, double turnRate)
    : Target(owner, owner.Sheet(imageId)), speed(flightSpeed), turn(turnRate)
{
    x = startX;
    y = startY;
    column = startColumn;
    RocketLaunchEffects(battle, x, y);
}

double HomingRocket::HeadingOf(double column)
{
    // Column 10 gives 90 (down), and column 15.25 gives about 180 (right).
    return (column - 10.0) * kDegreesPerColumn + 90.0;
}

// A target straight below gives atan2(0, dy) = 0, so the bearing is 90, the same as column 10.
double HomingRocket::BearingTo(double fromX, double fromY, double toX, double toY)
{
    // atan2 gives 0 for straight down and a quarter turn for "to the right"; the heading
    // measures from the left, so a quarter turn is added.
    return std::atan2(toX - fromX, toY - fromY) / kRadiansPerDegree + 90.0;
}

void HomingRocket::Update()
{
    const double heading = HeadingOf(column);
    // The minus on cos makes heading 0 move left; sin makes 90 move down the screen.
    vx = -speed * std::cos(heading * kRadiansPerDegree);
    vy = speed * std::sin(heading * kRadiansPerDegree);
    x += vx;
    y += vy;
    RocketTrail(battle, x, y, vx, vy);
    if (!locked)
    {
        const double bearing = BearingTo(x, y, battle.tank.x, battle.tank.y);
        // This is the heading change this update would make: with turn 0.15 it is about 2.57
        // degrees.
        const double step = kDegreesPerColumn * turn;
        if (heading <= bearing)
        {
            column += turn;
            // Locking compares against the heading from before this update's turn. Once locked is
            // true it is never cleared.
            locked = bearing <= heading + step;
        }
        else
        {
            column -= turn;
            locked = bearing >= heading - step;
        }
        // The sheet's columns end here: the rocket turns no further than its pictures.
        const int lastColumn = sheet ? sheet->GetColumns() - 1 : 20;
        // Without a sheet, 20 is used as the last column.
        column = std::clamp(column, 0.0, double(lastColumn));
    }
    FallingObjectFrame();
}

} // namespace IronBarrage
