/*
 * Builds the pause menu's three buttons, keeps them stacked over the dialog, and routes their
 * input. Each button's listener decides where its clicks go: RESUME GAME and OPTIONS are wired
 * straight to the application, while MAIN MENU reports here and raises the retreat question, whose
 * two answers also come back to OnButtonClick. DialogParts adds, removes and raises the buttons
 * together with the dialog.
 */
#include "game/screens/PauseMenuDialog.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/screens/ConfirmDialog.h"

namespace IronBarrage
{

namespace
{

// Every pause-menu button gets the same green tint; only the listener and the label differ.
std::unique_ptr<GameButton> MakeButton(GameApp* app, Vexo::ButtonListener* listener, int id,
                                       const char* label)
{
    auto button = std::make_unique<GameButton>(app, listener, id);
    button->tint = Vexo::Color(128, 192, 64);
    button->label = label;
    return button;
}

} // namespace

// The parts member is declared after the three buttons, so by the time it is built the get() calls
// already see constructed buttons.
PauseMenuDialog::PauseMenuDialog(GameApp* gameApp)
    : Vexo::Dialog(gameApp ? gameApp->GetImage(IMAGE_DIALOG) : nullptr, nullptr, kDialogId, true, "", "", "",
                   kNoButtons),
      app(gameApp), resumeButton(MakeButton(gameApp, gameApp, kResumeId, "RESUME GAME")),
      mainMenuButton(MakeButton(gameApp, this, kMainMenuId, "MAIN MENU")),
      optionsButton(MakeButton(gameApp, gameApp, kOptionsId, "OPTIONS")), parts{optionsButton.get(),
                                                                                mainMenuButton.get(),
                                                                                resumeButton.get()}
{
    ApplyGameDialogLook(*this, app, Vexo::Color(255, 255, 0), Vexo::Color(128, 192, 0));
    contentMargins = Vexo::Insets{50, 50, 50, 50};
    if (app && app->battle)
        app->battle->PauseBattle();
    // Centred on (320, 240): 320 - 300/2 = 170 and 240 - 210/2 = 135.
    Resize(320 - kWidth / 2, 240 - kHeight / 2, kWidth, kHeight);
}

PauseMenuDialog::~PauseMenuDialog()
{
    // Leaving the manager here means it never keeps a pointer to a destroyed menu.
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

void PauseMenuDialog::OnAdded(Vexo::WidgetManager* newManager)
{
    Vexo::Dialog::OnAdded(newManager);
    parts.AddTo(newManager);
}

void PauseMenuDialog::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Dialog::OnRemoved(oldManager);
    parts.RemoveFrom(oldManager);
}

void PauseMenuDialog::OnReordered()
{
    Vexo::Dialog::OnReordered();
    // The buttons are raised after the dialog is reordered, so they stay in front of it.
    parts.PlaceAbove(manager, this);
}

void PauseMenuDialog::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Vexo::Dialog::Resize(newX, newY, newWidth, newHeight);
    // The buttons are 200 wide and centred on the hit rect's width. With a width of 300, bx = x +
    // 50, and the rows sit 40 apart at y + 50, y + 90 and y + 130.
    const int cw = GetHitRect().width;
    const int bx = x + cw / 2 - 100;
    optionsButton->Resize(bx, y + 50, 200, 30);
    mainMenuButton->Resize(bx, y + 90, 200, 30);
    resumeButton->Resize(bx, y + 130, 200, 30);
}

GameButton* PauseMenuDialog::GetButton(int buttonId) const
{
    switch (buttonId)
    {
    case kResumeId:
        return resumeButton.get();
    case kMainMenuId:
        return mainMenuButton.get();
    case kOptionsId:
        return optionsButton.get();
    // The retreat answers 33 and 34 also land here, because they have no button of their own.
    default:
        return nullptr;
    }
}

void PauseMenuDialog::OnButtonPress(int)
{
    // This sounds for any button reporting to this dialog.
    if (app)
        app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void PauseMenuDialog::OnButtonClick(int buttonId)
{
    // Without an application a click does nothing, not even the sound.
    if (!app)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    switch (buttonId)
    {
    case kMainMenuId:
        AskRetreat();
        break;
    // YES tears things down in a fixed order: the question, then this menu, then the battle, and
    // only then the main menu and its music.
    case kRetreatYesId:
        // Nothing is saved: a campaign goes on later from what its last debriefing saved.
        app->CloseDialog(ConfirmDialog::kDialogId);
        app->CloseDialog(kDialogId); // this menu, destroyed after the click
        app->EndBattle();
        app->ShowMainMenu();
        app->PlayMenuMusic();
        break;
    // Only the question closes, so the menu stays and the battle stays paused.
    case kRetreatNoId:
        app->CloseDialog(ConfirmDialog::kDialogId);
        break;
    default:
        break;
    }
}

void PauseMenuDialog::AskRetreat()
{
    Battlefield* battle = app->battle.get();
    // The short form needs a battle, a nonzero readyCountdown and no lives left. Without a battle,
    // the full warning is shown.
    const bool lastTankLost = battle && battle->readyCountdown != 0 && battle->Lives() <= 0;
    const std::string text = lastTankLost ? "Retreat to main menu?"
                                          : "If you quit now, your progress in this mission will be lost!\n\n"
                                            "Retreat to main menu?";
    // The short question is 180 high and the warning 240, both 320 wide. This menu is handed to
    // the question along with the answer ids that OnButtonClick handles.
    app->RegisterDialog(ConfirmDialog::kDialogId,
                        new ConfirmDialog(app, this, "QUIT GAME", text, 320, lastTankLost ? 180 : 240,
                                          kRetreatYesId, kRetreatNoId));
}

} // namespace IronBarrage
