/*
 * Checks how WidgetManager routes mouse input by driving its Mouse* calls and comparing the events
 * that RecordingWidgets append to a shared EventLog as "name:event" strings. Each log.Take()
 * returns what was recorded since the previous one, so every expectation covers only the calls
 * just before it. Coordinates in logged events are relative to the widget: a press at 110,110 on
 * the button at 100,100 logs as 10,10. A widget added later sits in front of earlier ones for
 * hit-testing, which is why the button wins over the full-window background.
 */
#include "RecordingWidget.h"

#include "framework/widgets/WidgetManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace Vexo;
using namespace VexoTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// A full-screen background with a button on it.
class MouseTest : public ::testing::Test
{
protected:
    MouseTest()
    {
        manager.Resize(640, 480);
        manager.AddWidget(&back);
        manager.AddWidget(&button);
        // Discards the events produced while the widgets were added, so every test starts from an
        // empty log.
        log.Take();
    }

    // Declared before the widgets so it is built before them and destroyed after them, since each
    // widget keeps its address.
    EventLog log;
    WidgetManager manager;
    RecordingWidget back{"back", &log, Rect(0, 0, 640, 480)};
    // Covers x 100 to 149 and y 100 to 119; the hit cases show that x 150 is already outside.
    RecordingWidget button{"button", &log, Rect(100, 100, 50, 20)};
};

TEST_F(MouseTest, PressedButtonKeepsTheMouseWhenDraggedOffAndBack)
{
    manager.MouseMove(110, 110);
    manager.MouseDown(110, 110, 1);
    EXPECT_THAT(log.Take(), ElementsAre("button:enter", "button:move 10,10", "button:down 1@10,10"));
    EXPECT_TRUE(button.isDown);

    // At 300,300 the pointer is off the held button, yet the move still arrives there as a drag
    // relative to the button (300 - 100 = 200), and only then the leave.
    manager.MouseMove(300, 300);
    EXPECT_THAT(log.Take(), ElementsAre("button:drag 200,200", "button:leave"));
    EXPECT_FALSE(button.isOver);

    manager.MouseMove(120, 105);
    EXPECT_THAT(log.Take(), ElementsAre("button:drag 20,5", "button:enter"));
    EXPECT_TRUE(button.isOver);

    manager.MouseMove(300, 300);
    // Releasing ends the capture, so the manager looks for the widget under the pointer again: the
    // button gets its up, then the background gets enter and a move at 300,300, its own origin
    // being 0,0.
    manager.MouseUp(300, 300, 1);
    EXPECT_THAT(log.Take(), ElementsAre("button:drag 200,200", "button:leave", "button:up 1@200,200",
                                        "back:enter", "back:move 300,300"));
    EXPECT_FALSE(button.isDown);
    EXPECT_EQ(manager.GetLastDownWidget(), nullptr);
    EXPECT_EQ(manager.DownButtons(), 0);
    EXPECT_EQ(manager.GetOverWidget(), &back);
}

// Once one button is down, further presses go to the same widget wherever the pointer is;
// CancelPress then sends one up per held button in the order they were pressed, at the last
// pointer position relative to the widget (400 - 100 = 300).
TEST_F(MouseTest, SecondButtonGoesToThePressedWidgetAndCancelPressReleasesAllInOrder)
{
    manager.MouseMove(110, 110);
    manager.MouseDown(110, 110, 1);
    manager.MouseMove(400, 400);
    manager.MouseDown(400, 400, -1); // still on the pressed button, not the background
    manager.MouseDown(400, 400, 3);
    log.Take();
    // The three button ids 1, -1 and 3 each add their own bit, and all three are held here.
    EXPECT_EQ(manager.DownButtons(),
              WidgetManager::kLeftBit | WidgetManager::kRightBit | WidgetManager::kMiddleBit);

    manager.CancelPress();
    EXPECT_THAT(log.Take(),
                ElementsAre("button:up 1@300,300", "button:up -1@300,300", "button:up 3@300,300"));
    EXPECT_EQ(manager.DownButtons(), 0);
    EXPECT_EQ(manager.GetLastDownWidget(), nullptr);
}

TEST_F(MouseTest, PressOutsidePopupRemovesItBeforeThePressIsDelivered)
{
    RecordingWidget popup("popup", &log, Rect(200, 200, 50, 50));
    manager.AddWidget(&popup);
    manager.SetPopup(&popup);

    manager.MouseDown(210, 210, 1); // inside: kept
    manager.MouseUp(210, 210, 1);
    EXPECT_TRUE(manager.HasWidget(&popup));
    log.Take();

    manager.MouseDown(220, 260, 1); // just below it: removed, the background gets the press
    EXPECT_FALSE(manager.HasWidget(&popup));
    EXPECT_EQ(manager.GetPopup(), nullptr);
    // Removal also clears the widget's pointer back to the manager.
    EXPECT_EQ(popup.manager, nullptr);
    // The popup's removal moves the hover off it first, so popup:leave comes before the
    // background's enter, move and down; the press itself never reaches the popup.
    EXPECT_THAT(log.Take(),
                ElementsAre("popup:leave", "back:enter", "back:move 220,260", "back:down 1@220,260"));
}

TEST_F(MouseTest, WheelGoesToTheFocusWidgetAndLeavingTheWindowEndsTheHover)
{
    button.acceptsFocus = true;
    manager.MouseMove(110, 110);
    // With acceptsFocus set, this click gives the button focus, and the wheel below is routed to
    // the focus widget.
    manager.MouseDown(110, 110, 1);
    manager.MouseUp(110, 110, 1);
    EXPECT_EQ(manager.GetFocus(), &button);
    log.Take();

    manager.MouseWheel(-2);
    // Leaving the window ends the hover with a leave for the widget that was under the pointer.
    manager.MouseLeftWindow(-1, -1);
    EXPECT_THAT(log.Take(), ElementsAre("button:wheel -2", "button:leave"));
    EXPECT_FALSE(manager.IsMouseIn());
}

// Which widget FindWidgetAt returns with the button's hit-test properties changed.
struct HitCase
{
    const char* what;
    // Changes the fixture's button before the point is probed.
    void (*setUp)(RecordingWidget& button);
    Point point;
    const char* expected; // name, or nullptr for no widget
};

// Reuses MouseTest, so each case starts from the fresh background-and-button layout.
class HitTest : public MouseTest, public ::testing::WithParamInterface<HitCase>
{
};

TEST_P(HitTest, FindsTheExpectedWidget)
{
    const HitCase& c = GetParam();
    c.setUp(button);
    Widget* found = manager.FindWidgetAt(c.point.x, c.point.y);
    if (c.expected == nullptr)
        EXPECT_EQ(found, nullptr) << c.what;
    else
    {
        ASSERT_NE(found, nullptr) << c.what;
        // The cast holds because the fixture only adds RecordingWidgets.
        EXPECT_EQ(static_cast<RecordingWidget*>(found)->name, c.expected) << c.what;
    }
}

// A disabled button still takes the hit and yields no widget instead of the background, while a
// hidden or mouse-invisible one lets the point through; hitsPoint gets coordinates relative to the
// button, so 110 becomes 10 (below 25, transparent) and 130 becomes 30 (opaque).
INSTANTIATE_TEST_SUITE_P(
    Widgets, HitTest,
    ::testing::Values(
        HitCase{"plain", [](RecordingWidget&) {}, {100, 100}, "button"},
        HitCase{"right edge is outside", [](RecordingWidget&) {}, {150, 110}, "back"},
        HitCase{"disabled blocks what is behind",
                [](RecordingWidget& b) { b.disabled = true; },
                {110, 110},
                nullptr},
        HitCase{"hidden", [](RecordingWidget& b) { b.visible = false; }, {110, 110}, "back"},
        HitCase{"mouse invisible", [](RecordingWidget& b) { b.mouseVisible = false; }, {110, 110}, "back"},
        HitCase{"inside the insets",
                [](RecordingWidget& b) {
                    // Insets of 5 on each side shrink the hit area to x 105 to 144 and y 105 to
                    // 114, so x 102 lies in the margin and falls through to the background.
                    b.insets = Insets{5, 5, 5, 5};
                },
                {102, 110},
                "back"},
        HitCase{"inside the inset rectangle",
                [](RecordingWidget& b) {
                    // Point 105,105 is the first inside the shrunk area, so the button still takes
                    // it.
                    b.insets = Insets{5, 5, 5, 5};
                },
                {105, 105},
                "button"},
        HitCase{"transparent point",
                [](RecordingWidget& b) { b.hitsPoint = [](int mx, int) { return mx >= 25; }; },
                {110, 110},
                "back"},
        HitCase{"opaque point",
                [](RecordingWidget& b) { b.hitsPoint = [](int mx, int) { return mx >= 25; }; },
                {130, 110},
                "button"}));

TEST_F(MouseTest, DisablingReleasesTheWidgetAndItsPressesDoNotReachTheBackground)
{
    manager.MouseMove(110, 110);
    manager.MouseDown(110, 110, 1);
    log.Take();

    // Disabling a pressed widget ends both hover and press at once, with the up reported at the
    // last pointer position 10,10.
    button.SetDisabled(true);
    EXPECT_THAT(log.Take(), ElementsAre("button:leave", "button:up 1@10,10"));

    manager.MouseUp(110, 110, 1);
    manager.MouseDown(110, 110, 1);
    EXPECT_THAT(log.Take(), IsEmpty()); // the disabled button hides the background here

    manager.MouseUp(110, 110, 1);
    button.SetDisabled(false); // the mouse lies on it: hover comes back at once
    EXPECT_THAT(log.Take(), ElementsAre("button:enter", "button:move 10,10"));
}

TEST_F(MouseTest, ModalFloorReleasesWidgetsBehindItAndHidesThemFromTheMouse)
{
    button.acceptsFocus = true;
    manager.MouseMove(110, 110);
    manager.MouseDown(110, 110, 1);
    RecordingWidget dialog("dialog", &log, Rect(300, 200, 100, 100));
    manager.AddWidget(&dialog);
    log.Take();

    // Setting the floor to the dialog puts everything added before it behind: the pressed, focused
    // button gets leave, up and blur, and focus is cleared.
    manager.SetModalFloor(&dialog);
    EXPECT_THAT(log.Take(), ElementsAre("button:leave", "button:up 1@10,10", "button:blur"));
    EXPECT_EQ(manager.GetFocus(), nullptr);

    // Presses behind the floor reach nobody, not even the background.
    manager.MouseUp(110, 110, 1);
    manager.MouseDown(110, 110, 1);
    manager.MouseUp(110, 110, 1);
    EXPECT_THAT(log.Take(), IsEmpty());
    EXPECT_EQ(manager.FindWidgetAt(310, 210), &dialog);

    RecordingWidget tip("tip", &log, Rect(0, 0, 50, 50)); // added later: in front of the floor
    manager.AddWidget(&tip);
    EXPECT_EQ(manager.FindWidgetAt(10, 10), &tip);

    manager.RemoveWidget(&dialog); // the floor goes with it
    EXPECT_EQ(manager.GetModalFloor(), nullptr);
    // With the floor gone the button is reachable again.
    EXPECT_EQ(manager.FindWidgetAt(110, 110), &button);
    manager.RemoveWidget(&tip);
}

TEST_F(MouseTest, WidgetRemovingItselfFromItsMouseUpIsForgotten)
{
    // The widget removes itself from inside its own mouse-up handler; afterwards the manager holds
    // no reference to it, with hover on the background and no pressed widget.
    button.onMouseUp = [this] { manager.RemoveWidget(&button); };
    manager.MouseMove(110, 110);
    manager.MouseDown(110, 110, 1);
    manager.MouseUp(110, 110, 1);
    EXPECT_FALSE(manager.HasWidget(&button));
    EXPECT_EQ(manager.GetOverWidget(), &back);
    EXPECT_EQ(manager.GetLastDownWidget(), nullptr);
    EXPECT_FALSE(button.isOver);
}

TEST(WidgetLifetime, DeletingAListedWidgetUnlinksIt)
{
    EventLog log;
    WidgetManager manager;
    auto widget = std::make_unique<RecordingWidget>("w", &log, Rect(0, 0, 10, 10));
    manager.AddWidget(widget.get());
    manager.MouseMove(5, 5);
    manager.SetFocus(widget.get());
    const Widget* gone = widget.get();
    // Destroying the widget without calling RemoveWidget takes it out of the manager's list and
    // clears the hover and focus that pointed at it.
    widget.reset();
    EXPECT_FALSE(manager.HasWidget(gone));
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    EXPECT_EQ(manager.GetFocus(), nullptr);
    manager.MouseMove(6, 6); // must not touch the deleted widget
}

TEST(WidgetLifetime, WidgetsOutliveTheirManager)
{
    EventLog log;
    RecordingWidget widget("w", &log, Rect(0, 0, 10, 10));
    {
        WidgetManager manager;
        manager.AddWidget(&widget);
    }
    // The manager's destructor detaches each remaining widget, so the widget no longer points at
    // the destroyed manager.
    EXPECT_EQ(widget.manager, nullptr);
    widget.MarkDirty(); // no manager to reach
    // MarkDirty still sets the widget's own flag.
    EXPECT_TRUE(widget.dirty);
}

} // namespace
