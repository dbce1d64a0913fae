// The commands of the dialogs that read number fields, typed key by key and clicked: a text the
// field refuses is shown with its message (what to type: the decimal comma, the decimals kept),
// the field selected, and never computed or stored as another number; the text as corrected is.

#include "foundation/NumberDateTexts.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/EditChequierDialog.h"
#include "modules/editdialogs/EditOperationAutoDialog.h"
#include "modules/editdialogs/EditPlacementEmpruntDialog.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/editdialogs/tests/ListActionDialogFixture.h"
#include "port/gui/VirtualKeys.h"

#include <cstring>

using namespace editdialogtest;

namespace {

constexpr int32_t kOk = 1;
constexpr int32_t kCalculator = 1033;
constexpr int32_t kKind = 3;
constexpr int32_t kCalculer = 41;
constexpr int32_t kSavingsResult = 20;
constexpr int32_t kPaymentLine = 38;

const std::string kMarks =
    "La virgule marque les décimales ; le point et l'espace ne séparent que les milliers.";
const std::string kAmount = "Ce nombre est incorrect. " + kMarks + " Ce champ garde au plus 2 décimale(s).";
const std::string kRate = "Ce nombre est incorrect. " + kMarks + " Ce champ garde au plus 4 décimale(s).";
const std::string kWhole = "Veuillez saisir un nombre entier. " + kMarks;

// Replaces a field's text as a person does: the field clicked, its text selected, keys typed.
port::gui::ScriptedUser& TypeInto(port::gui::ScriptedUser& user, int32_t id, const char* typed)
{
    return user.Click(id)
        .Check([id] {
            ActiveWindow().SetFocusControl(id);
            ActiveWindow().SetSelection(id, 0, -1);
        })
        .Type(typed);
}

bool WholeTextSelected(int32_t id)
{
    int32_t start = -1;
    int32_t end = -1;
    ActiveWindow().GetSelection(id, start, end);
    return ActiveWindow().GetFocusControl() == id && start == 0 &&
           end == int32_t(ActiveWindow().GetControlText(id).size());
}

class TypedNumberFieldsTest : public ListActionDialogTest {
protected:
    TypedNumberFieldsTest()
    {
        mGroupe.SetUseThousandsSeparator(true);
        InitOperationAuto(mAuto, 0);
        mAuto.next = MakeDate(10, 4, 2026);
        SetPString(mAuto.amountFormula, "0,00");
        InitPlacementEmprunt(mLoan);
    }
    // The automatic operation dialog on mAuto, its page "Opération" shown first.
    port::gui::ScriptedUser& OnOperationPage()
    {
        return mUser.In(1002).Check([] { ActiveWindow().SetCurrentTab(5, 1); }).Hit(5);
    }
    bool EditAuto()
    {
        Str255 name = P("Loyer");
        CPArray_T<int16_t> splitLines;
        return EditOperationAutoDialog(mCompte, name, mAuto, splitLines, mHasLoan, mLoan);
    }

    OperationAuto mAuto;
    bool mHasLoan = false;
    PlacementEmprunt mLoan;
};

} // namespace

// "Calculer" and OK of the loan and savings calculator, on every number field they read.
TEST_F(TypedNumberFieldsTest, TheCalculatorRefusesWhatItsFieldsRefuse)
{
    struct Case {
        int16_t entry; // the kind: 1 savings, 4 loan
        int32_t field;
        const char* typed;
        int32_t button;
        const std::string& said;
        const char* corrected;
    };
    const Case cases[] = {
        {1, 13, "4.5", kCalculer, kRate, "4,5"},
        {1, 11, "1,234", kCalculer, kAmount, "1.234"},
        {1, 17, "1,5", kCalculer, kWhole, "2"},
        {4, 25, "4.5", kCalculer, kRate, "4,5"},
        {4, 23, "12.50", kCalculer, kAmount, "1 250"},
        {4, 29, "1,5", kCalculer, kWhole, "2"},
        {4, 33, "12.50", kCalculer, kAmount, "12,5"},
        {4, 35, "0.36", kCalculer, kRate, "0,36"},
        {1, 13, "4.5", kOk, kRate, "4,5"},
        {1, 17, "1,5", kOk, kWhole, "2"},
        {4, 25, "4.5", kOk, kRate, "4,5"},
        {4, 29, "1,5", kOk, kWhole, "2"},
        {4, 33, "12.50", kOk, kAmount, "12,5"},
        {4, 35, "0.36", kOk, kRate, "0,36"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.field));
        PlacementEmprunt record;
        InitPlacementEmprunt(record);
        const PlacementEmprunt stored = record;
        const int32_t resultLine = c.entry == 4 ? kPaymentLine : kSavingsResult;
        std::string shownAfterRefusal = "?";
        bool selected = false;
        std::string kept;
        std::string shownAfterCorrection;
        PlacementEmprunt written{};
        mServices.ClearCalls();
        mUser.In(kCalculator).Choose(kKind, c.entry);
        TypeInto(mUser, c.field, c.typed).Click(c.button).Check([&] {
            shownAfterRefusal = ControlText(resultLine);
            selected = WholeTextSelected(c.field);
            kept = ControlText(c.field);
        });
        TypeInto(mUser, c.field, c.corrected).Click(kCalculer).Check([&] {
            shownAfterCorrection = ControlText(resultLine);
        });
        mUser.Click(kOk);
        ASSERT_TRUE(EditPlacementEmpruntDialog(&record, true));
        EXPECT_EQ(Said(CPDialogCallKind::kAlert), std::vector<std::string>{c.said});
        EXPECT_EQ(shownAfterRefusal, "");
        EXPECT_TRUE(selected);
        EXPECT_EQ(kept, c.typed);
        EXPECT_NE(shownAfterCorrection, "");
        EXPECT_NE(std::memcmp(&record, &stored, sizeof record), 0);
        EXPECT_NE(record.double46, 0.0);
    }
}

// OK writes the loan's fees and insurance whatever the kind in view: a refused one out of view
// comes into view with its message.
TEST_F(TypedNumberFieldsTest, ARefusedLoanFieldOutOfViewComesIntoView)
{
    PlacementEmprunt record;
    InitPlacementEmprunt(record);
    const PlacementEmprunt stored = record;
    bool feesShown = false;
    std::string kind;
    mUser.In(kCalculator);
    TypeInto(mUser, 33, "12.50").Choose(kKind, 2).Click(kOk).Check([&] {
        feesShown = ActiveWindow().IsControlVisible(33) && WholeTextSelected(33);
        kind = ControlText(kKind);
    });
    mUser.Key(port::gui::kKeyEscape);
    EXPECT_FALSE(EditPlacementEmpruntDialog(&record, true));
    EXPECT_EQ(Said(CPDialogCallKind::kAlert), std::vector<std::string>{kAmount});
    EXPECT_TRUE(feesShown);
    EXPECT_EQ(kind, "Emprunt");
    EXPECT_EQ(std::memcmp(&record, &stored, sizeof record), 0);
}

// While the lines follow the fields key by key, a field holding a text it refuses gives no
// result: the lines empty as for a zero rate, until "Calculer" again.
TEST_F(TypedNumberFieldsTest, ARefusedTextEmptiesTheLinesShown)
{
    std::vector<std::string> costs;
    auto see = [&costs] { costs.push_back(ControlText(40)); };
    mUser.In(kCalculator).Click(kCalculer).Check(see);
    TypeInto(mUser, 33, "12.50").Check(see);
    TypeInto(mUser, 33, "12,5").Check(see).Click(kCalculer).Check(see).Key(port::gui::kKeyEscape);
    PlacementEmprunt record;
    InitPlacementEmprunt(record);
    EXPECT_FALSE(EditPlacementEmpruntDialog(&record, true));
    EXPECT_EQ(costs, (std::vector<std::string>{"Coût global :  133 184,22", "", "",
                                               "Coût global :  133 184,22 + 12,50 de frais = 133 196,72"}));
}

// The automatic operation's "Placement ou emprunt": a rate the calculator refuses never comes
// back as an expense of 0,00; the corrected loan gives the schedule and the payment.
TEST_F(TypedNumberFieldsTest, AnAutomaticOperationTakesOnlyALoanItsFieldsRead)
{
    VRLDesktopEditDialogServices services;
    VRLEditDialogServices* previous = SetEditDialogServices(&services);
    OnOperationPage().Click(60).In(kCalculator);
    TypeInto(mUser, 25, "4.5").Click(kOk);
    TypeInto(mUser, 25, "4,5");
    TypeInto(mUser, 29, "1,5").Click(kOk);
    TypeInto(mUser, 29, "15").Click(kOk);
    mUser.In(1002).Click(kOk);
    const bool accepted = EditAuto();
    SetEditDialogServices(previous);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(Said(CPDialogCallKind::kAlert), (std::vector<std::string>{kRate, kWhole}));
    EXPECT_TRUE(mHasLoan);
    EXPECT_EQ(mLoan.rate, 4.5);
    EXPECT_EQ(mLoan.int22, 15);
    EXPECT_EQ(mAuto.limitCount, 180);
    EXPECT_EQ(Str255(mAuto.amountFormula).ToUtf8(), "764,99");
}

// The first cheque number: leaving the field never rewrites a refused text as another number.
TEST_F(TypedNumberFieldsTest, AChequeNumberTheFieldRefusesStaysAsTyped)
{
    Str255 name = P("CCP");
    Chequier book;
    std::string left;
    mUser.In(1020);
    TypeInto(mUser, 6, "2000,5").Key(port::gui::kKeyTab).Check([&] { left = ControlText(6); }).Click(kOk);
    TypeInto(mUser, 6, "2000").Click(kOk);
    ASSERT_TRUE(EditChequierDialog(name, book));
    EXPECT_EQ(left, "2000,5");
    EXPECT_EQ(Said(CPDialogCallKind::kAlert), std::vector<std::string>{kWhole});
    EXPECT_EQ(+book.firstNumber, 2000);
}

// The amount of an automatic operation, kept as a formula, reads as the operation's amount does:
// the same value or the same refusal, with or without a currency sign.
TEST_F(TypedNumberFieldsTest, AnAutomaticAmountReadsAsTheOperationsAmount)
{
    struct Case {
        const char* typed;
        const char* kept; // "" when refused
        std::string said;
    };
    const Case cases[] = {
        {"1.234", "1234,00", ""},
        {"1 234,50", "1 234,50", ""},
        {"12-", "-12,00", ""},
        {"2*1,5", "2*1,5", ""},
        {"1.234 €", "1234,00 €", ""},
        {"12,50 €", "12,50 €", ""},
        {"1,234", "", kAmount},
        {"1,234 €", "", kAmount},
        {"12.50", "", kAmount},
        {"12.50 €", "", kAmount},
        {"2*1.5", "", "Ce nombre est incorrect. " + kMarks},
        {"1.234*2", "",
         "Ce nombre est incorrect. " + kMarks +
             " Dans une formule, séparez les milliers par une espace, pas par un point."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetPString(mAuto.amountFormula, "0,00");
        mServices.ClearCalls();
        TypeInto(OnOperationPage(), 41, c.typed).Click(kOk);
        if (!c.said.empty())
            mUser.Click(2);
        const bool accepted = EditAuto();
        EXPECT_EQ(accepted, c.said.empty());
        if (c.said.empty()) {
            EXPECT_TRUE(Said(CPDialogCallKind::kAlert).empty());
            EXPECT_EQ(Str255(mAuto.amountFormula).ToUtf8(), c.kept);
        } else {
            EXPECT_EQ(Said(CPDialogCallKind::kAlert), std::vector<std::string>{c.said});
            EXPECT_EQ(Str255(mAuto.amountFormula).ToUtf8(), "0,00");
        }
    }
}

// The quantity of a security operation: a refused answer says what to type and is asked again as
// typed (the question opens with its text selected), never replaced by the quantity before.
TEST_F(TypedNumberFieldsTest, ARefusedQuantityIsAskedAgainAsTyped)
{
    Titre titre;
    titre.buyPrice = 12.5;
    Str255 name = P("ACME");
    mCompte.GetTitresSet().AddRecord(1, name, titre, nullptr);
    mGroupe.SetQuantityDecimals(2);
    OperationRecord record = NewOperation();
    record.isTitre = 1;
    mServices.AnswerText("1,234").AnswerText("4");
    mUser.In(106)
        .Hit(CPDialog::kOkId)
        .In(1001)
        .Check([&] { Dialog().DateItem.SetDate(MakeDate(10, 4, 2026)); })
        .Click(kOk);
    ASSERT_TRUE(Run(record, true));
    EXPECT_EQ(Said(CPDialogCallKind::kAlert),
              std::vector<std::string>{"Quantité incorrecte ! " + kMarks +
                                       " Ce champ garde au plus 2 décimale(s)."});
    const auto asked = mServices.CallsOf(CPDialogCallKind::kAskText);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].proposal, "1,234");
    EXPECT_DOUBLE_EQ(record.quantity, 4.0);
    EXPECT_DOUBLE_EQ(record.amount, 50.0);
}
