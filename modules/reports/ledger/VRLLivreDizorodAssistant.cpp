/*
 * Shows a two-page dialog that edits a LivreDizorodParams record held by reference. RunStep maps a
 * step number to a page, while GetNextStep and GetPreviousStep say which step may follow or
 * precede it: 1, then 2, then a step 3 without a page that answers kNextId at once. Each page
 * builds its items from the string table, waits for a hit that leaves it, and copies its items
 * into the record for kNextId alone, so going back or quitting drops that page's edits. What an
 * earlier page stored stays stored.
 */
#include "modules/reports/ledger/VRLLivreDizorodAssistant.h"

#include "foundation/Str255.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <memory>

namespace {

constexpr int16_t kLedgerTextsList = 447;
constexpr int16_t kTextAssistantTitle = 2; // 44702 "Livre de comptes"
constexpr int16_t kTextPeriodTitle = 3;
constexpr int16_t kTextPeriodComment = 4;
constexpr int16_t kTextPeriodQuestion = 5;
constexpr int16_t kTextFrom = 6;
constexpr int16_t kTextTo = 7;
constexpr int16_t kTextDizorodQuestion = 8;
constexpr int16_t kTextOpenDizorod = 9;
constexpr int16_t kTextBilanDizorod = 10;
constexpr int16_t kTextContinue = 11;
constexpr int16_t kTextOrderingTitle = 12;
constexpr int16_t kTextOrderingComment = 13;
constexpr int16_t kTextFirstOrdering = 14; // 44714 to 44719, orderings 1 to 6

constexpr int16_t kLivreFontMSSansSerif = 1;
constexpr int16_t kLivreSizeEightPoints = 9;
constexpr int16_t kOrderingCount = 6;

// Placement codes: horizontal 2 the page's width, 3 from its left edge with a width; vertical 10
// below the cursor, 12 centred on the previous item.
constexpr CPAssistPlacement Place(int16_t h, int16_t hOffset, int16_t width, int16_t v, int16_t vOffset,
                                  int16_t height)
{
    return {h, hOffset, width, v, vOffset, height};
}

Str255 LivreText(int16_t index)
{
    return Str255::FromStringTable(kLedgerTextsList, index);
}

} // namespace

VRLLivreDizorodAssistant::VRLLivreDizorodAssistant(VRLUserPreferences& groupe, LivreDizorodParams& params)
    : CPUserAssistant(LivreText(kTextAssistantTitle), kLivreFontMSSansSerif, kLivreSizeEightPoints),
      mGroupe(groupe), mParams(params)
{
}

VRLLivreDizorodAssistant::~VRLLivreDizorodAssistant() = default;

int16_t VRLLivreDizorodAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return RunPeriodStep();
    case 2:
        return RunOrderingStep();
    case 3:
        return kNextId;
    default:
        return kQuitId;
    }
}

bool VRLLivreDizorodAssistant::GetNextStep(int16_t& step)
{
    if (step != 1 && step != 2)
        return false;
    ++step;
    return true;
}

// Only page 2 has a page before it; for any other step the argument is left as it was.
bool VRLLivreDizorodAssistant::GetPreviousStep(int16_t& step)
{
    if (step != 2)
        return false;
    step = 1;
    return true;
}

int16_t VRLLivreDizorodAssistant::RunPeriodStep()
{
    GetTitleItem().SetText(LivreText(kTextPeriodTitle));
    GetExplanationItem().SetText(LivreText(kTextPeriodComment));
    // Items are placed from the cursor or from the previous item, so the order of these
    // declarations is the layout: the from field, with vertical code 12, centres on the label
    // built just before it.
    CPUserAssistStaticText question(this, Place(2, 0, 150, 10, 0, 20), LivreText(kTextPeriodQuestion));
    CPUserAssistStaticText fromLabel(this, Place(3, 0, 60, 10, 5, 15), LivreText(kTextFrom));
    CPUserAssistDateEditText from(this, Place(3, 70, 70, 12, -1, 19), mParams.start, false, true);
    CPUserAssistStaticText toLabel(this, Place(3, 170, 60, 12, 0, 15), LivreText(kTextTo));
    CPUserAssistDateEditText to(this, Place(3, 230, 70, 12, -1, 19), mParams.end, false, false);
    CPUserAssistStaticText accountsQuestion(this, Place(2, 0, 240, 10, 20, 15),
                                            LivreText(kTextDizorodQuestion));
    // Each button is given its rank and the size of its group. A byte8 matching neither constant
    // leaves both unchecked.
    CPUserAssistRadioBtn open(this, Place(2, 0, 200, 10, 5, 15), LivreText(kTextOpenDizorod), 1, 2,
                              mParams.byte8 == kLivreDizorodOpenDizorod);
    CPUserAssistRadioBtn bilan(this, Place(2, 0, 200, 10, 5, 15), LivreText(kTextBilanDizorod), 2, 2,
                               mParams.byte8 == kLivreDizorodBilanDizorod);
    CPUserAssistStaticText hint(this, Place(2, 0, 150, 10, 20, 15), LivreText(kTextContinue));
    int32_t hit = 0;
    for (;;) {
        // Evaluated again before each wait, so emptying either date disables the button at the
        // next hit.
        EnableControl(kNextId, from.GetDate() != 0 && to.GetDate() != 0);
        hit = WaitItemHit();
        if (hit == kBackId || IsExitHit(hit))
            break;
    }
    if (hit == kNextId) {
        mParams.start = from.GetDate();
        mParams.end = to.GetDate();
        // With neither button selected this stores the open choice, so an out-of-range byte8 does
        // not survive the page.
        mParams.byte8 = bilan.IsSelected() ? kLivreDizorodBilanDizorod : kLivreDizorodOpenDizorod;
    }
    return int16_t(hit);
}

int16_t VRLLivreDizorodAssistant::RunOrderingStep()
{
    GetTitleItem().SetText(LivreText(kTextOrderingTitle));
    GetExplanationItem().SetText(LivreText(kTextOrderingComment));
    // The buttons go in pairs: a pair of orderings by the same first key kept together.
    constexpr int16_t kGaps[kOrderingCount] = {0, 0, 10, 0, 10, 0};
    // A zero ordering shows the first button checked; a value above 6, such as 9, matches no n and
    // checks none.
    const uint8_t ordering = mParams.byte9 == 0 ? kLivreDizorodFirstOrdering : mParams.byte9;
    // Held by pointer because each button needs its own constructor arguments; they live until the
    // step returns, past the reads below.
    std::unique_ptr<CPUserAssistRadioBtn> buttons[kOrderingCount];
    for (int16_t n = 1; n <= kOrderingCount; ++n)
        buttons[n - 1] = std::make_unique<CPUserAssistRadioBtn>(
            this, Place(2, 0, 150, 10, kGaps[n - 1], 20), LivreText(int16_t(kTextFirstOrdering + n - 1)), n,
            kOrderingCount, ordering == n);
    int32_t hit = 0;
    for (;;) {
        hit = WaitItemHit();
        if (hit == kBackId || IsExitHit(hit))
            break;
    }
    if (hit == kNextId) {
        // Set first, as the answer when no button is selected.
        mParams.byte9 = kLivreDizorodFirstOrdering;
        for (int16_t n = 1; n <= kOrderingCount; ++n)
            if (buttons[n - 1]->IsSelected()) {
                mParams.byte9 = uint8_t(n);
                break;
            }
    }
    return int16_t(hit);
}

bool RunLivreDizorodAssistant(VRLUserPreferences& groupe, LivreDizorodParams& params)
{
    VRLLivreDizorodAssistant assistant(groupe, params);
    return assistant.Run();
}
