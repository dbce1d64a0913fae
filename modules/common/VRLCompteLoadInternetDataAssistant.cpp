/*
 * Runs a wizard that collects a site address, an identifier, a statement format and finally a
 * file. A step number from 1 to 4 drives it: RunStep shows the page for the number and returns the
 * control that ended it, while GetNextStep and GetPreviousStep move the number. The pages share
 * only the caller's settings and file, held by reference. The first two pages write to the
 * settings when left by kNextId, so going back or quitting discards what was typed on that page.
 */
#include "modules/common/VRLCompteLoadInternetDataAssistant.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPDialogServices.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPUserAssistantItem.h"
#include "web/WebBrowserOpener.h"

#include <cctype>
#include <memory>
#include <string_view>

namespace {

// Entries count from 1. The numbers noted beside the first and last follow list * 100 + index: 433
// * 100 + 15 = 43315.
constexpr int16_t kInternetTextsList = 433;
constexpr int16_t kTextWindowTitle = 1; // 43301
constexpr int16_t kTextSiteTitle = 2;
constexpr int16_t kTextSiteIntroduction = 3;
constexpr int16_t kTextFormatsAdvice = 4;
constexpr int16_t kTextSiteLabel = 5;
constexpr int16_t kTextIdentifierLabel = 6;
constexpr int16_t kTextGoToSite = 7;
constexpr int16_t kTextAfterDownload = 8;
constexpr int16_t kTextFormatTitle = 9;
constexpr int16_t kTextFormatIntroduction = 10;
constexpr int16_t kTextUsualFormats = 11;
constexpr int16_t kTextQifMonthFirst = 12;
constexpr int16_t kTextFormatNote = 13;
constexpr int16_t kTextChooseFile = 14;
constexpr int16_t kTextAddressRefused = 15; // 43315

constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeEightPoints = 9;
constexpr int16_t kCentred = 1;
constexpr int16_t kSpanPage = 2;
constexpr int16_t kFromPageLeft = 3;
constexpr int16_t kPageBottom = 6;
constexpr int16_t kBelowCursor = 10;
constexpr int16_t kCentredOnPrevious = 12;

// RunFilePage derives the count from the array's size, so a type can be added here without
// touching anything else.
constexpr FourCharCode kStatementTypes[] = {FourCharLo(".QIF"), FourCharLo(".OFX"), FourCharLo(".TXT"),
                                            FourCharLo(".CSV"), FourCharLo(".TSV"), kAllFilesType};

Str255 Text(int16_t index)
{
    return Str255::FromStringTable(kInternetTextsList, index);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // Keeps the loop below from reading past the end of a shorter text.
    if (text.size() < prefix.size())
        return false;
    // The cast matters because std::tolower is undefined for negative values, which accented
    // characters give where char is signed.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// Opens the typed address in the browser; an address of another kind is refused with an alert,
// so a typed "file:" or program path never reaches the desktop.
void OpenSite(const Str255& address)
{
    if (!IsWebSiteAddress(address)) {
        ShowAlert(Text(kTextAddressRefused));
        return;
    }
    OpenURLInBrowser(address.View());
}

} // namespace

bool IsWebSiteAddress(const Str255& address)
{
    const std::string_view text = address.View();
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithNoCase(text, scheme))
            return text.size() > scheme.size();
    }
    return false;
}

// Both arguments are kept as references, so they must outlive the assistant.
VRLCompteLoadInternetDataAssistant::VRLCompteLoadInternetDataAssistant(VRLInternetSettings& settings,
                                                                       CPFileSpec& file)
    : CPUserAssistant(Text(kTextWindowTitle), kFontMSSansSerif, kSizeEightPoints), mSettings(settings),
      mFile(file)
{
}

VRLCompteLoadInternetDataAssistant::~VRLCompteLoadInternetDataAssistant() = default;

// Step 4 has no page: it answers kNextId at once, so a run that has passed the file page ends as a
// success. An unknown step quits.
int16_t VRLCompteLoadInternetDataAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return RunSitePage();
    case 2:
        return RunFormatPage();
    case 3:
        return RunFilePage();
    case 4:
        return kNextId;
    default:
        return kQuitId;
    }
}

// Step 3 may still advance, to the closing step 4. When the answer is false, `step` is left as it
// was.
bool VRLCompteLoadInternetDataAssistant::GetNextStep(int16_t& step)
{
    if (step < 1 || step > 3)
        return false;
    ++step;
    return true;
}

bool VRLCompteLoadInternetDataAssistant::GetPreviousStep(int16_t& step)
{
    if (step != 2 && step != 3)
        return false;
    --step;
    return true;
}

// The page's items live in local unique_ptrs and are destroyed on return, so their texts must be
// read before the function ends.
int16_t VRLCompteLoadInternetDataAssistant::RunSitePage()
{
    GetTitleItem().SetText(Text(kTextSiteTitle));
    GetExplanationItem().SetText(Text(kTextSiteIntroduction));
    auto advice = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 0, 30}, Text(kTextFormatsAdvice));
    auto siteLabel = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kFromPageLeft, 0, 150, kBelowCursor, 15, 15}, Text(kTextSiteLabel));
    auto site = std::make_unique<CPUserAssistEditText>(
        this, CPAssistPlacement{kFromPageLeft, 155, 190, kCentredOnPrevious, -1, 19},
        Str255(mSettings.address), false);
    auto identifierLabel = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kFromPageLeft, 0, 150, kBelowCursor, 10, 15}, Text(kTextIdentifierLabel));
    auto identifier = std::make_unique<CPUserAssistEditText>(
        this, CPAssistPlacement{kFromPageLeft, 155, 190, kCentredOnPrevious, -1, 19},
        Str255(mSettings.identifier), true);
    auto go = std::make_unique<CPUserAssistButton>(
        this, CPAssistPlacement{kCentred, 0, 200, kBelowCursor, 15, 20}, Text(kTextGoToSite));
    auto after = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kPageBottom, 0, 15}, Text(kTextAfterDownload));
    // The identifier selects its text for retyping; the page still starts at its top, the site.
    if (GetWindow())
        GetWindow()->SetFocusControl(site->CPDialogTextItem::GetControlId());

    int32_t hit = 0;
    for (;;) {
        hit = WaitItemHit();
        // Opens the address as it stands in the field, without storing it, and keeps the page
        // open. Only kNextId below commits it.
        if (hit == go->GetControlId()) {
            Str255 address;
            site->GetText(address);
            OpenSite(address);
            continue;
        }
        if (hit == kBackId || IsExitHit(hit))
            break;
    }
    // One buffer serves both fields, so each text must be copied out before the next GetText.
    if (hit == kNextId) {
        Str255 text;
        identifier->GetText(text);
        CopyPString(mSettings.identifier, text.GetPtr());
        site->GetText(text);
        CopyPString(mSettings.address, text.GetPtr());
    }
    return int16_t(hit);
}

// The stored format preselects a button: 0 the usual one, 2 the month-first one. Another value,
// such as 1, selects neither, and "next" stays disabled until the user chooses.
int16_t VRLCompteLoadInternetDataAssistant::RunFormatPage()
{
    GetTitleItem().SetText(Text(kTextFormatTitle));
    GetExplanationItem().SetText(Text(kTextFormatIntroduction));
    const uint8_t format = mSettings.format;
    auto usual = std::make_unique<CPUserAssistRadioBtn>(
        this, CPAssistPlacement{kFromPageLeft, 10, 350, kBelowCursor, 20, 15}, Text(kTextUsualFormats), 1, 2,
        format == kFormatUsual);
    auto monthFirst = std::make_unique<CPUserAssistRadioBtn>(
        this, CPAssistPlacement{kFromPageLeft, 10, 350, kBelowCursor, 10, 15}, Text(kTextQifMonthFirst), 2, 2,
        format == kFormatQifMonthFirst);
    auto note = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 25, 30}, Text(kTextFormatNote));
    auto choose = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kPageBottom, 0, 15}, Text(kTextChooseFile));

    int32_t hit = 0;
    do {
        // Evaluated before each wait, because the hit just handled may have been a click on one of
        // the radio buttons.
        EnableControl(kNextId, usual->IsSelected() || monthFirst->IsSelected());
        hit = WaitItemHit();
    } while (hit != kBackId && !IsExitHit(hit));
    if (hit == kNextId)
        mSettings.format = monthFirst->IsSelected() ? kFormatQifMonthFirst : kFormatUsual;
    return int16_t(hit);
}

// A cancelled file dialog yields kQuitId, not kBackId, so it does not lead back to the format
// page.
int16_t VRLCompteLoadInternetDataAssistant::RunFilePage()
{
    const int16_t count = int16_t(sizeof kStatementTypes / sizeof kStatementTypes[0]);
    return AskOpenFileSpec(Str255(), nullptr, kStatementTypes, count, mFile) ? kNextId : kQuitId;
}

bool RunCompteLoadInternetDataAssistant(VRLInternetSettings& settings, CPFileSpec& file)
{
    VRLCompteLoadInternetDataAssistant assistant(settings, file);
    return assistant.Run();
}
