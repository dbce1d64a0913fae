#pragma once
// The string-table texts of the record sets of the account and of the group: titles, names of
// new records, prompts and messages.

#include "foundation/Str255.h"

#include <cstdint>

constexpr int16_t kRecordSetTextList = 358;
constexpr int16_t kTextCategories = 2;           // 35802 "Catégories"
constexpr int16_t kTextNewCategorie = 3;         // 35803 "Nouvelle catégorie"
constexpr int16_t kTextCategoriesNoPoste = 4;    // 35804 "Catégories non affectées"
constexpr int16_t kTextModes = 5;                // 35805 "Modes"
constexpr int16_t kTextNewMode = 6;              // 35806 "Nouveau mode"
constexpr int16_t kTextChequiers = 7;            // 35807 "Chéquiers"
constexpr int16_t kTextNewChequier = 8;          // 35808 "Nouveau chéquier"
constexpr int16_t kTextOpAutos = 9;              // 35809 "Opérations automatiques"
constexpr int16_t kTextNewOpAuto = 10;           // 35810 "Nouvelle opération automatique"
constexpr int16_t kTextOpPreds = 11;             // 35811 "Opérations prédéfinies"
constexpr int16_t kTextNewOpPred = 12;           // 35812 "Nouvelle opération prédéfinie"
constexpr int16_t kTextSsOpPreds = 13;           // 35813 "Sous-opérations prédéfinies"
constexpr int16_t kTextNewSsOpPred = 14;         // 35814 "Nouvelle sous-opération prédéfinie"
constexpr int16_t kTextDevises = 15;             // 35815 "Devises"
constexpr int16_t kTextNewDevise = 17;           // 35817 "Nouvelle devise"
constexpr int16_t kTextCouleurs = 18;            // 35818 "Couleurs"
constexpr int16_t kTextTitres = 20;              // 35820 "Titres"
constexpr int16_t kTextNewTitre = 21;            // 35821 "Nouveau titre"
constexpr int16_t kTextPostes = 22;              // 35822 "Postes"
constexpr int16_t kTextNewPoste = 23;            // 35823 "Nouveau poste"
constexpr int16_t kTextLibelles = 24;            // 35824 "Libellés bancaires"
constexpr int16_t kTextNewLibelle = 25;          // 35825 "Nouveau libellé bancaire"
constexpr int16_t kTextDizorod = 26;             // 35826 "Dizorod"
constexpr int16_t kTextNewCompte = 27;           // 35827 "Nouveau compte"
constexpr int16_t kTextOpGenerates = 28;         // 35828 "Opérations générées"
constexpr int16_t kTextNewOpGenerate = 29;       // 35829 "Nouvelle génération"
constexpr int16_t kTextSelections = 36;          // 35836 "Sélection"
constexpr int16_t kTextNewSelection = 37;        // 35837 "Nouvelle sélection"
constexpr int16_t kTextFilters = 38;             // 35838 "Filtre"
constexpr int16_t kTextNewFilter = 39;           // 35839 "Nouveau filtre"
constexpr int16_t kTextUserColumns = 40;         // 35840 "Présentations"
constexpr int16_t kTextUserListColumns = 41;     // 35841 "Présentations (groupe de comptes)"
constexpr int16_t kTextCompteListColumns = 42;   // 35842 "Présentations (compte)"
constexpr int16_t kTextAskColumnsName = 44;      // 35844 "Nom de la présentation :"
constexpr int16_t kTextTargets = 46;             // 35846 "Dizorod de destination"
constexpr int16_t kTextNewTarget = 47;           // 35847 "Nouvelle destination"
constexpr int16_t kTextFilterSheets = 48;        // 35848 "Feuilles de filtres"
constexpr int16_t kTextNewFilterSheet = 49;      // 35849 "Nouvelle feuille de filtres"
constexpr int16_t kTextBaseFilterSheet = 50;     // 35850 "Feuille de base"
constexpr int16_t kTextSimulations = 53;         // 35853 "Simulations"
constexpr int16_t kTextNewSimulation = 54;       // 35854 "Nouvelle simulation"
constexpr int16_t kTextPlacementsEmprunts = 55;  // 35855 "Placements et emprunts"
constexpr int16_t kTextNewPlacementEmprunt = 56; // 35856 "Nouveau placement/emprunt"
constexpr int16_t kTextDico = 57;                // 35857 "Dictionnaire"
constexpr int16_t kTextNewDicoWord = 58;         // 35858 "Nouveau mot"
constexpr int16_t kTextAskDicoWord = 59;         // 35859 "Élément du dictionnaire :"
constexpr int16_t kTextAffectations = 60;        // 35860 "Affectations"
constexpr int16_t kTextNewAffectation = 61;      // 35861 "Nouvelle affectation"

constexpr int16_t kRecordPromptTextList = 353;
constexpr int16_t kTextAskColorName = 2; // 35302 "Nom de la couleur ?"
constexpr int16_t kTextAskImportColorsByName =
    13;                                   // 35313 "Souhaitez-vous importer les couleurs par leur nom ?"
constexpr int16_t kTextChooseTarget = 30; // 35330 "Choisissez une destination :"

constexpr int16_t kRecordAlertTextList = 351;
constexpr int16_t kTextTargetIsSelf =
    23; // 35123 "Vous ne pouvez établir de virement d'un compte sur lui-même !"

// The text of the record sets' list.
inline Str255& RecordSetText(int16_t index, Str255& text)
{
    text.InitFromStringTable(kRecordSetTextList, index);
    return text;
}

// Asks a name with the text `index` of the record sets' list as prompt; the name is the answer
// offered. True on OK with the name changed.
bool AskRecordSetName(int16_t index, Str255& name);
// The same with a prompt given whole.
bool AskRecordSetName(const Str255& prompt, Str255& name);
