#include "port/gui/PrintDialog.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/ModalScope.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ScriptedUser.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace port::gui {

namespace {

ScriptedPrintDialog* sCurrent = nullptr;

std::optional<PrintDialogAnswer> RunQtPrintDialog(const PrintDialogRequest& request)
{
    EnsureApplication();
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(request.printer)),
                     QPrinter::HighResolution);
    if (request.printer == kPdfWriterName)
        printer.setOutputFormat(QPrinter::PdfFormat);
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
    PrintDialogAnswer answer;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        answer.printer = kPdfWriterName;
        answer.pdfFile = printer.outputFileName().toStdString();
    } else {
        answer.printer = printer.printerName().toStdString();
    }
    answer.pageRange = printer.printRange() == QPrinter::PageRange;
    answer.fromPage = printer.fromPage();
    answer.toPage = printer.toPage();
    answer.copies = printer.copyCount();
    return answer;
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
