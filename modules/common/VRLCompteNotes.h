#pragma once
// The notes module of an account: any number of named free texts kept in the account's note
// record sets, one shown at a time in the window's text view and chosen in the toolbar's
// selector (three command items, then one item per note). The note shown is saved into the
// account when typing pauses, when its window loses the focus, before another is shown, before
// a new one is made and when the module ends.

#include "foundation/CPText.h"
#include "foundation/Str255.h"
#include "modules/common/VRLCompteModule.h"
#include "ui/dialogs/TypingSaveTimer.h"

#include <cstdint>
#include <string>

class VRLListMenuControl;
class VRLNotesView;

constexpr int16_t kNotesKind = 1002;
constexpr int32_t kCmdNotes = 1108;
constexpr int32_t kCmdNotesFirstReserved = 3500;
constexpr int32_t kCmdNotesSelector = 3505;
constexpr int32_t kCmdNotesInsertDate = 3506;
constexpr int32_t kCmdNotesInsertTime = 3507;
constexpr int32_t kCmdNewNote = 3508;
constexpr int32_t kCmdDeleteNote = 3509;
constexpr int32_t kCmdRenameNote = 3510;
// Selector items before the notes.
constexpr int32_t kNotesSelectorCommands = 3;
constexpr int32_t kCmdSelectAllText = 57642;

// Texts of the notes (list 356).
constexpr int16_t kNotesTextList = 356;
constexpr int16_t kTextNewNoteName = 2;   // "Nom de la nouvelle note :"
constexpr int16_t kTextBadNoteName = 3;   // "Nom de note incorrect !"
constexpr int16_t kTextNoteNameTaken = 4; // "Nom de note déjà existant !"
constexpr int16_t kTextConfirmDelete = 5; // "Confirmez-vous la suppression de la note ?"
constexpr int16_t kTextRenameNote = 7;    // "Renommer la note :"
constexpr int16_t kNotesTitleIndex = 14;  // 35914 "^1 (Notes)"
constexpr const char* kDefaultNoteName = "Note";

class VRLCompteNotes : public VRLCompteModule {
public:
    explicit VRLCompteNotes(VRLCompte* compte);
    ~VRLCompteNotes() override;

    // Once the window, its selector and its text view exist.
    virtual void Start();
    virtual int16_t CreateNote(const Str255& name);
    virtual void ShowInitialNote();
    virtual void ShowNote(int16_t id);
    virtual void SaveCurrentNote();
    // The text view's text changed: the note is saved once typing pauses, or a few seconds on
    // while it goes on.
    void NoteTextChanged();
    // Saves the note shown when its text differs from what the file holds; a save the disk
    // refuses is said at once naming the account and why, and tried again at the next change.
    void SaveCurrentNoteIfChanged();
    // True when the text shown differs from what the file holds.
    bool NoteChanged();
    // Inside a catch of the save at a close that cannot wait (the account closing): 49056 naming
    // the note, the account and why (a failure already worded, as it is).
    void SayNoteNotKept();
    // The person's close (Ctrl+W, the close box): the note shown is saved first; refused, it is
    // said and the window stays open with its text, the next close trying again.
    bool Close() override;
    void DeactivateSelf() override;
    virtual VRLListMenuControl* GetNotesSelector() = 0;
    virtual void InsertDate();
    virtual void InsertTime();
    // Runs the selector's choice, then gives the note's text the focus.
    virtual void SelectorChanged();
    // The window's input is the note's text: typing goes there at once.
    void FocusText();
    virtual void NewNote();
    virtual void DeleteCurrentNote();
    virtual void RenameCurrentNote();
    virtual void ShowNoteAt(int16_t position);
    // Selects the current note's item; the platform layer refills the list first.
    virtual void UpdateNotesSelector();

    void SetTextView(VRLNotesView* view) { mTextView = view; }
    VRLNotesView* GetTextView() const { return mTextView; }
    int16_t GetCurrentNote() const { return mCurrentNote; }
    const Str255& GetCurrentName() const { return mName; }

    FourCharCode GetModuleCode() override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    // Printing: the text between the page's header and footer bands.
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    uint32_t GetPrintedState() override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

private:
    bool EditCommandStatus(int32_t command, bool& enabled);
    bool ObeyEditCommand(int32_t command);
    // Asks a name until it is neither empty nor taken; false on cancel.
    bool AskNoteName(int16_t question, Str255& name);

    VRLNotesView* mTextView = nullptr;
    int16_t mNotesSetting = 1000;
    CPText mText;
    // The note's text as the file holds it.
    std::string mStoredBytes;
    // A refusal of this window's text was said: the next one is said again only after a store.
    bool mRefusalSaid = false;
    Str255 mName;
    int16_t mCurrentNote = 0;
    TypingSaveTimer mSaveTimer{[this] { SaveCurrentNoteIfChanged(); }};
};
