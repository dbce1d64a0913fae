#include "resources/StringTable.h"

namespace {

// The texts of the group budget.
constexpr StringTableEntry kStrings[] = {
    // 350: the value lines of the budget's cells
    {35066, "Ecart"},

    // 411: undo and redo of the budget's edits
    {41101, "Refaire Appliquer une formule"},
    {41102, "Refaire Appliquer une formule"},
    {41103, "Refaire Copier"},
    {41104, "Refaire Copier"},
};

} // namespace

std::span<const StringTableEntry> BudgetStrings()
{
    return kStrings;
}
