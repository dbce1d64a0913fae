// Sending the balances of the group's accounts through the user's mail program, by hand or when
// the group closes.

#include "foundation/DateFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "port/mail/SendMail.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kSoldesTextsList = 424;
constexpr int16_t kTextSoldesHeader = 76; // 42476 "Soldes au ^1 :"
constexpr int16_t kTextBankLabel = 77;    // 42477 "B="
constexpr int16_t kTextRealLabel = 78;    // 42478 "R="
constexpr int16_t kTextFinalLabel = 79;   // 42479 "F="
constexpr int16_t kTextCardLabel = 80;    // 42480 "E="
constexpr char kSeparator[] = ", ";
constexpr char kCR = '\r';
constexpr uint16_t kMailTimeout = 30;
constexpr uint8_t kMethodEmail = 1;
constexpr uint8_t kMethodAddressBook = 2;
constexpr uint8_t kMethodCalendar = 3;

// One line of at most 255 characters: each text appended is cut to the room left.
class SoldesLine {
public:
    // The room left is 255 minus what the line holds, which cannot go negative because each
    // earlier append was cut the same way. With 250 characters held, a text of 10 keeps its first
    // 5; a full line takes nothing more and raises nothing.
    void Append(std::string_view text) { mText.append(text.substr(0, size_t(kPStringMax) - mText.size())); }
    // Formats the value with no decimals, so the mail shows whole amounts whatever number of
    // decimals the group uses.
    void AppendNumber(double value)
    {
        uint8_t number[kPStringMax + 1];
        NumberToPString(value, number, 0, false);
        Append(PStringView(number));
    }
    const std::string& Text() const { return mText; }

private:
    std::string mText;
};

// The view returned points into `text`, so it lasts only until that string changes. The caller
// appends each label before it asks for the next one with the same buffer.
std::string_view Label(int16_t index, Str255& text)
{
    text = Str255::FromStringTable(kSoldesTextsList, index);
    return text.View();
}

} // namespace

// Builds the header and then one block per account in list order, from the live document when the
// account is open and from the group's stored copy when it is closed. Only the header and each
// block are held to 255 characters; the whole text may be longer.
std::string VRLUserPreferences::MakeSoldesText()
{
    VRLUserDizorodSet& references = GetDizorodSet();
    Str255 header = Str255::FromStringTable(kSoldesTextsList, kTextSoldesHeader);
    uint8_t date[kPStringMax + 1];
    DateToPString(GetCurrentDateTime(), date);
    ReplacePlaceholder(header.GetPtr(), 1, date);
    SoldesLine first;
    first.Append(header.View());
    first.Append(std::string_view(&kCR, 1));
    std::string text = first.Text();

    const int16_t count = GetCompteCount();
    for (int16_t position = 1; position <= count; ++position) {
        MontantSet balance;
        balance.Clear();
        double card = 0.0;
        Str255 name;
        VRLCompte* document = nullptr;
        int16_t id = 0;
        // An open account is asked first, since its figures may be newer than the copy in its
        // reference. Its balance arrives already cumulated, unlike the stored sets below.
        if (FindOpenCompteDocument(position, document, false)) {
            card = document->GetOutstandingCardBalance();
            document->GetCumulativeBalance(balance);
            document->GetFileName(name);
        } else if (GetNthCompteId(position, id)) {
            UserCompte record;
            InitUserCompte(record);
            references.ReadRecord(id, &record, int32_t(sizeof record));
            references.GetName(id, name);
            card = GetCompteRefCardSpending(record);
            // The stored sets are packed fields: copied out byte for byte.
            const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
            MontantSet opening;
            MontantSet sums;
            MontantSet component;
            std::memcpy(&opening, bytes + offsetof(UserCompte, amounts14), sizeof opening);
            std::memcpy(&sums, bytes + offsetof(UserCompte, amounts38), sizeof sums);
            std::memcpy(&component, bytes + offsetof(UserCompte, amounts62), sizeof component);
            // Three stored sets make up the balance, and they are added component by component
            // before any cumulating.
            balance = MontantSet::Sum(MontantSet::Sum(opening, sums), component);
            // Each figure includes the one before it, so the order matters: 100, 20 and 5 become
            // 100, 120 and 125. Adding to `prevu` first would leave the 100 out of it.
            balance.engage += balance.pointe;
            balance.prevu += balance.engage;
        } else {
            // A position with neither an open document nor a reference id adds no block, and the
            // accounts after it are still listed.
            continue;
        }
        Str255 label;
        SoldesLine block;
        // The block opens with a line end and closes without one. The header already ends with its
        // own, so a blank line follows it, while the accounts come directly one under another.
        block.Append(std::string_view(&kCR, 1));
        block.Append(name.View());
        block.Append(":");
        block.Append(std::string_view(&kCR, 1));
        block.Append(Label(kTextBankLabel, label));
        block.AppendNumber(balance.pointe);
        block.Append(kSeparator);
        block.Append(Label(kTextRealLabel, label));
        block.AppendNumber(balance.engage);
        block.Append(kSeparator);
        block.Append(Label(kTextFinalLabel, label));
        block.AppendNumber(balance.prevu);
        block.Append(kSeparator);
        block.Append(Label(kTextCardLabel, label));
        block.AppendNumber(card);
        text += block.Text();
    }
    return text;
}

// Returns true only when the method is e-mail and SendMail reports success; AutoSendSoldes relies
// on that result before it moves its stored date.
bool VRLUserPreferences::SendSoldes(const EnvoiSoldesPrefs& settings)
{
    const std::string text = MakeSoldesText();
    if (settings.byte0 != kMethodEmail)
        return false;
    const Str255 subject = GetGroupeFileName();
    // The body travels as a handle with its exact size, which frees it from the 255-character
    // limit of the Pascal strings used for the other texts.
    CPStackHandle body(NewHandleFromData(text.data(), uint32_t(text.size())));
    return SendMail(settings.text2, settings.text2, subject.GetPtr(), body.GetHandle(), settings.text258,
                    kMailTimeout);
}

void VRLUserPreferences::AutoSendSoldes()
{
    EnvoiSoldesPrefs settings;
    GetEnvoiSoldesPrefs(settings);
    switch (settings.byte0) {
    case kMethodEmail:
        // The flag is tested first, so nothing is built or sent when it is off. A failed send
        // leaves the stored settings as they were.
        if (settings.byte514 != 0 && SendSoldes(settings)) {
            // The step counts from the stored date, not from the day of sending: with `int520` at
            // 7, the date moves 7 days on from its former value.
            settings.int516 = AddPeriods(settings.int516, settings.int520, kUnitDays);
            SetEnvoiSoldesPrefs(settings);
        }
        break;
    case kMethodAddressBook:
        if (settings.byte778 != 0)
            SendSoldes(settings);
        break;
    case kMethodCalendar:
        if (settings.byte1036 != 0)
            SendSoldes(settings);
        break;
    default:
        break;
    }
}
