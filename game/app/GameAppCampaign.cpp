// The campaign between battles: the mission map before each mission, the debriefing's way on
// after it (the upgrade screen, or a cut-scene after missions 8 and 18), and the upgrade
// screen that leads to the next mission's map.

#include "game/app/GameApp.h"

#include "framework/widgets/WidgetManager.h"
#include "game/battle/Battlefield.h"
#include "game/screens/CutsceneScreen.h"
#include "game/screens/DebriefingScreen.h"
#include "game/screens/MissionMapScreen.h"
#include "game/screens/UpgradeScreen.h"

namespace IronBarrage
{

// [SECTION] Screens

bool GameApp::ShowMissionMap()
{
    if (!widgetManager || !LoadWaves(false))
        return false;
    DropScreen(missionMap);
    auto* map = new MissionMapScreen(this);
    missionMap = map;
    widgetManager->AddWidget(map);
    widgetManager->SetFocus(map);
    map->MarkDirty();
    return true;
}

bool GameApp::ShowUpgradeScreen()
{
    if (!widgetManager)
        return false;
    EndBattle();
    DropScreen(upgradeScreen);
    auto* screen = new UpgradeScreen(this);
    upgradeScreen = screen;
    widgetManager->AddWidget(screen);
    widgetManager->SetFocus(screen);
    screen->MarkDirty();
    return true;
}

void GameApp::CloseMissionMap()
{
    DropScreen(missionMap);
}

void GameApp::CloseUpgradeScreen()
{
    DropScreen(upgradeScreen);
}

void GameApp::CloseDebriefing()
{
    if (DebriefingScreen* screen = debriefing.get())
    {
        DropScreen(debriefing);
        // The battle may be handed to the deferred deletion before this screen is destroyed.
        screen->ForgetBattle();
    }
}

// [SECTION] After the debriefing

void GameApp::AdvanceFromDebriefing(int mission)
{
    CloseDebriefing();
    if (mission == kMiddleCutSceneMission)
    {
        missionIndex = mission + 1;
        lives = 3;
        EndBattle(); // the movie is not hidden behind the battle
        PlayCutScene(0);
    }
    else if (mission >= kLastMission)
    {
        // The campaign is won: the saved campaign starts again from the beginning.
        if (PlayerProfile* profile = CurrentProfile())
        {
            profile->mission = 0;
            profile->score = 0;
        }
        SaveProfiles();
        EndBattle();
        PlayCutScene(1);
    }
    else
    {
        missionIndex = mission + 1;
        lives = 3;
        ShowUpgradeScreen();
    }
}

void GameApp::PlayCutScene(int which)
{
    if (!widgetManager)
        return;
    EndBattle(); // the movie must not play behind the battle that was won
    DropScreen(cutscene);
    auto* screen = new CutsceneScreen(this, which);
    cutscene = screen;
    widgetManager->AddWidget(screen); // plays the movie and takes the focus
    screen->MarkDirty();
}

} // namespace IronBarrage
