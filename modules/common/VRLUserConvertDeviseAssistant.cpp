/*
 * Lets the user pick one of the open group's currencies and say whether to use the converted
 * accounts. RunUserConvertDeviseAssistant runs the two steps on a local assistant: step 1 shows
 * the page and fills mDeviseCode and mUseConverted, step 2 shows nothing and sets mDone. The list
 * loop is a free function that gets its assistant, list and code by reference, so it depends on no
 * member of this class.
 */
#include "modules/common/VRLUserConvertDeviseAssistant.h"

#include "foundation/CPResourceSet.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <memory>

namespace {

constexpr int16_t kConvertTextsList = 425;
constexpr int16_t kTextWindowTitle = 1; // 42501
constexpr int16_t kTextPageTitle = 2;   // 42502
constexpr int16_t kTextIntroduction = 3;
constexpr int16_t kTextEuroNote = 4;
constexpr int16_t kTextUseConverted = 5;
constexpr int16_t kTextAccountsNote = 6;
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeEightPoints = 9;
constexpr int16_t kSpanPage = 2;     // from the page's left edge to its right edge
constexpr int16_t kCentred = 1;      // centred on the page, with the width
constexpr int16_t kBelowCursor = 10; // below the layout position, which moves to the bottom

} // namespace

VRLUserConvertDeviseAssistant::VRLUserConvertDeviseAssistant()
    : CPUserAssistant(Str255::FromStringTable(kConvertTextsList, kTextWindowTitle), kFontMSSansSerif,
                      kSizeEightPoints)
{
}

VRLUserConvertDeviseAssistant::~VRLUserConvertDeviseAssistant() = default;

int16_t VRLUserConvertDeviseAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return RunChooseDevisePage();
    case 2:
        return RunConfirmStep();
    default:
        return kQuitId;
    }
}

bool VRLUserConvertDeviseAssistant::GetNextStep(int16_t& step)
{
    if (step != 1)
        return false;
    step = 2;
    return true;
}

bool VRLUserConvertDeviseAssistant::GetPreviousStep(int16_t& step)
{
    if (step != 2)
        return false;
    step = 1;
    return true;
}

int16_t VRLUserConvertDeviseAssistant::RunConfirmStep()
{
    // The one place that sets mDone, which RunUserConvertDeviseAssistant returns: a run that never
    // gets to step 2 answers false.
    mDone = true;
    return kNextId;
}

int16_t VRLUserConvertDeviseAssistant::RunChooseDevisePage()
{
    GetTitleItem().SetText(Str255::FromStringTable(kConvertTextsList, kTextPageTitle));
    GetExplanationItem().SetText(Str255::FromStringTable(kConvertTextsList, kTextIntroduction));
    // The controls are destroyed in the reverse of their declaration order when the page returns,
    // so the order of these locals matters beyond the layout.
    auto note = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 5, 26},
        Str255::FromStringTable(kConvertTextsList, kTextEuroNote));
    auto list =
        std::make_unique<CPUserAssistList>(this, CPAssistPlacement{kCentred, 0, 200, kBelowCursor, 8, 50}, 0);
    auto box = std::make_unique<CPUserAssistCheckBox>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 5, 15},
        Str255::FromStringTable(kConvertTextsList, kTextUseConverted), mUseConverted);
    auto accounts = std::make_unique<CPUserAssistStaticText>(
        this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 10, 30},
        Str255::FromStringTable(kConvertTextsList, kTextAccountsNote));

    const int32_t hit = RunDeviseChoiceLoop(*this, *list, kReferenceDeviseId, mDeviseCode);
    // Stored whatever the hit, so a page built again shows the box as the user left it. It must be
    // read here, while the control still exists.
    mUseConverted = box->IsChecked();
    return int16_t(hit);
}

int32_t RunDeviseChoiceLoop(CPUserAssistant& assistant, CPUserAssistList& list, int16_t skippedId,
                            int32_t& code)
{
    // Without an open group the count is 0 and the list stays empty, so nothing gets selected and
    // Next is disabled.
    CPResourceSet* devises = CurrentGroupe != nullptr ? &CurrentGroupe->GetDevisesSet() : nullptr;
    const int16_t count = devises != nullptr ? devises->Count() : 0;
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = devises->IdAt(position, true);
        // The skipped currency shifts the rows after it: if it is at position 2, position 3 lands
        // on row 1. A row can therefore not be turned back into a position by adding 1, and the
        // chosen currency is found by its name below.
        if (id == skippedId)
            continue;
        Str255 name;
        list.AddTextRow(devises->GetName(id, name));
    }
    if (list.CountRows() > 0)
        list.SelectOnlyRow(0);

    int32_t hit = 0;
    for (;;) {
        int16_t row = 0;
        // Evaluated before each wait, because the last hit may have changed the selection.
        assistant.EnableControl(CPUserAssistant::kNextId, list.GetFirstSelectedRow(row));
        hit = assistant.WaitItemHit();
        if (hit == CPUserAssistant::kNextId) {
            // Next without a selected row goes back to waiting and leaves the code unchanged.
            if (devises == nullptr || !list.GetFirstSelectedRow(row))
                continue;
            Str255 name;
            list.GetRowText(row, name);
            code = CurrentGroupe->GetDeviseCode(devises->IdByName(name));
        }
        if (hit == CPUserAssistant::kBackId || assistant.IsExitHit(hit))
            break;
    }
    return hit;
}

bool RunUserConvertDeviseAssistant(int32_t& code, bool& useConverted)
{
    VRLUserConvertDeviseAssistant assistant;
    if (!assistant.Run())
        return false;
    code = assistant.GetDeviseCode();
    useConverted = assistant.UseConverted();
    return assistant.IsDone();
}
