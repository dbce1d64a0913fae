#include "app/VRLMFCLivreDizorod.h"

#include "app/VRLMFCModuleWindow.h"
#include "app/VRLMFCReportViews.h"
#include "foundation/CPDialogServices.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/PrintFormatRecords.h"
#include "modules/reports/ledger/VRLLivreDizorodAssistant.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPWindow.h"

namespace {

constexpr int16_t kLedgerTextsList = 447;
constexpr int16_t kTextLedgerPreviewTitle = 1; // 44701 "^1 (Livre de comptes)"
constexpr int16_t kTextNoOpenCompte = 32;      // 44732
constexpr int16_t kTextNoOperation = 33;       // 44733 "... du ^1 au ^2."
// The book's page setup in the group's page-setup set: the id of its settings record.
constexpr int16_t kLivreDizorodPageSetupId = 1043;
constexpr int32_t kPreviewLeft = 40;
constexpr int32_t kPreviewTop = 20;
constexpr int32_t kPreviewWidth = 640;
constexpr int32_t kPreviewHeight = 760;

} // namespace

CPPrintPreview* VRLMFCLivreDizorod::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    VRLUserPreferences& groupe = GetGroupe();
    Str255 title = Str255::FromStringTable(kLedgerTextsList, kTextLedgerPreviewTitle);
    ReplacePlaceholder(title.GetPtr(), 1, groupe.GetGroupeFileName().GetPtr());
    mPreview = new VRLMFCLivreDizorodPreview(nullptr, &groupe, printable, *format, title,
                                             GroupeWindowPlacements(&groupe));
    // No window to open over: the preview takes a page-shaped place near the frame's corner.
    if (CPWindow* frame = mPreview->GetFrame()) {
        WindowPlacement placement;
        frame->GetPlacement(placement);
        placement.normal = {kPreviewLeft, kPreviewTop, kPreviewLeft + kPreviewWidth,
                            kPreviewTop + kPreviewHeight};
        frame->ConstrainPlacement(placement);
        frame->SetPlacement(placement);
    }
    return mPreview;
}

VRLMFCLivreDizorodPreview::~VRLMFCLivreDizorodPreview() = default;

namespace {

// An empty book opens no preview: the person is told why there is nothing to show.
bool TellEmptyBook(VRLLivreDizorod& book, const LivreDizorodParams& params, const CPPrintFormat& format)
{
    if (!book.HasOpenCompte()) {
        ShowAlertById(kLedgerTextsList, kTextNoOpenCompte);
        return true;
    }
    if (book.CountFirstPagesAhead(format.GetPrintedPageRect()) > 0)
        return false;
    Str255 message = Str255::FromStringTable(kLedgerTextsList, kTextNoOperation);
    Str255 first, last;
    DateToPString(params.start, first.GetPtr());
    DateToPString(params.end, last.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 1, first.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, last.GetPtr());
    ShowAlert(message);
    return true;
}

} // namespace

CPPrintFormat& GetLivreDizorodPageFormat()
{
    static CPPrintFormat format;
    return format;
}

bool RunLivreDizorodPageSetup(VRLUserPreferences& groupe, CPPrintFormat& format)
{
    // The group keeps the book's page setup; a group without one starts from the default's.
    format.SetDevMode(nullptr);
    format.SetDevNames(nullptr);
    VRLPageSetupSet* pageSetups = GroupeReportPageSetups(groupe);
    if (pageSetups != nullptr)
        ReadPrintFormatRecord(*pageSetups, kLivreDizorodPageSetupId, format);
    const std::string before = PrintFormatImage(format);
    if (!format.DoPageSetup())
        return false;
    // Written at once when OK changed it, so that a crash keeps it.
    if (pageSetups != nullptr && PrintFormatImage(format) != before)
        StorePrintFormatRecord(*pageSetups, kLivreDizorodPageSetupId, format);
    return true;
}

VRLMFCLivreDizorodPreview* RunLivreDizorodCommand(VRLUserPreferences& groupe)
{
    LivreDizorodParams params;
    InitPreviousYearPeriod(params);
    groupe.GetLivreDizorodPrefs(params);
    if (!RunLivreDizorodAssistant(groupe, params))
        return nullptr;
    groupe.SetLivreDizorodPrefs(params);
    CPPrintFormat& format = GetLivreDizorodPageFormat();
    if (!RunLivreDizorodPageSetup(groupe, format))
        return nullptr;
    auto book = std::make_unique<VRLMFCLivreDizorod>(groupe, params, &format);
    if (TellEmptyBook(*book, params, format))
        return nullptr;
    VRLMFCLivreDizorod& shown = *book;
    try {
        shown.DoPrintPreview();
    } catch (...) {
        // A preview whose pages could not be recorded goes with its book.
        delete shown.GetPreview();
        throw;
    }
    VRLMFCLivreDizorodPreview* preview = shown.GetPreview();
    if (preview != nullptr)
        preview->AdoptBook(std::move(book));
    return preview;
}
