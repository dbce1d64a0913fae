#pragma once
// The base of the items a show-view script places on its page (pictures, texts, lists): the
// page that made it, the script number of its run, a name, an action and the frame where it was
// last drawn. The page owns its items.

#include "foundation/PStringFunctions.h"
#include "foundation/Rect.h"
#include "foundation/Str255.h"
#include "modules/showview/ShowViewRecords.h"

#include <cstdint>

class CPShowView;
class ScriptLocation;
struct CPGraphicEnv;

// Item states passed to Draw.
constexpr int32_t kShowViewStateNormal = 0;
constexpr int32_t kShowViewStateHilited = 1;
constexpr int32_t kShowViewStatePushed = 2;

class CPShowViewItem {
public:
    CPShowViewItem(CPShowView* owner, int32_t scriptNumber);
    virtual ~CPShowViewItem() = default;
    CPShowViewItem(const CPShowViewItem&) = delete;
    CPShowViewItem& operator=(const CPShowViewItem&) = delete;

    // Runs the page action the item's action names, expanded now; false when none has that name.
    virtual bool DoAction();
    // One NAME=value of the item's line: the name, the text as written and the expanded value.
    virtual void SetParameter(const Str255& name, const Str255& raw, const Str255& value);
    // The item reacts to the pointer (hilite, press, click).
    virtual bool IsButton() { return false; }
    virtual void Draw(CPGraphicEnv& env, const Rect& view, const Rect& update, int32_t state) = 0;
    // The point lies in the frame, edges included.
    virtual bool HitTest(CPGraphicEnv& env, const Rect& view, int32_t h, int32_t v);

    int32_t GetScriptNumber() const { return mScriptNumber; }
    const Str255& GetName() const { return mName; }
    void SetName(const Str255& name) { mName = name; }
    const Str255& GetAction() const { return mAction; }
    void SetAction(const Str255& action) { mAction = action; }
    Str255 GetExpandedAction() const;
    const Rect& GetFrame() const { return mFrame; }
    CPShowView* GetOwner() const { return mOwner; }

    // The location a ':'-separated script path names below the base, each part converted to
    // the Windows character set.
    static void ResolveLocation(const ScriptLocation& base, const Str255& path, ScriptLocation& out);

protected:
    Str255 Expand(const Str255& text) const;

    CPShowView* mOwner;
    int32_t mScriptNumber;
    Str255 mName;
    Str255 mAction;
    Rect mFrame;
};

// Appends to a ':'-separated folder path within 255 characters.
void AppendShowViewFolder(Str255& path, const Str255& part);
