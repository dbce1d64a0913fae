#include "resources/StringTable.h"

std::span<const std::span<const StringTableEntry>> ProgramStringTables()
{
    static const std::span<const StringTableEntry> tables[] = {
        FoundationStrings(), RecordStrings(), AccountStrings(), TotalsStrings(),
        GroupStrings(),      DialogStrings(), ViewStrings(),    ShellStrings(),
        EditDialogStrings(),
        ToolDialogStrings(),
        RegisterStrings(),
        FoundationStrings(), RecordStrings(), AccountStrings(), TotalsStrings(),     GroupStrings(),
        DialogStrings(),     ViewStrings(),   ShellStrings(),   EditDialogStrings(), CopyStrings(),
        OverviewStrings(),
        ScheduleStrings(),
    };
    return tables;
}
