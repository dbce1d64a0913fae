/*
 * Checks a pop-up menu that mixes command entries, an optional entry for no record, and the
 * records of a set. The tests build the item over a dialog control, then compare menu positions,
 * which count the commands, with record numbers, which don't. User choices are queued first and
 * take effect inside WaitItemHit, so answers and edit results must be set up before that call.
 */
#include "ui/dialogs/tests/ChoiceFixture.h"

#include "foundation/CPDesktopShellServices.h"
#include "ui/dialogs/CPResourceSetPopUpItem.h"

#include <string>
#include <vector>

using namespace choicetest;

namespace {

// Positions run from 1 to CountItems inclusive. The Str255 buffer is reused on each pass, so its
// text is converted to a std::string before the next read.
std::vector<std::string> Entries(const CPDialogPopUpItem& item)
{
    std::vector<std::string> entries;
    Str255 text;
    for (int16_t position = 1; position <= item.CountItems(); ++position)
        entries.push_back(item.GetItemText(position, text).ToUtf8());
    return entries;
}

} // namespace

TEST_F(ChoiceTest, RecordSetPopUpListsCommandsThenRecords)
{
    mSet.mCanSort = true;
    mSet.Add("Banque");
    const int16_t bons = mSet.Add("Bons");
    mSet.Add("Caisse");
    CPResourceSetPopUpItem item(mDialog.get(), kPopUp, &mSet, 0, bons, true, true, true, true);
    EXPECT_EQ(Entries(item), (std::vector<std::string>{"Sans-nom...", "Ouvrir...", "Ressources...",
                                                       "Trier...", "Banque", "Bons", "Caisse"}));
    // Four commands come first, so the first record sits at position 5 and "Bons", the second
    // record, at 4 + 2 = 6.
    EXPECT_EQ(item.GetCommands().recordsBefore, 4);
    EXPECT_EQ(item.GetSelection(), bons);
    EXPECT_EQ(item.GetRememberedSelection(), 6);
    item.SetSelection(0);
    // With no record selected, the remembered position is the one just before the first record,
    // here the last command.
    EXPECT_EQ(item.GetRememberedSelection(), 4);

    // Inserting by code moves every remembered position from there on.
    const Str255 extra = Text("Autre");
    item.InsertItem(2, &extra);
    // Inserting at 2 pushes the open entry from 2 to 3 and the first record from 5 to 6; the
    // new-record entry at 1 lies before the insertion and stays.
    EXPECT_EQ(item.GetCommands().openEntry.position, 3);
    EXPECT_EQ(item.GetCommands().firstRecordPosition, 6);
    EXPECT_EQ(item.GetCommands().newEntry.position, 1);
}

TEST_F(ChoiceTest, RecordSetPopUpOverTheUndefinedEntry)
{
    const int16_t first = mSet.Add("Banque");
    CPResourceSetPopUpItem item(mDialog.get(), kPopUp, &mSet, kListUndefined, 0, false, false, false, false);
    EXPECT_EQ(Entries(item), (std::vector<std::string>{"Non défini", "Banque"}));
    EXPECT_EQ(item.GetRememberedSelection(), 1);
    // The undefined entry takes position 1, so choosing position 2 selects the first record.
    EXPECT_EQ(item.GetCommands().firstRecordPosition, 2);
    mUser.Choose(kPopUp, 2);
    EXPECT_EQ(mDialog->WaitItemHit(), kPopUp);
    EXPECT_FALSE(mDialog->IsExitHit(kPopUp));
    EXPECT_EQ(item.GetSelection(), first);
    EXPECT_TRUE(item.IsChanged());

    // A rename elsewhere rebuilds the entries; the selection keeps its position.
    Str255 name = Text("Banque postale");
    mSet.RenameRecord(first, name);
    EXPECT_EQ(Entries(item), (std::vector<std::string>{"Non défini", "Banque postale"}));
    EXPECT_EQ(item.GetSelection(), first);
}

TEST_F(ChoiceTest, RecordSetPopUpLeavesOnlyTheBuiltInEntries)
{
    mSet.Add("Banque");
    {
        CPResourceSetPopUpItem item(mDialog.get(), kPopUp, &mSet, kListUndefined, 0, true, true, true, false);
        // Three commands, the undefined entry and one record make 5.
        EXPECT_EQ(item.CountItems(), 5);
    }
    // The inner scope has destroyed the first item, so this plain item shows what its destructor
    // left in the same control.
    CPDialogPopUpItem after(mDialog.get(), kPopUp, 0, 0);
    EXPECT_EQ(Entries(after), (std::vector<std::string>{"Non défini"}));
}

TEST_F(ChoiceTest, RecordSetPopUpCommands)
{
    mSet.mCanSort = true;
    const int16_t banque = mSet.Add("Banque");
    CPResourceSetPopUpItem item(mDialog.get(), kPopUp, &mSet, 0, 0, true, true, true, true);

    // Open with no record selected: a beep, back on the entry of no record.
    mUser.Choose(kPopUp, 2);
    EXPECT_EQ(mDialog->WaitItemHit(), kPopUp);
    EXPECT_FALSE(mDialog->IsExitHit(kPopUp));
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(item.GetRememberedSelection(), 4);
    EXPECT_FALSE(item.IsChanged());

    // The open entry names the record selected before the hit.
    item.SetSelection(banque);
    // The refusal is queued before the hit because the sort command asks its question while the
    // hit is handled.
    mServices.AnswerNo();
    mUser.Choose(kPopUp, 4);
    EXPECT_EQ(mDialog->WaitItemHit(), kPopUp);
    EXPECT_FALSE(mDialog->IsExitHit(kPopUp));
    Str255 text;
    EXPECT_EQ(item.GetItemText(2, text).ToUtf8(), "Ouvrir Banque...");
    EXPECT_EQ(mSet.mSorts, 0);
    // A refused sort must restore the record selection, although the user's choice had moved the
    // menu to position 4.
    EXPECT_EQ(item.GetSelection(), banque);
    const auto questions = mServices.CallsOf(CPDialogCallKind::kAskConfirm);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "Attention, le tri précédent sera perdu, continuer ?");

    // A new record accepted in the set's edit dialog becomes the selection.
    mSet.mAccept = true;
    mSet.mEditedName = "Carte";
    mUser.Choose(kPopUp, 1);
    EXPECT_EQ(mDialog->WaitItemHit(), kPopUp);
    EXPECT_FALSE(mDialog->IsExitHit(kPopUp));
    Str255 name;
    EXPECT_EQ(mSet.GetName(item.GetSelection(), name).ToUtf8(), "Carte");
}
