#pragma once
// A view showing one graph in one of six kinds, with its display options and its selected
// value. Answers the graph commands 910 to 925, follows its graph ('GRAF') and announces its
// own changes as 'GRFV' so that a legend and its title follow the kind, colours and selection.

#include "foundation/CPBroadcaster.h"
#include "foundation/CPListener.h"
#include "ui/views/CPGraphLayout.h"
#include "ui/views/CPView.h"

#include <cstdint>

class CPGraph;
struct CPRGBColor;
class Str255;

constexpr FourCharCode kGraphViewMessageClass = FourCharHi("GRFV");
constexpr int32_t kGraphViewKindSet = 1;
constexpr int32_t kGraphViewOwnColorsSet = 2;
constexpr int32_t kGraphViewSelectionSet = 3;

// The help text of a value: "^1,^2 : ^3" (series, category, value).
constexpr int16_t kGraphTextList = 274;
constexpr int16_t kTextGraphValueTag = 19;

// The graph window's menu and accelerator table.
constexpr int16_t kGraphMenuId = 301;

constexpr int32_t kCmdGraphLines = 910;
constexpr int32_t kCmdGraphPie = 915;
constexpr int32_t kCmdGraphGrid = 920;
constexpr int32_t kCmdGraphLegend = 921;
constexpr int32_t kCmdGraphValueTable = 922;
constexpr int32_t kCmdGraphAutomaticColors = 923;
constexpr int32_t kCmdGraphShowAmounts = 924;
constexpr int32_t kCmdGraphPercent = 925;

class CPGraphView : public CPView, public CPListener, public CPBroadcaster {
public:
    CPGraphView(CPGraph* graph, port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                uint32_t childId, int32_t extra = 0);
    ~CPGraphView() override;

    virtual CPGraph* GetGraph() const { return mGraph; }
    virtual void SetKind(uint8_t kind);
    virtual uint8_t GetKind() const { return mKind; }
    virtual bool SetOwnColors(bool on);
    virtual bool HasOwnColors() const { return mOwnColors; }
    virtual bool SetGrid(bool on);
    virtual bool HasGrid() const { return mGrid; }
    virtual bool SetLegend(bool on);
    virtual bool HasLegend() const { return mLegend; }
    // A subclass that shows a table of values keeps the flag.
    virtual bool SetValueTable(bool on) { return on; }
    virtual bool HasValueTable() const { return false; }
    virtual bool SetShowAmounts(bool on);
    virtual bool ShowsAmounts() const { return mShowAmounts; }
    virtual bool SetPercent(bool on);
    virtual bool ShowsPercent() const { return mPercent; }
    virtual void SetSelection(int16_t series, int16_t category);
    virtual void ClearSelection();
    virtual void OpenItem(int16_t series, int16_t category);
    virtual bool FindCommandStatus(int32_t command, bool* enabled, bool* checked);
    virtual bool ObeyCommand(int32_t command);
    virtual void InvalidateItem(int16_t series, int16_t category);
    // The value under a point of the view on the current frame.
    virtual bool HitTest(Point where, int16_t& series, int16_t& category);

    // Colours: the series colour in a colour context; the value's own colour (own colours on, in
    // colour) or the automatic colour of its category. Monochrome leaves the foreground.
    virtual void UseSeriesColor(CPGraphicEnv& env, bool colour, int16_t series);
    virtual void UseValueColor(CPGraphicEnv& env, bool colour, int16_t series, int16_t category);
    virtual void ComputeLayout(Point topLeft, Point bottomRight);
    virtual void GetCellRect(Point topLeft, Point bottomRight, int16_t series, Rect& rect);
    virtual void DrawValue(CPGraphicEnv& env, int16_t series, int16_t category, bool shadowPass);
    virtual void DrawMarker(CPGraphicEnv& env, int16_t series, int16_t category, const double* value);
    virtual void DrawAmount(CPGraphicEnv& env, int16_t series, int16_t category, int16_t h, int16_t v,
                            const double* value);
    virtual void DrawAxisGraph(CPGraphicEnv& env, Rect frame, Rect update);
    virtual void DrawPies(CPGraphicEnv& env, Rect frame, Rect update);

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    void AdjustCursor(Point where, void* scratch) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;
    bool GetTextAtEx(Point where, Str255& text, Rect& area, int32_t extra) override;

    // The automatic colour of a category (or, in monochrome, of a series): entry index mod 13.
    static CPRGBColor& AutomaticColor(int16_t index, CPRGBColor& color);

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    // Changes with every change of its graph's figures and of how it draws them (the selection
    // aside).
    uint32_t GetPrintedState() override { return mPrintedState; }
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;

    int16_t GetSelectedSeries() const { return mSelectedSeries; }
    int16_t GetSelectedCategory() const { return mSelectedCategory; }
    bool HasShadow() const { return mShadow; }
    const CPGraphLayout& GetLayout() const { return mLayout; }

protected:
    // Lays out the frame (below the legend strip for the axis kinds) with the view's text widths.
    void LayOut(const Rect& area);
    // The accelerators of menu 301 run their commands when enabled.
    void KeyDown(uint8_t key, int32_t keyData) override;

protected:
    void DrawLegendStrip(CPGraphicEnv& env, const Rect& frame);
    void DrawScale(CPGraphicEnv& env);
    void DrawScaleLabel(CPGraphicEnv& env, double mantissa, int16_t tick);
    void DrawCategoryLabels(CPGraphicEnv& env);
    void DrawLineValue(CPGraphicEnv& env, int16_t series, int16_t category, double value);
    void DrawBar(CPGraphicEnv& env, int16_t series, int16_t category, double value, bool shadowPass);
    void DrawSector(CPGraphicEnv& env, int16_t series, int16_t category, double value, bool shadowPass);
    // The fill colour of bars, markers and sectors.
    void UseFillColor(CPGraphicEnv& env, int16_t series, int16_t category);
    // The text widths of the layout in the given environment (font 1, size 9, plain).
    GraphTextMetrics MeasureText(CPGraphicEnv& env);

    bool mColorContext = true;
    bool mHasLayout = false;

    CPGraph* mGraph;
    uint8_t mKind = kGraphBars;
    bool mOwnColors = true;
    bool mLegend = true;
    bool mShowAmounts = true;
    bool mPercent = false;
    bool mShadow = true;
    int16_t mShadowDepth = kGraphShadowDepth;
    bool mGrid = true;
    int16_t mSelectedSeries = 0;
    int16_t mSelectedCategory = 0;
    CPGraphLayout mLayout;
    uint32_t mPrintedState = 0;
};
