/*
 * Turns the fields of a tab layer into header, account and operation records, each field told by
 * its first character. Accounts and operations share one loop, ReadTaggedFields, which draws
 * non-empty fields from NextField, stops at "|" or "]" and hands the other fields to a lambda that
 * fills the record. The place in the file is the layer's position, so the calls must follow the
 * file: the header, then an account, then its operations until endOfAccount comes back true, or
 * SkipCompte in their place.
 */
#include "modules/statements/formats/TelTagReader.h"

#include "foundation/CPFormattedStream.h"
#include "modules/statements/formats/StatementFieldFunctions.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace {

constexpr size_t kTextMax = 127;
constexpr size_t kCardNumberMax = 20;

// The tags of each record ("|" and "]" end one).
constexpr std::string_view kCompteTags = "[LC$IE|]";
// An amount also stops at these tags: "M5<TAB>N6" gives two amounts because "N" is here, while in
// "M5<TAB>X" the "X" joins the amount.
constexpr std::string_view kOperationTags = "DLM$N|]";

constexpr std::array<std::string_view, 3> kVariants{"FilBanque->CMI", "CyberMUT->CMI",
                                                    "CyberMUT->CyberGestion"};

struct KindName {
    std::string_view name;
    uint8_t kind;
};

constexpr std::array<KindName, 3> kKinds{
    {{"CCourant", kTelTagKindCurrent}, {"Encours", kTelTagKindCard}, {"Depot", kTelTagKindDeposit}}};

} // namespace

bool TelTagReader::NextField(Str255& field, bool& endOfLine)
{
    // Empty fields are passed over, across line ends too, so a caller may take the first character
    // of what it gets.
    while (!StatementAtEnd(mInput)) {
        ReadStatementField(mInput, field, endOfLine);
        if (field.GetLength() != 0)
            return true;
    }
    return false;
}

void TelTagReader::TakeRestOfAmount(std::string& amount, bool endOfLine, std::string_view recordTags)
{
    // The fields after an amount on its line are the amount's ("M12,50<TAB>DB"), up to one that
    // is a field of the record: a tag of the record that is no debit or credit mark.
    while (!endOfLine && !StatementAtEnd(mInput)) {
        // Whether a field belongs to the amount shows only once it is read, so its start is kept
        // and a field of the record is given back to the next NextField.
        const int32_t start = mInput.GetPos();
        Str255 next;
        ReadStatementField(mInput, next, endOfLine);
        const std::string_view text = next.View();
        const bool field = !text.empty() && recordTags.find(text.front()) != std::string_view::npos &&
                           !StatementAmountReader::IsDirectionMark(text);
        if (field) {
            mInput.Seek(start, kSeekFromStart);
            return;
        }
        amount += ' ';
        amount += text;
    }
}

bool TelTagReader::ReadHeader(TelTagHeader& header)
{
    mInput.Seek(0, kSeekFromStart);
    Str255* texts[] = {&header.variant, &header.second, &header.third};
    // Read without NextField: an empty field keeps its place here, so an empty second text does
    // not let the third slide into it. On false, the texts already read stay filled.
    for (Str255* text : texts) {
        if (StatementAtEnd(mInput))
            return false;
        Str255 field;
        bool endOfLine = false;
        ReadStatementField(mInput, field, endOfLine);
        SetStatementText(*text, field.View(), kTextMax);
    }
    return true;
}

bool TelTagReader::ReadCompte(TelTagCompte& compte, bool& endOfAccount)
{
    // A tag absent from this account must not keep the value of the account before, as callers
    // reuse one record.
    compte = TelTagCompte();
    return ReadTaggedFields(endOfAccount, kCompteTags, "I", [&](char tag, std::string_view value) {
        switch (tag) {
        case '[':
            // A name that matches none of the kinds leaves kTelTagKindNone.
            for (const KindName& kind : kKinds) {
                if (value == kind.name)
                    compte.kind = kind.kind;
            }
            break;
        case 'L':
            SetStatementText(compte.label, value, kTextMax);
            break;
        case 'C':
            SetStatementText(compte.accountNumber, value, kTextMax);
            break;
        case '$':
            compte.currency = StatementCurrencyCode(value);
            break;
        case 'I':
            compte.openingBalance = mAmounts.Read(value);
            break;
        case 'E':
            SetStatementText(compte.cardNumber, value, kCardNumberMax);
            break;
        default:
            break;
        }
    });
}

// Not to be called once endOfAccount is true: the loop would take the next account's fields, its
// "L" becoming an operation's label.
bool TelTagReader::ReadOperation(TelTagOperation& operation, bool& endOfAccount)
{
    operation = TelTagOperation();
    return ReadTaggedFields(endOfAccount, kOperationTags, "MN", [&](char tag, std::string_view value) {
        switch (tag) {
        case 'D':
            operation.date = ReadStatementDate(value);
            break;
        case 'L':
            SetStatementText(operation.label, value, kTextMax);
            break;
        case 'M':
            operation.amount = mAmounts.Read(value);
            break;
        case 'N':
            operation.ownAmount = mAmounts.Read(value);
            break;
        case '$':
            operation.currency = StatementCurrencyCode(value);
            break;
        default:
            break;
        }
    });
}

bool TelTagReader::ReadTaggedFields(bool& endOfAccount, std::string_view recordTags,
                                    std::string_view amountTags,
                                    const std::function<void(char, std::string_view)>& take)
{
    bool anything = false;
    Str255 field;
    bool endOfLine = false;
    while (NextField(field, endOfLine)) {
        const char tag = field.View().front();
        anything = true;
        // "|": more follows in the account; "]": the account ends.
        if (tag == '|' || tag == ']') {
            endOfAccount = tag == ']';
            return true;
        }
        if (amountTags.find(tag) == std::string_view::npos) {
            take(tag, field.View().substr(1));
            continue;
        }
        std::string amount(field.View().substr(1));
        TakeRestOfAmount(amount, endOfLine, recordTags);
        take(tag, amount);
    }
    // Cut by the end of the data: what was read is delivered as the account's last.
    endOfAccount = true;
    // With "D" and "L" read and no "|" after them, this is true and the record counts; with
    // nothing read it is false, and endOfAccount is true in both cases.
    return anything;
}

bool TelTagReader::SkipCompte()
{
    Str255 field;
    bool endOfLine = false;
    while (NextField(field, endOfLine)) {
        // Index 1 is the first character, as index 0 of a Str255 is its length. Called after a "]"
        // was already read, this would skip the following account.
        if (field[1] == ']')
            return true;
    }
    return false;
}

bool IsTelTagFile(CPFormattedStream& input)
{
    bool found = false;
    try {
        input.Seek(0, kSeekFromStart);
        if (!StatementAtEnd(input)) {
            Str255 field;
            bool endOfLine = false;
            ReadStatementField(input, field, endOfLine);
            for (const std::string_view variant : kVariants)
                found = found || field.View() == variant;
        }
        input.Seek(0, kSeekFromStart);
    } catch (...) {
        return false;
    }
    return found;
}
