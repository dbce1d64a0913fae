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

ScriptedPrintDialog* sCurrent = nullptr;

// The options the dialog's printer properties set for the printer's queue, in pairs.
constexpr auto kQueueOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

std::vector<std::pair<int32_t, int32_t>> RangesOfText(const std::string& text)
{
    std::vector<std::pair<int32_t, int32_t>> ranges;
    const QPageRanges parsed = QPageRanges::fromString(QString::fromStdString(text));
    for (const QPageRanges::Range& range : parsed.toRangeList())
        ranges.emplace_back(range.from, range.to);
    return ranges;
}

// The margins, in millimetres, the printer gives a page of that layout when nothing else is asked.
QMarginsF OwnMarginsOf(const QPrinter& chosen, const QPageLayout& layout)
{
    QPrinter own(QPrinterInfo::printerInfo(chosen.printerName()), QPrinter::HighResolution);
    own.setPageOrientation(layout.orientation());
    own.setPageSize(layout.pageSize());
    return own.pageLayout().margins(QPageLayout::Millimeter);
}

bool SameMargins(const QMarginsF& a, const QMarginsF& b)
{
    constexpr qreal kTenth = 0.05;
    return std::abs(a.left() - b.left()) < kTenth && std::abs(a.top() - b.top()) < kTenth &&
           std::abs(a.right() - b.right()) < kTenth && std::abs(a.bottom() - b.bottom()) < kTenth;
}

// The dialog's choices as the printer holds them once it closed.
PrintDialogAnswer AnswerOfPrinter(QPrinter& printer)
{
    PrintDialogAnswer answer;
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    if (pdf) {
        answer.printer = kPdfWriterName;
        answer.pdfFile = printer.outputFileName().toStdString();
    } else {
        answer.printer = printer.printerName().toStdString();
    }
    answer.pageRange = printer.printRange() == QPrinter::PageRange;
    answer.fromPage = printer.fromPage();
    answer.toPage = printer.toPage();
    if (answer.pageRange)
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
            answer.pageRanges.emplace_back(range.from, range.to);
    answer.copies = printer.copyCount();
    answer.collate = printer.collateCopies();
    answer.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    answer.grayscale = printer.colorMode() == QPrinter::GrayScale;
    const QPageLayout layout = printer.pageLayout();
    answer.landscape = layout.orientation() == QPageLayout::Landscape;
    answer.paper = int16_t(QPageSize::windowsId(layout.pageSize().id()));
    // The margins count as chosen when they are not the printer's own: the dialog puts those
    // back whenever another printer is chosen in it, and the page set up keeps its margins then.
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    if (!pdf && !SameMargins(margins, OwnMarginsOf(printer, layout))) {
        const auto tenths = [](qreal millimetres) { return int16_t(std::lround(millimetres * 10)); };
        answer.margins = std::array<int16_t, 4>{tenths(margins.left()), tenths(margins.top()),
                                                tenths(margins.right()), tenths(margins.bottom())};
    }
    if (pdf)
        return answer;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        answer.sides = PrintSides::kOneSided;
        break;
    case QPrinter::DuplexLongSide:
        answer.sides = PrintSides::kLongEdge;
        break;
    case QPrinter::DuplexShortSide:
        answer.sides = PrintSides::kShortEdge;
        break;
    case QPrinter::DuplexAuto:
        answer.sides = *answer.landscape ? PrintSides::kShortEdge : PrintSides::kLongEdge;
        break;
    }
    const QStringList options = printer.printEngine()->property(kQueueOptionsProperty).toStringList();
    for (qsizetype n = 0; n + 1 < options.size(); n += 2) {
        const std::string name = options[n].toStdString();
        const std::string value = options[n + 1].toStdString();
        if (name == "page-set")
            answer.pageSet = value == "odd"    ? PrintPageSet::kOdd
                             : value == "even" ? PrintPageSet::kEven
                                               : PrintPageSet::kAll;
        else if (name == "number-up")
            answer.numberUp = std::max(1, std::atoi(value.c_str()));
        else if (name == "number-up-layout")
            answer.numberUpLayout = value;
        else if (name == "page-ranges") {
            // The pages listed reach the print as its own ranges: it draws only those.
            answer.pageRanges = RangesOfText(value);
            answer.pageRange = !answer.pageRanges.empty();
            if (answer.pageRange) {
                answer.fromPage = answer.pageRanges.front().first;
                answer.toPage = answer.pageRanges.back().second;
            }
        } else
            answer.queueOptions.emplace_back(name, value);
    }
    return answer;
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
    modal.GiveBack();
    if (!accepted)
        return std::nullopt;
    return AnswerOfPrinter(printer);
}

} // namespace

std::optional<PrintDialogAnswer> RunPrintDialog(const PrintDialogRequest& request)
{
    if (sCurrent)
        return sCurrent->Take(request);
    if (ScriptedUser::Current())
        throw ScriptedUserError("print dialog: no answer queued");
    return RunQtPrintDialog(request);
}

ScriptedPrintDialog::ScriptedPrintDialog() : mPrevious(sCurrent)
{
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
    mAnswers.emplace_back(std::move(answer));
    return *this;
}

ScriptedPrintDialog& ScriptedPrintDialog::Cancel()
{
    mAnswers.emplace_back(std::nullopt);
    return *this;
}

std::optional<PrintDialogAnswer> ScriptedPrintDialog::Take(const PrintDialogRequest& request)
{
    mRequests.push_back(request);
    if (mAnswers.empty())
        throw ScriptedUserError("print dialog: no answer queued");
    std::optional<PrintDialogAnswer> answer = std::move(mAnswers.front());
    mAnswers.pop_front();
    return answer;
}

} // namespace port::gui
