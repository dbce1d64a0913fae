/*
 * Supplies numbered French texts, from column titles and help to questions, preference panes and
 * account headings, as one constant table with one accessor. The table sits in an unnamed
 * namespace, so other source files reach it through OverviewStrings() and not by its name. Its
 * entries run in ascending order of number but with gaps, for example from 35315 straight to
 * 35324, so a text has to be found by its number and not by its position. Nothing here fills in
 * the ^1 marks: they are handed out as written, and a reworded text has to keep them.
 */
#include "resources/StringTable.h"

namespace {

// The accounts overview, the group's commands and the group preferences window.
constexpr StringTableEntry kOverviewStrings[] = {
    {26916, "Ouvrir..."},
    {26917, "Fermer"},
    {35309, "Le compte \"^1\" fait déjà partie du groupe de comptes : il n'y est pas ajouté une seconde "
            "fois."},
    {35310, "Vous allez ajouter, au groupe de comptes, non pas les comptes eux-mêmes, mais des références à "
            "ces comptes (des alias)."},
    {35311, "Vous n'allez pas supprimer les comptes eux-mêmes, mais les références à ces comptes."},
    {35315, "Le fichier \"^1\" n'est pas un compte : seuls les fichiers de compte (.CPT) peuvent être "
            "ajoutés au groupe de comptes."},
    // An account row whose file was found damaged: its soldes are not shown until it opens sound.
    {35324, "^1 (endommagé)"},
    {35369, "Souhaitez-vous ouvrir tous les comptes cochés pour la Trésorerie globale ?"},
    {35370, "Souhaitez-vous ouvrir tous les comptes cochés pour les Bilans globaux ?"},
    {35371, "Souhaitez-vous ouvrir tous les comptes cochés pour les Filtres globaux ?"},
    {35372, "Souhaitez-vous ouvrir tous les comptes cochés pour le Portefeuille global ?"},
    {35373, "Souhaitez-vous ouvrir tous les comptes cochés pour le Budget ?"},
    {37201, "Identité"},
    {37202, "Affichage"},
    {37203, "Couleurs"},
    {37204, "Devises"},
    {37205, "Modes"},
    {37206, "Catégories"},
    {37207, "Affectations"},
    {37208, "Filtres"},
    {37209, "Postes"},
    {37210, "Sélections"},
    {37211, "Sauvegardes"},
    {37301, "Vos coordonnées..."},
    {37302, "Vos paramètres d'affichage..."},
    {37303, "Votre palette de couleurs (Majuscule + Modifier pour renommer une couleur)..."},
    {37304, "Vos devises..."},
    {37305, "Vos modes de paiement globaux..."},
    {37306, "Vos catégories globales..."},
    {37307, "Vos affectations globales..."},
    {37308, "Vos feuilles de filtres et leurs filtres associés..."},
    {37309, "Vos postes budgétaires (groupements de catégories)..."},
    {37310, "Vos sélections globales prédéfinies..."},
    {37311, "Sauvegardez vos comptes automatiquement..."},
    {37433, "Préférences"},
    {37434, "Préférences de \"^1\""},
    {40101, "Noms des comptes du groupe de comptes."},
    {40102, "Devises affectées à chacun des compte."},
    {40103, "Date d'historique de travail : date à partir de laquelle les données sont chargées en mémoire."},
    {40104, "Solde en banque du compte, dans la devise du compte."},
    {40105, "Solde réel du compte, dans la devise du compte."},
    {40106, "Solde final du compte, dans la devise du compte."},
    {40107, "Les comptes cochés sont pris en compte dans le Solde global. Pour cocher ou décocher un compte, "
            "double-cliquez dans cette colonne."},
    {40108, "Les comptes cochés sont pris en compte dans la Trésorerie globale. Pour cocher ou décocher un "
            "compte, double-cliquez dans cette colonne."},
    {40109, "Les comptes cochés sont pris en compte dans le Bilan global. Pour cocher ou décocher un compte, "
            "double-cliquez dans cette colonne."},
    {40110, "Les comptes cochés sont pris en compte dans les Filtres globaux. Pour cocher ou décocher un "
            "compte, double-cliquez dans cette colonne."},
    {40111, "Les comptes cochés sont pris en compte dans le Portefeuille global. Pour cocher ou décocher un "
            "compte, double-cliquez dans cette colonne."},
    {40112, "Les comptes cochés sont pris en compte dans le Budget. Pour cocher ou décocher un compte, "
            "double-cliquez dans cette colonne."},
    {40113, "Les comptes cochés sont sauvegardés par la commande \"Sauvegarder\". Pour cocher ou décocher un "
            "compte, double-cliquez dans cette colonne."},
    {40115, "Liste des comptes du groupe de comptes actif. Ce sont les références aux comptes (alias) et non "
            "les comptes eux-mêmes."},
    {40116,
     "Menu local affichant la liste des colonnes du groupe de comptes et permettant de les afficher ou "
     "non."},
    {40117, "Le menu local Préférences permet d'accéder directement au dialogue de préférences du groupe de "
            "comptes actif."},
    {40608, "Changer de devise de référence..."},
    {42422, "Compte"},
    {42423, "Devise"},
    {42424, "Date d'historique [Historique]"},
    {42425, "Solde en banque [En banque]"},
    {42426, "Solde réel [Réel]"},
    {42427, "Solde final [Final]"},
    {42428, "Encours cartes [Encours]"},
    {42429, "Soldes globaux [Soldes]"},
    {42430, "Trésorerie globale [Trésor]"},
    {42431, "Bilan global [Bilan]"},
    {42432, "Filtres globaux [Filtres]"},
    {42433, "Portefeuille global [Titres]"},
    {42434, "Budget"},
    {42435, "Sauvegarder [Sauv]"},
    {42436, "Echeancier [Ech]"},
    {42439, " ("},
    {42440, ")"},
    {42441, " [Zone Euro]"},
    {42442, " [Référence]"},
    {42601, "Dizorod "},
    {42602, "Dizorod de "},
    {42603, "Dizorod sans nom de titulaire"},
    {42604, "Dizorod "},
    {42605, "Dizorod sans nom de banque"},
    {42606, "Dizorod chèque"},
    {42607, "Dizorod d'épargne"},
    {42608, "Dizorod de placement"},
    {42609, "Dizorod de patrimoine"},
    {42610, "Caisses"},
    {42611, "Dizorod de crédit"},
    {42612, "Opérations non bancaires"},
};

} // namespace

// Several runs of numbers go in step, so an insertion in one can upset its partner. A preference
// pane's name and its description are 100 apart: 37203 "Couleurs" goes with 37303, the colour
// palette. Column help trails the column titles by 2321 up to the final balance (42427 and 40106),
// then by 2322 from the global balances on (42429 and 40107), because 42428, the card
// outstandings, has no help text between them. The five questions 35369 to 35373 follow the order
// of titles 42430 to 42434.
std::span<const StringTableEntry> OverviewStrings()
{
    // The array converts to a span that carries its address and its length, so a new entry is
    // counted without any number to update here. The span owns nothing and copies nothing. It
    // stays valid for the whole run because the array has static storage, and since the array is
    // constexpr it is already filled when the initialisers of other source files run. Pieces such
    // as 42439 " (" and 42441 " [Zone Euro]" begin with a space that belongs to the text, so
    // trimming them would join words together.
    return kOverviewStrings;
}
