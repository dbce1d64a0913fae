// The module's commands: the selections of its two lists, the matched pairs, the card modes'
// switches, the line commands and their actions, loading statements, and the command status,
// execution and keys of the window.

#include "modules/statements/VRLCompteTel.h"

#include "foundation/BankingUtilities.h"
#include "foundation/CPArray.h"
#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "modules/common/VRLCompteLoadInternetDataAssistant.h"
#include "modules/register/VRLOperationEditActions.h"
#include "modules/statements/VRLCompteTelAction.h"
#include "modules/statements/VRLTelListSelection.h"
#include "ui/dialogs/CPResourceSetPane.h"

#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr int16_t kAlertList = 353;
constexpr int16_t kNoDebitSelected = 16;  // 35316
constexpr int16_t kNotADebit = 17;        // 35317
constexpr int16_t kConsultationOnly = 23; // 35323
constexpr int16_t kPageCards = 2;
constexpr int16_t kPageBalances = 1;
constexpr uint8_t kKeyEnter = 3;
constexpr uint8_t kKeyBackspace = 8;
constexpr uint8_t kKeyReturn = 13;
constexpr uint8_t kFormatItems = 1;

// The array is passed on with its std::size, so a type added here needs no other change.
constexpr FourCharCode kStatementFileTypes[] = {FourCharLo(".QIF"), FourCharLo(".OFX"), FourCharLo(".TXT"),
                                                FourCharLo(".CSV"), FourCharLo(".TSV"), kAllFilesType};

} // namespace

// --- Selections ---

VRLTelListSelection& VRLCompteTel::GetLinesSelection()
{
    // The module's own selection stands in while no list has supplied one, so the commands work
    // the same way in both cases.
    return mLinesSelection != nullptr ? *mLinesSelection : *mOwnLinesSelection;
}

VRLTelListSelection& VRLCompteTel::GetRowsSelection()
{
    return mRowsSelection != nullptr ? *mRowsSelection : *mOwnRowsSelection;
}

// Both arguments are positions counted from 1 in the shown lists, not line ids or operation
// numbers. Any earlier multiple selection is replaced.
void VRLCompteTel::SelectPair(int32_t line, int32_t row)
{
    GetLinesSelection().SelectOnlyItem(line);
    GetRowsSelection().SelectOnlyItem(row);
}

bool VRLCompteTel::SelectFirstMatchedLine()
{
    int32_t line = 0;
    int32_t row = 1;
    if (!FindNextMatchingEntry(line, row)) {
        // No line has a match: an operation still selected would be offered to the wrong line.
        GetRowsSelection().DeselectAll();
        return false;
    }
    SelectPair(line, row);
    return true;
}

// One selected line gets its first matching operation selected. No line, or a line without a
// match, clears the operations, so that a leftover row is not paired with it.
void VRLCompteTel::ProposeOperationForLine()
{
    std::vector<int32_t> lines;
    GetLinesSelection().GetSelectedItems(lines);
    // Several lines may be validated together against several operations, so the rows the user has
    // picked are left alone.
    if (lines.size() > 1)
        return;
    int32_t row = 1;
    if (lines.size() == 1 && FindFirstMatch(lines.front(), row))
        GetRowsSelection().SelectOnlyItem(row);
    else
        GetRowsSelection().DeselectAll();
}

void VRLCompteTel::LinesSelectionChanged()
{
    std::vector<int32_t> items;
    GetLinesSelection().GetSelectedItems(items);
    std::vector<int32_t> ids;
    for (const int32_t item : items)
        if (item >= 1 && item <= int32_t(mShownLines.GetCount()))
            ids.push_back(mShownLines.GetItem(uint32_t(item)).lineId);
    // Lines shifted by others taken away above them are still the same lines.
    if (ids == mLinesSeen)
        return;
    // Stored before the proposal, so that a further call for the same lines returns at once.
    mLinesSeen = std::move(ids);
    ProposeOperationForLine();
}

// --- Pairs and card modes ---

void VRLCompteTel::EndCardMode()
{
    int16_t page = kPageBalances;
    // The page change is announced while the card mode is still on, and also when there turns out
    // to be no mode to leave.
    VRLModule::Broadcast(kMsgClassTel, kMsgTelCardPage, &page);
    if (!LeaveCardMode())
        return;
    // The remembered line counts from 0 and list items from 1: a remembered 3 selects item 4.
    // Lines may have gone during the card mode, so the position is checked against the list as it
    // now stands.
    const int32_t line = mRememberedLine + 1;
    if (line > int32_t(mShownLines.GetCount())) {
        GetLinesSelection().DeselectAll();
        return;
    }
    GetLinesSelection().SelectOnlyItem(line);
    int32_t row = 1;
    // Without a match the operation selection is not changed here.
    if (FindFirstMatch(line, row))
        GetRowsSelection().SelectOnlyItem(row);
}

void VRLCompteTel::StartCardConsultation()
{
    int32_t first = 0;
    // Read before the mode is entered, because entering rebuilds the shown lines and the position
    // would then refer to another list. No selection is remembered as 0, the first line.
    const int32_t remembered = GetLinesSelection().GetFirstSelectedItem(first) ? first - 1 : 0;
    int16_t page = kPageCards;
    VRLModule::Broadcast(kMsgClassTel, kMsgTelCardPage, &page);
    if (!EnterCardMode())
        return;
    // Stored only once the mode has been entered, so a refused attempt doesn't overwrite the
    // position that EndCardMode will return to.
    mRememberedLine = remembered;
    int32_t line = 0;
    int32_t row = 1;
    if (FindNextMatchingEntry(line, row))
        SelectPair(line, row);
}

void VRLCompteTel::StartCardTicking(int32_t line)
{
    int32_t first = 0;
    const int32_t remembered = GetLinesSelection().GetFirstSelectedItem(first) ? first - 1 : 0;
    // Entered before the page is announced, unlike the consultation: the line may be refused, and
    // a listener that asks for the amount to tick already gets this debit's total.
    if (!EnterCardStatementMode(line))
        return;
    int16_t page = kPageCards;
    VRLModule::Broadcast(kMsgClassTel, kMsgTelCardPage, &page);
    mRememberedLine = remembered;
    int32_t entry = 0;
    int32_t row = 1;
    if (FindNextMatchingEntry(entry, row))
        SelectPair(entry, row);
}

// Returns false without touching either selection when the line has no match; SearchLineOperation
// then offers to add an operation instead.
bool VRLCompteTel::SelectLineAndOperation(int32_t line)
{
    int32_t row = 1;
    if (!FindFirstMatch(line, row))
        return false;
    SelectPair(line, row);
    return true;
}

bool VRLCompteTel::SelectNextOperation(int32_t line, int32_t row)
{
    // `found` goes in as the current row and comes back as the next match, so repeated calls step
    // through the operations that fit the line. When there are no more, the beep is the only
    // effect.
    int32_t found = row;
    if (!FindNextMatch(line, found)) {
        Beep();
        return false;
    }
    SelectPair(line, found);
    return true;
}

void VRLCompteTel::MemoriseLineLabel(int32_t line)
{
    InternetDataItem item;
    GetShownLine(line, item);
    LibelleTelematique rule;
    // Sets up the whole record first, since the label is the only field filled in here.
    InitLibelleTelematique(rule);
    CopyPString(rule.label, item.label);
    CPPrefsPaneRequest request;
    request.kind = CPPrefsPaneRequest::kAddRecord;
    request.recordId = 0;
    request.name = Str255(item.label);
    // The request points to a local record, which is valid only until this method returns. The
    // pane therefore has to be done with it, or have copied it, within ShowAccountProperties.
    request.data = &rule;
    // The pane is chosen before the properties are shown, so that the request reaches the labels
    // pane.
    GetCompte()->SetPropertiesPane(kTelPaneLabels);
    GetCompte()->ShowAccountProperties(&request);
}

// --- Line commands ---

void VRLCompteTel::PostTelAction(std::unique_ptr<CPAction> action)
{
    // Ownership passes to the undo handler; the caller must not use the action afterwards.
    GetUndoHandler().PostAction(std::move(action));
}

std::unique_ptr<VRLTelAddDataAction> VRLCompteTel::MakeAddDataAction()
{
    return std::make_unique<VRLTelAddDataAction>(this);
}

void VRLCompteTel::PostAddDataAction()
{
    PostTelAction(MakeAddDataAction());
}

void VRLCompteTel::PostDaterAction()
{
    // The consultation only shows card lines, so dating is refused with an alert here, besides
    // being disabled in FindCommandStatus.
    if (IsAllCardsMode()) {
        ShowAlertById(kAlertList, kConsultationOnly);
        return;
    }
    PostTelAction(std::make_unique<VRLTelDaterAction>(this));
}

void VRLCompteTel::PostPointerAction()
{
    PostTelAction(std::make_unique<VRLTelPointerAction>(this));
}

void VRLCompteTel::PostDeleteDataAction()
{
    PostTelAction(std::make_unique<VRLTelDeleteDataAction>(this));
}

void VRLCompteTel::PostShowNoteAction()
{
    PostTelAction(std::make_unique<VRLTelShowNoteAction>(this));
}

void VRLCompteTel::PostShowEnclosureAction()
{
    PostTelAction(std::make_unique<VRLTelShowEnclosureAction>(this));
}

void VRLCompteTel::PostOpenEnclosureAction()
{
    PostTelAction(std::make_unique<VRLTelOpenEnclosureAction>(this));
}

void VRLCompteTel::MemoriseSelectedLine()
{
    int32_t line = 0;
    if (GetLinesSelection().GetFirstSelectedItem(line))
        MemoriseLineLabel(line);
}

// Selects the first selected line with its matching operation. When there is none, the line is
// handed to the add action, so a search can end in the operation dialog.
void VRLCompteTel::SearchLineOperation()
{
    int32_t line = 0;
    if (!GetLinesSelection().GetFirstSelectedItem(line))
        return;
    if (!SelectLineAndOperation(line))
        PostAddDataAction();
}

void VRLCompteTel::SearchNextOperation()
{
    int32_t line = 0;
    int32_t row = 0;
    // Both lists need a selection: the line says what to match and the row where to go on from.
    // With several selected, the first of each counts.
    if (!GetLinesSelection().GetFirstSelectedItem(line) || !GetRowsSelection().GetFirstSelectedItem(row))
        return;
    SelectNextOperation(line, row);
}

void VRLCompteTel::EditSelectedOperation()
{
    int32_t row = 0;
    if (!GetRowsSelection().GetFirstSelectedItem(row))
        return;
    // Reduces a multiple selection to the row being edited, so the list shows which operation the
    // dialog is about.
    GetRowsSelection().SelectOnlyItem(row);
    const VRLStdListData data = mRows.GetItem(uint32_t(row));
    PostTelAction(std::make_unique<VRLCompteEditOperationAction>(*GetCompte(), data.operationNumber));
}

void VRLCompteTel::ToggleCardConsultation()
{
    if (IsAllCardsMode())
        EndCardMode();
    else
        StartCardConsultation();
}

void VRLCompteTel::ToggleCardTicking()
{
    // Leaving needs no selected line, so it is dealt with before the checks below.
    if (IsCardStatementMode()) {
        EndCardMode();
        return;
    }
    int32_t line = 0;
    if (!GetLinesSelection().GetFirstSelectedItem(line)) {
        ShowAlertById(kAlertList, kNoDebitSelected);
        return;
    }
    // Zero is refused as well as a credit. EnterCardStatementMode turns the sign to get a positive
    // total, so a line of +40.00 would give a total of -40.00.
    if (!(mShownLines.GetItem(uint32_t(line)).amount < 0.0)) {
        ShowAlertById(kAlertList, kNotADebit);
        return;
    }
    StartCardTicking(line);
}

// --- Loading ---

void VRLCompteTel::LoadStatementFile()
{
    CPFileSpec chosen;
    if (!AskOpenFileSpec(Str255(), nullptr, kStatementFileTypes, int16_t(std::size(kStatementFileTypes)),
                         chosen))
        return;
    CPFileSpec tel;
    GetCompte()->GetTelFileSpec(tel);
    // The last argument is the month-first reading of dates, which LoadInternetStatement sets for
    // one QIF format; a file chosen directly is read without it.
    ImportStatementFile(tel, chosen, false);
    SelectFirstMatchedLine();
}

void VRLCompteTel::ChooseCard()
{
    const int16_t position = GetChosenCardPosition();
    const int16_t id = mCards.IdAt(position, true);
    // The order matters: storing the card rebuilds the shown lines, the totals are then computed
    // afresh, and the selection comes last because its positions refer to the rebuilt list.
    SetCurrentCard(id);
    ClearTotals();
    RecomputeTotals();
    SelectFirstMatchedLine();
}

void VRLCompteTel::LoadInternetStatement()
{
    // Shift skips the assistant and goes straight to the file dialog; the stored settings are
    // neither read nor changed.
    if ((GetModifierKeys() & kModifierShift) != 0) {
        LoadStatementFile();
        return;
    }
    VRLCompte& compte = *GetCompte();
    VRLInternetSettings settings;
    compte.GetInternetSettings(settings);
    CPFileSpec tel;
    compte.GetTelFileSpec(tel);
    CPFileSpec chosen;
    // The assistant writes each page into the settings: a cancelled run leaves them unstored.
    if (!RunCompteLoadInternetDataAssistant(settings, chosen))
        return;
    switch (settings.format) {
    case VRLCompteLoadInternetDataAssistant::kFormatUsual:
        ImportStatementFile(tel, chosen, false);
        break;
    case VRLCompteLoadInternetDataAssistant::kFormatQifMonthFirst:
        ImportStatementFile(tel, chosen, true);
        break;
    case kFormatItems:
        // The assistant hands over no statement items today.
        ImportStatementItems(tel, CPArray_T<CPComptaReleveItem>());
        break;
    default:
        break;
    }
    // Reached for any format once the assistant has been completed, so its answers are kept for
    // the next run even when the format led to no import.
    compte.SetInternetSettings(settings);
    SelectFirstMatchedLine();
}

// --- Commands and keys ---

void VRLCompteTel::OpenPropertiesPane(int16_t pane)
{
    GetCompte()->SetPropertiesPane(pane);
    GetCompte()->ShowAccountProperties(nullptr);
}

// Either output may be null when the caller wants only the other. Commands settled here return
// true through `answer`; the rest go on to the base class.
bool VRLCompteTel::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    const bool line = GetLinesSelection().HasSelection();
    const bool row = GetRowsSelection().HasSelection();
    const bool cards = mCards.Count() > 0;
    const bool consultation = IsAllCardsMode();
    const bool ticking = IsCardStatementMode();
    const bool normal = !IsCardMode();
    const auto answer = [enabled](bool on) {
        if (enabled != nullptr)
            *enabled = on;
        return true;
    };
    switch (command) {
    case VRLCompte::kCmdOpenTel:
        // The account answers it too; the check mark is the window's.
        if (checked != nullptr)
            *checked = IsWindowActive();
        // Only the check mark is set here; the enabled state is left to the base class.
        break;
    case kCmdTelAdd:
    case kCmdTelMemorise:
    case kCmdTelSearch:
    case kCmdTelSearchNext:
    case kCmdTelDelete:
        return answer(line);
    case kCmdTelDater:
        // Dating needs a line, an operation and no card mode. Ticking, below, is also allowed
        // while a debit is being settled, since ticked amounts count towards that debit.
        return answer(line && row && normal);
    case kCmdTelPointer:
        return answer(line && row && !consultation);
    case kCmdTelEdit:
    case kCmdTelShowEnclosure:
    case kCmdTelOpenEnclosure:
    case kCmdTelShowNote:
        return answer(row);
    case kCmdTelLoadInternet:
    case kCmdTelLabels:
    case kCmdTelPreferences:
    case kCmdTelLoadFile:
    case kCmdTelChooseCard:
        return answer(true);
    case kCmdTelCardConsultation:
        if (checked != nullptr)
            *checked = consultation;
        // Disabled while a debit is being settled, because EnterCardMode refuses to start on top
        // of another mode.
        return answer(cards && !ticking);
    case kCmdTelCardTicking:
        if (checked != nullptr)
            *checked = ticking;
        // Stays enabled during ticking even with no line selected, otherwise the mode could not be
        // left. Starting it needs a selected line and no card mode; whether the line is a debit is
        // checked only in ToggleCardTicking.
        return answer(cards && (ticking || (line && normal)));
    default:
        break;
    }
    return VRLCompteModule::FindCommandStatus(command, enabled, checked);
}

// Each case mirrors one in FindCommandStatus, so a new command needs an entry in both. Commands
// not handled here go to the base class, whose answer is returned.
bool VRLCompteTel::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdTelAdd:
        PostAddDataAction();
        return true;
    case kCmdTelDater:
        PostDaterAction();
        return true;
    case kCmdTelPointer:
        PostPointerAction();
        return true;
    case kCmdTelMemorise:
        MemoriseSelectedLine();
        return true;
    case kCmdTelSearch:
        SearchLineOperation();
        return true;
    case kCmdTelSearchNext:
        SearchNextOperation();
        return true;
    case kCmdTelEdit:
        EditSelectedOperation();
        return true;
    case kCmdTelLoadInternet:
        LoadInternetStatement();
        return true;
    case kCmdTelCardConsultation:
        ToggleCardConsultation();
        return true;
    case kCmdTelCardTicking:
        ToggleCardTicking();
        return true;
    case kCmdTelLabels:
        OpenPropertiesPane(kTelPaneLabels);
        return true;
    case kCmdTelPreferences:
        OpenPropertiesPane(kTelPaneInternet);
        return true;
    case kCmdTelShowEnclosure:
        PostShowEnclosureAction();
        return true;
    case kCmdTelOpenEnclosure:
        PostOpenEnclosureAction();
        return true;
    case kCmdTelShowNote:
        PostShowNoteAction();
        return true;
    case kCmdTelLoadFile:
        LoadStatementFile();
        return true;
    case kCmdTelChooseCard:
        ChooseCard();
        return true;
    case kCmdTelDelete:
        PostDeleteDataAction();
        return true;
    default:
        return VRLCompteModule::ObeyCommand(command);
    }
}

bool VRLCompteTel::HandleKeyPress(uint8_t key, int16_t)
{
    if (key == kKeyEnter || key == kKeyReturn) {
        VRLTelPrefs prefs;
        // The preference decides what Enter and Return do: zero dates the selected operations, any
        // other value ticks them.
        ProcessCommand(GetTelPrefs(prefs).enterKey != 0 ? kCmdTelPointer : kCmdTelDater);
        return true;
    }
    if (key == kKeyBackspace) {
        ProcessCommand(kCmdTelDelete);
        return true;
    }
    // Other keys are reported as not handled, which leaves them to the caller.
    return false;
}
