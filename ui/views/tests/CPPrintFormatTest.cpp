/*
 * Exercises the print format from stored bytes to page size, and the dialogs that change it.
 * Device modes are built by hand, put in a format, written to a handle and read back, whole or
 * with a damaged length. Page rectangles are then derived from paper and orientation on scripted
 * printers. In the dialog tests a script must be queued before the dialog runs, because the run
 * consumes it; item 1 accepts and, in page setup, item 2 cancels.
 */
#include "ui/views/CPPrintFormat.h"
#include "foundation/MemoryHandles.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "ui/views/CPCustomPageSetupDialog.h"
#include "ui/views/CPPrintDialog.h"
#include "ui/views/CPPrintHandler.h"
#include "ui/views/CPPrintSession.h"
#include "ui/views/PageSetupDialog.h"
#include "ui/views/tests/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using port::gui::ScriptedPrinters;

namespace {

// Differs from the A4 used by default, so a value that was kept can be told from a fallback.
constexpr int16_t kPaperA5 = 11;

// The lock is held until the bytes are copied, so the result stays valid whatever later happens to
// the handle.
std::vector<uint8_t> Bytes(Handle handle)
{
    HandleLock lock(handle);
    return std::vector<uint8_t>(lock.GetData(), lock.GetData() + GetHandleSize(handle));
}

Handle HandleOf(const std::vector<uint8_t>& bytes)
{
    return NewHandleFromData(bytes.data(), uint32_t(bytes.size()));
}

PrintDeviceMode ModeOf(int16_t paper, int16_t orientation)
{
    // Zeroed first, so that the fields not set here compare equal byte for byte.
    PrintDeviceMode mode{};
    std::strcpy(mode.deviceName, "PDF");
    mode.size = sizeof(PrintDeviceMode);
    mode.fields = kDeviceModeOrientation | kDeviceModePaperSize;
    mode.orientation = orientation;
    mode.paperSize = paper;
    mode.copies = 1;
    mode.panning[7] = 0x5A; // bytes this program does not read travel unchanged
    return mode;
}

port::gui::PrintDialogAnswer AnswerFor(const std::string& printer)
{
    port::gui::PrintDialogAnswer answer;
    answer.printer = printer;
    return answer;
}

// The new handle is handed to the format and is not released here.
void SetMode(CPPrintFormat& format, const PrintDeviceMode& mode)
{
    format.SetDevMode(NewHandleFromData(&mode, sizeof(mode)));
}

class PrintFormatTest : public ::testing::Test {
protected:
    PrintFormatTest() { port::gui::EnsureApplication(); }
    // One printer, the PDF writer, is present unless a test sets up its own list.
    ScriptedPrinters mPrinters{{port::gui::kPdfWriterName}};
};

TEST_F(PrintFormatTest, StreamFormKeepsTheDeviceModeAndDropsTheNames)
{
    CPPrintFormat fresh;
    CPStackHandle empty(fresh.WriteToHandle());
    // A format with no device mode is written as eight zero bytes.
    EXPECT_EQ(Bytes(empty.GetHandle()), std::vector<uint8_t>(8, 0));

    CPPrintFormat format;
    SetMode(format, ModeOf(kPaperA5, kOrientationLandscape));
    format.SetDevNames(MakeDevNames("PDF"));
    CPStackHandle stream(format.WriteToHandle());
    const std::vector<uint8_t> bytes = Bytes(stream.GetHandle());
    // The eight bytes of an empty format plus the 156 of the device mode; the first four hold that
    // length.
    ASSERT_EQ(bytes.size(), 164u);
    int32_t length = 0;
    std::memcpy(&length, bytes.data(), 4);
    EXPECT_EQ(length, 156);

    CPPrintFormat read;
    // Names are set beforehand to show that reading clears them, since the stream carries none.
    read.SetDevNames(MakeDevNames("Ancienne"));
    read.ReadFromHandle(stream.GetHandle());
    EXPECT_EQ(read.GetDevNames(), nullptr);
    ASSERT_NE(read.GetDevMode(), nullptr);
    EXPECT_EQ(Bytes(read.GetDevMode()), Bytes(format.GetDevMode()));

    // Copying follows the same rule as the stream: the device mode is kept, the printer names are
    // not.
    CPPrintFormat copy(format);
    EXPECT_EQ(copy.GetDevNames(), nullptr);
    EXPECT_EQ(Bytes(copy.GetDevMode()), Bytes(format.GetDevMode()));
}

TEST_F(PrintFormatTest, DamagedLengthsReadAsNoDeviceMode)
{
    CPPrintFormat source;
    SetMode(source, ModeOf(kPaperA4, kOrientationPortrait));
    CPStackHandle stream(source.WriteToHandle());
    const std::vector<uint8_t> good = Bytes(stream.GetHandle());
    // The stream is 164 bytes, so 160 follow the length field. 161 overruns them by one and 1 <<
    // 30 by far, -1 is negative, and 30 is shorter than a device mode.
    for (const int32_t length : {157 + 4, -1, 30, 1 << 30}) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data(), &length, 4);
        CPStackHandle damaged(HandleOf(bytes));
        CPPrintFormat format;
        // The format already holds a mode, so the null result below shows that a failed read drops
        // the old one as well.
        SetMode(format, ModeOf(kPaperA5, kOrientationLandscape));
        format.ReadFromHandle(damaged.GetHandle());
        EXPECT_EQ(format.GetDevMode(), nullptr) << length;
        // A damaged format prints on the default printer with its defaults.
        EXPECT_EQ(format.GetPageRect(), (Rect{0, 0, 841, 594})) << length;
    }
    CPPrintFormat untouched;
    SetMode(untouched, ModeOf(kPaperA5, kOrientationLandscape));
    // A null handle is a different case from a damaged one: the format keeps what it had.
    untouched.ReadFromHandle(nullptr);
    EXPECT_NE(untouched.GetDevMode(), nullptr);
}

TEST_F(PrintFormatTest, PageAndPaperFollowTheFormatsPaperAndOrientation)
{
    struct Case {
        int16_t paper;
        int16_t orientation;
        Rect page;
    };
    const Case cases[] = {
        {kPaperA4, kOrientationPortrait, {0, 0, 841, 594}},
        {kPaperA4, kOrientationLandscape, {0, 0, 594, 841}},
        {kPaperA5, kOrientationPortrait, {0, 0, 594, 419}},
        {kPaperA5, kOrientationLandscape, {0, 0, 419, 594}},
        {999, 7, {0, 0, 841, 594}}, // unknown paper and orientation: A4 portrait
    };
    for (const Case& c : cases) {
        CPPrintFormat format;
        SetMode(format, ModeOf(c.paper, c.orientation));
        // Landscape swaps the sides: A5 is 594 high by 419 wide in portrait, and 419 by 594 in
        // landscape.
        EXPECT_EQ(format.GetPageRect(), c.page) << c.paper << " " << c.orientation;
        EXPECT_EQ(format.GetPaperRect(), c.page) << c.paper << " " << c.orientation;
    }
    CPPrintFormat fresh;
    CPPrintHandler handler(nullptr, &fresh);
    CPPrintSession session(&handler, &fresh);
    // The defaults are fetched before the session is opened.
    ASSERT_TRUE(session.GetDefaults());
    ASSERT_TRUE(session.Open());
    // One more each way than GetPageRect gives for A4: 842 by 595 against 841 by 594.
    EXPECT_EQ(GetPrintablePageRect(session), (Rect{0, 0, 842, 595}));
}

TEST_F(PrintFormatTest, WithoutAnyPrinterThePageIsEmpty)
{
    // Takes the place of the fixture's printer list for this test. With no default printer to fall
    // back on, the page has no size.
    ScriptedPrinters none({});
    CPPrintFormat format;
    EXPECT_EQ(format.GetPageRect(), (Rect{0, 0, 0, 0}));
}

TEST_F(PrintFormatTest, PageSetupTakesPaperAndOrientationOnOk)
{
    DialogServicesScope services;
    port::gui::ScriptedUser user;
    int16_t a5 = 0;
    // The paper control is set by position, not by paper id, so the position of A5 is looked up
    // first.
    for (int16_t position = 1; position <= PageSetupPaperCount(); ++position)
        if (PageSetupPaperId(position) == kPaperA5)
            a5 = position;
    ASSERT_GT(a5, 0);

    CPPrintFormat format;
    bool optionsHidden = false;
    user.In(kPageSetupTemplate)
        .Check(
            [&] { optionsHidden = !port::gui::DialogWindow::Active()->IsControlVisible(kPageSetupOptions); })
        .Choose(kPageSetupPaper, a5)
        .Click(kPageSetupLandscape)
        .Hit(2);
    // Paper and orientation were both changed before the cancel, yet the format must still have no
    // device mode.
    EXPECT_FALSE(format.DoPageSetup());
    EXPECT_EQ(format.GetDevMode(), nullptr);
    EXPECT_TRUE(optionsHidden);

    user.In(kPageSetupTemplate).Choose(kPageSetupPaper, a5).Click(kPageSetupLandscape).Hit(1);
    EXPECT_TRUE(format.DoPageSetup());
    EXPECT_EQ(format.GetPageRect(), (Rect{0, 0, 419, 594}));
    // Accepting also records the printer, although the user never chose one.
    EXPECT_EQ(DevNamesPrinter(format.GetDevNames()), "PDF");
}

TEST_F(PrintFormatTest, ThePrinterChosenInTheDialogsIsTheFormats)
{
    ScriptedPrinters printers({port::gui::kPdfWriterName, "Bureau"});
    port::gui::ScriptedPrintDialog dialogs;
    port::gui::PrintDialogAnswer bureau;
    bureau.printer = "Bureau";
    bureau.copies = 2;
    // The first setup is cancelled and must leave the format empty; the second gets Bureau with
    // two copies.
    dialogs.Cancel().Answer(bureau);
    CPPrintFormat format;
    CPPrintHandler handler(nullptr, &format);
    EXPECT_FALSE(handler.DoPrinterSetup(1, 4));
    EXPECT_EQ(format.GetDevMode(), nullptr);
    EXPECT_TRUE(handler.DoPrinterSetup(1, 4));
    EXPECT_EQ(format.GetPrinterName(), "Bureau");
    EXPECT_EQ(format.GetSettings().copies, 2);
    ASSERT_EQ(dialogs.Requests().size(), 2u);
    // The last page passed to DoPrinterSetup reaches the dialog as its upper limit.
    EXPECT_EQ(dialogs.Requests()[1].maxPage, 4);

    DialogServicesScope services;
    port::gui::ScriptedUser user;
    dialogs.Answer(AnswerFor(port::gui::kPdfWriterName));
    // The printer button opens the print dialog, which takes the answer queued just above; item 1
    // then accepts the page setup. The format moves from Bureau to the PDF writer.
    user.In(kPageSetupTemplate).Hit(kPageSetupPrinter).Hit(1);
    EXPECT_TRUE(format.DoPageSetup());
    EXPECT_EQ(format.GetPrinterName(), port::gui::kPdfWriterName);
}

class OptionsPageSetup : public CPCustomPageSetupDialog {
public:
    using CPCustomPageSetupDialog::CPCustomPageSetupDialog;
    // Counts the runs, so the test can tell one press from two.
    void DoOptions() override { ++mOptionsRun; }
    int mOptionsRun = 0;
};

TEST_F(PrintFormatTest, TheOptionsButtonRunsTheModulesOptions)
{
    DialogServicesScope services;
    port::gui::ScriptedUser user;
    CPPrintFormat format;
    OptionsPageSetup dialog(format);
    // Two presses in a row work because the options button leaves the dialog open; item 1 closes
    // it.
    user.In(kPageSetupTemplate).Hit(kPageSetupOptions).Hit(kPageSetupOptions).Hit(1);
    EXPECT_TRUE(dialog.Run());
    EXPECT_EQ(dialog.mOptionsRun, 2);
}

TEST_F(PrintFormatTest, PrintDialogItemsStartAtThree)
{
    DialogServicesScope services;
    CPPrintDialog dialog(nullptr, int16_t(kPageSetupTemplate), nullptr);
    // The dialog's own items are numbered from 3, after items 1 and 2: own item 1 gives 3 and own
    // item 3 gives 5.
    EXPECT_EQ(dialog.GetItemNumber(1), 3);
    EXPECT_EQ(dialog.GetItemNumber(3), 5);
    port::gui::ScriptedUser user;
    user.In(kPageSetupTemplate).Hit(kPageSetupPrinter).Hit(1);
    EXPECT_TRUE(dialog.Run());
}

} // namespace
