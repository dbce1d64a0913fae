// An open account whose files another program changed behind it. Replaced (a copy renamed over
// them, as file-sync clients and backup tools write) or removed: the files the account holds open
// still hold what the person entered, but no longer at the account's place; at the next store and
// at the close the account writes what they hold into a new pair beside the place, under a name no
// file has, says so naming both, and takes no further write: the other program's file is never
// written over, and nothing entered is lost. Cut or made read-only: the command's store refuses it
// whole (VRLWinCompteCommandWrites.cpp), and the close writes nothing more into it, with a word.

#include "platform/win/VRLWinCompte.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/PStringFunctions.h"
#include "platform/win/CompteCommandJournal.h"
#include "port/sys/Files.h"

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

bool FolderThere(const CPFileSpec& folder)
{
    uint8_t path[kPStringMax + 1];
    uint32_t attributes = port::kInvalidAttributes;
    return port::GetFileAttributes(PStringView(FileSpecToPath(folder, path)), attributes) == port::kErrorNone &&
           (attributes & port::kAttributeDirectory) != 0;
}

// 49073, naming the folder that is gone (by its name: a message holds 255 characters) and the
// account.
Str255 FolderGoneText(const CPFileSpec& folder, const CPFileSpec& compte)
{
    Str255 text = Str255::FromStringTable(kWinCompteFilesList, kTextCompteFolderGone);
    uint8_t path[kPStringMax + 1];
    std::string name(PStringView(FileSpecToPath(folder, path)));
    while (!name.empty() && name.back() == '\\')
        name.pop_back();
    name = name.substr(name.find_last_of('\\') == std::string::npos ? 0 : name.find_last_of('\\') + 1);
    ReplacePlaceholder(text.GetPtr(), 1, Str255::FromBytes(name).GetPtr());
    ReplacePlaceholder(text.GetPtr(), 2, compte.name);
    return text;
}

} // namespace

CPFileStanding VRLWinCompte::FilesStanding(CPFileSpec& file) const
{
    return PairStanding(mCompteStream.get(), mResourceStream.get(), file);
}

void VRLWinCompte::LookAtFilesAtClose()
{
    if (!mOpened || mCommandLost)
        return;
    CPFileSpec file{};
    const CPFileStanding standing = FilesStanding(file);
    if (standing == CPFileStanding::kInPlace)
        return;
    if (standing == CPFileStanding::kMoved) {
        KeepAside(nullptr);
        return;
    }
    // A file cut or made read-only is left as it is (the next opening repairs a cut one): nothing
    // more goes into it, neither the totals nor the settings.
    const bool cutKnown = mFileCut;
    const bool areaCut = standing == CPFileStanding::kCut && file.type == kCompteFileType && CompteFileCut();
    mCommandLost = true;
    if (mResourceHeld != nullptr)
        mResourceHeld->Refuse();
    if (!areaCut) {
        TellNothingWrittenAtClose(file, standing);
    } else if (!cutKnown) {
        Str255 message = Str255::FromStringTable(kWinCompteFilesList, kTextCompteFileCut);
        ReplacePlaceholder(message.GetPtr(), 1, mSpec.name);
        ShowAlert(message);
    }
}

void VRLWinCompte::KeepAside(const CompteJournal* journal)
{
    // Whatever comes of the copy, nothing more goes into files no longer at their place.
    Lost();
    // The account's folder itself renamed, moved or removed: nothing can be kept beside the
    // account, which is said naming the folder, once.
    CPFileSpec folder;
    if (FolderSpecOf(mSpec, folder) && !FolderThere(folder))
        throw CPException(FolderGoneText(folder, mSpec).GetPtr());
    const CPFileSpec kept = FreeKeptSpec(mSpec);
    // Written whole under a temporary name, then moved into place, as every copy of a pair.
    WritePairInPlace(kept, [&](const CPFileSpec& temporary) {
        CPFileStream compte(temporary);
        CPFileStream resources(PairFileOfType(temporary, kCompteResourceType));
        WriteCopy(*mCompteStream, kCompteFileType, compte);
        WriteCopy(*mResourceStream, kCompteResourceType, resources);
        if (journal != nullptr)
            ApplyCompteJournal(compte, &resources, *journal);
    });
    Str255 text = TextNamingFile(kWinCompteFilesList, kTextCompteKeptAside, mSpec);
    CPFileSpec keptName = kept;
    keptName.folder[0] = 0;
    uint8_t name[kPStringMax + 1];
    ReplacePlaceholder(text.GetPtr(), 2, FileSpecToPath(keptName, name));
    ShowAlert(text);
}
