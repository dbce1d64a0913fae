// The shown lines: which lines of `lines` the list offers in each mode, and taking and restoring
// one line at a time for the actions and their undo.

#include "modules/statements/VRLCompteTel.h"

#include "foundation/Str255.h"

#include <vector>

int32_t CompareInternetDataItems(const InternetDataItem* a, const InternetDataItem* b, int32_t, void*)
{
    if (a->date != b->date)
        return a->date.Date() < b->date.Date() ? -1 : 1;
    return a->lineId < b->lineId ? -1 : (a->lineId > b->lineId ? 1 : 0);
}

bool SameInternetDataItem(void* key, const InternetDataItem* item, int32_t, intptr_t)
{
    return static_cast<const InternetDataItem*>(key)->lineId == item->lineId;
}

bool VRLCompteTel::IsShownLine(const InternetDataItem& line, bool oneCard, bool hasCard, ConstPStr cardNumber)
{
    if (line.taken != 0)
        return false;
    if (mCardMode == 0)
        return line.kind == kTelLineOperation;
    if (line.kind != kTelLineCard || line.takenInCardMode != 0)
        return false;
    // With several cards, the current card's lines and the lines without a number.
    return oneCard || !hasCard || line.number[0] == 0 || SameDigits(line.number, cardNumber);
}

void VRLCompteTel::RebuildShownLines()
{
    const uint32_t count = mLines.GetCount();
    {
        CPStackArrayLoad load(mShownLines);
        mShownLines.RemoveAll();
        const bool oneCard = mCards.Count() == 1;
        Str255 cardNumber;
        const bool hasCard = GetCurrentCardNumber(cardNumber.GetPtr());
        // Listed at once: the list follows the count when the load ends.
        std::vector<InternetDataItem> shown(count);
        if (count > 0)
            mLines.CopyItemsTo(shown.data());
        std::erase_if(shown, [&](const InternetDataItem& line) {
            return !IsShownLine(line, oneCard, hasCard, cardNumber.GetPtr());
        });
        if (!shown.empty())
            mShownLines.AppendItems(uint32_t(shown.size()), shown.data());
    }
    // The lines selected before are gone: the strip's selection totals follow, and the card
    // page's outstanding is that of the lines now shown.
    RefreshBottomView();
    RefreshSoldesView();
}

void VRLCompteTel::GetShownLine(int32_t position, InternetDataItem& line)
{
    mShownLines.GetItemAt(uint32_t(position), line);
}

int32_t VRLCompteTel::TakeShownLine(int32_t position)
{
    return TakeLine(mShownLines.GetItem(uint32_t(position)));
}

int32_t VRLCompteTel::TakeLine(const InternetDataItem& line)
{
    InternetDataItem key = line;
    int32_t shown = 0;
    if (mShownLines.FindItem(&key, 0, &SameInternetDataItem, &shown))
        mShownLines.RemoveItemAt(uint32_t(shown));
    int32_t index = 0;
    if (!FindLineIndex(line.lineId, index))
        return 0;
    InternetDataItem held = mLines.GetItem(uint32_t(index));
    if (IsCardMode())
        held.takenInCardMode = 1;
    else
        held.taken = 1;
    held.takenInto = line.takenInto;
    mLines.SetItemAt(uint32_t(index), held);
    return index;
}

int32_t VRLCompteTel::RestoreLine(int32_t index)
{
    InternetDataItem line = mLines.GetItem(uint32_t(index));
    uint8_t& mark = IsCardMode() ? line.takenInCardMode : line.taken;
    if (mark == 0)
        return 0;
    mark = 0;
    mLines.SetItemAt(uint32_t(index), line);
    int32_t position = 0;
    mShownLines.InsertSorted(line, nullptr, &CompareInternetDataItems, &position);
    return position;
}
