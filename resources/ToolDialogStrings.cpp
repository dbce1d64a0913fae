/*
 * Supplies the texts of the calculator and formula dialogs, from the questions asked to the result
 * lines and the repayment schedule. Result lines come in a short and a long form, such as 36911
 * for the monthly payment alone and 36912 for payment, insurance and their sum. The table does no
 * arithmetic: in "^1 + ^2 d'assurance = ^3" the caller supplies the total too.
 */
#include "resources/StringTable.h"

namespace {

// The texts of the tool dialogs: the investment and loan calculator, the formula dialog.
constexpr StringTableEntry kToolDialogStrings[] = {
    // 350: names of the budget functions typed by the formula dialog
    {35062, "Réalisé"},
    {35064, "Budgété"},

    // 369: the investment and loan calculator
    {36901, "Si vous placez un certain montant à un taux fixe sur une durée donnée, quel capital "
            "obtiendrez-vous à terme ?"},
    {36902, "Quel montant initial devez-vous placer à un taux fixe et sur une durée donnée pour obtenir, à "
            "terme, un certain capital ?"},
    {36903, "Si vous placez un certain montant chaque mois, à taux fixe, sur une durée donnée, combien "
            "obtiendrez-vous à terme ?"},
    {36904, "Combien faut-il placer par mois, à taux fixe et sur une certaine durée pour obtenir un certain "
            "capital ?"},
    {36905, "Quel capital devez-vous placer, à un taux fixe et sur une durée donnée, pour pouvoir retirer "
            "chaque mois un certain montant ?"},
    {36906, "Si vous placez un capital à taux fixe, combien pouvez-vous retirer par mois pendant une durée "
            "finie ?"},
    {36907, "Montant"},
    {36908, "Capital"},
    {36909, "Résultat : ^1"},
    {36911, "Mensualité :  ^1"},
    {36912, "Mensualité :  ^1 + ^2 d'assurance = ^3"},
    {36913, "Intérêts :  ^1 soit ^2% du montant emprunté"},
    {36914, "Coût global :  ^1"},
    {36915, "Coût global :  ^1 + ^2 de frais = ^3"},
    {36917, "Données"},
    {36918, "Amortissement"},
    {36919, "Emprunt de ^1 au taux de ^2% par mois sur ^3 mois"},
    {36920, "Mois"},
    {36921, "An"},
    {36922, "Intérêt"},
    {36923, "Principal"},
    {36924, "I. restant"},
    {36925, "P. restant"},
    {36926, "^1\t^2\t^3\t^4\t^5\t^6\r\n"},
    {36927, "Ce calcul compte ^1 échéances ; le nombre d'opérations en garde au plus ^2 : raccourcissez la "
            "durée."},
    {36928, "« Placement simple » place ou rapporte une seule somme, une fois : elle ne peut pas se répéter "
            "chaque mois. Choisissez « Placement mensuel » ou « Placement à revenus mensuels »."},
    {36929, "Ce calcul ne donne pas de montant mensuel : vérifiez le montant, le taux et la durée."},

    // 442: placeholders of the calculator's questions, the formula buttons' parentheses
    {44210, "Texte 1"},
    {44211, "Texte 2"},
    {44213, "()"},
    {44214, "()"},
};

} // namespace

// Entry 36926 is one schedule row: six markers parted by tabs and closed by a CR LF, in step with
// the six headings 36920 to 36925. Adding or moving a column means changing both. The percent
// signs in 36913 and 36919 are plain characters, so these texts must not be used as printf
// formats.
std::span<const StringTableEntry> ToolDialogStrings()
{
    // 35062 and 35064 spell the names that the buttons "Réalisé()" and "Budgété()" of the formula
    // dialog carry in their own captions; the two places are separate literals and change
    // separately.
    return kToolDialogStrings;
}
