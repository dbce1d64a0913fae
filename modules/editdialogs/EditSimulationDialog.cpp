/*
 * Edits a simulation: its dates, repetition, months, type and amount formula, with an optional
 * loan or savings calculator attached. Items are filled from the record, and each pass of the loop
 * adjusts the limit date before waiting for a hit. OK gathers the fields into a copy that replaces
 * the record at the end. A confirmed calculator fills the repetition items at once, but its own
 * record is stored only on OK.
 */
#include "modules/editdialogs/EditSimulationDialog.h"

#include "foundation/CPResourceStorage.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLSimulationFunctions.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/EditPlacementEmpruntDialog.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "modules/editdialogs/PlacementEmpruntCalculations.h"
#include "modules/editdialogs/VRLOperationComboItems.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogFormulaTextItem.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPDialogPopUpItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPFunctionButtonItem.h"

#include <cstring>

namespace {

constexpr int32_t kTemplateId = 1003;
constexpr int16_t kPeriodUnitList = 19; // "Jour(s)" … "Année(s)": units 3 to 7
constexpr int16_t kDepRecList = 17;
constexpr int16_t kMaxText = 255;
constexpr int16_t kFirstUnitCode = 2; // entry + 2 is the period unit
constexpr int32_t kMaxCount = 32000;

enum : int32_t {
    kName = 4,
    kNextDate = 6,
    kPeriodCount = 8,
    kPeriodUnit = 9,
    kFirstMonth = 11, // 11 to 22: January to December
    kDateLimitBox = 23,
    kLimitDate = 24,
    kCountLimitBox = 25,
    kLimitCount = 26,
    kType = 27,
    kFormula = 30,
    kFunctions = 31,
    kCalculator = 32,
};

// Returned by reference, so the fallback used without a current group is static and outlives the
// call.
WindowPosition& SimulationChooserPosition()
{
    static WindowPosition centred{-1, -1};
    return CurrentGroupe ? *CurrentGroupe->GetWindowPosition1() : centred;
}

// Box ids follow the months: January is 11 and December 22. The items are temporary, as the state
// stays in the dialog's controls, where ReadMonthBoxes finds it again.
void SetMonthBoxes(CPDialog& dialog, const Simulation& record)
{
    for (int month = 1; month <= 12; ++month) {
        CPDialogCheckBox box(&dialog, kFirstMonth + month - 1);
        box.SetChecked(record.IsMonthEnabled(month));
    }
}

void ReadMonthBoxes(CPDialog& dialog, Simulation& record)
{
    for (int month = 1; month <= 12; ++month) {
        CPDialogCheckBox box(&dialog, kFirstMonth + month - 1);
        record.SetMonthEnabled(month, box.IsChecked());
    }
}

} // namespace

bool EditSimulationDialog(VRLCompte& account, Str255& name, Simulation& record)
{
    WindowPosition& position = SimulationChooserPosition();
    VRLPlacementEmpruntSet& placements = account.GetPlacementsSet();
    PlacementEmprunt calculator;
    InitPlacementEmprunt(calculator);
    // Keeps OK from creating or rewriting a calculator record when the calculator was not used in
    // this dialog.
    bool calculatorConfirmed = false;
    VRLSimulationFunctions functions(account, nullptr, record);

    CPDialog dialog(kTemplateId);
    CPDialogTextItem nameItem(&dialog, kName, name, true, true, kResourceNameMax);
    CPDialogDateTextItem nextDate(&dialog, kNextDate, record.next.Stored(), false, false);
    CPDialogMinMaxLongTextItem periodCount(&dialog, kPeriodCount, record.periodCount, 1, kMaxCount, false);
    // Unit code 3 selects entry 1 and code 7 entry 5; OK adds the same offset back.
    CPDialogPopUpItem periodUnit(&dialog, kPeriodUnit, kPeriodUnitList,
                                 int16_t(record.periodUnit - kFirstUnitCode));
    CPDialogCheckBox dateLimitBox(&dialog, kDateLimitBox, record.hasDateLimit != 0);
    CPDialogDateTextItem limitDate(&dialog, kLimitDate, record.limitDate.Stored(), false, false);
    CPDialogCheckBox countLimitBox(&dialog, kCountLimitBox, record.hasCountLimit != 0);
    CPDialogMinMaxLongTextItem limitCount(&dialog, kLimitCount, record.limitCount, 0, kMaxCount, false);
    VRLDepRecComboItem type(&dialog, kType, kType + 1, kDepRecList, int16_t(record.type + 1));
    const ShownFormulaAmount amount(account, Str255(record.amountFormula));
    CPDialogFormulaTextItem formula(&dialog, kFormula, amount.Shown(), false, true, kMaxText,
                                    uint16_t(GroupAmountDecimals()));
    formula.SetCurrencies(&functions);
    CPFunctionButtonItem functionButton(&dialog, kFunctions, kFormula, &functions, &position);
    SetMonthBoxes(dialog, record);
    // An id of 0 means that no calculator is attached. An id whose record no longer exists leaves
    // the fresh defaults in place.
    if (record.int544 != 0 && placements.Exists(record.int544))
        placements.ReadRecord(record.int544, calculator);
    if (account.GetShownDevise() != account.GetDeviseCode())
        AppendShownDeviseToTitle(dialog, account);
    dialog.Show();

    for (;;) {
        const int32_t nextDue = nextDate.GetDate();
        // Set again on each pass because the next date and the box may both have changed. With the
        // box ticked, the limit cannot fall before the next due date.
        limitDate.SetMinDate(dateLimitBox.IsChecked() && nextDue != 0 ? nextDue : 0);
        const int32_t hit = dialog.WaitItemHit();
        switch (hit) {
        case CPDialog::kOkId: {
            if (!dialog.ValidateAllItems())
                break;
            // A copy, because reading the amount below can still fail and must leave the caller's
            // record unchanged.
            Simulation result = record;
            nameItem.GetText(name);
            result.next = StoredDate(nextDate.GetDate());
            // The day is derived from the date just read: a next date of 15 March gives 15.
            result.day = GetDayOfMonth(result.next.Stored());
            // The field's maximum of 32000 fits in 16 bits, so the narrowing loses nothing; the
            // limit count relies on the same bound.
            result.periodCount = int16_t(periodCount.GetLong());
            // A list without an entry chosen keeps the stored code.
            if (periodUnit.GetSelection() != 0)
                result.periodUnit = uint8_t(periodUnit.GetSelection() + kFirstUnitCode);
            result.hasDateLimit = dateLimitBox.IsChecked() ? 1 : 0;
            result.limitDate = StoredDate(limitDate.GetDate());
            result.hasCountLimit = countLimitBox.IsChecked() ? 1 : 0;
            result.limitCount = int16_t(limitCount.GetLong());
            ReadMonthBoxes(dialog, result);
            if (type.GetSelection() != 0)
                result.type = uint8_t(type.GetSelection() - 1);
            Str255 text;
            if (!amount.Read(formula, text))
                break;
            // The extra byte is the length byte in front of a Pascal string: a text of 5
            // characters copies 6 bytes.
            std::memcpy(result.amountFormula, text.GetPtr(), size_t(text.GetLength()) + 1);
            if (calculatorConfirmed) {
                // An id is made only for the first calculator of a simulation; later ones are
                // stored under the same id.
                if (result.int544 == 0)
                    result.int544 = placements.NewUniqueId();
                static_cast<CPResourceSet&>(placements)
                    .StoreRecord(result.int544, name, &calculator, sizeof calculator);
            }
            record = result;
            return true;
        }
        case kDateLimitBox:
            // The dialog handles the click first, so the tests below see the box in its new state.
            // The date is then required only while the box is ticked.
            dialog.IsExitHit(hit);
            if (dateLimitBox.IsChecked())
                limitDate.SelectAll();
            limitDate.SetRequired(dateLimitBox.IsChecked());
            break;
        case kCalculator: {
            // Worked on as a copy, so a cancelled or refused calculator leaves the last confirmed
            // values for the next opening.
            PlacementEmprunt work = calculator;
            if (!EditPlacementEmpruntDialog(&work, true, kMaxRepetitionCount) ||
                !TakeBackPlacementEmprunt(
                    work, {periodCount, periodUnit, countLimitBox, limitCount, type, formula}))
                break;
            calculator = work;
            calculatorConfirmed = true;
            break;
        }
        default:
            if (dialog.IsExitHit(hit))
                return false;
            break;
        }
    }
}
