/*
 * Shows the options box: three sliders, four check boxes and three buttons, all carried into and
 * out of the widget manager by DialogParts. Moving a slider takes effect at once through GameApp.
 * The full-screen and acceleration boxes only record a choice, which DONE applies through
 * SetDisplayMode after closing the box. Toggling acceleration consults the display's hardware test
 * and may open a ConfirmDialog with this box as listener; its answers return to OnButtonClick as
 * kAccelerationOffId or kAccelerationOnId and set the box. The cursor and hint boxes act at once.
 */
#include "game/screens/OptionsDialog.h"

#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/CursorKind.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/MessageDialog.h"

#include <algorithm>
#include <string>

namespace IronBarrage
{

namespace
{

// With sliders width - 160 wide starting 120 in, each slider ends 40 pixels short of the right
// edge.
constexpr int kSliderLeft = 120; // sliders are w - 160 wide from here
constexpr int kBoxLeft = 40;     // check boxes, 30 x 30
constexpr int kBoxSize = 30;

// Fixed captions drawn by Draw; the check box captions start at 80, right of the 30-pixel boxes
// placed at 40.
struct Label
{
    const char* text;
    int x;
    int y;
};

constexpr Label kLabels[] = {
    {"Sound FX", 40, 75},
    {"Music", 40, 105},
    {"Detail", 40, 135},
    {"Full Screen Mode", 80, 175},
    {"Hardware Acceleration", 80, 205},
    {"Use Custom Cursors", 80, 235},
    {"Enable Hints", 80, 265},
};

// What the display's hardware test said about this computer. Without a test result
// acceleration is neither available nor recommended.
struct AccelerationSupport
{
    bool available = false;   // tested, and nothing failed
    bool recommended = false; // tested, nothing failed and nothing to warn about
};

AccelerationSupport JudgeAcceleration(GameApp* app)
{
    AccelerationSupport support;
    Vexo::DDInterface* display = app ? app->GetDisplay() : nullptr;
    // A null app, a missing display or an untested one leaves both flags false: enabling is then
    // refused, and disabling asks nothing.
    if (!display || !display->Is3DTested())
        return support;
    const Vexo::HardwareTestResult& result = display->GetTestResult();
    support.available = result.failureReason.empty();
    support.recommended = result.Passed();
    return support;
}

std::unique_ptr<Vexo::Slider> MakeSlider(GameApp* app, int id, Vexo::SliderCallback* listener, double value)
{
    auto slider =
        std::make_unique<Vexo::Slider>(app ? app->GetImage(IMAGE_SLIDERTRACK) : nullptr,
                                       app ? app->GetImage(IMAGE_SLIDERTHUMB) : nullptr, id, listener);
    // Stored levels outside 0 to 1 are clamped, so a slider never starts past its ends.
    slider->SetValue(std::clamp(value, 0.0, 1.0));
    return slider;
}

std::unique_ptr<Vexo::Checkbox> MakeCheckbox(GameApp* app, int id, Vexo::CheckboxCallback* listener,
                                             bool checked)
{
    auto box = std::make_unique<Vexo::Checkbox>(app ? app->GetImage(IMAGE_UNCHECKED) : nullptr,
                                                app ? app->GetImage(IMAGE_CHECKED) : nullptr, id, listener);
    box->SetCheckState(checked, false);
    return box;
}

std::unique_ptr<GameButton> MakeButton(GameApp* app, Vexo::ButtonListener* listener, int id,
                                       const char* label)
{
    auto button = std::make_unique<GameButton>(app, listener, id);
    button->tint = Vexo::Color(64, 192, 64);
    button->label = label;
    return button;
}

// Truncates rather than rounds: 0.999 gives 99 and 0.5 gives 50.
int Percent(double value)
{
    return int(value * 100.0);
}

} // namespace

// With a null gameApp every control is still built, with null images, zero levels and only the
// hints box checked.
OptionsDialog::OptionsDialog(GameApp* gameApp)
    : Vexo::Dialog(gameApp ? gameApp->GetImage(IMAGE_DIALOG) : nullptr, nullptr, kDialogId, true, "OPTIONS",
                   "", "", kNoButtons),
      app(gameApp)
{
    ApplyGameDialogLook(*this, app, Vexo::Color(255, 255, 0), Vexo::Color(192, 192, 192));
    contentMargins = Vexo::Insets{20, 20, 20, 20};

    doneButton = MakeButton(app, this, kDoneId, "DONE");
    helpButton = MakeButton(app, this, kHelpId, "HELP");
    creditsButton = MakeButton(app, this, kCreditsId, "CREDITS");

    effectsSlider = MakeSlider(app, kEffectsId, this, app ? app->GetEffectsLevel() : 0.0);
    musicSlider = MakeSlider(app, kMusicId, this, app ? app->GetMusicLevel() : 0.0);
    detailSlider = MakeSlider(app, kDetailId, this, app ? app->particleLevel : 0.0);

    const PlayerProfile* profile = app ? app->CurrentProfile() : nullptr;
    fullScreenBox = MakeCheckbox(app, kFullScreenId, this, app && !app->windowedWanted);
    accelerationBox = MakeCheckbox(app, kAccelerationId, this, app && app->IsAccelerated());
    cursorsBox = MakeCheckbox(app, kCursorsId, this, app && app->customCursorsEnabled);
    // Hints are checked when there is no profile or when its kProfileHintsOff flag is clear.
    hintsBox = MakeCheckbox(app, kHintsId, this, !profile || !(profile->flags & kProfileHintsOff));

    // Every control goes into parts, so each one enters, leaves and is reordered with the dialog.
    for (Vexo::Widget* part :
         {static_cast<Vexo::Widget*>(effectsSlider.get()), static_cast<Vexo::Widget*>(musicSlider.get()),
          static_cast<Vexo::Widget*>(detailSlider.get()), static_cast<Vexo::Widget*>(fullScreenBox.get()),
          static_cast<Vexo::Widget*>(accelerationBox.get()), static_cast<Vexo::Widget*>(cursorsBox.get()),
          static_cast<Vexo::Widget*>(hintsBox.get()), static_cast<Vexo::Widget*>(helpButton.get()),
          static_cast<Vexo::Widget*>(creditsButton.get()), static_cast<Vexo::Widget*>(doneButton.get())})
        parts.Add(part);

    // The box is centred vertically on 240, its top at 240 - kHeight / 2.
    Resize(140, 240 - kHeight / 2, kWidth, kHeight);
}

OptionsDialog::~OptionsDialog()
{
    // Leave the manager through this class, so that the controls leave with the dialog.
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

void OptionsDialog::OnAdded(Vexo::WidgetManager* newManager)
{
    Vexo::Dialog::OnAdded(newManager);
    parts.AddTo(newManager);
}

void OptionsDialog::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Dialog::OnRemoved(oldManager);
    parts.RemoveFrom(oldManager);
}

void OptionsDialog::OnReordered()
{
    Vexo::Dialog::OnReordered();
    parts.PlaceAbove(manager, this);
}

// Sliders are stacked 30 pixels apart from y + 55 and boxes from y + 155. For width 360, HELP and
// CREDITS are each 130 wide, at x + 40 and x + 190; both rows, DONE included at 280 wide, end at x
// + width - 40.
void OptionsDialog::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Vexo::Dialog::Resize(newX, newY, newWidth, newHeight);
    const int sliderWidth = width - 160;
    effectsSlider->Resize(x + kSliderLeft, y + 55, sliderWidth, 30);
    musicSlider->Resize(x + kSliderLeft, y + 85, sliderWidth, 30);
    detailSlider->Resize(x + kSliderLeft, y + 115, sliderWidth, 30);

    fullScreenBox->Resize(x + kBoxLeft, y + 155, kBoxSize, kBoxSize);
    accelerationBox->Resize(x + kBoxLeft, y + 185, kBoxSize, kBoxSize);
    cursorsBox->Resize(x + kBoxLeft, y + 215, kBoxSize, kBoxSize);
    hintsBox->Resize(x + kBoxLeft, y + 245, kBoxSize, kBoxSize);

    const int halfWidth = width / 2 - 50;
    helpButton->Resize(x + 40, y + height - 120, halfWidth, 30);
    creditsButton->Resize(x + width / 2 + 10, y + height - 120, halfWidth, 30);
    doneButton->Resize(x + 40, y + height - 85, width - 80, 30);
}

// Only the first slider being dragged is reported, in the order effects, music, detail; with none
// it is empty. For example, detail at 0 reads "Particles: 0% / Background: OFF", and any higher
// value reads ON.
std::string OptionsDialog::DragReadout() const
{
    if (effectsSlider->dragging)
        return "Sound Effects Volume: " + std::to_string(Percent(effectsSlider->GetValue())) + "%";
    if (musicSlider->dragging)
        return "Music Volume: " + std::to_string(Percent(musicSlider->GetValue())) + "%";
    if (detailSlider->dragging)
    {
        const double value = detailSlider->GetValue();
        return "Particles: " + std::to_string(Percent(value)) + "%" +
               " / Background: " + (value == 0.0 ? "OFF" : "ON");
    }
    return std::string();
}

void OptionsDialog::Draw(Vexo::Graphics* g)
{
    Vexo::Dialog::Draw(g);
    g->SetFont(GetBodyFont());
    g->SetColor(GetPaletteEntry(kBodyColor));
    for (const Label& label : kLabels)
        DrawColouredText(g, label.text, label.x, label.y, 0, Vexo::kJustifyLeft, true);
    const std::string readout = DragReadout();
    // The readout appears 30 pixels above the bottom, and only while a thumb is held.
    if (!readout.empty())
        DrawColouredText(g, readout, 40, height - 30, 0, Vexo::kJustifyLeft, true);
}

// An unknown id gives nullptr, the same as GetCheckbox and GetButton below.
Vexo::Slider* OptionsDialog::GetSlider(int sliderId) const
{
    switch (sliderId)
    {
    case kEffectsId:
        return effectsSlider.get();
    case kMusicId:
        return musicSlider.get();
    case kDetailId:
        return detailSlider.get();
    default:
        return nullptr;
    }
}

Vexo::Checkbox* OptionsDialog::GetCheckbox(int checkboxId) const
{
    switch (checkboxId)
    {
    case kFullScreenId:
        return fullScreenBox.get();
    case kAccelerationId:
        return accelerationBox.get();
    case kCursorsId:
        return cursorsBox.get();
    case kHintsId:
        return hintsBox.get();
    default:
        return nullptr;
    }
}

GameButton* OptionsDialog::GetButton(int buttonId) const
{
    switch (buttonId)
    {
    case kDoneId:
        return doneButton.get();
    case kHelpId:
        return helpButton.get();
    case kCreditsId:
        return creditsButton.get();
    default:
        return nullptr;
    }
}

// [SECTION] Buttons

void OptionsDialog::OnButtonPress(int)
{
    if (app)
        app->PlayEffect(SOUND_BUTTONUP, 0);
}

void OptionsDialog::OnButtonClick(int buttonId)
{
    if (!app)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    switch (buttonId)
    {
    case kDoneId:
    {
        const bool windowed = !fullScreenBox->GetCheckState();
        const bool accelerated = accelerationBox->GetCheckState();
        // Closing only hands the dialog to the deferred deletion: its boxes are still readable.
        app->CloseDialog(this);
        // The display mode is set from both boxes at once, so toggling them changes nothing until
        // DONE.
        app->SetDisplayMode(windowed, accelerated);
        break;
    }
    case kHelpId:
        // The dialog stays open behind the how-to-play screen, which makes it again when it
        // closes. When the screen cannot be shown, nothing changes here.
        app->ShowHowToPlay(nullptr);
        break;
    case kCreditsId:
        app->ShowCredits();
        break;
    // These ids come from the acceleration ConfirmDialog, which has this box as listener; the box
    // takes the answer and the confirmation is closed.
    case kAccelerationOnId:
    case kAccelerationOffId:
        accelerationBox->SetCheckState(buttonId == kAccelerationOnId, false);
        app->CloseDialog(ConfirmDialog::kDialogId);
        break;
    default:
        break;
    }
}

// [SECTION] Sliders and check boxes

void OptionsDialog::OnSliderMoved(int sliderId, double value)
{
    if (!app)
        return;
    // Out-of-range values are clamped before they reach the app's levels.
    value = std::clamp(value, 0.0, 1.0);
    switch (sliderId)
    {
    case kMusicId:
        app->SetMusicLevel(value);
        break;
    case kEffectsId:
        app->SetEffectsLevel(value);
        // A sample of the new level once the thumb is let go.
        if (!effectsSlider->dragging && !dragging)
            app->PlayEffect(SOUND_BIGEXPLODE, 0);
        break;
    case kDetailId:
        app->particleLevel = value; // also decides whether the far background layers are drawn
        break;
    default:
        break;
    }
    // Redraws the box so the drag readout follows the thumb.
    MarkDirty();
}

void OptionsDialog::OnCheckboxToggled(int checkboxId, bool checked)
{
    if (!app)
        return;
    app->PlayEffect(checked ? SOUND_BUTTONDOWN : SOUND_BUTTONUP, 0);
    switch (checkboxId)
    {
    case kFullScreenId:
        // A forced full screen cannot be left: the unchecking is undone and a notice says why.
        if (!checked && app->forceFullScreen)
        {
            app->RegisterDialog(
                MessageDialog::kDialogId,
                new MessageDialog(app, 400, 240, "INVALID MODE",
                                  "Windowed mode is only available if your desktop is running in "
                                  "either 16 bit or 32 bit color mode, which it is not."));
            fullScreenBox->SetCheckState(true, false);
        }
        // Otherwise the mode changes on DONE.
        break;
    case kAccelerationId:
        AccelerationToggled(checked);
        break;
    case kCursorsId:
        app->SetPictureCursors(checked);
        // After the switch the pointer cursor's picture is set again from IMAGE_CURSOR_POINTER.
        app->SetCursorPicture(Vexo::CURSOR_POINTER, app->GetImage(IMAGE_CURSOR_POINTER));
        break;
    case kHintsId:
        // The flag is flipped rather than set from checked; without a current profile nothing is
        // flipped, but the counters below still reset.
        if (PlayerProfile* profile = app->CurrentProfile())
            profile->flags ^= kProfileHintsOff;
        // Every tip may show again in this game.
        app->shownHints = 0;
        // With a battle, its single-shot click counter and its shots since the left button
        // went down start again from 0.
        if (app->battle)
        {
            app->battle->singleShotClicks = 0;
            app->battle->tank.shotsSinceDown = 0;
        }
        break;
    default:
        break;
    }
}

// Unchecking asks for confirmation only when acceleration is recommended, and otherwise stays
// unchecked. Checking is undone with a notice when the hardware test failed or is missing; it
// raises a warning when acceleration is available but not recommended, and passes silently when it
// is recommended.
void OptionsDialog::AccelerationToggled(bool checked)
{
    const AccelerationSupport support = JudgeAcceleration(app);
    if (!checked)
    {
        if (support.recommended)
            app->RegisterDialog(
                ConfirmDialog::kDialogId,
                new ConfirmDialog(app, this, "DISABLE ACCELERATION",
                                  "Disabling Hardware Acceleration is not recommended and may "
                                  "decrease performance.\n\nDisable it anyway?",
                                  420, 230, kAccelerationOffId, kAccelerationOnId));
        return;
    }
    if (!support.available)
    {
        app->RegisterDialog(
            MessageDialog::kDialogId,
            new MessageDialog(app, 350, 260, "NOT SUPPORTED",
                              "Hardware acceleration cannot be enabled on this computer.\n\nYour "
                              "video card does not meet the minimum requirements for this game."));
        accelerationBox->SetCheckState(false, false);
        return;
    }
    if (!support.recommended)
        app->RegisterDialog(ConfirmDialog::kDialogId,
                            new ConfirmDialog(app, this, "WARNING",
                                              "Your video card may not fully support this feature.  If you "
                                              "experience slower performance, please disable Hardware "
                                              "Acceleration.\n\nAre you sure you want to enable hardware "
                                              "acceleration?",
                                              400, 300, 0, 0));
}

} // namespace IronBarrage
