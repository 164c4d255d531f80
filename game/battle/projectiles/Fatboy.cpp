/*
 * Draws and moves the fatboy bomb. Until it detonates it falls through FallBallistically and draws
 * as a plain target. It leaves the battle past either side, detonates on the ground once y passes
 * 460, or detonates on the tank or shield once the ready countdown has ended. Detonate is shared
 * by both cases and switches Update and Draw to the blast: a flash that grows each update and
 * finally destroys the tank.
 */
#include "game/battle/projectiles/Fatboy.h"

#include "framework/graphics/Graphics.h"
#include "game/battle/Battlefield.h"
#include "game/battle/projectiles/FallingBomb.h"

#include <algorithm>

namespace IronBarrage
{

namespace
{

constexpr int kPoints = 200;
constexpr double kArmour = 60.0;
constexpr double kBlastGrowth = 0.2; // per update
constexpr double kBlastEnd = 6.0;    // the blast reaches the tank: 30 updates after detonation
constexpr double kDetonationFlash = 128.0;
constexpr int kExplosionSize = 200;

} // namespace

Fatboy::Fatboy(Battlefield& owner, double startX, double startY, double startVx, double startVy,
               bool isMirrored)
    : Target(owner, owner.Sheet(IMAGE_FATBOY))
{
    points = kPoints;
    armour = kArmour;
    x = startX;
    y = startY;
    vx = startVx;
    vy = startVy;
    mirrored = isMirrored;
    battle.PlaySound(SOUND_BOMBFALL, x);
}

void Fatboy::Draw(Vexo::Graphics* g) const
{
    if (!detonated)
    {
        Target::Draw(g);
        return;
    }
    SpriteSheet* flash = battle.Sheet(IMAGE_FATBOYFLASH);
    if (!flash || !flash->GetImage())
        return;
    // The flash fades as it grows, from full white to nearly black: at scale 3 the value 512 - 252
    // = 260 clamps to 255, at 4 it is 176, and at 6 it is 8.
    const int grey = std::clamp(int(512 - 84 * blastScale), 0, 255);
    // The flash cel is scaled by blastScale and centred on the bomb; a cel 32 wide is drawn 64
    // wide at scale 2.
    const int w = int(flash->GetCelWidth() * blastScale);
    const int h = int(flash->GetCelHeight() * blastScale);
    g->SetDrawMode(Vexo::DrawMode::Additive);
    g->SetTintImages(true);
    g->SetColor(Vexo::Color(grey, grey, grey));
    g->DrawImage(flash->GetImage(), Vexo::Rect(int(x) - w / 2, int(y) - h / 2, w, h),
                 Vexo::Rect(0, 0, flash->GetCelWidth(), flash->GetCelHeight()));
    // Tinting, colour and draw mode are put back so later drawing is not additive or grey.
    g->SetTintImages(false);
    g->SetColor(Vexo::Color::White());
    g->SetDrawMode(Vexo::DrawMode::Normal);
}

void Fatboy::Update()
{
    if (detonated)
    {
        blastScale += kBlastGrowth;
        if (blastScale >= kBlastEnd)
        {
            // The blast reaches the tank wherever it is (a tank already lost is not hit again).
            battle.DestroyTank();
            Remove();
        }
        return;
    }
    FallBallistically(*this);
    // The hit flash fades by 24 per update and stops at 0.
    hitFlash = std::max(0, hitFlash - 24);
    const int halfWidth = CelWidth() / 2;
    // The bomb is removed only once it is wholly past the ±320 edges; half the cel width is
    // allowed beyond each edge.
    if (x < -320 - halfWidth || x > 320 + halfWidth)
    {
        Remove();
        return;
    }
    if (y > 460.0)
    {
        Detonate(true);
        return;
    }
    // The overlap tests need the sheet, and nothing touches the tank or shield before the ready
    // countdown reaches 0.
    if (sheet && battle.readyCountdown == 0 &&
        (battle.TouchesTank(*sheet, Cel()) || battle.TouchesShield(*sheet, Cel())))
        Detonate(false);
}

void Fatboy::Detonate(bool onGround)
{
    shootable = false;
    battle.nukeFlash = kDetonationFlash;
    battle.AddExplosion(x, y, kExplosionSize, kExplosionSize, 0.0, 0.0);
    // A ground burst leaves craters at x, while a hit on the tank or shield destroys the tank at
    // once. Either way the growing blast still ends in DestroyTank.
    if (onGround)
        battle.AddCraters(x, 0);
    else
        battle.DestroyTank();
    // The blast stays where the bomb went off; later updates only grow blastScale.
    vx = 0.0;
    vy = 0.0;
    detonated = true;
}

} // namespace IronBarrage
