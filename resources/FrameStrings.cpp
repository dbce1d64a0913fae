// The texts of the module windows built over the shared frame: their titles and the print
// preview's.

#include "resources/StringTable.h"

namespace {

// Rows run in ascending order of number, with gaps, so a row's position does not give its number:
// the tenth row is 35916, not 35913. ^1 marks where a text is put in: with "Courant" there, 35905
// reads "Courant (Bilan)". The last text starts with a space that keeps it apart from whatever
// stands before it.
constexpr StringTableEntry kFrameStrings[] = {
    {35904, "^1 (Internet)"},
    {35905, "^1 (Bilan)"},
    {35906, "^1 (Bilan des dépenses)"},
    {35907, "^1 (Bilan des revenus)"},
    {35908, "^1 (Bilan de l'épargne)"},
    {35909, "^1 (Bilan des affectations)"},
    {35910, "^1 (Bilan croisé)"},
    {35911, "^1 (Filtres)"},
    {35912, "^1 (Trésorerie)"},
    {35916, "^1 (Solde global)"},
    {35917, "^1 (Bilan global)"},
    {35918, "^1 (Bilan global des dépenses)"},
    {35919, "^1 (Bilan global des revenus)"},
    {35920, "^1 (Bilan global de l'épargne)"},
    {35921, "^1 (Bilan global des affectations)"},
    {35922, "^1 (Bilan global croise)"},
    {35923, "^1 (Filtres globaux)"},
    {35925, "^1 (Portefeuille global)"},
    {35926, "^1 (Budget)"},
    {35931, "^1 {Aperçu}"},
    {35945, " {Groupe : ^1}"},
};

} // namespace

std::span<const StringTableEntry> FrameStrings()
{
    // The array has static storage, so the view stays valid for the whole run, and its length
    // follows the rows.
    return kFrameStrings;
}
