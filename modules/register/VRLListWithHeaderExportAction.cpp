/*
 * Asks for a destination, has the list write its rows into a memory buffer through a tab-separated
 * stream, then puts the whole buffer on disk in one call.
 */
#include "modules/register/VRLListWithHeaderExportAction.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NotStoredTexts.h"
#include "port/sys/Files.h"
#include "ui/dialogs/CPImExDialog.h"
#include "ui/views/CPListWithHeaderView.h"

#include <string_view>

namespace {

constexpr FourCharCode kTextFileType = FourCharLo(".TXT");
constexpr int16_t kExportTextList = 353;
constexpr int16_t kExportPrompt = 26; // 35326 "Exporter les opérations dans :"

} // namespace

bool VRLListWithHeaderExportAction::Do()
{
    CPFileSpec file;
    bool exists = false;
    if (!AskSaveFileSpec(Str255::FromStringTable(kExportTextList, kExportPrompt), mTitle, nullptr,
                         kTextFileType, file, exists))
        return false;
    CPHandleStream bytes(true, true);
    CPTabCrStream text(bytes, false);
    // Noted before SelectAll(true), after which the list could no longer tell whether the user had
    // selected anything; a selection of the user's own is left as it was.
    const bool hadSelection = mList.HasSelection();
    if (!hadSelection)
        mList.SelectAll(true);
    mList.WriteSelectedRows(text);
    if (!hadSelection)
        mList.SelectAll(false);
    // Keeps the handle's block in place while `data` points into it, so it must outlive the write
    // below.
    const HandleLock lock(bytes.GetHandle());
    const std::string_view data(reinterpret_cast<const char*>(lock.GetData()), size_t(bytes.GetLength()));
    if (const uint32_t error = port::ReplaceFileContents(PathOf(file), data))
        RaiseFileNotWritten(file, int32_t(error));
    // Cancelling and a completed export both give false, so the result does not tell whether a
    // file was written.
    return false;
}
