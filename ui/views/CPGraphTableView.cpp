/*
 * Routes three ways of asking for a graph to the MakeGraph hook: the header line menu, the opening
 * of a line, and the graph-kind commands. The first two meet in MakeLineGraph, which passes the
 * owner, the orientation and the kind last chosen. The commands store the kind and then issue a
 * general make command. BuildLineMenu must run before DoLineMenuChoice, because it records how
 * many items belong to the base menu.
 */
#include "ui/views/CPGraphTableView.h"

#include "foundation/Str255.h"
#include "ui/views/CPGraphView.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableSelection.h"

CPGraphTableView::CPGraphTableView(void* owner, CPTable* table, port::gui::ViewWindow* parent,
                                   const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra)
    : CPTableView(table, parent, rect, childId, extra), mOwner(owner)
{
}

Str255& CPGraphTableView::GetGraphTitle(uint8_t, int16_t, Str255& title)
{
    title = Str255();
    return title;
}

void CPGraphTableView::MakeGraph(void*, uint8_t, uint8_t, const Str255&) {}

bool CPGraphTableView::CanGraphSelection() const
{
    const uint8_t kind = GetSelection()->GetKind();
    return (kind == CPTableSelection::kKindColumns && mColumnsGraphable) ||
           (kind == CPTableSelection::kKindRows && mRowsGraphable);
}

void CPGraphTableView::MakeLineGraph(uint8_t orientation, int16_t line)
{
    Str255 title;
    // The title is a local string, so an override of MakeGraph that needs it later must copy it.
    MakeGraph(mOwner, orientation, mGraphKind, GetGraphTitle(orientation, line, title));
}

int16_t CPGraphTableView::BuildLineMenu(CPTableHeaderView* headerView, int16_t line, CPMenu& menu)
{
    // The count is kept for DoLineMenuChoice. With 4 base items the separator is item 5 and the
    // graph item 6, so 6 is returned; with none the graph item stands alone as item 1.
    mBaseLineMenuCount = CPTableView::BuildLineMenu(headerView, line, menu);
    if (mBaseLineMenuCount > 0)
        menu.AppendSeparator();
    menu.AppendItem(Str255::FromStringTable(kTableTextList, kTextMakeGraph), true, false);
    return mBaseLineMenuCount > 0 ? int16_t(mBaseLineMenuCount + 2) : int16_t(1);
}

void CPGraphTableView::DoLineMenuChoice(CPTableHeaderView* headerView, int16_t line, bool inMainMenu,
                                        CPMenu& menu, int16_t menuId, int16_t item)
{
    // Items up to the recorded count, and choices made outside the main menu, belong to the base
    // class.
    if (!inMainMenu || item <= mBaseLineMenuCount) {
        CPTableView::DoLineMenuChoice(headerView, line, inMainMenu, menu, menuId, item);
        return;
    }
    // The orientation comes from the selection's kind and not from the header, while the line is
    // the one passed in.
    const uint8_t kind = GetSelection()->GetKind();
    if (kind == CPTableSelection::kKindColumns && mColumnsGraphable)
        MakeLineGraph(kColumnHeaderOrientation, line);
    else if (kind == CPTableSelection::kKindRows && mRowsGraphable)
        MakeLineGraph(kRowHeaderOrientation, line);
}

int32_t CPGraphTableView::OpenLineDetail(uint8_t orientation, int16_t line)
{
    if ((orientation == kColumnHeaderOrientation && mColumnsGraphable) ||
        (orientation == kRowHeaderOrientation && mRowsGraphable)) {
        MakeLineGraph(orientation, line);
        return 0;
    }
    return CPTableView::OpenLineDetail(orientation, line);
}

bool CPGraphTableView::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (command < kCmdGraphLines || command > kCmdGraphPie)
        return CPTableView::FindCommandStatus(command, enabled, checked);
    *enabled = CanGraphSelection();
    // checked may be null, but enabled is written without a test and must point to a bool.
    if (checked)
        *checked = mGraphKind == command - kCmdGraphLines;
    return true;
}

bool CPGraphTableView::ObeyCommand(int32_t command)
{
    if (command < kCmdGraphLines || command > kCmdGraphPie)
        return CPTableView::ObeyCommand(command);
    // The kind is stored first because the graph is made from mGraphKind: command 912 gives kind
    // 2.
    mGraphKind = uint8_t(command - kCmdGraphLines);
    // This is a virtual call, so a derived class may handle the make command. Its number must lie
    // outside the kind range, or this method would call itself without end.
    return ObeyCommand(kCmdMakeGraph);
}
