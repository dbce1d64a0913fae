// The group detail filters: accounts of two currencies, closed and excluded accounts, the lines
// kept current through account edits, currency changes and the group's closing.

#include "foundation/CPActionHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/register/VRLCompteAction.h"
#include "modules/register/tests/ScriptedCompteAction.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailHeaderView.h"
#include "modules/reports/VRLDetailListView.h"
#include "modules/reports/VRLSubDetailFilter.h"
#include "modules/reports/VRLUserDetailFilter.h"
#include "modules/reports/tests/SplitOperations.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ViewWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The code is padded with a space to fill the four characters. Open passes this one as both
// currency arguments of the detail, which is why expected totals are in euros.
constexpr FourCharCode kEuro = FourCharLo("EUR ");
constexpr FourCharCode kDollar = FourCharLo("USD ");

// Holds one group in euros with two accounts: `courant` stays in euros, while `dollars` holds
// amounts worth half a euro each. A test adds operations with Add, opens a detail over the group
// with Open, then edits the accounts and reads the detail back through Total and AmountsSum. These
// two take different paths, the kept state totals and the lines themselves, so comparing them
// shows whether the totals still match the lines.
class GroupDetailTest : public FileTestFolder {
protected:
    // The container starts first, then the group is made and given the files of both accounts, and
    // the accounts open last. The order of the two AddCompteRef calls matters to the tests:
    // account 1 is `courant` and account 2 is `dollars` wherever SetCompteOfKind takes a number.
    void SetUp() override
    {
        FileTestFolder::SetUp();
        container.Start();
        Make("Courant.CPT");
        Make("Dollars.CPT");
        const CPFileSpec group = File("Famille", FourCharLo(".GDC"));
        groupe = std::make_unique<MemoryGroupe>("EUR", &group);
        groupe->AddDevise(2, "USD");
        Devise devise;
        InitDevise(devise);
        // Reading the record before writing it back keeps the fields that AddDevise filled; just
        // the rate and the base change. With 0.5 over 1.0, an amount of -20 dollars counts as -10
        // euros.
        groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
        devise.rate = 0.5;
        devise.base = 1.0;
        groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
        courantFiles = std::make_unique<MemoryCompteFiles>(File("Courant", FourCharLo(".CPT")));
        dollarsFiles = std::make_unique<MemoryCompteFiles>(File("Dollars", FourCharLo(".CPT")));
        groupe->AddCompteRef(courantFiles->spec);
        groupe->AddCompteRef(dollarsFiles->spec);
        courant = std::make_unique<MemoryCompte>(*courantFiles);
        courant->Initialise(true);
        dollars = std::make_unique<MemoryCompte>(*dollarsFiles);
        dollars->Initialise(true);
        // The currency is set after Initialise, on the open account. `courant` gets no such call,
        // and the tests count its amounts one for one in euros.
        dollars->SetDeviseCode(kDollar);
    }
    // The detail goes first, while the group and accounts it was opened on still exist, then the
    // accounts, then the group. A test that closes the group itself must set `detail` to null
    // beforehand, or this would delete it twice.
    void TearDown() override
    {
        delete detail;
        dollars.reset();
        courant.reset();
        groupe.reset();
        FileTestFolder::TearDown();
    }
    // Adds one operation dated 10 March 2006 and returns its position in the account, which is
    // what DeleteOperation takes. This is not the operation's number, which the lookups further
    // down use.
    int32_t Add(MemoryCompte& compte, double amount, uint8_t state = 2)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.state = state;
        record.date = StoredDate(MakeDate(10, 3, 2006));
        record.month = 3;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        return position;
    }
    // Makes the detail and opens it over what the accounts hold at that moment; later additions
    // reach it as live edits. The filter is handed over with the call and no test deletes it. An
    // earlier detail must be deleted first, since the pointer is simply overwritten.
    void Open(VRLDetailFilter* filter)
    {
        detail = new VRLDetail(*groupe, filter, kEuro, kEuro, kColorByState, nullptr, true);
        detail->Open();
    }
    double Total()
    {
        ExtMontantSet totals;
        detail->GetStateTotals(totals);
        return totals.Total();
    }
    // Goes through the lines one by one, counted from 1, and adds the amounts that GetItemAmount
    // gives for them. It does not use the totals the detail keeps, so it can disagree with Total
    // if a line is converted differently from its share of the total.
    double AmountsSum()
    {
        double sum = 0.0;
        for (int32_t i = 1; i <= detail->CountItems(); ++i) {
            DetailItem item;
            detail->GetItem(i, item);
            double amount = 0.0;
            bool income = false, tva = false;
            detail->GetItemAmount(item, amount, income, tva);
            sum += amount;
        }
        return sum;
    }

    // Declared before the group and the accounts, so it is destroyed after them even if TearDown
    // did not reset them.
    VRLContainer container;
    std::unique_ptr<MemoryGroupe> groupe;
    // The files are held apart from the open accounts, so a test can close an account by resetting
    // its pointer and open it again on the same contents.
    std::unique_ptr<MemoryCompteFiles> courantFiles, dollarsFiles;
    std::unique_ptr<MemoryCompte> courant, dollars;
    // A plain pointer, because the detail deletes itself when its group closes; an owning pointer
    // would then delete it a second time.
    VRLDetail* detail = nullptr;
};

TEST_F(GroupDetailTest, LinesAreInTheReferenceCurrency)
{
    Add(*courant, -10.0);
    Add(*dollars, -20.0);
    // The expected total is -10 euros from `courant` plus -20 × 0.5 = -10 from `dollars`, so -20.
    // The -4 dollars added below are worth -2 and bring it to -22, and deleting them must give
    // back exactly -20.
    Open(new VRLUserSumDetailFilter(*groupe, false, 7, 2));
    EXPECT_EQ(detail->CountItems(), 2);
    EXPECT_TRUE(detail->GetShowCompteColumn());
    EXPECT_DOUBLE_EQ(Total(), -20.0);
    EXPECT_DOUBLE_EQ(AmountsSum(), -20.0); // the lines read back in the same currency

    const int32_t added = Add(*dollars, -4.0);
    EXPECT_DOUBLE_EQ(Total(), -22.0);
    dollars->DeleteOperation(added);
    EXPECT_DOUBLE_EQ(Total(), -20.0);
    Str255 title;
    EXPECT_EQ(detail->GetTitle(title).ToUtf8(), "Famille (Sommes Groupe)");
}

TEST_F(GroupDetailTest, ExcludedAndClosedAccountsAddNothing)
{
    Add(*courant, -10.0);
    Add(*dollars, -20.0);
    // Takes account 2, `dollars`, out of the accounts counted for this kind, before the detail
    // opens. Its -20 is then left out at load, and the -4 added while the detail is open must be
    // left out as well.
    groupe->SetCompteOfKind(2, kCompteKindSoldes, false);
    Open(new VRLUserSumDetailFilter(*groupe, false, 7, 2));
    EXPECT_DOUBLE_EQ(Total(), -10.0);
    Add(*dollars, -4.0);
    EXPECT_DOUBLE_EQ(Total(), -10.0);

    groupe->SetCompteOfKind(2, kCompteKindSoldes, true);
    // Counting the account again is followed by an explicit clear and rebuild. The rebuild also
    // picks up the -4 added while the account was excluded: -10 + (-20 - 4) × 0.5 = -22.
    detail->ClearItems();
    detail->Rebuild();
    EXPECT_DOUBLE_EQ(Total(), -22.0);
    // Closing the account needs no rebuild: the open detail drops its lines, and the one line left
    // is the -10 of `courant`.
    dollars->Close();
    EXPECT_DOUBLE_EQ(Total(), -10.0);
    EXPECT_EQ(detail->CountItems(), 1);
}

TEST_F(GroupDetailTest, ACurrencyChangeReloadsOnceAndAnEditAddsOneLine)
{
    Add(*dollars, -20.0);
    Open(new VRLUserSumDetailFilter(*groupe, false, 7, 2));
    Devise devise;
    InitDevise(devise);
    groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
    devise.rate = 0.25;
    // Writing the currency's record is all the test does: the open detail must notice it and
    // convert its line again, -20 × 0.25 = -5, with no call to Rebuild.
    groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    EXPECT_DOUBLE_EQ(Total(), -5.0);
    Add(*dollars, -8.0);
    // The new operation is worth -8 × 0.25 = -2, so the total is -7 over two lines. A third line
    // or a lower total would mean that the edit had been counted both by a reload and by itself.
    EXPECT_EQ(detail->CountItems(), 2);
    EXPECT_DOUBLE_EQ(Total(), -7.0);
}

TEST_F(GroupDetailTest, TotalLinesAreConvertedAndReplaced)
{
    Open(new VRLUserTotalDetailFilter(*groupe, false, 4, 2));
    EXPECT_EQ(detail->CountItems(), 4); // a report and a plus-value line per account
    MontantSet report;
    report.Set(0.0, 0.0, 100.0);
    // The new report must replace the account's existing line: the count stays at 4, and the total
    // is 100 dollars × 0.5 = 50 euros.
    dollars->SetReport(report);
    EXPECT_EQ(detail->CountItems(), 4);
    EXPECT_DOUBLE_EQ(Total(), 50.0);
}

TEST_F(GroupDetailTest, ClosingTheGroupClosesTheDetail)
{
    Open(new VRLUserSumDetailFilter(*groupe, false, 7, 2));
    // Cleared before the group goes, so that TearDown finds null and deletes nothing. Reaching the
    // end without a crash is the whole check.
    detail = nullptr; // the detail deletes itself
    dollars.reset();
    courant.reset();
    groupe.reset();
    SUCCEED();
}

TEST_F(GroupDetailTest, SearchCoversEveryOpenAccount)
{
    Add(*courant, -10.0);
    Add(*dollars, 30.0);
    // Leaves `courant` out of the balances, as in the test of excluded accounts, but here a search
    // must still find its operation: two lines are expected, one for each account.
    groupe->SetCompteOfKind(1, kCompteKindSoldes, false);
    VRLSelectionMask everything;
    Handle criteria = nullptr;
    // The handle starts null and is filled by the encoding, with the group's lists as they stand
    // at that moment. An untouched mask sets no condition, so both operations match.
    everything.EncodeWithGroupeSets(criteria, *groupe);
    Open(new VRLUserFindDetailFilter(*groupe, 10, criteria, Str255::FromUtf8("Tout")));
    EXPECT_EQ(detail->CountItems(), 2);
    Str255 title;
    EXPECT_EQ(detail->GetTitle(title).ToUtf8(), "Famille (Groupe) {Détail : Tout}");
}

// The lines a load gives (the criteria prepared once per account) are those the same criteria
// give operation by operation as the accounts change under an open detail.
TEST_F(GroupDetailTest, LoadedLinesMatchTheCriteriaAsLiveOnes)
{
    // The criteria are kept as a function and not as a handle, because a case needs them twice:
    // one fresh handle for the filter of the live detail and another for that of the loaded one.
    struct Case {
        const char* name;
        std::function<Handle()> criteria;
    };
    // Turns a change to a default mask into such a function. The inner lambda copies `change`,
    // since the argument it came from is gone by the time the case runs.
    const auto encoded = [this](const std::function<void(VRLSelectionMask&)>& change) {
        return [this, change] {
            VRLSelectionMask mask;
            change(mask);
            Handle criteria = nullptr;
            mask.EncodeWithGroupeSets(criteria, *groupe);
            return criteria;
        };
    };
    const std::vector<Case> cases = {
        {"everything", encoded([](VRLSelectionMask&) {})},
        {"income only",
         encoded([](VRLSelectionMask& mask) { mask.amountKind = VRLSelectionMask::kKindIncome; })},
        {"not ticked", encoded([](VRLSelectionMask& mask) { mask.ticked = 0; })},
        {"an unreadable list",
         [] {
             // The line count for this criteria is not checked; what matters is that loading and
             // live edits treat it alike.
             const uint8_t bytes[] = {7, 7, 7, 7, 7, 7};
             return NewHandleFromData(bytes, sizeof bytes);
         }},
    };
    const auto fill = [this] {
        for (MemoryCompte* compte : {courant.get(), dollars.get()}) {
            for (int i = 0; i < 6; ++i) {
                // The amounts alternate in sign and the states run through 0, 1 and 2, so that the
                // income and ticked criteria both have something to keep and something to leave
                // out. For i = 4 the operation is -14.0 in state 1, and it gets a split line of
                // -7.0.
                const int32_t position = Add(*compte, (i % 2 == 0 ? -1.0 : 1.0) * (10.0 + i), uint8_t(i % 3));
                if (i % 3 != 1)
                    continue;
                OperationRecord parent;
                compte->GetOperationAt(position, parent);
                SousOperationRecord line;
                InitSousOperationOf(line, parent);
                line.amount = parent.amount / 2;
                int32_t linePosition = 0;
                compte->AddSousOperation(position, line, linePosition);
            }
        }
    };
    using Line = std::tuple<VRLCompte*, int32_t, int32_t, uint8_t, uint8_t, double>;
    // Sorted because the live detail and the loaded one may receive the same lines in a different
    // order. The account pointers in the tuples compare well between the two, since both details
    // look at the same open accounts.
    const auto lines = [](VRLDetail& module) {
        std::vector<Line> all;
        for (int32_t i = 1; i <= module.CountItems(); ++i) {
            DetailItem item;
            module.GetItem(i, item);
            all.emplace_back(item.compte, item.opNumber, item.sousOpNumber, item.kind, item.state,
                             item.amount);
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    // Operations are not removed between cases, so from the second case on, the live detail first
    // loads what earlier cases left and then takes the new ones singly. In the first case
    // everything arrives live.
    for (const Case& c : cases) {
        // Opened first, the detail takes the new operations one by one.
        Open(new VRLUserDetailDetailFilter(*groupe, 10, c.criteria(), Str255::FromUtf8("Choix")));
        fill();
        const std::vector<Line> live = lines(*detail);
        VRLDetail loaded(*groupe,
                         new VRLUserDetailDetailFilter(*groupe, 10, c.criteria(), Str255::FromUtf8("Choix")),
                         kEuro, kEuro, kColorByState, nullptr, true);
        loaded.Open();
        EXPECT_EQ(lines(loaded), live) << c.name;
        // Each account got six operations and, for i = 1 and i = 4, a split line: 2 × (6 + 2) =
        // 16. Checked in the first case, where the criteria are the widest and nothing is left
        // from an earlier fill; it also rules out two empty lists passing as equal.
        if (&c == &cases.front()) {
            EXPECT_EQ(live.size(), 16u);
        }
        // The next turn opens a new detail in the same pointer, and after the last one TearDown
        // must find null.
        delete detail;
        detail = nullptr;
    }
}

// A group filter whose load can also go the plain way: each operation and split line through
// AddOperation and AddSousOperation, converted on each call.
class PlainLoadFilter : public VRLUserModuleDetailFilter {
public:
    PlainLoadFilter(VRLUserPreferences& groupe, bool separateTva, bool showSousOperations, bool plain)
        : VRLUserModuleDetailFilter(groupe, kCompteKindSearch, separateTva, showSousOperations, 7, 2, 2),
          mPlain(plain)
    {
    }
    // With `mPlain` false this is the base class's own load. Otherwise it walks the account's
    // operations itself and hands them over one at a time, giving the result that the base class's
    // load is measured against.
    void LoadCompte(VRLCompte& compte) override
    {
        if (!mPlain) {
            VRLUserModuleDetailFilter::LoadCompte(compte);
            return;
        }
        // The account's currency is set and the run begun before any line is added, and again for
        // each account, as the two accounts of the group differ in currency.
        SetCompteDevise(compte);
        detail->BeginStagedRun(0);
        OperationRecord op;
        InitOperationForCompte(op, compte, false);
        int32_t opNum = 0;
        for (bool more = compte.GetFirstOperation(op, opNum); more;
             more = compte.GetNextOperation(op, opNum)) {
            AddOperation(compte, opNum, op, true);
            // Without split lines shown, the operation alone makes its lines and the walk over its
            // split lines is skipped.
            if (!IsShowSousOperations())
                continue;
            // The walk takes a plain function and a raw pointer, so the lambda cannot capture and
            // gets what it needs through this struct. It points at locals of the current loop
            // turn, so it must not be kept past the call.
            struct Context {
                PlainLoadFilter* filter;
                VRLCompte* compte;
                int32_t opNum;
                const OperationRecord* op;
            } context{this, &compte, opNum, &op};
            WalkSousOperations(
                compte, opNum, op,
                [](void* raw, int32_t sousNum, const SousOperationRecord& sous) {
                    auto& c = *static_cast<Context*>(raw);
                    c.filter->AddSousOperation(*c.compte, c.opNum, *c.op, sousNum, sous, true);
                },
                &context);
        }
    }

private:
    bool mPlain;
};

// A load makes each operation's lines with its record converted once (split lines included) and
// builds each line in place: the lines, their order and their totals are those of the plain way,
// to the bit, with and without VAT apart and split lines shown.
TEST_F(GroupDetailTest, LoadedLinesAndTotalsAreThoseOfThePlainWay)
{
    // `n` runs on across the three passes, from 0 to 26, so that signs, VAT, states and dates fall
    // differently in each. `courant` comes twice, with the operations of `dollars` added in
    // between.
    int n = 0;
    for (MemoryCompte* compte : {courant.get(), dollars.get(), courant.get()}) {
        for (int i = 0; i < 9; ++i, ++n) {
            OperationRecord record;
            InitOperationForCompte(record, *compte, false);
            // For n = 4: the amount is -(10.37 + 4.44) = -14.81, the VAT a sixth of it, the state
            // 1 and the day the 5th. As 4 % 3 is 1, it also gets two split lines, a third and a
            // quarter of the amount, which leaves part of it unsplit. These fractions do not come
            // out even, so a different order of conversion or addition could show in the last
            // bits.
            record.amount = (n % 3 == 0 ? 1.0 : -1.0) * (10.37 + 1.11 * n);
            record.tvaAmount = n % 4 == 0 ? record.amount / 6 : 0.0;
            record.state = uint8_t(n % 3);
            record.date = StoredDate(MakeDate(uint16_t(1 + n % 5), 3, 2006));
            record.month = 3;
            int32_t position = 0;
            compte->AddOperation(record, position, false);
            for (int line = 0; line < (n % 3 == 1 ? 2 : 0); ++line) {
                OperationRecord parent;
                compte->GetOperationAt(position, parent);
                SousOperationRecord sous;
                InitSousOperationOf(sous, parent);
                sous.amount = parent.amount / (3 + line);
                sous.tvaAmount = line == 0 ? sous.amount / 7 : 0.0;
                int32_t sousPosition = 0;
                compte->AddSousOperation(position, sous, sousPosition);
            }
        }
    }
    // Both ways go through the same class and the same arguments apart from `plain`, so a
    // difference between two modules can come only from LoadCompte.
    const auto load = [this](bool separateTva, bool showSousOperations, bool plain) {
        auto module = std::make_unique<VRLDetail>(
            *groupe, new PlainLoadFilter(*groupe, separateTva, showSousOperations, plain), kEuro, kEuro,
            kColorByState, nullptr, true);
        module->Open();
        return module;
    };
    for (const bool separateTva : {false, true}) {
        for (const bool showSousOperations : {true, false}) {
            const auto loaded = load(separateTva, showSousOperations, false);
            const auto plain = load(separateTva, showSousOperations, true);
            const std::string name = std::string(separateTva ? "VAT apart" : "VAT in") +
                                     (showSousOperations ? ", split lines" : "");
            // An assertion that stops the test, because the loop below reads both modules by the
            // index of the first.
            ASSERT_EQ(loaded->CountItems(), plain->CountItems()) << name;
            // There are 27 operations, so fewer lines would mean that some were lost in both loads
            // alike, which comparing the two could not show.
            EXPECT_GE(loaded->CountItems(), 27) << name;
            for (int32_t i = 1; i <= loaded->CountItems(); ++i) {
                DetailItem got, expected;
                loaded->GetItem(i, got);
                plain->GetItem(i, expected);
                EXPECT_TRUE(VRLDetail::ItemsEqual(got, expected)) << name << " line " << i;
                // EXPECT_EQ on doubles wants the exact same value, whereas EXPECT_DOUBLE_EQ would
                // let a few last-place units pass.
                EXPECT_EQ(got.amount, expected.amount) << name << " line " << i;
            }
            ExtMontantSet loadedStates, plainStates;
            loaded->GetStateTotals(loadedStates);
            plain->GetStateTotals(plainStates);
            // Compares the totals byte for byte, so even a difference in the last bit of a sum,
            // such as adding the same amounts in another order can give, fails.
            EXPECT_EQ(std::memcmp(&loadedStates, &plainStates, sizeof loadedStates), 0) << name;
            MontantDepRec loadedParts, plainParts;
            loaded->GetPartTotals(loadedParts);
            plain->GetPartTotals(plainParts);
            EXPECT_EQ(loadedParts.debit, plainParts.debit) << name;
            EXPECT_EQ(loadedParts.credit, plainParts.credit) << name;
        }
    }
}

// The label of operation `number` or, with `line`, of its split line of that number; empty when
// the account has no such record.
std::string LabelIn(VRLCompte& compte, int32_t number, int32_t line)
{
    // FindOperation looks up by number, which stays the same when the account is closed and opened
    // again, so the label can be read from whichever account object is open now.
    OperationRecord record;
    int32_t position = 0;
    if (!compte.FindOperation(number, record, position))
        return {};
    if (line == 0)
        return Str255(record.label).ToUtf8();
    for (const SousOperationRecord& each : SousOperationsOf(compte, number))
        if (each.header.number == line)
            return Str255(each.label).ToUtf8();
    return {};
}

// Relabels operation `number` (or its split line `line`) straight in the account, as another
// window does.
void RelabelIn(VRLCompte& compte, int32_t number, int32_t line, const char* label)
{
    // Two kinds of key are in play: the operation is found and its split lines walked by its
    // number, but ModifyOperation and ModifySousOperation take positions. A failed ASSERT or FAIL
    // returns from this function alone; the calling test goes on.
    OperationRecord record;
    int32_t position = 0;
    ASSERT_TRUE(compte.FindOperation(number, record, position));
    if (line == 0) {
        SetPString(record.label, label);
        compte.ModifyOperation(position, record);
        return;
    }
    SousOperationRecord each;
    int32_t linePosition = 0;
    for (bool more = compte.GetFirstSousOperation(number, each, linePosition); more;
         more = compte.GetNextSousOperation(number, each, linePosition))
        if (each.header.number == line) {
            SetPString(each.label, label);
            compte.ModifySousOperation(position, each, linePosition);
            return;
        }
    FAIL() << "no split line " << line;
}

// The undo of a group window names its account by its file: the account closed, the window
// drops it (nothing is touched, nothing read of the closed document); opened again, the undo
// (or redo) goes on in it when every record is as the action left it, else it is refused with a
// word; a change made since in another window to the operation or to the split line refuses it.
TEST_F(GroupDetailTest, AGroupWindowsUndoFollowsItsAccountByIdentity)
{
    // What happens between the action and its undo or redo. Only the two kinds that change the
    // record lead to a refusal, and only kClosed leaves nothing to undo.
    enum class Between { kNothing, kClosed, kReopened, kReopenedAndChanged, kChanged, kOtherClosed };
    struct Case {
        const char* what;
        bool splitLine;
        bool redo;
        Between between;
    };
    std::vector<Case> cases;
    const std::pair<Between, const char*> betweens[] = {
        {Between::kNothing, "nothing between"},
        {Between::kClosed, "its account closed"},
        {Between::kReopened, "its account closed and opened again"},
        {Between::kReopenedAndChanged, "closed, opened again and changed there"},
        {Between::kChanged, "changed in another window"},
        {Between::kOtherClosed, "another account closed"},
    };
    // 2 × 2 × 6 = 24 cases, each with an operation of its own, all run against the same open
    // detail and its undo handler.
    for (const bool splitLine : {false, true})
        for (const bool redo : {false, true})
            for (const auto& [between, what] : betweens)
                cases.push_back({what, splitLine, redo, between});
    Open(new VRLUserSumDetailFilter(*groupe, false, 7, 2));
    CPActionHandler& handler = detail->GetUndoHandler();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.splitLine ? "split line, " : "operation, ") +
                     (c.redo ? "redo, " : "undo, ") + c.what);
        // Made anew for each case, so the alerts counted at the end are those of this case alone.
        CPScriptedDialogServices dialogs;
        const int32_t position = AddSplitOperation(*courant, -150.0, 0, 3, {{-100.0, 0}, {-50.0, 0}});
        OperationRecord record;
        courant->GetOperationAt(position, record);
        const int32_t number = record.header.number;
        // Takes the last split line, the one of -50; 0 means that the operation itself is
        // relabelled.
        const int32_t line = c.splitLine ? SousOperationsOf(*courant, number).back().header.number : 0;
        // Gives a known label before the action, so that the undo has "Produits" to go back to.
        RelabelIn(*courant, number, line, "Produits");
        ASSERT_TRUE(
            handler.PostAction(std::make_unique<ScriptedCompteAction>(*courant, [&](VRLCompteAction& action) {
                OperationRecord operation;
                int32_t at = 0;
                ASSERT_TRUE(courant->FindOperation(number, operation, at));
                if (!c.splitLine) {
                    SetPString(operation.label, "Produits X");
                    action.ModifyOperation(at, &operation);
                    return;
                }
                SousOperationRecord each;
                int32_t linePosition = 0;
                for (bool more = courant->GetFirstSousOperation(number, each, linePosition); more;
                     more = courant->GetNextSousOperation(number, each, linePosition))
                    if (each.header.number == line) {
                        SetPString(each.label, "Produits X");
                        action.ModifySousOperation(at, &each, linePosition, false);
                    }
            })));
        // A redo case first undoes the action. From here `left` is the label now in the account
        // and `replayed` the one the tested step should bring: "Produits X" back to "Produits" for
        // an undo, the reverse for a redo.
        if (c.redo) {
            ASSERT_TRUE(handler.UndoLastAction());
        }
        const std::string left = c.redo ? "Produits" : "Produits X";
        const std::string replayed = c.redo ? "Produits X" : "Produits";
        ASSERT_EQ(LabelIn(*courant, number, line), left);
        // The old account must be reset before this runs, as it is at each call; otherwise the new
        // one would open on the same files while the old one was still open.
        const auto reopen = [&] {
            courant = std::make_unique<MemoryCompte>(*courantFiles);
            courant->Initialise(true);
        };
        std::string expected = replayed;
        bool refused = false;
        switch (c.between) {
        case Between::kNothing:
            break;
        case Between::kClosed:
            courant.reset();
            // With its account closed, the step must do nothing, so once opened again the account
            // still shows the label it had when it closed.
            expected = left;
            break;
        case Between::kReopened:
            courant.reset();
            reopen();
            break;
        case Between::kReopenedAndChanged:
            courant.reset();
            reopen();
            RelabelIn(*courant, number, line, "Lessive");
            expected = "Lessive";
            refused = true;
            break;
        // The braces end the scope right after the change, so that the undo or redo tried below
        // runs outside it.
        case Between::kChanged: {
            // As another window's action changes it (a change of no action ends the undo list).
            const CPActionHandler::PerformingScope anotherWindowsAction;
            RelabelIn(*courant, number, line, "Lessive");
            expected = "Lessive";
            refused = true;
            break;
        }
        case Between::kOtherClosed:
            dollars.reset();
            break;
        }
        bool enabled = false, checked = false;
        ASSERT_TRUE(handler.FindCommandStatus(CPActionHandler::kCmdUndo, &enabled, &checked));
        // The command stays enabled even in the cases that will be refused: the records are
        // compared when the step is tried, not when the menu asks. Only the closed account
        // disables it.
        EXPECT_EQ(enabled, c.between != Between::kClosed);
        if (c.between == Between::kClosed) {
            EXPECT_EQ(handler.GetLastAction(), nullptr);
            EXPECT_FALSE(c.redo ? handler.RedoLastAction() : handler.UndoLastAction());
            // Opened again just so that the label can be read, and so that the next case has its
            // account.
            reopen();
        } else {
            EXPECT_EQ(c.redo ? handler.RedoLastAction() : handler.UndoLastAction(), !refused);
        }
        EXPECT_EQ(LabelIn(*courant, number, line), expected);
        const std::vector<CPDialogCall> alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_NE(alerts[0].text.find("modifiée depuis"), std::string::npos) << alerts[0].text;
        }
        if (dollars == nullptr) {
            dollars = std::make_unique<MemoryCompte>(*dollarsFiles);
            dollars->Initialise(true);
        }
        // The action's script refers to locals of this turn, and the next case must start without
        // an earlier action to undo.
        handler.ClearLastAction();
    }
}

} // namespace

namespace {

// A detail list that notes the text of every cell it draws, by column.
template <typename Record>
int16_t AddNamed(CPResourceSet& list, const std::string& name, Record& (*init)(Record&))
{
    // Adds a record with the initial contents of its type under the given name and returns its new
    // id. The initialiser comes as an argument, so one template serves categories, affectations
    // and modes.
    Record record;
    init(record);
    Str255 text = Str255::FromUtf8(name);
    const int16_t id = list.NewUniqueId();
    list.AddRecord(id, text, &record, int32_t(sizeof record), nullptr);
    return id;
}

// Lets a test see what was really drawn: the text is taken when a cell is painted, before the
// normal drawing, and not when someone asks for it. The list grows with each paint until the test
// clears it.
class TextsListView : public VRLDetailListView {
public:
    using VRLDetailListView::VRLDetailListView;
    void DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell, uint16_t flags,
                  bool selected) override
    {
        Str255 text;
        drawn.emplace_back(columnId, GetCellText(row, columnId, text).ToUtf8());
        VRLDetailListView::DrawCell(env, row, columnId, cell, flags, selected);
    }
    std::vector<std::pair<int16_t, std::string>> drawn;
};

} // namespace

// A category, affectation or payment mode renamed in the group's preferences while the "Détail
// global" is open: its window draws the new name at its next paint, without being brought forward
// or scrolled; the same when the name is renamed in the account's own lists.
TEST_F(GroupDetailTest, AnOpenGroupDetailDrawsANameRenamedInThePreferences)
{
    // One row for each kind of name, with functions to reach the group's list and the account's
    // own, to put an id in an operation and to add a record, so the loop below is the same for all
    // three.
    struct Kind {
        const char* label;
        int16_t column;
        CPResourceSet& (*group)(MemoryGroupe&);
        CPResourceSet& (*own)(VRLCompte&);
        void (*use)(OperationRecord&, int16_t);
        int16_t (*add)(CPResourceSet&, const std::string&);
    };
    const Kind kinds[] = {
        {"categorie", kDetailColumnCategorie,
         [](MemoryGroupe& g) -> CPResourceSet& { return g.GetCategoriesSet(); },
         [](VRLCompte& c) -> CPResourceSet& { return c.GetCategoriesSet(); },
         [](OperationRecord& r, int16_t id) { r.categoryId = id; },
         [](CPResourceSet& l, const std::string& n) { return AddNamed<Categorie>(l, n, &InitCategorie); }},
        {"affectation", kDetailColumnAffectation,
         [](MemoryGroupe& g) -> CPResourceSet& { return g.GetAffectationsSet(); },
         [](VRLCompte& c) -> CPResourceSet& { return c.GetAffectationsSet(); },
         [](OperationRecord& r, int16_t id) { r.affectationId = id; },
         [](CPResourceSet& l, const std::string& n) {
             return AddNamed<Affectation>(l, n, &InitAffectation);
         }},
        {"mode", kDetailColumnMode, [](MemoryGroupe& g) -> CPResourceSet& { return g.GetModesSet(); },
         [](VRLCompte& c) -> CPResourceSet& { return c.GetModesSet(); },
         [](OperationRecord& r, int16_t id) { r.modeId = id; },
         [](CPResourceSet& l, const std::string& n) { return AddNamed<Mode>(l, n, &InitMode); }},
    };
    port::gui::EnsureApplication();
    // Open is not used here because the header and the list must be attached to the detail before
    // it opens. Being locals, they are destroyed at the end of the test, before TearDown deletes
    // the detail.
    detail = new VRLDetail(*groupe, new VRLUserSumDetailFilter(*groupe, false, 7, 2), kEuro, kEuro,
                           kColorByState, nullptr, true);
    port::gui::ViewWindow top(nullptr, port::gui::DeviceRect{0, 0, 800, 400}, nullptr);
    VRLDetailHeaderView header(*detail, &top, port::gui::DeviceRect{-1, 0, 784, 16}, 1);
    TextsListView list(*detail, &top, port::gui::DeviceRect{0, 16, 800, 400}, 2);
    detail->Open();
    for (const int16_t column : {kDetailColumnCategorie, kDetailColumnAffectation, kDetailColumnMode})
        header.SetVisibleById(column, true);
    // Gives the texts painted in one column since the last clear, leaving out empty cells. With
    // one operation in the detail, a single paint gives a single text.
    const auto drawnIn = [&](int16_t column) {
        std::vector<std::string> texts;
        for (const auto& [id, text] : list.drawn)
            if (id == column && !text.empty())
                texts.push_back(text);
        return texts;
    };
    int made = 0;
    for (const Kind& kind : kinds)
        for (const bool fromGroup : {true, false}) {
            SCOPED_TRACE(std::string(kind.label) +
                         (fromGroup ? ", the group's preferences" : ", the account's list"));
            // The counter makes a new pair of names for each of the six rounds, so a name left in
            // a list by one round cannot be taken for that of another.
            const std::string before = "Transport " + std::to_string(++made);
            const std::string after = "Voiture " + std::to_string(made);
            CPResourceSet& own = kind.own(*courant);
            const int16_t ownId = kind.add(own, before);
            CPResourceSet& groupList = kind.group(*groupe);
            // Added only if the group does not have the name yet, so that it is there exactly
            // once; IdByName looks it up by that name below.
            if (!groupList.NameExists(Str255::FromUtf8(before)))
                kind.add(groupList, before);
            OperationRecord operation;
            InitOperationForCompte(operation, *courant, false);
            operation.amount = -70.0;
            operation.date = StoredDate(MakeDate(10, 3, 2006));
            operation.month = 3;
            // The operation gets the id from the account's own list, as ids in the group's list
            // are separate.
            kind.use(operation, ownId);
            int32_t position = 0;
            courant->AddOperation(operation, position, false);
            // Draws the old name and uses up any repaint still waiting, so that the later paint is
            // due to the renaming.
            top.PaintNow(true);
            list.PaintNow();
            ASSERT_EQ(drawnIn(kind.column), std::vector<std::string>{before})
                << detail->CountItems() << " lines";

            if (fromGroup) {
                // The record's dialog, as the preferences' pane opens it, answers the new name (a
                // payment mode's is the name question).
                VRLScriptedEditDialogServices editDialogs;
                CPScriptedDialogServices dialogs;
                // The answers are set before ModifyRecord, which asks its question and returns
                // within the one call.
                if (kind.column == kDetailColumnMode)
                    dialogs.AnswerText(after);
                else
                    editDialogs.Accept(
                        [&](VRLEditDialogCall& call) { *call.name = Str255::FromUtf8(after); });
                Str255 edited;
                int16_t at = 0;
                ASSERT_TRUE(
                    groupList.ModifyRecord(groupList.IdByName(Str255::FromUtf8(before)), edited, &at));
            } else {
                Str255 renamed = Str255::FromUtf8(after);
                own.RenameRecord(ownId, renamed);
            }
            // Without this the old name from the first paint would still be in the list. If the
            // renaming asks for no repaint, the list stays empty and the check below fails.
            list.drawn.clear();
            // The next paint, as the event loop makes it: only a list that asked for one draws.
            list.GetPlatformWindow()->PaintNow();
            EXPECT_EQ(drawnIn(kind.column), std::vector<std::string>{after});

            // Removes the operation so that the next round again has one line, then paints and
            // clears so that nothing of this round remains.
            courant->DeleteOperation(position);
            list.PaintNow();
            list.drawn.clear();
        }
}

namespace {

// The dollar's rate, written as the preferences' dialog writes it.
void SetDollarRate(MemoryGroupe& groupe, double rate)
{
    // Reads the record first so that its other fields, such as the base of 1.0 from SetUp, are
    // written back unchanged.
    Devise devise;
    InitDevise(devise);
    groupe.GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
    devise.rate = rate;
    groupe.GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
}

} // namespace

// An open detail of the group (the Détail global, a balance cell's) follows every change of what
// it counts: an account's currency as well as a rate. Its totals stay the sum of its lines as they
// read, and each line the worth of its amount in the new currency, until the window closes.
TEST_F(GroupDetailTest, AnOpenDetailFollowsAnAccountsCurrencyAndARate)
{
    // The filter is built by a function, at the moment it is needed, since each detail takes a
    // filter of its own.
    struct Filter {
        const char* what;
        std::function<VRLDetailFilter*()> make;
    };
    const Filter filters[] = {
        {"Détail global, everything",
         [this] {
             VRLSelectionMask mask;
             Handle criteria = nullptr;
             mask.EncodeWithGroupeSets(criteria, *groupe);
             return new VRLUserDetailDetailFilter(*groupe, 10, criteria, Str255::FromUtf8("Tout"));
         }},
        // 2: both parts of each operation, as the balance asks.
        {"a cell's detail (the balance's month)",
         [this] { return new VRLUserBilanMonthDetailFilter(*groupe, false, 7, 2, 3, 2006, 2); }},
        {"the sums' detail", [this] { return new VRLUserSumDetailFilter(*groupe, false, 7, 2); }},
    };
    struct Change {
        const char* what;
        std::function<void()> make;
        double expected; // the courant's +100 and -10 and the dollars' -20, in euros
    };
    // The changes build on one another. With both accounts in dollars at 0.5 the total is 45 - 10
    // = 35; at 0.9 it is 81 - 18 = 63; with `courant` back in euros, 90 - 18 = 72; with both in
    // euros, 90 - 20 = 70. Reordering the rows would make the expected values wrong.
    const Change changes[] = {
        {"the courant's currency to the dollar", [this] { courant->SetDeviseCode(kDollar); }, 90 * 0.5 - 10},
        {"a new rate of the dollar", [this] { SetDollarRate(*groupe, 0.9); }, 90 * 0.9 - 18},
        {"the courant back to the euro", [this] { courant->SetDeviseCode(kEuro); }, 90 - 18},
        {"the dollars' account to the euro", [this] { dollars->SetDeviseCode(kEuro); }, 90 - 20},
    };
    for (const Filter& f : filters) {
        SCOPED_TRACE(f.what);
        // Puts back the currencies and the rate, which the previous filter's last change left with
        // both accounts in euros and the dollar at 0.9. The total then starts at 90 - 20 × 0.5 =
        // 80.
        courant->SetDeviseCode(kEuro);
        dollars->SetDeviseCode(kDollar);
        SetDollarRate(*groupe, 0.5);
        const int32_t paie = Add(*courant, 100.0);
        const int32_t pharma = Add(*courant, -10.0);
        const int32_t dollar = Add(*dollars, -20.0);
        Open(f.make());
        ASSERT_EQ(detail->CountItems(), 3);
        EXPECT_DOUBLE_EQ(Total(), 80.0);
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            c.make();
            // The lines and the kept totals are both checked, so neither can follow a change
            // without the other. The small tolerance allows for rounding in products such as 90 ×
            // 0.9.
            EXPECT_NEAR(AmountsSum(), c.expected, 1e-9);
            EXPECT_NEAR(Total(), c.expected, 1e-9);
            // A change of currency must convert the three lines in place of the old ones, not add
            // more beside them.
            EXPECT_EQ(detail->CountItems(), 3);
        }
        // The detail goes before the operations, which are then deleted in the reverse order of
        // their adding: each position is used with the account as it was when that position was
        // given.
        delete detail;
        detail = nullptr;
        dollars->DeleteOperation(dollar);
        courant->DeleteOperation(pharma);
        courant->DeleteOperation(paie);
    }
}
