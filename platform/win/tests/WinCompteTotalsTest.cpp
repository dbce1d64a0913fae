// The totals snapshot an account file keeps at closing: after the everyday changes of an
// operation with a split line, the totals read back at the next opening equal a rebuild.

#include "platform/win/tests/WinCompteTestSupport.h"

#include "foundation/DateFunctions.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/totals/TresorCumul.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"
#include "model/totals/tests/TotalsImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int16_t kCatA = 1;
constexpr int16_t kCatB = 2;
constexpr int16_t kFilterLinesB = 5;

// Compares totals kept up to date change by change, or read from the snapshot, with totals
// computed anew from the same account.
class WinCompteTotals : public WinCompteFiles {
protected:
    // The rebuild takes place in a second totals object, so the account's own totals stay as they
    // are and can be checked repeatedly. They are cleared before the rebuild so that it starts
    // from nothing. An empty result means both agree.
    static std::string DifferencesFromRebuild(VRLWinCompte& compte)
    {
        VRLCompteTotaux rebuilt(compte);
        rebuilt.Attach();
        rebuilt.ResetAll();
        rebuilt.RebuildAll();
        return TotalsDifferences(CaptureTotals(*compte.GetTotaux()), CaptureTotals(rebuilt));
    }
};

} // namespace

TEST_F(WinCompteTotals, SnapshotAfterPointingAndRedatingASplitOperationReadsBackAsARebuild)
{
    int32_t position = 0;
    {
        // The account lives in this inner block only: its end closes the file and saves the
        // snapshot that the second opening reads.
        auto compte = Open();
        for (auto [id, text] : {std::pair<int16_t, const char*>{kCatA, "A"}, {kCatB, "B"}}) {
            Str255 name = Str255::FromUtf8(text);
            Categorie category;
            compte->GetCategoriesSet().AddRecord(id, name, InitCategorie(category), nullptr);
        }
        // The filter is stored before the operation, so its totals too must follow each later
        // change.
        VRLSelectionMask linesB;
        linesB.categories = IdList({kCatB});
        linesB.splitLines = 1;
        Str255 name = Str255::FromUtf8("B");
        compte->GetFiltersSet().AddRecord(kFilterLinesB, name, linesB, nullptr);

        // The operation is -100 in category A and its line -30 in category B, both in March 2024.
        // The different categories let the line be followed on its own.
        OperationRecord operation = Operation(-100.0, kStateEngage, MakeDate(15, 3, 2024));
        operation.categoryId = kCatA;
        operation.month = 3;
        compte->AddOperation(operation, position, false);
        SousOperationRecord line = Line(-30.0);
        line.categoryId = kCatB;
        line.month = 3;
        int32_t linePosition = 0;
        compte->AddSousOperation(position, line, linePosition);

        // Read back first, so the change starts from the record as it stands after the line was
        // added, not from the earlier copy.
        compte->GetOperationAt(position, operation);
        operation.state = kStatePointe;
        compte->ModifyOperation(position, operation);
        // Only the operation gets a new date and month. The line still has month 3, so its amount
        // must move to March 2025: the year comes from the operation, the month from the line.
        operation.date = StoredDate(MakeDate(15, 1, 2025));
        operation.month = 1;
        compte->ModifyOperation(position, operation);
        // Checked before closing as well, so that a difference found later points to the saving or
        // reading of the snapshot.
        ASSERT_EQ(DifferencesFromRebuild(*compte), "");
    }
    auto compte = Open(); // the snapshot is read, nothing rebuilt
    EXPECT_EQ(DifferencesFromRebuild(*compte), "");
    ExtMontantSet cell;
    // The line keeps its month, March, now of 2025.
    compte->GetTotaux()->GetCategorieCell(kCatB, 3, 2025, cell);
    // The line has no state of its own set here; it is counted under the state its operation was
    // changed to.
    EXPECT_DOUBLE_EQ(cell.first.pointe, -30.0);
    compte->GetTotaux()->GetCategorieCell(kCatB, 3, 2024, cell);
    // The old year's cell must be back to zero: a change takes the former amount out before it
    // counts the new one.
    EXPECT_TRUE(cell.IsZero());
    compte->GetTotaux()->GetFiltreCell(kFilterLinesB, 3, 2025, cell);
    // The filter counts the line's -30 and not the operation's -100, which belongs to category A.
    EXPECT_DOUBLE_EQ(cell.first.pointe, -30.0);
}

// A snapshot whose securities totals no operation backs (an older program's sums after a full
// sale, say) is not trusted: the opening rebuilds the securities from the operations.
TEST_F(WinCompteTotals, SnapshotWithSecuritiesTotalsThatDisagreeIsRebuiltAtOpening)
{
    constexpr int16_t kTitre = 3;
    {
        auto compte = Open();
        Titre titre{};
        titre.sellPrice = 120.0;
        Str255 name = Str255::FromUtf8("Action");
        compte->GetTitresSet().AddRecord(kTitre, name, titre, nullptr);
        // Two operations on the same security, 10 units each, in February and June.
        for (auto [amount, quantity, month] : {std::tuple{1000.0, 10.0, 2}, {-1200.0, 10.0, 6}}) {
            OperationRecord operation = Operation(amount, kStatePointe, MakeDate(1, month, 2024));
            operation.isTitre = 1;
            operation.titreId = kTitre;
            operation.quantity = quantity;
            operation.month = static_cast<uint8_t>(month);
            int32_t position = 0;
            compte->AddOperation(operation, position, false);
        }
        ASSERT_EQ(DifferencesFromRebuild(*compte), "");
        // Sums that no operation backs, saved with the snapshot at closing.
        compte->GetTotaux()->AccumulateTitreOperation(compte.get(), kTitre, MakeDate(1, 9, 2024),
                                                      kStatePointe, true, 5.0, 500.0, false);
        // Makes sure the added 5 units and 500 really upset the totals; without this the final
        // check would prove nothing.
        ASSERT_NE(DifferencesFromRebuild(*compte), "");
    }
    // Opened with the saved totals allowed, so it is the account itself that must decide to
    // rebuild.
    auto compte = Open();
    EXPECT_EQ(DifferencesFromRebuild(*compte), "");
}

// A snapshot whose cash-flow curves disagree with the operations the file holds (a damaged
// file: a curve's last balance, or the amounts a day counts) is rebuilt at opening, as a
// missing one is; a sound one is read as it is.
TEST_F(WinCompteTotals, SnapshotWhoseCurvesDisagreeWithTheOperationsIsRebuiltAtOpening)
{
    // A marker put in the header's lastRebuild. A rebuild replaces it and a plain reading of the
    // snapshot leaves it, which tells the two apart even when the totals come out equal.
    constexpr int32_t kUntouched = 12345;
    struct Case {
        const char* damage;
        std::function<void(VRLCompteTotaux&)> apply;
        bool rebuilt;
    };
    // Items are numbered from 1, so the count is the last item's index. The curve must not be
    // empty, which the operations added before the damage ensure.
    const auto lastOf = [](TresorCumul& curve, const std::function<void(TresorCumulItem&)>& edit) {
        curve.EditItemAt(curve.GetCount(), [&edit](TresorCumulItem& item) {
            edit(item);
            return true;
        });
    };
    // The first row is the control: undamaged and not rebuilt. In the second, the two curves end
    // at the same wrong balance, so comparing them with each other would reveal nothing. In the
    // last, the balances are right and only a count is off.
    const std::vector<Case> cases{
        {"none", [](VRLCompteTotaux&) {}, false},
        {"real and final end at -999",
         [&lastOf](VRLCompteTotaux& totaux) {
             lastOf(totaux.GetRealCumul(), [](TresorCumulItem& item) { item.cumul = -999.0; });
             lastOf(totaux.GetTresorCumul(), [](TresorCumulItem& item) { item.cumul = -999.0; });
         },
         true},
        {"bank ends elsewhere",
         [&lastOf](VRLCompteTotaux& totaux) {
             lastOf(totaux.GetBankCumul(), [](TresorCumulItem& item) { item.cumul += 1.0; });
         },
         true},
        {"final counts one amount too many",
         [&lastOf](VRLCompteTotaux& totaux) {
             lastOf(totaux.GetTresorCumul(), [](TresorCumulItem& item) { item.count += 1; });
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // The element's distance from the start of the vector is its index, so the rows use
        // "Compte 0" to "Compte 3" and never meet each other's files.
        const std::string name = "Compte " + std::to_string(&c - cases.data());
        double realBalance = 0.0;
        {
            auto compte = Open(name);
            // Five operations, -278,00 in all, over the three states.
            const std::tuple<double, uint8_t, int> operations[] = {{-100.0, kStatePointe, 2},
                                                                   {-50.0, kStateEngage, 3},
                                                                   {-40.0, kStatePrevu, 4},
                                                                   {-60.0, kStatePointe, 5},
                                                                   {-28.0, kStateEngage, 6}};
            for (auto [amount, state, month] : operations) {
                OperationRecord operation = Operation(amount, state, MakeDate(10, month, 2026));
                operation.month = uint8_t(month);
                int32_t position = 0;
                compte->AddOperation(operation, position, false);
            }
            ASSERT_EQ(DifferencesFromRebuild(*compte), "");
            // The balance is noted before the damage, as the value the reopened account must show.
            compte->GetTotaux()->GetRealCumul().GetCumulAt(
                int32_t(compte->GetTotaux()->GetRealCumul().GetCount()), realBalance);
            c.apply(*compte->GetTotaux());
            compte->ChangeHeader([](CompteFileHeader& header) { header.lastRebuild = kUntouched; });
        }
        auto compte = Open(name);
        EXPECT_EQ(DifferencesFromRebuild(*compte), "");
        // Equal totals alone would not show how they were obtained; the marker confirms that the
        // damaged rows were rebuilt and the sound one was only read.
        EXPECT_EQ(compte->GetHeader().lastRebuild != kUntouched, c.rebuilt);
        double shown = 0.0;
        compte->GetTotaux()->GetRealCumul().GetCumulAt(
            int32_t(compte->GetTotaux()->GetRealCumul().GetCount()), shown);
        EXPECT_DOUBLE_EQ(shown, realBalance);
    }
}
