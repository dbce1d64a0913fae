#include "modules/register/VRLCompteListImportAction.h"

#include "foundation/AmountTexts.h"
#include "foundation/CPBroadcastArray.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/CPViewServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "foundation/TypedNumberHint.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/ConvertedSplitOperation.h"
#include "model/account/CounterpartMemory.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationFieldTexts.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteReader.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/VRLSousOpDataStructure.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/CopiedTextCurrency.h"
#include "modules/register/VRLCompteList.h"
#include "modules/statements/VRLStatementImport.h"
#include "modules/statements/formats/QIFReader.h"
#include "modules/statements/formats/StatementFieldFunctions.h"
#include "ui/dialogs/CPImportDialog.h"
#include "ui/dialogs/TypedNumberMessages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int16_t kFoundationErrorsList = 258;
constexpr int16_t kTextImportRefused = 7; // 25807 "Impossible d'importer ^1 dans ^2 !"
constexpr int16_t kRegisterMessagesList = 407;
constexpr int16_t kTextCameBackPlain = 32; // 40732 "… reviennent sans lien : ^1. …"
constexpr int16_t kKeptAsideList = 490;
constexpr int16_t kTextKeptTaken = 74;   // 49074 "« ^1 », gardé à part par ce compte : ^2 … reprise(s), ^3 …"
constexpr int16_t kTextKeptNothing = 75; // 49075 "« ^1 », gardé à part … rien n'a été importé."
constexpr int16_t kTextKeptWithNotes = 83; // 49083 "… ^4 supprimée(s), notes reprises."

// The operations of an account file that were a transfer or a counterpart and came back without
// their link, named for the person: "label" (date), as many as the message holds, then "…".
class CameBackPlain {
public:
    void Note(const OperationRecord& operation)
    {
        ++mCount;
        std::string name = "\"" + std::string(PStringView(operation.label)) + "\"";
        if (operation.date != 0) {
            uint8_t date[kPStringMax + 1];
            name += " (" + std::string(PStringView(DateToPString(operation.date.Stored(), date))) + ")";
        }
        mNames.push_back(std::move(name));
    }
    void Tell() const
    {
        if (mCount == 0)
            return;
        Str255 message = Str255::FromStringTable(kRegisterMessagesList, kTextCameBackPlain);
        const size_t room = kPStringMax > message.GetLength() + 2 ? kPStringMax - message.GetLength() + 2 : 0;
        std::string list;
        for (const std::string& name : mNames) {
            const std::string next = list.empty() ? name : list + ", " + name;
            if (next.size() + 4 > room) {
                list += list.empty() ? "\x85" : ", \x85";
                break;
            }
            list = next;
        }
        const Str255 names = Str255::FromBytes(list);
        ReplacePlaceholder(message.GetPtr(), 1, names.GetPtr());
        ShowAlert(message);
    }

private:
    size_t mCount = 0;
    std::vector<std::string> mNames;
};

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

constexpr int16_t kSplitCountField = 18; // 'ssop'
constexpr FourCharCode kQuantityField = FourCharHi("qty ");

// 42962 "Ligne ^1, colonne « ^2 » : « ^3 » n'est pas une date…"
constexpr int16_t kTextUnreadDateAtLine = 62;
// 42963 "Ligne ^1, colonne « ^2 » : « ^3 » n'est pas un nombre. ^4 Rien n'a été ajouté."
constexpr int16_t kTextUnreadNumberAtLine = 63;
// 42964 "Ligne ^1, colonne « ^2 », « ^3 » : ^4 Rien n'a été ajouté."
constexpr int16_t kTextRefusedAtLine = 64;
constexpr int16_t kRegisterImportList = 429;
// What the refusal shows of the text.
constexpr size_t kShownText = 40;

// A field's code and type.
struct FieldKind {
    FourCharCode code = 0;
    FourCharCode type = 0;
};

FieldKind FieldTypeOf(const CPDataStructure& description, int16_t field)
{
    FieldKind info;
    int16_t offset = 0, size = 0;
    description.GetFieldInfo(field, info.code, info.type, offset, size);
    return info;
}

// The numbers of one text read as the account reads the files it imports: amounts with the
// group's decimals and the account's currency alone beside them, quantities with the group's
// quantity decimals; a text that reads two ways follows the decimal mark the text's other
// numbers show, else the person's (',').
class TextNumbers {
public:
    explicit TextNumbers(VRLCompte& compte)
        : mAmounts(AccountAmountReader(compte)),
          mQuantities(uint16_t(CurrentGroupe != nullptr ? CurrentGroupe->GetQuantityDecimals() : 2)), mWholes(0)
    {
        mQuantities.SetAccountCurrency({}, {});
        mWholes.SetAccountCurrency({}, {});
        for (StatementAmountReader* reader : {&mAmounts, &mQuantities, &mWholes})
            reader->SetUndecidedDecimalMark(GetDecimalSeparator());
    }
    void BeginSurvey()
    {
        for (StatementAmountReader* reader : {&mAmounts, &mQuantities, &mWholes})
            reader->BeginSurvey();
    }
    void EndSurvey()
    {
        for (StatementAmountReader* reader : {&mAmounts, &mQuantities, &mWholes})
            reader->EndSurvey();
    }
    // A whole number (a count of split lines): by the text's marks, its decimals zeros ("2,00" is
    // 2, "2,50" refused). Raises StatementValueError for a text that does not read.
    double ReadWhole(const Str255& text)
    {
        // A sign or a mark alone is no number, though the amounts' grammar reads it as 0.
        if (!IsBlank(text) && text.View().find_first_of("0123456789") == std::string_view::npos)
            throw StatementValueError(StatementValueError::Kind::kAmount, text.View());
        return mWholes.Read(text.View());
    }
    // The count of split lines a line gives: while the marks are surveyed, as typed; 0 for a text
    // that does not read, which the check of the fields then refuses.
    int32_t SplitCount(const Str255& text)
    {
        if (!mWholes.WasSurveyed())
            return std::max(ReadTypedWholeNumber(text.View(), 0, INT16_MAX).value, 0);
        try {
            const double value = ReadWhole(text);
            return WholeNumberRefusal(value, 0, INT16_MAX) == AmountTextRefusal::kNone ? int32_t(value) : 0;
        } catch (const StatementValueError&) {
            return 0;
        }
    }
    // Raises StatementValueError for a text that does not read (in the survey: no number at all).
    double Read(FourCharCode field, const Str255& text)
    {
        return (field == kQuantityField ? mQuantities : mAmounts).Read(text.View());
    }
    uint16_t GetDecimals(FourCharCode field) const
    {
        return (field == kQuantityField ? mQuantities : mAmounts).GetDecimals();
    }

private:
    StatementAmountReader mAmounts;
    StatementAmountReader mQuantities;
    StatementAmountReader mWholes;
};

// A whole-number field's text that reads as a number but not as a value the field holds.
struct WholeFieldRefused {
    AmountTextRefusal refusal;
    int64_t low;
    int64_t high;
};

// 42968 "Aucune colonne du texte n'est liée à un champ des opérations…"
constexpr int16_t kTextNoColumnLinked = 68;
// 42969 "^1 ligne(s) du texte ne donnent aucun champ lié (la première : ligne ^2)…"
constexpr int16_t kTextLinesWithoutField = 69;

// A date or number field of a line that does not read: the import is refused naming it.
struct UnreadField {
    int32_t line = 0;
    Str255 column;
    Str255 text;
    bool date = false;
    AmountTextRefusal refusal = AmountTextRefusal::kNotANumber;
    uint16_t decimals = 2;
    // A whole number beyond its field's bounds: the bounds, said in place of the hint.
    Str255 bounds;
};

AmountTextRefusal RefusalOf(StatementValueError::Kind kind)
{
    switch (kind) {
    case StatementValueError::Kind::kAmountMark:
        return AmountTextRefusal::kAmbiguousMark;
    case StatementValueError::Kind::kAmountDecimals:
        return AmountTextRefusal::kTooManyDecimals;
    case StatementValueError::Kind::kAmountDigits:
        return AmountTextRefusal::kTooManyDigits;
    case StatementValueError::Kind::kAmountWord:
    case StatementValueError::Kind::kAmountSigns:
        return AmountTextRefusal::kWord;
    default:
        return AmountTextRefusal::kNotANumber;
    }
}

// "Ligne 3, colonne « Montant » : « 1.2.3 » n'est pas un nombre." and what to type.
Str255 UnreadFieldMessage(const UnreadField& unread)
{
    const bool bounded = unread.bounds.GetLength() > 0;
    Str255 message = Str255::FromStringTable(kRegisterImportList, unread.date ? kTextUnreadDateAtLine
                                                                  : bounded   ? kTextRefusedAtLine
                                                                              : kTextUnreadNumberAtLine);
    std::string shown(unread.text.View().substr(0, kShownText));
    std::replace(shown.begin(), shown.end(), '\t', ' ');
    ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(std::to_string(unread.line)).GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, unread.column.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 3, Str255::FromBytes(shown).GetPtr());
    if (!unread.date) {
        Str255 hint = unread.bounds;
        if (!bounded)
            AppendTypedNumberHint(hint, unread.refusal, int16_t(unread.decimals));
        ReplacePlaceholder(message.GetPtr(), 4, hint.GetPtr());
    }
    return message;
}

// The lines that held text but gave no field: no operation is made of them.
struct LinesWithoutField {
    int32_t count = 0;
    int32_t first = 0;
};

Str255 LinesWithoutFieldMessage(const LinesWithoutField& without)
{
    Str255 message = Str255::FromStringTable(kRegisterImportList, kTextLinesWithoutField);
    ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(std::to_string(without.count)).GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(std::to_string(without.first)).GetPtr());
    return message;
}

// Reads a number field's text by the import's rule, or a date field's, into the record.
template <typename Record>
void ReadValueField(const CPDataStructure& description, Record& record, int16_t field, const Str255& text,
                    TextNumbers& numbers)
{
    const FieldKind info = FieldTypeOf(description, field);
    if (info.type == kFieldTypeNumber) {
        const double value = numbers.Read(info.code, text);
        description.SetFieldValue(&record, field, &value);
        return;
    }
    if (int64_t low = 0, high = 0; description.GetWholeFieldBounds(field, low, high)) {
        const double value = numbers.ReadWhole(text);
        if (const AmountTextRefusal refusal = WholeNumberRefusal(value, low, high);
            refusal != AmountTextRefusal::kNone)
            throw WholeFieldRefused{refusal, low, high};
        description.SetWholeFieldValue(&record, field, int32_t(value));
        return;
    }
    if (!HoldsDate(description, field, text))
        ThrowErrorCode(kErrBadFieldText);
    Str255 copy = text;
    description.SetFieldFromText(&record, field, copy);
}

bool IsValueField(const CPDataStructure& description, int16_t field)
{
    const FourCharCode type = FieldTypeOf(description, field).type;
    int64_t low = 0, high = 0;
    return type == kFieldTypeNumber || type == kFieldTypeDate ||
           description.GetWholeFieldBounds(field, low, high);
}

constexpr FourCharCode kMonthFieldCode = FourCharHi("mois");

// The month a new operation of the account dated `date` is booked to: the account's month rule
// (its new-operation defaults) applied to the date's month, as the operation dialog books one.
uint16_t NewOperationMonth(VRLCompte& compte, int32_t date)
{
    OperationDefaults defaults;
    InitOperationDefaults(defaults);
    compte.GetDefaultValues(defaults);
    return MonthOfRule(defaults.monthRule, uint16_t(GetMonthOfDate(date)));
}

// Reads one line's texts into the record; the columns it does not reach keep their defaults.
// Dates and numbers were checked before anything was added; any other field that does not
// convert is reported and keeps what it held.
template <typename Record>
void FillFields(const std::vector<ColumnField>& columns, const std::vector<Str255>& texts,
                const CPDataStructure& description, Record& record, bool splitLine, TextNumbers& numbers,
                bool monthColumns)
{
    for (size_t c = 0; c < texts.size(); ++c) {
        const int16_t field = splitLine ? columns[c].sousOperationField : columns[c].operationField;
        if (field == 0 || (FieldTypeOf(description, field).code == kMonthFieldCode) != monthColumns)
            continue;
        if (IsValueField(description, field))
            ReadValueField(description, record, field, texts[c], numbers);
        else
            ConvertField(description, record, field, texts[c], columns[c].name, splitLine);
    }
}

void FillSplitLine(const std::vector<ColumnField>& columns, const std::vector<Str255>& texts,
                   const CPDataStructure& description, SousOperationRecord& line, TextNumbers& numbers)
{
    FillFields(columns, texts, description, line, true, numbers, false);
    FillFields(columns, texts, description, line, true, numbers, true);
}

// An operation's month follows its date by the account's month rule, as a new operation's does
// in the operation dialog; only a "Mois" column that names a month books it otherwise.
void FillOperation(const std::vector<ColumnField>& columns, const std::vector<Str255>& texts,
                   const CPDataStructure& description, OperationRecord& operation, TextNumbers& numbers,
                   VRLCompte& compte)
{
    FillFields(columns, texts, description, operation, false, numbers, false);
    if (operation.date != 0)
        operation.month = NewOperationMonth(compte, operation.date.Stored());
    FillFields(columns, texts, description, operation, false, numbers, true);
}

// Whether the line gives a field: a column linked to an operation field holds more than blanks.
bool GivesAField(const std::vector<ColumnField>& columns, const std::vector<Str255>& texts)
{
    for (size_t c = 0; c < texts.size(); ++c) {
        if (columns[c].operationField != 0 && !IsBlank(texts[c]))
            return true;
    }
    return false;
}

bool LinksAColumn(const std::vector<ColumnField>& columns)
{
    return std::any_of(columns.begin(), columns.end(), [](const ColumnField& column) {
        return column.operationField != 0 || column.sousOperationField != 0;
    });
}

// Walks the text's lines as the import reads them from the stream's place: each operation line
// (a blank line is none, nor a line whose linked columns are all blank), then as many split-line
// lines as its "Nbr de sous-opérations" says. `take` gets each line's number (from `line`),
// whether it is a split line and its column texts.
template <typename Take>
LinesWithoutField WalkImportLines(CPFormattedStream& stream, const std::vector<ColumnField>& columns,
                                  TextNumbers& numbers, int32_t line, Take take)
{
    const auto readTexts = [&] {
        std::vector<Str255> texts;
        ReadLineTexts(stream, columns,
                      [&](const ColumnField&, const Str255& text) { texts.push_back(text); });
        return texts;
    };
    LinesWithoutField without;
    while (!AtEnd(stream)) {
        const int32_t operationLine = line++;
        const std::vector<Str255> texts = readTexts();
        if (std::all_of(texts.begin(), texts.end(), IsBlank))
            continue; // a blank line is no operation
        if (!GivesAField(columns, texts)) {
            if (without.count++ == 0)
                without.first = operationLine;
            continue;
        }
        take(operationLine, false, texts);
        int32_t splitCount = 0;
        for (size_t c = 0; c < texts.size(); ++c) {
            if (columns[c].operationField == kSplitCountField)
                splitCount = numbers.SplitCount(texts[c]);
        }
        for (int32_t lines = splitCount; lines > 0 && !AtEnd(stream); --lines)
            take(line++, true, readTexts());
    }
    return without;
}

// Every date and number of the text, read before anything is added: the first that does not
// read is found, with its line, so that the import is refused whole. The numbers' survey of
// decimal marks is made first.
bool FindUnreadField(CPFormattedStream& stream, const std::vector<ColumnField>& columns,
                     const VRLOpDataStructure& operationFields,
                     const VRLSousOpDataStructure& sousOperationFields, VRLCompte& compte, int32_t firstLine,
                     TextNumbers& numbers, UnreadField& unread)
{
    const int32_t start = stream.GetPos();
    numbers.BeginSurvey();
    WalkImportLines(
        stream, columns, numbers, firstLine,
        [&](int32_t, bool splitLine, const std::vector<Str255>& texts) {
            const CPDataStructure& fields =
                splitLine ? static_cast<const CPDataStructure&>(sousOperationFields) : operationFields;
            for (size_t c = 0; c < texts.size(); ++c) {
                const int16_t field = splitLine ? columns[c].sousOperationField : columns[c].operationField;
                if (field == 0)
                    continue;
                const FieldKind info = FieldTypeOf(fields, field);
                int64_t low = 0, high = 0;
                const bool whole = fields.GetWholeFieldBounds(field, low, high);
                if (info.type != kFieldTypeNumber && !whole)
                    continue;
                try {
                    if (whole)
                        numbers.ReadWhole(texts[c]);
                    else
                        numbers.Read(info.code, texts[c]);
                } catch (const StatementValueError&) {
                }
            }
        });
    numbers.EndSurvey();
    stream.Seek(start, kSeekFromStart);
    bool found = false;
    WalkImportLines(
        stream, columns, numbers, firstLine,
        [&](int32_t line, bool splitLine, const std::vector<Str255>& texts) {
            const CPDataStructure& fields =
                splitLine ? static_cast<const CPDataStructure&>(sousOperationFields) : operationFields;
            OperationRecord operation;
            SousOperationRecord sousOperation{};
            InitOperationForCompte(operation, compte, false);
            for (size_t c = 0; c < texts.size() && !found; ++c) {
                const int16_t field = splitLine ? columns[c].sousOperationField : columns[c].operationField;
                if (field == 0 || !IsValueField(fields, field))
                    continue;
                const FieldKind info = FieldTypeOf(fields, field);
                try {
                    if (splitLine)
                        ReadValueField(fields, sousOperation, field, texts[c], numbers);
                    else
                        ReadValueField(fields, operation, field, texts[c], numbers);
                } catch (...) {
                    found = true;
                    unread.line = line;
                    unread.column = columns[c].name;
                    unread.text = texts[c];
                    unread.date = info.type == kFieldTypeDate;
                    int64_t low = 0, high = 0;
                    unread.decimals =
                        fields.GetWholeFieldBounds(field, low, high) ? 0 : numbers.GetDecimals(info.code);
                    try {
                        throw;
                    } catch (const StatementValueError& error) {
                        unread.refusal = RefusalOf(error.GetKind());
                    } catch (const WholeFieldRefused& refused) {
                        unread.refusal = refused.refusal;
                        if (refused.refusal == AmountTextRefusal::kTooManyDigits)
                            unread.bounds = WholeNumberBoundsMessage(refused.low, refused.high);
                    } catch (...) {
                    }
                }
            }
        });
    stream.Seek(start, kSeekFromStart);
    return found;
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
        Account().GetReport(mPrevious);
        MontantSet balance;
        Account().GetBalance(balance);
        mNew = mPrevious;
        mNew.pointe += amount - balance.pointe;
        Account().SetReport(mNew);
    }
    void Undo() override { Account().SetReport(mPrevious); }
    void Redo() override { Account().SetReport(mNew); }

private:
    MontantSet mPrevious;
    MontantSet mNew;
};

// As VRLCompte::ConvertFromOtherCurrency, for a record of a register's copy whose entry the copy noted: when
// the text still holds the amount written for it and it was entered in another currency than the
// text's, that entry is the record's money. Back in its entered currency it takes the entered
// amount; in a third one that amount converted, the entry kept; in the text's own currency the
// text's amount, the entry kept. Its VAT part converts from the text's currency.
template <typename Record>
void ConvertCopiedRecord(Record& record, const CopiedEntry* entry, FourCharCode from, FourCharCode to)
{
    constexpr double kSameWritten = 0.000001;
    constexpr bool splitLine = std::is_same_v<Record, SousOperationRecord>;
    if (entry == nullptr || entry->splitLine != splitLine || entry->entryCurrency == 0 ||
        entry->entryCurrency == from || std::fabs(record.amount - entry->written) > kSameWritten) {
        // An operation's lines come after it: it is settled once they are in.
        if constexpr (splitLine)
            VRLCompte::ConvertFromOtherCurrency(record, from, to);
        else
            VRLCompte::ConvertFromOtherCurrency(record, {}, from, to);
        return;
    }
    const FourCharCode entered = FourCharCode(entry->entryCurrency);
    if (from != to)
        record.tvaAmount = VRLCompte::ConvertDeviseAmount(from, to, record.tvaAmount);
    if (entered == to) {
        record.amount = entry->entryAmount;
        record.entryCurrency = 0;
        record.entryAmount = 0.0;
        return;
    }
    if (from != to)
        record.amount = VRLCompte::ConvertDeviseAmount(entered, to, entry->entryAmount);
    record.entryCurrency = entered;
    record.entryAmount = entry->entryAmount;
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
    TextNumbers numbers(compte);
    UnreadField unread;
    if (FindUnreadField(text, columns, operationFields, sousOperationFields, compte, 1, numbers, unread))
        return false;
    text.Seek(0, kSeekFromStart);
    bool anyField = false;
    while (!AtEnd(text) && !anyField) {
        std::vector<Str255> texts;
        ReadLineTexts(text, columns,
                      [&](const ColumnField&, const Str255& field) { texts.push_back(field); });
        anyField = GivesAField(columns, texts);
    }
    return anyField;
}

VRLCompteListImportAction::VRLCompteListImportAction(VRLCompteList& list, int16_t undoList, int16_t undoIndex,
                                                     int16_t redoList, int16_t redoIndex)
    : VRLCompteListAction(list, undoList, undoIndex, redoList, redoIndex)
{
}

void VRLCompteListImportAction::TakeTextCurrency(CPStream& text)
{
    std::string bytes(size_t(std::max<int32_t>(text.GetLength(), 0)), '\0');
    int32_t count = int32_t(bytes.size());
    text.ReadAt(0, bytes.data(), count);
    bytes.resize(size_t(std::max<int32_t>(count, 0)));
    // Read as the paste reads it: up to a NUL, if any.
    bytes.resize(std::min(bytes.find('\0'), bytes.size()));
    mTextCurrency = CopiedTextCurrency(bytes);
    mTextEntries = CopiedTextEntries(bytes);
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
    // One change of many records: those who follow the account (a detail) take them at its end.
    CompteChangeScope change(compte);
    // The pair's rule once over the whole import: each record noted as it is added, each
    // transfer carried to its counterpart at the end.
    PairHold hold(*this);
    CPStackArrayLoad load(mList.GetRows());

    stream.Seek(0, kSeekFromStart);
    if (AtEnd(stream))
        return false;
    const int32_t count = CountFirstLineFields(stream);
    const std::vector<ColumnField> columns = MapColumns(mapping, count, operationFields, sousOperationFields);
    // A text whose columns fill no field would only add blank operations.
    if (!LinksAColumn(columns)) {
        ShowAlert(Str255::FromStringTable(kRegisterImportList, kTextNoColumnLinked));
        return false;
    }
    if (!titles)
        stream.Seek(0, kSeekFromStart);
    const int32_t firstByte = stream.GetPos();
    const int32_t firstLine = titles ? 2 : 1;

    // Every date and number is read before anything is added: one that does not read refuses
    // the whole text, naming its line, rather than leaving an operation at 0,00.
    TextNumbers numbers(compte);
    UnreadField unread;
    bool unreadable = false;
    {
        const CPWaitCursor cursor;
        unreadable = FindUnreadField(stream, columns, operationFields, sousOperationFields, compte, firstLine,
                                     numbers, unread);
    }
    if (unreadable) {
        ShowAlert(UnreadFieldMessage(unread));
        return false;
    }
    stream.Seek(firstByte, kSeekFromStart);
    const CPWaitCursor cursor;
    bool added = false;
    int32_t position = 0;
    OperationRecord operation;
    // The copy's records in the text's order, as it noted them.
    size_t taken = 0;
    const auto noted = [&]() -> const CopiedEntry* {
        const size_t at = taken++;
        return at < mTextEntries.size() ? &mTextEntries[at] : nullptr;
    };
    // From another currency, each operation is settled as its lines convert once they are in.
    const FourCharCode from = mTextCurrency, to = compte.GetDeviseCode();
    const bool converts = from != 0 && from != to;
    std::optional<ConvertedSplitOperation> settling;
    const auto settle = [&] {
        if (!settling || !settling->HasLines())
            return;
        OperationRecord stored;
        InitOperationForCompte(stored, compte, false);
        compte.GetOperationAt(position, stored);
        if (settling->Changes(stored)) {
            settling->Settle(stored);
            ModifyOperation(position, &stored);
        }
        settling.reset();
    };
    const LinesWithoutField without =
        WalkImportLines(stream, columns, numbers, firstLine,
                        [&](int32_t, bool splitLine, const std::vector<Str255>& texts) {
                            if (!splitLine) {
                                settle();
                                InitOperationForCompte(operation, compte, false);
                                FillOperation(columns, texts, operationFields, operation, numbers, compte);
                                if (converts)
                                    settling.emplace(operation, [from, to](double amount) {
                                        return VRLCompte::ConvertDeviseAmount(from, to, amount);
                                    });
                                ConvertCopiedRecord(operation, noted(), from, to);
                                position = AddBeforeSplitLines(*this, operation);
                                added = true;
                                return;
                            }
                            SousOperationRecord line;
                            InitSousOperationOf(line, operation);
                            FillSplitLine(columns, texts, sousOperationFields, line, numbers);
                            const SousOperationRecord written = line;
                            ConvertCopiedRecord(line, noted(), from, to);
                            if (settling)
                                settling->AddLine(written, line);
                            int32_t linePosition = 0;
                            AddSousOperation(position, &line, linePosition, true);
                        });
    settle();
    if (without.count > 0)
        ShowAlert(LinesWithoutFieldMessage(without));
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
                           const Str255& kept, Take take)
{
    stream.Seek(0, kSeekFromStart);
    QIFReader reader(stream, kQIFLayoutStandard, monthFirst);
    reader.SetAmountRules(amounts);
    reader.KeepAccount(kept);
    QIFAccountInfo account;
    QifTextSummary summary;
    std::vector<QIFSplit> splits;
    bool bank = false;
    // An account header's balance belongs to the account's own sections: it is imported only
    // with a bank section of that account, never with its "Cash" or "CCard" ones.
    bool keptBank = false;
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
                keptBank = keptBank || (bank && reader.InKeptAccount());
                NoteSectionType(summary.sectionTypes, type);
            }
            stream.Seek(start, kSeekFromStart);
            if (reader.ReadHeaderLine(value) == kQIFHeaderAccount) {
                QIFAccountInfo block;
                reader.ReadAccountInfo(block);
                if (reader.InKeptAccount())
                    account = block;
            }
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
    summary.hasBalance = account.hasBalance && keptBank;
    summary.balance = account.balance;
    return summary;
}

// The operations this account's file keeps in its history part (before its working history
// date, not loaded, carried by its opening balances), by number: an account file brought back
// into it (its own backup, after "Effacer") holds them too, and they are in the account already.
class HistoryPartHeld : public VRLCompte::HistoryPartVisitor {
public:
    explicit HistoryPartHeld(VRLCompte& compte) { compte.VisitHistoryPart(*this); }
    // Whether the history part holds this operation of the other file: its number, date, state,
    // amount and label.
    bool Holds(const OperationRecord& operation) const
    {
        const int32_t number = operation.header.number; // packed: by value
        const auto found = mHeld.find(number);
        if (found == mHeld.end())
            return false;
        const OperationRecord& held = found->second;
        return held.date == operation.date && held.state == operation.state &&
               held.amount == operation.amount && PStringView(held.label) == PStringView(operation.label);
    }
    VRLCompte::HistoryVisit Operation(OperationRecord& operation) override
    {
        const int32_t number = operation.header.number; // packed: by value
        mHeld.emplace(number, operation);
        return VRLCompte::HistoryVisit::kGoOn;
    }
    VRLCompte::HistoryVisit SousOperation(const OperationRecord&, SousOperationRecord&) override
    {
        return VRLCompte::HistoryVisit::kGoOn;
    }

private:
    std::unordered_map<int32_t, OperationRecord> mHeld;
};

} // namespace

bool VRLCompteListImportAction::ImportQif(CPTabCrStream& stream, bool monthFirst)
{
    // The whole text is read once before anything is added: a file that cannot be read whole
    // is refused with nothing changed.
    VRLCompte& compte = GetCompte();
    const StatementAmountReader amounts = AccountAmountReader(compte);
    // A text of several accounts gives this account one of them, never all.
    Str255 name;
    compte.GetName(name);
    const Str255 kept = ChooseQifAccount(stream, std::span(&name, 1), name);
    const QifTextSummary summary = ReadQifText(stream, monthFirst, amounts, kept,
                                               [](const QIFTransaction&, const std::vector<QIFSplit>&) {});
    mQifSectionTypes = summary.sectionTypes;
    if (summary.transactions == 0 && !summary.hasBalance)
        return false;

    CPResourceSet& categories = compte.GetCategoriesSet();
    // One change of many records: those who follow the account (a detail) take them at its end.
    CompteChangeScope change(compte);
    // The pair's rule once over the whole import: each record noted as it is added, each
    // transfer carried to its counterpart at the end.
    PairHold hold(*this);
    CPStackArrayLoad load(mList.GetRows());
    const CPWaitCursor cursor;
    ReadQifText(stream, monthFirst, amounts, kept,
                [&](const QIFTransaction& transaction, const std::vector<QIFSplit>& splits) {
                    OperationRecord operation;
                    InitOperationForCompte(operation, compte, false);
                    operation.date = StoredDate(transaction.date);
                    if (transaction.date != 0)
                        operation.month = NewOperationMonth(compte, transaction.date);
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
    CameBackPlain plain;
    // Told once the import is whole, the pair's rule carried.
    const bool imported = ImportCompteRecords(reader, [&](const OperationRecord& lost) { plain.Note(lost); });
    plain.Tell();
    return imported;
}

// What the account holds, for the import of the pair it kept aside: the content of each of its
// operations (date, amount, label, number of piece, state), counted, so that an operation of the
// kept pair is matched once, by its number first, else by its content (taken back earlier under
// another number).
struct VRLCompteListImportAction::KeptAsideTake {
    enum class Verdict : uint8_t { kHeld, kChanged, kLacking };

    explicit KeptAsideTake(VRLCompte& compte)
    {
        OperationRecord record;
        int32_t position = 0;
        for (bool more = compte.GetFirstOperation(record, position); more;
             more = compte.GetNextOperation(record, position))
            ++unmatched[Content(record)];
    }
    static std::string Content(const OperationRecord& record)
    {
        const int32_t date = record.date.Stored();
        const double amount = record.amount;
        const uint8_t state = record.state;
        std::string content(reinterpret_cast<const char*>(&date), sizeof date);
        content.append(reinterpret_cast<const char*>(&amount), sizeof amount);
        content += char(state);
        content.append(PStringView(record.label));
        content += '\0';
        content.append(PStringView(record.noPiece));
        return content;
    }
    // The kept operation `source` against the account's operation of its number, if any. Changed:
    // the same operation (same creation) changed in the kept pair after the account's last change
    // to it, without split lines on either side; the same operation otherwise is held.
    Verdict Judge(const OperationRecord& source, const OperationRecord* sameNumber)
    {
        const std::string content = Content(source);
        if (sameNumber != nullptr) {
            const std::string held = Content(*sameNumber);
            if (held == content) {
                Use(held);
                return Verdict::kHeld;
            }
            const int32_t keptCreated = source.header.created;
            const int32_t keptModified = source.header.modified;
            const int32_t heldCreated = sameNumber->header.created;
            const int32_t heldModified = sameNumber->header.modified;
            // The same operation: the kept content when it is the later one and has no split
            // lines on either side; otherwise the account's own stays (never a second one).
            if (keptCreated == heldCreated && Use(held))
                return keptModified >= heldModified && source.splitCount == 0 && sameNumber->splitCount == 0
                           ? Verdict::kChanged
                           : Verdict::kHeld;
        }
        return Use(content) ? Verdict::kHeld : Verdict::kLacking;
    }
    bool Use(const std::string& content)
    {
        const auto found = unmatched.find(content);
        if (found == unmatched.end() || found->second == 0)
            return false;
        --found->second;
        return true;
    }

    std::unordered_map<std::string, int32_t> unmatched;
    int32_t taken = 0;
    int32_t changed = 0;
    int32_t deleted = 0;
    int32_t notes = 0;
    // The numbers the kept file holds live: a flagged block of one of them is what a move out of
    // the history part left, never a deletion.
    std::unordered_set<int32_t> liveNumbers;
};

bool VRLCompteListImportAction::ImportKeptAside(VRLCompteReader& reader, const CPFileSpec& file)
{
    KeptAsideTake kept(GetCompte());
    CameBackPlain plain;
    const bool imported =
        ImportCompteRecords(reader, [&](const OperationRecord& lost) { plain.Note(lost); }, &kept);
    plain.Tell();
    const int16_t said = !imported ? kTextKeptNothing : kept.notes > 0 ? kTextKeptWithNotes : kTextKeptTaken;
    Str255 text = TextNamingFile(kKeptAsideList, said, file);
    ReplacePlaceholder(text.GetPtr(), 2, Str255::FromUtf8(std::to_string(kept.taken)).GetPtr());
    ReplacePlaceholder(text.GetPtr(), 3, Str255::FromUtf8(std::to_string(kept.changed)).GetPtr());
    ReplacePlaceholder(text.GetPtr(), 4, Str255::FromUtf8(std::to_string(kept.deleted)).GetPtr());
    ShowAlert(text);
    return imported;
}

namespace {

// The source's split lines of `source`; with sets given, under the account's categories and
// allocations of their names (made when the account lacks them).
std::vector<SousOperationRecord> ReadSourceLines(VRLCompteReader& reader, const OperationRecord& source,
                                                 CPResourceSet* categories, CPResourceSet* affectations)
{
    std::vector<SousOperationRecord> lines;
    if (source.splitCount <= 0)
        return lines;
    SousOperationRecord line;
    Str255 categorie, affectation;
    int32_t cursor = 0;
    const int32_t number = source.header.number;
    for (bool more = reader.ReadFirstSousOperation(number, line, categorie, affectation, cursor); more;
         more = reader.ReadNextSousOperation(number, line, categorie, affectation, cursor)) {
        if (categories != nullptr && affectations != nullptr) {
            line.categoryId = FindOrCreateReference(*categories, categorie);
            line.affectationId = FindOrCreateReference(*affectations, affectation);
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace

bool VRLCompteListImportAction::ImportCompteRecords(
    VRLCompteReader& reader, const std::function<void(const OperationRecord&)>& cameBackPlain, KeptAsideTake* kept)
{
    VRLCompte& compte = GetCompte();
    CPResourceSet& categories = compte.GetCategoriesSet();
    CPResourceSet& affectations = compte.GetAffectationsSet();
    CPResourceSet& modes = compte.GetModesSet();
    CPResourceSet& titres = compte.GetTitresSet();
    // One change of many records: those who follow the account (a detail) take them at its end.
    CompteChangeScope change(compte);
    // The pair's rule once over the whole import: each record noted as it is added, each
    // transfer carried to its counterpart at the end.
    PairHold hold(*this);
    CPStackArrayLoad load(mList.GetRows());
    const FourCharCode from = reader.GetCurrency();
    const FourCharCode to = compte.GetDeviseCode();
    bool imported = false;
    const CPWaitCursor cursor;
    const HistoryPartHeld history(compte);

    OperationRecord source;
    Str255 categorie, affectation, mode, titre;
    int32_t cursorPosition = 0;
    for (bool more = reader.ReadFirstOperation(source, categorie, affectation, mode, titre, cursorPosition);
         more; more = reader.ReadNextOperation(source, categorie, affectation, mode, titre, cursorPosition)) {
        if (kept != nullptr)
            kept->liveNumbers.insert(source.header.number);
        // Added again, it would count twice: once loaded, once in the opening balances.
        if (history.Holds(source))
            continue;
        if (kept != nullptr) {
            OperationRecord held;
            int32_t at = 0;
            const bool numbered = compte.FindOperation(source.header.number, held, at);
            const KeptAsideTake::Verdict verdict = kept->Judge(source, numbered ? &held : nullptr);
            if (verdict == KeptAsideTake::Verdict::kHeld)
                continue;
            if (verdict == KeptAsideTake::Verdict::kChanged) {
                // The person's later change, kept aside, given to the account's own operation.
                OperationRecord changed = source;
                std::vector<SousOperationRecord> lines = ReadSourceLines(reader, source, nullptr, nullptr);
                VRLCompte::ConvertFromOtherCurrency(changed, lines, from, to);
                held.date = changed.date;
                held.month = changed.month;
                held.amount = changed.amount;
                held.state = changed.state;
                held.pointedDate = changed.pointedDate;
                held.fictive = changed.fictive;
                std::memcpy(held.label, changed.label, sizeof held.label);
                std::memcpy(held.noPiece, changed.noPiece, sizeof held.noPiece);
                std::memcpy(held.releve, changed.releve, sizeof held.releve);
                held.categoryId = FindOrCreateReference(categories, categorie);
                held.affectationId = FindOrCreateReference(affectations, affectation);
                held.modeId = FindOrCreateReference(modes, mode);
                ModifyOperation(at, &held);
                ++kept->changed;
                imported = true;
                continue;
            }
            ++kept->taken;
        }
        OperationRecord operation = source;
        operation.categoryId = FindOrCreateReference(categories, categorie);
        operation.affectationId = FindOrCreateReference(affectations, affectation);
        operation.modeId = FindOrCreateReference(modes, mode);
        if (operation.isTitre != 0)
            operation.titreId = FindOrCreateReference(titres, titre);
        std::vector<SousOperationRecord> lines = ReadSourceLines(reader, source, &categories, &affectations);
        VRLCompte::ConvertFromOtherCurrency(operation, lines, from, to);
        // The other file's transfer link, note and attachment name records of that file: the
        // operation arrives plain. But a counterpart whose transfer, in another open account,
        // still holds its link and names this account, while nothing here holds it (this
        // account's own backup, brought back after its operations were deleted), comes back as
        // that transfer's counterpart, as the sync's write-back relinks: the transfer's next
        // change finds it and never makes a second one. Any other link is told as lost.
        operation.targetId = 0;
        operation.counterpartNumber = 0;
        operation.transferLink = 0;
        operation.noteRef = 0;
        operation.documentRef = 0;
        if (source.counterpartNumber != 0) {
            OperationRecord holder;
            int32_t at = 0;
            if (!compte.FindOperationByLink(source.counterpartNumber, holder, at) &&
                FindOpenTransferOf(compte, source.counterpartNumber) != nullptr)
                operation.counterpartNumber = source.counterpartNumber;
        }
        if ((source.counterpartNumber != 0 && operation.counterpartNumber == 0) ||
            (source.targetId != 0 && source.transferLink != 0))
            cameBackPlain(source);
        const int32_t position = AddBeforeSplitLines(*this, operation);
        imported = true;
        for (SousOperationRecord& line : lines) {
            line.parentNumber = int16_t(operation.header.number);
            int32_t linePosition = 0;
            AddSousOperation(position, &line, linePosition, true);
        }
    }
    if (kept != nullptr && TakeKeptDeletions(reader, *kept))
        imported = true;
    if (kept != nullptr && TakeKeptNotes(reader, *kept))
        imported = true;
    return imported;
}

namespace {

// The bytes of a record of the set; false when it cannot be read.
bool RecordBytes(CPResourceSet& set, int16_t id, std::string& bytes)
{
    Handle handle = nullptr;
    if (!set.ReadRecordToHandle(id, handle) || handle == nullptr)
        return false;
    const uint8_t* data = LockHandle(handle);
    bytes.assign(reinterpret_cast<const char*>(data), GetHandleSize(handle));
    UnlockHandle(handle);
    DisposeHandle(handle);
    return true;
}

} // namespace

bool VRLCompteListImportAction::TakeKeptNotes(VRLCompteReader& reader, KeptAsideTake& kept)
{
    // A note of the notes window the kept pair holds otherwise than the account (typed there after
    // the files were replaced) takes the kept name and text, under its id.
    CPResourceSet* keptNotes = reader.GetNotesTextSet();
    if (keptNotes == nullptr)
        return false;
    CPResourceSet& notes = GetCompte().GetNotesTextSet();
    for (int16_t n = 1; n <= keptNotes->Count(); ++n) {
        const int16_t id = keptNotes->IdAt(n, false);
        Str255 name;
        keptNotes->GetName(id, name);
        std::string bytes;
        if (!RecordBytes(*keptNotes, id, bytes))
            continue;
        if (notes.Exists(id)) {
            Str255 heldName;
            notes.GetName(id, heldName);
            std::string held;
            if (RecordBytes(notes, id, held) && heldName.View() == name.View() && held == bytes)
                continue;
        }
        notes.StoreRecordOrRaise(id, name, bytes.data(), int32_t(bytes.size()));
        ++kept.notes;
    }
    return kept.notes > 0;
}

bool VRLCompteListImportAction::TakeKeptDeletions(VRLCompteReader& reader, KeptAsideTake& kept)
{
    // An operation the kept pair holds deleted that the account holds live, the same one (its
    // number and creation) not changed since: the person deleted it there; it goes here too, with
    // its split lines and, by the pair's rule, its counterpart.
    VRLCompte& compte = GetCompte();
    bool deleted = false;
    reader.VisitDeletedOperations([&](const OperationRecord& gone) {
        if (kept.liveNumbers.count(gone.header.number) != 0)
            return;
        OperationRecord held;
        int32_t at = 0;
        if (!compte.FindOperation(gone.header.number, held, at))
            return;
        const int32_t goneCreated = gone.header.created;
        const int32_t heldCreated = held.header.created;
        const int32_t goneModified = gone.header.modified;
        const int32_t heldModified = held.header.modified;
        if (goneCreated != heldCreated || heldModified > goneModified)
            return;
        DeleteOperationWithLines(at);
        ++kept.deleted;
        deleted = true;
    });
    return deleted;
}
