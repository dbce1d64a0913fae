/*
 * Exercises a pop-up item laid over a combo box control of the fixture's dialog: its entries, its
 * selection and its answers to keys and mouse. Entries are counted from 1, and a selection of 0
 * means that none is chosen. An item starts with the entries of a numbered list, and tests that
 * need their own texts begin with an empty one and append them. A change made by the user shows in
 * the selection, in the changed flag and in the dialog's item hit, so the tests read these
 * together.
 */
#include "ui/dialogs/tests/ChoiceFixture.h"

#include "foundation/CPDesktopShellServices.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogMessage.h"
#include "ui/dialogs/CPDialogPopUpItem.h"

#include <string>

using namespace choicetest;

namespace {

constexpr int16_t kEmptyList = 51;

std::string SelectedText(const CPDialogPopUpItem& item)
{
    Str255 text;
    return item.GetSelectedText(text).ToUtf8();
}

} // namespace

TEST_F(ChoiceTest, PopUpKeepsItsBuiltInEntriesAndOnlyThose)
{
    {
        CPDialogPopUpItem months(mDialog.get(), kPopUp, kListMonths, 3);
        EXPECT_EQ(months.GetBuiltInCount(), 12);
        EXPECT_EQ(months.GetSelection(), 3);
        EXPECT_EQ(SelectedText(months), "Mars");
        // 77 is no position the item could give, so reading 13 afterwards proves that the append
        // wrote it.
        int16_t position = 77;
        const Str255 extra = Text("Autre");
        months.AppendItem(&extra, &position);
        EXPECT_EQ(position, 13);
        months.AppendItem(nullptr, &position);
        EXPECT_EQ(position, 13); // no text: nothing happens
        months.SetItemText(3, &extra);
        EXPECT_EQ(SelectedText(months), "Autre");
        EXPECT_EQ(months.GetSelection(), 3);
        EXPECT_EQ(months.CountItems(), 13);
    }
    // The item is gone here. It held 13 entries, the control now has 12: its end takes back the
    // appended entry and leaves the built-in ones.
    port::gui::DialogComboBox control(mDialog->GetWindow(), kPopUp);
    EXPECT_EQ(control.Count(), 12);

    CPDialogPopUpItem empty(mDialog.get(), kSecondPopUp, kEmptyList, 0);
    EXPECT_EQ(empty.CountItems(), 0);
    const Str255 entry = Text("A");
    empty.AppendItem(&entry);
    empty.RemoveAddedItems();
    EXPECT_EQ(empty.CountItems(), 0);
    EXPECT_EQ(empty.GetSelection(), 0);
}

TEST_F(ChoiceTest, PopUpSelectionOutsideItsEntriesIsNone)
{
    CPDialogPopUpItem months(mDialog.get(), kPopUp, kListMonths, -2);
    EXPECT_EQ(months.GetSelection(), 0);
    // The flag is raised by hand because the selection is already 0: setting 13, one past the last
    // month, must clear the flag even though the selection stays the same.
    months.SetChanged(true);
    months.SetSelection(13);
    EXPECT_EQ(months.GetSelection(), 0);
    EXPECT_EQ(SelectedText(months), "");
    EXPECT_FALSE(months.IsChanged());
}

TEST_F(ChoiceTest, PopUpNavigationKeys)
{
    struct Case {
        int16_t from;
        uint8_t key;
        int16_t selected; // 0: no change and no hit
    };
    // With eight entries a page reaches past either end, so Page Down from 3 stops at 8 and Page
    // Up from 8 stops at 1. Down at the last entry and Up at the first do nothing.
    const Case cases[] = {
        {3, port::gui::kKeyPageDown, 8},
        {8, port::gui::kKeyPageUp, 1},
        {5, port::gui::kKeyHome, 1},
        {2, port::gui::kKeyEnd, 8},
        {8, port::gui::kKeyDown, 0},
        {1, port::gui::kKeyUp, 0},
        {4, '(', 5},
        {4, '%', 3},
        {6, 8 /* Backspace */, 1},
    };
    CPDialogPopUpItem item(mDialog.get(), kPopUp, kEmptyList, 0);
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
        const Str255 text = Text(name);
        item.AppendItem(&text);
    }
    for (const Case& c : cases) {
        // Setting the selection also clears the changed flag left by the case before; the item hit
        // has to be reset apart.
        item.SetSelection(c.from);
        mDialog->SetItemHit(0);
        uint8_t key = c.key;
        // The result is false even when the key moves the selection, so the effect has to be read
        // from the selection, the hit and the flag.
        EXPECT_FALSE(item.AcceptKey(0, key));
        EXPECT_EQ(item.GetSelection(), c.selected ? c.selected : c.from) << int(c.key) << " from " << c.from;
        EXPECT_EQ(mDialog->GetItemHit(), c.selected ? kPopUp : 0) << int(c.key) << " from " << c.from;
        EXPECT_EQ(item.IsChanged(), c.selected != 0);
    }
}

TEST_F(ChoiceTest, PopUpTypeAheadStartsAtTheFirstChoice)
{
    CPDialogPopUpItem item(mDialog.get(), kPopUp, kEmptyList, 0);
    for (const char* name : {"Aa", "Ab", "Ac", "Ba"}) {
        const Str255 text = Text(name);
        item.AppendItem(&text);
    }
    const auto type = [&item](uint8_t key) {
        item.AcceptKey(0, key);
        return item.GetSelection();
    };
    EXPECT_EQ(type('a'), 1);
    EXPECT_EQ(type('B'), 2); // "ab" within a second, either case
    Pause();
    EXPECT_EQ(type('b'), 4); // "b" alone after a pause
    Pause();
    // No entry starts with "z", so the selection stays where "b" had put it.
    EXPECT_EQ(type('z'), 4);
}

TEST_F(ChoiceTest, PopUpChoiceWithTheMouseIsAHitThatNeverEndsTheDialog)
{
    CPDialogPopUpItem months(mDialog.get(), kPopUp, kListMonths, 1);
    mUser.Choose(kPopUp, 5);
    EXPECT_EQ(mDialog->WaitItemHit(), kPopUp);
    EXPECT_TRUE(months.IsChanged());
    // The choice is reported as a hit, yet that hit must not close the dialog.
    EXPECT_FALSE(mDialog->IsExitHit(kPopUp));
    EXPECT_EQ(months.GetSelection(), 5);

    Window().SetFocusControl(kPopUp);
    mUser.Type("d");
    EXPECT_EQ(mDialog->WaitItemHit(), kPopUp);
    EXPECT_EQ(SelectedText(months), "Décembre");
}
