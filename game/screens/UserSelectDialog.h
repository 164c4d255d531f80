#pragma once

// "WHO ARE YOU?": the player selection (dialog id 21). A list of the profiles under a
// "[Create a New User]" line, and OK, CANCEL, RENAME and DELETE. A click on the first line (or
// on any line while there is no profile) asks for a new player's name; a double click on a
// player makes that player current and closes the box.

#include "framework/widgets/Dialog.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetCallbacks.h"
#include "game/screens/DialogParts.h"
#include "game/screens/GameButton.h"

#include <memory>

namespace IronBarrage
{

class GameApp;

class UserSelectDialog : public Vexo::Dialog, public Vexo::ListCallback
{
public:
    static constexpr int kDialogId = 21;
    static constexpr int kOkId = 22;
    static constexpr int kCancelId = 23;
    static constexpr int kRenameId = 24;
    static constexpr int kDeleteId = 25;
    static constexpr int kListId = 26;
    static constexpr int kDeleteYesId = 33;
    static constexpr int kDeleteNoId = 34;
    static constexpr const char* kNewUserLine = "[Create a New User]";

    explicit UserSelectDialog(GameApp* gameApp);
    ~UserSelectDialog() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    using Vexo::Dialog::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;

    using Vexo::Dialog::OnButtonPress;
    void OnButtonPress(int buttonId) override;
    void OnButtonClick(int buttonId) override;
    void OnListClicked(int listId, int line, int clickCount) override;

    // Refills the list and selects the profile's line (after a rename, for example).
    void SelectProfile(int profileIndex);
    // The profile whose line is selected, -1 for the first line.
    int GetSelectedProfile() const { return selectedProfile; }
    Vexo::ListWidget* GetList() const { return list.get(); }
    GameButton* GetButton(int buttonId) const;

    GameApp* app; // not owned

private:
    // The first line, then one line per profile; the profile's line is selected and scrolled to.
    void FillList(int profileIndex);
    void OpenNewUser();
    void MakeCurrent(int profileIndex);
    void DeleteSelected();

    std::unique_ptr<GameButton> okButton;
    std::unique_ptr<GameButton> cancelButton;
    std::unique_ptr<GameButton> renameButton;
    std::unique_ptr<GameButton> deleteButton;
    std::unique_ptr<Vexo::ListWidget> list;
    std::unique_ptr<Vexo::ScrollbarWidget> scrollbar;
    DialogParts parts;
    int selectedProfile = -1; // follows the list's selection: line - 1
};

} // namespace IronBarrage
