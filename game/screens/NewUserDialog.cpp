/*
 * Builds the box for naming a new profile or renaming one: the constructor makes OK, Cancel and
 * the name field, and DialogParts carries them into and out of the widget manager with the dialog.
 * OK and Enter in the field both lead to Submit. Submit trims outer blanks and refuses an empty or
 * duplicate name with a notice whose closing hands the focus back to the field. Otherwise it
 * renames or adds the profile and closes the box. While firstProfile is set, Cancel is neither
 * shown nor honoured, so a first profile must be named.
 */
#include "game/screens/NewUserDialog.h"

#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/screens/MessageDialog.h"
#include "game/screens/UserSelectDialog.h"

namespace IronBarrage
{

namespace
{

// Only the space character is trimmed, and a text of blanks alone becomes empty; for example "
// Ann " gives first 2 and last 4, so substr(2, 3) is "Ann".
std::string TrimBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

// firstProfile is fixed once, from whether any profile existed at construction; a null gameApp
// counts as a first profile.
NewUserDialog::NewUserDialog(GameApp* gameApp, bool rename, int index)
    : Vexo::Dialog(gameApp ? gameApp->GetImage(IMAGE_DIALOG) : nullptr, nullptr, kDialogId, true,
                   rename ? "RENAME USER" : "NEW USER", "Please enter your name.", "", kNoButtons),
      app(gameApp), okButton(std::make_unique<GameButton>(gameApp, this, kOkId)),
      cancelButton(std::make_unique<GameButton>(gameApp, this, kCancelId)),
      nameField(std::make_unique<Vexo::EditWidget>(kNameFieldId, this)), renaming(rename),
      profileIndex(index), firstProfile(!gameApp || gameApp->profiles.empty())
{
    ApplyGameDialogLook(*this, app, Vexo::Color(255, 255, 0), Vexo::Color(192, 192, 192));
    okButton->tint = Vexo::Color(64, 192, 64);
    okButton->label = "OK";
    cancelButton->tint = Vexo::Color(192, 64, 64);
    cancelButton->label = "Cancel";

    if (app)
    {
        nameField->SetFont(app->GetFont(FONT_NORMAL));
        // A second limit, kMaxNamePixels measured with FONT_RUBBERSTAMP_LET20, is added besides
        // the character cap set below.
        nameField->AddWidthLimit(app->GetFont(FONT_RUBBERSTAMP_LET20), kMaxNamePixels);
    }
    nameField->SetMaxChars(kMaxNameChars);
    const Vexo::Color fieldColors[] = {Vexo::Color(0, 0, 0), Vexo::Color(128, 128, 128),
                                       Vexo::Color(255, 255, 255), Vexo::Color(255, 128, 0),
                                       Vexo::Color(0, 0, 0)};
    for (int i = 0; i < 5; ++i)
        nameField->SetPaletteEntry(i, fieldColors[i]);
    // The field starts with the old name only for a rename whose index is in range; in every other
    // case it starts empty.
    if (renaming && app && profileIndex >= 0 && profileIndex < int(app->profiles.size()))
        nameField->SetText(app->profiles[size_t(profileIndex)].name, true);

    parts.Add(okButton.get());
    // Cancel only joins the parts when a profile already exists, so on a first profile it never
    // enters the manager.
    if (!firstProfile)
        parts.Add(cancelButton.get());
    parts.Add(nameField.get());
    Resize(155, 145, 330, 190);
}

NewUserDialog::~NewUserDialog()
{
    // Removing itself through the manager here lets OnRemoved take the parts out while the member
    // widgets still exist.
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

void NewUserDialog::OnAdded(Vexo::WidgetManager* newManager)
{
    Vexo::Dialog::OnAdded(newManager);
    parts.AddTo(newManager);
    // The name field takes the keyboard focus as soon as the box appears, so typing goes straight
    // into it.
    if (newManager)
        newManager->SetFocus(nameField.get());
}

void NewUserDialog::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Dialog::OnRemoved(oldManager);
    parts.RemoveFrom(oldManager);
}

void NewUserDialog::OnReordered()
{
    Vexo::Dialog::OnReordered();
    parts.PlaceAbove(manager, this);
}

void NewUserDialog::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Vexo::Dialog::Resize(newX, newY, newWidth, newHeight);
    const int cw = width - insets.left - insets.right;
    // Alone, OK is 120 wide and centred on half the content width; with cw 300 it spans x + 90 to
    // x + 210.
    if (firstProfile)
        okButton->Resize(x + cw / 2 - 60, y + height - 55, 120, 30);
    else
        PlaceButtonPair(okButton.get(), cancelButton.get(), x, cw, y + height - 55);
    // The field sits 40 pixels above the button row and is 80 narrower than the content width.
    nameField->Resize(x + insets.left + 40, y + height - 95, cw - 80, 30);
}

void NewUserDialog::OnButtonPress(int)
{
    if (app)
        app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void NewUserDialog::OnButtonClick(int buttonId)
{
    if (!app)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    // A Cancel click is ignored for a first profile, even though the button is not placed.
    if (buttonId == kOkId)
        Submit();
    else if (buttonId == kCancelId && !firstProfile)
        app->CloseDialog(kDialogId);
}

void NewUserDialog::OnTextEntered(int, const std::string&)
{
    Submit();
}

// Only ASCII letters, digits and spaces reach the field, so a saved name holds nothing else.
bool NewUserDialog::AcceptsChar(int, char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ';
}

void NewUserDialog::Refuse(const std::string& header, const std::string& text)
{
    auto* notice = new MessageDialog(app, 320, 200, header, text);
    // The notice may outlive this box (a shutdown closes both): the focus only comes back to a
    // box that is still the open name box.
    notice->onClosed = [gameApp = app, self = this]()
    {
        if (gameApp->FindDialog(kDialogId) == self && self->manager)
            self->manager->SetFocus(self->nameField.get());
    };
    app->RegisterDialog(MessageDialog::kDialogId, notice);
}

bool NewUserDialog::Submit()
{
    if (!app)
        return false;
    const std::string name = TrimBlanks(nameField->GetText());
    if (name.empty())
    {
        Refuse("INVALID NAME", "You must enter a name in order to continue.");
        return false;
    }
    // The renamed profile's own index is passed to FindProfile to be skipped, so keeping one's own
    // name is not a duplicate.
    const bool renameValid = renaming && profileIndex >= 0 && profileIndex < int(app->profiles.size());
    if (app->FindProfile(name, renameValid ? profileIndex : -1) >= 0)
    {
        Refuse("DUPLICATE NAME", "This name already exists. Please enter a unique name.");
        return false;
    }
    // A rename with an out-of-range index changes nothing, yet the box still closes and Submit
    // returns true.
    if (renaming)
    {
        if (renameValid)
        {
            app->profiles[size_t(profileIndex)].name = name;
            app->SaveProfiles();
            // When the player selection is open, the renamed profile is selected in it again.
            if (auto* selection =
                    dynamic_cast<UserSelectDialog*>(app->FindDialog(UserSelectDialog::kDialogId)))
                selection->SelectProfile(profileIndex);
        }
    }
    else
    {
        app->AddProfile(name); // current, noted as new, saved
        // A new profile also closes the player selection beneath the box.
        app->CloseDialog(UserSelectDialog::kDialogId);
    }
    app->CloseDialog(kDialogId);
    return true;
}

} // namespace IronBarrage
