/*
 * Edits one security: its texts, its opening position and its last known prices. Amounts are
 * converted from the stored currency to the shown one as the items are built, and back when OK is
 * accepted. Each number item is paired with an object that remembers its opening text, so a number
 * left alone is neither rounded nor converted twice. The hit loop is the shared RunHitLoop, and
 * the record is written only in the function handed to it.
 */
#include "modules/editdialogs/EditTitreDialog.h"

#include "foundation/CPResourceStorage.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"

#include <string>

namespace {

constexpr int32_t kTitreTemplateId = 1018;
constexpr int32_t kTitreName = 4;
constexpr int32_t kIsin = 6;
constexpr int32_t kSicovam = 8;
constexpr int32_t kQuantity = 10;
constexpr int32_t kBalance = 12;
constexpr int32_t kAverage = 14;
constexpr int32_t kBuyPrice = 16;
constexpr int32_t kSellPrice = 18;
constexpr int16_t kTitleTextList = 442;
constexpr int16_t kTextUpdatedOn = 15;  // 44215 " (au "
constexpr int16_t kTextUpdatedEnd = 16; // 44216 ")"

// A number field and the text it opened with: a number the user left as shown keeps its stored
// value, which the field shows rounded to the group's decimals. An amount is shown and typed in
// the currency of the window the dialog was opened from (VRLCompte::GetShownDevise).
class NumberField {
public:
    // The opening text is captured here, so the object must be built after its item is filled and
    // before the user can type. Without an account the number is taken as typed, with no currency
    // conversion.
    NumberField(const CPDialogNumTextItem& item, VRLCompte* account = nullptr, bool price = false)
        : mItem(item), mAccount(account), mPrice(price)
    {
        item.GetText(mShown);
    }

    // With two decimals, a stored 12.3456 shows as 12.35. If the text is still 12.35 at OK,
    // 12.3456 is returned; if it reads 12.36, that number is converted and returned. Only the
    // final text counts, so typing 12.35 again also keeps the stored value.
    double Value(double stored) const
    {
        Str255 text;
        mItem.GetText(text);
        if (text == mShown)
            return stored;
        return mAccount != nullptr ? mAccount->StoredFromShown(mItem.GetNum(), mPrice) : mItem.GetNum();
    }

private:
    const CPDialogNumTextItem& mItem;
    VRLCompte* mAccount;
    bool mPrice;
    Str255 mShown;
};

// A last known price: strictly positive, and a refusal names the price, from the texts of the
// group's heading ("Derniers cours connus :") and of the field's label ("- à l'achat").
class PriceItem : public CPDialogPosNumTextItem {
public:
    PriceItem(CPDialog* dialog, int32_t id, double value, int16_t decimals, bool thousands, bool select)
        : CPDialogPosNumTextItem(dialog, id, value, decimals, thousands, select), mId(id)
    {
    }
    // The base class decides and writes its own message; this override only puts the price's name
    // in front of it. Without a window there are no texts to read, and the base message stands.
    bool Validate(Str255& message) override
    {
        if (CPDialogPosNumTextItem::Validate(message))
            return true;
        const port::gui::DialogWindow* window = GetDialog()->GetWindow();
        if (window == nullptr)
            return false;
        std::string heading = window->GetControlText(kPricesHeading);
        // A price's label is the item just before its field: 15 for the buy price 16, 17 for the
        // sell price 18. Renumbering the template must keep that order.
        std::string label = window->GetControlText(mId - 1);
        // Trims the heading's end and the label's start so that the two read as one phrase:
        // "Derniers cours connus :" and "- à l'achat" give "Derniers cours connus à l'achat : "
        // followed by the base message.
        while (!heading.empty() && (heading.back() == ':' || heading.back() == ' '))
            heading.pop_back();
        while (!label.empty() && (label.front() == '-' || label.front() == ' '))
            label.erase(label.begin());
        message = Str255::FromBytes(heading + " " + label + " : " + std::string(message.View()));
        return false;
    }

private:
    static constexpr int32_t kPricesHeading = 19;
    int32_t mId;
};

} // namespace

bool EditTitreDialog(VRLCompte& account, Str255& name, Titre& record, int16_t focus)
{
    const bool focusSellPrice = focus == kTitreFocusSellPrice;
    const int16_t amounts = GroupAmountDecimals();
    const bool thousands = GroupThousands();
    CPDialog dialog(kTitreTemplateId);
    // The name is the fallback: a `focus` value other than the three named here selects it, so one
    // field always opens selected.
    const bool focusName = focus != kTitreFocusSellPrice && focus != kTitreFocusInitialQuantity &&
                           focus != kTitreFocusInitialBalance;
    CPDialogTextItem nameItem(&dialog, kTitreName, name, focusName, true, kResourceNameMax);
    // The first byte of the buffer holds the length, so a field of n bytes takes at most n - 1
    // characters.
    CPDialogTextItem isinItem(&dialog, kIsin, PStringOf(record.isin, sizeof record.isin), false,
                              int16_t(sizeof record.isin - 1));
    CPDialogTextItem sicovamItem(&dialog, kSicovam, PStringOf(record.sicovam, sizeof record.sicovam), false,
                                 int16_t(sizeof record.sicovam - 1));
    // A quantity is not money: it uses the quantity decimals and is not converted.
    CPDialogNumTextItem quantityItem(&dialog, kQuantity, record.initialQuantity, GroupQuantityDecimals(),
                                     thousands, focus == kTitreFocusInitialQuantity);
    CPDialogNumTextItem balanceItem(&dialog, kBalance, account.ShownFromStored(record.initialBalance, false),
                                    amounts, thousands, focus == kTitreFocusInitialBalance);
    CPDialogNumTextItem averageItem(&dialog, kAverage, account.ShownFromStored(record.initialAverage, true),
                                    amounts, thousands, false);
    PriceItem buyItem(&dialog, kBuyPrice, account.ShownFromStored(record.buyPrice, true), amounts, thousands,
                      false);
    PriceItem sellItem(&dialog, kSellPrice, account.ShownFromStored(record.sellPrice, true), amounts,
                       thousands, focusSellPrice);

    // Built once the items are filled and before the dialog shows. The price flag must be the one
    // used to show the same field above, false for the balance and true for the prices, or the way
    // back would not mirror the way out.
    const NumberField quantity(quantityItem);
    const NumberField balance(balanceItem, &account, false);
    const NumberField average(averageItem, &account, true);
    const NumberField buy(buyItem, &account, true);
    const NumberField sell(sellItem, &account, true);

    // Every stored value but 0 is a day of the window (dates from 20 January 2038 and before
    // 1970 are stored below 0).
    if (record.updated != 0) {
        Str255 title = dialog.GetTitle();
        Str255 date;
        DateToPString(record.updated.Stored(), date.GetPtr());
        AppendToTitle(title, Str255::FromStringTable(kTitleTextList, kTextUpdatedOn));
        AppendToTitle(title, date);
        AppendToTitle(title, Str255::FromStringTable(kTitleTextList, kTextUpdatedEnd));
        // Set before the currency step, which reads the dialog's title back and appends to it; the
        // title then carries the date first and the currency after it.
        dialog.SetTitle(title);
    }
    // Amounts asked in another currency than the account's: the title names it.
    if (account.GetShownDevise() != account.GetDeviseCode())
        AppendShownDeviseToTitle(dialog, account);
    dialog.Show();

    // Runs once, after the items have passed validation. It captures by reference, which holds
    // because RunHitLoop calls it before returning.
    return RunHitLoop(dialog, [&] {
        nameItem.GetText(name);
        StoreText(isinItem, record.isin, sizeof record.isin);
        StoreText(sicovamItem, record.sicovam, sizeof record.sicovam);
        // The field's present value goes in as the one to keep, so each field must be read before
        // it is overwritten.
        record.initialQuantity = quantity.Value(record.initialQuantity);
        record.initialBalance = balance.Value(record.initialBalance);
        record.initialAverage = average.Value(record.initialAverage);
        record.buyPrice = buy.Value(record.buyPrice);
        record.sellPrice = sell.Value(record.sellPrice);
        // Each OK stamps the date, even when no price was changed.
        record.updated = StoredDate(GetCurrentDateTime());
    });
}
