// The panes of an account's cash-flow window, offscreen: the chart's curves and grid on a
// recording context, the cursor dragged with the mouse, the printed pages, the header's line and
// the ruler's labels, and the simulation list's columns.

#include "modules/common/tests/AccountModuleFixture.h"

#include "foundation/DateFunctions.h"
#include "foundation/tests/WindowDays.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompteTotaux.h"
#include "modules/common/tests/CategorieDialogScript.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "modules/treasury/VRLCompteTresorView.h"
#include "modules/treasury/VRLTresorSimuViews.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/OwnerDrawnList.h"
#include "port/gui/PainterContext.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/TimerSource.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/SystemQueries.h"
#include "port/sys/TextEncoding.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace {

struct TresorPanesTest : AccountModuleTest {
    TresorPanesTest()
    {
        const port::gui::DeviceRect all{0, 0, 760, 420};
        top = std::make_unique<port::gui::ViewWindow>(nullptr, all, nullptr);
        module = std::make_unique<VRLCompteTresor>(&compte, true);
        module->AttachToCompte();
        header = std::make_unique<VRLCompteTresorHeaderView>(compte, *module, top.get(),
                                                             port::gui::DeviceRect{0, 0, 760, 37}, 1);
        scroller = std::make_unique<VRLCompteTresorScrollView>(compte, *module, top.get(),
                                                               port::gui::DeviceRect{0, 37, 760, 420}, 2);
        chart = std::make_unique<VRLCompteTresorView>(compte, *module, &scroller->GetViewWindow(),
                                                      port::gui::DeviceRect{66, 0, 760, 383}, 3);
        rule = std::make_unique<VRLCompteTresorRuleView>(compte, *module, &scroller->GetViewWindow(),
                                                         port::gui::DeviceRect{0, 0, 66, 383}, 4);
        simuHeader = std::make_unique<VRLTresorSimuHeaderView>(compte, *module, top.get(),
                                                               port::gui::DeviceRect{0, 300, 743, 317}, 7);
        module->SetPeriodStart(MakeDate(1, 1, 2026));
    }
    ~TresorPanesTest() override
    {
        simuHeader.reset();
        rule.reset();
        chart.reset();
        scroller.reset();
        header.reset();
        module.reset();
    }
    void SetSoldes(double prevu, double engage, double pointe)
    {
        MontantSet soldes;
        soldes.prevu = prevu;
        soldes.engage = engage;
        soldes.pointe = pointe;
        compte.GetTotaux()->SetSoldes(soldes);
        module->RecomputeCurve();
    }
    // A simulation of 800 a month out, from 12 April 2026, three times.
    void AddPrime()
    {
        Simulation record;
        SetPString(record.amountFormula, "800");
        record.next = StoredDate(MakeDate(12, 4, 2026));
        record.periodUnit = kUnitMonths;
        record.hasCountLimit = 1;
        record.limitCount = 3;
        Str255 name = Str255::FromUtf8("Prime");
        compte.GetSimulationsSet().AddRecord(compte.GetSimulationsSet().NewUniqueId(), name, record, nullptr);
    }
    // The change of an operation to another amount, value date and state, to make later.
    std::function<void()> Modify(int32_t position, double amount, int32_t pointed, uint8_t state = 2)
    {
        return [=, this] {
            OperationRecord record = Read(position);
            record.amount = amount;
            record.pointedDate = StoredDate(pointed);
            record.state = state;
            compte.ModifyOperation(position, record);
        };
    }
    // The chart drawn whole, as on paper.
    void DrawChart(port::gui::RecordingContext& device)
    {
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        const TresorScale& scale = module->GetScale();
        const Rect all{0, 0, int16_t(scale.height), int16_t(scale.width)};
        chart->DrawChart(env, 0, 0, scale.width, scale.height, all, true);
    }
    // The chart painted (cursor hidden) from its retained image, whole or only where the window
    // was invalidated, against the chart drawn straight onto a blank image of the same size:
    // the pixels that differ.
    int32_t PixelsUnlikeDirectDrawing(bool invalidOnly = false)
    {
        chart->ShowCursor(false);
        if (invalidOnly)
            chart->GetViewWindow().PaintNow();
        else
            chart->PaintNow();
        const port::gui::OffscreenImage& shown = chart->GetViewWindow().RetainedImage();
        port::gui::OffscreenImage direct;
        if (!direct.Create(shown.Width(), shown.Height()))
            return -1;
        port::gui::PainterContext device(direct);
        int32_t h = 0, v = 0;
        chart->GetDrawingOrigin(h, v);
        device.SetOrigin(-h, -v);
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        Rect frame;
        chart->GetFrame(frame);
        const Rect visible{int16_t(frame.top + v), int16_t(frame.left + h), int16_t(frame.bottom + v),
                           int16_t(frame.right + h)};
        chart->Draw(env, visible, visible);
        int32_t differing = 0;
        for (int32_t y = 0; y < shown.Height(); ++y)
            for (int32_t x = 0; x < shown.Width(); ++x)
                differing += shown.Pixel(x, y) != direct.Pixel(x, y) ? 1 : 0;
        return differing;
    }
    // Presses in the chart at `x` (its client coordinates) and drags through `moves`.
    void Drag(int32_t x, std::vector<int32_t> moves, bool shift)
    {
        port::SetModifierKeyQuery([shift] {
            port::ModifierKeyState state;
            state.shift = shift;
            return state;
        });
        port::gui::ViewWindow& window = chart->GetViewWindow();
        int32_t sx = x, sy = 10;
        window.ClientToScreen(sx, sy);
        port::gui::ScriptedMouse mouse(sx, sy);
        for (int32_t mx : moves) {
            int32_t px = mx, py = 10;
            window.ClientToScreen(px, py);
            mouse.MoveTo(px, py);
        }
        mouse.Release();
        window.SendMouseDown(port::gui::kMouseLeft, false, x, 10, shift ? 4 : 0);
        port::SetModifierKeyQuery({});
    }

    // A day of January 2026 under the cursor, or (below 0) a period from the first day dragged to
    // that column.
    void SelectDay(int day)
    {
        if (day > 0) {
            module->SetCursorDate(MakeDate(day, 1, 2026));
            return;
        }
        chart->SetCursorX(0);
        module->SetCursorDate(MakeDate(1, 1, 2026));
        Drag(chart->GetCursorX(), {-day}, true);
    }

    // The header's values taken again and painted where they changed, against a new header that
    // writes every figure and date anew: whether the pixels are the same.
    bool HeaderMatchesANewOne()
    {
        header->UpdateValues();
        header->GetViewWindow().PaintNow();
        VRLCompteTresorHeaderView fresh(compte, *module, top.get(), port::gui::DeviceRect{0, 40, 760, 77}, 9);
        fresh.UpdateValues();
        fresh.GetViewWindow().PaintNow(true);
        return header->GetViewWindow().RetainedImage().SameAs(fresh.GetViewWindow().RetainedImage());
    }

    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<VRLCompteTresor> module;
    std::unique_ptr<VRLCompteTresorHeaderView> header;
    std::unique_ptr<VRLCompteTresorScrollView> scroller;
    std::unique_ptr<VRLCompteTresorView> chart;
    std::unique_ptr<VRLCompteTresorRuleView> rule;
    std::unique_ptr<VRLTresorSimuHeaderView> simuHeader;
};

TEST_F(TresorPanesTest, WithoutOperationsEachCurveIsFlatAtItsOpening)
{
    module->SetZoom(1000); // half a pixel a unit
    SetSoldes(10.0, 20.0, 30.0);
    port::gui::RecordingContext device;
    DrawChart(device);
    const TresorScale& scale = module->GetScale();
    std::set<int32_t> flat;
    for (const auto& call : device.CallsNamed("LineTo"))
        if (call.args[1] == call.args[3] && call.args[0] == 0 && call.args[2] == scale.width)
            flat.insert(call.args[1]);
    // Final 60, real 50, bank 30 at the scale's pixels a unit.
    for (const double balance : {60.0, 50.0, 30.0})
        EXPECT_EQ(flat.count(int32_t(double(scale.zeroOffset) - balance * scale.pixelsPerUnit)), 1u)
            << balance;
}

// The chart shown on screen comes from an image kept of its visible area (the cursor left
// out); it holds what the chart draws straight onto the window, wherever the chart stands.
TEST_F(TresorPanesTest, TheRetainedImageHoldsWhatTheChartDrawsDirectly)
{
    AddPointe(-1500.0, MakeDate(10, 3, 2026), "1");
    AddPointe(2500.0, MakeDate(20, 6, 2026), "2");
    AddPointe(-4000.0, MakeDate(5, 11, 2026), "3");
    struct Case {
        int16_t pixelsPerDay, zoom;
        int32_t h, v; // scroll position in units
        bool grid;
    };
    const Case cases[] = {
        {1, 40, 0, 0, false},    // narrower than the pane: shadow on the right
        {3, 40, 150, 0, true},   // wider, scrolled across
        {1, 1, 0, 0, true},      // shorter: shadow below
        {2, 400, 40, 30, false}, // taller, scrolled down and across
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerDay * 1000 + c.zoom);
        module->SetPixelsPerDay(c.pixelsPerDay);
        module->SetZoom(c.zoom);
        module->SetGridShown(c.grid);
        chart->ScrollTo(c.h, c.v, false);
        EXPECT_EQ(PixelsUnlikeDirectDrawing(), 0);
    }
}

// The cursor is the selection line (highlight over the screen's inverse) down the chart's
// visible rows, drawn over the retained image: shown or hidden by its columns alone (a blink),
// the window holds what a whole paint gives.
TEST_F(TresorPanesTest, TheCursorIsTheSelectionLineOverTheChart)
{
    AddPointe(-1500.0, MakeDate(10, 3, 2026), "1");
    port::gui::ViewWindow& window = chart->GetViewWindow();
    const auto copy = [&window](port::gui::OffscreenImage& image) {
        ASSERT_TRUE(image.Create(window.ClientWidth(), window.ClientHeight()));
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.Width(); ++x)
                image.SetPixel(x, y, window.RetainedImage().Pixel(x, y));
    };
    for (const int16_t zoom : {1, 400}) {
        SCOPED_TRACE(zoom);
        module->SetZoom(zoom);
        chart->ScrollTo(0, zoom == 1 ? 0 : 20, false);
        chart->SetCursorDate(MakeDate(14, 5, 2026));
        chart->ShowCursor(false);
        chart->PaintNow();
        port::gui::OffscreenImage hidden, expected;
        copy(hidden);
        copy(expected);
        int32_t h = 0, v = 0;
        chart->GetScrollOriginLong(h, v);
        const int32_t top = std::max(-v, 0);
        const int32_t bottom = std::min(module->GetScale().height - 1 - v, expected.Height());
        port::gui::PainterContext device(expected);
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        DrawSelectionLine(env, int16_t(chart->GetCursorX() - h), int16_t(top), int16_t(bottom - top));
        chart->ShowCursor(true);
        EXPECT_TRUE(window.RetainedImage().SameAs(expected));
        chart->ShowCursor(false);
        EXPECT_TRUE(window.RetainedImage().SameAs(hidden));
        chart->ShowCursor(true);
        chart->PaintNow();
        EXPECT_TRUE(window.RetainedImage().SameAs(expected));
    }
}

// The chart's window image is made without white: a paint writes every pixel (the retained
// image copied over the window, the shadow beside a short chart), so whatever the image held
// before, a cursor placed before the first paint included, the window shows what a paint over
// white shows.
TEST_F(TresorPanesTest, TheChartWindowPaintsEveryPixelOverAnyFormerImage)
{
    AddPointe(-1500.0, MakeDate(10, 3, 2026), "1");
    port::gui::ViewWindow& window = chart->GetViewWindow();
    const auto paintOver = [&](uint32_t former, port::gui::OffscreenImage& shown) {
        window.PaintNow();
        window.RetainedImage().Fill(former);
        window.Invalidate();
        chart->SetCursorX(40);
        window.PaintNow();
        ASSERT_TRUE(shown.Create(window.ClientWidth(), window.ClientHeight()));
        port::gui::PainterContext(shown).CopyImage(window.RetainedImage(), 0, 0, shown.Width(),
                                                   shown.Height(), 0, 0);
    };
    for (const int16_t zoom : {1, 400}) {
        SCOPED_TRACE(zoom);
        module->SetZoom(zoom);
        chart->ScrollTo(0, zoom == 1 ? 0 : 20, false);
        for (const bool retained : {true, false}) {
            SCOPED_TRACE(retained);
            if (!retained)
                chart->Refresh(nullptr);
            port::gui::OffscreenImage overWhite, overColour, overBlack;
            paintOver(0xFFFFFFu, overWhite);
            paintOver(0x123456u, overColour);
            paintOver(0x000000u, overBlack);
            EXPECT_TRUE(overColour.SameAs(overWhite));
            EXPECT_TRUE(overBlack.SameAs(overWhite));
        }
    }
    // A new size: the new image, unset, is painted whole before it is read.
    window.SetGeometry(66, 0, 600, 300);
    chart->SetCursorX(45);
    port::gui::OffscreenImage fresh;
    ASSERT_TRUE(fresh.Create(window.ClientWidth(), window.ClientHeight()));
    port::gui::PainterContext(fresh).CopyImage(window.RetainedImage(), 0, 0, fresh.Width(), fresh.Height(), 0,
                                               0);
    window.RetainedImage().Fill(0xFFFFFFu);
    window.Invalidate();
    window.PaintNow();
    EXPECT_TRUE(window.RetainedImage().SameAs(fresh));
}

// The cursor moved by a column, far ahead or back, or out of a dragged period: the window shows
// the chart with the new line only, the old line or outline gone.
TEST_F(TresorPanesTest, AMovedCursorLeavesOnlyItsNewLine)
{
    AddPointe(-1500.0, MakeDate(10, 3, 2026), "1");
    port::gui::ViewWindow& window = chart->GetViewWindow();
    chart->ShowCursor(false);
    chart->PaintNow();
    port::gui::OffscreenImage hidden;
    ASSERT_TRUE(hidden.Create(window.ClientWidth(), window.ClientHeight()));
    port::gui::PainterContext(hidden).CopyImage(window.RetainedImage(), 0, 0, hidden.Width(), hidden.Height(),
                                                0, 0);
    const auto expectLineAt = [&](int32_t x) {
        port::gui::OffscreenImage expected;
        ASSERT_TRUE(expected.Create(hidden.Width(), hidden.Height()));
        port::gui::PainterContext device(expected);
        device.CopyImage(hidden, 0, 0, hidden.Width(), hidden.Height(), 0, 0);
        int32_t h = 0, v = 0;
        chart->GetScrollOriginLong(h, v);
        const int32_t top = std::max(-v, 0);
        const int32_t bottom = std::min(module->GetScale().height - 1 - v, expected.Height());
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        DrawSelectionLine(env, int16_t(x - h), int16_t(top), int16_t(bottom - top));
        EXPECT_TRUE(window.RetainedImage().SameAs(expected)) << x;
    };
    for (const int32_t x : {40, 41, 200, 12, 11, 300}) {
        chart->SetCursorX(x);
        expectLineAt(x);
    }
    Drag(chart->GetCursorX(), {330}, true);
    ASSERT_NE(chart->GetPeriodEndX(), 0);
    chart->SetCursorX(60);
    expectLineAt(60);
}

// An operation added, changed or deleted draws the retained image again over the columns
// whose curves moved only (or whole when the scale moved): the chart shows what it would draw
// from scratch.
TEST_F(TresorPanesTest, ChangedOperationsRedrawTheChartAsDrawnFromScratch)
{
    SetSoldes(5000.0, 5000.0, 5000.0);
    const int32_t march = AddPointe(-1500.0, MakeDate(10, 3, 2026), "1");
    AddPointe(2500.0, MakeDate(20, 6, 2026), "2");
    const int32_t november = AddPointe(-4000.0, MakeDate(5, 11, 2026), "3");
    module->ShowSimulations(true);
    module->SetZoom(20); // the whole chart in sight
    ASSERT_LE(module->GetScale().height, 383);
    ASSERT_EQ(PixelsUnlikeDirectDrawing(), 0);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"an amount in the middle", Modify(march, -1700.0, MakeDate(10, 3, 2026))},
        {"a date moved later", Modify(march, -1700.0, MakeDate(15, 8, 2026))},
        {"the last one", Modify(november, -3500.0, MakeDate(5, 11, 2026))},
        {"one added", [this] { AddPointe(-300.0, MakeDate(2, 2, 2026), "4"); }},
        {"one before the period", [this] { AddPointe(-200.0, MakeDate(2, 2, 2025), "5"); }},
        {"one that moves the scale", [this] { AddPointe(90000.0, MakeDate(1, 9, 2026), "6"); }},
        {"one deleted", [this, november] { compte.DeleteOperation(november); }},
        {"a simulation added", [this] { AddPrime(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(PixelsUnlikeDirectDrawing(true), 0) << "where the window was invalidated";
        EXPECT_EQ(PixelsUnlikeDirectDrawing(), 0);
    }
}

TEST_F(TresorPanesTest, GridStepsOfTwoLinesOrLessHaveNoIntermediateLines)
{
    // A chart pane lower than the image: the zoom alone decides the steps' height.
    chart->SetFrame(Rect{0, 66, 60, 760}, false);
    module->SetGridShown(true);
    // The rows of the long horizontal lines, as distances from the zero line in steps (x 4).
    const auto quarterRows = [&] {
        module->RecomputeCurve();
        port::gui::RecordingContext device;
        DrawChart(device);
        const TresorScale& scale = module->GetScale();
        const double stepPixels = std::trunc(scale.step * scale.pixelsPerUnit);
        std::set<int32_t> rows;
        for (const auto& call : device.CallsNamed("LineTo"))
            if (call.args[1] == call.args[3] && call.args[2] - call.args[0] > 100)
                rows.insert(int32_t(std::lround(4.0 * (call.args[1] - scale.zeroOffset) / stepPixels)));
        return rows;
    };
    for (int32_t row : quarterRows())
        EXPECT_EQ(row % 4, 0) << "40 of zoom: a step of 20 pixels has whole steps only";
    module->SetZoom(1000);
    const std::set<int32_t> fine = quarterRows();
    EXPECT_TRUE(fine.count(-1) && fine.count(-2) && fine.count(-3)) << "500 pixels a step: quarters";
}

TEST_F(TresorPanesTest, TheCursorStaysInsideTheImageWhileDragged)
{
    module->RecomputeCurve();
    const int32_t width = module->GetScale().width;
    chart->ScrollTo(0, 0, false);
    Drag(10, {-50, 5000}, false);
    EXPECT_EQ(chart->GetPeriodEndX(), 0);
    EXPECT_LE(chart->GetCursorX(), width - 2);
    EXPECT_GE(chart->GetCursorX(), 0);

    chart->SetCursorX(20);
    Drag(20, {60}, true);
    EXPECT_EQ(chart->GetPeriodEndX(), 60) << "Shift drags a period from the cursor";
    int32_t start = 0, end = 0;
    EXPECT_TRUE(module->GetSelectedDates(start, end));
    EXPECT_LT(start, end);
}

TEST(TresorPages, AnImageCutIntoPagesOfThePageSize)
{
    int16_t across = 0, down = 0;
    CountTresorPageGrid(1000, 300, 400, 250, across, down);
    EXPECT_EQ(across, 3);
    EXPECT_EQ(down, 2);
    CountTresorPageGrid(800, 250, 400, 250, across, down);
    EXPECT_EQ(across, 2);
    EXPECT_EQ(down, 1);
}

// A recording device that measures a bounded number of texts: a drawing that never ends fails
// the test at the bound instead of running on.
class BoundedRecordingContext : public port::gui::RecordingContext {
public:
    int32_t TextWidth(std::string_view text) override
    {
        if (++mMeasured > kMeasureBound)
            throw std::runtime_error("the chart measures texts without end");
        return port::gui::RecordingContext::TextWidth(text);
    }

private:
    static constexpr int64_t kMeasureBound = 200000;
    int64_t mMeasured = 0;
};

// Periods over the whole window, across 1970 and 2038 and up to its last day: the drawing ends,
// the years stand under their Januaries left to right, the operations' days lie in the calendar's
// order across the chart and the cursor keeps the day it is put on.
TEST_F(TresorPanesTest, EveryPeriodOfTheWindowIsDrawnInTheCalendarsOrder)
{
    const std::vector<int32_t> days = windowdays::WindowDates();
    for (const int32_t day : days)
        AddPointe(-10.0, day, "1");
    struct Row {
        uint16_t month;
        uint16_t year;
        int32_t months;
    };
    const Row rows[] = {{1, 1950, 24}, {11, 1969, 4}, {1, 2037, 60}, {6, 2037, 24}, {1, 2038, 12},
                        {2, 2038, 12}, {12, 2039, 6}, {6, 2049, 12}, {3, 2084, 24}};
    for (const Row& row : rows) {
        const std::string name = std::to_string(row.month) + "/" + std::to_string(row.year);
        module->SetMonthCount(row.months);
        module->SetPeriodStart(MakeDate(1, row.month, row.year));
        const TresorScale& scale = module->GetScale();
        BoundedRecordingContext device;
        ASSERT_NO_THROW(DrawChart(device)) << name;
        std::vector<int> years;
        std::vector<int32_t> yearsX;
        for (const auto& call : device.CallsNamed("DrawText")) {
            if (call.text.size() == 4 && std::all_of(call.text.begin(), call.text.end(), ::isdigit)) {
                years.push_back(std::stoi(call.text));
                yearsX.push_back(call.args[0]);
            }
        }
        const int firstYear = row.month == 1 ? row.year : row.year + 1;
        const int periodYears = (int(row.month) - 1 + row.months - 1) / 12 + (row.month == 1 ? 1 : 0);
        ASSERT_GE(int(years.size()), periodYears) << name;
        for (size_t i = 0; i < years.size(); ++i) {
            EXPECT_EQ(years[i], firstYear + int(i)) << name;
            if (i > 0) {
                EXPECT_GT(yearsX[i], yearsX[i - 1]) << name;
            }
        }
        // A day's column is the one before its first pixel: the period's first day stands at -1.
        int64_t previousX = -2;
        for (const int32_t day : days) {
            if (CompareDateTimes(day, scale.start) < 0 || CompareDateTimes(day, scale.end) >= 0)
                continue;
            const int64_t x = TresorScaleDateX(scale, day);
            EXPECT_GT(x, previousX) << name << " " << windowdays::WindowDayName(day);
            EXPECT_LT(x, scale.width) << name << " " << windowdays::WindowDayName(day);
            previousX = x;
            if (x < 0)
                continue;
            module->SetCursorDate(day);
            EXPECT_TRUE(SameDay(module->GetCursorDate(), day))
                << name << " " << windowdays::WindowDayName(day);
        }
    }
}

// The period kept in the settings is read back as it was stored, across 2038 as before it (it
// was taken for unsound, and the year of the opening shown instead).
TEST(TresorDates, AStoredPeriodOfTheWindowReadsBackAsStored)
{
    for (const int32_t start : windowdays::WindowDates()) {
        const int32_t first = MakeDate(1, uint16_t(GetMonthOfDate(start)), uint16_t(GetYearOfDate(start)));
        const int32_t after = AddMonths(first, 24);
        if (after == kInvalidDate)
            continue;
        VRLCompteTresorPrefs stored;
        stored.periodStart = StoredDate(first);
        stored.periodEnd = StoredDate(after);
        const CPMonthPeriod period = TresorPrefsPeriod(SoundTresorPrefs(stored));
        EXPECT_EQ(period.GetStart(), first) << windowdays::WindowDayName(start);
        EXPECT_EQ(period.GetMonthCount(), 24) << windowdays::WindowDayName(start);
    }
}

TEST(TresorDates, ColumnsAndDatesMeetOnTheDayBefore)
{
    const int64_t start = MakeDate(1, 1, 2026);
    EXPECT_EQ(TresorDateX(start, start, 3), -1);
    EXPECT_EQ(TresorDateX(MakeDate(2, 1, 2026), start, 3), 2);
    EXPECT_EQ(TresorXDate(2, start, 3), MakeDate(2, 1, 2026));
}

TEST_F(TresorPanesTest, TheHeaderWritesTheBalancesOrThePeriodStatistics)
{
    SetSoldes(0.0, 0.0, 100.0);
    AddPointe(-40.0, MakeDate(11, 1, 2026), "1");
    module->SetCursorDate(MakeDate(15, 1, 2026));
    header->UpdateValues();
    Str255 text;
    EXPECT_NE(header->GetLineText(text).ToUtf8().find("Solde en banque : 60,00"), std::string::npos)
        << text.ToUtf8();

    // From the cursor's first column (2 January) to the 21st: nine days at 100, eleven at 60:
    // mean 78, deviation sqrt((9 x 22² + 11 x 18²) / 20).
    chart->SetCursorX(module->GetScale().pixelsPerDay * 0);
    module->SetCursorDate(MakeDate(1, 1, 2026));
    Drag(chart->GetCursorX(), {19}, true);
    header->UpdateValues();
    const std::string line = header->GetLineText(text).ToUtf8();
    for (const char* part :
         {"Du 02/01/26 au 21/01/26", "mini : 60,00", "maxi : 100,00", "moyen : 78,00", "écart type : 19,90"})
        EXPECT_NE(line.find(part), std::string::npos) << part << "\n" << line;
}

// The header repainted by the texts that changed over its kept background, step after step,
// against a second header painted whole each time, itself against the header drawn straight:
// the same pixels.
TEST_F(TresorPanesTest, TheHeaderRepaintedByItsChangesMatchesAWholePaint)
{
    SetSoldes(0.0, 0.0, 100.0);
    AddPointe(-40.0, MakeDate(11, 1, 2026), "1");
    AddPointe(-12345.67, MakeDate(20, 1, 2026), "2");
    module->RecomputeCurve();
    VRLCompteTresorHeaderView whole(compte, *module, top.get(), port::gui::DeviceRect{0, 40, 760, 77}, 8);
    header->UpdateValues();
    header->GetViewWindow().PaintNow(true);

    // Days of the cursor (the figures change, their widths too), then periods dragged to the
    // given column (other runs), then single days again.
    for (int day : {15, 16, 21, 10, 12, -19, -25, 3, 22}) {
        SCOPED_TRACE(day);
        SelectDay(day);
        header->UpdateValues();
        whole.UpdateValues();
        EXPECT_TRUE(header->GetViewWindow().IsInvalid());
        header->GetViewWindow().PaintNow();
        whole.GetViewWindow().PaintNow(true);
        Str255 text;
        EXPECT_TRUE(header->GetViewWindow().RetainedImage().SameAs(whole.GetViewWindow().RetainedImage()))
            << header->GetLineText(text).ToUtf8();
        // The whole paint (the kept strip, then the line) against the header drawn straight.
        const port::gui::OffscreenImage& shown = whole.GetViewWindow().RetainedImage();
        port::gui::OffscreenImage direct;
        ASSERT_TRUE(direct.Create(shown.Width(), shown.Height()));
        port::gui::PainterContext device(direct);
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        Rect frame;
        whole.GetFrame(frame);
        whole.Draw(env, frame, frame);
        EXPECT_TRUE(direct.SameAs(shown));
    }
}

// The header keeps the figures it last wrote: balances that come back, signs of zero, other
// decimals and grouping give the pixels of a new header that writes every figure anew.
TEST_F(TresorPanesTest, TheHeaderKeptFiguresMatchFiguresWrittenAnew)
{
    ASSERT_NE(CurrentGroupe, nullptr);
    const int16_t decimals = CurrentGroupe->GetAmountDecimals();
    const bool grouping = CurrentGroupe->GetUseThousandsSeparator();
    struct Case {
        double balance;
        int16_t decimals;
        bool grouping;
    };
    const Case cases[] = {{100.0, 2, false},  {100.0, 2, false},   {-0.0, 2, false},    {0.0, 2, false},
                          {12345.6, 2, true}, {12345.6, 2, false}, {12345.6, 0, false}, {-0.004, 2, false},
                          {-0.004, 3, false}, {100.0, 2, false}};
    header->UpdateValues();
    header->GetViewWindow().PaintNow(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " " << c.decimals << " " << c.grouping);
        CurrentGroupe->SetAmountDecimals(c.decimals);
        CurrentGroupe->SetUseThousandsSeparator(c.grouping);
        SetSoldes(c.balance, c.balance, c.balance);
        EXPECT_TRUE(HeaderMatchesANewOne());
    }
    CurrentGroupe->SetAmountDecimals(decimals);
    CurrentGroupe->SetUseThousandsSeparator(grouping);
}

// The ruler's amounts below the zero line are negative and written so; every label stands
// whole inside the strip, the top one too.
TEST_F(TresorPanesTest, RulerLabelsBelowZeroAreSignedAndAllStandInsideTheStrip)
{
    AddPointe(-3000.0, MakeDate(11, 1, 2026), "1");
    module->RecomputeCurve();
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    const TresorScale& scale = module->GetScale();
    const Rect box{0, 0, int16_t(scale.height), 66};
    rule->DrawRule(env, 0, 66, 0, box, 0, scale.height);
    SetTextStyle(env, 1, 9, 0, 0);
    const int32_t lineHeight = GetFontHeight(env);
    int below = 0;
    for (const auto& call : device.CallsNamed("DrawText")) {
        const bool negative = call.args[1] > scale.zeroOffset + 4;
        EXPECT_EQ(call.text.rfind('-', 0) == 0, negative) << call.text << " at " << call.args[1];
        below += negative ? 1 : 0;
        // (x, top): the label's top and bottom inside the strip
        EXPECT_GE(call.args[1], 0) << call.text;
        EXPECT_LE(call.args[1] + lineHeight, scale.height + 1) << call.text;
    }
    EXPECT_GT(below, 0);
}

// The texts under the zero line are whole month names or years.
void ExpectWholeMonthNames(const port::gui::RecordingContext& device, const char* where)
{
    std::set<std::string> names;
    for (int16_t m = 1; m <= 12; ++m)
        names.insert(Str255::FromStringTable(267, m).ToUtf8());
    int shown = 0;
    for (const auto& call : device.CallsNamed("DrawText")) {
        const bool year = !call.text.empty() && std::all_of(call.text.begin(), call.text.end(), ::isdigit);
        EXPECT_TRUE(year || names.count(port::Win1252ToUtf8(call.text)) == 1) << where << ": " << call.text;
        shown += year ? 0 : 1;
    }
    EXPECT_GE(shown, 4) << where;
}

// A chart pane larger than the zoom's image (a small balance, a maximised window): the chart
// fills it at both sizes, whole pixels a day, every month name whole.
TEST_F(TresorPanesTest, TheChartFillsItsPaneAtEverySizeWithWholeMonthNames)
{
    SetSoldes(-1600.0, -1600.0, -1600.0);
    const TresorScale zoom = module->GetZoomScale();
    for (const auto& [width, height] : {std::pair{694, 383}, std::pair{1500, 900}}) {
        chart->SetFrame(Rect{0, 66, int16_t(height), int16_t(66 + width)}, false);
        const TresorScale& scale = module->GetScale();
        EXPECT_EQ(scale.height, height);
        EXPECT_LE(scale.width, width);
        EXPECT_GT(scale.width, width - scale.pixelsPerDay);
        EXPECT_GE(scale.pixelsPerDay, zoom.pixelsPerDay);
        EXPECT_GT(scale.zeroOffset, 0);
        EXPECT_LT(scale.zeroOffset, height);
        port::gui::RecordingContext device;
        DrawChart(device);
        ExpectWholeMonthNames(device, width == 694 ? "small" : "large");
    }
}

// On paper: the header's line of balances, then the ruler and a chart that fill the page.
TEST_F(TresorPanesTest, APrintedPageHoldsTheBalancesLineAndAChartFillingIt)
{
    SetSoldes(-1600.0, -1600.0, -1600.0);
    module->SetCursorDate(MakeDate(15, 1, 2026));
    header->UpdateValues();
    const Rect page{0, 0, 1100, 760}; // top, left, bottom, right
    int16_t across = 0, down = 0;
    bool acrossFirst = false;
    module->CountTresorPages(page, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    const TresorScale printed = module->PrintScale(page);
    EXPECT_GT(printed.height, 800);
    EXPECT_GT(printed.width, 600);

    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    module->DrawTresorPage(nullptr, nullptr, env, page, Str255::FromUtf8("Compte"));
    std::string texts;
    bool negative = false;
    for (const auto& call : device.CallsNamed("DrawText")) {
        texts += port::Win1252ToUtf8(call.text) + "|";
        negative = negative || call.text.rfind("-", 0) == 0;
    }
    EXPECT_NE(texts.find("Solde en banque"), std::string::npos) << texts;
    EXPECT_NE(texts.find("-1600,00"), std::string::npos) << texts;
    EXPECT_TRUE(negative) << texts;
}

TEST_F(TresorPanesTest, WithoutAStoredLayoutTheListShowsItsFiveDefaultColumns)
{
    module->OpenWindow();
    std::vector<int16_t> shown;
    for (int16_t index = 1; index <= simuHeader->CountColumns(); ++index)
        if (simuHeader->IsColumnVisible(index))
            shown.push_back(simuHeader->GetColumnId(index));
    EXPECT_EQ(shown, (std::vector<int16_t>{kSimuColumnEnabled, kSimuColumnLabel, kSimuColumnType,
                                           kSimuColumnEvery, kSimuColumnAmount}));
    EXPECT_EQ(module->GetSimuListFont(), 1);
    EXPECT_EQ(module->GetSimuListSize(), 9);
}

} // namespace

namespace {

TEST_F(TresorPanesTest, AnotherDisplayCurrencyConvertsAndNamesItsSymbol)
{
    groupe.AddDevise(2, "USD", 0.5);
    Devise usd;
    groupe.GetDevisesSet().ReadRecord(2, &usd, int32_t(sizeof usd));
    SetPString(usd.symbol, "$");
    groupe.GetDevisesSet().WriteRecord(2, &usd, int32_t(sizeof usd));
    SetSoldes(0.0, 0.0, 100.0);
    module->SetCursorDate(MakeDate(15, 1, 2026));
    Str255 text;
    header->UpdateValues();
    const std::string plain = header->GetLineText(text).ToUtf8();
    EXPECT_EQ(plain.find(" ("), std::string::npos) << plain;

    module->SetDevise(FourCharLo("USD "));
    header->UpdateValues();
    const std::string converted = header->GetLineText(text).ToUtf8();
    EXPECT_NE(converted, plain);
    EXPECT_EQ(converted.substr(converted.size() - 4), " ($)") << converted;
}

// The list's amounts are in the currency the forecast shows, as its dialogs ask them: a lone
// amount converted, a formula of figures as the amount it gives or as it was typed in that
// currency, a formula with functions as kept.
TEST_F(TresorPanesTest, TheSimulationListShowsItsAmountsInTheDisplayCurrency)
{
    groupe.AddDevise(2, "FRF", 1.0 / 6.55957);
    Simulation car;
    SetPString(car.amountFormula, "1000,00");
    car.type = 0;
    Simulation rent;
    SetPString(rent.amountFormula, "100/3");
    rent.type = 1;
    Str255 carName = Str255::FromUtf8("Voiture"), rentName = Str255::FromUtf8("Loyer");
    compte.GetSimulationsSet().AddRecord(1, carName, car, nullptr);
    compte.GetSimulationsSet().AddRecord(2, rentName, rent, nullptr);
    Simulation club = rent, share = rent;
    SetPString(club.amountFormula, "(1200/12)/6,55957");
    SetPString(share.amountFormula, "SoldeReel()/12");
    Str255 clubName = Str255::FromUtf8("Club"), shareName = Str255::FromUtf8("Part");
    compte.GetSimulationsSet().AddRecord(3, clubName, club, nullptr);
    compte.GetSimulationsSet().AddRecord(4, shareName, share, nullptr);
    module->ShowSimulations(true);
    const auto amounts = [&] {
        std::vector<std::string> texts;
        for (uint32_t i = 1; i <= module->GetItems().GetCount(); ++i) {
            const TresorSimuDataItem item = module->GetItems().GetItem(i);
            if (item.kind != kSimuItemSimulation)
                continue;
            Str255 text;
            texts.push_back(TresorSimuCellText(*module, item, kSimuColumnAmount, text).ToUtf8());
        }
        return texts;
    };
    EXPECT_EQ(amounts(),
              (std::vector<std::string>{"-1000,00", "100/3", "(1200/12)/6,55957", "SoldeReel()/12"}));
    module->SetDevise(FourCharLo("FRF "));
    EXPECT_EQ(amounts(), (std::vector<std::string>{"-6559,57", "218,63", "1200/12", "SoldeReel()/12"}));
}

// The drawn list follows the forecast's currency: once the toolbar's list picks another, the list
// is drawn again with its rows in that currency.
TEST_F(TresorPanesTest, TheDrawnSimulationListFollowsTheDisplayCurrency)
{
    groupe.AddDevise(2, "USD", 0.8);
    module->ShowSimulations(true);
    VRLTresorSimuListView list(compte, *module, top.get(), port::gui::DeviceRect{0, 317, 743, 420}, 8);
    port::gui::ViewWindow& rows = list.GetControl().Window();
    rows.PaintNow(true);
    ASSERT_FALSE(rows.IsInvalid());
    module->SetDevise(FourCharLo("USD "));
    EXPECT_TRUE(rows.IsInvalid());
}

// A double-click on a category's row of the list opens its dialog with the objective in the
// currency the forecast shows, named in the title; what is typed there is read in it.
TEST_F(TresorPanesTest, ACategorysRowAsksItsObjectiveInTheForecastsCurrency)
{
    groupe.AddDevise(2, "FRF", 1.0 / 6.55957, "Franc");
    Categorie record;
    record.objective = -152.45;
    Str255 name = Str255::FromUtf8("Alimentation");
    compte.GetCategoriesSet().AddRecord(1, name, record, nullptr);
    VRLTresorSimuListView list(compte, *module, top.get(), port::gui::DeviceRect{0, 317, 743, 420}, 8);
    module->ShowSimulations(true);
    module->SetDevise(FourCharLo("FRF "));
    int32_t row = 0;
    for (uint32_t i = 1; i <= module->GetItems().GetCount(); ++i)
        if (module->GetItems().GetItem(i).kind == kSimuItemCategorie)
            row = int32_t(i);
    ASSERT_GT(row, 0);
    VRLDesktopEditDialogServices desktop;
    VRLEditDialogServices* previous = SetEditDialogServices(&desktop);
    std::string title, opened;
    port::gui::ScriptedUser user;
    AnswerCategorieDialog(user, title, opened, "-2000");
    const int32_t y = (row - 1) * list.GetRowHeight() + list.GetRowHeight() / 2;
    list.GetPlatformWindow()->SendMouseDown(port::gui::kMouseLeft, false, 100, y);
    list.GetPlatformWindow()->SendMouseUp(port::gui::kMouseLeft, 100, y);
    list.GetPlatformWindow()->SendMouseDown(port::gui::kMouseLeft, true, 100, y);
    list.GetPlatformWindow()->SendMouseUp(port::gui::kMouseLeft, 100, y);
    SetEditDialogServices(previous);
    EXPECT_EQ(title, "Catégorie (Franc)");
    EXPECT_EQ(opened, "-1000,01");
    compte.GetCategoriesSet().ReadRecord(1, record);
    EXPECT_NEAR(+record.objective, -2000.0 / 6.55957, 0.005);
}

} // namespace

namespace {

// Periods whose width passes 16 bits keep their whole width and draw where they are scrolled.
TEST_F(TresorPanesTest, LongPeriodsKeepTheirWholeWidth)
{
    struct Case {
        int32_t months;
        int16_t pixels;
    };
    for (const Case c : {Case{24, 40}, Case{120, 40}, Case{12, 1}}) {
        module->SetMonthCount(c.months);
        module->SetPixelsPerDay(c.pixels);
        const CPPeriod period = module->GetChartPeriod();
        const int64_t days = (int64_t(period.GetEnd()) - period.GetStart()) / 86400;
        EXPECT_EQ(module->GetZoomScale().width, days * c.pixels) << c.months;
    }
    // The last 600 columns of ten years at 40 pixels a day: the months' ticks are drawn there.
    const TresorScale& scale = module->GetScale();
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    const Rect visible{0, 0, int16_t(scale.height), 600};
    chart->DrawChart(env, -(int64_t(scale.width) - 600), 0, scale.width, scale.height, visible, true);
    int ticks = 0;
    for (const auto& call : device.CallsNamed("LineTo"))
        if (call.args[0] == call.args[2] && call.args[0] >= 0 && call.args[0] < 600 &&
            call.args[3] - call.args[1] == 4)
            ++ticks;
    EXPECT_GE(ticks, 1);
}

} // namespace

namespace {

// The timers' clock exists before the chart starts its blink.
struct ManualClock {
    port::gui::ManualTimerClock clock;
};
struct TresorBlinkTest : ManualClock, TresorPanesTest {};

// The cursor blinks each second while no period is selected; a period stays drawn.
TEST_F(TresorBlinkTest, TheCursorBlinksEachSecondUnlessAPeriodIsSelected)
{
    module->RecomputeCurve();
    chart->StartBlinking();
    chart->SetCursorX(30);
    ASSERT_TRUE(chart->IsCursorShown());
    clock.Advance(1000);
    EXPECT_FALSE(chart->IsCursorShown());
    clock.Advance(1000);
    EXPECT_TRUE(chart->IsCursorShown());
    Drag(30, {80}, true);
    ASSERT_NE(chart->GetPeriodEndX(), 0);
    const bool shown = chart->IsCursorShown();
    clock.Advance(3000);
    EXPECT_EQ(chart->IsCursorShown(), shown);
}

} // namespace

// An amount changed within the scale the panes were laid out for repaints the chart's moved
// columns and the header's figures only (the ruler and the bars stay as painted), and the header
// shows the simulation curve once this has moved too.
TEST_F(TresorPanesTest, AnAmountChangedWithinTheScaleRepaintsTheChartAndTheHeaderFigures)
{
    SetSoldes(5000.0, 5000.0, 5000.0);
    const int32_t march = AddPointe(-1500.0, MakeDate(10, 3, 2026), "1");
    AddPrime();
    module->ShowSimulations(true);
    // Placed as the window places it: its curves in view.
    module->PlaceCursor(MakeDate(1, 12, 2026));
    header->UpdateValues();
    const auto paintAll = [this] {
        for (port::gui::ViewWindow* window : {&header->GetViewWindow(), &scroller->GetViewWindow(),
                                              &rule->GetViewWindow(), &chart->GetViewWindow()})
            window->PaintNow();
    };
    paintAll();
    Str255 text;
    ASSERT_NE(header->GetLineText(text).ToUtf8().find("Simulation : 11100,00"), std::string::npos)
        << header->GetLineText(text).ToUtf8();
    const TresorScale before = module->GetScale();

    OperationRecord record = Read(march);
    record.amount = -1510.0;
    compte.ModifyOperation(march, record);
    ASSERT_EQ(module->GetScale().top, before.top);
    ASSERT_EQ(module->GetScale().bottom, before.bottom);
    EXPECT_FALSE(rule->GetViewWindow().IsInvalid());
    EXPECT_FALSE(scroller->GetViewWindow().IsInvalid());
    const std::string line = header->GetLineText(text).ToUtf8();
    EXPECT_NE(line.find("Solde final : 13490,00"), std::string::npos) << line;
    EXPECT_NE(line.find("Simulation : 11090,00"), std::string::npos) << line;
    EXPECT_EQ(PixelsUnlikeDirectDrawing(true), 0);
    paintAll();
    EXPECT_EQ(PixelsUnlikeDirectDrawing(), 0);

    // One that moves the scale lays the panes out again: the ruler's labels are drawn again.
    record.amount = 60000.0;
    compte.ModifyOperation(march, record);
    ASSERT_NE(module->GetScale().top, before.top);
    EXPECT_TRUE(rule->GetViewWindow().IsInvalid());
}

// An operation's change reaches the account's totals and then the module, which moves the
// simulation curve: the panes draw both moves once, after the module's. What every pane shows
// then is what they show with the curves computed again and every pane painted whole.
TEST_F(TresorPanesTest, AnOperationChangedPaintsAsTheCurvesComputedAgainWhole)
{
    SetSoldes(5000.0, 5000.0, 5000.0);
    const int32_t march = AddPointe(-1500.0, MakeDate(10, 3, 2026), "1");
    const int32_t november = AddPointe(-4000.0, MakeDate(5, 11, 2026), "2");
    AddPrime();
    module->ShowSimulations(true);
    module->SetCursorDate(MakeDate(1, 12, 2026));
    header->UpdateValues();
    std::vector<port::gui::ViewWindow*> windows = {&header->GetViewWindow(), &scroller->GetViewWindow(),
                                                   &rule->GetViewWindow(), &chart->GetViewWindow()};
    const auto paint = [&](bool whole) {
        for (port::gui::ViewWindow* window : windows)
            window->PaintNow(whole);
    };
    const auto pixels = [](const port::gui::OffscreenImage& image) {
        std::vector<uint32_t> all;
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.Width(); ++x)
                all.push_back(image.Pixel(x, y));
        return all;
    };
    paint(true);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"an amount", Modify(march, -1510.0, MakeDate(10, 3, 2026), 2)},
        {"the same amount again", Modify(march, -1510.0, MakeDate(10, 3, 2026), 2)},
        {"a date moved later", Modify(march, -1510.0, MakeDate(15, 8, 2026), 2)},
        {"another state", Modify(november, -4000.0, MakeDate(5, 11, 2026), 1)},
        {"one added", [this] { AddPointe(-300.0, MakeDate(2, 2, 2026), "3"); }},
        {"two changes between two paints",
         [&] {
             Modify(march, -1400.0, MakeDate(15, 8, 2026), 2)();
             Modify(november, -3900.0, MakeDate(5, 11, 2026), 1)();
         }},
        {"one that moves the scale", Modify(march, 60000.0, MakeDate(15, 8, 2026), 2)},
        {"one deleted", [this, november] { compte.DeleteOperation(november); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        paint(false);
        std::vector<std::vector<uint32_t>> shown;
        for (port::gui::ViewWindow* window : windows)
            shown.push_back(pixels(window->RetainedImage()));
        module->RecomputeCurve();
        chart->Refresh(nullptr);
        paint(true);
        for (size_t n = 0; n < windows.size(); ++n)
            EXPECT_TRUE(shown[n] == pixels(windows[n]->RetainedImage())) << "pane " << n;
    }
}

// A figure that keeps its place, width and length is painted again over its changed characters
// only: the first, one inside, the last, all of them; a figure that grows moves the runs after it.
TEST_F(TresorPanesTest, FiguresChangedInPlaceMatchAWholePaint)
{
    SetSoldes(0.0, 0.0, 100.0);
    module->SetCursorDate(MakeDate(15, 1, 2026));
    VRLCompteTresorHeaderView whole(compte, *module, top.get(), port::gui::DeviceRect{0, 40, 760, 77}, 8);
    header->UpdateValues();
    header->GetViewWindow().PaintNow(true);
    const double balances[] = {900.0, 901.0, 901.07, 456.32, 1456.32, -1456.32, -1456.3, 7.5};
    for (double balance : balances) {
        SCOPED_TRACE(balance);
        MontantSet soldes;
        soldes.pointe = balance;
        compte.GetTotaux()->SetSoldes(soldes);
        header->UpdateValues();
        whole.UpdateValues();
        header->GetViewWindow().PaintNow();
        whole.GetViewWindow().PaintNow(true);
        Str255 text;
        EXPECT_TRUE(header->GetViewWindow().RetainedImage().SameAs(whole.GetViewWindow().RetainedImage()))
            << header->GetLineText(text).ToUtf8();
    }
}

// The header keeps the dates it last wrote (the cursor's, a period's end): dates that come back,
// in either place, give the pixels of a new header that writes every date anew.
TEST_F(TresorPanesTest, TheHeaderKeptDatesMatchDatesWrittenAnew)
{
    header->UpdateValues();
    header->GetViewWindow().PaintNow(true);
    for (int day : {15, 16, 15, 17, 16, 16, -19, -25, -19, 3, 15}) {
        SCOPED_TRACE(day);
        SelectDay(day);
        EXPECT_TRUE(HeaderMatchesANewOne());
    }
}

// A day's three balances, read at the cursor's day (its midnight), hold every operation taking
// effect that day whatever time of day its date carries: a planned operation by its date, a
// committed or ticked one by its pointed date (a deposit, a tick or an import stamps the moment it
// is made); the day before holds none of them, and a pointed date moved within the day moves
// nothing.
TEST_F(TresorPanesTest, ADaysBalanceHoldsTheOperationsOfTheDayAtEveryTimeOfDay)
{
    SetSoldes(0.0, 0.0, 0.0);
    const int32_t day = MakeDate(18, 12, 2026);
    const int32_t before = MakeDate(1, 12, 2026);
    struct Case {
        int32_t seconds; // into the day
        uint8_t state;
    };
    const Case cases[] = {{0, 0},     {12 * 3600, 0},     {86399, 0}, {0, 1}, {12 * 3600, 1},
                          {86399, 1}, {14 * 3600 + 7, 2}, {86399, 2}, {0, 2}};
    double sums[3] = {}; // final, real, bank
    int32_t last = 0;
    for (const Case& c : cases) {
        const int32_t moment = SecondsToDate(DateToSeconds(day) + c.seconds);
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = 10.0;
        record.state = c.state;
        record.date = StoredDate(c.state == 0 ? moment : before);
        record.pointedDate = StoredDate(c.state == 0 ? 0 : moment);
        compte.AddOperation(record, last, false);
        sums[0] += 10.0;
        sums[1] += c.state >= 1 ? 10.0 : 0.0;
        sums[2] += c.state == 2 ? 10.0 : 0.0;
        MontantSet at, eve;
        compte.GetTotaux()->GetCumulsAt(day, at);
        compte.GetTotaux()->GetCumulsAt(AddDays(day, -1), eve);
        EXPECT_EQ(at.prevu, sums[0]) << c.seconds << " state " << int(c.state);
        EXPECT_EQ(at.engage, sums[1]) << c.seconds << " state " << int(c.state);
        EXPECT_EQ(at.pointe, sums[2]) << c.seconds << " state " << int(c.state);
        EXPECT_EQ(eve.prevu, 0.0) << c.seconds << " state " << int(c.state);
        // The window's own curve (the simulations' copy) too.
        EXPECT_EQ(module->GetSimulationCurve().BalanceAt(day), sums[0]) << c.seconds;
    }
    module->SetCursorDate(day);
    header->UpdateValues();
    Str255 text;
    const std::string line = header->GetLineText(text).ToUtf8();
    for (const char* part : {"Solde en banque : 30,00", "Solde réel : 60,00", "Solde final : 90,00"})
        EXPECT_NE(line.find(part), std::string::npos) << part << "\n" << line;

    // The last one's pointed date moved to the day's first second: the day's balance stays.
    Modify(last, 10.0, SecondsToDate(DateToSeconds(day) + 1))();
    MontantSet at;
    compte.GetTotaux()->GetCumulsAt(day, at);
    EXPECT_EQ(at.pointe, 30.0);
    EXPECT_EQ(module->GetSimulationCurve().BalanceAt(day), 90.0);
}
