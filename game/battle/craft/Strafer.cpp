#include "game/battle/craft/Strafer.h"

#include "game/battle/Battlefield.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace IronBarrage
{

namespace
{

constexpr double kStartX = 460.0; // beyond the screen, and where it is removed
constexpr double kPullOutY = 180.0;
constexpr double kPullOutRate = 0.08; // dive steps per update
constexpr double kLevel = 9.0;
constexpr double kRadiansPerStep = 0.08727; // 5 degrees
constexpr double kFiringDive = 6.0;         // fires while steeper than this
constexpr double kGunsAhead = 40.0;
constexpr double kBulletBoost = 1.5;
constexpr int kFireReload = 75;

} // namespace

Strafer::Strafer(Battlefield& owner) : EnemyCraft(owner, kType)
{
    movesVertically = true;
    TakeTypeDefaults();
    PlaceAtAltitude(160, -80); // above the top of the screen
    facing = battle.Random(2) == 1;
    x = facing ? kStartX : -kStartX;
    speed = RandomSpeed(2.0, 99); // 2 .. 2.98
    SetVelocity();
    battle.PlaySound(SOUND_JETDIVE, x);
}

double Strafer::Heading() const
{
    return 0.7854 - dive * kRadiansPerStep;
}

void Strafer::SetVelocity()
{
    const double a = Heading();
    vx = (facing ? -1.0 : 1.0) * std::cos(a) * speed;
    vy = std::sin(a) * speed;
}

void Strafer::Update()
{
    EnemyCraft::Update();
    if (y > kPullOutY && dive < kLevel)
    {
        dive = std::min(kLevel, dive + kPullOutRate);
        SetVelocity();
    }
    column = dive;
    if (fireCooldown > 0)
        --fireCooldown;
    if (dive < kFiringDive && std::fabs(x) < 320 - CelWidth() / 2 && battle.readyCountdown == 0 &&
        fireCooldown == 0)
    {
        // Along the heading: the bullet's angle measures from the left, so a craft flying
        // right fires at pi - heading.
        const double a = Heading();
        const double dx = (facing ? -1.0 : 1.0) * std::cos(a);
        const double dy = std::sin(a);
        battle.AddEnemyBullet(x + dx * kGunsAhead, y + dy * kGunsAhead, facing ? a : std::numbers::pi - a,
                              speed + kBulletBoost);
        fireCooldown = kFireReload;
    }
    RemoveIfOffScreen(kStartX);
}

} // namespace IronBarrage
