#pragma once
// A person's answer to the category dialog (1004), for the tests of the windows that open it:
// its title and objective as it opens, then `typed` over the objective (none: left as shown), OK.

#include "foundation/Str255.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/ScriptedUser.h"

#include <string>

inline void AnswerCategorieDialog(port::gui::ScriptedUser& user, std::string& title, std::string& opened,
                                  const char* typed)
{
    constexpr int32_t kObjective = 8;
    user.In(1004).Check([&] {
        title = Str255::FromBytes(port::gui::DialogWindow::Active()->GetCaption()).ToUtf8();
        opened = Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(kObjective)).ToUtf8();
    });
    if (*typed != 0)
        user.Click(kObjective)
            .Check([] {
                port::gui::DialogWindow::Active()->SetFocusControl(kObjective);
                port::gui::DialogWindow::Active()->SetSelection(kObjective, 0, -1);
            })
            .Type(typed);
    user.Click(1);
}
