/*
 * Writes the flagged fields of an ApplyOptions into the captured rows. The dialog action asks the
 * list for the values the rows share and lets the user edit them, while the record action carries
 * its options from construction. Both end in Apply, which reads each record afresh, changes it in
 * memory and hands it to ModifyOperation or ModifySousOperation within one change scope.
 */
#include "modules/register/VRLListApplyActions.h"

#include "foundation/CPArray.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/register/VRLCompteList.h"

#include <cmath>
#include <cstring>

namespace {

// The magnitude with the sign of the chosen side (0 expense, 1 income).
double Signed(double value, uint8_t type)
{
    // The old sign is dropped first, so 12.50 and -12.50 both become -12.50 for side 0, and
    // applying a side twice changes nothing more.
    return type == 1 ? std::fabs(value) : -std::fabs(value);
}

// The fields operations and split lines share: side, category, affectation and month.
template <typename Record> void ApplyShared(Record& record, const ApplyOptions& options)
{
    // The three amounts change side together, so the VAT and the entered amount never disagree
    // with the main one.
    if (options.typeFlag != 0) {
        record.amount = Signed(record.amount, options.type);
        record.tvaAmount = Signed(record.tvaAmount, options.type);
        record.entryAmount = Signed(record.entryAmount, options.type);
    }
    if (options.categorieFlag != 0)
        record.categoryId = options.categorieId;
    if (options.affectationFlag != 0)
        record.affectationId = options.affectationId;
    if (options.monthFlag != 0)
        record.month = uint16_t(options.month);
}

} // namespace

VRLListApplyAction::VRLListApplyAction(VRLCompteList& list) : VRLCompteListAction(list, 408, 3, 408, 2) {}

bool VRLListApplyAction::Apply(const ApplyOptions& options)
{
    VRLCompte& compte = GetCompte();
    CompteChangeScope scope(compte);
    bool rewritten = false;
    for (const ListDataItem& row : mRows) {
        if (row.kind == kRowOperation) {
            OperationRecord record;
            compte.GetOperationAt(row.number, record);
            ApplyShared(record, options);
            if (options.stateFlag != 0)
                record.state = uint8_t(options.state);
            if (options.modeFlag != 0)
                record.modeId = options.modeId;
            if (options.dateFlag != 0)
                record.date = options.date;
            if (options.pointedFlag != 0)
                record.pointedDate = options.pointedDate;
            // Copies the full width of the record's field, length byte included.
            if (options.releveFlag != 0)
                std::memcpy(record.releve, options.releve, sizeof record.releve);
            if (options.targetFlag != 0)
                record.targetId = options.targetId;
            ModifyOperation(row.number, &record);
            rewritten = true;
        } else if (row.kind == kRowSousOperation) {
            SousOperationRecord line;
            compte.GetSousOperationAt(row.number, line);
            ApplyShared(line, options);
            ModifySousOperation(row.parentNumber, &line, row.number, false);
            rewritten = true;
        }
    }
    // True once one operation or split line was rewritten, even with no flag set; false when the
    // captured rows hold neither.
    return rewritten;
}

VRLListApplyDialogAction::VRLListApplyDialogAction(VRLCompteList& list) : VRLListApplyAction(list) {}

bool VRLListApplyDialogAction::DoCommand()
{
    ApplyOptions options;
    InitApplyOptions(options);
    CPArray_T<ListDataItem> rows;
    for (const ListDataItem& row : mRows)
        rows.AppendItem(row);
    // Leaving here or at the dialog happens before Apply, so no record has been touched yet.
    if (!mList.GetCommonValues(rows, options))
        return false;
    // The dialog shows the shared values with every box unticked: a field is applied only when
    // the user ticks it or changes its value.
    if (!GetEditDialogServices().RunApplyToDialog(GetCompte(), options))
        return false;
    return Apply(options);
}

// The options are copied, so the caller's own may go away before DoCommand runs.
VRLListApplyRecordAction::VRLListApplyRecordAction(VRLCompteList& list, const ApplyOptions& options)
    : VRLListApplyAction(list), mOptions(options)
{
}
