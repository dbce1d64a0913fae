#include "modules/reports/ledger/VRLLivreDizorod.h"

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/ledger/LivreDizorodPage.h"
#include "ui/views/CPPrintPage.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr double kSmallestAmount = 0.0001;
constexpr int16_t kMaxPages = 32767;

constexpr LivreDizorodOrdering kOrderings[] = {
    {LivreDizorodKey::kCategorie, LivreDizorodKey::kMonth},
    {LivreDizorodKey::kMonth, LivreDizorodKey::kCategorie},
    {LivreDizorodKey::kAffectation, LivreDizorodKey::kMonth},
    {LivreDizorodKey::kMonth, LivreDizorodKey::kAffectation},
    {LivreDizorodKey::kAffectation, LivreDizorodKey::kCategorie},
    {LivreDizorodKey::kCategorie, LivreDizorodKey::kAffectation},
};

// An account's category or allocation ids turned into the group's, each id looked up once, and
// each group id given told to `seen`. A name the group's list lacks, and an id the account lacks,
// count as no record (0).
class IdMapping {
public:
    IdMapping(CPResourceSet& compteSet, CPResourceSet& groupSet, std::vector<int16_t>& seen)
        : mCompteSet(compteSet), mGroupSet(groupSet), mSeen(seen)
    {
    }
    ~IdMapping()
    {
        if (mNone)
            mSeen.push_back(0);
    }
    IdMapping(const IdMapping&) = delete;
    IdMapping& operator=(const IdMapping&) = delete;

    int16_t GroupId(int16_t compteId)
    {
        if (compteId == 0) {
            mNone = true;
            return 0;
        }
        // A few ids serve most lines: a small table in front of the map.
        Recent& recent = mRecent[uint16_t(compteId) % kRecent];
        if (recent.compteId == compteId)
            return recent.groupId;
        recent.compteId = compteId;
        recent.groupId = Lookup(compteId);
        return recent.groupId;
    }

private:
    struct Recent {
        int16_t compteId = 0;
        int16_t groupId = 0;
    };
    static constexpr size_t kRecent = 64;

    int16_t Lookup(int16_t compteId)
    {
        const auto found = mIds.find(compteId);
        if (found != mIds.end())
            return found->second;
        int16_t id = 0;
        if (mCompteSet.Exists(compteId)) {
            Str255 name;
            mCompteSet.GetName(compteId, name);
            if (mGroupSet.NameExists(name))
                id = mGroupSet.IdByName(name);
        }
        mIds.emplace(compteId, id);
        mSeen.push_back(id);
        return id;
    }

    CPResourceSet& mCompteSet;
    CPResourceSet& mGroupSet;
    std::vector<int16_t>& mSeen;
    bool mNone = false;
    std::unordered_map<int16_t, int16_t> mIds;
    Recent mRecent[kRecent];
};

bool IsShownAmount(double amount)
{
    return amount <= -kSmallestAmount || amount >= kSmallestAmount;
}

} // namespace

LivreDizorodOrdering GetLivreDizorodOrdering(uint8_t ordering)
{
    if (ordering < kLivreDizorodFirstOrdering || ordering > kLivreDizorodLastOrdering)
        ordering = kLivreDizorodFirstOrdering;
    return kOrderings[ordering - 1];
}

bool LivreDizorodKeyDiffers(LivreDizorodKey key, const VRLLivreDizorodItem& a, const VRLLivreDizorodItem& b)
{
    switch (key) {
    case LivreDizorodKey::kCategorie:
        return a.categorie != b.categorie;
    case LivreDizorodKey::kAffectation:
        return a.affectation != b.affectation;
    case LivreDizorodKey::kMonth:
        return a.year != b.year || a.month != b.month;
    }
    return false;
}

VRLLivreDizorodItem& InitLivreDizorodItem(VRLLivreDizorodItem& item)
{
    item = VRLLivreDizorodItem{};
    return item;
}

int16_t YearOfOperationMonth(int32_t date, int16_t month)
{
    int16_t year = 0, dateMonth = 0;
    GetYearMonthOfDate(date, year, dateMonth);
    if (month < 1 || month > 12)
        return year;
    const int32_t c = dateMonth - 5 + ((month - dateMonth + 17) % 12);
    if (c > 12)
        return int16_t(year + 1);
    if (c <= 0)
        return int16_t(year - 1);
    return year;
}

// ---------------------------------------------------------------------------------------------
// Ordering

namespace {

// Listed records rank from 1 in their list's order; then a record the list does not place, then
// lines without a record. Months rank by year and month from the first keyed year.
constexpr int32_t kFirstKeyedYear = 1900;
constexpr int32_t kLastKeyedYear = kFirstKeyedYear + 0xFFFF / 16 - 1;
// One rank per 16-bit id, negative ids included (they index from 0x8000 up).
constexpr size_t kRankSlots = size_t(UINT16_MAX) + 1;

} // namespace

LivreDizorodOrder::LivreDizorodOrder(VRLUserPreferences& groupe, uint8_t ordering)
    : mOrdering(GetLivreDizorodOrdering(ordering))
{
    CPResourceSet& categories = groupe.GetCategoriesSet();
    const int16_t categorieCount = std::max<int16_t>(categories.CountAll(true), 0);
    mCategorieUnlisted = uint16_t(categorieCount + 1);
    mCategorieRanks.assign(kRankSlots, mCategorieUnlisted);
    for (int16_t line = 1; line <= categorieCount; ++line) {
        bool isSub = false;
        const int16_t id = categories.FlatIdAt(line, true, isSub);
        if (id != 0)
            mCategorieRanks[uint16_t(id)] = uint16_t(line);
    }
    mCategorieRanks[0] = uint16_t(categorieCount + 2);
    CPResourceSet& affectations = groupe.GetAffectationsSet();
    const int16_t affectationCount = std::max<int16_t>(affectations.Count(), 0);
    mAffectationUnlisted = uint16_t(affectationCount + 1);
    mAffectationRanks.assign(kRankSlots, mAffectationUnlisted);
    for (int16_t position = 1; position <= affectationCount; ++position) {
        const int16_t id = affectations.IdAt(position, true);
        if (id != 0)
            mAffectationRanks[uint16_t(id)] = uint16_t(position);
    }
    mAffectationRanks[0] = uint16_t(affectationCount + 2);
}

uint16_t LivreDizorodOrder::IdRank(LivreDizorodKey key, int16_t id) const
{
    // Ids may be negative: the ranks are indexed by the id's 16 bits, no record's (0) first.
    return (key == LivreDizorodKey::kCategorie ? mCategorieRanks : mAffectationRanks)[uint16_t(id)];
}

namespace {

uint16_t MonthRank(int32_t year, int32_t month)
{
    return uint16_t(std::clamp<int32_t>((year - kFirstKeyedYear) * 16 + month, 0, 0xFFFF));
}

} // namespace

uint16_t LivreDizorodOrder::KeyRank(LivreDizorodKey key, const VRLLivreDizorodItem& item) const
{
    switch (key) {
    case LivreDizorodKey::kCategorie:
        return IdRank(key, item.categorie);
    case LivreDizorodKey::kAffectation:
        return IdRank(key, item.affectation);
    case LivreDizorodKey::kMonth:
        return MonthRank(item.year, item.month);
    }
    return 0;
}

bool LivreDizorodOrder::RanksNameGroups(const LivreDizorodSeenKeys& seen) const
{
    for (const LivreDizorodKey key : {mOrdering.level1, mOrdering.level2}) {
        if (key == LivreDizorodKey::kMonth) {
            for (const int32_t month : seen.months)
                if (month < kFirstKeyedYear * 16 || month > kLastKeyedYear * 16 + 15)
                    return false;
            continue;
        }
        const bool categorie = key == LivreDizorodKey::kCategorie;
        const uint16_t unlisted = categorie ? mCategorieUnlisted : mAffectationUnlisted;
        for (const int16_t id : categorie ? seen.categories : seen.affectations)
            if (IdRank(key, id) == unlisted)
                return false;
    }
    return true;
}

uint64_t LivreDizorodOrder::MakeKey(const VRLLivreDizorodItem& item) const
{
    return uint64_t(KeyRank(mOrdering.level1, item)) << 48 | uint64_t(KeyRank(mOrdering.level2, item)) << 32 |
           uint64_t(KeyRank(LivreDizorodKey::kMonth, item)) << 16;
}

int LivreDizorodOrder::Compare(const VRLLivreDizorodItem& a, const VRLLivreDizorodItem& b) const
{
    const uint64_t keyA = MakeKey(a), keyB = MakeKey(b);
    if (keyA != keyB)
        return keyA < keyB ? -1 : 1;
    if (a.operation != b.operation)
        return a.operation < b.operation ? -1 : 1;
    if (a.sousOperation != b.sousOperation)
        return a.sousOperation < b.sousOperation ? -1 : 1;
    return 0;
}

namespace {

// A line's whole order packed into one number: each field of its order shifted down by its
// smallest value and by the low bits all its values share (positions are block offsets), given
// the bits its range then needs, the line's index in the lowest bits.
class PackedOrder {
public:
    static constexpr int kFields = 5; // level-1, level-2 and month ranks, operation, split line
    static constexpr int kMonthField = 2;

    explicit PackedOrder(bool skipMonth) : mSkipMonth(skipMonth) {}

    void SetField(int f, const LivreDizorodSeenKeys::Range& range)
    {
        mMin[f] = range.min;
        mMax[f] = range.max;
        mLowBits[f] = range.lowBits;
    }

    // False when the fields and the index need more than the usable bits.
    bool Plan(size_t count)
    {
        mIndexBits = std::bit_width(count);
        int bits = mIndexBits;
        for (int f = 0; f < kFields; ++f) {
            mShift[f] = mLowBits[f] == 0 ? 0 : std::countr_zero(mLowBits[f]);
            const bool skipped = f == kMonthField && mSkipMonth;
            mBits[f] =
                skipped || mMin[f] > mMax[f] ? 0 : std::bit_width(uint64_t(mMax[f] - mMin[f]) >> mShift[f]);
            bits += mBits[f];
        }
        int place = bits;
        for (int f = 0; f < kFields; ++f) {
            place -= mBits[f];
            mPlace[f] = mBits[f] > 0 ? place : 0;
        }
        return bits <= 64 && mIndexBits <= 32;
    }

    // One field's bits at their place in a line's number, for a value of the field's range (a
    // field of no bits gives none).
    struct Field {
        uint64_t min = 0;
        int shift = 0;
        int place = 0;
        uint64_t Place(int64_t value) const { return (uint64_t(value) - min) >> shift << place; }
    };
    Field GetField(int f) const
    {
        const uint64_t min = mMin[f] <= mMax[f] ? uint64_t(mMin[f]) : 0;
        // The range's values less its smallest are below 2^63: shifted out whole.
        if (mBits[f] == 0)
            return Field{min, 63, 0};
        return Field{min, mShift[f], mPlace[f]};
    }

    int IndexBits() const { return mIndexBits; }

    // The bits of the number from field `first` down, the index's included.
    int BitsFrom(int first) const
    {
        int bits = mIndexBits;
        for (int f = first; f < kFields; ++f)
            bits += mBits[f];
        return bits;
    }

private:
    int64_t mMin[kFields] = {INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX};
    int64_t mMax[kFields] = {INT64_MIN, INT64_MIN, INT64_MIN, INT64_MIN, INT64_MIN};
    uint64_t mLowBits[kFields] = {};
    int mShift[kFields] = {};
    int mBits[kFields] = {};
    int mPlace[kFields] = {};
    int mIndexBits = 0;
    bool mSkipMonth;
};

uint64_t MaskAbove(int bits)
{
    return bits >= 64 ? 0 : ~uint64_t(0) << bits;
}

// Sorts numbers by their bits from `from` to `to`, in as few digits of at most 12 bits as cover
// them, from the lowest. Every digit is counted as the numbers are made (Count), then each
// digit's pass moves them once (Sort).
class RadixSort {
public:
    RadixSort(int from, int to)
        : mFrom(from), mPasses(to > from ? (to - from + kMaxDigitBits - 1) / kMaxDigitBits : 0),
          mDigitBits(mPasses > 0 ? (to - from + mPasses - 1) / mPasses : 0),
          mDigitMask((uint64_t(1) << mDigitBits) - 1), mSlots(size_t(1) << mDigitBits),
          mStarts(mSlots * size_t(mPasses))
    {
    }

    void Count(uint64_t value)
    {
        value >>= mFrom;
        uint32_t* starts = mStarts.data();
        // Most books need two digits or three.
        if (mPasses == 2) {
            ++starts[value & mDigitMask];
            ++starts[mSlots + (value >> mDigitBits & mDigitMask)];
            return;
        }
        for (int pass = 0; pass < mPasses; ++pass, starts += mSlots, value >>= mDigitBits)
            ++starts[value & mDigitMask];
    }

    void Sort(std::unique_ptr<uint64_t[]>& values, size_t count)
    {
        if (count < 2)
            return;
        std::unique_ptr<uint64_t[]> spare;
        for (int pass = 0; pass < mPasses; ++pass) {
            uint32_t* start = mStarts.data() + size_t(pass) * mSlots;
            // A digit all the numbers share moves nothing.
            if (std::find(start, start + mSlots, uint32_t(count)) != start + mSlots)
                continue;
            uint32_t next = 0;
            for (size_t slot = 0; slot < mSlots; ++slot)
                next += std::exchange(start[slot], next);
            if (spare == nullptr)
                spare = std::make_unique_for_overwrite<uint64_t[]>(count);
            const int shift = mFrom + pass * mDigitBits;
            const uint64_t* in = values.get();
            uint64_t* out = spare.get();
            for (size_t i = 0; i < count; ++i)
                out[start[(in[i] >> shift) & mDigitMask]++] = in[i];
            values.swap(spare);
        }
    }

private:
    static constexpr int kMaxDigitBits = 12;
    int mFrom;
    int mPasses;
    int mDigitBits;
    uint64_t mDigitMask;
    size_t mSlots;
    std::vector<uint32_t> mStarts;
};

} // namespace

bool LivreDizorodOrder::SortPacked(const std::vector<VRLLivreDizorodItem>& items,
                                   const LivreDizorodSeenKeys& seen, LivreDizorodSortedLines& sorted) const
{
    const size_t count = items.size();
    // The month orders nothing more where a level is the month.
    const LivreDizorodKey level1 = mOrdering.level1, level2 = mOrdering.level2;
    const bool monthKeyed = level1 == LivreDizorodKey::kMonth || level2 == LivreDizorodKey::kMonth;
    PackedOrder packing(monthKeyed);
    LivreDizorodSeenKeys::Range ranks[3];
    for (const int32_t month : seen.months) {
        const uint16_t rank = MonthRank(month >> 4, month & 15);
        for (int f = 0; f < 3; ++f)
            if ((f == 0 ? level1 : f == 1 ? level2 : LivreDizorodKey::kMonth) == LivreDizorodKey::kMonth)
                ranks[f].See(rank);
    }
    for (const LivreDizorodKey key : {LivreDizorodKey::kCategorie, LivreDizorodKey::kAffectation})
        for (const int16_t id : key == LivreDizorodKey::kCategorie ? seen.categories : seen.affectations)
            for (int f = 0; f < 2; ++f)
                if ((f == 0 ? level1 : level2) == key)
                    ranks[f].See(IdRank(key, id));
    for (int f = 0; f < 3; ++f)
        packing.SetField(f, ranks[f]);
    packing.SetField(3, seen.operations);
    packing.SetField(4, seen.sousOperations);
    if (!packing.Plan(count))
        return false;
    sorted.count = count;
    sorted.keys = std::make_unique_for_overwrite<uint64_t[]>(count);
    sorted.amounts = std::make_unique_for_overwrite<double[]>(count);
    const PackedOrder::Field rank1 = packing.GetField(0), rank2 = packing.GetField(1),
                             month = packing.GetField(2), operation = packing.GetField(3),
                             sousOperation = packing.GetField(4);
    // A level's rank: a month's, or from the ranks of the key's ids.
    const auto reader = [this](LivreDizorodKey key) {
        return key == LivreDizorodKey::kMonth       ? nullptr
               : key == LivreDizorodKey::kCategorie ? mCategorieRanks.data()
                                                    : mAffectationRanks.data();
    };
    const uint16_t* ranks1 = reader(level1);
    const uint16_t* ranks2 = reader(level2);
    const bool categorie1 = level1 == LivreDizorodKey::kCategorie;
    const bool categorie2 = level2 == LivreDizorodKey::kCategorie;
    // The index bits need no digit: the lines start in index order and each digit keeps it.
    RadixSort radix(packing.IndexBits(), packing.BitsFrom(0));
    for (size_t i = 0; i < count; ++i) {
        const VRLLivreDizorodItem& item = items[i];
        const uint16_t monthRank = MonthRank(item.year, item.month);
        const uint16_t r1 =
            ranks1 == nullptr ? monthRank : ranks1[uint16_t(categorie1 ? item.categorie : item.affectation)];
        const uint16_t r2 =
            ranks2 == nullptr ? monthRank : ranks2[uint16_t(categorie2 ? item.categorie : item.affectation)];
        const uint64_t key = rank1.Place(r1) | rank2.Place(r2) | month.Place(monthRank) |
                             operation.Place(item.operation) | sousOperation.Place(item.sousOperation) | i;
        sorted.keys[i] = key;
        sorted.amounts[i] = item.amount;
        radix.Count(key);
    }
    radix.Sort(sorted.keys, count);
    sorted.indexMask = ~MaskAbove(packing.IndexBits());
    sorted.level1Mask = MaskAbove(packing.BitsFrom(1));
    sorted.level2Mask = MaskAbove(packing.BitsFrom(2));
    sorted.groupsByKey = RanksNameGroups(seen);
    return true;
}

void LivreDizorodOrder::SortByComparing(const std::vector<VRLLivreDizorodItem>& items,
                                        std::vector<uint32_t>& order) const
{
    order.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = uint32_t(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return Compare(items[a], items[b]) < 0; });
}

int CompareLivreDizorodItems(const VRLLivreDizorodItem& a, const VRLLivreDizorodItem& b,
                             VRLUserPreferences& groupe, const LivreDizorodParams& params)
{
    return LivreDizorodOrder(groupe, params.byte9).Compare(a, b);
}
// ---------------------------------------------------------------------------------------------
// The book

VRLLivreDizorod::VRLLivreDizorod(VRLUserPreferences& groupe, const LivreDizorodParams& params,
                                 CPPrintFormat* format)
    : CPPrintHandler(this, format), mGroupe(groupe), mParams(params)
{
    if (mParams.byte8 == kLivreDizorodBilanDizorod)
        mGroupe.OpenDizorodOfKind(kCompteKindBilan);
    mGroupe.GetCategoriesSet().AddListener(this);
    mGroupe.GetAffectationsSet().AddListener(this);
    // Which accounts the book walks is the group's (an account taken out, a converted file used in
    // its place, a Bilan mark): its preview counts again before it shows another page.
    mGroupe.AddListener(this);
}

VRLLivreDizorod::~VRLLivreDizorod() = default;

uint8_t VRLLivreDizorod::Ordering() const
{
    const uint8_t ordering = mParams.byte9;
    return ordering < kLivreDizorodFirstOrdering || ordering > kLivreDizorodLastOrdering
               ? kLivreDizorodFirstOrdering
               : ordering;
}

int16_t VRLLivreDizorod::Decimals()
{
    return mDecimals;
}

bool VRLLivreDizorod::Grouping()
{
    return mGrouping;
}

int16_t VRLLivreDizorod::CountDizorod()
{
    if (mParams.byte8 == kLivreDizorodBilanDizorod)
        return mGroupe.CountDizorodOfKind(kCompteKindBilan);
    return mGroupe.GetCompteCount();
}

bool VRLLivreDizorod::GetCompte(int16_t n, VRLCompte*& compte)
{
    compte = nullptr;
    int16_t position = n;
    if (mParams.byte8 == kLivreDizorodBilanDizorod &&
        !mGroupe.FindNthCompteOfKind(n, kCompteKindBilan, position))
        return false;
    return mGroupe.FindOpenCompteDocument(position, compte, false) && compte != nullptr;
}

bool VRLLivreDizorod::HasOpenCompte()
{
    VRLCompte* compte = nullptr;
    for (int16_t n = 1, count = CountDizorod(); n <= count; ++n)
        if (GetCompte(n, compte))
            return true;
    return false;
}

bool VRLLivreDizorod::Level1Changed(const VRLLivreDizorodItem& item) const
{
    return LivreDizorodKeyDiffers(GetLivreDizorodOrdering(Ordering()).level1, mCurrent, item);
}

bool VRLLivreDizorod::Level2Changed(const VRLLivreDizorodItem& item) const
{
    return LivreDizorodKeyDiffers(GetLivreDizorodOrdering(Ordering()).level2, mCurrent, item);
}

std::vector<VRLCompte*> VRLLivreDizorod::WalkedDizorod(size_t& operations)
{
    std::vector<VRLCompte*> comptes;
    operations = 0;
    // A period ending before it starts takes nothing.
    if (DaysBetween(mParams.start, mParams.end) < 0)
        return comptes;
    const int16_t count = CountDizorod();
    for (int16_t n = 1; n <= count; ++n) {
        VRLCompte* compte = nullptr;
        if (GetCompte(n, compte)) {
            compte->AddListener(this);
            comptes.push_back(compte);
            operations += compte->GetOperationCount();
        }
    }
    return comptes;
}

namespace {

// The first second of the day of `seconds`.
int64_t DayStart(int64_t seconds)
{
    const int64_t rest = seconds % kSecondsPerDay;
    return seconds - (rest < 0 ? rest + kSecondsPerDay : rest);
}

} // namespace

namespace {

// Lines gathered a few at a time and appended together: cheaper than one append a line.
class LineBatch {
public:
    explicit LineBatch(std::vector<VRLLivreDizorodItem>& items) : mItems(items) {}
    ~LineBatch() { Flush(); }
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    VRLLivreDizorodItem& Next() { return mLines[mCount]; }
    void Keep()
    {
        if (++mCount == kSize)
            Flush();
    }
    void Flush()
    {
        mItems.insert(mItems.end(), mLines, mLines + mCount);
        mCount = 0;
    }

private:
    static constexpr size_t kSize = 64;
    std::vector<VRLLivreDizorodItem>& mItems;
    VRLLivreDizorodItem mLines[kSize];
    size_t mCount = 0;
};

// The first lines of the book's order among all the lines handed to it, kept in a bounded heap
// as they come: the rest are only compared. Their order is the full sort's: the keys, operation
// and split line, then the place of the line in the collection.
class FirstLines {
public:
    FirstLines(const LivreDizorodOrder& order, size_t room) : mOrder(order), mRoom(room)
    {
        mLines.reserve(room);
        mHeap.reserve(room);
    }

    VRLLivreDizorodItem& Next() { return mNext; }
    void Keep()
    {
        const Rank rank{mOrder.MakeKey(mNext), mNext.operation, mNext.sousOperation, uint32_t(mSeen++)};
        if (mHeap.size() < mRoom) {
            mHeap.push_back({rank, uint32_t(mLines.size())});
            mLines.push_back(mNext);
            std::push_heap(mHeap.begin(), mHeap.end());
            return;
        }
        if (!(rank < mHeap.front().rank))
            return;
        std::pop_heap(mHeap.begin(), mHeap.end());
        Entry& last = mHeap.back();
        last.rank = rank;
        mLines[last.slot] = mNext;
        std::push_heap(mHeap.begin(), mHeap.end());
    }

    // The lines handed over, kept or not.
    size_t Seen() const { return mSeen; }
    // The kept lines in the book's order.
    std::vector<VRLLivreDizorodItem> Take()
    {
        std::sort_heap(mHeap.begin(), mHeap.end());
        std::vector<VRLLivreDizorodItem> lines;
        lines.reserve(mHeap.size());
        for (const Entry& entry : mHeap)
            lines.push_back(mLines[entry.slot]);
        return lines;
    }

private:
    struct Rank {
        uint64_t key;
        int32_t operation;
        int32_t sousOperation;
        uint32_t index;
        bool operator<(const Rank& other) const
        {
            return std::tie(key, operation, sousOperation, index) <
                   std::tie(other.key, other.operation, other.sousOperation, other.index);
        }
    };
    struct Entry {
        Rank rank;
        uint32_t slot;
        bool operator<(const Entry& other) const { return rank < other.rank; }
    };

    const LivreDizorodOrder& mOrder;
    size_t mRoom;
    size_t mSeen = 0;
    VRLLivreDizorodItem mNext;
    std::vector<VRLLivreDizorodItem> mLines;
    std::vector<Entry> mHeap;
};

} // namespace

uint32_t VRLLivreDizorod::GetPrintedState()
{
    const bool moved =
        std::any_of(mConversions.begin(), mConversions.end(), [this](const UsedConversion& used) {
            const ReferenceConversion now = GetReferenceConversion(mGroupe, used.code);
            return now.rate != used.rate || now.decimals != used.decimals;
        });
    if (moved) {
        // Counted once: the next count walks at the rates of now and notes them again.
        mConversions.clear();
        ++mPrintedState;
    }
    return mPrintedState;
}

void VRLLivreDizorod::Collect(LivreDizorodSeenKeys& seen)
{
    mItems.clear();
    mOrder.clear();
    size_t operations = 0;
    const std::vector<VRLCompte*> comptes = WalkedDizorod(operations);
    // Room for a line per operation at once: growing a vector this large costs more than the walk.
    mItems.reserve(operations);
    LineBatch lines(mItems);
    Walk(comptes, seen, lines);
}

template <class Lines>
void VRLLivreDizorod::Walk(const std::vector<VRLCompte*>& comptes, LivreDizorodSeenKeys& seen, Lines& lines)
{
    CPResourceSet& groupCategories = mGroupe.GetCategoriesSet();
    CPResourceSet& groupAffectations = mGroupe.GetAffectationsSet();
    mConversions.clear();
    // An operation's own line has no split line.
    seen.sousOperations.See(0);
    for (VRLCompte* compte : comptes)
        WalkCompte(*compte, groupCategories, groupAffectations, seen, lines);
}

template <class Lines>
void VRLLivreDizorod::WalkCompte(VRLCompte& compte, CPResourceSet& groupCategories,
                                 CPResourceSet& groupAffectations, LivreDizorodSeenKeys& seen, Lines& lines)
{
    IdMapping categories(compte.GetCategoriesSet(), groupCategories, seen.categories);
    IdMapping affectations(compte.GetAffectationsSet(), groupAffectations, seen.affectations);
    // The book counts in the group's reference currency, each line converted as it is read.
    const ReferenceConversion toReference = GetReferenceConversion(mGroupe, int32_t(compte.GetDeviseCode()));
    const int32_t code = int32_t(compte.GetDeviseCode());
    if (std::none_of(mConversions.begin(), mConversions.end(), [code](const UsedConversion& used) {
            return used.code == code;
        }))
        mConversions.push_back({code, toReference.rate, toReference.decimals});
    LivreDizorodSeenKeys::Range operations;
    // The period's days, from the first second of its first day to the last of its last.
    const int64_t periodStart = DayStart(DateToSeconds(mParams.start));
    const int64_t periodEnd = DayStart(DateToSeconds(mParams.end)) + kSecondsPerDay;
    // The day and month field whose month and year were worked out last.
    int64_t dayStart = 0, dayEnd = 0;
    uint16_t lastMonthField = 0;
    int16_t lastMonth = 0, lastYear = 0;
    // Each operation is read before the one before it is worked on, so that its copy is done
    // by the time its fields are read.
    OperationRecord records[2];
    int32_t positions[2] = {};
    int current = 0;
    for (bool more = compte.GetFirstOperation(records[0], positions[0]); more;) {
        const int next = 1 - current;
        positions[next] = positions[current];
        const bool moreNext = compte.GetNextOperation(records[next], positions[next]);
        const OperationRecord& operation = records[current];
        const int32_t position = positions[current];
        current = next;
        more = moreNext;
        const int32_t date = operation.date.Stored();
        const int64_t seconds = DateToSeconds(date);
        if (seconds < periodStart || seconds >= periodEnd)
            continue;
        // Operations come mostly in date order: the month and year of the last day mostly serve.
        const uint16_t monthField = operation.month;
        if (seconds < dayStart || seconds >= dayEnd || monthField != lastMonthField) {
            dayStart = DayStart(seconds);
            dayEnd = dayStart + kSecondsPerDay;
            lastMonthField = monthField;
            lastMonth = int16_t(monthField >= 1 && monthField <= 12 ? monthField : GetMonthOfDate(date));
            lastYear = YearOfOperationMonth(date, lastMonth);
            seen.months.push_back(lastYear * 16 + lastMonth);
        }
        operations.See(position);
        VRLLivreDizorodItem& item = lines.Next();
        item.compte = &compte;
        item.amount = toReference.Convert(operation.amount - operation.splitSum);
        item.operation = position;
        item.sousOperation = 0;
        item.date = date;
        item.categorie = categories.GroupId(operation.categoryId);
        item.affectation = affectations.GroupId(operation.affectationId);
        item.month = lastMonth;
        item.year = lastYear;
        item.pageStart = false;
        const bool shown = IsShownAmount(item.amount);
        if (operation.splitCount == 0) {
            if (shown)
                lines.Keep();
            continue;
        }
        const VRLLivreDizorodItem own = item;
        if (shown)
            lines.Keep();
        SousOperationRecord sous;
        int32_t sousPosition = 0;
        const int32_t number = operation.header.number;
        for (bool line = compte.GetFirstSousOperation(number, sous, sousPosition); line;
             line = compte.GetNextSousOperation(number, sous, sousPosition)) {
            VRLLivreDizorodItem& split = lines.Next();
            split = own;
            split.sousOperation = sousPosition;
            split.amount = toReference.Convert(sous.amount);
            split.categorie = categories.GroupId(sous.categoryId);
            split.affectation = affectations.GroupId(sous.affectationId);
            seen.sousOperations.See(sousPosition);
            if (IsShownAmount(split.amount))
                lines.Keep();
        }
    }
    seen.operations.See(operations);
}

bool VRLLivreDizorod::Sort(const LivreDizorodSeenKeys& seen, LivreDizorodSortedLines& sorted)
{
    const LivreDizorodOrder order(mGroupe, Ordering());
    if (mPlainPath || !order.SortPacked(mItems, seen, sorted)) {
        order.SortByComparing(mItems, mOrder);
        return false;
    }
    return true;
}
std::vector<VRLLivreDizorodItem> VRLLivreDizorod::GetItems() const
{
    std::vector<VRLLivreDizorodItem> items;
    items.reserve(mOrder.size());
    for (const uint32_t index : mOrder)
        items.push_back(mItems[index]);
    return items;
}

void VRLLivreDizorod::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool&)
{
    CountWhole(pageRect);
    across = 1;
    down = int16_t(std::min<size_t>(mPages.size(), kMaxPages));
}

bool VRLLivreDizorod::CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool&)
{
    const bool ahead = mCountedAhead && pageRect == mCountRect;
    mCountedAhead = false;
    const bool complete = ahead ? mCountComplete : CountFirstPage(pageRect);
    across = 1;
    down = int16_t(std::min<size_t>(mPages.size(), kMaxPages));
    return complete;
}

bool VRLLivreDizorod::CountMorePages(int16_t& across, int16_t& down)
{
    if (!mCountComplete) {
        // The whole book collected and laid out again from the first page: the very pages a
        // count at once gives. Where the first page's lines were the whole book, they serve.
        if (mFirstLinesOnly)
            CountWhole(mCountRect);
        else
            Layout(mCountRect);
        mCountComplete = true;
    }
    across = 1;
    down = int16_t(std::min<size_t>(mPages.size(), kMaxPages));
    return true;
}

int16_t VRLLivreDizorod::CountFirstPagesAhead(Rect pageRect)
{
    int16_t across = 0, down = 0;
    bool acrossFirst = false;
    CountFirstPages(pageRect, across, down, acrossFirst);
    mCountedAhead = true;
    return down;
}

void VRLLivreDizorod::BeginCount(Rect pageRect)
{
    mCountedAhead = false;
    mFirstLinesOnly = false;
    mCountRect = pageRect;
    mDecimals = mGroupe.GetAmountDecimals();
    mGrouping = mGroupe.GetUseThousandsSeparator();
}

void VRLLivreDizorod::CountWhole(Rect pageRect)
{
    BeginCount(pageRect);
    LivreDizorodSeenKeys seen;
    Collect(seen);
    LivreDizorodSortedLines sorted;
    const bool packed = Sort(seen, sorted);
    if (!packed || !LayoutSorted(pageRect, sorted)) {
        if (packed)
            OrderFromSorted(sorted);
        Layout(pageRect);
    }
    mCountComplete = true;
}

bool VRLLivreDizorod::CountFirstPage(Rect pageRect)
{
    BeginCount(pageRect);
    // Each line on a page takes at least a line's height, and the first always goes; the page's
    // last line looks at the one after it, and the page at the one after that.
    const LivreDizorodPage page(*this, nullptr, pageRect);
    const int32_t body = page.GetBodyBottom() - page.GetBodyTop();
    const size_t room = size_t(std::max<int32_t>(body / kLineHeight, 1)) + 2;
    const LivreDizorodOrder order(mGroupe, Ordering());
    FirstLines first(order, room);
    LivreDizorodSeenKeys seen;
    size_t operations = 0;
    Walk(WalkedDizorod(operations), seen, first);
    mItems = first.Take();
    mOrder.resize(mItems.size());
    for (size_t i = 0; i < mOrder.size(); ++i)
        mOrder[i] = uint32_t(i);
    mFirstLinesOnly = first.Seen() > mItems.size();
    Layout(pageRect, 1);
    mCountComplete = !mFirstLinesOnly && (mLaidOut >= mOrder.size() || mPages.size() >= size_t(kMaxPages));
    return mCountComplete;
}

void VRLLivreDizorod::OrderFromSorted(const LivreDizorodSortedLines& sorted)
{
    mOrder.resize(sorted.count);
    for (size_t i = 0; i < sorted.count; ++i)
        mOrder[i] = uint32_t(sorted.keys[i] & sorted.indexMask);
}

void VRLLivreDizorod::Layout(Rect pageRect, size_t maxPages)
{
    // The lines come fresh from the collection, none marked.
    mPages.clear();
    mCurrent = VRLLivreDizorodItem{};
    LivreDizorodPageStart start;
    const size_t limit = std::min(maxPages, size_t(kMaxPages));
    while (start.firstItem < mOrder.size() && mPages.size() < limit) {
        mPages.push_back(start);
        mItems[mOrder[start.firstItem]].pageStart = true;
        LivreDizorodPage page(*this, nullptr, pageRect);
        page.SetStart(start);
        start = page.Run();
    }
    mLaidOut = start.firstItem;
    mGrandTotal = start.grandTotal;
    mCurrent = VRLLivreDizorodItem{};
}

bool VRLLivreDizorod::LayoutSorted(Rect pageRect, const LivreDizorodSortedLines& sorted, size_t maxPages)
{
    if (!sorted.groupsByKey)
        return false;
    const LivreDizorodPage page(*this, nullptr, pageRect);
    if (!LivreDizorodPageLayout::Fits(page.GetBodyTop(), page.GetBodyBottom()))
        return false;
    mPages.clear();
    mOrder.resize(sorted.count);
    LivreDizorodPageLayout layout(page.GetBodyTop(), page.GetBodyBottom(), mDecimals);
    const LivreDizorodPageStart end =
        layout.Run(sorted, std::min(maxPages, size_t(kMaxPages)), mOrder.data(), mPages);
    for (const LivreDizorodPageStart& start : mPages)
        mItems[mOrder[start.firstItem]].pageStart = true;
    mLaidOut = end.firstItem;
    mGrandTotal = end.grandTotal;
    mCurrent = VRLLivreDizorodItem{};
    return true;
}

void VRLLivreDizorod::DrawPrintPage(CPPrintDoc*, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    const int16_t number = page != nullptr ? page->GetNumber() : int16_t(mLastDrawn + 1);
    mLastDrawn = number;
    LivreDizorodPage drawn(*this, &env, pageRect);
    drawn.DrawHeaderAndFooter(number);
    if (number >= 1 && size_t(number) <= mPages.size()) {
        drawn.SetStart(mPages[size_t(number - 1)]);
        drawn.Run();
    }
}

Str255& VRLLivreDizorod::GetGroupName(const VRLLivreDizorodItem& item, bool level1, Str255& name)
{
    const LivreDizorodOrdering ordering = GetLivreDizorodOrdering(Ordering());
    const LivreDizorodKey key = level1 ? ordering.level1 : ordering.level2;
    if (key == LivreDizorodKey::kMonth) {
        GetMonthName(item.month, name.GetPtr());
        std::string text(name.View());
        text += ' ';
        text += std::to_string(item.year);
        name = Str255::FromBytes(text);
        return name;
    }
    CPResourceSet& set = key == LivreDizorodKey::kCategorie
                             ? static_cast<CPResourceSet&>(mGroupe.GetCategoriesSet())
                             : static_cast<CPResourceSet&>(mGroupe.GetAffectationsSet());
    const int16_t id = key == LivreDizorodKey::kCategorie ? item.categorie : item.affectation;
    if (id == 0 || !set.Exists(id))
        return set.GetUndefinedName(name);
    return set.GetName(id, name);
}

Str255& VRLLivreDizorod::GetLineLabel(const VRLLivreDizorodItem& item, Str255& label)
{
    OperationRecord operation;
    item.compte->GetOperationAt(item.operation, operation);
    label = Str255(operation.label);
    if (item.sousOperation == 0)
        return label;
    SousOperationRecord sous;
    item.compte->GetSousOperationAt(item.sousOperation, sous);
    std::string text(label.View());
    text += '/';
    text += Str255(sous.label).View();
    label = Str255::FromBytes(text.substr(0, 255));
    return label;
}
