#pragma once

// A scroll bar: a track with a thumb and two ScrollbuttonWidget arrow buttons (separate
// widgets, ids 0 and 1, that the bar adds and removes with itself and keeps in front of
// itself). The value runs from 0 to maximum - page size; every SetValue and every change
// forced by the limits is reported to the ScrollListener.
//
// A press on the thumb drags it; a press before or after it pages once at once and, while
// the mouse stays held there, again after 25 updates and then every 5 updates until the thumb
// reaches the mouse. An arrow button steps by 1 when pressed and, held, every update after a
// wait of 25 updates. With nothing to scroll (page size >= maximum) the bar and its buttons
// are disabled, show no thumb and, with hide-when-useless, are hidden.

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ScrollbuttonWidget.h"
#include "framework/widgets/Widget.h"

#include <memory>

namespace Vexo
{

class ScrollListener;

class ScrollbarWidget : public Widget, public ButtonListener
{
public:
    // heldRegion values
    static constexpr int kHeldNone = 0;
    static constexpr int kHeldBefore = 1; // the track before the thumb
    static constexpr int kHeldAfter = 2;  // the track after the thumb

    // listener may be null; it is not owned.
    ScrollbarWidget(int scrollbarId, ScrollListener* scrollListener);
    ~ScrollbarWidget() override;

    void SetHideWhenUseless(bool hide);
    void SetMaximum(double newMaximum);
    void SetPageLength(double newPageSize);
    void SetValue(double newValue);
    void SetHorizontal(bool isHorizontal);
    // Places the bar and its two buttons into (x, y, w, h): the buttons are squares at the
    // ends, the bar takes the rest.
    void PlaceParts(int px, int py, int pw, int ph);
    // Within one line of the end.
    bool IsAtEnd() const;
    void ScrollToEnd();
    void DrawKnob(Graphics* g, int kx, int ky, int kw, int kh);
    // Pixels along the bar: its width when horizontal, else its height.
    int TrackLength() const;
    // Thumb size in pixels (at least 8), 0 when there is nothing to scroll.
    int KnobLength() const;
    // Thumb position in pixels from the start of the track, 0 when there is nothing to scroll.
    int KnobOffset() const;
    // Clamps the value to 0 .. maximum - page size and updates the enabled and visible states
    // of the bar and its buttons.
    void LimitValue();
    // Scrolls so that the thumb lies at t pixels; nothing when the thumb cannot move.
    void SetKnobOffset(int t);
    // -1 before the thumb, 0 on it, 1 after it (widget coordinates).
    int HitRegion(int mx, int my) const;
    // A wheel notch: SetValue by one page backwards (region kHeldBefore) or forwards
    // (kHeldAfter), with that part of the track shown held until the next update.
    void WheelPage(int region);

    double GetValue() const { return value; }
    double GetMaximum() const { return maximum; }
    double GetPageLength() const { return pageSize; }
    bool IsHorizontal() const { return horizontal; }
    int GetHeldRegion() const { return heldRegion; }
    ScrollbuttonWidget* GetUpButton() const { return upButton.get(); }
    ScrollbuttonWidget* GetDownButton() const { return downButton.get(); }

    void OnAdded(WidgetManager* newManager) override;
    void OnRemoved(WidgetManager* oldManager) override;
    void OnReordered() override;
    void Draw(Graphics* g) override;
    void Update() override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int code) override;
    using Widget::MouseUp;
    void MouseUp(int mx, int my) override;
    void MouseDrag(int mx, int my) override;

    // ButtonListener, for the two arrow buttons.
    using ButtonListener::OnButtonPress;
    void OnButtonPress(int buttonId) override;
    void OnButtonHeld(int buttonId) override;

    int id;
    ScrollListener* listener; // not owned; may be null

private:
    // Along the bar: x when horizontal, else y.
    int Along(int mx, int my) const { return horizontal ? mx : my; }
    // Enabled while there is something to scroll; with hideWhenUseless hidden while not.
    void ApplyUsefulness();
    void StepBy(double amount);

    std::unique_ptr<ScrollbuttonWidget> upButton;   // id 0, up or left
    std::unique_ptr<ScrollbuttonWidget> downButton; // id 1, down or right
    bool hideWhenUseless = false;
    double value = 0.0;
    double maximum = 0.0;
    double pageSize = 0.0;
    bool horizontal = false;
    bool dragging = false;
    int dragStartThumb = 0; // thumb position when the drag began
    int dragStartMouse = 0; // mouse position along the bar when the drag began
    int heldRegion = kHeldNone;
    bool heldByWheel = false; // the held region only shows a wheel notch: no repeat
    int repeatCounter = 0;    // updates since the press, for the repeat
    int lastMouseX = 0;       // last press or drag position (widget coordinates)
    int lastMouseY = 0;
};

} // namespace Vexo
