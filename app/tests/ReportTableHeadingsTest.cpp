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
