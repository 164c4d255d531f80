#pragma once

// The question the main menu asks when the current player has a saved campaign (dialog 59):
// go on at the saved mission, begin a new campaign, or neither. Its three GameButtons report
// to the main menu, which acts on them and closes the box.

#include "framework/widgets/Dialog.h"
#include "game/screens/DialogParts.h"
#include "game/screens/GameButton.h"

#include <memory>
#include <string>

namespace IronBarrage
{

class GameApp;

class ContinueCampaignDialog : public Vexo::Dialog
{
public:
    static constexpr int kDialogId = 59;
    static constexpr int kContinueId = 60;
    static constexpr int kNewGameId = 61;
    static constexpr int kCancelId = 62;

    // The listener (the main menu) is not owned. The body names the saved mission of the
    // current profile and its landscape.
    ContinueCampaignDialog(GameApp* gameApp, Vexo::ButtonListener* listener);
    ~ContinueCampaignDialog() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    using Vexo::Dialog::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;

    // The body text for a saved mission (0 to 18) of the given landscape name.
    static std::string BodyText(int savedMission, const std::string& levelName);

    GameButton* GetContinueButton() const { return continueButton.get(); }
    GameButton* GetNewGameButton() const { return newGameButton.get(); }
    GameButton* GetCancelButton() const { return cancelButton.get(); }

    GameApp* app; // not owned

private:
    std::unique_ptr<GameButton> continueButton;
    std::unique_ptr<GameButton> newGameButton;
    std::unique_ptr<GameButton> cancelButton;
    DialogParts parts;
};

} // namespace IronBarrage
