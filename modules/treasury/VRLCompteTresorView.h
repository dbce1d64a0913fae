#pragma once
// The panes of a cash-flow window: the chart of the balance curves with its cursor, the amount
// ruler beside it, the header strip with the values under the cursor and the scroller that holds
// ruler and chart, each over its module (an account's or the group's, VRLTresorDisplay); an
// account's window adds the divider above the simulation list and the hidden filler.
// Coordinates along the chart are 64-bit: a long period at 40 pixels a day passes 32767.

#include "foundation/CPListener.h"
#include "foundation/Str255.h"
#include "model/account/MontantSet.h"
#include "port/gui/TimerSource.h"
#include "ui/views/CPPlacardView.h"
#include "ui/views/CPScrollerView.h"
#include "ui/views/CPScrollingView.h"
#include "ui/views/CPViewDivider.h"
#include "ui/views/CPWindowHeaderView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class VRLCompte;
class VRLCompteTresor;
class VRLTresorDisplay;
class VRLUserPreferences;
class VRLUserTresor;
struct TresorScale;

// The pixel column of a date: ((date - start) / 86400) x pixels per day - 1.
int64_t TresorDateX(int32_t date, int32_t start, int64_t pixelsPerDay);
// The date a pixel column stands for: start + ((x + 1) x 86400) / pixels per day.
int32_t TresorXDate(int64_t x, int32_t start, int64_t pixelsPerDay);
// Grid and ruler steps, possibly in another currency (`top`/`bottom` converted, `scaleTop` the
// account's): step, pixels per step and the counts of steps above and below zero.
struct TresorGridSteps {
    double step = 0.0;
    double pixelsPerUnit = 0.0;
    int64_t stepPixels = 0;
    int64_t upCount = 0;
    int64_t downCount = 0;
};
TresorGridSteps ComputeTresorGridSteps(const TresorScale& scale, bool converted, double top, double bottom);
// Pages of an image on printed pages: whole pages plus one for a remainder.
void CountTresorPageGrid(int64_t imageWidth, int64_t imageHeight, int32_t pageWidth, int32_t pageHeight,
                         int16_t& across, int16_t& down);

class VRLTresorChartView : public CPScrollingView, public CPListener {
public:
    VRLTresorChartView(VRLTresorDisplay& module, port::gui::ViewWindow* parent,
                       const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLTresorChartView() override;

    virtual int32_t GetCursorDate();
    // The cursor placed (by a click, a key, a date): the chart scrolls so that the curves at its
    // date stand in view (KeepCursorCurvesInView).
    virtual void SetCursorDate(int32_t date);
    virtual void SetCursorX(int32_t x);
    virtual void ShowCursor(bool shown);
    // The module's scale replaced `before`: over the same period start, the cursor and a selected
    // period take the columns of their dates in the new scale (nothing is drawn here).
    void KeepDatesAcross(const TresorScale& before);
    int32_t GetCursorX() const { return mCursorX; }
    int32_t GetPeriodEndX() const { return mPeriodEndX; }
    bool IsCursorShown() const { return mCursorShown; }
    // One blink step (the timer's tick): toggles the cursor while no period is selected.
    void BlinkCursor();
    // Blinks the cursor each second until stopped (the window closes) or the chart goes; each
    // blink draws the cursor's column again from the retained chart image.
    void StartBlinking();
    void StopBlinking();
    bool IsBlinking() const;
    // The blink's period started again: the cursor just placed stays shown a whole period.
    void RestartBlink();
    // The chart and its cursor drawn into the window at once.
    void RedrawNow();
    void RedrawColumns(int64_t left, int64_t right);

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;
    CPScrollerView* GetScroller() override;
    void ScrollTo(int32_t h, int32_t v, bool redraw) override;
    void ScrollBy(int32_t dh, int32_t dv, bool redraw) override;
    // Drawn relative to the visible area: images pass 16 bits.
    void GetDrawingOrigin(int32_t& h, int32_t& v) override;
    // The retained image holds what the chart shows at its position, cursor left out: a cursor
    // step or a blink copies columns back from it. Any refresh, a new scale, a scroll or a new
    // size draws it again.
    void Refresh(const Rect* area) override;
    // The curves' amounts changed (the scale may have too): the window is invalidated over the
    // columns whose steps moved only, and at the next paint the retained image is drawn again
    // over those columns, when nothing else changed since it was drawn; else whole.
    void CurvesChanged();
    // The image let go is kept for the next chart's image of its size.
    void DiscardOffscreen() override;
    bool HasOffscreen() override;
    bool RenderOffscreen(CPGraphicEnv& env) override;
    bool BlitOffscreen(CPGraphicEnv& env, Rect frame, Rect update) override;

    // The chart drawn with the image's (0, 0) at (originX, originY) of the environment, W x H.
    void DrawChart(CPGraphicEnv& env, int64_t originX, int64_t originY, int64_t width, int64_t height,
                   const Rect& visible, bool printing);

    // One shown curve as drawn: its kind, the row at the chart's start and its steps (column,
    // row) in image coordinates.
    struct DrawnCurve {
        int16_t kind = 0;
        int64_t startY = 0;
        std::vector<std::pair<int64_t, int64_t>> steps;
        bool operator==(const DrawnCurve&) const = default;
    };
    std::vector<DrawnCurve> CurveSteps(int64_t originX, const Rect& visible);

    // Scrolls, drawing at the next paint, so that the shown curves at the cursor's date stand in
    // the visible area: left where they already do (in its middle two thirds) unless `centre`;
    // else centred on them (on the
    // first shown of the final, real, bank and simulation balances when they cannot all show), the vertical
    // origin clamped to the image; across, the cursor's column centred when out of view. The
    // scroll units stay the module's: the origin is a row, not a whole unit. Answers whether it
    // scrolled.
    bool KeepCursorCurvesInView(bool centre = false);

protected:
    void Paint(port::gui::DrawContext& context) override;
    // A new size of the visible area keeps the cursor's curves in view.
    void FrameResized(int16_t width, int16_t height) override;
    void PaintArea(port::gui::DrawContext& context, const port::gui::DeviceRect& area) override;
    // A paint copies the retained image over the whole window (or draws the chart and the
    // shadow around it): the window's image needs no white first.
    bool PaintsEveryPixel() override;
    // Left and right arrows move the cursor by a day (the module's 3301 and 3302).
    void KeyDown(uint8_t key, int32_t keyData) override;
    void DrawCursor(CPGraphicEnv& env);
    // Around the image: the shadow (with `fill`) and the image's edges.
    void DrawOutsideAt(CPGraphicEnv& env, int64_t originX, int64_t originY, int64_t width, int64_t height,
                       const Rect& visible, bool fill);

private:
    VRLTresorDisplay& mModule;
    // The visible area (drawing coordinates) the retained image was drawn for.
    Rect mImageArea{0, 0, 0, 0};
    // The retained image being drawn (new, white), else none.
    port::gui::OffscreenImage* mFilling = nullptr;
    // What the retained image shows: the curves' steps and what else decides the drawing.
    std::vector<DrawnCurve> mDrawnCurves;
    std::vector<double> mDrawnSettings;
    bool mCurvesChanged = false;
    // How many times the retained image was drawn whole.
    uint64_t mRenders = 0;
    // While the retained image is drawn again over some columns: those columns (image
    // coordinates), else left > right.
    int64_t mDamageLeft = 1, mDamageRight = 0;
    std::vector<double> DrawingSettings();
    // The image columns [first, last] whose curve steps moved since the image was drawn (now:
    // the steps as they are); false when the image must be drawn again whole.
    bool ChangedColumns(std::vector<DrawnCurve>& now, int64_t& first, int64_t& last);
    void RedrawChangedCurves(int32_t bitsPerPixel);
    // The image columns of each span [first, second] drawn again, in one window update.
    void RedrawSpans(const std::pair<int64_t, int64_t>* spans, size_t count);
    bool mCursorShown = false;
    // While a new size of the pane has the module compute a scale that fills it.
    bool mRefitting = false;
    int32_t mCursorX = 0;
    int32_t mPeriodEndX = 0;
    port::gui::Timer mBlink;
};

class VRLTresorRuleView : public CPScrollingView, public CPListener {
public:
    VRLTresorRuleView(VRLTresorDisplay& module, port::gui::ViewWindow* parent,
                      const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLTresorRuleView() override;

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;
    void GetDrawingOrigin(int32_t& h, int32_t& v) override;
    bool SetOffscreen(bool) override { return false; }
    // Follows the chart to its row `v` (pixels): drawn again at the next paint.
    void FollowChartRow(int32_t v);
    // The ruler with the image's zero line at originY + zero line; `right` its right edge.
    void DrawRule(CPGraphicEnv& env, int16_t left, int16_t right, int64_t originY, const Rect& box,
                  int64_t top, int64_t bottom);

private:
    VRLTresorDisplay& mModule;
};

class VRLTresorHeaderView : public CPWindowHeaderView, public CPListener {
public:
    VRLTresorHeaderView(VRLTresorDisplay& module, port::gui::ViewWindow* parent,
                        const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLTresorHeaderView() override;

    virtual void UpdateValues();
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t) override { return false; }

    // The line of text as drawn (tests read it).
    Str255& GetLineText(Str255& text);
    int32_t GetDate() const { return mDate; }
    int32_t GetPeriodEnd() const { return mPeriodEnd; }

    // A whole paint; the window's image then holds the line as drawn.
    void Paint(port::gui::DrawContext& context) override;
    // The line's band after new values: the texts that changed are drawn again, each over the
    // background of the last whole paint.
    void PaintArea(port::gui::DrawContext& context, const port::gui::DeviceRect& area) override;
    // The line on paper, in its colours, across the band: the largest size up to the window's
    // (12) at which it fits, down to 7.
    void DrawPrintLine(CPGraphicEnv& env, const Rect& band);

private:
    // One piece of the line in one colour: a label or a value.
    struct Run {
        Str255 text;
        uint32_t rgb = 0;
        bool value = false;
        int32_t x = 0;
        int32_t width = 0;
    };
    std::vector<Run> LineRuns(CPGraphicEnv& env, bool colour);
    int32_t RunWidth(CPGraphicEnv& env, const Run& run);
    std::pair<int32_t, int32_t> ChangedCharacters(const Run& now, const Run& was) const;
    // The line over the strip, at the size it fits (`window`: on the window's image, with the
    // metrics kept for it).
    void DrawLine(CPGraphicEnv& env, const Rect& frame, bool colour, bool window);
    bool LineFits(const std::vector<Run>& runs, const Rect& frame) const;
    // The line's runs at the largest size from 12 down to 7 at which they fit the strip (at 7
    // when none does), that size made the line's.
    std::vector<Run> FittedRuns(CPGraphicEnv& env, const Rect& frame, bool colour);
    // The line's size, with the widths and metrics kept for it.
    void SetLineSize(int16_t size);
    // The line's font's ascent and descent on the window, measured once.
    void WindowFontMetrics(CPGraphicEnv& env, int32_t& ascent, int32_t& descent);

    static constexpr int16_t kLineSize = 12;
    static constexpr int16_t kSmallestLineSize = 7;
    // The line ends this far inside the strip's right edge, as it starts from its left one.
    static constexpr int32_t kLineMargin = 14;

    VRLTresorDisplay& mModule;
    int16_t mLineSize = kLineSize;
    std::vector<Run> mDrawn;
    // What the window's image shows: the runs, and the frame and colour mode of the background.
    std::vector<Run> mShown;
    bool mShownValid = false;
    bool mShownColour = true;
    int16_t mShownSize = kLineSize;
    Rect mShownFrame{};
    int32_t mWindowAscent = -1;
    int32_t mWindowDescent = 0;
    // The labels and placeholders of the line's texts (36301 to 36307), read once: a label, or a
    // placeholder's number (1 to 4) with an empty text.
    std::vector<std::pair<Str255, int>> mPieces[8];
    // Figures recently written: the amount shown, its format (with the marks in use) and its text.
    struct AmountText {
        double value = 0.0;
        int16_t decimals = 0;
        bool separator = false;
        char decimalMark = 0;
        char groupMark = 0;
        bool valid = false;
        Str255 text;
    };
    std::array<AmountText, 8> mAmountTexts;
    size_t mNextAmountText = 0;
    // The dates last written (the cursor's, a period's end): a change of the amounts keeps them.
    struct DateText {
        int32_t date = 0;
        bool valid = false;
        Str255 text;
    };
    std::array<DateText, 2> mDateTexts;
    size_t mNextDateText = 0;
    // Looked up by the label's characters, without a copy.
    struct LabelHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, int32_t, LabelHash, std::equal_to<>> mLabelWidths;
    std::array<int32_t, 256> mCharWidths = MakeUnmeasured();
    static std::array<int32_t, 256> MakeUnmeasured()
    {
        std::array<int32_t, 256> widths;
        widths.fill(-1);
        return widths;
    }
    // The widths and metrics of the sizes not in use, from 7 to 12.
    struct SizeCache {
        std::unordered_map<std::string, int32_t, LabelHash, std::equal_to<>> labelWidths;
        std::array<int32_t, 256> charWidths = MakeUnmeasured();
        int32_t ascent = -1;
        int32_t descent = 0;
    };
    std::array<SizeCache, kLineSize - kSmallestLineSize + 1> mSizeCaches;
    int32_t mDate;
    int32_t mPeriodEnd;
    double mStats[4] = {};
    MontantSet mBalances;
    double mSimulation = 0.0;
};

class VRLTresorScrollView : public CPScrollerView {
public:
    VRLTresorScrollView(VRLTresorDisplay& module, port::gui::ViewWindow* parent,
                        const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLTresorScrollView() override;
    CPScrollingView* GetScrollingView() override;
    Rect& GetContentFrame(Rect& rect) override;
    // Bar actions counted in the chart's units on both axes: a line is one unit (a day
    // across), a page what the chart shows, the thumb where it stands.
    bool OnScroll(int32_t code, int32_t position, bool doScroll) override;
    // The bars follow what the chart needs at the scroller's size, not the image it had at its
    // size before (the window places the bars before the chart takes its new size): none down
    // at a zoom that keeps the chart within its pane, none across while the zoom's days fit;
    // down, whole units that reach the image's last row.
    bool GetHScrollInfoLong(int32_t& imageWidth, int32_t& visibleWidth, int16_t& unit) override;
    bool GetVScrollInfoLong(int32_t& imageHeight, int32_t& visibleHeight, int16_t& unit) override;

private:
    void ChartRoom(int32_t& width, int32_t& height, bool& across, bool& down);

    VRLTresorDisplay& mModule;
};

// The account's panes and the group's twins (the group draws no simulation curve).
class VRLCompteTresorView : public VRLTresorChartView {
public:
    VRLCompteTresorView(VRLCompte& compte, VRLCompteTresor& module, port::gui::ViewWindow* parent,
                        const port::gui::DeviceRect& rect, uint32_t paneId);
};
class VRLCompteTresorRuleView : public VRLTresorRuleView {
public:
    VRLCompteTresorRuleView(VRLCompte& compte, VRLCompteTresor& module, port::gui::ViewWindow* parent,
                            const port::gui::DeviceRect& rect, uint32_t paneId);
};
class VRLCompteTresorHeaderView : public VRLTresorHeaderView {
public:
    VRLCompteTresorHeaderView(VRLCompte& compte, VRLCompteTresor& module, port::gui::ViewWindow* parent,
                              const port::gui::DeviceRect& rect, uint32_t paneId);
};
class VRLCompteTresorScrollView : public VRLTresorScrollView {
public:
    VRLCompteTresorScrollView(VRLCompte& compte, VRLCompteTresor& module, port::gui::ViewWindow* parent,
                              const port::gui::DeviceRect& rect, uint32_t paneId);
};
class VRLUserTresorView : public VRLTresorChartView {
public:
    VRLUserTresorView(VRLUserPreferences& groupe, VRLUserTresor& module, port::gui::ViewWindow* parent,
                      const port::gui::DeviceRect& rect, uint32_t paneId);
};
class VRLUserTresorRuleView : public VRLTresorRuleView {
public:
    VRLUserTresorRuleView(VRLUserPreferences& groupe, VRLUserTresor& module, port::gui::ViewWindow* parent,
                          const port::gui::DeviceRect& rect, uint32_t paneId);
};
class VRLUserTresorHeaderView : public VRLTresorHeaderView {
public:
    VRLUserTresorHeaderView(VRLUserPreferences& groupe, VRLUserTresor& module, port::gui::ViewWindow* parent,
                            const port::gui::DeviceRect& rect, uint32_t paneId);
};
class VRLUserTresorScrollView : public VRLTresorScrollView {
public:
    VRLUserTresorScrollView(VRLUserPreferences& groupe, VRLUserTresor& module, port::gui::ViewWindow* parent,
                            const port::gui::DeviceRect& rect, uint32_t paneId);
};

class VRLCompteTresorViewDivider : public CPViewDivider {
public:
    VRLCompteTresorViewDivider(VRLCompteTresor& module, port::gui::ViewWindow* parent,
                               const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLCompteTresorViewDivider() override;
    CPPane* GetFirstPane() override;
    CPPane* GetSecondPane() override;
    int32_t GetFirstMinimum() override { return 100; }
    int32_t GetSecondMinimum() override { return 100; }
    void SetFirstSize(int32_t size) override;

private:
    VRLCompteTresor& mModule;
};

class VRLCompteTresorFillerView : public CPPlacardView {
public:
    VRLCompteTresorFillerView(VRLCompteTresor& module, port::gui::ViewWindow* parent,
                              const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLCompteTresorFillerView() override;

private:
    VRLCompteTresor& mModule;
};
