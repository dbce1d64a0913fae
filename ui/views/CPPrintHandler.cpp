#include "ui/views/CPPrintHandler.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPViewServices.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPProgressBarDialogItem.h"
#include "ui/views/CPPrintDoc.h"
#include "ui/views/CPPrintDocSession.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPPrintPreview.h"
#include "ui/views/CPPrintSession.h"
#include "ui/views/CPPrintable.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The code with which a printable ends its job quietly.
constexpr int32_t kQuietAbort = -2;
constexpr int32_t kPrintProgressTemplate = 971;
constexpr int32_t kPrintProgressText = 1000;
constexpr int32_t kPrintProgressBar = 3;
constexpr int16_t kPrintTextList = 366;
constexpr int16_t kTextPrintingPage = 4; // 36604 "Impression de la page ^1 sur ^2…"

// The window of a print of several pages while its pages print: the page under way out of how
// many, a bar, and « Annuler » (Escape too), which stops the print before its next page; the
// job is then dropped, nothing of it reaches the printer or the file.
class PrintProgress {
public:
    explicit PrintProgress(int32_t pages)
        : mPages(pages),
          mDialog(kPrintProgressTemplate, nullptr, nullptr, CPDialog::kCancelId, CPDialog::kCancelId),
          mBar(&mDialog, kPrintProgressBar)
    {
        mDialog.MoveTo({-1, -1});
        mDialog.Show();
    }
    // The page about to print (the n-th of the job) shown; false once the person asked the stop.
    bool Next(int32_t nth)
    {
        Str255 text = Str255::FromStringTable(kPrintTextList, kTextPrintingPage);
        const Str255 page = Str255::FromBytes(std::to_string(nth));
        const Str255 pages = Str255::FromBytes(std::to_string(mPages));
        ReplacePlaceholder(text.GetPtr(), 1, page.GetPtr());
        ReplacePlaceholder(text.GetPtr(), 2, pages.GetPtr());
        mDialog.GetWindow()->SetControlText(kPrintProgressText, std::string(text.View()));
        mBar.SetValue(int16_t((nth - 1) * 100 / std::max(mPages, 1)));
        mDialog.Update();
        return mDialog.PollItemHit() != CPDialog::kCancelId;
    }

private:
    int32_t mPages;
    CPDialog mDialog;
    CPProgressBarDialogItem mBar;
};

} // namespace

void PlacePageInGrid(int16_t page, int16_t across, int16_t down, bool acrossFirst, int16_t& column,
                     int16_t& row)
{
    across = std::max<int16_t>(across, 1);
    down = std::max<int16_t>(down, 1);
    if (acrossFirst) {
        column = int16_t((page - 1) % across + 1);
        row = int16_t((page - 1) / across + 1);
    } else {
        column = int16_t((page - 1) / down + 1);
        row = int16_t((page - 1) % down + 1);
    }
}

bool CPPrintHandler::CanPrint()
{
    return mFormat->IsValid();
}

bool CPPrintHandler::DoPrinterSetup(int16_t first, int16_t last)
{
    port::gui::PrintDialogRequest request;
    request.printer = mFormat->GetPrinterName();
    request.fromPage = request.minPage = first;
    request.toPage = request.maxPage = last;
    std::optional<port::gui::PrintDialogAnswer> answer = port::gui::RunPrintDialog(request);
    if (!answer)
        return false;
    port::gui::PrintSettings settings = mFormat->GetSettings();
    settings.copies = int16_t(std::max(1, answer->copies));
    mFormat->ApplySettings(settings, answer->printer);
    return true;
}

void CPPrintHandler::DoPrintPreview()
{
    if (!mFormat->IsValid())
        return;
    if (CPPrintPreview* preview = CreatePrintPreview(mPrintable, mFormat))
        preview->RecordPages();
}

CPPrintPreview* CPPrintHandler::CreatePrintPreview(CPPrintable*, CPPrintFormat*)
{
    return nullptr;
}

bool CPPrintHandler::OnSessionOpened(CPPrintSession*)
{
    return true;
}

bool CPPrintHandler::StartDocument(CPPrintDocSession* session)
{
    SetCursorById(kCursorArrow);
    return session->GetDoc()->StartDoc();
}

void CPPrintHandler::EndDocument(CPPrintDocSession* session, bool aborted)
{
    session->GetDoc()->EndDoc(aborted);
}

bool CPPrintHandler::StartPage(CPPrintPageSession* session)
{
    return session->GetPage()->BeginPage();
}

void CPPrintHandler::EndPage(CPPrintPageSession* session)
{
    session->GetPage()->EndPage();
}

void CPPrintHandler::PrintOnePage(CPPrintDoc* job, CPPrintPage* page, Rect pageRect)
{
    mPrintable->PrintPage(job, page, *page->GetGraphicEnv(), pageRect);
}

void CPPrintHandler::DoPrint(bool withDialog)
{
    Rect pageRect;
    int16_t across = 1, down = 1;
    bool acrossFirst = true;
    {
        CPPrintSession first(this, mFormat);
        if (!first.HasDefaultPrinter() || !first.GetDefaults() || !first.Open())
            return;
        pageRect = GetPrintablePageRect(first);
        mPrintable->CountPages(pageRect, across, down, acrossFirst);
        first.Close();
    }
    const auto pageCount = int16_t(across * down);

    CPPrintSession session(this, mFormat);
    session.SetPageRange(1, uint16_t(std::max<int16_t>(pageCount, 1)));
    if (withDialog ? !session.RunDialog() : !session.GetDefaults())
        return;
    if (pageCount <= 0 || !session.HasDefaultPrinter() || !session.Open())
        return;
    // The pages are laid out for the printer they go to, on the page the dialog shows: counted
    // again where its printable page is not the one the count before the dialog measured.
    int16_t jobPageCount = pageCount;
    if (const Rect jobPageRect = GetPrintablePageRect(session); jobPageRect != pageRect) {
        pageRect = jobPageRect;
        across = down = 1;
        acrossFirst = true;
        mPrintable->CountPages(pageRect, across, down, acrossFirst);
        jobPageCount = int16_t(across * down);
        if (jobPageCount <= 0)
            return;
    }

    const std::vector<int16_t> pages = session.PagesToPrint(jobPageCount);
    if (pages.empty())
        return;
    const auto [lowest, highest] = std::minmax_element(pages.begin(), pages.end());
    session.SetPageRange(uint16_t(*lowest), uint16_t(*highest));

    CPPrintDoc job(&session, mFormat, across, down, *lowest, *highest);
    CPPrintDocSession docSession(this, &job, mFormat);
    if (!docSession.Begin())
        return;
    // The windows paint between the pages; a close asked meanwhile waits for the print's end.
    const port::gui::ScopedLongTask longTask;
    std::optional<PrintProgress> progress;
    if (pages.size() > 1)
        progress.emplace(int32_t(pages.size()));
    for (size_t at = 0; at < pages.size() && !docSession.IsAborted(); ++at) {
        if (progress && !progress->Next(int32_t(at + 1))) {
            docSession.Abort();
            break;
        }
        PrintPageOfJob(job, docSession, pages[at], across, down, acrossFirst, pageRect);
        // A print of hundreds of pages keeps the windows painted; what the person does waits.
        port::gui::PaintWaitingWindows();
    }
    docSession.End();
    session.Close();
}

void CPPrintHandler::PrintPageOfJob(CPPrintDoc& job, CPPrintDocSession& docSession, int16_t number,
                                    int16_t across, int16_t down, bool acrossFirst, Rect pageRect)
{
    int16_t column = 1, row = 1;
    PlacePageInGrid(number, across, down, acrossFirst, column, row);
    CPPrintPage page(&job, number, column, row);
    CPPrintPageSession pageSession(this, &job, &page, mFormat);
    try {
        if (pageSession.Begin())
            PrintOnePage(&job, &page, pageRect);
    } catch (const CPException& exception) {
        docSession.Abort();
        if (exception.GetCode() == kQuietAbort)
            return;
        throw;
    } catch (const CPErrorCode& error) {
        docSession.Abort();
        if (error.code == kQuietAbort)
            return;
        throw;
    } catch (...) {
        docSession.Abort();
        throw;
    }
    // A failure of the page's end leaves the job at once; the job then ends normally.
    if (pageSession.IsBegun())
        pageSession.End();
}
