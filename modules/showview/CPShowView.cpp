/*
 * Runs a page's scripts and keeps what they define: items placed by statements go into one ordered
 * list, and items, styles and actions carry the number of the script that made them. RunStream
 * holds a drawing context for the length of a script, so ItemStatement can paint an item as soon
 * as its line is read. ForgetScript later takes back a script's items, actions and styles by that
 * number. The hilited and pushed pointers refer to items in the list, so items leave it through
 * RemoveItem, which clears them.
 */
#include "modules/showview/CPShowView.h"

#include "foundation/CPCommandHandler.h"
#include "foundation/CPViewServices.h"
#include "modules/showview/CPShowViewItem.h"
#include "modules/showview/CPShowViewListItem.h"
#include "modules/showview/CPShowViewPictureItem.h"
#include "modules/showview/CPShowViewTextItem.h"
#include "modules/showview/CPShowViewView.h"
#include "modules/showview/CPShowViewWindow.h"
#include "ui/views/CPGraphicEnv.h"
#include "web/ScriptLineParameters.h"
#include "web/ScriptSource.h"

#include <algorithm>

namespace {

using PageStatement = bool (CPShowView::*)(int32_t, CPSimpleScriptReader&, bool);

struct PageStatementEntry {
    std::string_view keyword;
    PageStatement statement;
};

// Keywords are matched exactly, case included, and each handler returns the flag that
// CustomStatement passes on as stop.
constexpr PageStatementEntry kPageStatements[] = {
    {"PICT", &CPShowView::DoPict},   {"TEXT", &CPShowView::DoText},     {"LIST", &CPShowView::DoList},
    {"STYLE", &CPShowView::DoStyle}, {"ACTION", &CPShowView::DoAction}, {"DRAW", &CPShowView::DoDraw},
};

constexpr int32_t kPageBottomMargin = 120;

} // namespace

CPShowView::CPShowView(CPCommandHandler* commandTarget, const ScriptLocation& location, const CPFileSpec& helpFile,
                       bool active)
    : CPSimpleScriptRunner(commandTarget, location), mCommandTarget(commandTarget), mHelpFile(helpFile),
      mActive(active)
{
}

// The frame and view are not owned and may outlive the page, so each is unlinked here, but only if
// it still names this page; one already linked to another page is left alone.
CPShowView::~CPShowView()
{
    if (mFrameWindow != nullptr && mFrameWindow->GetShowView() == this)
        mFrameWindow->Unlink();
    if (mView != nullptr && mView->GetShowView() == this)
        mView->Unlink();
}

void CPShowView::LinkFrame(CPShowViewWindow* frame)
{
    if (mFrameWindow != nullptr && mFrameWindow != frame && mFrameWindow->GetShowView() == this)
        mFrameWindow->Unlink();
    mFrameWindow = frame;
}

void CPShowView::LinkView(CPShowViewView* view)
{
    if (mView != nullptr && mView != view && mView->GetShowView() == this)
        mView->Unlink();
    mView = view;
}

void CPShowView::Show()
{
    if (mFrameWindow != nullptr)
        mFrameWindow->ShowFrame();
    mActive = true;
}

void CPShowView::Hide()
{
    if (mFrameWindow != nullptr)
        mFrameWindow->HideFrame();
    mActive = false;
}

// The answer compares the flag before and after, so showing a page that is already active still
// calls Show but answers false.
bool CPShowView::SetActive(bool on)
{
    const bool was = mActive;
    if (on)
        Show();
    else
        Hide();
    return was != mActive;
}

void CPShowView::GetPageBounds(Rect& bounds)
{
    Rect screen;
    GetScreenBounds(screen);
    const int32_t height = screen.bottom - screen.top;
    const int32_t width = screen.right - screen.left;
    // The height is clamped at zero for screens lower than the margin. A screen 1920 wide and 1080
    // high gives {0, 0, 960, 1920}: bottom comes before right.
    bounds = Rect{0, 0, int16_t(std::max(0, height - kPageBottomMargin)), int16_t(width)};
}

// Takes ownership and answers the item's index counted from 1, so the third item gets 3. List
// order is also paint order: later items are drawn over earlier ones.
int16_t CPShowView::AddItem(std::unique_ptr<CPShowViewItem> item)
{
    mItems.push_back(std::move(item));
    return int16_t(mItems.size());
}

void CPShowView::RemoveItem(int16_t index)
{
    if (index < 1 || size_t(index) > mItems.size())
        return;
    CPShowViewItem* item = mItems[size_t(index) - 1].get();
    if (mHilitedItem == item)
        mHilitedItem = nullptr;
    if (mPushedItem == item) {
        mPushedItem = nullptr;
        // A click running on the item keeps it alive until the click ends.
        if (mInClick && !mItemInClick) {
            // The slot is left holding null and is erased below; MouseUp releases the item once
            // its action has returned.
            mItemInClick = std::move(mItems[size_t(index) - 1]);
        }
    }
    mItems.erase(mItems.begin() + (index - 1));
}

// The first item added wins when names repeat; on a miss the out parameter keeps its old value.
bool CPShowView::FindItem(const Str255& name, CPShowViewItem*& item) const
{
    for (const auto& candidate : mItems) {
        if (candidate->GetName() == name) {
            item = candidate.get();
            return true;
        }
    }
    return false;
}

void CPShowView::RunStream(CPStream& stream, int32_t scriptNumber)
{
    Rect client;
    port::gui::DrawContext* context = mView != nullptr ? mView->BeginClientDrawing(client) : nullptr;
    CPGraphicEnv env;
    InitGraphicEnv(env, context);
    GetPageBounds(mPageRect);
    // A script can run another while its own context is open, so the outer environment is kept and
    // put back when the inner stream ends.
    CPGraphicEnv* previous = mGraphicEnv;
    // With no view or no context the script still runs and adds its items; they are just not
    // painted as they are read.
    mGraphicEnv = context != nullptr ? &env : nullptr;
    struct Restore {
        CPShowView& page;
        CPGraphicEnv* previous;
        port::gui::DrawContext* context;
        ~Restore()
        {
            page.mGraphicEnv = previous;
            // Being in a destructor, this also runs when the script throws. The view is tested
            // again because it may have been unlinked while the script ran.
            if (context != nullptr && page.mView != nullptr)
                page.mView->EndClientDrawing();
        }
    } restore{*this, previous, context};
    CPSimpleScriptRunner::RunStream(stream, scriptNumber);
}

bool CPShowView::CustomStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, const Str255& keyword,
                                 bool more, bool& stop)
{
    for (const PageStatementEntry& entry : kPageStatements) {
        if (keyword.View() == entry.keyword) {
            stop = (this->*entry.statement)(scriptNumber, reader, more);
            return true;
        }
    }
    return false;
}

// The parameters are set before the item joins the list, so a line that throws midway adds
// nothing.
bool CPShowView::ItemStatement(std::unique_ptr<CPShowViewItem> item, CPSimpleScriptReader& reader, bool more)
{
    const bool atEnd = ReadLineParameters(reader, more, [&](const Str255& name, const Str255& raw,
                                                            const Str255& value) {
        item->SetParameter(name, raw, value);
    });
    CPShowViewItem& added = *item;
    AddItem(std::move(item));
    if (mDrawingEnabled && mGraphicEnv != nullptr)
        DrawItem(added, *mGraphicEnv, mPageRect, mPageRect, kShowViewStateNormal);
    return atEnd;
}

bool CPShowView::DoPict(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    return ItemStatement(std::make_unique<CPShowViewPictureItem>(this, scriptNumber, GetLocation()), reader, more);
}

bool CPShowView::DoText(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    return ItemStatement(std::make_unique<CPShowViewTextItem>(this, scriptNumber), reader, more);
}

bool CPShowView::DoList(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    return ItemStatement(std::make_unique<CPShowViewListItem>(this, scriptNumber, GetLocation()), reader, more);
}

bool CPShowView::DoStatement(int32_t, CPSimpleScriptReader& reader, bool more)
{
    ScriptLocation location = GetLocation();
    Str255 script, action, refresh, clear;
    bool hasScript = false, hasAction = false, hasRefresh = false, hasClear = false;
    const bool atEnd = ReadLineParameters(reader, more, [&](const Str255& name, const Str255&, const Str255& value) {
        const std::string_view key = name.View();
        if (key == "FOLDER") {
            location = ScriptLocation(location, value.GetPtr());
        } else if (key == "SCRIPT") {
            script = value;
            hasScript = true;
        } else if (key == "DO") {
            action = value;
            hasAction = true;
        } else if (key == "REFRESH") {
            refresh = value;
            hasRefresh = true;
        } else if (key == "CLEAR") {
            clear = value;
            hasClear = true;
        }
    });
    // The steps run in this fixed order whatever the order on the line: clear, script, refresh,
    // action. An action that the script has just defined can therefore be run by the DO of the
    // same line.
    if (hasClear)
        RefreshNamed(clear);
    if (hasScript)
        RunScriptAt(location, script);
    if (hasRefresh)
        RefreshNamed(refresh);
    if (hasAction) {
        int32_t scriptNumber = 0;
        Str255 text;
        if (FindAction(action, scriptNumber, text))
            ExecuteAction(scriptNumber, text);
    }
    return atEnd;
}

void CPShowView::RunScriptAt(const ScriptLocation& location, const Str255& name)
{
    CheckNesting();
    ScriptSource source(location, name.GetPtr());
    RunSource(source);
}

void CPShowView::RefreshNamed(const Str255& what)
{
    if (what.View() == "ALL") {
        RefreshAll();
        return;
    }
    CPShowViewItem* item = nullptr;
    if (FindItem(what, item))
        RefreshItem(item);
}

bool CPShowView::ForgetScript(int32_t scriptNumber)
{
    // Counting down keeps the indexes still to be visited right after an erase: with four items of
    // which 2 and 3 match, removing 3 leaves 2 where it was.
    for (size_t index = mItems.size(); index > 0; --index) {
        if (mItems[index - 1]->GetScriptNumber() == scriptNumber)
            RemoveItem(int16_t(index));
    }
    std::erase_if(mActions, [scriptNumber](const ShowViewAction& a) { return a.scriptNumber == scriptNumber; });
    std::erase_if(mStyles, [scriptNumber](const ShowViewStyle& s) { return s.scriptNumber == scriptNumber; });
    return CPSimpleScriptRunner::ForgetScript(scriptNumber);
}

void CPShowView::SendCommand(int32_t command)
{
    if (mCommandTarget != nullptr)
        mCommandTarget->ProcessCommand(command);
}

