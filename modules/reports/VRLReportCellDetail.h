#pragma once
// How a report table view opens the detail a cell gave (a detail filter's CPCellViewer, taken
// over): a detail window over the report's account (or group), in the report's display currency.

class VRLTableView;

void OpenReportCellDetail(VRLTableView& view, void* detail);
