// The dialogs of the register's settle, tick, deposit and group actions, driven by the scripted
// user on the memory account.

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/RunGrouperDialog.h"
#include "modules/editdialogs/RunPointerDialog.h"
#include "modules/editdialogs/RunReglerDialog.h"
#include "modules/editdialogs/RunRemiserDialog.h"
#include "modules/editdialogs/tests/ListActionDialogFixture.h"

#include <string>

namespace listactiondialogstest {

using namespace editdialogtest;

namespace {

constexpr int32_t kOk = CPDialog::kOkId;

// Counts the cheque-book choices the account asks for, and answers with one book.
class CountingChooser : public VRLEditDialogServices {
public:
    // Installs itself for its own lifetime and keeps the services it replaced. Choosers must
    // therefore be destroyed in the reverse order of their creation, or an outdated pointer is put
    // back.
    CountingChooser() : mPrevious(SetEditDialogServices(this)) {}
    ~CountingChooser() override { SetEditDialogServices(mPrevious); }
    // A copy would restore the previous services a second time when destroyed, so copying is ruled
    // out.
    CountingChooser(const CountingChooser&) = delete;
    CountingChooser& operator=(const CountingChooser&) = delete;

    // An answer of 0 stands for no book chosen: the id is still written, but the result is false.
    bool ChooseChequier(VRLCompte&, int16_t& chequierId) override
    {
        ++choices;
        chequierId = answer;
        return answer != 0;
    }

    int choices = 0;
    int16_t answer = 0;

private:
    VRLEditDialogServices* mPrevious;
};

class SettleTest : public ListActionDialogTest {
protected:
    SettleTest()
    {
        // Needed for the grouping space in texts such as "-1 234,50".
        mGroupe.SetUseThousandsSeparator(true);
        // A remembered date fixes the proposed settlement date at 1 March 2026, so the estimates
        // below do not depend on the day the tests run.
        mParams.rememberDate = 1;
        mParams.rememberedDate = MakeDate(1, 3, 2026);
    }

    // Plays the steps queued on mUser. The mParams and mValues members persist between calls, so a
    // second Run in one test starts from what the first one left.
    bool Run() { return RunReglerDialog(mCompte, mParams, mValues); }

    // Mode 1 "Chèque" pays from book 3, whose next cheque is its sixth (1000005).
    void ChequeModeWithBook(int16_t count)
    {
        Mode cheque;
        cheque.chequierId = AddChequier(3, "", 1000000, count);
        Chequier book;
        mCompte.GetChequiersSet().ReadRecord(3, &book, sizeof book);
        // Offsets count from 1: first number 1000000 with offset 6 gives 1000000 + 6 - 1 =
        // 1000005. With a count of 10 the sixth cheque exists; with a count of 5 the book is used
        // up.
        book.nextOffset = 6;
        // The record read above is a local copy, so the new offset counts only once it is written
        // back.
        mCompte.GetChequiersSet().WriteRecord(3, book);
        AddMode(1, "Chèque", cheque);
    }

    VRLCompteListPrefs mParams;
    VRLReglementValues mValues;
};

} // namespace

TEST_F(SettleTest, OneOperationSettlesOnTheSideOfItsAmount)
{
    mValues.count = 1;
    mValues.amount = -1234.5;
    // No mode 9 is added to the account, so the dialog falls back to no mode and hands back 0.
    mValues.mode = 9; // gone: "Non défini"
    std::string title;
    std::string number;
    bool acompteEnabled = false;
    mUser.In(1005)
        .Check([&] {
            title = Caption();
            number = ControlText(10);
            acompteEnabled = ActiveWindow().IsControlEnabled(12);
            SetControl(13, "-50");
        })
        .Hit(12)
        .Hit(kOk);
    ASSERT_TRUE(Run());
    EXPECT_EQ(title, "Règlement (-1 234,50)");
    EXPECT_EQ(number, "");
    EXPECT_TRUE(acompteEnabled);
    // The typed -50 keeps its sign, matching the negative amount of the operation, and the ticked
    // box 12 makes it a partial settlement of the 1234.50.
    EXPECT_DOUBLE_EQ(mValues.settled, -50.0);
    EXPECT_TRUE(mValues.partial);
    EXPECT_EQ(mValues.mode, 0);
    EXPECT_EQ(mValues.chequier, 0);
    // Without a mode there is no book to update, and no question is put to the user.
    EXPECT_TRUE(Said(CPDialogCallKind::kAskYesNo).empty());
    EXPECT_EQ(mParams.rememberDate, 1);
    EXPECT_EQ(+mParams.rememberedDate, MakeDate(1, 3, 2026));
}

TEST_F(SettleTest, RememberTurnedOffProposesToday)
{
    mValues.count = 1;
    std::string date;
    // Control 5 starts out on because rememberDate is 1; hitting it turns remembering off and
    // replaces the date in field 4 at once, which is why the field is read before OK.
    mUser.In(1005).Hit(5).Check([&] { date = ControlText(4); }).Hit(kOk);
    const int32_t today = GetCurrentDateTime();
    ASSERT_TRUE(Run());
    Str255 shown;
    DateToPString(today, shown.GetPtr());
    EXPECT_EQ(date, shown.ToUtf8());
    EXPECT_EQ(mParams.rememberDate, 0);
    // Compared by day, since the current time read before the dialog ran may differ by seconds
    // from the one the dialog used.
    EXPECT_TRUE(SameDay(mParams.rememberedDate, today));
}

TEST_F(SettleTest, SeveralOperationsShowTheirTotalAndSettleInFull)
{
    mValues.count = 2;
    mValues.amount = 75.25;
    // Each flag starts at the opposite of its expected value, so the expectations fail if the
    // Check is not played.
    bool amountShown = true;
    bool totalShown = false;
    bool acompteEnabled = true;
    std::string total;
    mUser.In(1005)
        .Check([&] {
            amountShown = ActiveWindow().IsControlVisible(13);
            totalShown = ActiveWindow().IsControlVisible(14);
            acompteEnabled = ActiveWindow().IsControlEnabled(12);
            total = ControlText(14);
        })
        .Hit(kOk);
    ASSERT_TRUE(Run());
    EXPECT_FALSE(amountShown);
    EXPECT_TRUE(totalShown);
    EXPECT_FALSE(acompteEnabled);
    EXPECT_EQ(total, "75,25");
    // The total cannot be edited here, so the whole 75.25 is settled and the partial box stays
    // disabled.
    EXPECT_DOUBLE_EQ(mValues.settled, 75.25);
    EXPECT_FALSE(mValues.partial);
}

TEST_F(SettleTest, TheModesBookProposesAndAdvancesItsNumber)
{
    ChequeModeWithBook(10);
    mValues.count = 1;
    mValues.amount = -10.0;
    mValues.mode = 1;
    std::string number;
    mUser.In(1005).Check([&] { number = ControlText(10); }).Hit(kOk);
    ASSERT_TRUE(Run());
    EXPECT_EQ(number, "1000005");
    EXPECT_EQ(PString(mValues.number), "1000005");
    EXPECT_EQ(mValues.chequier, 3);
    Chequier book;
    // Read again from the account, because the advance from 6 to 7 must be stored in the book's
    // record and not just shown: the next settlement would otherwise propose 1000005 again.
    mCompte.GetChequiersSet().ReadRecord(3, &book, sizeof book);
    EXPECT_EQ(+book.nextOffset, 7);
}

TEST_F(SettleTest, AUsedUpBookAsksToUpdateIt)
{
    ChequeModeWithBook(5);
    mValues.count = 1;
    mValues.mode = 1;
    std::string number;
    // The answer is queued before Run because the question comes up while the dialog is running.
    // Answering no leaves the question marks in place of a number.
    mServices.AnswerNo();
    mUser.In(1005).Check([&] { number = ControlText(10); }).Hit(kOk);
    ASSERT_TRUE(Run());
    EXPECT_EQ(number, "???????");
    EXPECT_EQ(Said(CPDialogCallKind::kAskYesNo),
              std::vector<std::string>{"Souhaitez-vous mettre à jour le chéquier ?"});
}

TEST_F(SettleTest, EstimateFollowsTheModesDebitRuleAndTheLastStatement)
{
    Mode relatif;
    relatif.debit.enabled = 1;
    relatif.debit.kind = 1;
    // The estimate is the settlement date plus this many days: 1 March + 5 = 6 March 2026.
    relatif.debit.date1 = 5;
    AddMode(1, "Carte", relatif);
    mValues.count = 1;
    mValues.amount = -10.0;
    mValues.mode = 1;
    std::string estimate;
    mUser.In(1005).Check([&] { estimate = ControlText(16); }).Hit(kOk);
    ASSERT_TRUE(Run());
    EXPECT_EQ(estimate, "06/03/26");
    EXPECT_EQ(mValues.estimatedDate, MakeDate(6, 3, 2026));

    const int32_t statement = MakeDate(10, 3, 2026);
    // A ticked operation dated 10 March sets the last statement's date, which is now later than
    // the 6 March estimate.
    Seed("Relevé", -5.0, statement, kStatePointe);
    mServices.AnswerYes();
    mUser.In(1005).Hit(kOk);
    ASSERT_TRUE(Run());
    // Said gathers the calls of both runs, so a single question also shows that the first run,
    // without a statement, asked nothing.
    EXPECT_EQ(Said(CPDialogCallKind::kAskYesNo),
              std::vector<std::string>{
                  "La date de pointage estimée est antérieure à la date du dernier relevé, l'ajuster ?"});
    // Accepting moves the estimate to the day after the statement: 10 March plus 86400 seconds is
    // 11 March.
    EXPECT_EQ(mValues.estimatedDate, statement + 86400);
}

TEST_F(SettleTest, TypingADateNeverAsksAgainForTheBook)
{
    CountingChooser chooser;
    chooser.answer = AddChequier(2, "", 500, 10);
    Mode atEntry;
    // This mode names no book of its own; the book is asked for at entry, through the installed
    // chooser.
    atEntry.chequierAtEntry = 1;
    AddMode(1, "Chèque", atEntry);
    mValues.count = 1;
    mValues.mode = 1;
    std::string number;
    mUser.In(1005)
        .Check([] {
            // The field is focused and emptied first so that the typed characters make up the
            // whole date. Tab then leaves the field, which is the moment a second choice of book
            // could slip in.
            ActiveWindow().SetFocusControl(4);
            SetControl(4, "");
        })
        .Type("02/03/26")
        .Key(port::gui::kKeyTab)
        .Check([&] { number = ControlText(10); })
        .Hit(kOk);
    ASSERT_TRUE(Run());
    EXPECT_EQ(chooser.choices, 1);
    // Numbers are padded to seven digits: the book's first cheque, 500, shows as 0000500.
    EXPECT_EQ(number, "0000500");
    EXPECT_EQ(mValues.chequier, 2);
    EXPECT_EQ(+mParams.rememberedDate, MakeDate(2, 3, 2026));
}

TEST_F(ListActionDialogTest, TickingTakesTheSideOfTheTickedSum)
{
    mGroupe.SetUseThousandsSeparator(true);
    struct Case {
        double amount;
        const char* typed;
        const char* title;
        bool debitShown;
        double entered;
    };
    // A zero sum counts as the credit side. In all three cases the value handed back is the typed
    // one with its sign reversed: "12" gives -12 and "-12" gives 12.
    const Case cases[] = {
        {-1234.5, "12", "Pointage (-1 234,50)", true, -12.0},
        {0.0, "5", "Pointage (0,00)", false, -5.0},
        {30.0, "-12", "Pointage (30,00)", false, 12.0},
    };
    for (const Case& c : cases) {
        // Fresh params on each pass keep a date or choice stored by one case from reaching the
        // next.
        VRLCompteListPrefs params;
        VRLPointageValues values{MakeDate(4, 3, 2026), c.amount, 1, 0.0};
        std::string title;
        bool debit = false;
        bool credit = false;
        mUser.In(1014)
            .Check([&] {
                title = Caption();
                debit = ActiveWindow().IsControlVisible(7);
                credit = ActiveWindow().IsControlVisible(8);
                SetControl(9, c.typed);
            })
            .Hit(kOk);
        ASSERT_TRUE(RunPointerDialog(params, values));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(debit, c.debitShown);
        EXPECT_EQ(credit, !c.debitShown);
        EXPECT_DOUBLE_EQ(values.entered, c.entered);
    }
}

TEST_F(ListActionDialogTest, TickingStoresItsChoicesInTheRegistersRecord)
{
    VRLCompteListPrefs params;
    VRLPointageValues values{MakeDate(4, 3, 2026), -10.0, 2, 0.0};
    std::string date;
    mUser.In(1014)
        .Check([&] {
            date = ControlText(4);
            SetControl(6, "12345678");
        })
        .Hit(11)
        .Hit(12)
        .Hit(kOk);
    ASSERT_TRUE(RunPointerDialog(params, values));
    EXPECT_EQ(date, "04/03/26");
    // The statement reference is cut to five characters: "12345678" is stored as "12345".
    EXPECT_EQ(PString(params.releve), "12345");
    EXPECT_EQ(params.hideAfterTick, 1);
    EXPECT_EQ(params.rememberDate, 1);
    EXPECT_EQ(+params.rememberedDate, MakeDate(4, 3, 2026));

    // Remembered: the next ticking proposes that date, whatever the operations' date.
    values.date = MakeDate(9, 9, 2026);
    mUser.In(1014).Check([&] { date = ControlText(4); }).Hit(kOk);
    ASSERT_TRUE(RunPointerDialog(params, values));
    EXPECT_EQ(date, "04/03/26");
}

TEST_F(ListActionDialogTest, DepositNeedsAMergeOrADocument)
{
    mGroupe.SetUseThousandsSeparator(true);
    VRLRemiseValues values;
    values.total = -12345.5;
    // With neither merging nor printing asked for there is nothing to do, so OK starts disabled;
    // hitting control 7 turns merging on and enables it.
    values.settings.group = 0;
    values.settings.print = 0;
    SetPString(values.label, "Remise du 04/03/26");
    values.date = MakeDate(4, 3, 2026);
    values.mode = 4;
    AddMode(1, "Chèque");
    bool okAtStart = true;
    std::string total;
    std::string title;
    mUser.In(1030)
        .Check([&] {
            okAtStart = ActiveWindow().IsControlEnabled(kOk);
            total = ControlText(6);
            title = Caption();
            SetControl(4, "123456789");
            SetControl(9, std::string(120, 'l'));
            // A day that does not exist: OK must alert and leave the dialog open, while an empty
            // field is accepted and gives date 0.
            SetControl(11, "31/02/24");
        })
        .Key(port::gui::kKeyReturn)
        .Hit(7)
        .Hit(kOk)
        .Check([] { SetControl(11, ""); })
        .Hit(kOk);
    ASSERT_TRUE(RunRemiserDialog(mCompte, values));
    EXPECT_FALSE(okAtStart);
    EXPECT_EQ(total, "-12 345,50");
    EXPECT_EQ(title, "Remise du 04/03/26");
    // One alert in all: the Return key pressed while OK was disabled did not even reach the date
    // check.
    EXPECT_EQ(Said(CPDialogCallKind::kAlert), std::vector<std::string>{"La date est incorrecte."});
    // Over-long entries are cut, the number to 7 characters and the label to 99.
    EXPECT_EQ(PString(values.settings.number), "1234567");
    EXPECT_EQ(PString(values.label), std::string(99, 'l'));
    EXPECT_EQ(values.date, 0);
    // Only mode 1 exists in the account, so the 4 passed in comes back as 0.
    EXPECT_EQ(values.mode, 0);
    EXPECT_EQ(values.settings.group, 1);
}

TEST_F(ListActionDialogTest, DepositOptionSixteenFollowsFifteen)
{
    VRLRemiseValues values;
    values.settings.copyNumber = 1;
    values.settings.copyPiece = 1;
    bool enabledBefore = false;
    bool enabledAfter = true;
    mUser.In(1030)
        .Check([&] { enabledBefore = ActiveWindow().IsControlEnabled(16); })
        .Hit(15)
        .Check([&] { enabledAfter = ActiveWindow().IsControlEnabled(16); })
        .Hit(kOk);
    ASSERT_TRUE(RunRemiserDialog(mCompte, values));
    EXPECT_TRUE(enabledBefore);
    EXPECT_FALSE(enabledAfter);
    EXPECT_EQ(values.settings.copyNumber, 0);
    // Switching off option 15 disables 16 but does not clear its setting: copyPiece comes back as
    // 1.
    EXPECT_EQ(values.settings.copyPiece, 1);
}

TEST_F(ListActionDialogTest, GroupingGivesBackTheDayLabelAndExistingMode)
{
    AddMode(2, "Virement");
    VRLGroupingValues values;
    SetPString(values.label, P("Groupement d'opérations").View());
    // 5000 seconds past midnight: the dialog works in whole days, so even an untouched date loses
    // its time on OK.
    values.date = MakeDate(4, 3, 2026) + 5000;
    values.mode = 2;
    std::string title;
    mUser.In(1026).Check([&] { title = Caption(); }).Hit(kOk);
    ASSERT_TRUE(RunGrouperDialog(mCompte, values));
    EXPECT_EQ(title, "Groupement d'opérations");
    EXPECT_EQ(values.date, MakeDate(4, 3, 2026));
    EXPECT_EQ(values.mode, 2);

    values.mode = 7; // gone
    // The first OK is refused with an alert and the dialog stays open, so the script goes on in
    // the same run; the emptied field is then accepted as date 0.
    mUser.In(1026)
        .Check([] { SetControl(6, "32/01/24"); })
        .Hit(kOk)
        .Check([] { SetControl(6, ""); })
        .Hit(kOk);
    ASSERT_TRUE(RunGrouperDialog(mCompte, values));
    EXPECT_EQ(Said(CPDialogCallKind::kAlert), std::vector<std::string>{"La date est incorrecte."});
    EXPECT_EQ(values.mode, 0);
    EXPECT_EQ(values.date, 0);
}

}  // namespace listactiondialogstest
