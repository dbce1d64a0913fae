#pragma once
// The application container: the one object of the program that is neither a document nor a
// window. It keeps the open account documents and the open small notes, makes one group at a
// time the active group, finds the application's folders and template files and broadcasts the
// 'CONT' messages; everything reaches it through TheContainer. The storage layer supplies the
// folders, the settings object and the documents; the desktop adds windows.

#include "foundation/CPArray.h"
#include "foundation/CPBroadcaster.h"
#include "foundation/CPCommandHandler.h"
#include "foundation/CPModelObject.h"
#include "foundation/CPObjectArray.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/group/VRLNewDizorodService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CPDataStructure;
class CPFilesPack;
class CPResourceSet;
class CPText;
class VRLCompte;
class VRLGlobalPreferences;
class VRLModuleWindow;
class VRLShowView;
class VRLSmallNote;
class VRLSmallNoteHandler;
class VRLUserPreferences;
struct CPFileSpec;
struct VRLSmallNoteInfos;

constexpr FourCharCode kMsgClassContainer = FourCharHi("CONT");
constexpr int32_t kMsgGroupeOpened = 1;    // parameter: the new active group
constexpr int32_t kMsgGroupeClosed = 2;    // no parameter
constexpr int32_t kMsgDocumentAdded = 3;   // parameter: the account document
constexpr int32_t kMsgDocumentRemoved = 4; // parameter: the account document, still listed

// Template kinds: the sub-folders of the "Modèles" folder, texts 36013 to 36023.
using ModeleKind = uint8_t;
constexpr ModeleKind kModeleDevises = 1;
constexpr ModeleKind kModeleCategories = 2;
constexpr ModeleKind kModeleAffectations = 3;
constexpr ModeleKind kModeleModes = 4;
constexpr ModeleKind kModeleOpAutos = 5;
constexpr ModeleKind kModeleOpPreds = 6;
constexpr ModeleKind kModeleRemises = 7;
constexpr ModeleKind kModeleDizorod = 8;
constexpr ModeleKind kModeleCourriers = 9;
constexpr ModeleKind kModeleDocuments = 10;
constexpr ModeleKind kModeleRIBs = 11;

// The application commands the container answers.
constexpr int32_t kCmdNewGroupe = 1024;
constexpr int32_t kCmdOpenGroupe = 1025;
constexpr int32_t kCmdPlacementsEmprunts = 1026;
constexpr int32_t kCmdNewGroupeWithDizorod = 1030;
constexpr int32_t kCmdNewPlacement = 1031;
constexpr int32_t kCmdNewEmprunt = 1032;
constexpr int32_t kCmdCloseDocuments = 1035;
constexpr int32_t kCmdOpenLastGroupe = 2900;
constexpr int32_t kCmdOpenGroupeAtStart = 2901;
constexpr int32_t kCmdOpenExampleGroupe = 2902;
constexpr int32_t kCmdEuroConverter = 9301;
constexpr int32_t kCmdHook9302 = 9302;
constexpr int32_t kCmdGroupeWindow = 9310;
constexpr int32_t kCmdLastWindowEntry = 9399;
constexpr int32_t kCmdShowEnvGraph = 9500;
constexpr int32_t kCmdHideEnvGraph = 9501;
constexpr int32_t kCmdToggleEnvGraph = 9502;
constexpr int32_t kCmdUpdates = 9600;
constexpr int32_t kCmdDeveloperSite = 9601;
constexpr int32_t kCmdUserManual = 9602;
constexpr int32_t kCmdHTMLDocumentation = 9603;
constexpr int32_t kCmdOnlineInformation = 9604;
constexpr int32_t kCmdNewCompte = 57600;
constexpr int32_t kCmdOpenCompte = 57601;
constexpr int32_t kCmdAbout = 57664;
constexpr int32_t kCmdQuit = 57665;

// The new-account assistant as the container runs it; true with the account it made.
using NewCompteAssistant = bool (*)(VRLCompte*& document);
void SetNewCompteAssistant(NewCompteAssistant assistant);

// One open small note: its owner, what it is attached to, and the window that shows it.
struct SmallNoteItem {
    VRLSmallNoteHandler* handler = nullptr;
    FourCharCode kind = 0;
    int32_t id = 0;
    int32_t subId = 0;
    int16_t noteId = 0;
    VRLSmallNote* note = nullptr;
    // The window's title (a Pascal string): the note's name when its store is refused.
    uint8_t title[kPStringMax + 1] = {};
};

class VRLContainer : public CPBroadcaster, public CPCommandHandler, public CPDefinedModelObject {
public:
    VRLContainer();
    // Closes the active group ('CONT', 2) and frees the settings object, writing nothing;
    // empties TheContainer when it points here.
    ~VRLContainer() override;
    VRLContainer(const VRLContainer&) = delete;
    VRLContainer& operator=(const VRLContainer&) = delete;

    // First start step: the container becomes TheContainer, the settings are made and loaded.
    virtual void Start();
    // Second start step: opens the last group.
    virtual bool StartUp();
    virtual void SetQuitting() { mQuitting = true; }
    virtual bool IsQuitting() const { return mQuitting; }
    // The settings object (storage layer); none in the platform-free container.
    virtual std::unique_ptr<VRLGlobalPreferences> CreateGlobalPreferences();
    PlacementEmprunt& GetPlacementEmprunt() { return mPlacementEmprunt; }

    // The active group.
    // Asks where to make a new group file and makes its document; a cancel shows an alert and
    // raises the silent code 0.
    virtual VRLUserPreferences* AskNewGroupeDocument();
    // The document of a group file (storage layer); it is the active group once made. `isNew`
    // tells whether the file was missing.
    virtual VRLUserPreferences* CreateGroupeDocument(const CPFileSpec& file, bool& isNew);
    // Makes the group file the active group, closing the previous one, which is reopened when
    // the new one fails; true when that file's group is active afterwards.
    virtual bool OpenGroupe(const CPFileSpec& file, bool recordAsLast);
    // Deletes the group of `groupe` (when any), empties it and broadcasts ('CONT', 2).
    virtual void CloseGroupe(VRLUserPreferences** groupe);
    // The group whose closing stores its windows' places and settings as they close, while its
    // files are still open (a refusal is said naming it); none otherwise. Set by the group's own
    // close, which alone knows when its files go.
    VRLUserPreferences* GetClosingGroupe() const { return mClosingGroupe; }
    void SetClosingGroupe(VRLUserPreferences* groupe) { mClosingGroupe = groupe; }
    // The documents a command that was not stored left ahead of their files (the storage layer
    // names them: the active group's file, accounts' files) closed writing nothing and opened again
    // from their files, so that what they show is what the files hold and the next command is
    // taken: the named accounts closed first (the group's opening merges open accounts' lists),
    // then the group, sending no balances, then the accounts opened again through it.
    void ReadAgainFromFiles(const std::vector<CPFileSpec>& documents);
    virtual bool OpenLastGroupe();
    virtual bool OpenGroupeAtStart();
    virtual bool OpenExampleGroupe();
    // File services of a group file: failures are shown, the answer is false.
    virtual bool CopyGroupeFile(const CPFileSpec& source, const CPFileSpec& folder, const Str255& newName);
    virtual bool ExchangeGroupeFiles(const CPFileSpec& first, const CPFileSpec& second);
    virtual bool DeleteGroupeFile(const CPFileSpec& file);

    // Account documents.
    // Ask for a new ".CPT" file and make its document; false on cancel.
    virtual bool AskNewCompteDocument(VRLCompte*& document);
    virtual bool AskNewCompteFile(VRLCompte*& document);
    // The document of a new account file, with windows (desktop) or without (storage layer).
    virtual bool CreateCompteDocument(const CPFileSpec& file, VRLCompte*& document);
    virtual bool CreateCompteFile(const CPFileSpec& file, VRLCompte*& document);
    virtual bool CopyDocumentFile(const CPFileSpec& source, const CPFileSpec& folder, const Str255& newName);
    virtual bool ExchangeDocumentFiles(const CPFileSpec& first, const CPFileSpec& second);
    // The whole pair written at `PairTemporarySpec(file)` takes the place of `file`'s pair, marked
    // before its first move, so that the file's next opening finishes a switch a stop cut short.
    // Raises the system's error: the old pair left, or the switch pending (`PairSwitchPending`).
    virtual void PlaceDocumentFiles(const CPFileSpec& file);
    virtual bool DeleteDocumentFile(const CPFileSpec& file);

    // Appends the document unless it is listed already, then broadcasts ('CONT', 3). The
    // active group, when it holds the account, is noted as the document's group.
    virtual void AddDocument(VRLCompte* document);
    // Closes its notes and broadcasts ('CONT', 4) with the document still listed, then takes it
    // out; all steps run whether or not it was listed.
    virtual void RemoveDocument(VRLCompte* document);
    virtual int16_t CountDocuments() const;
    // Document n, counting from 1; none out of range.
    virtual VRLCompte* GetNthDocument(int16_t n) const;
    // The first listed document whose file is `file` (closing ones included); false, `document`
    // untouched, when none is.
    virtual bool FindDocument(const CPFileSpec& file, VRLCompte*& document) const;
    // Deletes the first document while any is listed; each deletion takes it out.
    virtual void CloseAllDocuments();
    // The path of the group file that held the account when its document was listed; false
    // when none did (an account opened on its own).
    bool GetDocumentGroupe(const VRLCompte* document, Str255& groupePath) const;
    // What the windows of an account opened in another group than the active one show after
    // their titles (" {Groupe : folder\name}"), so that a person tells it from the active
    // group's account of the same name; empty otherwise.
    Str255 OtherGroupeTitleMark(const VRLCompte* document) const;

    // Application folders and files (the base folders from the storage layer).
    virtual void GetModelesFolder(CPFileSpec& folder);
    // The template folder of `kind` (low byte 1 to 11); true when it exists. Another kind
    // leaves `folder` untouched.
    virtual bool GetModeleFolder(ModeleKind kind, CPFileSpec& folder);
    // One file of the kind's folder chosen by the user in a list.
    virtual bool ChooseModeleFile(ModeleKind kind, CPFileSpec& file);
    // The same under another title.
    virtual bool ChooseModeleFile(ModeleKind kind, CPFileSpec& file, const Str255& title);
    // Imports a model list (tab-separated, titles on the first line) into the set: records of a
    // new name are added, those of a name the set holds are overwritten, nothing is asked. False
    // when the list has no column for the name, or a number or a character that does not read
    // (shown, naming its line; nothing imported).
    static bool ImportModeleFile(const CPFileSpec& file, CPResourceSet& target,
                                 const CPDataStructure& description);
    virtual void GetDocumentationFolder(CPFileSpec& folder);
    virtual bool GetDocumentationHTMLFolder(CPFileSpec& folder);
    virtual void GetExemplesFolder(CPFileSpec& folder);

    // --- Object model ---
    // Elements 'Grpe' (the open group), 'Cpte' (the open documents), 'docu' (the group first,
    // then the documents) and 'DocV' (a document variable, by name); the application's folders
    // and files as properties ("Modƒ" ...), their paths as text; 'Cpts' the open group.
    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;
    bool GetPropertyObject(FourCharCode property, CPModelObjectPtr& node) override;
    bool CountElements(int32_t classCode, int32_t& count) override;
    bool GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node) override;
    bool GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node) override;
    virtual bool GetEnvGraphFolder(CPFileSpec& folder);
    virtual void GetUserGuideFile(CPFileSpec& file);
    virtual void GetDazodoFolder(CPFileSpec& folder);
    virtual bool GetDazodoFile(ConstPStr name, FourCharCode type, CPFileSpec& file);

    // Small notes open in a window, all documents together.
    virtual bool OpenSmallNote(VRLSmallNoteHandler* handler, FourCharCode kind, int32_t id, int32_t subId,
                               int16_t noteId, const Str255& title, const CPText& text,
                               const VRLSmallNoteInfos& infos, VRLSmallNote** note);
    virtual bool FindSmallNote(const SmallNoteItem& item, VRLSmallNote*& note) const;
    // The person closes a note window: its final text and placement go to the owner, and the note
    // leaves the list. False when the owner's files refused them: said naming the note, the file
    // and why, the note still listed (its window stays open with its text; the next close tries
    // again).
    virtual bool SmallNoteClosed(VRLSmallNote*& note, const CPText& text, const VRLSmallNoteInfos& infos);
    virtual void SmallNoteDeleted(VRLSmallNote*& note);
    // The open note's text or bounds changed: its owner stores them, the note stays open. False
    // when the owner's files refused them: said at once naming the file and why, never raised.
    virtual bool SmallNoteChanged(VRLSmallNote* note, const CPText& text, const VRLSmallNoteInfos& infos);
    // Closing the windows of an owner or of one of its kinds hands each note's text and
    // placement to the owner first, so nothing typed is lost; a note its owner's files still
    // refuse is said (49056) and its window goes.
    virtual void CloseSmallNotesOf(VRLSmallNoteHandler* handler);
    virtual void CloseSmallNotesOfKind(VRLSmallNoteHandler* handler, FourCharCode kind);
    // These two discard the window: the owner has removed or will not keep the note.
    virtual void CloseSmallNote(VRLSmallNoteHandler* handler, FourCharCode kind, int32_t id, int32_t subId);
    virtual void DiscardSmallNote(VRLSmallNoteHandler* handler, FourCharCode kind, int32_t id, int32_t subId);
    int32_t CountSmallNotes() const { return int32_t(mSmallNotes.GetCount()); }
    // The group closes (the program ends): the notes still waiting for their account to open
    // again close, said not kept (before the windows and the dialogs go).
    void CloseAwaitingNotes();

    // Shows the graphic environment's page again, or makes it from the environment's folder
    // ("Script.SVS" before the pack "Script.SVP"); a page whose start fails is deleted.
    virtual void ShowGraphicEnvironment();
    // Deletes the page with its window, view and timer (before the main window goes).
    void CloseGraphicEnvironment();
    // A new group in a folder of its own, with its first accounts and starting lists.
    virtual bool NewGroupeWithDizorod();
    // A new group's making that failed: the group and the accounts it made closed, its folder
    // (made for it) removed with what it holds.
    void RemoveGroupeMaking(const CPFileSpec& groupFolder, const CPFileSpec& groupFile,
                            const NewCompteEntries& entries) noexcept;
    // The group `name` (".GDC") in the existing folder `groupFolder` (a folder spec), with its
    // starting lists and the accounts of `entries` beside it; true once the group is open.
    bool MakeGroupeWithDizorod(const CPFileSpec& groupFolder, ConstPStr name, const NewCompteEntries& entries,
                               bool recordAsLast);

    // Module windows (VRLContainerWindows.cpp). Entry 1 of the list belongs to the group's
    // accounts window (emptied, not removed, when it closes); the others follow in the order
    // they were built.
    virtual void AddWindow(VRLModuleWindow* window);
    // Takes the window out of the list; it is no longer the current window.
    virtual void RemoveWindow(VRLModuleWindow* window);
    virtual void WindowActivated(VRLModuleWindow* window);
    virtual void WindowDeactivated(VRLModuleWindow* window);
    virtual void WindowTitleChanged(VRLModuleWindow*) {}
    // The entries of the list, an empty entry 1 included.
    virtual int16_t CountWindows() const { return int16_t(mWindows.size()); }
    // Entry n from 1; none for an empty entry or outside the list.
    VRLModuleWindow* GetNthWindow(int16_t n) const;
    virtual int16_t CountVisibleWindows() const;
    virtual bool HasVisibleWindows() const { return CountVisibleWindows() > 0; }
    // Brings every listed window back into its area (a moved maximised window is restored).
    virtual void FitWindowsToArea();
    // The module window activated last, or none.
    VRLModuleWindow* GetCurrentWindow() const { return mCurrentWindow; }

    // Application commands (VRLContainerCommands.cpp).
    void CommandHook() override {}
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    virtual void ShowAboutBox() {}
    virtual void ShowGroupeWindow();
    // Asks for a group file to create, opens it and runs the group set-up; false in any case.
    virtual bool NewGroupe();
    virtual bool ChooseAndOpenGroupe();
    virtual void NewCompte();
    virtual bool ChooseAndOpenCompte() { return false; }
    virtual void ShowEuroConverter() {}
    // The manual ("Manuel Virelle.PDF" of "Documentation") and the local pages of the style,
    // when they exist.
    bool FindUserManual(CPFileSpec& manual);
    bool FindHTMLDocumentation(CPFileSpec& page);
    // Each opens its document or page, or tells in an alert what is missing.
    virtual void OpenUserManual();
    virtual void OpenHTMLDocumentation();
    virtual void OpenOnlineInformation();
    // Commands 9600 and 9601: the page whose address the setting holds.
    void OpenPublisherPage(std::string_view setting);
    // The address of a publisher's page kept in the profile under `setting` (section "Web");
    // none in the container without a profile.
    virtual std::string GetPublisherPageAddress(std::string_view setting);

protected:
    std::unique_ptr<VRLGlobalPreferences> mGlobalPreferences;

private:
    void ImportModele(ModeleKind kind, int16_t firstModel, int16_t secondModel, CPResourceSet& target,
                      const CPDataStructure& description);
    void ImportCompteModeles(VRLCompte& compte, bool withOpPreds);
    // Closes the notes matching (handler[, kind]), handing each to its owner first.
    void CloseMatchingNotes(VRLSmallNoteHandler* handler, const FourCharCode* kind);
    void RemoveSmallNoteAt(uint32_t index, bool dispose);
    // The notes of a document about to be read again from its files: taken out of the list with
    // their windows left open, so that what was typed stays; handed to the document read again
    // (HandOnKeptNotes), whose next store writes them.
    std::vector<SmallNoteItem> KeepNotesOf(VRLSmallNoteHandler* handler);
    // A document not open again (its files refuse it): its notes wait, windows open, for its next
    // opening (AddDocument hands them on); a close of one is refused and said meanwhile.
    void HandOnKeptNotes(std::vector<SmallNoteItem>& kept, VRLSmallNoteHandler* handler, const CPFileSpec& file);
    bool IsAwaitingDocument(VRLSmallNote* note, bool sayIt);
    void ForgetDocumentGroupe(const VRLCompte* document);
    // The open accounts a group just opened holds are its own from then on, whichever group
    // opened them (a group converted into another reference currency holds the same account
    // files): their windows name no other group.
    void NoteDocumentsOfGroupe(VRLUserPreferences& groupe);

    VRLUserPreferences* mClosingGroupe = nullptr;
    CPObjectArray mDocuments;
    // The group file's path of each listed document that a group held when it was listed.
    std::vector<std::pair<const VRLCompte*, Str255>> mDocumentGroupes;
    std::vector<VRLModuleWindow*> mWindows;
    VRLModuleWindow* mCurrentWindow = nullptr;
    CPArray_T<SmallNoteItem> mSmallNotes;
    // Notes whose document was not open again, with the document's path.
    std::vector<std::pair<Str255, SmallNoteItem>> mNotesAwaiting;
    PlacementEmprunt mPlacementEmprunt;
    bool mQuitting = false;
    std::unique_ptr<VRLShowView> mShowView;
    std::unique_ptr<CPFilesPack> mScriptPack;
};

// Shows the failure being handled: a write the system refused naming its file and why, a
// CPException by the command rule, a plain code as an error line with the general text, anything
// else as the general alert. Code 1 is an alert (the
// exception's message, or the general text) unless `oneAsAlert` is false; 0 shows nothing.
void ShowCaughtFailure(bool oneAsAlert);

// The application container; none before it starts.
extern VRLContainer* TheContainer;
