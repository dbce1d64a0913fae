// The texts of the register as text (export, copy, paste, drop, notes, attachments, original
// amounts) and of the account's history, currency-conversion and statement-loading assistants.

#include "resources/StringTable.h"

namespace {

// Each number is list x 100 + index, so 43201 is entry 1 of list 432, and its place in the array
// says nothing about it: the second entry is 35327 and the third 35329. Undo and redo texts come
// in pairs, the redo ("Refaire") on the even number and the undo ("Annuler") on the odd one after
// it, such as 40504 and 40505 for "Coller". Long texts are split into adjacent literals that the
// compiler joins with nothing between them, so the blank at the end of a piece is part of the
// sentence.
constexpr StringTableEntry kRegisterTextStrings[] = {
    {35326, "Exporter les opérations dans :"},
    {35327, "Exportation d'opérations..."},
    {35329, "Ajouter les opérations à partir du presse-papiers ?"},
    {35391, "Devise d'origine ?"},
    {37444, "Format de copie"},
    {37445, "Copier"},
    {37446, "Format de collage"},
    {37447, "Coller"},
    {40504, "Refaire Coller"},
    {40505, "Annuler Coller"},
    {40506, "Refaire Importer"},
    {40507, "Annuler Importer"},
    {40510, "Refaire Déposer"},
    {40511, "Annuler Déposer"},
    {40834, "Refaire Rechercher les montants d'origine"},
    {40835, "Annuler Rechercher les montants d'origine"},

    // 432: the history and currency-conversion assistants.
    {43201, "Assistant d'historique de travail"},
    {43202, "Date d'historique de travail du compte"},
    {43203, "Cet assistant va vous permettre de modifier la date d'historique de travail du compte."},
    {43204, "Cette date définit à partir de quand les opérations sont chargées en mémoire. Cela a pour "
            "intérêt de diminuer la mémoire nécessaire et les temps de traitement."},
    {43205, "Cette opération est réversible et procède à une réorganisation du fichier. Faites une "
            "sauvegarde de votre compte au préalable."},
    {43206, "Si les reports du compte ont un lien dynamique avec un autre compte, ce lien sera rompu."},
    {43207, "Dans le dialogue qui suit, saisir une date vide revient à supprimer la date d'historique."},
    {43208, "Assistant de conversion en devise..."},
    {43209, "Assistant de sauvegarde de compte en devise"},
    {43210, "Cet assistant va vous permettre de sauvegarder votre compte en le convertissant en devise. "
            "Sélectionnez une devise :"},
    {43211, "Utiliser le compte converti"},
    {43212, "Indiquez si vous souhaitez utiliser le compte converti à la place du précédent dans le "
            "groupe de comptes :"},
    {43213, "Cliquez sur Suite pour procéder à la sauvegarde en devise..."},

    // 433: the statement-loading assistant.
    {43301, "Assistant de chargement de relevé sur Internet"},
    {43302, "Téléchargement du relevé sur le site de votre banque"},
    {43303, "Entrez l'adresse Web du site et votre identifiant (pour mémoire). Cliquez sur \"Aller sur le "
            "site\" et téléchargez le relevé bancaire."},
    {43304, "Si la banque vous propose plusieurs formats, choisissez de préférence Virelle ou Money "
            "(QIF/OFX) ou Quicken (QIF)."},
    {43305, "Site web de votre banque :"},
    {43306, "Votre identifiant personnel :"},
    {43307, "Aller sur le site"},
    {43308, "Une fois le fichier téléchargé sur le bureau, cliquez sur Suite..."},
    {43309, "Lecture du fichier téléchargé"},
    {43310, "Veuillez indiquer le format du relevé téléchargé sur le site Web de votre banque :"},
    {43311, "Format QIF, OFX, CFONB, CCP, CMI, SG Pro ou CA/PAC"},
    {43312, "Format QIF avec dates américaines : MM/JJ/AA(AA)"},
    {43313, "Remarque : Les formats associés aux logiciels Money ou Quicken sont généralement le format "
            "QIF."},
    {43314, "Cliquez sur Suite et sélectionnez le fichier téléchargé..."},
    {43315, "Seules les adresses commençant par http:// ou https:// peuvent être ouvertes."},
};

} // namespace

// Gives ProgramStringTables its view of this area's texts. The array sits in an unnamed namespace,
// so other files can reach it only through this function. Numbers have to stay distinct across the
// tables as well as within this one, because lists are shared: 35391 is here while 35390 belongs
// to the cash-flow texts.
std::span<const StringTableEntry> RegisterTextStrings()
{
    // The array converts to a span that takes its length from the initializer, so a new entry
    // needs no count to be updated. The view stays valid after the return because the array has
    // static storage.
    return kRegisterTextStrings;
}
