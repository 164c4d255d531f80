/*
 * Builds the notice box on the framework Dialog with no framework buttons and adds its own
 * GameButton for OK. DialogParts keeps that button in the dialog's widget manager and stacked
 * above the dialog through OnAdded, OnRemoved and OnReordered. Resize lays the button out relative
 * to the dialog each time it moves. A click on OK records the answer, closes this dialog and then
 * runs onClosed.
 */
#include "game/screens/MessageDialog.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"

namespace IronBarrage
{

MessageDialog::MessageDialog(GameApp* gameApp, int dialogWidth, int dialogHeight, const std::string& header,
                             const std::string& lines)
    : Vexo::Dialog(gameApp ? gameApp->GetImage(IMAGE_DIALOG) : nullptr, nullptr, kDialogId, true, header,
                   lines, "", kNoButtons),
      app(gameApp), okButton(std::make_unique<GameButton>(gameApp, this, kOkId)), parts{okButton.get()}
{
    ApplyGameDialogLook(*this, app, Vexo::Color(255, 255, 0), Vexo::Color(192, 192, 192));
    okButton->tint = Vexo::Color(64, 192, 64);
    okButton->label = "OK";
    // Centred on the 640 by 480 screen: a 280 by 210 box lands at 180, 135.
    Resize(320 - dialogWidth / 2, 240 - dialogHeight / 2, dialogWidth, dialogHeight);
}

MessageDialog::~MessageDialog()
{
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

void MessageDialog::OnAdded(Vexo::WidgetManager* newManager)
{
    Vexo::Dialog::OnAdded(newManager);
    parts.AddTo(newManager);
}

void MessageDialog::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Dialog::OnRemoved(oldManager);
    parts.RemoveFrom(oldManager);
}

void MessageDialog::OnReordered()
{
    Vexo::Dialog::OnReordered();
    parts.PlaceAbove(manager, this);
}

void MessageDialog::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Vexo::Dialog::Resize(newX, newY, newWidth, newHeight);
    const int cw = width - insets.left - insets.right;
    // A 100 by 30 button, its left edge half the content width minus 50 from the dialog's left
    // edge, 60 pixels above the bottom.
    okButton->Resize(x + cw / 2 - 50, y + height - 60, 100, 30);
}

void MessageDialog::OnButtonPress(int buttonId)
{
    if (buttonId == kOkId && app)
        app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void MessageDialog::OnButtonClick(int buttonId)
{
    if (buttonId != kOkId)
        return;
    if (app)
        app->PlayEffect(SOUND_BUTTONUP, 0);
    // Sets the answer to 1 to record that OK was chosen.
    answer = 1;
    // Only this box: a newer notice under the same id stays open. The box itself is deleted
    // after the current step, so the rest of this call is safe.
    std::function<void()> afterClose = std::move(onClosed);
    if (Vexo::gVexoApp)
        Vexo::gVexoApp->CloseDialog(this);
    if (afterClose)
        afterClose();
}

} // namespace IronBarrage
