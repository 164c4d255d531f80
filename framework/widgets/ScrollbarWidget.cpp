/*
 * Keeps a scroll value between 0 and maximum − page length, and turns presses, drags, wheel
 * notches and arrow-button presses into value changes. Each change goes through SetValue and
 * LimitValue, which clamp the value, tell the ScrollListener and refresh the enabled and visible
 * states of the bar and its buttons. The thumb's size and position in pixels are worked out from
 * the value, maximum and page length. SetKnobOffset maps a pixel position back to a value. Update,
 * called each tick, repeats paging while the track stays held. OnButtonHeld repeats steps for the
 * arrows, and both use the same repeatCounter.
 */
#include "framework/widgets/ScrollbarWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetCallbacks.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetServices.h"

#include <algorithm>
#include <cmath>

namespace Vexo
{

namespace
{

// A thumb worked out smaller than this is drawn at 8 pixels so it can still be grabbed.
constexpr int kMinKnobLength = 8;
// Track paging: the first repeat comes at 25 updates, then every 5 (counter set back to 20).
constexpr int kPageRepeatAt = 25;
constexpr int kPageRepeatReset = 20;
// Arrow buttons: the first repeat at 25 updates, then every update.
constexpr int kStepRepeatAt = 25;
// Resetting to 24 when the threshold is 25 gives one step on every held update after the first
// wait.
constexpr int kStepRepeatReset = 24;

constexpr Color kTrack(232, 232, 232);
constexpr Color kTrackHeld(48, 48, 48);

} // namespace

// Buttons 0 and 1 report to this bar as their ButtonListener, and the ids decide the step
// direction.
ScrollbarWidget::ScrollbarWidget(int scrollbarId, ScrollListener* scrollListener)
    : id(scrollbarId), listener(scrollListener), upButton(std::make_unique<ScrollbuttonWidget>(0, this)),
      downButton(std::make_unique<ScrollbuttonWidget>(1, this))
{
    // Nothing to scroll yet.
    disabled = true;
    upButton->disabled = true;
    downButton->disabled = true;
}

ScrollbarWidget::~ScrollbarWidget()
{
    // Through this class's OnRemoved, so that the buttons leave with the bar.
    if (manager != nullptr && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

// [SECTION] Value and limits

void ScrollbarWidget::SetHideWhenUseless(bool hide)
{
    hideWhenUseless = hide;
    if (hide)
        ApplyUsefulness();
    else
    {
        // Turning hiding off shows all three parts but leaves their disabled state as it was.
        SetVisible(true);
        upButton->SetVisible(true);
        downButton->SetVisible(true);
    }
}

void ScrollbarWidget::SetMaximum(double newMaximum)
{
    maximum = newMaximum;
    LimitValue();
    MarkDirty();
}

void ScrollbarWidget::SetPageLength(double newPageSize)
{
    pageSize = newPageSize;
    LimitValue();
    MarkDirty();
}

void ScrollbarWidget::SetValue(double newValue)
{
    value = newValue;
    LimitValue();
    // When the new value was clamped, LimitValue has already reported it, so the listener hears
    // the clamped value twice. For example, SetValue(100) with maximum − page = 20 reports 20
    // twice.
    if (listener != nullptr)
        listener->OnScrolled(id, value);
    MarkDirty();
}

void ScrollbarWidget::SetHorizontal(bool isHorizontal)
{
    horizontal = isHorizontal;
    upButton->horizontal = isHorizontal;
    downButton->horizontal = isHorizontal;
    MarkDirty();
    upButton->MarkDirty();
    downButton->MarkDirty();
}

bool ScrollbarWidget::IsAtEnd() const
{
    // With maximum 50, page 10 and value 39.5: 50 − 10 − 39.5 = 0.5, which counts as at the end.
    return maximum - pageSize - value <= 1.0;
}

void ScrollbarWidget::ScrollToEnd()
{
    // The listener may be told twice: once by LimitValue if the value moved, and once by SetValue.
    value = maximum - pageSize;
    LimitValue();
    SetValue(value);
}

void ScrollbarWidget::LimitValue()
{
    const double old = value;
    if (std::isnan(value))
        value = 0.0;
    // The minimum comes before the maximum, so when the page is longer than the maximum, the value
    // ends at 0 rather than going negative.
    value = std::min(value, maximum - pageSize);
    value = std::max(value, 0.0);
    ApplyUsefulness();
    // NaN compares unequal to everything: a NaN cleared here is reported too.
    if (!(value == old) && listener != nullptr)
        listener->OnScrolled(id, value);
}

void ScrollbarWidget::ApplyUsefulness()
{
    // !(p < m) rather than p >= m: a NaN size means nothing to scroll.
    const bool useless = !(pageSize < maximum);
    SetDisabled(useless);
    upButton->SetDisabled(useless);
    downButton->SetDisabled(useless);
    if (hideWhenUseless)
    {
        SetVisible(!useless);
        upButton->SetVisible(!useless);
        downButton->SetVisible(!useless);
    }
}

void ScrollbarWidget::StepBy(double amount)
{
    SetValue(value + amount);
}

// [SECTION] Geometry

int ScrollbarWidget::TrackLength() const
{
    return horizontal ? width : height;
}

int ScrollbarWidget::KnobLength() const
{
    // Nothing to scroll (this also covers a maximum of 0): no thumb.
    if (!(pageSize < maximum) || maximum <= 0.0)
        return 0;
    // A 200-pixel track with maximum 100 and page 20 gives 200 / 100 × 20 + 0.5 = 40.5, so the
    // thumb is 40 pixels.
    return std::max(kMinKnobLength, TruncToInt(TrackLength() / maximum * pageSize + 0.5));
}

int ScrollbarWidget::KnobOffset() const
{
    if (!(pageSize < maximum) || maximum <= 0.0)
        return 0;
    const int travel = TrackLength() - KnobLength();
    if (travel <= 0)
        return 0;
    // Continuing that example, travel is 160. A value of 40 out of 80 gives 160 × 40 / 80 = 80
    // pixels.
    const int offset = TruncToInt(travel * value / (maximum - pageSize) + 0.5);
    return std::clamp(offset, 0, travel);
}

void ScrollbarWidget::SetKnobOffset(int t)
{
    const int travel = TrackLength() - KnobLength();
    if (travel <= 0 || !(pageSize < maximum))
        return; // the thumb cannot move
    // This is the inverse of KnobOffset: 80 pixels of 160 with maximum − page = 80 gives 40. An
    // out-of-range t is clamped by LimitValue inside SetValue.
    SetValue((maximum - pageSize) * t / travel);
}

int ScrollbarWidget::HitRegion(int mx, int my) const
{
    const int c = Along(mx, my);
    const int thumb = KnobOffset();
    // With no thumb, the offset and length are both 0, so any point at 0 or beyond counts as after
    // the thumb.
    if (c < thumb)
        return -1;
    if (c >= thumb + KnobLength())
        return 1;
    return 0;
}

void ScrollbarWidget::PlaceParts(int px, int py, int pw, int ph)
{
    if (horizontal)
    {
        Resize(px + ph, py, pw - 2 * ph, ph);
        upButton->Resize(px, py, ph, ph);
        downButton->Resize(px + pw - ph, py, ph, ph);
    }
    else
    {
        // For (0, 0, 16, 200), the up button is at (0, 0, 16, 16), the bar at (0, 16, 16, 168) and
        // the down button at (0, 184, 16, 16).
        Resize(px, py + pw, pw, ph - 2 * pw);
        upButton->Resize(px, py, pw, pw);
        downButton->Resize(px, py + ph - pw, pw, pw);
    }
}

// [SECTION] Parts

void ScrollbarWidget::OnAdded(WidgetManager* newManager)
{
    Widget::OnAdded(newManager);
    if (newManager == nullptr)
        return;
    // The buttons join the same manager as the bar. They are owned by the bar, not by the manager.
    newManager->AddWidget(upButton.get());
    newManager->AddWidget(downButton.get());
}

void ScrollbarWidget::OnRemoved(WidgetManager* oldManager)
{
    Widget::OnRemoved(oldManager);
    if (oldManager == nullptr)
        return;
    oldManager->RemoveWidget(upButton.get());
    oldManager->RemoveWidget(downButton.get());
}

void ScrollbarWidget::OnReordered()
{
    if (manager == nullptr)
        return;
    // The up button goes in front of the bar, and the down button in front of the up button.
    manager->PlaceAbove(upButton.get(), this);
    manager->PlaceAbove(downButton.get(), upButton.get());
}

// [SECTION] Drawing

void ScrollbarWidget::DrawKnob(Graphics* g, int kx, int ky, int kw, int kh)
{
    DrawRaisedBevel(g, kx, ky, kw, kh);
}

void ScrollbarWidget::Draw(Graphics* g)
{
    const int track = TrackLength();
    const int thumb = KnobOffset();
    const int size = KnobLength();
    const int after = thumb + size;

    // The held part of the track is drawn dark, and everything else in the track colour.
    g->SetColor(heldRegion == kHeldBefore ? kTrackHeld : kTrack);
    if (horizontal)
        g->FillRect(0, 0, thumb, height);
    else
        g->FillRect(0, 0, width, thumb);

    g->SetColor(heldRegion == kHeldAfter ? kTrackHeld : kTrack);
    if (horizontal)
        g->FillRect(after, 0, track - after, height);
    else
        g->FillRect(0, after, width, track - after);

    // With nothing to scroll, the size is 0 and the offset is 0, so the whole track is filled in
    // the after-colour and no thumb is drawn.
    if (size > 0)
    {
        if (horizontal)
            DrawKnob(g, thumb, 0, size, height);
        else
            DrawKnob(g, 0, thumb, width, size);
    }
}

// [SECTION] Input

void ScrollbarWidget::MouseDown(int mx, int my, int code)
{
    Widget::MouseDown(mx, my, code);
    // The position is recorded even while disabled, and Update later tests it to see whether the
    // track is still held.
    lastMouseX = mx;
    lastMouseY = my;
    if (disabled)
        return;
    heldByWheel = false;
    switch (HitRegion(mx, my))
    {
    // A press before the thumb pages back at once, and Update repeats the page while the mouse
    // stays held there.
    case -1:
        StepBy(-pageSize);
        heldRegion = kHeldBefore;
        repeatCounter = 0;
        break;
    case 0:
        // The drag is measured from where it started, so the thumb keeps its offset under the
        // mouse.
        dragging = true;
        dragStartThumb = KnobOffset();
        dragStartMouse = Along(mx, my);
        break;
    default:
        StepBy(pageSize);
        heldRegion = kHeldAfter;
        repeatCounter = 0;
        break;
    }
}

void ScrollbarWidget::MouseDrag(int mx, int my)
{
    lastMouseX = mx;
    lastMouseY = my;
    // A drag that moves past either end is clamped by SetValue through SetKnobOffset.
    if (dragging)
        SetKnobOffset(dragStartThumb + Along(mx, my) - dragStartMouse);
}

void ScrollbarWidget::MouseUp(int mx, int my)
{
    Widget::MouseUp(mx, my);
    // Ends any track hold, wheel hold or drag, whichever started it.
    heldRegion = kHeldNone;
    heldByWheel = false;
    dragging = false;
    MarkDirty();
}

void ScrollbarWidget::WheelPage(int region)
{
    StepBy(region == kHeldBefore ? -pageSize : pageSize);
    heldRegion = region == kHeldBefore ? kHeldBefore : kHeldAfter;
    // Update clears the hold on the next tick, so the dark track shows for one update only.
    heldByWheel = true;
    repeatCounter = 0;
    MarkDirty();
}

void ScrollbarWidget::Update()
{
    Widget::Update();
    if (heldRegion == kHeldNone)
        return;
    if (heldByWheel)
    {
        // A wheel notch pages once; the mouse is not held on the track.
        heldRegion = kHeldNone;
        heldByWheel = false;
    }
    else if (HitRegion(lastMouseX, lastMouseY) == (heldRegion == kHeldBefore ? -1 : 1))
    {
        // Each page moves the thumb toward the mouse. Once the thumb covers the mouse, HitRegion
        // no longer matches the held side and the hold ends.
        if (++repeatCounter >= kPageRepeatAt)
        {
            StepBy(heldRegion == kHeldBefore ? -pageSize : pageSize);
            repeatCounter = kPageRepeatReset;
        }
    }
    else
        heldRegion = kHeldNone; // the thumb has reached the mouse
    // The bar is redrawn on every update while a region is held, so the held colour changes as it
    // ends.
    MarkDirty();
}

void ScrollbarWidget::OnButtonPress(int buttonId)
{
    if (buttonId != 0 && buttonId != 1)
        return;
    // Restarting the count gives the held button its full 25-update wait before repeating.
    repeatCounter = 0;
    StepBy(buttonId == 1 ? 1.0 : -1.0);
}

void ScrollbarWidget::OnButtonHeld(int buttonId)
{
    if (buttonId != 0 && buttonId != 1)
        return;
    // This is the same counter the track repeat uses, so pressing a button resets any count the
    // track had.
    if (++repeatCounter >= kStepRepeatAt)
    {
        StepBy(buttonId == 1 ? 1.0 : -1.0);
        repeatCounter = kStepRepeatReset;
    }
}

} // namespace Vexo
