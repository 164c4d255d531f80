// Starting battles, and what a running battle asks of the application: the tank's picture for
// previews, the end of a won mission (the debriefing), the game-over box, the pause overlay and menu.
// Where a screen is not part of this build yet, the operation takes the nearest way on that keeps the
// game playable and the player's progress safe.

#include "game/app/GameApp.h"

#include "framework/widgets/WidgetManager.h"
#include "game/battle/Battlefield.h"
#include "game/battle/Tank.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/DebriefingScreen.h"

#include <algorithm>

namespace IronBarrage
{

// [SECTION] Starting a battle

bool GameApp::StartSurvival()
{
    ResetRun();
    lives = 1;
    if (!LoadWaves(true))
        return false;
    EndBattle();
    auto* field = new Battlefield(this, true);
    battle = field;
    widgetManager->AddWidget(field);
    widgetManager->MoveToBottom(field);
    widgetManager->SetFocus(field);
    field->MarkDirty();
    return LoadSurvivalBackgrounds();
}

bool GameApp::StartMissionBattle()
{
    lives = 3;
    // The campaign's waves (a survival run may have loaded its own since).
    if ((survivalSet != -1 || waveLists.empty()) && !LoadWaves(false))
        return false;
    EndBattle();
    auto* field = new Battlefield(this, false);
    battle = field;
    widgetManager->AddWidget(field);
    widgetManager->MoveToBottom(field);
    widgetManager->SetFocus(field);
    field->MarkDirty();
    return LoadMissionBackgrounds(missionIndex);
}

// [SECTION] The tank's picture

void GameApp::DrawTank(Vexo::Graphics* g, int x, int y, int treadColumn, int gunColumn)
{
    IronBarrage::DrawTank(*this, nullptr, g, x, y, treadColumn, gunColumn);
}

void GameApp::DrawAttachment(Vexo::Graphics* g, int kind, int x, int y, int gunColumn)
{
    IronBarrage::DrawAttachment(*this, g, kind, x, y, gunColumn);
}

// [SECTION] The end of a battle

Vexo::Widget* GameApp::ShowLevelComplete(Battlefield& over)
{
    // The debriefing over the battle, which saves the campaign at the next mission.
    CloseDebriefing();
    auto* screen = new DebriefingScreen(this, &over);
    debriefing = screen;
    widgetManager->AddWidget(screen);
    widgetManager->MoveToTop(screen);
    widgetManager->SetFocus(screen);
    screen->MarkDirty();
    return screen;
}

void GameApp::ShowGameOver(Battlefield&)
{
    // Without the game-over box: the run's high score is already recorded; back to the menu.
    EndBattle();
    ShowMainMenu();
    PlayMenuMusic();
}

bool GameApp::OpenPauseOverlay(Battlefield&)
{
    return false; // no pause overlay in this build
}

void GameApp::OpenPauseMenu()
{
    if (!battle)
        return;
    // Without the pause menu: its retreat question at once.
    battle->PauseBattle();
    const bool lastLifeLost = battle->readyCountdown != 0 && battle->Lives() <= 0;
    const std::string text = lastLifeLost ? "Retreat to main menu?"
                                          : "If you quit now, your progress in this mission will be lost!\n\n"
                                            "Retreat to main menu?";
    RegisterDialog(ConfirmDialog::kDialogId,
                   new ConfirmDialog(this, this, "QUIT GAME", text, 320, lastLifeLost ? 180 : 240,
                                     kRetreatYesId, kRetreatNoId));
}

void GameApp::ResumeBattleWithFocus()
{
    if (!battle)
        return;
    battle->ResumeBattle();
    if (widgetManager)
        widgetManager->SetFocus(battle.get());
}

} // namespace IronBarrage
