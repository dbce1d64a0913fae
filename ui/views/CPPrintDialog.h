#pragma once
// The modal dialog that modules derive their printing options from: built from a dialog
// resource with no default and no cancel item; its own items start at control id 3 (1 and 2
// are OK and Cancel). Subclasses bind items from id 3 on and read them back in Accept.

#include "ui/dialogs/CPDialog.h"

#include <cstdint>

class CPPrintDialog : public CPDialog {
public:
    CPPrintDialog(void* subject, int16_t dialogId, void* owner);
    ~CPPrintDialog() override = default;

    // Control id of the index-th own item (index 1 is control 3).
    int32_t GetItemNumber(int32_t index) const { return index + mFirstItem - 1; }
    // The modal loop; true when confirmed with OK.
    virtual bool Run();
    // Validates the items; subclasses then copy their values into their settings.
    virtual bool Accept(int32_t hit);

    void* GetSubject() const { return mSubject; }
    int16_t GetDialogId() const { return mDialogId; }

private:
    void* mSubject;
    int16_t mDialogId;
    int32_t mFirstItem = 3;
};

// The page setup options of a module: the same dialog under its own name.
class CPPageSetupDialog : public CPPrintDialog {
public:
    using CPPrintDialog::CPPrintDialog;
};
