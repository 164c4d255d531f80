/*
 * Checks that clipboard, focus, cursor and dialog-button calls reach the FakeAppServices while one
 * exists. The first test also shows that, once the fake is gone, the clipboard stays within the
 * process and focus is reported as held. The second test checks that a dialog forwards only events
 * for its own button ids, and that AwaitAnswer pumps and closes through the application.
 */
#include "framework/platform/AppServices.h"
#include "framework/platform/CursorKind.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetServices.h"
#include "platform/FakeAppServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vexo;

namespace
{

TEST(WidgetAppServices, CursorClipboardAndFocusGoToTheApplicationOrStayInTheProcess)
{
    {
        // The fake exists only inside this block; the calls after the block run with no
        // application.
        VexoTest::FakeAppServices app;
        app.clipboard = "from the system";
        EXPECT_EQ(ReadClipboard(), "from the system");
        WriteClipboard("copied");
        EXPECT_EQ(app.clipboard, "copied");

        app.focus = false;
        EXPECT_FALSE(AppHasFocus(nullptr));
        app.focus = true;
        EXPECT_TRUE(AppHasFocus(nullptr));

        Widget widget;
        widget.SetHandCursor(true);
        widget.SetHandCursor(false);
        SetAppCursor(CURSOR_TEXT);
        // The cursor requests are recorded in call order: hand and pointer from SetHandCursor,
        // then the direct CURSOR_TEXT request.
        EXPECT_EQ(app.cursorKinds, (std::vector<int>{CURSOR_HAND, CURSOR_POINTER, CURSOR_TEXT}));
    }
    // Without an application the clipboard is kept in the process and the focus is assumed.
    WriteClipboard("kept here");
    EXPECT_EQ(ReadClipboard(), "kept here");
    EXPECT_TRUE(AppHasFocus(nullptr));
    // With no application the cursor call must simply return; nothing is checked.
    SetAppCursor(CURSOR_HAND);
}

TEST(WidgetAppServices, DialogPassesItsOwnButtonsToTheApplicationAndWaitsThroughIt)
{
    VexoTest::FakeAppServices app;
    // As these calls show, dialog 32 reacts to button id 2032, while 2031 belongs to another
    // dialog and is not forwarded.
    Dialog dialog(nullptr, nullptr, 32, true, "QUESTION", "Really?", "", 1);
    dialog.OnButtonPress(2032);
    dialog.OnButtonHeld(2032);
    dialog.OnButtonClick(2032);
    dialog.OnButtonPress(2031); // another dialog's
    dialog.OnButtonClick(2031);
    dialog.OnButtonHeld(2031);
    EXPECT_EQ(app.buttonEvents, (std::vector<std::string>{"press 2032", "held 2032", "click 2032"}));

    // The first call pumps events for dialog 32 and closes it. The second call, with false,
    // returns the same answer without closing again.
    EXPECT_EQ(dialog.AwaitAnswer(true), 1);
    EXPECT_EQ(app.pumpedFor, std::vector<int>{32});
    EXPECT_EQ(app.closed, std::vector<int>{32});
    EXPECT_EQ(dialog.AwaitAnswer(false), 1);
    EXPECT_EQ(app.closed, std::vector<int>{32});
}

} // namespace
