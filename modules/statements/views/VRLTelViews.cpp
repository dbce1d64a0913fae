/*
 * Creates the window's nine panes over one account and one module, then passes frames, column
 * setup and painting on to them. Several panes register themselves with the module when built and
 * withdraw when destroyed, so account and module must outlive this object. DefineColumns is a
 * separate step, to be called after construction.
 */
#include "modules/statements/views/VRLTelViews.h"

#include "modules/reports/views/VRLStdListView.h"
#include "modules/statements/views/VRLTelBottomView.h"
#include "modules/statements/views/VRLTelDataDisplayView.h"
#include "modules/statements/views/VRLTelDataHeaderView.h"
#include "modules/statements/views/VRLTelDataListView.h"
#include "modules/statements/views/VRLTelHeaderView.h"
#include "modules/statements/views/VRLTelListView.h"
#include "modules/statements/views/VRLTelSoldesView.h"
#include "modules/statements/views/VRLTelViewDivider.h"

namespace {

// Rect takes top, left, bottom, right in that order and holds 16-bit values, so coordinates must
// lie within -32768 to 32767.
Rect TelViewsRect(const port::gui::DeviceRect& rect)
{
    return Rect{int16_t(rect.top), int16_t(rect.left), int16_t(rect.bottom), int16_t(rect.right)};
}

} // namespace

VRLTelViews::VRLTelViews(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                         const VRLTelPaneFrames& frames, const DividerMaker& makeDivider)
{
    // The last argument is the pane's child id, from 1 to 9 in building order.
    soldes = std::make_unique<VRLTelSoldesView>(compte, module, parent, frames.soldes, 1);
    // An empty function tests false and gives the plain divider with id 2. A supplied maker
    // receives no id and has to choose it itself.
    divider = makeDivider ? makeDivider(module, parent, frames.divider)
                          : std::make_unique<VRLTelViewDivider>(module, parent, frames.divider, 2);
    bottom = std::make_unique<VRLTelBottomView>(compte, module, parent, frames.bottom, 3);
    dataHeader = std::make_unique<VRLTelDataHeaderView>(compte, module, parent, frames.dataHeader, 4);
    dataList = std::make_unique<VRLTelDataListView>(compte, module, parent, frames.dataList, 5);
    dataDisplay = std::make_unique<VRLTelDataDisplayView>(compte, module, parent, frames.dataDisplay, 6);
    header = std::make_unique<VRLTelHeaderView>(compte, module, parent, frames.header, 7);
    display = std::make_unique<VRLStdListDisplayView>(module, parent, frames.display, 8);
    list = std::make_unique<VRLTelListView>(compte, module, parent, frames.list, 9);
}

// Defined here because the header only declares the pane classes, and deleting them needs their
// full definitions. The resets spell out the order, so it does not hang on how the members are
// declared.
VRLTelViews::~VRLTelViews()
{
    list.reset();
    display.reset();
    // Destroying this header stores its column layout in the account, which therefore has to be
    // still usable at this point.
    header.reset();
    dataDisplay.reset();
    dataList.reset();
    dataHeader.reset();
    bottom.reset();
    divider.reset();
    soldes.reset();
}

void VRLTelViews::DefineColumns()
{
    dataHeader->DefineColumns();
    header->DefineColumns();
}

void VRLTelViews::SetFrames(const VRLTelPaneFrames& frames)
{
    soldes->SetFrame(TelViewsRect(frames.soldes), true);
    divider->SetFrame(TelViewsRect(frames.divider), true);
    bottom->SetFrame(TelViewsRect(frames.bottom), true);
    dataHeader->SetFrame(TelViewsRect(frames.dataHeader), true);
    dataList->SetFrame(TelViewsRect(frames.dataList), true);
    dataDisplay->SetFrame(TelViewsRect(frames.dataDisplay), true);
    header->SetFrame(TelViewsRect(frames.header), true);
    display->SetFrame(TelViewsRect(frames.display), true);
    list->SetFrame(TelViewsRect(frames.list), true);
    // Comes after the frames are set, so that the lines' columns are fitted to the new width and
    // not to the previous one.
    dataHeader->FitToWidth();
}

void VRLTelViews::PaintLists()
{
    dataList->PaintNow();
    list->PaintNow();
}
