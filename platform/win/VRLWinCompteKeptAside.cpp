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

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int16_t kTextPathTooLong = 71; // 49071 "Le chemin du fichier « ^1 » est trop long…"

// "<name> (conservé)", then with " 2", " 3" … until neither file of the pair exists. The name's end
// gives way to the words around it so that each file's whole path, its extension included, holds in
// 255 characters; a folder too deep for even that refuses the entry with 49071, naming the account.
CPFileSpec FreeKeptSpec(const CPFileSpec& compte)
{
    const std::string own(PStringView(compte.name));
    const std::string words(Str255::FromStringTable(kWinCompteFilesList, kTextKeptAsideName).View());
    const size_t at = words.find("^1");
    const std::string before = at == std::string::npos ? std::string() : words.substr(0, at);
    const std::string after = at == std::string::npos ? words : words.substr(at + 2);
    const size_t others = FileSpecPathLength(compte) - own.size();
    for (int n = 1;; ++n) {
        const std::string added = before + after + (n > 1 ? " " + std::to_string(n) : std::string());
        if (others + added.size() >= size_t(kPStringMax))
            throw CPException(TextNamingFile(kWinCompteFilesList, kTextPathTooLong, compte).GetPtr());
        const size_t room = size_t(kPStringMax) - others - added.size();
        CPFileSpec kept = compte;
        SetPString(kept.name, before + own.substr(0, room) + added.substr(before.size()));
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

// `name` whole, or its start and end around "…" when longer than `most`: the end of a kept
// pair's name says what it is.
std::string ShownName(const std::string& name, size_t most)
{
    if (name.size() <= most || most < 3)
        return name.substr(0, most);
    const size_t end = (most - 1) / 2;
    return name.substr(0, most - 1 - end) + "\x85" + name.substr(name.size() - end);
}

// 49040 (or 49082) naming the account's file and the kept pair's, each shortened in its middle when
// the two would not both hold in the text.
Str255 KeptAsideText(int16_t index, const CPFileSpec& compte, const CPFileSpec& kept)
{
    uint8_t path[kPStringMax + 1];
    const std::string own(PStringView(FileSpecToPath(compte, path)));
    const std::string keptPath(PStringView(FileSpecToPath(kept, path)));
    const std::string words(Str255::FromStringTable(kWinCompteFilesList, index).View());
    const size_t room = size_t(kPStringMax) > words.size() - 4 ? size_t(kPStringMax) - (words.size() - 4) : 0;
    size_t ownRoom = std::min(own.size(), room / 2);
    const size_t keptRoom = std::min(keptPath.size(), room - ownRoom);
    ownRoom = std::min(own.size(), room - keptRoom);
    Str255 text = Str255::FromBytes(words);
    ReplacePlaceholder(text.GetPtr(), 1, Str255::FromBytes(ShownName(own, ownRoom)).GetPtr());
    ReplacePlaceholder(text.GetPtr(), 2, Str255::FromBytes(ShownName(keptPath, keptRoom)).GetPtr());
    return text;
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

Str255 NameShownIn(const Str255& name, size_t most)
{
    return Str255::FromBytes(ShownName(std::string(name.View()), most));
}

CPFileStanding VRLWinCompte::FilesStanding(CPFileSpec& file) const
{
    return PairStanding(mCompteStream.get(), mResourceStream.get(), file);
}

bool VRLWinCompte::FilesTakeWholeCopy()
{
    CPFileSpec file{};
    // A read-only account is copied as it stands.
    if (FilesStanding(file) <= CPFileStanding::kReadOnly)
        return true;
    KeptAsideOrRefused({this}, {CompteJournal{}});
    return false;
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
        KeepAside(nullptr, false);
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

void VRLWinCompte::KeepAside(const CompteJournal* journal, bool commandLeftOut)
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
    CPFileSpec keptName = kept;
    keptName.folder[0] = 0;
    CPFileSpec ownName = mSpec;
    ownName.folder[0] = 0;
    ShowAlert(KeptAsideText(commandLeftOut ? kTextCompteKeptWithoutCommand : kTextCompteKeptAside, ownName,
                            keptName));
}
