// The ledger book's assistant: its two pages, what each stores when left with "Suite", and the
// answers of "Quitter".

#include "modules/reports/ledger/VRLLivreDizorodAssistant.h"
#include "foundation/DateFunctions.h"
#include "model/group/tests/MemoryGroupe.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
// Control id of a page's first radio button; the others follow it, so ordering 5 is 160 + 4 = 164.
constexpr int32_t kFirstRadio = 160;

class LivreDizorodAssistant : public ::testing::Test {
protected:
    // Both dates are filled so that the first page opens with its next button enabled; byte8 and
    // byte9 are left to each test.
    LivreDizorodAssistant()
    {
        port::gui::EnsureApplication();
        mParams.start = MakeDate(1, 1, 2025);
        mParams.end = MakeDate(31, 12, 2025);
    }
    // The checked radio buttons of the page shown, from 1.
    static std::vector<int> Checked(int count)
    {
        std::vector<int> checked;
        auto* dialog = port::gui::DialogWindow::Active();
        for (int n = 0; n < count; ++n)
            if (dialog->GetCheck(kFirstRadio + n) == 1)
                checked.push_back(n + 1);
        return checked;
    }

    port::gui::ScriptedUser mUser;
    MemoryGroupe mGroupe;
    LivreDizorodParams mParams;
};

TEST_F(LivreDizorodAssistant, AnEmptyDateKeepsSuiteDisabled)
{
    // Each flag starts at the opposite of what is expected, so a check that never ran would fail
    // the test.
    bool nextWithDates = false, nextWithoutDate = true, backOnFirstPage = true;
    // The single key sent between the two checks is enough to empty a date, and the button must
    // follow before the page is left.
    mUser.In(kAssistant)
        .Check([&] {
            auto* dialog = port::gui::DialogWindow::Active();
            nextWithDates = dialog->IsControlEnabled(CPUserAssistant::kNextId);
            backOnFirstPage = dialog->IsControlEnabled(CPUserAssistant::kBackId);
        })
        .Key(0x08)
        .Check([&] {
            nextWithoutDate = port::gui::DialogWindow::Active()->IsControlEnabled(CPUserAssistant::kNextId);
        })
        .Hit(CPUserAssistant::kQuitId);
    const LivreDizorodParams before = mParams;
    EXPECT_FALSE(RunLivreDizorodAssistant(mGroupe, mParams));
    EXPECT_TRUE(nextWithDates);
    EXPECT_FALSE(nextWithoutDate);
    EXPECT_FALSE(backOnFirstPage);
    EXPECT_EQ(mParams.start, before.start);
}

TEST_F(LivreDizorodAssistant, ValuesOutOfRangeSelectNothingAndStoreTheFirstChoice)
{
    // The buttons stand for 0 and 1 in byte8 and for 1 to 6 in byte9, with 0 read as 1, so neither
    // of these values matches one.
    mParams.byte8 = 2;
    mParams.byte9 = 9;
    // The -1 tells a check that never ran from an empty list, which is the expected result.
    std::vector<int> accounts{-1}, orderings{-1};
    std::string nextText;
    mUser.In(kAssistant)
        .Check([&] { accounts = Checked(2); })
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Check([&] {
            orderings = Checked(6);
            nextText = port::gui::DialogWindow::Active()->GetControlText(CPUserAssistant::kNextId);
        })
        .Key(port::gui::kKeyReturn);
    EXPECT_TRUE(RunLivreDizorodAssistant(mGroupe, mParams));
    EXPECT_TRUE(accounts.empty());
    EXPECT_TRUE(orderings.empty());
    EXPECT_EQ(nextText, "Suite");
    EXPECT_EQ(mParams.byte8, 0);
    EXPECT_EQ(mParams.byte9, 1);
}

TEST_F(LivreDizorodAssistant, ThePagesShowAndStoreTheRecord)
{
    // A byte8 of 1 is the second radio button, since the buttons count from 1 and the stored
    // values from 0; a byte9 of 0 shows as ordering 1.
    mParams.byte8 = 1;
    mParams.byte9 = 0;
    std::vector<int> accounts, firstOrdering, chosen;
    mUser.In(kAssistant)
        .Check([&] { accounts = Checked(2); })
        .Click(kFirstRadio)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Check([&] { firstOrdering = Checked(6); })
        .Click(kFirstRadio + 4)
        .Check([&] { chosen = Checked(6); })
        .Key(port::gui::kKeyReturn);
    EXPECT_TRUE(RunLivreDizorodAssistant(mGroupe, mParams));
    EXPECT_EQ(accounts, std::vector<int>{2});
    EXPECT_EQ(firstOrdering, std::vector<int>{1});
    EXPECT_EQ(chosen, std::vector<int>{5});
    EXPECT_EQ(mParams.byte8, 0);
    EXPECT_EQ(mParams.byte9, 5);
}

TEST_F(LivreDizorodAssistant, QuitterOnTheSecondPageAnswersFalseWithTheFirstPageKept)
{
    // byte9 is not set here, so the 0 expected at the end is what a fresh record holds: button 4,
    // clicked on page 2, must not be stored, while page 1's choice was stored when that page was
    // left.
    mParams.byte8 = 0;
    mUser.In(kAssistant)
        .Click(kFirstRadio + 1)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Click(kFirstRadio + 3)
        .Hit(CPUserAssistant::kQuitId);
    EXPECT_FALSE(RunLivreDizorodAssistant(mGroupe, mParams));
    EXPECT_EQ(mParams.byte8, 1);
    EXPECT_EQ(mParams.byte9, 0);
}

} // namespace
