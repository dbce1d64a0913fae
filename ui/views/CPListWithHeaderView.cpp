#include "ui/views/CPListWithHeaderView.h"

#include "foundation/CPFormattedStream.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "port/gui/SystemColors.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"
#include "ui/views/TextWrapping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int16_t kCellMargin = 4;
// How far past its room a printed line may reach into the cell's right margin, at its size, where
// the printer's letters are a little wider than the screen's the layout measured.
constexpr int16_t kPrintedLineOverflow = 4;
constexpr int16_t kCellRoomMargin = 10;
constexpr int16_t kCellRoomMinimum = 15;
constexpr int16_t kRowTextSize = 9;
// What a row needs beyond the text size for a line of text (the register's rows).
constexpr int16_t kRowTextExtra = 5;

constexpr uint8_t kCutMark[] = {3, '.', '.', '.'};
// What a text cut in its middle keeps of its beginning at least.
constexpr uint8_t kCutHeadLetters = 3;
// What it keeps at least of the end of what tells it apart.
constexpr uint8_t kCutTailLetters = 2;

struct TextStyle {
    int16_t fontId = 0, size = 0, style = 0;
    bool operator==(const TextStyle&) const = default;
};

TextStyle StyleOf(const CPGraphicEnv& env)
{
    return {env.fontId, env.textSize, env.textStyle};
}

// The width of each character alone, measured once a style: a text is never wider than the sum
// of its characters (each advance is rounded on its own, and pairs only come closer), so most
// texts of a long list need no measuring to know they are not among its widest.
class CharacterWidths {
public:
    int32_t Of(CPGraphicEnv& env, const TextStyle& style, std::string_view text)
    {
        const std::array<int16_t, 256>& widths = TableOf(env, style);
        int32_t sum = 0;
        for (const char c : text)
            sum += widths[uint8_t(c)];
        return sum;
    }

private:
    const std::array<int16_t, 256>& TableOf(CPGraphicEnv& env, const TextStyle& style)
    {
        if (mLast < mTables.size() && mTables[mLast].first == style)
            return mTables[mLast].second;
        for (mLast = 0; mLast < mTables.size(); ++mLast)
            if (mTables[mLast].first == style)
                return mTables[mLast].second;
        const TextStyle before = StyleOf(env);
        SetTextStyle(env, style.fontId, style.size, style.style, 0);
        std::array<int16_t, 256> widths{};
        for (int c = 1; c < 256; ++c) {
            const uint8_t one[2] = {1, uint8_t(c)};
            widths[size_t(c)] = StringWidth(env, one);
        }
        SetTextStyle(env, before.fontId, before.size, before.style, 0);
        mTables.emplace_back(style, widths);
        mLast = mTables.size() - 1;
        return mTables.back().second;
    }

    std::vector<std::pair<TextStyle, std::array<int16_t, 256>>> mTables;
    size_t mLast = 0;
};

// The texts of a list's printed columns that their width cannot show up to what tells them from
// the others, by column id, with the length of that part; kept by FitPrintColumns with the
// widths it gave, until ClearPrintColumns or the next fit.
struct ColumnCuts {
    // Sorted (reversed in a column cut from its start), with their parts' lengths.
    std::vector<std::string> texts;
    std::vector<uint8_t> lengths;
};
using CutParts = std::unordered_map<int16_t, ColumnCuts>;
struct PrintCuts {
    CPListHeaderView* header = nullptr;
    std::vector<std::pair<int16_t, int16_t>> widths;
    CutParts parts;
    // The characters' widths on the printing device, which size the cut forms tried.
    CharacterWidths characters;
};

std::unordered_map<const CPListWithHeaderView*, PrintCuts>& KeptPrintCuts()
{
    static std::unordered_map<const CPListWithHeaderView*, PrintCuts> kept;
    return kept;
}

// The cuts of the list's last fit, while its header prints with the widths of that fit.
PrintCuts* FindPrintCuts(CPListWithHeaderView* list)
{
    auto& kept = KeptPrintCuts();
    if (kept.empty())
        return nullptr;
    const auto found = kept.find(list);
    if (found == kept.end())
        return nullptr;
    CPListHeaderView* header = list->GetHeaderView();
    if (header != found->second.header || header->GetPrintWidths() != found->second.widths)
        return nullptr;
    return &found->second;
}

// A printed text of the column too long for `room` even cut after what tells it from the
// column's others: its beginning, the mark, that part's end and the mark (mirrored in a column
// cut from its start); false when the ordinary cut keeps that part.
bool CutInItsMiddle(CPListWithHeaderView* list, CPGraphicEnv& env, int16_t columnId, Str255& text,
                    int16_t room, bool fromStart)
{
    PrintCuts* cuts = FindPrintCuts(list);
    if (cuts == nullptr)
        return false;
    const auto column = cuts->parts.find(columnId);
    if (column == cuts->parts.end())
        return false;
    // Worked on from the end in a column cut from its start.
    std::string whole(text.View());
    if (fromStart)
        std::reverse(whole.begin(), whole.end());
    const std::vector<std::string>& texts = column->second.texts;
    const auto found = std::lower_bound(texts.begin(), texts.end(), whole);
    if (found == texts.end() || *found != whole)
        return false;
    const size_t end = column->second.lengths[size_t(found - texts.begin())];
    const bool marked = end < whole.size();
    const std::string mark(PStringView(kCutMark));
    auto shown = [&](std::string form) {
        if (fromStart)
            std::reverse(form.begin(), form.end());
        return Str255::FromBytes(form);
    };
    auto form = [&](size_t head, size_t tail) {
        return shown(whole.substr(0, head) + mark + whole.substr(end - tail, tail) + (marked ? mark : ""));
    };
    if (StringWidth(env, text.GetPtr()) <= room)
        return false;
    // The forms tried are sized by their characters (never narrower than drawn), and measured as
    // drawn only when that sum is too wide.
    CharacterWidths& characters = cuts->characters;
    const TextStyle style = StyleOf(env);
    auto fits = [&](const Str255& printed) {
        return characters.Of(env, style, printed.View()) <= room ||
               StringWidth(env, printed.GetPtr()) <= room;
    };
    // The part that tells it apart fits with its beginning: the ordinary cut keeps it.
    if (fits(shown(whole.substr(0, end) + (marked ? mark : ""))))
        return false;
    size_t head = std::min<size_t>(kCutHeadLetters, end - 1),
           tail = std::min<size_t>(kCutTailLetters, end - head);
    if (!fits(form(head, tail)))
        return false;
    // The part's end first: the more of it, the fewer other texts could read alike.
    while (head + tail < end && fits(form(head, tail + 1)))
        ++tail;
    while (head + tail < end && fits(form(head + 1, tail)))
        ++head;
    text = form(head, tail);
    return true;
}

} // namespace

int16_t CPListWithHeaderView::GetRowHeight()
{
    const int16_t own = CPListView::GetRowHeight();
    return IsPrinting() ? std::max(own, PrintedTextRowHeight()) : ScreenRowHeight(own);
}

int16_t CPListWithHeaderView::PrintedTextRowHeight()
{
    // Measured with the screen's fonts, as the preview records its pages: a page count made
    // before any printing device exists gives the rows that every page then prints.
    ScreenMeasuringEnv measuring;
    CPGraphicEnv& env = measuring.Env();
    BeginDraw();
    if (GetRowCount() >= 1)
        LoadCellRow(1);
    PrepareRowStyle(env, 1);
    EndDraw();
    SetTextStyle(env, env.fontId, std::max(env.textSize, GetCellTextSize()), env.textStyle, 0);
    return int16_t(GetFontAscent(env) + GetFontDescent(env) + kPrintRowRoom);
}

int16_t CPListWithHeaderView::ScreenRowHeight(int16_t own)
{
    const int16_t size = GetCellTextSize();
    return size > kRowTextSize ? std::max<int16_t>(own, int16_t(size + kRowTextExtra)) : own;
}

int16_t CPListWithHeaderView::GetCellTextSize()
{
    CPListHeaderView* header = GetHeaderView();
    return header != nullptr ? header->GetFontSize() : kRowTextSize;
}

bool CPListWithHeaderView::HasRowSymbolRoom()
{
    return CanReorderByDrag() && GetRowSymbol() != 0;
}

std::vector<CPListWithHeaderView::ColumnLayout> CPListWithHeaderView::VisibleColumns()
{
    std::vector<ColumnLayout> columns;
    ReadVisibleColumns(columns);
    return columns;
}

const std::vector<CPListWithHeaderView::ColumnLayout>&
CPListWithHeaderView::RowColumns(std::vector<ColumnLayout>& own)
{
    if (mDrawingRow)
        return mRowColumns;
    ReadVisibleColumns(own);
    return own;
}

void CPListWithHeaderView::ReadVisibleColumns(std::vector<ColumnLayout>& columns)
{
    columns.clear();
    CPListHeaderView* header = GetHeaderView();
    const int32_t count = header ? header->CountColumns() : 0;
    for (int32_t index = 1; index <= count; ++index) {
        ColumnLayout column;
        bool visible = false;
        header->GetColumnLayout(int16_t(index), column.id, visible, column.width, column.flags);
        if (visible)
            columns.push_back(column);
    }
}

template <typename Visit> void CPListWithHeaderView::ForEachCell(const Rect& rect, Visit visit)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    int32_t x = header->GetLeftMargin() + rect.left;
    bool first = true;
    std::vector<ColumnLayout> own;
    for (const ColumnLayout& column : RowColumns(own)) {
        visit(column.id, Rect{rect.top, int16_t(x), rect.bottom, int16_t(x + column.width)}, column.flags);
        x += first && HasRowSymbolRoom() ? column.width - kRowSymbolWidth : column.width;
        first = false;
    }
}

void CPListWithHeaderView::DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected)
{
    PrepareRowStyle(env, row);
    if (mFullRowSelection && selected)
        SetForeColor(env, 65535, 65535, 65535);
    // The row's cells and grid lines read the columns once.
    const bool outer = !mDrawingRow;
    if (outer) {
        ReadVisibleColumns(mRowColumns);
        mDrawingRow = true;
    }
    ForEachCell(rect, [&](int16_t id, const Rect& cell, uint16_t flags) {
        DrawCell(env, row, id, cell, flags, selected);
    });
    if (mGridLines && (!mFullRowSelection || !selected))
        DrawGridLines(env, {rect.top, int16_t(rect.left - 1), rect.bottom, int16_t(rect.right - 1)});
    if (outer)
        mDrawingRow = false;
    ResetGraphicEnv(env);
}

void CPListWithHeaderView::DrawSelection(CPGraphicEnv& env, int32_t row, const Rect& rect, bool)
{
    PrepareRowStyle(env, row);
    ForEachCell(rect, [&](int16_t id, const Rect& cell, uint16_t) { DrawCellSelection(env, row, id, cell); });
    ResetGraphicEnv(env);
}

void CPListWithHeaderView::PrepareRowStyle(CPGraphicEnv& env, int32_t)
{
    ResetGraphicEnv(env);
    SetTextStyle(env, kFontIdGeneva, kRowTextSize, 0, 0);
}

Str255& CPListWithHeaderView::GetCellText(int32_t, int16_t, Str255& text)
{
    text.InitEmpty();
    return text;
}

void CPListWithHeaderView::DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell,
                                    uint16_t flags, bool)
{
    Str255 text;
    GetCellText(row, columnId, text);
    const int16_t width = int16_t(cell.right - cell.left);
    const int16_t room = width > kCellRoomMinimum ? int16_t(width - kCellRoomMargin) : width;
    const int16_t size = env.textSize;
    const bool printing = IsPrinting();
    if (CPListHeaderView* header = printing ? GetHeaderView() : nullptr;
        header != nullptr && header->GetPrintTextSize() > 0 && size > header->GetPrintTextSize())
        SetTextStyle(env, env.fontId, header->GetPrintTextSize(), env.textStyle, env.textMode);
    // On paper the whole line stands above the row's line: a printed row may start two units
    // lower than its rectangle, and is as tall as its text and that room (kPrintRowRoom). A unit
    // more takes the printer's glyphs, placed from unrounded metrics, clear of the line. A row
    // of several lines starts its cells on its first.
    const uint8_t lines = printing ? PrintLinesOf(row) : uint8_t(1);
    const auto baseline = int16_t(cell.bottom - kCellMargin - (printing ? GetFontDescent(env) + 1 : 0) -
                                  (lines - 1) * mPrintLineHeight);
    auto draw = [&](int16_t v, ConstPStr shown) {
        switch (flags & kColumnAlignMask) {
        case kColumnAlignLeft:
            DrawString(env, int16_t(cell.left + kCellMargin), v, shown);
            break;
        case kColumnAlignRight:
            DrawStringRight(env, int16_t(cell.right - kCellMargin), v, shown);
            break;
        case kColumnAlignCentre:
            DrawStringCentered(env, cell.left, cell.right, v, shown);
            break;
        default:
            break;
        }
    };
    const bool figure = IsFigureText(text.GetPtr());
    if (printing && mPrintMeasure != nullptr && !figure && !mPrintRooms.empty() &&
        std::any_of(mPrintRooms.begin(), mPrintRooms.end(),
                    [columnId](const PrintRoom& column) { return column.id == columnId; })) {
        // The lines the print layout counted for the text, measured as it was: every door prints
        // the same lines, each whole and at its size (smaller only where this device's letters
        // are wider than the cell's margin takes).
        std::vector<std::string> wrapped = PrintedLinesOf(env, columnId, text, lines);
        if (wrapped.size() > lines) {
            for (size_t rest = lines; rest < wrapped.size(); ++rest)
                wrapped[lines - 1] += " " + wrapped[rest];
            wrapped.resize(lines);
        }
        for (size_t line = 0; line < wrapped.size(); ++line) {
            const Str255 shown = Str255::FromBytes(wrapped[line]);
            const int16_t before = env.textSize;
            if (StringWidth(env, shown.GetPtr()) > room + kPrintedLineOverflow)
                ShrinkTextToWidth(env, shown.GetPtr(), room);
            draw(int16_t(baseline + int32_t(line) * mPrintLineHeight), shown.GetPtr());
            if (env.textSize != before)
                SetTextStyle(env, env.fontId, before, env.textStyle, env.textMode);
        }
    } else {
        if (figure && StringWidth(env, text.GetPtr()) > room) {
            // On paper nobody can widen the column: the figure is printed whole, smaller.
            if (printing)
                ShrinkTextToWidth(env, text.GetPtr(), room);
            else
                MarkFigureTooWide(env, text.GetPtr(), room);
        } else if (printing && mPrintMeasure != nullptr) {
            // The print layout gave the column its whole texts (dates, known texts, names kept
            // whole): a device whose letters are wider prints them whole, smaller only past what
            // the cell's margin takes.
            if (StringWidth(env, text.GetPtr()) > room + kPrintedLineOverflow)
                ShrinkTextToWidth(env, text.GetPtr(), room);
        } else if (printing && (flags & kColumnTruncateMask) != kColumnTruncateStart) {
            // A text cut on paper shows its mark, and keeps what tells it from the column's others.
            if (!CutInItsMiddle(this, env, columnId, text, room, false))
                TruncateEndToWidth(env, text.GetPtr(), room, 0, true);
        } else if (!printing || !CutInItsMiddle(this, env, columnId, text, room, true)) {
            TruncateByColumnFlags(env, text.GetPtr(), room, flags);
        }
        draw(baseline, text.GetPtr());
    }
    if (env.textSize != size)
        SetTextStyle(env, env.fontId, size, env.textStyle, env.textMode);
}

void CPListWithHeaderView::DrawCellSelection(CPGraphicEnv& env, int32_t, int16_t, const Rect& cell)
{
    DrawSelectionFrame(env, cell);
}

void CPListWithHeaderView::DrawGridLines(CPGraphicEnv& env, const Rect& rect)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    const int32_t start = header->GetLeftMargin() + rect.left;
    int32_t x = HasRowSymbolRoom() ? start - kRowSymbolWidth : start;
    SetForeToSystemColor(env, port::gui::kColorButtonFace);
    const auto top = int16_t(IsPrinting() ? rect.top + 1 : rect.top);
    auto line = [&] {
        if (x <= start)
            return;
        ::MoveTo(env, int16_t(x), top);
        ::LineTo(env, int16_t(x), rect.bottom);
    };
    std::vector<ColumnLayout> own;
    for (const ColumnLayout& column : RowColumns(own)) {
        line();
        x += column.width;
    }
    line();
}

void CPListWithHeaderView::ClickRow(int32_t position, Point where, bool doubleClick, int32_t flags)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    const int16_t column = header->ColumnAt(where.h);
    const Point inCell{where.v, int16_t(where.h - header->ColumnLeft(column))};
    ClickCell(position, header->GetColumnId(column), inCell, doubleClick, flags);
    CPListView::ClickRow(position, inCell, doubleClick, flags);
}

void CPListWithHeaderView::RightClickRow(int32_t position, Point where)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    const int16_t column = header->ColumnAt(where.h);
    const Point inCell{where.v, int16_t(where.h - header->ColumnLeft(column))};
    RightClickCell(position, header->GetColumnId(column), inCell);
    CPListView::RightClickRow(position, inCell);
}

void CPListWithHeaderView::PrintRows(CPGraphicEnv& env, Rect pageRect, int16_t page)
{
    mPrintedRowsBottom = -1;
    if (IsPrinting() && !mPrintPageStarts.empty()) {
        // The pages this list cut by its rows' heights.
        const auto index = size_t(std::max<int16_t>(page, 1) - 1);
        if (index < mPrintPageStarts.size()) {
            const int32_t first = mPrintPageStarts[index];
            // The last page counted so far ends where the cutting stopped.
            const int32_t last = std::min(
                index + 1 < mPrintPageStarts.size() ? mPrintPageStarts[index + 1] - 1 : mCutNext - 1,
                GetRowCount());
            PrintRowsAtHeights(env, pageRect, first, last, GetRowHeight());
            mNextPrintRow = last + 1;
        }
    } else {
        CPListView::PrintRows(env, pageRect, page);
    }
    if (mGridLines && IsPrinting())
        DrawGridLines(env, PrintedRowsRect(pageRect));
}

void CPListWithHeaderView::PrintRowsAtHeights(CPGraphicEnv& env, const Rect& pageRect, int32_t first,
                                              int32_t last, int16_t base)
{
    ResetGraphicEnv(env);
    int32_t top = pageRect.top;
    for (int32_t row = first; row <= last; ++row) {
        const int16_t height = PrintedRowHeight(row, base);
        const Rect rect{int16_t(top), int16_t(pageRect.left + 1),
                        int16_t(std::min<int32_t>(top + height, INT16_MAX)), int16_t(pageRect.right + 1)};
        DrawRowBackground(env, row, rect, false);
        DrawRow(env, row, rect, false);
        if (HasSeparatorLines())
            DrawSeparator(env, rect, rect.right);
        top += height;
    }
    mPrintedRowsBottom = top;
    ResetGraphicEnv(env);
}

Rect CPListWithHeaderView::PrintedRowsRect(const Rect& pageRect)
{
    Rect rect = pageRect;
    const int16_t height = GetRowHeight();
    if (!mPrintLines.empty() && mPrintedRowsBottom >= pageRect.top && height >= 1) {
        // The rows printed and as many empty rows of one line as the band still holds.
        const int32_t left = std::max<int32_t>(pageRect.bottom - mPrintedRowsBottom, 0);
        rect.bottom =
            int16_t(std::min<int32_t>(pageRect.bottom, mPrintedRowsBottom + left / height * height));
        return rect;
    }
    const int16_t rows = RowsPerPage(pageRect.top, pageRect.bottom);
    if (rows >= 1)
        rect.bottom = int16_t(std::min<int32_t>(pageRect.bottom, pageRect.top + rows * height));
    return rect;
}

uint8_t CPListWithHeaderView::PrintLinesOf(int32_t row) const
{
    const int64_t at = int64_t(row) - mPrintLinesFirst;
    return at >= 0 && at < int64_t(mPrintLines.size()) ? mPrintLines[size_t(at)] : uint8_t(1);
}

int16_t CPListWithHeaderView::PrintedRowHeight(int32_t row, int16_t base)
{
    MeasurePrintLinesTo(row);
    return int16_t(std::min<int32_t>(base + (PrintLinesOf(row) - 1) * mPrintLineHeight, INT16_MAX));
}

int32_t CPListWithHeaderView::LastRowFitting(int32_t first, int32_t last, int32_t room, int16_t base)
{
    int32_t used = 0, row = first;
    for (; row <= last; ++row) {
        const int16_t height = PrintedRowHeight(row, base);
        if (row > first && used + height > room)
            break;
        used += height;
    }
    return std::max(first, row - 1);
}

void CPListWithHeaderView::ClearPrintLines()
{
    mPrintLines.clear();
    mPrintLinesFirst = 1;
    mPrintLinesMeasured = 0;
    mPrintLineHeight = 0;
    mPrintPageStarts.clear();
    mPrintedRowsBottom = -1;
    mPrintRooms.clear();
    mPrintMeasure.reset();
}

void CPListWithHeaderView::MeasurePrintLines(int16_t pageWidth, int32_t firstRow, int32_t lastRow)
{
    StartPrintLines(pageWidth, firstRow, lastRow);
    MeasurePrintLinesTo(lastRow);
}

void CPListWithHeaderView::StartPrintLines(int16_t pageWidth, int32_t firstRow, int32_t lastRow)
{
    ClearPrintLines();
    CPListHeaderView* header = GetHeaderView();
    if (header == nullptr || lastRow < firstRow)
        return;
    // Measured with the screen's fonts, as the rows' printed height is (PrintedTextRowHeight).
    mPrintMeasure = std::make_shared<ScreenMeasuringEnv>();
    CPGraphicEnv& env = mPrintMeasure->Env();
    ClearPrintColumns();
    FitPrintColumns(env, pageWidth, firstRow, lastRow, true);
    // Each column that may wrap with its cells' room, and a little less for counting the lines
    // of a text wider than that room: the printer's letters may be a little wider than the
    // screen's. Dates, months and fixed labels (never cut) do not wrap.
    for (const auto& [id, width] : header->GetPrintWidths())
        if (const int16_t room = int16_t(width > kCellRoomMinimum ? width - kCellRoomMargin : width);
            room > 0 && !header->KeepsColumnWhole(id) && header->ColumnTextsWidth(env, id) <= 0)
            mPrintRooms.push_back({id, room, int16_t(room - std::max(2, room / 20))});
    mPrintLines.assign(size_t(lastRow - firstRow + 1), 1);
    mPrintLinesFirst = firstRow;
    mPrintLinesMeasured = firstRow - 1;
    // A further line of a row is as high as the rows' text at its printed size, whichever row
    // is measured first.
    BeginDraw();
    PrepareRowStyle(env, firstRow);
    if (const int16_t printSize = header->GetPrintTextSize(); printSize > 0 && env.textSize > printSize)
        SetTextStyle(env, env.fontId, printSize, env.textStyle, 0);
    mPrintLineHeight = int16_t(GetFontAscent(env) + GetFontDescent(env) + 1);
    ResetGraphicEnv(env);
    EndDraw();
}

void CPListWithHeaderView::MeasurePrintLinesTo(int32_t last)
{
    CPListHeaderView* header = GetHeaderView();
    last = std::min<int32_t>(last, mPrintLinesFirst + int32_t(mPrintLines.size()) - 1);
    if (mPrintMeasure == nullptr || header == nullptr || last <= mPrintLinesMeasured)
        return;
    CPGraphicEnv& env = mPrintMeasure->Env();
    const int16_t printSize = header->GetPrintTextSize();
    BeginDraw();
    for (int32_t row = mPrintLinesMeasured + 1; row <= last; ++row) {
        if (!LoadCellRow(row))
            continue;
        PrepareRowStyle(env, row);
        if (printSize > 0 && env.textSize > printSize)
            SetTextStyle(env, env.fontId, printSize, env.textStyle, 0);
        size_t lines = 1;
        for (const PrintRoom& column : mPrintRooms) {
            Str255 text;
            GetPrintCellText(row, column.id, text);
            if (text.GetLength() == 0 || IsFigureText(text.GetPtr()) ||
                StringWidth(env, text.GetPtr()) <= column.room)
                continue;
            lines = std::max(lines, WrapTextAtWords(env, text.View(), column.lines, column.room).size());
        }
        mPrintLines[size_t(row - mPrintLinesFirst)] = uint8_t(std::min<size_t>(lines, UINT8_MAX));
    }
    mPrintLinesMeasured = last;
    ResetGraphicEnv(env);
    EndDraw();
}

std::vector<std::string> CPListWithHeaderView::PrintedLinesOf(const CPGraphicEnv& env, int16_t columnId,
                                                              const Str255& text, uint8_t lines)
{
    const auto column = std::find_if(mPrintRooms.begin(), mPrintRooms.end(),
                                     [columnId](const PrintRoom& room) { return room.id == columnId; });
    if (mPrintMeasure == nullptr || column == mPrintRooms.end() || lines <= 1)
        return {std::string(text.View())};
    CPGraphicEnv& measure = mPrintMeasure->Env();
    SetTextStyle(measure, env.fontId, env.textSize, env.textStyle, 0);
    if (StringWidth(measure, text.GetPtr()) <= column->room)
        return {std::string(text.View())};
    return WrapTextAtWords(measure, text.View(), column->lines, column->room);
}

void CPListWithHeaderView::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header) {
        DrawListPage(job, page, env, pageRect);
        return;
    }
    EnsurePrintColumns(env, int16_t(pageRect.right - pageRect.left), 1, GetRowCount());
    header->BeginPrint(job, page);
    try {
        const CPListHeaderPageFit fit(*header, int16_t(pageRect.right - pageRect.left));
        DrawListPage(job, page, env, pageRect);
    } catch (...) {
        header->EndPrint(job);
        throw;
    }
    header->EndPrint(job);
}

void CPListWithHeaderView::DrawListPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    CPListView::DrawPrintPage(job, page, env, pageRect);
    if (IsPrinting()) {
        ResetGraphicEnv(env);
        FrameRect(env, PrintedRowsRect(pageRect));
    }
}

void CPListWithHeaderView::MoveBy(int16_t dh, int16_t dv, bool redraw)
{
    CPListView::MoveBy(dh, dv, redraw);
    if (CPListHeaderView* header = GetHeaderView())
        header->MoveBy(dh, dv, redraw);
}

void CPListWithHeaderView::SetGridLines(bool on)
{
    if (on == mGridLines)
        return;
    mGridLines = on;
    RefreshNow();
}

void CPListWithHeaderView::WriteRowText(int32_t row, CPFormattedStream& stream)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    const std::vector<ColumnLayout> columns = VisibleColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        Str255 text;
        GetCellText(row, columns[i].id, text);
        stream.WriteField(text.GetPtr(), i + 1 == columns.size());
    }
}

void CPListWithHeaderView::WriteRows(const std::vector<int32_t>& rows, CPFormattedStream& stream)
{
    for (int32_t row : rows)
        WriteRowText(row, stream);
}

void CPListWithHeaderView::WriteSelectedRows(CPFormattedStream& stream)
{
    std::vector<int32_t> selection;
    CollectSelection(selection);
    for (int32_t position : selection)
        WriteRowText(position + 1, stream);
}

namespace {

constexpr int16_t kSmallestPrintSize = 4;
// The widest texts of a column kept to measure it again at smaller sizes.
constexpr size_t kKeptTexts = 3;
// What a cut free text keeps at least: a few letters and the mark.
constexpr uint8_t kFewLetters[] = {8, 'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
// What a text cut in its middle keeps at least: a few letters of its beginning and of the end
// of what tells it apart, each followed by the mark.
constexpr uint8_t kMiddleCutLetters[] = {11, 'A', 'b', 'c', '.', '.', '.', 'd', 'e', '.', '.', '.'};

// A part that tells texts apart needs no room below this many characters: a few letters are
// kept in any case.
constexpr size_t kFewDistinguishingCharacters = 3;

// A cell text with the style it is printed in; `marked` when it prints followed by the cut mark.
struct StyledText {
    Str255 text;
    int16_t fontId = 0, size = 0, style = 0;
    int32_t width = 0;
    bool marked = false;
};

// One printed column: what its texts need and what it can give way to.
struct PrintColumn {
    int16_t id = 0;
    bool stretching = false;
    // Figures, dates, known texts and columns the header keeps whole are never cut; free texts
    // are cut with a mark down to a few letters; an empty column may be left off the page.
    enum class Kind { kEmpty, kFree, kWhole } kind = Kind::kEmpty;
    bool onlyFigures = true;
    // Dates, months and fixed labels: the header knows their widest text.
    bool knownTexts = false;
    // Cut from its start, a text keeps its end.
    bool fromStart = false;
    std::vector<StyledText> widest;
    // Every text of the column once (sorted, reversed when cut from its start) with its style,
    // the length of the part of it that tells it from the others, and the widest of these parts.
    std::vector<std::pair<std::string, TextStyle>> texts;
    size_t sortedTexts = 0;
    std::vector<uint8_t> partLengths;
    std::vector<StyledText> distinguishing;
    // The widest word of the free texts, which a text wrapped at its words keeps on one line.
    StyledText widestWord;
    Str255 title;
    int32_t reference = 1;
    // A free text keeps its need while the page has room, else at least what tells it from the
    // others by its beginning (`floor`), else a few letters and a cut in its middle (`least`);
    // first it keeps its widest word and that part (`words`), so a wrapped text breaks no word,
    // and before that, in a layout whose texts wrap, the text most of its rows show whole
    // (`common`: the "Détail"'s account beside the labels).
    int32_t need = 0, common = 0, words = 0, floor = 0, least = 0, distinguishingWidth = 0, width = 0,
            titleWidth = 0;
    // The width of that most common text at the rows' size, 0 when no text is on half the rows;
    // whether every row with a text shows it (the column's one text).
    int32_t commonText = 0;
    bool commonOnEveryRow = false;
    bool dropped = false;
};

// The title a header cell shows: its part between "[" and "]", else its part before "(".
Str255 ShownPrintTitle(ConstPStr title)
{
    std::string text(PStringView(title));
    const size_t open = text.find('['), close = text.find(']');
    if (open != std::string::npos && close != std::string::npos && close > open)
        text = text.substr(open + 1, close - open - 1);
    else if (const size_t bracket = text.find('('); bracket != std::string::npos)
        text.resize(bracket);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return Str255::FromBytes(text);
}

void KeepWidest(std::vector<StyledText>& widest, const StyledText& styled)
{
    const Str255& text = styled.text;
    if (widest.size() == kKeptTexts && styled.width <= widest.back().width)
        return;
    for (const StyledText& kept : widest)
        if (kept.width == styled.width && kept.text == text)
            return;
    if (widest.size() == kKeptTexts)
        widest.pop_back();
    const auto at = std::find_if(widest.begin(), widest.end(),
                                 [&](const StyledText& kept) { return kept.width < styled.width; });
    widest.insert(at, styled);
}

// Sorts the column's texts and drops the ones met before: a long list keeps each text once.
void SortTexts(PrintColumn& column)
{
    auto& texts = column.texts;
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    texts.erase(std::unique(texts.begin(), texts.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                texts.end());
    column.sortedTexts = texts.size();
}

void AddText(PrintColumn& column, std::string_view text, const TextStyle& style)
{
    auto& texts = column.texts;
    if (!texts.empty() && texts.back().first == text)
        return;
    texts.emplace_back(std::string(text), style);
    if (texts.size() >= 2 * column.sortedTexts + 4096)
        SortTexts(column);
}

// The part of each text of a free column that tells it from every other text of the column:
// its characters up to the first one no other text shares at that place (from the end when the
// column is cut from its start), with the cut mark; the whole text when another one begins
// with it. Texts in order, each shares most with its neighbours. Parts are sized by their
// characters' widths; the widest are measured again at each size tried.
void KeepDistinguishingParts(PrintColumn& column, CPGraphicEnv& env, CharacterWidths& characters)
{
    auto& texts = column.texts;
    if (column.fromStart)
        for (auto& [text, style] : texts)
            std::reverse(text.begin(), text.end());
    SortTexts(column);
    auto shared = [](const std::string& a, const std::string& b) {
        return size_t(std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
                      a.begin());
    };
    column.partLengths.assign(texts.size(), 0);
    std::vector<StyledText>& widest = column.distinguishing;
    for (size_t n = 0; n < texts.size(); ++n) {
        const std::string& text = texts[n].first;
        size_t length = 0;
        if (n > 0)
            length = shared(texts[n - 1].first, text);
        if (n + 1 < texts.size())
            length = std::max(length, shared(text, texts[n + 1].first));
        ++length;
        // A part that ends on a space goes on to the next letter, the one that reads.
        while (length < text.size() && text[length - 1] == ' ')
            ++length;
        const size_t kept = std::min(length, text.size());
        column.partLengths[n] = uint8_t(kept);
        if (kept <= kFewDistinguishingCharacters)
            continue;
        const TextStyle& style = texts[n].second;
        const int32_t width = characters.Of(env, style, std::string_view(text).substr(0, kept));
        if (widest.size() == kKeptTexts && width <= widest.back().width)
            continue;
        StyledText part;
        part.marked = kept < text.size() && !column.fromStart;
        std::string shown = text.substr(0, kept);
        if (column.fromStart)
            std::reverse(shown.begin(), shown.end());
        part.text = Str255::FromBytes(shown);
        part.fontId = style.fontId;
        part.size = style.size;
        part.style = style.style;
        part.width = width;
        KeepWidest(widest, part);
    }
}

// Sums of the columns still on the page.
int32_t SumOf(const std::vector<PrintColumn>& columns, int32_t PrintColumn::*field)
{
    int32_t total = 0;
    for (const PrintColumn& column : columns)
        if (!column.dropped)
            total += column.*field;
    return total;
}

// Free columns cut to a common width, the widest first: each keeps its need up to that width
// and never less than `floor` (what tells its texts apart, or a few letters); `budget` is what
// the other columns leave them.
void CutWidestFirst(std::vector<PrintColumn>& columns, int32_t budget, int32_t PrintColumn::*floor)
{
    auto widthAt = [&](const PrintColumn& column, int32_t level) {
        return std::min(column.need, std::max(column.*floor, level));
    };
    auto sumAt = [&](int32_t level) {
        int64_t sum = 0;
        for (const PrintColumn& column : columns)
            if (column.kind == PrintColumn::Kind::kFree)
                sum += widthAt(column, level);
        return sum;
    };
    int32_t low = 0, high = 0;
    for (const PrintColumn& column : columns)
        if (column.kind == PrintColumn::Kind::kFree)
            high = std::max(high, column.need);
    while (low < high) {
        const int32_t middle = low + (high - low + 1) / 2;
        if (sumAt(middle) <= budget)
            low = middle;
        else
            high = middle - 1;
    }
    auto left = int32_t(budget - sumAt(low));
    for (PrintColumn& column : columns) {
        if (column.kind != PrintColumn::Kind::kFree)
            continue;
        column.width = widthAt(column, low);
        // The pixels the common width leaves go to the columns cut at it.
        if (left > 0 && column.width == low && column.width < column.need) {
            ++column.width;
            --left;
        }
    }
}

// The widths of the free texts of every row, by column (0 for none), each distinct set once with
// the rows that have it: what the printed lines of a fit are counted from.
struct RowTextWidths {
    size_t columns = 0;
    int16_t size = 0; // the size the widths were measured at
    std::map<std::vector<int32_t>, int32_t> rows;
    // What the lines are estimated over: the distinct sets, or a few thousand of them evenly
    // taken, each counting for the rows of the sets it stands for (a fit's estimate costs the
    // same for a list of any length).
    std::vector<std::pair<std::vector<int32_t>, int32_t>> sample;

    // The width most of the rows with a text in `column` have, when at least half of them (and
    // two) have it; else 0. Texts of one width print alike, so it stands for the most common text.
    int32_t CommonWidth(size_t column, bool* onEveryRow = nullptr) const
    {
        std::map<int32_t, int32_t> counts;
        int32_t rowsWithText = 0;
        for (const auto& [widths, count] : rows)
            if (widths[column] > 0) {
                counts[widths[column]] += count;
                rowsWithText += count;
            }
        int32_t width = 0, most = 0;
        for (const auto& [candidate, count] : counts)
            if (count > most) {
                most = count;
                width = candidate;
            }
        if (onEveryRow != nullptr)
            *onEveryRow = most >= 2 && most == rowsWithText;
        return most >= 2 && 2 * most >= rowsWithText ? width : 0;
    }

    void TakeSample()
    {
        constexpr size_t kSampled = 2000;
        const size_t every = std::max<size_t>(1, (rows.size() + kSampled - 1) / kSampled);
        size_t n = 0;
        for (const auto& [widths, count] : rows) {
            if (n++ % every == 0)
                sample.emplace_back(widths, 0);
            sample.back().second += count;
        }
        rows.clear();
    }
};

// The lines a text `width` wide takes in a cell of that width, wrapped at its words: one when it
// fits the cell's room, else its width over the room its lines are counted in, less what a line
// loses on average for ending at a word.
int32_t EstimatedLines(int32_t width, int32_t cellWidth)
{
    const int32_t room = cellWidth > kCellRoomMinimum ? cellWidth - kCellRoomMargin : cellWidth;
    if (width <= room)
        return 1;
    const int32_t line = std::max<int32_t>((room - std::max<int32_t>(2, room / 20)) * 7 / 8, 1);
    return (width + line - 1) / line;
}

// The printed lines of all rows with the free columns at their widths (widths scaled from the
// size they were measured at to `size`), then the lines of all their cells: a move that shortens
// cells beside a longer one leads to one that shortens rows.
std::pair<int64_t, int64_t> EstimatedRowLines(const std::vector<PrintColumn>& columns,
                                              const RowTextWidths& texts, int16_t size)
{
    int64_t rows = 0, cells = 0;
    for (const auto& [widths, count] : texts.sample) {
        int32_t lines = 1;
        for (size_t c = 0; c < texts.columns; ++c)
            if (widths[c] > 0 && columns[c].kind == PrintColumn::Kind::kFree && !columns[c].dropped) {
                const int32_t cell = EstimatedLines(
                    int32_t(int64_t(widths[c]) * size / std::max<int16_t>(texts.size, 1)), columns[c].width);
                lines = std::max(lines, cell);
                cells += int64_t(cell) * count;
            }
        rows += int64_t(lines) * count;
    }
    return {rows, cells};
}

// The free columns' widths moved, from the common width CutWidestFirst gives, to where the texts
// need them: room goes from one free column to another while that prints fewer lines (a column
// of one short text on every row keeps it whole rather than wrapping it beside a long label).
void SpreadForFewestLines(std::vector<PrintColumn>& columns, int32_t PrintColumn::*floor,
                          const RowTextWidths& texts, int16_t size)
{
    std::vector<size_t> free;
    for (size_t c = 0; c < columns.size() && c < texts.columns; ++c)
        if (columns[c].kind == PrintColumn::Kind::kFree && !columns[c].dropped)
            free.push_back(c);
    if (free.size() < 2)
        return;
    std::pair<int64_t, int64_t> best = EstimatedRowLines(columns, texts, size);
    // Every row on one line already: nothing to give.
    int64_t rows = 0;
    for (const auto& entry : texts.sample)
        rows += entry.second;
    if (best.first <= rows)
        return;
    for (bool better = true; better;) {
        better = false;
        size_t bestFrom = 0, bestTo = 0;
        int32_t bestMove = 0;
        for (const size_t from : free)
            for (const size_t to : free) {
                if (from == to)
                    continue;
                const int32_t give = columns[from].width - columns[from].*floor;
                const int32_t take = columns[to].need - columns[to].width;
                const int32_t most = std::min(give, take);
                // Moves of every scale, and the one that makes the wider column whole.
                std::vector<int32_t> moves{most};
                for (int32_t move = 4; move < most; move *= 2)
                    moves.push_back(move);
                for (const int32_t move : moves) {
                    if (move <= 0)
                        continue;
                    columns[from].width -= move;
                    columns[to].width += move;
                    const std::pair<int64_t, int64_t> lines = EstimatedRowLines(columns, texts, size);
                    columns[from].width += move;
                    columns[to].width -= move;
                    if (lines < best) {
                        best = lines;
                        bestFrom = from;
                        bestTo = to;
                        bestMove = move;
                    }
                }
            }
        if (bestMove > 0) {
            columns[bestFrom].width -= bestMove;
            columns[bestTo].width += bestMove;
            better = true;
        }
    }
}

// Widths of the columns within `available` with their needs as measured: empty columns left
// off from the right while the needs are too wide, then free texts cut the widest first down
// to `floor`; false when that is not enough.
bool FitPrintColumnsToWidth(std::vector<PrintColumn>& columns, int32_t available, int32_t PrintColumn::*floor,
                            const RowTextWidths* texts, int16_t size)
{
    int32_t total = 0, cuttable = 0;
    for (PrintColumn& column : columns) {
        column.dropped = false;
        column.width = column.need;
        total += column.need;
        if (column.kind == PrintColumn::Kind::kFree)
            cuttable += column.need - column.*floor;
    }
    // A column empty on every row leaves the page before any text is cut.
    for (auto column = columns.rbegin(); column != columns.rend() && total > available; ++column)
        if (column->kind == PrintColumn::Kind::kEmpty) {
            column->dropped = true;
            total -= column->need;
        }
    if (total - cuttable > available)
        return false;
    if (total > available) {
        int32_t others = 0;
        for (const PrintColumn& column : columns)
            if (!column.dropped && column.kind != PrintColumn::Kind::kFree)
                others += column.need;
        CutWidestFirst(columns, available - others, floor);
        if (texts != nullptr)
            SpreadForFewestLines(columns, floor, *texts, size);
        return true;
    }
    // What is left goes to the stretching columns (the label), as on screen.
    int32_t references = 0;
    PrintColumn* last = nullptr;
    for (PrintColumn& column : columns)
        if (!column.dropped && column.stretching) {
            references += column.reference;
            last = &column;
        }
    if (last == nullptr)
        return true;
    const int32_t left = available - total;
    int32_t given = 0;
    for (PrintColumn& column : columns)
        if (!column.dropped && column.stretching && &column != last) {
            const auto share = int32_t(int64_t(left) * column.reference / references);
            column.width += share;
            given += share;
        }
    last->width += left - given;
    return true;
}

// Each text of the free column whose part that tells it apart is longer than a few letters,
// with that part's length and the style it prints in at `size`.
template <typename Visit> void ForEachTellingPart(const PrintColumn& column, int16_t size, Visit visit)
{
    for (size_t n = 0; n < column.texts.size(); ++n) {
        const auto& [text, style] = column.texts[n];
        const size_t length = column.partLengths[n];
        if (length > kFewDistinguishingCharacters)
            visit(n, std::string_view(text), length,
                  TextStyle{style.fontId, std::min(style.size, size), style.style});
    }
}

// The width of a text's part that tells it apart, with the mark when the text goes on.
int32_t MarkedPartWidth(CPGraphicEnv& env, CharacterWidths& characters, const TextStyle& printed,
                        std::string_view text, size_t length)
{
    return characters.Of(env, printed, text.substr(0, length)) +
           (length < text.size() ? characters.Of(env, printed, PStringView(kCutMark)) : 0);
}

// The narrowest room in which every text of the free column still shows what tells it from the
// others: the part that does with its beginning, or the shortest form cut in its middle (a few
// letters of its beginning and of that part's end), whichever is narrower, as cells cut them.
int32_t LeastToTellApart(CPGraphicEnv& env, const PrintColumn& column, CharacterWidths& characters,
                         int16_t size)
{
    const std::string_view mark(PStringView(kCutMark));
    int32_t least = 0;
    ForEachTellingPart(
        column, size, [&](size_t, std::string_view text, size_t end, const TextStyle& printed) {
            const size_t head = std::min<size_t>(kCutHeadLetters, end - 1),
                         tail = std::min<size_t>(kCutTailLetters, end - head);
            const int32_t cut = characters.Of(env, printed, text.substr(0, head)) +
                                characters.Of(env, printed, mark) +
                                characters.Of(env, printed, text.substr(end - tail, tail)) +
                                (end < text.size() ? characters.Of(env, printed, mark) : 0);
            least = std::max(least, std::min(cut, MarkedPartWidth(env, characters, printed, text, end)));
        });
    return least;
}

// The width a cell needs for the column's widest texts, each at its own size up to `size`.
int32_t WidestContent(CPGraphicEnv& env, const PrintColumn& column, int16_t size)
{
    int32_t content = 0;
    for (const StyledText& kept : column.widest) {
        SetTextStyle(env, kept.fontId, std::min(kept.size, size), kept.style, 0);
        content = std::max<int32_t>(content, StringWidth(env, kept.text.GetPtr()) + kCellRoomMargin + 1);
    }
    return content;
}

// Whether the columns fit `available` with their needs, else with free texts cut down to what
// tells them apart by their beginnings, else down to a few letters and a cut in their middle.
bool FitPrintColumnsSomeWay(std::vector<PrintColumn>& columns, int32_t available, const RowTextWidths* texts,
                            int16_t size)
{
    if (FitPrintColumnsToWidth(columns, available, &PrintColumn::need, texts, size))
        return true;
    if (FitPrintColumnsToWidth(columns, available, &PrintColumn::common, texts, size)) {
        // A text most rows show kept whole is worth no printed page: where cutting it to words
        // gives the rows clearly fewer lines (a long mode on most rows beside the categories' paths), that
        // wins. A column's one text stays whole.
        if (texts != nullptr) {
            std::vector<PrintColumn> toWords = columns;
            for (PrintColumn& column : toWords)
                if (column.commonOnEveryRow)
                    column.words = column.common;
            // Fewer by a page in fifty, past what the estimate's sample may err by.
            if (FitPrintColumnsToWidth(toWords, available, &PrintColumn::words, texts, size) &&
                EstimatedRowLines(toWords, *texts, size).first * 50 <
                    EstimatedRowLines(columns, *texts, size).first * 49)
                columns = std::move(toWords);
        }
        return true;
    }
    return FitPrintColumnsToWidth(columns, available, &PrintColumn::words, texts, size) ||
           FitPrintColumnsToWidth(columns, available, &PrintColumn::floor, texts, size) ||
           FitPrintColumnsToWidth(columns, available, &PrintColumn::least, texts, size);
}

// The columns of figures alone measured with their figures at `size` (their titles as they
// are); false when there is none.
bool SqueezeFigureColumns(CPGraphicEnv& env, std::vector<PrintColumn>& columns, int16_t size)
{
    bool any = false;
    for (PrintColumn& column : columns) {
        if (column.kind != PrintColumn::Kind::kWhole || !column.onlyFigures || column.knownTexts ||
            column.widest.empty())
            continue;
        const int32_t squeezed = std::max(WidestContent(env, column, size), column.titleWidth);
        if (squeezed < column.need) {
            column.need = column.common = column.words = column.floor = column.least = squeezed;
            any = true;
        }
    }
    return any;
}

// The room a cell of that width gives its text.
int16_t CellTextRoom(int32_t width)
{
    return int16_t(width > kCellRoomMinimum ? width - kCellRoomMargin : width);
}

// The texts of the free columns cut narrower than what tells their texts apart by their
// beginnings: each prints its beginning and that part's end, cut in its middle.
CutParts KeepMiddleCuts(CPGraphicEnv& env, std::vector<PrintColumn>& columns, CharacterWidths& characters,
                        int16_t size)
{
    CutParts cuts;
    for (PrintColumn& column : columns) {
        if (column.kind != PrintColumn::Kind::kFree || column.dropped ||
            column.width >= column.distinguishingWidth) {
            column.texts.clear();
            continue;
        }
        const int16_t room = CellTextRoom(column.width);
        ForEachTellingPart(column, size,
                           [&](size_t n, std::string_view text, size_t length, const TextStyle& printed) {
                               if (MarkedPartWidth(env, characters, printed, text, length) <= room)
                                   return;
                               ColumnCuts& kept = cuts[column.id];
                               kept.texts.push_back(std::move(column.texts[n].first));
                               kept.lengths.push_back(uint8_t(length));
                           });
        column.texts.clear();
    }
    return cuts;
}

} // namespace

void CPListWithHeaderView::FitPrintColumns(CPGraphicEnv& env, int16_t pageWidth, int32_t firstRow,
                                           int32_t lastRow, bool lines)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
    KeptPrintCuts().erase(this);
    std::vector<PrintColumn> columns;
    const CPListHeaderColumns& items = header->GetColumns();
    for (uint32_t index = 1; index <= items.GetCount(); ++index) {
        const CPListHeaderItem item = items.GetItem(index);
        if (!item.visible)
            continue;
        PrintColumn column;
        column.id = item.id;
        column.stretching = (item.flags & kColumnSizingMask) == kColumnStretching;
        column.reference = std::max<int32_t>(item.refWidth, 1);
        column.title = ShownPrintTitle(item.title);
        column.fromStart = (item.flags & kColumnTruncateMask) == kColumnTruncateStart;
        columns.push_back(column);
    }
    CharacterWidths characters;
    // One walk of the rows keeps each column's widest texts in their own styles, as the rows
    // are drawn (the list takes its font and size when a drawing begins). A text narrower than
    // a column's widest by the sum of its characters needs no measuring.
    BeginDraw();
    PrepareRowStyle(env, firstRow);
    const int16_t rowFont = env.fontId, rowSize = env.textSize, rowStyle = env.textStyle;
    int16_t largest = rowSize;
    // For a layout whose texts wrap: each row's free texts' widths, to give the room where the
    // lines need it.
    RowTextWidths rowTexts;
    rowTexts.columns = columns.size();
    rowTexts.size = rowSize;
    std::vector<int32_t> rowWidths(columns.size(), 0);
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        if (!LoadCellRow(row))
            continue;
        PrepareRowStyle(env, row);
        largest = std::max(largest, env.textSize);
        const TextStyle style = StyleOf(env);
        std::fill(rowWidths.begin(), rowWidths.end(), 0);
        for (size_t index = 0; index < columns.size(); ++index) {
            PrintColumn& column = columns[index];
            Str255 text;
            GetPrintCellText(row, column.id, text);
            if (text.GetLength() == 0)
                continue;
            column.kind = PrintColumn::Kind::kFree;
            const bool figure = IsFigureText(text.GetPtr());
            column.onlyFigures = column.onlyFigures && figure;
            if (column.widest.size() < kKeptTexts ||
                characters.Of(env, style, text.View()) >= column.widest.back().width)
                KeepWidest(column.widest,
                           {text, env.fontId, env.textSize, env.textStyle, StringWidth(env, text.GetPtr())});
            // Figures are never cut: only other texts are told apart.
            if (!figure) {
                if (lines)
                    rowWidths[index] =
                        characters.Of(env, style, text.View()) * rowSize / std::max<int16_t>(env.textSize, 1);
                AddText(column, text.View(), style);
                ForEachWord(text.View(), [&](std::string_view word, bool) {
                    if (characters.Of(env, style, word) > column.widestWord.width)
                        column.widestWord = {Str255::FromBytes(word), style.fontId, style.size, style.style,
                                             characters.Of(env, style, word)};
                });
            }
        }
        if (lines && std::any_of(rowWidths.begin(), rowWidths.end(), [](int32_t width) { return width > 0; }))
            ++rowTexts.rows[rowWidths];
    }
    if (lines)
        for (size_t index = 0; index < columns.size(); ++index)
            columns[index].commonText = rowTexts.CommonWidth(index, &columns[index].commonOnEveryRow);
    rowTexts.TakeSample();
    for (PrintColumn& column : columns) {
        if (column.kind == PrintColumn::Kind::kFree &&
            (column.onlyFigures || header->KeepsColumnWhole(column.id)))
            column.kind = PrintColumn::Kind::kWhole;
        if (column.kind == PrintColumn::Kind::kFree)
            KeepDistinguishingParts(column, env, characters);
        else
            column.texts.clear();
    }
    const int32_t available = pageWidth - (header->GetLeftMargin() + header->GetRightMargin() + 1);
    // The list's own sizes: the size chosen prints unless what is never cut (figures, dates,
    // names kept whole) and a few letters of each other text are wider than the page.
    int16_t size = largest;
    for (;; --size) {
        for (PrintColumn& column : columns) {
            int32_t content = WidestContent(env, column, size);
            SetTextStyle(env, rowFont, std::min(rowSize, size), rowStyle, 0);
            // Dates, months and fixed labels are never cut.
            if (const int32_t texts = header->ColumnTextsWidth(env, column.id); texts > 0) {
                content = std::max(content, texts);
                column.kind = PrintColumn::Kind::kWhole;
                column.knownTexts = true;
            }
            const int32_t title = column.title.GetLength() != 0
                                      ? StringWidth(env, column.title.GetPtr()) + kCellRoomMargin + 2
                                      : 0;
            column.titleWidth = title;
            column.need = std::max(content, title);
            switch (column.kind) {
            case PrintColumn::Kind::kWhole:
                column.common = column.words = column.floor = column.least = column.need;
                break;
            case PrintColumn::Kind::kFree: {
                // A cut text keeps at least a few letters and what tells it from the others.
                int32_t distinguishing = 0;
                for (const StyledText& kept : column.distinguishing) {
                    const TextStyle style{kept.fontId, std::min(kept.size, size), kept.style};
                    SetTextStyle(env, style.fontId, style.size, style.style, 0);
                    const int32_t mark = kept.marked ? StringWidth(env, kCutMark) : 0;
                    distinguishing = std::max<int32_t>(
                        distinguishing, std::max<int32_t>(StringWidth(env, kept.text.GetPtr()),
                                                          characters.Of(env, style, kept.text.View())) +
                                            mark + kCellRoomMargin + 1);
                }
                SetTextStyle(env, rowFont, std::min(rowSize, size), rowStyle, 0);
                int32_t least = StringWidth(env, distinguishing > 0 ? kMiddleCutLetters : kFewLetters);
                if (distinguishing > 0)
                    least = std::max(least, LeastToTellApart(env, column, characters, size));
                column.least = std::min(column.need, least + kCellRoomMargin + 1);
                column.floor = std::max(column.least, std::min(column.need, distinguishing));
                column.words = column.floor;
                if (const StyledText& word = column.widestWord; word.text.GetLength() != 0) {
                    SetTextStyle(env, word.fontId, std::min(word.size, size), word.style, 0);
                    const int32_t wordWidth = StringWidth(env, word.text.GetPtr()) + kCellRoomMargin + 1;
                    column.words = std::max<int32_t>(column.floor, std::min<int32_t>(column.need, wordWidth));
                    // A wrapped text is never cut: what tells it from the others is no floor, its
                    // widest word is.
                    if (lines)
                        column.words = column.floor =
                            std::min(column.need, std::max(column.least, wordWidth));
                    SetTextStyle(env, rowFont, std::min(rowSize, size), rowStyle, 0);
                }
                column.common = column.words;
                if (column.commonText > 0)
                    column.common =
                        std::max(column.words, std::min(column.need, column.commonText * size /
                                                                             std::max<int16_t>(rowSize, 1) +
                                                                         kCellRoomMargin + 1));
                column.distinguishingWidth = distinguishing;
                break;
            }
            case PrintColumn::Kind::kEmpty:
                column.common = column.words = column.floor = column.least = 0;
                break;
            }
        }
        // Empty columns leave the page first, then free texts give way the widest first down to
        // what tells them apart by their beginnings, then down to a few letters (a text then
        // keeps its beginning and what tells it apart, cut in its middle).
        if (FitPrintColumnsSomeWay(columns, available, lines ? &rowTexts : nullptr, size))
            break;
        // Then the columns of figures alone give way, down to the room their widest figures take
        // at the lists' own size, before every text of the page does: those figures print whole,
        // smaller in their cells, and every other text keeps the size chosen.
        bool squeezed = false;
        for (int16_t figures = int16_t(size - 1); !squeezed && figures >= kRowTextSize; --figures)
            squeezed = SqueezeFigureColumns(env, columns, figures) &&
                       FitPrintColumnsSomeWay(columns, available, lines ? &rowTexts : nullptr, size);
        if (squeezed)
            break;
        if (size <= kSmallestPrintSize) {
            // Still too wide at the smallest size: every column in its share of the page; the
            // figures shrink in their cells.
            const int32_t floors = std::max(SumOf(columns, &PrintColumn::least), 1);
            for (PrintColumn& column : columns)
                column.width = int32_t(int64_t(column.least) * available / floors);
            break;
        }
    }
    CutParts cuts = KeepMiddleCuts(env, columns, characters, size);
    ResetGraphicEnv(env);
    EndDraw();
    std::vector<std::pair<int16_t, int16_t>> widths;
    for (const PrintColumn& column : columns)
        if (!column.dropped)
            widths.emplace_back(column.id, int16_t(std::clamp<int32_t>(column.width, 1, INT16_MAX)));
    if (widths.empty() && !columns.empty())
        widths.emplace_back(columns.front().id, int16_t(std::clamp<int32_t>(available, 1, INT16_MAX)));
    if (!cuts.empty())
        KeptPrintCuts()[this] = PrintCuts{header, widths, std::move(cuts), std::move(characters)};
    header->SetPrintWidths(std::move(widths));
    header->SetPrintTextSize(size < largest ? size : 0);
}

void CPListWithHeaderView::EnsurePrintColumns(CPGraphicEnv& env, int16_t pageWidth, int32_t firstRow,
                                              int32_t lastRow)
{
    CPListHeaderView* header = GetHeaderView();
    if (header == nullptr || !header->GetPrintWidths().empty())
        return;
    FitPrintColumns(env, pageWidth, firstRow, lastRow);
}

void CPListWithHeaderView::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    if (!CountFirstPages(pageRect, across, down, acrossFirst))
        while (!CountMorePages(across, down)) {
        }
}

bool CPListWithHeaderView::CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    StartPrintLines(int16_t(pageRect.right - pageRect.left), 1, GetRowCount());
    const bool printing = mPrinting;
    mPrinting = true; // pages are cut at the printed row height
    mCutBase = GetRowHeight();
    mPrinting = printing;
    mCutRoom = pageRect.bottom - pageRect.top;
    mCutNext = 1;
    across = 1;
    acrossFirst = false;
    // The first page: as many rows as a page of one-line rows holds.
    const bool complete = CutMorePages(std::max<int32_t>(mCutRoom / std::max<int16_t>(mCutBase, 1), 1));
    down = int16_t(std::max<size_t>(mPrintPageStarts.size(), 1));
    return complete;
}

bool CPListWithHeaderView::CountMorePages(int16_t& across, int16_t& down)
{
    constexpr int32_t kRowsAStep = 2000;
    const bool complete = CutMorePages(kRowsAStep);
    across = 1;
    down = int16_t(std::max<size_t>(mPrintPageStarts.size(), 1));
    return complete;
}

bool CPListWithHeaderView::CutMorePages(int32_t rows)
{
    const int32_t count = GetRowCount();
    const int32_t until = mCutNext + rows;
    while (mCutNext <= count && mCutNext < until && mPrintPageStarts.size() < size_t(INT16_MAX)) {
        mPrintPageStarts.push_back(mCutNext);
        mCutNext = LastRowFitting(mCutNext, count, mCutRoom, mCutBase) + 1;
    }
    return mCutNext > count || mPrintPageStarts.size() >= size_t(INT16_MAX);
}

void CPListWithHeaderView::ClearPrintColumns()
{
    if (CPListHeaderView* header = GetHeaderView()) {
        header->SetPrintWidths({});
        header->SetPrintTextSize(0);
    }
    KeptPrintCuts().erase(this);
}
