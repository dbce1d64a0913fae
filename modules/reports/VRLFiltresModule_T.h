#pragma once
// What the account's and the group's filter reports share: the settings (the period settings and
// the current sheet), the table with its headers, the filter sheets (choose, new, rename, delete)
// and the filters (add, edit, duplicate, rename, delete, copy or move to another sheet), the
// report's commands and its printed page. The owner (account or group) answers the hooks; the
// window layer gives the sheet list.

#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLSelectionMaskSet.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/reports/VRLFilterSheetPlacement.h"
#include "modules/reports/VRLFiltresTable.h"
#include "modules/reports/VRLPeriodReport_T.h"
#include "port/sys/Collation.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"

#include <cstdint>
#include <utility>

constexpr int32_t kCmdFeuilleList = 3600;
constexpr int32_t kCmdAddFilter = 3601;
constexpr int32_t kCmdEditFilter = 3602;
constexpr int32_t kCmdDuplicateFilter = 3603;
constexpr int32_t kCmdRenameFilter = 3604;
constexpr int32_t kCmdCopyFilterTo = 3605;
constexpr int32_t kCmdMoveFilterTo = 3606;
constexpr FourCharCode kMsgClassFilterSheet = FourCharHi("FILT");
constexpr int32_t kMsgFilterSheetShown = 1; // parameter: the int16 sheet id
// The sheet list's fixed lines; the sheets follow from line 5.
constexpr int32_t kFeuilleLineNew = 1;
constexpr int32_t kFeuilleLineDelete = 2;
constexpr int32_t kFeuilleLineRename = 3;
constexpr int32_t kFeuilleLineBase = 4;

template <class Base> class VRLFiltresModule_T : public VRLPeriodReport_T<Base>, public VRLFiltresReport {
    using Period = VRLPeriodReport_T<Base>;

public:
    template <class... Args>
    VRLFiltresModule_T(VRLSelectionMaskSet& filters, CPResourceSet& sheets, VRLTotaux* totaux,
                       bool registered, const VRLCompteFiltresPrefs& stored, Args&&... baseArgs)
        : Period(registered, stored.period, std::forward<Args>(baseArgs)...), mFilters(filters),
          mSheets(sheets), mStoredFeuille(stored.filterSheetId), mFeuilleId(stored.filterSheetId),
          mTable(*this, totaux), mTopLeft(&mTable), mColumns(*this, &mTable), mRows(*this, &mTable)
    {
        // The stored sheet is the one shown from the start, so the settings the module holds are
        // those it read until the window shows another sheet.
        mRows.SetParentId(GetCurrentFeuille());
    }

    using Period::GetTableView;

    // --- What the table reads ---
    VRLModule& GetReportModule() override { return *this; }
    const CPMonthPeriod& GetPeriod() const override { return this->mPeriod; }
    int16_t GetDisplayMode() const override { return this->GetReportMode(); }
    bool GetShowMoyenne() const override { return this->GetShowExtraColumns(); }
    int16_t GetCurrentFeuille() override
    {
        return mFeuilleId != 0 && mSheets.Exists(mFeuilleId) ? mFeuilleId : int16_t(0);
    }
    CPResourceSet& GetSheetsSet() override { return mSheets; }
    CPResourceSet& GetFiltersSet() override { return mFilters; }

    VRLFiltresTable& GetTable() { return mTable; }
    VRLFiltresColumns& GetColumns() { return mColumns; }
    VRLFiltresRows& GetRows() { return mRows; }
    VRLFiltresTopLeft& GetTopLeft() { return mTopLeft; }
    void SetShowMoyenne(bool shown) { this->SetShowExtraColumns(shown); }
    // The settings a recorded window stores: the period shown and the current sheet.
    VRLCompteFiltresPrefs GetPrefsToStore() const
    {
        VRLCompteFiltresPrefs prefs;
        prefs.period = this->GetPeriodPrefsToStore();
        prefs.filterSheetId = mFeuilleId;
        return prefs;
    }

    // --- Window layer ---
    // The toolbar's sheet list (lines from 1), none without a window.
    virtual VRLListMenuControl* GetFeuilleControl() { return nullptr; }
    // Refills the sheet list: the four fixed lines, then the sheets in the set's order.
    virtual void RefillFeuilleList() {}

    // --- Sheets ---
    // The sheet becomes current (the base sheet for 0 or a sheet gone); the list shows it.
    void SelectFeuille(int16_t id)
    {
        if (id != 0 && mSheets.Exists(id)) {
            mFeuilleId = id;
            mSheets.GetName(id, mFeuilleName);
        } else {
            mFeuilleId = 0;
            mFeuilleName.InitEmpty();
        }
        this->PrefsChanged();
        ShowFeuilleLine();
        mRows.SetParentId(mFeuilleId);
        this->Broadcast(kMsgClassFilterSheet, kMsgFilterSheetShown, &mFeuilleId);
    }
    void SelectNthFeuille(int32_t n)
    {
        SelectFeuille(n >= 1 && n <= mSheets.Count() ? mSheets.IdAt(int16_t(n), true) : int16_t(0));
        ClearSelection();
    }
    void FeuilleMenuChosen()
    {
        VRLListMenuControl* control = GetFeuilleControl();
        const int32_t line = control != nullptr ? control->GetSelectedItem() : 0;
        switch (line) {
        case kFeuilleLineNew:
            NewFeuille();
            break;
        case kFeuilleLineDelete:
            DeleteFeuille();
            break;
        case kFeuilleLineRename:
            RenameFeuille();
            break;
        case kFeuilleLineBase:
            SelectFeuille(0);
            break;
        default:
            if (line > kFeuilleLineBase)
                SelectNthFeuille(line - kFeuilleLineBase);
            break;
        }
        // A command line of the list leaves the list on the sheet shown.
        ShowFeuilleLine();
    }
    // The list shows the current sheet again (once refilled); a sheet gone shows the base sheet.
    void ShowCurrentFeuille()
    {
        if (mFeuilleId != 0 && !mSheets.Exists(mFeuilleId)) {
            SelectFeuille(0);
            return;
        }
        if (mFeuilleId != 0)
            mSheets.GetName(mFeuilleId, mFeuilleName);
        ShowFeuilleLine();
    }
    void NewFeuille()
    {
        Str255 name;
        if (!AskFeuilleName(kTextNewFeuille, name))
            return;
        const int16_t id = mSheets.NewUniqueId();
        int16_t position = 0;
        mSheets.AddRecord(id, name, nullptr, 0, &position);
        SelectFeuille(id);
    }
    // The base sheet keeps its name.
    void RenameFeuille()
    {
        if (GetCurrentFeuille() == 0)
            return;
        Str255 name = mFeuilleName;
        if (!AskFeuilleName(kTextRenameFeuille, name))
            return;
        mFeuilleName = name;
        mSheets.RenameRecord(mFeuilleId, name);
    }
    // The sheet's filters go to the base sheet before the sheet goes.
    void DeleteFeuille()
    {
        const int16_t id = GetCurrentFeuille();
        if (id == 0) {
            ShowAlertById(kFiltresTextList, kTextBaseUndeletable);
            return;
        }
        if (!AskConfirmById(kFiltresTextList, kTextConfirmDeleteFeuille))
            return;
        SelectFeuille(0);
        MoveSheetFiltersToBase(mSheets, id);
        mSheets.RemoveRecord(id, mSheets.PositionOf(id));
        ShowCurrentFeuille();
        ShowMessageById(kFiltresTextList, kTextFiltersMoved);
    }

    // --- Filters ---
    // The first selected filter line (rows, or columns when swapped), from 1; 0 without one.
    int16_t GetSelectedFilterRow()
    {
        const int16_t filters = mTable.CountDataRows();
        int16_t first = 0;
        for (const int16_t line : this->GetSelectedLines())
            if (line >= 1 && line <= filters && (first == 0 || line < first))
                first = line;
        return first;
    }
    int16_t GetSelectedFilter()
    {
        return SheetFilterAt(mSheets, GetCurrentFeuille(), GetSelectedFilterRow());
    }
    // A new filter comes first in the current sheet.
    void AddFilter()
    {
        Str255 name = Str255::FromStringTable(kFiltresTextList, kTextNewFilterName);
        if (!AskTextById(kFiltresTextList, kTextNewFilterPrompt, name))
            return;
        int16_t id = 0, position = 0;
        if (mFilters.CreateRecord(id, name, &position))
            PlaceFilterFirstInSheet(mSheets, id, GetCurrentFeuille());
    }
    void EditFilter()
    {
        const int16_t id = GetSelectedFilter();
        Str255 name;
        int16_t position = 0;
        if (id != 0)
            mFilters.ModifyRecord(id, name, &position);
    }
    // The copy comes right after the filter it copies.
    void DuplicateFilter()
    {
        const int16_t id = GetSelectedFilter();
        if (id == 0)
            return;
        Str255 name;
        mFilters.GetName(id, name);
        int16_t copy = 0, position = 0;
        if (mFilters.DuplicateRecord(id, name, true, copy, &position))
            PlaceFilterAfterFilter(mSheets, copy, id);
    }
    void RenameFilter()
    {
        const int16_t id = GetSelectedFilter();
        if (id == 0)
            return;
        Str255 name;
        mFilters.GetName(id, name);
        mFilters.AskRenameRecord(id, name);
    }
    void DeleteFilter()
    {
        const int16_t id = GetSelectedFilter();
        if (id == 0)
            return;
        Str255 name, text = Str255::FromStringTable(kFiltresTextList, kTextConfirmDeleteFilter);
        mFilters.GetName(id, name);
        ReplacePlaceholder(text.GetPtr(), 1, name.GetPtr());
        if (!AskConfirm(text))
            return;
        mFilters.RemoveRecord(id, mFilters.PositionOf(id));
        ClearSelection();
    }
    // The filter (or its copy, made without the dialog) comes first in the chosen sheet.
    void MoveFilterToFeuille(bool copy)
    {
        const int16_t id = GetSelectedFilter();
        int16_t sheet = 0;
        if (id == 0 || !ChooseFeuille(sheet))
            return;
        int16_t placed = id;
        if (copy) {
            Str255 name;
            mFilters.GetName(id, name);
            int16_t position = 0;
            if (!mFilters.DuplicateRecord(id, name, false, placed, &position))
                return;
        }
        // A filter moved out of the sheet shown leaves the selection on another line.
        if (PlaceFilterFirstInSheet(mSheets, placed, sheet) && !copy)
            ClearSelection();
    }
    void CopyFilterToFeuille() { MoveFilterToFeuille(true); }

    // --- Printing ---
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override
    {
        CountAccountPages(GetTableView(), pageRect, across, down, acrossFirst);
    }
    // The owner's name and the date, the sheet's name in brackets, then the currency the amounts
    // are shown in when it is not the one they are kept in; the page number below.
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override
    {
        Rect header, footer;
        GetPrintHeaderRect(pageRect, header);
        GetPrintFooterRect(pageRect, footer);
        ResetGraphicEnv(env);
        Str255 title, sheet, devise;
        GetOwnerName(title);
        mSheets.GetName(GetCurrentFeuille(), sheet);
        DrawPrintHeader(env, header, title.GetPtr(), sheet.GetPtr(), this->PrintedDeviseNote(devise));
        if (CPTableView* view = GetTableView())
            view->DrawPrintPage(job, page, env, GetPrintContentRect(pageRect));
        DrawPrintFooter(job, page, env, footer);
    }

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        if (sender == static_cast<CPBroadcaster*>(&mSheets) && messageClass == kMsgClassResourceSet) {
            RefillFeuilleList();
            ShowCurrentFeuille();
        }
        Base::ListenToMessage(sender, messageClass, message, parameter);
    }

    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override
    {
        auto answer = [&](bool on) {
            if (enabled != nullptr)
                *enabled = on;
            return true;
        };
        if (command == GetOpenCommand()) {
            if (checked != nullptr)
                *checked = this->IsWindowActive();
            return Base::FindCommandStatus(command, enabled, checked);
        }
        switch (command) {
        case kCmdFeuilleList:
        case kCmdAddFilter:
            return answer(true);
        case kCmdEditFilter:
        case kCmdDuplicateFilter:
        case kCmdRenameFilter:
        case kCmdClear:
            return answer(GetSelectedFilter() != 0);
        case kCmdCopyFilterTo:
        case kCmdMoveFilterTo:
            return answer(GetSelectedFilter() != 0 && mSheets.Count() > 0);
        default:
            break;
        }
        return this->FindReportCommandStatus(command, enabled, checked);
    }
    bool ObeyCommand(int32_t command) override
    {
        switch (command) {
        case kCmdFeuilleList:
            FeuilleMenuChosen();
            return true;
        case kCmdAddFilter:
            AddFilter();
            return true;
        case kCmdEditFilter:
            EditFilter();
            return true;
        case kCmdDuplicateFilter:
            DuplicateFilter();
            return true;
        case kCmdRenameFilter:
            RenameFilter();
            return true;
        case kCmdCopyFilterTo:
            CopyFilterToFeuille();
            return true;
        case kCmdMoveFilterTo:
            MoveFilterToFeuille(false);
            return true;
        case kCmdClear:
            DeleteFilter();
            return true;
        default:
            break;
        }
        return this->ObeyReportCommand(command);
    }

protected:
    static constexpr int16_t kFiltresTextList = 357;
    static constexpr int16_t kTextBaseFeuille = 1;           // 35701 "Feuille de base"
    static constexpr int16_t kTextNewFeuille = 2;            // 35702
    static constexpr int16_t kTextBadFeuilleName = 3;        // 35703
    static constexpr int16_t kTextFeuilleExists = 4;         // 35704
    static constexpr int16_t kTextConfirmDeleteFeuille = 5;  // 35705
    static constexpr int16_t kTextBaseUndeletable = 6;       // 35706
    static constexpr int16_t kTextRenameFeuille = 7;         // 35707
    static constexpr int16_t kTextNewFilterPrompt = 8;       // 35708 "Nom du nouveau filtre ?"
    static constexpr int16_t kTextNewFilterName = 9;         // 35709 "Nouveau filtre"
    static constexpr int16_t kTextConfirmDeleteFilter = 10;  // 35710 "Supprimer le filtre ^1 ?"
    static constexpr int16_t kTextFiltersMoved = 12;         // 35712
    static constexpr int16_t kChooseTextList = 353;
    static constexpr int16_t kTextChooseFeuille = 80;        // 35380 "Sélectionnez une feuille :"

    // --- The owner's part ---
    // The command that opens this report (1105 for an account, 2013 for the group).
    virtual int32_t GetOpenCommand() = 0;
    virtual Str255& GetOwnerName(Str255& name) = 0;

    // Opening, once the window and its views exist: the sheets followed, the display mode
    // applied, the list filled, the stored sheet shown.
    void OpenFiltres()
    {
        mSheets.AddListener(this);
        this->SetDisplayMode(this->GetReportMode());
        RefillFeuilleList();
        ShowCurrentFeuille();
        SelectFeuille(mStoredFeuille);
    }
    void ReportTableChanged() override { mTable.FiguresChanged(); }
    void ReportColumnsChanged() override { mTable.ColumnsChanged(&mColumns); }

private:
    void ShowFeuilleLine()
    {
        VRLListMenuControl* control = GetFeuilleControl();
        if (control == nullptr)
            return;
        const int16_t id = GetCurrentFeuille();
        control->SelectItem(id != 0 ? kFeuilleLineBase + mSheets.PositionOf(id) : kFeuilleLineBase);
    }
    void ClearSelection()
    {
        CPTableView* view = GetTableView();
        if (CPTableSelection* selection = view != nullptr ? view->GetSelection() : nullptr)
            selection->Clear();
    }
    // Asks a sheet name until it is neither empty nor another sheet's (its own included when
    // renaming, the base sheet's too: the list would show it twice); false on cancel.
    bool AskFeuilleName(int16_t prompt, Str255& name)
    {
        for (;;) {
            if (!AskTextById(kFiltresTextList, prompt, name))
                return false;
            if (name.GetLength() == 0)
                ShowAlertById(kFiltresTextList, kTextBadFeuilleName);
            else if (mSheets.NameExists(name) || IsBaseFeuilleName(name))
                ShowAlertById(kFiltresTextList, kTextFeuilleExists);
            else
                return true;
        }
    }
    // Names are compared as the sets compare them, without regard to case.
    bool IsBaseFeuilleName(const Str255& name)
    {
        Str255 base;
        mSheets.GetName(0, base);
        return port::EqualText(name.View(), base.View(), true);
    }
    // A sheet of the set, or the base sheet (0).
    bool ChooseFeuille(int16_t& sheet)
    {
        WindowPosition centred{-1, -1};
        WindowPosition& position = CurrentGroupe != nullptr ? *CurrentGroupe->GetWindowPosition1() : centred;
        sheet = GetCurrentFeuille();
        return ChooseResourceSetRecord(Str255::FromStringTable(kChooseTextList, kTextChooseFeuille), mSheets,
                                       sheet, true, position);
    }

    VRLSelectionMaskSet& mFilters;
    CPResourceSet& mSheets;
    int16_t mStoredFeuille;
    int16_t mFeuilleId;
    Str255 mFeuilleName;
    VRLFiltresTable mTable;
    VRLFiltresTopLeft mTopLeft;
    VRLFiltresColumns mColumns;
    VRLFiltresRows mRows;
};
