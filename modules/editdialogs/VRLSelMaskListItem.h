#pragma once
// The criteria of the selection dialog that keep a subset of a list: payment modes, categories
// and affectations (records of a set, by id), and months. The row shows the chosen names in a
// field that takes no typing; a key or "Plusieurs" opens the chooser, Backspace clears it.

#include "foundation/MemoryHandles.h"
#include "modules/editdialogs/VRLSelectionMaskItem.h"
#include "ui/dialogs/CPDialogTextItem.h"

#include <array>
#include <cstdint>
#include <vector>

class CPResourceSet;
class VRLSelMaskListItem;

// The field of the list row (control 22): every key goes to its owner, nothing is typed.
class VRLSelMaskListText : public CPDialogTextItem {
public:
    static constexpr int32_t kControlId = 22;

    VRLSelMaskListText(VRLSelectionMaskDialog* dialog, VRLSelMaskListItem* owner, const Str255& text,
                       bool selectAll);

    bool AcceptKey(int16_t modifiers, uint8_t& key) override;
    bool EndsDialog() override;

private:
    VRLSelMaskListItem* mOwner;
};

class VRLSelMaskListItem : public VRLSelectionMaskItem {
public:
    static constexpr int32_t kChooseButton = 23;

    VRLSelMaskListItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index);

    int32_t Edit() override;
    bool HandleHit(int32_t hit) override;
    void Focus() override;
    // Opens the chooser; the key and modifiers typed go to its list.
    virtual void Choose(uint8_t key, int16_t modifiers);

    // The names joined by ',' and shortened name by name until the text fits the width.
    static Str255 FitNames(const std::vector<Str255>& names, int16_t width);
    // After a choice: the field shows the new summary, the list follows.
    void ChoiceMade();

protected:
    VRLSelMaskListText* mField = nullptr;
};

// Records of a set by id; none restricts nothing, id 0 stands for "no record".
class VRLSelMaskResItem : public VRLSelMaskListItem {
public:
    // The set is borrowed and outlives the item.
    VRLSelMaskResItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index, CPResourceSet* set);

    // From the mask's id list (a 16-bit count, then the ids); none or a damaged list gives none.
    void SetCriterion(Handle ids);
    // Into the mask's handle, made or resized to fit.
    void GetCriterion(Handle* ids) const;

    Str255& GetSummary(Str255& summary, int16_t width) override;
    void Reset() override;
    void Choose(uint8_t key, int16_t modifiers) override;

    const std::vector<int16_t>& GetIds() const { return mIds; }
    void SetIds(std::vector<int16_t> ids) { mIds = std::move(ids); }

private:
    Handle ExportIds() const;

    CPResourceSet* mSet;
    std::vector<int16_t> mIds;
};

// The twelve months, January first; all chosen restricts nothing.
class VRLSelMaskMonthItem : public VRLSelMaskListItem {
public:
    VRLSelMaskMonthItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index);

    void SetCriterion(const uint8_t* months);
    void GetCriterion(uint8_t* months) const;

    Str255& GetSummary(Str255& summary, int16_t width) override;
    void Reset() override;
    void Choose(uint8_t key, int16_t modifiers) override;

private:
    std::array<bool, 12> mMonths{};
};
