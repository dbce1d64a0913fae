// The grid's right-click menu.

#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListView.h"
#include "ui/views/CPMenu.h"

#include <vector>

namespace {

// The submenu ids come back from PopUp in menuId, and the switch in RightClickRow tells the
// submenus apart by them, so they must stay distinct.
constexpr int16_t kMenuModes = 15;
constexpr int16_t kMenuCategories = 16;
constexpr int16_t kMenuAffectations = 70;
constexpr int16_t kMenuMonths = 14;
constexpr int16_t kColumnTitlesList = 361;
constexpr int16_t kTextMonths = 11; // 36111 "Mois"
constexpr int32_t kCmdGenerateDocument = 3018;

// The order here is the order in the menu. These commands stand above the four submenus, those of
// kLastCommands below them.
constexpr int32_t kFirstCommands[] = {kCmdEditOperation, kCmdDupliquer, kCmdPointer,          kCmdClear,
                                      kCmdCopy,          kCmdExport,    kCmdGenerateDocument, kCmdVirement,
                                      kCmdShowVirement};
constexpr int32_t kLastCommands[] = {kCmdMasquer, kCmdDeployer,   kCmdContracter,  kCmdAjustTotal,
                                     kCmdGrouper, kCmdPredefinir, kCmdAutomatiser, kCmdModePointage};

// Checks the entry of the shared id: "Non défini(e)" for none, else the record's entry. A shared
// id that names no record (deleted meanwhile) checks nothing.
void CheckShared(CPMenu& menu, CPResourceSet& set, int16_t id)
{
    if (id == 0) {
        menu.CheckItem(1);
        return;
    }
    // Entry 1 is the "none" entry, so a record sits one entry below its place in the set: place 3
    // is entry 4. ChosenId undoes this with item - 1, and the two must change together.
    if (set.Exists(id))
        menu.CheckItem(int16_t(set.PositionOf(id) + 1));
}

// The id an entry of a record submenu stands for: 0 for the first, else the record at that
// place of the set's order.
int16_t ChosenId(CPResourceSet& set, int16_t item)
{
    return item <= 1 ? 0 : set.IdAt(int16_t(item - 1), true);
}

} // namespace

void VRLListView::RightClickRow(int32_t, Point)
{
    if (!IsEnabled())
        return;
    // The submenus live in this frame and are attached by pointer, so they must outlast the PopUp
    // call.
    CPSubMenu modes(kMenuModes);
    CPSubMenu categories(kMenuCategories);
    CPSubMenu affectations(kMenuAffectations);
    CPSubMenu months(kMenuMonths);
    CPResourceSet& modeSet = mCompte->GetModesSet();
    CPResourceSet& categorySet = mCompte->GetCategoriesSet();
    CPResourceSet& affectationSet = mCompte->GetAffectationsSet();
    categories.AppendRecordNames(categorySet);
    affectations.AppendRecordNames(affectationSet);
    modes.AppendRecordNames(modeSet);

    ApplyOptions shared;
    InitApplyOptions(shared);
    CPArray_T<ListDataItem> rows;
    for (const int32_t row : mModule->GetSelectedRows()) {
        ListDataItem item;
        mModule->GetRow(row, item);
        rows.AppendItem(item);
    }
    // Only a value flagged as common to the selected rows gets a check mark; where they differ,
    // that submenu shows none.
    if (mModule->GetCommonValues(rows, shared)) {
        if (shared.categorieFlag != 0)
            CheckShared(categories, categorySet, shared.categorieId);
        if (shared.affectationFlag != 0)
            CheckShared(affectations, affectationSet, shared.affectationId);
        // The month's number is its entry number, as this submenu has no "none" entry; the range
        // test keeps other values from checking an entry.
        if (shared.monthFlag != 0 && shared.month >= 1 && shared.month <= 12)
            months.CheckItem(shared.month);
        if (shared.modeFlag != 0)
            CheckShared(modes, modeSet, shared.modeId);
    }

    CPMenu menu;
    std::vector<int32_t> commands;
    auto appendCommands = [&](const auto& list) {
        for (const int32_t command : list) {
            bool enabled = false;
            bool checked = false;
            // A command the module does not recognise gets neither a menu entry nor a place in
            // commands, which keeps the two lists in step.
            if (!mModule->FindCommandStatus(command, &enabled, &checked))
                continue;
            Str255 text;
            mModule->GetMenuItemText(command, text);
            menu.AppendItem(text, enabled, checked);
            commands.push_back(command);
        }
    };
    appendCommands(kFirstCommands);
    Str255 title;
    menu.AppendSubMenu(modeSet.GetKindName(title), 0, &modes);
    menu.AppendSubMenu(categorySet.GetKindName(title), 0, &categories);
    menu.AppendSubMenu(affectationSet.GetKindName(title), 0, &affectations);
    menu.AppendSubMenu(Str255::FromStringTable(kColumnTitlesList, kTextMonths), 0, &months);
    // Four zeros stand for the submenu entries, so that entry n still matches commands[n - 1]. If
    // all nine first commands are shown, the submenus are entries 10 to 13 and the first of the
    // last commands is entry 14, at index 13.
    commands.insert(commands.end(), 4, 0);
    appendCommands(kLastCommands);

    Point where;
    GetMousePosition(where);
    int16_t menuId = 0;
    int16_t item = 0;
    const int16_t chosen = menu.PopUp(0, this, where, &menuId, &item);
    if (chosen == 0)
        return;
    // Starts from cleared options and sets just one flag, so the choice carries a single property
    // to ApplyToRows.
    ApplyOptions choice;
    InitApplyOptions(choice);
    switch (menuId) {
    case kMenuCategories:
        choice.categorieFlag = 1;
        choice.categorieId = ChosenId(categorySet, item);
        break;
    case kMenuAffectations:
        choice.affectationFlag = 1;
        choice.affectationId = ChosenId(affectationSet, item);
        break;
    case kMenuModes:
        choice.modeFlag = 1;
        choice.modeId = ChosenId(modeSet, item);
        break;
    case kMenuMonths:
        choice.monthFlag = 1;
        choice.month = item;
        break;
    default: {
        // A zero is a submenu's own place and carries no command.
        if (chosen < 1 || size_t(chosen) > commands.size() || commands[size_t(chosen - 1)] == 0)
            return;
        const int32_t command = commands[size_t(chosen - 1)];
        bool enabled = false;
        bool checked = false;
        // The status is asked again, since it was last read before the menu opened.
        if (mModule->FindCommandStatus(command, &enabled, &checked) && enabled)
            mModule->ObeyCommand(command);
        return;
    }
    }
    mModule->ApplyToRows(choice);
}
