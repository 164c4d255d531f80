/*
 * Moves and draws boulders. The constructor picks a random starting cel and chooses foreground or
 * background. Update moves by the velocity, then adds gravity while vy is below 2. A foreground
 * boulder is handed to FallingObjectFrame with a 90-pixel explosion. A background boulder is
 * removed once it passes a side edge, or explodes and is removed below y 460. Draw darkens
 * background boulders with a grey tint.
 */
#include "game/battle/projectiles/Boulder.h"

#include "framework/graphics/Graphics.h"
#include "game/battle/Battlefield.h"

namespace IronBarrage
{

namespace
{

constexpr int kPoints = 0;
constexpr double kArmour = 20.0;
constexpr int kExplosionSize = 90;
constexpr int kBackgroundGrey = 128;

} // namespace

Boulder::Boulder(Battlefield& owner, double startX, double startY, double startVx, double startVy,
                 bool inBackground)
    : Target(owner, owner.Sheet(IMAGE_BOULDER))
{
    points = kPoints;
    armour = kArmour;
    x = startX;
    y = startY;
    vx = startVx;
    vy = startVy;
    // The random generator picks the cel the boulder starts on; the cel never changes afterwards.
    column = battle.Random(5);
    behind = inBackground;
    shootable = !inBackground;
}

void Boulder::Draw(Vexo::Graphics* g) const
{
    if (!behind || !sheet)
    {
        Target::Draw(g);
        return;
    }
    // The mid-grey tint halves the colours. The tint and colour are reset afterwards so later
    // drawing is unaffected.
    g->SetTintImages(true);
    g->SetColor(Vexo::Color(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey));
    sheet->DrawCel(g, int(x), int(y), true, int(column), int(row), mirrored);
    g->SetTintImages(false);
    g->SetColor(Vexo::Color::White());
}

void Boulder::Update()
{
    x += vx;
    y += vy;
    if (vy < 2.0)
        vy += 0.05;
    if (!behind)
    {
        FallingObjectFrame(kExplosionSize);
        return;
    }
    // Far behind the tank: it can reach neither the tank nor its shield.
    Target::Update();
    const int halfWidth = CelWidth() / 2;
    // A boulder counts as gone once its centre is more than half a cel past either screen edge.
    if (x < -320 - halfWidth || x > 320 + halfWidth)
        Remove();
    else if (y > 460.0)
    {
        battle.AddExplosion(x, y, kExplosionSize, kExplosionSize, -1.0, 0.0);
        Remove();
    }
}

} // namespace IronBarrage
