/*
 * Paints the page's items and follows the pointer over them. Painting goes through DrawItem, which
 * catches what an item raises. Items are painted first to last while hit tests go last to first,
 * so the button found is the topmost one. The pointer methods share mHilitedItem and mPushedItem:
 * MouseDown sets the pushed button, MouseMove leaves the hilite alone while one is set, and
 * MouseUp runs its action and clears it.
 */
#include "modules/showview/CPShowView.h"

#include "foundation/CPViewServices.h"
#include "modules/showview/CPShowViewItem.h"
#include "modules/showview/CPShowViewView.h"
#include "ui/views/CPGraphicEnv.h"
#include "web/ScriptLineParameters.h"

void CPShowView::ReportCaughtFailure(bool) {}

void CPShowView::DrawItem(CPShowViewItem& item, CPGraphicEnv& env, const Rect& view, const Rect& update,
                          int32_t state)
{
    // A failing item (a list description that cannot be opened) is passed over: the page goes on
    // and what was drawn stays.
    try {
        item.Draw(env, view, update, state);
    } catch (...) {
        ReportCaughtFailure(false);
    }
}

// A full paint turns drawing back on even if a script had switched it off, and its page rectangle
// becomes the one later refreshes start from.
void CPShowView::Draw(CPGraphicEnv& env, const Rect& page, const Rect& clip)
{
    mDrawingEnabled = true;
    mPageRect = page;
    for (size_t i = 0; i < mItems.size(); ++i)
        DrawItem(*mItems[i], env, page, clip, kShowViewStateNormal);
}

// Needs mGraphicEnv to be set: RefreshAll tests it first, and DrawThroughView sets it before the
// call.
void CPShowView::DrawAllNow()
{
    for (size_t i = 0; i < mItems.size(); ++i)
        DrawItem(*mItems[i], *mGraphicEnv, mPageRect, mPageRect, kShowViewStateNormal);
}

// The routine passed in must return normally, since the environment is restored and the view's
// drawing ended after it. DrawAllNow fits because DrawItem catches item failures.
bool CPShowView::DrawThroughView(void (CPShowView::*what)())
{
    if (mView == nullptr)
        return false;
    Rect client;
    port::gui::DrawContext* context = mView->BeginClientDrawing(client);
    if (context == nullptr)
        return false;
    CPGraphicEnv env;
    InitGraphicEnv(env, context);
    CPGraphicEnv* previous = mGraphicEnv;
    mGraphicEnv = &env;
    mPageRect = client;
    (this->*what)();
    mGraphicEnv = previous;
    mView->EndClientDrawing();
    return true;
}

void CPShowView::RefreshAll()
{
    if (!mDrawingEnabled)
        return;
    if (mGraphicEnv != nullptr)
        DrawAllNow();
    else
        DrawThroughView(&CPShowView::DrawAllNow);
}

void CPShowView::RefreshItem(CPShowViewItem* item)
{
    if (item == nullptr || !mDrawingEnabled)
        return;
    if (mGraphicEnv != nullptr)
        DrawItem(*item, *mGraphicEnv, mPageRect, mPageRect, kShowViewStateNormal);
}

bool CPShowView::SetDrawing(bool enable, bool redraw)
{
    const bool was = mDrawingEnabled;
    mDrawingEnabled = enable;
    if (enable && redraw)
        DrawThroughView(&CPShowView::DrawAllNow);
    return was;
}

bool CPShowView::DoDraw(int32_t, CPSimpleScriptReader& reader, bool more)
{
    // Starts from the current state, so ITEM=ALL alone repaints only if drawing is already on.
    bool enable = mDrawingEnabled;
    bool repaint = false;
    const bool atEnd = ReadLineParameters(reader, more, [&](const Str255& name, const Str255&, const Str255& value) {
        if (name.View() == "STATE")
            enable = value.View() == "TRUE";
        else if (name.View() == "ITEM")
            repaint = value.View() == "ALL";
    });
    SetDrawing(enable, repaint);
    return atEnd;
}

CPShowViewItem* CPShowView::FindButtonAt(CPGraphicEnv& env, const Rect& view, int32_t h, int32_t v)
{
    for (size_t i = mItems.size(); i > 0; --i) {
        if (i > mItems.size())
            continue;
        CPShowViewItem& item = *mItems[i - 1];
        // An item that is hit but is no button does not hide a button beneath it.
        if (item.HitTest(env, view, h, v) && item.IsButton())
            return &item;
    }
    return nullptr;
}

void CPShowView::MouseMove(CPGraphicEnv& env, const Rect& view, int32_t h, int32_t v)
{
    SetCursorById(kCursorArrow);
    if (mPushedItem != nullptr)
        return;
    try {
        CPShowViewItem* previous = mHilitedItem;
        // Kept up to date even while drawing is off; only the painting is skipped.
        mHilitedItem = FindButtonAt(env, view, h, v);
        if (!mDrawingEnabled)
            return;
        // The old button is painted first, so where the two overlap the hilited one ends up on
        // top.
        if (previous != nullptr && previous != mHilitedItem)
            DrawItem(*previous, env, view, view, kShowViewStateNormal);
        if (mHilitedItem != nullptr && mHilitedItem != previous)
            DrawItem(*mHilitedItem, env, view, view, kShowViewStateHilited);
    } catch (...) {
        ReportCaughtFailure(false);
    }
}

void CPShowView::MouseDown(CPGraphicEnv& env, const Rect& view, int32_t h, int32_t v)
{
    try {
        mPushedItem = FindButtonAt(env, view, h, v);
        if (mPushedItem != nullptr && mDrawingEnabled)
            DrawItem(*mPushedItem, env, view, view, kShowViewStatePushed);
    } catch (...) {
        ReportCaughtFailure(false);
    }
}

void CPShowView::MouseUp(CPGraphicEnv& env, const Rect& view, int32_t, int32_t)
{
    if (mPushedItem == nullptr)
        return;
    // Held in a local because RemoveItem clears mPushedItem if the action drops the item's script.
    CPShowViewItem* pushed = mPushedItem;
    if (mHilitedItem != nullptr && mHilitedItem != pushed) {
        if (mDrawingEnabled)
            DrawItem(*mHilitedItem, env, view, view, kShowViewStateNormal);
        mHilitedItem = nullptr;
    } else if (mDrawingEnabled) {
        DrawItem(*pushed, env, view, view, kShowViewStateNormal);
    }
    // The click may release the item's own script: the item then lives until the click ends.
    mInClick = true;
    try {
        pushed->DoAction();
    } catch (...) {
        ReportCaughtFailure(true);
    }
    mInClick = false;
    // Frees the item if RemoveItem handed it over, so the local pointer must not be used from here
    // on.
    mItemInClick.reset();
    mPushedItem = nullptr;
}
