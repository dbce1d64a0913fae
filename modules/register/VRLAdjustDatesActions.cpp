/*
 * Moves overdue dates of an account's operations forward, in two commands of the same shape. Each
 * takes the time once, opens a change scope, asks its question, lists the operations' positions
 * and then rewrites those that qualify. Stores go through the action's own ModifyOperation, which
 * logs them for undo and carries transfers to their counterparts. The result tells whether
 * anything was stored; on false, PostCompteAction keeps no action to undo.
 */
#include "modules/register/VRLAdjustDatesActions.h"

#include "foundation/CPDate.h"
#include "foundation/CPDialogServices.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompte.h"

#include <vector>

namespace {

constexpr int16_t kTextList = 407;
constexpr int16_t kQuestionPointage = 9; // 40709
constexpr int16_t kQuestionPrevues = 14; // 40714

bool Confirmed(int16_t question)
{
    // Shift is tested first, so the question is not even shown when it is held.
    return (GetModifierKeys() & kModifierShift) != 0 || AskConfirmById(kTextList, question);
}

// The live operations' positions, read before any of them changes.
std::vector<int32_t> OperationPositions(VRLCompte& compte)
{
    std::vector<int32_t> positions;
    OperationRecord record;
    int32_t position = 0;
    // Collected in full first, so that rewriting operations cannot disturb the walk.
    for (bool more = compte.GetFirstOperation(record, position); more;
         more = compte.GetNextOperation(record, position))
        positions.push_back(position);
    return positions;
}

} // namespace

VRLCompteAdjustDatesPointageAction::VRLCompteAdjustDatesPointageAction(VRLCompte& account)
    : VRLCompteAction(407, 11, 407, 10, account)
{
}

bool VRLCompteAdjustDatesPointageAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    const CPDate now = CPDate::Now();
    CompteChangeScope scope(compte);
    if (!Confirmed(kQuestionPointage))
        return false;
    int32_t storedLastStatement = 0;
    if (!compte.ScanOperationsOfState(storedLastStatement))
        return false;
    const CPDate lastStatement = CPDate::FromStored(storedLastStatement);
    VRLCompteModesSet& modes = compte.GetModesSet();
    bool changed = false;
    for (const int32_t position : OperationPositions(compte)) {
        OperationRecord record;
        compte.GetOperationAt(position, record);
        if (record.state == kStatePointe)
            continue;
        bool moved = false;
        // With now at 10 March 14:00, a planned operation effective on 8 March gets 11 March
        // 14:00.
        if (record.state == kStatePrevu && GetOperationEffectiveDate(record) <= now) {
            record.pointedDate = now.PlusDays(1);
            moved = true;
        }
        // Reads the record as the step above left it, not as stored.
        if (GetOperationEffectiveDate(record) <= lastStatement) {
            bool ruled = false;
            Mode mode;
            if (record.modeId != 0 && modes.ReadRecordIfExists(record.modeId, mode)) {
                const double amount = record.amount;
                const ModeRule& rule = amount < 0.0 ? mode.debit : mode.credit;
                // The sign picks the mode's debit or credit rule; a zero amount has no side and so
                // follows no rule.
                if (amount != 0.0 && rule.enabled != 0 && rule.kind == 2) {
                    record.pointedDate = StoredDate(compte.ApplyValueDateRule(storedLastStatement, rule));
                    ruled = true;
                }
            }
            // A rule's date replaces the one set for tomorrow, but this fallback does not. It must
            // run before `moved` is set below, or it would never apply.
            if (!ruled && !moved)
                record.pointedDate = lastStatement.PlusDays(1);
            moved = true;
        }
        if (moved) {
            ModifyOperation(position, &record);
            changed = true;
        }
    }
    return changed;
}

VRLCompteAdjustOpPrevuesAction::VRLCompteAdjustOpPrevuesAction(VRLCompte& account)
    : VRLCompteAction(407, 16, 407, 15, account)
{
}

bool VRLCompteAdjustOpPrevuesAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    CompteChangeScope scope(compte);
    const CPDate now = CPDate::Now();
    if (!Confirmed(kQuestionPrevues))
        return false;
    bool changed = false;
    for (const int32_t position : OperationPositions(compte)) {
        OperationRecord record;
        compte.GetOperationAt(position, record);
        // Changes the operation's own date, not its ticking date. An operation dated exactly now
        // is moved too; once moved it lies after now, so running the command again at once leaves
        // it alone.
        if (record.state != kStatePrevu || record.date.Date() > now)
            continue;
        record.date = now.PlusDays(1);
        ModifyOperation(position, &record);
        changed = true;
    }
    return changed;
}
