#pragma once
// An item that draws itself on an owner-drawn button control of its dialog, through the window
// adapter MFCCustomItemPatcher that holds the control's painting for the item's life.

#include "ui/dialogs/CPDialogItem.h"

#include <memory>

class CPDialogCustomItem;

// Attaches a custom item to its control: each paint of the control draws the whole item.
class MFCCustomItemPatcher {
public:
    MFCCustomItemPatcher(CPDialogCustomItem* item, bool subclass);
    ~MFCCustomItemPatcher();
    MFCCustomItemPatcher(const MFCCustomItemPatcher&) = delete;
    MFCCustomItemPatcher& operator=(const MFCCustomItemPatcher&) = delete;

    bool IsSubclassed() const { return mSubclassed; }

private:
    CPDialogCustomItem* mItem;
    CPDialog* mDialog;
    int32_t mControlId;
    bool mSubclassed = false;
};

class CPDialogCustomItem : public CPDialogItem {
public:
    CPDialogCustomItem(CPDialog* dialog, int32_t controlId, bool subclass = true);
    ~CPDialogCustomItem() override;

    void Hide() override { CPDialogItem::Hide(); }
    void SetActive(bool) override {}
    void OnFocusGained() override {}
    void OnFocusLost() override {}
    // The bounds moved to the origin.
    virtual Rect GetLocalBounds() const;

    bool IsPatched() const { return mPatcher && mPatcher->IsSubclassed(); }

private:
    std::unique_ptr<MFCCustomItemPatcher> mPatcher;
};

// A custom item that draws nothing: a placeholder that keeps an id bound.
class CPDialogInvisibleItem : public CPDialogCustomItem {
public:
    CPDialogInvisibleItem(CPDialog* dialog, int32_t controlId) : CPDialogCustomItem(dialog, controlId, true)
    {
    }
};
