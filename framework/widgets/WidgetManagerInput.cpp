// Mouse and keyboard routing of the widget manager: hit testing, hover tracking, presses and
// drags, popups, the wheel, the key-down table and the keyboard focus.
//
// Handlers may remove widgets (and hand them to the deferred deletion) while they run, so the
// manager re-reads its own references after each call out instead of keeping local copies.

#include "framework/widgets/WidgetManager.h"

#include "framework/platform/KeyCodes.h"
#include "framework/widgets/CursorWidget.h"
#include "framework/widgets/Widget.h"

namespace Vexo
{

namespace
{

// Button code (1, 2, -1, -2, 3) to its bit in the down-button sets.
int ButtonBit(int code)
{
    if (code == 3)
        return WidgetManager::kMiddleBit;
    return code < 0 ? WidgetManager::kRightBit : WidgetManager::kLeftBit;
}

} // namespace

void WidgetManager::RecordInput()
{
    lastInputUpdateCount = updateCount;
}

// [SECTION] Hit testing and hover

Widget* WidgetManager::FindWidgetAt(int px, int py) const
{
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    {
        Widget* widget = *it;
        if (widget->visible && widget->mouseVisible && widget->GetHitRect().Contains(px, py))
        {
            if (widget->disabled)
                return nullptr; // blocks everything behind it
            if (widget->HitsPoint(px - widget->x, py - widget->y))
                return widget;
        }
        if (widget == baseModalWidget)
            return nullptr; // nothing behind the modal floor can be hit
    }
    return nullptr;
}

void WidgetManager::TrackMouse(int px, int py)
{
    const bool moved = px != lastMouseX || py != lastMouseY;
    lastMouseX = px;
    lastMouseY = py;
    Widget* under = FindWidgetAt(px, py);
    if (under == overWidget)
    {
        if (under != nullptr && moved)
            under->MouseMove(px - under->x, py - under->y);
        return;
    }
    if (Widget* old = overWidget)
    {
        overWidget = nullptr;
        old->MouseLeave();
    }
    if (under == nullptr || !HasWidget(under))
        return;
    overWidget = under;
    under->MouseEnter();
    if (overWidget == under)
        under->MouseMove(px - under->x, py - under->y);
}

void WidgetManager::RefreshMouseOver()
{
    if (lastDownWidget == nullptr)
    {
        if (mouseIn)
            TrackMouse(lastMouseX, lastMouseY);
        return;
    }
    if (overWidget != nullptr && FindWidgetAt(lastMouseX, lastMouseY) != lastDownWidget)
    {
        Widget* old = overWidget;
        overWidget = nullptr;
        old->MouseLeave();
    }
}

// [SECTION] Mouse

void WidgetManager::MouseMove(int px, int py)
{
    RecordInput();
    if (downButtons != 0)
        MouseDrag(px, py);
    else
    {
        mouseIn = true;
        TrackMouse(px, py);
    }
    PlaceCursorWidget();
}

void WidgetManager::SetCursorWidget(CursorWidget* widget)
{
    cursorWidget = widget;
    PlaceCursorWidget();
}

void WidgetManager::PlaceCursorWidget()
{
    if (cursorWidget == nullptr)
        return;
    const Point hotSpot = cursorWidget->GetHotSpot();
    cursorWidget->Move(lastMouseX - hotSpot.x, lastMouseY - hotSpot.y);
}

void WidgetManager::MouseDrag(int px, int py)
{
    RecordInput();
    mouseIn = true;
    lastMouseX = px;
    lastMouseY = py;
    if (overWidget != nullptr && overWidget != lastDownWidget)
    {
        Widget* old = overWidget;
        overWidget = nullptr;
        old->MouseLeave();
    }
    if (lastDownWidget == nullptr)
        return;
    // The pressed widget keeps the mouse while it is dragged, wherever the mouse goes.
    Widget* down = lastDownWidget;
    down->MouseDrag(px - down->x, py - down->y);
    if (lastDownWidget != down)
        return;
    if (FindWidgetAt(px, py) != down)
    {
        if (Widget* old = overWidget)
        {
            overWidget = nullptr;
            old->MouseLeave();
        }
    }
    else if (overWidget == nullptr)
    {
        overWidget = down;
        down->MouseEnter();
    }
}

void WidgetManager::MouseDown(int px, int py, int code)
{
    RecordInput();
    const int bit = ButtonBit(code);
    actualDownButtons |= bit;
    TrackMouse(px, py);

    // A press outside the popup closes it before the press is delivered.
    if (popupWidget != nullptr && !popupWidget->Contains(px, py))
    {
        Widget* popup = popupWidget;
        popupWidget = nullptr;
        RemoveWidget(popup);
    }

    Widget* target = (lastDownWidget != nullptr && downButtons != 0) ? lastDownWidget : FindWidgetAt(px, py);
    lastDownButton = code == 3 ? 2 : (code < 0 ? -1 : 1);
    downButtons |= bit;
    lastDownWidget = target;
    if (target == nullptr)
        return;
    if (target->AcceptsFocus())
        SetFocus(target);
    if (lastDownWidget == target) // still pressed: a focus handler may have removed it
        target->MouseDown(px - target->x, py - target->y, code);
}

void WidgetManager::MouseUp(int px, int py, int code)
{
    RecordInput();
    const int bit = ButtonBit(code);
    actualDownButtons &= ~bit;
    if (lastDownWidget != nullptr && (downButtons & bit) != 0)
    {
        Widget* widget = lastDownWidget;
        downButtons &= ~bit;
        if (downButtons == 0)
            lastDownWidget = nullptr;
        widget->MouseUp(px - widget->x, py - widget->y, code);
    }
    else
        downButtons &= ~bit;
    TrackMouse(px, py);
}

void WidgetManager::MouseLeftWindow(int /*px*/, int /*py*/)
{
    RecordInput();
    mouseIn = false;
    if (Widget* old = overWidget)
    {
        overWidget = nullptr;
        old->MouseLeave();
    }
}

void WidgetManager::MouseWheel(int delta)
{
    RecordInput();
    if (focusWidget != nullptr)
        focusWidget->MouseWheel(delta);
}

void WidgetManager::ReleasePress(Widget* widget, int buttons)
{
    static constexpr struct
    {
        int bit;
        int code;
    } kReleaseOrder[] = {{kLeftBit, 1}, {kRightBit, -1}, {kMiddleBit, 3}};
    for (const auto& button : kReleaseOrder)
    {
        if ((buttons & button.bit) != 0)
            widget->MouseUp(lastMouseX - widget->x, lastMouseY - widget->y, button.code);
    }
}

void WidgetManager::CancelPress()
{
    if (lastDownWidget == nullptr || downButtons == 0)
        return;
    Widget* widget = lastDownWidget;
    const int buttons = downButtons;
    lastDownWidget = nullptr;
    downButtons = 0;
    ReleasePress(widget, buttons);
}

// [SECTION] Keyboard

bool WidgetManager::IsKeyDown(int key) const
{
    return key >= 0 && key < kKeyTableSize && keyDown[size_t(key)];
}

void WidgetManager::ClearKeyTable()
{
    keyDown.fill(false);
}

void WidgetManager::KeyDown(int key)
{
    RecordInput();
    if (key >= 0 && key < kKeyTableSize)
        keyDown[size_t(key)] = true;
    if (focusWidget != nullptr)
        focusWidget->KeyDown(key);
}

void WidgetManager::KeyUp(int key)
{
    RecordInput();
    if (key >= 0 && key < kKeyTableSize)
        keyDown[size_t(key)] = false;
    if (key == KEYCODE_TAB && IsKeyDown(KEYCODE_CONTROL))
        return; // Control+Tab belongs to the Control+Tab widget
    if (focusWidget != nullptr)
        focusWidget->KeyUp(key);
}

void WidgetManager::KeyChar(char c)
{
    RecordInput();
    if (c == '\t' && IsKeyDown(KEYCODE_CONTROL))
    {
        if (controlTabWidget != nullptr)
            controlTabWidget->KeyChar(c);
        return;
    }
    if (focusWidget != nullptr)
        focusWidget->KeyChar(c);
}

} // namespace Vexo
