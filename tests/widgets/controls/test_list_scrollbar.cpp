/*
 * Tests ScrollbarWidget, ScrollbuttonWidget and ListWidget. The scroll bar tests check thumb
 * length and offset against maximum, page length and track length, including degenerate ranges and
 * non-finite input, and then cover input: paging while held, thumb dragging and arrow buttons that
 * repeat after a wait. ScrollLog records every value the bar reports. The list tests cover sorted
 * insertion, lookup, colours and removal, and columns linked through nextList and prevList that
 * share lines, selection, hover and scrolling through a bar whose listener is the first column.
 * Further tests cover key sorting, the mouse wheel, cursors and drawing.
 */
#include "ControlTestSupport.h"

#include "framework/platform/CursorKind.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetCallbacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace Vexo;
using namespace VexoTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

struct ScrollLog : ScrollListener
{
    // Values are appended in notification order, so values.back() is the latest one the bar
    // reported.
    void OnScrolled(int, double value) override { values.push_back(value); }
    std::vector<double> values;
};

// [SECTION] Scroll bar

TEST(ScrollbarGeometry, NoDivisionByZeroWhenTheListFillsItsPage)
{
    struct Case
    {
        double maximum;
        double page;
        int track;
    } cases[] = {{0, 0, 100}, {12, 12, 200}, {13, 12, 200}, {10, 9.96, 100}, {100, 1, 8}, {5, 10, 100}};
    for (const Case& c : cases)
    {
        ScrollLog log;
        ScrollbarWidget bar(1, &log);
        bar.Resize(0, 0, 16, c.track);
        bar.SetMaximum(c.maximum);
        bar.SetPageLength(c.page);
        // top is the highest value the bar may hold; for example 13 - 12 gives 1, and 5 - 10 is
        // raised to 0.
        const double top = std::max(0.0, c.maximum - c.page);
        // Huge, negative and NaN values must all end up finite and within [0, top], with the thumb
        // inside the track.
        for (double v : {0.0, 0.5, 1.0, 1e9, -5.0, std::nan("")})
        {
            bar.SetValue(v);
            const int length = bar.KnobLength();
            const int offset = bar.KnobOffset();
            EXPECT_TRUE(std::isfinite(bar.GetValue())) << c.maximum << " " << c.page << " " << v;
            EXPECT_GE(bar.GetValue(), 0.0);
            EXPECT_LE(bar.GetValue(), top);
            EXPECT_GE(offset, 0);
            EXPECT_LE(offset, c.track);
            EXPECT_GE(length, 0);
        }
        // Thumb offsets before the track, at both ends and ten tracks past the end must still map
        // to a finite value no higher than top.
        for (int t : {0, c.track / 2, c.track, -c.track, 10 * c.track})
        {
            bar.SetKnobOffset(t);
            EXPECT_TRUE(std::isfinite(bar.GetValue())) << c.maximum << " " << c.page << " " << t;
            EXPECT_LE(bar.GetValue(), top);
        }
        // Dragging the thumb (or where it would be) never produces NaN either.
        bar.disabled = false;
        bar.MouseDown(8, 0, 1);
        // Drags from the top of the track to three track lengths past its end.
        bar.MouseDrag(8, c.track * 3);
        bar.MouseUp(8, c.track * 3, 1);
        for (double v : log.values)
            EXPECT_TRUE(std::isfinite(v)) << c.maximum << " " << c.page;
    }
}

TEST(ScrollbarGeometry, ThumbSizeAndPlace)
{
    struct Case
    {
        double maximum, page, value;
        int track;
        int length, offset;
    } cases[] = {
        {100, 10, 50, 200, 20, 100},                         // 200 / 100 * 10; 180 * 50 / 90
        {100, 10, 90, 200, 20, 180},                         // at the end
        {1000, 10, 0, 100, 8, 0},                            // never shorter than 8 pixels
        {1000, 10, 990, 100, 8, 92}, {10, 10, 0, 100, 0, 0}, // nothing to scroll: no thumb
        {5, 10, 0, 100, 0, 0},
    };
    for (const Case& c : cases)
    {
        ScrollbarWidget bar(1, nullptr);
        bar.Resize(0, 0, 16, c.track);
        bar.SetMaximum(c.maximum);
        bar.SetPageLength(c.page);
        bar.SetValue(c.value);
        EXPECT_EQ(bar.KnobLength(), c.length) << c.maximum << " " << c.page;
        EXPECT_EQ(bar.KnobOffset(), c.offset) << c.maximum << " " << c.page;
    }
}

TEST(ScrollbarState, UselessBarIsDisabledAndHiddenOnRequest)
{
    WidgetManager manager;
    ScrollbarWidget bar(1, nullptr);
    // A new bar has nothing to scroll and is disabled.
    EXPECT_TRUE(bar.disabled) << "starts with nothing to scroll";
    manager.AddWidget(&bar);
    // The 200 pixels are split into a 16-pixel up button, a 168-pixel track and a 16-pixel down
    // button.
    bar.PlaceParts(100, 10, 16, 200);
    EXPECT_EQ(bar.GetBounds(), Rect(100, 26, 16, 168));
    EXPECT_EQ(bar.GetUpButton()->GetBounds(), Rect(100, 10, 16, 16));
    EXPECT_EQ(bar.GetDownButton()->GetBounds(), Rect(100, 194, 16, 16));

    bar.SetMaximum(5);
    bar.SetPageLength(10);
    EXPECT_TRUE(bar.disabled);
    EXPECT_TRUE(bar.GetUpButton()->disabled);
    EXPECT_TRUE(bar.GetDownButton()->disabled);
    EXPECT_EQ(bar.KnobLength(), 0);
    EXPECT_TRUE(bar.visible);

    // Hiding applies to the bar and both buttons; raising the maximum to 30 over a page of 10
    // re-enables and shows them.
    bar.SetHideWhenUseless(true);
    EXPECT_FALSE(bar.visible);
    EXPECT_FALSE(bar.GetUpButton()->visible);
    EXPECT_FALSE(bar.GetDownButton()->visible);

    bar.SetMaximum(30);
    EXPECT_FALSE(bar.disabled);
    EXPECT_TRUE(bar.visible);
    EXPECT_TRUE(bar.GetDownButton()->visible);
    EXPECT_FALSE(bar.GetDownButton()->disabled);
    // Only the bar was added by hand, yet the widget list ends empty, so the buttons enter and
    // leave the manager together with the bar.
    manager.RemoveWidget(&bar);
    EXPECT_THAT(manager.GetWidgets(), IsEmpty()) << "the buttons leave with the bar";
}

TEST(ScrollbarState, HorizontalPartsAndEndOfTrack)
{
    ScrollLog log;
    ScrollbarWidget bar(1, &log);
    // Setting the bar horizontal also makes its buttons horizontal, and PlaceParts then splits the
    // width instead of the height.
    bar.SetHorizontal(true);
    EXPECT_TRUE(bar.GetUpButton()->horizontal);
    bar.PlaceParts(0, 0, 200, 16);
    EXPECT_EQ(bar.GetBounds(), Rect(16, 0, 168, 16));
    EXPECT_EQ(bar.GetDownButton()->GetBounds(), Rect(184, 0, 16, 16));
    bar.SetMaximum(50);
    bar.SetPageLength(10);
    EXPECT_FALSE(bar.IsAtEnd());
    // The end value is maximum - page, 50 - 10 = 40.
    bar.ScrollToEnd();
    EXPECT_EQ(bar.GetValue(), 40.0);
    EXPECT_TRUE(bar.IsAtEnd());
    // Shrinking the maximum to 20 lowers the highest allowed value to 10, so the value is clamped
    // to 10 and the change is reported.
    bar.SetMaximum(20); // the value follows the smaller range and the listener hears it
    EXPECT_EQ(bar.GetValue(), 10.0);
    EXPECT_EQ(log.values.back(), 10.0);
}

// A vertical bar of 16 x 200 at (0, 0) in a manager: maximum 100, page 10, value 50, so the
// thumb is 20 pixels long at offset 100.
class ScrollbarInputTest : public ::testing::Test
{
protected:
    ScrollbarInputTest()
    {
        manager.Resize(640, 480);
        manager.AddWidget(&bar);
        // The track starts at y 16 in the manager, so a mouse y of 16 + n is n pixels into the
        // track.
        bar.PlaceParts(0, 0, 16, 232); // buttons 16 high: the bar itself is (0, 16, 16, 200)
        bar.SetMaximum(100);
        bar.SetPageLength(10);
        bar.SetValue(50);
        // Drops the notifications produced during setup so each test sees only its own.
        log.values.clear();
    }
    ~ScrollbarInputTest() override { manager.RemoveWidget(&bar); }

    // Runs updates until `count` have passed, noting (update, value) at every change.
    std::vector<std::pair<int, double>> Run(int count)
    {
        std::vector<std::pair<int, double>> changes;
        double last = bar.GetValue();
        // Counting starts at 1, so a change during the first update is reported as update 1.
        for (int i = 1; i <= count; ++i)
        {
            manager.UpdateAll();
            if (bar.GetValue() != last)
                changes.emplace_back(i, bar.GetValue());
            last = bar.GetValue();
        }
        return changes;
    }

    ScrollLog log;
    WidgetManager manager;
    ScrollbarWidget bar{1, &log};
};

TEST_F(ScrollbarInputTest, HoldingAboveTheThumbPagesUntilTheThumbReachesTheMouse)
{
    // Pressing 10 pixels into the track, above the thumb at 100, pages up at once to 40. Paging
    // repeats after 25 updates and then every 5 updates. At value 0 the thumb covers 0..19, which
    // includes the mouse at 10, so paging stops there.
    manager.MouseMove(8, 16 + 10);
    manager.MouseDown(8, 16 + 10, 1);
    EXPECT_EQ(bar.GetValue(), 40.0) << "one page at once";
    EXPECT_EQ(bar.GetHeldRegion(), ScrollbarWidget::kHeldBefore);
    using Change = std::pair<int, double>;
    EXPECT_THAT(Run(60), ElementsAre(Change(25, 30.0), Change(30, 20.0), Change(35, 10.0), Change(40, 0.0)));
    EXPECT_EQ(bar.GetHeldRegion(), ScrollbarWidget::kHeldNone) << "the thumb reached the mouse";
    manager.MouseUp(8, 26, 1);
}

TEST_F(ScrollbarInputTest, ReleaseStopsThePaging)
{
    // Pressing below the thumb pages down to 60; after release the held region clears and nothing
    // changes afterwards.
    manager.MouseMove(8, 16 + 190);
    manager.MouseDown(8, 16 + 190, 1);
    EXPECT_EQ(bar.GetValue(), 60.0);
    Run(20);
    manager.MouseUp(8, 16 + 190, 1);
    EXPECT_EQ(bar.GetHeldRegion(), ScrollbarWidget::kHeldNone);
    EXPECT_THAT(Run(60), IsEmpty());
}

TEST_F(ScrollbarInputTest, DraggingTheThumb)
{
    // The press lands inside the thumb, so the value stays the same. Moving up 50 puts the thumb
    // at offset 50, which gives 90 * 50 / 180 = 25; moving far past the end clamps the value to
    // maximum - page, 90.
    manager.MouseMove(8, 16 + 105);
    manager.MouseDown(8, 16 + 105, 1); // on the thumb (100..119)
    EXPECT_EQ(bar.GetValue(), 50.0);
    manager.MouseMove(8, 16 + 105 - 50); // thumb to 50: value 90 * 50 / 180
    EXPECT_EQ(bar.GetValue(), 25.0);
    manager.MouseMove(8, 400); // far past the end
    EXPECT_EQ(bar.GetValue(), 90.0);
    manager.MouseUp(8, 400, 1);
    EXPECT_THAT(Run(40), IsEmpty());
}

TEST_F(ScrollbarInputTest, ArrowButtonsStepAndRepeatAfterAWait)
{
    // A press on the down button steps once, to 51. The repeat starts after 25 updates and then
    // fires on every update, giving 52, 53 and 54. A single up press steps back one, to 53.
    ScrollbuttonWidget* down = bar.GetDownButton();
    manager.MouseMove(down->x + 8, down->y + 8);
    manager.MouseDown(down->x + 8, down->y + 8, 1);
    EXPECT_EQ(bar.GetValue(), 51.0);
    using Change = std::pair<int, double>;
    EXPECT_THAT(Run(27), ElementsAre(Change(25, 52.0), Change(26, 53.0), Change(27, 54.0)));
    manager.MouseUp(down->x + 8, down->y + 8, 1);

    ScrollbuttonWidget* up = bar.GetUpButton();
    manager.MouseMove(up->x + 8, up->y + 8);
    manager.MouseDown(up->x + 8, up->y + 8, 1);
    manager.MouseUp(up->x + 8, up->y + 8, 1);
    EXPECT_EQ(bar.GetValue(), 53.0);
}

TEST_F(ScrollbarInputTest, DrawsTheHeldTrackDarkAndTheThumbBevelled)
{
    manager.MouseMove(8, 16 + 10);
    // The canvas is in the bar's own coordinates, so row 90 lies in the thumb at 80..99 and row 10
    // lies in the held track above it. The test expects the held part of the track dark, the rest
    // light, a white highlight at the thumb's top-left and black and grey shading on its right
    // edge.
    manager.MouseDown(8, 16 + 10, 1); // value 40: thumb at 80..99
    Canvas canvas(16, 200);
    canvas.DrawWidget(bar);
    EXPECT_TRUE(IsColour(canvas.At(8, 10), Color(48, 48, 48)));
    EXPECT_TRUE(IsColour(canvas.At(8, 150), Color(232, 232, 232)));
    EXPECT_TRUE(IsColour(canvas.At(8, 90), Color(212, 212, 212)));
    EXPECT_TRUE(IsColour(canvas.At(1, 81), Color::White()));
    EXPECT_TRUE(IsColour(canvas.At(15, 90), Color::Black()));
    EXPECT_TRUE(IsColour(canvas.At(14, 90), Color(132, 132, 132)));
    manager.MouseUp(8, 26, 1);
}

TEST(ScrollbuttonDraw, ArrowPointsItsWayAndGreysWhenDisabled)
{
    struct Case
    {
        int id;
        bool horizontal;
        Point tip;  // the one-pixel line
        Point base; // an end of the seven-pixel line
    } cases[] = {
        {0, false, {8, 6}, {5, 9}}, // up
        {1, false, {8, 9}, {5, 6}}, // down
        {0, true, {6, 8}, {9, 5}},  // left
        {1, true, {9, 8}, {6, 5}},  // right
    };
    for (const Case& c : cases)
    {
        // Id 0 is the up or left button and id 1 the down or right button. The pixel beside the
        // tip, across the arrow's direction, must show the face colour, so the tip is one pixel
        // wide. When disabled, the arrow turns grey.
        ScrollbuttonWidget button(c.id, nullptr);
        button.horizontal = c.horizontal;
        button.Resize(0, 0, 16, 16);
        Canvas canvas(16, 16);
        canvas.DrawWidget(button);
        EXPECT_TRUE(IsColour(canvas.At(c.tip.x, c.tip.y), Color::Black())) << c.id << c.horizontal;
        EXPECT_TRUE(IsColour(canvas.At(c.base.x, c.base.y), Color::Black())) << c.id << c.horizontal;
        const Point beside = c.horizontal ? Point(c.tip.x, c.tip.y - 1) : Point(c.tip.x - 1, c.tip.y);
        EXPECT_TRUE(IsColour(canvas.At(beside.x, beside.y), Color(212, 212, 212))) << c.id << c.horizontal;

        button.disabled = true;
        Canvas grey(16, 16);
        grey.DrawWidget(button);
        EXPECT_TRUE(IsColour(grey.At(c.tip.x, c.tip.y), Color(132, 132, 132)));
    }
}

// [SECTION] List

struct ClickLog : ListCallback
{
    void OnListClicked(int id, int line, int clickCount) override
    {
        clicks.push_back(std::to_string(id) + ":" + std::to_string(line) + "x" + std::to_string(clickCount));
    }
    std::vector<std::string> clicks;
};

TEST(ListLines, SortedInsertIgnoresCaseAndGoesAfterEqualLines)
{
    BoxFont font;
    struct Case
    {
        const char* text;
        int index;
    } cases[] = {{"banana", 2}, {"Apple", 1}, {"aardvark", 0}, {"zebra", 3}, {"BANANA", 2}, {"", 0}};
    for (const Case& c : cases)
    {
        ListWidget list(1, &font, nullptr);
        for (const char* line : {"apple", "Banana", "cherry"})
            list.AddLine(line, false);
        EXPECT_EQ(list.AddLine(c.text, true), c.index) << c.text;
        EXPECT_EQ(list.GetLine(c.index), c.text);
        EXPECT_EQ(list.GetLineCount(), 4);
    }
}

TEST(ListLines, FindSetColourRemoveAndSizes)
{
    BoxFont font;
    ListWidget list(1, &font, nullptr);
    // The palette entry colours lines added afterwards. FindLine matches case exactly. The
    // preferred width is the longest line, "three" at 5 * 6 pixels, plus 16; the height is 2 lines
    // * 10 plus 8.
    list.SetPaletteEntry(ListWidget::kNewLineColor, Color(1, 2, 3));
    list.AddLine("one", false);
    list.AddLine("three", false);
    EXPECT_EQ(list.lineColors[0], Color(1, 2, 3));
    EXPECT_EQ(list.FindLine("three"), 1);
    EXPECT_EQ(list.FindLine("Three"), -1);
    list.SetLineColour("three", Color(9, 9, 9));
    EXPECT_EQ(list.lineColors[1], Color(9, 9, 9));
    EXPECT_EQ(list.GetPreferredWidth(), 5 * 6 + 16);
    EXPECT_EQ(list.GetPreferredHeight(), 2 * 10 + 8);

    // Removing a line before the selection moves the selection down with its line. Out-of-range
    // removals are ignored, and an out-of-range GetLine returns "".
    list.SetSelection(1);
    list.RemoveLine(0);
    EXPECT_EQ(list.GetSelection(), 0) << "the selection stays on its line";
    list.RemoveLine(-1);
    list.RemoveLine(7);
    EXPECT_EQ(list.GetLineCount(), 1);
    EXPECT_EQ(list.GetLine(5), "");
}

// Two linked columns, names and scores, the names with a scroll bar.
class ColumnsTest : public ::testing::Test
{
protected:
    // The bar's listener is the names column, which passes scrolling on to scores through
    // nextList. The destructor removes the widgets in the reverse of the order they were added.
    ColumnsTest()
    {
        names.nextList = &scores;
        scores.prevList = &names;
        names.scrollbar = &bar;
        manager.Resize(640, 480);
        manager.AddWidget(&names);
        manager.AddWidget(&scores);
        manager.AddWidget(&bar);
        names.Resize(0, 0, 100, 98); // page (98 - 8) / 10 = 9 lines
        scores.Resize(100, 0, 60, 98);
        bar.PlaceParts(160, 0, 16, 98);
    }
    ~ColumnsTest() override
    {
        manager.RemoveWidget(&bar);
        manager.RemoveWidget(&scores);
        manager.RemoveWidget(&names);
    }
    void Add(const char* name, const char* score)
    {
        // Unsorted insertion appends, so at is the new last index, and scores gets its value on
        // the same line.
        const int at = names.AddLine(name, false);
        scores.SetLine(at, score);
    }

    BoxFont font;
    ClickLog clicks;
    WidgetManager manager;
    ListWidget names{1, &font, &clicks};
    ListWidget scores{2, &font, &clicks};
    ScrollbarWidget bar{3, &names};
};

TEST_F(ColumnsTest, LinkedColumnsShareLinesSelectionHoverAndScrolling)
{
    Add("ann", "30");
    Add("bob", "200");
    // Setting a line in scores made it as long as names. With a maximum of 2 under a page of 9,
    // the bar is disabled.
    EXPECT_EQ(scores.GetLineCount(), 2);
    EXPECT_EQ(scores.GetLine(0), "30");
    EXPECT_EQ(bar.GetMaximum(), 2.0);
    EXPECT_EQ(bar.GetPageLength(), 9.0);
    EXPECT_TRUE(bar.disabled) << "two lines fit the page";

    // A selection made in scores reaches names through prevList.
    scores.SetSelection(1);
    EXPECT_EQ(names.GetSelection(), 1);

    manager.MouseMove(110, 4 + 15); // over scores, line 1
    EXPECT_EQ(names.GetHilite(), 1);
    EXPECT_EQ(scores.GetHilite(), 1);
    manager.MouseDown(110, 19, 1);
    manager.MouseUp(110, 19, 1);
    manager.MouseMove(110, 4 + 25); // below the last line: nothing under the mouse
    EXPECT_EQ(names.GetHilite(), -1);
    manager.MouseDown(110, 29, 1);
    manager.MouseUp(110, 29, 1);
    EXPECT_THAT(clicks.clicks, ElementsAre("2:1x1"));
    // Passing over names and then leaving both lists clears the hover in both columns.
    manager.MouseMove(50, 9);
    manager.MouseMove(300, 300);
    EXPECT_EQ(names.GetHilite(), -1);
    EXPECT_EQ(scores.GetHilite(), -1);

    for (int i = 0; i < 18; ++i)
        Add("x", "0");
    EXPECT_FALSE(bar.disabled);
    bar.SetValue(5);
    EXPECT_EQ(names.GetScrollPosition(), 5.0);
    EXPECT_EQ(scores.GetScrollPosition(), 5.0);
    manager.MouseMove(110, 4 + 15);
    EXPECT_EQ(scores.GetHilite(), 6);

    // Removing a line from names removes the same line from scores, and the bar's maximum follows
    // the new count of 19.
    names.RemoveLine(0);
    EXPECT_EQ(scores.GetLineCount(), 19);
    EXPECT_EQ(scores.GetLine(0), "200");
    EXPECT_EQ(bar.GetMaximum(), 19.0);

    // RemoveAll clears both columns, the selection, the bar's maximum and the scroll position.
    names.RemoveAll();
    EXPECT_EQ(scores.GetLineCount(), 0);
    EXPECT_EQ(scores.GetSelection(), -1);
    EXPECT_EQ(bar.GetMaximum(), 0.0);
    EXPECT_EQ(names.GetScrollPosition(), 0.0);
}

TEST_F(ColumnsTest, ReorderingKeepsScrollBarAndNextColumnInFront)
{
    // After names moves to the bottom of the order, scores and the bar must still come after it,
    // and the bar's up button after the bar.
    manager.MoveToBottom(&names);
    const auto& order = manager.GetWidgets();
    auto at = [&](const Widget* w)
    { return std::distance(order.begin(), std::find(order.begin(), order.end(), w)); };
    EXPECT_EQ(at(&names), 0);
    EXPECT_GT(at(&scores), at(&names));
    EXPECT_GT(at(&bar), at(&names));
    EXPECT_GT(at(bar.GetUpButton()), at(&bar));
}

TEST_F(ColumnsTest, SortingByKeysMovesEveryColumn)
{
    Add("cat", "7");
    Add("ann", "30");
    Add("bob", "200");
    Add("abe", "30");
    // With sortKeyPadding 5 on scores, the expected order is by numeric value (200, 30, 30, 7)
    // rather than by character order.
    scores.sortKeyPadding = 5;
    names.SetSelection(2); // bob

    // Sort(false) sorts highest first and is stable: "ann" stays before "abe" because it was added
    // first. The selection on "bob" moves with it to 0.
    scores.Sort(false); // by score, highest first
    EXPECT_THAT(scores.lines, ElementsAre("200", "30", "30", "7"));
    EXPECT_THAT(names.lines, ElementsAre("bob", "ann", "abe", "cat")) << "equal keys keep their order";
    EXPECT_EQ(names.GetSelection(), 0) << "the selection follows its line";

    // Sort(true) sorts lowest first by the list's own column, and every linked column moves with
    // it.
    names.Sort(true); // by name, then score
    EXPECT_THAT(names.lines, ElementsAre("abe", "ann", "bob", "cat"));
    EXPECT_THAT(scores.lines, ElementsAre("30", "30", "200", "7"));

    // With columnKeyFirst, the next column's key comes first: scores rise 7, 30, 30, 200, and the
    // two 30s are ordered by name, abe before ann.
    names.columnKeyFirst = true; // by score, then name
    names.Sort(true);
    EXPECT_THAT(scores.lines, ElementsAre("7", "30", "30", "200"));
    EXPECT_THAT(names.lines, ElementsAre("cat", "abe", "ann", "bob"));
}

TEST_F(ColumnsTest, WheelPagesOnceWithoutRunningOn)
{
    for (int i = 0; i < 40; ++i)
        Add("x", "0");
    bar.SetValue(20);
    manager.SetFocus(&names);
    // With 40 lines and a page of 9, one wheel step moves a whole page, 20 to 11, and the opposite
    // step returns to 20. The updates afterwards must not keep paging.
    manager.MouseWheel(-1);
    EXPECT_EQ(bar.GetValue(), 11.0);
    EXPECT_EQ(names.GetScrollPosition(), 11.0);
    manager.MouseWheel(1);
    EXPECT_EQ(bar.GetValue(), 20.0);
    for (int i = 0; i < 100; ++i)
        manager.UpdateAll();
    EXPECT_EQ(bar.GetValue(), 20.0);
    EXPECT_EQ(bar.GetHeldRegion(), ScrollbarWidget::kHeldNone);
}

TEST_F(ColumnsTest, HandCursorOverALine)
{
    HeadlessParts parts;
    ControlsApp app(parts);
    Add("ann", "1");
    manager.MouseMove(10, 6);
    EXPECT_EQ(app.cursorKind, CURSOR_HAND);
    manager.MouseMove(10, 60);
    EXPECT_EQ(app.cursorKind, CURSOR_POINTER);
    manager.MouseMove(300, 300);
}

TEST(ListDraw, LineColoursSelectionBarAndHover)
{
    BoxFont font;
    ListWidget list(1, &font, nullptr);
    // A list 48 high has rows at y 4, 14, 24 and 34. The expected colours are black for plain
    // lines, white text on a navy bar for the selection, green for the line under the mouse and
    // white for the background.
    list.Resize(0, 0, 60, 48); // lines at y 4, 14, 24, 34
    list.AddLine("aa", false);
    list.AddLine("bb", false);
    list.AddLine("cc", false);
    list.SetLineColour("cc", Color(200, 0, 0));
    list.SetSelection(1);
    list.MouseMove(5, 30); // line 2 under the mouse

    Canvas canvas(60, 48);
    canvas.DrawWidget(list);
    // Text baselines y + 8 with glyph boxes on rows y .. y + 7, from x 4.
    EXPECT_TRUE(IsColour(canvas.At(4, 5), Color(0, 0, 0))) << "line colour";
    EXPECT_TRUE(IsColour(canvas.At(4, 15), Color(255, 255, 255))) << "selected text";
    EXPECT_TRUE(IsColour(canvas.At(30, 15), Color(0, 0, 128))) << "selection bar";
    EXPECT_TRUE(IsColour(canvas.At(4, 25), Color(0, 192, 0))) << "line under the mouse";
    EXPECT_TRUE(IsColour(canvas.At(30, 25), Color(255, 255, 255))) << "background";

    // Once the mouse leaves, the hovered line is drawn in its own red colour again.
    list.MouseLeave();
    Canvas plain(60, 48);
    plain.DrawWidget(list);
    EXPECT_TRUE(IsColour(plain.At(4, 25), Color(200, 0, 0))) << "the line's own colour";
}

TEST(ListDraw, JustificationPlacesTheText)
{
    BoxFont font;
    struct Case
    {
        int justify;
        int firstX;
    } cases[] = {
        {ListWidget::kJustifyLeft, 4}, {ListWidget::kJustifyCentre, 24}, {ListWidget::kJustifyRight, 44}};
    for (const Case& c : cases)
    {
        ListWidget list(1, &font, nullptr);
        list.justify = c.justify;
        list.Resize(0, 0, 60, 30);
        list.AddLine("ab", false);
        Canvas canvas(60, 30);
        canvas.DrawWidget(list);
        EXPECT_TRUE(IsColour(canvas.At(c.firstX, 5), Color::Black())) << c.justify;
        EXPECT_TRUE(IsColour(canvas.At(c.firstX - 1, 5), Color::White())) << c.justify;
    }
}

} // namespace
