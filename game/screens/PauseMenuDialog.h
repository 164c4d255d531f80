#pragma once

// The battle's pause menu (dialog id 3), opened by the status bar's MENU button: OPTIONS, MAIN
// MENU and RESUME GAME over the paused battle. RESUME GAME and OPTIONS report to the
// application (it closes the menu and resumes the battle, or opens the options dialog); MAIN
// MENU asks the retreat question ("QUIT GAME", dialog 32), whose YES ends the battle without
// saving (a campaign goes on later from what its last debriefing saved) and shows the main
// menu, and whose NO leaves the menu open. While the menu and its question are open the battle
// stays paused and, both being modal, gets no mouse input.

#include "framework/widgets/Dialog.h"
#include "game/screens/DialogParts.h"
#include "game/screens/GameButton.h"

#include <memory>

namespace IronBarrage
{

class GameApp;

class PauseMenuDialog : public Vexo::Dialog
{
public:
    static constexpr int kDialogId = 3;
    static constexpr int kResumeId = 4;   // to the application
    static constexpr int kMainMenuId = 5; // to the menu itself: the retreat question
    static constexpr int kOptionsId = 6;  // to the application
    // The retreat question's answers.
    static constexpr int kRetreatYesId = 33;
    static constexpr int kRetreatNoId = 34;

    static constexpr int kWidth = 300;
    static constexpr int kHeight = 210;

    // Pauses the application's battle; placed at the centre of the screen.
    explicit PauseMenuDialog(GameApp* gameApp);
    ~PauseMenuDialog() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    using Vexo::Dialog::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;

    using Vexo::Dialog::OnButtonPress;
    void OnButtonPress(int buttonId) override;
    void OnButtonClick(int buttonId) override;

    // The retreat question as the battle stands: a short one when the last tank is lost and
    // the game is about to end anyway.
    void AskRetreat();

    GameButton* GetButton(int buttonId) const;

    GameApp* app; // not owned

private:
    std::unique_ptr<GameButton> resumeButton;
    std::unique_ptr<GameButton> mainMenuButton;
    std::unique_ptr<GameButton> optionsButton;
    DialogParts parts;
};

} // namespace IronBarrage
