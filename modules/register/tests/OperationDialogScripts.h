#pragma once
// Scripted runs of the operation dialog that several register tests play.

#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/ScriptedUser.h"

namespace registertest {

// A new operation of 100 "Courses" left with "Sous-op.", split lines of 30 and 20, the split-line
// dialog cancelled, the operation dialog confirmed, then the next new operation cancelled.
inline void ScriptNewOperationWithTwoSplitLines(port::gui::ScriptedUser& user)
{
    constexpr int32_t kOk = 1;
    constexpr int32_t kCancel = 2;
    user.In(VRLCompteOperationDialog::kTemplateId)
        .Check([] {
            auto& window = *port::gui::DialogWindow::Active();
            window.SetControlText(operationdialog::kAmount, "100");
            window.SetControlText(operationdialog::kLabel, "Courses");
        })
        .Hit(operationdialog::kSplitButton);
    for (const char* amount : {"30", "20"})
        user.In(VRLDizoroDsOperationDialog::kTemplateId)
            .Check(
                [amount] { port::gui::DialogWindow::Active()->SetControlText(splitdialog::kAmount, amount); })
            .Hit(kOk);
    user.In(VRLDizoroDsOperationDialog::kTemplateId).Hit(kCancel);
    user.In(VRLCompteOperationDialog::kTemplateId).Hit(kOk);
    user.In(VRLCompteOperationDialog::kTemplateId).Hit(kCancel);
}

} // namespace registertest
