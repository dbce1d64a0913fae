#include "modules/treasury/VRLCompteTresor.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/totals/VRLTotaux.h"
#include "modules/register/VRLAdjustDatesActions.h"
#include "modules/register/VRLCompteAction.h"
#include "modules/treasury/VRLCompteTresorPanes.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int16_t kTitleList = 359;
constexpr int16_t kTresorTitleIndex = 12; // 35912 "^1 (Trésorerie)"
constexpr int16_t kPeriodQuestionList = 353;
constexpr int16_t kTextAskPeriodStart = 58; // 35358 "Date de début de période ?"
constexpr int16_t kTextAskMonthCount = 59;  // 35359 "Afficher combien de mois ?"
constexpr int32_t kMonthChoices[] = {3, 6, 9, 12, 24};
constexpr int32_t kDay = 86400;
constexpr FourCharCode kCodeTresor = FourCharLo("eTre");
constexpr uint8_t kVirtualLeft = 0x25;
constexpr uint8_t kVirtualRight = 0x27;

int64_t ImageHeightAt(const TresorScale& scale, int16_t zoom)
{
    return int64_t((scale.top - scale.bottom) * double(zoom) * 0.5 / 1000.0);
}

} // namespace

VRLCompteTresorPrefs SoundTresorPrefs(const VRLCompteTresorPrefs& stored)
{
    VRLCompteTresorPrefs prefs = stored;
    prefs.step1 = std::clamp<int16_t>(prefs.step1, 1, kTresorMaxPixelsPerDay);
    if (prefs.step2 < 1)
        prefs.step2 = 1;
    if (prefs.int22 < 1)
        prefs.int22 = 200;
    if (prefs.periodStart == 0 || prefs.periodEnd == 0 || int64_t(prefs.periodEnd) <= int64_t(prefs.periodStart)) {
        VRLCompteTresorPrefs defaults;
        InitModulePeriodPrefsD(defaults);
        prefs.periodStart = defaults.periodStart;
        prefs.periodEnd = defaults.periodEnd;
    }
    return prefs;
}

CPMonthPeriod TresorPrefsPeriod(const VRLCompteTresorPrefs& prefs)
{
    CPMonthPeriod period;
    period.SetStartMonth(uint16_t(GetMonthOfDate(prefs.periodStart)), uint16_t(GetYearOfDate(prefs.periodStart)));
    // The stored end is the first day after the period: the month before it is the last one.
    const int32_t last = AddDays(prefs.periodEnd, -1);
    const int32_t months = (int32_t(GetYearOfDate(last)) - int32_t(GetYearOfDate(prefs.periodStart))) * 12 +
                           int32_t(GetMonthOfDate(last)) - int32_t(GetMonthOfDate(prefs.periodStart)) + 1;
    period.SetMonthCount(uint32_t(std::clamp<int32_t>(months, 1, kTresorMaxMonthCount)));
    return period;
}

VRLCompteTresor::VRLCompteTresor(VRLCompte* compte, bool owner)
    : VRLCompteModule(compte, kCompteTresorKind), mOwner(owner)
{
    VRLCompteTresorPrefs stored;
    InitModulePeriodPrefsD(stored);
    compte->GetTresorPrefs(stored);
    mPrefs = SoundTresorPrefs(stored);
    mPeriod = TresorPrefsPeriod(mPrefs);
    if (VRLCompteTotaux* totaux = compte->GetTotaux()) {
        mSimulation = totaux->GetTresorCumul();
        totaux->AddListener(this, false);
    }
    if (owner)
        compte->SetTresorModule(this);
    mCursorDate = GetCurrentDateTime();
    ListenToSets();
}

VRLCompteTresor::~VRLCompteTresor()
{
    VRLCompte* compte = GetCompte();
    if (mOwner) {
        StoreSettings();
        if (compte->GetTresorModule() == this)
            compte->SetTresorModule(nullptr);
    }
}

void VRLCompteTresor::ListenToSets()
{
    VRLCompte& compte = *GetCompte();
    compte.GetSimulationsSet().AddListener(this, false);
    compte.GetOpAutosSet().AddListener(this, false);
    compte.GetCategoriesSet().AddListener(this, false);
}

void VRLCompteTresor::StoreSettings()
{
    const CPPeriod chart = GetChartPeriod();
    mPrefs.periodStart = chart.GetStart();
    mPrefs.periodEnd = chart.GetEnd();
    GetCompte()->SetTresorPrefs(mPrefs);
}

void VRLCompteTresor::OpenWindow()
{
    AttachToCompte();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kTitleList, kTresorTitleIndex), name;
        GetCompte()->GetFileName(name);
        ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
        window->SetTitle(title);
    }
    mWindowOpen = true;
    BuildTresorSimuColumns(*this);
    mSimulationsShown = !(mPrefs.displaySwitch != 0);
    ShowSimulations(mPrefs.displaySwitch != 0);
    RecomputeCurve();
    SetCursorDate(GetCurrentDateTime());
    BroadcastCursorMoved();
}

void VRLCompteTresor::CloseWindow()
{
    if (mSimulationsShown) {
        const int16_t height = TresorScrollerHeight(*this);
        if (height > 0)
            mPrefs.int22 = height;
    }
    GetCompte()->SetTresorPrefs(mPrefs);
    mWindowOpen = false;
}

void VRLCompteTresor::ShowSimulations(bool show)
{
    if (show && !mItemsBuilt)
        BuildSimulationItems();
    if (show != mSimulationsShown) {
        mSimulationsShown = show;
        ShowTresorSimulationPanes(*this, show);
        LayoutPanes(true);
        RecomputeCurve();
    }
    mPrefs.displaySwitch = show ? 1 : 0;
}

void VRLCompteTresor::SetDividerPosition(int16_t height)
{
    mPrefs.int22 = height < 1 ? int16_t(200) : height;
    LayoutPanes(true);
}

void VRLCompteTresor::BroadcastCursorMoved()
{
    Broadcast(kMsgClassTresor, kMsgTresorCursor);
}

void VRLCompteTresor::SetGridShown(bool shown)
{
    mPrefs.displayOption = shown ? 1 : 0;
    Broadcast(kMsgClassTresor, kMsgTresorGrid);
}

void VRLCompteTresor::SetSimuListFont(int16_t font)
{
    mSimuFont = font;
    ApplyTresorSimuTextStyle(*this);
    Broadcast(kMsgClassTresor, kMsgTresorSimuFont);
}

void VRLCompteTresor::SetSimuListSize(int16_t size)
{
    mSimuSize = size;
    ApplyTresorSimuTextStyle(*this);
    Broadcast(kMsgClassTresor, kMsgTresorSimuFont);
}

void VRLCompteTresor::RedrawChart()
{
    RedrawTresorChart(*this);
}

void VRLCompteTresor::RedrawSimulationList()
{
    RedrawTresorSimulationList(*this);
}

// The period moved: curves recomputed, the panes told.
void VRLCompteTresor::PeriodChanged()
{
    RecomputeCurve();
    Broadcast(kMsgClassTresor, kMsgTresorPeriod, &mPeriod);
}

void VRLCompteTresor::SetPeriodStart(int32_t date)
{
    const int32_t months = mPeriod.GetMonthCount();
    mPeriod.SetStartMonth(uint16_t(GetMonthOfDate(date)), uint16_t(GetYearOfDate(date)));
    mPeriod.SetMonthCount(uint32_t(months));
    PeriodChanged();
    if (int64_t(GetCursorDate()) < int64_t(mPeriod.GetStart())) {
        SetCursorDate(mPeriod.GetStart());
        BroadcastCursorMoved();
    }
}

void VRLCompteTresor::SetMonthCount(int32_t months)
{
    mPeriod.SetMonthCount(uint32_t(std::clamp<int32_t>(months, 1, kTresorMaxMonthCount)));
    PeriodChanged();
    const CPPeriod chart = GetChartPeriod();
    if (int64_t(chart.GetEnd()) < int64_t(GetCursorDate())) {
        SetCursorDate(int32_t(int64_t(chart.GetEnd()) - kDay));
        BroadcastCursorMoved();
    }
}

void VRLCompteTresor::MovePeriod(int32_t direction)
{
    const int32_t months = mPeriod.GetMonthCount();
    const int32_t start = AddPeriods(mPeriod.GetStart(), int16_t(direction * months), kUnitMonths);
    if (start == kInvalidDate)
        return;
    mPeriod.SetStart(start);
    mPeriod.SetMonthCount(uint32_t(months));
    PeriodChanged();
}

void VRLCompteTresor::AskPeriodStart()
{
    Str255 text;
    DateToPString(mPeriod.GetStart(), text.GetPtr());
    if (!AskTextById(kPeriodQuestionList, kTextAskPeriodStart, text))
        return;
    int32_t date = 0;
    if (!PStringToWholeDate(text.GetPtr(), date))
        return;
    SetPeriodStart(date);
}

// A count outside 1 to 120 gives no period worth drawing: the range alert, then the question again.
void VRLCompteTresor::AskMonthCount()
{
    int32_t months = mPeriod.GetMonthCount();
    for (;;) {
        if (!AskLongById(kPeriodQuestionList, kTextAskMonthCount, months))
            return;
        if (months >= 1 && months <= kTresorMaxMonthCount)
            break;
        Str255 message;
        ShowAlert(CPDialogMinMaxLongTextItem::RangeMessage(1, kTresorMaxMonthCount, message));
    }
    SetMonthCount(months);
}

void VRLCompteTresor::SetPixelsPerDay(int16_t pixels)
{
    mPrefs.step1 = std::clamp<int16_t>(pixels, 1, kTresorMaxPixelsPerDay);
    RecomputeCurve();
}

void VRLCompteTresor::SetZoom(int16_t zoom)
{
    mPrefs.step2 = std::max<int16_t>(zoom, 1);
    RecomputeCurve();
}

void VRLCompteTresor::SetShownStates(bool prevu, bool engage, bool pointe)
{
    mPrefs.countPrevu = prevu ? 1 : 0;
    mPrefs.countEngage = engage ? 1 : 0;
    mPrefs.countPointe = pointe ? 1 : 0;
    VRLModule::SetShownStates(prevu, engage, pointe);
    RecomputeCurve();
}

void VRLCompteTresor::SetDevise(FourCharCode code)
{
    mPrefs.currency = code;
    VRLModule::SetDevise(code);
    ShowToolbarDevise(code);
}

FourCharCode VRLCompteTresor::GetDevise()
{
    return mPrefs.currency;
}

FourCharCode VRLCompteTresor::GetModuleCode()
{
    return kCodeTresor;
}

bool VRLCompteTresor::HandleKeyPress(int32_t key, uint16_t modifiers)
{
    if ((modifiers & 0x0C) != 0)
        return false;
    if (key == kVirtualLeft)
        return ObeyCommand(kCmdTresorDayBack);
    if (key == kVirtualRight)
        return ObeyCommand(kCmdTresorDayForward);
    return false;
}

bool VRLCompteTresor::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    const auto answer = [&](bool on, bool mark) {
        if (enabled != nullptr)
            *enabled = on;
        if (checked != nullptr)
            *checked = mark;
        return true;
    };
    switch (command) {
    case kCmdTresorDetail:
    case kCmdTresorAdjustPointage:
    case kCmdTresorAdjustPrevues:
    case kCmdTresorDayBack:
    case kCmdTresorDayForward:
    case kCmdTresorWiden:
    case kCmdTresorPeriodStart:
    case kCmdTresorMonthCount:
    case kCmdTresorPreviousPeriod:
    case kCmdTresorNextPeriod:
    case kCmdTresorDevise:
        return answer(true, false);
    case kCmdTresorGrid:
        return answer(true, IsGridShown());
    case kCmdTresorNarrow:
        return answer(mPrefs.step1 > 1, false);
    case kCmdTresorEnlarge:
        return answer(ImageHeightAt(mScale, int16_t(mPrefs.step2 + 1)) <= kTresorMaxImageHeight &&
                          mPrefs.step2 < INT16_MAX,
                      false);
    case kCmdTresorReduce:
        return answer(mPrefs.step2 > 1, false);
    case kCmdTresorSimulations:
        return answer(true, mSimulationsShown);
    case kCmdTresorNewSimulation:
        return answer(mSimulationsShown, false);
    case kCmdClear:
        return answer(mSimulationsShown && HasSimulationSelection(), false);
    default:
        break;
    }
    if (command >= kCmdTresorMonths3 && command <= kCmdTresorMonths24)
        return answer(true, mPeriod.GetMonthCount() == kMonthChoices[command - kCmdTresorMonths3]);
    return VRLCompteModule::FindCommandStatus(command, enabled, checked);
}

bool VRLCompteTresor::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdTresorDetail:
        OpenSelectionDetail();
        return true;
    case kCmdTresorAdjustPointage:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLCompteAdjustDatesPointageAction>(*GetCompte()));
        return true;
    case kCmdTresorAdjustPrevues:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLCompteAdjustOpPrevuesAction>(*GetCompte()));
        return true;
    case kCmdTresorGrid:
        SetGridShown(!IsGridShown());
        return true;
    case kCmdTresorDayBack: {
        const int64_t date = int64_t(GetCursorDate()) - kDay;
        if (date >= mPeriod.GetStart()) {
            SetCursorDate(int32_t(date));
            BroadcastCursorMoved();
        }
        return true;
    }
    case kCmdTresorDayForward: {
        const int64_t date = int64_t(GetCursorDate()) + kDay;
        if (date <= GetChartPeriod().GetEnd()) {
            SetCursorDate(int32_t(date));
            BroadcastCursorMoved();
        }
        return true;
    }
    case kCmdTresorWiden:
        if (mPrefs.step1 < kTresorMaxPixelsPerDay)
            SetPixelsPerDay(int16_t(mPrefs.step1 + 1));
        return true;
    case kCmdTresorNarrow:
        if (mPrefs.step1 > 1)
            SetPixelsPerDay(int16_t(mPrefs.step1 - 1));
        return true;
    case kCmdTresorEnlarge: {
        bool enabled = false;
        FindCommandStatus(command, &enabled, nullptr);
        if (enabled)
            SetZoom(int16_t(mPrefs.step2 + 1));
        return true;
    }
    case kCmdTresorReduce:
        if (mPrefs.step2 > 1)
            SetZoom(int16_t(mPrefs.step2 - 1));
        return true;
    case kCmdTresorSimulations:
        ShowSimulations(!mSimulationsShown);
        return true;
    case kCmdTresorNewSimulation:
        if (mSimulationsShown)
            NewSimulation();
        return true;
    case kCmdClear:
        if (mSimulationsShown && HasSimulationSelection())
            DeleteSelectedSimulations();
        return true;
    case kCmdTresorPeriodStart:
        AskPeriodStart();
        return true;
    case kCmdTresorMonthCount:
        AskMonthCount();
        return true;
    case kCmdTresorPreviousPeriod:
        MovePeriod(-1);
        return true;
    case kCmdTresorNextPeriod:
        MovePeriod(1);
        return true;
    case kCmdTresorDevise:
        SetDevise(GetToolbarDevise());
        return true;
    default:
        break;
    }
    if (command >= kCmdTresorMonths3 && command <= kCmdTresorMonths24) {
        SetMonthCount(kMonthChoices[command - kCmdTresorMonths3]);
        return true;
    }
    return VRLCompteModule::ObeyCommand(command);
}

void VRLCompteTresor::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                      void* parameter)
{
    VRLCompte& compte = *GetCompte();
    if (messageClass == kMsgClassResourceSet && message >= kMsgResourceAdded && message <= kMsgResourceRemoved) {
        int8_t kind = -1;
        if (sender == static_cast<CPBroadcaster*>(&compte.GetSimulationsSet()))
            kind = kSimuItemSimulation;
        else if (sender == static_cast<CPBroadcaster*>(&compte.GetOpAutosSet()))
            kind = kSimuItemOpAuto;
        else if (sender == static_cast<CPBroadcaster*>(&compte.GetCategoriesSet()))
            kind = kSimuItemCategorie;
        // Before the first build the items do not exist yet: the build reads every set.
        if (kind >= 0 && mItemsBuilt) {
            const int16_t id = parameter != nullptr ? *static_cast<const int16_t*>(parameter) : int16_t(0);
            switch (message) {
            case kMsgResourceAdded:
                AddItemForRecord(uint8_t(kind), id, true);
                break;
            case kMsgResourceWritten:
                UpdateItemForRecord(uint8_t(kind), id);
                break;
            case kMsgResourceRenamed:
                RedrawSimulationList();
                break;
            case kMsgResourceRemoved:
                PurgeItems();
                break;
            default:
                break;
            }
        }
    }
    if (messageClass == kMsgClassTotaux && sender == static_cast<CPBroadcaster*>(compte.GetTotaux())) {
        VRLCompteTotaux* totaux = compte.GetTotaux();
        switch (message) {
        case kMsgTotauxReset:
            mCurveStale = true;
            break;
        case kMsgTotauxFinished:
            if (mCurveStale) {
                ResyncSimulationCurve();
                RecomputeCurve();
            }
            break;
        case kMsgTotauxTresor:
            // The opening balances may have changed: the simulation curve opens as the final one.
            if (!mCurveStale)
                mSimulation.SetOpening(totaux->GetTresorCumul().GetOpening());
            break;
        default:
            break;
        }
    }
    VRLCompteModule::ListenToMessage(sender, messageClass, message, parameter);
}
