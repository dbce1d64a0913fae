// What the print dialog and the page setup show is what reaches the paper: a table over the
// printers (the whole sheet, one with a border, the PDF writer; the default or chosen in the
// dialog) x the dialog's choices x the page setup, each print read back from what the printer's
// queue receives (its file, measured word by word, and its options).
#include "ui/views/CPPrintSession.h"

#include "port/gui/DialogWindow.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrintQueue.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/tests/TempFolderTest.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintHandler.h"
#include "ui/views/PageSetupDialog.h"
#include "ui/views/tests/PrintTestSupport.h"
#include "ui/views/tests/PrintedPdfPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using port::gui::PrintDialogAnswer;
using port::gui::PrintPageSet;
using port::gui::PrintSides;

namespace {

// Prints numbered test pages through CPPrintHandler with scripted printers, dialog answers and
// clicks, then measures the words in the resulting PDF. The first test runs a table: CheckRow
// makes the recording queue and the printable, PrintRow sets up the printers and the page, prints
// and reads the pages back, and CheckRow compares them with the row. The other three tests drive
// the page setup dialog and check what it shows and what CPPrintFormat keeps. The scripted objects
// are not passed to the handler or the format, so they have to be in scope while DoPrint or
// DoPageSetup runs.
constexpr const char* kWhole = "Entier";
constexpr const char* kBorder = "Bordure";
// The same width on all four sides, so the expected border needs no turning when the sheet is
// landscape.
constexpr double kBorderPoints = 12;
// An inch is 72 points and 254 tenths of a millimetre, so a margin of 300 (30 mm) comes to about
// 85.04 points.
constexpr double kPointsPerTenthMm = 72.0 / 254.0;
constexpr int32_t kPrintWindow = 971;

// Lines of a register: as many pages down as the page's height needs, each page with a word at
// its four edges: the last column's text ends at the page's right edge.
class LinesPrintable : public CPPrintable {
public:
    explicit LinesPrintable(int32_t lines) : mLines(lines) {}

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override
    {
        // At least one line a page, so that a page area shorter than a line cannot lead to a
        // division by zero below.
        const int32_t perPage = std::max(1, (pageRect.bottom - pageRect.top) / kLineHeight);
        across = 1;
        // Rounds up so that a part-filled last page counts: 240 lines at 58 a page give 297 / 58 =
        // 5 pages, and at 60 a page 299 / 60 = 4.
        down = int16_t((mLines + perPage - 1) / perPage);
        acrossFirst = true;
    }

    void DrawPrintPage(CPPrintDoc*, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override
    {
        // Records the drawing, not the paper: a copy or an order left to the queue leaves no trace
        // here, while one the program makes itself does.
        mDrawn.push_back(page->GetNumber());
        // The style comes before the ascent and descent are read, because both baselines are
        // worked out from the current font.
        SetTextStyle(env, kFontIdArial, 10, 0, 0);
        const int16_t ascent = GetFontAscent(env);
        const int16_t bottom = int16_t(pageRect.bottom - GetFontDescent(env));
        const Str255 number = Str255::FromUtf8("P" + std::to_string(page->GetNumber()));
        // CheckRow relies on these four texts: none holds a space, so each is read back as one
        // word, and the page number comes first with the right-aligned text second. The left texts
        // start at 0, which takes the page's origin to be the corner of the printable area.
        DrawString(env, 0, ascent, number.GetPtr());
        DrawStringRight(env, pageRect.right, ascent, Str255::FromUtf8("E/P").GetPtr());
        DrawString(env, 0, bottom, Str255::FromUtf8("Bas").GetPtr());
        DrawStringRight(env, pageRect.right, bottom, Str255::FromUtf8("156590,44").GetPtr());
    }

    std::vector<int16_t> mDrawn;

private:
    static constexpr int32_t kLineHeight = 14;
    int32_t mLines;
};

using printed_pdf::PdfPage;
using printed_pdf::ReadPages;
using printed_pdf::Word;

// The page setup a person made (« Mise en page… »): orientation and margins in millimetres.
struct PageSetup {
    bool landscape = false;
    // The order matters because rows fill these by position: {false, 200, 250, 200, 250} is 20 mm
    // left and right, 25 mm top and bottom. Swapped fields would still compile.
    int16_t left = 0, top = 0, right = 0, bottom = 0; // tenths of a millimetre
};

// One print of the table and what it must give. Rows are filled by position, so a new field
// belongs at the end with a default, as the last two have.
struct Row {
    const char* name;
    const char* defaultPrinter;
    const char* chosen;
    // Changes the answer after the printer is filled in; null leaves the dialog's answer as it
    // stands.
    std::function<void(PrintDialogAnswer&)> choose;
    PageSetup setup;
    // Also gives the number of pages expected in the file, so copies the program draws itself are
    // listed again: 1, 2, 3, 4, 1, 2, 3, 4.
    std::vector<int16_t> drawn;                               // the pages drawn, in order
    std::vector<std::pair<std::string, std::string>> options; // options the queue must get
    std::vector<std::string> absent;                          // options it must not get
    // The shape of the pages in the file, whether landscape came from the page setup or from the
    // dialog.
    bool landscapeSheets = false;
    // The margins the dialog's printer properties show, when they were changed there.
    std::optional<PageSetup> dialogMargins = std::nullopt;

    // The dialog's margins replace the page setup's as a set, not side by side: 100 in the dialog
    // over 300 in the setup gives 100. The reference points into the row and lasts as long as it
    // does.
    const PageSetup& Margins() const { return dialogMargins ? *dialogMargins : setup; }
};

class PrintedAsShownTest : public TempFolderTest {
protected:
    // The fixture is built before each test's body, so the application exists before any dialog or
    // printer object is made.
    PrintedAsShownTest() { port::gui::EnsureApplication(); }

    // The row printed through the dialog; the pages the printer receives, read back.
    std::vector<PdfPage> PrintRow(const Row& row, LinesPrintable& printable,
                                  port::gui::RecordingPrintQueue& queue)
    {
        // The row's default goes to the front of the list and the others follow once each: with
        // the bordered printer as default the list is Bordure, Entier, PDF writer. The comparison
        // is on std::string, so it compares the text and not the pointers.
        std::vector<std::string> names{row.defaultPrinter};
        for (const char* name : {kWhole, kBorder, port::gui::kPdfWriterName})
            if (names.front() != name)
                names.push_back(name);
        port::gui::ScriptedPrinters printers(names);
        printers.PrintThroughQueue(kWhole);
        printers.PrintThroughQueue(kBorder);
        printers.SetBorder(kBorder, {kBorderPoints, kBorderPoints, kBorderPoints, kBorderPoints});
        CPPrintFormat format;
        // A row that sets nothing up leaves the format as constructed, so it also covers a print
        // with no page setup applied.
        if (row.setup.landscape || row.setup.left || row.setup.top || row.setup.right || row.setup.bottom) {
            port::gui::PrintSettings settings = format.GetSettings();
            settings.landscape = row.setup.landscape;
            settings.marginLeft = row.setup.left;
            settings.marginTop = row.setup.top;
            settings.marginRight = row.setup.right;
            settings.marginBottom = row.setup.bottom;
            format.ApplySettings(settings, "");
        }
        PrintDialogAnswer answer;
        answer.printer = row.chosen;
        const std::string pdf = Disk("Sortie.pdf").string();
        if (answer.printer == port::gui::kPdfWriterName)
            answer.pdfFile = pdf;
        // An empty std::function throws when called, hence the test for rows that pass nullptr.
        if (row.choose)
            row.choose(answer);
        // Left, top, right, bottom. Set after the row's own choice, so these margins win over any
        // it made.
        if (const auto& m = row.dialogMargins)
            answer.margins = std::array<int16_t, 4>{m->left, m->top, m->right, m->bottom};
        port::gui::ScriptedPrintDialog dialog;
        dialog.Answer(answer);
        port::gui::ScriptedUser user;
        // The print's window looks at the person before each page of a print of several.
        if (row.drawn.size() > 1)
            for (size_t n = 0; n < row.drawn.size(); ++n)
                user.In(kPrintWindow).Check([] {});
        CPPrintHandler handler(&printable, &format);
        handler.DoPrint(true);
        if (answer.printer == port::gui::kPdfWriterName)
            return ReadPages(pdf);
        // An ASSERT cannot be used in a function that returns a value, so a missing or extra job
        // gives no pages, and CheckRow's page count then fails before it indexes the jobs.
        if (queue.Jobs().size() != 1)
            return {};
        const std::string file = Disk("job.pdf").string();
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before ReadPages opens it. Binary mode keeps the PDF's bytes unchanged.
        std::ofstream(file, std::ios::binary) << queue.Jobs()[0].pdf;
        return ReadPages(file);
    }

    // The row printed, and what reached the paper against what it asks.
    void CheckRow(const Row& row)
    {
        // A new queue for each row, so the job count below is that of this print alone.
        port::gui::RecordingPrintQueue queue;
        LinesPrintable printable(240);
        const std::vector<PdfPage> pages = PrintRow(row, printable, queue);
        EXPECT_EQ(printable.mDrawn, row.drawn);
        // The loop below indexes row.drawn and pages together, so a difference in length must stop
        // here. An ASSERT leaves only CheckRow, and the table goes on with its next row.
        ASSERT_EQ(pages.size(), row.drawn.size());
        const bool queued = std::string(row.chosen) != port::gui::kPdfWriterName;
        if (queued) {
            ASSERT_EQ(queue.Jobs().size(), 1u);
            const auto& job = queue.Jobs()[0];
            // Only the options a row names are compared; others the job carries go unnoticed.
            for (const auto& [name, value] : row.options)
                EXPECT_EQ(job.Option(name), value) << name;
            for (const std::string& name : row.absent)
                EXPECT_EQ(job.Option(name), "") << name;
        }
        // Every text within the printable area: the sheet less the printer's border and the margins.
        const double border = std::string(row.chosen) == kBorder ? kBorderPoints : 0;
        // The border and the margin overlap instead of adding up, and the larger wins: a margin of
        // 20 is 5.67 points and gives way to the 12 of the border, while 300 gives 85.04.
        const auto least = [&](int16_t margin) { return std::max(border, margin * kPointsPerTenthMm); };
        const PageSetup& margins = row.Margins();
        for (size_t n = 0; n < pages.size(); ++n) {
            const PdfPage& page = pages[n];
            SCOPED_TRACE("page " + std::to_string(n + 1));
            EXPECT_EQ(page.width > page.height, row.landscapeSheets) << page.width << " x " << page.height;
            // The words are indexed below, so a page with a missing or split text stops the row
            // here.
            ASSERT_EQ(page.words.size(), 4u);
            // Ties the place in the file to the page number: for pages 1 and 5, the second page of
            // the file must read P5.
            EXPECT_EQ(page.words[0].text, "P" + std::to_string(row.drawn[n]));
            for (const Word& word : page.words) {
                SCOPED_TRACE(word.text);
                EXPECT_GE(word.xMin, least(margins.left) - 0.5);
                EXPECT_GE(word.yMin, least(margins.top) - 3);
                EXPECT_LE(word.xMax, page.width - least(margins.right) + 0.5);
                EXPECT_LE(word.yMax, page.height - least(margins.bottom) + 3);
            }
            // The last column ends at the printable area's right edge, not short of it.
            EXPECT_GE(page.words[1].xMax, page.width - least(margins.right) - 3);
        }
    }
};

// Fills both forms of the choice, the overall span and the exact ranges: {1,1} and {3,4} give from
// 1 to 4 with page 2 left out by the list alone. The ranges must not be empty and must be in
// rising order.
PrintDialogAnswer& Pages(PrintDialogAnswer& answer, std::vector<std::pair<int32_t, int32_t>> ranges)
{
    answer.pageRange = true;
    answer.fromPage = ranges.front().first;
    answer.toPage = ranges.back().second;
    // Moved last, since the two lines above still read the ranges.
    answer.pageRanges = std::move(ranges);
    return answer;
}

} // namespace

// The rows fix who does what. For a queue, copies, order, sides and pages per sheet travel as
// options and the pages are drawn once, in order; page choices are made by drawing fewer pages. On
// the PDF writer, copies and reverse order appear in the drawing itself.
TEST_F(PrintedAsShownTest, ThePaperIsWhatTheDialogAndThePageSetupShow)
{
    // 240 lines: 4 pages portrait on a whole sheet (60 lines a page), 5 within a border (58), 6 in
    // landscape (42 or 40).
    const std::vector<Row> rows = {
        {"the printer chosen has a border the default lacks",
         kWhole,
         kBorder,
         nullptr,
         {},
         {1, 2, 3, 4, 5},
         {},
         {}},
        {"the default has the border", kBorder, kBorder, nullptr, {}, {1, 2, 3, 4, 5}, {}, {}},
        {"the whole sheet chosen over a default with a border",
         kBorder,
         kWhole,
         nullptr,
         {},
         {1, 2, 3, 4},
         {},
         {}},
        {"pages with a gap",
         kWhole,
         kBorder,
         [](auto& a) {
             // The job holds two pages, so page 5 is its second. Sending page-ranges as well would
             // make the queue choose again by position and lose it.
             Pages(a, {{1, 1}, {5, 5}});
         },
         {},
         {1, 5},
         {},
         {"page-ranges"}},
        {"pages with a gap on the PDF writer",
         kWhole,
         port::gui::kPdfWriterName,
         [](auto& a) {
             // Page 2 lies inside the span from 1 to 4, so a print that looked only at the first
             // and last page would draw it.
             Pages(a, {{1, 1}, {3, 4}});
         },
         {},
         {1, 3, 4},
         {},
         {}},
        {"a range",
         kWhole,
         kBorder,
         [](auto& a) {
             Pages(a, {{2, 3}});
         },
         {},
         {2, 3},
         {},
         {}},
        {"the person's own two sides, as the dialog shows them",
         kBorder,
         kBorder,
         [](auto& a) { a.sides = PrintSides::kLongEdge; },
         {},
         {1, 2, 3, 4, 5},
         {{"sides", "two-sided-long-edge"}},
         {}},
        {"short side binding by hand",
         kWhole,
         kBorder,
         [](auto& a) { a.sides = PrintSides::kShortEdge; },
         {},
         {1, 2, 3, 4, 5},
         {{"sides", "two-sided-short-edge"}},
         {}},
        {"one side by hand",
         kWhole,
         kBorder,
         [](auto& a) { a.sides = PrintSides::kOneSided; },
         {},
         {1, 2, 3, 4, 5},
         {{"sides", "one-sided"}},
         {}},
        {"reverse order",
         kWhole,
         kBorder,
         [](auto& a) { a.reverse = true; },
         {},
         {1, 2, 3, 4, 5},
         {{"outputorder", "reverse"}},
         {}},
        {"reverse order on the PDF writer",
         kWhole,
         port::gui::kPdfWriterName,
         [](auto& a) { a.reverse = true; },
         {},
         {4, 3, 2, 1},
         {},
         {}},
        {"two pages a sheet",
         kWhole,
         kBorder,
         [](auto& a) {
             // Placing two pages on a sheet is left to the queue: the file still has five
             // full-size pages, each checked against the ordinary printable area.
             a.numberUp = 2;
             a.numberUpLayout = "lrtb";
         },
         {},
         {1, 2, 3, 4, 5},
         {{"number-up", "2"}, {"number-up-layout", "lrtb"}},
         {}},
        {"two copies",
         kWhole,
         kBorder,
         [](auto& a) { a.copies = 2; },
         {},
         {1, 2, 3, 4, 5},
         {{"copies", "2"}, {"multiple-document-handling", "separate-documents-collated-copies"}},
         {}},
        {"two copies on the PDF writer",
         kWhole,
         port::gui::kPdfWriterName,
         [](auto& a) { a.copies = 2; },
         {},
         {1, 2, 3, 4, 1, 2, 3, 4},
         {},
         {}},
        {"two uncollated copies on the PDF writer",
         kWhole,
         port::gui::kPdfWriterName,
         [](auto& a) {
             // Without collating, each page repeats before the next is drawn: 1, 1, 2, 2. The
             // collated row above gives the whole set twice.
             a.copies = 2;
             a.collate = false;
         },
         {},
         {1, 1, 2, 2, 3, 3, 4, 4},
         {},
         {}},
        {"odd pages",
         kWhole,
         kBorder,
         [](auto& a) { a.pageSet = PrintPageSet::kOdd; },
         {},
         {1, 3, 5},
         {},
         {"page-set"}},
        {"even pages of a range",
         kWhole,
         kBorder,
         [](auto& a) {
             // Even goes by the page's own number, not its place in the range: 2 to 5 gives 2 and
             // 4, where counting places would give 3 and 5.
             Pages(a, {{2, 5}});
             a.pageSet = PrintPageSet::kEven;
         },
         {},
         {2, 4},
         {},
         {"page-set"}},
        {"landscape in the printer's properties",
         kWhole,
         kBorder,
         [](auto& a) { a.landscape = true; },
         {},
         {1, 2, 3, 4, 5, 6},
         {{"orientation-requested", "4"}},
         {},
         true},
        {"the printer's own option passes",
         kWhole,
         kBorder,
         [](auto& a) {
             // The printer's own job-priority goes through, but page-set is withheld and does not
             // thin the drawing either: all five pages are drawn.
             a.queueOptions = {{"job-priority", "80"}, {"page-set", "odd"}};
         },
         {},
         {1, 2, 3, 4, 5},
         {{"job-priority", "80"}},
         {"page-set"}},
        {"landscape set up, printed within a border",
         kWhole,
         kBorder,
         nullptr,
         {true},
         {1, 2, 3, 4, 5, 6},
         {{"orientation-requested", "4"}},
         {},
         true},
        {"landscape and a left margin within a border",
         kWhole,
         kBorder,
         nullptr,
         {true, 300},
         {1, 2, 3, 4, 5, 6},
         {{"orientation-requested", "4"}},
         {},
         true},
        {"landscape and a left margin on the whole sheet",
         kWhole,
         kWhole,
         nullptr,
         {true, 300},
         {1, 2, 3, 4, 5, 6},
         {},
         {},
         true},
        {"margins narrower than the border",
         kWhole,
         kBorder,
         nullptr,
         {false, 20, 20, 20, 20},
         {1, 2, 3, 4, 5},
         {},
         {}},
        {"margins on every side",
         kWhole,
         kWhole,
         nullptr,
         {false, 200, 250, 200, 250},
         {1, 2, 3, 4, 5},
         {},
         {}},
        {"margins of the printer's properties over the page setup's",
         kWhole,
         kBorder,
         nullptr,
         {false, 300, 0, 300, 0},
         {1, 2, 3, 4, 5},
         {},
         {},
         false,
         PageSetup{false, 100, 0, 100, 0}},
    };
    for (const Row& row : rows) {
        // Names the row in a failure message, as all the rows share the same checks.
        SCOPED_TRACE(row.name);
        CheckRow(row);
    }
}

// « Mise en page… » « Paysage » with « Gauche » 30 on a printer with a border, by the person's
// clicks and keys: printed and previewed landscape with the 30 mm kept, and shown again when the
// page setup opens again.
TEST_F(PrintedAsShownTest, APageSetUpInLandscapeWithAMarginKeepsBothOnAPrinterWithABorder)
{
    DialogServicesScope services;
    port::gui::ScriptedPrinters printers({kBorder, kWhole});
    printers.PrintThroughQueue(kBorder);
    printers.PrintThroughQueue(kWhole);
    printers.SetBorder(kBorder, {kBorderPoints, kBorderPoints, kBorderPoints, kBorderPoints});
    CPPrintFormat format;
    {
        // The block ends this script before the prints below, which are of one page and need no
        // steps, and before the second script made at the end.
        port::gui::ScriptedUser user;
        user.In(kPageSetupTemplate)
            .Click(kPageSetupLandscape)
            .Click(kPageSetupMarginLeft)
            .Type("30")
            .Click(CPDialog::kOkId);
        // True stands for OK here; the cancelled dialog at the end of the test gives false.
        ASSERT_TRUE(format.DoPageSetup());
        EXPECT_EQ(user.PendingSteps(), 0u);
    }
    const double left = 300 * kPointsPerTenthMm;
    // The preview's page: landscape, placed 30 mm from the sheet's left edge.
    const Rect paper = format.GetPaperRect();
    const Rect page = format.GetPrintedPageRect();
    EXPECT_GT(paper.right, paper.bottom);
    // The 30 mm margin takes the place of the border on the left, so the border is subtracted once
    // across and twice down. On a sheet of 842 by 595 points this leaves about 745 by 571.
    EXPECT_NEAR(page.right, paper.right + 1 - left - kBorderPoints, 1);
    EXPECT_NEAR(page.bottom, paper.bottom + 1 - 2 * kBorderPoints, 1);
    int16_t top = 0, at = 0;
    // The vertical offset is the first argument and the horizontal one the second. With no top
    // margin set, the top offset is the border alone.
    format.GetPageOffset(top, at);
    EXPECT_NEAR(at, left, 1);
    EXPECT_EQ(top, kBorderPoints);

    // The same format goes to both printers, so the margin and the landscape page must survive a
    // change to a printer without a border.
    for (const char* printer : {kBorder, kWhole}) {
        SCOPED_TRACE(printer);
        // Made anew for each printer, so that exactly one job is expected each time.
        port::gui::RecordingPrintQueue queue;
        port::gui::ScriptedPrintDialog dialog;
        PrintDialogAnswer answer;
        answer.printer = printer;
        dialog.Answer(answer);
        // Twenty lines fit on one landscape page, which holds about 40 within the border, so one
        // page is expected.
        LinesPrintable printable(20);
        CPPrintHandler handler(&printable, &format);
        handler.DoPrint(true);
        ASSERT_EQ(queue.Jobs().size(), 1u);
        const std::string file = Disk("job.pdf").string();
        std::ofstream(file, std::ios::binary) << queue.Jobs()[0].pdf;
        const std::vector<PdfPage> pages = ReadPages(file);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_GT(pages[0].width, pages[0].height);
        ASSERT_EQ(pages[0].words.size(), 4u);
        EXPECT_NEAR(pages[0].words[0].xMin, left, 1.5);
        EXPECT_EQ(queue.Jobs()[0].Option("orientation-requested"), "4");
    }

    port::gui::ScriptedUser user;
    std::string shown;
    bool landscape = false;
    user.In(kPageSetupTemplate)
        .Check([&] {
            // Read from inside the script because the controls can only be asked while the dialog
            // is open.
            shown = port::gui::DialogWindow::Active()->GetControlText(kPageSetupMarginLeft);
            landscape = port::gui::DialogWindow::Active()->GetCheck(kPageSetupLandscape) != 0;
        })
        .Click(CPDialog::kCancelId);
    EXPECT_FALSE(format.DoPageSetup());
    EXPECT_EQ(shown, "30");
    EXPECT_TRUE(landscape);
}

// The printer chosen from « Mise en page… » with its page turned and a margin in its properties:
// the page setup shows them, and OK keeps them with the printer.
TEST_F(PrintedAsShownTest, ThePageChosenInThePrintersPropertiesFromThePageSetupIsKept)
{
    DialogServicesScope services;
    port::gui::ScriptedPrinters printers({kWhole, kBorder});
    printers.SetBorder(kBorder, {kBorderPoints, kBorderPoints, kBorderPoints, kBorderPoints});
    port::gui::ScriptedPrintDialog dialog;
    PrintDialogAnswer answer;
    answer.printer = kBorder;
    answer.landscape = true;
    // Tenths of a millimetre, left first: 200 must show as "20" in the page setup's field.
    answer.margins = std::array<int16_t, 4>{200, 0, 0, 0};
    dialog.Answer(answer);
    CPPrintFormat format;
    port::gui::ScriptedUser user;
    std::string shown;
    bool landscape = false;
    user.In(kPageSetupTemplate)
        .Click(kPageSetupPrinter)
        .Check([&] {
            // Runs after the printer button's dialog has answered and before OK, so it sees what
            // was carried into the fields, not what was saved.
            shown = port::gui::DialogWindow::Active()->GetControlText(kPageSetupMarginLeft);
            landscape = port::gui::DialogWindow::Active()->GetCheck(kPageSetupLandscape) != 0;
        })
        .Click(CPDialog::kOkId);
    ASSERT_TRUE(format.DoPageSetup());
    EXPECT_EQ(shown, "20");
    EXPECT_TRUE(landscape);
    EXPECT_EQ(format.GetPrinterName(), kBorder);
    EXPECT_TRUE(format.GetSettings().landscape);
    EXPECT_EQ(format.GetSettings().marginLeft, 200);
    ASSERT_EQ(dialog.Requests().size(), 1u);
    // The request holds the page as the dialog was opened, before the answer turned it to
    // landscape.
    EXPECT_FALSE(dialog.Requests()[0].page.landscape) << "the dialog opens on the page set up";
}

// « Imprimante… » in « Mise en page… »: the page setup's margins stay in their fields where the
// toolkit's dialog leaves its own (a whole-sheet queue's least margins, a fresh printer's, those it
// was opened on), and the margins the person changed in its « Propriétés » show there.
TEST_F(PrintedAsShownTest, ThePrinterChosenFromThePageSetupKeepsItsMarginsUnlessChangedThere)
{
    DialogServicesScope services;
    port::gui::ScriptedPrinters printers({kWhole, kBorder});
    printers.SetBorder(kBorder, {kBorderPoints, kBorderPoints, kBorderPoints, kBorderPoints});
    // The border in the margins' unit: 12 points are 42.33 tenths of a millimetre, rounded to 42.
    const int16_t least = int16_t(std::lround(kBorderPoints / kPointsPerTenthMm));
    const struct {
        const char* name;
        const char* printer;
        // The margins the dialog closes with, the least its printer allows and the printer's own.
        // In the first four rows the closing margins match the least, the own, or the 300 it was
        // opened on, raised to the border's 42 on the other sides, so they count as untouched. In
        // the last, 200 and 100 match none of these and are taken.
        std::array<int16_t, 4> left, minimum, own;
        const char* shown; // « Gauche » once the dialog closed
    } rows[] = {
        {"a whole-sheet queue's least margins", kWhole, {0, 0, 0, 0}, {0, 0, 0, 0}, {35, 35, 35, 35}, "30"},
        {"a fresh printer's own margins", kWhole, {35, 35, 35, 35}, {0, 0, 0, 0}, {35, 35, 35, 35}, "30"},
        {"the page it was opened on", kWhole, {300, 0, 0, 0}, {0, 0, 0, 0}, {35, 35, 35, 35}, "30"},
        {"the page within the border",
         kBorder,
         {300, least, least, least},
         {least, least, least, least},
         {least, least, least, least},
         "30"},
        {"margins changed in the properties", kWhole, {200, 100, 0, 0}, {0, 0, 0, 0}, {35, 35, 35, 35}, "20"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new format for each row, since OK saves the margins and the printer into it.
        CPPrintFormat format;
        port::gui::PrintSettings settings = format.GetSettings();
        settings.marginLeft = 300;
        format.ApplySettings(settings, kWhole);
        port::gui::ScriptedPrintDialog dialog;
        port::gui::PrinterAsLeft left;
        left.printer = row.printer;
        left.paper = left.queuePaper = kPaperA4;
        // Leave gives the state the dialog closes in, with the least and own margins beside it, so
        // the page setup itself has to tell a changed margin from a leftover one.
        left.margins = row.left;
        left.minimumMargins = row.minimum;
        left.ownMargins = row.own;
        dialog.Leave(left);
        port::gui::ScriptedUser user;
        std::string shown;
        user.In(kPageSetupTemplate)
            .Click(kPageSetupPrinter)
            .Check([&] { shown = port::gui::DialogWindow::Active()->GetControlText(kPageSetupMarginLeft); })
            .Click(CPDialog::kOkId);
        ASSERT_TRUE(format.DoPageSetup());
        // No step left over means the printer button, the reading and OK were all reached.
        EXPECT_EQ(user.PendingSteps(), 0u);
        EXPECT_EQ(shown, row.shown);
        // The field is in millimetres and the setting in tenths, so "30" must be saved as 300:
        // what is shown and what is kept have to agree.
        EXPECT_EQ(format.GetSettings().marginLeft, std::atoi(row.shown) * 10);
        // The printer changes even when its margins are not taken, as in the row with the border.
        EXPECT_EQ(format.GetPrinterName(), row.printer);
    }
}
