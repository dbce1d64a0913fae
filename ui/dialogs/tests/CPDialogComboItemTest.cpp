/*
 * Checks the combo and pop-up items on string-table lists: appended items, reloading, the changed
 * flag and selection by typing. Positions count from 1, and 0 means that nothing is selected.
 * Choices by the user go through the dialog's hits, while typed keys are handed straight to
 * AcceptKey.
 */
#include "ui/dialogs/tests/ChoiceFixture.h"

#include "foundation/CPDesktopShellServices.h"
#include "ui/dialogs/CPDialogComboItem.h"
#include "ui/dialogs/CPDialogPopUpItem.h"
#include "ui/dialogs/CPMonthsComboItem.h"

using namespace choicetest;

namespace {

std::string ItemText(const CPDialogComboItem& item, int16_t position)
{
    Str255 text;
    return item.GetItemText(position, text).ToUtf8();
}

} // namespace

TEST_F(ChoiceTest, ComboReloadsItsWholeListAndAddsSeparators)
{
    CPDialogComboItem combo(mDialog.get(), kPopUp, 0, kListUndefined, 1);
    EXPECT_EQ(combo.GetSelection(), 1);
    EXPECT_EQ(ItemText(combo, 1), "Non défini");
    int16_t position = 0;
    // A null text appends a separator, stored as "(-". The list starts with one item, so the
    // separator takes position 2.
    combo.AppendItem(nullptr, &position);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(ItemText(combo, 2), "(-");
    const Str255 text = Text("Autre");
    combo.AppendItem(&text);
    combo.SetSelection(3);
    // Reloading drops the separator and "Autre", which leaves the selection at 3 in a list of one
    // item.
    combo.ReloadMenuList();
    EXPECT_EQ(combo.CountItems(), 1);
    EXPECT_EQ(combo.GetSelection(), 3); // until the next selection

    CPDialogComboItem none(mDialog.get(), kSecondPopUp, 0, kListMonths, 0);
    EXPECT_TRUE(none.IsNoneSelected());
    // Each state is set twice in a row, as repeating it must change nothing. Leaving the none
    // state selects item 1.
    for (const bool setNone : {false, false, true, true}) {
        none.SetNoneSelected(setNone);
        EXPECT_EQ(none.GetSelection(), setNone ? 0 : 1);
    }
}

TEST_F(ChoiceTest, ComboSelectionByCodeKeepsTheChangedFlag)
{
    CPDialogComboItem combo(mDialog.get(), kPopUp, 0, kListMonths, 2);
    EXPECT_FALSE(combo.IsChanged());
    // The flag is raised by hand first, to show that a selection made by code does not clear it.
    combo.SetChanged(true);
    combo.SetSelection(4);
    EXPECT_TRUE(combo.IsChanged());
    mUser.Choose(kPopUp, 6);
    EXPECT_EQ(mDialog->WaitItemHit(), kPopUp);
    // A choice in the list is reported as a hit but does not end the dialog.
    EXPECT_FALSE(mDialog->IsExitHit(kPopUp));
    EXPECT_EQ(combo.GetSelection(), 6);
}

TEST_F(ChoiceTest, ComboAndPopUpTypeAheadAreApart)
{
    CPDialogPopUpItem popUp(mDialog.get(), kPopUp, kListMonths, 0);
    CPDialogComboItem combo(mDialog.get(), kSecondPopUp, 0, kListMonths, 3);
    uint8_t j = 'j';
    popUp.AcceptKey(0, j);
    EXPECT_EQ(popUp.GetSelection(), 1);
    uint8_t u = 'u';
    combo.AcceptKey(0, u); // "u" alone finds no month
    EXPECT_EQ(combo.GetSelection(), 3);
    // The pop-up still holds its own "j" although the combo took a key in between. "ju" fits both
    // June and July, and the first of them, 6, is selected.
    popUp.AcceptKey(0, u); // "ju" in the pop-up
    EXPECT_EQ(popUp.GetSelection(), 6);
}

TEST_F(ChoiceTest, MonthsComboDigitsSelectTheirMonthQuietly)
{
    CPMonthsComboItem months(mDialog.get(), kPopUp, 0, kListMonths, 1);
    mDialog->SetItemHit(0);
    uint8_t five = '5';
    // The digit selects the month but raises no hit and no changed flag, so the dialog does not
    // see a user's choice.
    EXPECT_FALSE(months.AcceptKey(0, five));
    EXPECT_EQ(ItemText(months, months.GetSelection()), "Mai");
    EXPECT_FALSE(months.IsChanged());
    EXPECT_EQ(mDialog->GetItemHit(), 0);
    uint8_t one = '1';
    // A 1 typed right after the 5 does not jump to month 1: the selection stays on 5.
    months.AcceptKey(0, one);
    EXPECT_EQ(months.GetSelection(), 5);
}
