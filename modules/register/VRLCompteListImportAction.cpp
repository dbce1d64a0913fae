#include "modules/register/VRLCompteListImportAction.h"

#include "foundation/CPBroadcastArray.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/CPViewServices.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/VRLSousOpDataStructure.h"
#include "modules/register/VRLCompteList.h"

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
template <typename Record>
void ConvertField(const CPDataStructure& description, Record& record, int16_t field, Str255 text,
                  const Str255& fieldName, bool splitLine)
{
    const Record before = record;
    try {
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

// Reads one line over the columns into the record and leaves the stream at the next line. A
// line shorter than the columns leaves the rest at their defaults; a longer one is cut.
template <typename Record>
void ReadLine(CPFormattedStream& stream, const std::vector<ColumnField>& columns,
              const CPDataStructure& description, Record& record, bool splitLine)
{
    bool endOfLine = false;
    for (const ColumnField& column : columns) {
        Str255 text;
        stream.ReadField(text, endOfLine);
        const int16_t field = splitLine ? column.sousOperationField : column.operationField;
        if (field != 0)
            ConvertField(description, record, field, text, column.name, splitLine);
        if (endOfLine)
            return;
    }
    if (!endOfLine)
        stream.SkipLine();
}

bool AtEnd(CPFormattedStream& stream)
{
    return stream.GetPos() >= stream.GetLength();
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

} // namespace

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

    const CPWaitCursor cursor;
    bool added = false;
    while (!AtEnd(stream)) {
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        ReadLine(stream, columns, operationFields, operation, false);
        int32_t lines = operation.splitCount;
        operation.splitCount = 0;
        operation.splitSum = 0.0;
        operation.splitTvaSum = 0.0;
        int32_t position = 0;
        AddOperation(&operation, position);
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

bool VRLCompteListImportAction::ImportQif(CPTabCrStream&)
{
    return false;
}

bool VRLCompteListImportAction::ImportCompte(VRLCompteReader&)
{
    return false;
}
