#pragma once
// The caption above a graph legend: the name of the series the legend shows, and on screen a
// popup mark from which another series is chosen; the choice selects that series in the view
// with the legend's selected category. Redraws when the view's selection changes.

#include "foundation/CPListener.h"
#include "ui/views/CPPlacardView.h"

class CPGraph;
class CPGraphLegend;
class CPGraphView;

class CPGraphLegendTitle : public CPPlacardView, public CPListener {
public:
    CPGraphLegendTitle(CPGraphView* view, CPGraphLegend* legend, port::gui::ViewWindow* parent,
                       const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra = 0);
    ~CPGraphLegendTitle() override;

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // The series chosen in the popup of a press at that point; 0 for none.
    int16_t ChooseSeries(Point where);

private:
    CPGraph* mGraph;
    CPGraphView* mView;
    CPGraphLegend* mLegend;
};
