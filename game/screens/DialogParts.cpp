/*
 * Helpers for the game's dialogs. One gives a Dialog the game's fonts, palette and margins; one
 * centres a pair of buttons. DialogParts holds a list of widgets it does not own and mirrors it
 * into the dialog's manager: it adds them, removes them, and stacks them directly above the dialog
 * in list order.
 */
#include "game/screens/DialogParts.h"

#include "framework/text/ImageFont.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/screens/GameButton.h"

namespace IronBarrage
{

void ApplyGameDialogLook(Vexo::Dialog& dialog, GameApp* app, const Vexo::Color& headerColor,
                         const Vexo::Color& bodyColor)
{
    // Without an app, the dialog keeps the fonts it already had.
    if (app)
    {
        dialog.SetButtonsFont(app->GetFont(FONT_NORMAL));
        dialog.SetBodyFont(app->GetFont(FONT_NORMAL));
        dialog.SetTitleFont(app->GetFont(FONT_RUBBERSTAMP_LET20));
    }
    dialog.SetPaletteEntry(Vexo::Dialog::kHeaderColor, headerColor);
    dialog.SetPaletteEntry(Vexo::Dialog::kBodyColor, bodyColor);
    dialog.SetPaletteEntry(Vexo::Dialog::kButtonColor, Vexo::Color(0, 0, 0));
    dialog.contentMargins = Vexo::Insets{25, 25, 25, 25};
}

void PlaceButtonPair(GameButton* left, GameButton* right, int x, int cw, int y)
{
    // For example, x 100 and cw 400 put the centre at 300: left at 175 to 295, right at 305 to
    // 425, with a 10-pixel gap between them.
    left->Resize(x + cw / 2 - 125, y, 120, 30);
    right->Resize(x + cw / 2 + 5, y, 120, 30);
}

void DialogParts::AddTo(Vexo::WidgetManager* manager) const
{
    if (!manager)
        return;
    for (Vexo::Widget* part : parts)
        manager->AddWidget(part);
}

void DialogParts::RemoveFrom(Vexo::WidgetManager* manager) const
{
    if (!manager)
        return;
    // Parts already gone from the manager are skipped.
    for (Vexo::Widget* part : parts)
        if (manager->HasWidget(part))
            manager->RemoveWidget(part);
}

void DialogParts::PlaceAbove(Vexo::WidgetManager* manager, Vexo::Widget* dialog) const
{
    if (!manager)
        return;
    // Each part goes above the one before it, so the first sits right on the dialog and the last
    // on top. A part missing from the manager does not break the chain.
    Vexo::Widget* previous = dialog;
    for (Vexo::Widget* part : parts)
    {
        if (!manager->HasWidget(part))
            continue;
        manager->PlaceAbove(part, previous);
        previous = part;
    }
}

} // namespace IronBarrage
