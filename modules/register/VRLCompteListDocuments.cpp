/*
 * Fills a document model once for each selected register row and opens the results.
 * GenerateDocuments gets the model, then for each row asks for a target file and has the model
 * expanded into it. During that expansion DocumentVariable is called back with each variable name
 * and passes it to GetListDocumentVariable. A name from the row's own list is answered by ValueOf
 * from the records RowRecords loads; any other name goes to the account. The finished files are
 * kept in a list and opened only after the last save dialog.
 */
#include "modules/register/VRLCompteListDocuments.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPDocVariableObject.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "modules/register/ListDataItems.h"
#include "modules/register/RegisterDrawing.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListView.h"
#include "port/sys/Collation.h"

#include <vector>

namespace {

constexpr int16_t kVariableNamesList = 399;
constexpr int16_t kFirstVariableName = 27; // 39927 "OP_DATE" to 39936 "OP_REL"
constexpr int16_t kRegisterWordsList = 436;
constexpr int16_t kComplementText = 4; // 43604 "Complément"
constexpr size_t kDocumentNameLength = 30;

// The order must match the names in string list 399, because the enum value is the offset from the
// first name: kMode is 3, so its name is entry 27 + 3 = 30. kCount stays last, since it bounds the
// search loop.
enum class OpVariable {
    kDate,
    kLabel,
    kAmount,
    kMode,
    kPiece,
    kCategory,
    kAffectation,
    kMonth,
    kPointedDate,
    kReleve,
    kCount
};

// The records a row names; a row of another kind keeps fresh records.
struct RowRecords {
    uint8_t kind = 0;
    OperationRecord operation;
    SousOperationRecord line;

    RowRecords(VRLCompte& compte, const ListDataItem& row) : kind(row.kind)
    {
        // Both records are initialised before the switch, so a row kind that reads nothing still
        // leaves them in a defined state. The split line is set up from the operation, which must
        // therefore be initialised first.
        InitOperationForCompte(operation, compte, false);
        InitSousOperationOf(line, operation);
        switch (row.kind) {
        case kRowOperation:
            compte.GetOperationAt(row.number, operation);
            break;
        // A split line needs both records: it supplies its own label, amount and month, while
        // ValueOf takes the other variables from the owning operation.
        case kRowSousOperation:
            compte.GetOperationAt(row.parentNumber, operation);
            compte.GetSousOperationAt(row.number, line);
            break;
        case kRowComplement:
            compte.GetOperationAt(row.parentNumber, operation);
            break;
        default:
            break;
        }
    }
};

Str255 NameOf(CPResourceSet& set, int16_t id)
{
    Str255 name;
    // An id of 0 or one absent from the set leaves the name as constructed.
    if (id != 0 && set.Exists(id))
        set.GetName(id, name);
    return name;
}

Str255 DateText(int32_t date)
{
    Str255 text;
    DateToShortText(date, text.GetPtr());
    return text;
}

// The value of one variable; false when the row's kind has none (the text stays as it was).
bool ValueOf(OpVariable variable, const RowRecords& records, VRLCompte& compte, Str255& text)
{
    const OperationRecord& operation = records.operation;
    const bool isLine = records.kind == kRowSousOperation;
    switch (variable) {
    case OpVariable::kDate:
        text = DateText(operation.date.Stored());
        return true;
    case OpVariable::kLabel:
        if (records.kind == kRowOperation)
            text = Str255(operation.label);
        else if (isLine)
            text = Str255(records.line.label);
        else if (records.kind == kRowComplement)
            text = Str255::FromStringTable(kRegisterWordsList, kComplementText);
        else
            return false;
        return true;
    // The complement has no stored amount; it is what the split lines leave over. An operation of
    // 100.00 whose lines sum to 70.00 gives 30.00.
    case OpVariable::kAmount:
        if (records.kind == kRowOperation)
            text = FormatAmount(operation.amount);
        else if (isLine)
            text = FormatAmount(records.line.amount);
        else if (records.kind == kRowComplement)
            text = FormatAmount(operation.amount - operation.splitSum);
        else
            return false;
        return true;
    case OpVariable::kMode:
        if (operation.modeId == 0 || !compte.GetModesSet().Exists(operation.modeId))
            return false;
        text = NameOf(compte.GetModesSet(), operation.modeId);
        return true;
    case OpVariable::kPiece:
        text = Str255(operation.noPiece);
        return true;
    case OpVariable::kCategory:
        if (operation.categoryId == 0 || !compte.GetCategoriesSet().Exists(operation.categoryId))
            return false;
        text = NameOf(compte.GetCategoriesSet(), operation.categoryId);
        return true;
    case OpVariable::kAffectation:
        if (operation.affectationId == 0 || !compte.GetAffectationsSet().Exists(operation.affectationId))
            return false;
        text = NameOf(compte.GetAffectationsSet(), operation.affectationId);
        return true;
    case OpVariable::kMonth: {
        const uint16_t month = isLine ? records.line.month : operation.month;
        GetMonthName(int16_t(month), text.GetPtr());
        return true;
    }
    // An operation without a pointed date (0) gives its own date instead.
    case OpVariable::kPointedDate:
        text =
            DateText(operation.pointedDate != 0 ? operation.pointedDate.Stored() : operation.date.Stored());
        return true;
    case OpVariable::kReleve:
        text = Str255(operation.releve);
        return true;
    default:
        return false;
    }
}

// The context pointer must be the ListDocumentContext that GenerateDocuments hands to
// ExpandVariables.
bool DocumentVariable(const Str255& name, Str255& value, void* context)
{
    return GetListDocumentVariable(name, value, *static_cast<const ListDocumentContext*>(context));
}

// The name a row's document is offered under: its label; a complement row keeps the name of
// the row before it.
void TakeRowName(VRLCompte& compte, const ListDataItem& row, Str255& name)
{
    if (row.kind != kRowOperation && row.kind != kRowSousOperation)
        return;
    const RowRecords records(compte, row);
    name = Str255(row.kind == kRowOperation ? records.operation.label : records.line.label);
}

} // namespace

// True means the name is known, not that a value was found: for an operation without a mode, the
// mode variable answers true and leaves the text unchanged.
bool GetListDocumentVariable(const Str255& name, Str255& text, const ListDocumentContext& context)
{
    if (context.compte == nullptr)
        return false;
    for (int16_t n = 0; n < int16_t(OpVariable::kCount); ++n) {
        const Str255 known = Str255::FromStringTable(kVariableNamesList, int16_t(kFirstVariableName + n));
        if (!port::EqualText(name.View(), known.View(), true))
            continue;
        const RowRecords records(*context.compte, context.row);
        // The result is ignored so that a row variable without a value does not fall through to
        // the account's lookup below.
        ValueOf(OpVariable(n), records, *context.compte, text);
        return true;
    }
    return context.compte->GetValue(name.GetPtr(), false, text);
}

void VRLCompteList::GenerateDocuments()
{
    CPFileSpec model;
    if (TheContainer == nullptr || !TheContainer->ChooseModeleFile(kModeleDocuments, model))
        return;
    std::vector<int32_t> positions;
    // Without the grid pane the selection stays empty, so no document is made.
    if (listView != nullptr)
        listView->CollectSelection(positions);
    const FourCharCode documentType = CPFileStream(model).GetFileType(true);
    std::vector<CPFileSpec> made;
    // Declared outside the loop because TakeRowName leaves it untouched for a complement, which
    // then takes over the name left by the previous row.
    Str255 name;
    for (const int32_t position : positions) {
        ListDataItem row;
        // Grid positions start at 0 and register rows at 1, so position 0 reads row 1.
        GetRow(position + 1, row);
        TakeRowName(*GetCompte(), row, name);
        const Str255 offered = Str255::FromBytes(name.View().substr(0, kDocumentNameLength));
        CPFileSpec chosen;
        bool exists = false;
        // Leaving the dialog without a file ends the whole run, but the documents already made are
        // still opened below.
        if (!AskSaveFileSpec(name, offered, nullptr, model.type, chosen, exists))
            break;
        // The filled document replaces a file of that name only once it is whole: a failure
        // keeps the old file.
        ListDocumentContext context{GetCompte(), this, row};
        // A row whose expansion fails is left out of the list, and the loop goes on with the next
        // one.
        if (CPDocVariableObject::ExpandVariables(model, chosen, DocumentVariable, &context)) {
            chosen.type = documentType;
            made.push_back(chosen);
        }
    }
    for (const CPFileSpec& document : made)
        OpenWithShell(document);
}
