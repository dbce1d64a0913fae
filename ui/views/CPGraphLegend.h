#pragma once
// The legend beside a graph view: one row per category of the graph, showing for one series
// the category's label, its amount and its share of the series total in the value's colour.
// It follows the view's kind, colours and selection ('GRFV'); clicking a row selects that
// value in the view, a double click also opens it.

#include "ui/views/CPListView.h"

class CPGraph;
class CPGraphView;

class CPGraphLegend : public CPListView {
public:
    CPGraphLegend(CPGraphView* view, port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                  uint32_t controlId, int32_t extra = 0);
    ~CPGraphLegend() override;

    // Ignored when it is the series shown or above the graph's series count.
    virtual void SetSeries(int16_t series);
    virtual int16_t GetSeries() { return mSeries; }
    // The first selected row, 0 without one.
    virtual int16_t GetSelectedCategory();
    virtual void SelectItem(int16_t series, int16_t category);

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    void DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected) override;
    void ClickRow(int32_t position, Point where, bool doubleClick, int32_t flags) override;

    CPGraphView* GetGraphView() const { return mView; }

private:
    CPGraph* mGraph;
    CPGraphView* mView;
    int16_t mSeries = 1;
};
