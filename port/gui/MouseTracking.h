#pragma once
// The mouse as tracking loops see it: whether the left button is still down and where the
// mouse is on the screen. The real source follows Qt's events; a test installs a scripted
// source that plays a list of samples.

#include <cstddef>
#include <cstdint>
#include <vector>

class QMouseEvent;
class QWidget;

namespace port::gui {

// Sends a mouse event the program makes itself (a test's click) as the window system would: the
// mouse is first moved where the event happens, so a tracking loop started by a press reads that
// place and not wherever an earlier event left it.
void SendMouseEvent(QWidget* widget, QMouseEvent& event);

class MouseSource {
public:
    virtual ~MouseSource() = default;
    // True while no release of the left button is waiting.
    virtual bool StillDown() = 0;
    virtual void GetLocation(int32_t& x, int32_t& y) = 0;
};

// The installed source is not owned; none restores the real one. Answers the previous one.
MouseSource* SetMouseSource(MouseSource* source);
bool StillDown();
// Screen coordinates.
void GetMouseLocation(int32_t& x, int32_t& y);

// A scripted mouse for tests, installed while it lives: each StillDown takes the next sample
// (the button answered, the location it moves to, and how many milliseconds the frozen clock
// advances); with no sample left the button is up.
class ScriptedMouse : public MouseSource {
public:
    struct Sample {
        int32_t x = 0;
        int32_t y = 0;
        bool down = true;
        uint32_t advanceMilliseconds = 0;
    };

    ScriptedMouse(int32_t x, int32_t y);
    ~ScriptedMouse() override;
    ScriptedMouse(const ScriptedMouse&) = delete;
    ScriptedMouse& operator=(const ScriptedMouse&) = delete;

    void Add(Sample sample)
    {
        mSamples.push_back(sample);
        mLastX = sample.x;
        mLastY = sample.y;
    }
    // Holds the button still for `milliseconds`, sample by sample of 100 ms.
    void Hold(uint32_t milliseconds);
    void MoveTo(int32_t x, int32_t y) { Add({x, y, true, 0}); }
    void Release() { Add({mLastX, mLastY, false, 0}); }

    bool StillDown() override;
    void GetLocation(int32_t& x, int32_t& y) override;
    size_t Remaining() const { return mSamples.size() - mNext; }

private:
    std::vector<Sample> mSamples;
    size_t mNext = 0;
    int32_t mX;
    int32_t mY;
    int32_t mLastX;
    int32_t mLastY;
    uint64_t mClock = 0;
    MouseSource* mPrevious;
};

} // namespace port::gui
