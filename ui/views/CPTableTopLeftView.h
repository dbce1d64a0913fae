#pragma once
// The corner of a table view where its two headers meet: a raised button with a small
// triangle; any press on it opens the table's menu (the table view's items, then each
// header's).

#include "foundation/CPListener.h"
#include "ui/views/CPView.h"

class CPTableTopLeft;
class CPTableView;

class CPTableTopLeftView : public CPView, public CPListener {
public:
    CPTableTopLeftView(CPTableView* tableView, CPTableTopLeft* corner, port::gui::ViewWindow* parent,
                       const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra = 0);
    ~CPTableTopLeftView() override;

    void EnableHook() override { RefreshNow(); }
    void DisableHook() override { RefreshNow(); }
    // Answers the position chosen within the block of the receiver that ran it, or 0.
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // The answer of the last press (Click itself answers whether anything ran).
    int16_t GetLastChoice() const { return mLastChoice; }

private:
    CPTableView* mTableView;
    CPTableTopLeft* mCorner;
    int16_t mLastChoice = 0;
};
