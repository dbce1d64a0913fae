#pragma once
// What the account's and the group's category balances share: the settings record
// (`VRLModulePeriodPrefs`: byte 8 the objectives, `columns` the display mode), the period, the
// table with its headers, and the window's commands (period, months, display mode, objectives,
// states, currency, the category edits). The owner (account or group) answers the hooks.

#include "foundation/CPDialogServices.h"
#include "foundation/CPMonthPeriod.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/PeriodArithmetic.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLTotaux.h"
#include "modules/common/VRLCompteReleves.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLBilanTable.h"
#include "modules/reports/VRLPeriodReport_T.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

class VRLListMenuControl;

// The row edits' commands of a balance: edit, rename, merge, then the rows' pane and sorting
// (4100... for an account, 4200... for the group), with the texts they ask (the categories' by
// default) and whether a new name equal to the old one is asked about too.
struct VRLBilanCommands {
    int32_t edit, rename, merge, categories, sort;
    int16_t textList = kCategorieTextList;
    bool confirmOwnName = false;
};

template <class Base> class VRLBilanModule_T : public VRLPeriodReport_T<Base>, public VRLBilanReport {
    using Period = VRLPeriodReport_T<Base>;

public:
    template <class... Args>
    VRLBilanModule_T(CPResourceSet& rowSet, VRLTotaux* totaux, uint8_t kind, bool registered,
                     const VRLModulePeriodPrefs& stored, const VRLBilanCommands& commands, Args&&... baseArgs)
        : Period(registered, stored, std::forward<Args>(baseArgs)...), mKind(kind < 4 ? kind : 0),
          mCommands(commands), mRowSet(rowSet), mTable(*this, totaux), mTopLeft(&mTable),
          mColumns(*this, &mTable), mRows(*this, rowSet, &mTable)
    {
    }

    using Period::GetDevise;
    using Period::GetDevisePopup;
    using Period::GetTableView;
    using Period::SetDevise;
    using Period::SetDisplayMode;
    using Period::SetMonthCount;

    // --- What the table reads ---
    VRLModule& GetReportModule() override { return *this; }
    CPResourceSet& GetRowSet() override { return mRowSet; }
    const CPMonthPeriod& GetPeriod() const override { return this->mPeriod; }
    int16_t GetDisplayMode() const override { return this->GetReportMode(); }
    bool GetShowObjectifs() const override { return this->GetShowExtraColumns(); }
    bool IsGeneral() const override { return mKind == 0; }
    uint8_t GetKind() const override { return mKind; }

    // The settings with the period shown (what a recorded window stores).
    VRLModulePeriodPrefs GetPrefsToStore() const { return this->GetPeriodPrefsToStore(); }
    VRLBilanTable& GetTable() { return mTable; }
    VRLBilanColumns& GetColumns() { return mColumns; }
    VRLBilanRows& GetRows() { return mRows; }
    VRLBilanTopLeft& GetTopLeft() { return mTopLeft; }

    void SetShowObjectifs(bool shown) { this->SetShowExtraColumns(shown); }


    // Categories from older files have no type: the last 24 months of the totals decide (a sum
    // at most 0 is an expense). Only a general balance meets them. Their types are stored in one
    // store outside any command: refused (a full disk), it is said naming the file and why, the
    // window opens all the same and the next opening classifies them again.
    void ClassifyUntypedCategories()
    {
        VRLTotaux* totaux = GetReportTotaux();
        int16_t year = 0, month = 0;
        GetYearMonthOfDate(GetCurrentDateTime(), year, month);
        std::vector<int16_t> untyped;
        for (int16_t position = 1; position <= mRowSet.Count(); ++position) {
            const int16_t id = mRowSet.IdAt(position, true);
            Categorie record;
            mRowSet.ReadRecord(id, &record, sizeof(record));
            if (record.kind == 0)
                untyped.push_back(id);
        }
        std::vector<std::pair<int16_t, uint8_t>> kinds;
        for (int16_t id : untyped) {
            double sum = 0.0;
            uint16_t m = uint16_t(month), y = uint16_t(year - 2);
            for (int i = 0; i < 24 && totaux != nullptr; ++i) {
                ExtMontantSet cell;
                totaux->GetCategorieCell(id, m, y, cell);
                sum += cell.Total();
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
            kinds.emplace_back(id, sum <= 0.0 ? 1 : 2);
        }
        if (kinds.empty())
            return;
        StoreOutsideCommand(mRowSet, OutsideStore::kChange, [&] {
            for (const auto& [id, kind] : kinds) {
                Categorie record;
                mRowSet.ReadRecord(id, &record, sizeof(record));
                record.kind = kind;
                mRowSet.WriteRecord(id, &record, sizeof(record));
            }
        });
    }

    // The categories of the selected whole lines (rows, or columns when swapped), first first.
    std::vector<int16_t> GetSelectedCategories()
    {
        std::vector<int16_t> ids;
        for (const int16_t line : this->GetSelectedLines()) {
            if (line < 1 || line > mRowSet.Count())
                continue;
            const int16_t id = mRowSet.IdAt(line, true);
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
        return ids;
    }
    bool GetSelectedCategorie(int16_t& id)
    {
        const std::vector<int16_t> ids = GetSelectedCategories();
        if (ids.empty())
            return false;
        id = ids.front();
        return true;
    }
    bool HasSelectedCategorie()
    {
        int16_t id = 0;
        return GetSelectedCategorie(id);
    }
    void EditSelectedCategorie()
    {
        int16_t id = 0;
        if (!GetSelectedCategorie(id))
            return;
        ModifyOwnerCategorie(id);
    }
    void RenameSelectedCategorie()
    {
        int16_t id = 0;
        if (!GetSelectedCategorie(id))
            return;
        Str255 name;
        mRowSet.GetName(id, name);
        if (!AskTextById(mCommands.textList, kTextRenamePrompt, name) || name.GetLength() == 0)
            return;
        RenameCategorie(id, name);
    }
    // The whole category set is asked, not only a typed view: an income category's name given
    // to an expense merges the two, so the user is asked first.
    void RenameCategorie(int16_t id, const Str255& name)
    {
        CPResourceSet& categories = GetAllCategories();
        const int16_t existing = categories.NameExists(name) ? categories.IdByName(name) : 0;
        if (existing == id && !mCommands.confirmOwnName)
            return;
        if (existing != 0 && !AskConfirmById(mCommands.textList, kTextNameExists))
            return;
        RenameOwnerCategorie(id, name);
    }
    void MergeSelectedCategories()
    {
        const std::vector<int16_t> ids = GetSelectedCategories();
        if (ids.empty())
            return;
        int16_t target = ids.front();
        WindowPosition centred{-1, -1};
        WindowPosition& position = CurrentGroupe != nullptr ? *CurrentGroupe->GetWindowPosition1() : centred;
        if (ChooseResourceSetRecord(Str255::FromStringTable(mCommands.textList, kTextMergeTitle), mRowSet,
                                    target, false, position))
            MergeCategories(ids, target);
    }
    void MergeCategories(const std::vector<int16_t>& ids, int16_t target)
    {
        if (!mRowSet.Exists(target))
            return;
        for (int16_t id : ids)
            if (id != target && mRowSet.Exists(id))
                MergeOwnerCategorie(id, target);
    }
    void DeleteSelectedCategorie()
    {
        int16_t id = 0;
        if (!GetSelectedCategorie(id))
            return;
        Str255 name;
        if (IsOwnerCategorieUsed(id)) {
            Str255 text = Str255::FromStringTable(mCommands.textList, kTextCategorieUsed);
            ReplacePlaceholder(text.GetPtr(), 1, GetOwnerName(name).GetPtr());
            ShowAlert(text);
            return;
        }
        Str255 text = Str255::FromStringTable(mCommands.textList, kTextConfirmDelete);
        mRowSet.GetName(id, name);
        ReplacePlaceholder(text.GetPtr(), 1, name.GetPtr());
        if (AskConfirm(text))
            mRowSet.RemoveRecordById(id);
    }

    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override
    {
        auto answer = [&](bool on, int mark = -1) {
            if (enabled != nullptr)
                *enabled = on;
            if (checked != nullptr && mark >= 0)
                *checked = mark != 0;
            return true;
        };
        const int16_t openKind = OpenCommandKind(command);
        if (openKind >= 0) {
            if (checked != nullptr)
                *checked = openKind == mKind && this->IsWindowActive();
            return Base::FindCommandStatus(command, enabled, checked);
        }
        if (command == mCommands.edit || command == mCommands.rename || command == mCommands.merge ||
            command == kCmdClear)
            return answer(HasSelectedCategorie());
        if (command == mCommands.categories)
            return answer(CanShowOwnerCategories());
        if (command == mCommands.sort)
            return answer(true);
        return this->FindReportCommandStatus(command, enabled, checked);
    }
    bool ObeyCommand(int32_t command) override
    {
        if (command == mCommands.edit)
            EditSelectedCategorie();
        else if (command == mCommands.rename)
            RenameSelectedCategorie();
        else if (command == mCommands.merge)
            MergeSelectedCategories();
        else if (command == kCmdClear)
            DeleteSelectedCategorie();
        else if (command == mCommands.categories)
            ShowOwnerCategories();
        else if (command == mCommands.sort)
            mRowSet.Sort();
        else
            return this->ObeyReportCommand(command);
        return true;
    }

protected:
    static constexpr int16_t kTextRenamePrompt = 1;  // 35401 "Nouveau nom pour la catégorie ?"
    static constexpr int16_t kTextNameExists = 2;    // 35402, merge the two?
    static constexpr int16_t kTextCategorieUsed = 3; // 35403, used in ^1
    static constexpr int16_t kTextConfirmDelete = 4; // 35404 "Confirmez-vous la suppression de ^1 ?"
    static constexpr int16_t kTextMergeTitle = 5;    // 35405 "Regrouper avec quelle catégorie ?"
    // --- The owner's part ---
    // The kind a window-opening command opens (-1: none of them).
    virtual int16_t OpenCommandKind(int32_t command) = 0;
    // Every category of the owner (the row set may be a typed view of it).
    virtual CPResourceSet& GetAllCategories() = 0;
    virtual void RenameOwnerCategorie(int16_t id, const Str255& name) = 0;
    // The category's dialog, its objective asked in the currency the table shows.
    virtual void ModifyOwnerCategorie(int16_t id) = 0;
    // Moves every use of `id` onto `target`, then `id` goes.
    virtual void MergeOwnerCategorie(int16_t id, int16_t target) = 0;
    virtual bool IsOwnerCategorieUsed(int16_t id) = 0;
    virtual Str255& GetOwnerName(Str255& name) = 0;
    virtual bool CanShowOwnerCategories() = 0;
    virtual void ShowOwnerCategories() = 0;

    void ReportTableChanged() override { mTable.FiguresChanged(); }
    void ReportColumnsChanged() override { mTable.ColumnsChanged(&mColumns); }

    uint8_t mKind;
    VRLBilanCommands mCommands;
    CPResourceSet& mRowSet;
    VRLBilanTable mTable;
    VRLBilanTopLeft mTopLeft;
    VRLBilanColumns mColumns;
    VRLBilanRows mRows;
};
