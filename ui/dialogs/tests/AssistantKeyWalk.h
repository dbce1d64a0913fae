#pragma once
// A walk of the open assistant's page by the keyboard, as a person does, with keys of the window
// system: the focus starts on a choice of the page or on "Suite" (never on "Quitter", nor in a
// list with no rows); Tab reaches every shown, enabled control of the page and the navigation
// buttons and comes back where it started; Space and the arrows in a list with no rows choose
// nothing (every box, round button and "Suite" stays as it was). The focus ends where it started.

#include "port/gui/DialogMessage.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "resources/DialogTemplates.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace assistantkeywalk {

// The page's choices as they stand: each box and round button's state, and whether "Suite" goes on.
inline std::vector<int32_t> Choices(const port::gui::DialogWindow& window)
{
    std::vector<int32_t> choices;
    for (int32_t id = 150; id <= 168; ++id)
        choices.push_back(window.IsControlVisible(id) ? window.GetCheck(id) : -1);
    choices.push_back(window.IsControlEnabled(CPUserAssistant::kNextId) ? 1 : 0);
    return choices;
}

inline bool TakesFocus(const port::gui::DialogWindow& window, int32_t id)
{
    if (!window.IsControlVisible(id) || !window.IsControlEnabled(id))
        return false;
    switch (window.GetControlClass(id)) {
    case port::gui::ControlClass::kEdit:
    case port::gui::ControlClass::kListBox:
    case port::gui::ControlClass::kComboBox:
        return true;
    case port::gui::ControlClass::kButton: {
        const uint32_t kind = window.GetControlStyle(id) & 0xF;
        return kind != kButtonGroupBox && kind != kButtonOwnerDraw;
    }
    default:
        return false;
    }
}

inline void WalkAssistantPage(const std::string& page)
{
    SCOPED_TRACE("the page " + page);
    port::gui::DialogWindow* open = port::gui::DialogWindow::Active();
    ASSERT_NE(open, nullptr);
    port::gui::DialogWindow& window = *open;
    const int32_t start = window.GetFocusControl();
    ASSERT_NE(start, 0) << "no control has the focus";
    EXPECT_NE(start, CPUserAssistant::kQuitId);
    if (window.GetControlClass(start) == port::gui::ControlClass::kListBox) {
        EXPECT_GT(window.GetListCount(start), 0) << "the focus starts in an empty list";
    }

    std::set<int32_t> wanted;
    for (int32_t id = CPUserAssistant::kFirstPageControl; id <= CPUserAssistant::kLastPageControl; ++id)
        if (TakesFocus(window, id))
            wanted.insert(id);
    for (const int32_t id : {CPUserAssistant::kQuitId, CPUserAssistant::kBackId, CPUserAssistant::kNextId})
        if (TakesFocus(window, id))
            wanted.insert(id);

    const std::vector<int32_t> before = Choices(window);
    std::set<int32_t> reached{start};
    int32_t focus = start;
    for (size_t i = 0; i < 2 * wanted.size() + 2; ++i) {
        ASSERT_TRUE(port::gui::PressKeyAtKeyboard(port::gui::kKeyTab));
        ASSERT_EQ(port::gui::DialogWindow::Active(), &window) << "Tab left the page";
        focus = window.GetFocusControl();
        reached.insert(focus);
        if (focus == start)
            break;
    }
    EXPECT_EQ(focus, start) << "Tab does not come back to where it started";
    for (const int32_t id : wanted)
        EXPECT_TRUE(reached.count(id)) << "Tab never reaches control " << id;
    EXPECT_EQ(Choices(window), before) << "Tab changed a choice";

    for (const int32_t id : wanted) {
        if (window.GetControlClass(id) != port::gui::ControlClass::kListBox || window.GetListCount(id) != 0)
            continue;
        window.SetFocusControl(id);
        for (const uint16_t key : {port::gui::kKeySpace, port::gui::kKeyUp, port::gui::kKeyDown}) {
            ASSERT_TRUE(port::gui::PressKeyAtKeyboard(key));
            EXPECT_EQ(Choices(window), before) << "key " << key << " in the empty list " << id << " chose";
        }
    }
    window.SetFocusControl(start);
}

} // namespace assistantkeywalk
