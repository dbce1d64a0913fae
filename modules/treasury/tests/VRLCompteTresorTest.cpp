// The account's cash-flow module without a window: settings, period commands, the simulation
// curve, the projection of each kind of item and the simulation items kept with the sets.

#include "modules/common/tests/AccountModuleFixture.h"

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTotaux.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetailOpener.h"
#include "modules/reports/VRLUserDetailFilter.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "modules/treasury/VRLTresorSimuViews.h"
#include "modules/treasury/VRLUserTresor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// The dates in these tests count seconds, so multiples of kDay and kWeek can be added to them
// directly.
constexpr int32_t kDay = 86400;
constexpr int32_t kWeek = 7 * kDay;

// Gives each test a cash-flow module attached to the fixture's account, with no window. The tests
// put categories, automatic operations and simulations into the account's own sets, then call
// ShowSimulations to have them listed, or change records while the list is shown. They read the
// outcome from the simulation curve, which starts as a copy of the account's final curve and takes
// in the amounts of the enabled items.
struct TresorModuleTest : AccountModuleTest {
    TresorModuleTest()
    {
        module = std::make_unique<VRLCompteTresor>(&compte, true);
        module->AttachToCompte();
    }
    // The account belongs to the base class and is still there when the module goes, which matters
    // because the module writes its settings back to it at that point.
    ~TresorModuleTest() override { module.reset(); }

    // Every (date, cumulated balance) of the simulation curve.
    std::vector<std::pair<int32_t, double>> Curve()
    {
        std::vector<std::pair<int32_t, double>> items;
        TresorCumul& curve = module->GetSimulationCurve();
        // Positions start at 1, and the loop ends at the first one for which the curve has no date
        // or no balance.
        for (int32_t i = 1;; ++i) {
            int32_t date = 0;
            double balance = 0.0;
            if (!curve.GetItemDate(i, date) || !curve.GetCumulAt(i, balance))
                break;
            items.emplace_back(date, balance);
        }
        return items;
    }
    int16_t AddCategorie(const char* name, double objective)
    {
        Categorie record;
        record.objective = objective;
        Str255 text = Str255::FromUtf8(name);
        auto& set = compte.GetCategoriesSet();
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, text, record, nullptr);
        return id;
    }
    // Adds an automatic operation whose first date is next. Type 1 keeps the formula's sign as
    // written, so a negative formula makes an expense. Before the list is first shown such an
    // operation is listed disabled; added later, it is projected at once.
    int16_t AddAuto(const char* name, const char* formula, int32_t next, uint8_t unit = kUnitMonths)
    {
        OperationAuto record;
        SetPString(record.amountFormula, formula);
        record.next = StoredDate(next);
        record.periodUnit = unit;
        record.type = 1;
        Str255 text = Str255::FromUtf8(name);
        auto& set = compte.GetOpAutosSet();
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, text, record, nullptr);
        return id;
    }
    // The record comes by value so that a test can set limits, months or the enabled field before
    // it is filed.
    int16_t AddSimulation(Simulation record, const char* name = "Projet")
    {
        Str255 text = Str255::FromUtf8(name);
        auto& set = compte.GetSimulationsSet();
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, text, record, nullptr);
        return id;
    }
    // Type 1 keeps the formula's sign and type 0 turns it round: 50 with type 0 is shown as -50. A
    // simulation made here is enabled from the start, unlike a category or an automatic operation
    // listed for the first time.
    static Simulation MakeSimulation(const char* formula, int32_t next, uint8_t unit = kUnitMonths,
                                     uint8_t type = 1)
    {
        Simulation record;
        SetPString(record.amountFormula, formula);
        record.next = StoredDate(next);
        record.periodUnit = unit;
        record.type = type;
        return record;
    }
    // Gives the item's position in the list, from 1, or 0 when it is not there. Positions move
    // when items come and go, so it is asked again before each use.
    int32_t FindKind(uint8_t kind, int16_t id)
    {
        int32_t index = 0;
        module->FindItem(kind, id, index);
        return index;
    }

    // Held by pointer so that a test can destroy the module and open another on the same account.
    std::unique_ptr<VRLCompteTresor> module;
};

TEST_F(TresorModuleTest, ANewAccountShowsTheCurrentYearAtTheDefaultScale)
{
    const VRLCompteTresorPrefs& prefs = module->GetDisplaySettings();
    const uint16_t year = uint16_t(GetCurrentYear());
    EXPECT_EQ(module->GetPeriod().GetStart(), MakeDate(1, 1, year));
    EXPECT_EQ(module->GetMonthCount(), 12);
    // The chart ends on the first day of the next year, one day past the last day of the twelve
    // months.
    EXPECT_EQ(module->GetChartPeriod().GetEnd(), MakeDate(1, 1, uint16_t(year + 1)));
    EXPECT_EQ(prefs.step1, 1);
    EXPECT_EQ(prefs.step2, 40);
    EXPECT_FALSE(module->IsGridShown());
    EXPECT_EQ(prefs.displaySwitch, 0);
    EXPECT_TRUE(module->IsFinalShown() && module->IsReelShown() && module->IsBanqueShown());

    bool enabled = true, checked = false;
    // The commands for the number of months follow one another; the fourth stands for 12.
    module->FindCommandStatus(kCmdTresorMonths3 + 3, &enabled, &checked);
    EXPECT_TRUE(checked) << "12 months";
    // The narrowest step is 1, which is where a new account starts, so only widening is possible.
    module->FindCommandStatus(kCmdTresorNarrow, &enabled, nullptr);
    EXPECT_FALSE(enabled);
    module->FindCommandStatus(kCmdTresorReduce, &enabled, nullptr);
    EXPECT_TRUE(enabled);
    // From 40, 39 reductions lead to 1, the smallest zoom, where the command is disabled.
    for (int i = 0; i < 39; ++i)
        module->ObeyCommand(kCmdTresorReduce);
    module->FindCommandStatus(kCmdTresorReduce, &enabled, nullptr);
    EXPECT_FALSE(enabled) << "zoom 1";
    // More commands than the range allows: the step stops at 40 and the surplus ones change
    // nothing.
    for (int i = 0; i < 45; ++i)
        module->ObeyCommand(kCmdTresorWiden);
    EXPECT_EQ(module->GetDisplaySettings().step1, 40);
}

// An account kept in another currency than the reference opens its forecast in its own: the
// toolbar's list, the amounts and the dialogs name the currency the figures are in from the first
// opening; a currency chosen since is kept.
TEST_F(TresorModuleTest, TheForecastOpensInTheCurrencyItsFiguresAreIn)
{
    // Keeps the currency code the module gives its toolbar, which can then be checked without a
    // window.
    struct Recording : VRLCompteTresor {
        using VRLCompteTresor::VRLCompteTresor;
        void ShowToolbarDevise(FourCharCode code) override { shown = code; }
        FourCharCode shown = 0;
    };
    groupe.AddDevise(2, "USD", 0.8);
    const FourCharCode dollar = FourCharCode(groupe.GetDeviseCode(2));
    const FourCharCode euro = FourCharCode(groupe.GetDeviseCode(1));
    // The fixture's module goes first, because on its way out it would write its own settings over
    // the ones stored below.
    module.reset();
    compte.SetDeviseCode(dollar);
    // 0 means that no currency was chosen, and the account's dollars are then used unconverted.
    // With euros chosen, 100 dollars at 0.8 are shown as 80.
    for (const FourCharCode chosen : {FourCharCode(0), euro}) {
        VRLCompteTresorPrefs prefs;
        compte.GetTresorPrefs(prefs);
        prefs.currency = chosen;
        compte.SetTresorPrefs(prefs);
        Recording tresor(&compte, true);
        tresor.AttachToCompte();
        tresor.StartListening();
        const FourCharCode expected = chosen != 0 ? chosen : dollar;
        EXPECT_EQ(tresor.shown, expected);
        EXPECT_EQ(tresor.GetDevise(), expected);
        EXPECT_EQ(tresor.GetSymbolDevise(), expected);
        EXPECT_EQ(tresor.ConvertsAmounts(), chosen == euro);
        EXPECT_DOUBLE_EQ(tresor.ConvertShown(100.0), chosen == euro ? 80.0 : 100.0);
    }
}

TEST_F(TresorModuleTest, StoredSettingsOutOfRangeReadSoundly)
{
    struct Case {
        int16_t pixels, zoom, divider;
        int16_t wantPixels, wantZoom, wantDivider;
    };
    // The step is held between 1 and 40, and the zoom is raised to at least 1 but not cut at 300.
    // The divider's 200 replaces a value of 0 or less and is no minimum, since 150 is kept.
    const Case cases[] = {{0, 0, 0, 1, 1, 200}, {99, -5, -3, 40, 1, 200}, {7, 300, 150, 7, 300, 150}};
    for (const Case& c : cases) {
        VRLCompteTresorPrefs stored;
        InitModulePeriodPrefsD(stored);
        stored.step1 = c.pixels;
        stored.step2 = c.zoom;
        stored.int22 = c.divider;
        const VRLCompteTresorPrefs sound = SoundTresorPrefs(stored);
        EXPECT_EQ(sound.step1, c.wantPixels);
        EXPECT_EQ(sound.step2, c.wantZoom);
        EXPECT_EQ(sound.int22, c.wantDivider);
    }
    // Settings that are all zeros have no start date either, and get the first day of the current
    // year.
    VRLCompteTresorPrefs none{};
    EXPECT_EQ(SoundTresorPrefs(none).periodStart, MakeDate(1, 1, uint16_t(GetCurrentYear())));
}

TEST_F(TresorModuleTest, PeriodCommandsMoveTheStartAndPullTheCursorIn)
{
    module->SetMonthCount(3);
    const int32_t start = module->GetPeriod().GetStart();
    // Day 11 of the old period. Once the start has moved back three months this date lies past the
    // new end, and still the cursor is not touched: moving the period leaves it alone, shortening
    // it does not.
    module->SetCursorDate(AddDays(start, 10));
    module->ObeyCommand(kCmdTresorPreviousPeriod);
    EXPECT_EQ(module->GetPeriod().GetStart(), AddPeriods(start, -3, kUnitMonths));
    EXPECT_EQ(module->GetMonthCount(), 3);
    EXPECT_EQ(module->GetCursorDate(), AddDays(start, 10)) << "the cursor stays";

    module->SetPeriodStart(MakeDate(1, 1, 2026));
    module->SetMonthCount(12);
    module->SetCursorDate(MakeDate(15, 9, 2026));
    // Cut from twelve months to three, the period ends on 31 March, so a cursor on 15 September is
    // out of it and is brought back.
    module->ObeyCommand(kCmdTresorMonths3);
    EXPECT_EQ(module->GetMonthCount(), 3);
    EXPECT_EQ(module->GetCursorDate(), MakeDate(31, 3, 2026)) << "pulled back to the period's last day";
}

TEST_F(TresorModuleTest, QuestionsOfThePeriodRefuseWhatIsNoPeriod)
{
    CPScriptedDialogServices dialogs;
    module->SetPeriodStart(MakeDate(1, 1, 2026));
    // The refused text makes the question come back, and the second answer cancels it: the start
    // stays as it was.
    dialogs.AnswerText("pas une date").Cancel();
    module->ObeyCommand(kCmdTresorPeriodStart);
    EXPECT_EQ(module->GetPeriod().GetStart(), MakeDate(1, 1, 2026));
    dialogs.AnswerText("15/05/2025");
    module->ObeyCommand(kCmdTresorPeriodStart);
    // The day typed is dropped: the period starts on the first of its month.
    EXPECT_EQ(module->GetPeriod().GetStart(), MakeDate(1, 5, 2025));

    // Forgets the alert for the refused date, so that the count below is that of the month
    // question alone.
    dialogs.ClearCalls();
    dialogs.AnswerLong(0).AnswerLong(500).AnswerLong(6);
    module->ObeyCommand(kCmdTresorMonthCount);
    EXPECT_EQ(module->GetMonthCount(), 6);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 2u) << "0 and 500 give the range alert";
}

// « Date de début de période ? » answered with a text that names no day of the window: the date
// alert, then the question again with the text typed; the next answer is taken.
TEST_F(TresorModuleTest, PeriodStartThatNamesNoDayIsRefusedAndAskedAgain)
{
    for (const char* text : {"14/127/26", "31/02/26", "-", "01/01/1899", "  x"}) {
        SCOPED_TRACE(text);
        // New dialogs for each text keep the counts of alerts and questions apart from one pass to
        // the next.
        CPScriptedDialogServices dialogs;
        // The pass before left the start in March 2049, the very result checked below, so it is
        // set back first.
        module->SetPeriodStart(MakeDate(1, 1, 2026));
        dialogs.AnswerText(text).AnswerText("15/03/2049");
        module->ObeyCommand(kCmdTresorPeriodStart);
        const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].text, "Date incorrecte !");
        const auto questions = dialogs.CallsOf(CPDialogCallKind::kAskText);
        ASSERT_EQ(questions.size(), 2u);
        EXPECT_EQ(questions[1].proposal, text) << "asked again with the text typed";
        EXPECT_EQ(module->GetPeriod().GetStart(), MakeDate(1, 3, 2049));
        EXPECT_TRUE(dialogs.ScriptErrors().empty());
    }
}

TEST_F(TresorModuleTest, EnlargingStopsBeforeTheImagePassesAMillionPixels)
{
    // The image's height grows with the balances as well as with the zoom; five million at this
    // zoom leaves no room for a further step.
    AddPointe(-5000000.0, MakeDate(2, 2, 2026), "1");
    module->SetPeriodStart(MakeDate(1, 1, 2026));
    module->RecomputeCurve();
    module->SetZoom(30000);
    bool enabled = true;
    module->FindCommandStatus(kCmdTresorEnlarge, &enabled, nullptr);
    EXPECT_FALSE(enabled);
    // Sent although it is disabled: the command applies the limit itself and leaves the zoom at
    // 30000.
    module->ObeyCommand(kCmdTresorEnlarge);
    EXPECT_EQ(module->GetDisplaySettings().step2, 30000);
    EXPECT_GT(module->GetScale().height, 32767) << "sizes are 32-bit";
}

TEST_F(TresorModuleTest, OperationsMoveTheSimulationCurve)
{
    const int32_t position = AddPointe(-50.0, MakeDate(10, 3, 2026), "1");
    OperationRecord record = Read(position);
    ASSERT_EQ(Curve().size(), 1u);
    // Only pointedDate changes, not the operation's own date. The curve still has one entry
    // afterwards, so the old date was taken out when the new one went in.
    record.pointedDate = StoredDate(MakeDate(20, 3, 2026));
    compte.ModifyOperation(position, record);
    ASSERT_EQ(Curve().size(), 1u);
    EXPECT_EQ(Curve()[0].first, MakeDate(20, 3, 2026)) << "the value date counts";
}

// Without simulation items the simulation curve is the final curve, whatever changes.
TEST_F(TresorModuleTest, ChangedOperationsKeepTheSimulationCurveOnTheFinalOne)
{
    const int32_t first = AddPointe(-50.0, MakeDate(10, 3, 2026), "1");
    const int32_t second = AddPointe(120.25, MakeDate(10, 3, 2026), "2");
    AddPointe(-8.5, MakeDate(20, 5, 2026), "3");
    // Rewrites three fields of the stored record and leaves the rest as read, so that each case
    // goes through ModifyOperation as one change.
    const auto change = [this](int32_t position, double amount, int32_t pointed, uint8_t state) {
        OperationRecord record = Read(position);
        record.amount = amount;
        record.pointedDate = StoredDate(pointed);
        record.state = state;
        compte.ModifyOperation(position, record);
    };
    struct Case {
        int32_t position;
        double amount;
        int32_t pointed;
        uint8_t state;
    };
    // The cases follow on from each other on the same operations. After the fourth, both stand on
    // 1 April with -75.1 + 10 = -65.1; the fifth changes the first to -3, and the date's sum
    // becomes 7.
    const Case cases[] = {
        {first, -75.1, MakeDate(10, 3, 2026), 2},   // another amount on the same date
        {second, 120.25, MakeDate(10, 3, 2026), 1}, // another state only
        {first, -75.1, MakeDate(1, 4, 2026), 2},    // another date
        {second, 10.0, MakeDate(1, 4, 2026), 2},    // onto a date already there
        {first, -3.0, MakeDate(1, 4, 2026), 2},
    };
    for (const Case& c : cases) {
        change(c.position, c.amount, c.pointed, c.state);
        const TresorCumul& final = compte.GetTotaux()->GetTresorCumul();
        const TresorCumul& simulation = module->GetSimulationCurve();
        ASSERT_EQ(simulation.GetCount(), final.GetCount());
        for (uint32_t i = 1; i <= final.GetCount(); ++i) {
            EXPECT_EQ(simulation.GetItem(i).date, final.GetItem(i).date) << i;
            EXPECT_EQ(simulation.GetItem(i).count, final.GetItem(i).count) << i;
            // Balances that were adjusted by adding and taking away amounts may differ in their
            // last bits, so they are compared within 1e-9; dates and counts must be equal.
            EXPECT_NEAR(simulation.GetItem(i).cumul, final.GetItem(i).cumul, 1e-9) << i;
        }
    }
}

TEST_F(TresorModuleTest, ANewOpeningMovesTheSimulationCurve)
{
    MontantSet soldes;
    soldes.prevu = 10.0;
    soldes.engage = 20.0;
    soldes.pointe = 30.0;
    // The curve's opening is the sum of the three states, 10 + 20 + 30 = 60, and the open module
    // follows the change by itself.
    compte.GetTotaux()->SetSoldes(soldes);
    EXPECT_DOUBLE_EQ(module->GetSimulationCurve().GetOpening(), 60.0);
}

TEST_F(TresorModuleTest, ARebuiltFinalCurveIsCopiedAgainWithTheEnabledItems)
{
    AddCategorie("Loisirs", -520.0);
    module->ShowSimulations(true);
    // A category recorded before the list is shown starts disabled, so it is enabled here to put
    // something on the curve that the rebuild could lose.
    module->SetSimulationEnabled(1, true);
    const auto before = Curve();
    ASSERT_FALSE(before.empty());
    // Both calls replace the curve the module copied from. The copy has to be made again and the
    // enabled item filed on it once more, without doubling it; the comparison is exact, balances
    // included.
    compte.GetTotaux()->ResetAll();
    compte.GetTotaux()->RebuildAll();
    EXPECT_EQ(Curve(), before);
}

TEST_F(TresorModuleTest, AWeeklyObjectiveSpreadsOverTheHorizon)
{
    // The objective is a monthly amount, spread as 12 months over 52 weeks: -1000 x 12 / 52 is
    // about -230.77 a week.
    AddCategorie("Loisirs", -1000.0);
    module->ShowSimulations(true);
    const TresorCumul empty = module->GetSimulationCurve();
    module->SetSimulationEnabled(1, true);
    const auto curve = Curve();
    // One amount a week: the first day and 260 more weeks, 1820 days, or about five years.
    ASSERT_EQ(curve.size(), 261u);
    // From the horizon's first day (it starts now): the curve holds days.
    const int32_t h0 = CPDate::FromStored(module->GetSimulationHorizon().GetStart()).Day().Stored();
    for (size_t i = 0; i < curve.size(); ++i) {
        EXPECT_EQ(curve[i].first, h0 + int32_t(i) * kWeek);
        // The first week's amount already falls on the first day, hence i + 1: about -230.77 at i
        // = 0 and -461.54 at i = 1.
        EXPECT_NEAR(curve[i].second, -1000.0 * 12.0 / 52.0 * double(i + 1), 1e-6);
    }
    module->SetSimulationEnabled(1, false);
    EXPECT_TRUE(Curve().empty()) << "disabling takes out exactly what enabling put in";
}

// Opening the simulations (and a rebuilt final curve) files every enabled item's amounts in one
// pass: dates, counts and balances as if each amount had been added on its own.
TEST_F(TresorModuleTest, ProjectionsFiledTogetherMatchThemAddedOneByOne)
{
    // From the day after tomorrow, whatever the day the test runs: the horizon holds as many of
    // the items' dates on the last day of a year as on the first.
    const int32_t first = AddDays(MakeDate(uint16_t(GetDayOfMonth(GetCurrentDateTime())),
                                           uint16_t(GetCurrentMonth()), uint16_t(GetCurrentYear())),
                                  2);
    // 38 days later is neither a whole number of weeks nor a month, which keeps this date off
    // those of the items starting on first.
    const int32_t second = AddDays(first, 38);
    AddPointe(-50.0, first, "1");
    AddPointe(120.5, second, "2");
    AddPointe(-8.25, AddMonths(first, 36), "3");
    AddSimulation(MakeSimulation("100/3", first), "Mensuelle");
    AddSimulation(MakeSimulation("7/3", first, kUnitWeeks, 0), "Hebdomadaire");
    Simulation off = MakeSimulation("1000", second);
    off.enabled = 0;
    AddSimulation(off, "Arrêtée");
    AddAuto("Loyer", "-640.5", second);
    AddCategorie("Loisirs", -520.0);
    // Takes the number of amounts on each date along with the balance, so that two amounts wrongly
    // merged or split would show even when the sums agree.
    const auto snapshot = [this] {
        std::vector<std::tuple<int32_t, int32_t, double>> items;
        const TresorCumul& curve = module->GetSimulationCurve();
        for (uint32_t i = 1; i <= curve.GetCount(); ++i) {
            double balance = 0.0;
            curve.GetCumulAt(int32_t(i), balance);
            items.emplace_back(curve.GetItem(i).date, curve.GetItem(i).count, balance);
        }
        return items;
    };
    module->ShowSimulations(true);
    const int32_t count = int32_t(module->GetItems().GetCount());
    // The two active simulations are enabled already. With the automatic operation that makes the
    // three items counted below; the category and the stopped simulation stay out.
    for (int32_t i = 1; i <= count; ++i)
        if (module->GetItems().GetItem(uint32_t(i)).kind == kSimuItemOpAuto)
            module->SetSimulationEnabled(i, true);
    // The list is hidden before the rebuild, so the enabled items have to reach the new curve
    // without it being shown.
    module->ShowSimulations(false);
    compte.GetTotaux()->ResetAll();
    compte.GetTotaux()->RebuildAll(); // the curve filed again from the enabled items
    const auto together = snapshot();
    ASSERT_GT(together.size(), 300u);

    std::vector<int32_t> enabled;
    for (int32_t i = 1; i <= count; ++i)
        if (module->GetItems().GetItem(uint32_t(i)).enabled != 0) {
            // The positions are kept so that exactly these items can be enabled again; switching
            // an item on or off does not move it in the list.
            enabled.push_back(i);
            module->SetSimulationEnabled(i, false);
        }
    ASSERT_EQ(enabled.size(), 3u);
    // With the three items out, the dates left are those of the operations: first, second and the
    // one 36 months on.
    EXPECT_EQ(module->GetSimulationCurve().GetCount(), 3u) << "the operations' dates only";
    for (int32_t i : enabled)
        module->SetSimulationEnabled(i, true);
    const auto oneByOne = snapshot();
    ASSERT_EQ(oneByOne.size(), together.size());
    for (size_t i = 0; i < together.size(); ++i) {
        EXPECT_EQ(std::get<0>(oneByOne[i]), std::get<0>(together[i])) << i;
        EXPECT_EQ(std::get<1>(oneByOne[i]), std::get<1>(together[i])) << i;
        // Summed in another order: the last bits only may differ.
        EXPECT_NEAR(std::get<2>(oneByOne[i]), std::get<2>(together[i]), 1e-9) << i;
    }
}

// Several items on the same dates: each date's amounts are summed in the order the items were
// gathered (the set's order), every date in order, exactly as a stable sort of the gathered
// amounts then one running sum give them, bit for bit.
TEST_F(TresorModuleTest, ProjectionsFiledTogetherSumEqualDatesInTheOrderGathered)
{
    // Starting next year puts the first dates after today, so none is lost before the horizon
    // begins.
    const uint16_t year = uint16_t(GetCurrentYear() + 1);
    const int32_t start = MakeDate(1, 1, year);
    struct Item {
        const char* formula;
        int32_t next;
        uint8_t unit;
    };
    // The order of the sums shows in the last bits: on 1 January 0.1 + 0.2 + 0.3 gives
    // 0.6000000000000001, while 0.3 + 0.2 + 0.1 gives 0.6.
    const std::vector<Item> items = {
        {"0.1", start, kUnitMonths},      {"0.2", start, kUnitWeeks},           {"0.3", start, kUnitMonths},
        {"0.7", start + kDay, kUnitDays}, {"0.001", start + kWeek, kUnitWeeks},
    };
    for (const Item& item : items)
        AddSimulation(MakeSimulation(item.formula, item.next, item.unit), item.formula);
    module->ShowSimulations(true);
    const int64_t end = module->GetSimulationHorizonEnd();

    std::vector<std::pair<int64_t, double>> gathered; // seconds, amount, in the items' order
    for (const Item& item : items) {
        double amount = 0.0;
        std::sscanf(item.formula, "%lf", &amount);
        // Each date is reached from the one before. The monthly items start on the first of a
        // month, so no short month can shift their later dates.
        for (int32_t date = item.next; int64_t(date) <= end; date = AddPeriods(date, 1, item.unit))
            gathered.emplace_back(DateToSeconds(date), amount);
    }
    // The sort has to be stable: amounts of equal dates must stay in the order gathered, or the
    // sums below would differ in their last bits.
    std::stable_sort(gathered.begin(), gathered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::tuple<int64_t, int32_t, double>> expected; // seconds, count, balance
    double added = 0.0;
    for (const auto& [seconds, amount] : gathered) {
        added += amount;
        // A new date opens an entry. The entry's count then goes up by one and its balance is
        // overwritten with the running sum, so that it ends as the balance after the date's last
        // amount.
        if (expected.empty() || std::get<0>(expected.back()) != seconds)
            expected.emplace_back(seconds, 0, 0.0);
        ++std::get<1>(expected.back());
        std::get<2>(expected.back()) = added;
    }

    const TresorCumul& curve = module->GetSimulationCurve();
    ASSERT_EQ(curve.GetCount(), expected.size());
    for (uint32_t i = 1; i <= curve.GetCount(); ++i) {
        double balance = 0.0;
        curve.GetCumulAt(int32_t(i), balance);
        EXPECT_EQ(DateToSeconds(curve.GetItem(i).date), std::get<0>(expected[i - 1])) << i;
        EXPECT_EQ(curve.GetItem(i).count, std::get<1>(expected[i - 1])) << i;
        // Exact equality is intended here, unlike in the other curve tests: the module must add in
        // this very order.
        EXPECT_EQ(balance, std::get<2>(expected[i - 1])) << i;
    }
}

// The module's copy of the final curve keeps room for a date a day over the horizon: the
// items' dates are filed in place, with no copy of the curve.
TEST_F(TresorModuleTest, TheItemsDatesAreFiledWhereTheCopiedCurveLies)
{
    const uint16_t year = uint16_t(GetCurrentYear() + 1);
    for (int day = 1; day <= 20; ++day)
        AddPointe(-double(day), MakeDate(int16_t(day), 1, year), "op");
    AddSimulation(MakeSimulation("3", MakeDate(1, 2, year), kUnitWeeks), "Hebdomadaire");
    AddSimulation(MakeSimulation("9", MakeDate(2, 2, year)), "Mensuelle");
    // Only the address of the curve's items is kept. If filing the new dates had needed a larger
    // block, the items would lie elsewhere afterwards.
    const uint8_t* items = module->GetSimulationCurve().PeekItems();
    module->ShowSimulations(true);
    EXPECT_GT(module->GetSimulationCurve().GetCount(), 250u);
    EXPECT_EQ(module->GetSimulationCurve().PeekItems(), items);
}

// A formula of numbers only is evaluated once per projection: each occurrence still lands on
// its own value date with the amount the operation made for its date holds, and a failing one
// alerts once with amounts 0.
TEST_F(TresorModuleTest, NumberFormulasProjectAsOccurrencesMadeOneByOne)
{
    const uint16_t year = uint16_t(GetCurrentYear() + 1);
    Mode card;
    // This payment mode moves an operation's value date, so for the automatic operations using it
    // the date on the curve has to be worked out for each occurrence and is not simply the
    // operation's own date.
    card.debit.enabled = 1;
    card.debit.kind = 2;
    card.debit.date1 = 5;
    card.debit.date2 = 25;
    auto& modes = compte.GetModesSet();
    const int16_t mode = modes.NewUniqueId();
    Str255 name = Str255::FromUtf8("Carte");
    modes.AddRecord(mode, name, card, nullptr);
    struct Case {
        const char* formula;
        bool automatic;
        uint8_t unit;
        uint8_t type;
        int16_t modeId;
    };
    const Case cases[] = {
        {"100/3", false, kUnitWeeks, 1, 0},      {"2*(3+4) - 0.5", false, kUnitMonths, 0, 0},
        {"1/0", false, kUnitMonths, 1, 0},       {"640.5", true, kUnitMonths, 0, mode},
        {"12 + 7/3", true, kUnitWeeks, 1, mode}, {"1/0", true, kUnitWeeks, 0, mode},
    };
    std::vector<Simulation> simulations;
    std::vector<OperationAuto> automatics;
    for (const Case& c : cases) {
        if (c.automatic) {
            OperationAuto record;
            SetPString(record.amountFormula, c.formula);
            record.next = StoredDate(MakeDate(3, 1, year));
            record.periodUnit = c.unit;
            record.type = c.type;
            record.modeId = c.modeId;
            // Each projection is limited to four occurrences, which keeps the comparison with
            // hand-made ones short.
            record.hasCountLimit = 1;
            record.limitCount = 4;
            Str255 label = Str255::FromUtf8(c.formula);
            auto& set = compte.GetOpAutosSet();
            set.AddRecord(set.NewUniqueId(), label, record, nullptr);
            automatics.push_back(record);
        } else {
            Simulation record = MakeSimulation(c.formula, MakeDate(3, 1, year), c.unit, c.type);
            record.hasCountLimit = 1;
            record.limitCount = 4;
            AddSimulation(record, c.formula);
            simulations.push_back(record);
        }
    }
    // In place before the list is first shown, since the failing simulation alerts as soon as it
    // is projected.
    CPScriptedDialogServices dialogs;
    module->ShowSimulations(true);
    const int32_t count = int32_t(module->GetItems().GetCount());
    // Automatic operations are listed disabled, so theirs, failing formula included, are projected
    // only by these calls.
    for (int32_t i = 1; i <= count; ++i)
        if (module->GetItems().GetItem(uint32_t(i)).kind == kSimuItemOpAuto)
            module->SetSimulationEnabled(i, true);
    // Counted before the loops below, which make the operations of the failing formulas once more.
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 2u) << "one per failing projection";

    // The same occurrences made one at a time.
    std::map<int64_t, double> expected;
    // The record is copied because the walk changes it: the date moves on and doneCount goes up
    // until the limit of 4 is reached.
    for (Simulation copy : simulations)
        for (; copy.IsWithinLimits(); copy.NextDate(), ++copy.doneCount) {
            OperationRecord operation;
            InitOperation(operation);
            module->MakeSimulationOperation(copy, operation, kStatePrevu);
            // The map adds up equal value dates and keeps them in order. An amount of 0 still
            // creates its entry, so the dates of a failing formula count in the size compared
            // below.
            expected[GetOperationEffectiveDate(operation).Seconds()] += operation.amount;
        }
    for (OperationAuto copy : automatics)
        for (; copy.IsWithinLimits(); copy.NextDate(), ++copy.doneCount) {
            OperationRecord operation;
            InitOperationForCompte(operation, compte, false);
            compte.MakeOperationFromAuto(copy, operation, kStatePrevu, false);
            expected[GetOperationEffectiveDate(operation).Seconds()] += operation.amount;
        }
    const auto curve = Curve();
    ASSERT_EQ(curve.size(), expected.size());
    double balance = 0.0;
    size_t i = 0;
    for (const auto& [seconds, amount] : expected) {
        // The map holds the amount of each date and the curve the balance reached, so the amounts
        // are summed along the way.
        balance += amount;
        EXPECT_EQ(DateToSeconds(curve[i].first), seconds) << i;
        EXPECT_NEAR(curve[i].second, balance, 1e-9) << i;
        ++i;
    }
}

TEST_F(TresorModuleTest, AMonthFilterSkipsWithoutCounting)
{
    const uint16_t year = uint16_t(GetCurrentYear() + 1);
    Simulation record = MakeSimulation("100", MakeDate(5, 1, year));
    record.hasCountLimit = 1;
    // March is skipped and does not use up one of the three occurrences. January, February and
    // April are made, 3 x 100 = 300; had March counted, the curve would end in February at 200.
    record.limitCount = 3;
    record.SetMonthEnabled(3, false);
    AddSimulation(record);
    module->ShowSimulations(true);
    const auto curve = Curve();
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_EQ(curve[0].first, MakeDate(5, 1, year));
    EXPECT_EQ(curve[1].first, MakeDate(5, 2, year));
    EXPECT_EQ(curve[2].first, MakeDate(5, 4, year)) << "March generates nothing";
    EXPECT_DOUBLE_EQ(curve[2].second, 300.0);
}

TEST_F(TresorModuleTest, ProjectionsThatCannotAdvanceEnd)
{
    struct Case {
        int16_t count;
        uint8_t unit;
    };
    // A period of zero units or of an unknown unit leaves the next date where it is. The
    // projection must stop there and not loop for ever, with one date on the curve at most.
    const Case cases[] = {{0, kUnitMonths}, {1, 9}, {0, kUnitSeconds}};
    for (const Case& c : cases) {
        Simulation record = MakeSimulation("1", GetCurrentDateTime());
        record.periodCount = c.count;
        record.periodUnit = c.unit;
        const int16_t id = AddSimulation(record);
        module->ShowSimulations(true);
        int32_t index = 0;
        ASSERT_TRUE(module->FindItem(kSimuItemSimulation, id, index));
        EXPECT_LE(Curve().size(), 1u);
        // The record goes before the next case, so that each curve holds one case's item only.
        compte.GetSimulationsSet().RemoveRecord(id, compte.GetSimulationsSet().PositionOf(id));
        module->DeleteSimulations({});
    }
}

TEST_F(TresorModuleTest, AFailingFormulaAlertsOncePerProjection)
{
    CPScriptedDialogServices dialogs;
    // Weekly from now on, the formula has many occurrences over the horizon, yet each projection
    // gives one alert.
    const int32_t next = GetCurrentDateTime();
    AddSimulation(MakeSimulation("Inconnue(1)", next, kUnitWeeks));
    const int16_t loyer = AddAuto("Loyer", "Inconnue(2)", next, kUnitWeeks);
    module->ShowSimulations(true);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u) << "the simulation";
    // The automatic operation is disabled at first, so its formula is not evaluated, and does not
    // alert, until this call.
    module->SetSimulationEnabled(FindKind(kSimuItemOpAuto, loyer), true);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 2u) << "the automatic operation";
}

TEST_F(TresorModuleTest, EnablingAnAutomaticOperationKeepsItsStateInOneRecord)
{
    const int16_t id = AddAuto("Salaire", "1000", GetCurrentDateTime());
    EXPECT_EQ(compte.GetSimulationsSet().Count(), 0);
    module->ShowSimulations(true);
    const int32_t index = FindKind(kSimuItemOpAuto, id);
    ASSERT_GT(index, 0);
    module->SetSimulationEnabled(index, true);
    // An automatic operation has no enabled field of its own in the list: a record in the
    // simulations set holds it, tied to the operation by kind and link. It is made at the first
    // change.
    ASSERT_EQ(compte.GetSimulationsSet().Count(), 1);
    const int16_t stateId = compte.GetSimulationsSet().IdAt(1, true);
    Simulation state;
    compte.GetSimulationsSet().ReadRecord(stateId, state);
    EXPECT_EQ(state.kind, kSimuItemOpAuto);
    EXPECT_EQ(state.link, id);
    EXPECT_EQ(state.enabled, 1);
    EXPECT_FALSE(Curve().empty());
    const auto enabled = Curve();

    // Disabling keeps the record and sets its field to 0, so that switching on and off does not
    // pile up records.
    module->SetSimulationEnabled(index, false);
    EXPECT_EQ(compte.GetSimulationsSet().Count(), 1);
    compte.GetSimulationsSet().ReadRecord(stateId, state);
    EXPECT_EQ(state.enabled, 0);
    EXPECT_TRUE(Curve().empty());

    module->SetSimulationEnabled(index, true);
    // Destroyed before the new one is made. In a plain assignment the new module would be built
    // while the old one was still attached to the account.
    module.reset();
    module = std::make_unique<VRLCompteTresor>(&compte, true);
    module->AttachToCompte();
    module->ShowSimulations(true);
    // One item, not two: the state record serves the automatic operation and is not listed as a
    // simulation.
    EXPECT_EQ(module->GetItems().GetCount(), 1u);
    EXPECT_EQ(module->GetItems().GetItem(1).enabled, 1);
    EXPECT_EQ(Curve().size(), enabled.size()) << "reopened, the state record projects it";
}

TEST_F(TresorModuleTest, OrphanStateRecordsGoAtTheNextBuild)
{
    Simulation orphan;
    orphan.kind = kSimuItemOpAuto;
    // No automatic operation has this id, so the state belongs to nothing and showing the list
    // removes it from the set.
    orphan.link = 99;
    AddSimulation(orphan, "");
    module->ShowSimulations(true);
    EXPECT_EQ(compte.GetSimulationsSet().Count(), 0);
    EXPECT_EQ(module->GetItems().GetCount(), 0u);
}

TEST_F(TresorModuleTest, RecordsChangedWhileShownKeepTheItemsInStep)
{
    const int16_t loisirs = AddCategorie("Loisirs", -520.0);
    module->ShowSimulations(true);
    ASSERT_EQ(module->GetItems().GetCount(), 1u);

    // A category made while the window is open is listed enabled and keeps that state.
    const int16_t voyages = AddCategorie("Voyages", -52.0);
    const int32_t index = FindKind(kSimuItemCategorie, voyages);
    ASSERT_GT(index, 0);
    EXPECT_EQ(module->GetItems().GetItem(uint32_t(index)).enabled, 1);
    // The new category has a state record, while the first one, listed but untouched, has none.
    EXPECT_EQ(compte.GetSimulationsSet().Count(), 1);
    EXPECT_EQ(Curve().size(), 261u);

    // An objective of 0 takes its amounts out; the item stays listed, as the next build lists
    // every category.
    Categorie record;
    compte.GetCategoriesSet().ReadRecord(voyages, record);
    record.objective = 0.0;
    compte.GetCategoriesSet().WriteRecord(voyages, record);
    EXPECT_GT(FindKind(kSimuItemCategorie, voyages), 0);
    // An empty curve also shows that the first category, with its objective of -520, was never
    // projected: it was there before the list was shown and stays disabled.
    EXPECT_TRUE(Curve().empty());

    // A removed automatic operation takes its amounts with it.
    const int16_t automatic = AddAuto("Loyer", "700", GetCurrentDateTime());
    EXPECT_FALSE(Curve().empty());
    compte.GetOpAutosSet().RemoveRecord(automatic, compte.GetOpAutosSet().PositionOf(automatic));
    // 0 is the answer for an item no longer listed. Its amounts have to leave the curve with it,
    // since the record they were worked out from is gone.
    EXPECT_EQ(FindKind(kSimuItemOpAuto, automatic), 0);
    EXPECT_TRUE(Curve().empty());
    EXPECT_GT(FindKind(kSimuItemCategorie, loisirs), 0);
}

TEST_F(TresorModuleTest, RecordsAddedBeforeTheFirstBuildAreListedOnce)
{
    AddCategorie("Loisirs", -520.0);
    AddAuto("Loyer", "700", GetCurrentDateTime());
    module->ShowSimulations(true);
    // Records are listed when the list is built and not also when they were added, so two records
    // give two items.
    EXPECT_EQ(module->GetItems().GetCount(), 2u);
    EXPECT_EQ(compte.GetSimulationsSet().Count(), 0) << "a window never shown writes no state";
}

TEST_F(TresorModuleTest, DeletingSimulationsTakesOutExactlyTheirAmounts)
{
    const uint16_t year = uint16_t(GetCurrentYear() + 1);
    Simulation disabled = MakeSimulation("10", MakeDate(3, 1, year));
    disabled.enabled = 0;
    const int16_t first = AddSimulation(disabled, "Arrêtée");
    const int16_t second = AddSimulation(MakeSimulation("25", MakeDate(3, 1, year)), "Active");
    // With an objective of 0 the category is listed without moving the curve, so the curve comes
    // from the active simulation alone.
    const int16_t category = AddCategorie("Loisirs", 0.0);
    module->ShowSimulations(true);
    const auto before = Curve();
    ASSERT_FALSE(before.empty());

    module->DeleteSimulations({FindKind(kSimuItemSimulation, first)});
    EXPECT_EQ(Curve(), before) << "a disabled simulation moves nothing";
    // Only simulations can be deleted from the list. A category is refused with a beep and is the
    // one item left at the end.
    module->DeleteSimulations({FindKind(kSimuItemCategorie, category)});
    EXPECT_EQ(mBeeps, 1) << "a category item is not deleted";
    module->DeleteSimulations({FindKind(kSimuItemSimulation, second)});
    EXPECT_TRUE(Curve().empty());
    EXPECT_FALSE(compte.GetSimulationsSet().Exists(second));
    EXPECT_EQ(module->GetItems().GetCount(), 1u);
}

TEST_F(TresorModuleTest, TheSettingsGoBackToTheAccount)
{
    module->SetMonthCount(6);
    // 0 is not kept as a position: it is replaced by the default of 200.
    module->SetDividerPosition(0);
    EXPECT_EQ(module->GetDividerPosition(), 200);
    module->SetDividerPosition(321);
    module->CloseWindow();
    VRLCompteTresorPrefs prefs;
    // The divider is stored as the window closes; the number of months is checked only after the
    // module itself is gone.
    compte.GetTresorPrefs(prefs);
    EXPECT_EQ(prefs.int22, 321);
    module.reset();
    compte.GetTresorPrefs(prefs);
    const CPMonthPeriod period = TresorPrefsPeriod(prefs);
    EXPECT_EQ(period.GetMonthCount(), 6) << "the period is written back when the module goes";
    EXPECT_EQ(compte.GetTresorModule(), nullptr);
}

TEST(TresorSimuTexts, PeriodsAndAmountsReadAsTheListShowsThem)
{
    struct Case {
        int16_t count;
        uint8_t unit;
        const char* text;
    };
    // A count of 1 is left out, and the unit's name is not put in the singular: one week reads
    // "semaines". An unknown unit has no name, which leaves the number and its space.
    const Case cases[] = {{1, kUnitMonths, "mois"},
                          {2, kUnitQuarters, "2 trimestres"},
                          {3, 9, "3 "},
                          {1, kUnitWeeks, "semaines"}};
    for (const Case& c : cases) {
        Str255 text;
        EXPECT_EQ(TresorPeriodText(c.count, c.unit, text).ToUtf8(), c.text);
    }
}

TEST_F(TresorModuleTest, CellsShowSignedAmountsAndWeeklyObjectives)
{
    AddCategorie("Loisirs", -520.0);
    AddAuto("Salaire", "1500", GetCurrentDateTime());
    AddSimulation(MakeSimulation("50", GetCurrentDateTime(), kUnitMonths, 0));
    module->ShowSimulations(true);
    Str255 text;
    // Gives the text of the first item of a kind. A kind that is not listed gives "?", which
    // matches none of the expected texts.
    const auto cell = [&](uint8_t kind, int16_t column) {
        for (uint32_t i = 1; i <= module->GetItems().GetCount(); ++i) {
            const TresorSimuDataItem item = module->GetItems().GetItem(i);
            if (item.kind == kind)
                return TresorSimuCellText(*module, item, column, text).ToUtf8();
        }
        return std::string("?");
    };
    // A category shows a computed weekly amount, -520 x 12 / 52 = -120, with two decimals. The
    // other two kinds show their formula as typed, with a minus sign for type 0.
    EXPECT_EQ(cell(kSimuItemCategorie, kSimuColumnAmount), "-120,00");
    EXPECT_EQ(cell(kSimuItemCategorie, kSimuColumnEvery), "semaines");
    EXPECT_EQ(cell(kSimuItemSimulation, kSimuColumnAmount), "-50");
    EXPECT_EQ(cell(kSimuItemOpAuto, kSimuColumnAmount), "1500");
    // The simulation is enabled from the start and shows its mark; the automatic operation, listed
    // but not yet enabled, shows an empty text.
    EXPECT_EQ(cell(kSimuItemSimulation, kSimuColumnEnabled), "S");
    EXPECT_EQ(cell(kSimuItemOpAuto, kSimuColumnEnabled), "");
    EXPECT_EQ(cell(kSimuItemSimulation, kSimuColumnLabel), "Projet");
}

} // namespace

namespace {

// Takes the filters the modules open and keeps what they say.
struct CapturingOpener : VRLDetailOpener {
    CapturingOpener() { SetDetailOpener(this); }
    ~CapturingOpener() override { SetDetailOpener(nullptr); }
    VRLDetail* CreateCompteDetailModule(VRLCompte&, CPModelObject&, VRLDetailFilter* filter, FourCharCode,
                                        FourCharCode, uint8_t kind, VRLPageSetupSet*,
                                        bool ownsFilter) override
    {
        // What the test needs is read before Refuse, which receives the filter together with the
        // flag saying who owns it. The cast checks that an account's module passes the account's
        // cash-flow filter.
        Keep(filter, kind, dynamic_cast<VRLCompteTresorDetailFilter*>(filter) != nullptr);
        return Refuse(filter, ownsFilter);
    }
    VRLDetail* CreateUserDetailModule(VRLUserPreferences&, CPModelObject&, VRLDetailFilter* filter,
                                      FourCharCode, FourCharCode, uint8_t kind, VRLPageSetupSet*,
                                      bool ownsFilter) override
    {
        // Checks for the group's own filter class, so a filter of the account's class arriving
        // here would leave cashFlow false.
        Keep(filter, kind, dynamic_cast<VRLUserTresorDetailFilter*>(filter) != nullptr);
        return Refuse(filter, ownsFilter);
    }
    void Keep(VRLDetailFilter* filter, uint8_t kind, bool tresor)
    {
        states = filter->GetStates();
        detailKind = kind;
        cashFlow = tresor;
        // The date part is a separate base class of the filter, reached by a cast across. A filter
        // without it gives null and counts as not running from the start.
        const auto* dates = dynamic_cast<VRLDatesFilterAddOn*>(filter);
        fromTheStart = dates != nullptr && dates->IsFromTheStart();
    }
    // -1 is not a sum of states, so it tells that no detail was opened.
    int16_t states = -1;
    uint8_t detailKind = 0;
    bool cashFlow = false;
    bool fromTheStart = false;
};

TEST_F(TresorModuleTest, TheAccountsDetailListsEveryStateAndTheGroupsThePointeOnly)
{
    CapturingOpener opener;
    module->SetCursorDate(MakeDate(10, 2, 2026));
    module->ObeyCommand(kCmdTresorDetail);
    EXPECT_TRUE(opener.cashFlow);
    // 7 is 4 + 2 + 1, all three states; the group's cash flow asks for 4, pointé alone.
    EXPECT_EQ(opener.states, 7);
    EXPECT_EQ(opener.detailKind, 7);
    EXPECT_TRUE(opener.fromTheStart) << "from the start to the cursor";

    VRLUserTresor group(&groupe, false);
    group.ObeyCommand(kCmdTresorDetail);
    EXPECT_TRUE(opener.cashFlow);
    EXPECT_EQ(opener.states, 4);
    bool enabled = true;
    // Holds whether the group does not know the command or knows it and disables it.
    EXPECT_FALSE(group.FindCommandStatus(kCmdTresorSimulations, &enabled, nullptr) && enabled);
    EXPECT_DOUBLE_EQ(group.ZoomScale() * 2, module->ZoomScale()) << "group curves half as tall";
}

} // namespace
