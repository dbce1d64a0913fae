#pragma once
// The modal dialog of the desktop program: built from a template by id, its window exists at
// once and the window behind it is disabled. It keeps a table binding one item to each control
// id; the caller drives it with an item-hit loop (WaitItemHit until IsExitHit), reads the items,
// destroys them and last the dialog.

#include "foundation/Rect.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPDialogMessage.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPDialogItem;
namespace port::gui {
class DialogWindow;
}

// The texts of the dialog framework's own messages.
constexpr int16_t kDialogTextList = 261;
constexpr int16_t kTextMissingTemplate = 15; // 26115 "Le modèle de dialogue ^1 est introuvable."

class CPDialog {
public:
    static constexpr int32_t kHighestControlId = 998;
    static constexpr int32_t kOkId = 1;
    static constexpr int32_t kCancelId = 2;

    // The owner and the last three values are taken and not used.
    explicit CPDialog(int32_t templateId, void* owner = nullptr, const Str255* title = nullptr,
                      int32_t defaultItem = kOkId, int32_t cancelItem = kCancelId, int32_t unused1 = 0,
                      int32_t unused2 = 0, int32_t unused3 = 0);
    virtual ~CPDialog();
    CPDialog(const CPDialog&) = delete;
    CPDialog& operator=(const CPDialog&) = delete;

    int32_t GetTemplateId() const { return mTemplateId; }
    // False when the template was missing: such a dialog must not be shown or run.
    bool HasWindow() const { return mWindow != nullptr; }
    port::gui::DialogWindow* GetWindow() const { return mWindow.get(); }

    void Show();
    bool IsActive() const { return true; }
    void Update();
    void SetTitle(const Str255& title);
    Str255 GetTitle() const;
    // (-1, -1) centres the dialog; otherwise its top-left goes to x = h, y = v.
    void MoveTo(WindowPosition position);
    WindowPosition GetPosition() const;
    void ResizeBy(int16_t dh, int16_t dv);
    void SetItemRange(int32_t, int32_t) {}

    void SetItemTableSize(int16_t size);
    int16_t GetItemCount() const { return int16_t(mItemTable.size()); }
    virtual CPDialogItem* BindItem(CPDialogItem* item, int32_t id);
    virtual CPDialogItem* GetItem(int32_t id) const;

    void SetDefaultItem(int32_t id) { mDefaultItem = id; }
    void SetCancelItem(int32_t id) { mCancelItem = id; }
    bool HasDefaultItem() const { return mDefaultItem != 0; }
    int32_t GetDefaultItem() const { return mDefaultItem; }
    bool HasCancelItem() const { return mCancelItem != 0; }
    int32_t GetCancelItem() const { return mCancelItem; }
    bool SetFocusItem(int32_t) { return true; }
    bool HasFocusItem() const { return false; }
    int32_t GetFocusItem() const { return 0; }
    bool IsControlActive(int32_t) const { return false; }

    // By id, through the bound item or a temporary plain item.
    bool IsItemEnabled(int32_t id);
    void EnableItem(int32_t id, bool enabled);
    void EnableItems(int32_t first, int32_t last, bool enabled);
    Rect GetItemBounds(int32_t id);
    void SetItemBounds(int32_t id, const Rect& bounds);
    void ResizeItemBy(int32_t id, int16_t dh, int16_t dv);

    // Directly on the control of an id; nothing when the template has none.
    void HideItem(int32_t id) { ShowItem(id, false); }
    void ShowItem(int32_t id) { ShowItem(id, true); }
    void ShowItem(int32_t id, bool visible);
    void ShowItems(int32_t first, int32_t last, bool visible);
    void GetItemOffset(int32_t id1, int32_t id2, int16_t& dh, int16_t& dv) const;
    void MoveItemBy(int32_t id, int16_t dh, int16_t dv);
    void MoveItemsBy(int32_t first, int32_t last, int16_t dh, int16_t dv);
    void EnableControl(int32_t id, bool enabled);

    // The hit loop: blocks until a control reports a hit, then answers its id.
    virtual int32_t WaitItemHit();
    // One look at the person without waiting (a window shown beside a long task): the hit the
    // events already there reported, or 0.
    int32_t PollItemHit();
    virtual bool IsExitHit(int32_t hit);
    virtual bool ValidateAllItems();
    virtual bool ValidateItems(int32_t first, int32_t last);
    virtual bool DispatchItemMessage(const CPDialogMessage& message);
    virtual const CPDialogMessage& GetCurrentMessage() const { return mCurrentMessage; }
    // The dialog's key and mouse rules, then the bound item's filter.
    virtual CPMessageAnswer PreTranslateMessage(const CPDialogMessage& message);

    // The items the person has hit while the dialog waited (typed into, chose in, ticked,
    // clicked, or moved the focus into) since the dialog last forgot them: what the dialog must
    // not fill again by itself.
    bool IsTouched(int32_t id) const;
    void ForgetTouches() { mTouched.clear(); }

    // For items: the hit of the running loop, and the message held back by it.
    void SetItemHit(int32_t id);
    int32_t GetItemHit() const { return mItemHit; }
    bool IsMessagePending() const { return mMessagePending; }
    void ClearPendingMessage();
    void ProcessPendingMessage();

protected:
    // A dialog on a window built by its subclass (message boxes); null makes a dialog without window.
    CPDialog(std::unique_ptr<port::gui::DialogWindow> window, int32_t defaultItem, int32_t cancelItem);

private:
    void Init(const Str255* title);
    port::gui::DialogDisposition Route(const CPDialogMessage& message);
    void FocusMoved(int32_t id);
    int32_t ReturnPressedButton(const CPDialogMessage& message) const;
    void RequireWindow() const;

    int32_t mTemplateId = 0;
    std::unique_ptr<port::gui::DialogWindow> mWindow;
    std::vector<CPDialogItem*> mItemTable;
    int32_t mDefaultItem = 0;
    int32_t mCancelItem = 0;
    CPDialogMessage mCurrentMessage;
    bool mMessagePending = false;
    int32_t mItemHit = 0;
    bool mWaiting = false;
    int32_t mNotedFocus = 0;
    std::vector<int32_t> mTouched;
};
