/*
 * Checks a pop-up menu filled from a record set: which entry stands for which record, what the
 * sort entry asks, and how the separate choosing dialog reports its result. Fixed entries come
 * before the records, so an entry's position is the record's place plus the number of fixed
 * entries.
 */
#include "ui/dialogs/tests/ChoiceFixture.h"

#include "foundation/CPDesktopShellServices.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

using namespace choicetest;

TEST_F(ChoiceTest, RecordSetComboSelectsRecordsAndItsUndefinedEntry)
{
    const int16_t banque = mSet.Add("Banque");
    CPResourceSetComboItem combo(mDialog.get(), kPopUp, 0, kListUndefined, &mSet, 0, false, false, false,
                                 false);
    Str255 text;
    EXPECT_EQ(combo.GetItemText(combo.GetRememberedSelection(), text).ToUtf8(), "Non défini");
    EXPECT_EQ(combo.GetSelectedRecord(), 0);
    combo.SelectRecord(banque);
    // "Non défini" takes position 1, so the single record is at 2.
    EXPECT_EQ(combo.GetRememberedSelection(), 2);
    EXPECT_EQ(combo.GetSelectedRecord(), banque);
}

TEST_F(ChoiceTest, RecordSetComboSortAsksItsOwnQuestion)
{
    mSet.mCanSort = true;
    const int16_t banque = mSet.Add("Banque");
    CPResourceSetComboItem combo(mDialog.get(), kPopUp, 0, 0, &mSet, banque, true, true, true, true);
    // With these options four entries come before the records, and choosing the fourth sorts the
    // set.
    EXPECT_EQ(combo.GetRememberedSelection(), 5);
    mServices.AnswerYes();
    mUser.Choose(kPopUp, 4);
    EXPECT_EQ(mDialog->WaitItemHit(), kPopUp);
    EXPECT_FALSE(mDialog->IsExitHit(kPopUp));
    EXPECT_EQ(mSet.mSorts, 1);
    // After the sort the combo is back on its record, not on the sort entry that was chosen.
    EXPECT_EQ(combo.GetSelectedRecord(), banque);
    EXPECT_TRUE(combo.IsChanged());
    const auto questions = mServices.CallsOf(CPDialogCallKind::kAskConfirm);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "Vous ne pourrez pas revenir au tri précédent, continuer ?");
}

TEST_F(ChoiceTest, RecordSetComboChoosesInTheRecordDialog)
{
    mSet.Add("Banque");
    mSet.Add("Caisse");
    WindowPosition where{-1, -1};
    CPResourceSetComboItem combo(mDialog.get(), kPopUp, 0, kListUndefined, &mSet, 0, false, false, false,
                                 false, &where);
    int16_t position = 2;
    int16_t modifiers = 0;
    uint8_t key = 'c';
    mUser.In(106).Hit(2);
    // Cancel returns false and leaves position as it was.
    EXPECT_FALSE(combo.ChooseInDialog(position, modifiers, key));
    EXPECT_EQ(position, 2);

    // The typed key reaches the dialog's list first.
    mUser.In(106).Hit(1);
    EXPECT_TRUE(combo.ChooseInDialog(position, modifiers, key));
    // The key c picks Caisse, which follows "Non défini" and Banque.
    EXPECT_EQ(position, 3);
    EXPECT_EQ(combo.GetSelectedRecord(), 0); // the caller selects the position it got
    // The dialog's place on screen is written back to the caller's variable.
    EXPECT_NE(where.h, -1);

    key = 0;
    mUser.In(106).ClickRow(3, 0).Hit(1);
    EXPECT_TRUE(combo.ChooseInDialog(position, modifiers, key));
    EXPECT_EQ(position, 1); // no record: the entry just before the records
}
