#include "ui/views/CPListWithHeaderView.h"

#include "foundation/CPFormattedStream.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "port/gui/SystemColors.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int16_t kCellMargin = 4;
constexpr int16_t kCellRoomMargin = 10;
constexpr int16_t kCellRoomMinimum = 15;
constexpr int16_t kRowTextSize = 9;
// What a row needs beyond the text size for a line of text (the register's rows).
constexpr int16_t kRowTextExtra = 5;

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
    if (IsFigureText(text.GetPtr()) && StringWidth(env, text.GetPtr()) > room) {
        // On paper nobody can widen the column: the figure is printed whole, smaller.
        if (printing)
            ShrinkTextToWidth(env, text.GetPtr(), room);
        else
            MarkFigureTooWide(env, text.GetPtr(), room);
    } else if (printing && (flags & kColumnTruncateMask) != kColumnTruncateStart) {
        // A text cut on paper shows its mark.
        TruncateEndToWidth(env, text.GetPtr(), room, 0, true);
    } else {
        TruncateByColumnFlags(env, text.GetPtr(), room, flags);
    }
    // On paper the whole line stands above the row's line: a printed row may start two units
    // lower than its rectangle, and is as tall as its text and that room (kPrintRowRoom). A unit
    // more takes the printer's glyphs, placed from unrounded metrics, clear of the line.
    const auto baseline = int16_t(cell.bottom - kCellMargin - (printing ? GetFontDescent(env) + 1 : 0));
    switch (flags & kColumnAlignMask) {
    case kColumnAlignLeft:
        DrawString(env, int16_t(cell.left + kCellMargin), baseline, text.GetPtr());
        break;
    case kColumnAlignRight:
        DrawStringRight(env, int16_t(cell.right - kCellMargin), baseline, text.GetPtr());
        break;
    case kColumnAlignCentre:
        DrawStringCentered(env, cell.left, cell.right, baseline, text.GetPtr());
        break;
    default:
        break;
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
    CPListView::PrintRows(env, pageRect, page);
    if (mGridLines && IsPrinting())
        DrawGridLines(env, PrintedRowsRect(pageRect));
}

Rect CPListWithHeaderView::PrintedRowsRect(const Rect& pageRect)
{
    const int16_t rows = RowsPerPage(pageRect.top, pageRect.bottom);
    Rect rect = pageRect;
    if (rows >= 1)
        rect.bottom = int16_t(std::min<int32_t>(pageRect.bottom, pageRect.top + rows * GetRowHeight()));
    return rect;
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
// What a cut free text keeps at least (a few letters and the mark), and what it keeps while the
// page has room once the empty columns are off it.
constexpr uint8_t kFewLetters[] = {8, 'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
constexpr uint8_t kComfortableLetters[] = {16,  'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h',
                                           'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'};

constexpr uint8_t kCutMark[] = {3, '.', '.', '.'};
// A part that tells texts apart needs no measuring below this many characters: a few letters
// are kept in any case.
constexpr size_t kFewDistinguishingCharacters = 3;

// A cell text with the style it is printed in; `marked` when it prints followed by the cut mark.
struct StyledText {
    Str255 text;
    int16_t fontId = 0, size = 0, style = 0;
    int32_t width = 0;
    bool marked = false;
};

struct TextStyle {
    int16_t fontId = 0, size = 0, style = 0;
};

// Looks texts up by view, without a copy for each row.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// One printed column: what its texts need and what it can give way to.
struct PrintColumn {
    int16_t id = 0;
    bool stretching = false;
    // Figures, dates, known texts and columns the header keeps whole are never cut; free texts
    // are cut with a mark down to a few letters; an empty column may be left off the page.
    enum class Kind { kEmpty, kFree, kWhole } kind = Kind::kEmpty;
    bool onlyFigures = true;
    // Cut from its start, a text keeps its end.
    bool fromStart = false;
    std::vector<StyledText> widest;
    // Every text of the column once, and the widest of what each keeps at least when cut: the
    // part that tells it from the others.
    std::unordered_map<std::string, TextStyle, TextHash, std::equal_to<>> texts;
    std::vector<StyledText> distinguishing;
    Str255 title;
    int32_t reference = 1;
    // A free text keeps its comfortable width unless the page is too narrow even without the
    // empty columns, its floor unless even that is too wide at the size tried.
    int32_t need = 0, comfortable = 0, floor = 0, width = 0;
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

// The part of each text of a free column that tells it from every other text of the column:
// its characters up to the first one no other text shares at that place (from the end when the
// column is cut from its start), with the cut mark; the whole text when another one begins
// with it. Texts in order, each shares most with its neighbours.
void KeepDistinguishingParts(PrintColumn& column, CPGraphicEnv& env)
{
    std::vector<std::pair<std::string, TextStyle>> texts(column.texts.begin(), column.texts.end());
    column.texts.clear();
    if (column.fromStart)
        for (auto& [text, style] : texts)
            std::reverse(text.begin(), text.end());
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto shared = [](const std::string& a, const std::string& b) {
        return size_t(std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
                      a.begin());
    };
    for (size_t n = 0; n < texts.size(); ++n) {
        const std::string& text = texts[n].first;
        size_t length = 0;
        if (n > 0)
            length = shared(texts[n - 1].first, text);
        if (n + 1 < texts.size())
            length = std::max(length, shared(text, texts[n + 1].first));
        ++length;
        if (std::min(length, text.size()) <= kFewDistinguishingCharacters)
            continue;
        StyledText part;
        part.marked = length < text.size() && !column.fromStart;
        std::string kept = text.substr(0, std::min(length, text.size()));
        if (column.fromStart)
            std::reverse(kept.begin(), kept.end());
        part.text = Str255::FromBytes(kept);
        const TextStyle& style = texts[n].second;
        part.fontId = style.fontId;
        part.size = style.size;
        part.style = style.style;
        SetTextStyle(env, style.fontId, style.size, style.style, 0);
        part.width = StringWidth(env, part.text.GetPtr()) + (part.marked ? StringWidth(env, kCutMark) : 0);
        KeepWidest(column.distinguishing, part);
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

// Widths of the columns within `available` with their needs as measured: empty columns left
// off from the right while the needs are too wide, then free texts cut toward `floor` (their
// need, comfortable width or floor) each by its share; false when that is not enough.
bool FitPrintColumnsToWidth(std::vector<PrintColumn>& columns, int32_t available, int32_t PrintColumn::*floor)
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
        const int32_t deficit = total - available;
        for (PrintColumn& column : columns)
            if (column.kind == PrintColumn::Kind::kFree && cuttable > 0) {
                const int64_t share = int64_t(column.need - column.*floor) * deficit;
                column.width = column.need - int32_t((share + cuttable - 1) / cuttable);
            }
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

} // namespace

void CPListWithHeaderView::FitPrintColumns(CPGraphicEnv& env, int16_t pageWidth, int32_t firstRow,
                                           int32_t lastRow)
{
    CPListHeaderView* header = GetHeaderView();
    if (!header)
        return;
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
    // One walk of the rows keeps each column's widest texts in their own styles, as the rows
    // are drawn (the list takes its font and size when a drawing begins).
    BeginDraw();
    PrepareRowStyle(env, firstRow);
    const int16_t rowFont = env.fontId, rowSize = env.textSize, rowStyle = env.textStyle;
    int16_t largest = rowSize;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        if (!LoadCellRow(row))
            continue;
        PrepareRowStyle(env, row);
        largest = std::max(largest, env.textSize);
        for (PrintColumn& column : columns) {
            Str255 text;
            GetPrintCellText(row, column.id, text);
            if (text.GetLength() == 0)
                continue;
            column.kind = PrintColumn::Kind::kFree;
            const bool figure = IsFigureText(text.GetPtr());
            column.onlyFigures = column.onlyFigures && figure;
            KeepWidest(column.widest,
                       {text, env.fontId, env.textSize, env.textStyle, StringWidth(env, text.GetPtr())});
            // Figures are never cut: only other texts are told apart.
            if (!figure && column.texts.find(text.View()) == column.texts.end())
                column.texts.emplace(std::string(text.View()),
                                     TextStyle{env.fontId, env.textSize, env.textStyle});
        }
    }
    for (PrintColumn& column : columns) {
        if (column.kind == PrintColumn::Kind::kFree &&
            (column.onlyFigures || header->KeepsColumnWhole(column.id)))
            column.kind = PrintColumn::Kind::kWhole;
        if (column.kind == PrintColumn::Kind::kFree)
            KeepDistinguishingParts(column, env);
        column.texts.clear();
    }
    const int32_t available = pageWidth - (header->GetLeftMargin() + header->GetRightMargin() + 1);
    // The list's own sizes first, then smaller ones until every column keeps what it must.
    int16_t size = largest;
    for (;; --size) {
        for (PrintColumn& column : columns) {
            int32_t content = 0;
            for (const StyledText& kept : column.widest) {
                SetTextStyle(env, kept.fontId, std::min(kept.size, size), kept.style, 0);
                content =
                    std::max<int32_t>(content, StringWidth(env, kept.text.GetPtr()) + kCellRoomMargin + 1);
            }
            SetTextStyle(env, rowFont, std::min(rowSize, size), rowStyle, 0);
            // Dates, months and fixed labels are never cut.
            if (const int32_t texts = header->ColumnTextsWidth(env, column.id); texts > 0) {
                content = std::max(content, texts);
                column.kind = PrintColumn::Kind::kWhole;
            }
            const int32_t title = column.title.GetLength() != 0
                                      ? StringWidth(env, column.title.GetPtr()) + kCellRoomMargin + 2
                                      : 0;
            column.need = std::max(content, title);
            switch (column.kind) {
            case PrintColumn::Kind::kWhole:
                column.floor = column.comfortable = column.need;
                break;
            case PrintColumn::Kind::kFree: {
                // A cut text keeps at least a few letters and what tells it from the others.
                int32_t distinguishing = 0;
                for (const StyledText& kept : column.distinguishing) {
                    SetTextStyle(env, kept.fontId, std::min(kept.size, size), kept.style, 0);
                    distinguishing =
                        std::max<int32_t>(distinguishing, StringWidth(env, kept.text.GetPtr()) +
                                                              (kept.marked ? StringWidth(env, kCutMark) : 0) +
                                                              kCellRoomMargin + 1);
                }
                SetTextStyle(env, rowFont, std::min(rowSize, size), rowStyle, 0);
                column.floor = std::min(column.need, std::max(distinguishing, StringWidth(env, kFewLetters) +
                                                                                  kCellRoomMargin + 1));
                column.comfortable =
                    std::min(column.need, std::max(distinguishing, StringWidth(env, kComfortableLetters) +
                                                                       kCellRoomMargin + 1));
                break;
            }
            case PrintColumn::Kind::kEmpty:
                column.floor = column.comfortable = 0;
                break;
            }
        }
        // Empty columns leave the page first, then free texts give way down to a comfortable
        // width, then down to a few letters.
        if (FitPrintColumnsToWidth(columns, available, &PrintColumn::need) ||
            FitPrintColumnsToWidth(columns, available, &PrintColumn::comfortable) ||
            FitPrintColumnsToWidth(columns, available, &PrintColumn::floor))
            break;
        if (size <= kSmallestPrintSize) {
            // Still too wide at the smallest size: every column in its share of the page; the
            // figures shrink in their cells.
            const int32_t floors = std::max(SumOf(columns, &PrintColumn::floor), 1);
            for (PrintColumn& column : columns)
                column.width = int32_t(int64_t(column.floor) * available / floors);
            break;
        }
    }
    ResetGraphicEnv(env);
    EndDraw();
    std::vector<std::pair<int16_t, int16_t>> widths;
    for (const PrintColumn& column : columns)
        if (!column.dropped)
            widths.emplace_back(column.id, int16_t(std::clamp<int32_t>(column.width, 1, INT16_MAX)));
    if (widths.empty() && !columns.empty())
        widths.emplace_back(columns.front().id, int16_t(std::clamp<int32_t>(available, 1, INT16_MAX)));
    header->SetPrintWidths(std::move(widths));
    header->SetPrintTextSize(size < largest ? size : 0);
}

void CPListWithHeaderView::EnsurePrintColumns(CPGraphicEnv& env, int16_t pageWidth, int32_t firstRow,
                                              int32_t lastRow)
{
    CPListHeaderView* header = GetHeaderView();
    if (header != nullptr && header->GetPrintWidths().empty())
        FitPrintColumns(env, pageWidth, firstRow, lastRow);
}

void CPListWithHeaderView::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    ClearPrintColumns();
    CPListView::CountPages(pageRect, across, down, acrossFirst);
}

void CPListWithHeaderView::ClearPrintColumns()
{
    if (CPListHeaderView* header = GetHeaderView()) {
        header->SetPrintWidths({});
        header->SetPrintTextSize(0);
    }
}
