/*
 * Moves a two-point laser segment. The head flies along its velocity until it meets the ground,
 * then the tail follows it along the same velocity. Only the moving head can hit the tank.
 */
#include "game/battle/bosses/LaserBolt.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"

namespace IronBarrage
{

LaserBolt::LaserBolt(Battlefield& owner, double fromX, double fromY, double boltVx, double boltVy)
    : Target(owner, nullptr, false), tailX(fromX), tailY(fromY)
{
    x = fromX;
    y = fromY;
    vx = boltVx;
    vy = boltVy;
}

void LaserBolt::Update()
{
    if (!grounded)
    {
        x += vx;
        y += vy;
        if (y >= 460.0)
        {
            // Clamped to the ground line, so the tail chases a fixed point and the crater sits on
            // the surface.
            y = 460.0;
            grounded = true;
            battle.AddCraters(x, 0);
        }
    }
    else
    {
        tailX += vx;
        tailY += vy;
    }
    // Removed once the tail leaves the field sideways or reaches the ground where the head lies.
    if (tailX < -320.0 || tailX > 320.0 || tailY > 460.0)
    {
        Remove();
        return;
    }
    SpriteSheet* tankSheet = battle.Sheet(IMAGE_TANK);
    // A pixel test of the head point against the tank's current cel, only before the head has
    // landed.
    if (!grounded && battle.readyCountdown == 0 && tankSheet &&
        tankSheet->SolidAt(battle.TankCel(), int(x), int(y)))
    {
        battle.DestroyTank();
        Remove();
    }
}

void LaserBolt::Draw(Vexo::Graphics* g) const
{
    g->SetColor(Vexo::Color(255, 60, 40));
    g->DrawLine(int(tailX), int(tailY), int(x), int(y));
    g->SetColor(Vexo::Color(255, 220, 200));
    g->DrawLine(int(tailX), int(tailY) + 1, int(x), int(y) + 1);
    g->SetColor(Vexo::Color::White());
}

} // namespace IronBarrage
