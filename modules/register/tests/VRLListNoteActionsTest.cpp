// Notes, attachments and original amounts of the selected rows.

#include "modules/register/VRLListNoteActions.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/group/VRLSmallNoteWindows.h"
#include "modules/register/tests/RegisterFixture.h"

#include <string>
#include <vector>

namespace registertest {
namespace {

// Note windows that only count what they are asked.
class CountedNoteWindows : public VRLSmallNoteWindows {
public:
    // Registering in the constructor and resetting to null in the destructor ties the replacement
    // to the object's scope, so a test declares one as a local before the first command that opens
    // a note.
    CountedNoteWindows() { SetSmallNoteWindows(this); }
    ~CountedNoteWindows() override { SetSmallNoteWindows(nullptr); }

    bool CreateSmallNoteWindow(const Str255& title, const CPText&, const VRLSmallNoteInfos&,
                               VRLSmallNote*& note) override
    {
        titles.push_back(title.ToUtf8());
        // The note is a mere token with no object behind it: the count after the push gives 1 for
        // the first window, 2 for the second, never null. No method here may dereference it.
        note = reinterpret_cast<VRLSmallNote*>(titles.size());
        return true;
    }
    bool BringSmallNoteToFront(VRLSmallNote*) override
    {
        ++broughtForward;
        return true;
    }
    void GetSmallNoteContents(VRLSmallNote*, CPText&, VRLSmallNoteInfos&) override {}
    void CloseSmallNoteWindow(VRLSmallNote*) override {}
    void DisposeSmallNoteWindow(VRLSmallNote*) override {}

    std::vector<std::string> titles;
    int broughtForward = 0;
};

class NoteActionsTest : public RegisterTest {
protected:
    // Rows count from 1 here and from 0 in the list view, so Select({2}) picks index 1. Clearing
    // first makes each call replace the previous selection.
    void Select(std::initializer_list<int32_t> rows)
    {
        mModule->listView->SelectAll(false);
        for (const int32_t row : rows)
            mModule->listView->SelectRow(row - 1, true);
    }

    // Answers are scripted before the command that asks for them, and the calls stay recorded for
    // later checks.
    CPScriptedDialogServices mDialogs;
};

// No menu or key carries the pop-up commands of notes and attachments yet: they answer
// disabled, whatever the selection, while the commands they would offer answer for it.
TEST_F(NoteActionsTest, ThePopUpCommandsAnswerDisabled)
{
    Add(-5.0, Day(1), "Loyer");
    OpenWithGrid();
    Select({1});
    for (const int32_t command : {kCmdEnclosureMenu, kCmdNoteMenu, kCmdShowNote, kCmdSetEnclosure}) {
        // Starts at true, so a disabled answer must be written by the call itself.
        bool enabled = true;
        bool checked = false;
        EXPECT_TRUE(mModule->FindCommandStatus(command, &enabled, &checked)) << command;
        EXPECT_EQ(enabled, command != kCmdEnclosureMenu && command != kCmdNoteMenu) << command;
    }
}

TEST_F(NoteActionsTest, ANoteShownTwiceOpensOneWindowAndNothingIsLeftToUndo)
{
    CountedNoteWindows windows;
    Add(-5.0, Day(1), "Loyer");
    OpenWithGrid();
    Select({1});
    ASSERT_TRUE(mModule->ObeyCommand(kCmdShowNote));
    ASSERT_TRUE(mModule->ObeyCommand(kCmdShowNote));
    // A single title means a single creation; the second command took the BringSmallNoteToFront
    // path instead.
    EXPECT_EQ(windows.titles, std::vector<std::string>{"Loyer"});
    EXPECT_EQ(windows.broughtForward, 1);
    EXPECT_FALSE(mModule->GetUndoHandler().CanUndo());

    // Removing a note that does not exist asks nothing and changes nothing.
    ASSERT_TRUE(mModule->ObeyCommand(kCmdRemoveNote));
    EXPECT_TRUE(mDialogs.Calls().empty());
    // The unary plus yields a temporary, so EXPECT_EQ binds its reference to that and not to the
    // field.
    EXPECT_EQ(+Read(1).noteRef, 0);
}

TEST_F(NoteActionsTest, OneChosenFileIsAttachedToEveryRowAndRemovedAgain)
{
    const int32_t first = Add(-5.0, Day(1), "a");
    const int32_t line = AddLine(first, -5.0, "part");
    const int32_t second = Add(-6.0, Day(2), "b");
    OpenWithGrid();
    // Expanding gives the part a row of its own: row 1 is the first operation, row 2 its part, row
    // 3 the second operation.
    mModule->SetAllExpanded(true);
    Select({1, 2, 3});
    mDialogs.Cancel();
    ASSERT_TRUE(mModule->ObeyCommand(kCmdSetEnclosure));
    EXPECT_FALSE(mCompte.OperationHasFileLink(first));

    // One answer serves three selected rows, as the file is asked for once per command.
    mDialogs.AnswerFile("\\Documents\\facture.pdf");
    ASSERT_TRUE(mModule->ObeyCommand(kCmdSetEnclosure));
    EXPECT_TRUE(mCompte.OperationHasFileLink(first));
    EXPECT_TRUE(mCompte.SousOperationHasFileLink(first, line));
    EXPECT_TRUE(mCompte.OperationHasFileLink(second));
    const std::vector<CPDialogCall> opens = mDialogs.CallsOf(CPDialogCallKind::kAskOpenFile);
    // One call from the cancelled command and one from the accepted command. The assertion also
    // guards the index below.
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_TRUE(opens[1].fileTypes.empty()); // every file offered

    // Row 2 is the part alone, so its parent must keep its own link.
    Select({2});
    ASSERT_TRUE(mModule->ObeyCommand(kCmdRemoveEnclosure));
    EXPECT_FALSE(mCompte.SousOperationHasFileLink(first, line));
    EXPECT_TRUE(mCompte.OperationHasFileLink(first));
}

TEST_F(NoteActionsTest, OriginalAmountsTakeTheRoundestAmountAndUndoRestoresThem)
{
    // At this rate 100.00 gives 15.2449, which rounds to 15.24, so -100 is a candidate for the
    // rent. For 0.01 the candidates run from 0.04 to 0.09, since 0.10 already gives 0.02.
    mGroupe.AddDevise(2, "XYZ", 0.152449);
    const int32_t rent = Add(-15.24, Day(1), "Loyer");
    const int32_t odd = Add(-0.01, Day(2), "centime");
    OpenWithGrid();
    Select({1, 2});
    mDialogs.AnswerRecord(2);
    ASSERT_TRUE(mModule->ObeyCommand(kCmdFindOriginalMontant));
    EXPECT_EQ(+Read(rent).entryAmount, -100.0);
    EXPECT_EQ(+Read(rent).entryCurrency, FourCharLo("XYZ "));
    // The command fills in only the entry amount and currency; the booked amount stays as it was.
    EXPECT_EQ(+Read(rent).amount, -15.24);
    EXPECT_EQ(+Read(odd).entryCurrency, 0u); // no candidate ends in a zero

    CPActionHandler& handler = mModule->GetUndoHandler();
    EXPECT_EQ(handler.GetLastAction()->GetUndoTextNumber(), 40835);
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(+Read(rent).entryCurrency, 0u);
    EXPECT_EQ(+Read(rent).entryAmount, 0.0);

    // Only the odd amount selected: nothing found, no action kept.
    Select({2});
    mDialogs.AnswerRecord(2);
    ASSERT_TRUE(mModule->ObeyCommand(kCmdFindOriginalMontant));
    // This relies on the undo above having emptied the handler: an action left by either command
    // would make CanUndo true.
    EXPECT_FALSE(handler.CanUndo());
}

} // namespace
} // namespace registertest
