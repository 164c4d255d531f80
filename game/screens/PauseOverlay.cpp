/*
 * Freezes the battle and mutes all sound while the overlay covers the screen. Close undoes both,
 * once only, and hands the focus back to the battle. The closed flag is shared by Close, Update
 * and the destructor, so the sound is restored exactly once and focus stealing stops.
 */
#include "game/screens/PauseOverlay.h"

#include "framework/graphics/Graphics.h"
#include "framework/platform/KeyCodes.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"

namespace IronBarrage
{

PauseOverlay::PauseOverlay(GameApp* gameApp, Battlefield* pausedBattle) : app(gameApp), battle(pausedBattle)
{
    if (battle)
        battle->paused = true;
    Silence();
    // The overlay covers the whole 640x480 screen, so any click lands on it.
    Resize(0, 0, 640, 480);
}

PauseOverlay::~PauseOverlay()
{
    // Close has already restored the sound, so the destructor only does it for an overlay that was
    // never closed.
    if (!closed)
        RestoreSound();
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

void PauseOverlay::Silence()
{
    if (!app)
        return;
    if (app->musicInterface)
        app->musicInterface->SetVolume(0.0);
    if (app->soundManager)
        app->soundManager->SetVolume(0.0);
}

void PauseOverlay::RestoreSound()
{
    // Nothing is restored once the application is shutting down.
    if (app && !app->shutdown)
    {
        // Through the application, which keeps a muted game (focus elsewhere) silent.
        app->SetMusicLevel(app->GetMusicLevel());
        app->SetEffectsLevel(app->GetEffectsLevel());
    }
}

void PauseOverlay::Update()
{
    Vexo::Widget::Update();
    // This is checked every frame while the overlay is open, so focus given to the battle is taken
    // back.
    if (manager && battle && !closed && manager->GetFocus() == battle)
        manager->SetFocus(this);
}

void PauseOverlay::Draw(Vexo::Graphics* g)
{
    // Black at alpha 192 of 255 darkens the scene without hiding it.
    g->SetColor(Vexo::Color(0, 0, 0, 192));
    g->FillRect(0, 0, 640, 480);
    if (app)
        g->SetFont(app->GetFont(FONT_NORMAL));
    DrawCentredText(g, 240, kText, Vexo::Color(255, 255, 255, 255), Vexo::Color(0, 0, 0, 255), 1, 2);
}

void PauseOverlay::KeyUp(int key)
{
    Vexo::Widget::KeyUp(key);
    // Only the release closes the overlay; other keys do nothing beyond Widget::KeyUp.
    if (key == Vexo::KEYCODE_SPACE)
        Close();
}

void PauseOverlay::MouseDown(int, int, int, int)
{
    Close();
}

void PauseOverlay::Close()
{
    if (closed)
        return;
    closed = true;
    RestoreSound();
    // The manager and the mouse-in state are read before the overlay removes itself, and are used
    // afterwards.
    Vexo::WidgetManager* owner = manager;
    const bool mouseOver = owner && owner->IsMouseIn();
    if (owner)
        owner->RemoveWidget(this);
    if (app)
    {
        // The application's handle is cleared only if it still names this overlay.
        if (app->pauseOverlay.Widget() == this)
            app->pauseOverlay = nullptr;
        // The battle may have ended while the overlay was up.
        if (battle && app->battle.get() == battle)
        {
            battle->PauseOverlayClosed(mouseOver);
            if (owner && owner->HasWidget(battle))
                owner->SetFocus(battle);
        }
        app->DeleteWidgetLater(this);
    }
}

} // namespace IronBarrage
