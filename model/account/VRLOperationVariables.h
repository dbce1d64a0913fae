#pragma once
// The «variables» of the operation being entered or generated: its kind, its month and, for an
// operation on a security, the security, the kind of trade and the quantity. Made on the stack in
// front of the account's variables; keeps the caller's record, never a copy.

#include "foundation/CPVariablesProvider.h"

class VRLCompte;
struct OperationRecord;

// Texts of list 368 that the record providers answer.
constexpr int16_t kFormulaVariablesList = 368;
constexpr int16_t kVariableTypeOp = 4;      // 36804 "TypeOp"
constexpr int16_t kVariableMoisOp = 5;      // 36805 "MoisOp"
constexpr int16_t kVariableTitre = 6;       // 36806 "Titre"
constexpr int16_t kVariableTypeTitre = 7;   // 36807 "TypeTitre"
constexpr int16_t kVariableQteTitre = 8;    // 36808 "QtéTitre"
constexpr int16_t kVariableTypeSousOp = 9;  // 36809 "TypeSousOp"
constexpr int16_t kVariableMoisSousOp = 10; // 36810 "MoisSousOp"

// Texts of the record variables' values (list 358).
constexpr int16_t kRecordTextsList = 358;
constexpr int16_t kTextDepense = 30; // 35830 "Dépense"
constexpr int16_t kTextRecette = 31; // 35831 "Recette"
constexpr int16_t kTextAchat = 32;   // 35832 "Achat"
constexpr int16_t kTextVente = 33;   // 35833 "Vente"
constexpr int16_t kTextFirst = 34;   // 35834 "^1er"
constexpr int16_t kTextNth = 35;     // 35835 "^1ème"

class VRLOperationVariables : public CPVariablesProvider {
public:
    VRLOperationVariables(VRLCompte& compte, const OperationRecord& operation);

    // The security's variables have no value for an operation that is not on an existing
    // security; the name is then not passed on.
    bool GetValue(ConstPStr name, bool ask, Str255& value) override;

private:
    bool GetTitreName(Str255& name);

    VRLCompte& mCompte;
    const OperationRecord& mOperation;
};

// "Dépense" below 0.0, else "Recette".
Str255& AmountKindText(double amount, Str255& text);
// `rank` put into "^1er" when it is 1, else into "^1ème".
Str255& RankText(int32_t rank, Str255& text);
