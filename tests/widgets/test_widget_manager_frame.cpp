/*
 * Tests the WidgetManager's per-frame work on RecordingWidgets, whose events are collected in an
 * EventLog. It checks that UpdateAll walks the list safely while an update removes, adds or
 * restacks widgets. It checks how dirty marks spread to overlapping, translucent and covering
 * widgets. It checks what DrawChangedWidgets draws, in which order and with which clip, including
 * overlays, partial dirty rectangles and a missing screen image. DirtyTest builds a five-widget
 * stack, and DrawTest adds a screen image to it.
 */
#include "RecordingWidget.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

using namespace Vexo;
using namespace VexoTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{

// [SECTION] Updating while the list changes

struct UpdateCase
{
    // Printed with each failing expectation to name the case.
    const char* what;
    // Run from B's Update with the manager and the widgets A to E (E not yet listed).
    std::function<void(WidgetManager&, std::map<std::string, RecordingWidget*>&)> action;
    // Expected log of the first UpdateAll, during which the action runs; secondStep is the log of
    // the next UpdateAll, under the list as it is after the change.
    std::vector<std::string> firstStep;
    std::vector<std::string> secondStep;
};

class UpdateWalkTest : public ::testing::TestWithParam<UpdateCase>
{
};

TEST_P(UpdateWalkTest, EveryListedWidgetIsUpdatedAtMostOncePerStep)
{
    const UpdateCase& c = GetParam();
    EventLog log;
    WidgetManager manager;
    std::vector<std::unique_ptr<RecordingWidget>> owned;
    std::map<std::string, RecordingWidget*> byName;
    for (const char* name : {"A", "B", "C", "D", "E"})
    {
        owned.push_back(std::make_unique<RecordingWidget>(name, &log, Rect(0, 0, 10, 10)));
        byName[name] = owned.back().get();
        if (std::string(name) != "E")
            manager.AddWidget(owned.back().get());
    }
    // Keeps the action to B's first update, so the second step shows only the settled order.
    bool done = false;
    byName["B"]->onUpdate = [&]
    {
        if (!done)
            c.action(manager, byName);
        done = true;
    };

    manager.UpdateAll();
    EXPECT_THAT(log.Take(), ElementsAreArray(c.firstStep)) << c.what;
    manager.UpdateAll();
    EXPECT_THAT(log.Take(), ElementsAreArray(c.secondStep)) << c.what;
}

using Names = std::vector<std::string>;
const Names kAll = {"A:update", "B:update", "C:update", "D:update"};

// The first-step lists show the rules: a widget removed before its turn is skipped, and one moved
// or re-added after its update is not updated twice. A widget added mid-walk is updated in the
// same step. The second steps show that the list runs back to front: MoveToTop and re-adding put B
// last, and MoveToBottom puts it first.
INSTANTIATE_TEST_SUITE_P(
    Widgets, UpdateWalkTest,
    ::testing::Values(UpdateCase{"B removes itself",
                                 [](auto& m, auto& w) { m.RemoveWidget(w["B"]); },
                                 kAll,
                                 {"A:update", "C:update", "D:update"}},
                      UpdateCase{"B removes itself and C",
                                 [](auto& m, auto& w)
                                 {
                                     m.RemoveWidget(w["B"]);
                                     m.RemoveWidget(w["C"]);
                                 },
                                 {"A:update", "B:update", "D:update"},
                                 {"A:update", "D:update"}},
                      UpdateCase{"B removes C",
                                 [](auto& m, auto& w) { m.RemoveWidget(w["C"]); },
                                 {"A:update", "B:update", "D:update"},
                                 {"A:update", "B:update", "D:update"}},
                      UpdateCase{"B moves itself to the front",
                                 [](auto& m, auto& w) { m.MoveToTop(w["B"]); },
                                 kAll,
                                 {"A:update", "C:update", "D:update", "B:update"}},
                      UpdateCase{"B moves itself to the back",
                                 [](auto& m, auto& w) { m.MoveToBottom(w["B"]); },
                                 kAll,
                                 {"B:update", "A:update", "C:update", "D:update"}},
                      UpdateCase{"B places itself above C",
                                 [](auto& m, auto& w) { m.PlaceAbove(w["B"], w["C"]); },
                                 kAll,
                                 {"A:update", "C:update", "B:update", "D:update"}},
                      UpdateCase{"B is removed and added again",
                                 [](auto& m, auto& w)
                                 {
                                     m.RemoveWidget(w["B"]);
                                     m.AddWidget(w["B"]);
                                 },
                                 kAll,
                                 {"A:update", "C:update", "D:update", "B:update"}},
                      UpdateCase{"B adds E",
                                 [](auto& m, auto& w) { m.AddWidget(w["E"]); },
                                 {"A:update", "B:update", "C:update", "D:update", "E:update"},
                                 {"A:update", "B:update", "C:update", "D:update", "E:update"}}));

// [SECTION] Dirty marking

// Back to front: a full-screen opaque floor, an opaque panel, a translucent glass over part of
// the panel, a small widget on the glass, and an unrelated widget elsewhere.
class DirtyTest : public ::testing::Test
{
protected:
    // glass is made translucent, and Clean then clears every flag, so each test starts with
    // nothing dirty.
    DirtyTest()
    {
        manager.Resize(640, 480);
        glass.hasAlpha = true;
        for (RecordingWidget* w : All())
            manager.AddWidget(w);
        Clean();
    }

    // The same order as AddWidget, so floor is at the back and far is at the front.
    std::vector<RecordingWidget*> All() { return {&floor, &panel, &glass, &small, &far}; }
    void Clean()
    {
        for (RecordingWidget* w : All())
            w->dirty = false;
    }
    std::set<std::string> Dirty()
    {
        std::set<std::string> names;
        for (RecordingWidget* w : All())
            if (w->dirty)
                names.insert(w->name);
        return names;
    }

    EventLog log;
    WidgetManager manager;
    RecordingWidget floor{"floor", &log, Rect(0, 0, 640, 480)};
    RecordingWidget panel{"panel", &log, Rect(50, 50, 300, 300)};
    RecordingWidget glass{"glass", &log, Rect(100, 100, 100, 100)};
    RecordingWidget small{"small", &log, Rect(120, 120, 20, 20)};
    RecordingWidget far{"far", &log, Rect(500, 400, 50, 50)};
};

// glass (100..200) and small (120..140) lie inside the panel (50..350) and in front of it, so they
// are marked. far starts at 500 and misses it, and floor is behind the panel.
TEST_F(DirtyTest, MarkDirtyRedrawsOverlappingWidgetsInFront)
{
    manager.MarkDirty(&panel);
    EXPECT_EQ(Dirty(), (std::set<std::string>{"panel", "glass", "small"}));
}

TEST_F(DirtyTest, HidingRedrawsWhatLayBeneathDownToTheFirstOpaqueCover)
{
    small.SetVisible(false);
    // glass is translucent, so the panel behind it is redrawn too; the panel covers the small
    // widget's rectangle, so the floor is not.
    EXPECT_EQ(Dirty(), (std::set<std::string>{"panel", "glass", "small"}));
}

// The small widget has transparencies, so its background is redrawn: glass behind it, which is
// translucent, and then the opaque panel, where the walk stops.
TEST_F(DirtyTest, WidgetWithTransparenciesRedrawsItsBackground)
{
    small.hasTransparencies = true;
    manager.MarkDirty(&small);
    EXPECT_EQ(Dirty(), (std::set<std::string>{"panel", "glass", "small"}));
}

// far now spans 600..700 x 450..550, but only 600..640 x 450..480 is on the 640 x 480 screen. The
// panel at 560..640 x 400..480 covers all of that.
TEST_F(DirtyTest, CoverIsJudgedOnTheOnScreenPartOnly)
{
    // far reaches past the bottom-right corner; the panel, moved under it, covers all of far
    // that is on the screen, so the walk stops there and the floor is not redrawn.
    far.x = 600;
    far.y = 450;
    far.width = 100;
    far.height = 100;
    panel.x = 560;
    panel.y = 400;
    panel.width = 80;
    panel.height = 80;
    far.MarkDirtyWithBackground();
    EXPECT_EQ(Dirty(), (std::set<std::string>{"panel", "far"}));
}

// As an overlay, glass spreads neither kind of mark: small in front of it and the panel behind it
// stay clean.
TEST_F(DirtyTest, OverlayStopsPropagation)
{
    glass.SetOverlay(true);
    Clean();
    manager.MarkDirty(&glass);
    manager.MarkDirtyWithBackground(&glass);
    EXPECT_EQ(Dirty(), (std::set<std::string>{"glass"}));
}

TEST_F(DirtyTest, MovingADirtyWidgetUnderOthersStillRedrawsThem)
{
    floor.visible = false; // keeps the floor from redrawing everything
    small.dirty = true;    // changed, not drawn yet
    // small lands at 510..530 x 410..430, inside far's 500..550 x 400..450. far is in front of it,
    // so far must be redrawn.
    small.Move(510, 410);  // now under far
    EXPECT_TRUE(far.dirty);

    Clean();
    far.dirty = true;
    manager.MoveToBottom(&far); // small now lies in front of it
    EXPECT_TRUE(small.dirty);
}

// False while no update marks anything, true once far's update marks itself.
TEST_F(DirtyTest, UpdateAllReportsWhetherAnythingWasMarked)
{
    EXPECT_FALSE(manager.UpdateAll());
    far.onUpdate = [this] { far.MarkDirty(); };
    EXPECT_TRUE(manager.UpdateAll());
}

// [SECTION] Drawing

class DrawTest : public DirtyTest
{
protected:
    DrawTest()
    {
        screen.Create(640, 480);
        manager.SetScreenImage(&screen);
        // Drops the records left over from setting up the fixture.
        log.Take();
    }

    MemoryImage screen;
};

// Each draw is logged at the widget's screen position. Marking glass also marks small, which lies
// on it, and after one frame every flag is cleared, so the next call draws nothing.
TEST_F(DrawTest, DrawsOnlyDirtyVisibleWidgetsBackToFrontTranslated)
{
    EXPECT_FALSE(manager.DrawChangedWidgets());
    manager.MarkDirty(&glass);
    far.dirty = true;
    EXPECT_TRUE(manager.DrawChangedWidgets());
    EXPECT_THAT(log.Take(), ElementsAre("glass:draw@100,100", "small:draw@120,120", "far:draw@500,400"));
    EXPECT_EQ(Dirty(), std::set<std::string>{});
    EXPECT_FALSE(manager.DrawChangedWidgets());
}

TEST_F(DrawTest, HiddenWidgetIsNotDrawnAndShowingItAgainRedrawsWidgetsInFront)
{
    // Hiding glass redraws the panel it uncovers and small in front of it, but not glass. Showing
    // it again redraws glass and small.
    glass.SetVisible(false);
    manager.DrawChangedWidgets();
    EXPECT_THAT(log.Take(), ElementsAre("panel:draw@50,50", "small:draw@120,120"));
    glass.SetVisible(true);
    manager.DrawChangedWidgets();
    EXPECT_THAT(log.Take(), ElementsAre("glass:draw@100,100", "small:draw@120,120"));
}

// After the first full frame, each frame redraws only the overlay and everything listed after it.
// far is included, although it does not overlap glass.
TEST_F(DrawTest, OverlaysAndWidgetsInFrontAreDrawnEveryFrameOverTheCachedBackground)
{
    glass.SetOverlay(true);
    EXPECT_TRUE(manager.DrawChangedWidgets());
    // First overlay frame: the cache is filled with everything behind the overlay.
    EXPECT_THAT(log.Take(), ElementsAre("floor:draw@0,0", "panel:draw@50,50", "glass:draw@100,100",
                                        "small:draw@120,120", "far:draw@500,400"));
    EXPECT_TRUE(manager.DrawChangedWidgets());
    EXPECT_THAT(log.Take(), ElementsAre("glass:draw@100,100", "small:draw@120,120", "far:draw@500,400"));

    glass.SetOverlay(false); // the screen still shows the overlay: everything is redrawn
    EXPECT_TRUE(manager.DrawChangedWidgets());
    EXPECT_EQ(log.Take().size(), 5u);
    EXPECT_FALSE(manager.DrawChangedWidgets());
}

// The panel's part (60, 60, 40, 30) is (110, 110, 40, 30) on screen. Floor, panel, glass, small
// and the probe all overlap it and are drawn clipped to it; far does not overlap it.
TEST_F(DrawTest, ADirtyPartRedrawsEveryWidgetThereClippedToItAndNothingElse)
{
    // Records the clip each draw had.
    struct ClipProbe : Widget
    {
        void Draw(Graphics* g) override { clips.push_back(g->GetClipRect()); }
        std::vector<Rect> clips;
    } probe;
    probe.Resize(110, 110, 50, 50);
    manager.AddWidget(&probe);
    manager.DrawChangedWidgets();
    log.Take();
    probe.clips.clear();

    panel.MarkDirtyRect(Rect(60, 60, 40, 30)); // screen (110, 110, 40, 30): under glass and small
    EXPECT_EQ(Dirty(), std::set<std::string>{}) << "no widget is redrawn whole";
    EXPECT_TRUE(manager.DrawChangedWidgets());
    EXPECT_THAT(log.Take(), ElementsAre("floor:draw@0,0", "panel:draw@50,50", "glass:draw@100,100",
                                        "small:draw@120,120"));
    EXPECT_THAT(probe.clips, ElementsAre(Rect(110, 110, 40, 30)));
    EXPECT_EQ(manager.GetDrawnArea(), Rect(110, 110, 40, 30));

    EXPECT_FALSE(manager.DrawChangedWidgets()) << "drawn once";
    EXPECT_EQ(manager.GetDrawnArea(), Rect());

    // Parts are kept within the widget and merged when they touch; a whole-dirty widget draws whole.
    far.MarkDirtyRect(Rect(40, 40, 100, 100));
    far.MarkDirtyRect(Rect(0, 0, 10, 10));
    panel.MarkDirtyRect(Rect(0, 0, 10, 10));
    manager.MarkDirty(&small);
    EXPECT_TRUE(manager.DrawChangedWidgets());
    EXPECT_THAT(log.Take(),
                ElementsAre("floor:draw@0,0", "floor:draw@0,0", "floor:draw@0,0", "panel:draw@50,50",
                            "small:draw@120,120", "far:draw@500,400", "far:draw@500,400"));
    EXPECT_EQ(manager.GetDrawnArea(), Rect(50, 50, 500, 400));
    manager.RemoveWidget(&probe);
}

TEST_F(DrawTest, NoScreenImageDrawsNothingAndKeepsTheWidgetsDirty)
{
    // With no screen image the call returns false and far keeps its dirty flag.
    manager.SetScreenImage(nullptr);
    far.dirty = true;
    EXPECT_FALSE(manager.DrawChangedWidgets());
    EXPECT_TRUE(far.dirty);
}

} // namespace
