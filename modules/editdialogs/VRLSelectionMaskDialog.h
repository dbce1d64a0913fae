#pragma once
// Dialog 1006 "Sélection": the stored selections at the top, the criteria list (one row per
// criterion item, its name and summary) and under it one row of editing controls, that of the
// criterion being edited. The subclasses make the criterion items, load and store the mask and
// run the dialog (VRLOpSelectionMaskDialog.h).

#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogTextListItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPDialogGroupBoxItem;
class CPResourceSet;
class CPResourceSetPopUpItem;
class CPVariablesProvider;
class VRLSelectionMaskDialog;
class VRLSelectionMaskItem;

// The criteria list (control 5): draws each row from its item's name and summary, and tells the
// edited item of Backspace (a reset request) and of double clicks (a focus request).
class VRLSelectionListItem : public CPDialogTextListItem {
public:
    static constexpr int16_t kRowHeight = 14;
    // The summary starts at this offset and keeps the row's width less this much.
    static constexpr int16_t kSummaryLeft = 94;
    static constexpr int16_t kSummaryMargin = 110;

    explicit VRLSelectionListItem(VRLSelectionMaskDialog* dialog);

    void OnKey(uint8_t key, int16_t modifiers) override;
    bool DoubleClickRow(int16_t row) override;
    void DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected) override;
    Str255& GetRowText(int16_t row, Str255& text) const override;

    void ClearResetRequest() { mResetRequest = false; }
    bool IsResetRequested() const { return mResetRequest; }

private:
    VRLSelectionMaskDialog* mOwner;
    bool mResetRequest = false;
};

class VRLSelectionMaskDialog : public CPDialog {
public:
    static constexpr int32_t kTemplateId = 1006;
    static constexpr int32_t kMemorizeId = 3;
    static constexpr int32_t kRenameId = 4;
    static constexpr int32_t kCriteriaListId = 5;
    static constexpr int32_t kSelectionsId = 6;
    static constexpr int32_t kRowGroupId = 7;
    static constexpr int32_t kFirstRowControl = 8;
    static constexpr int32_t kLastRowControl = 39;
    static constexpr int32_t kResetId = 40;
    static constexpr int16_t kMaxItems = 32;
    // Entries of the stored-selections pop-up before the records.
    static constexpr int16_t kEntryAll = 1;
    static constexpr int16_t kEntryCustom = 2;

    // The set of stored selections is borrowed and outlives the dialog.
    VRLSelectionMaskDialog(CPResourceSet& selections, bool renameMode, WindowPosition position);
    ~VRLSelectionMaskDialog() override;

    // What the label item's variables and "Dico" work with; the subclasses give their handler's.
    virtual CPVariablesProvider* GetVariablesProvider() { return nullptr; }
    virtual CPResourceSet* GetDictionarySet() { return nullptr; }

    // Repaints the criteria list at once, every row.
    void RedrawCriteriaList(int16_t row = 0);

    // For the criterion items.
    int16_t RegisterItem();
    VRLSelectionMaskItem* GetCriterionItem(int16_t index) const;
    int16_t GetCriterionCount() const { return int16_t(mItems.size()); }
    VRLSelectionListItem& GetCriteriaList() { return *mCriteriaList; }
    CPResourceSetPopUpItem& GetSelectionsPopUp() { return *mSelections; }
    // Shows "Tout" or "Personnalisée" in the stored-selections pop-up; "Personnalisée" marks the
    // criteria as edited by the user.
    void ShowSelectionsEntry(int16_t entry);
    bool AreCriteriaEdited() const { return mCriteriaEdited; }
    void ClearCriteriaEdited() { mCriteriaEdited = false; }
    WindowPosition* GetDialogPosition() { return &mPosition; }
    bool IsRenameMode() const { return mRenameMode; }
    bool TakeFocusRequest();
    void RequestFocus() { mFocusRequest = true; }
    // The row selected in the list; the first when none is.
    int16_t GetSelectedRow();

protected:
    // Makes a criterion item of the dialog, which owns it from then on.
    template <typename Item, typename... Arguments> Item* MakeItem(Arguments&&... arguments)
    {
        auto item = std::make_unique<Item>(this, std::forward<Arguments>(arguments)...);
        Item* made = item.get();
        mItems.push_back(std::move(item));
        return made;
    }

private:
    void MoveRowsUp();

    std::unique_ptr<CPResourceSetPopUpItem> mSelections;
    bool mRenameMode;
    std::unique_ptr<VRLSelectionListItem> mCriteriaList;
    std::unique_ptr<CPDialogGroupBoxItem> mRowGroup;
    bool mFocusRequest = false;
    bool mCriteriaEdited = false;
    WindowPosition mPosition;
    // Row n of the list is item n; the items go before the list and the pop-up.
    std::vector<std::unique_ptr<VRLSelectionMaskItem>> mItems;
};
