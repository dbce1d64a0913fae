#include "modules/register/VRLOperationEditActions.h"

#include "model/account/CompteChangeScope.h"
#include "model/account/RefusedEntries.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/register/VRLCompteList.h"

#include "foundation/CPArray.h"
#include "foundation/CPDialogServices.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/GuiApplication.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr int16_t kQuestionList = 353;
constexpr int16_t kQuestionCash = 88;  // 35388
constexpr int16_t kQuestionPrice = 89; // 35389 "Mettre à jour le cours de ^1 ?"
constexpr int16_t kWordsList = 436;
constexpr int16_t kTextCash = 9; // 43609 " (liquidités)"
constexpr size_t kLabelMax = 99;
constexpr double kPriceTolerance = 0.0001;

WindowPosition* DialogPosition()
{
    return CurrentGroupe != nullptr ? CurrentGroupe->GetWindowPosition1() : nullptr;
}

// The operation dialog with what the account's register gives it: its "Saisie rapide" option and
// its current statement number (the account's stored register settings when no register is open).
VRLOperationRegisterParams RegisterParamsOf(VRLCompte& compte)
{
    VRLCompteListPrefs prefs;
    if (VRLCompteList* list = compte.GetListModule())
        prefs = *list->GetListParams();
    else
        compte.GetListPrefs(prefs);
    VRLOperationRegisterParams params;
    params.quickEntry = prefs.autoCompleteLabel != 0;
    params.statementNumber = Str255(prefs.releve);
    return params;
}

std::unique_ptr<VRLCompteOperationDialog> MakeOperationDialog(VRLCompte& compte)
{
    auto dialog = std::make_unique<VRLCompteOperationDialog>(compte, DialogPosition());
    dialog->SetRegisterParams(RegisterParamsOf(compte));
    return dialog;
}

// Split lines entered under the operation until the split-line dialog is cancelled; each dialog
// sees the operation as the account holds it then.
void EnterSplitLines(VRLCompteAction& action, int32_t position, bool parentInAction)
{
    VRLCompte& compte = action.GetCompte();
    VRLDizoroDsOperationDialog dialog(compte, DialogPosition());
    for (;;) {
        OperationRecord operation;
        compte.GetOperationAt(position, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        if (!dialog.Run(true, false, operation, 0, line))
            return;
        int32_t linePosition = 0;
        action.AddSousOperation(position, &line, linePosition, parentInAction);
    }
}

// The split lines of a predefined operation, when it lists some.
void AddPredefinedLines(VRLCompteAction& action, int32_t position, int16_t predefinedId, bool parentInAction)
{
    CPArray_T<int16_t> ids;
    if (predefinedId != 0 && action.GetCompte().GetPredefinieSousOperations(predefinedId, ids))
        action.GetCompte().AddPredefinedSousOperationsWithAction(action, position, ids, parentInAction);
}

constexpr int16_t kRegisterActionsList = 407;
constexpr int16_t kTextRefusedChangeNotShown = 33; // 40733

// Inside a catch of an entry's command: when the account's files refused it (the account then
// refuses every write until it is read again, or its waiting command is written), what was typed
// is kept over that reading and offered again once the account is open (OfferRefusedEntryAgain).
// `waiting`: the account refused writes before the entry was typed (a command of before waits to
// be written): it is not read again, and the offer comes once the refusal is said. `typed` makes
// the entry; a failure to make it keeps nothing.
template <class Typed> void KeepEntryTheFilesRefused(VRLCompte& compte, bool waiting, Typed typed)
{
    if (!compte.WritesRefused())
        return;
    try {
        CPFileSpec file;
        compte.GetFileSpec(file);
        KeepRefusedEntry(file, typed(), &OfferRefusedEntryAgain);
        if (waiting)
            OfferRefusedEntryAgain(file);
    } catch (...) {
        std::fprintf(stderr, "Virelle: a refused entry could not be kept\n");
    }
}

// A new operation as typed, without what its store gave it: no number nor split lines; without
// the links of a transfer either, unless `keepLinks` (the transfer's own link, which the dialog
// gave it and a refused store left to nobody: adding it makes its counterpart again).
OperationRecord AsNewEntry(OperationRecord record, bool keepLinks)
{
    record.header.number = 0;
    record.splitCount = 0;
    record.splitSum = 0.0;
    record.splitTvaSum = 0.0;
    if (!keepLinks) {
        record.counterpartNumber = 0;
        record.transferLink = 0;
    }
    return record;
}

// The split line numbered `number` under the operation numbered `parent`, and its position.
bool FindSousOperation(VRLCompte& compte, int32_t parent, int32_t number, SousOperationRecord& line,
                       int32_t& position)
{
    for (bool more = compte.GetFirstSousOperation(parent, line, position); more;
         more = compte.GetNextSousOperation(parent, line, position))
        if (line.header.number == number)
            return true;
    return false;
}

// The transfer's destination of `typed`, by its account's file, into `entry`: noted as the dialog
// gives it, before any store (a refused one leaves the account's records as its files hold them,
// where the record the dialog made for that destination is not, or another has its number).
void NoteDestinationOf(VRLCompte& compte, const OperationRecord& typed, RefusedEntry& entry)
{
    entry.hasDestination = false;
    if (typed.targetId == 0)
        return;
    CPFileSpec file{};
    Str255 name;
    entry.hasDestination = compte.LocateDestination(typed.targetId, file, false, &name);
    entry.destination = file;
    entry.destinationName = name;
}

// The record of the account naming the entry's destination: one the account holds for that file,
// or a new one (the refused command's went with it).
int16_t DestinationRecordOf(VRLCompte& compte, const RefusedEntry& entry)
{
    // A destination that could not be noted is not guessed from a number another record may hold.
    if (!entry.hasDestination)
        return 0;
    CPFileSpec file{};
    if (entry.operation.targetId != 0 && compte.LocateDestination(entry.operation.targetId, file, false) &&
        IsSameFile(file, entry.destination))
        return entry.operation.targetId;
    VRLCompteTargetsSet& targets = compte.GetTargetsSet();
    for (int16_t n = 1; n <= targets.Count(); ++n) {
        const int16_t id = targets.IdAt(n, false);
        if (compte.LocateDestination(id, file, false) && IsSameFile(file, entry.destination))
            return id;
    }
    int16_t added = 0;
    CompteTarget target;
    return compte.AddTarget(entry.destination, entry.destinationName, added, target) ? added : 0;
}

void SayRefusedChangeNotShown(const uint8_t* label)
{
    Str255 text = Str255::FromStringTable(kRegisterActionsList, kTextRefusedChangeNotShown);
    ReplacePlaceholder(text.GetPtr(), 1, Str255(label).GetPtr());
    ShowAlert(text);
}

// The entry offered again in its dialog, in the account's register, unless the account holds it
// already (its store reached the journal after all) or the operation it changes is no longer what
// the dialog was opened on.
void OfferAgainIn(VRLCompte& compte, const std::shared_ptr<const RefusedEntry>& entry)
{
    OperationRecord held;
    int32_t position = 0;
    const bool found = entry->number != 0 && compte.FindOperation(entry->number, held, position);
    if (entry->kind == RefusedEntry::Kind::kOperation && entry->isNew && found &&
        SameEntry(held, entry->operation))
        return;
    if (entry->kind == RefusedEntry::Kind::kOperation && !entry->isNew) {
        if (found && SameEntry(held, entry->operation))
            return;
        if (!found || !SameEntry(held, entry->before)) {
            SayRefusedChangeNotShown(entry->operation.label);
            return;
        }
    }
    SousOperationRecord line;
    int32_t linePosition = 0;
    if (entry->kind == RefusedEntry::Kind::kSplitLine) {
        const SousOperationRecord& typed = entry->lines.front();
        if (!found) {
            SayRefusedChangeNotShown(typed.label);
            return;
        }
        const bool lineFound = FindSousOperation(compte, entry->number, entry->lineNumber, line, linePosition);
        if (lineFound && SameEntry(line, typed))
            return;
        if (!entry->isNew && (!lineFound || !SameEntry(line, entry->lineBefore))) {
            SayRefusedChangeNotShown(typed.label);
            return;
        }
    }
    compte.ShowRegister();
    VRLCompteList* list = compte.GetListModule();
    if (list == nullptr)
        return;
    if (entry->kind == RefusedEntry::Kind::kOperation && entry->isNew) {
        auto action = std::make_unique<VRLListAddOperationsAction>(*list, entry->securities);
        action->StartWith(entry);
        PostCompteAction(list->GetUndoHandler(), std::move(action));
    } else if (entry->kind == RefusedEntry::Kind::kOperation) {
        PostCompteAction(list->GetUndoHandler(),
                         std::make_unique<VRLCompteEditOperationAction>(compte, position, entry));
    } else if (entry->isNew) {
        auto action = std::make_unique<VRLListAddSsOperationAction>(*list);
        action->StartWith(entry, position);
        PostCompteAction(list->GetUndoHandler(), std::move(action));
    } else {
        PostCompteAction(list->GetUndoHandler(),
                         std::make_unique<VRLCompteEditSsOperationAction>(compte, position, linePosition, entry));
    }
}

// The first characters of `text` that the 99-character label still holds.
void AppendToLabel(uint8_t* label, const Str255& text)
{
    const size_t length = label[0];
    const size_t count = std::min<size_t>(kLabelMax > length ? kLabelMax - length : 0, text.GetLength());
    std::memcpy(label + 1 + length, text.GetPtr() + 1, count);
    label[0] = uint8_t(length + count);
}

} // namespace

bool ComputeTitrePrices(double amount, double quantity, double& buyPrice, double& sellPrice)
{
    // A quantity of 0 gives no unit price: nothing is asked.
    if (amount == 0.0 || quantity == 0.0)
        return false;
    const double price = std::fabs(amount / quantity);
    if (!std::isfinite(price))
        return false;
    double& replaced = amount > 0.0 ? buyPrice : sellPrice;
    double& other = amount > 0.0 ? sellPrice : buyPrice;
    if (price == replaced)
        return false;
    const bool equal = std::fabs(buyPrice - sellPrice) < kPriceTolerance;
    // A replaced price of 0 leaves no proportion: both take the new price.
    if ((equal && std::fabs(replaced) >= kPriceTolerance) || std::fabs(replaced) < kPriceTolerance)
        other = price;
    else
        other = price * other / replaced;
    if (!std::isfinite(other))
        other = price;
    replaced = price;
    return true;
}

void OfferRefusedEntryAgain(const CPFileSpec& compte)
{
    // Once the refusal is said and the account is read again (both wait for no dialog open).
    port::gui::RunAfterDialogs([compte] {
        VRLCompte* document = nullptr;
        if (TheContainer == nullptr || !TheContainer->FindDocument(compte, document) || document == nullptr ||
            !HoldsRefusedEntry(compte))
            return;
        const auto entry = std::make_shared<const RefusedEntry>(std::move(*TakeRefusedEntry(compte)));
        try {
            // Through the door of every event, which says what the command raised as the menu's
            // command would (a refused store keeps the entry again).
            port::gui::PassEventDoor([document, &entry] { OfferAgainIn(*document, entry); });
        } catch (...) {
            // No door installed (a headless caller).
            ShowCaughtFailure(true);
        }
    });
}

VRLListAddOperationsAction::VRLListAddOperationsAction(VRLCompteList& list, bool securities,
                                                       int16_t predefinedId)
    : VRLCompteListAction(list, 407, 2, 407, 1), mSecurities(securities), mPredefinedId(predefinedId)
{
}

void VRLListAddOperationsAction::PrepareRecord(OperationRecord& record)
{
    InitOperationForCompte(record, GetCompte(), mSecurities);
}

bool VRLListAddOperationsAction::RunDialog(std::unique_ptr<VRLCompteOperationDialog>& dialog, bool isNew,
                                           int16_t predefinedId, OperationRecord& record, bool& more,
                                           bool& splitLines, int16_t& predefinedSource)
{
    if (!dialog)
        dialog = MakeOperationDialog(GetCompte());
    return dialog->Run(isNew, false, predefinedId, record, more, splitLines, predefinedSource, false);
}

bool VRLListAddOperationsAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    const bool waiting = compte.WritesRefused();
    std::unique_ptr<VRLCompteOperationDialog> dialog;
    int16_t predefinedSource = 0;
    bool splitLines = false;
    int32_t lastAdded = 0;
    for (bool confirmed = true; confirmed;) {
        OperationRecord record;
        std::vector<SousOperationRecord> keptLines;
        if (mStart != nullptr) {
            try {
                record = mStart->operation;
                record.targetId = DestinationRecordOf(compte, *mStart);
            } catch (...) {
                KeepEntryTheFilesRefused(compte, waiting, [this] { return *mStart; });
                throw;
            }
            keptLines = mStart->lines;
            mStart = nullptr;
        } else {
            PrepareRecord(record);
        }
        bool more = true;
        confirmed = RunDialog(dialog, true, mPredefinedId, record, more, splitLines, predefinedSource);
        mPredefinedId = 0;
        if (!confirmed)
            break;
        // What the person typed, as the dialogs leave it: kept when the files refuse it.
        OperationRecord typed = record;
        RefusedEntry destination;
        NoteDestinationOf(compte, typed, destination);
        TryWaitingCompteStore(compte);
        int32_t number = 0;
        int32_t position = 0;
        try {
            {
                // The counterpart question comes once, when the operation's dialogs are done.
                PairHold hold(*this);
                {
                    CompteChangeScope scope(compte);
                    AddOperation(&record, position);
                    OperationRecord added;
                    compte.GetOperationAt(position, added);
                    number = added.header.number;
                    // The split lines typed under it before its files refused it.
                    for (SousOperationRecord& line : keptLines) {
                        int32_t linePosition = 0;
                        line.header.number = 0;
                        line.parentNumber = int16_t(number);
                        AddSousOperation(position, &line, linePosition, true);
                    }
                }
                // "Sous-op." or a predefined operation's split lines, then the operation again.
                while (confirmed && more) {
                    if (splitLines)
                        EnterSplitLines(*this, position, true);
                    else
                        AddPredefinedLines(*this, position, predefinedSource, true);
                    compte.GetOperationAt(position, record);
                    more = true;
                    confirmed = RunDialog(dialog, false, 0, record, more, splitLines, predefinedSource);
                    if (confirmed) {
                        typed = record;
                        NoteDestinationOf(compte, typed, destination);
                        ModifyOperation(position, &record);
                    }
                }
            }
            compte.GetOperationAt(position, record);
            lastAdded = position;
            if (record.isTitre != 0 && record.targetId == 0 && compte.HasNonSecurityOperations() &&
                AskYesNoById(kQuestionList, kQuestionCash)) {
                AddCashOperation(record, position);
                lastAdded = position;
            }
            if (record.isTitre != 0)
                UpdateTitrePrice(record);
            // The operation is shown entered: it reaches the files before the next one is asked.
            StoreCompteCommandSoFar(compte);
        } catch (...) {
            KeepEntryTheFilesRefused(compte, waiting, [&] {
                // The destination as noted from the dialog, then what was typed.
                RefusedEntry entry = destination;
                entry.securities = mSecurities;
                entry.operation = AsNewEntry(typed, false);
                entry.number = number;
                // The lines as memory holds them still, the command left as it was refused.
                if (number != 0)
                    entry.lines = SousOperationsOf(compte, number);
                return entry;
            });
            throw;
        }
    }
    if (GetLogCount() == 0)
        return false;
    mList.SelectOperationRow(lastAdded);
    return true;
}

void VRLListAddOperationsAction::AddCashOperation(OperationRecord& record, int32_t& position)
{
    AppendToLabel(record.label, Str255::FromStringTable(kWordsList, kTextCash));
    record.isTitre = 0;
    record.titreId = 0;
    record.quantity = 0.0;
    record.amount = -record.amount;
    record.tvaAmount = -record.tvaAmount;
    // A new operation of its own: none of the securities operation's split lines or links.
    record = AsNewEntry(record, false);
    record.noteRef = 0;
    record.documentRef = 0;
    CompteChangeScope scope(GetCompte());
    AddOperation(&record, position);
}

void VRLListAddOperationsAction::UpdateTitrePrice(const OperationRecord& record)
{
    VRLCompteTitresSet& titres = GetCompte().GetTitresSet();
    Titre titre;
    InitTitre(titre);
    if (record.titreId == 0 || !titres.ReadRecordIfExists(record.titreId, titre))
        return;
    double buy = titre.buyPrice;
    double sell = titre.sellPrice;
    if (!ComputeTitrePrices(record.amount, record.quantity, buy, sell))
        return;
    Str255 name;
    titres.GetName(record.titreId, name);
    Str255 question = Str255::FromStringTable(kQuestionList, kQuestionPrice);
    ReplacePlaceholder(question.GetPtr(), 1, name.GetPtr());
    if (!AskYesNo(question))
        return;
    titre.buyPrice = buy;
    titre.sellPrice = sell;
    titres.WriteRecord(record.titreId, titre);
}

VRLCompteEditOperationAction::VRLCompteEditOperationAction(VRLCompte& account, int32_t position,
                                                           std::shared_ptr<const RefusedEntry> typed)
    : VRLCompteAction(407, 6, 407, 5, account), mPosition(position), mTyped(std::move(typed))
{
}

bool VRLCompteEditOperationAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    const bool waiting = compte.WritesRefused();
    const int32_t position = mPosition;
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    compte.GetOperationAt(position, record);
    const OperationRecord before = record;
    if (mTyped != nullptr) {
        // The change its files refused, over the operation as it is now (the same as then).
        const StoredRecordHeader header = record.header;
        try {
            record = mTyped->operation;
            record.targetId = DestinationRecordOf(compte, *mTyped);
        } catch (...) {
            KeepEntryTheFilesRefused(compte, waiting, [this] { return *mTyped; });
            throw;
        }
        record.header = header;
        record.splitCount = before.splitCount;
        record.splitSum = before.splitSum;
        record.splitTvaSum = before.splitTvaSum;
        record.counterpartNumber = before.counterpartNumber;
        record.transferLink = before.transferLink;
        mTyped = nullptr;
    }
    const std::unique_ptr<VRLCompteOperationDialog> dialog = MakeOperationDialog(compte);
    bool more = true;
    bool splitLines = false;
    int16_t predefinedSource = 0;
    bool changed = false;
    OperationRecord typed = record;
    RefusedEntry destination;
    try {
        {
            // The counterpart question comes once, after the last pass.
            PairHold hold(*this);
            while (dialog->Run(false, false, 0, record, more, splitLines, predefinedSource, false)) {
                typed = record;
                NoteDestinationOf(compte, typed, destination);
                if (!changed)
                    TryWaitingCompteStore(compte);
                {
                    CompteChangeScope scope(compte);
                    ModifyOperation(position, &record);
                }
                changed = true;
                if (!more)
                    break;
                if (splitLines)
                    EnterSplitLines(*this, position, false);
                else
                    AddPredefinedLines(*this, position, predefinedSource, false);
                compte.GetOperationAt(position, record);
            }
        }
        // Stored here, so that a change the files refuse is kept for the dialog to show again.
        if (changed)
            StoreCompteCommandSoFar(compte);
    } catch (...) {
        KeepEntryTheFilesRefused(compte, waiting, [&] {
            RefusedEntry entry = destination;
            entry.isNew = false;
            entry.operation = typed;
            entry.before = before;
            entry.number = before.header.number;
            return entry;
        });
        throw;
    }
    return changed;
}

VRLListDuplicateAction::VRLListDuplicateAction(VRLCompteList& list)
    : VRLCompteListAction(list, 405, 9, 405, 8)
{
}

bool VRLListDuplicateAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    // A split line of an operation that is duplicated goes with it.
    std::vector<ListDataItem> kept;
    int32_t lastOperation = 0;
    for (const ListDataItem& row : mRows) {
        if (row.kind == kRowOperation) {
            lastOperation = row.number;
            kept.push_back(row);
        } else if (row.kind == kRowSousOperation && row.parentNumber != lastOperation) {
            kept.push_back(row);
        }
    }
    mRows = kept;
    for (const ListDataItem& row : mRows) {
        if (row.kind == kRowOperation) {
            OperationRecord source;
            compte.GetOperationAt(row.number, source);
            OperationRecord copy = source;
            copy.header.number = 0;
            copy.splitCount = 0;
            copy.splitSum = 0.0;
            copy.splitTvaSum = 0.0;
            copy.targetId = 0;
            copy.counterpartNumber = 0;
            copy.transferLink = 0;
            copy.noPiece[0] = 0;
            copy.releve[0] = 0;
            // A copy is taken from no statement line.
            copy.bankLine = 0;
            if (copy.state == kStatePointe)
                copy.state = kStateEngage;
            const std::unique_ptr<VRLCompteOperationDialog> dialog = MakeOperationDialog(compte);
            bool splitLines = false;
            bool subOps = false;
            int16_t predefinedForSplits = 0;
            if (!dialog->Run(true, true, 0, copy, splitLines, subOps, predefinedForSplits, false))
                break;
            int32_t added = 0;
            PairHold hold(*this);
            AddOperation(&copy, added);
            std::vector<SousOperationRecord> lines = SousOperationsOf(compte, source.header.number);
            int32_t linePosition = 0;
            for (SousOperationRecord& each : lines)
                AddSousOperation(added, &each, linePosition, true);
        } else {
            OperationRecord parent;
            compte.GetOperationAt(row.parentNumber, parent);
            SousOperationRecord line;
            compte.GetSousOperationAt(row.number, line);
            VRLDizoroDsOperationDialog dialog(compte, DialogPosition());
            if (!dialog.Run(true, true, parent, 0, line))
                break;
            int32_t added = 0;
            AddSousOperation(row.parentNumber, &line, added, false);
        }
    }
    return GetLogCount() > 0;
}

VRLListAjustTotalAction::VRLListAjustTotalAction(VRLCompteList& list)
    : VRLCompteListAction(list, 408, 31, 408, 30)
{
}

bool VRLListAjustTotalAction::DoCommand()
{
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowOperation)
            continue;
        OperationRecord record;
        GetCompte().GetOperationAt(row.number, record);
        if (record.splitCount <= 0)
            continue;
        record.amount = record.splitSum;
        record.tvaAmount = record.splitTvaSum;
        record.entryCurrency = 0;
        record.entryAmount = 0.0;
        ModifyOperation(row.number, &record);
    }
    return GetLogCount() > 0;
}

VRLListAddSsOperationAction::VRLListAddSsOperationAction(VRLCompteList& list, int16_t predefinedId)
    : VRLCompteListAction(list, 407, 4, 407, 3), mPredefinedId(predefinedId)
{
}

bool VRLListAddSsOperationAction::DoCommand()
{
    if (mRows.empty() && mOperationPosition < 0)
        return false;
    const int32_t position = mOperationPosition >= 0                 ? mOperationPosition
                             : mRows.front().kind == kRowOperation ? mRows.front().number
                                                                   : mRows.front().parentNumber;
    VRLCompte& compte = GetCompte();
    const bool waiting = compte.WritesRefused();
    bool added = false;
    for (;;) {
        OperationRecord operation;
        compte.GetOperationAt(position, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        if (mStart != nullptr) {
            line = mStart->lines.front();
            line.header.number = 0;
            line.parentNumber = int16_t(operation.header.number);
            mStart = nullptr;
        }
        VRLDizoroDsOperationDialog dialog(compte, DialogPosition());
        if (!dialog.Run(true, false, operation, mPredefinedId, line))
            break;
        mPredefinedId = 0;
        const SousOperationRecord typed = line;
        if (!added)
            TryWaitingCompteStore(compte);
        int32_t linePosition = 0;
        int32_t lineNumber = 0;
        try {
            AddSousOperation(position, &line, linePosition, false);
            SousOperationRecord stored;
            compte.GetSousOperationAt(linePosition, stored);
            lineNumber = stored.header.number;
            added = true;
            // The line is shown entered: it reaches the files before the next one is asked.
            StoreCompteCommandSoFar(compte);
        } catch (...) {
            KeepEntryTheFilesRefused(compte, waiting, [&] {
                RefusedEntry entry;
                entry.kind = RefusedEntry::Kind::kSplitLine;
                entry.operation = operation;
                entry.lines = {typed};
                entry.number = operation.header.number;
                entry.lineNumber = lineNumber;
                return entry;
            });
            throw;
        }
    }
    return added;
}

VRLCompteEditSsOperationAction::VRLCompteEditSsOperationAction(VRLCompte& account, int32_t operationPosition,
                                                               int32_t position,
                                                               std::shared_ptr<const RefusedEntry> typed)
    : VRLCompteAction(407, 8, 407, 7, account), mOperationPosition(operationPosition), mPosition(position),
      mTyped(std::move(typed))
{
}

bool VRLCompteEditSsOperationAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    const bool waiting = compte.WritesRefused();
    OperationRecord operation;
    compte.GetOperationAt(mOperationPosition, operation);
    SousOperationRecord line;
    compte.GetSousOperationAt(mPosition, line);
    const SousOperationRecord before = line;
    if (mTyped != nullptr) {
        line = mTyped->lines.front();
        line.header = before.header;
        line.parentNumber = before.parentNumber;
        mTyped = nullptr;
    }
    VRLDizoroDsOperationDialog dialog(compte, DialogPosition());
    if (!dialog.Run(false, false, operation, 0, line))
        return false;
    const SousOperationRecord typed = line;
    TryWaitingCompteStore(compte);
    try {
        {
            CompteChangeScope scope(compte);
            ModifySousOperation(mOperationPosition, &line, mPosition, false);
        }
        // Stored here, so that a change the files refuse is kept for the dialog to show again.
        StoreCompteCommandSoFar(compte);
    } catch (...) {
        KeepEntryTheFilesRefused(compte, waiting, [&] {
            RefusedEntry entry;
            entry.kind = RefusedEntry::Kind::kSplitLine;
            entry.isNew = false;
            entry.operation = operation;
            entry.lines = {typed};
            entry.lineBefore = before;
            entry.number = operation.header.number;
            entry.lineNumber = before.header.number;
            return entry;
        });
        throw;
    }
    return true;
}
