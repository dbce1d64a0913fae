/*
 * Writes the list's selected rows as tab-separated text to the clipboard, then records which
 * currency the copied amounts are in.
 */
#include "modules/register/VRLListWithHeaderCopyAction.h"

#include "foundation/CPClipboard.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/MemoryHandles.h"
#include "foundation/SystemUtilities.h"
#include "modules/register/CopiedTextCurrency.h"
#include "ui/views/CPListWithHeaderView.h"

#include <string_view>

bool VRLListWithHeaderCopyAction::Do()
{
    CPHandleStream bytes(true, true);
    CPTabCrStream text(bytes, false);
    mList.WriteSelectedRows(text);
    // Locked only after all writing, as growth may move the block; copied points into it until the
    // end.
    const HandleLock lock(bytes.GetHandle());
    const std::string_view copied{reinterpret_cast<const char*>(lock.GetData()), size_t(bytes.GetLength())};
    if (!GetClipboard().PutText(copied)) {
        Beep();
        return false;
    }
    NoteCopiedTextCurrency(copied, mDevise);
    return false;
}
