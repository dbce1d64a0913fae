/*
 * Edits one mode: its type, two value-date rules, cheque book, target, card texts and colour. The
 * loop in EditModeDialog first brings the controls in line with the chosen type, then shows them
 * and waits for a hit; kTypeGroups says what a type enables, and a RuleItems object looks after
 * the controls of one rule. On OK the rules' ranges are set for their kinds before validation, and
 * the result is gathered in a copy that then replaces the record. Leaving without OK changes
 * neither name nor record.
 */
#include "modules/editdialogs/EditModeDialog.h"

#include "foundation/CPResourceStorage.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "modules/editdialogs/ChooseGroupColor.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogCustomItem.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPDialogPopUpItem.h"
#include "ui/dialogs/CPDialogTabItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kModeTemplateId = 1021;
constexpr int32_t kModeName = 4;
constexpr int32_t kTabs = 5;
constexpr int32_t kModeType = 6;
constexpr int32_t kTypeLabel = 600;
constexpr int32_t kGeneralMarker = 27;
constexpr int32_t kCardMarker = 37;
constexpr int32_t kChequierBox = 21;
constexpr int32_t kChequier = 22;
constexpr int32_t kTargetBox = 24;
constexpr int32_t kTarget = 25;
constexpr int32_t kHolder = 29;
constexpr int32_t kCardNumber = 31;
constexpr int32_t kExpiry = 33;
constexpr int32_t kSeparate = 34;
constexpr int32_t kCallNumber = 36;
constexpr int32_t kModeColorBox = 38;
constexpr int32_t kModeColorSample = 39;
constexpr int16_t kListRuleKinds = 30; // "Immédiat", "Relatif", "Différé"
constexpr int16_t kModeListTypes = 31; // "Autres" to "Remise"
constexpr int16_t kListTargetAtEntry = 54;
constexpr int16_t kListChequierAtEntry = 56;
constexpr int16_t kHolderMax = 30;
constexpr int16_t kCardNumberMax = 20;
constexpr int16_t kCallNumberMax = 14;
constexpr uint8_t kKindDays = 1;
constexpr uint8_t kKindMonthly = 2;
constexpr int16_t kTabGeneral = 1;
constexpr int16_t kTabCard = 2;
constexpr int16_t kTabValueDate = 3;

// What each type makes available: the debit, credit, cheque book and transfer groups.
struct TypeGroups {
    bool debit;
    bool credit;
    bool chequier;
    bool transfer;
};
// Indexed by the stored type. Type 1 has the debit rule and the cheque book, type 5 the credit
// rule alone, type 0 all four groups. A new type needs a row here and a higher kTypeCount.
constexpr TypeGroups kTypeGroups[] = {
    {true, true, true, true},    {true, false, true, false}, {true, true, false, false},
    {true, false, false, false}, {true, true, false, true},  {false, true, false, false},
};
constexpr int kTypeCount = 6;

// The controls of one value-date rule: box, kind, the two captions of the first day (days, day
// of the month), the first day, the closing caption and day.
struct RuleControls {
    int32_t box;
    int32_t kind;
    int32_t daysLabel;
    int32_t dayLabel;
    int32_t day1;
    int32_t closingLabel;
    int32_t day2;
};
// The seven ids of a rule run without a gap, 7 to 13 and 14 to 20, because EditModeDialog enables
// a rule as the range from box to day2.
constexpr RuleControls kDebit{7, 8, 9, 10, 11, 12, 13};
constexpr RuleControls kCredit{14, 15, 16, 17, 18, 19, 20};
constexpr int16_t kDefaultDay = 31;
constexpr int16_t kDefaultClosing = 25;
constexpr int32_t kFirstDay = 1;
constexpr int32_t kLastDay = 31;

// The items of one rule.
class RuleItems {
public:
    // The days start on 31 and 25. Load replaces those the stored kind uses; the others keep these
    // values, ready if the user picks a kind that needs them.
    RuleItems(CPDialog& dialog, const RuleControls& controls, const ModeRule& rule)
        : mControls(controls), mBox(&dialog, controls.box, rule.enabled != 0),
          mKind(&dialog, controls.kind, kListRuleKinds, 1),
          mDay1(&dialog, controls.day1, kDefaultDay, kFirstDay, kLastDay, false),
          mDay2(&dialog, controls.day2, kDefaultClosing, kFirstDay, kLastDay, false)
    {
    }

    // A rule without its active flag shows "Immédiat"; a kind the list lacks shows none.
    void Load(const ModeRule& rule)
    {
        // Entries count from 1 and kinds from 0, so kind 2 selects entry 3. The days follow the
        // stored kind even for a rule without its flag: with kind 2 and days 10 and 20, both
        // reappear when the user picks entry 3.
        mKind.SetSelection(rule.enabled == 0 ? 1 : (rule.kind <= kKindMonthly ? int16_t(rule.kind + 1) : 0));
        if (rule.kind == kKindDays || rule.kind == kKindMonthly)
            mDay1.SetLong(rule.date1);
        if (rule.kind == kKindMonthly)
            mDay2.SetLong(rule.date2);
    }

    // Gives -1 when no entry is selected, which matches no kind: Show then hides the day fields
    // and SetRanges lifts their limits.
    int Kind() const { return mKind.GetSelection() - 1; }

    // The day fields the kind uses are shown; a rule the type leaves out keeps them shown but
    // disabled with its box and kind (the type's EnableItems), so its days stay readable.
    void Show(CPDialog& dialog) const
    {
        const int kind = Kind();
        dialog.ShowItem(mControls.daysLabel, kind == kKindDays);
        dialog.ShowItem(mControls.dayLabel, kind == kKindMonthly);
        dialog.ShowItem(mControls.day1, kind == kKindDays || kind == kKindMonthly);
        dialog.ShowItem(mControls.closingLabel, kind == kKindMonthly);
        dialog.ShowItem(mControls.day2, kind == kKindMonthly);
    }

    // kindEntry is a list entry, one above the kind: 2 stands for days and 3 for monthly. A day2
    // of 0 leaves the closing day as it is.
    void SetDefaults(int16_t kindEntry, int16_t day1, int16_t day2)
    {
        mKind.SetSelection(kindEntry);
        mDay1.SetLong(day1);
        if (day2 != 0)
            mDay2.SetLong(day2);
    }

    void SetChecked(bool checked) { mBox.SetChecked(checked); }

    // The days checked at OK are those written back: a number of days within the record's 16
    // bits, days of the month within 1 to 31.
    void SetRanges()
    {
        // A field the kind does not use gets the full int32_t range, so that a value the user
        // cannot see does not hold up OK. A first day of 45 passes as a number of days but is
        // refused once the kind is monthly.
        constexpr int32_t kNoLimitLow = std::numeric_limits<int32_t>::min();
        constexpr int32_t kNoLimitHigh = std::numeric_limits<int32_t>::max();
        const int kind = Kind();
        if (kind == kKindDays)
            mDay1.SetRange(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
        else if (kind == kKindMonthly)
            mDay1.SetRange(kFirstDay, kLastDay);
        else
            mDay1.SetRange(kNoLimitLow, kNoLimitHigh);
        if (kind == kKindMonthly)
            mDay2.SetRange(kFirstDay, kLastDay);
        else
            mDay2.SetRange(kNoLimitLow, kNoLimitHigh);
    }

    // Call after SetRanges and a successful validation, which keep the days within 16 bits for the
    // casts. With no kind selected the flag alone is written; a kind without days likewise leaves
    // the stored dates.
    void Write(ModeRule& rule) const
    {
        rule.enabled = mBox.IsChecked() ? 1 : 0;
        if (mKind.GetSelection() == 0)
            return;
        rule.kind = uint8_t(Kind());
        if (rule.kind == kKindDays || rule.kind == kKindMonthly)
            rule.date1 = int16_t(mDay1.GetLong());
        if (rule.kind == kKindMonthly)
            rule.date2 = int16_t(mDay2.GetLong());
    }

private:
    RuleControls mControls;
    CPDialogCheckBox mBox;
    CPDialogPopUpItem mKind;
    CPDialogMinMaxLongTextItem mDay1;
    CPDialogMinMaxLongTextItem mDay2;
};

// An index outside the table, such as -1 for no selection, gets row 0, which enables everything.
const TypeGroups& GroupsOf(int type)
{
    return kTypeGroups[type >= 0 && type < kTypeCount ? type : 0];
}

} // namespace

bool EditModeDialog(VRLCompte& account, Str255& name, Mode& record, WindowPosition* position)
{
    // The box stands for two stored forms: the id of a given record, or the flag with no record
    // chosen, which the combo shows as record 0. The target uses int6 and byte4 in the same way.
    const bool chequierChecked = record.chequierAtEntry == 1 || record.chequierId != 0;
    const bool targetChecked = record.byte4 == 1 || record.int6 != 0;

    CPDialog dialog(kModeTemplateId);
    CPDialogTextItem nameItem(&dialog, kModeName, name, true, true, kResourceNameMax);
    CPDialogTabItem tabs(&dialog, kTabs);
    CPDialogPopUpItem type(&dialog, kModeType, kModeListTypes,
                           record.type < kTypeCount ? int16_t(record.type + 1) : 0);
    RuleItems debit(dialog, kDebit, record.debit);
    RuleItems credit(dialog, kCredit, record.credit);
    CPDialogCheckBox chequierBox(&dialog, kChequierBox, chequierChecked);
    CPResourceSetComboItem chequier(
        &dialog, kChequier, kChequier + 1, kListChequierAtEntry, &account.GetChequiersSet(),
        record.chequierAtEntry == 1 ? int16_t(0) : record.chequierId, true, true, true, true, position);
    CPDialogCheckBox targetBox(&dialog, kTargetBox, targetChecked);
    CPResourceSetComboItem target(&dialog, kTarget, kTarget + 1, kListTargetAtEntry, &account.GetTargetsSet(),
                                  record.byte4 == 1 ? int16_t(0) : record.int6, true, true, true, true,
                                  position);
    CPDialogInvisibleItem generalMarker(&dialog, kGeneralMarker);
    // The card fields stand on the hidden page: the name keeps the focus.
    // The card's texts take no more than the mode keeps.
    CPDialogTextItem holder(&dialog, kHolder, FieldText(record.cardHolder, kHolderMax), false, kHolderMax);
    CPDialogTextItem cardNumber(&dialog, kCardNumber, FieldText(record.cardNumber, kCardNumberMax), false,
                                kCardNumberMax);
    CPDialogTextItem callNumber(&dialog, kCallNumber, FieldText(record.cardCallNumber, kCallNumberMax), false,
                                kCallNumberMax);
    CPDialogCheckBox separate(&dialog, kSeparate, record.separateStatement != 0);
    CPDialogDateTextItem expiry(&dialog, kExpiry, record.cardExpiry, false, false);
    CPDialogInvisibleItem cardMarker(&dialog, kCardMarker);
    VRLDialogColorChoice color(&dialog, kModeColorBox, kModeColorSample, record.color, position);

    // Controls 6 to 27 go to the general page and 28 to 37 to the card page, with invisible items
    // as end markers. The rules' controls, 7 to 20, are thus on the general page, and the third
    // tab is taken out.
    tabs.SetTabControls(kTabGeneral, kModeType, kGeneralMarker, kGeneralMarker, kGeneralMarker);
    tabs.SetTabControls(kTabCard, kGeneralMarker + 1, kCardMarker, kCardMarker, kGeneralMarker);
    tabs.SelectTab(kTabGeneral);
    tabs.RemoveTab(kTabValueDate);
    debit.Load(record.debit);
    credit.Load(record.credit);

    // typeIndex is -1 when no type is selected, so the start value must differ from that too, or
    // the first pass would skip the enabling below.
    constexpr int kNoTypeYet = -2;
    int previousType = kNoTypeYet;
    bool firstPass = true;
    int32_t lastHit = 0;
    for (;;) {
        const int typeIndex = type.GetSelection() - 1;
        const TypeGroups& groups = GroupsOf(typeIndex);
        if (typeIndex != previousType) {
            dialog.EnableItems(kDebit.box, kDebit.day2, groups.debit);
            dialog.EnableItems(kCredit.box, kCredit.day2, groups.credit);
            dialog.EnableItems(kChequierBox, kChequier + 1, groups.chequier);
            dialog.EnableItems(kTargetBox, kTarget + 1, groups.transfer);
            // The first pass keeps the boxes as the record has them. A later change of type ticks
            // the rules the type offers and unticks the others, but type 0 leaves the ticks alone.
            if (typeIndex > 0 && !firstPass) {
                debit.SetChecked(groups.debit);
                credit.SetChecked(groups.credit);
            }
            // Defaults are for a type the user has just picked; at opening lastHit is 0 and the
            // stored days stay. Type 1 gives the debit rule 5 days, type 2 gives both rules day 31
            // with closing day 25.
            if (lastHit == kModeType) {
                chequierBox.SetChecked(groups.chequier);
                switch (typeIndex) {
                case 1:
                    debit.SetDefaults(2, 5, 0);
                    separate.SetChecked(false);
                    break;
                case 2:
                    debit.SetDefaults(3, kDefaultDay, kDefaultClosing);
                    credit.SetDefaults(3, kDefaultDay, kDefaultClosing);
                    break;
                case 3:
                    debit.SetDefaults(3, kDefaultDay, kDefaultClosing);
                    separate.SetChecked(true);
                    break;
                case 4:
                    debit.SetDefaults(2, 5, 0);
                    credit.SetDefaults(2, 5, 0);
                    separate.SetChecked(false);
                    break;
                case 5:
                    credit.SetDefaults(2, 5, 0);
                    separate.SetChecked(false);
                    break;
                default:
                    break;
                }
            }
            previousType = typeIndex;
        }
        // RuleItems::Show makes day fields visible by kind alone, so it must not run on the card
        // tab, where it would bring them up over that page.
        if (tabs.GetSelectedTab() == kTabGeneral) {
            dialog.ShowItem(kTypeLabel, true);
            debit.Show(dialog);
            credit.Show(dialog);
        } else {
            dialog.ShowItem(kTypeLabel, false);
        }
        color.UpdateBox();
        dialog.Show();
        firstPass = false;
        const int32_t hit = dialog.WaitItemHit();
        lastHit = hit;

        switch (hit) {
        case CPDialog::kOkId: {
            // Must precede ValidateAllItems, so that the days are checked against the kind now
            // selected. A refusal leaves the switch and the loop waits again.
            debit.SetRanges();
            credit.SetRanges();
            if (!dialog.ValidateAllItems())
                break;
            // Starting from the stored record keeps what the dialog does not write, including the
            // kind or days that RuleItems::Write leaves out.
            Mode result = record;
            name = ItemText(nameItem);
            // A type the list lacks stays as stored.
            if (type.GetSelection() != 0)
                result.type = uint8_t(type.GetSelection() - 1);
            debit.Write(result.debit);
            credit.Write(result.credit);
            const int16_t book = chequier.GetSelectedRecord();
            // Ticked with book 7 stores id 7 and flag 0; ticked with book 0 stores id 0 and flag
            // 1; unticked stores 0 in both. The target below works alike.
            result.chequierId = chequierBox.IsChecked() ? book : int16_t(0);
            result.chequierAtEntry = chequierBox.IsChecked() && book == 0 ? 1 : 0;
            const int16_t destination = target.GetSelectedRecord();
            result.int6 = targetBox.IsChecked() ? destination : int16_t(0);
            result.byte4 = targetBox.IsChecked() && destination == 0 ? 1 : 0;
            result.separateStatement = separate.IsChecked() ? 1 : 0;
            result.cardExpiry = expiry.GetDate();
            SetFieldText(result.cardHolder, ItemText(holder), kHolderMax);
            SetFieldText(result.cardNumber, ItemText(cardNumber), kCardNumberMax);
            SetFieldText(result.cardCallNumber, ItemText(callNumber), kCallNumberMax);
            result.color = color.GetColorId();
            record = result;
            return true;
        }
        case kTabs:
            // Called for its handling of the hit; the result is not needed, as a tab does not
            // close the dialog.
            dialog.IsExitHit(hit);
            nameItem.SelectAll();
            break;
        case kChequier:
        case kChequier + 1: {
            // Read on both sides of IsExitHit, during which the combo can take a new selection.
            // Going from 0 to a record ticks the box; exchanging one record for another, or
            // returning to 0, leaves the tick as it was.
            const int16_t before = chequier.GetSelectedRecord();
            dialog.IsExitHit(hit);
            if (before == 0 && chequier.GetSelectedRecord() != 0)
                chequierBox.SetChecked(true);
            break;
        }
        case kTarget:
        case kTarget + 1: {
            const int16_t before = target.GetSelectedRecord();
            dialog.IsExitHit(hit);
            if (before == 0 && target.GetSelectedRecord() != 0)
                targetBox.SetChecked(true);
            break;
        }
        default:
            if (color.IsColorHit(hit)) {
                color.Hit(hit);
                break;
            }
            if (dialog.IsExitHit(hit))
                return false;
            break;
        }
    }
}
