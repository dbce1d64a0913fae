// Printing the statement lines: the page's bands, the page count and each page's rows.

#include "modules/statements/VRLCompteTel.h"

#include "foundation/Str255.h"
#include "model/account/VRLCompte.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/CPListWithHeaderView.h"
#include "ui/views/CPPane.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPPrintPage.h"

#include <algorithm>

namespace {

int32_t RowsIn(const Rect& band, int16_t rowHeight)
{
    // The height is raised to at least 1 to avoid dividing by zero, and a page is given at least
    // one row however low its band. A band of 200 with rows of 18 holds 11.
    return std::max<int32_t>(1, (band.bottom - band.top) / std::max<int16_t>(rowHeight, 1));
}

} // namespace

// Stacks the bands between page header and footer. With a header ending at 60, balances 80 high
// and a lines' header of 20, the balances take 60 to 140, the lines' header 139 to 159, and the
// lines start at 158. On later pages the last two start at 59 and 78.
VRLCompteTel::PrintLayout VRLCompteTel::ComputePrintLayout(const Rect& pageRect, bool firstPage)
{
    PrintLayout layout;
    GetPrintHeaderRect(pageRect, layout.header);
    GetPrintFooterRect(pageRect, layout.footer);
    const int16_t soldesHeight = mSoldesView != nullptr ? mSoldesView->GetHeight() : 0;
    const int16_t headerHeight = mEntriesHeader != nullptr ? mEntriesHeader->GetPrintHeight() : 0;
    layout.soldes = Rect{layout.header.bottom, pageRect.left, int16_t(layout.header.bottom + soldesHeight),
                         pageRect.right};
    // Starts one unit inside the balances, as the lines' band does inside this header; both
    // overlaps must be counted when heights are changed.
    const int16_t linesHeaderTop = int16_t(layout.soldes.bottom - 1);
    layout.linesHeader =
        Rect{linesHeaderTop, pageRect.left, int16_t(linesHeaderTop + headerHeight), pageRect.right};
    layout.lines =
        Rect{int16_t(layout.linesHeader.bottom - 1), pageRect.left, layout.footer.top, pageRect.right};
    if (!firstPage) {
        // No balances: the lines' header follows the page header.
        const int16_t shift = soldesHeight;
        layout.linesHeader.top = int16_t(layout.linesHeader.top - shift);
        layout.linesHeader.bottom = int16_t(layout.linesHeader.bottom - shift);
        // Only the top moves: the band still ends at the footer, so later pages gain the height of
        // the balances.
        layout.lines.top = int16_t(layout.lines.top - shift);
    }
    return layout;
}

int16_t VRLCompteTel::PrintRowHeight()
{
    return mEntriesList != nullptr ? mEntriesList->GetPrintRowHeight() : CPListView::kPrintRowHeight;
}

void VRLCompteTel::GetPrintPageRows(const Rect& pageRect, int16_t page, int32_t& first, int32_t& last)
{
    const int32_t count = int32_t(mShownLines.GetCount());
    if (page >= 1 && size_t(page) <= mPrintPageStarts.size()) {
        // With starts 1 and 31 and the next cut at 55, page 1 holds rows 1 to 30 and page 2 rows
        // 31 to 54.
        first = mPrintPageStarts[size_t(page - 1)];
        // The last page counted so far ends where the cutting stopped.
        last = std::min(count, size_t(page) < mPrintPageStarts.size() ? mPrintPageStarts[size_t(page)] - 1
                                                                     : mPrintCutNext - 1);
        return;
    }
    const int16_t height = PrintRowHeight();
    const int32_t firstRows = RowsIn(ComputePrintLayout(pageRect, true).lines, height);
    const int32_t laterRows = RowsIn(ComputePrintLayout(pageRect, false).lines, height);
    // For a page not cut yet, the range is estimated from uniform row heights. With 30 rows on the
    // first page and 35 on later ones, page 3 starts at 30 + 35 + 1 = 66.
    first = page <= 1 ? 1 : firstRows + (page - 2) * laterRows + 1;
    last = std::min(count, first + (page <= 1 ? firstRows : laterRows) - 1);
}

void VRLCompteTel::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    // Runs the stepwise count to its end. Every step adds a page until the lines run out or the
    // page limit is reached, so the loop ends.
    if (!CountFirstPages(pageRect, across, down, acrossFirst))
        while (!CountMorePages(across, down)) {
        }
}

bool VRLCompteTel::CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    acrossFirst = false;
    // The lines' rows at the columns fitted to the page, measured as the pages are cut: a text
    // wider than its column wraps, and the pages hold the rows whose heights fit their band.
    if (mEntriesList != nullptr)
        mEntriesList->StartPrintLines(int16_t(pageRect.right - pageRect.left), 1,
                                      int32_t(mShownLines.GetCount()));
    mPrintPageStarts.clear();
    // The rectangle is kept because later steps receive none; starts, rectangle and next row
    // together let the cutting resume.
    mPrintCutRect = pageRect;
    mPrintCutNext = 1;
    // Only one page is cut here, so `down` is a count so far until true is returned.
    return CutMorePrintPages(1, across, down);
}

uint32_t VRLCompteTel::GetPrintedState()
{
    return mEntriesList != nullptr ? mEntriesList->GetPrintedState() : 0;
}

bool VRLCompteTel::CountMorePages(int16_t& across, int16_t& down)
{
    // Limits the work of one call; the caller repeats it until it returns true.
    constexpr size_t kPagesAStep = 40;
    return CutMorePrintPages(kPagesAStep, across, down);
}

// Cuts up to `pages` further pages from mPrintCutNext and returns true once no line is left or the
// page limit is reached.
bool VRLCompteTel::CutMorePrintPages(size_t pages, int16_t& across, int16_t& down)
{
    const int32_t count = int32_t(mShownLines.GetCount());
    const int16_t height = PrintRowHeight();
    for (size_t cut = 0; cut < pages && mPrintCutNext <= count && mPrintPageStarts.size() < size_t(INT16_MAX);
         ++cut) {
        // An empty list of starts marks the first page, with its shorter band, so the band must be
        // computed before this page's start is added.
        const Rect band = ComputePrintLayout(mPrintCutRect, mPrintPageStarts.empty()).lines;
        mPrintPageStarts.push_back(mPrintCutNext);
        mPrintCutNext = (mEntriesList != nullptr
                             ? mEntriesList->LastRowFitting(mPrintCutNext, count, band.bottom - band.top, height)
                             : std::min(count, mPrintCutNext + RowsIn(band, height) - 1)) +
                        1;
    }
    across = 1;
    // Without lines no start is recorded, yet one page is reported. The limit in the loop keeps
    // the count within int16_t.
    down = int16_t(std::max<size_t>(mPrintPageStarts.size(), 1));
    return mPrintCutNext > count || mPrintPageStarts.size() >= size_t(INT16_MAX);
}

void VRLCompteTel::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    // Without a page object the drawing is that of page 1, balances included.
    const int16_t number = page != nullptr ? page->GetNumber() : int16_t(1);
    const PrintLayout layout = ComputePrintLayout(pageRect, number <= 1);
    Str255 name;
    GetCompte()->GetFileName(name);
    DrawPrintHeader(env, layout.header, name.GetPtr(), nullptr);
    DrawPrintFooter(job, page, env, layout.footer);
    if (number <= 1 && mSoldesView != nullptr)
        mSoldesView->PrintPage(job, page, env, layout.soldes);
    // One fit for every page: each column as wide as its texts need (whole piece and card
    // numbers), the label taking the rest.
    if (mEntriesList != nullptr)
        mEntriesList->EnsurePrintColumns(env, int16_t(pageRect.right - pageRect.left), 1,
                                         int32_t(mShownLines.GetCount()));
    if (mEntriesHeader != nullptr)
        mEntriesHeader->PrintPage(job, page, env, layout.linesHeader);
    if (mEntriesList == nullptr)
        return;
    // The range is held in members only while the list prints, and both go back to 0 afterwards.
    GetPrintPageRows(pageRect, number, mPrintFirstRow, mPrintLastRow);
    mEntriesList->PrintPage(job, page, env, layout.lines);
    mPrintFirstRow = 0;
    mPrintLastRow = 0;
}
