#pragma once
// The "Catégories" pane of an account's properties: the record-set pane over the live view of the
// account's categories that the window builds. Adding, editing, deleting and importing go to the
// account's categories set through the view, as on every record-set pane.

#include "ui/dialogs/CPResourceSetPane.h"

class VRLCompteCatResourceSetPane : public CPResourceSetPane {
public:
    static constexpr int32_t kReference = 913;

    // Name and title are entries `number` of the properties' name and title lists.
    VRLCompteCatResourceSetPane(CPPrefsDialog* dialog, const CPDataStructure* description, int16_t nameList,
                                int16_t titleList, int16_t number, CPResourceSet* categoriesView)
        : CPResourceSetPane(dialog, description, nameList, number, kReference, titleList, number,
                            categoriesView)
    {
    }
};
