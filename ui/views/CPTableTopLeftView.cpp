/*
 * Draws the corner button of a table view and turns a press on it into one menu built from three
 * blocks: the table view's items, the column header's and the row header's. Click appends the
 * blocks in that order, and the counts they return are what later leads a choice back to its
 * owner. The view also redraws itself when the table view reports new display settings, header
 * sizes or header limits.
 */
#include "ui/views/CPTableTopLeftView.h"

#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableTopLeft.h"
#include "ui/views/CPTableView.h"
#include "ui/views/ShapeDrawing.h"

namespace {
constexpr int16_t kTriangleInset = 6;
constexpr int16_t kTriangleWidth = 7;
} // namespace

CPTableTopLeftView::CPTableTopLeftView(CPTableView* tableView, CPTableTopLeft* corner,
                                       port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                                       uint32_t childId, int32_t extra)
    : CPView(parent, rect, childId, extra), mTableView(tableView), mCorner(corner)
{
    // The table view has to know its corner before it can lay out, as its Layout does nothing
    // while one of the four sub-views is unset.
    mTableView->SetCornerView(this);
    mTableView->AddListener(this);
    if (mCorner != nullptr)
        mCorner->AddListener(this);
}

CPTableTopLeftView::~CPTableTopLeftView() = default;

void CPTableTopLeftView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    const bool colour = IsColorContext(env);
    DrawBevelEx(env, frame, colour, IsEnabled(), false);
    // On paper the corner is just the bevelled box, without the triangle that marks it as a
    // button.
    if (mPrinting)
        return;
    SetForeColor(env, 0, 0, 0);
    DrawDownTriangle(env, int16_t(frame.left + kTriangleInset), int16_t(frame.top + kTriangleInset),
                     kTriangleWidth);
    SetForeColor(env, 0, 0, 0);
}

bool CPTableTopLeftView::Click(CPGraphicEnv&, Point, int16_t, int16_t, int32_t)
{
    // Reset first, so that a press without a choice leaves 0 and not the answer of the press
    // before.
    mLastChoice = 0;
    CPTableHeaderView* columnHeader = mTableView->GetHeaderView(kColumnHeaderOrientation);
    CPTableHeaderView* rowHeader = mTableView->GetHeaderView(kRowHeaderOrientation);
    CPMenu menu;
    const int16_t tableCount = mTableView->BuildPopupMenu(menu);
    // A header that is not there adds nothing and counts 0, which makes its range below empty, so
    // its null pointer is never used.
    const int16_t columnCount = columnHeader != nullptr ? columnHeader->AppendTableMenuItems(menu) : 0;
    const int16_t rowCount = rowHeader != nullptr ? rowHeader->AppendTableMenuItems(menu) : 0;
    if (tableCount + columnCount + rowCount > 0) {
        Rect frame;
        GetFrame(frame);
        int16_t menuId = 0, item = 0;
        const int16_t chosen =
            menu.PopUp(0, this, Point{int16_t(frame.top + 1), int16_t(frame.left + 1)}, &menuId, &item);
        const bool inMain = menuId == menu.GetMenuId();
        // Turns a position in the whole menu into one within its block; a choice from a sub-menu
        // keeps its own item number. With 14 table items and 3 column items, position 16 is item 2
        // of the column header.
        auto indexIn = [&](int16_t blockStart) { return inMain ? int16_t(chosen - blockStart) : item; };
        if (chosen > 0 && chosen <= tableCount) {
            mTableView->DoPopupChoice(inMain, menu, menuId, indexIn(0));
            mLastChoice = indexIn(0);
            return true;
        }
        if (chosen > tableCount && chosen <= tableCount + columnCount) {
            columnHeader->DoTableMenuItem(inMain, menu, menuId, indexIn(tableCount));
            mLastChoice = indexIn(tableCount);
            return true;
        }
        if (chosen > tableCount + columnCount && chosen <= tableCount + columnCount + rowCount) {
            rowHeader->DoTableMenuItem(inMain, menu, menuId, indexIn(tableCount + columnCount));
            mLastChoice = indexIn(tableCount + columnCount);
            return true;
        }
    }
    // Reached when the menu was empty or nothing in it was chosen.
    mTableView->ClickDone();
    return false;
}

void CPTableTopLeftView::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                         void*)
{
    // The corner object is listened to as well, but its messages end here; just the table view's
    // own class counts.
    if (messageClass != kMsgClassTableView || sender != static_cast<CPBroadcaster*>(mTableView))
        return;
    switch (message) {
    case kMsgTableViewDisplayInfos:
    case kMsgTableViewRowHeaderWidth:
    case kMsgTableViewColumnHeaderHeight:
    case kMsgTableViewRowHeaderLimits:
    case kMsgTableViewColumnHeaderLimits:
        RefreshNow();
        break;
    default:
        break;
    }
}
