/*
 * Carries out file and folder operations by turning each CPFileSpec into a path text and handing
 * that to the port layer. The folder of a spec may be given whole in its folder text or split into
 * folder text and name, so the functions that build a spec inside it join both parts first. Paths
 * are held in Pascal strings of at most 255 characters, a limit that the small helpers at the top
 * keep while joining. No state is kept between calls: existence and listings are asked of the disk
 * each time.
 */
#include "foundation/FileFunctions.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPFileStream.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "port/sys/Files.h"
#include "port/sys/Folders.h"
#include "port/sys/Shell.h"

#include <string>
#include <vector>

namespace {

constexpr char kBackslash = '\\';
constexpr FourCharCode kTypeSwap = FourCharLo(".SWP");
constexpr FourCharCode kTypeTemporary = FourCharLo(".TMP");

std::string PathOf(const CPFileSpec& spec, bool withoutType = false)
{
    // One length byte and up to 255 characters.
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(spec, path, withoutType);
    return std::string(PStringView(path));
}

// `base` followed by `more`, cut to 255 characters.
std::string Cut(std::string base, std::string_view more)
{
    base.append(more);
    if (base.size() > size_t(kPStringMax))
        base.resize(kPStringMax);
    return base;
}

std::string WithBackslash(std::string text)
{
    // A text that already has 255 characters is returned without the backslash, as there is no
    // room for it.
    if (text.size() < size_t(kPStringMax))
        text.push_back(kBackslash);
    return text;
}

bool SpecFromPath(std::string_view path, CPFileSpec& spec)
{
    uint8_t text[kPStringMax + 1];
    SetPString(text, path);
    return MakeFileSpecFromPath(text, spec);
}

bool SpecialFolder(bool (*find)(std::string&), CPFileSpec& spec)
{
    std::string path;
    // A path of 255 characters or more is refused instead of being cut by SpecFromPath, and spec
    // is left as it was.
    if (!find(path) || path.size() >= size_t(kPStringMax))
        return false;
    return SpecFromPath(path, spec);
}

bool Rename(const CPFileSpec& from, const CPFileSpec& to)
{
    return port::MoveFile(PathOf(from), PathOf(to)) == port::kErrorNone;
}

} // namespace

bool MakeFileSpecInFolder(const CPFileSpec& folder, ConstPStr name, CPFileSpec& spec, FourCharCode type)
{
    std::string text = Cut(std::string(PStringView(folder.folder)), PStringView(folder.name));
    text = WithBackslash(text);
    // Built apart and assigned last, so spec may be the same object as folder, and name may point
    // into it.
    CPFileSpec result;
    SetPString(result.folder, text);
    CopyPString(result.name, name);
    result.type = type;
    spec = result;
    // spec is filled in whichever answer is given; CopyFileToFolder relies on that for a file not
    // yet there.
    return FileSpecExists(spec);
}

bool MakeSubfolderSpec(const CPFileSpec& folder, ConstPStr name, CPFileSpec& spec)
{
    std::string text = Cut(std::string(PStringView(folder.folder)), PStringView(folder.name));
    if (!text.empty() && text.back() != kBackslash)
        text = WithBackslash(text);
    CPFileSpec result;
    SetPString(result.folder, text);
    CopyPString(result.name, name);
    result.type = folder.type;
    spec = result;
    return FileSpecExists(spec);
}

bool FileSpecExists(const CPFileSpec& spec)
{
    const std::string_view name = PStringView(spec.name);
    if (spec.type == 0 && (name == "." || name == ".."))
        return false;
    uint32_t attributes = port::kInvalidAttributes;
    if (port::GetFileAttributes(PathOf(spec), attributes) != port::kErrorNone)
        return false;
    return (attributes & (port::kAttributeHidden | port::kAttributeSystem)) == 0;
}

bool FindNthFileInFolder(const CPFileSpec& folder, int16_t n, CPFileSpec& spec, bool* isFolder)
{
    const std::string folderPath = PathOf(folder);
    std::vector<port::FolderEntry> entries;
    // n is checked before it is converted to size_t, where a negative value would become huge. The
    // folder is listed anew at each call, so entries added or deleted between calls can shift the
    // numbers.
    if (n < 1 || port::ListFolder(folderPath, entries) != port::kErrorNone || size_t(n) > entries.size())
        return false;
    const port::FolderEntry& entry = entries[size_t(n) - 1];
    const std::string base =
        !folderPath.empty() && folderPath.back() == kBackslash ? folderPath : WithBackslash(folderPath);
    SpecFromPath(Cut(base, entry.name), spec);
    if (isFolder != nullptr)
        *isFolder = (entry.attributes & port::kAttributeDirectory) != 0;
    return true;
}

bool CopyFileToFolder(const CPFileSpec& source, const CPFileSpec& folder, ConstPStr newName)
{
    CPFileSpec target;
    // The answer is not used: a missing target is the normal case, and a hidden one is reported as
    // missing too. The copy itself refuses an existing target.
    MakeFileSpecInFolder(folder, newName, target, source.type);
    return port::CopyFile(PathOf(source), PathOf(target), true) == port::kErrorNone;
}

bool ExchangeFiles(const CPFileSpec& a, const CPFileSpec& b)
{
    CPFileSpec swap = a;
    // The swap file keeps the folder and name of a and differs in type alone, so its type must not
    // be a's own: Plan.CPT passes through Plan.SWP, but Plan.SWP through Plan.TMP.
    swap.type = a.type == kTypeSwap ? kTypeTemporary : kTypeSwap;
    CPFileStream::AtWritePoint();
    if (!Rename(a, swap))
        return false;
    CPFileStream::AtWritePoint();
    // From here the content of a exists only under the swap name, so a failure has to rename it
    // back.
    if (!Rename(b, a)) {
        Rename(swap, a);
        return false;
    }
    CPFileStream::AtWritePoint();
    if (!Rename(swap, b)) {
        // Undone in reverse order: the file of b now holds the name of a and must leave it before
        // the swap file can return there.
        Rename(a, b);
        Rename(swap, a);
        return false;
    }
    return true;
}

void CreateFolderOfSpec(const CPFileSpec& spec, CPFileSpec& folder)
{
    if (const uint32_t error = port::CreateFolder(PathOf(spec, true)))
        ThrowErrorCode(int32_t(error));
    // The folder was created without the type, so the spec handed back has type 0 to name the same
    // entry. folder is written only after success.
    CPFileSpec result = spec;
    result.type = 0;
    folder = result;
}

bool CreateFolderSpec(const CPFileSpec& parent, ConstPStr name, CPFileSpec& spec)
{
    // This writes spec even when it answers false, and parent is read again below, so the two must
    // not be the same object.
    if (MakeSubfolderSpec(parent, name, spec))
        return true;
    std::string parentPath = PathOf(parent, true);
    if (parentPath.empty() || parentPath.back() != kBackslash)
        parentPath = WithBackslash(parentPath);
    CPFileSpec result = parent;
    result.type = 0;
    SetPString(result.folder, parentPath);
    CopyPString(result.name, name);
    if (port::CreateFolder(PathOf(result)) != port::kErrorNone)
        return false;
    spec = result;
    return true;
}

bool DeleteFileSpec(const CPFileSpec& spec)
{
    return port::DeleteFile(PathOf(spec)) == port::kErrorNone;
}

bool DeleteEmptyFolderSpec(const CPFileSpec& folder)
{
    return port::RemoveEmptyFolder(PathOf(folder, true)) == port::kErrorNone;
}

bool DeleteFolderSpec(const CPFileSpec& folder)
{
    const std::string path = PathOf(folder);
    uint32_t attributes = port::kInvalidAttributes;
    // The attributes are asked directly and not through FileSpecExists, so hidden and system
    // entries are deleted as well.
    if (port::GetFileAttributes(path, attributes) != port::kErrorNone)
        return true;
    // A plain file ends the recursion here, which lets the loop below pass files and folders
    // alike.
    if ((attributes & port::kAttributeDirectory) == 0)
        return port::DeleteFile(path) == port::kErrorNone;
    std::vector<port::FolderEntry> entries;
    if (port::ListFolder(path, entries) != port::kErrorNone)
        return false;
    const std::string base = !path.empty() && path.back() == kBackslash ? path : WithBackslash(path);
    bool deleted = true;
    for (const port::FolderEntry& entry : entries) {
        // Following these two would lead the recursion back into this folder or up into its
        // parent.
        if (entry.name == "." || entry.name == "..")
            continue;
        CPFileSpec inside;
        SpecFromPath(Cut(base, entry.name), inside);
        // The call is made even after an earlier failure, so as much as possible is deleted; one
        // entry left is enough to keep the folder and answer false.
        deleted &= DeleteFolderSpec(inside);
    }
    return deleted && port::RemoveEmptyFolder(path) == port::kErrorNone;
}

uint32_t RenameFileSpec(const CPFileSpec& from, const CPFileSpec& to)
{
    return port::MoveFile(PathOf(from), PathOf(to));
}

bool OpenWithShell(const CPFileSpec& spec)
{
    return port::ShellOpen(PathOf(spec));
}

bool ShowFolderInExplorer(const CPFileSpec& spec)
{
    const std::string path = PathOf(spec);
    uint32_t attributes = port::kInvalidAttributes;
    if (port::GetFileAttributes(path, attributes) != port::kErrorNone)
        return false;
    if (attributes & port::kAttributeDirectory)
        return port::ShellExplore(path);
    // A file is shown through its folder, since the explorer call is given folders only.
    CPFileSpec folder;
    FolderSpecOf(spec, folder);
    return port::ShellExplore(PathOf(folder));
}

bool GetApplicationFileSpec(CPFileSpec& spec)
{
    std::string path;
    port::GetProgramFilePath(path);
    return SpecFromPath(path, spec);
}

bool GetDocumentsFolder(CPFileSpec& spec)
{
    return SpecialFolder(port::GetDocumentsFolderPath, spec);
}

bool GetDesktopFolder(CPFileSpec& spec)
{
    return SpecialFolder(port::GetDesktopFolderPath, spec);
}

bool GetAppDataFolder(CPFileSpec& spec)
{
    return SpecialFolder(port::GetAppDataFolderPath, spec);
}

bool FileSpecOfHandedPath(std::string_view systemPath, CPFileSpec& spec, Str255& refusal)
{
    constexpr int16_t kHandedFileList = 490;
    constexpr int16_t kTextHandedNameNotHeld = 80; // 49080 "Le fichier « ^1 » n'est pas ouvert : son nom…"
    std::string path;
    const bool held = port::ProgramPathOf(systemPath, path);
    // The length is tested before the path goes into a Str255, and spec is handed over last, once
    // the path is known to fit whole.
    if (held && !path.empty() && path.size() <= size_t(kPStringMax) &&
        MakeFileSpecFromPath(Str255::FromBytes(path).GetPtr(), spec))
        return true;
    // Named as far as the program's characters go, without its folder.
    const size_t slash = systemPath.find_last_of('/');
    // The system's path is separated by '/', unlike the program's own: /docs/Plan.cpt gives
    // Plan.cpt, and a text without '/' is taken whole.
    const std::string_view name = slash == std::string_view::npos ? systemPath : systemPath.substr(slash + 1);
    refusal = Str255::FromStringTable(kHandedFileList, kTextHandedNameNotHeld);
    ReplacePlaceholder(refusal.GetPtr(), 1, Str255::FromBytes(port::FromSystemPath(name)).GetPtr());
    return false;
}
