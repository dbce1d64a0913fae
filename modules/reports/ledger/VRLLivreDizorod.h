#pragma once
// The ledger book ("Livre de comptes"): every operation and split line of the group's chosen
// accounts over a period, sorted and grouped on two levels (category, month or allocation) with
// a subtotal per group and a grand total. It exists only as printed pages: the group's command
// 2150 shows it in a print preview. One layout pass places every line on its page; the page
// count answers it and each page is drawn from the state recorded at its start, so pages can be
// drawn in any order, and again. A preview counts in two steps: page 1 laid out from the first
// lines of the book's order, picked in one walk without sorting the rest, then the whole book
// collected, sorted and laid out.

#include "foundation/CPListener.h"
#include "model/account/AccountRecords.h"
#include "ui/views/CPPrintHandler.h"
#include "ui/views/CPPrintable.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPResourceSet;
class Str255;
class VRLCompte;
class VRLUserPreferences;

// The book's parameters (the group's setting "Livre de comptes"): period, byte 8 the accounts
// (0 the open ones, 1 those with the "Bilan" option), byte 9 the ordering (1 to 6).
using LivreDizorodParams = PeriodRecord;

constexpr uint8_t kLivreDizorodOpenDizorod = 0;
constexpr uint8_t kLivreDizorodBilanDizorod = 1;
constexpr uint8_t kLivreDizorodFirstOrdering = 1;
constexpr uint8_t kLivreDizorodLastOrdering = 6;

// The keys a line is grouped by.
enum class LivreDizorodKey : uint8_t { kCategorie, kMonth, kAffectation };

// The level-1 and level-2 keys of ordering 1 to 6 (any other reads as 1).
struct LivreDizorodOrdering {
    LivreDizorodKey level1;
    LivreDizorodKey level2;
};
LivreDizorodOrdering GetLivreDizorodOrdering(uint8_t ordering);

// One line of the book: an operation's part outside its split lines, or one split line.
// Laid out to 40 bytes: a book holds hundreds of thousands of them.
struct VRLLivreDizorodItem {
    VRLCompte* compte = nullptr;
    double amount = 0.0;
    int32_t operation = 0;     // the operation's position in the account's store
    int32_t sousOperation = 0; // the split line's position, 0 for the operation's own line
    int32_t date = 0;
    int16_t categorie = 0;   // the group's category id, 0 none
    int16_t affectation = 0; // the group's allocation id, 0 none
    int16_t month = 0;
    int16_t year = 0;
    bool pageStart = false; // the line opens a page
};
VRLLivreDizorodItem& InitLivreDizorodItem(VRLLivreDizorodItem& item);

// Whether two lines belong to different groups of that key (a month: its year or its month).
bool LivreDizorodKeyDiffers(LivreDizorodKey key, const VRLLivreDizorodItem& a, const VRLLivreDizorodItem& b);

// The year of the occurrence of `month` nearest `date` (five months before to six after).
int16_t YearOfOperationMonth(int32_t date, int16_t month);

// Where each page starts: its first line (from 0) and the sums carried into it.
struct LivreDizorodPageStart {
    size_t firstItem = 0;
    double level1Sum = 0.0;
    double level2Sum = 0.0;
    double grandTotal = 0.0;
};

// What the collection saw of its lines, so that their packed order is planned without reading
// them again: every group id and month of their keys (some more), and their positions' range.
struct LivreDizorodSeenKeys {
    // The smallest and largest value seen, and the bits in which some value differs from the first.
    struct Range {
        int64_t min = INT64_MAX;
        int64_t max = INT64_MIN;
        int64_t first = 0;
        uint64_t lowBits = 0;
        void See(int64_t value)
        {
            if (min > max)
                first = value;
            min = value < min ? value : min;
            max = value > max ? value : max;
            lowBits |= uint64_t(value ^ first);
        }
        void See(const Range& other)
        {
            if (other.min > other.max)
                return;
            See(other.first);
            min = other.min < min ? other.min : min;
            max = other.max > max ? other.max : max;
            lowBits |= other.lowBits;
        }
    };
    std::vector<int16_t> categories;
    std::vector<int16_t> affectations;
    std::vector<int32_t> months; // year * 16 + month
    Range operations;
    Range sousOperations;
};

// The lines sorted by their packed orders (LivreDizorodOrder::SortPacked): each number holds a
// line's keys, operation and split line above its index (`indexMask`). With `groupsByKey`, two
// lines are in one level-1 group when their numbers agree under `level1Mask`, in one level-2
// group under `level2Mask`, so the layout reads groups without the lines.
struct LivreDizorodSortedLines {
    std::unique_ptr<uint64_t[]> keys;
    std::unique_ptr<double[]> amounts; // the lines' amounts, by index
    size_t count = 0;
    uint64_t indexMask = 0;
    uint64_t level1Mask = 0;
    uint64_t level2Mask = 0;
    bool groupsByKey = false;
};

class VRLLivreDizorod : public CPPrintable, public CPPrintHandler, public CPListener {
public:
    // Heights of the page elements and the body's margins, in points.
    static constexpr int16_t kBodyTop = 25;
    static constexpr int16_t kBodyBottom = 20;
    static constexpr int16_t kLevel1Height = 21;
    static constexpr int16_t kLevel2HeadingHeight = 15;
    static constexpr int16_t kLineHeight = 11;
    static constexpr int16_t kLevel2TotalHeight = 15;
    static constexpr int16_t kGroupGap = 10;
    static constexpr int16_t kFontId = 2; // "Arial"
    static constexpr int16_t kTextSize = 8;

    // With the accounts of the "Bilan" option, the closed ones are opened first. The book keeps
    // its own copy of the parameters.
    VRLLivreDizorod(VRLUserPreferences& groupe, const LivreDizorodParams& params, CPPrintFormat* format);
    ~VRLLivreDizorod() override;
    VRLLivreDizorod(const VRLLivreDizorod&) = delete;
    VRLLivreDizorod& operator=(const VRLLivreDizorod&) = delete;

    // Collects and sorts the lines, then lays them out: 1 across, the pages down.
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    // The first page laid out from its lines alone (true when it is the whole book).
    bool CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    // The rest of the book laid out: the pages CountPages gives.
    bool CountMorePages(int16_t& across, int16_t& down) override;
    // The first pages counted before a preview is made, so that an empty book is known first:
    // the pages counted. The next CountFirstPages on the same page answers from this count.
    int16_t CountFirstPagesAhead(Rect pageRect);
    // Draws the page the print page names (or the one after the last drawn without one).
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;
    // Changes with every message of an account the book walked and of the group's categories and
    // allocations: its pages read their labels and names from them. Its figures name the rates
    // they were converted at: a rate or the decimals changed since change it too, once.
    uint32_t GetPrintedState() override;
    void ListenToMessage(CPBroadcaster*, FourCharCode, int32_t, void*) override { ++mPrintedState; }

    // Counts with a comparison sort and the page rules line by line: the plain path that the
    // usual one (packed sort, pages laid out from the sorted numbers) must match.
    void UsePlainPath(bool plain) { mPlainPath = plain; }

    int16_t CountDizorod();
    bool GetCompte(int16_t n, VRLCompte*& compte);
    // Whether any account the book walks is open.
    bool HasOpenCompte();
    bool Level1Changed(const VRLLivreDizorodItem& item) const;
    bool Level2Changed(const VRLLivreDizorodItem& item) const;

    // The lines in the book's order.
    size_t GetItemCount() const { return mOrder.size(); }
    const VRLLivreDizorodItem& GetItem(size_t n) const { return mItems[mOrder[n]]; }
    std::vector<VRLLivreDizorodItem> GetItems() const;
    const std::vector<LivreDizorodPageStart>& GetPages() const { return mPages; }
    double GetGrandTotal() const { return mGrandTotal; }
    // The name of the group a line belongs to at level 1 or 2.
    Str255& GetGroupName(const VRLLivreDizorodItem& item, bool level1, Str255& name);
    // The line's label: the operation's, and for a split line "/" and its own.
    Str255& GetLineLabel(const VRLLivreDizorodItem& item, Str255& label);

protected:
    VRLUserPreferences& GetGroupe() { return mGroupe; }

private:
    friend class LivreDizorodPage;

    // The chosen accounts open, and their operations' count.
    std::vector<VRLCompte*> WalkedDizorod(size_t& operations);
    // Every line of the accounts' operations in the period, in the order of their store, handed
    // to `lines` (Next to fill, Keep when it is shown).
    template <class Lines>
    void Walk(const std::vector<VRLCompte*>& comptes, LivreDizorodSeenKeys& seen, Lines& lines);
    template <class Lines>
    void WalkCompte(VRLCompte& compte, CPResourceSet& groupCategories, CPResourceSet& groupAffectations,
                    LivreDizorodSeenKeys& seen, Lines& lines);
    void Collect(LivreDizorodSeenKeys& seen);
    // Sorts the lines; true when `sorted` holds them (a packed sort), else mOrder does.
    bool Sort(const LivreDizorodSeenKeys& seen, LivreDizorodSortedLines& sorted);
    void Layout(Rect pageRect, size_t maxPages = SIZE_MAX);
    // The same pages from the packed sort, in one pass; false (nothing done) where the groups
    // cannot be read from the numbers or the page is too tall for the line-by-line rules' units.
    bool LayoutSorted(Rect pageRect, const LivreDizorodSortedLines& sorted, size_t maxPages = SIZE_MAX);
    void BeginCount(Rect pageRect);
    // Collects and sorts every line, then lays out the whole book.
    void CountWhole(Rect pageRect);
    // Keeps only the first lines of the book's order, as many as page 1 can reach, in one walk
    // without sorting the rest, and lays out page 1 from them; true when the book ends there.
    bool CountFirstPage(Rect pageRect);
    // The book order from the sorted numbers alone, before any layout.
    void OrderFromSorted(const LivreDizorodSortedLines& sorted);
    uint8_t Ordering() const;
    int16_t Decimals();
    bool Grouping();

    VRLUserPreferences& mGroupe;
    const LivreDizorodParams mParams;
    std::vector<VRLLivreDizorodItem> mItems; // as collected
    std::vector<uint32_t> mOrder;            // their indexes in the book's order
    std::vector<LivreDizorodPageStart> mPages;
    // The page a count in steps lays out, and whether its lines are page 1's alone (the rest of
    // the count collects them all again) rather than the whole book.
    Rect mCountRect;
    bool mFirstLinesOnly = false;
    bool mCountComplete = true;
    bool mCountedAhead = false; // the next first count takes the one made ahead
    size_t mLaidOut = 0;        // the lines the pages laid out hold
    double mGrandTotal = 0.0;
    VRLLivreDizorodItem mCurrent; // the keys of the group being counted or drawn
    double mLevel1Sum = 0.0;
    double mLevel2Sum = 0.0;
    int16_t mLastDrawn = 0;
    int16_t mDecimals = 2;
    bool mGrouping = false;
    bool mPlainPath = false;
    uint32_t mPrintedState = 0;
    // The conversion each walked account's lines were made with, by its currency.
    struct UsedConversion {
        int32_t code = 0;
        double rate = 1.0;
        int16_t decimals = 2;
    };
    std::vector<UsedConversion> mConversions;
};

// The sort order of the lines: level-1 key, level-2 key, year, month, operation, split line.
// Positions of the group's categories and allocations are looked up once; each line's keys are
// packed into one number, so that comparing two lines reads no list.
class LivreDizorodOrder {
public:
    LivreDizorodOrder(VRLUserPreferences& groupe, uint8_t ordering);
    // The level-1, level-2 and month ranks in bits 48, 32 and 16.
    uint64_t MakeKey(const VRLLivreDizorodItem& item) const;
    int Compare(const VRLLivreDizorodItem& a, const VRLLivreDizorodItem& b) const;
    // The lines' packed orders, made once and sorted a digit at a time; false when they do not
    // fit 64 bits (positions far apart). `seen` holds at least their keys and positions.
    bool SortPacked(const std::vector<VRLLivreDizorodItem>& items, const LivreDizorodSeenKeys& seen,
                    LivreDizorodSortedLines& sorted) const;
    // The same order one pair at a time (stable: equal lines keep their order).
    void SortByComparing(const std::vector<VRLLivreDizorodItem>& items, std::vector<uint32_t>& order) const;

private:
    uint16_t KeyRank(LivreDizorodKey key, const VRLLivreDizorodItem& item) const;
    uint16_t IdRank(LivreDizorodKey key, int16_t id) const;
    // Whether the ranks of the seen keys belong to their ids alone (a record the list does not
    // place, or a month out of the keyed years, shares its rank with others).
    bool RanksNameGroups(const LivreDizorodSeenKeys& seen) const;

    LivreDizorodOrdering mOrdering;
    std::vector<uint16_t> mCategorieRanks;
    std::vector<uint16_t> mAffectationRanks;
    uint16_t mCategorieUnlisted = 0;
    uint16_t mAffectationUnlisted = 0;
};

// Negative when a sorts first.
int CompareLivreDizorodItems(const VRLLivreDizorodItem& a, const VRLLivreDizorodItem& b,
                             VRLUserPreferences& groupe, const LivreDizorodParams& params);
