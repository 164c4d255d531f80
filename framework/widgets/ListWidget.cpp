/*
 * Keeps a list of text lines per widget and draws the lines in view, a selection bar and a
 * highlight on the line under the mouse. Lists joined through prevList and nextList act as columns
 * of one table: adding, removing, sorting, selecting, highlighting and scrolling are applied to
 * each list in the chain. The walk starts at the first list found through prevList, and a step cap
 * and loop checks keep a looped chain from running forever. The scroll bar reports its value
 * through OnScrolled, and the list sets the bar's maximum and page length from its line count and
 * height.
 */
#include "framework/widgets/ListWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/platform/CursorKind.h"
#include "framework/text/Font.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetServices.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace Vexo
{

namespace
{

// Inner margin of the list: lines start 4 pixels below the top and text 4 pixels in.
constexpr int kInset = 4;
// Links are a chain of a few columns; a longer walk means the links form a loop.
constexpr int kMaxLinkedLists = 64;

// <0, 0 or >0, comparing bytes with A to Z taken as a to z.
int CompareIgnoringCase(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    // Past the common part, the shorter string sorts first, so "ab" comes before "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// An index shifted by the insertion of a line at `at`.
int AfterInsert(int index, int at)
{
    // -1 (no line) stays -1 because at is never negative. With at 2, index 2 becomes 3 and index 1
    // stays 1.
    return index >= at ? index + 1 : index;
}

// An index shifted by the removal of the line at `at`; the removed line becomes -1.
int AfterRemove(int index, int at)
{
    // With at 2, index 2 becomes -1, index 3 becomes 2 and index 1 stays 1.
    if (index == at)
        return -1;
    return index > at ? index - 1 : index;
}

} // namespace

// Without a font, itemHeight is -1 and LineHeight returns 0, so nothing is drawn and no line can
// be hit.
ListWidget::ListWidget(int listId, Font* listFont, ListCallback* callback)
    : id(listId), font(listFont), listener(callback),
      itemHeight(listFont != nullptr ? listFont->GetHeight() : -1)
{
    // The order follows the palette indexes kBackgroundColor (0) to kSelectedTextColor (5). Draw
    // uses the selected-text colour only when all six entries are present.
    colors = {
        Color(255, 255, 255), // background
        Color(255, 255, 255), // outline
        Color(0, 0, 0),       // new lines
        Color(0, 192, 0),     // line under the mouse
        Color(0, 0, 128),     // selection bar
        Color(255, 255, 255), // selected line's text
    };
}

// [SECTION] Linked lists

ListWidget* ListWidget::FirstLinked()
{
    // If prevList leads back to this list, the walk stops at the list whose prevList is this one,
    // and that list is treated as the first.
    ListWidget* first = this;
    for (int guard = 0; guard < kMaxLinkedLists && first->prevList != nullptr && first->prevList != this;
         ++guard)
        first = first->prevList;
    return first;
}

template <typename Visit> void ListWidget::ForEachLinked(Visit visit)
{
    ListWidget* list = FirstLinked();
    ListWidget* first = list;
    for (int guard = 0; guard < kMaxLinkedLists && list != nullptr; ++guard)
    {
        visit(list);
        list = list->nextList;
        // Coming back to the first list ends the visit, so each list in a loop is visited once.
        if (list == first)
            break;
    }
}

// [SECTION] Lines

std::string ListWidget::MakeSortKey(int line) const
{
    // From the last column backwards, so that each column places its own key before (or, with
    // columnKeyFirst, after) the combined key of the columns after it.
    std::vector<const ListWidget*> chain;
    // The chain starts at this list and not at the first linked one, so columns before this list
    // add nothing to the key.
    for (const ListWidget* list = this; list != nullptr && int(chain.size()) < kMaxLinkedLists;
         list = list->nextList)
    {
        chain.push_back(list);
        if (list->nextList == this)
            break;
    }
    std::string combined;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        std::string own = (*it)->GetLine(line);
        // With padding 3, "7" becomes "007" and "12" becomes "012", so 7 sorts before 12. Lines
        // already as long as the padding are left as they are.
        if (int(own.size()) < (*it)->sortKeyPadding)
            own.insert(0, size_t((*it)->sortKeyPadding) - own.size(), '0');
        // Two columns, this one "b" and the next "010": the default gives "b010", and
        // columnKeyFirst on this list gives "010b".
        combined = (*it)->columnKeyFirst ? combined + own : own + combined;
    }
    return combined;
}

void ListWidget::Sort(bool ascending)
{
    const int count = GetLineCount();
    std::vector<std::string> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        keys[size_t(i)] = MakeSortKey(i);
    // order[i] is the old index of the line that will end up at position i.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);

    // Neighbour exchange keeps equal keys in their order.
    for (bool swapped = true; swapped;)
    {
        swapped = false;
        for (int i = 0; i + 1 < count; ++i)
        {
            const std::string& a = keys[size_t(order[size_t(i)])];
            const std::string& b = keys[size_t(order[size_t(i) + 1])];
            // std::string < compares bytes and is case-sensitive, unlike the insertion order used
            // by AddLine.
            if (ascending ? b < a : a < b)
            {
                std::swap(order[size_t(i)], order[size_t(i) + 1]);
                swapped = true;
            }
        }
    }

    ForEachLinked(
        [&](ListWidget* list)
        {
            if (list->GetLineCount() != count)
                return; // not a matching column
            std::vector<std::string> sortedLines(static_cast<size_t>(count));
            std::vector<Color> sortedColors(static_cast<size_t>(count));
            int newSelection = -1;
            for (int i = 0; i < count; ++i)
            {
                const size_t from = size_t(order[size_t(i)]);
                // Moving out of list->lines is harmless here, because the whole vector is replaced
                // below.
                sortedLines[size_t(i)] = std::move(list->lines[from]);
                // A line with no colour entry gets a default Color.
                sortedColors[size_t(i)] = from < list->lineColors.size() ? list->lineColors[from] : Color();
                if (int(from) == list->selectLine)
                    newSelection = i;
            }
            list->lines = std::move(sortedLines);
            list->lineColors = std::move(sortedColors);
            // The selection stays on the line it was on.
            list->selectLine = newSelection;
            list->MarkDirty();
        });
}

std::string ListWidget::GetLine(int index) const
{
    if (index < 0 || index >= GetLineCount())
        return std::string();
    return lines[size_t(index)];
}

int ListWidget::AddLine(const std::string& text, bool sorted)
{
    int at = GetLineCount();
    if (sorted)
    {
        for (int i = 0; i < GetLineCount(); ++i)
        {
            // The comparison is strictly greater, so a new line goes after lines that are equal to
            // it ignoring case. For example, "banana" goes after an existing "Banana".
            if (CompareIgnoringCase(lines[size_t(i)], text) > 0)
            {
                at = i;
                break;
            }
        }
    }
    const Color color = GetPaletteEntry(kNewLineColor);
    ForEachLinked(
        [&](ListWidget* list)
        {
            // A linked list shorter than this one gets its "-" at its own end.
            const size_t where = std::min(size_t(at), list->lines.size());
            list->lines.insert(list->lines.begin() + std::ptrdiff_t(where),
                               list == this ? text : std::string("-"));
            // Trimming or padding the colours to the old line count keeps exactly one colour per
            // line after the insert.
            list->lineColors.resize(list->lines.size() - 1);
            list->lineColors.insert(list->lineColors.begin() + std::ptrdiff_t(where), color);
            list->selectLine = AfterInsert(list->selectLine, int(where));
            list->hiliteLine = AfterInsert(list->hiliteLine, int(where));
            list->MarkDirty();
            // The maximum is in lines, the same unit as the page length set in Resize.
            if (list->scrollbar != nullptr)
                list->scrollbar->SetMaximum(list->GetLineCount());
        });
    // This is the index in this list. A shorter linked list may have placed its "-" at a lower
    // index.
    return at;
}

void ListWidget::SetLine(int index, const std::string& text)
{
    if (index < 0 || index >= GetLineCount())
        return;
    // Only this list changes. Linked lists keep their text at this index.
    lines[size_t(index)] = text;
    MarkDirty();
}

int ListWidget::FindLine(const std::string& text) const
{
    auto it = std::find(lines.begin(), lines.end(), text);
    return it == lines.end() ? -1 : int(it - lines.begin());
}

void ListWidget::SetLineColour(const std::string& text, const Color& color)
{
    // The index found in this list is applied by position to every linked list.
    const int index = FindLine(text);
    if (index < 0)
        return;
    ForEachLinked(
        [&](ListWidget* list)
        {
            if (size_t(index) < list->lineColors.size())
            {
                list->lineColors[size_t(index)] = color;
                list->MarkDirty();
            }
        });
}

void ListWidget::RemoveLine(int index)
{
    // The range is checked against this list only. The per-list checks below handle linked lists
    // with fewer lines, while their selection and highlight are still shifted.
    if (index < 0 || index >= GetLineCount())
        return;
    ForEachLinked(
        [&](ListWidget* list)
        {
            if (size_t(index) < list->lines.size())
                list->lines.erase(list->lines.begin() + index);
            if (size_t(index) < list->lineColors.size())
                list->lineColors.erase(list->lineColors.begin() + index);
            list->selectLine = AfterRemove(list->selectLine, index);
            list->hiliteLine = AfterRemove(list->hiliteLine, index);
            list->MarkDirty();
            if (list->scrollbar != nullptr)
                list->scrollbar->SetMaximum(list->GetLineCount());
        });
}

void ListWidget::RemoveAll()
{
    ForEachLinked(
        [](ListWidget* list)
        {
            list->lines.clear();
            list->lineColors.clear();
            list->hiliteLine = -1;
            list->selectLine = -1;
            list->MarkDirty();
            if (list->scrollbar != nullptr)
                list->scrollbar->SetMaximum(0);
        });
}

int ListWidget::GetPreferredWidth() const
{
    int widest = 0;
    if (font != nullptr)
        for (const std::string& line : lines)
            widest = std::max(widest, font->StringWidth(line));
    // Without a font, the result is just the 16-pixel margin.
    return widest + 16;
}

int ListWidget::LineHeight() const
{
    if (itemHeight != -1)
        return itemHeight;
    return font != nullptr ? font->GetHeight() : 0;
}

int ListWidget::GetPreferredHeight() const
{
    // With 20-pixel lines and 5 lines: 20 × 5 + 8 = 108.
    return LineHeight() * GetLineCount() + 2 * kInset;
}

void ListWidget::SetSelection(int index)
{
    ForEachLinked(
        [&](ListWidget* list)
        {
            // The index is not range-checked. An index outside the lines matches no row in Draw,
            // so no bar is shown.
            list->selectLine = index;
            list->MarkDirty();
        });
}

// [SECTION] Widget operations

void ListWidget::OnReordered()
{
    if (manager == nullptr)
        return;
    // The scroll bar is kept in front of this list.
    if (scrollbar != nullptr && manager->HasWidget(scrollbar))
        manager->PlaceAbove(scrollbar, this);
    // A loop of links would reorder for ever.
    if (nextList != nullptr && !inLinkedCall && manager->HasWidget(nextList))
    {
        inLinkedCall = true;
        manager->PlaceAbove(nextList, this);
        inLinkedCall = false;
    }
}

void ListWidget::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Widget::Resize(newX, newY, newWidth, newHeight);
    const int lineHeight = LineHeight();
    // The page size counts the whole lines that fit inside the inset. With height 108 and 20-pixel
    // lines, (108 − 8) / 20 = 5. If not even one line fits, it is 1.
    pageSize = (lineHeight > 0 && lineHeight + 2 * kInset < height) ? (height - 2 * kInset) / lineHeight : 1;
    if (scrollbar != nullptr)
        scrollbar->SetPageLength(pageSize);
}

void ListWidget::Draw(Graphics* g)
{
    g->SetColor(GetPaletteEntry(kBackgroundColor));
    g->FillRect(0, 0, width, height);

    const int lineHeight = LineHeight();
    const int count = GetLineCount();
    if (font != nullptr && lineHeight > 0 && count > 0)
    {
        // Centres the font in a taller item: an item height of 24 with a 16-pixel font gives an
        // offset of 4.
        const int textOffset = itemHeight != -1 ? (itemHeight - font->GetHeight()) / 2 : 0;
        const int first = std::max(0, TruncToInt(position));
        // One line past the page is included, so a line that is partly scrolled into view is drawn
        // too.
        const int last = std::min(first + TruncToInt(pageSize) + 1, count - 1);
        Graphics text(*g);
        text.ClipRect(kInset, kInset, width - 2 * kInset, height - 2 * kInset);
        text.SetFont(font);
        for (int i = first; i <= last; ++i)
        {
            const int ly = TruncToInt((i - position) * lineHeight) + kInset;
            if (i == selectLine)
            {
                Graphics bar(*g);
                // The bar spans the full width, but it is clipped to the inset at the top and
                // bottom.
                bar.ClipRect(0, kInset, width, height - 2 * kInset);
                bar.SetColor(GetPaletteEntry(kSelectionColor));
                bar.FillRect(0, ly, width, lineHeight);
            }
            const Color lineColor = size_t(i) < lineColors.size() ? lineColors[size_t(i)] : Color();
            // The highlight colour wins over the selected-text colour, which wins over the line's
            // own colour.
            if (i == hiliteLine)
                text.SetColor(GetPaletteEntry(kHiliteColor));
            else if (i == selectLine && colors.size() >= 6)
                text.SetColor(GetPaletteEntry(kSelectedTextColor));
            else
                text.SetColor(lineColor);

            const std::string& line = lines[size_t(i)];
            int lx = kInset;
            // Centred text at width 200 with a 60-pixel-wide line starts at x = 70.
            if (justify == kJustifyCentre)
                lx = (width - font->StringWidth(line)) / 2;
            else if (justify == kJustifyRight)
                lx = width - font->StringWidth(line) - kInset;
            text.DrawString(line, lx, ly + font->GetAscent() + textOffset);
        }
    }

    if (drawOutline)
    {
        g->SetColor(GetPaletteEntry(kOutlineColor));
        // Width − 1 and height − 1 keep the rectangle's right and bottom edges inside the widget.
        g->DrawRect(0, 0, width - 1, height - 1);
    }
}

void ListWidget::SetHilite(int line)
{
    // Returning early when the line is unchanged avoids marking every list dirty and setting the
    // cursor again on each move within a line.
    if (line == hiliteLine)
        return;
    ForEachLinked(
        [line](ListWidget* list)
        {
            list->hiliteLine = line;
            list->MarkDirty();
        });
    SetAppCursor(line != -1 ? CURSOR_HAND : CURSOR_POINTER);
}

void ListWidget::MouseMove(int /*mx*/, int my)
{
    const int lineHeight = LineHeight();
    int line = -1;
    if (lineHeight > 0)
    {
        line = TruncToInt(double(my - kInset) / lineHeight + position);
        if (line < 0 || line >= GetLineCount())
            line = -1;
    }
    SetHilite(line);
}

void ListWidget::MouseLeave()
{
    Widget::MouseLeave();
    ForEachLinked(
        [](ListWidget* list)
        {
            list->hiliteLine = -1;
            list->MarkDirty();
        });
    SetAppCursor(CURSOR_POINTER);
}

void ListWidget::MouseDown(int mx, int my, int code)
{
    Widget::MouseDown(mx, my, code);
    // The line reported is the one highlighted by the last MouseMove, not one worked out from mx
    // and my. The selection is left unchanged.
    if (hiliteLine != -1 && listener != nullptr)
        listener->OnListClicked(id, hiliteLine, code);
}

void ListWidget::MouseWheel(int delta)
{
    if (scrollbar == nullptr || delta == 0)
        return;
    // A negative delta pages back by one page, and a positive delta pages forward.
    scrollbar->WheelPage(delta < 0 ? ScrollbarWidget::kHeldBefore : ScrollbarWidget::kHeldAfter);
}

void ListWidget::OnScrolled(int scrollId, double value)
{
    // The value passes along nextList only, so lists before this one are not scrolled. In a loop,
    // the inLinkedCall flag stops the call when it comes back here.
    if (nextList != nullptr && !inLinkedCall)
    {
        inLinkedCall = true;
        nextList->OnScrolled(scrollId, value);
        inLinkedCall = false;
    }
    position = value;
    MarkDirty();
}

} // namespace Vexo
