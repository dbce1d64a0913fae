#include "app/VRLMFCLivreDizorod.h"

#include "app/VRLMFCModuleWindow.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/reports/ledger/VRLLivreDizorodAssistant.h"
#include "ui/views/CPPrintFormat.h"

namespace {

constexpr int16_t kLedgerTextsList = 447;
constexpr int16_t kTextLedgerPreviewTitle = 1; // 44701 "^1 (Livre de comptes)"

} // namespace

CPPrintPreview* VRLMFCLivreDizorod::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    VRLUserPreferences& groupe = GetGroupe();
    Str255 title = Str255::FromStringTable(kLedgerTextsList, kTextLedgerPreviewTitle);
    ReplacePlaceholder(title.GetPtr(), 1, groupe.GetGroupeFileName().GetPtr());
    mPreview = new VRLMFCLivreDizorodPreview(nullptr, &groupe, printable, *format, title,
                                             GroupeWindowPlacements(&groupe));
    return mPreview;
}

VRLMFCLivreDizorodPreview::~VRLMFCLivreDizorodPreview() = default;

CPPrintFormat& GetLivreDizorodPageFormat()
{
    static CPPrintFormat format;
    return format;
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
    if (!format.DoPageSetup())
        return nullptr;
    auto book = std::make_unique<VRLMFCLivreDizorod>(groupe, params, &format);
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
