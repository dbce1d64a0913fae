/*
 * Maps the lines of a table header to the records of a set and back. Lines count from 1 in the
 * set's order, and an optional undefined line with id 0 follows the last record. With 5 records
 * and that line, CountItems gives 6, GetLineId(6) gives 0 and FindLineOfId(0) gives 6. Changes in
 * the set arrive through ListenToMessage and are handed to the table.
 */
#include "ui/views/CPResourceTableHeader.h"

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "ui/views/CPTable.h"

bool IsRecordsChangeMessage(FourCharCode messageClass, int32_t message)
{
    // Message numbers are compared only within this class, since another class may use the same
    // numbers.
    if (messageClass != kMsgClassResourceSet)
        return false;
    switch (message) {
    case kMsgResourceEndUpdate:
    case kMsgResourceAdded:
    case kMsgResourceWritten:
    case kMsgResourceRenamed:
    case kMsgResourceRemoved:
    case kMsgResourceMoved:
    case kMsgResourceSorted:
        return true;
    default:
        return false;
    }
}

CPResourceTableHeader::CPResourceTableHeader(CPTable* table, CPResourceSet* recordSet, bool isRows)
    : CPTableHeader(table, isRows), mRecordSet(recordSet)
{
    mRecordSet->AddListener(this);
}

CPResourceTableHeader::~CPResourceTableHeader() = default;

int32_t CPResourceTableHeader::CountItems()
{
    return mRecordSet->Count() + (HasUndefinedLine() ? 1 : 0);
}

Str255& CPResourceTableHeader::GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color)
{
    const int16_t records = mRecordSet->Count();
    if (HasUndefinedLine() && line == records + 1)
        return mRecordSet->GetUndefinedName(title);
    // Lines outside the records fall back to the base header instead of reaching IdAt with a bad
    // position.
    if (line > records || line < 1)
        return CPTableHeader::GetLineTitle(line, title, style, color);
    const int16_t id = mRecordSet->IdAt(line, true);
    mRecordSet->GetName(id, title);
    mRecordSet->GetRecordColor(id, color);
    return title;
}

int16_t CPResourceTableHeader::GetLineId(int16_t line)
{
    if (line < 1 || line > mRecordSet->Count())
        return 0;
    return mRecordSet->IdAt(line, true);
}

int16_t CPResourceTableHeader::FindLineOfId(int16_t id)
{
    if (HasUndefinedLine() && id == 0)
        return int16_t(mRecordSet->Count() + 1);
    if (!mRecordSet->Exists(id))
        return 0;
    return mRecordSet->PositionOf(id);
}

// A subclass that returns true gets the extra line in the count, the titles and the id lookup
// together.
bool CPResourceTableHeader::HasUndefinedLine()
{
    return false;
}

void CPResourceTableHeader::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*)
{
    if (IsRecordsChangeMessage(messageClass, message))
        GetTable()->HeaderRecordsChanged(this);
}
