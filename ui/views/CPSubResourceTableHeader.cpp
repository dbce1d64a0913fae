/*
 * Turns the children of one parent record into numbered header lines by asking the parent set for
 * the order and the names set for titles and colours. CountChildren is the common base: counting,
 * titles and lookups in both directions use it to tell child lines from the undefined line and
 * from lines left to the base class. Nothing is cached, so a new parent id shows in the next call.
 */
#include "ui/views/CPSubResourceTableHeader.h"

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "ui/views/CPResourceTableHeader.h"
#include "ui/views/CPTable.h"

CPSubResourceTableHeader::CPSubResourceTableHeader(CPTable* table, CPResourceSet* parentSet,
                                                   CPResourceSet* namesSet, bool isRows)
    : CPTableHeader(table, isRows), mParentSet(parentSet), mNamesSet(namesSet)
{
    // Both sets are used without a check, so neither may be null.
    mParentSet->AddListener(this);
    mNamesSet->AddListener(this);
}

CPSubResourceTableHeader::~CPSubResourceTableHeader() = default;

// Children of the parent; none when the parent record has gone.
int16_t CPSubResourceTableHeader::CountChildren()
{
    // The answer -1 keeps a missing parent apart from one with no children, which counts 0. Id 0
    // is not looked up, as it stands for the top level.
    if (mParentId != 0 && !mParentSet->Exists(mParentId))
        return -1;
    return mParentSet->CountSubRecords(mParentId);
}

int32_t CPSubResourceTableHeader::CountItems()
{
    const int16_t children = CountChildren();
    if (children < 0)
        return 0;
    // Three children and an undefined line make 4 items.
    return children + (HasUndefinedLine() ? 1 : 0);
}

Str255& CPSubResourceTableHeader::GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color)
{
    const int16_t children = CountChildren();
    // Must come before the range test below, which would hand line children + 1 to the base class.
    if (children >= 0 && HasUndefinedLine() && line == children + 1)
        return mNamesSet->GetUndefinedName(title);
    if (line > children || line < 1)
        return CPTableHeader::GetLineTitle(line, title, style, color);
    const int16_t id = mParentSet->SubRecordAt(mParentId, line);
    mNamesSet->GetName(id, title);
    mNamesSet->GetRecordColor(id, color);
    return title;
}

int16_t CPSubResourceTableHeader::GetLineId(int16_t line)
{
    if (line < 1 || line > CountChildren())
        return 0;
    return mParentSet->SubRecordAt(mParentId, line);
}

int16_t CPSubResourceTableHeader::FindLineOfId(int16_t id)
{
    // The undefined line comes right after the children. With a missing parent this gives -1 + 1 =
    // 0, the same answer as for an id that has no line.
    if (HasUndefinedLine() && id == 0)
        return int16_t(CountChildren() + 1);
    if (!mNamesSet->Exists(id))
        return 0;
    int16_t rank = 0;
    return mParentSet->FindSubRecord(mParentId, id, rank) ? rank : 0;
}

void CPSubResourceTableHeader::SetParentId(int16_t id)
{
    mParentId = id;
}

int16_t CPSubResourceTableHeader::GetParentId() const
{
    return mParentId;
}

// An override that answers true adds the line to the count, the titles and the lookup by id at
// once.
bool CPSubResourceTableHeader::HasUndefinedLine()
{
    return false;
}

void CPSubResourceTableHeader::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                                               void*)
{
    // The sender does not matter: a change in either set can alter the lines or their titles.
    if (IsRecordsChangeMessage(messageClass, message))
        GetTable()->HeaderRecordsChanged(this);
}
