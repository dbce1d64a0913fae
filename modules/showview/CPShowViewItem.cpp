/*
 * Holds what show-view items share: taking the name and action from a script line, running the
 * action through the owning page, testing the pointer against the frame and turning ':'-separated
 * folder texts into locations. SetParameter keeps the action as written, and DoAction expands it
 * just before the page looks it up, so the name is worked out anew for each run.
 * AppendShowViewFolder builds the paths that ResolveLocation later splits again.
 */
#include "modules/showview/CPShowViewItem.h"

#include "foundation/MacWinText.h"
#include "foundation/ScriptLocation.h"
#include "modules/showview/CPShowView.h"
#include "port/sys/Collation.h"

#include <algorithm>

bool ShowViewSameWord(std::string_view a, std::string_view b)
{
    return port::EqualText(a, b, true);
}

void AppendShowViewFolder(Str255& path, const Str255& part)
{
    std::string text(path.View());
    // The first part gets no colon: "" plus "A" gives "A", and adding "B" then gives "A:B".
    if (!text.empty() && text.size() < kPStringMax)
        text += ':';
    text += part.View();
    if (text.size() > kPStringMax)
        text.resize(kPStringMax);
    path = Str255::FromBytes(text);
}

CPShowViewItem::CPShowViewItem(CPShowView* owner, int32_t scriptNumber)
    : mOwner(owner), mScriptNumber(scriptNumber)
{
}

bool CPShowViewItem::DoAction()
{
    const Str255 name = GetExpandedAction();
    int32_t scriptNumber = 0;
    Str255 text;
    if (!mOwner->FindAction(name, scriptNumber, text))
        return false;
    mOwner->ExecuteAction(scriptNumber, text);
    return true;
}

void CPShowViewItem::SetParameter(const Str255& name, const Str255& raw, const Str255& value)
{
    if (name.View() == "NAME")
        mName = value;
    else if (name.View() == "ACTION")
        mAction = raw;
}

bool CPShowViewItem::HitTest(CPGraphicEnv&, const Rect&, int32_t h, int32_t v)
{
    const int16_t h16 = int16_t(h);
    const int16_t v16 = int16_t(v);
    return mFrame.left <= h16 && h16 <= mFrame.right && mFrame.top <= v16 && v16 <= mFrame.bottom;
}

Str255 CPShowViewItem::GetExpandedAction() const
{
    return Expand(mAction);
}

Str255 CPShowViewItem::Expand(const Str255& text) const
{
    Str255 expanded;
    mOwner->ExpandText(text, expanded);
    return expanded;
}

void CPShowViewItem::ResolveLocation(const ScriptLocation& base, const Str255& path, ScriptLocation& out)
{
    out = base;
    if (path.GetLength() == 0)
        return;
    std::string_view rest = path.View();
    while (true) {
        const size_t colon = rest.find(':');
        Str255 segment = Str255::FromBytes(rest.substr(0, colon));
        ConvertMacToWinText(segment);
        // Each part is resolved below the location reached so far, so "A:B" ends in B inside A.
        out = ScriptLocation(out, segment.GetPtr());
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
}
