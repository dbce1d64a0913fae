// The commands of the dialogs that read number fields, typed key by key and clicked: a text the
// field refuses is shown with its message (what to type: the decimal comma, the decimals kept),
// the field selected, and never computed or stored as another number; the text as corrected is.

#include "foundation/CPClipboard.h"
#include "foundation/CPDataStructure.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/tests/ColumnFormat.h"
#include "model/account/CompteTransferSets.h"
#include "model/account/VRLChequierDataStructure.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/account/VRLOpAutoDataStructure.h"
#include "model/account/VRLOpAutoFunctions.h"
#include "model/account/VRLOperationFunctions.h"
#include "model/account/VRLSelectionDataStructure.h"
#include "model/account/VRLSimulationFunctions.h"
#include "model/account/tests/CompteOperations.h"
#include "model/group/GroupResourceSets.h"
#include "modules/editdialogs/EditChequierDialog.h"
#include "modules/editdialogs/EditDeviseDialog.h"
#include "modules/editdialogs/EditOperationAutoDialog.h"
#include "modules/editdialogs/EditPlacementEmpruntDialog.h"
#include "modules/editdialogs/EditSimulationDialog.h"
#include "modules/editdialogs/RunPointerDialog.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/editdialogs/tests/ListActionDialogFixture.h"
#include "modules/register/VRLCompteAction.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListImportFileAction.h"
#include "modules/register/VRLListPasteAction.h"
#include "port/gui/VirtualKeys.h"
#include "port/sys/SystemQueries.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <unistd.h>

namespace typednumberfieldstest {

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

// Replaces a field's text as a person does: the field clicked, its text selected, keys typed (an
// empty text: Backspace).
port::gui::ScriptedUser& TypeInto(port::gui::ScriptedUser& user, int32_t id, const char* typed)
{
    user.Click(id).Check([id] {
        ActiveWindow().SetFocusControl(id);
        ActiveWindow().SetSelection(id, 0, -1);
    });
    return typed[0] == 0 ? user.Key(port::gui::kKeyBack) : user.Type(typed);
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
        Devise euro;
        mGroupe.GetDevisesSet().ReadRecord(kReferenceDeviseId, euro);
        SetPString(euro.symbol, "\x80");
        mGroupe.GetDevisesSet().WriteRecord(kReferenceDeviseId, euro);
        InitOperationAuto(mAuto, 0);
        mAuto.next = StoredDate(MakeDate(10, 4, 2026));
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

namespace {

const std::string kDigits =
    "Ce nombre est incorrect. Ce nombre a trop de chiffres : 15 au plus, décimales comprises.";
const std::string kCurrency =
    "Ce nombre est incorrect. Après un montant, tapez le symbole d'une devise du groupe (son "
    "code si elle n'en a pas) ou le code de la devise du compte.";
const std::string kAlone = "Ce nombre est incorrect. Tapez le nombre seul, sans devise ni autre mot.";
const std::string kRequired = "Cette zone de texte est obligatoire.";
const std::string kNotNull = "Cette valeur ne peut être nulle.";

// What a field made of a text: the value kept, or the one message that refused it.
struct Reading {
    bool accepted = false;
    double value = 0.0;
    std::string said;
};

std::ostream& operator<<(std::ostream& out, const Reading& r)
{
    return r.accepted ? out << "read " << r.value : out << "refused \"" << r.said << "\"";
}

bool operator==(const Reading& a, const Reading& b)
{
    return a.accepted == b.accepted && (a.accepted ? std::fabs(a.value - b.value) < 1e-9 : a.said == b.said);
}

Reading Read(double value)
{
    return {true, value, ""};
}

Reading Refused(const std::string& said)
{
    return {false, 0.0, said};
}

// The group's euro "€" and dollar "$" (1 $ = 0,80 €); the account keeps euros.
class TypedFieldTableTest : public TypedNumberFieldsTest {
protected:
    TypedFieldTableTest()
    {
        mGroupe.AddDevise(2, "USD", 0.8);
        Devise dollar;
        mGroupe.GetDevisesSet().ReadRecord(2, dollar);
        SetPString(dollar.symbol, "$");
        mGroupe.GetDevisesSet().WriteRecord(2, dollar);
        mCompte.SetDeviseCode(FourCharCode(VRLUserPreferences::PStringToDeviseCode(P("EUR").GetPtr())));
    }

    // The one message said, or none.
    std::string OneSaid()
    {
        const std::vector<std::string> said = Said(CPDialogCallKind::kAlert);
        std::vector<std::string> errors = Said(CPDialogCallKind::kError);
        if (said.size() + errors.size() != 1)
            return said.size() + errors.size() == 0
                       ? ""
                       : "several: " + std::to_string(said.size() + errors.size());
        return said.empty() ? errors[0] : said[0];
    }

    // A kept formula's value when it is evaluated, as the schedule evaluates it when due.
    static Reading Due(const uint8_t* formula, CPFunctionsProvider& functions)
    {
        double value = 0.0;
        int16_t error = 0, position = 0, length = 0;
        if (!stored::EvaluateFormula(formula, &functions, value, error, position, length))
            return Refused("due: error " + std::to_string(error));
        return Read(value);
    }

    // After OK, a refusal leaves the dialog open: Annuler closes it.
    void OkThenCancelIfRefused(bool refused)
    {
        mUser.Click(kOk);
        if (refused)
            mUser.Hit(CPDialog::kCancelId);
    }

    // Ctrl+N: the operation's amount, typed, then OK.
    Reading OperationAmount(const char* typed, bool refused)
    {
        mServices.ClearCalls();
        mDialog.reset();
        OperationRecord record = NewOperation();
        mUser.In(1001).Check([&] { Dialog().DateItem.SetDate(MakeDate(10, 4, 2026)); });
        TypeInto(mUser, 13, typed);
        OkThenCancelIfRefused(refused);
        if (!Run(record, true))
            return Refused(OneSaid());
        return Read(std::fabs(record.amount));
    }

    // A split line's amount in a new line of an expense of 100.
    Reading SplitLineAmount(const char* typed, bool refused)
    {
        mServices.ClearCalls();
        OperationRecord parent = NewOperation();
        parent.amount = -100.0;
        parent.month = 1;
        SousOperationRecord line;
        InitSousOperationOf(line, parent);
        VRLDizoroDsOperationDialog dialog(mCompte, nullptr);
        mUser.In(1008);
        TypeInto(mUser, splitdialog::kAmount, typed);
        OkThenCancelIfRefused(refused);
        if (!dialog.Run(true, false, parent, 0, line))
            return Refused(OneSaid());
        return Read(std::fabs(line.amount));
    }

    // The automatic operation's amount, kept as typed and evaluated when due.
    Reading AutomaticAmount(const char* typed, bool refused)
    {
        mServices.ClearCalls();
        SetPString(mAuto.amountFormula, "0,00");
        TypeInto(OnOperationPage(), 41, typed);
        OkThenCancelIfRefused(refused);
        if (!EditAuto())
            return Refused(OneSaid());
        VRLOpAutoFunctions functions(mCompte, nullptr, mAuto);
        return Due(mAuto.amountFormula, functions);
    }

    // A simulation's amount, kept and evaluated when its curve is drawn.
    Reading SimulationAmount(const char* typed, bool refused)
    {
        mServices.ClearCalls();
        Simulation record;
        InitSimulation(record);
        Str255 name = P("Essai");
        mUser.In(1003);
        TypeInto(mUser, 30, typed);
        OkThenCancelIfRefused(refused);
        if (!EditSimulationDialog(mCompte, name, record))
            return Refused(OneSaid());
        VRLSimulationFunctions functions(mCompte, nullptr, record);
        return Due(record.amountFormula, functions);
    }

    // "Pointer..." of one operation of -10: the amount the statement shows.
    Reading TickedAmount(const char* typed, bool refused)
    {
        mServices.ClearCalls();
        VRLCompteListPrefs params{};
        VRLPointageValues values{MakeDate(4, 3, 2026), -10.0, 1, 0.0};
        mUser.In(1014);
        TypeInto(mUser, 9, typed);
        OkThenCancelIfRefused(refused);
        if (!RunPointerDialog(params, values))
            return Refused(OneSaid());
        return Read(std::fabs(values.entered));
    }

    // A currency's rate ("Taux", five decimals).
    Reading CurrencyRate(const char* typed, bool refused)
    {
        mServices.ClearCalls();
        Devise record;
        InitDevise(record);
        record.rate = 2.0;
        record.base = 1.0;
        Str255 name = P("CHF");
        mUser.In(1024);
        TypeInto(mUser, 11, typed);
        OkThenCancelIfRefused(refused);
        if (!EditDeviseDialog(name, record, true))
            return Refused(OneSaid());
        return Read(record.rate);
    }
};

std::string Long(char digit, size_t count)
{
    return std::string(count, digit);
}

} // namespace

// One table of texts over the amount fields: each field that takes a formula reads a text as
// the operation's amount reads it (the same value, or the same refusal saying what to type),
// and keeps nothing that fails when it is due; a number field reads the same numbers and
// refuses the rest with its own message. Nothing is ever kept as 0 or another number.
TEST_F(TypedFieldTableTest, EveryAmountFieldReadsATextAsTheOperationsAmount)
{
    const std::string kRate5 =
        "Ce nombre est incorrect. " + kMarks + " Ce champ garde au plus 5 décimale(s).";
    struct Case {
        std::string typed;
        Reading formula; // the operation's amount and every formula field
        Reading number;  // a number field with 2 decimals ("Pointer...")
        Reading rate;    // the currency's rate, 5 decimals, not 0
    };
    const Case cases[] = {
        {"1.500", Read(1500), Read(1500), Read(1500)},
        {"12.50", Refused(kAmount), Refused(kAmount), Refused(kRate5)},
        {"1,5", Read(1.5), Read(1.5), Read(1.5)},
        {"1 234,56", Read(1234.56), Read(1234.56), Read(1234.56)},
        {"1.234,56", Read(1234.56), Read(1234.56), Read(1234.56)},
        {"-", Refused(kAmount), Refused(kAmount), Refused(kRate5)},
        {"- ", Refused(kAmount), Refused(kAmount), Refused(kRate5)},
        // A number field shows a currency as typed and refuses it.
        {"12,50 EUR", Read(12.5), Refused(kAlone), Refused(kAlone)},
        {"12,50 €", Read(12.5), Refused(kAlone), Refused(kAlone)},
        {"12,50 $", Read(10.0), Refused(kAlone), Refused(kAlone)},
        {"12,50 XYZ", Refused(kCurrency), Refused(kAlone), Refused(kAlone)},
        {"0", Read(0), Read(0), Refused(kNotNull)},
        // "Pointer..." emptied would tick the operation at 0,00.
        {"", Refused(kRequired), Refused(kRequired), Refused(kNotNull)},
        {"9 999 999 999 999,99", Read(9999999999999.99), Read(9999999999999.99), Refused(kDigits)},
        {"10 000 000 000 000", Refused(kDigits), Refused(kDigits), Refused(kDigits)},
        {Long('9', 300), Refused(kDigits), Refused(kDigits), Refused(kDigits)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed.substr(0, 40) + "\"");
        const char* typed = c.typed.c_str();
        const bool formulaRefused = !c.formula.accepted;
        // An empty or zero amount keeps OK disabled in the operation and split-line dialogs.
        if (c.typed != "0" && !c.typed.empty()) {
            EXPECT_EQ(OperationAmount(typed, formulaRefused), c.formula) << "operation";
            EXPECT_EQ(SplitLineAmount(typed, formulaRefused), c.formula) << "split line";
        }
        EXPECT_EQ(AutomaticAmount(typed, formulaRefused), c.formula) << "automatic operation";
        EXPECT_EQ(SimulationAmount(typed, formulaRefused), c.formula) << "simulation";
        EXPECT_EQ(TickedAmount(typed, !c.number.accepted), c.number) << "Pointer...";
        EXPECT_EQ(CurrencyRate(typed, !c.rate.accepted), c.rate) << "currency rate";
    }
}

// Both durations of the calculator take 1 to 999: "Calculer" and OK refuse any other with the
// range's message, the field selected as typed, and show no result.
TEST_F(TypedNumberFieldsTest, ADurationOutOfItsRangeIsRefusedWithItsMessage)
{
    const std::string kRange = "Cette valeur doit être comprise entre 1 et 999.";
    struct Case {
        int16_t entry;
        int32_t field;
        const char* typed;
        std::string said;
    };
    const Case cases[] = {
        {4, 29, "0", kRange},     {4, 29, "1000", kRange}, {4, 29, "999999", kRange},
        {4, 29, "1.500", kRange}, {4, 29, "-", kWhole},    {4, 29, "", kRange},
        {4, 29, "-12", kRange},   {1, 17, "0", kRange},    {1, 17, "1000", kRange},
        {1, 17, "1.000", kRange}, {1, 17, "-", kWhole},    {2, 17, "0", kRange},
    };
    for (const int32_t button : {kCalculer, kOk}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.field) + " by " +
                         std::to_string(button));
            PlacementEmprunt record;
            InitPlacementEmprunt(record);
            const PlacementEmprunt stored = record;
            const int32_t resultLine = c.entry == 4 ? kPaymentLine : kSavingsResult;
            std::string shown = "?";
            bool selected = false;
            std::string kept;
            mServices.ClearCalls();
            mUser.In(kCalculator).Choose(kKind, c.entry);
            TypeInto(mUser, c.field, c.typed).Click(button).Check([&] {
                shown = ControlText(resultLine);
                selected = WholeTextSelected(c.field);
                kept = ControlText(c.field);
            });
            mUser.Key(port::gui::kKeyEscape);
            EXPECT_FALSE(EditPlacementEmpruntDialog(&record, true));
            EXPECT_EQ(Said(CPDialogCallKind::kAlert), std::vector<std::string>{c.said});
            EXPECT_EQ(shown, "");
            EXPECT_TRUE(selected);
            EXPECT_EQ(kept, c.typed);
            EXPECT_EQ(std::memcmp(&record, &stored, sizeof record), 0);
        }
    }
}

// "Calculer" with an amount or a rate emptied or null says why on the field, selected, in the
// savings and the loan kinds: nothing to compute is never a silent click.
TEST_F(TypedNumberFieldsTest, ACalculationWithoutAmountOrRateSaysWhy)
{
    const std::string kPositive = "Cette valeur doit être strictement positive.";
    struct Case {
        int16_t entry;
        int32_t field;
        const char* typed;
        std::string said;
    };
    const Case cases[] = {
        {4, 23, "", kRequired},  {4, 23, "0", kPositive}, {4, 25, "", kRequired},
        {4, 25, "0", kPositive}, {1, 11, "", kRequired},  {1, 11, "0", kPositive},
        {1, 13, "", kRequired},  {2, 11, "", kRequired},  {3, 13, "0", kPositive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\" in " + std::to_string(c.field));
        PlacementEmprunt record;
        InitPlacementEmprunt(record);
        const int32_t resultLine = c.entry == 4 ? kPaymentLine : kSavingsResult;
        std::string shown = "?";
        bool selected = false;
        mServices.ClearCalls();
        mUser.In(kCalculator).Choose(kKind, c.entry);
        TypeInto(mUser, c.field, c.typed).Click(kCalculer).Check([&] {
            shown = ControlText(resultLine);
            selected = WholeTextSelected(c.field);
        });
        mUser.Key(port::gui::kKeyEscape);
        EXPECT_FALSE(EditPlacementEmpruntDialog(&record, true));
        EXPECT_EQ(Said(CPDialogCallKind::kAlert), std::vector<std::string>{c.said});
        EXPECT_EQ(shown, "");
        EXPECT_TRUE(selected);
    }
}

// A number field shows every character as it is typed and reads the text as written or refuses
// it with what to type: "1e3" never becomes 13 under the person's eyes (a rate of 13 would make
// 12,50 $ worth 162,50 €), in the rate of a currency, "Pointer..." and each field the calculator's
// "Calculer" reads (amounts, rates, durations).
TEST_F(TypedFieldTableTest, ANumberFieldKeepsWhatIsTypedAndReadsItOrRefusesIt)
{
    const std::string kRate5 =
        "Ce nombre est incorrect. " + kMarks + " Ce champ garde au plus 5 décimale(s).";
    const std::string kWholeAlone =
        "Veuillez saisir un nombre entier. Tapez le nombre seul, sans devise ni autre mot.";
    struct Case {
        const char* typed;
        std::string rate;     // a currency's rate, 5 decimals
        std::string amount;   // an amount of 2 decimals ("Pointer...", the loan's amount)
        std::string percent;  // the calculator's rates, 4 decimals
        std::string duration; // the calculator's durations
    };
    const Case cases[] = {
        {"1e3", kRate5, kAmount, kRate, kWhole},        {"1E3", kRate5, kAmount, kRate, kWhole},
        {"12,5x", kRate5, kAmount, kRate, kWhole},      {"1O", kRate5, kAmount, kRate, kWhole},
        {"abc", kRate5, kAmount, kRate, kWhole},        {"12,50 EUR", kAlone, kAlone, kAlone, kWholeAlone},
        {"3 ans", kAlone, kAlone, kAlone, kWholeAlone}, {"4,5%", kRate5, kAmount, kRate, kWhole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        EXPECT_EQ(CurrencyRate(c.typed, true), Refused(c.rate)) << "currency rate";
        EXPECT_EQ(TickedAmount(c.typed, true), Refused(c.amount)) << "Pointer...";
        const struct {
            int16_t entry;
            int32_t field;
            const std::string& said;
        } fields[] = {{4, 23, c.amount},  {4, 25, c.percent}, {4, 29, c.duration}, {4, 33, c.amount},
                      {4, 35, c.percent}, {1, 11, c.amount},  {1, 13, c.percent},  {1, 17, c.duration}};
        for (const auto& f : fields) {
            SCOPED_TRACE("calculator field " + std::to_string(f.field));
            PlacementEmprunt record;
            InitPlacementEmprunt(record);
            std::string kept;
            std::string shown = "?";
            mServices.ClearCalls();
            mUser.In(kCalculator).Choose(kKind, f.entry);
            TypeInto(mUser, f.field, c.typed).Click(kCalculer).Check([&] {
                kept = ControlText(f.field);
                shown = ControlText(f.entry == 4 ? kPaymentLine : kSavingsResult);
            });
            mUser.Key(port::gui::kKeyEscape);
            EXPECT_FALSE(EditPlacementEmpruntDialog(&record, true));
            EXPECT_EQ(Said(CPDialogCallKind::kAlert), std::vector<std::string>{f.said});
            EXPECT_EQ(kept, c.typed);
            EXPECT_EQ(shown, "");
        }
    }
}

// A simulation's calculator refuses a count of payments its count field cannot show on OK, and
// stays open with the duration as typed, selected.
TEST_F(TypedNumberFieldsTest, ASimulationsCalculatorKeepsADurationItsCountRefuses)
{
    Simulation record;
    InitSimulation(record);
    const Simulation stored = record;
    Str255 name = P("Essai");
    std::string kept;
    bool selected = false;
    mUser.In(1003).Click(32).In(kCalculator).Choose(kKind, 4);
    TypeInto(mUser, 29, "999").Click(kOk).Check([&] {
        kept = ControlText(29);
        selected = WholeTextSelected(29);
    });
    mUser.Key(port::gui::kKeyEscape);
    mUser.In(1003).Hit(CPDialog::kCancelId);
    EXPECT_FALSE(EditSimulationDialog(mCompte, name, record));
    EXPECT_EQ(
        Said(CPDialogCallKind::kAlert),
        std::vector<std::string>{"Ce calcul compte 11988 échéances ; le nombre d'opérations en garde au "
                                 "plus 9999 : raccourcissez la durée."});
    EXPECT_EQ(kept, "999");
    EXPECT_TRUE(selected);
    EXPECT_EQ(std::memcmp(&record, &stored, sizeof record), 0);
}

// From an automatic operation, a loan the calculator refuses never changes the operation: no
// "Dépense de 0,00", no count of 0; a count of payments the count field cannot show whole is
// refused too, never cut; one that fits is taken whole.
TEST_F(TypedNumberFieldsTest, AnAutomaticOperationKeepsItsAmountWhenTheLoanIsRefused)
{
    VRLDesktopEditDialogServices services;
    VRLEditDialogServices* previous = SetEditDialogServices(&services);
    SetPString(mAuto.amountFormula, "50,00");
    mAuto.hasCountLimit = 1;
    mAuto.limitCount = 7;
    std::string count = "?";
    std::string amount = "?";
    std::string kept;
    bool selected = false;
    OnOperationPage().Click(60).In(kCalculator);
    TypeInto(mUser, 29, "0").Click(kOk);
    TypeInto(mUser, 29, "1000").Click(kOk);
    // The count refused keeps the calculator and what was typed, as the range refusal does.
    TypeInto(mUser, 29, "999").Click(kOk).Check([&] {
        kept = ControlText(29);
        selected = WholeTextSelected(29);
    });
    mUser.Key(port::gui::kKeyEscape);
    mUser.In(1002).Check([&] {
        count = ControlText(31);
        amount = ControlText(41);
    });
    mUser.Click(kOk);
    ASSERT_TRUE(EditAuto());
    const std::string range = "Cette valeur doit être comprise entre 1 et 999.";
    EXPECT_EQ(
        Said(CPDialogCallKind::kAlert),
        (std::vector<std::string>{range, range,
                                  "Ce calcul compte 11988 échéances ; le nombre d'opérations en garde au "
                                  "plus 9999 : raccourcissez la durée."}));
    EXPECT_EQ(kept, "999");
    EXPECT_TRUE(selected);
    EXPECT_EQ(count, "7");
    EXPECT_EQ(amount, "50,00");
    EXPECT_FALSE(mHasLoan);
    EXPECT_EQ(Str255(mAuto.amountFormula).ToUtf8(), "50,00");
    EXPECT_EQ(mAuto.limitCount, 7);

    // 833 years of monthly payments: 9 996, shown and kept whole.
    OnOperationPage().Click(60).In(kCalculator);
    TypeInto(mUser, 29, "833").Click(kOk);
    mUser.In(1002).Check([&] { count = ControlText(31); }).Click(kOk);
    const bool accepted = EditAuto();
    SetEditDialogServices(previous);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(count, "9996");
    EXPECT_EQ(mAuto.limitCount, 9996);
    EXPECT_TRUE(mHasLoan);
}

namespace {

const std::string kMarks2 = kMarks + " Ce champ garde au plus 2 décimale(s).";

// "« part » ne se lit pas dans un montant…": a part of a formula field that nothing evaluates.
std::string Unread(const std::string& part)
{
    return "«\u00A0" + part +
           "\u00A0» ne se lit pas dans un montant : tapez un nombre (-1 234,56), suivi au besoin d'une "
           "devise "
           "(12,50 €), ou une formule (12,50*2 ; une fonction suivie de ses parenthèses).";
}

// What the register's text import and paste say of a number that does not read at `line`.
std::string NotANumber(int line, const std::string& text, const std::string& hint)
{
    return "Ligne " + std::to_string(line) + ", colonne «\u00A0Montant\u00A0» : «\u00A0" + text +
           "\u00A0» n'est pas un nombre. " + hint + " Rien n'a été ajouté.";
}

// The accounts a text is typed in: the reference currency's, or dollars at 0,80 € or at 13 €.
struct AccountCurrency {
    const char* code;
    double dollarRate;
};
constexpr AccountCurrency kAccounts[] = {{"EUR", 0.8}, {"USD", 0.8}, {"USD", 13.0}};

// Every path by which a typed or pasted amount enters an account: the operation and split-line
// dialogs, the formulas kept and evaluated when due (automatic, predefined, simulated), the
// register's text import and its paste.
class AmountPathsTableTest : public TypedFieldTableTest {
protected:
    AmountPathsTableTest()
    {
        mRoot =
            std::filesystem::temp_directory_path() / ("virelle-amount-paths-" + std::to_string(::getpid()));
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
    }
    ~AmountPathsTableTest() override { std::filesystem::remove_all(mRoot); }

    void InAccountOf(const AccountCurrency& account)
    {
        Devise dollar;
        InitDevise(dollar);
        mGroupe.GetDevisesSet().ReadRecord(2, &dollar, sizeof dollar);
        dollar.rate = account.dollarRate;
        dollar.base = 1.0;
        mGroupe.GetDevisesSet().WriteRecord(2, &dollar, sizeof dollar);
        mCompte.SetDeviseCode(
            FourCharCode(VRLUserPreferences::PStringToDeviseCode(P(account.code).GetPtr())));
    }

    // A predefined operation's amount, evaluated when it is applied to a new operation.
    Reading PredefinedAmount(const char* typed, bool refused)
    {
        mServices.ClearCalls();
        OpPredefinie record;
        InitOpPredefinie(record, 0);
        record.hasAmount = 0;
        CPArray_T<int16_t> lines;
        Str255 name = P("Loyer");
        mUser.In(1016);
        TypeInto(mUser, 18, typed);
        OkThenCancelIfRefused(refused);
        VRLDesktopEditDialogServices services;
        VRLEditDialogServices* previous = SetEditDialogServices(&services);
        const bool accepted = services.EditOpPredefinie(mCompte, name, record, lines);
        SetEditDialogServices(previous);
        if (!accepted)
            return Refused(OneSaid());
        const OperationRecord operation = NewOperation();
        VRLOperationFunctions functions(mCompte, operation);
        return Due(record.amountFormula, functions);
    }

    std::vector<OperationRecord> Operations() { return AllOperations(mCompte); }

    // The one operation a register's import added, or its one message; the account is left empty.
    Reading Added(size_t before)
    {
        const std::vector<OperationRecord> all = Operations();
        Reading reading = all.size() == before + 1 && OneSaid().empty() ? Read(std::fabs(all.back().amount))
                          : all.size() == before                        ? Refused(OneSaid())
                                                 : Refused("added " + std::to_string(all.size()));
        OperationRecord record;
        for (int32_t position = 0; mCompte.GetFirstOperation(record, position);)
            mCompte.DeleteOperation(position);
        return reading;
    }

    // Fichier > Importer… of a UTF-8 text whose titles link its columns, "Importer" clicked.
    Reading ImportedAmount(const std::string& utf8)
    {
        mServices.ClearCalls();
        const std::string text = "Date\tLibellé\tMontant\r\n10/04/26\tLoyer\t" + utf8 + "\r\n";
        std::ofstream(mRoot / "Export.TXT", std::ios::binary) << text;
        std::string path = (mRoot / "Export.TXT").string();
        std::replace(path.begin(), path.end(), '/', '\\');
        CPFileSpec spec;
        MakeFileSpecFromPath(Str255::FromUtf8(path).GetPtr(), spec);
        VRLCompteList list(&mCompte);
        list.AttachToCompte();
        const size_t before = Operations().size();
        try {
            PostCompteAction(list.GetUndoHandler(), std::make_unique<ConfirmedTextImport>(list, spec));
        } catch (const CPException& failure) {
            return Refused(Str255(failure.GetMessage()).ToUtf8());
        }
        return Added(before);
    }

    // Edition > Coller of one line of the register's columns, the question answered OK.
    Reading PastedAmount(const std::string& utf8)
    {
        mServices.ClearCalls();
        std::vector<std::string> fields(18);
        fields[0] = "10/04/26";
        fields[2] = "Loyer";
        fields[9] = utf8;
        std::string line;
        for (size_t i = 0; i < fields.size(); ++i)
            line += fields[i] + (i + 1 < fields.size() ? "\t" : "\r\n");
        GetClipboard().PutText(port::Utf8ToWin1252(line));
        mServices.AnswerYes();
        VRLCompteList list(&mCompte);
        list.AttachToCompte();
        const size_t before = Operations().size();
        // Ctrl+V with no Shift held, whatever keys the dialogs typed before.
        port::SetModifierKeyQuery([] { return port::ModifierKeyState{}; });
        PostCompteAction(list.GetUndoHandler(), std::make_unique<VRLListPasteAction>(list));
        port::SetModifierKeyQuery(nullptr);
        return Added(before);
    }

    // The import's column dialog, answered "Importer" as it opens (titles linked).
    class ConfirmedTextImport : public VRLListImportFileAction {
    public:
        using VRLListImportFileAction::VRLListImportFileAction;
        bool RunTextDialog(CPImportDialog&, int16_t, CPTabCrStream&) override { return true; }
    };

    std::filesystem::path mRoot;
};

} // namespace

// One table of texts over every path an amount enters by, in an account of each currency: each
// text reads as meant, its currency converted into the account's (the account's own code is the
// amount itself at any rate), or is refused with one message that says what to type. A formula
// field keeps nothing that fails when it is due; the text import and the paste read amounts by
// the files' rule (the account's currency alone beside them) and refuse a text that does not read
// naming its line, adding nothing.
TEST_F(AmountPathsTableTest, EveryPathReadsATextInAnAccountOfEachCurrency)
{
    const std::string kWordHint = "Tapez le nombre seul, sans devise ni autre mot.";
    const Reading refusedWord = Refused(kWordHint);
    const Reading refusedNumber = Refused(kMarks2);
    struct Case {
        std::string typed;
        Reading formula[3]; // the operation's amount and every formula field, when due
        Reading file[3];    // the text import and the paste (a refusal: the hint after the line)
        bool pasted = true; // the clipboard carries the text in the program's characters
    };
    const Case cases[] = {
        {"1.150,00", {Read(1150), Read(1150), Read(1150)}, {Read(1150), Read(1150), Read(1150)}},
        {"1\u00A0150,00", {Read(1150), Read(1150), Read(1150)}, {Read(1150), Read(1150), Read(1150)}},
        {"1\u202F150,00", {Read(1150), Read(1150), Read(1150)}, {Read(1150), Read(1150), Read(1150)}, false},
        {"1150,00", {Read(1150), Read(1150), Read(1150)}, {Read(1150), Read(1150), Read(1150)}},
        {"1.500", {Read(1500), Read(1500), Read(1500)}, {Read(1500), Read(1500), Read(1500)}},
        {"100 EUR", {Read(100), Read(125), Read(7.69)}, {Read(100), refusedWord, refusedWord}},
        {"100 USD", {Read(80), Read(100), Read(100)}, {refusedWord, Read(100), Read(100)}},
        {"12,50 €", {Read(12.5), Read(15.63), Read(0.96)}, {Read(12.5), refusedWord, refusedWord}},
        {"12,50 $", {Read(10), Read(12.5), Read(12.5)}, {refusedWord, Read(12.5), Read(12.5)}},
        {"1\u00A0234,56 EUR",
         {Read(1234.56), Read(1543.2), Read(94.97)},
         {Read(1234.56), refusedWord, refusedWord}},
        {"12,50 e",
         {Refused(kCurrency), Refused(kCurrency), Refused(kCurrency)},
         {refusedWord, refusedWord, refusedWord}},
        {"12,50 eur",
         {Refused(kCurrency), Refused(kCurrency), Refused(kCurrency)},
         {Read(12.5), refusedWord, refusedWord}},
        {"1e3",
         {Refused(Unread("1e3")), Refused(Unread("1e3")), Refused(Unread("1e3"))},
         {refusedNumber, refusedNumber, refusedNumber}},
        {"abc",
         {Refused(Unread("abc")), Refused(Unread("abc")), Refused(Unread("abc"))},
         {refusedNumber, refusedNumber, refusedNumber}},
        {"1+",
         {Refused(Unread("1+")), Refused(Unread("1+")), Refused(Unread("1+"))},
         {Read(1), Read(1), Read(1)}},
        {"1,5%",
         {Refused(Unread("1,5%")), Refused(Unread("1,5%")), Refused(Unread("1,5%"))},
         {refusedNumber, refusedNumber, refusedNumber}},
        {"(12,50) EUR",
         {Refused(Unread("EUR")), Refused(Unread("EUR")), Refused(Unread("EUR"))},
         {Read(12.5), refusedWord, refusedWord}},
        {"12,50- EUR",
         {Refused(Unread("EUR")), Refused(Unread("EUR")), Refused(Unread("EUR"))},
         {Read(12.5), refusedWord, refusedWord}},
        {"12.50",
         {Refused(kAmount), Refused(kAmount), Refused(kAmount)},
         {Read(12.5), Read(12.5), Read(12.5)}},
    };
    // The file's refusal names the line: the second of the import (under its titles), the first
    // of the paste.
    const auto fileReading = [](const Reading& expected, int line, const std::string& text) {
        return expected.accepted ? expected : Refused(NotANumber(line, text, expected.said));
    };
    for (size_t a = 0; a < std::size(kAccounts); ++a) {
        InAccountOf(kAccounts[a]);
        for (const Case& c : cases) {
            SCOPED_TRACE("\"" + c.typed + "\" in " + kAccounts[a].code + " at " +
                         std::to_string(kAccounts[a].dollarRate));
            const char* typed = c.typed.c_str();
            const Reading& formula = c.formula[a];
            EXPECT_EQ(OperationAmount(typed, !formula.accepted), formula) << "operation";
            EXPECT_EQ(SplitLineAmount(typed, !formula.accepted), formula) << "split line";
            EXPECT_EQ(AutomaticAmount(typed, !formula.accepted), formula) << "automatic operation";
            EXPECT_EQ(PredefinedAmount(typed, !formula.accepted), formula) << "predefined operation";
            EXPECT_EQ(SimulationAmount(typed, !formula.accepted), formula) << "simulation";
            const std::string shown = Str255::FromBytes(port::Utf8ToWin1252(c.typed)).ToUtf8();
            EXPECT_EQ(ImportedAmount(c.typed), fileReading(c.file[a], 2, shown)) << "text import";
            if (c.pasted) {
                EXPECT_EQ(PastedAmount(c.typed), fileReading(c.file[a], 1, shown)) << "paste";
            }
        }
    }
}

namespace {

// Every path by which a whole number, a date or a formula a person types or another program
// writes enters an account, beside the amounts' paths.
class ReaderPathsTableTest : public AmountPathsTableTest {
protected:
    void Load(CPHandleStream& stream, const std::string& utf8)
    {
        const std::string bytes = port::Utf8ToWin1252(utf8);
        stream.WriteBytes(bytes.data(), int32_t(bytes.size()));
        stream.Seek(0, kSeekFromStart);
    }

    // Fichier > Importer… of a text whose first operation says how many split lines follow it:
    // the operations the account then holds (two when "2" is read), or the one message.
    Reading SplitCountImported(const std::string& utf8)
    {
        mServices.ClearCalls();
        const std::string text = "Date\tLibellé\tMontant\tNbr de sous-opérations\r\n"
                                 "10/04/26\tCourses\t-100,00\t" +
                                 utf8 +
                                 "\r\n10/04/26\tEau\t-40,00\t\r\n10/04/26\tGaz\t-60,00\t\r\n"
                                 "10/04/26\tSalaire\t1500,00\t\r\n";
        std::ofstream(mRoot / "Lignes.TXT", std::ios::binary) << port::Utf8ToWin1252(text);
        std::string path = (mRoot / "Lignes.TXT").string();
        std::replace(path.begin(), path.end(), '/', '\\');
        CPFileSpec spec;
        MakeFileSpecFromPath(Str255::FromUtf8(path).GetPtr(), spec);
        VRLCompteList list(&mCompte);
        list.AttachToCompte();
        try {
            PostCompteAction(list.GetUndoHandler(), std::make_unique<ConfirmedTextImport>(list, spec));
        } catch (const CPException& failure) {
            return Refused(Str255(failure.GetMessage()).ToUtf8());
        }
        const std::vector<OperationRecord> all = Operations();
        const Reading reading = !OneSaid().empty() ? Refused(OneSaid()) : Read(double(all.size()));
        OperationRecord record;
        for (int32_t position = 0; mCompte.GetFirstOperation(record, position);)
            mCompte.DeleteOperation(position);
        return reading;
    }

    // Compte > Préférences... > Chéquiers > Importer of one cheque book: its count of cheques.
    Reading ChequesImported(const std::string& utf8)
    {
        mServices.ClearCalls();
        CPResourceSet& set = mCompte.GetChequiersSet();
        const VRLChequierDataStructure fields(set);
        CPHandleStream memory(true, true);
        Load(memory, "Nom\tNombre de chèques\r\nCarnet\t" + utf8 + "\r\n");
        CPTabCrStream text(memory, false);
        set.ImportRecords(text, fields, ColumnFormat(fields, {"Nom", "Nombre de chèques"}, true), true,
                          false);
        if (!set.NameExists(P("Carnet")))
            return Refused(OneSaid());
        Chequier record{};
        const int16_t id = set.IdByName(P("Carnet"));
        set.ReadRecord(id, &record, sizeof record);
        set.RemoveRecordById(id);
        return OneSaid().empty() ? Read(record.count) : Refused(OneSaid());
    }

    // Compte > Préférences... > Automatiques > Importer of one automatic operation's "Montant":
    // the formula kept, evaluated when due.
    Reading AutomaticImported(const std::string& utf8)
    {
        mServices.ClearCalls();
        CPResourceSet& set = mCompte.GetOpAutosSet();
        VRLOpAutoDataStructure fields(set, mCompte.GetAutosSsOpsSet(), mCompte.GetSsOpPredsSet(),
                                      mCompte.GetCategoriesSet(), mCompte.GetAffectationsSet(),
                                      mCompte.GetModesSet(), mCompte.GetTargetsSet());
        const OperationRecord operation = NewOperation();
        const OperationAuto none{};
        VRLOperationFunctions operationFunctions(mCompte, operation);
        VRLOpAutoFunctions autoFunctions(mCompte, &operationFunctions, none);
        fields.SetFormulaFunctions(&autoFunctions, true);
        CPHandleStream memory(true, true);
        Load(memory, "Nom\tMontant\r\nLoyer\t" + utf8 + "\r\n");
        CPTabCrStream text(memory, false);
        set.ImportRecords(text, fields, ColumnFormat(fields, {"Nom", "Montant"}, true), true, false);
        if (!set.NameExists(P("Loyer")))
            return Refused(OneSaid());
        OperationAuto record{};
        const int16_t id = set.IdByName(P("Loyer"));
        set.ReadRecord(id, &record, sizeof record);
        set.RemoveRecordById(id);
        if (!OneSaid().empty())
            return Refused("imported and said: " + OneSaid());
        VRLOpAutoFunctions functions(mCompte, nullptr, record);
        return Due(record.amountFormula, functions);
    }

    // A predefined split line asking "Montant de : Électricité ?", answered with the text (then
    // "Annuler" when it is asked again): the split line's amount.
    Reading AskedSplitAmount(const std::string& utf8, bool refused)
    {
        mServices.ClearCalls();
        SousOpPredefinie predefinie;
        InitSousOpPredefinie(predefinie);
        SetPString(predefinie.label, "\xC9lectricit\xE9");
        predefinie.hasAmount = 1;
        predefinie.type = 0;
        CPResourceSet& set = mCompte.GetSsOpPredsSet();
        Str255 name = P("Électricité");
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, name, &predefinie, sizeof predefinie, nullptr);
        mServices.AnswerText(utf8);
        if (refused)
            mServices.Cancel();
        OperationRecord parent = NewOperation();
        parent.amount = -100.0;
        SousOperationRecord line;
        const bool made = mCompte.MakeSousOperationFromPredefinie(id, parent, line);
        set.RemoveRecordById(id);
        if (!made)
            return Refused(OneSaid());
        return OneSaid().empty() ? Read(std::fabs(line.amount)) : Refused("made and said: " + OneSaid());
    }

    // Compte > Préférences... > Sélections > Importer of a selection's "Date maxi": the refusal,
    // or none.
    Reading SelectionBoundImported(const std::string& utf8)
    {
        mServices.ClearCalls();
        auto& set = mCompte.GetSelectionsSet();
        const VRLSelectionDataStructure fields(set, mCompte.GetCategoriesSet(), mCompte.GetAffectationsSet(),
                                               mCompte.GetModesSet());
        CPHandleStream memory(true, true);
        Load(memory, "Nom\tDate maxi\r\nNovembre\t" + utf8 + "\r\n");
        CPTabCrStream text(memory, false);
        set.ImportRecords(text, fields, ColumnFormat(fields, {"Nom", "Date maxi"}, true), true, false);
        if (set.NameExists(P("Novembre")))
            set.RemoveRecordById(set.IdByName(P("Novembre")));
        return OneSaid().empty() ? Read(0) : Refused(OneSaid());
    }

    // Compte > Traiter les événements…, answered with the text: the date alert, or none.
    Reading EventsDate(const std::string& utf8)
    {
        mServices.ClearCalls();
        VRLCompteList list(&mCompte);
        list.AttachToCompte();
        mServices.AnswerText(utf8);
        list.ProcessEvents();
        return OneSaid().empty() ? Read(0) : Refused(OneSaid());
    }
};

// The refusal of a text imported into a preference pane's field, naming its line and column.
std::string PaneRefusal(const std::string& column, const std::string& text, const std::string& hint)
{
    return "Ligne 2, colonne «\u00A0" + column + "\u00A0» : «\u00A0" + text +
           "\u00A0» n'est pas un nombre. " + hint + " Rien n'a été ajouté.";
}

// The refusal of a formula imported into a preference pane, with what the entry field says.
std::string FormulaRefusal(const std::string& text, const std::string& said)
{
    return "Ligne 2, colonne «\u00A0Montant\u00A0», «\u00A0" + text + "\u00A0» : " + said +
           " Rien n'a été ajouté.";
}

std::string ArgumentCount(const std::string& function, int count)
{
    return "La fonction «\u00A0" + function + "\u00A0» ne prend pas " + std::to_string(count) +
           " argument(s) : tapez-la avec ceux qu'elle attend (la liste des fonctions les montre), entre "
           "parenthèses et séparés par «\u00A0;\u00A0».";
}

} // namespace

// One table of texts over every path a whole number, a date or a formula enters an account by:
// each text is read as meant (a whole number as typed, "2,00" as 2; a formula as its entry field
// reads and keeps it, whether typed, answered or imported) or refused naming its place; nothing is
// stored as another number, and nothing that fails when it is due is kept.
TEST_F(ReaderPathsTableTest, EveryPathReadsAWholeNumberADateOrAFormulaAsMeantOrRefusesIt)
{
    const std::string wholeHint = kMarks + " Ce champ ne garde pas de décimales.";
    const std::string aloneHint = "Tapez le nombre seul, sans devise ni autre mot.";
    const Reading badDate = Refused("Date incorrecte !");
    const std::string nbr = "Nbr de sous-opérations";
    const std::string cheques = "Nombre de chèques";
    const auto splitRefused = [&](const std::string& text, const std::string& hint) {
        return Refused("Ligne 2, colonne «\u00A0" + nbr + "\u00A0» : «\u00A0" + text +
                       "\u00A0» n'est pas un nombre. " + hint + " Rien n'a été ajouté.");
    };
    struct Case {
        std::string text;
        Reading operations; // after the text import of a count of split lines
        Reading cheques;    // the cheque book's count imported
        Reading formula;    // the automatic operation's amount typed, when due
        Reading asked;      // a predefined split line's asked amount
        Reading events;     // "Traiter les événements…"
    };
    // The evaluator folds a level's operators from its last operand back: 14/(127/26).
    const double fraction = 14.0 / (127.0 / 26.0);
    const Case cases[] = {
        {"1.500", Read(1), Read(1500), Read(1500), Read(1500), badDate},
        {"1,5", splitRefused("1,5", wholeHint), Refused(PaneRefusal(cheques, "1,5", wholeHint)), Read(1.5),
         Read(1.5), Read(0)},
        {"2,00", Read(2), Read(2), Read(2), Read(2), badDate},
        {"25,00", Read(1), Read(25), Read(25), Read(25), badDate},
        {"1\u00A0234,56", splitRefused("1\u00A0234,56", wholeHint),
         Refused(PaneRefusal(cheques, "1\u00A0234,56", wholeHint)), Read(1234.56), Read(1234.56), badDate},
        {"1e3", splitRefused("1e3", wholeHint), Refused(PaneRefusal(cheques, "1e3", wholeHint)),
         Refused(Unread("1e3")), Refused(Unread("1e3")), Read(0)},
        {"-", splitRefused("-", wholeHint), Refused(PaneRefusal(cheques, "-", wholeHint)), Refused(kAmount),
         Refused(kAmount), badDate},
        {"", Read(4), Read(0), Refused(kRequired), Refused(""), Read(0)},
        {"14/127/26", splitRefused("14/127/26", wholeHint),
         Refused(PaneRefusal(cheques, "14/127/26", wholeHint)), Read(fraction),
         Read(2.87), // the split line made is money: rounded to the decimals
         badDate},
        {"12,50 e", splitRefused("12,50 e", aloneHint), Refused(PaneRefusal(cheques, "12,50 e", aloneHint)),
         Refused(kCurrency), Refused(kCurrency), badDate},
        {"DevEUR()", splitRefused("DevEUR()", wholeHint),
         Refused(PaneRefusal(cheques, "DevEUR()", wholeHint)), Refused(ArgumentCount("DevEUR", 0)),
         Refused(ArgumentCount("DevEUR", 0)), badDate},
        {"DevEUR(1;2)", splitRefused("DevEUR(1;2)", wholeHint),
         Refused(PaneRefusal(cheques, "DevEUR(1;2)", wholeHint)), Refused(ArgumentCount("DevEUR", 2)),
         Refused(ArgumentCount("DevEUR", 2)), badDate},
    };
    InAccountOf(kAccounts[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(SplitCountImported(c.text), c.operations) << "text import's count of split lines";
        EXPECT_EQ(ChequesImported(c.text), c.cheques) << "cheque books' import";
        if (c.text != "") {
            // Typed where the entry field reads it, then imported: the same reading, the refusal
            // naming the line and column.
            EXPECT_EQ(AutomaticAmount(c.text.c_str(), !c.formula.accepted), c.formula) << "automatic entry";
        }
        const Reading imported =
            c.formula.accepted ? c.formula : Refused(FormulaRefusal(c.text, c.formula.said));
        EXPECT_EQ(AutomaticImported(c.text), imported) << "automatic operations' import";
        EXPECT_EQ(AskedSplitAmount(c.text, !c.asked.accepted), c.asked)
            << "asked amount of a predefined split line";
        EXPECT_EQ(EventsDate(c.text), c.events) << "events' date";
    }
}

// A date a person types or a file gives, over the paths that read dates: a selection's bound
// imported (one whole date of the window or a date formula, else refused naming line and
// column), a date answered (one whole date, else the date alert); never read as another day.
TEST_F(ReaderPathsTableTest, EveryPathReadsADateOfTheWindowOrRefusesIt)
{
    const Reading badDate = Refused("Date incorrecte !");
    const auto boundRefused = [](const std::string& text, const std::string& said) {
        return Refused("Ligne 2, colonne «\u00A0Date maxi\u00A0», «\u00A0" + text + "\u00A0» : " + said +
                       " Rien n'a été ajouté.");
    };
    struct Case {
        std::string text;
        Reading bound;  // a selection's "Date maxi" imported
        Reading events; // "Traiter les événements…"
    };
    const Case cases[] = {
        {"30/11/26", Read(0), Read(0)},
        {"15/03/2049", Read(0), Read(0)},
        {"01/01/60", Read(0), Read(0)},
        {"31/11/26", boundRefused("31/11/26", "Date incorrecte !"), badDate},
        {"14/127/26", boundRefused("14/127/26", "Date incorrecte !"), badDate},
        {"01/01/1899", boundRefused("01/01/1899", "Date incorrecte !"), badDate},
        {"DebM()", Read(0), badDate},
        {"DebM(-1)", boundRefused("DebM(-1)", "Mauvais paramètres !"), badDate},
        {"Mois(55221)sssss", boundRefused("Mois(55221)sssss", "Mauvais paramètres !"), badDate},
    };
    InAccountOf(kAccounts[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(SelectionBoundImported(c.text), c.bound) << "selection's bound imported";
        EXPECT_EQ(EventsDate(c.text), c.events) << "events' date";
    }
}

namespace {

// The refusal of a whole number beyond what its field takes, naming line and column.
std::string BoundsRefusal(const std::string& column, const std::string& text, int64_t low, int64_t high)
{
    return "Ligne 2, colonne «\u00A0" + column + "\u00A0», «\u00A0" + text +
           "\u00A0» : Cette valeur doit être comprise entre " + std::to_string(low) + " et " +
           std::to_string(high) + ". Rien n'a été ajouté.";
}

} // namespace

// Every enumerated field of every record set of an account, imported by its preference pane
// ("Importer") at the edges of a signed byte and past them: a value is kept as itself (it reads
// back as imported) or refused naming its line and column, never kept as another number; a payment
// mode's kind takes its own choices only.
TEST_F(ReaderPathsTableTest, EveryEnumeratedFieldTakesWhatItHoldsOrIsRefused)
{
    InAccountOf(kAccounts[0]);
    const std::vector<int> edges = {-129, -128, -1, 0, 1, 5, 6, 127, 128, 200, 255, 256};
    int enumerated = 0;
    for (const CompteTransferSet& row : GetCompteTransferSets()) {
        // A new selection or filter is not yet made from an imported line (their sets take a mask
        // object, the import a bare record): those sets are left out.
        if (row.type == FourCharLo("SEL ") || row.type == FourCharLo("FLTR"))
            continue;
        const std::unique_ptr<CPResourceStructure> fields = row.makeDescriptor(mCompte);
        CPResourceSet& set = fields->GetResourceSet();
        for (int16_t index = 2; index <= fields->GetFieldCount(); ++index) {
            FourCharCode code = 0, type = 0;
            int16_t offset = 0, size = 0;
            fields->GetFieldInfo(index, code, type, offset, size);
            if (type != kFieldTypeEnum)
                continue;
            ++enumerated;
            Str255 name;
            fields->GetFieldName(index, name);
            const std::string column = name.ToUtf8();
            const bool modeKind = row.type == FourCharLo("MODE") && code == FourCharHi("type");
            const int64_t low = modeKind ? 0 : -128, high = modeKind ? 5 : 127;
            for (const int value : edges) {
                const std::string text = std::to_string(value);
                SCOPED_TRACE(column + " = " + text);
                mServices.ClearCalls();
                CPHandleStream memory(true, true);
                Load(memory, "Nom\t" + column + "\r\nChoix\t" + text + "\r\n");
                CPTabCrStream stream(memory, false);
                set.ImportRecords(stream, *fields, ColumnFormat(*fields, {"Nom", column}, true), true, false);
                const bool kept = set.NameExists(P("Choix"));
                Str255 read;
                if (kept) {
                    int16_t id = set.IdByName(P("Choix"));
                    fields->GetFieldText(&id, index, read);
                    set.RemoveRecordById(id);
                }
                if (value >= low && value <= high) {
                    EXPECT_TRUE(kept) << OneSaid();
                    EXPECT_EQ(read.ToUtf8(), text);
                    EXPECT_EQ(OneSaid(), "");
                } else {
                    EXPECT_FALSE(kept) << "kept as " << read.ToUtf8();
                    EXPECT_EQ(OneSaid(), BoundsRefusal(column, text, low, high));
                }
            }
        }
    }
    EXPECT_GE(enumerated, 10);
}

}  // namespace typednumberfieldstest
