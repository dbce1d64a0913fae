#pragma once
// What the cash-flow module asks of its panes, each a no-op while the pane does not exist (a
// module without a window computes all the same).

#include <cstdint>

class VRLCompteTresor;
class VRLTresorDisplay;

// After a computation: the header's values, the units (across: pixels per day, down: `unitV`)
// and image sizes of chart and ruler, then chart, ruler and header redrawn.
void UpdateTresorPanes(VRLTresorDisplay& module, int16_t unitV);
int32_t ChartCursorDate(VRLTresorDisplay& module);
void SetChartCursorDate(VRLTresorDisplay& module, int32_t date);
// The chart scrolled to centre the shown curves at the cursor's date.
void CentreChartOnCursorCurves(VRLTresorDisplay& module);
// The chart's cursor blink started or stopped.
void StartChartBlink(VRLTresorDisplay& module, bool on);
// The chart's cursor abscissa and the period's other end (0 without a period).
void ChartSelection(VRLTresorDisplay& module, int32_t& cursorX, int32_t& periodEndX);
void RedrawTresorChart(VRLTresorDisplay& module);
// The simulation panes, divider and filler shown or hidden together.
void ShowTresorSimulationPanes(VRLCompteTresor& module, bool shown);
void RedrawTresorSimulationList(VRLCompteTresor& module);
void BuildTresorSimuColumns(VRLCompteTresor& module);
// The list's selected rows, from 1, in selection order.
void TresorSimuSelection(VRLCompteTresor& module, int32_t* rows, int32_t& count, int32_t capacity);
bool TresorSimuHasSelection(VRLCompteTresor& module);
void ApplyTresorSimuTextStyle(VRLCompteTresor& module);
