#pragma once
// What the cross balances ("Bilan croisé") of an account and of the group share: the period
// reports' settings and commands, three cross totals (the period N and the same months one and
// two years before), recomputed only when the period changes, the table with its headers, the
// title with the period, and the category and allocation edits from whole lines (categories are
// the rows, allocations the columns, the other way round when the table is swapped).

#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/PStringFunctions.h"
#include "modules/reports/VRLPeriodReport_T.h"
#include "modules/reports/crosstab/VRLBilanCroiseTable.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The commands and texts of a cross balance (4600... for an account, 4700... for the group).
struct VRLBilanCroiseCommands {
    int32_t open, edit, rename, merge, categoriesPane, sortCategories, affectationsPane, sortAffectations;
    int16_t title; // of list 359
};

template <class Base, class Totaux>
class VRLBilanCroiseModule_T : public VRLPeriodReport_T<Base>, public VRLBilanCroiseReport {
public:
    using Period = VRLPeriodReport_T<Base>;
    template <class Document, class... Args>
    VRLBilanCroiseModule_T(Document&& document, CPResourceSet& categories, CPResourceSet& affectations,
                           bool registered, const VRLModulePeriodPrefsByte& stored,
                           const VRLBilanCroiseCommands& commands, Args&&... baseArgs)
        : Period(registered, stored.period, std::forward<Args>(baseArgs)...), mCommands(commands),
          mCategories(categories), mAffectations(affectations), mStored(stored), mTotauxN(document),
          mTotauxN1(document), mTotauxN2(document), mRanged(SetRanges()), mTable(*this), mTopLeft(&mTable),
          mColumns(affectations, &mTable, false), mRows(categories, &mTable, true)
    {
    }

    // --- What the table reads ---
    VRLModule& GetReportModule() override { return *this; }
    const CPMonthPeriod& GetPeriod() const override { return this->mPeriod; }
    int16_t GetDisplayMode() const override { return this->GetReportMode(); }
    CPResourceSet& GetCategoriesSet() override { return mCategories; }
    CPResourceSet& GetAffectationsSet() override { return mAffectations; }
    VRLOperation2ResTotalizer& GetCroiseTotaux(int16_t yearsBack) override
    {
        return yearsBack == 2 ? mTotauxN2 : yearsBack == 1 ? mTotauxN1 : mTotauxN;
    }

    VRLBilanCroiseTable& GetTable() { return mTable; }
    VRLBilanCroiseHeader& GetColumns() { return mColumns; }
    VRLBilanCroiseHeader& GetRows() { return mRows; }
    VRLBilanCroiseTopLeft& GetTopLeft() { return mTopLeft; }
    VRLModulePeriodPrefsByte GetBilanCroisePrefsToStore() const
    {
        VRLModulePeriodPrefsByte prefs = mStored;
        prefs.period = this->GetPeriodPrefsToStore();
        return prefs;
    }

    // The three totals follow the period's months, the title shows them, the table is refilled.
    void Recompute()
    {
        SetRanges();
        UpdateTitle();
        mTable.TableChanged();
    }
    // "<file> (Bilan croisé) - Janvier/Décembre 2024", or "Octobre 2023/Mars 2024" across years.
    Str255 MakeTitle()
    {
        Str255 title = Str255::FromStringTable(kTitleList, mCommands.title), name;
        ReplacePlaceholder(title.GetPtr(), 1, GetOwnerName(name).GetPtr());
        uint16_t m1 = 0, y1 = 0, m2 = 0, y2 = 0;
        this->mPeriod.GetStartMonth(m1, y1);
        this->mPeriod.GetEndMonth(m2, y2);
        std::string text =
            title.ToUtf8() + " - " + Str255::FromStringTable(kMonthNamesList, int16_t(m1)).ToUtf8();
        if (y1 != y2)
            text += " " + std::to_string(y1);
        text +=
            "/" + Str255::FromStringTable(kMonthNamesList, int16_t(m2)).ToUtf8() + " " + std::to_string(y2);
        return Str255::FromUtf8(text);
    }
    void UpdateTitle()
    {
        if (CPWindow* window = this->GetWindow())
            window->SetTitle(MakeTitle());
    }

    // --- The category and allocation edits ---
    // The records of the selected whole lines of one axis, in selection order; `first` tells
    // whether the first selected line is a record.
    std::vector<int16_t> GetSelectedRecords(bool categories, bool& first)
    {
        std::vector<int16_t> ids;
        first = false;
        CPTableView* view = this->GetTableView();
        CPTableSelection* selection = view != nullptr ? view->GetSelection() : nullptr;
        if (selection == nullptr)
            return ids;
        const bool swapped = view->GetFirstHeaderOrientation() != kRowHeaderOrientation;
        const uint8_t kind = selection->GetKind();
        const uint8_t rowsKind =
            categories != swapped ? CPTableSelection::kKindRows : CPTableSelection::kKindColumns;
        if (kind != rowsKind)
            return ids;
        CPResourceSet& set = categories ? mCategories : mAffectations;
        for (uint32_t index = 1; index <= selection->GetCount(); ++index) {
            CPTableSelectionItem item;
            selection->GetItem(index, item);
            const int16_t line = item.GetLine(kind);
            const bool record = line >= 1 && line <= set.Count();
            if (index == 1)
                first = record;
            if (record)
                ids.push_back(set.IdAt(line, true));
        }
        return ids;
    }
    bool GetSelectedRecord(bool categories, int16_t& id)
    {
        bool first = false;
        const std::vector<int16_t> ids = GetSelectedRecords(categories, first);
        if (!first)
            return false;
        id = ids.front();
        return true;
    }
    bool GetSelectedCategorie(int16_t& id) { return GetSelectedRecord(true, id); }
    bool GetSelectedAffectation(int16_t& id) { return GetSelectedRecord(false, id); }
    // The axis of the selected record: categories first.
    bool GetSelected(bool& categories, int16_t& id)
    {
        categories = GetSelectedCategorie(id);
        return categories || GetSelectedAffectation(id);
    }
    void EditSelected()
    {
        bool categories = false;
        int16_t id = 0;
        if (GetSelected(categories, id))
            ModifyRecord(categories, id);
    }
    void RenameSelected()
    {
        bool categories = false;
        int16_t id = 0;
        if (!GetSelected(categories, id))
            return;
        CPResourceSet& set = SetOf(categories);
        Str255 name;
        set.GetName(id, name);
        if (!AskTextById(TextsOf(categories), kTextRenamePrompt, name) || name.GetLength() == 0)
            return;
        const int16_t existing = set.NameExists(name) ? set.IdByName(name) : 0;
        if (existing != 0 && !AskConfirmById(TextsOf(categories), kTextNameExists))
            return;
        if (existing != id)
            RenameRecord(categories, id, name);
    }
    void MergeSelected()
    {
        bool categories = false, first = false;
        int16_t id = 0;
        if (!GetSelected(categories, id))
            return;
        const std::vector<int16_t> ids = GetSelectedRecords(categories, first);
        CPResourceSet& set = SetOf(categories);
        int16_t target = 0;
        WindowPosition centred{-1, -1};
        WindowPosition& position = CurrentGroupe != nullptr ? *CurrentGroupe->GetWindowPosition1() : centred;
        if (!ChooseResourceSetRecord(Str255::FromStringTable(TextsOf(categories), kTextMergeTitle), set,
                                     target, false, position))
            return;
        MergeRecords(categories, ids, target);
    }
    // Moves every use of the records onto `target`, then removes them; the target stays.
    void MergeRecords(bool categories, const std::vector<int16_t>& ids, int16_t target)
    {
        CPResourceSet& set = SetOf(categories);
        if (!set.Exists(target))
            return;
        for (int16_t id : ids)
            if (id != target && set.Exists(id))
                MergeRecord(categories, id, target);
    }
    void DeleteSelected()
    {
        bool categories = false;
        int16_t id = 0;
        if (!GetSelected(categories, id))
            return;
        Str255 name;
        if (IsRecordUsed(categories, id)) {
            Str255 text = Str255::FromStringTable(TextsOf(categories), kTextUsed);
            ReplacePlaceholder(text.GetPtr(), 1, GetOwnerName(name).GetPtr());
            ShowAlert(text);
            return;
        }
        Str255 text = Str255::FromStringTable(TextsOf(categories), kTextConfirmDelete);
        SetOf(categories).GetName(id, name);
        ReplacePlaceholder(text.GetPtr(), 1, name.GetPtr());
        if (AskConfirm(text))
            SetOf(categories).RemoveRecordById(id);
    }

    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override
    {
        auto answer = [&](bool on) {
            if (enabled != nullptr)
                *enabled = on;
            if (checked != nullptr)
                *checked = false;
            return true;
        };
        bool categories = false;
        int16_t id = 0;
        if (command == mCommands.edit || command == mCommands.rename || command == mCommands.merge ||
            command == kCmdClear)
            return answer(GetSelected(categories, id));
        if (command == mCommands.categoriesPane || command == mCommands.affectationsPane)
            return answer(CanShowPanes());
        if (command == mCommands.sortCategories || command == mCommands.sortAffectations)
            return answer(true);
        // Its own opening command is checked while this window is the active one.
        if (command == mCommands.open) {
            if (checked != nullptr)
                *checked = this->IsWindowActive();
            return Base::FindCommandStatus(command, enabled, checked);
        }
        // A cross balance has no objective columns.
        if (command == kCmdShowObjectifs)
            return Base::FindCommandStatus(command, enabled, checked);
        return this->FindReportCommandStatus(command, enabled, checked);
    }
    bool ObeyCommand(int32_t command) override
    {
        if (command == mCommands.edit)
            EditSelected();
        else if (command == mCommands.rename)
            RenameSelected();
        else if (command == mCommands.merge)
            MergeSelected();
        else if (command == kCmdClear)
            DeleteSelected();
        else if (command == mCommands.categoriesPane)
            ShowPane(true);
        else if (command == mCommands.affectationsPane)
            ShowPane(false);
        else if (command == mCommands.sortCategories)
            mCategories.Sort();
        else if (command == mCommands.sortAffectations)
            mAffectations.Sort();
        else if (command == kCmdShowObjectifs)
            return Base::ObeyCommand(command);
        else
            return this->ObeyReportCommand(command);
        return true;
    }

protected:
    static constexpr int16_t kTitleList = 359;
    static constexpr int16_t kMonthNamesList = 267;
    static constexpr int16_t kTextRenamePrompt = 1; // 35401 / 35501
    static constexpr int16_t kTextNameExists = 2;   // 35402 / 35502
    static constexpr int16_t kTextUsed = 3;         // 35403 / 35503, used in ^1
    static constexpr int16_t kTextConfirmDelete = 4;
    static constexpr int16_t kTextMergeTitle = 5;

    void ReportTableChanged() override { mTable.TableChanged(); }
    void ReportColumnsChanged() override { Recompute(); }
    // Each totals object gets its months (a range that does not change keeps its cells).
    bool SetRanges()
    {
        uint16_t m1 = 0, y1 = 0, m2 = 0, y2 = 0;
        this->mPeriod.GetStartMonth(m1, y1);
        this->mPeriod.GetEndMonth(m2, y2);
        // The totals whose months changed are recomputed together, with one walk of the accounts.
        typename Totaux::Layer* changed[3] = {};
        size_t count = 0;
        for (int16_t back = 0; back <= 2; ++back) {
            Totaux& totaux = back == 0 ? mTotauxN : back == 1 ? mTotauxN1 : mTotauxN2;
            if (totaux.ChangePeriod(m1, uint16_t(y1 - back), m2, uint16_t(y2 - back)))
                changed[count++] = &totaux;
        }
        Totaux::Layer::RecomputeTogether({changed, count});
        return true;
    }

    // --- The owner's part ---
    // The record's dialog, asking its amounts in the currency the window shows.
    virtual void ModifyRecord(bool categories, int16_t id) = 0;
    virtual void RenameRecord(bool categories, int16_t id, const Str255& name) = 0;
    virtual void MergeRecord(bool categories, int16_t id, int16_t target) = 0;
    virtual bool IsRecordUsed(bool categories, int16_t id) = 0;
    virtual Str255& GetOwnerName(Str255& name) = 0;
    virtual bool CanShowPanes() = 0;
    virtual void ShowPane(bool categories) = 0;

    CPResourceSet& SetOf(bool categories) { return categories ? mCategories : mAffectations; }
    static int16_t TextsOf(bool categories) { return categories ? 354 : 355; }

    VRLBilanCroiseCommands mCommands;
    CPResourceSet& mCategories;
    CPResourceSet& mAffectations;
    VRLModulePeriodPrefsByte mStored;
    Totaux mTotauxN, mTotauxN1, mTotauxN2;
    bool mRanged; // the totals were given their months before the table listens to them
    VRLBilanCroiseTable mTable;
    VRLBilanCroiseTopLeft mTopLeft;
    VRLBilanCroiseHeader mColumns;
    VRLBilanCroiseHeader mRows;
};
