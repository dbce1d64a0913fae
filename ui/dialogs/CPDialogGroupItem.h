#pragma once
// Items that arrange a dialog: a group stands on one control and names ranges of further
// controls that it moves, shows and hides with it; a group box always shows its own control; a
// panel moves its controls onto the place of an owner group and hands them to it, so that
// several panels share one place; a group box with a pop-up title tells which panel was chosen.

#include "foundation/CPArray.h"
#include "foundation/Str255.h"
#include "ui/dialogs/CPDialogItem.h"
#include "ui/dialogs/CPDialogPopUpItem.h"

#include <cstdint>

// One range of control ids of a group, first to last inclusive.
struct CPDialogGroupItems {
    int32_t first;
    int32_t last;
};

class CPDialogGroupItem : public CPDialogItem {
public:
    CPDialogGroupItem(CPDialog* dialog, int32_t controlId, int32_t first, int32_t last, bool ownShown);
    CPDialogGroupItem(CPDialog* dialog, int32_t controlId, bool ownShown);

    void MoveBy(int16_t dh, int16_t dv) override;
    void Show() override;
    void Hide() override;

    virtual void AddItems(int32_t first, int32_t last);
    virtual void AddItemsOf(const CPDialogGroupItem& group);
    virtual Rect GetAlignBounds() const;
    virtual void AlignWith(const CPDialogGroupItem& group);

    const CPArray_T<CPDialogGroupItems>& GetRanges() const { return mRanges; }

private:
    template <typename F> void ForEachId(F action) const;

    bool mOwnShown;
    CPArray_T<CPDialogGroupItems> mRanges;
};

class CPDialogGroupBoxItem : public CPDialogGroupItem {
public:
    CPDialogGroupBoxItem(CPDialog* dialog, int32_t controlId);
    CPDialogGroupBoxItem(CPDialog* dialog, int32_t controlId, int32_t first, int32_t last);
};

class CPDialogGroupBoxTitleItem : public CPDialogGroupBoxItem {
public:
    CPDialogGroupBoxTitleItem(CPDialog* dialog, int32_t controlId, int32_t first, int32_t last,
                              const Str255* title);

    const Str255& GetTitle() const { return mTitle; }
    virtual const void* TitlePlaceholder1(const void* pointer) { return pointer; }
    virtual void TitlePlaceholder2(int32_t, int32_t) {}
    virtual void TitlePlaceholder3(int32_t) {}

private:
    Str255 mTitle;
};

class CPDialogGroupBoxPopUpItem : public CPDialogGroupBoxItem {
public:
    CPDialogGroupBoxPopUpItem(CPDialog* dialog, int32_t popUpId, int32_t boxId, int16_t listId,
                              int16_t initialSelection);

    virtual void SetSelection(int16_t position) { mPopUp.SetSelection(position); }
    virtual int16_t GetSelection() const { return mPopUp.GetSelection(); }
    virtual void PopUpPlaceholder(int32_t, int32_t) {}

    CPDialogPopUpItem& GetPopUp() { return mPopUp; }

private:
    CPDialogPopUpItem mPopUp;
};

class CPDialogPanelItem : public CPDialogGroupItem {
public:
    // Moves onto the owner's place and gives the owner its ranges.
    CPDialogPanelItem(CPDialog* dialog, int32_t controlId, int32_t first, int32_t last,
                      CPDialogGroupItem* owner, bool visible);
};
