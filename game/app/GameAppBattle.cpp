// Starting battles, and what a running battle asks of the application: the tank's picture for
// previews, the end of a won mission (the debriefing), the game-over box, the pause overlay and menu.

#include "game/app/GameApp.h"

#include "framework/widgets/WidgetManager.h"
#include "game/battle/Battlefield.h"
#include "game/battle/Tank.h"
#include "game/screens/DebriefingScreen.h"
#include "game/screens/GameOverDialog.h"
#include "game/screens/PauseMenuDialog.h"
#include "game/screens/PauseOverlay.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace IronBarrage
{

// [SECTION] Starting a battle

// What the last battle and the landscape before this one left behind (a boss's pictures are
// megabytes) goes back, so that a long session stays at the memory one battle needs instead of
// at its largest battle's.
void GameApp::HandBackFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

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
    const bool loaded = LoadSurvivalBackgrounds();
    battleStarted = true;
    PrepareSheetsForDrawing();
    HandBackFreeMemory();
    return loaded;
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
    const bool loaded = LoadMissionBackgrounds(missionIndex);
    battleStarted = true;
    PrepareSheetsForDrawing();
    HandBackFreeMemory();
    return loaded;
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

void GameApp::ShowGameOver(Battlefield& over)
{
    over.PauseBattle();
    RegisterDialog(GameOverDialog::kDialogId, new GameOverDialog(this));
}

bool GameApp::OpenPauseOverlay(Battlefield& over)
{
    if (!widgetManager)
        return false;
    DropScreen(pauseOverlay);
    auto* overlay = new PauseOverlay(this, &over);
    pauseOverlay = overlay;
    widgetManager->AddWidget(overlay);
    widgetManager->SetFocus(overlay);
    overlay->MarkDirty();
    return true;
}

void GameApp::OpenPauseMenu()
{
    if (!battle)
        return;
    RegisterDialog(PauseMenuDialog::kDialogId, new PauseMenuDialog(this)); // pauses the battle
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
