// The budget-line tree under each change a person makes to it (a line added, deleted or renamed,
// a category filed under a line or deleted), wherever the line stands: after each, every
// category belongs to the line the tree's rule gives, the lines' realised figures count what is
// filed under them, and the order read back from the file says the same.

#include "foundation/CPArray.h"
#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserTotaux.h"
#include "model/group/tests/GroupAccountsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace budgetlinetreetest {

namespace {

constexpr uint16_t kMonth = 11;
constexpr uint16_t kYear = 2026;

enum class Change { kDeleteLine, kDeleteEmptiedLine, kAddLine, kFileCategory, kRenameLine, kDeleteCategory };
// kAlone gives a tree of one line; the other places stand in a tree of three.
enum class Place { kFirst, kMiddle, kLast, kAlone };

struct Case {
    const char* name;
    Change change;
    Place place;
};

// What the tree should hold: the lines in order with their categories, then those under none.
struct TreeModel {
    std::vector<std::pair<std::string, std::vector<std::string>>> lines;
    std::vector<std::string> unfiled;

    // A category stands in one place at a time, so callers take it out here before inserting it
    // elsewhere. A line left without categories stays in the model.
    void TakeOut(const std::string& category)
    {
        for (auto& [line, categories] : lines)
            std::erase(categories, category);
        std::erase(unfiled, category);
    }
    std::string LineOf(const std::string& category) const
    {
        for (const auto& [line, categories] : lines)
            if (std::find(categories.begin(), categories.end(), category) != categories.end())
                return line;
        return "";
    }
    // One text per row: lines marked with "=", categories bare, then "|" before the unfiled ones,
    // present even when none follow. A tree of one line starts as =Poste 1, Vide 1, Cat 1, |,
    // Libre.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const auto& [line, categories] : lines) {
            rows.push_back("=" + line);
            rows.insert(rows.end(), categories.begin(), categories.end());
        }
        rows.push_back("|");
        rows.insert(rows.end(), unfiled.begin(), unfiled.end());
        return rows;
    }
};

// Each change is made twice, on the group through its own calls and on mModel by hand, and the two
// are then compared by name. Ids are looked up by name when needed; the model holds none.
class BudgetLineTree : public GroupAccountsTest<>, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        GroupAccountsTest<>::SetUp();
        mGroupe->Open(false, false);
        mCompte = &AddCompte("Courant");
        const int lineCount = GetParam().place == Place::kAlone ? 1 : 3;
        for (int k = 1; k <= lineCount; ++k) {
            // The amounts differ from line to line (-11.30, -21.30, -31.30), so a category counted
            // under the wrong line changes a figure.
            const std::string line = "Poste " + std::to_string(k);
            const std::string category = "Cat " + std::to_string(k);
            // Each line holds a category with figures and one without.
            AddGroupeCategorie(category, -10.0 * k - 1.30);
            AddGroupeCategorie("Vide " + std::to_string(k), 0.0);
            EXPECT_TRUE(mGroupe->SetCategoriePoste(P(category), P(line), true));
            EXPECT_TRUE(mGroupe->SetCategoriePoste(P("Vide " + std::to_string(k)), P(line), true));
            // Vide is listed first because it was filed after Cat, and a newly filed category goes
            // to the top of its line.
            mModel.lines.push_back({line, {"Vide " + std::to_string(k), category}});
        }
        AddGroupeCategorie("Libre", -4.0);
        mModel.unfiled.push_back("Libre");
        // The budget line totals start here, with the operations and the filing in place; what
        // Apply does next has to be followed by totals already kept.
        mGroupe->GetTotaux().EnablePostes();
        ExpectTreeIsTheModel("before the change");
    }

    // The category goes into both the group's list and the account's, since the totals match the
    // two by name; the operation takes the account's own id. A zero amount is still noted in
    // mAmounts, so the category's line is checked, but no operation is made for it.
    void AddGroupeCategorie(const std::string& name, double amount)
    {
        AddCategorie(mGroupe->GetCategoriesSet(), name);
        const int16_t own = AddCategorie(mCompte->GetCategoriesSet(), name);
        mAmounts[name] = amount;
        if (amount == 0.0)
            return;
        OperationRecord operation;
        InitOperationForCompte(operation, *mCompte, false);
        operation.amount = amount;
        operation.categoryId = own;
        // Date and month both name November 2026, the cell ExpectTreeIsTheModel reads.
        operation.date = StoredDate(MakeDate(15, kMonth, kYear));
        operation.month = kMonth;
        operation.state = kStateEngage;
        int32_t position = 0;
        mCompte->AddOperation(operation, position, false);
    }
    static Str255 P(const std::string& text) { return Str255::FromUtf8(text); }

    int TargetIndex() const
    {
        switch (GetParam().place) {
        case Place::kFirst:
        case Place::kAlone:
            return 0;
        case Place::kMiddle:
            return 1;
        case Place::kLast:
            return int(mModel.lines.size()) - 1;
        }
        return 0;
    }
    int16_t LineId(const std::string& line) { return mGroupe->GetPostesSet().IdByName(P(line)); }

    void Apply()
    {
        VRLUserPostesSet& postes = mGroupe->GetPostesSet();
        const int target = TargetIndex();
        // References into mModel.lines: they hold until a line is added to that vector or erased
        // from it.
        auto& [line, categories] = mModel.lines[size_t(target)];
        switch (GetParam().change) {
        case Change::kDeleteEmptiedLine:
            // The loop runs over a copy because TakeOut erases from `categories` itself.
            for (const std::string& category : std::vector<std::string>(categories)) {
                ASSERT_TRUE(mGroupe->SetCategoriePoste(P(category), P(""), false));
                mModel.TakeOut(category);
                // Going to the front one at a time reverses them: Vide 1 then Cat 1 leaves Cat 1,
                // Vide 1, Libre.
                mModel.unfiled.insert(mModel.unfiled.begin(), category);
            }
            [[fallthrough]];
        case Change::kDeleteLine: {
            // Empty when coming from the case above. Otherwise the block keeps its order at the
            // front of the unfiled: Vide 1, Cat 1, Libre.
            const std::vector<std::string> filed = categories;
            postes.RemoveRecordById(LineId(line));
            mModel.unfiled.insert(mModel.unfiled.begin(), filed.begin(), filed.end());
            mModel.lines.erase(mModel.lines.begin() + target);
            break;
        }
        case Change::kAddLine: {
            // Copied because the push_back below can move the lines and leave `line` dangling; for
            // the same reason the target is reached by index afterwards.
            const std::string under = line;
            Str255 name = P("Nouveau");
            CPArray_T<BudgetItem> none;
            postes.AddRecordWithItems(postes.NewUniqueId(), name, Poste{}, none, nullptr);
            mModel.lines.push_back({"Nouveau", {}});
            // Then the free category filed under the line in question.
            ASSERT_TRUE(mGroupe->SetCategoriePoste(P("Libre"), P(under), false));
            mModel.TakeOut("Libre");
            mModel.lines[size_t(target)].second.insert(mModel.lines[size_t(target)].second.begin(), "Libre");
            break;
        }
        case Change::kFileCategory: {
            // A category of another line (or the free one when alone) goes to the line in question.
            const std::string moved = mModel.lines.size() > 1
                                          ? mModel.lines[size_t(target == 0 ? 1 : 0)].second.back()
                                          : std::string("Libre");
            ASSERT_TRUE(mGroupe->SetCategoriePoste(P(moved), P(line), false));
            mModel.TakeOut(moved);
            // With the middle line as target, Cat 1 leaves Poste 1, which keeps Vide 1 and falls
            // to 0, and Poste 2 becomes Cat 1, Vide 2, Cat 2 with -11.30 - 21.30 = -32.60.
            categories.insert(categories.begin(), moved);
            break;
        }
        case Change::kRenameLine: {
            Str255 name = P("Renommé");
            // The id is found under the old name, so the model's line is renamed only afterwards.
            postes.RenameRecord(LineId(line), name);
            line = "Renommé";
            break;
        }
        case Change::kDeleteCategory: {
            // The first category is a Vide one, without operations, so the line's figure must stay
            // as it was. The copy outlives TakeOut, and the name leaves mAmounts so that the
            // checks no longer ask for it.
            const std::string gone = categories.front();
            VRLUserCategoriesSet& groupCategories = mGroupe->GetCategoriesSet();
            groupCategories.RemoveRecordById(groupCategories.IdByName(P(gone)));
            mModel.TakeOut(gone);
            mAmounts.erase(gone);
            break;
        }
        }
    }

    // Rows count from 1. A row that is no category and has id 0 is the divider before the unfiled
    // categories, written as in TreeModel::Rows.
    std::vector<std::string> Rows()
    {
        VRLUserPostesSet& postes = mGroupe->GetPostesSet();
        std::vector<std::string> rows;
        const int16_t count = postes.CountAll(true);
        for (int16_t row = 1; row <= count; ++row) {
            bool isCategory = false;
            const int16_t id = postes.FlatIdAt(row, true, isCategory);
            Str255 name;
            if (isCategory)
                rows.push_back(mGroupe->GetCategoriesSet().GetName(id, name).ToUtf8());
            else
                rows.push_back(id == 0 ? "|" : "=" + postes.GetName(id, name).ToUtf8());
        }
        return rows;
    }

    void ExpectTreeIsTheModel(const std::string& when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(Rows(), mModel.Rows());
        for (const auto& [category, amount] : mAmounts) {
            // The "?" shows up in the comparison if the call reports a line without writing its
            // name.
            Str255 poste = P("?");
            const bool filed = mGroupe->GetCategoriePoste(P(category), poste);
            EXPECT_EQ(filed ? poste.ToUtf8() : std::string(), mModel.LineOf(category)) << category;
        }
        // The lines' realised figures: what their categories hold, nothing more.
        for (const auto& [line, categories] : mModel.lines) {
            // A line with no category, such as Nouveau, or with only Vide ones must show 0. Libre
            // counts in no line until it is filed.
            double expected = 0.0;
            for (const std::string& category : categories)
                expected += mAmounts[category];
            ExtMontantSet cell;
            mGroupe->GetTotaux().GetPosteCell(LineId(line), kMonth, kYear, cell);
            EXPECT_NEAR(cell.Total(), expected, 1e-9) << line;
        }
    }

    MemoryCompte* mCompte = nullptr;
    TreeModel mModel;
    std::map<std::string, double> mAmounts;
};

} // namespace

TEST_P(BudgetLineTree, EveryCategoryBelongsToTheLineTheTreeGivesAfterTheChangeAndAfterReading)
{
    // The first check reads the totals as they followed the change, the last one totals rebuilt by
    // enabling the budget lines again. Both are held to the same model, so following a change must
    // give what a fresh build gives.
    Apply();
    ExpectTreeIsTheModel("after the change");
    // The order the file holds, read again as a new start reads it.
    mGroupe->GetPostesSet().TakeStoredOrder();
    ExpectTreeIsTheModel("read back from the file");
    mGroupe->GetTotaux().EnablePostes();
    ExpectTreeIsTheModel("figures rebuilt from the file's tree");
}

namespace {

std::vector<Case> AllCases()
{
    struct Named {
        const char* name;
        Change change;
    };
    static const Named changes[] = {
        {"DeleteLine", Change::kDeleteLine}, {"DeleteEmptiedLine", Change::kDeleteEmptiedLine},
        {"AddLine", Change::kAddLine},       {"FileCategory", Change::kFileCategory},
        {"RenameLine", Change::kRenameLine}, {"DeleteCategory", Change::kDeleteCategory}};
    struct Where {
        const char* name;
        Place place;
    };
    static const Where places[] = {{"First", Place::kFirst},
                                   {"Middle", Place::kMiddle},
                                   {"Last", Place::kLast},
                                   {"Alone", Place::kAlone}};
    // Case keeps only the c_str() pointer, so the strings are static, and the reserve below keeps
    // the vector from moving them: a short string's text can lie inside the string object. Six
    // changes by four places make 24.
    static std::vector<std::string> names;
    std::vector<Case> cases;
    names.reserve(std::size(changes) * std::size(places));
    for (const Named& change : changes)
        for (const Where& where : places) {
            names.push_back(std::string(change.name) + where.name);
            cases.push_back({names.back().c_str(), change.change, where.place});
        }
    return cases;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(EveryChangeEveryPlace, BudgetLineTree, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest needs unique names of letters, digits and underscores;
                             // change and place joined give ones such as DeleteLineFirst.
                             return std::string(info.param.name);
                         });

} // namespace budgetlinetreetest
