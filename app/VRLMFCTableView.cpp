#include "app/VRLMFCTableView.h"

#include "app/VRLMFCGraph.h"
#include "modules/common/VRLModule.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLDetailOpener.h"

void VRLMFCTableView::MakeGraph(void*, uint8_t, uint8_t, const Str255& title)
{
    // The window owns itself: closing it deletes it.
    new VRLMFCGraph(this, title);
}

void OpenReportCellDetail(VRLTableView& view, void* detail)
{
    VRLModule* module = view.GetModule();
    if (module == nullptr) {
        // No report to hang a window on: the detail goes, as a refused opening's does.
        delete static_cast<VRLDetailFilter*>(static_cast<CPCellViewer*>(detail));
        return;
    }
    // A report shown in its own currency (none chosen) gives the detail that currency too.
    FourCharCode devise = module->GetDevise();
    if (devise == 0)
        devise = module->GetDefaultDevise();
    OpenCellViewer(detail, *module, devise, devise, view.GetPageSetups());
}
