/*
 * Prepares the application's folders at start-up, then makes the documents that work on files: the
 * settings object, group documents and new account pairs. SetProgramFile and SetDataFolder have to
 * be called before Start, which fills in whichever was not given, forms the folder specs and then
 * runs the base start. The folder getters answer from the specs kept at that moment. Folder names
 * come from string list 360, and paths pass between the program's backslash form and the system's
 * form whenever std::filesystem is used.
 */
#include "platform/win/VRLWinContainer.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/FileFunctions.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinGlobalPreferences.h"
#include "platform/win/VRLWinUserPreferences.h"
#include "port/sys/Files.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The number beside each text is the list times 100 plus the index: 360 and 5 give 36005.
constexpr int16_t kApplicationList = 360;
constexpr int16_t kTextModeles = 5;           // 36005
constexpr int16_t kTextDocumentation = 6;     // 36006
constexpr int16_t kTextExemples = 7;          // 36007
constexpr int16_t kTextDocumentationHTML = 9; // 36009
constexpr int16_t kTextEnvGraph = 10;         // 36010
constexpr int16_t kTextDazodo = 12;           // 36012

// The folder of that text inside `parent`'s folder (a program file or a folder spec).
CPFileSpec FolderIn(const uint8_t* parentFolder, int16_t text)
{
    // The parent path goes in the spec's folder and the text in its name, so the folder is
    // addressed as a file of that parent would be.
    CPFileSpec folder;
    CopyPString(folder.folder, parentFolder);
    const Str255 name = Str255::FromStringTable(kApplicationList, text);
    CopyPString(folder.name, name.GetPtr());
    return folder;
}

// $XDG_DATA_HOME/virelle\, else ~/.local/share/virelle\, in the program's form; created.
Str255 UserDataFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask. With it unset and HOME at
    // /home/u, the result is /home/u/.local/share/virelle.
    std::string system = data != nullptr && data[0] == '/'
                             ? std::string(data)
                             : std::string(home != nullptr ? home : "") + "/.local/share";
    system += "/virelle";
    // The error_code form does not throw when the folder can't be made; the path is answered
    // either way.
    std::error_code error;
    std::filesystem::create_directories(system, error);
    // The closing backslash is needed because FolderIn takes this text as the folder part of a
    // spec and adds the name separately.
    return Str255::FromBytes(port::FromSystemPath(system) + "\\");
}

std::string SystemPathOf(const CPFileSpec& spec)
{
    return port::ToSystemPath(Str255::FromFileSpec(spec).View());
}

void CreateWhenMissing(const CPFileSpec& folder)
{
    if (FileSpecExists(folder))
        return;
    CPFileSpec created;
    CreateFolderOfSpec(folder, created);
}

} // namespace

VRLWinContainer::VRLWinContainer() = default;

void VRLWinContainer::SetProgramFile(const CPFileSpec& file)
{
    mProgramFile = file;
    mProgramFileSet = true;
}

void VRLWinContainer::SetDataFolder(const Str255& folderPath)
{
    mDataFolder = folderPath;
}

void VRLWinContainer::Start()
{
    // Both defaults are settled before FormFolders, which builds the folders from mDataFolder and
    // looks for shipped ones beside mProgramFile.
    if (!mProgramFileSet)
        GetApplicationFileSpec(mProgramFile);
    if (mDataFolder.GetLength() == 0)
        mDataFolder = UserDataFolder();
    // A failure stops the forming at that step: specs set earlier stay, later ones keep their
    // initial value, and the base start still runs.
    try {
        FormFolders();
    } catch (...) {
        ShowCaughtFailure(false);
    }
    VRLContainer::Start();
}

void VRLWinContainer::FormFolders()
{
    const uint8_t* data = mDataFolder.GetPtr();
    mModelesFolder = FolderIn(data, kTextModeles);
    // Seeding goes before creation: SeedShippedFolder leaves an existing folder alone, so creating
    // it first would keep the shipped models out.
    SeedModeles();
    CreateWhenMissing(mModelesFolder);
    mExemplesFolder = FolderIn(data, kTextExemples);
    CreateWhenMissing(mExemplesFolder);
    mDocumentationFolder = FolderIn(data, kTextDocumentation);
    CreateWhenMissing(mDocumentationFolder);
    const Str255 html = Str255::FromStringTable(kApplicationList, kTextDocumentationHTML);
    // The HTML folder lies inside the documentation folder, which is why its parent is created
    // first.
    MakeSubfolderSpec(mDocumentationFolder, html.GetPtr(), mDocumentationHTMLFolder);
    CreateWhenMissing(mDocumentationHTMLFolder);
    mEnvGraphFolder = FolderIn(data, kTextEnvGraph);
    SeedEnvironnement();
    // This folder is not created empty when nothing was shipped. Its presence is noted once, after
    // seeding, and GetEnvGraphFolder answers from that flag.
    mEnvGraphPresent = FileSpecExists(mEnvGraphFolder);
    // The place in the data folder is only the fallback; the search that follows replaces it when
    // a shipped folder is found.
    mDazodoFolder = FolderIn(data, kTextDazodo);
    FindShippedDazodoFolder();
}

void VRLWinContainer::FindShippedDazodoFolder()
{
    // The handheld files shipped beside the program (a build) or in its share folder (an
    // install); read in place, never written.
    const std::filesystem::path program = std::filesystem::path(SystemPathOf(mProgramFile)).parent_path();
    const std::string name(Str255::FromStringTable(kApplicationList, kTextDazodo).ToUtf8());
    // For a program in /opt/v/bin, the places tried are /opt/v/bin/name, then
    // /opt/v/share/virelle/name. The first that is a folder wins.
    for (const std::filesystem::path& shipped :
         {program / name, program.parent_path() / "share" / "virelle" / name}) {
        std::error_code error;
        if (!std::filesystem::is_directory(shipped, error))
            continue;
        // FolderIn appends the folder's name itself, so it is given the parent, back in the
        // program's form with its closing backslash.
        const std::string parent = port::FromSystemPath(shipped.parent_path().string()) + "\\";
        mDazodoFolder = FolderIn(Str255::FromBytes(parent).GetPtr(), kTextDazodo);
        return;
    }
}

void VRLWinContainer::SeedModeles()
{
    SeedShippedFolder(mModelesFolder, kTextModeles);
}

void VRLWinContainer::SeedEnvironnement()
{
    SeedShippedFolder(mEnvGraphFolder, kTextEnvGraph);
}

// Runs its copy only while the target is missing, so what the user changed in a folder seeded
// earlier is not overwritten at the next start.
void VRLWinContainer::SeedShippedFolder(const CPFileSpec& target, int16_t nameText)
{
    if (FileSpecExists(target))
        return;
    // The folder shipped beside the program (a build) or in its share folder (an install).
    const std::filesystem::path program = std::filesystem::path(SystemPathOf(mProgramFile)).parent_path();
    const std::string name(Str255::FromStringTable(kApplicationList, nameText).ToUtf8());
    for (const std::filesystem::path& shipped :
         {program / name, program.parent_path() / "share" / "virelle" / name}) {
        std::error_code error;
        if (!std::filesystem::is_directory(shipped, error))
            continue;
        // The copy makes the target folder itself but not its parents, which must exist. A failure
        // goes into the error code instead of being thrown, so the folders after this one are
        // still formed.
        std::filesystem::copy(shipped, SystemPathOf(target), std::filesystem::copy_options::recursive, error);
        return;
    }
}

std::unique_ptr<VRLGlobalPreferences> VRLWinContainer::CreateGlobalPreferences()
{
    return std::make_unique<VRLWinGlobalPreferences>();
}

VRLUserPreferences* VRLWinContainer::CreateGroupeDocument(const CPFileSpec& file, bool& isNew)
{
    CPFileStream stream(file);
    // Looked at before the document's Open, which creates a missing pair and would make a new
    // group look like an old one. The document is not opened here.
    isNew = !stream.Exists();
    auto* document = new VRLWinUserPreferences(TheGlobalPreferences, file);
    CurrentGroupe = document;
    return document;
}

bool VRLWinContainer::GetDocumentationHTMLFolder(CPFileSpec& folder)
{
    const Str255 html = Str255::FromStringTable(kApplicationList, kTextDocumentationHTML);
    return MakeSubfolderSpec(mDocumentationFolder, html.GetPtr(), folder);
}

bool VRLWinContainer::GetEnvGraphFolder(CPFileSpec& folder)
{
    // On false the caller's spec is left untouched.
    if (!mEnvGraphPresent)
        return false;
    folder = mEnvGraphFolder;
    return true;
}

void VRLWinContainer::GetUserGuideFile(CPFileSpec& file)
{
    // The guide is placed in the program's folder; only the name is replaced, and whether the file
    // exists is not checked.
    file = mProgramFile;
    SetPString(file.name, Str255::FromUtf8("Guide Virelle").View());
}

namespace {

constexpr FourCharCode kResourceFileType = FourCharLo(".RSC");
constexpr int16_t kCompteFileErrorsList = 490;
constexpr int16_t kTextCompteCompanionExists = 1; // 49001
constexpr int32_t kErrorInvalidName = 123;

// A name Windows refuses for a file: one of \ / : * ? " < > |, or "." and "..".
bool IsValidFileName(std::string_view name)
{
    // The two dot names stand for folders, so they are refused although each character in them is
    // allowed.
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("\\/:*?\"<>|") == std::string_view::npos;
}

void CheckNewCompteFile(const CPFileSpec& file)
{
    if (!IsValidFileName(PStringView(file.name)))
        throw CPException(kErrorInvalidName, kErrorTextList, kTextGeneralError);
    // An account already at that place keeps both its files.
    CPFileSpec companion = file;
    // The companion shares the account's folder and name and differs only in type.
    companion.type = kResourceFileType;
    if (CPFileStream(companion).Exists()) {
        Str255 message = Str255::FromStringTable(kCompteFileErrorsList, kTextCompteCompanionExists);
        ReplacePlaceholder(message.GetPtr(), 1, file.name);
        throw CPException(message.GetPtr());
    }
}

} // namespace

// The steps run from refusal to deletion to creation, so a bad name or an existing companion
// throws while the disk is still unchanged.
bool VRLWinContainer::CreateCompteFile(const CPFileSpec& file, VRLCompte*& document)
{
    std::unique_ptr<VRLWinCompte> compte;
    try {
        CheckNewCompteFile(file);
        // Past the check there is no companion, so a main file found here stands alone and is
        // removed to make room for the new pair.
        CPFileStream stray(file);
        if (stray.Exists())
            stray.Delete();
        compte = std::make_unique<VRLWinCompte>(CurrentGroupe, file, true);
        compte->Initialise(false, true);
    } catch (...) {
        // The partly made document is destroyed before the failure is shown, and the caller's
        // pointer keeps its earlier value.
        compte.reset();
        ShowCaughtFailure(true);
        return false;
    }
    // Ownership passes to the caller only once Initialise has succeeded.
    document = compte.release();
    return true;
}
