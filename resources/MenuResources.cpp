/*
 * Holds the program's menus, keyboard shortcuts and toolbars as compile-time tables and finds them
 * by numeric id. Item arrays are wrapped in titled pop-ups, pop-ups are combined into menus, and
 * shortcut pieces are joined into one table per window; kMenus, kAccelerators and kToolbars then
 * tie the results to ids. A shared id links a window's menu, keys and toolbar, and a shared
 * command number links a menu item to its shortcut and button. The Find functions search these
 * tables first and pass an id they lack to the frame lookups. Nothing is modified at run time, so
 * calls can come in any order.
 */
#include "resources/MenuResources.h"

#include "resources/FrameMenuResources.h"

#include <algorithm>
#include <array>

namespace {

// The pop-ups every window menu shares.
constexpr MenuItemResource kFichierItems[] = {
    {1024, "Nouveau groupe de comptes..."},
    {1025, "Ouvrir un groupe de comptes..."},
    {0, ""},
    {57600, "Nouveau compte..."},
    {57601, "Ouvrir un compte...\tCtrl+O"},
    {0, ""},
    {57602, "Fermer\tCtrl+W"},
    {1035, "Fermer les comptes"},
    {0, ""},
    {57603, "Enregistrer...\tCtrl+S"},
    {57611, "Sauvegarder..."},
    {0, ""},
    {1027, "Convertir en devise..."},
    {0, ""},
    {1034, "Date d'historique de travail..."},
    {0, ""},
    {1026, "Placements et emprunts..."},
    {0, ""},
    {500, "Importer..."},
    {501, "Exporter..."},
    {0, ""},
    {57605, "Mise en page..."},
    {57609, "Apercu avant impression..."},
    {57607, "Imprimer...\tCtrl+P"},
    {0, ""},
    {57665, "Quitter\tCtrl+Q"},
};
// The text after the tab only displays a shortcut; FindAcceleratorCommand never reads it. "Ctrl+Z"
// here and {'Z', kAccelControl, 57643} in kCommonKeys are separate entries, so a shortcut has to
// be changed in both places.
constexpr MenuItemResource kEditionItems[] = {
    {57643, "Annuler\tCtrl+Z"},
    {0, ""},
    {57635, "Couper\tCtrl+X"},
    {57634, "Copier\tCtrl+C"},
    {57637, "Coller\tCtrl+V"},
    {57632, "Effacer"},
    {57642, "Tout sélectionner...\tCtrl+A"},
};
// The shortcuts shown on 2028, 2011 and 2012 come from kGroupeKeys, so a window table that goes
// with this pop-up joins that piece. The accounts overview writes the same three into kDizorodKeys
// instead.
constexpr MenuItemResource kGroupeItems[] = {
    {2028, "Liste des comptes...\tCtrl+K"},
    {0, ""},
    {2010, "Solde global"},
    {2011, "Trésorerie globale\tCtrl+Maj+T"},
    {2015, "Portefeuille global"},
    {0, ""},
    {2012, "Bilan global\tCtrl+Maj+B"},
    {2017, "Bilan des dépenses"},
    {2018, "Bilan des revenus"},
    {2019, "Bilan de l'épargne"},
    {0, ""},
    {2026, "Bilan par affectations"},
    {2027, "Bilan croisé"},
    {0, ""},
    {2013, "Filtres globaux"},
    {2014, "Détail global..."},
    {0, ""},
    {2016, "Budget"},
    {2009, "Echéancier"},
    {0, ""},
    {2150, "Livre de comptes"},
    {0, ""},
    {2004, "Assistant..."},
    {2002, "Préférences..."},
};
// The six shortcuts shown here are the six entries of kCompteMenuKeys. Ctrl+T and Ctrl+B also
// appear in "Groupe", but with Maj added, and the two stay apart because modifiers are compared
// exactly.
constexpr MenuItemResource kCompteItems[] = {
    {1100, "Liste\tCtrl+L"},
    {1101, "Trésorerie\tCtrl+T"},
    {1102, "Internet\tCtrl+I"},
    {1103, "Relevés"},
    {0, ""},
    {1104, "Bilan général\tCtrl+B"},
    {1116, "Bilan des dépenses"},
    {1117, "Bilan des revenus"},
    {1118, "Bilan de l'épargne"},
    {0, ""},
    {1119, "Bilan par affectations"},
    {1120, "Bilan croisé"},
    {0, ""},
    {1105, "Filtres\tCtrl+H"},
    {1106, "Détail..."},
    {0, ""},
    {1107, "Portefeuille"},
    {1108, "Notes\tCtrl+J"},
    {0, ""},
    {1109, "Courrier..."},
    {1110, "Relevé d'identité..."},
    {0, ""},
    {1111, "Ajouter au groupe de comptes"},
    {0, ""},
    {1112, "Assistant..."},
    {1113, "Préférences..."},
};
// In windows without the "Groupe" pop-up, kWindowsMenuKeys binds Ctrl+K to 9310; in windows that
// have it, Ctrl+K goes to 2028.
constexpr MenuItemResource kFenetresItems[] = {
    {9502, "Environnement graphique"},
    {9301, "Convertisseur Euro"},
    {0, ""},
    {9310, "Groupe de comptes"},
};
constexpr MenuItemResource kAideItems[] = {
    {9602, "Manuel d'utilisation (PDF)"},
    {9603, "Documentation (HTML)"},
    {9604, "Informations en ligne"},
    {0, ""},
    {9600, "Mises à jour..."},
    {0, ""},
    {57664, "À propos de Virelle Personnel..."},
};

// The item arrays differ in length, so a pop-up refers to its items instead of containing them,
// and the arrays must live as long as the pop-ups do. Menu bars that copy kFichierPopup still
// reach the same items, so one edit to kFichierItems shows up in all of them.
constexpr MenuPopupResource kFichierPopup{"Fichier", kFichierItems};
constexpr MenuPopupResource kEditionPopup{"Edition", kEditionItems};
constexpr MenuPopupResource kGroupePopup{"Groupe", kGroupeItems};
constexpr MenuPopupResource kComptePopup{"Compte", kCompteItems};
constexpr MenuPopupResource kFenetresPopup{"Fenêtres", kFenetresItems};
constexpr MenuPopupResource kAidePopup{"?", kAideItems};

// The main window's menu bar.
constexpr MenuPopupResource kMainMenu[] = {kFichierPopup, kEditionPopup, kFenetresPopup, kAidePopup};

// The group balances window ("Solde global").
constexpr MenuItemResource kSoldesItems[] = {
    {5000, "Prévu/Engagé/Pointé..."},
    {0, ""},
    {900, "Détail de la cellule\tCtrl+D"},
    {903, "Générer un graphique"},
};
// There is no "Compte" pop-up in this bar, and kSoldesKeys accordingly leaves out kCompteMenuKeys.
constexpr MenuPopupResource kSoldesMenu[] = {
    kFichierPopup, kEditionPopup, kGroupePopup, {"&Solde global", kSoldesItems}, kFenetresPopup, kAidePopup};

// The graph window's menu "Graphique".
constexpr MenuItemResource kGraphItems[] = {
    {910, "Courbes\tCtrl+1"},
    {911, "Aires\tCtrl+2"},
    {912, "Points\tCtrl+3"},
    {913, "Points liés\tCtrl+4"},
    {914, "Histogrammes\tCtrl+5"},
    {915, "Secteurs\tCtrl+6"},
    {0, ""},
    {920, "Grille\tCtrl+G"},
    {921, "Légende\tCtrl+L"},
    {922, "Tableau des valeurs\tCtrl+T"},
    {923, "Couleurs automatiques\tCtrl+J"},
    {0, ""},
    {924, "Afficher les montants\tCtrl+M"},
    {925, "Montants en pourcentage\tCtrl+B"},
};
// The main window's menus with the graph's own between "Edition" and "Fenêtres".
constexpr MenuPopupResource kGraphMenu[] = {kFichierPopup, kEditionPopup, {"Graphique", kGraphItems}, kFenetresPopup,
                                            kAidePopup};

// The print preview window's menus.
constexpr MenuItemResource kPreviewFileItems[] = {
    {57600, "Nouveau compte..."},
    {57601, "Ouvrir un compte...\tCtrl+O"},
    {0, ""},
    {57602, "Fermer\tCtrl+W"},
    {57603, "Enregistrer...\tCtrl+S"},
    {57604, "Enregistrer sous..."},
    {0, ""},
    {1024, "Créer un groupe de comptes..."},
    {1025, "Ouvrir un groupe de comptes..."},
    {0, ""},
    {500, "Importer..."},
    {501, "Exporter..."},
    {0, ""},
    {57605, "Mise en page..."},
    {57607, "Imprimer...\tCtrl+P"},
    {0, ""},
    {57665, "Quitter\tCtrl+Q"},
};
// The zoom digits do not follow the order of the items: 2 gives 200 %, 1 gives 100 %, 5 gives 50 %
// and 4 gives 25 %. kPreviewOwnKeys has to keep the same pairing.
constexpr MenuItemResource kPreviewItems[] = {
    {931, "Première page"},
    {932, "Dernière page"},
    {0, ""},
    {933, "Page précédente"},
    {934, "Page suivante"},
    {0, ""},
    {935, "Zoom avant\tCtrl++Flêche haut"},
    {936, "Zoom arrière\tCtrl++Flêche bas"},
    {0, ""},
    {937, "200 %\tCtrl+2"},
    {938, "100 %\tCtrl+1"},
    {939, "50 %\tCtrl+5"},
    {940, "25 %\tCtrl+4"},
};
// "Fichier" is a list of its own here, not kFichierPopup: it has 57604, "Enregistrer sous...", and
// lacks the preview command 57609, among other differences. An item added to kFichierItems does
// not appear in this window unless it is added to kPreviewFileItems too.
constexpr MenuPopupResource kPreviewMenu[] = {
    {"Fichier", kPreviewFileItems}, kEditionPopup, {"Aperçu", kPreviewItems}, kFenetresPopup, kAidePopup};


// The account register ("Liste", 141; a securities account's 142) and its pop-ups.
constexpr MenuItemResource kListeEditionItems[] = {
    {57643, "Annuler\tCtrl+Z"},
    {0, ""},
    {57635, "Couper\tCtrl+X"},
    {57634, "Copier\tCtrl+C"},
    {57637, "Coller\tCtrl+V"},
    {57632, "Effacer"},
    {57642, "Tout sélectionner...\tCtrl+A"},
    {0, ""},
    {3000, "Editer...\tCtrl+E"},
    {3001, "Dupliquer...\tCtrl+D"},
    {3015, "Pointer...\tCtrl+Maj+Y"},
    {0, ""},
    {3002, "Additionner les sous-opérations"},
    {3003, "Grouper en sous-opérations"},
    {0, ""},
    {3004, "Prédéfinir..."},
    {3005, "Automatiser..."},
    {0, ""},
    {3006, "Virement..."},
    {3017, "Montrer le virement"},
    {0, ""},
    {3007, "Générer une remise..."},
    {3018, "Générer un document..."},
    {0, ""},
    {3008, "Masquer"},
    {3009, "Déployer"},
    {3010, "Contracter"},
    {0, ""},
    {3011, "Atteindre...\tCtrl+F"},
    {3012, "Suivant\tCtrl+G"},
};
// The part that both registers have in common. It begins directly with an item, so a head placed
// before it must end with a 0 entry to keep the two groups divided.
constexpr MenuItemResource kListeTail[] = {
    {3103, "Tout montrer\tCtrl+Maj+M"},
    {3104, "Montrer...\tCtrl+M"},
    {0, ""},
    {3105, "Afficher les soldes"},
    {3106, "Afficher les totaux"},
    {0, ""},
    {3107, "Mode Pointage\tCtrl+Y"},
    {3122, "Mode Règlement"},
    {0, ""},
    {3109, "Ajuster les dates de pointage"},
    {3121, "Ajuster les dates prévues"},
    {0, ""},
    {3108, "Traiter les événements..."},
};
// Puts a register's own first items before the common tail at compile time. The length is computed
// from both arrays: 5 + 13 = 18 items for kListeHead, 4 + 13 = 17 for kListeTitresHead. Head is
// deduced from the reference to the array, so the argument must be a real array and not a pointer.
template <size_t Head> constexpr auto ListeItems(const MenuItemResource (&head)[Head])
{
    std::array<MenuItemResource, Head + std::size(kListeTail)> items{};
    // Runs on through both loops, so the tail starts where the head stopped. It ends at exactly
    // Head plus the tail's size, leaving no element unfilled and none written out of range.
    size_t next = 0;
    for (const MenuItemResource& item : head)
        items[next++] = item;
    for (const MenuItemResource& item : kListeTail)
        items[next++] = item;
    return items;
}
constexpr MenuItemResource kListeHead[] = {
    {3100, "Nouvelles opérations\tCtrl+N"},
    {3101, "Nouvelles sous-opérations\tCtrl+Maj+N"},
    {0, ""},
    {3120, "Nouveau chèque annulé"},
    {0, ""},
};
// For a securities account Ctrl+N belongs to 3102, and 3100 stays in the menu without a shortcut.
// kListeTitresNewKeys makes the same switch in the key table, so the two have to change together.
constexpr MenuItemResource kListeTitresHead[] = {
    {3102, "Achat-vente de titres\tCtrl+N"},
    {3101, "Nouvelles sous-opérations\tCtrl+Maj+N"},
    {3100, "Opérations sur liquidités"},
    {0, ""},
};
// The joined arrays need names because the menus below refer to their elements. Calling ListeItems
// inside a menu's initializer would leave the menu referring to a temporary that is already gone.
constexpr auto kListeItems = ListeItems(kListeHead);
constexpr auto kListeTitresItems = ListeItems(kListeTitresHead);
// Has the same title as kEditionPopup but a longer list, which repeats the seven shared entries
// before the register's own. A change to kEditionItems must be repeated in kListeEditionItems to
// reach the registers.
constexpr MenuPopupResource kListeEditionPopup{"Edition", kListeEditionItems};
// The register's menus: "Groupe" and "Compte" as every account window's, then "Liste".
constexpr MenuPopupResource kListeMenu[] = {kFichierPopup, kListeEditionPopup,     kGroupePopup,
                                            kComptePopup,  {"Liste", kListeItems}, kFenetresPopup,
                                            kAidePopup};
// Differs from kListeMenu in the items of "Liste" alone; the other pop-ups and their order are the
// same.
constexpr MenuPopupResource kListeTitresMenu[] = {kFichierPopup, kListeEditionPopup,           kGroupePopup,
                                                  kComptePopup,  {"Liste", kListeTitresItems}, kFenetresPopup,
                                                  kAidePopup};
// In this array and the five after it, an item's number is its position counted from 1, with
// dividers counted as well. Inserting or moving an entry therefore renumbers those behind it.
constexpr MenuItemResource kColourItems[] = {
    {1, "Unie"}, {2, "Selon dépense/recette"}, {3, "Selon prévu/engagé/pointé"},
    {4, "Selon la catégorie"}, {5, "Selon l'affectation"}, {6, "Selon le mode"},
};
// The divider takes position 3, so "Masquer la colonne" is 4 and not 3.
constexpr MenuItemResource kTitleItems[] = {
    {1, "Critère de tri primaire"}, {2, "Critère de tri secondaire"}, {0, ""}, {4, "Masquer la colonne"},
};
// Two dividers take positions 4 and 7, which is why the numbers run 1, 2, 3, 5, 6, 8.
constexpr MenuItemResource kSoldesLineItems[] = {
    {1, "Reports"}, {2, "Sommes"}, {3, "Plus-values"}, {0, ""}, {5, "Totaux"}, {6, "Soldes"},
    {0, ""},        {8, "Masquer les soldes"},
};
constexpr MenuItemResource kTotauxLineItems[] = {
    {1, "Total prévu/engagé/pointé"}, {2, "Total dépenses/recettes"}, {3, "Total ht/tva/ttc"},
    {4, "Masquer les totaux"},
};
constexpr MenuItemResource kCounterItems[] = {
    {1, "Edition"}, {2, "Pointage"}, {3, "Addition"}, {4, "Comptage"}, {0, ""}, {6, "Remise à zéro"},
};
constexpr MenuItemResource kSelectionItems[] = {
    {1, "Tout montrer"}, {0, ""}, {3, "Montrer..."}, {4, "Détail..."},
};
// Each of these pop-ups is wrapped in an array of one so that it fits kMenus like a full menu bar.
// Their item numbers repeat from one to the next, so a choice has a meaning only together with the
// menu id: 4 is "Masquer la colonne" in 45 but "Masquer les totaux" in 47.
constexpr MenuPopupResource kColourMenu[] = {{"Couleur", kColourItems}};
constexpr MenuPopupResource kTitleMenu[] = {{"Colonne", kTitleItems}};
constexpr MenuPopupResource kSoldesLineMenu[] = {{"Soldes", kSoldesLineItems}};
constexpr MenuPopupResource kTotauxLineMenu[] = {{"Totaux", kTotauxLineItems}};
constexpr MenuPopupResource kCounterMenu[] = {{"Compteur", kCounterItems}};
constexpr MenuPopupResource kSelectionMenu[] = {{"Sélection", kSelectionItems}};

// The accounts overview window ("Dizorod").
constexpr MenuItemResource kDizorodEditionItems[] = {
    {57643, "Annuler\tCtrl+Z"},
    {0, ""},
    {57635, "Couper\tCtrl+X"},
    {57634, "Copier\tCtrl+C"},
    {57637, "Coller\tCtrl+V"},
    {57632, "Retirer du groupe"},
    {0, ""},
    {2001, "Informations...\tCtrl+I"},
    {2003, "Voir l'original\tCtrl+E"},
    {0, ""},
    {57642, "Tout sélectionner...\tCtrl+A"},
};
constexpr MenuItemResource kDizorodItems[] = {
    {2000, "Ajouter des comptes..."},
    {0, ""},
    {2200, "Classement par défaut"},
    {2201, "Classement par type de compte"},
    {2202, "Classement par devise"},
    {2203, "Classement par titulaire"},
    {2204, "Classement par banque"},
    {0, ""},
    {2021, "Mise à jour des devises"},
    {0, ""},
    {2025, "Envoyer les soldes..."},
    {2029, "Synchronisation assistant personnel..."},
};
// This window's "Edition" shows command 57632 as "Retirer du groupe", where the shared pop-up
// calls it "Effacer". The number is the same, and so is the Delete key that sends it, so code
// handling 57632 has to know which window is concerned.
constexpr MenuPopupResource kDizorodMenu[] = {kFichierPopup, {"Edition", kDizorodEditionItems},
                                              kGroupePopup,  {"Dizorod", kDizorodItems},
                                              kFenetresPopup, kAidePopup};

// The account's statements (150), securities (147) and notes (148) windows.
constexpr MenuItemResource kRelevesEditionItems[] = {
    {57643, "Annuler\tCtrl+Z"},
    {0, ""},
    {57635, "Couper\tCtrl+X"},
    {57634, "Copier\tCtrl+C"},
    {57637, "Coller\tCtrl+V"},
    {57632, "Effacer"},
    {0, ""},
    {3801, "Renommer..."},
};
// Commands 900 and 903 have the same numbers and labels here as in the group balances and
// securities windows.
constexpr MenuItemResource kRelevesItems[] = {
    {3802, "Modes..."},
    {0, ""},
    {900, "Détail de la cellule\tCtrl+D"},
    {903, "Générer un graphique"},
};
// The "Edition" of this window has no "Tout sélectionner", which is why its keys are built from
// kCommonKeysWithoutSelectAll.
constexpr MenuPopupResource kRelevesMenu[] = {
    kFichierPopup, {"Edition", kRelevesEditionItems}, kGroupePopup,
    kComptePopup,  {"Relevés", kRelevesItems},        kFenetresPopup,
    kAidePopup};
constexpr MenuItemResource kTitresEditionItems[] = {
    {57643, "Annuler\tCtrl+Z"},
    {0, ""},
    {57635, "Couper\tCtrl+X"},
    {57634, "Copier\tCtrl+C"},
    {57637, "Coller\tCtrl+V"},
    {57632, "Effacer"},
    {57642, "Tout sélectionner...\tCtrl+A"},
    {0, ""},
    {3204, "Cotation sur Internet\tCtrl+U"},
    {3205, "Actualiser le cours par Internet"},
};
// Items 1900 to 1903 show Ctrl+1, Ctrl+2, Ctrl+3 and Ctrl+0: "Tout" comes last in the menu but has
// the digit 0. kTitresOwnKeys binds them in the same way.
constexpr MenuItemResource kTitresItems[] = {
    {3250, "Ajouter un titre..."},
    {3202, "Titres..."},
    {0, ""},
    {9105, "Début de période..."},
    {9106, "Nombre de mois..."},
    {0, ""},
    {3200, "Prix moyen et gain"},
    {0, ""},
    {3203, "Actualiser les cours par Internet"},
    {3201, "Actualiser les cours par fichier"},
    {0, ""},
    {1900, "Prévu\tCtrl+1"},
    {1901, "Engagé\tCtrl+2"},
    {1902, "Pointé\tCtrl+3"},
    {1903, "Tout\tCtrl+0"},
    {0, ""},
    {900, "Détail de la cellule\tCtrl+D"},
    {903, "Générer un graphique"},
};
constexpr MenuPopupResource kTitresMenu[] = {kFichierPopup, {"Edition", kTitresEditionItems}, kGroupePopup,
                                             kComptePopup,  {"Portefeuille", kTitresItems},   kFenetresPopup,
                                             kAidePopup};
constexpr MenuItemResource kNotesItems[] = {
    {3508, "Nouvelle note..."},
    {3509, "Supprimer la note..."},
    {3510, "Renommer la note"},
};
// This window keeps the shared "Edition", including "Tout sélectionner", so kNotesKeys can start
// from the full kCommonKeys.
constexpr MenuPopupResource kNotesMenu[] = {kFichierPopup, kEditionPopup,          kGroupePopup,
                                            kComptePopup,  {"Notes", kNotesItems}, kFenetresPopup,
                                            kAidePopup};
// The group schedule (155) and the euro converter (304): the group windows' menu bar alone.
constexpr MenuPopupResource kGroupeWindowMenu[] = {kFichierPopup, kEditionPopup, kGroupePopup, kFenetresPopup,
                                                   kAidePopup};

// Lookup takes the first row with a matching id, so ids must stay unique, while the order of the
// rows does not matter. One menu may serve several ids, as kGroupeWindowMenu does for 155 and 304.
// A row here also takes precedence over a frame menu with the same id.
constexpr MenuResource kMenus[] = {
    {kMainMenuId, kMainMenu},
    {130, kDizorodMenu},
    {131, kSoldesMenu},
    {141, kListeMenu},
    {142, kListeTitresMenu},
    {43, kColourMenu},
    {45, kTitleMenu},
    {46, kSoldesLineMenu},
    {47, kTotauxLineMenu},
    {48, kCounterMenu},
    {49, kSelectionMenu},
    {301, kGraphMenu},
    {302, kPreviewMenu},
    {147, kTitresMenu},
    {148, kNotesMenu},
    {150, kRelevesMenu},
    {155, kGroupeWindowMenu},
    {304, kGroupeWindowMenu},
};

// Key codes here are Windows virtual-key codes, not characters. Letters and digits may be written
// as 'A' or '1' because their codes equal the uppercase ASCII values. A lowercase letter would
// name another key: 'a' is 0x61, the same value as kKeyPad1.
constexpr uint16_t kKeyUp = 0x26;
constexpr uint16_t kKeyDown = 0x28;
// The keypad digits have consecutive codes, so the tables count from this one: kKeyPad1 + 4 is
// keypad 5 and kKeyPad1 - 1 is keypad 0.
constexpr uint16_t kKeyPad1 = 0x61;

// Digits are entered twice because the top row and the keypad send different codes: '1' is 0x31
// and kKeyPad1 is 0x61. With one of the two rows missing, Ctrl with that digit would find no
// command on that part of the keyboard.
constexpr AcceleratorResource kGraphOwnKeys[] = {
    {'1', kAccelControl, 910},          {'2', kAccelControl, 911},
    {'3', kAccelControl, 912},          {'4', kAccelControl, 913},
    {'5', kAccelControl, 914},          {'6', kAccelControl, 915},
    {kKeyPad1, kAccelControl, 910},     {kKeyPad1 + 1, kAccelControl, 911},
    {kKeyPad1 + 2, kAccelControl, 912}, {kKeyPad1 + 3, kAccelControl, 913},
    {kKeyPad1 + 4, kAccelControl, 914}, {kKeyPad1 + 5, kAccelControl, 915},
    {'G', kAccelControl, 920},          {'L', kAccelControl, 921},
    {'T', kAccelControl, 922},          {'J', kAccelControl, 923},
    {'M', kAccelControl, 924},          {'B', kAccelControl, 925},
};


// These three give the older editing shortcuts beside the letter keys: Alt+Backspace undoes,
// Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes. They send the same commands as
// Ctrl+Z, X, C and V.
constexpr uint16_t kKeyBack = 0x08;
constexpr uint16_t kKeyInsert = 0x2D;
constexpr uint16_t kKeyDelete = 0x2E;

// The keys every window has (the main window's whole table), with Ctrl+A.
constexpr AcceleratorResource kCommonKeys[] = {
    {'O', kAccelControl, 57601},      {'W', kAccelControl, 57602},        {'S', kAccelControl, 57603},
    {'P', kAccelControl, 57607},      {'Q', kAccelControl, 57665},        {'Z', kAccelControl, 57643},
    {'X', kAccelControl, 57635},      {'C', kAccelControl, 57634},        {'V', kAccelControl, 57637},
    {kKeyDelete, 0, 57632},           {'A', kAccelControl, 57642},        {kKeyBack, kAccelAlt, 57643},
    {kKeyDelete, kAccelShift, 57635}, {kKeyInsert, kAccelControl, 57634}, {kKeyInsert, kAccelShift, 57637},
};
// The keys of the "Groupe" menu.
constexpr AcceleratorResource kGroupeKeys[] = {
    {'K', kAccelControl, 2028},
    {'T', kAccelControl | kAccelShift, 2011},
    {'B', kAccelControl | kAccelShift, 2012},
};

// Windows whose menu has no "Groupe": Ctrl+K, which their "Fenêtres" shows beside the group's
// accounts window, brings that window forward.
constexpr AcceleratorResource kWindowsMenuKeys[] = {{'K', kAccelControl, 9310}};

// One table from shared pieces.
template <size_t... Sizes> constexpr auto JoinKeys(const AcceleratorResource (&... pieces)[Sizes])
{
    // The length is the sum of the piece sizes, so adding a key to a piece resizes each table
    // built from it. The fold over + has no value for an empty pack, so at least one piece must be
    // passed.
    std::array<AcceleratorResource, (Sizes + ...)> keys{};
    size_t next = 0;
    // The pieces are arrays of different sizes and hence of different types; viewing them all as
    // spans lets one loop walk them. Their order is kept, and it matters when two pieces bind the
    // same key, because FindAcceleratorCommand returns the earlier entry.
    for (const std::span<const AcceleratorResource> piece : {std::span<const AcceleratorResource>(pieces)...})
        for (const AcceleratorResource& key : piece)
            keys[next++] = key;
    return keys;
}

// The group balances window: the common keys, those of "Groupe" and Ctrl+D.
constexpr AcceleratorResource kSoldesOwnKeys[] = {{'D', kAccelControl, 900}};
// The sizes add up to 15 + 3 + 1 = 19 entries.
constexpr auto kSoldesKeys = JoinKeys(kCommonKeys, kGroupeKeys, kSoldesOwnKeys);

// The print preview: the common keys, then its pages and zoom levels (digits on both keyboards).
constexpr AcceleratorResource kPreviewOwnKeys[] = {
    {kKeyUp, kAccelControl, 935},       {kKeyDown, kAccelControl, 936},     {0x24, 0, 931},
    {0x23, 0, 932},                     {0x21, 0, 933},                     {0x22, 0, 934},
    {'2', kAccelControl, 937},          {'1', kAccelControl, 938},          {'5', kAccelControl, 939},
    {'4', kAccelControl, 940},          {kKeyPad1 + 1, kAccelControl, 937}, {kKeyPad1, kAccelControl, 938},
    {kKeyPad1 + 4, kAccelControl, 939}, {kKeyPad1 + 3, kAccelControl, 940},
};
// This table takes kWindowsMenuKeys and not kGroupeKeys. Both bind Ctrl+K, to 9310 and 2028, so
// with both joined the later one would never be reached.
constexpr auto kPreviewKeys = JoinKeys(kCommonKeys, kWindowsMenuKeys, kPreviewOwnKeys);

// The account register's own keys: those of "Liste" and of its "Edition" tail.
constexpr uint16_t kKeyReturn = 0x0D;
// The plus key of the keypad. Its code equals the character 'k', one more reason to write letter
// keys in uppercase.
constexpr uint16_t kKeyAdd = 0x6B;
constexpr AcceleratorResource kListeOwnKeys[] = {
    {'X', kAccelControl | kAccelShift, 57635}, {'C', kAccelControl | kAccelShift, 57634},
    {'V', kAccelControl | kAccelShift, 57637}, {'E', kAccelControl, 3000},
    {kKeyReturn, 0, 3000},                     {'D', kAccelControl, 3001},
    {'Y', kAccelControl | kAccelShift, 3015},  {'F', kAccelControl, 3011},
    {'G', kAccelControl, 3012},                {'N', kAccelControl | kAccelShift, 3101},
    {kKeyReturn, kAccelControl | kAccelShift, 3101}, {'M', kAccelControl | kAccelShift, 3103},
    {kKeyAdd, kAccelControl, 3103},            {'M', kAccelControl, 3104},
    {'Y', kAccelControl, 3107},
};
// Kept apart from kListeOwnKeys because Ctrl+N and Ctrl+Enter are the bindings on which the two
// registers differ: 3100 for an ordinary account, 3102 for a securities account.
constexpr AcceleratorResource kListeNewKeys[] = {{'N', kAccelControl, 3100}, {kKeyReturn, kAccelControl, 3100}};
constexpr AcceleratorResource kListeTitresNewKeys[] = {{'N', kAccelControl, 3102},
                                                       {kKeyReturn, kAccelControl, 3102}};

// The accounts overview window: its own table of 24 entries.
constexpr AcceleratorResource kDizorodKeys[] = {
    {kKeyBack, kAccelAlt, 57643},
    {kKeyDelete, kAccelShift, 57635},
    {kKeyInsert, kAccelControl, 57634},
    {kKeyInsert, kAccelShift, 57637},
    {'O', kAccelControl, 57601},
    {'W', kAccelControl, 57602},
    {'S', kAccelControl, 57603},
    {'P', kAccelControl, 57607},
    {'Q', kAccelControl, 57665},
    {kKeyReturn, kAccelControl, 2005},
    {'Z', kAccelControl, 57643},
    {'X', kAccelControl, 57635},
    {'C', kAccelControl, 57634},
    {'V', kAccelControl, 57637},
    {kKeyDelete, 0, 57632},
    {'I', kAccelControl, 2001},
    {'E', kAccelControl, 2003},
    {'A', kAccelControl, 57642},
    {'K', kAccelControl, 2028},
    {'T', kAccelControl | kAccelShift, 2011},
    {'B', kAccelControl | kAccelShift, 2012},
    {'T', kAccelControl | kAccelShift, 2011},
    {'B', kAccelControl | kAccelShift, 2012},
    {'U', kAccelControl | kAccelShift, 2015},
};

// The account's statements, securities and notes windows: the common keys, those of "Groupe" and
// "Compte"; the statements without Ctrl+A and with Ctrl+D, the securities with Ctrl+D and their
// quote and state keys.
constexpr AcceleratorResource kCompteMenuKeys[] = {
    {'L', kAccelControl, 1100}, {'T', kAccelControl, 1101}, {'I', kAccelControl, 1102},
    {'B', kAccelControl, 1104}, {'H', kAccelControl, 1105}, {'J', kAccelControl, 1108},
};
// The account register: its menu has "Groupe" and "Compte", so their keys come with its own.
constexpr auto kListeKeys = JoinKeys(kCommonKeys, kListeOwnKeys, kListeNewKeys, kGroupeKeys, kCompteMenuKeys);
// Same pieces in the same order as kListeKeys, apart from the one for new entries. Both tables
// come to 15 + 15 + 2 + 3 + 6 = 41 entries.
constexpr auto kListeTitresKeys =
    JoinKeys(kCommonKeys, kListeOwnKeys, kListeTitresNewKeys, kGroupeKeys, kCompteMenuKeys);
// Repeats kCommonKeys without its Ctrl+A row, 14 entries instead of 15, since JoinKeys can add
// pieces but not remove a key. A change to kCommonKeys has to be made here as well.
constexpr AcceleratorResource kCommonKeysWithoutSelectAll[] = {
    {'O', kAccelControl, 57601},        {'W', kAccelControl, 57602},
    {'S', kAccelControl, 57603},        {'P', kAccelControl, 57607},
    {'Q', kAccelControl, 57665},        {'Z', kAccelControl, 57643},
    {'X', kAccelControl, 57635},        {'C', kAccelControl, 57634},
    {'V', kAccelControl, 57637},        {kKeyDelete, 0, 57632},
    {kKeyBack, kAccelAlt, 57643},       {kKeyDelete, kAccelShift, 57635},
    {kKeyInsert, kAccelControl, 57634}, {kKeyInsert, kAccelShift, 57637},
};
constexpr AcceleratorResource kRelevesOwnKeys[] = {{'D', kAccelControl, 900}};
// Ctrl with 0 to 3 is bound for both the top row and the keypad; keypad 0 is written kKeyPad1 - 1.
constexpr AcceleratorResource kTitresOwnKeys[] = {
    {'D', kAccelControl, 900},           {'U', kAccelControl, 3204},          {'0', kAccelControl, 1903},
    {kKeyPad1 - 1, kAccelControl, 1903}, {'1', kAccelControl, 1900},          {kKeyPad1, kAccelControl, 1900},
    {'2', kAccelControl, 1901},          {kKeyPad1 + 1, kAccelControl, 1901}, {'3', kAccelControl, 1902},
    {kKeyPad1 + 2, kAccelControl, 1902},
};
constexpr auto kRelevesKeys =
    JoinKeys(kCommonKeysWithoutSelectAll, kGroupeKeys, kCompteMenuKeys, kRelevesOwnKeys);
// None of the window's own keys occurs in the three pieces before it, so each one can be reached.
// A new key should be checked against those pieces, because an earlier entry with the same key and
// modifiers would win.
constexpr auto kTitresKeys = JoinKeys(kCommonKeys, kGroupeKeys, kCompteMenuKeys, kTitresOwnKeys);
constexpr auto kNotesKeys = JoinKeys(kCommonKeys, kGroupeKeys, kCompteMenuKeys);
// The group schedule and the euro converter: the common keys and those of "Groupe".
constexpr auto kGroupeWindowKeys = JoinKeys(kCommonKeys, kGroupeKeys);
// The graph window: the main window's keys and the graph's.
constexpr auto kGraphKeys = JoinKeys(kCommonKeys, kWindowsMenuKeys, kGraphOwnKeys);
// The main window: the common keys and Ctrl+K of its "Fenêtres".
constexpr auto kMainKeys = JoinKeys(kCommonKeys, kWindowsMenuKeys);

// The context pop-ups 43 to 49 have menus but no keys, so they have no row here. The ids must
// match those in kMenus for the shortcuts shown in a menu to agree with the keys that work in its
// window.
constexpr AcceleratorTable kAccelerators[] = {
    {kMainMenuId, kMainKeys}, {130, kDizorodKeys}, {131, kSoldesKeys},       {141, kListeKeys},
    {142, kListeTitresKeys},  {301, kGraphKeys},   {302, kPreviewKeys},      {147, kTitresKeys},
    {148, kNotesKeys},        {150, kRelevesKeys}, {155, kGroupeWindowKeys}, {304, kGroupeWindowKeys},
};

// The numbers are command ids, and 0 separates groups of buttons. The other toolbars begin with
// these same ten entries written out again, so a change to this common part has to be repeated in
// each of them.
constexpr int32_t kMainToolbarButtons[] = {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57609};

// After the common part come "Préférences..." and a group of commands from "Groupe". The window's
// own command, 2010, is left out of that group.
constexpr int32_t kSoldesToolbarButtons[] = {57600, 57601, 57603, 0,    57635, 57634, 57637,
                                             0,     57607, 57609, 0,    2002,  0,     2011,
                                             2012,  2013,  2009,  2014, 0,     9200};

// The account register's toolbar: 9200 is the currency list, 9201 the quick-search field.
constexpr int32_t kListeToolbarButtons[] = {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,    57607, 57609,
                                           0,     1113,  0,     1102, 1101,  1104,  1105,  1106, 1107,  1108,
                                           0,     3110,  3111,  0,    3118,  3119,  3113,  3116, 0,     9200,
                                           0,     9203,  9201};
// Button 57632 stands next to 2000 because in this window they form a pair: adding accounts to the
// group and removing them from it.
constexpr int32_t kDizorodToolbarButtons[] = {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,    57607,
                                              57609, 0,     2002,  0,    2000,  57632, 0,     2001, 0,
                                              2010,  2011,  2012,  2013, 2009,  2014};

// The account's statements, securities and notes windows: 9200 the currency list, 3505 the notes.
constexpr int32_t kRelevesToolbarButtons[] = {57600, 57601, 57603, 0,    57635, 57634, 57637, 0, 57607, 57609,
                                              0,     1113,  0,     1100, 1102,  1101,  1108,  0, 9200};
// The window's own command, 1107, is not among the "Compte" buttons, as 1103 is absent from the
// statements toolbar and 1108 from that of the notes.
constexpr int32_t kTitresToolbarButtons[] = {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,    57607,
                                             57609, 0,     1113,  0,    1100,  1102,  1104,  1108, 0,
                                             9108,  9110,  9111,  9112, 9113,  9114,  9109,  0,    9200};
constexpr int32_t kNotesToolbarButtons[] = {57600, 57601, 57603, 0,    57635, 57634, 57637, 0, 57607, 57609,
                                            0,     1113,  0,     1100, 1102,  1101,  1104,  0, 3505};
// The group schedule: the months before, current and after at the end.
constexpr int32_t kEcheancierToolbarButtons[] = {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,
                                                 57607, 57609, 0,     2002, 0,     2010,  2011,  2012,
                                                 2013,  2015,  2014,  0,    4300,  4301,  4302};

// The securities register 142 has a menu and keys but no row here, so FindToolbarResource passes
// that id to the frame lookup. The graph, preview and euro converter ids go the same way.
constexpr ToolbarResource kToolbars[] = {
    {kMainMenuId, kMainToolbarButtons},
    {130, kDizorodToolbarButtons},
    {131, kSoldesToolbarButtons},
    {141, kListeToolbarButtons},
    {147, kTitresToolbarButtons},
    {148, kNotesToolbarButtons},
    {150, kRelevesToolbarButtons},
    {155, kEcheancierToolbarButtons},
};

} // namespace

// Like the five accessors after it, returns a reference to a constant of this file that lives for
// the whole run, so the caller owns and frees nothing. The constants are initialized at compile
// time, which makes the call valid even from another file's static initializers.
const MenuPopupResource& FichierMenuPopup()
{
    return kFichierPopup;
}

const MenuPopupResource& EditionMenuPopup()
{
    return kEditionPopup;
}

const MenuPopupResource& GroupeMenuPopup()
{
    return kGroupePopup;
}

const MenuPopupResource& CompteMenuPopup()
{
    return kComptePopup;
}

const MenuPopupResource& FenetresMenuPopup()
{
    return kFenetresPopup;
}

const MenuPopupResource& AideMenuPopup()
{
    return kAidePopup;
}

// The span covers the table itself, not a copy, and stays valid for the whole run. It includes
// Ctrl+A, so a window without "Tout sélectionner" needs a different set of keys.
std::span<const AcceleratorResource> ModuleCommonKeys()
{
    return kCommonKeys;
}

std::span<const AcceleratorResource> GroupeMenuKeys()
{
    return kGroupeKeys;
}

std::span<const AcceleratorResource> CompteMenuKeys()
{
    return kCompteMenuKeys;
}

// Meant for windows without the "Groupe" pop-up. Do not combine it with GroupeMenuKeys in one
// table, since both bind Ctrl+K and only the first would be found.
std::span<const AcceleratorResource> WindowsMenuKeys()
{
    return kWindowsMenuKeys;
}

// Searches by id in order and returns a pointer into the constant table, which the caller must not
// delete.
const ToolbarResource* FindToolbarResource(int16_t id)
{
    const auto it = std::find_if(std::begin(kToolbars), std::end(kToolbars),
                                 [id](const ToolbarResource& t) { return t.id == id; });
    // The frame toolbars are asked only when no row here matches, so with an id present in both
    // places the one in kToolbars is used.
    return it == std::end(kToolbars) ? FindFrameToolbarResource(id) : &*it;
}

// Gives the rows of kMenus alone. Frame menus are not in the span, so code that needs any menu by
// its id should call FindMenuResource.
std::span<const MenuResource> ProgramMenus()
{
    return kMenus;
}

// Like ProgramMenus, leaves out the tables that only the frame lookup knows.
std::span<const AcceleratorTable> ProgramAccelerators()
{
    return kAccelerators;
}

const MenuResource* FindMenuResource(int16_t id)
{
    const auto it = std::find_if(std::begin(kMenus), std::end(kMenus),
                                 [id](const MenuResource& m) { return m.id == id; });
    // For example, 155 is found here and gives kGroupeWindowMenu, while an id absent from kMenus
    // gives whatever the frame lookup returns.
    return it == std::end(kMenus) ? FindFrameMenuResource(id) : &*it;
}

// The result can be null, as the check in FindAcceleratorCommand shows, so callers must test it
// before reading the entries.
const AcceleratorTable* FindAcceleratorTable(int16_t id)
{
    const auto it = std::find_if(std::begin(kAccelerators), std::end(kAccelerators),
                                 [id](const AcceleratorTable& table) { return table.id == id; });
    return it == std::end(kAccelerators) ? FindFrameAcceleratorTable(id) : &*it;
}

// Translates a key press into a command for one window. The same key can mean different things by
// table: Ctrl+T gives 1101 in 141, the account register, but 922 in 301, the graph window. The
// result is 0 both when the table does not exist and when it has no such key, so 0 must not be
// used as a command in an accelerator entry.
int32_t FindAcceleratorCommand(int16_t tableId, uint16_t virtualKey, uint16_t modifiers)
{
    const AcceleratorTable* table = FindAcceleratorTable(tableId);
    if (!table)
        return 0;
    // Key and modifiers must both match exactly. In table 141, 'Y' with kAccelControl gives 3107,
    // and with kAccelControl | kAccelShift it gives 3015. Delete alone gives 57632, with Shift
    // 57635. An extra modifier bit makes the comparison fail, so the caller must pass only the
    // bits used in the tables.
    for (const AcceleratorResource& entry : table->entries)
        if (entry.virtualKey == virtualKey && entry.modifiers == modifiers)
            return entry.command;
    return 0;
}
