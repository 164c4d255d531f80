// The options dialog opened from the main menu: its layout and starting values, the sliders
// (levels at once and in range, the sample explosion only on release, the readout while
// dragging), hardware acceleration against each outcome of the hardware test, full screen only
// on DONE and never where windowed mode is impossible, the cursors, and the hints.

#include "ScreenRig.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/display/headless/HeadlessDisplay.h"
#include "framework/platform/CursorKind.h"

#include "game/screens/ConfirmDialog.h"
#include "game/screens/MessageDialog.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/PlayTipDialog.h"

#include <gtest/gtest.h>

using namespace IronBarrage;
using ScreenTest::MenuRig;

namespace
{

// The play-tip test clicks GetButton(3) directly rather than this constant, so a change to the
// menu's order has to be made in both places.
constexpr int kOptionsOrder = 3; // the menu's hot spot for the options

// A menu rig with the single profile "Alice", so profiles[0] is the player whose flags these tests
// set and read; the optional setup is passed on to MenuRig unchanged.
struct OptionsRig : MenuRig
{
    explicit OptionsRig(const Setup& beforeInit = nullptr) : MenuRig({"Alice"}, beforeInit) {}

    // Clicks the menu's options button and returns the dialog found under kDialogId, or null if
    // none opened, which is why every caller asserts on the result first.
    OptionsDialog* OpenOptions()
    {
        Click(menu->GetButton(kOptionsOrder));
        return Open<OptionsDialog>(OptionsDialog::kDialogId);
    }

    // Presses the slider's thumb and keeps it held.
    void Hold(Vexo::Slider* slider)
    {
        // The +1 puts the press one pixel inside the thumb's left edge, so it lands on the thumb
        // rather than on the track beside it; the height is the slider's vertical middle.
        const int px = slider->x + slider->ThumbX() + 1;
        const int py = slider->y + slider->height / 2;
        // The move comes before the press so the manager already has the pointer over the slider
        // when the button goes down.
        manager->MouseMove(px, py);
        manager->MouseDown(px, py, 1);
    }
    // Moves the held thumb so that the value becomes `value` (values outside 0..1 pull the
    // mouse past the track's ends).
    void DragTo(Vexo::Slider* slider, double value)
    {
        // The thumb's left edge can only travel the track width minus the knob width; for a
        // 200-pixel slider with a 20-pixel knob, 0.5 gives a travel of 180 and a mouse x of slider
        // x + 91, and 3.0 gives slider x + 541, far past the right end.
        const int travel = slider->width - slider->knobImage->GetWidth();
        manager->MouseMove(slider->x + int(value * travel) + 1, slider->y + slider->height / 2);
    }
    void Release(Vexo::Slider* slider)
    {
        // Releasing at the last mouse x keeps the release from moving the thumb again; flushing
        // the deferred deletions afterwards lets later checks see any window that the release
        // closed.
        manager->MouseUp(manager->GetLastMouseX(), slider->y + slider->height / 2, 1);
        app.ProcessSafeDeleteList();
    }
};

// The headless display's hardware test outcome.
ScreenTest::ScreenRig::Setup Display(int videoMemoryMB, bool deviceAccelerated, bool testWanted = true)
{
    // The lambda captures by value because it runs later, when the rig sets itself up; an ASSERT
    // failing inside it only returns from the lambda.
    return [=](GameTest::TestGameApp& app)
    {
        auto* display = dynamic_cast<Vexo::HeadlessDisplay*>(&app.GetDisplayBackend());
        ASSERT_NE(display, nullptr);
        display->videoMemoryMB = videoMemoryMB;
        display->renderDeviceAccelerated = deviceAccelerated;
        // Turning the hardware test off gives the "never tested" case, in which acceleration is
        // refused however capable the display is.
        app.hardwareTestWanted = testWanted;
    };
}

TEST(OptionsDialog, OpensFromTheMenuWithTheCurrentSettings)
{
    OptionsRig rig;
    rig.app.SetEffectsLevel(0.4);
    rig.app.SetMusicLevel(0.2);
    rig.app.particleLevel = 0.75;
    // Only the hints-off flag is set, so the hints box must open unchecked while the cursors box
    // opens checked.
    rig.app.profiles[0].flags = kProfileHintsOff;
    rig.app.SetPictureCursors(true);

    OptionsDialog* options = rig.OpenOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->title, "OPTIONS");
    EXPECT_EQ(rig.manager->GetModalFloor(), options);
    // 35 above plus 410 high plus 35 below makes 480, the height of the canvases the other tests
    // draw on.
    EXPECT_EQ(options->GetBounds(), Vexo::Rect(140, 35, 360, 410)) << "centred vertically at x 140";

    EXPECT_DOUBLE_EQ(options->GetSlider(OptionsDialog::kEffectsId)->GetValue(), 0.4);
    EXPECT_DOUBLE_EQ(options->GetSlider(OptionsDialog::kMusicId)->GetValue(), 0.2);
    EXPECT_DOUBLE_EQ(options->GetSlider(OptionsDialog::kDetailId)->GetValue(), 0.75);
    EXPECT_FALSE(options->GetCheckbox(OptionsDialog::kFullScreenId)->GetCheckState()) << "windowed";
    // Compared with whatever the app reports, since the default depends on the headless display's
    // hardware test.
    EXPECT_EQ(options->GetCheckbox(OptionsDialog::kAccelerationId)->GetCheckState(), rig.app.IsAccelerated());
    EXPECT_TRUE(options->GetCheckbox(OptionsDialog::kCursorsId)->GetCheckState());
    EXPECT_FALSE(options->GetCheckbox(OptionsDialog::kHintsId)->GetCheckState())
        << "this player's hints are off";

    // Layout: sliders w - 160 wide from x + 120, boxes at x + 40, HELP and CREDITS side by side,
    // and DONE alone across w - 80.
    const struct
    {
        Vexo::Widget* widget;
        Vexo::Rect place;
    } places[] = {
        {options->GetSlider(OptionsDialog::kEffectsId), {260, 90, 200, 30}},
        {options->GetSlider(OptionsDialog::kMusicId), {260, 120, 200, 30}},
        {options->GetSlider(OptionsDialog::kDetailId), {260, 150, 200, 30}},
        {options->GetCheckbox(OptionsDialog::kFullScreenId), {180, 190, 30, 30}},
        {options->GetCheckbox(OptionsDialog::kAccelerationId), {180, 220, 30, 30}},
        {options->GetCheckbox(OptionsDialog::kCursorsId), {180, 250, 30, 30}},
        {options->GetCheckbox(OptionsDialog::kHintsId), {180, 280, 30, 30}},
        {options->GetButton(OptionsDialog::kHelpId), {180, 325, 130, 30}},
        {options->GetButton(OptionsDialog::kCreditsId), {330, 325, 130, 30}},
        {options->GetButton(OptionsDialog::kDoneId), {180, 360, 280, 30}},
    };
    // With the dialog at x 140 and 360 wide, the sliders start at 260 and are 200 wide, the boxes
    // sit at 180, and DONE is 280 wide; each control must also lie in front of the dialog in the
    // manager's order.
    for (const auto& p : places)
    {
        EXPECT_EQ(p.widget->GetBounds(), p.place);
        EXPECT_TRUE(rig.manager->IsBehind(options, p.widget)) << "the controls lie in front of the dialog";
    }

    // The press sounds "buttonup" as well as the click; DONE closes the dialog.
    rig.Steps(10); // past the cool-down of the menu's click sounds
    // The counts are read now so the checks below measure only what the DONE press and release
    // add, not the menu click that opened the dialog.
    const int ups = rig.sounds->Count(SOUND_BUTTONUP);
    const int downs = rig.sounds->Count(SOUND_BUTTONDOWN);
    GameButton* done = options->GetButton(OptionsDialog::kDoneId);
    const Vexo::Rect r = done->GetHitRect();
    rig.manager->MouseMove(r.x + 5, r.y + 5);
    rig.manager->MouseDown(r.x + 5, r.y + 5, 1);
    // The press alone already adds one buttonup, before any release.
    EXPECT_EQ(rig.sounds->Count(SOUND_BUTTONUP), ups + 1);
    rig.Steps(10);
    rig.manager->MouseUp(r.x + 5, r.y + 5, 1);
    // The dialog closes through deferred deletion, so the list is flushed before FindDialog is
    // asked.
    rig.app.ProcessSafeDeleteList();
    EXPECT_EQ(rig.sounds->Count(SOUND_BUTTONUP), ups + 2);
    // DONE never sounds buttondown, neither on press nor on release.
    EXPECT_EQ(rig.sounds->Count(SOUND_BUTTONDOWN), downs);
    EXPECT_EQ(rig.app.FindDialog(OptionsDialog::kDialogId), nullptr);
    EXPECT_EQ(rig.manager->GetModalFloor(), nullptr);
    EXPECT_TRUE(rig.manager->HasWidget(rig.menu)) << "the menu stayed";
}

TEST(OptionsDialog, SlidersSetTheirLevelsAtOnceAndStayInRange)
{
    OptionsRig rig;
    OptionsDialog* options = rig.OpenOptions();
    ASSERT_NE(options, nullptr);
    rig.Steps(20);

    // Sound effects: nothing plays while the thumb is dragged; the release plays one sample.
    Vexo::Slider* effects = options->GetSlider(OptionsDialog::kEffectsId);
    rig.Hold(effects);
    rig.DragTo(effects, 0.5);
    // The level follows the thumb during the drag, before any release.
    EXPECT_NEAR(rig.app.GetEffectsLevel(), 0.5, 0.01);
    // The percentage is the slider value times 100 cut to an int, so 0.499 reads 49%.
    EXPECT_EQ(options->DragReadout(),
              "Sound Effects Volume: " + std::to_string(int(effects->GetValue() * 100)) + "%");
    rig.DragTo(effects, 0.25);
    EXPECT_NEAR(rig.app.GetEffectsLevel(), 0.25, 0.01);
    EXPECT_EQ(rig.sounds->Count(SOUND_BIGEXPLODE), 0) << "silent while dragging";
    // The release plays exactly one explosion sample, at the level the drag left behind.
    rig.Release(effects);
    EXPECT_EQ(rig.sounds->Count(SOUND_BIGEXPLODE), 1) << "one sample at the new level";
    // The readout is empty again once the thumb is let go.
    EXPECT_EQ(options->DragReadout(), "");

    // Music, pulled far past the right end, and the detail level, far past the left end.
    const struct
    {
        int sliderId;
        double pullTo;
        double level;
        const char* readout;
    } cases[] = {
        {OptionsDialog::kMusicId, 3.0, 1.0, "Music Volume: 100%"},
        {OptionsDialog::kMusicId, -2.0, 0.0, "Music Volume: 0%"},
        {OptionsDialog::kDetailId, -2.0, 0.0, "Particles: 0% / Background: OFF"},
        {OptionsDialog::kDetailId, 0.5, 0.5, "Particles: 50% / Background: ON"},
        {OptionsDialog::kDetailId, 3.0, 1.0, "Particles: 100% / Background: ON"},
    };
    // Each case holds the thumb, pulls it to pullTo, checks the readout while it is held, releases
    // it, then checks the stored level; pulls of 3.0 and -2.0 must clamp to 1.0 and 0.0, and the
    // detail readout shows Background OFF only at 0%.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.readout);
        Vexo::Slider* slider = options->GetSlider(c.sliderId);
        rig.Hold(slider);
        rig.DragTo(slider, c.pullTo);
        EXPECT_EQ(options->DragReadout(), c.readout);
        rig.Release(slider);
        // The music slider stores through GetMusicLevel, while the detail slider writes the
        // particleLevel field directly.
        const double level =
            c.sliderId == OptionsDialog::kMusicId ? rig.app.GetMusicLevel() : rig.app.particleLevel;
        EXPECT_NEAR(level, c.level, 0.001);
        EXPECT_GE(level, 0.0);
        EXPECT_LE(level, 1.0);
    }
    // After all five cases the count is still the one sample from the effects release.
    EXPECT_EQ(rig.sounds->Count(SOUND_BIGEXPLODE), 1) << "only the effects slider plays a sample";

    // The readout is drawn while dragging without trouble.
    Vexo::MemoryImage canvas;
    // A 640 by 480 canvas; drawing while the thumb is held exercises the readout's drawing path,
    // and the test passes as long as nothing fails.
    canvas.Create(640, 480);
    Vexo::Graphics g(&canvas);
    rig.Hold(effects);
    options->Draw(&g);
    rig.Release(effects);
}

TEST(OptionsDialog, HardwareAccelerationFollowsTheHardwareTest)
{
    // None marks a step that raises no question, either because no box opens or because the box is
    // only a notice.
    enum Answer
    {
        None,
        Yes,
        No
    };
    struct Step
    {
        bool check;         // the player checks (true) or unchecks the box
        const char* header; // the box that opens, "" for none
        Answer answer;      // to a question
        bool checkedAfter;  // the box in the end
    };
    // Each case is one outcome of the hardware test. In "recommended", unchecking asks DISABLE
    // ACCELERATION, No keeps the box checked, Yes clears it, and checking it again asks nothing;
    // with the 9 MB warning it works the other way round, and the three refused cases bounce the
    // box back with NOT SUPPORTED.
    const struct
    {
        const char* support;
        int videoMemoryMB;
        bool deviceAccelerated;
        bool testWanted;
        std::vector<Step> steps;
    } cases[] = {
        {"recommended",
         -1,
         true,
         true,
         {{false, "DISABLE ACCELERATION", No, true},
          {false, "DISABLE ACCELERATION", Yes, false},
          {true, "", None, true}}},
        {"available with a warning", // 9 MB + the screen is below the recommended 14
         9,
         true,
         true,
         {{false, "", None, false}, {true, "WARNING", No, false}, {true, "WARNING", Yes, true}}},
        {"failed", 4, true, true, {{true, "NOT SUPPORTED", None, false}}},
        {"drawn in software", -1, false, true, {{true, "NOT SUPPORTED", None, false}}},
        {"never tested", -1, true, false, {{true, "NOT SUPPORTED", None, false}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.support);
        // Every case gets a fresh rig whose headless display is set up by Display before the
        // options are opened.
        OptionsRig rig(Display(c.videoMemoryMB, c.deviceAccelerated, c.testWanted));
        OptionsDialog* options = rig.OpenOptions();
        ASSERT_NE(options, nullptr);
        Vexo::Checkbox* box = options->GetCheckbox(OptionsDialog::kAccelerationId);
        const bool acceleratedBefore = rig.app.IsAccelerated();
        for (const Step& step : c.steps)
        {
            SCOPED_TRACE(step.header);
            // The box is first put in the opposite state, so that the click that follows produces
            // exactly step.check.
            box->SetCheckState(!step.check, false);
            rig.Click(box);
            // While a question is open the box shows the clicked state and waits for the answer;
            // without a question it already shows its final state, so NOT SUPPORTED has already
            // unchecked it.
            EXPECT_EQ(box->GetCheckState(), step.answer == None ? step.checkedAfter : step.check);
            auto* question = rig.Open<ConfirmDialog>(ConfirmDialog::kDialogId);
            auto* notice = rig.Open<MessageDialog>(MessageDialog::kDialogId);
            // Either a question or a notice may open, and "" stands for neither, so one comparison
            // covers all three outcomes.
            const std::string shown = question ? question->title : notice ? notice->title : "";
            EXPECT_EQ(shown, step.header);
            if (question)
            {
                // Either answer must close the question.
                rig.Click(step.answer == Yes ? question->GetYesButton() : question->GetNoButton());
                EXPECT_EQ(rig.app.FindDialog(ConfirmDialog::kDialogId), nullptr);
            }
            if (notice)
                rig.Click(notice->GetOkButton());
            EXPECT_EQ(box->GetCheckState(), step.checkedAfter);
            // No answer switches the mode; the app's acceleration stays as it was when the rig
            // started.
            EXPECT_EQ(rig.app.IsAccelerated(), acceleratedBefore) << "the mode changes only on DONE";
        }
        const bool wanted = box->GetCheckState();
        rig.Click(options->GetButton(OptionsDialog::kDoneId));
        // DONE applies whatever state the box ended in.
        EXPECT_EQ(rig.app.IsAccelerated(), wanted);
    }
}

TEST(OptionsDialog, FullScreenChangesOnDoneAndNeverWhereWindowedModeIsImpossible)
{
    OptionsRig rig;
    // The test relies on the rig starting windowed, so that checking the box is a real change.
    ASSERT_TRUE(rig.app.windowedWanted);
    OptionsDialog* options = rig.OpenOptions();
    ASSERT_NE(options, nullptr);
    rig.Steps(10);
    const int downs = rig.sounds->Count(SOUND_BUTTONDOWN);
    rig.Click(options->GetCheckbox(OptionsDialog::kFullScreenId));
    EXPECT_TRUE(rig.app.windowedWanted) << "not before DONE";
    // Checking the box sounds buttondown once.
    EXPECT_EQ(rig.sounds->Count(SOUND_BUTTONDOWN), downs + 1) << "checking sounds buttondown";
    rig.Click(options->GetButton(OptionsDialog::kDoneId));
    EXPECT_FALSE(rig.app.windowedWanted);

    options = rig.OpenOptions();
    ASSERT_NE(options, nullptr);
    Vexo::Checkbox* fullScreen = options->GetCheckbox(OptionsDialog::kFullScreenId);
    // The dialog was reopened after DONE switched to full screen, so the box now opens checked.
    EXPECT_TRUE(fullScreen->GetCheckState());
    // Alt+Enter while the options are open: the box follows the mode.
    rig.app.SetDisplayMode(true);
    EXPECT_FALSE(fullScreen->GetCheckState());
    // Calling SetDisplayMode with true unchecks the box and calling it with false checks it again,
    // and the dialog never has to be reopened.
    rig.app.SetDisplayMode(false);
    EXPECT_TRUE(fullScreen->GetCheckState());

    // With full screen forced, unchecking is refused: an INVALID MODE notice opens, the box is
    // checked again, and DONE keeps the full-screen mode.
    rig.app.forceFullScreen = true;
    rig.Click(fullScreen);
    auto* notice = rig.Open<MessageDialog>(MessageDialog::kDialogId);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title, "INVALID MODE");
    EXPECT_EQ(notice->GetBounds(), Vexo::Rect(120, 120, 400, 240));
    EXPECT_TRUE(fullScreen->GetCheckState()) << "checked again";
    rig.Click(notice->GetOkButton());
    rig.Click(options->GetButton(OptionsDialog::kDoneId));
    EXPECT_FALSE(rig.app.windowedWanted);
}

TEST(OptionsDialog, CursorsAndHintsChangeAtOnce)
{
    OptionsRig rig;
    rig.app.SetPictureCursors(true);
    OptionsDialog* options = rig.OpenOptions();
    ASSERT_NE(options, nullptr);

    Vexo::Checkbox* cursors = options->GetCheckbox(OptionsDialog::kCursorsId);
    rig.Click(cursors);
    // The cursor choice applies at once, without DONE.
    EXPECT_FALSE(rig.app.customCursorsEnabled);
    rig.Click(cursors);
    EXPECT_TRUE(rig.app.customCursorsEnabled);
    // Turning picture cursors back on restores the pointer image from the app's
    // IMAGE_CURSOR_POINTER.
    EXPECT_EQ(rig.app.cursorImages[Vexo::CURSOR_POINTER], rig.app.GetImage(IMAGE_CURSOR_POINTER));

    // Every tip has been shown in this game; switching hints off and on again makes all four
    // eligible again.
    rig.app.shownHints = 0xF;
    Vexo::Checkbox* hints = options->GetCheckbox(OptionsDialog::kHintsId);
    ASSERT_TRUE(hints->GetCheckState());
    rig.Click(hints);
    // Unchecking the box sets the profile's hints-off flag at once, and ShowPlayTip refuses from
    // then on.
    EXPECT_TRUE(rig.app.profiles[0].flags & kProfileHintsOff);
    EXPECT_FALSE(rig.app.ShowPlayTip(TIP_NUKES)) << "hints are off";
    rig.Steps(10);
    rig.Click(hints);
    EXPECT_FALSE(rig.app.profiles[0].flags & kProfileHintsOff);
    // Checking the box again clears every shown-tip bit.
    EXPECT_EQ(rig.app.shownHints, 0);
    for (int tip = 0; tip < kPlayTipCount; ++tip)
    {
        EXPECT_TRUE(rig.app.ShowPlayTip(tip)) << tip;
        // Each tip is closed by its id before the next one, since a tip that is still open would
        // be found by the next check.
        rig.app.CloseDialog(PlayTipDialog::kDialogId);
    }
    EXPECT_NE(rig.app.FindDialog(OptionsDialog::kDialogId), nullptr)
        << "closing the tips left the options open";
}

TEST(OptionsDialog, HelpKeepsTheDialog)
{
    OptionsRig rig;
    OptionsDialog* options = rig.OpenOptions();
    ASSERT_NE(options, nullptr);
    rig.Click(options->GetButton(OptionsDialog::kHelpId));
    rig.Steps(2);
    // Two steps after HELP the options dialog is still registered and the main menu still exists.
    EXPECT_NE(rig.app.FindDialog(OptionsDialog::kDialogId), nullptr) << "the options wait behind the help";
    EXPECT_TRUE(rig.app.mainMenu);
}

} // namespace
