#include "resources/StringTable.h"

namespace {

// The dialog framework's texts, in ascending order of number, one list after the other.
constexpr StringTableEntry kDialogStrings[] = {
    // 259: checks of the edit fields
    {25901, "Cette zone de texte est obligatoire."},
    {25902, "La date doit être saisie."},
    {25903, "La date est incorrecte."},
    {25904, "La date ne peut être nulle."},
    {25905, "La date doit être supérieure ou égale au "},
    {25906, "La date doit être inférieure ou égale au "},
    {25907, "Cette valeur ne peut être nulle."},
    {25908, "Cette valeur doit être comprise entre "},
    {25909, " et "},
    {25910, "."},
    {25911, "Cette valeur doit être strictement positive."},
    {25912, "Cette valeur doit être positive ou nulle."},
    {25913, "Ce nombre est incorrect."},
    {25914, "Veuillez saisir un nombre entier."},
    // What to type after a number is refused.
    {25915, "La virgule marque les décimales ; le point et l'espace ne séparent que les milliers."},
    {25916, "Ce champ garde au plus ^1 décimale(s)."},
    {25917, "Ce champ ne garde pas de décimales."},
    {25918, "Tapez le nombre seul, sans devise ni autre mot."},
    {25919, "Ce nombre a trop de chiffres : ^1 au plus, décimales comprises."},
    {25920, "Dans une formule, séparez les milliers par une espace, pas par un point."},
    {25921, "Après un montant, tapez le symbole d'une devise du groupe (son code si elle n'en a pas) ou le "
            "code de la devise du compte."},
    {25926, "«\u00A0^1\u00A0» ne se lit pas dans un montant : tapez un nombre (-1 234,56), suivi au besoin "
            "d'une devise (12,50 €), ou une formule (12,50*2 ; une fonction suivie de ses parenthèses)."},
    {25927, "La fonction «\u00A0^1\u00A0» ne prend pas ^2 argument(s) : tapez-la avec ceux qu'elle attend "
            "(la liste des fonctions les montre), entre parenthèses et séparés par «\u00A0;\u00A0»."},
    {25928, "^1 «\u00A0^2\u00A0» : ^3"},
    {25929, "«\u00A0^1\u00A0» : la fonction refuse ces valeurs, quel que soit le jour du calcul : tapez-en "
            "qu'elle prend (un mois de 1 à 12, une année de 1950 à 2086)."},

    // 260: the column-format file of the import and export dialogs
    {26001, "Impossible de charger le format !"},
    {26002, "Format d'import/export"},
    {26003, "Impossible d'enregistrer le format !"},
    {26004, "Impossible d'enregistrer le format !"},
    {26005, "O"},
    {26006, "0"},
    {26007, "0"},
    {26008, "(colonne vide)"},

    // 261: the standard dialogs (26103 and 26104 are the foundation's)
    {26107, " : "},
    {26108, "("},
    {26109, ") : "},
    {26110, "("},
    {26111, ")"},
    {26112, "OK"},
    {26113, "Annuler"},
    {26115, "Le modèle de dialogue ^1 est introuvable."},
    {26116, "Le chemin choisi est trop long ou contient des caractères non pris en charge."},
    // The descriptions of the file types in the file choosers.
    {26120, "Groupe de comptes (*.GDC)"},
    {26121, "Dizorod (*.CPT)"},
    {26122, "Fichier texte (*.TXT)"},
    {26123, "Fichier CSV (*.CSV)"},
    {26124, "Fichier de transfert (*.XMD)"},
    {26125, "Tous les fichiers (*.*)"},
    {26126, "Fichiers lisibles (^1)"},

    // 262: the step-by-step assistant: its last button, its pools of controls and placements
    {26201, "Suite"},
    {26202, "Fin"},
    {26203, "L'assistant n'a plus de ^1 libre !"},
    {26204, "texte"},
    {26205, "zone de saisie"},
    {26206, "bouton"},
    {26207, "case à cocher"},
    {26208, "bouton radio"},
    {26209, "liste"},
    {26210, "menu local"},
    {26211, "Code de placement inconnu : ^1 !"},

    // 268: texts of the standard dialogs and of the imports and exports (26801 to 26806 are the
    // foundation's)
    {26805, "Fichier de ^1 à importer :"},
    {26810, "Traitement en cours..."},
    {26811, "Sélectionnez une fonction"},
    {26812, "Sélectionnez une variable"},
    {26815, "Souhaitez-vous effacer la ou les lignes sélectionnées ?"},
    {26816, "Fichier d'exportation ?"},

    // 271: commands of the record-set pop-ups
    {27101, "^1..."},
    {27102, "Ouvrir..."},
    {27103, "Ouvrir ^1..."},
    {27104, "^1..."},
    {27105, "Trier..."},
    {27106, "Vous ne pourrez pas revenir au tri précédent, continuer ?"},
    {27107, "Attention, le tri précédent sera perdu, continuer ?"},

    // 284: the export of a pane's selection
    {28401, "Format d'exportation de la sélection"},

    // The application's title, the caption of its message boxes.
    {57344, "Virelle"},
};

} // namespace

std::span<const StringTableEntry> DialogStrings()
{
    return kDialogStrings;
}
