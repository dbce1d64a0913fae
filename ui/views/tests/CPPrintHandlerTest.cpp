/*
 * Runs whole print jobs through the print handler without a real printer or user, and checks which
 * pages were drawn and what the job left behind. A test queues the dialog's answer and the user's
 * steps first, then prints; the grid printable records its pages while a scripted printer logs the
 * job's events or a PDF is written. Page numbers, the target's event list, the printer's queue or
 * the output of the PDF tools are then compared with the expected result. Later fixtures build on
 * the PDF one, adding a private folder for temporary files. The last test mixes printing with
 * window closes, which must wait until the job is over.
 */
#include "ui/views/CPPrintHandler.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/FileChooser.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MdiWindow.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrintQueue.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/RecordingPrintTarget.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/WriteFaults.h"
#include "port/sys/tests/TempFolderTest.h"
#include "ui/views/CPPrintDoc.h"
#include "ui/views/CPPrintPreview.h"
#include "ui/views/CPPrintableWindowOwner.h"
#include "ui/views/tests/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using port::gui::PrintDialogAnswer;
using port::gui::RecordingPrintTarget;
using port::gui::ScriptedPrintDialog;
using port::gui::ScriptedPrinters;

namespace {

// Used both as the fixture's only printer and as the default of the answer builders, so an answer
// built without a printer names one that exists.
constexpr const char* kRecorder = "Enregistreur";

// Passes the range on unchecked, so that a test can hand the handler a reversed, oversized or zero
// range.
PrintDialogAnswer PagesAnswer(int32_t from, int32_t to, const std::string& printer = kRecorder)
{
    PrintDialogAnswer answer;
    answer.printer = printer;
    answer.pageRange = true;
    answer.fromPage = from;
    answer.toPage = to;
    return answer;
}

PrintDialogAnswer AllPagesAnswer(const std::string& printer = kRecorder)
{
    PrintDialogAnswer answer;
    answer.printer = printer;
    return answer;
}

// Keeps the order of drawing and any repeats, so comparing the result also checks the sequence of
// the pages.
std::vector<int16_t> Numbers(const GridPrintable& printable)
{
    std::vector<int16_t> numbers;
    for (const PrintedPage& page : printable.mPrinted)
        numbers.push_back(page.number);
    return numbers;
}

// The output of a command run on a file; empty when it fails.
std::string CommandOutput(const std::string& command)
{
    std::string output;
    // Only standard output is read. A missing tool therefore gives an empty text, and the field
    // comparisons fail instead of being skipped.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        // A line longer than 511 characters comes in several pieces, which are simply joined.
        while (fgets(buffer.data(), int(buffer.size()), pipe))
            output += buffer.data();
        pclose(pipe);
    }
    return output;
}

// The value of one "Key: value" line of pdfinfo's answer.
std::string PdfInfoField(const std::string& info, const std::string& key)
{
    const auto at = info.find(key + ":");
    if (at == std::string::npos)
        return {};
    // For "Pages:   3", the search starts just after the colon and stops at the 3. With an empty
    // value it stops at the line break, and the result is empty.
    const auto start = info.find_first_not_of(' ', at + key.size() + 1);
    // On a last line without a line break, find gives npos and the length becomes huge, which
    // substr cuts at the end of the text.
    return info.substr(start, info.find('\n', start) - start);
}

// Fixture for prints to a recording printer. The scripted printers and dialog are members, so they
// are in place before a test's body runs and stay until it ends.
class PrintHandlerTest : public ::testing::Test {
protected:
    PrintHandlerTest() { port::gui::EnsureApplication(); }

    // Makes a new handler for each print, so nothing kept in a handler passes from one print to
    // the next. Exceptions from the print go through to the test.
    void Print(CPPrintable& printable, bool withDialog = true)
    {
        CPPrintHandler handler(&printable, &mFormat);
        handler.DoPrint(withDialog);
    }
    // Needs at least one job to have been started, since back() on an empty list is undefined.
    // After several prints it gives the newest job.
    RecordingPrintTarget& LastTarget() { return *mPrinters.Targets().back(); }

    ScriptedPrinters mPrinters{{kRecorder}};
    ScriptedPrintDialog mDialog;
    CPPrintFormat mFormat;
};

TEST_F(PrintHandlerTest, DefaultPrintablePrintsOnePageAtTheFirstColumnAndRow)
{
    GridPrintable printable;
    printable.mKeepDefault = true;
    mDialog.Answer(AllPagesAnswer());
    Print(printable);
    // The fields of a printed page are its number, its column and its row, counted from 1.
    EXPECT_EQ(printable.mPrinted, (std::vector<PrintedPage>{{1, 1, 1}}));
    EXPECT_EQ(LastTarget().JobName(), "Virelle");
    EXPECT_EQ(LastTarget().Events(),
              (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
    ASSERT_EQ(mDialog.Requests().size(), 1u);
    // The upper limit offered by the dialog is the printable's page count, here 1.
    EXPECT_EQ(mDialog.Requests()[0].maxPage, 1);
}

TEST(PrintGrid, PagesRunAcrossOrDownTheGrid)
{
    struct Case {
        int16_t page;
        bool acrossFirst;
        int16_t column;
        int16_t row;
    };
    // The grid has 3 columns and 2 rows. Across first, page 4 follows the three pages of row 1 and
    // lands in column 1, row 2. Down first, each column holds two pages, so page 3 opens column 2
    // and page 4 lies below it.
    for (const Case& c : {Case{4, true, 1, 2}, Case{4, false, 2, 2}, Case{3, false, 2, 1},
                          Case{6, true, 3, 2}, Case{1, false, 1, 1}}) {
        // Zero is no valid place in the grid, so an output left unset fails the comparison.
        int16_t column = 0, row = 0;
        PlacePageInGrid(c.page, 3, 2, c.acrossFirst, column, row);
        EXPECT_EQ(column, c.column) << c.page << " " << c.acrossFirst;
        EXPECT_EQ(row, c.row) << c.page << " " << c.acrossFirst;
    }
}

TEST_F(PrintHandlerTest, TheDialogsRangeIsCutToTheGrid)
{
    struct Case {
        std::optional<PrintDialogAnswer> answer;
        std::vector<int16_t> pages;
    };
    // The grid has 6 pages. A range of 5 to 2 prints its first page only, 3 to 99 stops at 6, and
    // 0 to 0 counts as no range at all. An absent answer stands for a cancelled dialog.
    const Case cases[] = {
        {AllPagesAnswer(), {1, 2, 3, 4, 5, 6}},  {PagesAnswer(5, 2), {5}}, {PagesAnswer(3, 99), {3, 4, 5, 6}},
        {PagesAnswer(0, 0), {1, 2, 3, 4, 5, 6}}, {std::nullopt, {}},
    };
    for (const Case& c : cases) {
        GridPrintable printable(3, 2, true);
        if (c.answer)
            mDialog.Answer(*c.answer);
        else
            mDialog.Cancel();
        Print(printable);
        EXPECT_EQ(Numbers(printable), c.pages);
    }
    // A cancelled dialog starts no job.
    EXPECT_EQ(mPrinters.Targets().size(), 4u);
}

TEST_F(PrintHandlerTest, WithoutTheDialogEveryPageGoesToTheDefaultPrinter)
{
    GridPrintable printable(2, 2, false);
    Print(printable, false);
    // The 2 by 2 grid is counted down first, so page 2 is in column 1, row 2 and page 3 starts
    // column 2.
    EXPECT_EQ(printable.mPrinted, (std::vector<PrintedPage>{{1, 1, 1}, {2, 1, 2}, {3, 2, 1}, {4, 2, 2}}));
    EXPECT_TRUE(mDialog.Requests().empty());
}

TEST_F(PrintHandlerTest, NoPrinterOrAnEmptyGridPrintsNothing)
{
    {
        // Takes the place of the fixture's printers while it is in scope; the inner block ends it
        // before the second half, which needs a printer again.
        ScriptedPrinters none({});
        GridPrintable printable(2, 1);
        Print(printable);
        EXPECT_TRUE(printable.mPrinted.empty());
    }
    // No columns by 3 rows makes 0 pages. The dialog's answer is queued all the same, so a missing
    // answer cannot be what stops the print.
    GridPrintable empty(0, 3);
    mDialog.Answer(AllPagesAnswer());
    Print(empty);
    EXPECT_TRUE(empty.mPrinted.empty());
    // Not even a job is opened for an empty grid; an empty list of pages alone would not show
    // that.
    EXPECT_TRUE(mPrinters.Targets().empty());
}

TEST_F(PrintHandlerTest, ARefusedPageStartGetsNoEndAndNoDrawing)
{
    mPrinters.RefuseStartPage(2);
    GridPrintable printable(1, 3);
    Print(printable, false);
    EXPECT_EQ(Numbers(printable), (std::vector<int16_t>{1}));
    // The refused page 2 leaves no event, page 3 is not tried, and the job is closed with EndDoc:
    // a refused start ends the print early but does not abort it.
    EXPECT_EQ(LastTarget().Events(),
              (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
}

TEST_F(PrintHandlerTest, FailuresWhileDrawingAbortTheJob)
{
    struct Case {
        int32_t code;
        bool asErrorCode;
        bool reachesCaller;
    };
    // Code -2 stops the print silently, whether thrown as an exception or as a bare error code.
    // Other codes stop it too, but reach the caller in the form in which they were thrown.
    for (const Case& c :
         {Case{-2, false, false}, Case{-2, true, false}, Case{5, false, true}, Case{7, true, true}}) {
        GridPrintable printable(1, 3);
        printable.FailOn(2, c.code, c.asErrorCode);
        bool raised = false;
        try {
            Print(printable, false);
        } catch (const CPException& exception) {
            // An exception with another code leaves the flag false, so a changed code fails the
            // rows that expect one to arrive.
            raised = exception.GetCode() == c.code;
        } catch (const CPErrorCode& error) {
            raised = error.code == c.code;
        }
        EXPECT_EQ(raised, c.reachesCaller) << c.code;
        // Page 2 is in the list because the printable notes a page before it fails on it.
        EXPECT_EQ(Numbers(printable), (std::vector<int16_t>{1, 2})) << c.code;
        // The page that failed still gets its EndPage, so starts and ends stay paired before
        // AbortDoc. Page 3 is not started.
        EXPECT_EQ(LastTarget().Events(), (std::vector<std::string>{"StartDoc", "StartPage", "EndPage",
                                                                   "StartPage", "EndPage", "AbortDoc"}))
            << c.code;
    }
}

// A print of several pages shows its work in a window; « Annuler » clicked, or Escape, before a
// page stops the print there: the pages before it printed, the job dropped (nothing reaches the
// printer), the window gone. Left alone, every page prints and the job ends normally.
TEST_F(PrintHandlerTest, ThePrintsWindowShowsItsPagesAndItsStopEndsThePrintBeforeTheNextPage)
{
    constexpr int32_t kPrintWindow = 971;
    constexpr int32_t kStop = 2;
    constexpr uint16_t kVkEscape = 0x1B;
    struct Case {
        const char* name;
        int32_t stopBefore; // 0: never stopped
        bool byEscape;
    };
    const Case cases[] = {
        {"left alone", 0, false},
        {"Annuler before the first page", 1, false},
        {"Annuler before the third page", 3, false},
        {"Escape before the sixth page", 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridPrintable printable(3, 2, true);
        mDialog.Answer(AllPagesAnswer());
        std::vector<std::string> shown;
        port::gui::ScriptedUser user;
        // Notes the text shown at each look. Without an active dialog it notes an empty string, so
        // a missing window fails the text comparison below instead of dereferencing null.
        const auto look = [&] {
            shown.push_back(port::gui::DialogWindow::Active() != nullptr
                                ? port::gui::DialogWindow::Active()->GetControlText(1000)
                                : std::string());
        };
        // The window takes one step of the user before each page. To stop before page 3, two looks
        // let pages 1 and 2 through and the third step is the stop; unstopped, all six steps are
        // looks.
        const int32_t looks = c.stopBefore == 0 ? 6 : c.stopBefore - 1;
        for (int32_t n = 0; n < looks; ++n)
            user.In(kPrintWindow).Check(look);
        if (c.stopBefore != 0) {
            if (c.byEscape)
                user.In(kPrintWindow).Key(kVkEscape);
            else
                user.In(kPrintWindow).Click(kStop);
        }
        Print(printable);
        // A step left over would mean that the window came up fewer times than there were pages to
        // announce.
        EXPECT_EQ(user.PendingSteps(), 0u);
        const int32_t printed = c.stopBefore == 0 ? 6 : c.stopBefore - 1;
        EXPECT_EQ(Numbers(printable).size(), size_t(printed));
        const std::vector<std::string>& events = LastTarget().Events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), c.stopBefore == 0 ? "EndDoc" : "AbortDoc");
        // The control holds text in the program's own encoding, so it is converted to UTF-8 before
        // it is compared with the literal. The index from 0 gives the page number from 1.
        for (size_t n = 0; n < shown.size(); ++n)
            EXPECT_EQ(Str255::FromBytes(shown[n]).ToUtf8(),
                      "Impression de la page " + std::to_string(n + 1) + " sur 6…");
        EXPECT_EQ(port::gui::DialogWindow::Active(), nullptr) << "the print's window stays";
    }
}

TEST_F(PrintHandlerTest, AFailedPageEndReachesTheCallerAndTheJobEndsNormally)
{
    // Each pair holds the result of ending page 1 and the code the caller gets: -3 is turned into
    // -2, the others pass unchanged. Unlike a -2 raised while drawing, a -2 from here is not
    // swallowed.
    for (const auto& [result, code] : {std::pair{-3, -2}, std::pair{-2, -2}, std::pair{-9, -9}}) {
        mPrinters.FailEndPage(1, result);
        GridPrintable printable(1, 3);
        int32_t raised = 0;
        try {
            Print(printable, false);
        } catch (const CPException& exception) {
            raised = exception.GetCode();
        }
        EXPECT_EQ(raised, code);
        EXPECT_EQ(Numbers(printable), (std::vector<int16_t>{1}));
        // The page was drawn in full before its end failed, so the job is closed rather than
        // aborted, and pages 2 and 3 are not printed.
        EXPECT_EQ(LastTarget().Events().back(), "EndDoc");
    }
}

// Fixture for prints to the PDF writer, with a temporary folder for each test to hold the file.
class PdfPrintTest : public TempFolderTest {
protected:
    PdfPrintTest() { port::gui::EnsureApplication(); }

    // Prints through the dialog, all pages or an inclusive range, and returns the path of the PDF.
    // When the print throws, no path is returned, so a caller that expects a failure must build
    // the path itself.
    std::string PrintToPdf(GridPrintable& printable, std::optional<std::pair<int, int>> range = std::nullopt)
    {
        const std::string file = Disk("Sortie.pdf").string();
        PrintDialogAnswer answer = range ? PagesAnswer(range->first, range->second, port::gui::kPdfWriterName)
                                         : AllPagesAnswer(port::gui::kPdfWriterName);
        // Naming the file in the answer keeps the handler from asking for one.
        answer.pdfFile = file;
        mDialog.Answer(answer);
        CPPrintHandler handler(&printable, &mFormat);
        handler.DoPrint(true);
        return file;
    }

    ScriptedPrinters mPrinters{{port::gui::kPdfWriterName}};
    ScriptedPrintDialog mDialog;
    CPPrintFormat mFormat;
};

// A print to a printer's queue, stopped before each of its pages in turn (« Annuler » or Escape
// in the print's window): nothing reaches the queue, and no file of the job is left. Left alone,
// the queue gets one job of every page, titled after the job.
class QueuePrintTest : public PdfPrintTest {
protected:
    // The base comes first because the folder it sets up is needed here. TMPDIR then points into
    // an empty folder of the test, where any temporary file left by a job can be seen.
    void SetUp() override
    {
        PdfPrintTest::SetUp();
        std::filesystem::create_directories(Disk("tmp"));
        const char* before = std::getenv("TMPDIR");
        // The value is copied at once, since the pointer from getenv may no longer hold once
        // setenv has changed the variable.
        mTmpBefore = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
        ::setenv("TMPDIR", Disk("tmp").c_str(), 1);
    }
    // Puts the environment back, as it is shared by the whole process and would otherwise affect
    // later tests.
    void TearDown() override
    {
        if (mTmpBefore)
            ::setenv("TMPDIR", mTmpBefore->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        PdfPrintTest::TearDown();
    }
    // Empty when TMPDIR did not exist, which differs from existing with an empty value: the first
    // is undone by removing the variable.
    std::optional<std::string> mTmpBefore;
};

TEST_F(QueuePrintTest, AStoppedPrintSendsNothingToThePrinter)
{
    constexpr const char* kQueue = "File d'attente";
    constexpr int32_t kPrintWindow = 971;
    constexpr int32_t kStop = 2;
    constexpr uint16_t kVkEscape = 0x1B;
    constexpr int32_t kPages = 6;
    // Stands in for the fixture's printers, which list only the PDF writer.
    ScriptedPrinters printers{{kQueue}};
    printers.PrintThroughQueue(kQueue);
    // Round 0 runs unstopped; rounds 1 to 6 stop before that page, so a stop is tried at each
    // place in the job.
    for (int32_t stopBefore = 0; stopBefore <= kPages; ++stopBefore) {
        SCOPED_TRACE(stopBefore == 0 ? std::string("left alone")
                                     : "stopped before page " + std::to_string(stopBefore));
        // Made anew in each round, so the jobs counted below are those of this round.
        port::gui::RecordingPrintQueue queue;
        GridPrintable printable(3, 2, true);
        mDialog.Answer(AllPagesAnswer(kQueue));
        port::gui::ScriptedUser user;
        const int32_t printed = stopBefore == 0 ? kPages : stopBefore - 1;
        // One empty step is used up by each page that should print; without them the stop would
        // fall on page 1.
        for (int32_t n = 0; n < printed; ++n)
            user.In(kPrintWindow).Check([] {});
        if (stopBefore != 0) {
            // Even rounds stop by Escape and odd ones by the button, so both ways are tried at
            // early and late pages.
            if (stopBefore % 2 == 0)
                user.In(kPrintWindow).Key(kVkEscape);
            else
                user.In(kPrintWindow).Click(kStop);
        }
        CPPrintHandler handler(&printable, &mFormat);
        handler.DoPrint(true);
        EXPECT_EQ(user.PendingSteps(), 0u);
        EXPECT_EQ(Numbers(printable).size(), size_t(printed));
        // Checked before the branch, because a finished print must clear its temporary files just
        // as a stopped one must.
        EXPECT_TRUE(std::filesystem::is_empty(Disk("tmp"))) << "a file of the job is left";
        if (stopBefore != 0) {
            EXPECT_TRUE(queue.Jobs().empty()) << "a stopped print reached the printer";
            continue;
        }
        ASSERT_EQ(queue.Jobs().size(), 1u);
        const port::gui::RecordingPrintQueue::Job& job = queue.Jobs()[0];
        EXPECT_EQ(job.printer, kQueue);
        EXPECT_EQ(job.copies, 1);
        // Written beside the temporary folder, not in it: a file there would make the emptiness
        // check of the following rounds fail.
        const std::string file = Disk("job.pdf").string();
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before pdfinfo opens it.
        std::ofstream(file, std::ios::binary) << job.pdf;
        const std::string info = CommandOutput("pdfinfo '" + file + "'");
        EXPECT_EQ(PdfInfoField(info, "Pages"), std::to_string(kPages)) << info;
        EXPECT_EQ(PdfInfoField(info, "Title"), "Virelle") << info;
    }
}

// A job the printer's queue does not take is said; no file of it is left.
TEST_F(QueuePrintTest, AJobTheQueueRefusesIsSaid)
{
    constexpr const char* kQueue = "File d'attente";
    constexpr int32_t kPrintWindow = 971;
    ScriptedPrinters printers{{kQueue}};
    printers.PrintThroughQueue(kQueue);
    port::gui::RecordingPrintQueue queue;
    queue.RefuseJobs();
    GridPrintable printable(1, 2, true);
    mDialog.Answer(AllPagesAnswer(kQueue));
    port::gui::ScriptedUser user;
    for (int32_t page = 1; page <= 2; ++page)
        user.In(kPrintWindow).Check([] {});
    CPPrintHandler handler(&printable, &mFormat);
    // Stays empty if nothing is thrown, so a refusal that goes unreported fails the comparison.
    std::string told;
    try {
        handler.DoPrint(true);
    } catch (const CPException& exception) {
        told = Str255(exception.GetMessage()).ToUtf8();
    }
    EXPECT_EQ(told, "Erreur durant l'impression !");
    EXPECT_TRUE(queue.Jobs().empty());
    EXPECT_TRUE(std::filesystem::is_empty(Disk("tmp"))) << "a file of the job is left";
}

TEST_F(PdfPrintTest, OnePointIsOneUnitOfThePage)
{
    int32_t x = 72, y = 72;
    Rect pageRect;
    GridPrintable printable;
    // The conversion is made while a page is being drawn, when the job has its target; it changes
    // x and y in place.
    printable.mOnDraw = [&](CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv&) {
        job->GetTarget()->LogicalToDevice(x, y);
        pageRect = page->GetRect();
    };
    PrintToPdf(printable);
    // 72 points make one inch, and 72 units come out as 1200 device pixels, so a unit is one point
    // on a device of 1200 pixels per inch.
    EXPECT_EQ(x, 1200);
    EXPECT_EQ(y, 1200);
    // Rectangles are given as top, left, bottom, right: 842 high by 595 wide. The pages are
    // counted on this rectangle, while the page drawn on is one unit smaller each way.
    EXPECT_EQ(printable.mCountedOn, (Rect{0, 0, 842, 595}));
    EXPECT_EQ(pageRect, (Rect{0, 0, 841, 594}));
}

TEST_F(PdfPrintTest, ThreePagesGoIntoOnePdfTitledAfterTheJob)
{
    GridPrintable printable(1, 3);
    const std::string file = PrintToPdf(printable);
    const std::string info = CommandOutput("pdfinfo '" + file + "'");
    EXPECT_EQ(PdfInfoField(info, "Pages"), "3") << info;
    EXPECT_EQ(PdfInfoField(info, "Title"), "Virelle") << info;
    const std::string text = CommandOutput("pdftotext '" + file + "' -");
    const auto first = text.find("Page 1"), second = text.find("Page 2"), third = text.find("Page 3");
    // Only the third position needs this check. A missing first or second page gives npos, the
    // largest value, and fails one of the order comparisons, but a missing third would pass them.
    ASSERT_NE(third, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST_F(PdfPrintTest, ARangeGivesItsPagesOnly)
{
    GridPrintable printable(1, 3);
    const std::string file = PrintToPdf(printable, std::pair{2, 3});
    EXPECT_EQ(PdfInfoField(CommandOutput("pdfinfo '" + file + "'"), "Pages"), "2");
}

TEST_F(PdfPrintTest, AnAbortedJobLeavesNoFile)
{
    // The silent stop and the reported failure differ only in what the caller sees; neither may
    // leave a file.
    for (const int32_t code : {-2, 5}) {
        GridPrintable printable(1, 3);
        printable.FailOn(2, code);
        std::string file;
        bool raised = false;
        try {
            file = PrintToPdf(printable);
        } catch (const CPException& exception) {
            raised = true;
            EXPECT_EQ(exception.GetCode(), 5);
        }
        EXPECT_EQ(raised, code == 5);
        EXPECT_FALSE(std::filesystem::exists(Disk("Sortie.pdf"))) << code;
    }
}

// The job's file written on a disk that refuses it (full from then on, one I/O error, a read-only
// place, a file another program holds): said naming the file and why, and no cut file is left;
// an earlier file of that name keeps its bytes. The print once the disk takes it again is whole.
TEST_F(PdfPrintTest, AFileTheDiskRefusesIsSaidAndNoCutFileIsLeft)
{
    struct Case {
        uint32_t error;
        bool lasting;
        const char* cause;
    };
    for (const bool earlier : {false, true}) {
        // Each error number is paired with the words its message must contain. Only 1117 is a
        // single failure; the others last until the faults are removed.
        for (const Case& c :
             {Case{112, true, "est plein"}, Case{1117, false, "erreur de lecture ou d'écriture"},
              Case{5, true, "est en lecture seule"}, Case{32, true, "est ouvert par un autre programme"}}) {
            const std::string when = std::to_string(c.error) + (earlier ? " over an earlier file" : "");
            // Each round starts without the file, so what an earlier round left cannot decide this
            // one. Removing a missing file is no error.
            std::filesystem::remove(Disk("Sortie.pdf"));
            if (earlier)
                Make("Sortie.pdf", "earlier");
            port::WriteFaults faults;
            faults.failAt = 1;
            faults.lasting = c.lasting;
            faults.error = c.error;
            // The faults are installed by address, after the earlier file has been written and not
            // before, as that write must succeed.
            port::SetWriteFaults(&faults);
            GridPrintable printable(1, 3);
            std::string said;
            try {
                PrintToPdf(printable);
            } catch (const CPException& exception) {
                said = Str255(exception.GetMessage()).ToUtf8();
            }
            // Taken out before the object goes out of scope, and before the next round writes its
            // own files.
            port::SetWriteFaults(nullptr);
            EXPECT_NE(said.find("Sortie.pdf"), std::string::npos) << when << ": " << said;
            EXPECT_NE(said.find(c.cause), std::string::npos) << when << ": " << said;
            if (earlier)
                EXPECT_EQ(std::string(
                              std::istreambuf_iterator<char>(std::ifstream(Disk("Sortie.pdf")).rdbuf()), {}),
                          "earlier")
                    << when;
            else
                EXPECT_FALSE(std::filesystem::exists(Disk("Sortie.pdf"))) << when;
            // Looks for a leftover file whose name contains ".Sortie". The finished name,
            // Sortie.pdf, has no dot in front and does not match.
            for (const auto& entry : std::filesystem::directory_iterator(mRoot))
                EXPECT_EQ(entry.path().filename().string().find(".Sortie"), std::string::npos) << when;
        }
    }
    // The last round left an earlier file in place, so this print also shows that an existing file
    // is replaced once writing works.
    GridPrintable printable(1, 3);
    const std::string file = PrintToPdf(printable);
    EXPECT_EQ(PdfInfoField(CommandOutput("pdfinfo '" + file + "'"), "Pages"), "3");
}

TEST_F(PdfPrintTest, WithoutAFileFromTheDialogTheFileIsAsked)
{
    DialogServicesScope services;
    port::gui::ScriptedUser user;
    user.ChooseFile(Disk("Demande").string());
    // The answer names no PDF file, which is what makes the handler ask for one.
    PrintDialogAnswer answer = AllPagesAnswer(port::gui::kPdfWriterName);
    mDialog.Answer(answer);
    GridPrintable printable;
    CPPrintHandler handler(&printable, &mFormat);
    handler.DoPrint(true);
    // The name was chosen without an extension, and the default suffix is added to it.
    EXPECT_TRUE(std::filesystem::exists(Disk("Demande.PDF")));
    EXPECT_EQ(user.LastFileRequest().defaultSuffix, "PDF");
}

class OwnerThatCannotPrint : public CPPrintableWindowOwner {
public:
    bool CanPrint() override { return false; }
};

TEST(PrintableWindowOwner, PrintingCommandsFollowCanPrint)
{
    CPPrintableWindowOwner owner;
    OwnerThatCannotPrint refusing;
    for (const int32_t command : {kCmdPageSetup, kCmdPrint, kCmdPrintPreview}) {
        bool enabled = false, checked = false;
        EXPECT_TRUE(owner.FindCommandStatus(command, &enabled, &checked));
        EXPECT_TRUE(enabled) << command;
        // The command is still recognised when printing is refused; only its state changes. As
        // enabled is true from the call before, the refusing owner has to write false, not merely
        // leave the variable alone.
        EXPECT_TRUE(refusing.FindCommandStatus(command, &enabled, &checked));
        EXPECT_FALSE(enabled) << command;
    }
    // A command unrelated to printing must get the same answer as from the plain base class.
    CPWindowOwner plain;
    bool enabled = false, checked = false, plainEnabled = false, plainChecked = false;
    EXPECT_EQ(owner.FindCommandStatus(kCmdClose, &enabled, &checked),
              plain.FindCommandStatus(kCmdClose, &plainEnabled, &plainChecked));
    EXPECT_EQ(enabled, plainEnabled);
}

// Keeps the preview it creates, so that a test can look at it after the command has returned.
class PreviewingHandler : public CPPrintHandler {
public:
    using CPPrintHandler::CPPrintHandler;
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override
    {
        mPreview = std::make_unique<CPPrintPreview>(0, printable, *format, Str255::FromUtf8("Aperçu"));
        // The handler gets a plain pointer while ownership stays here, so the preview lives as
        // long as this handler or until another is created.
        return mPreview.get();
    }
    std::unique_ptr<CPPrintPreview> mPreview;
};

TEST_F(PrintHandlerTest, APreviewRecordsThePagesOfItsPrintable)
{
    GridPrintable printable(2, 1);
    PreviewingHandler handler(&printable, &mFormat);
    handler.DoPrintPreview();
    ASSERT_NE(handler.mPreview, nullptr);
    EXPECT_EQ(handler.mPreview->GetPageCount(), 2);
    // The handler's own way of creating a preview is run too; it only has to return without
    // throwing.
    CPPrintHandler plain(&printable, &mFormat);
    plain.DoPrintPreview();
}

} // namespace

namespace {

// A module window that counts the closes asked of it.
struct CountingChild : port::gui::MdiChildHandler {
    // The window is given this object as its handler, so the close requests it receives are
    // counted here.
    explicit CountingChild(port::gui::MainFrame& frame) : window(frame, this)
    {
        window.SetNormalRect({10, 10, 310, 210});
        window.Show();
    }
    void CloseRequested() override { ++closes; }
    port::gui::MdiChildWindow window;
    int closes = 0;
};

} // namespace

// A close asked between the pages of a long print (the main window's close box, a module
// window's, asked twice, or a close command already waiting in the loop) is carried out once the
// print has ended, once: never between its pages, never dropped, never left for a later event.
TEST_F(PrintHandlerTest, ACloseAskedWhileThePrintRunsIsCarriedOutWhenItEnds)
{
    enum class Asked { kMainWindowBox, kModuleWindowClose, kCloseCommand };
    struct Row {
        const char* what;
        Asked asked;
        int times;
    };
    // The rows asking twice still expect a single close: repeated requests made during one print
    // are merged.
    const Row rows[] = {{"the main window's close box", Asked::kMainWindowBox, 1},
                        {"the main window's close box twice", Asked::kMainWindowBox, 2},
                        {"a module window's close", Asked::kModuleWindowClose, 1},
                        {"a module window's close twice", Asked::kModuleWindowClose, 2},
                        {"a close command waiting in the loop", Asked::kCloseCommand, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        port::gui::MainFrame frame;
        frame.Show();
        CountingChild child(frame);
        // Carries out anything the setup left waiting, so that it is not counted as a close asked
        // during the print.
        port::gui::RunDeferredCloses();
        int frameCloses = 0;
        bool printing = false;
        int closedWhilePrinting = 0;
        frame.SetCloseHandler([&] {
            ++frameCloses;
            closedWhilePrinting += printing ? 1 : 0;
        });
        const int childClosesBefore = child.closes;
        int childClosedWhilePrinting = 0;
        GridPrintable printable(1, 5);
        printable.mOnDraw = [&](CPPrintDoc*, CPPrintPage* page, CPGraphicEnv&) {
            // Updated at each page before anything else, so a close carried out between page 2 and
            // page 5 shows in the final value.
            childClosedWhilePrinting = child.closes - childClosesBefore;
            // Asking on page 2 of 5 leaves three more pages during which a close could wrongly
            // come through.
            if (page->GetNumber() != 2)
                return;
            for (int n = 0; n < row.times; ++n) {
                if (row.asked == Asked::kCloseCommand) {
                    // Queued for the event loop rather than called, so it is already waiting when
                    // the print next lets events run.
                    port::gui::RunAfterEvent([&child] { child.window.RequestClose(); });
                    continue;
                }
                // Asked from the window system while the page is drawn: it arrives between pages.
                if (row.asked == Asked::kMainWindowBox)
                    frame.PostCloseBox();
                else
                    child.window.PostCloseBox();
            }
        };
        mDialog.Answer(AllPagesAnswer());
        // The flag is up only during the print, which lets the close handler tell an early close
        // from a deferred one.
        printing = true;
        Print(printable);
        printing = false;
        ASSERT_EQ(printable.mPrinted.size(), 5u);
        EXPECT_EQ(closedWhilePrinting, 0);
        EXPECT_EQ(childClosedWhilePrinting, 0);
        port::gui::RunDeferredCloses();
        const bool mainWindow = row.asked == Asked::kMainWindowBox;
        // Only the window that was asked may close, and once: the main window for its close box,
        // the module window in the other rows.
        EXPECT_EQ(frameCloses, mainWindow ? 1 : 0);
        EXPECT_EQ(child.closes - childClosesBefore, mainWindow ? 0 : 1);
        // The handler refers to counters that are destroyed before the frame, so it is removed
        // while they still exist.
        frame.SetCloseHandler({});
    }
}
