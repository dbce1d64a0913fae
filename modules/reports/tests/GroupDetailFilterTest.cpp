// The group detail filters: accounts of two currencies, closed and excluded accounts, the lines
// kept current through account edits, currency changes and the group's closing.

#include "foundation/tests/FileTestFolder.h"
#include "model/account/OperationRecord.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLSubDetailFilter.h"
#include "modules/reports/VRLUserDetailFilter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr FourCharCode kEuro = FourCharLo("EUR ");
constexpr FourCharCode kDollar = FourCharLo("USD ");

class GroupDetailTest : public FileTestFolder {
protected:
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
        dollars->SetDeviseCode(kDollar);
    }
    void TearDown() override
    {
        delete detail;
        dollars.reset();
        courant.reset();
        groupe.reset();
        FileTestFolder::TearDown();
    }
    int32_t Add(MemoryCompte& compte, double amount, uint8_t state = 2)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.state = state;
        record.date = MakeDate(10, 3, 2006);
        record.month = 3;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        return position;
    }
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

    VRLContainer container;
    std::unique_ptr<MemoryGroupe> groupe;
    std::unique_ptr<MemoryCompteFiles> courantFiles, dollarsFiles;
    std::unique_ptr<MemoryCompte> courant, dollars;
    VRLDetail* detail = nullptr;
};

TEST_F(GroupDetailTest, LinesAreInTheReferenceCurrency)
{
    Add(*courant, -10.0);
    Add(*dollars, -20.0);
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
    groupe->SetCompteOfKind(2, kCompteKindSoldes, false);
    Open(new VRLUserSumDetailFilter(*groupe, false, 7, 2));
    EXPECT_DOUBLE_EQ(Total(), -10.0);
    Add(*dollars, -4.0);
    EXPECT_DOUBLE_EQ(Total(), -10.0);

    groupe->SetCompteOfKind(2, kCompteKindSoldes, true);
    detail->ClearItems();
    detail->Rebuild();
    EXPECT_DOUBLE_EQ(Total(), -22.0);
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
    groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    EXPECT_DOUBLE_EQ(Total(), -5.0);
    Add(*dollars, -8.0);
    EXPECT_EQ(detail->CountItems(), 2);
    EXPECT_DOUBLE_EQ(Total(), -7.0);
}

TEST_F(GroupDetailTest, TotalLinesAreConvertedAndReplaced)
{
    Open(new VRLUserTotalDetailFilter(*groupe, false, 4, 2));
    EXPECT_EQ(detail->CountItems(), 4); // a report and a plus-value line per account
    MontantSet report;
    report.Set(0.0, 0.0, 100.0);
    dollars->SetReport(report);
    EXPECT_EQ(detail->CountItems(), 4);
    EXPECT_DOUBLE_EQ(Total(), 50.0);
}

TEST_F(GroupDetailTest, ClosingTheGroupClosesTheDetail)
{
    Open(new VRLUserSumDetailFilter(*groupe, false, 7, 2));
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
    groupe->SetCompteOfKind(1, kCompteKindSoldes, false);
    VRLSelectionMask everything;
    Handle criteria = nullptr;
    everything.EncodeWithGroupeSets(criteria, *groupe);
    Open(new VRLUserFindDetailFilter(*groupe, 10, criteria, Str255::FromUtf8("Tout")));
    EXPECT_EQ(detail->CountItems(), 2);
    Str255 title;
    EXPECT_EQ(detail->GetTitle(title).ToUtf8(), "Famille (Groupe) {Détail : Tout}");
}

} // namespace
