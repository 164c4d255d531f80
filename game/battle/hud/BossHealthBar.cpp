/*
 * Draws the boss's health readout. BossHealthWidth scales the armour left to a bar width, and
 * DrawBossHealth draws the "BOSS" label and a two-part bar from that width. Nothing is drawn when
 * there is no boss, when the boss is not engaged, or when the boss started without armour. While
 * the boss lives, the filled part pulses red and the rest is opaque black; once it is destroyed,
 * both parts are drawn faded.
 */
#include "game/battle/hud/BossHealthBar.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleFonts.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battlefield.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr Vexo::Rect kBar(220, 37, kBossBarWidth, 15); // screen coordinates
constexpr int kLabelRight = 215;                       // "BOSS" ends here, on baseline 50
constexpr int kLabelBaseline = 50;
constexpr int kFadedAlpha = 80; // the bar of a destroyed boss

} // namespace

int BossHealthWidth(double startingArmour, double armour)
{
    // The negated test also catches a NaN starting armour, because every comparison with NaN is
    // false.
    if (!(startingArmour > 0.0))
        return -1;
    // Example: a boss that started with 400 and has 150 left gets 200 / 400 * 150 = 75 pixels.
    const double w = kBossBarWidth / startingArmour * armour;
    if (!(w > 0.0))
        return 0;
    // Armour above the starting value would overshoot, so the width is capped at the full bar.
    return std::min(int(w), kBossBarWidth);
}

void DrawBossHealth(const Battlefield& battle, Vexo::Graphics* g)
{
    const EnemyCraft* boss = battle.boss;
    if (!boss || battle.bossNotEngaged)
        return;
    const int w = BossHealthWidth(boss->startingArmour, boss->armour);
    if (w < 0)
        return;
    if (Vexo::ImageFont* font = battle.app->GetFont(kHudFont))
    {
        g->SetFont(font);
        g->SetColor(Vexo::Color::White());
        Vexo::DrawColouredText(g, "BOSS", kLabelRight, kLabelBaseline, 0, Vexo::kJustifyRight, true);
    }
    if (boss->alive)
    {
        // The count modulo 31, times 0.1, gives an angle of 0 to 3.0. The red falls from its
        // brightest at count 0 to about 128 at count 30, then starts again.
        const int red = int(std::cos((battle.app->updateCount % 31) * 0.1) * 64.0 + 192.0);
        g->SetColor(Vexo::Color(red, 0, 0));
    }
    else
        g->SetColor(Vexo::Color(255, 255, 255, kFadedAlpha));
    g->FillRect(kBar.x, kBar.y, w, kBar.height);
    g->SetColor(Vexo::Color(0, 0, 0, boss->alive ? 255 : kFadedAlpha));
    // The dark part covers what the red part leaves, so the two always fill the whole bar; with w
    // = 0 it is all dark.
    g->FillRect(kBar.x + w, kBar.y, kBar.width - w, kBar.height);
    g->SetColor(Vexo::Color::White());
}

} // namespace IronBarrage
