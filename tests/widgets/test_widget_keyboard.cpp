/*
 * Tests how WidgetManager routes keyboard input. Key events go to the focused widget, and the
 * manager tracks which keys are held and releases them when the application loses focus. Tab and
 * Shift+Tab follow the tabNext/tabPrev links, and a tab character typed with Control goes to a
 * chosen widget. The fixture chains three RecordingWidgets, focuses the first and clears the log,
 * so each test sees only its own events.
 */
#include "RecordingWidget.h"

#include "framework/platform/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Vexo;
using namespace VexoTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

class KeyboardTest : public ::testing::Test
{
protected:
    KeyboardTest()
    {
        // Only neighbouring links are set, so Tab from third and Shift+Tab from first have no
        // target.
        for (RecordingWidget* w : {&first, &second, &third})
            manager.AddWidget(w);
        first.tabNext = &second;
        second.tabNext = &third;
        second.tabPrev = &first;
        third.tabPrev = &second;
        manager.SetFocus(&first);
        // Discards the focus event caused by SetFocus.
        log.Take();
    }

    EventLog log;
    WidgetManager manager;
    RecordingWidget first{"first", &log, Rect(0, 0, 10, 10)};
    RecordingWidget second{"second", &log, Rect(20, 0, 10, 10)};
    RecordingWidget third{"third", &log, Rect(40, 0, 10, 10)};
};

TEST_F(KeyboardTest, SwitchingAwayReleasesEveryHeldKey)
{
    // Space is pressed and released again, so only A and Shift are still held when focus is lost.
    manager.KeyDown(KEYCODE_A);
    manager.KeyDown(KEYCODE_SHIFT);
    manager.KeyDown(KEYCODE_SPACE);
    manager.KeyUp(KEYCODE_SPACE);
    log.Take();

    manager.AppFocusLost();
    EXPECT_THAT(log.Take(), ElementsAre("first:keyup 16", "first:keyup 65", "first:blur"));
    EXPECT_FALSE(manager.IsKeyDown(KEYCODE_A));
    EXPECT_FALSE(manager.IsKeyDown(KEYCODE_SHIFT));
    EXPECT_FALSE(first.hasFocus);

    // Switching focus in the background blurs at once but delays second's focus event until the
    // application regains focus.
    manager.SetFocus(&second); // no FocusGained while the application is in the background
    EXPECT_THAT(log.Take(), ElementsAre("first:blur"));
    manager.AppFocusGained();
    EXPECT_THAT(log.Take(), ElementsAre("second:focus"));
}

TEST_F(KeyboardTest, TabAndShiftTabFollowTheTabOrder)
{
    manager.KeyDown(KEYCODE_TAB);
    manager.KeyUp(KEYCODE_TAB);
    EXPECT_EQ(manager.GetFocus(), &second);
    manager.KeyDown(KEYCODE_TAB);
    manager.KeyUp(KEYCODE_TAB);
    EXPECT_EQ(manager.GetFocus(), &third);
    manager.KeyDown(KEYCODE_TAB); // end of the chain: stays
    manager.KeyUp(KEYCODE_TAB);
    EXPECT_EQ(manager.GetFocus(), &third);

    manager.KeyDown(KEYCODE_SHIFT);
    manager.KeyDown(KEYCODE_TAB);
    EXPECT_EQ(manager.GetFocus(), &second);
    // Tab's keydown reaches the widget that loses focus and its keyup reaches the new one. At the
    // end of the chain both stay with third. With Shift held, the keydown moves focus back to
    // second.
    EXPECT_THAT(log.Take(), ElementsAre("first:keydown 9", "first:blur", "second:focus", "second:keyup 9",
                                        "second:keydown 9", "second:blur", "third:focus", "third:keyup 9",
                                        "third:keydown 9", "third:keyup 9", "third:keydown 16",
                                        "third:keydown 9", "third:blur", "second:focus"));
}

TEST_F(KeyboardTest, ControlTabGoesToTheControlTabWidgetOnly)
{
    manager.SetControlTabWidget(&third);
    manager.KeyDown(KEYCODE_CONTROL);
    log.Take();
    // With Control held, only the tab character goes to third; 'x' still goes to the focused first
    // widget.
    manager.KeyChar('\t');
    manager.KeyUp(KEYCODE_TAB);
    manager.KeyChar('x');
    EXPECT_THAT(log.Take(), ElementsAre("third:char \t", "first:char x"));

    manager.RemoveWidget(&third); // a removed widget is never reached again
    manager.KeyChar('\t');
    EXPECT_EQ(manager.GetControlTabWidget(), nullptr);
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(KeyboardTest, KeysOutsideTheTableArePassedOnUntracked)
{
    // As these cases show, out-of-range codes are passed to the focused widget but not recorded as
    // held, so losing focus sends no keyup for them.
    for (int key : {-1, 255, 1000})
    {
        manager.KeyDown(key);
        EXPECT_FALSE(manager.IsKeyDown(key));
        manager.KeyUp(key);
    }
    EXPECT_THAT(log.Take(), ElementsAre("first:keydown -1", "first:keyup -1", "first:keydown 255",
                                        "first:keyup 255", "first:keydown 1000", "first:keyup 1000"));
    manager.AppFocusLost(); // nothing held
    EXPECT_THAT(log.Take(), ElementsAre("first:blur"));
}

TEST_F(KeyboardTest, FocusOnAnUnlistedWidgetClearsIt)
{
    // stray was never added, so focusing it blurs first and leaves no focus; key events then reach
    // no widget.
    RecordingWidget stray("stray", &log, Rect(0, 0, 1, 1));
    manager.SetFocus(&stray);
    EXPECT_EQ(manager.GetFocus(), nullptr);
    EXPECT_THAT(log.Take(), ElementsAre("first:blur"));
    manager.KeyDown(KEYCODE_A);
    EXPECT_THAT(log.Take(), IsEmpty());
}

} // namespace
