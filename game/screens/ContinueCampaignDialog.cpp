/*
 * Builds the three-button continue dialog. The body text comes from the current profile's saved
 * mission and the matching level name. DialogParts keeps the three GameButtons entering, leaving
 * and reordering with the box, and Resize lines them up along its bottom.
 */
#include "game/screens/ContinueCampaignDialog.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"

#include <cstdio>

namespace IronBarrage
{

namespace
{

std::string SavedMissionBody(GameApp* app)
{
    // No app or no profile counts as mission 0, and a level outside levelDefs leaves the name
    // empty.
    const PlayerProfile* profile = app ? app->CurrentProfile() : nullptr;
    const int mission = profile ? profile->mission : 0;
    const int level = GameApp::LevelOfMission(mission);
    std::string levelName;
    if (app && level >= 0 && level < int(app->levelDefs.size()))
        levelName = app->levelDefs[size_t(level)].name;
    return ContinueCampaignDialog::BodyText(mission, levelName);
}

} // namespace

ContinueCampaignDialog::ContinueCampaignDialog(GameApp* gameApp, Vexo::ButtonListener* listener)
    : Vexo::Dialog(gameApp ? gameApp->GetImage(IMAGE_DIALOG) : nullptr, nullptr, kDialogId, true,
                   "MISSION MODE", SavedMissionBody(gameApp), "", kNoButtons),
      app(gameApp), continueButton(std::make_unique<GameButton>(gameApp, listener, kContinueId)),
      newGameButton(std::make_unique<GameButton>(gameApp, listener, kNewGameId)),
      cancelButton(std::make_unique<GameButton>(gameApp, listener, kCancelId)), parts{continueButton.get(),
                                                                                      newGameButton.get(),
                                                                                      cancelButton.get()}
{
    ApplyGameDialogLook(*this, app, Vexo::Color(255, 255, 0), Vexo::Color(192, 192, 192));
    continueButton->tint = Vexo::Color(64, 192, 64);
    continueButton->label = "CONTINUE";
    newGameButton->tint = Vexo::Color(64, 192, 64);
    newGameButton->label = "NEW GAME";
    cancelButton->tint = Vexo::Color(192, 64, 64);
    cancelButton->label = "CANCEL";
    // The centre is 60 + 260 = 320 and the button row is 125 + 230 - 55 = 300.
    Resize(60, 125, 520, 230);
}

ContinueCampaignDialog::~ContinueCampaignDialog()
{
    // Leave the manager through this class, so that the buttons leave with the box.
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

std::string ContinueCampaignDialog::BodyText(int savedMission, const std::string& levelName)
{
    char number[16];
    // Missions are stored from 0 and shown from 1, so saved mission 4 of level "Dunes" reads
    // "Mission: 5 - Dunes".
    std::snprintf(number, sizeof number, "%i", savedMission + 1);
    return "Would you like to continue\nMission: " + std::string(number) + " - " + levelName +
           "\n\nOr begin a new campaign?";
}

void ContinueCampaignDialog::OnAdded(Vexo::WidgetManager* newManager)
{
    Vexo::Dialog::OnAdded(newManager);
    // The buttons join the manager only after the box itself has joined.
    parts.AddTo(newManager);
}

void ContinueCampaignDialog::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Dialog::OnRemoved(oldManager);
    parts.RemoveFrom(oldManager);
}

void ContinueCampaignDialog::OnReordered()
{
    Vexo::Dialog::OnReordered();
    parts.PlaceAbove(manager, this);
}

void ContinueCampaignDialog::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Vexo::Dialog::Resize(newX, newY, newWidth, newHeight);
    const int centre = x + width / 2;
    const int row = y + height - 55;
    // Three 140-pixel buttons with 10-pixel gaps span 440 pixels centred on the box; at the
    // default placement they start at x 100, 250 and 400.
    continueButton->Resize(centre - 220, row, 140, 30);
    newGameButton->Resize(centre - 70, row, 140, 30);
    cancelButton->Resize(centre + 80, row, 140, 30);
}

} // namespace IronBarrage
