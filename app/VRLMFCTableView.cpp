#include "app/VRLMFCTableView.h"

#include "app/VRLMFCGraph.h"

void VRLMFCTableView::MakeGraph(void*, uint8_t, uint8_t, const Str255& title)
{
    // The window owns itself: closing it deletes it.
    new VRLMFCGraph(this, title);
}
