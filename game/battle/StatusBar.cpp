/*
 * Builds the battle's top bar as a widget that owns the MENU button. The constructor sizes both.
 * OnAdded, OnRemoved, OnReordered and the destructor keep the button in the same widget manager,
 * placed just above the bar. Draw repaints the bar on every step from the battlefield's and the
 * app's state. Survival battles show the elapsed time and the mode name; missions show score,
 * spare tanks, mission number and a map pointer. The button's press and click play sounds, and the
 * click opens the pause menu.
 */
#include "game/battle/StatusBar.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleFonts.h"
#include "game/battle/Battlefield.h"
#include "game/screens/GameButton.h"

#include <algorithm>
#include <cstdio>

namespace IronBarrage
{

StatusBar::StatusBar(Battlefield& owner)
    : battle(owner), app(owner.app), menuButton(std::make_unique<GameButton>(owner.app, this, kMenuButtonId))
{
    // A 640 × 30 strip at the top.
    Resize(0, 0, 640, 30);
    // Only the MENU button takes the mouse; elsewhere the mouse still aims in the battle below.
    mouseVisible = false;
    hasAlpha = true;
    menuButton->tint = Vexo::Color(32, 128, 64);
    menuButton->label = "MENU";
    // The button fills the bar's right end, from x 535 to 635.
    menuButton->Resize(535, 0, 100, 30);
}

StatusBar::~StatusBar()
{
    // The button is removed only if the manager still holds it, since OnRemoved may already have
    // taken it out.
    if (manager && manager->HasWidget(menuButton.get()))
        manager->RemoveWidget(menuButton.get());
}

void StatusBar::OnAdded(Vexo::WidgetManager* newManager)
{
    Vexo::Widget::OnAdded(newManager);
    // The button is a separate widget, added along with the bar and placed above it in the
    // manager's order.
    newManager->AddWidget(menuButton.get());
    newManager->PlaceAbove(menuButton.get(), this);
}

void StatusBar::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Widget::OnRemoved(oldManager);
    if (oldManager->HasWidget(menuButton.get()))
        oldManager->RemoveWidget(menuButton.get());
}

void StatusBar::OnReordered()
{
    Vexo::Widget::OnReordered();
    // Any change of order may move the bar, so the button is put back just above it.
    if (manager && manager->HasWidget(menuButton.get()))
        manager->PlaceAbove(menuButton.get(), this);
}

void StatusBar::Update()
{
    Vexo::Widget::Update();
    MarkDirty(); // the score, time and map pointer change every step
}

void StatusBar::Draw(Vexo::Graphics* g)
{
    if (SpriteSheet* bar = app->GetSheet(IMAGE_STATUSBAR); bar && bar->GetImage())
        g->DrawImage(bar->GetImage(), 0, 0);
    Vexo::ImageFont* font = app->GetFont(kStatusBarFont);
    g->SetFont(font);
    g->SetColor(Vexo::Color(0, 255, 0));
    char text[48];
    if (battle.survival)
    {
        if (SpriteSheet* covers = app->GetSheet(IMAGE_STATUSCOVERS); covers && covers->GetImage())
            g->DrawImage(covers->GetImage(), 108, 2);
        const int t = battle.SurvivalTime();
        // Time runs at 200 units per second and prints as hours, minutes and seconds: t = 730400
        // prints 1:00:52.
        std::snprintf(text, sizeof text, "%i:%02i:%02i", t / 720000, t / 12000 % 60, t / 200 % 60);
        g->DrawString(text, 10, 20);
    }
    else
    {
        std::snprintf(text, sizeof text, "%i", app->score);
        g->DrawString(text, 10, 20);
        if (SpriteSheet* icon = app->GetSheet(IMAGE_TANKICON); icon && icon->GetImage())
            for (int i = 0; i < std::min(battle.Lives(), 2); ++i)
                g->DrawImage(icon->GetImage(), 117 + 22 * i, 7);
    }

    // The megalaser: its charge as a pulsing meter, or the parts collected so far.
    if (battle.megalaserCharge > 0)
    {
        SpriteSheet* meter = app->GetSheet(IMAGE_MEGAMETER);
        if (meter && meter->GetImage())
        {
            // The pulse climbs 20 per charge unit and folds 0–255–0 over 512, so the green rises
            // and falls every 25.6 units of charge.
            const int pulse = (20 * battle.megalaserCharge) % 512;
            const int green = pulse < 256 ? pulse : 511 - pulse;
            // The meter is charge × 0.029333 pixels wide, so 3000 gives 87, and never wider than
            // the image.
            const int w = std::min(int(battle.megalaserCharge * 0.029333), meter->GetImage()->GetWidth());
            g->SetTintImages(true);
            g->SetColor(Vexo::Color(255, green, 0));
            g->DrawImage(meter->GetImage(), 436, 6, Vexo::Rect(0, 0, w, meter->GetImage()->GetHeight()));
            // Tinting is switched off and the text colour restored, so the labels drawn next are
            // unaffected.
            g->SetTintImages(false);
            g->SetColor(Vexo::Color(0, 255, 0));
        }
    }
    else if (SpriteSheet* parts = app->GetSheet(IMAGE_MEGALASER))
        for (int i = 0; i < battle.megalaserParts; ++i)
            parts->DrawCel(g, 438 + 20 * i, 7, false, i);

    if (battle.survival)
        g->DrawString("SURVIVAL MODE", 209, 20);
    else
    {
        // missionIndex counts from 0, so the display starts at M1.
        std::snprintf(text, sizeof text, "M%i", app->missionIndex + 1);
        g->DrawString(text, 166, 20);
        if (SpriteSheet* map = app->GetSheet(IMAGE_BG_MAP); map && map->GetImage())
            g->DrawImage(map->GetImage(), 196, 6);
        if (SpriteSheet* pointer = app->GetSheet(IMAGE_MAPPOINTER); pointer && battle.levelLength > 0)
        {
            // The pointer crosses 119 pixels of map; halfway through a level it sits at 205 + 59 =
            // 264. The clamp keeps an overshoot on the map, and a zero length draws no pointer.
            const int progress = std::clamp(battle.distance, 0, battle.levelLength);
            pointer->DrawCel(g, 205 + 119 * progress / battle.levelLength, 11, true, 0);
        }
    }
    // White is restored for whatever draws after the bar.
    g->SetColor(Vexo::Color::White());
}

void StatusBar::OnButtonPress(int buttonId)
{
    if (buttonId == kMenuButtonId)
        app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void StatusBar::OnButtonClick(int buttonId)
{
    if (buttonId != kMenuButtonId)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    // The release plays its own sound before the pause menu opens.
    app->OpenPauseMenu();
}

} // namespace IronBarrage
