// The container's list of open small notes between their owners and the note windows.

#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLSmallNoteWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Note windows as plain numbered objects; each records its current text.
class FakeNoteWindows : public VRLSmallNoteWindows {
public:
    // Registration lasts exactly as long as this object: the constructor installs it as the
    // program's source of note windows and the destructor puts null back, so the global pointer
    // never outlives the fake.
    FakeNoteWindows() { SetSmallNoteWindows(this); }
    ~FakeNoteWindows() override { SetSmallNoteWindows(nullptr); }

    // The handle is the count of texts after the push, cast to a pointer: the first window gets 1,
    // the second 2, and none is ever null. The title is kept as the window's text and the text
    // argument is ignored, which is why an untouched note later reads back as its title. A refusal
    // leaves the handle untouched.
    bool CreateSmallNoteWindow(const Str255& title, const CPText&, const VRLSmallNoteInfos&,
                               VRLSmallNote*& note) override
    {
        if (refuse)
            return false;
        texts.push_back(title.ToUtf8());
        note = reinterpret_cast<VRLSmallNote*>(texts.size());
        return true;
    }
    bool BringSmallNoteToFront(VRLSmallNote*) override { return false; }
    void GetSmallNoteContents(VRLSmallNote* note, CPText& text, VRLSmallNoteInfos& infos) override
    {
        const std::string& typed = texts[Index(note)];
        text.SetCharacters(NewHandleFromData(typed.data(), uint32_t(typed.size())));
        // The window's index is given back as its top, so every window reports a different
        // placement.
        infos.top = int16_t(Index(note));
    }
    void CloseSmallNoteWindow(VRLSmallNote* note) override { closed.push_back(Index(note)); }
    void DisposeSmallNoteWindow(VRLSmallNote* note) override { disposed.push_back(Index(note)); }

    // Undoes the cast made at creation: handle 1 is index 0 in the texts. Valid for handles made
    // by this object only.
    static size_t Index(VRLSmallNote* note) { return reinterpret_cast<size_t>(note) - 1; }

    bool refuse = false;
    std::vector<std::string> texts; // by window, what the user typed
    std::vector<size_t> closed;
    std::vector<size_t> disposed;
};

// Plays the document that owns notes. Each call that hands a note back is kept as one entry, the
// text as "id:text", so a single vector comparison checks content, order and number of calls. Kind
// and sub-id are not recorded.
class RecordingOwner : public VRLSmallNoteHandler {
public:
    void SetSmallNote(FourCharCode, int32_t id, int32_t, const CPText& text,
                      const VRLSmallNoteInfos&) override
    {
        Str255 typed;
        text.GetText(typed);
        stored.push_back(std::to_string(id) + ":" + typed.ToUtf8());
    }
    bool GetSmallNote(FourCharCode, int32_t, int32_t, CPText&, VRLSmallNoteInfos&) override { return false; }
    void DeleteSmallNote(FourCharCode, int32_t id, int32_t) override { deleted.push_back(id); }
    void SayWriteNotStored() override {}
    void SayNoteNotStored(const Str255&, bool) override {}

    std::vector<std::string> stored;
    std::vector<int32_t> deleted;
};

class SmallNotes : public ::testing::Test {
protected:
    // The title is built from the id alone, so id 5 gives "note 5" whatever the kind, sub-id or
    // owner.
    bool Open(RecordingOwner& owner, FourCharCode kind, int32_t id, int32_t subId,
              VRLSmallNote** note = nullptr)
    {
        const Str255 title = Str255::FromUtf8("note " + std::to_string(id));
        return mContainer.OpenSmallNote(&owner, kind, id, subId, 1, title, mText, mInfos, note);
    }

    // Declared before the container, so it is built first and destroyed last: the container never
    // lives without its window source.
    FakeNoteWindows mWindows;
    VRLContainer mContainer;
    CPText mText;
    VRLSmallNoteInfos mInfos{};
    RecordingOwner mOwner;
    RecordingOwner mOther;
};

} // namespace

TEST_F(SmallNotes, EachNoteOpensOnceAndKeysTellNotesApart)
{
    VRLSmallNote* first = nullptr;
    VRLSmallNote* again = nullptr;
    EXPECT_TRUE(Open(mOwner, kSmallNoteOwnerOperation, 5, 0, &first));
    EXPECT_TRUE(Open(mOwner, kSmallNoteOwnerOperation, 5, 0, &again));
    EXPECT_EQ(first, again);
    // Owner, kind, id and sub-id together make the key. Kind and sub-id change here, the owner
    // alone in the next call, so with the first note the list holds three; the repeated opening
    // added none.
    EXPECT_TRUE(Open(mOwner, kSmallNoteOwnerSousOperation, 5, 1));
    EXPECT_TRUE(Open(mOther, kSmallNoteOwnerOperation, 5, 0));
    EXPECT_EQ(mContainer.CountSmallNotes(), 3);

    // 99 is a marker that no window can have here. The lookup of id 6 has to fail and leave it in
    // place.
    VRLSmallNote* found = reinterpret_cast<VRLSmallNote*>(99);
    EXPECT_FALSE(
        mContainer.FindSmallNote(SmallNoteItem{&mOwner, kSmallNoteOwnerOperation, 6, 0, 0, nullptr}, found));
    EXPECT_EQ(found, reinterpret_cast<VRLSmallNote*>(99));

    // A window that could not be made must not leave an entry in the list, so the count stays at
    // 3.
    mWindows.refuse = true;
    EXPECT_FALSE(Open(mOwner, kSmallNoteOwnerBudget, 1, 1));
    EXPECT_EQ(mContainer.CountSmallNotes(), 3);
}

TEST_F(SmallNotes, ClosedWindowHandsItsTextToItsOwnerOnce)
{
    VRLSmallNote* note = nullptr;
    Open(mOwner, kSmallNoteOwnerOperation, 5, 0, &note);
    CPText typed(Str255::FromUtf8("rappel").GetPtr());
    mContainer.SmallNoteClosed(note, typed, mInfos);
    // The first call took the note off the list, so this repeat finds nothing to store and the
    // owner keeps a single entry.
    mContainer.SmallNoteClosed(note, typed, mInfos);
    EXPECT_EQ(mOwner.stored, std::vector<std::string>{"5:rappel"});
    EXPECT_EQ(mContainer.CountSmallNotes(), 0);

    // The key is free again after the closing, so this opens a new window. Deleting its note tells
    // the owner the id, not the text.
    Open(mOwner, kSmallNoteOwnerOperation, 5, 0, &note);
    mContainer.SmallNoteDeleted(note);
    EXPECT_EQ(mOwner.deleted, std::vector<int32_t>{5});
}

TEST_F(SmallNotes, ClosingAnOwnersNotesKeepsWhatWasTyped)
{
    Open(mOwner, kSmallNoteOwnerOperation, 1, 0);
    Open(mOther, kSmallNoteOwnerOperation, 2, 0);
    Open(mOwner, kSmallNoteOwnerBudget, 3, 0);
    Open(mOwner, kSmallNoteOwnerSousOperation, 4, 1);

    // Windows are numbered 0 to 3 in opening order. Only the third note has this kind, so window 2
    // closes and its text goes to the owner before the rest.
    mContainer.CloseSmallNotesOfKind(&mOwner, kSmallNoteOwnerBudget);
    EXPECT_EQ(mOwner.stored, std::vector<std::string>{"3:note 3"});
    EXPECT_EQ(mContainer.CountSmallNotes(), 3);

    // Takes what the owner still has, in opening order: notes 1 and 4, windows 0 and 3. Note 2
    // belongs to the other owner and stays as the one entry left.
    mContainer.CloseSmallNotesOf(&mOwner);
    EXPECT_EQ(mOwner.stored, (std::vector<std::string>{"3:note 3", "1:note 1", "4:note 4"}));
    EXPECT_EQ(mWindows.closed, (std::vector<size_t>{2, 0, 3}));
    EXPECT_EQ(mContainer.CountSmallNotes(), 1);
    EXPECT_TRUE(mOther.stored.empty());
}

TEST_F(SmallNotes, CloseAndDiscardCallNoOwner)
{
    Open(mOwner, kSmallNoteOwnerOperation, 1, 0);
    Open(mOwner, kSmallNoteOwnerOperation, 2, 0);
    // Closing and discarding differ in the window call they make: note 1 goes through the close
    // call as window 0, note 2 through the dispose call as window 1. Neither reads the text back
    // to the owner.
    mContainer.CloseSmallNote(&mOwner, kSmallNoteOwnerOperation, 1, 0);
    mContainer.DiscardSmallNote(&mOwner, kSmallNoteOwnerOperation, 2, 0);
    // No note has id 3, so this must pass without a window call; the disposed list still holds one
    // index.
    mContainer.DiscardSmallNote(&mOwner, kSmallNoteOwnerOperation, 3, 0);
    EXPECT_EQ(mWindows.closed, std::vector<size_t>{0});
    EXPECT_EQ(mWindows.disposed, std::vector<size_t>{1});
    EXPECT_TRUE(mOwner.stored.empty());
    EXPECT_TRUE(mOwner.deleted.empty());
    EXPECT_EQ(mContainer.CountSmallNotes(), 0);
}
