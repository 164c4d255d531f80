/*
 * Moves the air mine each update. It sinks faster by 0.02 per update up to 3, gains sideways speed
 * toward the tank's x up to 3 either way, and cycles five cels at half a cel per update.
 */
#include "game/battle/projectiles/AirMine.h"

#include "game/battle/Battlefield.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kPoints = 40;
constexpr double kArmour = 20.0;
constexpr double kMaxSink = 3.0;
constexpr double kMaxDrift = 3.0;

} // namespace

AirMine::AirMine(Battlefield& owner, double startX, double startY, double startVx, double startVy)
    : Target(owner, owner.Sheet(IMAGE_AIRMINE))
{
    points = kPoints;
    armour = kArmour;
    x = startX;
    y = startY;
    vx = startVx;
    vy = startVy;
}

void AirMine::Update()
{
    if (vy < kMaxSink)
        vy += 0.02;
    // The pull grows with depth: at y 0 it is 0, and at y 480 the cosine is near 0, so the pull is
    // about 0.1.
    const double pull = 0.1 - 0.1 * std::cos(y * 0.00327);
    vx += battle.tank.x > x ? pull : -pull;
    vx = std::clamp(vx, -kMaxDrift, kMaxDrift);
    column += 0.5;
    if (column >= 5.0)
        column -= 5.0;
    x += vx;
    y += vy;
    FallingObjectFrame();
}

} // namespace IronBarrage
