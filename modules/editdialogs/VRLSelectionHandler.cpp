/*
 * Gives the selection dialog one view of either an account or a group: record sets, dictionary,
 * formula variables and stored selections are handed out by reference, never copied. Each static
 * RunDialog puts a handler on the stack, builds the dialog over it and returns what the dialog's
 * Run reports, or false when the dialog cannot start. The group's handler has one more
 * precondition, that its record sets exist, which is tested before its dialog is made.
 */
#include "modules/editdialogs/VRLSelectionHandler.h"

#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/editdialogs/VRLOpSelectionMaskDialog.h"

// --- VRLDizoroDelectionHandler ---

VRLDizoroDelectionHandler::VRLDizoroDelectionHandler(VRLCompte& account)
    : mAccount(account), mVariables(account, &account)
{
}

CPResourceSet& VRLDizoroDelectionHandler::GetModesSet()
{
    return mAccount.GetModesSet();
}

CPResourceSet& VRLDizoroDelectionHandler::GetCategoriesSet()
{
    return mAccount.GetCategoriesSet();
}

CPResourceSet& VRLDizoroDelectionHandler::GetAffectationsSet()
{
    return mAccount.GetAffectationsSet();
}

CPResourceSet& VRLDizoroDelectionHandler::GetDictionarySet()
{
    return mAccount.GetDicoSet();
}

CPVariablesProvider& VRLDizoroDelectionHandler::GetVariablesProvider()
{
    // The provider is a member of the handler, so the reference is good only as long as the
    // handler lives.
    return mVariables;
}

VRLSelectionMaskSet& VRLDizoroDelectionHandler::GetSelectionsSet()
{
    return mAccount.GetSelectionsSet();
}

bool VRLDizoroDelectionHandler::RunDialog(VRLCompte& account, Str255& name, VRLSelectionMask& mask,
                                          bool renameMode, bool listModes, bool splitOption,
                                          bool splitDefault)
{
    VRLDizoroDelectionHandler handler(account);
    // The handler is declared before the dialog, so it is destroyed after it and the dialog can
    // use it to the end.
    VRLDizoroDelectionMaskDialog dialog(account, handler, renameMode);
    if (!dialog.HasWindow())
        return false;
    return dialog.Run(name, mask, listModes, splitOption, splitDefault);
}

// --- VRLUserSelectionHandler ---

VRLUserSelectionHandler::VRLUserSelectionHandler(VRLUserPreferences& group) : mGroup(group) {}

// Must be true before GetDictionarySet or GetSelectionsSet is called, as both dereference these
// pointers without a test.
bool VRLUserSelectionHandler::HasSets() const
{
    const VRLUserRecordSets* sets = mGroup.GetRecordSets();
    return sets != nullptr && sets->dico && sets->selections;
}

CPResourceSet& VRLUserSelectionHandler::GetModesSet()
{
    return mGroup.GetModesSet();
}

CPResourceSet& VRLUserSelectionHandler::GetCategoriesSet()
{
    return mGroup.GetCategoriesSet();
}

CPResourceSet& VRLUserSelectionHandler::GetAffectationsSet()
{
    return mGroup.GetAffectationsSet();
}

CPResourceSet& VRLUserSelectionHandler::GetDictionarySet()
{
    return *mGroup.GetRecordSets()->dico;
}

CPVariablesProvider& VRLUserSelectionHandler::GetVariablesProvider()
{
    return mGroup;
}

VRLSelectionMaskSet& VRLUserSelectionHandler::GetSelectionsSet()
{
    return *mGroup.GetRecordSets()->selections;
}

bool VRLUserSelectionHandler::RunDialog(VRLUserPreferences& group, Str255& name, VRLSelectionMask& mask,
                                        bool renameMode, bool listModes, bool splitOption, bool splitDefault)
{
    VRLUserSelectionHandler handler(group);
    // A group without its sets ends here with false, before any window is made, and name and mask
    // stay as passed.
    if (!handler.HasSets())
        return false;
    VRLUserSelectionMaskDialog dialog(group, handler, renameMode);
    if (!dialog.HasWindow())
        return false;
    return dialog.Run(name, mask, listModes, splitOption, splitDefault);
}
