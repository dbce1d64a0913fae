#pragma once
// What the month-period reports share (the balances, the allocation reports, the cross
// balances): the settings record (`VRLModulePeriodPrefs`: currency, states shown, `columns` the
// display mode, the period), the period kept within 1 to 120 months, and the window's commands
// for them (period, months, display mode, states, currency). The report answers the hooks: its
// table, what a new period changes, and which opening command is its own.

#include "foundation/CPDialogServices.h"
#include "foundation/CPMonthPeriod.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/PeriodArithmetic.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLCompteReleves.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLBilanTable.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/views/CPTableView.h"

#include <cstdint>
#include <iterator>
#include <utility>

class VRLListMenuControl;

constexpr int32_t kCmdModeMontants = 9100;
constexpr int32_t kCmdModePeriodesN2 = 9104;
constexpr int32_t kCmdAskPeriodStart = 9105;
constexpr int32_t kCmdAskMonthCount = 9106;
constexpr int32_t kCmdShowObjectifs = 9107;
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
        const bool sound = mPrefs.periodStart != 0 && mPrefs.periodEnd >= mPrefs.periodStart;
        mPeriod.SetStart(sound ? mPrefs.periodStart : defaults.periodStart);
        mPeriod.SetEnd(sound ? mPrefs.periodEnd : defaults.periodEnd);
        uint16_t month = 0, year = 0;
        mPeriod.GetEndMonth(month, year);
        mPeriod.SetEndMonth(month, year);
        if (mPeriod.GetMonthCount() > kBilanMaxMonths)
            mPeriod.SetMonthCount(kBilanMaxMonths);
    }

    virtual CPTableView* GetTableView() = 0;
    virtual VRLListMenuControl* GetDevisePopup() = 0;

    const CPMonthPeriod& GetReportPeriod() const { return mPeriod; }
    // A stored mode outside 1 to 5 shows amounts.
    int16_t GetReportMode() const
    {
        return mPrefs.columns >= kModeMontants && mPrefs.columns <= kModePeriodesN2 ? mPrefs.columns
                                                                                    : kModeMontants;
    }
    bool IsRegistered() const { return mRegistered; }
    // The settings with the period shown (what a recorded window stores).
    VRLModulePeriodPrefs GetPrefsToStore() const
    {
        VRLModulePeriodPrefs prefs = mPrefs;
        prefs.periodStart = mPeriod.GetStart();
        prefs.periodEnd = mPeriod.GetEnd();
        return prefs;
    }

    void SetDisplayMode(int16_t mode)
    {
        if (mode < kModeMontants || mode > kModePeriodesN2)
            return;
        mPrefs.columns = mode;
        if (CPTableView* view = GetTableView())
            view->SetLinesPerRow(CountModeValueKinds(mode));
        GetReportTable().TableChanged();
    }
    void SetPeriodStart(int32_t date)
    {
        const int32_t months = mPeriod.GetMonthCount();
        mPeriod.SetStart(date);
        mPeriod.SetMonthCount(uint32_t(months));
        PeriodChanged();
    }
    void SetMonthCount(int16_t months)
    {
        if (months < 1 || months > kBilanMaxMonths)
            return;
        mPeriod.SetMonthCount(uint32_t(months));
        PeriodChanged();
    }
    void MovePeriod(int32_t direction)
    {
        const int32_t months = mPeriod.GetMonthCount();
        mPeriod.SetStart(AddPeriods(mPeriod.GetStart(), int16_t(direction * months), kUnitMonths));
        mPeriod.SetMonthCount(uint32_t(months));
        PeriodChanged();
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
    void AskPeriodStart()
    {
        Str255 text;
        DateToPString(mPeriod.GetStart(), text.GetPtr());
        if (!AskTextById(kPeriodTextList, kTextPeriodStart, text))
            return;
        int32_t date = 0;
        if (PStringToDate(text.GetPtr(), date))
            SetPeriodStart(date);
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
        VRLModule::SetShownStates(prevu, engage, pointe);
    }
    bool IsPrevuShown() override { return mPrefs.countPrevu != 0; }
    bool IsEngageShown() override { return mPrefs.countEngage != 0; }
    bool IsPointeShown() override { return mPrefs.countPointe != 0; }
    void SetDevise(FourCharCode code) override
    {
        mPrefs.currency = code;
        VRLModule::SetDevise(code);
        ShowDevise(code);
    }
    FourCharCode GetDevise() override { return FourCharCode(mPrefs.currency); }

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
                *checked = openKind == mOpenKind && this->IsWindowActive();
            return Base::FindCommandStatus(command, enabled, checked);
        }
        switch (command) {
        case kCmdAskPeriodStart:
        case kCmdAskMonthCount:
        case kCmdBilanPrevious:
        case kCmdBilanNext:
        case kCmdDevisesChosen:
            return answer(true);
        default:
            break;
        }
        if (command >= kCmdModeMontants && command <= kCmdModePeriodesN2)
            return answer(true, command - kCmdModeMontants + 1 == GetReportMode() ? 1 : 0);
        for (size_t i = 0; i < std::size(kMonthButtons); ++i)
            if (command == kCmdMonths3 + int32_t(i))
                return answer(true, mPeriod.GetMonthCount() == kMonthButtons[i] ? 1 : 0);
        CPTableView* view = GetTableView();
        if (view != nullptr && view->FindCommandStatus(command, enabled, checked))
            return true;
        return Base::FindCommandStatus(command, enabled, checked);
    }
    bool ObeyCommand(int32_t command) override
    {
        if (command == kCmdAskPeriodStart)
            AskPeriodStart();
        else if (command == kCmdAskMonthCount)
            AskMonthCount();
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
        else if (CPTableView* view = GetTableView(); view != nullptr && view->ObeyCommand(command))
            return true;
        else
            return Base::ObeyCommand(command);
        return true;
    }

protected:
    static constexpr int32_t kMonthButtons[] = {3, 6, 9, 12, 24};

    // --- The report's part ---
    virtual CPTable& GetReportTable() = 0;
    // The period's months changed (the table follows them).
    virtual void PeriodChanged() = 0;
    // The kind a window-opening command opens (-1: none of them); this report's is `mOpenKind`.
    virtual int16_t OpenCommandKind(int32_t command) = 0;

    bool mRegistered;
    uint8_t mOpenKind = 0;
    VRLModulePeriodPrefs mPrefs;
    CPMonthPeriod mPeriod;
};
