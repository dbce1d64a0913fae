#pragma once
// The choose-item dialog over the records of a record set: a value is a record id (0 for the
// none row); when editable, its buttons add, modify, duplicate and delete records through the
// set, whose broadcasts keep the list in step. A record still in use is never deleted.

#include "ui/dialogs/CPChooseItemDialog.h"

#include <memory>

class CPResourceSet;
class CPResourceSetListItem;

class CPChooseResourceSetDialog : public CPChooseItemDialog {
public:
    // The set and the none-row text are borrowed and must outlive the dialog.
    CPChooseResourceSetDialog(const Str255* title, const Str255* cancelCaption, CPResourceSet& set,
                              bool withNone, const Str255* noneText, bool editable);
    ~CPChooseResourceSetDialog() override;

    int16_t RowOfValue(int32_t value) const override;
    int16_t ValueOfRow(int16_t row) const override;
    bool CanAddItem() override;
    void AddItem() override;
    bool CanModifyItem(int16_t row) override;
    void ModifyItem(int16_t row) override;
    bool CanDuplicateItem(int16_t row) override;
    void DuplicateItem(int16_t row) override;
    bool CanDeleteItem(int16_t row) override;
    void DeleteItem(int16_t row) override;

private:
    CPResourceSet& mSet;
    bool mWithNone;
    std::unique_ptr<CPResourceSetListItem> mSetList;
};
