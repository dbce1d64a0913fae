/*
 * Runs the note and attached-file commands of a detail window over its selected lines. The
 * constructor copies those lines, so a later change of selection doesn't alter what Do handles,
 * but their account pointers must stay valid until it has run. Do passes each line to one of two
 * hooks, which open a note or resolve a file and hand it to UseFile.
 */
#include "modules/reports/VRLDetailActions.h"

#include "foundation/CPFileSpec.h"
#include "foundation/FileFunctions.h"
#include "model/account/VRLCompte.h"
#include "modules/common/VRLEnclosureFiles.h"

VRLDetailAction::VRLDetailAction(VRLDetail& module)
    : CPAction(0, 0, 0, 0), mModule(module), mItems(module.CollectSelectedItems())
{
}

bool VRLDetailAction::Do()
{
    for (const DetailItem& item : mItems) {
        // Other kinds are skipped: of selected lines with kinds 3, 4 and 5, only the first and
        // last reach a hook.
        if (item.kind == kOperationPart)
            OperationLine(*item.compte, item.opNumber);
        else if (item.kind == kSousOperationPart)
            SousOperationLine(*item.compte, item.opNumber, item.sousOpNumber);
    }
    return false;
}

void VRLDetailShowNoteAction::OperationLine(VRLCompte& compte, int32_t opNumber)
{
    compte.OpenOperationSmallNote(opNumber);
}

void VRLDetailShowNoteAction::SousOperationLine(VRLCompte& compte, int32_t opNumber, int32_t sousOpNumber)
{
    compte.OpenSousOperationSmallNote(opNumber, sousOpNumber);
}

void VRLDetailEnclosureAction::OperationLine(VRLCompte& compte, int32_t opNumber)
{
    CPFileSpec file;
    if (compte.ResolveOperationFileLink(opNumber, file))
        UseFile(file);
}

void VRLDetailEnclosureAction::SousOperationLine(VRLCompte& compte, int32_t opNumber, int32_t sousOpNumber)
{
    CPFileSpec file;
    if (compte.ResolveSousOperationFileLink(opNumber, sousOpNumber, file))
        UseFile(file);
}

void VRLDetailShowEnclosureAction::UseFile(const CPFileSpec& file)
{
    ShowFolderInExplorer(file);
}

void VRLDetailOpenEnclosureAction::UseFile(const CPFileSpec& file)
{
    OpenEnclosureFile(file);
}
