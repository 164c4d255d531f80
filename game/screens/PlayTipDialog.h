#pragma once

// "PLAY TIP" (dialog id 44): one of the battle's one-time hints, with an OK button and a
// "Disable all hints" box that switches the current player's hints off (or on again). While
// it is open the battle beneath gets no mouse input; when it goes, the battle that was current
// when the tip was made gets the keyboard focus back.
//
// The application decides whether a tip may show (GameApp::ShowPlayTip).

#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetCallbacks.h"
#include "game/screens/DialogParts.h"
#include "game/screens/GameButton.h"

#include <memory>
#include <string>

namespace IronBarrage
{

class GameApp;

// The battle's tips; each number is also the tip's bit in GameApp::shownHints.
enum PlayTip : int
{
    TIP_AUTO_FIRE,
    TIP_NUKES,
    TIP_SUPPLY_HELICOPTER,
    TIP_MEGALASER,
    kPlayTipCount
};

class PlayTipDialog : public Vexo::Dialog, public Vexo::CheckboxCallback
{
public:
    // The dialog's own id is the one it is registered under, so that closing it by itself can
    // never close another dialog.
    static constexpr int kDialogId = 44;
    static constexpr int kOkId = 0;
    static constexpr int kDisableHintsId = 1;

    // The text of a tip; "" for a number that is not a tip.
    static const char* TipText(int tip);

    PlayTipDialog(GameApp* gameApp, const std::string& text);
    ~PlayTipDialog() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    using Vexo::Dialog::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Draw(Vexo::Graphics* g) override;

    // OK sounds "buttonup" when pressed and when clicked; the click closes the tip.
    using Vexo::Dialog::OnButtonPress;
    void OnButtonPress(int buttonId) override;
    void OnButtonClick(int buttonId) override;
    void OnCheckboxToggled(int checkboxId, bool checked) override;

    GameButton* GetOkButton() const { return okButton.get(); }
    Vexo::Checkbox* GetDisableBox() const { return disableBox.get(); }

    GameApp* app; // not owned

private:
    Vexo::Widget* battle; // the battle current when the tip was made, or nullptr; not owned
    std::unique_ptr<Vexo::Checkbox> disableBox;
    std::unique_ptr<GameButton> okButton;
    DialogParts parts;
};

} // namespace IronBarrage
