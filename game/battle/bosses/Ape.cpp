/*
 * Runs the ape boss as a five-state machine driven from Behave: Walking, Resting, Throwing,
 * Crouching and Leaping. It walks in with the scrolling ground and engages once the scroll stops.
 * It then rests for a phase, throws three burst rockets and crouches before leaping. A landing
 * near a side starts a new rest facing the middle. A landing near the middle crouches again and
 * leaps on, so the ape always ends at one side. Throw, Leap and Land switch states and set the
 * counters that the next state counts down.
 */
#include "game/battle/bosses/Ape.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BossFactory.h"
#include "game/battle/bosses/BossFile.h"
#include "game/battle/bosses/BossWeapons.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kGround = 315.0; // the ape's centre when it stands
constexpr int kPhase = 100;
constexpr int kCrouch = 50;
constexpr int kBurstFragments = 6;

} // namespace

Ape::Ape(Battlefield& owner, const BossLevel& levelTuning) : Boss(owner, BossKind::Ape, levelTuning)
{
    sheet = LoadSheet("Ape\\Ape", 9);
    shadow = LoadSheet("Ape\\shadow");
    throwSpeed = tuning.Real("throw");
    jumpX = tuning.Real("Jump", "xspeed");
    jumpY = tuning.Real("Jump", "yspeed");
    gravity = tuning.Real("Jump", "gravity");
    x = 380.0;
    y = kGround;
    facing = true; // left
}

void Ape::Behave()
{
    switch (state)
    {
    case State::Walking:
        // Walks in at 1.35 times the scroll speed. Once the scroll nearly stops (below 0.1), the
        // ape becomes engaged (alive) and starts resting.
        x -= 1.35 * battle.scrollSpeed;
        if (battle.scrollSpeed < 0.1)
        {
            alive = true;
            state = State::Resting;
        }
        break;
    case State::Resting:
        column = 0.0;
        if (--phaseTimer <= 0)
        {
            state = State::Throwing;
            throws = 0;
            column = 0.0;
        }
        break;
    case State::Throwing:
        Throw();
        break;
    case State::Crouching:
        column = 6.0;
        if (--crouch <= 0)
            Leap();
        break;
    case State::Leaping:
        // Gravity adds to vy, capped at jumpY, so the ape never falls faster than it took off.
        vy = std::min(vy + gravity, jumpY);
        x += vx;
        y += vy;
        // Column 8 while falling faster than 0.5 per update, otherwise 7.
        column = vy > 0.5 ? 8.0 : 7.0;
        if (y > kGround)
            Land();
        break;
    }
    // A new tank waits until the ape stands at rest.
    if (state != State::Resting && state != State::Walking)
        HoldReplacement();
}

void Ape::Throw()
{
    const double before = column;
    column += throwSpeed;
    // The rocket leaves once per wind-up, when the column first crosses 4. A left-facing ape
    // throws at -3 horizontally and a right-facing one at 3.
    if (before <= 4.0 && column > 4.0)
        FireBurstRocket(battle, x, y - 120.0, 3.0 - 6.0 * (facing ? 1 : 0), kBurstFragments);
    if (column > 5.9)
    {
        column = 0.0;
        if (++throws >= 3)
        {
            state = State::Crouching;
            crouch = kCrouch;
        }
    }
}

void Ape::Leap()
{
    state = State::Leaping;
    column = 7.0;
    vy = -jumpY;
    vx = x > 0.0 ? -jumpX : jumpX; // towards the other side
}

void Ape::Land()
{
    y = kGround;
    vx = 0.0;
    vy = 0.0;
    column = 0.0;
    // A shake of 128 falls by 2 per update in StepShake, so it lasts 64 updates.
    shakeValue = 128;
    battle.PlaySound(SOUND_BIGTHUD, x);
    // Beyond 99 pixels from the middle counts as a side; nearer than that, the ape crouches and
    // leaps again towards the far side.
    if (std::fabs(x) > 99.0)
    {
        facing = x > 0.0; // facing the middle again
        state = State::Resting;
        phaseTimer = kPhase;
    }
    else
    {
        state = State::Crouching;
        crouch = kCrouch;
    }
}

void Ape::Draw(Vexo::Graphics* g) const
{
    // The shadow fades by 1 per pixel of height: 100 pixels up gives alpha 155, and 255 or more
    // gives 0, which skips the draw.
    const int alpha = std::clamp(255 - int(kGround - y), 0, 255);
    // The shadow is shifted 20 pixels right when facing left and 20 pixels left when facing right.
    DrawSheet(g, shadow, x + 40 * (facing ? 1 : 0) - 20, 455, 0, false, alpha);
    EnemyCraft::Draw(g);
}

} // namespace IronBarrage
