#pragma once
// The cash-flow module ("Trésorerie") of one account: the account's final, real and bank
// balance curves by date over a period of whole months, and a fourth curve, the final balance
// plus what the enabled simulation items (own simulations, automatic operations, category
// objectives) generate over a five-year horizon. It keeps the display settings (the account's
// 'PREF' record 1005), answers the cash-flow commands and broadcasts class 'TRES' to its panes.

#include "foundation/CPBroadcastArray.h"
#include "foundation/CPMonthPeriod.h"
#include "foundation/CPPeriod.h"
#include "model/account/AccountRecords.h"
#include "model/totals/TresorCumul.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/treasury/TresorSimuDataItem.h"

#include <cstdint>
#include <vector>

class VRLDetailFilter;
class VRLCompteTresorView;
class VRLCompteTresorRuleView;
class VRLCompteTresorHeaderView;
class VRLCompteTresorScrollView;
class VRLCompteTresorFillerView;
class VRLCompteTresorViewDivider;
class VRLTresorSimuHeaderView;
class VRLTresorSimuDisplayView;
class VRLTresorSimuListView;
class VRLTresorSimuBottomView;

constexpr int16_t kCompteTresorKind = 1005;
constexpr FourCharCode kMsgClassTresor = FourCharHi("TRES");
constexpr int32_t kMsgTresorPeriod = 1;  // parameter: the displayed period
constexpr int32_t kMsgTresorGrid = 2;    // the grid was shown or hidden
constexpr int32_t kMsgTresorCursor = 3;  // the cursor or the selected period moved
constexpr int32_t kMsgTresorSimuFont = 4; // the simulation list's font or size changed

constexpr int32_t kCmdTresorDetail = 1050;
constexpr int32_t kCmdOpenCompteTresor = 1101;
constexpr int32_t kCmdTresorAdjustPointage = 3109;
constexpr int32_t kCmdTresorAdjustPrevues = 3121;
constexpr int32_t kCmdTresorGrid = 3300;
constexpr int32_t kCmdTresorDayBack = 3301;
constexpr int32_t kCmdTresorDayForward = 3302;
constexpr int32_t kCmdTresorWiden = 3303;
constexpr int32_t kCmdTresorNarrow = 3304;
constexpr int32_t kCmdTresorEnlarge = 3305;
constexpr int32_t kCmdTresorReduce = 3306;
constexpr int32_t kCmdTresorSimulations = 3307;
constexpr int32_t kCmdTresorNewSimulation = 3308;
constexpr int32_t kCmdTresorPeriodStart = 9105;
constexpr int32_t kCmdTresorMonthCount = 9106;
constexpr int32_t kCmdTresorPreviousPeriod = 9108;
constexpr int32_t kCmdTresorNextPeriod = 9109;
constexpr int32_t kCmdTresorMonths3 = 9110;
constexpr int32_t kCmdTresorMonths24 = 9114;
constexpr int32_t kCmdTresorDevise = 9200;

constexpr int16_t kTresorMaxPixelsPerDay = 40;
constexpr int16_t kTresorRulerPixels = 66; // the amount ruler left of the chart
constexpr int16_t kTresorMaxMonthCount = 120;
// The vertical zoom stops where the image would pass a million pixels.
constexpr int64_t kTresorMaxImageHeight = 1000000;
// The simulation horizon: five years of 365 days from the building of the items.
constexpr int32_t kTresorHorizonSeconds = 157680000;
// A projection stops after this many dates, whatever the schedule.
constexpr int32_t kTresorMaxOccurrences = 50000;

// The settings as they are read: pixels per day within 1 to 40, zoom at least 1, a divider
// below 1 read as 200, a missing period as the current calendar year.
VRLCompteTresorPrefs SoundTresorPrefs(const VRLCompteTresorPrefs& stored);
// The period of whole months the settings name (the end is the first day after the period).
CPMonthPeriod TresorPrefsPeriod(const VRLCompteTresorPrefs& prefs);

class VRLCompteTresor : public VRLCompteModule {
public:
    VRLCompteTresor(VRLCompte* compte, bool owner);
    ~VRLCompteTresor() override;

    // Window life: the window layer calls OpenWindow once the frame and panes exist and
    // CloseWindow when the frame closes.
    virtual void OpenWindow();
    virtual void CloseWindow();
    virtual void RecomputeCurve();
    virtual void BroadcastCursorMoved();
    // The cursor date, and the other end of a selected period (ordered), true with a period.
    virtual bool GetSelectedDates(int32_t& start, int32_t& end);
    virtual void ShowSimulations(bool show);
    // The toolbar's currency list (the window layer's); none headless.
    virtual FourCharCode GetToolbarDevise() { return 0; }
    virtual void ShowToolbarDevise(FourCharCode) {}
    // The window layer lays the panes out again (after the simulations or the divider moved).
    virtual void LayoutPanes(bool) {}
    virtual void OpenSelectionDetail();
    virtual void OpenDetail(VRLDetailFilter* filter);
    virtual bool HandleKeyPress(int32_t key, uint16_t modifiers);

    // The cursor: the chart's when it exists, else kept here.
    int32_t GetCursorDate();
    void SetCursorDate(int32_t date);

    // Settings and state read by the panes.
    const VRLCompteTresorPrefs& GetDisplaySettings() const { return mPrefs; }
    bool IsGridShown() const { return mPrefs.displayOption != 0; }
    void SetGridShown(bool shown);
    bool AreSimulationsShown() const { return mSimulationsShown; }
    int32_t GetSimulationHorizonEnd() const { return mHorizon.GetEnd(); }
    const CPPeriod& GetSimulationHorizon() const { return mHorizon; }
    const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    int32_t GetMonthCount() const { return mPeriod.GetMonthCount(); }
    // The period the chart spans: the first day of the start month to the day after the last.
    CPPeriod GetChartPeriod() const;
    const TresorScale& GetScale() const { return mScale; }
    const TresorScaleRequest& GetScaleRequest() const { return mRequest; }
    TresorCumul& GetSimulationCurve() { return mSimulation; }
    CPBroadcastArray_T<TresorSimuDataItem>& GetItems() { return mItems; }
    bool AreItemsBuilt() const { return mItemsBuilt; }
    int16_t GetSimuListFont(bool = false) const { return mSimuFont; }
    int16_t GetSimuListSize(bool = false) const { return mSimuSize; }
    void SetSimuListFont(int16_t font);
    void SetSimuListSize(int16_t size);
    int16_t GetDividerPosition() const { return mPrefs.int22; }
    // A value below 1 becomes 200; the window is laid out again.
    void SetDividerPosition(int16_t height);
    bool IsOwner() const { return mOwner; }

    // Period commands.
    void SetPeriodStart(int32_t date);
    void SetMonthCount(int32_t months);
    void MovePeriod(int32_t direction);
    void AskPeriodStart();
    void AskMonthCount();
    void SetPixelsPerDay(int16_t pixels);
    void SetZoom(int16_t zoom);

    // Computation.
    void OperationAdded(int32_t position, const OperationRecord* record) override;
    void OperationModified(int32_t position, const OperationRecord* previous,
                           const OperationRecord* current) override;
    void OperationDeleted(int32_t position, const OperationRecord* record) override;
    // Adds (or takes back) every dated amount of the item in the simulation curve.
    void ProjectItem(const TresorSimuDataItem& item, bool add);
    // The operation a simulation gives on its next date; false (amount 0) when its formula fails,
    // the alert shown only when `alerted` is false (it is then set).
    bool MakeSimulationOperation(const Simulation& simulation, OperationRecord& operation, uint8_t state,
                                 bool* alerted = nullptr);

    // Simulations.
    void BuildSimulationItems();
    int32_t AddOpAutoItem(int16_t id, const OperationAuto& record, bool enabled);
    int32_t AddCategorieItem(int16_t id, const Categorie& record, bool enabled);
    int32_t AddSimulationItem(int16_t id, const Simulation& record);
    void AddItemForRecord(uint8_t kind, int16_t id, bool enabled);
    void UpdateItemForRecord(uint8_t kind, int16_t id);
    void PurgeItems();
    bool FindItem(uint8_t kind, int16_t id, int32_t& index);
    bool SetSimulationEnabled(int32_t index, bool enabled);
    void SaveSimulationState(TresorSimuDataItem& item);
    void NewSimulation();
    // The selected rows of the list (from 1), or the rows a caller gives.
    void DeleteSelectedSimulations();
    void DeleteSimulations(const std::vector<int32_t>& rows);
    bool HasSimulationSelection();

    // Module.
    void SetShownStates(bool prevu, bool engage, bool pointe) override;
    bool IsPrevuShown() override { return mPrefs.countPrevu != 0; }
    bool IsEngageShown() override { return mPrefs.countEngage != 0; }
    bool IsPointeShown() override { return mPrefs.countPointe != 0; }
    bool IsFinalShown() const { return mPrefs.countPrevu != 0; }
    bool IsReelShown() const { return mPrefs.countEngage != 0; }
    bool IsBanqueShown() const { return mPrefs.countPointe != 0; }
    void SetDevise(FourCharCode code) override;
    FourCharCode GetDevise() override;
    FourCharCode GetModuleCode() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // Printing: the chart in pages with the ruler's strip on each.
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

    // Panes register and leave.
    VRLCompteTresorView* mChart = nullptr;
    VRLCompteTresorRuleView* mRule = nullptr;
    VRLCompteTresorHeaderView* mHeader = nullptr;
    VRLCompteTresorScrollView* mScroller = nullptr;
    VRLCompteTresorFillerView* mFiller = nullptr;
    VRLCompteTresorViewDivider* mDivider = nullptr;
    VRLTresorSimuHeaderView* mSimuHeader = nullptr;
    VRLTresorSimuDisplayView* mSimuDisplay = nullptr;
    VRLTresorSimuListView* mSimuList = nullptr;
    VRLTresorSimuBottomView* mSimuBottom = nullptr;

private:
    void PeriodChanged();
    void ResyncSimulationCurve();
    void ProjectSimulation(const Simulation& record, bool add);
    void ProjectOpAuto(const OperationAuto& record, bool add);
    void ProjectCategorie(const TresorSimuDataItem& item, bool add);
    void RedrawChart();
    void RedrawSimulationList();
    void StoreSettings();
    void ListenToSets();

    bool mOwner;
    VRLCompteTresorPrefs mPrefs;
    CPMonthPeriod mPeriod;
    bool mItemsBuilt = false;
    bool mSimulationsShown = true;
    CPBroadcastArray_T<TresorSimuDataItem> mItems;
    TresorCumul mSimulation;
    CPPeriod mHorizon;
    TresorScale mScale;
    TresorScaleRequest mRequest;
    CPPeriod mScalePeriod;
    int16_t mSimuFont = 1;
    int16_t mSimuSize = 9;
    int32_t mCursorDate = 0;
    bool mCurveStale = false;
    bool mWindowOpen = false;
};
