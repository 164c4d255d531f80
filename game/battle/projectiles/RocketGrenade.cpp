/*
 * Moves the rocket grenade. Each update the column grows by rate until it reaches 9, and the
 * heading follows from the column. The grenade then moves 3 pixels along that heading, mirrored in
 * x when fired left, and leaves a rocket trail.
 */
#include "game/battle/projectiles/RocketGrenade.h"

#include "game/battle/Battlefield.h"
#include "game/battle/projectiles/LaunchEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace IronBarrage
{

namespace
{

constexpr int kPoints = 20;
constexpr double kSpeed = 3.0;
constexpr double kLastColumn = 9.0;
constexpr double kDegreesPerColumn = 6.6;

} // namespace

RocketGrenade::RocketGrenade(Battlefield& owner, double startX, double startY, bool facingLeft,
                             double columnRate)
    : Target(owner, owner.Sheet(IMAGE_RPG)), rate(columnRate)
{
    points = kPoints;
    x = startX;
    y = startY;
    mirrored = facingLeft;
    RocketLaunchEffects(battle, x, y);
}

void RocketGrenade::Update()
{
    column = std::min(kLastColumn, column + rate);
    // Column 0 gives 30 degrees up; column 9 gives 30 - 59.4 = -29.4, a dive.
    const double heading = (30.0 - kDegreesPerColumn * column) * std::numbers::pi / 180.0;
    vx = (mirrored ? -kSpeed : kSpeed) * std::cos(heading);
    // The sign is negated because screen y grows downwards: a positive heading moves up.
    vy = -kSpeed * std::sin(heading);
    x += vx;
    y += vy;
    RocketTrail(battle, x, y, vx, vy);
    FallingObjectFrame();
}

} // namespace IronBarrage
