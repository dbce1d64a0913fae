/*
 * Runs a two-step assistant: step 1 shows the currency page, step 2 shows nothing and only marks
 * the choice as finished. The page copies its controls into the members before it returns, so the
 * choice outlives them. RunCompteConvertDeviseAssistant wraps the whole exchange and hands the
 * choice to the caller.
 */
#include "modules/common/VRLCompteConvertDeviseAssistant.h"

#include "modules/common/VRLUserConvertDeviseAssistant.h"

#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <memory>

namespace {

constexpr int16_t kConvertTextsList = 432;
constexpr int16_t kTextWindowTitle = 8; // 43208
constexpr int16_t kTextPageTitle = 9;
constexpr int16_t kTextIntroduction = 10;
constexpr int16_t kTextUseConverted = 11;
constexpr int16_t kTextPlaceNote = 12;
constexpr int16_t kTextNextNote = 13;
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeEightPoints = 9;
constexpr int16_t kCentred = 1;
constexpr int16_t kSpanPage = 2;
constexpr int16_t kBelowCursor = 10;

} // namespace

VRLCompteConvertDeviseAssistant::VRLCompteConvertDeviseAssistant(VRLCompte& account)
    : CPUserAssistant(Str255::FromStringTable(kConvertTextsList, kTextWindowTitle), kFontMSSansSerif,
                      kSizeEightPoints),
      mAccount(account)
{
}

VRLCompteConvertDeviseAssistant::~VRLCompteConvertDeviseAssistant() = default;

// Steps count from 1; a number outside the two known ones quits.
int16_t VRLCompteConvertDeviseAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return RunDevisePage();
    case 2:
        return RunFinishStep();
    default:
        return kQuitId;
    }
}

// Step 1 leads to 2 and nothing follows 2. When it returns false, the step is left unchanged.
bool VRLCompteConvertDeviseAssistant::GetNextStep(int16_t& step)
{
    if (step != 1)
        return false;
    step = 2;
    return true;
}

bool VRLCompteConvertDeviseAssistant::GetPreviousStep(int16_t& step)
{
    if (step != 2)
        return false;
    step = 1;
    return true;
}

int16_t VRLCompteConvertDeviseAssistant::RunFinishStep()
{
    // The only place that sets the flag, so leaving from the currency page does not count as done.
    mDone = true;
    return kNextId;
}

int16_t VRLCompteConvertDeviseAssistant::RunDevisePage()
{
    GetTitleItem().SetText(Str255::FromStringTable(kConvertTextsList, kTextPageTitle));
    GetExplanationItem().SetText(Str255::FromStringTable(kConvertTextsList, kTextIntroduction));
    // The page's items are held by local pointers and must live until the choice loop returns. The
    // two notes are not read afterwards, but dropping their variables would destroy them before
    // the page is used.
    auto list =
        std::make_unique<CPUserAssistList>(this, CPAssistPlacement{kCentred, 0, 200, kBelowCursor, 8, 56}, 0);
    auto place = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 10, 30},
        Str255::FromStringTable(kConvertTextsList, kTextPlaceNote));
    auto box = std::make_unique<CPUserAssistCheckBox>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 5, 15},
        Str255::FromStringTable(kConvertTextsList, kTextUseConverted), mUseConverted);
    auto next = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 10, 30},
        Str255::FromStringTable(kConvertTextsList, kTextNextNote));

    // The id of the account's own currency in the current group, or 0 when there is no group.
    const int16_t own =
        CurrentGroupe != nullptr ? CurrentGroupe->FindDeviseId(int32_t(mAccount.GetDeviseCode())) : 0;
    // Starts from the currency held so far, so a return to this page begins with the earlier
    // choice instead of 0. The loop works on a signed copy, which is stored back below.
    int32_t code = int32_t(mDeviseCode);
    const int32_t hit = RunDeviseChoiceLoop(*this, *list, own, code);
    mDeviseCode = uint32_t(code);
    // Must be read here, as the check box is destroyed when the function returns.
    mUseConverted = box->IsChecked();
    return int16_t(hit);
}

bool RunCompteConvertDeviseAssistant(VRLCompte& account, VRLConvertDeviseChoice& choice)
{
    VRLCompteConvertDeviseAssistant assistant(account);
    // Leaves before the assignment, so the caller's choice keeps its value.
    if (!assistant.Run())
        return false;
    choice = assistant.GetChoice();
    return assistant.IsDone();
}
