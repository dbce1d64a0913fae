// The texts of the cash-flow windows: the simulation progress, the header strip's line and the
// simulation list's columns and cells.

#include "resources/StringTable.h"

namespace {

constexpr StringTableEntry kTreasuryStrings[] = {
    {35390, "Calcul de la courbe de simulation..."},
    {35924, "^1 (Trésorerie globale)"},
    {36301, "Date : ^1, "},
    {36302, "Solde en banque : ^1"},
    {36303, " * Solde réel : ^1"},
    {36304, " * Solde final : ^1"},
    {36305, " * Simulation : ^1"},
    {36306, "Du ^1 au ^2 : "},
    {36307, "Solde en banque mini : ^1 * maxi : ^2 * moyen : ^3 * écart type : ^4"},
    {43701, " ("},
    {43702, ")"},
    {43703, "Simulation activée [S]"},
    {43704, "Libellé"},
    {43705, "Type"},
    {43706, "À partir du"},
    {43707, "Jusqu'au"},
    {43708, "Tous les"},
    {43709, "Montant"},
    {43710, "S"},
    {43711, "Simulation"},
    {43712, "Automatique"},
    {43713, "Catégorie"},
    {43714, "aujourd'hui"},
    {43715, "jours"},
    {43716, "semaines"},
    {43717, "mois"},
    {43718, "trimestres"},
    {43719, "ans"},
};

} // namespace

std::span<const StringTableEntry> TreasuryStrings()
{
    return kTreasuryStrings;
}
