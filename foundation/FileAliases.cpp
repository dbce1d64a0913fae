/*
 * Stores links to files as alias records and turns them back into file specs. On the way in,
 * BuildFileAliasRecord copies the target, asks a file stream for its types and shortens the folder
 * against the document's. On the way out, MakeFolderAbsolute puts the document's folder back
 * before the file is looked for. Nothing is kept here between calls, and a folder stored as
 * relative can be read back only when a document is given.
 */
#include "foundation/FileAliases.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileStream.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/Str255.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr char kBackslash = '\\';
constexpr std::string_view kRelativeMark = kRelativeFolderMark;
constexpr size_t kRelativeParent = 2; // the two dots before the closing '\'

std::string_view FolderOf(const uint8_t* folder)
{
    return PStringView(folder);
}

// "C:\Dizorod\\" is kept as "C:\Dizorod\".
void DropDoubleBackslash(uint8_t* folder)
{
    const std::string_view text = FolderOf(folder);
    if (text.size() >= 2 && text[text.size() - 1] == kBackslash && text[text.size() - 2] == kBackslash) {
        --folder[0];
    }
}

// The document's folder as the prefix of relative folders: it must name a folder ('\' at its
// end), or no folder is taken as the document's.
bool DocumentFolder(const CPFileSpec* document, std::string_view& folder)
{
    if (document == nullptr) {
        return false;
    }
    folder = FolderOf(document->folder);
    return !folder.empty() && folder.back() == kBackslash;
}

void MakeFolderRelative(const CPFileSpec* document, uint8_t* folder)
{
    std::string_view documentFolder;
    if (!DocumentFolder(document, documentFolder)) {
        return;
    }
    const std::string_view targetFolder = FolderOf(folder);
    // The size test comes first: the document's folder is not empty, so a target folder at least
    // as long has a last character for back() to read.
    if (documentFolder.size() > targetFolder.size() || targetFolder.back() != kBackslash) {
        return;
    }
    if (port::CompareText(targetFolder.substr(0, documentFolder.size()), documentFolder, false) != 0) {
        return;
    }
    std::string relative(kRelativeMark.substr(0, kRelativeParent));
    relative.append(targetFolder.substr(documentFolder.size() - 1));
    // Below a one-character folder the relative form can outgrow the field: kept absolute, not cut.
    if (relative.size() > kPStringMax) {
        return;
    }
    SetPString(folder, relative);
}

// The folder of a stored alias as a path: a relative folder is put below the document's folder,
// whose end is cut when both would pass 255 characters. False for a relative folder without a
// document folder: left as it is it would name a place below the process's current folder.
bool MakeFolderAbsolute(const CPFileSpec* document, uint8_t* folder)
{
    const std::string_view stored = FolderOf(folder);
    if (stored.size() > kRelativeParent && stored.starts_with(kRelativeMark)) {
        std::string_view documentFolder;
        if (!DocumentFolder(document, documentFolder)) {
            return false;
        }
        const std::string_view rest = stored.substr(kRelativeMark.size());
        // stored holds at most 255 characters and the mark takes 3, so rest has at most 252 and
        // the subtraction cannot wrap. A rest of 20 characters leaves room for 235 of the
        // document's folder.
        std::string path(
            documentFolder.substr(0, std::min(documentFolder.size(), kPStringMax - rest.size())));
        path.append(rest);
        // path has to be a copy: stored and rest look into folder, which is overwritten here.
        SetPString(folder, path);
    }
    DropDoubleBackslash(folder);
    return true;
}

bool StoreAlias(CPAliasResourceSet& set, const CPFileSpec* document, const CPFileSpec& target, int16_t id,
                CPAliasResource& record)
{
    BuildFileAliasRecord(document, target, record);
    return set.StoreRecord(id, Str255(target.name), record);
}

} // namespace

void BuildFileAliasRecord(const CPFileSpec* document, const CPFileSpec& target, CPAliasResource& record)
{
    record.target = target;
    CPFileStream stream(target);
    record.creator = stream.GetCreator();
    record.fileType = stream.GetFileType(true);
    MakeFolderRelative(document, record.target.folder);
    DropDoubleBackslash(record.target.folder);
}

bool AddFileAlias(const CPFileSpec* document, const CPFileSpec& target, CPResourceStorage& storage,
                  int16_t& id)
{
    CPAliasResourceSet set(storage);
    const int16_t newId = set.NewUniqueId();
    CPAliasResource record;
    if (!StoreAlias(set, document, target, newId, record)) {
        return false;
    }
    id = newId;
    return true;
}

bool UpdateFileAlias(const CPFileSpec* document, const CPFileSpec& target, CPResourceStorage& storage,
                     int16_t id)
{
    CPAliasResourceSet set(storage);
    // Starts from a blank record, so the reserved fields are written as 0 even over an existing
    // alias; ReplaceFileAliasTarget reads the record first to keep them.
    CPAliasResource record;
    return StoreAlias(set, document, target, id, record);
}

bool ReplaceFileAliasTarget(CPResourceStorage& storage, int16_t id, const CPFileSpec* document,
                            const CPFileSpec& target)
{
    CPAliasResourceSet set(storage);
    if (!set.Exists(id)) {
        return false;
    }
    CPAliasResource record;
    set.ReadRecord(id, record);
    BuildFileAliasRecord(document, target, record);
    set.WriteRecord(id, record);
    return true;
}

bool FileAliasExists(CPResourceStorage& storage, int16_t id)
{
    CPAliasResourceSet set(storage);
    return set.Exists(id);
}

bool RemoveFileAlias(CPResourceStorage& storage, int16_t id)
{
    CPAliasResourceSet set(storage);
    if (!set.Exists(id)) {
        return false;
    }
    set.RemoveRecord(id, set.PositionOf(id));
    return true;
}

bool ReadFileAliasTarget(CPResourceStorage& storage, int16_t id, const CPFileSpec* document, CPFileSpec& target)
{
    CPAliasResourceSet set(storage);
    if (!set.Exists(id))
        return false;
    CPAliasResource record;
    set.ReadRecord(id, record);
    // The folder is completed in a copy, so target stays untouched when that fails.
    CPFileSpec named = record.target;
    if (!MakeFolderAbsolute(document, named.folder))
        return false;
    target = named;
    return true;
}

bool ResolveFileAlias(CPResourceStorage& storage, int16_t id, bool askUser, const Str255* prompt,
                      const FourCharCode* fileTypes, int16_t typeCount, const CPFileSpec* document,
                      CPFileSpec& target)
{
    CPAliasResourceSet set(storage);
    if (!set.Exists(id)) {
        return false;
    }
    CPAliasResource record;
    set.ReadRecord(id, record);
    CPFileSpec found = record.target;
    // The pair switch is tried only when the file is not there: a switch that stopped half way can
    // have left it under its temporary name, and finishing the switch puts it in place.
    if (MakeFolderAbsolute(document, found.folder) &&
        (CPFileStream(found).Exists() || CompleteMarkedPairSwitch(found))) {
        target = found;
        return true;
    }
    if (!askUser) {
        return false;
    }
    // fileTypes may point at this local, so it has to live until the dialog has answered.
    const FourCharCode ownType = record.fileType;
    if (fileTypes == nullptr || typeCount <= 0) {
        fileTypes = &ownType;
        typeCount = 1;
    }
    const Str255 title = prompt != nullptr ? *prompt : Str255();
    if (!AskOpenFileSpecForType(title, document, fileTypes, typeCount, target)) {
        return false;
    }
    // Refills the record read above, so its reserved fields survive, while the alias takes the
    // name of the chosen file.
    return StoreAlias(set, document, target, id, record);
}
