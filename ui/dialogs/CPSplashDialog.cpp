/*
 * Runs a dialog that ends itself: Run waits until mFinished is set, by CheckTime once the duration
 * has passed or, without a duration, by PreTranslateMessage on a mouse release or key press.
 */
#include "ui/dialogs/CPSplashDialog.h"

#include "foundation/SystemUtilities.h"
#include "port/gui/DialogWindow.h"

CPSplashDialog::CPSplashDialog(int32_t templateId, int32_t duration, void* owner)
    : CPDialog(templateId, owner, nullptr, kOkId, 0), mDuration(duration)
{
}

void CPSplashDialog::CheckTime()
{
    // The comparison is strict: a duration of 60 is still running at 60 ticks and ends at the
    // first check after that.
    if (mDuration > 0 && int64_t(TicksSince(mStartTime)) > mDuration) {
        mFinished = true;
        GetWindow()->Wake();
    }
}

void CPSplashDialog::Run()
{
    mStartTime = GetTicks();
    mFinished = false;
    Show();
    Update();
    port::gui::DialogWindow* window = GetWindow();
    if (mDuration > 0)
        window->SetTimer(kCheckPeriod, [this] { CheckTime(); });
    window->Wait([this] { return mFinished; });
    // Stops the timer, whose callback holds this dialog.
    window->SetTimer(0, nullptr);
}

CPMessageAnswer CPSplashDialog::PreTranslateMessage(const CPDialogMessage& message)
{
    if (mDuration == 0 &&
        (message.kind == CPDialogMessageKind::kLButtonUp || message.kind == CPDialogMessageKind::kKeyDown)) {
        mFinished = true;
        GetWindow()->Wake();
    } else {
        CheckTime();
    }
    return CPDialog::PreTranslateMessage(message);
}
