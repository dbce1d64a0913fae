// The text import and export of every record set: one line of a delimited text per record, the
// columns matched to the record's fields by the column format and converted by the description.

#include "foundation/AmountMarkSurvey.h"
#include "foundation/CPArray.h"
#include "foundation/CPDataStructure.h"
#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFormattedStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceSetIndex.h"
#include "foundation/CPResourceSetView.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/HeldRecordStorage.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "foundation/TypedNumberHint.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int16_t kTextCannotImportField = 7; // 25807 "Impossible d'importer ^1 dans ^2 !"
constexpr int16_t kTextMustImportField = 8;   // 25808 "Vous devez obligatoirement importer la rubrique ^1 !"
constexpr int16_t kTextExporting = 1;         // 26801 "Exportation en cours des ^1..."
constexpr int16_t kTextImporting = 2;         // 26802 "Importation en cours de ^1..."
constexpr int16_t kTextReplaceExisting = 4; // 26804 "Des données identiques existent déjà, les remplacer ?"

// 42963 "Ligne ^1, colonne « ^2 » : « ^3 » n'est pas un nombre. ^4 Rien n'a été ajouté."
constexpr int16_t kImportRefusalTextList = 429;
constexpr int16_t kTextUnreadNumberAtLine = 63;
// 42964 "Ligne ^1, colonne « ^2 », « ^3 » : ^4 Rien n'a été ajouté."
constexpr int16_t kTextRefusedAtLine = 64;
// What the refusal shows of the text.
constexpr size_t kShownText = 40;

constexpr int16_t kShowAtOnce = 0;
constexpr int16_t kExportDelay = 1;

Str255 TextWith(int16_t list, int16_t index, const Str255& first, const Str255* second = nullptr)
{
    Str255 text = Str255::FromStringTable(list, index);
    ReplacePlaceholder(text.GetPtr(), 1, first.GetPtr());
    if (second != nullptr)
        ReplacePlaceholder(text.GetPtr(), 2, second->GetPtr());
    return text;
}

int16_t Percent(int32_t done, int32_t total)
{
    return int16_t(int64_t(done) * 100 / total);
}

// The name field of the line at the stream's position; the stream is left at the start of the
// line. A line that ends before the name column has an empty name: the next line's fields are
// never taken for it.
Str255 ReadLineName(CPFormattedStream& stream, int16_t nameColumn)
{
    Str255 name;
    const int32_t lineStart = stream.GetPos();
    if (stream.SkipFields(nameColumn)) {
        bool endOfLine = false;
        stream.ReadField(name, endOfLine);
    }
    stream.Seek(lineStart, kSeekFromStart);
    return name;
}

// The text of the field that the column carries, empty for a column without a known field.
Str255 ColumnText(int16_t id, int16_t column, const CPDataStructure& description,
                  const CPImExStructure& format)
{
    Str255 text;
    Str255 fieldName;
    bool used = false;
    format.GetColumn(column, fieldName, used);
    int16_t index = 0;
    if (fieldName.GetLength() > 0 && description.FindFieldByName(fieldName, index))
        description.GetFieldText(&id, index, text);
    return text;
}

// The column's name in the header line: the description's own spelling of its field.
Str255 ColumnTitle(int16_t column, const CPDataStructure& description, const CPImExStructure& format)
{
    Str255 fieldName;
    bool used = false;
    format.GetColumn(column, fieldName, used);
    int16_t index = 0;
    if (fieldName.GetLength() > 0 && description.FindFieldByName(fieldName, index))
        description.GetFieldName(index, fieldName);
    return fieldName;
}

bool IsNumberField(const CPDataStructure& description, int16_t index)
{
    FourCharCode code = 0, type = 0;
    int16_t offset = 0, size = 0;
    description.GetFieldInfo(index, code, type, offset, size);
    return type == kFieldTypeNumber;
}

// The field the column fills (0 for none: the name's column, a column not used or of no field)
// and its name.
int16_t ColumnField(int16_t column, const CPDataStructure& description, const CPImExStructure& format,
                    int16_t nameColumn, Str255& fieldName)
{
    bool used = false;
    int16_t index = 0;
    if (column == nameColumn || format.GetColumn(column, fieldName, used).GetLength() == 0 || !used ||
        !description.FindFieldByName(fieldName, index))
        return 0;
    return index;
}

// A number of the text that does not read, or a text its field refuses, and where it stands.
struct UnreadNumber {
    int32_t line = 0;
    Str255 column;
    Str255 text;
    AmountTextRefusal refusal = AmountTextRefusal::kNone;
    bool whole = false;
    // The field's own refusal of a text that is no number field's (a formula).
    Str255 fieldRefusal;
};

// One column's field as the checks before the import read it.
struct CheckedColumn {
    int16_t index = 0;
    Str255 name;
    bool number = false;
    bool whole = false;
    int64_t low = 0;
    int64_t high = 0;
};

// Hands `take` every field's text of the lines the import reads (the header line left out), with
// its line (from 1) and its column; the stream is left at its start.
template <typename Take>
void WalkFields(CPFormattedStream& stream, const std::vector<CheckedColumn>& columns,
                const CPImExStructure& format, int16_t fieldCount, int32_t lineCount, Take take)
{
    stream.Seek(0, kSeekFromStart);
    bool more = true;
    for (int32_t line = 1; line <= lineCount && more; ++line) {
        const int32_t lineStart = stream.GetPos();
        for (int16_t column = 1; column <= fieldCount && (line > 1 || !format.HasColumnNames()); ++column) {
            Str255 text;
            bool endOfLine = false;
            stream.ReadField(text, endOfLine);
            if (columns[size_t(column)].index != 0)
                take(line, columns[size_t(column)], text);
            if (endOfLine)
                break;
        }
        stream.Seek(lineStart, kSeekFromStart);
        more = stream.SkipLine();
    }
    stream.Seek(0, kSeekFromStart);
}

// Every number, whole number and checked text of the import, read before anything is changed:
// the first that does not read is found, with its line, so that the import is refused whole. The
// decimal marks of all the numbers are surveyed first: a text that reads two ways ("1.150")
// follows the mark the others show.
bool FindUnreadNumber(CPFormattedStream& stream, const CPDataStructure& description,
                      const CPImExStructure& format, int16_t fieldCount, int16_t nameColumn,
                      int32_t lineCount, AmountMarkSurvey& marks, UnreadNumber& unread)
{
    std::vector<CheckedColumn> columns(size_t(std::max<int16_t>(fieldCount, 0)) + 1);
    for (int16_t column = 1; column <= fieldCount; ++column) {
        CheckedColumn& checked = columns[size_t(column)];
        checked.index = ColumnField(column, description, format, nameColumn, checked.name);
        if (checked.index == 0)
            continue;
        checked.number = IsNumberField(description, checked.index);
        checked.whole = description.GetWholeFieldBounds(checked.index, checked.low, checked.high);
    }
    if (std::all_of(columns.begin(), columns.end(), [](const CheckedColumn& c) { return c.index == 0; }))
        return false;
    marks.Begin();
    WalkFields(stream, columns, format, fieldCount, lineCount,
               [&](int32_t, const CheckedColumn& column, const Str255& text) {
                   double value = 0;
                   if (column.number || column.whole)
                       ReadSurveyedNumber(text.View(), marks, value);
               });
    marks.End();
    WalkFields(stream, columns, format, fieldCount, lineCount,
               [&](int32_t line, const CheckedColumn& column, const Str255& text) {
                   if (unread.line != 0)
                       return;
                   AmountTextRefusal refusal = AmountTextRefusal::kNone;
                   Str255 fieldRefusal;
                   if (column.number) {
                       double value = 0;
                       refusal = ReadSurveyedNumber(text.View(), marks, value);
                   } else if (column.whole) {
                       int32_t value = 0;
                       refusal = ReadSurveyedWholeNumber(text.View(), marks, column.low, column.high, value);
                   } else if (Str255 kept = text;
                              !description.CheckImportedText(column.index, kept, fieldRefusal)) {
                       unread = {line, column.name, text, AmountTextRefusal::kNone, false, fieldRefusal};
                       return;
                   }
                   // A whole number beyond the field's bounds is a number: the bounds are said.
                   const bool outside = column.whole && refusal == AmountTextRefusal::kTooManyDigits;
                   if (refusal != AmountTextRefusal::kNone)
                       unread = {line,
                                 column.name,
                                 text,
                                 refusal,
                                 column.whole,
                                 outside ? WholeNumberBoundsMessage(column.low, column.high) : Str255()};
               });
    return unread.line != 0;
}

// "Ligne 3, colonne « Taux » : « 12x » n'est pas un nombre." and what to type; a text its field
// refuses says the field's words.
Str255 UnreadNumberMessage(const UnreadNumber& unread)
{
    const bool field = unread.fieldRefusal.GetLength() > 0;
    Str255 message =
        Str255::FromStringTable(kImportRefusalTextList, field ? kTextRefusedAtLine : kTextUnreadNumberAtLine);
    std::string shown(unread.text.View().substr(0, kShownText));
    std::replace(shown.begin(), shown.end(), '\t', ' ');
    ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(std::to_string(unread.line)).GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, unread.column.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 3, Str255::FromBytes(shown).GetPtr());
    Str255 hint = unread.fieldRefusal;
    if (!field)
        AppendTypedNumberHint(hint, unread.refusal, unread.whole ? int16_t(0) : kWrittenDecimals);
    ReplacePlaceholder(message.GetPtr(), 4, hint.GetPtr());
    return message;
}

// Stores the column's text into the field: a number or a whole number by the text's surveyed
// marks, any other field by the description.
void StoreFieldText(int16_t& id, int16_t index, Str255& text, const CPDataStructure& description,
                    AmountMarkSurvey& marks)
{
    int64_t low = 0, high = 0;
    if (description.GetWholeFieldBounds(index, low, high)) {
        int32_t number = 0;
        if (ReadSurveyedWholeNumber(text.View(), marks, low, high, number) != AmountTextRefusal::kNone)
            ThrowErrorCode(kErrBadFieldText);
        description.SetWholeFieldValue(&id, index, number);
        return;
    }
    if (!IsNumberField(description, index)) {
        Str255 refusal;
        if (!description.CheckImportedText(index, text, refusal))
            ThrowErrorCode(kErrBadFieldText);
        description.SetFieldFromText(&id, index, text);
        return;
    }
    double value = 0;
    if (ReadSurveyedNumber(text.View(), marks, value) != AmountTextRefusal::kNone)
        ThrowErrorCode(kErrBadFieldText);
    description.SetFieldValue(&id, index, &value);
}

// The set whose storage keeps the records of `set`: the set itself, or the one behind its views.
CPResourceSet& StoringSet(CPResourceSet& set)
{
    CPResourceSet* storing = &set;
    while (auto* view = dynamic_cast<CPResourceSetView*>(storing))
        storing = &view->GetViewedSet();
    return *storing;
}

} // namespace

void CPResourceSet::ImportRecordFields(int16_t id, CPFormattedStream& stream,
                                       const CPDataStructure& description, const CPImExStructure& format,
                                       int16_t fieldCount, int16_t nameColumn, AmountMarkSurvey& marks)
{
    // A line's fields are one change: a record stored in an encoded form (a selection) is
    // stored once, whole, and never read back from a half-set state.
    CPFieldChanges changes(description, &id);
    for (int16_t column = 1; column <= fieldCount; ++column) {
        Str255 text;
        bool endOfLine = false;
        stream.ReadField(text, endOfLine);

        Str255 fieldName;
        bool used = false;
        if (column != nameColumn && format.GetColumn(column, fieldName, used).GetLength() > 0 && used) {
            const Str255 shown = text;
            try {
                int16_t index = 0;
                if (description.FindFieldByName(fieldName, index))
                    StoreFieldText(id, index, text, description, marks);
            } catch (...) {
                // A value the field cannot hold costs that field only; the line goes on.
                ShowAlert(TextWith(kErrorTextList, kTextCannotImportField, shown, &fieldName));
            }
        }
        if (endOfLine)
            break;
    }
    changes.Commit();
}

bool CPResourceSet::ImportRecords(CPFormattedStream& stream, const CPDataStructure& description,
                                  const CPImExStructure& format, bool replaceExisting, bool askFirst)
{
    stream.Seek(0, kSeekFromStart);
    const int32_t lineCount = stream.CountLines(true);
    stream.Seek(0, kSeekFromStart);
    bool endOfStream = false;
    const int16_t fieldCount = stream.CountFields(true, endOfStream);
    const bool byPosition = ImportsByPosition();

    int16_t nameColumn = 0;
    if (!byPosition) {
        Str255 nameField;
        description.GetFieldName(kNameFieldIndex, nameField);
        bool used = false;
        // An empty text has no column at all, the name's included.
        if (stream.GetLength() == 0 || !format.FindColumn(nameField, nameColumn, used) || !used ||
            nameColumn < 1 || nameColumn > fieldCount) {
            ShowAlert(TextWith(kErrorTextList, kTextMustImportField, nameField));
            return false;
        }
    }

    // A number that does not read refuses the whole text, naming its line, before anything is
    // changed.
    AmountMarkSurvey marks;
    marks.SetUndecidedDecimalMark(GetDecimalSeparator());
    UnreadNumber unread;
    if (FindUnreadNumber(stream, description, format, fieldCount, nameColumn, lineCount, marks, unread)) {
        ShowAlert(UnreadNumberMessage(unread));
        return false;
    }

    Str255 kindName;
    const Str255 message = TextWith(kRecordQuestionTextList, kTextImporting, GetKindName(kindName));
    CPDialDialog progress(message, 0, kShowAtOnce);
    const bool skipHeader = format.HasColumnNames();
    bool asked = !askFirst;
    bool replace = replaceExisting;

    // The text is read once, line after line: each line is imported from its start, then read
    // to its end, which leaves the stream at the start of the next one.
    CPOrderChanges orderChanges(*this);
    bool more = true;
    for (int32_t line = 1; line <= lineCount && more; ++line) {
        const int32_t lineStart = stream.GetPos();
        if (line > 1 || !skipHeader) {
            progress.SetProgress(Percent(line, lineCount));
            if (byPosition) {
                const int32_t position = skipHeader ? line - 1 : line;
                if (position <= Count())
                    ImportRecordFields(IdAt(int16_t(position), true), stream, description, format, fieldCount,
                                       0, marks);
            } else {
                Str255 name = ReadLineName(stream, nameColumn);
                if (NameExists(name)) {
                    if (replaceExisting && !asked) {
                        replace = AskYesNoById(kRecordQuestionTextList, kTextReplaceExisting);
                        progress.SetMessage(message);
                        asked = true;
                    }
                    if (replaceExisting && replace)
                        ImportRecordFields(IdByName(name), stream, description, format, fieldCount,
                                           nameColumn, marks);
                } else if (CanCreateRecords()) {
                    const int16_t id = NewUniqueId();
                    const int32_t size = GetFixedRecordSize();
                    CPStackPtr block{uint32_t(size)};
                    // The record is made in memory, its fields set there, then stored once,
                    // whole: a stop while its fields are set leaves no record rather than one
                    // with only its name (a currency at rate 0). All else reaches the storage.
                    // A view adds through the set behind it, whose storage is the one held.
                    CPResourceSet& storing = StoringSet(*this);
                    HeldRecordStorage held(*storing.mStorage, storing.mStorageKey, id);
                    CPResourceStorage* const stored = std::exchange(storing.mStorage, &held);
                    CPResourceStorage* const own = mStorage;
                    mStorage = &held;
                    const auto giveBack = [&] {
                        mStorage = own;
                        storing.mStorage = stored;
                    };
                    try {
                        AddRecord(id, name, block.GetPointer(), size, nullptr);
                        ImportRecordFields(id, stream, description, format, fieldCount, nameColumn, marks);
                        giveBack();
                        held.Store();
                    } catch (...) {
                        giveBack();
                        // Taken back from the orderings, as a refused add is.
                        if (held.Holds()) {
                            if (storing.mIndex != nullptr)
                                storing.mIndex->RemoveRecord(id);
                            if (mIndex != nullptr && &storing != this)
                                mIndex->RemoveRecord(id);
                        }
                        throw;
                    }
                }
            }
        }
        stream.Seek(lineStart, kSeekFromStart);
        more = stream.SkipLine();
    }
    orderChanges.End();
    return true;
}

void CPResourceSet::ExportRecords(CPFormattedStream& stream, const CPArray_T<int16_t>& ids,
                                  const CPDataStructure& description, const CPImExStructure& format)
{
    const int16_t columnCount = format.GetColumnCount();
    const int32_t idCount = int32_t(ids.GetCount());

    if (format.HasColumnNames()) {
        for (int16_t column = 1; column <= columnCount; ++column) {
            const Str255 title = ColumnTitle(column, description, format);
            stream.WriteField(title.GetPtr(), column == columnCount);
        }
    }

    Str255 kindName;
    CPDialDialog progress(TextWith(kRecordQuestionTextList, kTextExporting, GetKindName(kindName)), 0,
                          kExportDelay);
    for (int32_t i = 1; i <= idCount; ++i) {
        progress.SetProgress(Percent(i, idCount));
        const int16_t id = ids.GetItem(uint32_t(i));
        for (int16_t column = 1; column <= columnCount; ++column) {
            const Str255 text = ColumnText(id, column, description, format);
            stream.WriteField(text.GetPtr(), column == columnCount);
        }
    }
}

void CPResourceSet::ExportAllRecords(CPFormattedStream& stream, const CPDataStructure& description,
                                     const CPImExStructure& format)
{
    CPArray_T<int16_t> ids;
    const int16_t count = Count();
    for (int16_t position = 1; position <= count; ++position)
        ids.AppendItem(IdAt(position, true));
    ExportRecords(stream, ids, description, format);
}
