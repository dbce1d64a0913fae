#pragma once
// The combo-item form of the record-set pop-up: the records of one record set by name below
// the optional command entries, a selection that is a record id, rebuilt from the set's
// broadcasts, and the choice of the record in the choose-record dialog over the set, which
// receives a key typed beforehand. The record chooser of the edit dialogs.

#include "foundation/CPListener.h"
#include "ui/dialogs/CPDialogComboItem.h"
#include "ui/dialogs/CPResourceSetPopUpItem.h"

class CPResourceSet;

class CPResourceSetComboItem : public CPDialogComboItem, public CPListener {
public:
    // The set is not owned and must outlive the item; the context keeps the choosing dialog's
    // position.
    CPResourceSetComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId, int16_t listId,
                           CPResourceSet* set, int16_t initialRecordId, bool withNew, bool withOpen,
                           bool withList, bool withSort, WindowPosition* context = nullptr,
                           int32_t lastValue = 0);
    ~CPResourceSetComboItem() override;

    bool EndsDialog() override;
    CPMessageAnswer PreTranslateMessage(const CPDialogMessage& message) override
    {
        return CPDialogComboItem::PreTranslateMessage(message);
    }
    bool HandleMessage(const CPDialogMessage& message) override
    {
        return CPDialogComboItem::HandleMessage(message);
    }
    int16_t GetFirstChoice() const override { return mCommands.recordsBefore; }
    int16_t GetLastChoice() const override;
    int16_t GetDefaultChoice() const override { return mCommands.recordsBefore; }
    void ReloadMenuList() override;
    const Str255* InsertItem(int16_t position, const Str255* text) override;
    bool ChooseInDialog(int16_t& position, int16_t& modifiers, uint8_t& key) override;
    void SetSelection(int16_t recordId) override { SelectRecord(recordId); }
    int16_t GetSelection() const override { return GetSelectedRecord(); }

    void SelectRecord(int16_t recordId);
    int16_t GetSelectedRecord() const;
    virtual void Rebuild();
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    const CPResourceSetCommands& GetCommands() const { return mCommands; }

private:
    CPResourceSet* mSet;
    CPResourceSetCommands mCommands;
};
