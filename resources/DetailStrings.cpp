/*
 * Supplies the French texts of the detail windows as a constant table of numbered rows, given out
 * whole through a read-only span. Several rows share the same word, such as "Compte" for 37522,
 * 37526 and 37527, so code has to recognise a kind of detail by its number and not by its text.
 */
#include "resources/StringTable.h"

namespace {

// The detail windows' texts, in ascending order of number.
constexpr StringTableEntry kDetailStrings[] = {
    // 350: balance words and category types
    {35016, "Dépense"},
    {35019, "Recette"},
    {35031, "Final"},
    {35034, "Réel"},
    {35037, "En banque"},
    {35068, "Epargne"},
    // 359: the detail's title
    {35929, "^1 (^2)^3"},
    {35930, " {Détail : ^1}"},
    // 361: detail columns the register's titles lack
    {36129, "Compte"},
    {36130, "Pourcentage de TVA [%TVA]"},
    {36131, "Affectation"},
    // 362: the detail's presentation
    {36202, "Par défaut [Détail]"},
    // 375: the bottom strip, kinds of detail, the list's opening lines and help texts
    {37513, "^1 ligne, ^2 sélectionnée pour un total de ^3 (-^4 ; +^5)"},
    {37514, "^1 lignes, ^2 sélectionnée(s) pour un total de ^3 (-^4 ; +^5)"},
    {37521, "Détail"},
    {37522, "Compte"},
    {37523, "Sommes Compte"},
    {37524, "Totaux Compte"},
    {37525, "Soldes Compte"},
    {37526, "Compte"},
    {37527, "Compte"},
    {37528, "Trésorerie"},
    {37529, "Portefeuille"},
    {37530, "Liste"},
    {37531, "Bilan"},
    {37532, "Filtres"},
    {37533, "Compte"},
    {37534, "Compte"},
    {37535, "Relevé"},
    {37536, "Groupe"},
    {37537, "Sommes Groupe"},
    {37538, "Totaux Groupe"},
    {37539, "Soldes Groupe"},
    {37540, "Groupe"},
    {37541, "Groupe"},
    {37542, "Groupe"},
    {37543, "Détail global"},
    {37544, "Recherche globale"},
    {37545, "Bilan global"},
    {37546, "Filtres globaux"},
    {37547, "Budget"},
    {37548, "TVA"},
    {37549, "Tiers"},
    {37550, "Compte courant"},
    {37551, "Encours clients"},
    {37552, "Compte client"},
    {37553, "Encours fournisseurs"},
    {37554, "Compte fournisseur"},
    {37555, "Affaires"},
    {37556, "Sous-détail"},
    {37557, "Report pointé (^1)"},
    {37558, "Report engagé (^1)"},
    {37559, "Report prévu (^1)"},
    {37560, "Plus-value pointée (^1)"},
    {37561, "Plus-value engagée (^1)"},
    {37562, "Plus-value prévue (^1)"},
    {37563, "Liste des opérations et sous opérations constituant le détail."},
    {37564, "Nombre de lignes de détail et éventuellement informations sur la ligne sélectionnée."},
};

} // namespace

// Some rows work in pairs. 37513 and 37514 take the same five values and differ only in singular
// and plural, so their marks have to stay alike. 35930 begins with a space, which lets it follow
// other text directly, as the ^3 that closes 35929 without a space allows.
std::span<const StringTableEntry> DetailStrings()
{
    // No copy is made: the span points at the static array and takes its length from it.
    return kDetailStrings;
}
