#pragma once
// The program's string table: every user-visible text by number (list x 100 + index).
// Texts are written here in UTF-8 and reach the program in Windows-1252 through port/sys.

#include <cstdint>
#include <span>

struct StringTableEntry {
    uint32_t number;
    const char* text;
};

// Each area of the program keeps its texts in a file of its own; the table is their union.
std::span<const StringTableEntry> FoundationStrings();
std::span<const StringTableEntry> RecordStrings();
std::span<const StringTableEntry> AccountStrings();
std::span<const StringTableEntry> TotalsStrings();
std::span<const StringTableEntry> GroupStrings();
std::span<const StringTableEntry> DialogStrings();
std::span<const StringTableEntry> ViewStrings();
std::span<const StringTableEntry> ShellStrings();
std::span<const StringTableEntry> EditDialogStrings();
std::span<const StringTableEntry> ToolDialogStrings();
std::span<const StringTableEntry> BudgetStrings();
std::span<const StringTableEntry> RegisterStrings();
std::span<const StringTableEntry> RegisterTextStrings();
std::span<const StringTableEntry> CopyStrings();
std::span<const StringTableEntry> OverviewStrings();
std::span<const StringTableEntry> AccountWindowStrings();
std::span<const StringTableEntry> AccountAssistantStrings();
std::span<const StringTableEntry> FrameStrings();
std::span<const StringTableEntry> AccountModuleStrings();
std::span<const StringTableEntry> AccountSetupStrings();
std::span<const StringTableEntry> ScheduleStrings();
std::span<const StringTableEntry> LedgerStrings();
std::span<const StringTableEntry> ReportViewStrings();
std::span<const StringTableEntry> DetailStrings();
std::span<const StringTableEntry> TreasuryStrings();
std::span<const std::span<const StringTableEntry>> ProgramStringTables();
