/*
 * Sets up budget tests on an in-memory group: AddPoste creates budget lines, AddOperation feeds
 * accounts with operations in the lines' categories, and Open builds the module whose table and
 * columns Value, ColumnTitle and DetailTotal then read. Open has to come before those readers,
 * since they go through mBudget, which is null until then. SelectKind stands apart and uses a
 * group of its own.
 */
#pragma once
// A group with budget lines, accounts with operations on the lines' categories, and a budget
// module over them.

#include "foundation/CPRGBColor.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserTotaux.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/budget/VRLUserBudget.h"
#include "modules/reports/budget/VRLUserBudgetTable.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class BudgetFixture : public GroupAccountsTest<> {
public:
    static void SelectKind(int16_t mode, int16_t kind, const ExtMontantSet& sides, MontantSet& amounts)
    {
        // The table's choice needs no module state.
        MemoryGroupe groupe("EUR");
        // Declared after the group it points to, so it is destroyed first.
        VRLUserBudget budget(&groupe, false);
        budget.GetTable().SelectKindAmounts(mode, kind, sides, amounts);
    }

protected:
    void SetUp() override
    {
        GroupAccountsTest<>::SetUp();
        mGroupe->Open(false, false);
    }
    void TearDown() override
    {
        // The module is built on the group and its table listens to it, so it goes before the base
        // class tears down.
        mBudget.reset();
        GroupAccountsTest<>::TearDown();
    }
    VRLUserTotaux& Totaux() { return mGroupe->GetTotaux(); }
    VRLUserBudgetTable& Table() { return mBudget->GetTable(); }

    // A group category tied to a new budget line; the line's id.
    int16_t AddPoste(std::string_view poste, std::string_view categorie)
    {
        AddCategorie(mGroupe->GetCategoriesSet(), categorie);
        EXPECT_TRUE(mGroupe->SetCategoriePoste(Str255::FromUtf8(categorie), Str255::FromUtf8(poste), true));
        int16_t id = 0;
        EXPECT_TRUE(mGroupe->GetCategoriePosteId(Str255::FromUtf8(categorie), id));
        return id;
    }
    void AddOperation(MemoryCompte& compte, std::string_view categorie, double amount, uint16_t month,
                      uint16_t year, uint8_t state)
    {
        // A missing key is inserted as 0, which here means not added yet; the reference then
        // stores the new id in the map. A second operation with the same account and category name
        // reuses it instead of adding the category twice.
        int16_t& category = mCategories[{&compte, std::string(categorie)}];
        if (category == 0)
            category = AddCategorie(compte.GetCategoriesSet(), categorie);
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        // Set after InitOperationForCompte so the initialiser cannot overwrite them. The month
        // field is the same month as the date, which falls on the 15th.
        operation.amount = amount;
        operation.categoryId = category;
        operation.date = StoredDate(MakeDate(15, month, year));
        operation.month = uint8_t(month);
        operation.state = state;
        int32_t position = 0;
        compte.AddOperation(operation, position, false);
    }
    void Open(int32_t start, uint32_t months)
    {
        mBudget = std::make_unique<VRLUserBudget>(mGroupe.get(), true);
        CPMonthPeriod period;
        period.SetStart(start);
        period.SetMonthCount(months);
        mBudget->SetPeriod(period);
    }
    double Value(int16_t row, int16_t column, int16_t kind)
    {
        CPRGBColor color;
        int16_t style = 0;
        uint8_t alignment = 0;
        return Table().GetCellValue(row, column, kind, color, style, alignment);
    }
    std::string ColumnTitle(int16_t column)
    {
        Str255 title;
        int16_t style = 0;
        CPRGBColor color;
        return mBudget->GetColumns().GetLineTitle(column, title, style, color).ToUtf8();
    }
    // The state total of the operations a cell's detail lists.
    double DetailTotal(int16_t row, int16_t column, int16_t kind)
    {
        // Cast back through CPCellViewer, the type GetCellDetail turned into a void pointer; going
        // straight to VRLDetailFilter could give a wrong address.
        auto* filter = static_cast<VRLDetailFilter*>(static_cast<CPCellViewer*>(Table().GetCellDetail(row, column, kind)));
        // A cell without a detail gives 0.0, the same as a detail whose operations cancel out.
        if (filter == nullptr)
            return 0.0;
        VRLDetail detail(*mGroupe, filter, FourCharLo("EUR "), FourCharLo("EUR "), kColorByState, nullptr, true);
        detail.Open();
        ExtMontantSet totals;
        detail.GetStateTotals(totals);
        return totals.Total();
    }

    std::unique_ptr<VRLUserBudget> mBudget;
    std::map<std::pair<VRLCompte*, std::string>, int16_t> mCategories;
};
