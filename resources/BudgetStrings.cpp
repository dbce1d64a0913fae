#include "resources/StringTable.h"

namespace {

// The texts of the group budget.
constexpr StringTableEntry kBudgetStrings[] = {
    // 350: the value lines of the budget's cells
    {35066, "Ecart"},

    // 411: redo (odd) and undo (even) of the budget's edits; the undo item says "Annuler".
    {41101, "Refaire Appliquer une formule"},
    {41102, "Annuler Appliquer une formule"},
    {41103, "Refaire Copier"},
    {41104, "Annuler Copier"},
    {41105, "La ligne de budget \"^1\" a été modifiée depuis, dans une autre fenêtre ou dans les postes : "
            "cette action ne peut plus être annulée ni refaite."},
    {41106, "Les montants copiés sont en ^1, une devise que le groupe n'a plus : rien n'a été collé."},
};

} // namespace

std::span<const StringTableEntry> BudgetStrings()
{
    return kBudgetStrings;
}
