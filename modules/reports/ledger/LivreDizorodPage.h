#pragma once
// One page of the ledger book, laid out from the state its first line starts in: without a
// drawing environment it only places the lines (the page count), with one it draws them. Both
// follow the same rules, so the pages counted are the pages drawn:
// - a level-1 group always begins a page;
// - a line goes on the page only with its headings and, when it ends a group, with the totals
//   that follow it; otherwise it opens the next page (a page takes at least one line).

#include "foundation/Rect.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

class Str255;
struct CPGraphicEnv;

// RoundDecimal (value, decimals), the same double, without its text where it is not needed.
double RoundLivreDizorodSum(double value, int16_t decimals);

// A sum of the book, rounded at every addition as RoundLivreDizorodSum rounds it. While it is a
// whole number of units (10 to the decimals) away from the cases that round through text, adding
// an amount that is one too is adding integers: the same double, by the same rule, for less.
class LivreDizorodSum {
public:
    explicit LivreDizorodSum(int16_t decimals);

    double Value() const { return mWhole ? double(mUnits) / mScale + 0.0 : mValue; }
    void Add(double amount)
    {
        int64_t units = 0;
        if (!mWhole || !UnitsOf(amount, units) || !AddUnits(units))
            AddRounded(amount);
    }
    void Add(const LivreDizorodSum& sum)
    {
        if (!mWhole || !sum.mWhole || !AddUnits(sum.mUnits))
            AddRounded(sum.Value());
    }
    void Clear()
    {
        mValue = 0.0;
        mUnits = 0;
        mWhole = mScale != 0.0;
    }
    // The units of `amount` when it is a whole number of them (else false).
    bool UnitsOf(double amount, int64_t& units) const
    {
        const double scaled = amount * mScale;
        if (mScale == 0.0 || !(std::fabs(scaled) < kMaxUnits))
            return false;
        // The nearest whole number (no other can give the very amount back).
        constexpr double kRounder = 6755399441055744.0; // 1.5 * 2^52
        const double whole = (scaled + kRounder) - kRounder;
        if (std::bit_cast<uint64_t>(whole / mScale + 0.0) != std::bit_cast<uint64_t>(amount))
            return false;
        units = int64_t(whole);
        return true;
    }

    // Units of sums and amounts added as integers stay below this (where RoundLivreDizorodSum
    // rounds by units too), so that adding them as doubles could not give another whole number.
    static constexpr double kMaxUnits = 1e9;

private:
    // RoundLivreDizorodSum's own case: from 2 units, the total's units divided back.
    bool AddUnits(int64_t units)
    {
        const int64_t total = mUnits + units;
        const int64_t size = total < 0 ? -total : total;
        if (size < 2 || double(size) >= kMaxUnits)
            return false;
        mUnits = total;
        return true;
    }
    void AddRounded(double amount);

    double mScale = 0.0; // 0 where the decimals have no units
    double mValue = 0.0;
    int64_t mUnits = 0;
    int16_t mDecimals;
    bool mWhole = false;
};

// The pages of the sorted lines in one pass (LivreDizorodSortedLines with `groupsByKey`), by the
// rules of LivreDizorodPage::Run without a drawing environment: each page's start, and the
// lines' indexes in book order on the way.
class LivreDizorodPageLayout {
public:
    LivreDizorodPageLayout(int16_t bodyTop, int16_t bodyBottom, int16_t decimals)
        : mBodyTop(bodyTop), mBodyBottom(bodyBottom), mDecimals(decimals)
    {
    }
    // Whether a body between those heights keeps every height the page rules reach in their
    // 16-bit units.
    static bool Fits(int16_t bodyTop, int16_t bodyBottom);
    // Appends each page's start to `pages` (at most `maxPages`) and answers where the pages end.
    LivreDizorodPageStart Run(const LivreDizorodSortedLines& lines, size_t maxPages, uint32_t* order,
                              std::vector<LivreDizorodPageStart>& pages) const;

private:
    int16_t mBodyTop;
    int16_t mBodyBottom;
    int16_t mDecimals;
};

class LivreDizorodPage {
public:
    LivreDizorodPage(VRLLivreDizorod& book, CPGraphicEnv* env, Rect pageRect);

    void SetStart(const LivreDizorodPageStart& start) { mState = start; }
    // Places (and draws) the page's lines; answers where the next page starts.
    LivreDizorodPageStart Run();
    // The page header (owner or group name, period, today) and the footer "- n -".
    void DrawHeaderAndFooter(int16_t pageNumber);

    int16_t GetBodyTop() const { return mBodyTop; }
    int16_t GetBodyBottom() const { return mBodyBottom; }

private:
    int16_t DrawLevel1Heading(int16_t y, const VRLLivreDizorodItem& item);
    int16_t DrawLevel2Heading(int16_t y, const VRLLivreDizorodItem& item);
    int16_t DrawLine(int16_t y, const VRLLivreDizorodItem& item);
    int16_t DrawLevel2Total(int16_t y);
    int16_t DrawLevel1Total(int16_t y, const VRLLivreDizorodItem& item);
    int16_t DrawGrandTotal(int16_t y);
    void DrawGroupFrame(int16_t top, int16_t bottom);
    void DrawBoxText(int16_t y, const Str255& text, double amount);
    void AmountText(double amount, Str255& text);
    double Round(double value) const;

    VRLLivreDizorod& mBook;
    CPGraphicEnv* mEnv;
    Rect mPage;
    int16_t mBodyTop;
    int16_t mBodyBottom;
    int16_t mDecimals;
    bool mGrouping;
    LivreDizorodPageStart mState;
};
