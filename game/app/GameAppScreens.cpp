// The game application's screen operations: which screen follows which, the buttons of the
// dialogs the application listens to, and the focus and display-mode hooks that reach the
// battle. The screens themselves live in game/screens and game/battle.

#include "game/app/GameApp.h"

#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/battle/Battlefield.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/HighScoreScreen.h"
#include "game/screens/HowToPlayScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/PauseOverlay.h"
#include "game/screens/PlayTipDialog.h"
#include "game/screens/TitleScreen.h"

namespace IronBarrage
{

namespace
{

// The game's dialog ids (the application's dialog table).
constexpr int kPauseMenuDialog = 3;
constexpr int kUserSelectDialog = 21;
constexpr int kQuestionDialog = 32;
constexpr int kContinueNoticeDialog = 58;
constexpr int kGameDialogIds[] = {3, 7, 21, 27, 31, 32, 40, 44, 58, 59};

} // namespace

// [SECTION] Screen bookkeeping

void GameApp::DropScreenWidget(Vexo::Widget* widget)
{
    if (!widget)
        return;
    if (widgetManager)
        widgetManager->RemoveWidget(widget);
    DeleteWidgetLater(widget);
}

void GameApp::CloseMainMenu()
{
    DropScreen(mainMenu);
}

void GameApp::EndBattle()
{
    CloseDebriefing(); // it lies over the battle and reads it
    DropScreen(pauseOverlay);
    DropScreen(battle);
}

void GameApp::DestroyScreens()
{
    for (int id : kGameDialogIds)
        CloseDialog(id);
    ProcessSafeDeleteList();
    // The pointers are cleared first, so that no screen's destruction brings another back.
    // The debriefing goes before the battle it lies over (it tells the battle it is gone).
    Vexo::Widget* screens[] = {pauseOverlay.Widget(), cutscene.Widget(),   titleScreen.Widget(),
                               mainMenu.Widget(),     missionMap.Widget(), upgradeScreen.Widget(),
                               debriefing.Widget(),   battle.Widget(),     howToPlay.Widget(),
                               highScores.Widget(),   credits.Widget()};
    pauseOverlay = nullptr;
    cutscene = nullptr;
    titleScreen = nullptr;
    mainMenu = nullptr;
    missionMap = nullptr;
    upgradeScreen = nullptr;
    battle = nullptr;
    howToPlay = nullptr;
    highScores = nullptr;
    credits = nullptr;
    debriefing = nullptr;
    for (Vexo::Widget* screen : screens)
    {
        if (!screen)
            continue;
        if (widgetManager)
            widgetManager->RemoveWidget(screen);
        delete screen;
    }
}

// [SECTION] Screen operations

bool GameApp::ShowTitleScreen()
{
    if (!widgetManager)
        return false;
    DropScreen(titleScreen);
    TitleScreen* title = new TitleScreen(this);
    titleScreen = title;
    widgetManager->AddWidget(title); // plays the intro and takes the focus
    widgetManager->SetFocus(title);
    title->MarkDirty();
    return true;
}

void GameApp::OnLoadingFinished()
{
    // The title slides its loading bar's slider across and then offers "CLICK HERE TO PLAY".
    if (titleScreen)
        titleScreen->LoadingDone();
}

bool GameApp::ShowMainMenu()
{
    if (!widgetManager)
        return false;
    if (!mainMenu)
    {
        MainMenuScreen* menu = new MainMenuScreen(this);
        mainMenu = menu;
        widgetManager->AddWidget(menu);
    }
    widgetManager->SetFocus(mainMenu.get());
    mainMenu->MarkDirty();
    // A first player must be named before anything else.
    if (profiles.empty())
        RegisterDialog(NewUserDialog::kDialogId, new NewUserDialog(this, false, -1));
    return true;
}

bool GameApp::StartNewGame(bool survival)
{
    survivalMode = survival;
    missionIndex = 0;
    ResetRun();
    return survival ? StartSurvival() : ShowMissionMap();
}

bool GameApp::ContinueGame(int mission)
{
    RestoreProgress();
    return mission <= 0 ? ShowMissionMap() : ShowUpgradeScreen();
}

bool GameApp::ShowHowToPlay(Vexo::ButtonListener* next)
{
    if (!widgetManager)
        return false;
    DropScreen(howToPlay);
    HowToPlayScreen* screen = new HowToPlayScreen(this, next);
    howToPlay = screen;
    widgetManager->AddWidget(screen);
    widgetManager->SetFocus(screen);
    screen->MarkDirty();
    HideMainMenu();
    return true;
}

void GameApp::CloseHowToPlay()
{
    DropScreen(howToPlay);
}

bool GameApp::ShowCredits()
{
    if (!widgetManager)
        return false;
    if (!credits)
    {
        CreditsScreen* screen = new CreditsScreen(this);
        credits = screen;
        widgetManager->AddWidget(screen);
    }
    widgetManager->SetFocus(credits.get());
    credits->MarkDirty();
    HideMainMenu();
    return true;
}

void GameApp::CloseCredits()
{
    DropScreen(credits);
    RestoreSurroundings();
}

bool GameApp::ShowHighScores(bool survival, int highlightedRow)
{
    if (!widgetManager)
        return false;
    DropScreen(highScores);
    HighScoreScreen* screen = new HighScoreScreen(this, survival, highlightedRow);
    highScores = screen;
    widgetManager->AddWidget(screen);
    widgetManager->SetFocus(screen);
    screen->MarkDirty();
    return true;
}

void GameApp::CloseHighScores()
{
    DropScreen(highScores);
}

bool GameApp::OpenOptionsDialog()
{
    RegisterDialog(OptionsDialog::kDialogId, new OptionsDialog(this));
    return true;
}

bool GameApp::ShowPlayTip(int tip)
{
    if (tip < 0 || tip >= kPlayTipCount)
        return false;
    const PlayerProfile* profile = CurrentProfile();
    if ((profile && (profile->flags & kProfileHintsOff)) || (shownHints & (1u << tip)) || howToPlay)
        return false;
    RegisterDialog(PlayTipDialog::kDialogId, new PlayTipDialog(this, PlayTipDialog::TipText(tip)));
    shownHints = uint16_t(shownHints | (1u << tip));
    return true;
}

void GameApp::HideMainMenu()
{
    if (!mainMenu)
        return;
    if (widgetManager && widgetManager->HasWidget(mainMenu.Widget()))
        widgetManager->RemoveWidget(mainMenu.Widget());
    mainMenu->DestroyGlow();
}

void GameApp::RestoreSurroundings()
{
    if (mainMenu && widgetManager && !widgetManager->HasWidget(mainMenu.Widget()))
    {
        mainMenu->CreateGlow();
        widgetManager->AddWidget(mainMenu.get());
        widgetManager->SetFocus(mainMenu.get());
        mainMenu->MarkDirty();
    }
    // The options dialog lies behind what just closed: made again, it comes to the front.
    if (FindDialog(OptionsDialog::kDialogId))
    {
        CloseDialog(OptionsDialog::kDialogId);
        OpenOptionsDialog();
    }
}

// [SECTION] Buttons of the application's dialogs

void GameApp::OnButtonPress(int)
{
    PlayEffect(SOUND_BUTTONDOWN, 0);
}

void GameApp::OnButtonClick(int id)
{
    PlayEffect(SOUND_BUTTONUP, 0);
    switch (id)
    {
    case 4: // pause menu: resume
        CloseDialog(kPauseMenuDialog);
        ResumeBattleWithFocus();
        break;
    case 5: // pause menu: back to the main menu
        CloseDialog(kPauseMenuDialog);
        if (battle)
            battle->ResumeBattle();
        ShowMainMenu();
        break;
    case 6:
        OpenOptionsDialog();
        break;
    case 23:
        CloseDialog(kUserSelectDialog);
        break;
    case 55:
        CloseDialog(kContinueNoticeDialog);
        break;
    case 57:
        CloseDialog(kQuestionDialog);
        break;
    case 63: // the how-to-play screen's OK before a first survival game
        CloseHowToPlay();
        StartNewGame(true);
        break;
    default:
        break;
    }
}

// [SECTION] Focus and display mode

void GameApp::SetDisplayMode(bool windowed)
{
    SetDisplayMode(windowed, accelerated);
}

void GameApp::SetDisplayMode(bool windowed, bool accelerate)
{
    if (battle)
        battle->PauseBattle();
    VexoAppBase::SetDisplayMode(windowed, accelerate);
    if (battleStarted)
        PrepareSheetsForDrawing(); // the change dropped every picture's drawing copies
    // Alt+Enter while the options are open: their full-screen box follows.
    if (auto* options = dynamic_cast<OptionsDialog*>(FindDialog(OptionsDialog::kDialogId)))
        options->GetCheckbox(OptionsDialog::kFullScreenId)->SetCheckState(!windowedWanted, false);
}

void GameApp::OnAppFocusLost()
{
    // Switching away from a battle (Alt+Tab) pauses it under the pause overlay.
    if (battle && widgetManager && widgetManager->GetFocus() == battle.Widget())
    {
        battle->PauseBattle();
        battle->OpenPauseOverlay();
    }
}

void GameApp::OnAppFocusGained()
{
    // Coming back unmutes the sound; under the pause overlay the game stays silent until the
    // overlay closes.
    if (pauseOverlay)
    {
        pauseOverlay->Silence();
        if (battle)
            battle->MarkDirty();
    }
}

} // namespace IronBarrage
