/*
 * Draws a chart of balances over time with an amount ruler, a one-line header of figures and a
 * scroller, for an account or a group. The views share one module object, in which each stores its
 * own pointer, and read the scale, the display settings and the totals through it. The chart is
 * drawn into a retained image of the visible area; a paint copies that image and lays the cursor
 * on top, so a cursor step needs no new drawing of the curves. When amounts change, the chart
 * compares the new curve steps with those last drawn and redraws just the columns between. Cursor
 * moves are broadcast through the module, and the header answers them by fetching new figures and
 * repainting the text that differs. Scrolling passes through the ruler first and then the chart,
 * which keeps their rows aligned.
 */
#include "modules/treasury/VRLCompteTresorView.h"

#include "foundation/CPRGBColor.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLTotaux.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "modules/treasury/VRLTresorSimuViews.h"
#include "modules/treasury/VRLUserTresor.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/SystemColors.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/MFCGraphicContextBuilder.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// In seconds: date differences are divided by it to get whole days.
constexpr int64_t kDay = 86400;
constexpr int16_t kMonthNamesList = 267; // 26701 "Janvier" to 26712 "Décembre"
constexpr int16_t kHeaderTextList = 363; // 36301 to 36307
constexpr int16_t kCurrencySuffixList = 437;
// The kinds are handed to the group's GetColor. The simulation curve and its figure in the header
// share the Budget kind.
constexpr int16_t kColorKindPrevu = 3;
constexpr int16_t kColorKindEngage = 4;
constexpr int16_t kColorKindPointe = 5;
constexpr int16_t kColorKindBudget = 6;
// The cursor changes state once per period, so a full on and off cycle takes two seconds.
constexpr int32_t kBlinkMilliseconds = 1000;
// Tested against the click's modifiers: with it, a click stretches a period from the cursor
// instead of moving the cursor.
constexpr int32_t kShiftFlag = 4;
// Screen widths of the month names along the zero line, by month and length (-1: not yet
// measured), in the chart's one font: measured once for every chart.
auto sMonthNameWidths = [] {
    // Names of 32 characters or more have no place in a row and are measured each time they are
    // needed.
    std::array<std::array<int16_t, 32>, 12> widths;
    for (auto& row : widths)
        row.fill(-1);
    return widths;
}();
// Drawing coordinates are 16-bit: what lies further out is off any page or screen anyway.
constexpr int64_t kFar = 32000;

// The joined text is built in a separate string, so InitConcat never writes into a string it is
// still reading.
void AppendText(Str255& text, const Str255& more)
{
    Str255 joined;
    joined.InitConcat(text, more);
    text = joined;
}

// A plain cast would wrap: 40000 would turn into -25536 and draw on the wrong side, where the
// clamp gives 32000.
int16_t C16(int64_t value)
{
    return int16_t(std::clamp<int64_t>(value, -kFar, kFar));
}

// Decides which of the two coordinate frames GetDrawingOrigin gives. Both sides must fit, since
// one origin serves the two axes.
bool FitsSixteenBits(int64_t width, int64_t height)
{
    return width <= kFar && height <= kFar;
}

// Rounds up to a single leading digit: 2300 has exponent 3, a unit of 1000 and becomes 3000, and
// 9500 becomes 10000. The argument must be zero or positive, as the logarithm has no value below;
// callers negate a bottom amount first.
double RoundUpOneDigit(double a)
{
    if (a == 0.0)
        return 0.0;
    double e = std::floor(std::log10(a));
    // log10 of a power of ten, or of a value close to one, may fall just beside the whole number.
    // The exponent is put right so that 10^e <= a < 10^(e+1) holds.
    if (std::pow(10.0, e) > a)
        e -= 1.0;
    else if (std::pow(10.0, e + 1.0) <= a)
        e += 1.0;
    const double unit = std::pow(10.0, e);
    return std::ceil(a / unit) * unit;
}

// The leading digit rounded up: 2300 gives 3 and 9500 gives 10. Given a value already rounded by
// RoundUpOneDigit, it gives the digit exactly, so 3000 / 3 yields the step of 1000.
double LeadingDigit(double a)
{
    if (a == 0.0)
        return 0.0;
    double e = std::floor(std::log10(a));
    // The exponent must be exact here: 1000 read with exponent 2 would give 10 instead of 1, and a
    // grid step ten times too small.
    if (std::pow(10.0, e) > a)
        e -= 1.0;
    else if (std::pow(10.0, e + 1.0) <= a)
        e += 1.0;
    return std::ceil(a / std::pow(10.0, e));
}

// The image row of an amount: the zero line less the amount at the scale, truncated.
int64_t AmountRow(const TresorScale& scale, double amount)
{
    // Rows grow downwards, so a positive amount stands above the zero line: with the zero line at
    // row 200 and 0.5 pixel a unit, 100 stands at row 150 and -100 at row 250.
    return int64_t(double(scale.zeroOffset) - amount * scale.pixelsPerUnit);
}

// Sets the pen colour of a curve or of its figure in the header. Without colour, or before a group
// is current, the default colours serve.
void SetKindColor(CPGraphicEnv& env, int16_t kind, bool colour)
{
    if (!colour || CurrentGroupe == nullptr) {
        ResetColors(env);
        return;
    }
    CPRGBColor color;
    CurrentGroupe->GetColor(kind, color);
    SetForeColor(env, color);
}

// The last retained image a chart let go, kept for the next one of its size (a window opened
// again, the image drawn again whole): its memory is reused rather than asked for and touched
// anew. Never destroyed.
std::unique_ptr<port::gui::OffscreenImage>& SpareChartImage()
{
    // One slot for all charts: an image put in replaces the one it held, which is then freed.
    static auto& spare = *new std::unique_ptr<port::gui::OffscreenImage>;
    return spare;
}

// Takes ownership in every case. A null or empty image leaves the slot as it was, and an image
// that is too large is freed on return.
void KeepSpareChartImage(std::unique_ptr<port::gui::OffscreenImage> image)
{
    // Up to a large screen's chart (16 MB): a bigger one is given back to the system.
    constexpr int64_t kLargestSpare = 4 * 1024 * 1024;
    // The product is taken in 64 bits. A 2560 by 1440 image has 3686400 pixels and is kept; a 3840
    // by 2160 one has 8294400 and is freed.
    if (image && !image->IsNull() && int64_t(image->Width()) * image->Height() <= kLargestSpare)
        SpareChartImage() = std::move(image);
}

} // namespace

// The column of a date, one less than its distance from the start: at 3 pixels a day the start
// itself falls on column -1 and the tenth day after it on column 29. Callers that need a column
// inside the chart must clamp the result.
int64_t TresorDateX(int32_t date, int32_t start, int64_t pixelsPerDay)
{
    return (DateDifference(date, start) / kDay) * pixelsPerDay - 1;
}

// The inverse of TresorDateX, hence the + 1: at 3 pixels a day, column 29 gives 30 * 86400 / 3
// seconds, ten days after the start. Multiplying before dividing keeps the columns inside a day
// apart, and a width of zero a day is taken as one.
int32_t TresorXDate(int64_t x, int32_t start, int64_t pixelsPerDay)
{
    return WindowDateOfSeconds(DateToSeconds(start) + ((x + 1) * kDay) / std::max<int64_t>(pixelsPerDay, 1));
}

// Gives the distance between whole grid steps and their number on each side of the zero line. The
// chart's grid and the ruler's marks both come from here, called with the same bounds, which is
// what makes them line up.
TresorGridSteps ComputeTresorGridSteps(const TresorScale& scale, bool converted, double top, double bottom)
{
    TresorGridSteps steps;
    // In another currency the scale's own step would fall on odd amounts, so a round one is worked
    // out from the converted top. A converted top of zero has no leading digit and falls back to
    // the scale's step.
    if (converted && top != 0.0) {
        const double t = RoundUpOneDigit(top);
        // A power of ten: for a converted top of 2300, t is 3000, its leading digit 3 and the step
        // 1000.
        steps.step = std::fabs(t / LeadingDigit(t));
        // The chart keeps its height whatever the currency, so only the pixels per unit change: a
        // top of 4600 at 0.05 pixel stands 230 pixels high, and converted to 2300 it needs 0.1
        // pixel a unit to stand as high.
        steps.pixelsPerUnit = scale.pixelsPerUnit * (scale.top / top);
        if (steps.step > 0.0) {
            steps.upCount = int64_t(std::fabs(t / steps.step));
            // The bottom is negated because it lies below zero: -1200 becomes 2000, two steps of
            // 1000.
            steps.downCount = int64_t(std::fabs(RoundUpOneDigit(-bottom) / steps.step));
        }
    } else {
        steps.step = scale.step;
        steps.pixelsPerUnit = scale.pixelsPerUnit;
        // A scale without a step gets counts of zero rather than a division by zero.
        if (scale.step > 0.0) {
            steps.upCount = int64_t(std::fabs(scale.top / scale.step));
            steps.downCount = int64_t(std::fabs(scale.bottom / scale.step));
        }
    }
    // Cut to whole pixels, so it is 0 when a step is thinner than one pixel. Callers test for that
    // and then draw no steps.
    steps.stepPixels = int64_t(steps.step * steps.pixelsPerUnit);
    return steps;
}

// Number of pages each way, a started page counting as a whole one: 1000 pixels over pages of 300
// give 3 full pages covering 900, hence 4.
void CountTresorPageGrid(int64_t imageWidth, int64_t imageHeight, int32_t pageWidth, int32_t pageHeight,
                         int16_t& across, int16_t& down)
{
    // An empty page rectangle counts as one pixel, which avoids a division by zero.
    const int64_t w = std::max(pageWidth, 1), h = std::max(pageHeight, 1);
    int64_t a = imageWidth / w, d = imageHeight / h;
    if (a * w < imageWidth)
        ++a;
    if (d * h < imageHeight)
        ++d;
    // There is always at least one page, even for an empty chart, and the counts fit their 16-bit
    // results.
    across = int16_t(std::clamp<int64_t>(a, 1, 32000));
    down = int16_t(std::clamp<int64_t>(d, 1, 32000));
}

// ---------------------------------------------------------------------------------------------
// The chart.

VRLTresorChartView::VRLTresorChartView(VRLTresorDisplay& module, port::gui::ViewWindow* parent,
                                       const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPScrollingView(parent, rect, paneId), mModule(module)
{
    mModule.mChart = this;
    // The chart listens to two senders, the module and the totals; ListenToMessage tells them
    // apart by the sender's address.
    mModule.GetTresorModule().AddListener(this, true);
    if (VRLTotaux* totaux = mModule.GetTresorTotaux())
        totaux->AddListener(this, true);
}

VRLTresorChartView::~VRLTresorChartView()
{
    // The timer's callback holds a bare pointer to this view, so it must stop before the view
    // goes.
    mBlink.Stop();
    KeepSpareChartImage(std::move(mOffscreen));
    // The place in the module is cleared only if it is still this view's: another chart may have
    // taken it since. The other views of this module do the same.
    if (mModule.mChart == this)
        mModule.mChart = nullptr;
}

// The date is worked out from the cursor's column each time, not stored. A change of scale
// therefore changes the date unless KeepDatesAcross moves the column with it.
int32_t VRLTresorChartView::GetCursorDate()
{
    const TresorScale& scale = mModule.GetScale();
    return TresorScaleXDate(scale, mCursorX);
}

// Puts the cursor on a date, ending any selected period. A date outside the chart lands on its
// nearest edge.
void VRLTresorChartView::SetCursorDate(int32_t date)
{
    const TresorScale& scale = mModule.GetScale();
    const int64_t x = TresorScaleDateX(scale, date);
    // The last column a cursor may take is the width less 2: 498 in a chart 500 wide. The start
    // date, which falls on column -1, is brought to 0.
    SetCursorX(int32_t(std::clamp<int64_t>(x, 0, std::max<int64_t>(scale.width - 2, 0))));
    RestartBlink();
}

void VRLTresorChartView::RestartBlink()
{
    // The cursor placed (a click, a key, a date) shows a whole period before it first goes off.
    if (!mBlink.IsRunning())
        return;
    // A cursor caught in its off phase is shown at once, otherwise it would stay invisible for a
    // whole new period after a click.
    if (mPeriodEndX == 0 && !mCursorShown)
        ShowCursor(true);
    // Starting the timer again makes the period count from now.
    StartBlinking();
}

// Every cursor move comes through here, except those of a drag that stretches a period. It updates
// the state, then repaints as few columns as it can.
void VRLTresorChartView::SetCursorX(int32_t x)
{
    const int64_t previous = mCursorX;
    const bool period = mPeriodEndX != 0;
    // The range covers the old cursor, the new one and the end of a period that is going away.
    // Without a period mPeriodEndX is 0, which cannot win the maximum as columns are not negative.
    const int64_t left = std::min({mCursorX, x, period ? mPeriodEndX : mCursorX});
    const int64_t right = std::max({mCursorX, x, mPeriodEndX});
    // The state is set before any repaint, because Paint draws the cursor from these fields.
    mCursorX = x;
    mPeriodEndX = 0;
    mCursorShown = true;
    // Wherever it is placed from (a click, a key, a date), the cursor brings its curves into
    // view: scrolled, the chart is drawn whole at the next paint.
    if (KeepCursorCurvesInView())
        return;
    // A step from column 100 to 400 repaints two columns instead of 301. Neighbouring columns, or
    // a period whose outline must go, are repainted as one range.
    if (!period && right - left > 1) {
        // Without a period, only the old cursor's column and the new one change.
        const std::pair<int64_t, int64_t> columns[] = {{previous, previous}, {x, x}};
        RedrawSpans(columns, 2);
    } else {
        RedrawColumns(left, right);
    }
}

// Does nothing when the state is already right, so the blink and a click can both call it freely.
void VRLTresorChartView::ShowCursor(bool shown)
{
    if (shown == mCursorShown)
        return;
    mCursorShown = shown;
    // A lone cursor occupies one column; a period's outline spans the chart's width between its
    // ends, so the view is painted whole.
    if (mPeriodEndX == 0)
        RedrawColumns(mCursorX, mCursorX);
    else
        RedrawNow();
}

void VRLTresorChartView::StartBlinking()
{
    // The callback uses this view directly and must not outlive it: the destructor stops the
    // timer.
    mBlink.Start(kBlinkMilliseconds, [this] { BlinkCursor(); });
}

void VRLTresorChartView::StopBlinking()
{
    mBlink.Stop();
}

bool VRLTresorChartView::IsBlinking() const
{
    return mBlink.IsRunning();
}

// Only a lone cursor blinks. A selected period stays shown while the timer goes on running.
void VRLTresorChartView::BlinkCursor()
{
    if (mPeriodEndX == 0)
        ShowCursor(!mCursorShown);
}

// Totals messages go to the module, which decides what to recompute. Grid and currency messages
// change how the same amounts look, so they are handled here by dropping the image.
void VRLTresorChartView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                         void*)
{
    // Both sides are compared as CPBroadcaster pointers, since the address of that base may differ
    // from the address of the whole object.
    if (messageClass == kMsgClassTotaux && sender == static_cast<CPBroadcaster*>(mModule.GetTresorTotaux())) {
        if (message == kMsgTotauxTresor)
            mModule.TotalsMoved();
        else if (message == kMsgTotauxReset || message == kMsgTotauxFinished)
            mModule.RecomputeCurve();
        return;
    }
    if (sender != static_cast<CPBroadcaster*>(&mModule.GetTresorModule()))
        return;
    if ((messageClass == kMsgClassTresor && message == kMsgTresorGrid) ||
        (messageClass == kMsgClassModule && message == kMsgModuleDevise)) {
        // Drawn again at the next paint: a window opening applies its currency before its scale.
        DiscardOffscreen();
        Refresh(nullptr);
    }
}

// Gives the coordinates drawing is done in. While the image fits 16 bits, these are image
// coordinates and the device's origin does the scrolling. For a larger image the origin stays at 0
// and drawing is in window coordinates. The other methods compute h - mPositionH, which is 0 in
// the first case and minus the scroll position in the second, and add it to image columns; the
// same holds for rows.
void VRLTresorChartView::GetDrawingOrigin(int32_t& h, int32_t& v)
{
    if (FitsSixteenBits(mImage.Width(), mImage.Height())) {
        h = mPositionH;
        v = mPositionV;
    } else {
        h = v = 0;
    }
}

void VRLTresorChartView::Paint(port::gui::DrawContext& context)
{
    // The chart comes from the retained image of the visible area; the cursor goes on top.
    mOffscreenDrawing = true;
    // The image must be brought up to date before the base class copies it to the device.
    if (mCurvesChanged)
        RedrawChangedCurves(context.BitsPerPixel());
    CPScrollingView::Paint(context);
    mModule.PanePainted();
    // The cursor is never part of the retained image, so hiding it takes no more than the copy
    // just made.
    if (!mCursorShown)
        return;
    int32_t h = 0, v = 0;
    GetDrawingOrigin(h, v);
    int32_t previousX = 0, previousY = 0;
    // The device's origin is shared with whoever paints next, so it is put back after the cursor
    // is drawn.
    context.GetOrigin(previousX, previousY);
    context.SetOrigin(-h, -v);
    CPGraphicEnv env;
    InitGraphicEnv(env, &context);
    DrawCursor(env);
    context.SetOrigin(previousX, previousY);
}

void VRLTresorChartView::Refresh(const Rect* area)
{
    // Dropping the image is what makes the next paint draw the chart anew; otherwise it would copy
    // the old picture again.
    DiscardOffscreen();
    CPScrollingView::Refresh(area);
}

bool VRLTresorChartView::PaintsEveryPixel()
{
    // The visible area is the client area while it fits the 16-bit frame.
    return mViewWindow->ClientWidth() <= INT16_MAX && mViewWindow->ClientHeight() <= INT16_MAX;
}

// The image counts as present only while it covers exactly the rectangle now visible. After a
// resize that changes the rectangle, it is treated as missing.
bool VRLTresorChartView::HasOffscreen()
{
    const Rect visible = VisibleArea();
    return CPScrollingView::HasOffscreen() && visible.top == mImageArea.top &&
           visible.left == mImageArea.left && visible.bottom == mImageArea.bottom &&
           visible.right == mImageArea.right;
}

void VRLTresorChartView::DiscardOffscreen()
{
    // The image is moved out first, so the spare slot receives it before the base class clears
    // what it holds.
    KeepSpareChartImage(std::move(mOffscreen));
    CPScrollingView::DiscardOffscreen();
}

// Draws the visible area into an image of its own and swaps it in at the end. If no image can be
// created it returns false and the previous one stays in place.
bool VRLTresorChartView::RenderOffscreen(CPGraphicEnv& env)
{
    const Rect visible = VisibleArea();
    const int32_t width = visible.right - visible.left, height = visible.bottom - visible.top;
    // Every pixel is drawn (DrawChart fills the chart's white and the shadow around it).
    std::unique_ptr<port::gui::OffscreenImage>& spare = SpareChartImage();
    std::unique_ptr<port::gui::OffscreenImage> image;
    // A spare serves only at exactly this size, as the copy to the screen is made pixel for pixel.
    // Taking it empties the slot.
    if (spare && spare->Width() == width && spare->Height() == height)
        image = std::move(spare);
    else
        image = std::make_unique<port::gui::OffscreenImage>();
    if (image->IsNull() && !image->CreateUnfilled(width, height))
        return false;
    port::gui::PainterContext device(*image);
    device.SetBitsPerPixel(env.device ? env.device->BitsPerPixel() : 32);
    // Shifts the drawing so that the top left corner of the visible area falls on pixel 0, 0 of
    // the image.
    device.SetOrigin(-visible.left, -visible.top);
    CPGraphicEnv imageEnv;
    InitGraphicEnv(imageEnv, &device);
    // While set, it tells DrawChart that the pixels hold nothing yet and must all be filled, and
    // that the curve steps must be recorded. It points to a local object and must be cleared right
    // after the drawing.
    mFilling = image.get();
    Draw(imageEnv, visible, visible);
    mFilling = nullptr;
    // The old image becomes the spare. In steady use the two alternate, and no new memory is asked
    // for while the size stays the same.
    KeepSpareChartImage(std::move(mOffscreen));
    mOffscreen = std::move(image);
    // PaintArea and RedrawSpans compare this count before and after a paint to learn that the
    // image was drawn whole in between.
    ++mRenders;
    mImageArea = visible;
    // Kept beside the image so that ChangedColumns can tell whether a partial redraw would still
    // match it.
    mDrawnSettings = DrawingSettings();
    mCurvesChanged = false;
    return true;
}

// To be called when the curves' amounts may have moved. It only marks the columns that need
// painting; the image itself is redrawn by the next Paint, through mCurvesChanged.
void VRLTresorChartView::CurvesChanged()
{
    mCurvesChanged = true;
    std::vector<DrawnCurve> now;
    int64_t first = 0, last = -1;
    if (!ChangedColumns(now, first, last)) {
        // No comparison with the last drawing is possible, so the whole pane is to be painted.
        CPScrollingView::Refresh(nullptr);
        return;
    }
    // The curves are the same over the visible columns, and nothing on screen needs painting.
    if (first > last)
        return;
    // The image's columns as the window shows them (as BlitOffscreen copies them).
    int32_t h = 0, v = 0;
    GetDrawingOrigin(h, v);
    const int64_t originX = int64_t(h) - mPositionH;
    // Whatever the frame, this comes to the image column less the scroll position: scrolled by
    // 500, columns 620 to 640 are window columns 120 to 140, and the exclusive right edge is 141.
    const int64_t left = originX + first - h, right = originX + last + 1 - h;
    mViewWindow->InvalidateArea(port::gui::DeviceRect{int32_t(std::clamp<int64_t>(left, -kFar, kFar)), 0,
                                                      int32_t(std::clamp<int64_t>(right, -kFar, kFar)),
                                                      mViewWindow->ClientHeight()});
}

void VRLTresorChartView::PaintArea(port::gui::DrawContext& context, const port::gui::DeviceRect& area)
{
    // Only the area is copied from the retained image; drawn again whole meanwhile (something
    // besides the curves changed), it is shown whole.
    const uint64_t renders = mRenders;
    Paint(context);
    // The image was drawn again whole, so pixels outside the area are out of date as well: the
    // clip is lifted, everything painted, and the window asked to show it all.
    if (mRenders != renders) {
        context.SetClip(nullptr);
        Paint(context);
        mViewWindow->Invalidate();
    }
    (void)area;
}

// Everything besides the curves' steps that decides what the retained image shows.
std::vector<double> VRLTresorChartView::DrawingSettings()
{
    const TresorScale& scale = mModule.GetScale();
    const VRLCompteTresorPrefs& prefs = mModule.GetDisplaySettings();
    const bool converted = mModule.ConvertsAmounts();
    // Values of different types are all turned into doubles, so that two states compare with a
    // single test. The converted bounds stand for the currency: a new rate moves the grid without
    // touching the scale. The current day is included because the image carries the line that
    // marks today. Anything new that DrawChart reads must be added here, or a partial redraw would
    // mix old and new pictures.
    return {scale.pixelsPerUnit,
            double(scale.pixelsPerDay),
            double(scale.width),
            double(scale.height),
            double(scale.zeroOffset),
            scale.top,
            scale.bottom,
            scale.step,
            double(scale.start),
            double(scale.end),
            double(mPositionH),
            double(mPositionV),
            mModule.IsGridShown() ? 1.0 : 0.0,
            double(prefs.countPrevu),
            double(prefs.countEngage),
            double(prefs.countPointe),
            mModule.AreSimulationsShown() ? 1.0 : 0.0,
            converted ? mModule.ConvertShown(scale.top) : 0.0,
            converted ? mModule.ConvertShown(scale.bottom) : 0.0,
            double(GetCurrentDateTime() / kDay)};
}

// Finds the image columns where the curves differ from the last drawing. False means the image
// cannot be mended and must be drawn whole. True with first greater than last means that nothing
// visible moved.
bool VRLTresorChartView::ChangedColumns(std::vector<DrawnCurve>& now, int64_t& first, int64_t& last)
{
    if (!HasOffscreen() || DrawingSettings() != mDrawnSettings)
        return false;
    int32_t h = 0, v = 0;
    GetDrawingOrigin(h, v);
    const int64_t originX = int64_t(h) - mPositionH;
    const Rect visible = mImageArea;
    now = CurveSteps(originX, visible);
    // Another number of curves means that one was shown or hidden, which the step by step
    // comparison cannot express.
    if (now.size() != mDrawnCurves.size())
        return false;
    // Stands for the chart's edges. A quarter of the largest value leaves room for the additions
    // below without overflow.
    constexpr int64_t kEnd = INT64_MAX / 4;
    // The range starts crossed, left beyond right, and stays so if every curve is equal: this
    // gives the empty range that callers test for.
    int64_t left = kEnd, right = -kEnd;
    for (size_t i = 0; i < now.size(); ++i) {
        const DrawnCurve& was = mDrawnCurves[i];
        const DrawnCurve& is = now[i];
        if (was == is)
            continue;
        if (was.kind != is.kind)
            return false;
        // Another starting level moves the curve from the first column on, so the whole width is
        // taken.
        if (was.startY != is.startY) {
            left = -kEnd;
            right = kEnd;
            break;
        }
        // The steps that differ, and the segments on each side of them: from the step before
        // to the first equal step after (or the image's end).
        size_t k = 0;
        // Counts the equal steps at the beginning.
        while (k < was.steps.size() && k < is.steps.size() && was.steps[k] == is.steps[k])
            ++k;
        size_t endWas = was.steps.size(), endIs = is.steps.size();
        // Then the equal steps at the end, stopping at the common beginning so that no step is
        // counted twice.
        while (endWas > k && endIs > k && was.steps[endWas - 1] == is.steps[endIs - 1]) {
            --endWas;
            --endIs;
        }
        // From the steps at columns 10, 20 and 30 with only the middle amount changed, k is 1 and
        // the equal end starts at column 30. The range is 10 to 30: the riser at 20, the level
        // after it and the riser at 30 all move.
        left = std::min(left, k == 0 ? -kEnd : was.steps[k - 1].first);
        // With no equal step left at the end, the last level itself changed, and it runs to the
        // image's right edge.
        right = std::max(right, endWas < was.steps.size() ? was.steps[endWas].first : kEnd);
    }
    // One column more on each side, then cut to what is visible.
    first = std::max(left - 1, int64_t(visible.left) - originX);
    last = std::min(right + 1, int64_t(visible.right) - originX - 1);
    return true;
}

// The retained image drawn again over the columns where a curve's steps moved, clipped to
// them; anything else changed since it was drawn, it is drawn again whole at this paint.
void VRLTresorChartView::RedrawChangedCurves(int32_t bitsPerPixel)
{
    // Cleared before the comparison, so that both outcomes, mended or discarded, leave no request
    // behind.
    mCurvesChanged = false;
    std::vector<DrawnCurve> now;
    int64_t first = 0, last = -1;
    if (!ChangedColumns(now, first, last)) {
        DiscardOffscreen();
        return;
    }
    int32_t h = 0, v = 0;
    GetDrawingOrigin(h, v);
    const int64_t originX = int64_t(h) - mPositionH;
    const Rect visible = mImageArea;
    // The image will match these steps after this call. DrawChart records steps only when it fills
    // a new image, so a partial redraw has to store them here.
    mDrawnCurves = std::move(now);
    if (first > last)
        return;
    port::gui::PainterContext device(*mOffscreen);
    device.SetBitsPerPixel(bitsPerPixel);
    device.SetOrigin(-visible.left, -visible.top);
    // In the image's own pixels, which start at the left of the visible area. The clip keeps every
    // other column as it was while Draw goes over the whole chart.
    const port::gui::DeviceRect columns{int32_t(originX + first - visible.left), 0,
                                        int32_t(originX + last + 1 - visible.left), mOffscreen->Height()};
    device.SetClip(&columns);
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    // Beyond the clip, which protects the pixels, this range lets DrawChart skip the month names
    // that lie elsewhere.
    mDamageLeft = first;
    mDamageRight = last;
    Draw(env, visible, visible);
    // A left bound above the right one means no limit, the state that every full drawing expects.
    mDamageLeft = 1;
    mDamageRight = 0;
}

bool VRLTresorChartView::BlitOffscreen(CPGraphicEnv& env, Rect, Rect)
{
    // Having nothing to copy still counts as handled.
    if (!env.device || !mOffscreen)
        return true;
    // Only what the device's clip lets through is copied (a cursor step's few columns).
    int32_t left = 0, top = 0, right = mOffscreen->Width(), bottom = mOffscreen->Height();
    if (const port::gui::DeviceRect* clip = env.device->GetClip()) {
        int32_t originX = 0, originY = 0;
        env.device->GetOrigin(originX, originY);
        // Where the image's corner falls on the device. Scrolled by 500 in image coordinates, the
        // area starts at 500 and the origin is -500, so the corner is at 0. Subtracting it turns
        // the clip into image pixels.
        const int32_t dx = mImageArea.left + originX, dy = mImageArea.top + originY;
        left = std::max(left, clip->left - dx);
        top = std::max(top, clip->top - dy);
        right = std::min(right, clip->right - dx);
        bottom = std::min(bottom, clip->bottom - dy);
    }
    // The clip may lie wholly outside the image, which leaves an empty or reversed range.
    if (left < right && top < bottom)
        env.device->CopyOpaqueImage(*mOffscreen, mImageArea.left + left, mImageArea.top + top, right - left,
                                    bottom - top, left, top);
    return true;
}

// Drawn into the window's image at once and shown at the next paint of the screen.
void VRLTresorChartView::RedrawNow()
{
    const std::unique_ptr<port::gui::DrawContext> device = mViewWindow->ClientContext();
    Paint(*device);
}

// Only the image columns `left` to `right` drawn again: what a cursor step changes (the cursor's
// old and new columns, a period's outline between them).
void VRLTresorChartView::RedrawColumns(int64_t left, int64_t right)
{
    const std::pair<int64_t, int64_t> columns{left, right};
    // Both bounds are inclusive: the same column given twice redraws that one column.
    RedrawSpans(&columns, 1);
}

// Each range gets a paint of its own under its own clip, so what lies between two distant columns
// is not copied.
void VRLTresorChartView::RedrawSpans(const std::pair<int64_t, int64_t>* spans, size_t count)
{
    const std::unique_ptr<port::gui::DrawContext> device = mViewWindow->ClientContext();
    const uint64_t renders = mRenders;
    for (size_t n = 0; n < count; ++n) {
        // From image columns to window columns. The + 1 turns the inclusive last column into the
        // exclusive edge of a rectangle.
        const port::gui::DeviceRect columns{
            int32_t(std::clamp<int64_t>(spans[n].first - mPositionH, -kFar, kFar)), 0,
            int32_t(std::clamp<int64_t>(spans[n].second - mPositionH + 1, -kFar, kFar)),
            mViewWindow->ClientHeight()};
        device->SetClip(&columns);
        Paint(*device);
    }
    device->SetClip(nullptr);
    // Drawn again whole meanwhile (the curves' change needed it): shown whole at the next paint.
    if (mRenders != renders)
        mViewWindow->Invalidate();
}

void VRLTresorChartView::KeyDown(uint8_t key, int32_t keyData)
{
    // The module sees the key first; the view's own handling is reached only for keys it leaves
    // alone.
    if (mModule.HandleKeyPress(key, 0))
        return;
    CPScrollingView::KeyDown(key, keyData);
}

// Draws over the copied image, either one vertical line or the outline of a selected period. The
// caller has set the device's origin to match GetDrawingOrigin.
void VRLTresorChartView::DrawCursor(CPGraphicEnv& env)
{
    ResetGraphicEnv(env);
    int32_t h = 0, v = 0;
    GetDrawingOrigin(h, v);
    const int64_t originX = int64_t(h) - mPositionH, originY = int64_t(v) - mPositionV;
    const int64_t height = mModule.GetScale().height;
    // The lines stop at the visible rows: a tall chart's cursor would walk every row of it.
    const Rect visible = VisibleArea();
    const int64_t top = std::max<int64_t>(originY, visible.top);
    // The lower limit is one row short of the chart's height, or the bottom of the visible area if
    // that comes first.
    const int64_t bottom = std::min<int64_t>(originY + height - 1, visible.bottom);
    // The selection line as DrawSelectionLine draws it (highlight OR NOT screen), set a row at a
    // time.
    const auto line = [&](int64_t x) {
        if (bottom <= top || !env.device)
            return;
        const int16_t h = C16(originX + x), v = C16(top);
        // The pen and the mix mode belong to the device and would affect later drawing, so both
        // are restored at the end of the line.
        const uint32_t pen = env.device->GetPen();
        const port::gui::MixMode mix = env.device->GetMix();
        env.device->SetPen(port::gui::GetSystemColor(port::gui::kColorHighlight));
        env.device->SetMix(port::gui::MixMode::kMergePenNot);
        env.device->MoveTo(h, v);
        env.device->LineTo(h, v + C16(bottom - top));
        env.device->SetMix(mix);
        env.device->SetPen(pen);
    };
    // A period end of 0 means that no period is selected, throughout this view.
    if (mPeriodEndX == 0) {
        line(mCursorX);
    } else {
        // The band's outline: a filled band would hide the curves it selects.
        const int64_t left = std::min(mCursorX, mPeriodEndX), right = std::max(mCursorX, mPeriodEndX);
        line(left);
        line(right);
        // The two rows at the top of the chart and the two at its bottom, each framed as a strip
        // one pixel high. Rows scrolled out of sight are skipped.
        for (const int64_t y : {originY, originY + 1, originY + height - 2, originY + height - 1})
            if (y >= visible.top && y < visible.bottom)
                DrawSelectionFrame(env,
                                   Rect{C16(y), C16(originX + left), C16(y + 1), C16(originX + right + 1)});
    }
}

void VRLTresorChartView::Draw(CPGraphicEnv& env, Rect, Rect update)
{
    int32_t h = 0, v = 0;
    GetDrawingOrigin(h, v);
    const int64_t originX = int64_t(h) - mPositionH, originY = int64_t(v) - mPositionV;
    const TresorScale& scale = mModule.GetScale();
    // One column less than the scale: DrawOutsideAt draws the chart's right edge at `width`, which
    // is then the scale's last column.
    DrawChart(env, originX, originY, int64_t(scale.width) - 1, scale.height, update, mPrinting);
}

void VRLTresorChartView::DrawChart(CPGraphicEnv& env, int64_t originX, int64_t originY, int64_t width,
                                   int64_t height, const Rect& visible, bool printing)
{
    // Draws everything but the cursor, for the screen and for print. What comes later covers what
    // came before: background, zero line, grid, months, today's line, then the curves. The origin
    // is where image column and row 0 fall in the drawing's coordinates, and it may be far off the
    // device when scrolled or on a later page.
    const TresorScale scale = mModule.GetScale();
    const bool colour = IsColorContext(env);
    const auto xOf = [&](int32_t date) { return TresorScaleDateX(scale, date); };
    ResetGraphicEnv(env);
    // On paper the background is the page itself, so nothing is erased or filled.
    if (!printing) {
        // The part of the chart that is visible. It comes out empty or reversed when the chart
        // lies outside the visible area.
        const Rect image{std::max<int16_t>(visible.top, C16(originY)),
                         std::max<int16_t>(visible.left, C16(originX)),
                         C16(std::min<int64_t>(originY + height, visible.bottom)),
                         C16(std::min<int64_t>(originX + width, visible.right))};
        if (mFilling != nullptr) {
            // A new retained image is unfilled: the chart's white and the shadow around it are
            // filled, a rectangle at a time at memory speed, each pixel once.
            const uint32_t shadow =
                IsColorContext(env) ? port::gui::GetSystemColor(port::gui::kColorButtonShadow) : 0u;
            const uint32_t brush = env.device->GetBrush();
            env.device->SetBrush(shadow);
            const auto fill = [&](int32_t top, int32_t left, int32_t bottom, int32_t right) {
                if (left < right && top < bottom)
                    env.device->FillRect(port::gui::DeviceRect{left, top, right, bottom});
            };
            // No part of the chart is in sight, so everything takes the shadow colour.
            if (image.left >= image.right || image.top >= image.bottom) {
                fill(visible.top, visible.left, visible.bottom, visible.right);
            } else {
                env.device->SetBrush(0xFFFFFFu);
                fill(image.top, image.left, image.bottom, image.right);
                env.device->SetBrush(shadow);
                // The four strips around the chart: above and below over the full width, left and
                // right between them. None overlaps another.
                fill(visible.top, visible.left, image.top, visible.right);
                fill(image.bottom, visible.left, visible.bottom, visible.right);
                fill(image.top, visible.left, image.bottom, image.left);
                fill(image.top, image.right, image.bottom, visible.right);
            }
            env.device->SetBrush(brush);
            // The shadow is in place already, so only the chart's lower and right edges remain to
            // be drawn.
            DrawOutsideAt(env, originX, originY, width, height, visible, false);
        } else {
            // A redraw over an existing image: the old curves have to be erased, within the clip
            // set by the caller.
            DrawOutsideAt(env, originX, originY, width, height, visible, true);
            EraseRect(env, image);
        }
    }
    ResetGraphicEnv(env);
    SetTextStyle(env, 1, 9, 0, 0);
    // The font is selected just before, since this height decides how finely the grid is divided.
    const int64_t lineHeight = GetFontHeight(env) + 4;
    const int64_t zeroY = originY + scale.zeroOffset;
    // The drawn columns: what the visible rectangle shows, in image abscissae.
    const int64_t firstX = std::max<int64_t>(0, visible.left - originX);
    // The lines below are cut to these columns, so a very wide chart costs no more to draw than
    // what is seen of it.
    const int64_t lastX = std::min<int64_t>(width, visible.right - originX);

    ::MoveTo(env, C16(originX + firstX), C16(zeroY));
    ::LineTo(env, C16(originX + std::max<int64_t>(lastX - 1, firstX)), C16(zeroY));

    const auto gridColour = [&] {
        if (colour)
            SetForeToSystemColor(env, port::gui::kColorButtonFace);
        else
            ResetColors(env);
    };
    if (mModule.IsGridShown()) {
        const bool converted = mModule.ConvertsAmounts();
        // The ruler makes the same call with the same bounds, which keeps its marks on these
        // lines.
        const TresorGridSteps steps =
            ComputeTresorGridSteps(scale, converted, converted ? mModule.ConvertShown(scale.top) : scale.top,
                                   converted ? mModule.ConvertShown(scale.bottom) : scale.bottom);
        gridColour();
        const int64_t px = steps.stepPixels;
        const auto hline = [&](int64_t y, int64_t length) {
            // Rows out of sight are skipped before any coordinate is clamped; a clamped row could
            // land on a visible one.
            if (y < visible.top || y >= visible.bottom)
                return;
            ::MoveTo(env, C16(originX + firstX), C16(y));
            ::LineTo(env, C16(originX + std::min(firstX + length, lastX)), C16(y));
        };
        // First the steps above the zero line, then those below. The two counts differ, as the
        // chart is seldom even about zero.
        for (int64_t sign : {-1, 1}) {
            const int64_t count = sign < 0 ? steps.upCount : steps.downCount;
            // A step thinner than a pixel gives px of 0, and then no line is drawn.
            for (int64_t i = 1; i <= count && px > 0; ++i) {
                const int64_t y = zeroY + sign * i * px;
                if ((sign < 0 && y < visible.top - 1) || (sign > 0 && y > visible.bottom + 1))
                    break;
                hline(y, width);
                // Lines inside a step appear as room allows. With a line height of 15, steps of
                // 100 pixels get lines at 25, 50 and 75, steps of 40 only the middle one, and
                // steps of 30 none. The ruler labels its marks by the same limits.
                if (px > 4 * lineHeight)
                    hline(int64_t(double(zeroY) + sign * (double(i) - 0.25) * double(px)), width - 1);
                if (px > 2 * lineHeight)
                    hline(int64_t(double(zeroY) + sign * (double(i) - 0.5) * double(px)), width - 1);
                if (px > 4 * lineHeight)
                    hline(int64_t(double(zeroY) + sign * (double(i) - 0.75) * double(px)), width - 1);
            }
        }
        ResetColors(env);
    }

    // A month is at least 28 days of the scale's width (under a pixel a day on a long period
    // drawn over a page).
    const int64_t scaleDays = TresorScaleDays(scale);
    // The width of the shortest month: a chart 730 pixels wide over 365 days gives 28 * 730 / 365
    // = 56.
    const int64_t narrowest = 28 * std::max<int64_t>(scale.width, 1) / scaleDays;
    // The months along the zero line, from the month before the period's first. A month outside
    // the window has no date: the one before the window's first stands a month before it, the
    // one after its last past the chart's end.
    const auto monthX = [&](int m, int y, int64_t outside) {
        const int32_t first = MakeDate(1, uint16_t(m), uint16_t(y));
        // MakeDate gives kInvalidDate for a month the date range cannot hold, and the caller's
        // substitute column is used instead.
        return first != kInvalidDate ? xOf(first) : outside;
    };
    int month = GetMonthOfDate(scale.start), year = GetYearOfDate(scale.start);
    if (--month < 1) {
        month = 12;
        --year;
    }
    int64_t x = monthX(month, year, xOf(FirstWindowDay()) - narrowest);
    // A name is fitted to the width of the month before it, x - previousX. Starting one month
    // early gives the first month of the period such a width.
    int64_t previousX = x;
    // Months too narrow for their names are named one in `every` (January always, with its
    // year): each name shown stands whole, centred on its month, its neighbours left unnamed.
    int64_t widest = 0;
    for (int16_t m = 1; m <= 12; ++m) {
        const Str255 name = Str255::FromStringTable(kMonthNamesList, m);
        const size_t length = name.GetLength();
        // A printed page measures text with its own device, so its widths are neither taken from
        // the table nor put into it.
        if (printing || length >= std::size(sMonthNameWidths[0])) {
            widest = std::max<int64_t>(widest, StringWidth(env, name.GetPtr()));
            continue;
        }
        int16_t& kept = sMonthNameWidths[m - 1][length];
        if (kept < 0)
            kept = StringWidth(env, name.GetPtr());
        widest = std::max<int64_t>(widest, kept);
    }
    // Names and years stand under the zero line, raised where the chart ends too close below it.
    const int64_t descent = GetFontHeight(env) - GetFontAscent(env);
    // The year's baseline, 24 under the zero line, must leave room for the letters' tails. In a
    // chart 300 high with the zero line at 290 and a descent of 3, the baseline would fall at 314
    // with the limit at 296, so both texts rise by 18.
    const int64_t lift = std::max<int64_t>(0, zeroY + 24 - (originY + height - 1 - descent));
    int64_t every = 12;
    // The divisors of 12 keep January among the named months. With months 10 pixels wide and a
    // widest name of 50, 54 fits first in 6 * 10, and January and July are named.
    for (const int64_t divisor : {1, 2, 3, 4, 6}) {
        if (widest + 4 <= divisor * narrowest) {
            every = divisor;
            break;
        }
    }
    // Each turn names the next month of the scale: never more turns than the scale has months.
    for (int64_t monthsLeft = scaleDays / 28 + 3; x <= width && monthsLeft > 0; --monthsLeft) {
        // Marks are drawn only for a month whose first day is in sight, but the walk goes on
        // either way, as a name may be visible when its month's start is not.
        const bool seen = originX + x >= visible.left && originX + x < visible.right;
        if (seen && mModule.IsGridShown()) {
            gridColour();
            ::MoveTo(env, C16(originX + x), C16(std::max<int64_t>(originY + 1, visible.top)));
            ::LineTo(env, C16(originX + x), C16(std::min<int64_t>(originY + height - 1, visible.bottom)));
            ResetColors(env);
        }
        if (seen) {
            ::MoveTo(env, C16(originX + x), C16(zeroY - 2));
            ::LineTo(env, C16(originX + x), C16(zeroY + 2));
        }
        Str255 name = Str255::FromStringTable(kMonthNamesList, int16_t(month));
        const auto nameWidth = [&] {
            const size_t length = name.GetLength();
            if (printing || length >= std::size(sMonthNameWidths[0]))
                return StringWidth(env, name.GetPtr());
            int16_t& width = sMonthNameWidths[month - 1][length];
            if (width < 0)
                width = StringWidth(env, name.GetPtr());
            return width;
        };
        // With `every` at 3, months 1, 4, 7 and 10 pass.
        const bool named = (month - 1) % every == 0;
        // The name is shortened by lowering its length byte, one character at a time, until it
        // leaves 4 pixels free. One character always remains.
        while (nameWidth() > every * (x - previousX) - 4 && name.GetLength() > 1)
            name.GetPtr()[0] = uint8_t(name.GetLength() - 1);
        if (!named)
            name.InitEmpty();
        Str255 yearText;
        // The year is written under January alone, and must be read here, before `month` and
        // `year` move on.
        if (month == 1)
            IntegerToPString(year, yearText.GetPtr());
        if (++month > 12) {
            month = 1;
            ++year;
        }
        previousX = x;
        // From here on previousX and x bound the month being named, while `month` and `year`
        // already stand for the next one.
        x = monthX(month, year, width + 1);
        const int64_t centre = originX + (previousX + x) / 2;
        // During a partial redraw a name is drawn only if its month, with 8 pixels more on each
        // side, touches the changed columns. Without a damage range every name is drawn.
        const bool damaged =
            mDamageLeft > mDamageRight || (previousX - 8 <= mDamageRight && x + 8 >= mDamageLeft);
        // Deciding by the centre puts a name on one printed page only, when its month is cut
        // between two.
        if (centre >= visible.left && centre < visible.right && damaged) {
            // Centred on its month, but never out over the chart's edges.
            const int64_t shown = nameWidth();
            const int64_t left =
                std::max<int64_t>(std::min<int64_t>((previousX + x - shown) / 2, width - shown - 1), 1);
            if (name.GetLength() > 0)
                DrawString(env, C16(originX + left), C16(zeroY + 12 - lift), name.GetPtr());
            if (yearText.GetLength() > 0) {
                // The year too stays inside the chart, clear of its axis on the left.
                const int64_t yearWidth = StringWidth(env, yearText.GetPtr());
                const int64_t yearLeft = std::max<int64_t>(
                    std::min<int64_t>((previousX + x - yearWidth) / 2, width - yearWidth - 1), 1);
                DrawString(env, C16(originX + yearLeft), C16(zeroY + 24 - lift), yearText.GetPtr());
            }
        }
    }

    const int32_t now = GetCurrentDateTime();
    // Today's line needs a period that contains this moment and a column in sight.
    if (CompareDateTimes(scale.start, now) <= 0 && CompareDateTimes(now, scale.end) <= 0 &&
        originX + xOf(now) >= visible.left && originX + xOf(now) < visible.right) {
        if (colour)
            SetForeToSystemColor(env, port::gui::kColorButtonShadow);
        else
            ResetColors(env);
        ::MoveTo(env, C16(originX + xOf(now)), C16(std::max<int64_t>(originY, visible.top)));
        ::LineTo(env, C16(originX + xOf(now)), C16(std::min<int64_t>(originY + height, visible.bottom)));
        ResetColors(env);
    }

    // Segments are cut to the visible rectangle (a printed page has no clip of its own).
    const auto hSegment = [&](int64_t x1, int64_t x2, int64_t y) {
        // Segments are tested against the visible rows and columns before being clamped to 16
        // bits, so a level far out of range is dropped rather than drawn along an edge.
        if (y < visible.top || y >= visible.bottom)
            return;
        const int64_t a = std::max<int64_t>(std::min(x1, x2), visible.left);
        // The last pixel wanted is `b`; the line is then drawn to one past it, as its end point is
        // not included.
        const int64_t b = std::min<int64_t>(std::max(x1, x2), visible.right - 1);
        if (a > b)
            return;
        ::MoveTo(env, C16(a), C16(y));
        ::LineTo(env, C16(b + 1), C16(y));
    };
    const auto vSegment = [&](int64_t x, int64_t y1, int64_t y2) {
        if (x < visible.left || x >= visible.right)
            return;
        const int64_t a = std::max<int64_t>(std::min(y1, y2), visible.top);
        const int64_t b = std::min<int64_t>(std::max(y1, y2), visible.bottom - 1);
        if (a > b)
            return;
        ::MoveTo(env, C16(x), C16(a));
        ::LineTo(env, C16(x), C16(b + 1));
    };
    const auto drawCurve = [&](const DrawnCurve& steps) {
        SetKindColor(env, steps.kind, colour);
        // A curve is a staircase: starting at row 200 with a step to 180 at column 50, it runs
        // level at 200 to column 50, rises there, and goes on at 180.
        int64_t penX = 0, y = steps.startY;
        for (const auto& [ix, iy] : steps.steps) {
            hSegment(originX + penX, originX + ix, originY + y);
            vSegment(originX + ix, originY + y, originY + iy);
            penX = ix;
            y = iy;
        }
        // The last level is carried on to the chart's right side; the segment itself is cut to the
        // visible part.
        hSegment(originX + penX, originX + width - 1, originY + y);
        ResetColors(env);
    };
    // The record is rebuilt only with a new image. A partial redraw has stored its steps already,
    // and a printed page must not replace what the screen shows.
    if (mFilling != nullptr)
        mDrawnCurves.clear();
    for (const DrawnCurve& steps : CurveSteps(originX, visible)) {
        drawCurve(steps);
        if (mFilling != nullptr)
            mDrawnCurves.push_back(steps);
    }
    ResetGraphicEnv(env);
}

// The steps of each shown curve as drawn over the visible columns (image coordinates): from
// the balance at the chart's start, one vertical step per date, up to the first date past the
// visible area.
std::vector<VRLTresorChartView::DrawnCurve> VRLTresorChartView::CurveSteps(int64_t originX,
                                                                           const Rect& visible)
{
    std::vector<DrawnCurve> curves;
    VRLTotaux* totaux = mModule.GetTresorTotaux();
    // No totals, no curves: the chart then shows its grid and months alone.
    if (totaux == nullptr)
        return curves;
    const TresorScale& scale = mModule.GetScale();
    const auto yOf = [&](double amount) { return AmountRow(scale, amount); };
    const auto stepsOf = [&](TresorCumul& curve, int16_t kind) {
        DrawnCurve steps;
        steps.kind = kind;
        int32_t first = 0, last = 0;
        curve.FindDateIndex(scale.start, first);
        curve.FindDateIndex(scale.end, last);
        double amount = 0.0;
        // Index 0 stands for the opening balance, before any dated item. The items themselves are
        // read from index 1 on.
        if (first == 0) {
            steps.startY = yOf(curve.GetOpening());
            first = 1;
        } else if (curve.GetCumulAt(first, amount)) {
            steps.startY = yOf(amount);
        }
        for (int32_t i = first; i <= last; ++i) {
            int32_t date = 0;
            if (!curve.GetItemDate(i, date) || !curve.GetCumulAt(i, amount))
                break;
            // An item dated before the chart's start is brought to column 0.
            const int64_t ix = std::max<int64_t>(TresorScaleDateX(scale, date), 0);
            steps.steps.emplace_back(ix, yOf(amount));
            // The first step past the visible area is kept, so that the level before it is drawn
            // up to the edge; those after it could not be seen.
            if (originX + ix > visible.right + 1)
                break;
        }
        curves.push_back(std::move(steps));
    };
    // The order here is the drawing order: the simulation lies underneath and the bank curve on
    // top. ChangedColumns compares curves by position and relies on this order staying fixed.
    const VRLCompteTresorPrefs& prefs = mModule.GetDisplaySettings();
    // The module must have a curve to give whenever simulations are shown, as the pointer is used
    // directly.
    if (mModule.AreSimulationsShown())
        stepsOf(*mModule.GetShownSimulationCurve(), kColorKindBudget);
    if (prefs.countPrevu != 0)
        stepsOf(totaux->GetTresorCumul(), kColorKindPrevu);
    if (prefs.countEngage != 0)
        stepsOf(totaux->GetRealCumul(), kColorKindEngage);
    if (prefs.countPointe != 0)
        stepsOf(totaux->GetBankCumul(), kColorKindPointe);
    return curves;
}

// Around the image on screen: the parts of the visible area below and right of it in the
// shadow colour (black without colour), the image's lower and right edges drawn.
void VRLTresorChartView::DrawOutsideAt(CPGraphicEnv& env, int64_t originX, int64_t originY, int64_t width,
                                       int64_t height, const Rect& visible, bool fill)
{
    if (IsColorContext(env))
        SetForeToSystemColor(env, port::gui::kColorButtonShadow);
    else
        SetForeColor(env, 0, 0, 0);
    if (fill && originY + height < visible.bottom)
        PaintRect(env, Rect{C16(originY + height), visible.left, visible.bottom, visible.right});
    // This strip stops at the chart's lower edge, where the one below it, drawn over the full
    // width, takes over.
    if (fill && originX + width < visible.right)
        PaintRect(env, Rect{visible.top, C16(originX + width),
                            C16(std::min<int64_t>(originY + height, visible.bottom)), visible.right});
    ResetColors(env);
    // The image's lower and right edges, cut to the visible area (a tall image's right edge
    // would otherwise be walked pixel by pixel far beyond it).
    const int64_t bottom = originY + height, right = originX + width;
    // The edge is drawn one row below the chart's last row, and only while that row is in sight.
    if (bottom >= visible.top && bottom < visible.bottom) {
        ::MoveTo(env, C16(std::max<int64_t>(originX, visible.left - 1)), C16(bottom));
        ::LineTo(env, C16(std::min<int64_t>(right, visible.right)), C16(bottom));
    }
    // Drawn upwards from the lower corner, between rows cut to the visible area.
    if (right >= visible.left && right < visible.right && bottom >= visible.top - 1) {
        ::MoveTo(env, C16(right), C16(std::min<int64_t>(bottom, visible.bottom)));
        ::LineTo(env, C16(right), C16(std::max<int64_t>(originY, visible.top - 1)));
    }
}

// Follows the mouse until the button is released, all within this call. Without Shift the cursor
// goes with the pointer; with Shift the cursor stays and the other end of a period moves. The
// header follows through BroadcastCursorMoved.
bool VRLTresorChartView::Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t modifiers)
{
    const TresorScale& scale = mModule.GetScale();
    const bool shift = (modifiers & kShiftFlag) != 0;
    // A period's end may reach the last column, width - 1, while the cursor stops one short of it.
    const int32_t limit = std::max<int32_t>(scale.width - (shift ? 1 : 2), 0);
    Rect frame;
    GetFrame(frame);
    // Gives the pointer's image column, and tells on which side it has left the pane. The position
    // is held inside the pane before the scroll offset is added, so a pointer far outside moves no
    // further than the edge.
    const auto offsetOf = [&](bool& outside, int32_t& direction) {
        Point where;
        CPPane::GetMousePosition(where);
        outside = where.h < frame.left || where.h >= frame.right;
        direction = where.h < frame.left ? -1 : (where.h >= frame.right ? 1 : 0);
        const int64_t h = std::clamp<int64_t>(where.h, frame.left, frame.right - 1) + mPositionH;
        return int32_t(std::clamp<int64_t>(h, 0, limit));
    };
    if (shift) {
        // The period starts with both ends on the cursor. `last` starts there too, so nothing is
        // redrawn until the pointer reaches another column.
        mPeriodEndX = mCursorX;
        int32_t last = mCursorX;
        mCursorShown = true;
        do {
            bool outside = false;
            int32_t direction = 0;
            const int32_t offset = offsetOf(outside, direction);
            // While the pointer stays outside, each turn scrolls by one unit towards it.
            if (outside)
                ScrollBy(direction, 0, true);
            if (offset != last) {
                mPeriodEndX = offset;
                // Only the columns between the end's former place and its new one change.
                RedrawColumns(std::min(last, offset), std::max(last, offset));
                last = offset;
                mModule.BroadcastCursorMoved();
            }
        } while (StillDown());
        // Both ends on one column make no period, so the selection falls back to a lone cursor.
        if (mPeriodEndX == mCursorX)
            mPeriodEndX = 0;
    } else {
        // No column is -1, so the first turn always places the cursor, even where it already
        // stands.
        int32_t last = -1;
        do {
            bool outside = false;
            int32_t direction = 0;
            const int32_t offset = offsetOf(outside, direction);
            if (outside)
                ScrollBy(direction, 0, true);
            if (offset != last) {
                SetCursorX(offset);
                last = offset;
                mModule.BroadcastCursorMoved();
            }
        } while (StillDown());
    }
    RestartBlink();
    // Sent once more after the drag: the period may just have been dropped, and listeners must see
    // the final state.
    mModule.BroadcastCursorMoved();
    return false;
}

// Scrolls the chart when the cursor, or the balances at its date, would be out of view. Returns
// true when it has scrolled and asked for a full drawing, which lets SetCursorX skip its own. With
// `centre` both directions are centred even if everything is in view already.
bool VRLTresorChartView::KeepCursorCurvesInView(bool centre)
{
    VRLTotaux* totaux = mModule.GetTresorTotaux();
    const int64_t visibleWidth = GetWidth(), visibleHeight = GetHeight();
    const int64_t imageWidth = GetImageWidth(), imageHeight = GetImageHeight();
    const TresorScale& scale = mModule.GetScale();
    if (totaux == nullptr || scale.height <= 0 || visibleWidth <= 0 || visibleHeight <= 0)
        return false;
    // The rows of the shown balances at the cursor's date, the one that leads first.
    const int32_t date = GetCursorDate();
    MontantSet balances;
    totaux->GetCumulsAt(date, balances);
    const VRLCompteTresorPrefs& prefs = mModule.GetDisplaySettings();
    // Asked at every cursor step: the rows are kept on the stack.
    std::array<int64_t, 4> rows{};
    size_t count = 0;
    // The first row filled matters: when the balances lie too far apart to be shown together, it
    // alone is followed. Every curve that can be shown needs its place among the four rows.
    if (prefs.countPrevu != 0)
        rows[count++] = AmountRow(scale, balances.prevu);
    if (prefs.countEngage != 0)
        rows[count++] = AmountRow(scale, balances.engage);
    if (prefs.countPointe != 0)
        rows[count++] = AmountRow(scale, balances.pointe);
    if (mModule.AreSimulationsShown())
        rows[count++] = AmountRow(scale, mModule.GetShownSimulationCurve()->BalanceAt(date));
    // With no curve shown there is nothing to keep in view.
    if (count == 0)
        return false;
    // Kept within the middle two thirds: a zoom, which keeps the top row, would otherwise leave
    // them on an edge.
    const int64_t margin = visibleHeight / 6;
    int64_t low = *std::min_element(rows.begin(), rows.begin() + count);
    int64_t high = *std::max_element(rows.begin(), rows.begin() + count);
    // In a pane 600 high the margin is 100, so balances more than 400 rows apart cannot all stand
    // between the margins.
    if (high - low > visibleHeight - 2 * margin)
        low = high = rows.front();
    int64_t v = mPositionV;
    // The view moves only when a row has entered a margin; it then centres the middle of the rows,
    // so small steps of the cursor do not scroll each time.
    if (centre || low < v + margin || high >= v + visibleHeight - margin)
        v = (low + high) / 2 - visibleHeight / 2;
    v = std::clamp<int64_t>(v, 0, std::max<int64_t>(imageHeight - visibleHeight, 0));
    const int64_t unitH = std::max(mUnitH, 1);
    int64_t h = mPositionH;
    // Across, the test is simply whether the cursor is in the pane. Once out it is centred, within
    // the chart's limits.
    if (centre || mCursorX < h || mCursorX >= h + visibleWidth) {
        h = std::clamp<int64_t>(mCursorX - visibleWidth / 2, 0,
                                std::max<int64_t>(imageWidth - visibleWidth, 0));
        // Horizontal positions stay on whole scroll units: centring column 1000 in a pane 400 wide
        // gives 800, which units of 30 bring down to 780.
        h -= h % unitH;
    }
    if (h == mPositionH && v == mPositionV)
        return false;
    mPositionH = int32_t(h);
    mPositionV = int32_t(v);
    // The ruler takes the same row before anything is painted, or its amounts would stand beside
    // the wrong lines.
    if (mModule.mRule != nullptr)
        mModule.mRule->FollowChartRow(mPositionV);
    // The scroller counts in units, not pixels, hence the divisions.
    if (CPScrollerView* scroller = GetScroller())
        scroller->ViewScrolledTo(mPositionH / int32_t(unitH), mPositionV / std::max(mUnitV, 1), false);
    Refresh(nullptr);
    return true;
}

void VRLTresorChartView::FrameResized(int16_t width, int16_t height)
{
    CPScrollingView::FrameResized(width, height);
    // The chart is laid out over its pane: a new size takes a new scale, perhaps another width a
    // day, over which the cursor and a selected period keep their dates (KeepDatesAcross).
    if (!mModule.IsLaidOutFor(width, height) && !mRefitting) {
        // A new layout can itself change the pane's size. The flag keeps such a nested call from
        // starting a second computation inside the first.
        mRefitting = true;
        mModule.RecomputeCurve();
        mRefitting = false;
        Refresh(nullptr);
    }
    KeepCursorCurvesInView();
}

// Call it once the module holds the new scale, with a copy of the one before. The columns still
// belong to the old scale: they are read as dates through it, then placed again through the new
// one.
void VRLTresorChartView::KeepDatesAcross(const TresorScale& before)
{
    const TresorScale& scale = mModule.GetScale();
    // Nothing to do when a scale is empty or the layout is unchanged. With another start date the
    // columns are left as they are.
    if (before.width <= 0 || scale.width <= 0 || before.start != scale.start ||
        (before.width == scale.width && before.end == scale.end))
        return;
    const int32_t cursor = TresorScaleXDate(before, mCursorX);
    // Both dates are read before either column is changed.
    const int32_t end = mPeriodEndX != 0 ? TresorScaleXDate(before, mPeriodEndX) : 0;
    const auto columnOf = [&](int32_t date, int64_t last) {
        return int32_t(std::clamp<int64_t>(TresorScaleDateX(scale, date), 0, std::max<int64_t>(last, 0)));
    };
    mCursorX = columnOf(cursor, int64_t(scale.width) - 2);
    // A period's end must not become 0, which would mean that there is no period, so its lowest
    // column is 1.
    if (mPeriodEndX != 0)
        mPeriodEndX = std::max(columnOf(end, int64_t(scale.width) - 1), 1);
}

CPScrollerView* VRLTresorChartView::GetScroller()
{
    return mModule.mScroller;
}

void VRLTresorChartView::ScrollTo(int32_t h, int32_t v, bool redraw)
{
    // The ruler follows up and down only, and its own horizontal position stays at 0.
    if (mModule.mRule != nullptr)
        mModule.mRule->ScrollTo(0, v, redraw);
    CPScrollingView::ScrollTo(h, v, redraw);
    // The new position is painted at once rather than at the next paint, so the chart keeps up
    // with a dragged scroll bar.
    if (redraw)
        RedrawNow();
}

void VRLTresorChartView::ScrollBy(int32_t dh, int32_t dv, bool redraw)
{
    // The ruler gets no horizontal movement, and the same vertical units as the chart.
    if (mModule.mRule != nullptr)
        mModule.mRule->ScrollBy(0, dv, redraw);
    CPScrollingView::ScrollBy(dh, dv, redraw);
    if (redraw)
        RedrawNow();
}

void VRLTresorChartView::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    const TresorScale& scale = mModule.GetScale();
    CountTresorPageGrid(scale.width, scale.height, pageRect.right - pageRect.left,
                        pageRect.bottom - pageRect.top, across, down);
    // The pages of a row follow each other before the next row begins; DrawPrintPage relies on the
    // column and row of the page, not on its number.
    acrossFirst = true;
}

void VRLTresorChartView::DrawPrintPage(CPPrintDoc*, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    const TresorScale& scale = mModule.GetScale();
    // Columns and rows count from 1. Without a page object the first page is drawn.
    const int32_t column = page != nullptr ? std::max<int32_t>(page->GetColumn(), 1) : 1;
    const int32_t row = page != nullptr ? std::max<int32_t>(page->GetRow(), 1) : 1;
    const int64_t pageWidth = pageRect.right - pageRect.left, pageHeight = pageRect.bottom - pageRect.top;
    // How much of the chart the earlier pages hold: on pages 500 wide, column 2 starts at chart
    // column 500, and the origin moves left by as much.
    const int64_t hOffset = (column - 1) * pageWidth, vOffset = (row - 1) * pageHeight;
    Rect area = pageRect;
    // The last page of a column, and likewise of a row, is filled only as far as the chart goes,
    // and its frame closes around that part.
    if (scale.height - vOffset < pageHeight)
        area.bottom = C16(pageRect.top + scale.height - vOffset);
    area.right = C16(pageRect.left + std::min<int64_t>(pageWidth, scale.width - hOffset));
    // Put back to its former value afterwards, since Draw reads the same flag for the screen.
    const bool wasPrinting = mPrinting;
    mPrinting = true;
    DrawChart(env, pageRect.left - hOffset, pageRect.top - vOffset, scale.width, scale.height, area, true);
    mPrinting = wasPrinting;
    ResetGraphicEnv(env);
    FrameRect(env, area);
}

// ---------------------------------------------------------------------------------------------
// The amount ruler.

VRLTresorRuleView::VRLTresorRuleView(VRLTresorDisplay& module, port::gui::ViewWindow* parent,
                                     const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPScrollingView(parent, rect, paneId), mModule(module)
{
    mModule.mRule = this;
    mModule.GetTresorModule().AddListener(this, true);
}

VRLTresorRuleView::~VRLTresorRuleView()
{
    if (mModule.mRule == this)
        mModule.mRule = nullptr;
}

void VRLTresorRuleView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                        void*)
{
    // The ruler's figures depend on the currency, so it draws itself again at once. Changes of
    // scale do not come through this message.
    if (sender == static_cast<CPBroadcaster*>(&mModule.GetTresorModule()) &&
        messageClass == kMsgClassModule && message == kMsgModuleDevise)
        RefreshNow();
}

// Sets the row directly, without scrolling pixels: the chart has jumped to a new place and is
// going to be drawn whole.
void VRLTresorRuleView::FollowChartRow(int32_t v)
{
    mPositionV = v;
    Refresh(nullptr);
}

void VRLTresorRuleView::GetDrawingOrigin(int32_t& h, int32_t& v)
{
    // The ruler draws in window coordinates at all times; Draw subtracts the scroll position
    // itself, in 64 bits.
    h = v = 0;
}

void VRLTresorRuleView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    Rect box;
    GetFrame(box);
    const int64_t originY = -int64_t(mPositionV);
    const int64_t imageBottom = originY + mModule.GetScale().height;
    // The strip's upper border is placed just above the chart, and never higher than row -1, so
    // that it stays out of sight when scrolled without exceeding 16 bits.
    box.top = C16(originY - 1);
    // The lower border goes below the pane or the chart, whichever reaches further.
    box.bottom = C16(std::max<int64_t>(imageBottom, box.bottom) + 1);
    box.top = std::max<int16_t>(box.top, -1);
    DrawRule(env, frame.left, int16_t(frame.left + GetWidth()), originY, box, frame.top, frame.bottom);
}

// Draws the strip for the screen and for print. `box` is the bevelled strip, while `top` and
// `bottom` bound the rows where marks may stand. Marks are drawn first and their labels collected;
// the labels are placed afterwards, once it is known which of them have room.
void VRLTresorRuleView::DrawRule(CPGraphicEnv& env, int16_t left, int16_t right, int64_t originY,
                                 const Rect& box, int64_t top, int64_t bottom)
{
    const TresorScale scale = mModule.GetScale();
    const bool colour = IsColorContext(env);
    const bool separator = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    DrawBevelPlain(env, Rect{box.top, left, box.bottom, right}, colour);
    ResetGraphicEnv(env);
    SetTextStyle(env, 1, 9, 0, 0);
    const int64_t lineHeight = GetFontHeight(env) + 4;
    const int64_t zeroY = originY + scale.zeroOffset;
    // Where a label's top stands at 9 points: its baseline 4 pixels under its mark.
    const int64_t markToTop = 5 - GetFontAscent(env), fullHeight = GetFontHeight(env);
    ::MoveTo(env, right, C16(zeroY));
    ::LineTo(env, int16_t(right - 4), C16(zeroY));
    struct Label {
        int64_t y;
        Str255 text;
        int rank; // -1 the currency's symbol, 0 a whole step, 1 a half, 2 a quarter
    };
    std::vector<Label> labels;
    Str255 symbol;
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetDeviseSymbol(int32_t(mModule.GetSymbolDevise()), symbol.GetPtr());
    // The currency's symbol takes the place of a zero at the zero line.
    if (symbol.GetLength() > 0)
        labels.push_back({zeroY, symbol, -1});
    const bool converted = mModule.ConvertsAmounts();
    // The same call as the chart's grid, so marks and lines fall on the same steps.
    const TresorGridSteps steps =
        ComputeTresorGridSteps(scale, converted, converted ? mModule.ConvertShown(scale.top) : scale.top,
                               converted ? mModule.ConvertShown(scale.bottom) : scale.bottom);
    const int64_t px = steps.stepPixels;
    // In falling order, so that i - f rises: 0.25, 0.5, 0.75, then 1. The marks thus run outwards
    // from the zero line.
    constexpr double kFractions[] = {0.75, 0.5, 0.25, 0.0};
    for (int64_t sign : {-1, 1}) {
        const int64_t count = px > 0 ? (sign < 0 ? steps.upCount : steps.downCount) : 0;
        bool stop = false;
        for (int64_t i = 1; i <= count && !stop; ++i) {
            for (double f : kFractions) {
                const int64_t y = int64_t(double(zeroY) + double(sign) * (double(i) - f) * double(px));
                // As the marks run outwards, the first one past the edge ends its side: all that
                // follow lie further out.
                if ((sign < 0 && y < top) || (sign > 0 && y > bottom)) {
                    stop = true;
                    break;
                }
                const bool half = f == 0.5, whole = f == 0.0;
                ::MoveTo(env, int16_t(right - 1), C16(y));
                ::LineTo(env, int16_t(right - 1 - ((half || whole) ? 4 : 2)), C16(y));
                // With a line height of 15, half steps are labelled above 30 pixels a step and
                // quarters above 60. Whole steps are always candidates.
                const bool labelled =
                    whole || (half && px > 2 * lineHeight) || (!half && px > 4 * lineHeight);
                if (!labelled)
                    continue;
                // Below the zero line the amounts are negative, and say so.
                Label label{y, Str255(), whole ? 0 : (half ? 1 : 2)};
                // `sign` is -1 above the zero line, hence the minus. Below it, with steps of 1000,
                // i = 2 and f = 0.5 give -1500.
                NumberToPString(-double(sign) * (double(i) - f) * steps.step, label.text.GetPtr(), 0,
                                separator);
                labels.push_back(label);
            }
        }
    }
    // One size for every label: 9 points, or down to 6 where the widest is wider than the strip.
    const int64_t room = int64_t(right) - 7 - (int64_t(left) + 2);
    const auto widest = [&] {
        int64_t width = 0;
        for (const Label& label : labels)
            width = std::max<int64_t>(width, StringWidth(env, label.text.GetPtr()));
        return width;
    };
    // Each test measures at the size chosen by the turn before, so 9 points is tried first. Labels
    // still too wide at 6 are left out further down.
    for (int16_t size = 8; size >= 6 && widest() > room; --size)
        SetTextStyle(env, 1, size, 0, 0);
    const int64_t ascent = GetFontAscent(env), height = GetFontHeight(env);
    // Each label stands whole in the rows of the strip that show the image, none over another:
    // the symbol first, then the whole steps, the half steps and the quarters, each from the zero
    // line out. A label by an edge is moved inside; one that would then stand over another, or
    // that is wider than the strip even so, is left out.
    const int64_t first = std::max<int64_t>(std::max<int64_t>(top, box.top + 1), originY);
    const int64_t last = std::min<int64_t>(std::min<int64_t>(bottom, box.bottom - 1), originY + scale.height);
    // The order decides who wins a place, because a label is dropped when an earlier one stands
    // there. Between labels of one rank the nearest to the zero line comes first.
    std::stable_sort(labels.begin(), labels.end(), [zeroY](const Label& a, const Label& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return std::abs(a.y - zeroY) < std::abs(b.y - zeroY);
    });
    std::vector<std::pair<int64_t, int64_t>> taken;
    for (const Label& label : labels) {
        // Half the height lost by a smaller font is added, which keeps the text centred where the
        // 9 point one would stand. The upper limit is never below `first`, as clamp requires.
        const int64_t textTop = std::clamp<int64_t>(label.y + markToTop + (fullHeight - height) / 2, first,
                                                    std::max<int64_t>(last - height, first));
        // Where the strip shows fewer rows than a line of text needs, clamping cannot help and the
        // label is dropped.
        if (textTop + height > last || StringWidth(env, label.text.GetPtr()) > room)
            continue;
        const bool over = std::any_of(taken.begin(), taken.end(), [&](const std::pair<int64_t, int64_t>& t) {
            // The ranges exclude their end, so a label at rows 10 to 20 and one at 20 to 30 may
            // both stand.
            return textTop < t.second && t.first < textTop + height;
        });
        if (over)
            continue;
        taken.emplace_back(textTop, textTop + height);
        DrawStringRight(env, int16_t(right - 7), C16(textTop - 1 + ascent), label.text.GetPtr());
    }
    ResetGraphicEnv(env);
}

void VRLTresorRuleView::DrawPrintPage(CPPrintDoc*, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    const TresorScale& scale = mModule.GetScale();
    // The page's row alone matters: every page of that row carries the same stretch of the ruler.
    const int32_t row = page != nullptr ? std::max<int32_t>(page->GetRow(), 1) : 1;
    const int64_t pageHeight = pageRect.bottom - pageRect.top;
    // The same offsets and the same cut as the chart's printed page, so that both line up on
    // paper.
    const int64_t vOffset = (row - 1) * pageHeight;
    Rect area = pageRect;
    if (scale.height - vOffset < pageHeight)
        area.bottom = C16(pageRect.top + scale.height - vOffset);
    DrawRule(env, area.left, area.right, pageRect.top - vOffset, area, area.top, area.bottom);
}

// ---------------------------------------------------------------------------------------------
// The header strip.

VRLTresorHeaderView::VRLTresorHeaderView(VRLTresorDisplay& module, port::gui::ViewWindow* parent,
                                         const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPWindowHeaderView(parent, rect, paneId), mModule(module), mDate(GetCurrentDateTime()),
      mPeriodEnd(GetCurrentDateTime())
{
    mModule.mHeader = this;
    mModule.GetTresorModule().AddListener(this, true);
}

VRLTresorHeaderView::~VRLTresorHeaderView()
{
    if (mModule.mHeader == this)
        mModule.mHeader = nullptr;
}

void VRLTresorHeaderView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                          void*)
{
    if (sender != static_cast<CPBroadcaster*>(&mModule.GetTresorModule()))
        return;
    // Three events change the line: another currency, another period and a cursor move. The
    // figures are fetched anew for each.
    if ((messageClass == kMsgClassModule && message == kMsgModuleDevise) ||
        (messageClass == kMsgClassTresor && (message == kMsgTresorPeriod || message == kMsgTresorCursor)))
        UpdateValues();
}

// Takes the dates and figures the line will show and asks for a repaint. Nothing is drawn here.
void VRLTresorHeaderView::UpdateValues()
{
    int32_t start = 0, end = 0;
    const bool period = mModule.GetSelectedDates(start, end);
    mDate = start;
    // A period end of 0 marks a single date, and is tested that way wherever the line is built.
    mPeriodEnd = period ? end : 0;
    VRLTotaux* totaux = mModule.GetTresorTotaux();
    if (totaux != nullptr) {
        if (period) {
            // Stored as lowest, highest, mean and deviation, the order in which the line's text
            // takes them.
            totaux->GetBankBalanceStatistics(mDate, mPeriodEnd, mStats[0], mStats[1], mStats[2], mStats[3]);
        } else {
            totaux->GetCumulsAt(mDate, mBalances);
            if (mModule.AreSimulationsShown())
                mSimulation = mModule.GetShownSimulationCurve()->BalanceAt(mDate);
        }
    }
    // Drawn at the window's next paint: a drag's steps between two paints draw the line once,
    // and only the line's band is painted while the image holds the last whole paint.
    if (mShownValid) {
        Rect frame;
        GetFrame(frame);
        GetViewWindow().InvalidateArea(
            port::gui::DeviceRect{frame.left, frame.top, frame.right, frame.bottom});
    } else {
        Refresh(nullptr);
    }
}

// The line as one plain text. LineRuns builds the same pieces in colour, so a change to the
// wording or the order of the pieces belongs in both. The result is `text` itself, left empty when
// there is no date.
Str255& VRLTresorHeaderView::GetLineText(Str255& text)
{
    text.InitEmpty();
    if (mDate == 0)
        return text;
    const bool converted = mModule.ConvertsAmounts();
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : int16_t(2);
    const bool separator = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    const auto amount = [&](double value) {
        Str255 number;
        NumberToPString(converted ? mModule.ConvertShown(value) : value, number.GetPtr(), uint16_t(decimals),
                        separator);
        return number;
    };
    // Fills in one text of the list: the n-th value replaces placeholder n, and a null pointer
    // leaves that placeholder alone.
    const auto piece = [&](int16_t index, const Str255* a, const Str255* b, const Str255* c,
                           const Str255* d) {
        Str255 part = Str255::FromStringTable(kHeaderTextList, index);
        const Str255* values[] = {a, b, c, d};
        for (int n = 0; n < 4; ++n)
            if (values[n] != nullptr)
                ReplacePlaceholder(part.GetPtr(), n + 1, values[n]->GetPtr());
        AppendText(text, part);
    };
    Str255 first, second;
    DateToShortText(mDate, first.GetPtr());
    // A single date takes texts 1 to 5, a period texts 6 and 7.
    if (mPeriodEnd == 0) {
        piece(1, &first, nullptr, nullptr, nullptr);
        const Str255 bank = amount(mBalances.pointe), real = amount(mBalances.engage),
                     final = amount(mBalances.prevu);
        piece(2, &bank, nullptr, nullptr, nullptr);
        piece(3, &real, nullptr, nullptr, nullptr);
        piece(4, &final, nullptr, nullptr, nullptr);
        if (mModule.AreSimulationsShown()) {
            const Str255 simulation = amount(mSimulation);
            piece(5, &simulation, nullptr, nullptr, nullptr);
        }
    } else {
        DateToShortText(mPeriodEnd, second.GetPtr());
        piece(6, &first, &second, nullptr, nullptr);
        const Str255 low = amount(mStats[0]), high = amount(mStats[1]), mean = amount(mStats[2]),
                     deviation = amount(mStats[3]);
        piece(7, &low, &high, &mean, &deviation);
    }
    // The currency is named only when the amounts are converted, between the two halves of the
    // suffix.
    if (converted && CurrentGroupe != nullptr) {
        Str255 symbol;
        CurrentGroupe->GetDeviseSymbol(int32_t(mModule.GetSymbolDevise()), symbol.GetPtr());
        AppendText(text, Str255::FromStringTable(kCurrencySuffixList, 1));
        AppendText(text, symbol);
        AppendText(text, Str255::FromStringTable(kCurrencySuffixList, 2));
    }
    return text;
}

// Builds the line as pieces of one colour each, with their positions. Labels and values are
// separate runs, so that a repaint can replace a figure and leave its label alone. The widths
// depend on the line's current size, so SetLineSize must come first.
std::vector<VRLTresorHeaderView::Run> VRLTresorHeaderView::LineRuns(CPGraphicEnv& env, bool colour)
{
    std::vector<Run> runs;
    if (mDate == 0)
        return runs;
    const bool converted = mModule.ConvertsAmounts();
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : int16_t(2);
    const bool separator = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    // The last figures written are kept: between two dates with no operation the balances stay.
    const char decimalMark = GetDecimalSeparator(), groupMark = GetThousandsSeparator();
    const auto amount = [&](double value) {
        const double shown = converted ? mModule.ConvertShown(value) : value;
        for (const AmountText& kept : mAmountTexts)
            if (kept.valid && kept.decimals == decimals && kept.separator == separator &&
                kept.decimalMark == decimalMark && kept.groupMark == groupMark &&
                std::memcmp(&kept.value, &shown, sizeof shown) == 0)
                return kept.text;
        // The slots are reused in turn, the one written longest ago first. Since a slot can be
        // overwritten by the next amount, the text is returned as a copy.
        AmountText& next = mAmountTexts[mNextAmountText];
        mNextAmountText = (mNextAmountText + 1) % mAmountTexts.size();
        NumberToPString(shown, next.text.GetPtr(), uint16_t(decimals), separator);
        next.value = shown;
        next.decimals = decimals;
        next.separator = separator;
        next.decimalMark = decimalMark;
        next.groupMark = groupMark;
        next.valid = true;
        return next.text;
    };
    // A piece of the line: its labels and values (at their placeholders) as runs of one colour.
    // Its text is split once into labels and placeholders (1 to 4).
    runs.reserve(16);
    const auto piece = [&](int16_t index, std::initializer_list<Str255> values) {
        // Split on first use and kept in the view. The split does not depend on the values, which
        // are put in on every call.
        std::vector<std::pair<Str255, int>>& parts = mPieces[index];
        if (parts.empty()) {
            const Str255 text = Str255::FromStringTable(kHeaderTextList, index);
            const ConstPStr bytes = text.GetPtr();
            Str255 label;
            const auto flush = [&] {
                if (label.GetLength() > 0)
                    parts.emplace_back(label, 0);
                label.InitEmpty();
            };
            for (int n = 1; n <= bytes[0]; ++n) {
                // A placeholder is a caret followed by 1 to 4. A text such as "du ^1 au ^2"
                // becomes a label, value 1, a label and value 2; any other caret stays an ordinary
                // character.
                const int digit = n < bytes[0] && bytes[n] == '^' ? bytes[n + 1] - '0' : 0;
                if (digit >= 1 && digit <= 4) {
                    flush();
                    parts.emplace_back(Str255(), digit);
                    // Steps over the digit as well; the loop's own increment passes only the
                    // caret.
                    ++n;
                } else if (label.GetLength() < 255) {
                    const Str255 before = label;
                    Str255 character;
                    character.InitFromChar(bytes[n]);
                    label.InitConcat(before, character);
                }
            }
            flush();
            // An empty text stands as one empty label: it is read once all the same.
            if (parts.empty())
                parts.emplace_back(Str255(), 0);
        }
        // Taken from the current colour, so the colour must be set before a piece is built.
        const uint32_t rgb = env.foreColor.ToRgb();
        Str255 label;
        const auto flush = [&] {
            if (label.GetLength() > 0)
                runs.push_back(Run{label, rgb, false});
            label.InitEmpty();
        };
        for (const auto& [text, digit] : parts) {
            // The label gathered so far is closed first, so that runs keep the order of the text.
            if (digit >= 1 && digit <= int(values.size())) {
                flush();
                runs.push_back(Run{*(values.begin() + (digit - 1)), rgb, true});
            } else if (digit == 0) {
                AppendText(label, text);
            } else {
                // A placeholder without a value stays as written.
                const uint8_t mark[3] = {2, '^', uint8_t('0' + digit)};
                AppendText(label, Str255(mark));
            }
        }
        flush();
    };
    // Returns a reference into a small set of slots reused in turn, valid until a later call needs
    // the slot.
    const auto date = [this](int32_t value) -> const Str255& {
        for (const DateText& kept : mDateTexts)
            if (kept.valid && kept.date == value)
                return kept.text;
        DateText& next = mDateTexts[mNextDateText];
        mNextDateText = (mNextDateText + 1) % mDateTexts.size();
        DateToShortText(value, next.text.GetPtr());
        next.date = value;
        next.valid = true;
        return next.text;
    };
    // Copied, because looking up the period's end below could reuse the slot this text is in.
    const Str255 first = date(mDate);
    int16_t lastKind = -1;
    SetForeColor(env, 0, 0, 0);
    if (mPeriodEnd == 0) {
        piece(1, {first});
        // Text number, amount and colour of each balance, in the order they appear on the line.
        const struct {
            int16_t index;
            double value;
            int16_t kind;
        } parts[] = {{2, mBalances.pointe, kColorKindPointe},
                     {3, mBalances.engage, kColorKindEngage},
                     {4, mBalances.prevu, kColorKindPrevu},
                     {5, mSimulation, kColorKindBudget}};
        for (const auto& p : parts) {
            if (p.index == 5 && !mModule.AreSimulationsShown())
                continue;
            SetKindColor(env, p.kind, colour);
            piece(p.index, {amount(p.value)});
            lastKind = p.kind;
        }
    } else {
        piece(6, {first, date(mPeriodEnd)});
        SetKindColor(env, kColorKindPointe, colour);
        piece(7, {amount(mStats[0]), amount(mStats[1]), amount(mStats[2]), amount(mStats[3])});
        lastKind = kColorKindPointe;
    }
    if (converted && CurrentGroupe != nullptr) {
        Str255 suffix = Str255::FromStringTable(kCurrencySuffixList, 1), symbol,
               close = Str255::FromStringTable(kCurrencySuffixList, 2);
        CurrentGroupe->GetDeviseSymbol(int32_t(mModule.GetSymbolDevise()), symbol.GetPtr());
        AppendText(suffix, symbol);
        AppendText(suffix, close);
        // The suffix takes the colour of the last figure before it.
        if (lastKind >= 0)
            SetKindColor(env, lastKind, colour);
        runs.push_back(Run{suffix, env.foreColor.ToRgb(), false});
    }
    // Laid out one after the other from the left margin.
    int32_t x = 14;
    for (Run& run : runs) {
        run.x = x;
        run.width = RunWidth(env, run);
        x += run.width;
    }
    return runs;
}

// Labels are measured once each; values (digits, separators, dates, minus) as the sum of their
// characters' advances, each measured once: the line's font is always the same.
int32_t VRLTresorHeaderView::RunWidth(CPGraphicEnv& env, const Run& run)
{
    // StringWidth's measure, through the characters the device keeps.
    const auto measure = [&env](std::string_view text) -> int32_t {
        if (!env.device)
            return 0;
        EnvFontScope scope(env);
        return int16_t(env.device->KeptTextWidth(text));
    };
    // Labels are few and fixed, so they are measured whole. Figures change all the time, and are
    // added up from their characters without measuring each new text.
    if (!run.value) {
        const auto known = mLabelWidths.find(run.text.View());
        if (known != mLabelWidths.end())
            return known->second;
        const int32_t width = measure(run.text.View());
        // The table stops growing at 64 labels; beyond that a label is still measured, only not
        // kept.
        if (mLabelWidths.size() < 64)
            mLabelWidths.emplace(std::string(run.text.View()), width);
        return width;
    }
    int32_t width = 0;
    for (const char c : run.text.View()) {
        // A negative width means that the character has not been measured yet. ChangedCharacters
        // reads these same widths to locate a digit.
        int32_t& advance = mCharWidths[uint8_t(c)];
        if (advance < 0)
            advance = measure(std::string_view(&c, 1));
        width += advance;
    }
    return width;
}

namespace {

// The strip of a header without its line, drawn once for each size and colour mode: the bevels'
// colours are the fixed system colours, so every header of that size shows the same.
const port::gui::OffscreenImage* HeaderBackground(int32_t width, int32_t height, bool colour,
                                                  int32_t bitsPerPixel)
{
    struct Kept {
        int32_t width, height;
        bool colour;
        std::unique_ptr<port::gui::OffscreenImage> image;
    };
    constexpr size_t kKept = 4;
    // Never destroyed: images outlive no application this way at the program's end.
    static auto& kept = *new std::vector<Kept>;
    for (const Kept& k : kept)
        if (k.width == width && k.height == height && k.colour == colour)
            return k.image.get();
    auto image = std::make_unique<port::gui::OffscreenImage>();
    if (width > 32000 || height > 32000 || !image->Create(width, height))
        return nullptr;
    port::gui::PainterContext context(*image);
    context.SetBitsPerPixel(bitsPerPixel);
    CPGraphicEnv env;
    InitGraphicEnv(env, &context);
    ResetColors(env);
    // The same two shapes as in Draw, with the frame at 0, 0. They must be changed together, or
    // the strip would look different depending on how it is painted.
    DrawBevelPlain(env, Rect{0, 0, int16_t(height), int16_t(width)}, colour);
    DrawBevelBoxOf(env, Rect{5, 6, 30, int16_t(width - 6)}, colour);
    // At four images the oldest one is freed to make room.
    if (kept.size() >= kKept)
        kept.erase(kept.begin());
    kept.push_back(Kept{width, height, colour, std::move(image)});
    return kept.back().image.get();
}

} // namespace

void VRLTresorHeaderView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    // Whatever this draws on, the window's image is no longer known to hold the line.
    mShownValid = false;
    const bool colour = IsColorContext(env);
    ResetColors(env);
    DrawBevelPlain(env, frame, colour);
    // The inset box spans rows 5 to 30 of the strip; the text's baseline at row 22 falls inside
    // it.
    DrawBevelBoxOf(env,
                   Rect{int16_t(frame.top + 5), int16_t(frame.left + 6), int16_t(frame.top + 30),
                        int16_t(frame.right - 6)},
                   colour);
    // The device may not be the window here, so its font metrics are asked for instead of taken
    // from the kept ones.
    DrawLine(env, frame, colour, false);
}

// Prints the line into a band of the page. LineRuns supplies the texts and colours; the positions
// it gives are ignored, since each run is measured again with the page's font.
void VRLTresorHeaderView::DrawPrintLine(CPGraphicEnv& env, const Rect& band)
{
    mShownValid = false;
    // The kept widths are the window's font's: the page's are measured here.
    const auto labelWidths = mLabelWidths;
    const auto charWidths = mCharWidths;
    const std::vector<Run> runs = LineRuns(env, IsColorContext(env));
    mLabelWidths = labelWidths;
    mCharWidths = charWidths;
    if (runs.empty())
        return;
    const int32_t room = band.right - band.left - 8;
    int16_t size = 12;
    // Sizes 12 down to 8 are measured; if none fits, 7 is taken without a test.
    for (; size > 7; --size) {
        SetTextStyle(env, 1, size, 0, 0);
        int32_t width = 0;
        for (const Run& run : runs)
            width += StringWidth(env, run.text.GetPtr());
        if (width <= room)
            break;
    }
    SetTextStyle(env, 1, size, 0, 0);
    const int32_t ascent = GetFontAscent(env);
    int32_t x = band.left + 4;
    // The text is centred by its height: in a band 40 high, a font of height 14 and ascent 11 has
    // its baseline 13 + 11 = 24 rows down.
    const int16_t baseline = int16_t(band.top + (band.bottom - band.top - GetFontHeight(env)) / 2 + ascent);
    for (const Run& run : runs) {
        env.foreColor = EnvColor{uint8_t(run.rgb >> 16), uint8_t(run.rgb >> 8), uint8_t(run.rgb)};
        DrawString(env, int16_t(x), baseline, run.text.GetPtr());
        x += StringWidth(env, run.text.GetPtr());
    }
    ResetColors(env);
}

void VRLTresorHeaderView::WindowFontMetrics(CPGraphicEnv& env, int32_t& ascent, int32_t& descent)
{
    // Negative until measured at this size; SetLineSize exchanges the kept values with those of
    // another size.
    if (mWindowAscent < 0) {
        EnvFontScope font(env);
        env.device->GetFontMetrics(mWindowAscent, mWindowDescent);
    }
    ascent = mWindowAscent;
    descent = mWindowDescent;
}

bool VRLTresorHeaderView::LineFits(const std::vector<Run>& runs, const Rect& frame) const
{
    // An empty line always fits. The last run's right end is the width of the whole line, left
    // margin included.
    return runs.empty() || runs.back().x + runs.back().width <= frame.right - frame.left - kLineMargin;
}

void VRLTresorHeaderView::SetLineSize(int16_t size)
{
    if (size == mLineSize)
        return;
    // The kept widths and metrics are those of the line's font: each size keeps its own.
    SizeCache& was = mSizeCaches[size_t(mLineSize - kSmallestLineSize)];
    std::swap(was.labelWidths, mLabelWidths);
    std::swap(was.charWidths, mCharWidths);
    std::swap(was.ascent, mWindowAscent);
    std::swap(was.descent, mWindowDescent);
    mLineSize = size;
    SizeCache& now = mSizeCaches[size_t(size - kSmallestLineSize)];
    std::swap(now.labelWidths, mLabelWidths);
    std::swap(now.charWidths, mCharWidths);
    std::swap(now.ascent, mWindowAscent);
    std::swap(now.descent, mWindowDescent);
}

// Builds the line at the largest size that fits the frame, or at the smallest when none does. The
// chosen size stays selected in `env`, and the drawing that follows depends on it.
std::vector<VRLTresorHeaderView::Run> VRLTresorHeaderView::FittedRuns(CPGraphicEnv& env, const Rect& frame,
                                                                      bool colour)
{
    std::vector<Run> runs;
    for (int16_t size = kLineSize; size >= kSmallestLineSize; --size) {
        // Before LineRuns, so that the widths it measures are stored under the right size.
        SetLineSize(size);
        SetTextStyle(env, 1, size, 0, 0);
        runs = LineRuns(env, colour);
        if (LineFits(runs, frame))
            break;
    }
    return runs;
}

// Draws the line and leaves in mDrawn what was drawn, which Paint then records as shown. `window`
// allows the kept font metrics to be used.
void VRLTresorHeaderView::DrawLine(CPGraphicEnv& env, const Rect& frame, bool colour, bool window)
{
    // Emptied even when there is no date, so that no earlier line passes for the one on screen.
    mDrawn.clear();
    if (mDate == 0)
        return;
    mDrawn = FittedRuns(env, frame, colour);
    const int16_t baseline = int16_t(frame.top + 22);
    int32_t ascent = 0, descent = 0;
    if (window)
        WindowFontMetrics(env, ascent, descent);
    // As DrawString draws each run, from the characters the device keeps.
    EnvFontScope font(env);
    if (!window)
        env.device->GetFontMetrics(ascent, descent);
    // The device places text by its top, one row below baseline less ascent.
    const int32_t top = baseline + 1 - ascent;
    for (const Run& run : mDrawn) {
        env.foreColor = EnvColor{uint8_t(run.rgb >> 16), uint8_t(run.rgb >> 8), uint8_t(run.rgb)};
        const int32_t x = frame.left + run.x;
        env.device->DrawKeptText(x, top, run.text.View(), run.rgb);
        env.device->MoveTo(x + env.device->KeptTextWidth(run.text.View()), top);
    }
    ResetColors(env);
}

// A whole paint. It ends by recording the frame, the colour mode, the size and the runs, which are
// what PaintArea compares with.
void VRLTresorHeaderView::Paint(port::gui::DrawContext& context)
{
    CPGraphicEnv env;
    InitGraphicEnv(env, &context);
    Rect frame;
    GetFrame(frame);
    const bool colour = IsColorContext(env);
    const int32_t width = frame.right - frame.left, height = frame.bottom - frame.top;
    // On an image (the window's), the strip comes from the kept one.
    const bool image = dynamic_cast<port::gui::PainterContext*>(&context) != nullptr;
    const port::gui::OffscreenImage* background =
        image && width > 0 && height > 0 ? HeaderBackground(width, height, colour, context.BitsPerPixel())
                                         : nullptr;
    if (background != nullptr) {
        // What Draw draws: the strip (copied), then the line.
        context.CopyOpaqueImage(*background, frame.left, frame.top, width, height, 0, 0);
        ResetColors(env);
        DrawLine(env, frame, colour, true);
    } else {
        // Draw runs in this case and clears mShownValid, which is why the record below comes last.
        CPView::Paint(context);
    }
    mShownFrame = frame;
    mShownColour = colour;
    mShownSize = mLineSize;
    mShown = mDrawn;
    mShownValid = true;
    mModule.PanePainted();
}

// A figure that kept its place, its width and its number of characters: the columns (from the
// line's left) from its first to its last character that changed, by the characters' advances.
// An empty span for any other change.
std::pair<int32_t, int32_t> VRLTresorHeaderView::ChangedCharacters(const Run& now, const Run& was) const
{
    const std::string_view a = now.text.View(), b = was.text.View();
    if (!now.value || !was.value || now.x != was.x || now.width != was.width || now.rgb != was.rgb ||
        a.size() != b.size())
        return {0, 0};
    // Narrows the text from both ends to the characters that differ. For 120 becoming 150 at
    // column 100, with digits 7 wide, first is 1 and last is 2, and the span is 107 to 114.
    size_t first = 0, last = a.size();
    while (first < last && a[first] == b[first])
        ++first;
    while (last > first && a[last - 1] == b[last - 1])
        --last;
    int32_t left = now.x, right = now.x + now.width;
    for (size_t i = 0; i < first; ++i)
        left += mCharWidths[uint8_t(a[i])];
    // The widths are looked up without measuring: LineRuns has just measured every character of
    // `now`.
    for (size_t i = last; i < a.size(); ++i)
        right -= mCharWidths[uint8_t(a[i])];
    return {left, right};
}

// Repaints only what changed in the line since the last paint. It needs the window to hold the
// line in mShown at the same frame, colour mode and size, and paints everything when one of these
// fails.
void VRLTresorHeaderView::PaintArea(port::gui::DrawContext& context, const port::gui::DeviceRect& area)
{
    CPGraphicEnv env;
    InitGraphicEnv(env, &context);
    Rect frame;
    GetFrame(frame);
    const bool colour = IsColorContext(env);
    const bool sameFrame = frame.top == mShownFrame.top && frame.left == mShownFrame.left &&
                           frame.bottom == mShownFrame.bottom && frame.right == mShownFrame.right;
    if (!mShownValid || !sameFrame || colour != mShownColour) {
        // The image no longer holds the last whole paint: draw the whole at the next paint.
        Paint(context);
        // Paint may have been clipped to the area, so its record of a whole line is withdrawn
        // until the next full paint.
        mShownValid = false;
        GetViewWindow().Invalidate();
        return;
    }
    const int32_t width = frame.right - frame.left, height = frame.bottom - frame.top;
    const port::gui::OffscreenImage* background =
        width > 0 && height > 0 ? HeaderBackground(width, height, colour, context.BitsPerPixel()) : nullptr;
    if (background == nullptr) {
        context.SetClip(nullptr);
        Paint(context);
        GetViewWindow().Invalidate();
        return;
    }
    std::vector<Run> runs = FittedRuns(env, frame, colour);
    // At another size every character moves, so nothing on screen can be kept.
    if (mLineSize != mShownSize) {
        // The line fits the box at another size than the one shown: drawn again whole.
        Paint(context);
        mShownValid = false;
        GetViewWindow().Invalidate();
        return;
    }
    // The line's font, selected once: the rows of the text (a pixel more each side) and where
    // DrawString puts it.
    EnvFontScope font(env);
    int32_t ascent = 0, descent = 0;
    WindowFontMetrics(env, ascent, descent);
    const int32_t baseline = frame.top + 22;
    // The rows the text can touch, within the strip. With an ascent of 11 and a descent of 3 these
    // are rows 10 to 27 of the frame.
    const Rect band{int16_t(std::max<int32_t>(frame.top, baseline - ascent - 1)), frame.left,
                    int16_t(std::min<int32_t>(frame.bottom, baseline + descent + 2)), frame.right};
    // The columns of every run that changed, old and new, a little wider for overhanging glyphs;
    // of a figure whose characters kept their places (as many, the same width), only those from
    // its first to its last changed character (kept with the run as `inPlace`).
    struct Erased {
        int32_t left, right;
        size_t run;
    };
    std::vector<Erased> erased;
    std::vector<std::pair<int32_t, int32_t>> inPlace(runs.size());
    const auto same = [](const Run& a, const Run& b) {
        return a.x == b.x && a.width == b.width && a.rgb == b.rgb && a.value == b.value && a.text == b.text;
    };
    // Two pixels more on each side, for glyphs that reach past their advance.
    const auto columns = [&](const Run& run) {
        return std::pair<int32_t, int32_t>{frame.left + run.x - 2, frame.left + run.x + run.width + 2};
    };
    // Runs are paired by position on the line. An old run without a new one is only erased, a new
    // one without an old one only drawn.
    for (size_t n = 0; n < std::max(runs.size(), mShown.size()); ++n) {
        const bool inNew = n < runs.size(), inShown = n < mShown.size();
        if (inNew && inShown && same(runs[n], mShown[n]))
            continue;
        if (inNew && inShown) {
            // The span is empty when the figure moved or changed width, and the run then goes
            // through the general case below.
            const std::pair<int32_t, int32_t> changed = ChangedCharacters(runs[n], mShown[n]);
            if (changed.first < changed.second) {
                inPlace[n] = {frame.left + changed.first - 2, frame.left + changed.second + 2};
                erased.push_back({inPlace[n].first, inPlace[n].second, n});
                continue;
            }
        }
        // Both places are cleared, since the run may have moved or changed its width.
        if (inShown)
            erased.push_back({columns(mShown[n]).first, columns(mShown[n]).second, n});
        if (inNew)
            erased.push_back({columns(runs[n]).first, columns(runs[n]).second, n});
    }
    // Drawn whole: a run whose columns erased columns reach, other than its own changed characters.
    const auto drawnWhole = [&](size_t n) {
        const std::pair<int32_t, int32_t> span = columns(runs[n]);
        for (const Erased& e : erased)
            if ((e.run != n || inPlace[n].first == inPlace[n].second) && span.first < e.right &&
                e.left < span.second)
                return true;
        return false;
    };
    for (const Erased& e : erased) {
        // The old text is removed by copying the bare strip back over it, within the frame and the
        // area to paint.
        const int32_t left = std::max<int32_t>(e.left, std::max<int32_t>(frame.left, area.left));
        const int32_t right = std::min<int32_t>(e.right, std::min<int32_t>(frame.right, area.right));
        if (left < right)
            context.CopyOpaqueImage(*background, left, band.top, right - left, band.bottom - band.top,
                                    left - frame.left, band.top - frame.top);
    }
    // A figure changed in place is drawn whole over its erased columns only: its other characters
    // stand where the image holds them.
    const int32_t top = baseline + 1 - ascent;
    const port::gui::DeviceRect* paintClip = context.GetClip();
    // The clip is copied by value, because SetClip below may change what the pointer refers to.
    const port::gui::DeviceRect kept = paintClip != nullptr ? *paintClip : port::gui::DeviceRect{};
    int32_t originX = 0, originY = 0;
    context.GetOrigin(originX, originY);
    for (size_t n = 0; n < runs.size(); ++n) {
        const Run& run = runs[n];
        if (drawnWhole(n)) {
            context.DrawKeptText(frame.left + run.x, top, run.text.View(), run.rgb);
            continue;
        }
        // A clip is in device coordinates, so the origin is added here, while the text is drawn in
        // coordinates that the origin still has to move.
        port::gui::DeviceRect clip{inPlace[n].first + originX, -int32_t(kFar), inPlace[n].second + originX,
                                   int32_t(kFar)};
        if (paintClip != nullptr)
            clip = port::gui::DeviceRect{std::max(clip.left, kept.left), kept.top,
                                         std::min(clip.right, kept.right), kept.bottom};
        // An unchanged run has a span of 0 to 0, which leaves an empty clip: it is not drawn, and
        // the window keeps it as it is.
        if (clip.left < clip.right) {
            context.SetClip(&clip);
            context.DrawKeptText(frame.left + run.x, top, run.text.View(), run.rgb);
            context.SetClip(paintClip != nullptr ? &kept : nullptr);
        }
    }
    ResetColors(env);
    // The window now holds these runs, and the next partial paint compares with them. The frame,
    // colour and size recorded before still apply.
    mShown = std::move(runs);
    mModule.PanePainted();
}

// ---------------------------------------------------------------------------------------------
// Scroller, divider, filler.

VRLTresorScrollView::VRLTresorScrollView(VRLTresorDisplay& module, port::gui::ViewWindow* parent,
                                         const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPScrollerView(parent, rect, paneId), mModule(module)
{
    mModule.mScroller = this;
}

VRLTresorScrollView::~VRLTresorScrollView()
{
    if (mModule.mScroller == this)
        mModule.mScroller = nullptr;
}

CPScrollingView* VRLTresorScrollView::GetScrollingView()
{
    // The chart alone is scrolled from here; it passes the movement on to the ruler. Null while
    // there is no chart.
    return mModule.mChart;
}

Rect& VRLTresorScrollView::GetContentFrame(Rect& rect)
{
    GetFrame(rect);
    // The ruler takes its width from the left of the scroller, and the chart gets the rest.
    if (mModule.mRule != nullptr)
        rect.left = int16_t(rect.left + mModule.mRule->GetWidth());
    return rect;
}

namespace {

// Turns a scroll bar action into a position in units. With 300 pixels visible and units of 30 a
// page is 10; out of 50 units the last position is 40, so a page down from 35 gives 40, not 45.
int32_t UnitPosition(int32_t code, int32_t current, int32_t thumb, const CPScrollerView::AxisInfo& axis)
{
    const int32_t page = std::max(axis.visible / axis.unit, 1);
    const int32_t last = std::max(axis.Units() - page, 0);
    int32_t position = current;
    switch (code) {
    case port::gui::kScrollLineUp:
        position -= 1;
        break;
    case port::gui::kScrollLineDown:
        position += 1;
        break;
    case port::gui::kScrollPageUp:
        position -= page;
        break;
    case port::gui::kScrollPageDown:
        position += page;
        break;
    case port::gui::kScrollThumbPosition:
    case port::gui::kScrollThumbTrack:
        position = thumb;
        break;
    case port::gui::kScrollTop:
        position = 0;
        break;
    case port::gui::kScrollBottom:
        position = last;
        break;
    default:
        // An action it does not know leaves the position as it is, without clamping.
        return current;
    }
    return std::clamp(position, 0, last);
}

} // namespace

bool VRLTresorScrollView::OnScroll(int32_t code, int32_t position, bool doScroll)
{
    CPScrollingView* view = GetScrollingView();
    // Without doScroll the call only asks, and the answer is yes. Told to scroll with no chart, it
    // reports false.
    if (!doScroll || view == nullptr)
        return view != nullptr || !doScroll;
    AxisInfo h, v;
    ReadAxes(h, v);
    // Both axes share one code: the low byte is the horizontal action and the next byte the
    // vertical one.
    const int32_t newH = UnitPosition(code & 0xFF, mPositionH, position, h);
    const int32_t newV = UnitPosition((code >> 8) & 0xFF, mPositionV, position, v);
    if (newH != mPositionH || newV != mPositionV) {
        // The view moves first, then the scroller records the position that OnScroll compares with
        // next time.
        view->ScrollTo(newH, newV, true);
        ViewScrolledTo(newH, newV, true);
    }
    return true;
}

// The chart's pane at the scroller's size, and whether it needs a bar each way: down above the
// zoom that fills the pane, across where the zoom's days are wider than the pane.
void VRLTresorScrollView::ChartRoom(int32_t& width, int32_t& height, bool& across, bool& down)
{
    Rect content;
    GetContentFrame(content);
    width = content.right - content.left;
    height = content.bottom - content.top;
    // The vertical bar is settled first, because it narrows the pane: with a bar 16 wide, a chart
    // of 590 fits a pane of 600 but not the 584 that remain, and then needs a horizontal bar as
    // well.
    down = mModule.GetDisplaySettings().step2 > kTresorFitZoom;
    if (down)
        width -= port::gui::ViewWindow::ScrollBarSize();
    across = mModule.GetZoomScale().width > width;
    if (across)
        height -= port::gui::ViewWindow::ScrollBarSize();
}

bool VRLTresorScrollView::GetHScrollInfoLong(int32_t& imageWidth, int32_t& visibleWidth, int16_t& unit)
{
    if (!CPScrollerView::GetHScrollInfoLong(imageWidth, visibleWidth, unit))
        return false;
    int32_t width = 0, height = 0;
    bool across = false, down = false;
    ChartRoom(width, height, across, down);
    // A width of 0 tells the scroller that no bar is needed this way.
    imageWidth = across ? std::max(mModule.GetZoomScale().width, 1) : 0;
    return true;
}

bool VRLTresorScrollView::GetVScrollInfoLong(int32_t& imageHeight, int32_t& visibleHeight, int16_t& unit)
{
    if (!CPScrollerView::GetVScrollInfoLong(imageHeight, visibleHeight, unit))
        return false;
    int32_t width = 0, height = 0;
    bool across = false, down = false;
    ChartRoom(width, height, across, down);
    const int64_t step = std::max<int64_t>(unit, 1);
    // Taken from the height left after a horizontal bar, the height the chart is laid out over.
    const int64_t pixels = TresorZoomedHeight(std::max(height, 1), mModule.GetDisplaySettings().step2);
    // Rounded up to whole units, so that the last rows can be reached: 1001 pixels in units of 10
    // count as 1010.
    imageHeight = down ? int32_t((pixels + step - 1) / step * step) : 0;
    return true;
}

VRLCompteTresorViewDivider::VRLCompteTresorViewDivider(VRLCompteTresor& module, port::gui::ViewWindow* parent,
                                                       const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPViewDivider(true, parent, rect, paneId), mModule(module)
{
    mModule.mDivider = this;
}

VRLCompteTresorViewDivider::~VRLCompteTresorViewDivider()
{
    if (mModule.mDivider == this)
        mModule.mDivider = nullptr;
}

CPPane* VRLCompteTresorViewDivider::GetFirstPane()
{
    // The divider lies between the chart's scroller and the list of simulations. Both are read
    // from the module at each call, so a pane created or removed later is taken into account.
    return mModule.mScroller;
}

CPPane* VRLCompteTresorViewDivider::GetSecondPane()
{
    return mModule.mSimuList;
}

void VRLCompteTresorViewDivider::SetFirstSize(int32_t size)
{
    // The module keeps a 16-bit position; a larger size is limited rather than wrapped.
    mModule.SetDividerPosition(int16_t(std::clamp<int32_t>(size, -32000, 32000)));
}

VRLCompteTresorFillerView::VRLCompteTresorFillerView(VRLCompteTresor& module, port::gui::ViewWindow* parent,
                                                     const port::gui::DeviceRect& rect, uint32_t paneId)
    : CPPlacardView(parent, rect, paneId), mModule(module)
{
    mModule.mFiller = this;
}

VRLCompteTresorFillerView::~VRLCompteTresorFillerView()
{
    // Checked for the same reason as in the other views: a newer filler may already hold the
    // place.
    if (mModule.mFiller == this)
        mModule.mFiller = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The account's panes and the group's.

VRLCompteTresorView::VRLCompteTresorView(VRLCompte&, VRLCompteTresor& module, port::gui::ViewWindow* parent,
                                         const port::gui::DeviceRect& rect, uint32_t paneId)
    : VRLTresorChartView(module, parent, rect, paneId)
{
}

// The account is not used here. Only the module goes on to the base class, which does the
// registering and the drawing.
VRLCompteTresorRuleView::VRLCompteTresorRuleView(VRLCompte&, VRLCompteTresor& module,
                                                 port::gui::ViewWindow* parent,
                                                 const port::gui::DeviceRect& rect, uint32_t paneId)
    : VRLTresorRuleView(module, parent, rect, paneId)
{
}

VRLCompteTresorHeaderView::VRLCompteTresorHeaderView(VRLCompte&, VRLCompteTresor& module,
                                                     port::gui::ViewWindow* parent,
                                                     const port::gui::DeviceRect& rect, uint32_t paneId)
    : VRLTresorHeaderView(module, parent, rect, paneId)
{
}

VRLCompteTresorScrollView::VRLCompteTresorScrollView(VRLCompte&, VRLCompteTresor& module,
                                                     port::gui::ViewWindow* parent,
                                                     const port::gui::DeviceRect& rect, uint32_t paneId)
    : VRLTresorScrollView(module, parent, rect, paneId)
{
}

// The group's module passes through the same base type as an account's, so both charts run the
// same code and differ only in what their module answers.
VRLUserTresorView::VRLUserTresorView(VRLUserPreferences&, VRLUserTresor& module,
                                     port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                                     uint32_t paneId)
    : VRLTresorChartView(module, parent, rect, paneId)
{
}

VRLUserTresorRuleView::VRLUserTresorRuleView(VRLUserPreferences&, VRLUserTresor& module,
                                             port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                                             uint32_t paneId)
    : VRLTresorRuleView(module, parent, rect, paneId)
{
}

VRLUserTresorHeaderView::VRLUserTresorHeaderView(VRLUserPreferences&, VRLUserTresor& module,
                                                 port::gui::ViewWindow* parent,
                                                 const port::gui::DeviceRect& rect, uint32_t paneId)
    : VRLTresorHeaderView(module, parent, rect, paneId)
{
}

VRLUserTresorScrollView::VRLUserTresorScrollView(VRLUserPreferences&, VRLUserTresor& module,
                                                 port::gui::ViewWindow* parent,
                                                 const port::gui::DeviceRect& rect, uint32_t paneId)
    : VRLTresorScrollView(module, parent, rect, paneId)
{
}
