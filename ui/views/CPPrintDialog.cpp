/*
 * Shows the dialog and waits for item hits until OK, which calls Accept before Run returns true,
 * or another exit item, which returns false without calling it.
 */
#include "ui/views/CPPrintDialog.h"

namespace {

constexpr int32_t kPrintDialogExtra = 12;

} // namespace

CPPrintDialog::CPPrintDialog(void* subject, int16_t dialogId, void* owner)
    : CPDialog(dialogId, owner, nullptr, 0, 0, 0, 0, kPrintDialogExtra), mSubject(subject),
      mDialogId(dialogId)
{
}

bool CPPrintDialog::Run()
{
    Show();
    for (;;) {
        const int32_t hit = WaitItemHit();
        if (hit == kOkId) {
            Accept(hit);
            return true;
        }
        // Hits on other items keep the loop waiting.
        if (IsExitHit(hit))
            return false;
    }
}

bool CPPrintDialog::Accept(int32_t hit)
{
    return IsExitHit(hit);
}
