/*
 * Translates between the module's items and the list's rows by adding or taking 1, and ignores
 * items outside the list.
 */
#include "modules/statements/views/VRLTelViewSelection.h"

#include "ui/views/CPListView.h"

void VRLTelViewSelection::GetSelectedItems(std::vector<int32_t>& items)
{
    std::vector<int32_t> rows;
    mList.CollectSelection(rows);
    // Earlier contents are replaced: selected rows 0 and 2 give items 1 and 3, and no selection
    // gives an empty vector.
    items.clear();
    for (const int32_t row : rows)
        items.push_back(row + 1);
}

void VRLTelViewSelection::SelectItem(int32_t item, bool selected)
{
    if (item >= 1 && item <= mList.GetRowCount())
        mList.SelectRow(item - 1, selected);
}

void VRLTelViewSelection::DeselectAll()
{
    mList.SelectAll(false);
}

void VRLTelViewSelection::ScrollToSelection()
{
    mList.ScrollToSelection();
}

bool VRLTelViewSelection::IsItemSelected(int32_t item)
{
    // The range is tested first, so the list is never asked about a row it does not have.
    return item >= 1 && item <= mList.GetRowCount() && mList.IsRowSelected(item - 1);
}
