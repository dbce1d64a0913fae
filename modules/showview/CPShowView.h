#pragma once
// The scripted page of the graphic environment: a script runner whose scripts place pictures,
// texts and lists, define named styles and actions and switch drawing; the page draws its
// items into its view, follows the pointer, runs actions on clicks, posted events and timers,
// and sends commands to its command target. The frame and view are linked, not owned.

#include "foundation/CPFileSpec.h"
#include "foundation/Rect.h"
#include "modules/showview/ShowViewRecords.h"
#include "web/CPSimpleScriptRunner.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPShowViewItem;
class CPShowViewView;
class CPShowViewWindow;
struct CPGraphicEnv;

// What a list style sets; the caller fills in its defaults first.
struct ShowViewListStyle {
    int16_t hPict = 0;
    int16_t vPict = 0;
    int16_t mode = 0;
    int16_t hText = 0;
    int16_t space = 15;
    int16_t xSpace = 0;
    int16_t font = 0;
    int16_t size = 12;
    uint16_t face = 0;
    ShowViewColor color;
    ShowViewColor hiliteColor{0, 0, 54272};
    ShowViewColor pushedColor;
};

// An ACTION chain (an action naming the next) stops this many actions deep.
constexpr int32_t kMaxShowViewActionChain = 32;
// The transfer mode of a list style's MODE=NORMAL or TRANSPARENT.
constexpr int16_t kShowViewModeCopy = 32;

// Appends "name=value<tab>" to a stored style or action text, each part cut to the room left
// of 255 characters.
void AppendShowViewEntry(Str255& text, std::string_view name, std::string_view value);

class CPShowView : public CPSimpleScriptRunner {
public:
    CPShowView(CPCommandHandler* commandTarget, const ScriptLocation& location, const CPFileSpec& helpFile,
               bool active);
    ~CPShowView() override;

    // --- The page ---
    virtual void SetCommandTarget(CPCommandHandler* target) { mCommandTarget = target; }
    virtual CPCommandHandler* GetCommandTarget() const { return mCommandTarget; }
    virtual void Show();
    virtual void Hide();
    // Shows or hides; answers whether the page's state changed.
    bool SetActive(bool on);
    bool IsActive() const { return mActive; }
    // {0, 0, screen height - 120, screen width}.
    virtual void GetPageBounds(Rect& bounds);

    int16_t AddItem(std::unique_ptr<CPShowViewItem> item);
    void RemoveItem(int16_t index);
    bool FindItem(const Str255& name, CPShowViewItem*& item) const;
    size_t CountItems() const { return mItems.size(); }
    CPShowViewItem* GetItem(size_t index) const { return mItems[index - 1].get(); }
    CPShowViewItem* GetHilitedItem() const { return mHilitedItem; }
    CPShowViewItem* GetPushedItem() const { return mPushedItem; }

    // --- Script statements ---
    void RunStream(CPStream& stream, int32_t scriptNumber) override;
    bool CustomStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, const Str255& keyword, bool more,
                         bool& stop) override;
    bool DoStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more) override;
    bool ForgetScript(int32_t scriptNumber) override;
    bool DoPict(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    bool DoText(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    bool DoList(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    bool DoStyle(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    bool DoAction(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    bool DoDraw(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);

    // --- Styles and colours ---
    bool AddStyle(int32_t scriptNumber, const Str255& name, const Str255& text);
    bool FindStyle(const Str255& name, int32_t& scriptNumber, Str255& text) const;
    void ApplyTextStyle(const Str255& text, int32_t state, int16_t& font, int16_t& size, int16_t& face,
                        ShowViewColor& color, int16_t& shadow) const;
    void ApplyListStyle(const Str255& text, ShowViewListStyle& style) const;
    // A colour name (BLACK, GRAY, WHITE, YELLOW, MAGENTA, RED, CYAN, GREEN, BLUE) or "r,g,b"
    // with channels from 0 to 255; false without two commas (one comma sets red only).
    static bool ParseColor(const Str255& text, ShowViewColor& color);

    // --- Actions, events and timers ---
    bool AddAction(int32_t scriptNumber, const Str255& name, const Str255& text, int32_t event, int32_t nextTime,
                   int32_t interval);
    bool FindAction(const Str255& name, int32_t& scriptNumber, Str255& text) const;
    void ExecuteAction(int32_t scriptNumber, const Str255& text);
    virtual void PostEvent(int32_t event, bool deferred);
    virtual void FireEvent(int32_t event);
    // The timer step: a pending event, else the timed actions that are due.
    void Tick();
    int32_t GetPendingEvent() const { return mPendingEvent; }
    int32_t GetNextDueTime() const { return mNextDueTime; }
    const std::vector<ShowViewStyle>& GetStyles() const { return mStyles; }
    const std::vector<ShowViewAction>& GetActions() const { return mActions; }

    // --- Drawing and the pointer ---
    // Paints every item; a failing item is passed over, what was drawn stays.
    void Draw(CPGraphicEnv& env, const Rect& page, const Rect& clip);
    void RefreshAll();
    void RefreshItem(CPShowViewItem* item);
    bool SetDrawing(bool enable, bool redraw);
    bool IsDrawingEnabled() const { return mDrawingEnabled; }
    void MouseMove(CPGraphicEnv& env, const Rect& view, int32_t h, int32_t v);
    void MouseDown(CPGraphicEnv& env, const Rect& view, int32_t h, int32_t v);
    void MouseUp(CPGraphicEnv& env, const Rect& view, int32_t h, int32_t v);

    // --- Links (set by the frame and the view) ---
    // A new frame or view unlinks the one it replaces.
    void LinkFrame(CPShowViewWindow* frame);
    void LinkView(CPShowViewView* view);
    CPShowViewWindow* GetFrameWindow() const { return mFrameWindow; }
    CPShowViewView* GetView() const { return mView; }
    const CPFileSpec& GetHelpFile() const { return mHelpFile; }

protected:
    // Reports a failure caught where the page must go on (paint, pointer, timer): nothing here.
    virtual void ReportCaughtFailure(bool fromClick);

private:
    // Draws one item, catching what it raises.
    void DrawItem(CPShowViewItem& item, CPGraphicEnv& env, const Rect& view, const Rect& update, int32_t state);
    bool ItemStatement(std::unique_ptr<CPShowViewItem> item, CPSimpleScriptReader& reader, bool more);
    CPShowViewItem* FindButtonAt(CPGraphicEnv& env, const Rect& view, int32_t h, int32_t v);
    void RefreshNamed(const Str255& what);
    void RunScriptAt(const ScriptLocation& location, const Str255& name);
    void SendCommand(int32_t command);
    void ExecuteActionChained(int32_t scriptNumber, const Str255& text, int32_t depth);
    // Draws through a context of the view made for the occasion; false without a view.
    bool DrawThroughView(void (CPShowView::*what)());
    void DrawAllNow();

    CPCommandHandler* mCommandTarget;
    CPFileSpec mHelpFile;
    std::vector<std::unique_ptr<CPShowViewItem>> mItems;
    std::vector<ShowViewAction> mActions;
    std::vector<ShowViewStyle> mStyles;
    CPShowViewItem* mHilitedItem = nullptr;
    CPShowViewItem* mPushedItem = nullptr;
    // The item a click is running on: removed from the page, it lives until the click ends.
    std::unique_ptr<CPShowViewItem> mItemInClick;
    bool mInClick = false;
    int32_t mPendingEvent = 0;
    int32_t mNextDueTime = 0;
    CPGraphicEnv* mGraphicEnv = nullptr;
    Rect mPageRect;
    CPShowViewWindow* mFrameWindow = nullptr;
    CPShowViewView* mView = nullptr;
    bool mActive;
    bool mDrawingEnabled = true;
};
