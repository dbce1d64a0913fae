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
#include "modules/treasury/VRLTresorDisplay.h"

#include <cstdint>
#include <vector>

class VRLDetailFilter;
class VRLCompteTresorFillerView;
class VRLCompteTresorViewDivider;
class VRLTresorSimuHeaderView;
class VRLTresorSimuDisplayView;
class VRLTresorSimuListView;
class VRLTresorSimuBottomView;

constexpr int16_t kCompteTresorKind = 1005;
constexpr int32_t kCmdOpenCompteTresor = 1101;
constexpr int32_t kCmdTresorAdjustPointage = 3109;
constexpr int32_t kCmdTresorAdjustPrevues = 3121;
constexpr int32_t kCmdTresorSimulations = 3307;
constexpr int32_t kCmdTresorNewSimulation = 3308;

// The simulation horizon: five years of 365 days from the building of the items.
constexpr int32_t kTresorHorizonSeconds = 157680000;
// A projection stops after this many dates, whatever the schedule.
constexpr int32_t kTresorMaxOccurrences = 50000;

class VRLCompteTresor : public VRLCompteModule, public VRLTresorDisplay {
public:
    VRLCompteTresor(VRLCompte* compte, bool owner);
    ~VRLCompteTresor() override;

    // Window life: the window layer calls OpenWindow once the frame and panes exist and
    // CloseWindow when the frame closes.
    virtual void OpenWindow();
    virtual void CloseWindow();
    void RecomputeCurve() override;
    virtual void ShowSimulations(bool show);
    void OpenSelectionDetail() override;
    virtual void OpenDetail(VRLDetailFilter* filter);

    bool AreSimulationsShown() const override { return mSimulationsShown; }
    // What the panes read: the account's totals, amounts converted from the account's currency.
    VRLModule& GetTresorModule() override { return *this; }
    VRLTotaux* GetTresorTotaux() override;
    TresorCumul* GetShownSimulationCurve() override { return mSimulationsShown ? &mSimulation : nullptr; }
    void TotalsMoved() override;
    void PanePainted() override;
    bool ConvertsAmounts() override;
    double ConvertShown(double amount) override;
    FourCharCode GetSymbolDevise() override;
    int32_t GetSimulationHorizonEnd() const { return mHorizon.GetEnd(); }
    const CPPeriod& GetSimulationHorizon() const { return mHorizon; }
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
    void SetDevise(FourCharCode code) override;
    FourCharCode GetDevise() override;
    FourCharCode GetModuleCode() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // Printing: the chart in pages with the ruler's strip on each.
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    uint32_t GetPrintedState() override { return GetTresorPrintedState(); }
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

    // Panes register and leave (chart, ruler, header and scroller are the display's).
    VRLCompteTresorFillerView* mFiller = nullptr;
    VRLCompteTresorViewDivider* mDivider = nullptr;
    VRLTresorSimuHeaderView* mSimuHeader = nullptr;
    VRLTresorSimuDisplayView* mSimuDisplay = nullptr;
    VRLTresorSimuListView* mSimuList = nullptr;
    VRLTresorSimuBottomView* mSimuBottom = nullptr;

private:
    void ResyncSimulationCurve();
    // The simulation curve moved with an operation: drawn again while shown.
    void SimulationMoved();
    // Whether the totals' move waits for this module's own handling of the account's message.
    bool DefersTotalsMove();
    // While a build or a resync projects every enabled item, their amounts are gathered here
    // and filed into the curve in one pass at the end (one merge instead of a shift of every
    // later date per amount).
    struct ProjectedAmount {
        int64_t seconds;
        int32_t date;
        double amount;
    };
    void BeginProjectionBatch();
    void EndProjectionBatch();
    void FileProjectionBatch();
    void SortProjectionBatch();
    void Project(int32_t date, double amount, bool add);
    template <typename Schedule, typename Make> void ProjectSchedule(Schedule& copy, bool add, Make make);
    void ProjectSimulation(const Simulation& record, bool add);
    void ProjectOpAuto(const OperationAuto& record, bool add);
    void ProjectCategorie(const TresorSimuDataItem& item, bool add);
    void RedrawChart();
    void RedrawSimulationList();
    void StoreSettings();
    void SettingsChanged() override;
    void ListenToSets();

    bool mOwner;
    bool mItemsBuilt = false;
    bool mSimulationsShown = true;
    CPBroadcastArray_T<TresorSimuDataItem> mItems;
    TresorCumul mSimulation;
    CPPeriod mHorizon;
    int16_t mSimuFont = 1;
    int16_t mSimuSize = 9;
    bool mCurveStale = false;
    bool mBatching = false;
    std::vector<ProjectedAmount> mBatch;
    std::vector<ProjectedAmount> mSorted; // SortProjectionBatch's room
    bool mWindowOpen = false;
    // The account's message that moved the totals is still on its way to this module (which
    // listens to the account after its totals): the curves are drawn once, when it arrives.
    bool mTotalsMovePending = false;
    // A message of the account heard since the module last saw the account quiet.
    bool mAccountMessageHeard = false;
};
