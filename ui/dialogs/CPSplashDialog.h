#pragma once
// A dialog shown until a duration has passed or, without a duration, until the user clicks or
// presses a key (the program's information box).

#include "ui/dialogs/CPDialog.h"

class CPSplashDialog : public CPDialog {
public:
    // The duration in ticks of 1/60 second; 0 waits for the user.
    CPSplashDialog(int32_t templateId, int32_t duration, void* owner = nullptr);

    void Run();

    CPMessageAnswer PreTranslateMessage(const CPDialogMessage& message) override;

private:
    static constexpr int32_t kCheckPeriod = 500; // milliseconds

    void CheckTime();

    int32_t mDuration;
    int32_t mStartTime = 0;
    bool mFinished = false;
};
