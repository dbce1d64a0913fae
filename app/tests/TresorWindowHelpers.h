#pragma once
// What the cash-flow windows' tests share: an account of the example group opened, its balance
// set, and what a person sees of a chart at its cursor (whether the shown balances at the
// cursor's date are drawn inside the chart's window, read from the window's image).

#include "app/tests/AppFixture.h"
#include "foundation/CPRGBColor.h"
#include "foundation/DateFunctions.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLTotaux.h"
#include "modules/treasury/VRLCompteTresorView.h"
#include "modules/treasury/VRLTresorDisplay.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "port/sys/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// An account of the example group opened in the program, or null.
inline VRLCompte* OpenExampleCompte(const AppFixture& fixture, const char* fileName)
{
    CPFileSpec spec;
    const Str255 path =
        Str255::FromBytes(port::FromSystemPath((fixture.Disk("data/virelle/Exemples") / fileName).string()));
    MakeFileSpecFromPath(path.GetPtr(), spec);
    VRLCompte* compte = nullptr;
    if (!TheApp->OpenCompte(spec, compte))
        return nullptr;
    port::gui::RunDeferredCloses();
    return compte;
}

// A ticked operation of `amount` on `date` in the account.
inline void AddTickedOperation(VRLCompte& compte, double amount, int32_t date)
{
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    record.amount = amount;
    record.date = record.pointedDate = StoredDate(date);
    record.state = kStatePointe;
    int32_t position = 0;
    compte.AddOperation(record, position, false);
}

// A ticked operation on the first of January of this year in the account, so that the final
// balance of `totaux` (the account's, or its group's) stands at `target` today.
inline void BringFinalBalanceTo(VRLCompte& compte, VRLTotaux& totaux, double target)
{
    MontantSet now;
    totaux.GetCumulsAt(GetCurrentDateTime(), now);
    AddTickedOperation(compte, target - now.prevu, MakeDate(1, 1, uint16_t(GetCurrentYear())));
}

// A person's click in the chart on the column of `date`, halfway down the window: the press and
// the release through the window system, the mouse standing there meanwhile. False when the
// column is out of the window.
inline bool ClickChartOn(VRLTresorDisplay& module, int32_t date)
{
    VRLTresorChartView* chart = module.mChart;
    if (chart == nullptr)
        return false;
    port::gui::ViewWindow& window = chart->GetViewWindow();
    const TresorScale& scale = module.GetScale();
    int32_t h = 0, v = 0;
    chart->GetScrollOriginLong(h, v);
    const int32_t x = int32_t(TresorDateX(date, scale.start, scale.pixelsPerDay)) - h;
    const int32_t y = window.ClientHeight() / 2;
    if (x < 0 || x >= window.ClientWidth())
        return false;
    int32_t screenX = x, screenY = y;
    window.ClientToScreen(screenX, screenY);
    port::gui::ScriptedMouse mouse(screenX, screenY);
    mouse.Release();
    return port::gui::ClickAtScreen(window.Widget(), x, y);
}

// The chart painted with its cursor hidden: each shown balance at the cursor's date has its row
// inside the window, and there the cursor's column holds one of the curves' colours.
inline ::testing::AssertionResult CursorCurvesShown(VRLTresorDisplay& module)
{
    VRLTresorChartView* chart = module.mChart;
    VRLTotaux* totaux = module.GetTresorTotaux();
    if (chart == nullptr || totaux == nullptr)
        return ::testing::AssertionFailure() << "no chart";
    chart->ShowCursor(false);
    port::gui::ViewWindow& window = chart->GetViewWindow();
    window.PaintNow();
    const port::gui::OffscreenImage& image = window.RetainedImage();
    const TresorScale& scale = module.GetScale();
    int32_t h = 0, v = 0;
    chart->GetScrollOriginLong(h, v);
    const int32_t column = chart->GetCursorX() - h;
    MontantSet balances;
    totaux->GetCumulsAt(chart->GetCursorDate(), balances);
    std::vector<uint32_t> colours;
    std::vector<double> shown;
    const VRLCompteTresorPrefs& prefs = module.GetDisplaySettings();
    const std::pair<bool, double> curves[] = {{prefs.countPrevu != 0, balances.prevu},
                                              {prefs.countEngage != 0, balances.engage},
                                              {prefs.countPointe != 0, balances.pointe}};
    for (int16_t kind = 3; kind <= 5; ++kind) {
        CPRGBColor rgb;
        CurrentGroupe->GetColor(kind, rgb);
        colours.push_back((rgb.red >> 8) << 16 | (rgb.green >> 8) << 8 | (rgb.blue >> 8));
        if (curves[kind - 3].first)
            shown.push_back(curves[kind - 3].second);
    }
    const auto isCurve = [&](int32_t x, int32_t y) {
        const uint32_t pixel = image.Pixel(x, y);
        return std::find(colours.begin(), colours.end(), pixel) != colours.end();
    };
    std::string where = "origin (" + std::to_string(h) + ", " + std::to_string(v) + "), window " +
                        std::to_string(window.ClientWidth()) + " x " + std::to_string(window.ClientHeight()) +
                        ", cursor column " + std::to_string(column);
    if (column < 0 || column >= window.ClientWidth())
        return ::testing::AssertionFailure() << "the cursor is out of view: " << where;
    for (const double balance : shown) {
        const int32_t row = int32_t(double(scale.zeroOffset) - balance * scale.pixelsPerUnit) - v;
        if (row < 0 || row >= window.ClientHeight())
            return ::testing::AssertionFailure()
                   << "the balance " << balance << " stands on row " << row << ": " << where;
        bool drawn = false;
        for (int32_t dy = -1; dy <= 1 && !drawn; ++dy)
            drawn = isCurve(column, row + dy);
        if (!drawn)
            return ::testing::AssertionFailure()
                   << "no curve drawn at row " << row << " for " << balance << ": " << where;
    }
    return ::testing::AssertionSuccess();
}

// A day a month away from today within this year (before today from April on, after it
// before), where the tests put an operation that moves the balance far.
inline int32_t DayAMonthAway(bool& before)
{
    const int32_t now = GetCurrentDateTime();
    const int32_t today =
        MakeDate(uint16_t(GetDayOfMonth(now)), uint16_t(GetMonthOfDate(now)), uint16_t(GetYearOfDate(now)));
    before = GetMonthOfDate(today) > 3;
    return AddDays(today, before ? -30 : 30);
}

// With the cursor on today's side of an operation on `far` that moved the balance far: a click on
// a day beyond it, a click back on this side of it, and an arrow key that steps the cursor over
// it each leave the curves at the cursor in view.
inline void ExpectCursorPlacementsToShowTheirCurves(VRLTresorDisplay& module, int32_t far, bool before)
{
    const int32_t beyond = AddDays(far, before ? -15 : 15);
    const int32_t thisSide = before ? far : AddDays(far, -1);
    for (const int32_t day : {beyond, thisSide}) {
        ASSERT_TRUE(ClickChartOn(module, day));
        EXPECT_EQ(module.GetCursorDate(), day);
        EXPECT_TRUE(CursorCurvesShown(module)) << (day == beyond ? "clicked beyond" : "clicked back");
    }
    EXPECT_TRUE(port::gui::PressKeyAtKeyboard(before ? port::gui::kKeyLeft : port::gui::kKeyRight));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(module.GetCursorDate(), AddDays(thisSide, before ? -1 : 1));
    EXPECT_TRUE(CursorCurvesShown(module)) << "stepped over the operation";
}
