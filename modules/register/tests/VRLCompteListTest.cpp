// The register's rows: defaults, order, expansion, display filter, change tracking, quick
// search and counters, over an account in memory.

#include "modules/register/tests/RegisterFixture.h"

#include "model/account/CompteChangeScope.h"
#include "model/account/OperationStoreMessages.h"
#include "model/account/RecordOrderings.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/totals/VRLSelectionMask.h"
#include "port/sys/SystemQueries.h"

using namespace registertest;

namespace {

// Setting ticked to 0 makes pointé operations fail the mask, and the kind goes into searchMode,
// which decides how the mask is applied. The other fields keep the values a new mask starts with.
VRLSelectionMask MaskWithoutPointe(int16_t kind)
{
    VRLSelectionMask mask;
    mask.ticked = 0;
    mask.searchMode = kind;
    return mask;
}

} // namespace

TEST_F(RegisterTest, NewRegisterTakesTheDefaultsAndHandsBackTheAccountsDeposit)
{
    Open();
    const VRLCompteListPrefs params = *mModule->GetListParams();
    EXPECT_EQ(params.primarySortKey, 1);
    EXPECT_EQ(params.secondarySortKey, 0);
    EXPECT_EQ(params.colorMode, 2);
    EXPECT_EQ(params.soldesKind, 5);
    EXPECT_EQ(params.showSoldes, 1);
    EXPECT_EQ(params.showTotaux, 0);
    EXPECT_EQ(params.counterMode, 0);
    EXPECT_TRUE(mModule->IsShowingAll());
    EXPECT_EQ(mCompte.GetListModule(), mModule.get());

    // A deposit made while the register is open survives its closing.
    VRLCompteListPrefs account;
    // The account's prefs are read back, given only a new deposit number and stored again while
    // the register is open. Closing the register must then add its own colour mode without writing
    // an older deposit over "R7".
    mCompte.GetListPrefs(account);
    SetPString(account.remise.number, "R7");
    mCompte.SetListPrefs(account);
    mModule->SetColourMode(8);
    // Destroying the register is the step that hands its prefs back, so the account is read again
    // only after it. It also clears the account's pointers to the register.
    mModule.reset();
    mCompte.GetListPrefs(account);
    EXPECT_EQ(account.colorMode, 8);
    EXPECT_EQ(PStringView(account.remise.number), "R7");
    EXPECT_EQ(mCompte.GetListModule(), nullptr);
    EXPECT_EQ(mCompte.GetRegister(), nullptr);
}

// The getters replace a bad value as it is read: 9 reads as balances panel 5, font size 0 as 9 and
// counter mode 7 as kCounterEdition. Neither opening nor closing may write these replacements
// back, so the stored numbers come out unchanged.
TEST_F(RegisterTest, ValuesOutOfRangeReadAsDefaultsAndStayStored)
{
    VRLCompteListPrefs stored;
    mCompte.GetListPrefs(stored);
    stored.soldesKind = 9;
    stored.printFontSize = 0;
    stored.counterMode = 7;
    stored.totauxKind = 2;
    mCompte.SetListPrefs(stored);
    Open();
    EXPECT_EQ(mModule->GetBalancesPanel(), 5);
    EXPECT_EQ(mModule->GetPrintFontSize(), 9);
    EXPECT_EQ(mModule->GetCounterMode(), kCounterEdition);
    mModule.reset();
    mCompte.GetListPrefs(stored);
    EXPECT_EQ(stored.soldesKind, 9);
    EXPECT_EQ(stored.printFontSize, 0);
    EXPECT_EQ(stored.counterMode, 7);
}

TEST_F(RegisterTest, RowsFollowTheKeysThenTheDateThenTheRecordNumber)
{
    // Days 5, 3 and 5 put b first and leave a and c tied on the date, so the one added first
    // leads. By amount the order is -5, -10, -20, which gives c, a, b.
    const int32_t a = Add(-10.0, Day(5)), b = Add(-20.0, Day(3)), c = Add(-5.0, Day(5));
    Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{Op(b), Op(a), Op(c)}));
    mModule->SetSortKeys(kSortMontant, kSortDate); // debits nearest zero first
    EXPECT_EQ(Rows(), (std::vector<std::string>{Op(c), Op(a), Op(b)}));
    EXPECT_EQ(mModule->GetListParams()->primarySortKey, kSortMontant);
}

TEST_F(RegisterTest, AnExpandedOperationShowsItsSplitLinesThenItsComplement)
{
    const int32_t whole = Add(30.0, Day(1));
    const int32_t first = AddLine(whole, 10.0), second = AddLine(whole, 20.0);
    const int32_t partly = Add(100.0, Day(2));
    const int32_t sixty = AddLine(partly, 60.0);
    const int32_t bare = Add(5.0, Day(3));
    Open();
    // Row 2 is expanded before row 1 because row 1 gains two lines, which would push the second
    // operation down to row 4.
    EXPECT_TRUE(mModule->SetOperationExpanded(2, true));
    EXPECT_TRUE(mModule->SetOperationExpanded(1, true));
    // The last row is the operation without split lines. The call returns false since it adds no
    // row, yet the list below expects that operation to be marked as expanded.
    EXPECT_FALSE(mModule->SetOperationExpanded(mModule->CountRows(), true)); // no split line
    const std::vector<std::string> expanded{Op(whole, true),  Line(first, whole),  Line(second, whole),
                                            Op(partly, true), Line(sixty, partly), Complement(partly),
                                            Op(bare, true)};
    EXPECT_EQ(Rows(), expanded);
    ListDataItem owner;
    int32_t ownerRow = 0;
    // Row 6 is the complement row. Its owner is at row 4, after the first operation and its two
    // lines. Rows count from 1, so row 0 has no owner.
    ASSERT_TRUE(mModule->FindOwnerOperationRow(6, owner, &ownerRow));
    EXPECT_EQ(ownerRow, 4);
    EXPECT_FALSE(mModule->FindOwnerOperationRow(0, owner));

    mModule->SetAllExpanded(true);
    // The second call must find everything already expanded and insert no row twice.
    mModule->SetAllExpanded(true);
    EXPECT_EQ(Rows(), expanded);
    mModule->SetSortKeys(kSortMontant, kSortDate); // each operation keeps its rows under it
    EXPECT_EQ(Rows()[0], Op(bare, true));
    EXPECT_EQ(Rows()[1], Op(whole, true));
    // Rebuilding the list drops the expansion but keeps the sort keys, so the operations come out
    // as 5, 30, 100.
    mModule->RecomputeTotals(); // contracted again, in the order of the keys
    EXPECT_EQ(Rows(), (std::vector<std::string>{Op(bare), Op(whole), Op(partly)}));
}

TEST_F(RegisterTest, DisplayFilterKindsListEachOperationOnce)
{
    const int32_t pointe = Add(-1.0, Day(1), "", 2), first = Add(-2.0, Day(2)), second = Add(-3.0, Day(3));
    Open();
    const std::vector<std::string> all{Op(pointe), Op(first), Op(second)};
    const std::vector<std::string> engaged{Op(first), Op(second)};
    struct Case {
        int16_t kind;
        // "once" is expected after the mask is applied to the full list, "twice" after the same
        // mask is applied again to the result. Both hold the same rows, so applying a filter again
        // must neither drop rows nor list one a second time.
        std::vector<std::string> once, twice;
    };
    const Case cases[] = {
        {1, engaged, engaged},
        {2, engaged, engaged},
        {3, all, all},
        {4, {Op(pointe)}, {Op(pointe)}},
    };
    for (const Case& c : cases) {
        // Each case starts again from the full list, otherwise the rows left by the previous kind
        // would affect this one.
        mModule->ShowAllOperations();
        mModule->SetDisplayMask(MaskWithoutPointe(c.kind));
        EXPECT_EQ(Rows(), c.once) << c.kind;
        mModule->SetDisplayMask(MaskWithoutPointe(c.kind));
        EXPECT_EQ(Rows(), c.twice) << c.kind;
        // Only kind 3 lists all three operations here, so it is the only case where the register
        // still counts as showing all.
        EXPECT_EQ(mModule->IsShowingAll(), c.once.size() == 3) << c.kind;
        EXPECT_EQ(mModule->GetOperationCount(), int32_t(c.once.size())) << c.kind;
    }
    mModule->SetDisplayMask(MaskWithoutPointe(9)); // another kind lists nothing
    EXPECT_TRUE(Rows().empty());
    ExtMontantSet totals;
    mModule->GetTotals(&totals);
    EXPECT_EQ(totals.first.Total() + totals.second.Total(), 0.0);
}

TEST_F(RegisterTest, SingleChangesKeepRowsTotalsAndCountInStep)
{
    const int32_t pointe = Add(-1.0, Day(1), "", 2);
    const int32_t expanded = Add(100.0, Day(2));
    const int32_t line = AddLine(expanded, 100.0);
    Open();
    mModule->SetDisplayMask(MaskWithoutPointe(1));
    ASSERT_EQ(Rows(), (std::vector<std::string>{Op(expanded)}));
    mModule->SetOperationExpanded(1, true);
    MessageRecorder messages(*mModule);

    // A new operation gets a row whatever the filter.
    const int32_t added = Add(-7.0, Day(9), "", 2);
    EXPECT_TRUE(mModule->FindOperationRow(added));
    EXPECT_EQ(mModule->GetOperationCount(), 2);

    // A modified expanded operation moves with its rows and stays expanded.
    OperationRecord record = Read(expanded);
    record.date = StoredDate(Day(20));
    // Day 20 falls after day 9 of the added operation, so the expanded one moves below it and
    // takes its line along. The line still covers the full 100, hence no complement row yet.
    mCompte.ModifyOperation(expanded, record);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Op(added), Op(expanded, true), Line(line, expanded)}));

    // 60.0 under 100.0: a complement row under the expanded operation.
    SousOperationRecord split;
    mCompte.GetSousOperationAt(line, split);
    split.amount = 60.0;
    mCompte.ModifySousOperation(expanded, split, line);
    EXPECT_EQ(Rows().back(), Complement(expanded));

    // An unlisted operation: its split line sends nothing; its deletion takes nothing off.
    messages.Clear();
    AddLine(pointe, -1.0);
    for (const int32_t number : messages.NumbersOf(kMsgClassCompteModule))
        EXPECT_NE(number, 8);
    ExtMontantSet before;
    mModule->GetTotals(&before);
    // This operation was filtered out and never entered the totals. Subtracting its -1 on deletion
    // would make the pointé total wrong, and the count must stay at 2.
    mCompte.DeleteOperation(pointe);
    ExtMontantSet after;
    mModule->GetTotals(&after);
    EXPECT_EQ(mModule->GetOperationCount(), 2);
    EXPECT_EQ(after.first.pointe, before.first.pointe);

    // An unlisted operation that is modified gains a row and is counted.
    const int32_t hidden = Add(-4.0, Day(4), "", 2);
    // Adding the operation gave it a row and raised the count to 3. Hiding the row brings the
    // count back to 2 and leaves an operation that exists in the account but is unlisted.
    mModule->HideOperationRow(hidden);
    EXPECT_EQ(mModule->GetOperationCount(), 2);
    record = Read(hidden);
    record.amount = -5.0;
    mCompte.ModifyOperation(hidden, record);
    EXPECT_TRUE(mModule->FindOperationRow(hidden));
    EXPECT_EQ(mModule->GetOperationCount(), 3);
    mModule->GetTotals(&after);
    // The two listed pointé operations give -7 - 5 = -12. The former -4 must not remain in the
    // sum, nor the -1 of the operation deleted while unlisted.
    EXPECT_DOUBLE_EQ(after.first.pointe, -7.0 - 5.0);
}

// Reads the register's rows as each operation is added, from a listener of the account.
class RowsAtEachAdd : public CPListener {
public:
    RowsAtEachAdd(VRLCompte& compte, VRLCompteList& list) : mList(list) { compte.AddListener(this); }
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void* parameter) override
    {
        // Both the class and the number are checked because the cast below is valid only for the
        // parameter of an added-operation message.
        if (messageClass != kMsgClassCompte || message != kMsgOperationAdded || parameter == nullptr)
            return;
        const int32_t added = static_cast<const VRLOperationAdded*>(parameter)->position;
        // The lookup runs inside the broadcast, while the change scope is still open, so the
        // register has to answer for an operation whose row may still be waiting to be merged.
        listed += mList.FindOperationRow(added) ? 1 : 0;
    }
    int listed = 0;

private:
    VRLCompteList& mList;
};

TEST_F(RegisterTest, ALargeChangeLeavesTheRowsSelectionAndTotalsAsARebuildWould)
{
    std::vector<int32_t> before;
    for (int day = 1; day <= 24; ++day)
        before.push_back(Add(-double(day), Day(day), "avant"));
    const int32_t moved = before[3];
    const int32_t kept = before[20];
    // A line of -1.5 under -4 leaves a remainder, so once expanded this operation has both a line
    // and a complement row to carry through the merge.
    AddLine(moved, -1.5);
    OpenWithGrid();
    int32_t row = 0;
    ASSERT_TRUE(mModule->FindOperationRow(moved, &row));
    mModule->SetOperationExpanded(row, true);
    RowsAtEachAdd reader(mCompte, *mModule);

    // More changes than are made at once: the rest is merged at the end, or at a read.
    std::vector<int32_t> added;
    {
        CompteChangeScope scope(mCompte);
        for (int i = 0; i < 40; ++i) {
            // The days work out as 1, 8, 15 and 22 only, ten operations on each, so the merge must
            // also order many rows that share a date.
            added.push_back(Add(double(i), Day(1 + (i * 7) % 28), "nouveau"));
            if (i % 5 == 0)
                AddLine(added.back(), double(i) / 2.0);
        }
        // Indexes 0, 2, 4, 6, 8 and 10 are deleted, which spares index 3 (moved) and index 20
        // (kept).
        for (int i = 0; i < 6; ++i)
            mCompte.DeleteOperation(before[size_t(i) * 2]);
        OperationRecord record = Read(moved);
        record.date = StoredDate(Day(27));
        mCompte.ModifyOperation(moved, record);
        // This operation is both added and deleted within one scope and must leave no row. That
        // makes 24 + 40 - 6 - 1 = 57 operations.
        mCompte.DeleteOperation(added[7]);
    }
    // The count is 40 and not 39, since the operation deleted later was listed at the moment it
    // was added.
    EXPECT_EQ(reader.listed, 40);

    const std::vector<std::string> merged = Rows();
    ExtMontantSet totals;
    mModule->GetTotals(&totals);
    const MontantDepRec vat = mModule->GetVatTotals();
    const int32_t count = mModule->GetOperationCount();
    // The last operation changed is selected alone.
    std::vector<int32_t> selected;
    mModule->listView->CollectSelection(selected);
    ASSERT_TRUE(mModule->FindOperationRow(moved, &row));
    // The grid numbers its rows from 0 and the register from 1, hence row - 1.
    EXPECT_EQ(selected, std::vector<int32_t>{row - 1});

    mModule->RecomputeTotals();
    // The rebuild contracted everything, so the operations marked '+' are expanded again before
    // comparing. The number starts at the third character and std::stoi stops at the '+'. Each row
    // is looked up afresh because earlier expansions shift the ones below.
    for (const std::string& text : merged)
        if (text.back() == '+' && mModule->FindOperationRow(std::stoi(text.substr(2)), &row))
            mModule->SetOperationExpanded(row, true);
    EXPECT_EQ(Rows(), merged);
    ExtMontantSet rebuilt;
    mModule->GetTotals(&rebuilt);
    EXPECT_DOUBLE_EQ(rebuilt.first.Total() + rebuilt.second.Total(),
                     totals.first.Total() + totals.second.Total());
    EXPECT_DOUBLE_EQ(mModule->GetVatTotals().credit, vat.credit);
    EXPECT_EQ(mModule->GetOperationCount(), count);

    // A large deletion keeps the selection of the rows it leaves.
    ASSERT_TRUE(mModule->SelectOperationRow(kept));
    {
        CompteChangeScope scope(mCompte);
        // These twenty fall five to each of days 1, 8, 15 and 22, so fifteen disappear from above
        // the kept operation of day 21. Its selection has to follow it to its new row.
        for (size_t i = 10; i < 30; ++i)
            mCompte.DeleteOperation(added[i]);
    }
    selected.clear();
    mModule->listView->CollectSelection(selected);
    ASSERT_TRUE(mModule->FindOperationRow(kept, &row));
    EXPECT_EQ(selected, std::vector<int32_t>{row - 1});
}

TEST_F(RegisterTest, QuickSearchMatchesDatesAmountsNamesAndSplitLines)
{
    const int32_t plus = Add(50.0, Day(1), "Salaire");
    const int32_t minus = Add(-50.0, Day(2), "Loyer");
    const int32_t january = Add(-3.0, Day(3), "Cadeau", 1, 1);
    const int32_t split = Add(-80.0, Day(4), "Courses");
    AddLine(split, 50.0, "Janvier");
    const int32_t dated = Add(-1.0, Day(12), "Timbres");
    const int32_t pointed = Add(-2.0, Day(5), "Essence");
    OperationRecord record = Read(pointed);
    record.pointedDate = StoredDate(Day(12));
    mCompte.ModifyOperation(pointed, record);
    Open();
    struct Case {
        std::string text;
        std::vector<int32_t> found;
    };
    // "Janvier" finds a month by its name and a split line by its label, while "janvier" finds
    // only the line: the month name is case-sensitive, labels are not. "12/03/07" matches one
    // operation by its date and another by its pointed date.
    const Case cases[] = {
        {"50", {plus, minus, split}},   {"-50", {minus}},
        {"+50", {plus, split}}, // a split line compares without the sign rule
        {"Janvier", {january, split}},  {"janvier", {split}},
        {"12/03/07", {dated, pointed}}, {"loyer", {minus}},
    };
    for (const Case& c : cases) {
        mModule->SetQuickSearchText(Str255::FromUtf8(c.text));
        std::vector<int32_t> found;
        for (int32_t row = 1; row <= mModule->CountRows(); ++row) {
            ListDataItem item;
            mModule->GetRow(row, item);
            // A match in a split line lists the operation that owns it, so the numbers collected
            // are those of operations.
            found.push_back(item.number);
        }
        // Rows come in list order, so both sides are sorted to compare only which operations were
        // found.
        std::sort(found.begin(), found.end());
        std::vector<int32_t> expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << c.text;
        EXPECT_FALSE(mModule->IsShowingAll()) << c.text;
    }
    mModule->SetQuickSearchText(Str255::FromUtf8(std::string(40, 'x')));
    EXPECT_EQ(mModule->GetQuickSearchText().GetLength(), kQuickSearchMax);
    mModule->SetQuickSearchText(Str255());
    EXPECT_EQ(mModule->CountRows(), 6);
    EXPECT_TRUE(mModule->IsShowingAll());
}

TEST_F(RegisterTest, CountersAndModes)
{
    Open();
    mModule->AddToCounterTotals(12.5);
    // The sign picks the side and the amount is kept positive: -4 adds 4 to the debit and leaves
    // the credit at 12.5.
    mModule->AddToCounterTotals(-4.0);
    EXPECT_EQ(mModule->GetCounterTotals().credit, 12.5);
    EXPECT_EQ(mModule->GetCounterTotals().debit, 4.0);
    mModule->ClearCounterTotals();
    EXPECT_EQ(mModule->GetCounterTotals().credit, 0.0);

    // "Mode Pointage" twice returns to the mode before; 3107, 3122, 3122 returns to Pointage.
    mModule->ObeyCommand(kCmdModePointage);
    EXPECT_EQ(mModule->GetCounterMode(), kCounterPointage);
    mModule->ObeyCommand(kCmdModePointage);
    EXPECT_EQ(mModule->GetCounterMode(), kCounterEdition);
    mModule->ObeyCommand(kCmdModePointage);
    mModule->ObeyCommand(kCmdModeReglement);
    mModule->ObeyCommand(kCmdModeReglement);
    EXPECT_EQ(mModule->GetCounterMode(), kCounterPointage);
    bool enabled = false, checked = false;
    // The return value says that the register knows the command. Whether it can be used now is
    // reported separately in enabled, so a greyed command still returns true.
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdModePointage, &enabled, &checked));
    EXPECT_TRUE(checked);
    // "Tout montrer" only while something is left out; "Suivant" only after a find.
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdToutMontrer, &enabled, &checked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdSuivant, &enabled, &checked));
    EXPECT_FALSE(enabled);
    // The selection dialog is not offered headless: "Montrer..." and "Atteindre..." are greyed.
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdMontrer, &enabled, &checked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdAtteindre, &enabled, &checked));
    EXPECT_FALSE(enabled);
}

TEST_F(RegisterTest, CommonValuesKeepWhatEveryRowShares)
{
    const int32_t first = Add(-10.0, Day(1), "A", 1, 4);
    const int32_t second = Add(-20.0, Day(1), "B", 1, 5);
    const int32_t line = AddLine(second, -20.0);
    Open();
    auto common = [this](std::vector<ListDataItem> items, ApplyOptions& options) {
        CPArray_T<ListDataItem> rows;
        for (const ListDataItem& item : items)
            rows.AppendItem(item);
        // The options are reset before each call so that flags set by one group of rows cannot
        // carry over to the next.
        InitApplyOptions(options);
        return mModule->GetCommonValues(rows, options);
    };
    ApplyOptions options;
    EXPECT_FALSE(common({}, options));
    ASSERT_TRUE(common({MakeOperationRow(first)}, options));
    EXPECT_EQ(options.typeFlag, 1);
    EXPECT_EQ(options.type, 0); // a debit
    EXPECT_EQ(options.dateFlag, 1);
    EXPECT_EQ(options.targetFlag, 0); // no destination
    // Both operations are dated day 1 but carry months 4 and 5, so the date flag stays while the
    // month flag is cleared.
    ASSERT_TRUE(common({MakeOperationRow(first), MakeOperationRow(second)}, options));
    EXPECT_EQ(options.dateFlag, 1);  // same date
    EXPECT_EQ(options.monthFlag, 0); // months differ
    ASSERT_TRUE(common({MakeOperationRow(second), MakeSousOperationRow(line, second)}, options));
    EXPECT_EQ(options.dateFlag, 1); // the operation's date and mode stay
    EXPECT_EQ(options.modeFlag, 1);
    EXPECT_EQ(options.categorieFlag, 1); // both without category
    // The two operations share a date and a type, and neither has a category, yet no flag remains:
    // a complement row in the group clears these flags instead of lending its operation's values.
    ASSERT_TRUE(common({MakeComplementRow(second), MakeOperationRow(first)}, options));
    EXPECT_EQ(options.typeFlag + options.dateFlag + options.categorieFlag, 0);
}

TEST_F(RegisterTest, AStoredSelectionFiltersAndAMissingOneChangesNothing)
{
    Add(-1.0, Day(1), "", 2);
    const int32_t engaged = Add(-2.0, Day(2));
    VRLSelectionMask mask = MaskWithoutPointe(1);
    Str255 name = Str255::FromUtf8("Sans pointé");
    mCompte.GetSelectionsSet().AddRecord(7, name, mask, nullptr);
    Open();
    // No selection is stored under 9. This is tried first, while both operations are still listed,
    // so that any filtering would show.
    mModule->ApplyStoredSelection(9);
    EXPECT_EQ(mModule->CountRows(), 2);
    EXPECT_TRUE(mModule->IsShowingAll());
    mModule->ApplyStoredSelection(7);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Op(engaged)}));
    bool enabled = false, checked = false;
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdToutMontrer, &enabled, &checked));
    EXPECT_TRUE(enabled);
}
