#pragma once
// The presentations dialog of a list header: the editable record chooser over a set of saved
// column layouts, whose buttons save the header's current columns as a new presentation, over
// a chosen one or as a copy of it, and delete presentations. CPListHeaderView opens it
// through RunEditListHeaderColumnsDialog; the dialog works on the header's column array.

#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPChooseResourceSetDialog.h"

#include <cstdint>

class CPArray;
class CPResourceSet;
class Str255;

class CPEditListHeaderColumnsDialog : public CPChooseResourceSetDialog {
public:
    // The header's columns, the set and the default name (may be null) are borrowed and must
    // outlive the dialog.
    CPEditListHeaderColumnsDialog(const Str255* title, CPArray& headerColumns, CPResourceSet& presentations,
                                  ConstPStr defaultName);

    virtual void AddPresentation();
    virtual void ModifyPresentation(int16_t row);
    virtual void DuplicatePresentation(int16_t row);
    virtual void DeletePresentation(int16_t row);

    void AddItem() override { AddPresentation(); }
    void ModifyItem(int16_t row) override { ModifyPresentation(row); }
    void DuplicateItem(int16_t row) override { DuplicatePresentation(row); }
    void DeleteItem(int16_t row) override { DeletePresentation(row); }

private:
    // The record of a row when it still exists, 0 otherwise.
    int16_t ExistingIdOfRow(int16_t row) const;
    // The OK/Annuler question of a text of list 268 about the named record.
    bool ConfirmAbout(int16_t textIndex, int16_t id);
    // The header's columns as the presentation `id`: stored, or said naming the document.
    void StorePresentation(int16_t id, const Str255& name);

    CPArray* mHeaderColumns;
    CPResourceSet* mPresentations;
    ConstPStr mDefaultName;
};

// Runs the dialog titled `title` at `position` (given back where the user left it); true with
// the chosen presentation's id, false when cancelled.
bool RunEditListHeaderColumnsDialog(const Str255& title, CPArray& headerColumns, CPResourceSet& presentations,
                                    ConstPStr defaultName, int16_t& id, WindowPosition& position);
