// Small notes of operations and split lines: their three records, when the item is rewritten,
// and the note windows the desktop shell opens and closes.

#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "foundation/PStringFunctions.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLSmallNoteWindows.h"
#include "port/sys/Beep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Note windows behind a container of the test's own: records the windows made and closed.
class NoteWindows : public VRLSmallNoteWindows {
public:
    // Puts its own container in place of the global one and registers itself as the maker of note
    // windows, so an account opens its notes here only while this object lives.
    NoteWindows()
    {
        mPrevious = TheContainer;
        TheContainer = &mContainer;
        SetSmallNoteWindows(this);
    }
    // Undoes the constructor in reverse. The window maker goes back to null, not to a saved value,
    // so objects of this class must not be nested.
    ~NoteWindows() override
    {
        SetSmallNoteWindows(nullptr);
        TheContainer = mPrevious;
    }

    bool CreateSmallNoteWindow(const Str255& title, const CPText& text, const VRLSmallNoteInfos&,
                               VRLSmallNote*& note) override
    {
        if (!mOpens)
            return false;
        Str255 characters;
        text.GetText(characters);
        // Title and text are joined by a bar, so one comparison checks both.
        mOpened.push_back(std::string(title.View()) + "|" + std::string(characters.View()));
        // No real window exists. The handle is the count of windows made so far, so the first is 1
        // and never null, and it must not be dereferenced. Closing turns it back into that number.
        note = reinterpret_cast<VRLSmallNote*>(mOpened.size());
        return true;
    }
    bool BringSmallNoteToFront(VRLSmallNote*) override { return true; }
    void GetSmallNoteContents(VRLSmallNote*, CPText&, VRLSmallNoteInfos&) override {}
    void CloseSmallNoteWindow(VRLSmallNote* note) override
    {
        mClosed.push_back(reinterpret_cast<size_t>(note));
    }
    // Recorded in the same list as a close, so the size of mClosed counts windows ended in either
    // way.
    void DisposeSmallNoteWindow(VRLSmallNote* note) override
    {
        mClosed.push_back(reinterpret_cast<size_t>(note));
    }
    // Whether the container lists a window for the item.
    bool IsOpen(VRLSmallNoteHandler& handler, FourCharCode owner, int32_t operationPosition,
                int32_t sousOperationPosition) const
    {
        VRLSmallNote* note = nullptr;
        return mContainer.FindSmallNote(
            SmallNoteItem{&handler, owner, operationPosition, sousOperationPosition, 0, nullptr}, note);
    }

    bool mOpens = true;
    std::vector<std::string> mOpened;
    std::vector<size_t> mClosed;

private:
    VRLContainer mContainer;
    VRLContainer* mPrevious = nullptr;
};

// Starts with an account holding one operation, whose position is in mPosition. The recorder is
// declared after the account and is already listening when the constructor adds the operation, so
// a case that counts messages clears it first.
class SmallNotes : public ::testing::Test {
protected:
    SmallNotes()
    {
        mCompte.Initialise(false);
        OperationRecord record;
        InitOperation(record);
        // Thirty characters, longer than the sixteen some of the note records keep of it in their
        // names.
        CopyPString(record.label, Str255::FromUtf8(std::string(30, 'n')).GetPtr());
        mCompte.AddOperation(record, mPosition, false);
        InitPlacement();
    }
    void InitPlacement()
    {
        InitSmallNoteInfos(mPlacement);
        mPlacement.visible = 0;
    }
    // Writes the note of the fixture's operation. An empty string is cleared to a text without
    // characters, which the account takes as having no note. Null styles give a text without style
    // data.
    void SetText(const char* characters, const char* styles)
    {
        CPText text(Str255::FromUtf8(characters).GetPtr());
        if (characters[0] == '\0')
            text.Clear();
        // The length leaves out the terminating zero, so "runs" makes a handle of exactly 4 bytes.
        if (styles != nullptr)
            text.SetStyles(NewHandleFromData(styles, uint32_t(std::char_traits<char>::length(styles))));
        mCompte.SetSmallNote(kSmallNoteOwnerOperation, mPosition, 0, text, mPlacement);
    }
    // Keeps all messages of the account's class, so an empty result means the account announced
    // nothing, not merely that it skipped a rewrite.
    std::vector<int32_t> Rewrites() const { return mMessages.NumbersOf(kMsgClassCompte); }

    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    MessageRecorder mMessages{mCompte};
    int32_t mPosition = 0;
    VRLSmallNoteInfos mPlacement;
};

TEST_F(SmallNotes, FirstNoteMakesItsRecordsAndRewritesTheItemOnce)
{
    mMessages.Clear();
    // An empty text on an item without a note makes no record and leaves the operation as it was.
    SetText("", nullptr);
    EXPECT_TRUE(Rewrites().empty());

    SetText("Rappeler la banque", nullptr);
    // Three things may be stored for a note, but the operation is rewritten once, to take the
    // note's id.
    EXPECT_EQ(Rewrites(), std::vector<int32_t>{kMsgOperationModified});
    ASSERT_TRUE(mCompte.TestOperationField(mPosition));
    OperationRecord record;
    mCompte.GetOperationAt(mPosition, record);
    // The same id names the note's record in the text, style and placement sets.
    const int16_t id = record.noteRef;
    EXPECT_TRUE(mCompte.GetSmallNotesTextSet().Exists(id));
    // The text had no styles, so no style record was made. The other two exist.
    EXPECT_FALSE(mCompte.GetSmallNotesStyleSet().Exists(id));
    EXPECT_TRUE(mCompte.GetSmallNotesInfosSet().Exists(id));
    Str255 name;
    // The records are named after the operation's label. The text and placement sets keep 16 of
    // its 30 characters, while the style set, checked below, keeps all 30.
    EXPECT_EQ(mCompte.GetSmallNotesTextSet().GetName(id, name).View(), std::string(16, 'n'));
    EXPECT_EQ(mCompte.GetSmallNotesInfosSet().GetName(id, name).View(), std::string(16, 'n'));

    mMessages.Clear();
    // A second text goes into the existing records. The id in the operation does not change, so
    // the operation is not rewritten. The styles now present add the missing third record.
    SetText("Banque rappelée", "runs");
    EXPECT_TRUE(Rewrites().empty());
    EXPECT_EQ(mCompte.GetSmallNotesStyleSet().GetName(id, name).View(), std::string(30, 'n'));

    CPText text;
    VRLSmallNoteInfos placement;
    // Put in its initial state first, so that what is checked afterwards was filled in by
    // GetSmallNote.
    InitSmallNoteInfos(placement);
    ASSERT_TRUE(mCompte.GetSmallNote(kSmallNoteOwnerOperation, mPosition, 0, text, placement));
    Str255 characters;
    EXPECT_EQ(text.GetText(characters).ToUtf8(), "Banque rappelée");
    EXPECT_EQ(GetHandleSize(text.GetStyles()), 4u);
    EXPECT_EQ(placement.visible, 0);

    // A style record gone: the text is still read, without styles.
    mCompte.GetSmallNotesStyleSet().RemoveRecordById(id);
    ASSERT_TRUE(mCompte.GetSmallNote(kSmallNoteOwnerOperation, mPosition, 0, text, placement));
    EXPECT_EQ(text.GetStyles(), nullptr);

    // Clearing the text deletes the note: its records go, and the operation is rewritten once to
    // drop the id. The recorder was last cleared before the second text, so this single message
    // also shows that the steps between were silent.
    SetText("", nullptr);
    EXPECT_EQ(Rewrites(), std::vector<int32_t>{kMsgOperationModified});
    EXPECT_FALSE(mCompte.TestOperationField(mPosition));
    EXPECT_FALSE(mCompte.GetSmallNotesTextSet().Exists(id));
    EXPECT_FALSE(mCompte.GetSmallNotesInfosSet().Exists(id));
    EXPECT_FALSE(mCompte.GetSmallNote(kSmallNoteOwnerOperation, mPosition, 0, text, placement));
    // The failed read also empties the caller's text, which still held the previous one.
    EXPECT_EQ(text.GetCharacters(), nullptr);
}

TEST_F(SmallNotes, SplitLineNotesAndTheirWindows)
{
    NoteWindows windows;
    OperationRecord parent;
    mCompte.GetOperationAt(mPosition, parent);
    SousOperationRecord line;
    // The split line is set up from its parent's record, so the parent is read first.
    InitSousOperationOf(line, parent);
    CopyPString(line.label, Str255::FromUtf8("Ligne").GetPtr());
    int32_t linePosition = 0;
    mCompte.AddSousOperation(mPosition, line, linePosition);

    CPText text(Str255::FromUtf8("Note de ligne").GetPtr());
    mCompte.SetSmallNote(kSmallNoteOwnerSousOperation, mPosition, linePosition, text, mPlacement);
    EXPECT_TRUE(mCompte.TestSousOperationField(mPosition, linePosition));
    // The line's note belongs to the line alone. The parent operation does not count as having
    // one.
    EXPECT_FALSE(mCompte.TestOperationField(mPosition));

    mCompte.OpenSousOperationSmallNote(mPosition, linePosition);
    // Read again because the local copy dates from before the note was set and lacks its id.
    mCompte.GetSousOperationAt(linePosition, line);
    ASSERT_EQ(windows.mOpened.size(), 1u);
    EXPECT_EQ(windows.mOpened[0], "Ligne|Note de ligne");
    EXPECT_TRUE(windows.IsOpen(mCompte, kSmallNoteOwnerSousOperation, mPosition, linePosition));
    EXPECT_FALSE(windows.IsOpen(mCompte, kSmallNoteOwnerOperation, mPosition, 0));

    // Taken before the deletion, as it is needed to look for the records once the note is gone.
    const int16_t id = line.reserved162;
    mCompte.DeleteSmallNote(kSmallNoteOwnerSousOperation, mPosition, linePosition);
    // Deleting the note closes its open window as well as removing its records.
    EXPECT_EQ(windows.mClosed.size(), 1u);
    EXPECT_FALSE(windows.IsOpen(mCompte, kSmallNoteOwnerSousOperation, mPosition, linePosition));
    EXPECT_FALSE(mCompte.TestSousOperationField(mPosition, linePosition));
    EXPECT_FALSE(mCompte.GetSmallNotesTextSet().Exists(id));
    EXPECT_FALSE(mCompte.GetSmallNotesInfosSet().Exists(id));
}

TEST_F(SmallNotes, DeletingTheOperationRemovesItsNoteAndClosesItsWindow)
{
    NoteWindows windows;
    SetText("Note", nullptr);
    mCompte.OpenOperationSmallNote(mPosition);
    ASSERT_TRUE(windows.IsOpen(mCompte, kSmallNoteOwnerOperation, mPosition, 0));
    OperationRecord record;
    // The record is copied while the operation still exists. Its noteRef is the only way to check
    // the note's records afterwards.
    mCompte.GetOperationAt(mPosition, record);
    mCompte.DeleteOperation(mPosition);
    EXPECT_FALSE(mCompte.GetSmallNotesTextSet().Exists(record.noteRef));
    EXPECT_FALSE(mCompte.GetSmallNotesInfosSet().Exists(record.noteRef));
    // Exactly one entry: the window is ended once, not both closed and disposed of.
    EXPECT_EQ(windows.mClosed.size(), 1u);
    EXPECT_FALSE(windows.IsOpen(mCompte, kSmallNoteOwnerOperation, mPosition, 0));
}

TEST_F(SmallNotes, ANoteWindowThatDoesNotOpenBeeps)
{
    int beeps = 0;
    // The hook captures a local by reference, so it must be replaced before this function returns.
    port::SetBeepHook([&beeps] { ++beeps; });
    mCompte.OpenOperationSmallNote(mPosition); // no container: no window opens
    {
        NoteWindows windows;
        // With a container in place the window opens, although this operation has no note yet. The
        // beep count stays at the one from the first attempt.
        mCompte.OpenOperationSmallNote(mPosition);
        EXPECT_EQ(windows.mOpened.size(), 1u);
    }
    port::SetBeepHook({});
    EXPECT_EQ(beeps, 1);
}

} // namespace
