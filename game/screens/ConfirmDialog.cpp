/*
 * Builds a centred yes/no dialog whose two GameButtons are separate widgets kept in step with the
 * box. DialogParts adds, removes and reorders the buttons whenever the dialog is added to, removed
 * from or reordered in its widget manager. Resize lines the buttons up along the bottom of the
 * box.
 */
#include "game/screens/ConfirmDialog.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"

namespace IronBarrage
{

// With no app the box gets no image, and an id of 0 falls back to the default id.
ConfirmDialog::ConfirmDialog(GameApp* gameApp, Vexo::ButtonListener* listener, const std::string& header,
                             const std::string& lines, int dialogWidth, int dialogHeight, int yesId, int noId)
    : Vexo::Dialog(gameApp ? gameApp->GetImage(IMAGE_DIALOG) : nullptr, nullptr, kDialogId, true, header,
                   lines, "", kNoButtons),
      app(gameApp),
      yesButton(std::make_unique<GameButton>(gameApp, listener, yesId != 0 ? yesId : kDefaultYesId)),
      noButton(std::make_unique<GameButton>(gameApp, listener, noId != 0 ? noId : kDefaultNoId)),
      parts{yesButton.get(), noButton.get()}
{
    ApplyGameDialogLook(*this, app, Vexo::Color(255, 255, 0), Vexo::Color(192, 192, 192));
    yesButton->tint = Vexo::Color(64, 192, 64);
    yesButton->label = "YES";
    noButton->tint = Vexo::Color(192, 64, 64);
    noButton->label = "NO";
    // The box is centred on (320, 240), so a 400 by 200 box goes to (120, 140).
    Resize(320 - dialogWidth / 2, 240 - dialogHeight / 2, dialogWidth, dialogHeight);
}

ConfirmDialog::~ConfirmDialog()
{
    // Leave the manager through this class, so that the buttons leave with the box.
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

void ConfirmDialog::OnAdded(Vexo::WidgetManager* newManager)
{
    Vexo::Dialog::OnAdded(newManager);
    parts.AddTo(newManager);
}

void ConfirmDialog::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Dialog::OnRemoved(oldManager);
    // The buttons leave the same manager the box left.
    parts.RemoveFrom(oldManager);
}

void ConfirmDialog::OnReordered()
{
    Vexo::Dialog::OnReordered();
    // This keeps both buttons drawn above the box after any reordering.
    parts.PlaceAbove(manager, this);
}

void ConfirmDialog::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Vexo::Dialog::Resize(newX, newY, newWidth, newHeight);
    const int cw = width - insets.left - insets.right;
    // The pair sits 55 pixels above the bottom edge and is spread over the width inside the
    // insets.
    PlaceButtonPair(yesButton.get(), noButton.get(), x, cw, y + height - 55);
}

} // namespace IronBarrage
