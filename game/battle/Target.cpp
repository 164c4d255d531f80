// The common frame of the targets: bookkeeping, drawing, landing, the shield test and the
// frame every falling object runs.

#include "game/battle/Target.h"

#include "framework/graphics/Graphics.h"
#include "game/battle/Battlefield.h"

#include <algorithm>

namespace IronBarrage
{

// Appends the target to the battle's targets list and keeps the returned node, which Remove later
// needs to unlink exactly this entry.
Target::Target(Battlefield& owner, SpriteSheet* targetSheet, bool counted) : battle(owner), sheet(targetSheet)
{
    node = battle.targets.Append(this);
    if (counted)
        battle.CountStat(COUNTER_TARGETS_SPAWNED);
    else
    {
        // An uncounted target (one of the player's own weapons) is neither shootable nor alive and
        // is never added to the spawn statistic.
        shootable = false;
        alive = false;
    }
}

void Target::Draw(Vexo::Graphics* g) const
{
    if (!sheet)
        return;
    // The tint keeps red full and lowers green and blue by the flash: a fresh hit of 255 draws
    // pure red, and 120 draws (255, 135, 135).
    if (hitFlash > 0)
    {
        g->SetTintImages(true);
        g->SetColor(Vexo::Color(255, 255 - hitFlash, 255 - hitFlash));
    }
    sheet->DrawCel(g, int(x), int(y), true, int(column), int(row), mirrored);
    if (hitFlash > 0)
    {
        g->SetTintImages(false);
        g->SetColor(Vexo::Color::White());
    }
}

void Target::Update()
{
    hitFlash = std::max(0, hitFlash - 24);
}

void Target::Land()
{
    battle.AddCraters(x, 0);
    Remove();
}

bool Target::ShieldTest()
{
    // The flash falls here too, 24 per update: 255 goes 231, 207, and so on, and reaches 0 on the
    // eleventh update.
    hitFlash = std::max(0, hitFlash - 24);
    if (!sheet || !battle.ShieldUp() || !battle.TouchesShield(*sheet, Cel()))
        return false;
    // The explosion is 40 pixels wider and taller than the cel and drifts left at 1 pixel per
    // update.
    battle.AddExplosion(x, y, CelWidth() + 40, CelHeight() + 40, -1.0, 0.0);
    battle.ShieldAbsorbsHit();
    Remove();
    return true;
}

bool Target::FallingObjectFrame(int explosionSize)
{
    const int halfWidth = CelWidth() / 2;
    // The order is sides, ground, tank, then shield. With a 60-pixel cel, the target leaves once x
    // passes -350 or 350.
    if (x < -320 - halfWidth || x > 320 + halfWidth)
    {
        Remove();
        return true;
    }
    if (y > 460.0)
    {
        battle.AddExplosion(x, y, explosionSize, explosionSize, -1.0, 0.0);
        Land();
        return true;
    }
    // The tank comes before the shield: a bomb that reaches both destroys the tank.
    if (sheet && battle.readyCountdown == 0 && battle.TouchesTank(*sheet, Cel()))
    {
        battle.AddExplosion(x, y, explosionSize, explosionSize, 0.0, 0.0);
        battle.DestroyTank();
        Remove();
        return true;
    }
    return ShieldTest();
}

void Target::Remove()
{
    battle.targets.Remove(node);
}

CelPlacement Target::Cel() const
{
    return CelPlacement{int(x), int(y), true, int(column), int(row), mirrored};
}

} // namespace IronBarrage
