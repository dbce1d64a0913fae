#pragma once
// The selection of a statement window's list view as the module sees it: the list's rows,
// counted from 0, are the items of its array counted from 1.

#include "modules/statements/VRLTelListSelection.h"

class CPListView;

class VRLTelViewSelection : public VRLTelListSelection {
public:
    explicit VRLTelViewSelection(CPListView& list) : mList(list) {}

    void GetSelectedItems(std::vector<int32_t>& items) override;
    void SelectItem(int32_t item, bool selected) override;
    void DeselectAll() override;
    void ScrollToSelection() override;
    bool IsItemSelected(int32_t item) override;

private:
    CPListView& mList;
};
