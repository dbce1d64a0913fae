// The "Appliquer à" dialog: which fields the selected lines get, with which values.

#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "modules/editdialogs/AskApplyToFields.h"
#include "modules/editdialogs/tests/ListActionDialogFixture.h"

#include <array>
#include <string>

namespace applytodialogtest {

using namespace editdialogtest;

namespace {

constexpr int32_t kOk = CPDialog::kOkId;
// The ids of the check boxes, in the order mChecked keeps. The tests below tie 3 to the date, 9 to
// the type and 12 to the category.
constexpr std::array<int32_t, 10> kBoxes = {3, 5, 7, 9, 12, 15, 18, 21, 24, 27};

// Gives each test freshly initialised options and an account with one category and one mode, both
// with id 1. Look copies the open dialog's state into the members, so that it can be compared
// after the dialog has closed.
class ApplyToTest : public ListActionDialogTest {
protected:
    ApplyToTest()
    {
        InitApplyOptions(mOptions);
        Str255 name = P("Alimentation");
        Categorie categorie;
        mCompte.GetCategoriesSet().AddRecord(1, name, categorie, nullptr);
        AddMode(1, "Chèque");
    }

    // The options carry the opening values in and the answers out, so a test sets them and queues
    // its script before calling this.
    bool Run() { return AskApplyToFields(mCompte, mOptions); }

    // Every box's state and the lists' texts, as the dialog shows them.
    void Look()
    {
        // Emptied first, so that a second look in the same test would not append to the first.
        mChecked.clear();
        for (int32_t box : kBoxes)
            mChecked.push_back(IsChecked(box));
        mType = ControlText(10);
        mCategorie = ControlText(13);
    }

    ApplyOptions mOptions;
    std::vector<bool> mChecked;
    std::string mType;
    std::string mCategorie;
};

} // namespace

TEST_F(ApplyToTest, NothingSharedOpensEmptyAndAppliesNothing)
{
    // Both start as true, so the expectations below hold only if the step ran and found the
    // controls hidden.
    bool tvaShown = true;
    bool tiersShown = true;
    port::gui::WindowRect ok{};
    int32_t width = 0;
    int32_t height = 0;
    mUser.In(1011)
        .Check([&] {
            Look();
            tvaShown = ActiveWindow().IsControlVisible(33);
            tiersShown = ActiveWindow().IsControlVisible(30);
            ActiveWindow().GetControlRect(kOk, ok);
            ActiveWindow().GetClientSize(width, height);
        })
        .Hit(kOk);
    ASSERT_TRUE(Run());
    EXPECT_EQ(mChecked, std::vector<bool>(kBoxes.size(), false));
    EXPECT_EQ(mType, "");
    EXPECT_EQ(mCategorie, "Non définie");
    EXPECT_FALSE(tvaShown);
    EXPECT_FALSE(tiersShown);
    // One and a half row pitches (29 pixels) up: 192 - 43, 224 - 43.
    EXPECT_EQ(ok.top, 149);
    // One and a half pitches make 43.5, cut to 43: the window loses as much height as the OK
    // button moves up.
    EXPECT_EQ(height, 181);
    const uint8_t flags[] = {mOptions.typeFlag,   mOptions.stateFlag,     mOptions.modeFlag,
                             mOptions.tvaFlag,    mOptions.dateFlag,      mOptions.pointedFlag,
                             mOptions.releveFlag, mOptions.categorieFlag, mOptions.affectationFlag,
                             mOptions.monthFlag,  mOptions.targetFlag};
    for (uint8_t flag : flags)
        EXPECT_EQ(flag, 0);
    // Neither value can be taken for a real type or state: type 0 is "Dépense" and type 1 is
    // "Recette" in the tests below.
    EXPECT_EQ(mOptions.type, 255);
    EXPECT_EQ(mOptions.state, -1);
    // The plus yields a temporary value, so that EXPECT_EQ binds its reference to that and not to
    // the record's field.
    EXPECT_EQ(+mOptions.month, 0);
}

TEST_F(ApplyToTest, SharedValuesShowWithTheirBoxesOffAndComeBackUnflagged)
{
    // On the way in a flag says that the selected lines share the value; on the way out it says
    // that the value is to be applied. So typeFlag enters as 1 and returns as 0, its box being
    // off, while the type stays 1.
    mOptions.typeFlag = 1;
    mOptions.type = 1;
    mOptions.stateFlag = 1;
    mOptions.state = 2;
    mOptions.modeFlag = 1;
    mOptions.modeId = 1;
    mOptions.dateFlag = 1;
    mOptions.date = StoredDate(MakeDate(4, 3, 2026));
    mOptions.pointedFlag = 1;
    mOptions.pointedDate = StoredDate(MakeDate(6, 3, 2026));
    mOptions.releveFlag = 1;
    SetPString(mOptions.releve, "12");
    mOptions.categorieFlag = 1;
    mOptions.categorieId = 0; // names no record: the record whose id is 1 shows
    mOptions.monthFlag = 1;
    mOptions.month = 5;
    mOptions.tiersFlag = 1;
    mOptions.tiersId = 8;
    mUser.In(1011).Check([&] { Look(); }).Hit(kOk);
    ASSERT_TRUE(Run());
    EXPECT_EQ(mChecked, std::vector<bool>(kBoxes.size(), false));
    EXPECT_EQ(mType, "Recette");
    EXPECT_EQ(mCategorie, "Alimentation");
    EXPECT_EQ(mOptions.typeFlag, 0);
    EXPECT_EQ(mOptions.type, 1);
    EXPECT_EQ(mOptions.state, 2);
    EXPECT_EQ(+mOptions.modeId, 1);
    EXPECT_EQ(mOptions.date.Stored(), MakeDate(4, 3, 2026));
    EXPECT_EQ(mOptions.pointedDate.Stored(), MakeDate(6, 3, 2026));
    EXPECT_EQ(Str255(mOptions.releve).ToUtf8(), "12");
    // The id of the category shown comes back, not the 0 that went in, even though its box stayed
    // off.
    EXPECT_EQ(+mOptions.categorieId, 1);
    EXPECT_EQ(+mOptions.month, 5);
    // Unlike typeFlag, this flag and its id come back just as they were given.
    EXPECT_EQ(mOptions.tiersFlag, 1);
    EXPECT_EQ(+mOptions.tiersId, 8);
}

TEST_F(ApplyToTest, TickingABoxFillsItsEmptyListOnTheNextPass)
{
    // No value is shared, so both lists open without a choice. Ticking 9 and 12 gives each its
    // first entry, type 0 and category 1, and the look placed after the hits already sees them.
    mUser.In(1011).Hit(9).Hit(12).Check([&] { Look(); }).Hit(kOk);
    ASSERT_TRUE(Run());
    EXPECT_EQ(mType, "Dépense");
    EXPECT_EQ(mCategorie, "Alimentation");
    EXPECT_EQ(mOptions.typeFlag, 1);
    EXPECT_EQ(mOptions.type, 0);
    EXPECT_EQ(mOptions.categorieFlag, 1);
    EXPECT_EQ(+mOptions.categorieId, 1);
}

TEST_F(ApplyToTest, ANoneEntryChosenIsAppliedAsNone)
{
    mOptions.categorieFlag = 1;
    mOptions.categorieId = 1;
    // The key goes to the control with the focus, hence the focus on the category list first. One
    // step up from "Alimentation" reaches the entry for none. No box is hit: the change of choice
    // alone sets the flag, and id 0 with the flag set means that none is applied.
    mUser.In(1011).Check([] { ActiveWindow().SetFocusControl(13); }).Key(port::gui::kKeyUp).Hit(kOk);
    ASSERT_TRUE(Run());
    EXPECT_EQ(mOptions.categorieFlag, 1);
    EXPECT_EQ(+mOptions.categorieId, 0);
}

TEST_F(ApplyToTest, ATypedDateTicksItsBoxAndAnEmptiedOneIsAskedFor)
{
    std::string date;
    bool ticked = false;
    // The typed date lands in field 4, which has the focus at opening, and ticks box 3. Emptying
    // the field leaves the box on, so the first OK raises the alert and keeps the dialog open with
    // today's date filled in; the second OK accepts it.
    mUser.In(1011)
        .Type("05/03/26")
        .Check([&] { ticked = IsChecked(3); })
        .Check([] { SetControl(4, ""); })
        .Hit(kOk)
        .Check([&] { date = ControlText(4); })
        .Hit(kOk);
    const int32_t today = GetCurrentDateTime();
    ASSERT_TRUE(Run());
    EXPECT_TRUE(ticked);
    EXPECT_EQ(Said(CPDialogCallKind::kAlert), std::vector<std::string>{"La date doit être saisie."});
    EXPECT_EQ(mOptions.dateFlag, 1);
    // Compared by day, because the two values may differ in their time of day.
    EXPECT_TRUE(SameDay(mOptions.date.Stored(), today));
    EXPECT_FALSE(date.empty());
}

TEST_F(ApplyToTest, AShortcutKeyDoesNotTickAndTheStatementIsCut)
{
    // The letter is typed into the date field as the date was in the previous test, but a shortcut
    // leaves the box off, so dateFlag stays 0.
    mUser.In(1011)
        .Type("j")
        .Check([] {
            ActiveWindow().SetFocusControl(8);
            // Seven characters go in and the first five come back.
            SetControl(8, "1234567");
        })
        .Hit(kOk);
    ASSERT_TRUE(Run());
    EXPECT_EQ(mOptions.dateFlag, 0);
    EXPECT_EQ(Str255(mOptions.releve).ToUtf8(), "12345");
}

}  // namespace applytodialogtest
