/*
 * Lays out the register's printed page and cuts its rows into pages, then draws each page from
 * what the cutting stored. Counting comes first: it fills `mPages` through a cutter that keeps its
 * row, group values and running totals between steps, so a preview can ask for a first page and
 * continue later. Drawing recomputes the same vertical layout and looks its page up in `mPages`,
 * handing the grid and the totals pane the figures recorded there. The row source adapts the live
 * register to the cutter, which otherwise knows nothing of the views.
 */
#include "modules/register/VRLCompteListPrint.h"

#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "modules/editdialogs/VRLCompteListPageSetupDialog.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListSoldesView.h"
#include "modules/register/VRLListTotauxView.h"
#include "modules/register/VRLListView.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPPrintPage.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace {

// The balances and the column header are both measured from the page header's bottom: they never
// share a page, since the balances are drawn only on the separate first page.
constexpr int16_t kBalancesGap = 10;
constexpr int16_t kColumnsGap = 5;
constexpr int16_t kTotalsGap = 5;
constexpr int16_t kBalancesLines = 5;

// The seven page-cutting values of an operation, in the order of ListPageInfos.
struct GroupValues {
    int16_t category = 0;
    int16_t affectation = 0;
    int16_t tiers = 0;
    int16_t affaire = 0;
    int16_t vatRate = 0;
    int16_t mode = 0;
    int16_t month = 0;

    // The initializer follows the order in which the fields are declared, here and in `From`; a
    // field moved or inserted must move in both, or values of the same type would silently swap.
    static GroupValues Of(const OperationRecord& operation)
    {
        return {operation.categoryId, operation.affectationId, operation.tiersId,       operation.affaireId,
                operation.tvaId,      operation.modeId,        int16_t(operation.month)};
    }
    static GroupValues From(const ListPageInfos& page)
    {
        return {page.category, page.affectation, page.tiers, page.affaire, page.vatRate, page.mode, page.month};
    }
    void CopyTo(ListPageInfos& page) const
    {
        page.category = category;
        page.affectation = affectation;
        page.tiers = tiers;
        page.affaire = affaire;
        page.vatRate = vatRate;
        page.mode = mode;
        page.month = month;
    }
    // Whether an operation keeps the value of a sort key; keys that cut no page always keep it.
    bool Keeps(uint8_t sortKey, const OperationRecord& operation) const
    {
        // Asked first so that a key that cuts no page can never end one, even if the switch below
        // has a case for it.
        if (!IsCompteListBreakKind(sortKey))
            return true;
        const GroupValues other = Of(operation);
        switch (sortKey) {
        case 4:
            return other.category == category;
        case 5:
            return other.mode == mode;
        case 6:
            return other.month == month; // the month alone: January of two years is one group
        case 10:
            return other.vatRate == vatRate;
        case 20:
            return other.tiers == tiers;
        case 21:
            return other.affaire == affaire;
        case 22:
            return other.affectation == affectation;
        default:
            return true;
        }
    }
};

// Whether an operation starts a new page, and why (0: it stays on the page).
int16_t BreakOf(const GroupValues& current, const OperationRecord& operation,
                const VRLCompteListPrefs& params)
{
    // The primary option governs both: with it off, the secondary option alone cuts nothing.
    if (params.pageBreakOnPrimary == 0)
        return kPageBreakNone;
    // Tested before the secondary key, so an operation that changes both values is reported as a
    // primary break.
    if (!current.Keeps(params.primarySortKey, operation))
        return kPageBreakPrimary;
    if (params.pageBreakOnSecondary != 0 && !current.Keeps(params.secondarySortKey, operation))
        return kPageBreakSecondary;
    return kPageBreakNone;
}

int16_t Scaled(int16_t height, double factor)
{
    // The conversion drops the fraction: a height of 17 at 1.1 gives 18.7, so 18.
    return int16_t(double(height) * factor);
}

// The register's rows as the page cutting reads them.
class RegisterRowSource : public ListPageRowSource {
public:
    explicit RegisterRowSource(VRLCompteList& list) : mList(list) {}
    int32_t CountRows() override { return mList.CountRows(); }
    // Rows count from 1. For a row that is not an operation, `operation` is left as it was, so
    // callers must not read it after false.
    bool ReadOperationRow(int32_t row, OperationRecord& operation) override
    {
        ListDataItem item;
        mList.GetRow(row, item);
        if (item.kind != kRowOperation)
            return false;
        mList.GetCompte()->GetOperationAt(item.number, operation);
        return true;
    }
    int16_t PrintedRowHeight(int32_t row, int16_t base) override
    {
        return mList.listView != nullptr ? mList.listView->PrintedRowHeight(row, base) : base;
    }

private:
    VRLCompteList& mList;
};

Rect Band(const Rect& pageRect, int16_t top, int16_t bottom)
{
    return Rect{top, pageRect.left, bottom, pageRect.right};
}

} // namespace

// Works inward from the page header and footer. With the header's bottom at 50, the footer's top
// at 750, and heights of 17 for the columns, 29 for the totals and 12 for a row, the columns take
// 55 to 73, the totals 716 to 745 and the rows 72 to 717; at 14 a row, that makes 46 lines.
ListPageLayout ComputeListPageLayout(const Rect& pageRect, const ListPageMetrics& metrics)
{
    ListPageLayout layout;
    GetPrintHeaderRect(pageRect, layout.headerRect);
    GetPrintFooterRect(pageRect, layout.footerRect);
    layout.balancesTop = int16_t(layout.headerRect.bottom + kBalancesGap);
    layout.balancesBottom = int16_t(layout.balancesTop + kBalancesLines * metrics.balancesHeight);
    layout.columnsTop = int16_t(layout.headerRect.bottom + kColumnsGap);
    layout.columnsBottom = int16_t(layout.columnsTop + Scaled(metrics.columnsHeight, 1.1));
    layout.totalsBottom = int16_t(layout.footerRect.top - kTotalsGap);
    layout.totalsTop = int16_t(layout.totalsBottom - metrics.totalsHeight);
    // The largest of the three wins, and the fixed minimum keeps the division for `linesPerPage`
    // away from zero when the grid gives no height.
    layout.rowHeight = std::max({Scaled(metrics.rowHeight, 1.2), metrics.textRowHeight, kMinPrintRowHeight});
    // The rows band overlaps its neighbours by one unit at each end, here and at `rowsBottom`.
    layout.rowsTop = int16_t(layout.columnsBottom - 1);
    layout.rowsBottom = int16_t(layout.totalsTop + 1);
    layout.linesPerPage = int16_t((layout.rowsBottom - layout.rowsTop) / layout.rowHeight);
    return layout;
}

void AddOperationToListTotals(const OperationRecord& operation, ExtMontantSet& totals, MontantDepRec& vat)
{
    const double amount = operation.amount, tva = operation.tvaAmount;
    // The last argument gives the side: a zero amount goes with the negative ones.
    totals.AddAtState(operation.state, amount, amount > 0.0);
    // The two sides are used as net and tax, not as credit and debit: an amount of 120 with 20 of
    // tax adds 100 to `credit` and 20 to `debit`.
    vat.credit += amount - tva;
    vat.debit += tva;
}

std::vector<ListPageInfos> CutListPages(ListPageRowSource& rows, const ListPageLayout& layout,
                                        const VRLCompteListPrefs& params)
{
    std::vector<ListPageInfos> pages;
    ListPageCutter cutter(rows, layout, params);
    while (!cutter.CutMore(pages, std::numeric_limits<size_t>::max())) {
    }
    return pages;
}

// The row source is held by reference and must outlive the cutter, while the layout and the
// options are copied.
ListPageCutter::ListPageCutter(ListPageRowSource& rows, const ListPageLayout& layout,
                               const VRLCompteListPrefs& params)
    : mRows(rows), mLayout(layout), mParams(std::make_unique<VRLCompteListPrefs>(params))
{
}

// Defined here, where the preferences type is complete: the header only declares it, and the
// `unique_ptr` needs the full type to delete it.
ListPageCutter::~ListPageCutter() = default;

bool ListPageCutter::CutMore(std::vector<ListPageInfos>& pages, size_t count)
{
    const int32_t rowCount = mRows.CountRows();
    OperationRecord operation;
    if (!mStarted) {
        mStarted = true;
        // The first row must be an operation, as it gives the opening group values. Otherwise no
        // page is cut, and moving `mRow` past the end makes later calls answer true at once.
        if (rowCount < 1 || !mRows.ReadOperationRow(1, operation)) {
            mRow = rowCount + 1;
            return true;
        }
        GroupValues::Of(operation).CopyTo(mGroups);
    }
    // Even when no whole row fits between the bands, every page takes one row, so the count ends.
    const int32_t room = mLayout.rowsBottom - mLayout.rowsTop;
    GroupValues current = GroupValues::From(mGroups);
    for (size_t cut = 0; cut < count && mRow <= rowCount; ++cut) {
        ListPageInfos page;
        page.firstRow = mRow;
        page.rowHeight = mLayout.rowHeight;
        // Taken before the page's rows are added, so it equals the totals at the end of the page
        // before, and zero on the first page.
        page.broughtForward.Set(mTotals.TotalPrevu(), mTotals.TotalEngage(), mTotals.TotalPointe());
        current.CopyTo(page);
        int32_t used = 0;
        for (int32_t line = 1; mRow <= rowCount; ++line) {
            const int16_t height = mRows.PrintedRowHeight(mRow, mLayout.rowHeight);
            // The first row skips this test, so a row taller than the band still gets a page of
            // its own instead of looping forever. Later rows must fit whole.
            if (line > 1 && used + height > room)
                break;
            used += height;
            // Other rows use up height but neither break a page nor add to the totals, so a page
            // can begin with the split lines of an operation printed on the page before.
            if (!mRows.ReadOperationRow(mRow, operation)) {
                ++mRow;
                continue;
            }
            const int16_t reason = BreakOf(current, operation, *mParams);
            if (reason != kPageBreakNone) {
                // Updated before leaving the page, because the next page takes its group values
                // from `current`. If rows 1 to 3 are in category 7 and row 4 in category 9, page
                // one ends at row 3 with category 7 and page two starts at row 4 with category 9.
                current = GroupValues::Of(operation);
                if (line > 1) {
                    page.breakReason = reason;
                    break;
                }
                // A full page just before a new group: this page starts the group instead of
                // ending empty.
                current.CopyTo(page);
            }
            page.breakReason = kPageBreakNone;
            AddOperationToListTotals(operation, mTotals, mVat);
            ++mRow;
        }
        // `mRow` was not advanced past the row that ended the page, so that row opens the next
        // one.
        page.lastRow = mRow - 1;
        page.runningTotals = mTotals;
        page.runningVatTotals = mVat;
        pages.push_back(page);
    }
    // Kept for the next step, which would otherwise compare its first operation with the values of
    // an older group.
    current.CopyTo(mGroups);
    return mRow > rowCount;
}

void VRLCompteList::ComputePageLayout(const Rect& pageRect, ListPageLayout& layout)
{
    // Starts from the default heights; a pane that is missing or has no height leaves its default
    // in place, so a register without views can still be laid out.
    ListPageMetrics metrics;
    if (soldesView != nullptr && soldesView->GetHeight() > 0)
        metrics.balancesHeight = soldesView->GetHeight();
    if (headerView != nullptr && headerView->GetHeight() > 0)
        metrics.columnsHeight = headerView->GetPrintHeight();
    if (mParams.showTotaux != 0)
        metrics.totalsHeight = totauxView != nullptr && totauxView->GetHeight() > 0 ? totauxView->GetHeight()
                                                                                    : kPrintTotalsPaneHeight;
    if (listView != nullptr) {
        metrics.rowHeight = listView->GetRowHeight();
        metrics.textRowHeight = listView->PrintedTextRowHeight();
    }
    layout = ComputeListPageLayout(pageRect, metrics);
}

void VRLCompteList::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    if (!CountFirstPages(pageRect, across, down, acrossFirst))
        while (!CountMorePages(across, down)) {
        }
}

// Starts the count afresh, dropping earlier pages, and cuts one page. `CountMorePages` then goes
// on until it returns true; `CountPages` runs both to the end.
bool VRLCompteList::CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    ListPageLayout layout;
    ComputePageLayout(pageRect, layout);
    // The rows' lines at the columns fitted to the page, measured as the pages are cut: a label
    // wider than its column wraps.
    if (listView != nullptr)
        listView->StartPrintLines(int16_t(pageRect.right - pageRect.left), 1, CountRows());
    mPages.clear();
    // The old cutter goes before its row source is replaced, since it holds a reference to it.
    mCutter.reset();
    mCutRows = std::make_unique<RegisterRowSource>(*this);
    mCutter = std::make_unique<ListPageCutter>(*mCutRows, layout, mParams);
    acrossFirst = false;
    return CutMorePages(1, across, down);
}

uint32_t VRLCompteList::GetPrintedState()
{
    return listView != nullptr ? listView->GetPrintedState() : 0;
}

bool VRLCompteList::CountMorePages(int16_t& across, int16_t& down)
{
    constexpr size_t kPagesAStep = 40;
    return CutMorePages(kPagesAStep, across, down);
}

bool VRLCompteList::CutMorePages(size_t count, int16_t& across, int16_t& down)
{
    // A missing cutter means the count is finished, so further calls change nothing. The count
    // also stops at 32767 pages, the most `down` can hold.
    const bool complete =
        mCutter == nullptr || mPages.size() >= size_t(INT16_MAX) || mCutter->CutMore(mPages, count);
    if (complete) {
        mCutter.reset();
        mCutRows.reset();
    }
    // The balances page is counted here but has no entry in `mPages`; `DrawPrintPage` allows for
    // it by subtracting one from the page number.
    const size_t total = mPages.size() + (mParams.printTotalsFirstPage != 0 ? 1 : 0);
    across = 1;
    down = int16_t(std::min<size_t>(total, INT16_MAX));
    return complete;
}

void VRLCompteList::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    ListPageLayout layout;
    ComputePageLayout(pageRect, layout);
    Str255 title;
    GetCompte()->GetFileName(title);
    DrawPrintHeader(env, layout.headerRect, title.GetPtr(), nullptr);
    DrawPrintFooter(job, page, env, layout.footerRect);
    const int32_t number = page != nullptr ? page->GetNumber() : 1;
    if (mParams.printTotalsFirstPage == 0) {
        PrintListPage(job, page, env, pageRect, layout, number);
        return;
    }
    // With the balances page on, printed page 3 shows list page 2, and page 1 falls through to the
    // balances.
    if (number > 1) {
        PrintListPage(job, page, env, pageRect, layout, number - 1);
        return;
    }
    if (soldesView != nullptr)
        soldesView->PrintPage(job, page, env, Band(pageRect, layout.balancesTop, layout.balancesBottom));
}

void VRLCompteList::PrintListPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, const Rect& pageRect,
                                  const ListPageLayout& layout, int32_t listPage)
{
    // List pages count from 1. Before any count, or beyond the last page counted, only the page
    // header and footer already drawn appear.
    if (listPage < 1 || size_t(listPage) > mPages.size())
        return;
    const ListPageInfos& infos = mPages[size_t(listPage - 1)];
    // One fit for every page: each column as wide as its texts need, the label taking the rest.
    if (listView != nullptr)
        listView->EnsurePrintColumns(env, int16_t(pageRect.right - pageRect.left), 1, CountRows());
    if (headerView != nullptr)
        headerView->PrintPage(job, page, env, Band(pageRect, layout.columnsTop, layout.columnsBottom));
    if (listView != nullptr) {
        // Must come before `PrintPage`, which receives only the band and not which rows belong to
        // this page; the totals pane is given its figures first in the same way.
        listView->SetPageInfos(infos);
        listView->PrintPage(job, page, env, Band(pageRect, layout.rowsTop, layout.rowsBottom));
    }
    if (mParams.showTotaux != 0 && totauxView != nullptr) {
        totauxView->SetPrintTotals(infos.runningTotals, infos.runningVatTotals);
        totauxView->PrintPage(job, page, env, Band(pageRect, layout.totalsTop, layout.totalsBottom));
    }
}

// The page setup of 980 whose options (1027) hand the print options back to the register.
class VRLCompteList::PrintOptions : public VRLCompteListPrintOptions {
public:
    explicit PrintOptions(VRLCompteList& list) : mList(list) {}
    VRLCompteListPrefs GetListParams() override { return *mList.GetListParams(); }
    void SetPrintOptions(uint8_t breakOnPrimary, uint8_t breakOnSecondary, int16_t fontId, int16_t fontSize,
                         uint8_t totalsFirstPage) override
    {
        // Starts from the current preferences so that the settings outside these five print
        // options are passed back unchanged.
        VRLCompteListPrefs options = *mList.GetListParams();
        options.pageBreakOnPrimary = breakOnPrimary;
        options.pageBreakOnSecondary = breakOnSecondary;
        options.printFontId = fontId;
        options.printFontSize = fontSize;
        options.printTotalsFirstPage = totalsFirstPage;
        mList.SetPrintOptions(options);
    }

private:
    VRLCompteList& mList;
};

void VRLCompteList::DoPageSetup()
{
    PrintOptions options(*this);
    DoCompteListPageSetup(options, *this);
}
