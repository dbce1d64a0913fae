#pragma once
// Reads QIF text, the line-coded export of banks and finance programs: header lines beginning
// with '!', then records of one line per field (a one-letter code and its value), each record
// ended by "^". Hands out plain records (account header, transaction, split line) and knows
// nothing of accounts. A line's value is the whole line, a tab in it read as a blank. Texts keep
// the file's bytes (Windows-1252, as stored records hold; the import converts a UTF-8 file).

#include "foundation/Str255.h"
#include "modules/statements/formats/StatementAmountReader.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class CPTabCrStream;

// Texts of the records are cut to this many characters.
constexpr uint8_t kQIFTextMax = 127;
constexpr uint8_t kQIFNumberMax = 7;

// Field layouts: where a file puts the label when it carries the kind of payment ("Carte",
// "Chèque", "Prélvmt") in one of its fields.
constexpr uint8_t kQIFLayoutStandard = 1;   // P payee, M memo, N number
constexpr uint8_t kQIFLayoutMemoKind = 2;   // M the kind (ignored), N the label (to the memo)
constexpr uint8_t kQIFLayoutNumberKind = 3; // N the kind (ignored), P the label (to the memo)

// Kinds of PeekLineKind.
constexpr uint8_t kQIFLineHeader = 1;
constexpr uint8_t kQIFLineOption = 2;
constexpr uint8_t kQIFLineRecord = 3;

// Codes of ReadHeaderLine.
constexpr uint8_t kQIFHeaderNone = 0;
constexpr uint8_t kQIFHeaderBare = 1;
constexpr uint8_t kQIFHeaderType = 2; // "!Type:…", "!Type\xA0:…" or "!Option:…"
constexpr uint8_t kQIFHeaderAccount = 3;
constexpr uint8_t kQIFHeaderOther = 4;

struct QIFAccountInfo {
    Str255 name;
    Str255 type;
    Str255 description;
    int32_t balanceDate = 0;
    bool hasBalance = false;
    double balance = 0.0;
};

struct QIFTransaction {
    int32_t date = 0;
    Str255 payee;
    Str255 memo;
    double amount = 0.0;
    Str255 number;
    Str255 address;
    Str255 category;
};

struct QIFSplit {
    Str255 memo;
    double amount = 0.0;
    Str255 category;
};

// One reading of one file. The stream is the caller's and must outlive the reader; its
// position is the reader's state between calls. A date or an amount that does not read raises
// CPException code 1 with "Date incorrecte !" or, as StatementValueError at the line, "Montant
// incorrect !". Amounts are read as every statement reader reads them (StatementAmountReader):
// `amounts` is the import's, which surveys the file itself; without one the reader owns one and,
// at the first text that reads two ways, notes the decimal mark of the file's amounts (T, U and
// $ lines from the position it was made at) to decide it.
class QIFReader {
public:
    QIFReader(CPTabCrStream& input, uint8_t layout, bool monthFirst,
              StatementAmountReader* amounts = nullptr);

    // The rules of the amounts (decimals, the account's currency) for a reader that owns its
    // amount reader, before anything is read; it still surveys the file's marks itself.
    void SetAmountRules(const StatementAmountReader& rules);

    // Only the records of the sections of the account of this name (its "!Account" block's "N")
    // are handed out: the records of every other account's sections, and those before the first
    // "!Account" block, are passed over as if the text did not hold them. Empty: every account.
    void KeepAccount(const Str255& name) { mKeptAccount = name; }
    bool KeepsOneAccount() const { return mKeptAccount.GetLength() > 0; }
    // Whether what is read now belongs to the kept account (always, with no account kept): an
    // account block's balance counts only then.
    bool InKeptAccount() const;

    // False at the end of the text; otherwise the kind of the next line, left unread. Records
    // that are no operations are passed over: an account list's further blocks (after the first
    // block of its "!Account" header, up to "!Clear:AutoSwitch") and the records of accounts not
    // kept.
    bool PeekLineKind(uint8_t& kind);
    // Consumes the whole line; `value` is what follows the keyword, not trimmed.
    uint8_t ReadHeaderLine(Str255& value);
    bool SkipOptionLine(Str255& text);
    // Past the next line, whatever it holds.
    void SkipLine();
    // Up to the block's "^" (true) or the end of the text (false).
    bool ReadAccountInfo(QIFAccountInfo& info);
    // One transaction up to its "^", or up to its first split line, left unread (`splitFollows`
    // true). False at the end of the text: the partly filled record is not to be used.
    bool ReadTransaction(QIFTransaction& transaction, bool& splitFollows, bool& openingBalance);
    // One split line group; `splitFollows` tells whether another split of the same transaction
    // comes next.
    bool ReadSplit(QIFSplit& split, bool& splitFollows);
    // False (after a beep) for a text that does not read as an amount by itself ("1.234", which
    // reads two ways, needs the file's other amounts).
    static bool ParseAmount(const Str255& text, double& amount);
    // The detection step of IsQIFFile over one transaction: the layout its M, N and P lines show
    // and whether its date reads only month first.
    bool AnalyzeTransaction(uint8_t& layout, bool& splitFollows, bool& monthFirst);
    // After ReadTransaction raised "Date incorrecte !": where the line of that date began in the
    // stream, and its text.
    int32_t GetFailedDateStart() const { return mFailedDateStart; }
    const Str255& GetFailedDateText() const { return mFailedDateText; }
    // The same after an amount raised "Montant incorrect !".
    int32_t GetFailedAmountStart() const { return mFailedAmountStart; }
    const Str255& GetFailedAmountText() const { return mFailedAmountText; }
    // Where the line of the last amount read began, and its text.
    int32_t GetAmountStart() const { return mAmountStart; }
    const Str255& GetAmountText() const { return mAmountText; }

private:
    // PeekLineKind over every account's lines.
    bool PeekAnyLineKind(uint8_t& kind);
    bool AtEnd();
    // The next line whole, a tab read as a blank (at most 255 characters); answers whether the
    // text has ended.
    bool ReadWholeLine(uint8_t* line);
    // The next non-empty line (code and value); false at the end of the text. `start` is where
    // the line began.
    bool NextLine(uint8_t& code, Str255& value, bool trim, int32_t& start);
    int32_t ReadDate(const Str255& value) const;
    // The amount of the line that began at `start`.
    double ReadAmount(const Str255& value, int32_t start);
    // The survey of the owned amount reader: the marks of the amounts from mSurveyStart on.
    void SurveyAmounts();

    CPTabCrStream& mInput;
    uint8_t mLayout;
    bool mMonthFirst;
    int32_t mFailedDateStart = -1;
    Str255 mFailedDateText;
    int32_t mFailedAmountStart = -1;
    Str255 mFailedAmountText;
    int32_t mAmountStart = -1;
    Str255 mAmountText;
    int32_t mSurveyStart;
    bool mSurveyed;
    Str255 mKeptAccount;
    Str255 mAccount; // the name of the last "!Account" block read
    bool mInAccount = false;
    // Between "!Option:AutoSwitch" and "!Clear:AutoSwitch" (or a section's "!Type:"): the list
    // of accounts, whose blocks after the first of an "!Account" header are passed over.
    bool mInAccountList = false;
    StatementAmountReader mOwnAmounts;
    StatementAmountReader* mAmounts;
};

// Whether the text is QIF (its first line begins with '!'). With `layout` given, the bank
// transactions are analysed: the layout they show and, with `monthFirst` given, 1 when one of
// their dates reads only month first (the whole text is looked at for it). The caller sets them
// to 1 and 0 beforehand; a bad date or amount ends the analysis, the answer staying true. The
// stream is left where the call found it, on every path.
bool IsQIFFile(CPTabCrStream& stream, uint8_t* layout, uint8_t* monthFirst);

// Texts compared without regard to case in Windows-1252 (accented capitals included).
bool EqualWin1252NoCase(std::string_view a, std::string_view b);

// Whether a section ("!Type:…") holds operations: "Bank", "Cash", "CCard", "Oth A", "Oth L".
bool IsQifMovementSection(std::string_view type);

// The accounts whose operations a QIF text holds: the names of the "!Account" blocks followed by
// a section of operations (IsQifMovementSection) that holds records, in the order of the text, each once. The
// stream is left where the call found it.
std::vector<Str255> ListQifAccounts(CPTabCrStream& stream);

// Which account of a QIF text to import into one account, known by any of `names` (its name, its
// bank account number): empty for a text of one account or none (the whole text); else the
// account of the text with one of those names, else the one the person chooses in a list. A text
// of several accounts of which none is chosen is refused (CPException naming the accounts), so
// that several accounts' operations never come into one.
Str255 ChooseQifAccount(CPTabCrStream& stream, std::span<const Str255> names, const Str255& into);

// The list a file of several accounts is imported through: the person chooses one of `rows` (one
// per account) under `title`; the answer is its index. None chosen refuses the file: `refusal`
// with ^1 replaced by `listed` (the accounts, cut to what the message has room for).
size_t ChooseFileAccount(const Str255& title, std::span<const Str255> rows, Str255 refusal,
                         const std::function<std::string(size_t room)>& listed);
