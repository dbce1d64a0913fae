#pragma once
// The group schedule ("Echéancier"): one month calendar for the whole group showing, day by day,
// the reminders of large planned and committed operations and the days a balance crosses its
// thresholds, for the accounts ticked for the schedule (kind 9). Items come from the open account
// documents, else from the last items the group stored for the account (CEVT); the list stays
// sorted and is refreshed from the group's and the accounts' messages.

#include "app/calendar/CPCalendar.h"
#include "foundation/CPArray.h"
#include "model/account/AccountRecords.h"
#include "modules/common/VRLUserModule.h"

#include <cstdint>
#include <vector>

class CPResourceSet;
struct ReferenceConversion;
class VRLUserEcheancierView;

constexpr int16_t kEcheancierKindId = 1029; // window placement and page setup
constexpr int32_t kCmdEcheancierAutoOpenClosing = 4310;
constexpr int32_t kCmdEcheancierToggleAutoOpen = 4311;
constexpr int16_t kTextEcheancierTitle = 44;       // 35944 "^1 (Echéancier)", list 359
constexpr int16_t kTextOpenEcheancierDizorod = 74; // 35374, list 353

#pragma pack(push, 1)
// An account whose items must be collected again before the next drawing.
struct VRLEcheancierCompteInfos {
    int16_t compte = 0;
    uint8_t changed = 0;
};
#pragma pack(pop)
static_assert(sizeof(VRLEcheancierCompteInfos) == 3);

// A crossing before a reminder, then by kind, date, larger amount, account id, operation number.
int32_t CompareEcheancierItems(const VRLUserEcheancierItem& a, const VRLUserEcheancierItem& b);
// The stored items of one account: false (nothing appended) for a missing record, a record whose
// size is not a header and a count of whole items, a header of another version, or a read that
// fails.
bool ReadStoredEcheancier(CPResourceSet& events, int16_t compteId, CPArray_T<VRLUserEcheancierItem>& items);
// The day of a date as a count of days (local midnight to midnight), for quick comparisons.
int64_t EcheancierDayNumber(int32_t date);
// The day an item shows on: today for a planned reminder dated before today.
int32_t EcheancierDisplayDate(const VRLUserEcheancierItem& item, int32_t now);
bool IsLateEcheancierItem(const VRLUserEcheancierItem& item, int32_t now);

class VRLUserEcheancier : public VRLUserModule, public CPCalendar {
public:
    // `registered`: the group's schedule, kept in its slot while this lives.
    VRLUserEcheancier(VRLUserPreferences* groupe, bool registered);
    ~VRLUserEcheancier() override;

    // Starts the module (the items collected), the title, the placement restored, shown.
    virtual void Show();
    virtual void UpdateTitle();
    Str255 MakeTitle();

    // The view draws through these; it sets and clears itself.
    void SetView(VRLUserEcheancierView* view) { mView = view; }
    VRLUserEcheancierView* GetView() const { return mView; }
    int32_t GetShownDate() const;
    // The merged items, always in the order of CompareEcheancierItems.
    std::vector<VRLUserEcheancierItem>& GetItems() { return mItems; }
    const CPArray_T<VRLEcheancierCompteInfos>& GetCompteInfos() const { return mCompteInfos; }
    bool IsRegistered() const { return mRegistered; }

    // Base step of the group modules: ('UMOD', 1), then every item and account entry dropped.
    void BroadcastChanged() override;
    // Collects every account ticked for the schedule; question 35374 at most once.
    void AttachDizorod() override;
    void AddCompte(VRLCompte* /*compte*/) override {}
    void CompteOpened(VRLCompte* compte) override;
    void CompteClosed(VRLCompte* compte) override;

    // The items of one account: its open document's, else its stored record's, else (asked when
    // `ask`) the document opened when `open`. `asked` and `answer` report the question.
    void CollectCompteItems(int16_t compteId, bool ask, bool open, bool* asked, bool* answer);
    void LoadCompte(int16_t compteId) { CollectCompteItems(compteId, false, false, nullptr, nullptr); }
    void RemoveCompteItems(int16_t compteId);
    void RebuildCompte(int16_t compteId);
    void RebuildChangedDizorod();
    void MarkCompteChanged(VRLCompte& document);
    void MarkCompteCollected(int16_t compteId);
    void RemoveCompte(int16_t compteId);

    Str255 GetItemText(const VRLUserEcheancierItem& item);
    FourCharCode GetModuleCode() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    bool GetAutoOpen();
    void ToggleAutoOpen();
    void AutoOpenClosing() {}

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    // Changes with every redraw of the calendar, its title and a changed account's items.
    uint32_t GetPrintedState() override { return mPrintedState; }
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

    // The order of CompareEcheancierItems on a small key, the place among the new items last:
    // sorting keys is quicker than moving whole items, and the result is the stable order.
    struct SortKey {
        int64_t seconds;
        double magnitude;
        int32_t operationNumber;
        uint32_t index;
        int16_t compte;
        uint8_t rank;
    };

protected:
    void Redraw();

private:
    void InsertItems(int16_t compteId, const ReferenceConversion& toReference,
                     CPArray_T<VRLUserEcheancierItem>& items);
    void MergeItems();
    void ListenToCompte(VRLCompte& document);
    void StopListeningToCompte(VRLCompte& document);

    bool mRegistered;
    VRLUserEcheancierView* mView = nullptr;
    uint32_t mPrintedState = 0;
    std::vector<VRLUserEcheancierItem> mItems;
    CPArray_T<VRLEcheancierCompteInfos> mCompteInfos;
    // New items gathered before one sort and merge (every account's while all are collected),
    // and the merge's room; both keep their memory from one collection to the next.
    std::vector<VRLUserEcheancierItem> mAdded;
    std::vector<VRLUserEcheancierItem> mMerged;
    std::vector<SortKey> mKeys;
    bool mBatching = false;
};
