#pragma once
// The register's actions that gather operations: the transfer of the selected operations to
// another account (3006), their bank deposit (3007) and their grouping into one operation of
// split lines (3003). Each is one undoable change of the account.

#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "modules/register/VRLListActions.h"

#include <vector>

// 3006: a counterpart of each selected operation in the destination chosen; with "keep a link"
// the operations store the destination and the link. The counterparts stay on undo.
class VRLListVirementAction : public VRLCompteListAction {
public:
    explicit VRLListVirementAction(VRLCompteList& list);
    bool DoCommand() override;
};

// 3007: the deposit of the selected operations, grouped into one deposit operation or numbered,
// with its document written from a template when asked; the deposit settings follow.
class VRLListRemiserAction : public VRLCompteListAction {
public:
    explicit VRLListRemiserAction(VRLCompteList& list);
    bool DoCommand() override;
};

// 3003: one new operation whose split lines hold the selected operations, which are deleted.
class VRLListGrouperAction : public VRLCompteListAction {
public:
    explicit VRLListGrouperAction(VRLCompteList& list);
    bool DoCommand() override;
};

// The next deposit number: the digits counted up from the end, carrying leftwards up to the
// first character that is not a digit ("R-19" gives "R-20", "999" gives "000").
void ProposeNextRemiseNumber(uint8_t* number);

// What the variables of a deposit document read.
struct RemiseDocumentContext {
    VRLCompte* account = nullptr;
    RemiseSettings settings;
    int32_t date = 0;
    double total = 0.0;
    std::vector<int32_t> operations; // the deposited operations' positions, in order
    int16_t counter = 0;             // «N» moves it to the next operation
};

// The value of a deposit document's variable (DATE, NOREMISE, N, PIECE, LIBELLE, MONTANT, T,
// TOTAL, case ignored), then the account's letter variables; false for another name.
bool ResolveRemiseDocumentVariable(const Str255& name, Str255& value, void* context);
