/*
 * Checks how the slider, checkbox and cursor widgets behave under mouse input and how they draw,
 * using memory images and canvases. SliderLog records every value the slider reports, and the
 * SliderTest fixture gives each slider test a 200-wide slider with a red 20 x 10 thumb. Some tests
 * call the widgets' mouse methods directly and read their fields. Others send the input through a
 * WidgetManager or an AppFixture and check the cursor kind or the callbacks that result.
 */
#include "ControlTestSupport.h"

#include "framework/platform/CursorKind.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/CursorWidget.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetCallbacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Vexo;
using namespace VexoTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// Keeps the reported values in order; the id check ties every report to the fixture's slider,
// which is built with id 4.
struct SliderLog : SliderCallback
{
    void OnSliderMoved(int id, double value) override
    {
        EXPECT_EQ(id, 4);
        values.push_back(value);
    }
    std::vector<double> values;
};

// A slider 200 wide and 20 high at (0, 0) with a 20 x 10 thumb.
class SliderTest : public ::testing::Test
{
protected:
    SliderTest()
    {
        thumb.Create(20, 10);
        thumb.FillRect(Rect(0, 0, 20, 10), Color(255, 0, 0), DrawMode::Normal);
        slider.Resize(0, 0, 200, 20);
    }

    MemoryImage thumb;
    SliderLog log;
    // Declared after thumb and log, so both are constructed before the slider is given their
    // addresses.
    Slider slider{nullptr, &thumb, 4, &log};
};

// Thumb travel is 200 - 20 = 180 pixels and the press at x 10 holds the thumb 10 pixels in, so the
// value is (x - 10) / 180: 100 gives 0.5, 5 gives a negative value clamped to 0, and 10 gives
// exactly 0.
TEST_F(SliderTest, DragReportsClampedValuesAndTheReleaseReportsOnceMore)
{
    struct Case
    {
        int dragTo;
        std::vector<double> reports; // during the drag and at the release
    } cases[] = {
        {190, {1.0, 1.0}}, // dragOffset 10: (190 - 10) / 180
        {5, {0.0}},        // left of the hold point: clamped to 0, unchanged: release only
        {100, {0.5, 0.5}},
        {10, {0.0}}, // exactly the start
    };
    for (const Case& c : cases)
    {
        // Each case starts from value 0 with an empty log, so an unchanged value shows up as the
        // single release report.
        slider.SetValue(0.0);
        log.values.clear();
        slider.MouseDown(10, 10, 1); // thumb at 0..19: hold at 10
        ASSERT_TRUE(slider.dragging);
        EXPECT_EQ(slider.dragOffset, 10);
        slider.MouseDrag(c.dragTo, 10);
        slider.MouseDrag(c.dragTo, 12); // same value: no report
        slider.MouseUp(c.dragTo, 12, 1);
        EXPECT_EQ(log.values, c.reports) << c.dragTo;
        EXPECT_FALSE(slider.dragging);
    }
}

TEST_F(SliderTest, PressBesideTheThumbDoesNotMoveIt)
{
    slider.SetValue(0.5); // thumb at 90..109
    // At value 0.5 the thumb covers x 90..109, so x 150 misses it: no drag starts and the
    // following drag is ignored.
    slider.MouseDown(150, 10, 1);
    EXPECT_FALSE(slider.dragging);
    slider.MouseDrag(180, 10);
    EXPECT_EQ(slider.value, 0.5);
    EXPECT_THAT(log.values, IsEmpty());
    // 109 is the thumb's last pixel, so the hold offset is 109 - 90 = 19.
    slider.MouseDown(109, 10, 1);
    EXPECT_TRUE(slider.dragging);
    EXPECT_EQ(slider.dragOffset, 19);
}

TEST_F(SliderTest, SetValueIsStoredUnclampedAndDrawsBeyondTheTrack)
{
    // SetValue reports nothing to the callback, and the value is not clamped: 1.5 * 180 = 270,
    // past the 200-wide track.
    slider.SetValue(1.5);
    EXPECT_EQ(slider.value, 1.5);
    EXPECT_THAT(log.values, IsEmpty());
    EXPECT_EQ(slider.ThumbX(), 270);

    // The canvas is 300 wide so that x 270 exists; the empty pixel at 269 shows the thumb starts
    // exactly there.
    Canvas canvas(300, 20);
    Graphics g = canvas.Context(); // unclipped, to see where the thumb lands
    slider.Draw(&g);
    EXPECT_TRUE(IsColour(canvas.At(270, 5), Color(255, 0, 0)));
    EXPECT_EQ(canvas.At(269, 5), 0u);

    slider.SetValue(1e300); // absurd values never convert out of range
    EXPECT_GT(slider.ThumbX(), 0);
}

// On a 75-wide slider the 10-pixel caps sit at 0..9 and 65..74, and the middle piece fills 10..64.
// The track is centred vertically at (20 - 4) / 2 = 8, and rows 8..11 hold it, so the row above
// stays empty.
TEST_F(SliderTest, TrackIsDrawnFromThreePieces)
{
    // Track 30 x 4: left cap red, middle green, right cap blue, 10 pixels each.
    MemoryImage track;
    track.Create(30, 4);
    track.FillRect(Rect(0, 0, 10, 4), Color(255, 0, 0), DrawMode::Normal);
    track.FillRect(Rect(10, 0, 10, 4), Color(0, 255, 0), DrawMode::Normal);
    track.FillRect(Rect(20, 0, 10, 4), Color(0, 0, 255), DrawMode::Normal);
    Slider bare(&track, nullptr, 4, nullptr);
    bare.Resize(0, 0, 75, 20);
    Canvas canvas(75, 20);
    canvas.DrawWidget(bare);
    const int ty = (20 - 4) / 2;
    EXPECT_TRUE(IsColour(canvas.At(0, ty), Color(255, 0, 0)));
    EXPECT_TRUE(IsColour(canvas.At(10, ty), Color(0, 255, 0)));
    EXPECT_TRUE(IsColour(canvas.At(64, ty), Color(0, 255, 0)));
    EXPECT_TRUE(IsColour(canvas.At(65, ty), Color(0, 0, 255)));
    EXPECT_TRUE(IsColour(canvas.At(74, ty + 3), Color(0, 0, 255)));
    EXPECT_EQ(canvas.At(30, ty - 1), 0u);
}

// The slider sits at (100, 100), so at value 0 its thumb covers x 100..119: x 105 is over it and x
// 150 is beside it.
TEST(SliderCursor, DraggingCursorOverTheThumbAndDuringTheDrag)
{
    AppFixture fixture;
    MemoryImage thumb;
    thumb.Create(20, 10);
    Slider slider(nullptr, &thumb, 1, nullptr);
    slider.Resize(100, 100, 200, 20);
    fixture.manager.AddWidget(&slider);

    fixture.manager.MouseMove(105, 110);
    EXPECT_EQ(fixture.app.cursorKind, CURSOR_DRAGGING);
    fixture.manager.MouseMove(150, 110);
    EXPECT_EQ(fixture.app.cursorKind, CURSOR_POINTER);
    fixture.manager.MouseMove(105, 110);
    fixture.manager.MouseDown(105, 110, 1);
    // Dragging far past the right end clamps the value to 1.0, and the dragging cursor stays while
    // the pointer is outside the slider.
    fixture.manager.MouseMove(400, 300); // leaves the slider while dragging
    EXPECT_EQ(fixture.app.cursorKind, CURSOR_DRAGGING);
    EXPECT_EQ(slider.value, 1.0);
    fixture.manager.MouseUp(400, 300, 1);
    EXPECT_EQ(fixture.app.cursorKind, CURSOR_POINTER);
    // The fixture is declared before the slider and so outlives it; the slider is taken out of the
    // manager before the scope ends.
    fixture.manager.RemoveWidget(&slider);
}

// Turns each toggle into text such as "9 on" so that the order of reports can be compared in one
// assertion.
struct CheckLog : CheckboxCallback
{
    void OnCheckboxToggled(int id, bool checked) override
    {
        events.push_back(std::to_string(id) + (checked ? " on" : " off"));
    }
    std::vector<std::string> events;
};

TEST(CheckboxTest, EveryMouseButtonTogglesAndReports)
{
    CheckLog log;
    WidgetManager manager;
    manager.Resize(640, 480);
    Checkbox box(nullptr, nullptr, 9, &log);
    EXPECT_TRUE(box.handCursor);
    box.Resize(10, 10, 20, 20);
    manager.AddWidget(&box);

    // Each press and release with any of these codes, including -1, toggles once, so the log
    // alternates on and off.
    for (int code : {1, -1, 3, 2})
    {
        manager.MouseMove(15, 15);
        manager.MouseDown(15, 15, code);
        manager.MouseUp(15, 15, code);
    }
    EXPECT_THAT(log.events, ElementsAre("9 on", "9 off", "9 on", "9 off"));

    // With a second argument of false the state changes without a report; with true the report
    // comes even though the box is already on.
    box.SetCheckState(true, false);
    EXPECT_TRUE(box.GetCheckState());
    box.SetCheckState(true, true);
    EXPECT_THAT(log.events, ElementsAre("9 on", "9 off", "9 on", "9 off", "9 on"));
    manager.RemoveWidget(&box);
}

// With no source rectangles the box draws the whole image for its state (blue when checked). Once
// offRect and onRect are set, both states are cut from the off image, red on the left and green on
// the right, and the on image is no longer used.
TEST(CheckboxTest, DrawsItsImagesOrRectanglesOfTheOffImage)
{
    MemoryImage off;
    MemoryImage on;
    off.Create(20, 10);
    off.FillRect(Rect(0, 0, 10, 10), Color(255, 0, 0), DrawMode::Normal);
    off.FillRect(Rect(10, 0, 10, 10), Color(0, 255, 0), DrawMode::Normal);
    on.Create(10, 10);
    on.FillRect(Rect(0, 0, 10, 10), Color(0, 0, 255), DrawMode::Normal);

    Checkbox box(&off, &on, 1, nullptr);
    box.Resize(0, 0, 10, 10);
    Canvas separate(10, 10);
    box.checked = true;
    separate.DrawWidget(box);
    EXPECT_TRUE(IsColour(separate.At(5, 5), Color(0, 0, 255)));

    box.offRect = Rect(0, 0, 10, 10);
    box.onRect = Rect(10, 0, 10, 10);
    Canvas cut(10, 10);
    cut.DrawWidget(box);
    EXPECT_TRUE(IsColour(cut.At(5, 5), Color(0, 255, 0)));
    box.checked = false;
    cut.DrawWidget(box);
    EXPECT_TRUE(IsColour(cut.At(5, 5), Color(255, 0, 0)));
}

// The hot spot is (0, 0) without an image and the centre of the image once one is set: (16 / 2, 10
// / 2) = (8, 5). The widget is placed at mouse minus hot spot, so (100, 50) puts it at (92, 45),
// and the hit test finds the back widget instead of the overlay.
TEST(CursorWidgetTest, HotSpotFollowsTheMouseAndTheMouseFallsThrough)
{
    WidgetManager manager;
    manager.Resize(640, 480);
    Widget back;
    back.Resize(0, 0, 640, 480);
    MemoryImage picture;
    picture.Create(16, 10);
    CursorWidget cursor;
    EXPECT_FALSE(cursor.mouseVisible);
    EXPECT_TRUE(cursor.overlay);
    EXPECT_EQ(cursor.GetHotSpot(), Point(0, 0));
    cursor.SetImage(&picture);
    EXPECT_EQ(cursor.GetHotSpot(), Point(8, 5));

    manager.AddWidget(&back);
    manager.AddWidget(&cursor);
    manager.SetCursorWidget(&cursor);
    manager.MouseMove(100, 50);
    EXPECT_EQ(cursor.x, 92);
    EXPECT_EQ(cursor.y, 45);
    EXPECT_EQ(manager.GetOverWidget(), &back);

    manager.MouseDown(100, 50, 1);
    manager.MouseMove(200, 70); // a drag moves it too
    EXPECT_EQ(cursor.x, 192);
    EXPECT_EQ(cursor.y, 65);
    manager.MouseUp(200, 70, 1);

    manager.RemoveWidget(&cursor);
    EXPECT_EQ(manager.GetCursorWidget(), nullptr) << "a removed cursor widget is forgotten";
    manager.RemoveWidget(&back);
}

} // namespace
