/*
 * Measures the view's fitting sizes and applies the row-header one alone, when it exceeds the
 * present size.
 */
#include "modules/common/VRLReportValueBuffer.h"

#include "ui/views/CPTableView.h"

void WidenRowTitles(CPTableView& view)
{
    int16_t rowHeader = 0, columnHeader = 0, width = 0, height = 0;
    view.ComputeFittingSizes(rowHeader, columnHeader, width, height);
    if (rowHeader > view.GetHeaderSize(kRowHeaderOrientation))
        view.SetHeaderSize(kRowHeaderOrientation, rowHeader);
}
