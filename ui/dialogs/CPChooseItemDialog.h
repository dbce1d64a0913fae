#pragma once
// Small modal dialogs that show one list and let the user pick one row or several: the base
// runs the list (control 3) and, when editable, the Ajouter, Modifier, Dupliquer and Supprimer
// buttons (4 to 7); subclasses say which value a row stands for. The plain list dialog and the
// months dialog share this file.

#include "foundation/MemoryHandles.h"
#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPDialog.h"

#include <cstdint>
#include <memory>

class CPDialogLineItem;
class CPDialogTextListItem;

constexpr int32_t kChooseItemTemplate = 106;
constexpr int32_t kChooseEditableItemTemplate = 107;
constexpr int32_t kChooseQuestionItemTemplate = 109; // a question (static 1000) above the list

class CPChooseItemDialog : public CPDialog {
public:
    static constexpr int32_t kListId = 3;
    static constexpr int32_t kAddId = 4;
    static constexpr int32_t kModifyId = 5;
    static constexpr int32_t kDuplicateId = 6;
    static constexpr int32_t kDeleteId = 7;
    static constexpr int32_t kSeparatorId = 8;

    CPChooseItemDialog(const Str255* title, const Str255* cancelCaption, bool editable);
    // The same over another template of the list's controls.
    CPChooseItemDialog(int32_t templateId, const Str255* title, const Str255* cancelCaption, bool editable);
    ~CPChooseItemDialog() override;

    int32_t WaitItemHit() override;

    virtual CPDialogTextListItem* GetList() const { return mList; }
    virtual int16_t RowOfValue(int32_t value) const { return int16_t(value); }
    virtual int16_t ValueOfRow(int16_t row) const { return row; }
    // The key and modifiers were typed before the dialog opened: they go to the list's
    // type-ahead. The position (-1, -1 centres) receives where the dialog was when it closed.
    virtual bool ChooseOne(int16_t& value, uint8_t key, int16_t modifiers, WindowPosition& position);
    bool ChooseOne(int16_t& value, WindowPosition& position) { return ChooseOne(value, 0, 0, position); }
    // The selection is a memory block of an int16 count and that many int16 values, or none.
    virtual bool ChooseMany(Handle& selection, int16_t selectionMode, bool allRowsShortcut, uint8_t key,
                            int16_t modifiers, WindowPosition& position);
    bool ChooseMany(Handle& selection, int16_t selectionMode, bool allRowsShortcut, WindowPosition& position)
    {
        return ChooseMany(selection, selectionMode, allRowsShortcut, 0, 0, position);
    }
    virtual bool Run(int16_t selectionMode, uint8_t key, int16_t modifiers, WindowPosition& position);
    bool Run(int16_t selectionMode, WindowPosition& position) { return Run(selectionMode, 0, 0, position); }
    virtual bool CanAddItem() { return false; }
    virtual void AddItem() {}
    virtual bool CanModifyItem(int16_t) { return false; }
    virtual void ModifyItem(int16_t) {}
    virtual bool CanDuplicateItem(int16_t) { return false; }
    virtual void DuplicateItem(int16_t) {}
    virtual bool CanDeleteItem(int16_t) { return false; }
    virtual void DeleteItem(int16_t) {}

    bool IsEditable() const { return mEditable; }

protected:
    void SetList(CPDialogTextListItem* list) { mList = list; }

private:
    void UpdateButtons();
    // Steps shared by the choices: the list's mode and key, the placing, the loop; the final hit.
    int32_t RunList(int16_t selectionMode, uint8_t key, int16_t modifiers, WindowPosition& position);

    CPDialogTextListItem* mList = nullptr;
    bool mEditable;
    std::unique_ptr<CPDialogLineItem> mSeparator;
};

// The dialog over a plain list of texts that the caller fills through GetList.
class CPChooseItemListDialog : public CPChooseItemDialog {
public:
    CPChooseItemListDialog(const Str255* title, const Str255* cancelCaption, bool editable = false);
    CPChooseItemListDialog(int32_t templateId, const Str255* title, const Str255* cancelCaption);
    ~CPChooseItemListDialog() override;

private:
    std::unique_ptr<CPDialogTextListItem> mTextList;
};

// The twelve months, January first; a value is the month 1 to 12.
class CPChooseMonthDialog : public CPChooseItemListDialog {
public:
    static constexpr int16_t kMonthCount = 12;

    CPChooseMonthDialog(const Str255* title, const Str255* cancelCaption);

    int16_t RowOfValue(int32_t value) const override { return int16_t(value - 1); }
    int16_t ValueOfRow(int16_t row) const override { return int16_t(row + 1); }
    // Months in and out, January first.
    virtual bool ChooseMonths(bool months[kMonthCount], int16_t selectionMode, bool keepFullSelection,
                              uint8_t key, int16_t modifiers, WindowPosition& position);
};
