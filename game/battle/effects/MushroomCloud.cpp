#include "game/battle/effects/MushroomCloud.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battlefield.h"
#include "game/battle/effects/LandscapeTint.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kDrag = 0.99;         // every puff's velocity shrinks by this per update
constexpr double kCooling = 0.75;      // fire brightness lost per update
constexpr double kDrift = 0.3;         // the cloud drifts with the near hills
constexpr double kGoneX = -520.0;      // drifted out of sight
constexpr int kScreenLineOffset = 240; // puff y + this is the screen line

// The cap's two rings, all the way round (from pi to 3 pi): how far out the puffs start and
// how fast they spread.
struct Ring
{
    double radius;
    double step; // radians between puffs
    double spread;
    bool withFire;
};
constexpr Ring kRings[] = {{36.0, 0.55, 0.35, true}, {72.0, 0.4, 0.6, false}};
constexpr double kCapY = 64.0; // the cap's centre, above the stem
constexpr double kRise = -1.5;

} // namespace

MushroomCloud::MushroomCloud(Battlefield& owner) : battle(owner), landscape(owner.BackgroundSet())
{
    for (int stemY : {128, 192, 256, 320})
    {
        Puff puff;
        puff.x = battle.Random(32) - 16;
        puff.y = stemY;
        puff.vy = kRise;
        puff.brightness = 160.0;
        puff.column = battle.Random(3);
        smoke.push_back(puff);
    }
    for (const Ring& ring : kRings)
        for (double angle = 3.141; angle <= 9.423; angle += ring.step)
        {
            // Flattened a little, jittered by up to 16 pixels; lit from above.
            Puff puff;
            puff.x = std::cos(angle) * ring.radius + (battle.Random(33) - 16);
            puff.y = kCapY + std::sin(angle) * ring.radius * 0.6 + (battle.Random(33) - 16);
            puff.vx = std::cos(angle) * ring.spread;
            puff.vy = std::sin(angle) * ring.spread * 0.3 + kRise - 0.2;
            puff.brightness = 223.0 - 32.0 * std::sin(angle);
            puff.column = battle.Random(3);
            smoke.push_back(puff);
            if (ring.withFire)
            {
                Puff flame = puff;
                flame.brightness = battle.Random(128) + 383;
                flame.column = battle.Random(3);
                fire.push_back(flame);
            }
        }
}

void MushroomCloud::Update()
{
    x -= battle.scrollSpeed * kDrift;
    --life;
    if (life <= 0 || x < kGoneX)
    {
        RemoveFromList();
        return;
    }
    for (std::vector<Puff>* puffs : {&smoke, &fire})
        for (Puff& puff : *puffs)
        {
            puff.x += puff.vx;
            puff.y += puff.vy;
            puff.vx *= kDrag;
            puff.vy *= kDrag;
        }
    for (Puff& flame : fire)
        flame.brightness = std::max(0.0, flame.brightness - kCooling);
}

void MushroomCloud::Draw(Vexo::Graphics* g) const
{
    SpriteSheet* smokeSheet = battle.Sheet(IMAGE_MUSHSMOKE);
    SpriteSheet* fireSheet = battle.Sheet(IMAGE_MUSHFIRE);
    const LandscapeTint& tint = TintOfLandscape(landscape);
    const int alpha = std::clamp(life, 0, 255);
    g->SetTintImages(true);
    if (smokeSheet)
        for (const Puff& puff : smoke)
        {
            const double b = puff.brightness;
            g->SetColor(Vexo::Color(std::clamp(int(b * tint.red), 0, 255),
                                    std::clamp(int(b * tint.green), 0, 255),
                                    std::clamp(int(b * tint.blue), 0, 255), alpha));
            smokeSheet->DrawCel(g, int(x + puff.x), int(puff.y) + kScreenLineOffset, true, puff.column);
        }
    if (fireSheet)
    {
        g->SetDrawMode(Vexo::DrawMode::Additive);
        for (const Puff& flame : fire)
        {
            const int f = int(flame.brightness);
            g->SetColor(Vexo::Color(std::min(f, 255), std::min(f / 2, 255), std::min(f / 4, 255)));
            fireSheet->DrawCel(g, int(x + flame.x), int(flame.y) + kScreenLineOffset, true, flame.column);
        }
        g->SetDrawMode(Vexo::DrawMode::Normal);
    }
    g->SetTintImages(false);
    g->SetColor(Vexo::Color::White());
}

BattleObject* CreateMushroomCloud(Battlefield& battle)
{
    return BattleObject::AddTo(battle.mushroomClouds, new MushroomCloud(battle));
}

} // namespace IronBarrage
