/*
 * Reads bank and card statements in OFX form by searching forward for tags, each search bounded by
 * a stop tag. The constructor converts the input and splits it into a private copy, and the later
 * reading and seeking happen in that copy. The steps follow the nesting of the file: ReadHeader,
 * NextMessageSet, ReadAccount, ReadTransaction until it returns false, ReadLedgerBalance, then
 * EndStatement before the next ReadAccount. They share the stream position, and the version and
 * kind noted by earlier steps choose the tags that later ones look for. A transaction's amount or
 * date that does not read raises an error naming the line of the file.
 */
#include "modules/statements/formats/OFXReader.h"

#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/ForeignText.h"
#include "foundation/NumberDateTexts.h"
#include "modules/statements/formats/StatementFieldFunctions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace {

char FoldAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

// The tag a field holds, from its '<' through the next '>'; empty when it holds none. In the
// reader's copy every tag starts a field of its own, so a field holds at most one.
std::string_view FieldTag(std::string_view field)
{
    const size_t open = field.find('<');
    const size_t close = open == std::string_view::npos ? open : field.find('>', open);
    return close == std::string_view::npos ? std::string_view() : field.substr(open, close - open + 1);
}

bool HoldsTag(std::string_view field, std::string_view tag)
{
    // An empty tag matches nothing, so a caller may pass "" as the stop tag to search up to the
    // end. Without this test a field holding no tag would equal it and end the search.
    return !tag.empty() && EqualNoCase(FieldTag(field), tag);
}

std::string_view FieldView(const uint8_t* field)
{
    return PStringView(field);
}

// One character of a numeric reference: itself below 0x80, else its Windows-1252 form ('?' when
// the set lacks it).
void AppendCodePoint(std::string& out, uint32_t code)
{
    if (code == 0 || code > 0x10FFFF) {
        out += '?';
        return;
    }
    if (code < 0x80) {
        out += char(code);
        return;
    }
    // The conversion takes UTF-8, so the code is encoded by hand first. For 233 the lead byte is
    // 0xC0 | 3 = 0xC3, and the last byte, formed alike for the three lengths, is 0x80 | 41 = 0xA9.
    std::string utf8;
    if (code < 0x800) {
        utf8 += char(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        utf8 += char(0xE0 | (code >> 12));
        utf8 += char(0x80 | ((code >> 6) & 0x3F));
    } else {
        utf8 += char(0xF0 | (code >> 18));
        utf8 += char(0x80 | ((code >> 12) & 0x3F));
        utf8 += char(0x80 | ((code >> 6) & 0x3F));
    }
    utf8 += char(0x80 | (code & 0x3F));
    const Str255 converted = Str255::FromUtf8(utf8);
    // Only the first byte is kept, so one reference adds exactly one character to the text.
    out += converted.GetLength() > 0 ? converted.View().substr(0, 1) : "?";
}

// &amp; &lt; &gt; &quot; &apos; and numeric references; anything else stays as written.
std::string DecodeEntities(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, char>, 5> kNamed{
        {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        // The semicolon must stand within 10 characters of the ampersand, so that a plain "&" in a
        // name is not paired with a semicolon far behind it. The longest valid code, "&#x10FFFF;",
        // has its semicolon at 9 and fits.
        if (end == std::string_view::npos || end - i > 10) {
            out += text[i++];
            continue;
        }
        const std::string_view name = text.substr(i + 1, end - i - 1);
        bool decoded = false;
        for (const auto& [entity, character] : kNamed) {
            if (EqualNoCase(name, entity)) {
                out += character;
                decoded = true;
            }
        }
        if (!decoded && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t code = 0;
            const auto [last, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The digits must be consumed to the last one: "&#12a;" stays as written, and so does
            // a number too large for 32 bits.
            if (error == std::errc() && last == digits.data() + digits.size() && !digits.empty()) {
                AppendCodePoint(out, code);
                decoded = true;
            }
        }
        if (!decoded) {
            // Only the ampersand is copied and the scan resumes right after it, so a reference
            // that follows is still decoded: "&x&lt;" gives "&x<".
            out += text[i++];
            continue;
        }
        i = end + 1;
    }
    return out;
}

// The tags of one kind of statement; the message set's closing tag by version.
struct StatementTags {
    std::string_view transactionResponse;
    std::string_view transactionResponseEnd;
    std::string_view statement;
    std::string_view statementEnd;
    std::string_view accountFrom;
    std::string_view accountFromEnd;
    // Indexed by version - 1.
    std::string_view messageSetEnd[2];
};

constexpr StatementTags kBankTags{"<STMTTRNRS>",
                                  "</STMTTRNRS>",
                                  "<STMTRS>",
                                  "</STMTRS>",
                                  "<BANKACCTFROM>",
                                  "</BANKACCTFROM>",
                                  {"</BANKMSGSRSV1>", "</BANKMSGSRSV2>"}};
constexpr StatementTags kCardTags{"<CCSTMTTRNRS>",
                                  "</CCSTMTTRNRS>",
                                  "<CCSTMTRS>",
                                  "</CCSTMTRS>",
                                  "<CCACCTFROM>",
                                  "</CCACCTFROM>",
                                  {"</CREDITCARDMSGSRSV1>", "</CREDITCARDMSGSRSV2>"}};

const StatementTags* TagsOf(uint8_t kind, int16_t version)
{
    // Refusing other versions here also keeps the index into messageSetEnd within its two entries,
    // so callers test for null before they use mVersion - 1.
    if (version != 1 && version != 2)
        return nullptr;
    return kind == kOFXKindBank ? &kBankTags : kind == kOFXKindCard ? &kCardTags : nullptr;
}

struct MessageSetTag {
    std::string_view tag;
    int16_t version;
    uint8_t kind;
};

constexpr std::array<MessageSetTag, 4> kMessageSets{{{"<BANKMSGSRSV1>", 1, kOFXKindBank},
                                                     {"<BANKMSGSRSV2>", 2, kOFXKindBank},
                                                     {"<CREDITCARDMSGSRSV1>", 1, kOFXKindCard},
                                                     {"<CREDITCARDMSGSRSV2>", 2, kOFXKindCard}}};

// The value of a field that holds an element: after its '>' up to the next '<', trimmed and
// decoded.
void ElementValue(std::string_view field, Str255& value)
{
    field = TrimStatementBlanks(field);
    const size_t close = field.find('>');
    std::string_view text = close == std::string_view::npos ? std::string_view() : field.substr(close + 1);
    // The cut at '<' comes before the decoding, so that a "<" written as a reference stays part of
    // the value. The second trim, after the decoding, removes blanks that were themselves written
    // as references.
    text = TrimStatementBlanks(text.substr(0, text.find('<')));
    const std::string decoded = DecodeEntities(text);
    SetStatementText(value, TrimStatementBlanks(decoded), kPStringMax);
}

void CutText(Str255& text)
{
    if (text.GetLength() > kOFXTextMax)
        SetStatementText(text, text.View(), kOFXTextMax);
}

[[noreturn]] void RefuseDate(const Str255& value, int32_t line)
{
    throw StatementValueError(StatementValueError::Kind::kDate, value.View(), -1, line);
}

} // namespace

double OFXReader::ReadAmountValue(const Str255& value, int32_t line)
{
    // An amount element with no value is refused and not read as zero, which would pass for a real
    // amount.
    if (value.GetLength() == 0)
        throw StatementValueError(StatementValueError::Kind::kAmount, value.View(), -1, line);
    try {
        return mAmounts.Read(value.View(), -1, line);
    } catch (const StatementValueError& error) {
        // A text that reads two ways: the file's amounts are looked at once, the first time, so
        // that a file without such texts is read once.
        if (error.GetKind() != StatementValueError::Kind::kAmountMark || mAmounts.WasSurveyed())
            throw;
        SurveyAmounts();
        return mAmounts.Read(value.View(), -1, line);
    }
}

void OFXReader::SurveyAmounts()
{
    // The survey can start in the middle of a transaction, so the position is kept and put back at
    // the end; the caller's field loop then goes on as if nothing had been read.
    const int32_t position = mInput->GetPos();
    mInput->Seek(0, kSeekFromStart);
    mAmounts.BeginSurvey();
    uint8_t field[kPStringMax + 1];
    while (!StatementAtEnd(*mInput)) {
        bool endOfLine = false;
        mInput->ReadField(field, endOfLine);
        const std::string_view text = FieldView(field);
        if (!HoldsTag(text, "<TRNAMT>") && !HoldsTag(text, "<BALAMT>"))
            continue;
        Str255 value;
        ElementValue(text, value);
        try {
            // The number itself is dropped: the call is made to show the amount reader the text.
            // Amounts of the whole file are shown, from the first statement on, not only those of
            // the statement being read.
            mAmounts.Read(value.View());
        } catch (const StatementValueError&) {
            // No number: the reading proper refuses it at its line.
        }
    }
    mAmounts.EndSurvey();
    mInput->Seek(position, kSeekFromStart);
}

OFXReader::OFXReader(CPTabCrStream& input, uint16_t decimals)
    : OFXReader(input, StatementAmountReader(decimals))
{
}

OFXReader::OFXReader(CPTabCrStream& input, const StatementAmountReader& amounts)
    : mInput(&input), mAmounts(amounts)
{
    mAmounts.SetUndecidedMarkDecimal();
    input.Seek(0, kSeekFromStart);
    std::string text(size_t(std::max<int32_t>(input.GetLength(), 0)), '\0');
    int32_t count = int32_t(text.size());
    input.Read(text.data(), count);
    // The buffer is cut to the count the read handed back, so a short read leaves no run of zero
    // bytes at the end of the text.
    text.resize(size_t(std::clamp<int32_t>(count, 0, int32_t(text.size()))));
    input.Seek(0, kSeekFromStart);

    text = ReadForeignText(std::move(text));

    // Every tag starts a line of its own: a value then ends where the next tag begins, whether
    // the body stands on one line, one tag a line or one element a line with its end tag.
    // Where the file's own lines end in the copy, so that a refusal names the file's line.
    std::string copy;
    copy.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The break is added only when the tag does not already begin a line, otherwise an empty
        // field would come before it. "<A>1<B>2" becomes "<A>1", CR, "<B>2". Breaks added here are
        // not noted in mLineEnds, since they are no lines of the file.
        if (c == '<' && !copy.empty() && copy.back() != char(kCharCR) && copy.back() != char(kCharLF))
            copy += char(kCharCR);
        // A tab is a blank of the value it stands in: "12,50<TAB>DB" is one amount.
        copy += c == char(kCharTab) ? ' ' : c;
        // A CR followed by LF counts once, at the LF, and a lone CR counts by itself. The offset
        // noted is the one just after the line end, measured in the copy and not in the input.
        if (c == char(kCharLF) ||
            (c == char(kCharCR) && (i + 1 == text.size() || text[i + 1] != char(kCharLF))))
            mLineEnds.push_back(int32_t(copy.size()));
    }
    mCopy = std::make_unique<CPHandleStream>(true, true);
    count = int32_t(copy.size());
    mCopy->Write(copy.data(), count);
    mCopy->Seek(0, kSeekFromStart);
    mFields = std::make_unique<CPTabCrStream>(*mCopy, false);
    // From here on mInput is the copy, no longer the caller's stream. Positions taken from it can
    // therefore be compared with mLineEnds. mFields reads through mCopy, so the two must live
    // equally long.
    mInput = mFields.get();
}

OFXReader::~OFXReader() = default;

int32_t OFXReader::LineAt(int32_t offset) const
{
    return int32_t(std::upper_bound(mLineEnds.begin(), mLineEnds.end(), offset) - mLineEnds.begin()) + 1;
}

// The field that ends the search is consumed, whether it holds the wanted tag or the stop tag, and
// so is a value standing in it. A caller that needs the value uses ReadTagValue, and one that
// wants to search the same stretch again must seek back itself.
bool OFXReader::FindTag(std::string_view openTag, std::string_view stopTag)
{
    uint8_t field[kPStringMax + 1];
    while (!StatementAtEnd(*mInput)) {
        bool endOfLine = false;
        mInput->ReadField(field, endOfLine);
        const std::string_view text = FieldView(field);
        if (HoldsTag(text, openTag))
            return true;
        if (HoldsTag(text, stopTag))
            return false;
    }
    return false;
}

// With restore, the position returns to where it was whether or not the tag was found, so elements
// of one block can be asked for in any order. When the tag is missing, value is left as it was.
bool OFXReader::ReadTagValue(std::string_view openTag, std::string_view stopTag, Str255& value, bool restore)
{
    const int32_t start = mInput->GetPos();
    uint8_t field[kPStringMax + 1];
    bool found = false;
    while (!found && !StatementAtEnd(*mInput)) {
        bool endOfLine = false;
        // Noted before each read, because after the read, or after the seek back, the position no
        // longer tells where the refused value stood.
        mFieldStart = mInput->GetPos();
        mInput->ReadField(field, endOfLine);
        const std::string_view text = FieldView(field);
        if (HoldsTag(text, openTag))
            found = true;
        else if (HoldsTag(text, stopTag))
            break;
    }
    if (found)
        ElementValue(FieldView(field), value);
    if (restore)
        mInput->Seek(start, kSeekFromStart);
    return found;
}

bool OFXReader::ReadDateValue(const Str255& value, int32_t& date) const
{
    const std::string_view text = value.View();
    // An empty value counts as read and leaves date untouched, so callers set it to 0 beforehand
    // and find 0 for "no date".
    if (text.empty())
        return true;
    // Once eight digits lead, the text is judged here alone: an impossible day is refused and not
    // tried again as another way of writing dates.
    if (text.size() >= 8 &&
        std::all_of(text.begin(), text.begin() + 8, [](char c) { return c >= '0' && c <= '9'; })) {
        // YYYYMMDD, then a time of day, fractions and a zone that do not count.
        const auto number = [&](size_t from, size_t count) {
            int value = 0;
            for (size_t i = from; i < from + count; ++i)
                value = value * 10 + (text[i] - '0');
            return value;
        };
        const int year = number(0, 4);
        const int month = number(4, 2);
        const int day = number(6, 2);
        if (year < 1950 || year > 2086 || month < 1 || month > 12 || day < 1 || day > 31)
            return false;
        const int32_t made = KeptDayDate(MakeDate(uint16_t(day), uint16_t(month), uint16_t(year)));
        // A 31 February passes the range test above. Comparing the parts of the date made with
        // those read refuses it, even if the date functions were to carry it over into March.
        if (made == kInvalidDate || GetDayOfMonth(made) != day || GetMonthOfDate(made) != month ||
            GetYearOfDate(made) != year)
            return false;
        date = made;
        return true;
    }
    return ParseStatementDate(text, date);
}

bool OFXReader::ReadTagDate(std::string_view openTag, std::string_view stopTag, int32_t& date, bool restore)
{
    Str255 value;
    if (!ReadTagValue(openTag, stopTag, value, restore))
        return false;
    // False from this method means only that the tag is absent; a value that is there but does not
    // read throws.
    if (!ReadDateValue(value, date))
        RefuseDate(value, LineAt(mFieldStart));
    return true;
}

bool OFXReader::ReadTagNumber(std::string_view openTag, std::string_view stopTag, double& number,
                              bool restore)
{
    Str255 value;
    if (!ReadTagValue(openTag, stopTag, value, restore))
        return false;
    // The line comes from the field start noted by ReadTagValue, which stays right even when the
    // position has been put back.
    number = ReadAmountValue(value, LineAt(mFieldStart));
    return true;
}

bool OFXReader::ReadNextTag(Str255& tag, Str255& rest, std::string_view stopTag)
{
    if (StatementAtEnd(*mInput))
        return false;
    uint8_t field[kPStringMax + 1];
    bool endOfLine = false;
    mInput->ReadField(field, endOfLine);
    const std::string_view text = FieldView(field);
    if (HoldsTag(text, stopTag))
        return false;
    const size_t open = text.find('<');
    const size_t close = open == std::string_view::npos ? open : text.find('>', open);
    // A field without a tag still returns true, with an empty tag and its text in rest. False is
    // kept for the stop tag and the end of the stream, so callers can loop on the result.
    if (close == std::string_view::npos) {
        SetStatementText(tag, "", 0);
        SetStatementText(rest, text, kPStringMax);
        return true;
    }
    SetStatementText(tag, text.substr(open, close - open + 1), kPStringMax);
    SetStatementText(rest, text.substr(close + 1), kPStringMax);
    return true;
}

namespace {

// The offset from UTC, in seconds, of a date-time's zone: "[+1:CET]", "[-5:EST]", "[-3.5]" after
// its digits; 0 for none, or for one that does not read.
int64_t ZoneOffsetSeconds(std::string_view text)
{
    const size_t open = text.find('[');
    if (open == std::string_view::npos)
        return 0;
    std::string_view zone = text.substr(open + 1);
    // When neither ':' nor ']' follows, the search gives npos and the minimum keeps the rest of
    // the text.
    zone = zone.substr(0, std::min(zone.find_first_of(":]"), zone.size()));
    int sign = 1;
    if (!zone.empty() && (zone[0] == '+' || zone[0] == '-')) {
        sign = zone[0] == '-' ? -1 : 1;
        zone.remove_prefix(1);
    }
    int64_t hours = 0;
    int64_t tenths = 0;
    size_t at = 0;
    for (; at < zone.size() && zone[at] >= '0' && zone[at] <= '9'; ++at)
        hours = hours * 10 + (zone[at] - '0');
    if (at == 0 || hours > 14)
        return 0;
    if (at < zone.size() && zone[at] == '.') {
        ++at;
        if (at < zone.size() && zone[at] >= '0' && zone[at] <= '9')
            tenths = zone[at++] - '0';
        while (at < zone.size() && zone[at] >= '0' && zone[at] <= '9')
            ++at;
    }
    // Something left over after the number makes the whole zone count as none, rather than half of
    // it being applied.
    if (at != zone.size())
        return 0;
    // A tenth of an hour is 360 seconds: "[-3.5]" gives -(3 * 3600 + 5 * 360) = -12600.
    return sign * (hours * 3600 + tenths * 360);
}

} // namespace

bool OFXReader::ReadHeader()
{
    mInput->Seek(0, kSeekFromStart);
    if (!FindTag("<OFX>", "</OFX>"))
        return false;
    const int32_t body = mInput->GetPos();
    // A body cut before its end is damage, not a shorter statement.
    if (!FindTag("</OFX>", ""))
        ThrowStatementCutError();
    mInput->Seek(body, kSeekFromStart);
    mServed = 0;
    mServedMoment = 0;
    // Each version is searched from the start of the body, because a failed search for version 1
    // has already run on to the closing tag.
    for (const int16_t version : {1, 2}) {
        mInput->Seek(body, kSeekFromStart);
        const std::string open = "<SIGNONMSGSRSV" + std::to_string(version) + ">";
        const std::string close = "</SIGNONMSGSRSV" + std::to_string(version) + ">";
        if (!FindTag(open, "</OFX>"))
            continue;
        mVersion = version;
        // The day the bank served the file; one that does not read is no day.
        Str255 value;
        int32_t served = 0;
        if (ReadTagValue("<DTSERVER>", close, value, true) && ReadDateValue(value, served)) {
            mServed = served;
            mServedMoment = served;
            // YYYYMMDDHHMM[SS]: the hour and minute, and the seconds when they are digits.
            const std::string_view text = value.View();
            const auto digits = [&](size_t from) {
                return text.size() >= from + 2 && text[from] >= '0' && text[from] <= '9' &&
                       text[from + 1] >= '0' && text[from + 1] <= '9';
            };
            const auto number = [&](size_t from) { return (text[from] - '0') * 10 + (text[from + 1] - '0'); };
            // The hour and minute are used only when both are digits and in range; otherwise the
            // moment stays the day alone, as set above.
            if (served != 0 && digits(8) && digits(10) && number(8) < 24 && number(10) < 60) {
                const int seconds = digits(12) && number(12) < 60 ? number(12) : 0;
                const int32_t moment =
                    SecondsToDate(DateToSeconds(served) + number(8) * 3600 + number(10) * 60 + seconds);
                // A moment in the zone its brackets name ("[+1:CET]", "[-5:EST]", "[5.5]") is
                // compared in UTC, as the moments that name none are.
                const int64_t offset = ZoneOffsetSeconds(text);
                // The offset is subtracted to reach UTC: 08:30 with "[+1:CET]" becomes 07:30. For
                // 00:30 the result falls on the day before, yet mServed keeps the day as the file
                // writes it.
                const int32_t utc = offset == 0 ? moment : SecondsToDate(DateToSeconds(moment) - offset);
                if (moment != kInvalidDate && SameDay(moment, served) && utc != kInvalidDate)
                    mServedMoment = utc;
            }
        }
        // This leaves the position just behind the sign-on block, where NextMessageSet starts
        // looking.
        return FindTag(close, "</OFX>");
    }
    return false;
}

bool OFXReader::NextMessageSet(uint8_t& kind)
{
    kind = kOFXKindNone;
    Str255 tag;
    Str255 rest;
    while (ReadNextTag(tag, rest, "</OFX>")) {
        // Blank lines and the indentation before a tag hold no tag: passed over.
        for (const MessageSetTag& set : kMessageSets) {
            if (EqualNoCase(tag.View(), set.tag)) {
                // The set's own version replaces the one found at sign-on, because the closing
                // tags and the reading of CHECKNUM depend on it.
                mVersion = set.version;
                kind = set.kind;
                return true;
            }
        }
    }
    return false;
}

bool OFXReader::ReadAccount(uint8_t kind, OFXAccountInfo& account)
{
    account = OFXAccountInfo();
    const StatementTags* tags = TagsOf(kind, mVersion);
    if (tags == nullptr)
        return false;
    // Kept for ReadLedgerBalance, which is not given the kind.
    mKind = kind;
    // Stopping at the set's closing tag keeps the search from running into the next message set.
    // False here means that the set holds no further statement, and the position is then behind
    // it, ready for NextMessageSet.
    if (!FindTag(tags->transactionResponse, tags->messageSetEnd[mVersion - 1]))
        return false;
    if (!FindTag(tags->statement, tags->transactionResponseEnd))
        return false;
    const int32_t statement = mInput->GetPos();
    // The statement's currency stands before its transactions.
    ReadTagValue("<CURDEF>", "<BANKTRANLIST>", account.currency, true);
    CutText(account.currency);
    if (FindTag(tags->accountFrom, tags->statementEnd)) {
        ReadTagValue("<ACCTID>", tags->accountFromEnd, account.accountId, true);
        CutText(account.accountId);
        if (kind == kOFXKindBank) {
            ReadTagValue("<ACCTTYPE>", tags->accountFromEnd, account.accountType, true);
            CutText(account.accountType);
        }
    } else {
        // The failed search has gone past the statement's end, so without this step its
        // transaction list would not be found.
        mInput->Seek(statement, kSeekFromStart);
    }
    if (!FindTag("<BANKTRANLIST>", tags->transactionResponseEnd))
        return false;
    // The list's window, read in the fields before its first transaction; a date that does not
    // read says no window.
    const int32_t list = mInput->GetPos();
    uint8_t field[kPStringMax + 1];
    while (!StatementAtEnd(*mInput)) {
        bool endOfLine = false;
        mInput->ReadField(field, endOfLine);
        const std::string_view text = FieldView(field);
        // The first transaction ends the look-ahead, so a date tag further down is never taken for
        // the window.
        if (HoldsTag(text, "<STMTTRN>") || HoldsTag(text, "</BANKTRANLIST>"))
            break;
        const bool start = HoldsTag(text, "<DTSTART>");
        if (!start && !HoldsTag(text, "<DTEND>"))
            continue;
        Str255 value;
        int32_t day = 0;
        ElementValue(text, value);
        if (ReadDateValue(value, day))
            (start ? account.windowStart : account.windowEnd) = day;
    }
    // Back to the start of the list: the loop above may have consumed the opening tag of the first
    // transaction, which ReadTransaction has yet to find.
    mInput->Seek(list, kSeekFromStart);
    return true;
}

bool OFXReader::ReadTransaction(OFXTransaction& transaction)
{
    transaction = OFXTransaction();
    // After the last transaction this consumes the list's closing tag, which leaves the position
    // where ReadLedgerBalance begins its search.
    if (!FindTag("<STMTTRN>", "</BANKTRANLIST>"))
        return false;
    // One pass over the transaction's fields; the first of each element counts.
    enum Element { kAmount, kDate, kName, kMemo, kCheck, kFitId, kElementCount };
    // Must stay in the order of Element: the index found in this table selects the case below.
    static constexpr std::array<std::string_view, kElementCount> kTags{"<TRNAMT>", "<DTPOSTED>", "<NAME>",
                                                                       "<MEMO>",   "<CHECKNUM>", "<FITID>"};
    bool seen[kElementCount] = {};
    uint8_t field[kPStringMax + 1];
    while (!StatementAtEnd(*mInput)) {
        bool endOfLine = false;
        const int32_t fieldStart = mInput->GetPos();
        mInput->ReadField(field, endOfLine);
        const std::string_view text = FieldView(field);
        const std::string_view tag = FieldTag(text);
        if (tag.empty())
            continue;
        int element = 0;
        // An element already seen is skipped as if unknown, so a second NAME does not overwrite
        // the first. The index then ends at kElementCount.
        while (element < kElementCount && (seen[element] || !EqualNoCase(tag, kTags[element])))
            ++element;
        // CHECKNUM is taken only from version 2 message sets; in version 1 it is passed over like
        // an unknown tag.
        if (element == kCheck && mVersion != 2)
            element = kElementCount;
        if (element < kElementCount) {
            seen[element] = true;
            Str255 value;
            ElementValue(text, value);
            switch (element) {
            case kAmount:
                transaction.amount = ReadAmountValue(value, LineAt(fieldStart));
                break;
            case kDate:
                if (!ReadDateValue(value, transaction.date))
                    RefuseDate(value, LineAt(fieldStart));
                break;
            case kName:
                SetStatementText(transaction.name, value.View(), kOFXTextMax);
                break;
            case kMemo:
                SetStatementText(transaction.memo, value.View(), kOFXTextMax);
                break;
            case kCheck:
                SetStatementText(transaction.checkNumber, value.View(), kOFXTextMax);
                break;
            default:
                SetStatementText(transaction.fitId, value.View(), kOFXTextMax);
                break;
            }
            continue;
        }
        if (EqualNoCase(tag, "</STMTTRN>"))
            return true;
        // The list ended inside the transaction. It is reported as none, although some of its
        // fields may already be filled, so the caller must not use it after false.
        if (EqualNoCase(tag, "</BANKTRANLIST>"))
            return false;
    }
    return false;
}

bool OFXReader::ReadLedgerBalance(double& balance, int32_t* asOf)
{
    const StatementTags* tags = TagsOf(mKind, mVersion);
    if (tags == nullptr)
        return false;
    // Every return of false after a failed search puts the position back here, so that
    // EndStatement can still find the statement's closing tag, which the search may have consumed.
    const int32_t start = mInput->GetPos();
    if (!FindTag("<LEDGERBAL>", tags->statementEnd)) {
        mInput->Seek(start, kSeekFromStart);
        return false;
    }
    double amount = 0.0;
    // Both values are read with restore, so BALAMT and DTASOF may stand in either order within the
    // block.
    const bool read = ReadTagNumber("<BALAMT>", "</LEDGERBAL>", amount, true);
    if (asOf != nullptr) {
        // The day of the balance only weighs it against a stored one: an unreadable one is none.
        Str255 value;
        int32_t date = 0;
        *asOf =
            ReadTagValue("<DTASOF>", "</LEDGERBAL>", value, true) && ReadDateValue(value, date) ? date : 0;
    }
    // A balance block without its closing tag inside the statement is not taken, and the caller's
    // balance keeps its value.
    if (!FindTag("</LEDGERBAL>", tags->statementEnd)) {
        mInput->Seek(start, kSeekFromStart);
        return false;
    }
    if (read)
        balance = amount;
    return read;
}

bool OFXReader::EndStatement(uint8_t kind)
{
    const StatementTags* tags = TagsOf(kind, mVersion);
    if (tags == nullptr)
        return false;
    // The inner tag is searched first, then the outer one. The position ends behind this response,
    // where the next ReadAccount can look for another statement of the same set.
    return FindTag(tags->statementEnd, tags->transactionResponseEnd) &&
           FindTag(tags->transactionResponseEnd, tags->messageSetEnd[mVersion - 1]);
}

bool IsOFXFile(CPTabCrStream& stream)
{
    // The probe builds a full reader, so the text is converted and split just as for an import.
    // The opening tag is enough: a file cut before its end is still recognised, and ReadHeader
    // then reports the damage.
    return ProbeStatement(stream, [&] {
        OFXReader reader(stream);
        return reader.FindTag("<OFX>", "</OFX>");
    });
}
