#pragma once

// "OPTIONS" (dialog id 7): the sound-effects, music and detail sliders, the full-screen,
// hardware-acceleration, custom-cursor and hint check boxes, and DONE, HELP and CREDITS. Opened
// from the main menu and from the battle's pause menu.
//
// Volumes, the particle level, the cursors and the hints change at once (the application
// stores them at exit); the display mode changes only on DONE. HELP and CREDITS leave the
// dialog open behind their screen, which makes it again when it closes so that it lies in
// front of the main menu.
//
// This build has no online update service, so the dialog has neither the UPDATE button nor the
// "Auto Updates" box.

#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetCallbacks.h"
#include "game/screens/DialogParts.h"
#include "game/screens/GameButton.h"

#include <memory>

namespace IronBarrage
{

class GameApp;

class OptionsDialog : public Vexo::Dialog, public Vexo::SliderCallback, public Vexo::CheckboxCallback
{
public:
    static constexpr int kDialogId = 7;

    // Button ids
    static constexpr int kDoneId = 8;
    static constexpr int kHelpId = 11;
    static constexpr int kCreditsId = 12;
    // Answers of the acceleration questions: 33 the box ends checked, 34 unchecked.
    static constexpr int kAccelerationOnId = 33;
    static constexpr int kAccelerationOffId = 34;

    // Slider ids
    static constexpr int kMusicId = 13;
    static constexpr int kEffectsId = 14;
    static constexpr int kDetailId = 15;

    // Check box ids
    static constexpr int kFullScreenId = 16;
    static constexpr int kAccelerationId = 17;
    static constexpr int kCursorsId = 18;
    static constexpr int kHintsId = 19;

    static constexpr int kWidth = 360;
    static constexpr int kHeight = 410;

    // Every control starts from the application's current settings and the current player's
    // hint choice.
    explicit OptionsDialog(GameApp* gameApp);
    ~OptionsDialog() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    using Vexo::Dialog::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Draw(Vexo::Graphics* g) override;

    // "buttonup" for the press as well as for the click.
    using Vexo::Dialog::OnButtonPress;
    void OnButtonPress(int buttonId) override;
    void OnButtonClick(int buttonId) override;
    void OnSliderMoved(int sliderId, double value) override;
    void OnCheckboxToggled(int checkboxId, bool checked) override;

    // The line shown under the controls while a slider is dragged; "" when none is.
    std::string DragReadout() const;

    Vexo::Slider* GetSlider(int sliderId) const;
    Vexo::Checkbox* GetCheckbox(int checkboxId) const;
    GameButton* GetButton(int buttonId) const;

    GameApp* app; // not owned

private:
    void AccelerationToggled(bool checked);

    std::unique_ptr<Vexo::Slider> effectsSlider;
    std::unique_ptr<Vexo::Slider> musicSlider;
    std::unique_ptr<Vexo::Slider> detailSlider;
    std::unique_ptr<Vexo::Checkbox> fullScreenBox;
    std::unique_ptr<Vexo::Checkbox> accelerationBox;
    std::unique_ptr<Vexo::Checkbox> cursorsBox;
    std::unique_ptr<Vexo::Checkbox> hintsBox;
    std::unique_ptr<GameButton> doneButton;
    std::unique_ptr<GameButton> helpButton;
    std::unique_ptr<GameButton> creditsButton;
    DialogParts parts;
};

} // namespace IronBarrage
