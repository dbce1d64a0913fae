#pragma once
// The record and list-action dialogs' tests: the memory account and group of the operation
// dialog's tests, with the active window's controls read and set by id.

#include "foundation/CPScriptedDialogServices.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/VirtualKeys.h"

#include <string>
#include <string_view>
#include <vector>

namespace editdialogtest {

inline void SetControl(int32_t id, std::string_view utf8)
{
    ActiveWindow().SetControlText(id, std::string(P(utf8).View()));
}

inline std::string PString(const uint8_t* text)
{
    return Str255(text).ToUtf8();
}

class ListActionDialogTest : public OperationDialogTest {
protected:
    // The texts of the calls of one kind made so far (alerts, messages, questions).
    std::vector<std::string> Said(CPDialogCallKind kind) const
    {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : mServices.CallsOf(kind))
            texts.push_back(call.text);
        return texts;
    }
};

} // namespace editdialogtest
