#pragma once
// The item of a tab control: labels from the control's caption (cut at ';'), and for each tab
// a range of control ids shown while it is selected and hidden otherwise. Pages laid one under
// another in the template are moved into the tab area by the distance between their markers.

#include "ui/dialogs/CPDialogControlItem.h"

#include <array>

class CPDialogTabItem : public CPDialogControlItem {
public:
    static constexpr int16_t kMaxTabs = 30;

    CPDialogTabItem(CPDialog* dialog, int32_t controlId);

    // Position 0 appends; p from 1 inserts before the present tab p.
    void InsertTab(const Str255& label, int16_t position);
    // The removed tab's controls keep their visibility.
    void RemoveTab(int16_t tab);
    // Moves first..last and the extra ids by the distance from the marker to the reference,
    // then gives the range to the tab (tabs 1 to 30).
    void SetTabControls(int16_t tab, int32_t firstId, int32_t lastId, int32_t markerId = 0,
                        int32_t referenceId = 0, int32_t extraId1 = 0, int32_t extraId2 = 0,
                        int32_t extraId3 = 0);
    void SelectTab(int16_t tab);
    // 1-based; 0 when none is selected.
    int16_t GetSelectedTab() const;
    virtual void ShowTab(int16_t tab);
    void SetTabFlag(int16_t, bool) {}
    int16_t GetTabCount() const;

    bool EndsDialog() override;

private:
    struct TabRange {
        bool hasControls = false;
        int32_t firstId = 0;
        int32_t lastId = 0;
    };

    std::array<TabRange, kMaxTabs> mTabs{};
    int16_t mShownTab = 0;
};
