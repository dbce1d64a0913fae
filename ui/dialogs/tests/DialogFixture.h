/*
 * Sets up a shown dialog for every test and takes it down again, with the beeps counted. Tests
 * queue steps on mUser; WaitItemHit plays them until one gives a hit, and IsExitHit then says
 * whether that hit ends the dialog. RunUntilExit runs both halves of this loop, RunUntilHits just
 * the first.
 */
#pragma once
// A dialog of test controls, a scripted user and scripted dialog services for the tests of the
// dialog framework.

#include "foundation/CPScriptedDialogServices.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/Beep.h"
#include "resources/DialogTemplates.h"
#include "ui/dialogs/CPDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace dialogtest {

// Ids 1 and 2 are the OK and Cancel buttons, so the test controls start at 3. The highest id, 12,
// also fixes the size of the dialog's item table; a control with a higher id changes the count a
// test expects.
constexpr int32_t kTemplateId = 9100;
constexpr int32_t kEdit = 3;
constexpr int32_t kMultiLineEdit = 4;
constexpr int32_t kPlainCheck = 5;
constexpr int32_t kAutoCheck = 6;
constexpr int32_t kPushButton = 7;
constexpr int32_t kStatic = 8;
constexpr int32_t kSecondEdit = 9;
constexpr int32_t kOwnerDrawn = 10;
constexpr int32_t kTabs = 11;
constexpr int32_t kLastEdit = 12;

constexpr uint32_t kTab = kStyleVisible | kStyleTabStop;
// The order of the rows is the order in which Tab visits the controls that have the tab stop
// style; the static text and the owner-drawn button lack it. Moving a row can break the tests that
// step through the fields.
constexpr DialogControlTemplate kControls[] = {
    {DialogControlKind::kEdit, kEdit, "", 10, 10, 100, 12, kTab | kEditAutoHScroll},
    {DialogControlKind::kEdit, kMultiLineEdit, "", 10, 26, 100, 24, kTab | kEditMultiLine},
    {DialogControlKind::kButton, kPlainCheck, "Simple", 120, 10, 60, 10, kTab | kButtonCheckBox},
    {DialogControlKind::kButton, kAutoCheck, "Auto", 120, 24, 60, 10, kTab | kButtonAutoCheckBox},
    {DialogControlKind::kButton, kPushButton, "Autre", 120, 38, 50, 14, kTab | kButtonPush},
    {DialogControlKind::kStatic, kStatic, "Libellé", 10, 56, 80, 8, kStyleVisible},
    {DialogControlKind::kEdit, kSecondEdit, "", 10, 66, 100, 12, kTab},
    {DialogControlKind::kButton, kOwnerDrawn, "", 4, 27, 184, 1,
     kStyleVisible | kStyleDisabled | kButtonOwnerDraw},
    {DialogControlKind::kTab, kTabs, "Un;Deux;Trois", 190, 10, 100, 14, kTab},
    {DialogControlKind::kEdit, kLastEdit, "", 10, 82, 100, 12, kTab},
    {DialogControlKind::kButton, 2, "Annuler", 120, 90, 50, 14, kTab | kButtonPush},
    {DialogControlKind::kButton, 1, "OK", 180, 90, 50, 14, kTab | kButtonDefault},
};
constexpr DialogTemplate kTemplate = {kTemplateId, "Essai", 0, 0, 300, 110, kDialogSystemMenu, kControls};

class DialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        port::SetBeepHook([this] { ++mBeeps; });
        // Must precede the construction of the dialog, which finds its controls through the
        // registered template.
        port::gui::DialogWindow::RegisterTemplate(&kTemplate);
        mDialog = std::make_unique<CPDialog>(kTemplateId);
        mDialog->Show();
    }
    void TearDown() override
    {
        mDialog.reset();
        port::gui::DialogWindow::UnregisterTemplate(kTemplateId);
        port::SetBeepHook({});
    }

    // The caller's loop: hits until one ends the dialog.
    int32_t RunUntilExit()
    {
        for (;;) {
            const int32_t hit = mDialog->WaitItemHit();
            // Every hit has to go through this call, as it does work besides answering: it toggles
            // unbound plain check boxes and validates the fields on OK. Nothing else ends the
            // loop, so the script needs a step that closes the dialog.
            if (mDialog->IsExitHit(hit))
                return hit;
        }
    }
    // The hits of the next waits, until the script runs out of steps.
    std::vector<int32_t> RunUntilHits(size_t waits)
    {
        std::vector<int32_t> hits;
        // Ends early once the script is used up, so fewer hits than waits means that some steps
        // gave none. The exit test is not run here.
        while (waits-- > 0 && mUser.PendingSteps() > 0)
            hits.push_back(mDialog->WaitItemHit());
        return hits;
    }
    port::gui::DialogWindow& Window() { return *mDialog->GetWindow(); }

    // The services and the user are declared before the dialog and therefore outlive it.
    CPScriptedDialogServices mServices;
    port::gui::ScriptedUser mUser;
    std::unique_ptr<CPDialog> mDialog;
    int mBeeps = 0;
};

} // namespace dialogtest
