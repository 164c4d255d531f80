/*
 * Runs the player's homing missile. It starts at column 5, which is 5 x 0.31417 = pi/2 (straight
 * up), and each update moves 4 pixels along its heading, leaving a spark. Steer then picks a
 * target afresh and turns the column 0.1 towards it. HitCraft removes the missile on the first
 * craft it overlaps, and only a missile that hit nothing is checked for leaving the screen.
 */
#include "game/battle/weapons/HomingMissile.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/weapons/WeaponSystems.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace IronBarrage
{

namespace
{

constexpr int kLaunchPuffs = 4;
constexpr double kTrailSteps = 5.0; // the trail spark is left this many moves behind
constexpr double kTurn = 0.1;       // heading columns per update

} // namespace

HomingMissile::HomingMissile(Battlefield& owner, double startX, double startY)
    : Target(owner, owner.Sheet(IMAGE_MISSILE), false)
{
    x = startX;
    y = startY;
    column = kStraightUp;
    battle.PlaySound(SOUND_SMALLMISSILE, x);
    battle.Emit(kLaunchSmoke, x, y, 0.0, 0.0, kLaunchPuffs);
}

void HomingMissile::Update()
{
    const double h = Heading();
    vx = kSpeed * std::cos(h);
    // The sign is negated because screen y grows downwards: a heading of pi/2 gives vy = -4.
    vy = -kSpeed * std::sin(h);
    x += vx;
    y += vy;
    // The spark starts five moves behind and drifts backwards at half the missile's speed.
    battle.Emit(kTrailSpark, x - kTrailSteps * vx, y - kTrailSteps * vy, -vx * 0.5, -vy * 0.5, 1);
    Steer();
    if (HitCraft())
        return;
    if (OffScreen())
        Remove();
}

EnemyCraft* HomingMissile::ChooseTarget() const
{
    const double h = Heading();
    EnemyCraft* nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::max();
    for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
    {
        // Only live, unfriendly craft above the missile are candidates: a craft at y + 1 or lower
        // is skipped.
        if (!c->alive || c->friendly || c->y >= y + 1.0)
            continue;
        // A craft straight above gives atan2(0, positive) = 0, so the bearing is 1.5705, the same
        // scale as the heading. A craft to the right gives a smaller bearing.
        const double b = std::atan2(x - c->x, y - c->y) + 1.5705;
        if (std::fabs(std::trunc(h - b)) >= 3.142)
            continue;
        // Squared distances are enough to find the nearest craft.
        const double distance = (c->x - x) * (c->x - x) + (c->y - y) * (c->y - y);
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            nearest = c;
        }
    }
    return nearest;
}

void HomingMissile::Steer()
{
    const EnemyCraft* target = ChooseTarget();
    if (!target)
        return;
    const double h = Heading();
    const double b = std::atan2(x - target->x, y - target->y) + 1.5705;
    // A turn of 0.1 columns is about 0.031 radians; an exact match leaves the column alone.
    if (h < b)
        column += kTurn;
    else if (h > b)
        column -= kTurn;
    // Columns 0 to 10 keep the heading between pointing right and pointing left, about 0 to pi
    // radians.
    column = std::clamp(column, 0.0, kMaxColumn);
}

bool HomingMissile::HitCraft()
{
    if (!sheet)
        return false;
    for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
    {
        if (!c->alive || c->friendly || !c->sheet ||
            !SpriteSheet::Overlaps(*c->sheet, c->Cel(), *sheet, Cel()))
            continue;
        MissileHitsCraft(battle, *c, kDamage);
        // The missile returns right after removing itself, so the off-screen test never runs on a
        // removed missile.
        Remove();
        return true;
    }
    return false;
}

bool HomingMissile::OffScreen() const
{
    // Only the sides and the top count as off the screen; the missile is not removed for going
    // below.
    return std::fabs(x) > 320 + CelWidth() / 2 || y < 0.0;
}

} // namespace IronBarrage
