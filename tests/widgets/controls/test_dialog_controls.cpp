/*
 * Tests Dialog and DialogButton. Layout tests construct dialogs with each button layout and check
 * the ids, labels and rectangles of their buttons, including how margins and gaps move them.
 * Manager tests check that the buttons join, move and leave the widget list together with their
 * dialog, and that a left drag moves the dialog within clamped limits. DialogTableTest goes
 * through the application's dialog table: it registers dialogs, passes answers and button ids to
 * the application, closes and replaces dialogs with deferred deletion, and hands the modal floor
 * on. Height and drawing tests use BoxFont so every text position can be computed.
 */
#include "ControlTestSupport.h"

#include "framework/platform/CursorKind.h"
#include "framework/widgets/Dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Vexo;
using namespace VexoTest;
using ::testing::ElementsAre;

namespace
{

// A 30 x 30 frame image for the dialog and a 30 x 24 one for its buttons.
struct Frames
{
    // Flat colours let pixel checks tell the frame (0, 0, 80) from a button face (80, 0, 0); the
    // button image's 24-pixel height is the button height the layout tests expect.
    Frames()
    {
        frame.Create(30, 30);
        frame.FillRect(Rect(0, 0, 30, 30), Color(0, 0, 80), DrawMode::Normal);
        button.Create(30, 24);
        button.FillRect(Rect(0, 0, 30, 24), Color(80, 0, 0), DrawMode::Normal);
    }
    MemoryImage frame;
    MemoryImage button;
};

TEST(DialogLayout, ButtonsLabelsIdsAndPlaces)
{
    Frames frames;
    struct Case
    {
        int layout;
        const char* first; // nullptr: no button
        const char* second;
    } cases[] = {
        {Dialog::kNoButtons, nullptr, nullptr},
        {Dialog::kYesNo, "YES", "NO"},
        {Dialog::kOkCancel, "OK", "CANCEL"},
        {Dialog::kFooterButton, "CONTINUE", nullptr},
        {9, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        // The footer text "CONTINUE" becomes the label of the footer button in the kFooterButton
        // layout.
        Dialog dialog(&frames.frame, &frames.button, 31, false, "HEAD", "Body", "CONTINUE", c.layout);
        dialog.Resize(100, 50, 300, 200);
        DialogButton* first = dialog.GetFirstButton();
        DialogButton* second = dialog.GetSecondButton();
        // An ASSERT failure returns from the whole test, so later cases are skipped rather than
        // run against a null button.
        ASSERT_EQ(first != nullptr, c.first != nullptr) << c.layout;
        ASSERT_EQ(second != nullptr, c.second != nullptr) << c.layout;
        if (first != nullptr)
        {
            EXPECT_EQ(first->label, c.first);
            // The first button's id is the dialog id plus 2000 and the second's is the dialog id
            // plus 3000, e.g. 2031 and 3031.
            EXPECT_EQ(first->id, 31 + 2000);
            EXPECT_TRUE(first->handCursor);
            // Bottom 250, less a 24-pixel margin and the 24-pixel button height, gives 202.
            EXPECT_EQ(first->y, 50 + 200 - 24 - 24);
            EXPECT_EQ(first->height, 24);
        }
        if (second != nullptr)
        {
            EXPECT_EQ(second->label, c.second);
            EXPECT_EQ(second->id, 31 + 3000);
            // (300 - 24 - 24 - 8) / 2 = 122, at x + 24 and x + 154.
            EXPECT_EQ(first->x, 124);
            EXPECT_EQ(first->width, 122);
            EXPECT_EQ(second->x, 254);
            EXPECT_EQ(second->width, 122);
        }
        else if (first != nullptr)
        {
            // The single button spans the width between the content margins.
            EXPECT_EQ(first->x, 124);
            // 300 minus two 24-pixel margins leaves 252.
            EXPECT_EQ(first->width, 252);
        }
    }
}

TEST(DialogLayout, MarginsAndGapsMoveTheButtons)
{
    Frames frames;
    Dialog dialog(&frames.frame, &frames.button, 5, false, "", "", "", Dialog::kOkCancel);
    dialog.frameMargins = Insets{4, 4, 6, 6};
    dialog.buttonSideMargin = 10;
    dialog.buttonGap = 20;
    // The button x adds the side margin 10, the content margin 24 and a frame margin of 4, giving
    // 38, and the second button starts 101 + 20 further on at 159; y is 100 - 24 - 6 - 24 = 46.
    dialog.Resize(0, 0, 300, 100);
    // (300 - 24 - 6 - 20 - 20 - 24 - 4) / 2 = 101
    EXPECT_EQ(dialog.GetFirstButton()->x, 10 + 24 + 4);
    EXPECT_EQ(dialog.GetFirstButton()->width, 101);
    EXPECT_EQ(dialog.GetSecondButton()->x, 38 + 101 + 20);
    EXPECT_EQ(dialog.GetFirstButton()->y, 100 - 24 - 6 - 24);
}

TEST(DialogParts, ButtonsJoinAndLeaveTheManagerInFrontOfTheDialog)
{
    Frames frames;
    WidgetManager manager;
    manager.Resize(640, 480);
    Widget screen;
    screen.Resize(0, 0, 640, 480);
    Dialog dialog(&frames.frame, &frames.button, 3, false, "", "Body", "", Dialog::kYesNo);
    dialog.Resize(100, 100, 300, 150);
    manager.AddWidget(&screen);
    // Adding the dialog also adds its two buttons directly after it.
    manager.AddWidget(&dialog);
    EXPECT_THAT(manager.GetWidgets(),
                ElementsAre(&screen, &dialog, dialog.GetFirstButton(), dialog.GetSecondButton()));

    // The dialog and its buttons move to the bottom as one block, keeping their order.
    manager.MoveToBottom(&dialog);
    EXPECT_THAT(manager.GetWidgets(),
                ElementsAre(&dialog, dialog.GetFirstButton(), dialog.GetSecondButton(), &screen));

    manager.RemoveWidget(&dialog);
    EXPECT_THAT(manager.GetWidgets(), ElementsAre(&screen));
    // The stack-allocated screen is removed before the locals go out of scope.
    manager.RemoveWidget(&screen);
}

TEST(DialogParts, PaletteEntriesThreeAndFourColourTheButtons)
{
    Dialog dialog(nullptr, nullptr, 3, false, "", "", "", Dialog::kYesNo);
    // Before any palette is set, a button's entry 0 is white.
    EXPECT_EQ(dialog.GetFirstButton()->GetPaletteEntry(0), Color(255, 255, 255));
    dialog.SetPaletteEntry(3, Color(1, 2, 3));
    dialog.SetPaletteEntry(4, Color(4, 5, 6));
    // Entry 2 is set last and must not change the buttons: only dialog entries 3 and 4 reach them,
    // as entries 0 and 1.
    dialog.SetPaletteEntry(2, Color(7, 8, 9));
    for (DialogButton* button : {dialog.GetFirstButton(), dialog.GetSecondButton()})
    {
        EXPECT_EQ(button->GetPaletteEntry(0), Color(1, 2, 3));
        EXPECT_EQ(button->GetPaletteEntry(1), Color(4, 5, 6));
    }
}

TEST(DialogDrag, HoldPointFollowsTheClampedPosition)
{
    WidgetManager manager;
    manager.Resize(640, 480);
    Dialog dialog(nullptr, nullptr, 3, false, "", "", "", Dialog::kNoButtons);
    dialog.Resize(100, 100, 200, 100);
    manager.AddWidget(&dialog);

    struct Case
    {
        Point grab;   // screen position of the press
        Point to;     // screen position the mouse is dragged to
        Point placed; // the dialog's new top-left corner
        Point hold;
    } cases[] = {
        {{150, 150}, {170, 120}, {120, 70}, {50, 50}},
        {{150, 150}, {-200, 150}, {-8, 100}, {8, 50}},   // left edge: at most 8 past it
        {{150, 150}, {900, 900}, {448, 388}, {191, 91}}, // right and bottom edges
        {{110, 190}, {150, -100}, {140, -8}, {10, 8}},   // top edge
    };
    for (const Case& c : cases)
    {
        // Each case starts from the same position, whatever the previous case left.
        dialog.Move(100, 100);
        manager.MouseMove(c.grab.x, c.grab.y);
        manager.MouseDown(c.grab.x, c.grab.y, 1);
        EXPECT_TRUE(dialog.dragging);
        manager.MouseMove(c.to.x, c.to.y);
        EXPECT_EQ(Point(dialog.x, dialog.y), c.placed) << c.to.x << "," << c.to.y;
        EXPECT_EQ(Point(dialog.holdX, dialog.holdY), c.hold) << c.to.x << "," << c.to.y;
        manager.MouseUp(c.to.x, c.to.y, 1);
        EXPECT_FALSE(dialog.dragging);
    }
    manager.RemoveWidget(&dialog);
}

TEST(DialogDrag, OnlyASingleLeftPressDrags)
{
    WidgetManager manager;
    manager.Resize(640, 480);
    Dialog dialog(nullptr, nullptr, 3, false, "", "", "", Dialog::kNoButtons);
    dialog.Resize(100, 100, 200, 100);
    manager.AddWidget(&dialog);
    // Codes 2, -1 and 3 must all leave the dialog where it was.
    for (int code : {2, -1, 3})
    {
        manager.MouseMove(150, 150);
        manager.MouseDown(150, 150, code);
        manager.MouseMove(250, 250);
        manager.MouseUp(250, 250, code);
        EXPECT_EQ(dialog.x, 100) << code;
    }
    manager.RemoveWidget(&dialog);
}

TEST(DialogDrag, ButtonsMoveWithTheDialog)
{
    Frames frames;
    Dialog dialog(&frames.frame, &frames.button, 3, false, "", "", "GO", Dialog::kFooterButton);
    dialog.Resize(100, 100, 200, 100);
    dialog.Move(150, 120);
    // After Move, the footer button is again 24 pixels in from the left and 24 above the bottom:
    // 174 and 172.
    EXPECT_EQ(dialog.GetFirstButton()->x, 150 + 24);
    EXPECT_EQ(dialog.GetFirstButton()->y, 120 + 100 - 24 - 24);
}

// Modal dialogs through the application's dialog table.
class DialogTableTest : public ::testing::Test
{
protected:
    DialogTableTest()
    {
        screen.Resize(0, 0, 640, 480);
        manager.AddWidget(&screen);
    }
    // The screen is removed before the fixture's manager is destroyed.
    ~DialogTableTest() override { manager.RemoveWidget(&screen); }

    // Owned by the application once registered.
    Dialog* Open(int id, bool modal, int layout, Rect place)
    {
        // The dialog is heap-allocated because RegisterDialog passes ownership to the application,
        // which later queues it for deferred deletion.
        auto* dialog = new Dialog(&frames.frame, &frames.button, id, modal, "", "Body", "", layout);
        dialog->Resize(place);
        app.RegisterDialog(id, dialog);
        return dialog;
    }
    void Click(int px, int py)
    {
        manager.MouseMove(px, py);
        manager.MouseDown(px, py, 1);
        manager.MouseUp(px, py, 1);
    }

    Frames frames;
    AppFixture fixture;
    ControlsApp& app = fixture.app;
    WidgetManager& manager = fixture.manager;
    Widget screen;
};

TEST_F(DialogTableTest, NoAnswersZeroAndTheApplicationHearsIdPlus3000)
{
    Dialog* dialog = Open(32, true, Dialog::kYesNo, Rect(170, 140, 300, 200));
    // A modal dialog becomes the manager's modal floor, so hit testing finds nothing beneath it,
    // not even the screen.
    EXPECT_EQ(manager.GetModalFloor(), dialog);
    EXPECT_EQ(manager.FindWidgetAt(10, 10), nullptr) << "nothing behind a modal dialog";

    DialogButton* no = dialog->GetSecondButton();
    Click(no->x + 5, no->y + 5);
    // No answers 0, and the application hears 32 + 3000 as both the press and the click.
    EXPECT_EQ(dialog->answer, 0);
    EXPECT_THAT(app.buttons.events, ElementsAre("press 3032", "click 3032"));
    EXPECT_EQ(app.FindDialog(32), dialog) << "the dialog never closes itself";

    // Closing removes the dialog and its buttons at once and clears the floor; deletion waits for
    // ProcessSafeDeleteList.
    EXPECT_TRUE(app.CloseDialog(32));
    EXPECT_FALSE(manager.HasWidget(dialog));
    EXPECT_FALSE(manager.HasWidget(no));
    EXPECT_EQ(manager.GetModalFloor(), nullptr);
    app.ProcessSafeDeleteList();
}

TEST_F(DialogTableTest, YesAnswersOneAndClosingUnansweredAnswersZero)
{
    Dialog* first = Open(31, false, Dialog::kOkCancel, Rect(10, 10, 300, 150));
    DialogButton* ok = first->GetFirstButton();
    Click(ok->x + 5, ok->y + 5);
    // OK answers 1, and the application hears 31 + 2000.
    EXPECT_EQ(first->answer, 1);
    EXPECT_THAT(app.buttons.events, ElementsAre("press 2031", "click 2031"));

    Dialog* second = Open(44, false, Dialog::kNoButtons, Rect(10, 200, 300, 150));
    // A dialog nobody has answered holds -1 until closing sets it to 0.
    EXPECT_EQ(second->answer, -1);
    app.CloseDialog(44);
    EXPECT_EQ(second->answer, 0);
    app.ProcessSafeDeleteList();
}

TEST_F(DialogTableTest, ClosingTheDialogFromItsOwnButtonsClickIsSafe)
{
    // The click arrives from inside the button's MouseUp; the dialog and its buttons go to the
    // deferred deletion and must outlive the rest of that call (run under ASan).
    app.onClick = [this](int buttonId) { app.CloseDialog(buttonId - Dialog::kFirstButtonOffset); };
    Dialog* dialog = Open(59, true, Dialog::kYesNo, Rect(170, 140, 300, 200));
    DialogButton* yes = dialog->GetFirstButton();
    Click(yes->x + 5, yes->y + 5);
    EXPECT_EQ(app.FindDialog(59), nullptr);
    EXPECT_EQ(manager.GetModalFloor(), nullptr);
    app.ProcessSafeDeleteList();
    // After the deletion has run, the manager must not reach the dialog or its buttons when it
    // moves or updates.
    manager.MouseMove(10, 10);
    manager.UpdateAll();
}

TEST_F(DialogTableTest, ClosingAModalDialogHandsTheFloorToTheLastModalOne)
{
    Dialog* lower = Open(7, true, Dialog::kOkCancel, Rect(100, 100, 300, 200));
    Dialog* upper = Open(31, true, Dialog::kFooterButton, Rect(150, 150, 200, 100));
    EXPECT_EQ(manager.GetModalFloor(), upper);
    EXPECT_EQ(manager.FindWidgetAt(lower->x + 5, lower->y + 5), nullptr);

    // With the upper dialog closed, the floor drops to the last modal dialog still open, and the
    // lower dialog becomes reachable again.
    app.CloseDialog(31);
    EXPECT_EQ(manager.GetModalFloor(), lower);
    EXPECT_EQ(manager.FindWidgetAt(lower->x + 5, lower->y + 5), lower);

    // Reopening under an open id replaces the old dialog.
    Dialog* replacement = Open(7, false, Dialog::kNoButtons, Rect(0, 0, 100, 100));
    EXPECT_EQ(app.FindDialog(7), replacement);
    // The replaced dialog is closed unanswered, so it answers 0.
    EXPECT_EQ(lower->answer, 0);
    app.ProcessSafeDeleteList();
}

TEST(DialogMeasure, HeightAddsTheSectionsThatArePresent)
{
    Frames frames;
    BoxFont font; // height 10, line spacing 10, ascent 8
    struct Case
    {
        const char* title;
        const char* body;
        const char* footer;
        int layout;
        int height;
    } cases[] = {
        {"", "", "", Dialog::kNoButtons, 48},
        {"T", "", "", Dialog::kNoButtons, 48 + 10},
        {"T", "one", "", Dialog::kNoButtons, 48 + 10 + 10 + 10},
        {"T", "one", "F", Dialog::kNoButtons, 48 + 10 + 10 + 10 + 8 + 10},
        {"T", "one", "F", Dialog::kFooterButton, 48 + 10 + 10 + 10 + 8 + 24 + 8},
        {"", "", "", Dialog::kYesNo, 48 + 24 + 8},
    };
    for (const Case& c : cases)
    {
        Dialog dialog(&frames.frame, &frames.button, 1, false, c.title, c.body, c.footer, c.layout);
        dialog.SetTitleFont(&font);
        dialog.SetBodyFont(&font);
        EXPECT_EQ(dialog.MeasureHeight(300), c.height) << c.title << c.body << c.footer << c.layout;
    }
}

TEST(DialogDraw, FrameHeaderBodyAndFooterInTheirColours)
{
    Frames frames;
    BoxFont font;
    Dialog dialog(&frames.frame, &frames.button, 1, false, "TT", "BB", "FF", Dialog::kOkCancel);
    dialog.SetTitleFont(&font);
    dialog.SetBodyFont(&font);
    dialog.SetPaletteEntry(0, Color(255, 0, 0));
    dialog.SetPaletteEntry(1, Color(0, 255, 0));
    dialog.SetPaletteEntry(2, Color(0, 0, 255));
    dialog.Resize(0, 0, 200, 150);
    Canvas canvas(200, 150);
    canvas.DrawWidget(dialog);

    // The frame image fills the corner.
    EXPECT_TRUE(IsColour(canvas.At(2, 2), Color(0, 0, 80))) << "frame";
    // Header: baseline 24 + 8 = 32, centred: x = (200 - 12) / 2 = 94, rows 24..31.
    EXPECT_TRUE(IsColour(canvas.At(94, 24), Color(255, 0, 0)));
    // Body: top 32 + 10 - 8 + 10 = 44, baseline 52, centred (justification 0) in the 148
    // pixels from x 26: x = 26 + (148 - 12) / 2 = 94.
    EXPECT_TRUE(IsColour(canvas.At(94, 44), Color(0, 255, 0)));
    // One pixel left of the body's first glyph shows the frame, which pins the body at x 94.
    EXPECT_TRUE(IsColour(canvas.At(93, 44), Color(0, 0, 80)));
    // Footer: baseline 44 + 10 + 10 + 8 = 72.
    EXPECT_TRUE(IsColour(canvas.At(94, 64), Color(0, 0, 255)));
    // Row 72 is the footer's baseline, just below its glyph box (rows 64..71), so it shows the
    // frame.
    EXPECT_TRUE(IsColour(canvas.At(94, 72), Color(0, 0, 80)));
}

TEST(DialogButtonDraw, PressedFaceAndLabelShift)
{
    Frames frames;
    BoxFont font;
    DialogButton button(&frames.button, 2001, nullptr);
    button.Resize(0, 0, 60, 24);
    button.label = "OK";
    button.SetFont(&font);
    // Label: x = (60 - 12) / 2 = 24; baseline (24 - 1 - 0 + 8 - 1) / 2 = 15, rows 7..14.
    Canvas normal(60, 24);
    normal.DrawWidget(button);
    EXPECT_TRUE(IsColour(normal.At(24, 7), Color::White()));
    EXPECT_TRUE(IsColour(normal.At(0, 0), Color(80, 0, 0)));

    button.isDown = true;
    button.isOver = true;
    Canvas pressed(60, 24);
    pressed.DrawWidget(button);
    // Pressed, the label moves one pixel down and right, so (24, 7) now shows the face and (25, 8)
    // the label.
    EXPECT_TRUE(IsColour(pressed.At(24, 7), Color(80, 0, 0)));
    EXPECT_TRUE(IsColour(pressed.At(25, 8), Color::White()));
    EXPECT_EQ(pressed.At(0, 0), 0u) << "the face moves with the label";
}

} // namespace
