#pragma once
// What an account's (VRLCompteTresor) and the group's (VRLUserTresor) cash-flow modules share:
// the display settings (the 28-byte record), the displayed period of whole months, the chart's
// scale, the cursor, the period and scale commands, printing, and what the chart, ruler, header
// and scroller read of their module. The module keeps a pointer to each of these panes.

#include "foundation/CPMonthPeriod.h"
#include "foundation/CPPeriod.h"
#include "foundation/FourCharCode.h"
#include "foundation/Rect.h"
#include "model/account/AccountRecords.h"
#include "model/totals/TresorCumul.h"

#include <cstdint>

class CPPrintDoc;
class CPPrintPage;
class Str255;
class VRLModule;
class VRLTotaux;
class VRLTresorChartView;
class VRLTresorRuleView;
class VRLTresorHeaderView;
class VRLTresorScrollView;
struct CPGraphicEnv;

constexpr FourCharCode kMsgClassTresor = FourCharHi("TRES");
constexpr int32_t kMsgTresorPeriod = 1;   // parameter: the displayed period
constexpr int32_t kMsgTresorGrid = 2;     // the grid was shown or hidden
constexpr int32_t kMsgTresorCursor = 3;   // the cursor or the selected period moved
constexpr int32_t kMsgTresorSimuFont = 4; // the simulation list's font or size changed

constexpr int32_t kCmdTresorDetail = 1050;
constexpr int32_t kCmdTresorGrid = 3300;
constexpr int32_t kCmdTresorDayBack = 3301;
constexpr int32_t kCmdTresorDayForward = 3302;
constexpr int32_t kCmdTresorWiden = 3303;
constexpr int32_t kCmdTresorNarrow = 3304;
constexpr int32_t kCmdTresorEnlarge = 3305;
constexpr int32_t kCmdTresorReduce = 3306;
constexpr int32_t kCmdTresorPeriodStart = 9105;
constexpr int32_t kCmdTresorMonthCount = 9106;
constexpr int32_t kCmdTresorPreviousPeriod = 9108;
constexpr int32_t kCmdTresorNextPeriod = 9109;
constexpr int32_t kCmdTresorMonths3 = 9110;
constexpr int32_t kCmdTresorMonths24 = 9114;
constexpr int32_t kCmdTresorDevise = 9200;

constexpr int16_t kTresorMaxPixelsPerDay = 40;
constexpr int16_t kTresorRulerPixels = 66; // the amount ruler left of the chart
constexpr int16_t kTresorMaxMonthCount = 120;
// The vertical zoom stops where the image would pass a million pixels.
constexpr int64_t kTresorMaxImageHeight = 1000000;
// The vertical zoom at which the chart's amounts fill its pane (the settings' default): each step
// above makes the chart a fortieth of its pane taller, each step below as much shorter.
constexpr int16_t kTresorFitZoom = 40;

// The settings as they are read: pixels per day within 1 to 40, zoom at least 1, a divider
// below 1 read as 200, a missing period as the current calendar year.
VRLCompteTresorPrefs SoundTresorPrefs(const VRLCompteTresorPrefs& stored);
// The period of whole months the settings name (the end is the first day after the period).
CPMonthPeriod TresorPrefsPeriod(const VRLCompteTresorPrefs& prefs);

// The chart's height over a pane `height` high at a vertical zoom: the pane's at the zoom that
// fills it, a fortieth more or less a step, within 1 to a million pixels.
int64_t TresorZoomedHeight(int64_t height, int16_t zoom);
// The abscissa of a date in a scale's image (its width over the period's days) and the date at
// an abscissa; with a width of whole pixels per day, those of the pixels per day.
// Days of the scale's period, at least 1.
int64_t TresorScaleDays(const TresorScale& scale);
int64_t TresorScaleDateX(const TresorScale& scale, int32_t date);
int32_t TresorScaleXDate(const TresorScale& scale, int64_t x);

class VRLTresorDisplay {
public:
    virtual ~VRLTresorDisplay() = default;

    // The module itself: its messages, its display currency.
    virtual VRLModule& GetTresorModule() = 0;
    // The totals whose three curves are drawn: the account's, or the group's in its reference
    // currency.
    virtual VRLTotaux* GetTresorTotaux() = 0;
    virtual bool AreSimulationsShown() const { return false; }
    // The simulation curve while it is shown, else none.
    virtual TresorCumul* GetShownSimulationCurve() { return nullptr; }
    // Scale and panes computed again.
    virtual void RecomputeCurve() = 0;
    // The curves' amounts moved (an operation changed): the scale is computed again and, while it
    // stays as the panes were laid out for, only the chart's columns whose curves moved and the
    // header's changed figures are drawn again (no new layout, ruler or whole header).
    void CurvesMoved();
    // The totals' curves moved ('TOTO' 7, heard by the chart): CurvesMoved, unless the module
    // moves a curve of its own with the same change a moment later and draws both at once then.
    virtual void TotalsMoved() { CurvesMoved(); }
    // A pane was painted: no change of the curves is under way any longer.
    virtual void PanePainted() {}
    bool AreOnlyAmountsMoving() const { return mOnlyAmountsMoving; }
    // Whether the panes were last laid out for this scale and vertical scroll unit; NotePanesLayout
    // records them.
    bool ArePanesLaidOutFor(int16_t unitV) const;
    void NotePanesLayout(int16_t unitV);
    // The window layer lays the panes out again (after the bars, the simulations or the divider moved).
    virtual void LayoutPanes(bool) {}
    virtual void OpenSelectionDetail() = 0;
    // The toolbar's currency list (the window layer's); none headless.
    virtual FourCharCode GetToolbarDevise() { return 0; }
    virtual void ShowToolbarDevise(FourCharCode) {}
    // Whether amounts are shown converted (the display currency is another than the curves'),
    // and the conversion.
    virtual bool ConvertsAmounts() = 0;
    virtual double ConvertShown(double amount) = 0;
    // The currency whose symbol stands at the ruler's zero and after converted amounts.
    virtual FourCharCode GetSymbolDevise() = 0;
    // Pixels per currency unit for each step of the vertical zoom (account 0.5/1000).
    virtual double ZoomScale() const { return 0.5 / 1000.0; }

    const VRLCompteTresorPrefs& GetDisplaySettings() const { return mPrefs; }
    // The scale the panes draw with: laid out over the chart's pane (LaidOutScale).
    const TresorScale& GetScale() const { return mScale; }
    const TresorScaleRequest& GetScaleRequest() const { return mRequest; }
    // The scale at the settings' zoom over the period's days (its amounts over the days drawn).
    const TresorScale& GetZoomScale() const { return mZoomScale; }
    bool IsGridShown() const { return mPrefs.displayOption != 0; }
    void SetGridShown(bool shown);
    const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    int32_t GetMonthCount() const { return mPeriod.GetMonthCount(); }
    // The period the chart spans: the first day of the start month to the day after the last.
    CPPeriod GetChartPeriod() const;
    bool IsFinalShown() const { return mPrefs.countPrevu != 0; }
    bool IsReelShown() const { return mPrefs.countEngage != 0; }
    bool IsBanqueShown() const { return mPrefs.countPointe != 0; }

    // The cursor: the chart's when it exists, else kept here.
    int32_t GetCursorDate();
    void SetCursorDate(int32_t date);
    // The cursor placed on a date with the chart centred on its curves (the window opens, the
    // period moved past the cursor).
    void PlaceCursor(int32_t date);
    // The cursor date, and the other end of a selected period (ordered), true with a period.
    bool GetSelectedDates(int32_t& start, int32_t& end);
    void BroadcastCursorMoved();
    // The chart's cursor blinks while the window is open.
    void StartCursorBlink();
    void StopCursorBlink();
    // Left arrow 3301, right arrow 3302.
    bool HandleKeyPress(int32_t key, uint16_t modifiers);

    void SetPeriodStart(int32_t date);
    void SetMonthCount(int32_t months);
    void MovePeriod(int32_t direction);
    void AskPeriodStart();
    void AskMonthCount();
    void SetPixelsPerDay(int16_t pixels);
    void SetZoom(int16_t zoom);

    // The commands both windows answer (1050, 3300 to 3306, 9105, 9106, 9108 to 9114, 9200);
    // false for the others.
    bool FindTresorCommandStatus(int32_t command, bool* enabled, bool* checked);
    bool ObeyTresorCommand(int32_t command);

    // Printing on one page, whatever the amounts and the period: the page's bands with `title`,
    // the header's line of balances, the ruler's strip and the chart beside, laid out over the
    // page (PrintScale: the period over the width, the amounts over the height, zoom aside).
    void CountTresorPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst);
    // Changes with every computation of the curves and every move of the cursor, whose figures
    // the page's header line prints.
    uint32_t GetTresorPrintedState() const { return mPrintedState; }
    void DrawTresorPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect,
                        const Str255& title);
    TresorScale PrintScale(Rect pageRect);
    // Whether the scale was last laid out over a chart pane of this size.
    bool IsLaidOutFor(int64_t width, int64_t height) const;

    VRLTresorChartView* mChart = nullptr;
    VRLTresorRuleView* mRule = nullptr;
    VRLTresorHeaderView* mHeader = nullptr;
    VRLTresorScrollView* mScroller = nullptr;

protected:
    // The settings taken in (brought into range), the period from them.
    void TakeSettings(const VRLCompteTresorPrefs& stored);
    // The settings with the displayed period written in.
    VRLCompteTresorPrefs& SettingsToStore();
    // The shown curves (1900 to 1903) and the display currency kept in the settings, then the
    // module's own behaviour ('MODU' 2 and a new scale; 'MODU' 1 and the toolbar's list).
    void ApplyShownStates(bool final, bool real, bool bank);
    void ApplyDevise(FourCharCode code);
    // The scale computed by the totals and laid out over the chart's pane; the request kept.
    void ComputeScale(VRLTotaux& totaux, TresorCumul* simulation);
    // The totals' request for the settings' zoom, pixels a day and shown curves (no period).
    TresorScaleRequest ScaleRequest(TresorCumul* simulation) const;
    // The scale over `width` x `height` pixels: the period's days in whole pixels a day (up to
    // 40) and the days after it up to the edge (with `squeeze`, a period of more days than
    // pixels drawn over the width); the amounts of every shown curve over the days drawn, the
    // simulation's too, spread over the height at `zoom` (TresorZoomedHeight). The zoom's scale
    // (GetZoomScale) is computed with it. Without a size, the zoom's scale.
    TresorScale LaidOutScale(VRLTotaux& totaux, TresorCumul* simulation, int64_t width, int64_t height,
                             int16_t zoom, bool squeeze);
    void PeriodChanged();
    // The settings changed (a command, a dialog, the currency list): the module its owner records
    // hands them over at once.
    virtual void SettingsChanged() {}

    VRLCompteTresorPrefs mPrefs;
    CPMonthPeriod mPeriod;
    TresorScale mScale;
    TresorScale mZoomScale; // as the totals computed it, at the settings' zoom
    TresorScaleRequest mRequest;
    int32_t mCursorDate = 0;

private:
    int64_t mFitWidth = 0, mFitHeight = 0; // the chart pane's size the scale was laid out over
    bool mOnlyAmountsMoving = false;
    bool mPanesLaidOut = false;
    uint32_t mPrintedState = 0;
    TresorScale mPanesScale;
    int16_t mPanesUnitV = 0;
};
