// The report views in the program: a graph window made from a row of the statements report,
// printed, its options kept by the group; a double-clicked cell opening its detail window; and the ledger
// book of command 2150 through its assistant, page setup and preview, printed.

#include "app/VRLMFCCompteReleves.h"
#include "app/VRLMFCDetail.h"
#include "app/VRLMFCGraph.h"
#include "app/VRLMFCLivreDizorod.h"
#include "app/tests/AppFixture.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLCompteReleves.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/Picture.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/QtPrintTarget.h"
#include "port/gui/VirtualKeys.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int32_t kCmdLivreDizorod = 2150;
constexpr int32_t kPageSetupDialog = 980;

class ReportViewsWindows : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_NE(CurrentGroupe, nullptr);
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
    }
    void Add(double amount, int32_t date, const char* label)
    {
        OperationRecord operation;
        InitOperationForCompte(operation, *mCompte, false);
        operation.amount = amount;
        operation.date = StoredDate(date);
        operation.month = uint16_t(GetMonthOfDate(date));
        CopyPString(operation.label, Str255::FromUtf8(label).GetPtr());
        int32_t position = 0;
        mCompte->AddOperation(operation, position, false);
    }
    // The ledger book's settings as the assistant will show them, and the person's way through it:
    // Suite, Suite and OK in the page setup. Answers the user's queue for the steps after them.
    port::gui::ScriptedUser& ThroughLedgerAssistant(int32_t start, int32_t end, uint8_t byte8, uint8_t byte9)
    {
        LivreDizorodParams params;
        params.start = start;
        params.end = end;
        params.byte8 = byte8;
        params.byte9 = byte9;
        CurrentGroupe->SetLivreDizorodPrefs(params);
        return mUser.In(CPUserAssistant::kTemplateId)
            .Hit(CPUserAssistant::kNextId)
            .In(CPUserAssistant::kTemplateId)
            .Hit(CPUserAssistant::kNextId)
            .In(kPageSetupDialog)
            .Hit(1);
    }

    VRLCompte* mCompte = nullptr;
};

} // namespace

TEST_F(ReportViewsWindows, ARowOfTheStatementsBecomesAGraphWindowThatPrintsOnOnePage)
{
    ASSERT_TRUE(mCompte->ObeyCommand(kCmdReleves));
    auto* releves = static_cast<VRLMFCCompteReleves*>(mCompte->GetRelevesModule());
    ASSERT_NE(releves, nullptr);
    CPTableView* view = releves->GetTableView();
    ASSERT_NE(view, nullptr);
    view->GetSelection()->SelectRow(1, 0);
    const size_t before = WindowOwners<VRLMFCGraph>().size();
    ASSERT_TRUE(view->ObeyCommand(kCmdMakeGraph));
    const std::vector<VRLMFCGraph*> graphs = WindowOwners<VRLMFCGraph>();
    ASSERT_EQ(graphs.size(), before + 1);
    VRLMFCGraph* graph = graphs.back();
    Str255 title, reportTitle;
    graph->GetWindow()->GetTitle(title);
    releves->GetWindow()->GetTitle(reportTitle);
    EXPECT_EQ(title.ToUtf8().rfind(reportTitle.ToUtf8() + " {Graphique : ", 0), 0u) << title.ToUtf8();
    EXPECT_EQ(graph->GetGraphView()->GetKind(), 4);

    // Printed as a person does, through the graph window's own Fichier menu.
    const std::string text = PrintedText("Graphique.pdf");
    EXPECT_NE(text.find("Page 1/1"), std::string::npos) << text;

    // Its keys are the main window's and the graph's: Ctrl+T hides the values, Ctrl+W closes it.
    ASSERT_TRUE(TheMainFrame->GetFrame().PressKey('T', kAccelControl));
    EXPECT_FALSE(graph->IsLegendShown());
    ASSERT_TRUE(TheMainFrame->GetFrame().PressKey('W', kAccelControl));
    port::gui::RunDeferredCloses();
    port::gui::RunPostedTasks();
    EXPECT_EQ(WindowOwners<VRLMFCGraph>().size(), before);
    GraphOptions stored;
    CurrentGroupe->GetGraphOptions(stored);
    EXPECT_EQ(stored.flags[3], 0);
}

TEST_F(ReportViewsWindows, TheLedgerBookGoesThroughItsAssistantAndPageSetupToItsPreview)
{
    EXPECT_TRUE(Enabled(kCmdLivreDizorod));
    CurrentGroupe->AddCompteRef(File("Courant.CPT"));
    for (int i = 0; i < 3; ++i)
        Add(-10.0 * (i + 1), MakeDate(uint16_t(3 + i), 2, 2024), "Marché");
    ThroughLedgerAssistant(MakeDate(1, 1, 2024), MakeDate(31, 12, 2024), 0, 2);
    VRLMFCLivreDizorodPreview* preview = RunLivreDizorodCommand(*CurrentGroupe);
    ASSERT_NE(preview, nullptr);
    Str255 title;
    preview->GetWindow()->GetTitle(title);
    EXPECT_EQ(title.ToUtf8(), CurrentGroupe->GetGroupeFileName().ToUtf8() + " (Livre de comptes) {Aperçu}");
    EXPECT_EQ(preview->GetPageCount(), 1);
    LivreDizorodParams kept;
    CurrentGroupe->GetLivreDizorodPrefs(kept);
    EXPECT_EQ(kept.byte9, 2);

    const std::string text = PrintedText("Livre.pdf");
    EXPECT_NE(text.find("Livre de comptes du 01/01/24 au 31/12/24"), std::string::npos) << text;
    EXPECT_NE(text.find("Février 2024"), std::string::npos) << text;
    EXPECT_NE(text.find("-60,00"), std::string::npos) << text;
    EXPECT_NE(text.find("Marché"), std::string::npos) << text;
    // The footer "- 1 -" (the text extraction may close up its blanks).
    EXPECT_TRUE(text.find("- 1 -") != std::string::npos || text.find("-1-") != std::string::npos) << text;
}

// A book without a line opens no empty preview: Groupe > Livre de comptes tells why. The group
// starts with its example accounts, all closed.
TEST_F(ReportViewsWindows, AnEmptyLedgerBookIsToldAndOpensNoPreview)
{
    Add(-20.0, MakeDate(3, 2, 2024), "Marché");
    const char* const noneOpen =
        "Le livre de comptes est vide : aucun des comptes choisis n'est ouvert. Ouvrez "
        "les comptes à y mettre, puis recommencez.";
    struct Case {
        const char* name;
        bool courantInGroup; // the open account is one of the group's
        bool bilan;          // each account of the group has the "Bilan" option
        uint8_t comptes;     // the accounts the book walks
        int32_t start, end;
        const char* alert;
    };
    const Case cases[] = {
        {"no account of the group open", false, true, kLivreDizorodOpenDizorod, MakeDate(1, 1, 2024),
         MakeDate(31, 12, 2024), noneOpen},
        {"no account with the Bilan option", true, false, kLivreDizorodBilanDizorod, MakeDate(1, 1, 2024),
         MakeDate(31, 12, 2024), noneOpen},
        {"a period without operation", true, true, kLivreDizorodOpenDizorod, MakeDate(1, 1, 2023),
         MakeDate(31, 12, 2023),
         "Le livre de comptes est vide : les comptes choisis n'ont aucune opération du 01/01/23 au "
         "31/12/23."},
        {"a period that ends before it starts", true, true, kLivreDizorodOpenDizorod, MakeDate(31, 12, 2024),
         MakeDate(1, 1, 2024),
         "Le livre de comptes est vide : les comptes choisis n'ont aucune opération du 31/12/24 au "
         "01/01/24."},
    };
    bool courantAdded = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.courantInGroup && !courantAdded) {
            CurrentGroupe->AddCompteRef(File("Courant.CPT"));
            courantAdded = true;
        }
        for (int16_t position = 1; position <= CurrentGroupe->GetCompteCount(); ++position)
            CurrentGroupe->SetCompteOfKind(position, kCompteKindBilan, c.bilan);
        std::string alert;
        ThroughLedgerAssistant(c.start, c.end, c.comptes, 1)
            .In(kAlertTemplate)
            .Check([&alert] {
                alert = Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kMessageTextId))
                            .ToUtf8();
            })
            .Click(CPDialog::kOkId);
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", kCmdLivreDizorod) ||
                    frame.RunCommandIfEnabled(kCmdLivreDizorod));
        port::gui::RunDeferredCloses();
        port::gui::RunPostedTasks();
        EXPECT_EQ(alert, c.alert);
        EXPECT_TRUE(WindowOwners<VRLMFCLivreDizorodPreview>().empty());
    }
}

TEST_F(ReportViewsWindows, ADoubleClickedCellOfTheStatementsOpensItsDetailWindow)
{
    Add(-25.0, MakeDate(3, 2, 2024), "Boulangerie");
    Add(40.0, MakeDate(5, 2, 2024), "Remboursement");
    ASSERT_TRUE(mCompte->ObeyCommand(kCmdReleves));
    auto* releves = static_cast<VRLMFCCompteReleves*>(mCompte->GetRelevesModule());
    ASSERT_NE(releves, nullptr);
    CPTableView* view = releves->GetTableView();
    ASSERT_NE(view, nullptr);
    CPTableCellsView* cells = view->GetCellsView();
    ASSERT_NE(cells, nullptr);
    // The middle of the first row's "Débit" cell (column 5).
    const int32_t x = 4 * view->GetColumnWidth(1) + view->GetColumnWidth(1) / 2;
    const int32_t y = view->GetRowHeight(1) / 2;
    port::gui::ViewWindow& window = cells->GetViewWindow();
    const auto press = [&](bool doubleClick) {
        int32_t sx = x, sy = y;
        window.ClientToScreen(sx, sy);
        port::gui::ScriptedMouse mouse(sx, sy);
        mouse.Release();
        window.SendMouseDown(port::gui::kMouseLeft, doubleClick, x, y);
        window.SendMouseUp(port::gui::kMouseLeft, x, y);
    };
    const size_t before = WindowOwners<VRLMFCDetail>().size();
    press(false);
    EXPECT_EQ(WindowOwners<VRLMFCDetail>().size(), before);
    bool enabled = false;
    ASSERT_TRUE(view->FindCommandStatus(kCmdCellDetail, &enabled, nullptr));
    EXPECT_TRUE(enabled);

    press(true);
    const std::vector<VRLMFCDetail*> details = WindowOwners<VRLMFCDetail>();
    ASSERT_EQ(details.size(), before + 1);
    EXPECT_EQ(details.back()->GetDevise(), mCompte->GetDeviseCode());
    details.back()->Close();
    port::gui::RunPostedTasks();
    EXPECT_EQ(WindowOwners<VRLMFCDetail>().size(), before);
}

// The preview shows page 1 once it is laid out and lays the rest out when a page past it is asked
// for (or at idle); moved through with the keys and the toolbar, every page is the page a book
// counted at once records, and only the pages drawn last keep their pictures.
TEST_F(ReportViewsWindows, TheLedgerPreviewLaysItsPagesOutAsTheyAreAskedFor)
{
    CurrentGroupe->AddCompteRef(File("Courant.CPT"));
    for (int i = 0; i < 700; ++i)
        Add(-1.0 - i % 50, MakeDate(uint16_t(1 + i % 28), uint16_t(1 + i % 12), 2024), "Marché");
    ThroughLedgerAssistant(MakeDate(1, 1, 2024), MakeDate(31, 12, 2024), 0, 2);
    VRLMFCLivreDizorodPreview* preview = RunLivreDizorodCommand(*CurrentGroupe);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsCounting());
    EXPECT_EQ(preview->GetPageCount(), 1);
    EXPECT_EQ(preview->GetKeptPictureCount(), 1u);
    EXPECT_TRUE(Enabled(934));

    // The same book counted at once, each page recorded as the preview records it.
    LivreDizorodParams params;
    VRLLivreDizorod atOnce(*CurrentGroupe, CurrentGroupe->GetLivreDizorodPrefs(params),
                           &GetLivreDizorodPageFormat());
    const Rect pageRect = GetLivreDizorodPageFormat().GetPrintedPageRect();
    int16_t across = 0, pages = 0;
    bool acrossFirst = false;
    atOnce.CountPages(pageRect, across, pages, acrossFirst);
    ASSERT_GT(pages, 10);
    port::gui::PagePainterContext measure;
    const auto calls = [](const port::gui::Picture* picture) {
        std::vector<std::string> texts;
        if (picture != nullptr)
            for (const port::gui::DrawCall& call : picture->Calls()) {
                std::string text = call.op + " " + call.text;
                for (const int32_t arg : call.args)
                    text += " " + std::to_string(arg);
                texts.push_back(text);
            }
        return texts;
    };
    const auto recorded = [&](int16_t number) {
        port::gui::PictureRecorder recorder(&measure);
        CPGraphicEnv env;
        InitGraphicEnv(env, &recorder);
        CPPrintPage page(&env, number, 1, number);
        atOnce.PrintPage(nullptr, &page, env, pageRect);
        return calls(recorder.Finish().get());
    };
    const auto shows = [&](int page) {
        EXPECT_EQ(preview->GetCurrentPage(), page) << "page " << page;
        EXPECT_EQ(calls(preview->GetPicture(page)), recorded(int16_t(page))) << "page " << page;
    };
    shows(1);

    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    ASSERT_TRUE(frame.PressKey(port::gui::kKeyPageDown, 0));
    port::gui::RunPostedTasks();
    EXPECT_FALSE(preview->IsCounting());
    EXPECT_EQ(preview->GetPageCount(), pages);
    shows(2);
    port::gui::FrameToolBar* bar = frame.GetShownToolBar();
    ASSERT_NE(bar, nullptr);
    // The buttons take their states at idle, before a person clicks them.
    frame.UpdateCommandStates();
    ASSERT_TRUE(bar->ClickButton(934));
    port::gui::RunPostedTasks();
    shows(3);
    ASSERT_TRUE(frame.PressKey(port::gui::kKeyEnd, 0));
    port::gui::RunPostedTasks();
    shows(pages);
    for (int page = pages - 1; page >= 1; --page) {
        ASSERT_TRUE(frame.PressKey(port::gui::kKeyPageUp, 0)) << page;
        port::gui::RunPostedTasks();
        shows(page);
    }
    EXPECT_LE(preview->GetKeptPictureCount(), CPPrintPreview::kKeptPictures);
    ASSERT_TRUE(frame.PressKey(port::gui::kKeyEnd, 0));
    port::gui::RunPostedTasks();
    frame.UpdateCommandStates();
    ASSERT_TRUE(bar->ClickButton(931));
    port::gui::RunPostedTasks();
    shows(1);

    // Printed from the preview: every page, in order.
    const std::string text = PrintedText("LivreEtapes.pdf");
    EXPECT_NE(text.find("- " + std::to_string(pages) + " -"), std::string::npos) << text.size();
}
