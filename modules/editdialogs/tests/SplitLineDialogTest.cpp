/*
 * Checks the split-line dialog: the amount left to split, signs, rounding, VAT, predefined lines,
 * label completion, faulty input and foreign currencies. Most tests queue steps on mUser, then
 * call Run(), whose result tells OK from Cancel; values seen on screen are captured by lambdas
 * that run inside that call and are compared afterwards. The predefined-line and completion tests
 * call the dialog's methods directly, without Run(). One test also runs the operation dialog, to
 * hold both to the same error handling.
 */
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <functional>
#include <string>

using namespace editdialogtest;
using namespace splitdialog;

namespace {

class SplitLineDialogTest : public OperationDialogTest {
protected:
    // Built on first use and then shared by the runs of one test, so state left over from one run
    // shows up in the next. Tests that need VAT entry switch it on in mCompte before their first
    // call.
    VRLDizoroDsOperationDialog& Split()
    {
        if (!mSplit)
            mSplit = std::make_unique<VRLDizoroDsOperationDialog>(mCompte, nullptr);
        return *mSplit;
    }
    // splitSum is the total of the lines already entered, signed like amount. The month is fixed
    // at January so that a rule giving the previous month has to wrap round.
    OperationRecord Parent(double amount, double splitSum)
    {
        OperationRecord parent = NewOperation();
        parent.amount = amount;
        parent.splitSum = splitSum;
        parent.month = 1;
        return parent;
    }
    SousOperationRecord Line(const OperationRecord& parent, double amount = 0.0)
    {
        SousOperationRecord line;
        InitSousOperationOf(line, parent);
        line.amount = amount;
        return line;
    }

    std::unique_ptr<VRLDizoroDsOperationDialog> mSplit;
};

} // namespace

TEST_F(SplitLineDialogTest, CompGivesWhatIsLeftOfTheOperation)
{
    struct Case {
        double splitSum;
        double lineAmount;
        const char* shown;
        int16_t side;
    };
    // What is left is amount - splitSum + the line's own amount, since an edited line is already
    // counted in splitSum: -100 + 60 - 25 = -65 shows as 65,00 on side 1. With nothing left, the
    // side goes to 2.
    const Case cases[] = {{-60.0, 0.0, "40,00", 1}, {-100.0, 0.0, "0,00", 2}, {-60.0, -25.0, "65,00", 1}};
    for (const Case& c : cases) {
        const OperationRecord parent = Parent(-100.0, c.splitSum);
        SousOperationRecord line = Line(parent, c.lineAmount);
        std::string shown;
        int16_t side = 0;
        mUser.In(1008)
            .Hit(kComplement)
            .Check([&] {
                shown = TextOf(Split().AmountItem);
                side = Split().DepRecItem.GetSelection();
            })
            .Hit(CPDialog::kCancelId);
        EXPECT_FALSE(Split().Run(c.lineAmount == 0.0, false, parent, 0, line));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(side, c.side);
    }

    // "Complément" evaluates to -65, which the expense side turns round.
    const OperationRecord parent = Parent(-100.0, -60.0);
    SousOperationRecord line = Line(parent, -25.0);
    mUser.In(1008)
        .Check([&] {
            Split().AmountItem.SetText(P("Complément()"));
            Split().DepRecItem.SetSelection(1);
        })
        .Hit(CPDialog::kOkId);
    ASSERT_TRUE(Split().Run(false, false, parent, 0, line));
    EXPECT_DOUBLE_EQ(line.amount, 65.0);
}

TEST_F(SplitLineDialogTest, ASecuritysSplitLineHasNoVatEvenWhenCancelled)
{
    mCompte.SetSaisieTVA(true);
    OperationRecord parent = Parent(-100.0, 0.0);
    parent.isTitre = 1;
    SousOperationRecord line = Line(parent, -10.0);
    line.tvaId = 3;
    line.tvaAmount = -1.5;
    int32_t width = 0;
    int32_t height = 0;
    mUser.In(1008).Check([&] { Split().GetWindow()->GetClientSize(width, height); }).Hit(CPDialog::kCancelId);
    // The VAT fields are cleared in the caller's line although Run() returns false: tvaId goes
    // from 3 to 0 and tvaAmount from -1.5 to 0.
    EXPECT_FALSE(Split().Run(false, false, parent, 0, line));
    EXPECT_EQ(width, 389);
    EXPECT_EQ(height, 170);
    EXPECT_EQ(line.tvaId, 0);
    EXPECT_EQ(line.tvaAmount, 0.0);

    // A second run shortens nothing more.
    mUser.In(1008).Check([&] { Split().GetWindow()->GetClientSize(width, height); }).Hit(CPDialog::kCancelId);
    // This is the same dialog object as before, so a height below 170 would mean the shortening
    // was applied twice.
    EXPECT_FALSE(Split().Run(false, false, parent, 0, line));
    EXPECT_EQ(height, 170);
}

TEST_F(SplitLineDialogTest, AcceptanceSignsRoundsAndExpandsTheLabel)
{
    const OperationRecord parent = Parent(-100.0, 0.0);
    struct Case {
        const char* amount;
        int16_t side;
        double stored;
        const char* label;
    };
    // The side gives the typed value its sign, and the label follows the result, not the side: -50
    // on side 1 becomes +50, so the placeholder expands to Recette. The last row is a formula
    // worth 0.0005, which rounds to 0 and counts as Recette.
    const Case cases[] = {
        {"50", 1, -50.0, "Dépense essence"},
        {"-50", 1, 50.0, "Recette essence"},
        {"50", 2, 50.0, "Recette essence"},
        {"0,0005/1", 2, 0.0, "Recette essence"},
    };
    for (const Case& c : cases) {
        SousOperationRecord line = Line(parent);
        mUser.In(1008)
            .Check([&] {
                Split().AmountItem.SetText(P(c.amount));
                Split().DepRecItem.SetSelection(c.side);
                Split().LabelItem.SetText(P("«TypeSousOp» essence"));
            })
            .Hit(CPDialog::kOkId);
        ASSERT_TRUE(Split().Run(true, false, parent, 0, line)) << c.amount;
        EXPECT_DOUBLE_EQ(line.amount, c.stored) << c.amount;
        EXPECT_EQ(Str255(line.label).ToUtf8(), c.label);
    }

    // A part of the text nothing evaluates is named with what to type, and nothing is written.
    SousOperationRecord line = Line(parent, -7.0);
    // The refused OK leaves the dialog open, so a Cancel must be queued as well to end Run().
    mUser.In(1008)
        .Check([&] { Split().AmountItem.SetText(P("7#")); })
        .Hit(CPDialog::kOkId)
        .Hit(CPDialog::kCancelId);
    EXPECT_FALSE(Split().Run(false, false, parent, 0, line));
    EXPECT_EQ(line.amount, -7.0);
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().text,
              "«\u00A07#\u00A0» ne se lit pas dans un montant : tapez un nombre (-1 234,56), suivi au besoin "
              "d'une devise (12,50 €), ou une formule (12,50*2 ; une fonction suivie de ses parenthèses).");
}

TEST_F(SplitLineDialogTest, APredefinedLineTakesItsMonthFromTheOperation)
{
    mCompte.SetSaisieTVA(true);
    const int16_t normal = AddTauxTVA(1, 19.6);
    OperationRecord parent = Parent(-119.6, 0.0);
    parent.month = 1;
    parent.categoryId = 0;
    SousOperationRecord line = Line(parent);
    // The line is shown first because ApplySousOpPredefinie works on the dialog's fields and is
    // not given the line; the results are read from those fields.
    Split().ShowSousOperation(parent, line, false);

    SousOpPredefinie predefined;
    InitSousOpPredefinie(predefined);
    predefined.hasAmount = 0;
    // With hasAmount at 0 the formula is used without asking. The 119,60 includes tax at 19.6 %,
    // so the VAT part is 119.60 × 19.6 / 119.6 = 19,60.
    SetPString(predefined.amountFormula, "119,60");
    predefined.monthRule = kMonthRulePrevious;
    predefined.type = 2;
    predefined.int514 = normal;
    SetPString(predefined.label, "Essence");
    Split().ApplySousOpPredefinie(parent, predefined, &mCompte);
    // The operation is in month 1, so the previous month wraps round to 12 instead of giving 0.
    EXPECT_EQ(Split().MonthItem.GetSelection(), 12);
    EXPECT_EQ(Split().DepRecItem.GetSelection(), 1);
    EXPECT_EQ(TextOf(Split().AmountItem), "119,60");
    // The rate applied differs from the one the VAT amount was computed for.
    EXPECT_EQ(TextOf(Split().TvaAmountItem), "19,60");
    EXPECT_EQ(TextOf(Split().LabelItem), "Essence");

    // An amount asked and refused applies nothing.
    predefined.hasAmount = 1;
    // The month rule changes too, so a month still at 12 shows that the refusal stopped more than
    // the amount.
    predefined.monthRule = 7;
    mServices.Cancel();
    Split().ApplySousOpPredefinie(parent, predefined, &mCompte);
    EXPECT_EQ(Split().MonthItem.GetSelection(), 12);
}

TEST_F(SplitLineDialogTest, SplitLineLabelsCompleteByUseThenDate)
{
    struct Seeded {
        const char* label;
        int day;
    };
    // Loyer has three lines and comes first. Loyer parking and Loyers garage have two each, so the
    // later last use decides, day 9 against day 5. The lower-case loyer has one and stays a label
    // of its own, though the search for "loy" ignores case.
    const Seeded seeded[] = {
        {"Loyer", 1},         {"Loyer", 2},         {"Loyer", 3},         {"Loyers garage", 4},
        {"Loyers garage", 5}, {"Loyer parking", 6}, {"Loyer parking", 9}, {"loyer", 7},
    };
    for (const Seeded& s : seeded) {
        const int32_t position = Seed("Opération", -100.0, MakeDate(uint16_t(s.day), 4, 2026));
        OperationRecord operation;
        mCompte.GetOperationAt(position, operation);
        SousOperationRecord line;
        InitSousOperationOf(line, operation);
        SetPString(line.label, s.label);
        line.amount = -10.0;
        int32_t linePosition = 0;
        mCompte.AddSousOperation(position, line, linePosition);
    }
    // An operation label with no split line under it must not appear among the candidates.
    Seed("Loyer sans ventilation", -5.0, MakeDate(20, 4, 2026));

    const OperationRecord parent = Parent(-100.0, 0.0);
    Split().LabelItem.SetCompletionContext(true, parent, Line(parent));
    ASSERT_TRUE(Split().LabelItem.FindMatches(P("loy")));
    std::vector<std::string> labels;
    for (const VRLSousOpLibItem& candidate : Split().LabelItem.Candidates())
        labels.push_back(Str255(candidate.label).ToUtf8());
    EXPECT_EQ(labels, (std::vector<std::string>{"Loyer", "Loyer parking", "Loyers garage", "loyer"}));
    // Three lines carry Loyer and count is 2: it counts the repeats after the first use.
    EXPECT_EQ(Split().LabelItem.Candidates()[0].count, 2);

    // ShowMatch counts from 1, so 2 is the second candidate. It fills in the amount as well, -10
    // being shown as 10,00.
    Split().LabelItem.ShowMatch(2);
    EXPECT_EQ(TextOf(Split().LabelItem), "Loyer parking");
    EXPECT_EQ(TextOf(Split().AmountItem), "10,00");
}

// A faulty amount formula typed in the split-line dialog or the operation dialog: once the person
// has read the error (a real message box: its close gives the keys back to the dialog), the
// amount field has the keys with the faulty part selected, ready to be typed over.
TEST_F(SplitLineDialogTest, TheFaultyPartOfAnAmountIsSelectedOnceTheErrorIsRead)
{
    constexpr int32_t kAlertDialog = 101;
    CPDesktopDialogServices desktop;
    // The alert has to open as a real window here, so the desktop services replace the fixture's
    // until the end of the test.
    CPDialogServices* previous = SetDialogServices(&desktop);
    struct Case {
        const char* dialog;
        int32_t templateId;
        int32_t amount;
        int messages; // said once for one OK, though OK also leaves the field
        std::function<void()> run;
    };
    const OperationRecord parent = Parent(-100.0, 0.0);
    SousOperationRecord line = Line(parent);
    OperationRecord operation = NewOperation();
    const Case cases[] = {
        {"split line", VRLDizoroDsOperationDialog::kTemplateId, splitdialog::kAmount, 1,
         [&] { EXPECT_FALSE(Split().Run(true, false, parent, 0, line)); }},
        {"operation", 1001, operationdialog::kAmount, 1, [&] { EXPECT_FALSE(Run(operation, true)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::string selected;
        int32_t focus = 0;
        mUser.In(c.templateId)
            .Check([&] {
                ActiveWindow().SetFocusControl(c.amount);
                ActiveWindow().SetSelection(c.amount, 0, -1);
            })
            .Type("12+7#")
            .Hit(CPDialog::kOkId);
        // The alert's step must stand between OK and the next checks: those read the focus and the
        // selection after the message box has closed.
        for (int n = 0; n < c.messages; ++n)
            mUser.In(kAlertDialog).Hit(1);
        mUser.In(c.templateId)
            .Check([&] {
                focus = ActiveWindow().GetFocusControl();
                int32_t start = 0, end = 0;
                ActiveWindow().GetSelection(c.amount, start, end);
                // In "12+7#" the faulty part runs from position 3 to 5. The typed text is plain
                // ASCII, so positions in the field are also byte offsets in the string.
                selected = ActiveWindow().GetControlText(c.amount).substr(size_t(start), size_t(end - start));
            })
            .Hit(CPDialog::kCancelId);
        c.run();
        EXPECT_EQ(focus, c.amount);
        EXPECT_EQ(selected, "7#");
        EXPECT_EQ(mUser.PendingSteps(), 0u);
    }
    SetDialogServices(previous);
}

// Only the label changed: the line keeps its amount and its origin, whether the origin's currency
// has a symbol or not (its code is shown then) and whatever its rate has become.
TEST_F(SplitLineDialogTest, ALabelChangeKeepsTheAmountAndItsOrigin)
{
    struct Case {
        const char* code;
        FourCharCode currency;
        const char* symbol;
        double origin;
        double amount;
        const char* shown;
    };
    // The line holds its currency as a four-character code padded with a space, while the currency
    // record is named by the three letters alone.
    const Case cases[] = {
        {"USD", FourCharLo("USD "), "$", 100.0, 80.0, "100,00$"},
        {"GBP", FourCharLo("GBP "), "", 60.46, 69.53, "60,46 GBP"},
    };
    int16_t id = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Devise devise;
        InitDevise(devise);
        SetPString(devise.symbol, c.symbol);
        // For USD, 80 / 100 × 2 gives a rate of 1.6: converting 100 again would store 160 instead
        // of the 80 expected below.
        devise.rate = c.amount / c.origin * 2.0; // moved since the line was made
        Str255 name = P(c.code);
        mGroupe.GetDevisesSet().AddRecord(id++, name, devise, nullptr);

        const OperationRecord parent = Parent(c.amount, 0.0);
        SousOperationRecord line = Line(parent, c.amount);
        line.entryAmount = c.origin;
        line.entryCurrency = c.currency;
        std::string shown;
        mUser.In(1008)
            .Check([&] {
                shown = TextOf(Split().AmountItem);
                Split().LabelItem.SetText(P("Autre libellé"));
            })
            .Hit(CPDialog::kOkId);
        ASSERT_TRUE(Split().Run(false, false, parent, 0, line));
        // The field shows the amount as it was entered, not the converted one: 100,00$ and not
        // 80,00.
        EXPECT_EQ(shown, c.shown);
        EXPECT_DOUBLE_EQ(line.amount, c.amount);
        EXPECT_DOUBLE_EQ(line.entryAmount, c.origin);
        EXPECT_EQ(line.entryCurrency, c.currency);
    }
}
