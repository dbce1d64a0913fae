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
#include "foundation/CPTabCrStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/ForeignText.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/VRLStatementImport.h"
#include "modules/statements/formats/OFXReader.h"
#include "modules/statements/formats/QIFReader.h"
#include "modules/statements/formats/StatementFieldFunctions.h"
#include "modules/statements/formats/TelColumnReader.h"
#include "modules/statements/formats/TelCompteReader.h"
#include "modules/statements/formats/TelRecordReader.h"
#include "modules/statements/formats/TelSoldeReader.h"
#include "modules/statements/formats/TelTagReader.h"
#include "ui/dialogs/TypedNumberMessages.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

// "Problème rencontré lors de l'importation du fichier internet !"
constexpr int16_t kImportTextList = 351;
constexpr int16_t kTextImportProblem = 13;
constexpr int16_t kTextCardOfNoMode = 10;    // 35110 "Ce fichier est le relevé de la carte n° ^1…"
constexpr int16_t kTextCardWithoutMode = 14; // 35114 "Ce fichier est un relevé de carte bancaire…"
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

std::string AmountText(double amount)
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

// What tells two imported lines of one day apart: the bank's identifier, else amount and label.
std::string LineKey(const VRLImportLine& line)
{
    std::string key = line.bankId.empty()
                          ? "L" + AmountText(line.amount) + "|" + std::string(PStringView(line.label))
                          : "F" + line.bankId;
    for (char& c : key) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return key;
}

// A record of the lines imported on a day: its day and its key; false for any other line.
bool ReadImportRecord(std::string_view line, int32_t& day, std::string_view& key)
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
    return stored::PStringToDate(dateText, day);
}

// Calls `visit` with each line of the text, its line end included.
template <typename Visit> void ForEachLine(std::string_view text, Visit visit)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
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

// What the statement received, from its import records: each line's day and key, counted (two
// equal lines of a day, two records), the days recorded, the bank's identifiers of any day and
// the earliest day recorded with one (0 for none).
struct ReceivedLines {
    std::map<std::pair<std::string, std::string>, int> lines;
    std::set<std::string> days;
    std::set<std::string> bankIds;
    int32_t bankIdsSince = 0;
};

ReceivedLines ReadReceivedLines(const std::string& text)
{
    ReceivedLines received;
    ForEachLine(text, [&](std::string_view line, std::string_view) {
        int32_t date = 0;
        std::string_view key;
        if (!ReadImportRecord(line, date, key))
            return;
        const std::string day = DateText(date);
        ++received.lines[{day, std::string(key)}];
        received.days.insert(day);
        if (key.starts_with('F')) {
            received.bankIds.emplace(key);
            if (received.bankIdsSince == 0 || CompareDates(date, received.bankIdsSince) < 0)
                received.bankIdsSince = date;
        }
    });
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
            else if (IsOFXFile(rawTab))
                ImportOFXStatement(rawTab, import);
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
    // day. A damaged record goes.
    CPFileStream statement(statementFile);
    statement.Open(kPermissionReadWrite);
    const std::string before = ReadWhole(statement);
    std::string after;
    after.reserve(before.size());
    ForEachLine(before, [&](std::string_view line, std::string_view whole) {
        int32_t date = 0;
        std::string_view key;
        if (line.starts_with(kCodeImported) && !ReadImportRecord(line, date, key))
            return;
        after += whole;
    });
    if (after.size() != before.size()) {
        statement.SetLength(0);
        statement.Seek(0, kSeekFromStart);
        int32_t count = int32_t(after.size());
        statement.Write(after.data(), count);
    }
    statement.Close();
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
                import.balanceFound = true;
                import.balance = item.amount;
                import.balanceDate = item.date;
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
        if (import.leftOut.count > 0)
            SayWhatWasLeftOut(import);
    } catch (const CPException& failure) {
        ReportException(failure);
    } catch (...) {
        ShowAlertById(kErrorTextList, kTextGeneralError);
    }
    LoadTelFile(statementFile);
    RebuildShownLines();
}

bool VRLCompteTel::WriteStatementItems(const CPFileSpec& statementFile, VRLStatementImport& import)
{
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    const int32_t lastImported = prefs.lastImported;
    int32_t latest = lastImported;

    // Before anything is stored: card lines go only where a window shows them.
    RefuseUnshownCardLines(import);

    CPFileStream statement(statementFile);
    statement.Open(kPermissionReadWrite);
    const std::string before = ReadWhole(statement);
    ReceivedLines received = ReadReceivedLines(before);
    import.leftOut = {};
    import.leftOut.filterDate = lastImported;
    const auto leaveOut = [&](const VRLImportLine& collected) {
        VRLStatementImport::LeftOut& out = import.leftOut;
        ++out.count;
        if (out.first == 0 || CompareDates(collected.date, out.first) < 0)
            out.first = collected.date;
        if (out.last == 0 || CompareDates(collected.date, out.last) > 0)
            out.last = collected.date;
        // An identifier the statement never received, of a day since it records them: new.
        if (!collected.bankId.empty() && received.bankIdsSince != 0 &&
            CompareDates(collected.date, received.bankIdsSince) >= 0)
            ++out.newByBankId;
    };
    // The card lines the statement held, each answering for one line of the file.
    std::vector<int32_t> matchedCards;

    for (const std::string& card : import.cardsToMark) {
        Str255 number;
        SetPString(number.GetPtr(), card);
        MarkCardLines(card.empty() ? nullptr : number.GetPtr());
    }

    // The lines kept, with their keys; then the text appended at once.
    std::string added;
    for (const auto& [date, amount] : import.balanceLines) {
        AppendField(added, "SOLD", false);
        AppendField(added, DateText(date), false);
        AppendField(added, AmountText(amount), true);
    }
    std::vector<InternetDataItem> kept;
    std::vector<std::string> keys;
    const int32_t start = int32_t(before.size());
    for (const VRLImportLine& collected : import.lines) {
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
        std::string key;
        if (line.kind == kTelLineOperation) {
            key = LineKey(collected);
            // A line the statement received (the same of its day, each record answering for one
            // line of the file; or its bank identifier on any day) is no new line.
            auto known = received.lines.find({DateText(line.date.Stored()), key});
            if (known != received.lines.end() && known->second > 0) {
                --known->second;
                continue;
            }
            if (!collected.bankId.empty() && received.bankIds.contains(key))
                continue;
            // The filter: a line of a day on or before the latest imported date is left out, and
            // told; of that very day only when the statement recorded nothing of it.
            if (lastImported != 0) {
                const int32_t order = CompareDates(line.date.Stored(), lastImported);
                if (order < 0 || (order == 0 && !received.days.contains(DateText(lastImported)))) {
                    leaveOut(collected);
                    continue;
                }
            }
        } else if (!IsNewCardLine(line, &matchedCards)) {
            continue;
        }
        line.lineId = start + int32_t(added.size());
        AppendField(added, line.kind == kTelLineOperation ? "OPER" : "ECCB", false);
        AppendField(added, DateText(line.date.Stored()), false);
        AppendField(added, PStringView(line.label), false);
        AppendField(added, AmountText(line.amount), false);
        AppendField(added, PStringView(line.number), false);
        AppendField(added, "", true);
        if (line.kind == kTelLineOperation) {
            if (line.number[0] == 0)
                FindChequeNumber(line.label, line.number);
            if (latest == 0 || CompareDates(line.date.Stored(), latest) > 0)
                latest = line.date.Stored();
        }
        kept.push_back(line);
        keys.push_back(key);
    }
    // Every operation line is recorded: a later file that sends it again is known.
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].kind == kTelLineOperation) {
            AppendField(added, kCodeImported, false);
            AppendField(added, DateText(kept[i].date.Stored()), false);
            AppendField(added, keys[i], true);
        }
    }
    if (!added.empty()) {
        statement.Seek(0, kSeekFromEnd);
        int32_t count = int32_t(added.size());
        statement.Write(added.data(), count);
    }
    statement.Close();
    for (const InternetDataItem& line : kept)
        mLines.InsertSorted(line, nullptr, &CompareInternetDataItems);

    // A file that brings no line does not replace a balance with an older one of its own.
    import.written = int32_t(kept.size());
    const bool olderBalance = kept.empty() && import.balanceAsOf != 0 && prefs.balanceDate != 0 &&
                              CompareDates(import.balanceAsOf, prefs.balanceDate) < 0;
    const bool balanceStored = import.balanceFound && !olderBalance;
    if (balanceStored)
        SetBankBalance(import.balanceDate != 0 ? import.balanceDate : GetCurrentDateTime(), import.balance);
    GetTelPrefs(prefs);
    prefs.lastImported = latest;
    SetTelPrefs(prefs);
    // The account the person chose among the file's: its number, when the details hold it whole.
    if (!import.chosenAccount.empty()) {
        BankInfo info;
        GetCompte()->GetBankInfo(info);
        if (import.chosenAccount.size() < sizeof info.accountNumber) {
            SetPString(info.accountNumber, import.chosenAccount);
            GetCompte()->SetBankInfo(info);
        }
    }
    return !kept.empty() || balanceStored;
}

void VRLCompteTel::RefuseUnshownCardLines(const VRLStatementImport& import)
{
    const int16_t cards = mCards.Count();
    for (const VRLImportLine& line : import.lines) {
        if (line.kind != kTelLineCard)
            continue;
        if (cards == 0)
            throw CPException(kExceptionMessage, kImportTextList, kTextCardWithoutMode);
        // With several cards, a numbered line shows only under the card of its number.
        if (cards > 1 && line.number[0] != 0 && !FindCardByNumber(line.number, nullptr, nullptr)) {
            Str255 message = Str255::FromStringTable(kImportTextList, kTextCardOfNoMode);
            ReplacePlaceholder(message.GetPtr(), 1, line.number);
            throw CPException(message.GetPtr());
        }
    }
}

void VRLCompteTel::SayWhatWasLeftOut(const VRLStatementImport& import)
{
    const VRLStatementImport::LeftOut& out = import.leftOut;
    if (out.count == 0) {
        // Nothing arrived: said, so that an empty list is not taken for a bank with nothing new.
        if (import.written == 0)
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
            SetBankBalance(GetCurrentDateTime(), read.value);
            return;
        }
        ShowAlert(TypedNumberRefusalMessage(read.refusal, int16_t(decimals)));
    }
}
