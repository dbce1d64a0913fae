/*
 * Edits an account's notes, one at a time, each stored as a named record in the account's set of
 * note texts. ShowNote loads a note into the view and remembers its bytes; NoteChanged compares
 * the view with those bytes, and SaveCurrentNote writes the text back. ShowNote does not save what
 * it replaces, so the commands that switch notes save first. Automatic saves report a refused
 * write and carry on, while Close keeps the window open. The selector mixes commands and notes,
 * and is set again after each use.
 */
#include "modules/common/VRLCompteNotes.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/CPFileSpec.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/common/VRLCompteReleves.h"
#include "modules/common/VRLNotesView.h"
#include "modules/register/VRLCompteList.h"
#include "port/gui/MultiLineEditControl.h"
#include "ui/views/CPWindow.h"

#include <cstdio>
#include <string>
#include <utility>

// Only the id of the last note shown is fetched here. It may name a note that no longer exists,
// which ShowInitialNote allows for.
VRLCompteNotes::VRLCompteNotes(VRLCompte* compte) : VRLCompteModule(compte, kNotesKind)
{
    compte->SetNotesModule(this);
    compte->GetLastNoteId(mNotesSetting);
}

// The timer is stopped before anything else, so it cannot fire into a module being destroyed. The
// text is not saved here: Close and DeactivateSelf do that.
VRLCompteNotes::~VRLCompteNotes()
{
    mSaveTimer.Stop();
    VRLCompte* compte = GetCompte();
    compte->SetLastNoteId(mNotesSetting);
    compte->SetNotesModule(nullptr);
}

void VRLCompteNotes::Start()
{
    // Comes first because it sets mCurrentNote, without which UpdateNotesSelector returns at once.
    ShowInitialNote();
    UpdateNotesSelector();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kRelevesTitleList, kNotesTitleIndex), name;
        GetCompte()->GetFileName(name);
        ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
        window->SetTitle(title);
    }
    // Added last, so a first note created by ShowInitialNote does not come back through this
    // registration.
    GetCompte()->GetNotesTextSet().AddListener(this, false);
}

// Stores an empty record under a new id. The name is not checked here; names typed by the user
// have passed AskNoteName.
int16_t VRLCompteNotes::CreateNote(const Str255& name)
{
    CPResourceSet& notes = GetCompte()->GetNotesTextSet();
    const int16_t id = notes.NewUniqueId();
    notes.StoreRecord(id, name, nullptr, 0);
    return id;
}

// Takes the remembered note, else the first in the set, else creates one. It also serves after a
// deletion, when the remembered id no longer exists and the second or third choice applies.
void VRLCompteNotes::ShowInitialNote()
{
    CPResourceSet& notes = GetCompte()->GetNotesTextSet();
    if (notes.Exists(mNotesSetting)) {
        ShowNote(mNotesSetting);
    } else if (notes.Count() > 0) {
        ShowNote(notes.IdAt(1, true));
    } else {
        // A first note the disk refuses is shown empty all the same: its first store makes it.
        mName = Str255::FromUtf8(kDefaultNoteName);
        const int16_t id = CreateNote(mName);
        mNotesSetting = id;
        ShowNote(id);
    }
}

// An id of 0 means no note and changes nothing. The call overwrites mName, mText and the edited
// text, so unsaved typing must be stored beforehand.
void VRLCompteNotes::ShowNote(int16_t id)
{
    if (id == 0)
        return;
    mCurrentNote = id;
    GetCompte()->ReadNote(id, mName, mText);
    // The bytes as read are the reference for NoteChanged, so a note just shown counts as
    // unchanged.
    mStoredBytes = mText.CharacterBytes();
    if (mTextView != nullptr)
        mTextView->WriteToEdit(mText);
    mNotesSetting = id;
    CPResourceSet& notes = GetCompte()->GetNotesTextSet();
    VRLListMenuControl* selector = GetNotesSelector();
    // Notes follow the commands in the selector: the note at position p is item p +
    // kNotesSelectorCommands. SelectorChanged subtracts the same number.
    if (selector != nullptr && notes.Exists(id))
        selector->SelectItem(notes.PositionOf(id) + kNotesSelectorCommands);
}

// Writes without asking whether anything changed, under the name in mName, which must still be the
// current note's.
void VRLCompteNotes::SaveCurrentNote()
{
    if (mCurrentNote == 0)
        return;
    if (mTextView != nullptr)
        mTextView->ReadFromEdit(mText);
    // The desktop keeps no style runs: saving drops those another platform stored.
    mText.SetStyles(nullptr);
    // An empty note is written from a zero-length handle, not from a null one.
    if (mText.GetCharacters() == nullptr)
        mText.SetCharacters(NewHandleFromData(nullptr, 0));
    GetCompte()->WriteNote(mCurrentNote, mName, mText);
    // Reached only if WriteNote did not throw; after a refusal the old bytes remain and the note
    // still counts as changed.
    mStoredBytes = mText.CharacterBytes();
}

// Only informs the timer, so typing does not cause a write at each key.
void VRLCompteNotes::NoteTextChanged()
{
    mSaveTimer.Changed();
}

// Compares contents and keeps no flag: "abc" changed to "abcd" and back to "abc" counts as
// unchanged. Without a note or a view there is nothing to compare.
bool VRLCompteNotes::NoteChanged()
{
    if (mCurrentNote == 0 || mTextView == nullptr)
        return false;
    CPText shown;
    mTextView->ReadFromEdit(shown);
    return shown.CharacterBytes() != mStoredBytes;
}

void VRLCompteNotes::SaveCurrentNoteIfChanged()
{
    mSaveTimer.Stop();
    if (!NoteChanged())
        return;
    // Not raised from a timer or a change of window: said, the text kept in the window. The
    // window's own refusal is said even when the same words were said for another write of the
    // account (the note's first record at the window's opening), so what is typed is never taken
    // for stored.
    try {
        SaveCurrentNote();
        // Cleared only after a successful save, so a later refusal counts as a first one again.
        mRefusalSaid = false;
    } catch (...) {
        // std::exchange sets the flag and returns its old value. The first refusal gets false and
        // calls StoredAgain; further refusals get true and skip it until a save succeeds.
        if (!std::exchange(mRefusalSaid, true))
            StoredAgain();
        GetCompte()->SayWriteNotStored();
    }
}

void VRLCompteNotes::SayNoteNotKept()
{
    GetCompte()->SayNoteNotStored(mName, false);
}

// Unlike the automatic save, a refused write here returns false before the base class closes, so
// the window and its text remain.
bool VRLCompteNotes::Close()
{
    mSaveTimer.Stop();
    try {
        if (NoteChanged()) {
            SaveCurrentNote();
            StoredAgain();
        }
    } catch (...) {
        GetCompte()->SayNoteNotStored(mName, true);
        return false;
    }
    return VRLCompteModule::Close();
}

// Saves while the module is still active. The save catches its own failures, so deactivation goes
// on in either case.
void VRLCompteNotes::DeactivateSelf()
{
    SaveCurrentNoteIfChanged();
    VRLCompteModule::DeactivateSelf();
}

// The date goes into the view only; mText receives it at the next ReadFromEdit.
void VRLCompteNotes::InsertDate()
{
    if (mTextView == nullptr)
        return;
    Str255 text;
    DateToShortText(GetCurrentDateTime(), text.GetPtr());
    mTextView->InsertText(text.GetPtr());
}

void VRLCompteNotes::InsertTime()
{
    if (mTextView == nullptr)
        return;
    Str255 text;
    TimeToText(GetCurrentDateTime(), text.GetPtr());
    mTextView->InsertText(text.GetPtr());
}

// Items 1 to 3 are commands and the rest are notes. ShowNoteAt ignores a position outside the set,
// so an item that matches no note does no harm.
void VRLCompteNotes::SelectorChanged()
{
    VRLListMenuControl* selector = GetNotesSelector();
    if (selector == nullptr)
        return;
    const int32_t item = selector->GetSelectedItem();
    switch (item) {
    case 1:
        NewNote();
        break;
    case 2:
        DeleteCurrentNote();
        break;
    case 3:
        RenameCurrentNote();
        break;
    default:
        ShowNoteAt(int16_t(item - kNotesSelectorCommands));
        break;
    }
    // A cancelled command leaves the current note's item selected again.
    UpdateNotesSelector();
    // Whatever the selector did (a new note, another one, a name asked and cancelled), the next
    // keys go into the note shown.
    FocusText();
}

void VRLCompteNotes::FocusText()
{
    if (mTextView != nullptr)
        mTextView->Edit().TakeFocus();
}

// Asks until the name is neither empty nor in use, or the user cancels. On true, `name` holds the
// accepted name.
bool VRLCompteNotes::AskNoteName(int16_t question, Str255& name)
{
    CPResourceSet& notes = GetCompte()->GetNotesTextSet();
    for (;;) {
        if (!AskTextById(kNotesTextList, question, name))
            return false;
        if (name.GetLength() == 0)
            ShowAlertById(kNotesTextList, kTextBadNoteName);
        else if (notes.NameExists(name))
            ShowAlertById(kNotesTextList, kTextNoteNameTaken);
        else
            return true;
    }
}

void VRLCompteNotes::NewNote()
{
    Str255 name;
    if (!AskNoteName(kTextNewNoteName, name))
        return;
    // Must precede the change of mName: saving uses that member, and the old note would otherwise
    // be stored under the new name.
    SaveCurrentNote();
    mName = name;
    ShowNote(CreateNote(name));
}

void VRLCompteNotes::DeleteCurrentNote()
{
    if (!AskConfirmById(kNotesTextList, kTextConfirmDelete))
        return;
    const int16_t id = mCurrentNote;
    // Cleared before the record goes, because DeleteNote may notify the set's listeners. With 0,
    // UpdateNotesSelector, NoteChanged and SaveCurrentNote return at once, so the deleted note is
    // neither selected nor written again.
    mCurrentNote = 0;
    if (id != 0)
        GetCompte()->DeleteNote(id);
    ShowInitialNote();
}

void VRLCompteNotes::RenameCurrentNote()
{
    if (mCurrentNote == 0)
        return;
    // The question works on a copy, so a cancelled rename leaves mName intact for later saves.
    Str255 name = mName;
    if (!AskNoteName(kTextRenameNote, name))
        return;
    mName = name;
    GetCompte()->GetNotesTextSet().RenameRecord(mCurrentNote, mName);
}

// Positions run from 1 to Count(): with three notes, 1 to 3 are accepted and 0 or 4 ignored.
void VRLCompteNotes::ShowNoteAt(int16_t position)
{
    CPResourceSet& notes = GetCompte()->GetNotesTextSet();
    if (position <= 0 || position > notes.Count())
        return;
    // ShowNote replaces the edited text, so it is stored first. If the write throws, the current
    // note stays shown with its text.
    SaveCurrentNote();
    ShowNote(notes.IdAt(position, true));
}

void VRLCompteNotes::UpdateNotesSelector()
{
    VRLListMenuControl* selector = GetNotesSelector();
    CPResourceSet& notes = GetCompte()->GetNotesTextSet();
    if (selector == nullptr || mCurrentNote == 0 || !notes.Exists(mCurrentNote))
        return;
    selector->SelectItem(notes.PositionOf(mCurrentNote) + kNotesSelectorCommands);
}

FourCharCode VRLCompteNotes::GetModuleCode()
{
    return FourCharLo("eNot");
}

void VRLCompteNotes::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                     void* parameter)
{
    // Notes added, renamed or removed can move the current one, so its item is looked up again.
    // Other resource sets are filtered out by the sender test.
    if (messageClass == kMsgClassResourceSet &&
        sender == static_cast<CPBroadcaster*>(&GetCompte()->GetNotesTextSet()))
        UpdateNotesSelector();
    VRLCompteModule::ListenToMessage(sender, messageClass, message, parameter);
}

// The Edition commands act on the note's text.
bool VRLCompteNotes::EditCommandStatus(int32_t command, bool& enabled)
{
    // False means "not mine", and the command goes on to the module's other handlers.
    if (mTextView == nullptr)
        return false;
    port::gui::MultiLineEditControl& edit = mTextView->Edit();
    switch (command) {
    case kCmdCut:
    case kCmdCopy:
    case kCmdClear:
        enabled = edit.HasSelection();
        return true;
    case kCmdPaste:
    case kCmdSelectAllText:
        enabled = true;
        return true;
    case CPActionHandler::kCmdUndo:
        enabled = edit.CanUndo();
        return true;
    default:
        return false;
    }
}

bool VRLCompteNotes::ObeyEditCommand(int32_t command)
{
    if (mTextView == nullptr)
        return false;
    port::gui::MultiLineEditControl& edit = mTextView->Edit();
    switch (command) {
    case kCmdCut:
        edit.Cut();
        return true;
    case kCmdCopy:
        edit.Copy();
        return true;
    case kCmdClear:
        edit.ClearSelection();
        return true;
    case kCmdPaste:
        edit.PasteClipboard();
        return true;
    case kCmdSelectAllText:
        edit.SelectAll();
        return true;
    case CPActionHandler::kCmdUndo:
        edit.Undo();
        return true;
    default:
        return false;
    }
}

bool VRLCompteNotes::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    bool edit = false;
    // Editing commands are tried first, so the note's text takes them before the base class, the
    // account or the group can.
    if (EditCommandStatus(command, edit)) {
        if (enabled != nullptr)
            *enabled = edit;
        return true;
    }
    if (command == kCmdNotes) {
        // Checked here; the account answers whether it is enabled.
        if (checked != nullptr)
            *checked = IsWindowActive();
        // Set before the call, so that it stands if the chain leaves the value unwritten.
        if (enabled != nullptr)
            *enabled = true;
        return VRLCompteModule::FindCommandStatus(command, enabled, checked);
    }
    if (command >= kCmdNotesFirstReserved && command <= kCmdRenameNote) {
        if (enabled != nullptr)
            *enabled = true;
        return true;
    }
    return VRLCompteModule::FindCommandStatus(command, enabled, checked);
}

bool VRLCompteNotes::ObeyCommand(int32_t command)
{
    if (ObeyEditCommand(command))
        return true;
    switch (command) {
    case kCmdNotesSelector:
        SelectorChanged();
        return true;
    case kCmdNotesInsertDate:
        InsertDate();
        return true;
    case kCmdNotesInsertTime:
        InsertTime();
        return true;
    case kCmdNewNote:
        NewNote();
        return true;
    case kCmdDeleteNote:
        DeleteCurrentNote();
        return true;
    case kCmdRenameNote:
        RenameCurrentNote();
        return true;
    default:
        break;
    }
    // These reserved numbers are reported as enabled above and consumed here without action, so
    // they do not travel on to the account or the group. kCmdNotesSelector itself is handled in
    // the switch.
    if (command >= kCmdNotesFirstReserved && command < kCmdNotesSelector)
        return true;
    return VRLCompteModule::ObeyCommand(command);
}

// Page count, printed state and drawing all work from the same text view, so the pages counted are
// those of the text that is drawn.
void VRLCompteNotes::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountAccountPages(mTextView, pageRect, across, down, acrossFirst);
}

uint32_t VRLCompteNotes::GetPrintedState()
{
    return PrintedStateOf(mTextView);
}

void VRLCompteNotes::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    DrawAccountPage(*GetCompte(), nullptr, mTextView, job, page, env, pageRect);
}
