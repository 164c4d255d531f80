/*
 * Flies the burst rocket. It moves level by vx, is mirrored when flying left and loops through
 * eight cels. Once its x is within 20 pixels of the tank while readyCountdown is 0, it explodes,
 * throws its fragments and is removed. Otherwise a true ShieldTest ends the update, and the rocket
 * is removed after leaving past a side edge.
 */
#include "game/battle/projectiles/BurstRocket.h"

#include "game/battle/Battlefield.h"
#include "game/battle/projectiles/EnemyFragments.h"

#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kPoints = 100;
constexpr double kArmour = 80.0;
constexpr double kOverTank = 20.0; // pixels either side of the tank's centre
constexpr double kFragmentSpeed = 3.0;
constexpr double kFirstAngle = 1.5708; // straight down
constexpr double kLastAngle = 7.8539;  // a full turn later

} // namespace

BurstRocket::BurstRocket(Battlefield& owner, double startX, double startY, double startVx, int fragmentCount)
    : Target(owner, owner.Sheet(IMAGE_BURSTROCKET)), fragments(fragmentCount)
{
    points = kPoints;
    armour = kArmour;
    x = startX;
    y = startY;
    vx = startVx;
    mirrored = vx < 0.0;
}

void BurstRocket::Update()
{
    x += vx;
    column += 0.2;
    if (column >= 8.0)
        column = 0.0;
    if (std::fabs(x - battle.tank.x) < kOverTank && battle.readyCountdown == 0)
    {
        battle.AddExplosion(x, y, 140, 70, vx, vy);
        // A count below 1 throws the single downward fragment.
        const double step = fragments > 0 ? 6.282 / fragments : kLastAngle;
        for (double angle = kFirstAngle; angle < kLastAngle; angle += step)
            AddEnemyFragment(battle, x, y, -kFragmentSpeed * std::cos(angle),
                             kFragmentSpeed * std::sin(angle));
        Remove();
        return;
    }
    if (ShieldTest())
        return;
    const int halfWidth = CelWidth() / 2;
    if (x < -320 - halfWidth || x > 320 + halfWidth)
        Remove();
}

} // namespace IronBarrage
