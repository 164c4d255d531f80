/*
 * Moves a lightning bolt from craft to craft. The constructor gathers all ten chain points at the
 * coils and picks a target. Each Update drops a target that has vanished and moves the head up to
 * kLeap pixels towards its goal: the target, or a point above the field when there is none. The
 * rest of the chain trails the head one point behind. Strike damages the craft reached and picks
 * the next one, skipping the craft just struck. Draw renders the chain as additive cels that fade
 * towards the tail.
 */
#include "game/battle/weapons/Thunderstrike.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace IronBarrage
{

namespace
{

constexpr int kCoilRise = 4;     // the bolt leaves the coils this far above the tank's centre
constexpr int kSparkLife = 20;   // updates the glow stays where a strike landed
constexpr int kStrikeSparks = 5; // "staticspark" particles per strike, at full density
constexpr double kFieldLeft = -420.0;
constexpr double kFieldRight = 420.0;
constexpr double kFieldTop = -100.0;
constexpr double kFieldBottom = 580.0;
// kAwayY lies above kFieldTop, so a bolt that reaches this point with no target is outside the
// field and is removed on the next update.
constexpr double kAwayX = 0.0; // where a bolt without a target goes
constexpr double kAwayY = -120.0;
constexpr int kPointsPerSegment = 9;

} // namespace

Thunderstrike::Thunderstrike(Battlefield& owner, int strikeLevel)
    : Target(owner, owner.Sheet(IMAGE_BOLT), false), level(strikeLevel), strikesLeft(2 * strikeLevel)
{
    x = battle.tank.x;
    y = battle.tank.y - kCoilRise;
    for (Point& p : chain)
        p = Point{x, y};
    battle.PlaySound(SOUND_STATICSHOT, x);
    target = ChooseTarget();
}

EnemyCraft* Thunderstrike::ChooseTarget() const
{
    EnemyCraft* nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::max();
    const Point& head = chain[0];
    for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
    {
        if (!c->alive || c->friendly || c->y >= 480.0 || c == previous)
            continue;
        // The squared distance is enough for finding the nearest craft and saves a square root per
        // craft.
        const double distance = (c->x - head.x) * (c->x - head.x) + (c->y - head.y) * (c->y - head.y);
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            nearest = c;
        }
    }
    return nearest;
}

bool Thunderstrike::TargetPresent() const
{
    // Only pointers are compared, so a target that has left the list is dropped without being
    // read.
    for (const EnemyCraft* c : battle.craft)
        if (c == target)
            return true;
    return false;
}

void Thunderstrike::Update()
{
    if (target && !TargetPresent())
        target = nullptr;
    if (!target)
        target = ChooseTarget();
    Point& head = chain[0];
    if (strikesLeft <= 0 || head.x < kFieldLeft || head.x > kFieldRight || head.y < kFieldTop ||
        head.y > kFieldBottom)
    {
        Remove();
        return;
    }
    // The chain trails its head; the point behind the head flickers.
    for (int i = kPoints - 1; i > 0; --i)
        chain[size_t(i)] = chain[size_t(i - 1)];
    chain[1].x += battle.Random(2000) * 0.01 - 10.0;
    chain[1].y += battle.Random(2000) * 0.01 - 10.0;
    const double goalX = target ? target->x : kAwayX;
    const double goalY = target ? target->y : kAwayY;
    const double dx = goalX - head.x;
    const double dy = goalY - head.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // For example, with the head at (0, 0) and the goal at (30, 40), the length 50 exceeds 20, so
    // the head moves to (12, 16); within 20 pixels it lands on the goal.
    if (length <= kLeap)
    {
        head = Point{goalX, goalY};
        if (target)
            Strike();
    }
    else
    {
        head.x += dx / length * kLeap;
        head.y += dy / length * kLeap;
    }
    x = head.x;
    y = head.y;
}

void Thunderstrike::Strike()
{
    EnemyCraft* struck = target;
    const double sx = struck->x;
    const double sy = struck->y;
    battle.Emit(kStaticSparks, sx, sy, 0.0, 0.0, int(battle.ParticleDensity() * kStrikeSparks));
    battle.PlaySound(SOUND_STATICHIT, sx);
    auto* spark = new Spark;
    spark->x = sx;
    spark->y = sy;
    spark->life = kSparkLife;
    battle.sparks.Append(spark);
    // This is recorded before the new choice so that ChooseTarget skips this craft; if no other
    // craft qualifies, the pick is none and the bolt flies away.
    previous = struck;
    battle.DamageCraft(*struck, double(level));
    target = nullptr;
    target = ChooseTarget();
    --strikesLeft;
}

void Thunderstrike::Draw(Vexo::Graphics* g) const
{
    if (!sheet)
        return;
    g->SetDrawMode(Vexo::DrawMode::Additive);
    g->SetTintImages(true);
    double grey = 255.0;
    for (int i = 0; i < kPoints - 1; ++i)
    {
        const Point& a = chain[size_t(i)];
        const Point& b = chain[size_t(i + 1)];
        for (int k = 0; k < kPointsPerSegment; ++k)
        {
            const double f = k * 0.1;
            const int c = std::max(int(grey), 0);
            g->SetColor(Vexo::Color(c, c, c));
            // Nine cels are drawn per segment, at fractions 0 to 0.8 of the way to the next point.
            // The cel column falls from 4 at the head to 0 at the tail, and the grey drops by 2.55
            // per cel.
            sheet->DrawCel(g, int(a.x + (b.x - a.x) * f), int(a.y + (b.y - a.y) * f), true, 4 - i / 2);
            grey -= 2.55;
        }
    }
    g->SetTintImages(false);
    g->SetDrawMode(Vexo::DrawMode::Normal);
    g->SetColor(Vexo::Color::White());
}

} // namespace IronBarrage
