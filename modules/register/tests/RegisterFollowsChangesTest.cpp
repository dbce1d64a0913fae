// What the register draws and prints is made from its rows and from what they point to: the
// account's opening balances and the names of its categories, modes and allocations. Each change
// of one of them, made while the grid and its preview are open, shows at once on the screen and
// on the preview's pages, laid out as a preview made after the change lays them out.

#include "model/account/AccountRecords.h"
#include "modules/register/OperationListCells.h"
#include "modules/register/tests/RegisterFixture.h"
#include "port/gui/Picture.h"
#include "port/gui/PrinterSystem.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintPreview.h"

#include <functional>
#include <string>
#include <vector>

namespace registertest {
namespace {

// A page's drawing as comparable lines: each call with its numbers and text.
std::vector<std::string> Drawing(const port::gui::Picture* picture)
{
    std::vector<std::string> lines;
    if (picture == nullptr)
        return lines;
    for (const port::gui::DrawCall& call : picture->Calls()) {
        std::string line = call.op;
        for (const int32_t value : call.args)
            line += " " + std::to_string(value);
        lines.push_back(line + " " + call.text);
    }
    return lines;
}

bool Shows(const std::vector<std::string>& drawing, const std::string& text)
{
    for (const std::string& line : drawing)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

class RegisterFollowsChanges : public RegisterTest {
protected:
    void SetUp() override
    {
        Str255 name = Str255::FromUtf8("Loisirs");
        mCompte.GetCategoriesSet().AddRecord(kCategory, name, Categorie{}, nullptr);
        name = Str255::FromUtf8("Chèque");
        mCompte.GetModesSet().AddRecord(kMode, name, Mode{}, nullptr);
        name = Str255::FromUtf8("Maison");
        mCompte.GetAffectationsSet().AddRecord(kAffectation, name, Affectation{}, nullptr);
        MontantSet report;
        report.Set(0.0, 0.0, 1520.45);
        mCompte.SetReport(report);
        for (int n = 1; n <= 40; ++n) {
            const int32_t number = Add(-10.0 * n, Day(1 + n % 28), "Opération");
            OperationRecord record = Read(number);
            record.categoryId = kCategory;
            record.modeId = kMode;
            record.affectationId = kAffectation;
            mCompte.ModifyOperation(number, record);
        }
    }

    void OpenWithPreview()
    {
        auto module = std::make_unique<PreviewRegister>(&mCompte);
        mPreviewed = module.get();
        OpenWithGrid(std::move(module));
        ShowColumns({kColCategory, kColMode, kColAffectation, kColSolde});
        // Page 1 is the rows' first page.
        VRLCompteListPrefs options = *mModule->GetListParams();
        options.printTotalsFirstPage = 0;
        mModule->SetPrintOptions(options);
        ASSERT_TRUE(mModule->ObeyCommand(kCmdPrintPreview));
        ASSERT_NE(mPreviewed->preview, nullptr);
        mPreviewed->preview->FinishCount();
    }

    void ShowColumns(const std::vector<int16_t>& ids)
    {
        CPListHeaderView& header = *mModule->headerView;
        for (int16_t index = 1; index <= header.CountColumns(); ++index) {
            int16_t id = 0, width = 0, minWidth = 0, maxWidth = 0;
            bool visible = false;
            uint16_t flags = 0;
            Str255 title;
            header.GetColumnInfo(index, id, visible, width, minWidth, maxWidth, title.GetPtr(), flags);
            for (const int16_t shown : ids)
                if (id == shown && !visible)
                    header.SetColumnVisible(index, true);
        }
    }

    // Page 1 as a preview made now over the register records it.
    std::vector<std::string> FreshPageOne()
    {
        CPPrintFormat format;
        CPPrintPreview fresh(0, mModule.get(), format, Str255::FromUtf8("Aperçu"));
        fresh.RecordPages();
        fresh.FinishCount();
        return Drawing(fresh.GetPicture(1));
    }

    static constexpr int16_t kCategory = 1;
    static constexpr int16_t kMode = 1;
    static constexpr int16_t kAffectation = 1;
    PreviewRegister* mPreviewed = nullptr;
};

// Each change another door can make to what the rows show.
struct Change {
    const char* name;
    std::function<void(VRLCompte&)> make;
    // A text the page shows after the change.
    std::string shown;
};

template <typename Set>
Change Rename(const char* name, Set& (VRLCompte::*set)(), const char* text, const char* shown)
{
    return {name,
            [set, text](VRLCompte& compte) {
                Str255 renamed = Str255::FromUtf8(text);
                (compte.*set)().RenameRecord(1, renamed);
            },
            shown};
}

const std::vector<Change>& Changes()
{
    static const std::vector<Change> changes = {
        {"OpeningBalances",
         [](VRLCompte& compte) {
             MontantSet report;
             report.Set(0.0, 0.0, 100000.0);
             compte.SetReport(report);
         },
         ""},
        Rename("CategoryName", &VRLCompte::GetCategoriesSet,
               "Loisirs, sorties culturelles et sportives de la famille", "sportives"),
        Rename("ModeName", &VRLCompte::GetModesSet, "Virement", "Virement"),
        Rename("AllocationName", &VRLCompte::GetAffectationsSet, "Résidence secondaire", "secondaire"),
    };
    return changes;
}

class RegisterFollowsEachChange : public RegisterFollowsChanges,
                                  public ::testing::WithParamInterface<size_t> {};

TEST_P(RegisterFollowsEachChange, OnTheScreenAtOnceAndOnThePreviewLaidOutAgain)
{
    const Change& change = Changes()[GetParam()];
    port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
    OpenWithPreview();
    double balanceBefore = 0.0;
    ASSERT_TRUE(mModule->listView->GetRunningBalance(1, balanceBefore));
    const std::vector<std::string> before = Drawing(mPreviewed->preview->GetPicture(1));
    ASSERT_FALSE(before.empty());
    port::gui::ViewWindow& grid = mModule->listView->GetControl().Window();
    grid.PaintNow(true);
    ASSERT_FALSE(grid.IsInvalid());

    change.make(mCompte);
    // The screen is drawn again at once, not when it is next scrolled.
    EXPECT_TRUE(grid.IsInvalid());
    const std::string shown = change.shown.empty() ? Cell(1, kColSolde) : change.shown;
    // The preview's page is the page a preview made now prints, with the new text.
    const std::vector<std::string> fresh = FreshPageOne();
    EXPECT_TRUE(Shows(fresh, shown)) << shown;
    mPreviewed->preview->FinishCount();
    EXPECT_EQ(Drawing(mPreviewed->preview->GetPicture(1)), fresh);
    EXPECT_NE(fresh, before);
    if (change.shown.empty()) {
        // Every running balance moves by the change of the opening balances.
        double balance = 0.0;
        ASSERT_TRUE(mModule->listView->GetRunningBalance(1, balance));
        EXPECT_NEAR(balance - balanceBefore, 100000.0 - 1520.45, 0.001);
        EXPECT_TRUE(Shows(Drawing(mPreviewed->preview->GetPicture(1)), shown)) << shown;
    }
    mPreviewed->preview.reset();
}

INSTANTIATE_TEST_SUITE_P(EachChange, RegisterFollowsEachChange, ::testing::Range<size_t>(0, Changes().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return Changes()[info.param].name;
                         });

} // namespace
} // namespace registertest
