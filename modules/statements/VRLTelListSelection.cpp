/*
 * Answers the common selection questions through the virtual calls, and keeps a stand-alone
 * selection as a list of item numbers. That selection listens to its array from construction to
 * destruction and renumbers its items when entries come or go. Lookups are binary searches, so
 * each change must leave the list ascending.
 */
#include "modules/statements/VRLTelListSelection.h"

#include "foundation/CPBroadcastArray.h"

#include <algorithm>

bool VRLTelListSelection::GetFirstSelectedItem(int32_t& item)
{
    std::vector<int32_t> items;
    GetSelectedItems(items);
    if (items.empty())
        return false;
    item = items.front();
    return true;
}

bool VRLTelListSelection::HasSelection()
{
    int32_t item = 0;
    return GetFirstSelectedItem(item);
}

void VRLTelListSelection::SelectOnlyItem(int32_t item)
{
    DeselectAll();
    if (item > 0) {
        SelectItem(item, true);
        ScrollToSelection();
    }
}

VRLTelMemorySelection::VRLTelMemorySelection(CPBroadcastArray& array) : mArray(array)
{
    mArray.AddListener(this);
}

VRLTelMemorySelection::~VRLTelMemorySelection()
{
    mArray.RemoveListener(this);
}

void VRLTelMemorySelection::GetSelectedItems(std::vector<int32_t>& items)
{
    items = mItems;
}

void VRLTelMemorySelection::SelectItem(int32_t item, bool selected)
{
    // One search gives both the presence test and the place to insert, which keeps the list sorted
    // and free of duplicates. Selecting outside 1 to the array's count does nothing.
    const auto at = std::lower_bound(mItems.begin(), mItems.end(), item);
    const bool present = at != mItems.end() && *at == item;
    if (selected && !present && item >= 1 && item <= int32_t(mArray.GetCount()))
        mItems.insert(at, item);
    else if (!selected && present)
        mItems.erase(at);
}

bool VRLTelMemorySelection::IsItemSelected(int32_t item)
{
    return std::binary_search(mItems.begin(), mItems.end(), item);
}

void VRLTelMemorySelection::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                                            void* parameter)
{
    if (messageClass != kArrayMessageClass)
        return;
    switch (message) {
    case kMsgArrayEmptied:
        mItems.clear();
        break;
    case kMsgArrayItemInserted: {
        const int32_t index = *static_cast<int32_t*>(parameter);
        // With 2 and 5 selected, an insertion at 5 leaves 2 and 6: the new entry starts
        // unselected.
        for (int32_t& item : mItems)
            if (item >= index)
                ++item;
        break;
    }
    case kMsgArrayItemRemoved: {
        const int32_t index = *static_cast<int32_t*>(parameter);
        // Erased before the shift: with 3 and 4 selected, removing 3 leaves 3, the former 4, which
        // erasing afterwards would lose.
        std::erase(mItems, index);
        for (int32_t& item : mItems)
            if (item > index)
                --item;
        break;
    }
    default:
        break;
    }
}
