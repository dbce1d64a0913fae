#include "modules/register/VRLCompteListImportAction.h"

#include "foundation/CPBroadcastArray.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/CPViewServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationFieldTexts.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteReader.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/VRLSousOpDataStructure.h"
#include "modules/register/VRLCompteList.h"
#include "modules/statements/VRLStatementImport.h"
#include "modules/statements/formats/QIFReader.h"
#include "modules/statements/formats/StatementFieldFunctions.h"
#include "ui/dialogs/CPImportDialog.h"

#include <algorithm>
#include <string>

#include <vector>

namespace {

constexpr int16_t kFoundationErrorsList = 258;
constexpr int16_t kTextImportRefused = 7; // 25807 "Impossible d'importer ^1 dans ^2 !"

// The field each column fills, looked up once per import: 0 for a column not imported.
struct ColumnField {
    Str255 name;
    int16_t operationField = 0;
    int16_t sousOperationField = 0;
};

Str255 RefusedText(const Str255& text, const Str255& field)
{
    Str255 message = Str255::FromStringTable(kFoundationErrorsList, kTextImportRefused);
    ReplacePlaceholder(message.GetPtr(), 1, text.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, field.GetPtr());
    return message;
}

// Converts one column's text into its field; a refusal is shown and the field keeps what it
// held. On a split line an exception with a code shows its own message.
bool IsBlank(const Str255& text)
{
    return text.View().find_first_not_of(" \t") == std::string_view::npos;
}

// A date field's text holds a date, or is empty (no date): the date reading takes a missing
// day, month or year from today, so a word with no digit and no date letter (J, D, F, E for a
// day, M for this month, A or Y for this year) would read as today.
bool HoldsDate(const CPDataStructure& description, int16_t field, const Str255& text)
{
    FourCharCode code = 0, type = 0;
    int16_t offset = 0, size = 0;
    description.GetFieldInfo(field, code, type, offset, size);
    if (type != kFieldTypeDate)
        return true;
    return IsBlank(text) || text.View().find_first_of("0123456789JDFEMAY") != std::string_view::npos;
}

template <typename Record>
void ConvertField(const CPDataStructure& description, Record& record, int16_t field, Str255 text,
                  const Str255& fieldName, bool splitLine)
{
    const Record before = record;
    try {
        if (!HoldsDate(description, field, text))
            ThrowErrorCode(kErrBadFieldText);
        description.SetFieldFromText(&record, field, text);
        return;
    } catch (const CPException& failure) {
        record = before;
        if (failure.GetCode() == 0)
            return;
        ShowError(failure.GetCode(), splitLine ? Str255(failure.GetMessage()) : RefusedText(text, fieldName));
    } catch (const CPErrorCode& failure) {
        record = before;
        if (failure.code != 0)
            ShowError(failure.code, RefusedText(text, fieldName));
    } catch (...) {
        record = before;
        ShowAlert(RefusedText(text, fieldName));
    }
}

bool AtEnd(CPFormattedStream& stream)
{
    return stream.GetPos() >= stream.GetLength();
}

// Hands each column's text of one line to `take` and leaves the stream at the next line. A line
// shorter than the columns stops early; a longer one is cut.
template <typename Take>
void ReadLineTexts(CPFormattedStream& stream, const std::vector<ColumnField>& columns, Take take)
{
    bool endOfLine = false;
    for (const ColumnField& column : columns) {
        Str255 text;
        stream.ReadField(text, endOfLine);
        take(column, text);
        if (endOfLine)
            return;
    }
    if (!endOfLine)
        stream.SkipLine();
}

// Reads one line over the columns into the record; the columns it does not reach keep their
// defaults. Answers whether the line held any text.
template <typename Record>
bool ReadLine(CPFormattedStream& stream, const std::vector<ColumnField>& columns,
              const CPDataStructure& description, Record& record, bool splitLine)
{
    bool anyText = false;
    ReadLineTexts(stream, columns, [&](const ColumnField& column, const Str255& text) {
        anyText = anyText || !IsBlank(text);
        const int16_t field = splitLine ? column.sousOperationField : column.operationField;
        if (field != 0)
            ConvertField(description, record, field, text, column.name, splitLine);
    });
    return anyText;
}

constexpr int16_t kOperationDateField = 1; // 'date'
constexpr int16_t kSplitCountField = 18;   // 'ssop'

// Walks the operation lines as the import does (a blank line is none, the split-line lines an
// operation counts are passed over) and finds the first whose date does not read: that text is
// no operation, so the import refuses the whole text before it adds anything. The date's
// column text and name are given back.
bool FindUnreadableDate(CPFormattedStream& stream, const std::vector<ColumnField>& columns,
                        const VRLOpDataStructure& operationFields, VRLCompte& compte, Str255& text,
                        Str255& fieldName)
{
    while (!AtEnd(stream)) {
        OperationRecord scratch;
        InitOperationForCompte(scratch, compte, false);
        scratch.splitCount = 0;
        bool anyText = false;
        bool unreadable = false;
        ReadLineTexts(stream, columns, [&](const ColumnField& column, const Str255& field) {
            anyText = anyText || !IsBlank(field);
            if (column.operationField == kOperationDateField && !unreadable) {
                OperationRecord probe = scratch;
                Str255 copy = field;
                try {
                    if (!HoldsDate(operationFields, kOperationDateField, field))
                        ThrowErrorCode(kErrBadFieldText);
                    operationFields.SetFieldFromText(&probe, kOperationDateField, copy);
                } catch (...) {
                    unreadable = true;
                    text = field;
                    fieldName = column.name;
                }
            } else if (column.operationField == kSplitCountField) {
                Str255 copy = field;
                try {
                    operationFields.SetFieldFromText(&scratch, kSplitCountField, copy);
                } catch (...) {
                }
            }
        });
        if (unreadable)
            return true;
        for (int32_t lines = anyText ? scratch.splitCount : 0; lines > 0 && !AtEnd(stream); --lines)
            stream.SkipLine();
    }
    return false;
}

// The number of fields of the first line, in 32 bits; the stream is left after that line.
int32_t CountFirstLineFields(CPFormattedStream& stream)
{
    int32_t count = 0;
    bool endOfLine = false;
    while (!endOfLine) {
        Str255 text;
        stream.ReadField(text, endOfLine);
        ++count;
    }
    return count;
}

std::vector<ColumnField> MapColumns(const CPImExStructure& mapping, int32_t count,
                                    const VRLOpDataStructure& operationFields,
                                    const VRLSousOpDataStructure& sousOperationFields)
{
    std::vector<ColumnField> columns(static_cast<size_t>(count));
    for (int32_t c = 1; c <= count; ++c) {
        ColumnField& column = columns[size_t(c - 1)];
        if (c > INT16_MAX)
            continue;
        bool used = false;
        mapping.GetColumn(int16_t(c), column.name, used);
        if (!used || column.name.GetLength() == 0)
            continue;
        operationFields.FindFieldByName(column.name, column.operationField);
        sousOperationFields.FindFieldByName(column.name, column.sousOperationField);
    }
    return columns;
}

// Adds the operation with no split lines counted yet: the account counts each one added after.
int32_t AddBeforeSplitLines(VRLCompteAction& action, OperationRecord& operation)
{
    operation.splitCount = 0;
    operation.splitSum = 0.0;
    operation.splitTvaSum = 0.0;
    int32_t position = 0;
    action.AddOperation(&operation, position);
    return position;
}

constexpr size_t kLabelMax = 99;
constexpr size_t kPieceMax = 7;

// The payee and the memo joined by one blank, the whole cut to 99 characters; no blank is left
// at the end.
void MakeQifLabel(uint8_t* label, const QIFTransaction& transaction)
{
    const std::string_view payee = PStringView(transaction.payee.GetPtr());
    const std::string_view memo = PStringView(transaction.memo.GetPtr());
    std::string text(payee);
    if (!text.empty() && !memo.empty())
        text += ' ';
    text += memo;
    text.resize(std::min(text.size(), kLabelMax));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    SetPString(label, text);
}

void SetCutText(uint8_t* target, const Str255& text, size_t limit)
{
    SetPString(target, PStringView(text.GetPtr()).substr(0, limit));
}

// The pointé opening balance set so that the pointé balance equals the amount the file gave;
// undone and redone with the import.
class QifOpeningBalanceChange : public VRLCompteActionExtra {
public:
    QifOpeningBalanceChange(VRLCompte& compte, double amount) : VRLCompteActionExtra(compte)
    {
        account.GetReport(mPrevious);
        MontantSet balance;
        account.GetBalance(balance);
        mNew = mPrevious;
        mNew.pointe += amount - balance.pointe;
        account.SetReport(mNew);
    }
    void Undo() override { account.SetReport(mPrevious); }
    void Redo() override { account.SetReport(mNew); }

private:
    MontantSet mPrevious;
    MontantSet mNew;
};

// The amount and its original currency and amount of a record from an account in `from`.
template <typename Record> void ConvertFromOtherCurrency(Record& record, FourCharCode from, FourCharCode to)
{
    if (from == 0 || from == to)
        return;
    record.entryAmount = record.amount;
    record.entryCurrency = from;
    record.amount = VRLCompte::ConvertDeviseAmount(from, to, record.amount);
}

} // namespace

void PrepareImportDialog(CPImportDialog& dialog, const CPDataStructure& description, CPTabCrStream& text)
{
    dialog.ShowRecord(1, &text);
    const int16_t fieldCount = description.GetFieldCount();
    dialog.SetFieldCount(fieldCount);
    // Offered first to link a column named like a field (the first line then names the
    // columns), then to list every field not yet placed.
    for (const bool fromHeader : {true, false}) {
        for (int16_t field = 1; field <= fieldCount; ++field) {
            Str255 name;
            description.GetFieldName(field, name);
            dialog.AddField(name, fromHeader);
        }
    }
    dialog.EqualizeRows();
}

bool TabTextAddsOperations(VRLCompte& compte, CPStream& stream)
{
    CPTabCrStream text(stream, false);
    const VRLOpDataStructure operationFields(compte);
    const VRLSousOpDataStructure sousOperationFields(compte);
    const CPImExStructure mapping(&operationFields);
    text.Seek(0, kSeekFromStart);
    if (AtEnd(text))
        return false;
    const std::vector<ColumnField> columns =
        MapColumns(mapping, CountFirstLineFields(text), operationFields, sousOperationFields);
    text.Seek(0, kSeekFromStart);
    Str255 refused, refusedField;
    if (FindUnreadableDate(text, columns, operationFields, compte, refused, refusedField))
        return false;
    text.Seek(0, kSeekFromStart);
    bool anyText = false;
    while (!AtEnd(text) && !anyText)
        ReadLineTexts(text, columns,
                      [&](const ColumnField&, const Str255& field) { anyText = anyText || !IsBlank(field); });
    return anyText;
}

VRLCompteListImportAction::VRLCompteListImportAction(VRLCompteList& list, int16_t undoList, int16_t undoIndex,
                                                     int16_t redoList, int16_t redoIndex)
    : VRLCompteListAction(list, undoList, undoIndex, redoList, redoIndex)
{
}

bool VRLCompteListImportAction::ImportTabText(CPStream& stream, bool titles)
{
    CPTabCrStream text(stream, false);
    const VRLOpDataStructure description(GetCompte());
    const CPImExStructure mapping(&description);
    return ImportRows(mapping, text, titles);
}

bool VRLCompteListImportAction::ImportRows(const CPImExStructure& mapping, CPFormattedStream& stream,
                                           bool titles)
{
    VRLCompte& compte = GetCompte();
    const VRLOpDataStructure operationFields(compte);
    const VRLSousOpDataStructure sousOperationFields(compte);
    CPStackArrayLoad load(mList.GetRows());

    stream.Seek(0, kSeekFromStart);
    if (AtEnd(stream))
        return false;
    const int32_t count = CountFirstLineFields(stream);
    const std::vector<ColumnField> columns = MapColumns(mapping, count, operationFields, sousOperationFields);
    if (!titles)
        stream.Seek(0, kSeekFromStart);
    const int32_t firstLine = stream.GetPos();

    Str255 refused, refusedField;
    bool unreadable = false;
    {
        const CPWaitCursor cursor;
        unreadable = FindUnreadableDate(stream, columns, operationFields, compte, refused, refusedField);
    }
    if (unreadable) {
        ShowError(kErrBadFieldText, RefusedText(refused, refusedField));
        return false;
    }
    stream.Seek(firstLine, kSeekFromStart);
    const CPWaitCursor cursor;
    bool added = false;
    while (!AtEnd(stream)) {
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        if (!ReadLine(stream, columns, operationFields, operation, false))
            continue; // a blank line is no operation
        int32_t lines = operation.splitCount;
        const int32_t position = AddBeforeSplitLines(*this, operation);
        added = true;
        for (; lines > 0 && !AtEnd(stream); --lines) {
            SousOperationRecord line;
            InitSousOperationOf(line, operation);
            ReadLine(stream, columns, sousOperationFields, line, true);
            int32_t linePosition = 0;
            AddSousOperation(position, &line, linePosition, true);
        }
    }
    return added;
}

namespace {

constexpr int16_t kImportTextList = 429;
constexpr int16_t kTextBadDateAtLine = 55; // 42955 "Date incorrecte à la ligne ^1 : « ^2 »…"

// What one pass over a QIF text found: its bank transactions, the opening balance it gives (an
// account header's, or an "Opening Balance" transaction's) and its section types.
struct QifTextSummary {
    int32_t transactions = 0;
    bool hasBalance = false;
    double balance = 0.0;
    std::vector<std::string> sectionTypes;
};

void NoteSectionType(std::vector<std::string>& types, std::string_view type)
{
    const bool known = std::any_of(types.begin(), types.end(),
                                   [&](const std::string& seen) { return EqualWin1252NoCase(seen, type); });
    if (!known && !type.empty())
        types.emplace_back(type);
}

// The line (from 1) that begins at byte `offset` of the text: CR, LF and CR LF end a line.
int32_t LineNumberAt(CPTabCrStream& stream, int32_t offset)
{
    std::vector<char> bytes(size_t(std::max(offset, 0)));
    int32_t count = int32_t(bytes.size());
    stream.Seek(0, kSeekFromStart);
    if (count > 0)
        stream.Read(bytes.data(), count);
    int32_t line = 1;
    for (int32_t i = 0; i < count; ++i) {
        if (bytes[size_t(i)] == '\n' ||
            (bytes[size_t(i)] == '\r' && (i + 1 >= count || bytes[size_t(i) + 1] != '\n')))
            ++line;
    }
    return line;
}

[[noreturn]] void RefuseBadDate(CPTabCrStream& stream, const QIFReader& reader)
{
    Str255 message = Str255::FromStringTable(kImportTextList, kTextBadDateAtLine);
    const Str255 line = Str255::FromBytes(std::to_string(LineNumberAt(stream, reader.GetFailedDateStart())));
    ReplacePlaceholder(message.GetPtr(), 1, line.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, reader.GetFailedDateText().GetPtr());
    throw CPException(message.GetPtr());
}

// An amount that does not read refuses the text naming its line and why.
[[noreturn]] void RefuseBadAmount(CPTabCrStream& stream, const StatementValueError& error)
{
    const int32_t line = LineNumberAt(stream, error.GetLineStart());
    throw CPException(StatementValueMessage(error, line).GetPtr());
}

// One pass over the whole text from its start: `take` gets each bank transaction with its split
// lines, in file order. A date or an amount that does not read is refused naming its line.
template <typename Take>
QifTextSummary ReadQifText(CPTabCrStream& stream, bool monthFirst, const StatementAmountReader& amounts,
                           Take take)
{
    stream.Seek(0, kSeekFromStart);
    QIFReader reader(stream, kQIFLayoutStandard, monthFirst);
    reader.SetAmountRules(amounts);
    QIFAccountInfo account;
    QifTextSummary summary;
    std::vector<QIFSplit> splits;
    bool bank = false;
    uint8_t kind = 0;
    while (reader.PeekLineKind(kind)) {
        if (kind == kQIFLineHeader) {
            const int32_t start = stream.GetPos();
            Str255 value;
            if (reader.ReadHeaderLine(value) == kQIFHeaderType) {
                std::string_view type = PStringView(value.GetPtr());
                type.remove_prefix(std::min(type.find_first_not_of(' '), type.size()));
                type = type.substr(0, type.find_last_not_of(' ') + 1);
                bank = EqualWin1252NoCase(type, "Bank");
                NoteSectionType(summary.sectionTypes, type);
            }
            stream.Seek(start, kSeekFromStart);
            if (reader.ReadHeaderLine(value) == kQIFHeaderAccount)
                reader.ReadAccountInfo(account);
            continue;
        }
        if (kind == kQIFLineOption) {
            Str255 text;
            reader.SkipOptionLine(text);
            continue;
        }
        if (!bank) {
            reader.SkipLine();
            continue;
        }
        QIFTransaction transaction;
        bool splitFollows = false;
        bool openingBalance = false;
        bool read = false;
        try {
            read = reader.ReadTransaction(transaction, splitFollows, openingBalance);
            splits.clear();
            while (read && splitFollows) {
                QIFSplit split;
                if (!reader.ReadSplit(split, splitFollows))
                    break;
                splits.push_back(split);
            }
        } catch (const StatementValueError& error) {
            RefuseBadAmount(stream, error);
        } catch (const CPException& failure) {
            if (reader.GetFailedDateStart() >= 0)
                RefuseBadDate(stream, reader);
            throw;
        }
        if (!read)
            continue;
        // An opening balance is no operation; split lines that follow it are read past.
        if (openingBalance) {
            account.hasBalance = true;
            account.balance = transaction.amount;
            continue;
        }
        ++summary.transactions;
        take(transaction, splits);
    }
    summary.hasBalance = account.hasBalance;
    summary.balance = account.balance;
    return summary;
}

} // namespace

bool VRLCompteListImportAction::ImportQif(CPTabCrStream& stream, bool monthFirst)
{
    // The whole text is read once before anything is added: a file that cannot be read whole
    // is refused with nothing changed.
    VRLCompte& compte = GetCompte();
    const StatementAmountReader amounts = AccountAmountReader(compte);
    const QifTextSummary summary =
        ReadQifText(stream, monthFirst, amounts, [](const QIFTransaction&, const std::vector<QIFSplit>&) {});
    mQifSectionTypes = summary.sectionTypes;
    if (summary.transactions == 0 && !summary.hasBalance)
        return false;

    CPResourceSet& categories = compte.GetCategoriesSet();
    CPStackArrayLoad load(mList.GetRows());
    const CPWaitCursor cursor;
    ReadQifText(stream, monthFirst, amounts,
                [&](const QIFTransaction& transaction, const std::vector<QIFSplit>& splits) {
                    OperationRecord operation;
                    InitOperationForCompte(operation, compte, false);
                    operation.date = transaction.date;
                    if (transaction.date != 0)
                        operation.month = uint16_t(GetMonthOfDate(transaction.date));
                    operation.amount = transaction.amount;
                    MakeQifLabel(operation.label, transaction);
                    SetCutText(operation.noPiece, transaction.number, kPieceMax);
                    operation.categoryId = FindOrCreateReference(categories, transaction.category);
                    const int32_t position = AddBeforeSplitLines(*this, operation);
                    for (const QIFSplit& split : splits) {
                        SousOperationRecord line;
                        InitSousOperationOf(line, operation);
                        SetCutText(line.label, split.memo, kLabelMax);
                        line.amount = split.amount;
                        line.categoryId = FindOrCreateReference(categories, split.category);
                        int32_t linePosition = 0;
                        AddSousOperation(position, &line, linePosition, true);
                    }
                });
    if (summary.hasBalance)
        AddNestedItem(std::make_unique<QifOpeningBalanceChange>(compte, summary.balance));
    return true;
}

bool VRLCompteListImportAction::ImportCompte(VRLCompteReader& reader)
{
    VRLCompte& compte = GetCompte();
    CPResourceSet& categories = compte.GetCategoriesSet();
    CPResourceSet& affectations = compte.GetAffectationsSet();
    CPResourceSet& modes = compte.GetModesSet();
    CPResourceSet& titres = compte.GetTitresSet();
    CPStackArrayLoad load(mList.GetRows());
    const FourCharCode from = reader.GetCurrency();
    const FourCharCode to = compte.GetDeviseCode();
    bool imported = false;
    const CPWaitCursor cursor;

    OperationRecord source;
    Str255 categorie, affectation, mode, titre;
    int32_t cursorPosition = 0;
    for (bool more = reader.ReadFirstOperation(source, categorie, affectation, mode, titre, cursorPosition);
         more; more = reader.ReadNextOperation(source, categorie, affectation, mode, titre, cursorPosition)) {
        OperationRecord operation = source;
        operation.categoryId = FindOrCreateReference(categories, categorie);
        operation.affectationId = FindOrCreateReference(affectations, affectation);
        operation.modeId = FindOrCreateReference(modes, mode);
        if (operation.isTitre != 0)
            operation.titreId = FindOrCreateReference(titres, titre);
        ConvertFromOtherCurrency(operation, from, to);
        // The other file's transfer link, note and attachment name records of that file: the
        // operation arrives plain.
        operation.targetId = 0;
        operation.counterpartNumber = 0;
        operation.transferLink = 0;
        operation.noteRef = 0;
        operation.documentRef = 0;
        const int32_t position = AddBeforeSplitLines(*this, operation);
        imported = true;
        if (source.splitCount <= 0)
            continue;
        SousOperationRecord sourceLine;
        Str255 lineCategorie, lineAffectation;
        int32_t lineCursor = 0;
        const int32_t sourceNumber = source.header.number;
        for (bool line = reader.ReadFirstSousOperation(sourceNumber, sourceLine, lineCategorie,
                                                       lineAffectation, lineCursor);
             line; line = reader.ReadNextSousOperation(sourceNumber, sourceLine, lineCategorie,
                                                       lineAffectation, lineCursor)) {
            SousOperationRecord copy = sourceLine;
            copy.parentNumber = int16_t(operation.header.number);
            copy.categoryId = FindOrCreateReference(categories, lineCategorie);
            copy.affectationId = FindOrCreateReference(affectations, lineAffectation);
            ConvertFromOtherCurrency(copy, from, to);
            int32_t linePosition = 0;
            AddSousOperation(position, &copy, linePosition, true);
        }
    }
    return imported;
}
