/*
 * Holds the behaviour all widgets share. Setters that change appearance or geometry route repaint
 * requests to the manager, or only set dirty while the widget is in no manager. The class also
 * stores the palette, tracks focus and Tab order, and splits packed mouse-button codes into a
 * button index and click count. The code overloads of MouseDown and MouseUp forward to the
 * index/count overloads, so a derived widget can override either form. Geometry queries work in
 * screen coordinates.
 */
#include "framework/widgets/Widget.h"

#include "framework/platform/CursorKind.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetServices.h"

namespace Vexo
{

Widget::~Widget()
{
    // A widget deleted while still listed would leave the manager with a dangling pointer;
    // owners should remove first, but unlinking here keeps a forgotten removal harmless.
    if (manager != nullptr && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

void Widget::OnAdded(WidgetManager* newManager)
{
    manager = newManager;
}

void Widget::OnRemoved(WidgetManager* /*oldManager*/)
{
    manager = nullptr;
}

void Widget::OnReordered() {}

void Widget::SetVisible(bool isVisible)
{
    // An unchanged value returns early, so no repaint is triggered.
    if (visible == isVisible)
        return;
    visible = isVisible;
    if (visible)
        MarkDirty();
    else
        MarkDirtyWithBackground(); // expose what lies beneath
    // The widget under the mouse may now be a different one.
    if (manager != nullptr)
        manager->RefreshMouseOver();
}

void Widget::SetPalette(const int colorList[][4], int count)
{
    colors.clear();
    for (int i = 0; i < count; ++i)
        colors.emplace_back(colorList[i][0], colorList[i][1], colorList[i][2], colorList[i][3]);
    MarkDirty();
}

void Widget::SetPalette(const int colorList[][3], int count)
{
    colors.clear();
    for (int i = 0; i < count; ++i)
        colors.emplace_back(colorList[i][0], colorList[i][1], colorList[i][2]);
    MarkDirty();
}

void Widget::SetPaletteEntry(int index, const Color& color)
{
    if (index < 0)
        return;
    // Entries between the old end and index are default-constructed colours.
    if (size_t(index) >= colors.size())
        colors.resize(size_t(index) + 1);
    colors[size_t(index)] = color;
    MarkDirty();
}

Color& Widget::GetPaletteEntry(int index)
{
    if (index < 0)
    {
        static thread_local Color scratch;
        // The scratch colour is reset on each call, so anything written through an earlier
        // reference is not handed back.
        scratch = Color();
        return scratch;
    }
    if (size_t(index) >= colors.size())
        colors.resize(size_t(index) + 1);
    return colors[size_t(index)];
}

void Widget::SetOverlay(bool isOverlay)
{
    if (overlay == isOverlay)
        return;
    if (isOverlay)
    {
        // This marks while overlay is still false. The manager's dirty marking returns early for
        // overlays, so marking after the flip would reach neither the widgets behind nor those in
        // front.
        MarkDirtyWithBackground();
        overlay = true;
    }
    else
    {
        // The flag is cleared first so that MarkDirty propagates to the widgets in front instead
        // of stopping at the overlay check.
        overlay = false;
        MarkDirty();
    }
}

void Widget::SetDisabled(bool isDisabled)
{
    if (disabled == isDisabled)
        return;
    disabled = isDisabled;
    if (disabled && manager != nullptr)
        manager->ReleaseWidget(this);
    MarkDirty();
    // A widget re-enabled under the last mouse position becomes a candidate for hover again.
    if (!disabled && manager != nullptr && Contains(manager->GetLastMouseX(), manager->GetLastMouseY()))
        manager->RefreshMouseOver();
}

void Widget::SetHandCursor(bool hand)
{
    SetAppCursor(hand ? CURSOR_HAND : CURSOR_POINTER);
}

void Widget::Resize(const Rect& rect)
{
    Resize(rect.x, rect.y, rect.width, rect.height);
}

void Widget::Resize(int newX, int newY, int newWidth, int newHeight)
{
    if (x == newX && y == newY && width == newWidth && height == newHeight)
        return;
    // This runs before the fields change, so the old rectangle and what lies behind it get
    // repainted.
    MarkDirtyWithBackground();
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    // The widget is already dirty from the old place; the widgets in front of the new place
    // must still be told, or the moved widget would be drawn over them.
    if (manager != nullptr)
    {
        // MarkDirtyFull clears dirty first, because MarkDirty would otherwise stop at the flag set
        // just above and never reach the widgets over the new rectangle.
        manager->MarkDirtyFull(this);
        manager->RefreshMouseOver();
    }
    else
        dirty = true;
}

void Widget::Move(int newX, int newY)
{
    Resize(newX, newY, width, height);
}

bool Widget::AcceptsFocus() const
{
    return false;
}

void Widget::Draw(Graphics* /*g*/) {}

void Widget::Update()
{
    ++updateCounter;
}

void Widget::UpdateSmooth(float /*fraction*/) {}

void Widget::FocusGained()
{
    hasFocus = true;
}

void Widget::FocusLost()
{
    hasFocus = false;
}

void Widget::KeyChar(char /*c*/) {}

void Widget::KeyDown(int key)
{
    if (key != KEYCODE_TAB || manager == nullptr)
        return;
    // Shift+Tab follows tabPrev and plain Tab follows tabNext. A null link leaves the focus where
    // it is.
    Widget* target = manager->IsKeyDown(KEYCODE_SHIFT) ? tabPrev : tabNext;
    if (target != nullptr)
        manager->SetFocus(target);
}

void Widget::KeyUp(int /*key*/) {}

void Widget::MouseEnter()
{
    isOver = true;
    if (handCursor)
        SetHandCursor(true);
}

void Widget::MouseLeave()
{
    isOver = false;
    if (handCursor)
        SetHandCursor(false);
}

void Widget::MouseMove(int /*mx*/, int /*my*/) {}

void Widget::MouseDown(int /*mx*/, int /*my*/, int /*buttonIndex*/, int /*clickCount*/) {}

namespace
{

// Button code (1, 2, -1, -2, 3) to (button index, click count).
void SplitButtonCode(int code, int& buttonIndex, int& clickCount)
{
    if (code == 3)
    {
        // Code 3 is the middle button, counted as a single click.
        buttonIndex = 2;
        clickCount = 1;
    }
    else if (code < 0)
    {
        // Example: -2 gives button index 1 (right) with 2 clicks. In the last branch, 2 gives
        // index 0 (left) with 2 clicks.
        buttonIndex = 1;
        clickCount = -code;
    }
    else
    {
        buttonIndex = 0;
        clickCount = code;
    }
}

} // namespace

void Widget::MouseDown(int mx, int my, int code)
{
    isDown = true;
    int buttonIndex = 0;
    int clickCount = 0;
    SplitButtonCode(code, buttonIndex, clickCount);
    // isDown is set before dispatch, so an override of the four-argument form already sees the
    // press.
    MouseDown(mx, my, buttonIndex, clickCount);
}

void Widget::MouseUp(int /*mx*/, int /*my*/, int /*buttonIndex*/, int /*clickCount*/) {}

void Widget::MouseUp(int mx, int my, int code)
{
    // The two-argument form runs first and clears isDown, so the four-argument override sees the
    // button released.
    MouseUp(mx, my);
    int buttonIndex = 0;
    int clickCount = 0;
    SplitButtonCode(code, buttonIndex, clickCount);
    MouseUp(mx, my, buttonIndex, clickCount);
}

void Widget::MouseUp(int /*mx*/, int /*my*/)
{
    isDown = false;
}

void Widget::MouseDrag(int /*mx*/, int /*my*/) {}

void Widget::MouseWheel(int /*delta*/) {}

bool Widget::HitsPoint(int /*mx*/, int /*my*/) const
{
    // By default every point of the rectangle is solid.
    return true;
}

bool Widget::Contains(int px, int py) const
{
    // The right and bottom edges are excluded. With x 10 and width 50, px 59 is inside and px 60
    // is not.
    return px >= x && px < x + width && py >= y && py < y + height;
}

Rect Widget::GetHitRect() const
{
    // Example: x 10, width 50, insets left 5 and right 5 gives a hit rectangle at 15 with width
    // 40.
    return Rect(x + insets.left, y + insets.top, width - insets.left - insets.right,
                height - insets.top - insets.bottom);
}

Rect Widget::GetBounds() const
{
    return Rect(x, y, width, height);
}

bool Widget::Intersects(const Widget* other) const
{
    // A null other never intersects.
    return other != nullptr && GetBounds().Intersects(other->GetBounds());
}

void Widget::MarkDirtyWithBackground()
{
    if (manager != nullptr)
        manager->MarkDirtyWithBackground(this);
    else
        dirty = true;
}

void Widget::MarkDirtyRect(const Rect& area)
{
    if (manager != nullptr)
        manager->MarkDirtyRect(this, area);
    else
        dirty = true;
}

void Widget::MarkDirty()
{
    if (manager != nullptr)
        manager->MarkDirty(this);
    else
        dirty = true;
}

} // namespace Vexo
