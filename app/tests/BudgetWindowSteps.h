#pragma once
// Steps shared by the tests of the group budget window: Groupe > Budget as a person opens it, over
// the twelve months of a year, its first cell clicked.

#include "app/VRLMFCMainFrm.h"
#include "app/VRLMFCUserBudget.h"
#include "foundation/DateFunctions.h"
#include "model/group/VRLUserPreferences.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableView.h"

#include <gtest/gtest.h>

#include <cstdint>

// Groupe > Budget, "Non" to opening the group's accounts; the registered budget.
inline VRLMFCUserBudget* OpenBudgetFromMenu(port::gui::ScriptedUser& user)
{
    constexpr int32_t kCmdBudget = 2016;
    user.In(port::gui::kMessageBoxTemplateId).Hit(7);
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    EXPECT_TRUE(frame.ChooseMenuCommand("Groupe", kCmdBudget) || frame.RunCommandIfEnabled(kCmdBudget));
    return dynamic_cast<VRLMFCUserBudget*>(CurrentGroupe->GetBudgetModule());
}

// The budget over that year, its first cell (the first budget line, January) clicked.
inline VRLMFCUserBudget* OpenBudgetOnFirstCell(port::gui::ScriptedUser& user, uint16_t year)
{
    VRLMFCUserBudget* budget = OpenBudgetFromMenu(user);
    EXPECT_NE(budget, nullptr);
    if (budget == nullptr)
        return nullptr;
    CPMonthPeriod period;
    period.SetStart(MakeDate(1, 1, year));
    period.SetMonthCount(12);
    budget->SetPeriod(period);
    TheMainFrame->GetFrame().BringToFront();
    port::gui::ViewWindow& cells = budget->GetTableView()->GetCellsView()->GetViewWindow();
    cells.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
    cells.SendMouseUp(port::gui::kMouseLeft, 5, 5);
    return budget;
}
