#include "ui/views/CPPrintPreview.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/Picture.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/QtPrintTarget.h"
#include "port/gui/RecordingPrintTarget.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/SystemColors.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/tests/TempFolderTest.h"
#include "ui/views/CPPrintPreviewView.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/tests/PrintTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using port::gui::ScriptedPrinters;

namespace {
constexpr int32_t kPrintWindow = 971;

// The preview view, painted as its window paints it.
struct PaintedPreviewView : CPPrintPreviewView {
    using CPPrintPreviewView::CPPrintPreviewView;
    using CPPrintPreviewView::Paint;
};

// A preview with its scroller and view in a window, as the program's preview window holds them.
struct PreviewWindow {
    PreviewWindow(CPPrintable& printable, const CPPrintFormat& format, int32_t width = 800,
                  int32_t height = 600)
        : top(MakeTopWindow(width, height)),
          preview(std::make_unique<CPPrintPreview>(0, &printable, format, Str255::FromUtf8("Aperçu"))),
          scroller(std::make_unique<CPPrintPreviewScrollerView>(
              preview.get(), top.get(), port::gui::DeviceRect{0, 0, width, height}, 1)),
          view(std::make_unique<PaintedPreviewView>(preview.get(), &scroller->GetViewWindow(),
                                                    port::gui::DeviceRect{0, 0, width, height}, 2))
    {
    }
    ~PreviewWindow()
    {
        view.reset();
        scroller.reset();
    }

    bool Enabled(int32_t command)
    {
        bool enabled = false, checked = false;
        preview->FindCommandStatus(command, &enabled, &checked);
        return enabled;
    }
    bool Checked(int32_t command)
    {
        bool enabled = false, checked = false;
        preview->FindCommandStatus(command, &enabled, &checked);
        return checked;
    }

    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<CPPrintPreview> preview;
    std::unique_ptr<CPPrintPreviewScrollerView> scroller;
    std::unique_ptr<PaintedPreviewView> view;
};

// A4 measured one point larger on each side: paper {0, 0, 842, 595}.
CPPrintFormat LargerA4Format()
{
    CPPrintFormat format;
    port::gui::PrintSettings settings;
    settings.paperLength = 2974;
    settings.paperWidth = 2103;
    format.ApplySettings(settings, port::gui::kPdfWriterName);
    return format;
}

class PrintPreviewTest : public TempFolderTest {
protected:
    PrintPreviewTest() { port::gui::EnsureApplication(); }

    ScriptedPrinters mPrinters{{port::gui::kPdfWriterName}};
    CPPrintFormat mFormat;
};

TEST_F(PrintPreviewTest, OnePageDisablesPaging)
{
    GridPrintable printable;
    PreviewWindow window(printable, mFormat);
    window.preview->RecordPages();
    EXPECT_EQ(window.preview->GetPageCount(), 1);
    EXPECT_EQ(window.preview->GetCurrentPage(), 1);
    for (const int32_t command : {kCmdPreviewFirstPage, kCmdPreviewLastPage, kCmdPreviewPreviousPage,
                                  kCmdPreviewNextPage, kCmdPageSetup, kCmdPrintPreview})
        EXPECT_FALSE(window.Enabled(command)) << command;
    EXPECT_TRUE(window.Enabled(kCmdPrint));
    EXPECT_TRUE(window.Enabled(kCmdSaveAs));
}

TEST_F(PrintPreviewTest, LongStripsAreShownAsNearSquareBlocks)
{
    struct Case {
        int16_t across;
        int16_t down;
        bool acrossFirst;
        int16_t shownAcross;
        int16_t shownDown;
    };
    // A strip reads as a page of text: page 2 beside page 1, whichever way it was counted.
    for (const Case& c : {Case{1, 11, false, 4, 3}, Case{1, 10, false, 1, 10}, Case{12, 1, true, 4, 3},
                          Case{2, 6, false, 2, 6}, Case{1, 145, false, 13, 12}}) {
        GridPrintable printable(c.across, c.down, c.acrossFirst);
        PreviewWindow window(printable, mFormat);
        window.preview->RecordPages();
        EXPECT_EQ(window.preview->GetPagesAcross(), c.shownAcross) << c.across << "x" << c.down;
        EXPECT_EQ(window.preview->GetPagesDown(), c.shownDown) << c.across << "x" << c.down;
        EXPECT_EQ(window.preview->GetPageCount(), c.across * c.down);
        if (c.down == 11 || c.down == 145) {
            EXPECT_TRUE(window.preview->IsAcrossFirst());
            EXPECT_EQ(window.view->GetPageAt(2, 1), 2);
            EXPECT_EQ(window.view->GetPageAt(1, 2), window.preview->GetPagesAcross() + 1);
            ASSERT_NE(window.preview->GetPicture(5), nullptr);
            const int16_t across = window.preview->GetPagesAcross();
            EXPECT_EQ(printable.mPrinted.back(), (PrintedPage{5, int16_t(4 % across + 1), int16_t(4 / across + 1)}));
            // The sheets painted at the top-left are pages 1 and 2 side by side, each named.
            port::gui::RecordingContext device;
            window.view->Paint(device);
            std::vector<std::string> names;
            for (const auto& call : device.CallsNamed("DrawText"))
                names.push_back(call.text);
            EXPECT_EQ(names, (std::vector<std::string>{"Page 1", "Page 1", "Page 2", "Page 2"}));
        }
    }
}

TEST_F(PrintPreviewTest, ZoomStepsBetweenTwoHundredAndOneThird)
{
    GridPrintable printable(1, 2);
    PreviewWindow window(printable, mFormat);
    window.preview->RecordPages();
    window.view->ScrollTo(40, 30, false);
    window.preview->ObeyCommand(kCmdPreviewZoomIn);
    int32_t h = 0, v = 0;
    window.view->GetScrollPositionLong(h, v);
    EXPECT_EQ(h, 80);
    EXPECT_EQ(v, 60);
    EXPECT_FALSE(window.Enabled(kCmdPreviewZoomIn));
    EXPECT_TRUE(window.Checked(kCmdPreviewZoom200));

    window.preview->ObeyCommand(kCmdPreviewZoom100);
    window.preview->ObeyCommand(kCmdPreviewZoomOut);
    EXPECT_DOUBLE_EQ(window.preview->GetScale(), 0.5);
    window.preview->ObeyCommand(kCmdPreviewZoomOut);
    EXPECT_DOUBLE_EQ(window.preview->GetScale(), 1.0 / 3);
    EXPECT_TRUE(window.Checked(kCmdPreviewZoom25));
    EXPECT_FALSE(window.Enabled(kCmdPreviewZoomOut));
    EXPECT_TRUE(window.Enabled(kCmdPreviewZoomIn));
}

TEST_F(PrintPreviewTest, SheetsLieTwentyPointsApart)
{
    GridPrintable printable(2, 1);
    PreviewWindow window(printable, LargerA4Format());
    window.preview->RecordPages();
    EXPECT_EQ(window.preview->GetPaperRect(), (Rect{0, 0, 842, 595}));
    int32_t width = 0, height = 0;
    window.view->GetImageSizeLong(width, height);
    EXPECT_EQ(width, 1230);
    EXPECT_EQ(height, 862);
    EXPECT_EQ(window.view->GetSheetRect(2, 1).left, 625);
    window.preview->GoToPage(2);
    int32_t h = 0, v = 0;
    window.view->GetScrollPositionLong(h, v);
    EXPECT_EQ(h, 615);
    EXPECT_EQ(window.preview->GetCurrentPage(), 2);
}

TEST_F(PrintPreviewTest, PagesBeyondSixteenBitsShowTheirOwnDrawing)
{
    GridPrintable printable(1, 470, false); // shown 22 x 22, 37,928 pixels high at 200 %
    PreviewWindow window(printable, mFormat);
    window.preview->RecordPages();
    window.preview->ObeyCommand(kCmdPreviewZoom200);
    int32_t width = 0, height = 0;
    window.view->GetImageSizeLong(width, height);
    ASSERT_GT(height, 32767);
    for (const int page : {21, 460, 462}) {
        window.preview->GoToPage(page);
        EXPECT_EQ(window.preview->GetCurrentPage(), page);
        port::gui::RecordingContext device;
        window.view->Paint(device);
        const auto texts = device.CallsNamed("DrawText");
        // The page's own drawing, then its name under its sheet.
        ASSERT_EQ(texts.size(), 2u) << page;
        EXPECT_EQ(texts[0].text, "Page " + std::to_string(page));
        EXPECT_EQ(texts[1].text, "Page " + std::to_string(page));
        EXPECT_GT(texts[1].args[1], texts[0].args[1]);
        // Drawn inside the visible area, in its sheet's printable area.
        const int32_t x = texts[0].args[0] + texts[0].originX;
        const int32_t y = texts[0].args[1] + texts[0].originY;
        EXPECT_GT(x, 10);
        EXPECT_LT(x, 800);
        EXPECT_GT(y, 10);
        EXPECT_LT(y, 600);
    }
}

TEST_F(PrintPreviewTest, PageKeysMoveWithinThePages)
{
    GridPrintable printable(1, 3);
    PreviewWindow window(printable, mFormat, 300, 300);
    window.preview->RecordPages();
    EXPECT_TRUE(window.preview->HandleKeyPress(35, 0)); // End
    EXPECT_EQ(window.preview->GetCurrentPage(), 3);
    EXPECT_FALSE(window.Enabled(kCmdPreviewNextPage));
    window.preview->HandleKeyPress(34, 0); // Page Down at the end does nothing
    EXPECT_EQ(window.preview->GetCurrentPage(), 3);
    window.preview->HandleKeyPress(38, 8); // Up, whatever the modifiers
    EXPECT_EQ(window.preview->GetCurrentPage(), 2);
    window.preview->HandleKeyPress(36, 0); // Home
    EXPECT_EQ(window.preview->GetCurrentPage(), 1);
    EXPECT_FALSE(window.preview->HandleKeyPress(65, 0));
}

TEST_F(PrintPreviewTest, SheetsAreWhitePaperOnTheShadowColour)
{
    GridPrintable printable;
    PreviewWindow window(printable, mFormat);
    window.preview->RecordPages();
    ImageEnv drawn(800, 600);
    Rect frame{0, 0, 600, 800};
    window.view->Draw(drawn.env, frame, frame);
    EXPECT_EQ(drawn.At(5, 5), port::gui::GetSystemColor(16));
    EXPECT_EQ(drawn.At(10, 10), 0x000000u); // the sheet's frame
    EXPECT_EQ(drawn.At(40, 40), 0xFFFFFFu);
    // "Page 1" written at (72, 72) of the page lands inside the sheet, darker than the paper.
    bool inked = false;
    for (int32_t y = 80; y < 100 && !inked; ++y)
        for (int32_t x = 80; x < 130 && !inked; ++x)
            inked = drawn.At(x, y) != 0xFFFFFFu;
    EXPECT_TRUE(inked);
}

// The preview's print is the printable's own print: whatever the zoom shown, the same pages,
// each drawn by the printable for the job on the printer's page (never the pictures played), and
// the preview counted again on its own page afterwards.
TEST_F(PrintPreviewTest, PrintingFromThePreviewPrintsThePrintablesPagesForTheJob)
{
    GridPrintable printable(1, 3);
    PreviewWindow window(printable, mFormat);
    window.preview->RecordPages();
    const Rect previewed = printable.mCountedOn;
    std::vector<port::gui::DrawCall> first;
    for (const int32_t zoom : {kCmdPreviewZoom100, kCmdPreviewZoom25, kCmdPreviewZoom200}) {
        SCOPED_TRACE(zoom);
        window.preview->ObeyCommand(zoom);
        ScriptedPrinters recorder({"Enregistreur", "Bordure"});
        recorder.SetBorder("Bordure", {12, 12, 12, 12});
        port::gui::ScriptedPrintDialog dialog;
        port::gui::PrintDialogAnswer answer;
        answer.printer = "Bordure";
        dialog.Answer(answer);
        port::gui::ScriptedUser user;
        for (int n = 0; n < 3; ++n)
            user.In(kPrintWindow).Check([] {});
        printable.mPrinted.clear();
        window.preview->ObeyCommand(kCmdPrint);
        ASSERT_EQ(dialog.Requests().size(), 1u);
        EXPECT_EQ(dialog.Requests()[0].maxPage, 3);
        ASSERT_EQ(recorder.Targets().size(), 1u);
        const auto& pages = recorder.Targets()[0]->Pages();
        ASSERT_EQ(pages.size(), 3u);
        for (size_t page = 0; page < pages.size(); ++page) {
            const auto texts = pages[page].CallsNamed("DrawText");
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].text, "Page " + std::to_string(page + 1));
            if (first.size() <= page)
                first.push_back(texts[0]);
            EXPECT_EQ(texts[0].args, first[page].args);
            EXPECT_EQ(texts[0].font.pixelHeight, first[page].font.pixelHeight);
        }
        // The three pages drawn for the job, then the page shown recorded again for the preview.
        ASSERT_GE(printable.mPrinted.size(), 3u);
        for (int16_t page = 1; page <= 3; ++page)
            EXPECT_EQ(printable.mPrinted[size_t(page - 1)].number, page);
        EXPECT_EQ(printable.mCountedOn, previewed);
        EXPECT_EQ(window.preview->GetPageCount(), 3);
    }
}

TEST_F(PrintPreviewTest, AFailingPrintableIsShownAndKeepsThePagesBefore)
{
    DialogServicesScope services;
    port::gui::ScriptedUser user;
    GridPrintable printable(1, 4);
    printable.FailOn(3, 5);
    PreviewWindow window(printable, mFormat);
    window.preview->RecordPages();
    // Pages are recorded as they are reached: the failure shows at page 3.
    EXPECT_EQ(window.preview->GetPageCount(), 4);
    EXPECT_TRUE(window.preview->HandleKeyPress(34, 0)); // Page Down
    user.In(kErrorTemplate).Click(1);
    EXPECT_TRUE(window.preview->HandleKeyPress(34, 0));
    EXPECT_EQ(window.preview->GetPageCount(), 2);
    EXPECT_EQ(window.preview->GetCurrentPage(), 2);
    EXPECT_NE(window.preview->GetPicture(2), nullptr);

    GridPrintable quiet(1, 4);
    quiet.FailOn(2, -2);
    PreviewWindow quietWindow(quiet, mFormat);
    quietWindow.preview->RecordPages();
    quietWindow.preview->GoToPage(2);
    EXPECT_EQ(quietWindow.preview->GetPageCount(), 1);
    EXPECT_EQ(quietWindow.preview->GetCurrentPage(), 1);
}

TEST_F(PrintPreviewTest, NoPrinterLeavesAnEmptyPreview)
{
    ScriptedPrinters none({});
    GridPrintable printable(1, 3);
    PreviewWindow window(printable, mFormat);
    window.preview->RecordPages();
    EXPECT_EQ(window.preview->GetPageCount(), 0);
    EXPECT_TRUE(printable.mPrinted.empty());
    EXPECT_FALSE(window.Enabled(kCmdPrint));
}

TEST_F(PrintPreviewTest, PagesAreSavedAsNumberedBitmapsInAFolderOfTheChosenName)
{
    DialogServicesScope services;
    port::gui::ScriptedUser user;
    GridPrintable printable(1, 3);
    PreviewWindow window(printable, mFormat);
    window.preview->RecordPages();
    Make("Essai.BMP", "garde");

    user.ChooseFile(Disk("Essai.BMP").string());
    window.preview->ObeyCommand(kCmdSaveAs);
    for (const char* name : {"1.BMP", "2.BMP", "3.BMP"}) {
        const auto path = Disk(std::string("Essai/") + name);
        ASSERT_TRUE(std::filesystem::exists(path)) << name;
        EXPECT_EQ(std::filesystem::file_size(path), 1998270u) << name;
    }
    std::ifstream first(Disk("Essai/1.BMP"), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>()};
    // The bottom row's first pixel: blue, green, red, unused; white where nothing is drawn.
    EXPECT_EQ(uint8_t(bytes[54]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[55]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[56]), 0xFF);
    std::ifstream kept(Disk("Essai.BMP"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "garde");

    const auto written = std::filesystem::last_write_time(Disk("Essai/1.BMP"));
    user.ChooseFile(Disk("Essai.BMP").string()).In(kAlertTemplate).Click(1);
    window.preview->ObeyCommand(kCmdSaveAs);
    EXPECT_EQ(std::filesystem::last_write_time(Disk("Essai/1.BMP")), written);
    EXPECT_FALSE(std::filesystem::exists(Disk("Essai/4.BMP")));
}

TEST_F(PrintPreviewTest, TheWheelScrollsTenTimesFurther)
{
    GridPrintable printable(1, 3);
    PreviewWindow window(printable, mFormat, 300, 300);
    window.preview->RecordPages();
    window.scroller->WheelScroll(0, 0, true, -3, 0);
    int32_t h = 0, v = 0;
    window.scroller->GetScrollPositionLong(h, v);
    EXPECT_EQ(v, 30);
}

TEST_F(PrintPreviewTest, DraggingMovesThePagesButNotPastTheOrigin)
{
    GridPrintable printable(1, 3);
    PreviewWindow window(printable, mFormat, 300, 300);
    window.preview->RecordPages();
    window.view->ScrollTo(0, 100, false);
    port::gui::ViewWindow& client = window.view->GetViewWindow();
    auto screen = [&client](int32_t x, int32_t y) {
        client.ClientToScreen(x, y);
        return std::pair{x, y};
    };
    const auto [startX, startY] = screen(100, 100);
    port::gui::ScriptedMouse mouse(startX, startY);
    const auto [downX, downY] = screen(100, 130);
    mouse.MoveTo(downX, downY);
    const auto [farX, farY] = screen(100, 400);
    mouse.MoveTo(farX, farY);
    mouse.Release();
    RecordedEnv recorded;
    // Points are relative to the visible area: the press at (100, 100) is image point (100, 200).
    EXPECT_FALSE(window.view->Click(recorded.env, Point{100, 100}, 1, 1, 0));
    int32_t h = -1, v = -1;
    window.view->GetScrollPositionLong(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
}

} // namespace

namespace {

// Logs what a picture plays onto it, measuring its texts as `measure` does (a screen, a page).
class MeasuringTarget : public port::gui::RecordingContext {
public:
    explicit MeasuringTarget(port::gui::DrawContext& measure) : mMeasure(measure) {}
    int32_t TextWidth(std::string_view text) override
    {
        mMeasure.SelectFont(GetFont());
        return mMeasure.TextWidth(text);
    }

private:
    port::gui::DrawContext& mMeasure;
};

} // namespace

// A page's texts are measured once, as a printed page measures them, and played at every zoom: a
// text placed by its right end at the page's right edge (the ledger's date in its page header)
// stays on the page at any scale, as it does on paper.
TEST(PrintPreviewPictures, ATextPlacedAtThePagesRightEdgeStaysOnThePageAtEveryZoom)
{
    port::gui::PagePainterContext measure;
    port::gui::FontSpec font;
    font.face = "Arial";
    // Right edges of every parity and the dates of a month, so that no rounding of the text's
    // place or of its width at a scale lets it pass the edge.
    for (int32_t right = 291; right <= 309; ++right) {
        SCOPED_TRACE(right);
        port::gui::PictureRecorder recorder(&measure);
        int32_t line = 0;
        for (const int32_t height : {9, 11, 12, 14})
            for (const std::string date : {"15/12/26", "16/12/26", "31/12/26", "08/08/26"}) {
                font.pixelHeight = height;
                recorder.SelectFont(font);
                recorder.DrawText(right - recorder.TextWidth(date), line * 16, date, 0);
                ++line;
            }
        const std::unique_ptr<port::gui::Picture> picture = recorder.Finish();
        for (int step = 0; step <= 40; ++step) {
            const double scale = 0.5 + step * 0.05;
            SCOPED_TRACE(scale);
            port::gui::OffscreenImage image(int32_t(right * scale) + 40, int32_t(line * 16 * scale) + 40);
            port::gui::PainterContext device(image);
            picture->PlayScaled(device, scale, 0, 0);
            const auto edge = int32_t(std::lround(right * scale));
            int32_t rightmost = -1;
            for (int32_t y = 0; y < image.Height(); ++y)
                for (int32_t x = 0; x < image.Width(); ++x)
                    if ((image.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                        rightmost = std::max(rightmost, x);
            ASSERT_GE(rightmost, 0);
            ASSERT_LT(rightmost, edge);
        }
    }
}

// A page recorded as a printed page measures it, then played unscaled: on paper every text is
// drawn where and at the size it was laid out (a print straight from its printable gives the same
// page), a run after a text stands against it; on a screen, whose letters round to whole pixels,
// every text keeps its size and ends within the room it was measured in.
TEST(PrintPreviewPictures, ATextPlayedUnscaledKeepsItsSizeOnPaperAndOnTheScreen)
{
    port::gui::PagePainterContext page;
    port::gui::OffscreenImage screenImage(1, 1);
    port::gui::PainterContext screen(screenImage);
    port::gui::PictureRecorder recorder(&page);
    port::gui::FontSpec font;
    font.face = "Arial";
    struct Drawn {
        int32_t x, top, width, height;
    };
    std::vector<Drawn> drawn;
    for (const int32_t height : {9, 10, 11, 12, 14, 16}) {
        font.pixelHeight = height;
        recorder.SelectFont(font);
        for (const std::string text : {"Alimentation", "Logement", "Santé", "Transport", "Frais bancaires",
                                       "Compte chèque Monsieur", "29/12/26", ", Solde en banque"}) {
            const Drawn at{6, int32_t(drawn.size()) * 20, recorder.TextWidth(text), height};
            recorder.DrawText(at.x, at.top, text, 0);
            drawn.push_back(at);
        }
    }
    const std::unique_ptr<port::gui::Picture> picture = recorder.Finish();
    for (port::gui::DrawContext* measure :
         {static_cast<port::gui::DrawContext*>(&page), static_cast<port::gui::DrawContext*>(&screen)}) {
        const bool onPaper = measure == &page;
        SCOPED_TRACE(onPaper ? "on paper" : "on a screen");
        MeasuringTarget target(*measure);
        picture->Play(target, 0, 0);
        std::vector<port::gui::DrawCall> texts;
        std::copy_if(target.Calls().begin(), target.Calls().end(), std::back_inserter(texts),
                     [](const port::gui::DrawCall& call) { return call.op == "DrawText"; });
        ASSERT_EQ(texts.size(), drawn.size());
        for (size_t n = 0; n < texts.size(); ++n) {
            SCOPED_TRACE(texts[n].text + " at " + std::to_string(drawn[n].height));
            EXPECT_EQ(texts[n].font.pixelHeight, drawn[n].height);
            EXPECT_EQ(texts[n].args[1], drawn[n].top);
            measure->SelectFont(texts[n].font);
            if (onPaper)
                EXPECT_EQ(texts[n].args[0], drawn[n].x);
            else
                EXPECT_LE(texts[n].args[0] + measure->TextWidth(texts[n].text), drawn[n].x + drawn[n].width);
        }
    }
}

// What a page draws at its very edge (the ledger's date, right-aligned at the page's right)
// shows inside the sheet's outline at every zoom: the sheet is the page's size at that zoom.
TEST_F(PrintPreviewTest, APagesEdgesShowInsideItsSheet)
{
    GridPrintable printable;
    PreviewWindow window(printable, mFormat);
    printable.mOnDraw = [&window](CPPrintDoc*, CPPrintPage*, CPGraphicEnv& env) {
        // The page's last unit on the right and at the bottom, in black.
        const Rect page = window.preview->GetPageRect();
        SetForeColor(env, 0, 0, 0);
        PaintRect(env, {page.top, int16_t(page.right - 1), page.bottom, page.right});
        PaintRect(env, {int16_t(page.bottom - 1), page.left, page.bottom, page.right});
    };
    window.preview->RecordPages();
    const Rect page = window.preview->GetPageRect();
    ASSERT_GT(page.right, 0);
    for (const int16_t zoom : {-1, 0, 1, 2}) {
        window.preview->SetZoom(zoom);
        const double scale = window.preview->GetScale();
        SCOPED_TRACE(scale);
        const auto width = int16_t((page.right - page.left) * scale);
        const auto height = int16_t((page.bottom - page.top) * scale);
        ImageEnv drawn(width, height);
        const Rect area{0, 0, height, width};
        ClipToRect(drawn.env, area);
        window.preview->DrawPage(drawn.env, 1, 0, 0, width, height);
        // The page's last units, a pixel or two wide at the most, in the sheet's last pixels.
        bool right = false, bottom = false;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = width - 4; x < width; ++x)
                right = right || (drawn.At(x, y) & 0xFFFFFF) == 0;
        for (int32_t x = 0; x < width; ++x)
            for (int32_t y = height - 4; y < height; ++y)
                bottom = bottom || (drawn.At(x, y) & 0xFFFFFF) == 0;
        EXPECT_TRUE(right);
        EXPECT_TRUE(bottom);
    }
}
