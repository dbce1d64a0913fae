/*
 * Puts texts into a multi-line edit control and reads them back, checking that each kind of line
 * end returns as CR LF, that the other bytes survive and that the change handler runs.
 */
#include "port/gui/MultiLineEditControl.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/ViewWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(MultiLineEditControl, EveryLineEndComesBackAsCrLf)
{
    port::gui::EnsureApplication();
    port::gui::ViewWindow parent(nullptr, port::gui::DeviceRect{0, 0, 200, 100}, nullptr);
    port::gui::MultiLineEditControl edit(&parent, port::gui::DeviceRect{0, 0, 200, 100});
    struct Case {
        std::string shown;
        std::string back;
    };
    const Case cases[] = {
        {"a\r\nb", "a\r\nb"},
        {"a\rb\nc", "a\r\nb\r\nc"},
        {"\r\n\r\n", "\r\n\r\n"},
        {"\xE9t\xE9\x80", "\xE9t\xE9\x80"},
        {"1\xA0"
         "234\xA0\x80\r\n\xAB\xA0oui\xA0\xBB",
         "1\xA0"
         "234\xA0\x80\r\n\xAB\xA0oui\xA0\xBB"},
    };
    for (const Case& test : cases) {
        int changes = 0;
        edit.SetChangeHandler([&] { ++changes; });
        edit.SetText(test.shown);
        EXPECT_EQ(edit.GetText(), test.back) << test.shown;
        EXPECT_GT(changes, 0);
    }
    // A break counts one character of the caret's positions.
    edit.SetText("ab\r\ncd");
    // The break takes position 2, so 3 to 5 selects "cd". The lone CR of the replacement must come
    // back as CR LF too.
    edit.SetSelection(3, 5);
    edit.ReplaceSelection("X\rY");
    EXPECT_EQ(edit.GetText(), "ab\r\nX\r\nY");
}

} // namespace
