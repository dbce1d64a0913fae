/*
 * Gets a person's print choices, either from the Qt print dialog or from answers queued in
 * advance. On the Qt path the request is loaded into a printer, the dialog changes that printer,
 * and its final state is copied into a plain structure. AnswerOfDialog then compares this state
 * with the request to tell real choices from what the toolkit filled in. Queued printer states
 * pass through the same function, so that reading can be exercised without a window. Scripted
 * dialogs form a stack through sCurrent and mPrevious and must be destroyed in reverse order of
 * construction.
 */
#include "port/gui/PrintDialog.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/ModalScope.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/QtPageLayout.h"
#include "port/gui/ScriptedUser.h"

#include <QPageRanges>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace port::gui {

namespace {

// The innermost scripted dialog, not owned; null while none is installed.
ScriptedPrintDialog* sCurrent = nullptr;

// The options the dialog's printer properties set for the printer's queue, in pairs.
constexpr auto kQueueOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// "1,5-7" becomes {1,1} and {5,7}. Text that Qt cannot parse gives an empty list.
std::vector<std::pair<int32_t, int32_t>> RangesOfText(const std::string& text)
{
    std::vector<std::pair<int32_t, int32_t>> ranges;
    const QPageRanges parsed = QPageRanges::fromString(QString::fromStdString(text));
    for (const QPageRanges::Range& range : parsed.toRangeList())
        ranges.emplace_back(range.from, range.to);
    return ranges;
}

// Millimetres in tenths, as the page setup keeps them.
std::array<int16_t, 4> TenthsOf(const QMarginsF& millimetres)
{
    // Rounds instead of cutting off, so 9.99 mm becomes 100 and not 99.
    const auto tenths = [](qreal value) { return int16_t(std::lround(value * 10)); };
    return {tenths(millimetres.left()), tenths(millimetres.top()), tenths(millimetres.right()),
            tenths(millimetres.bottom())};
}

// The margins, in millimetres, the printer gives a page of that layout when nothing else is asked.
QMarginsF OwnMarginsOf(const QPrinter& chosen, const QPageLayout& layout)
{
    // A fresh printer of the same queue is asked, because the chosen one already carries the
    // margins set through the dialog. Orientation and size are set before the margins are read, as
    // the margins belong to that page.
    QPrinter own(QPrinterInfo::printerInfo(chosen.printerName()), QPrinter::HighResolution);
    own.setPageOrientation(layout.orientation());
    own.setPageSize(layout.pageSize());
    return own.pageLayout().margins(QPageLayout::Millimeter);
}

// The printer as the dialog left it once it closed, with what the toolkit sets by itself.
PrinterAsLeft LeftOfPrinter(QPrinter& printer)
{
    PrinterAsLeft left;
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    if (pdf) {
        // The PDF writer is recorded under its fixed name, which AnswerOfDialog compares against
        // to skip the margin check.
        left.printer = kPdfWriterName;
        left.pdfFile = printer.outputFileName().toStdString();
    } else {
        left.printer = printer.printerName().toStdString();
    }
    left.pageRange = printer.printRange() == QPrinter::PageRange;
    left.fromPage = printer.fromPage();
    left.toPage = printer.toPage();
    if (left.pageRange)
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
            left.pageRanges.emplace_back(range.from, range.to);
    left.copies = printer.copyCount();
    left.collate = printer.collateCopies();
    left.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    left.grayscale = printer.colorMode() == QPrinter::GrayScale;
    QPageLayout layout = printer.pageLayout();
    left.landscape = layout.orientation() == QPageLayout::Landscape;
    left.paper = int16_t(QPageSize::windowsId(layout.pageSize().id()));
    left.margins = TenthsOf(layout.margins(QPageLayout::Millimeter));
    // The PDF writer has no queue behind it, so the queue's paper, the printer's margins, the
    // sides and the queue options keep their defaults.
    if (pdf)
        return left;
    left.queuePaper = int16_t(
        QPageSize::windowsId(QPrinterInfo::printerInfo(printer.printerName()).defaultPageSize().id()));
    left.ownMargins = TenthsOf(OwnMarginsOf(printer, layout));
    // minimumMargins() answers in the layout's current units, unlike margins(), which is told the
    // unit. Without this switch the conversion to tenths would take other units for millimetres.
    // Only the local copy of the layout is changed.
    layout.setUnits(QPageLayout::Millimeter);
    left.minimumMargins = TenthsOf(layout.minimumMargins());
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        left.sides = PrintSides::kOneSided;
        break;
    case QPrinter::DuplexLongSide:
        left.sides = PrintSides::kLongEdge;
        break;
    case QPrinter::DuplexShortSide:
        left.sides = PrintSides::kShortEdge;
        break;
    case QPrinter::DuplexAuto:
        // Automatic duplex is resolved here by orientation: long edge for portrait, short edge for
        // landscape.
        left.sides = left.landscape ? PrintSides::kShortEdge : PrintSides::kLongEdge;
        break;
    }
    const QStringList options = printer.printEngine()->property(kQueueOptionsProperty).toStringList();
    // Names and values alternate in the list; a last name without a value is dropped.
    for (qsizetype n = 0; n + 1 < options.size(); n += 2)
        left.queueOptions.emplace_back(options[n].toStdString(), options[n + 1].toStdString());
    return left;
}

bool SameMargins(const std::array<int16_t, 4>& a, const std::array<int16_t, 4>& b)
{
    // A difference of one tenth on a side is accepted, since converting and rounding can shift a
    // margin by that much: 100 matches 101 but not 102.
    for (size_t side = 0; side < a.size(); ++side)
        if (std::abs(a[side] - b[side]) > 1)
            return false;
    return true;
}

PrintPageSet PageSetOfOption(const std::string& value)
{
    // Any value other than "odd" or "even" means all pages.
    return value == "odd" ? PrintPageSet::kOdd : value == "even" ? PrintPageSet::kEven : PrintPageSet::kAll;
}

std::optional<PrintDialogAnswer> RunQtPrintDialog(const PrintDialogRequest& request)
{
    EnsureApplication();
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(request.printer)),
                     QPrinter::HighResolution);
    if (request.printer == kPdfWriterName)
        printer.setOutputFormat(QPrinter::PdfFormat);
    // The dialog's printer properties show the page the print is laid out on.
    printer.setPageLayout(PageLayoutOfSettings(request.page, BorderOfPrinter(printer, request.page)));
    printer.setFromTo(request.fromPage, request.toPage);
    ModalScope modal(false);
    QPrintDialog dialog(&printer, modal.Opener());
    dialog.setMinMax(request.minPage, request.maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Called before the result is examined, so that it happens after a cancelled dialog as well as
    // an accepted one.
    modal.GiveBack();
    if (!accepted)
        return std::nullopt;
    return AnswerOfDialog(request, LeftOfPrinter(printer));
}

} // namespace

// Works only on its two arguments, without a printer or a window. The orientation is set in every
// answer, while paper and margins stay unset unless they pass the tests for a real choice.
PrintDialogAnswer AnswerOfDialog(const PrintDialogRequest& request, const PrinterAsLeft& left)
{
    PrintDialogAnswer answer;
    answer.printer = left.printer;
    answer.pdfFile = left.pdfFile;
    answer.pageRange = left.pageRange;
    answer.fromPage = left.fromPage;
    answer.toPage = left.toPage;
    if (left.pageRange)
        answer.pageRanges = left.pageRanges;
    answer.copies = left.copies;
    answer.collate = left.collate;
    answer.reverse = left.reverse;
    answer.grayscale = left.grayscale;
    answer.sides = left.sides;
    answer.landscape = left.landscape;
    // The paper the page set up shows, unless the person chose another in the dialog.
    const int16_t asked = CanonicalPaperId(request.page.paper);
    // The ids are compared in canonical form, but the id is stored as the dialog left it. If the
    // page asks for paper 9 and the queue defaults to 1, and these ids are already canonical, then
    // 11 is recorded while 9 or 1 leaves the answer's paper at 0.
    if (const int16_t paper = CanonicalPaperId(left.paper);
        paper > 0 && paper != asked && paper != CanonicalPaperId(left.queuePaper))
        answer.paper = left.paper;
    if (left.printer != kPdfWriterName) {
        const std::array<int16_t, 4> page{request.page.marginLeft, request.page.marginTop,
                                          request.page.marginRight, request.page.marginBottom};
        // The page's margins, raised to the printer's border where they are smaller: a margin of
        // 50 with a border of 64 becomes 64. A dialog that only made this correction has not been
        // given new margins.
        std::array<int16_t, 4> within = page;
        for (size_t side = 0; side < within.size(); ++side)
            within[side] = std::max(page[side], left.minimumMargins[side]);
        // The margins count as chosen only when they differ from all four candidates. Each
        // comparison takes the four sides together, so changing a single side by more than one
        // tenth is enough to differ from a set.
        const bool chosen = !SameMargins(left.margins, page) && !SameMargins(left.margins, within) &&
                            !SameMargins(left.margins, left.ownMargins) &&
                            !SameMargins(left.margins, left.minimumMargins);
        if (chosen)
            answer.margins = left.margins;
    }
    // Options with a field of their own are translated, and the others pass through in their
    // order. A number-up value without a leading number reads as 0 and is raised to 1. The loop
    // must finish before the swap below, which needs the page set read here: for a range starting
    // at page 4, "odd" ends up as kEven.
    for (const auto& [name, value] : left.queueOptions) {
        if (name == "page-set")
            answer.pageSet = PageSetOfOption(value);
        else if (name == "number-up")
            answer.numberUp = std::max(1, std::atoi(value.c_str()));
        else if (name == "number-up-layout")
            answer.numberUpLayout = value;
        else if (name == "page-ranges") {
            // The pages listed reach the print as its own ranges: it draws only those.
            answer.pageRanges = RangesOfText(value);
            // The list replaces the ranges copied earlier. "1-3,8" gives a range from page 1 to
            // page 8 with the gap kept in pageRanges. This relies on Qt keeping the ranges sorted,
            // so that the first and last entries hold the bounds.
            answer.pageRange = !answer.pageRanges.empty();
            if (answer.pageRange) {
                answer.fromPage = answer.pageRanges.front().first;
                answer.toPage = answer.pageRanges.back().second;
            }
        } else
            answer.queueOptions.emplace_back(name, value);
    }
    // The toolkit counts odd and even on the job's own pages, the first page listed being the
    // job's first: from an even page it writes the other set. The print applies the set to the
    // document's page numbers.
    if (left.pageRange && left.fromPage % 2 == 0 && answer.pageSet != PrintPageSet::kAll)
        answer.pageSet = answer.pageSet == PrintPageSet::kOdd ? PrintPageSet::kEven : PrintPageSet::kOdd;
    return answer;
}

std::optional<PrintDialogAnswer> RunPrintDialog(const PrintDialogRequest& request)
{
    // An installed scripted dialog is asked first, even when its queue is empty; Take then throws,
    // and the real dialog is not opened instead.
    if (sCurrent)
        return sCurrent->Take(request);
    if (ScriptedUser::Current())
        throw ScriptedUserError("print dialog: no answer queued");
    return RunQtPrintDialog(request);
}

ScriptedPrintDialog::ScriptedPrintDialog() : mPrevious(sCurrent)
{
    // The initialiser has already saved the former current dialog, so overwriting the pointer
    // loses nothing.
    sCurrent = this;
}

ScriptedPrintDialog::~ScriptedPrintDialog()
{
    sCurrent = mPrevious;
}

ScriptedPrintDialog* ScriptedPrintDialog::Current()
{
    return sCurrent;
}

ScriptedPrintDialog& ScriptedPrintDialog::Answer(PrintDialogAnswer answer)
{
    // A step holds an answer, a printer state or neither, and Take tells the three cases apart by
    // which one is set.
    mAnswers.push_back({std::move(answer), std::nullopt});
    return *this;
}

ScriptedPrintDialog& ScriptedPrintDialog::Leave(PrinterAsLeft left)
{
    mAnswers.push_back({std::nullopt, std::move(left)});
    return *this;
}

ScriptedPrintDialog& ScriptedPrintDialog::Cancel()
{
    // With both members empty, Take returns an empty optional, the same result as a dialog the
    // user cancelled.
    mAnswers.push_back({});
    return *this;
}

std::optional<PrintDialogAnswer> ScriptedPrintDialog::Take(const PrintDialogRequest& request)
{
    // Recorded before the queue is checked, so a dialog that ran without a queued answer still
    // appears in Requests().
    mRequests.push_back(request);
    if (mAnswers.empty())
        throw ScriptedUserError("print dialog: no answer queued");
    // The step is moved out first, because pop_front destroys the element in the queue.
    Step step = std::move(mAnswers.front());
    mAnswers.pop_front();
    // A printer state is read against the request of this very call, while a queued answer is
    // returned unchanged whatever the request holds.
    if (step.left)
        return AnswerOfDialog(request, *step.left);
    return step.answer;
}

} // namespace port::gui
