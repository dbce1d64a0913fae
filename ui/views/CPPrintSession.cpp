/*
 * Holds one print command's printer and choices, from picking the printer to the opened job
 * target. GetDefaults or RunDialog fills in the printer name first, since Open and OpenTarget both
 * refuse to work while it is empty. Open then measures that printer and tells the handler,
 * PagesToPrint turns the choices into a list of pages, and OpenTarget creates the target the job
 * draws on. Copies and reverse order are made either by the printer's queue or by the page list,
 * and PagesToPrint and OpenTarget decide which with the same HasQueue test.
 */
#include "ui/views/CPPrintSession.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrintTarget.h"
#include "port/gui/PrinterSystem.h"
#include "port/sys/Files.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintHandler.h"

#include <algorithm>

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
    // Measured with the dialog's orientation, paper and margins already applied, so the choices
    // must be in place before Open is called.
    mCaps = port::gui::PrinterSystem::Current().Measure(mPrinter, GetJobSettings());
    // Set before the handler is called, so the handler already sees an open session; Close
    // likewise clears it after its call.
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
    // Sets both the limits and the preselected range of the dialog. A last page below the first is
    // raised to it: (5, 3) gives 5 to 5. The numbers restrict the job once mPageRange is set,
    // which happens in RunDialog.
    mFromPage = mMinPage = first;
    mToPage = mMaxPage = last < first ? first : last;
}

bool CPPrintSession::GetDefaults()
{
    std::optional<std::string> printer = port::gui::PrinterSystem::Current().DefaultPrinter();
    if (!printer)
        return false;
    mPrinter = *printer;
    // With this off, the from and to pages may keep old values, because GetFromPage and GetToPage
    // then ignore them.
    mPageRange = false;
    mPageRanges.clear();
    mPageSet = port::gui::PrintPageSet::kAll;
    mLandscape.reset();
    mPaper = 0;
    mMargins.reset();
    mChoices = {};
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
    request.page = mFormat->GetSettings();
    std::optional<port::gui::PrintDialogAnswer> answer = port::gui::RunPrintDialog(request);
    // A cancelled dialog returns before any member is written, so the earlier printer and choices
    // stay as they were.
    if (!answer)
        return false;
    mPrinter = answer->printer;
    mPdfFile = answer->pdfFile;
    mPageRange = answer->pageRange;
    mFromPage = answer->fromPage;
    mToPage = answer->toPage;
    mPageRanges = answer->pageRanges;
    mPageSet = answer->pageSet;
    mLandscape = answer->landscape;
    mPaper = answer->paper;
    mMargins = answer->margins;
    mChoices.copies = std::max(1, answer->copies);
    mChoices.collate = answer->collate;
    mChoices.reverse = answer->reverse;
    mChoices.sides = answer->sides;
    mChoices.numberUp = std::max(1, answer->numberUp);
    mChoices.numberUpLayout = answer->numberUpLayout;
    mChoices.grayscale = answer->grayscale;
    mChoices.queueOptions = answer->queueOptions;
    return true;
}

int CPPrintSession::GetFromPage()
{
    return mPageRange && mFromPage >= 1 ? mFromPage : 1;
}

int CPPrintSession::GetToPage()
{
    // -1 stands for "to the end"; PagesToPrint reads it as an unsigned 16-bit number, 65535, and
    // cuts that to the page count.
    return mPageRange && mToPage >= 1 ? mToPage : -1;
}

int CPPrintSession::GetCopies()
{
    return mChoices.copies;
}

port::gui::PrintSettings CPPrintSession::GetJobSettings() const
{
    port::gui::PrintSettings settings = mFormat->GetSettings();
    if (mLandscape)
        settings.landscape = *mLandscape;
    // Canonical ids are compared so that another id for the same paper keeps the format's own
    // paper and its explicit size. For a really different paper the old length and width are
    // zeroed, as they would describe the wrong sheet.
    if (mPaper > 0 && port::gui::CanonicalPaperId(mPaper) != port::gui::CanonicalPaperId(settings.paper)) {
        settings.paper = mPaper;
        settings.paperLength = settings.paperWidth = 0;
    }
    if (mMargins) {
        settings.marginLeft = (*mMargins)[0];
        settings.marginTop = (*mMargins)[1];
        settings.marginRight = (*mMargins)[2];
        settings.marginBottom = (*mMargins)[3];
    }
    return settings;
}

std::vector<int16_t> CPPrintSession::PagesToPrint(int16_t pageCount)
{
    const auto chosen = [this](int32_t page) {
        if (mPageSet == port::gui::PrintPageSet::kOdd && page % 2 == 0)
            return false;
        if (mPageSet == port::gui::PrintPageSet::kEven && page % 2 != 0)
            return false;
        return true;
    };
    std::vector<std::pair<int32_t, int32_t>> ranges = mPageRanges;
    if (!mPageRange || ranges.empty())
        ranges = {{GetFromPage(), GetToPage()}};
    std::vector<int16_t> pages;
    for (auto [first, last] : ranges) {
        // As the range's ends have always been read: all pages run to 65535, cut to the count.
        first = std::max(first, 1);
        // With 4 pages, {3, -1} becomes 3 to 4 and {3, 2} becomes page 3 alone. {9, 12} ends at 4,
        // below its start, and adds nothing. Ranges are not merged, so overlapping ones list a
        // page twice.
        last = std::min<int32_t>(std::max<int32_t>(uint16_t(last), first), pageCount);
        for (int32_t page = first; page <= last; ++page)
            if (chosen(page))
                pages.push_back(int16_t(page));
    }
    if (port::gui::PrinterSystem::Current().HasQueue(mPrinter))
        return pages;
    // No queue makes them: the order and the copies are drawn.
    if (mChoices.reverse)
        std::reverse(pages.begin(), pages.end());
    if (mChoices.copies <= 1 || pages.empty())
        return pages;
    std::vector<int16_t> copies;
    copies.reserve(pages.size() * size_t(mChoices.copies));
    // Pages 1, 2, 3 in two copies become 1, 2, 3, 1, 2, 3 when collated and 1, 1, 2, 2, 3, 3
    // otherwise. Reversing came first, so each collated copy runs backwards as a whole.
    if (mChoices.collate)
        for (int32_t copy = 0; copy < mChoices.copies; ++copy)
            copies.insert(copies.end(), pages.begin(), pages.end());
    else
        for (const int16_t page : pages)
            copies.insert(copies.end(), size_t(mChoices.copies), page);
    return copies;
}

bool CPPrintSession::OpenTarget()
{
    // A second call keeps the target that is already open, so the job is not started twice.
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
        // Remembered in the session, so a later attempt after a failed open does not ask for the
        // file again.
        mPdfFile = port::ToSystemPath(PStringView(path));
    }
    port::gui::PrintSettings settings = GetJobSettings();
    settings.copies = int16_t(mChoices.copies);
    // A copy is changed below, so that GetCopies and PagesToPrint still see the number the user
    // asked for.
    port::gui::PrintJobChoices choices = mChoices;
    // Where no queue makes the copies, the job draws them.
    if (!port::gui::PrinterSystem::Current().HasQueue(mPrinter))
        choices.copies = 1;
    mTarget = port::gui::PrinterSystem::Current().Open(mPrinter, settings, choices, mPdfFile);
    return mTarget != nullptr;
}

Rect GetPrintablePageRect(CPPrintSession& session)
{
    return PrintablePageRectOf(session.GetCaps());
}
