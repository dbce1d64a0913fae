#include "resources/StringTable.h"

namespace {

// The texts of the operation dialogs, in ascending order of number.
constexpr StringTableEntry kEditDialogStrings[] = {
    // 257: button captions
    {25704, "Annuler"},

    // 351: errors of the operation dialogs
    {35109, "Quantité incorrecte !"},
    {35122, "Erreur de formule !"},
    {35141, "Cette opération sur titres n'a pas de titre : choisissez-le, puis validez à nouveau. "
            "L'opération n'a pas été enregistrée."},

    // 351: errors of the list record dialogs
    {35140, "Une autre règle porte déjà ce libellé bancaire."},

    // 353: questions of the operation dialogs
    {35303, "Veuillez entrer la date :"},
    {35304, "Veuillez entrer le montant :"},
    {35306, "Souhaitez-vous créer les sous-opérations associées ?"},
    {35307, "Quantitée achetée (+) ou vendue (-) ?"},
    {35308, "Ce compte n'a encore aucun titre. Les titres se créent dans les préférences du compte, volet "
            "\"Titres\" (Les titres du compte...). Ouvrir ce volet maintenant ?"},
    {35331, "Choisissez un chéquier :"},
    {35395, "Souhaitez-vous mettre à jour le chéquier ?"},
    {35396, "La date de pointage estimée est antérieure à la date du dernier relevé, l'ajuster ?"},

    // 358: the code a new currency is offered
    {35816, "DEV"},

    // 374: wordings of the operation dialog
    {37401, "Mois précédent"},
    {37402, "Mois courant"},
    {37403, "Mois opération"},
    {37404, "Mois suivant"},
    {37406, "Achat"},
    {37407, "Vente"},
    {37408, "Dépense"},
    {37409, "Recette"},
    {37410, "Achat de titres"},
    {37411, "Vente de titres"},
    {37412, "Achat de ^1 ^2"},
    {37413, "Vente de ^1 ^2"},
    {37437, "Nulle"},
    {37438, "Gratuit"},
    {37440, "À la saisie"},
    {37490, "Non définie"},
    {37494, "Jour(s)"},
    {37495, "Semaines(s)"},
    {37496, "Mois"},
    {37497, "Trimestre(s)"},
    {37498, "Année(s)"},
    {37491, "Prévu"},
    {37492, "Engagé"},
    {37493, "poinTé"},

    // 442: titles of the operation dialog
    {44201, "Nouvelle opération"},
    {44202, "Duplication d'opération"},
    {44203, "Modification d'opération"},
    {44204, " [Virement sur ^1]"},
    {44205, "Nouvelle sous-opération"},
    {44206, "Duplication de sous-opération"},
    {44207, "Modification de sous-opération"},
    {44208, "Erreur dans formule !"},
    {44209, "Erreur dans formule !"},

    // The cheque book, security and list-action dialogs
    {35314, "Le n° du prochain chèque est hors du chéquier !"},
    {37442, "À la saisie"},
    {44215, " (au "},
    {44216, ")"},
    {44217, " ("},
    {44218, "La formule ne peut pas être lue en ^1 : ses fonctions et ses devises comptent en ^2, la devise "
            "du compte. Tapez un montant ou une formule de chiffres."},
    // 442: the currency dialog's reference label
    {44212, " ^1 /"},
};

} // namespace

std::span<const StringTableEntry> EditDialogStrings()
{
    return kEditDialogStrings;
}
