// The common frame of every craft: construction and destruction bookkeeping, drawing, the
// spawn rules, weapon timing, leaving the screen and being destroyed.

#include "game/battle/EnemyCraft.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/PartCrate.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kPartCrateChance = 20;      // one destroyed enemy in 20 may drop a megalaser part
constexpr int kPartCrateCooldown = 500;   // updates before the next part may drop
// Survival battles have no end, so Destroyed skips this margin for them.
constexpr int kPartCrateEndMargin = 4000; // no parts in the last stretch of a mission
constexpr int kLeavingMargin = 700;       // craft leave this far before a mission's end

} // namespace

// Every constructed craft adds its type to blockingSum once, and its destructor takes it off once.
EnemyCraft::EnemyCraft(Battlefield& owner, int craftType, bool isFriendly)
    : friendly(isFriendly), battle(owner), app(owner.app), type(craftType)
{
    // The node is kept so Remove can unlink the craft without searching the list.
    node = battle.craft.Append(this);
    if (!friendly)
        battle.CountStat(COUNTER_ENEMIES_SPAWNED);
    battle.blockingSum += type;
}

EnemyCraft::~EnemyCraft()
{
    battle.blockingSum -= type;
    // Clearing the battle's boss pointer stops later code reaching a deleted craft through it.
    if (battle.boss == this)
        battle.boss = nullptr;
}

void EnemyCraft::TakeTypeDefaults()
{
    // Types outside 1..21 keep a null sheet, zero armour and zero points. Images count from
    // IMAGE_PROPFIGHTER, so type 5 gets IMAGE_PROPFIGHTER + 4.
    if (type < 1 || type > 21)
        return;
    sheet = battle.Sheet(IMAGE_PROPFIGHTER + type - 1);
    // The craft table is indexed by the type itself, not by type - 1 as the images are.
    const CraftDef& def = app->craftDefs[size_t(type)];
    armour = def.armor;
    startingArmour = def.armor;
    points = def.points;
}

// [SECTION] Virtual operations

void EnemyCraft::Draw(Vexo::Graphics* g) const
{
    if (!sheet)
        return;
    if (hitFlash > 0)
    {
        g->SetTintImages(true);
        // Red stays full while green and blue drop by the flash, so a fresh hit (255) draws pure
        // red. At 24 per update it fades out in 11 updates.
        g->SetColor(Vexo::Color(255, 255 - hitFlash, 255 - hitFlash));
    }
    sheet->DrawCel(g, int(x), int(y), true, int(column), 0, facing && mirrorsCel);
    if (hitFlash > 0)
    {
        // Tint and colour are reset so that later drawing is untinted.
        g->SetTintImages(false);
        g->SetColor(Vexo::Color::White());
    }
}

void EnemyCraft::Update()
{
    hitFlash = std::max(0, hitFlash - 24);
}

void EnemyCraft::UpdateSmooth(float fraction)
{
    x += double(fraction) * vx;
    if (movesVertically)
        y += double(fraction) * vy;
}

void EnemyCraft::Destroyed()
{
    if (friendly)
        battle.CountStat(COUNTER_FRIENDLIES_DESTROYED);
    else
    {
        battle.CountStat(COUNTER_ENEMIES_DESTROYED);
        // The 1-in-20 draw is evaluated first, so Random is called for every enemy destroyed. A
        // part then also needs the mission not to be within 4000 of its end, y <= 280 with x
        // inside ±320, an uncharged megalaser and an elapsed cooldown.
        if (battle.Random(kPartCrateChance) == 0 &&
            (battle.survival || battle.distance < battle.levelLength - kPartCrateEndMargin) && y <= 280.0 &&
            x > -320.0 && x < 320.0 && !battle.MegalaserCharged() && battle.partCrateCooldown == 0)
        {
            BattleObject::AddTo(battle.partCrates, new PartCrate(battle, x, y));
            battle.partCrateCooldown = kPartCrateCooldown;
        }
    }
    // Explode is virtual, so a type's own explosion replaces the default one.
    Explode();
    battle.AwardPoints(points, x, y);
}

void EnemyCraft::Explode()
{
    // The square is 1.25 times the larger cel side plus 20: a 40x24 cel gives (40 + 20) * 1.25 =
    // 75. It drifts with the craft's velocity.
    const int side = int((std::max(CelWidth(), CelHeight()) + 20) * 1.25);
    battle.AddExplosion(x, y, side, side, vx, vy);
}

// [SECTION] Common operations

void EnemyCraft::ChooseSide()
{
    const EnemyCraft* firstFriendly = nullptr;
    for (const EnemyCraft* c : battle.craft)
    {
        if (c->friendly)
        {
            firstFriendly = c;
            break;
        }
    }
    // Only the first friendly craft in the list counts. A friendly at x = -200 sets facing true,
    // so the enemy enters from the right.
    if (!firstFriendly || std::fabs(firstFriendly->x) < 160.0)
        facing = battle.Random(2) == 1;
    else
        facing = firstFriendly->x < 0.0; // enemies come from the side away from the helicopter
}

void EnemyCraft::PlaceAtAltitude(int band, int top)
{
    const int h = CelHeight();
    // With band 230, top 50 and cel height 30, y = rand % 200 + 65, which gives 65 to 264. The cel
    // stays within 50..279. max(1, ...) keeps the modulus positive for cels taller than the band.
    y = battle.Random(std::max(1, band - h)) + h / 2 + top;
}

void EnemyCraft::PlaceHigh()
{
    const int h = CelHeight();
    // Cel height 30 gives y from 65 to 164.
    y = battle.Random(std::max(1, (230 - h) / 2)) + h / 2 + 50;
}

void EnemyCraft::EnterFromSide(double speed)
{
    const int halfWidth = CelWidth() / 2;
    if (facing)
    {
        x = 320 + halfWidth;
        vx = -speed;
    }
    else
    {
        x = -320 - halfWidth;
        vx = speed;
    }
}

double EnemyCraft::RandomSpeed(double a, int k)
{
    // For example, a = 1.5 and k = 50 gives 1.50 to 1.99.
    return a + battle.Random(k) * 0.01;
}

bool EnemyCraft::WeaponReady(int& cooldown, int chance, int reload, bool notInCountdown, double range)
{
    // No draw is made while cooling down, so the update that counts from 1 to 0 still returns
    // false.
    if (cooldown > 0)
    {
        --cooldown;
        return false;
    }
    // Out of range, or held by the countdown: the cooldown stays 0, so the weapon may fire as soon
    // as both conditions allow.
    if (std::fabs(x) >= range || (notInCountdown && battle.readyCountdown != 0))
        return false;
    if (battle.Random(chance) != 0)
        return false;
    cooldown = reload;
    return true;
}

bool EnemyCraft::Leaving() const
{
    // With levelLength 20000, craft start leaving at distance 19300.
    return battle.readyCountdown != 0 ||
           (!battle.survival && battle.distance >= battle.levelLength - kLeavingMargin);
}

int EnemyCraft::ShotsNear(double radius, double& meanX, double& meanY) const
{
    int count = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (const Bullet* shot : battle.bullets)
    {
        // Only the player's shots count, and the radius bound is exclusive.
        if (shot->enemy || std::hypot(shot->x - x, shot->y - y) >= radius)
            continue;
        sumX += shot->x;
        sumY += shot->y;
        ++count;
    }
    // With no shots near, the mean is the craft's own centre instead of a division by zero.
    meanX = count > 0 ? sumX / count : x;
    meanY = count > 0 ? sumY / count : y;
    return count;
}

void EnemyCraft::Cycle(double& phase, double step, double period)
{
    // Each bound is corrected by one period, so phase 7.5, step 1, period 8 gives 0.5.
    phase += step;
    if (phase >= period)
        phase -= period;
    if (phase < 0.0)
        phase += period;
}

bool EnemyCraft::RemoveIfOffScreen(double limit)
{
    // The default edge is exactly where EnterFromSide places a craft, so a craft that has just
    // entered is not removed.
    const double edge = limit > 0.0 ? limit : 320 + CelWidth() / 2;
    if (x >= -edge && x <= edge)
        return false;
    Remove();
    return true;
}

void EnemyCraft::Remove()
{
    battle.craft.Remove(node);
}

CelPlacement EnemyCraft::Cel() const
{
    // These are the same values Draw uses, so hit tests match the picture.
    return CelPlacement{int(x), int(y), true, int(column), 0, facing && mirrorsCel};
}

bool EnemyCraft::IsBoss() const
{
    return battle.boss == this;
}

void EnemyCraft::DrawMuzzleFlash(Vexo::Graphics* g, double fx, double fy, int countdown) const
{
    SpriteSheet* flash = battle.Sheet(IMAGE_MUZZLEFLASH);
    // Countdown n shows column n - 1, and 0 shows nothing.
    if (!flash || countdown <= 0)
        return;
    g->SetDrawMode(Vexo::DrawMode::Additive);
    flash->DrawCel(g, int(fx), int(fy), true, countdown - 1);
    g->SetDrawMode(Vexo::DrawMode::Normal);
}

} // namespace IronBarrage
