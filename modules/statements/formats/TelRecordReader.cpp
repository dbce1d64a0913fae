/*
 * Reads a statement whose twenty-field lines each carry a record code, and recognises such a file
 * by its type and first field. ReadHeader goes through the data once, keeping the operations as
 * texts in mOperations and the latest balance in the header. ReadLine then hands out those
 * operations from memory, converting dates and amounts only at that point. It gives nothing until
 * ReadHeader has run, and a new ReadHeader starts the list again.
 */
#include "modules/statements/formats/TelRecordReader.h"

#include "foundation/CPCSVStream.h"
#include "foundation/CPFileSpec.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "modules/statements/formats/QIFReader.h"
#include "modules/statements/formats/StatementFieldFunctions.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kFieldCount = 20;
constexpr size_t kNumberMax = 7;
constexpr int16_t kCodeOperation = 4;
constexpr int16_t kCodeContinuation = 5;
constexpr int16_t kCodeBalance = 7;
// Fields by their number from 1.
constexpr size_t kFieldCurrency = 5;
constexpr size_t kFieldAccount = 8;
constexpr size_t kFieldDate = 10;
constexpr size_t kFieldLabel = 13;
constexpr size_t kFieldNumber = 15;
constexpr size_t kFieldAmount = 18;

constexpr std::string_view kTitles = "Code Enregistrement";
constexpr std::string_view kEndMarker = "Fin du Relev\xE9";

const Str255& Field(const std::vector<Str255>& fields, size_t number)
{
    // Numbers start at 1, so field 18 is index 17. The caller must have checked the field count
    // first, as there is no bounds check.
    return fields[number - 1];
}

int16_t RecordCode(const Str255& field)
{
    return int16_t(uint16_t(stored::PStringToInteger(field.GetPtr())));
}

bool IsEndMarker(const std::vector<Str255>& fields)
{
    return EqualWin1252NoCase(fields.front().View(), kEndMarker);
}

} // namespace

bool IsStatementCsvType(const CPFileSpec& spec)
{
    FourCharCode type = spec.type;
    // Raises bytes 1 to 3 of the code to capitals, one at a time: 'c' (0x63) becomes 'C' (0x43).
    // The lowest byte is left as it is.
    for (int i = 1; i < 4; ++i) {
        const uint8_t c = uint8_t(type >> (8 * i));
        if (c >= 'a' && c <= 'z')
            type = (type & ~(FourCharCode(0xFF) << (8 * i))) | (FourCharCode(c - 'a' + 'A') << (8 * i));
    }
    return type == FourCharLo(".CSV");
}

// mOwnAmounts is not constructed yet when it is passed here. That is allowed because the other
// constructor only binds a reference to it and reads nothing through it.
TelRecordReader::TelRecordReader(CPCSVStream& input) : TelRecordReader(input, mOwnAmounts) {}

TelRecordReader::TelRecordReader(CPCSVStream& input, StatementAmountReader& amounts)
    : mInput(input), mAmounts(amounts)
{
    mInput.SetSeparator(';');
}

bool TelRecordReader::ReadHeader(TelRecordHeader& header)
{
    mInput.Seek(0, kSeekFromStart);
    mOperations.clear();
    mNext = 0;
    bool taken = false;
    int32_t secondLine = -1;
    std::vector<Str255> fields;
    int32_t lineStart = mInput.GetPos();
    // lineStart moves on in the loop's step, so it is right even after a continue and names the
    // line being handled in any value error.
    for (bool first = true; ReadStatementLine(mInput, fields); first = false, lineStart = mInput.GetPos()) {
        // The end marker ends the statement with or without its empty fields; any other line of
        // one field (an empty one among them) is no line of the statement.
        if (IsEndMarker(fields))
            break;
        if (fields.size() == 1)
            return false;
        if (fields.size() > kFieldCount)
            ThrowStatementImportError();
        if (fields.size() < kFieldCount)
            return false;
        // The title line has to have twenty fields too, but its texts are not checked here. The
        // position after it is kept for the final seek.
        if (first) {
            secondLine = mInput.GetPos();
            continue;
        }
        const int16_t code = RecordCode(fields.front());
        if (code == kCodeOperation) {
            // Date and amount stay as texts, so an unreadable one does not stop the header;
            // ReadLine raises it with the line start kept here.
            mOperations.push_back({std::string(Field(fields, kFieldCurrency).View()),
                                   std::string(Field(fields, kFieldDate).View()),
                                   std::string(TrimStatementBlanks(Field(fields, kFieldLabel).View())),
                                   std::string(TrimStatementBlanks(Field(fields, kFieldNumber).View())),
                                   std::string(Field(fields, kFieldAmount).View()), lineStart});
        } else if (code == kCodeContinuation && !mOperations.empty()) {
            std::string& label = mOperations.back().label;
            // Stops a full label from growing further. The last piece added may still pass the
            // limit, and ReadLine cuts the result.
            if (label.size() < kPStringMax) {
                if (!label.empty())
                    label += ", ";
                label += Field(fields, kFieldLabel).View();
            }
        } else if (code == kCodeBalance) {
            const int32_t date = ReadStatementDate(Field(fields, kFieldDate).View(), lineStart);
            const double balance = mAmounts.Read(Field(fields, kFieldAmount).View(), lineStart);
            // The first balance is taken whatever its date, and later ones only when strictly
            // newer, so of two balances with the same date the first stays.
            if (!taken || CompareDates(date, header.balanceDate) > 0) {
                SetStatementText(header.accountId, Field(fields, kFieldAccount).View(), kPStringMax);
                header.balanceDate = date;
                header.balance = balance;
                header.currency = StatementCurrencyCode(Field(fields, kFieldCurrency).View());
                taken = true;
            }
        }
    }
    if (secondLine >= 0)
        mInput.Seek(secondLine, kSeekFromStart);
    // Without a balance the file is refused, and the operations are dropped so that ReadLine has
    // none to give.
    if (!taken)
        mOperations.clear();
    return taken;
}

bool TelRecordReader::ReadLine(TelRecordLine& line)
{
    line = TelRecordLine();
    if (mNext >= mOperations.size())
        return false;
    // The index moves before the values are read, so after an error the next call goes on with the
    // following operation.
    const Operation& operation = mOperations[mNext++];
    SetStatementText(line.label, operation.label, kPStringMax);
    SetStatementText(line.number, operation.number, kNumberMax);
    line.currency = StatementCurrencyCode(operation.currency);
    line.date = ReadStatementDate(operation.date, operation.lineStart);
    line.amount = mAmounts.Read(operation.amount, operation.lineStart);
    return true;
}

bool IsTelRecordFile(const CPFileSpec& spec, CPCSVStream& input)
{
    bool found = false;
    try {
        input.SetSeparator(';');
        if (!IsStatementCsvType(spec))
            return false;
        input.Seek(0, kSeekFromStart);
        if (!StatementAtEnd(input)) {
            Str255 field;
            bool endOfLine = false;
            ReadStatementField(input, field, endOfLine);
            // The title must be followed by another field on its line, and unlike the end marker
            // it is compared with its exact case.
            found = !endOfLine && field.View() == kTitles;
        }
        // Inside the try, so that a failure to go back to the start also answers false instead of
        // raising.
        input.Seek(0, kSeekFromStart);
    } catch (...) {
        return false;
    }
    return found;
}
