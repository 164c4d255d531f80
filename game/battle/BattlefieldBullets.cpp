// The bullet step: shots and enemy bullets move, hit the ground or leave the screen; enemy
// bullets meet the shield or the tank, player shots the craft and then the targets. And
// DamageTargetsAt, the one way anything of the player's hurts a target.

#include "game/battle/Battlefield.h"

#include "game/app/GameApp.h"

namespace IronBarrage
{

// The moves run over every bullet before any hit test, so hits are tested at this step's new
// positions, and a bullet that landed or left the screen is already gone before it can hit
// anything.
void Battlefield::StepBullets()
{
    StepBulletMoves();
    StepBulletHits();
}

void Battlefield::StepBulletMoves()
{
    for (auto walk = bullets.Walk(); Bullet* b = walk.Next();)
    {
        // The bullet's acceleration is added only while vy is below 3, so the fall speed stops
        // growing near 3; it can pass 3 by at most one acceleration.
        if (b->vy < 3.0)
            b->vy += b->acceleration;
        b->x += b->vx;
        b->y += b->vy;
        if (b->y > 460.0)
        {
            auto* puff = new GroundPuff;
            // The puff stands on a whole pixel; kind 0 marks an enemy bullet and 1 a player's
            // shot, and DrawGroundObjects picks the puff's colour and cel by it.
            puff->x = double(int(b->x));
            puff->kind = b->enemy ? 0 : 1;
            groundPuffs.Append(puff);
            walk.RemoveCurrent();
            CountStat(COUNTER_BULLETS_EXPIRED);
        }
        else if (b->x < -320.0 || b->x > 320.0 || b->y < 0.0)
        {
            // The ground at y 460 is tested first, so only the sides (±320) and the top (y 0) come
            // here; such bullets leave without a puff.
            walk.RemoveCurrent();
            CountStat(COUNTER_BULLETS_EXPIRED);
        }
    }
}

void Battlefield::StepBulletHits()
{
    for (auto walk = bullets.Walk(); Bullet* b = walk.Next();)
    {
        // Enemy bullets are tested only against the shield and the tank, player shots against the
        // craft; a shot that hits a craft is removed here and never reaches the target loop below.
        if (b->enemy)
            HitTankWith(walk, *b);
        else if (HitCraftWith(*b))
            walk.RemoveCurrent();
    }
    // At most one shot a step is spent on the targets.
    for (auto walk = bullets.Walk(); Bullet* b = walk.Next();)
    {
        if (!b->enemy && DamageTargetsAt(b->sheet, b->x, b->y, b->column, b->row, b->power))
        {
            walk.RemoveCurrent();
            break;
        }
    }
}

void Battlefield::HitTankWith(ObjectList<Bullet>::Walker& walk, Bullet& bullet)
{
    if (!bullet.sheet)
        return;
    const CelPlacement cel{int(bullet.x), int(bullet.y), true, bullet.column, bullet.row, false};
    // The shield is tested before the tank, so a bullet touching both costs only a shield charge;
    // ShieldUp also holds while the glow lasts with no charges left.
    if (ShieldUp() && TouchesShield(*bullet.sheet, cel))
    {
        walk.RemoveCurrent();
        ShieldAbsorbsHit();
        return;
    }
    // A non-zero readyCountdown means the tank is absent, so enemy bullets pass through where it
    // would be.
    if (readyCountdown == 0 && TouchesTank(*bullet.sheet, cel))
    {
        walk.RemoveCurrent();
        DestroyTank();
    }
}

bool Battlefield::HitCraftWith(const Bullet& bullet)
{
    if (!bullet.sheet)
        return false;
    const CelPlacement cel{int(bullet.x), int(bullet.y), true, bullet.column, bullet.row, false};
    for (auto walk = craft.Walk(); EnemyCraft* c = walk.Next();)
    {
        if (!c->alive || !c->sheet || !SpriteSheet::Overlaps(*c->sheet, c->Cel(), *bullet.sheet, cel))
            continue;
        const double vx = c->vx;
        const double vy = c->vy;
        if (!DamageCraft(*c, bullet.power))
        {
            PlaySound(SOUND_BULLETHIT, bullet.x);
            AddHitSparks(bullet.x, bullet.y, vx, vy);
        }
        // Only the first live craft that overlaps takes the damage, and the shot counts as spent
        // whether the craft survived or was destroyed.
        return true;
    }
    return false;
}

bool Battlefield::DamageTargetsAt(SpriteSheet* sheet, double x, double y, int column, int row, double damage)
{
    // While the tank is absent, a probe drawn from the tank's own sheet hurts no target.
    if (!sheet || (readyCountdown != 0 && sheet == Sheet(IMAGE_TANK)))
        return false;
    const CelPlacement probe{int(x), int(y), true, column, row, false};
    for (auto walk = targets.Walk(); Target* t = walk.Next();)
    {
        if (!t->alive || !t->shootable || t->behind || !t->sheet ||
            !SpriteSheet::Overlaps(*t->sheet, t->Cel(), *sheet, probe))
            continue;
        t->hitFlash = 255;
        t->armour -= damage;
        // Armour of exactly 0 survives: armour 5 hit for 5 leaves 0, with flash and sparks, and
        // the next hit destroys it.
        if (t->armour < 0.0)
        {
            AwardPoints(t->points, t->x, t->y);
            // The explosion is 40 pixels wider and taller than the target's cel and drifts with
            // the target's velocity.
            AddExplosion(t->x, t->y, t->CelWidth() + 40, t->CelHeight() + 40, t->vx, t->vy);
            CountStat(COUNTER_TARGETS_DESTROYED);
            t->Remove();
        }
        else
        {
            PlaySound(SOUND_BULLETHIT, x);
            AddHitSparks(x, y, t->vx, t->vy);
        }
        return true;
    }
    return false;
}

} // namespace IronBarrage
