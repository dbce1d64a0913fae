#pragma once
// The register's documents: the "OP_" variables of one grid row that fill a document model
// (date, label, amount, mode, piece, category, allocation, month, pointed date, statement),
// every other name answered by the account's own variables. VRLCompteList::GenerateDocuments
// (command 3018) fills a model for each selected row with them.

#include "foundation/Str255.h"
#include "model/totals/TotalsRecords.h"

class VRLCompte;
class VRLCompteList;

// What a document is filled from: the account and the row (the register is not read).
struct ListDocumentContext {
    VRLCompte* compte = nullptr;
    VRLCompteList* module = nullptr;
    ListDataItem row{};
};

// The value of one variable for the context's row; true for the ten "OP_" names (compared
// without case), also when nothing was written; other names go to the account's variables.
bool GetListDocumentVariable(const Str255& name, Str255& text, const ListDocumentContext& context);
