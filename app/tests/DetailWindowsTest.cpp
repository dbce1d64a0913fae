// The detail windows of the running program: "Détail..." (1106) of an account, "Détail global..."
// (2014) of the group, a register's total, a security's purchases, each a window of its own with
// its menu, reached as a person does; printed, the totals strip shows on the first page only and
// later pages start with the column titles.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteList.h"
#include "app/VRLMFCCompteTitres.h"
#include "app/VRLMFCDetail.h"
#include "foundation/CPClipboard.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/CopiedTextCurrency.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListTotauxView.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetailBottomView.h"
#include "modules/reports/VRLDetailHeaderView.h"
#include "modules/reports/VRLDetailListView.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/OwnerDrawnList.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "port/sys/SystemQueries.h"
#include "resources/MenuResources.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableView.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A double-click (or a click) of the left button at a point of a view's window.
void PressAt(port::gui::ViewWindow& window, int32_t x, int32_t y, bool doubleClick)
{
    int32_t sx = x, sy = y;
    window.ClientToScreen(sx, sy);
    port::gui::ScriptedMouse mouse(sx, sy);
    mouse.Release();
    window.SendMouseDown(port::gui::kMouseLeft, doubleClick, x, y);
    window.SendMouseUp(port::gui::kMouseLeft, x, y);
}

// The pixels of a window's image as shown.
std::vector<uint32_t> ShownPixels(port::gui::ViewWindow& window)
{
    port::gui::OffscreenImage& image = window.RetainedImage();
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            pixels.push_back(image.Pixel(x, y));
    return pixels;
}

// A QIF file of `count` bank transactions of February 2026.
std::string QifTransactions(int count)
{
    std::string text = "!Type:Bank\r\n";
    for (int i = 0; i < count; ++i)
        text += "D" + std::to_string(1 + i % 28) + "/02/26\r\nT-" + std::to_string(10 + i) +
                ".50\r\nPAchat " + std::to_string(i) + "\r\n^\r\n";
    return text;
}

class DetailWindows : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
        for (const double amount : {-30.0, 50.0}) {
            OperationRecord record;
            InitOperationForCompte(record, *mCompte, false);
            record.amount = amount;
            record.state = 2;
            int32_t position = 0;
            mCompte->AddOperation(record, position, false);
        }
    }

    VRLCompte* mCompte = nullptr;
};

} // namespace

TEST_F(DetailWindows, DetailOfTheAccountOpensAWindowOfItsOwn)
{
    ASSERT_TRUE(Enabled(1106) || mCompte->CanOpenDetail());
    VRLScriptedEditDialogServices edits;
    edits.Accept();
    ASSERT_TRUE(mCompte->ObeyCommand(1106));
    auto details = WindowOwners<VRLMFCCompteDetail>();
    ASSERT_EQ(details.size(), 1u);
    VRLMFCCompteDetail& detail = *details[0];
    EXPECT_EQ(detail.CountItems(), 2);
    Str255 title;
    EXPECT_EQ(detail.GetTitle(title).ToUtf8(), "Courant (Compte) {Détail : personnalisé}");
    ASSERT_NE(detail.GetFrame(), nullptr);
    EXPECT_EQ(detail.GetFrame()->GetMenuId(), 149);
    // A second opening gives a second window.
    edits.Accept();
    mCompte->ObeyCommand(1106);
    EXPECT_EQ(WindowOwners<VRLMFCCompteDetail>().size(), 2u);
    // Closing the account closes its details.
    mCompte->Close();
    EXPECT_TRUE(WindowOwners<VRLMFCCompteDetail>().empty());
}

// The account's "Détail" in dollars, a line clicked and Ctrl+C pressed at the keyboard: its lines go
// to the clipboard with the dollar beside them, as the register's copy does, so that a paste into
// an account of another currency converts their amounts.
TEST_F(DetailWindows, CtrlCInADetailCopiesItsLinesWithTheirCurrency)
{
    constexpr FourCharCode kDollar = FourCharLo("USD ");
    Devise dollar;
    dollar.rate = 0.9;
    SetPString(dollar.name, "Dollar");
    Str255 code = Str255::FromUtf8("USD");
    auto& devises = CurrentGroupe->GetDevisesSet();
    devises.AddRecord(devises.NewUniqueId(), code, &dollar, int32_t(sizeof dollar), nullptr);
    mCompte->SetDeviseCode(kDollar);
    VRLScriptedEditDialogServices edits;
    edits.Accept();
    ASSERT_TRUE(mCompte->ObeyCommand(1106));
    auto details = WindowOwners<VRLMFCCompteDetail>();
    ASSERT_EQ(details.size(), 1u);
    VRLMFCCompteDetail& detail = *details[0];
    ASSERT_NE(detail.listView, nullptr);
    GetClipboard().PutText("rien");
    ASSERT_TRUE(port::gui::ClickAtScreen(detail.listView->GetControl().Window().Widget(), 40, 8));
    ASSERT_EQ(detail.CountSelectedRows(), 1);
    ASSERT_TRUE(port::gui::PressKeyAtKeyboard('C', kAccelControl));
    std::string text;
    ASSERT_TRUE(GetClipboard().GetText(text));
    EXPECT_NE(text.find("30,00"), std::string::npos) << text;
    EXPECT_EQ(CopiedTextCurrency(text), kDollar);
}

TEST_F(DetailWindows, GlobalDetailOfTheGroupOpensItsWindow)
{
    ASSERT_NE(CurrentGroupe, nullptr);
    bool enabled = false, checked = false;
    ASSERT_TRUE(CurrentGroupe->FindCommandStatus(2014, &enabled, &checked));
    EXPECT_TRUE(enabled);
    VRLScriptedEditDialogServices edits;
    edits.Accept();
    ASSERT_TRUE(CurrentGroupe->ObeyCommand(2014));
    auto details = WindowOwners<VRLMFCUserDetail>();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->GetFrame()->GetMenuId(), 139);
    EXPECT_TRUE(details[0]->GetShowCompteColumn());
}

TEST_F(DetailWindows, ARegisterTotalOpensThroughTheInstalledOpenings)
{
    mCompte->OpenListModule(0);
    VRLCompteList* list = mCompte->GetListModule();
    ASSERT_NE(list, nullptr);
    OpenRegisterDetail(*mCompte, *list, new VRLCompteTotalDetailFilter(*mCompte, false, false, 4, 2), 0);
    auto details = WindowOwners<VRLMFCCompteDetail>();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->CountItems(), 4); // report, two operations, plus-value
    // The totals strip hides and shows with 9004; the header follows it.
    VRLMFCCompteDetail& detail = *details[0];
    ASSERT_TRUE(detail.ObeyCommand(kCmdDetailShowTotals));
    EXPECT_FALSE(detail.IsTotalsShown());
    EXPECT_EQ(detail.headerView->GetPlatformWindow()->GetGeometry().top, -1);
    ASSERT_TRUE(detail.ObeyCommand(kCmdDetailShowTotals));
    EXPECT_EQ(detail.headerView->GetPlatformWindow()->GetGeometry().top, 27);
}

TEST_F(DetailWindows, TheAccountAndGroupMenusOpenTheirDetails)
{
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    VRLScriptedEditDialogServices edits;
    edits.Accept();
    ASSERT_TRUE(frame.ChooseMenuCommand("Compte", 1106));
    ASSERT_EQ(WindowOwners<VRLMFCCompteDetail>().size(), 1u);
    EXPECT_EQ(WindowOwners<VRLMFCCompteDetail>()[0]->CountItems(), 2);

    edits.Accept();
    ASSERT_TRUE(frame.ChooseMenuCommand("Groupe", 2014));
    ASSERT_EQ(WindowOwners<VRLMFCUserDetail>().size(), 1u);
}

TEST_F(DetailWindows, ADoubleClickOnTheRegistersTotalOpensItsOperations)
{
    mCompte->OpenListModule(0);
    VRLCompteList* list = mCompte->GetListModule();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->totauxView, nullptr);
    port::gui::ViewWindow& pane = list->totauxView->GetViewWindow();
    const port::gui::DeviceRect frame = pane.GetGeometry();
    // The last of the four cells is "Total", every state.
    const int32_t x = (frame.right - frame.left) * 7 / 8, y = (frame.bottom - frame.top) / 2;
    PressAt(pane, x, y, false);
    EXPECT_TRUE(WindowOwners<VRLMFCCompteDetail>().empty());
    PressAt(pane, x, y, true);
    const auto details = WindowOwners<VRLMFCCompteDetail>();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->CountItems(), 2);
    // Printed at once, before its list has drawn a row.
    const std::string text = PrintedText("Total.pdf");
    EXPECT_NE(text.find("-30,00"), std::string::npos) << text;
    EXPECT_NE(text.find("50,00"), std::string::npos) << text;
}

TEST_F(DetailWindows, ADoubleClickOnASecuritysPurchasesOpensThem)
{
    constexpr int16_t kTitre = 1;
    ASSERT_TRUE(mCompte->SetCompteTitres(true));
    Titre titre{};
    titre.sellPrice = 12.0;
    Str255 name = Str255::FromUtf8("Action");
    mCompte->GetTitresSet().AddRecord(kTitre, name, titre, nullptr);
    int16_t year = 0, month = 0;
    GetYearMonthOfDate(GetCurrentDateTime(), year, month);
    const int32_t today = MakeDate(15, 6, uint16_t(year));
    for (const auto& [amount, quantity] : {std::pair{120.0, 10.0}, {60.0, 5.0}, {-90.0, 5.0}}) {
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        record.amount = amount;
        record.quantity = quantity;
        record.isTitre = 1;
        record.titreId = kTitre;
        record.date = StoredDate(today);
        record.month = uint16_t(GetMonthOfDate(today));
        record.state = 2;
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
    }
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenTitres));
    auto* titres = static_cast<VRLMFCCompteTitres*>(mCompte->GetTitresModule());
    ASSERT_NE(titres, nullptr);
    CPTableView* view = titres->GetTableView();
    ASSERT_NE(view, nullptr);
    // The security's column, its "Achats" line (the fourth figure).
    int32_t y = 0;
    for (int16_t row = 1; row < 4; ++row)
        y += view->GetRowHeight(row);
    y += view->GetRowHeight(4) / 2;
    const int32_t x = view->GetColumnWidth(1) / 2;
    PressAt(view->GetCellsView()->GetViewWindow(), x, y, false);
    PressAt(view->GetCellsView()->GetViewWindow(), x, y, true);
    const auto details = WindowOwners<VRLMFCDetail>();
    ASSERT_EQ(details.size(), 1u);
    Str255 title;
    EXPECT_EQ(details[0]->CountItems(), 2) << details[0]->GetTitle(title).ToUtf8();
}

TEST_F(DetailWindows, PrintedTheTotalsShowOnTheFirstPageAndColumnTitlesStartTheNext)
{
    for (int i = 0; i < 150; ++i) {
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        record.amount = -1.0 - i;
        record.date = StoredDate(MakeDate(uint16_t(1 + i % 28), uint16_t(1 + i / 28), 2024));
        record.month = uint16_t(GetMonthOfDate(record.date.Stored()));
        record.state = 2;
        CopyPString(record.label, Str255::FromUtf8("Ligne " + std::to_string(i + 1)).GetPtr());
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
    }
    VRLScriptedEditDialogServices edits;
    edits.Accept();
    ASSERT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Compte", 1106));
    ASSERT_EQ(WindowOwners<VRLMFCCompteDetail>().size(), 1u);

    const std::string file = PrintToPdf("Detail.pdf");
    const std::string first = CommandOutput("pdftotext -f 1 -l 1 -layout '" + file + "' -");
    const std::string second = CommandOutput("pdftotext -f 2 -l 2 -layout '" + file + "' -");
    ASSERT_FALSE(second.empty()) << first;
    EXPECT_NE(first.find("Total"), std::string::npos) << first;
    EXPECT_EQ(second.find("Total"), std::string::npos) << second;
    // Page 2: the page header, then the column titles before any line.
    const size_t titles = second.find("Libellé");
    ASSERT_NE(titles, std::string::npos) << second;
    EXPECT_LT(titles, second.find("Ligne ")) << second;
    // Every line printed once.
    const std::string all = CommandOutput("pdftotext -layout '" + file + "' -");
    for (int i = 1; i <= 150; ++i) {
        const std::string label = "Ligne " + std::to_string(i) + " ";
        const size_t at = all.find(label);
        ASSERT_NE(at, std::string::npos) << label;
        EXPECT_EQ(all.find(label, at + 1), std::string::npos) << label;
    }
}

// Fichier > Importer... in the register while the "Détail global" is open, then Ctrl+Z: each
// time the detail's bottom strip, painted as the window system paints what changed, counts the
// lines of now, as a strip drawn afresh does (a few lines join the list one by one, more in one
// merge).
TEST_F(DetailWindows, TheBottomStripCountsTheLinesOfAnImportAndOfItsUndo)
{
    // An account of the example group, with its register.
    VRLCompte* compte = OpenOrShowExampleCompte("Compte chèque Madame");
    ASSERT_NE(compte, nullptr);
    auto* list = static_cast<VRLMFCCompteList*>(compte->GetListModule());
    ASSERT_NE(list, nullptr);
    VRLScriptedEditDialogServices edits;
    edits.Accept();
    ASSERT_TRUE(Choose("Groupe", 2014));
    auto details = WindowOwners<VRLMFCUserDetail>();
    ASSERT_EQ(details.size(), 1u);
    VRLMFCUserDetail& detail = *details[0];
    ASSERT_NE(detail.bottomView, nullptr);
    port::gui::ViewWindow& strip = *detail.bottomView->GetPlatformWindow();
    const int32_t before = detail.CountItems();
    // What a person sees of the strip after the paints the window system makes: only what was
    // marked as changed is painted again. Its text, painted afresh, must look the same.
    const auto shownText = [&] {
        strip.PaintNow();
        const std::vector<uint32_t> shown = ShownPixels(strip);
        strip.PaintNow(true);
        EXPECT_EQ(shown, ShownPixels(strip)) << "the strip still shows an older count";
        return detail.bottomView->GetText().ToUtf8();
    };
    // Nothing is selected: the strip says how many lines there are, and zero totals.
    const auto linesText = [](int32_t lines) { return DetailBottomText(lines, 0, 0.0, 0.0).ToUtf8(); };
    strip.PaintNow(true);

    for (const int count : {3, 40}) {
        SCOPED_TRACE(std::to_string(count) + " transactions");
        const std::filesystem::path file = Disk("files/Releve" + std::to_string(count) + ".QIF");
        std::ofstream(file, std::ios::binary) << QifTransactions(count);
        list->GetFrame().ShowAndActivate();
        mUser.ChooseFile(file.string());
        EXPECT_TRUE(Choose("Fichier", kCmdImport));
        ASSERT_EQ(detail.CountItems(), before + count);
        EXPECT_EQ(shownText(), linesText(before + count));

        list->GetFrame().ShowAndActivate();
        EXPECT_TRUE(TheMainFrame->GetFrame().PressKey('Z', kAccelControl));
        port::gui::RunDeferredCloses();
        ASSERT_EQ(detail.CountItems(), before);
        EXPECT_EQ(shownText(), linesText(before));
    }
}
