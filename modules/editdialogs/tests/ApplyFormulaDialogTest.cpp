/*
 * Drives the formula dialog with scripted input to check the order of the functions offered, their
 * insertion at the caret and the cases in which OK is refused. Each script is queued on mUser
 * before ApplyFormulaDialog is called, since the call returns only once the dialog has closed.
 * Steps that look at the open dialog copy what they see into locals, compared afterwards.
 */
#include "modules/editdialogs/ApplyFormulaDialog.h"
#include "foundation/CPStandardFunctions.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"
#include "modules/reports/VRLBudgetFunctions.h"

namespace applyformuladialogtest {

using namespace editdialogtest;

namespace {

constexpr int32_t kTemplate = 1031;
constexpr int32_t kChooser = 106;
constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr int32_t kFormula = 4;
constexpr int32_t kFunctions = 5;
constexpr int32_t kRealise = 6;
constexpr int32_t kBudgete = 7;
constexpr uint16_t kEscape = 0x1B;

} // namespace

TEST_F(OperationDialogTest, TheFormulaFunctionsAreTheBudgetsThenTheStandardOnes)
{
    CPStandardFunctions standard;
    VRLBudgetFunctions budget(&standard);
    EXPECT_EQ(budget.Count(), 11);
    FormulaDescriptor descriptor{};
    budget.GetDescriptor(1, descriptor);
    EXPECT_EQ(Str255(descriptor.name).ToUtf8(), "Réalisé");
    // Descriptors count from 1, so this tenth function is row 9 of the chooser, the row
    // double-clicked in the next test.
    budget.GetDescriptor(10, descriptor);
    EXPECT_EQ(Str255(descriptor.name).ToUtf8(), "TVA");
}

TEST_F(OperationDialogTest, TheFormulaIsTypedAtTheCaretAndReturnedWhenNotBlank)
{
    Str255 formula;
    mUser.In(kTemplate).Type("2+").Hit(kRealise).Hit(kFunctions);
    std::string caption;
    std::string typed;
    mUser.In(kChooser).Check([&] { caption = Str255::FromBytes(ActiveWindow().GetCaption()).ToUtf8(); });
    mUser.In(kChooser).DoubleClickRow(3, 9);
    // The function's arguments are names to replace: OK refuses the text as it stands.
    mUser.In(kTemplate).Check([&] { typed = ControlText(kFormula); }).Hit(kOk).Hit(kCancel);
    // The result is false because of the final Cancel; the refused OK accounts for the single
    // alert.
    EXPECT_FALSE(ApplyFormulaDialog(formula));
    EXPECT_EQ(caption, "Enumération");
    EXPECT_EQ(typed, "2+Réalisé()TVA(ttc;taux%)");
    ASSERT_EQ(mServices.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    // Forgets this alert, so that the count taken further down covers the blank formula alone.
    mServices.ClearCalls();

    mUser.In(kTemplate).Type("2+").Hit(kRealise).Hit(kOk);
    ASSERT_TRUE(ApplyFormulaDialog(formula));
    EXPECT_EQ(formula.ToUtf8(), "2+Réalisé()");

    // The whole text selected at opening is replaced.
    mUser.In(kTemplate).Hit(kBudgete).Hit(kOk);
    ASSERT_TRUE(ApplyFormulaDialog(formula));
    EXPECT_EQ(formula.ToUtf8(), "Budgété()");

    // Three spaces count as blank: OK raises the alert and keeps the dialog open, then Escape
    // closes it and the formula keeps its spaces.
    formula = P("   ");
    mUser.In(kTemplate).Hit(kOk).Key(kEscape);
    EXPECT_FALSE(ApplyFormulaDialog(formula));
    EXPECT_EQ(formula.ToUtf8(), "   ");
    const auto alerts = mServices.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Cette zone de texte est obligatoire.");

    mUser.In(kTemplate).Hit(kCancel);
    EXPECT_FALSE(ApplyFormulaDialog(formula));
}

}  // namespace applyformuladialogtest
