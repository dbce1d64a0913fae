#include "modules/register/VRLListWithHeaderCopyAction.h"

#include "foundation/CPClipboard.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/MemoryHandles.h"
#include "foundation/SystemUtilities.h"
#include "ui/views/CPListWithHeaderView.h"

#include <string_view>

bool VRLListWithHeaderCopyAction::Do()
{
    CPHandleStream bytes(true, true);
    CPTabCrStream text(bytes, false);
    mList.WriteSelectedRows(text);
    const HandleLock lock(bytes.GetHandle());
    if (!GetClipboard().PutText({reinterpret_cast<const char*>(lock.GetData()), size_t(bytes.GetLength())}))
        Beep();
    return false;
}
