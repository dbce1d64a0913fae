/*
 * Edits an account's bank details and three contacts. A table ties each text control to its field
 * in the record and its maximum length, and building, showing and reading back the page all loop
 * over it. The constructor makes a working record, a copy for reverting and separate working
 * contacts, because the contact dialog changes details that have no control on the page.
 * takeValues merges controls and working contacts into the record, which SaveChanges gives to the
 * account.
 */
#include "modules/common/VRLCompteInfosPane.h"

#include "foundation/BankingUtilities.h"
#include "foundation/CPDialogServices.h"
#include "foundation/ClipboardFunctions.h"
#include "model/account/VRLCompte.h"
#include "modules/common/VRLHeldValuesPane.h"
#include "modules/editdialogs/EditContactDialog.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPPrefsDialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int16_t kInfosPaneNamesList = 370;
constexpr int16_t kInfosPaneTitlesList = 371;
constexpr int16_t kInfosPaneNumber = 3;
constexpr int32_t kInfosReference = 915;
constexpr int16_t kRibLabelList = 446;
constexpr int16_t kTextRibLabel = 3; // 44603 "RIB : "
// The message index from CheckRibKey for which the key field, not the bank code, is selected.
constexpr int16_t kRibKeyLengthIndex = 6;

// Offsets of the pane's controls.
constexpr int32_t kBankName = 2;
constexpr int32_t kBankCode = 5;
constexpr int32_t kBranchCode = 7;
constexpr int32_t kAccountNumber = 9;
constexpr int32_t kKey = 11;
constexpr int32_t kIbanRest = 14;
constexpr int32_t kAddress = 18;
constexpr int32_t kPostcode = 20;
constexpr int32_t kTown = 22;
constexpr int32_t kCopy = 34;
// Parallel to kContactButtons: entry n of both belongs to contact n, so name 29 goes with button
// 30.
constexpr int32_t kContactNames[] = {26, 29, 32};
constexpr int32_t kContactButtons[] = {27, 30, 33};

// One text of the record: its control offset, its field and the length it keeps.
struct BankField {
    // The field is a length byte followed by the text, so it must have room for maximum + 1 bytes.
    int32_t offset;
    uint8_t* (*field)(BankInfo&);
    int16_t maximum;
};
// Run creates its text items in this order and finds them again by the same index. The maximums
// must fit the record's arrays, because WriteField clears that many bytes plus one.
const BankField kFields[] = {
    {kBankName, [](BankInfo& i) { return i.bankName; }, 50},
    {kBankCode, [](BankInfo& i) { return i.bankCode; }, 5},
    {kBranchCode, [](BankInfo& i) { return i.branchCode; }, 5},
    {kAccountNumber, [](BankInfo& i) { return i.accountNumber; }, 11},
    {kKey, [](BankInfo& i) { return i.key; }, 2},
    {13, [](BankInfo& i) { return i.ibanPrefix; }, 4},
    {16, [](BankInfo& i) { return i.bic; }, 11},
    {kAddress, [](BankInfo& i) { return i.branchAddress; }, 70},
    {kPostcode, [](BankInfo& i) { return i.postcode; }, 8},
    {kTown, [](BankInfo& i) { return i.town; }, 30},
    {24, [](BankInfo& i) { return i.openingHours; }, 100},
};
constexpr int16_t kContactNameMax = 30;

// Reads a length-prefixed text. The length byte is capped at the maximum, so a stored length of
// 200 in a two-character field yields two characters and does not run into the next field.
Str255 ReadField(const uint8_t* field, int16_t maximum)
{
    return Str255::FromBytes(
        {reinterpret_cast<const char*>(field + 1), std::min<size_t>(field[0], size_t(maximum))});
}

// Writes a length-prefixed text, cut at the maximum. The whole field is cleared first so that no
// end of a longer former text remains: "Paris" in a field of 30 sets the length byte to 5, then
// five letters, and leaves 25 zero bytes.
void WriteField(uint8_t* field, int16_t maximum, const Str255& text)
{
    const size_t length = std::min<size_t>(text.GetLength(), size_t(maximum));
    std::memset(field, 0, size_t(maximum) + 1);
    field[0] = uint8_t(length);
    std::memcpy(field + 1, text.View().data(), length);
}

} // namespace

std::string IbanRestText(std::string_view joined)
{
    std::string text(joined.substr(0, 255));
    // Position already counts the blanks inserted before it, hence steps of 5 for groups of four.
    // A full RIB of 5 + 5 + 11 + 2 = 23 characters gets blanks at indexes 4, 9, 14, 19 and 24 and
    // ends at 28. The size test avoids a trailing blank: "1234" stays as it is, "12345" becomes
    // "1234 5".
    for (size_t position = 5; position <= 25; position += 5)
        if (text.size() >= position)
            text.insert(position - 1, 1, ' ');
    // The blanks can lengthen a 255-character text to 260, so it is cut again to what a Str255 can
    // hold.
    return text.substr(0, 255);
}

VRLCompteInfosPane::VRLCompteInfosPane(CPPrefsDialog* dialog, VRLCompte& compte)
    : CPPrefsPane(dialog, kInfosPaneNamesList, kInfosPaneNumber, kPaneId, kInfosReference,
                  kInfosPaneTitlesList, kInfosPaneNumber),
      mCompte(compte)
{
    // Initialised before the account's details are read into it, and copied only afterwards, so
    // both copies start from the same values.
    InitBankInfo(mBankInfo);
    mCompte.GetBankInfo(mBankInfo);
    mSavedBankInfo = mBankInfo;
    std::copy(std::begin(mBankInfo.contacts), std::end(mBankInfo.contacts), mWorkContacts.begin());
}

void VRLCompteInfosPane::SaveChanges()
{
    mCompte.SetBankInfo(mBankInfo);
}

// Builds the controls from the working record and runs the page. The callbacks capture local items
// by reference and are valid only during this call.
int32_t VRLCompteInfosPane::Run(int16_t b, const void*)
{
    CPPrefsDialog* dialog = GetDialog();
    std::vector<std::unique_ptr<CPDialogTextItem>> fields;
    for (const BankField& field : kFields)
        fields.push_back(std::make_unique<CPDialogTextItem>(dialog, b + field.offset,
                                                            ReadField(field.field(mBankInfo), field.maximum),
                                                            field.offset == kBankName, field.maximum));
    // The rest of the IBAN, built from the RIB, reads as the IBAN's own characters (not greyed).
    CPDialogStaticTextItem ibanRest(dialog, b + kIbanRest, true);
    std::array<std::unique_ptr<CPDialogTextItem>, kBankContactCount> names;
    for (size_t n = 0; n < names.size(); ++n)
        names[n] = std::make_unique<CPDialogTextItem>(dialog, b + kContactNames[n],
                                                      ReadField(mBankInfo.contacts[n].name, kContactNameMax),
                                                      false, kContactNameMax);

    // Finds a text item by its control offset. An offset missing from kFields falls back to the
    // bank name, so a new caller must use one that the table lists.
    auto item = [&](int32_t offset) -> CPDialogTextItem& {
        for (size_t n = 0; n < std::size(kFields); ++n)
            if (kFields[n].offset == offset)
                return *fields[n];
        return *fields[0];
    };
    // Reads the control and not the record, so callers see what is typed at that moment.
    auto text = [&](int32_t offset) {
        Str255 value;
        item(offset).GetText(value);
        return std::string(value.View());
    };
    // Fills the controls only. Callers reset mWorkContacts themselves, since the names shown here
    // are just one part of a contact.
    auto show = [&](BankInfo& info) {
        for (size_t n = 0; n < std::size(kFields); ++n)
            fields[n]->SetText(ReadField(kFields[n].field(info), kFields[n].maximum));
        for (size_t n = 0; n < names.size(); ++n)
            names[n]->SetText(ReadField(info.contacts[n].name, kContactNameMax));
        item(kBankName).SelectAll();
    };

    VRLHeldValuesActions actions;
    for (const BankField& field : kFields)
        actions.settingHits.push_back(b + field.offset);
    for (int32_t offset : kContactNames)
        actions.settingHits.push_back(b + offset);
    // Rebuilds the IBAN's remainder from the four RIB fields as they now stand. The result is
    // display only and is not read back into the record.
    actions.eachPass = [&] {
        const std::string joined = text(kBankCode) + text(kBranchCode) + text(kAccountNumber) + text(kKey);
        ibanRest.SetText(Str255::FromBytes(IbanRestText(joined)));
    };
    actions.showDefaults = [&] {
        BankInfo empty;
        InitBankInfo(empty);
        // The working contacts are reset along with the names; otherwise takeValues would store
        // the old contact details under the emptied names.
        std::copy(std::begin(empty.contacts), std::end(empty.contacts), mWorkContacts.begin());
        show(empty);
    };
    actions.showHeld = [&] {
        std::copy(std::begin(mSavedBankInfo.contacts), std::end(mSavedBankInfo.contacts),
                  mWorkContacts.begin());
        show(mSavedBankInfo);
    };
    // Handles the buttons, which are not among the setting hits: three open a contact, one copies.
    // True means that the hit was dealt with here.
    actions.otherHit = [&](int32_t hit) {
        for (size_t n = 0; n < names.size(); ++n) {
            if (hit != b + kContactButtons[n])
                continue;
            Str255 name;
            names[n]->GetText(name);
            // The name typed on the page goes into the working contact first, so the dialog opens
            // with it and not with an older one.
            WriteField(mWorkContacts[n].name, kContactNameMax, name);
            if (EditContactDialog(mWorkContacts[n])) {
                names[n]->SetText(ReadField(mWorkContacts[n].name, kContactNameMax));
                names[n]->SelectAll();
                // The contact buttons are not in settingHits, so an accepted edit has to mark the
                // pane as modified itself.
                SetModified(true);
            }
            return true;
        }
        if (hit == b + kCopy) {
            // Taken from the controls, so it includes changes not yet saved. The lines end with a
            // carriage return: name, address, postcode with town, then the label and the four RIB
            // parts separated by blanks.
            const std::string copied =
                text(kBankName) + "\r" + text(kAddress) + "\r" + text(kPostcode) + " " + text(kTown) + "\r" +
                std::string(Str255::FromStringTable(kRibLabelList, kTextRibLabel).View()) + text(kBankCode) +
                " " + text(kBranchCode) + " " + text(kAccountNumber) + " " + text(kKey) + "\r";
            PutClipboardData(kClipboardTypeText, copied.data(), int32_t(copied.size()));
            return true;
        }
        return false;
    };
    // Decides whether the page may be left. A RIB with its four parts empty passes unchecked; one
    // that is partly filled is checked.
    actions.acceptExit = [&] {
        Str255 bank, branch, number, key;
        item(kBankCode).GetText(bank);
        item(kBranchCode).GetText(branch);
        item(kAccountNumber).GetText(number);
        item(kKey).GetText(key);
        if (bank.GetLength() + branch.GetLength() + number.GetLength() + key.GetLength() == 0)
            return true;
        int16_t list = 0;
        int16_t index = 0;
        // The question is asked only when the check fails, with the message that the check put in
        // list and index. The user may confirm and leave with the RIB as it is.
        if (CheckRibKey(bank.GetPtr(), branch.GetPtr(), number.GetPtr(), key.GetPtr(), list, index) ||
            AskConfirmById(list, index))
            return true;
        // On refusal the page stays open with the key selected for index 6 and the bank code for
        // any other message.
        item(index == kRibKeyLengthIndex ? kKey : kBankCode).SelectAll();
        return false;
    };
    actions.takeValues = [&] {
        for (size_t n = 0; n < std::size(kFields); ++n) {
            Str255 value;
            fields[n]->GetText(value);
            WriteField(kFields[n].field(mBankInfo), kFields[n].maximum, value);
        }
        // The name comes from its control and the other details from the working contact, so the
        // name must be written before the contact is copied into the record.
        for (size_t n = 0; n < names.size(); ++n) {
            Str255 name;
            names[n]->GetText(name);
            WriteField(mWorkContacts[n].name, kContactNameMax, name);
            mBankInfo.contacts[n] = mWorkContacts[n];
        }
    };
    return RunHeldValuesPane(*this, actions);
}
