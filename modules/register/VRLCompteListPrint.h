#pragma once
// The register on paper: the vertical layout of a printed page (page header, balances, column
// header, rows, totals, page footer) and the pages the rows are cut into, with a new page at each
// change of a sort key's value when the print options ask for it and with the totals carried
// from page to page. VRLCompteList counts and draws its pages with them (VRLCompteListPrint.cpp).

#include "foundation/Rect.h"
#include "model/account/MontantSet.h"

#include <cstdint>
#include <memory>
#include <vector>

struct OperationRecord;
struct VRLCompteListPrefs;

// The heights of the register's panes as its window lays them, for pages of a register whose
// panes are not there.
constexpr int16_t kPrintBalancesPaneHeight = 50;
constexpr int16_t kPrintColumnsPaneHeight = 17;
constexpr int16_t kPrintTotalsPaneHeight = 29;
constexpr int16_t kMinPrintRowHeight = 5;

// The vertical layout of one printed page, in the page's units.
struct ListPageLayout {
    Rect headerRect;
    int16_t balancesTop = 0;
    int16_t balancesBottom = 0;
    int16_t columnsTop = 0;
    int16_t columnsBottom = 0;
    int16_t linesPerPage = 0;
    int16_t rowsTop = 0;
    int16_t rowsBottom = 0;
    int16_t rowHeight = 0;
    int16_t totalsTop = 0;
    int16_t totalsBottom = 0;
    Rect footerRect;
};

// What the layout is computed from: the screen heights of the balances pane, the column header,
// the totals pane (0 when the totals are not printed) and a grid row, and what a printed row
// needs for a line of its text (0: nothing more than the grid's row).
struct ListPageMetrics {
    int16_t balancesHeight = kPrintBalancesPaneHeight;
    int16_t columnsHeight = kPrintColumnsPaneHeight;
    int16_t totalsHeight = 0;
    int16_t rowHeight = 12;
    int16_t textRowHeight = 0;
};

ListPageLayout ComputeListPageLayout(const Rect& pageRect, const ListPageMetrics& metrics);

// Why a page ended.
constexpr int16_t kPageBreakNone = 0; // full, or the rows ran out
constexpr int16_t kPageBreakPrimary = 1;
constexpr int16_t kPageBreakSecondary = 2;

// One printed page of the rows. Rows are 32-bit like the grid's.
struct ListPageInfos {
    int32_t firstRow = 0;
    int32_t lastRow = 0;
    int16_t rowHeight = 0;
    int16_t breakReason = kPageBreakNone;
    // The values of the page-cutting fields in force at the page's start.
    int16_t category = 0;
    int16_t affectation = 0;
    int16_t tiers = 0;
    int16_t affaire = 0;
    int16_t vatRate = 0;
    int16_t mode = 0;
    int16_t month = 0;
    // Per state, both sides of the running totals before the page's first row.
    MontantSet broughtForward;
    // The operation rows from the first page through the page's last row.
    ExtMontantSet runningTotals;
    MontantDepRec runningVatTotals;
};

// One grid row as the page cutting reads it: an operation row gives its operation; any other
// row takes a line and adds nothing.
class ListPageRowSource {
public:
    virtual ~ListPageRowSource() = default;
    virtual int32_t CountRows() = 0;
    // True with the operation for an operation row; false for any other row.
    virtual bool ReadOperationRow(int32_t row, OperationRecord& operation) = 0;
    // The height the row prints in: `base` for a row of one line, more for a row whose texts
    // wrap onto further lines.
    virtual int16_t PrintedRowHeight(int32_t /*row*/, int16_t base) { return base; }
};

// Cuts the rows into pages under the print options of `params` (page breaks only on the sort
// keys IsCompteListBreakKind names), each page holding the rows whose heights fit its rows band. Always ends:
// at least one row goes on every page, even when no whole row fits between the page's bands.
std::vector<ListPageInfos> CutListPages(ListPageRowSource& rows, const ListPageLayout& layout,
                                        const VRLCompteListPrefs& params);

// The same cutting in steps, for a preview that shows its first page before the others are
// counted: each step cuts a few more pages, the running totals going on from the last.
class ListPageCutter {
public:
    ListPageCutter(ListPageRowSource& rows, const ListPageLayout& layout,
                   const VRLCompteListPrefs& params);
    ~ListPageCutter();
    // Cuts up to `count` more pages onto `pages`; true once every row is on a page.
    bool CutMore(std::vector<ListPageInfos>& pages, size_t count);

private:
    ListPageRowSource& mRows;
    ListPageLayout mLayout;
    std::unique_ptr<VRLCompteListPrefs> mParams; // a copy: later options change the next count
    // Where the next page starts: its row, the group values in force and the running totals.
    int32_t mRow = 1;
    bool mStarted = false;
    ListPageInfos mGroups;
    ExtMontantSet mTotals;
    MontantDepRec mVat;
};

// Adds one listed operation to running totals as the register sums its rows.
void AddOperationToListTotals(const OperationRecord& operation, ExtMontantSet& totals, MontantDepRec& vat);
