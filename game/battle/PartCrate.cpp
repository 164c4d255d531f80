/*
 * A megalaser part dropped by a destroyed enemy. It drifts and falls until the tank touches it or
 * it reaches the ground, and once collected it flies to the status bar and adds a part to the
 * battle's megalaser. Update picks the phase from collected, and both phases end by taking the
 * crate out of its list. The fourth part fills the charge and sets the count back to 0.
 */
#include "game/battle/PartCrate.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/screens/PlayTipDialog.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kStatusBarX = 160.0; // the megalaser's slot in the status bar (world coordinates)
constexpr double kStatusBarY = 20.0;
constexpr double kFlySpeed = 8.0;
constexpr int kFullCharge = 3000;

} // namespace

// int division pushes the crate towards the centre: x = 250 gives 250 / -120 = -2. Within 120 of
// the centre vx starts at 0. column shows the parts held (0 to 3).
PartCrate::PartCrate(Battlefield& owner, double crateX, double crateY)
    : x(crateX), y(crateY), vx(double(int(crateX) / -120)), column(std::clamp(owner.megalaserParts, 0, 3)),
      battle(owner)
{
}

void PartCrate::Update()
{
    if (collected)
        FlyToStatusBar();
    else
        Fall();
}

void PartCrate::Fall()
{
    x += vx;
    y += vy;
    vx *= 0.99;
    // vx loses 1% per update, and gravity adds 0.02 up to a fall speed of 1.5.
    vy = std::min(vy + 0.02, 1.5);
    SpriteSheet* sheet = battle.Sheet(IMAGE_CRATES);
    if (y <= 460.0)
    {
        // No collection while readyCountdown runs. The text shows the new total: with 0 parts
        // held, it reads 25%.
        if (sheet && battle.readyCountdown == 0 &&
            battle.TouchesTank(*sheet, CelPlacement{int(x), int(y), true, column, 0, false}))
        {
            collected = true;
            battle.PlaySound(SOUND_STAR, x);
            battle.ShowScoreText("MEGALASER " + std::to_string((battle.megalaserParts + 1) * 25) +
                                     "% COMPLETE",
                                 x, y, Vexo::Color(255, 255, 255), true);
            battle.OfferHint(TIP_MEGALASER);
        }
        return;
    }
    // A part that reaches the ground is lost.
    battle.PlaySound(SOUND_STARSMASH, x);
    battle.AddExplosion(x, y, 50, 50, vx, vy);
    battle.AddCraters(x, 0);
    RemoveFromList();
}

void PartCrate::FlyToStatusBar()
{
    const double dx = kStatusBarX - x;
    const double dy = kStatusBarY - y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0)
    {
        // The speed is capped at the remaining length, so the last step does not overshoot the
        // bar.
        const double speed = std::min(kFlySpeed, length);
        vx = dx / length * speed;
        vy = dy / length * speed;
    }
    x += vx;
    y += vy;
    // Arrival is judged by y alone, once the crate is above y = 21.
    if (y >= 21.0)
        return;
    const int parts = std::clamp(battle.megalaserParts, 0, 3);
    battle.PlaySound(SOUND_MEGAUP1 + parts, x);
    battle.megalaserParts = parts + 1;
    // The fourth part gives the full 3000 charge. Parts 1 to 3 award 1000, 2000 and 3000 points.
    if (battle.megalaserParts >= 4)
    {
        battle.megalaserParts = 0;
        battle.megalaserCharge = kFullCharge;
        battle.PlaySound(SOUND_V_MEGALASER, 0.0);
    }
    else
        battle.AwardPoints(battle.megalaserParts * 1000, x, y);
    RemoveFromList();
}

void PartCrate::Draw(Vexo::Graphics* g) const
{
    if (SpriteSheet* sheet = battle.Sheet(IMAGE_CRATES))
        sheet->DrawCel(g, int(x), int(y), true, column);
}

} // namespace IronBarrage
