/*
 * Lays out and draws the pages of a ledger grouped at two levels, with totals under the groups and
 * a grand total at the end. Two routes place the lines by the same rules: LivreDizorodPage::Run
 * takes one page from the book's ordered items, while LivreDizorodPageLayout::Run goes through
 * many pages in one pass over sorted keys. Both carry the running sums from page to page in a
 * LivreDizorodPageStart, so a page can be drawn later from its stored start alone. Heights, order
 * of additions and rounding must stay equal in both, or drawn pages would stop matching counted
 * ones.
 */
#include "modules/reports/ledger/LivreDizorodPage.h"

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

namespace {

constexpr int16_t kLedgerTextsList = 447;
constexpr int16_t kTextPeriodTitle = 21; // 44721 "Livre de comptes du ^1 au ^2"
constexpr int16_t kTextPageNumber = 22;  // 44722 "- ^1 -"
constexpr int16_t kTextAmount = 23;      // 44723 "Montant"
constexpr int16_t kTextTotal = 28;       // 44728 "Total ^1"
constexpr int16_t kTextGrandTotal = 31;  // 44731 "Total général"

constexpr int16_t kStyleBold = 1;
constexpr int16_t kStylePlain = 0;
constexpr int16_t kHeaderBaseline = 15;
constexpr int16_t kFooterBaseline = 5;
constexpr int16_t kBoxHeight = 16;
constexpr int16_t kTextInset = 5;
constexpr int16_t kHeaderGap = 8; // between the page header's three texts
constexpr int16_t kLabelLeft = 70;
// Taken off the page's width for a label: 70 on its left, where the date stands, and 75 on its
// right for the amount. On a page 500 wide the label runs from 70 to 425 at most, and the amount
// ends at 495.
constexpr int16_t kLabelMargin = 145;

Str255 Text(int16_t index)
{
    return Str255::FromStringTable(kLedgerTextsList, index);
}

// The room a line takes with its headings and the totals that end its groups.
constexpr int32_t NeededHeight(bool level1Heading, bool level2Heading, bool endsLevel2, bool endsLevel1,
                               bool last)
{
    // The gap after a level-1 total is left out on purpose: the next group opens a new page
    // anyway, so that gap may run past the body. Both Run methods add up these same heights, so a
    // change here must be made there too.
    int32_t height = VRLLivreDizorod::kLineHeight;
    if (level1Heading)
        height += VRLLivreDizorod::kLevel1Height;
    if (level2Heading)
        height += VRLLivreDizorod::kLevel2HeadingHeight;
    if (endsLevel2)
        height += VRLLivreDizorod::kLevel2TotalHeight + VRLLivreDizorod::kGroupGap;
    if (endsLevel1)
        height += VRLLivreDizorod::kLevel1Height;
    if (last)
        height += VRLLivreDizorod::kLevel1Height;
    return height;
}

// Indexed by the number of decimals, so only 0 to 4 decimals have units; with others the rounding
// is left to RoundDecimal.
constexpr double kUnitScales[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
constexpr double kMaxUnits = LivreDizorodSum::kMaxUnits;

Str255 DateText(int32_t date)
{
    Str255 text;
    DateToPString(date, text.GetPtr());
    return text;
}

} // namespace

// The decimals come from the book, which notes them when a count begins, so a page drawn
// afterwards rounds its sums as the count did.
LivreDizorodPage::LivreDizorodPage(VRLLivreDizorod& book, CPGraphicEnv* env, Rect pageRect)
    : mBook(book), mEnv(env), mPage(pageRect), mBodyTop(int16_t(pageRect.top + VRLLivreDizorod::kBodyTop)),
      mBodyBottom(int16_t(pageRect.bottom - VRLLivreDizorod::kBodyBottom)), mDecimals(book.Decimals()),
      mGrouping(book.GetGroupe().GetUseThousandsSeparator())
{
}

double LivreDizorodPage::Round(double value) const
{
    return RoundLivreDizorodSum(value, mDecimals);
}

double RoundLivreDizorodSum(double value, int16_t decimals)
{
    // RoundDecimal goes through text. Away from zero and from a half unit, the nearest whole
    // number of units divided back is the same double (both the nearest to one decimal number),
    // so every sum of a book is rounded as RoundDecimal rounds it, at a fraction of the cost.
    constexpr double kHalfMargin = 1e-6;
    // The decimals are checked before they index the table, and NaN and infinities are kept away
    // from the unit arithmetic.
    if (decimals >= 0 && decimals < int16_t(std::size(kUnitScales)) && std::isfinite(value)) {
        const double scaled = value * kUnitScales[decimals];
        const double whole = std::nearbyint(scaled);
        const double units = std::fabs(whole);
        // At two decimals 12.341 scales to 1234.1 and gives 1234 units, so 12.34. But 12.345
        // scales to about 1234.5, too near a half to trust the scaled product, and goes to
        // RoundDecimal, as do totals of less than 2 units. Below 1e9 neighbouring doubles are at
        // most about 1.2e-7 apart, well inside the margin of 1e-6.
        if (units >= 2.0 && units < kMaxUnits && std::fabs(scaled - whole) < 0.5 - kHalfMargin)
            return whole / kUnitScales[decimals] + 0.0;
    }
    return RoundDecimal(value, decimals);
}

// ---------------------------------------------------------------------------------------------
// Sums by units

LivreDizorodSum::LivreDizorodSum(int16_t decimals)
    : mScale(decimals >= 0 && decimals < int16_t(std::size(kUnitScales)) ? kUnitScales[decimals] : 0.0),
      mDecimals(decimals)
{
    // Clear reads mScale: a scale of 0 starts the sum outside whole units, and every addition then
    // goes through AddRounded.
    Clear();
}

// Takes the additions that integers can't settle, then tries to bring the sum back to units. At
// two decimals, 0 + 0.01 makes 1 unit, which AddUnits refuses; the rounded 0.01 is noted here as 1
// unit, and a following 0.05 is added as integers, giving 6. When UnitsOf fails, mWhole turns
// false and Value answers mValue.
void LivreDizorodSum::AddRounded(double amount)
{
    mValue = RoundLivreDizorodSum(Value() + amount, mDecimals);
    mWhole = UnitsOf(mValue, mUnits);
}

// ---------------------------------------------------------------------------------------------
// The pages of sorted lines

bool LivreDizorodPageLayout::Fits(int16_t bodyTop, int16_t bodyBottom)
{
    // A page's first line goes with every heading and total; any other ends at most a gap under
    // the body.
    constexpr int32_t kTallestFirst = NeededHeight(true, true, true, true, true) + VRLLivreDizorod::kGroupGap;
    // LivreDizorodPage::Run keeps its heights in int16_t while the layout uses int32_t. Past
    // INT16_MAX the two would part, so such a body is left to the page-by-page route.
    return int32_t(bodyTop) + kTallestFirst < INT16_MAX &&
           int32_t(bodyBottom) + VRLLivreDizorod::kGroupGap < INT16_MAX;
}

LivreDizorodPageStart LivreDizorodPageLayout::Run(const LivreDizorodSortedLines& lines, size_t maxPages,
                                                  uint32_t* order,
                                                  std::vector<LivreDizorodPageStart>& pages) const
{
    // These add up in the same order as the page-by-page route: lines into level 2, level 2 into
    // level 1, level 1 into the grand total. As each addition rounds, another order could give
    // other sums.
    LivreDizorodSum level1Sum(mDecimals), level2Sum(mDecimals), grandTotal(mDecimals);
    const auto state = [&](size_t first) {
        return LivreDizorodPageStart{first, level1Sum.Value(), level2Sum.Value(), grandTotal.Value()};
    };
    const size_t count = lines.count;
    const uint64_t* keys = lines.keys.get();
    const double* amounts = lines.amounts.get();
    int32_t y = mBodyTop;
    // Places line n, opening a page first where the rules say so (the book's first line, a new
    // level-1 group, or too little room); false when no page is left for it.
    const auto place = [&](size_t n, bool level1, bool level2, bool endsLevel2, bool endsLevel1, bool last) {
        // With no flag set the height needed is a bare line's. A line that ends a group brings its
        // totals' height along, so a total never stands on a page without the line before it.
        if (n == 0 || level1 ||
            y + NeededHeight(level1, level2, endsLevel2, endsLevel1, last) > mBodyBottom) {
            if (pages.size() >= maxPages)
                return false;
            // The state is taken before the line's amount is added: a page's start holds the sums
            // of the lines on earlier pages only.
            pages.push_back(state(n));
            y = mBodyTop;
        }
        const uint32_t index = uint32_t(keys[n] & lines.indexMask);
        order[n] = index;
        if (level1)
            y += VRLLivreDizorod::kLevel1Height;
        if (level2)
            y += VRLLivreDizorod::kLevel2HeadingHeight;
        y += VRLLivreDizorod::kLineHeight;
        level2Sum.Add(amounts[index]);
        // The caller sets endsLevel1 only together with endsLevel2, so level 1 has received its
        // last level-2 sum before it goes into the grand total below.
        if (endsLevel2) {
            y += VRLLivreDizorod::kLevel2TotalHeight + VRLLivreDizorod::kGroupGap;
            level1Sum.Add(level2Sum);
            level2Sum.Clear();
        }
        if (endsLevel1) {
            y += VRLLivreDizorod::kLevel1Height;
            grandTotal.Add(level1Sum);
            level1Sum.Clear();
            // The last line is followed by the grand total's box, any other end of a level-1 group
            // by a gap.
            y += last ? VRLLivreDizorod::kLevel1Height : VRLLivreDizorod::kGroupGap;
        }
        return true;
    };
    // A level-2 group at a time: its first line takes the headings, its last the totals, and
    // the lines between need only their own room.
    for (size_t first = 0; first < count;) {
        const uint64_t key = keys[first];
        size_t end = first + 1;
        // Two keys XORed leave bits only where they differ. The level-2 mask covers the level-1
        // bits too, so a change of level 1 also ends the run, even if the level-2 rank stays the
        // same.
        while (end < count && ((keys[end] ^ key) & lines.level2Mask) == 0)
            ++end;
        const bool level1 = first == 0 || ((keys[first - 1] ^ key) & lines.level1Mask) != 0;
        const bool last = end == count;
        const bool endsLevel1 = last || ((keys[end] ^ key) & lines.level1Mask) != 0;
        // A group of one line takes headings and totals at once, and its height must be tested
        // with both.
        const bool alone = end == first + 1;
        // A refused line has changed no sum, so the state answered names the first line left out
        // and the sums before it.
        if (!place(first, level1, true, alone, alone && endsLevel1, alone && last))
            return state(first);
        // The group's last line is held back from the quick loop, because it needs room for its
        // totals.
        const size_t middleEnd = alone ? end : end - 1;
        for (size_t n = first + 1; n < middleEnd;) {
            // As many lines as the page has room for at once; a new page takes its first line
            // whatever its room.
            size_t room = 1;
            if (y + VRLLivreDizorod::kLineHeight > mBodyBottom) {
                if (pages.size() >= maxPages)
                    return state(n);
                pages.push_back(state(n));
                y = mBodyTop;
            } else {
                room = size_t(mBodyBottom - y) / VRLLivreDizorod::kLineHeight;
            }
            const size_t stop = std::min(middleEnd, n + room);
            y += int32_t(stop - n) * VRLLivreDizorod::kLineHeight;
            for (; n < stop; ++n) {
                const uint32_t index = uint32_t(keys[n] & lines.indexMask);
                order[n] = index;
                level2Sum.Add(amounts[index]);
            }
        }
        // The headings went with the group's first line and are not repeated here, even if this
        // line opens a page.
        if (!alone && !place(end - 1, false, false, true, endsLevel1, last))
            return state(end - 1);
        first = end;
    }
    return state(count);
}

// Expects SetStart before it each time: the sums in mState move on with the lines, but its
// firstItem stays where it was.
LivreDizorodPageStart LivreDizorodPage::Run()
{
    const size_t count = mBook.GetItemCount();
    const LivreDizorodOrdering ordering = GetLivreDizorodOrdering(mBook.Ordering());
    const auto differs = LivreDizorodKeyDiffers;
    int16_t y = mBodyTop;
    int16_t frameTop = mBodyTop;
    bool firstOnPage = true;
    bool groupClosed = false;
    size_t i = mState.firstItem;
    // The line before the page's first decides whether headings are due: a group continued from
    // the page before gets none. The bound on i keeps the lookup inside the book.
    const VRLLivreDizorodItem* previous = i > 0 && i <= count ? &mBook.GetItem(i - 1) : nullptr;
    for (; i < count; previous = &mBook.GetItem(i), ++i) {
        const VRLLivreDizorodItem& item = mBook.GetItem(i);
        const bool last = i + 1 == count;
        const VRLLivreDizorodItem* next = last ? nullptr : &mBook.GetItem(i + 1);
        const bool level1 = previous == nullptr || differs(ordering.level1, *previous, item);
        // A new level-1 group starts a new level-2 group even when the level-2 key is unchanged,
        // as with the same month under two categories. The short-circuit also keeps a null
        // previous from being read.
        const bool level2 = level1 || differs(ordering.level2, *previous, item);
        const bool endsLevel1 = last || differs(ordering.level1, item, *next);
        const bool endsLevel2 = endsLevel1 || differs(ordering.level2, item, *next);
        // The first line is exempt, so a page too short for it still takes it and the page count
        // always advances.
        if (!firstOnPage &&
            (level1 || y + NeededHeight(level1, level2, endsLevel2, endsLevel1, last) > mBodyBottom))
            break;
        groupClosed = false;
        if (level1) {
            frameTop = y;
            y = DrawLevel1Heading(y, item);
        }
        if (level2)
            y = DrawLevel2Heading(y, item);
        y = DrawLine(y, item);
        mState.level2Sum = Round(mState.level2Sum + item.amount);
        firstOnPage = false;
        // The current group's keys serve the drawing; a count leaves them alone.
        if (mEnv != nullptr)
            mBook.mCurrent = item;
        if (endsLevel2) {
            // The total is drawn from mState.level2Sum, so it must come before the sum is passed
            // up and cleared.
            y = DrawLevel2Total(y);
            y = int16_t(y + VRLLivreDizorod::kGroupGap);
            mState.level1Sum = Round(mState.level1Sum + mState.level2Sum);
            mState.level2Sum = 0.0;
        }
        if (endsLevel1) {
            // Reaches one unit past y, where the level-1 total's box begins, so the two frames
            // overlap instead of doubling the line.
            DrawGroupFrame(frameTop, int16_t(y + 1));
            groupClosed = true;
            y = DrawLevel1Total(y, item);
            mState.grandTotal = Round(mState.grandTotal + mState.level1Sum);
            mState.level1Sum = 0.0;
            if (last)
                y = DrawGrandTotal(y);
            else
                y = int16_t(y + VRLLivreDizorod::kGroupGap);
        }
    }
    // A group that goes on overleaf is framed down to the foot of the body. On the next page
    // frameTop starts at the body's top, as no heading sets it.
    if (!groupClosed && !firstOnPage)
        DrawGroupFrame(frameTop, mBodyBottom);
    LivreDizorodPageStart next = mState;
    next.firstItem = i;
    return next;
}

void LivreDizorodPage::DrawHeaderAndFooter(int16_t pageNumber)
{
    if (mEnv == nullptr)
        return;
    CPGraphicEnv& env = *mEnv;
    ResetGraphicEnv(env);
    VRLUserPreferences& groupe = mBook.GetGroupe();
    VRLOwnerAddress address;
    groupe.GetAdresse(address);
    Str255 owner(address.lines[0]);
    if (owner.GetLength() == 0)
        owner = groupe.GetGroupeFileName();
    const int16_t baseline = int16_t(mPage.top + kHeaderBaseline);
    const int16_t size = VRLLivreDizorod::kTextSize + 1;
    SetTextStyle(env, VRLLivreDizorod::kFontId, size, kStylePlain, 0);
    Str255 title = Text(kTextPeriodTitle);
    ReplacePlaceholder(title.GetPtr(), 1, DateText(mBook.mParams.start).GetPtr());
    ReplacePlaceholder(title.GetPtr(), 2, DateText(mBook.mParams.end).GetPtr());
    const Str255 today = DateText(GetCurrentDateTime());
    // Widths follow the style in force, so title and date are measured in plain before the switch
    // to bold for the owner.
    const int32_t titleWidth = StringWidth(env, title.GetPtr());
    // Inside the page's edges as the lines are: an edge's frame never covers a glyph.
    const int32_t left = mPage.left + kTextInset;
    const int32_t dateLeft = mPage.right - kTextInset - StringWidth(env, today.GetPtr());
    SetTextStyle(env, VRLLivreDizorod::kFontId, size, kStyleBold, 0);
    int32_t ownerRight = left + StringWidth(env, owner.GetPtr());
    // The title is centred on the page while it stands clear of the owner and the date; on a
    // narrower page it is centred between them, and the owner is cut where even that is too
    // narrow: the three never run into one another.
    const int32_t centred = (mPage.left + mPage.right - titleWidth) / 2;
    const bool clear = centred >= ownerRight + kHeaderGap && centred + titleWidth <= dateLeft - kHeaderGap;
    if (!clear) {
        // On a page from 0 to 500 with a title 300 wide and a date 60 wide, dateLeft is 435 and
        // the owner has 435 - 8 - 300 - 8 - 5 = 114. An owner 100 wide ends at 105: too near a
        // title centred at 100, but not cut, and the title moves to (105 + 435 - 300) / 2 = 120.
        const int32_t ownerRoom = dateLeft - kHeaderGap - titleWidth - kHeaderGap - left;
        if (ownerRight - left > ownerRoom) {
            TruncateToWidth(env, owner.GetPtr(), int16_t(std::max<int32_t>(ownerRoom, 0)), 0, true);
            // Measured again because the cut text may be narrower than its room, and the title is
            // placed from its real end.
            ownerRight = left + StringWidth(env, owner.GetPtr());
        }
    }
    DrawString(env, int16_t(left), baseline, owner.GetPtr());
    SetTextStyle(env, VRLLivreDizorod::kFontId, size, kStylePlain, 0);
    if (clear)
        DrawStringCentered(env, mPage.left, mPage.right, baseline, title.GetPtr());
    else
        DrawString(
            env,
            int16_t(std::max<int32_t>(ownerRight + kHeaderGap, (ownerRight + dateLeft - titleWidth) / 2)),
            baseline, title.GetPtr());
    DrawStringRight(env, int16_t(mPage.right - kTextInset), baseline, today.GetPtr());

    Str255 footer = Text(kTextPageNumber);
    Str255 number;
    IntegerToPString(pageNumber, number.GetPtr());
    ReplacePlaceholder(footer.GetPtr(), 1, number.GetPtr());
    DrawStringCentered(env, mPage.left, mPage.right, int16_t(mPage.bottom - kFooterBaseline),
                       footer.GetPtr());
}

void LivreDizorodPage::AmountText(double amount, Str255& text)
{
    NumberToPString(amount, text.GetPtr(), uint16_t(mDecimals), mGrouping);
}

void LivreDizorodPage::DrawGroupFrame(int16_t top, int16_t bottom)
{
    if (mEnv != nullptr)
        FrameRect(*mEnv, Rect{top, mPage.left, bottom, mPage.right});
}

// Uses mEnv unchecked: callers must have a drawing environment.
void LivreDizorodPage::DrawBoxText(int16_t y, const Str255& text, double amount)
{
    CPGraphicEnv& env = *mEnv;
    FrameRect(env, Rect{y, mPage.left, int16_t(y + kBoxHeight), mPage.right});
    SetTextStyle(env, VRLLivreDizorod::kFontId, VRLLivreDizorod::kTextSize + 1, kStyleBold, 0);
    const int16_t baseline = int16_t(y + 12);
    DrawString(env, int16_t(mPage.left + kTextInset), baseline, text.GetPtr());
    if (text.GetLength() == 0)
        return;
    Str255 sum;
    AmountText(amount, sum);
    DrawStringRight(env, int16_t(mPage.right - kTextInset), baseline, sum.GetPtr());
}

int16_t LivreDizorodPage::DrawLevel1Heading(int16_t y, const VRLLivreDizorodItem& item)
{
    if (mEnv != nullptr) {
        CPGraphicEnv& env = *mEnv;
        Str255 name;
        mBook.GetGroupName(item, true, name);
        FrameRect(env, Rect{y, mPage.left, int16_t(y + kBoxHeight), mPage.right});
        SetTextStyle(env, VRLLivreDizorod::kFontId, VRLLivreDizorod::kTextSize + 1, kStyleBold, 0);
        DrawString(env, int16_t(mPage.left + kTextInset), int16_t(y + 12), name.GetPtr());
    }
    return int16_t(y + VRLLivreDizorod::kLevel1Height);
}

int16_t LivreDizorodPage::DrawLevel2Heading(int16_t y, const VRLLivreDizorodItem& item)
{
    if (mEnv != nullptr) {
        CPGraphicEnv& env = *mEnv;
        Str255 name;
        mBook.GetGroupName(item, false, name);
        SetTextStyle(env, VRLLivreDizorod::kFontId, VRLLivreDizorod::kTextSize, kStyleBold, 0);
        const int16_t baseline = int16_t(y + 12);
        DrawString(env, int16_t(mPage.left + kTextInset), baseline, name.GetPtr());
        DrawStringRight(env, int16_t(mPage.right - kTextInset), baseline, Text(kTextAmount).GetPtr());
    }
    return int16_t(y + VRLLivreDizorod::kLevel2HeadingHeight);
}

int16_t LivreDizorodPage::DrawLine(int16_t y, const VRLLivreDizorodItem& item)
{
    // The label is fetched from the line's account only for drawing; a count needs just the fixed
    // line height.
    if (mEnv != nullptr) {
        CPGraphicEnv& env = *mEnv;
        SetTextStyle(env, VRLLivreDizorod::kFontId, VRLLivreDizorod::kTextSize, kStylePlain, 0);
        const int16_t baseline = int16_t(y + 10);
        DrawString(env, int16_t(mPage.left + kTextInset), baseline, DateText(item.date).GetPtr());
        Str255 label;
        mBook.GetLineLabel(item, label);
        TruncateToWidth(env, label.GetPtr(), int16_t(mPage.right - mPage.left - kLabelMargin), 0, true);
        DrawString(env, int16_t(mPage.left + kLabelLeft), baseline, label.GetPtr());
        Str255 amount;
        AmountText(item.amount, amount);
        DrawStringRight(env, int16_t(mPage.right - kTextInset), baseline, amount.GetPtr());
    }
    return int16_t(y + VRLLivreDizorod::kLineHeight);
}

int16_t LivreDizorodPage::DrawLevel2Total(int16_t y)
{
    if (mEnv != nullptr) {
        CPGraphicEnv& env = *mEnv;
        SetTextStyle(env, VRLLivreDizorod::kFontId, VRLLivreDizorod::kTextSize, kStyleBold, 0);
        Str255 sum;
        AmountText(mState.level2Sum, sum);
        DrawStringRight(env, int16_t(mPage.right - kTextInset), int16_t(y + 11), sum.GetPtr());
    }
    return int16_t(y + VRLLivreDizorod::kLevel2TotalHeight);
}

// Run must have added the last level-2 sum to mState.level1Sum before this, and clears it only
// afterwards.
int16_t LivreDizorodPage::DrawLevel1Total(int16_t y, const VRLLivreDizorodItem& item)
{
    if (mEnv != nullptr) {
        Str255 name;
        mBook.GetGroupName(item, true, name);
        Str255 text = Text(kTextTotal);
        ReplacePlaceholder(text.GetPtr(), 1, name.GetPtr());
        DrawBoxText(y, text, mState.level1Sum);
    }
    return int16_t(y + VRLLivreDizorod::kLevel1Height);
}

int16_t LivreDizorodPage::DrawGrandTotal(int16_t y)
{
    if (mEnv != nullptr)
        DrawBoxText(y, Text(kTextGrandTotal), mState.grandTotal);
    return int16_t(y + VRLLivreDizorod::kLevel1Height);
}
