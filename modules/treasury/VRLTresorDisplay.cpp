/*
 * Keeps the settings, period, scale and cursor of a treasury chart and turns its commands into
 * changes of them. Stored settings are first brought into range, then split between mPrefs and a
 * period of whole months in mPeriod. ComputeScale fits that period and the amounts to the chart's
 * size and leaves the result in mScale, which converts between dates and pixel columns. Period and
 * zoom changes note the settings and ask for the curves again; cursor moves and the grid go out as
 * broadcasts or calls to the chart. Printing lays out a scale of its own and puts it in mScale
 * only while the page is drawn.
 */
#include "modules/treasury/VRLTresorDisplay.h"

#include "foundation/CPDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "model/account/PeriodArithmetic.h"
#include "model/totals/VRLTotaux.h"
#include "modules/common/VRLModule.h"
#include "modules/treasury/VRLCompteTresorPanes.h"
#include "modules/treasury/VRLCompteTresorView.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintBands.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kPeriodQuestionList = 353;
constexpr int16_t kTextAskPeriodStart = 58; // 35358 "Date de début de période ?"
constexpr int16_t kTextAskMonthCount = 59;  // 35359 "Afficher combien de mois ?"
// Indexed by command - kCmdTresorMonths3, so the order here must follow the month commands from
// kCmdTresorMonths3 to kCmdTresorMonths24: the third command after the first gives 12 months. A
// choice added here needs its command in the same place of that run.
constexpr int32_t kMonthChoices[] = {3, 6, 9, 12, 24};
constexpr int32_t kDay = 86400;
constexpr uint8_t kVirtualLeft = 0x25;
constexpr uint8_t kVirtualRight = 0x27;
constexpr uint16_t kShiftOrControl = 0x0C;

} // namespace

// Works on a copy, so the stored record is left as it was. Later code leans on these bounds: step1
// multiplies days into pixels and step2 is a divisor in the test for enlarging.
VRLCompteTresorPrefs SoundTresorPrefs(const VRLCompteTresorPrefs& stored)
{
    VRLCompteTresorPrefs prefs = stored;
    prefs.step1 = std::clamp<int16_t>(prefs.step1, 1, kTresorMaxPixelsPerDay);
    if (prefs.step2 < 1)
        prefs.step2 = 1;
    if (prefs.int22 < 1)
        prefs.int22 = 200;
    // Both dates 0 is a record never set; either alone is 1 January 1970, a day of the window.
    if ((prefs.periodStart == 0 && prefs.periodEnd == 0) ||
        prefs.periodEnd.Date() <= prefs.periodStart.Date()) {
        // Both dates are replaced together, even when one of them was usable, because a default
        // start beside a stored end could again give an empty or reversed period.
        VRLCompteTresorPrefs defaults;
        InitModulePeriodPrefsD(defaults);
        prefs.periodStart = defaults.periodStart;
        prefs.periodEnd = defaults.periodEnd;
    }
    return prefs;
}

// Turns the two stored dates into a start month and a count of months. The day of the start is
// dropped: a period stored from 15 March begins with March.
CPMonthPeriod TresorPrefsPeriod(const VRLCompteTresorPrefs& prefs)
{
    CPMonthPeriod period;
    period.SetStartMonth(uint16_t(GetMonthOfDate(prefs.periodStart.Stored())),
                         uint16_t(GetYearOfDate(prefs.periodStart.Stored())));
    // The stored end is the first day after the period: the month before it is the last one.
    const int32_t last = AddDays(prefs.periodEnd.Stored(), -1);
    // Counts months across years with both ends included. A start of 1 November 2023 and a stored
    // end of 1 February 2024 give a last day of 31 January 2024, so 12 + 1 - 11 + 1 = 3 months.
    const int32_t months =
        (int32_t(GetYearOfDate(last)) - int32_t(GetYearOfDate(prefs.periodStart.Stored()))) * 12 +
        int32_t(GetMonthOfDate(last)) - int32_t(GetMonthOfDate(prefs.periodStart.Stored())) + 1;
    period.SetMonthCount(uint32_t(std::clamp<int32_t>(months, 1, kTresorMaxMonthCount)));
    return period;
}

// The order matters: the period is built from the settings already put in range, not from the
// stored ones. The cursor starts at the present moment, whether or not the period holds it.
void VRLTresorDisplay::TakeSettings(const VRLCompteTresorPrefs& stored)
{
    mPrefs = SoundTresorPrefs(stored);
    mPeriod = TresorPrefsPeriod(mPrefs);
    mCursorDate = GetCurrentDateTime();
}

// Period changes touch mPeriod alone, so the dates in mPrefs are out of date until this writes
// them back. The end stored is the chart's, one day past the last day, which TresorPrefsPeriod
// takes off again. The reference returned is to the live settings, not to a copy.
VRLCompteTresorPrefs& VRLTresorDisplay::SettingsToStore()
{
    const CPPeriod chart = GetChartPeriod();
    mPrefs.periodStart = StoredDate(chart.GetStart());
    mPrefs.periodEnd = StoredDate(chart.GetEnd());
    return mPrefs;
}

void VRLTresorDisplay::ApplyShownStates(bool final, bool real, bool bank)
{
    mPrefs.countPrevu = final ? 1 : 0;
    mPrefs.countEngage = real ? 1 : 0;
    mPrefs.countPointe = bank ? 1 : 0;
    SettingsChanged();
    // The qualified name calls VRLModule's own version directly, without going through an override
    // in the treasury module. ApplyDevise does the same for the currency.
    GetTresorModule().VRLModule::SetShownStates(final, real, bank);
    RecomputeCurve();
}

void VRLTresorDisplay::ApplyDevise(FourCharCode code)
{
    mPrefs.currency = code;
    SettingsChanged();
    GetTresorModule().VRLModule::SetDevise(code);
    ShowToolbarDevise(code);
}

// The end is exclusive: one day is added to the last day of mPeriod, so that subtracting the start
// gives the whole number of days. January gives 1 January to 1 February, 31 days.
CPPeriod VRLTresorDisplay::GetChartPeriod() const
{
    // A period that runs to the window's last day ends at the window's last moment.
    return CPPeriod(mPeriod.GetStart(), WindowDateOfSeconds(DateToSeconds(mPeriod.GetEnd()) + kDay));
}

void VRLTresorDisplay::CurvesMoved()
{
    // Holds the flag up for the length of the recompute and lowers it in the destructor, so it
    // also comes down if RecomputeCurve throws. It is set to false at the end, not to its earlier
    // value.
    struct Moving {
        bool& flag;
        explicit Moving(bool& f) : flag(f) { flag = true; }
        ~Moving() { flag = false; }
    } moving(mOnlyAmountsMoving);
    RecomputeCurve();
}

// What the panes draw from: the curves' extremes themselves are not drawn, only the rounded top,
// bottom and step they give.
bool VRLTresorDisplay::ArePanesLaidOutFor(int16_t unitV) const
{
    // The numbers are compared exactly, doubles included, because mPanesScale is a plain copy of
    // an earlier mScale: a layout that gives the same scale again compares equal. A field of the
    // scale that the panes begin to draw from must be added to this test.
    const TresorScale& a = mScale;
    const TresorScale& b = mPanesScale;
    return mPanesLaidOut && unitV == mPanesUnitV && a.pixelsPerUnit == b.pixelsPerUnit &&
           a.pixelsPerDay == b.pixelsPerDay && a.width == b.width && a.height == b.height &&
           a.zeroOffset == b.zeroOffset && a.top == b.top && a.bottom == b.bottom && a.step == b.step &&
           a.start == b.start && a.end == b.end;
}

// Must be called once the panes have been laid out with the present mScale, since it is that scale
// which ArePanesLaidOutFor will compare with. Until the first call there is nothing to match.
void VRLTresorDisplay::NotePanesLayout(int16_t unitV)
{
    mPanesLaidOut = true;
    mPanesScale = mScale;
    mPanesUnitV = unitV;
}

namespace {

// The period's days laid across `width` pixels: whole pixels a day from the zoom's up to 40 as
// the width allows, then the days after the period up to the edge. A width below the zoom's
// image keeps the zoom's days (the chart scrolls across), unless `squeeze`: then the pixels a day
// come from the width alone, and a period of more days than pixels is drawn over the width.
struct TresorDays {
    int16_t perDay = 1;
    int64_t shown = 0; // days drawn, from the period's start
    int64_t width = 0; // pixels they take
};

// Without `squeeze`, 90 days at a zoom of 4 need 360 pixels; in a width of 1000 they get 1000 / 90
// = 11 pixels each, 990 in all. With 365 days the zoom needs 1460, more than 1000, so the zoom's
// layout stands and the chart scrolls.
TresorDays LayDays(int64_t days, int16_t zoomPerDay, int64_t width, bool squeeze)
{
    constexpr int64_t kMaxPixels = 32000;
    TresorDays laid;
    laid.perDay = std::max<int16_t>(zoomPerDay, 1);
    laid.shown = std::max<int64_t>(days, 0);
    laid.width = laid.shown * laid.perDay;
    if (days <= 0 || width <= 0)
        return laid;
    if (squeeze && days > width) {
        // More days than pixels: perDay cannot go under 1, so the width is set apart from it. For
        // 730 days over 500 pixels, shown stays 730 and width is 500; here alone width is not
        // shown * perDay.
        laid.perDay = 1;
        laid.width = width;
        return laid;
    }
    if (!squeeze && width <= laid.width)
        return laid;
    const int64_t least = squeeze ? 1 : laid.perDay;
    laid.perDay = int16_t(std::clamp<int64_t>(std::max(least, width / days), 1, kTresorMaxPixelsPerDay));
    // Whole pixels a day leave a remainder, which extra days fill. Squeezing 365 days into 1000
    // pixels gives 2 pixels a day and 500 days shown, 135 of them after the period. The cap on the
    // width limits these extra days only, never the period's own.
    laid.shown = std::max(days, std::min(width, kMaxPixels) / laid.perDay);
    laid.width = laid.shown * laid.perDay;
    return laid;
}

} // namespace

// The zoom is a ratio to kTresorFitZoom: at that value the height comes back unchanged, at twice
// that value it doubles, within the image limit. The multiplication comes before the division so
// that small zooms don't round to nothing.
int64_t TresorZoomedHeight(int64_t height, int16_t zoom)
{
    return std::clamp<int64_t>(height * std::max<int16_t>(zoom, 1) / kTresorFitZoom, 1,
                               kTresorMaxImageHeight);
}

// At least 1, because the conversions between dates and columns divide or multiply by it, and a
// scale with equal start and end would otherwise divide by zero.
int64_t TresorScaleDays(const TresorScale& scale)
{
    return std::max<int64_t>(DateDifference(scale.end, scale.start) / kDay, 1);
}

// Gives the column just before the day's first pixel, hence -1 for the scale's start. Hours are
// dropped by the division to whole days. Days are multiplied by the width before dividing, so it
// also holds when a squeezed page has less than a pixel a day.
int64_t TresorScaleDateX(const TresorScale& scale, int32_t date)
{
    return (DateDifference(date, scale.start) / kDay) * std::max<int64_t>(scale.width, 1) /
               TresorScaleDays(scale) -
           1;
}

// The inverse of TresorScaleDateX, with the same shift of one. At 4 pixels a day, day 3 lies at
// column 11, and column 11 gives 12 / 4 = 3 days after the start. A column inside a day gives a
// time within that day, so column 13 gives three days and a half.
int32_t TresorScaleXDate(const TresorScale& scale, int64_t x)
{
    return WindowDateOfSeconds(DateToSeconds(scale.start) +
                               ((x + 1) * kDay * TresorScaleDays(scale)) / std::max<int64_t>(scale.width, 1));
}

// Returns the scale fitted to the given size, and as a side effect replaces mZoomScale with the
// one the settings alone give. A caller that lays out for something other than the window must put
// mZoomScale back, as PrintScale does.
TresorScale VRLTresorDisplay::LaidOutScale(VRLTotaux& totaux, TresorCumul* simulation, int64_t width,
                                           int64_t height, int16_t zoom, bool squeeze)
{
    const CPPeriod period = GetChartPeriod();
    const int64_t days = DateDifference(period.GetEnd(), period.GetStart()) / kDay;
    const TresorDays laid = LayDays(days, mPrefs.step1, width, squeeze);
    // The amounts of every shown curve over every day drawn, those after the period included.
    const CPPeriod shown(period.GetStart(),
                         WindowDateOfSeconds(DateToSeconds(period.GetStart()) + laid.shown * kDay));
    TresorScaleRequest request = ScaleRequest(simulation);
    // The request holds only a pointer, so `shown` has to stay alive until ComputeTresorScale has
    // returned.
    request.period = &shown;
    TresorScale scale;
    totaux.ComputeTresorScale(request, scale);
    mZoomScale = scale;
    // The amounts were computed over all the days drawn, but the zoom's scale covers the period
    // alone: its end and width are set back to the period's days at step1 pixels each.
    mZoomScale.end = period.GetEnd();
    mZoomScale.width = int32_t(std::min<int64_t>(days * mPrefs.step1, INT32_MAX));
    // With no chart or an empty area there is nothing to fit to, so the zoom's scale serves as it
    // is.
    if (width <= 0 || height <= 0)
        return mZoomScale;
    scale.pixelsPerDay = laid.perDay;
    scale.width = int32_t(laid.width);
    // The amounts fill the height at the zoom the settings name the chart's own (and the page
    // always); a larger zoom makes the chart taller, to be scrolled, a smaller one shorter.
    const double span = scale.top - scale.bottom;
    // Equal top and bottom would divide by zero, so the computed vertical values are then kept.
    // Otherwise a top of 600 and a bottom of -200 over 400 pixels give 0.5 pixel a unit, and the
    // zero line falls 300 pixels below the top.
    if (span > 0.0) {
        const double pixels = double(TresorZoomedHeight(height, zoom));
        scale.pixelsPerUnit = pixels / span;
        scale.height = int32_t(pixels);
        scale.zeroOffset = int32_t(std::trunc(scale.pixelsPerUnit * scale.top));
    }
    return scale;
}

TresorScaleRequest VRLTresorDisplay::ScaleRequest(TresorCumul* simulation) const
{
    TresorScaleRequest request;
    request.pixelsPerUnit = double(mPrefs.step2) * ZoomScale();
    request.pixelsPerDay = mPrefs.step1;
    request.showFinal = IsFinalShown();
    request.showReal = IsReelShown();
    request.showBank = IsBanqueShown();
    request.simulation = simulation;
    return request;
}

void VRLTresorDisplay::ComputeScale(VRLTotaux& totaux, TresorCumul* simulation)
{
    ++mPrintedState;
    mFitWidth = mChart != nullptr ? mChart->GetWidth() : 0;
    mFitHeight = mChart != nullptr ? mChart->GetHeight() : 0;
    // A copy taken before mScale is replaced: the chart needs the old scale to read its columns as
    // dates before placing them in the new one.
    const TresorScale before = mScale;
    mScale = LaidOutScale(totaux, simulation, mFitWidth, mFitHeight, mPrefs.step2, false);
    // The cursor and a selected period are columns of the scale: over the same period, another
    // width a day (a new size, a zoom) keeps their dates.
    if (mChart != nullptr)
        mChart->KeepDatesAcross(before);
    // Built again after the layout because it carries the zoom's width and height, which
    // LaidOutScale has only just written to mZoomScale.
    mRequest = ScaleRequest(simulation);
    mRequest.width = mZoomScale.width;
    mRequest.height = mZoomScale.height;
}

// Compares with the chart size noted by the last ComputeScale, so a different answer means the
// scale was made for another size.
bool VRLTresorDisplay::IsLaidOutFor(int64_t width, int64_t height) const
{
    return width == mFitWidth && height == mFitHeight;
}

void VRLTresorDisplay::SetGridShown(bool shown)
{
    mPrefs.displayOption = shown ? 1 : 0;
    SettingsChanged();
    GetTresorModule().Broadcast(kMsgClassTresor, kMsgTresorGrid);
}

// While a chart exists its cursor is the one that counts; mCursorDate is the answer only when
// there is none.
int32_t VRLTresorDisplay::GetCursorDate()
{
    if (mChart != nullptr)
        return ChartCursorDate(*this);
    return mCursorDate;
}

void VRLTresorDisplay::StartCursorBlink()
{
    if (mChart != nullptr)
        StartChartBlink(*this, true);
}

void VRLTresorDisplay::StopCursorBlink()
{
    if (mChart != nullptr)
        StartChartBlink(*this, false);
}

// The date is kept here as well as given to the chart, so it can still be read without one.
// Neither a broadcast nor scrolling happens here: callers add BroadcastCursorMoved, or use
// PlaceCursor to bring the cursor into view.
void VRLTresorDisplay::SetCursorDate(int32_t date)
{
    ++mPrintedState;
    mCursorDate = date;
    if (mChart != nullptr)
        SetChartCursorDate(*this, date);
}

void VRLTresorDisplay::PlaceCursor(int32_t date)
{
    SetCursorDate(date);
    CentreChartOnCursorCurves(*this);
}

// Returns true only for a selected range. Otherwise start is the cursor's date and end is 0, so
// callers must look at the result before using end.
bool VRLTresorDisplay::GetSelectedDates(int32_t& start, int32_t& end)
{
    if (mChart == nullptr) {
        start = mCursorDate;
        end = 0;
        return false;
    }
    int32_t cursorX = 0, endX = 0;
    ChartSelection(*this, cursorX, endX);
    start = TresorScaleXDate(mScale, cursorX);
    // A column of 0 for the far end is how the chart says that nothing is selected.
    if (endX == 0) {
        end = 0;
        return false;
    }
    end = TresorScaleXDate(mScale, endX);
    // The far end may lie to the left of the cursor; the dates are swapped so that start is never
    // after end.
    if (CompareDateTimes(end, start) < 0)
        std::swap(start, end);
    return true;
}

void VRLTresorDisplay::BroadcastCursorMoved()
{
    GetTresorModule().Broadcast(kMsgClassTresor, kMsgTresorCursor);
}

bool VRLTresorDisplay::HandleKeyPress(int32_t key, uint16_t modifiers)
{
    // An arrow with either modifier is refused here and left to the caller, so it does not move
    // the cursor by a day.
    if ((modifiers & kShiftOrControl) != 0)
        return false;
    if (key == kVirtualLeft)
        return ObeyTresorCommand(kCmdTresorDayBack);
    if (key == kVirtualRight)
        return ObeyTresorCommand(kCmdTresorDayForward);
    return false;
}

// The period moved: curves recomputed, the panes told.
void VRLTresorDisplay::PeriodChanged()
{
    SettingsChanged();
    RecomputeCurve();
    GetTresorModule().Broadcast(kMsgClassTresor, kMsgTresorPeriod, &mPeriod);
}

// Only the month and year of the date count. The month count is read before the start changes and
// set again after it, so the length of the period stays the same. A cursor left before the new
// start is brought to it.
void VRLTresorDisplay::SetPeriodStart(int32_t date)
{
    const int32_t months = mPeriod.GetMonthCount();
    mPeriod.SetStartMonth(uint16_t(GetMonthOfDate(date)), uint16_t(GetYearOfDate(date)));
    mPeriod.SetMonthCount(uint32_t(months));
    PeriodChanged();
    if (CompareDateTimes(GetCursorDate(), mPeriod.GetStart()) < 0) {
        PlaceCursor(mPeriod.GetStart());
        BroadcastCursorMoved();
    }
}

void VRLTresorDisplay::SetMonthCount(int32_t months)
{
    mPeriod.SetMonthCount(uint32_t(std::clamp<int32_t>(months, 1, kTresorMaxMonthCount)));
    PeriodChanged();
    const CPPeriod chart = GetChartPeriod();
    if (CompareDateTimes(chart.GetEnd(), GetCursorDate()) < 0) {
        // The chart's end is the first day after the period, so the cursor goes one day earlier.
        // For three months from 1 January the end is 1 April and the cursor lands on 31 March.
        PlaceCursor(AddDays(chart.GetEnd(), -1));
        BroadcastCursorMoved();
    }
}

void VRLTresorDisplay::MovePeriod(int32_t direction)
{
    const int32_t months = mPeriod.GetMonthCount();
    // Moves by the whole length of the period, so successive periods touch without overlapping:
    // three months from April go back to January. If the date arithmetic fails, the period is left
    // untouched and nothing is recomputed.
    const int32_t start = AddPeriods(mPeriod.GetStart(), int16_t(direction * months), kUnitMonths);
    if (start == kInvalidDate)
        return;
    mPeriod.SetStart(start);
    mPeriod.SetMonthCount(uint32_t(months));
    PeriodChanged();
}

// A text that is no whole date gets the date alert, then the question again with the text typed;
// Cancel or no answer changes nothing.
void VRLTresorDisplay::AskPeriodStart()
{
    Str255 text;
    DateToPString(mPeriod.GetStart(), text.GetPtr());
    for (;;) {
        if (!AskTextById(kPeriodQuestionList, kTextAskPeriodStart, text))
            return;
        // An answer of nothing but spaces counts as no answer and ends the question without the
        // date alert.
        if (text.View().find_first_not_of(' ') == std::string_view::npos)
            return;
        int32_t date = 0;
        if (ReadAnsweredDate(text, date)) {
            SetPeriodStart(date);
            return;
        }
    }
}

// A count outside 1 to 120 gives no period worth drawing: the range alert, then the question again.
void VRLTresorDisplay::AskMonthCount()
{
    int32_t months = mPeriod.GetMonthCount();
    for (;;) {
        if (!AskLongById(kPeriodQuestionList, kTextAskMonthCount, months))
            return;
        if (months >= 1 && months <= kTresorMaxMonthCount)
            break;
        Str255 message;
        ShowAlert(CPDialogMinMaxLongTextItem::RangeMessage(1, kTresorMaxMonthCount, message));
    }
    SetMonthCount(months);
}

void VRLTresorDisplay::SetPixelsPerDay(int16_t pixels)
{
    mPrefs.step1 = std::clamp<int16_t>(pixels, 1, kTresorMaxPixelsPerDay);
    SettingsChanged();
    RecomputeCurve();
}

void VRLTresorDisplay::SetZoom(int16_t zoom)
{
    mPrefs.step2 = std::max<int16_t>(zoom, 1);
    SettingsChanged();
    RecomputeCurve();
}

// Returns whether the command belongs to this display, not whether it is enabled. Either pointer
// may be null, and for an unknown command neither value is written.
bool VRLTresorDisplay::FindTresorCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    const auto answer = [&](bool on, bool mark) {
        if (enabled != nullptr)
            *enabled = on;
        if (checked != nullptr)
            *checked = mark;
        return true;
    };
    switch (command) {
    case kCmdTresorDetail:
    case kCmdTresorDayBack:
    case kCmdTresorDayForward:
    case kCmdTresorWiden:
    case kCmdTresorPeriodStart:
    case kCmdTresorMonthCount:
    case kCmdTresorPreviousPeriod:
    case kCmdTresorNextPeriod:
    case kCmdTresorDevise:
        return answer(true, false);
    case kCmdTresorGrid:
        return answer(true, IsGridShown());
    case kCmdTresorNarrow:
        return answer(mPrefs.step1 > 1, false);
    // Foresees the height one zoom step up: 400 pixels at zoom 4 would become 400 * 5 / 4 = 500.
    // The second test keeps step2 + 1 within its 16 bits.
    case kCmdTresorEnlarge: {
        // The chart's height goes with the zoom.
        const double height = double(mScale.height) * double(mPrefs.step2 + 1) / double(mPrefs.step2);
        return answer(height <= double(kTresorMaxImageHeight) && mPrefs.step2 < INT16_MAX, false);
    }
    case kCmdTresorReduce:
        return answer(mPrefs.step2 > 1, false);
    default:
        break;
    }
    if (command >= kCmdTresorMonths3 && command <= kCmdTresorMonths24)
        return answer(true, mPeriod.GetMonthCount() == kMonthChoices[command - kCmdTresorMonths3]);
    return false;
}

// True means the command was recognised, even when a limit kept it from doing anything, such as a
// step back from the first day. HandleKeyPress passes this on, so an arrow at the limit still
// counts as handled.
bool VRLTresorDisplay::ObeyTresorCommand(int32_t command)
{
    switch (command) {
    case kCmdTresorDetail:
        OpenSelectionDetail();
        return true;
    case kCmdTresorGrid:
        SetGridShown(!IsGridShown());
        return true;
    case kCmdTresorDayBack: {
        const int32_t date = AddDays(GetCursorDate(), -1);
        if (date != kInvalidDate && CompareDateTimes(date, mPeriod.GetStart()) >= 0) {
            SetCursorDate(int32_t(date));
            BroadcastCursorMoved();
        }
        return true;
    }
    case kCmdTresorDayForward: {
        const int32_t date = AddDays(GetCursorDate(), 1);
        if (date != kInvalidDate && CompareDateTimes(date, GetChartPeriod().GetEnd()) <= 0) {
            SetCursorDate(int32_t(date));
            BroadcastCursorMoved();
        }
        return true;
    }
    case kCmdTresorWiden:
        if (mPrefs.step1 < kTresorMaxPixelsPerDay)
            SetPixelsPerDay(int16_t(mPrefs.step1 + 1));
        return true;
    case kCmdTresorNarrow:
        if (mPrefs.step1 > 1)
            SetPixelsPerDay(int16_t(mPrefs.step1 - 1));
        return true;
    case kCmdTresorEnlarge: {
        bool enabled = false;
        // Asks the status code instead of repeating its limit on the height, so the menu and the
        // command agree.
        FindTresorCommandStatus(command, &enabled, nullptr);
        if (enabled)
            SetZoom(int16_t(mPrefs.step2 + 1));
        return true;
    }
    case kCmdTresorReduce:
        if (mPrefs.step2 > 1)
            SetZoom(int16_t(mPrefs.step2 - 1));
        return true;
    case kCmdTresorPeriodStart:
        AskPeriodStart();
        return true;
    case kCmdTresorMonthCount:
        AskMonthCount();
        return true;
    case kCmdTresorPreviousPeriod:
        MovePeriod(-1);
        return true;
    case kCmdTresorNextPeriod:
        MovePeriod(1);
        return true;
    case kCmdTresorDevise:
        GetTresorModule().SetDevise(GetToolbarDevise());
        return true;
    default:
        break;
    }
    if (command >= kCmdTresorMonths3 && command <= kCmdTresorMonths24) {
        SetMonthCount(kMonthChoices[command - kCmdTresorMonths3]);
        return true;
    }
    return false;
}

namespace {

// Above the chart on paper: the header's line of balances.
constexpr int16_t kPrintHeaderLine = 30;

// The page's area for the ruler and the chart: the content less the header's line.
Rect TresorPrintArea(Rect pageRect)
{
    Rect area = GetPrintContentRect(pageRect);
    // On a content area shorter than the header's line, the top stops at the bottom: the area
    // becomes empty instead of reversed.
    area.top = int16_t(std::min<int32_t>(area.top + kPrintHeaderLine, area.bottom));
    return area;
}

} // namespace

// Lays out with `squeeze` and the fitting zoom, so the window's own zoom has no effect on paper.
// Without totals the window's scale is returned.
TresorScale VRLTresorDisplay::PrintScale(Rect pageRect)
{
    const Rect area = TresorPrintArea(pageRect);
    VRLTotaux* totaux = GetTresorTotaux();
    if (totaux == nullptr)
        return mScale;
    // The zoom's scale stays the window's.
    const TresorScale zoom = mZoomScale;
    const TresorScale printed =
        LaidOutScale(*totaux, GetShownSimulationCurve(), area.right - area.left - kTresorRulerPixels,
                     area.bottom - area.top, kTresorFitZoom, true);
    mZoomScale = zoom;
    return printed;
}

// The chart fits its page, whatever the amounts and the period: one page.
void VRLTresorDisplay::CountTresorPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    // Must use the same area and ruler width as PrintScale, or the grid would be counted for a
    // size other than the one laid out.
    const Rect area = TresorPrintArea(pageRect);
    const TresorScale scale = PrintScale(pageRect);
    CountTresorPageGrid(scale.width, scale.height, area.right - area.left - kTresorRulerPixels,
                        area.bottom - area.top, across, down);
    acrossFirst = true;
}

void VRLTresorDisplay::DrawTresorPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect,
                                      const Str255& title)
{
    Rect header, footer;
    GetPrintHeaderRect(pageRect, header);
    GetPrintFooterRect(pageRect, footer);
    ResetGraphicEnv(env);
    Str255 devise;
    DrawPrintHeader(env, header, title.GetPtr(), GetTresorModule().PrintedDeviseNote(devise));
    const Rect content = GetPrintContentRect(pageRect);
    if (mHeader != nullptr) {
        mHeader->DrawPrintLine(
            env, Rect{content.top, content.left, int16_t(content.top + kPrintHeaderLine), content.right});
        ResetGraphicEnv(env);
    }
    const Rect area = TresorPrintArea(pageRect);
    // The page's chart fills the page: the panes draw with its scale while it prints.
    struct ScreenScale {
        TresorScale& scale;
        const TresorScale kept;
        ~ScreenScale() { scale = kept; }
    } screen{mScale, mScale};
    mScale = PrintScale(pageRect);
    if (mRule != nullptr) {
        const Rect strip{area.top, area.left, area.bottom, int16_t(area.left + kTresorRulerPixels)};
        mRule->DrawPrintPage(job, page, env, strip);
        ResetGraphicEnv(env);
    }
    if (mChart != nullptr) {
        // The chart is moved one pixel left, over the last column of the ruler's strip. Both sides
        // move, so its width is still the area less the ruler, the width PrintScale laid out.
        const Rect chart{area.top, int16_t(area.left + kTresorRulerPixels - 1), area.bottom,
                         int16_t(area.right - 1)};
        mChart->DrawPrintPage(job, page, env, chart);
        ResetGraphicEnv(env);
    }
    DrawPrintFooter(job, page, env, footer);
}
