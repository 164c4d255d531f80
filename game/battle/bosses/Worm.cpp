/*
 * Runs a burrowing boss whose head leaps out of the ground and falls back in, with a
 * thirty-segment body trailing it and three turret parts riding on segments 6, 14 and 22. Each
 * Behave first moves the head (Move, or Wander while the megalaser runs) and drags the segments
 * after it; only then do Surface, PlaceTurrets and FireTurrets work from the new positions. The
 * slow jump set is used while any turret remains, and the fast one once PartsLeft reaches zero.
 */
#include "game/battle/bosses/Worm.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BossFactory.h"
#include "game/battle/ParticleSystem.h"
#include "game/battle/bosses/BossFile.h"
#include "game/battle/bosses/BossPart.h"
#include "game/battle/bosses/BossWeapons.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kGround = 460.0;
constexpr double kStart = 800.0;    // under the ground, before the first leap
constexpr double kTailDeep = 795.0; // the tail is down: the next leap may come
constexpr std::array<size_t, 3> kTurretSegments{6, 14, 22};
constexpr double kTurretStep = 0.3927; // radians per turret column
constexpr int kPartPoints = 1000;
constexpr ParticleEffect kSandDust{IMAGE_SANDDUST, 1.0, 0.03, 1.0, 120, false};

} // namespace

Worm::Worm(Battlefield& owner, const BossLevel& levelTuning) : Boss(owner, BossKind::Worm, levelTuning)
{
    sheet = LoadSheet("worm\\head", 10);
    rib = LoadSheet("worm\\rib");
    SpriteSheet* turret = LoadSheet("worm\\turret", 9);
    sand = LoadSheet("worm\\sand");
    fire = tuning.Int("fire");
    boulders = tuning.Int("boulders");
    turretFire = tuning.Int("Turret", "fire");
    for (JumpSet* set : {&slow, &fast})
    {
        const char* name = set == &slow ? "Jump" : "JumpFast";
        set->jump = tuning.Real(name, "jump");
        set->depth = tuning.Real(name, "depth");
        set->gravity = tuning.Real(name, "gravity");
        set->lateral = tuning.Real(name, "lateral");
    }
    rocketTimer = fire;
    x = -200.0;
    y = kStart;
    segX.fill(x);
    segY.fill(y);
    for (size_t i = 0; i < kTurrets; ++i)
    {
        AddPart(turret, tuning.Int("Turret", "armor"), kPartPoints);
        turretTimers[i] = turretFire;
    }
    PlaceTurrets();
}

void Worm::Behave()
{
    const bool turretsLeft = PartsLeft() > 0;
    const double previousY = y;
    if (MegalaserRunning())
        Wander();
    else
        Move(turretsLeft ? slow : fast);
    // The body follows the head.
    double fx = x, fy = y;
    for (size_t i = 0; i < kSegments; ++i)
    {
        // Each segment closes an eighth of its gap to the one ahead, the first to the head: with
        // the head at 0 and a segment at 80, the segment ends at 70. Going in order lets each
        // segment chase the new place of the one ahead.
        segX[i] += (fx - segX[i]) / 8.0;
        segY[i] += (fy - segY[i]) / 8.0;
        fx = segX[i];
        fy = segY[i];
    }
    // alive holds only while the head is above 480, twenty below the ground line.
    alive = y < 480.0;
    Surface(previousY);
    PlaceTurrets();
    FireTurrets();
    // Homing rockets start only once every turret is gone.
    if (!turretsLeft && CountDown(rocketTimer, fire, false, y < 280.0))
        LaunchHomingRocket(battle, x, y, 1.0);
    // A new tank waits while the worm shows above the ground.
    if (y < kGround || segY[kSegments - 1] < kGround)
        HoldReplacement();
}

void Worm::Move(const JumpSet& set)
{
    column += 0.3;
    if (column >= 10.0)
        column -= 10.0;
    y += vy;
    // Above 520 the head flies: gravity adds to vy up to jump, so a leap that starts at -jump
    // rises and falls back symmetrically. Below 520, x stays put and vx is aimed at the tank (1%
    // of the distance, clamped to lateral), ready for the next flight.
    if (y < 520.0)
    {
        x += vx;
        vy = std::min(vy + set.gravity, set.jump);
    }
    else
        vx = std::clamp((battle.tank.x - x) * 0.01, -set.lateral, set.lateral); // under the tank
    // A new leap waits until the tail has sunk past 795 and the head past depth; every segment is
    // then reset to the leap point.
    if (segY[kSegments - 1] > kTailDeep && y > set.depth)
    {
        double leapX;
        if (PartsLeft() == 0)
            leapX = battle.tank.x;
        else if (firstLeap)
            leapX = -200.0;
        else
            leapX = (battle.Random(160) + 100) * (battle.Random(2) == 0 ? -1 : 1);
        if (battle.tank.x < -300.0)
            leapX = 200.0;
        firstLeap = false;
        x = leapX;
        y = set.depth;
        segX.fill(x);
        segY.fill(y);
        vy = -set.jump;
    }
}

void Worm::Wander()
{
    if (FrameCount() % 50 == 0)
    {
        // Every 50 frames it takes a new random velocity of about -1 to 1 on each axis, minus a
        // pull towards x = 0 and y = 240: at x = 320 the pull is 0.5 to the left.
        vx = battle.Random(200) * 0.01 - 1.0 - x * 0.0015625;
        vy = battle.Random(200) * 0.01 - 1.0 - (y - 240.0) * 0.00208333;
    }
    x += vx;
    y += vy;
}

void Worm::Surface(double previousY)
{
    // Breaking out of the ground throws boulders.
    if (previousY > kGround && y <= kGround)
        for (int i = 0; i < boulders; ++i)
            ThrowBoulder(battle, x + battle.Random(80) - 40, kGround, battle.Random(400) * 0.01 + vx - 2.0,
                         battle.Random(200) * 0.01 - 5.0);
    // On a frame where the head passes the ground line in either direction, the sand column moves
    // under it.
    const bool crossing = (previousY > kGround) != (y > kGround);
    if (crossing)
        sprayX = x;
    // Spray builds by 8 per frame while crossing or while rising just under the ground (460 to
    // 500), and otherwise fades by 2. From 0 it fills in 32 frames, and only a full spray throws
    // dust, every fifth frame.
    if (crossing || (y > kGround && y < 500.0 && y < previousY))
    {
        battle.PlaySound(SOUND_EARTHQUAKE, x);
        spray = std::min(spray + 8, 255);
    }
    else
        spray = std::max(spray - 2, 0);
    if (spray >= 255 && FrameCount() % 5 == 0)
        battle.Emit(kSandDust, sprayX + battle.Random(100) - 50, 472.0, 0.0, -1.5, 1);
}

void Worm::PlaceTurrets()
{
    for (size_t i = 0; i < kTurrets; ++i)
    {
        BossPart* turret = Part(i);
        if (!turret)
            continue;
        const size_t s = kTurretSegments[i];
        turret->x = int(segX[s]);
        turret->y = int(segY[s]) - 30;
        turret->vx = segX[s - 1] - segX[s];
        turret->vy = segY[s - 1] - segY[s];
        turret->shootable = turret->y < kGround; // under the ground it is out of reach
        // The barrel follows the tank: column 0 left, 4 up, 8 right.
        const double up = std::atan2(turret->y - battle.tank.y, battle.tank.x - turret->x);
        // up is the angle to the tank above the horizon. A tank straight above gives pi/2, so
        // column round(1.5708 / 0.3927) = 4; a tank level to the right gives 8; anything beyond is
        // clamped to 0 or 8.
        turret->column = std::clamp(std::round((3.14159 - up) / kTurretStep), 0.0, 8.0);
    }
}

void Worm::FireTurrets()
{
    for (size_t i = 0; i < kTurrets; ++i)
    {
        BossPart* turret = Part(i);
        if (!turret)
            continue;
        // Each turret counts down its own timer and fires only while at least 20 above the ground.
        if (CountDown(turretTimers[i], turretFire, false, turret->y < kGround - 20.0))
        {
            const double angle = std::atan2(battle.tank.x - turret->x, battle.tank.y - turret->y) + 1.5705;
            battle.AddEnemyBullet(turret->x, turret->y, angle, 0.0);
        }
    }
}

bool Worm::TouchesTank()
{
    if (Kills(sheet, Cel()))
        return true;
    for (size_t i = 0; i < kSegments; ++i)
        if (segY[i] < kGround + 48.0 &&
            Kills(rib, CelPlacement{int(segX[i]), int(segY[i]), true, 0, 0, false}))
            return true;
    return false;
}

void Worm::Draw(Vexo::Graphics* g) const
{
    // The tail is drawn first, so each rib nearer the head covers the one behind it, and the head
    // is drawn last.
    for (size_t i = kSegments; i-- > 0;)
        if (segY[i] < kGround + 48.0)
            DrawSheet(g, rib, segX[i], segY[i]);
    EnemyCraft::Draw(g);
    if (spray > 0 && sand)
        DrawSheet(g, sand, sprayX, kGround - sand->GetCelHeight() / 2.0 + 10, 0, false, spray);
}

} // namespace IronBarrage
