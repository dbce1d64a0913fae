#include "resources/StringTable.h"

namespace {

// The totals' and selection masks' texts, in ascending order of number, one list after the other.
constexpr StringTableEntry kTotalsStrings[] = {
    // 268: progress of the account totals
    {26810, "Traitement en cours..."},
    // 351: reading the account totals
    {35108, "Problèmes de lecture du compte !"},
    // 378: names of the selection-mask fields that no record descriptor reaches
    {37830, "Taux de TVA"},
    {37831, "Mode montant de TVA"},
    {37832, "Type montant de TVA"},
    {37833, "Montant de TVA mini"},
    {37834, "Montant de TVA maxi"},
    {37835, "Tiers"},
    {37836, "Affaires"},
};

} // namespace

std::span<const StringTableEntry> TotalsStrings()
{
    return kTotalsStrings;
}
