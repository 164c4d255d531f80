/*
 * A one-line edit field whose key input funnels into HandleKey: KeyDown passes editing keys and
 * KeyChar passes characters. HandleKey records the text, caret, selection and undo state, applies
 * one edit, cuts the text to the limits, clamps the caret and scrolls it into view. It then asks
 * the callback to accept the new text, and restores the recorded state if the callback refuses.
 * Undo keeps one swapped state, and runs of typing or deleting share one undo step through
 * lastEditPos. Drawing paints the text once, then repaints a clipped span in the selection colours
 * as the selection bar or caret.
 */
#include "framework/widgets/EditWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/platform/CursorKind.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/WidgetCallbacks.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetServices.h"

#include <algorithm>
#include <cstdlib>

namespace Vexo
{

namespace
{

// Control characters of the clipboard and undo keys.
constexpr char kCtrlC = 3;
constexpr char kCtrlV = 22;
constexpr char kCtrlX = 24;
constexpr char kCtrlZ = 26;

// Pixels between the field's edge and its text.
constexpr int kTextInset = 4;
// A click lands on the nearer side of a character, measured from the text's left inset.
constexpr int kClickInset = 5;
// The last edit position when no typing run can be continued.
constexpr int kNoEditRun = -1000000;

} // namespace

EditWidget::EditWidget(int editId, EditCallback* editCallback) : id(editId), callback(editCallback)
{
    // The order of these entries matches the palette constants kBackgroundColor to
    // kSelectedTextColor.
    colors = {
        Color(255, 255, 255), // background
        Color(0, 0, 0),       // border
        Color(0, 0, 0),       // text
        Color(0, 0, 0),       // selection and caret
        Color(255, 255, 255), // selected text
    };
}

EditWidget::~EditWidget() = default;

// [SECTION] Text, font and limits

Font* EditWidget::EnsureFont()
{
    if (font == nullptr)
        font = CreateDefaultFont(10);
    return font.get();
}

void EditWidget::SetFont(const Font* newFont, const Font* widthFont)
{
    // A null font clears the field's font, so EnsureFont later creates the 10-point default.
    font = newFont != nullptr ? newFont->Duplicate() : nullptr;
    widthLimits.clear();
    if (widthFont != nullptr)
        widthLimits.emplace_back(widthFont->Duplicate(), -1);
    MarkDirty();
}

void EditWidget::AddWidthLimit(const Font* limitFont, int pixels)
{
    if (limitFont != nullptr)
        widthLimits.emplace_back(limitFont->Duplicate(), pixels);
}

void EditWidget::SetMaskChar(char c)
{
    maskChar = c;
    MarkDirty();
}

std::string EditWidget::GetDisplayText() const
{
    // The mask has the same length as the text, so indexes into the shown text and into text
    // always match.
    return maskChar == 0 ? text : std::string(text.size(), maskChar);
}

void EditWidget::SetText(const std::string& newText, bool fromStart)
{
    text = newText;
    cursor = int(text.size());
    // With the caret at the end, anchor 0 selects everything; an empty text gives anchor == cursor
    // == 0, which GetSelection reports as no selection.
    anchor = 0; // all of it selected
    if (fromStart)
        firstVisible = 0;
    else
        ScrollToCursor(true);
    MarkDirty();
}

bool EditWidget::IsWordChar(char c) const
{
    const unsigned char u = static_cast<unsigned char>(c);
    // Only ASCII letters, digits and '_' count; Latin-1 letters above 127 do not.
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
}

bool EditWidget::GetSelection(int& start, int& end) const
{
    if (anchor == -1 || anchor == cursor)
        return false;
    start = std::min(anchor, cursor);
    end = std::max(anchor, cursor);
    return true;
}

void EditWidget::DeleteSelection()
{
    int start = 0;
    int end = 0;
    if (!GetSelection(start, end))
        return;
    text.erase(size_t(start), size_t(end - start));
    cursor = start;
    anchor = -1;
}

void EditWidget::ApplyLimits()
{
    // maxChars 0 empties the text; a negative value is no limit.
    if (maxChars >= 0 && int(text.size()) > maxChars)
        text.resize(size_t(maxChars));
    if (!widthLimits.empty())
    {
        // Each width-limit font trims characters from the end until the text fits. An entry with
        // pixels of 0 or less uses maxPixels, and is skipped when that is 0 or less too. While any
        // width-limit font exists, the field's own font is not measured.
        for (const auto& [limitFont, pixels] : widthLimits)
        {
            const int limit = pixels > 0 ? pixels : maxPixels;
            if (limit <= 0)
                continue;
            while (!text.empty() && limitFont->StringWidth(text) > limit)
                text.pop_back();
        }
    }
    else if (maxPixels > 0)
    {
        Font* own = EnsureFont();
        while (!text.empty() && own->StringWidth(text) > maxPixels)
            text.pop_back();
    }
}

int EditWidget::PrefixWidth(const std::string& display, int count)
{
    // Out-of-range counts are clamped: -3 measures nothing, and a count past the end measures the
    // whole string.
    count = std::clamp(count, 0, int(display.size()));
    return EnsureFont()->StringWidth(display.substr(0, size_t(count)));
}

bool EditWidget::IsKeyHeld(int key) const
{
    // Without a manager no key counts as held.
    return manager != nullptr && manager->IsKeyDown(key);
}

// [SECTION] Keys

void EditWidget::HandleKey(int keyCode, char ch)
{
    // A lone Shift or Ctrl press changes nothing, not even the anchor.
    if (keyCode == KEYCODE_SHIFT || keyCode == KEYCODE_CONTROL)
        return;
    Font* ownFont = EnsureFont();
    const bool shift = IsKeyHeld(KEYCODE_SHIFT);
    const bool control = IsKeyHeld(KEYCODE_CONTROL);
    // Shift starts a selection at the caret; the movement below then moves only the caret.
    if (shift && anchor == -1)
        anchor = cursor;

    // Everything a refused edit must put back.
    const std::string oldText = text;
    const int oldCursor = cursor;
    const int oldAnchor = anchor;
    const int oldLastEditPos = lastEditPos;
    const std::string oldUndoText = undoText;
    const int oldUndoCursor = undoCursor;
    const int oldUndoAnchor = undoAnchor;

    bool changed = false;       // the edit becomes an undo step
    bool keepSelection = false; // Ctrl+C, Ctrl+Z and presses that did nothing
    bool copyToClipboard = false;
    std::string clipboardText;

    int selStart = 0;
    int selEnd = 0;
    const bool hasSelection = GetSelection(selStart, selEnd);
    const std::string shown = GetDisplayText();
    const int length = int(text.size());

    // Without a selection, Ctrl+C and Ctrl+X do nothing and keep the state.
    if (ch == kCtrlC || ch == kCtrlX)
    {
        if (hasSelection)
        {
            // What is shown is what is copied: a masked field gives mask characters.
            clipboardText = shown.substr(size_t(selStart), size_t(selEnd - selStart));
            copyToClipboard = true;
            if (ch == kCtrlC)
                keepSelection = true;
            else
            {
                DeleteSelection();
                lastEditPos = kNoEditRun;
                changed = true;
            }
        }
        else
            keepSelection = true;
    }
    else if (ch == kCtrlV)
    {
        // The first line of the clipboard, without the characters the font cannot show or the
        // callback refuses.
        std::string pasted;
        // Pasting stops at the first line break and skips characters of zero width in the font or
        // refused by the callback.
        for (char c : ReadClipboard())
        {
            if (c == '\r' || c == '\n')
                break;
            if (ownFont->CharWidth(c) > 0 && (callback == nullptr || callback->AcceptsChar(id, c)))
                pasted += c;
        }
        DeleteSelection();
        text.insert(size_t(cursor), pasted);
        cursor += int(pasted.size());
        anchor = -1;
        lastEditPos = kNoEditRun;
        changed = true;
    }
    else if (ch == kCtrlZ)
    {
        // Undo is its own inverse.
        std::swap(text, undoText);
        std::swap(cursor, undoCursor);
        std::swap(anchor, undoAnchor);
        lastEditPos = kNoEditRun;
        keepSelection = true;
    }
    else
    {
        switch (keyCode)
        {
        case KEYCODE_BACK:
            if (hasSelection)
            {
                DeleteSelection();
                lastEditPos = kNoEditRun;
                changed = true;
            }
            else if (cursor > 0)
            {
                // Backspacing continues a run when the caret sits just past lastEditPos. From
                // cursor 5 it deletes index 4 and sets lastEditPos 3, so the next press at cursor
                // 4 (3 + 1) adds no undo step. Typing at 3 also sets lastEditPos 3, so a Backspace
                // right after typing joins the typing run.
                const int c = cursor;
                text.erase(size_t(c - 1), 1);
                cursor = c - 1;
                anchor = -1;
                if (c != lastEditPos + 1)
                    changed = true;
                lastEditPos = c - 2;
            }
            else
                keepSelection = true;
            break;
        case KEYCODE_DELETE:
            if (hasSelection)
            {
                DeleteSelection();
                lastEditPos = kNoEditRun;
                changed = true;
            }
            else if (cursor < length)
            {
                // The caret stays put, so repeated Delete presses at one position share one undo
                // step.
                text.erase(size_t(cursor), 1);
                if (cursor != lastEditPos)
                    changed = true;
                lastEditPos = cursor;
            }
            else
                keepSelection = true;
            break;
        case KEYCODE_RETURN:
            // Enter only reports the text; the text itself is not changed.
            if (callback != nullptr)
                callback->OnTextEntered(id, text);
            break;
        case KEYCODE_HOME:
            cursor = 0;
            break;
        case KEYCODE_END:
            cursor = length;
            break;
        case KEYCODE_LEFT:
            if (control)
            {
                // Ctrl+Left skips the non-word characters before the caret, then the word, landing
                // at the word's start.
                while (cursor > 0 && !IsWordChar(shown[size_t(cursor) - 1]))
                    --cursor;
                while (cursor > 0 && IsWordChar(shown[size_t(cursor) - 1]))
                    --cursor;
            }
            else if (!shift && hasSelection)
                cursor = selStart;
            else
                --cursor;
            break;
        case KEYCODE_RIGHT:
            if (control)
            {
                // To the start of the next word.
                while (cursor < length && IsWordChar(shown[size_t(cursor)]))
                    ++cursor;
                while (cursor < length && !IsWordChar(shown[size_t(cursor)]))
                    ++cursor;
            }
            else if (shift || !hasSelection)
                ++cursor;
            else
                cursor = selEnd;
            break;
        default:
        {
            const unsigned char printable = static_cast<unsigned char>(ch);
            // Code 0 from KeyDown also lands here, so a non-editing key changes nothing and keeps
            // the selection.
            if (printable < 32 || printable == 127 || ownFont->CharWidth(ch) <= 0 ||
                (callback != nullptr && !callback->AcceptsChar(id, ch)))
            {
                keepSelection = true; // unhandled key, control character or refused character
                break;
            }
            // Typing over a selection is always a new undo step. Otherwise the character continues
            // the run when the caret is at lastEditPos + 1: typing at 3 sets lastEditPos 3 and
            // caret 4, so the next character at 4 joins the same step.
            if (hasSelection)
            {
                DeleteSelection();
                changed = true;
            }
            else if (cursor != lastEditPos + 1)
                changed = true;
            lastEditPos = cursor;
            text.insert(size_t(cursor), 1, ch);
            ++cursor;
            anchor = -1;
            ScrollToCursor(false);
            break;
        }
        }
    }

    // Limits apply after every key, so a paste or typed character past the limit is cut off again
    // here.
    ApplyLimits();

    const int newLength = int(text.size());
    // The caret can be past the end after cutting, or at -1 after Left at 0.
    cursor = std::clamp(cursor, 0, newLength);
    if (anchor > newLength)
        anchor = newLength;
    // Any caret movement restarts the blink in its visible phase.
    if (cursor != oldCursor)
    {
        caretVisible = true;
        blinkCounter = 0;
    }
    ScrollToCursor(true);
    // Without Shift, the selection ends unless the branch above chose to keep it.
    if (!shift && !keepSelection)
        anchor = -1;

    // The check sees the text after the limits. On refusal, Ctrl+C still copies, but a refused cut
    // copies nothing.
    if (callback != nullptr && !callback->AcceptsText(id, text))
    {
        // A refused edit leaves no trace.
        text = oldText;
        cursor = oldCursor;
        anchor = oldAnchor;
        lastEditPos = oldLastEditPos;
        undoText = oldUndoText;
        undoCursor = oldUndoCursor;
        undoAnchor = oldUndoAnchor;
        ScrollToCursor(false);
        copyToClipboard = copyToClipboard && ch == kCtrlC;
    }
    else if (changed)
    {
        // The undo step holds the state from before this key.
        undoText = oldText;
        undoCursor = oldCursor;
        undoAnchor = oldAnchor;
    }
    // The clipboard is written only after the edit has been accepted.
    if (copyToClipboard)
        WriteClipboard(clipboardText);
    MarkDirty();
}

void EditWidget::KeyChar(char c)
{
    // Key code 0 never matches an editing key, so ordinary characters reach the default branch.
    HandleKey(0, c);
}

void EditWidget::KeyDown(int key)
{
    // Letters arrive as characters (and Ctrl+letter as control characters) through KeyChar.
    const bool letter = key >= KEYCODE_A && key <= KEYCODE_Z;
    // Letters are skipped here so the character from KeyChar is not handled twice. Other keys go
    // through the callback's AcceptsKey first.
    if (!letter && (callback == nullptr || callback->AcceptsKey(id, key)))
        HandleKey(key, 0);
    // The base handler runs for every key, whether or not the field handled it.
    Widget::KeyDown(key);
}

// [SECTION] Caret, scrolling and hit testing

int EditWidget::CharIndexAt(int mx, int /*my*/)
{
    const std::string shown = GetDisplayText();
    const int length = int(shown.size());
    // Hit testing starts at the first visible character, so mx is measured within the scrolled
    // text.
    const int first = std::clamp(firstVisible, 0, length);
    int result = first;
    Font* ownFont = EnsureFont();
    int before = 0; // width of shown[first, i)
    for (int i = first; i < length; ++i)
    {
        const int after = ownFont->StringWidth(shown.substr(size_t(first), size_t(i - first + 1)));
        // A click passes character i when it lies at or beyond the character's midpoint plus
        // kClickInset. With 6-pixel characters from index 0, the first threshold is 3 + 5 = 8, so
        // mx 10 gives index 1. The second threshold is 9 + 5 = 14, which 10 does not reach.
        if (mx >= (before + after) / 2 + kClickInset)
            result = i + 1;
        before = after;
    }
    return result;
}

void EditWidget::ScrollToCursor(bool bigSteps)
{
    const int step = bigSteps ? 10 : 1;
    // Scrolls left until the caret is no longer before the first shown character; the scroll never
    // goes below 0.
    while (cursor < firstVisible)
    {
        firstVisible = std::max(0, firstVisible - step);
        MarkDirty();
    }
    // Nothing left of the caret is hidden: no need to measure (nor to make a font for it).
    if (width < 9 || cursor <= firstVisible)
        return;
    const std::string shown = GetDisplayText();
    // The first visible character never passes the caret, so the caret stays in view.
    while (PrefixWidth(shown, cursor) - PrefixWidth(shown, firstVisible) >= width - 2 * kTextInset)
    {
        firstVisible = std::min(firstVisible + step, cursor);
        MarkDirty();
    }
}

// [SECTION] Widget operations

void EditWidget::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Widget::Resize(newX, newY, newWidth, newHeight);
    // A new width changes how much text fits, so the caret is scrolled back into view.
    ScrollToCursor(false);
}

void EditWidget::MarkDirty()
{
    // A see-through field needs what lies beneath redrawn with it.
    if (GetPaletteEntry(kBackgroundColor).alpha == 255)
        Widget::MarkDirty();
    else
        MarkDirtyWithBackground();
}

void EditWidget::Update()
{
    Widget::Update();
    if (!hasFocus)
        return;
    // The counter is incremented before the test, so with blinkPeriod 40 the caret toggles on
    // every 41st update, and only while focused.
    if (++blinkCounter > blinkPeriod)
    {
        caretVisible = !caretVisible;
        blinkCounter = 0;
        MarkDirty();
    }
}

void EditWidget::FocusGained()
{
    Widget::FocusGained();
    // Gaining focus shows the caret at once and restarts its blink.
    caretVisible = true;
    blinkCounter = 0;
    MarkDirty();
}

void EditWidget::FocusLost()
{
    Widget::FocusLost();
    caretVisible = false;
    MarkDirty();
}

void EditWidget::MouseEnter()
{
    Widget::MouseEnter();
    SetAppCursor(CURSOR_TEXT);
}

void EditWidget::MouseLeave()
{
    Widget::MouseLeave();
    SetAppCursor(CURSOR_POINTER);
}

void EditWidget::MouseDown(int mx, int my, int code)
{
    Widget::MouseDown(mx, my, code);
    // A press drops the selection and puts the caret at the clicked character. Code 2 is handled
    // as a double click.
    anchor = -1;
    cursor = CharIndexAt(mx, my);
    if (code == 2)
    {
        // A double click selects the word around the caret and the character after it.
        const std::string shown = GetDisplayText();
        const int length = int(shown.size());
        // Selects the word around the caret plus one following character. In "ab cd", a click at
        // index 1 gives anchor 0 and caret 3, selecting "ab ".
        anchor = cursor;
        while (anchor > 0 && IsWordChar(shown[size_t(anchor) - 1]))
            --anchor;
        while (cursor < length && IsWordChar(shown[size_t(cursor)]))
            ++cursor;
        if (cursor < length)
            ++cursor;
    }
    MarkDirty();
    ScrollToCursor(false);
}

void EditWidget::MouseDrag(int mx, int my)
{
    // The first drag event anchors the selection where the press put the caret.
    if (anchor == -1)
        anchor = cursor;
    cursor = CharIndexAt(mx, my);
    MarkDirty();
    ScrollToCursor(false);
}

void EditWidget::MouseUp(int mx, int my, int code)
{
    Widget::MouseUp(mx, my, code);
    // A press and release without moving the caret leaves no empty selection behind.
    if (anchor == cursor)
        anchor = -1;
}

void EditWidget::Draw(Graphics* g)
{
    Font* ownFont = EnsureFont();
    const std::string shown = GetDisplayText();
    // firstVisible can lie past the end after the text shrinks, so it is clamped before use.
    const int first = std::clamp(firstVisible, 0, int(shown.size()));
    const std::string visibleText = shown.substr(size_t(first));
    const int fontHeight = ownFont->GetHeight();
    // The text is centred vertically; the baseline is the top plus the font's ascent.
    const int top = (height - fontHeight) / 2;
    const int baseline = top + ownFont->GetAscent();

    g->SetColor(GetPaletteEntry(kBackgroundColor));
    g->FillRect(0, 0, width, height);

    {
        Graphics textPass(*g);
        // The text is clipped to the field minus the 4-pixel insets.
        textPass.ClipRect(kTextInset, 0, width - 2 * kTextInset, height);
        textPass.SetFont(ownFont);
        textPass.SetColor(GetPaletteEntry(kTextColor));
        textPass.DrawString(visibleText, kTextInset, baseline);
    }

    {
        // The selection as a bar with inverted text, or a 2-pixel caret while it is visible.
        const int scroll = PrefixWidth(shown, first);
        const int caretX = PrefixWidth(shown, cursor) - scroll;
        int selStart = 0;
        int selEnd = 0;
        const int limit = std::max(0, width - 2 * kTextInset);
        const int otherEnd = std::clamp(
            GetSelection(selStart, selEnd) ? PrefixWidth(shown, anchor) - scroll : caretX + 2, 0, limit);
        const int caretEnd = std::clamp(caretVisible ? caretX : caretX + 2, 0, limit);
        const int left = std::min(otherEnd, caretEnd);
        Graphics markPass(*g);
        markPass.ClipRect(left + kTextInset, top, std::abs(otherEnd - caretEnd), fontHeight);
        markPass.SetFont(ownFont);
        if (hasFocus)
        {
            markPass.SetColor(GetPaletteEntry(kSelectionColor));
            markPass.FillRect(0, 0, width, height);
            markPass.SetColor(GetPaletteEntry(kSelectedTextColor));
        }
        else
            markPass.SetColor(GetPaletteEntry(kTextColor));
        markPass.DrawString(visibleText, kTextInset, baseline);
    }

    // The border is drawn last so that it lies over the background, text and selection.
    g->SetColor(GetPaletteEntry(kBorderColor));
    g->DrawRect(0, 0, width - 1, height - 1);
}

} // namespace Vexo
