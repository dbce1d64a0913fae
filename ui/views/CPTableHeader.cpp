/*
 * Supplies the default behaviour of a table's row or column header: no data lines, no Total, no
 * Cumul, and ids equal to line numbers. Where present, Total and Cumul follow the data lines, with
 * Cumul last. Cell texts of a line are read between BeginLine and EndLine, because BeginLine
 * caches the layout by which the later calls choose between the table's row, total and cumul
 * functions.
 */
#include "ui/views/CPTableHeader.h"

#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "ui/views/CPTable.h"

namespace {
// Replaces the first "^n" of the text, searching up to the character before its last.
void ReplacePlaceholder(Str255& text, uint8_t digit, const Str255& value)
{
    for (int i = 1; i < text.GetLength(); ++i) {
        if (text[i] == '^' && text[i + 1] == digit) {
            DeletePStringChar(text.GetPtr(), int16_t(i));
            // Same index again: the first deletion moved the digit into the place of the '^'.
            DeletePStringChar(text.GetPtr(), int16_t(i));
            InsertPString(text.GetPtr(), int16_t(i), value.GetPtr());
            return;
        }
    }
}
} // namespace

CPTableHeader::CPTableHeader(CPTable* table, bool isRows) : mTable(table)
{
    if (isRows)
        mTable->SetRowsHeader(this);
    else
        mTable->SetColumnsHeader(this);
}

CPTableHeader::~CPTableHeader() = default;

int32_t CPTableHeader::CountItems()
{
    return 0;
}

int16_t CPTableHeader::GetLineCount()
{
    return int16_t(CountItems() + (HasTotal() ? 1 : 0) + (HasCumul() ? 1 : 0));
}

Str255& CPTableHeader::GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor&)
{
    const int32_t fromEnd = GetLineCount() - line;
    const bool total = HasTotal();
    const bool cumul = HasCumul();
    int16_t text = 0;
    if (fromEnd == 0)
        text = cumul ? kTextCumulLine : (total ? kTextTotalLine : 0);
    else if (fromEnd == 1 && total && cumul)
        text = kTextTotalLine;
    if (text != 0) {
        title.InitFromStringTable(kTableTextList, text);
        style = kStyleBold;
    }
    return title;
}

Str255& CPTableHeader::GetLineKindTitle(int16_t line, int16_t kind, Str255& title, int16_t& style,
                                        CPRGBColor& color)
{
    Str255 kindTitle;
    mTable->GetValueKindTitle(kind, kindTitle, color);
    if (kindTitle.GetLength() == 0)
        return GetLineTitle(line, title, style, color);
    title = Str255::FromBytes("^1 (^2)");
    // '2' is replaced before '1' so that a line title containing "^2" is not itself expanded. A
    // kind title containing "^1" does no harm either, as the template's own "^1" comes first.
    ReplacePlaceholder(title, '2', kindTitle);
    Str255 lineTitle;
    GetLineTitle(line, lineTitle, style, color);
    ReplacePlaceholder(title, '1', lineTitle);
    return title;
}

bool CPTableHeader::IsSeparatorLine(int16_t)
{
    return false;
}

int16_t CPTableHeader::GetLineId(int16_t line)
{
    return line;
}

// Must undo GetLineId: the graph stores ids from that method and turns them back into lines here.
int16_t CPTableHeader::FindLineOfId(int16_t id)
{
    return id;
}

bool CPTableHeader::HasTotal()
{
    return false;
}

bool CPTableHeader::HasCumul()
{
    return false;
}

void CPTableHeader::BeginLine(int16_t line)
{
    mCacheHasCumul = HasCumul();
    mCacheLineCount = GetLineCount();
    mCacheHasTotal = HasTotal();
    // Equals the last data line when there is neither Total nor Cumul, so it means something only
    // together with mCacheHasTotal.
    mCacheTotalLine = int16_t(mCacheHasCumul ? mCacheLineCount - 1 : mCacheLineCount);
    switch (KindOfCachedLine(line)) {
    case LineKind::Cumul:
        mTable->PrepareCumuls();
        break;
    case LineKind::Total:
        mTable->PrepareTotals();
        break;
    case LineKind::Data:
        mTable->PrepareRow(line);
        break;
    }
}

CPTableHeader::LineKind CPTableHeader::KindOfCachedLine(int16_t line) const
{
    if (mCacheHasCumul && line == mCacheLineCount)
        return LineKind::Cumul;
    if (mCacheHasTotal && line == mCacheTotalLine)
        return LineKind::Total;
    return LineKind::Data;
}

// Decides from the cached layout, so the release matches the prepare even if HasTotal() or
// HasCumul() has changed its answer since. Pass the same line as to BeginLine.
void CPTableHeader::EndLine(int16_t line)
{
    switch (KindOfCachedLine(line)) {
    case LineKind::Cumul:
        mTable->ReleaseCumuls();
        break;
    case LineKind::Total:
        mTable->ReleaseTotals();
        break;
    case LineKind::Data:
        mTable->ReleaseRow(line);
        break;
    }
}

// Total and Cumul texts are addressed by column and kind alone; the line number reaches the table
// just for data lines.
Str255& CPTableHeader::GetLineCellText(int16_t line, int16_t column, int16_t kind, Str255& text,
                                       CPRGBColor& color, int16_t& style, uint8_t& alignment)
{
    switch (KindOfCachedLine(line)) {
    case LineKind::Cumul:
        return mTable->GetCumulText(column, kind, text, color, style, alignment);
    case LineKind::Total:
        return mTable->GetTotalText(column, kind, text, color, style, alignment);
    case LineKind::Data:
        break;
    }
    return mTable->GetCellText(line, column, kind, text, color, style, alignment);
}

bool CPTableHeader::IsLineCellMarked(int16_t line, int16_t column)
{
    return mTable->IsCellMarked(line, column);
}
