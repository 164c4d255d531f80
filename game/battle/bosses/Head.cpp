/*
 * Steers the Head between hovering spots on either side of the field. It charges across after a
 * delay and turns round beyond the far edge. It fires missiles while hovering and drops iron bombs
 * while charging.
 */
#include "game/battle/bosses/Head.h"

#include "game/battle/Battlefield.h"
#include "game/battle/BossFactory.h"
#include "game/battle/bosses/BossFile.h"
#include "game/battle/bosses/BossWeapons.h"

#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kHoverX = 220.0;
constexpr double kHoverY = 160.0;
constexpr double kChargeX = 440.0;
constexpr double kChargeY = 220.0;
constexpr double kChargeEnd = 520.0;
constexpr int kTurnDelay = 500;

} // namespace

Head::Head(Battlefield& owner, const BossLevel& levelTuning) : Boss(owner, BossKind::Head, levelTuning)
{
    sheet = LoadSheet("head\\head");
    speed = tuning.Real("speed");
    chargeDelay = tuning.Int("Charge", "delay");
    launcher1Fire = tuning.Int("Launcher1", "fire");
    launcher2Fire = tuning.Int("Launcher2", "fire");
    launcher1Timer = launcher1Fire;
    launcher2Timer = launcher2Fire;
    bombOn = tuning.Int("Bomb", "on");
    bombOff = tuning.Int("Bomb", "off");
    bombFreq = tuning.Int("Bomb", "freq");
    // It flies in from beyond the right edge, facing left.
    x = kChargeEnd;
    y = kHoverY;
    facingRight = false;
}

void Head::Behave()
{
    Steer();
    // The sprite faces left, so the mirror flag equals facing right.
    facing = facingRight; // the picture faces left
    if (!alive && std::fabs(x) < 320.0 - CelWidth() / 2)
        alive = true;
    if (MegalaserRunning())
    {
        targetX = 0.0;
        targetY = 200.0;
        return;
    }
    const double side = facingRight ? 1.0 : -1.0;
    if (!charging)
    {
        targetX = kHoverX * side;
        targetY = kHoverY;
        // The delay counts down only while the head is nearly still at its hover spot, because the
        // && skips the decrement while it is still moving.
        if (std::hypot(vx, vy) < 0.1 && --chargeDelay <= 0)
        {
            charging = true;
            targetX = kChargeX * side;
            targetY = kChargeY;
            // Each charge starts a fresh bomb cycle.
            bombCycle = bombOn + bombOff;
        }
    }
    else
    {
        // Moving the target ahead by 3 each update keeps the head chasing it until it passes the
        // turning edge.
        targetX += 3.0 * side;
        if (x < -kChargeEnd || x > kChargeEnd)
        {
            charging = false;
            facingRight = !facingRight;
            // Later turns wait a fixed delay rather than the tuned one from the constructor.
            chargeDelay = kTurnDelay;
        }
    }

    // Facing right moves the launcher offsets to the other side of the skull. With f = 1, the
    // first launcher sits at x - 76 instead of x + 76.
    const int f = facingRight ? 1 : 0;
    const bool launching = !charging && x > -300.0 && x < 300.0;
    // The launcher timers run only while the head hovers over the field.
    if (launching || battle.readyCountdown != 0)
    {
        if (CountDown(launcher1Timer, launcher1Fire))
            LaunchHeadMissile(battle, x + 76 - 152 * f, y - 40);
        if (CountDown(launcher2Timer, launcher2Fire))
            LaunchHeadMissile(battle, x + 104 - 208 * f, y - 40);
    }

    if (charging && battle.nukeFlash == 0.0)
    {
        // The cycle counts down from on plus off and restarts below zero. Bombs fall only while
        // its count is below the on value, which is the last stretch of each cycle.
        if (--bombCycle < 0)
            bombCycle = bombOn + bombOff;
        if (bombCycle < bombOn && Every(FrameCount(), bombFreq))
            DropIronBomb(battle, x + battle.Random(40) - 20, y + 135, vx, vy);
    }
}

void Head::Steer()
{
    // Moves with last update's velocity, then sets the new one to 2% of the remaining distance. At
    // 100 away that gives 2 per update, scaled down to speed if faster.
    x += vx;
    y += vy;
    vx = (targetX - x) * 0.02;
    vy = (targetY - y) * 0.02;
    const double length = std::hypot(vx, vy);
    if (length > speed && length > 0.0)
    {
        vx *= speed / length;
        vy *= speed / length;
    }
}

} // namespace IronBarrage
