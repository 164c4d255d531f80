/*
 * Tests EditWidget by feeding key, character, mouse and update events through a WidgetManager,
 * then reading back the field's text, cursor and anchor, where an anchor of -1 means no selection.
 * EditTest builds a focused field wired to an EditRecorder, which records entered text and can
 * refuse a key code, characters or text longer than a limit. The table-driven tests reset the
 * text, font, selection and recorder before every case, so no case inherits another's state. The
 * remaining tests cover undo, the clipboard, length and pixel limits, caret placement from x
 * positions, blinking, scrolling and drawn pixels.
 */
#include "ControlTestSupport.h"

#include "framework/platform/CursorKind.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetCallbacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace Vexo;
using namespace VexoTest;
using ::testing::ElementsAre;

namespace
{

// The defaults accept everything: refusedKey -1 matches no real key code, refusedChars is empty
// and a negative longestText turns the length check off.
struct EditRecorder : EditCallback
{
    void OnTextEntered(int, const std::string& text) override { entered.push_back(text); }
    bool AcceptsKey(int, int keyCode) override { return keyCode != refusedKey; }
    bool AcceptsChar(int, char c) override { return refusedChars.find(c) == std::string::npos; }
    bool AcceptsText(int, const std::string& text) override
    {
        // A negative limit disables the check; with longestText 3, "abc" passes and "abcd" is
        // refused.
        return longestText < 0 || int(text.size()) <= longestText;
    }

    std::vector<std::string> entered;
    int refusedKey = -1;
    std::string refusedChars;
    int longestText = -1;
};

// A focused 200 x 20 field with the box font (6 pixels a glyph) in an application's manager.
class EditTest : public ::testing::Test
{
public: // the case tables' steps reach in through an EditTest&
    // The field sits at (10, 10), so manager-level mouse positions in the click test add 10 to the
    // field-local x. Focus is set here so that key and character events reach the field.
    EditTest()
    {
        edit.SetFont(&font);
        edit.Resize(10, 10, 200, 20);
        manager.AddWidget(&edit);
        manager.SetFocus(&edit);
    }
    // Unregisters the field before the members are destroyed, so the manager holds no pointer to a
    // field that no longer exists.
    ~EditTest() override { manager.RemoveWidget(&edit); }

    void Type(const std::string& text)
    {
        for (char c : text)
            manager.KeyChar(c);
    }
    void Key(int code)
    {
        // Every press is paired with its release, so no key is left held between calls.
        manager.KeyDown(code);
        manager.KeyUp(code);
    }
    void KeyWith(int modifier, int code, int times = 1)
    {
        // The modifier stays down across all repeats; KeyWith(KEYCODE_SHIFT, KEYCODE_LEFT, 2)
        // gives two Left presses under one Shift hold.
        manager.KeyDown(modifier);
        for (int i = 0; i < times; ++i)
            Key(code);
        manager.KeyUp(modifier);
    }
    // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z arrive as control characters with Control held.
    void Control(char letter)
    {
        manager.KeyDown(KEYCODE_CONTROL);
        // letter - 'A' + 1 maps 'C' to 3, 'V' to 22, 'X' to 24 and 'Z' to 26.
        manager.KeyChar(char(letter - 'A' + 1));
        manager.KeyUp(KEYCODE_CONTROL);
    }
    // The name is streamed into each failure message, so a failing table row can be identified.
    void Expect(const std::string& text, int cursor, int anchor, const std::string& name)
    {
        EXPECT_EQ(edit.GetText(), text) << name;
        EXPECT_EQ(edit.GetCursor(), cursor) << name;
        EXPECT_EQ(edit.GetAnchor(), anchor) << name;
    }

    AppFixture fixture;
    WidgetManager& manager = fixture.manager;
    ControlsApp& app = fixture.app;
    BoxFont font;
    EditRecorder callback;
    // Declared after font and callback, so both exist when the field is constructed with a pointer
    // to the recorder.
    EditWidget edit{5, &callback};
};

TEST_F(EditTest, KeyboardEditingAndSelection)
{
    struct Case
    {
        const char* name;
        std::function<void(EditTest&)> steps;
        const char* text;
        int cursor;
        int anchor;
    } cases[] = {
        {"typing", [](EditTest& t) { t.Type("hello"); }, "hello", 5, -1},
        {"backspace", [](EditTest& t) { t.Type("hello"), t.Key(KEYCODE_BACK); }, "hell", 4, -1},
        {"backspace at the start",
         [](EditTest& t) { t.Type("ab"), t.Key(KEYCODE_HOME), t.Key(KEYCODE_BACK); }, "ab", 0, -1},
        {"insert after home", [](EditTest& t) { t.Type("ello"), t.Key(KEYCODE_HOME), t.Type("h"); }, "hello",
         1, -1},
        {"delete", [](EditTest& t) { t.Type("xhello"), t.Key(KEYCODE_HOME), t.Key(KEYCODE_DELETE); }, "hello",
         0, -1},
        {"delete at the end", [](EditTest& t) { t.Type("ab"), t.Key(KEYCODE_DELETE); }, "ab", 2, -1},
        {"shift+left selects",
         [](EditTest& t) { t.Type("hello"), t.KeyWith(KEYCODE_SHIFT, KEYCODE_LEFT, 2); }, "hello", 3, 5},
        {"typing replaces the selection",
         [](EditTest& t) { t.Type("hello"), t.KeyWith(KEYCODE_SHIFT, KEYCODE_LEFT, 2), t.Type("P"); }, "helP",
         4, -1},
        {"shift+home and backspace",
         [](EditTest& t) { t.Type("hello"), t.KeyWith(KEYCODE_SHIFT, KEYCODE_HOME), t.Key(KEYCODE_BACK); },
         "", 0, -1},
        {"left goes to the selection's left end",
         [](EditTest& t) { t.edit.SetText("hello", true), t.Key(KEYCODE_LEFT); }, "hello", 0, -1},
        {"right goes to the selection's right end",
         [](EditTest& t)
         {
             // SetText with true selects all; Home collapses that, two Shift+Right presses select
             // 0..2 with the cursor at 2, and a plain Right lands on the right end, 2, without
             // moving past it.
             t.edit.SetText("hello", true), t.Key(KEYCODE_HOME), t.KeyWith(KEYCODE_SHIFT, KEYCODE_RIGHT, 2),
                 t.Key(KEYCODE_RIGHT);
         },
         "hello", 2, -1},
        {"ctrl+left skips words",
         [](EditTest& t) { t.Type("foo bar baz"), t.KeyWith(KEYCODE_CONTROL, KEYCODE_LEFT, 2); },
         "foo bar baz", 4, -1},
        {"ctrl+right goes to the next word's start",
         [](EditTest& t)
         { t.Type("foo bar baz"), t.Key(KEYCODE_HOME), t.KeyWith(KEYCODE_CONTROL, KEYCODE_RIGHT); },
         "foo bar baz", 4, -1},
        {"ctrl+shift+right selects a word",
         [](EditTest& t)
         {
             // Shift is held around the Control chord so that both modifiers are down for the
             // single Right press; the anchor stays at the start, 0.
             t.Type("foo bar"), t.Key(KEYCODE_HOME);
             t.manager.KeyDown(KEYCODE_SHIFT);
             t.KeyWith(KEYCODE_CONTROL, KEYCODE_RIGHT);
             t.manager.KeyUp(KEYCODE_SHIFT);
         },
         "foo bar", 4, 0},
        {"end", [](EditTest& t) { t.Type("abc"), t.Key(KEYCODE_HOME), t.Key(KEYCODE_END); }, "abc", 3, -1},
        {"refused character keeps the selection",
         [](EditTest& t) { t.callback.refusedChars = "1", t.edit.SetText("ab", true), t.Type("1"); }, "ab", 2,
         0},
        {"control character keeps the selection",
         [](EditTest& t) { t.edit.SetText("ab", true), t.Type("\x01"); }, "ab", 2, 0},
        {"glyphless character is not typed",
         [](EditTest& t) { t.font.missing = "#", t.edit.SetFont(&t.font), t.Type("a#b"); }, "ab", 2, -1},
        {"refused key code",
         [](EditTest& t) { t.callback.refusedKey = KEYCODE_BACK, t.Type("ab"), t.Key(KEYCODE_BACK); }, "ab",
         2, -1},
        {"latin-1 characters", [](EditTest& t) { t.Type("caf\xe9\xff"); }, "caf\xe9\xff", 5, -1},
        {"letter key codes are left to the characters", [](EditTest& t) { t.Key('A'), t.Key('Z'); }, "", 0,
         -1},
    };
    for (const Case& c : cases)
    {
        // Each case starts from an empty field with the shared font re-applied, which also picks
        // up the font.missing reset from the previous case.
        edit.SetText("", true);
        edit.SetFont(&font);
        Key(KEYCODE_END); // clears the selection SetText makes
        // Assigning a fresh recorder clears earlier refusals while the field keeps pointing at the
        // same object.
        callback = EditRecorder();
        c.steps(*this);
        Expect(c.text, c.cursor, c.anchor, c.name);
        // Restores a single NUL as the missing glyph so the glyphless case's "#" does not leak
        // into later cases; the next SetFont applies it.
        font.missing = std::string(1, '\0');
    }
}

TEST_F(EditTest, EnterReportsTheText)
{
    Type("name");
    Key(KEYCODE_RETURN);
    // Return reports the text once through OnTextEntered and leaves it in the field.
    EXPECT_THAT(callback.entered, ElementsAre("name"));
    EXPECT_EQ(edit.GetText(), "name");
}

TEST_F(EditTest, UndoStepsAndUndoOfTheUndo)
{
    Type("abc");
    // Undo swaps the current state with the saved one, so a second Control('Z') brings back what
    // the first removed.
    Control('Z');
    Expect("", 0, -1, "a typed run undoes as one step");
    Control('Z');
    Expect("abc", 3, -1, "undo swaps: a second undo brings the run back");

    // Left puts the cursor at 2 and "x" is inserted there, leaving the cursor at 3; moving the
    // caret ends the earlier typed run.
    Key(KEYCODE_LEFT);
    Type("x");
    Expect("abxc", 3, -1, "typing after moving the caret");
    Control('Z');
    Expect("abc", 2, -1, "starts a new undo step");

    Key(KEYCODE_END);
    // The two backspaces leave "a"; undoing the run restores "abc" with the cursor at its end.
    Key(KEYCODE_BACK);
    Key(KEYCODE_BACK);
    Control('Z');
    Expect("abc", 3, -1, "a run of backspaces undoes as one step");

    // SetText selects all, so "J" replaces the whole selection; undo restores both the text and
    // the selection, cursor 5 and anchor 0.
    edit.SetText("hello", true);
    Type("J");
    Control('Z');
    Expect("hello", 5, 0, "replacing a selection undoes back to the selection");
}

TEST_F(EditTest, RefusedTextLeavesNoTrace)
{
    // With a limit of 3, AcceptsText refuses the four-character result, so "d" is dropped and the
    // refused attempt adds no undo step.
    callback.longestText = 3;
    Type("abcd");
    Expect("abc", 3, -1, "the fourth character is refused");
    Control('Z');
    Expect("", 0, -1, "the undo state is that of before the run");
}

TEST_F(EditTest, ClipboardCopyCutAndPaste)
{
    // SetText leaves cursor 11 and anchor 0; five Shift+Left presses bring the cursor to 6,
    // selecting "hello ".
    edit.SetText("hello world", true);
    KeyWith(KEYCODE_SHIFT, KEYCODE_LEFT, 5); // SetText selected all; Shift+Left keeps the anchor at 0
    Control('C');
    EXPECT_EQ(app.GetClipboardText(), "hello ");
    Expect("hello world", 6, 0, "copy keeps the selection");

    // Cut removes the selection, leaves the caret at 0 with no selection and puts the same text on
    // the clipboard.
    Control('X');
    EXPECT_EQ(app.GetClipboardText(), "hello ");
    Expect("world", 0, -1, "cut");

    Key(KEYCODE_END);
    Control('V');
    Expect("worldhello ", 11, -1, "paste at the caret");

    Control('C'); // nothing selected: the clipboard stays
    EXPECT_EQ(app.GetClipboardText(), "hello ");
}

TEST_F(EditTest, PasteKeepsTheFirstLineAndOnlyCharactersTheFontAndCallbackAccept)
{
    // The font lacks byte 0x80 and the recorder refuses '!'. Across the cases, both CRLF and LF
    // end the pasted text, a leading line break pastes nothing, the glyphless byte and the refused
    // character are dropped, and high Latin-1 bytes are kept.
    font.missing = std::string("\x80", 1);
    edit.SetFont(&font);
    callback.refusedChars = "!";
    struct Case
    {
        const char* clipboard;
        const char* pasted;
    } cases[] = {
        {"one\r\ntwo", "one"},
        {"one\ntwo", "one"},
        {"A\x80"
         "B",
         "AB"},
        {"caf\xe9", "caf\xe9"},
        {"\xff", "\xff"},
        {"hi!", "hi"},
        {"\r\nlater", ""},
    };
    for (const Case& c : cases)
    {
        // Each paste starts from an empty field, so the text read back is exactly what the paste
        // inserted.
        edit.SetText("", true);
        app.SetClipboardText(c.clipboard);
        Control('V');
        EXPECT_EQ(edit.GetText(), c.pasted) << c.clipboard;
    }
}

TEST_F(EditTest, MaskedFieldCopiesMaskCharacters)
{
    // With a mask character, the displayed text and copied text both use the mask, while GetText
    // still returns the real text.
    edit.SetMaskChar('*');
    edit.SetText("secret", true);
    EXPECT_EQ(edit.GetDisplayText(), "******");
    Control('C');
    EXPECT_EQ(app.GetClipboardText(), "******");
    EXPECT_EQ(edit.GetText(), "secret");
}

TEST_F(EditTest, LimitsInCharactersAndPixels)
{
    struct Case
    {
        const char* name;
        std::function<void(EditTest&)> setUp;
        const char* typed;
        const char* pasted;
        const char* text;
    } cases[] = {
        {"max characters, typed", [](EditTest& t) { t.edit.SetMaxChars(20); }, "0123456789012345678901234",
         "", "01234567890123456789"},
        {"max characters, pasted", [](EditTest& t) { t.edit.SetMaxChars(20); }, "0123456789",
         "abcdefghijklmnop", "0123456789abcdefghij"},
        {"max pixels in the field's font", [](EditTest& t) { t.edit.SetMaxPixels(24); }, "abcdefg", "",
         "abcd"},
        {"width limit of its own", [](EditTest& t) { t.edit.AddWidthLimit(&t.font, 30); }, "abcdefg", "",
         "abcde"},
        {"width font with the max pixels",
         [](EditTest& t)
         {
             t.edit.SetFont(&t.font, &t.font);
             t.edit.SetMaxPixels(12);
         },
         "abcdefg", "xyz", "ab"},
    };
    for (const Case& c : cases)
    {
        // These resets undo whatever the previous case's setUp applied before the next case
        // applies its own.
        edit.SetMaxChars(-1);
        edit.SetMaxPixels(-1);
        edit.SetFont(&font); // also drops the width limits
        c.setUp(*this);
        edit.SetText("", true);
        Type(c.typed);
        // A case with no pasted text only types.
        if (*c.pasted != '\0')
        {
            app.SetClipboardText(c.pasted);
            Control('V');
        }
        EXPECT_EQ(edit.GetText(), c.text) << c.name;
    }
}

TEST_F(EditTest, ClickPlacesTheCaretOnTheNearerSideAndDragSelects)
{
    edit.SetText("hello world", true);
    // Glyphs are 6 wide: the caret goes past character i from x = 6i + 8 on.
    struct Case
    {
        int x;
        int cursor;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {13, 1}, {14, 2}, {68, 11}, {500, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(edit.CharIndexAt(c.x, 5), c.cursor) << c.x;

    // In field coordinates, the press is at 8, giving index 1, and the drag ends at 26 = 6 * 3 +
    // 8, giving index 4; the result is cursor 4 with anchor 1.
    manager.MouseMove(10 + 8, 15);
    manager.MouseDown(10 + 8, 15, 1);
    manager.MouseMove(10 + 26, 15);
    manager.MouseUp(10 + 26, 15, 1);
    Expect("hello world", 4, 1, "drag");

    manager.MouseDown(10 + 14, 15, 1);
    manager.MouseUp(10 + 14, 15, 1);
    Expect("hello world", 2, -1, "a click without a drag leaves no selection");

    // The fourth argument is the click count; a double click at field x 14, inside "hello",
    // selects 0..6, including the space after the word.
    manager.MouseDown(10 + 14, 15, 2);
    manager.MouseUp(10 + 14, 15, 2);
    Expect("hello world", 6, 0, "a double click selects the word and the character after it");

    // Field x 60 falls inside "world", which has no character after it, so the selection runs from
    // 6 to the end, 11.
    manager.MouseDown(10 + 60, 15, 2);
    manager.MouseUp(10 + 60, 15, 2);
    Expect("hello world", 11, 6, "the last word");
}

TEST_F(EditTest, TextCursorOverTheField)
{
    // The field covers x 10..209 and y 10..29, so (20, 15) is over it and (300, 300) is outside.
    manager.MouseMove(20, 15);
    EXPECT_EQ(app.cursorKind, CURSOR_TEXT);
    manager.MouseMove(300, 300);
    EXPECT_EQ(app.cursorKind, CURSOR_POINTER);
}

TEST_F(EditTest, CaretBlinksOnlyWithTheFocus)
{
    // The caret stays visible through the first 40 updates and hides on the 41st; typing shows it
    // again at once. Without the focus it stays hidden however many updates pass.
    EXPECT_TRUE(edit.IsCaretVisible());
    for (int i = 0; i < 40; ++i)
        manager.UpdateAll();
    EXPECT_TRUE(edit.IsCaretVisible());
    manager.UpdateAll();
    EXPECT_FALSE(edit.IsCaretVisible());
    Type("a");
    EXPECT_TRUE(edit.IsCaretVisible()) << "a moved caret shows at once";

    manager.SetFocus(nullptr);
    EXPECT_FALSE(edit.IsCaretVisible());
    for (int i = 0; i < 100; ++i)
        manager.UpdateAll();
    EXPECT_FALSE(edit.IsCaretVisible());
}

TEST_F(EditTest, ScrollsToKeepTheCaretInView)
{
    // After ten glyphs, (10 - shown) * 6 < 32 requires at least 5 leading characters to be
    // scrolled out of view.
    edit.Resize(10, 10, 40, 20); // 32 pixels for text: 5 glyphs
    Type("abcdefghij");
    const int shown = edit.GetFirstVisible();
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, 10);
    EXPECT_LT((10 - shown) * BoxFont::kGlyphWidth, 32);
    Key(KEYCODE_HOME);
    // Home moves the caret to 0, which brings the first character back into view.
    EXPECT_EQ(edit.GetFirstVisible(), 0);
}

TEST_F(EditTest, DrawsSelectionBarWithInvertedTextAndTheCaret)
{
    // Height 20, font height 10: text rows 5..14, glyph boxes on rows 5..12 (ascent 8).
    edit.Resize(0, 0, 60, 20);
    // With the field at the origin, canvas pixels are field coordinates. SetText selects all, so
    // the first drawing shows the selection bar behind inverted text.
    edit.SetText("abc", true);
    Canvas selected(60, 20);
    selected.DrawWidget(edit);
    EXPECT_TRUE(IsColour(selected.At(4, 6), Color::White())) << "text inverted on the bar";
    EXPECT_TRUE(IsColour(selected.At(9, 6), Color::Black())) << "gap between glyphs shows the bar";
    EXPECT_TRUE(IsColour(selected.At(22, 6), Color::White())) << "bar ends after the text";
    EXPECT_TRUE(IsColour(selected.At(0, 0), Color::Black())) << "border";

    // The caret follows the three glyphs and covers columns 22 and 23, from the top text row down
    // to row 14, while column 24 stays background.
    Key(KEYCODE_END); // no selection: a 2-pixel caret after the text
    Canvas caret(60, 20);
    caret.DrawWidget(edit);
    EXPECT_TRUE(IsColour(caret.At(4, 6), Color::Black())) << "text";
    EXPECT_TRUE(IsColour(caret.At(9, 6), Color::White()));
    EXPECT_TRUE(IsColour(caret.At(22, 6), Color::Black())) << "caret";
    EXPECT_TRUE(IsColour(caret.At(23, 14), Color::Black())) << "caret";
    EXPECT_TRUE(IsColour(caret.At(24, 6), Color::White()));

    // Without the focus, column 22 is background in the same layout, so no caret is drawn.
    manager.SetFocus(nullptr);
    Canvas unfocused(60, 20);
    unfocused.DrawWidget(edit);
    EXPECT_TRUE(IsColour(unfocused.At(22, 6), Color::White())) << "no caret without the focus";
}

// The field has neither a manager nor an application. Characters 3 and 22 are the Ctrl+C and
// Ctrl+V characters sent straight to the widget, so copy and paste must still round-trip the text.
TEST(EditWithoutApplication, ClipboardStaysInTheProcess)
{
    BoxFont font;
    EditWidget edit(1, nullptr);
    edit.SetFont(&font);
    edit.SetText("copy me", true);
    edit.KeyChar(3);
    edit.SetText("", true);
    edit.KeyChar(22);
    EXPECT_EQ(edit.GetText(), "copy me");
}

} // namespace
