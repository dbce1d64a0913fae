// Every report table of the example group (an account's and the group's): the edge between two
// column headings dragged with the mouse, the headings show the new widths at once, as the cells
// do, without waiting for the table to scroll.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteAffectations.h"
#include "app/VRLMFCCompteBilan.h"
#include "app/VRLMFCCompteBilanCroise.h"
#include "app/VRLMFCCompteTitres.h"
#include "app/VRLMFCFiltres.h"
#include "app/VRLMFCUserBilan.h"
#include "app/VRLMFCUserBudget.h"
#include "app/VRLMFCUserSoldes.h"
#include "app/VRLMFCUserTitres.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableView.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kComptes = {"Compte chèque Monsieur", "Compte Epargne", "Compte Titres",
                                           "Compte chèque Madame"};

// The pixels a window shows now.
std::vector<uint32_t> Shown(port::gui::ViewWindow& window)
{
    const port::gui::OffscreenImage& image = window.RetainedImage();
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            pixels.push_back(image.Pixel(x, y));
    return pixels;
}

class ReportTableHeadings : public AppFixture {
protected:
    // The table of the last report window of that kind opened.
    template <class Owner> CPTableView* LastTableOf()
    {
        const auto owners = WindowOwners<Owner>();
        return owners.empty() ? nullptr : owners.back()->GetTableView();
    }
};

} // namespace

TEST_F(ReportTableHeadings, TheHeadingsFollowAColumnEdgeDraggedWithTheMouseAtOnce)
{
    struct Row {
        const char* name;
        std::string compte; // none for the group's
        int32_t open;
        std::function<CPTableView*()> table;
    };
    const std::vector<Row> rows = {
        {"Bilan", "Compte chèque Madame", VRLCompte::kCmdOpenBilan,
         [&] { return LastTableOf<VRLMFCCompteBilan>(); }},
        {"Bilan par affectations", "Compte chèque Madame", VRLCompte::kCmdOpenAffectations,
         [&] { return LastTableOf<VRLMFCCompteAffectations>(); }},
        {"Bilan croisé", "Compte chèque Madame", VRLCompte::kCmdOpenBilanCroise,
         [&] { return LastTableOf<VRLMFCCompteBilanCroise>(); }},
        {"Filtres", "Compte chèque Madame", VRLCompte::kCmdOpenFiltres,
         [&] { return LastTableOf<VRLMFCCompteFiltres>(); }},
        {"Portefeuille", "Compte Titres", VRLCompte::kCmdOpenTitres,
         [&] { return LastTableOf<VRLMFCCompteTitres>(); }},
        {"Solde global", "", 2010, [&] { return LastTableOf<VRLMFCUserSoldes>(); }},
        {"Bilan global", "", 2012, [&] { return LastTableOf<VRLMFCUserBilan>(); }},
        {"Filtres globaux", "", 2013, [&] { return LastTableOf<VRLMFCUserFiltres>(); }},
        {"Portefeuille global", "", 2015, [&] { return LastTableOf<VRLMFCUserTitres>(); }},
        {"Budget", "", 2016,
         [&] {
             auto* budget = dynamic_cast<VRLMFCUserBudget*>(CurrentGroupe->GetBudgetModule());
             return budget != nullptr ? budget->GetTableView() : nullptr;
         }},
        {"Bilan global par affectations", "", 2026, [&] { return LastTableOf<VRLMFCUserAffectations>(); }},
        {"Bilan croisé global", "", 2027, [&] { return LastTableOf<VRLMFCUserBilanCroise>(); }},
    };
    ASSERT_TRUE(Start());
    // Every account open, so that no group window offers to open the others.
    for (const std::string& name : kComptes)
        ASSERT_NE(OpenOrShowExampleCompte(name), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.compte.empty()) {
            ASSERT_TRUE(Choose("Groupe", row.open) || TheMainFrame->GetFrame().RunCommandIfEnabled(row.open));
        } else {
            OpenOrShowExampleCompte(row.compte);
            ASSERT_TRUE(Choose("Compte", row.open));
        }
        port::gui::RunDeferredCloses();
        CPTableView* view = row.table();
        ASSERT_NE(view, nullptr);
        CPTableHeaderView* headings = view->GetHeaderView(kColumnHeaderOrientation);
        CPTableCellsView* cells = view->GetCellsView();
        ASSERT_NE(headings, nullptr);
        ASSERT_NE(cells, nullptr);
        ASSERT_GE(cells->GetColumnCount(), 1);
        port::gui::ViewWindow& strip = headings->GetViewWindow();
        port::gui::ViewWindow& body = cells->GetViewWindow();
        strip.PaintNow(true);
        body.PaintNow(true);
        const std::vector<uint32_t> before = Shown(strip);

        // The edge after the first heading, dragged 75 pixels right: the press and the
        // release reach the strip's window as a person's do, the mouse moving meanwhile.
        const int16_t width = view->GetColumnWidth(1);
        const int32_t edge = width - 1, y = strip.ClientHeight() / 2;
        ASSERT_LT(edge + 75, strip.ClientWidth());
        {
            int32_t screenX = edge, screenY = y;
            strip.ClientToScreen(screenX, screenY);
            port::gui::ScriptedMouse mouse(screenX, screenY);
            mouse.MoveTo(screenX + 40, screenY);
            mouse.MoveTo(screenX + 75, screenY);
            mouse.Release();
            strip.SendMouseDown(port::gui::kMouseLeft, false, edge, y);
            strip.SendMouseUp(port::gui::kMouseLeft, edge + 75, y);
        }
        port::gui::RunDeferredCloses();
        int16_t minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
        view->GetCellSizeLimits(minWidth, maxWidth, minHeight, maxHeight);
        ASSERT_GT(maxWidth, width);
        EXPECT_EQ(view->GetColumnWidth(1), std::min<int32_t>(width + 75, maxWidth));

        // What the strip and the cells show at their next paint is drawn for the new widths: the
        // same as either drawn again whole now.
        for (port::gui::ViewWindow* window : {&strip, &body}) {
            window->PaintNow();
            const std::vector<uint32_t> shown = Shown(*window);
            window->PaintNow(true);
            EXPECT_TRUE(shown == Shown(*window)) << (window == &strip ? "headings" : "cells");
        }
        EXPECT_FALSE(before == Shown(strip));
    }
}

// The cross balance of an account with long category and allocation names: its column heads show
// whole on screen and on paper (on as many lines as they need), and its Total column prints beside
// other columns, never alone on a page.
TEST_F(ReportTableHeadings, TheCrossBalanceShowsItsHeadsWholeAndPrintsItsTotalBesideOthers)
{
    ASSERT_TRUE(Start());
    VRLCompte* madame = OpenOrShowExampleCompte("Compte chèque Madame");
    ASSERT_NE(madame, nullptr);
    for (const char* name : {"Résidence secondaire de Bretagne", "Entretien du véhicule familial",
                             "Activités des enfants le mercredi"}) {
        Affectation record;
        Str255 text = Str255::FromUtf8(name);
        madame->GetAffectationsSet().AddRecord(madame->GetAffectationsSet().NewUniqueId(), text, record,
                                               nullptr);
    }
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenBilanCroise));
    port::gui::RunDeferredCloses();
    CPTableView* table = LastTableOf<VRLMFCCompteBilanCroise>();
    ASSERT_NE(table, nullptr);
    table->GetHeaderView(kColumnHeaderOrientation)->GetViewWindow().PaintNow();
    // On screen: the heads' band as tall as their longest title wrapped in a column.
    TableDisplayInfos infos;
    table->GetDisplayInfos(infos);
    EXPECT_GT(table->ShownColumnHeaderHeight(), infos.columnHeaderHeight);
    int16_t shownWidth = 0, shownHeight = 0;
    table->GetHeaderView(kColumnHeaderOrientation)->GetSize(shownWidth, shownHeight);
    EXPECT_EQ(shownHeight, table->ShownColumnHeaderHeight());

    const std::string pdf = PrintToPdf("Croise.pdf");
    if (const char* keep = std::getenv("VRL_KEEP_PDF"))
        std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);
    const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
    for (const char* word : {"Résidence", "secondaire", "Bretagne", "Entretien", "véhicule", "familial",
                             "Activités", "enfants", "mercredi"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    EXPECT_EQ(text.find("..."), std::string::npos) << text;
    EXPECT_EQ(text.find("\u2026"), std::string::npos) << text;
    // The last page holds the Total beside other columns.
    const size_t lastPage = text.rfind('\f', text.size() >= 2 ? text.size() - 2 : 0);
    const std::string last = text.substr(lastPage == std::string::npos ? 0 : lastPage);
    bool beside = false;
    for (size_t start = 0; start < last.size() && !beside;) {
        const size_t end = std::min(last.find('\n', start), last.size());
        const std::string line = last.substr(start, end - start);
        beside = line.find("Total") != std::string::npos && line.find("Non défini") != std::string::npos;
        start = end + 1;
    }
    EXPECT_TRUE(beside) << last;
}
