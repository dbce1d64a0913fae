// Text-export lines of operations and split lines: one field per column of the caller's list,
// the record's field text under the column's field name, the line ended after the last column.

#include "foundation/CPFormattedStream.h"
#include "model/account/VRLColumnList.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOpCompDataStructure.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/VRLSousOpDataStructure.h"

namespace {

constexpr int16_t kFieldSplitCount = 18; // "Nbr de sous-opérations"

// Answers whether the split-line count was among the columns.
bool WriteColumns(const CPDataStructure& structure, const void* record, const VRLColumnList& columns,
                  CPFormattedStream& writer)
{
    bool splitCountWritten = false;
    const int16_t count = columns.GetCount();
    for (int16_t column = 1; column <= count; ++column) {
        Str255 text;
        const Str255& name = columns.GetFieldName(column);
        int16_t field = 0;
        if (name.GetLength() > 0 && structure.FindFieldByName(name, field)) {
            structure.GetFieldText(record, field, text);
            splitCountWritten = splitCountWritten || field == kFieldSplitCount;
        }
        writer.WriteField(text.GetPtr(), column == count);
    }
    return splitCountWritten;
}

} // namespace

bool VRLCompte::WriteOperationColumns(const OperationRecord& record, const VRLColumnList& columns,
                                      CPFormattedStream& writer)
{
    return WriteColumns(VRLOpDataStructure(*this), &record, columns, writer);
}

void VRLCompte::WriteSousOperationColumns(const SousOperationRecord& record, const VRLColumnList& columns,
                                          CPFormattedStream& writer)
{
    WriteColumns(VRLSousOpDataStructure(*this), &record, columns, writer);
}

void VRLCompte::WriteOpCompColumns(const OperationRecord& record, const VRLColumnList& columns,
                                   CPFormattedStream& writer)
{
    WriteColumns(VRLOpCompDataStructure(*this), &record, columns, writer);
}
