/*
 * Gives formulas the texts of an operation's variables: its kind, its month, and the name, type
 * and quantity of its security. GetValue matches the name, reads the caller's record and formats
 * the answer, leaving other names to the account's variables. The two free functions word an
 * amount's kind and a rank for other providers as well.
 */
#include "model/account/VRLOperationVariables.h"

#include "foundation/CPResourceSet.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationFieldTexts.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"

namespace {

constexpr uint16_t kDefaultQuantityDecimals = 2;

} // namespace

Str255& AmountKindText(double amount, Str255& text)
{
    // Zero counts as a receipt, since only a negative amount takes the expense text.
    text.InitFromStringTable(kRecordTextsList, amount < 0.0 ? kTextDepense : kTextRecette);
    return text;
}

Str255& RankText(int32_t rank, Str255& text)
{
    // Rank 1 has a text of its own. Other ranks share one text with a placeholder, so 4 puts "4"
    // in place of placeholder 1.
    text.InitFromStringTable(kRecordTextsList, rank == 1 ? kTextFirst : kTextNth);
    Str255 number;
    IntegerToPString(rank, number.GetPtr());
    ReplacePlaceholder(text.GetPtr(), 1, number.GetPtr());
    return text;
}

VRLOperationVariables::VRLOperationVariables(VRLCompte& compte, const OperationRecord& operation)
    : CPVariablesProvider(static_cast<CPVariablesProvider*>(&compte), kFormulaVariablesList, kVariableTypeOp,
                          kVariableQteTitre),
      mCompte(compte), mOperation(operation)
{
}

bool VRLOperationVariables::GetTitreName(Str255& name)
{
    if (mOperation.isTitre == 0 || mOperation.titreId == 0) {
        return false;
    }
    CPResourceSet& titres = mCompte.GetTitresSet();
    // The operation may carry an id the set no longer holds, so existence is checked before the
    // name is asked for.
    if (!titres.Exists(mOperation.titreId)) {
        return false;
    }
    titres.GetName(mOperation.titreId, name);
    return true;
}

bool VRLOperationVariables::GetValue(ConstPStr name, bool ask, Str255& value)
{
    if (MatchVariableName(name, kFormulaVariablesList, kVariableTypeOp)) {
        AmountKindText(mOperation.amount, value);
        return true;
    }
    if (MatchVariableName(name, kFormulaVariablesList, kVariableMoisOp)) {
        MonthNameText(mOperation.month, value);
        return true;
    }
    // The three security variables are matched together because they all depend on the same check
    // that the operation has a security.
    const bool titre = MatchVariableName(name, kFormulaVariablesList, kVariableTitre);
    const bool typeTitre = MatchVariableName(name, kFormulaVariablesList, kVariableTypeTitre);
    const bool quantity = MatchVariableName(name, kFormulaVariablesList, kVariableQteTitre);
    if (!titre && !typeTitre && !quantity) {
        return CPVariablesProvider::GetValue(name, ask, value);
    }
    Str255 titreName;
    if (!GetTitreName(titreName)) {
        // Without a security the name is recognised but has no value: the search stops, the
        // account's variables are not tried and value is unchanged.
        return false;
    }
    if (titre) {
        value = titreName;
    } else if (typeTitre) {
        value.InitFromStringTable(kRecordTextsList, mOperation.amount < 0.0 ? kTextVente : kTextAchat);
    } else {
        // The quantity follows the group's settings for amounts. With no current group it has 2
        // decimals and no thousands separator.
        const uint16_t decimals = CurrentGroupe != nullptr ? uint16_t(CurrentGroupe->GetAmountDecimals())
                                                           : kDefaultQuantityDecimals;
        const bool group = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
        NumberToPString(mOperation.quantity, value.GetPtr(), decimals, group);
    }
    return true;
}
