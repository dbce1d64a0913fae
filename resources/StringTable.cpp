#include "resources/StringTable.h"

std::span<const std::span<const StringTableEntry>> ProgramStringTables()
{
    static const std::span<const StringTableEntry> tables[] = {
        FoundationStrings(),   RecordStrings(),        AccountStrings(),
        TotalsStrings(),       GroupStrings(),         DialogStrings(),
        ViewStrings(),         ShellStrings(),         EditDialogStrings(),
        ToolDialogStrings(),   RegisterStrings(),      CopyStrings(),
        OverviewStrings(),     AccountWindowStrings(), AccountAssistantStrings(),
        RegisterTextStrings(), AccountModuleStrings(),
    };
    return tables;
}
