/*
 * Holds the program's built-in resources as constant tables: texts, dialog and screen layouts, the
 * menu and two drawn pictures. They are looked up by number, and an unknown number gives an empty
 * string, a null pointer or an empty bitmap, not an error. RegisterPocketResources hands the
 * layouts to DialogWindow and belongs before the first dialog that is created by id. Texts, month
 * names and menu captions are Windows-1252 bytes, while the templates' texts are converted on
 * reading, as CBareScreen::Refresh does. Portrait and landscape layouts of a screen share control
 * ids, so one window can be rearranged when the device turns.
 */
#include "handheld/app/resources/PocketResources.h"

#include "port/gui/DialogWindow.h"

#include <array>
#include <map>

namespace pocket {

namespace {

// Accented letters are Windows-1252 bytes written as hex escapes. Such an escape swallows each hex
// digit that follows it, so a literal is cut in two wherever the next character is a digit or a
// letter from a to f: "Non d\xE9" "fini" gives the byte E9 and then an f, while the uncut text
// would read \xE9f as one value too large for a char. Keep these cuts when editing a text. Other
// letters may follow directly, as the v does in "F\xE9v".
const std::map<int32_t, const char*>& Strings()
{
    // Built once, on the first call. If two entries had the same key, std::map would keep the
    // first and drop the second silently, so a new text needs an unused number. The short month
    // names run from 160 to 171 without a gap: 160 plus a zero-based month gives the name, for
    // example 160 + 5 = 165, "Juin". The marks ^1 and ^2 are ordinary characters here; whoever
    // shows such a text has to replace them with values.
    static const std::map<int32_t, const char*> strings = {
        {kStrNonDefini, "Non d\xE9"
                        "fini"},
        {kStrNonDefinie, "Non d\xE9"
                         "finie"},
        {kStrPasswordWrong, "Mot de passe incorrect."},
        {kStrNoDevicePassword,
         "Pour utiliser cette fonctionnalit\xE9, vous devez pr\xE9"
         "alablement avoir d\xE9termin\xE9 "
         "un mot de passe dans votre PDA. Pour cela, reportez-vous \xE0 la notice de votre "
         "machine."},
        {kStrZeroOperation, "Etes-vous s\xFBr de vouloir saisir une op\xE9ration nulle ?"},
        {kStrFirstSync,
         "Pour utiliser VRLPocket, vous devez d\x92"
         "abord synchroniser une premi\xE8re fois vos "
         "comptes. Pour cela, lancez Virelle sur votre PC ou votre Mac, ouvrez votre groupe de "
         "comptes, choisissez\n\xAB Synchronisation assistant personnel\x85 \xBB dans le menu "
         "Dizorod, param\xE9trez la synchronisation, puis synchronisez."},
        {kStrDetail, "D\xE9tail"},
        {160, "Jan"},
        {161, "F\xE9v"},
        {162, "Mar"},
        {163, "Avr"},
        {164, "Mai"},
        {165, "Juin"},
        {166, "Juil"},
        {167, "Ao\xFB"},
        {168, "Sep"},
        {169, "Oct"},
        {170, "Nov"},
        {171, "D\xE9"
              "c"},
        {kStrDateFormat, "%d/%m/%y"},
        {kStrNoDueOperation, "Aucune \xE9"
                             "ch\xE9"
                             "ance."},
        {kStrNewerVersion, "Impossible d'ouvrir le fichier de donn\xE9"
                           "es car sa version est post\xE9rieure \xE0 "
                           "celle de VRLPocket."},
        {kStrNoAccount, "Le fichier de donn\xE9"
                        "es ne contient aucun compte."},
        {kStrDataFileCut, "Le fichier de donn\xE9"
                          "es est incomplet ou endommag\xE9 : une partie de ses enregistrements "
                          "n'a pas pu \xEAtre lue.\n"
                          "Voulez-vous le r\xE9parer ? Le fichier tel qu'il est sera gard\xE9 \xE0 "
                          "c\xF4t\xE9 (VRLDazodoData.vrl.coupe) et ce qui a pu \xEAtre lu sera "
                          "enregistr\xE9. Sinon, VRLPocket se ferme sans rien modifier."},
        {kStrCompte, "Compte"},
        {kStrDate, "Date"},
        {kStrLibelle, "Libell\xE9"},
        {kStrCategorie, "Cat\xE9gorie"},
        {kStrAffectation, "Affectation"},
        {kStrMontant, "Montant"},
        {kStrMode, "Mode"},
        {kStrNumero, "Num\xE9ro"},
        {kStrPointage, "Pointage"},
        {kStrSoldeGlobal, "Solde global"},
        {kStrTotal, "Total"},
        {kStrComplement, "Compl\xE9ment"},
        {kStrAlertesOff, "Les alertes en temps r\xE9"
                         "el du Budget sont d\xE9sactiv\xE9"
                         "es."},
        {kStrDejaPointee, "Cette op\xE9ration est d\xE9j\xE0 point\xE9"
                          "e."},
        {kStrReport, "Report"},
        {kStrVirementNul, "Vous ne pouvez pas faire un virement d'un montant nul."},
        {kStrSupprimerOperation, "Voulez-vous vraiment supprimer cette op\xE9ration ?"},
        {kStrSupprimerVirement,
         "Cette op\xE9ration est un Virement de compte \xE0 compte, voulez-vous supprimer "
         "\xE9galement la seconde op\xE9ration de ce Virement ?"},
        {kStrVentilerNul, "Etes-vous s\xFBr de vouloir ventiler un montant nul ?"},
        {kStrModifSousop, "Modification de sous-op\xE9ration "},
        {kStrNouvelleSousop, "Nouvelle sous-op\xE9ration "},
        {kStrEnregistrerModifs, "Voulez-vous enregistrer les modifications ?"},
        {kStrMontantNul, "Vous ne pouvez saisir un montant nul."},
        {kStrMontantIncorrect, "Ce montant est incorrect. Tapez des chiffres seuls, \xAB ^1 \xBB avant les "
                               "d\xE9"
                               "cimales (^2 au plus), sans signe ni autre caract\xE8re."},
        {kStrPourcentIncorrect, "Ce pourcentage est incorrect. Tapez un nombre entier de 9 chiffres au plus, "
                                "sans signe ni autre caract\xE8re."},
        {kStrDateHorsFenetre, "La date doit \xEAtre comprise entre le 01/01/1950 et le 06/02/2086."},
        {kStrNonEnregistre, "Vos saisies n'ont pas \xE9t\xE9 enregistr\xE9"
                            "es : ^1. VRLPocket reste ouvert et les garde ; lib\xE9rez de la place ou "
                            "rendez le fichier modifiable, puis fermez VRLPocket \xE0 nouveau."},
        {kStrCauseStockagePlein, "la m\xE9moire de l'appareil est pleine"},
        {kStrCauseLectureSeule, "le fichier de donn\xE9"
                                "es ne peut pas \xEAtre modifi\xE9 (lecture seule)"},
        {kStrCauseFichierOccupe, "le fichier de donn\xE9"
                                 "es est ouvert par un autre programme"},
        {kStrCauseErreur, "l'\xE9"
                          "criture a \xE9"
                          "chou\xE9"
                          " (erreur ^1)"},
        {kStrDejaOuvert,
         "VRLPocket est d\xE9j\xE0 ouvert sur cet appareil : c'est lui qui garde vos saisies."},
        {kStrOperationPartie,
         "L'op\xE9ration ouverte n'est plus dans le fichier apr\xE8s la synchronisation : "
         "elle a \xE9t\xE9 supprim\xE9"
         "e sur le PC. Rien n'y a \xE9t\xE9 \xE9"
         "crit."},
        {kStrModifieeSurLePC,
         "La synchronisation a aussi modifi\xE9 sur le PC ce que vous avez chang\xE9 dans "
         "cette op\xE9ration (^1). Vos saisies sont gard\xE9"
         "es : \xAB Valider \xBB les enregistre \xE0 la place de celles du PC."},
        {kStrRetireDeLAppareil,
         "La synchronisation a retir\xE9 de l'appareil ce que nomme votre saisie : ^1. Vos saisies "
         "sont gard\xE9"
         "es ; choisissez \xE0 nouveau ce qui manque."},
        {kStrSaisieRetenue,
         "Rien n'a \xE9t\xE9 enregistr\xE9 : le compte de cette saisie ou la destination de son "
         "virement n'est plus sur l'appareil. Choisissez-en un, puis \xAB Valider \xBB."},
        {kStrSupprimerSousop, "Voulez-vous vraiment supprimer cette sous-op\xE9ration ?"},
        {kStrRealise, "R\xE9"
                      "alis\xE9"},
        {kStrNouveau, "Nouveau"},
        {kStrAcces, "Acc\xE8s"},
        {kStrValider, "Valider"},
        {kStrRetour, "Retour"},
        {kStrProgramTitle, "VRLPocket"},
    };
    // The map is static, so this reference stays valid and a lookup copies only the text it finds.
    return strings;
}

using Control = DialogControlTemplate;
using Kind = DialogControlKind;
// A control is visible only if its template says so: one with style 0, like the "Aucun élément à
// afficher" line, is created hidden and has to be shown by code.
constexpr uint32_t kShown = kStyleVisible;
// For controls that the keyboard can reach. It already contains kShown, so combining the two adds
// nothing. The owner-drawn filter buttons use kShown alone and are left out of the tab order.
constexpr uint32_t kTab = kStyleVisible | kStyleTabStop;

// Dialog 103: the password.
constexpr Control kPasswordControls[] = {
    {Kind::kStatic, -1, "Entrez votre mot de passe :", 9, 4, 113, 8, kShown},
    {Kind::kEdit, kPasswordEdit, "", 8, 16, 109, 13, kTab | kStyleBorder | kEditPassword | kEditAutoHScroll},
    {Kind::kButton, 1, "OK", 8, 34, 47, 12, kTab | kButtonDefault},
    {Kind::kButton, 2, "Annuler", 70, 34, 47, 12, kTab | kButtonPush},
};

// Dialog 201: the lock setting.
constexpr Control kSecurityControls[] = {
    {Kind::kStatic, -1,
     "La s\u00E9curit\u00E9 de VRLPocket vous permet de saisir de nouvelles op\u00E9rations sans avoir "
     "\u00E0 "
     "ressaisir le mot de passe de votre PDA.",
     6, 3, 145, 26, kShown},
    {Kind::kStatic, -1,
     "En revanche, aucun acc\u00E8s aux donn\u00E9es d\u00E9j\u00E0 enregistr\u00E9es dans ce logiciel ne "
     "sera "
     "autoris\u00E9 sans utilisation de votre mot de passe. Ainsi la saisie de nouvelles op\u00E9rations "
     "reste "
     "fluide mais vos donn\u00E9es restent confidentielles.",
     6, 27, 145, 42, kShown},
    {Kind::kButton, kLockCheckBox, "Verrouillage", 6, 70, 145, 12, kTab | kButtonCheckBox},
    {Kind::kButton, 1, "OK", 104, 112, 47, 12, kTab | kButtonDefault},
};

// Dialog 100: the picture that leads to the second about box.
constexpr Control kAboutControls[] = {
    {Kind::kButton, kAboutPicture, "", 4, 2, 147, 111, kShown | kButtonOwnerDraw},
    {Kind::kButton, 1, "OK", 104, 114, 47, 12, kTab | kButtonDefault},
};

// Dialog 169: the program and its publisher.
constexpr Control kAbout2Controls[] = {
    {Kind::kButton, kAboutPicture, "", 9, 7, 21, 20, kShown | kButtonOwnerDraw},
    {Kind::kStatic, 203, "Logiciel VRLPocket\nVersion\u00A01.0 (Windows Dazodo)", 37, 8, 118, 17, kShown},
    {Kind::kStatic, 204, "Ostrel\nAssistance : support@ostrel.example\nwww.ostrel.example", 8, 33, 147, 51,
     kShown},
    {Kind::kStatic, 1029, "Conception et r\u00E9alisation : l'\u00E9quipe Virelle.", 8, 89, 147, 27, kShown},
    {Kind::kButton, 1, "OK", 104, 114, 47, 12, kTab | kButtonDefault},
};

// Bare screens, one portrait and one landscape template each: the screen's title, and for
// the list screens its list.
constexpr int16_t kPortraitWidth = 160;  // 240 pixels
// Template sizes are dialog units, not pixels. The figures here give 1.5 pixels per unit across
// (160 units, 240 pixels) and about 1.625 down (181 units, 294 pixels). Use the same factors to
// judge whether a new control fits: a button 12 units high takes about 19 pixels.
constexpr int16_t kPortraitHeight = 181; // 294 pixels above the menu bar
// 213 units make 319.5 pixels, the nearest whole unit to the screen's 320.
constexpr int16_t kLandscapeWidth = 213; // 320 pixels
// By the same factor about 214 pixels. The lowest landscape controls end just above this: the
// month screens' list at 41 + 87 = 128 and the search criteria's buttons at 119 + 12 = 131.
constexpr int16_t kLandscapeHeight = 132;

// Boxes where a value is picked and not typed; the two label boxes use kComboDropDown instead,
// which also takes typed text. The height given with either style is that of the open list. That
// is why a box at y 1 can be 100 high although other controls start at y 16: closed, it covers
// only its own line.
constexpr uint32_t kList = kTab | kComboDropDownList;

// The month screens: the month, the display currency and (register, analysis, objectives)
// the account, the state filters, "Nouvelle" and the summary above the list. The search
// results keep only their title and their list. Upright, the account box has a row of its own
// beside the summary, the filters under it and the title a whole row; turned, the account box
// ends the first row.
#define POCKET_MONTH_ROW(accountX, accountY, newX, newY, filterX, filterY)                                   \
    {Kind::kStatic, kMonthPicker, "", 2, 1, 68, 13, kShown},                                                 \
        {Kind::kComboBox, kScreenDevise, "", 72, 1, 36, 100, kList},                                         \
        {Kind::kComboBox, kScreenCompte, "", accountX, accountY, 80, 100, kList},                            \
        {Kind::kButton, kFilterPointe, "", filterX, filterY, 12, 11, kShown | kButtonOwnerDraw},             \
        {Kind::kButton, kFilterEngage, "", filterX + 11, filterY, 12, 11, kShown | kButtonOwnerDraw},        \
        {Kind::kButton, kFilterPrevu, "", filterX + 22, filterY, 12, 11, kShown | kButtonOwnerDraw},         \
    {                                                                                                        \
        Kind::kButton, kNewOperation, "Nouvelle", newX, newY, 44, 12, kTab | kButtonPush                     \
    }
// The lower part of a month screen. The three summary lines are 8 units high at y 15, 23 and 31,
// so they touch and end at 39. Each figure starts 12 units after its label and is 60 wide, which
// makes the block 72 wide from summaryX: it ends at 84 + 72 = 156 of 160 upright and at 137 + 72 =
// 209 of 213 turned. The "empty" line has style 0 and lies over the list's area, so it must stay
// hidden while there are rows.
#define POCKET_MONTH_REST(title, titleY, titleWidth, summaryX, listY, listWidth, listHeight, emptyX, emptyY) \
    {Kind::kStatic, kScreenTitle, title, 2, titleY, titleWidth, 10, kShown},                                 \
        {Kind::kStatic, kSummaryLabel1, "D:", summaryX, 15, 12, 8, kShown},                                  \
        {Kind::kStatic, kSummaryLabel2, "R:", summaryX, 23, 12, 8, kShown},                                  \
        {Kind::kStatic, kSummaryLabel3, "T:", summaryX, 31, 12, 8, kShown},                                  \
        {Kind::kStatic, kSummaryFigure1, "0,00", summaryX + 12, 15, 60, 8, kShown},                          \
        {Kind::kStatic, kSummaryFigure2, "0,00", summaryX + 12, 23, 60, 8, kShown},                          \
        {Kind::kStatic, kSummaryFigure3, "0,00", summaryX + 12, 31, 60, 8, kShown},                          \
        {Kind::kListBox, kScreenList, "", 4, listY, listWidth, listHeight, kTab | kStyleBorder},             \
    {                                                                                                        \
        Kind::kStatic, kScreenEmpty, "Aucun \u00E9l\u00E9ment \u00E0 afficher", emptyX, emptyY, 120, 10, 0   \
    }
// Both layouts hold the same ids, which is what lets a relayout move the controls. Upright, the
// account box ends at 2 + 80 = 82, just before the summary at 84, and the title stands below the
// summary at 43. Turned, the title moves up to 30 and is cut to 133 wide, so it ends at 135,
// before the summary at 137. The filters are 12 wide in steps of 11: from x 2 they end at 36,
// clear of "Nouvelle" at 38. Check these sums before moving or widening anything.
#define POCKET_MONTH_SCREEN(name, title)                                                                     \
    constexpr Control name##Portrait[] = {POCKET_MONTH_ROW(2, 16, 114, 1, 2, 30),                            \
                                          POCKET_MONTH_REST(title, 43, 156, 84, 54, 152, 123, 20, 100)};     \
    constexpr Control name##Landscape[] = {POCKET_MONTH_ROW(110, 1, 38, 16, 2, 16),                          \
                                           POCKET_MONTH_REST(title, 30, 133, 137, 41, 205, 87, 46, 75)};
// The search results' layout has no month row, so the list can start at 28 and gets more height:
// 148 units upright against 123 on a month screen, 100 against 87 turned. The button is placed
// from the right edge, ending at 81 + 78 = 159 upright and 134 + 78 = 212 turned. As on the month
// screens, the "empty" line is created hidden.
#define POCKET_SCREEN(name, title)                                                                           \
    constexpr Control name##Portrait[] = {                                                                   \
        {Kind::kButton, kNewSearch, "Nouvelle recherche", 81, 2, 78, 12, kTab | kButtonPush},                \
        {Kind::kStatic, kScreenTitle, title, 4, 17, 152, 10, kShown},                                        \
        {Kind::kListBox, kScreenList, "", 4, 28, 152, 148, kTab | kStyleBorder},                             \
        {Kind::kStatic, kScreenEmpty, "Aucun \u00E9l\u00E9ment \u00E0 afficher", 20, 60, 120, 10, 0},        \
    };                                                                                                       \
    constexpr Control name##Landscape[] = {                                                                  \
        {Kind::kButton, kNewSearch, "Nouvelle recherche", 134, 2, 78, 12, kTab | kButtonPush},               \
        {Kind::kStatic, kScreenTitle, title, 4, 17, 205, 10, kShown},                                        \
        {Kind::kListBox, kScreenList, "", 4, 28, 205, 100, kTab | kStyleBorder},                             \
        {Kind::kStatic, kScreenEmpty, "Aucun \u00E9l\u00E9ment \u00E0 afficher", 46, 50, 120, 10, 0},        \
    };

// Each line defines two arrays by pasting a suffix to the name: kSoldes becomes kSoldesPortrait
// and kSoldesLandscape, the names used in kTemplates below. A search for the full names finds only
// their use there. The second argument is the title's fixed part, to which CBareScreen::Refresh
// adds the group's name.
POCKET_MONTH_SCREEN(kSoldes, "Soldes")
POCKET_MONTH_SCREEN(kListe, "Liste")
POCKET_MONTH_SCREEN(kBilan, "Bilan")
POCKET_MONTH_SCREEN(kBilanDetail, "Bilan - d\u00E9tail")
POCKET_MONTH_SCREEN(kObjectifs, "Objectifs")
POCKET_SCREEN(kResultats, "R\u00E9sultats")
POCKET_SCREEN(kResultatDetail, "R\u00E9sultat - d\u00E9tail")
#undef POCKET_MONTH_SCREEN
#undef POCKET_MONTH_ROW
#undef POCKET_MONTH_REST
#undef POCKET_SCREEN

constexpr Control kSaisiePortrait[] = {
    {Kind::kComboBox, kSaisieCompte, "", 2, 1, 86, 165, kList},
    {Kind::kStatic, kSaisieSolde, "R\u00E9el 00", 91, 4, 68, 8, kShown},
    {Kind::kStatic, kSaisieCaptionLibelle, "Libell\u00E9", 2, 18, 23, 8, kShown},
    {Kind::kComboBox, kSaisieLibelle, "", 26, 16, 133, 99, kTab | kComboDropDown},
    {Kind::kStatic, kSaisieCaptionDate, "Date", 2, 32, 19, 8, kShown},
    {Kind::kStatic, kSaisieDate, "", 34, 30, 49, 12, kShown},
    {Kind::kButton, kSaisieVirement, "Virement", 112, 31, 47, 10, kTab | kButtonCheckBox},
    {Kind::kComboBox, kSaisieRecette, "", 2, 43, 48, 47, kList},
    {Kind::kEdit, kSaisieMontant, "", 52, 43, 51, 12, kTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kComboBox, kSaisieMontantRapide, "", 105, 43, 16, 135, kList},
    {Kind::kComboBox, kSaisieDevise, "", 123, 43, 36, 133, kList},
    {Kind::kStatic, kSaisieCaptionMode, "Mode", 2, 59, 23, 8, kShown},
    {Kind::kComboBox, kSaisieMode, "", 26, 58, 63, 120, kList},
    {Kind::kStatic, kSaisieCaptionNumero, "N\u00B0", 92, 60, 10, 8, kShown},
    {Kind::kEdit, kSaisieNumero, "", 103, 58, 56, 12, kTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kComboBox, kSaisieEtat, "", 2, 73, 44, 38, kList},
    {Kind::kStatic, kSaisieCaptionCategorie, "Cat.", 48, 74, 16, 8, kShown},
    {Kind::kComboBox, kSaisieCategorie, "", 64, 73, 95, 105, kList},
    {Kind::kComboBox, kSaisieMois, "", 2, 88, 56, 89, kList},
    {Kind::kStatic, kSaisieCaptionAffectation, "Aff.", 59, 89, 13, 8, kShown},
    {Kind::kComboBox, kSaisieAffectation, "", 72, 88, 87, 90, kList},
    {Kind::kStatic, kSaisieCaptionValeur, "Pointage", 2, 105, 31, 8, kShown},
    {Kind::kStatic, kSaisieValeur, "", 34, 103, 49, 12, kShown},
    {Kind::kButton, kSaisieSupprimer, "Supprimer", 4, 120, 42, 12, kTab | kButtonPush},
    {Kind::kButton, kSaisieRetour, "Retour", 50, 120, 42, 12, kTab | kButtonPush},
    {Kind::kButton, kSaisieSousOp, "Sous-op\u00E9rations", 96, 120, 59, 12, kShown | kTab | kButtonPush},
};
// Turned, the buttons stand in a column on the right.
constexpr Control kSaisieLandscape[] = {
    {Kind::kButton, kSaisieSupprimer, "Supprimer", 162, 3, 50, 12, kTab | kButtonPush},
    {Kind::kButton, kSaisieRetour, "Retour", 162, 17, 50, 12, kTab | kButtonPush},
    {Kind::kButton, kSaisieSousOp, "Sous-op.", 162, 31, 50, 12, kTab | kButtonPush},
};
// Dialog 168: the transfer's destination account.
constexpr Control kDestinationControls[] = {
    {Kind::kStatic, -1, "Compte destination", 6, 4, 140, 10, kShown},
    {Kind::kComboBox, kDestinationList, "", 6, 18, 140, 100, kList},
    {Kind::kButton, 1, "OK", 20, 40, 50, 14, kTab | kButtonDefault},
    {Kind::kButton, 2, "Annuler", 80, 40, 50, 14, kTab | kButtonPush},
};
// Dialog 141: one split line.
constexpr Control kSousopControls[] = {
    {Kind::kStatic, kSousopTitle, "Nouvelle sous-op\u00E9ration 1", 4, 4, 150, 10, kShown},
    {Kind::kStatic, -1, "Libell\u00E9", 4, 20, 26, 8, kShown},
    {Kind::kComboBox, kSousopLibelle, "", 32, 18, 124, 99, kTab | kComboDropDown},
    {Kind::kComboBox, kSaisieRecette, "", 3, 34, 45, 47, kList},
    {Kind::kEdit, kSousopMontant, "", 50, 34, 34, 12, kTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kComboBox, kSaisieMontantRapide, "", 86, 34, 16, 135, kList},
    {Kind::kStatic, -1, "Div.", 104, 36, 16, 8, kShown},
    {Kind::kComboBox, kSousopDivisor, "", 120, 34, 36, 120, kList},
    {Kind::kStatic, -1, "Cat\u00E9gorie", 4, 52, 40, 8, kShown},
    {Kind::kComboBox, kSaisieCategorie, "", 50, 50, 106, 100, kList},
    {Kind::kStatic, -1, "Affectation", 4, 67, 40, 8, kShown},
    {Kind::kComboBox, kSaisieAffectation, "", 50, 65, 106, 100, kList},
    {Kind::kStatic, -1, "Mois", 4, 82, 40, 8, kShown},
    {Kind::kComboBox, kSaisieMois, "", 50, 80, 106, 100, kList},
    {Kind::kButton, kSousopPrevious, "<", 4, 98, 20, 14, kTab | kButtonPush},
    {Kind::kButton, kSousopNext, ">", 26, 98, 20, 14, kTab | kButtonPush},
    {Kind::kButton, kSousopNew, "Nouvelle", 50, 98, 50, 14, kTab | kButtonPush},
    {Kind::kButton, kSousopDelete, "Supprimer", 104, 98, 52, 14, kTab | kButtonPush},
    {Kind::kButton, 2, "Retour", 4, 116, 72, 14, kTab | kButtonPush},
    {Kind::kButton, kSousopValider, "Valider", 84, 116, 72, 14, kTab | kButtonDefault},
};
// Dialog 167: the budget alert.
constexpr Control kAlerteControls[] = {
    {Kind::kStatic, kAlerteObjectif, "", 6, 4, 140, 10, kShown},
    {Kind::kStatic, kAlerteRealise, "", 6, 20, 140, 10, kShown},
    {Kind::kButton, 1, "OK", 50, 38, 50, 14, kTab | kButtonDefault},
};
// One layout for both orientations, where w is the screen's width in dialog units. The fields at
// the right end of a row stretch so that they stop 2 units before the edge: the label field starts
// at 40 and is w - 42 wide, so it ends at 158 for w = 160 and at 211 for w = 213. The captions
// with id -1 stay where they are on turning, so a control beside one must keep its x and y in both
// layouts. Buttons 1 and 2 are ordinary commands here, not OK and cancel.
#define POCKET_CRITERES(name, w)                                                                             \
    constexpr Control name[] = {                                                                             \
        {Kind::kComboBox, kSaisieCompte, "", 2, 1, w - 4, 120, kList},                                       \
        {Kind::kComboBox, kSaisieRecette, "", 2, 14, 90, 60, kList},                                         \
        {Kind::kButton, kCritDate, "Date", 3, 27, w - 6, 10, kTab | kButtonCheckBox},                        \
        {Kind::kButton, kCritMontant, "Montant", 3, 40, w - 6, 10, kTab | kButtonCheckBox},                  \
        {Kind::kButton, kCritLibelle, "Libell\u00E9", 3, 53, 36, 10, kTab | kButtonAutoCheckBox},            \
        {Kind::kEdit, kSaisieLibelle, "", 40, 51, w - 42, 12, kTab | kStyleBorder | kEditAutoHScroll},       \
        {Kind::kStatic, -1, "Mode", 2, 67, 22, 8, kShown},                                                   \
        {Kind::kComboBox, kSaisieMode, "", 26, 65, 62, 100, kList},                                          \
        {Kind::kButton, kCritNumero, "N\u00B0", 92, 67, 24, 10, kTab | kButtonAutoCheckBox},                 \
        {Kind::kEdit, kSaisieNumero, "", 117, 65, w - 119, 12, kTab | kStyleBorder},                         \
        {Kind::kButton, kCritPointe, "", 2, 78, 12, 11, kShown | kButtonOwnerDraw},                          \
        {Kind::kButton, kCritEngage, "", 14, 78, 12, 11, kShown | kButtonOwnerDraw},                         \
        {Kind::kButton, kCritPrevu, "", 26, 78, 12, 11, kShown | kButtonOwnerDraw},                          \
        {Kind::kStatic, -1, "Cat.", 40, 80, 16, 8, kShown},                                                  \
        {Kind::kComboBox, kSaisieCategorie, "", 56, 78, w - 58, 100, kList},                                 \
        {Kind::kComboBox, kSaisieMois, "", 2, 92, 64, 100, kList},                                           \
        {Kind::kStatic, -1, "Aff.", 68, 94, 16, 8, kShown},                                                  \
        {Kind::kComboBox, kSaisieAffectation, "", 84, 92, w - 86, 100, kList},                               \
        {Kind::kButton, kCritValeur, "Pointage", 3, 105, w - 6, 10, kTab | kButtonCheckBox},                 \
        {Kind::kButton, kCritRaz, "RAZ", 2, 119, 36, 12, kTab | kButtonPush},                                \
        {Kind::kButton, 1, "Op\u00E9rations", 42, 119, 56, 12, kTab | kButtonPush},                          \
        {Kind::kButton, 2, "D\u00E9tail", 102, 119, 50, 12, kTab | kButtonPush},                             \
    };
// The kind of operations has a row of its own under the account: its longest choice takes more
// than the account's row leaves upright. The rows stand at the same heights in both orientations
// (turning moves only the controls that have an id).
POCKET_CRITERES(kCriteresPortrait, 160)
POCKET_CRITERES(kCriteresLandscape, 213)
#undef POCKET_CRITERES

// Dialogs 203 and 202: an operation's description, its value date and the answers.
#define POCKET_ROW(k)                                                                                        \
    {Kind::kStatic, kOperationRowLabel + k, "", 4, 2 + 10 * k, 50, 8, kShown},                               \
    {                                                                                                        \
        Kind::kStatic, kOperationRowValue + k, "", 56, 2 + 10 * k, 100, 8, kShown                            \
    }
#define POCKET_ROWS                                                                                          \
    POCKET_ROW(0), POCKET_ROW(1), POCKET_ROW(2), POCKET_ROW(3), POCKET_ROW(4), POCKET_ROW(5), POCKET_ROW(6), \
        POCKET_ROW(7), POCKET_ROW(8), POCKET_ROW(9)
constexpr Control kPointageControls[] = {
    POCKET_ROWS,
    {Kind::kStatic, kValueDatePicker, "", 56, 90, 60, 12, kShown},
    {Kind::kButton, 1, "Pointer", 20, 112, 55, 14, kTab | kButtonDefault},
    {Kind::kButton, 2, "Annuler", 85, 112, 55, 14, kTab | kButtonPush},
};
// The pickers are laid over value cells of the rows. Row k stands at 2 + 10 * k, so row 1, the
// date, is at 12 and its picker at 10; row 9, the value date, is at 92 and its picker at 90. Both
// start at x 56 like the values, and ShowRows leaves the two cells empty. A change to the row
// spacing or to the order in OperationRows has to move the pickers too. The three buttons fill the
// width: 2 to 52, 55 to 105 and 108 to 158.
constexpr Control kEcheanceControls[] = {
    POCKET_ROWS,
    {Kind::kStatic, kDatePicker, "", 56, 10, 60, 12, kShown},
    {Kind::kStatic, kValueDatePicker, "", 56, 90, 60, 12, kShown},
    {Kind::kButton, 1, "Pay\u00E9", 2, 112, 50, 14, kTab | kButtonDefault},
    {Kind::kButton, 2, "Plus tard", 55, 112, 50, 14, kTab | kButtonPush},
    {Kind::kButton, kHitFin, "Fin", 108, 112, 50, 14, kTab | kButtonPush},
};
#undef POCKET_ROWS
#undef POCKET_ROW
// Dialog 166: the quick objective alerts.
constexpr Control kObjectifExpressControls[] = {
    {Kind::kStatic, -1,
     "En cochant cette case, chaque fois que vous validerez une nouvelle op\u00E9ration dans une "
     "cat\u00E9gorie poss\u00E9dant un objectif, VRLPocket vous informera en temps r\u00E9el du "
     "pourcentage d\u00E9pens\u00E9 ou per\u00E7u dans cette cat\u00E9gorie.",
     6, 3, 145, 58, kShown},
    {Kind::kStatic, -1, "Vous ma\u00EEtriserez parfaitement le suivi de vos objectifs.", 6, 63, 145, 18,
     kShown},
    {Kind::kButton, kObjectifExpressCheck, "Objectif express", 6, 86, 145, 12, kTab | kButtonCheckBox},
    {Kind::kButton, 1, "OK", 104, 112, 47, 12, kTab | kButtonDefault},
};

// Dialog 172: the operation popup, painted whole.
constexpr Control kVignetteControls[] = {
    {Kind::kButton, kVignettePanel, "", 0, 0, 153, 38, kShown | kButtonOwnerDraw},
};
// Dialog 163: the date or value-date criterion, one day or an interval.
constexpr Control kRechercheDateControls[] = {
    {Kind::kButton, kCritGroupBox, "Date", 4, 2, 146, 48, kShown | kButtonGroupBox},
    {Kind::kButton, kCritValeurButton, "Valeur", 10, 13, 60, 12, kTab | kButtonRadio},
    {Kind::kButton, kCritIntervalle, "Intervalle", 80, 13, 60, 12, kTab | kButtonRadio},
    {Kind::kStatic, kCritDu, "Du", 8, 33, 12, 8, kShown},
    {Kind::kStatic, kCritDateDebut, "", 20, 30, 58, 13, kShown},
    {Kind::kStatic, kCritAu, "au", 80, 33, 10, 8, kShown},
    {Kind::kStatic, kCritDateFin, "", 90, 30, 58, 13, kShown},
    {Kind::kButton, 1, "OK", 20, 56, 50, 14, kTab | kButtonDefault},
    {Kind::kButton, 2, "Annuler", 84, 56, 50, 14, kTab | kButtonPush},
};
// Dialog 164: the amount criterion, one amount or an interval.
constexpr Control kRechercheMontantControls[] = {
    {Kind::kButton, kCritGroupBox, "Montant", 4, 2, 146, 48, kShown | kButtonGroupBox},
    {Kind::kButton, kCritValeurButton, "Valeur", 10, 13, 60, 12, kTab | kButtonRadio},
    {Kind::kButton, kCritIntervalle, "Intervalle", 80, 13, 60, 12, kTab | kButtonRadio},
    {Kind::kStatic, kCritDu, "De", 8, 33, 12, 8, kShown},
    {Kind::kEdit, kCritMontantMin, "", 20, 30, 58, 12, kTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kStatic, kCritAu, "\u00E0", 82, 33, 8, 8, kShown},
    {Kind::kEdit, kCritMontantMax, "", 90, 30, 58, 12, kTab | kStyleBorder | kEditAutoHScroll},
    {Kind::kButton, 1, "OK", 20, 56, 50, 14, kTab | kButtonDefault},
    {Kind::kButton, 2, "Annuler", 84, 56, 50, 14, kTab | kButtonPush},
};
// Dialog 165: a split line's share in per cent.
constexpr Control kPourcentControls[] = {
    {Kind::kEdit, kPourcentEdit, "", 10, 8, 40, 12, kTab | kStyleBorder},
    {Kind::kStatic, -1, "%", 53, 10, 10, 8, kShown},
    {Kind::kButton, 1, "OK", 6, 28, 50, 14, kTab | kButtonDefault},
    {Kind::kButton, 2, "Annuler", 62, 28, 50, 14, kTab | kButtonPush},
};

// The screens ask for no extra window style. The name only sets their entries apart from the
// dialogs' in the table, where some dialogs pass a plain 0 and others a border or a system menu.
constexpr uint32_t kChild = 0;

// The size is part of the type: an entry more than 32 does not compile, but an entry less leaves a
// blank template at the end that would be registered like the rest, so change the number together
// with the list. A screen has two entries with separate ids, for example 135 upright and 180
// turned for the balances, and the entry form 102 and 101. Ids must be unique, since
// FindPocketTemplate stops at the first match. The elements' addresses are handed out, so the
// table has to stay constant and static.
const std::array<DialogTemplate, 32> kTemplates = {{
    {kDlgVignette, "", 0, 0, 153, 38, kStyleBorder, kVignetteControls},
    {kDlgRechercheDate, "Date", 0, 0, 154, 76, 0, kRechercheDateControls},
    {kDlgRechercheMontant, "Montant", 0, 0, 154, 76, 0, kRechercheMontantControls},
    {kDlgPourcent, "Pourcentage", 0, 0, 118, 48, 0, kPourcentControls},
    {kDlgSousop, "Sous-op\u00E9rations", 0, 0, 160, 134, 0, kSousopControls},
    {kDlgCompteDestination, "Virement", 0, 0, 152, 60, 0, kDestinationControls},
    {kDlgAlerteBudget, "Budget", 0, 0, 152, 58, 0, kAlerteControls},
    {kDlgPointage, "Pointage", 0, 0, 160, 130, 0, kPointageControls},
    {kDlgEcheance,
     "Ech\u00E9"
     "ance",
     0, 0, 160, 130, 0, kEcheanceControls},
    {kDlgObjectifExpress, "Objectif express", 0, 0, 156, 129, 0, kObjectifExpressControls},
    {kDlgAbout, "\u00C0 propos de VRLPocket", 0, 0, 156, 129, kDialogSystemMenu, kAboutControls},
    {101, "", 0, 0, kLandscapeWidth, kLandscapeHeight, kChild, kSaisieLandscape},
    {102, "", 0, 0, kPortraitWidth, kPortraitHeight, kChild, kSaisiePortrait},
    {kDlgPassword, "", 0, 0, 160, 130, 0, kPasswordControls},
    {133, "", 0, 0, kPortraitWidth, kPortraitHeight, kChild, kBilanPortrait},
    {134, "", 0, 0, kPortraitWidth, kPortraitHeight, kChild, kListePortrait},
    {135, "", 0, 0, kPortraitWidth, kPortraitHeight, kChild, kSoldesPortrait},
    {153, "", 0, 0, kPortraitWidth, kPortraitHeight, kChild, kObjectifsPortrait},
    {155, "", 0, 0, kPortraitWidth, kPortraitHeight, kChild, kBilanDetailPortrait},
    {156, "", 0, 0, kPortraitWidth, kPortraitHeight, kChild, kCriteresPortrait},
    {157, "", 0, 0, kPortraitWidth, kPortraitHeight, kChild, kResultatsPortrait},
    {158, "", 0, 0, kPortraitWidth, kPortraitHeight, kChild, kResultatDetailPortrait},
    {kDlgAbout2, "\u00C0 propos de VRLPocket", 0, 0, 156, 129, kDialogSystemMenu, kAbout2Controls},
    {173, "", 0, 0, kLandscapeWidth, kLandscapeHeight, kChild, kBilanLandscape},
    {174, "", 0, 0, kLandscapeWidth, kLandscapeHeight, kChild, kBilanDetailLandscape},
    {175, "", 0, 0, kLandscapeWidth, kLandscapeHeight, kChild, kObjectifsLandscape},
    {176, "", 0, 0, kLandscapeWidth, kLandscapeHeight, kChild, kListeLandscape},
    {177, "", 0, 0, kLandscapeWidth, kLandscapeHeight, kChild, kCriteresLandscape},
    {178, "", 0, 0, kLandscapeWidth, kLandscapeHeight, kChild, kResultatsLandscape},
    {179, "", 0, 0, kLandscapeWidth, kLandscapeHeight, kChild, kResultatDetailLandscape},
    {180, "", 0, 0, kLandscapeWidth, kLandscapeHeight, kChild, kSoldesLandscape},
    {kDlgSecurity, "", 0, 0, 156, 129, 0, kSecurityControls},
}};

} // namespace

// Returns a copy of the text in Windows-1252, or an empty string for an unknown number, so a
// missing text shows up as a blank and not as a failure. Text numbers and dialog numbers are
// separate sets: 168 is the short name "Sep" here and the destination dialog among the templates.
std::string PocketString(int32_t id)
{
    const auto found = Strings().find(id);
    // The first branch fixes the type as std::string, so the char pointer found is converted to a
    // string of its own.
    return found == Strings().end() ? std::string() : found->second;
}

// Takes a zero-based month, as in std::tm: 0 is "Janvier" and 11 "Décembre". The result points to
// a constant, is never null and must not be freed.
const char* MonthName(int month0)
{
    // Windows-1252 again. The last name uses an octal escape, which ends after three digits, so
    // the c after \351 is not swallowed as it would be after \xE9 and the literal needs no cut.
    static const char* const names[12] = {"Janvier",
                                          "F\xE9vrier",
                                          "Mars",
                                          "Avril",
                                          "Mai",
                                          "Juin",
                                          "Juillet",
                                          "Ao\xFBt",
                                          "Septembre",
                                          "Octobre",
                                          "Novembre",
                                          "D\351cembre"};
    // The range is tested before the array is read, so -1 or 12 gives an empty name instead of a
    // read outside the table.
    return month0 >= 0 && month0 < 12 ? names[month0] : "";
}

// The menu's entries from top to bottom, in the order they are listed. The entries with an empty
// text split it into groups. They share id 0 with "Groupe", the one entry whose flag is set, so
// these four cannot be told apart by id; code that needs "Groupe" has to go by the flag or the
// position.
const std::vector<PocketMenuItem>& PocketMenu128()
{
    // Captions are Windows-1252 like the strings, with the same cut after an accent: "Ech\xE9"
    // "ances" needs it because an a follows, "\xC0 propos" does not because a space does.
    static const std::vector<PocketMenuItem> items = {
        {"Soldes", kCmdSoldes, false},
        {"Liste", kCmdListe, false},
        {"Saisie", kCmdSaisie, false},
        {"Bilan", kCmdBilan, false},
        {"Objectifs", kCmdObjectifs, false},
        {"", 0, false},
        {"Groupe", 0, true},
        {"", 0, false},
        {"Rechercher", kCmdRechercher, false},
        {"Objectif express", kCmdObjectifExpress, false},
        {"Ech\xE9"
         "ances",
         kCmdEcheances, false},
        {"Mot de passe", kCmdMotDePasse, false},
        {"", 0, false},
        {"\xC0 propos de VRLPocket...", kCmdAbout, false},
    };
    return items;
}

// Finds a layout by its id with a plain search, which is enough for 32 entries. The pointer refers
// into the static table and stays valid for the whole run; the caller does not own it.
const DialogTemplate* FindPocketTemplate(int32_t id)
{
    // By reference on purpose: with a copy, the address returned would be that of a loop variable
    // that no longer exists.
    for (const DialogTemplate& t : kTemplates) {
        if (t.id == id)
            return &t;
    }
    // An unknown id is not an error here. CBareScreen::Create then makes no window, and its
    // Relayout leaves the controls where they were.
    return nullptr;
}

// Dialogs such as CPointageOperation's are created from an id alone, so their layouts are made
// known to DialogWindow here, ahead of the first one. Screens get their template from
// FindPocketTemplate instead, but theirs are registered too.
void RegisterPocketResources()
{
    // Passes the address of the table's own element, not of a copy, so it stays valid after this
    // function returns.
    for (const DialogTemplate& t : kTemplates)
        port::gui::DialogWindow::RegisterTemplate(&t);
}

// Computes a picture pixel by pixel, so no image file is needed. Pixels are 0xRRGGBB values stored
// row by row from the top, with (x, y) at y * width + x. Each call builds a new bitmap, and an id
// other than the two known ones returns one without pixels, which the caller has to expect.
PocketBitmap LoadPocketBitmap(int32_t id)
{
    // Our own pictures, drawn from a few shapes: the program's name band over a sky gradient
    // (171), and a small wallet (182).
    PocketBitmap bitmap;
    if (id == kBitmapAbout) {
        bitmap.width = 220;
        bitmap.height = 180;
        // 220 * 180 makes 39600 pixels. The loops below write each of them once, so the zeros that
        // resize puts in never show.
        bitmap.pixels.resize(size_t(bitmap.width * bitmap.height));
        for (int32_t y = 0; y < bitmap.height; ++y) {
            for (int32_t x = 0; x < bitmap.width; ++x) {
                // From 255 in the top row down to 255 - 89 = 166 in row 179.
                const uint32_t blue = uint32_t(255 - y / 2);
                // From 120 at the top up to 120 + 59 = 179 in the last row. Both components stay
                // within 0 to 255, which the next line relies on: a larger value would spill into
                // the neighbouring colour when they are joined with "or".
                const uint32_t green = uint32_t(120 + y / 3);
                uint32_t rgb = 0x30 << 16 | green << 8 | blue;
                // A white band 40 rows high across the full width. It replaces the gradient and
                // has to come before the pattern, which is drawn on top of it.
                if (y >= 70 && y < 110)
                    rgb = 0xFFFFFF;
                // A chequered pattern inside the band, leaving 4 white rows above and below. Cells
                // are 12 pixels wide and 8 high, so the area holds 15 columns and 4 rows. A cell
                // is coloured when its column and row numbers add up to an even number: x 20, y 74
                // gives 0 + 0 and is coloured; x 32, y 74 gives 1 + 0 and stays white.
                if (y >= 74 && y < 106 && x >= 20 && x < 200 && ((x - 20) / 12 + (y - 74) / 8) % 2 == 0)
                    rgb = 0x314A7B;
                bitmap.pixels[size_t(y * bitmap.width + x)] = rgb;
            }
        }
    } else if (id == kBitmapAboutSmall) {
        bitmap.width = 32;
        bitmap.height = 32;
        // White everywhere first, since the loops below fill only the middle and leave a margin of
        // 3 columns at each side and 6 rows above and below.
        bitmap.pixels.assign(size_t(32 * 32), 0xFFFFFF);
        for (int32_t y = 6; y < 26; ++y) {
            // The filled area is 26 by 20 pixels. Its top four rows (6 to 9) and its six rightmost
            // columns (23 to 28) take the first brown, the rest the second, which gives the shape
            // a flap and a clasp side.
            for (int32_t x = 3; x < 29; ++x)
                bitmap.pixels[size_t(y * 32 + x)] = (y < 10 || x > 22) ? 0x8B5A2B : 0xA0522D;
        }
    }
    return bitmap;
}

} // namespace pocket
