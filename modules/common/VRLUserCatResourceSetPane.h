#pragma once
// The "Catégories" pane of the group preferences: the record-set pane over the view that names
// each category with its budget line. It adds, deletes and imports as every record-set pane
// does; the edits go to the group's categories set through the view.

#include "ui/dialogs/CPResourceSetPane.h"

class VRLUserCatResourceSetPane : public CPResourceSetPane {
public:
    static constexpr int32_t kReference = 913;

    // Name and help text are entries of the preferences' name and help lists.
    VRLUserCatResourceSetPane(CPPrefsDialog* dialog, const CPDataStructure* description, int16_t nameList,
                              int16_t titleList, int16_t number, CPResourceSet* categoriesView)
        : CPResourceSetPane(dialog, description, nameList, number, kReference, titleList, number,
                            categoriesView)
    {
    }

    // The copy starts from the category's own name, not from the name shown with its budget line.
    void DuplicateRow(int16_t row) override;
};
