/*
 * Keeps one sorted list of schedule items from the group's accounts, with amounts in the group's
 * reference currency. CollectCompteItems finds an account's items, InsertItems converts them into
 * mAdded, and MergeItems folds mAdded into mItems; AttachDizorod does this for a whole group with
 * a single merge at the end. A change in an account that is listened to does not collect at once:
 * it marks the account in mCompteInfos, and RebuildChangedDizorod later replaces the items of the
 * marked accounts. The rest serves the window title, item texts, commands and the one printed
 * page.
 */
#include "app/calendar/VRLUserEcheancier.h"

#include "app/calendar/VRLUserEcheancierView.h"
#include "foundation/CPDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/EcheancierItems.h"
#include "model/account/VRLCompte.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/VRLUserDizorodEventsSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "platform/window/VRLWindow.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr FourCharCode kEcheancierModuleCode = FourCharLo("eBud");
constexpr int16_t kTitlesList = 359;
constexpr int16_t kQuestionsList = 353;
constexpr size_t kTextMax = 255;

std::string Cut(std::string text)
{
    if (text.size() > kTextMax)
        text.resize(kTextMax);
    return text;
}

} // namespace

// Order of the list: balance items, the other kinds ascending, then the earlier date, the larger
// amount regardless of sign, the lower account id and the lower operation number. For the same
// kind and date, -500 thus comes before 200. KeyBefore must keep the same order, since MergeItems
// sorts with one and merges with the other.
int32_t CompareEcheancierItems(const VRLUserEcheancierItem& a, const VRLUserEcheancierItem& b)
{
    if (a.kind != b.kind) {
        if (a.kind == kEcheancierItemBalance)
            return -1;
        if (b.kind == kEcheancierItemBalance)
            return 1;
        return a.kind < b.kind ? -1 : 1;
    }
    const int32_t dates = CompareDateTimes(a.date.Stored(), b.date.Stored());
    if (dates != 0)
        return dates < 0 ? -1 : 1;
    const double magnitudeA = std::fabs(a.amount), magnitudeB = std::fabs(b.amount);
    if (magnitudeA != magnitudeB)
        return magnitudeA > magnitudeB ? -1 : 1;
    if (a.compte != b.compte)
        return a.compte < b.compte ? -1 : 1;
    if (a.operationNumber != b.operationNumber)
        return a.operationNumber < b.operationNumber ? -1 : 1;
    return 0;
}

bool ReadStoredEcheancier(CPResourceSet& events, int16_t compteId, CPArray_T<VRLUserEcheancierItem>& items)
{
    // A record is the header, then an int16 count and that many whole items.
    constexpr uint32_t kHeaderSize = sizeof(VRLUserEcheancierHeader);
    constexpr uint32_t kItemsStart = kHeaderSize + sizeof(int16_t);
    auto* set = dynamic_cast<VRLUserDizorodEventsSet*>(&events);
    try {
        if (set == nullptr || compteId == 0 || !set->Exists(compteId))
            return false;
        const uint32_t size = set->GetSize(compteId);
        // A bare header stands for no items. The test against kItemsStart must come before the
        // subtraction, which is unsigned and would wrap for a shorter record.
        if (size != kHeaderSize &&
            (size < kItemsStart || (size - kItemsStart) % sizeof(VRLUserEcheancierItem) != 0))
            return false;
        VRLUserEcheancierHeader header;
        CPArray_T<VRLUserEcheancierItem> stored;
        set->ReadRecordWithItems(compteId, header, stored);
        const uint32_t expected =
            size == kHeaderSize ? 0 : (size - kItemsStart) / sizeof(VRLUserEcheancierItem);
        // The number of items read must agree with the number the record's size allows, or the
        // record is refused.
        if (header.int0 != 1 || stored.GetCount() != expected)
            return false;
        // `items` is added to after the checks have passed, so a refused record leaves nothing
        // behind and the caller can turn to another source.
        items.AppendArray(stored);
        return true;
    } catch (...) {
        return false;
    }
}

int64_t EcheancierDayNumber(int32_t date)
{
    // Local wall-clock seconds: every day has 86 400 of them.
    const int64_t seconds = DateToSeconds(date);
    // Rounds down for dates before the zero point too: -1 second gives -((1 + 86399) / 86400) = -1
    // and -86401 gives -2. Plain division would put -1 on day 0, together with the first day after
    // the zero point.
    return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

// Compared by whole days: an operation due this morning is not late this afternoon, but from the
// next day on.
bool IsLateEcheancierItem(const VRLUserEcheancierItem& item, int32_t now)
{
    return item.kind == kEcheancierItemOperation && item.state == 0 &&
           EcheancierDayNumber(item.date.Stored()) < EcheancierDayNumber(now);
}

int32_t EcheancierDisplayDate(const VRLUserEcheancierItem& item, int32_t now)
{
    return IsLateEcheancierItem(item, now) ? now : item.date.Stored();
}

VRLUserEcheancier::VRLUserEcheancier(VRLUserPreferences* groupe, bool registered)
    : VRLUserModule(groupe, kCompteKindEcheancier, kEcheancierKindId), mRegistered(registered)
{
    if (mRegistered)
        groupe->SetModuleSlot(GroupeModuleSlot::kEcheancier, this);
}

VRLUserEcheancier::~VRLUserEcheancier()
{
    if (GetAutoOpen())
        AutoOpenClosing();
    // The listener part leaves the accounts still heard by itself.
    VRLUserPreferences* groupe = GetGroupe();
    // Another schedule may hold the slot by now, and it must keep it.
    if (mRegistered && groupe->GetModuleSlot(GroupeModuleSlot::kEcheancier) == this)
        groupe->SetModuleSlot(GroupeModuleSlot::kEcheancier, nullptr);
}

void VRLUserEcheancier::Show()
{
    Start();
    UpdateTitle();
    if (CPWindow* window = GetWindow()) {
        if (auto* frame = dynamic_cast<VRLWindow*>(window))
            frame->RestorePosition();
        window->Show();
    }
}

int32_t VRLUserEcheancier::GetShownDate() const
{
    return mView != nullptr ? mView->GetShownDate() : GetCurrentDateTime();
}

Str255 VRLUserEcheancier::MakeTitle()
{
    Str255 title = Str255::FromStringTable(kTitlesList, kTextEcheancierTitle);
    const Str255 name = GetGroupe()->GetGroupeFileName();
    ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
    const int32_t shown = GetShownDate();
    Str255 month;
    GetMonthName(GetMonthOfDate(shown), month.GetPtr());
    std::string text(title.View());
    text += " - ";
    text += month.View();
    text += " ";
    text += std::to_string(GetYearOfDate(shown));
    return Str255::FromBytes(Cut(text));
}

void VRLUserEcheancier::UpdateTitle()
{
    // The title is also the text of the print header, so a new one raises mPrintedState just as a
    // redraw does.
    ++mPrintedState;
    if (CPWindow* window = GetWindow())
        window->SetTitle(MakeTitle());
}

void VRLUserEcheancier::Redraw()
{
    ++mPrintedState;
    if (mView != nullptr)
        mView->Refresh(nullptr);
}

// Leaves the schedule without items or marks until the accounts are collected again.
void VRLUserEcheancier::BroadcastChanged()
{
    VRLUserModule::BroadcastChanged();
    mCompteInfos.RemoveAll();
    mItems.clear();
    Redraw();
}

void VRLUserEcheancier::AttachDizorod()
{
    const int32_t count = CountDizorod();
    mCompteInfos.RemoveAll();
    mItems.clear();
    mAdded.clear();
    bool asked = false;
    bool answer = false;
    // The accounts' items are gathered, then sorted once: the same list as inserting each.
    mBatching = true;
    try {
        for (int16_t n = 1; n <= count; ++n) {
            int16_t position = 0;
            int16_t id = 0;
            if (!GetNthCompte(n, position) || !GetGroupe()->GetNthCompteId(position, id))
                continue;
            // The question about opening accounts comes up at most once: the first account that
            // needs it sets `asked` and `answer`, and the accounts after it go by that answer.
            CollectCompteItems(id, !asked, answer, &asked, &answer);
        }
    } catch (...) {
        mBatching = false;
        // What was gathered before the failure is kept and put in its place, so mAdded does not
        // carry over into a later call.
        MergeItems();
        throw;
    }
    mBatching = false;
    MergeItems();
    // Sent after the merge, so that receivers find the full list.
    Broadcast(kMsgClassUserModule, kMsgUserModuleAttached, nullptr);
    Redraw();
}

// Tries the sources in order: the open document, which is the most current, then the record stored
// in the group, then opening the account. The record is read inside the condition itself, so a
// failed read falls through to the last branch. With `ask` set the user's answer replaces `open`;
// otherwise `open` decides alone. `asked` and `answer` may be null.
void VRLUserEcheancier::CollectCompteItems(int16_t compteId, bool ask, bool open, bool* asked, bool* answer)
{
    VRLUserPreferences* groupe = GetGroupe();
    CPArray_T<VRLUserEcheancierItem> items;
    VRLCompte* document = nullptr;
    int16_t position = 0;
    const bool referenced = groupe->GetCompteRefPosition(compteId, position);
    // An account computes and stores its items in its own currency.
    int32_t devise = referenced ? groupe->GetCompteDeviseCode(position) : 0;
    if (groupe->FindOpenCompteDocumentOfId(compteId, document, false) && document != nullptr &&
        !document->IsClosed()) {
        document->FillEcheancier(items);
        devise = int32_t(document->GetDeviseCode());
        // From here on changes of this document reach ListenToMessage; items read from a record
        // come without a document to listen to.
        ListenToCompte(*document);
    } else if (VRLUserRecordSets* sets = groupe->GetRecordSets();
               sets != nullptr && sets->events && ReadStoredEcheancier(*sets->events, compteId, items)) {
        // The items the group stored when the account was last open.
    } else if (referenced) {
        if (ask) {
            open = AskYesNoById(kQuestionsList, kTextOpenEcheancierDizorod);
            if (asked != nullptr)
                *asked = true;
            if (answer != nullptr)
                *answer = open;
        }
        if (open && (document = groupe->OpenCompte(position)) != nullptr && !document->IsClosed()) {
            document->FillEcheancier(items);
            devise = int32_t(document->GetDeviseCode());
            ListenToCompte(*document);
        }
    }
    // Reached with no items too: the account then still counts as collected and its mark is
    // cleared.
    InsertItems(compteId, GetReferenceConversion(*groupe, devise), items);
    MarkCompteCollected(compteId);
    Redraw();
}

// An item equal to items already listed comes after them, as a sorted insertion puts it. The
// schedule lists and orders every account's amounts in the group's reference currency.
void VRLUserEcheancier::InsertItems(int16_t compteId, const ReferenceConversion& toReference,
                                    CPArray_T<VRLUserEcheancierItem>& items)
{
    const uint32_t count = items.GetCount();
    if (count == 0)
        return;
    mAdded.reserve(mAdded.size() + count);
    struct Adding {
        std::vector<VRLUserEcheancierItem>* added;
        int16_t compte;
        const ReferenceConversion* toReference;
    } adding{&mAdded, compteId, &toReference};
    items.ForEach(&adding, [](const VRLUserEcheancierItem* item, int32_t, void* context, bool*) {
        auto& to = *static_cast<Adding*>(context);
        to.added->push_back(*item);
        // The account id is stamped on the copy whatever the item held, as RemoveCompteItems goes
        // by it. The amount is converted before sorting because its size is part of the order.
        to.added->back().compte = to.compte;
        to.added->back().amount = to.toReference->Convert(item->amount);
    });
    // While AttachDizorod gathers, the items wait in mAdded for its single merge.
    if (!mBatching)
        MergeItems();
}

namespace {

using EcheancierSortKey = VRLUserEcheancier::SortKey;

// Takes out what the order needs, so that sorting moves keys and not items. Rank 0 goes to balance
// items; another kind gets its value plus one, so a kind of 2 gets rank 3 and the ascending order
// of kinds holds.
EcheancierSortKey SortKeyOf(const VRLUserEcheancierItem& item, uint32_t index)
{
    const uint8_t rank =
        item.kind == kEcheancierItemBalance ? 0 : uint8_t(item.kind == 0 ? 1 : item.kind + 1);
    return {DateToSeconds(item.date.Stored()),
            std::fabs(item.amount),
            item.operationNumber,
            index,
            item.compte,
            rank};
}

inline bool KeyBefore(const EcheancierSortKey& a, const EcheancierSortKey& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.seconds != b.seconds)
        return a.seconds < b.seconds;
    if (a.magnitude != b.magnitude)
        return a.magnitude > b.magnitude;
    if (a.compte != b.compte)
        return a.compte < b.compte;
    if (a.operationNumber != b.operationNumber)
        return a.operationNumber < b.operationNumber;
    // Indexes differ, so no two keys tie; std::sort, which does not keep equals in place,
    // therefore still leaves them in order of arrival.
    return a.index < b.index;
}

// Accounts give their items in few ascending runs when their operations are stored by date: the
// runs are merged; many runs are sorted.
void SortKeys(std::vector<EcheancierSortKey>& keys)
{
    constexpr size_t kMostRuns = 64;
    const auto before = [](const EcheancierSortKey& a, const EcheancierSortKey& b) {
        return KeyBefore(a, b);
    };
    std::vector<size_t> bounds{0};
    // A run starts where a key belongs before its predecessor. Recording stops at 65 starts, which
    // is enough to know that there are too many to merge.
    for (size_t n = 1; n < keys.size(); ++n)
        if (before(keys[n], keys[n - 1]) && bounds.size() <= kMostRuns)
            bounds.push_back(n);
    if (bounds.size() > kMostRuns) {
        std::sort(keys.begin(), keys.end(), before);
        return;
    }
    bounds.push_back(keys.size());
    // A pass merges neighbouring runs in pairs and carries an odd last one over: 5 runs become 3,
    // then 2, then 1, when two bounds are left.
    while (bounds.size() > 2) {
        std::vector<size_t> merged{0};
        for (size_t run = 0; run + 1 < bounds.size(); run += 2) {
            if (run + 2 < bounds.size()) {
                std::inplace_merge(keys.begin() + std::ptrdiff_t(bounds[run]),
                                   keys.begin() + std::ptrdiff_t(bounds[run + 1]),
                                   keys.begin() + std::ptrdiff_t(bounds[run + 2]), before);
                merged.push_back(bounds[run + 2]);
            } else {
                merged.push_back(bounds[run + 1]);
            }
        }
        bounds.swap(merged);
    }
}

} // namespace

// The new items sorted, then merged into the list: the list is never sorted as a whole.
void VRLUserEcheancier::MergeItems()
{
    if (mAdded.empty())
        return;
    std::vector<EcheancierSortKey>& keys = mKeys;
    keys.clear();
    for (uint32_t n = 0; n < mAdded.size(); ++n)
        keys.push_back(SortKeyOf(mAdded[n], n));
    SortKeys(keys);
    mMerged.clear();
    mMerged.reserve(mItems.size() + mAdded.size());
    // Listed items first among equals, as a sorted insertion leaves them.
    size_t listed = 0;
    for (const EcheancierSortKey& key : keys) {
        const VRLUserEcheancierItem& added = mAdded[key.index];
        // Listed items of days 1 and 5 merged with new ones of days 3 and 5, otherwise equal, give
        // 1, 3, the listed 5, the new 5.
        while (listed < mItems.size() && CompareEcheancierItems(mItems[listed], added) <= 0)
            mMerged.push_back(mItems[listed++]);
        mMerged.push_back(added);
    }
    mMerged.insert(mMerged.end(), mItems.begin() + std::ptrdiff_t(listed), mItems.end());
    // mItems stays whole until this swap, even if an allocation above throws; mMerged keeps the
    // old list's storage for the next call.
    mItems.swap(mMerged);
    mAdded.clear();
}

void VRLUserEcheancier::RemoveCompteItems(int16_t compteId)
{
    // The remaining items keep their order, so the list stays sorted.
    mItems.erase(
        std::remove_if(mItems.begin(), mItems.end(),
                       [compteId](const VRLUserEcheancierItem& item) { return item.compte == compteId; }),
        mItems.end());
}

void VRLUserEcheancier::RebuildCompte(int16_t compteId)
{
    // The old items go first, or the account would be listed twice.
    RemoveCompteItems(compteId);
    LoadCompte(compteId);
}

void VRLUserEcheancier::RebuildChangedDizorod()
{
    const uint32_t count = mCompteInfos.GetCount();
    // A rebuild may change the number of records: those added meanwhile wait for the next call
    // because of `count`, and the live count stops the loop if some have gone.
    for (uint32_t n = 1; n <= count && n <= mCompteInfos.GetCount(); ++n) {
        VRLEcheancierCompteInfos infos = mCompteInfos.GetItem(n);
        if (infos.changed == 0)
            continue;
        // `infos` is a copy and must be written back. This comes before the rebuild, after which n
        // may stand for another record.
        infos.changed = 0;
        mCompteInfos.SetItemAt(n, infos);
        RebuildCompte(infos.compte);
    }
}

void VRLUserEcheancier::MarkCompteChanged(VRLCompte& document)
{
    ++mPrintedState;
    int16_t id = 0;
    if (!GetGroupe()->FindCompteRefId(document, id))
        return;
    for (uint32_t n = 1; n <= mCompteInfos.GetCount(); ++n) {
        VRLEcheancierCompteInfos infos = mCompteInfos.GetItem(n);
        if (infos.compte == id) {
            infos.changed = 1;
            mCompteInfos.SetItemAt(n, infos);
            return;
        }
    }
    // An account has one record: an existing one is marked in the loop above, and a new one is
    // added here if there was none.
    mCompteInfos.AppendItem(VRLEcheancierCompteInfos{id, 1});
}

void VRLUserEcheancier::MarkCompteCollected(int16_t compteId)
{
    for (uint32_t n = 1; n <= mCompteInfos.GetCount(); ++n) {
        VRLEcheancierCompteInfos infos = mCompteInfos.GetItem(n);
        if (infos.compte == compteId && infos.changed != 0) {
            infos.changed = 0;
            mCompteInfos.SetItemAt(n, infos);
        }
    }
}

void VRLUserEcheancier::RemoveCompte(int16_t compteId)
{
    VRLCompte* document = nullptr;
    if (GetGroupe()->FindOpenCompteDocumentOfId(compteId, document, false) && document != nullptr)
        StopListeningToCompte(*document);
    RemoveCompteItems(compteId);
    for (uint32_t n = 1; n <= mCompteInfos.GetCount(); ++n)
        if (mCompteInfos.GetItem(n).compte == compteId) {
            // The search must end with the removal, as the records after this one have changed
            // their positions.
            mCompteInfos.RemoveItemAt(n);
            break;
        }
}

void VRLUserEcheancier::CompteOpened(VRLCompte* compte)
{
    // The mark lets the next rebuild turn to the open document, which takes precedence over the
    // stored record, and start listening to it.
    if (compte != nullptr)
        MarkCompteChanged(*compte);
}

// The account's items stay: the group has just stored them in its schedule record.
void VRLUserEcheancier::CompteClosed(VRLCompte* compte)
{
    if (compte != nullptr)
        StopListeningToCompte(*compte);
}

void VRLUserEcheancier::ListenToCompte(VRLCompte& document)
{
    document.AddListener(this, true);
}

void VRLUserEcheancier::StopListeningToCompte(VRLCompte& document)
{
    document.RemoveListener(this);
}

void VRLUserEcheancier::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                        void* parameter)
{
    VRLUserPreferences* groupe = GetGroupe();
    if (messageClass == kMsgClassGroupe && sender == static_cast<CPBroadcaster*>(groupe)) {
        if (message == kMsgGroupeCompteDetached) {
            Redraw();
        } else if (message == kMsgGroupeCompteFlag && parameter != nullptr) {
            const CompteKindMessage change = *static_cast<const CompteKindMessage*>(parameter);
            int16_t id = 0;
            if (change.kind == kCompteKindEcheancier && groupe->GetNthCompteId(change.position, id)) {
                // A value of 0 takes the account out of the schedule; another value brings it in.
                if (change.value == 0)
                    RemoveCompte(id);
                else
                    LoadCompte(id);
            }
        }
    } else if (messageClass == kMsgClassCompte) {
        auto* document = dynamic_cast<VRLCompte*>(sender);
        // A message from an account this schedule does not listen to changes nothing here and just
        // goes on to the base class.
        const bool listened = document != nullptr && document->HasListener(this);
        if (listened && (message == kMsgOperationAdded || message == kMsgOperationModified ||
                         message == kMsgOperationDeleted)) {
            // Marking is cheap: during a series of edits the collecting waits for
            // RebuildChangedDizorod.
            MarkCompteChanged(*document);
            Redraw();
        } else if (listened && message == kMsgEcheancierPrefsChanged) {
            MarkCompteChanged(*document);
        }
    }
    VRLUserModule::ListenToMessage(sender, messageClass, message, parameter);
}

// Stays empty for combinations without a message, such as a balance item with direction 0. The
// literals carry accents and are read as UTF-8 at the end.
Str255 VRLUserEcheancier::GetItemText(const VRLUserEcheancierItem& item)
{
    const char* text = "";
    if (item.kind == kEcheancierItemBalance && item.direction != 0) {
        const bool real = item.state == 1;
        if (item.direction > 0)
            text = real ? "Le solde réel a dépassé le seuil positif"
                        : "Le solde final a dépassé le seuil positif";
        else
            text = real ? "Le solde réel a dépassé le seuil négatif"
                        : "Le solde final a dépassé le seuil négatif";
    } else if (item.kind == kEcheancierItemOperation && item.state == 0) {
        // Tested ahead of the sign, so a late operation gets the same text as expense or receipt;
        // otherwise an amount of 0 counts as a receipt.
        if (IsLateEcheancierItem(item, GetCurrentDateTime()))
            text = "Opération prévue avec date de règlement passée";
        else
            text = item.amount < 0.0 ? "Dépense prévue" : "Recette prévue";
    } else if (item.kind == kEcheancierItemOperation && item.state == 1) {
        text = item.amount < 0.0 ? "Dépense engagée" : "Recette engagée";
    }
    return Str255::FromUtf8(text);
}

FourCharCode VRLUserEcheancier::GetModuleCode()
{
    return kEcheancierModuleCode;
}

bool VRLUserEcheancier::GetAutoOpen()
{
    EcheancierPrefs prefs;
    return GetGroupe()->GetEcheancierPrefs(prefs).automatic != 0;
}

void VRLUserEcheancier::ToggleAutoOpen()
{
    EcheancierPrefs prefs;
    // Read first, as the whole record is written back and not just this field.
    GetGroupe()->GetEcheancierPrefs(prefs);
    prefs.automatic = prefs.automatic != 0 ? 0 : 1;
    GetGroupe()->SetEcheancierPrefs(prefs);
}

bool VRLUserEcheancier::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // The schedule's own commands come first, then the view's, then the base class's, the same
    // order as in ObeyCommand. Either result pointer may be null.
    if (command == kCmdEcheancierAutoOpenClosing || command == kCmdEcheancierToggleAutoOpen) {
        if (enabled != nullptr)
            *enabled = false;
        if (checked != nullptr)
            *checked = command == kCmdEcheancierToggleAutoOpen && GetAutoOpen();
        return true;
    }
    if (mView != nullptr && mView->FindCommandStatus(command, enabled, checked))
        return true;
    return VRLUserModule::FindCommandStatus(command, enabled, checked);
}

bool VRLUserEcheancier::ObeyCommand(int32_t command)
{
    if (command == kCmdEcheancierAutoOpenClosing) {
        AutoOpenClosing();
        return true;
    }
    if (command == kCmdEcheancierToggleAutoOpen) {
        ToggleAutoOpen();
        return true;
    }
    if (mView != nullptr && mView->ObeyCommand(command))
        return true;
    return VRLUserModule::ObeyCommand(command);
}

void VRLUserEcheancier::CountPages(Rect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    across = 1;
    down = 1;
    acrossFirst = false;
}

void VRLUserEcheancier::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    Rect header, footer;
    GetPrintHeaderRect(pageRect, header);
    GetPrintFooterRect(pageRect, footer);
    Str255 title = MakeTitle();
    // The window's title, where there is one, replaces the text built above, so paper and screen
    // agree.
    if (CPWindow* window = GetWindow())
        window->GetTitle(title);
    DrawPrintHeader(env, header, title.GetPtr(), nullptr);
    if (mView != nullptr) {
        Rect calendar = pageRect;
        // The calendar gets the page less the heights of header and footer: 30 and 20 on a page
        // 800 high would leave 750.
        calendar.top = int16_t(calendar.top + (header.bottom - header.top));
        calendar.bottom = int16_t(calendar.bottom - (footer.bottom - footer.top));
        mView->DrawForPrint(env, calendar);
    }
    DrawPrintFooter(job, page, env, footer);
}
