/*
 * Shows one page whose controls depend on whether the module has an update link, and turns the
 * selected button into a TitresUpdateChoice. RunStep maps step 1 to that page and step 2 to a
 * final step that answers Next at once; GetNextStep and GetPreviousStep allow just the moves
 * between the two. The choice is written through the caller's reference on Next alone, so Back or
 * an exit leaves the value as it was.
 */
#include "modules/common/VRLTitresUpdateAssistant.h"

#include "ui/dialogs/CPUserAssistantItem.h"

#include <memory>
#include <vector>

namespace {

constexpr int16_t kTextWindowTitle = 1; // 43801
constexpr int16_t kTextPageTitle = 2;   // 43802
constexpr int16_t kTextIntroduction = 3;
constexpr int16_t kTextCentralise = 4;
constexpr int16_t kTextFirstTime = 5;
constexpr int16_t kTextCreate = 6;
constexpr int16_t kTextRead = 7;
constexpr int16_t kTextKeepLinkNote = 8;
constexpr int16_t kTextKeepLink = 9;
constexpr int16_t kTextLinked = 10;
constexpr int16_t kTextUpdate = 11;
constexpr int16_t kTextOpen = 12;
constexpr int16_t kTextChange = 13;
constexpr int16_t kTextStop = 14;
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeEightPoints = 9;
constexpr int16_t kSpanPage = 2;
constexpr int16_t kFromCursorLeft = 8;
constexpr int16_t kBelowCursor = 10;
constexpr CPAssistPlacement kTextPlacement{kSpanPage, 0, 0, kBelowCursor, 0, 30};
constexpr CPAssistPlacement kOptionPlacement{kFromCursorLeft, 10, 300, kBelowCursor, 0, 20};

Str255 Text(int16_t index)
{
    return Str255::FromStringTable(kTitresUpdateTextList, index);
}

} // namespace

VRLTitresUpdateAssistant::VRLTitresUpdateAssistant(VRLCompteTitres& module, TitresUpdateChoice& choice)
    : CPUserAssistant(Text(kTextWindowTitle), kFontMSSansSerif, kSizeEightPoints), mModule(module),
      mChoice(choice)
{
}

VRLTitresUpdateAssistant::~VRLTitresUpdateAssistant() = default;

int16_t VRLTitresUpdateAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return RunChoiceStep();
    case 2:
        return RunFinalStep();
    default:
        return kQuitId;
    }
}

bool VRLTitresUpdateAssistant::GetNextStep(int16_t& step)
{
    if (step != 1)
        return false;
    step = 2;
    return true;
}

bool VRLTitresUpdateAssistant::GetPreviousStep(int16_t& step)
{
    if (step != 2)
        return false;
    step = 1;
    return true;
}

int16_t VRLTitresUpdateAssistant::RunChoiceStep()
{
    GetTitleItem().SetText(Text(kTextPageTitle));
    GetExplanationItem().SetText(Text(kTextIntroduction));
    // Read once, so that the controls built here and the way they are read after the loop agree.
    const bool linked = mModule.HasUpdateLink();
    // Each pool takes its controls back in the reverse order it gave them.
    std::vector<std::unique_ptr<CPUserAssistStaticText>> texts;
    // The order of creation matters: the indexes tested after the loop, 0 to 3, stand for the
    // buttons as they are added below.
    std::vector<std::unique_ptr<CPUserAssistRadioBtn>> options;
    // Stays null on the linked page, so it may be read only in the unlinked branch.
    std::unique_ptr<CPUserAssistCheckBox> keepLink;
    auto text = [&](int16_t index) {
        texts.push_back(std::make_unique<CPUserAssistStaticText>(this, kTextPlacement, Text(index)));
    };
    // The gap replaces the vertical offset of the shared placement: 10 sets the first linked
    // button apart from the text above it, 0 keeps the others close.
    auto option = [&](int16_t index, int16_t position, int16_t group, bool selected, int16_t gap) {
        CPAssistPlacement placement = kOptionPlacement;
        placement.vOffset = gap;
        options.push_back(
            std::make_unique<CPUserAssistRadioBtn>(this, placement, Text(index), position, group, selected));
    };
    if (!linked) {
        text(kTextCentralise);
        text(kTextFirstTime);
        option(kTextCreate, 1, 2, false, 0);
        option(kTextRead, 2, 2, true, 0);
        text(kTextKeepLinkNote);
        keepLink = std::make_unique<CPUserAssistCheckBox>(this, kOptionPlacement, Text(kTextKeepLink), false);
    } else {
        text(kTextLinked);
        option(kTextUpdate, 1, 4, true, 10);
        option(kTextOpen, 2, 4, false, 0);
        option(kTextChange, 3, 4, false, 0);
        option(kTextStop, 4, 4, false, 0);
    }
    int32_t hit = 0;
    // Other hits keep the page waiting; the controls are read once, after the loop.
    do {
        hit = WaitItemHit();
    } while (hit != kNextId && hit != kBackId && !IsExitHit(hit));
    if (hit == kNextId) {
        if (!linked) {
            // The box picks the linked variant of either button: Read with the box ticked gives
            // kUpdateChoiceReadLinked, without it kUpdateChoiceRead.
            const bool keep = keepLink->IsChecked();
            if (options[0]->IsSelected())
                mChoice = keep ? kUpdateChoiceCreateLinked : kUpdateChoiceCreate;
            else
                mChoice = keep ? kUpdateChoiceReadLinked : kUpdateChoiceRead;
        } else if (options[0]->IsSelected()) {
            mChoice = kUpdateChoiceFromLink;
        } else if (options[1]->IsSelected()) {
            mChoice = kUpdateChoiceOpenLinked;
        } else if (options[2]->IsSelected()) {
            // Changing the linked file is the same choice as reading a file and keeping it linked
            // on the other page.
            mChoice = kUpdateChoiceReadLinked;
        } else {
            mChoice = kUpdateChoiceStopLink;
        }
    }
    // A vector does not promise to destroy its elements from the last to the first, so the two
    // lists are emptied from the back by hand.
    keepLink.reset();
    while (!options.empty())
        options.pop_back();
    while (!texts.empty())
        texts.pop_back();
    return int16_t(hit);
}

int16_t VRLTitresUpdateAssistant::RunFinalStep()
{
    return kNextId;
}
