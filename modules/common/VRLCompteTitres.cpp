/*
 * Runs the securities portfolio of an account: its period, currency and shown states, the commands
 * on its securities, and price updates from the Internet or a text file. The settings live in
 * mPrefs, except that the period is worked on in mPeriod and copied back to mPrefs before the
 * account gets the record. A setter typically stores its value, calls SettingsChanged and then
 * tells the table or the base module. Commands are tried here first, then by the table view, then
 * by the base class.
 */
#include "modules/common/VRLCompteTitres.h"

#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "foundation/FileAliases.h"
#include "foundation/FileFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLQuoteServices.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/common/VRLCompteReleves.h"
#include "modules/common/VRLReportValueBuffer.h"
#include "modules/common/VRLTitresUpdateAssistant.h"
#include "modules/register/VRLCompteList.h"
#include "port/sys/Collation.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

#include <iterator>
#include <memory>

namespace {

constexpr int16_t kTitresTitleIndex = 13; // 35913 "^1 (Portefeuille)"
constexpr int16_t kPeriodQuestionList = 353;
constexpr int16_t kTextAskPeriodStart = 58; // 35358 "Date de début de période ?"
constexpr int16_t kTextAskMonthCount = 59;  // 35359 "Afficher combien de mois ?"
constexpr int16_t kTextUpdateFileName = 15; // 36415 "Mise à jour des titres"
constexpr int16_t kTextRetrieving = 15;     // 43815 "Récupération des cours sur Internet"
constexpr int16_t kTextOneError = 16;       // 43816 "Une erreur est intervenue (^1)"
constexpr int16_t kTextOneErrorBare = 17;   // 43817
constexpr int16_t kTextErrors = 18;         // 43818 "Plusieurs erreurs sont intervenues dont : ^1"
constexpr int16_t kTextErrorsBare = 19;     // 43819
constexpr int16_t kTextWriteFailed = 20;    // 43820, the file could not be written
constexpr int16_t kCompteErrorsList = 351;
constexpr int16_t kTextNoLink = 14; // 35114
constexpr FourCharCode kTextFileType = FourCharLo(".TXT");
// The order matters: TitresPeriodCommandMonths matches each entry to a command number by its
// place.
constexpr int32_t kPeriodCommands[] = {3, 6, 9, 12, 24};

} // namespace

// One of the two codes is enough, and a code counts as present when its first byte is not zero.
bool HasTitreQuoteCode(const Titre& titre)
{
    return titre.isin[0] != 0 || titre.sicovam[0] != 0;
}

void ShowTitresQuoteErrors(int32_t errors, const Str255& error)
{
    if (errors == 0)
        return;
    const bool withText = error.GetLength() > 0;
    // The choice has two sides, one error or several, with or without a message. Three errors with
    // a message use text 18 and have ^1 replaced; three without one use text 19, which is left as
    // it stands.
    const int16_t index = errors == 1 ? (withText ? kTextOneError : kTextOneErrorBare)
                                      : (withText ? kTextErrors : kTextErrorsBare);
    Str255 text = Str255::FromStringTable(kTitresUpdateTextList, index);
    if (withText)
        ReplacePlaceholder(text.GetPtr(), 1, error.GetPtr());
    ShowAlert(text);
}

// A count outside 1 to 120 gives no period worth showing: the integer item's range alert.
bool AskTitresMonthCount(int32_t& months)
{
    // An answer out of range brings the alert and then the question again; only a valid count or a
    // refusal ends the loop. The caller should use months only after true.
    for (;;) {
        if (!AskLongById(kPeriodQuestionList, kTextAskMonthCount, months))
            return false;
        if (months >= 1 && months <= kMaxMonthCount)
            return true;
        Str255 message;
        ShowAlert(CPDialogMinMaxLongTextItem::RangeMessage(1, kMaxMonthCount, message));
    }
}

bool AskTitresPeriodStart(int32_t& date)
{
    Str255 text;
    DateToPString(date, text.GetPtr());
    if (!AskTextById(kPeriodQuestionList, kTextAskPeriodStart, text))
        return false;
    // An answer that is no whole date, the empty one too, gets the date alert.
    return ReadAnsweredDate(text, date);
}

void MoveTitresPeriod(CPMonthPeriod& period, int direction)
{
    // The length is read before the start moves and set again afterwards, so the shift keeps the
    // number of months. Three months from 1 January move to 1 April with direction 1, and to 1
    // October of the year before with direction -1.
    const int32_t months = period.GetMonthCount();
    period.SetStart(AddPeriods(period.GetStart(), int16_t(direction * months), kUnitMonths));
    period.SetMonthCount(uint32_t(months));
}

void SetTitresPeriodStart(CPMonthPeriod& period, int32_t date)
{
    // As in MoveTitresPeriod, the month count is saved first and restored, so a new start moves
    // the whole period instead of stretching or shortening it.
    const int32_t months = period.GetMonthCount();
    period.SetStart(date);
    period.SetMonthCount(uint32_t(months));
}

int32_t TitresPeriodCommandMonths(int32_t command)
{
    // The commands are consecutive from kCmdPeriod3: the third, kCmdPeriod3 + 2, gives 9 months.
    // The result 0 means that the command is not one of these, which works because the table holds
    // no 0.
    for (size_t i = 0; i < std::size(kPeriodCommands); ++i)
        if (command == kCmdPeriod3 + int32_t(i))
            return kPeriodCommands[i];
    return 0;
}

// Gives the position, counted from 1, of the first selected security, or 0 when the selection
// names none.
int16_t GetSelectedTitresPosition(CPTableView* view)
{
    CPTableSelection* selection = view != nullptr ? view->GetSelection() : nullptr;
    if (selection == nullptr || selection->GetCount() == 0)
        return 0;
    // Securities lie in columns, or in rows when the table is swapped. A selection of whole lines
    // in the other direction names a figure and not a security, so it gives 0; a single cell names
    // a security either way.
    const bool swapped = view->GetFirstHeaderOrientation() != kRowHeaderOrientation;
    const uint8_t kind = selection->GetKind();
    CPTableSelectionItem first;
    selection->GetItem(1, first);
    if (!swapped && (kind == CPTableSelection::kKindColumns || kind == CPTableSelection::kKindCell))
        return first.column;
    if (swapped && (kind == CPTableSelection::kKindRows || kind == CPTableSelection::kKindCell))
        return first.row;
    return 0;
}

VRLCompteTitres::VRLCompteTitres(VRLCompte* compte)
    : VRLCompteModule(compte, kTitresKind), mTitres(compte->GetTitresSet()), mTable(*this),
      mTopLeft(*this, &mTable), mColumns(*this, &mTable), mRows(*this, &mTable)
{
    // The account knows its module from here until the destructor clears the pointer, so the
    // account must outlive the module.
    compte->SetTitresModule(this);
    compte->GetTitresPrefs(mPrefs);
    mPeriod.SetStart(mPrefs.periodStart.Stored());
    mPeriod.SetEnd(mPrefs.periodEnd.Stored());
    // The stored end names its month: the period runs to that month's last day.
    uint16_t month = 0, year = 0;
    mPeriod.GetEndMonth(month, year);
    mPeriod.SetEndMonth(month, year);
}

VRLCompteTitres::~VRLCompteTitres()
{
    // The period is copied back before the record is handed over; otherwise the account would keep
    // the dates of the last SettingsChanged. Unlike that method, the destructor hands the record
    // over without asking SettingsToHand.
    mPrefs.periodStart = StoredDate(mPeriod.GetStart());
    mPrefs.periodEnd = StoredDate(mPeriod.GetEnd());
    VRLCompte* compte = GetCompte();
    compte->SetTitresPrefs(mPrefs);
    compte->SetTitresModule(nullptr);
}

// Call this after each change to mPrefs or mPeriod. The dates are refreshed in mPrefs even when
// SettingsToHand then holds the record back from the account.
void VRLCompteTitres::SettingsChanged()
{
    mPrefs.periodStart = StoredDate(mPeriod.GetStart());
    mPrefs.periodEnd = StoredDate(mPeriod.GetEnd());
    if (SettingsToHand(mPrefs))
        GetCompte()->SetTitresPrefs(mPrefs);
}

void VRLCompteTitres::OpenWindow()
{
    // The module is attached before the window is asked for. Without a window there is no title to
    // set.
    AttachToCompte();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kRelevesTitleList, kTitresTitleIndex), name;
        GetCompte()->GetFileName(name);
        ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
        window->SetTitle(title);
    }
}

VRLCompteTitresPrefs& VRLCompteTitres::GetPrefs(VRLCompteTitresPrefs& prefs)
{
    prefs = mPrefs;
    return prefs;
}

// For settings that can touch the header lines as well as the cells. The shifts to the previous or
// next period call TableChanged alone.
void VRLCompteTitres::TellTable()
{
    mTable.HeaderLinesChanged(&mColumns);
    mTable.TableChanged();
}

void VRLCompteTitres::SetShowPamp(bool shown)
{
    // The field byte7 holds this setting, and GetShowPamp reads it back as a flag.
    mPrefs.byte7 = shown ? 1 : 0;
    SettingsChanged();
    TellTable();
    // The average-price titles are the longest: the row titles widen to show them whole.
    if (CPTableView* view = GetTableView())
        WidenRowTitles(*view);
}

bool VRLCompteTitres::GetShowPamp()
{
    return mPrefs.byte7 != 0;
}

FourCharCode VRLCompteTitres::GetSelectedDevise()
{
    VRLListMenuControl* popup = GetDevisePopup();
    // Without a popup or a group nothing can have been chosen, so the current currency is returned
    // and choosing again changes nothing.
    if (popup == nullptr || CurrentGroupe == nullptr)
        return GetDevise();
    const int32_t position = popup->GetSelectedItem();
    // Popup positions run from 1 in the order of the group's currencies; a position outside that
    // set gives 0.
    if (position < 1 || position > CurrentGroupe->GetDevisesSet().Count())
        return 0;
    return FourCharCode(CurrentGroupe->GetNthDeviseCode(int16_t(position)));
}

void VRLCompteTitres::ShowDevise(FourCharCode code)
{
    VRLListMenuControl* popup = GetDevisePopup();
    if (popup != nullptr && CurrentGroupe != nullptr)
        popup->SelectItem(CurrentGroupe->GetDevisePosition(int32_t(code)));
}

void VRLCompteTitres::SetShownStates(bool prevu, bool engage, bool pointe)
{
    mPrefs.countPrevu = prevu ? 1 : 0;
    mPrefs.countEngage = engage ? 1 : 0;
    mPrefs.countPointe = pointe ? 1 : 0;
    SettingsChanged();
    // The settings are stored before the base module is told, so a call back into this module
    // finds the new states.
    VRLModule::SetShownStates(prevu, engage, pointe);
}

void VRLCompteTitres::SetDevise(FourCharCode code)
{
    // GetDevise answers from this field, so it has to be set before the base call for anything
    // asking during that call to get the new currency. The popup is brought into line last.
    mPrefs.currency = code;
    SettingsChanged();
    VRLModule::SetDevise(code);
    ShowDevise(code);
}

FourCharCode VRLCompteTitres::GetDevise()
{
    return FourCharCode(mPrefs.currency);
}

FourCharCode VRLCompteTitres::GetModuleCode()
{
    return FourCharLo("ePor");
}

void VRLCompteTitres::PreviousPeriod()
{
    MoveTitresPeriod(mPeriod, -1);
    SettingsChanged();
    mTable.TableChanged();
}

void VRLCompteTitres::NextPeriod()
{
    MoveTitresPeriod(mPeriod, 1);
    SettingsChanged();
    mTable.TableChanged();
}

void VRLCompteTitres::SetMonthCount(int16_t months)
{
    mPeriod.SetMonthCount(uint32_t(months));
    SettingsChanged();
    TellTable();
}

void VRLCompteTitres::AskMonthCount()
{
    int32_t months = mPeriod.GetMonthCount();
    // The accepted count lies between 1 and 120, so the conversion to 16 bits loses nothing. A
    // refusal leaves the period alone.
    if (AskTitresMonthCount(months))
        SetMonthCount(int16_t(months));
}

void VRLCompteTitres::AskPeriodStart()
{
    int32_t date = mPeriod.GetStart();
    if (!AskTitresPeriodStart(date))
        return;
    SetTitresPeriodStart(mPeriod, date);
    SettingsChanged();
    TellTable();
}

// Turns the selected position into a record id. The id is written only when the result is true.
bool VRLCompteTitres::GetSelectedTitre(int16_t& id)
{
    const int16_t position = GetSelectedTitresPosition(GetTableView());
    // The position comes from the view and is checked against the set, since a table line can lie
    // beyond the last security.
    if (position < 1 || position > mTitres.Count())
        return false;
    id = mTitres.IdAt(position, true);
    return true;
}

bool VRLCompteTitres::HasSelectedTitre()
{
    int16_t id = 0;
    return GetSelectedTitre(id);
}

bool VRLCompteTitres::EditTitre(int16_t id, int16_t focus)
{
    // An id whose record is gone opens no dialog.
    if (!mTitres.Exists(id))
        return false;
    // The dialog asks the prices in the currency the portfolio shows.
    VRLCompte::ShownDeviseScope shown(*GetCompte(), GetDevise());
    return GetCompte()->GetTitresSet().ModifyTitre(id, focus);
}

void VRLCompteTitres::AddTitre()
{
    // The scope object has to live until CreateRecord returns, so that the shown currency holds
    // for the whole creation, as it does for EditTitre.
    VRLCompte::ShownDeviseScope shown(*GetCompte(), GetDevise());
    Str255 name;
    mTitres.GetUntitledName(name);
    int16_t id = 0, position = 0;
    mTitres.CreateRecord(id, name, &position);
}

void VRLCompteTitres::ShowTitresPane()
{
    VRLCompte* compte = GetCompte();
    // The page is chosen before the properties are opened, so that they can open on the
    // securities.
    compte->SetPropertiesPane(kTitresPropertiesPane);
    GetAccountModuleServices().ShowAccountProperties(*compte, nullptr);
}

void VRLCompteTitres::QuoteSelectedTitre()
{
    int16_t id = 0;
    if (GetSelectedTitre(id))
        GetCompte()->ShowTitreInfos(id);
}

void VRLCompteTitres::UpdateSelectedTitreQuote()
{
    int16_t id = 0;
    if (!GetSelectedTitre(id))
        return;
    Titre titre;
    InitTitre(titre);
    // The record is read before the update, so the check for a code below looks at the security as
    // it was when the command was given.
    mTitres.ReadRecord(id, &titre, sizeof(titre));
    Str255 error;
    // The update is tried even without a code, but its failure is then passed over in silence:
    // only a security that has a code to look up is reported.
    if (GetCompte()->UpdateTitreQuote(id, error) || !HasTitreQuoteCode(titre))
        return;
    ShowTitresQuoteErrors(1, error);
}

void VRLCompteTitres::RetrieveInternetQuotes()
{
    const int16_t count = mTitres.Count();
    int32_t errors = 0;
    Str255 error;
    {
        CPDialDialog progress(kTitresUpdateTextList, kTextRetrieving, 0, 0);
        for (int16_t position = 1; position <= count; ++position) {
            const int16_t id = mTitres.IdAt(position, true);
            if (mTitres.Exists(id)) {
                Titre titre;
                InitTitre(titre);
                mTitres.ReadRecord(id, &titre, sizeof(titre));
                Str255 failure;
                if (!GetCompte()->UpdateTitreQuote(id, failure) && HasTitreQuoteCode(titre)) {
                    ++errors;
                    // The last failure replaces the one before, even when its text is empty. Two
                    // failures, the first with a message and the second without, therefore end in
                    // the alert without text.
                    error = failure;
                }
            }
            // The share is a whole percentage rounded down: with three securities it goes 33, 66,
            // 100. Skipped records count too, so the bar still reaches the end.
            progress.SetProgress(int16_t(int32_t(position) * 100 / count));
        }
    }
    ShowTitresQuoteErrors(errors, error);
}

void VRLCompteTitres::RunUpdateAssistant()
{
    TitresUpdateChoice choice = kUpdateChoiceNone;
    bool finished = false;
    {
        VRLTitresUpdateAssistant assistant(*this, choice);
        finished = assistant.Run();
    }
    // An assistant left before its end does nothing, whatever choice it had already noted.
    if (!finished)
        return;
    switch (choice) {
    case kUpdateChoiceCreate:
    case kUpdateChoiceCreateLinked:
        CreateUpdateFile(choice == kUpdateChoiceCreateLinked);
        break;
    case kUpdateChoiceRead:
    case kUpdateChoiceReadLinked:
        ReadUpdateFile(choice == kUpdateChoiceReadLinked);
        break;
    case kUpdateChoiceFromLink:
        UpdateFromLinkedFile();
        break;
    case kUpdateChoiceStopLink:
        StopUpdateLink();
        break;
    case kUpdateChoiceOpenLinked:
        OpenLinkedUpdateFile();
        break;
    default:
        break;
    }
}

// A file that could not be written is not linked: the link keeps what it named.
void VRLCompteTitres::CreateUpdateFile(bool keepLink)
{
    CPFileSpec file;
    bool exists = false;
    const Str255 proposed = Str255::FromStringTable(kTitresTextList, kTextUpdateFileName);
    // No file is written when the question is refused, and the link is left alone.
    if (!AskSaveFileSpec(Str255(), proposed, nullptr, kTextFileType, file, exists))
        return;
    if (!GetCompte()->WriteTitresFile(file)) {
        ShowAlertById(kTitresUpdateTextList, kTextWriteFailed);
        return;
    }
    if (keepLink)
        LinkUpdateFile(file);
}

void VRLCompteTitres::ReadUpdateFile(bool keepLink)
{
    CPFileSpec file;
    if (!AskOpenFileSpec(Str255(), nullptr, &kTextFileType, 1, file))
        return;
    // Linking comes after a successful read, so a file that cannot be read does not replace the
    // present link.
    if (!GetCompte()->ReadTitresFileShowingErrors(file))
        return;
    if (keepLink)
        LinkUpdateFile(file);
}

// Two fields of mPrefs describe the link: byte8 tells whether there is one, and columns holds the
// id of its alias in the account's storage.
void VRLCompteTitres::LinkUpdateFile(const CPFileSpec& file)
{
    VRLCompte* compte = GetCompte();
    CPResourceStorage& storage = compte->GetStorage();
    CPFileSpec own;
    compte->GetFileSpec(own);
    bool linked = false;
    // An existing link keeps its id: the alias is given a new target if it is still in storage,
    // and otherwise written under that id again. Without a link, AddFileAlias supplies the id,
    // which is stored only if the alias was made.
    if (mPrefs.byte8 != 0) {
        const int16_t id = mPrefs.columns;
        linked = FileAliasExists(storage, id) ? ReplaceFileAliasTarget(storage, id, &own, file)
                                              : UpdateFileAlias(&own, file, storage, id);
    } else {
        int16_t id = 0;
        linked = AddFileAlias(&own, file, storage, id);
        if (linked)
            mPrefs.columns = id;
    }
    // The flag follows the result, so a failed attempt leaves the module without an active link
    // and brings the alert.
    mPrefs.byte8 = linked ? 1 : 0;
    SettingsChanged();
    if (!linked)
        ShowAlertById(kCompteErrorsList, kTextNoLink);
}

bool VRLCompteTitres::HasUpdateLink()
{
    // The flag alone is not enough, as the alias it refers to may have gone from the storage.
    return mPrefs.byte8 != 0 && FileAliasExists(GetCompte()->GetStorage(), mPrefs.columns);
}

void VRLCompteTitres::UpdateFromLinkedFile()
{
    GetCompte()->UpdateTitresFromLinkedFile(mPrefs);
}

// The file is to be used only when the result is true; without a link nothing is resolved.
bool VRLCompteTitres::ResolveLinkedFile(CPFileSpec& file)
{
    VRLCompte* compte = GetCompte();
    CPResourceStorage& storage = compte->GetStorage();
    if (mPrefs.byte8 == 0 || !FileAliasExists(storage, mPrefs.columns))
        return false;
    CPFileSpec own;
    compte->GetFileSpec(own);
    return ResolveFileAlias(storage, mPrefs.columns, true, nullptr, &kTextFileType, 1, &own, file);
}

// Only a text file is handed to the program the system opens it with.
void VRLCompteTitres::OpenLinkedUpdateFile()
{
    CPFileSpec file;
    if (!ResolveLinkedFile(file))
        return;
    if (!port::EqualText(Str255::FromFourCharCode(file.type).View(), ".TXT", true))
        return;
    OpenWithShell(file);
}

void VRLCompteTitres::StopUpdateLink()
{
    CPResourceStorage& storage = GetCompte()->GetStorage();
    // The alias is removed while its id is still known. The fields are cleared even if the alias
    // had already gone, so no stale id stays behind.
    if (mPrefs.byte8 != 0 && FileAliasExists(storage, mPrefs.columns))
        RemoveFileAlias(storage, mPrefs.columns);
    mPrefs.byte8 = 0;
    mPrefs.columns = 0;
    SettingsChanged();
}

// The result tells whether the command belongs here, and enabled carries the answer. A cell detail
// command without a selected cell thus returns true with enabled false, which ends the search in
// FindCommandStatus.
bool VRLCompteTitres::CellCommandStatus(int32_t command, bool& enabled)
{
    if (command != kCmdCellDetail)
        return false;
    // Only the cells that edit their security have a detail until the detail lists exist.
    enabled = false;
    CPTableView* view = GetTableView();
    CPTableSelection* selection = view != nullptr ? view->GetSelection() : nullptr;
    if (selection == nullptr || selection->GetKind() != CPTableSelection::kKindCell ||
        selection->GetCount() == 0)
        return true;
    CPTableSelectionItem cell;
    selection->GetItem(1, cell);
    const bool swapped = view->GetFirstHeaderOrientation() != kRowHeaderOrientation;
    // Swapping the table exchanges the two coordinates: row 3, column 2 is figure 3 of security 2,
    // or figure 2 of security 3 when swapped.
    const int16_t figure = swapped ? cell.column : cell.row;
    const int16_t titre = swapped ? cell.row : cell.column;
    enabled = titre >= 1 && titre <= mTitres.Count() && IsEditTitreFigure(figure);
    return true;
}

bool VRLCompteTitres::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // Either pointer may be null. A mark of -1, the default, leaves checked untouched, for
    // commands that have no tick.
    auto answer = [&](bool on, int mark = -1) {
        if (enabled != nullptr)
            *enabled = on;
        if (checked != nullptr && mark >= 0)
            *checked = mark != 0;
        return true;
    };
    const bool quotes = GetQuoteServices() != nullptr;
    switch (command) {
    // Both answers are filled in before the base class is asked, so the base has the last word on
    // this command.
    case kCmdPortefeuille:
        if (checked != nullptr)
            *checked = IsWindowActive();
        if (enabled != nullptr)
            *enabled = true;
        return VRLCompteModule::FindCommandStatus(command, enabled, checked);
    case kCmdTitresPane:
        return answer(GetAccountModuleServices().Offers(VRLAccountModule::kProperties));
    case kCmdAddTitre:
    case kCmdPeriodStart:
    case kCmdMonthCount:
    case kCmdUpdateFromFile:
    case kCmdPreviousPeriod:
    case kCmdNextPeriod:
    case kCmdDevisesChosen:
        return answer(true);
    case kCmdShowPamp:
        return answer(true, GetShowPamp() ? 1 : 0);
    case kCmdUpdateFromInternet:
        return answer(quotes);
    case kCmdQuoteTitre:
    case kCmdUpdateTitreQuote:
        return answer(quotes && HasSelectedTitre());
    default:
        break;
    }
    // The tick shows the present length: a period of 9 months ticks the 9 month command, while one
    // of 7 months ticks none.
    if (const int32_t months = TitresPeriodCommandMonths(command); months != 0)
        return answer(true, mPeriod.GetMonthCount() == months ? 1 : 0);
    bool cellEnabled = false;
    // This comes before the view, so the rule for cell details here wins over an answer the view
    // might give.
    if (CellCommandStatus(command, cellEnabled))
        return answer(cellEnabled);
    CPTableView* view = GetTableView();
    if (view != nullptr && view->FindCommandStatus(command, enabled, checked))
        return true;
    return VRLCompteModule::FindCommandStatus(command, enabled, checked);
}

bool VRLCompteTitres::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdAddTitre:
        AddTitre();
        return true;
    case kCmdTitresPane:
        ShowTitresPane();
        return true;
    case kCmdPeriodStart:
        AskPeriodStart();
        return true;
    case kCmdMonthCount:
        AskMonthCount();
        return true;
    case kCmdShowPamp:
        SetShowPamp(!GetShowPamp());
        return true;
    case kCmdUpdateFromInternet:
        // The command counts as handled even without quote services, so it is not passed on to the
        // view or the base class.
        if (GetQuoteServices() != nullptr)
            RetrieveInternetQuotes();
        return true;
    case kCmdUpdateFromFile:
        RunUpdateAssistant();
        return true;
    case kCmdQuoteTitre:
        QuoteSelectedTitre();
        return true;
    case kCmdUpdateTitreQuote:
        UpdateSelectedTitreQuote();
        return true;
    case kCmdPreviousPeriod:
        PreviousPeriod();
        return true;
    case kCmdNextPeriod:
        NextPeriod();
        return true;
    case kCmdDevisesChosen:
        // The popup already shows the new choice; SetDevise stores it and tells the base module.
        SetDevise(GetSelectedDevise());
        return true;
    default:
        break;
    }
    // Zero marks a command that is not a preset length, and the search goes on with the view.
    if (const int32_t months = TitresPeriodCommandMonths(command); months != 0) {
        SetMonthCount(int16_t(months));
        return true;
    }
    CPTableView* view = GetTableView();
    if (view != nullptr && view->ObeyCommand(command))
        return true;
    return VRLCompteModule::ObeyCommand(command);
}

void VRLCompteTitres::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    // Counting, the printed state and drawing all start from the same table view, so the page
    // numbers that are counted fit the pages that are drawn.
    CountAccountPages(GetTableView(), pageRect, across, down, acrossFirst);
}

uint32_t VRLCompteTitres::GetPrintedState()
{
    return PrintedStateOf(GetTableView());
}

void VRLCompteTitres::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    DrawAccountPage(*GetCompte(), this, GetTableView(), job, page, env, pageRect);
}
