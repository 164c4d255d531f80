/*
 * Tests how a dialog maps button clicks to an answer, and that it reports itself as modal and as
 * having transparencies. It also checks that a dialog set as the manager's modal floor hides the
 * widgets behind it from hit testing.
 */
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

using namespace Vexo;

namespace
{

TEST(Dialog, AnswersOnlyForItsOwnButtonsAndWorksWithoutAnApplication)
{
    Dialog dialog(nullptr, nullptr, 32, true, "QUESTION", "Really?", "", 1);
    EXPECT_EQ(dialog.answer, -1);
    EXPECT_TRUE(dialog.IsModalDialog());
    EXPECT_TRUE(dialog.hasTransparencies) << "the manager must redraw what lies beneath";

    struct
    {
        int buttonId;
        int answer;
    } clicks[] = {{2031, -1}, {3033, -1}, {32 + 3000, 0}, {7 + 2000, -1}, {7 + 3000, -1}, {32 + 2000, 1}};
    for (const auto& click : clicks)
    {
        dialog.answer = -1; // each row starts unanswered, so an ignored button shows as -1
        dialog.OnButtonClick(click.buttonId);
        EXPECT_EQ(dialog.answer, click.answer) << click.buttonId;
    }
    // Press and held events do not change the answer. AwaitAnswer returns the stored 1 even though
    // no application exists.
    dialog.OnButtonPress(32 + 2000);
    dialog.OnButtonHeld(32 + 2000);
    EXPECT_EQ(dialog.AwaitAnswer(true), 1);
}

TEST(Dialog, ModalDialogBlocksTheMouseBehindIt)
{
    WidgetManager manager;
    Widget screen;
    screen.Resize(0, 0, 640, 480);
    Dialog dialog(nullptr, nullptr, 31, true, "NOTICE", "Hello", "OK", 3);
    dialog.Resize(220, 190, 200, 100);
    manager.AddWidget(&screen);
    manager.AddWidget(&dialog);
    // Below the floor, a point over only the screen widget finds nothing, while a point inside the
    // dialog still finds it.
    manager.SetModalFloor(&dialog);
    EXPECT_EQ(manager.FindWidgetAt(10, 10), nullptr);
    EXPECT_EQ(manager.FindWidgetAt(230, 200), &dialog);
}

} // namespace
