#include "modules/reports/views/VRLTableView.h"

#include "foundation/CPRGBColor.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "modules/common/VRLModule.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPWindow.h"
#include "ui/views/CursorAndMouse.h"

namespace {

VRLTableDetailOpener sDetailOpener = nullptr;

} // namespace

void SetTableDetailOpener(VRLTableDetailOpener opener)
{
    sDetailOpener = opener;
}

VRLTableDetailOpener GetTableDetailOpener()
{
    return sDetailOpener;
}

VRLTableView::VRLTableView(VRLModule* module, CPTable* table, VRLTablePrefsSet* settings, int16_t recordId,
                           VRLPageSetupSet* pageSetups, port::gui::ViewWindow* parent,
                           const port::gui::DeviceRect& rect, uint32_t childId)
    : CPGraphTableView(module, table, parent, rect, childId), mModule(module), mSettings(settings),
      mRecordId(recordId), mPageSetups(pageSetups)
{
}

VRLTableView::~VRLTableView()
{
    SaveDisplayInfos();
}

void VRLTableView::FinishSetup()
{
    AdjustLayout();
    ApplyStoredDisplayInfos();
}

bool VRLTableView::LoadDisplayInfos(TableDisplayInfos& infos)
{
    if (mSettings == nullptr)
        return false;
    try {
        return mSettings->ReadRecordIfExists(mRecordId, infos);
    } catch (...) {
        // A record that cannot be read leaves the view as it is.
        return false;
    }
}

void VRLTableView::SaveDisplayInfos()
{
    if (mSettings == nullptr)
        return;
    TableDisplayInfos infos;
    GetDefaultDisplayInfos(infos);
    GetDisplayInfos(infos);
    try {
        mSettings->StoreRecord(mRecordId, Str255(), infos);
    } catch (...) {
        // A document that can no longer be written keeps the settings it had.
    }
}

int16_t VRLTableView::BuildCellMenu(const TableCellAddress& cell, CPMenu& menu)
{
    const int16_t lines = GetLinesPerRow();
    mBaseItemCount = 0;
    if (lines <= 0)
        return 0;
    mBaseItemCount = CPGraphTableView::BuildCellMenu(cell, menu);
    int16_t count = mBaseItemCount;
    if (count > 0) {
        menu.AppendSeparator();
        ++count;
    }
    const bool canOpen = sDetailOpener != nullptr;
    for (int16_t line = 1; line <= lines; ++line) {
        Str255 text = Str255::FromStringTable(kDetailTextList, kTextDetailLine);
        Str255 title;
        CPRGBColor color{};
        GetLineTitle(line, title, color);
        ReplacePlaceholder(text.GetPtr(), 1, title.GetPtr());
        menu.AppendItem(text, canOpen, false);
        ++count;
    }
    return count;
}

void VRLTableView::DoCellMenuChoice(const TableCellAddress& cell, bool inMainMenu, CPMenu& menu,
                                    int16_t menuId, int16_t item)
{
    // The separator before the detail items is item base + 1: the first detail asks line 1.
    if (inMainMenu && item > mBaseItemCount + 1) {
        OpenCell(cell.column, cell.row, int16_t(item - mBaseItemCount - 1));
        return;
    }
    if (inMainMenu && item == mBaseItemCount + 1)
        return;
    CPGraphTableView::DoCellMenuChoice(cell, inMainMenu, menu, menuId, item);
}

int32_t VRLTableView::OpenCell(int16_t column, int16_t row, int16_t kind)
{
    // Without a detail window nothing is asked of the table: a detail made would go nowhere.
    if (sDetailOpener == nullptr)
        return column + int32_t(row) * ColumnCount();
    return CPGraphTableView::OpenCell(column, row, kind);
}

void VRLTableView::CellOpened(void* detail)
{
    if (detail != nullptr && sDetailOpener != nullptr)
        sDetailOpener(*this, detail);
}

Str255& VRLTableView::GetGraphTitle(uint8_t orientation, int16_t line, Str255& title)
{
    title.InitFromStringTable(kGraphTextList, kTextGraphTitle);
    Str255 windowTitle;
    if (mModule != nullptr)
        if (CPWindow* window = mModule->GetWindow())
            window->GetTitle(windowTitle);
    ReplacePlaceholder(title.GetPtr(), 1, windowTitle.GetPtr());
    Str255 lineTitle;
    if (CPTableHeaderView* headerView = GetHeaderView(orientation))
        if (CPTableHeader* header = headerView->GetHeader()) {
            int16_t style = 0;
            CPRGBColor color{};
            header->GetLineTitle(line, lineTitle, style, color);
        }
    ReplacePlaceholder(title.GetPtr(), 2, lineTitle.GetPtr());
    return title;
}

bool VRLTableView::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (command == kCmdCellDetail && sDetailOpener == nullptr) {
        if (enabled != nullptr)
            *enabled = false;
        return true;
    }
    return CPGraphTableView::FindCommandStatus(command, enabled, checked);
}

void VRLTableCellsView::AdjustCursor(Point where, void* scratch)
{
    CPTableCellsView::AdjustCursor(where, scratch);
    SetCursorEx(kCellCursor);
}
