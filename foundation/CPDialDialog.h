#pragma once
// The progress window of long operations: a message and a bar, shown only once the work has
// lasted longer than a delay. Callers keep it on their stack; destroying it closes the window.
// The window itself comes from the dialog services.

#include <cstdint>
#include <memory>

class CPProgressDisplay;
class Str255;

class CPDialDialog {
public:
    // `delay` in seconds: 0 shows the window at once, a negative delay never shows it.
    CPDialDialog(const Str255& message, int16_t initialPercent, int16_t delay);
    CPDialDialog(int16_t list, int16_t index, int16_t initialPercent, int16_t delay);
    virtual ~CPDialDialog();
    CPDialDialog(const CPDialDialog&) = delete;
    CPDialDialog& operator=(const CPDialDialog&) = delete;

    // Shows the window when the delay has passed; true when it is visible after the call.
    virtual bool ShowIfDelayElapsed();
    // Called each time the bar moved.
    virtual void ProgressMoved() {}
    virtual void SetMessage(const Str255& message);
    virtual void SetMessageById(int16_t list, int16_t index);
    // The bar positions onto which 0 % to 100 % are mapped, held within 0 to 100.
    virtual void SetRange(int16_t low, int16_t high);
    // Progress within the current range; the bar moves only by 2 or more.
    virtual void SetProgress(int16_t percent);
    // The bar position, after the mapping.
    virtual int16_t GetProgress() const;

private:
    void Init(const Str255& message, int16_t initialPercent, int16_t delay);
    static int64_t Now();

    std::unique_ptr<CPProgressDisplay> mDisplay;
    int16_t mBarPosition = 0;
    int16_t mLastPosition = 0;
    int64_t mStartTime = 0;
    int16_t mDelay = 0;
    int64_t mShowTime = 0;
    int16_t mRangeLow = 0;
    int16_t mRangeHigh = 100;
};
