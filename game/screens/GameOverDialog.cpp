/*
 * Shows the results box at the end of a battle. The constructor copies the run's facts (mode,
 * table position, survival time) from the battle and pauses it, so drawing works even after the
 * battle is gone. The two buttons are separate widgets that DialogParts adds, removes and keeps
 * above the box as the manager changes. Draw fills the box from FirstLine, Labels and Values,
 * whose lines pair up one to one. Clicks lead to TryAgain or Quit, which end the battle and close
 * the box.
 */
#include "game/screens/GameOverDialog.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"

#include <cstdio>

namespace IronBarrage
{

GameOverDialog::GameOverDialog(GameApp* gameApp)
    : Vexo::Dialog(gameApp ? gameApp->GetImage(IMAGE_DIALOG) : nullptr, nullptr, kDialogId, true, "GAME OVER",
                   "", "", kNoButtons),
      app(gameApp), battle(gameApp ? gameApp->battle.get() : nullptr),
      tryAgainButton(std::make_unique<GameButton>(gameApp, this, kTryAgainId)),
      quitButton(std::make_unique<GameButton>(gameApp, this, kQuitId)), parts{tryAgainButton.get(),
                                                                              quitButton.get()}
{
    ApplyGameDialogLook(*this, app, Vexo::Color(255, 255, 0), Vexo::Color(128, 192, 0));
    contentMargins = Vexo::Insets{20, 20, 20, 20};
    tryAgainButton->tint = Vexo::Color(128, 192, 64);
    tryAgainButton->label = "TRY AGAIN";
    quitButton->tint = Vexo::Color(128, 0, 0);
    quitButton->label = "QUIT";
    if (battle)
    {
        survival = battle->survival;
        highScorePosition = battle->highScorePosition;
        survivalTime = battle->SurvivalTime();
        battle->PauseBattle();
    }
    else if (app)
        survival = app->survivalMode;
    // Survival runs have one more row (the best time), hence the taller box. The box is centred on
    // a 640 x 480 screen: a mission box goes to 140, 130.
    const int h = survival ? kSurvivalHeight : kMissionHeight;
    Resize(320 - kWidth / 2, 240 - h / 2, kWidth, h);
}

GameOverDialog::~GameOverDialog()
{
    // The dialog removes itself so the manager is not left holding a pointer to a destroyed
    // widget.
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

void GameOverDialog::OnAdded(Vexo::WidgetManager* newManager)
{
    Vexo::Dialog::OnAdded(newManager);
    // The buttons are not children of the dialog; they are added to the same manager here and
    // removed in OnRemoved.
    parts.AddTo(newManager);
}

void GameOverDialog::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Dialog::OnRemoved(oldManager);
    parts.RemoveFrom(oldManager);
}

void GameOverDialog::OnReordered()
{
    Vexo::Dialog::OnReordered();
    // After any restacking, the buttons are put back above the dialog so they stay visible and
    // clickable.
    parts.PlaceAbove(manager, this);
}

void GameOverDialog::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Vexo::Dialog::Resize(newX, newY, newWidth, newHeight);
    const int cw = GetHitRect().width;
    // The buttons are placed in screen coordinates from the dialog's position, 55 pixels above its
    // bottom edge, so a resized box carries them with it.
    tryAgainButton->Resize(x + cw / 2 - 140, y + height - 55, 150, 30);
    quitButton->Resize(x + cw / 2 + 30, y + height - 55, 110, 30);
}

void GameOverDialog::Update()
{
    Vexo::Dialog::Update();
    MarkDirty(); // the high-score note blinks
}

// [SECTION] Texts

std::string GameOverDialog::FormatTime(int units)
{
    char text[32];
    // Negative times show as 00:00. For example, 25000 units is 2 minutes and 125 seconds mod 60,
    // giving "02:05", and 720000 units gives "1:00:00".
    units = std::max(units, 0);
    if (units < 720000)
        std::snprintf(text, sizeof text, "%02i:%02i", units / 12000 % 60, units / 200 % 60);
    else
        std::snprintf(text, sizeof text, "%i:%02i:%02i", units / 720000, units / 12000 % 60,
                      units / 200 % 60);
    return text;
}

int GameOverDialog::KillPercentage(int destroyed, int spawned)
{
    if (spawned <= 0)
        return 0;
    // The result is truncated, not rounded: 7 destroyed out of 9 spawned gives 77.
    return int(double(destroyed) / double(spawned) * 100.0);
}

std::string GameOverDialog::FirstLine() const
{
    // A position of 10 or more means the result entered no table, so the plain label is shown
    // without blinking.
    if (highScorePosition >= 10)
        return survival ? "SURVIVAL TIME" : "TOTAL SCORE";
    // The note is hidden for 30 of every 60 updates, which makes it blink.
    if (app && app->updateCount % 60 >= 30)
        return "";
    return survival ? "TOP 10 TIME" : "NEW HIGH SCORE";
}

std::string GameOverDialog::Labels() const
{
    return survival ? "YOUR BEST TIME\nENEMIES DESTROYED\nKILL PERCENTAGE\nFRIENDLIES DESTROYED\n"
                    : "ENEMIES DESTROYED\nKILL PERCENTAGE\nFRIENDLIES DESTROYED\n";
}

std::string GameOverDialog::Values() const
{
    if (!app)
        return "";
    const int destroyed = app->counters[COUNTER_ENEMIES_DESTROYED];
    const int spawned = app->counters[COUNTER_ENEMIES_SPAWNED];
    std::string first;
    if (survival)
    {
        const PlayerProfile* profile = app->CurrentProfile();
        first = FormatTime(survivalTime) + "\n" + FormatTime(profile ? profile->bestSurvival : 0);
    }
    else
        first = std::to_string(app->score);
    // The order follows Labels line for line: the time pair or the score, then destroyed,
    // percentage and friendlies.
    return first + "\n" + std::to_string(destroyed) + "\n" +
           std::to_string(KillPercentage(destroyed, spawned)) + "%\n" +
           std::to_string(app->counters[COUNTER_FRIENDLIES_DESTROYED]);
}

void GameOverDialog::Draw(Vexo::Graphics* g)
{
    Vexo::Dialog::Draw(g);
    const int h = height;
    g->SetColor(Vexo::Color(128, 128, 128));
    g->DrawRect(29, 54, 302, h - 118);
    g->SetColor(Vexo::Color(0, 0, 0));
    g->FillRect(30, 55, 300, h - 120);
    Vexo::ImageFont* font = app ? app->GetFont(FONT_NORMAL) : nullptr;
    g->SetFont(font);
    // Both columns use the same line spacing, so each value lines up with its label; without a
    // font the spacing falls back to 16 pixels.
    const int spacing = font ? font->GetHeight() : 16;
    const Vexo::Color green(64, 192, 0);
    // The first line is green for a plain label and orange-red for a high-score note.
    g->SetColor(highScorePosition >= 10 ? green : Vexo::Color(255, 64, 0));
    const std::string first = FirstLine();
    if (!first.empty())
        DrawColouredText(g, first, 40, 77, 0, Vexo::kJustifyLeft, true);
    g->SetColor(green);
    DrawWrappedText(g, Vexo::Rect(40, 82, width - 60, h - 90), Labels(), spacing, Vexo::kJustifyLeft);
    g->SetColor(Vexo::Color(255, 192, 0));
    DrawWrappedText(g, Vexo::Rect(230, 60, 90, h - 90), Values(), spacing, Vexo::kJustifyRight);
}

// [SECTION] Buttons

void GameOverDialog::OnButtonPress(int)
{
    if (app)
        app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void GameOverDialog::OnButtonClick(int buttonId)
{
    if (!app)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    if (buttonId == kTryAgainId)
        TryAgain();
    else if (buttonId == kQuitId)
        Quit();
}

void GameOverDialog::TryAgain()
{
    // The mode and mission are read into locals before the dialog is closed and the battle ended,
    // so the restart uses this run's values. A mission index of 0 starts a new campaign.
    GameApp* game = app;
    const bool again = survival;
    const int mission = game->missionIndex;
    game->SwitchMusic(MUSIC_MENU, kMusicMenuOrder);
    game->CloseDialog(kDialogId); // this box, destroyed after the click
    game->EndBattle();
    if (again)
        game->StartNewGame(true);
    else if (mission > 0)
        game->ContinueGame(mission);
    else
        game->StartNewGame(false);
}

void GameOverDialog::Quit()
{
    GameApp* game = app;
    // The high-score screen reads which table the highlight belongs to while the battle exists.
    if (highScorePosition >= 10)
    {
        game->EndBattle();
        game->ShowMainMenu();
        game->PlayMenuMusic();
    }
    else
    {
        game->ShowHighScores(survival, highScorePosition);
        game->EndBattle();
    }
    // The dialog is closed last in both branches, after the next screen is set up.
    game->CloseDialog(kDialogId);
}

} // namespace IronBarrage
