#pragma once
// A person's answer to the category dialog (1004) or the affectation dialog (1045), for the tests of
// the windows that open them: the title and objective as it opens, then `typed` over the objective
// (none: left as shown), OK.

#include "foundation/Str255.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/ScriptedUser.h"

#include <cstdint>
#include <string>

// The same answer to any dialog of a record with an objective: its template and objective field.
inline void AnswerObjectiveDialog(port::gui::ScriptedUser& user, int32_t templateId, int32_t objectiveField,
                                  std::string& title, std::string& opened, const char* typed)
{
    user.In(templateId).Check([&title, &opened, objectiveField] {
        title = Str255::FromBytes(port::gui::DialogWindow::Active()->GetCaption()).ToUtf8();
        opened =
            Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(objectiveField)).ToUtf8();
    });
    if (*typed != 0)
        user.Click(objectiveField)
            .Check([objectiveField] {
                port::gui::DialogWindow::Active()->SetFocusControl(objectiveField);
                port::gui::DialogWindow::Active()->SetSelection(objectiveField, 0, -1);
            })
            .Type(typed);
    user.Click(1);
}

inline void AnswerCategorieDialog(port::gui::ScriptedUser& user, std::string& title, std::string& opened,
                                  const char* typed)
{
    AnswerObjectiveDialog(user, 1004, 8, title, opened, typed);
}

// The affectation dialog (1045), likewise.
inline void AnswerAffectationDialog(port::gui::ScriptedUser& user, std::string& title, std::string& opened,
                                    const char* typed)
{
    AnswerObjectiveDialog(user, 1045, 6, title, opened, typed);
}
