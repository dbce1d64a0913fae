/*
 * Drives the calculator dialog with a scripted user and checks what it shows, copies and writes
 * back to the record. Steps are queued on mUser first and run once the dialog is opened, so
 * expectations about controls sit inside Check steps, while those about the record and the
 * collected texts follow the call. The fixture swaps in a memory clipboard and an initialized loan
 * record. The last two tests go beside this path: one through the installed services, the other
 * straight to the schedule's table.
 */
#include "foundation/CPClipboard.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/EditPlacementEmpruntDialog.h"
#include "modules/editdialogs/PlacementEmpruntCalculations.h"
#include "modules/editdialogs/VRLAmortissementTable.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"

namespace placementempruntdialogtest {

using namespace editdialogtest;

namespace {

constexpr int32_t kTemplate = 1033;
constexpr int32_t kOk = 1;
// Present only when the dialog's second argument is true; otherwise Esc or the close box is the
// way out.
constexpr int32_t kCancel = 2;
constexpr int32_t kKind = 3;
constexpr int32_t kCalculer = 41;
// A toggle: it reads "Amortissement" over the fields and "Données" over the schedule.
constexpr int32_t kSchedule = 42;
constexpr int32_t kCopier = 43;
constexpr uint16_t kEscape = 0x1B;

class PlacementEmpruntDialogTest : public OperationDialogTest {
protected:
    PlacementEmpruntDialogTest()
    {
        mGroupe.SetUseThousandsSeparator(true);
        InitPlacementEmprunt(mRecord);
        // The clipboard is shared by the whole program, so the previous one is kept and put back
        // in the destructor, before mClipboard itself is destroyed.
        mPreviousClipboard = SetClipboard(&mClipboard);
    }
    ~PlacementEmpruntDialogTest() override { SetClipboard(mPreviousClipboard); }

    static bool Shown(int32_t id) { return ActiveWindow().IsControlVisible(id); }
    static bool Usable(int32_t id) { return ActiveWindow().IsControlEnabled(id); }
    static bool Checked(int32_t id) { return ActiveWindow().GetCheck(id) == 1; }
    // A field's text as if typed, for the next pass to read.
    port::gui::ScriptedUser& Set(int32_t id, const char* utf8)
    {
        // The step runs later and keeps the pointer, not the characters: pass a literal or another
        // string that outlives the dialog. The hit that follows gives the dialog a pass in which
        // to notice the new text.
        return mUser.Check([id, utf8] { ActiveWindow().SetControlText(id, std::string(P(utf8).View())); })
            .Hit(id);
    }
    std::string ClipboardText()
    {
        std::string text;
        mClipboard.GetText(text);
        return text;
    }

    PlacementEmprunt mRecord;
    CPMemoryClipboard mClipboard;
    CPClipboard* mPreviousClipboard = nullptr;
};

} // namespace

TEST_F(PlacementEmpruntDialogTest, WithoutRecordTheSavingsQuestionsFollowTheFields)
{
    std::vector<std::string> seen;
    // id is copied because this outer call has returned by the time the step runs; seen is held by
    // reference and must outlive the dialog.
    auto see = [&](int32_t id) { return [&seen, id] { seen.push_back(ControlText(id)); }; };
    mUser.In(kTemplate).Check([] {
        EXPECT_EQ(ControlText(kKind), "Placement simple");
        EXPECT_TRUE(Shown(11));
        EXPECT_FALSE(Shown(23));
        EXPECT_FALSE(Shown(kSchedule));
        EXPECT_EQ(ControlText(11), "100 000,00");
        EXPECT_EQ(ControlText(13), "5");
        EXPECT_EQ(ControlText(17), "1");
        EXPECT_EQ(ControlText(10), "Montant");
        EXPECT_EQ(ActiveWindow().GetFocusControl(), 11);
    });
    Set(17, "12").Hit(kCalculer).Check(see(20));
    // With a result on show, changing the question answers again at once, without "Calculer", and
    // renames the amount's caption.
    mUser.Hit(7).Check(see(20)).Check(see(10));
    // A zero rate makes the inputs unusable and empties the result line.
    Set(13, "0").Check(see(20));
    // Valid again: nothing until "Calculer".
    Set(13, "1").Hit(15).Hit(19).Check(see(20));
    // The rate is now 1% a month and the duration 25 months: 100 000 x 1.01^25 = 128 243,20.
    Set(17, "25").Hit(6).Hit(kCalculer).Check(see(20)).Hit(kOk);
    EXPECT_TRUE(EditPlacementEmpruntDialog(nullptr, false));
    EXPECT_EQ(seen, (std::vector<std::string>{"Résultat : 179 585,63", "Résultat : 55 683,74", "Capital", "",
                                              "", "Résultat : 128 243,20"}));
}

TEST_F(PlacementEmpruntDialogTest, ALoanShowsItsLinesItsScheduleAndCopiesIt)
{
    std::vector<std::string> lines;
    auto see = [&](int32_t id) { return [&lines, id] { lines.push_back(ControlText(id)); }; };
    mUser.In(kTemplate).Check([] {
        EXPECT_EQ(ControlText(kKind), "Emprunt");
        EXPECT_EQ(ControlText(23), "100 000,00");
        EXPECT_EQ(ControlText(25), "5");
        EXPECT_EQ(ControlText(29), "12");
        // Yearly rate, duration in years, insurance in percent: the units of a freshly initialized
        // loan.
        EXPECT_TRUE(Checked(26) && Checked(30) && Checked(36));
        EXPECT_TRUE(Shown(kSchedule));
        // There is no schedule to show until "Calculer" has produced a payment.
        EXPECT_FALSE(Usable(kSchedule));
        EXPECT_FALSE(Shown(kCancel));
    });
    mUser.Hit(kCalculer).Check(see(38)).Check(see(39)).Check(see(40));
    // Fees change the cost line straight away, since the loan itself need not be worked out again.
    Set(33, "500").Check(see(40));
    Set(33, "0").Hit(kSchedule).Check([] {
        EXPECT_EQ(ControlText(45), "Emprunt de 100 000,00 au taux de 0,42% par mois sur 144 mois");
        EXPECT_EQ(ControlText(kSchedule), "Données");
        EXPECT_FALSE(Shown(kCalculer));
        EXPECT_TRUE(Shown(kCopier));
        EXPECT_FALSE(Shown(23));
    });
    mUser.Hit(kCopier).Check([this] {
        const std::string text = ClipboardText();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 145);
        EXPECT_EQ(text.substr(0, 49), "Mois\tAn\tInt\xE9r\xEAt\tPrincipal\tI. restant\tP. restant\r\n");
        // The first row starts after the 49 bytes of the heading and takes 39 with its CR LF.
        EXPECT_EQ(text.substr(49, 39), "1\t1\t416,67\t508,22\t32 767,55\t99 491,78\r\n");
        // Emptied so that the later check can pass only if the second copy really fills it again.
        mClipboard.Clear();
    });
    mUser.Hit(kSchedule).Check([] {
        EXPECT_TRUE(Shown(23));
        EXPECT_EQ(ControlText(kSchedule), "Amortissement");
        EXPECT_EQ(ActiveWindow().GetFocusControl(), 23);
    });
    // A detour by a savings kind whose amount is emptied: back on the loan, the schedule rests on
    // the loan's own fields and "Données" still leads back.
    mUser.Hit(kSchedule).Choose(kKind, 1);
    Set(11, "").Choose(kKind, 4).Check([] {
        EXPECT_TRUE(Shown(kCopier));
        EXPECT_TRUE(Usable(kSchedule));
    });
    mUser.Hit(kCopier).Check([this] {
        EXPECT_EQ(ClipboardText().substr(49, 39), "1\t1\t416,67\t508,22\t32 767,55\t99 491,78\r\n");
    });
    // After the first return the schedule could be reopened directly; after the detour it is
    // disabled again.
    mUser.Hit(kSchedule).Check([] {
        EXPECT_TRUE(Shown(23));
        EXPECT_FALSE(Usable(kSchedule));
    });
    mUser.Hit(kOk);
    ASSERT_TRUE(EditPlacementEmpruntDialog(&mRecord, false));
    EXPECT_EQ(lines, (std::vector<std::string>{"Mensualité :  924,89",
                                               "Intérêts :  33 184,22 soit 33% du montant emprunté",
                                               "Coût global :  133 184,22",
                                               "Coût global :  133 184,22 + 500,00 de frais = 133 684,22"}));
    // The record receives the unrounded payment, not the 924,89 on screen.
    EXPECT_NEAR(mRecord.double46, 924.8904135, 1e-7);
}

TEST_F(PlacementEmpruntDialogTest, OkWritesRolesUnitsAndTheResultOfTheFieldsWritten)
{
    struct Case {
        int32_t entry;
        int32_t question;
        uint8_t role;
    };
    // Entry, question hit, role expected. The pop-up counts from 1 and the record's kind from 0;
    // the roles are the ones AmountRoleOf gives for each kind and question.
    for (const Case& c : {Case{1, 6, 0}, Case{1, 7, 1}, Case{2, 6, 2}, Case{2, 7, 1}, Case{3, 6, 2},
                          Case{3, 7, 0}, Case{4, 7, 0}}) {
        InitPlacementEmprunt(mRecord);
        // A marker no case produces: finding it replaced proves that OK computes the result by
        // itself, as "Calculer" is not pressed here.
        mRecord.double46 = 77.0;
        mUser.In(kTemplate).Choose(kKind, c.entry).Hit(c.question).Hit(kOk);
        ASSERT_TRUE(EditPlacementEmpruntDialog(&mRecord, true));
        EXPECT_EQ(mRecord.kind, c.entry - 1);
        EXPECT_EQ(mRecord.byte10, c.role) << c.entry << " " << c.question;
        EXPECT_NE(mRecord.double46, 77.0);
    }

    // Units other than 7 open on "mensuel" and are written 5; "par mois" writes 1.
    InitPlacementEmprunt(mRecord);
    mRecord.byte20 = 3;
    mRecord.byte26 = 0;
    // Four decimals must survive both the display and the way back; a rate cut to two would return
    // as 0.46.
    mRecord.rate = 0.4567;
    mUser.In(kTemplate)
        .Check([] {
            EXPECT_TRUE(Checked(27) && Checked(31));
            EXPECT_EQ(ControlText(25), "0,4567");
        })
        .Hit(37)
        .Hit(kOk);
    ASSERT_TRUE(EditPlacementEmpruntDialog(&mRecord, true));
    EXPECT_EQ(mRecord.byte20, 5);
    EXPECT_EQ(mRecord.byte26, 5);
    EXPECT_EQ(mRecord.byte44, 1);
    EXPECT_EQ(mRecord.rate, 0.4567);

    // Right after opening: the result of the stored loan; a duration out of its range is refused
    // and writes nothing.
    InitPlacementEmprunt(mRecord);
    mUser.In(kTemplate).Hit(kOk);
    ASSERT_TRUE(EditPlacementEmpruntDialog(&mRecord, true));
    EXPECT_NEAR(mRecord.double46, 924.8904135, 1e-7);
    const PlacementEmprunt computed = mRecord;
    mUser.In(kTemplate).Hit(kCalculer);
    // OK is refused and leaves the dialog open, so the script needs Cancel to end it. The valid
    // result computed just before must not be stored in place of the refused one.
    Set(29, "5462").Hit(kOk).Hit(kCancel);
    EXPECT_FALSE(EditPlacementEmpruntDialog(&mRecord, true));
    EXPECT_EQ(std::memcmp(&mRecord, &computed, sizeof computed), 0);

    // A kind the system never writes opens as the loan and stays.
    mRecord.kind = 9;
    mUser.In(kTemplate).Check([] { EXPECT_EQ(ControlText(kKind), "Emprunt"); }).Hit(kOk);
    ASSERT_TRUE(EditPlacementEmpruntDialog(&mRecord, true));
    EXPECT_EQ(mRecord.kind, 9);
}

TEST_F(PlacementEmpruntDialogTest, CancelEscAndCloseLeaveTheRecord)
{
    PlacementEmprunt patterned;
    auto* bytes = reinterpret_cast<uint8_t*>(&patterned);
    // Neighbouring bytes all differ (11, 48, 85 and so on), so a write to almost any field would
    // show. The values make no sense as a loan, and the dialog must still open, calculate and
    // close on them.
    for (size_t i = 0; i < sizeof patterned; ++i)
        bytes[i] = uint8_t(i * 37 + 11);
    // The return type is spelled out because plain deduction would return a copy of the scripted
    // user instead of mUser itself.
    const auto cancel = [this](int step) -> port::gui::ScriptedUser& {
        mUser.In(kTemplate).Hit(kCalculer);
        if (step == 0)
            return mUser.Hit(kCancel);
        if (step == 1)
            return mUser.Key(kEscape);
        return mUser.CloseBox();
    };
    for (int step = 0; step < 3; ++step) {
        mRecord = patterned;
        cancel(step);
        // The Cancel button is asked for only in the first step; Esc and the close box have to
        // work without it.
        EXPECT_FALSE(EditPlacementEmpruntDialog(&mRecord, step == 0)) << step;
        EXPECT_EQ(std::memcmp(&mRecord, &patterned, sizeof patterned), 0) << step;
    }
}

TEST_F(PlacementEmpruntDialogTest, TheFreshCalculatorsRunThroughTheInstalledServices)
{
    VRLDesktopEditDialogServices services;
    // The program now points at a local object, so the previous services must be restored before
    // the test returns. The checks in between use EXPECT, which carries on after a failure and
    // still reaches that line.
    VRLEditDialogServices* previous = SetEditDialogServices(&services);
    EXPECT_TRUE(services.Offers(VRLEditDialogKind::kPlacementEmprunt));
    EXPECT_TRUE(services.Offers(VRLEditDialogKind::kSimulation));
    mUser.In(kTemplate).Check([] { EXPECT_EQ(ControlText(kKind), "Placement simple"); }).Hit(kOk);
    // The argument is a kind counted as in the record: 0 opens the simple placement, 3 the loan.
    // The return value tells OK from a way out.
    EXPECT_TRUE(OpenPlacementEmpruntCalculator(0));
    mUser.In(kTemplate).Check([] { EXPECT_EQ(ControlText(kKind), "Emprunt"); }).Key(kEscape);
    EXPECT_FALSE(OpenPlacementEmpruntCalculator(3));
    SetEditDialogServices(previous);
}

TEST_F(PlacementEmpruntDialogTest, TheScheduleListHoldsOneRowPerMonthDrawnFromTheLoan)
{
    const VRLCalcFormat format{2, true};
    VRLCalcValues values = LoanValues({100000.0, 5.0, true, 12, true});
    const VRLLoanResults results = LoanResults(values, 0.0, false);
    CPDialog dialog(kTemplate);
    // The table keeps hold of the values rather than copying the amount, as the change further
    // down shows, so values and results must outlive it.
    VRLAmortissementTable table(&dialog, 47, values.amount, values.monthlyRate, results.payment,
                                results.interestCost, format);
    table.SetRowCount(values.months);
    EXPECT_EQ(table.CountRows(), 144);
    auto row = [&](int32_t index) {
        std::string joined;
        for (const Str255& text : table.RowTexts(index))
            joined += (joined.empty() ? "" : ", ") + text.ToUtf8();
        return joined;
    };
    // Rows count from 0 and months from 1: row 12 is month 13, the first of year 2.
    EXPECT_EQ(row(0), "1, 1, 416,67, 508,22, 32 767,55, 99 491,78");
    EXPECT_EQ(row(12), "13, 2, 390,66, 534,23, 27 935,28, 93 225,37");
    EXPECT_EQ(row(143), "144, 12, 3,84, 921,05, 0,00, 0,00");
    // The rows follow the working values where they stand.
    values.amount = 0.0;
    // With no capital the interest is 0, the whole payment of 924,89 goes to principal, and the
    // remaining capital, which would be -924,89, is shown as 0,00.
    EXPECT_EQ(row(0), "1, 1, 0,00, 924,89, 33 184,22, 0,00");
    // A negative count is taken as an empty list.
    table.SetRowCount(-5);
    EXPECT_EQ(table.CountRows(), 0);
}

}  // namespace placementempruntdialogtest
