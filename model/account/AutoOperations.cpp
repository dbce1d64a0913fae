// Operations and split lines made from the account's templates: an automatic operation gives
// the operation of its next date, a predefined split line the split line of a parent operation,
// with their formulas evaluated and their labels' variables expanded in the account's chain.

#include "foundation/CPArray.h"
#include "foundation/CPDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/PStringFunctions.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "foundation/TypedFormulaNumbers.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteChangeLog.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLOpAutoFunctions.h"
#include "model/account/VRLOpAutoVariables.h"
#include "model/account/VRLOperationFunctions.h"
#include "model/account/VRLOperationVariables.h"
#include "model/account/VRLSsOperationFunctions.h"
#include "model/account/VRLSsOperationVariables.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int16_t kFoundationErrorsList = 258;
constexpr int16_t kTextFormulaFailed = 10; // 25810 "Impossible d'évaluer la formule : ^1 !"
constexpr int16_t kCompteWindowTextsList = 374;
constexpr int16_t kTextAskAmount = 99; // 37499 "Montant de : ^1 ?"

constexpr uint8_t kSideDebit = 0;
constexpr uint8_t kSideCredit = 1;

constexpr uint8_t kAutoTypeExpense = 0;
constexpr uint8_t kSplitTypeExpense = 0;
constexpr uint8_t kSplitTypeIncome = 1;

// Labels of operations and split lines hold at most 99 characters.
template <size_t N> void SetLabel(uint8_t (&target)[N], const Str255& text)
{
    const size_t length = std::min<size_t>({text.GetLength(), 99, N - 1});
    target[0] = uint8_t(length);
    std::memcpy(target + 1, text.GetPtr() + 1, length);
}

Str255 ExpandedLabel(ConstPStr label, bool ask, CPVariablesProvider& variables)
{
    Str255 text(label);
    ExpandVariables(text, ask, variables);
    return text;
}

// The formula's value as money of the account (rounded to its decimals when the line is made,
// "100/3" is 33,33), or the alert naming it and false.
bool EvaluateAmount(ConstPStr formula, CPFunctionsProvider& functions, double& value)
{
    int16_t error = 0;
    int16_t position = 0;
    int16_t length = 0;
    if (stored::EvaluateFormula(formula, &functions, value, error, position, length)) {
        value = VRLCompte::RoundToAmountDecimals(value);
        return true;
    }
    Str255 alert = Str255::FromStringTable(kFoundationErrorsList, kTextFormulaFailed);
    ReplacePlaceholder(alert.GetPtr(), 1, formula);
    ShowAlert(alert);
    return false;
}

// A person's answer to an amount question, read as the amount fields read it; a refusal says
// what to type (or the evaluator's fault of a formula) and answers false.
bool EvaluateAnswer(const Str255& answer, CPFunctionsProvider& functions, double& value)
{
    const auto decimals = uint16_t(CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2);
    if (const TypedFormulaFault fault = FindTypedFormulaFault(answer.GetPtr(), decimals, &functions);
        fault.IsFound()) {
        ShowAlert(TypedFormulaFaultMessage(fault, decimals));
        return false;
    }
    int16_t error = 0;
    int16_t position = 0;
    int16_t length = 0;
    if (EvaluateTypedFormula(answer.GetPtr(), &functions, decimals, value, error, position, length)) {
        value = VRLCompte::RoundToAmountDecimals(value);
        return true;
    }
    Str255 alert = Str255::FromStringTable(kFoundationErrorsList, kTextFormulaFailed);
    ReplacePlaceholder(alert.GetPtr(), 1, answer.GetPtr());
    ShowAlert(alert);
    return false;
}

} // namespace

bool VRLCompte::MakeOperationFromAuto(const OperationAuto& automatic, OperationRecord& record, uint8_t state,
                                      bool ask)
{
    record.date = automatic.next;
    record.state = state;
    record.modeId = automatic.modeId;
    record.categoryId = automatic.categoryId;
    record.affectationId = automatic.affectationId;
    record.tiersId = automatic.tiersId;
    record.affaireId = automatic.affaireId;
    record.month = MonthOfRule(automatic.monthRule, uint16_t(GetMonthOfDate(automatic.next.Stored())));
    record.transferLink = 0;
    record.counterpartNumber = 0;
    if (automatic.targetId != 0) {
        record.targetId = automatic.targetId;
    } else {
        WindowPosition none{-1, -1};
        WindowPosition* position = CurrentGroupe != nullptr ? CurrentGroupe->GetWindowPosition1() : &none;
        int16_t destination = 0;
        if (GetModeTarget(record.modeId, destination, *position, ask))
            record.targetId = destination;
    }

    record.fictive = automatic.fictive;
    // The formula sees the automatic operation's functions, which lead straight to the account's;
    // the label sees its variables in front of the operation's, then the account's.
    VRLOpAutoFunctions functions(*this, nullptr, automatic);
    VRLOperationVariables operationVariables(*this, record);
    VRLOpAutoVariables variables(*this, &operationVariables, automatic);
    double value = 0.0;
    if (automatic.fictive == 0 && !EvaluateAmount(automatic.amountFormula, functions, value)) {
        record.amount = 0.0;
        return false;
    }
    record.amount = automatic.type == kAutoTypeExpense ? -value : value;
    record.tvaId = automatic.int546;
    record.tvaAmount = ComputeVATAmount(record.amount, record.tvaId);
    SetLabel(record.label, ExpandedLabel(automatic.label, ask, variables));
    // Packed field: the value date through a local.
    int32_t valueDate = record.pointedDate.Stored();
    ComputeValueDate(record.date.Stored(), record.modeId, record.amount > 0.0 ? kSideCredit : kSideDebit,
                     valueDate);
    record.pointedDate = StoredDate(valueDate);
    record.releve[0] = 0;
    return true;
}

bool VRLCompte::MakeOperationFromAutoId(int16_t id, OperationRecord& record, uint8_t state, bool ask)
{
    OperationAuto automatic;
    if (!GetOpAutosSet().ReadRecordIfExists(id, automatic))
        return false;
    return MakeOperationFromAuto(automatic, record, state, ask);
}

bool VRLCompte::GetAutoSousOperations(int16_t listId, CPArray_T<int16_t>& ids)
{
    return GetAutosSsOpsSet().ReadArray(listId, ids);
}

void VRLCompte::SetAutoSousOperations(int16_t listId, const Str255& name, const CPArray_T<int16_t>& ids)
{
    GetAutosSsOpsSet().WriteArray(listId, name, ids);
}

bool VRLCompte::GetPredefinieSousOperations(int16_t listId, CPArray_T<int16_t>& ids)
{
    return GetPredSsOpsSet().ReadArray(listId, ids);
}

void VRLCompte::SetPredefinieSousOperations(int16_t listId, const Str255& name, const CPArray_T<int16_t>& ids)
{
    GetPredSsOpsSet().WriteArray(listId, name, ids);
}

bool VRLCompte::MakeSousOperationFromPredefinie(int16_t id, const OperationRecord& parent,
                                                SousOperationRecord& sousOperation)
{
    SousOperationRecord line;
    InitSousOperationOf(line, parent);
    SousOpPredefinie predefinie;
    if (id == 0 || !GetSsOpPredsSet().ReadRecordIfExists(id, predefinie))
        return false;

    // Each reference comes from the parent when the split line says it uses the operation's.
    line.categoryId = predefinie.ownCategory != 0 ? parent.categoryId : predefinie.categoryId;
    line.affectationId = predefinie.byte530 != 0 ? parent.affectationId : predefinie.affectationId;
    line.tiersId = predefinie.byte522 != 0 ? parent.tiersId : predefinie.int524;
    line.affaireId = predefinie.byte526 != 0 ? parent.affaireId : predefinie.int528;
    line.month = MonthOfRule(predefinie.monthRule, parent.month);

    // The split line's names in front of its parent operation's, then the account's.
    VRLOperationFunctions parentFunctions(*this, parent);
    VRLSsOperationFunctions functions(&parentFunctions, parent, line);
    VRLOperationVariables parentVariables(*this, parent);
    VRLSsOperationVariables variables(&parentVariables, parent, line);
    double value = 0.0;
    if (predefinie.hasAmount != 0) {
        // The answer is read as the amount field reads what a person types ("1.500" is 1 500,00);
        // one that does not read is refused saying what to type, and asked again.
        Str255 prompt = Str255::FromStringTable(kCompteWindowTextsList, kTextAskAmount);
        ReplacePlaceholder(prompt.GetPtr(), 1, predefinie.label);
        Str255 amountText;
        for (;;) {
            if (!AskText(prompt, amountText))
                return false;
            if (amountText.GetLength() == 0)
                continue;
            if (EvaluateAnswer(amountText, functions, value))
                break;
        }
    } else if (!EvaluateAmount(predefinie.amountFormula, functions, value)) {
        return false;
    }
    if (predefinie.type == kSplitTypeExpense)
        line.amount = -std::fabs(value);
    else if (predefinie.type == kSplitTypeIncome)
        line.amount = std::fabs(value);
    else
        line.amount = parent.amount < 0.0 ? -value : value;
    line.tvaId = predefinie.int514;
    line.tvaAmount = ComputeVATAmount(line.amount, line.tvaId);
    SetLabel(line.label, ExpandedLabel(predefinie.label, true, variables));
    sousOperation = line;
    return true;
}

namespace {

// Adds, through `add`, the split line each id gives, the parent read again before each line.
template <typename Add>
void AddEachPredefined(VRLCompte& compte, int32_t position, const CPArray_T<int16_t>& ids, Add add)
{
    for (uint32_t i = 1; i <= ids.GetCount(); ++i) {
        OperationRecord parent;
        compte.GetOperationAt(position, parent);
        int16_t id = 0;
        ids.GetItemAt(i, id);
        SousOperationRecord line;
        if (compte.MakeSousOperationFromPredefinie(id, parent, line))
            add(line);
    }
}

} // namespace

void VRLCompte::AddPredefinedSousOperations(int32_t position, const CPArray_T<int16_t>& ids)
{
    AddEachPredefined(*this, position, ids, [&](SousOperationRecord& line) {
        int32_t linePosition = 0;
        AddSousOperation(position, line, linePosition);
    });
}

void VRLCompte::AddPredefinedSousOperationsWithAction(VRLCompteChangeLog& log, int32_t position,
                                                      const CPArray_T<int16_t>& ids, bool parentInAction)
{
    AddEachPredefined(*this, position, ids, [&](SousOperationRecord& line) {
        int32_t linePosition = 0;
        log.AddSousOperation(position, &line, linePosition, parentInAction);
    });
}
