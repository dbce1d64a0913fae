// An open account whose files another program replaced (a copy renamed over them, as file-sync
// clients and backup tools write) or removed: the files the account holds open still hold what
// the person entered, but no longer at the account's place. At the next store and at the close the
// account notices it, writes what they hold into a new pair beside the place, under a name no file
// has, says so naming both, and takes no further write: the other program's file is never written
// over, and nothing entered is lost.

#include "platform/win/VRLWinCompte.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileStream.h"
#include "foundation/PStringFunctions.h"
#include "platform/win/CompteCommandJournal.h"

#include <string>
#include <vector>

namespace {

// "<name> (conservé)", then with " 2", " 3" … until neither file of the pair exists.
CPFileSpec FreeKeptSpec(const CPFileSpec& compte)
{
    for (int n = 1;; ++n) {
        Str255 name = Str255::FromStringTable(kWinCompteFilesList, kTextKeptAsideName);
        ReplacePlaceholder(name.GetPtr(), 1, compte.name);
        if (n > 1)
            name = Str255::FromBytes(std::string(name.View()) + " " + std::to_string(n));
        CPFileSpec kept = compte;
        SetPString(kept.name, name.View());
        CPFileSpec keptResources = kept;
        keptResources.type = kCompteResourceType;
        if (!CPFileStream(kept).Exists() && !CPFileStream(keptResources).Exists())
            return kept;
    }
}

// `to`, a new file, holding the bytes of `from`.
void WriteCopy(CPFileStream& from, FourCharCode type, CPFileStream& to)
{
    std::vector<uint8_t> bytes(size_t(from.GetLength()));
    int32_t count = int32_t(bytes.size());
    from.ReadAt(0, bytes.data(), count);
    to.Create(kVirelleCreator, type, false);
    to.Open(kPermissionReadWrite);
    int32_t written = count;
    to.WriteAt(0, bytes.data(), written);
}

} // namespace

bool VRLWinCompte::FilesAtTheirPlace() const
{
    return mCompteStream == nullptr || mResourceStream == nullptr ||
           (mCompteStream->IsAtItsPlace() && mResourceStream->IsAtItsPlace());
}

bool VRLWinCompte::KeptAside(const CompteJournal& journal)
{
    if (FilesAtTheirPlace())
        return false;
    KeepFilesAside(journal);
    return true;
}

void VRLWinCompte::KeepFilesAsideIfMoved()
{
    if (!mOpened || mCommandLost || FilesAtTheirPlace())
        return;
    CompteJournal none;
    none.length = -1;
    KeepFilesAside(none);
}

void VRLWinCompte::KeepFilesAside(const CompteJournal& journal)
{
    // Whatever comes of the copy, nothing more goes into files no longer at their place.
    Lost();
    const CPFileSpec kept = FreeKeptSpec(mSpec);
    CPFileSpec keptResources = kept;
    keptResources.type = kCompteResourceType;
    {
        CPFileStream compte(kept);
        CPFileStream resources(keptResources);
        WriteCopy(*mCompteStream, kCompteFileType, compte);
        WriteCopy(*mResourceStream, kCompteResourceType, resources);
        ApplyCompteJournal(compte, &resources, journal);
    }
    Str255 text = TextNamingFile(kWinCompteFilesList, kTextCompteKeptAside, mSpec);
    CPFileSpec keptName = kept;
    keptName.folder[0] = 0;
    uint8_t name[kPStringMax + 1];
    ReplacePlaceholder(text.GetPtr(), 2, FileSpecToPath(keptName, name));
    ShowAlert(text);
}
