/*
 * Edits one currency: the fields are filled from the record, the user works in a hit loop, and on
 * OK the name is written first because its code decides the rate. If that code and the group's
 * reference currency form a fixed euro pair, FixedEuroRate supplies the rate and the base becomes
 * 1; otherwise the typed numbers are taken where their text has changed. Nothing is written before
 * validation has passed.
 */
#include "modules/editdialogs/EditDeviseDialog.h"

#include "foundation/BankingUtilities.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kTemplateId = 1024;
constexpr int32_t kName = 4;
constexpr int32_t kSymbol = 7;
constexpr int32_t kMoney = 9;
constexpr int32_t kRate = 11;
constexpr int32_t kReferenceLabel = 12;
constexpr int32_t kBase = 13;
constexpr int32_t kSymbolLabel = 14;
constexpr int16_t kCodeMax = 3;
constexpr int16_t kSymbolMax = 4;
constexpr int16_t kMoneyMax = 31;
constexpr int16_t kRateDecimals = 5;
constexpr int16_t kRecordTextList = 358;
constexpr int16_t kTextDefaultCode = 16; // 35816 "DEV"
constexpr int16_t kTextNewDevise = 17;   // 35817 "Nouvelle devise"
constexpr int16_t kLabelTextList = 442;
constexpr int16_t kTextReferenceLabel = 12; // 44212 " ^1 /"
constexpr int32_t kEuroCode = int32_t(FourCharLo("EUR "));

// The base shown as a whole number, cut towards zero and kept within the field's range.
int32_t WholeBase(double base)
{
    // Tested first because fmin and fmax skip a NaN operand: it would come out as the limit,
    // 2147483647, rather than 0.
    if (std::isnan(base))
        return 0;
    constexpr double kLimit = double(std::numeric_limits<int32_t>::max());
    // The clamp precedes the cast, since converting a double outside int32_t's range is undefined.
    // 1.9 gives 1, -1.9 gives -1 and 3e9 gives 2147483647.
    return int32_t(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, base))));
}

// Puts the reference currency's symbol in place of ^1: " ^1 /" with the symbol F becomes " F /".
// Without a group or a reference record the text keeps its ^1.
Str255 ReferenceLabel()
{
    Str255 label = Str255::FromStringTable(kLabelTextList, kTextReferenceLabel);
    if (CurrentGroupe == nullptr)
        return label;
    VRLUserDevisesSet& devises = CurrentGroupe->GetDevisesSet();
    if (!devises.Exists(kReferenceDeviseId))
        return label;
    Devise reference;
    devises.ReadRecord(kReferenceDeviseId, reference);
    std::string text(label.View());
    const size_t at = text.find("^1");
    if (at != std::string::npos)
        text.replace(at, 2, FieldText(reference.symbol, kSymbolMax).View());
    return Str255::FromBytes(text);
}

// The fixed rate of a legacy euro-zone currency against the euro, when one side is the euro.
bool FixedEuroRate(int32_t reference, int32_t code, double& rate)
{
    double fixed = 0.0;
    // The rate counts reference units in one unit of the currency. At 6.55957 to the euro, a
    // currency gets 1 / 6.55957, about 0.15245, against a euro reference; the euro against that
    // currency gets 6.55957 itself.
    if (reference == kEuroCode && GetEuroRate(FourCharCode(code), fixed)) {
        rate = 1.0 / fixed;
        return true;
    }
    if (code == kEuroCode && GetEuroRate(FourCharCode(reference), fixed)) {
        rate = fixed;
        return true;
    }
    return false;
}

Str255 Cut(const CPDialogTextItem& item, int16_t maximum)
{
    return Str255::FromBytes(ItemText(item).View().substr(0, size_t(maximum)));
}

} // namespace

bool EditDeviseDialog(Str255& name, Devise& record, bool groupThousands)
{
    const int32_t reference = CurrentGroupe != nullptr ? CurrentGroupe->GetReferenceDeviseCode() : 0;

    CPDialog dialog(kTemplateId);
    CPDialogTextItem nameItem(&dialog, kName, name, true, true, kCodeMax);
    CPDialogTextItem symbol(&dialog, kSymbol, FieldText(record.symbol, kSymbolMax), false, kSymbolMax);
    CPDialogTextItem money(&dialog, kMoney, FieldText(record.name, kMoneyMax), false, kMoneyMax);
    CPDialogNotNullNumTextItem rate(&dialog, kRate, record.rate, kRateDecimals, groupThousands, false);
    CPDialogStaticTextItem referenceLabel(&dialog, kReferenceLabel, true);
    CPDialogNotNullLongTextItem base(&dialog, kBase, WholeBase(record.base), false);
    CPDialogStaticTextItem symbolLabel(&dialog, kSymbolLabel, true);
    // Taken before the user can type, these texts are what OK compares with to tell an edited
    // number from an untouched one. A stored rate of 0.152449 is shown with five decimals and
    // survives OK unless its text changes.
    const Str255 shownRate = ItemText(rate);
    const Str255 shownBase = ItemText(base);
    // A record still bearing the new-currency name gets the default code, selected so that typing
    // replaces it.
    if (name == Str255::FromStringTable(kRecordTextList, kTextNewDevise)) {
        nameItem.SetText(Str255::FromStringTable(kRecordTextList, kTextDefaultCode));
        nameItem.SelectAll();
    }
    referenceLabel.SetText(ReferenceLabel());
    dialog.Show();

    for (;;) {
        // Refreshed at the top of the loop, so the label follows the symbol field after a hit, a
        // refused OK included.
        symbolLabel.SetText(Cut(symbol, kSymbolMax));
        const int32_t hit = dialog.WaitItemHit();
        if (hit == CPDialog::kOkId) {
            if (!dialog.ValidateAllItems())
                continue;
            name = Cut(nameItem, kCodeMax);
            SetFieldText(record.name, Cut(money, kMoneyMax), kMoneyMax);
            SetFieldText(record.symbol, Cut(symbol, kSymbolMax), kSymbolMax);
            double fixed = 0.0;
            if (FixedEuroRate(reference, VRLUserPreferences::PStringToDeviseCode(name.GetPtr()), fixed)) {
                record.rate = fixed;
                record.base = 1.0;
            } else {
                // Numbers whose text the user left as shown keep their stored values: shown
                // rounded, they are not rounded by a mere OK.
                if (!(ItemText(rate) == shownRate))
                    record.rate = rate.GetNum();
                if (!(ItemText(base) == shownBase))
                    record.base = double(base.GetLong());
            }
            return true;
        }
        if (dialog.IsExitHit(hit))
            return false;
    }
}
