/*
 * Holds a fixed table of numbered French texts for the assistants and the selection dialog, and
 * gives read access to it through one function. The table is built at compile time and private to
 * this source, so the returned span is the way in. Several texts refer to each other by wording,
 * so a change to one can require a change to another.
 */
#include "resources/StringTable.h"

namespace {

// The texts of the selection dialog, the about picture and the two group assistants, in
// ascending order of number.
constexpr StringTableEntry kAccountAssistantStrings[] = {
    // 350: the amount row's names by kind
    {35001, "Montant"},
    {35004, "Dépense"},
    {35007, "Recette"},
    {35040, "Report"},
    {35042, "Somme"},
    {35044, "Plus-value"},
    {35046, "Total"},
    {35048, "Solde en banque"},
    {35050, "Solde réel"},
    {35052, "Solde final"},
    {35054, "Période N"},
    {35056, "Période N-1"},
    {35058, "Période N-2"},

    // 352: the about picture's version line
    {35204, " (Windows)"},

    // 365: the selection dialog
    {36502, "Libellé"},
    {36504, "Date"},
    {36505, "No Piece"},
    {36506, "Mode"},
    {36507, "Catégorie"},
    {36508, "Affectation"},
    {36509, "Mois"},
    {36510, "Statut"},
    {36511, "Date pointage"},
    {36512, "Relevé"},
    {36513, "Recherche"},
    {36514, "Nom de la sélection :"},
    {36515, "Remplacer la sélection de même nom ?"},
    {36516, "et"},
    {36517, "ou"},
    {36518, "et"},
    {36519, "^1 ^2"},
    {36520, "^1 ^2 et ^3"},
    {36521, ", et recherche dans les sous-opérations"},
    {36522, "Cet intervalle est vide : la première valeur doit être inférieure ou égale à la seconde."},

    // 423: the new-accounts and group set-up assistants
    {42301, "Assistant de création de comptes"},
    {42303, "Indiquez ci-dessous les informations concernant le compte chèque Monsieur..."},
    {42305, "Indiquez ci-dessous les informations concernant le compte chèque Madame..."},
    {42307, "Indiquez ci-dessous les informations concernant le compte Epargne..."},
    {42309, "Indiquez ci-dessous les informations concernant le compte Titres..."},
    {42310, "Bienvenue dans l'assistant de création de comptes"},
    {42311, "Cet assistant va vous permettre de créer rapidement votre groupe de comptes ainsi que les "
            "comptes associés."},
    {42312, "Un groupe de comptes est une fenêtre qui contient la liste vos comptes."},
    {42313, "Un compte est généralement l'équivalent d'un compte bancaire."},
    {42314, "Cochez les comptes dont vous disposez :"},
    {42315, "Cliquez sur Suite pour continuer..."},
    {42316, "Nom du compte"},
    {42317, "Solde du compte au dernier relevé"},
    {42318, "Liquidités au dernier relevé"},
    {42319, "Création des comptes"},
    {42320, "Virelle va maintenant procéder à la création de vos comptes."},
    {42321, "Cliquez sur Suite et indiquez à quel endroit, sur votre disque dur, créer le dossier avec vos "
            "comptes et votre groupe de comptes."},
    {42322, "Remarque : Il est conseillé de les placer dans le dossier Documents et non à côté de "
            "l'application."},
    {42323, "D'autre part, vous pourrez continuer à paramétrer le groupe de comptes et les comptes à l'aide "
            "des assistants."},
    {42324, "Nom du groupe de comptes :"},
    {42325, "Mes comptes"},
    {42326, "Assistant du Groupe de comptes"},
    {42327, "Bienvenue dans l'assistant du groupe de comptes"},
    {42328, "Cet assistant va vous permettre de paramétrer facilement et rapidement votre groupe de "
            "comptes. Pour continuer, cliquez sur Suite..."},
    {42329, "Définir les coordonnées..."},
    {42330, "Étape 1 sur 5 : Dites moi qui vous êtes..."},
    {42331, "Pour saisir vos coordonnées qui vont servir à l'édition de relevés d'identité bancaire (RIB) et "
            "des courriers, cliquez sur le bouton ci-dessous..."},
    {42332, "Étape 2 sur 5 : Devises"},
    {42333, "Sélectionnez la liste des devises que vous souhaitez ajouter et cliquez sur le bouton "
            "\"Ajouter les devises\"..."},
    {42334, "Ajouter les devises"},
    {42336, "Note : maintenez les touches Majusule ou Ctrl enfoncées pour sélectionner plusieurs devises."},
    {42337, "Les devises sélectionnées ont été ajoutées."},
    {42338, "Étape 3 sur 5 : Catégories"},
    {42339, "Les catégories (Alimentation, Vestimentaire...) vous permettront d'analyser vos dépenses. "
            "Sélectionnez un jeu et cliquez sur \"Ajouter les catégories\"."},
    {42340, "Ajouter les catégories"},
    {42341, "Les catégories sélectionnées ont été ajoutées."},
    {42342, "Étape 4 sur 5 : Affectations"},
    {42343, "Les affectations (Madame, Monsieur, Voiture...) vous permettront d'analyser vos dépenses. "
            "Sélectionnez un jeu et cliquez sur \"Ajouter les affectations\"."},
    {42344, "Ajouter les affectations"},
    {42345, "Les affectations sélectionnées ont été ajoutées."},
    {42346, "Étape 5 sur 5 : C'est fini !"},
    {42347, "Votre groupe est maintenant paramétré. Vous pouvez créer vos comptes à l'aide de la commande "
            "\"Nouveau compte...\" du menu \"Fichier\"."},
    {42348, "Cliquez sur Fin pour quitter l'assistant de paramétrage."},

    // 443: the amount row and the month chooser of the selection dialog
    {44301, "Mois"},
    {44304, "et"},
};

} // namespace

// Button names are repeated inside the instructions: 42333 quotes the text of 42334, 42339 that of
// 42340, and 42343 that of 42344, so each pair must change together. The total of five steps is
// written out in 42330, 42332, 42338, 42342 and 42346, so adding a step means editing all of them.
// Equal texts such as "et" keep separate numbers (36516, 36518, 44304), so one place can be
// reworded without the others.
std::span<const StringTableEntry> AccountAssistantStrings()
{
    // The array has static storage, so the span stays valid for the whole run and the caller has
    // nothing to free. Its length comes from the array type, so a new entry is included without a
    // count to update. A long text is written as adjacent literals that the compiler joins with
    // nothing between them, so the space between two words has to stand inside one of the pieces,
    // as at the end of the first piece of 42311.
    return kAccountAssistantStrings;
}
