#pragma once
// The statements ("Relevés") module of an account: the bank statements as they follow from the
// pointé operations (each carries its statement number and pointed date), kept as a sorted list
// of pointed operations from which the statements, their balances and the totals of the modes
// kept apart are rebuilt lazily, the first read after a change. The platform layer gives the
// window, its table view and its currency list; the account keeps the display currency of its
// registered module.

#include "foundation/CPArray.h"
#include "model/account/AccountRecords.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/common/VRLCompteRelevesSeparesModes.h"
#include "modules/common/VRLCompteRelevesTable.h"

#include <cstdint>
#include <vector>

class CPTableView;
class VRLListMenuControl;

// One pointed operation.
struct VRLReleveOpItem {
    double amount = 0.0;
    StoredDate pointedDate;
    int16_t mode = 0;
    uint8_t number[6] = {}; // Pascal string, at most 5 characters
};
static_assert(sizeof(VRLReleveOpItem) == 24);

// One statement: a run of pointed operations with the same number.
struct VRLReleveItem {
    uint8_t number[6] = {};
    StoredDate firstDate;
    StoredDate lastDate;
    double opening = 0.0;
    double closing = 0.0;
    double debits = 0.0; // magnitudes of the negative amounts
    double credits = 0.0;
};

// The total of one mode kept apart within one statement.
struct VRLReleveSepareItem {
    int32_t releve = 0; // 1-based index of the statement
    int16_t mode = 0;
    double total = 0.0;
};

// Statement numbers by the locale's comparison, letter case counting.
int32_t CompareReleveNumbers(const uint8_t* a, const uint8_t* b);
// Pointed date, then statement number, then amount (by the sign of the exact difference), then
// mode: only the item of that very operation compares equal to an operation's key.
int32_t CompareOpItems(const VRLReleveOpItem& a, const VRLReleveOpItem& b);
int32_t CompareSepareItems(const VRLReleveSepareItem& a, const VRLReleveSepareItem& b);
VRLReleveOpItem MakeReleveOpItem(const OperationRecord& record);
// Listed: pointé and not fictive.
bool IsListedOnReleve(const OperationRecord& record);

constexpr int16_t kRelevesKind = 1019;
constexpr int32_t kCmdReleves = 1103;
constexpr int32_t kCmdRenameReleve = 3801;
constexpr int32_t kCmdRelevesModes = 3802;
constexpr int32_t kCmdDevisesChosen = 9200;
// The account's properties pane of its payment modes.
constexpr int16_t kModesPropertiesPane = 7;
// "^1 (Relevés)"
constexpr int16_t kRelevesTitleList = 359;
constexpr int16_t kTextRelevesTitle = 15;

class VRLCompteReleves : public VRLCompteModule {
public:
    // `attached`: the account's registered statements module, whose currency the account keeps.
    VRLCompteReleves(VRLCompte* compte, bool attached);
    ~VRLCompteReleves() override;

    void RecomputeTotals() override;
    void ClearTotals() override;
    void OperationAdded(int32_t position, const OperationRecord* record) override;
    void OperationModified(int32_t position, const OperationRecord* previous,
                           const OperationRecord* current) override;
    void OperationDeleted(int32_t position, const OperationRecord* record) override;

    // Once the window and the table view exist.
    virtual void Start();
    virtual int32_t GetReleveCount();
    // Out of range raises the array's index error.
    virtual void GetReleve(int32_t index, VRLReleveItem& item);
    virtual int32_t GetSeparateModeCount();
    virtual void GetSeparateModeName(int16_t position, Str255& name);
    virtual int16_t GetSeparateModeId(int16_t position);
    virtual bool GetSeparateItem(int32_t releve, int16_t position, VRLReleveSepareItem& item);
    virtual void AddOpItem(const OperationRecord& record);
    virtual void RemoveOpItem(const OperationRecord& record);
    virtual CPTableView* GetTableView() = 0;
    virtual VRLListMenuControl* GetDeviseControl() = 0;
    virtual FourCharCode GetChosenDevise();
    virtual void ShowDevise(FourCharCode code);
    // Brings the statements up to date when a change marked them.
    void UpdateReleves();

    // Rename of the selected statement.
    bool CanRenameReleve();
    bool FindSelectedReleve(int32_t& index);
    void RenameReleve();
    void ShowModesPane();

    bool IsAttached() const { return mAttached; }
    bool NeedsRebuild() const { return mRebuild; }
    int32_t GetOpItemCount() const { return int32_t(mOpItems.size()); }
    VRLCompteRelevesTable& GetTable() { return mTable; }
    VRLCompteRelevesColumns& GetColumns() { return mColumns; }
    VRLCompteRelevesRows& GetRows() { return mRows; }
    VRLCompteRelevesTopLeft& GetTopLeft() { return mTopLeft; }

    void SetDevise(FourCharCode code) override;
    FourCharCode GetDevise() override;
    FourCharCode GetModuleCode() override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    // Printing: the table between the page's header and footer bands.
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    uint32_t GetPrintedState() override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

private:
    void SortOpItems();
    static VRLReleveItem StartReleve(const VRLReleveOpItem& item, double opening);
    void AddToSeparate(int32_t releve, int16_t mode, double amount);

    bool mAttached;
    VRLCompteRelevesSeparesModes mSeparesModes;
    // In pointed-date and number order; sorted once after the first walk.
    std::vector<VRLReleveOpItem> mOpItems;
    CPArray_T<VRLReleveItem> mReleves;
    CPArray_T<VRLReleveSepareItem> mSepareItems;
    bool mRebuild = true;
    VRLCompteRelevesTable mTable;
    VRLCompteRelevesTopLeft mTopLeft;
    VRLCompteRelevesColumns mColumns;
    VRLCompteRelevesRows mRows;
    VRLCompteRelevesPrefs mPrefs;
};
