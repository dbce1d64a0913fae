/*
 * Moves filters between sheets by changing their entries' places in the sheets set, where an
 * entry's place decides its sheet.
 */
#include "modules/reports/VRLFilterSheetPlacement.h"

#include "foundation/CPResourceSet.h"

namespace {

// Moves the entry at `from` right after the entry now at `target`.
void MoveAfter(CPResourceSet& sheets, int16_t from, int16_t target)
{
    // An entry taken from above shifts the target up by one: moving 2 after 5 ends at 5, and
    // moving 7 after 4 ends at 5 too.
    const int16_t to = from < target ? target : int16_t(target + 1);
    if (from != to)
        sheets.MoveRecord(from, to);
}

bool FilterLine(CPResourceSet& sheets, int16_t filter, int16_t& line)
{
    return sheets.HasSubSet() && filter != 0 && sheets.FindSubRecordPosition(filter, line);
}

} // namespace

bool PlaceFilterFirstInSheet(CPResourceSet& sheets, int16_t filter, int16_t sheet)
{
    int16_t from = 0;
    if (!FilterLine(sheets, filter, from) || (sheet != 0 && !sheets.Exists(sheet)))
        return false;
    MoveAfter(sheets, from, sheets.FlatPositionOf(sheet, true));
    return true;
}

bool PlaceFilterAfterFilter(CPResourceSet& sheets, int16_t filter, int16_t previous)
{
    int16_t from = 0, target = 0;
    if (!FilterLine(sheets, filter, from) || !FilterLine(sheets, previous, target) || filter == previous)
        return false;
    MoveAfter(sheets, from, target);
    return true;
}

void MoveSheetFiltersToBase(CPResourceSet& sheets, int16_t sheet)
{
    if (sheet == 0 || !sheets.HasSubSet() || !sheets.Exists(sheet))
        return;
    // The sheet's filters move together: stored in one write, or all taken back.
    CPOrderChanges moves(sheets);
    const int16_t last = sheets.CountAll(true);
    // Each move makes the sheet's next filter its first, so position 1 is read every time. Sending
    // each to the last line pushes the earlier ones up: A, B, C stay in that order.
    for (int16_t count = sheets.CountSubRecords(sheet); count > 0; --count) {
        int16_t from = 0;
        if (FilterLine(sheets, sheets.SubRecordAt(sheet, 1), from))
            sheets.MoveRecord(from, last);
    }
    moves.End();
}
