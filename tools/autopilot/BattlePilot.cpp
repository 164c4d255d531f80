#include "BattlePilot.h"

#include "GameHost.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/PartCrate.h"
#include "game/battle/bosses/Ape.h"
#include "game/battle/bosses/Eye.h"
#include "game/battle/bosses/FinalLaser.h"
#include "game/battle/bosses/LaserBolt.h"
#include "game/battle/bosses/Robot.h"
#include "game/battle/bosses/Worm.h"
#include "game/battle/bosses/Wrecker.h"
#include "game/battle/craft/Dozer.h"
#include "game/battle/craft/Satellite.h"
#include "game/battle/projectiles/AirMine.h"
#include "game/battle/projectiles/Boulder.h"
#include "game/battle/projectiles/BurstRocket.h"
#include "game/battle/projectiles/FallingBomb.h"
#include "game/battle/projectiles/Fatboy.h"
#include "game/battle/projectiles/GuidedBomb.h"
#include "game/battle/projectiles/HomingRocket.h"
#include "game/battle/projectiles/RocketGrenade.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>
#include <typeinfo>

using IronBarrage::Battlefield;

namespace Autopilot
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr int kHorizon = 150;        // updates looked ahead
constexpr int kWreckerHorizon = 360; // the ball's swing is followed further: it sweeps whole sides
constexpr int kStep = 3;             // updates between the looks at a threat's path
constexpr double kBandTop = 415.0;   // the tank's height band: what is inside it can hit the tank
constexpr double kBandBottom = 470.0;
constexpr double kTankHalfWidth = 40.0;
constexpr double kShotSpeed = 5.0;   // pixels per update
constexpr double kMuzzle = 36.0;     // the muzzle's distance from the gun's pivot
constexpr double kLeftEdge = -288.0; // how far the tank may drive
constexpr double kRightEdge = 288.0;
constexpr int kFatBomberType = 14; // drops the bomb whose blast reaches the tank anywhere

double Degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// The aim angle the tank takes for a cursor at screen (mx, my), as the tank computes it.
double AimOfCursor(double tankX, int tankY, int mx, int my)
{
    const double dx = (mx - 320) - tankX;
    const double dy = (tankY - my) - 12.0;
    return std::clamp(Degrees(std::atan2(dx, dy)), -90.0, 90.0);
}

// The tank's distance to the cursor, as the tank measures it for its drive.
double DriveDistance(double tankX, int tankY, int mx, int my)
{
    const double dx = (mx - 320) - tankX;
    if (my < tankY)
        return std::hypot(dx, double(my - tankY));
    return double(int(std::fabs(dx)));
}

// How fast a falling thing gains speed downwards (pixels per update per update).
double Gravity(const IronBarrage::Target& t)
{
    using namespace IronBarrage;
    if (dynamic_cast<const FallingBomb*>(&t) || dynamic_cast<const Fatboy*>(&t) ||
        dynamic_cast<const GuidedBomb*>(&t) || dynamic_cast<const Boulder*>(&t))
        return 0.05;
    if (dynamic_cast<const AirMine*>(&t))
        return 0.02;
    return 0.0;
}

// Things that home on the tank or hit it wherever it is: shot down first.
bool MustShoot(const IronBarrage::Target& t)
{
    using namespace IronBarrage;
    return dynamic_cast<const Fatboy*>(&t) || dynamic_cast<const HomingRocket*>(&t) ||
           dynamic_cast<const BurstRocket*>(&t) || dynamic_cast<const RocketGrenade*>(&t) ||
           dynamic_cast<const GuidedBomb*>(&t);
}

} // namespace

// The solid part of a cel in its rows from `fromRow` down: the left and right ends of its
// opaque pixels, relative to the cel's centre (mirrored as drawn). Cached per cel.
BattlePilot::Span BattlePilot::SolidSpan(const IronBarrage::SpriteSheet* sheet,
                                         const IronBarrage::CelPlacement& cel, int fromRow)
{
    if (!sheet || !sheet->IsValidCel(cel.column, cel.row))
        return {};
    const int w = sheet->GetCelWidth(), h = sheet->GetCelHeight();
    // The solid extent of each of the cel's rows (left > right: an empty row), found once.
    const auto key = std::make_tuple(sheet, cel.column, cel.row);
    auto found = rowExtents.find(key);
    if (found == rowExtents.end())
    {
        std::vector<std::pair<int16_t, int16_t>> rows(size_t(h), {int16_t(0), int16_t(w - 1)});
        // Either pixel form (the bosses' pictures are held in palette form).
        const Vexo::MemoryImage* image = sheet->GetImage();
        if (image->HasBits() || image->IsPaletteForm())
        {
            for (int y = 0; y < h; ++y)
            {
                int left = w, right = -1;
                for (int x = 0; x < w; ++x)
                    if (image->GetPixel(cel.column * w + x, cel.row * h + y) >> 24)
                    {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                rows[size_t(y)] = {int16_t(left), int16_t(right)};
            }
        }
        found = rowExtents.emplace(key, std::move(rows)).first;
    }
    int left = w, right = -1;
    for (int y = std::clamp(fromRow, 0, h); y < h; ++y)
    {
        left = std::min<int>(left, found->second[size_t(y)].first);
        right = std::max<int>(right, found->second[size_t(y)].second);
    }
    Span span = right < 0 ? Span{0.0, 0.0} : Span{left - w / 2.0, right + 1 - w / 2.0};
    if (cel.mirrored)
        span = {-span.right, -span.left};
    return span;
}

void BattlePilot::AddPath(double x, double y, double vx, double vy, double accel, double halfWidth,
                          double halfHeight)
{
    // Steps of three updates are fine enough for a band 65 pixels high.
    for (int t = 0; t <= kHorizon; t += 3)
    {
        if (y + halfHeight >= kBandTop && y - halfHeight <= kBandBottom)
            samples.push_back({t, x, halfWidth + kTankHalfWidth});
        if (y - halfHeight > kBandBottom || x < -420.0 || x > 420.0)
            break;
        x += 3.0 * vx;
        y += 3.0 * vy;
        vy += 3.0 * accel;
    }
}

void BattlePilot::CollectThreats(const Battlefield& battle)
{
    samples.clear();
    horizon = kHorizon;
    for (const IronBarrage::Bullet* b : battle.bullets)
        if (b->enemy)
        {
            const double accel = b->vy < 3.0 ? b->acceleration : 0.0;
            AddPath(b->x, b->y, b->vx, b->vy, accel, 4.0, 4.0);
        }
    for (const IronBarrage::Target* t : battle.targets)
    {
        if (const auto* bolt = dynamic_cast<const IronBarrage::LaserBolt*>(t))
        {
            // The robot's eye lasers: aimed at the tank, straight and fast.
            if (!bolt->grounded)
                AddPath(t->x, t->y, t->vx, t->vy, 0.0, 2.0, 2.0);
            continue;
        }
        if (!t->alive)
            continue; // the tank's own missiles, rockets and bolts
        if (const auto* laser = dynamic_cast<const IronBarrage::FinalLaser*>(t))
        {
            // Every point of its trail burns; the trail stays where it is for a while.
            for (const auto& [px, py] : laser->trail)
                if (py >= kBandTop)
                    for (int k = 0; k <= 60; k += 3)
                        samples.push_back({k, px, 8.0 + kTankHalfWidth});
        }
        AddPath(t->x, t->y, t->vx, t->vy, Gravity(*t), t->CelWidth() / 2.0, t->CelHeight() / 2.0);
    }
    for (const IronBarrage::EnemyCraft* c : battle.craft)
    {
        if (c->friendly)
            continue;
        // A boss is followed even while it cannot be hit (the worm under the ground).
        if (c->IsBoss() && AddBossThreats(battle, *c))
            continue;
        if (!c->alive)
            continue;
        if (const auto* satellite = dynamic_cast<const IronBarrage::Satellite*>(c))
        {
            // Its laser burns straight down, 100 updates after it starts to charge.
            if (satellite->beamTimer > 0)
                for (int t = std::max(0, satellite->beamTimer - 110); t <= satellite->beamTimer; t += 3)
                    samples.push_back({t, c->x + c->vx * t, 40.0});
        }
        // Craft low enough to touch the tank: as wide as their solid part near the ground.
        const IronBarrage::CelPlacement cel = c->Cel();
        const Span body = SolidSpan(c->sheet, cel, int(kBandTop - (c->y - c->CelHeight() / 2.0)));
        AddPath(c->x + (body.left + body.right) / 2.0, c->y, c->vx, c->vy, 0.0,
                (body.right - body.left) / 2.0, c->CelHeight() / 2.0);
    }
}

// The bosses that fight on the ground: where their crushing parts will be. True when the boss
// was handled here.
bool BattlePilot::AddBossThreats(const Battlefield& battle, const IronBarrage::EnemyCraft& boss)
{
    using namespace IronBarrage;
    const bool laterLevel = battle.app->missionIndex >= 9;
    if (const auto* wrecker = dynamic_cast<const Wrecker*>(&boss))
    {
        // The ball swings on its chain under the crane; the swing is followed as it runs.
        double a = wrecker->phaseA, b = wrecker->phaseB, chain = wrecker->chain;
        double bx = wrecker->ballX, by = wrecker->ballY, bvx = wrecker->ballVx, bvy = wrecker->ballVy;
        const bool paying = wrecker->arrived && battle.readyCountdown == 0;
        const double fullChain = laterLevel ? 395.0 : 365.0;
        const double tankTop = battle.tank.y - 18.0;
        horizon = kWreckerHorizon;
        for (int t = 0; t <= kWreckerHorizon; ++t)
        {
            // A ball of radius 50 against the tank's box: above its top it reaches less far.
            const double above = tankTop - by;
            if (t % 3 == 0 && above < 50.0)
                samples.push_back(
                    {t, bx, kTankHalfWidth + (above > 0.0 ? std::sqrt(2500.0 - above * above) : 50.0), true});
            a += 0.005;
            b += 0.015;
            if (paying)
                chain = std::min(chain + 0.5, fullChain);
            const double pivot = wrecker->drive + 100.0 * (std::cos(a) + std::cos(b));
            bvx += (pivot - bx) * 0.00025;
            bx += bvx;
            by += bvy + 0.5;
            const double dx = bx - pivot, dy = by - 50.0;
            const double d = std::max(std::hypot(dx, dy), 0.001);
            bx = pivot + dx / d * chain;
            by = 50.0 + dy / d * chain;
            bvy = (chain + 50.0 - by) * 0.01;
        }
        return true;
    }
    if (const auto* ape = dynamic_cast<const Ape*>(&boss))
    {
        // Standing, it fills the ground around it; leaping, it comes down where its jump ends.
        const double gravity = laterLevel ? 0.3 : 0.25;
        const double jumpX = laterLevel ? 3.6 : 3.0;
        const double jumpY = laterLevel ? 10.0 : 9.0;
        double x = ape->x, y = ape->y, vx = ape->vx, vy = ape->vy;
        int wait = 0;
        if (ape->state == Ape::State::Crouching)
        {
            wait = ape->crouch;
            vx = x > 0.0 ? -jumpX : jumpX;
            vy = -jumpY;
        }
        const int celTop = 315 - ape->CelHeight() / 2;
        // Any of its poses: it changes them faster than the tank can drive.
        Span body{1e9, -1e9};
        IronBarrage::CelPlacement pose = ape->Cel();
        for (pose.column = 0; ape->sheet && pose.column < ape->sheet->GetColumns(); ++pose.column)
        {
            const Span part = SolidSpan(ape->sheet, pose, int(kBandTop) - celTop);
            body = {std::min(body.left, part.left), std::max(body.right, part.right)};
        }
        const double middle = (body.left + body.right) / 2.0, half = (body.right - body.left) / 2.0;
        for (int t = 0; t <= kHorizon; t += 3)
        {
            if (y + 145.0 >= kBandTop)
                samples.push_back({t, x + middle, half + kTankHalfWidth, true});
            if (t < wait || (y >= 315.0 && vy >= 0.0 && t > 0))
                continue;
            for (int k = 0; k < 3; ++k)
            {
                vy = std::min(vy + gravity, jumpY);
                x += vx;
                y += vy;
            }
            if (y > 315.0)
            {
                y = 315.0;
                vy = 0.0;
                vx = 0.0;
            }
        }
        return true;
    }
    if (const auto* worm = dynamic_cast<const Worm*>(&boss))
    {
        // The head flies its arc and every segment follows an eighth of the way each update;
        // wherever the body passes through the tank's height it crushes.
        double gravity = worm->vy - lastBossVy;
        lastBossVy = worm->vy;
        if (!(gravity > 0.05 && gravity < 0.3))
            gravity = laterLevel ? 0.12 : 0.1;
        double hx = worm->x, hy = worm->y, hvx = worm->vx, hvy = worm->vy;
        std::array<double, Worm::kSegments> sx = worm->segX, sy = worm->segY;
        for (int t = 0; t <= kHorizon; ++t)
        {
            if (t % 3 == 0)
            {
                if (hy + 65.0 >= kBandTop && hy - 65.0 <= kBandBottom)
                    samples.push_back({t, hx, 65.0 + kTankHalfWidth, true});
                for (size_t i = 0; i < sx.size(); ++i)
                    if (sy[i] + 48.0 >= kBandTop && sy[i] - 48.0 <= kBandBottom)
                        samples.push_back({t, sx[i], 48.0 + kTankHalfWidth, true});
            }
            hy += hvy;
            if (hy < 520.0)
            {
                hx += hvx;
                hvy = std::min(hvy + gravity, 14.0);
            }
            double fx = hx, fy = hy;
            for (size_t i = 0; i < sx.size(); ++i)
            {
                sx[i] += (fx - sx[i]) / 8.0;
                sy[i] += (fy - sy[i]) / 8.0;
                fx = sx[i];
                fy = sy[i];
            }
        }
        return true;
    }
    if (const auto* robot = dynamic_cast<const Robot*>(&boss))
    {
        // The body bobs on its leg; the foot is planted while the body is low and lifts (the
        // body moving on) while it is high. The tank can pass under a lifted foot.
        const double downAccel = laterLevel ? 0.3 : 0.25, downMax = laterLevel ? 8.0 : 7.0;
        const double upAccel = laterLevel ? 0.45 : 0.35, upMax = laterLevel ? 7.0 : 6.0;
        double x = robot->x, y = robot->y, vy = robot->vy, foot = robot->footY;
        for (int t = 0; t <= kHorizon; ++t)
        {
            if (t % 3 == 0 && foot + 50.0 >= kBandTop - 6.0)
                samples.push_back({t, x, 80.0 + kTankHalfWidth, true});
            vy = y < 210.0 ? std::min(vy + downAccel, downMax) : std::max(vy - upAccel, -upMax);
            if (y < 260.0 || vy < 0.0)
                y += vy;
            foot = std::min(410.0, y + 208.0);
            if (foot < 410.0)
                x += robot->vx;
        }
        return true;
    }
    return false;
}

// Which places along the ground, at each look ahead, still leave a way out: a place is lost
// when a threat reaches it then, or when every place the tank can drive to by the next look
// is lost. For each place and look, the look at which the tank is hit at the latest however it
// drives on from there (the map's step count when it can get through).
void BattlePilot::MapEscapes(double left, double right, double speed)
{
    // Places as wide as the tank drives in half a look: it reaches the second next one.
    const double cell = std::max(2.0, speed * kStep / 2.0);
    escapes.left = left;
    escapes.cell = cell;
    escapes.cells = int((right - left) / cell) + 1;
    escapes.steps = horizon / kStep + 1;
    const int cells = escapes.cells, steps = escapes.steps;
    // Threats per look as runs of places, summed along each row.
    std::vector<int> hits(size_t(steps) * size_t(cells + 1), 0);
    escapes.any = false;
    for (const Sample& s : samples)
    {
        const int k = s.t / kStep;
        if (!s.boss || k >= steps)
            continue;
        escapes.any = true;
        const int lo = std::max(0, int(std::ceil((s.x - s.reach - left) / cell)));
        const int hi = std::min(cells - 1, int(std::floor((s.x + s.reach - left) / cell)));
        if (lo > hi)
            continue;
        ++hits[size_t(k) * size_t(cells + 1) + size_t(lo)];
        --hits[size_t(k) * size_t(cells + 1) + size_t(hi + 1)];
    }
    if (!escapes.any)
        return;
    const int reach = 2;
    escapes.doom.assign(size_t(steps) * size_t(cells), steps);
    for (int k = steps - 1; k >= 0; --k)
    {
        int covered = 0;
        for (int i = 0; i < cells; ++i)
        {
            covered += hits[size_t(k) * size_t(cells + 1) + size_t(i)];
            int& doom = escapes.doom[size_t(k) * size_t(cells) + size_t(i)];
            if (covered > 0)
                doom = k;
            else if (k + 1 < steps)
            {
                doom = 0;
                for (int j = std::max(0, i - reach); j <= std::min(cells - 1, i + reach); ++j)
                    doom = std::max(doom, escapes.doom[size_t(k + 1) * size_t(cells) + size_t(j)]);
            }
        }
    }
}

// The danger of driving from `from` to `goal` at `speed` and staying there: the hits on the
// way, the soonest counting most, and how soon the boss corners the tank there.
double BattlePilot::DangerAt(double goal, double from, double speed) const
{
    // The soonest hit counts most: a hit later leaves time to find another way.
    double worst = 0.0, all = 0.0;
    const double way = goal - from;
    for (const Sample& s : samples)
    {
        const double moved = std::min(std::fabs(way), speed * s.t);
        const double tankX = from + (way < 0.0 ? -moved : moved);
        if (std::fabs(tankX - s.x) < s.reach)
        {
            const double hit = 1000.0 / (s.t + 10.0);
            worst = std::max(worst, hit);
            all += hit;
        }
    }
    int soonest = escapes.steps;
    for (int k = 0; escapes.any && k < escapes.steps; ++k)
    {
        const double moved = std::min(std::fabs(way), speed * kStep * k);
        const double tankX = from + (way < 0.0 ? -moved : moved);
        const int i =
            std::clamp(int(std::lround((tankX - escapes.left) / escapes.cell)), 0, escapes.cells - 1);
        soonest = std::min(soonest, escapes.doom[size_t(k) * size_t(escapes.cells) + size_t(i)]);
    }
    if (soonest < escapes.steps)
        worst = std::max(worst, 1000.0 / (kStep * soonest + 10.0));
    return worst + 0.1 * all;
}

double BattlePilot::ChooseGoal(const Battlefield& battle, double& goalCost, double& stayCost)
{
    const double from = battle.tank.x;
    const double speed = std::max(1.0, battle.tank.TopSpeed() * 0.9);
    const double left = battle.leftVehicle ? -190.0 : kLeftEdge;
    const double right = battle.rightVehicle ? 190.0 : kRightEdge;
    MapEscapes(left, right, speed);

    // Things worth driving under: supply crates and megalaser parts, where they will be
    // within the tank's reach.
    std::vector<double> prizes;
    for (const auto& crate : battle.powerUps.Crates())
        prizes.push_back(crate.x + crate.vx * std::max(0.0, (440.0 - crate.y) / 2.5));
    for (const IronBarrage::BattleObject* object : battle.partCrates)
        if (const auto* part = dynamic_cast<const IronBarrage::PartCrate*>(object))
            if (!part->collected)
                prizes.push_back(part->x + part->vx * std::max(0.0, (440.0 - part->y) / 1.5));

    auto cost = [&](double goal)
    {
        double c = DangerAt(goal, from, speed);
        c += std::fabs(goal - from) * 0.01; // staying is cheaper than driving
        c += std::fabs(goal) * 0.004;       // the middle of the field sees most
        for (double prize : prizes)
            if (std::fabs(prize - goal) < 18.0)
                c -= 3.0;
        return c;
    };
    stayCost = cost(from);
    double best = from;
    goalCost = stayCost;
    for (double goal = left; goal <= right; goal += 8.0)
    {
        const double c = cost(goal);
        if (c < goalCost - 0.05)
        {
            goalCost = c;
            best = goal;
        }
    }
    return best;
}

BattlePilot::Aim BattlePilot::ChooseAim(const Battlefield& battle) const
{
    const double px = battle.tank.x;
    const double py = battle.tank.y - 12.0;
    Aim best;
    double bestScore = -std::numeric_limits<double>::infinity();

    const IronBarrage::EnemyCraft* friendly = nullptr;
    for (const IronBarrage::EnemyCraft* c : battle.craft)
        if (c->friendly)
            friendly = c;

    // Where to aim at a thing moving at (vx, vy) so that a shot meets it.
    auto lead = [&](double x, double y, double vx, double vy, double accel, Aim& aim)
    {
        double tx = x, ty = y;
        for (int i = 0; i < 4; ++i)
        {
            const double t = std::max(0.0, (std::hypot(tx - px, ty - py) - kMuzzle) / kShotSpeed);
            tx = x + vx * t;
            ty = y + vy * t + 0.5 * accel * t * t;
        }
        aim.x = tx;
        aim.y = ty;
        aim.angle = Degrees(std::atan2(tx - px, py - ty));
        aim.found = ty < py - 10.0 && tx > -330.0 && tx < 330.0 && ty > -20.0;
        if (!aim.found && y > py - 40.0 && y < 465.0 && std::fabs(x - px) > 30.0 && std::fabs(x) < 320.0)
        {
            // On the ground beside the tank: the gun fires flat along the ground at it.
            aim.angle = x < px ? -90.0 : 90.0;
            aim.y = py;
            aim.found = true;
        }
    };
    // A shot along the angle would pass the supply helicopter before reaching the point.
    auto blocked = [&](const Aim& aim)
    {
        if (!friendly)
            return false;
        const double ax = aim.x - px, ay = aim.y - py;
        const double length = std::hypot(ax, ay);
        const double t = std::hypot(friendly->x - px, friendly->y - py) / kShotSpeed;
        const double fx = friendly->x + friendly->vx * t - px, fy = friendly->y - py;
        const double along = (fx * ax + fy * ay) / length;
        if (along < 0.0 || along > length + 40.0)
            return false;
        const double across = std::fabs(fx * ay - fy * ax) / length;
        return across < friendly->CelWidth() / 2.0 + 30.0;
    };

    for (const IronBarrage::Target* t : battle.targets)
    {
        if (!t->alive || !t->shootable || t->behind)
            continue;
        Aim aim;
        lead(t->x, t->y, t->vx, t->vy, Gravity(*t), aim);
        if (!aim.found || blocked(aim))
            continue;
        // A falling thing heading for the tank comes first, the closer the more.
        const double landing = t->x + t->vx * std::max(0.0, (py - t->y) / std::max(0.5, t->vy));
        double score = 20.0 - std::hypot(t->x - px, t->y - py) * 0.02;
        if (t->vy > 0.2 && std::fabs(landing - px) < 70.0)
            score += 150.0 - (py - t->y) * 0.2;
        if (t->bossPart)
            score +=
                battle.boss && dynamic_cast<const IronBarrage::Eye*>(battle.boss) ? 200.0 : 0.0; // its lid
        if (MustShoot(*t))
            score += dynamic_cast<const IronBarrage::Fatboy*>(t) ? 500.0 : 250.0 - std::fabs(t->x - px) * 0.3;
        if (score > bestScore)
        {
            bestScore = score;
            best = aim;
        }
    }
    for (const IronBarrage::EnemyCraft* c : battle.craft)
    {
        if (c->friendly || !c->alive || c->x < -330.0 || c->x > 330.0)
            continue;
        Aim aim;
        // A boss bobs and jumps: its vertical speed says little about where it will be.
        lead(c->x, c->y, c->vx, c->IsBoss() ? 0.0 : c->vy, 0.0, aim);
        if (!aim.found || blocked(aim))
            continue;
        // The craft nearest above the tank, soonest over it, and the weakest first; the boss
        // when nothing else flies.
        double score = 100.0 - std::fabs(c->x - px) * 0.15 - std::min(c->armour, 60.0) * 0.5;
        if ((c->vx > 0.0) == (c->x < px))
            score += 15.0; // coming towards the tank
        if (c->IsBoss())
            score -= 20.0;
        if (c->Type() == IronBarrage::Dozer::kType)
            score += 400.0 - std::fabs(c->x - px); // it pushes on until shot back
        if (c->Type() == IronBarrage::Satellite::kType)
            score += 80.0;
        if (c->Type() == kFatBomberType)
            score += 600.0; // each of its bombs must be shot down or nuked
        if (score > bestScore)
        {
            bestScore = score;
            best = aim;
        }
    }
    best.angle = std::clamp(best.angle, -90.0, 90.0);
    return best;
}

bool BattlePilot::WantNuke(const Battlefield& battle, double goalCost)
{
    if (battle.NukeCount() <= 0 || battle.nukeFlash > 0.0 || battle.readyCountdown != 0 ||
        battle.bossWarning || (battle.boss && battle.bossNotEngaged) || battle.PastMissionEnd() ||
        updates - lastNukeUpdate < 150)
        return false;
    int enemies = 0;
    for (const IronBarrage::EnemyCraft* c : battle.craft)
        if (!c->friendly && c->alive && c->x > -320.0 && c->x < 320.0)
            ++enemies;
    const bool unavoidable = goalCost > 80.0 && battle.ShieldCount() == 0 && battle.tank.shieldGlow <= 0.0;
    // One nuke stays for a fatboy while its bomber is about.
    const bool spare = battle.NukeCount() >= 2;
    const bool crowded = enemies >= 7 && spare;
    bool doom = false; // a fatboy about to land, a dozer about to reach the tank
    for (const IronBarrage::Target* t : battle.targets)
        if (t->alive && t->shootable && dynamic_cast<const IronBarrage::Fatboy*>(t) && t->y > 330.0)
            doom = true;
    for (const IronBarrage::EnemyCraft* c : battle.craft)
        if (c->alive && c->Type() == IronBarrage::Dozer::kType && std::fabs(c->x - battle.tank.x) < 110.0)
            doom = true;
    const bool boss =
        battle.boss && !battle.bossNotEngaged && !battle.bossDefeated && updates - lastNukeUpdate > 500;
    return unavoidable || crowded || boss || doom;
}

void BattlePilot::TakeNotes(const Battlefield& battle, double goal, double goalCost, double stayCost)
{
    char line[200];
    const IronBarrage::Tank& tank = battle.tank;
    std::snprintf(line, sizeof line, "tank x=%.0f speed=%.2f shield=%d goal=%.0f cost=%.1f stay=%.1f\n",
                  tank.x, tank.speed, battle.ShieldCount(), goal, goalCost, stayCost);
    notes = line;
    if (battle.boss)
    {
        std::snprintf(line, sizeof line, "  boss armour %.0f of %.0f\n", battle.boss->armour,
                      battle.boss->startingArmour);
        notes += line;
    }
    auto near = [&](double x, double) { return std::fabs(x - tank.x) < 150.0; };
    for (const IronBarrage::Bullet* b : battle.bullets)
        if (b->enemy && near(b->x, b->y))
        {
            std::snprintf(line, sizeof line, "  bullet (%.0f,%.0f) v=(%.2f,%.2f)\n", b->x, b->y, b->vx,
                          b->vy);
            notes += line;
        }
    for (const IronBarrage::Target* t : battle.targets)
        if (t->alive && near(t->x, t->y))
        {
            std::snprintf(line, sizeof line, "  target %s (%.0f,%.0f) v=(%.2f,%.2f) %dx%d\n",
                          typeid(*t).name(), t->x, t->y, t->vx, t->vy, t->CelWidth(), t->CelHeight());
            notes += line;
        }
    for (const IronBarrage::EnemyCraft* c : battle.craft)
        if (near(c->x, c->y))
        {
            const Span body = SolidSpan(c->sheet, c->Cel(), int(kBandTop - (c->y - c->CelHeight() / 2.0)));
            std::snprintf(line, sizeof line,
                          "  craft %s type %d (%.0f,%.0f) v=(%.2f,%.2f) %dx%d cel %d solid %.0f..%.0f\n",
                          typeid(*c).name(), c->Type(), c->x, c->y, c->vx, c->vy, c->CelWidth(),
                          c->CelHeight(), c->Cel().column, body.left, body.right);
            notes += line;
        }
}

void BattlePilot::NewBattle()
{
    // Sheets of the last battle's bosses are gone; their addresses may come back as others.
    rowExtents.clear();
    lastBossVy = 0.0;
}

void BattlePilot::Act(GameHost& host, const Battlefield& battle)
{
    ++updates;
    const IronBarrage::Tank& tank = battle.tank;
    if (battle.readyCountdown != 0 || battle.PastMissionEnd() || battle.bossDeath)
    {
        // No tank, or the mission is rolling to its end: wait with the cursor over the field.
        if (host.MouseX() != 320 || host.MouseY() != 300)
            host.MoveMouse(320, 300);
        if (!host.LeftHeld())
            host.PressLeft();
        return;
    }

    CollectThreats(battle);
    double goalCost = 0.0, stayCost = 0.0;
    const double goal = ChooseGoal(battle, goalCost, stayCost);
    const Aim aim = ChooseAim(battle);
    if (takeNotes)
    {
        TakeNotes(battle, goal, goalCost, stayCost);
        char line[120];
        std::snprintf(line, sizeof line, "  aim %d at (%.0f,%.0f) angle %.0f\n", int(aim.found), aim.x, aim.y,
                      aim.angle);
        notes += line;
    }

    if (WantNuke(battle, goalCost))
    {
        lastNukeUpdate = updates;
        ++nukesFired;
        host.ClickRight();
    }

    const double px = tank.x;
    const int tankY = tank.y;
    const double gap = goal - px;
    int mx = 0, my = 0;
    if (tank.x < -290.0)
    {
        // Rolling in by itself: the cursor near the tank keeps it rolling.
        mx = int(px) + 320;
        my = tankY - 30;
    }
    else if (std::fabs(gap) > 1.0 && goalCost < stayCost - 0.5)
    {
        // Drive: the cursor far enough out on the side of the goal; the drive speed grows with
        // the angle (a / 18 pixels per update). Aim at the target on the way when it lies on
        // that side, steep enough.
        const double wanted = std::clamp(std::fabs(gap) * 0.6, 0.6, tank.TopSpeed() + 0.4);
        double angle = (gap < 0.0 ? -1.0 : 1.0) * std::min(90.0, wanted * 18.0 + 4.0);
        if (aim.found && (aim.angle < 0.0) == (gap < 0.0) && std::fabs(aim.angle) >= std::fabs(angle))
            angle = aim.angle;
        const double r = 110.0;
        mx = int(std::lround(px + 320.0 + r * std::sin(angle * kPi / 180.0)));
        my = int(std::lround(tankY - 12.0 - r * std::cos(angle * kPi / 180.0)));
    }
    else
    {
        // Stand and aim: the cursor close to the tank in the wanted direction, at the integer
        // point whose angle comes closest while the tank stays put.
        const double angle = aim.found ? aim.angle : 0.0;
        double bestError = 1e9;
        for (double r = 22.0; r <= 30.0; r += 1.0)
        {
            const double cx = px + 320.0 + r * std::sin(angle * kPi / 180.0);
            const double cy = tankY - 12.0 - r * std::cos(angle * kPi / 180.0);
            for (int ox = 0; ox <= 1; ++ox)
                for (int oy = 0; oy <= 1; ++oy)
                {
                    const int x = int(std::floor(cx)) + ox;
                    const int y = int(std::floor(cy)) + oy;
                    if (DriveDistance(px, tankY, x, y) >= 39.0)
                        continue;
                    const double error = std::fabs(AimOfCursor(px, tankY, x, y) - angle);
                    if (error < bestError)
                    {
                        bestError = error;
                        mx = x;
                        my = y;
                    }
                }
        }
        if (bestError > 1e8)
        {
            mx = int(px) + 320;
            my = tankY - 30;
        }
    }
    // Inside the field with a margin: a shaking screen moves the field by a few pixels, and a
    // cursor that falls off its edge pauses the battle.
    mx = std::clamp(mx, 16, 623);
    my = std::clamp(my, 16, 463);
    if (mx != host.MouseX() || my != host.MouseY())
        host.MoveMouse(mx, my);

    // Fire at what is aimed at; hold the fire while only the supply helicopter is in the way.
    const bool fire = aim.found || battle.MegalaserCharged();
    if (fire && !host.LeftHeld())
        host.PressLeft();
    else if (!fire && host.LeftHeld())
        host.ReleaseLeft();
}

} // namespace Autopilot
