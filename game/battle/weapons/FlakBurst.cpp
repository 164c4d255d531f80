/*
 * Runs one flak shot as a cycle of bursts. Update fires a burst when the timer is 0, then counts
 * the timer up. After 5 updates it resets the timer, counts the burst, and either picks a new
 * point on the circle or removes itself after the last burst. Draw shows the flash cel chosen by
 * the timer.
 */
#include "game/battle/weapons/FlakBurst.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"

#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kSmokePuff = 4; // smoke particles per burst (at full density)

} // namespace

FlakBurst::FlakBurst(Battlefield& owner, double cx, double cy, int level)
    : centreX(cx), centreY(cy), burstCount(5 * level + 5), radius(8.0 * level + 8.0), x(cx), y(cy),
      battle(owner)
{
    battle.PlaySound(SOUND_FLAK, cx);
}

void FlakBurst::Update()
{
    // Trace: update 1 bursts and sets the timer to 1, updates 2 to 4 only count, and update 5
    // reaches 5, resets and moves the point. Update 6 bursts again.
    if (timer == 0.0)
        Burst();
    timer += 1.0;
    if (timer <= kUpdatesPerBurst - 1)
        return;
    timer = 0.0;
    // The object is removed before a new point is chosen, so the last burst leaves no unused point
    // behind.
    if (++bursts >= burstCount)
    {
        RemoveFromList();
        return;
    }
    // A thousandth of Random(6282) is an angle in radians up to about 2 pi.
    const double angle = battle.Random(6282) * 0.001;
    x = centreX + radius * std::cos(angle);
    y = centreY + radius * std::sin(angle);
}

void FlakBurst::Burst()
{
    SpriteSheet* flash = battle.Sheet(IMAGE_FLAKFLASH);
    if (!flash)
        return;
    const CelPlacement probe{int(x), int(y), true, 0, 0, false};
    for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
    {
        if (!c->alive || !c->sheet || !SpriteSheet::Overlaps(*c->sheet, c->Cel(), *flash, probe))
            continue;
        // The hit sound plays only when DamageCraft returns false.
        if (!battle.DamageCraft(*c, kCraftDamage))
            battle.PlaySound(SOUND_BULLETHIT, x);
    }
    battle.DamageTargetsAt(flash, x, y, 0, 0, kTargetDamage);
    battle.Emit(kLaunchSmoke, x, y, 0.0, 0.0, int(battle.ParticleDensity() * kSmokePuff));
}

void FlakBurst::Draw(Vexo::Graphics* g) const
{
    SpriteSheet* flash = battle.Sheet(IMAGE_FLAKFLASH);
    if (!flash)
        return;
    g->SetDrawMode(Vexo::DrawMode::Additive);
    // The cel index follows the timer, so the flash animates through cels 0 to 4 in each cycle.
    flash->DrawCel(g, int(x), int(y), true, int(timer));
    g->SetDrawMode(Vexo::DrawMode::Normal);
}

} // namespace IronBarrage
