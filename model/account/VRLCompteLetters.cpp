// The letter variables of an account: the values its letter and bank identity templates are
// filled with, from its bank record, its owner's address and the bank contact chosen last.

#include "model/account/VRLCompte.h"

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <string>

namespace {

constexpr int16_t kLetterVariablesList = 399;
constexpr int16_t kVariableCount = 26; // 39901 "BANQUE" to 39926 "DATE"

// The owner's address lines.
constexpr int kSociete = 0;
constexpr int kNom = 1;
constexpr int kPrenom = 2;
constexpr int kAdresse1 = 3;
constexpr int kAdresse2 = 4;
constexpr int kCodePostal = 5;
constexpr int kVille = 6;
constexpr int kPays = 7;
constexpr int kTelephone = 8;
constexpr int kFax = 9;

std::string Text(const uint8_t* pascal)
{
    return std::string(PStringView(pascal));
}

// What the letter variables are read from, copied once per call.
struct LetterValues {
    BankInfo bank;
    VRLOwnerAddress owner;
    BankContact contact;
    std::string postcodeLine;

    explicit LetterValues(VRLCompte& compte)
    {
        compte.GetBankInfo(bank);
        compte.GetOwnerAddress(owner);
        if (IsOwnerAddressEmpty(owner) && CurrentGroupe != nullptr)
            CurrentGroupe->GetAdresse(owner);
        const int16_t chosen = std::clamp<int16_t>(compte.GetChosenContact(), 0, kBankContactCount - 1);
        contact = bank.contacts[chosen];
        // The blank stays even without a postcode.
        postcodeLine = Text(owner.lines[kCodePostal]) + " " + Text(owner.lines[kVille]);
        postcodeLine.resize(std::min(postcodeLine.size(), size_t(kPStringMax)));
    }

    bool HasSecondLine() const { return owner.lines[kAdresse2][0] != 0; }
    std::string Line(int line) const { return Text(owner.lines[line]); }
};

// The value of variable `index` (1 to 26, the order of list 399).
std::string LetterValue(VRLCompte& compte, const LetterValues& values, int16_t index)
{
    Str255 text;
    uint8_t date[kPStringMax + 1];
    switch (index) {
    case 1:
        return Text(values.bank.bankName);
    case 2:
        return Text(values.bank.bic);
    case 3:
        return std::string(compte.GetRIBText(text).View());
    case 4:
        return Text(values.bank.bankCode);
    case 5:
        return Text(values.bank.branchCode);
    case 6:
        return Text(values.bank.accountNumber);
    case 7:
        return Text(values.bank.key);
    case 8:
        return std::string(compte.GetIBANText(text).View());
    case 9:
        return Text(values.bank.branchAddress);
    case 10:
        return Text(values.bank.postcode);
    case 11:
        return Text(values.bank.town);
    case 12:
        return Text(values.contact.name);
    case 13:
        return Text(values.contact.function);
    case 14:
        return Text(values.contact.telephone);
    case 15:
        return values.Line(kSociete);
    case 16:
        return values.Line(kPrenom);
    case 17:
        return values.Line(kNom);
    case 18:
        return values.Line(kAdresse1);
    // Without a second address line the postcode line and the country move up.
    case 19:
        return values.HasSecondLine() ? values.Line(kAdresse2) : values.postcodeLine;
    case 20:
        return values.HasSecondLine() ? values.postcodeLine : values.Line(kPays);
    case 21:
        return values.HasSecondLine() ? values.Line(kPays) : std::string();
    case 22:
        return values.Line(kVille);
    case 23:
        return values.Line(kTelephone);
    case 24:
        return values.Line(kFax);
    case 25:
        return Text(values.owner.email);
    default:
        return std::string(PStringView(DateToPString(GetCurrentDateTime(), date)));
    }
}

} // namespace

bool VRLCompte::ResolveLetterVariable(const Str255& name, Str255& value, void* compte)
{
    auto& account = *static_cast<VRLCompte*>(compte);
    for (int16_t index = 1; index <= kVariableCount; ++index) {
        if (!port::EqualText(name.View(), Str255::FromStringTable(kLetterVariablesList, index).View(), true))
            continue;
        const LetterValues values(account);
        value = Str255::FromBytes(LetterValue(account, values, index));
        return true;
    }
    return false;
}
