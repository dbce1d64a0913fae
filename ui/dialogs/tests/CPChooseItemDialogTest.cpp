/*
 * Runs the choice dialogs with a scripted user and checks what they select, enable, return and
 * write back. The steps are queued on mUser before the call that opens the dialog, and a Check
 * step looks at the dialog while it is still open. Rows count from 0, while record ids come from
 * the fixture's set. Several tests run the same dialog object more than once, so they also cover
 * what one run leaves for the next.
 */
#include "ui/dialogs/tests/ChoiceFixture.h"

#include "foundation/CPDialogServices.h"
#include "foundation/MemoryHandles.h"
#include "port/gui/DialogMessage.h"
#include "ui/dialogs/CPChooseItemDialog.h"
#include "ui/dialogs/CPChooseResourceSetDialog.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/dialogs/CPDialogTextListItem.h"

#include <cstring>
#include <vector>

using namespace choicetest;

namespace {

constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr int32_t kListControl = CPChooseItemDialog::kListId;

void FillRows(CPChooseItemDialog& dialog, int16_t rows)
{
    for (int16_t row = 0; row < rows; ++row)
        dialog.GetList()->AddTextRow(Str255::FromBytes(std::string(1, char('A' + row))));
}

std::vector<int16_t> SelectedRows(const CPChooseItemDialog& dialog)
{
    std::vector<int16_t> rows;
    for (int16_t row = 0; row < dialog.GetList()->CountRows(); ++row)
        if (dialog.GetList()->IsRowSelected(row))
            rows.push_back(row);
    return rows;
}

// The record choice of the program's dialog services, installed for one test.
class DesktopServices {
public:
    // mServices is declared before mPrevious, so it is already built when its address is installed
    // here. The destructor puts the former services back before mServices goes away.
    DesktopServices() : mPrevious(SetDialogServices(&mServices)) {}
    ~DesktopServices() { SetDialogServices(mPrevious); }

private:
    CPDesktopDialogServices mServices;
    CPDialogServices* mPrevious;
};

} // namespace

TEST_F(ChoiceTest, ChooseOneKeepsOkDisabledUntilARowIsSelected)
{
    CPChooseItemListDialog dialog(nullptr, nullptr);
    FillRows(dialog, 3);
    const auto okEnabled = [&dialog] { return dialog.GetWindow()->IsControlEnabled(kOk); };
    mUser.In(kChooseItemTemplate)
        .Check([&] { EXPECT_FALSE(okEnabled()); })
        .ClickRow(kListControl, 1)
        .Check([&] { EXPECT_TRUE(okEnabled()); })
        .Hit(kOk);
    // 7 is past the three rows, so the dialog opens with nothing selected and OK disabled.
    int16_t value = 7;
    WindowPosition where{-1, -1};
    EXPECT_TRUE(dialog.ChooseOne(value, where));
    EXPECT_EQ(value, 1);
    // The -1 that asked for a centred dialog has been replaced by the place where it closed.
    EXPECT_NE(where.h, -1);

    value = 0;
    // A double-click both selects the row and confirms, with no hit on OK.
    mUser.DoubleClickRow(kListControl, 2);
    EXPECT_TRUE(dialog.ChooseOne(value, where));
    EXPECT_EQ(value, 2);

    mUser.Key(port::gui::kKeyEscape);
    EXPECT_FALSE(dialog.ChooseOne(value, where));
    // Escape leaves the value of the previous choice, 2, in place.
    EXPECT_EQ(value, 2);
}

TEST_F(ChoiceTest, ChooseRecordOpensOnTheRecordOrItsNoneRow)
{
    const int16_t first = mSet.Add("Banque");
    const int16_t second = mSet.Add("Caisse");
    struct Case {
        bool withNone;
        int16_t id;
        int16_t selectedRow;
        int16_t chosen;
    };
    // With a none row, id 0 is row 0 and the records move down by one, so the second record is on
    // row 2. Without it, the unknown id 999 falls back to row 0, and OK then returns the first
    // record instead of 999.
    for (const Case c : {Case{true, 0, 0, 0}, Case{false, 999, 0, first}, Case{true, second, 2, second}}) {
        const Str255 title = Text("Comptes");
        CPChooseResourceSetDialog dialog(&title, nullptr, mSet, c.withNone, nullptr, false);
        mUser.In(kChooseItemTemplate)
            .Check([&] {
                int16_t row = -1;
                EXPECT_TRUE(dialog.GetList()->GetFirstSelectedRow(row));
                EXPECT_EQ(row, c.selectedRow);
                // The bold row marks the record the dialog opened on.
                EXPECT_EQ(dialog.GetList()->GetBoldRow(), c.selectedRow);
                EXPECT_EQ(dialog.GetTitle().ToUtf8(), "Comptes");
            })
            .Hit(kOk);
        int16_t id = c.id;
        WindowPosition where{-1, -1};
        EXPECT_TRUE(dialog.ChooseOne(id, where));
        EXPECT_EQ(id, c.chosen);
    }

    // The program's dialog services choose on the same dialog.
    const DesktopServices desktop;
    // No none row comes first here, so row 1 is the second record. The steps name the editable
    // template, which the services use for this choice.
    mUser.In(kChooseEditableItemTemplate).ClickRow(kListControl, 1).Hit(kOk);
    int16_t id = 0;
    WindowPosition where{-1, -1};
    EXPECT_TRUE(ChooseEditableResourceSetRecord(Text("Comptes"), mSet, id, false, where));
    EXPECT_EQ(id, second);
}

TEST_F(ChoiceTest, ChooseManyFillsTheSelectionBlock)
{
    CPChooseItemListDialog dialog(nullptr, nullptr);
    FillRows(dialog, 4);
    // A null handle is accepted: ChooseMany makes the block, and the caller disposes of it.
    Handle selection = nullptr;
    WindowPosition where{-1, -1};
    mUser.ClickRow(kListControl, 3).ClickRow(kListControl, 1, port::gui::kMessageControl).Hit(kOk);
    EXPECT_TRUE(dialog.ChooseMany(selection, CPDialogListItem::kExtendedSelection, false, where));
    ASSERT_NE(selection, nullptr);
    // The block is a 16-bit count followed by room for one value per row, chosen or not: 2 + 2 * 4
    // = 10 bytes for four rows.
    ASSERT_EQ(GetHandleSize(selection), 2u + 2u * 4u);
    int16_t values[5] = {};
    std::memcpy(values, LockHandle(selection), sizeof values);
    UnlockHandle(selection);
    // Two rows are chosen, and they are listed in row order, 1 then 3, although 3 was clicked
    // first. The places after the count's two values are not checked.
    EXPECT_EQ(values[0], 2);
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(values[2], 3);

    // A block listing as many values as there are rows selects every row at once.
    const int16_t all[5] = {4, 9, 9, 9, 9};
    // The count of 4 equals the number of rows, and that is enough: the 9s name no row, yet all
    // four rows are selected.
    std::memcpy(LockHandle(selection), all, sizeof all);
    UnlockHandle(selection);
    mUser.Check([&] { EXPECT_EQ(SelectedRows(dialog).size(), 4u); }).Hit(kCancel);
    EXPECT_FALSE(dialog.ChooseMany(selection, CPDialogListItem::kExtendedSelection, true, where));
    int16_t count = 0;
    std::memcpy(&count, LockHandle(selection), sizeof count);
    UnlockHandle(selection);
    // Cancelling leaves the caller's block as it was, count included.
    EXPECT_EQ(count, 4);
    DisposeHandle(selection);
}

TEST_F(ChoiceTest, ChooseMonthsOfAWholeYearOpensEmpty)
{
    CPChooseMonthDialog dialog(nullptr, nullptr);
    bool months[12];
    // Twelve months set open as an empty selection, not as twelve selected rows, so OK waits for a
    // click.
    std::fill(std::begin(months), std::end(months), true);
    WindowPosition where{-1, -1};
    mUser
        .Check([&] {
            EXPECT_TRUE(SelectedRows(dialog).empty());
            EXPECT_FALSE(dialog.GetWindow()->IsControlEnabled(kOk));
        })
        .ClickRow(kListControl, 4)
        .Hit(kOk);
    EXPECT_TRUE(dialog.ChooseMonths(months, CPDialogListItem::kExtendedSelection, false, 0, 0, where));
    // Row 4 stands for months[4]. The eleven other flags, all true before the call, are cleared.
    for (int month = 0; month < 12; ++month)
        EXPECT_EQ(months[month], month == 4) << month;
}

TEST_F(ChoiceTest, ChooseRecordDeletesOnlyConfirmedRecordsNotInUse)
{
    const int16_t a = mSet.Add("A");
    const int16_t b = mSet.Add("B");
    // The set will refuse to delete B, while A can go.
    mSet.mInUse = b;
    CPChooseResourceSetDialog dialog(nullptr, nullptr, mSet, false, nullptr, true);
    const auto deleteEnabled = [&dialog] {
        return dialog.GetWindow()->IsControlEnabled(CPChooseItemDialog::kDeleteId);
    };
    // The yes answers the one confirmation asked, the one for A.
    mServices.AnswerYes();
    mUser.In(kChooseEditableItemTemplate)
        .Check([&] { EXPECT_TRUE(deleteEnabled()); })
        .Hit(CPChooseItemDialog::kDeleteId)
        .Check([&] {
            // Deleting A leaves no row selected, so Delete is disabled until a row is clicked. B
            // has moved up to row 0, which is the row clicked next.
            EXPECT_FALSE(mSet.Exists(a));
            EXPECT_FALSE(deleteEnabled());
        })
        .ClickRow(kListControl, 0)
        .Hit(CPChooseItemDialog::kDeleteId)
        .Hit(kCancel);
    int16_t id = a;
    WindowPosition where{-1, -1};
    // Cancel ends the dialog without a choice but does not bring A back: a deletion takes effect
    // at once.
    EXPECT_FALSE(dialog.ChooseOne(id, where));
    EXPECT_TRUE(mSet.Exists(b));
    const auto questions = mServices.CallsOf(CPDialogCallKind::kAskConfirm);
    // One question for two attempts: B, being in use, is refused by an alert without asking for
    // confirmation.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "Souhaitez-vous effacer la ou les lignes sélectionnées ?");
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Impossible de supprimer B !");
}
