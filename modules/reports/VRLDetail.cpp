#include "modules/reports/VRLDetail.h"

#include "foundation/CPException.h"
#include "foundation/CPViewServices.h"
#include "model/account/OperationRecord.h"
#include "model/account/RecordOrderings.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLDetailOpener.h"
#include "modules/reports/VRLSubDetailFilter.h"
#include "port/sys/Beep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool IsOperationLine(uint8_t kind)
{
    return kind >= kOperationPart && kind <= kSousOperationTva;
}

bool IsSousOperationLine(uint8_t kind)
{
    return kind == kSousOperationPart || kind == kSousOperationTva;
}

int32_t Sign(double difference)
{
    return difference < 0.0 ? -1 : difference > 0.0 ? 1 : 0;
}

struct ItemKey {
    uint8_t kind;
    VRLCompte* compte;
    int32_t opNumber;
    int32_t sousOpNumber;
};

bool MatchItemKey(void* key, const DetailItem* item, int32_t, intptr_t)
{
    const auto& k = *static_cast<const ItemKey*>(key);
    return item->kind == k.kind && item->compte == k.compte && item->opNumber == k.opNumber &&
           item->sousOpNumber == k.sousOpNumber;
}

void ReadOperation(VRLCompte& compte, int32_t position, OperationRecord& op)
{
    InitOperation(op);
    compte.GetOperationAt(position, op);
}

void ReadSousOperation(VRLCompte& compte, const OperationRecord& op, int32_t position,
                       SousOperationRecord& sous)
{
    InitSousOperationOf(sous, op);
    compte.GetSousOperationAt(position, sous);
}

} // namespace

VRLDetail::VRLDetail(CPModelObject& parent, VRLDetailFilter* filter, FourCharCode sourceDevise,
                     FourCharCode displayDevise, uint8_t colorMode, VRLPageSetupSet* pageSetups,
                     bool ownsFilter)
    : VRLModule(parent, pageSetups, kDetailPageSetupId), mSourceDevise(sourceDevise), mPageSetups(pageSetups),
      mFilter(filter), mOwnsFilter(ownsFilter), mColorMode(colorMode)
{
    VRLModule::SetDevise(displayDevise);
    if (mFilter != nullptr)
        mFilter->SetDetail(this);
}

VRLDetail::~VRLDetail()
{
    try {
        PrepareClose();
    } catch (...) {
        std::fprintf(stderr, "Virelle: closing a detail failed\n");
    }
    if (mOwnsFilter)
        delete mFilter;
    mFilter = nullptr;
}

void VRLDetail::Open()
{
    LoadListColumns();
    Refresh();
    Str255 title;
    SetWindowTitle(GetTitle(title));
    ClearItems();
    Rebuild();
}

Str255& VRLDetail::GetSourceName(Str255& text)
{
    return mFilter->GetSourceName(text);
}

Str255& VRLDetail::GetKindName(Str255& text)
{
    return mFilter->GetKindName(text);
}

Str255& VRLDetail::GetCriteriaText(Str255& text)
{
    return mFilter->GetCriteriaText(text);
}

Str255& VRLDetail::GetTitle(Str255& text)
{
    return mFilter->GetTitle(text);
}

void VRLDetail::SetColorMode(uint8_t mode)
{
    mColorMode = mode;
    Broadcast(kMsgClassDetail, kMsgDetailColorMode, &mode);
}

bool VRLDetail::ShowTotals(bool show)
{
    const bool changed = show != mTotalsShown;
    mTotalsShown = show;
    if (changed)
        MoveViewsForTotals(show);
    return mTotalsShown;
}

void VRLDetail::ClearItems()
{
    mStateTotals.Clear();
    mPartTotals.Clear();
    mItems.RemoveAll();
}

void VRLDetail::Rebuild()
{
    {
        CPWaitCursor wait;
        StagedRuns staged;
        mStaged = &staged;
        try {
            if (mFilter != nullptr)
                mFilter->Load();
        } catch (...) {
            mStaged = nullptr;
            MergeStaged(staged);
            throw;
        }
        mStaged = nullptr;
        MergeStaged(staged);
    }
    Broadcast(kMsgClassDetail, kMsgDetailRebuilt, nullptr);
}

void VRLDetail::BeginStagedRun(size_t expected)
{
    if (mStaged == nullptr)
        return;
    if (mStaged->empty() || !mStaged->back().empty())
        mStaged->emplace_back();
    mStaged->back().reserve(expected);
}

namespace {

// The order of the date sort as one number: opening lines first, plus-values last, each by
// kind; the operations' lines between, by date then kind.
uint64_t DateSortKey(const DetailItem& item)
{
    const bool operation = IsOperationLine(item.kind);
    const uint64_t group = operation ? 1 : (item.kind < kOperationPart ? 0 : 2);
    const uint64_t date = operation ? uint32_t(item.date) ^ 0x80000000u : 0;
    return group << 48 | date << 8 | item.kind;
}

// Merges sorted runs into `out`; equal lines keep the order of their runs, so the result is
// the stable sort of the runs one after the other. `compare` is CompareItems' order.
template <typename Compare>
void MergeRuns(const std::vector<const std::vector<DetailItem>*>& runs, uint8_t* out, Compare compare)
{
    struct Head {
        const DetailItem* at;
        const DetailItem* end;
        uint32_t run;
    };
    std::vector<Head> heap;
    for (uint32_t r = 0; r < runs.size(); ++r)
        if (!runs[r]->empty())
            heap.push_back({runs[r]->data(), runs[r]->data() + runs[r]->size(), r});
    // A max-heap on "comes later": its top is the head that comes first.
    const auto later = [&compare](const Head& a, const Head& b) {
        const int32_t order = compare(*a.at, *b.at);
        return order != 0 ? order > 0 : a.run > b.run;
    };
    std::make_heap(heap.begin(), heap.end(), later);
    while (heap.size() > 1) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Head& head = heap.back();
        // The run keeps the lead while its lines come before the next head's.
        const Head& next = heap.front();
        do {
            std::memcpy(out, head.at++, sizeof(DetailItem));
            out += sizeof(DetailItem);
        } while (head.at != head.end && !later(head, next));
        if (head.at == head.end)
            heap.pop_back();
        else
            std::push_heap(heap.begin(), heap.end(), later);
    }
    if (!heap.empty())
        std::memcpy(out, heap.front().at, size_t(heap.front().end - heap.front().at) * sizeof(DetailItem));
}

// MergeRuns for an order given by one number a line: each run's head keeps its key; the first
// run gives its lines up to the next head's, then its new head is sifted down.
template <typename Key>
void MergeRunsByKey(const std::vector<const std::vector<DetailItem>*>& runs, uint8_t* out, Key keyOf)
{
    struct Head {
        uint64_t key;
        uint32_t run;
        const DetailItem* at;
        const DetailItem* end;
    };
    std::vector<Head> heap;
    for (uint32_t r = 0; r < runs.size(); ++r)
        if (!runs[r]->empty())
            heap.push_back({keyOf(runs[r]->front()), r, runs[r]->data(), runs[r]->data() + runs[r]->size()});
    const auto first = [](const Head& a, const Head& b) {
        return a.key < b.key || (a.key == b.key && a.run < b.run);
    };
    const auto siftDown = [&heap, &first](size_t at) {
        const size_t n = heap.size();
        for (size_t child = 2 * at + 1; child < n; at = child, child = 2 * at + 1) {
            if (child + 1 < n && first(heap[child + 1], heap[child]))
                ++child;
            if (!first(heap[child], heap[at]))
                break;
            std::swap(heap[at], heap[child]);
        }
    };
    for (size_t at = heap.size() / 2; at-- > 0;)
        siftDown(at);
    while (heap.size() > 1) {
        // The first run gives its lines at once while they come before the next head's.
        Head& top = heap.front();
        const Head& next = heap.size() > 2 && first(heap[2], heap[1]) ? heap[2] : heap[1];
        const DetailItem* from = top.at;
        for (++top.at; top.at != top.end; ++top.at) {
            top.key = keyOf(*top.at);
            if (!first(top, next))
                break;
        }
        std::memcpy(out, from, size_t(top.at - from) * sizeof(DetailItem));
        out += size_t(top.at - from) * sizeof(DetailItem);
        if (top.at == top.end) {
            top = heap.back();
            heap.pop_back();
        }
        siftDown(0);
    }
    if (!heap.empty())
        std::memcpy(out, heap.front().at, size_t(heap.front().end - heap.front().at) * sizeof(DetailItem));
}

} // namespace

void VRLDetail::MergeStaged(StagedRuns& staged)
{
    size_t total = 0;
    for (const auto& run : staged)
        total += run.size();
    if (total == 0)
        return;
    const bool byDate = mSortKey == kDetailSortDate;
    const auto compare = [this, byDate](const DetailItem& a, const DetailItem& b) -> int32_t {
        if (!byDate)
            return CompareItems(a, b);
        const uint64_t ka = DateSortKey(a), kb = DateSortKey(b);
        return ka < kb ? -1 : ka > kb ? 1 : 0;
    };
    const auto before = [&compare](const DetailItem& a, const DetailItem& b) { return compare(a, b) < 0; };
    // The lines already there (sorted) come first among equals, then the runs in arrival order.
    std::vector<DetailItem> existing(mItems.GetCount());
    mItems.CopyItemsTo(existing.data());
    std::vector<const std::vector<DetailItem>*> runs{&existing};
    for (auto& run : staged)
        if (!run.empty())
            runs.push_back(&run);
    CPStackArrayLoad load(mItems);
    mItems.RemoveAll();
    // An account's lines mostly come in order: a run is sorted only when it is not.
    const auto inOrder = [&](const std::vector<DetailItem>& run) {
        if (!byDate)
            return std::is_sorted(run.begin(), run.end(), before);
        uint64_t last = 0;
        for (const DetailItem& item : run) {
            const uint64_t key = DateSortKey(item);
            if (key < last)
                return false;
            last = key;
        }
        return true;
    };
    for (auto& run : staged)
        if (!inOrder(run))
            std::stable_sort(run.begin(), run.end(), before);
    uint8_t* out = mItems.AppendRoom(uint32_t(existing.size() + total));
    if (byDate)
        MergeRunsByKey(runs, out, &DateSortKey);
    else
        MergeRuns(runs, out, compare);
}

int32_t VRLDetail::GetCompteDevise(VRLCompte& compte)
{
    return mFilter->GetCompteDevise(compte);
}

void VRLDetail::SortBy(uint8_t key)
{
    mSortKey = key;
    {
        CPWaitCursor wait;
        mItems.Sort(this, &CompareForArray);
    }
    Broadcast(kMsgClassDetail, kMsgDetailSortKey, &key);
}

void VRLDetail::OpenSubDetail(int16_t cell)
{
    int16_t states = 7;
    uint8_t sign = 2, parts = 2;
    switch (mColorMode) {
    case kColorBySign:
        if (cell != 1 && cell != 2) {
            port::Beep();
            return;
        }
        sign = uint8_t(cell - 1);
        break;
    case kColorByPart:
        if (cell != 1 && cell != 2) {
            port::Beep();
            return;
        }
        parts = uint8_t(cell - 1);
        break;
    default:
        if (cell < 1 || cell > 3) {
            port::Beep();
            return;
        }
        states = int16_t(4 >> (cell - 1));
        break;
    }
    auto* filter = new VRLSubDetailFilter(*this, states, sign, parts);
    GetDetailOpener().CreateSubDetailModule(*this, filter, mSourceDevise, GetDevise(), mColorMode,
                                            mPageSetups, true);
}

void VRLDetail::DeleteSelf()
{
    delete this;
}

void VRLDetail::AddItem(uint8_t kind, VRLCompte* compte, int32_t opNumber, int32_t sousOpNumber, int32_t date,
                        double amount, uint8_t state, bool isTvaPart, bool quiet)
{
    mStateTotals.AddAtState(state, amount, amount > 0.0);
    if (isTvaPart)
        mPartTotals.debit += amount;
    else
        mPartTotals.credit += amount;
    const DetailItem line{kind, compte, opNumber, sousOpNumber, date, state, amount};
    if (quiet && mStaged != nullptr) {
        if (mStaged->empty())
            mStaged->emplace_back();
        mStaged->back().push_back(line);
        return;
    }
    const uint32_t count = mItems.GetCount();
    // Loads come mostly in order: a line that sorts after the last one is appended at once.
    if (count == 0 || CompareItems(line, mItems.GetItem(count)) >= 0)
        mItems.AppendItem(line);
    else
        mItems.InsertSorted(line, this, &CompareForArray);
    if (quiet)
        return;
    DetailItemChange change{line, state, amount};
    Broadcast(kMsgClassDetail, kMsgDetailItemAdded, &change);
}

void VRLDetail::RemoveItem(uint8_t kind, VRLCompte* compte, int32_t opNumber, int32_t sousOpNumber, int32_t,
                           double amount, uint8_t, bool isTvaPart)
{
    int32_t index = 0;
    if (!FindItem(kind, compte, opNumber, sousOpNumber, index))
        return;
    // The stored line knows the state the amount was counted under.
    const DetailItem line = mItems.GetItem(uint32_t(index));
    mItems.RemoveItemAt(uint32_t(index));
    mStateTotals.AddAtState(line.state, -amount, amount > 0.0);
    if (isTvaPart)
        mPartTotals.debit -= amount;
    else
        mPartTotals.credit -= amount;
    DetailItemChange change{line, line.state, amount};
    Broadcast(kMsgClassDetail, kMsgDetailItemRemoved, &change);
}

bool VRLDetail::FindItem(uint8_t kind, VRLCompte* compte, int32_t opNumber, int32_t sousOpNumber,
                         int32_t& index)
{
    ItemKey key{kind, compte, opNumber, sousOpNumber};
    int32_t found = 0;
    if (!mItems.FindItem(&key, 0, &MatchItemKey, &found))
        return false;
    index = found;
    return true;
}

void VRLDetail::GetItem(int32_t index, DetailItem& out) const
{
    if (index < 1 || uint32_t(index) > mItems.GetCount())
        throw CPException(7);
    mItems.GetItemAt(uint32_t(index), out);
}

uint8_t VRLDetail::GetItemKind(int32_t index) const
{
    DetailItem item;
    GetItem(index, item);
    return item.kind;
}

void VRLDetail::GetItemAmount(const DetailItem& item, double& amount, bool& isIncome, bool& isTvaPart)
{
    isTvaPart = item.kind == kOperationTva || item.kind == kSousOperationTva;
    VRLCompte& compte = *item.compte;
    const bool separateTva = mFilter != nullptr && mFilter->IsSeparateTva();
    const bool showSous = mFilter != nullptr && mFilter->IsShowSousOperations();
    double reference = 0.0; // the amount whose sign decides a zero line
    switch (item.kind) {
    case kReportPointe:
    case kReportEngage:
    case kReportPrevu: {
        MontantSet report;
        compte.GetReport(report);
        amount = report.AtState(uint8_t(2 - item.kind));
        reference = amount;
        break;
    }
    case kPlusValuePointee:
    case kPlusValueEngagee:
    case kPlusValuePrevue: {
        MontantSet plusValues;
        compte.GetPlusValues(plusValues);
        amount = plusValues.AtState(uint8_t(kPlusValuePrevue - item.kind));
        reference = amount;
        break;
    }
    case kOperationPart:
    case kOperationTva: {
        OperationRecord op;
        ReadOperation(compte, item.opNumber, op);
        if (item.kind == kOperationPart) {
            amount = VRLDetailFilter::OperationMainPart(op, separateTva, showSous);
            reference = op.amount;
        } else {
            amount = VRLDetailFilter::OperationTvaPart(op, showSous);
            reference = op.tvaAmount;
        }
        break;
    }
    default: {
        OperationRecord op;
        ReadOperation(compte, item.opNumber, op);
        SousOperationRecord sous;
        ReadSousOperation(compte, op, item.sousOpNumber, sous);
        amount = item.kind == kSousOperationPart ? VRLDetailFilter::SousOperationMainPart(sous, separateTva)
                                                 : sous.tvaAmount;
        reference = op.amount;
        break;
    }
    }
    // The lines of a group detail come from accounts of several currencies: every amount the
    // module adds up is taken into its own currency.
    const int32_t devise = mFilter != nullptr ? mFilter->GetCompteDevise(compte) : 0;
    if (devise != 0 && devise != int32_t(mSourceDevise) && CurrentGroupe != nullptr) {
        amount = CurrentGroupe->ConvertFromReference(int32_t(mSourceDevise),
                                                     CurrentGroupe->ConvertToReference(devise, amount));
        reference = amount != 0.0 ? amount : reference;
    }
    const bool zeroLine = amount == 0.0;
    if (item.kind <= kReportPrevu || item.kind >= kPlusValuePointee)
        isIncome = amount >= 0.0;
    else
        isIncome = amount > 0.0 || (zeroLine && reference >= 0.0);
}

bool VRLDetail::ItemsEqual(const DetailItem& a, const DetailItem& b)
{
    return a.kind == b.kind && a.compte == b.compte && a.opNumber == b.opNumber &&
           a.sousOpNumber == b.sousOpNumber && a.date == b.date && a.state == b.state;
}

int32_t VRLDetail::CompareForArray(const DetailItem* key, const DetailItem* item, int32_t, void* context)
{
    return static_cast<VRLDetail*>(context)->CompareItems(*key, *item);
}

double VRLDetail::ItemAmountForKey(const DetailItem& item, uint8_t)
{
    double amount = 0.0;
    bool income = false, tva = false;
    GetItemAmount(item, amount, income, tva);
    return amount;
}

int32_t VRLDetail::CompareAmounts(const DetailItem& a, const DetailItem& b, uint8_t key)
{
    return Sign(ItemAmountForKey(a, key) - ItemAmountForKey(b, key));
}

int32_t VRLDetail::CompareRecords(const DetailItem& a, const DetailItem& b, uint8_t key)
{
    OperationRecord opA, opB;
    ReadOperation(*a.compte, a.opNumber, opA);
    ReadOperation(*b.compte, b.opNumber, opB);
    const bool sousA = IsSousOperationLine(a.kind), sousB = IsSousOperationLine(b.kind);
    SousOperationRecord lineA, lineB;
    if (sousA)
        ReadSousOperation(*a.compte, opA, a.sousOpNumber, lineA);
    if (sousB)
        ReadSousOperation(*b.compte, opB, b.sousOpNumber, lineB);
    if (sousA && sousB)
        return CompareSousOperations(*a.compte, opA, lineA, *b.compte, opB, lineB, key);
    if (sousA)
        return CompareSousOpWithOp(*a.compte, opA, lineA, *b.compte, opB, key);
    if (sousB)
        return CompareOpWithSousOp(*a.compte, opA, *b.compte, opB, lineB, key);
    return CompareOperations(*a.compte, opA, *b.compte, opB, key);
}

int32_t VRLDetail::CompareItems(const DetailItem& a, const DetailItem& b)
{
    int32_t result = 0;
    if (!IsOperationLine(a.kind) || !IsOperationLine(b.kind))
        result = int32_t(a.kind) - int32_t(b.kind);
    else if (mSortKey == kDetailSortDate)
        result = a.date < b.date ? -1 : a.date > b.date ? 1 : 0;
    else if (mSortKey == kDetailSortState)
        result = int32_t(a.state) - int32_t(b.state);
    else if (mSortKey == kDetailSortAmount || mSortKey == kDetailSortTva || mSortKey == kDetailSortHT)
        result = CompareAmounts(a, b, mSortKey);
    else
        result = CompareRecords(a, b, mSortKey);
    return result != 0 ? result : int32_t(a.kind) - int32_t(b.kind);
}

uint8_t VRLDetail::GetSign() const
{
    return mFilter->GetSign();
}

bool VRLDetail::GetShowSoldeColumn() const
{
    return mFilter->IsShowSoldeColumn();
}

bool VRLDetail::GetShowCompteColumn() const
{
    return mFilter->IsShowCompteColumn();
}

int16_t VRLDetail::GetShownColumn() const
{
    return mFilter->GetShownColumn();
}

int16_t VRLDetail::GetHiddenColumn() const
{
    return mFilter->GetHiddenColumn();
}

int16_t VRLDetail::GetSortColumn() const
{
    return mFilter->GetSortColumn();
}

void VRLDetail::SetFont(int16_t id)
{
    mFontId = id;
    Broadcast(kMsgClassDetail, kMsgDetailFont, nullptr);
}

void VRLDetail::SetFontSize(int16_t size)
{
    mFontSize = size;
    Broadcast(kMsgClassDetail, kMsgDetailFont, nullptr);
}

void VRLDetail::SetFindCriteria(const VRLSelectionMask& criteria)
{
    mFindCriteria.CopyFrom(criteria);
    mFindCriteriaSet = true;
    FindNext(-1);
}
