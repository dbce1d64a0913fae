#include "modules/treasury/VRLCompteTresorPanes.h"

#include "modules/treasury/VRLCompteTresor.h"
#include "modules/treasury/VRLCompteTresorView.h"
#include "modules/treasury/VRLTresorSimuViews.h"
#include "ui/views/CPGraphicEnv.h"

#include <algorithm>
#include <cmath>

void UpdateTresorPanes(VRLTresorDisplay& module, int16_t unitV)
{
    if (module.mChart == nullptr || module.mHeader == nullptr)
        return;
    module.mHeader->UpdateValues();
    const TresorScale& scale = module.GetScale();
    // Amounts moved within the scale the panes were laid out for: the header's changed figures
    // (invalidated by UpdateValues) and the chart's moved columns only. The ruler's labels, the
    // bars and the header's other runs stay as they are.
    if (module.AreOnlyAmountsMoving() && module.ArePanesLaidOutFor(unitV) &&
        module.mChart->GetImageWidth() == std::max(scale.width, 1) &&
        module.mChart->GetImageHeight() == std::max(scale.height, 1)) {
        // Moved out of the rows shown, the cursor's curves are scrolled back (the chart and the
        // ruler then drawn again whole).
        module.mChart->KeepCursorCurvesInView();
        module.mChart->CurvesChanged();
        return;
    }
    module.NotePanesLayout(unitV);
    const int16_t unitH = std::max<int16_t>(scale.pixelsPerDay, 1);
    module.mChart->SetScrollUnit(unitH, unitV);
    // The same size keeps the retained image: only the columns whose curves moved are drawn again.
    const bool sameSize = module.mChart->GetImageWidth() == std::max(scale.width, 1) &&
                          module.mChart->GetImageHeight() == std::max(scale.height, 1);
    if (!sameSize)
        module.mChart->SetImageSize(std::max(scale.width, 1), std::max(scale.height, 1), false);
    if (module.mRule != nullptr) {
        module.mRule->SetScrollUnit(unitH, unitV);
        module.mRule->SetImageSize(module.mRule->GetWidth(), std::max(scale.height, 1), false);
        module.mRule->RefreshNow();
    }
    if (module.mScroller != nullptr) {
        // The bars may come or go with the image's size: then the window places the panes again.
        port::gui::ViewWindow& window = module.mScroller->GetViewWindow();
        const bool across = window.IsScrollBarShown(true), down = window.IsScrollBarShown(false);
        module.mScroller->Update();
        if (across != window.IsScrollBarShown(true) || down != window.IsScrollBarShown(false))
            module.LayoutPanes(false);
    }
    // A new scale or size can leave the cursor's curves out of the rows shown.
    module.mChart->KeepCursorCurvesInView();
    if (sameSize)
        module.mChart->CurvesChanged();
    else
        module.mChart->RefreshNow();
    module.mHeader->RefreshNow();
}

int32_t ChartCursorDate(VRLTresorDisplay& module)
{
    return module.mChart != nullptr ? module.mChart->GetCursorDate() : 0;
}

void StartChartBlink(VRLTresorDisplay& module, bool on)
{
    if (module.mChart == nullptr)
        return;
    if (on)
        module.mChart->StartBlinking();
    else
        module.mChart->StopBlinking();
}

void SetChartCursorDate(VRLTresorDisplay& module, int32_t date)
{
    if (module.mChart != nullptr)
        module.mChart->SetCursorDate(date);
}

void CentreChartOnCursorCurves(VRLTresorDisplay& module)
{
    if (module.mChart != nullptr)
        module.mChart->KeepCursorCurvesInView(true);
}

void ChartSelection(VRLTresorDisplay& module, int32_t& cursorX, int32_t& periodEndX)
{
    cursorX = module.mChart != nullptr ? module.mChart->GetCursorX() : 0;
    periodEndX = module.mChart != nullptr ? module.mChart->GetPeriodEndX() : 0;
}

void RedrawTresorChart(VRLTresorDisplay& module)
{
    if (module.mChart != nullptr)
        module.mChart->CurvesChanged();
}

void ShowTresorSimulationPanes(VRLCompteTresor& module, bool shown)
{
    CPPane* panes[] = {module.mDivider, module.mSimuHeader, module.mSimuDisplay, module.mSimuList,
                       module.mSimuBottom};
    for (CPPane* pane : panes)
        if (pane != nullptr)
            pane->SetVisible(shown);
}

void RedrawTresorSimulationList(VRLCompteTresor& module)
{
    if (module.mSimuList != nullptr)
        module.mSimuList->RefreshAll();
}

void BuildTresorSimuColumns(VRLCompteTresor& module)
{
    if (module.mSimuHeader != nullptr)
        module.mSimuHeader->BuildDefaultColumns();
}

void TresorSimuSelection(VRLCompteTresor& module, int32_t* rows, int32_t& count, int32_t capacity)
{
    count = 0;
    if (module.mSimuList == nullptr)
        return;
    int32_t position = 0;
    for (bool more = module.mSimuList->GetFirstSelected(position); more && count < capacity;
         more = module.mSimuList->GetNextSelected(position))
        rows[count++] = position + 1;
}

bool TresorSimuHasSelection(VRLCompteTresor& module)
{
    return module.mSimuList != nullptr && module.mSimuList->HasSelection();
}

void ApplyTresorSimuTextStyle(VRLCompteTresor& module)
{
    if (module.mSimuHeader != nullptr) {
        Str255 name;
        FontNameFromId(module.GetSimuListFont(), name.GetPtr());
        module.mSimuHeader->SetFontName(name.GetPtr());
        module.mSimuHeader->SetFontSize(module.GetSimuListSize());
        // Another font or size: the dates and kinds may need more room.
        if (module.mSimuHeader->FitColumnsToTexts())
            module.mSimuHeader->FitToWidth();
    }
    if (module.mSimuList != nullptr)
        module.mSimuList->RefreshAll();
}
