#pragma once
// The register's size chosen as a person chooses it: "Taille" in the corner menu of its list.

#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListDisplayView.h"
#include "modules/register/VRLListHeaderView.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPTextSizesMenu.h"

#include <string>

// The corner menu lists the columns a person may show, then a separator, "Police", then
// "Taille" with the sizes. False when the size is not offered.
inline bool ChooseRegisterSize(port::gui::ScriptedUser& user, VRLCompteList& list, int16_t size)
{
    CPMenu sizes(CPTextSizesMenu::kMenuId);
    int16_t item = 0;
    for (int16_t n = 1; n <= sizes.CountItems(); ++n) {
        Str255 text;
        if (sizes.GetItemText(n, text).ToUtf8() == std::to_string(size))
            item = n;
    }
    if (item == 0)
        return false;
    VRLListHeaderView& header = *list.headerView;
    int32_t listed = 0;
    for (int16_t index = 1; index <= header.CountColumns(); ++index) {
        int16_t id = 0;
        bool visible = false;
        Str255 title;
        header.GetColumnTitleInfo(index, id, visible, title.GetPtr());
        if (id > 0 && title.GetLength() != 0 && !IsNeverShownColumn(id))
            ++listed;
    }
    user.ChooseMenu({listed + 3, item});
    list.displayView->GetViewWindow().SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
    port::gui::RunDeferredCloses();
    return true;
}
