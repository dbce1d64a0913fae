/*
 * Stores a report table's display settings as they change and adds one detail item per value line
 * to the cell pop-up. The overridden setters let the base class act, then call
 * DisplayInfosChanged, which compares the result with mStored and writes only on a difference.
 * Changes are ignored until FinishSetup has applied the stored record and set mSetUp. A detail
 * choice goes from DoCellMenuChoice to OpenCell, and CellOpened hands the resulting detail to the
 * opener shared by all table views; without an opener it stops in OpenCell.
 */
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

#include <cstring>

namespace {

// Null until the detail module installs its opener, so the code below tests it before relying on
// it.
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
    // In a destructor this call runs this class's version even if a deriving class overrides it.
    // The settings set must outlive the view.
    SaveDisplayInfos();
}

void VRLTableView::FinishSetup()
{
    AdjustLayout();
    ApplyStoredDisplayInfos();
    // The reference copy is taken from what the view now holds, not from the record, so a value
    // the base class adjusted while applying does not look like a change. The flag comes last,
    // because setters called during the steps above must not store half-applied settings.
    mStored = CurrentDisplayInfos();
    mSetUp = true;
}

TableDisplayInfos VRLTableView::CurrentDisplayInfos() const
{
    TableDisplayInfos infos;
    // The defaults go in first, so a field that GetDisplayInfos leaves alone still has a defined
    // value.
    GetDefaultDisplayInfos(infos);
    GetDisplayInfos(infos);
    return infos;
}

void VRLTableView::DisplayInfosChanged()
{
    if (!mSetUp || mChangeDepth > 0)
        return;
    const TableDisplayInfos infos = CurrentDisplayInfos();
    // The comparison is by bytes, so the structure must stay plain data: a pointer member would
    // compare by address, not by content.
    if (std::memcmp(&infos, &mStored, sizeof infos) != 0)
        SaveDisplayInfos();
}

namespace {

// One change of the settings made of several steps: stored once, when the outermost ends.
struct ChangeSpan {
    // A counter, unlike a flag, survives nesting. If the base FitSizes calls SetColumnWidth three
    // times, each call finds the depth at 1 or more and stores nothing; the single store follows
    // once the span has ended.
    explicit ChangeSpan(int& depth) : mDepth(depth) { ++mDepth; }
    // Runs on an exception too, so a failed change does not leave storing switched off.
    ~ChangeSpan() { --mDepth; }
    int& mDepth;
};

} // namespace

void VRLTableView::SetDisplayInfos(const TableDisplayInfos& infos)
{
    {
        const ChangeSpan span(mChangeDepth);
        CPGraphTableView::SetDisplayInfos(infos);
    }
    // Must stay outside the block above: inside it the depth is still at least 1 and nothing would
    // be stored.
    DisplayInfosChanged();
}

void VRLTableView::SetLinesPerRow(int16_t count)
{
    {
        const ChangeSpan span(mChangeDepth);
        CPGraphTableView::SetLinesPerRow(count);
    }
    DisplayInfosChanged();
}

void VRLTableView::FitSizes(bool rowHeaderWidth, bool columnWidth, bool columnHeaderHeight, bool rowHeight)
{
    {
        const ChangeSpan span(mChangeDepth);
        CPGraphTableView::FitSizes(rowHeaderWidth, columnWidth, columnHeaderHeight, rowHeight);
    }
    DisplayInfosChanged();
}

void VRLTableView::SetHeaderSize(uint8_t orientation, int16_t size)
{
    // A single step needs no span of its own; when called within another method's span, the depth
    // already holds the store back.
    CPGraphTableView::SetHeaderSize(orientation, size);
    DisplayInfosChanged();
}

void VRLTableView::SetColumnWidth(int16_t column, int16_t width)
{
    CPGraphTableView::SetColumnWidth(column, width);
    DisplayInfosChanged();
}

void VRLTableView::SetRowHeight(int16_t row, int16_t height)
{
    CPGraphTableView::SetRowHeight(row, height);
    DisplayInfosChanged();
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
    const TableDisplayInfos infos = CurrentDisplayInfos();
    // Updated before the write, so after a failed one DisplayInfosChanged does not try again until
    // the settings differ once more. The destructor still tries.
    mStored = infos;
    // The destructor also comes through here, and an exception leaving it would end the program.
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
    // The base count is kept because DoCellMenuChoice needs it to tell the two groups of items
    // apart. With 3 base items and 2 value lines, the separator is item 4, the details are items 5
    // and 6, and 6 is returned.
    mBaseItemCount = CPGraphTableView::BuildCellMenu(cell, menu);
    int16_t count = mBaseItemCount;
    if (count > 0) {
        menu.AppendSeparator();
        ++count;
    }
    // Without an opener the detail items are still appended, only disabled, so item positions do
    // not depend on it.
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

// Without an opener the answer is the cell's index alone: column 2 of row 3 in a table of 5
// columns gives 2 + 3 * 5 = 17.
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
    // The placeholder is replaced even when there is no module or window, as is the second one
    // when no header is found, so a marker does not remain in the title.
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
    // Answering true settles the command here, before the base class can enable it. This has to
    // agree with OpenCell, which does nothing in the same case.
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
    // Set after the base class has run, so this cursor replaces whichever one it chose.
    SetCursorEx(kCellCursor);
}
