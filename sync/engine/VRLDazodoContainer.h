#pragma once
// The application container of the sync engine, without windows or dialogs: the shared
// document code opens the desktop's group and account files on it. It makes the engine's group
// documents, opens account files without asking for any, creates none, and keeps the engine's
// handles in step with the documents it closes.

#include "platform/win/VRLWinContainer.h"
#include "platform/win/VRLWinUserPreferences.h"
#include "sync/engine/UnchangedFiles.h"

class VRLDazodoContainer : public VRLWinContainer {
public:
    VRLDazodoContainer() = default;
    // Closes the accounts before their group, and drops their handles.
    ~VRLDazodoContainer() override;

    // The settings object and TheContainer; the engine makes no application folders.
    void Start() override { VRLContainer::Start(); }

    // An engine group document over an existing ".GDC" file (or a new one for a missing file);
    // CPException code 2 for a file of another type.
    VRLUserPreferences* CreateGroupeDocument(const CPFileSpec& file, bool& isNew) override;
    // Closes the accounts first: they rely on their group while they live.
    void CloseGroupe(VRLUserPreferences** groupe) override;
    void RemoveDocument(VRLCompte* document) override;

    // The engine creates no account file.
    bool CreateCompteDocument(const CPFileSpec& file, VRLCompte*& document) override;
    bool CreateCompteFile(const CPFileSpec& file, VRLCompte*& document) override;

    // Opens an existing ".CPT" file as a new document. An account already open gives its
    // document and false; no group, a missing file or another type give false. A failed opening
    // shows its error line (nothing for a declined password) and leaves the files untouched.
    bool OpenCompte(const CPFileSpec& file, VRLCompte*& document, uint8_t option);

    // The run changes (or is about to change) the account: its files and the group's keep what
    // is written when the group closes.
    void NoteChanged(VRLCompte& document);
    // An account document of the run closed: its files are settled at once, and the group knows
    // them in the version they are settled in when it knew the one the run left them in (a file
    // put back or changed by another program since stays another version for the desktop).
    void CompteClosed(const CPFileSpec& file);

private:
    // The accounts the group's close (or the container's) closed: settled while the group is open.
    void ComptesClosed();
    // The files of the documents opened since the group was; at its close those of the
    // documents the run did not change come back as they were.
    UnchangedFiles mFiles;
};

// The engine's group document: its accounts open through the container.
class VRLDazodoUserPreferences : public VRLWinUserPreferences {
public:
    VRLDazodoUserPreferences(VRLGlobalPreferences* settings, const CPFileSpec& file,
                             VRLDazodoContainer& container)
        : VRLWinUserPreferences(settings, file), mContainer(container)
    {
    }
    VRLCompte* OpenCompteFile(const CPFileSpec& file) override;
    // The engine speaks to no one at the group's opening: what a restore left alone is for the
    // desktop's next opening of the group to name.
    void TellCompteFilesChanged(const CPFileSpec&) override {}

private:
    VRLDazodoContainer& mContainer;
};
