#pragma once
// The item of a drop-down list from which the user only picks: its first entries are a built-in
// list of the program, code may add entries after them, the selection is a 1-based position (0
// for none). It handles the keyboard itself (type-ahead, arrows, paging, Home, End, Backspace);
// its adapter reports a choice made with the mouse as the dialog's item hit.

#include "ui/dialogs/CPDialogItem.h"

#include <cstdint>
#include <memory>

class Str255;
class CPDialogPopUpItem;
namespace port::gui {
class DialogComboBox;
}

// Holds the dialog's drop-down control for the item's life and turns the user's choice in its
// list into the item's changed flag and hit.
class MFCPopUpPatcher {
public:
    explicit MFCPopUpPatcher(CPDialogItem* item);
    ~MFCPopUpPatcher();
    MFCPopUpPatcher(const MFCPopUpPatcher&) = delete;
    MFCPopUpPatcher& operator=(const MFCPopUpPatcher&) = delete;

    bool IsSubclassed() const;
    port::gui::DialogComboBox& Control() { return *mControl; }
    const port::gui::DialogComboBox& Control() const { return *mControl; }
    // The control's choice notification: true when the message was one.
    bool OnChildNotify(const CPDialogMessage& message);

private:
    CPDialogItem* mItem;
    std::unique_ptr<port::gui::DialogComboBox> mControl;
};

// Type-ahead over the entries of a drop-down control: the typed text of the last second.
struct CPChoiceTypeAhead {
    static constexpr uint8_t kMaxLength = 30;
    uint8_t text[kMaxLength + 1] = {};
    int32_t lastTicks = 0;

    // Adds a typed character (more than a second after the last one starts again); false when
    // it was dropped because the text is full.
    bool Add(uint8_t character);
};

// The target position of a navigation or typed key over the entries first..last, current being
// the selection; 0 when the key leads nowhere. Type-ahead searches from the first choice.
int16_t ChoiceKeyTarget(uint8_t key, int16_t current, int16_t first, int16_t last, int16_t defaultChoice,
                        CPChoiceTypeAhead& typeAhead, const port::gui::DialogComboBox& control);

class CPDialogPopUpItem : public CPDialogItem {
public:
    CPDialogPopUpItem(CPDialog* dialog, int32_t controlId, int16_t listId, int16_t initialSelection);
    ~CPDialogPopUpItem() override;

    void SetEnabled(bool enabled) override;
    bool AcceptKey(int16_t modifiers, uint8_t& key) override;
    bool EndsDialog() override;
    CPMessageAnswer PreTranslateMessage(const CPDialogMessage& message) override;

    virtual void RemoveAddedItems();
    virtual int16_t CountItems() const;
    virtual const Str255* AppendItem(const Str255* text, int16_t* position = nullptr);
    virtual const Str255* InsertItem(int16_t position, const Str255* text);
    virtual void DeleteItem(int16_t position);
    virtual const Str255* SetItemText(int16_t position, const Str255* text);
    virtual Str255& GetItemText(int16_t position, Str255& text) const;
    virtual void SetItemEnabled(int16_t, bool) {}
    virtual void SetSelection(int16_t position);
    virtual int16_t GetSelection() const { return mSelection; }
    virtual Str255& GetSelectedText(Str255& text) const;
    virtual int16_t GetFirstChoice() const { return 1; }
    virtual int16_t GetLastChoice() const { return CountItems(); }
    virtual int16_t GetDefaultChoice() const { return GetFirstChoice(); }

    int16_t GetBuiltInCount() const { return mBuiltInCount; }
    // The position form of the selection, also where a subclass selects by another value.
    void SelectPosition(int16_t position);
    int16_t GetRememberedSelection() const { return mSelection; }

protected:
    port::gui::DialogComboBox& Control() { return mPatcher.Control(); }
    const port::gui::DialogComboBox& Control() const { return mPatcher.Control(); }
    void LoadMenuList();
    // Takes the control's selection in as the remembered one.
    void TakeSelection();

private:
    int16_t mListId;
    int16_t mBuiltInCount = 0;
    MFCPopUpPatcher mPatcher;
    int16_t mSelection = 0;
};
