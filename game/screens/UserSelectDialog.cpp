/*
 * Builds and drives the player-selection dialog. The constructor styles four buttons, a list and
 * its scrollbar, and the parts group adds and removes them with the dialog and keeps them stacked
 * above it. FillList rebuilds the list from the application's profiles under a leading new-user
 * line, so list line n stands for profile n-1, and selectedProfile keeps that offset. List clicks
 * and button clicks go through OnListClicked and OnButtonClick, which open a name dialog, open a
 * delete confirmation, or make a profile current and close. The confirmation is given this dialog,
 * and its answers come back here as kDeleteYesId or kDeleteNoId.
 */
#include "game/screens/UserSelectDialog.h"

#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/NewUserDialog.h"

namespace IronBarrage
{

namespace
{

constexpr int kScrollbarId = 0;

} // namespace

// Every lookup through gameApp is guarded, so the dialog can be built without an application. It
// is made with kNoButtons, so its buttons are only the four GameButtons made here. parts is built
// from the six widget pointers, so it must come after them in the header's member order, as it
// does.
UserSelectDialog::UserSelectDialog(GameApp* gameApp)
    : Vexo::Dialog(gameApp ? gameApp->GetImage(IMAGE_DIALOG) : nullptr, nullptr, kDialogId, true,
                   "WHO ARE YOU?", "", "", kNoButtons),
      app(gameApp), okButton(std::make_unique<GameButton>(gameApp, this, kOkId)),
      cancelButton(std::make_unique<GameButton>(gameApp, this, kCancelId)),
      renameButton(std::make_unique<GameButton>(gameApp, this, kRenameId)),
      deleteButton(std::make_unique<GameButton>(gameApp, this, kDeleteId)),
      list(std::make_unique<Vexo::ListWidget>(kListId, gameApp ? gameApp->GetFont(FONT_NORMAL) : nullptr,
                                              this)),
      scrollbar(std::make_unique<Vexo::ScrollbarWidget>(kScrollbarId, list.get())), parts{okButton.get(),
                                                                                          cancelButton.get(),
                                                                                          renameButton.get(),
                                                                                          deleteButton.get(),
                                                                                          list.get(),
                                                                                          scrollbar.get()}
{
    ApplyGameDialogLook(*this, app, Vexo::Color(255, 255, 0), Vexo::Color(128, 192, 0));
    okButton->tint = Vexo::Color(64, 192, 64);
    okButton->label = "OK";
    cancelButton->tint = Vexo::Color(192, 64, 64);
    cancelButton->label = "CANCEL";
    renameButton->tint = Vexo::Color(64, 128, 255);
    renameButton->label = "RENAME";
    deleteButton->tint = Vexo::Color(64, 128, 255);
    deleteButton->label = "DELETE";

    // The loop below sets palette entries 0 to 5 in order, so its count must match this array's
    // length.
    const Vexo::Color listColors[] = {Vexo::Color(0, 0, 0),       Vexo::Color(128, 128, 128),
                                      Vexo::Color(255, 255, 255), Vexo::Color(255, 255, 0),
                                      Vexo::Color(255, 128, 0),   Vexo::Color(0, 0, 0)};
    for (int i = 0; i < 6; ++i)
        list->SetPaletteEntry(i, listColors[i]);
    // The scrollbar was already built with the list, so after this line each knows the other.
    list->scrollbar = scrollbar.get();

    // This is only a starting value, because OnAdded calls FillList, which sets selectedProfile
    // again from the list line.
    selectedProfile = app ? app->currentUser : -1;
    // Inside this constructor the virtual call reaches this class's Resize, so the list, scrollbar
    // and buttons are placed along with the frame.
    Resize(165, 40, 310, 400);
}

UserSelectDialog::~UserSelectDialog()
{
    // The dialog takes itself out of a manager that still holds it, so the manager keeps no
    // pointer to a destroyed widget.
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

void UserSelectDialog::OnAdded(Vexo::WidgetManager* newManager)
{
    Vexo::Dialog::OnAdded(newManager);
    parts.AddTo(newManager);
    // The list is refilled on each add, so it shows the profiles as they are when the dialog
    // opens.
    FillList(app ? app->currentUser : -1);
}

void UserSelectDialog::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Dialog::OnRemoved(oldManager);
    parts.RemoveFrom(oldManager);
}

void UserSelectDialog::OnReordered()
{
    Vexo::Dialog::OnReordered();
    // After the manager reorders widgets, the parts are put back above the dialog so they are not
    // hidden under its frame.
    parts.PlaceAbove(manager, this);
}

void UserSelectDialog::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Vexo::Dialog::Resize(newX, newY, newWidth, newHeight);
    // At the default 310x400 at (165, 40), the list is 250x230 at (195, 105), the scrollbar is at
    // x 426, and the button rows are at y 345 and 380.
    list->Resize(x + 30, y + 65, width - 60, height - 170);
    scrollbar->PlaceParts(x + width - 49, y + 66, 18, height - 172);
    const int cw = width - insets.left - insets.right;
    PlaceButtonPair(renameButton.get(), deleteButton.get(), x, cw, y + height - 95);
    PlaceButtonPair(okButton.get(), cancelButton.get(), x, cw, y + height - 60);
}

GameButton* UserSelectDialog::GetButton(int buttonId) const
{
    switch (buttonId)
    {
    case kOkId:
        return okButton.get();
    case kCancelId:
        return cancelButton.get();
    case kRenameId:
        return renameButton.get();
    case kDeleteId:
        return deleteButton.get();
    default:
        return nullptr;
    }
}

void UserSelectDialog::FillList(int profileIndex)
{
    list->RemoveAll();
    list->AddLine(kNewUserLine, false);
    const int count = app ? int(app->profiles.size()) : 0;
    for (int i = 0; i < count; ++i)
        list->AddLine(app->profiles[size_t(i)].name, false);
    const int line = profileIndex >= 0 && profileIndex < count ? profileIndex + 1 : 0;
    list->SetSelection(line);
    selectedProfile = line - 1;
    scrollbar->SetValue(line);
    MarkDirty();
}

void UserSelectDialog::SelectProfile(int profileIndex)
{
    FillList(profileIndex);
}

void UserSelectDialog::OpenNewUser()
{
    app->RegisterDialog(NewUserDialog::kDialogId, new NewUserDialog(app, false, -1));
}

void UserSelectDialog::MakeCurrent(int profileIndex)
{
    // An out-of-range index changes nothing. Nothing is saved here, because OK saves afterwards.
    if (profileIndex < 0 || profileIndex >= int(app->profiles.size()))
        return;
    app->currentUser = profileIndex;
}

void UserSelectDialog::OnListClicked(int, int line, int clickCount)
{
    if (!app)
        return;
    // With no profiles, every click asks for a new name, whatever line it hits.
    if (line == 0 || app->profiles.empty())
    {
        OpenNewUser();
        return;
    }
    if (line < 1 || line > int(app->profiles.size()))
        return;
    list->SetSelection(line);
    selectedProfile = line - 1;
    // A single click only moves the selection; a second click makes the profile current and closes
    // the dialog.
    if (clickCount == 2)
    {
        MakeCurrent(selectedProfile);
        app->CloseDialog(kDialogId);
    }
}

void UserSelectDialog::OnButtonPress(int)
{
    if (app)
        app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void UserSelectDialog::OnButtonClick(int buttonId)
{
    if (!app)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    // This is checked against the list of profiles as it is now, because a delete can shorten that
    // list while selectedProfile still points past its end.
    const bool profileSelected = selectedProfile >= 0 && selectedProfile < int(app->profiles.size());
    switch (buttonId)
    {
    case kOkId:
        if (!profileSelected)
        {
            OpenNewUser();
        }
        else
        {
            MakeCurrent(selectedProfile);
            app->CloseDialog(kDialogId);
        }
        // The profiles are saved on OK in both branches, even when only the name dialog was
        // opened.
        app->SaveProfiles();
        break;
    case kCancelId:
        app->CloseDialog(kDialogId);
        break;
    case kRenameId:
        if (profileSelected)
            app->RegisterDialog(NewUserDialog::kDialogId, new NewUserDialog(app, true, selectedProfile));
        break;
    case kDeleteId:
        if (profileSelected)
            app->RegisterDialog(ConfirmDialog::kDialogId,
                                new ConfirmDialog(app, this, "DELETE PROFILE",
                                                  "Are you sure you want to delete this user's profile?", 320,
                                                  190, kDeleteYesId, kDeleteNoId));
        break;
    case kDeleteYesId:
        // The confirmation is closed before the delete, because DeleteSelected may close this
        // dialog too.
        app->CloseDialog(ConfirmDialog::kDialogId);
        DeleteSelected();
        break;
    case kDeleteNoId:
        app->CloseDialog(ConfirmDialog::kDialogId);
        break;
    default:
        break;
    }
}

void UserSelectDialog::DeleteSelected()
{
    if (selectedProfile < 0 || selectedProfile >= int(app->profiles.size()))
        return;
    // The application keeps the current player the same person (the one before takes the place
    // of a deleted current profile) and saves the file at once.
    app->DeleteProfile(selectedProfile);
    // After the last profile is deleted, the dialog asks for a new player and closes itself.
    // Otherwise the list is refilled with the application's current user selected, not the deleted
    // line.
    if (app->profiles.empty())
    {
        OpenNewUser();
        app->CloseDialog(kDialogId);
        return;
    }
    FillList(app->currentUser);
}

} // namespace IronBarrage
