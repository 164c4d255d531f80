#pragma once

// A scrollable list of text lines with a highlight on the line under the mouse, a selection
// and optional sorting. Lists shown side by side as columns are linked (prevList, nextList):
// they keep the same line count, selection, line under the mouse and scrolling. A press on a
// line is reported to the ListCallback; the owner decides whether it selects the line.
//
// The list is its scroll bar's ScrollListener; the owner creates both, gives the list the bar
// (scrollbar) and the bar the list as listener, and places them.

#include "framework/graphics/Color.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetCallbacks.h"

#include <string>
#include <vector>

namespace Vexo
{

class Font;
class ScrollbarWidget;

class ListWidget : public Widget, public ScrollListener
{
public:
    // justify values
    static constexpr int kJustifyLeft = 0; // at x 4
    static constexpr int kJustifyCentre = 1;
    static constexpr int kJustifyRight = 2; // ending 4 pixels from the right edge

    // Palette entries
    static constexpr int kBackgroundColor = 0;   // (255, 255, 255)
    static constexpr int kOutlineColor = 1;      // (255, 255, 255)
    static constexpr int kNewLineColor = 2;      // (0, 0, 0): given to new lines
    static constexpr int kHiliteColor = 3;       // (0, 192, 0): the line under the mouse
    static constexpr int kSelectionColor = 4;    // (0, 0, 128): the selection bar
    static constexpr int kSelectedTextColor = 5; // (255, 255, 255)

    // font and callback are not owned; either may be null.
    ListWidget(int listId, Font* listFont, ListCallback* callback);

    // The line's text left-padded with '0' to sortKeyPadding characters, joined with the next
    // linked list's key for the same line (after it, or before it with columnKeyFirst).
    std::string MakeSortKey(int line) const;
    // Orders the lines of this and every linked list by their sort keys (bytes, then length).
    void Sort(bool ascending);
    // "" outside the lines.
    std::string GetLine(int index) const;
    // With sorted, before the first line that compares greater ignoring case (after equal
    // ones), else at the end. Linked lists get "-" at the same index. Returns the index.
    int AddLine(const std::string& text, bool sorted);
    void SetLine(int index, const std::string& text);
    int GetLineCount() const { return int(lines.size()); }
    // Exact, case-sensitive; -1 when absent.
    int FindLine(const std::string& text) const;
    // On the line FindLine finds, in every linked list.
    void SetLineColour(const std::string& text, const Color& color);
    // In every linked list; -1 or an index outside the lines does nothing.
    void RemoveLine(int index);
    void RemoveAll();
    // Widest line in the font + 16.
    int GetPreferredWidth() const;
    // Line height x line count + 8.
    int GetPreferredHeight() const;
    // In every linked list; -1 clears it.
    void SetSelection(int index);
    int GetSelection() const { return selectLine; }
    int GetHilite() const { return hiliteLine; }
    double GetScrollPosition() const { return position; }
    double GetPageSize() const { return pageSize; }
    // Pixels per line: the item height, or the font's height when it is -1.
    int LineHeight() const;

    void OnReordered() override;
    using Widget::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Draw(Graphics* g) override;
    void MouseMove(int mx, int my) override;
    void MouseLeave() override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int code) override;
    void MouseWheel(int delta) override;
    // From the scroll bar: the scroll position becomes value, here and in the next lists.
    void OnScrolled(int scrollId, double value) override;

    int id;
    Font* font;                           // not owned
    ScrollbarWidget* scrollbar = nullptr; // not owned; may be null
    std::vector<std::string> lines;
    std::vector<Color> lineColors; // one per line
    int justify = kJustifyLeft;
    ListCallback* listener;         // not owned; may be null
    ListWidget* prevList = nullptr; // linked columns; not owned
    ListWidget* nextList = nullptr;
    int itemHeight; // -1: the font's height when drawing
    bool drawOutline = true;
    int sortKeyPadding = 0;      // left-pad keys with '0' to this length (numbers sort)
    bool columnKeyFirst = false; // the next column's key goes before this one's

private:
    // The first of the linked lists, walking prevList.
    ListWidget* FirstLinked();
    // Calls visit(list) for every linked list, this one included, from the first column.
    template <typename Visit> void ForEachLinked(Visit visit);
    void SetHilite(int line);

    int hiliteLine = -1;       // the line under the mouse
    int selectLine = -1;       // the selected line
    double position = 0.0;     // scroll position in lines
    double pageSize = 1.0;     // lines per page
    bool inLinkedCall = false; // passing a call along nextList: a loop of links ends here
};

} // namespace Vexo
