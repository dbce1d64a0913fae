#include "modules/register/VRLOperationEditActions.h"

#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/register/VRLCompteList.h"

#include "foundation/CPArray.h"
#include "foundation/CPDialogServices.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    std::unique_ptr<VRLCompteOperationDialog> dialog;
    int16_t predefinedSource = 0;
    bool splitLines = false;
    int32_t lastAdded = 0;
    for (bool confirmed = true; confirmed;) {
        OperationRecord record;
        PrepareRecord(record);
        bool more = true;
        confirmed = RunDialog(dialog, true, mPredefinedId, record, more, splitLines, predefinedSource);
        mPredefinedId = 0;
        if (!confirmed)
            break;
        int32_t position = 0;
        {
            // The counterpart question comes once, when the operation's dialogs are done.
            PairHold hold(*this);
            {
                CompteChangeScope scope(compte);
                AddOperation(&record, position);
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
                if (confirmed)
                    ModifyOperation(position, &record);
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
    record.header.number = 0;
    record.splitCount = 0;
    record.splitSum = 0.0;
    record.splitTvaSum = 0.0;
    record.counterpartNumber = 0;
    record.transferLink = 0;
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

VRLCompteEditOperationAction::VRLCompteEditOperationAction(VRLCompte& account, int32_t position)
    : VRLCompteAction(407, 6, 407, 5, account), mPosition(position)
{
}

bool VRLCompteEditOperationAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    const int32_t position = mPosition;
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    compte.GetOperationAt(position, record);
    const std::unique_ptr<VRLCompteOperationDialog> dialog = MakeOperationDialog(compte);
    bool more = true;
    bool splitLines = false;
    int16_t predefinedSource = 0;
    bool changed = false;
    // The counterpart question comes once, after the last pass.
    PairHold hold(*this);
    while (dialog->Run(false, false, 0, record, more, splitLines, predefinedSource, false)) {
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
    if (mRows.empty())
        return false;
    const ListDataItem& row = mRows.front();
    const int32_t position = row.kind == kRowOperation ? row.number : row.parentNumber;
    VRLCompte& compte = GetCompte();
    bool added = false;
    for (;;) {
        OperationRecord operation;
        compte.GetOperationAt(position, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        VRLDizoroDsOperationDialog dialog(compte, DialogPosition());
        if (!dialog.Run(true, false, operation, mPredefinedId, line))
            break;
        mPredefinedId = 0;
        int32_t linePosition = 0;
        AddSousOperation(position, &line, linePosition, false);
        added = true;
        // The line is shown entered: it reaches the files before the next one is asked.
        StoreCompteCommandSoFar(compte);
    }
    return added;
}

VRLCompteEditSsOperationAction::VRLCompteEditSsOperationAction(VRLCompte& account, int32_t operationPosition,
                                                               int32_t position)
    : VRLCompteAction(407, 8, 407, 7, account), mOperationPosition(operationPosition), mPosition(position)
{
}

bool VRLCompteEditSsOperationAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    OperationRecord operation;
    compte.GetOperationAt(mOperationPosition, operation);
    SousOperationRecord line;
    compte.GetSousOperationAt(mPosition, line);
    VRLDizoroDsOperationDialog dialog(compte, DialogPosition());
    if (!dialog.Run(false, false, operation, 0, line))
        return false;
    CompteChangeScope scope(compte);
    ModifySousOperation(mOperationPosition, &line, mPosition, false);
    return true;
}
