/*
 * Gathers the tables of the program's areas into one list of spans, so that a reader of the string
 * table needs a single call and the texts themselves are not copied.
 */
#include "resources/StringTable.h"

// The list is not sorted by number, and one list of numbers can be spread over several tables:
// 35108 is in the totals' table, 35106 and 35119 in the shell's. A search by number therefore
// can't stop at the first table holding a text of the same list. A new area's function has to be
// added here as well as declared in the header, or its texts don't appear in the result.
std::span<const std::span<const StringTableEntry>> ProgramStringTables()
{
    // Static because the returned span points into this array; a plain local would be gone on
    // return. It is filled once, on the first call, and C++ makes that first call safe across
    // threads.
    static const std::span<const StringTableEntry> tables[] = {
        // One table a line, so that new tables merge cleanly.
        // clang-format off
        FoundationStrings(),
        RecordStrings(),
        AccountStrings(),
        TotalsStrings(),
        GroupStrings(),
        DialogStrings(),
        ViewStrings(),
        ShellStrings(),
        EditDialogStrings(),
        ToolDialogStrings(),
        RegisterStrings(),
        CopyStrings(),
        OverviewStrings(),
        AccountWindowStrings(),
        AccountAssistantStrings(),
        RegisterTextStrings(),
        FrameStrings(),
        AccountModuleStrings(),
        AccountSetupStrings(),
        ScheduleStrings(),
        LedgerStrings(),
        ReportViewStrings(),
        DetailStrings(),
        BudgetStrings(),
        TreasuryStrings(),
        // clang-format on
    };
    // The outer span views the static array and each inner span views one area's entries, so
    // callers may keep either.
    return tables;
}
