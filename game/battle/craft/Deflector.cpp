/*
 * Runs a flying craft whose field turns the player's shots into enemy bullets while shield lasts,
 * and which also launches homing rockets. Update fades the flash, deflects shots, then fires.
 * DeflectShots lowers shield and sets deflectFlash, which Draw shows as an additive overlay. The
 * tinted field is drawn only while ShieldUp.
 */
#include "game/battle/craft/Deflector.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/projectiles/HomingRocket.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kFieldRadius = 60.0;
constexpr double kBounce = 1.5; // 2 would be a perfect mirror: the field swallows some speed
constexpr int kFlashFade = 8;
constexpr int kFireChance = 40;
constexpr int kFireReload = 75;

} // namespace

Deflector::Deflector(Battlefield& owner) : EnemyCraft(owner, kType)
{
    TakeTypeDefaults();
    PlaceHigh();
    ChooseSide();
    EnterFromSide(RandomSpeed(2.0, 100)); // 2 .. 2.99
}

void Deflector::Draw(Vexo::Graphics* g) const
{
    EnemyCraft::Draw(g);
    if (deflectFlash > 0 && sheet)
    {
        // The additive overlay brightens the craft by deflectFlash; the mode, tint and colour are
        // reset afterwards so later drawing is unaffected.
        g->SetDrawMode(Vexo::DrawMode::Additive);
        g->SetTintImages(true);
        g->SetColor(Vexo::Color(deflectFlash, deflectFlash, deflectFlash));
        sheet->DrawCel(g, int(x), int(y), true, int(column), 0, facing);
        g->SetTintImages(false);
        g->SetColor(Vexo::Color::White());
        g->SetDrawMode(Vexo::DrawMode::Normal);
    }
    if (!ShieldUp())
        return;
    if (SpriteSheet* field = battle.Sheet(IMAGE_DEFLECTSHIELD))
    {
        g->SetDrawMode(Vexo::DrawMode::Additive);
        g->SetTintImages(true);
        g->SetColor(Vexo::Color(255, 0, 128));
        field->DrawCel(g, int(x), int(y), true, (app->updateCount / 4) % 4);
        g->SetTintImages(false);
        g->SetColor(Vexo::Color::White());
        g->SetDrawMode(Vexo::DrawMode::Normal);
    }
}

void Deflector::Update()
{
    EnemyCraft::Update();
    deflectFlash = std::max(0, deflectFlash - kFlashFade);
    DeflectShots();
    if (WeaponReady(fireCooldown, kFireChance, kFireReload, true))
        HomingRocket::Launch(battle, x, y);
    RemoveIfOffScreen();
}

void Deflector::DeflectShots()
{
    for (auto walk = battle.bullets.Walk(); Bullet* shot = walk.Next();)
    {
        // The shield is checked for each shot, so a shot that empties it stops the walk and the
        // remaining shots pass through.
        if (!ShieldUp())
            return;
        const double dx = shot->x - x;
        const double dy = shot->y - y;
        if (shot->enemy || std::hypot(dx, dy) >= kFieldRadius)
            continue;
        // The field's normal at the shot, pointing back at the deflector.
        const double d = std::atan2(dx, dy);
        // n is the unit vector from the shot back to the centre, and the shot loses 1.5 times its
        // velocity along n. A shot rising at 10 straight below the centre leaves falling at 5.
        const double nx = std::cos(-d - 1.57);
        const double ny = std::sin(-d - 1.57);
        const double along = shot->vx * nx + shot->vy * ny;
        shot->vx -= kBounce * along * nx;
        shot->vy -= kBounce * along * ny;
        // Marking the shot as an enemy also keeps it from being turned a second time.
        shot->enemy = true;
        shot->sheet = battle.Sheet(IMAGE_BOMBFRAG);
        shot->column = 0;
        shot->row = 0;
        deflectFlash = 255;
        shield -= shot->power;
        battle.PlaySound(SOUND_DEFLECT, shot->x);
        auto* flash = new MuzzleFlash;
        flash->x = shot->x;
        flash->y = shot->y;
        battle.muzzleFlashes.Append(flash);
    }
}

} // namespace IronBarrage
