#pragma once
// The second drop-down list item: built on the same control as the pop-up item, but its whole
// list reloads from the built-in list, a missing text appends a separator entry, selections
// made by code keep the changed flag, and subclasses redefine its selection hook and its
// choose-in-a-dialog operation. Its type-ahead is its own, apart from the pop-up items'.

#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPDialogPopUpItem.h"

#include <cstdint>

// The combo's adapter behaves as the pop-up's.
using MFCComboPatcher = MFCPopUpPatcher;

class CPDialogComboItem : public CPDialogItem {
public:
    // The second control id and the last value are taken and not used. The context is where
    // the choosing dialogs opened from the item keep their position (-1, -1 centres them).
    CPDialogComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId, int16_t listId,
                      int16_t initialSelection, WindowPosition* context = nullptr, int32_t lastValue = 0);
    ~CPDialogComboItem() override;

    void SetEnabled(bool enabled) override;
    bool AcceptKey(int16_t modifiers, uint8_t& key) override;
    bool EndsDialog() override;
    void OnWheel(int32_t, bool, int32_t, int32_t) override {}
    CPMessageAnswer PreTranslateMessage(const CPDialogMessage& message) override;

    virtual int16_t GetFirstChoice() const { return 1; }
    virtual int16_t GetLastChoice() const { return CountItems(); }
    virtual int16_t GetDefaultChoice() const { return GetFirstChoice(); }
    virtual int16_t CountItems() const;
    virtual void ReloadMenuList();
    virtual const Str255* AppendItem(const Str255* text, int16_t* position = nullptr);
    virtual const Str255* InsertItem(int16_t position, const Str255* text);
    virtual void DeleteItem(int16_t position);
    virtual const Str255* SetItemText(int16_t position, const Str255* text);
    // Reads the entry, as the pop-up item does.
    virtual Str255& GetItemText(int16_t position, Str255& text) const;
    // Whether the user may choose the entry at that 1-based position.
    virtual void SetItemEnabled(int16_t position, bool enabled);
    bool IsItemEnabled(int16_t position) const;
    virtual bool ChooseInDialog(int16_t& position, int16_t& modifiers, uint8_t& key);
    virtual void CheckItem(int16_t, bool) {}
    virtual void SelectionChanged() {}
    virtual void SetSelection(int16_t position);
    virtual int16_t GetSelection() const { return mSelection; }
    virtual bool IsNoneSelected() const { return GetSelection() == 0; }
    virtual void SetNoneSelected(bool none);

    // The position form of the selection; the changed flag is not touched.
    void SelectPosition(int16_t position);
    int16_t GetRememberedSelection() const { return mSelection; }
    WindowPosition* GetContext() const { return mContext; }

protected:
    port::gui::DialogComboBox& Control() { return mPatcher.Control(); }
    const port::gui::DialogComboBox& Control() const { return mPatcher.Control(); }
    void AppendBuiltInList();
    void TakeSelection();

private:
    int16_t mListId;
    WindowPosition* mContext;
    MFCComboPatcher mPatcher;
    int16_t mSelection = 0;
};
