/*
 * Turns tab-separated text from the clipboard or from a dropped stream into operations of the
 * account. A paste checks that there is text, gets a column mapping (the default one after a
 * question, or the one set in the dialog when Shift is down), then reads the clipboard a second
 * time in PasteWithMapping to import the rows. A drop goes straight to ImportTabText. On both
 * paths TakeTextCurrency sees the text before the rows are imported.
 */
#include "modules/register/VRLListPasteAction.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileFailure.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/VRLOpDataStructure.h"
#include "ui/dialogs/CPImExDlgStructure.h"
#include "ui/dialogs/CPImportDialog.h"

#include <algorithm>

namespace {

constexpr int16_t kUndoTextList = 405;
constexpr int16_t kUndoPaste = 5; // 40505 "Annuler Coller"
constexpr int16_t kRedoPaste = 4; // 40504 "Refaire Coller"
constexpr int16_t kUndoDrop = 11; // 40511 "Annuler Déposer"
constexpr int16_t kRedoDrop = 10; // 40510 "Refaire Déposer"

constexpr int16_t kQuestionList = 353;
constexpr int16_t kPasteQuestion = 29; // 35329 "Ajouter les opérations à partir du presse-papiers ?"
constexpr int16_t kPasteTextList = 374;
constexpr int16_t kPasteFormatTitle = 46; // 37446 "Format de collage"
constexpr int16_t kPasteButton = 47;      // 37447 "Coller"
constexpr int16_t kErrorList = 258;
constexpr int16_t kErrorGeneric = 1; // 25801 "Une erreur est intervenue !"

// Copies the clipboard's text into the block; false when the clipboard offers none.
bool ReadClipboardText(CPStackHandle& block)
{
    Handle handle = block.GetHandle();
    return GetClipboardDataHandle(kClipboardTypeText, handle);
}

// The paste's own rule for what a failure shows.
void ShowPasteFailure()
{
    try {
        // Rethrows the exception being handled, so that its type picks the message. This works
        // only when called from inside a catch block; elsewhere the bare throw ends the program.
        throw;
    } catch (const CPFileFailure& failure) {
        ReportException(failure);
    } catch (const CPException& failure) {
        // A code of 0 shows nothing, here and for CPErrorCode below.
        if (failure.GetCode() != 0)
            ShowError(failure.GetCode(), Str255(failure.GetMessage()));
    } catch (const CPErrorCode& failure) {
        if (failure.code != 0)
            ShowErrorById(failure.code, kErrorList, kErrorGeneric);
    } catch (...) {
        ShowAlertById(kErrorList, kErrorGeneric);
    }
}

} // namespace

VRLListPasteAction::VRLListPasteAction(VRLCompteList& list)
    : VRLCompteListImportAction(list, kUndoTextList, kUndoPaste, kUndoTextList, kRedoPaste)
{
}

bool VRLListPasteAction::DoCommand()
{
    CPStackHandle block;
    // Read before anything is asked: without text on the clipboard, neither the question nor the
    // dialog appears.
    if (!ReadClipboardText(block))
        return false;
    const VRLOpDataStructure description(GetCompte());
    if ((GetModifierKeys() & kModifierShift) == 0) {
        if (!AskConfirmById(kQuestionList, kPasteQuestion))
            return false;
        return PasteWithMapping(CPImExStructure(&description));
    }

    CPHandleStream bytes(block.GetHandle(), false);
    CPTabCrStream text(bytes, false);
    bytes.Seek(0, kSeekFromStart);
    CPImportDialog dialog(Str255::FromStringTable(kPasteTextList, kPasteFormatTitle));
    const int32_t lines = text.CountLines(true);
    PrepareImportDialog(dialog, description, text);
    // The first line is always pasted as an operation, whatever the box shows at the end.
    dialog.SetColumnNames(false);
    dialog.SetOKTitle(Str255::FromStringTable(kPasteTextList, kPasteButton));
    // The count is capped before it is narrowed to 16 bits: 40000 lines are given as 32767, where
    // a plain cast would give -25536.
    if (!dialog.RunWithStream(int16_t(std::min<int32_t>(lines, INT16_MAX)), &text))
        return false;
    // The mapping is built from the dialog, so it is made and used while the dialog is still
    // alive.
    const CPImExDlgStructure mapping(&dialog);
    return PasteWithMapping(mapping);
}

bool VRLListPasteAction::PasteWithMapping(const CPImExStructure& mapping)
{
    try {
        // The block, the byte stream and the text reader each rest on the one before, so their
        // order of declaration matters: they are destroyed in reverse.
        CPStackHandle block;
        if (!ReadClipboardText(block))
            return false;
        CPHandleStream bytes(block.GetHandle(), false);
        TakeTextCurrency(bytes);
        CPTabCrStream text(bytes, false);
        return ImportRows(mapping, text, false);
    } catch (...) {
        // Control then falls through to the log count: with 3 operations logged before the failure
        // the answer is true, with none it is false.
        ShowPasteFailure();
    }
    // What was added before the failure stays undoable.
    return GetLogCount() > 0;
}

VRLListDropAction::VRLListDropAction(VRLCompteList& list, CPStream& text)
    : VRLCompteListImportAction(list, kUndoTextList, kUndoDrop, kUndoTextList, kRedoDrop), mText(text)
{
}

bool VRLListDropAction::DoCommand()
{
    // No exception is caught here, so a failure while the rows are read passes to the caller.
    TakeTextCurrency(mText);
    return ImportTabText(mText, false);
}
