#include "foundation/CPVariablesProvider.h"
#include "model/account/VRLDicoVariables.h"
#include "model/account/VRLOperationVariables.h"
#include "modules/editdialogs/EditOperationAutoDialog.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"
#include "port/gui/VirtualKeys.h"
#include "ui/dialogs/CPChooseVariableDlg.h"

using namespace editdialogtest;
using namespace operationdialog;

namespace {

constexpr int32_t kChooser = 107;
constexpr int32_t kChooserList = 3;
constexpr int32_t kAddWord = 4;
constexpr int32_t kDeleteWord = 7;

class VariableChooserTest : public OperationDialogTest {
protected:
    void AddWord(const char* word)
    {
        Str255 name = P(word);
        CPNullStruct record{};
        mCompte.GetDicoSet().AddRecord(mCompte.GetDicoSet().NewUniqueId(), name, record, nullptr);
    }

    // The label after choosing `row` in the chooser opened by "Dico", the label holding `start`
    // with the caret at its end.
    std::string ChooseInOperationDialog(int16_t row, const std::string& start = "Frais ")
    {
        OperationRecord record = NewOperation();
        std::string label;
        int16_t caret = -1;
        int16_t end = -1;
        mUser.In(1001)
            .Check([&] {
                Dialog().LabelItem.SetText(P(start));
                const int16_t length = int16_t(P(start).GetLength());
                Dialog().LabelItem.SetSelection(length, length);
            })
            .Hit(kDico)
            .In(kChooser)
            .ClickRow(kChooserList, row < 0 ? 0 : row);
        // A negative row stands for the last one, reached with the End key.
        if (row < 0)
            mUser.In(kChooser).Key(port::gui::kKeyEnd);
        mUser.In(kChooser)
            .Hit(CPDialog::kOkId)
            .In(1001)
            .Check([&] {
                label = TextOf(Dialog().LabelItem);
                Dialog().LabelItem.GetSelection(caret, end);
            })
            .Hit(CPDialog::kCancelId);
        EXPECT_FALSE(Run(record));
        EXPECT_EQ(caret, int16_t(P(label).GetLength()));
        return label;
    }
};

} // namespace

TEST_F(VariableChooserTest, TheOperationDialogOffersWordsThenItsTwentyTwoVariables)
{
    AddWord("Maison");
    AddWord("Voiture");
    EXPECT_EQ(ChooseInOperationDialog(1), "Frais Voiture");
    EXPECT_EQ(ChooseInOperationDialog(2), "Frais «TypeOp»");
    EXPECT_EQ(ChooseInOperationDialog(2 + 5), "Frais «Banque»");
    // The last row is the chain's last variable (the group's and the application's follow the
    // account's when they are open).
    OperationRecord record = NewOperation();
    VRLOperationVariables variables(mCompte, record);
    VRLDicoVariables chain(mCompte, &variables);
    const int16_t count = chain.Count();
    VariableDescriptor last{};
    chain.GetDescriptor(count, last);
    EXPECT_GE(count, 2 + 8);
    EXPECT_EQ(ChooseInOperationDialog(-1), "Frais " + VariableText(last).ToUtf8());
}

TEST_F(VariableChooserTest, AfterAddingOrDeletingAWordTheRowsStillMeanWhatTheyShow)
{
    AddWord("Maison");
    OperationRecord record = NewOperation();
    std::string label;
    mServices.AnswerText("Jardin");
    mUser.In(1001)
        .Check([&] { Dialog().LabelItem.SetText(Str255()); })
        .Hit(kDico)
        .In(kChooser)
        .Hit(kAddWord)
        .In(kChooser)
        .ClickRow(kChooserList, 2)
        .In(kChooser)
        .Hit(CPDialog::kOkId)
        .In(1001)
        .Check([&] { label = TextOf(Dialog().LabelItem); })
        .Hit(CPDialog::kCancelId);
    EXPECT_FALSE(Run(record));
    EXPECT_EQ(label, "«TypeOp»");
    EXPECT_EQ(mCompte.GetDicoSet().Count(), 2);

    mUser.In(1001)
        .Check([&] { Dialog().LabelItem.SetText(Str255()); })
        .Hit(kDico)
        .In(kChooser)
        .ClickRow(kChooserList, 0)
        .In(kChooser)
        .Hit(kDeleteWord)
        .In(kChooser)
        .ClickRow(kChooserList, 1)
        .In(kChooser)
        .Hit(CPDialog::kOkId)
        .In(1001)
        .Check([&] { label = TextOf(Dialog().LabelItem); })
        .Hit(CPDialog::kCancelId);
    EXPECT_FALSE(Run(record));
    EXPECT_EQ(label, "«TypeOp»");
    EXPECT_EQ(mCompte.GetDicoSet().Count(), 1);
}

TEST_F(VariableChooserTest, SplitLinesAndAutomaticOperationsOfferTheirOwnVariables)
{
    OperationRecord parent = NewOperation();
    parent.amount = -10.0;
    SousOperationRecord line;
    InitSousOperationOf(line, parent);
    VRLDizoroDsOperationDialog split(mCompte, nullptr);
    std::string last;
    std::string first;
    mUser.In(1008)
        .Hit(splitdialog::kDico)
        .In(kChooser)
        .ClickRow(kChooserList, 1)
        .In(kChooser)
        .Hit(CPDialog::kOkId)
        .In(1008)
        .Check([&] {
            last = TextOf(split.LabelItem);
            split.LabelItem.SetText(Str255());
        })
        .Hit(splitdialog::kDico)
        .In(kChooser)
        .ClickRow(kChooserList, 0)
        .In(kChooser)
        .Hit(CPDialog::kOkId)
        .In(1008)
        .Check([&] { first = TextOf(split.LabelItem); })
        .Hit(CPDialog::kCancelId);
    EXPECT_FALSE(split.Run(true, false, parent, 0, line));
    EXPECT_EQ(last, "«MoisSousOp»");
    EXPECT_EQ(first, "«TypeSousOp»");

    OperationAuto record;
    InitOperationAuto(record, 0);
    record.next = StoredDate(MakeDate(10, 4, 2026));
    Str255 name = P("Loyer");
    CPArray_T<int16_t> ids;
    bool hasLoan = false;
    PlacementEmprunt loan;
    InitPlacementEmprunt(loan);
    mUser.In(1002)
        .Hit(37)
        .In(kChooser)
        .ClickRow(kChooserList, 11)
        .In(kChooser)
        .Hit(CPDialog::kOkId)
        .In(1002)
        .Check(
            [&] { last = Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(36)).ToUtf8(); })
        .Hit(CPDialog::kCancelId);
    EXPECT_FALSE(EditOperationAutoDialog(mCompte, name, record, ids, hasLoan, loan));
    EXPECT_EQ(last, "«NièmeAuto»");
}
