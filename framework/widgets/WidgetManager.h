#pragma once

#include "framework/graphics/Rect.h"

#include <array>
#include <list>
#include <memory>
#include <vector>

namespace Vexo
{

class AppServices;
class CursorWidget;
class Graphics;
class Image;
class MemoryImage;
class Widget;

// Holds every live widget in one list whose order is the z-order (front is the back-most
// widget, back the front-most), routes mouse and keyboard input, tracks focus, hover,
// pressed and modal states, updates every widget once per step and redraws what changed.
//
// The manager never owns widgets: adding does not transfer ownership and destroying the
// manager deletes none of them. A widget that must go away while the manager may still
// be inside one of its handlers is removed and handed to the application's
// DeleteWidgetLater.
//
// All coordinates given to the manager are client coordinates of the main window; the
// widgets receive coordinates relative to their own top-left corner.
class WidgetManager
{
public:
    static constexpr int kKeyTableSize = 255;

    // Mouse button bits of DownButtons / ActualDownButtons.
    static constexpr int kLeftBit = 1;
    static constexpr int kRightBit = 2;
    static constexpr int kMiddleBit = 4;

    explicit WidgetManager(AppServices* application = nullptr);
    virtual ~WidgetManager();

    WidgetManager(const WidgetManager&) = delete;
    WidgetManager& operator=(const WidgetManager&) = delete;

    // [List]
    void AddWidget(Widget* widget);
    void RemoveWidget(Widget* widget);
    bool HasWidget(const Widget* widget) const;
    void MoveToTop(Widget* widget);
    void MoveToBottom(Widget* widget);
    // Directly in front of reference; to the front-most end when reference is not listed.
    void PlaceAbove(Widget* widget, Widget* reference);
    // Back-most first.
    const std::list<Widget*>& GetWidgets() const { return widgets; }

    // [Focus and modality]
    void SetFocus(Widget* widget);
    void AppFocusGained();
    void AppFocusLost();
    // Widgets behind the floor get no mouse; the hover, press and focus of widgets behind
    // it are released. nullptr lifts the floor.
    void SetModalFloor(Widget* widget);
    // True when a lies behind b in the list (both listed).
    bool IsBehind(const Widget* a, const Widget* b) const;
    // Drops the hover, press, focus and modal-floor references to the widget.
    void ReleaseWidget(Widget* widget);

    // [Dirty marking]
    void MarkDirty(Widget* widget);
    void MarkDirtyWithBackground(Widget* widget);
    void MarkEverythingDirty();
    // As MarkDirty, but propagates to the widgets in front even when the widget is already
    // dirty. Used after a widget changed its place or its position in the list.
    void MarkDirtyFull(Widget* widget);
    // Only `area` (widget coordinates, within the widget) changed: the next draw redraws every
    // visible widget there, back to front, clipped to it, and leaves the rest of the screen.
    void MarkDirtyRect(Widget* widget, const Rect& area);

    // [Frame]
    // One update step; returns whether anything was marked dirty during it.
    bool UpdateAll();
    void UpdateAllSmooth(float fraction);
    // Redraws the dirty widgets and rectangles into the screen image; true when anything was
    // drawn. GetDrawnArea() then tells which part of the screen changed.
    bool DrawChangedWidgets();
    // The part of the screen the last DrawChangedWidgets drew (empty when it drew nothing).
    const Rect& GetDrawnArea() const { return drawnArea; }
    void Resize(int newWidth, int newHeight);
    // The image the manager draws into (the display's back image); not owned.
    void SetScreenImage(Image* image) { screenImage = image; }
    Image* GetScreenImage() const { return screenImage; }

    // [Mouse]
    Widget* FindWidgetAt(int px, int py) const;
    void MouseMove(int px, int py);
    // code: 1 left, 2 left double click, -1 right, -2 right double click, 3 middle.
    void MouseDown(int px, int py, int code);
    void MouseUp(int px, int py, int code);
    void MouseLeftWindow(int px, int py);
    void MouseWheel(int delta);
    void RefreshMouseOver();
    // Releases the buttons held on the pressed widget as if they came up.
    void CancelPress();

    // [Keyboard] Key codes are Windows virtual-key numbers.
    void KeyDown(int key);
    void KeyUp(int key);
    void KeyChar(char c);
    bool IsKeyDown(int key) const;
    // Forgets every held key without sending KeyUp (after a system dialog).
    void ClearKeyTable();

    // [State]
    Widget* GetFocus() const { return focusWidget; }
    Widget* GetOverWidget() const { return overWidget; }
    Widget* GetLastDownWidget() const { return lastDownWidget; }
    Widget* GetModalFloor() const { return baseModalWidget; }
    // A popup is removed by a mouse press outside its rectangle.
    void SetPopup(Widget* widget) { popupWidget = widget; }
    Widget* GetPopup() const { return popupWidget; }
    // The widget that receives Tab characters typed with Control held.
    void SetControlTabWidget(Widget* widget) { controlTabWidget = widget; }
    Widget* GetControlTabWidget() const { return controlTabWidget; }
    // The software cursor, moved after every mouse move and drag so that its hot spot lies
    // under the mouse. Not owned; the caller adds it to the list, and removing it from the list
    // forgets it. nullptr: none.
    void SetCursorWidget(CursorWidget* widget);
    CursorWidget* GetCursorWidget() const { return cursorWidget; }
    bool AppHasFocus() const { return hasFocus; }
    bool IsMouseIn() const { return mouseIn; }
    int GetLastMouseX() const { return lastMouseX; }
    int GetLastMouseY() const { return lastMouseY; }
    // Buttons held on the pressed widget (kLeftBit | kRightBit | kMiddleBit). The
    // application releases the mouse capture when this becomes 0.
    int DownButtons() const { return downButtons; }
    // Buttons held as reported by the system.
    int ActualDownButtons() const { return actualDownButtons; }
    // 1 left, -1 right, 2 middle.
    int LastDownButton() const { return lastDownButton; }
    int GetUpdateCount() const { return updateCount; }
    int GetLastInputUpdateCount() const { return lastInputUpdateCount; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    AppServices* GetApplication() const { return app; }

private:
    using WidgetList = std::list<Widget*>;

    // A walk over the list (updating, drawing) that survives removal and
    // re-ordering of the widget it stands on: such a change advances `at` and sets
    // `listChanged` so the walk does not advance again. Walks may nest.
    struct Walk
    {
        WidgetList::iterator at;
        bool listChanged = false;
    };

    WidgetList::iterator Find(const Widget* widget);
    WidgetList::const_iterator Find(const Widget* widget) const;
    // Moves every walk standing on pos past it; call before unlinking or moving pos.
    void StepWalksPast(WidgetList::iterator pos);
    // Calls visit(widget) for each listed widget, back-most first, as a Walk; visit returns
    // false to stop. Defined and used in WidgetManager.cpp only.
    template <typename Visit> void WalkWidgets(Visit visit);
    void FinishReorder(Widget* widget, WidgetList::iterator pos, WidgetList::iterator before);

    void RecordInput();
    void TrackMouse(int px, int py);
    void MouseDrag(int px, int py);
    // Clears the press and sends MouseUp for each held button (left, right, middle).
    void ReleasePress(Widget* widget, int buttons);
    void PlaceCursorWidget();
    void PropagateForward(WidgetList::iterator pos, const Rect& bounds);
    void DrawWidget(Graphics& g, Widget* widget);

    AppServices* app = nullptr;
    Image* screenImage = nullptr;           // not owned
    std::unique_ptr<MemoryImage> backImage; // widgets behind the first overlay, cached
    int width = 0;
    int height = 0;

    WidgetList widgets;
    std::vector<Walk*> walks; // walks in progress, innermost last

    Widget* focusWidget = nullptr;
    Widget* lastDownWidget = nullptr;
    Widget* overWidget = nullptr;
    Widget* baseModalWidget = nullptr;
    Widget* popupWidget = nullptr;
    Widget* controlTabWidget = nullptr;
    CursorWidget* cursorWidget = nullptr;

    bool hasFocus = true; // the application has the focus
    bool mouseIn = false;
    int lastMouseX = 0;
    int lastMouseY = 0;

    int downButtons = 0;       // bits held on the last-down widget
    int actualDownButtons = 0; // bits held as reported by the system
    int lastDownButton = 0;    // 1 left, -1 right, 2 middle

    int updateCount = 0;
    int lastInputUpdateCount = 0;

    std::array<bool, kKeyTableSize> keyDown{};

    bool somethingChanged = false;
    bool overlayLastFrame = false;

    // Screen rectangles to redraw (MarkDirtyRect), kept few by merging.
    std::vector<Rect> damage;
    Rect drawnArea;
};

} // namespace Vexo
