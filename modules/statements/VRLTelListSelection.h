#pragma once
// The selection of one of the statement window's two lists as the module sees it: items of the
// array behind the list, counted from 1. The window's list views give theirs; without a view
// the module keeps a selection of its own that follows its array's changes.

#include "foundation/CPListener.h"

#include <cstdint>
#include <vector>

class CPBroadcastArray;

class VRLTelListSelection {
public:
    virtual ~VRLTelListSelection() = default;

    // The selected items, ascending.
    virtual void GetSelectedItems(std::vector<int32_t>& items) = 0;
    virtual void SelectItem(int32_t item, bool selected) = 0;
    virtual void DeselectAll() = 0;
    virtual void ScrollToSelection() {}
    virtual bool IsItemSelected(int32_t item) = 0;

    bool GetFirstSelectedItem(int32_t& item);
    bool HasSelection();
    // Only this item selected (0: none), scrolled into view.
    void SelectOnlyItem(int32_t item);
};

// The selection kept without a view: it shifts with the items inserted and removed.
class VRLTelMemorySelection : public VRLTelListSelection, public CPListener {
public:
    explicit VRLTelMemorySelection(CPBroadcastArray& array);
    ~VRLTelMemorySelection() override;

    void GetSelectedItems(std::vector<int32_t>& items) override;
    void SelectItem(int32_t item, bool selected) override;
    void DeselectAll() override { mItems.clear(); }
    bool IsItemSelected(int32_t item) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    CPBroadcastArray& mArray;
    std::vector<int32_t> mItems; // ascending
};
