/*
 * Checks how picking a variable or a function from a chooser list ends up as text in an edit
 * field, and what stays untouched when the choice is cancelled. The fixture chains two variable
 * providers and holds one function provider, and each test scripts the person's clicks before
 * making the call that opens the chooser. Button tests go through the parent dialog's hit loop and
 * read the field back, while others call ChooseVariable or ChooseFunction directly to see the
 * index and text they return.
 */
#include "ui/dialogs/tests/DialogFixture.h"

#include "foundation/CPFunctionsProvider.h"
#include "foundation/CPVariablesProvider.h"
#include "port/gui/DialogMessage.h"
#include "ui/dialogs/CPChooseItemDialog.h"
#include "ui/dialogs/CPChooseVariableDlg.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPDialogTextListItem.h"
#include "ui/dialogs/CPFunctionButtonItem.h"
#include "ui/dialogs/CPVariablesButtonItem.h"
#include "ui/dialogs/FormulaChoosers.h"
#include "ui/dialogs/tests/ListRows.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace formulabuttonstest {

using namespace dialogtest;

namespace {

constexpr int32_t kListControl = CPChooseItemDialog::kListId;

// Two variables of its own, unquoted, the second without help.
class AccountVariables : public CPVariablesProvider {
public:
    // The last two arguments are the index range 1 to 2, which must agree with the bounds tested
    // in GetDescriptor and with the size of its two arrays.
    AccountVariables() : CPVariablesProvider(nullptr, 0, 1, 2) {}
    void GetDescriptor(int16_t index, VariableDescriptor& descriptor) override
    {
        const char* names[] = {"Solde", "Total"};
        const char* helps[] = {"Solde du compte", ""};
        // Cleared first so that nothing from an earlier call survives. Indexes start at 1, so
        // index 2 reads names[1], "Total", and any index outside 1 to 2 goes to the base class
        // before the arrays are touched.
        descriptor = {};
        if (index < 1 || index > 2)
            return CPVariablesProvider::GetDescriptor(index, descriptor);
        SetPString(descriptor.name, names[index - 1]);
        SetPString(descriptor.help, helps[index - 1]);
    }
};

class FormulaButtons : public DialogTest {
protected:
    // The cast is unchecked: the test must have a CPDialogTextItem alive on kEdit when it calls
    // this.
    Str255 FieldText()
    {
        Str255 text;
        static_cast<CPDialogTextItem*>(mDialog->GetItem(kEdit))->GetText(text);
        return text;
    }
    // A hit of the button, then the chooser's steps; the dialog must not end.
    void HitButton(const std::function<void()>& chooserSteps)
    {
        // Steps are only queued here, the button's hit first and the chooser's after it, since the
        // chooser opens during the calls below and takes its steps from the same queue.
        mUser.Hit(kPushButton);
        chooserSteps();
        const int32_t hit = mDialog->WaitItemHit();
        EXPECT_EQ(hit, kPushButton);
        EXPECT_FALSE(mDialog->IsExitHit(hit));
    }

    // Declared before mVariables, which keeps its address as the next provider of the chain, so it
    // is also destroyed after it.
    AccountVariables mAccount;
    CPVariablesProvider mVariables{&mAccount, 264, 1, 4};
    CPFunctionsProvider mFunctions{nullptr, 263, 1, 9};
    WindowPosition mWhere{-1, -1};
};

TEST_F(FormulaButtons, TheVariableListShowsTheWholeChain)
{
    // No step is scripted: building the chooser is enough to fill its list, the provider's own
    // four variables first, then those of the chained one.
    const CPChooseVariableDlg chooser(Str255::FromUtf8("Variables"), mVariables);
    EXPECT_EQ(RowsOf(*chooser.GetList()),
              (std::vector<std::string>{"«Date» : Date courante", "«Mois» : Mois courant",
                                        "«Année» : Année courante", "«¿Question?» : Question ?",
                                        "Solde : Solde du compte", "Total"}));
}

TEST_F(FormulaButtons, TheVariableButtonReplacesAndSelectsTheField)
{
    CPDialogTextItem field(mDialog.get(), kEdit, Str255::FromUtf8("1+"), false);
    CPVariablesButtonItem button(mDialog.get(), kPushButton, kEdit, &mVariables, &mWhere);

    // Rows count from 0, so row 4 is the fifth, "Solde", the first one from the chained provider.
    HitButton([this] { mUser.In(kChooseEditableItemTemplate).ClickRow(kListControl, 4).Hit(1); });
    EXPECT_EQ(FieldText(), Str255::FromUtf8("Solde"));
    int16_t start = 0;
    int16_t end = 0;
    field.GetSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);

    int16_t index = 0;
    Str255 text;
    // Row 0 comes back as index 1, because returned indexes count from 1.
    mUser.In(kChooseEditableItemTemplate).ClickRow(kListControl, 0).Hit(1);
    EXPECT_TRUE(ChooseVariable(Str255(), mVariables, index, text, mWhere, 0, 0));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(text, Str255::FromUtf8("«Date»"));
}

TEST_F(FormulaButtons, TheFunctionButtonSelectsTheArguments)
{
    CPDialogTextItem field(mDialog.get(), kEdit, Str255::FromUtf8("x"), false);
    CPFunctionButtonItem button(mDialog.get(), kPushButton, kEdit, &mFunctions, &mWhere);
    struct Case {
        int16_t row;
        const char* text;
        int16_t start;
        int16_t end;
    };
    // In "ABS(val)" the selection 4 to 7 covers "val", ready to be typed over. "ANNEE()" takes no
    // argument, so 6 to 6 is a bare caret between the brackets.
    for (const Case& c : {Case{0, "ABS(val)", 4, 7}, Case{4, "ANNEE()", 6, 6}}) {
        SCOPED_TRACE(c.text);
        HitButton([&] { mUser.In(kChooseItemTemplate).ClickRow(kListControl, c.row).Hit(1); });
        EXPECT_EQ(FieldText(), Str255::FromUtf8(c.text));
        int16_t start = 0;
        int16_t end = 0;
        field.GetSelection(start, end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

TEST_F(FormulaButtons, CancelledChoicesChangeNothing)
{
    CPDialogTextItem field(mDialog.get(), kEdit, Str255::FromUtf8("x"), false);
    CPFunctionButtonItem functions(mDialog.get(), kPushButton, kEdit, &mFunctions, &mWhere);
    HitButton([this] { mUser.In(kChooseItemTemplate).ClickRow(kListControl, 0).Hit(2); });
    EXPECT_EQ(FieldText(), Str255::FromUtf8("x"));

    // Starting values that differ from what row 0 would give, 1 and «Date», so a write made
    // despite the cancel would show.
    int16_t index = 3;
    Str255 text = Str255::FromUtf8("avant");
    mUser.In(kChooseEditableItemTemplate).ClickRow(kListControl, 0).Hit(2);
    EXPECT_FALSE(ChooseVariable(Str255(), mVariables, index, text, mWhere, 0, 0));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(text, Str255::FromUtf8("avant"));
}

TEST_F(FormulaButtons, AKeyTypedFirstSelectsTheFirstMatchingFunction)
{
    int16_t index = 0;
    Str255 text;
    // No row is clicked: the 'M' passed to ChooseFunction must have chosen the row before button 1
    // accepts it.
    mUser.In(kChooseItemTemplate).Hit(1);
    EXPECT_TRUE(ChooseFunction(Str255(), mFunctions, index, text, mWhere, 'M', 0));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(text, Str255::FromUtf8("MIN(val1;val2..valn)"));
}

} // namespace

}  // namespace formulabuttonstest
