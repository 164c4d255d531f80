// The widget list, focus, modality, dirty marking, updating and drawing. Mouse and keyboard
// routing live in WidgetManagerInput.cpp.

#include "framework/widgets/WidgetManager.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/CursorWidget.h"
#include "framework/widgets/Widget.h"

#include <algorithm>

namespace Vexo
{

WidgetManager::WidgetManager(AppServices* application) : app(application) {}

WidgetManager::~WidgetManager()
{
    // The widgets belong to their owners and may outlive the manager; they must not reach
    // back into it.
    for (Widget* widget : widgets)
        widget->manager = nullptr;
    widgets.clear();
}

// [SECTION] List

WidgetManager::WidgetList::iterator WidgetManager::Find(const Widget* widget)
{
    // A linear search of the list. The list holds each widget at most once because AddWidget
    // refuses duplicates.
    return std::find(widgets.begin(), widgets.end(), widget);
}

WidgetManager::WidgetList::const_iterator WidgetManager::Find(const Widget* widget) const
{
    return std::find(widgets.begin(), widgets.end(), widget);
}

bool WidgetManager::HasWidget(const Widget* widget) const
{
    // Null is never listed.
    return widget != nullptr && Find(widget) != widgets.end();
}

// A walk in progress that stands on pos is moved to the next element before pos is erased or
// spliced. listChanged then tells WalkWidgets not to advance a second time. Without this step, a
// walk would hold an iterator to an erased node or follow a spliced one to its new place.
void WidgetManager::StepWalksPast(WidgetList::iterator pos)
{
    for (Walk* walk : walks)
    {
        if (walk->at == pos)
        {
            ++walk->at;
            walk->listChanged = true;
        }
    }
}

void WidgetManager::AddWidget(Widget* widget)
{
    // Null and duplicate additions are ignored, but the hover refresh still runs.
    if (widget != nullptr && !HasWidget(widget))
    {
        // A new widget goes to the end of the list, in front of all others.
        widgets.push_back(widget);
        widget->OnAdded(this);
        MarkDirty(widget);
    }
    RefreshMouseOver();
}

void WidgetManager::RemoveWidget(Widget* widget)
{
    auto pos = Find(widget);
    if (pos == widgets.end())
        return;
    // This is marked while the widget is still listed, because MarkDirtyWithBackground needs its
    // position to find the widgets behind it.
    MarkDirtyWithBackground(widget);
    StepWalksPast(pos);
    widgets.erase(pos);
    ReleaseWidget(widget);
    // A listed pointer must never outlive the listing: the owner may delete it next.
    if (popupWidget == widget)
        popupWidget = nullptr;
    if (controlTabWidget == widget)
        controlTabWidget = nullptr;
    if (widget != nullptr && static_cast<Widget*>(cursorWidget) == widget)
        cursorWidget = nullptr;
    // OnRemoved comes last and, in the base class, clears the widget's manager pointer.
    widget->OnRemoved(this);
}

void WidgetManager::FinishReorder(Widget* widget, WidgetList::iterator pos, WidgetList::iterator before)
{
    // Splicing before itself or before its successor leaves the order as it was. Example: with [A,
    // B, C], moving B before C changes nothing.
    const bool moves = before != pos && before != std::next(pos);
    StepWalksPast(pos);
    widgets.splice(before, widgets, pos);
    // The widget now overlaps others in a new order; a widget that was already dirty has told
    // only the widgets in front of its old place.
    if (moves)
        MarkDirtyFull(widget);
    // OnReordered runs even when nothing moved, so composite parts are placed in front again
    // either way.
    widget->OnReordered();
}

void WidgetManager::MoveToTop(Widget* widget)
{
    auto pos = Find(widget);
    if (pos != widgets.end())
        FinishReorder(widget, pos, widgets.end());
}

void WidgetManager::MoveToBottom(Widget* widget)
{
    auto pos = Find(widget);
    if (pos != widgets.end())
        FinishReorder(widget, pos, widgets.begin());
}

void WidgetManager::PlaceAbove(Widget* widget, Widget* reference)
{
    auto pos = Find(widget);
    if (pos == widgets.end())
        return;
    // In front of itself it stays where it is.
    auto referencePos = reference == widget ? pos : Find(reference);
    // A reference that is not listed sends the widget to the top. reference == widget gives
    // next(pos), which is no move.
    auto before = referencePos == widgets.end() ? widgets.end() : std::next(referencePos);
    FinishReorder(widget, pos, before);
}

// [SECTION] Focus and modality

void WidgetManager::SetFocus(Widget* widget)
{
    // Setting the current focus again does nothing. SetFocus(nullptr) just clears the focus.
    if (widget != nullptr && widget == focusWidget)
        return;
    if (Widget* old = focusWidget)
    {
        // The focus is cleared before FocusLost runs, so the losing widget is no longer the focus
        // during its callback.
        focusWidget = nullptr;
        old->FocusLost();
    }
    // An unlisted widget leaves the focus empty.
    if (HasWidget(widget))
    {
        focusWidget = widget;
        // While the application lacks focus, FocusGained waits for AppFocusGained.
        if (hasFocus)
            widget->FocusGained();
    }
}

void WidgetManager::AppFocusGained()
{
    hasFocus = true;
    if (focusWidget != nullptr)
        focusWidget->FocusGained();
}

void WidgetManager::AppFocusLost()
{
    // Mouse buttons released elsewhere are forgotten in the same way.
    actualDownButtons = 0;
    // Keys released while another program has the keyboard never reach us: release them now.
    for (int key = 0; key < kKeyTableSize; ++key)
    {
        if (!keyDown[size_t(key)])
            continue;
        keyDown[size_t(key)] = false;
        if (focusWidget != nullptr)
            focusWidget->KeyUp(key);
    }
    hasFocus = false;
    if (focusWidget != nullptr)
        focusWidget->FocusLost();
}

bool WidgetManager::IsBehind(const Widget* a, const Widget* b) const
{
    // Returns true only when both are listed and a comes earlier, that is, further back. An absent
    // widget gives false.
    if (a == nullptr || b == nullptr || a == b)
        return false;
    bool seenA = false;
    for (const Widget* widget : widgets)
    {
        if (widget == a)
            seenA = true;
        else if (widget == b)
            return seenA;
    }
    return false;
}

void WidgetManager::SetModalFloor(Widget* widget)
{
    // Widgets behind the floor lose hover, any press in progress and focus.
    baseModalWidget = widget;
    if (overWidget != nullptr && IsBehind(overWidget, widget))
    {
        Widget* old = overWidget;
        overWidget = nullptr;
        old->MouseLeave();
    }
    if (lastDownWidget != nullptr && IsBehind(lastDownWidget, widget))
    {
        Widget* old = lastDownWidget;
        // The buttons are copied before the fields are cleared, so ReleasePress still gets them
        // while the manager already shows no press.
        int buttons = downButtons;
        lastDownWidget = nullptr;
        downButtons = 0;
        ReleasePress(old, buttons);
    }
    if (focusWidget != nullptr && IsBehind(focusWidget, widget))
    {
        Widget* old = focusWidget;
        focusWidget = nullptr;
        old->FocusLost();
    }
}

void WidgetManager::ReleaseWidget(Widget* widget)
{
    if (widget == nullptr)
        return;
    if (overWidget == widget)
    {
        overWidget = nullptr;
        widget->MouseLeave();
    }
    if (lastDownWidget == widget)
    {
        int buttons = downButtons;
        lastDownWidget = nullptr;
        downButtons = 0;
        ReleasePress(widget, buttons);
    }
    if (focusWidget == widget)
    {
        focusWidget = nullptr;
        widget->FocusLost();
    }
    // Releasing the floor widget removes the modal floor altogether.
    if (baseModalWidget == widget)
        baseModalWidget = nullptr;
}

// [SECTION] Dirty marking

void WidgetManager::PropagateForward(WidgetList::iterator pos, const Rect& bounds)
{
    // Only visible widgets in front whose bounds overlap are marked. Their own MarkDirty carries
    // the marking further forward.
    for (auto it = std::next(pos); it != widgets.end(); ++it)
    {
        Widget* front = *it;
        if (front->visible && bounds.Intersects(front->GetBounds()))
            MarkDirty(front);
    }
}

void WidgetManager::MarkDirty(Widget* widget)
{
    if (widget == nullptr)
        return;
    // somethingChanged is set even when the widget was already dirty, so UpdateAll still reports
    // the change.
    somethingChanged = true;
    // An already dirty widget is taken to have propagated already. DrawChangedWidgets clears dirty
    // on hidden widgets to keep this true.
    if (widget->dirty)
        return;
    widget->dirty = true;
    // Overlays are redrawn every frame and need no propagation.
    if (widget->overlay)
        return;
    // Holes show what lies beneath, so the widgets behind must be drawn again too.
    if (widget->hasTransparencies)
    {
        MarkDirtyWithBackground(widget);
        return;
    }
    auto pos = Find(widget);
    if (pos != widgets.end())
        PropagateForward(pos, widget->GetBounds());
}

void WidgetManager::MarkDirtyWithBackground(Widget* widget)
{
    if (widget == nullptr)
        return;
    somethingChanged = true;
    // Unlike MarkDirty, this does not stop at an already dirty widget. The exposed area must reach
    // the widgets behind in any case.
    widget->dirty = true;
    if (widget->overlay)
        return;
    auto pos = Find(widget);
    if (pos == widgets.end())
        return;

    const Rect bounds = widget->GetBounds();
    Rect exposed = bounds;
    // The area is clipped to the manager's size only once that size is known (both positive).
    if (width > 0 && height > 0)
        exposed = exposed.Intersection(Rect(0, 0, width, height));
    if (!exposed.IsEmpty())
    {
        // Walks from the widget toward the back of the list.
        for (auto it = pos; it != widgets.begin();)
        {
            Widget* behind = *--it;
            if (!behind->visible)
                continue;
            const Rect behindBounds = behind->GetBounds();
            const bool opaque = !behind->hasAlpha && !behind->hasTransparencies;
            if (opaque && behindBounds.x <= exposed.x && behindBounds.y <= exposed.y &&
                behindBounds.Right() >= exposed.Right() && behindBounds.Bottom() >= exposed.Bottom())
            {
                // For example, a full-screen opaque background stops the walk, and nothing behind
                // it is marked.
                MarkDirty(behind); // covers it all: nothing further back shows through
                break;
            }
            // A partial overlap is marked, and the walk continues further back.
            if (behindBounds.Intersects(exposed))
                MarkDirty(behind);
        }
    }
    // This runs even when the exposed area is empty, such as a widget off screen.
    PropagateForward(pos, bounds);
}

void WidgetManager::MarkEverythingDirty()
{
    for (Widget* widget : widgets)
        widget->dirty = true;
    somethingChanged = true;
}

void WidgetManager::MarkDirtyFull(Widget* widget)
{
    if (widget == nullptr)
        return;
    // Clearing dirty makes MarkDirty propagate from the current bounds instead of stopping early.
    widget->dirty = false;
    MarkDirty(widget);
}

namespace
{

// The most damage rectangles kept before they are merged into one.
constexpr size_t kMaxDamageRects = 8;

bool Touches(const Rect& a, const Rect& b)
{
    // The comparisons include the edges, so rectangles that share only an edge count as touching
    // and get merged.
    return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

} // namespace

void WidgetManager::MarkDirtyRect(Widget* widget, const Rect& area)
{
    if (widget == nullptr)
        return;
    somethingChanged = true;
    // A dirty widget or an overlay is drawn whole anyway, so no partial rectangle is recorded.
    if (widget->dirty || widget->overlay)
    {
        // Drawn whole anyway (an overlay every frame).
        widget->dirty = true;
        return;
    }
    // Converts the area from widget coordinates to the screen and keeps only the part inside the
    // widget.
    Rect part = Rect(widget->x + area.x, widget->y + area.y, area.width, area.height)
                    .Intersection(widget->GetBounds());
    if (width > 0 && height > 0)
        part = part.Intersection(Rect(0, 0, width, height));
    if (part.IsEmpty())
        return;
    // Overlapping or touching rectangles become one; past a handful, everything becomes one.
    for (size_t i = 0; i < damage.size();)
    {
        if (Touches(damage[i], part))
        {
            part = part.Union(damage[i]);
            damage.erase(damage.begin() + ptrdiff_t(i));
            // The scan restarts after every merge, since the grown rectangle may now touch ones
            // already passed.
            i = 0;
            continue;
        }
        ++i;
    }
    damage.push_back(part);
    // Past the cap, all rectangles collapse into their bounding rectangle.
    if (damage.size() > kMaxDamageRects)
    {
        Rect all;
        for (const Rect& r : damage)
            all = all.Union(r);
        damage.assign(1, all);
    }
}

// [SECTION] Frame

template <typename Visit> void WidgetManager::WalkWidgets(Visit visit)
{
    // The walk lives on the stack and is registered so that StepWalksPast can move its iterator
    // when the visitor removes or reorders widgets. Nested walks each register their own entry. A
    // visitor returning false ends the walk.
    Walk walk;
    walk.at = widgets.begin();
    walks.push_back(&walk);
    while (walk.at != widgets.end())
    {
        Widget* widget = *walk.at;
        walk.listChanged = false;
        if (!visit(widget))
            break;
        // When the list changed, the iterator has already been moved to the next widget.
        if (!walk.listChanged)
            ++walk.at;
    }
    // The walk is removed by address, so walks nested inside it are unaffected.
    walks.erase(std::find(walks.begin(), walks.end(), &walk));
}

bool WidgetManager::UpdateAll()
{
    // The flag is cleared first, so the result tells whether anything was marked during this
    // update.
    somethingChanged = false;
    ++updateCount;
    WalkWidgets(
        [this](Widget* widget)
        {
            // The stamp keeps a widget from updating twice in one step. For example, a visited
            // widget that is moved to the top would be reached again by the same walk.
            if (widget->lastUpdateStamp != updateCount)
            {
                widget->lastUpdateStamp = updateCount;
                widget->Update();
            }
            return true;
        });
    return somethingChanged;
}

void WidgetManager::UpdateAllSmooth(float fraction)
{
    // The count is bumped here too, but there is no stamp check, so a widget reordered during this
    // walk can get UpdateSmooth twice.
    ++updateCount;
    WalkWidgets(
        [fraction](Widget* widget)
        {
            widget->UpdateSmooth(fraction);
            return true;
        });
}

void WidgetManager::DrawWidget(Graphics& g, Widget* widget)
{
    // Copying g keeps this clip and translation from leaking into later widgets. Clipping before
    // translating keeps the clip in screen coordinates.
    Graphics widgetGraphics(g);
    if (widget->clip)
        widgetGraphics.ClipRect(widget->x, widget->y, widget->width, widget->height);
    widgetGraphics.Translate(widget->x, widget->y);
    widget->Draw(&widgetGraphics);
}

namespace
{

bool IsShownOverlay(const Widget* widget)
{
    return widget->visible && widget->overlay;
}

} // namespace

bool WidgetManager::DrawChangedWidgets()
{
    // drawnArea tells the caller what part of the screen changed. A missing screen image reports
    // nothing drawn.
    drawnArea = Rect();
    if (screenImage == nullptr)
        return false;
    const Rect screen(0, 0, screenImage->GetWidth(), screenImage->GetHeight());

    // Widget code runs while drawing, so every pass is a Walk and does not rely on positions
    // found before it.
    if (std::none_of(widgets.begin(), widgets.end(), IsShownOverlay))
    {
        // The screen still shows last frame's overlays: everything must be redrawn.
        if (overlayLastFrame)
            MarkEverythingDirty();
        overlayLastFrame = false;

        // The damage list is swapped out, so marks made by widget code while drawing go to the
        // next frame.
        std::vector<Rect> parts;
        parts.swap(damage);
        Graphics g(screenImage);
        bool drew = false;
        WalkWidgets(
            [&](Widget* widget)
            {
                const Rect bounds = widget->GetBounds();
                if (widget->dirty)
                {
                    // A hidden widget has nothing to draw, but must not stay dirty: a later
                    // MarkDirty would otherwise stop early and skip the widgets in front of it.
                    if (widget->visible)
                    {
                        DrawWidget(g, widget);
                        // A dirty widget is drawn whole, and its on-screen part joins drawnArea.
                        drawnArea = drawnArea.Union(bounds.Intersection(screen));
                        drew = true;
                    }
                    widget->dirty = false;
                    return true;
                }
                if (!widget->visible)
                    return true;
                // A clean widget is redrawn only inside each damage rectangle it intersects.
                for (const Rect& part : parts)
                {
                    if (!part.Intersects(bounds))
                        continue;
                    Graphics clipped(g);
                    clipped.ClipRect(part);
                    DrawWidget(clipped, widget);
                    drew = true;
                }
                return true;
            });
        for (const Rect& part : parts)
            drawnArea = drawnArea.Union(part.Intersection(screen));
        return drew;
    }
    // The whole screen is rebuilt this frame, so the partial damage is not needed.
    damage.clear();
    drawnArea = screen;

    // Overlays, and everything in front of the first one, are drawn every frame over a cached
    // picture of the widgets behind the first overlay.
    const int screenWidth = screenImage->GetWidth();
    const int screenHeight = screenImage->GetHeight();
    // The cache is stale when the previous frame had no overlays, since widgets were drawn
    // straight to the screen instead of into the cache.
    bool cacheStale = !overlayLastFrame;
    if (!backImage || backImage->GetWidth() != screenWidth || backImage->GetHeight() != screenHeight)
    {
        backImage = std::make_unique<MemoryImage>();
        backImage->Create(screenWidth, screenHeight);
        cacheStale = true;
    }

    Graphics backGraphics(backImage.get());
    WalkWidgets(
        [&](Widget* widget)
        {
            // The first shown overlay ends the cached part.
            if (IsShownOverlay(widget))
                return false;
            if (cacheStale || widget->dirty)
            {
                if (widget->visible)
                    DrawWidget(backGraphics, widget);
                widget->dirty = false;
            }
            return true;
        });

    Graphics g(screenImage);
    g.SetColor(Color::Black());
    // The screen is filled with black before the cache is drawn, so transparent parts of the
    // cached picture show black rather than last frame's overlays.
    g.FillRect(0, 0, screenWidth, screenHeight);
    g.DrawImage(backImage.get(), 0, 0);
    bool inFront = false;
    WalkWidgets(
        [&](Widget* widget)
        {
            // Once the first overlay is reached, every later widget is drawn every frame, overlay
            // or not.
            inFront = inFront || IsShownOverlay(widget);
            if (inFront)
            {
                if (widget->visible)
                    DrawWidget(g, widget);
                widget->dirty = false;
            }
            return true;
        });
    overlayLastFrame = true;
    return true;
}

void WidgetManager::Resize(int newWidth, int newHeight)
{
    if (newWidth == width && newHeight == height)
        return;
    width = newWidth;
    height = newHeight;
    // Dropping the cache makes the next overlay frame recreate it and redraw everything behind the
    // overlays.
    backImage.reset();
}

} // namespace Vexo
