#include "game/battle/craft/Dozer.h"

#include "game/battle/Battlefield.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kGroundY = 424.0;
constexpr double kShadowY = 460.0;
constexpr double kExitAcceleration = 0.03;
constexpr double kExitSpeed = 5.0;
constexpr double kPush = 0.02;           // change of speed per update, forwards or back
constexpr double kPushSpeed = 1.5;       // its top speed forwards
constexpr double kPushedBackSpeed = 0.5; // its top speed backwards while being hit

} // namespace

Dozer::Dozer(Battlefield& owner)
    : GroundVehicle(owner, kType, kGroundY, IMAGE_DOZERSHADOW, kShadowY, Hold::Dozer)
{
}

void Dozer::Update()
{
    EnemyCraft::Update();
    if (sheet && battle.readyCountdown == 0 && battle.TouchesTank(*sheet, Cel()))
        battle.DestroyTank();
    if (Leaving())
    {
        const double exit = ExitDirection();
        vx = std::min((vx + kExitAcceleration * exit) * exit, kExitSpeed) * exit;
    }
    else
    {
        const double forward = Forward();
        double speed = vx * forward; // along its way in
        if (hitFlash > 0 && std::fabs(x) < 320.0)
            speed = std::max(speed - kPush, -kPushedBackSpeed);
        else
            speed = std::min(speed + kPush, kPushSpeed);
        vx = speed * forward;
    }
    // The tracks run backwards while it drives forwards.
    Cycle(column, -(vx / 3.0 + 0.3), 10.0);
    RemoveIfOffScreen();
}

} // namespace IronBarrage
