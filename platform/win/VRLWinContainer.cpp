#include "platform/win/VRLWinContainer.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/FileFunctions.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinGlobalPreferences.h"
#include "platform/win/VRLWinUserPreferences.h"

namespace {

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
    CPFileSpec folder;
    CopyPString(folder.folder, parentFolder);
    const Str255 name = Str255::FromStringTable(kApplicationList, text);
    CopyPString(folder.name, name.GetPtr());
    return folder;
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

void VRLWinContainer::Start()
{
    if (!mProgramFileSet)
        GetApplicationFileSpec(mProgramFile);
    try {
        FormFolders();
    } catch (...) {
        ShowCaughtFailure(false);
    }
    VRLContainer::Start();
}

void VRLWinContainer::FormFolders()
{
    mModelesFolder = FolderIn(mProgramFile.folder, kTextModeles);
    CreateWhenMissing(mModelesFolder);
    mExemplesFolder = FolderIn(mProgramFile.folder, kTextExemples);
    CreateWhenMissing(mExemplesFolder);
    mDocumentationFolder = FolderIn(mProgramFile.folder, kTextDocumentation);
    CreateWhenMissing(mDocumentationFolder);
    const Str255 html = Str255::FromStringTable(kApplicationList, kTextDocumentationHTML);
    MakeSubfolderSpec(mDocumentationFolder, html.GetPtr(), mDocumentationHTMLFolder);
    CreateWhenMissing(mDocumentationHTMLFolder);
    mEnvGraphFolder = FolderIn(mProgramFile.folder, kTextEnvGraph);
    mEnvGraphPresent = FileSpecExists(mEnvGraphFolder);
    mDazodoFolder = FolderIn(mProgramFile.folder, kTextDazodo);
}

std::unique_ptr<VRLGlobalPreferences> VRLWinContainer::CreateGlobalPreferences()
{
    return std::make_unique<VRLWinGlobalPreferences>();
}

VRLUserPreferences* VRLWinContainer::CreateGroupeDocument(const CPFileSpec& file, bool& isNew)
{
    CPFileStream stream(file);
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
    if (!mEnvGraphPresent)
        return false;
    folder = mEnvGraphFolder;
    return true;
}

void VRLWinContainer::GetUserGuideFile(CPFileSpec& file)
{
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
    companion.type = kResourceFileType;
    if (CPFileStream(companion).Exists()) {
        Str255 message = Str255::FromStringTable(kCompteFileErrorsList, kTextCompteCompanionExists);
        ReplacePlaceholder(message.GetPtr(), 1, file.name);
        throw CPException(message.GetPtr());
    }
}

} // namespace

bool VRLWinContainer::CreateCompteFile(const CPFileSpec& file, VRLCompte*& document)
{
    std::unique_ptr<VRLWinCompte> compte;
    try {
        CheckNewCompteFile(file);
        CPFileStream stray(file);
        if (stray.Exists())
            stray.Delete();
        compte = std::make_unique<VRLWinCompte>(CurrentGroupe, file, true);
        compte->Initialise(false, true);
    } catch (...) {
        compte.reset();
        ShowCaughtFailure(true);
        return false;
    }
    document = compte.release();
    return true;
}
