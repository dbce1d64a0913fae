// The statement file: reading it into `lines`, compacting it, and the piece number and the date
// found in a bank label.

#include "foundation/StoredFormatReaders.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/TelLineIdentity.h"
#include "modules/statements/TelTakenRecord.h"

#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPFormattedStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/BankLineIndex.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::string_view kCodeBalance = "SOLD";
constexpr std::string_view kCodeOperation = "OPER";
constexpr std::string_view kCodeCard = "ECCB";
constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kRecordFields = 6;  // code, date, label, amount, number, memo
constexpr size_t kBalanceFields = 3; // code, date, amount

bool IsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

std::string ReadAll(CPStream& stream)
{
    stream.Seek(0, kSeekFromStart);
    std::string bytes(size_t(std::max(stream.GetLength(), 0)), '\0');
    int32_t count = int32_t(bytes.size());
    stream.Read(bytes.data(), count);
    bytes.resize(size_t(std::max(count, 0)));
    return bytes;
}

// `target` holds at most `most` characters.
void CopyCut(PStr target, ConstPStr source, uint8_t most)
{
    SetPString(target, PStringView(source).substr(0, most));
}

// An amount of at most 15 digits read at once as PStringToNumber reads it: the digits as a whole
// number over ten to the power of the digits after the first decimal mark, one division of two
// exact numbers rounding as its reading does. False where it must decide (more digits, another
// character).
bool ReadPlainAmount(ConstPStr text, double& amount)
{
    constexpr int kExactDigits = 15;
    constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const uint8_t thousands = uint8_t(GetThousandsSeparator());
    const bool grouped = UsesThousandsSeparator();
    const uint8_t decimal = uint8_t(GetDecimalSeparator());
    int64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool markSeen = false;
    bool negative = false;
    for (int i = 1; i <= text[0]; ++i) {
        const uint8_t c = text[i];
        if (IsDigit(c)) {
            if (++count > kExactDigits)
                return false;
            digits = digits * 10 + (c - '0');
            decimals += markSeen ? 1 : 0;
        } else if ((c == thousands && grouped) || c == '+') {
            continue;
        } else if (c == '.' || c == ',' || c == decimal) {
            markSeen = true;
        } else if (c == '-') {
            negative = true;
        } else {
            return false;
        }
    }
    const double value = double(digits) / kPowersOfTen[decimals];
    amount = negative && value != 0 ? -value : value;
    return true;
}

// An amount as the file holds it. A text with another character than digits, blanks, '+',
// '-' and the decimal marks reads as the digits before that character, a whole number.
double ReadTelAmount(ConstPStr text)
{
    double amount = 0.0;
    if (ReadPlainAmount(text, amount) || stored::PStringToNumber(text, amount))
        return amount;
    amount = 0.0;
    for (int i = 1; i <= text[0]; ++i) {
        if (IsDigit(text[i]))
            amount = amount * 10.0 + (text[i] - '0');
        else if (text[i] != ' ' && text[i] != '+' && text[i] != '-' && text[i] != '.' && text[i] != ',')
            break;
    }
    return amount;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int TwoDigits(ConstPStr text, int at)
{
    return IsDigit(text[at]) && IsDigit(text[at + 1]) ? (text[at] - '0') * 10 + (text[at + 1] - '0') : -1;
}

// The file's own "dd/mm/yy" (or "dd/mm/yyyy") read at once as PStringToDate reads it: a
// two-digit year as the window's (FullYearOfTwoDigits); the day within its month. Other texts go
// through it.
int32_t ReadTelDate(ConstPStr text)
{
    const int length = text[0];
    if ((length == 8 || length == 10) && text[3] == '/' && text[6] == '/') {
        const int day = TwoDigits(text, 1);
        const int month = TwoDigits(text, 4);
        const int high = TwoDigits(text, 7);
        const int low = length == 10 ? TwoDigits(text, 9) : 0;
        if (day >= 0 && month >= 0 && high >= 0 && low >= 0) {
            int year = length == 10 ? high * 100 + low : high;
            if (year < 100)
                year = FullYearOfTwoDigits(int16_t(year));
            constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            if (day < 1 || month < 1 || month > 12 || year <= 1904 ||
                day > kMonthDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0))
                return 0;
            const int32_t date = KeptDayDate(MakeDate(uint16_t(day), uint16_t(month), uint16_t(year)));
            return date != kInvalidDate ? date : 0;
        }
    }
    int32_t date = 0;
    return stored::PStringToDate(text, date) ? date : 0;
}

Str255 ToStr255(std::string_view bytes)
{
    Str255 text;
    SetPString(text.GetPtr(), bytes.substr(0, kPStringMax));
    return text;
}

bool IsBracketed(std::string_view number)
{
    return number.size() >= 2 && number.front() == '[' && number.back() == ']';
}

// One line of the text: its fields (split at TAB) and where the next line begins. A line ends
// with CR, CR LF, LF or the end of the text.
struct TextLine {
    size_t start = 0;
    size_t next = 0;
    std::vector<std::string_view> fields;
};

TextLine SplitLine(std::string_view text, size_t start)
{
    TextLine line;
    line.start = start;
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
        end = text.size();
    line.next = end;
    if (end < text.size())
        line.next = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
    const std::string_view body = text.substr(start, end - start);
    size_t fieldStart = 0;
    for (;;) {
        const size_t tab = body.find('\t', fieldStart);
        line.fields.push_back(
            body.substr(fieldStart, tab == std::string_view::npos ? tab : tab - fieldStart));
        if (tab == std::string_view::npos)
            break;
        fieldStart = tab + 1;
    }
    return line;
}

// A record code glued inside a damaged line (a write cut short, then the next line written right
// after it): where the whole record starts, else npos.
size_t FindGluedRecord(std::string_view text, size_t lineStart, size_t lineEnd)
{
    size_t found = std::string_view::npos;
    const std::string_view line = text.substr(0, lineEnd);
    for (const std::string_view code : {kCodeOperation, kCodeCard, kCodeBalance}) {
        const size_t glued = line.find(std::string(code) + "\t", lineStart + 1);
        if (glued != std::string_view::npos)
            found = std::min(found, glued);
    }
    return found;
}

std::string JoinFields(const std::vector<std::string_view>& fields)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += '\t';
        line += fields[i];
    }
    return line + std::string(kLineEnd);
}

// The fields of a text in memory, read as ReadDelimitedField reads them in tab mode: at most
// 255 characters kept, the rest dropped up to the delimiter (TAB, CR or LF, a CR LF pair taken
// whole). A field that runs into the end of the text within its first 255 characters is not
// reported as ending the text; the next read, empty, is.
struct FieldReader {
    std::string_view text;
    size_t position = 0;

    void Read(PStr field, uint8_t& delimiter, bool& endOfText)
    {
        field[0] = 0;
        delimiter = 0;
        const size_t length = text.size();
        const size_t window = std::min<size_t>(length - std::min(position, length), kPStringMax);
        endOfText = window == 0;
        if (endOfText)
            return;
        size_t end = position;
        while (end < position + window && !IsDelimiter(uint8_t(text[end])))
            ++end;
        field[0] = uint8_t(end - position);
        std::copy(text.begin() + std::ptrdiff_t(position), text.begin() + std::ptrdiff_t(end), field + 1);
        if (end < position + window) {
            delimiter = uint8_t(text[end]);
            position = end + 1;
            endOfText = position >= length;
        } else if (window == size_t(kPStringMax) && end < length) {
            // A longer field: its rest is dropped.
            while (end < length && !IsDelimiter(uint8_t(text[end])))
                ++end;
            if (end < length)
                delimiter = uint8_t(text[end++]);
            position = end;
            endOfText = position >= length;
        } else {
            position = end;
        }
        if (!endOfText && delimiter == kCharCR && text[position] == char(kCharLF)) {
            ++position;
            endOfText = position >= length;
        }
    }
    static bool IsDelimiter(uint8_t c) { return c == kCharTab || c == kCharCR || c == kCharLF; }
};

std::string TelFilePathOf(const CPFileSpec& file)
{
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(file, path);
    return std::string(PStringView(path));
}

// The whole file, opened without sharing: false when it cannot be opened or read (another
// program holds it). Nothing was written, so the file is closed without a flush.
bool ReadUnshared(const std::string& path, uint32_t access, std::string& bytes)
{
    port::FileHandle handle = port::kInvalidFileHandle;
    if (port::OpenExistingFile(path, access, port::kShareNone, handle) != port::kErrorNone)
        return false;
    int64_t size = 0;
    bool read = port::GetFileSize(handle, size) == port::kErrorNone && size < INT32_MAX;
    if (read) {
        bytes.resize(size_t(size));
        uint32_t done = 0;
        read = port::ReadFile(handle, bytes.data(), uint32_t(size), done) == port::kErrorNone &&
               done == uint32_t(size);
    }
    port::CloseFile(handle);
    return read;
}

} // namespace

void ClearTelRecord(InternetDataItem& line)
{
    line = InternetDataItem{};
}

// Reading.

void VRLCompteTel::LoadTelFile(const CPFileSpec& file)
{
    // Actions logged line indexes of the lines about to be replaced.
    GetUndoHandler().ClearLastAction();
    try {
        const std::string path = TelFilePathOf(file);
        std::string bytes;
        if (!ReadUnshared(path, port::kAccessRead, bytes)) {
            // Asked only then: a missing file is created and read, one held elsewhere is left.
            CPFileStream stream(file);
            if (stream.Exists())
                return;
            stream.Create(kTelFileCreator, file.type, false);
            if (!ReadUnshared(path, port::kAccessRead, bytes))
                return;
        }
        CPHandleStream text(true, true);
        int32_t count = int32_t(bytes.size());
        text.Write(bytes.data(), count);
        ReadTelFile(text);
    } catch (...) {
        // A file that cannot be read leaves the lines as they were.
    }
}

void VRLCompteTel::ReadTelFile(CPStream& stream)
{
    mLines.RemoveAll();
    std::vector<InternetDataItem> gathered;
    bool complete = false;
    std::string text;
    try {
        // The text is read whole, then its fields as the stream's tab field reader gives them.
        text = ReadAll(stream);
        FieldReader reader{text};
        const size_t length = text.size();
        Str255 field;
        uint8_t delimiter = 0;
        bool endOfStream = false;
        auto read = [&] { reader.Read(field.GetPtr(), delimiter, endOfStream); };
        auto innerField = [&] {
            read();
            return delimiter == kCharTab;
        };
        auto lastField = [&] {
            read();
            return delimiter == kCharCR || endOfStream;
        };
        // A damaged line (a write cut short, a line end where a field was due) is passed over and
        // the reading goes on at the next record: at the next line, or at a record code glued to
        // the half line within it.
        size_t lineStart = 0;
        const auto resync = [&] {
            size_t lineEnd = text.find_first_of("\r\n", lineStart);
            lineEnd = lineEnd == std::string::npos ? length : lineEnd;
            size_t next = std::min(lineEnd, FindGluedRecord(text, lineStart, lineEnd));
            if (next == lineEnd && next < length)
                next += text[next] == '\r' && next + 1 < length && text[next + 1] == '\n' ? 2 : 1;
            reader.position = next;
        };
        // An empty file holds no line to take: the recorded ids wait for the next reading.
        for (bool first = true;; first = false) {
            if (reader.position >= length) {
                complete = !first;
                break;
            }
            lineStart = reader.position;
            InternetDataItem line;
            line.lineId = int32_t(reader.position);
            if (!innerField()) {
                resync();
                continue;
            }
            const std::string code(field.View());
            if (code == kCodeBalance) {
                if (!innerField()) {
                    resync();
                    continue;
                }
                const int32_t date = ReadTelDate(field.GetPtr());
                if (!lastField()) {
                    resync();
                    continue;
                }
                KeepBankBalance(date, ReadTelAmount(field.GetPtr()));
                continue;
            }
            if (code != kCodeOperation && code != kCodeCard) {
                do
                    read();
                while (delimiter != kCharCR && !endOfStream);
                continue;
            }
            line.kind = code == kCodeOperation ? kTelLineOperation : kTelLineCard;
            const auto readRecord = [&] {
                if (!innerField())
                    return false;
                line.date = StoredDate(ReadTelDate(field.GetPtr()));
                if (!innerField())
                    return false;
                CopyCut(line.label, field.GetPtr(), 64);
                if (!innerField())
                    return false;
                line.amount = ReadTelAmount(field.GetPtr());
                if (!innerField())
                    return false;
                // The brackets of a card line taken in card mode are looked for on the field as
                // read, then the bare number is cut: a number of 19 or 20 characters keeps its mark.
                std::string_view number = field.View();
                if (line.kind == kTelLineCard && IsBracketed(number)) {
                    number = number.substr(1, number.size() - 2);
                    line.takenInCardMode = 1;
                    if (DateDifference(GetCurrentDateTime(), line.date.Stored()) > kTakenCardLineAge)
                        line.taken = 1;
                }
                SetPString(line.number, number.substr(0, std::min<size_t>(number.size(), 20)));
                if (!lastField())
                    return false;
                CopyCut(line.memo, field.GetPtr(), 64);
                return true;
            };
            if (!readRecord()) {
                resync();
                continue;
            }
            if (line.kind == kTelLineOperation && line.number[0] == 0 &&
                !FindChequeNumber(line.label, line.number))
                FindChequeNumber(line.memo, line.number);
            gathered.push_back(line);
        }
    } catch (...) {
        // A read failure keeps the lines read so far; the recorded lines are still taken.
        complete = true;
    }
    // By date, then in file order (the line ids grow along the file); listed at once.
    const auto before = [](const InternetDataItem& a, const InternetDataItem& b) {
        return CompareInternetDataItems(&a, &b, 0, nullptr) < 0;
    };
    if (!std::is_sorted(gathered.begin(), gathered.end(), before))
        std::sort(gathered.begin(), gathered.end(), before);
    if (!gathered.empty())
        mLines.AppendItems(uint32_t(gathered.size()), gathered.data());
    if (complete) {
        ApplyTakenLineIds();
        TakeLinesTheAccountHolds(text);
    }
}

uint32_t TelLineMark(const InternetDataItem& line)
{
    if (line.kind != kTelLineOperation)
        return 0;
    return TelLineIdentity::MarkOf(line.date.Stored(), line.amount, PStringView(line.label));
}

void VRLCompteTel::TakeLinesTheAccountHolds(std::string_view text)
{
    VRLCompte* compte = GetCompte();
    const uint32_t count = mLines.GetCount();
    if (compte == nullptr)
        return;
    // A statement with no line to take, or an account that keeps no mark, is asked nothing more.
    const auto toTake = [](const InternetDataItem& line) {
        return line.taken == 0 && line.kind == kTelLineOperation;
    };
    // Read in place until the lines taken again are written, at the end.
    const auto* lines = reinterpret_cast<const InternetDataItem*>(mLines.PeekItems());
    uint32_t first = 0;
    while (first < count && !toTake(lines[first]))
        ++first;
    if (first == count)
        return;
    const VRLBankLineIndex& index = compte->CurrentBankLineIndex();
    if (index.IsEmpty())
        return;
    // By mark an operation of the account keeps: the lines to take, those operations, the lines
    // the file or memory records taken and the operations those records name. One look in the
    // account's index per line.
    struct Held {
        std::vector<uint32_t> lines;
        std::vector<VRLBankLineHolder> operations;
        size_t recorded = 0;
        std::set<int32_t> named;
    };
    std::unordered_map<uint32_t, Held> held;
    std::vector<uint32_t> takenLines;
    for (uint32_t i = 1; i <= count; ++i) {
        const InternetDataItem& line = lines[i - 1];
        if (!toTake(line)) {
            if (line.taken != 0)
                takenLines.push_back(i);
            continue;
        }
        const uint32_t mark = TelLineMark(line);
        if (!index.Holds(mark))
            continue;
        const auto [at, made] = held.try_emplace(mark);
        if (made)
            VRLBankLineIndex::FindHolders(*compte, mark, at->second.operations);
        at->second.lines.push_back(i);
    }
    if (held.empty())
        return;
    // Each line recorded taken answers for one operation of its mark, the one its record names.
    for (const uint32_t i : takenLines)
        if (const auto found = held.find(TelLineMark(lines[i - 1])); found != held.end())
            ++found->second.recorded;
    for (size_t start = TelTakenRecord::FindIn(text, 0); start != std::string_view::npos;
         start = TelTakenRecord::FindIn(text, start + 1)) {
        size_t end = text.find_first_of("\r\n", start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::optional<TelTakenRecord> read = TelTakenRecord::Read(text.substr(start, end - start));
        if (!read)
            continue;
        if (const auto found = held.find(read->Line().Mark()); found != held.end()) {
            ++found->second.recorded;
            found->second.named.insert(read->Number());
        }
    }
    for (auto& entry : held) {
        Held& each = entry.second;
        std::vector<VRLBankLineHolder>& operations = each.operations;
        if (operations.size() <= each.recorded)
            continue;
        // The operations no record names first: they are the lines' the file no longer records.
        std::stable_partition(
            operations.begin(), operations.end(),
            [&each](const VRLBankLineHolder& operation) { return !each.named.contains(operation.number); });
        const size_t takenAgain = std::min(operations.size() - each.recorded, each.lines.size());
        for (size_t k = 0; k < takenAgain; ++k) {
            InternetDataItem line = mLines.GetItem(each.lines[k]);
            line.taken = 1;
            line.takenInto = {operations[k].number, operations[k].created, operations[k].amount};
            mLines.SetItemAt(each.lines[k], line);
        }
    }
}

void VRLCompteTel::ApplyTakenLineIds()
{
    const uint32_t count = mTakenLineIds.GetCount();
    for (uint32_t i = 1; i <= count; ++i) {
        int32_t index = 0;
        if (!FindLineIndex(int32_t(mTakenLineIds.GetItem(i)), index))
            continue;
        InternetDataItem line = mLines.GetItem(uint32_t(index));
        line.taken = 1;
        mLines.SetItemAt(uint32_t(index), line);
    }
    mTakenLineIds.RemoveAll();
}

bool VRLCompteTel::FindLineIndex(int32_t lineId, int32_t& index)
{
    InternetDataItem key;
    key.lineId = lineId;
    return mLines.FindItem(&key, 0, &SameInternetDataItem, &index);
}

// Compaction.

void VRLCompteTel::CompactStatementFile(const CPFileSpec& file)
{
    try {
        if (!CPFileStream(file).Exists())
            return;
        // Opened without sharing: a file another program holds is left as it is.
        std::string before;
        if (!ReadUnshared(TelFilePathOf(file), port::kAccessRead | port::kAccessWrite, before))
            return;
        CPHandleStream text(true, true);
        int32_t count = int32_t(before.size());
        text.Write(before.data(), count);
        std::vector<std::pair<int32_t, int32_t>> moves;
        if (!CompactStatementStream(text, &moves))
            return;
        const std::string after = ReadAll(text);
        // The new text replaces the file whole, or the old file stays.
        if (after != before && port::ReplaceFileContents(TelFilePathOf(file), after) != port::kErrorNone)
            return;
        MoveLineIds(moves);
    } catch (...) {
        // Compaction reports nothing; the file stays as it was.
    }
}

bool VRLCompteTel::CompactStatementStream(CPStream& stream, std::vector<std::pair<int32_t, int32_t>>* moves)
{
    try {
        const std::string text = ReadAll(stream);
        std::unordered_map<int32_t, InternetDataItem> memory;
        const uint32_t lineCount = mLines.GetCount();
        for (uint32_t i = lineCount; i >= 1; --i) {
            const InternetDataItem line = mLines.GetItem(i);
            memory[line.lineId] = line; // the first of equal ids wins, as a search would find
        }
        std::string result;
        std::string taken;
        std::vector<std::pair<int32_t, int32_t>> kept;
        for (size_t start = 0; start < text.size();) {
            TextLine line = SplitLine(text, start);
            start = line.next;
            std::vector<std::string_view>& fields = line.fields;
            const std::string_view code = fields[0];
            if (fields.size() == 1) {
                // A lone code stays a line of its own; an empty line goes.
                if (!code.empty())
                    result += JoinFields(fields);
                continue;
            }
            if ((code == kCodeBalance && fields.size() != kBalanceFields) ||
                ((code == kCodeOperation || code == kCodeCard) && fields.size() != kRecordFields)) {
                // A damaged line: a whole record glued after it is read from its own start; what is
                // no record is kept as it is, and reading passes over it.
                const size_t lineEnd = std::min(text.find_first_of("\r\n", line.start), text.size());
                const size_t glued = FindGluedRecord(text, line.start, lineEnd);
                if (glued != std::string_view::npos)
                    start = glued;
                else
                    result += JoinFields(fields);
                continue;
            }
            if (code == kCodeBalance)
                continue;
            if (code != kCodeOperation && code != kCodeCard) {
                result += JoinFields(fields);
                continue;
            }
            const auto twin = memory.find(int32_t(line.start));
            if (twin == memory.end()) {
                // Not read into memory (the reading stopped before it): kept as the file has it.
                result += JoinFields(fields);
                continue;
            }
            const InternetDataItem& held = twin->second;
            if (held.taken != 0) {
                // A line taken into an operation leaves its record, so that a file that gives it
                // again finds it taken only while the account holds that operation.
                if (code == kCodeOperation && held.takenInto.number != 0)
                    taken += TelTakenRecord(TelLineIdentity(held.date.Stored(), held.amount, PStringView(held.label)),
                                            held.takenInto)
                                 .Text();
                continue;
            }
            std::string number(fields[4]);
            if (code == kCodeCard && held.takenInCardMode != 0 && !IsBracketed(number))
                number = "[" + number + "]";
            else if (code == kCodeCard && held.takenInCardMode == 0 && IsBracketed(number))
                number = number.substr(1, number.size() - 2);
            fields[4] = number;
            std::string amount;
            if (ReadTelAmount(ToStr255(fields[3]).GetPtr()) != held.amount) {
                amount = TelAmountText(held.amount);
                fields[3] = amount;
            }
            kept.emplace_back(int32_t(line.start), int32_t(result.size()));
            result += JoinFields(fields);
        }
        result += taken;
        stream.SetLength(0);
        stream.Seek(0, kSeekFromStart);
        int32_t count = int32_t(result.size());
        stream.Write(result.data(), count);
        if (moves != nullptr)
            *moves = std::move(kept);
        return true;
    } catch (...) {
        return false;
    }
}

void VRLCompteTel::MoveLineIds(const std::vector<std::pair<int32_t, int32_t>>& moves)
{
    std::unordered_map<int32_t, int32_t> moved(moves.begin(), moves.end());
    // A line that left the file gets an id no offset can take, so that it never stands for
    // another line; its shown copy follows it.
    const uint32_t count = mLines.GetCount();
    for (uint32_t i = 1; i <= count; ++i) {
        const int32_t id = mLines.GetItem(i).lineId;
        if (moved.find(id) == moved.end())
            moved.emplace(id, -int32_t(i));
    }
    for (Lines* lines : {&mLines, &mShownLines}) {
        CPStackArrayLoad load(*lines);
        for (uint32_t i = 1; i <= lines->GetCount(); ++i) {
            InternetDataItem line = lines->GetItem(i);
            const auto found = moved.find(line.lineId);
            if (found == moved.end() || found->second == line.lineId)
                continue;
            line.lineId = found->second;
            lines->SetItemAt(i, line);
        }
    }
    for (uint32_t i = mTakenLineIds.GetCount(); i >= 1; --i) {
        const auto found = moved.find(int32_t(mTakenLineIds.GetItem(i)));
        if (found == moved.end() || found->second < 0)
            mTakenLineIds.RemoveItemAt(i);
        else
            mTakenLineIds.SetItemAt(i, uint32_t(found->second));
    }
    if (mCardStatementMode != 0) {
        const auto found = moved.find(mCardStatementLineId);
        mCardStatementLineId = found != moved.end() ? found->second : -1;
    }
}

// Labels.

bool VRLCompteTel::FindChequeNumber(ConstPStr label, PStr number)
{
    const int n = label[0];
    for (int i = 1; i <= n - 6; ++i) {
        if (!IsDigit(label[i]))
            continue;
        for (int j = i + 1; j <= i + 6; ++j)
            if (!IsDigit(label[j]))
                return false;
        // Of a longer run, its last seven digits.
        if (i <= n - 7 && IsDigit(label[i + 7]))
            continue;
        number[0] = 7;
        std::copy(label + i, label + i + 7, number + 1);
        return true;
    }
    return false;
}

bool VRLCompteTel::FindDateInLabel(ConstPStr label, int32_t& date)
{
    constexpr int kLongestRun = 8;
    constexpr int kShortestRun = 5;
    constexpr int kMostDigits = 6;
    auto isDateChar = [](uint8_t c) { return IsDigit(c) || c == '/' || c == '.'; };
    const int n = label[0];
    for (int i = 1; i <= n - 5; ++i) {
        if (!IsDigit(label[i]))
            continue;
        int digits = 1;
        for (int j = i + 1; j <= i + kLongestRun; ++j) {
            if (j <= n && isDateChar(label[j])) {
                digits += IsDigit(label[j]) ? 1 : 0;
                continue;
            }
            if (j - i < kShortestRun || digits > kMostDigits)
                return false;
            Str255 rest;
            SetPString(rest.GetPtr(), PStringView(label).substr(size_t(i - 1)));
            int32_t found = 0;
            if (!stored::PStringToDate(rest.GetPtr(), found))
                return false;
            date = found;
            return true;
        }
    }
    return false;
}
