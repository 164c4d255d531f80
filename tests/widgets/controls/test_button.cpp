/*
 * Tests ButtonWidget and HyperlinkWidget. The first group drives a WidgetManager with moves,
 * presses, releases and updates, and checks the enter, press, click and held calls a
 * ButtonListener receives, including a button that removes itself in its own click. The rest set
 * state fields such as isOver, isDown or hoverStrength's steps directly, draw into a Canvas with
 * the fixed-pitch BoxFont, and read single pixels to check hover fading, label placement, bevels,
 * image faces and the hyperlink's colour and underline.
 */
#include "ControlTestSupport.h"

#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/HyperlinkWidget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Vexo;
using namespace VexoTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// A 100 x 20 button at (100, 100) on a manager of 640 x 480.
class ButtonTest : public ::testing::Test
{
protected:
    ButtonTest()
    {
        manager.Resize(640, 480);
        // The button spans x 100..199 and y 100..119, so a release at x 200 is already outside it.
        button.Resize(100, 100, 100, 20);
        manager.AddWidget(&button);
    }

    ButtonLog log;
    WidgetManager manager;
    // Id 7 is what every log entry carries, e.g. "press 7"; declared after log so the listener
    // pointer refers to a member already built.
    ButtonWidget button{7, &log};
};

TEST_F(ButtonTest, ClickOnlyWhenReleasedOverTheButton)
{
    // Each path is a list of mouse moves; the button is pressed at (110, 110) first and
    // released at the last position.
    struct Case
    {
        const char* name;
        std::vector<Point> path;
        bool clicks;
    } cases[] = {
        {"release in place", {}, true},
        {"drag off and release outside", {{300, 300}}, false},
        {"drag off and back over", {{300, 300}, {150, 105}}, true},
        {"drag within the button", {{190, 119}}, true},
        {"release just past the right edge", {{200, 110}}, false},
    };
    for (const Case& c : cases)
    {
        // Moving over the button first produces "enter 7" ahead of the press.
        manager.MouseMove(110, 110);
        manager.MouseDown(110, 110, 1);
        EXPECT_THAT(log.Take(), ElementsAre("enter 7", "press 7")) << c.name;
        // last starts at the press point, so a case with an empty path releases where it pressed.
        Point last(110, 110);
        for (Point p : c.path)
        {
            manager.MouseMove(p.x, p.y);
            last = p;
        }
        manager.MouseUp(last.x, last.y, 1);
        std::vector<std::string> events = log.Take();
        // Only the presence of "click 7" is checked, because leaving and re-entering add other
        // entries before it.
        const bool clicked = std::find(events.begin(), events.end(), "click 7") != events.end();
        EXPECT_EQ(clicked, c.clicks) << c.name;
        // Wherever the release happens, the button must end up not down.
        EXPECT_FALSE(button.isDown) << c.name;
        // Moving away and discarding the log lets the next case start again with "enter 7".
        manager.MouseMove(0, 0);
        log.Take();
    }
}

TEST_F(ButtonTest, NoClickWhileTheApplicationLacksFocusAndNoneWhileDisabled)
{
    // With the application unfocused, the press is still reported, but the release produces no
    // click.
    manager.AppFocusLost();
    manager.MouseMove(110, 110);
    manager.MouseDown(110, 110, 1);
    manager.MouseUp(110, 110, 1);
    EXPECT_THAT(log.Take(), ElementsAre("enter 7", "press 7"));

    manager.AppFocusGained();
    manager.MouseMove(0, 0);
    button.SetDisabled(true);
    log.Take();
    // A disabled button blocks the mouse where it lies; a direct press still makes no call.
    button.MouseEnter();
    // These calls go straight to the button, bypassing the manager, so only the button's own
    // disabled check can block them.
    button.MouseDown(10, 10, 1);
    button.MouseUp(10, 10, 1);
    button.Update();
    EXPECT_THAT(log.Take(), IsEmpty());
    EXPECT_EQ(log.held, 0);
}

TEST_F(ButtonTest, HeldOncePerUpdateOnlyWhileOverTheButton)
{
    manager.MouseMove(110, 110);
    manager.MouseDown(110, 110, 1);
    // Each UpdateAll while pressed and over the button adds exactly one held call: 50 updates, 50
    // calls.
    for (int i = 0; i < 50; ++i)
        manager.UpdateAll();
    EXPECT_EQ(log.held, 50);

    manager.MouseMove(300, 300); // held outside: drawn unpressed, no held calls
    for (int i = 0; i < 10; ++i)
        manager.UpdateAll();
    EXPECT_EQ(log.held, 50);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(ButtonTest, RightPressReportsItsCodeAsClickCount)
{
    manager.MouseMove(110, 110);
    // The code -1 is passed on to the listener as the press's click count.
    manager.MouseDown(110, 110, -1);
    EXPECT_EQ(log.lastClickCount, -1);
    manager.MouseUp(110, 110, -1);
    EXPECT_THAT(log.Take(), ElementsAre("enter 7", "press 7", "click 7"));
}

TEST(ButtonRemoval, ListenerMayRemoveTheButtonFromItsOwnClick)
{
    // The screen convention: remove, then hand to the deferred deletion (run under ASan).
    AppFixture fixture;
    struct Remover : ButtonListener
    {
        void OnButtonClick(int) override
        {
            // Removal is immediate, but deletion is deferred until ProcessSafeDeleteList, so the
            // button's own MouseUp can finish running after this callback returns.
            app->widgetManager->RemoveWidget(button);
            app->DeleteWidgetLater(button);
        }
        VexoAppBase* app = nullptr;
        ButtonWidget* button = nullptr;
    } remover;
    remover.app = &fixture.app;
    remover.button = new ButtonWidget(63, &remover);
    remover.button->Resize(10, 10, 50, 20);
    fixture.manager.AddWidget(remover.button);
    fixture.manager.MouseMove(20, 20);
    fixture.manager.MouseDown(20, 20, 1);
    fixture.manager.MouseUp(20, 20, 1);
    EXPECT_FALSE(fixture.manager.HasWidget(remover.button));
    // The button is deleted here; the UpdateAll that follows must not reach it through the
    // manager.
    fixture.app.ProcessSafeDeleteList();
    fixture.manager.UpdateAll();
}

TEST(ButtonFade, FadeInAndOutTimings)
{
    MemoryImage over;
    over.Create(4, 4);
    struct Case
    {
        double fadeIn;
        double fadeOut;
        int updatesOver; // updates with the mouse over the button
        double strengthOver;
        int updatesToFade; // updates after leaving until the strength is exactly 0
    } cases[] = {
        {0.1, 0.0, 10, 1.0, 0},   // full after 10 updates; gone on leaving without a fade-out
        {0.0, 0.05, 5, 0.0, 20},  // over face shown fully without fading; fades out in 20
        {0.1, 0.05, 10, 1.0, 20}, // both
        {0.25, 0.5, 2, 0.5, 1},   // leaving half-way fades out from there
    };
    for (const Case& c : cases)
    {
        // Each case uses a fresh button with no listener, so only hoverStrength is observed.
        ButtonWidget button(1, nullptr);
        button.hoverImage = &over;
        button.fadeInStep = c.fadeIn;
        button.fadeOutStep = c.fadeOut;
        button.MouseEnter();
        for (int i = 0; i < c.updatesOver; ++i)
            button.Update();
        EXPECT_DOUBLE_EQ(button.hoverStrength, c.strengthOver) << c.fadeIn << " " << c.fadeOut;

        button.MouseLeave();
        int updates = 0;
        // The cap of 100 makes a strength that never reaches 0 fail the count rather than loop
        // forever.
        while (button.hoverStrength > 0.0 && updates < 100)
        {
            button.Update();
            ++updates;
        }
        EXPECT_EQ(updates, c.updatesToFade) << c.fadeIn << " " << c.fadeOut;
    }
}

TEST(ButtonFade, TenStepsOfATenthReachFullStrengthExactly)
{
    MemoryImage over;
    over.Create(4, 4);
    ButtonWidget button(1, nullptr);
    button.hoverImage = &over;
    button.fadeInStep = 0.1;
    button.MouseEnter();
    // Nine steps of 0.1 stay below 1.0.
    for (int i = 0; i < 9; ++i)
        button.Update();
    EXPECT_LT(button.hoverStrength, 1.0);
    button.Update();
    // Exact equality is demanded, whereas adding 0.1 ten times in doubles lands just short of 1.0.
    EXPECT_EQ(button.hoverStrength, 1.0) << "full strength draws the over face at alpha 255";
}

TEST(ButtonLabel, PlacementFollowsAlignment)
{
    // Width 100, height 20, BoxFont: ascent 8, label "ABCD" 24 wide. Baseline
    // (20 - 8 / 6 + 8 - 1) / 2 = 13, so glyph boxes span rows 5..12.
    struct Case
    {
        int align;
        const char* label;
        int firstX; // left edge of the first glyph box
    } cases[] = {
        {ButtonWidget::kAlignCentre, "ABCD", 38},
        {ButtonWidget::kAlignRight, "ABCD", 76},
        {ButtonWidget::kAlignLeft, "ABCD", 0},
        {5, "ABCD", 0},
        {ButtonWidget::kAlignCentre, "ABCDEFGHIJKLMNOPQRSTU", -13}, // wider than the button
    };
    BoxFont font;
    for (const Case& c : cases)
    {
        ButtonWidget button(1, nullptr);
        button.Resize(0, 0, 100, 20);
        // With no frame, the checked pixels show only what the label paints.
        button.noFrame = true;
        button.label = c.label;
        button.labelAlign = c.align;
        button.SetPaletteEntry(ButtonWidget::kLabelColor, Color(255, 0, 0));
        // The font is duplicated (see SetFontKeepsAPrivateDuplicate), so the local BoxFont only
        // has to exist for this call.
        button.SetFont(&font);
        Canvas canvas(100, 20);
        canvas.DrawWidget(button);
        const uint32_t red = Argb(Color(255, 0, 0));
        // Centred at -13, the 126-pixel label puts its glyph boxes at -13..-9, -7..-3 and -1..3,
        // so x 0 lies inside the third box.
        const int probe = std::max(c.firstX, 0);
        EXPECT_EQ(canvas.At(probe, 5), red) << c.align << " " << c.label;
        EXPECT_EQ(canvas.At(probe, 12), red) << c.align << " " << c.label;
        // Row 4 lies just above the box, which spans rows 5..12.
        EXPECT_NE(canvas.At(probe, 4), red) << "above the glyph";
        if (c.firstX > 0)
        {
            // The column left of the first box must not be red, which pins the left edge exactly.
            EXPECT_NE(canvas.At(c.firstX - 1, 8), red) << c.align << " " << c.label;
        }
    }
}

TEST(ButtonLabel, EmptyLabelWithoutFontNeverCreatesOne)
{
    ButtonWidget button(1, nullptr);
    button.Resize(0, 0, 40, 20);
    Canvas canvas(40, 20);
    canvas.DrawWidget(button);
    // Drawing an empty label leaves the button without any font.
    EXPECT_EQ(button.GetFont(), nullptr);
}

TEST(ButtonLabel, SetFontKeepsAPrivateDuplicate)
{
    auto font = std::make_unique<BoxFont>();
    ButtonWidget button(1, nullptr);
    button.SetFont(font.get());
    // The caller's font is destroyed; the button's duplicate still measures "ab" as 2 x 6 = 12.
    font.reset();
    ASSERT_NE(button.GetFont(), nullptr);
    EXPECT_EQ(button.GetFont()->StringWidth("ab"), 12);
}

TEST(ButtonLook, PlainBevelRaisedAndSunken)
{
    const uint32_t white = Argb(Color::White());
    const uint32_t black = Argb(Color::Black());
    const uint32_t grey = Argb(Color(132, 132, 132));
    const uint32_t face = Argb(Color(212, 212, 212));

    ButtonWidget button(1, nullptr);
    button.Resize(0, 0, 30, 20);
    Canvas raised(30, 20);
    // Raised: white at the top-left corner, black at the bottom-right, a grey inner shadow at x 28
    // and y 18, and the face colour inside.
    raised.DrawWidget(button);
    EXPECT_EQ(raised.At(0, 0), white);
    EXPECT_EQ(raised.At(29, 19), black);
    EXPECT_EQ(raised.At(28, 10), grey);
    EXPECT_EQ(raised.At(10, 18), grey);
    EXPECT_EQ(raised.At(10, 10), face);

    // Down while over draws the bevel sunken: black and grey at the top-left, white at the
    // bottom-right.
    button.isDown = true;
    button.isOver = true;
    Canvas sunken(30, 20);
    sunken.DrawWidget(button);
    EXPECT_EQ(sunken.At(0, 0), black);
    EXPECT_EQ(sunken.At(1, 1), grey);
    EXPECT_EQ(sunken.At(29, 19), white);
    EXPECT_EQ(sunken.At(10, 10), face);

    button.inverted = true; // pressed and inverted looks raised
    Canvas inverted(30, 20);
    inverted.DrawWidget(button);
    EXPECT_EQ(inverted.At(0, 0), white);
}

TEST(ButtonLook, ImageFacesByStateIncludingRectangleFaces)
{
    // A sheet of four 10 x 10 faces side by side: normal, over, down, disabled.
    const Color faces[] = {Color(10, 0, 0), Color(0, 20, 0), Color(0, 0, 30), Color(40, 40, 0)};
    MemoryImage sheet;
    sheet.Create(40, 10);
    for (int i = 0; i < 4; ++i)
        sheet.FillRect(Rect(i * 10, 0, 10, 10), faces[i], DrawMode::Normal);

    struct Case
    {
        const char* name;
        bool over, down, disabled;
        int face; // expected face at (5, 5)
        Point at; // where it is drawn
    } cases[] = {
        {"normal", false, false, false, 0, {0, 0}},      {"over", true, false, false, 1, {0, 0}},
        {"held outside", false, true, false, 1, {0, 0}}, {"pressed", true, true, false, 2, {0, 0}},
        {"disabled", false, false, true, 3, {0, 0}},
    };
    for (const Case& c : cases)
    {
        ButtonWidget button(1, nullptr);
        button.Resize(0, 0, 10, 10);
        button.faceImage = &sheet;
        button.faceRect = Rect(0, 0, 10, 10);
        button.hoverRect = Rect(10, 0, 10, 10);
        button.pressedRect = Rect(20, 0, 10, 10);
        button.disabledFaceRect = Rect(30, 0, 10, 10);
        button.isOver = c.over;
        button.isDown = c.down;
        button.disabled = c.disabled;
        Canvas canvas(10, 10);
        canvas.DrawWidget(button);
        // IsColour allows a one-step difference, since the face is copied from the sheet through
        // the blitter.
        EXPECT_TRUE(IsColour(canvas.At(5, 5), faces[c.face])) << c.name;
    }

    // Pressed without a down face: the over face one pixel down and right.
    ButtonWidget button(1, nullptr);
    button.Resize(0, 0, 10, 10);
    button.faceImage = &sheet;
    button.faceRect = Rect(0, 0, 10, 10);
    button.hoverRect = Rect(10, 0, 10, 10);
    button.isOver = true;
    button.isDown = true;
    Canvas canvas(10, 10);
    canvas.DrawWidget(button);
    // The shifted over face leaves column 0 and row 0 as the canvas was cleared.
    EXPECT_EQ(canvas.At(0, 0), 0u);
    EXPECT_TRUE(IsColour(canvas.At(1, 1), faces[1]));
}

TEST(Hyperlink, CentredUnderlinedInTheColourOfItsState)
{
    BoxFont font;
    HyperlinkWidget link(3, nullptr);
    // A hyperlink uses the hand cursor without being asked.
    EXPECT_TRUE(link.handCursor);
    link.Resize(0, 0, 60, 20);
    link.label = "LINK"; // 24 wide: x 18; baseline (8 + 20) / 2 - 1 = 13
    link.SetFont(&font);
    link.linkColor = Color(0, 0, 255);
    link.linkOverColor = Color(255, 0, 0);
    // With thickness 2 the underline covers rows 16 and 17 and runs under the 24-pixel label, from
    // x 18 to 41.
    link.underlineThickness = 2;

    Canvas canvas(60, 20);
    canvas.DrawWidget(link);
    const uint32_t blue = Argb(Color(0, 0, 255));
    EXPECT_EQ(canvas.At(18, 6), blue);  // glyph box
    EXPECT_EQ(canvas.At(18, 16), blue); // underline rows 16 and 17
    EXPECT_EQ(canvas.At(41, 17), blue);
    EXPECT_EQ(canvas.At(42, 17), 0u);
    EXPECT_EQ(canvas.At(18, 18), 0u);

    // Entering switches both the label and the underline to linkOverColor.
    link.MouseEnter();
    Canvas over(60, 20);
    over.DrawWidget(link);
    EXPECT_TRUE(IsColour(over.At(18, 16), Color(255, 0, 0)));
}

} // namespace
