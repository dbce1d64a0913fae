#pragma once
// What the month-by-month reports share (the category balances and the filter reports): the
// settings record (`VRLModulePeriodPrefs`: states, currency, byte 8 the extra columns, `columns`
// the display mode), the period of whole months, and the commands that change them (display
// mode, period start, month count, previous and next period, preset lengths, extra columns,
// currency). The report answers the hooks that tell its table.

#include "foundation/CPDialogServices.h"
#include "foundation/CPMonthPeriod.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/AccountRecords.h"
#include "model/account/PeriodArithmetic.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLCompteReleves.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLBilanTable.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"

#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

constexpr int32_t kCmdModeMontants = 9100;
constexpr int32_t kCmdModePeriodesN2 = 9104;
constexpr int32_t kCmdAskPeriodStart = 9105;
constexpr int32_t kCmdAskMonthCount = 9106;
constexpr int32_t kCmdShowObjectifs = 9107;
constexpr int32_t kCmdShowMoyenne = 9107;
constexpr int32_t kCmdBilanPrevious = 9108;
constexpr int32_t kCmdBilanNext = 9109;
constexpr int32_t kCmdMonths3 = 9110;
constexpr int32_t kCmdMonths24 = 9114;
constexpr int16_t kBilanMaxMonths = 120;

template <class Base> class VRLPeriodReport_T : public Base {
public:
    template <class... Args>
    VRLPeriodReport_T(bool registered, const VRLModulePeriodPrefs& stored, Args&&... baseArgs)
        : Base(std::forward<Args>(baseArgs)...), mRegistered(registered), mPrefs(stored)
    {
        // A stored period whose end comes before its start shows the default year; the record
        // keeps its bytes until a recorded window stores its own.
        VRLModulePeriodPrefs defaults;
        InitModulePeriodPrefs(defaults);
        const bool sound = mPrefs.periodStart != 0 && mPrefs.periodEnd.Date() >= mPrefs.periodStart.Date();
        mPeriod.SetStart(sound ? mPrefs.periodStart.Stored() : defaults.periodStart.Stored());
        mPeriod.SetEnd(sound ? mPrefs.periodEnd.Stored() : defaults.periodEnd.Stored());
        uint16_t month = 0, year = 0;
        mPeriod.GetEndMonth(month, year);
        mPeriod.SetEndMonth(month, year);
        if (mPeriod.GetMonthCount() > kBilanMaxMonths)
            mPeriod.SetMonthCount(kBilanMaxMonths);
    }

    virtual CPTableView* GetTableView() = 0;
    virtual VRLListMenuControl* GetDevisePopup() = 0;

    const CPMonthPeriod& GetReportPeriod() const { return mPeriod; }
    // A mode out of 1 to 5 (a damaged record) shows amounts.
    int16_t GetReportMode() const
    {
        return mPrefs.columns >= kModeMontants && mPrefs.columns <= kModePeriodesN2 ? mPrefs.columns
                                                                                    : kModeMontants;
    }
    bool GetShowExtraColumns() const { return mPrefs.byte8 != 0; }
    bool IsRegistered() const { return mRegistered; }
    // The settings with the period shown (what a recorded window stores).
    VRLModulePeriodPrefs GetPeriodPrefsToStore() const
    {
        VRLModulePeriodPrefs prefs = mPrefs;
        prefs.periodStart = StoredDate(mPeriod.GetStart());
        prefs.periodEnd = StoredDate(mPeriod.GetEnd());
        return prefs;
    }

    void SetDisplayMode(int16_t mode)
    {
        if (mode < kModeMontants || mode > kModePeriodesN2)
            return;
        mPrefs.columns = mode;
        PrefsChanged();
        if (CPTableView* view = GetTableView())
            view->SetLinesPerRow(CountModeValueKinds(mode));
        ReportTableChanged();
    }
    void SetShowExtraColumns(bool shown)
    {
        mPrefs.byte8 = shown ? 1 : 0;
        PrefsChanged();
        ReportColumnsChanged();
    }
    void SetPeriodStart(int32_t date)
    {
        const int32_t months = mPeriod.GetMonthCount();
        mPeriod.SetStart(date);
        mPeriod.SetMonthCount(uint32_t(months));
        PrefsChanged();
        ReportColumnsChanged();
    }
    void SetMonthCount(int16_t months)
    {
        if (months < 1 || months > kBilanMaxMonths)
            return;
        mPeriod.SetMonthCount(uint32_t(months));
        PrefsChanged();
        ReportColumnsChanged();
    }
    // The columns keep their count, but their titles name other months.
    void MovePeriod(int32_t direction)
    {
        const int32_t months = mPeriod.GetMonthCount();
        mPeriod.SetStart(AddPeriods(mPeriod.GetStart(), int16_t(direction * months), kUnitMonths));
        mPeriod.SetMonthCount(uint32_t(months));
        PrefsChanged();
        ReportColumnsChanged();
    }
    void PreviousPeriod() { MovePeriod(-1); }
    void NextPeriod() { MovePeriod(1); }
    // A count outside 1 to 120 gives no period worth showing: the integer item's range alert.
    void AskMonthCount()
    {
        int32_t months = mPeriod.GetMonthCount();
        for (;;) {
            if (!AskLongById(kPeriodTextList, kTextMonthCount, months))
                return;
            if (months >= 1 && months <= kBilanMaxMonths)
                break;
            Str255 message;
            ShowAlert(CPDialogMinMaxLongTextItem::RangeMessage(1, kBilanMaxMonths, message));
        }
        SetMonthCount(int16_t(months));
    }
    // A text that reads as no whole date gets the date alert and changes nothing.
    void AskPeriodStart()
    {
        Str255 text;
        DateToPString(mPeriod.GetStart(), text.GetPtr());
        if (!AskTextById(kPeriodTextList, kTextPeriodStart, text))
            return;
        int32_t date = 0;
        if (ReadAnsweredDate(text, date))
            SetPeriodStart(date);
    }

    // The whole lines selected (rows, or columns when the view shows them swapped); none for a
    // selection of cells.
    std::vector<int16_t> GetSelectedLines()
    {
        std::vector<int16_t> lines;
        CPTableView* view = GetTableView();
        CPTableSelection* selection = view != nullptr ? view->GetSelection() : nullptr;
        if (selection == nullptr)
            return lines;
        const bool swapped = view->GetFirstHeaderOrientation() != kRowHeaderOrientation;
        const uint8_t kind = selection->GetKind();
        if (kind != (swapped ? CPTableSelection::kKindColumns : CPTableSelection::kKindRows))
            return lines;
        for (uint32_t index = 1; index <= selection->GetCount(); ++index) {
            CPTableSelectionItem item;
            selection->GetItem(index, item);
            lines.push_back(item.GetLine(kind));
        }
        return lines;
    }

    FourCharCode GetChosenDevise()
    {
        VRLListMenuControl* popup = GetDevisePopup();
        if (popup == nullptr || CurrentGroupe == nullptr)
            return GetDevise();
        const int32_t position = popup->GetSelectedItem();
        if (position < 1 || position > CurrentGroupe->GetDevisesSet().Count())
            return 0;
        return FourCharCode(CurrentGroupe->GetNthDeviseCode(int16_t(position)));
    }
    void ShowDevise(FourCharCode code)
    {
        VRLListMenuControl* popup = GetDevisePopup();
        if (popup != nullptr && CurrentGroupe != nullptr)
            popup->SelectItem(CurrentGroupe->GetDevisePosition(int32_t(code)));
    }
    void SetShownStates(bool prevu, bool engage, bool pointe) override
    {
        mPrefs.countPrevu = prevu ? 1 : 0;
        mPrefs.countEngage = engage ? 1 : 0;
        mPrefs.countPointe = pointe ? 1 : 0;
        PrefsChanged();
        VRLModule::SetShownStates(prevu, engage, pointe);
    }
    bool IsPrevuShown() override { return mPrefs.countPrevu != 0; }
    bool IsEngageShown() override { return mPrefs.countEngage != 0; }
    bool IsPointeShown() override { return mPrefs.countPointe != 0; }
    void SetDevise(FourCharCode code) override
    {
        mPrefs.currency = code;
        PrefsChanged();
        VRLModule::SetDevise(code);
        ShowDevise(code);
    }
    FourCharCode GetDevise() override { return FourCharCode(mPrefs.currency); }

    // The period, display and currency commands; false for any other.
    bool FindPeriodCommandStatus(int32_t command, bool* enabled, bool* checked)
    {
        auto answer = [&](int mark) {
            if (enabled != nullptr)
                *enabled = true;
            if (checked != nullptr && mark >= 0)
                *checked = mark != 0;
            return true;
        };
        switch (command) {
        case kCmdAskPeriodStart:
        case kCmdAskMonthCount:
        case kCmdBilanPrevious:
        case kCmdBilanNext:
        case kCmdDevisesChosen:
            return answer(-1);
        case kCmdShowObjectifs:
            return answer(GetShowExtraColumns() ? 1 : 0);
        default:
            break;
        }
        if (command >= kCmdModeMontants && command <= kCmdModePeriodesN2)
            return answer(command - kCmdModeMontants + 1 == GetReportMode() ? 1 : 0);
        for (size_t i = 0; i < std::size(kMonthButtons); ++i)
            if (command == kCmdMonths3 + int32_t(i))
                return answer(mPeriod.GetMonthCount() == kMonthButtons[i] ? 1 : 0);
        return false;
    }
    bool ObeyPeriodCommand(int32_t command)
    {
        if (command == kCmdAskPeriodStart)
            AskPeriodStart();
        else if (command == kCmdAskMonthCount)
            AskMonthCount();
        else if (command == kCmdShowObjectifs)
            SetShowExtraColumns(!GetShowExtraColumns());
        else if (command == kCmdBilanPrevious)
            PreviousPeriod();
        else if (command == kCmdBilanNext)
            NextPeriod();
        else if (command == kCmdDevisesChosen)
            SetDevise(GetChosenDevise());
        else if (command >= kCmdModeMontants && command <= kCmdModePeriodesN2)
            SetDisplayMode(int16_t(command - kCmdModeMontants + 1));
        else if (command >= kCmdMonths3 && command <= kCmdMonths24)
            SetMonthCount(int16_t(kMonthButtons[command - kCmdMonths3]));
        else
            return false;
        return true;
    }

    // What its pages print is its table.
    uint32_t GetPrintedState() override { return PrintedStateOf(GetTableView()); }

    // The period commands, then the table view's, then the module base's.
    bool FindReportCommandStatus(int32_t command, bool* enabled, bool* checked)
    {
        if (FindPeriodCommandStatus(command, enabled, checked))
            return true;
        CPTableView* view = GetTableView();
        if (view != nullptr && view->FindCommandStatus(command, enabled, checked))
            return true;
        return Base::FindCommandStatus(command, enabled, checked);
    }
    bool ObeyReportCommand(int32_t command)
    {
        if (ObeyPeriodCommand(command))
            return true;
        if (CPTableView* view = GetTableView(); view != nullptr && view->ObeyCommand(command))
            return true;
        return Base::ObeyCommand(command);
    }

protected:
    static constexpr int32_t kMonthButtons[] = {3, 6, 9, 12, 24};

    // The figures changed; the columns changed (count or titles), then the figures.
    virtual void ReportTableChanged() = 0;
    virtual void ReportColumnsChanged() = 0;
    // The settings changed (a command, a dialog, the currency list): the window its owner records
    // hands them over at once, as its destruction does.
    void PrefsChanged()
    {
        if (mRegistered)
            HandPrefsBack();
    }
    // The owner's part: the settings handed to the account or the group when they differ from
    // those handed last (`SettingsToHand`).
    virtual void HandPrefsBack() = 0;

    bool mRegistered;
    CPMonthPeriod mPeriod;
    VRLModulePeriodPrefs mPrefs;
};
