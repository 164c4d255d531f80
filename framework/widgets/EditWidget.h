#pragma once

// A one-line text field: caret, selection by mouse and Shift+keys, word selection by double
// click, Ctrl+C / Ctrl+X / Ctrl+V through the system clipboard, one-step undo (Ctrl+Z, which
// undoes itself), password masking and limits in characters and in pixels. Typed runs of
// characters undo as one step. Reports Enter and asks its EditCallback before accepting keys,
// characters and every new text.
//
// The control characters 3, 22, 24 and 26 (Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z) arrive through
// KeyChar like any character; editing keys (Backspace, Delete, Enter, Home, End, Left, Right)
// through KeyDown. Texts are Latin-1.

#include "framework/text/Font.h"
#include "framework/widgets/Widget.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexo
{

class EditCallback;

class EditWidget : public Widget
{
public:
    // Palette entries
    static constexpr int kBackgroundColor = 0;   // (255, 255, 255)
    static constexpr int kBorderColor = 1;       // (0, 0, 0)
    static constexpr int kTextColor = 2;         // (0, 0, 0)
    static constexpr int kSelectionColor = 3;    // (0, 0, 0): selection bar and caret
    static constexpr int kSelectedTextColor = 4; // (255, 255, 255)

    // callback may be null; it is not owned.
    EditWidget(int editId, EditCallback* editCallback);
    ~EditWidget() override;

    // One key press: from KeyDown (keyCode, 0) or KeyChar (0, ch). Shift and Ctrl are read
    // from the widget manager's key table.
    virtual void HandleKey(int keyCode, char ch);
    // Keeps a duplicate of font and drops all width limits; a widthFont is added as a width
    // limit of max pixels. Either may be null.
    virtual void SetFont(const Font* newFont, const Font* widthFont = nullptr);
    // Replaces the text and selects all of it, the caret at the end. fromStart shows the text
    // from its first character, else the caret is scrolled into view.
    virtual void SetText(const std::string& newText, bool fromStart);
    // A to Z, a to z, 0 to 9 and '_'.
    virtual bool IsWordChar(char c) const;
    // The caret index nearest to (x, y), widget coordinates.
    virtual int CharIndexAt(int mx, int my);
    // Scrolls horizontally until the caret is visible, by 10 characters (bigSteps) or 1.
    virtual void ScrollToCursor(bool bigSteps);

    // The text must fit into pixels in font (a duplicate is kept); pixels 0 or less means
    // max pixels.
    void AddWidthLimit(const Font* limitFont, int pixels);
    // The text, or as many mask characters while masking.
    std::string GetDisplayText() const;
    const std::string& GetText() const { return text; }
    Font* GetFont() const { return font.get(); }
    // -1: unlimited.
    void SetMaxChars(int count) { maxChars = count; }
    // Width limit in the field's own font when no width-limit fonts are set; 0 or less: none.
    void SetMaxPixels(int pixels) { maxPixels = pixels; }
    // 0: no masking.
    void SetMaskChar(char c);
    int GetCursor() const { return cursor; }
    // -1: no selection.
    int GetAnchor() const { return anchor; }
    int GetFirstVisible() const { return firstVisible; }
    bool IsCaretVisible() const { return caretVisible; }
    // The selection as [start, end); false when nothing is selected.
    bool GetSelection(int& start, int& end) const;

    bool AcceptsFocus() const override { return true; }
    using Widget::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void MarkDirty() override;
    void Update() override;
    void Draw(Graphics* g) override;
    void FocusGained() override;
    void FocusLost() override;
    void KeyChar(char c) override;
    void KeyDown(int key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int code) override;
    void MouseDrag(int mx, int my) override;
    using Widget::MouseUp;
    void MouseUp(int mx, int my, int code) override;

    int id;
    EditCallback* callback; // not owned; may be null
    int blinkPeriod = 40;   // updates per caret blink phase

protected:
    // The font, created as the default 10-point one when none was set.
    Font* EnsureFont();
    // Width of display[0, count) in the font.
    int PrefixWidth(const std::string& display, int count);
    bool IsKeyHeld(int key) const;
    // Cuts the text to max characters and to every width limit.
    void ApplyLimits();
    void DeleteSelection();

    std::string text;
    std::unique_ptr<Font> font;
    std::vector<std::pair<std::unique_ptr<Font>, int>> widthLimits; // (font, pixels)
    bool caretVisible = false;
    int cursor = 0;       // the caret stands before this character
    int anchor = -1;      // the other end of the selection; -1 none
    int blinkCounter = 0; // updates since the last blink
    int firstVisible = 0; // first character shown
    int maxChars = -1;    // -1 unlimited
    int maxPixels = -1;   // -1 or 0: none
    char maskChar = 0;    // 0: no masking
    std::string undoText; // the state before the last change
    int undoCursor = 0;
    int undoAnchor = 0;
    int lastEditPos = 0; // where the last typing or deleting happened (merges runs)
};

} // namespace Vexo
