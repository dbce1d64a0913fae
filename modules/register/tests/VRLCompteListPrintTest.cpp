/*
 * Checks how the register is cut into pages and how those pages reach the preview and a PDF. Most
 * tests add operations, open the register, choose sort keys and breaks with SetOptions(), then
 * call Count(), which makes the module build its page list; Pages() reads that list, so it
 * reflects the latest count. Expected page ranges are one-based and carry the reason for the cut.
 * The command tests script printers and dialogs before the command runs. The PDF fixture adds the
 * balances and totals panes and reads the printed file back with pdfinfo and pdftotext.
 */
#include "modules/register/VRLCompteListPrint.h"
#include "foundation/CPCommandHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/AccountRecords.h"
#include "modules/register/VRLListDisplayView.h"
#include "modules/register/VRLListSoldesView.h"
#include "modules/register/VRLListTotauxView.h"
#include "modules/register/tests/RegisterFixture.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ScriptedUser.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPPrintPreview.h"
#include "ui/views/PageSetupDialog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace registertest;

namespace {

// A4 in points, in the order top, left, bottom, right: 842 high and 595 wide.
constexpr Rect kA4{0, 0, 842, 595};
// Numbers that SetSortKeys takes. The date is 0, so a plain 0 passed as the secondary key has the
// same value as kKeyDate.
constexpr uint8_t kKeyDate = 0;
constexpr uint8_t kKeyLibelle = 3;
constexpr uint8_t kKeyCategory = 4;
constexpr uint8_t kKeyMonth = 6;

// The output of a command; empty when it fails.
std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        // fgets hands over at most 511 characters at a time; a longer line arrives in pieces that
        // the appending joins again.
        while (fgets(buffer.data(), int(buffer.size()), pipe))
            output += buffer.data();
        pclose(pipe);
    }
    return output;
}

class RegisterPrintTest : public RegisterTest {
protected:
    int16_t Category(const char* name)
    {
        // Count plus one gives a fresh number as long as categories are added one after another
        // and none is removed.
        const int16_t id = int16_t(mCompte.GetCategoriesSet().Count() + 1);
        Str255 text = Str255::FromUtf8(name);
        mCompte.GetCategoriesSet().AddRecord(id, text, Categorie{}, nullptr);
        return id;
    }
    // Add() takes no category, so the record is read back, changed and written again under the
    // same number.
    int32_t AddIn(int16_t category, double amount, int32_t date, uint16_t month = 3, const char* label = "")
    {
        const int32_t number = Add(amount, date, label, 1, month);
        OperationRecord record = Read(number);
        record.categoryId = category;
        mCompte.ModifyOperation(number, record);
        return number;
    }
    void SetOptions(uint8_t primary, uint8_t secondary, bool breakPrimary, bool breakSecondary,
                    bool totalsFirst = false)
    {
        mModule->SetSortKeys(primary, secondary);
        // The copy is taken after SetSortKeys, so that writing it back keeps whatever that call
        // changed in the parameters.
        VRLCompteListPrefs options = *mModule->GetListParams();
        options.pageBreakOnPrimary = breakPrimary;
        options.pageBreakOnSecondary = breakSecondary;
        options.printTotalsFirstPage = totalsFirst;
        mModule->SetPrintOptions(options);
    }
    // Returns the number of pages down, the balances page included when the option asks for it.
    // GetPages() lists the pages of rows only, so the two can differ by one.
    int16_t Count(Rect page = kA4)
    {
        int16_t across = 0, down = 0;
        // Starts at the opposite of the expected value, so the check below fails if CountPages
        // leaves it alone.
        bool acrossFirst = true;
        mModule->CountPages(page, across, down, acrossFirst);
        EXPECT_EQ(across, 1);
        EXPECT_FALSE(acrossFirst);
        return down;
    }
    // Each page as "first-last:reason".
    std::vector<std::string> Pages()
    {
        std::vector<std::string> pages;
        for (const ListPageInfos& page : mModule->GetPages())
            pages.push_back(std::to_string(page.firstRow) + "-" + std::to_string(page.lastRow) + ":" +
                            std::to_string(page.breakReason));
        return pages;
    }
    // The layout depends on the panes and the row height in force, so call this after the register
    // is open and before counting with the same page.
    int16_t LinesPerPage()
    {
        ListPageLayout layout;
        mModule->ComputePageLayout(kA4, layout);
        return layout.linesPerPage;
    }
};

// The balances page counts as one whether or not there are rows: 0 + 1 = 1 for the empty register,
// 1 + 1 = 2 with three operations.
TEST_F(RegisterPrintTest, PageCountsWithAndWithoutTheBalancesPage)
{
    Open();
    SetOptions(kKeyDate, 0, false, false, true);
    EXPECT_EQ(Count(), 1); // the balances alone
    SetOptions(kKeyDate, 0, false, false, false);
    EXPECT_EQ(Count(), 0);
    for (int n = 1; n <= 3; ++n)
        Add(-10.0, Day(n));
    EXPECT_EQ(Count(), 1);
    SetOptions(kKeyDate, 0, false, false, true);
    EXPECT_EQ(Count(), 2);
}

TEST_F(RegisterPrintTest, TheLayoutFollowsThePanesAndARowIsAtLeastFivePointsHigh)
{
    ListPageMetrics metrics;
    metrics.totalsHeight = 29;
    metrics.rowHeight = 12;
    const ListPageLayout layout = ComputeListPageLayout(kA4, metrics);
    EXPECT_EQ(layout.headerRect, (Rect{0, 0, 21, 595}));
    EXPECT_EQ(layout.footerRect, (Rect{822, 0, 842, 595}));
    EXPECT_EQ(layout.balancesTop, 31);
    EXPECT_EQ(layout.balancesBottom, 281);
    EXPECT_EQ(layout.columnsTop, 26);
    // The product is cut down to 18, not rounded: 26 + 18 = 44.
    EXPECT_EQ(layout.columnsBottom, 44); // 17 x 110 % = 18.7
    EXPECT_EQ(layout.totalsBottom, 817);
    // The totals band is measured up from its bottom: 817 - 29 = 788.
    EXPECT_EQ(layout.totalsTop, 788);
    // The rows' band overlaps its neighbours by one point on each side: it starts at 43 under
    // columns that end at 44, and ends at 789 over totals that start at 788.
    EXPECT_EQ(layout.rowsTop, 43);
    EXPECT_EQ(layout.rowsBottom, 789);
    EXPECT_EQ(layout.rowHeight, 14); // 12 x 120 % = 14.4
    // 746 points at 14 a row give 53 whole lines; the 4 points left over stay unused.
    EXPECT_EQ(layout.linesPerPage, (789 - 43) / 14);

    metrics.rowHeight = 3;
    // 3 x 120 % = 3.6 falls under the minimum, so 5 is used.
    EXPECT_EQ(ComputeListPageLayout(kA4, metrics).rowHeight, 5);

    // A printed row is at least as tall as a line of its text needs.
    metrics.textRowHeight = 17;
    EXPECT_EQ(ComputeListPageLayout(kA4, metrics).rowHeight, 17);
    metrics.rowHeight = 20;
    // The taller of the two wins: 20 x 120 % = 24 against 17 for the text.
    EXPECT_EQ(ComputeListPageLayout(kA4, metrics).rowHeight, 24);

    // The grid's own row height and its text's line decide, and the pages keep the printed one.
    OpenWithGrid();
    Add(-10.0, Day(1));
    mModule->listView->SetRowHeight(3);
    Count();
    ASSERT_EQ(mModule->GetPages().size(), 1u);
    // Being above 5 shows that the text's height decides the result here, and not the fixed
    // minimum.
    EXPECT_GT(mModule->listView->PrintedTextRowHeight(), 5);
    EXPECT_EQ(mModule->GetPages()[0].rowHeight, mModule->listView->PrintedTextRowHeight());
}

TEST_F(RegisterPrintTest, AnExactlyFilledPageEndsFullAndTheNextStartsAfterIt)
{
    Open();
    SetOptions(kKeyDate, 0, true, false);
    const int16_t lines = LinesPerPage();
    // Adds one row more than a page holds. If a page took 53 lines, the pages would be 1-53 and
    // 54-54.
    for (int n = 0; n <= lines; ++n)
        Add(-1.0, Day(1));
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Pages(),
              (std::vector<std::string>{"1-" + std::to_string(lines) + ":0",
                                        std::to_string(lines + 1) + "-" + std::to_string(lines + 1) + ":0"}));
}

TEST_F(RegisterPrintTest, EachCategoryStartsAPageCarryingTheEarlierTotals)
{
    // The categories are created in alphabetical order, so their numbers and their names sort
    // alike and the expected pages hold for either order.
    const int16_t food = Category("Alimentation"), rent = Category("Loyer"), travel = Category("Transport");
    AddIn(travel, 15.0, Day(1));
    AddIn(food, -10.0, Day(2));
    AddIn(rent, -500.0, Day(3));
    AddIn(food, -20.0, Day(4));
    AddIn(travel, -5.0, Day(5));
    Open();
    SetOptions(kKeyCategory, 0, true, false);
    EXPECT_EQ(Count(), 3);
    // Sorted by category the rows are -10, -20, then -500, then 15, -5. Reason 1 marks a page
    // ended by a change of the primary key; the last page simply runs out of rows and has 0.
    EXPECT_EQ(Pages(), (std::vector<std::string>{"1-2:1", "3-3:1", "4-5:0"}));
    const std::vector<ListPageInfos>& pages = mModule->GetPages();
    EXPECT_EQ(pages[0].category, food);
    EXPECT_EQ(pages[1].category, rent);
    EXPECT_EQ(pages[2].category, travel);
    EXPECT_DOUBLE_EQ(pages[0].broughtForward.engage, 0.0);
    // Each page starts with the sum of the pages before it: -10 - 20 = -30, then -30 - 500 = -530.
    EXPECT_DOUBLE_EQ(pages[1].broughtForward.engage, -30.0);
    EXPECT_DOUBLE_EQ(pages[2].broughtForward.engage, -530.0);
    // Negative and positive amounts run apart: -530 - 5 = -535 in the first total, and the 15
    // alone in the second. The next total is their sum, -535 + 15 = -520.
    EXPECT_DOUBLE_EQ(pages[2].runningTotals.first.engage, -535.0);
    EXPECT_DOUBLE_EQ(pages[2].runningTotals.second.engage, 15.0);
    EXPECT_DOUBLE_EQ(pages[2].runningVatTotals.credit, -520.0);

    // The same rows without the option: one page.
    SetOptions(kKeyCategory, 0, false, true);
    EXPECT_EQ(Count(), 1);
}

TEST_F(RegisterPrintTest, TheMonthAloneCutsPagesAndTheSecondaryKeyOnlyUnderThePrimaryOption)
{
    const int16_t food = Category("Alimentation"), rent = Category("Loyer");
    AddIn(food, -1.0, Day(5, 1, 2007), 1);
    AddIn(rent, -1.0, Day(6, 1, 2008), 1);
    AddIn(rent, -1.0, Day(7, 2, 2008), 2);
    Open();
    // January of one year then January of the next: one page.
    SetOptions(kKeyMonth, 0, true, false);
    EXPECT_EQ(Count(), 2);
    // Only the month number is compared, so rows of 2007 and 2008 share the first page and
    // February starts the second.
    EXPECT_EQ(Pages(), (std::vector<std::string>{"1-2:1", "3-3:0"}));

    // The date cuts nothing; the category under it does, reason 2.
    SetOptions(kKeyDate, kKeyCategory, true, true);
    EXPECT_EQ(Count(), 2);
    // In date order the categories are food, rent, rent, so the only change comes after row 1.
    EXPECT_EQ(Pages(), (std::vector<std::string>{"1-1:2", "2-3:0"}));

    // A page break option on the secondary key alone cuts nothing; a label key never does.
    SetOptions(kKeyDate, kKeyCategory, false, true);
    EXPECT_EQ(Count(), 1);
    SetOptions(kKeyLibelle, 0, true, false);
    EXPECT_EQ(Count(), 1);
}

// The page fills up at the very row where the category changes. Both causes must give a single
// cut, recorded as a full page with reason 0; cutting for each would leave a page without rows
// between them.
TEST_F(RegisterPrintTest, APageFullJustBeforeANewGroupLeavesNoEmptyPage)
{
    const int16_t food = Category("Alimentation"), rent = Category("Loyer");
    Open();
    SetOptions(kKeyCategory, 0, true, false);
    const int16_t lines = LinesPerPage();
    for (int n = 0; n < lines; ++n)
        AddIn(food, -1.0, Day(1));
    AddIn(rent, -2.0, Day(2));
    AddIn(rent, -3.0, Day(3));
    const std::string last = std::to_string(lines);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Pages(), (std::vector<std::string>{"1-" + last + ":0", std::to_string(lines + 1) + "-" +
                                                                         std::to_string(lines + 2) + ":0"}));
    EXPECT_EQ(mModule->GetPages()[1].category, rent);
}

TEST_F(RegisterPrintTest, WithNoWholeRowBetweenTheBandsEveryPageTakesOneRow)
{
    for (int n = 1; n <= 4; ++n)
        Add(-1.0, Day(n));
    Open();
    SetOptions(kKeyDate, 0, false, false);
    // By the figures of the layout test, rows start at 43 while the footer takes the last 20
    // points, from 40 on a page 60 high. No line fits, and without a minimum of one row a page the
    // paging could not advance.
    EXPECT_EQ(Count(Rect{0, 0, 60, 595}), 4);
    EXPECT_EQ(Pages(), (std::vector<std::string>{"1-1:0", "2-2:0", "3-3:0", "4-4:0"}));
}

TEST_F(RegisterPrintTest, SplitRowsTakeLinesButAddNothing)
{
    const int32_t shared = Add(-30.0, Day(1));
    AddLine(shared, -10.0);
    AddLine(shared, -15.0);
    // The split leaves a complement of -30 + 10 + 15 = -5, so the unfolded operation takes four
    // rows and this one is the fifth.
    Add(-7.0, Day(2));
    OpenWithGrid();
    int32_t row = 0;
    ASSERT_TRUE(mModule->FindOperationRow(shared, &row));
    mModule->SetOperationExpanded(row, true);
    SetOptions(kKeyDate, 0, false, false);
    ASSERT_EQ(mModule->CountRows(), 5); // operation, two lines, complement, operation
    // Three lines a page: the rows' band ends 24 points above the page's bottom.
    ListPageLayout layout;
    mModule->ComputePageLayout(kA4, layout);
    // The height is built backwards from the layout: top of the rows, three row heights, then the
    // 24 points below the band.
    EXPECT_EQ(Count(Rect{0, 0, int16_t(layout.rowsTop + 3 * layout.rowHeight + 24), 595}), 2);
    EXPECT_EQ(Pages(), (std::vector<std::string>{"1-3:0", "4-5:0"}));
    // Only the operations count. The first page also shows the lines of -10 and -15, which would
    // make -55 if they were added; the second shows the complement and adds just the -7.
    EXPECT_DOUBLE_EQ(mModule->GetPages()[0].runningTotals.first.engage, -30.0);
    EXPECT_DOUBLE_EQ(mModule->GetPages()[1].runningTotals.first.engage, -37.0);
}

TEST_F(RegisterPrintTest, APageBeyondTheLastDrawsTheBandsOnly)
{
    Add(-10.0, Day(1), "Pain");
    OpenWithGrid();
    SetOptions(kKeyDate, 0, false, false, false);
    ASSERT_EQ(Count(), 1);
    // Prints one page on a recording device and returns the drawn texts in order. The total passed
    // on stays 1, so asking for page 2 goes past the end, as the expected "Page 2/1" shows.
    auto texts = [&](int16_t number) {
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        CPPrintPage page(&env, number, 1, number);
        mModule->PrintPage(nullptr, &page, env, kA4);
        std::vector<std::string> drawn;
        for (const port::gui::DrawCall& call : device.CallsNamed("DrawText"))
            drawn.push_back(Str255::FromBytes(call.text).ToUtf8());
        return drawn;
    };
    const std::vector<std::string> first = texts(1);
    EXPECT_NE(std::find(first.begin(), first.end(), "01/03/07"), first.end());
    const std::vector<std::string> beyond = texts(2);
    // Exactly two texts, the header and the page number: no row, column title or total may be
    // drawn.
    ASSERT_EQ(beyond.size(), 2u);
    EXPECT_EQ(beyond[0].rfind("Courant - ", 0), 0u);
    EXPECT_EQ(beyond[1], "Page 2/1");
}

TEST_F(RegisterPrintTest, ThePreviewWaitsForAWindowAndDocumentsForASelection)
{
    OpenWithGrid();
    Add(-10.0, Day(1));
    // The flag starts as true so that the command has to clear it. FindCommandStatus itself
    // returns true for a command it knows, even a disabled one.
    bool enabled = true, checked = false;
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdPrintPreview, &enabled, &checked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdPrint, &enabled, &checked));
    EXPECT_TRUE(enabled);
    mModule->listView->SelectAll(false);
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdGenerateDocuments, &enabled, &checked));
    EXPECT_FALSE(enabled);
    mModule->listView->SelectRow(0, true);
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdGenerateDocuments, &enabled, &checked));
    EXPECT_TRUE(enabled);
}

TEST_F(RegisterPrintTest, AWindowThatShowsAPreviewGetsThePagesCounted)
{
    port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
    const int16_t food = Category("Alimentation"), rent = Category("Loyer");
    AddIn(food, -10.0, Day(1));
    AddIn(rent, -20.0, Day(2));
    auto module = std::make_unique<PreviewRegister>(&mCompte);
    // The reference is taken before the pointer is handed over; moving a unique_ptr does not move
    // the object, so it stays valid.
    PreviewRegister& preview = *module;
    OpenWithGrid(std::move(module));
    SetOptions(kKeyCategory, 0, true, false, true);
    bool enabled = false, checked = false;
    EXPECT_TRUE(mModule->FindCommandStatus(kCmdPrintPreview, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(mModule->ObeyCommand(kCmdPrintPreview));
    ASSERT_NE(preview.preview, nullptr);
    // Page 1 shows as soon as it is laid out; the rest is counted after it.
    EXPECT_TRUE(preview.preview->IsCounting());
    EXPECT_NE(preview.preview->GetPicture(1), nullptr);
    preview.preview->FinishCount();
    EXPECT_FALSE(preview.preview->IsCounting());
    // The balances page plus one page for each of the two categories.
    EXPECT_EQ(preview.preview->GetPageCount(), 3);
    // The register belongs to the fixture and outlives this function's locals, so the preview is
    // dropped while the scripted printers still exist.
    preview.preview.reset();
}

// The options have their own dialog inside the page setup. Confirming the inner one is not enough:
// the values are stored, and the listeners told, only when the outer one is confirmed as well.
TEST_F(RegisterPrintTest, PageSetupStoresTheOptionsOnlyOnOk)
{
    Open();
    mModule->SetSortKeys(kKeyCategory, 0);
    int fives = 0;
    // Counts the print options messages and ignores the others, so unrelated broadcasts cannot
    // disturb the result.
    struct Counter : CPListener {
        int* count;
        void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
        {
            if (messageClass == kMsgClassList && message == kMsgListPrintOptions)
                ++*count;
        }
    } counter;
    counter.count = &fives;
    mModule->AddListener(&counter, false);
    port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
    CPScriptedDialogServices questions;
    port::gui::ScriptedUser user;
    // The user's actions are queued first because the dialogs run inside ObeyCommand. In this
    // round the inner dialog is confirmed with 1 and the outer one is left with 2.
    user.In(kPageSetupTemplate).Hit(kPageSetupOptions);
    user.In(1027).Click(4).Hit(1);
    user.In(kPageSetupTemplate).Hit(2);
    EXPECT_TRUE(mModule->ObeyCommand(kCmdPageSetup));
    EXPECT_EQ(mModule->GetListParams()->pageBreakOnPrimary, 0);
    EXPECT_EQ(fives, 0);

    // The same actions again, except that the outer dialog now ends with 1; exactly one message
    // must follow.
    user.In(kPageSetupTemplate).Hit(kPageSetupOptions);
    user.In(1027).Click(4).Hit(1);
    user.In(kPageSetupTemplate).Hit(1);
    EXPECT_TRUE(mModule->ObeyCommand(kCmdPageSetup));
    EXPECT_EQ(mModule->GetListParams()->pageBreakOnPrimary, 1);
    EXPECT_EQ(fives, 1);
    // The counter is a local while the module lives on in the fixture, so it must be taken off
    // before it goes out of scope.
    mModule->RemoveListener(&counter);
}

// The whole register window printed as a person prints it: through the print command and the
// print dialog, into a PDF.
class RegisterPdfTest : public RegisterPrintTest {
protected:
    RegisterPdfTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-print-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            mRoot = pattern;
    }
    ~RegisterPdfTest() override
    {
        // mRoot is empty when the directory could not be made, and then there is nothing to
        // remove.
        if (!mRoot.empty())
            std::filesystem::remove_all(mRoot);
    }

    // OpenWithGrid() has to come first, since both panes are built on the module and the window it
    // provides. The totals pane is 279 - 250 = 29 high, the height used in the layout test.
    void OpenWindowPanes()
    {
        OpenWithGrid();
        mViews.push_back(std::make_unique<VRLListSoldesView>(&mCompte, mModule.get(), mWindow.get(),
                                                             port::gui::DeviceRect{0, 0, 900, 50}, 1));
        mViews.push_back(std::make_unique<VRLListTotauxView>(&mCompte, mModule.get(), mWindow.get(),
                                                             port::gui::DeviceRect{0, 250, 900, 279}, 5));
    }
    // The dialog's answer is queued before the command that shows it. The path is returned whether
    // or not a file was written, so the caller has to check.
    std::string PrintToPdf()
    {
        const std::string file = (mRoot / "Liste.pdf").string();
        port::gui::PrintDialogAnswer answer;
        answer.printer = port::gui::kPdfWriterName;
        answer.pdfFile = file;
        mDialog.Answer(answer);
        EXPECT_TRUE(mModule->ObeyCommand(kCmdPrint));
        return file;
    }

    std::filesystem::path mRoot;
    port::gui::ScriptedPrinters mPrinters{{port::gui::kPdfWriterName}};
    port::gui::ScriptedPrintDialog mDialog;
};

TEST_F(RegisterPdfTest, ThePdfHasThePagesCounted)
{
    const int16_t food = Category("Alimentation"), rent = Category("Loyer");
    AddIn(food, -10.0, Day(1), 3, "Marché");
    AddIn(rent, -500.0, Day(2), 3, "Loyer de mars");
    AddIn(food, -20.0, Day(3), 3, "Boulangerie");
    OpenWindowPanes();
    SetOptions(kKeyCategory, 0, true, false, true);
    mModule->ToggleTotauxPane(); // the totals band is printed too
    ASSERT_EQ(mModule->GetListParams()->showTotaux, 1);

    const std::string file = PrintToPdf();
    // Two pages of rows, food and rent; the balances page is not in this list but makes the third
    // page of the PDF.
    ASSERT_EQ(mModule->GetPages().size(), 2u);
    const std::string info = CommandOutput("pdfinfo '" + file + "'");
    const auto at = info.find("Pages:");
    // If pdfinfo cannot be run its output lacks this word, and the test stops here before stoi
    // gets a wrong position.
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(at + 6)), 3) << info;
    const std::string text = CommandOutput("pdftotext -layout '" + file + "' -");
    for (const char* expected :
         {"Courant - ", "Page 1/3", "Page 3/3", "Solde en banque", "Alimentation", "Loyer", "-530,00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The balances page holds no row; the rows follow on their pages.
    const std::string firstPage = text.substr(0, text.find('\f'));
    EXPECT_EQ(firstPage.find("Alimentation"), std::string::npos);
}

// With no rows and no balances page the count is 0. The command still reports itself as handled,
// which PrintToPdf() checks, but no file may appear.
TEST_F(RegisterPdfTest, WithoutTheBalancesPageAnEmptyRegisterPrintsNothing)
{
    OpenWindowPanes();
    SetOptions(kKeyDate, 0, false, false, false);
    const std::string file = PrintToPdf();
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
