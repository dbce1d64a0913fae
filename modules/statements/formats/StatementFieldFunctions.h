#pragma once
// The field conventions shared by the downloaded statement readers: texts cut to a capacity and
// trimmed of blanks, dates and amounts read or refused with the system's texts, currency codes,
// whole lines of a field layer and the end of its data.

#include "foundation/CPException.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CPFormattedStream;
class CPStream;

constexpr int16_t kTextImportError = 18; // 25818 "Problème d'importation !"
// The statement module's refusals.
constexpr int16_t kStatementTextList = 353;
constexpr int16_t kTextStatementCut = 84; // 35384 "Le fichier se termine avant la fin de son relevé…"

// A date or an amount of a statement file that does not read: code 1 with "Date incorrecte !" or
// "Montant incorrect !", and what the import needs to name it: the text as the file gives it and
// where it stands, as a line (from 1) or the byte offset of its line (0 and -1: not known, the
// import then takes the line the reader stopped on). An amount is no number (kAmount), reads two
// ways that the file does not decide (kAmountMark), has decimals the group would round away
// (kAmountDecimals), more digits than an amount keeps exactly (kAmountDigits), a word beside it
// that is neither a debit or credit mark nor the account's currency (kAmountWord), or its sign
// given twice (kAmountSigns: "-12,50 DB", "(12,50) CR", "12,50 DB CR").
class StatementValueError : public CPException {
public:
    enum class Kind : uint8_t {
        kDate,
        kAmount,
        kAmountMark,
        kAmountDecimals,
        kAmountDigits,
        kAmountWord,
        kAmountSigns
    };
    StatementValueError(Kind kind, std::string_view text, int32_t lineStart = -1, int32_t line = 0);

    Kind GetKind() const { return mKind; }
    std::string_view GetText() const { return mText; }
    int32_t GetLineStart() const { return mLineStart; }
    int32_t GetLine() const { return mLine; }

private:
    Kind mKind;
    std::string mText;
    int32_t mLineStart;
    int32_t mLine;
};

// What refuses a file for the value: "Montant incorrect à la ligne 7 : « -1x »…" and the like,
// by the kind of the error, with its line (from 1) and the first 40 characters of its text.
Str255 StatementValueMessage(const StatementValueError& error, int32_t line);

// StatementValueError for the date (at the line that begins at `lineStart`, when known), and
// CPException code 1 with "Problème d'importation !".
[[noreturn]] void ThrowStatementDateError(std::string_view text, int32_t lineStart = -1);
[[noreturn]] void ThrowStatementImportError();
// CPException code 1 with 35384: the data ends before the statement does.
[[noreturn]] void ThrowStatementCutError();

std::string_view TrimStatementBlanks(std::string_view text);
// The first `capacity` characters of `value`.
void SetStatementText(Str255& target, std::string_view value, size_t capacity);

// A day/month/year text beginning with a digit; the empty text gives 0. False for any other.
bool ParseStatementDate(std::string_view text, int32_t& date);
// The same, refusing an unreadable date (25809).
int32_t ReadStatementDate(std::string_view text, int32_t lineStart = -1);
// Its first four characters, blanks for missing ones ("EUR" gives 'EUR ').
FourCharCode StatementCurrencyCode(std::string_view text);

// A probe's answer: `read`'s, false when it raises, true when a date or an amount does not read
// (the readers read values after the marks of their format, so the import refuses the file
// naming its line); the stream is left at its start.
bool ProbeStatement(CPStream& stream, const std::function<bool()>& read);

// Whether nothing is left to read after the position.
bool StatementAtEnd(CPStream& stream);
// One field; `endOfLine` is also set for a last field that runs to the end of the data. Answers
// whether the data has ended.
bool ReadStatementField(CPFormattedStream& stream, Str255& field, bool& endOfLine);
// The fields of the line at the position, the stream left at the start of the next line; false
// when nothing is left to read.
bool ReadStatementLine(CPFormattedStream& stream, std::vector<Str255>& fields);
