#pragma once
// What the account's and the group's category balances share, over the period reports' settings
// and commands: byte 8 of the settings the objectives, the table with its headers, and the
// objectives and row edits' commands. The owner (account or group) answers the hooks.

#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLTotaux.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLBilanTable.h"
#include "modules/reports/VRLPeriodReport_T.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The row edits' commands of a balance: edit, rename, merge, then the rows' pane and sorting
// (4100... for an account, 4200... for the group), with the texts they ask (the categories' by
// default) and whether a new name equal to the old one is asked about too.
struct VRLBilanCommands {
    int32_t edit, rename, merge, categories, sort;
    int16_t textList = kCategorieTextList;
    bool confirmOwnName = false;
};

template <class Base> class VRLBilanModule_T : public VRLPeriodReport_T<Base>, public VRLBilanReport {
public:
    using Period = VRLPeriodReport_T<Base>;
    template <class... Args>
    VRLBilanModule_T(CPResourceSet& rowSet, VRLTotaux* totaux, uint8_t kind, bool registered,
                     const VRLModulePeriodPrefs& stored, const VRLBilanCommands& commands, Args&&... baseArgs)
        : Period(registered, stored, std::forward<Args>(baseArgs)...), mKind(kind < 4 ? kind : 0),
          mCommands(commands), mRowSet(rowSet), mTable(*this, totaux), mTopLeft(&mTable),
          mColumns(*this, &mTable), mRows(*this, rowSet, &mTable)
    {
        this->mOpenKind = mKind;
    }

    // --- What the table reads ---
    VRLModule& GetReportModule() override { return *this; }
    CPResourceSet& GetRowSet() override { return mRowSet; }
    const CPMonthPeriod& GetPeriod() const override { return this->mPeriod; }
    int16_t GetDisplayMode() const override { return this->GetReportMode(); }
    bool GetShowObjectifs() const override { return this->mPrefs.byte8 != 0; }
    bool IsGeneral() const override { return mKind == 0; }
    uint8_t GetKind() const override { return mKind; }

    VRLBilanTable& GetTable() { return mTable; }
    VRLBilanColumns& GetColumns() { return mColumns; }
    VRLBilanRows& GetRows() { return mRows; }
    VRLBilanTopLeft& GetTopLeft() { return mTopLeft; }

    void SetShowObjectifs(bool shown)
    {
        this->mPrefs.byte8 = shown ? 1 : 0;
        ColumnsChanged();
    }

    // Categories from older files have no type: the last 24 months of the totals decide (a sum
    // at most 0 is an expense). Only a general balance meets them.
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
            Categorie record;
            mRowSet.ReadRecord(id, &record, sizeof(record));
            record.kind = sum <= 0.0 ? 1 : 2;
            mRowSet.WriteRecord(id, &record, sizeof(record));
        }
    }

    // The categories of the selected whole lines (rows, or columns when swapped), first first.
    std::vector<int16_t> GetSelectedCategories()
    {
        std::vector<int16_t> ids;
        CPTableView* view = this->GetTableView();
        CPTableSelection* selection = view != nullptr ? view->GetSelection() : nullptr;
        if (selection == nullptr)
            return ids;
        const bool swapped = view->GetFirstHeaderOrientation() != kRowHeaderOrientation;
        const uint8_t kind = selection->GetKind();
        if (kind != (swapped ? CPTableSelection::kKindColumns : CPTableSelection::kKindRows))
            return ids;
        for (uint32_t index = 1; index <= selection->GetCount(); ++index) {
            CPTableSelectionItem item;
            selection->GetItem(index, item);
            const int16_t line = item.GetLine(kind);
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
        Str255 name;
        int16_t position = 0;
        mRowSet.ModifyRecord(id, name, &position);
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
        if (existing == id)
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
        if (command == mCommands.edit || command == mCommands.rename || command == mCommands.merge ||
            command == kCmdClear)
            return answer(HasSelectedCategorie());
        if (command == mCommands.categories)
            return answer(CanShowOwnerCategories());
        if (command == mCommands.sort)
            return answer(true);
        if (command == kCmdShowObjectifs)
            return answer(true, GetShowObjectifs() ? 1 : 0);
        return Period::FindCommandStatus(command, enabled, checked);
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
        else if (command == kCmdShowObjectifs)
            SetShowObjectifs(!GetShowObjectifs());
        else
            return Period::ObeyCommand(command);
        return true;
    }

protected:
    static constexpr int16_t kTextRenamePrompt = 1;  // 35401 "Nouveau nom pour la catégorie ?"
    static constexpr int16_t kTextNameExists = 2;    // 35402, merge the two?
    static constexpr int16_t kTextCategorieUsed = 3; // 35403, used in ^1
    static constexpr int16_t kTextConfirmDelete = 4; // 35404 "Confirmez-vous la suppression de ^1 ?"
    static constexpr int16_t kTextMergeTitle = 5;    // 35405 "Regrouper avec quelle catégorie ?"

    CPTable& GetReportTable() override { return mTable; }
    void PeriodChanged() override { ColumnsChanged(); }

    // --- The owner's part ---
    // Every category of the owner (the row set may be a typed view of it).
    virtual CPResourceSet& GetAllCategories() = 0;
    virtual void RenameOwnerCategorie(int16_t id, const Str255& name) = 0;
    // Moves every use of `id` onto `target`, then `id` goes.
    virtual void MergeOwnerCategorie(int16_t id, int16_t target) = 0;
    virtual bool IsOwnerCategorieUsed(int16_t id) = 0;
    virtual Str255& GetOwnerName(Str255& name) = 0;
    virtual bool CanShowOwnerCategories() = 0;
    virtual void ShowOwnerCategories() = 0;

    void ColumnsChanged()
    {
        mTable.HeaderLinesChanged(&mColumns);
        mTable.TableChanged();
    }

    uint8_t mKind;
    VRLBilanCommands mCommands;
    CPResourceSet& mRowSet;
    VRLBilanTable mTable;
    VRLBilanTopLeft mTopLeft;
    VRLBilanColumns mColumns;
    VRLBilanRows mRows;
};
