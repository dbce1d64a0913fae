#pragma once
// VRLPocket's own resources: its string table, its menu 128, its dialog and screen templates
// and its pictures. Texts of the string table are Windows-1252; templates hold UTF-8 as every
// template of the program does.

#include "resources/DialogTemplates.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pocket {

// String table ids.
constexpr int32_t kStrNonDefini = 129;
constexpr int32_t kStrNonDefinie = 130;
constexpr int32_t kStrPasswordWrong = 133;
constexpr int32_t kStrNoDevicePassword = 134;
constexpr int32_t kStrZeroOperation = 135;
constexpr int32_t kStrFirstSync = 136;
constexpr int32_t kStrDetail = 156;
constexpr int32_t kStrCompte = 159;
constexpr int32_t kStrDate = 137;
constexpr int32_t kStrLibelle = 138;
constexpr int32_t kStrCategorie = 139;
constexpr int32_t kStrAffectation = 140;
constexpr int32_t kStrMontant = 141;
constexpr int32_t kStrMode = 142;
constexpr int32_t kStrNumero = 143;
constexpr int32_t kStrPointage = 144;
constexpr int32_t kStrSoldeGlobal = 145;
constexpr int32_t kStrTotal = 146;
constexpr int32_t kStrComplement = 147;
constexpr int32_t kStrAlertesOff = 173;
constexpr int32_t kStrDejaPointee = 177;
constexpr int32_t kStrReport = 183;
constexpr int32_t kStrVirementNul = 158;
constexpr int32_t kStrSupprimerOperation = 172;
constexpr int32_t kStrSupprimerVirement = 174;
constexpr int32_t kStrRealise = 182;
constexpr int32_t kStrVentilerNul = 132;
constexpr int32_t kStrModifSousop = 150;
constexpr int32_t kStrNouvelleSousop = 151;
constexpr int32_t kStrEnregistrerModifs = 152;
constexpr int32_t kStrMontantNul = 153;
constexpr int32_t kStrSupprimerSousop = 154;
constexpr int32_t kStrMonthFirst = 160; // 160 "Jan" ... 171 "Déc"
constexpr int32_t kStrDateFormat = 176;
constexpr int32_t kStrNoDueOperation = 178;
constexpr int32_t kStrNewerVersion = 180;
constexpr int32_t kStrNoAccount = 181;
constexpr int32_t kStrDataFileCut = 184;
constexpr int32_t kStrMontantIncorrect = 185; // ^1 the decimal separator, ^2 the decimals kept
constexpr int32_t kStrPourcentIncorrect = 186;
constexpr int32_t kStrDateHorsFenetre = 187;
// A save at the close that failed: ^1 the cause (one of the four texts that follow).
constexpr int32_t kStrNonEnregistre = 188;
constexpr int32_t kStrCauseStockagePlein = 189;
constexpr int32_t kStrCauseLectureSeule = 190;
constexpr int32_t kStrCauseFichierOccupe = 191;
constexpr int32_t kStrCauseErreur = 192; // ^1 the system's error number
constexpr int32_t kStrDejaOuvert = 195;
// A sync's reload that no longer holds the operation the entry screen had open.
constexpr int32_t kStrOperationPartie = 196;
// A sync's reload that changed on the desktop fields the person also changed on the open
// operation: ^1 the fields.
constexpr int32_t kStrModifieeSurLePC = 197;
// A sync's reload that took off the device records the typed entry names: ^1 the fields and names.
constexpr int32_t kStrRetireDeLAppareil = 198;
// "Valider" on an entry whose account or transfer's destination left the device.
constexpr int32_t kStrSaisieRetenue = 199;
constexpr int32_t kStrNouveau = 301;
constexpr int32_t kStrAcces = 302;
constexpr int32_t kStrValider = 303;
constexpr int32_t kStrRetour = 304;
constexpr int32_t kStrProgramTitle = 57344;

// The text of a string id; empty for an unknown id.
std::string PocketString(int32_t id);
// The full name of a month (0 January … 11 December), as the month boxes list them.
const char* MonthName(int month0);

// Commands of menu 128 and of the left soft key.
constexpr int32_t kCmdLeftKey = 32771;
constexpr int32_t kCmdSaisie = 32772;
constexpr int32_t kCmdListe = 32773;
constexpr int32_t kCmdBilan = 32774;
constexpr int32_t kCmdSoldes = 32776;
constexpr int32_t kCmdObjectifs = 32778;
constexpr int32_t kCmdRechercher = 32781;
constexpr int32_t kCmdMotDePasse = 32782;
constexpr int32_t kCmdGroupeFirst = 32785; // 32785 ... 32793
constexpr int32_t kCmdObjectifExpress = 32794;
constexpr int32_t kCmdEcheances = 32796;
constexpr int32_t kCmdNewDocument = 57600;
constexpr int32_t kCmdOpenDocument = 57601;
constexpr int32_t kCmdAbout = 57664;
constexpr int32_t kMaxGroupItems = 9;

// One item of menu 128: a command, a separator (command 0, no text) or the "Groupe" submenu.
struct PocketMenuItem {
    const char* text; // Windows-1252
    int32_t command;
    bool submenu;
};
const std::vector<PocketMenuItem>& PocketMenu128();
// Accelerator 128: Ctrl+N sends kCmdNewDocument.
constexpr uint16_t kAcceleratorNewKey = 'N';

// Dialogs and screens.
constexpr int32_t kDlgAbout = 100;
constexpr int32_t kDlgPassword = 103;
constexpr int32_t kDlgAbout2 = 169;
constexpr int32_t kDlgSecurity = 201;
constexpr int32_t kPasswordEdit = 1047;
constexpr int32_t kLockCheckBox = 1037;
constexpr int32_t kAboutPicture = 1074;
// Controls every bare screen has: its title and (list screens) its list.
constexpr int32_t kScreenTitle = 1001;
constexpr int32_t kScreenList = 1002;
constexpr int32_t kScreenLabel = 1003;
constexpr int32_t kScreenEmpty = 1060; // "Aucun élément à afficher"
// The month screens: the month picker, the display currency and the account, the state
// filters (pointé, engagé, prévu), "Nouvelle" and the summary's labels and figures.
constexpr int32_t kMonthPicker = 1045;
constexpr int32_t kScreenDevise = 1007;
constexpr int32_t kScreenCompte = 1008;
constexpr int32_t kFilterPointe = 1057;
constexpr int32_t kFilterEngage = 1058;
constexpr int32_t kFilterPrevu = 1059;
constexpr int32_t kNewOperation = 1038;
constexpr int32_t kSummaryLabel1 = 1051;
constexpr int32_t kSummaryLabel2 = 1052;
constexpr int32_t kSummaryLabel3 = 1053;
constexpr int32_t kSummaryFigure1 = 1054;
constexpr int32_t kSummaryFigure2 = 1055;
constexpr int32_t kSummaryFigure3 = 1056;
// The search results: back to the criteria.
constexpr int32_t kNewSearch = 1007;
// The operation dialogs: the reconciliation (203), the due operation (202) and the quick
// objective option (166).
constexpr int32_t kDlgEcheance = 202;
constexpr int32_t kDlgPointage = 203;
constexpr int32_t kDlgObjectifExpress = 166;
// The ten rows describing the operation: a label and a value each (1100 + row, 1110 + row).
constexpr int32_t kOperationRowLabel = 1100;
constexpr int32_t kOperationRowValue = 1110;
constexpr int32_t kDatePicker = 1016;
constexpr int32_t kValueDatePicker = 1018;
constexpr int32_t kHitFin = 1036;
constexpr int32_t kDlgCompteDestination = 168;
constexpr int32_t kDestinationList = 1048;
constexpr int32_t kDlgAlerteBudget = 167;
constexpr int32_t kAlerteObjectif = 1071;
constexpr int32_t kAlerteRealise = 1070;
// The entry screen's controls.
constexpr int32_t kSaisieCompte = 1008;
constexpr int32_t kSaisieSolde = 1032;
constexpr int32_t kSaisieLibelle = 1012;
constexpr int32_t kSaisieDate = 1016;
constexpr int32_t kSaisieVirement = 1037;
constexpr int32_t kSaisieRecette = 1006;
constexpr int32_t kSaisieMontant = 1017;
constexpr int32_t kSaisieDevise = 1007;
constexpr int32_t kSaisieMode = 1009;
constexpr int32_t kSaisieNumero = 1020;
constexpr int32_t kSaisieEtat = 1013;
constexpr int32_t kSaisieCategorie = 1011;
constexpr int32_t kSaisieMois = 1014;
constexpr int32_t kSaisieAffectation = 1015;
constexpr int32_t kSaisieValeur = 1018;
constexpr int32_t kSaisieSupprimer = 1042;
constexpr int32_t kSaisieRetour = 1046;
constexpr int32_t kSaisieSousOp = 1034;
constexpr int32_t kSaisieMontantRapide = 1010;
constexpr int32_t kSaisieCaptionLibelle = 1085;
constexpr int32_t kSaisieCaptionDate = 1084;
constexpr int32_t kSaisieCaptionMode = 1086;
constexpr int32_t kSaisieCaptionNumero = 1087;
constexpr int32_t kSaisieCaptionCategorie = 1088;
constexpr int32_t kSaisieCaptionAffectation = 1089;
constexpr int32_t kSaisieCaptionValeur = 1090;
// The split-line dialog (141); its label, amount, income, category, affectation and month
// boxes take the entry screen's ids.
constexpr int32_t kDlgSousop = 141;
constexpr int32_t kSousopTitle = 1035;
constexpr int32_t kSousopLibelle = 1012;
constexpr int32_t kSousopMontant = 1017;
constexpr int32_t kSousopDivisor = 1083;
constexpr int32_t kSousopPrevious = 1041;
constexpr int32_t kSousopNext = 1057;
constexpr int32_t kSousopNew = 1043;
constexpr int32_t kSousopDelete = 1042;
constexpr int32_t kSousopValider = 1000;
// The search criteria screen (156/177); its boxes and edits take the entry screen's ids.
constexpr int32_t kCritPointe = 1057;
constexpr int32_t kCritEngage = 1058;
constexpr int32_t kCritPrevu = 1059;
constexpr int32_t kCritLibelle = 1039;
constexpr int32_t kCritNumero = 1040;
constexpr int32_t kCritRaz = 1069;
constexpr int32_t kObjectifExpressCheck = 1071;
constexpr int32_t kCritDate = 1037;
constexpr int32_t kCritMontant = 1038;
constexpr int32_t kCritValeur = 1041;
// The criteria's date (163) and amount (164) dialogs.
constexpr int32_t kDlgRechercheDate = 163;
constexpr int32_t kDlgRechercheMontant = 164;
constexpr int32_t kCritGroupBox = 1068;
constexpr int32_t kCritValeurButton = 1061;
constexpr int32_t kCritIntervalle = 1062;
constexpr int32_t kCritDu = 1063;
constexpr int32_t kCritAu = 1064;
constexpr int32_t kCritDateDebut = 1050;
constexpr int32_t kCritDateFin = 1051;
constexpr int32_t kCritMontantMin = 1065;
constexpr int32_t kCritMontantMax = 1066;
// The split line's percentage (165).
constexpr int32_t kDlgPourcent = 165;
constexpr int32_t kPourcentEdit = 1070;
// The operation popup (172): one owner-drawn panel.
constexpr int32_t kDlgVignette = 172;
constexpr int32_t kVignettePanel = 1000;

// VRLPocket's template of that id, or null.
const DialogTemplate* FindPocketTemplate(int32_t id);
// Makes the templates reachable by id for dialog windows (VRLPocket and its tests only).
void RegisterPocketResources();

// Pictures 171 and 182: their size and pixels (0xRRGGBB).
constexpr int32_t kBitmapAbout = 171;
constexpr int32_t kBitmapAboutSmall = 182;
struct PocketBitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};
PocketBitmap LoadPocketBitmap(int32_t id);

} // namespace pocket
