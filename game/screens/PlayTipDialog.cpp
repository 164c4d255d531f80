/*
 * Shows one tip with an OK button and a hints box that DialogParts keeps with the dialog. The
 * box's label is drawn by Draw rather than by the box. The box flips the current player's
 * hints-off bit. OK sets answer 1 and closes through the application, after which OnRemoved gives
 * focus back to the battle captured at construction.
 */
#include "game/screens/PlayTipDialog.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"

namespace IronBarrage
{

namespace
{

// In the order of PlayTip.
constexpr const char* kTipTexts[kPlayTipCount] = {
    "You can auto-fire by holding down the left mouse button. Don't worry, you can't run out of ammo!",
    "Press the right mouse button to detonate nukes! You can see how many you have by the red icons in the "
    "upper-left corner of the screen.",
    "Don't shoot the white helicopters! They are your allies and will supply you with important powerups!",
    "Collect all four Megalaser parts to activate this amazingly destructive weapon!",
};

} // namespace

const char* PlayTipDialog::TipText(int tip)
{
    // For example, -1 or kPlayTipCount both give "".
    return tip >= 0 && tip < kPlayTipCount ? kTipTexts[tip] : "";
}

// The battle is captured once, here; the parts member is built last, after both controls exist.
PlayTipDialog::PlayTipDialog(GameApp* gameApp, const std::string& text)
    : Vexo::Dialog(gameApp ? gameApp->GetImage(IMAGE_DIALOG) : nullptr, nullptr, kDialogId, true, "PLAY TIP",
                   text, "", kNoButtons),
      app(gameApp), battle(gameApp ? gameApp->battle.Widget() : nullptr),
      disableBox(std::make_unique<Vexo::Checkbox>(gameApp ? gameApp->GetImage(IMAGE_UNCHECKED) : nullptr,
                                                  gameApp ? gameApp->GetImage(IMAGE_CHECKED) : nullptr,
                                                  kDisableHintsId, this)),
      okButton(std::make_unique<GameButton>(gameApp, this, kOkId)), parts{okButton.get(), disableBox.get()}
{
    if (app)
    {
        SetTitleFont(app->GetFont(FONT_RUBBERSTAMP_LET20));
        SetBodyFont(app->GetFont(FONT_NORMAL));
    }
    // This grey is used both for the tip text and for the "Disable all hints" label in Draw.
    SetPaletteEntry(kBodyColor, Vexo::Color(192, 192, 192));
    contentMargins = Vexo::Insets{30, 30, 30, 30};
    okButton->tint = Vexo::Color(64, 192, 64);
    okButton->label = "OK";
    // The tip is centred on a 640x480 screen: 140 + 360/2 = 320 and 100 + 280/2 = 240.
    Resize(140, 100, 360, 280);
}

PlayTipDialog::~PlayTipDialog()
{
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

void PlayTipDialog::OnAdded(Vexo::WidgetManager* newManager)
{
    Vexo::Dialog::OnAdded(newManager);
    parts.AddTo(newManager);
}

void PlayTipDialog::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Dialog::OnRemoved(oldManager);
    parts.RemoveFrom(oldManager);
    // Only a battle that is still the game's battle and still shown gets the keys back.
    if (oldManager && battle && app && app->battle.Widget() == battle && oldManager->HasWidget(battle))
        oldManager->SetFocus(battle);
}

void PlayTipDialog::OnReordered()
{
    Vexo::Dialog::OnReordered();
    parts.PlaceAbove(manager, this);
}

void PlayTipDialog::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Vexo::Dialog::Resize(newX, newY, newWidth, newHeight);
    // OK is 120 wide, centred and 60 above the bottom, which at 360x280 puts it at x + 120, y +
    // 220. The 30x30 box sits 40 in and 100 above the bottom.
    okButton->Resize(x + width / 2 - 60, y + height - 60, 120, 30);
    disableBox->Resize(x + 40, y + height - 100, 30, 30);
}

void PlayTipDialog::Draw(Vexo::Graphics* g)
{
    Vexo::Dialog::Draw(g);
    g->SetFont(GetBodyFont());
    g->SetColor(GetPaletteEntry(kBodyColor));
    // The label's place comes from the dialog's own size, separately from the box's Resize, so
    // moving one means moving the other.
    DrawColouredText(g, "Disable all hints", 75, height - 80, 0, Vexo::kJustifyLeft, true);
}

void PlayTipDialog::OnButtonPress(int)
{
    if (app)
        app->PlayEffect(SOUND_BUTTONUP, 0);
}

void PlayTipDialog::OnButtonClick(int buttonId)
{
    // Only OK acts here; the box reports through OnCheckboxToggled.
    if (buttonId != kOkId || !app)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    // answer is set before CloseDialog so it is already in place when the dialog leaves.
    answer = 1;
    app->CloseDialog(this);
}

void PlayTipDialog::OnCheckboxToggled(int, bool checked)
{
    if (!app)
        return;
    // The sound follows the new state: "buttondown" when checked and "buttonup" when cleared.
    app->PlayEffect(checked ? SOUND_BUTTONDOWN : SOUND_BUTTONUP, 0);
    if (PlayerProfile* profile = app->CurrentProfile())
        profile->flags ^= kProfileHintsOff;
}

} // namespace IronBarrage
