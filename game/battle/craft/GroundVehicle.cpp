/*
 * Shared ground-vehicle behaviour. The constructor puts the vehicle on the ground at groundY and
 * turns it to the side away from the tank. It then starts it rolling in and sets the battle flag
 * for its hold; the destructor clears that flag. Draw paints the shadow before the vehicle.
 * Subclasses call RollIn from their updates to drive the horizontal speed and the wheel cel
 * column.
 */
#include "game/battle/craft/GroundVehicle.h"

#include "game/battle/Battlefield.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kEntrySpeed = 1.0;
constexpr double kExitAcceleration = 0.02;
constexpr double kExitSpeed = 1.0;
constexpr double kRollingFriction = 0.98;

} // namespace

GroundVehicle::GroundVehicle(Battlefield& owner, int craftType, double groundY, int shadowImageId,
                             double shadowY, Hold holdKind)
    : EnemyCraft(owner, craftType), shadowImage(shadowImageId), shadowAt(shadowY), hold(holdKind)
{
    TakeTypeDefaults();
    y = groundY;
    // From the side away from the tank: from the left when the tank is at x >= 0.
    facing = battle.tank.x < 0.0;
    EnterFromSide(kEntrySpeed);
    if (hold == Hold::Dozer)
        battle.dozerPresent = true;
    else if (facing)
        battle.rightVehicle = true;
    else
        battle.leftVehicle = true;
}

GroundVehicle::~GroundVehicle()
{
    if (hold == Hold::Dozer)
        battle.dozerPresent = false;
    else
    {
        // A side vehicle clears both side flags, not only the one its constructor set.
        battle.leftVehicle = false;
        battle.rightVehicle = false;
    }
}

void GroundVehicle::Draw(Vexo::Graphics* g) const
{
    if (SpriteSheet* shadow = battle.Sheet(shadowImage))
        shadow->DrawCel(g, int(x), int(shadowAt), true, 0);
    EnemyCraft::Draw(g);
}

void GroundVehicle::RollIn()
{
    if (Leaving())
    {
        const double exit = ExitDirection();
        // This is the speed along the exit direction, growing by 0.02 and capped at 1. For
        // example, with exit -1 and vx 0.5: (0.5 - 0.02) x -1 = -0.48, min(-0.48, 1) = -0.48,
        // times -1 gives vx 0.48. The vehicle slows first, then reverses.
        vx = std::min((vx + kExitAcceleration * exit) * exit, kExitSpeed) * exit;
    }
    else if (std::fabs(x) < 320.0)
        vx *= kRollingFriction;
    // Adds 0.3 per update plus a third of vx, wrapped into 0 to 10. For example, 9.9 + 0.2 = 10.1
    // becomes 0.1.
    column += vx / 3.0 + 0.3;
    if (column >= 10.0)
        column -= 10.0;
    if (column < 0.0)
        column += 9.0;
}

} // namespace IronBarrage
