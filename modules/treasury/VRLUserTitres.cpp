/*
 * Runs the group's portfolio window, with its period, currency, counted states and quote updates.
 * The period lives in mPeriod and is copied into mPrefs just before the settings are handed over;
 * the other settings are changed in mPrefs directly. A change goes through SettingsChanged before
 * the table or the base class hears of it. For work on a single security, mTitres turns a table
 * line into an account and a security id, and the account does the rest.
 */
#include "modules/treasury/VRLUserTitres.h"

#include "foundation/CPDialDialog.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLQuoteServices.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserTitresSet.h"
#include "modules/common/VRLCompteReleves.h"
#include "modules/common/VRLCompteTitres.h"
#include "modules/common/VRLTitresUpdateAssistant.h"
#include "ui/views/CPTableView.h"

#include <vector>

namespace {

constexpr int16_t kTitleTitres = 25;    // 35925 "^1 (Portefeuille global)"
constexpr int16_t kTextRetrieving = 15; // 43815 "Récupération des cours sur Internet"

TitresPrefs StoredPrefs(VRLUserPreferences& groupe)
{
    TitresPrefs prefs;
    return groupe.GetTitresPrefs(prefs);
}

} // namespace

VRLUserTitres::VRLUserTitres(VRLUserPreferences* groupe, bool mainInstance)
    : VRLUserTableModule(groupe, kCompteKindTitres, kUserTitresKind, mainInstance),
      mTitres(groupe->GetTitresSet()), mPrefs(StoredPrefs(*groupe)), mTable(*this), mTopLeft(&mTable),
      mColumns(*this, &mTable), mRows(*this, &mTable)
{
    if (mainInstance)
        groupe->SetModuleSlot(GroupeModuleSlot::kTitres, this);
    // The stored end names its month (the first of December by default): the period runs to that
    // month's last day, as the account's portfolio does.
    mPeriod.SetStart(mPrefs.periodStart.Stored());
    mPeriod.SetEnd(mPrefs.periodEnd.Stored());
    // Stored dates that do not make up at least one month are replaced by a period of one month.
    if (mPeriod.GetMonthCount() < 1) {
        mPeriod.SetMonthCount(1);
    } else {
        uint16_t month = 0, year = 0;
        mPeriod.GetEndMonth(month, year);
        // Giving the period the end month it already has is what moves the day: an end stored as 1
        // December becomes 31 December.
        mPeriod.SetEndMonth(month, year);
    }
}

VRLUserTitres::~VRLUserTitres()
{
    if (!IsMainInstance())
        return;
    VRLUserPreferences* groupe = GetGroupe();
    // The constructor may have adjusted mPeriod without touching mPrefs, so the dates are copied
    // once more before the record goes back to the group.
    mPrefs.periodStart = StoredDate(mPeriod.GetStart());
    mPrefs.periodEnd = StoredDate(mPeriod.GetEnd());
    groupe->SetTitresPrefs(mPrefs);
    if (groupe->GetTitresModule() == this)
        groupe->SetModuleSlot(GroupeModuleSlot::kTitres, nullptr);
}

void VRLUserTitres::SettingsChanged()
{
    // A secondary window leaves before the dates are copied, so there mPrefs keeps the dates it
    // was loaded with and mPeriod alone tells the period shown.
    if (!IsMainInstance())
        return;
    mPrefs.periodStart = StoredDate(mPeriod.GetStart());
    mPrefs.periodEnd = StoredDate(mPeriod.GetEnd());
    if (SettingsToHand(mPrefs))
        GetGroupe()->SetTitresPrefs(mPrefs);
}

void VRLUserTitres::Open()
{
    Start();
    SetWindowTitle(kTitleTitres);
}

void VRLUserTitres::TellTable()
{
    // Used after changes that can affect the row titles as well as the values: the row header is
    // announced first, then the table.
    mTable.HeaderLinesChanged(&mRows);
    mTable.TableChanged();
}

void VRLUserTitres::SetShowPrixMoyen(bool shown)
{
    mPrefs.byte7 = shown ? 1 : 0;
    SettingsChanged();
    TellTable();
    // The widening comes last, once the changed titles have been announced.
    if (CPTableView* view = GetTableView())
        WidenRowTitles(*view);
}

bool VRLUserTitres::IsShowPrixMoyen()
{
    return mPrefs.byte7 != 0;
}

void VRLUserTitres::PreviousPeriod()
{
    MoveTitresPeriod(mPeriod, -1);
    SettingsChanged();
    TellTable();
}

void VRLUserTitres::NextPeriod()
{
    MoveTitresPeriod(mPeriod, 1);
    SettingsChanged();
    TellTable();
}

void VRLUserTitres::SetMonthCount(int16_t months)
{
    mPeriod.SetMonthCount(uint32_t(months));
    SettingsChanged();
    TellTable();
}

void VRLUserTitres::AskMonthCount()
{
    // The present length is passed in as the starting value; if the question is declined, neither
    // period nor settings change.
    int32_t months = mPeriod.GetMonthCount();
    if (AskTitresMonthCount(months))
        SetMonthCount(int16_t(months));
}

void VRLUserTitres::AskPeriodStart()
{
    int32_t date = mPeriod.GetStart();
    if (!AskTitresPeriodStart(date))
        return;
    SetTitresPeriodStart(mPeriod, date);
    SettingsChanged();
    TellTable();
}

// The output line is written only on success, but compte may have been altered even when the
// answer is false, so callers must test the result before using either. Positions count from 1.
bool VRLUserTitres::GetSelectedTitre(VRLCompte*& compte, int16_t& line)
{
    const int16_t position = GetSelectedTitresPosition(GetTableView());
    if (position < 1 || position > mTitres.Count() || !mTitres.GetItemCompte(position, compte) ||
        compte == nullptr)
        return false;
    line = position;
    return true;
}

bool VRLUserTitres::HasSelectedTitre()
{
    VRLCompte* compte = nullptr;
    int16_t line = 0;
    return GetSelectedTitre(compte, line);
}

bool VRLUserTitres::EditTitre(int16_t line, int16_t focus)
{
    VRLCompte* compte = nullptr;
    int16_t id = 0;
    // A line can outlive what it refers to, so the account must still be open and must still hold
    // the security before the dialog appears.
    if (!mTitres.GetItem(line, compte, id) || compte == nullptr || compte->IsClosed())
        return false;
    VRLCompteTitresSet& titres = compte->GetTitresSet();
    if (!titres.Exists(id))
        return false;
    // The dialog asks the prices in the currency the group's portfolio shows.
    VRLCompte::ShownDeviseScope shown(*compte, GetDevise());
    // The scope object above has to live until the dialog is finished; it ends when this method
    // returns.
    return titres.ModifyTitre(id, focus);
}

void VRLUserTitres::ShowTitreQuotePage()
{
    VRLCompte* compte = nullptr;
    int16_t line = 0, id = 0;
    // The order of the two tests matters, because the second needs the line found by the first.
    if (GetSelectedTitre(compte, line) && mTitres.GetItemTitreId(line, id))
        compte->ShowTitreInfos(id);
}

void VRLUserTitres::UpdateSelectedQuote()
{
    VRLCompte* compte = nullptr;
    int16_t line = 0, id = 0;
    if (!GetSelectedTitre(compte, line) || !mTitres.GetItemTitreId(line, id))
        return;
    Titre titre;
    InitTitre(titre);
    // The record is read before the update, since storing a quote rebuilds the set and the same
    // line could then name another security.
    mTitres.ReadRecord(line, titre);
    Str255 error;
    // A failure is reported only for a security that has a quote code; one without a code is
    // passed over silently.
    if (compte->UpdateTitreQuote(id, error) || !HasTitreQuoteCode(titre))
        return;
    ShowTitresQuoteErrors(1, error);
}

void VRLUserTitres::UpdateAllQuotes()
{
    // Each stored quote rebuilds the group securities set: the lines are taken first.
    struct Line {
        // Account and id still identify the security after a rebuild, which a line number does
        // not.
        VRLCompte* compte;
        int16_t id;
    };
    std::vector<Line> lines;
    const int16_t count = mTitres.Count();
    for (int16_t line = 1; line <= count; ++line) {
        Line item{nullptr, 0};
        mTitres.GetItem(line, item.compte, item.id);
        // A line that could not be read is added with a null account: the loop below skips it, yet
        // it counts in the progress.
        lines.push_back(item);
    }
    int32_t errors = 0;
    Str255 error;
    {
        // The inner block closes the progress dialog before the errors are shown.
        CPDialDialog progress(kTitresUpdateTextList, kTextRetrieving, 0, 0);
        for (size_t n = 0; n < lines.size(); ++n) {
            VRLCompte* compte = lines[n].compte;
            // The account and the security are checked again at each turn, as the list was taken
            // before the first update.
            if (compte != nullptr && !compte->IsClosed() && compte->GetTitresSet().Exists(lines[n].id)) {
                Titre titre;
                InitTitre(titre);
                compte->GetTitresSet().ReadRecord(lines[n].id, &titre, sizeof titre);
                Str255 failure;
                if (!compte->UpdateTitreQuote(lines[n].id, failure) && HasTitreQuoteCode(titre)) {
                    ++errors;
                    // All failures are counted, but only the text of the last one is kept.
                    error = failure;
                }
            }
            // With four lines the progress runs 25, 50, 75, 100. An empty list never enters the
            // loop, so there is no division by zero, and the multiplication is done in 32 bits
            // before the result is narrowed.
            progress.SetProgress(int16_t(int32_t(n + 1) * 100 / int32_t(lines.size())));
        }
    }
    ShowTitresQuoteErrors(errors, error);
}

void VRLUserTitres::SetShownStates(bool prevu, bool engage, bool pointe)
{
    mPrefs.countPrevu = prevu ? 1 : 0;
    mPrefs.countEngage = engage ? 1 : 0;
    mPrefs.countPointe = pointe ? 1 : 0;
    // The flags are stored and offered to the group before the base class is told of the new
    // states.
    SettingsChanged();
    VRLUserTableModule::SetShownStates(prevu, engage, pointe);
}

void VRLUserTitres::SetDevise(FourCharCode code)
{
    mPrefs.currency = code;
    SettingsChanged();
    VRLUserTableModule::SetDevise(code);
    ShowDeviseInPopup(code);
}

FourCharCode VRLUserTitres::GetDevise()
{
    return FourCharCode(mPrefs.currency);
}

FourCharCode VRLUserTitres::GetModuleCode()
{
    return FourCharLo("ePor");
}

Str255& VRLUserTitres::GetPrintTitle(Str255& title)
{
    // The printed heading is the group's file name alone, in place of the window title used by the
    // base class.
    title = GetGroupe()->GetGroupeFileName();
    return title;
}

bool VRLUserTitres::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // A mark of -1 leaves the caller's check mark untouched, 0 removes it and 1 sets it. The
    // lambda returns true so that each case can answer in one statement.
    auto answer = [&](bool on, int mark = -1) {
        if (enabled != nullptr)
            *enabled = on;
        if (checked != nullptr && mark >= 0)
            *checked = mark != 0;
        return true;
    };
    const bool quotes = GetQuoteServices() != nullptr;
    switch (command) {
    case kCmdPortefeuilleGlobal:
        // The group opens the window; here only the mark of the active window.
        if (checked != nullptr)
            *checked = IsWindowActive();
        if (enabled != nullptr)
            *enabled = true;
        return VRLUserTableModule::FindCommandStatus(command, enabled, checked);
    case kCmdShowPamp:
        return answer(true, IsShowPrixMoyen() ? 1 : 0);
    case kCmdUpdateFromFile:
        return answer(false);
    case kCmdUpdateFromInternet:
        // Updating the whole portfolio is reserved for the main instance, while the commands for a
        // single security need a selected line instead.
        return answer(quotes && IsMainInstance());
    case kCmdQuoteTitre:
    case kCmdUpdateTitreQuote:
        return answer(quotes && HasSelectedTitre());
    case kCmdPeriodStart:
    case kCmdMonthCount:
    case kCmdPreviousPeriod:
    case kCmdNextPeriod:
    case kCmdDevisesChosen:
        return answer(true);
    default:
        break;
    }
    // Zero means that the command does not stand for a fixed length. Otherwise the command is
    // ticked when the period has that length, for example a 12-month command while 12 months are
    // shown.
    if (const int32_t months = TitresPeriodCommandMonths(command); months != 0)
        return answer(true, mPeriod.GetMonthCount() == months ? 1 : 0);
    CPTableView* view = GetTableView();
    if (view != nullptr && view->FindCommandStatus(command, enabled, checked))
        return true;
    return VRLUserTableModule::FindCommandStatus(command, enabled, checked);
}

bool VRLUserTitres::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdShowPamp:
        SetShowPrixMoyen(!IsShowPrixMoyen());
        return true;
    case kCmdUpdateFromInternet:
        // The conditions of FindCommandStatus are tested again, because a command can arrive
        // without its status having been asked. Even when nothing is done it counts as handled and
        // goes no further.
        if (GetQuoteServices() != nullptr && IsMainInstance())
            UpdateAllQuotes();
        return true;
    case kCmdQuoteTitre:
        if (GetQuoteServices() != nullptr)
            ShowTitreQuotePage();
        return true;
    case kCmdUpdateTitreQuote:
        if (GetQuoteServices() != nullptr)
            UpdateSelectedQuote();
        return true;
    case kCmdPeriodStart:
        AskPeriodStart();
        return true;
    case kCmdMonthCount:
        AskMonthCount();
        return true;
    case kCmdPreviousPeriod:
        PreviousPeriod();
        return true;
    case kCmdNextPeriod:
        NextPeriod();
        return true;
    case kCmdDevisesChosen:
        SetDevise(GetPopupDevise());
        return true;
    default:
        break;
    }
    if (const int32_t months = TitresPeriodCommandMonths(command); months != 0) {
        SetMonthCount(int16_t(months));
        return true;
    }
    // The table view is offered the command before the base class, in the same order as for the
    // status.
    CPTableView* view = GetTableView();
    if (view != nullptr && view->ObeyCommand(command))
        return true;
    return VRLUserTableModule::ObeyCommand(command);
}
