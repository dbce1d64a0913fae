// The import of a bank's file or items into the downloaded-statement module: the dispatch by
// content, the writing of what a routine collected, and the balance asked of the user.

#include "foundation/AmountTexts.h"
#include "foundation/BankingUtilities.h"
#include "foundation/CPArray.h"
#include "foundation/CPCSVStream.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPNamedCommand.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/ForeignText.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationReader.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/statements/TelLineIdentity.h"
#include "modules/statements/TelTakenRecord.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/VRLStatementImport.h"
#include "modules/statements/formats/OFXReader.h"
#include "modules/statements/formats/QIFReader.h"
#include "modules/statements/formats/StatementAccountNumbers.h"
#include "modules/statements/formats/StatementFieldFunctions.h"
#include "modules/statements/formats/TelColumnReader.h"
#include "modules/statements/formats/TelCompteReader.h"
#include "modules/statements/formats/TelRecordReader.h"
#include "modules/statements/formats/TelSoldeReader.h"
#include "modules/statements/formats/TelTagReader.h"
#include "port/sys/Files.h"
#include "ui/dialogs/TypedNumberMessages.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// "Problème rencontré lors de l'importation du fichier internet !"
constexpr int16_t kImportTextList = 351;
constexpr int16_t kTextImportProblem = 13;
constexpr int16_t kTextCardOfNoMode = 10;    // 35110 "Ce fichier est le relevé de la carte n° ^1…"
constexpr int16_t kTextCardWithoutMode = 14; // 35114 "Ce fichier est un relevé de carte bancaire…"
constexpr int16_t kTextCardLinesLeftOut = 27; // 35127 "^1 écriture(s) de la carte ^2 non reprise(s)…"
constexpr int16_t kTextAmendedTaken = 28;     // 35128 "La banque a corrigé l'écriture du ^1…"
constexpr int16_t kTextLoadingCommand = 30;   // 35130 "Chargement du relevé ^1"
constexpr int16_t kTextOlderFile = 34;        // 35134 "Ce relevé du ^1 est plus ancien que celui du ^2…"
constexpr int16_t kTextWithdrawn = 35;        // 35135 "La banque ne donne plus l'écriture du ^1…"
constexpr int16_t kTextCardsTickedAgain = 37; // 35137 "^1 écriture(s) de carte déjà pointée(s)…"
constexpr int16_t kTextWithdrawnTaken = 36;   // 35136 "… Elle est déjà reprise dans le compte…"
constexpr int16_t kTextChangesHeading = 38;   // 35138 "La banque a changé ^1 écriture(s) dans son relevé du ^2 :"
constexpr int16_t kTextChangedTaken = 39;     // 35139 "La banque a changé l'écriture du ^1… elle est maintenant ^5…"
constexpr int16_t kTextTakenAgain = 43;       // 35143 "L'écriture du ^1 « ^2 » (^3) était reprise dans le compte…"
constexpr int16_t kTextTakenAgainHeading = 44; // 35144 "^1 écritures étaient reprises dans le compte…"
constexpr int16_t kTextUnorderedFile = 48;     // 35148 "Ce relevé du ^1 et celui du ^2, chargé après…"
constexpr int16_t kTextServedAhead = 49;       // 35149 "Ce relevé dit avoir été servi le ^1…"
constexpr int16_t kTextHeldInAccount = 51;     // 35151 "^1 écriture(s)… sont déjà dans le compte…"
// The statement module's own texts.
constexpr int16_t kTextNothingNew = 75;      // 35375 "Aucune nouvelle écriture dans ce relevé."
constexpr int16_t kTextOtherCurrency = 76;   // 35376 "Ce relevé est en ^1 et le compte en ^2…"
constexpr int16_t kTextUnknownFormat = 82;   // 35382 "Ce fichier n'est pas dans un format de relevé…"
constexpr int16_t kTextLeftOut = 25;         // 35325 "^1 écriture(s) du ^2 au ^3 non reprise(s)…"
constexpr int16_t kTextLeftOutNew = 44;      // 35344 "… dont ^5 nouvelle(s) selon la banque (FITID)…"
// "Veuillez entrer le solde bancaire sur internet :"
constexpr int16_t kBalanceQuestionList = 353;
constexpr int16_t kTextBalanceQuestion = 56;

constexpr FourCharCode kTelFileType = FourCharLo(".TEL");
// The lines an import added on the day of its latest line, so that the next import of the same
// day adds only what is new. Kept by the compaction, read by no other reader.
constexpr std::string_view kCodeImported = "DIMP";

std::string ReadWhole(CPStream& stream)
{
    std::string bytes(size_t(std::max<int32_t>(stream.GetLength(), 0)), '\0');
    stream.Seek(0, kSeekFromStart);
    int32_t count = int32_t(bytes.size());
    stream.Read(bytes.data(), count);
    bytes.resize(size_t(std::clamp<int32_t>(count, 0, int32_t(bytes.size()))));
    return bytes;
}

std::string DateText(int32_t date)
{
    uint8_t text[kPStringMax + 1];
    return std::string(PStringView(DateToPString(date, text)));
}

// A moment as the records keep it: its day as dates are written, then its time of day when it
// is not midnight ("15/12/26 19:40:00"); a reader of the day alone reads the day.
std::string MomentText(int32_t moment)
{
    std::string text = DateText(moment);
    if (moment == 0 || moment == TelLineDay(moment))
        return text;
    uint8_t time[kPStringMax + 1];
    return text + " " + std::string(PStringView(TimeToText(moment, time)));
}

// A moment of a record: a day, or a day and its time of day; empty for none. False when it does
// not read.
bool ReadRecordMoment(std::string_view text, int32_t& moment)
{
    moment = 0;
    if (text.empty())
        return true;
    const size_t blank = text.find(' ');
    const std::string_view dayText = text.substr(0, blank);
    uint8_t day[kPStringMax + 1];
    SetPString(day, dayText.substr(0, std::min<size_t>(dayText.size(), kPStringMax)));
    if (!stored::PStringToDate(day, moment))
        return false;
    if (blank == std::string_view::npos)
        return true;
    const std::string_view time = text.substr(blank + 1);
    const auto two = [&](size_t at, int below, int& value) {
        if (time.size() < at + 2 || time[at] < '0' || time[at] > '9' || time[at + 1] < '0' ||
            time[at + 1] > '9')
            return false;
        value = (time[at] - '0') * 10 + (time[at + 1] - '0');
        return value < below;
    };
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (time.size() != 8 || time[2] != ':' || time[5] != ':' || !two(0, 24, hour) || !two(3, 60, minute) ||
        !two(6, 60, second))
        return false;
    const int32_t at = SecondsToDate(DateToSeconds(moment) + hour * 3600 + minute * 60 + second);
    if (at == kInvalidDate)
        return false;
    moment = at;
    return true;
}

// An amount as the person reads it in a text: the group's form.
std::string ShownAmount(double amount)
{
    const auto decimals = uint16_t(GroupAmountDecimals());
    const bool grouped = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    uint8_t text[kPStringMax + 1];
    return std::string(PStringView(NumberToPString(amount, text, decimals, grouped)));
}

// A tab or a line end inside a text of a line becomes a blank: in the ".TEL" file they end fields.
void BlankFieldBreaks(uint8_t* text)
{
    for (int i = 1; i <= text[0]; ++i) {
        if (text[i] == '\t' || text[i] == '\r' || text[i] == '\n')
            text[i] = ' ';
    }
}

// A text as a field of a record: a tab or a line end of it, which would end the field, a blank.
std::string RecordField(std::string text)
{
    for (char& c : text)
        c = c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    return text;
}

// A line the bank withdrew: taken out of the lines to take, or told while already taken.
constexpr char kWithdrawnHeld = 'W';
constexpr char kWithdrawnTaken = 'T';
// How many days a bank may move a line's booking under its identifier, its amount unchanged.
constexpr int32_t kDaysABookingMoves = 4;
// How far a bank re-dates a line it still names by its identifier, when the file lists no other
// line of its day (a card payment booked days later).
constexpr int32_t kDaysALineIsRedated = 10;

// What a record of a line imported says beside its day and key: the day of the file that last
// said what the line is (0 in records of earlier versions), and whether a file of that day no
// longer listed it.
struct RecordStamp {
    int32_t asOf = 0;
    char withdrawn = 0; // kWithdrawnHeld or kWithdrawnTaken once withdrawn
};

// A record of a line imported: its day, its key (the bank identifier "F…", else its content) and,
// beside an identifier, the line's content (empty in the records of earlier versions), then its
// stamp ("A" and the file's day; "W" or "T" once withdrawn); false for any other line.
bool ReadImportRecord(std::string_view line, int32_t& day, std::string_view& key, std::string_view& content,
                      RecordStamp* stamp = nullptr)
{
    if (!line.starts_with(kCodeImported) || line.size() <= kCodeImported.size() ||
        line[kCodeImported.size()] != '\t')
        return false;
    const std::string_view rest = line.substr(kCodeImported.size() + 1);
    const size_t tab = rest.find('\t');
    if (tab == std::string_view::npos)
        return false;
    uint8_t dateText[kPStringMax + 1];
    SetPString(dateText, rest.substr(0, std::min<size_t>(tab, kPStringMax)));
    key = rest.substr(tab + 1);
    content = {};
    RecordStamp read;
    if (key.starts_with('F')) {
        const size_t more = key.find('\t');
        if (more != std::string_view::npos) {
            content = key.substr(more + 1);
            key = key.substr(0, more);
            // A label holds no tab: what follows one is the stamp.
            const size_t stampAt = content.find('\t');
            std::string_view stampText;
            if (stampAt != std::string_view::npos) {
                stampText = content.substr(stampAt + 1);
                content = content.substr(0, stampAt);
            }
            if (!content.starts_with('L'))
                return false;
            while (!stampText.empty()) {
                const size_t end = std::min(stampText.find('\t'), stampText.size());
                const std::string_view field = stampText.substr(0, end);
                if (field.size() == 1 && (field[0] == kWithdrawnHeld || field[0] == kWithdrawnTaken)) {
                    read.withdrawn = field[0];
                } else if (field.starts_with('A')) {
                    if (!ReadRecordMoment(field.substr(1), read.asOf))
                        return false;
                } else {
                    return false;
                }
                stampText.remove_prefix(std::min(end + 1, stampText.size()));
            }
        }
    }
    if (stamp != nullptr)
        *stamp = read;
    return !key.empty() && stored::PStringToDate(dateText, day);
}

// What the statement keeps of each bank file it loaded that named its account: the account's
// number (OFX ACCTID), the day the file is of, the days its lines span (0 for a file of no line)
// and whether its balance was stored. Kept by the compaction as every record it does not know,
// read by no other reader: "DREL", number, day, first, last, "B" or nothing.
constexpr std::string_view kCodeFile = "DREL";

struct FileRecord {
    std::string account;
    int32_t day = 0;
    int32_t first = 0;
    int32_t last = 0;
    bool balance = false;

    bool operator==(const FileRecord&) const = default;
    // Whether the file listed the lines of that day: between its first line's and its last's.
    bool Lists(int32_t lineDay) const
    {
        return first != 0 && CompareDates(lineDay, first) >= 0 && CompareDates(lineDay, last) <= 0;
    }
};

// A day of a record: empty for none; false when it does not read.
bool ReadRecordDay(std::string_view text, int32_t& day)
{
    day = 0;
    if (text.empty())
        return true;
    uint8_t dayText[kPStringMax + 1];
    SetPString(dayText, text.substr(0, std::min<size_t>(text.size(), kPStringMax)));
    return stored::PStringToDate(dayText, day);
}

std::optional<FileRecord> ReadFileRecord(std::string_view line)
{
    const std::vector<std::string_view> fields = RecordFields(line);
    if (fields.size() != 6 || fields[0] != kCodeFile || fields[1].empty() || fields[2].empty())
        return std::nullopt;
    FileRecord record;
    record.account = std::string(fields[1]);
    if (!ReadRecordMoment(fields[2], record.day) || !ReadRecordDay(fields[3], record.first) ||
        !ReadRecordDay(fields[4], record.last) || (fields[3].empty() != fields[4].empty()) ||
        (fields[5] != "" && fields[5] != "B"))
        return std::nullopt;
    record.balance = fields[5] == "B";
    return record;
}

// The statement file could not be written (the disk full, an I/O error, the file held): the
// system's error number. The file is as it was before the import.
struct StatementNotStored {
    uint32_t code = 0;
};

std::string PathOf(const CPFileSpec& file)
{
    uint8_t path[kPStringMax + 1];
    return std::string(PStringView(FileSpecToPath(file, path)));
}

// The whole statement file, held without sharing while it is read: another program's hold
// refuses the import before anything is written.
std::string ReadStatement(const CPFileSpec& statementFile)
{
    try {
        CPFileStream statement(statementFile);
        statement.Open(kPermissionReadWrite);
        std::string text = ReadWhole(statement);
        statement.Close();
        return text;
    } catch (const CPException& failure) {
        throw StatementNotStored{uint32_t(failure.GetCode())};
    }
}

// Replaces the statement file whole: the new text written aside and put in place, or the file left
// as it was.
void ReplaceStatement(const CPFileSpec& statementFile, const std::string& text)
{
    if (const uint32_t error = port::ReplaceFileContents(PathOf(statementFile), text);
        error != port::kErrorNone)
        throw StatementNotStored{error};
}

// "Chargement du relevé <file>: la commande n'a pas été enregistrée : le disque du compte … est
// plein…": the one text of what was not stored, naming the statement.
void SayNotStored(const CPFileSpec& statementFile, const Str255& statementName, uint32_t code)
{
    Str255 command = Str255::FromStringTable(kImportTextList, kTextLoadingCommand);
    ReplacePlaceholder(command.GetPtr(), 1, statementName.GetPtr());
    const CPNamedCommand named(command);
    // A statement file not made yet is no file to name: the account beside which it would be
    // made, on the same disk and in the same folder, is.
    CPFileSpec refused = statementFile;
    if (!CPFileStream(statementFile).Exists())
        refused.type = FourCharLo(".CPT");
    ShowAlert(NotStoredText(refused, int32_t(code), false));
}

// Where the line that holds `from` ends (its CR or LF), npos for the text's last line. A plain
// scan: the text is long and the set of two characters small.
size_t LineEndFrom(std::string_view text, size_t from)
{
    for (size_t at = from; at < text.size(); ++at)
        if (text[at] == '\r' || text[at] == '\n')
            return at;
    return std::string_view::npos;
}

// Calls `visit` with each line of the text, its line end included.
template <typename Visit> void ForEachLine(std::string_view text, Visit visit)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = LineEndFrom(text, start);
        end = end == std::string_view::npos ? text.size() : end;
        size_t next = end;
        if (next < text.size() && text[next] == '\r')
            ++next;
        if (next < text.size() && text[next] == '\n')
            ++next;
        next = std::max(next, end + 1);
        visit(text.substr(start, end - start), text.substr(start, std::min(next, text.size()) - start));
        start = next;
    }
}

// Calls `visit` with each line of the text that starts with that record code, sought by the code
// at the start of a line: the statement's other lines are not read one by one.
template <typename Visit>
void ForEachRecordOf(std::string_view text, std::string_view recordCode, Visit visit)
{
    const std::string code = std::string(recordCode) + "\t";
    for (size_t at = text.find(code); at != std::string_view::npos; at = text.find(code, at + 1)) {
        if (at != 0 && text[at - 1] != '\r' && text[at - 1] != '\n')
            continue;
        const size_t end = std::min(LineEndFrom(text, at), text.size());
        visit(text.substr(at, end - at));
    }
}

// The bank files the statement loaded, in the order they came.
std::vector<FileRecord> ReadFileRecords(std::string_view text)
{
    std::vector<FileRecord> records;
    ForEachRecordOf(text, kCodeFile, [&](std::string_view line) {
        if (std::optional<FileRecord> record = ReadFileRecord(line))
            records.push_back(std::move(*record));
    });
    return records;
}

// What the statement learned of how the bank of an account numbers its lines: "DNUM", the
// account's number (OFX ACCTID, empty for a file that names none) and "P" for a bank whose
// identifiers name a line within one file only (numbered anew in each file, each download or
// each day). Kept by the compaction as every record it does not know, read by no other reader.
constexpr std::string_view kCodeNumbering = "DNUM";
constexpr std::string_view kNumberedPerFile = "P";

bool SameRecordedAccount(std::string_view a, std::string_view b)
{
    return (TrimStatementBlanks(a).empty() && TrimStatementBlanks(b).empty()) || SameStatementAccount(a, b);
}

// Where the statement keeps what it learned of how the bank of that account numbers its lines:
// the places of its "DNUM" records (none: the bank's identifiers name lines across files).
std::vector<size_t> NumberingRecords(std::string_view text, std::string_view account)
{
    std::vector<size_t> records;
    ForEachRecordOf(text, kCodeNumbering, [&](std::string_view line) {
        const std::vector<std::string_view> fields = RecordFields(line);
        if (fields.size() == 3 && fields[2] == kNumberedPerFile && SameRecordedAccount(fields[1], account))
            records.push_back(size_t(line.data() - text.data()));
    });
    return records;
}

// How the moments two files were served compare (below, equal or above 0): a day a file gives
// without its hour is no midnight, and is ordered against no other moment of that day (none).
std::optional<int> OrderServedMoments(int32_t a, int32_t b)
{
    if (SameDay(a, b) && (a == TelLineDay(a) || b == TelLineDay(b)))
        return std::nullopt;
    return CompareDateTimes(a, b);
}

// The bank's identifier as a number when it is digits alone (blanks aside), else none.
std::optional<int64_t> IdentifierNumber(std::string_view bankId)
{
    const std::string_view digits = TrimStatementBlanks(bankId);
    if (digits.empty() || digits.size() > 12)
        return std::nullopt;
    int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

// One line the statement received: what it is (none for a record of an earlier version that kept
// only the bank's identifier and the day), the bank's identifier it last came with ("F…", empty
// for none) and where its record is in the statement's text (none for a line held from before the
// records). A line of a file claims one received line at most, and each received line answers for
// one line of the file: two coffees stay two.
struct ReceivedLine {
    int32_t day = 0;
    std::optional<TelLineIdentity> line;
    std::string bankKey;
    RecordStamp stamp;
    size_t recordAt = std::string::npos;
    size_t recordLength = 0;
    bool claimed = false;
    // The operation it was taken into and where that record is (none: held, deleted, or taken
    // by an earlier version).
    std::optional<TelTakenRecord> taken;
    size_t takenAt = std::string::npos;
    size_t takenLength = 0;
};

// What the statement received, from its import records and the lines it holds: the lines by
// identifier and by what they are; the days whose records all say what their lines are; the
// earliest day recorded with an identifier (0 for none).
struct ReceivedLines {
    std::vector<ReceivedLine> lines;
    std::multimap<std::string, size_t> byBankKey;
    std::multimap<TelLineIdentity, size_t> byLine;
    std::set<int32_t> daysKnown;
    int32_t bankIdsSince = 0;

    // The line the identifier stands for while it keeps that line's day and label, its amount
    // perhaps corrected; `dayOnly`: a record of an earlier version, which kept the day alone.
    ReceivedLine* ByBankKey(const std::string& bankKey, const TelLineIdentity& line, bool dayOnly)
    {
        const auto [first, last] = byBankKey.equal_range(bankKey);
        for (auto it = first; it != last; ++it) {
            ReceivedLine& received = lines[it->second];
            if (received.claimed || received.line.has_value() == dayOnly)
                continue;
            if (dayOnly ? received.day == line.Day() : received.line->SameEntry(line))
                return &received;
        }
        return nullptr;
    }
    // A line received of the same day, amount and label that no line of the file claimed yet:
    // `sameKey`, only one that came with that identifier; else one received without an
    // identifier first.
    ReceivedLine* ByLine(const TelLineIdentity& line, const std::string& bankKey, bool sameKey)
    {
        const auto [first, last] = byLine.equal_range(line);
        ReceivedLine* identified = nullptr;
        for (auto it = first; it != last; ++it) {
            ReceivedLine& received = lines[it->second];
            if (received.claimed)
                continue;
            if (sameKey) {
                if (received.bankKey == bankKey)
                    return &received;
                continue;
            }
            if (received.bankKey.empty())
                return &received;
            identified = identified != nullptr ? identified : &received;
        }
        return identified;
    }
    // The first line received under the identifier, that says what it is and that no line of the
    // file claimed yet, for which `fits` holds.
    template <typename Fits> ReceivedLine* ByBankKeyWhere(const std::string& bankKey, Fits fits)
    {
        const auto [first, last] = byBankKey.equal_range(bankKey);
        for (auto it = first; it != last; ++it) {
            ReceivedLine& received = lines[it->second];
            if (!received.claimed && received.line && fits(received))
                return &received;
        }
        return nullptr;
    }
    void Add(ReceivedLine received)
    {
        const size_t index = lines.size();
        if (!received.bankKey.empty())
            byBankKey.emplace(received.bankKey, index);
        if (received.line)
            byLine.emplace(*received.line, index);
        lines.push_back(std::move(received));
    }
};

ReceivedLines ReadReceivedLines(const std::string& text, const std::vector<TelLineIdentity>& held)
{
    ReceivedLines received;
    std::set<int32_t> daysRecorded;
    std::set<int32_t> daysUnknown;
    struct TakenAt {
        TelTakenRecord record;
        size_t at;
        size_t length;
    };
    std::vector<TakenAt> takens;
    size_t at = 0;
    ForEachLine(text, [&](std::string_view line, std::string_view whole) {
        const size_t recordAt = at;
        at += whole.size();
        if (TelTakenRecord::Starts(line)) {
            if (std::optional<TelTakenRecord> taken = TelTakenRecord::Read(line))
                takens.push_back({std::move(*taken), recordAt, whole.size()});
            return;
        }
        int32_t date = 0;
        std::string_view key;
        std::string_view content;
        RecordStamp stamp;
        if (!ReadImportRecord(line, date, key, content, &stamp))
            return;
        ReceivedLine record;
        record.stamp = stamp;
        record.day = TelLineDay(date);
        record.recordAt = recordAt;
        record.recordLength = whole.size();
        if (key.starts_with('F')) {
            record.bankKey = std::string(key);
            if (!content.empty())
                record.line = TelLineIdentity::FromRecord(date, content);
            if (received.bankIdsSince == 0 || CompareDates(date, received.bankIdsSince) < 0)
                received.bankIdsSince = date;
        } else {
            record.line = TelLineIdentity::FromRecord(date, key);
        }
        daysRecorded.insert(record.day);
        if (!record.line) {
            daysUnknown.insert(record.day);
            // An identifier of an earlier version's record, or an unreadable content: the
            // identifier alone still names its line.
            if (record.bankKey.empty())
                return;
        }
        // A correction an earlier version recorded beside the first record: the same line.
        if (record.line && !record.bankKey.empty()) {
            const auto [first, last] = received.byBankKey.equal_range(record.bankKey);
            for (auto it = first; it != last; ++it) {
                ReceivedLine& earlier = received.lines[it->second];
                if (earlier.line && earlier.line->SameEntry(*record.line)) {
                    const auto [same, end] = received.byLine.equal_range(*earlier.line);
                    for (auto byLine = same; byLine != end; ++byLine)
                        if (byLine->second == it->second) {
                            received.byLine.erase(byLine);
                            break;
                        }
                    earlier.line = record.line;
                    earlier.stamp = record.stamp;
                    earlier.recordAt = record.recordAt;
                    earlier.recordLength = record.recordLength;
                    received.byLine.emplace(*earlier.line, it->second);
                    return;
                }
            }
        }
        received.Add(std::move(record));
    });
    for (const int32_t day : daysRecorded)
        if (!daysUnknown.contains(day))
            received.daysKnown.insert(day);
    // A line held that no record accounts for came before the records: it was received all the
    // same.
    std::map<TelLineIdentity, int> heldCounts;
    for (const TelLineIdentity& line : held)
        ++heldCounts[line];
    for (const auto& [line, count] : heldCounts) {
        const int recorded = int(received.byLine.count(line));
        for (int i = recorded; i < count; ++i) {
            ReceivedLine before;
            before.day = line.Day();
            before.line = line;
            received.Add(std::move(before));
        }
    }
    // Each line taken into an operation is one line received of what it is: two coffees taken
    // stay two.
    for (TakenAt& taken : takens) {
        const auto [first, last] = received.byLine.equal_range(taken.record.Line());
        for (auto it = first; it != last; ++it) {
            ReceivedLine& line = received.lines[it->second];
            if (line.taken || line.recordAt == std::string::npos)
                continue;
            line.taken = std::move(taken.record);
            line.takenAt = taken.at;
            line.takenLength = taken.length;
            break;
        }
    }
    return received;
}

// Whether a line of the text is "^" alone, as every QIF record ends.
bool HoldsRecordEnd(std::string_view text)
{
    for (size_t at = text.find('^'); at != std::string_view::npos; at = text.find('^', at + 1)) {
        const bool lineStart = at == 0 || text[at - 1] == '\r' || text[at - 1] == '\n';
        const bool lineEnd = at + 1 == text.size() || text[at + 1] == '\r' || text[at + 1] == '\n';
        if (lineStart && lineEnd)
            return true;
    }
    return false;
}

void AppendField(std::string& out, std::string_view field, bool last)
{
    out += field;
    out += last ? "\r\n" : "\t";
}

// The line (from 1) of the text that holds byte `offset`: CR, LF and CR LF end a line.
int32_t LineAt(std::string_view text, size_t offset)
{
    offset = std::min(offset, text.size());
    int32_t line = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

// The line a reader stopped in: the one that holds the last byte it read, its line end aside.
int32_t LineReadLast(std::string_view text, size_t position)
{
    std::string_view read = text.substr(0, std::min(position, text.size()));
    if (read.ends_with("\r\n"))
        read.remove_suffix(2);
    else if (read.ends_with('\r') || read.ends_with('\n'))
        read.remove_suffix(1);
    return LineAt(text, read.size());
}

// The lines taken into an operation, of the days a file lists, whose money the account no longer
// holds: one look in the account's index for each; for those its working part does not hold as
// operations, their money sought in the split lines grouped from them (the operation grouped with
// others since), then in one walk of the history part.
class TakenOperationsGone : public VRLCompte::HistoryPartVisitor {
public:
    TakenOperationsGone(VRLCompte& compte, std::vector<ReceivedLine*> taken)
    {
        for (ReceivedLine* line : taken) {
            OperationRecord operation;
            int32_t position = 0;
            if (!compte.FindOperation(line->taken->Number(), operation, position) ||
                !line->taken->IsOperation(operation))
                mSought.emplace(line->taken->Number(), line);
        }
        if (!mSought.empty())
            SeekInGroupedLines(compte);
        if (!mSought.empty())
            compte.VisitHistoryPart(*this);
        SettleGroupedLines();
        for (const auto& [number, line] : mSought)
            mGone.insert(line);
    }
    bool Gone(const ReceivedLine& line) const { return mGone.contains(&line); }

    VRLCompte::HistoryVisit Operation(OperationRecord& operation) override
    {
        SettleGroupedLines();
        const int32_t number = operation.header.number; // packed: by value
        const auto [first, last] = mSought.equal_range(number);
        for (auto it = first; it != last;)
            it = it->second->taken->IsOperation(operation) ? mSought.erase(it) : std::next(it);
        return mSought.empty() ? VRLCompte::HistoryVisit::kStop : VRLCompte::HistoryVisit::kGoOn;
    }
    VRLCompte::HistoryVisit SousOperation(const OperationRecord&, SousOperationRecord& line) override
    {
        NoteGroupedLine(line);
        return VRLCompte::HistoryVisit::kGoOn;
    }

private:
    // The split operations of the working part, their lines added up by the operation each was
    // grouped from.
    void SeekInGroupedLines(VRLCompte& compte)
    {
        OperationRecord operation;
        int32_t position = 0;
        for (bool more = compte.GetFirstOperation(operation, position); more && !mSought.empty();
             more = compte.GetNextOperation(operation, position)) {
            const int16_t count = operation.splitCount; // packed: by value
            if (count <= 0)
                continue;
            const int32_t number = operation.header.number;
            SousOperationRecord line;
            int32_t linePosition = 0;
            for (bool next = compte.GetFirstSousOperation(number, line, linePosition); next;
                 next = compte.GetNextSousOperation(number, line, linePosition))
                NoteGroupedLine(line);
            SettleGroupedLines();
        }
    }
    void NoteGroupedLine(const SousOperationRecord& line)
    {
        const int16_t from = line.groupedFrom; // packed: by value
        if (from != 0)
            mGroupedSums[from] += line.amount;
    }
    // The lines of one operation grouped from another hold that operation's money when they add
    // up to it: the line taken into it is in the account.
    void SettleGroupedLines()
    {
        for (const auto& [from, sum] : mGroupedSums)
            for (auto it = mSought.begin(); it != mSought.end();)
                it = int16_t(it->first) == from && it->second->taken->HoldsAmount(sum) ? mSought.erase(it)
                                                                                       : std::next(it);
        mGroupedSums.clear();
    }

    std::multimap<int32_t, ReceivedLine*> mSought;
    std::map<int16_t, double> mGroupedSums;
    std::set<const ReceivedLine*> mGone;
};

// The operations of the account that hold lines of the file, by what each stands for: one that
// keeps the mark of a line of the file answers for that line alone, whatever its own day or label
// (the line it was taken from or pointed against); one that keeps another line's mark, or that is
// pointed, is the bank's line of its own day, amount and label, never a look-alike of another day;
// only one that stands for no line (imported or typed there) may hold a line of its amount and
// label a few days away. Made by one walk of each part of the account, when lines ask; each
// operation answers for one line.
class AccountHeldLines : public VRLCompte::HistoryPartVisitor {
public:
    struct Held {
        bool any = false;
        bool pointed = false; // by an operation the statement window would not offer to tick
    };
    // `lines`: the file's operation lines, `left[i]` set for those no pass settled.
    AccountHeldLines(VRLCompte& compte, const std::vector<std::optional<TelLineIdentity>>& lines,
                     const std::vector<bool>& left)
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i])
                continue;
            mFileMarks.insert(lines[i]->Mark());
            if (!left[i])
                continue;
            const int32_t day = lines[i]->Day();
            mFirst = mFirst == 0 ? day : std::min(mFirst, day);
            mLast = std::max(mLast, day);
        }
        if (mFirst == 0)
            return;
        mFirst -= kDaysABookingMoves * 86400;
        mLast += kDaysABookingMoves * 86400;
        std::unique_ptr<VRLOperationReader> reader = compte.ReadOperations();
        while (const OperationRecord* operation = reader->NextOperation())
            Note(*operation);
        compte.VisitHistoryPart(*this);
    }
    // Which of the lines left the account holds: first the lines of the operations' marks (a line
    // a pass settled uses its operation), then of each line the operation of its day, then, of
    // those that stand for no line, of the nearest day a booking moves by.
    std::vector<Held> Match(const std::vector<std::optional<TelLineIdentity>>& lines,
                            const std::vector<bool>& left)
    {
        std::vector<Held> held(lines.size());
        if (mByLine.empty() && mByMark.empty())
            return held;
        for (const bool settled : {true, false}) {
            for (size_t i = 0; i < lines.size(); ++i) {
                if (!lines[i] || left[i] == settled)
                    continue;
                const auto found = mByMark.find(lines[i]->Mark());
                if (found == mByMark.end())
                    continue;
                const auto free = std::find_if(found->second.begin(), found->second.end(),
                                               [](const Holder& operation) { return !operation.used; });
                if (free == found->second.end())
                    continue;
                free->used = true;
                if (!settled)
                    held[i] = {true, free->pointed};
            }
        }
        for (const int32_t farthest : {0, kDaysABookingMoves}) {
            for (size_t i = 0; i < lines.size(); ++i) {
                if (!lines[i] || !left[i] || held[i].any)
                    continue;
                const auto found = mByLine.find(TelLineIdentity(0, lines[i]->Amount(), lines[i]->Label()));
                if (found == mByLine.end())
                    continue;
                Holder* nearest = nullptr;
                int64_t nearestBy = farthest + 1;
                for (Holder& operation : found->second) {
                    const int64_t by = std::llabs(int64_t(DaysBetween(operation.day, lines[i]->Day())));
                    if (!operation.used && by < nearestBy && (by == 0 || !operation.ownDayOnly)) {
                        nearest = &operation;
                        nearestBy = by;
                    }
                }
                if (nearest == nullptr)
                    continue;
                nearest->used = true;
                held[i] = {true, nearest->pointed};
            }
        }
        return held;
    }

    VRLCompte::HistoryVisit Operation(OperationRecord& operation) override
    {
        Note(operation);
        return VRLCompte::HistoryVisit::kGoOn;
    }
    VRLCompte::HistoryVisit SousOperation(const OperationRecord&, SousOperationRecord&) override
    {
        return VRLCompte::HistoryVisit::kGoOn;
    }

private:
    struct Holder {
        int32_t day = 0;
        bool pointed = false;
        bool ownDayOnly = false; // the bank's line of its own day: marked or pointed
        bool used = false;
    };
    void Note(const OperationRecord& operation)
    {
        const uint32_t mark = operation.bankLine; // packed: by value
        const StoredDate date = operation.date;   // packed: by value
        const uint8_t state = operation.state;
        const bool pointed = state != kStateEngage && state != kStatePrevu;
        const int32_t day = TelLineDay(date.Stored());
        // The line of the file it was taken from or pointed against: that line's, and no other's.
        if (mark != 0 && mFileMarks.contains(mark)) {
            mByMark[mark].push_back({day, pointed, true, false});
            return;
        }
        if (CompareDates(day, mFirst) < 0 || CompareDates(day, mLast) > 0)
            return;
        mByLine[TelLineIdentity(0, operation.amount, PStringView(operation.label))].push_back(
            {day, pointed, mark != 0 || pointed, false});
    }

    int32_t mFirst = 0;
    int32_t mLast = 0;
    std::unordered_set<uint32_t> mFileMarks;
    std::map<uint32_t, std::vector<Holder>> mByMark;
    std::map<TelLineIdentity, std::vector<Holder>> mByLine;
};

// A date or an amount that does not read refuses the file naming its line and its text.
[[noreturn]] void RefuseValue(const StatementValueError& error, std::string_view text, int32_t position)
{
    int32_t line = error.GetLine();
    if (line <= 0)
        line = error.GetLineStart() >= 0 ? LineAt(text, size_t(error.GetLineStart()))
                                         : LineReadLast(text, size_t(std::max(position, 0)));
    throw CPException(StatementValueMessage(error, line).GetPtr());
}

} // namespace

int32_t VRLStatementImport::FileDay() const
{
    if (servedOn != 0)
        return servedOn;
    int32_t latest = 0;
    for (const VRLImportLine& line : lines)
        if (line.kind == kTelLineOperation && line.date != 0 && (latest == 0 || CompareDates(line.date, latest) > 0))
            latest = line.date;
    if (latest != 0)
        return latest;
    return balanceAsOf != 0 ? balanceAsOf : windowEnd;
}

// The local wall-clock moment a file was last written (its download, for a bank's file), 0 when
// the system does not say.
int32_t DownloadMoment(const CPFileSpec& file)
{
    port::FileTimes times;
    if (port::GetFileTimes(PathOf(file), times) != port::kErrorNone || times.modification <= 0)
        return 0;
    const std::time_t t = std::time_t(times.modification);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr)
        return 0;
    const int32_t moment = SecondsToDate(int64_t(t) + local.tm_gmtoff);
    return moment == kInvalidDate ? 0 : moment;
}

StatementAmountReader AccountAmountReader(VRLCompte& compte)
{
    StatementAmountReader amounts(static_cast<uint16_t>(GroupAmountDecimals()));
    if (CurrentGroupe == nullptr)
        return amounts;
    int32_t code = int32_t(compte.GetDeviseCode());
    if (code == 0)
        code = CurrentGroupe->GetReferenceDeviseCode();
    uint8_t codeText[kPStringMax + 1];
    uint8_t sign[kPStringMax + 1];
    VRLUserPreferences::DeviseCodeToPString(code, codeText);
    CurrentGroupe->GetDeviseSymbol(code, sign);
    amounts.SetAccountCurrency(PStringView(codeText), PStringView(sign));
    return amounts;
}

void VRLCompteTel::ImportStatementFile(const CPFileSpec& statementFile, const CPFileSpec& importFile,
                                       bool monthFirst)
{
    try {
        CPFileStream statement(statementFile);
        if (!statement.Exists())
            statement.Create(kTelFileCreator, kTelFileType, false);
        CompactStatementFile(statementFile);
        PruneImportRecords(statementFile);
        // Read again before a routine records the card lines it takes.
        LoadTelFile(statementFile);

        std::string bytes;
        {
            CPFileStream source(importFile);
            source.Open(kPermissionRead);
            bytes = ReadWhole(source);
            source.Close();
        }
        // Read as UTF-8 or Windows-1252 by what the bytes are. The OFX reader takes the bytes
        // and reads them by the same rule, so that its lines are the file's.
        const std::string text = ReadForeignText(bytes);
        CPHandleStream raw(true, true);
        CPHandleStream converted(true, true);
        int32_t count = int32_t(bytes.size());
        raw.Write(bytes.data(), count);
        count = int32_t(text.size());
        converted.Write(text.data(), count);
        CPTabCrStream rawTab(raw, false);
        CPTabCrStream tab(converted, false);
        CPCSVStream csv(converted, ';', true);

        VRLStatementImport import;
        import.recognised = true;
        import.amounts = AccountAmountReader(*GetCompte());
        import.downloaded = DownloadMoment(importFile);
        uint8_t layout = kQIFLayoutStandard;
        uint8_t qifMonthFirst = 0;
        // The formats that may group thousands with the other mark (all but OFX) are read twice: a
        // survey notes the decimal mark their amounts show, then the reading follows it.
        std::function<void(VRLStatementImport&)> read;
        try {
            if (IsTelColumnFile(importFile, csv))
                read = [&](VRLStatementImport& into) { ImportDebitCreditCsv(csv, into); };
            else if (IsTelRecordFile(importFile, csv))
                read = [&](VRLStatementImport& into) { ImportRecordCodeCsv(csv, into); };
            else if (IsQIFFile(tab, &layout, &qifMonthFirst))
                read = [&, account = QifAccountOfCompte(tab)](VRLStatementImport& into) {
                    ImportQIFStatement(tab, layout, monthFirst || qifMonthFirst != 0, account, into);
                };
            else if (IsOFXFile(rawTab)) {
                // The account the statement's earlier bank files named: a file of another is
                // refused while the account's details name none.
                BankInfo info;
                GetCompte()->GetBankInfo(info);
                if (info.accountNumber[0] == 0)
                    if (const std::vector<FileRecord> files = ReadFileRecords(ReadStatement(statementFile));
                        !files.empty())
                        import.knownAccount = files.back().account;
                ImportOFXStatement(rawTab, import);
            }
            else if (IsTelCompteFile(tab))
                read = [&](VRLStatementImport& into) { ImportAccountListFile(tab, into); };
            else if (IsTelCompteFile(csv))
                read = [&](VRLStatementImport& into) { ImportAccountListFile(csv, into); };
            else if (IsTelTagFile(tab))
                read = [&, account = TaggedAccountOfCompte(tab, import.amounts)](VRLStatementImport& into) {
                    ImportTaggedBankFile(tab, account, into);
                };
            else if (IsTelSoldeFile(tab))
                read = [&](VRLStatementImport& into) { ImportBalanceLineFile(tab, into); };
            else {
                // Read as QIF, headers missing, only when it holds records that end as QIF's do.
                import.recognised = false;
                if (HoldsRecordEnd(text))
                    read = [&, account = QifAccountOfCompte(tab)](VRLStatementImport& into) {
                        ImportQIFStatement(tab, kQIFLayoutStandard, monthFirst, account, into);
                    };
            }
            if (read) {
                VRLStatementImport survey;
                survey.amounts = import.amounts;
                survey.amounts.BeginSurvey();
                try {
                    read(survey);
                } catch (const CPException&) {
                    // The reading proper refuses the file at its first fault.
                }
                import.amounts = survey.amounts;
                import.amounts.EndSurvey();
                read(import);
            }
            if (!import.recognised && import.lines.empty() && !import.balanceFound)
                throw CPException(kExceptionMessage, kStatementTextList, kTextUnknownFormat);
        } catch (const StatementValueError& error) {
            RefuseValue(error, text, converted.GetPos());
        }
        if (!AcceptStatementCurrency(import)) {
            ReloadAfterFailure(statementFile);
            return;
        }

        const bool stored = WriteStatementItems(statementFile, import);
        VRLTelPrefs prefs;
        if (stored && import.recognised && GetTelPrefs(prefs).deleteImportFile != 0) {
            CPFileStream source(importFile);
            source.Delete();
        }
        LoadTelFile(statementFile);
        RebuildShownLines();
        SayWhatWasLeftOut(import);
        if (!import.balanceFound && import.askBalance && GetTelPrefs(prefs).askBalance != 0 && !IsCardMode())
            AskInternetBalance();
    } catch (const StatementNotStored& failure) {
        ReloadAfterFailure(statementFile);
        std::string fileName(PStringView(importFile.name));
        if (importFile.type != 0)
            fileName += TrimStatementBlanks(Str255::FromFourCharCode(importFile.type).View());
        SayNotStored(statementFile, Str255::FromBytes(fileName), failure.code);
    } catch (const CPException& failure) {
        ReportException(failure);
        ReloadAfterFailure(statementFile);
    } catch (...) {
        ShowAlertById(kImportTextList, kTextImportProblem);
        ReloadAfterFailure(statementFile);
    }
}

void VRLCompteTel::PruneImportRecords(const CPFileSpec& statementFile)
{
    // The import records of every day are kept: what the bank sends again is known whatever its
    // day. A damaged record goes; a file that cannot be replaced keeps it, and reading passes over it.
    const std::string before = ReadStatement(statementFile);
    std::string after;
    after.reserve(before.size());
    ForEachLine(before, [&](std::string_view line, std::string_view whole) {
        int32_t date = 0;
        std::string_view key;
        std::string_view content;
        if (line.starts_with(kCodeImported) && !ReadImportRecord(line, date, key, content))
            return;
        if (TelTakenRecord::Starts(line) && !TelTakenRecord::Read(line))
            return;
        after += whole;
    });
    if (after.size() != before.size())
        port::ReplaceFileContents(PathOf(statementFile), after);
}

void VRLCompteTel::ReloadAfterFailure(const CPFileSpec& statementFile)
{
    // The lines a failed import put in memory go: the file holds none of them.
    try {
        LoadTelFile(statementFile);
        RebuildShownLines();
    } catch (...) {
    }
}

void VRLCompteTel::ImportStatementItems(const CPFileSpec& statementFile,
                                        const CPArray_T<CPComptaReleveItem>& items)
{
    try {
        CPFileStream statement(statementFile);
        if (!statement.Exists())
            statement.Create(kTelFileCreator, kTelFileType, false);
        CompactStatementFile(statementFile);
        PruneImportRecords(statementFile);
        LoadTelFile(statementFile);
        VRLStatementImport import;
        Str255 cardNumber;
        const bool hasCard = GetCurrentCardNumber(cardNumber.GetPtr());
        for (uint32_t i = 1; i <= items.GetCount(); ++i) {
            const CPComptaReleveItem item = items.GetItem(i);
            if (item.kind == 1) {
                // The balance of the latest day stands, whatever their order.
                if (!import.balanceFound || CompareDates(item.date, import.balanceAsOf) >= 0) {
                    import.balance = item.amount;
                    import.balanceDate = item.date;
                    import.balanceAsOf = item.date;
                }
                import.balanceFound = true;
                import.balanceLines.emplace_back(item.date, item.amount);
                continue;
            }
            if (item.kind != 2 && item.kind != 3)
                continue;
            VRLImportLine line;
            line.date = item.date;
            line.amount = item.amount;
            SetPString(line.label, PStringView(item.label).substr(0, std::min<size_t>(item.label[0], 64)));
            if (item.kind == 2 && !IsCardMode()) {
                line.kind = kTelLineOperation;
                SetPString(line.number,
                           PStringView(item.number).substr(0, std::min<size_t>(item.number[0], 7)));
            } else {
                line.kind = kTelLineCard;
                if (hasCard)
                    SetPString(line.number, cardNumber.View().substr(0, 20));
                if (import.cardsToMark.empty())
                    import.cardsToMark.emplace_back();
            }
            import.lines.push_back(line);
        }
        WriteStatementItems(statementFile, import);
        if (import.leftOut.count > 0 || import.cardsLeftOut.count > 0 || !import.amendedTaken.empty() ||
            !import.changedTaken.empty() || !import.withdrawn.empty() || !import.takenAgain.empty() ||
            import.older.count > 0 || import.older.balanceLeft || import.cardsTickedAgain > 0 ||
            import.heldInAccount.count > 0)
            SayWhatWasLeftOut(import);
    } catch (const StatementNotStored& failure) {
        ReloadAfterFailure(statementFile);
        SayNotStored(statementFile, Str255::FromUtf8("Internet"), failure.code);
        return;
    } catch (const CPException& failure) {
        ReportException(failure);
    } catch (...) {
        ShowAlertById(kErrorTextList, kTextGeneralError);
    }
    LoadTelFile(statementFile);
    RebuildShownLines();
}

namespace {

// A line of the statement file as the importers write it.
void AppendLineRecord(std::string& out, const InternetDataItem& line)
{
    AppendField(out, line.kind == kTelLineOperation ? "OPER" : "ECCB", false);
    AppendField(out, DateText(line.date.Stored()), false);
    AppendField(out, PStringView(line.label), false);
    AppendField(out, TelAmountText(line.amount), false);
    AppendField(out, PStringView(line.number), false);
    AppendField(out, "", true);
}

std::string FileRecordText(const FileRecord& record)
{
    std::string text;
    AppendField(text, kCodeFile, false);
    AppendField(text, RecordField(record.account), false);
    AppendField(text, MomentText(record.day), false);
    AppendField(text, record.first != 0 ? DateText(record.first) : "", false);
    AppendField(text, record.last != 0 ? DateText(record.last) : "", false);
    AppendField(text, record.balance ? "B" : "", true);
    return text;
}

std::string NumberingRecordText(std::string_view account)
{
    std::string text;
    AppendField(text, kCodeNumbering, false);
    AppendField(text, RecordField(std::string(account)), false);
    AppendField(text, kNumberedPerFile, true);
    return text;
}

// The length of the line that starts at `offset`, its line end included.
size_t LineLengthAt(std::string_view text, size_t offset)
{
    size_t end = text.find_first_of("\r\n", offset);
    if (end == std::string_view::npos)
        return text.size() - offset;
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        ++end;
    return end + 1 - offset;
}

} // namespace

bool VRLCompteTel::WriteStatementItems(const CPFileSpec& statementFile, VRLStatementImport& import)
{
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    int32_t lastImported = prefs.lastImported;
    int32_t latest = lastImported;

    // Before anything is stored: card lines go only where a window shows them.
    LeaveOutUnshownCardLines(import);

    const std::string before = ReadStatement(statementFile);
    // The days the file speaks of: those from its first line to its last. Its window (DTSTART,
    // DTEND) says what was asked of the bank, which lists only what it keeps: no line of a day
    // the file does not list is withdrawn or changed on the window's word.
    int32_t spanFirst = 0;
    int32_t spanLast = 0;
    for (const VRLImportLine& collected : import.lines) {
        if (collected.kind != kTelLineOperation)
            continue;
        const int32_t day = TelLineDay(collected.date);
        if (spanFirst == 0 || CompareDates(day, spanFirst) < 0)
            spanFirst = day;
        if (spanLast == 0 || CompareDates(day, spanLast) > 0)
            spanLast = day;
    }
    const auto inSpan = [&](int32_t day) {
        return spanFirst != 0 && CompareDates(day, spanFirst) >= 0 && CompareDates(day, spanLast) <= 0;
    };
    // The operation lines the statement holds, by what they are, with their place in the file:
    // those of the days the file speaks of, the lines a line of it can be or withdraw.
    std::vector<TelLineIdentity> heldIdentities;
    std::multimap<TelLineIdentity, int32_t> heldLines;
    for (uint32_t i = 1; i <= mLines.GetCount(); ++i) {
        const InternetDataItem held = mLines.GetItem(i);
        if (held.kind != kTelLineOperation || held.taken != 0)
            continue;
        TelLineIdentity identity(held.date.Stored(), held.amount, PStringView(held.label));
        if (!inSpan(identity.Day()))
            continue;
        heldLines.emplace(identity, held.lineId);
        heldIdentities.push_back(std::move(identity));
    }
    // Those of other days, gathered only when a line the bank re-dated under its identifier is
    // held on a day the file does not list.
    std::optional<std::multimap<TelLineIdentity, int32_t>> heldElsewhere;
    const auto heldOutOfSpan = [&]() -> std::multimap<TelLineIdentity, int32_t>& {
        if (!heldElsewhere) {
            heldElsewhere.emplace();
            for (uint32_t i = 1; i <= mLines.GetCount(); ++i) {
                const InternetDataItem held = mLines.GetItem(i);
                if (held.kind == kTelLineOperation && held.taken == 0 &&
                    !inSpan(TelLineDay(held.date.Stored())))
                    heldElsewhere->emplace(
                        TelLineIdentity(held.date.Stored(), held.amount, PStringView(held.label)),
                        held.lineId);
            }
        }
        return *heldElsewhere;
    };
    ReceivedLines received = ReadReceivedLines(before, heldIdentities);
    // Of the lines taken into an operation, those of the days the file lists: the only ones a
    // line of it can be.
    std::vector<ReceivedLine*> takenOfSpan;
    for (ReceivedLine& line : received.lines)
        if (line.taken && inSpan(line.day))
            takenOfSpan.push_back(&line);
    const TakenOperationsGone takenGone(*GetCompte(), std::move(takenOfSpan));
    import.takenAgain.clear();
    // The bank files loaded before, of this file's account.
    std::vector<FileRecord> files = ReadFileRecords(before);
    // The latest day another account's files brought: a latest imported date it set (a file of
    // another account loaded before the person named this account's number) leaves none of this
    // account's lines out; the date filter is then the one this account's own files left.
    int32_t otherLast = 0;
    for (const FileRecord& file : files)
        if (!import.accountId.empty() && !SameStatementAccount(file.account, import.accountId) &&
            file.last != 0 && (otherLast == 0 || CompareDates(file.last, otherLast) > 0))
            otherLast = file.last;
    std::erase_if(files, [&](const FileRecord& file) {
        return import.accountId.empty() || !SameStatementAccount(file.account, import.accountId);
    });
    if (otherLast != 0 && lastImported != 0 && CompareDates(lastImported, otherLast) <= 0) {
        int32_t ownLast = 0;
        for (const FileRecord& file : files)
            if (file.last != 0 && (ownLast == 0 || CompareDates(file.last, ownLast) > 0))
                ownLast = file.last;
        if (ownLast == 0 || CompareDates(ownLast, otherLast) < 0)
            lastImported = ownLast;
    }
    import.changedTaken.clear();
    import.leftOut = {};
    import.leftOut.filterDate = lastImported;
    import.amendedTaken.clear();
    import.older = {};
    import.withdrawn.clear();
    // A file older than the one that last said what a line is changes nothing of it.
    // The moment the file is of (its serving time, when it gives one): two downloads of one day
    // are ordered by their hour.
    const int32_t fileDay = import.FileDay();
    // What this file is, as its record keeps it: of an equal record (its balance aside), this is
    // that file loaded again.
    FileRecord thisFile;
    thisFile.account = import.accountId;
    thisFile.day = fileDay;
    thisFile.first = spanFirst;
    thisFile.last = spanLast;
    const auto sameFile = [&](const FileRecord& file) {
        return file.day == thisFile.day && file.first == thisFile.first && file.last == thisFile.last;
    };
    // Two files of one day of which one does not say its hour cannot be ordered by when they were
    // served: the one loaded later stands, but this file loaded again after another it cannot be
    // ordered against is older than that one, so that the two never undo each other.
    // Of two such files, the one whose lines reach a later day is the newer, in whichever order
    // they come (the evening's that books the morning's hold); only files whose lines end on the
    // same day cannot be ordered.
    const auto orderAgainst = [&](int32_t otherDay, int32_t otherLast) -> std::optional<int> {
        if (const std::optional<int> order = OrderServedMoments(fileDay, otherDay))
            return order;
        if (spanLast != 0 && otherLast != 0 && spanLast != otherLast)
            return CompareDates(spanLast, otherLast);
        return std::nullopt;
    };
    int32_t unorderedAfter = 0;
    if (fileDay != 0 && !import.accountId.empty()) {
        const auto self = std::find_if(files.begin(), files.end(), sameFile);
        for (auto file = self; file != files.end(); ++file)
            if (file != self && !sameFile(*file) && !orderAgainst(file->day, file->last))
                unorderedAfter = file->day;
    }
    import.older.unordered = false;
    // Whether this file is older than one served at that moment: of the files loaded then, the one
    // whose lines reach the latest day.
    const auto servedBefore = [&](int32_t other) {
        if (fileDay == 0 || other == 0)
            return false;
        int32_t otherLast = 0;
        if (!OrderServedMoments(fileDay, other))
            for (const FileRecord& file : files)
                if (file.day == other && !sameFile(file) &&
                    (otherLast == 0 || CompareDates(file.last, otherLast) > 0))
                    otherLast = file.last;
        const std::optional<int> order = orderAgainst(other, otherLast);
        return order ? *order < 0 : unorderedAfter != 0;
    };
    const auto olderThan = [&](const ReceivedLine& line) { return servedBefore(line.stamp.asOf); };
    const auto noteOlderThan = [&](int32_t newerDay) {
        ++import.older.count;
        import.older.unordered = import.older.unordered || !OrderServedMoments(fileDay, newerDay);
        if (import.older.newerDay == 0 || CompareDateTimes(newerDay, import.older.newerDay) > 0)
            import.older.newerDay = newerDay;
    };
    const auto noteOlder = [&](const ReceivedLine& line) { noteOlderThan(line.stamp.asOf); };
    // The newest file loaded before that is newer than this one and listed the lines of that
    // day (0 for none): a line only this file lists there is one the newer file no longer gave.
    const auto newerFileListing = [&](int32_t day) {
        int32_t newest = 0;
        for (const FileRecord& file : files)
            if (servedBefore(file.day) && file.Lists(day) &&
                (newest == 0 || CompareDateTimes(file.day, newest) > 0))
                newest = file.day;
        return newest;
    };
    // Whether the bank's identifiers of this file keep meaning the lines they named: a bank that
    // numbers its lines per file, or anew at each download, tells nothing new by them. What the
    // statement learned of this account's bank holds; the file's lines may show it (below),
    // before any pass believes an identifier.
    const std::vector<size_t> numberingRecords = NumberingRecords(before, import.accountId);
    const bool numberedPerFile = !numberingRecords.empty();
    bool bankRenumbers = numberedPerFile;
    int32_t leftOutWithNewId = 0;
    const auto leaveOut = [&](const VRLImportLine& collected) {
        VRLStatementImport::LeftOut& out = import.leftOut;
        ++out.count;
        if (out.first == 0 || CompareDates(collected.date, out.first) < 0)
            out.first = collected.date;
        if (out.last == 0 || CompareDates(collected.date, out.last) > 0)
            out.last = collected.date;
        // An identifier the statement never received, of a day since it records them: new.
        if (!collected.bankId.empty() && received.bankIdsSince != 0 &&
            CompareDates(collected.date, received.bankIdsSince) >= 0 &&
            !received.byBankKey.contains("F" + RecordField(collected.bankId)))
            ++leftOutWithNewId;
    };
    // The card lines the statement held, each answering for one line of the file.
    std::vector<int32_t> matchedCards;

    // The card lines ticked against a deferred debit: a card file that lists them again brings
    // them back as outstanding (the file's lines stand for the card's), and the person is told.
    std::vector<InternetDataItem> ticked;
    if (!import.cardsToMark.empty()) {
        for (uint32_t i = 1; i <= mLines.GetCount(); ++i) {
            const InternetDataItem held = mLines.GetItem(i);
            if (held.kind == kTelLineCard && held.taken == 0 && held.takenInCardMode != 0)
                ticked.push_back(held);
        }
    }
    import.cardsTickedAgain = 0;
    const auto tickedBefore = [&](const InternetDataItem& line) {
        const auto same = std::find_if(ticked.begin(), ticked.end(), [&](const InternetDataItem& held) {
            return TelLineDay(held.date.Stored()) == TelLineDay(line.date.Stored()) &&
                   SameTelAmount(held.amount, line.amount) && SameDigits(held.number, line.number) &&
                   PlainLabel(PStringView(held.label)) == PlainLabel(PStringView(line.label));
        });
        if (same == ticked.end())
            return false;
        ticked.erase(same);
        return true;
    };

    const uint32_t takenBefore = mTakenLineIds.GetCount();
    for (const std::string& card : import.cardsToMark) {
        Str255 number;
        SetPString(number.GetPtr(), card);
        MarkCardLines(card.empty() ? nullptr : number.GetPtr());
    }

    // The lines kept and their records; then the file replaced at once.
    std::string added;
    for (const auto& [date, amount] : import.balanceLines) {
        AppendField(added, "SOLD", false);
        AppendField(added, DateText(date), false);
        AppendField(added, TelAmountText(amount), true);
    }
    std::string records;
    // Lines held that a correction of the bank replaces, and records that now say more of their
    // line: (offset, length, new text).
    struct Replacement {
        size_t offset;
        size_t length;
        std::string text;
    };
    std::vector<Replacement> replacements;
    int32_t corrected = 0;
    std::vector<InternetDataItem> kept;
    const auto makeLine = [](const VRLImportLine& collected) {
        InternetDataItem line;
        ClearTelRecord(line);
        line.kind = collected.kind;
        line.date = StoredDate(collected.date);
        line.amount = collected.amount;
        CopyPString(line.label, collected.label);
        CopyPString(line.number, collected.number);
        // The file's fields end at a tab or a line end: one inside a text is a blank of it.
        BlankFieldBreaks(line.label);
        BlankFieldBreaks(line.number);
        return line;
    };
    const auto identityOf = [](const InternetDataItem& line) {
        return TelLineIdentity(line.date.Stored(), line.amount, PStringView(line.label));
    };
    const auto recordText = [](const TelLineIdentity& line, const std::string& bankKey,
                               const RecordStamp& stamp) {
        std::string text;
        AppendField(text, kCodeImported, false);
        AppendField(text, DateText(line.Day()), false);
        if (bankKey.empty()) {
            AppendField(text, line.RecordContent(), true);
            return text;
        }
        AppendField(text, bankKey, false);
        const bool asOf = stamp.asOf != 0;
        AppendField(text, line.RecordContent(), !asOf && stamp.withdrawn == 0);
        if (asOf)
            AppendField(text, "A" + MomentText(stamp.asOf), stamp.withdrawn == 0);
        if (stamp.withdrawn != 0)
            AppendField(text, std::string(1, stamp.withdrawn), true);
        return text;
    };
    // The stamp of a line this file says what it is of: the file's moment unless it is older (a
    // file of that day that cannot be ordered against it, loaded later, stands).
    const auto stampNow = [&](const ReceivedLine& received, char withdrawn) {
        RecordStamp stamp = received.stamp;
        if (fileDay != 0 && (stamp.asOf == 0 || (stamp.asOf != fileDay && !servedBefore(stamp.asOf))))
            stamp.asOf = fileDay;
        stamp.withdrawn = withdrawn;
        return stamp;
    };
    // A received line's record says what the line now is, the identifier it last came with and
    // the day of the file that said so: rewritten in place, or written for a line held from
    // before the records.
    const auto rerecord = [&](ReceivedLine& received, const TelLineIdentity& line, const std::string& bankKey,
                              char withdrawn = 0) {
        // The record of the operation it was taken into follows what the line now is.
        if (received.taken && !(*received.line == line)) {
            received.taken = received.taken->WithLine(line);
            replacements.push_back({received.takenAt, received.takenLength, received.taken->Text()});
        }
        received.line = line;
        received.bankKey = bankKey;
        received.stamp = bankKey.empty() ? RecordStamp{} : stampNow(received, withdrawn);
        const std::string text = recordText(line, bankKey, received.stamp);
        if (received.recordAt == std::string::npos)
            records += text;
        else
            replacements.push_back({received.recordAt, received.recordLength, text});
    };
    // A line the file gives as it was: only its stamp moves on, to a newer file's day.
    const auto restamp = [&](ReceivedLine& same) {
        if (same.line && !same.bankKey.empty() && same.recordAt != std::string::npos &&
            (stampNow(same, 0).asOf != same.stamp.asOf || same.stamp.withdrawn != 0))
            rerecord(same, *same.line, same.bankKey);
    };
    // A held line replaced in place by what the bank now says of it; false when it is not held
    // (taken into the account).
    const auto replaceHeld = [&](const TelLineIdentity& was, const InternetDataItem& line) {
        std::multimap<TelLineIdentity, int32_t>& held = inSpan(was.Day()) ? heldLines : heldOutOfSpan();
        const auto heldLine = held.find(was);
        if (heldLine == held.end())
            return false;
        const size_t offset = size_t(heldLine->second);
        held.erase(heldLine);
        std::string text;
        if (line.kind != 0)
            AppendLineRecord(text, line);
        replacements.push_back({offset, LineLengthAt(before, offset), text});
        return true;
    };

    // The file's lines are decided together, in passes over what is left on both sides: first
    // each line that is a line received (its day, amount and label), then, of the rest, a line
    // whose identifier names a line received of its day and label is the bank's correction of it,
    // and one whose identifier names a line received of its amount, its label or its day moved,
    // the bank's completion of it. So a bank that numbers its lines per file never has one
    // payment taken for another's, and a change is told only of a line no line of the file is.
    std::vector<bool> settled(import.lines.size(), false);
    std::vector<bool> revived(import.lines.size(), false);
    std::vector<std::optional<TelLineIdentity>> identities(import.lines.size());
    std::vector<std::string> bankKeys(import.lines.size());
    for (size_t i = 0; i < import.lines.size(); ++i) {
        const VRLImportLine& collected = import.lines[i];
        if (collected.kind != kTelLineOperation)
            continue;
        identities[i] = identityOf(makeLine(collected));
        if (!collected.bankId.empty())
            bankKeys[i] = "F" + RecordField(collected.bankId);
    }
    // What the file shows of the bank's numbering, against the lines received: what only a bank
    // that numbers per file explains, one number given to different lines of different files (an
    // identifier that names a line received which the file lists under another identifier or
    // none; its numbers starting at 1 again, the first naming a line received that it is not). One
    // identifier on two lines of one file, or a line that comes under another identifier (a
    // pending line booked), explains nothing of the kind. A bank that numbers so is learned for
    // the account's next files.
    // Whether a line of the file and a line received under its identifier, that says what it is,
    // are as `fits` says.
    const auto anyNamedLine = [&](const auto& fits) {
        for (size_t i = 0; i < import.lines.size(); ++i) {
            if (bankKeys[i].empty())
                continue;
            const auto [first, last] = received.byBankKey.equal_range(bankKeys[i]);
            for (auto it = first; it != last; ++it) {
                const ReceivedLine& known = received.lines[it->second];
                if (known.line && fits(i, *known.line, known.stamp))
                    return true;
            }
        }
        return false;
    };
    const auto fileShowsRenumbering = [&]() {
        std::unordered_set<std::string_view> keys;
        keys.reserve(import.lines.size());
        std::optional<int64_t> smallest;
        size_t smallestAt = 0;
        bool numbers = true;
        for (size_t i = 0; i < import.lines.size(); ++i) {
            if (bankKeys[i].empty())
                continue;
            keys.insert(bankKeys[i]);
            const std::optional<int64_t> number = IdentifierNumber(import.lines[i].bankId);
            numbers = numbers && number.has_value();
            if (number && (!smallest || *number < *smallest)) {
                smallest = number;
                smallestAt = i;
            }
        }
        if (keys.empty() || received.lines.empty())
            return false;
        const bool restarts = numbers && smallest && *smallest <= 1;
        // What the file lists and under which identifiers, made only when an identifier names a
        // line received that it is not: a line the file lists under another identifier (or none)
        // than the one that names it (one identifier on two lines of a file names both).
        std::optional<std::multimap<TelLineIdentity, std::string_view>> listed;
        const auto listsUnderAnother = [&](const TelLineIdentity& line, std::string_view bankKey) {
            if (!listed) {
                listed.emplace();
                for (size_t i = 0; i < import.lines.size(); ++i)
                    if (identities[i])
                        listed->emplace(*identities[i], bankKeys[i]);
            }
            const auto [first, last] = listed->equal_range(line);
            return std::any_of(first, last, [&](const auto& under) { return under.second != bankKey; });
        };
        return anyNamedLine([&](size_t i, const TelLineIdentity& known, const RecordStamp&) {
            return !(known == *identities[i]) &&
                   ((restarts && i == smallestAt) || listsUnderAnother(known, bankKeys[i]));
        });
    };
    // What contradicts it: an identifier that another file gave to the same line, which a bank
    // numbering per file does only by chance, and no sign of renumbering in the file.
    const auto fileShowsKeptNumbers = [&]() {
        return anyNamedLine([&](size_t i, const TelLineIdentity& known, const RecordStamp& stamp) {
            return known == *identities[i] && stamp.asOf != 0 && fileDay != 0 && stamp.asOf != fileDay;
        });
    };
    bool renewedIds = false;
    const bool showsRenumbering = fileShowsRenumbering();
    const bool learnRenumbering = !numberedPerFile && showsRenumbering;
    const bool unlearnRenumbering = numberedPerFile && !showsRenumbering && fileShowsKeptNumbers();
    bankRenumbers = (bankRenumbers && !unlearnRenumbering) || learnRenumbering;
    // Unlearned, its records go: earlier versions read the bank as one that keeps its numbers.
    if (unlearnRenumbering)
        for (const size_t at : numberingRecords)
            replacements.push_back({at, LineLengthAt(before, at), ""});
    // Each pass claims what it finds. A line the bank had withdrawn comes back when a file as new
    // lists it again; an older file changes nothing of what a newer one said.
    const auto claimEach = [&](const auto& find, const auto& claim) {
        for (size_t i = 0; i < import.lines.size(); ++i) {
            if (settled[i] || !identities[i])
                continue;
            ReceivedLine* received = find(i);
            if (received == nullptr)
                continue;
            settled[i] = true;
            received->claimed = true;
            if (received->stamp.withdrawn != 0 && olderThan(*received)) {
                noteOlder(*received);
                continue;
            }
            if (received->stamp.withdrawn == kWithdrawnHeld) {
                settled[i] = false;
                revived[i] = true;
                rerecord(*received, *identities[i], bankKeys[i].empty() ? received->bankKey : bankKeys[i]);
                continue;
            }
            // Taken into an operation the account no longer holds: nowhere but in this file, so a
            // line to take again, past the date filter, and said. Its record of being taken goes.
            if (received->taken && takenGone.Gone(*received)) {
                settled[i] = false;
                revived[i] = true;
                import.takenAgain.push_back({identities[i]->Day(), identities[i]->Label(),
                                             ShownAmount(identities[i]->Amount())});
                replacements.push_back({received->takenAt, received->takenLength, ""});
                received->taken.reset();
                rerecord(*received, *identities[i], bankKeys[i].empty() ? received->bankKey : bankKeys[i]);
                continue;
            }
            claim(i, *received);
        }
    };
    // A record of an earlier version knows its line by the identifier and the day alone: it now
    // says what its line is (of a bank whose identifiers name lines across files).
    claimEach(
        [&](size_t i) {
            return bankKeys[i].empty() || bankRenumbers
                       ? nullptr
                       : received.ByBankKey(bankKeys[i], *identities[i], true);
        },
        [&](size_t i, ReceivedLine& known) { rerecord(known, *identities[i], bankKeys[i]); });
    // The same line with the same identifier.
    claimEach(
        [&](size_t i) {
            return bankKeys[i].empty() ? nullptr : received.ByLine(*identities[i], bankKeys[i], true);
        },
        [&](size_t, ReceivedLine& same) { restamp(same); });
    // The same line received by another identifier, or none: it keeps the one it now comes with,
    // so that the bank's next correction is one.
    claimEach([&](size_t i) { return received.ByLine(*identities[i], bankKeys[i], false); },
              [&](size_t i, ReceivedLine& same) {
                  if (bankKeys[i].empty() || same.bankKey == bankKeys[i]) {
                      restamp(same);
                      return;
                  }
                  // A line that came under another identifier (a pending line booked under its
                  // final one, a bank that renews its identifiers) says nothing of a number
                  // given to another line; only that this file's identifiers say nothing new.
                  renewedIds = renewedIds || !same.bankKey.empty();
                  rerecord(same, *identities[i], bankKeys[i]);
              });
    // Of what is left, the bank's corrections: the line not yet taken is replaced, one already
    // taken is told (of a bank whose identifiers name lines across files).
    claimEach(
        [&](size_t i) -> ReceivedLine* {
            return bankKeys[i].empty() || bankRenumbers
                       ? nullptr
                       : received.ByBankKey(bankKeys[i], *identities[i], false);
        },
        [&](size_t i, ReceivedLine& known) {
            if (olderThan(known)) {
                noteOlder(known);
                return;
            }
            const InternetDataItem line = makeLine(import.lines[i]);
            const TelLineIdentity was = *known.line;
            if (replaceHeld(was, line))
                ++corrected;
            else
                import.amendedTaken.push_back({was.Day(), std::string(PStringView(line.label)),
                                               ShownAmount(was.Amount()),
                                               ShownAmount(identities[i]->Amount())});
            rerecord(known, *identities[i], bankKeys[i]);
        });
    // Then the bank's completions, from a bank whose identifiers keep naming their lines: the same
    // amount under the identifier, its label completed on its day or its day moved by a few,
    // where the line received is of a day the file speaks of and is not in it. The line keeps
    // its one place, held with what the bank now says, or already taken.
    if (!bankRenumbers) {
        claimEach(
            [&](size_t i) -> ReceivedLine* {
                if (bankKeys[i].empty())
                    return nullptr;
                // A line the bank re-dated is named by its identifier whatever day either file
                // gives it, in the days this file lists or not.
                return received.ByBankKeyWhere(bankKeys[i], [&](const ReceivedLine& known) {
                    if (!known.line->SameAmount(*identities[i]))
                        return false;
                    const int64_t moved = std::llabs(int64_t(DaysBetween(known.day, identities[i]->Day())));
                    const bool sameDay = moved == 0;
                    const bool sameLabel = known.line->SameLabel(*identities[i]);
                    return (sameDay && !sameLabel && inSpan(known.day)) ||
                           (sameLabel && moved <= kDaysABookingMoves);
                });
            },
            [&](size_t i, ReceivedLine& known) {
                if (olderThan(known)) {
                    noteOlder(known);
                    return;
                }
                if (replaceHeld(*known.line, makeLine(import.lines[i])))
                    ++corrected;
                rerecord(known, *identities[i], bankKeys[i]);
            });
        // Then what the bank changed further under the identifier of a line received, of a day
        // the file lists: its day moved farther, its label and its amount, its day and its label.
        // It is that line: held, replaced in place; taken, the person is told what the bank
        // changed, and it is never a line to take again.
        claimEach(
            [&](size_t i) -> ReceivedLine* {
                if (bankKeys[i].empty())
                    return nullptr;
                return received.ByBankKeyWhere(bankKeys[i], [&](const ReceivedLine& known) {
                    if (inSpan(known.day))
                        return true;
                    // Out of the days the file lists, the same payment moved farther: its amount
                    // and label kept.
                    const int64_t moved = std::llabs(int64_t(DaysBetween(known.day, identities[i]->Day())));
                    return known.line->SameAmount(*identities[i]) && known.line->SameLabel(*identities[i]) &&
                           moved <= kDaysALineIsRedated;
                });
            },
            [&](size_t i, ReceivedLine& known) {
                if (olderThan(known)) {
                    noteOlder(known);
                    return;
                }
                const TelLineIdentity was = *known.line;
                const TelLineIdentity& now = *identities[i];
                if (replaceHeld(was, makeLine(import.lines[i]))) {
                    ++corrected;
                } else {
                    VRLStatementImport::Changed changed;
                    changed.date = was.Day();
                    changed.label = was.Label();
                    changed.amount = ShownAmount(was.Amount());
                    if (now.Day() != was.Day())
                        changed.newDate = now.Day();
                    if (!now.SameLabel(was))
                        changed.newLabel = now.Label();
                    if (!now.SameAmount(was))
                        changed.newAmount = ShownAmount(now.Amount());
                    import.changedTaken.push_back(std::move(changed));
                }
                rerecord(known, now, bankKeys[i]);
            });
    }
    // An identifier met again that names another line: the bank numbers its lines per file.
    for (size_t i = 0; i < import.lines.size(); ++i)
        bankRenumbers = bankRenumbers || (!settled[i] && !revived[i] && !bankKeys[i].empty() &&
                                          received.byBankKey.contains(bankKeys[i]));
    // A line received under the bank's identifier, of a day the file says it covers, that the
    // file does not list: the bank withdrew it (a card's hold, a payment cancelled). Held, it
    // leaves the lines to take; taken into an operation the account holds, the person is told to
    // look at it.
    if (import.windowStart != 0 && import.windowEnd != 0) {
        for (ReceivedLine& line : received.lines) {
            if (line.claimed || line.stamp.withdrawn || line.bankKey.empty() || !line.line ||
                CompareDates(line.day, TelLineDay(import.windowStart)) < 0 ||
                CompareDates(line.day, TelLineDay(import.windowEnd)) > 0 || !inSpan(line.day) ||
                olderThan(line))
                continue;
            InternetDataItem none;
            ClearTelRecord(none);
            none.kind = 0;
            const bool held = replaceHeld(*line.line, none);
            // Taken into an operation the account no longer holds, it is nowhere now: as a line
            // withdrawn before it was taken, a file that lists it again brings it back to take.
            const bool gone = !held && line.taken && takenGone.Gone(line);
            if (gone) {
                replacements.push_back({line.takenAt, line.takenLength, ""});
                line.taken.reset();
            }
            const bool inAccount = !held && !gone;
            import.withdrawn.push_back(
                {line.day, line.line->Label(), ShownAmount(line.line->Amount()), inAccount});
            rerecord(line, *line.line, line.bankKey, inAccount ? kWithdrawnTaken : kWithdrawnHeld);
        }
    }

    // Of the lines left, those the account holds already (imported or typed there): one walk of
    // the account, made only when a line is left.
    std::vector<bool> left(import.lines.size(), false);
    for (size_t i = 0; i < import.lines.size(); ++i)
        left[i] = identities[i] && !settled[i] && !revived[i];
    std::vector<AccountHeldLines::Held> inAccount(import.lines.size());
    if (GetCompte() != nullptr && std::find(left.begin(), left.end(), true) != left.end())
        inAccount = AccountHeldLines(*GetCompte(), identities, left).Match(identities, left);
    import.heldInAccount = {};
    const auto noteHeld = [&](const VRLImportLine& collected) {
        VRLStatementImport::HeldInAccount& held = import.heldInAccount;
        ++held.count;
        if (held.first == 0 || CompareDates(collected.date, held.first) < 0)
            held.first = collected.date;
        if (held.last == 0 || CompareDates(collected.date, held.last) > 0)
            held.last = collected.date;
    };

    const int32_t servedDay = TelLineDay(import.servedOn);
    const int32_t start = int32_t(before.size());
    for (size_t i = 0; i < import.lines.size(); ++i) {
        if (settled[i])
            continue;
        const VRLImportLine& collected = import.lines[i];
        InternetDataItem line = makeLine(collected);
        if (line.kind == kTelLineOperation && !revived[i]) {
            // A line of a day a newer file listed, that this older one alone gives: the newer
            // file no longer gave it (a hold the bank withdrew). Not new, and no advice to take it.
            if (const int32_t newer = newerFileListing(TelLineDay(line.date.Stored())); newer != 0) {
                noteOlderThan(newer);
                continue;
            }
        }
        if (line.kind == kTelLineOperation) {
            // The filter: a line of a day on or before the latest imported date is left out, and
            // told; of that very day only when the statement's records do not say what each line
            // of that day is. A line the bank lists again after withdrawing it is received.
            if (lastImported != 0 && !revived[i]) {
                const int32_t order = CompareDates(line.date.Stored(), lastImported);
                if (order < 0 ||
                    (order == 0 && !received.daysKnown.contains(TelLineDay(lastImported)))) {
                    // A line the account holds is no line the person should bring in.
                    if (inAccount[i].any)
                        noteHeld(collected);
                    else
                        leaveOut(collected);
                    continue;
                }
            }
            // Held by an operation the statement window would not offer to tick (pointed): as a
            // line to take it would be added a second time.
            if (inAccount[i].pointed) {
                noteHeld(collected);
                continue;
            }
        } else if (!IsNewCardLine(line, &matchedCards)) {
            continue;
        } else if (tickedBefore(line)) {
            ++import.cardsTickedAgain;
        }
        line.lineId = start + int32_t(added.size());
        AppendLineRecord(added, line);
        if (line.kind == kTelLineOperation) {
            if (line.number[0] == 0)
                FindChequeNumber(line.label, line.number);
            // A line dated ahead of the day the file was served moves the latest imported date to
            // that day only: the lines a newer file books before it are not left out.
            int32_t lineDay = line.date.Stored();
            if (servedDay != 0 && CompareDates(lineDay, servedDay) > 0)
                lineDay = servedDay;
            if (latest == 0 || CompareDates(lineDay, latest) > 0)
                latest = lineDay;
            // Every operation line is recorded: a later file that sends it again is known.
            if (!revived[i]) {
                RecordStamp stamp;
                stamp.asOf = bankKeys[i].empty() ? 0 : fileDay;
                records += recordText(*identities[i], bankKeys[i], stamp);
            }
        }
        kept.push_back(line);
    }
    import.leftOut.newByBankId = bankRenumbers || renewedIds ? 0 : leftOutWithNewId;
    if (learnRenumbering)
        records += NumberingRecordText(import.accountId);

    // The balance of the newest file stands, whatever the order the files came in: a file
    // served before one whose balance is stored leaves it. Among files that do not say when they
    // were served, the balance of the latest day stands; a file that does not date its balance
    // dates it by its latest line, else by the import.
    int32_t balanceAsOf = import.balanceAsOf != 0 ? import.balanceAsOf : import.balanceDate;
    if (balanceAsOf == 0) {
        for (const VRLImportLine& collected : import.lines)
            if (collected.kind == kTelLineOperation &&
                (balanceAsOf == 0 || CompareDates(collected.date, balanceAsOf) > 0))
                balanceAsOf = collected.date;
    }
    // Of two balances of one day, the one of the file served later stands.
    const bool newerBalance =
        prefs.balanceDate != 0 && balanceAsOf != 0 && CompareDates(balanceAsOf, prefs.balanceDate) == 0 &&
        std::any_of(files.begin(), files.end(),
                    [&](const FileRecord& file) { return file.balance && servedBefore(file.day); });
    const bool keepsBalance = import.balanceFound && !newerBalance &&
                              (prefs.balanceDate == 0 || balanceAsOf == 0 ||
                               CompareDates(balanceAsOf, prefs.balanceDate) >= 0);
    // What this file was: its account, its day, the days it listed, whether its balance stands.
    // A file loaded again is recorded again only when its balance now stands and did not before.
    if (!import.accountId.empty() && fileDay != 0) {
        thisFile.balance = keepsBalance;
        if (std::none_of(files.begin(), files.end(), [&](const FileRecord& file) {
                return sameFile(file) && (file.balance || !keepsBalance);
            }))
            records += FileRecordText(thisFile);
    }
    import.older.balanceLeft = import.balanceFound && newerBalance && unorderedAfter != 0;
    if (import.older.balanceLeft) {
        import.older.unordered = true;
        if (import.older.newerDay == 0)
            import.older.newerDay = unorderedAfter;
    }

    // The new text: the corrections in place, the lines and their records after.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.offset < b.offset; });
    std::string after;
    std::vector<std::pair<size_t, int32_t>> shifts; // from that offset on, ids move by
    size_t copied = 0;
    int32_t shift = 0;
    for (const Replacement& replacement : replacements) {
        after.append(before, copied, replacement.offset - copied);
        after += replacement.text;
        copied = replacement.offset + replacement.length;
        shift += int32_t(replacement.text.size()) - int32_t(replacement.length);
        shifts.emplace_back(copied, shift);
    }
    after.append(before, copied, std::string::npos);
    after += added;
    after += records;
    try {
        if (after != before)
            ReplaceStatement(statementFile, after);
    } catch (...) {
        // Nothing of this import is in the file: the card lines it was to take stay.
        while (mTakenLineIds.GetCount() > takenBefore)
            mTakenLineIds.RemoveItemAt(mTakenLineIds.GetCount());
        throw;
    }
    // The lines after a correction moved in the file, the new lines with them.
    const auto moved = [&](int32_t id) {
        int32_t by = 0;
        for (const auto& [from, delta] : shifts)
            if (size_t(id) >= from)
                by = delta;
        return id + by;
    };
    if (!shifts.empty()) {
        for (uint32_t i = takenBefore + 1; i <= mTakenLineIds.GetCount(); ++i)
            mTakenLineIds.SetItemAt(i, uint32_t(moved(int32_t(mTakenLineIds.GetItem(i)))));
        for (InternetDataItem& line : kept)
            line.lineId += shift;
    }
    for (const InternetDataItem& line : kept)
        mLines.InsertSorted(line, nullptr, &CompareInternetDataItems);

    import.written = int32_t(kept.size()) + corrected;
    bool balanceStored = false;
    try {
        if (import.balanceFound && !newerBalance)
            balanceStored = KeepBankBalance(balanceAsOf, import.balance);
        GetTelPrefs(prefs);
        prefs.lastImported = latest;
        SetTelPrefs(prefs);
        // The account the person chose among the file's: its number, when the details hold it whole.
        if (!import.chosenAccount.empty()) {
            BankInfo info;
            GetCompte()->GetBankInfo(info);
            if (const std::string number = StatementAccountNumberToType(import.chosenAccount);
                !number.empty() && number.size() < sizeof info.accountNumber) {
                SetPString(info.accountNumber, number);
                GetCompte()->SetBankInfo(info);
            }
        }
    } catch (...) {
        // The account's settings refused the import's date or balance: the statement goes back to
        // what it was, so that the import is whole or absent.
        port::ReplaceFileContents(PathOf(statementFile), before);
        while (mTakenLineIds.GetCount() > takenBefore)
            mTakenLineIds.RemoveItemAt(mTakenLineIds.GetCount());
        throw;
    }
    return import.written > 0 || balanceStored;
}

void VRLCompteTel::LeaveOutUnshownCardLines(VRLStatementImport& import)
{
    const int16_t cards = mCards.Count();
    // With several cards, a numbered line shows only under the card of its number.
    const auto unshown = [&](const VRLImportLine& line) {
        return line.kind == kTelLineCard &&
               (cards == 0 ||
                (cards > 1 && line.number[0] != 0 && !FindCardByNumber(line.number, nullptr, nullptr)));
    };
    const auto first = std::find_if(import.lines.begin(), import.lines.end(), unshown);
    if (first == import.lines.end())
        return;
    const bool more = import.balanceFound || std::any_of(import.lines.begin(), import.lines.end(),
                                                         [&](const auto& line) { return !unshown(line); });
    if (!more) {
        // A file of unshown card lines alone brings nothing: refused, saying how to show them.
        if (cards == 0)
            throw CPException(kExceptionMessage, kImportTextList, kTextCardWithoutMode);
        Str255 message = Str255::FromStringTable(kImportTextList, kTextCardOfNoMode);
        ReplacePlaceholder(message.GetPtr(), 1, first->number);
        throw CPException(message.GetPtr());
    }
    import.cardsLeftOut.number = std::string(PStringView(first->number));
    import.cardsLeftOut.count = int32_t(std::count_if(import.lines.begin(), import.lines.end(), unshown));
    std::erase_if(import.lines, unshown);
    std::erase_if(import.cardsToMark, [&](const std::string& number) {
        if (cards == 0)
            return true;
        Str255 text;
        SetPString(text.GetPtr(), number);
        return cards > 1 && !number.empty() && !FindCardByNumber(text.GetPtr(), nullptr, nullptr);
    });
}

void VRLCompteTel::SayWhatWasLeftOut(const VRLStatementImport& import)
{
    if (import.servedAhead != 0) {
        Str255 message = Str255::FromStringTable(kImportTextList, kTextServedAhead);
        ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(DateText(import.servedAhead)).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(DateText(GetCurrentDateTime())).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 3, Str255::FromBytes(DateText(import.servedOn)).GetPtr());
        ShowMessage(message);
    }
    if (import.cardsLeftOut.count > 0) {
        Str255 message = Str255::FromStringTable(kImportTextList, kTextCardLinesLeftOut);
        ReplacePlaceholder(message.GetPtr(), 1,
                           Str255::FromBytes(std::to_string(import.cardsLeftOut.count)).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(import.cardsLeftOut.number).GetPtr());
        ShowMessage(message);
    }
    // What the bank changed of the lines it gave before, one text a line, said together: one
    // message, or one list under its heading.
    std::vector<Str255> changes;
    const Str255 fileDay = Str255::FromBytes(DateText(import.FileDay()));
    for (const VRLStatementImport::Amended& amended : import.amendedTaken) {
        Str255 message = Str255::FromStringTable(kImportTextList, kTextAmendedTaken);
        ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(DateText(amended.date)).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(amended.label).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 3, Str255::FromBytes(amended.before).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 4, Str255::FromBytes(amended.now).GetPtr());
        changes.push_back(message);
    }
    for (const VRLStatementImport::Changed& changed : import.changedTaken) {
        // What the line is now: what the bank changed of it, in the order a line is named.
        std::string now;
        const auto add = [&](const std::string& part) { now += (now.empty() ? "" : " ") + part; };
        if (changed.newDate != 0)
            add("du " + DateText(changed.newDate));
        if (!changed.newLabel.empty())
            add(std::string(Str255::FromUtf8("«\u00A0").View()) + changed.newLabel +
                std::string(Str255::FromUtf8("\u00A0»").View()));
        if (!changed.newAmount.empty())
            add("(" + changed.newAmount + ")");
        Str255 message = Str255::FromStringTable(kImportTextList, kTextChangedTaken);
        ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(DateText(changed.date)).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(changed.label).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 3, Str255::FromBytes(changed.amount).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 4, fileDay.GetPtr());
        ReplacePlaceholder(message.GetPtr(), 5, Str255::FromBytes(now).GetPtr());
        changes.push_back(message);
    }
    for (const VRLStatementImport::Withdrawn& withdrawn : import.withdrawn) {
        Str255 message =
            Str255::FromStringTable(kImportTextList, withdrawn.taken ? kTextWithdrawnTaken : kTextWithdrawn);
        ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(DateText(withdrawn.date)).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(withdrawn.label).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 3, Str255::FromBytes(withdrawn.amount).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 4, fileDay.GetPtr());
        changes.push_back(message);
    }
    // Texts said together: one alone, several in one list under a heading that counts them
    // (and names the file's day where it has its place).
    const auto sayTogether = [&](const std::vector<Str255>& texts, int16_t headingId) {
        if (texts.size() == 1) {
            ShowMessage(texts.front());
        } else if (!texts.empty()) {
            Str255 heading = Str255::FromStringTable(kImportTextList, headingId);
            ReplacePlaceholder(heading.GetPtr(), 1, Str255::FromBytes(std::to_string(texts.size())).GetPtr());
            ReplacePlaceholder(heading.GetPtr(), 2, fileDay.GetPtr());
            ShowMessageLines(heading, texts);
        }
    };
    sayTogether(changes, kTextChangesHeading);
    // The lines taken into operations the account no longer holds, offered again.
    std::vector<Str255> again;
    for (const VRLStatementImport::TakenAgain& line : import.takenAgain) {
        Str255 message = Str255::FromStringTable(kImportTextList, kTextTakenAgain);
        ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(DateText(line.date)).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(line.label).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 3, Str255::FromBytes(line.amount).GetPtr());
        again.push_back(message);
    }
    sayTogether(again, kTextTakenAgainHeading);
    if (import.cardsTickedAgain > 0) {
        Str255 message = Str255::FromStringTable(kImportTextList, kTextCardsTickedAgain);
        ReplacePlaceholder(message.GetPtr(), 1,
                           Str255::FromBytes(std::to_string(import.cardsTickedAgain)).GetPtr());
        ShowMessage(message);
    }
    if (import.older.count > 0 || import.older.balanceLeft) {
        // Of two files of one day one of which gives no hour, the one loaded after this file was.
        Str255 message = Str255::FromStringTable(
            kImportTextList,
            import.older.unordered || import.older.count == 0 ? kTextUnorderedFile : kTextOlderFile);
        // Two files of one day are told apart by the hour they were served.
        const bool oneDay = SameDay(import.FileDay(), import.older.newerDay);
        const auto when = [&](int32_t moment) {
            if (!oneDay || moment == TelLineDay(moment))
                return DateText(moment);
            uint8_t time[kPStringMax + 1];
            return DateText(moment) + " " + std::string(PStringView(TimeToText(moment, time))).substr(0, 5);
        };
        ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(when(import.FileDay())).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(when(import.older.newerDay)).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 3,
                           Str255::FromBytes(std::to_string(import.older.count)).GetPtr());
        ShowMessage(message);
    }
    if (import.heldInAccount.count > 0) {
        Str255 message = Str255::FromStringTable(kImportTextList, kTextHeldInAccount);
        ReplacePlaceholder(message.GetPtr(), 1,
                           Str255::FromBytes(std::to_string(import.heldInAccount.count)).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 2,
                           Str255::FromBytes(DateText(import.heldInAccount.first)).GetPtr());
        ReplacePlaceholder(message.GetPtr(), 3,
                           Str255::FromBytes(DateText(import.heldInAccount.last)).GetPtr());
        ShowMessage(message);
    }
    const VRLStatementImport::LeftOut& out = import.leftOut;
    if (out.count == 0) {
        // Nothing arrived: said, so that an empty list is not taken for a bank with nothing new.
        if (import.written == 0 && import.cardsLeftOut.count == 0 && import.amendedTaken.empty() &&
            import.changedTaken.empty() && import.withdrawn.empty() && import.older.count == 0 &&
            !import.older.balanceLeft && import.heldInAccount.count == 0)
            ShowMessageById(kStatementTextList, kTextNothingNew);
        return;
    }
    Str255 message =
        Str255::FromStringTable(kStatementTextList, out.newByBankId > 0 ? kTextLeftOutNew : kTextLeftOut);
    // Every place of a placeholder: the first date is named twice.
    const auto put = [&](int index, const std::string& text) {
        const std::string mark = "^" + std::to_string(index);
        while (message.View().find(mark) != std::string_view::npos)
            ReplacePlaceholder(message.GetPtr(), index, Str255::FromBytes(text).GetPtr());
    };
    put(1, std::to_string(out.count));
    put(2, DateText(out.first));
    put(3, DateText(out.last));
    put(4, DateText(out.filterDate));
    if (out.newByBankId > 0)
        put(5, std::to_string(out.newByBankId));
    ShowMessage(message);
}

bool VRLCompteTel::AcceptStatementCurrency(const VRLStatementImport& import)
{
    const FourCharCode account = GetCompte()->GetDeviseCode();
    if (import.currency.empty() || account == 0 || StatementCurrencyCode(import.currency) == account)
        return true;
    Str255 question = Str255::FromStringTable(kStatementTextList, kTextOtherCurrency);
    ReplacePlaceholder(question.GetPtr(), 1, Str255::FromBytes(import.currency).GetPtr());
    const Str255 code = Str255::FromFourCharCode(account);
    ReplacePlaceholder(question.GetPtr(), 2, Str255::FromBytes(TrimStatementBlanks(code.View())).GetPtr());
    return AskYesNo(question);
}

void VRLCompteTel::AskInternetBalance()
{
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    const uint16_t decimals = CurrentGroupe != nullptr ? uint16_t(CurrentGroupe->GetAmountDecimals()) : 2;
    Str255 answer;
    const bool separator = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    NumberToPString(prefs.balance, answer.GetPtr(), decimals, separator);
    // An answer that is no amount of the group's decimals, read as every typed amount ("1.234"
    // is 1 234, "1,234" is refused rather than kept behind 1,23), is refused with what to type
    // and comes back as typed.
    for (;;) {
        if (!AskTextById(kBalanceQuestionList, kTextBalanceQuestion, answer))
            return;
        const TypedAmount read = ReadTypedAmount(answer.GetPtr(), decimals);
        if (read.IsRead()) {
            // A figure confirmed as it stands keeps the day it is the bank's balance of, so that
            // the bank's newer balance still replaces it; a new figure is the balance of now.
            if (SameTelAmount(read.value, prefs.balance))
                return;
            SetBankBalance(GetCurrentDateTime(), read.value);
            return;
        }
        ShowAlert(TypedNumberRefusalMessage(read.refusal, int16_t(decimals)));
    }
}
