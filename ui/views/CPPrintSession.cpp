#include "ui/views/CPPrintSession.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/sys/Files.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintHandler.h"

namespace {

constexpr FourCharCode kPdfFileType = FourCharLo(".PDF");

} // namespace

CPPrintSession::CPPrintSession(CPPrintHandler* handler, CPPrintFormat* format)
    : mHandler(handler), mFormat(format)
{
}

CPPrintSession::~CPPrintSession() = default;

bool CPPrintSession::Open()
{
    if (mPrinter.empty())
        return false;
    port::gui::PrintSettings settings = mFormat->GetSettings();
    mCaps = port::gui::PrinterSystem::Current().Measure(mPrinter, settings);
    mOpen = true;
    return mHandler->OnSessionOpened(this);
}

void CPPrintSession::Close()
{
    mHandler->OnSessionClosed(this);
    mOpen = false;
}

bool CPPrintSession::HasDefaultPrinter()
{
    return port::gui::PrinterSystem::Current().DefaultPrinter().has_value();
}

void CPPrintSession::SetPageRange(uint16_t first, uint16_t last)
{
    mFromPage = mMinPage = first;
    mToPage = mMaxPage = last < first ? first : last;
}

bool CPPrintSession::GetDefaults()
{
    std::optional<std::string> printer = port::gui::PrinterSystem::Current().DefaultPrinter();
    if (!printer)
        return false;
    mPrinter = *printer;
    mPageRange = false;
    return true;
}

bool CPPrintSession::RunDialog()
{
    port::gui::PrintDialogRequest request;
    request.printer = port::gui::PrinterSystem::Current().DefaultPrinter().value_or(std::string());
    request.minPage = mMinPage;
    request.maxPage = mMaxPage;
    request.fromPage = mFromPage;
    request.toPage = mToPage;
    std::optional<port::gui::PrintDialogAnswer> answer = port::gui::RunPrintDialog(request);
    if (!answer)
        return false;
    mPrinter = answer->printer;
    mPdfFile = answer->pdfFile;
    mPageRange = answer->pageRange;
    mFromPage = answer->fromPage;
    mToPage = answer->toPage;
    mCopies = answer->copies;
    return true;
}

int CPPrintSession::GetFromPage()
{
    return mPageRange && mFromPage >= 1 ? mFromPage : 1;
}

int CPPrintSession::GetToPage()
{
    return mPageRange && mToPage >= 1 ? mToPage : -1;
}

int CPPrintSession::GetCopies()
{
    return mCopies;
}

bool CPPrintSession::OpenTarget()
{
    if (mTarget)
        return true;
    if (mPrinter.empty())
        return false;
    if (mPrinter == port::gui::kPdfWriterName && mPdfFile.empty()) {
        CPFileSpec spec{};
        bool exists = false;
        if (!AskSaveFileSpec(Str255(), Str255(), nullptr, kPdfFileType, spec, exists))
            return false;
        uint8_t path[kPStringMax + 1];
        FileSpecToPath(spec, path);
        mPdfFile = port::ToSystemPath(PStringView(path));
    }
    port::gui::PrintSettings settings = mFormat->GetSettings();
    if (mCopies > 1)
        settings.copies = int16_t(mCopies);
    mTarget = port::gui::PrinterSystem::Current().Open(mPrinter, settings, mPdfFile);
    return mTarget != nullptr;
}

Rect GetPrintablePageRect(CPPrintSession& session)
{
    return PrintablePageRectOf(session.GetCaps());
}
