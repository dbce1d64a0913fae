/*
 * Reads the operations' column layout from the account's preferences when the header is built and
 * writes it back when it is destroyed, so the account has to outlive the view.
 */
#include "modules/statements/views/VRLTelHeaderView.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPResourceSet.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "modules/statements/VRLCompteTel.h"

VRLTelHeaderView::VRLTelHeaderView(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                                   const port::gui::DeviceRect& frame, uint32_t childId)
    : VRLStdListHeaderView(module, parent, frame, childId), mCompte(compte)
{
    try {
        compte->GetPreferencesSet().ReadArray(kTelColumnsRecord, mColumns);
    } catch (const CPErrorCode&) {
        mColumns.RemoveAll(); // a damaged layout: the default columns
    } catch (const CPException&) {
        // Other failures end the same way: the array is emptied, so nothing the read may have left
        // in it is used.
        mColumns.RemoveAll();
    }
}

VRLTelHeaderView::~VRLTelHeaderView()
{
    // A destructor must not let an exception out, or the program ends; hence the catch of
    // everything here.
    try {
        StoreColumns();
    } catch (...) {
        // The account's file refused the layout; the window still closes.
    }
}

void VRLTelHeaderView::StoreColumns()
{
    StoreArrayOutsideCommand(mCompte->GetPreferencesSet(), kTelColumnsRecord, mColumns);
}
