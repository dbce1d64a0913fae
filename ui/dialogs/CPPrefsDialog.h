#pragma once
// The preferences dialog: a list of pane names (control 6) beside the block of controls of the
// pane shown, its title (control 5) above, OK, Annuler, "Défaut" (3) and "Revenir" (4) below a
// separator (7). Panes register themselves; Run shows the remembered pane, lets the user switch,
// and after OK saves every modified pane.

#include "foundation/CPArray.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPPrefsListItem.h"

#include <memory>

class CPDialogLineItem;
class CPDialogStaticTextItem;
class CPPrefsPane;

// One registered pane: its registration number (from 1), the pane and its name for sorting.
struct CPPrefsItem {
    int16_t id = 0;
    CPPrefsPane* pane = nullptr;
    uint8_t name[256] = {};
};

class CPPrefsItemArray : public CPArray_T<CPPrefsItem> {
public:
    // 0 when no item has that number.
    int16_t IndexOfId(int16_t id) const;
    // 0 out of range.
    int16_t IdAt(int32_t index) const;
};

class CPPrefsDialog : public CPDialog {
public:
    static constexpr int32_t kDefaultsId = 3;
    static constexpr int32_t kRevertId = 4;
    static constexpr int32_t kTitleId = 5;
    static constexpr int32_t kPaneListId = 6;
    static constexpr int32_t kSeparatorId = 7;
    static constexpr int16_t kBlockSize = 100;

    CPPrefsDialog(int32_t templateId, const Str255* title, bool flag, bool sortByName);
    ~CPPrefsDialog() override;

    CPDialogItem* BindItem(CPDialogItem* item, int32_t id) override;
    CPDialogItem* GetItem(int32_t id) const override;
    int32_t WaitItemHit() override;
    bool IsExitHit(int32_t hit) override;
    // The dialog's own items, then those of the pane shown.
    bool ValidateAllItems() override;

    virtual void SetPaneTitle(const Str255& title);
    // `paneNumber` is a registration number, in and out; `request` goes to the first pane run.
    virtual void Run(int16_t& paneNumber, const void* request);
    virtual void AddPane(CPPrefsPane* pane);
    virtual CPPrefsPane* GetPaneAt(int32_t index) const;
    // True when the user picked another pane, whose index `index` then holds.
    virtual bool RunPane(int16_t& index, const void* request, bool& changed);
    virtual bool ShowPane(CPPrefsPane* pane);
    virtual void HidePane(CPPrefsPane* pane);
    virtual int16_t GetCurrentIndex() const { return mCurrentIndex; }
    // The pane list shows the pane shown selected again (after the pane refused to be left).
    void SelectCurrentPaneRow();
    // The focus on a control that takes keys: the first pane shown starts in its first field, list
    // or drop-down from the top (else the list of panes); a pane the person moved to keeps the
    // focus where it is when that is shown and enabled.
    void PlaceFocus(bool opening);

    CPPrefsListItem* GetPaneList() const { return mPaneList.get(); }

private:
    int32_t MapId(int32_t id) const;
    void SaveModifiedPanes();

    std::unique_ptr<CPPrefsListItem> mPaneList;
    std::unique_ptr<CPDialogStaticTextItem> mTitle;
    std::unique_ptr<CPDialogLineItem> mSeparator;
    CPPrefsItemArray mPanes;
    int16_t mCurrentIndex = -1;
    // The first pane of a run is still to be shown: it places the focus for the window.
    bool mOpening = false;
    bool mSortByName;
    int16_t mOwnItemCount;
    int16_t mPaneIdBase;
};
