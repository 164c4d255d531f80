#pragma once

// The name of a new player, or a new name for a player (dialog id 27). The name field takes
// letters, digits and blanks, at most 20 characters and at most 230 pixels in the
// "RubberStampLET20" font. OK or Enter submits: the name without its outer blanks must not be
// empty and must differ, in any letter case, from every other player's name. A new player
// becomes the current one; a renamed one stays selected in the player selection beneath.
// While no profile exists the box has no "Cancel": a first player must be named.

#include "framework/widgets/Dialog.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetCallbacks.h"
#include "game/screens/DialogParts.h"
#include "game/screens/GameButton.h"

#include <memory>
#include <string>

namespace IronBarrage
{

class GameApp;

class NewUserDialog : public Vexo::Dialog, public Vexo::EditCallback
{
public:
    static constexpr int kDialogId = 27;
    static constexpr int kOkId = 28;
    static constexpr int kCancelId = 29;
    static constexpr int kNameFieldId = 30;
    static constexpr int kMaxNameChars = 20;
    static constexpr int kMaxNamePixels = 230;

    // rename: the profile at profileIndex gets a new name; otherwise a new profile is made.
    NewUserDialog(GameApp* gameApp, bool rename, int profileIndex);
    ~NewUserDialog() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    using Vexo::Dialog::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;

    using Vexo::Dialog::OnButtonPress;
    void OnButtonPress(int buttonId) override;
    void OnButtonClick(int buttonId) override;

    // Name field
    void OnTextEntered(int fieldId, const std::string& text) override;
    bool AcceptsChar(int fieldId, char ch) override;

    // OK: checks the name, then renames or creates the profile and closes the box. False when
    // the name was refused (a notice says why and nothing changes).
    bool Submit();

    Vexo::EditWidget* GetNameField() const { return nameField.get(); }
    GameButton* GetOkButton() const { return okButton.get(); }
    GameButton* GetCancelButton() const { return cancelButton.get(); }
    bool IsFirstProfile() const { return firstProfile; }

    GameApp* app; // not owned

private:
    // A notice over this box; when it is closed the name field has the keyboard focus again.
    void Refuse(const std::string& header, const std::string& text);

    std::unique_ptr<GameButton> okButton;
    std::unique_ptr<GameButton> cancelButton;
    std::unique_ptr<Vexo::EditWidget> nameField;
    DialogParts parts;
    bool renaming;
    int profileIndex;  // the profile being renamed
    bool firstProfile; // no profile existed when the box opened: no "Cancel"
};

} // namespace IronBarrage
