#pragma once
// The field conventions shared by the downloaded statement readers: texts cut to a capacity and
// trimmed of blanks, dates and amounts read or refused with the system's texts, currency codes,
// whole lines of a field layer and the end of its data.

#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class CPFormattedStream;
class CPStream;

constexpr int16_t kTextImportError = 18; // 25818 "Problème d'importation !"

// CPException code 1 with "Date incorrecte !", "Montant incorrect !" or "Problème d'importation !".
[[noreturn]] void ThrowStatementDateError();
[[noreturn]] void ThrowStatementAmountError();
[[noreturn]] void ThrowStatementImportError();

std::string_view TrimStatementBlanks(std::string_view text);
// The first `capacity` characters of `value`.
void SetStatementText(Str255& target, std::string_view value, size_t capacity);

// A day/month/year text beginning with a digit; the empty text gives 0. False for any other.
bool ParseStatementDate(std::string_view text, int32_t& date);
// The same, refusing an unreadable date (25809).
int32_t ReadStatementDate(std::string_view text);
// A number of digits, ',' or '.', blanks, '+' and '-'; the empty text gives 0. Refuses any
// other character (25811).
double ReadStatementAmount(std::string_view text);
// Its first four characters, blanks for missing ones ("EUR" gives 'EUR ').
FourCharCode StatementCurrencyCode(std::string_view text);

// A probe's answer: `read`'s, false when it raises; the stream is left at its start.
bool ProbeStatement(CPStream& stream, const std::function<bool()>& read);

// Whether nothing is left to read after the position.
bool StatementAtEnd(CPStream& stream);
// One field; `endOfLine` is also set for a last field that runs to the end of the data. Answers
// whether the data has ended.
bool ReadStatementField(CPFormattedStream& stream, Str255& field, bool& endOfLine);
// The fields of the line at the position, the stream left at the start of the next line; false
// when nothing is left to read.
bool ReadStatementLine(CPFormattedStream& stream, std::vector<Str255>& fields);
