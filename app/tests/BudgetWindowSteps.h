#pragma once
// Steps shared by the tests of the group budget window: Groupe > Budget as a person opens it, over
// the twelve months of a year, its first cell clicked.

#include "app/VRLMFCMainFrm.h"
#include "app/VRLMFCUserBudget.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPreferences.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableView.h"

#include <gtest/gtest.h>

#include <cstdint>

// An expense category of the group filed under a budget line (made when none has that name):
// the budget line's id, 0 when it could not be filed.
inline int16_t AddExpenseUnderBudgetLine(const char* category, const char* line)
{
    Categorie record;
    record.kind = 1;
    Str255 name = Str255::FromUtf8(category);
    auto& categories = CurrentGroupe->GetCategoriesSet();
    categories.AddRecord(categories.NewUniqueId(), name, record, nullptr);
    int16_t poste = 0;
    if (!CurrentGroupe->SetCategoriePoste(name, Str255::FromUtf8(line), true) ||
        !CurrentGroupe->GetCategoriePosteId(name, poste))
        return 0;
    return poste;
}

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
