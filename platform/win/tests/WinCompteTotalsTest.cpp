// The totals snapshot an account file keeps at closing: after the everyday changes of an
// operation with a split line, the totals read back at the next opening equal a rebuild.

#include "platform/win/tests/WinCompteTestSupport.h"

#include "foundation/DateFunctions.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"
#include "model/totals/tests/TotalsImage.h"

#include <gtest/gtest.h>

namespace {

constexpr int16_t kCatA = 1;
constexpr int16_t kCatB = 2;
constexpr int16_t kFilterLinesB = 5;

class WinCompteTotals : public WinCompteFiles {
protected:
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
        auto compte = Open();
        for (auto [id, text] : {std::pair<int16_t, const char*>{kCatA, "A"}, {kCatB, "B"}}) {
            Str255 name = Str255::FromUtf8(text);
            Categorie category;
            compte->GetCategoriesSet().AddRecord(id, name, InitCategorie(category), nullptr);
        }
        VRLSelectionMask linesB;
        linesB.categories = IdList({kCatB});
        linesB.splitLines = 1;
        Str255 name = Str255::FromUtf8("B");
        compte->GetFiltersSet().AddRecord(kFilterLinesB, name, linesB, nullptr);

        OperationRecord operation = Operation(-100.0, kStateEngage, MakeDate(15, 3, 2024));
        operation.categoryId = kCatA;
        operation.month = 3;
        compte->AddOperation(operation, position, false);
        SousOperationRecord line = Line(-30.0);
        line.categoryId = kCatB;
        line.month = 3;
        int32_t linePosition = 0;
        compte->AddSousOperation(position, line, linePosition);

        compte->GetOperationAt(position, operation);
        operation.state = kStatePointe;
        compte->ModifyOperation(position, operation);
        operation.date = MakeDate(15, 1, 2025);
        operation.month = 1;
        compte->ModifyOperation(position, operation);
        ASSERT_EQ(DifferencesFromRebuild(*compte), "");
    }
    auto compte = Open(); // the snapshot is read, nothing rebuilt
    EXPECT_EQ(DifferencesFromRebuild(*compte), "");
    ExtMontantSet cell;
    // The line keeps its month, March, now of 2025.
    compte->GetTotaux()->GetCategorieCell(kCatB, 3, 2025, cell);
    EXPECT_DOUBLE_EQ(cell.first.pointe, -30.0);
    compte->GetTotaux()->GetCategorieCell(kCatB, 3, 2024, cell);
    EXPECT_TRUE(cell.IsZero());
    compte->GetTotaux()->GetFiltreCell(kFilterLinesB, 3, 2025, cell);
    EXPECT_DOUBLE_EQ(cell.first.pointe, -30.0);
}
