// The register's file import: the choice of the file (500), the account's own import of a
// transfer text, and the undoable import of any other file, chosen or dropped on the grid.

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/Str255.h"
#include "model/account/VRLCompte.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListImportFileAction.h"

#include <memory>

namespace {

constexpr FourCharCode kImportTypes[] = {FourCharLo(".TXT"), FourCharLo(".XMD"), FourCharLo(".QIF"),
                                         FourCharLo(".CPT")};
constexpr int16_t kTransferMessageList = 429;
constexpr int16_t kTransferDone = 52;   // 42952 "Import du compte terminé."
constexpr int16_t kTransferFailed = 53; // 42953 "Problème rencontré lors de l'import du compte."

FourCharCode UpperType(const CPFileSpec& file)
{
    CPFileStream stream(file);
    return stream.GetFileType(true);
}

} // namespace

void VRLCompteList::ChooseImportFile()
{
    CPFileSpec file;
    if (AskOpenFileSpec(Str255(), nullptr, kImportTypes, int16_t(std::size(kImportTypes)), file))
        ImportOperationsFile(file);
}

void VRLCompteList::ImportOperationsFile(const CPFileSpec& file)
{
    if (UpperType(file) != FourCharLo(".XMD")) {
        PostImportAction(std::make_unique<VRLListImportFileAction>(*this, file));
        return;
    }
    bool done = false;
    try {
        done = GetCompte()->ImportTransferFile(file);
    } catch (const CPException& failure) {
        ReportException(failure);
    }
    ShowMessageById(kTransferMessageList, done ? kTransferDone : kTransferFailed);
}

bool VRLCompteList::WouldImportDroppedFile(const CPFileSpec& file)
{
    const FourCharCode type = UpperType(file);
    return type == FourCharLo(".TXT") || type == FourCharLo(".QIF") || type == FourCharLo(".CPT");
}

bool VRLCompteList::ImportDroppedFile(const CPFileSpec& file)
{
    if (!WouldImportDroppedFile(file))
        return false;
    ImportOperationsFile(file);
    return true;
}
