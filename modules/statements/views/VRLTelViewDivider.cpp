/*
 * Shares the height between the lines list above and the operations below, with the module as the
 * only holder of the position. Both panes are asked from the module at each call, so either may be
 * null while the window is being built or closed.
 */
#include "modules/statements/views/VRLTelViewDivider.h"

#include "modules/reports/views/VRLStdListView.h"
#include "modules/statements/VRLCompteTel.h"
#include "ui/views/CPListWithHeaderView.h"

VRLTelViewDivider::VRLTelViewDivider(VRLCompteTel* module, port::gui::ViewWindow* parent,
                                     const port::gui::DeviceRect& frame, uint32_t childId)
    : CPViewDivider(true, parent, frame, childId), mModule(module)
{
    mModule->SetDividerView(this);
}

VRLTelViewDivider::~VRLTelViewDivider()
{
    mModule->SetDividerView(nullptr);
}

CPPane* VRLTelViewDivider::GetFirstPane()
{
    return mModule->GetEntriesListView();
}

CPPane* VRLTelViewDivider::GetSecondPane()
{
    return mModule->GetListView();
}

int32_t VRLTelViewDivider::GetFirstSize()
{
    const int16_t position = mModule->GetDividerPosition();
    return position > 0 ? position : kTelDividerDefault;
}

void VRLTelViewDivider::SetFirstSize(int32_t size)
{
    // Read before the new value overwrites it, so that it can be put back if the panes cannot
    // move.
    const int32_t before = GetFirstSize();
    // Stored before PositionChanged, since a window laying out its panes reads the position from
    // the module.
    mModule->SetDividerPosition(int16_t(size > 0 ? size : kTelDividerDefault));
    if (PositionChanged())
        return;
    // Moved by the panes themselves: the position follows what the panes took.
    CPViewDivider::SetFirstSize(size);
    if (GetFirstPane() != nullptr && GetSecondPane() != nullptr) {
        Rect frame;
        GetFirstPane()->GetFrame(frame);
        // The panes may take less than was asked: if 400 was requested and the lines list ends up
        // 320 high, 320 is stored.
        mModule->SetDividerPosition(int16_t(frame.bottom - frame.top));
    } else {
        mModule->SetDividerPosition(int16_t(before));
    }
}
