#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

#include <string>
#include <vector>

namespace Vexo
{

class Graphics;
class Image;
class WidgetManager;

// Amounts by which a widget's rectangle is shrunk for hit testing.
struct Insets
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Every visible element (screens, buttons, dialogs, the battle view) is a Widget. Widgets
// have no children: a composite keeps its parts as separate widgets in the same manager
// list and places them in front of itself from OnReordered.
//
// The fields are public on purpose: derived widgets and their owners read and set them
// directly (position, palette, flags). Change geometry and visibility through Resize,
// Move and SetVisible so that the manager's dirty marking sees the change.
//
// Derived classes that override one overload of MouseDown, MouseUp, Resize, SetPalette
// or DrawCentredText should add `using Widget::MouseDown;` (and so on) to keep the others
// visible.
class Widget
{
public:
    Widget() = default;
    virtual ~Widget();

    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual void OnAdded(WidgetManager* newManager);
    virtual void OnRemoved(WidgetManager* oldManager);
    // Composite widgets move their parts in front of themselves here (PlaceAbove).
    virtual void OnReordered();

    virtual void SetVisible(bool isVisible);
    // Replaces the palette with count (red, green, blue, alpha) quadruples.
    virtual void SetPalette(const int colorList[][4], int count);
    // Replaces the palette with count (red, green, blue) triples, alpha 255.
    virtual void SetPalette(const int colorList[][3], int count);
    // Grows the palette with default colours when needed. A negative index is ignored.
    virtual void SetPaletteEntry(int index, const Color& color);
    // Grows the palette the same way. A negative index yields a scratch default colour.
    virtual Color& GetPaletteEntry(int index);
    virtual void SetOverlay(bool isOverlay);
    virtual void SetDisabled(bool isDisabled);
    // Asks the application for the hand cursor (true) or the pointer (false).
    virtual void SetHandCursor(bool hand);
    virtual void Resize(const Rect& rect);
    virtual void Resize(int newX, int newY, int newWidth, int newHeight);
    virtual void Move(int newX, int newY);
    virtual bool AcceptsFocus() const;

    // g is translated to the widget's top-left corner and, with clip set, clipped to it.
    virtual void Draw(Graphics* g);
    // Once per update step (10 ms); the base counts updateCounter.
    virtual void Update();
    // Fractional update between steps in vsync-driven mode.
    virtual void UpdateSmooth(float fraction);

    virtual void FocusGained();
    virtual void FocusLost();
    // c is a Latin-1 character.
    virtual void KeyChar(char c);
    // Key codes are Windows virtual-key numbers (framework/platform/KeyCodes.h). The base
    // moves the focus along tabPrev / tabNext on Tab.
    virtual void KeyDown(int key);
    virtual void KeyUp(int key);

    // Mouse coordinates are relative to the widget's top-left corner.
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseMove(int mx, int my);
    // buttonIndex: 0 left, 1 right, 2 middle; clickCount 1 or 2.
    virtual void MouseDown(int mx, int my, int buttonIndex, int clickCount);
    // code: 1 left, 2 left double click, -1 right, -2 right double click, 3 middle.
    virtual void MouseDown(int mx, int my, int code);
    virtual void MouseUp(int mx, int my, int buttonIndex, int clickCount);
    virtual void MouseUp(int mx, int my, int code);
    virtual void MouseUp(int mx, int my);
    virtual void MouseDrag(int mx, int my);
    // delta in wheel notches, positive away from the user.
    virtual void MouseWheel(int delta);
    // False for transparent points of irregular widgets.
    virtual bool HitsPoint(int mx, int my) const;

    // Centres text across the widget's width at baseline yOffset: first in outlineColor
    // displaced by (outlineX, outlineY), then in mainColor. Returns the rectangle covered
    // by both, in widget coordinates. The Graphics colour is left unchanged.
    virtual Rect DrawCentredText(Graphics* g, int yOffset, const std::string& text, const Color& mainColor,
                                 const Color& outlineColor, int outlineX, int outlineY);
    // Centres text across the widget's width at baseline y in the current colour.
    virtual Rect DrawCentredText(Graphics* g, int y, const std::string& text);
    // See DrawColouredText in WidgetText.h.
    virtual int DrawColouredText(Graphics* g, const std::string& text, int tx, int ty, int areaWidth,
                                 int justification, bool draw, int start = 0, int length = -1);
    // See DrawWrappedText in WidgetText.h.
    virtual int DrawWrappedText(Graphics* g, const Rect& rect, const std::string& text, int lineSpacing,
                                int justification);
    // See MeasureWrappedText in WidgetText.h.
    virtual int MeasureWrappedText(Graphics* g, int areaWidth, const std::string& text, int lineSpacing);
    virtual int CountDigits(int number) const;
    // See DrawDigitStrip in WidgetText.h.
    virtual void DrawDigitStrip(Graphics* g, int number, int dx, int dy, Image* strip, int spacing);

    // Screen-coordinate queries.
    virtual bool Contains(int px, int py) const;
    virtual Rect GetHitRect() const;
    virtual Rect GetBounds() const;
    virtual bool Intersects(const Widget* other) const;

    virtual void MarkDirtyWithBackground();
    virtual void MarkDirty();
    // Only this part (widget coordinates) changed: everything there is redrawn, back to front,
    // and nothing else. For a large widget of which a small part moves.
    void MarkDirtyRect(const Rect& area);

    int lastUpdateStamp = 0; // manager update count of the last Update; one update per step
    int x = 0;               // screen position and size
    int y = 0;
    int width = 0;
    int height = 0;
    bool dirty = true;                // must be redrawn
    bool visible = true;              // drawn and considered for the mouse
    bool mouseVisible = true;         // false: transparent to hit testing
    bool clip = true;                 // drawing is clipped to the widget's rectangle
    bool overlay = false;             // set through SetOverlay; drawn every frame in the overlay pass
    bool disabled = false;            // blocks the mouse where it lies and gets no events
    bool hasFocus = false;            // between FocusGained and FocusLost
    bool isDown = false;              // a mouse button went down on it and has not come up
    bool isOver = false;              // the mouse is over it
    bool hasAlpha = false;            // partly transparent: does not hide what lies beneath
    bool hasTransparencies = false;   // fully transparent holes: redrawing needs what lies beneath
    WidgetManager* manager = nullptr; // set while the widget is in a manager; not owned
    std::vector<Color> colors;        // palette; derived widgets define each index
    Insets insets;                    // shrink the rectangle used for hit testing
    bool handCursor = false;          // show the hand cursor while the mouse is over it
    int updateCounter = 0;            // counted by the base Update; a frame counter for derived widgets
    Widget* tabPrev = nullptr;        // focus order for Tab; not owned
    Widget* tabNext = nullptr;
};

} // namespace Vexo
