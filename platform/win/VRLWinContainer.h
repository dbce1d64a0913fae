#pragma once
// The container over the platform: the application folders in the user's data folder
// ($XDG_DATA_HOME/virelle, created at start when missing, "Modèles" seeded from the models
// shipped with the program), the settings object kept in the profile, group documents over
// their file pairs and new account files made without windows.

#include "foundation/CPFileSpec.h"
#include "model/group/VRLContainer.h"

class VRLWinContainer : public VRLContainer {
public:
    VRLWinContainer();

    // The program file the shipped models are found beside; the running program's when unset.
    void SetProgramFile(const CPFileSpec& file);
    // The folder (a path ending with '\') the application folders go in; the user's data
    // folder when unset.
    void SetDataFolder(const Str255& folderPath);
    // Forms the application folders and creates those missing ("Modèles", "Exemples",
    // "Documentation", "Documentation HTML"); a failure is shown and start-up goes on.
    void Start() override;
    std::unique_ptr<VRLGlobalPreferences> CreateGlobalPreferences() override;
    // A group document over the file pair, made the active group.
    VRLUserPreferences* CreateGroupeDocument(const CPFileSpec& file, bool& isNew) override;
    // A new, empty account file pair and its open document; a ".RSC" already at that place is
    // refused before anything is deleted. Failures are shown, the answer is false.
    bool CreateCompteFile(const CPFileSpec& file, VRLCompte*& document) override;

    void GetModelesFolder(CPFileSpec& folder) override { folder = mModelesFolder; }
    void GetDocumentationFolder(CPFileSpec& folder) override { folder = mDocumentationFolder; }
    bool GetDocumentationHTMLFolder(CPFileSpec& folder) override;
    void GetExemplesFolder(CPFileSpec& folder) override { folder = mExemplesFolder; }
    bool GetEnvGraphFolder(CPFileSpec& folder) override;
    void GetUserGuideFile(CPFileSpec& file) override;
    void GetDazodoFolder(CPFileSpec& folder) override { folder = mDazodoFolder; }

private:
    void FormFolders();
    void FindShippedDazodoFolder();
    void SeedModeles();
    // The graphic environment shipped with the program, copied when the data folder has none.
    void SeedEnvironnement();
    // Copies the folder of that name shipped beside the program (or in its share folder).
    void SeedShippedFolder(const CPFileSpec& target, int16_t nameText);

    CPFileSpec mProgramFile;
    bool mProgramFileSet = false;
    Str255 mDataFolder;
    CPFileSpec mModelesFolder;
    CPFileSpec mExemplesFolder;
    CPFileSpec mDocumentationFolder;
    CPFileSpec mDocumentationHTMLFolder;
    CPFileSpec mEnvGraphFolder;
    CPFileSpec mDazodoFolder;
    bool mEnvGraphPresent = false;
};
