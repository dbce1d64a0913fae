/*
 * Turns QIF text, in which each line is a one-byte code followed by its value, into accounts,
 * transactions and splits, and works out a text's layout and date order. A caller peeks at the
 * kind of the next line, then calls the read that fits it. The reads share one stream, and a line
 * that belongs to the next read is given back by seeking to its start. Header, option and account
 * reads also leave the state that decides which records the peek passes over, so lines must be
 * consumed through them in file order. The free functions at the end run such a reader over a
 * whole text to recognise it, list its accounts and choose one.
 */
#include "modules/statements/formats/QIFReader.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "modules/statements/formats/StatementFieldFunctions.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Some texts write "!Type", this byte, then ":". That keyword is one byte longer than "!Type:", so
// its value starts one byte later.
constexpr uint8_t kNoBreakSpace = 0xA0;

uint8_t FoldWin1252(uint8_t c)
{
    if (c >= 'A' && c <= 'Z')
        return uint8_t(c + 0x20);
    // The accented capitals lie 0x20 below their small forms: 0xC9 (É) gives 0xE9 (é). 0xD7 is the
    // multiplication sign, which has no small form, so it must stay as it is.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return uint8_t(c + 0x20);
    // These capitals lie outside the regular range. The first three have their small forms 0x10
    // higher, 0x8A giving 0x9A, and Ÿ has its own at 0xFF.
    switch (c) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return uint8_t(c + 0x10);
    case 0x9F: // Ÿ
        return 0xFF;
    default:
        return c;
    }
}

// The size test comes first because EqualWin1252NoCase refuses texts of different lengths, so a
// text shorter than the prefix can't match.
bool QifStartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualWin1252NoCase(text.substr(0, prefix.size()), prefix);
}

// Removes only the ordinary blank; a no-break space stays. The result points into the caller's
// bytes and must not outlive them.
std::string_view TrimBlanksView(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

void QifSetCut(Str255& target, std::string_view value, size_t limit)
{
    SetPString(target.GetPtr(), value.substr(0, std::min(value.size(), limit)));
}

// A blank first when the text holds something and has room, then as much as fits.
void QifAppendCut(Str255& target, std::string_view value)
{
    std::string text(PStringView(target.GetPtr()));
    if (!text.empty() && text.size() < kQIFTextMax)
        text += ' ';
    // The inner min keeps the subtraction from wrapping below zero when the target already holds
    // more than the limit. "RUE A" followed by "PARIS" gives "RUE A PARIS".
    text.append(value.substr(0, kQIFTextMax - std::min<size_t>(text.size(), kQIFTextMax)));
    QifSetCut(target, text, kQIFTextMax);
}

// Some programs write a decimal ';' ("12;50"): a lone one is read as the comma it stands for.
std::string QIFAmountText(std::string_view text)
{
    // "12;50" becomes "12,50". A text with two semicolons, or with a comma as well, goes on
    // unchanged for the amount reader to judge.
    std::string amount(text);
    if (std::count(amount.begin(), amount.end(), ';') == 1 && amount.find(',') == std::string::npos)
        amount[amount.find(';')] = ',';
    return amount;
}

// "Carte", "Chèque", "Prélvmt": the kinds of payment of layouts 2 and 3.
bool IsPaymentKind(std::string_view text)
{
    // The literals are Windows-1252 bytes, like the text they are compared with. A hex escape
    // swallows the hex digits that follow it, so a new name with a letter from a to f after an
    // accent needs its literal split in two.
    return EqualWin1252NoCase(text, "Carte") || EqualWin1252NoCase(text, "Ch\xE8que") ||
           EqualWin1252NoCase(text, "Pr\xE9lvmt");
}

void ReplaceFirstApostrophe(std::string& text)
{
    const size_t apostrophe = text.find('\'');
    if (apostrophe != std::string::npos)
        text[apostrophe] = '/';
}

} // namespace

bool EqualWin1252NoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldWin1252(uint8_t(a[i])) != FoldWin1252(uint8_t(b[i])))
            return false;
    }
    return true;
}

// The reader keeps a pointer to `amounts`, so that object must outlive it. Passing one also marks
// the survey as done, so a shared amount reader is never surveyed from here. Without one, the
// reader's own serves, and a later survey starts where the stream stood at construction.
QIFReader::QIFReader(CPTabCrStream& input, uint8_t layout, bool monthFirst, StatementAmountReader* amounts)
    : mInput(input), mLayout(layout), mMonthFirst(monthFirst), mSurveyStart(input.GetPos()),
      mSurveyed(amounts != nullptr), mAmounts(amounts != nullptr ? amounts : &mOwnAmounts)
{
}

// Does nothing when the caller supplied the amount reader. The assignment replaces the whole of
// the own reader, including what a survey left in it, and does not allow a second survey, so it
// belongs before the first amount is read.
void QIFReader::SetAmountRules(const StatementAmountReader& rules)
{
    if (mAmounts == &mOwnAmounts)
        mOwnAmounts = rules;
}

void QIFReader::SurveyAmounts()
{
    // Set before any reading, so that ReadAmount can't start a second survey even if this one
    // stops early.
    mSurveyed = true;
    const int32_t position = mInput.GetPos();
    // Starts from the beginning rather than the current line, so amounts before and after the
    // doubtful one both count. Lines are read without the account filter, so amounts of other
    // accounts count too.
    mInput.Seek(mSurveyStart, kSeekFromStart);
    mOwnAmounts.BeginSurvey();
    try {
        uint8_t code = 0;
        Str255 value;
        int32_t lineStart = 0;
        while (NextLine(code, value, true, lineStart)) {
            if (code != 'T' && code != 'U' && code != '$')
                continue;
            try {
                // The number is dropped; the call is made for what the amount reader notes between
                // BeginSurvey and EndSurvey. One unreadable text must not end the survey, hence
                // the inner try.
                mOwnAmounts.Read(QIFAmountText(value.View()));
            } catch (const CPException&) {
                // Not an amount ("TBank" in an account header): the reading proper decides.
            }
        }
    } catch (const CPException&) {
        // Damaged text: the reading proper meets it.
    }
    // Stands outside the try so that a survey cut short by damaged text is still closed before the
    // caller reads its amount again.
    mOwnAmounts.EndSurvey();
    mInput.Seek(position, kSeekFromStart);
}

bool QIFReader::AtEnd()
{
    return mInput.GetPos() >= mInput.GetLength();
}

// Joins the fields of one line into `line`, a length-prefixed buffer that must hold kPStringMax +
// 1 bytes. Returns whether the stream ended. Text beyond the buffer is dropped, but the line is
// still consumed to its end.
bool QIFReader::ReadWholeLine(uint8_t* line)
{
    bool endOfLine = false;
    bool endOfStream = mInput.ReadField(line, endOfLine);
    // A tab is a blank of the line it stands in: "T12,50<TAB>DB" is one amount.
    while (!endOfLine && !endOfStream && !AtEnd()) {
        uint8_t part[kPStringMax + 1];
        endOfStream = mInput.ReadField(part, endOfLine);
        const size_t room = kPStringMax - std::min<size_t>(line[0], kPStringMax);
        // A full buffer doesn't stop the loop: leaving now would make the rest of this line look
        // like a new one, with a code of its own.
        if (room == 0)
            continue;
        line[++line[0]] = ' ';
        // The blank just added used one byte of the room. With 5 bytes left and a part of 10, the
        // line gains the blank and 4 bytes.
        const size_t taken = std::min<size_t>(part[0], room - 1);
        std::copy_n(part + 1, taken, line + line[0] + 1);
        line[0] = uint8_t(line[0] + taken);
    }
    return endOfStream;
}

void QIFReader::SkipLine()
{
    uint8_t line[kPStringMax + 1];
    ReadWholeLine(line);
}

// Returns the next line that isn't empty, split into its code and its value. False means that the
// data ended with nothing more to give.
bool QIFReader::NextLine(uint8_t& code, Str255& value, bool trim, int32_t& start)
{
    uint8_t line[kPStringMax + 1];
    for (;;) {
        // Taken again for each line, so `start` ends on the line returned and not on an empty one
        // before it. Callers seek back to it to give a line back, and report it when a value
        // fails.
        start = mInput.GetPos();
        const bool endOfStream = ReadWholeLine(line);
        // The end of the stream counts only on an empty line: a last line without a line end is
        // still returned, and the next call answers false.
        if (line[0] == 0) {
            if (endOfStream)
                return false;
            continue;
        }
        code = line[1];
        // The line holds at least its code here, so the length can't go below zero. A lone "^"
        // gives the code '^' and an empty value.
        std::string_view rest(reinterpret_cast<const char*>(line + 2), size_t(line[0] - 1));
        if (trim)
            rest = TrimBlanksView(rest);
        SetPString(value.GetPtr(), rest);
        return true;
    }
}

// Works on a copy, so the caller can still report the text as written. "1/ 5'98" becomes "1/
// 5/98", then "1/5/98". Month-first texts have day and month swapped so that one parser serves
// both orders. Raises when the result is no date.
int32_t QIFReader::ReadDate(const Str255& value) const
{
    uint8_t text[kPStringMax + 1];
    CopyPString(text, value.GetPtr());
    for (int i = 1; i <= text[0]; ++i) {
        if (text[i] == '\'') {
            text[i] = '/';
            break;
        }
    }
    if (mMonthFirst && text[0] > 0)
        SwapDayAndMonth(text);
    // Blanks that pad a field ("1/ 5/98") belong to the separator before it.
    int kept = 0;
    for (int i = 1; i <= text[0]; ++i) {
        const uint8_t c = text[i];
        // A blank after a digit is kept, since it may itself be the separator. The copy is made in
        // place, which works because `kept` never gets ahead of `i`.
        if (c == ' ' && kept > 0 && (text[kept] < '0' || text[kept] > '9'))
            continue;
        text[++kept] = c;
    }
    text[0] = uint8_t(kept);
    int32_t date = 0;
    if (!PStringToWholeDate(text, date))
        throw CPException(kExceptionMessage, kErrorTextList, kTextDateError);
    return date;
}

// Leaves the stream on the line it reports, but consumes the records it passes over. Header and
// option lines are always reported, because reading them is what changes the state tested here.
bool QIFReader::PeekLineKind(uint8_t& kind)
{
    for (;;) {
        if (!PeekAnyLineKind(kind))
            return false;
        if (kind != kQIFLineRecord || (!mInAccountList && InKeptAccount()))
            return true;
        // A further block of an account list, or a record of another account than the kept one.
        SkipLine();
    }
}

bool QIFReader::PeekAnyLineKind(uint8_t& kind)
{
    if (AtEnd())
        return false;
    // The first bytes are enough: a line that begins with "!Option:" holds no separator before.
    const int32_t start = mInput.GetPos();
    // Eight bytes, the exact length of "!Option:". Near the end of the data fewer may arrive, so
    // the view is cut to the count read. The seek then makes this a pure look ahead.
    char head[8] = {};
    int32_t count = int32_t(sizeof head);
    mInput.Read(head, count);
    mInput.Seek(start, kSeekFromStart);
    const std::string_view text(head, size_t(std::clamp<int32_t>(count, 0, int32_t(sizeof head))));
    // Must be tested before the plain '!', which would match an option line as well. The case must
    // match here, so "!option:" is reported as a header.
    if (text == "!Option:")
        kind = kQIFLineOption;
    else if (!text.empty() && text.front() == '!')
        kind = kQIFLineHeader;
    else
        kind = kQIFLineRecord;
    return true;
}

// Consumes the whole line whatever it holds, and keeps only what stands before the first tab.
// `value` is emptied first and is filled only for a type or option line.
uint8_t QIFReader::ReadHeaderLine(Str255& value)
{
    Str255 field;
    bool endOfLine = false;
    mInput.ReadField(field, endOfLine);
    while (!endOfLine && !AtEnd()) {
        Str255 skipped;
        mInput.ReadField(skipped, endOfLine);
    }
    SetPString(value.GetPtr(), "");
    const std::string_view text = PStringView(field.GetPtr());
    if (text.empty() || text.front() != '!')
        return kQIFHeaderNone;
    if (QifStartsWithNoCase(text, "!Clear:AutoSwitch"))
        mInAccountList = false;
    if (text.size() == 1)
        return kQIFHeaderBare;
    const std::string noBreakType = std::string("!Type") + char(kNoBreakSpace) + ":";
    // The number of bytes before the value: "!Type:Bank" cut at 6 leaves "Bank". Blanks around the
    // value stay, so callers trim before comparing.
    size_t keyword = 0;
    if (QifStartsWithNoCase(text, "!Type:"))
        keyword = 6;
    else if (QifStartsWithNoCase(text, noBreakType))
        keyword = 7;
    else if (QifStartsWithNoCase(text, "!Option:"))
        keyword = 8;
    if (keyword != 0) {
        SetPString(value.GetPtr(), text.substr(keyword));
        // A type header opens a run of records, so the account list is over. An option line says
        // nothing of the kind and leaves the state alone.
        if (keyword != 8)
            mInAccountList = false;
        return kQIFHeaderType;
    }
    if (EqualWin1252NoCase(text, "!Account"))
        return kQIFHeaderAccount;
    return kQIFHeaderOther;
}

bool QIFReader::SkipOptionLine(Str255& text)
{
    SetPString(text.GetPtr(), "");
    Str255 field;
    bool endOfLine = false;
    mInput.ReadField(field, endOfLine);
    // From here until "!Clear:AutoSwitch" or a type header, PeekLineKind takes record lines for
    // further blocks of the account list and skips them.
    if (QifStartsWithNoCase(TrimBlanksView(field.View()), "!Option:AutoSwitch"))
        mInAccountList = true;
    return true;
}

// With no name to keep, every record passes. With one, records that come before the first account
// block belong to no account and are left out.
bool QIFReader::InKeptAccount() const
{
    return mKeptAccount.GetLength() == 0 ||
           (mInAccount &&
            EqualWin1252NoCase(TrimBlanksView(mAccount.View()), TrimBlanksView(mKeptAccount.View())));
}

// Reads up to '^'. False means that the data ended first; `info` and the current account then hold
// what was read until there.
bool QIFReader::ReadAccountInfo(QIFAccountInfo& info)
{
    // What follows belongs to this block's account, whatever the block still holds.
    mInAccount = true;
    mAccount = Str255();
    uint8_t code = 0;
    Str255 value;
    int32_t start = 0;
    while (NextLine(code, value, false, start)) {
        const std::string_view text = PStringView(value.GetPtr());
        switch (code) {
        case 'N':
            QifSetCut(info.name, text, kQIFTextMax);
            // Noted as soon as the name is read, so the account is known even when a later balance
            // or date of the block raises.
            mAccount = info.name;
            break;
        case 'T':
            QifSetCut(info.type, text, kQIFTextMax);
            break;
        case 'D':
            QifSetCut(info.description, text, kQIFTextMax);
            break;
        case '/':
            if (!PStringToWholeDate(value.GetPtr(), info.balanceDate))
                throw CPException(kExceptionMessage, kErrorTextList, kTextDateError);
            break;
        case '$':
            info.balance = ReadAmount(value, start);
            info.hasBalance = true;
            break;
        case '^':
            return true;
        default:
            break;
        }
    }
    return false;
}

// Fills in a transaction the caller has just created: repeated lines add to its texts.
// `splitFollows` and `openingBalance` are only ever set to true, so the caller must clear them
// first. False means that the data ended before '^'.
bool QIFReader::ReadTransaction(QIFTransaction& transaction, bool& splitFollows, bool& openingBalance)
{
    bool cleared = false;
    uint8_t code = 0;
    Str255 value;
    int32_t start = 0;
    while (NextLine(code, value, true, start)) {
        const std::string_view text = PStringView(value.GetPtr());
        switch (code) {
        case 'D':
            try {
                transaction.date = ReadDate(value);
            } catch (...) {
                // The position and the text as written are kept for whoever handles the error,
                // which is then passed on unchanged.
                mFailedDateStart = start;
                mFailedDateText = value;
                throw;
            }
            break;
        case 'T':
            transaction.amount = ReadAmount(value, start);
            break;
        case 'P':
            // The layout decides where P, M and N go. Standard: payee, memo and number.
            // kQIFLayoutMemoKind: N is the memo and M, the kind of payment, is dropped.
            // kQIFLayoutNumberKind: P is the memo, and N and M are dropped.
            QifAppendCut(mLayout == kQIFLayoutNumberKind ? transaction.memo : transaction.payee, text);
            // Needs the "CX" line before this one: a C line that comes later can't mark the
            // opening balance.
            if (cleared && (text == "Solde initial" || text == "Opening Balance"))
                openingBalance = true;
            break;
        case 'M':
            if (mLayout == kQIFLayoutStandard)
                QifAppendCut(transaction.memo, text);
            break;
        case 'N':
            if (mLayout == kQIFLayoutStandard)
                QifSetCut(transaction.number, text, kQIFNumberMax);
            else if (mLayout == kQIFLayoutMemoKind)
                QifAppendCut(transaction.memo, text);
            break;
        case 'A':
            QifAppendCut(transaction.address, text);
            break;
        case 'L':
            QifSetCut(transaction.category, text, kQIFTextMax);
            break;
        case 'C':
            cleared = text == "X";
            break;
        case '$':
        case 'E':
        case 'S':
            // Gives the first split line back so that ReadSplit sees it whole. The closing '^' is
            // then consumed by ReadSplit.
            mInput.Seek(start, kSeekFromStart);
            splitFollows = true;
            return true;
        case '^':
            return true;
        default:
            break;
        }
    }
    return false;
}

// A split has no end mark of its own: a code seen for the second time starts the next one. With
// "SFood", "$10", "SFuel", "$20", "^", the first call takes Food and 10 and gives "SFuel" back;
// the second takes Fuel and 20 and ends at '^' with `splitFollows` false.
bool QIFReader::ReadSplit(QIFSplit& split, bool& splitFollows)
{
    splitFollows = false;
    bool amountRead = false;
    bool memoRead = false;
    bool categoryRead = false;
    uint8_t code = 0;
    Str255 value;
    int32_t start = 0;
    while (NextLine(code, value, false, start)) {
        bool* seen = code == '$'   ? &amountRead
                     : code == 'E' ? &memoRead
                     : code == 'S' ? &categoryRead
                                   : nullptr;
        if (seen != nullptr && *seen) {
            mInput.Seek(start, kSeekFromStart);
            splitFollows = true;
            return true;
        }
        if (seen != nullptr)
            *seen = true;
        const std::string_view text = PStringView(value.GetPtr());
        switch (code) {
        case '$':
            split.amount = ReadAmount(value, start);
            break;
        case 'E':
            QifSetCut(split.memo, text, kQIFTextMax);
            break;
        case 'S':
            QifSetCut(split.category, text, kQIFTextMax);
            break;
        case '^':
            return true;
        default:
            break;
        }
    }
    // Data that ends without '^' still yields the split if one of its lines was read.
    return amountRead || memoRead || categoryRead;
}

double QIFReader::ReadAmount(const Str255& value, int32_t start)
{
    // Noted before the attempt, so the position and text are those of the last amount met, whether
    // or not it reads.
    mAmountStart = start;
    mAmountText = value;
    try {
        try {
            return mAmounts->Read(QIFAmountText(value.View()), start);
        } catch (const StatementValueError& error) {
            // A text that reads two ways, met before the amounts that decide: they are looked
            // at once, the first time only, so that a file without such texts is read once.
            if (error.GetKind() != StatementValueError::Kind::kAmountMark || mSurveyed)
                throw;
            SurveyAmounts();
            // This second attempt lies inside the outer try, so its failure is recorded below like
            // that of a first attempt.
            return mAmounts->Read(QIFAmountText(value.View()), start);
        }
    } catch (const StatementValueError& error) {
        mFailedAmountStart = start;
        mFailedAmountText = value;
        Beep();
        // Raised anew with the text as the file has it, not the one whose ';' was turned into ','.
        throw StatementValueError(error.GetKind(), value.View(), start);
    }
}

// Uses a fresh amount reader, so neither the rules nor the survey of another reading affects the
// answer. `amount` is untouched on failure.
bool QIFReader::ParseAmount(const Str255& text, double& amount)
{
    StatementAmountReader alone;
    try {
        amount = alone.Read(QIFAmountText(text.View()));
        return true;
    } catch (const StatementValueError&) {
        Beep();
        return false;
    }
}

// Judges one transaction by which of its N, M and P lines are present and filled. `layout` keeps
// the caller's value when no pattern fits, and when the data ends before '^' or a split.
bool QIFReader::AnalyzeTransaction(uint8_t& layout, bool& splitFollows, bool& monthFirst)
{
    // `occurred` tells an empty line from a missing one. The difference matters: one layout
    // requires an M line that is there but empty.
    struct Noted {
        bool occurred = false;
        std::string value;
    };
    Noted m, n, p;
    uint8_t code = 0;
    Str255 value;
    int32_t start = 0;
    while (NextLine(code, value, true, start)) {
        std::string text(PStringView(value.GetPtr()));
        switch (code) {
        case 'D': {
            ReplaceFirstApostrophe(text);
            uint8_t date[kPStringMax + 1];
            SetPString(date, text);
            // A date that looks right in both orders gives false, so only a date that rules out
            // day first counts as month first.
            monthFirst = LooksMonthFirst(date) && !LooksDayFirst(date);
            break;
        }
        case 'M':
            m = {true, text};
            break;
        case 'N':
            n = {true, text};
            break;
        case 'P':
            p = {true, text};
            break;
        case '$':
        case 'E':
        case 'S':
            // The split lines go back for ReadSplit. The layout can be settled already, since it
            // rests on N, M and P alone.
            mInput.Seek(start, kSeekFromStart);
            splitFollows = true;
            [[fallthrough]];
        case '^':
            // "N1234" and "MCarte" without a P line give kQIFLayoutMemoKind. "NCarte",
            // "PBoulanger" and an empty "M" give kQIFLayoutNumberKind.
            if (n.occurred && m.occurred && !n.value.empty() && !m.value.empty() && !p.occurred &&
                IsPaymentKind(m.value))
                layout = kQIFLayoutMemoKind;
            else if (n.occurred && p.occurred && m.occurred && !n.value.empty() && !p.value.empty() &&
                     m.value.empty() && IsPaymentKind(n.value))
                layout = kQIFLayoutNumberKind;
            return true;
        default:
            break;
        }
    }
    return false;
}

namespace {

// The analysis of IsQIFFile from the start of a QIF text: the layout of its bank transactions and
// whether one of their dates reads only month first. Goes on past a layout found while the
// month-first answer is still asked for; a bad date or amount ends it by raising.
void AnalyzeQifText(CPTabCrStream& stream, uint8_t& layout, uint8_t* monthFirst)
{
    QIFReader reader(stream, kQIFLayoutStandard, false);
    uint8_t found = kQIFLayoutStandard;
    bool bank = false;
    uint8_t kind = 0;
    // Without `monthFirst` the analysis stops at the first special layout. With it, both answers
    // must be found, so a text that is standard throughout is read to its end.
    const auto asked = [&] {
        return found == kQIFLayoutStandard || (monthFirst != nullptr && *monthFirst == 0);
    };
    while (asked() && reader.PeekLineKind(kind)) {
        if (kind == kQIFLineHeader) {
            const int32_t start = stream.GetPos();
            Str255 value;
            if (reader.ReadHeaderLine(value) == kQIFHeaderType)
                bank = EqualWin1252NoCase(TrimBlanksView(PStringView(value.GetPtr())), "Bank");
            // The same header is read twice, once for its type and once to see whether an account
            // block follows. That block must be consumed here, or its lines would be taken for
            // records.
            stream.Seek(start, kSeekFromStart);
            if (reader.ReadHeaderLine(value) == kQIFHeaderAccount) {
                QIFAccountInfo scratch;
                reader.ReadAccountInfo(scratch);
            }
        } else if (kind == kQIFLineOption) {
            Str255 text;
            reader.SkipOptionLine(text);
        } else if (!bank) {
            reader.SkipLine();
        } else {
            bool splitFollows = false;
            bool datesMonthFirst = false;
            // The first layout found holds; later transactions only answer for their dates.
            uint8_t transactionLayout = found;
            if (reader.AnalyzeTransaction(transactionLayout, splitFollows, datesMonthFirst)) {
                if (found == kQIFLayoutStandard)
                    found = transactionLayout;
                if (datesMonthFirst && monthFirst != nullptr)
                    *monthFirst = 1;
                // The splits are read only to bring the stream to the next transaction.
                while (splitFollows) {
                    QIFSplit scratch;
                    if (!reader.ReadSplit(scratch, splitFollows))
                        break;
                }
            }
        }
    }
    layout = found;
}

} // namespace

// The stream is left where the call found it, whatever the text holds.
bool IsQIFFile(CPTabCrStream& stream, uint8_t* layout, uint8_t* monthFirst)
{
    const int32_t callerPosition = stream.GetPos();
    // Swallows a failed seek, so that putting the stream back can't make the recognition itself
    // raise.
    const auto restore = [&stream, callerPosition] {
        try {
            stream.Seek(callerPosition, kSeekFromStart);
        } catch (...) {
        }
    };
    try {
        stream.Seek(0, kSeekFromStart);
        Str255 first;
        bool endOfLine = false;
        if (stream.GetLength() > 0)
            stream.ReadField(first, endOfLine);
        if (first.GetLength() == 0 || first[1] != '!') {
            restore();
            return false;
        }
    } catch (...) {
        restore();
        return false;
    }
    // Without `layout` the first byte alone decides, and `monthFirst` is not touched.
    if (layout == nullptr) {
        restore();
        return true;
    }
    try {
        stream.Seek(0, kSeekFromStart);
        // A local copy keeps the caller's layout intact if the analysis raises halfway.
        // `monthFirst` is written directly, so a 1 found before the error stays.
        uint8_t found = *layout;
        AnalyzeQifText(stream, found, monthFirst);
        *layout = found;
    } catch (...) {
        // A bad date or amount ends the analysis: the text is still QIF, the layout as the
        // caller set it.
    }
    restore();
    return true;
}

namespace {

constexpr int16_t kQifTextList = 429;
constexpr int16_t kTextChooseQifAccount = 60; // 42960 "… plusieurs comptes. Lequel importer dans « ^1 » ?"
constexpr int16_t kTextSeveralQifAccounts = 61; // 42961 "… plusieurs comptes (^1) … Rien n'a été importé."

// Whether the next line of the stream holds nothing; the stream stays where it is.
bool BlankLineAhead(CPTabCrStream& stream)
{
    const int32_t start = stream.GetPos();
    char first = 0;
    int32_t count = 1;
    stream.Read(&first, count);
    stream.Seek(start, kSeekFromStart);
    // At the end of the data the count is 0, which gives false. A line holding just a blank
    // doesn't count as empty.
    return count == 1 && (first == '\r' || first == '\n');
}

// The first spelling met is the one listed, and the order is that of the file.
void NoteAccount(std::vector<Str255>& accounts, const Str255& name)
{
    const std::string_view trimmed = TrimBlanksView(name.View());
    if (std::none_of(accounts.begin(), accounts.end(), [&](const Str255& listed) {
            return EqualWin1252NoCase(TrimBlanksView(listed.View()), trimmed);
        }))
        accounts.push_back(name);
}

// The names, each between guillemets, joined by commas, within `room` characters: the names that
// fit whole, then an ellipsis for the others; a first name longer than the room is cut before its
// closing guillemet, never the guillemet.
std::string QuotedNames(const std::vector<Str255>& names, size_t room)
{
    constexpr std::string_view kOpen = "\xAB\xA0", kClose = "\xA0\xBB", kComma = ", ", kMore = ", \x85";
    std::string listed;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names[i].View();
        // Room for the closing ellipsis is reserved while names remain, so it still fits if the
        // next name doesn't. With names A and B and a room of 10, "« A »" takes 5 and the reserve
        // 3; B would need 12 in all, so the result is "« A », …", 8 characters.
        const size_t more = i + 1 < names.size() ? kMore.size() : 0;
        const size_t comma = listed.empty() ? 0 : kComma.size();
        if (listed.size() + comma + kOpen.size() + name.size() + kClose.size() + more <= room) {
            listed += std::string(listed.empty() ? "" : kComma) + std::string(kOpen) + std::string(name) +
                      std::string(kClose);
            continue;
        }
        if (!listed.empty())
            return listed + std::string(kMore);
        // What surrounds a cut name: the guillemets, its own ellipsis and the mark for the others.
        // A single name in a room of 20 keeps 15 characters.
        const size_t frame = kOpen.size() + 1 + kClose.size() + more;
        const size_t kept = room > frame ? room - frame : 0;
        return std::string(kOpen) + std::string(name.substr(0, kept)) + "\x85" + std::string(kClose) +
               std::string(more > 0 ? kMore : "");
    }
    return listed;
}

} // namespace

bool IsQifMovementSection(std::string_view type)
{
    type = TrimBlanksView(type);
    for (const std::string_view section : {"Bank", "Cash", "CCard", "Oth A", "Oth L"}) {
        if (EqualWin1252NoCase(type, section))
            return true;
    }
    return false;
}

// Lists only accounts that have at least one record line in a section of movements, so an account
// that is merely declared is left out. The stream goes back to where the caller had it.
std::vector<Str255> ListQifAccounts(CPTabCrStream& stream)
{
    const int32_t callerPosition = stream.GetPos();
    std::vector<Str255> accounts;
    try {
        stream.Seek(0, kSeekFromStart);
        QIFReader reader(stream, kQIFLayoutStandard, false);
        Str255 account;
        bool inAccount = false;
        bool movements = false;
        uint8_t kind = 0;
        while (reader.PeekLineKind(kind)) {
            if (kind == kQIFLineOption) {
                Str255 text;
                reader.SkipOptionLine(text);
                continue;
            }
            if (kind == kQIFLineRecord) {
                // Must be looked at before SkipLine consumes the line. An empty line after a
                // header is no sign of a movement.
                const bool blank = BlankLineAhead(stream);
                reader.SkipLine();
                if (!blank && movements && inAccount)
                    NoteAccount(accounts, account);
                continue;
            }
            Str255 value;
            const uint8_t code = reader.ReadHeaderLine(value);
            // Only a type header changes this; an account header leaves the current section in
            // force.
            if (code == kQIFHeaderType)
                movements = IsQifMovementSection(value.View());
            if (code != kQIFHeaderAccount)
                continue;
            QIFAccountInfo info;
            try {
                reader.ReadAccountInfo(info);
            } catch (const CPException&) {
                // A balance that does not read: the name, read before it, still names the account.
            }
            account = info.name;
            inAccount = true;
        }
    } catch (const CPException&) {
        // A damaged text: the accounts met so far; the reading proper refuses it.
    }
    stream.Seek(callerPosition, kSeekFromStart);
    return accounts;
}

// Returns an empty name when there is no choice to make, which InKeptAccount takes as keeping
// every record. Otherwise the first account of the file that matches one of `names` is taken
// without asking.
Str255 ChooseQifAccount(CPTabCrStream& stream, std::span<const Str255> names, const Str255& into)
{
    const std::vector<Str255> accounts = ListQifAccounts(stream);
    if (accounts.size() < 2)
        return {};
    for (const Str255& account : accounts) {
        for (const Str255& name : names) {
            if (name.GetLength() > 0 &&
                EqualWin1252NoCase(TrimBlanksView(account.View()), TrimBlanksView(name.View())))
                return account;
        }
    }
    Str255 title = Str255::FromStringTable(kQifTextList, kTextChooseQifAccount);
    ReplacePlaceholder(title.GetPtr(), 1, into.GetPtr());
    return accounts[ChooseFileAccount(title, accounts, Str255::FromStringTable(kQifTextList, kTextSeveralQifAccounts),
                                      [&](size_t room) { return QuotedNames(accounts, room); })];
}

// Returns a valid index into `rows` or raises, so callers can use the result unchecked. `listed`
// is called only for the refusal.
size_t ChooseFileAccount(const Str255& title, std::span<const Str255> rows, Str255 refusal,
                         const std::function<std::string(size_t room)>& listed)
{
    int16_t row = -1; // none chosen beforehand: OK waits for the person's choice
    WindowPosition position{-1, -1};
    if (ChooseListRow(title, rows, row, position) && row >= 0 && size_t(row) < rows.size())
        return size_t(row);
    // The two characters of "^1" disappear when it is replaced, so they count as room: a refusal
    // of 102 characters uses up only 100.
    const size_t room = kPStringMax - std::min<size_t>(refusal.GetLength() - 2, kPStringMax);
    ReplacePlaceholder(refusal.GetPtr(), 1, Str255::FromBytes(listed(room)).GetPtr());
    throw CPException(refusal.GetPtr());
}
