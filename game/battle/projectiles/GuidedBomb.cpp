#include "game/battle/projectiles/GuidedBomb.h"

#include "game/battle/Battlefield.h"

#include <cmath>
#include <numbers>

namespace IronBarrage
{

namespace
{

constexpr int kPoints = 15;
constexpr double kTurn = 2.0;        // degrees per update
constexpr double kSteerLimit = 45.0; // degrees either side of straight down
constexpr double kGlide = 2.0;       // pixels per update along the heading
constexpr double kAimMargin = 20.0;  // pixels: close enough to the tank not to steer

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

GuidedBomb::GuidedBomb(Battlefield& owner, double startX, double startY, double startVx, double startVy,
                       bool facingLeft)
    : Target(owner, owner.Sheet(IMAGE_LGB)), heading(facingLeft ? -90.0 : 90.0)
{
    points = kPoints;
    x = startX;
    y = startY;
    vx = startVx;
    vy = startVy;
    column = facingLeft ? 0.0 : 20.0;
    battle.PlaySound(SOUND_BOMBFALL, x);
}

void GuidedBomb::Update()
{
    vx *= 0.95;
    if (vy < 1.0)
        vy += 0.05;
    if (heading >= kSteerLimit)
        heading -= kTurn;
    else if (heading <= -kSteerLimit)
        heading += kTurn;
    else if (battle.tank.x - kAimMargin > x)
        heading += kTurn;
    else if (battle.tank.x + kAimMargin < x)
        heading -= kTurn;
    x += vx + kGlide * std::cos(Radians(heading - 90.0));
    y += vy - std::sin(Radians(heading - 90.0));
    column = (heading + 90.0) / 9.0;
    FallingObjectFrame();
}

} // namespace IronBarrage
