#include "app/VRLMFCUserSoldes.h"

#include "foundation/TableDisplayInfos.h"
#include "modules/reports/views/VRLTableView.h"

namespace {

constexpr int32_t kUserSoldesDefaultWidth = 900;
constexpr int32_t kUserSoldesDefaultHeight = 320;
constexpr int16_t kTableSettingsId = 1001;
// Room for the printer's font, a little wider than the screen's.
constexpr int16_t kTitleMargin = 12;

// Without stored settings the columns are as wide as their longest title ("Solde en banque").
void WidenColumnsWhenFirst(CPTableView* view)
{
    auto* table = dynamic_cast<VRLTableView*>(view);
    TableDisplayInfos stored;
    if (table == nullptr || table->LoadDisplayInfos(stored))
        return;
    int16_t rowHeader = 0, columnHeader = 0, width = 0, height = 0;
    table->ComputeFittingSizes(rowHeader, columnHeader, width, height);
    width = int16_t(width + kTitleMargin);
    if (width > table->GetColumnWidth(1))
        table->SetColumnWidth(1, width);
}

} // namespace

VRLMFCUserSoldes::VRLMFCUserSoldes(VRLUserPreferences* groupe, bool mainInstance)
    : VRLMFCReportHost<VRLUserSoldes>(groupe, mainInstance)
{
    Build(*groupe, kUserSoldesKind, kUserSoldesResource, "VRLUSER_SOLDES", kUserSoldesDefaultWidth, kUserSoldesDefaultHeight,
          kTableSettingsId);
    Open();
    WidenColumnsWhenFirst(GetTableView());
    Show();
}
