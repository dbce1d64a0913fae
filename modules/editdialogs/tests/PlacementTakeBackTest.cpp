// Every figure of the calculator taken back into a repetition of operations (an automatic
// operation, a simulation), checked against what the person saw in the calculator: the amount
// paid or received each month, never a capital, a loan's payment with its insurance.

#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/EditOperationAutoDialog.h"
#include "modules/editdialogs/EditSimulationDialog.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"

namespace placementtakebacktest {

using namespace editdialogtest;

namespace {

constexpr int32_t kCalculator = 1033;
constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;
constexpr int32_t kKind = 3;
constexpr int32_t kSavingsResult = 20;
constexpr int32_t kPaymentLine = 38;
constexpr int32_t kCalculer = 41;

// Where the repetition's amount comes from: what the person typed, or the figure the
// calculator's line showed once "Calculer" was pressed.
enum class Figure { kTyped, kShown, kRefused };

struct Row {
    const char* what;
    int32_t entry;    // the kind pop-up
    int32_t question; // 6 or 7; the loan ignores it
    const char* amount;
    const char* rate;
    bool monthlyRate;
    const char* duration;
    bool months;
    const char* insurance; // the loan's
    bool insurancePerMonth;
    Figure figure;
    const char* monthly; // the amount text each operation carries
    int16_t count;
    uint8_t type; // 0 "Dépense", 1 "Recette"
};

const char* const kSingleSum =
    "« Placement simple » place ou rapporte une seule somme, une fois : elle ne peut pas "
    "se répéter chaque mois. Choisissez « Placement mensuel » ou « Placement à "
    "revenus mensuels ».";

const Row kRows[] = {
    {"simple, capital at term", 1, 6, "1000", "5", false, "12", false, "0", false, Figure::kRefused, "", 0,
     0},
    {"simple, sum to place", 1, 7, "50000", "2,5", false, "10", false, "0", false, Figure::kRefused, "", 0,
     0},
    {"monthly savings, capital at term", 2, 6, "200", "2,5", false, "10", false, "0", false, Figure::kTyped,
     "200,00", 120, 0},
    {"monthly savings, sum each month", 2, 7, "50000", "5", false, "10", false, "0", false, Figure::kShown,
     "322,60", 120, 0},
    {"monthly income, capital to place", 3, 6, "500", "2,5", false, "10", false, "0", false, Figure::kTyped,
     "500,00", 120, 1},
    {"monthly income, sum withdrawn", 3, 7, "100000", "0,5", true, "120", true, "0", false, Figure::kShown,
     "1 110,21", 120, 1},
    {"loan without insurance", 4, 6, "100000", "5", false, "12", false, "0", false, Figure::kShown, "924,89",
     144, 0},
    {"loan, insurance per month", 4, 6, "100000", "5", false, "12", false, "20", true, Figure::kShown,
     "944,89", 144, 0},
    {"loan, insurance per month, in months at a monthly rate", 4, 6, "10000", "0,5", true, "36", true, "12,5",
     true, Figure::kShown, "316,72", 36, 0},
    {"loan, insurance in percent", 4, 6, "100000", "5", false, "12", false, "0,36", false, Figure::kShown,
     "943,05", 144, 0},
};

// The figure after the line's last "= " or ": ": what the person reads as the monthly amount.
std::string LastFigure(const std::string& line)
{
    const size_t equals = line.rfind("= ");
    const size_t colon = line.rfind(": ");
    const size_t at = equals != std::string::npos ? equals + 2 : colon != std::string::npos ? colon + 2 : 0;
    const size_t start = line.find_first_not_of(' ', at);
    return start == std::string::npos ? std::string() : line.substr(start);
}

class PlacementTakeBackTest : public OperationDialogTest {
protected:
    PlacementTakeBackTest() : mPrevious(SetEditDialogServices(&mDesktop))
    {
        mGroupe.SetUseThousandsSeparator(true);
    }
    ~PlacementTakeBackTest() override { SetEditDialogServices(mPrevious); }

    // A field's whole text selected, then replaced by keys as a person types.
    void Enter(int32_t field, const char* text)
    {
        mUser
            .Check([field] {
                ActiveWindow().SetFocusControl(field);
                ActiveWindow().SetSelection(field, 0, -1);
            })
            .Type(text);
    }

    // Fills the calculator with the row, presses "Calculer" and notes the line it shows; then OK,
    // and for a refused answer the calculator's own way out (its cancel, or Esc when it has none).
    void Calculate(const Row& row, bool hasCancel, std::string& seen)
    {
        mUser.In(kCalculator).Choose(kKind, row.entry);
        const bool loan = row.entry == 4;
        if (!loan)
            mUser.Click(row.question);
        Enter(loan ? 23 : 11, row.amount);
        Enter(loan ? 25 : 13, row.rate);
        mUser.Click(loan ? (row.monthlyRate ? 27 : 26) : (row.monthlyRate ? 15 : 14));
        Enter(loan ? 29 : 17, row.duration);
        mUser.Click(loan ? (row.months ? 31 : 30) : (row.months ? 19 : 18));
        if (loan) {
            Enter(35, row.insurance);
            mUser.Click(row.insurancePerMonth ? 37 : 36);
        }
        mUser.Click(kCalculer)
            .Check([&seen, loan] { seen = ControlText(loan ? kPaymentLine : kSavingsResult); })
            .Click(kOk);
        if (row.figure == Figure::kRefused) {
            if (hasCancel)
                mUser.Click(kCancel);
            else
                mUser.Key(port::gui::kKeyEscape);
        }
    }

    // The repetition the caller stored, and the alerts said on the way.
    struct Taken {
        bool stored = false;
        int16_t periodCount = 0;
        uint8_t periodUnit = 0;
        uint8_t hasCountLimit = 0;
        int16_t limitCount = 0;
        uint8_t type = 0;
        std::string amount;
        std::vector<std::string> alerts;
    };

    // A simulation and an automatic operation name their repetition's fields alike.
    template <class Record> Taken TakenFrom(bool stored, const Record& record)
    {
        Taken taken;
        taken.stored = stored;
        taken.periodCount = record.periodCount;
        taken.periodUnit = record.periodUnit;
        taken.hasCountLimit = record.hasCountLimit;
        taken.limitCount = record.limitCount;
        taken.type = record.type;
        taken.amount = Str255(record.amountFormula).ToUtf8();
        for (const auto& alert : mServices.CallsOf(CPDialogCallKind::kAlert))
            taken.alerts.push_back(alert.text);
        return taken;
    }

    Taken ThroughSimulation(const Row& row, std::string& seen)
    {
        Simulation record;
        InitSimulation(record);
        SetPString(record.amountFormula, "1");
        Str255 name = P("Epargne mensuelle");
        mServices.ClearCalls();
        mUser.In(1003).Hit(32);
        Calculate(row, true, seen);
        mUser.In(1003).Hit(kOk);
        const bool stored = EditSimulationDialog(mCompte, name, record);
        return TakenFrom(stored, record);
    }

    Taken ThroughAutomaticOperation(const Row& row, std::string& seen)
    {
        OperationAuto record;
        InitOperationAuto(record, 0);
        record.next = MakeDate(1, 1, 2027);
        SetPString(record.amountFormula, "1");
        Str255 name = P("Epargne mensuelle");
        CPArray_T<int16_t> splitLines;
        bool hasLoan = false;
        PlacementEmprunt loan;
        InitPlacementEmprunt(loan);
        mServices.ClearCalls();
        mUser.In(1002).Hit(60);
        Calculate(row, false, seen);
        mUser.In(1002).Hit(kOk);
        const bool stored = EditOperationAutoDialog(mCompte, name, record, splitLines, hasLoan, loan);
        EXPECT_EQ(hasLoan, row.figure != Figure::kRefused) << row.what;
        return TakenFrom(stored, record);
    }

    void Expect(const Row& row, const Taken& taken, const std::string& seen, const char* caller)
    {
        SCOPED_TRACE(std::string(caller) + ": " + row.what);
        ASSERT_TRUE(taken.stored);
        if (row.figure == Figure::kRefused) {
            // Said, and the operation as it was: one occurrence of its own amount.
            EXPECT_EQ(taken.alerts, std::vector<std::string>{kSingleSum});
            EXPECT_EQ(taken.amount, "1");
            EXPECT_EQ(taken.hasCountLimit, 0);
            return;
        }
        EXPECT_TRUE(taken.alerts.empty());
        // The figure the person saw or typed is the one each month carries.
        EXPECT_EQ(taken.amount, row.monthly);
        if (row.figure == Figure::kShown) {
            EXPECT_EQ(LastFigure(seen), row.monthly) << seen;
        }
        EXPECT_EQ(taken.periodCount, 1);
        EXPECT_EQ(taken.periodUnit, kUnitMonths);
        EXPECT_EQ(taken.hasCountLimit, 1);
        EXPECT_EQ(taken.limitCount, row.count);
        EXPECT_EQ(taken.type, row.type);
    }

    VRLDesktopEditDialogServices mDesktop;
    VRLEditDialogServices* mPrevious;
};

} // namespace

TEST_F(PlacementTakeBackTest, EachAnswerRepeatsWhatIsPaidOrReceivedEachMonth)
{
    for (const Row& row : kRows) {
        std::string seen;
        const Taken simulation = ThroughSimulation(row, seen);
        Expect(row, simulation, seen, "simulation");
        const Taken automatic = ThroughAutomaticOperation(row, seen);
        Expect(row, automatic, seen, "automatic operation");
    }
}

TEST_F(PlacementTakeBackTest, TheFiguresOfTheSavingsPlanAndTheInsuredLoan)
{
    // The capital at term shows in the calculator; the simulation repeats the 200,00 placed.
    std::string seen;
    const Taken savings = ThroughSimulation(kRows[2], seen);
    EXPECT_EQ(seen, "Résultat : 27 250,85");
    EXPECT_EQ(savings.amount, "200,00");
    const Taken loan = ThroughAutomaticOperation(kRows[7], seen);
    EXPECT_EQ(seen, "Mensualité :  924,89 + 20,00 d'assurance = 944,89");
    EXPECT_EQ(loan.amount, "944,89");
}

} // namespace placementtakebacktest
