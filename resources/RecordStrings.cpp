#include "resources/StringTable.h"

namespace {

// The record layer's texts, in ascending order of number, one list after the other.
constexpr StringTableEntry kStrings[] = {
    // 376: names of the group palette's colours
    {37601, "Uni"},
    {37602, "Dépense"},
    {37603, "Recette"},
    {37604, "Prévu"},
    {37605, "Engagé"},
    {37606, "Pointé"},
    {37607, "Budgété"},
    {37608, "Réalisé"},
    {37609, "Période N"},
    {37610, "Période N-1"},
    {37611, "Période N-2"},
    {37612, "Couleur ^1"},

    // 398: sort keys of operation lists (key + 1)
    {39801, "Date"},
    {39802, "Date de pointage"},
    {39803, "No"},
    {39804, "Libellé"},
    {39805, "Catégorie"},
    {39806, "Mode"},
    {39807, "Mois"},
    {39808, "Montant"},
    {39809, "Etat"},
    {39810, "Relevé"},
    {39811, "Taux de TVA"},
    {39812, "Montant de TVA"},
    {39813, "Montant HT"},
    {39814, "Virement"},
    {39815, "Devise"},
    {39816, "Date de création"},
    {39817, "Date de modification"},
    {39818, "Quantité de titres"},
    {39819, "Présence Note"},
    {39820, "Présence Pièce"},
    {39821, "Tiers"},
    {39822, "Affaire"},
    {39823, "Affectation"},
    {39824, "Compte"},
    {39825, "Titre"},

    // 420: web texts
    {42021, "http://"},
};

} // namespace

std::span<const StringTableEntry> RecordStrings()
{
    return kStrings;
}
